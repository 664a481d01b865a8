// The cab's lettering against what the running program draws beside it, as a driver reads the two
// together: each name of a brake handle's quadrant (the automatic and the independent brake's) in
// the direction in which the program draws the handle standing at that position, the handle driven
// there by its keys; each mark of the E.444R's combination lever level with the lever's knob at the
// combination its keys select; each end mark of the other sliding levers (the E.444R's and the
// TAF's) level with the knob at the position its keys take the lever to; and every piece of
// lettering of each cab, the monitors' pages and read-outs and the dials' figures and units
// included, read at 1:1 on the screen, each figure of a scale at the mark of the value it names,
// as are the glyphs of the E.444R's display and the number of the E.646 controller's speed set that
// their keys show.
#include <gtest/gtest.h>

#include <QLineF>
#include <QPointF>
#include <QRect>
#include <QRectF>
#include <algorithm>
#include <cctype>
#include <cmath>
#include <cstdio>
#include <fstream>
#include <functional>
#include <map>
#include <memory>
#include <ostream>
#include <set>
#include <string>
#include <tuple>
#include <utility>
#include <vector>

#include "base/form1_controlli.h"
#include "base/stato_corsa.h"
#include "cabina/disegno_cabina.h"
#include "cabina/schermi_cabina.h"
#include "platform/forms.h"
#include "platform/keys.h"
#include "support/cabine_prova.h"
#include "support/cartella_programma.h"
#include "support/corsa_intera.h"
#include "support/guida_prova.h"
#include "support/guida_taf.h"
#include "support/immagini_prova.h"
#include "support/scale_quadranti.h"
#include "support/schermate.h"
#include "vehicles/comune/disegno_cabina.h"
#include "vehicles/e444r/stato_e444r.h"
#include "vehicles/e646/stato_e646.h"
#include "vehicles/stato_mezzo.h"
#include "vehicles/taf/stato_taf.h"
#include "vehicles/taf/taf.h"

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

// A cab's demo train driven from the start of its run through `passi` with its keys, `ogni`
// called at every frame before the step is; the test fails where a step stuck.
void guida_passi(
    const halvico_test::CabinaProva& f, std::vector<halvico_test::passo_guida> passi,
    const std::function<void()>& ogni = [] {}) {
  halvico_test::SequenzaPassi sequenza(std::move(passi));
  halvico_test::CartellaProgramma cartella;
  cartella.usa_linea("Prato_Vaiano", f.treno);
  cartella.copia_dal_programma(f.suoni);
  halvico_test::ProgrammaProva programma;
  int fotogrammi = 0;
  programma.guida(
      [&] {
        ogni();
        return sequenza.fotogramma(++fotogrammi * 0.04);
      },
      4, 40, f.tipo);
  EXPECT_FALSE(sequenza.fallita()) << "stuck at \"" << sequenza.dove() << "\"";
}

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
  guida_passi(halvico_test::kCabineProva[0], std::move(passi), halvico_test::guida_senza_limiti);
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
     {{"su", kDestra, 0, 1, "+"}, {"giu", kSinistra, 0, 0, "\u2212"}}},
    {k444r,
     "leva comando manuale",
     [] { return stato_mezzo.leva_comando_manuale; },
     [] { return stato_mezzo.leva_comando_manuale_disegnata; },
     [] { return righe(stato_e444r.manopola_comando_manuale); },
     {{"una tacca su", kSu, kMaiusc, 1, "+"}, {"una tacca giu", kGiu, kMaiusc, 0, "\u2212"}}},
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
  guida_passi(*l.cabina, std::move(passi));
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

// Every piece of lettering of a cab, as the running program shows it at 1:1. At the start, each one
// the cab's description paints off its monitors (names, marks, plates' lettering, captions, the
// keys' and the knobs' lettering) stands at least 7 rows of ink high in its capitals, figures and
// tall small letters and lies as painted: nothing the program draws at rest (a handle, a lever, a
// needle) lies over it, but where it is its own lamp's or button's. So do the clock's figures, the
// lines of the start-up text as the program holds it to reveal on its right monitor, and every
// dial's figures and unit, each whole on its face (a round face up to its rim, an edgewise meter's
// window): read on the screen where the needles the program draws leave it as the cab's picture
// has it, on that picture where a needle stands over it at the reading it shows. A desk with
// monitors is then switched on with its keys: its instruments page once it comes up (its title, its
// captions, the read-outs' figures, its dials' figures and units) and the pages that its keys 2 and
// 3 call up: each line 7 rows of ink high and whole on its screen, none of it beyond the screen's
// edge. Every figure of a scale (a dial's, the battery bar's), so read, stands centred on the mark
// where the program's needle (or bar) stands at the value it names, and each scale has a figure at
// each of its ends and one between.
struct Lettura {
  std::string chi;
  QRectF riquadro;
  QRectF schermo;       // the screen or the window it is shown in, if any
  QPointF centro = {};  // the round face it is printed on, if any
  double raggio = 0;
  std::string elemento = {};  // the key of the element it belongs to
  std::string testo = {};     // what it says
  bool targa = false;         // a plate's lettering, its box the plate's
  bool di_scala = false;      // a piece of a scale's lettering: a figure or the unit
};

