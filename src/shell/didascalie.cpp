/*
 * Gives the main window's controls their wording by looking up numbered entries of the text table.
 * A single function walks through two control sets, the main form's and the consist dialog's, and
 * copies each text into its control, so the text table has to be loaded first. Some numbers serve
 * several controls, and changing such a text changes all of them. The last step depends on the
 * installed printers instead of a text.
 */
#include "shell/didascalie.h"

#include <string>

#include "base/form1_controlli.h"
#include "base/testi.h"
#include "documents/documenti.h"
#include "consist/controlli_configurazione.h"

// Nothing is remembered between calls: running it again simply sets the captions from the table as
// it then stands. The numbers here must match the table's entries, because a shifted number shows
// a wrong caption without any error.
void testi_messaggi() {
  ControlliForm1& f = controlli_form1();

  // Menus.
  f.file_.set_caption(testo(3));
  f.scegli_percorso_treno.set_caption(testo(5));
  f.percorso_corrente_iniziale.set_caption(testo(7));
  f.apri_.set_caption(testo(9));
  // The three entries share text 11 and differ by the number added: index 0 ends in 1, index 2
  // ends in 3. The click handler still receives the zero-based index.
  for (int i = 0; i < 3; ++i)
    f.apri[static_cast<size_t>(i)].set_caption(testo(11) + " " + std::to_string(i + 1));
  f.salva_.set_caption(testo(13));
  // Numbered in the same way as the apri entries, so the same number on screen stands for the same
  // index in both submenus.
  for (int i = 0; i < 3; ++i)
    f.salva[static_cast<size_t>(i)].set_caption(testo(15) + " " + std::to_string(i + 1));
  f.stampa_.set_caption(testo(17));
  f.imposta_stampante.set_caption(testo(19));
  f.salva_preferenze.set_caption(testo(21));
  f.fine_.set_caption(testo(23));
  f.controllo_limiti_velocita.set_caption(testo(27));
  f.v_rigoroso.set_caption(testo(29));
  f.v_tollerante.set_caption(testo(31));
  f.v_nessun_controllo.set_caption(testo(33));
  f.opzioni_.set_caption(testo(41));
  f.gara_.set_caption(testo(45));
  f.visualizzazione_.set_caption(testo(47));
  f.disegna_segnale_.set_caption(testo(49));
  f.animazione_.set_caption(testo(51));
  f.visualizza_scroll_finestra.set_caption(testo(53));
  f.visualizza_info_fermata_partenza.set_caption(testo(61));
  f.rub_freno.set_caption(testo(63));
  f.freno_marcia_no.set_caption(testo(65));
  f.freno_marcia_piccolo.set_caption(testo(67));
  f.freno_marcia_grande.set_caption(testo(69));
  f.freno_marcia_tempo.set_caption(testo(71));
  f.treno_.set_caption(testo(75));
  f.configurazione_treno.set_caption(testo(77));
  f.cambia_posizione_treno.set_caption(testo(79));
  f.documenti_.set_caption(testo(81));
  f.documenti_treno_.set_caption(testo(83));
  f.documenti_linea_.set_caption(testo(85));
  f.Documenti_mezzo_di_trazione_.set_caption(testo(87));
  f.continua_.set_caption(testo(89));
  f.pausa_.set_caption(testo(91));
  f.informazioni_.set_caption(testo(93));
  f.istruzioni_programma_.set_caption(testo(95));
  f.istruzioni_brevi_programma_.set_caption(testo(97));
  f.informazioni_programma_.set_caption(testo(99));
  f.comandi_tastiera_.set_caption(testo(101));
  f.note_percorso.set_caption(testo(103));
  f.zona_.set_caption(testo(107));
  f.zona_inserisci.set_caption(testo(109));
  f.zona_estrai.set_caption(testo(111));
  f.zona_archivio.set_caption(testo(113));
  // The desk's menu texts are numbered 629 to 641, apart from the range 3 to 113 used by the menu
  // items above.
  f.banco_di_guida_.set_caption(testo(629));
  f.porta_seriale_.set_caption(testo(631));
  f.taratura_comandi_progressivi_.set_caption(testo(633));
  f.taratura_comando_freno_continuo_.set_caption(testo(635));
  f.taratura_leva_combinazioni_.set_caption(testo(637));
  f.chiave_ripetizione_segnali_.set_caption(testo(639));
  f.riproduci_rumori_interruttori_banco_.set_caption(testo(641));

  // Consist dialog buttons, check and option buttons, frame and labels.
  ControlliConfigurazione& c = controlli_configurazione();
  // Every button of the array carries the same text, as do those of Command10 and the boxes of
  // Check3.
  for (auto& b : c.Command11) b.set_caption(testo(442));
  for (auto& b : c.Command10) b.set_caption(testo(444));
  c.Command12.set_caption(testo(199));
  c.Command13.set_caption(testo(490));
  for (auto& k : c.Check3) k.set_caption(testo(440));
  c.Check_condotta_principale.set_caption(testo(488));
  // The indexes run down while the text numbers go up by two, so entry i takes text 486 - 2 * i:
  // entry 5 gets 476 and entry 0 gets 486.
  c.Option1[5].set_caption(testo(476));
  c.Option1[4].set_caption(testo(478));
  c.Option1[3].set_caption(testo(480));
  c.Option1[2].set_caption(testo(482));
  c.Option1[1].set_caption(testo(484));
  c.Option1[0].set_caption(testo(486));
  c.Frame3.set_caption(testo(474));
  // The dialog's labels come from both sets: those with the prefix c belong to the dialog's own
  // controls, those with f to the labels kept with the main form. The same index under another
  // prefix is a different label.
  c.Label33[15].set_caption(testo(446));
  c.Label33[6].set_caption(testo(448));
  f.Label6[2].set_caption(testo(450));
  f.Label6[1].set_caption(testo(452));
  f.Label11[0].set_caption(testo(454));
  f.Label11[1].set_caption(testo(454));
  // The indexes are grouped by text, not by order. Label17 must have at least 14 entries for index
  // 13 to exist.
  for (int i : {6, 5, 13}) f.Label17[static_cast<size_t>(i)].set_caption(testo(456));
  for (int i : {7, 11}) f.Label17[static_cast<size_t>(i)].set_caption(testo(458));
  for (int i : {9, 10}) f.Label17[static_cast<size_t>(i)].set_caption(testo(460));
  c.Label33[4].set_caption(testo(462));
  c.Label33[2].set_caption(testo(464));
  c.Label33[3].set_caption(testo(466));
  f.Label31.set_caption(testo(468));
  f.Label30.set_caption(testo(470));
  f.Label29.set_caption(testo(472));
  f.Label17[4].set_caption(testo(492));
  f.Label12.set_caption(testo(494));
  f.Label10.set_caption(testo(496));
  f.Label23.set_caption(testo(470));
  f.Label22.set_caption(testo(498));
  f.Label21.set_caption(testo(500));
  f.Label20.set_caption(testo(502));
  f.Label19.set_caption(testo(504));
  f.Label18.set_caption(testo(506));
  f.Label17[0].set_caption(testo(508));
  f.Label17[3].set_caption(testo(510));
  f.Label17[2].set_caption(testo(512));
  f.Label17[1].set_caption(testo(514));
  f.Label5.set_caption(testo(468));
  f.Label4.set_caption(testo(518));
  f.Label6[4].set_caption(testo(520));
  f.Label6[3].set_caption(testo(522));
  c.Label33[1].set_caption(testo(524));
  f.Label6[0].set_caption(testo(526));
  f.Label2.set_caption(testo(528));

  // Scenario chooser and time entry.
  f.Command4.set_caption(testo(534));
  f.Command18.set_caption(testo(538));
  // Entry 2 closes the message window and shares its text with Command5. Entries 0 and 1 are the
  // view's scroll buttons and take no text here.
  f.Command17[2].set_caption(testo(544));
  f.Command5.set_caption(testo(544));
  f.Frame5.set_caption(testo(536));
  f.Label14[1].set_caption(testo(540));
  f.Label14[0].set_caption(testo(542));
  // From here to the end of this group the labels belong to the consist dialog again.
  c.Label33[0].set_caption(testo(562));
  f.Label32[0].set_caption(testo(564));
  c.Label33[9].set_caption(testo(566));
  c.Label33[5].set_caption(testo(516));
  for (int i : {7, 19}) c.Label33[static_cast<size_t>(i)].set_caption(testo(568));
  c.Label33[16].set_caption(testo(570));
  c.Label33[17].set_caption(testo(572));
  c.Label33[18].set_caption(testo(574));
  // Texts 468, 466 and 470 were already used above, for Label31, Label33[3] and Label30, so these
  // headings change together with them.
  c.Label33[11].set_caption(testo(468));
  c.Label33[12].set_caption(testo(466));
  c.Label33[13].set_caption(testo(470));

  // Document and text windows.
  f.Command1.set_caption(testo(187));
  f.Command2.set_caption(testo(183));
  f.Command3.set_caption(testo(185));
  f.Command19.set_caption(testo(199));
  // Command20 and Command9 repeat the texts of Command19 and Command1: the same pair of buttons
  // serves a second text window.
  f.Command20.set_caption(testo(199));
  f.Command9.set_caption(testo(187));

  // Driving-desk calibration frames.
  f.Command6.set_caption(testo(189));
  f.Command7.set_caption(testo(191));
  f.Command8.set_caption(testo(193));
  f.Command16.set_caption(testo(197));
  // Up to index 2 the text is 601 + 2 * i. Label3 and Label15 then take 607 and 609, so from index
  // 3 on it is 605 + 2 * i: entry 3 gets 611 and entry 7 gets 619.
  f.Label13[0].set_caption(testo(601));
  f.Label13[1].set_caption(testo(603));
  f.Label13[2].set_caption(testo(605));
  f.Label3.set_caption(testo(607));
  f.Label15.set_caption(testo(609));
  f.Label13[3].set_caption(testo(611));
  f.Label13[4].set_caption(testo(613));
  f.Label13[5].set_caption(testo(615));
  f.Label13[6].set_caption(testo(617));
  f.Label13[7].set_caption(testo(619));

  // The printers are counted when this runs, so the item keeps that state until something sets it
  // again.
  f.imposta_stampante.set_enabled(numero_stampanti() > 0);
}
