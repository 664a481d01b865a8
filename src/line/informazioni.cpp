// The two text panels over the view: the information panel in the top left corner, whose rows the
// driver switches on one by one, and the stop and departure panel in the top right corner.
#include "line/informazioni.h"

#include <algorithm>
#include <cmath>
#include <cstdlib>
#include <string>

#include "line/mondo.h"
#include "line/stato_linea.h"
#include "line/stazioni.h"
#include "platform/clock.h"
#include "platform/numbers.h"
#include "platform/surface.h"
#include "scenery/core/stato_scenario_vista.h"
#include "scenery/core/test_geometrici.h"
#include "scenery/landscape/stato_paesaggio.h"
#include "base/form1_controlli.h"
#include "base/stato_corsa.h"
#include "base/testi.h"
#include "vehicles/stato_mezzo.h"

namespace {

constexpr unsigned formato_riga = platform::DT_VCENTER | platform::DT_SINGLELINE | platform::DT_NOCLIP;

// Font and colour are set on every call, so a panel does not depend on what was drawn on the
// shared view before it.
platform::Surface& superficie_pannelli() {
  platform::Surface& s = vista_immagine();
  s.font_name = "arial";
  s.font_size = 10;
  s.font_bold = true;
  s.fore_color = static_cast<platform::Colore>(vista.colore_informazioni);
  return s;
}

// The whole part as shown; a value that is not a number (a model not started) shows as 0.
std::string intero(double x) { return platform::number_text_trimmed(platform::whole_i32(x)); }

// The section under a position in m, or an empty one off the line.
const record_tratta& tratta_o_vuota(int64_t indice) {
  static const record_tratta vuota{};
  const auto& t = stato_linea.tratte;
  // The sign is tested before the cast to size_t, which would turn a negative index into a huge
  // one. The empty record is static, so the returned reference stays valid.
  if (indice < 0 || indice >= static_cast<int64_t>(t.size())) return vuota;
  return t[static_cast<size_t>(indice)];
}

int32_t pendenza_tratta(double posizione) {
  // Gradients are stored with 100 added, so 112 means 12. The position goes to the nearest
  // multiple of 50 m: 1230 falls to section 25, not 24.
  return tratta_o_vuota(platform::round_half_even(posizione / 50)).pendenza - 100;
}

// The gradient shown (per mille, rising negative): the section under the cab, blended with the one
// just behind it while the cab passes from one into the next.
int32_t pendenza_mostrata() {
  const StatoCorsa& c = stato_corsa;
  const int32_t i = c.posizione_treno_intera;
  const int32_t s1 = pendenza_tratta(i);
  const int32_t s2 = pendenza_tratta(i - c.base_visuale - 2);
  if (s1 == s2) return -s1;
  // w counts the metres since the middle of the 50 m stretch, where the nearest section changes,
  // and u is the rest of the blend length. With base_visuale 10, position 1030, s1 = 12 and s2 =
  // 5: w = 6, u = 7, and -(35 + 72) / 13 gives -8.
  const int32_t w = i % 50 - 24;
  const double u = static_cast<double>(platform::round_half_even(c.base_visuale + 3 - w));
  return platform::round_i32(-(u * s2 + w * s1) / (c.base_visuale + 3));
}

std::string progressiva_mostrata() {
  // calcola_progressiva takes its position from this shared field and leaves the result in
  // progressiva_chilometrica, so the assignment must come first. A result of 12345 is shown as
  // 12.345.
  vista.posizione_disegno = stato_corsa.posizione_treno_intera;
  calcola_progressiva();
  const int32_t p = vista.progressiva_chilometrica;
  const int32_t k = p / 1000;
  return platform::number_text_trimmed(k) + "." + platform::format_000(p - 1000 * k);
}

// The first switch wins if both are on. An empty text means that there is no row to draw.
std::string riga_diagnostica() {
  const auto& o = stato_corsa.opzioni_diagnostiche;
  if (o[0] != 0) {
    const double avanti = stato_linea.treno_avanti_posizione;
    if (avanti > 0) return "  Distanza del treno avanti  " + intero(avanti - stato_corsa.posizione_treno);
    return "  Non ci sono treni avanti ";
  }
  if (o[1] != 0) {
    const double p = stato_mezzo.pressione_serbatoio_pantografo;
    const double w = platform::whole_part(p);
    // Shows one decimal, cut and not rounded: 5.27 gives "5.2".
    return "  Pressione serbatoio primo alzamento " + intero(p) + "." + intero((p - w) * 10);
  }
  return "";
}

// Moves a look-ahead cursor by at most one zone and lowers v to the zone covering p.
void zona_avanti(const tabella_zone_velocita& t, int32_t& cursore, int32_t p, int32_t& v) {
  // The cursor is kept in stato_linea between calls and used as an index at once, so it is brought
  // into range first. After a jump over several zones it catches up by one zone per call.
  cursore = std::clamp(cursore, 0, ultima_zona_velocita);
  const record_zona_velocita& z = t[static_cast<size_t>(cursore)];
  // Zone speeds are stored in steps of 5 km/h, so 12 means 60. The minimum lets a zone lower the
  // limit but not raise it.
  if (z.inizio <= p && p <= z.fine) v = std::min(v, z.velocita * 5);
  if (p < z.inizio && cursore > 1) {
    --cursore;
  } else if (cursore < ultima_zona_velocita) {
    const record_zona_velocita& n = t[static_cast<size_t>(cursore + 1)];
    // A start of 0 marks an unused row, so the cursor does not move past the last zone in use.
    if (n.inizio > 0 && n.inizio <= p) ++cursore;
  }
}

// A row of the stop and departure panel: 0 upper, 1 lower, 2 over both.
void riga_fermata(int riga, const std::string& testo_riga) {
  platform::Surface& s = superficie_pannelli();
  const int32_t y0 = stato_corsa.scorrimento_cabina;
  const platform::Rettangolo r = riga == 0   ? platform::Rettangolo{400, y0 + 1, 600, y0 + 21}
                                 : riga == 1 ? platform::Rettangolo{400, y0 + 21, 600, y0 + 41}
                                             : platform::Rettangolo{400, y0 + 1, 600, y0 + 42};
  s.draw_text(testo_riga, r, platform::DT_CENTER | formato_riga);
}

std::string distanza_fermata() {
  return testo(140) + " " + platform::number_text(stato_linea.punto_fermata);
}

}  // namespace

