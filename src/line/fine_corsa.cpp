// The end of a scenario: five seconds after the end is armed, the next scenario of a series or the
// final message with the arrival time and the penalties, and in competition mode the result file
// "\punteggio.txt".
#include "line/fine_corsa.h"

#include <string>
#include <vector>

#include "documents/documenti.h"
#include "line/gara.h"
#include "line/posiziona_treno.h"
#include "line/stato_linea.h"
#include "platform/boxes.h"
#include "platform/clock.h"
#include "platform/files.h"
#include "platform/numbers.h"
#include "platform/surface.h"
#include "platform/text.h"
#include "scenery/core/stato_scenario_vista.h"
#include "base/form1_controlli.h"
#include "line/informazioni.h"
#include "shell/pausa.h"
#include "base/stato_corsa.h"
#include "base/testi.h"

namespace {

// The total is built from the same whole parts, so the penalty rows on the view and in the file
// add up to it exactly.
std::string intero(double x) { return std::to_string(platform::whole_i32(x)); }

// The figures are not padded: 9 hours, 5 minutes and 7 seconds with " : " give "9 : 5 : 7".
std::string ora_arrivo(const std::string& separatore) {
  const StatoCorsa& c = stato_corsa;
  return std::to_string(c.arrivo_ore) + separatore + std::to_string(c.arrivo_minuti) + separatore +
         std::to_string(c.arrivo_secondi);
}

// Rows are 20 high and stack down from the cab scroll offset, so row 5 covers y0 + 100 to y0 +
// 120. The information panels draw on the same surface, so the font and colour are set again here
// on each call.
void riga_finale(int k, const std::string& testo_riga) {
  platform::Surface& s = vista_immagine();
  s.font_name = "arial";
  s.font_size = 10;
  s.font_bold = true;
  s.fore_color = static_cast<platform::Colore>(vista.colore_informazioni);
  const int32_t y0 = stato_corsa.scorrimento_cabina;
  s.draw_text(testo_riga, platform::Rettangolo{10, y0 + 20 * k, 510, y0 + 20 * k + 20},
              platform::DT_LEFT | platform::DT_VCENTER | platform::DT_SINGLELINE | platform::DT_NOCLIP);
}

// Takes the total and the two result codes from stato_corsa, so the caller must have stored them
// there first.
void scrivi_file_punteggio() {
  const StatoCorsa& c = stato_corsa;
  const std::vector<std::string> righe = {
      " " + testo(0) + " 3.00 ",
      " " + testo(126) + " " + platform::short_date(),
      " " + testo(128) + " " + c.nome_treno,
      " " + testo(130) + " " + c.nome_percorso,
      " " + testo(132) + " " + ora_arrivo(" : "),
      " " + testo(100) + " " + intero(c.penalita_servizio),
      " " + testo(102) + " " + intero(c.penalita_conduzione),
      " " + testo(172) + " " + intero(c.penalita_linea),
      " " + testo(106) + " " + std::to_string(c.totale_penalita),
      " " + testo(104) + " " + intero(stato_linea.distanza_percorsa),
      " " + testo(110) + " " + std::to_string(c.codice_risultato_punteggio) +
          std::to_string(c.codice_risultato_scenario),
      ""};
  const std::string percorso = c.cartella_programma + "\\punteggio.txt";
  // The message on the view stands on its own; a folder that refuses the file is only told.
  if (!platform::write_file_atomic(percorso, platform::join_crlf(righe)))
    platform::message_box("Impossibile scrivere il file " + platform::host_path(percorso), platform::BoxButtons::Ok,
                          platform::BoxIcon::Critical, 1, testo(0));
}

}  // namespace

void scrivi_messaggio_finale() {
  StatoCorsa& c = stato_corsa;
  ControlliForm1& f = controlli_form1();
  f.RichTextBox1.set_visible(false);
  f.Text1.set_visible(false);
  f.Command9.set_visible(false);
  f.Command20.set_visible(false);
  f.stampa_.set_enabled(false);
  c.manuale_visualizzato = 0;
  f.Picture2.set_visible(true);

  // The information panel uses the same corner of the view. With its switches at 0,
  // scrivi_informazioni no longer draws those rows over the message.
  c.mostra_fps = c.mostra_penalita = c.mostra_pendenza = c.mostra_tetto_velocita = 0;
  c.mostra_velocita_avanti = c.mostra_progressiva = 0;
  c.richiesta_carica_scenario = -1;
  pausa_simulazione(1);

  // Each penalty is cut to its whole part before the sum: 1.6, 1.6 and 0 give 2, matching the
  // printed rows, not 3.
  c.totale_penalita = platform::whole_i32(c.penalita_servizio) + platform::whole_i32(c.penalita_conduzione) +
                      platform::whole_i32(c.penalita_linea);
  riga_finale(0, testo(98) + "  " + ora_arrivo(" : ") + "  " + testo(136));
  riga_finale(1, testo(100) + "  " + intero(c.penalita_servizio));
  riga_finale(2, testo(102) + "  " + intero(c.penalita_conduzione));
  riga_finale(3, testo(172) + "  " + intero(c.penalita_linea));
  riga_finale(4, testo(106) + "  " + std::to_string(c.totale_penalita));

  // A total of 9999 still earns the codes and the file, 10000 does not. Clearing the mode first
  // means that a second call writes no second file.
  if (c.modalita_gara == -1 && c.totale_penalita < 10000) {
    c.modalita_gara = 0;
    for (platform::MenuItem* m : {&f.treno_, &f.file_, &f.opzioni_}) m->set_enabled(false);
    c.codice_risultato_punteggio =
        gara_cifra_risultato(gara_cifra_punteggio(c.totale_penalita, stato_linea.distanza_percorsa));
    c.codice_risultato_scenario = gara_cifra_risultato(gara_valore_controllo_nomi());
    riga_finale(5, testo(112));
    scrivi_file_punteggio();
  }
  f.Picture2.refresh();
}

// tempo_fine_scenario is both flag and clock: up to 0.5 the end is not armed, above that it grows
// by the time step until it passes 6.0. Armed at 1, it gets there after five seconds.
void fine_scenario() {
  StatoCorsa& c = stato_corsa;
  if (c.tempo_fine_scenario <= 0.5) return;
  // Cleared again on every step of the countdown, so no remaining dwell is left over while the
  // scenario is ending.
  stato_linea.tempo_sosta_residuo = 0;
  c.tempo_fine_scenario += c.passo_tempo;
  if (c.tempo_fine_scenario <= 6.0) return;
  // The answer comes back through the clock itself: if it has dropped to 6.0 or less, a next
  // scenario has been started and the final message must not appear.
  carica_scenario_successivo();
  if (c.tempo_fine_scenario <= 6.0) return;  // the next scenario of the series starts
  int32_t modo = 0;
  visualizza_zona_prima_di_uscire(modo);
  scrivi_messaggio_finale();
}
