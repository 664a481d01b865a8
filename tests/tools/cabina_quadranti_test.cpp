// The cab generator's dials as it lays them out: on every gauge of a family's cab, each number
// stands clear of the marks, of the other numbers, of the hub and of the unit, and inside the face
// (an edgewise meter's inside its window).
#include <gtest/gtest.h>

#include <QLineF>
#include <QRectF>
#include <cmath>
#include <fstream>
#include <string>

#include "cabina/disegno_cabina.h"

namespace {

using cabina::json;

json descrizione(const std::string& famiglia, const std::string& cartella = std::string()) {
  std::ifstream f(std::string(HALVICO_SOURCE_DIR) + "/data/" +
                  (cartella.empty() ? famiglia : cartella) + "/cabina_" + famiglia + ".json");
  return json::parse(f);
}

// Whether a mark, as wide as its pen, touches the box.
bool tocca(const cabina::SegnoQuadrante& s, const QRectF& r) {
  const QRectF largo = r.adjusted(-s.penna / 2, -s.penna / 2, s.penna / 2, s.penna / 2);
  for (int i = 0; i <= 40; ++i)
    if (largo.contains(QLineF(s.da, s.a).pointAt(i / 40.0))) return true;
  return false;
}

// Whether every corner of the box lies on the face of radius rq round (x, y).
bool sul_quadrante(const QRectF& r, double x, double y, double rq) {
  for (const QPointF& p : {r.topLeft(), r.topRight(), r.bottomLeft(), r.bottomRight()})
    if (std::hypot(p.x() - x, p.y() - y) > rq) return false;
  return true;
}

TEST(QuadrantiCabina, NumbersAndUnitsStandClearOfMarksEachOtherAndTheHub) {
  struct {
    json cab;
    int quadranti;
  } famiglie[] = {{descrizione("444r"), 13}, {descrizione("taf", "TAF"), 7}, {descrizione("646"), 9}};
  for (const auto& f : famiglie) {
    int quadranti = 0;
    for (const json& e : f.cab.at("cabina").at("elementi")) {
      const std::string tipo = e.at("tipo");
      if (tipo != "quadrante" && tipo != "quadrante_schermo" && tipo != "settore") continue;
      ++quadranti;
      const std::string nome = e.at("chiave");
      const double x = e.at("x"), y = e.at("y");
      // (an edgewise meter's scale shows through its window, its pivot hidden below it)
      const bool finestra = tipo == "settore";
      auto dentro = [&](const QRectF& r, double rq) {
        return finestra ? QRectF(x - 35, y - 45, 70, 33).contains(r) : sul_quadrante(r, x, y, rq);
      };
      const cabina::DisposizioneQuadrante d = cabina::disposizione_quadrante(e);
      ASSERT_FALSE(d.numeri.empty()) << nome;
      const bool con_unita = !e.at("unita").get<std::string>().empty();
      for (size_t i = 0; i < d.numeri.size(); ++i) {
        const QRectF& n = d.numeri[i].riquadro;
        const std::string t = nome + " " + d.numeri[i].testo.toStdString();
        for (const cabina::SegnoQuadrante& s : d.segni) EXPECT_FALSE(tocca(s, n)) << t;
        for (size_t j = i + 1; j < d.numeri.size(); ++j)
          EXPECT_FALSE(n.intersects(d.numeri[j].riquadro))
              << t << " / " << d.numeri[j].testo.toStdString();
        if (con_unita) {
          EXPECT_FALSE(n.intersects(d.unita)) << t << " / unit";
        }
        EXPECT_TRUE(dentro(n, d.rq)) << t;
        // the hub is 3.5 pixels round
        EXPECT_FALSE(n.intersects(QRectF(x - 4, y - 4, 8, 8))) << t << " / hub";
      }
      if (!con_unita) continue;
      for (const cabina::SegnoQuadrante& s : d.segni)
        EXPECT_FALSE(tocca(s, d.unita)) << nome << " unit";
      EXPECT_TRUE(dentro(d.unita, d.rq)) << nome << " unit";
    }
    EXPECT_EQ(quadranti, f.quadranti);
  }
}

// A clock's face goes round once: its 12 stands alone at the top, with no 0 under it.
TEST(QuadrantiCabina, AClockShowsTwelveAloneAtTheTop) {
  const json cab = descrizione("444r");
  for (const json& e : cab.at("cabina").at("elementi")) {
    if (e.value("chiave", "") != "orologio a lancette") continue;
    const cabina::DisposizioneQuadrante d = cabina::disposizione_quadrante(e);
    std::string letti;
    for (const cabina::NumeroQuadrante& n : d.numeri) letti += n.testo.toStdString() + " ";
    EXPECT_EQ(letti, "3 6 9 12 ");
    return;
  }
  FAIL() << "no clock in the cab";
}

}  // namespace
