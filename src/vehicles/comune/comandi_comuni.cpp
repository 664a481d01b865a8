#include "vehicles/comune/comandi_comuni.h"

#include <cmath>
#include <cstdint>
#include <optional>

#include "base/funzioni_comuni.h"
#include "base/stato_corsa.h"
#include "line/stato_linea.h"
#include "platform/application.h"
#include "platform/forms.h"
#include "vehicles/comune/equipaggiamento_comune.h"
#include "vehicles/stato_mezzo.h"

namespace {

// The brake handles' return (bar/s, and per second for the independent handle).
constexpr double velocita_ritorno_freno = 0.8;

// The most of the keys' time one step counts (s): the longest step the clock gives a frame, to
// which it cuts a longer one.
constexpr double tenuta_massima = 0.5;

// A tick count as the system reads it (signed), as a time of the keys' timing.
double ms_con_segno(uint32_t tick) { return static_cast<double>(static_cast<int32_t>(tick)); }

// How far the keys are known at the control step of tick `ora`, the step before it at `prima`:
// the tick by which they were last read, when that reading came after the step before. A key that
// went down or up after that reading (the program stood still between it and this step, say) is
// read only after this step; what it did counts at the next step, from its own time.
double tasti_noti_fino(double prima, double ora) {
  const std::optional<uint32_t> letti = platform::keys_read_tick();
  if (!letti) return ora;
  const double fino = ms_con_segno(*letti);
  return fino > prima && fino < ora ? fino : ora;
}

double limita(double valore, double minimo, double massimo) {
  return valore_minimo(valore_massimo(valore, minimo), massimo);
}

}  // namespace

void cambia_velocita(double& velocita, double nuova, tempo_comando& tempo) {
  // Counted from the last control step: a record from before it (or before a pause, which takes
  // the step's tick on to the resume) is let go, its time counted by that step already.
  const double passo = stato_corsa.tick_precedente;
  if (!tempo.attivo || tempo.inizio_ms != passo) tempo = {true, passo, passo, 0, 0, 0, passo};
  // The key's time as the system reads the tick count, signed; a key that came before the last
  // step (it waited while that step ran) counts from the step.
  const double ora = valore_massimo(ms_con_segno(platform::key_event_tick()), tempo.da_ms);
  const double stette = (ora - tempo.da_ms) / 1000.0;
  tempo.integrale += velocita * stette;
  if (velocita != 0) {
    tempo.in_moto += stette;
    tempo.ultima = velocita;
  }
  tempo.da_ms = ora;
  velocita = nuova;
}

void cambia_comando(int32_t& comando, int32_t nuovo, tempo_comando& tempo) {
  double velocita = comando;
  cambia_velocita(velocita, nuovo, tempo);
  comando = nuovo;
}

moto_tenuto moto_del_passo(double velocita, tempo_comando& tempo) {
  const StatoCorsa& c = stato_corsa;
  const double dt = c.passo_tempo;
  // This step's tick, and the previous step's: the frame's whole time back from it. The keys'
  // times count when the step is the clock's own, over that time (a stall included); a step given
  // its time otherwise (the settling before a run) takes the rate as it stands.
  const double ora = c.tick_precedente;
  const double prima = ora - std::round(c.passo_tempo_suoni * 1000.0);
  moto_tenuto m{velocita * dt, velocita != 0 ? dt : 0.0, velocita, velocita != 0 ? 0.0 : dt};
  if (tempo.attivo && tempo.inizio_ms == prima && ora - prima >= dt * 1000.0 - 0.5) {
    // Counted as far as the keys are known; the rest of the frame, at the rate as it stands from
    // there, with the next step.
    const double fino = valore_massimo(tasti_noti_fino(prima, ora), tempo.da_ms);
    const double resto = (fino - tempo.da_ms) / 1000.0;
    const double contato = valore_minimo((fino - tempo.contato_da_ms) / 1000.0, tenuta_massima);
    m.integrale = tempo.integrale + velocita * resto;
    m.tenuto = tempo.in_moto + (velocita != 0 ? resto : 0.0);
    m.ultima = velocita != 0 ? velocita : tempo.ultima;
    // However long the program stood still, no more of a key held through it counts than the
    // step a frame is cut to.
    if (m.tenuto > contato) {
      m.integrale *= contato / m.tenuto;
      m.tenuto = contato;
    }
    m.riposo = contato - m.tenuto;
    tempo = {true, ora, fino, 0, 0, 0, fino};
    return m;
  }
  tempo = {true, ora, ora, 0, 0, 0, ora};
  return m;
}