class ScritteCabina : public ::testing::TestWithParam<halvico_test::CabinaProva> {};

// A dial: a round gauge, an edgewise meter, a round instrument on a screen.
bool quadrante(const json& e) {
  const std::string tipo = e.at("tipo");
  return tipo == "quadrante" || tipo == "settore" || tipo == "quadrante_schermo";
}

// Whether the screen shows something else than the cab's picture in the box.
bool disegnato(const platform::Surface& schermo, const platform::Surface& figura, const QRect& r) {
  for (int y = r.top(); y <= r.bottom(); ++y)
    for (int x = r.left(); x <= r.right(); ++x)
      if (schermo.get_pixel(x, y) != figura.get_pixel(x, y)) return true;
  return false;
}

// The grey a reader sees at a pixel.
int grigio(const platform::Surface& su, int x, int y) {
  const platform::Colore c = su.get_pixel(x, y);
  return (platform::red_of(c) * 11 + platform::green_of(c) * 16 + platform::blue_of(c) * 5) / 32;
}

// How many columns a piece of ink begins with before its first column without ink (a sign before a
// figure): a pixel is ink when it stands off the ground round the ink's box by half the most any
// pixel of the box does.
int colonne_iniziali(const platform::Surface& su, const halvico_test::Inchiostro& k) {
  std::vector<int> intorno;
  for (int y = k.alto - 1; y <= k.basso + 1; ++y)
    for (int x = k.sinistra - 1; x <= k.destra + 1; ++x)
      if (x < k.sinistra || x > k.destra || y < k.alto || y > k.basso)
        intorno.push_back(grigio(su, x, y));
  std::nth_element(intorno.begin(), intorno.begin() + static_cast<long>(intorno.size() / 2),
                   intorno.end());
  const int fondo = intorno[intorno.size() / 2];
  int massimo = 0;
  for (int y = k.alto; y <= k.basso; ++y)
    for (int x = k.sinistra; x <= k.destra; ++x)
      massimo = std::max(massimo, std::abs(grigio(su, x, y) - fondo));
  int colonne = 0;
  for (int x = k.sinistra; x <= k.destra; ++x, ++colonne) {
    bool inchiostro = false;
    for (int y = k.alto; y <= k.basso; ++y)
      inchiostro |= 2 * std::abs(grigio(su, x, y) - fondo) >= massimo;
    if (!inchiostro) break;
  }
  return colonne;
}

// The box of a piece of ink.
QRectF riquadro_di(const halvico_test::Inchiostro& k) {
  return QRectF(k.sinistra, k.alto, k.destra - k.sinistra + 1, k.basso - k.alto + 1);
}

// A scale lettered with figures: a dial, or a vertical bar scale.
bool scala(const json& e) { return quadrante(e) || e.at("tipo") == "barra"; }

// A figure of a scale read against the mark of the value it names, where the running program puts
// that mark: on a dial, the line from the needle's pivot at the angle the program gives its needle
// at that value (the middle of the figure's ink within a pixel of it, inside the marks' arc); on a
// bar scale, the row of the middle of the bar the program draws at that value (the ink's middle
// within a pixel of it). The number the figure reads, returned.
double al_suo_segno(const halvico_test::CabinaProva& f, const json& e, const Lettura& l,
                    const halvico_test::Inchiostro& k) {
  const std::string unita = e.at("unita");
  const double valore = halvico_test::valore_cifra(l.testo, unita);
  const QPointF inchiostro((k.sinistra + k.destra) / 2.0, (k.alto + k.basso) / 2.0);
  if (e.at("tipo") == "barra") {
    // (the bar is the two rows up from the one its value gives)
    const posizione_cabina p = stato_mezzo.posizione_voltmetro_batterie;
    const double riga = taf::riga_voltmetro_batterie(p.y, valore) - 0.5;
    EXPECT_LE(std::abs(inchiostro.y() - riga), 1.0)
        << l.chi << ": its ink's middle on row " << inchiostro.y() << ", the bar's at " << riga;
    return halvico_test::valore_cifra(l.testo, "");
  }
  const halvico_test::ScalaQuadrante* s = halvico_test::scala_quadrante(f.descrizione, l.elemento);
  EXPECT_NE(s, nullptr) << l.elemento << " is no dial of the program's";
  if (s == nullptr) return 0;
  const posizione_cabina c = s->perno();
  const double a = s->angolo(valore);
  const QPointF d = inchiostro - QPointF(c.x, c.y);
  const double di_lato = std::cos(a) * d.y() - std::sin(a) * d.x();
  const double lungo = std::cos(a) * d.x() + std::sin(a) * d.y();
  const cabina::DisposizioneQuadrante q = cabina::disposizione_quadrante(e);
  EXPECT_LE(std::abs(di_lato), 1.0)
      << l.chi << ": its ink's middle " << di_lato << " pixels beside the line of its mark, at "
      << a << " rad from the pivot " << c.x << "," << c.y;
  EXPECT_TRUE(lungo > 0 && lungo < q.rq - q.segno_lungo)
      << l.chi << ": its ink's middle " << lungo << " pixels from the pivot along its mark, "
      << "the marks from " << q.rq - q.segno_lungo;
  return halvico_test::valore_cifra(l.testo, "");
}

