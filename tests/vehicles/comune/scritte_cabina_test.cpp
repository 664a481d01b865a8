// The cab's lettering against what the running program draws beside it, as a driver reads the two
// together: each name of a brake handle's quadrant (the automatic and the independent brake's) in
// the direction in which the program draws the handle standing at that position, the handle driven
// there by its keys; each mark of the E.444R's combination lever level with the lever's knob at the
// combination its keys select; and each end mark of the other sliding levers (the E.444R's and the
// TAF's) level with the knob at the position its keys take the lever to.
#include <gtest/gtest.h>

#include <QPointF>
#include <QRectF>
#include <algorithm>
#include <cctype>
#include <cmath>
#include <fstream>
#include <map>
#include <ostream>
#include <string>
#include <tuple>
#include <utility>
#include <vector>

#include "base/stato_corsa.h"
#include "cabina/disegno_cabina.h"
#include "platform/forms.h"
#include "platform/keys.h"
#include "support/cabine_prova.h"
#include "support/cartella_programma.h"
#include "support/corsa_intera.h"
#include "support/guida_prova.h"
#include "support/immagini_prova.h"
#include "vehicles/e444r/stato_e444r.h"
#include "vehicles/taf/stato_taf.h"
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

// A brake handle's quadrant: its element in the cab's description; the keys that take the handle
// towards one end of its travel and then towards the other, and those ends; where the program keeps
// the handle's position, the position it drew last, its pivot and the point of the knob it drew;
// and the named positions (as the program moves the handle).
struct Quadrante {
  const char* chiave;
  char verso_primo, verso_altro;
  double primo, altro;
  double (*leva)();
  double StatoMezzo::*disegnata;
  posizione_cabina StatoMezzo::*perno;
  punto_cabina StatoMezzo::*manopola;
  std::map<std::string, double> posizioni;
};

const Quadrante kQuadranti[] = {
    // The automatic brake (bar): emergency at the end of its travel, service braking, running, and
    // filling at the other end; B towards braking, V towards release.
    {"freno continuo",
     'B',
     'V',
     2.73,
     5.3,
     [] { return stato_corsa.leva_freno_continuo; },
     &StatoMezzo::leva_freno_continuo_disegnata,
     &StatoMezzo::posizione_freno_continuo,
     &StatoMezzo::manopola_freno_continuo,
     {{"EMERG.", 2.73}, {"FREN.", 4.0}, {"MARCIA", 5.0}, {"RIEMP.", 5.3}}},
    // The independent brake: released at 0, full application at 1, pushed past it to 1.08; X
    // towards release, Z towards application.
    {"freno moderabile",
     'X',
     'Z',
     0,
     1.08,
     [] { return stato_mezzo.leva_freno_moderabile; },
     &StatoMezzo::leva_freno_moderabile_disegnata,
     &StatoMezzo::posizione_freno_moderabile,
     &StatoMezzo::punta_freno_moderabile,
     {{"RIL.", 0}, {"MAX", 1}}},
};

void PrintTo(const Quadrante& q, std::ostream* o) { *o << q.chiave; }

class NomiQuadrantiFreno
    : public ::testing::TestWithParam<std::tuple<halvico_test::CabinaProva, Quadrante>> {};

