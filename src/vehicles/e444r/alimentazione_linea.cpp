// The E.444R's line supply: the two pantographs raised and lowered through their delay timers, the
// contact wire under each raised pantograph (neutral sections, stretches without wire), the voltage
// cuts, interruptions, arcs and the drop of the line under load, the line voltmeter, the messages
// of a zone entered wrongly (each shown 3 s after the event, through Timer1) and the line
// penalties.
#include <cmath>

#include "line/linea.h"
#include "line/stato_linea.h"
#include "line/tensione_linea.h"
#include "line/tipi_oggetto.h"
#include "platform/timer.h"
#include "scenery/landscape/stato_paesaggio.h"
#include "scenery/stations/stato_stazioni_vista.h"
#include "base/form1_controlli.h"
#include "base/funzioni_comuni.h"
#include "base/stato_corsa.h"
#include "consist/stato_convoglio.h"
#include "vehicles/e444r/e444r_interno.h"
#include "vehicles/comune/equipaggiamento_comune.h"

namespace e444r {

namespace {

// The distances of the two pantographs behind the train's position (m).
constexpr double arretramento_pantografo1 = 2.5;
constexpr double arretramento_pantografo2 = 11.5;
// The step of the pantographs' sweep along the way run in a frame (m).
constexpr double passo_pantografi = 0.45;
// The current above which entering a zone ends the run (A).
constexpr double corrente_massima_zona = 300;

// The arc of a voltage cut or of pantographs lost under load, from the current drawn.
void arco_taglio(bool pantografo_dietro) {
  StatoE444r& e = stato_e444r;
  arco_distacco_locomotiva(e.corrente_assorbita, pantografo_dietro, e.caduta_arco);
}

void avvia_messaggio(int32_t codice) { avvia_messaggio_linea(stato_e444r.codice_messaggio, codice); }

// One step of the sweep at posizione_pantografi.
void passo_spazzata() {
  StatoE444r& e = stato_e444r;
  StatoCorsa& c = stato_corsa;
  double& tensione = stato_linea.tensione_pantografo;
  platform::Timer& t1 = timer_messaggi_linea();
  const double pp = e.posizione_pantografi;
  int32_t& z1 = e.zona_pantografo1;
  int32_t& z2 = e.zona_pantografo2;

  e.taglio_tensione = 0;
  z1 = contatto_pantografo(pp - arretramento_pantografo1, c.pantografo1_alzato);
  z2 = contatto_pantografo(pp - arretramento_pantografo2, c.pantografo2_alzato);

  if ((z1 == 4 || z2 == 4) && e.codice_messaggio == 0 && !t1.enabled()) avvia_messaggio(200);

  if (e.codice_messaggio == 200) {
    // Only the trailing pantograph decides.
    if (z1 > 0 && z2 > 0) {
      if (c.velocita_treno > 0) z1 = 0;
      else z2 = 0;
    }
    if (z1 != 1 && z2 != 1) e.taglio_tensione = 1;
    if (e.taglio_in_corso == 1) tensione = 0;
  }
  if (e.codice_messaggio == 202 || e.codice_messaggio == 203 || e.codice_messaggio == 205) tensione = 0;

  if (e.taglio_tensione == 1 || (z1 > 1 && z2 != 1) || (z2 > 1 && z1 != 1)) {
    tensione = 0;
    if (e.taglio_in_corso == 0) {
      e.taglio_in_corso = 1;
      arco_taglio(c.pantografo2_alzato == 1);
      const bool sovraccarico = e.corrente_assorbita > corrente_massima_zona;
      if ((z1 == 3 || z2 == 3) && e.codice_messaggio == 0) {
        if (sovraccarico) {
          e.codice_messaggio = 202;
        } else if (e.avviso_dato == 0) {
          e.codice_messaggio = 201;
          e.avviso_dato = 1;
        }
        t1.set_enabled(true);
      }
      if ((z1 == 2 || z2 == 2) && e.codice_messaggio == 0 && sovraccarico) avvia_messaggio(203);
      if (z1 == z2 && (z1 == 2 || z1 == 3) && sovraccarico) {
        e.codice_messaggio = 205;
        t1.set_enabled(false);
        t1.set_enabled(true);
      }
    }
  }

  if (((z1 == 3 && z2 == 1) || (z1 == 1 && z2 == 3)) && e.codice_messaggio == 0 &&
      e.avviso_dato == 0 && e.taglio_in_corso == 0 && !t1.enabled()) {
    e.avviso_dato = 1;
    avvia_messaggio(204);
  }

  // Codes 201 and 204 warn, the others end the run.
  mostra_messaggio_linea(e.codice_messaggio);

  // Both pantographs on live wire with a zone between them: they bridge it.
  bool ponte = false;
  if (z1 == 1 && z2 == 1) {
    for (int i = 0; i < 10 && !ponte; ++i) {
      const double x = pp - arretramento_pantografo2 + i;
      if (x >= 0 && test_tratto_neutro(x) != 0) ponte = true;
    }
  }
  if (ponte) {
    if (e.penalita_ponte_data == 0) {
      c.penalita_linea += 100;
      e.penalita_ponte_data = 1;
    }
    e.ponte_attivo = 1;
  } else {
    e.penalita_ponte_data = 0;
    if (!t1.enabled()) {
      if (z1 <= 1 && z2 <= 1) {
        e.taglio_in_corso = 0;
        e.avviso_dato = 0;
        e.codice_messaggio = 0;
      }
      if (z1 == 1 || z2 == 1) e.taglio_in_corso = 0;
    }
  }
}

}  // namespace

void aggiorna_alimentazione_linea(int32_t fase) {
  StatoE444r& e = stato_e444r;
  StatoMezzo& m = stato_mezzo;
  StatoCorsa& c = stato_corsa;
  StatoPaesaggio& paesaggio = stato_paesaggio;
  double& tensione = stato_linea.tensione_pantografo;
  const double dt = c.passo_tempo;

  if (fase == 0) {
    timer_messaggi_linea().set_enabled(false);
    e.taglio_in_corso = 0;
    e.avviso_dato = 0;
    e.arco_puntuale_fatto = 0;
    e.taglio_tensione = 0;
    e.codice_messaggio = 0;
    e.penalita_ponte_data = 0;
    stato_stazioni_vista.curva_stazione_calcolata = 0;
    stato_stazioni_vista.scostamento_binario2_iniziato = 0;
    calcola_tensione_linea(0, e.resistenza_linea, e.linea_regolata, e.modo_alimentazione);
    e.corrente_assorbita = 0;
    return;
  }

  // 1. The section's voltage.
  calcola_tensione_linea(fase, e.resistenza_linea, e.linea_regolata, e.modo_alimentazione);

  // 2.-4. The pantographs' commands, their drop on low air, no pantograph no voltage.
  comanda_pantografi_locomotiva();
  if (c.pantografo1_alzato != 1 && c.pantografo2_alzato != 1) tensione = 0;

  // 5.-6. The sweep of the pantographs over the way run since the last frame.
  const double distanza = std::fabs(c.posizione_treno - e.posizione_pantografi);
  if (distanza < passo_pantografi || distanza > 20) e.posizione_pantografi = c.posizione_treno;
  e.ponte_attivo = 0;
  e.zona_pantografo1 = 0;
  e.zona_pantografo2 = 0;
  // At most 20 m in steps of 0.45 m (the bound also holds for a position that is no number).
  for (int passi = 0; passi <= 45; ++passi) {
    const double resto = c.posizione_treno - e.posizione_pantografi;
    if (std::fabs(resto) <= passo_pantografi) e.posizione_pantografi = c.posizione_treno;
    else e.posizione_pantografi += resto > 0 ? passo_pantografi : -passo_pantografi;
    passo_spazzata();
    if (e.posizione_pantografi == c.posizione_treno) break;
  }
  if (e.ponte_attivo == 1) c.penalita_linea += dt;

  // 7. Supply interruptions, once per passage.
  const double p = c.posizione_treno;
  aggiorna_interruzione_alimentazione(p, e.tempo_interruzione);

  // 8. Arcing points.
  const record_oggetto_linea* arco = oggetto_sezione_posizione(p, oggetto_evento_arco);
  const int32_t classe_arco = arco != nullptr ? arco->p1 : 0;
  const bool due_pantografi = c.pantografo1_alzato == 1 && c.pantografo2_alzato == 1;
  const double corrente = std::fabs(e.corrente_assorbita);
  if (arco != nullptr && classe_arco == 0) {
    if (e.arco_puntuale_fatto == 0 && tensione > 100 && e.corrente_assorbita > 0) {
      double a = std::pow(corrente, 0.2) * 0.1;
      paesaggio.dimensione_arco[1] = 5;
      paesaggio.dimensione_arco[0] = corrente / 200 + 1;
      if (due_pantografi) {
        a *= 0.5;
        paesaggio.dimensione_arco[0] *= 0.5;
        paesaggio.dimensione_arco[1] = 3;
        if (corrente < 50) {
          a = 0;
          paesaggio.dimensione_arco = {0, 0};
        }
      }
      e.caduta_arco = (a + 1) * 10;
      paesaggio.intensita_arco = a;
      e.arco_puntuale_fatto = 1;
      if (paesaggio.intensita_arco <= 0.01) paesaggio.dimensione_arco = {0, 0};
    }
  } else if (arco != nullptr) {
    if (e.durata_arco == 0 && std::fabs(c.velocita_treno) > 0.1) {
      paesaggio.intensita_arco = arco_intensita_casuale(classe_arco, e.corrente_assorbita);
      const double d = std::pow(std::fabs(static_cast<double>(classe_arco)), 0.9) * (corrente / 2000) / 4.5 + 0.04;
      paesaggio.dimensione_arco = {d, d};
      e.durata_arco = arco_durata_casuale(classe_arco, paesaggio.intensita_arco);
      if (due_pantografi) {
        paesaggio.intensita_arco *= 0.2;
        e.durata_arco *= 1.5;
        paesaggio.dimensione_arco = {d / 1.5, d / 1.5};
      }
      if (paesaggio.intensita_arco <= 0.01) paesaggio.dimensione_arco = {0, 0};
      e.caduta_arco = (paesaggio.intensita_arco + 1) * 10;
    }
    e.durata_arco = valore_massimo(0.0, e.durata_arco - dt);
  } else {
    e.arco_puntuale_fatto = 0;
    e.durata_arco = 0;
  }

  // 9.-11. The arc's dip, the arcing stretch's loss, the time without voltage.
  tensione -= e.caduta_arco * 1.5;
  e.caduta_arco = valore_massimo(0.0, e.caduta_arco - 300 * dt);
  if (classe_arco >= 1) tensione -= 10.0 * classe_arco;
  if (e.tempo_interruzione > 0) {
    tensione = 0;
    e.tempo_interruzione = valore_massimo(0.0, e.tempo_interruzione - dt);
  }

  // 12. The line's resistance.
  e.resistenza_linea = resistenza_linea_da_classe(e.resistenza_linea, e.linea_regolata, tensione);

  // 13. The current drawn from the line, smoothed.
  double obiettivo = m.corrente_motori;
  if (m.posizione_combinatore > 49) obiettivo *= 2;
  if (m.ventilazione_motori == 1) obiettivo += 4;
  if (m.compressore1_in_moto == 1) obiettivo += 4;
  if (c.spia_rec == 1 && stato_convoglio.servizio_viaggiatori == 2)
    obiettivo += stato_convoglio.lunghezza_treno / 2;
  if (c.stadio_servizi_ausiliari > 1) obiettivo += 1;
  e.corrente_assorbita += (obiettivo - e.corrente_assorbita) * quota_corrente_linea(dt);
  if (m.ripristino_circuito_pendente[0] != 0) {
    e.corrente_assorbita = obiettivo;
    m.ripristino_circuito_pendente[0] = 0;
  }
  if (e.corrente_assorbita < 0 || obiettivo == 0) e.corrente_assorbita = 0;

  // 14.-15. The drop of the line under load, and the voltmeter.
  tensione = valore_massimo(0.0, tensione - e.resistenza_linea * e.corrente_assorbita);
  muovi_voltmetro_linea(c.tensione_linea_indicata, tensione, e.caduta_arco,
                        m.tensione_linea_disegnata);

  // 16. Both pantographs lost under load.
  if (c.pantografo1_alzato == 0 && c.pantografo2_alzato == 0 &&
      (m.interruttore_t1 == 1 || m.interruttore_t2 == 1) && stato_e444r.circuito_trazione_abilitato == 1 &&
      m.tensione_pantografo_precedente > 0 && tensione == 0 && e.corrente_assorbita > 0.01) {
    // A pending message keeps its place: only an idle machine takes this one.
    if (e.corrente_assorbita > 20 * std::fabs(c.velocita_treno) + 300 && e.codice_messaggio == 0)
      avvia_messaggio(203);
    arco_taglio(m.interruttore_t1 == 1);
  }

  // 17.-18. The line's own trips, and the voltage kept for the next frame.
  interruzione_tensione_linea(e.modo_alimentazione, e.tempo_interruzione);
  m.tensione_pantografo_precedente = tensione;

  // 19. Running with both pantographs raised.
  if (e.zona_pantografo1 > 0 && e.zona_pantografo2 > 0) conta_marcia_due_pantografi();
}

}  // namespace e444r