TEST_P(ScritteCabina, EveryTextReadsAtOneToOneWholeOnItsScreenAndUncoveredAtRest) {
  const halvico_test::CabinaProva& f = GetParam();
  std::ifstream in(std::string(HALVICO_SOURCE_DIR) + "/data/" + f.descrizione);
  const json d = json::parse(in);
  // the lettering off the monitors and on them (the cab's own page), the clocks' windows and the
  // monitor's read-outs, the start-up text and the pages the keys call up; the dials' lettering off
  // the monitors and on them
  std::vector<Lettura> fuori, sulla_pagina, orologi, letture, avvio, quadranti, quadranti_pagina;
  std::vector<std::vector<Lettura>> pagine;
  std::vector<bool> propria;  // whether a piece of `fuori` is its own lamp's or button's
  std::vector<QRectF> schermi;
  for (const json& e : d.at("cabina").at("elementi"))
    if (e.at("tipo") == "monitor")
      schermi.emplace_back(e.at("x").get<int>(), e.at("y").get<int>(), e.at("larghezza").get<int>(),
                           e.at("altezza").get<int>());
  // the bodies of the cab's controls and instruments as painted (no ground, no plate, nothing the
  // program moves), each with its element's key
  std::vector<std::pair<std::string, QRectF>> corpi;
  for (const json& e : d.at("cabina").at("elementi")) {
    if (e.value("cabina", "") == "ridotta") continue;
    const std::string chi = e.value("chiave", e.value("testo", e.at("tipo").get<std::string>()));
    for (const cabina::Ingombro& p : cabina::ingombri(e))
      if (p.tipo == cabina::Ingombro::corpo && !p.fondo && !p.mobile && !p.targa)
        corpi.emplace_back(chi, p.riquadro);
  }
  auto schermo_di = [&](const QRectF& r) {
    for (const QRectF& s : schermi)
      if (s.intersects(r)) return s;
    return QRectF();
  };
  for (const json& e : d.at("cabina").at("elementi")) {
    if (e.value("cabina", "") == "ridotta") continue;
    const std::string chi = e.value("chiave", e.value("testo", e.at("tipo").get<std::string>()));
    const std::vector<cabina::Ingombro> pezzi = cabina::ingombri(e);
    for (const cabina::Ingombro& p : pezzi) {
      // (a sign, + or -, is as high as it is drawn)
      if (p.tipo == cabina::Ingombro::corpo || !halvico_test::lettere_alte(p.testo.toStdString()) ||
          p.testo.contains('\n'))
        continue;
      Lettura l{chi + " \"" + p.testo.toStdString() + "\"", p.riquadro, schermo_di(p.riquadro)};
      l.elemento = chi;
      l.testo = p.testo.toStdString();
      l.targa = p.targa;
      l.di_scala = p.tipo == cabina::Ingombro::scala;
      if (quadrante(e) && p.tipo == cabina::Ingombro::scala) {
        // a dial's figure or its unit, on its face
        const QPointF c(e.at("x").get<int>(), e.at("y").get<int>());
        if (e.at("tipo") == "settore") {
          l.schermo = QRectF(c.x() - 35, c.y() - 45, 70, 33);
        } else {
          l.centro = c;
          l.raggio = cabina::disposizione_quadrante(e).rq;
        }
        (e.at("tipo") == "quadrante_schermo" ? quadranti_pagina : quadranti).push_back(l);
        continue;
      }
      if (!l.schermo.isNull()) {
        sulla_pagina.push_back(l);
        continue;
      }
      fuori.push_back(l);
      propria.push_back(e.contains("sprite") &&
                        std::any_of(pezzi.begin(), pezzi.end(), [&](const cabina::Ingombro& q) {
                          return q.tipo == cabina::Ingombro::corpo && !q.fondo && !q.mobile &&
                                 q.riquadro.contains(p.riquadro);
                        }));
    }
    const std::string tipo = e.at("tipo");
    const QRectF box(e.value("x", 0), e.value("y", 0), e.value("larghezza", 0), e.value("altezza", 0));
    if (tipo == "vetrino" && chi.find("orologio") != std::string::npos)
      orologi.push_back({chi, box, QRectF()});
    // the program's figures, centred in a box 13 pixels high
    if (tipo == "lettura_schermo") {
      const QRectF r(box.topLeft(), QSizeF(box.width(), 13));
      letture.push_back({chi, r, schermo_di(r)});
    }
    if (tipo == "monitor" && e.contains("pagine"))
      for (const json& pagina : e.at("pagine")) {
        std::vector<Lettura> righe;
        for (const cabina::Ingombro& p : cabina::ingombri_pagina(e, pagina))
          if (p.tipo != cabina::Ingombro::corpo &&
              halvico_test::lettere_alte(p.testo.toStdString()))
            righe.push_back({chi + " \"" + p.testo.toStdString() + "\"", p.riquadro, box});
        // the start-up text the program reveals from the top, or a page its keys call up
        (pagina.contains("scritte") ? avvio : pagine.emplace_back()) = righe;
      }
  }
  ASSERT_GT(fuori.size(), 30u);
  // the scales, by their elements' keys, and the numbers their figures read
  std::map<std::string, json> scale;
  for (const json& e : d.at("cabina").at("elementi"))
    if (scala(e) && e.value("cabina", "") != "ridotta") scale[e.at("chiave")] = e;
  std::map<std::string, std::vector<double>> numeri;
  // a piece of a scale's lettering read: a figure against its mark, the unit left
  auto figura_letta = [&](const Lettura& l, const halvico_test::Inchiostro& k) {
    const auto e = scale.find(l.elemento);
    if (!l.di_scala || e == scale.end() || l.testo == e->second.at("unita")) return;
    numeri[l.elemento].push_back(al_suo_segno(f, e->second, l, k));
  };

  const platform::Surface& schermo = platform::form1().surface();
  // a piece of lettering read on a picture: 7 rows of ink, and within its screen and on its face
  // when it has them
  auto leggi = [](const platform::Surface& su, const Lettura& l) {
    const QRect a = l.riquadro.toAlignedRect();
    const halvico_test::Inchiostro k =
        halvico_test::inchiostro(su, a.left(), a.top(), a.right(), a.bottom());
    EXPECT_GE(k.righe, 7) << l.chi << " at " << a.x() << "," << a.y();
    if (k.righe == 0) return k;
    const QRectF letto = riquadro_di(k);
    if (!l.schermo.isNull()) {
      EXPECT_TRUE(l.schermo.contains(letto))
          << l.chi << ": ink from " << k.sinistra << "," << k.alto << " to " << k.destra << ","
          << k.basso << ", the screen from " << l.schermo.left() << "," << l.schermo.top() << " to "
          << l.schermo.right() - 1 << "," << l.schermo.bottom() - 1;
    }
    if (l.raggio > 0) {
      for (const QPointF& q :
           {letto.topLeft(), letto.topRight(), letto.bottomLeft(), letto.bottomRight()})
        EXPECT_LE(QLineF(l.centro, q).length(), l.raggio)
            << l.chi << ": ink from " << k.sinistra << "," << k.alto << " to " << k.destra << ","
            << k.basso << " off the face of radius " << l.raggio;
    }
    return k;
  };
  auto pagina = [&](const std::vector<Lettura>& righe) {
    for (const Lettura& r : righe) leggi(schermo, r);
  };
  // a dial's lettering read on the screen where it shows the cab's picture round it (as far as the
  // reading looks), on the picture where the program's needle stands there
  std::unique_ptr<platform::PictureBox> figura;
  int sullo_schermo = 0, sulla_figura = 0;
  // each dial's lettering as read, its pieces' ink
  std::map<std::string, std::vector<std::pair<Lettura, halvico_test::Inchiostro>>> per_quadrante;
  auto leggi_quadranti = [&](const std::vector<Lettura>& scritte) {
    if (!figura) figura = halvico_test::figura(stato_corsa.cartella_programma + f.cabina);
    for (const Lettura& l : scritte) {
      const bool scoperta =
          !disegnato(schermo, figura->surface(), l.riquadro.toAlignedRect().adjusted(-3, -3, 3, 3));
      const platform::Surface& su = scoperta ? schermo : figura->surface();
      const halvico_test::Inchiostro k = leggi(su, l);
      ++(scoperta ? sullo_schermo : sulla_figura);
      if (k.righe == 0) continue;
      per_quadrante[l.elemento].emplace_back(l, k);
      figura_letta(l, k);
      // a minus before a figure as long as a figure is wide, not a dot that reads as part of it:
      // the ink's first columns up to the first column without ink
      if (l.testo.rfind("-", 0) == 0 || l.testo.rfind("\u2212", 0) == 0) {
        const int meno = colonne_iniziali(su, k);
        EXPECT_GE(meno, 4) << l.chi << ": a minus " << meno << " pixels long";
      }
    }
  };
  int letti = 0;
  auto all_avvio = [&] {
    leggi_quadranti(quadranti);
    for (size_t i = 0; i < fuori.size(); ++i) {
      const halvico_test::Inchiostro k = leggi(schermo, fuori[i]);
      if (k.righe > 0) figura_letta(fuori[i], k);
      // whole: no stroke of it runs into what stands beside it (its ink, which keeps the strokes
      // that lie wholly round it, reaches its box's ends within two pixels: the box a plate's
      // lettering is given is the plate's)
      if (k.righe > 0 && !fuori[i].targa) {
        const QRect a = fuori[i].riquadro.toAlignedRect();
        EXPECT_TRUE(k.sinistra <= a.left() + 2 && k.destra >= a.right() - 2)
            << fuori[i].chi << ": ink from " << k.sinistra << " to " << k.destra
            << ", its box from " << a.left() << " to " << a.right();
      }
      // a pixel clear of every other control's body as the cab's picture paints it
      if (k.righe > 0)
        for (const auto& [chi, corpo] : corpi)
          if (chi != fuori[i].elemento) {
            EXPECT_FALSE(riquadro_di(k).adjusted(-1, -1, 1, 1).intersects(corpo))
                << fuori[i].chi << " touches " << chi << "'s body";
          }
      if (propria[i]) continue;
      const QRect a = fuori[i].riquadro.toAlignedRect();
      int coperti = 0;
      for (int y = a.top(); y <= a.bottom(); ++y)
        for (int x = a.left(); x <= a.right(); ++x)
          coperti += schermo.get_pixel(x, y) != figura->surface().get_pixel(x, y);
      EXPECT_EQ(coperti, 0) << fuori[i].chi << ": drawn over at rest";
    }
    for (const Lettura& o : orologi) leggi(schermo, o);
    halvico_test::schermate(std::string("scritte_") + f.treno);
    // the start-up text as the program holds it to reveal on its screen
    if (const platform::Surface* testo = comune::sprite_cabina(127); testo != nullptr)
      for (const Lettura& r : avvio)
        leggi(*testo, {r.chi, r.riquadro.translated(-r.schermo.topLeft()),
                       QRectF(QPointF(0, 0), r.schermo.size())});
    ++letti;
  };
  std::vector<halvico_test::passo_guida> passi;
  if (!schermi.empty()) {
    // switched on with its keys, the start-up waited out
    for (const halvico_test::passo_guida& p : halvico_test::passi_preparazione_taf()) {
      passi.push_back(p);
      if (std::string(p.nome) == "avviamento finito") break;
    }
    const StatoTaf& t = stato_taf;
    passi.push_back({"pagina degli strumenti", 0, 0, false,
                     [&] {
                       if (t.pagina_monitor_disegnata != 1) return false;
                       pagina(sulla_pagina);
                       pagina(letture);
                       leggi_quadranti(quadranti_pagina);
                       halvico_test::schermate(std::string("scritte_") + f.treno + "_pagina_1");
                       ++letti;
                       return true;
                     },
                     1500});
    for (size_t k = 0; k < pagine.size(); ++k)
      passi.push_back({k == 0 ? "pagina delle esclusioni" : "pagina della corrente", '2' + static_cast<int>(k), 0,
                       false,
                       [&, k] {
                         if (t.pagina_monitor_disegnata != static_cast<int>(k) + 2) return false;
                         pagina(pagine[k]);
                         halvico_test::schermate(std::string("scritte_") + f.treno + "_pagina_" +
                                                 std::to_string(k + 2));
                         ++letti;
                         return true;
                       },
                       200});
  }
  bool primo = true;
  guida_passi(f, std::move(passi), [&] {
    if (primo) all_avvio();
    primo = false;
  });
  EXPECT_EQ(letti, schermi.empty() ? 1 : 4);
  // the pieces of each dial's lettering apart as a reader tells them apart: where they share a
  // column, two rows without ink between them; where they share a row, three columns; corner to
  // corner, not touching
  for (const auto& [quadrante, pezzi] : per_quadrante)
    for (size_t i = 0; i < pezzi.size(); ++i)
      for (size_t j = i + 1; j < pezzi.size(); ++j) {
        const halvico_test::Inchiostro &a = pezzi[i].second, &b = pezzi[j].second;
        const int tra_colonne = std::max(b.sinistra - a.destra, a.sinistra - b.destra) - 1;
        const int tra_righe = std::max(b.alto - a.basso, a.alto - b.basso) - 1;
        const bool stretti = tra_colonne < 0 ? tra_righe < 2
                             : tra_righe < 0 ? tra_colonne < 3
                                             : tra_colonne < 1 && tra_righe < 1;
        EXPECT_FALSE(stretti) << pezzi[i].first.chi << " and " << pezzi[j].first.chi << ": "
                              << tra_colonne << " columns and " << tra_righe << " rows apart";
      }
  // every scale lettered often enough to read it: a figure at each of its ends and one between (a
  // clock's face, whose ends are one, two more)
  for (const auto& [chiave, e] : scale) {
    const bool barra = e.at("tipo") == "barra";
    const json& s = barra ? e : e.at("scala");
    const double divisore = barra ? 1 : s.at("divisore").get<double>();
    const double da = barra ? 0 : s.at("da").get<double>() / divisore;
    const double a = (barra ? s.at("massimo") : s.at("a")).get<double>() / divisore;
    const bool giro =
        !barra && std::abs(std::abs((s.at("a").get<double>() - s.at("da").get<double>()) *
                                    s.at("radianti_per_unita").get<double>()) -
                           2 * M_PI) < 0.01;
    const std::vector<double>& letti_qui = numeri[chiave];
    auto letto = [&](double v) {
      return std::any_of(letti_qui.begin(), letti_qui.end(),
                         [v](double n) { return std::abs(n - v) < 1e-9; });
    };
    EXPECT_TRUE(letto(a)) << chiave << ": no figure at the end of its scale, " << a;
    EXPECT_TRUE(giro || letto(da)) << chiave << ": no figure at the start of its scale, " << da;
    const auto tra = std::count_if(letti_qui.begin(), letti_qui.end(), [&](double n) {
      return n > std::min(da, a) + 1e-9 && n < std::max(da, a) - 1e-9;
    });
    EXPECT_GE(tra, giro ? 2 : 1) << chiave << ": too few figures between its ends";
  }
  // every dial's lettering read, most of it on the screen
  EXPECT_EQ(sullo_schermo + sulla_figura,
            static_cast<int>(quadranti.size() + quadranti_pagina.size()));
  EXPECT_GT(quadranti.size(), 20u);
  EXPECT_GT(sullo_schermo, sulla_figura);
}

