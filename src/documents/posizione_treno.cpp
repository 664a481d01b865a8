// Moving the train to another point of the line during a run, with the time of day: the new
// position asked in a box, the time offered in the small frame Frame5, the train placed there and
// the scenario's state rebuilt at its new place.
#include <cmath>
#include <string>

#include "base/form1_controlli.h"
#include "base/stato_corsa.h"
#include "base/testi.h"
#include "documents/documenti.h"
#include "documents/stato_documenti.h"
#include "line/posiziona_treno.h"
#include "line/segnali.h"
#include "line/stabilizza.h"
#include "line/stato_linea.h"
#include "platform/application.h"
#include "platform/boxes.h"
#include "platform/numbers.h"
#include "shell/finestre.h"
#include "shell/menu.h"
#include "shell/pausa.h"
#include "sound/suoni.h"
#include "vehicles/stato_mezzo.h"

namespace {

// The remainder of a whole number by n, never negative: a negative hour or minute typed wraps
// back into the day (-1 hours is 23).
int32_t resto_positivo(int64_t valore, int32_t n) {
  const int64_t r = valore % n;
  return static_cast<int32_t>(r < 0 ? r + n : r);
}

// The timetable time of the scenario's last station: the station before the first empty one from
// station 2 on (station 299 when none is empty).
double orario_ultima_stazione() {
  const auto& stazioni = stato_linea.scenario.stazioni;
  size_t k = 2;
  while (k < stazioni.size() - 1 && stazioni[k].inizio != 0) ++k;
  if (stazioni[k].inizio != 0) return stazioni[k].valore_64;
  return stazioni[k - 1].valore_64;
}

// The time entry of Frame5 with the clock's hours and minutes; on its confirmation the clock takes
// what was typed, rounded and wrapped into the day. Waits, serving the window's events, until the
// frame is confirmed or abandoned (Esc).
void chiedi_orario() {
  ControlliForm1& f = controlli_form1();
  StatoCorsa& c = stato_corsa;
  StatoDocumenti& d = stato_documenti;
  c.orologio_ore = resto_positivo(static_cast<int64_t>(platform::whole_part(c.orologio / 3600)), 24);
  c.orologio_minuti = resto_positivo(static_cast<int64_t>(platform::whole_part(c.orologio / 60)), 60);
  f.Text2[0].set_text(std::to_string(c.orologio_ore));
  f.Text2[1].set_text(std::to_string(c.orologio_minuti));
  f.Frame5.set_visible(true);
  d.stato_inserimento_orario = 0;
  while (d.stato_inserimento_orario == 0) platform::wait_for_events(100);
  if (d.stato_inserimento_orario == 1) {
    const int32_t ore = resto_positivo(platform::round_half_even(platform::leading_number(f.Text2[0].text())), 24);
    const int32_t minuti = resto_positivo(platform::round_half_even(platform::leading_number(f.Text2[1].text())), 60);
    c.orologio_ore = ore;
    c.orologio_minuti = minuti;
    c.orologio = ore * 3600.0 + minuti * 60.0;
  }
  f.Frame5.set_visible(false);
}

}  // namespace

void Command18_Click() { stato_documenti.stato_inserimento_orario = 1; }

void cambia_posizione_treno_Click() {
  StatoCorsa& c = stato_corsa;
  StatoLinea& l = stato_linea;
  StatoMezzo& m = stato_mezzo;
  StatoDocumenti& d = stato_documenti;
  const double p0 = c.posizione_treno;
  menu_disattiva();

  const std::string metri_p0 = platform::number_text_trimmed(platform::whole_part(p0));
  const std::string testo_appoggio_b = testo(38);
  const std::string testo_appoggio_a = testo(30) + "  " + metri_p0 + "\r\n\r\n\r\n\r\n\r\n" + testo(40);
  const std::string riga_letta = platform::input_box(testo_appoggio_a, testo_appoggio_b, metri_p0);
  const double p = std::abs(platform::leading_number(riga_letta));

  if (!riga_letta.empty() && platform::whole_part(p) != platform::whole_part(p0)) {
    c.orologio = orario_ultima_stazione();
    if (platform::message_box(testo(260), platform::BoxButtons::YesNo, platform::BoxIcon::Question, 2,
                              testo(0)) == platform::kBoxYes)
      chiedi_orario();
    posiziona_treno(p, 1);
    l.treno_avanti_azzera = 1;
  }

  // Moved or not, the scenario starts again from where the train stands.
  l.prossimo_controllo_velocita = 0;
  menu_attiva();
  l.prova_freno_eseguita = 0;
  l.tempo_superamento_segnale = 0;
  suoni_scenario_ferma();
  l.stato_pl_senza_barriere = 0;
  scenario_stabilizza();
  l.ritardo_marmotta_scaduto = 1;
  mt_aspetto_segnale_partenza();
  l.segnali_restrittivi_consecutivi = 0;
  l.tipo_ultimo_segnale = 0;
  disegna_una_volta();
  scrivi_finestra_centro(testo(92), 50);
  scrivi_finestra_basso(testo(134), 12);
  m.porte_destre_aperte = 0;
  m.porte_sinistre_aperte = 0;
  l.scambio_viaggiatori_in_corso = 0;
  l.spia_porte_chiuse = 1;
  m.porte_destre_disegnate = -1;
  m.porte_sinistre_disegnate = -1;
  m.spia_porte_chiuse_disegnata = -1;
  // The recorder's paper keeps its place, to the metre, across the jump.
  d.zona_offset_carta = std::fmod(platform::round_half_even(d.zona_offset_carta + p0 - c.posizione_treno), 1000.0);
}
