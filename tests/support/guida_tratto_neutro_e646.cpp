#include "support/guida_tratto_neutro_e646.h"

#include <algorithm>
#include <memory>
#include <string>

#include "base/stato_corsa.h"
#include "consist/stato_convoglio.h"
#include "line/stato_linea.h"
#include "platform/boxes.h"
#include "platform/keys.h"
#include "support/cartella_programma.h"
#include "support/guida_e646.h"
#include "support/guida_prova.h"
#include "support/tratte_prova.h"
#include "vehicles/e646/e646.h"

namespace halvico_test {

namespace {

// The motor current (A) below which a notch is given, by combination in force: well below the
// relays' trip (700 A in series, 550 A in series-parallel and parallel, and in super-parallel the
// locomotive's 1,800 A over four branches, 450 A), a notch adding up to about 100 A.
constexpr double soglia_tacca[4] = {450, 400, 400, 330};

constexpr uint32_t fotogramma_ms = 40;

// While the line is dead the fans and compressors are switched off, one a call, so that the supply
// does not come back onto them (the points of an auxiliary switched on before the supply); once
// the line is live again with the breaker closed they are switched on again, one a call. True when
// a key was pressed.
bool ausiliari_senza_tensione(unsigned& spenti) {
  const StatoE646& e = stato_e646;
  const double tensione = stato_linea.tensione_pantografo;
  const struct {
    int tasto;
    int32_t acceso;
  } ausiliari[3] = {{'G', e.e646_pulsante_v}, {'1', e.e646_pulsante_c1}, {'2', e.e646_pulsante_c2}};
  for (unsigned i = 0; i < 3; ++i) {
    const bool spegni = tensione < 1200 && ausiliari[i].acceso == 1;
    const bool riaccendi = tensione > 2500 && stato_corsa.ir_chiuso == 1 && (spenti & (1u << i)) != 0;
    if (!spegni && !riaccendi) continue;
    tasto(ausiliari[i].tasto, 0, true);
    tasto(ausiliari[i].tasto, 0, false);
    spenti ^= 1u << i;
    return true;
  }
  return false;
}

}  // namespace

passo_guida mano_tacche_e646(const char* nome, int32_t tacca, std::function<bool()> fatto, int limite_fotogrammi) {
  struct mano {
    bool su = false, giu = false, sabbia = false;
    int chiamate = 0, sabbia_fino = 0, ultima_tacca = -100;
    int32_t combinazione_ultima_tacca = 0;  // the combination in force at the last notch
    bool dopo_transizione = false;          // the last notch was the first one after a transition
    unsigned spenti = 0;  // the auxiliaries switched off while the line is dead, a bit each
  };
  auto h = std::make_shared<mano>();
  const auto fatto_passo = [h, tacca, fatto] {
    if (h->su || h->giu || h->sabbia || h->spenti != 0) return false;
    return fatto ? fatto() : stato_mezzo.posizione_combinatore >= tacca;
  };
  const auto azione = [h, tacca](bool premuto) {
    if (!premuto) return;
    const StatoMezzo& m = stato_mezzo;
    const StatoE646& e = stato_e646;
    const int su = platform::kCtrlMask | platform::kShiftMask;
    // The calls come every 0.2 s: a relay tripped keeps the sanders going 40 s more, while the
    // notching goes on.
    ++h->chiamate;
    if (m.stato_assi[0] > 0) h->sabbia_fino = h->chiamate + 200;
    const bool sabbia = h->chiamate < h->sabbia_fino && m.posizione_combinatore < tacca;
    if (sabbia != h->sabbia) tasto('S', 0, sabbia);
    h->sabbia = sabbia;
    if (h->su) {
      tasto(platform::VK_UP, su, false);
      h->su = false;
      return;
    }
    // Another key pressed stops the ratchet held down: it is taken again in the next call.
    if (ausiliari_senza_tensione(h->spenti) && h->giu) {
      tasto(platform::VK_DOWN, 0, false);
      h->giu = false;
      return;
    }
    const bool taglio = e.trazione_interrotta == 1 || stato_corsa.ir_chiuso == 0 ||
                        e.taglio_trazione_condotta == -1 || m.stato_assi[0] > 0;
    const bool giu = taglio && m.posizione_combinatore > 0;
    if (giu != h->giu) tasto(platform::VK_DOWN, 0, giu);
    h->giu = giu;
    if (taglio || m.posizione_combinatore >= tacca) return;
    const int32_t k = e.e646_combinazione;
    if (k != e.e646_combinazione_obiettivo || k != e.e646_combinazione_richiesta) return;
    // After a transition the effort starts again from little and the first notch takes it up by
    // well over 100 kN: the next one waits until that step has left the 2 s that the jerk watch
    // compares.
    const int attesa = h->dopo_transizione ? 12 : 4;
    if (m.corrente_motori >= soglia_tacca[std::clamp(k, 0, 3)] || h->chiamate - h->ultima_tacca < attesa)
      return;
    tasto(platform::VK_UP, su, true);
    h->su = true;
    h->ultima_tacca = h->chiamate;
    h->dopo_transizione = k != h->combinazione_ultima_tacca;
    h->combinazione_ultima_tacca = k;
  };
  return {nome, 0, 0, false, fatto_passo, limite_fotogrammi, azione};
}

esito_tratto_neutro_e646 guida_tratto_neutro_e646(const std::function<void(int fotogramma)>& osserva,
                                                  const std::function<void(std::vector<record_tratta>&)>& tratte) {
  esito_tratto_neutro_e646 r;
  CartellaProgramma cartella;
  cartella.usa_linea("Prato_Vaiano", "2315");
  cartella.copia_dal_programma("646/suoni");
  cartella.copia_dal_programma("646/bmp");
  if (!cartella.modifica_scenario("Prato_Vaiano_2315.si3",
                                  [](record_scenario& s) { s.stato_iniziale.interruttore_bipolare = 0; })) {
    r.dove = "scenario";
    return r;
  }
  if (tratte && !modifica_tratte("Prato_Vaiano", "2315", tratte)) {
    r.dove = "variante della linea";
    return r;
  }

  StatoCorsa& c = stato_corsa;
  StatoMezzo& m = stato_mezzo;
  StatoE646& e = stato_e646;
  std::vector<passo_guida> passi = passi_preparazione_e646();
  const std::vector<passo_guida> guida = {
      {"invertitore avanti", 'A', 0, false, [&] { return m.invertitore == 1; }, 100},
      {"freni sfrenati", 0, 0, false, [&] { return m.pressione_cilindri_1 < 0.05; }, 500},
      mano_tacche_e646("avviamento a pieno campo", 60),
      // Shut off at 90 km/h, or 200 m before the neutral section at the latest.
      {"avvicinamento al neutro", 0, 0, false,
       [&] { return c.posizione_treno > 2300 || c.velocita_treno * 3.6 >= 90; }, 20000},
      {"roncola a zero prima del neutro", platform::VK_DOWN, 0, true,
       [&] {
         r.velocita_prima_del_neutro = c.velocita_treno * 3.6;
         return m.posizione_combinatore == 0;
       },
       300},
      // The auxiliaries off and the breaker opened before the neutral section: no arc under load at
      // its gaps, and no auxiliaries switched on when the supply closes again.
      {"ventilatori spenti", 'G', 0, false, [&] { return e.e646_pulsante_v == 0; }, 10},
      {"compressore 1 spento", '1', 0, false, [&] { return e.e646_pulsante_c1 == 0; }, 10},
      {"compressore 2 spento", '2', 0, false, [&] { return e.e646_pulsante_c2 == 0; }, 10},
      {"apertura interruttore", 'O', 0, true, [&] { return c.ir_chiuso == 0; }, 50},
      {"oltre il neutro", 0, 0, false,
       [&] {
         r.velocita_dopo_il_neutro = c.velocita_treno * 3.6;
         return c.posizione_treno > 2540 + stato_convoglio.lunghezza_treno;
       },
       20000},
      {"richiusura interruttore", 'O', platform::kShiftMask, true,
       [&] { return e.stato_chiusura_ir == 2 || c.ir_chiuso == 1; }, 200},
      {"interruttore chiuso oltre il neutro", 0, 0, false, [&] { return c.ir_chiuso == 1; }, 50},
      {"ventilatori accesi", 'G', 0, false, [&] { return e.e646_pulsante_v == 1; }, 10},
      {"compressore 1 acceso", '1', 0, false, [&] { return e.e646_pulsante_c1 == 1; }, 10},
      {"compressore 2 acceso", '2', 0, false, [&] { return e.e646_pulsante_c2 == 1; }, 10},
      mano_tacche_e646("ripresa fino a 100 km/h", 60, [&] { return c.velocita_treno * 3.6 >= 100; }),
      {"roncola a zero", platform::VK_DOWN, 0, true, [&] { return m.posizione_combinatore == 0; }, 300},
      // A service application, the pipe at 3.8 bar: on the climb a full one would decelerate the
      // train by more than 1.5 m/s2 in its last metres.
      {"frenatura", 'B', 0, true, [&] { return c.leva_freno_continuo <= 3.8; }, 200},
      {"fermo", 0, 0, false, [&] { return c.velocita_treno == 0; }, 5000},
  };
  passi.insert(passi.end(), guida.begin(), guida.end());
  SequenzaPassi sequenza(std::move(passi));

  ProgrammaProva programma;
  platform::clear_shown_boxes();
  programma.guida(
      [&] {
        guida_senza_limiti();
        ++r.fotogrammi;
        // The end-of-run question (relays held too long, say): the drive has failed.
        if (fine_corsa_mostrata()) {
          r.fine_corsa = true;
          return false;
        }
        const bool ancora = sequenza.fotogramma(r.fotogrammi * fotogramma_ms / 1000.0);
        if (osserva) osserva(r.fotogrammi);
        if (!sequenza.finita()) return ancora;
        // Stopped: 50 more frames with the train standing where it stopped.
        if (r.fotogrammi_fermo == 0) r.arresto = c.posizione_treno;
        if (c.velocita_treno != 0 || c.posizione_treno != r.arresto) r.fermo_immobile = false;
        return ++r.fotogrammi_fermo < 50;
      },
      4, fotogramma_ms, "646");
  r.fallita = sequenza.fallita() || r.fine_corsa || !sequenza.finita();
  r.dove = sequenza.dove();
  return r;
}

}  // namespace halvico_test