// The demo trains of the three families, and the 642's, which is driven in the TAF's cab.
const halvico_test::CabinaProva kCabineScritte[] = {
    halvico_test::kCabineProva[0], halvico_test::kCabineProva[1], halvico_test::kCabineProva[2],
    {"548", "642", "TAF/cabina_taf.json", "\\TAF\\bmp\\Taf_cabina.bmp", "TAF/suoni"}};

INSTANTIATE_TEST_SUITE_P(Cabine, ScritteCabina, ::testing::ValuesIn(kCabineScritte),
                         [](const ::testing::TestParamInfo<halvico_test::CabinaProva>& i) {
                           return std::string("treno_") + i.param.treno;
                         });

// Where the E.444R lays the glyphs of its display on the display's glass, from the glass's left:
// the combination's letter, the notch's two figures, the field weakening's step (twice), VM, C,
// VR and MTE, each in a place as wide as its glyph.
struct PostoDisplay {
  int dx, larghezza;
  const char* cosa;
};
const PostoDisplay kPostiDisplay[] = {{3, 11, "lettera"},
                                      {16, 11, "tacca, decine"},
                                      {27, 11, "tacca, unita"},
                                      {39, 11, "indebolimento"},
                                      {50, 11, "indebolimento"},
                                      {63, 20, "VM"},
                                      {85, 11, "C"},
                                      {98, 20, "VR"},
                                      {124, 30, "MTE"}};

