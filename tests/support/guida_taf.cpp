#include "support/guida_taf.h"

#include <algorithm>
#include <cmath>
#include <memory>

#include "base/form1_controlli.h"
#include "base/stato_corsa.h"
#include "line/stato_linea.h"
#include "line/stazioni.h"
#include "platform/keys.h"
#include "scenery/landscape/stato_paesaggio.h"
#include "vehicles/stato_mezzo.h"
#include "vehicles/taf/stato_taf.h"

namespace halvico_test {

namespace {

// A torque lever at rest stands below this.
constexpr double leva_a_riposo = 0.033;

bool unita_accesa() { return stato_taf.interruttore_bipolare == 1; }

bool tensione_al_pantografo() {
  return stato_linea.tensione_pantografo > 2500 || stato_taf.tensione_linea_pantografo2 > 2500;
}

bool leve_a_riposo() {
  return stato_taf.leva_coppia_manuale < leva_a_riposo && stato_taf.leva_coppia_automatica < leva_a_riposo;
}

// A key pressed and let go at most once every `pausa` frames.
struct impulso {
  int vk, maiuscole, pausa = 6;
  int ultimo = -1000;
  void premi(int n) {
    if (n - ultimo < pausa) return;
    ultimo = n;
    tasto(vk, maiuscole, true);
    tasto(vk, maiuscole, false);
  }
};

// A key held while asked for.
struct tenuto {
  int vk, maiuscole;
  bool giu = false;
  void tieni(bool si) {
    if (si != giu) tasto(vk, maiuscole, si);
    giu = si;
  }
};

// What the hand keeps between frames.
struct mano_taf_stato {
  tenuto coppia_su{platform::VK_UP, 0}, coppia_giu{platform::VK_DOWN, 0};
  tenuto apri{'O', 0}, chiudi{'O', platform::kShiftMask};
  impulso avanti{'A', 0}, zero{'N', 0}, servizi{'G', 0, 25};
  impulso porte_sx{'Q', 0, 25}, porte_dx{'P', 0, 25};
  bool richiudi_servizi = false;  // the auxiliary services to switch on again once the breaker closes
};

}  // namespace

int lato_porte_taf(int32_t codice) {
  // The codes whose left doors may not open (or only with a warning) open on the right.
  return codice == 1 || codice == 3 || codice == 5 ? 1 : 0;
}

std::vector<passo_guida> passi_preparazione_taf() {
  StatoCorsa& c = stato_corsa;
  StatoMezzo& m = stato_mezzo;
  StatoTaf& t = stato_taf;
  ControlliForm1& f = controlli_form1();
  return {
      {"circuiti di comando", 'C', platform::kCtrlMask, false, [&] { return m.interruttore_cc == 1; }, 10},
      {"pannello aperto", platform::VK_INSERT, 0, false, [&] { return unita_accesa() || f.Picture_comandi.visible(); },
       10},
      {"bipolare", 'J', 0, false, [&] { return unita_accesa() || t.taf_pulsante_pannello == 1; }, 10},
      {"accensione", 'J', platform::kShiftMask, true, [] { return unita_accesa(); }, 100},
      {"pannello chiuso", platform::VK_INSERT, 0, false, [&] { return !f.Picture_comandi.visible(); }, 10},
      {"avviamento finito", 0, 0, false, [&] { return t.avviamento_in_corso == 0; }, 2500},
      {"pantografo", '1', platform::kCtrlMask, false, [&] { return m.interruttore_t1 == 1 || m.interruttore_t2 == 1; },
       10},
      {"tensione", 0, 0, false, [] { return tensione_al_pantografo(); }, 500},
      // One pantograph is enough: running on two costs points. Lowering one opens the breaker and
      // starts a short start-up.
      {"pantografo 2 abbassato", '2', platform::kCtrlMask, false,
       [&] {
         const bool uno = m.interruttore_t1 == 0 || m.interruttore_t2 == 0;
         return uno && (c.ir_chiuso == 0 || t.taf_stato_accensione == m.interruttore_t1 + 2 * m.interruttore_t2);
       },
       10},
      {"riavviamento finito", 0, 0, false, [&] { return t.avviamento_in_corso == 0; }, 1000},
      // The breaker closes only with the auxiliary services off.
      {"servizi ausiliari spenti", 'G', 0, false, [&] { return c.ir_chiuso == 1 || m.interruttore_gs == 0; }, 10},
      {"interruttore principale", 'O', platform::kShiftMask, true, [&] { return c.ir_chiuso == 1; }, 400},
      {"servizi ausiliari", 'G', 0, false, [&] { return m.interruttore_gs == 1; }, 10},
      {"compressori", 'C', 0, false, [&] { return m.interruttore_cd == 1; }, 10},
      {"freno a molla", 'M', 0, false, [&] { return t.taf_interruttore_freno_a_molla == 0; }, 10},
      {"freno a molla allentato", 0, 0, false, [&] { return m.volantino_freno_a_mano == 0; }, 500},
      {"freno continuo in marcia", 'V', 0, true, [&] { return c.leva_freno_continuo >= 5.0; }, 200},
      {"freno moderabile sfrenato", 'X', 0, true, [&] { return m.leva_freno_moderabile <= 0; }, 200},
      {"condotta carica", 0, 0, false, [&] { return c.pressione_condotta > 4.8; }, 2500},
      // The repeater brakes when it is switched on; its brake can be reset a minute later.
      {"chiave RS", 'K', 0, false, [&] { return m.chiave_rs == 1; }, 10},
      {"freno RS riarmabile", 0, 0, false, [] { return stato_linea.frenatura_rs != 1; }, 2000},
      {"riarmo freno RS", platform::VK_BACK, 0, false, [] { return stato_linea.frenatura_rs == 0; }, 50},
      {"condotta ricaricata", 0, 0, false, [&] { return c.pressione_condotta > 4.8; }, 2500},
  };
}

mano_mezzo mano_taf(const char* tipo) {
  mano_mezzo mano;
  mano.tipo_mezzo = tipo;
  mano.preparazione = passi_preparazione_taf;
  auto s = std::make_shared<mano_taf_stato>();
  mano.trazione = [s](bool si, int n) {
    const StatoTaf& t = stato_taf;
    const StatoMezzo& m = stato_mezzo;
    const double v = std::fabs(stato_corsa.velocita_treno) * 3.6;
    // The reverser forward for traction; back to rest after a cut until it releases.
    if (si && m.invertitore != 1) s->avanti.premi(n);
    const bool tagliata = t.taglio_trazione_taf == 1 || t.trazione_interrotta == 1;
    double obiettivo = 0;
    if (si && m.invertitore == 1 && !(tagliata && !leve_a_riposo())) obiettivo = v < 15 ? 0.3 : 0.6;
    // Against the buffers of the vehicles to couple: past the 130 kN the link needs.
    const StatoPaesaggio& p = stato_paesaggio;
    if (obiettivo > 0 && p.aggancio_visibile != 0 && (p.stato_aggancio >= 1 || p.distanza_aggancio < 0))
      obiettivo = 0.7;
    if (si && tagliata && t.sforzo_impostato != 0) obiettivo = 0;
    const double leva = t.leva_coppia_manuale;
    const bool su = leva < obiettivo - 0.02, giu = leva > obiettivo + 0.02 || (obiettivo == 0 && leva > 0);
    if (!su) s->coppia_su.tieni(false);
    if (!giu) s->coppia_giu.tieni(false);
    s->coppia_su.tieni(su);
    s->coppia_giu.tieni(giu);
  };
  mano.a_zero = [] { return leve_a_riposo(); };
  // The effort comes within a second of the lever: on a climb the unit would roll back while the
  // driver waited as for a locomotive's notching.
  mano.attesa_avvio = 0;
  // Its bogies take up the effort over a second or two: on a climb it rolls back a little first.
  mano.arretramento_avvio = 1.5 / 3.6;
  // The brake valve gives 5 bar down to 4.6 of handle (above it the handle brakes electrically
  // alone), below that 1.45 times the handle less 1.67 bar. The unit's brake per bar of pipe is
  // weaker than a locomotive-hauled train's: the drop asked for is taken a third deeper.
  mano.leva_freno = [](double condotta) {
    const double p = 5 - (5 - condotta) * 1.3;
    return std::clamp((p + 1.67) / 1.45, 3.4, 4.59);
  };
  mano.interruttore = [s](bool chiudi, int n) {
    const StatoCorsa& c = stato_corsa;
    const StatoMezzo& m = stato_mezzo;
    const StatoTaf& t = stato_taf;
    if (!chiudi) {
      s->chiudi.tieni(false);
      s->apri.tieni(c.ir_chiuso == 1 && leve_a_riposo());
      return;
    }
    s->apri.tieni(false);
    if (c.ir_chiuso == 1) {
      s->chiudi.tieni(false);
      if (s->richiudi_servizi && m.interruttore_gs == 0) s->servizi.premi(n);
      if (m.interruttore_gs == 1) s->richiudi_servizi = false;
      return;
    }
    if (!tensione_al_pantografo()) return;
    // Closing: the reverser in neutral, the levers at rest, the auxiliary services off, no start-up.
    if (m.invertitore != 0) s->zero.premi(n);
    if (m.interruttore_gs == 1) {
      s->servizi.premi(n);
      s->richiudi_servizi = true;
    }
    s->chiudi.tieni(m.invertitore == 0 && m.interruttore_gs == 0 && leve_a_riposo() && t.avviamento_in_corso == 0);
  };
  mano.porte = [s](int n) {
    const StatoLinea& l = stato_linea;
    const StatoMezzo& m = stato_mezzo;
    const StatoCorsa& c = stato_corsa;
    if (c.velocita_treno != 0 || m.interruttore_batterie != 1) return;
    if (m.porte_sinistre_aperte != 0 || m.porte_destre_aperte != 0) return;
    const record_stazione* S = stazione_da_indice(c.stazione_corrente);
    // Standing at the platform after the stop, before the exchange: the doors are awaited.
    if (S == nullptr || S->opzione_87 > 4 || l.in_zona_fermata != 1 || l.fermata_effettuata != 1 ||
        l.sosta_terminata != 0 || l.tempo_chiusura_porte > 0)
      return;
    (lato_porte_taf(S->opzione_87) == 0 ? s->porte_sx : s->porte_dx).premi(n);
  };
  return mano;
}

}  // namespace halvico_test
