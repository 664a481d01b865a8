// The E.646's controls, once a frame after the clock: the reverser, the field-weakening knob and
// its steps, the two brake handles, the whistle lever, the hand-brake wheel and the master
// controller with its notches, then the breaker's closing and opening, the REC lamp, the start of
// the auxiliary services and the reset of the relay lamps.
//
// The controller handle has 64 rest positions k / 63 for the notches 0 to 60: the economy notches
// 32, 43 and 52 each span two. A command held moves the handle at the speed of the controller's
// set; released, a handle moving up goes on into the next notch and one moving down settles back
// to the rest position of the notch it is in. Command 1 steps one notch up on release and cannot
// leave an economy notch, 7 can; 2 moves up and stops at the next economy notch, 3 passes them;
// 4, 5 and 6 move down (4 with the ratchet, 6 without the economy clicks).
#include <cmath>

#include "base/funzioni_comuni.h"
#include "base/stato_corsa.h"
#include "line/stato_linea.h"
#include "platform/clock.h"
#include "vehicles/comune/comandi_comuni.h"
#include "vehicles/comune/servizi_ausiliari.h"
#include "vehicles/e646/e646.h"

namespace e646 {

namespace {

bool economia(int32_t tacca) { return tacca == 32 || tacca == 43 || tacca == 52; }
bool di_regime(int32_t tacca) { return economia(tacca) || tacca == 60; }

// The controller is drawn again in the next frame.
void ridisegna() { stato_e646.e646_posizione_roncola_disegnata = -1; }

// The grip twisted back and the combination button let go, with a redraw when either was not.
void rilascia_maniglia() {
  StatoE646& e = stato_e646;
  if (e.rotazione_maniglia_roncola != 0 || e.corsa_pulsante_combinazione != 0) ridisegna();
  e.rotazione_maniglia_roncola = 0;
  e.corsa_pulsante_combinazione = 0;
}

void torci_maniglia() {
  StatoE646& e = stato_e646;
  if (e.rotazione_maniglia_roncola != 0.2) ridisegna();
  e.rotazione_maniglia_roncola = 0.2;
}

void premi_pulsante() {
  StatoE646& e = stato_e646;
  if (e.corsa_pulsante_combinazione != 3) ridisegna();
  e.corsa_pulsante_combinazione = 3;
}

// The handle onto the rest position of the selected notch.
void a_riposo() {
  StatoE646& e = stato_e646;
  e.e646_posizione_roncola = calcola_posizione_roncola();
  e.movimento_roncola = 0;
}

void invertitore() {
  StatoMezzo& m = stato_mezzo;
  if (m.posizione_combinatore != 0) return;
  const int32_t manopola = stato_e646.manopola_invertitore;
  m.invertitore = manopola == 14 ? 1 : manopola == -14 ? -1 : 0;
}

// One turn of the knob to an end asks one step; a new turn counts 1.1 s after the knob left the
// end. A step up is allowed to 5 steps at notches 32 and 43 (3 at 43 with a group excluded) and to
// 3 at 52 and 60; every step needs air, the pipe's traction cut off and the breaker closed.
void indebolimento_campo() {
  StatoE646& e = stato_e646;
  const StatoCorsa& c = stato_corsa;
  const double manopola = stato_mezzo.leva_indebolimento_campo;
  if (manopola == -14) {
    if (e.richiesta_indebolimento_meno == 0) e.richiesta_indebolimento_meno = 1;
    e.prossimo_passo_indebolimento = c.orologio + 1.1;
  }
  if (manopola == 14) {
    if (e.richiesta_indebolimento_piu == 0) e.richiesta_indebolimento_piu = 1;
    e.prossimo_passo_indebolimento = c.orologio + 1.1;
  }
  if (c.orologio > e.prossimo_passo_indebolimento) {
    if (manopola < 7) e.richiesta_indebolimento_piu = 0;
    if (manopola > -7) e.richiesta_indebolimento_meno = 0;
  }
  const bool possibile =
      c.pressione_serbatoi_principali > 5.5 && e.taglio_trazione_condotta == 0 && c.ir_chiuso == 1;
  const int32_t tacca = stato_mezzo.posizione_combinatore;
  if (e.richiesta_indebolimento_piu == 1) {
    bool consentito = ((tacca == 32 || tacca == 43) && e.passo_indebolimento < 5) ||
                      ((tacca == 52 || tacca == 60) && e.passo_indebolimento < 3);
    if (e.esclusione_motori > 0 && tacca == 43 && e.passo_indebolimento >= 3) consentito = false;
    if (consentito && possibile) {
      ++e.passo_indebolimento;
      e.tempo_passo_indebolimento = 0;
    }
    e.richiesta_indebolimento_piu = 2;
  }
  if (e.richiesta_indebolimento_meno == 1) {
    if (e.passo_indebolimento > 0 && possibile) {
      --e.passo_indebolimento;
      e.tempo_passo_indebolimento = 0;
    }
    e.richiesta_indebolimento_meno = 2;
  }
}

void leva_fischio() {
  StatoE646& e = stato_e646;
  const double passo = 32 * stato_corsa.passo_tempo;
  e.corsa_leva_fischio += stato_mezzo.comando_fischio > 0 ? passo : -passo;
  e.corsa_leva_fischio = valore_minimo(valore_massimo(e.corsa_leva_fischio, 0.0), 14.0);
  if (e.corsa_leva_fischio > 7) e.fischio_attivo = 1;
  if (e.corsa_leva_fischio < 5) e.fischio_attivo = 0;
}

// Nothing held: a step asked on release starts; a handle moving up goes on into the next notch, one
// moving down settles back onto the rest position of the notch it is in.
void roncola_libera(double dt) {
  StatoE646& e = stato_e646;
  double& p = e.e646_posizione_roncola;
  if (e.fine_corsa_raggiunta == 1) {
    e.fine_corsa_raggiunta = 0;
    e.rotazione_maniglia_roncola = e.corsa_pulsante_combinazione = 0;
    ridisegna();
  }
  e.roncola_bloccata = 0;
  if (e.passo_roncola_richiesto == 1) {
    e.passo_roncola_richiesto = 0;
    e.passo_singolo_in_corso = 1;
    e.movimento_roncola = 1;
  }
  if (e.movimento_roncola == 1) {
    const double u = (p + 0.00001) * 63;
    if (u - std::floor(u) > 0.7) {
      const int32_t k = static_cast<int32_t>(std::floor(u));
      if (e.corsa_pulsante_combinazione != 0) ridisegna();
      e.corsa_pulsante_combinazione = 0;
      if (k != 32 && k != 44 && k != 54) rilascia_maniglia();
    }
    p = valore_minimo(p + valore_minimo(1.0 / 60, dt * e.velocita_salita_roncola), 1.0);
    const int32_t tacca = calcola_tacca_roncola();
    if (tacca != e.e646_tacca_selezionata) {
      e.e646_tacca_selezionata = tacca;
      a_riposo();
      rilascia_maniglia();
      if (e.passo_singolo_in_corso == 1)
        e.richiesta_suono_roncola_a = 1;
      else
        e.richiesta_suono_roncola_fi = 1;
      e.fine_corsa_da_segnalare = 0;
    }
  } else if (e.movimento_roncola == -1) {
    const double u = (p - 0.00001) * 63;
    if (u - std::floor(u) < 0.3) rilascia_maniglia();
    p = valore_massimo(p - dt * e.velocita_discesa_roncola, 0.0);
    const int32_t tacca = calcola_tacca_roncola();
    if (tacca != e.e646_tacca_selezionata) {
      e.e646_tacca_selezionata = tacca + 1;
      a_riposo();
      rilascia_maniglia();
      if (e.discesa_con_cricco != 1) e.richiesta_suono_roncola_fi = 1;
      e.discesa_con_cricco = 0;
    }
  }
  if (e.movimento_roncola == 0 && di_regime(e.e646_tacca_selezionata) &&
      e.rotazione_maniglia_roncola != 0) {
    e.rotazione_maniglia_roncola = 0;
    ridisegna();
  }
}

// Commands 1 and 7: one notch up when released; 1 cannot leave an economy notch.
void roncola_passo(int32_t comando) {
  StatoE646& e = stato_e646;
  const int32_t tacca = e.e646_tacca_selezionata;
  if (tacca < 60 && (comando == 7 || !economia(tacca)) && e.passo_roncola_richiesto == 0) {
    e.passo_roncola_richiesto = 1;
    e.richiesta_suono_roncola_s = 1;
  }
  if (tacca < 60) torci_maniglia();
  if (comando == 7) premi_pulsante();
}

// The sound of the handle starting, once a movement.
void suono_avvio() {
  StatoE646& e = stato_e646;
  if (e.suono_avvio_emesso == 1) return;
  e.suono_avvio_emesso = 1;
  e.richiesta_suono_roncola_s = 1;
}

// Commands 2 and 3: up while held; 2 stops at the next economy notch and does not leave one.
void roncola_su(int32_t comando, double dt) {
  StatoE646& e = stato_e646;
  if (e.roncola_bloccata == 1) return;
  double& p = e.e646_posizione_roncola;
  const int32_t prima = e.e646_tacca_selezionata_precedente;
  e.movimento_roncola = 1;
  p = valore_minimo(p + dt * e.velocita_salita_roncola, 1.0);
  e.e646_tacca_selezionata = calcola_tacca_roncola();
  int32_t& tacca = e.e646_tacca_selezionata;
  bool bloccata = false;
  if (comando == 2) {
    // However long the frame, the handle stops on the first economy notch it reaches.
    for (int32_t economica : {32, 43, 52}) {
      if (prima <= economica && tacca > economica) {
        tacca = economica;
        p = calcola_posizione_roncola();
        break;
      }
    }
    if (economia(tacca)) {
      bloccata = true;
      if (!economia(prima)) e.richiesta_suono_roncola_fcne = 1;
    }
  }
  if (tacca < 60) torci_maniglia();
  if (tacca == 60) bloccata = true;
  if (comando == 3) premi_pulsante();
  if (p >= 0.9999999) {
    e.fine_corsa_raggiunta = 1;
    if (e.fine_corsa_da_segnalare == 1) {
      e.fine_corsa_da_segnalare = 0;
      e.richiesta_suono_roncola_fcsa = 1;
    }
  }
  if (tacca < 60 && !(comando == 2 && economia(tacca))) suono_avvio();
  if (bloccata) {
    e.roncola_bloccata = 1;
    a_riposo();
  }
}

// Commands 4, 5 and 6: down while held.
void roncola_giu(int32_t comando, double dt) {
  StatoE646& e = stato_e646;
  double& p = e.e646_posizione_roncola;
  const int32_t prima = e.e646_tacca_selezionata_precedente;
  e.movimento_roncola = -1;
  p = valore_massimo(p - dt * e.velocita_discesa_roncola, 0.0);
  e.e646_tacca_selezionata = calcola_tacca_roncola();
  const int32_t tacca = e.e646_tacca_selezionata;
  if (comando == 5 || comando == 6) torci_maniglia();
  if (comando == 6) premi_pulsante();
  if (p < 0.001) {
    e.fine_corsa_raggiunta = 1;
    if (e.fine_corsa_da_segnalare == 1 && e.e646_serie_suoni_roncola >= 2) {
      e.fine_corsa_da_segnalare = 0;
      e.richiesta_suono_roncola_fcsa = 1;
    }
  }
  if (tacca > 0) suono_avvio();
  if (comando != 6) {
    for (int32_t economica : {32, 43, 52})
      if (prima >= economica && tacca < economica) e.richiesta_suono_roncola_rbc = 1;
  }
  if (comando == 4 && p > 0.001) {
    e.roncola_in_movimento = 1;
    e.discesa_con_cricco = 1;
  }
}

// The controller over `dt` seconds of the frame under the command `comando`.
void roncola_per(int32_t comando, double dt) {
  StatoE646& e = stato_e646;
  if (comando != 0) e.passo_singolo_in_corso = 0;
  if (comando == 0 || comando == 1) e.suono_avvio_emesso = 0;
  if (e.e646_tacca_selezionata != 0 && e.e646_tacca_selezionata != 60)
    e.fine_corsa_da_segnalare = 1;
  if (stato_mezzo.invertitore == 0) comando = e.comando_roncola = 0;
  e.e646_tacca_selezionata_precedente = e.e646_tacca_selezionata;
  e.roncola_in_movimento = 0;
  if (comando == 0)
    roncola_libera(dt);
  else if (comando == 1 || comando == 7)
    roncola_passo(comando);
  else if (comando == 2 || comando == 3)
    roncola_su(comando, dt);
  else if (comando >= 4 && comando <= 6)
    roncola_giu(comando, dt);
}

void roncola() {
  StatoE646& e = stato_e646;
  const double dt = stato_corsa.passo_tempo;
  switch (e.e646_serie_suoni_roncola) {
    case 1:
      e.velocita_salita_roncola = 0.1;
      e.velocita_discesa_roncola = 0.025;
      break;
    case 3:
      e.velocita_salita_roncola = e.velocita_discesa_roncola = 0.4;
      break;
    default:
      e.velocita_salita_roncola = e.velocita_discesa_roncola = 0.2;
  }
  // The command as the keys held it over the frame: a key that went down during the frame moves
  // the handle from the key's time on, the handle free before it; one let go moves it until the
  // key went up, free after it; a key pressed and let go between two frames has its turn too.
  const int32_t comando = e.comando_roncola;
  const moto_tenuto m = moto_del_passo(comando, e.tempo_roncola);
  const auto tenuto = static_cast<int32_t>(m.ultima);
  if (comando != 0 && m.riposo > 0) {
    roncola_per(0, m.riposo);
    roncola_per(comando, m.tenuto);
  } else if (comando == 0 && tenuto != 0 && m.tenuto > 0) {
    roncola_per(tenuto, m.tenuto);
    roncola_per(0, m.riposo);
  } else {
    roncola_per(comando, comando != 0 ? m.tenuto : m.riposo);
  }

  stato_mezzo.posizione_combinatore = tacca_in_forza();

  // The controller's set is shown for a while after it is changed.
  if (e.tempo_indicazione_serie_roncola > 0) {
    e.tempo_indicazione_serie_roncola = valore_massimo(e.tempo_indicazione_serie_roncola - dt, 0.0);
    ridisegna();
  }
}

// The breaker is armed after its close button has been held more than 0.5 s with air, batteries
// and the controller at 0; the event sounds close it after the closing click. It opens with its
// open button or without batteries. The hold is timed by the monotonic clock.
void interruttore_principale() {
  StatoE646& e = stato_e646;
  const StatoMezzo& m = stato_mezzo;
  StatoCorsa& c = stato_corsa;
  const double ora = platform::monotonic_seconds();
  if (m.comando_chiusura_ir == 1) {
    const bool aria = c.pressione_serbatoi_principali > 4 || m.pressione_serbatoio_pantografo > 4;
    if (aria && m.interruttore_batterie == 1 && m.posizione_combinatore == 0 &&
        ora > e.ora_comando_chiusura_ir + 0.5 && e.stato_chiusura_ir == 0 && c.ir_chiuso == 0)
      e.stato_chiusura_ir = 1;
  } else {
    e.ora_comando_chiusura_ir = ora;
    if (e.stato_chiusura_ir == 2) c.ir_chiuso = 1;
  }
  if (m.comando_apertura_ir == 1 || m.interruttore_batterie == 0) c.ir_chiuso = 0;
}

void spie_rele() {
  StatoE646& e = stato_e646;
  if (e.pulsante_reset_spie_rmx != 1 && stato_mezzo.interruttore_batterie != 0) return;
  e.spia_rmx_generale = e.spia_rmx_123 = e.spia_rmx_456 = e.spia_rmx_789 = 0;
  e.spia_rmx_101112 = e.spia_rmx_differenziale = e.spia_rmx_rec = 0;
}

}  // namespace

double calcola_posizione_roncola() {
  int32_t k = stato_e646.e646_tacca_selezionata;
  if (k > 32) ++k;
  if (k > 44) ++k;
  if (k > 54) ++k;
  return k / 63.0;
}

int32_t tacca_in_forza() {
  int32_t n = static_cast<int32_t>(std::floor((stato_e646.e646_posizione_roncola + 0.00794) * 63));
  if (n > 32) --n;
  if (n > 43) --n;
  if (n > 52) --n;
  return n;
}

void muovi_comandi() {
  StatoE646& e = stato_e646;
  invertitore();
  indebolimento_campo();
  muovi_leva_freno_continuo(e.velocita_leva_freno_continuo, e.leva_freno_continuo_obiettivo,
                            e.tempo_leva_in_riempimento, e.tempo_leva_freno_continuo);
  muovi_leva_freno_moderabile(e.velocita_freno_moderabile, e.freno_moderabile_trascinamento,
                              e.tempo_freno_moderabile);
  leva_fischio();
  muovi_volantino_freno_a_mano(e.rotazione_freno_a_mano, 0.9, false);
  roncola();
  interruttore_principale();
  aggiorna_spia_rec(e.circuito_trazione_abilitato);
  stadi_servizi_ausiliari(e.ausiliari_alimentati == 1);
  spie_rele();
}

}  // namespace e646