// The E.444R's display lit by the keys that light it: the locomotive readied (the bar of no
// traction, the full field's signs, the compressors' C), the rheostat fans switched on (VR), the
// motors excluded from the other-controls panel and back (MTE), the reverser forward (VM), shunting
// (M), series with the regulation lever up (S, the notch's figures as the controller notches up)
// and parallel (P). Each glyph the program lays on the glass, read on the screen each time its
// place shows something new, stands at least 7 rows of ink high (but the bar, a sign as high as it
// is drawn) and whole on the glass: a row of glass above and below it, not cut at the glass's edge.
TEST(ScritteDisplay, EveryGlyphOfTheE444rDisplayReadsAtOneToOneWholeOnItsGlass) {
  const json display = elemento("444r/cabina_444r.json", "display");
  ASSERT_FALSE(display.empty());
  const int x = display.at("x"), y = display.at("y"), h = display.at("altezza");
  const platform::Surface& schermo = platform::form1().surface();
  std::unique_ptr<platform::PictureBox> figura;
  std::map<int, std::vector<std::vector<platform::Colore>>> visti;  // by place, what it showed
  std::map<std::string, int> letti;
  std::set<int> lettere;  // the combination's letters read, by the display's code
  auto leggi = [&] {
    if (!figura)
      figura = halvico_test::figura(stato_corsa.cartella_programma +
                                    halvico_test::kCabineProva[0].cabina);
    for (const PostoDisplay& p : kPostiDisplay) {
      const QRect r(x + p.dx, y, p.larghezza, h);
      if (!disegnato(schermo, figura->surface(), r)) continue;
      std::vector<platform::Colore> pixel;
      for (int yy = r.top(); yy <= r.bottom(); ++yy)
        for (int xx = r.left(); xx <= r.right(); ++xx) pixel.push_back(schermo.get_pixel(xx, yy));
      auto& gia = visti[p.dx];
      if (std::find(gia.begin(), gia.end(), pixel) != gia.end()) continue;
      gia.push_back(pixel);
      const int codice = stato_e444r.codice_display_disegnato;
      if (p.dx == 3 && codice == 1) continue;  // the bar
      if (p.dx == 3) lettere.insert(codice);
      const halvico_test::Inchiostro k =
          halvico_test::inchiostro(schermo, r.left(), r.top(), r.right(), r.bottom());
      ++letti[p.cosa];
      EXPECT_GE(k.righe, 7) << p.cosa << " at " << r.x() << ", glyph " << gia.size();
      EXPECT_TRUE(k.righe == 0 || (k.alto > y && k.basso < y + h - 1))
          << p.cosa << " at " << r.x() << ", glyph " << gia.size() << ": ink on rows " << k.alto
          << " to " << k.basso << " of the glass's " << y << " to " << y + h - 1;
    }
  };
  const StatoE444r& e = stato_e444r;
  const StatoMezzo& m = stato_mezzo;
  ControlliForm1& f = controlli_form1();
  std::vector<halvico_test::passo_guida> passi = halvico_test::passi_preparazione_e444r();
  const std::vector<halvico_test::passo_guida> display_acceso = {
      {"servizi ausiliari completi", 0, 0, false,
       [] { return stato_corsa.stadio_servizi_ausiliari == 4; }, 1500},
      {"ventilatori del reostato", 'R', 0, false, [&] { return m.interruttore_vr == 1; }, 10},
      {"VR", 0, 0, false, [&] { return letti.count("VR") > 0; }, 200},
      {"pannello aperto", platform::VK_INSERT, 0, false,
       [&f] { return f.Picture_comandi.visible(); }, 10},
      {"motori esclusi", 'E', platform::kCtrlMask, false, [&] { return e.esclusione_motori == 1; },
       10},
      {"pannello chiuso", platform::VK_INSERT, 0, false,
       [&f] { return !f.Picture_comandi.visible(); }, 10},
      {"invertitore avanti", 'A', 0, false, [&] { return m.invertitore == 1; }, 10},
      {"VM e MTE", 0, 0, false, [&] { return letti.count("VM") > 0 && letti.count("MTE") > 0; },
       500},
      {"pannello riaperto", platform::VK_INSERT, 0, false,
       [&f] { return f.Picture_comandi.visible(); }, 10},
      {"motori inclusi", 'E', platform::kCtrlMask, false, [&] { return e.esclusione_motori == 0; },
       10},
      {"pannello richiuso", platform::VK_INSERT, 0, false,
       [&f] { return !f.Picture_comandi.visible(); }, 10},
      {"manovra", '1', 0, false, [&] { return lettere.count(4) > 0; }, 200},
      {"serie", '2', 0, false, [&] { return e.e444r_combinazione == 2; }, 200},
      {"regolazione su", platform::VK_UP, 0, true,
       [&] { return m.leva_regolazione_avviamento >= 0.5; }, 200},
      {"serie piena", 0, 0, false,
       [&] { return lettere.count(2) > 0 && m.posizione_combinatore >= 20; }, 2500},
      {"parallelo", '3', 0, false, [&] { return lettere.count(3) > 0; }, 2500},
  };
  passi.insert(passi.end(), display_acceso.begin(), display_acceso.end());
  guida_passi(halvico_test::kCabineProva[0], std::move(passi), [&] {
    halvico_test::guida_senza_limiti();
    leggi();
  });
  // the letters S, P and M, both figures of the notch through every figure, the step's signs
  // in both places, VM, C, VR and MTE
  EXPECT_EQ(lettere, (std::set<int>{2, 3, 4}));
  EXPECT_GE(visti[27].size(), 10u);
  EXPECT_GE(visti[16].size(), 2u);
  EXPECT_GE(letti["indebolimento"], 2);
  for (const char* cosa : {"VM", "C", "VR", "MTE"}) EXPECT_GT(letti[cosa], 0) << cosa;
}

