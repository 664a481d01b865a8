// The E.646's line supply: the two pantographs raised and lowered through their delay timers, the
// wire under each raised pantograph swept over the way run in the frame (neutral sections,
// stretches without wire, bridging), the messages of a zone entered wrongly (shown 3 s later
// through Timer1), dead sections, arcing spots, the line's resistance and load, the voltmeter, the
// drop under load, the auxiliaries' supply and the line penalties.
#include <algorithm>

#include "base/stato_corsa.h"
#include "consist/stato_convoglio.h"
#include "line/stato_linea.h"
#include "vehicles/comune/alimentazione_linea_comune.h"
#include "vehicles/e646/e646.h"

namespace e646 {

namespace {

// The pantographs' distances behind the train's position (m).
constexpr double arretramento_pantografo1 = 2.5;
constexpr double arretramento_pantografo2 = 12.5;

// The current the locomotive draws from the line (A): the motors' by parallel branches, the
// blowers, the compressors, the train heating and the services.
double carico_linea() {
  const StatoE646& e = stato_e646;
  const StatoMezzo& m = stato_mezzo;
  static constexpr int rami[4] = {1, 2, 3, 4};
  static constexpr int rami_esclusione[4] = {1, 1, 4, 1};
  const size_t k = static_cast<size_t>(std::clamp(e.e646_combinazione, 0, 3));
  double i = m.corrente_motori * (e.esclusione_motori > 0 ? rami_esclusione[k] : rami[k]);
  if (m.ventilazione_motori == 1) i += 4;
  if (m.compressore1_in_moto == 1) i += 4;
  if (m.compressore2_in_moto == 1) i += 4;
  if (stato_corsa.spia_rec == 1 && stato_convoglio.servizio_viaggiatori == 2)
    i += stato_convoglio.lunghezza_treno / 2;
  if (e.e646_pulsante_s == 1 && e.ausiliari_alimentati > 0) i += 3;
  return i;
}

// The fans and compressors switched on before the supply closed onto them cost 50 + 50 points once.
void penalita_accensione() {
  StatoE646& e = stato_e646;
  StatoCorsa& c = stato_corsa;
  const StatoMezzo& m = stato_mezzo;
  const bool compressori = e.richiesta_compressori == 1 || m.interruttore_cd == 1;
  if (e.ausiliari_alimentati == 1) {
    const int armate = (e.penalita_ventilatori_armata == 1 && e.e646_pulsante_v == 1 ? 1 : 0) +
                       (e.penalita_compressori_armata == 1 && compressori ? 1 : 0);
    c.penalita_conduzione += 50.0 * armate;
    c.penalita_linea += 50.0 * armate;
  }
  e.penalita_ventilatori_armata = 0;
  e.penalita_compressori_armata = 0;
  if (e.ausiliari_alimentati == 0) {
    e.penalita_ventilatori_armata = e.e646_pulsante_v == 1 ? 1 : 0;
    e.penalita_compressori_armata = compressori && e.e646_pulsante_c1 + e.e646_pulsante_c2 > 0 ? 1 : 0;
  }
}

}  // namespace

void aggiorna_alimentazione_linea(int32_t modo) {
  StatoE646& e = stato_e646;
  // Pantographs lost under load end the run whatever message is pending: a warning given just
  // before does not take the place of the end.
  const linea_locomotiva linea{.arretramento1 = arretramento_pantografo1,
                               .arretramento2 = arretramento_pantografo2,
                               .perdita_su_messaggio_pendente = true,
                               .posizione_pantografi = e.posizione_pantografi,
                               .corrente = e.corrente_vista_linea,
                               .contatto1 = e.contatto1,
                               .contatto2 = e.contatto2,
                               .codice_messaggio = e.codice_messaggio_linea,
                               .taglio_in_corso = e.arco_in_corso,
                               .avviso_dato = e.avviso_tratto_neutro_dato,
                               .ponte = e.ponte_neutro,
                               .penalita_ponte_data = e.penalita_ponte_neutro_data,
                               .caduta_arco = e.caduta_arco,
                               .tempo_interruzione = e.tempo_tratto_morto,
                               .arco_fatto = e.arco_varco_attivo,
                               .durata_arco = e.durata_arco,
                               .resistenza_linea = e.resistenza_linea,
                               .resistenza_da_tensione = e.resistenza_da_tensione,
                               .modo_alimentazione = e.modo_alimentazione,
                               .circuito_trazione_abilitato = e.circuito_trazione_abilitato};
  if (modo == 0) {
    avvia_linea_locomotiva(linea);
    e.penalita_ventilatori_armata = e.penalita_compressori_armata = 0;
    return;
  }

  // The section's voltage, the pantographs, the sweep, dead sections, arcing spots, the line's
  // resistance; the current drawn and what follows from it.
  tensione_linea_locomotiva(linea);
  carico_linea_locomotiva(linea, carico_linea(), e.tensione_linea_indicata_disegnata);

  // The auxiliaries fed with the breaker closed on a live line.
  const StatoCorsa& c = stato_corsa;
  e.ausiliari_alimentati =
      stato_linea.tensione_pantografo > 1200 && c.ir_chiuso == 1 && e.circuito_trazione_abilitato == 1 ? 1 : 0;
  penalita_accensione();
}

}  // namespace e646
