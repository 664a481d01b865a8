// The cab's lettering against what the running program draws beside it, as a driver reads the two
// together: each name of the automatic brake's quadrant in the direction in which the program draws
// the handle standing at that position, the handle driven there by its keys; and each mark of the
// E.444R's combination lever level with the lever's knob at the combination its keys select.
#include <gtest/gtest.h>

#include <QPointF>
#include <QRectF>
#include <cmath>
#include <fstream>
#include <map>
#include <string>
#include <vector>

#include "base/stato_corsa.h"
#include "cabina/disegno_cabina.h"
#include "platform/forms.h"
#include "support/cabine_prova.h"
#include "support/cartella_programma.h"
#include "support/corsa_intera.h"
#include "support/guida_prova.h"
#include "support/immagini_prova.h"
#include "vehicles/e444r/stato_e444r.h"
#include "vehicles/stato_mezzo.h"

namespace {

using cabina::json;

json elemento(const char* descrizione, const std::string& chiave) {
  std::ifstream f(std::string(HALVICO_SOURCE_DIR) + "/data/" + descrizione);
  const json d = json::parse(f);
  for (const json& e : d.at("cabina").at("elementi"))
    if (e.value("chiave", "") == chiave) return e;
  ADD_FAILURE() << "no " << chiave << " in " << descrizione;
  return json::object();
}

// The positions of the automatic brake's handle (bar, as the program moves it): emergency at the
// end of its travel, service braking, running, and filling at the other end.
const std::map<std::string, double> kPosizioniFreno = {
    {"EMERG.", 2.73}, {"FREN.", 4.0}, {"MARCIA", 5.0}, {"RIEMP.", 5.3}};

class NomiFrenoAutomatico : public ::testing::TestWithParam<halvico_test::CabinaProva> {};

// B held takes the handle to emergency, V held then takes it through service braking and running
// to filling; at each position the knob as the program draws it, seen from the pivot, points at
// the name printed for that position; and no other name lies under the handle standing there (the
// screen shows the cab picture's own pixels over it).
TEST_P(NomiFrenoAutomatico, EachNameStandsWhereTheHandleIsDrawnAtItsPosition) {
  const halvico_test::CabinaProva& f = GetParam();
  const json freno = elemento(f.descrizione, "freno continuo");
  ASSERT_FALSE(freno.empty());
  const QPointF perno(freno.at("x").get<double>(), freno.at("y").get<double>());
  std::map<std::string, QRectF> nomi;
  for (const auto& [r, t] : cabina::posizioni_freno(freno)) nomi[t.toStdString()] = r;
  ASSERT_EQ(nomi.size(), kPosizioniFreno.size());

  halvico_test::CartellaProgramma cartella;
  cartella.usa_linea("Prato_Vaiano", f.treno);
  cartella.copia_dal_programma(f.suoni);
  halvico_test::ProgrammaProva programma;
  std::map<std::string, double> angoli;  // where the knob was drawn, by position name
  int fase = 0;
  programma.guida(
      [&] {
        const StatoMezzo& m = stato_mezzo;
        const double leva = m.leva_freno_continuo_disegnata;
        // a position reached: the knob drawn there, and the other names on the screen untouched
        auto vista = [&](const std::string& nome) {
          const posizione_cabina& c = m.posizione_freno_continuo;
          EXPECT_EQ(QPointF(c.x, c.y), perno) << "the layout's pivot is the description's";
          const punto_cabina k = m.manopola_freno_continuo;
          angoli[nome] = std::atan2(k.y - c.y, k.x - c.x);
          const platform::Surface& schermo = platform::form1().surface();
          const auto figura = halvico_test::figura(stato_corsa.cartella_programma + f.cabina);
          EXPECT_NE(schermo.get_pixel(k.x, k.y), figura->surface().get_pixel(k.x, k.y))
              << "the knob is drawn at " << k.x << "," << k.y;
          for (const auto& [altro, r] : nomi) {
            if (altro == nome) continue;
            int coperti = 0;
            const QRect q = r.toAlignedRect();
            for (int y = q.top(); y <= q.bottom(); ++y)
              for (int x = q.left(); x <= q.right(); ++x)
                coperti += schermo.get_pixel(x, y) != figura->surface().get_pixel(x, y);
            EXPECT_EQ(coperti, 0) << altro << " under the handle at " << nome;
          }
        };
        switch (fase) {
          case 0:  // towards emergency
            halvico_test::tasto('B', 0, true);
            if (leva <= 2.73 + 1e-9 && stato_corsa.leva_freno_continuo == leva) {
              vista("EMERG.");
              halvico_test::tasto('B', 0, false);
              fase = 1;
            }
            return true;
          case 1:  // towards filling, through service braking and running
            halvico_test::tasto('V', 0, true);
            for (const char* nome : {"FREN.", "MARCIA"})
              if (angoli.count(nome) == 0 && std::abs(leva - kPosizioniFreno.at(nome)) <= 0.02)
                vista(nome);
            if (leva >= 5.3 - 1e-9 && stato_corsa.leva_freno_continuo == leva) {
              vista("RIEMP.");
              halvico_test::tasto('V', 0, false);
              return false;
            }
            return true;
        }
        return false;
      },
      4, 40, f.tipo);
  ASSERT_EQ(angoli.size(), kPosizioniFreno.size()) << "the handle stopped at " << fase;
  for (const auto& [nome, angolo] : angoli) {
    const QPointF c = nomi.at(nome).center() - perno;
    const double letto = std::atan2(c.y(), c.x());
    EXPECT_NEAR(letto, angolo, 0.06) << nome << " read at " << letto * 180 / M_PI
                                     << " degrees, the handle drawn at " << angolo * 180 / M_PI;
  }
}

INSTANTIATE_TEST_SUITE_P(Famiglie, NomiFrenoAutomatico, ::testing::ValuesIn(halvico_test::kCabineProva),
                         [](const ::testing::TestParamInfo<halvico_test::CabinaProva>& i) {
                           return std::string("treno_") + i.param.treno;
                         });

// The combinations the E.444R's lever selects, as the desk's calibration texts and the key map name
// them: 0 zero, 1 shunting (M), 2 series (S), 3 the return from parallel to series, 4 parallel (P).
const std::map<int, std::string> kSegniCombinazione = {
    {0, "0"}, {1, "M"}, {2, "S"}, {3, "P>S"}, {4, "P"}};

// The locomotive readied with its keys and the reverser forward, the keys 1, 2 and 3 select
// shunting, series and parallel, and 0 from parallel the return to series, then zero; at each, once
// the combination has taken and the lever stands at its detent, the mark printed nearest the middle
// of the knob as the program draws it is that combination's.
TEST(SegniCombinazione, TheMarkBesideTheKnobIsTheCombinationTheLeverSelects) {
  const json leva = elemento("444r/cabina_444r.json", "leva combinazione");
  ASSERT_FALSE(leva.empty());
  std::vector<std::pair<double, std::string>> segni;  // each mark's middle row and its text
  for (const cabina::Ingombro& p : cabina::ingombri(leva))
    if (p.tipo == cabina::Ingombro::scala) segni.emplace_back(p.riquadro.center().y(), p.testo.toStdString());
  ASSERT_EQ(segni.size(), kSegniCombinazione.size());

  std::map<int, std::string> letti;
  // the combination taken and the lever drawn at its detent: the mark beside the knob read
  auto presa = [&](int combinazione) {
    return [&letti, &segni, combinazione] {
      const StatoE444r& e = stato_e444r;
      const StatoMezzo& m = stato_mezzo;
      if (e.e444r_combinazione != combinazione || m.leva_combinazione_disegnata != m.leva_combinazione ||
          std::abs(m.leva_combinazione - combinazione / 4.0) > 1e-9)
        return false;
      const estensione_manopola& k = e.manopola_leva_combinazione;
      const double mezzo = (k.alto + 2 + k.basso + 1) / 2.0;
      letti[combinazione] = std::min_element(segni.begin(), segni.end(), [&](const auto& a, const auto& b) {
                              return std::abs(a.first - mezzo) < std::abs(b.first - mezzo);
                            })->second;
      return true;
    };
  };
  std::vector<halvico_test::passo_guida> passi = halvico_test::passi_preparazione_e444r();
  const std::vector<halvico_test::passo_guida> combinazioni = {
      {"invertitore avanti", 'A', 0, false, [] { return stato_mezzo.invertitore == 1; }, 100},
      {"manovra", '1', 0, false, presa(1), 200},
      {"serie", '2', 0, false, presa(2), 200},
      {"parallelo", '3', 0, false, presa(4), 200},
      {"ritorno in serie", '0', 0, false, presa(3), 200},
      {"zero", '0', 0, false, presa(0), 200},
  };
  passi.insert(passi.end(), combinazioni.begin(), combinazioni.end());
  halvico_test::SequenzaPassi sequenza(std::move(passi));
  halvico_test::CartellaProgramma cartella;
  cartella.usa_linea("Prato_Vaiano", "544");
  cartella.copia_dal_programma("444r/suoni");
  halvico_test::ProgrammaProva programma;
  int fotogrammi = 0;
  programma.guida([&] {
    halvico_test::guida_senza_limiti();
    return sequenza.fotogramma(++fotogrammi * 0.04);
  });
  ASSERT_FALSE(sequenza.fallita()) << "stuck at \"" << sequenza.dove() << "\"";
  EXPECT_EQ(letti, kSegniCombinazione);
}

}  // namespace