// The first key held takes the handle to one end of its travel, the other key then takes it through
// its positions to the other end; at each named position the knob as the program draws it, seen
// from the pivot, points at the name printed for that position; and no other name lies under the
// handle standing there (the screen shows the cab picture's own pixels over it).
TEST_P(NomiQuadrantiFreno, EachNameStandsWhereTheHandleIsDrawnAtItsPosition) {
  const halvico_test::CabinaProva& f = std::get<0>(GetParam());
  const Quadrante& q = std::get<1>(GetParam());
  const json freno = elemento(f.descrizione, q.chiave);
  ASSERT_FALSE(freno.empty());
  const QPointF perno(freno.at("x").get<double>(), freno.at("y").get<double>());
  std::map<std::string, QRectF> nomi;
  for (const auto& [r, t] : cabina::posizioni_freno(freno)) nomi[t.toStdString()] = r;
  ASSERT_EQ(nomi.size(), q.posizioni.size());

  halvico_test::CartellaProgramma cartella;
  cartella.usa_linea("Prato_Vaiano", f.treno);
  cartella.copia_dal_programma(f.suoni);
  halvico_test::ProgrammaProva programma;
  std::map<std::string, double> angoli;  // where the knob was drawn, by position name
  int fase = 0;
  programma.guida(
      [&] {
        const StatoMezzo& m = stato_mezzo;
        const double leva = m.*q.disegnata;
        // a position reached: the knob drawn there, and the other names on the screen untouched
        auto vista = [&](const std::string& nome) {
          const posizione_cabina& c = m.*q.perno;
          EXPECT_EQ(QPointF(c.x, c.y), perno) << "the layout's pivot is the description's";
          const punto_cabina k = m.*q.manopola;
          angoli[nome] = std::atan2(k.y - c.y, k.x - c.x);
          const platform::Surface& schermo = platform::form1().surface();
          const auto figura = halvico_test::figura(stato_corsa.cartella_programma + f.cabina);
          EXPECT_NE(schermo.get_pixel(k.x, k.y), figura->surface().get_pixel(k.x, k.y))
              << "the knob is drawn at " << k.x << "," << k.y;
          for (const auto& [altro, r] : nomi) {
            if (altro == nome) continue;
            int coperti = 0;
            const QRect a = r.toAlignedRect();
            for (int y = a.top(); y <= a.bottom(); ++y)
              for (int x = a.left(); x <= a.right(); ++x)
                coperti += schermo.get_pixel(x, y) != figura->surface().get_pixel(x, y);
            EXPECT_EQ(coperti, 0) << altro << " under the handle at " << nome;
          }
        };
        // the handle drawn where it stands, at the end `capo` of its travel
        auto fermo = [&](double capo) { return std::abs(leva - capo) <= 1e-9 && q.leva() == leva; };
        switch (fase) {
          case 0:  // towards one end
            halvico_test::tasto(q.verso_primo, 0, true);
            if (fermo(q.primo)) {
              halvico_test::tasto(q.verso_primo, 0, false);
              fase = 1;
            }
            break;
          case 1:  // towards the other, through every position
            halvico_test::tasto(q.verso_altro, 0, true);
            if (fermo(q.altro)) {
              halvico_test::tasto(q.verso_altro, 0, false);
              fase = 2;
            }
            break;
        }
        if (fase > 0)
          for (const auto& [nome, valore] : q.posizioni)
            if (angoli.count(nome) == 0 && std::abs(leva - valore) <= 0.02) vista(nome);
        return fase < 2;
      },
      4, 40, f.tipo);
  ASSERT_EQ(angoli.size(), q.posizioni.size()) << "the handle stopped at " << fase;
  for (const auto& [nome, angolo] : angoli) {
    const QPointF c = nomi.at(nome).center() - perno;
    const double letto = std::atan2(c.y(), c.x());
    EXPECT_NEAR(letto, angolo, 0.06) << nome << " read at " << letto * 180 / M_PI
                                     << " degrees, the handle drawn at " << angolo * 180 / M_PI;
  }
}

INSTANTIATE_TEST_SUITE_P(
    Famiglie, NomiQuadrantiFreno,
    ::testing::Combine(::testing::ValuesIn(halvico_test::kCabineProva),
                       ::testing::ValuesIn(kQuadranti)),
    [](const ::testing::TestParamInfo<std::tuple<halvico_test::CabinaProva, Quadrante>>& i) {
      std::string quadrante = std::get<1>(i.param).chiave;
      std::replace(quadrante.begin(), quadrante.end(), ' ', '_');
      return std::string("treno_") + std::get<0>(i.param).treno + "_" + quadrante;
    });

// The marks printed beside a lever's slot (its scale's pieces): each one's middle row and its text.
using Segni = std::vector<std::pair<double, std::string>>;

Segni segni_leva(const json& leva) {
  Segni segni;
  for (const cabina::Ingombro& p : cabina::ingombri(leva))
    if (p.tipo == cabina::Ingombro::scala)
      segni.emplace_back(p.riquadro.center().y(), p.testo.toStdString());
  return segni;
}

