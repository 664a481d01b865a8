// The controls a held key moves, in each family's running program, with the machine stalling about
// the key as a busy machine does: the key goes down and up in the main window as a user's key does,
// each event with the time it happened, while a frame lasts 0.3 s (or 2 s) around it. A key pressed
// during a stalled frame is read only once the program runs again, with a release that came in the
// meantime. What counts is each control as the cab draws it once the key is let go: it moved as far
// as the key was held, by the keys' own times, never by where the frames fell, and a frame cut to
// half a second counts no more than half a second of a key held through it.
#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <cstdint>
#include <cstdio>
#include <functional>
#include <ostream>
#include <string>
#include <vector>

#include "base/stato_corsa.h"
#include "platform/keys.h"
#include "support/cartella_programma.h"
#include "support/corsa_intera.h"
#include "support/guida_e646.h"
#include "support/guida_prova.h"
#include "support/guida_taf.h"
#include "vehicles/e444r/stato_e444r.h"
#include "vehicles/e646/stato_e646.h"
#include "vehicles/stato_mezzo.h"
#include "vehicles/taf/stato_taf.h"

namespace {

using halvico_test::passo_guida;

constexpr uint32_t fotogramma_ms = 40;

// A hold as the machine gives it, in ms from the frame the hold starts from (a frame's end, when
// the program reads keys): the key goes down and up at these times, and the frame that starts at
// `stallo` lasts `durata` instead of 40 ms (none with `stallo` < 0). Every key is read at the end
// of the frame it happened in.
struct tenuta {
  const char* nome;
  uint32_t pressione, rilascio;
  int stallo;
  uint32_t durata;
};

const tenuta tenute[] = {
    {"frames alike, held 0.36 s", 40, 400, -1, 0},
    // The key goes down 50 ms into a frame that lasts 0.3 s: read at its end.
    {"down 0.05 s into a 0.3 s stall, held 0.36 s", 90, 450, 40, 300},
    // B held 0.35 s with the program stopped from 0.2 to 0.5 s after the press.
    {"held 0.35 s, the program stopped from 0.2 to 0.5 s", 40, 390, 240, 300},
    // A stall from 0.08 s after the key went down, let go as the program resumes: the press and the
    // release read together.
    {"a stall from 0.08 s after the press, let go as it ends", 100, 470, 80, 400},
    // Held through a frame of 2 s, cut to half a second: half a second of it counts.
    {"held 1.04 s through a 2 s frame", 40, 1080, 80, 2000},
};

// The time a hold counts: in each frame the part of it the key was down, at most the frame's step
// (its length, cut to half a second).
double tenuta_contata(const tenuta& t) {
  double contata = 0;
  for (uint32_t inizio = 0; inizio < t.rilascio;) {
    const uint32_t durata = static_cast<int>(inizio) == t.stallo ? t.durata : fotogramma_ms;
    const uint32_t fine = inizio + durata;
    const double giu = std::max(inizio, t.pressione), su = std::min(fine, t.rilascio);
    if (su > giu) contata += std::min((su - giu) / 1000.0, std::min(durata / 1000.0, 0.5));
    inizio = fine;
  }
  return contata;
}

// A control a key moves while held: its key, what the cab shows of it, what it shows after a hold
// of a time (s) from where it rests, the key held to take it back until it is back, and when it
// rests again.
struct controllo_tenuto {
  const char* nome;
  int tasto, maiuscole;
  std::function<double()> mostrato;
  std::function<double(double inizio, double secondi)> atteso;
  int indietro, maiuscole_indietro;
  std::function<bool()> tornato, a_riposo;
  // Done once the control rests, before each hold (the reverser forward, say).
  std::function<void()> prepara = {};
};

// A family's drive: its scenario and readying, and its controls.
struct famiglia_tenute {
  const char* nome;
  const char* treno;
  const char* tipo;
  std::vector<std::string> cartelle;
  std::function<std::vector<passo_guida>()> preparazione;
  std::function<std::vector<controllo_tenuto>()> controlli;
};

std::function<double(double, double)> lineare(double al_secondo) {
  return [al_secondo](double inizio, double secondi) { return inizio + al_secondo * secondi; };
}

// A lever up from zero under Freccia su at `al_secondo` of its travel a second, back to zero under
// Freccia giù, where it rests.
controllo_tenuto leva_da_zero(const char* nome, const double& disegnata, double al_secondo) {
  return {nome,
          platform::VK_UP,
          0,
          [&disegnata] { return disegnata; },
          lineare(al_secondo),
          platform::VK_DOWN,
          0,
          [&disegnata] { return disegnata == 0; },
          [&disegnata] { return disegnata == 0; }};
}

// The automatic brake handle under B (0.8 bar/s), back to running position under V; the
// independent brake under Z (0.8 of its travel a second), back to released under X.
std::vector<controllo_tenuto> maniglie() {
  return {
      // Let go past running position, the handle returns to it.
      {"automatic brake handle, B", 'B', 0,
       [] { return stato_mezzo.leva_freno_continuo_disegnata; }, lineare(-0.8), 'V', 0,
       [] { return stato_mezzo.leva_freno_continuo_disegnata >= 5.0; },
       [] {
         return stato_mezzo.leva_freno_continuo_disegnata == 5.1 &&
                stato_mezzo.pressione_condotta_disegnata >= 4.99;
       }},
      {"independent brake, Z", 'Z', 0, [] { return stato_mezzo.leva_freno_moderabile_disegnata; },
       lineare(0.8), 'X', 0, [] { return stato_mezzo.leva_freno_moderabile_disegnata == 0; },
       [] { return stato_mezzo.leva_freno_moderabile_disegnata == 0; }},
  };
}

const famiglia_tenute famiglie[] = {
    {"E444R",
     "544",
     "444R",
     {},
     [] { return halvico_test::passi_preparazione_e444r(); },
     [] {
       std::vector<controllo_tenuto> c = maniglie();
       c.push_back(leva_da_zero("starting-regulation lever, Freccia su",
                                stato_mezzo.leva_regolazione_avviamento_disegnata, 0.64));
       return c;
     }},
    {"E646",
     "2315",
     "646",
     {"646/suoni", "646/bmp"},
     [] { return halvico_test::passi_preparazione_e646(); },
     [] {
       std::vector<controllo_tenuto> c = maniglie();
       // Up while held at 0.2 of its travel a second (63 rest positions), on into the next notch
       // once let go.
       c.push_back({"controller, Freccia su", platform::VK_UP, 0,
                    [] { return std::round(stato_e646.e646_posizione_roncola_disegnata * 63); },
                    [](double inizio, double secondi) {
                      return inizio + std::floor(0.2 * secondi * 63) + 1;
                    },
                    platform::VK_DOWN, 0,
                    [] { return stato_e646.e646_posizione_roncola_disegnata == 0; },
                    [] { return stato_e646.e646_posizione_roncola_disegnata == 0; },
                    [] {
                      if (stato_mezzo.invertitore != 1) {
                        halvico_test::tasto('A', 0, true);
                        halvico_test::tasto('A', 0, false);
                      }
                    }});
       return c;
     }},
    {"TAF",
     "546",
     "TAF",
     {"TAF/suoni"},
     [] { return halvico_test::passi_preparazione_taf(); },
     [] {
       std::vector<controllo_tenuto> c = maniglie();
       c.push_back(leva_da_zero("manual torque lever, Freccia su",
                                stato_taf.leva_coppia_manuale_disegnata, 0.32));
       // The speed lever from rest (0.712) at 1.2 of its travel a second: past 0.9, the plus
       // detent, the set speed shown goes up 5 km/h; let go, the lever springs back. Set back to 0
       // by the lever pulled down to its zero detent.
       c.push_back({"speed lever, Freccia destra", platform::VK_RIGHT, 0,
                    [] { return stato_taf.velocita_impostata_disegnata; },
                    [](double inizio, double secondi) {
                      return inizio + (0.712 + 1.2 * secondi > 0.9 ? 5 : 0);
                    },
                    platform::VK_LEFT, 0,
                    [] { return stato_taf.velocita_impostata_disegnata == 0; },
                    [] {
                      return stato_taf.velocita_impostata_disegnata == 0 &&
                             stato_taf.leva_velocita_disegnata == 0.712;
                    }});
       return c;
     }},
};

void PrintTo(const famiglia_tenute& f, std::ostream* os) { *os << f.nome; }

class TastiTenuti : public ::testing::TestWithParam<famiglia_tenute> {};

TEST_P(TastiTenuti, AHeldKeyMovesItsControlForTheTimeItWasHeldWhateverTheFrames) {
  const famiglia_tenute& f = GetParam();
  halvico_test::CartellaProgramma cartella;
  cartella.usa_linea("Prato_Vaiano", f.treno);
  for (const std::string& c : f.cartelle) cartella.copia_dal_programma(c);
  halvico_test::ProgrammaProva programma;
  halvico_test::SequenzaPassi preparazione(f.preparazione());
  std::vector<controllo_tenuto> controlli;
  enum class fase { pronto, tenuta, assesto, ritorno } fa = fase::pronto;
  size_t k = 0;  // the case: control k / number of holds, hold k % number of holds
  int fotogrammi = 0, attesa = 0;
  uint32_t base = 0;
  bool premuto = false, rilasciato = false;
  double inizio = 0;
  programma.guida(
      [&] {
        halvico_test::guida_senza_limiti();
        ++fotogrammi;
        const uint32_t ora = programma.tick.ms;  // the end of the frame just gone
        programma.tick.fotogramma_ms = fotogramma_ms;
        if (!preparazione.finita())
          return preparazione.fotogramma(fotogrammi * 0.04) || preparazione.finita();
        if (controlli.empty()) controlli = f.controlli();
        const size_t n = std::size(tenute);
        if (k >= controlli.size() * n || fotogrammi > 40000) return false;
        const controllo_tenuto& c = controlli[k / n];
        const tenuta& t = tenute[k % n];
        switch (fa) {
          case fase::pronto:
            // The control at rest for a second: the hold starts from this frame's end.
            if (c.prepara) c.prepara();
            if (!c.a_riposo()) attesa = 0;
            if (++attesa < 25) return true;
            inizio = c.mostrato();
            base = ora;
            premuto = rilasciato = false;
            fa = fase::tenuta;
            [[fallthrough]];
          case fase::tenuta: {
            // The keys that happened by now, read at this frame's end with their own times; the
            // next frame as long as the hold's stall where it starts now.
            const uint32_t da = ora - base;
            if (!premuto && t.pressione <= da) {
              halvico_test::tasto(c.tasto, c.maiuscole, true, base + t.pressione);
              premuto = true;
            }
            if (premuto && !rilasciato && t.rilascio <= da) {
              halvico_test::tasto(c.tasto, c.maiuscole, false, base + t.rilascio);
              rilasciato = true;
            }
            if (t.stallo >= 0 && da == static_cast<uint32_t>(t.stallo))
              programma.tick.fotogramma_ms = t.durata;
            if (rilasciato) {
              fa = fase::assesto;
              attesa = 0;
            }
            return true;
          }
          case fase::assesto: {
            // 1.2 s later, an aligning frame drawn: the control as the cab shows it.
            if (++attesa < 30) return true;
            const double contata = tenuta_contata(t);
            EXPECT_NEAR(c.mostrato(), c.atteso(inizio, contata), 1e-9)
                << c.nome << ", " << t.nome << ": shown from " << inizio << " after " << contata
                << " s";
            std::printf("[ held     ] %-40s %-55s %.3f -> %.3f\n", c.nome, t.nome, inizio,
                        c.mostrato());
            halvico_test::tasto(c.indietro, c.maiuscole_indietro, true);
            fa = fase::ritorno;
            attesa = 0;
            return true;
          }
          case fase::ritorno:
            // Held until the control is back.
            if (!c.tornato() && ++attesa < 500) return true;
            halvico_test::tasto(c.indietro, c.maiuscole_indietro, false);
            fa = fase::pronto;
            attesa = 0;
            ++k;
            return true;
        }
        return true;
      },
      4, fotogramma_ms, f.tipo);
  ASSERT_FALSE(preparazione.fallita()) << "the readying stuck at \"" << preparazione.dove() << "\"";
  EXPECT_EQ(k, controlli.size() * std::size(tenute)) << "cases done";
}

INSTANTIATE_TEST_SUITE_P(Famiglie, TastiTenuti, ::testing::ValuesIn(famiglie),
                         [](const ::testing::TestParamInfo<famiglia_tenute>& info) {
                           return std::string(info.param.nome);
                         });

}  // namespace
