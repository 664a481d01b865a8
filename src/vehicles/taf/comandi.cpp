// The TAF's controls moved once a frame from the rates, targets and drags the keys and the mouse
// set: the brake valve with its return to running position, the independent brake, the spring brake
// and its lamp, the two torque levers, the speed lever with its detents and the set speed, the
// reverser, and the left monitor's page. The moments it compares are on the monotonic clock, so a
// detent held or a page asked across midnight keeps its time.
#include <cmath>

#include "base/funzioni_comuni.h"
#include "base/stato_corsa.h"
#include "platform/clock.h"
#include "sound/stato_suoni.h"
#include "vehicles/comune/comandi_comuni.h"
#include "vehicles/comune/equipaggiamento_comune.h"
#include "vehicles/taf/taf.h"

namespace taf {

namespace {

// The speed lever's rest position and its stop for the key that takes it halfway down.
constexpr double riposo_leva_velocita = 0.712, arresto_leva_velocita = -123456;
// A rate that holds a lever where it is (not 0, so that the speed lever does not spring back).
constexpr double velocita_ferma = 1e-6;

double limita(double valore, double minimo, double massimo) {
  return valore_minimo(valore_massimo(valore, minimo), massimo);
}

// How far the mouse moved a lever of `corsa` pixels since the press (travel).
double spostamento_mouse(int32_t corsa) {
  const StatoCorsa& c = stato_corsa;
  return corsa > 0 ? static_cast<double>(c.mouse_y_pressione - c.mouse_y) / corsa : 0.0;
}

// The independent brake: dragged, or moved by its keys for as long as they were held.
void freno_moderabile() {
  StatoTaf& t = stato_taf;
  const StatoCorsa& c = stato_corsa;
  double& leva = stato_mezzo.leva_freno_moderabile;
  const moto_tenuto m = moto_del_passo(t.velocita_freno_moderabile, t.tempo_freno_moderabile);
  if (t.velocita_freno_moderabile == 1.0)
    leva = t.freno_moderabile_trascinamento + (c.mouse_y_pressione - c.mouse_y) * 0.015;
  else
    leva += m.integrale * 0.01;
  leva = limita(leva, 0, 1.08);
}

// The spring brake is applied and released over 5 s by the wheel's model, its switch turning the
// wheel while the desk is powered; the lamp follows with a hysteresis, and lights on low main air.
void freno_a_molla() {
  StatoTaf& t = stato_taf;
  StatoMezzo& m = stato_mezzo;
  if (m.interruttore_batterie == 1 && t.avviamento_in_corso == 0 && m.chiave_banco == 1)
    t.rotazione_freno_a_mano = t.taf_interruttore_freno_a_molla == 1 ? 1 : -1;
  double& volantino = m.volantino_freno_a_mano;
  volantino += t.rotazione_freno_a_mano * stato_corsa.passo_tempo * 0.2;
  if (volantino > 1 || volantino < 0) {
    volantino = limita(volantino, 0, 1);
    t.rotazione_freno_a_mano = 0;
  }
  t.freno_a_molla_seguito =
      rampa_valore(t.freno_a_molla_seguito, volantino, std::fabs(t.freno_a_molla_seguito - volantino) * 0.5);
  int32_t& spia = t.spia_freno_a_molla_accesa;
  if (spia == 1 && t.freno_a_molla_seguito < 0.002) spia = 0;
  else if (spia == 0 && t.freno_a_molla_seguito > 0.1) spia = 1;
  if (stato_corsa.pressione_serbatoi_principali < 5.0) spia = 1;
}

// A torque lever: dragged, or run at its rate (for as long as its keys were held) until it passes
// its target (the clicked point, which follows the mouse while the button is held).
void leva_coppia(double& leva, double& velocita, tempo_comando& tempo, double obiettivo,
                 int32_t corsa) {
  const double o = spostamento_mouse(corsa);
  const moto_tenuto m = moto_del_passo(velocita, tempo);
  if (velocita == 1.0) {
    leva = obiettivo + o;
  } else {
    leva += m.integrale;
    if ((velocita > 0 && leva > obiettivo + o) || (velocita < 0 && leva < obiettivo + o))
      velocita = 0;
  }
  leva = limita(leva, 0, 1);
}

// The speed lever: moved like a torque lever but held where it stops, sprung back to rest when
// let go; its detents step the set speed by 5 km/h, repeated every second after 2 s held.
void leva_velocita(double ora) {
  StatoTaf& t = stato_taf;
  double& leva = t.leva_velocita;
  double& velocita = t.velocita_leva_velocita;
  const double o = spostamento_mouse(t.corsa_leva_velocita);
  const moto_tenuto m = moto_del_passo(velocita, t.tempo_leva_velocita);
  // Let go, it springs back to rest: for the part of the frame no key held it.
  const auto a_riposo = [&](double s) {
    leva = limita(leva, 0, 1);
    if (s <= 0) return;
    if (leva > 0.71201) {
      leva -= 3.2 * s;
      if (leva < riposo_leva_velocita) leva = riposo_leva_velocita;
    } else if (leva < 0.7119) {
      leva += 3.2 * s;
      if (leva > riposo_leva_velocita) leva = riposo_leva_velocita;
    }
  };
  // Its detents step the set speed by where the lever stands: where the keys took it, before it
  // springs back for the part of the frame after they were let go (a press and its release read
  // together, after a stall), and where the frame leaves it.
  const auto scatti = [&] {
    leva = limita(leva, 0, 1);
    int32_t& scatto = t.scatto_leva_velocita;
    scatto = leva > 0.9 ? 3 : leva > 0.5 ? 2 : leva > 0.1 ? 1 : 0;
    int32_t& impostata = t.velocita_impostata;
    if (scatto != t.scatto_leva_velocita_precedente && t.velocita_impostata_azzerata == 0) {
      t.ora_scatto_leva_velocita = ora;
      if (scatto == 3) impostata += 5;
      if (scatto == 1) impostata -= 5;
      if (scatto == 0) {
        impostata = 0;
        t.velocita_impostata_azzerata = 1;
      }
    }
    if (scatto == 2) t.velocita_impostata_azzerata = 0;
    if (std::fabs(ora - t.ora_scatto_leva_velocita) > 2 &&
        std::fabs(ora - t.ora_ripetizione_leva_velocita) > 1) {
      if (scatto == 3) impostata += 5;
      if (scatto == 1) impostata -= 5;
      t.ora_ripetizione_leva_velocita = ora;
    }
    impostata = valore_massimo(0, valore_minimo(impostata, 140));
    t.scatto_leva_velocita_precedente = scatto;
  };
  if (velocita == 1.0) {
    leva = t.leva_velocita_obiettivo + o;
  } else {
    // Moved for as long as its keys were held (held where it passes its target, or at 0.4 for the
    // key that stops it there), and sprung back for the part of the frame before a key went down
    // or after the last was let go.
    if (velocita != 0) a_riposo(m.riposo);
    leva += m.integrale * 1.5;
    const double verso = velocita != 0 ? velocita : m.ultima;
    bool ferma = (verso > 0 && leva > t.leva_velocita_obiettivo + o) ||
                 (verso < 0 && leva < t.leva_velocita_obiettivo + o);
    if (verso < 0 && t.leva_velocita_obiettivo == arresto_leva_velocita && leva < 0.4) {
      leva = 0.4;
      ferma = true;
    }
    if (ferma && velocita != 0) velocita = velocita_ferma;
    if (velocita == 0) {
      if (m.tenuto > 0) scatti();
      a_riposo(m.riposo);
    }
  }
  scatti();
}

// The reverser: dragged between its three positions, or run to the commanded one at 2.4 a second.
void invertitore() {
  StatoTaf& t = stato_taf;
  StatoMezzo& m = stato_mezzo;
  double& leva = m.leva_invertitore;
  if (t.leva_invertitore_trascinata == 1.0) {
    leva = t.leva_invertitore_trascinamento + spostamento_mouse(t.corsa_leva_invertitore);
    t.comando_invertitore = leva < 0.2 ? -1 : leva > 0.8 ? 1 : 0;
  } else {
    avvicina_valore(leva, (t.comando_invertitore + 1) / 2.0, 2.4 * stato_corsa.passo_tempo);
  }
  leva = limita(leva, 0, 1);
  m.invertitore = leva < 0.333 ? -1 : leva > 0.666 ? 1 : 0;
}

// The left monitor: dark for 1.5 s on every page change, back to the instruments 15 s after the
// last request, dark while the start-up display runs or the battery is low.
void pagina_monitor(double ora) {
  StatoTaf& t = stato_taf;
  if (t.pagina_monitor != t.pagina_monitor_richiesta && t.pagina_monitor > 0)
    t.ora_cambio_pagina_monitor = t.ora_richiesta_pagina_monitor = ora;
  if (t.pagina_monitor_richiesta != t.pagina_monitor_richiesta_precedente) {
    t.ora_cambio_pagina_monitor = t.ora_richiesta_pagina_monitor = ora;
    t.pagina_monitor_richiesta_precedente = t.pagina_monitor_richiesta;
  }
  t.pagina_monitor = ora - t.ora_cambio_pagina_monitor > 1.5 ? t.pagina_monitor_richiesta : 0;
  if (ora - t.ora_richiesta_pagina_monitor > 15) t.pagina_monitor_richiesta = 1;
  if (t.tempo_accensione_oltre < 16 || stato_suoni.tensione_batterie < stato_mezzo.soglia_batterie) {
    t.pagina_monitor = 0;
    t.pagina_monitor_richiesta = 1;
  }
}

}  // namespace

void muovi_comandi() {
  StatoTaf& t = stato_taf;
  const double ora = platform::monotonic_seconds();
  muovi_leva_freno_continuo(t.velocita_leva_freno_continuo, t.leva_freno_continuo_obiettivo,
                            t.tempo_posizione_riempimento, t.tempo_leva_freno_continuo);
  freno_moderabile();
  stato_suoni.fischio_attivo = stato_mezzo.comando_fischio > 0 ? 1 : 0;
  freno_a_molla();
  leva_coppia(t.leva_coppia_manuale, t.velocita_leva_coppia_manuale, t.tempo_leva_coppia_manuale,
              t.leva_coppia_manuale_obiettivo, t.corsa_leva_coppia_manuale);
  leva_coppia(t.leva_coppia_automatica, t.velocita_leva_coppia_automatica,
              t.tempo_leva_coppia_automatica, t.leva_coppia_automatica_obiettivo,
              t.corsa_leva_coppia_automatica);
  leva_velocita(ora);
  invertitore();
  pagina_monitor(ora);
}

}  // namespace taf
