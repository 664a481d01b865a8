// The E.646's line supply: the two pantographs raised and lowered through their delay timers, the
// wire under each raised pantograph swept over the way run in the frame (neutral sections,
// stretches without wire, bridging), the messages of a zone entered wrongly (shown 3 s later
// through Timer1), dead sections, arcing spots, the line's resistance and load, the voltmeter, the
// drop under load, the auxiliaries' supply and the line penalties.
#include <algorithm>
#include <cmath>

#include "base/funzioni_comuni.h"
#include "base/stato_corsa.h"
#include "consist/stato_convoglio.h"
#include "line/stato_linea.h"
#include "line/tensione_linea.h"
#include "line/tipi_oggetto.h"
#include "platform/timer.h"
#include "scenery/landscape/stato_paesaggio.h"
#include "vehicles/comune/equipaggiamento_comune.h"
#include "vehicles/e646/e646.h"

namespace e646 {

namespace {

// The pantographs' distances behind the train's position (m), the sweep's step (m), the current
// above which a zone entered wrongly ends the run (A).
constexpr double arretramento_pantografo1 = 2.5;
constexpr double arretramento_pantografo2 = 12.5;
constexpr double passo_pantografi = 0.45;
constexpr double corrente_massima_zona = 300;

// The arc of contact lost under load: its voltage dip, size and intensity from the current seen.
void arco_contatto_perso(bool ridotto) {
  StatoE646& e = stato_e646;
  arco_distacco_locomotiva(e.corrente_vista_linea, ridotto, e.caduta_arco);
}

void avvia_messaggio(int32_t codice) { avvia_messaggio_linea(stato_e646.codice_messaggio_linea, codice); }

// One pass of the sweep at posizione_pantografi.
void passo_spazzata() {
  StatoE646& e = stato_e646;
  StatoCorsa& c = stato_corsa;
  double& tensione = stato_linea.tensione_pantografo;
  platform::Timer& t1 = timer_messaggi_linea();
  int32_t& c1 = e.contatto1;
  int32_t& c2 = e.contatto2;
  int32_t& codice = e.codice_messaggio_linea;
  const double pp = e.posizione_pantografi;

  bool perso = false;
  c1 = contatto_pantografo(pp - arretramento_pantografo1, c.pantografo1_alzato);
  c2 = contatto_pantografo(pp - arretramento_pantografo2, c.pantografo2_alzato);

  if ((c1 == 4 || c2 == 4) && !t1.enabled() && codice == 0) avvia_messaggio(200);
  if (codice == 200) {
    if (c1 > 0 && c2 > 0) {
      if (c.velocita_treno > 0) c1 = 0;
      else c2 = 0;
    }
    if (c1 != 1 && c2 != 1) perso = true;
    if (e.arco_in_corso == 1) tensione = 0;
  }
  if (codice == 202 || codice == 203 || codice == 205) tensione = 0;

  if (perso || (c1 > 1 && c2 != 1) || (c2 > 1 && c1 != 1)) {
    tensione = 0;
    if (e.arco_in_corso == 0) {
      e.arco_in_corso = 1;
      arco_contatto_perso(c.pantografo2_alzato == 1);
      const bool carico = e.corrente_vista_linea > corrente_massima_zona;
      if ((c1 == 3 || c2 == 3) && codice == 0) {
        if (carico) {
          codice = 202;
        } else if (e.avviso_tratto_neutro_dato == 0) {
          codice = 201;
          e.avviso_tratto_neutro_dato = 1;
        }
        t1.set_enabled(true);
      }
      if ((c1 == 2 || c2 == 2) && codice == 0 && carico) avvia_messaggio(203);
      if (c1 == c2 && (c1 == 2 || c1 == 3) && carico) {
        codice = 205;
        t1.set_enabled(false);
        t1.set_enabled(true);
      }
    }
  }

  if (((c1 == 3 && c2 == 1) || (c1 == 1 && c2 == 3)) && !t1.enabled() && codice == 0 &&
      e.avviso_tratto_neutro_dato == 0 && e.arco_in_corso == 0) {
    e.avviso_tratto_neutro_dato = 1;
    avvia_messaggio(204);
  }

  // The message 3 s after its code; 201 and 204 only inform.
  mostra_messaggio_linea(codice);

  // Both pantographs on live wire with a neutral section between them.
  bool ponte = false;
  if (c1 == 1 && c2 == 1) {
    for (double x = pp - arretramento_pantografo2; x <= pp - arretramento_pantografo1 && !ponte; x += 1)
      ponte = test_tratto_neutro(x) != 0;
  }
  if (ponte) {
    if (e.penalita_ponte_neutro_data == 0) {
      c.penalita_linea += 100;
      e.penalita_ponte_neutro_data = 1;
    }
    e.ponte_neutro = 1;
  } else {
    e.penalita_ponte_neutro_data = 0;
    if (!t1.enabled()) {
      if (c1 <= 1 && c2 <= 1) {
        e.arco_in_corso = 0;
        e.avviso_tratto_neutro_dato = 0;
        codice = 0;
      }
      if (c1 == 1 || c2 == 1) e.arco_in_corso = 0;
    }
  }
}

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

// Arcing spots in the train's section; gives the spot's class (0 none or without class).
int32_t punti_arco() {
  StatoE646& e = stato_e646;
  StatoPaesaggio& pa = stato_paesaggio;
  const StatoCorsa& c = stato_corsa;
  const double dt = c.passo_tempo;
  const record_oggetto_linea* o = oggetto_sezione_posizione(c.posizione_treno, oggetto_evento_arco);
  if (o == nullptr) {
    e.arco_varco_attivo = 0;
    e.durata_arco = 0;
    return 0;
  }
  const int32_t classe = o->p1;
  const double I = e.corrente_vista_linea;
  const bool due = c.pantografo1_alzato == 1 && c.pantografo2_alzato == 1;
  if (classe == 0) {
    if (e.arco_varco_attivo == 0 && stato_linea.tensione_pantografo > 100 && I > 0) {
      double p = std::pow(std::fabs(I), 0.2) * 0.1;
      pa.dimensione_arco = {std::fabs(I) / 200 + 1, 5.0};
      if (due) {
        p *= 0.5;
        pa.dimensione_arco = {pa.dimensione_arco[0] / 2, 3.0};
        if (std::fabs(I) < 50) {
          p = 0;
          pa.dimensione_arco = {0, 0};
        }
      }
      e.caduta_arco = (p + 1) * 10;
      pa.intensita_arco = p;
      e.arco_varco_attivo = 1;
      if (pa.intensita_arco <= 0.01) pa.dimensione_arco = {0, 0};
    }
    return 0;
  }
  if (classe >= 1) {
    if (e.durata_arco == 0 && std::fabs(c.velocita_treno) > 0.1) {
      pa.intensita_arco = arco_intensita_casuale(classe, I);
      double d = std::pow(static_cast<double>(classe), 0.9) * (std::fabs(I) / 2000) / 4.5 + 0.04;
      e.durata_arco = arco_durata_casuale(classe, pa.intensita_arco);
      if (due) {
        pa.intensita_arco *= 0.2;
        e.durata_arco *= 1.5;
        d /= 1.5;
      }
      pa.dimensione_arco = {d, d};
      if (pa.intensita_arco <= 0.01) pa.dimensione_arco = {0, 0};
      e.caduta_arco = (pa.intensita_arco + 1) * 10;
    }
    e.durata_arco = valore_massimo(0.0, e.durata_arco - dt);
  }
  return classe;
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
  StatoMezzo& m = stato_mezzo;
  StatoCorsa& c = stato_corsa;
  double& tensione = stato_linea.tensione_pantografo;
  const double dt = c.passo_tempo;

  if (modo == 0) {
    timer_messaggi_linea().set_enabled(false);
    e.arco_in_corso = 0;
    e.avviso_tratto_neutro_dato = 0;
    e.arco_varco_attivo = 0;
    e.codice_messaggio_linea = 0;
    e.penalita_ponte_neutro_data = 0;
    e.penalita_ventilatori_armata = 0;
    e.penalita_compressori_armata = 0;
    calcola_tensione_linea(0, e.resistenza_linea, e.resistenza_da_tensione, e.modo_alimentazione);
    e.corrente_vista_linea = 0;
    return;
  }

  calcola_tensione_linea(1, e.resistenza_linea, e.resistenza_da_tensione, e.modo_alimentazione);

  comanda_pantografi_locomotiva();
  if (c.pantografo1_alzato != 1 && c.pantografo2_alzato != 1) tensione = 0;

  // The sweep, 0.45 m a pass up to the train's position; a jump of more than 20 m is taken at once
  // (the bound of passes also holds for a position that is no number).
  const double salto = std::fabs(c.posizione_treno - e.posizione_pantografi);
  if (salto < passo_pantografi || salto > 20) e.posizione_pantografi = c.posizione_treno;
  e.ponte_neutro = 0;
  e.contatto1 = 0;
  e.contatto2 = 0;
  for (int passi = 0; passi <= 45; ++passi) {
    const double resto = c.posizione_treno - e.posizione_pantografi;
    if (std::fabs(resto) <= passo_pantografi) e.posizione_pantografi = c.posizione_treno;
    else e.posizione_pantografi += resto > 0 ? passo_pantografi : -passo_pantografi;
    passo_spazzata();
    if (e.posizione_pantografi == c.posizione_treno) break;
  }
  if (e.ponte_neutro == 1) c.penalita_linea += dt;

  // Dead sections: the dead time once on entering one.
  aggiorna_interruzione_alimentazione(c.posizione_treno, e.tempo_tratto_morto);
  const int32_t classe = punti_arco();

  tensione -= e.caduta_arco * 1.5;
  e.caduta_arco = valore_massimo(0.0, e.caduta_arco - 300 * dt);
  if (classe >= 1) tensione -= classe * 10.0;
  if (e.tempo_tratto_morto > 0) {
    tensione = 0;
    e.tempo_tratto_morto = valore_massimo(0.0, e.tempo_tratto_morto - dt);
  }

  e.resistenza_linea = resistenza_linea_da_classe(e.resistenza_linea, e.resistenza_da_tensione, tensione);

  const double carico = carico_linea();
  e.corrente_vista_linea += (carico - e.corrente_vista_linea) * quota_corrente_linea(dt);
  if (m.ripristino_circuito_pendente[0] != 0) {
    e.corrente_vista_linea = carico;
    m.ripristino_circuito_pendente[0] = 0;
  }
  if (e.corrente_vista_linea < 0 || carico == 0) e.corrente_vista_linea = 0;

  tensione = valore_massimo(0.0, tensione - e.resistenza_linea * e.corrente_vista_linea);

  muovi_voltmetro_linea(c.tensione_linea_indicata, tensione, e.caduta_arco, e.tensione_linea_indicata_disegnata);

  if (c.pantografo1_alzato == 0 && c.pantografo2_alzato == 0 &&
      (m.interruttore_t1 == 1 || m.interruttore_t2 == 1) && e.circuito_trazione_abilitato == 1 &&
      m.tensione_pantografo_precedente > 0 && tensione == 0 && e.corrente_vista_linea > 0.01) {
    if (e.corrente_vista_linea > std::fabs(c.velocita_treno) * 20 + 300) avvia_messaggio(203);
    arco_contatto_perso(m.interruttore_t1 == 1);
  }

  interruzione_tensione_linea(e.modo_alimentazione, e.tempo_tratto_morto);

  m.tensione_pantografo_precedente = tensione;
  e.ausiliari_alimentati =
      tensione > 1200 && c.ir_chiuso == 1 && e.circuito_trazione_abilitato == 1 ? 1 : 0;
  penalita_accensione();

  if (e.contatto1 > 0 && e.contatto2 > 0) conta_marcia_due_pantografi();
}

}  // namespace e646
