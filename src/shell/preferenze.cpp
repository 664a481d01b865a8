/*
 * Carries five settings between the numbered texts and the live state and menu ticks, in both
 * directions. Loading derives the brake return value from its stored choice, while storing reads
 * that choice back from the ticks. Saving first refreshes the table, then writes it to disk.
 */
#include "shell/preferenze.h"

#include "platform/boxes.h"
#include "platform/files.h"
#include "platform/numbers.h"
#include "base/form1_controlli.h"
#include "base/funzioni_comuni.h"
#include "base/stato_corsa.h"
#include "base/testi.h"

void carica_preferenze() {
  StatoCorsa& s = stato_corsa;
  ControlliForm1& f = controlli_form1();

  // The scroll offset stays within what the view allows.
  int32_t scorrimento = platform::round_i32(valore_testo(501));
  s.scorrimento_cabina =
      valore_massimo(0, valore_minimo(scorrimento, s.scorrimento_cabina_massimo));
  s.altezza_cabina = 297;
  // The picture moves up by the offset and grows by as much, so its lower edge stays at 297: an
  // offset of 40 gives top -40 and height 337.
  f.Picture2.set_top(-s.scorrimento_cabina);
  f.Picture2.set_height(s.scorrimento_cabina + s.altezza_cabina);

  f.visualizza_scroll_finestra.set_checked(valore_testo(503) != 0);

  // All four ticks go first because the switch sets just one; otherwise a reload could leave two.
  f.freno_marcia_no.set_checked(false);
  f.freno_marcia_piccolo.set_checked(false);
  f.freno_marcia_grande.set_checked(false);
  f.freno_marcia_tempo.set_checked(false);
  switch (platform::round_i32(valore_testo(507))) {
    case 1:
      s.ritorno_freno_marcia = 0.2;
      f.freno_marcia_piccolo.set_checked(true);
      break;
    case 2:
      s.ritorno_freno_marcia = 0.26;
      f.freno_marcia_grande.set_checked(true);
      break;
    case 3:
      s.ritorno_freno_marcia = 0.261;
      f.freno_marcia_tempo.set_checked(true);
      break;
    default:
      s.ritorno_freno_marcia = 0;
      f.freno_marcia_no.set_checked(true);
      break;
  }

  f.riproduci_rumori_interruttori_banco_.set_checked(valore_testo(627) != 0);

  s.porta_seriale_banco = platform::round_i32(valore_testo(651));
  platform::MenuItem* porte[] = {&f.com1_, &f.com2_, &f.com3_, &f.com4_};
  // The stored port counts from 1, so 3 ticks com3_; a value outside 1 to 4 leaves all four
  // unticked.
  for (int i = 0; i < 4; ++i) porte[i]->set_checked(s.porta_seriale_banco == i + 1);
}

void memorizza_preferenze() {
  StatoCorsa& s = stato_corsa;
  ControlliForm1& f = controlli_form1();
  imposta_testo(501, platform::number_text(s.scorrimento_cabina));
  imposta_testo(503, "0");
  if (f.visualizza_scroll_finestra.checked()) imposta_testo(503, "1");
  // With several ticks the last test wins, and with none text 507 keeps its earlier value.
  if (f.freno_marcia_tempo.checked()) imposta_testo(507, "3");
  if (f.freno_marcia_grande.checked()) imposta_testo(507, "2");
  if (f.freno_marcia_piccolo.checked()) imposta_testo(507, "1");
  if (f.freno_marcia_no.checked()) imposta_testo(507, "0");
  imposta_testo(627, f.riproduci_rumori_interruttori_banco_.checked() ? "1" : "0");
  imposta_testo(651, std::to_string(s.porta_seriale_banco));
}

void salva_preferenze_Click() {
  memorizza_preferenze();
  // On failure the table in memory still holds the new values.
  if (!salva_testi(percorso_testi())) {
    platform::message_box(
        "Impossibile salvare le preferenze nel file:\r\n" + platform::host_path(percorso_testi()),
        platform::BoxButtons::Ok, platform::BoxIcon::Critical, 1, testo(0));
  }
}