// Looks 1000 m ahead of the train. A section value of 28 gives 140 km/h, and a slowdown of 12
// covering that point lowers it to 60. Each table has its own cursor, because their zones differ.
void limite_velocita_avanti() {
  StatoLinea& l = stato_linea;
  const int32_t p = stato_corsa.posizione_treno_intera + 1000;
  int32_t v = tratta_o_vuota(static_cast<int64_t>(std::floor(p / 50.0))).velocita_linea * 5;
  zona_avanti(l.velocita_deviate, l.indice_deviate_avanti, p, v);
  zona_avanti(l.velocita_rallentamenti, l.indice_rallentamenti_avanti, p, v);
  stato_corsa.velocita_linea_avanti_kmh = v;
}

// Each row has a fixed place, so one that is switched off leaves a gap and the others do not move.
void scrivi_informazioni() {
  StatoCorsa& c = stato_corsa;
  platform::Surface& s = superficie_pannelli();
  const int32_t y0 = c.scorrimento_cabina;
  auto riga = [&](int k, const std::string& testo_riga) {
    s.draw_text(testo_riga, platform::Rettangolo{12, y0 + 20 * k, 182, y0 + 20 * k + 20},
                platform::DT_LEFT | formato_riga);
  };
  auto voce = [&](int k, int numero_testo, const std::string& valore) {
    riga(k, "  " + testo(numero_testo) + "   " + valore);
  };
  if (c.mostra_fps == 1) voce(0, 114, platform::number_text_trimmed(c.fotogrammi_al_secondo));
  if (c.mostra_penalita == 1) {
    voce(1, 116, intero(c.penalita_servizio));
    voce(2, 118, intero(c.penalita_conduzione));
    voce(3, 160, intero(c.penalita_linea));
  }
  if (c.mostra_pendenza == 1) {
    const int32_t g = pendenza_mostrata();
    c.stato_pannello_informazioni = g;
    // A positive g is a falling gradient and is printed with a minus sign; a rising one arrives
    // negative and is printed as a plain number, so -12 shows as 12.
    riga(4, "  " + testo(162) +
                (g > 0 ? "  - " + platform::number_text_trimmed(g) : "    " + platform::number_text_trimmed(-g)));
  }
  if (c.mostra_tetto_velocita == 1) voce(5, 120, platform::number_text_trimmed(stato_linea.tetto_velocita_kmh));
  if (c.mostra_velocita_avanti == 1) {
    limite_velocita_avanti();
    voce(6, 122, platform::number_text_trimmed(c.velocita_linea_avanti_kmh));
  }
  if (c.mostra_progressiva == 1) voce(7, 124, progressiva_mostrata());
  const std::string diagnostica = riga_diagnostica();
  if (!diagnostica.empty()) riga(8, diagnostica);
}

