// A frame that takes minutes while the train runs, as when the machine sleeps, swaps or is stopped:
// the run takes it up where it left it, the train meets what lies on its way as in short frames,
// and a run saved from the File menu after it opens again from the File menu.
#include <gtest/gtest.h>

#include <cstddef>
#include <cstdio>
#include <ostream>
#include <string>
#include <vector>

#include "base/form1_controlli.h"
#include "base/stato_corsa.h"
#include "base/testi.h"
#include "line/stato_linea.h"
#include "platform/boxes.h"
#include "support/cartella_programma.h"
#include "support/famiglie_dimostrative.h"
#include "support/guida_prova.h"

namespace {

// A drive of the demo line by a family's train (its index among the demo families) from `partenza`
// metres, started at `kmh` (where the scenario starts when 0), with the machine stopped for
// `stallo_ms` after `prima_ms` of it; the drive goes on for `dopo_ms` more, or until the run's end
// is shown, and is then saved from the File menu and opened again.
struct Stallo {
  const char* nome;
  size_t famiglia;
  double partenza, kmh;
  uint32_t prima_ms, stallo_ms, dopo_ms;
};

void PrintTo(const Stallo& s, std::ostream* os) { *os << s.nome; }

// What the drive showed: the boxes of the run's end, where the train and the line's train ahead
// were when the drive ended, and the opening's refusal of the save (empty when it opened, "-" when
// no save was made).
struct Esito {
  std::vector<std::string> fine;
  double posizione = -1, treno_avanti = -1;  // at the drive's last frame before the end shown
  std::string rifiuto = "-";
  bool aperto = false;
};

Esito guida(const Stallo& s, bool con_stallo) {
  const halvico_test::FamigliaDimostrativa& f = halvico_test::famiglie_dimostrative()[s.famiglia];
  halvico_test::CartellaProgramma cartella;
  cartella.usa_linea("Prato_Vaiano", f.treno);
  f.prepara(cartella);
  if (s.partenza > 0) {
    EXPECT_TRUE(halvico_test::partenza_in_corsa(cartella, f.treno, s.partenza, s.kmh));
  }
  halvico_test::ProgrammaProva programma;
  ControlliForm1& menu = controlli_form1();
  Esito e;
  uint32_t inizio = 0;
  enum { in_corsa, salvato } fase = in_corsa;
  programma.guida(
      [&] {
        if (inizio == 0) inizio = programma.tick.ms;
        const uint32_t trascorsi = programma.tick.ms - inizio;
        if (halvico_test::fine_corsa_mostrata()) return false;
        e.posizione = stato_corsa.posizione_treno;
        e.treno_avanti = stato_linea.treno_avanti_posizione;
        if (fase == salvato) {
          platform::clear_shown_boxes();
          menu.apri[0].click();
          e.rifiuto = "";
          for (const platform::BoxRecord& r : platform::shown_boxes())
            if (r.text.rfind(testo(580), 0) == 0) e.rifiuto = r.text;
          e.aperto = stato_corsa.richiesta_scenario_salvato == -1;
          return false;
        }
        if (con_stallo && trascorsi >= s.prima_ms && trascorsi < s.prima_ms + s.stallo_ms)
          programma.tick.ms += s.stallo_ms;
        if (trascorsi >= s.prima_ms + (con_stallo ? s.stallo_ms : 0) + s.dopo_ms) {
          menu.salva[0].click();
          fase = salvato;
        }
        return true;
      },
      4, 40, f.tipo);
  for (const platform::BoxRecord& r : platform::shown_boxes())
    if (r.title.find("Treno " + std::string(f.treno)) != std::string::npos)
      e.fine.push_back(r.text);
  return e;
}

class FotogrammaLungo : public ::testing::TestWithParam<Stallo> {};

// The same drive with and without the stall: the stalled one ends as the other does (at the
// terminus with the same message, or still running within the line) and its save opens again.
TEST_P(FotogrammaLungo, TheTrainMeetsWhatLiesOnItsWayAsInShortFramesAndItsSaveOpensAgain) {
  const Stallo& s = GetParam();
  const Esito senza = guida(s, false);
  const Esito con = guida(s, true);
  std::printf(
      "[ stall    ] %s: ends at %.0f m without the stall, %.0f m with it (the train ahead at %.0f "
      "m, %.0f m); "
      "%zu end boxes, %zu\n",
      s.nome, senza.posizione, con.posizione, senza.treno_avanti, con.treno_avanti,
      senza.fine.size(), con.fine.size());
  EXPECT_EQ(con.fine, senza.fine);
  // Half a second of the stall is run, at most the drive's speed on; the train ahead runs at 100
  // km/h at most.
  EXPECT_NEAR(con.posizione, senza.posizione, s.kmh / 3.6 * 0.5 + 1);
  EXPECT_NEAR(con.treno_avanti, senza.treno_avanti, 100 / 3.6 * 0.5 + 1);
  if (con.fine.empty()) {
    EXPECT_EQ(con.rifiuto, "");
    EXPECT_TRUE(con.aperto);
  }
}

// The TAF coasting, its brake released: at 90 km/h from 1500 m, stopped for half an hour; at 80
// km/h from 9300 m, stopped for ten minutes on the climb to Vaiano; at 60 km/h 200 m before the end
// of the track (the line's 12,600 m and the 7000 m the view looks beyond them), stopped for ten
// minutes. The E.444R standing at Prato Centrale, stopped for five minutes while the line's train
// ahead runs towards its stop at Santa Lucia.
constexpr size_t e444r = 0, taf = 2;  // in the demo families' order
const Stallo stalli[] = {
    {"TafFineBinario", taf, 19400, 60, 1000, 600000, 30000},
    {"TafMezzOra", taf, 1500, 90, 1000, 1800000, 10000},
    {"TafDieciMinutiInSalita", taf, 9300, 80, 1000, 600000, 60000},
    {"E444RTrenoAvantiCinqueMinuti", e444r, 0, 0, 150000, 300000, 20000},
};

INSTANTIATE_TEST_SUITE_P(Stalli, FotogrammaLungo, ::testing::ValuesIn(stalli),
                         [](const ::testing::TestParamInfo<Stallo>& i) {
                           return std::string(i.param.nome);
                         });

}  // namespace
