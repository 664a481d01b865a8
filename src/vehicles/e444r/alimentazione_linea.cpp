// The E.444R's line supply: the two pantographs raised and lowered through their delay timers, the
// contact wire under each raised pantograph (neutral sections, stretches without wire), the voltage
// cuts, interruptions, arcs and the drop of the line under load, the line voltmeter, the messages
// of a zone entered wrongly (each shown 3 s after the event, through Timer1) and the line
// penalties.
#include "scenery/stations/stato_stazioni_vista.h"
#include "base/stato_corsa.h"
#include "consist/stato_convoglio.h"
#include "vehicles/e444r/e444r_interno.h"
#include "vehicles/comune/alimentazione_linea_comune.h"

namespace e444r {

namespace {

// The distances of the two pantographs behind the train's position (m).
constexpr double arretramento_pantografo1 = 2.5;
constexpr double arretramento_pantografo2 = 11.5;

}  // namespace

void aggiorna_alimentazione_linea(int32_t fase) {
  StatoE444r& e = stato_e444r;
  StatoMezzo& m = stato_mezzo;
  const StatoCorsa& c = stato_corsa;
  // Pantographs lost under load leave a pending message its place.
  const linea_locomotiva linea{.arretramento1 = arretramento_pantografo1,
                               .arretramento2 = arretramento_pantografo2,
                               .perdita_su_messaggio_pendente = false,
                               .posizione_pantografi = e.posizione_pantografi,
                               .corrente = e.corrente_assorbita,
                               .contatto1 = e.zona_pantografo1,
                               .contatto2 = e.zona_pantografo2,
                               .codice_messaggio = e.codice_messaggio,
                               .taglio_in_corso = e.taglio_in_corso,
                               .avviso_dato = e.avviso_dato,
                               .ponte = e.ponte_attivo,
                               .penalita_ponte_data = e.penalita_ponte_data,
                               .caduta_arco = e.caduta_arco,
                               .tempo_interruzione = e.tempo_interruzione,
                               .arco_fatto = e.arco_puntuale_fatto,
                               .durata_arco = e.durata_arco,
                               .resistenza_linea = e.resistenza_linea,
                               .resistenza_da_tensione = e.linea_regolata,
                               .modo_alimentazione = e.modo_alimentazione,
                               .circuito_trazione_abilitato = e.circuito_trazione_abilitato};

  if (fase == 0) {
    avvia_linea_locomotiva(linea);
    e.taglio_tensione = 0;
    stato_stazioni_vista.curva_stazione_calcolata = 0;
    stato_stazioni_vista.scostamento_binario2_iniziato = 0;
    return;
  }

  // 1.-12. The section's voltage, the pantographs, the sweep of the way run since the last frame,
  // the supply gaps, the arcing points and the line's resistance.
  e.taglio_tensione = tensione_linea_locomotiva(linea) ? 1 : 0;

  // 13.-19. The current drawn from the line, smoothed, and what follows from it.
  double obiettivo = m.corrente_motori;
  if (m.posizione_combinatore > 49) obiettivo *= 2;
  if (m.ventilazione_motori == 1) obiettivo += 4;
  if (m.compressore1_in_moto == 1) obiettivo += 4;
  if (c.spia_rec == 1 && stato_convoglio.servizio_viaggiatori == 2)
    obiettivo += stato_convoglio.lunghezza_treno / 2;
  if (c.stadio_servizi_ausiliari > 1) obiettivo += 1;
  carico_linea_locomotiva(linea, obiettivo, m.tensione_linea_disegnata);
}

}  // namespace e444r
