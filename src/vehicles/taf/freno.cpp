// The TAF's air brake, one step a frame. The pipe side: the automatic brake valve with its
// equalising reservoir, the relay that charges and vents the brake pipe and the auxiliary
// reservoirs, the overcharge and its slow removal, the emergency position and the cab-signal
// venting. The brake side: two brake groups (motor bogie 1 and the rest of the unit), the train's
// automatic brake force with the electric brake standing in for motor bogie 1's air brake, the
// independent brake, the hand brake and the brake that low main reservoirs apply, the
// brake-applied lamp, two driving penalties and the distributor's reference.
// Pressures are gauge pressures (bar); an air quantity is (pressure + 1) x volume.
#include <cmath>

#include "base/funzioni_comuni.h"
#include "base/stato_corsa.h"
#include "consist/controlli_configurazione.h"
#include "consist/stato_convoglio.h"
#include "line/stato_linea.h"
#include "platform/clock.h"
#include "vehicles/comune/equipaggiamento_comune.h"
#include "vehicles/taf/taf.h"

namespace taf {

namespace {

// Each brake group's force per bar of cylinder pressure comes from its braked mass (kg) at its
// full pressure (bar).
constexpr double massa_gruppo_1 = 18000, piena_gruppo_1 = 3.5;
constexpr double massa_gruppo_2 = 42000, piena_gruppo_2 = 2.9;
constexpr double rendimento = 1.4 * 0.7285;
// The electric brake keeps motor bogie 1's air brake released this long after it ends while the
// valve stands near running position (s), and the lamp lights after this long of brake force (s).
constexpr double attesa_dopo_frenatura_elettrica = 5, attesa_spia = 3;

// The brake valve's output: 5 bar from 4.6 bar of handle on, below it less and less above the
// handle's own value; an overcharge lets it fall further and rides on top; never above the main
// reservoirs less 0.1 bar.
void valvola_freno() {
  StatoMezzo& m = stato_mezzo;
  const double L = stato_corsa.leva_freno_continuo;
  const double O = m.sovraccarico_condotta;
  double scarto = 0.4;
  if (L < 4.6) scarto = 0.4 - (4.6 - L) * 0.45;
  scarto = valore_massimo(scarto, -0.66 * O);
  m.pressione_colpo_riempimento = valore_massimo(
      0.0, valore_minimo(valore_minimo(L + scarto, 5.0) + O, stato_corsa.pressione_serbatoi_principali - 0.1));
  calcola_sovraccarica();
}

// The valve's normal working: the equalising reservoir follows its output and the relay charges or
// vents the pipe and the auxiliary reservoirs after it; in the emergency position both vent, slower
// as the pipe empties.
void funzionamento_normale() {
  StatoCorsa& c = stato_corsa;
  StatoConvoglio& s = stato_convoglio;
  const double dt = c.passo_tempo;
  muovi_barilotto();
  const double pc = c.pressione_condotta, pa = s.pressione_serbatoio_ausiliario;
  double fp = 0, fa = 0;
  if (c.leva_freno_continuo > 2.85) {
    fp = dt * rapporto_relais(pc, 0) * (0.21 * s.volume_condotta + 210);
    fa = dt * 85 * rapporto_relais(pa, stato_mezzo.sovraccarico_condotta);
    if (fa > 0) fa *= 1.1;
    if (pc > 5.4) fp = flusso_condotta_sovraccarica(fp, 1.02, 85);
    if (fa > 0) togli_aria_serbatoi_principali(fa);
  } else {
    const double k = pc > 3.2 ? -127.5 : pc > 2.5 ? -85 : -51;
    fp = k * dt * valore_minimo(pc, 1.2);
    fa = k * dt * valore_minimo(pa, 1.2);
  }
  aggiungi_aria_condotta(fp);
  aggiungi_aria_serbatoio_ausiliario(fa);
}

// The cut-out brakes chosen in the consist dialog: motor bogies, and the others.
int freni_esclusi_motrici() { return controlli_configurazione().Combo3[0].list_index(); }
int freni_esclusi_altri() { return controlli_configurazione().Combo3[1].list_index(); }

}  // namespace

double rampa_pressione(double valore, double obiettivo, double velocita) {
  velocita = valore_minimo(velocita, std::fabs(valore - obiettivo));
  avvicina_valore(valore, obiettivo, velocita * stato_corsa.passo_tempo);
  return valore;
}

void calcola_sovraccarica() {
  StatoMezzo& m = stato_mezzo;
  const StatoCorsa& c = stato_corsa;
  const double L = c.leva_freno_continuo;
  double& O = m.sovraccarico_condotta;
  if (L > 5.2 && (m.pressione_barilotto > 4.99 || c.pressione_condotta > 4.99)) {
    O = 0.4;
  } else if (O <= 0) {
    stato_linea.tempo_colpo_riempimento = 0;
    return;
  }
  // In running position the 0.4 bar go in 180 s.
  if (L > 4.999 && L < 5.1999) O = valore_massimo(0.0, O - 0.4 / 180 * c.passo_tempo);
  stato_linea.tempo_colpo_riempimento = 0;
}

void calcola_freno_pneumatico() {
  StatoMezzo& m = stato_mezzo;
  StatoCorsa& c = stato_corsa;
  StatoConvoglio& s = stato_convoglio;
  StatoTaf& t = stato_taf;
  const StatoLinea& l = stato_linea;
  const double dt = c.passo_tempo;
  const double L = c.leva_freno_continuo;

  // 1-2: the valve, then the pipe side.
  valvola_freno();
  if (l.intervento_velocita_rs + c.scarica_iniziale_rs + l.frenatura_rs != 0)
    scarica_ripetizione_segnali();
  else
    funzionamento_normale();

  // 3: the automatic brake. The distributor asks for the pipe's drop below its reference, less
  // below 4 bar of main pipe.
  const double pc = c.pressione_condotta;
  const double Y = valore_minimo(m.pressione_condotta_principale / 4, 1.0);
  double Z = m.pressione_riferimento_distributore - pc;
  if (Z < 0.05) Z = 0;
  const double R = valore_minimo(Z, 1.4) * Y;

  // The electric brake stands in for the motor bogies' air brake: their braked mass does not count,
  // and bogie 1's cylinders stay released until 5 s after it ended while the valve stands above
  // 4.8 bar. A monotonic clock: the 5 s are not cut short at midnight.
  const int esclusi_motrici = freni_esclusi_motrici(), esclusi_altri = freni_esclusi_altri();
  const double ora = platform::monotonic_seconds();
  double& massa = t.massa_frenata_efficace;
  massa = s.massa_frenata;
  bool freno_carrello_1 = true;
  if (t.velocita_alta_taf == 1 && pc > 2.3) {
    if (t.carrello_1_abilitato == 1 && esclusi_motrici < 1) {
      freno_carrello_1 = false;
      massa -= massa_gruppo_1;
      t.istante_frenatura_elettrica = ora;
    }
    if (t.carrello_2_abilitato == 1 && esclusi_motrici < 2) massa -= massa_gruppo_1;
  }
  if (L > 4.8 && ora - t.istante_frenatura_elettrica < attesa_dopo_frenatura_elettrica) freno_carrello_1 = false;

  const double D = valore_massimo(0.0, R * 0.7285 * 0.87 * massa);
  // The lamp: the demand with the independent brake's excess on its way in; it needs 3 s of brake
  // force to light and goes out as soon as the force is gone.
  const double V = D + (valore_massimo(m.forza_freno_moderabile, D) - D) * dt * 0.4 * s.rapidita_freno_convoglio;
  if (t.spia_freno_applicato == 0) {
    if (V > 1000 && ora - t.istante_forza_frenante_nulla > attesa_spia) t.spia_freno_applicato = 1;
  } else if (V < 10) {
    t.spia_freno_applicato = 0;
  }
  if (V < 10) t.istante_forza_frenante_nulla = ora;

  m.forza_frenatura += (D - m.forza_frenatura) * dt * s.rapidita_freno_convoglio;
  if (m.forza_frenatura < 1) m.forza_frenatura = 0;

  // The cylinders along the train fill from the main pipe.
  const double aumento = riempi_cilindri(R * 0.7285);
  if (aumento > 0) {
    s.aria_condotta_principale -= aumento * 0.0026 * massa;
    m.pressione_condotta_principale =
        valore_massimo(0.0, s.aria_condotta_principale / s.volume_condotta_principale - 1);
  }

  double& f1 = m.frenatura_locomotiva;
  double& f2 = t.frenatura_carrello_2;
  f1 += ((freno_carrello_1 ? R * piena_gruppo_1 / 1.4 : 0) - f1) * dt * 0.6;
  if (esclusi_motrici >= 1) f1 = 0;
  const double automatico_1 = f1 * rendimento * massa_gruppo_1 / piena_gruppo_1;
  f2 += (R * piena_gruppo_2 / 1.4 - f2) * dt * 0.6;
  if (esclusi_altri >= 2) f2 = 0;
  const double automatico_2 = f2 * rendimento * massa_gruppo_2 / piena_gruppo_2;
  if (f1 < 0.01) f1 = 0;
  if (f2 < 0.01) f2 = 0;

  // After the consist dialog the train's force starts again from its demand.
  if (m.ricalcola_freni == -1) {
    m.ricalcola_freni = 0;
    m.forza_frenatura = D;
  }

  // 4: the independent brake, as far as the main reservoirs feed it.
  const double P = c.pressione_serbatoi_principali;
  const double richiesto = valore_massimo((m.leva_freno_moderabile - 0.08) / 0.92, 0.0) * valore_minimo(P, 5.0) / 5;
  double& livello = m.livello_freno_moderabile;
  livello = rampa_pressione(livello, richiesto, 0.14);
  if (livello > 1) livello = 1;
  if (livello < 0.001) livello = 0;
  double& rapido = m.livello_freno_moderabile_rapido;
  rapido = valore_minimo(rapido + (livello - rapido) * 1.4 * dt, 1.0);

  double p1 = 5 * livello;
  double& p2 = t.pressione_moderabile_carrello_2;
  p2 += (4.85 * livello - p2) * 2 * dt;
  if (m.ripristino_circuito_pendente[1] == 1) {
    m.ripristino_circuito_pendente[1] = 0;
    p2 = p1;
  }
  if (p2 < 0.001) p2 = 0;
  if (esclusi_motrici > 0) p1 = 0;
  if (esclusi_altri >= 2) p2 = 0;
  const double moderabile_1 = p1 / piena_gruppo_1 * rendimento * massa_gruppo_1;
  const double moderabile_2 = p2 / piena_gruppo_2 * rendimento * massa_gruppo_2;
  m.forza_freno_moderabile =
      valore_massimo(0.0, moderabile_1 - automatico_1) + valore_massimo(0.0, moderabile_2 - automatico_2);

  m.pressione_cilindri_1 = valore_minimo(valore_massimo(p1, f1), 0.97 * P);
  t.pressione_cilindri_2 = valore_minimo(valore_massimo(p2, f2), 0.97 * P);
  if (m.pressione_cilindri_1 == 0 && m.pressione_cilindri_1_disegnata != 0) m.pressione_cilindri_1_disegnata = 1;

  if (m.forza_freno_moderabile > t.forza_moderabile_consumata)
    togli_aria_serbatoi_principali((m.forza_freno_moderabile - t.forza_moderabile_consumata) * 0.002);
  t.forza_moderabile_consumata = m.forza_freno_moderabile;

  // 5: the hand brake, and the brake that low main reservoirs apply; H is the force on one motor
  // bogie.
  const double W = m.volantino_freno_a_mano;
  double H = 0;
  if (W > 0.05) {
    m.forza_frenatura = valore_massimo(m.forza_frenatura, W * rendimento * massa / 2.2);
    H = W * rendimento * massa_gruppo_1 / 2.2;
    if (W < m.volantino_freno_a_mano_disegnato)
      togli_aria_serbatoi_principali((m.volantino_freno_a_mano_disegnato - W) * 550);
  }
  m.volantino_freno_a_mano_disegnato = W;
  const double P_ora = c.pressione_serbatoi_principali;
  if (P_ora < 5) {
    m.forza_frenatura = valore_massimo(m.forza_frenatura, (5 - P_ora) / 5 * rendimento * massa);
    H = (5 - P_ora) / 5 * rendimento * massa_gruppo_1;
  }
  m.forza_frenante_motrice =
      esclusi_motrici > 0 ? 0 : valore_massimo(valore_massimo(automatico_1, moderabile_1), H);
  t.forza_frenante_carrello2 = esclusi_motrici > 1 ? 0 : valore_massimo(R * 0.7285 * massa_gruppo_1, H);

  // 6: the checks: the auxiliary reservoirs every 5 s; the independent brake used while running.
  controllo_serbatoi_ausiliari();
  if (m.leva_freno_moderabile > 0.2 && std::fabs(c.velocita_treno) > 1.0) {
    c.penalita_conduzione += dt;
    if (s.servizio_viaggiatori == 2 && m.forza_freno_moderabile > 1000) c.penalita_servizio += dt;
  }

  // 7: the distributor's reference.
  aggiorna_riferimento_distributore();
}

}  // namespace taf