// Of a lever's marks, the one printed nearest the middle of its knob as the program drew it last
// (its rows kept as `alto` two above the knob's top, `basso` one above its bottom).
std::string segno_accanto(const Segni& segni, int alto, int basso) {
  const double mezzo = (alto + 2 + basso + 1) / 2.0;
  return std::min_element(segni.begin(), segni.end(),
                          [&](const auto& a, const auto& b) {
                            return std::abs(a.first - mezzo) < std::abs(b.first - mezzo);
                          })
      ->second;
}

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
  const Segni segni = segni_leva(leva);
  ASSERT_EQ(segni.size(), kSegniCombinazione.size());

  std::map<int, std::string> letti;
  // the combination taken and the lever drawn at its detent: the mark beside the knob read
  auto presa = [&](int combinazione) {
    return [&letti, &segni, combinazione] {
      const StatoE444r& e = stato_e444r;
      const StatoMezzo& m = stato_mezzo;
      if (e.e444r_combinazione != combinazione ||
          m.leva_combinazione_disegnata != m.leva_combinazione ||
          std::abs(m.leva_combinazione - combinazione / 4.0) > 1e-9)
        return false;
      const estensione_manopola& k = e.manopola_leva_combinazione;
      letti[combinazione] = segno_accanto(segni, k.alto, k.basso);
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

// A sliding lever of a cab and the positions its keys take it to, as the key help names them: for
// each, the key held (with its shift bits), the lever's value there and the mark printed for it;
// where the program keeps the lever, the value it drew last and the knob's rows as drawn.
struct PassoLeva {
  const char* nome;
  int tasto, maiuscole;
  double valore;
  const char* segno;
};
struct LevaCabina {
  const halvico_test::CabinaProva* cabina;
  const char* chiave;
  double (*valore)();
  double (*disegnata)();
  std::pair<int, int> (*manopola)();
  std::vector<PassoLeva> passi;
};

// A knob's rows as the program keeps them.
template <class Manopola>
std::pair<int, int> righe(const Manopola& k) {
  return {k.alto, k.basso};
}

constexpr int kSu = 38, kGiu = 40, kDestra = 39, kSinistra = 37, kMaiusc = platform::kShiftMask;
const halvico_test::CabinaProva* const k444r = &halvico_test::kCabineProva[0];
const halvico_test::CabinaProva* const kTaf = &halvico_test::kCabineProva[2];

const LevaCabina kLeve[] = {
    {k444r,
     "leva invertitore",
     [] { return stato_mezzo.leva_invertitore; },
     [] { return stato_mezzo.leva_invertitore_disegnata; },
     [] { return righe(stato_e444r.manopola_leva_invertitore); },
     {{"avanti", 'A', 0, 1, "AV"}, {"indietro", 'I', 0, 0, "IND"}}},
    {k444r,
     "leva regolazione avviamento",
     [] { return stato_mezzo.leva_regolazione_avviamento; },
     [] { return stato_mezzo.leva_regolazione_avviamento_disegnata; },
     [] { return righe(stato_e444r.manopola_leva_regolazione_avviamento); },
     {{"1000 A", kSu, 0, 1, "1000"}, {"300 A", kGiu, 0, 0, "300"}}},
    {k444r,
     "leva indebolimento campi",
     [] { return stato_mezzo.leva_indebolimento_campo; },
     [] { return stato_mezzo.leva_indebolimento_campo_disegnata; },
     [] { return righe(stato_e444r.manopola_leva_indebolimento_campo); },
     {{"su", kDestra, 0, 1, "+"}, {"giu", kSinistra, 0, 0, "-"}}},
    {k444r,
     "leva comando manuale",
     [] { return stato_mezzo.leva_comando_manuale; },
     [] { return stato_mezzo.leva_comando_manuale_disegnata; },
     [] { return righe(stato_e444r.manopola_comando_manuale); },
     {{"una tacca su", kSu, kMaiusc, 1, "+"}, {"una tacca giu", kGiu, kMaiusc, 0, "-"}}},
    {kTaf,
     "leva di coppia manuale",
     [] { return stato_taf.leva_coppia_manuale; },
     [] { return stato_taf.leva_coppia_manuale_disegnata; },
     [] {
       return std::pair(stato_taf.leva_coppia_manuale_y_alto,
                        stato_taf.leva_coppia_manuale_y_basso);
     },
     {{"su", kSu, 0, 1, "MAX"}, {"giu", kGiu, 0, 0, "0"}}},
    {kTaf,
     "leva di coppia automatica",
     [] { return stato_taf.leva_coppia_automatica; },
     [] { return stato_taf.leva_coppia_automatica_disegnata; },
     [] { return righe(stato_taf.manopola_leva_coppia_automatica); },
     {{"su", kSu, kMaiusc, 1, "MAX"}, {"giu", kGiu, kMaiusc, 0, "0"}}},
    {kTaf,
     "leva velocità",
     [] { return stato_taf.leva_velocita; },
     [] { return stato_taf.leva_velocita_disegnata; },
     [] { return righe(stato_taf.manopola_leva_velocita); },
     {{"su", kDestra, 0, 1, "+"}, {"giu fino allo zero", kSinistra, 0, 0, "0"}}},
    {kTaf,
     "leva invertitore",
     [] { return stato_mezzo.leva_invertitore; },
     [] { return stato_mezzo.leva_invertitore_disegnata; },
     [] { return righe(stato_taf.manopola_leva_invertitore); },
     {{"avanti", 'A', 0, 1, "AV"}, {"zero", 'N', 0, 0.5, "0"}, {"indietro", 'I', 0, 0, "IND"}}},
};

void PrintTo(const LevaCabina& l, std::ostream* o) {
  *o << "train " << l.cabina->treno << ", " << l.chiave;
}

class SegniLeve : public ::testing::TestWithParam<LevaCabina> {};

// From the cab as the program starts, each key of the lever held until the lever stands drawn at
// the position the key takes it to: the mark printed nearest the middle of the knob as the program
// draws it is that position's.
TEST_P(SegniLeve, TheMarkBesideTheKnobIsThePositionTheKeysTookTheLeverTo) {
  const LevaCabina& l = GetParam();
  const json leva = elemento(l.cabina->descrizione, l.chiave);
  ASSERT_FALSE(leva.empty());
  const Segni segni = segni_leva(leva);
  ASSERT_FALSE(segni.empty());
  std::vector<std::string> attesi, letti;
  std::vector<halvico_test::passo_guida> passi;
  for (const PassoLeva& p : l.passi) {
    attesi.emplace_back(p.segno);
    passi.push_back({p.nome, p.tasto, p.maiuscole, true,
                     [&l, &segni, &letti, valore = p.valore] {
                       if (std::abs(l.disegnata() - valore) > 1e-9 || l.valore() != l.disegnata())
                         return false;
                       const auto [alto, basso] = l.manopola();
                       letti.push_back(segno_accanto(segni, alto, basso));
                       return true;
                     },
                     200});
  }
  halvico_test::SequenzaPassi sequenza(std::move(passi));
  halvico_test::CartellaProgramma cartella;
  cartella.usa_linea("Prato_Vaiano", l.cabina->treno);
  cartella.copia_dal_programma(l.cabina->suoni);
  halvico_test::ProgrammaProva programma;
  int fotogrammi = 0;
  programma.guida([&] { return sequenza.fotogramma(++fotogrammi * 0.04); }, 4, 40, l.cabina->tipo);
  ASSERT_FALSE(sequenza.fallita()) << "stuck at \"" << sequenza.dove() << "\"";
  EXPECT_EQ(letti, attesi);
}

INSTANTIATE_TEST_SUITE_P(Cabine, SegniLeve, ::testing::ValuesIn(kLeve),
                         [](const ::testing::TestParamInfo<LevaCabina>& i) {
                           std::string nome =
                               std::string("treno_") + i.param.cabina->treno + "_" + i.param.chiave;
                           for (char& c : nome)
                             if (!std::isalnum(static_cast<unsigned char>(c))) c = '_';
                           return nome;
                         });

}  // namespace