void scrivi_informazioni_fermata_partenza() {
  StatoLinea& l = stato_linea;
  const StatoCorsa& c = stato_corsa;
  // Comes first because punto_fermata is both tested in the condition below and printed as the
  // stop distance.
  mt_calcola_d_punto_fermata_stazione();
  if (stato_paesaggio.aggancio_visibile > 0 || l.fase_taglio > 0 || l.manovra_conclusa > 0 ||
      !controlli_form1().visualizza_info_fermata_partenza.checked() || l.scenario.opzione_marmotte == 2 ||
      (l.punto_fermata >= 10000 && l.finestra_partenza_iniziale <= 0))
    return;
  // Once the end of the scenario is armed, only the stop distance may still appear.
  if (c.tempo_fine_scenario > 0.5) {
    if (l.treno_in_partenza == 1) riga_fermata(1, distanza_fermata());
    return;
  }
  // Drawing the panel also changes line state here: a finished stop, the first station or an open
  // initial departure window ends the approach, and the rows below rely on that.
  if (l.sosta_terminata == 1 && l.attesa_terminata == 1 && l.fermata_effettuata == 1) l.treno_in_partenza = 0;
  if (c.stazione_corrente == 1 || l.finestra_partenza_iniziale > 0) l.treno_in_partenza = 0;

  const int32_t e = l.stato_prova_freno;
  const record_stazione* stazione = stazione_da_indice(c.stazione_corrente);
  const bool dwell_finito = l.sosta_terminata == 1 && l.attesa_terminata == 1;
  // The brake test texts take the panel while a test runs or once it has been made, but give way
  // when the train is ready to leave. The null check protects the read of dati_fermata.
  if ((e >= 2 || l.prova_freno_eseguita > 0) && !(e == 0 && l.treno_in_partenza == 0 && dwell_finito) &&
      stazione != nullptr) {
    int somma = 0;
    for (size_t i = 4; i <= 8; ++i) somma += stazione->dati_fermata[i];
    if (somma % 256 == 0 || l.finestra_partenza_iniziale > 0) {
      if (e == 0) {
        riga_fermata(0, testo(168));
      } else if (e >= 2 && e <= 4) {
        riga_fermata(0, testo(170));
        riga_fermata(1, testo(e == 3 ? 164 : 166));
      }
      // Leaves even if no text matched the state, so the departure and dwell rows below do not mix
      // with the brake test.
      return;
    }
  }

  if (l.treno_in_partenza == 1) riga_fermata(1, distanza_fermata());
  if (e == 0 && l.treno_in_partenza == 0 && dwell_finito) {
    const record_stazione* successiva = stazione_successiva(c.stazione_corrente);
    if (successiva != nullptr && successiva->inizio != 0) {
      // Six steps a second, taken modulo 12, make a cycle of two seconds. The text shows in steps
      // 7 to 11, about 0.8 s, and stays on steadily once the train moves in either direction.
      const auto fase = static_cast<int64_t>(platform::whole_part(platform::seconds_since_midnight() * 6)) % 12;
      if (fase > 6 || std::abs(c.velocita_treno) > 0.2) riga_fermata(2, testo(138));
    }
  }
  // Shown after the stop has been made, for as long as the dwell or the wait is still running.
  if ((l.sosta_terminata == 0 || l.attesa_terminata == 0) && l.fermata_effettuata == 1) riga_fermata(0, testo(188));
}
