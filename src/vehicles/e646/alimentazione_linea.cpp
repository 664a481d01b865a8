// The E.646's line supply: the two pantographs raised and lowered through their delay timers, the
// wire under each raised pantograph swept over the way run in the frame (neutral sections,
// stretches without wire, bridging), the messages of a zone entered wrongly (shown 3 s later
// through Timer1), dead sections, arcing spots, the line's resistance and load, the voltmeter, the
// drop under load, the auxiliaries' supply and the line penalties.
#include <algorithm>
#include <cmath>

#include "base/form1_controlli.h"
#include "base/funzioni_comuni.h"
#include "base/messaggi.h"
#include "base/stato_corsa.h"
#include "base/testi.h"
#include "consist/stato_convoglio.h"
#include "line/riquadri_corsa.h"
#include "line/linea.h"
#include "line/stato_linea.h"
#include "line/tensione_linea.h"
#include "line/tipi_oggetto.h"
#include "platform/clock.h"
#include "platform/numbers.h"
#include "platform/timer.h"
#include "scenery/core/paloni.h"
#include "scenery/landscape/stato_paesaggio.h"
#include "vehicles/e646/e646.h"

namespace e646 {

namespace {

// The pantographs' distances behind the train's position (m), the sweep's step (m), the current
// above which a zone entered wrongly ends the run (A).
constexpr double arretramento_pantografo1 = 2.5;
constexpr double arretramento_pantografo2 = 12.5;
constexpr double passo_pantografi = 0.45;
constexpr double corrente_massima_zona = 300;

platform::Timer& timer_messaggi() { return controlli_form2().Timer1; }

struct pantografo {
  int32_t interruttore;
  int32_t interruttore_disegnato;
  platform::Timer& alza;
  platform::Timer& abbassa;
  int32_t& alzato;
  int32_t& movimento;
};

void alza(const pantografo& p) {
  p.abbassa.set_enabled(false);
  p.alza.set_interval(4000);
  p.alza.set_enabled(true);
}

void abbassa(const pantografo& p) {
  p.alza.set_enabled(false);
  p.abbassa.set_interval(1000);
  p.abbassa.set_enabled(true);
}

void comanda(const pantografo& p) {
  const StatoMezzo& m = stato_mezzo;
  const bool batterie = m.interruttore_batterie == 1;
  const bool aria = m.pressione_serbatoio_pantografo > 4;
  p.movimento = 0;
  if (p.interruttore != p.interruttore_disegnato ||
      m.interruttore_batterie != m.interruttore_batterie_precedente) {
    if (p.interruttore == 1 && batterie) {
      p.movimento = 1;
      if (aria && !p.alza.enabled()) alza(p);
    }
    if ((p.interruttore == 0 && batterie) ||
        (m.interruttore_batterie_precedente == 1 && m.interruttore_batterie == 0)) {
      p.movimento = 2;
      if (!p.abbassa.enabled()) abbassa(p);
    }
  }
  // Commanded up while the reservoir was low: it rises as soon as there is air.
  if (p.interruttore == 1 && batterie && aria && p.alzato != 1 && !p.alza.enabled()) alza(p);
  if (p.alzato == 1 && (p.interruttore == 0 || !batterie) && !p.abbassa.enabled()) abbassa(p);
}

// The wire under a pantograph at x: 0 lowered, 1 live, 2 and 3 a neutral section, 4 no wire at x
// or within 50 m beyond it.
int32_t contatto(double x, int32_t alzato) {
  if (alzato <= 0) return 0;
  int32_t c = test_tratto_neutro(x) + 1;
  const auto metro = [](double v) { return static_cast<int32_t>(platform::round_half_even(v)); };
  if (tipo_paloni(metro(x)) == 0 || tipo_paloni(metro(x + 50)) == 0) c = 4;
  return c;
}

// The object of kind `tipo` in the section of position p; null when there is none.
const record_oggetto_linea* oggetto_sezione(double p, int tipo) {
  int slot = 0;
  if (!trova_oggetto_sezione(p / 50, tipo, slot)) return nullptr;
  const auto k = static_cast<size_t>(platform::round_half_even(p / 50));
  return &stato_linea.tratte[k].oggetti[static_cast<size_t>(slot)];
}

bool sezione_con(double sezione, int tipo) {
  int slot = 0;
  return trova_oggetto_sezione(sezione, tipo, slot);
}

// The arc of contact lost under load: its voltage dip, size and intensity from the current seen.
void arco_contatto_perso(bool ridotto) {
  StatoE646& e = stato_e646;
  StatoPaesaggio& pa = stato_paesaggio;
  const double a = valore_massimo(0.0, std::pow(std::fabs(e.corrente_vista_linea), 0.2) - 0.3);
  e.caduta_arco = (a + 1) * 10;
  pa.dimensione_arco[0] = a * a * a * 50 + 100;
  pa.intensita_arco = ridotto ? a * 0.8 : a;
}

void avvia_messaggio(int32_t codice) {
  stato_e646.codice_messaggio_linea = codice;
  timer_messaggi().set_enabled(true);
}

// One pass of the sweep at posizione_pantografi.
void passo_spazzata() {
  StatoE646& e = stato_e646;
  StatoCorsa& c = stato_corsa;
  double& tensione = stato_linea.tensione_pantografo;
  platform::Timer& t1 = timer_messaggi();
  int32_t& c1 = e.contatto1;
  int32_t& c2 = e.contatto2;
  int32_t& codice = e.codice_messaggio_linea;
  const double pp = e.posizione_pantografi;

  bool perso = false;
  c1 = contatto(pp - arretramento_pantografo1, c.pantografo1_alzato);
  c2 = contatto(pp - arretramento_pantografo2, c.pantografo2_alzato);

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

  // The message 3 s after its code: text 2 x code; 201 and 204 only inform.
  if (codice > 0 && !t1.enabled()) {
    const int32_t mostrato = codice;
    codice = 0;
    const std::string& t = testo(2 * mostrato);
    if (mostrato == 201 || mostrato == 204) messaggio_informazione(t);
    else messaggio_fine_corsa(t);
  }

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

// Dead sections: the dead time once on entering one; the zone ends two sections beyond the last.
void tratti_morti() {
  StatoE646& e = stato_e646;
  int32_t& dentro = stato_linea.in_tratto_neutro;
  const double p = stato_corsa.posizione_treno;
  const int tipo = oggetto_evento_circuito;
  if (const record_oggetto_linea* o = oggetto_sezione(p, tipo)) {
    if (dentro == 0) {
      dentro = 1;
      // The scenario's load refuses negative parameters, so the powers are real.
      const double t1 = std::pow(static_cast<double>(o->p1), 1.5);
      e.tempo_tratto_morto =
          o->p2 == 0 ? t1
                     : t1 + (std::pow(static_cast<double>(o->p2), 1.5) - t1) * platform::random_uniform();
    }
  } else if (dentro > 0) {
    const double s = p / 50;
    const bool vicino = sezione_con(s + 1, tipo) || sezione_con(s + 2, tipo) ||
                        (s - 1 > 0 && sezione_con(s - 1, tipo)) || (s - 2 > 0 && sezione_con(s - 2, tipo));
    dentro = vicino ? 1 : 0;
  }
}

// Arcing spots in the train's section; gives the spot's class (0 none or without class).
int32_t punti_arco() {
  StatoE646& e = stato_e646;
  StatoPaesaggio& pa = stato_paesaggio;
  const StatoCorsa& c = stato_corsa;
  const double dt = c.passo_tempo;
  const record_oggetto_linea* o = oggetto_sezione(c.posizione_treno, oggetto_evento_arco);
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
  ControlliForm2& f2 = controlli_form2();
  double& tensione = stato_linea.tensione_pantografo;
  const double dt = c.passo_tempo;

  if (modo == 0) {
    timer_messaggi().set_enabled(false);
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

  comanda({m.interruttore_t1, m.interruttore_t1_disegnato, f2.Timer_pantografo1s, f2.Timer_pantografo1g,
           c.pantografo1_alzato, m.movimento_pantografo1});
  comanda({m.interruttore_t2, m.interruttore_t2_disegnato, f2.Timer_pantografo2s, f2.Timer_pantografo2g,
           c.pantografo2_alzato, m.movimento_pantografo2});
  if (m.pressione_serbatoio_pantografo < 1.5) {
    c.pantografo1_alzato = 0;
    c.pantografo2_alzato = 0;
  }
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

  tratti_morti();
  const int32_t classe = punti_arco();

  tensione -= e.caduta_arco * 1.5;
  e.caduta_arco = valore_massimo(0.0, e.caduta_arco - 300 * dt);
  if (classe >= 1) tensione -= classe * 10.0;
  if (e.tempo_tratto_morto > 0) {
    tensione = 0;
    e.tempo_tratto_morto = valore_massimo(0.0, e.tempo_tratto_morto - dt);
  }

  if (e.resistenza_da_tensione == 1 && tensione > 1200)
    e.resistenza_linea = (4000 - valore_minimo(4000.0, tensione)) / 250;
  if (e.resistenza_linea > 0) e.resistenza_linea = std::pow(2.5, e.resistenza_linea) * 0.01;

  const double carico = carico_linea();
  const double k = dt < 0.05 ? 5 : dt < 0.1 ? 3 : 1;
  e.corrente_vista_linea += (carico - e.corrente_vista_linea) * dt * k;
  if (m.ripristino_circuito_pendente[0] != 0) {
    e.corrente_vista_linea = carico;
    m.ripristino_circuito_pendente[0] = 0;
  }
  if (e.corrente_vista_linea < 0 || carico == 0) e.corrente_vista_linea = 0;

  tensione = valore_massimo(0.0, tensione - e.resistenza_linea * e.corrente_vista_linea);

  double& indicata = c.tensione_linea_indicata;
  const double passo = 2000 * dt;
  if (std::fabs(tensione - indicata) <= passo) indicata = tensione;
  else indicata += tensione > indicata ? passo : -passo;
  indicata -= e.caduta_arco * 3;
  if (indicata == 0 && e.tensione_linea_indicata_disegnata != 0) e.tensione_linea_indicata_disegnata = 100;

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

  if (e.contatto1 > 0 && e.contatto2 > 0) {
    m.distanza_due_pantografi += dt * c.velocita_treno;
    if (m.distanza_due_pantografi > 500) {
      m.distanza_due_pantografi = 0;
      c.penalita_linea += 1;
      c.penalita_conduzione += 1;
    }
  }
}

}  // namespace e646