// The E.646's controller shows the number of its speed set for a while after its key changes it:
// each press of the key (R) shows the next set's number, and each number, read on the screen as
// what the program draws over the cab at that moment, stands at least 7 rows of ink high, whole
// on the round cover over the controller's pivot (inside its rim) and three pixels across and one
// up and down clear of every other piece of lettering of the cab.
TEST(ScritteRoncola, TheE646ControllersSpeedSetReadsAtOneToOneWholeOnItsCover) {
  std::ifstream in(std::string(HALVICO_SOURCE_DIR) + "/data/646/cabina_646.json");
  const json d = json::parse(in);
  json roncola;
  std::vector<QRectF> altre;  // the cab's other lettering
  for (const json& el : d.at("cabina").at("elementi")) {
    if (el.value("chiave", "") == "roncola perno") roncola = el;
    for (const cabina::Ingombro& p : cabina::ingombri(el))
      if (p.tipo != cabina::Ingombro::corpo) altre.push_back(p.riquadro);
  }
  ASSERT_FALSE(roncola.is_null());
  const QPointF perno(roncola.at("x").get<int>(), roncola.at("y").get<int>());
  const double raggio = roncola.at("coperchio").at("raggio").get<int>();
  // round the pivot, as far as the cover and a margin
  const QRect intorno =
      QRectF(perno - QPointF(raggio + 12, raggio + 12), QSizeF(2 * raggio + 24, 2 * raggio + 24))
          .toAlignedRect();
  const platform::Surface& schermo = platform::form1().surface();
  std::vector<platform::Colore> senza;  // the controller drawn without its number
  auto copia = [&] {
    std::vector<platform::Colore> v;
    for (int y = intorno.top(); y <= intorno.bottom(); ++y)
      for (int x = intorno.left(); x <= intorno.right(); ++x) v.push_back(schermo.get_pixel(x, y));
    return v;
  };
  std::vector<int> numeri;
  // the number drawn: the pixels that differ from the controller without it, read
  auto leggi = [&] {
    const std::vector<platform::Colore> ora = copia();
    QRect diversi;
    size_t i = 0;
    for (int y = intorno.top(); y <= intorno.bottom(); ++y)
      for (int x = intorno.left(); x <= intorno.right(); ++x, ++i)
        if (ora[i] != senza[i]) diversi |= QRect(x, y, 1, 1);
    if (diversi.isEmpty()) return false;
    numeri.push_back(stato_e646.e646_serie_suoni_roncola);
    halvico_test::schermate("roncola_2315_" + std::to_string(numeri.back()));
    const std::string chi = "the speed set " + std::to_string(numeri.back());
    const halvico_test::Inchiostro k = halvico_test::inchiostro(
        schermo, diversi.left(), diversi.top(), diversi.right(), diversi.bottom());
    EXPECT_GE(k.righe, 7) << chi;
    if (k.righe == 0) return true;
    const QRectF letto = riquadro_di(k);
    for (const QPointF& q :
         {letto.topLeft(), letto.topRight(), letto.bottomLeft(), letto.bottomRight()})
      EXPECT_LE(QLineF(perno, q).length(), raggio - 2)
          << chi << ": ink from " << k.sinistra << "," << k.alto << " to " << k.destra << ","
          << k.basso << " beyond the cover's rim";
    for (const QRectF& r : altre)
      EXPECT_FALSE(letto.adjusted(-3, -1, 3, 1).intersects(r))
          << chi << " against lettering at " << r.x() << "," << r.y();
    return true;
  };
  const StatoE646& e = stato_e646;
  // the controller as the run's first frames draw it, its number not shown; then each press
  std::vector<halvico_test::passo_guida> passi = {{"manipolatore disegnato", 0, 0, false,
                                                   [&, n = 0]() mutable {
                                                     if (++n < 10) return false;
                                                     senza = copia();
                                                     return true;
                                                   },
                                                   20}};
  for (int volta = 0; volta < 3; ++volta) {
    passi.push_back({"serie cambiata", 'R', 0, false,
                     [&] { return e.tempo_indicazione_serie_roncola > 0; }, 10});
    passi.push_back({"numero letto", 0, 0, false, leggi, 10});
    passi.push_back({"numero sparito", 0, 0, false,
                     [&] { return e.tempo_indicazione_serie_roncola == 0 && copia() == senza; },
                     200});
  }
  guida_passi(halvico_test::kCabineProva[1], std::move(passi));
  // the sets 3, 1 and 2 in turn from the set 2 a run starts with
  EXPECT_EQ(numeri, (std::vector<int>{3, 1, 2}));
}

}  // namespace