void muovi_tenuto(double velocita, const moto_tenuto& m, double& valore, double unita,
                  const std::function<void(double secondi)>& a_riposo) {
  if (velocita != 0) {
    a_riposo(m.riposo);
    valore += m.integrale * unita;
  } else {
    valore += m.integrale * unita;
    a_riposo(m.riposo);
  }
}

void muovi_leva_freno_continuo(double velocita, double obiettivo, double& tempo_in_riempimento,
                               tempo_comando& tempo) {
  StatoCorsa& c = stato_corsa;
  double& leva = c.leva_freno_continuo;
  // The return modes of the preferences: 0 none, 0.2 short, 0.26 long, 0.261 timed.
  const double ritorno = c.ritorno_freno_marcia;
  const moto_tenuto m = moto_del_passo(velocita, tempo);
  if (velocita == 1.0) {
    leva = obiettivo - (c.mouse_y_pressione - c.mouse_y) * 0.018;
  } else {
    // With no key held, the return into running position.
    muovi_tenuto(velocita, m, leva, 0.01, [&](double s) {
      if (s <= 0 || leva <= 5.0 || ritorno <= 0) return;
      const double passo = velocita_ritorno_freno * s;
      if (leva < 5.0 + ritorno) avvicina_valore(leva, 5.1, passo);
      if (tempo_in_riempimento < 2.0 && leva > 5.1) leva = valore_massimo(leva - passo, 5.1);
    });
  }
  leva = limita(leva, 2.73, 5.3);
  // The timed return: held in the filling zone for 2 s since it was last below 5.1, the handle
  // stays where it is released.
  if (ritorno > 0.2605 && leva >= 5.27) tempo_in_riempimento += m.tenuto;
  if (leva < 5.1) tempo_in_riempimento = 0;
  if (ritorno < 0.2605) tempo_in_riempimento = 10;
}

void muovi_leva_freno_moderabile(double velocita, double trascinamento, tempo_comando& tempo) {
  const StatoCorsa& c = stato_corsa;
  double& leva = stato_mezzo.leva_freno_moderabile;
  const moto_tenuto m = moto_del_passo(velocita, tempo);
  if (velocita == 1.0) {
    leva = (c.mouse_y_pressione - c.mouse_y) * 0.015 + trascinamento;
  } else {
    // With no key held, sprung back from beyond full application.
    muovi_tenuto(velocita, m, leva, 0.01, [&](double s) {
      if (s > 0 && leva > 1) leva = valore_massimo(leva - velocita_ritorno_freno * s, 1.0);
    });
  }
  leva = limita(leva, 0, 1.08);
}

void muovi_volantino_freno_a_mano(int32_t& rotazione, double lento, bool banco) {
  StatoMezzo& m = stato_mezzo;
  double& posizione = m.volantino_freno_a_mano;
  double passo = rotazione * stato_corsa.passo_tempo * 0.1;
  if (posizione > lento) passo *= 2.75 - 2.5 * posizione;
  if (banco && ((posizione == 0 && passo < 0) || (posizione == 1 && passo > 0))) passo = 0;
  posizione += passo;
  if (posizione > 1) {
    posizione = 1;
    rotazione = 0;
    m.volantino_freno_a_mano_disegnato = 0;
  }
  if (posizione < 0) {
    posizione = 0;
    rotazione = 0;
    m.volantino_freno_a_mano_disegnato = 1;
  }
}

void aggiorna_spia_rec(int32_t circuito_trazione_abilitato) {
  const StatoMezzo& m = stato_mezzo;
  StatoCorsa& c = stato_corsa;
  const double p = c.pressione_serbatoi_principali;
  if (m.comando_rec == 1) {
    if (p > 6.0 && m.interruttore_batterie == 1 && c.ir_chiuso == 1) c.spia_rec = 1;
  } else {
    c.spia_rec = 0;
  }
  if (!(m.comando_rec == 1 && c.ir_chiuso == 1 && m.interruttore_batterie == 1 && p >= 5.0 &&
        circuito_trazione_abilitato == 1 && stato_linea.tensione_pantografo >= 1600))
    c.spia_rec = 0;
}
