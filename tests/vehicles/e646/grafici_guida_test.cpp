// The E.646 regional of the demo line started by the real program from its start record and
// driven with the driver's keys only, its air and supply plotted as PNG (to the folder named by
// HALVICO_GRAFICI when set): readied from cold (the battery switch, the control circuits, a
// pantograph, the breaker, the fans and compressors), the governor left to cycle; and, once ready,
// the automatic brake from 5.0 down to 3.5 bar, held and released.
#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <cstdlib>
#include <memory>
#include <string>
#include <vector>

#include "base/stato_corsa.h"
#include "consist/stato_convoglio.h"
#include "line/stato_linea.h"
#include "sound/stato_suoni.h"
#include "support/grafico.h"
#include "support/guida_e646.h"
#include "support/temp_folder.h"
#include "vehicles/e646/e646.h"
#include "vehicles/comune/freno_comune.h"

namespace {

using halvico_test::passo_guida;
using halvico_test::serie_grafico;

constexpr double passo = 0.04;  // the drive's frame (s)

// A step that only lets `secondi` of frames go by.
passo_guida attesa(const char* nome, double secondi) {
  const int fotogrammi = static_cast<int>(secondi / passo);
  auto contati = std::make_shared<int>(0);
  return {nome, 0, 0, false, [contati, fotogrammi] { return ++*contati >= fotogrammi; }, fotogrammi + 5};
}

void salva(const std::string& nome, const std::vector<serie_grafico>& serie) {
  halvico_test::TempFolder grafici;
  const char* d = std::getenv("HALVICO_GRAFICI");
  const std::string file = (d ? std::string(d) : grafici.path()) + "/" + nome;
  EXPECT_TRUE(halvico_test::salva_grafico_png(file, serie, passo));
}

TEST(GraficiGuidaE646, FromColdTheLineReadsThreeThousandVoltsAndTheGovernorCycles) {
  const StatoMezzo& m = stato_mezzo;
  const StatoCorsa& c = stato_corsa;
  std::vector<passo_guida> passi = halvico_test::passi_preparazione_e646();
  passi.push_back(attesa("regolatore", 900));
  serie_grafico serbatoi{"serbatoi principali (bar)", {}, 0, 11, {8.4, 9.5}};
  serie_grafico pantografo{"serbatoio pantografo (bar)", {}, 0, 7, {}};
  serie_grafico batterie{"tensione batterie (V)", {}, 0, 30, {16, 27}};
  serie_grafico ausiliari{"corrente ausiliari (A)", {}, 0, 100, {}};
  serie_grafico linea{"tensione al pantografo (V)", {}, 0, 4000, {3000}};
  double p_r = -1, v_b = -1, salto_p = 0, salto_v = 0, minimo_dopo = 100, massimo_dopo = 0;
  double chiusura = -1, tensione_a_regime = -1;
  int in_moto = -1;
  std::vector<double> avvii, arresti;
  const auto osserva = [&](int f, size_t) {
    const double t = f * passo;
    const double p = c.pressione_serbatoi_principali, v = stato_suoni.tensione_batterie;
    if (p_r >= 0) {
      salto_p = std::max(salto_p, std::fabs(p - p_r));
      salto_v = std::max(salto_v, std::fabs(v - v_b));
    }
    // The pressure the governor acted at, each time compressor 1 started or stopped.
    if (in_moto >= 0 && m.compressore1_in_moto != in_moto) {
      (m.compressore1_in_moto == 1 ? avvii : arresti).push_back(p_r);
    }
    if (!arresti.empty()) {
      minimo_dopo = std::min(minimo_dopo, p);
      massimo_dopo = std::max(massimo_dopo, p);
    }
    if (chiusura < 0 && c.ir_chiuso == 1) chiusura = t;
    if (tensione_a_regime < 0 && chiusura > 0 && t > chiusura + 5) tensione_a_regime = stato_linea.tensione_pantografo;
    p_r = p;
    v_b = v;
    in_moto = m.compressore1_in_moto;
    serbatoi.valori.push_back(p);
    pantografo.valori.push_back(m.pressione_serbatoio_pantografo);
    batterie.valori.push_back(v);
    ausiliari.valori.push_back(stato_e646.corrente_ausiliari);
    linea.valori.push_back(stato_linea.tensione_pantografo);
  };
  const halvico_test::esito_guida_e646 r = halvico_test::guida_regionale_e646(std::move(passi), osserva);
  ASSERT_FALSE(r.fallita) << "the drive stuck at \"" << r.dove << "\" after " << r.fotogrammi << " frames";
  // Breaker closed by its button, the line's 3000 V at the pantograph (with its ripple and drift).
  ASSERT_GT(chiusura, 0);
  EXPECT_NEAR(tensione_a_regime, 3000, 60);
  // No jumps: the reservoirs feed the pipes by a few hundredths of a bar a frame at most, the
  // battery voltage moves at most 20 V/s.
  EXPECT_LT(salto_p, 0.025);
  EXPECT_LE(salto_v, 20 * passo + 1e-9);
  // The governor starts the compressors below 8.4 bar and stops them above 9.5, again and again.
  EXPECT_GE(avvii.size(), 2u);
  EXPECT_GE(arresti.size(), 2u);
  for (double p : avvii) EXPECT_LT(p, 8.4);
  for (double p : arresti) EXPECT_GT(p, 9.5);
  EXPECT_GT(minimo_dopo, 8.38);
  EXPECT_LT(massimo_dopo, 9.53);
  std::printf("[ governor ] %zu starts, %zu stops, %.3f..%.3f bar, breaker closed at %.2f s\n", avvii.size(),
              arresti.size(), minimo_dopo, massimo_dopo, chiusura);
  salva("guida_freddo_e646.png", {serbatoi, pantografo, batterie, ausiliari, linea});
}

TEST(GraficiGuidaE646, ABrakeApplicationToThreeAndAHalfBarAndItsReleaseAreSmooth) {
  const StatoMezzo& m = stato_mezzo;
  const StatoCorsa& c = stato_corsa;
  const StatoConvoglio& s = stato_convoglio;
  std::vector<passo_guida> passi = halvico_test::passi_preparazione_e646();
  const size_t pronta = passi.size();
  passi.push_back(attesa("condotta a 5 bar", 60));
  passi.push_back({"frenatura", 'B', 0, true, [] { return stato_corsa.leva_freno_continuo <= 3.5; }, 500});
  passi.push_back(attesa("frenato", 60));
  passi.push_back({"sfrenatura", 'V', 0, true, [] { return stato_corsa.leva_freno_continuo >= 5.0; }, 500});
  passi.push_back(attesa("sfrenato", 120));
  serie_grafico condotta{"condotta generale (bar)", {}, 0, 6, {3.5, 5}};
  serie_grafico barilotto{"serbatoio equilibratore (bar)", {}, 0, 6, {3.5, 5}};
  serie_grafico ausiliari{"serbatoi ausiliari (bar)", {}, 0, 6, {3.5, 5}};
  serie_grafico cilindri{"cilindri locomotiva (bar)", {}, 0, 5, {}};
  serie_grafico riempimento{"riempimento cilindri treno", {}, 0, 1.1, {}};
  double p_c = -1, p_b = -1, salto_c = 0, salto_b = 0, prima = 0, massimo_condotta = 0, massimo_barilotto = 0;
  double condotta_frenata = 0, leva_frenata = 0, cilindri_frenati = 0, riempimento_frenato = 0;
  // The last frame's pipe, equalising reservoir, auxiliary reservoirs and cylinders (the end of the
  // run resets them).
  double fine[4] = {};
  const auto osserva = [&](int, size_t i) {
    if (i < pronta) return;
    const double pc = c.pressione_condotta, pb = m.pressione_barilotto;
    if (p_c >= 0) {
      salto_c = std::max(salto_c, std::fabs(pc - p_c));
      salto_b = std::max(salto_b, std::fabs(pb - p_b));
    }
    p_c = pc;
    p_b = pb;
    if (i == pronta) prima = pc;
    if (i > pronta) {
      massimo_condotta = std::max(massimo_condotta, pc);
      massimo_barilotto = std::max(massimo_barilotto, pb);
    }
    if (i == pronta + 2) {
      condotta_frenata = pc;
      leva_frenata = c.leva_freno_continuo;
      cilindri_frenati = m.pressione_cilindri_1;
      riempimento_frenato = m.riempimento_cilindri;
    }
    fine[0] = pc;
    fine[1] = pb;
    fine[2] = s.pressione_serbatoio_ausiliario;
    fine[3] = m.pressione_cilindri_1;
    condotta.valori.push_back(pc);
    barilotto.valori.push_back(pb);
    ausiliari.valori.push_back(s.pressione_serbatoio_ausiliario);
    cilindri.valori.push_back(m.pressione_cilindri_1);
    riempimento.valori.push_back(m.riempimento_cilindri);
  };
  const halvico_test::esito_guida_e646 r = halvico_test::guida_regionale_e646(std::move(passi), osserva);
  ASSERT_FALSE(r.fallita) << "the drive stuck at \"" << r.dove << "\" after " << r.fotogrammi << " frames";
  // Charged to 5.0 before the application.
  EXPECT_NEAR(prima, 5.0, 0.02);
  // Applied: the pipe at the handle's pressure, the locomotive's cylinders at the cylinder curve of
  // 0.7 x 1.4 x 2.79 bar (a full service application at the low-speed factor), the train's full.
  EXPECT_NEAR(leva_frenata, 3.5, 0.05);
  EXPECT_NEAR(condotta_frenata, leva_frenata, 0.05);
  double piena = 0.7 * 1.4 * 2.79;
  EXPECT_NEAR(cilindri_frenati, calcola_curva_cilindri(piena), 0.01);
  EXPECT_GT(riempimento_frenato, 0.99);
  // Released: back to 5.0 with nothing beyond it, the cylinders empty.
  EXPECT_NEAR(fine[0], 5.0, 0.02);
  EXPECT_NEAR(fine[1], 5.0, 0.02);
  EXPECT_NEAR(fine[2], 5.0, 0.05);
  EXPECT_LE(massimo_condotta, 5.0 + 1e-6);
  EXPECT_LE(massimo_barilotto, 5.0 + 1e-6);
  EXPECT_LT(fine[3], 0.05);
  // Smooth: the equalising reservoir moves at most 0.7 bar/s, the pipe follows it.
  EXPECT_LE(salto_b, 0.75 * passo + 1e-9);
  EXPECT_LE(salto_c, 0.05);
  std::printf("[ brake    ] handle %.3f, pipe %.3f, cylinders %.3f bar; steps %.4f / %.4f bar\n", leva_frenata,
              condotta_frenata, cilindri_frenati, salto_b, salto_c);
  salva("guida_frenatura_e646.png", {condotta, barilotto, ausiliari, cilindri, riempimento});
}

}  // namespace
