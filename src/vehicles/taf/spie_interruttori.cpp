// The TAF desk's buttons, switches and lamps, and its two monitors, kept in step with the unit:
// an element is drawn when its state differs from the state it was last drawn in; a lamp without
// supply is drawn dark, and under the lamp test lit, in every call. The left monitor shows its page
// (dark, instruments, exclusions, set current) and the tick boxes of the last two; the right one
// reveals the start-up lettering a few rows at a time while the unit switches on.
#include <array>
#include <span>

#include "base/funzioni_comuni.h"
#include "base/stato_corsa.h"
#include "line/stato_linea.h"
#include "platform/clock.h"
#include "platform/forms.h"
#include "platform/numbers.h"
#include "sound/stato_suoni.h"
#include "vehicles/comune/disegno_cabina.h"
#include "vehicles/taf/taf.h"

namespace taf {

namespace {

// A place without a row gets row 0, so that it can stand in the same tables as the places that are
// complete.
posizione_cabina luogo(const posizione_cabina_facoltativa& p) { return {p.x, p.y.value_or(0)}; }

// One lamp: its state and drawn copy, its place, whether it is supplied and lit, its sprites.
struct spia_taf {
  int32_t stato;
  // Bound to the member that remembers the last drawing. A value of -1 there means that the sprite
  // on the cab was not chosen from the state.
  int32_t& disegnata;
  posizione_cabina posizione;
  // Lit is kept apart from the state because it need not mean 1: the ir_chiuso lamp is lit while
  // its state is not 1.
  bool alimentata, accesa;
  int sprite_acceso, sprite_spento;
};

// Supply and lamp test are decided before the state is looked at. Missing supply wins over the
// test, so an unsupplied lamp stays dark even with the test switch on.
void disegna_spia(platform::Surface& cabina, const spia_taf& s) {
  if (!s.alimentata || stato_taf.taf_interruttore_test != 0) {
    comune::copia_sprite(cabina, s.alimentata ? s.sprite_acceso : s.sprite_spento, s.posizione.x,
                         s.posizione.y);
    // Forces a repaint once supply is back or the test ends. Without it, a lamp with state 0 and
    // drawn copy 0 that the test had lit would compare as unchanged and stay lit.
    s.disegnata = -1;
    return;
  }
  if (s.stato == s.disegnata) return;
  comune::copia_sprite(cabina, s.accesa ? s.sprite_acceso : s.sprite_spento, s.posizione.x,
                       s.posizione.y);
  s.disegnata = s.stato;
}

// Builds one table of 21 rows, each tying a state to its drawn copy, place, lit condition and
// sprites, and draws it in three slices. The order of the rows matters, because the slices are cut
// by index.
void pulsanti_interruttori() {
  StatoMezzo& m = stato_mezzo;
  StatoTaf& t = stato_taf;
  int32_t& tromba = stato_suoni.comando_tromba;
  // Each side's opening button has two states, taf_pulsante and taf_tasto, with separate drawn
  // copies. Both rows use the same place and sprite pair, so either state can light the button.
  const posizione_cabina porte_sx = luogo(t.posizione_pulsante_apertura_porte_sx);
  const posizione_cabina porte_dx = luogo(t.posizione_pulsante_apertura_porte_dx);
  // The momentary commands are tested with != 0 rather than == 1 because the mouse holds horn,
  // whistle and sand as 2.
  const std::array<comune::elemento_cabina, 21> righe{{
      {tromba, m.comando_tromba_disegnato, m.posizione_tromba, tromba != 0, 39, 40},
      {m.comando_sabbiere, m.comando_sabbiere_disegnato, m.posizione_sabbiere, m.comando_sabbiere != 0, 41, 42},
      {m.comando_fischio, m.comando_fischio_disegnato, m.posizione_fischio, m.comando_fischio != 0, 37, 38},
      {t.taf_pulsante_apertura_porte_sx, t.taf_pulsante_apertura_porte_sx_disegnato, porte_sx,
       t.taf_pulsante_apertura_porte_sx != 0, 96, 97},
      {t.taf_tasto_apertura_porte_sx, t.taf_tasto_apertura_porte_sx_disegnato, porte_sx,
       t.taf_tasto_apertura_porte_sx != 0, 96, 97},
      {m.comando_chiusura_porte_sinistre, t.comando_chiusura_porte_sinistre_disegnato,
       luogo(t.posizione_pulsante_chiusura_porte_sx), m.comando_chiusura_porte_sinistre != 0, 98, 99},
      {t.taf_pulsante_apertura_porte_dx, t.taf_pulsante_apertura_porte_dx_disegnato, porte_dx,
       t.taf_pulsante_apertura_porte_dx != 0, 100, 101},
      {t.taf_tasto_apertura_porte_dx, t.taf_tasto_apertura_porte_dx_disegnato, porte_dx,
       t.taf_tasto_apertura_porte_dx != 0, 100, 101},
      {m.comando_chiusura_porte_destre, t.comando_chiusura_porte_destre_disegnato,
       luogo(t.posizione_pulsante_chiusura_porte_dx), m.comando_chiusura_porte_destre != 0, 102, 103},
      {m.chiave_banco, m.chiave_banco_disegnato, m.posizione_chiave_banco, m.chiave_banco != 0, 151, 152},
      {m.interruttore_cc, m.interruttore_cc_disegnato, m.posizione_interruttore_cc, m.interruttore_cc != 0, 149, 150},
      {m.interruttore_t1, m.interruttore_t1_disegnato, m.posizione_interruttore_t1, m.interruttore_t1 != 0, 11, 10},
      {m.interruttore_t2, m.interruttore_t2_disegnato, m.posizione_interruttore_t2, m.interruttore_t2 != 0, 11, 10},
      {m.interruttore_cd, m.interruttore_cd_disegnato, m.posizione_interruttore_cd, m.interruttore_cd != 0, 11, 10},
      {m.interruttore_gs, m.interruttore_gs_disegnato, m.posizione_interruttore_gs, m.interruttore_gs != 0, 11, 10},
      {m.comando_apertura_ir, m.comando_apertura_ir_disegnato, m.posizione_ir_comando_apertura,
       m.comando_apertura_ir != 0, 19, 20},
      {m.comando_chiusura_ir, m.comando_chiusura_ir_disegnato, m.posizione_ir_comando_chiusura,
       m.comando_chiusura_ir != 0, 17, 18},
      {m.interruttore_fari_bassi, m.interruttore_fari_bassi_disegnato, m.posizione_interruttore_fari_bassi,
       m.interruttore_fari_bassi == 1, 43, 44},
      {m.interruttore_fari_alti, m.interruttore_fari_alti_disegnato, m.posizione_interruttore_fari_alti,
       m.interruttore_fari_alti == 1, 43, 44},
      {t.taf_interruttore_test, t.taf_interruttore_test_disegnato, t.posizione_interruttore_test,
       t.taf_interruttore_test == 1, 43, 44},
      {t.taf_interruttore_freno_a_molla, t.taf_interruttore_freno_a_molla_disegnato,
       t.posizione_interruttore_freno_a_molla, t.taf_interruttore_freno_a_molla == 1, 43, 44},
  }};
  // The cuts fall after row 5, the last left opening row, and after row 8, the last right opening
  // row. A row added before either point shifts the cuts and must be matched in the numbers below.
  const std::span<const comune::elemento_cabina> tutte(righe);
  // The door sounds compare each side's doors with the copy taken right after its buttons.
  comune::disegna_elementi_cabina(tutte.subspan(0, 5));
  m.porte_sinistre_disegnate = m.porte_sinistre_aperte;
  comune::disegna_elementi_cabina(tutte.subspan(5, 3));
  m.porte_destre_disegnate = m.porte_destre_aperte;
  comune::disegna_elementi_cabina(tutte.subspan(8));
}

// Lamps get their supply in stages as tempo_accensione grows. At 10 seconds, with enough battery
// voltage, dopo(9) holds and dopo(11) does not, so the headlight lamp is still dark even with a
// switch on.
void spie() {
  StatoMezzo& m = stato_mezzo;
  StatoTaf& t = stato_taf;
  const bool batteria = stato_suoni.tensione_batterie >= m.soglia_batterie;
  auto dopo = [&](double secondi) { return batteria && t.tempo_accensione >= secondi; };
  // Both switches are folded into a single 0 or 1, so going from one beam to the other leaves the
  // state at 1 and causes no repaint.
  const int32_t fari = m.interruttore_fari_bassi > 0 || m.interruttore_fari_alti > 0 ? 1 : 0;
  const int32_t ir = stato_corsa.ir_chiuso, porte = stato_linea.spia_porte_chiuse;
  const int32_t molla = t.spia_freno_a_molla_accesa, attesa = t.avviamento_in_corso;
  const int32_t slittamento = m.stato_assi[0];
  // The door lamp waits on a different counter, tempo_accensione_oltre, and the slip lamp needs
  // just the battery, with no delay.
  const spia_taf spie[] = {
      {ir, m.ir_chiuso_disegnato, m.posizione_spia_ir_aperto, dopo(9), ir != 1, 21, 22},
      {porte, m.spia_porte_chiuse_disegnata, t.posizione_spia_blocco_porte,
       batteria && t.tempo_accensione_oltre >= 20, porte != 0, 68, 69},
      {molla, t.spia_freno_a_molla_disegnata, t.posizione_spia_freno_a_molla, dopo(18), molla == 1, 45, 51},
      {attesa, t.stato_avviamento_disegnato, t.posizione_spia_attesa, dopo(2), attesa == 1, 52, 53},
      {t.spia_sospensioni, t.spia_sospensioni_disegnata, t.posizione_spia_sospensioni, dopo(9),
       t.spia_sospensioni != 0, 49, 50},
      {slittamento, m.stato_assi_disegnato[0],
       {m.posizioni_antislittante_x[0], m.posizioni_antislittante_y[0]}, batteria, slittamento != 0, 35, 36},
      {t.spia_freno_applicato, t.spia_freno_applicato_disegnata, t.posizione_spia_carrello_frenato, dopo(18),
       t.spia_freno_applicato != 0, 72, 73},
      {fari, t.stato_lampade_disegnato, m.posizione_spia_fari, dopo(11), fari != 0, 74, 75},
  };
  platform::Surface& cabina = platform::form1().surface();
  for (const spia_taf& s : spie) disegna_spia(cabina, s);
}

// The page sprite is pasted when the page changes, whereas the tick boxes of pages 2 and 3 are
// painted in every call. They need no drawn copies, and a box clicked in premi_monitor shows its
// new state at the next call.
void monitor_sinistro() {
  StatoMezzo& m = stato_mezzo;
  StatoTaf& t = stato_taf;
  platform::Surface& cabina = platform::form1().surface();
  const posizione_cabina& p = t.posizione_monitor_sx;
  if (t.pagina_monitor != t.pagina_monitor_disegnata) {
    // The page number selects the sprite directly: 0 gives 60, the dark screen, and 3 gives 63.
    // The four items must stay consecutive.
    comune::copia_sprite(cabina, 60 + t.pagina_monitor, p.x, p.y);
    // The instruments page comes back: its five instruments are drawn again in this frame.
    if (t.pagina_monitor == 1) {
      // The new page sprite has covered the instruments although their values may not have moved.
      // Shifting each drawn copy away from its value makes the two differ, so the instruments have
      // to be drawn after this function.
      m.tensione_linea_disegnata = stato_corsa.tensione_linea_indicata + 2;
      t.velocita_impostata_disegnata = t.velocita_impostata + 2;
      t.tensione_linea_digitale_disegnata = t.tensione_linea_digitale + 2;
      m.corrente_linea_disegnata = m.corrente_linea + 1;
      t.corrente_impostata_disegnata = t.corrente_impostata + 2;
    }
  }
  t.pagina_monitor_disegnata = t.pagina_monitor;
  auto casella = [&](const posizione_cabina& c, bool spuntata) {
    comune::copia_sprite(cabina, spuntata ? 65 : 64, c.x, c.y);
  };
  if (t.pagina_monitor == 2) {
    casella(t.posizione_casella_attivazione_1, t.carrello_1_abilitato != 0);
    casella(t.posizione_casella_attivazione_2, t.carrello_2_abilitato != 0);
    // The flag has the opposite sense to the two above: it records an exclusion, so the tick
    // stands for 0. In all three boxes a tick means not excluded.
    casella(t.posizione_casella_attivazione_3, t.esclusioni_taf[0] == 0);
  } else if (t.pagina_monitor == 3) {
    const posizione_cabina* caselle[] = {&t.posizione_casella_attivazione_1, &t.posizione_casella_attivazione_2,
                                         &t.posizione_casella_attivazione_3, &t.posizione_casella_attivazione_4};
    // Emptying all four first removes the tick of the previous choice, as nothing remembers which
    // box had it.
    for (const posizione_cabina* c : caselle) casella(*c, false);
    // Box 1 stands for 1500 A and for any current the other three do not.
    int spuntata = 0;
    // Rounding gives the switch an integer. The indices follow the order of the currents in
    // premi_monitor: 1000 gives index 2, the third box, and 1200 falls through to index 0.
    switch (platform::round_half_even(t.corrente_impostata)) {
      case 600: spuntata = 3; break;
      case 1000: spuntata = 2; break;
      case 1300: spuntata = 1; break;
      default: break;
    }
    casella(*caselle[spuntata], true);
  }
}

// Counts steps while the unit switches on and turns the count into visible rows of sprite 127. The
// screen is repainted when the count differs from the one last drawn.
void monitor_destro() {
  StatoTaf& t = stato_taf;
  const double tensione = stato_suoni.tensione_batterie;
  // Both time limits are exclusive. Outside them, or when the voltage is not above the threshold,
  // the count returns to 0 and the next start-up reveals the lettering from the top again.
  if (t.tempo_accensione > 5 && t.tempo_accensione < 28 && tensione > stato_mezzo.soglia_batterie) {
    t.tempo_scritte_accensione += stato_corsa.passo_tempo;
    if (t.tempo_scritte_accensione > t.intervallo_scritte_accensione) {
      // A new random wait is drawn after each step, which makes the lettering advance at an uneven
      // pace.
      t.intervallo_scritte_accensione = platform::random_uniform() * 2.5;
      t.tempo_scritte_accensione = 0;
      ++t.passi_scritte_accensione;
    }
  } else {
    t.passi_scritte_accensione = 0;
  }
  if (t.passi_scritte_accensione == t.passi_scritte_accensione_disegnati) return;
  platform::Surface& cabina = platform::form1().surface();
  const posizione_cabina& p = t.posizione_monitor_dx;
  // The blank screen goes down first because the lettering covers just its own rows: when the
  // count falls back to 0, the rows revealed earlier would otherwise remain.
  comune::copia_sprite(cabina, 60, p.x, p.y);
  if (const platform::Surface* scritte = comune::sprite_cabina(127)) {
    // Each step adds five rows: 0 steps show 3, 4 steps show 23. The height of the blank screen is
    // the cap, so the lettering never runs below the monitor.
    const int32_t righe = valore_minimo(comune::altezza_sprite(60), 5 * t.passi_scritte_accensione + 3);
    cabina.bitblt(p.x, p.y, scritte->width(), righe, *scritte, 0, 0);
  }
  // Recorded even when sprite 127 is absent, so the blank screen is not pasted again until the
  // count changes.
  t.passi_scritte_accensione_disegnati = t.passi_scritte_accensione;
}

}  // namespace

void disegna_spie_interruttori() {
  pulsanti_interruttori();
  spie();
  monitor_sinistro();
  monitor_destro();
}

}  // namespace taf
