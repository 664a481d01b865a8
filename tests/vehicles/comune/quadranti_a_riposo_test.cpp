// The dials of the three families as the running program shows them at the start of the demo line:
// wherever the program's needle rests on zero, it lies over the zero printed at that mark, as on a
// gauge, and the unit of that dial stands on the screen as the cab picture prints it, pixel for
// pixel, not under the needle.
#include <gtest/gtest.h>

#include <QRectF>
#include <cmath>
#include <fstream>
#include <string>
#include <vector>

#include "base/stato_corsa.h"
#include "cabina/disegno_cabina.h"
#include "platform/forms.h"
#include "support/cabine_prova.h"
#include "support/cartella_programma.h"
#include "support/guida_prova.h"
#include "support/immagini_prova.h"

namespace {

using cabina::json;

struct Famiglia : halvico_test::CabinaProva {
  int a_riposo;  // how many of its cab's needles rest on zero at the start
};

const Famiglia kFamiglie[] = {{halvico_test::kCabineProva[0], 7},
                              {halvico_test::kCabineProva[1], 5},
                              {halvico_test::kCabineProva[2], 3}};

class QuadrantiARiposo : public ::testing::TestWithParam<Famiglia> {};

TEST_P(QuadrantiARiposo, TheNeedleRestingOnZeroLiesOverItsZeroAndLeavesTheUnitClear) {
  const Famiglia& f = GetParam();
  std::ifstream file(std::string(HALVICO_SOURCE_DIR) + "/data/" + f.descrizione);
  const json d = json::parse(file);
  halvico_test::CartellaProgramma cartella;
  cartella.usa_linea("Prato_Vaiano", f.treno);
  cartella.copia_dal_programma(f.suoni);
  halvico_test::ProgrammaProva programma;
  int a_riposo = 0, visti = 0, zeri = 0;
  programma.guida(
      [&] {
        const platform::Surface& schermo = platform::form1().surface();
        const auto figura = halvico_test::figura(stato_corsa.cartella_programma + f.cabina);
        const platform::Surface& cabina = figura->surface();
        auto cambiato = [&](int x, int y) {
          return schermo.get_pixel(x, y) != cabina.get_pixel(x, y);
        };
        for (const json& e : d.at("cabina").at("elementi")) {
          const std::string tipo = e.at("tipo");
          if (tipo != "quadrante" && tipo != "quadrante_schermo" && tipo != "settore") continue;
          if (e.value("cabina", "completa") != "completa") continue;
          const json& s = e.at("scala");
          const double da = s.at("da"), a = s.at("a"), k = s.at("radianti_per_unita");
          if (std::abs(std::abs((a - da) * k) - 2 * M_PI) < 0.01) continue;  // a clock
          const double zero = s.at("angolo").get<double>() + (std::clamp(0.0, da, a) - da) * k;
          const double x = e.at("x"), y = e.at("y"), punta = e.at("lancetta").at("punta");
          // the needle on zero: along the zero's radius the screen shows something else than the
          // picture (within a pixel of each point), on a face that is the picture's elsewhere
          auto vicino = [&](const QPointF& q) {
            for (int dy = -1; dy <= 1; ++dy)
              for (int dx = -1; dx <= 1; ++dx)
                if (cambiato(static_cast<int>(std::lround(q.x())) + dx,
                             static_cast<int>(std::lround(q.y())) + dy))
                  return true;
            return false;
          };
          int sul_raggio = 0, di_fianco = 0;
          for (int i = 0; i <= 10; ++i) {
            const double r = punta * (0.5 + 0.04 * i);
            sul_raggio += vicino(cabina::polare(x, y, r, zero));
            di_fianco += vicino(cabina::polare(x, y, r, zero + 0.5)) +
                         vicino(cabina::polare(x, y, r, zero - 0.5));
          }
          if (sul_raggio < 10 || di_fianco > 2) continue;
          ++a_riposo;
          const cabina::DisposizioneQuadrante q = cabina::disposizione_quadrante(e);
          std::vector<std::pair<QRectF, std::string>> scritte = {{q.unita, e.at("unita")}};
          for (const cabina::NumeroQuadrante& n : q.numeri)
            if (n.testo == "0") scritte.emplace_back(n.riquadro, "0");
          for (const auto& [r, t] : scritte) {
            if (r.isNull()) continue;
            int coperti = 0;
            for (int yy = static_cast<int>(std::floor(r.top())); yy < std::ceil(r.bottom()); ++yy)
              for (int xx = static_cast<int>(std::floor(r.left())); xx < std::ceil(r.right()); ++xx)
                coperti += cambiato(xx, yy);
            if (t == "0") {
              ++zeri;
              EXPECT_GT(coperti, 0)
                  << e.at("chiave") << ": the needle resting on zero off its \"0\"";
            } else {
              ++visti;
              EXPECT_EQ(coperti, 0) << e.at("chiave") << " \"" << t << "\"";
            }
          }
        }
        return false;
      },
      4, 40, f.tipo);
  EXPECT_EQ(a_riposo, f.a_riposo);
  EXPECT_EQ(zeri, f.a_riposo);
  EXPECT_EQ(visti, f.a_riposo);
}

INSTANTIATE_TEST_SUITE_P(Famiglie, QuadrantiARiposo, ::testing::ValuesIn(kFamiglie),
                         [](const ::testing::TestParamInfo<Famiglia>& i) {
                           return std::string("treno_") + i.param.treno;
                         });

}  // namespace
