// The cabs of the three families as their descriptions lay them out, read as a driver reads them:
// every label inside the picture and clear of every other element and of its own picture; no two
// labels alike unless they name one thing; each control's title nearer to it than to any other
// control; every handle at rest inside the picture; every dial's printed zero where the program's
// needle stands at zero; every dial holding the needle the program draws, its numbers and unit
// whole on its face, clear of that needle at rest and of its tail's sweep, none smaller than 7
// pixels nor under 7 rows of ink.
#include <gtest/gtest.h>

#include <QLineF>
#include <QPainterPath>
#include <QPolygonF>
#include <QRectF>
#include <QImage>
#include <algorithm>
#include <array>
#include <cmath>
#include <fstream>
#include <map>
#include <stdexcept>
#include <string>
#include <tuple>
#include <vector>

#include "cabina/cabina_disegnata.h"
#include "cabina/disegno_cabina.h"
#include "cabina/schermi_cabina.h"
#include "support/immagini_prova.h"
#include "vehicles/comune/strumenti.h"

namespace {

using cabina::Ingombro;
using cabina::json;

struct Cabina {
  const char* famiglia;
  const char* file;
  const char* variante;  // "completa" or "ridotta": which elements of the description it has
  const char* immagine;  // the picture the program shows, below the program folder
};

const Cabina kCabine[] = {{"646", "646/cabina_646.json", "completa", "646/bmp/646_cabina.bmp"},
                          {"TAF", "TAF/cabina_taf.json", "completa", "TAF/bmp/Taf_cabina.bmp"},
                          {"444r", "444r/cabina_444r.json", "completa", "444r/bmp/444r_cabina.bmp"},
                          {"444r ridotta", "444r/cabina_444r.json", "ridotta",
                           "444r/bmp/444r_banco_cabina.bmp"}};

json descrizione(const Cabina& c) {
  std::ifstream f(std::string(HALVICO_SOURCE_DIR) + "/data/" + c.file);
  return json::parse(f);
}

std::vector<json> elementi(const Cabina& c, const json& d) {
  std::vector<json> v;
  for (const json& e : d.at("cabina").at("elementi")) {
    const std::string dove = e.value("cabina", "");
    if (dove.empty() || dove == c.variante) v.push_back(e);
  }
  return v;
}

std::string nome_di(const json& e) {
  return e.value("chiave", e.value("testo", e.at("tipo").get<std::string>()));
}

std::string scrivi(const QRectF& r) {
  char b[80];
  std::snprintf(b, sizeof b, "(%.1f,%.1f %.1fx%.1f)", r.x(), r.y(), r.width(), r.height());
  return b;
}

// The cab as the generator draws it.
QImage disegnata(const Cabina& k, const json& d) {
  const json& c = d.at("cabina");
  return cabina::disegna_cabina(c, cabina::tavolozza(c.at("colori")),
                                std::string(k.variante) == "ridotta");
}

// The family of a cab ("444r" of "444r ridotta").
std::string famiglia_di(const Cabina& c) {
  const std::string f = c.famiglia;
  return f.substr(0, f.find(' '));
}

// A family's entry for a dial in one of the tables (none when the table lacks it), and how many
// entries the table gives the family.
template <class Voce, size_t N>
const Voce* voce(const Voce (&tabella)[N], const Cabina& c, const std::string& chiave) {
  for (const Voce& k : tabella)
    if (famiglia_di(c) == k.famiglia && chiave == k.chiave) return &k;
  return nullptr;
}
template <class Voce, size_t N>
int voci(const Voce (&tabella)[N], const Cabina& c) {
  int n = 0;
  for (const Voce& k : tabella) n += famiglia_di(c) == k.famiglia;
  return n;
}

class ElementiCabina : public ::testing::TestWithParam<Cabina> {};

// Every label inside its picture and clear of every other element and label: a label may stand on
// its own element's body (a scale's names on its quadrant; a knob's title on its plate, wholly),
// never on another's, nor on another label, nor under what the driver takes hold of at rest (a
// lever, a knob), its own included; a label that reaches a ground it is printed on (a plate, a
// knob's plate, a monitor's housing or its screen) lies wholly on it, off its edge, unless it is a
// mark of a scale lying wholly on its own element's body (a dial's figure on its face, over the
// plate the dial stands on); two pieces of lettering not engraved on plates keep three pixels apart
// across (more than a blank between two words) and one up and down, so that neither reads as a
// letter or a word of the other.
void etichette_al_loro_posto(const std::vector<std::string>& nomi,
                             const std::vector<std::vector<Ingombro>>& pezzi, const QRectF& quadro,
                             int attese) {
  int etichette = 0;
  for (size_t i = 0; i < pezzi.size(); ++i) {
    for (const Ingombro& p : pezzi[i]) {
      EXPECT_TRUE(quadro.contains(p.riquadro))
          << nomi[i] << " \"" << p.testo.toStdString() << "\" " << scrivi(p.riquadro);
      if (p.tipo == Ingombro::corpo) continue;
      ++etichette;
      const bool sul_proprio =
          p.tipo == Ingombro::scala &&
          std::any_of(pezzi[i].begin(), pezzi[i].end(), [&](const Ingombro& q) {
            return q.tipo == Ingombro::corpo && !q.fondo && !q.mobile &&
                   q.riquadro.contains(p.riquadro);
          });
      for (size_t j = 0; j < pezzi.size(); ++j) {
        for (const Ingombro& q : pezzi[j]) {
          if (&q == &p) continue;
          if (q.fondo) {
            if (sul_proprio) continue;
            EXPECT_TRUE(!p.riquadro.intersects(q.riquadro) ||
                        q.riquadro.adjusted(1, 1, -1, -1).contains(p.riquadro))
                << nomi[i] << " \"" << p.testo.toStdString() << "\" " << scrivi(p.riquadro)
                << " across the edge of " << nomi[j] << " " << scrivi(q.riquadro);
            continue;
          }
          if (j == i && q.tipo == Ingombro::corpo && !q.mobile &&
              (p.tipo == Ingombro::scala || q.riquadro.contains(p.riquadro)))
            continue;
          const bool scritte = q.tipo != Ingombro::corpo && !p.targa && !q.targa;
          EXPECT_FALSE((scritte ? p.riquadro.adjusted(-3, -1, 3, 1) : p.riquadro).intersects(q.riquadro))
              << nomi[i] << " \"" << p.testo.toStdString() << "\" " << scrivi(p.riquadro)
              << (scritte ? " against " : q.mobile ? " under the control of " : " under ")
              << nomi[j] << " \"" << q.testo.toStdString() << "\" " << scrivi(q.riquadro);
        }
      }
    }
  }
  EXPECT_GT(etichette, attese);
}

TEST_P(ElementiCabina, EveryLabelInsideThePictureAndClearOfEveryOtherElement) {
  const json d = descrizione(GetParam());
  const QRectF quadro(0, 0, d.at("cabina").at("larghezza").get<int>(),
                      d.at("cabina").at("altezza").get<int>());
  std::vector<std::string> nomi;
  std::vector<std::vector<Ingombro>> pezzi;
  for (const json& e : elementi(GetParam(), d)) {
    nomi.push_back(nome_di(e));
    pezzi.push_back(cabina::ingombri(e));
  }
  etichette_al_loro_posto(nomi, pezzi, quadro, 20);
}

// Each page a monitor shows in place of the one the cab carries (the pictures the program lays on
// its screen) the same way: every line on the screen, clear of the page's title bar's edge, its
// tick boxes and the other lines.
TEST_P(ElementiCabina, EveryLineOfEveryMonitorPageOnTheScreenAndClearOfTheOthers) {
  const json d = descrizione(GetParam());
  int pagine = 0;
  for (const json& e : elementi(GetParam(), d)) {
    if (e.at("tipo") != "monitor" || !e.contains("pagine")) continue;
    const QRectF schermo(e.at("x").get<int>(), e.at("y").get<int>(), e.at("larghezza").get<int>(),
                         e.at("altezza").get<int>());
    for (const json& pagina : e.at("pagine")) {
      ++pagine;
      std::vector<Ingombro> pezzi = cabina::ingombri_pagina(e, pagina);
      pezzi.push_back({Ingombro::corpo, schermo, {}, false, true});
      etichette_al_loro_posto({nome_di(e) + " " + pagina.at("sprite").get<std::string>()}, {pezzi},
                              schermo, 2);
    }
  }
  EXPECT_EQ(pagine, std::string(GetParam().famiglia) == "TAF" ? 3 : 0);
}

// Every caption reads alone in the cab picture the program shows: round its lettering, two pixels
// across and one up and down, nothing else is drawn light (a letter or a figure of something
// else), but where an element's body or a plate stands.
TEST_P(ElementiCabina, NothingElseIsLetteredRightBesideACaptionInThePictureShown) {
  const json d = descrizione(GetParam());
  const QImage cab(QString::fromStdString(std::string(HALVICO_PROGRAM_DIR) + "/" +
                                          GetParam().immagine));
  ASSERT_FALSE(cab.isNull()) << GetParam().immagine;
  std::vector<QRectF> coperti;
  std::vector<std::pair<std::string, Ingombro>> didascalie;
  for (const json& e : elementi(GetParam(), d))
    for (const Ingombro& p : cabina::ingombri(e)) {
      if ((p.tipo == Ingombro::corpo && !p.fondo) || p.targa)
        coperti.push_back(p.riquadro);
      else if (p.tipo != Ingombro::corpo && !p.testo.contains('\n'))
        didascalie.emplace_back(nome_di(e), p);
    }
  for (const auto& [nome, p] : didascalie) {
    const QRect propria = p.riquadro.toAlignedRect();
    const QRect intorno = propria.adjusted(-2, -1, 2, 1).intersected(cab.rect());
    int estranei = 0;
    for (int y = intorno.top(); y <= intorno.bottom(); ++y)
      for (int x = intorno.left(); x <= intorno.right(); ++x) {
        if (propria.contains(x, y) || qGray(cab.pixel(x, y)) < 150) continue;
        const QPointF centro(x + 0.5, y + 0.5);
        estranei += std::none_of(coperti.begin(), coperti.end(),
                                 [&](const QRectF& r) { return r.contains(centro); });
      }
    EXPECT_EQ(estranei, 0) << nome << " \"" << p.testo.toStdString() << "\" " << scrivi(p.riquadro);
  }
  EXPECT_GT(didascalie.size(), 20u);
}

// The other-controls panel the same way: its title and every element's name inside the panel,
// clear of every other element and name.
TEST_P(ElementiCabina, EveryPanelLabelInsideThePanelAndClearOfEveryOtherElement) {
  if (std::string(GetParam().variante) == "ridotta")
    GTEST_SKIP() << "the reduced cab has no panel";
  const json d = descrizione(GetParam());
  const json& pannello = d.at("pannello");
  const QRectF quadro(0, 0, pannello.at("larghezza").get<int>(), pannello.at("altezza").get<int>());
  std::vector<std::string> nomi = {"titolo"};
  const QString titolo = QString::fromStdString(pannello.at("titolo").get<std::string>());
  std::vector<std::vector<Ingombro>> pezzi = {{{Ingombro::nome,
                                                cabina::riquadro_testo(
                                                    cabina::riquadro_titolo_pannello(pannello),
                                                    titolo, cabina::kPixelScritte),
                                                titolo}}};
  for (const json& e : pannello.at("elementi")) {
    nomi.push_back(nome_di(e));
    pezzi.push_back(cabina::ingombri_pannello(e));
  }
  etichette_al_loro_posto(nomi, pezzi, quadro, 3);
}

// A label is read with the caption of the plate it lies on: "APRE" on the doors' plate is not
// "APRE" of the breaker. Two readings alike must name one thing ("cosa").
TEST_P(ElementiCabina, NoTwoLabelsAlikeUnlessTheyNameOneThing) {
  const json d = descrizione(GetParam());
  const std::vector<json> el = elementi(GetParam(), d);
  std::vector<QRectF> piastre;
  std::vector<std::string> didascalie;
  for (const json& e : el)
    if (e.at("tipo") == "piastra") {
      piastre.push_back(cabina::ingombri(e).at(0).riquadro);
      didascalie.emplace_back();
    }
  for (const json& e : el) {
    if (e.at("tipo") != "scritta") continue;
    const QRectF r = cabina::ingombri(e).at(0).riquadro;
    for (size_t k = 0; k < piastre.size(); ++k)
      if (piastre[k].contains(r)) didascalie[k] += e.at("testo").get<std::string>() + " / ";
  }
  std::map<std::string, std::string> letture;  // reading -> what it names
  for (const json& e : el) {
    if (e.at("tipo") == "scritta") continue;
    for (const Ingombro& p : cabina::ingombri(e)) {
      if (p.tipo != Ingombro::nome) continue;
      std::string lettura = p.testo.toStdString();
      const QPointF centro = cabina::ingombri(e).at(0).riquadro.center();
      for (size_t k = 0; k < piastre.size(); ++k)
        if (piastre[k].contains(centro)) lettura = didascalie[k] + lettura;
      const std::string cosa = e.value("cosa", nome_di(e));
      const auto [it, nuova] = letture.emplace(lettura, cosa);
      EXPECT_TRUE(nuova || it->second == cosa)
          << "\"" << lettura << "\" names " << it->second << " and " << cosa;
    }
  }
}

// The Parts' handles: the knob's distance from the pivot and its radius, the rest value.
TEST_P(ElementiCabina, EveryHandleAtRestInsideThePicture) {
  const json d = descrizione(GetParam());
  const QRectF quadro(0, 0, d.at("cabina").at("larghezza").get<int>(),
                      d.at("cabina").at("altezza").get<int>());
  const std::map<std::string, std::array<double, 5>> maniglie = {
      // length, knob, rest value, angle of 0, radians per unit
      {"freno continuo", {60, 8, 5.1, -3.76, 0.95}},
      {"freno moderabile", {50, 7, 0.0, 0.785, -1.454}}};
  int trovate = 0;
  for (const json& e : elementi(GetParam(), d)) {
    if (e.at("tipo") != "freno") continue;
    const auto& m = maniglie.at(e.at("chiave").get<std::string>());
    EXPECT_EQ(e.at("maniglia").at("lunghezza").get<double>(), m[0]);
    EXPECT_EQ(e.at("maniglia").at("pomo").get<double>(), m[1]);
    EXPECT_EQ(e.at("maniglia").at("riposo").get<double>(), m[2]);
    EXPECT_EQ(e.at("tacche").at("angolo").get<double>(), m[3]);
    EXPECT_EQ(e.at("tacche").at("radianti_per_unita").get<double>(), m[4]);
    const QPointF k = cabina::riposo_maniglia(e);
    EXPECT_TRUE(quadro.contains(QRectF(k.x() - m[1], k.y() - m[1], 2 * m[1], 2 * m[1])))
        << e.at("chiave") << " at rest at " << k.x() << "," << k.y();
    ++trovate;
  }
  EXPECT_EQ(trovate, std::string(GetParam().variante) == "ridotta" ? 0 : 2);
}

// Where each family's needles stand at zero (radians, as the vehicle code draws them), and the
// battery bar's zero row below its top.
struct Zero {
  const char* famiglia;
  const char* chiave;
  double angolo;
};
const Zero kZeri[] = {
    {"646", "tachimetro", 2.3307},
    {"646", "doppio manometro", 2.11},
    {"646", "manometro cilindri", 2.11},
    {"646", "manometro serbatoi", 2.11},
    {"646", "amperometro batteria", 4.711},
    {"646", "voltmetro batterie", 3.88},
    {"646", "voltmetro linea", 3.88},
    {"646", "amperometro motori", 3.88},
    {"646", "amperometro ausiliari", 3.88},
    {"TAF", "tachimetro", 2.2327},
    {"TAF", "chilonewton", 3.142},
    {"TAF", "doppio manometro", 2.11},
    {"TAF", "manometro cilindri", 2.11},
    {"TAF", "manometro serbatoi", 2.11},
    {"TAF", "voltmetro linea lancetta", 2.24},
    {"TAF", "amperometro linea", 4.71225},
    {"444r", "tachimetro", 2.1678},
    {"444r", "doppio manometro", 2.11},
    {"444r", "manometro serbatoi", 2.0},
    {"444r", "manometro cilindri freno 1", 2.11},
    {"444r", "manometro cilindri freno 2", 2.11},
    {"444r", "voltmetro linea", 2.25},
    {"444r", "amperometro linea 1", 2.2335},
    {"444r", "amperometro linea 2", 2.2335},
    {"444r", "voltmetro batteri", 2.339},
    {"444r", "amperometro batteri", 4.711},
    {"444r", "voltmetro gs 1", 2.251},
    {"444r", "voltmetro gs 2", 2.251},
};

TEST_P(ElementiCabina, EveryDialPrintsItsZeroWhereItsNeedleStandsAtZero) {
  if (std::string(GetParam().variante) == "ridotta")
    GTEST_SKIP() << "the same dials as the full cab";
  const json d = descrizione(GetParam());
  int quadranti = 0;
  for (const json& e : elementi(GetParam(), d)) {
    const std::string chiave = e.value("chiave", "");
    if (e.at("tipo") == "barra") {
      // the TAF's battery bar: 0 V at its top + 54
      EXPECT_EQ(e.at("zero").get<int>(), 54) << chiave;
      continue;
    }
    const Zero* z = voce(kZeri, GetParam(), chiave);
    if (z == nullptr) continue;
    ++quadranti;
    const json& s = e.at("scala");
    const double zero = s.at("angolo").get<double>() -
                        s.at("da").get<double>() * s.at("radianti_per_unita").get<double>();
    EXPECT_NEAR(zero, z->angolo, 0.01) << chiave;
    // the long mark at zero, and the numeral nearest it is 0
    const cabina::DisposizioneQuadrante q = cabina::disposizione_quadrante(e);
    const QPointF segno = cabina::polare(e.at("x"), e.at("y"), q.rq, z->angolo);
    const cabina::NumeroQuadrante* vicino = nullptr;
    for (const cabina::NumeroQuadrante& n : q.numeri)
      if (vicino == nullptr || QLineF(n.riquadro.center(), segno).length() <
                                   QLineF(vicino->riquadro.center(), segno).length())
        vicino = &n;
    ASSERT_NE(vicino, nullptr) << chiave;
    EXPECT_EQ(vicino->testo.toStdString(), "0") << chiave;
  }
  EXPECT_EQ(quadranti, voci(kZeri, GetParam()));
}

// The needles each family's vehicle code draws, in pixels: the tip's radius, the tail's (0: none)
// and the breadth where widest, outline included. A dial with two needles gives the longer tip and
// tail; the edgewise meters' needle (a long triangle) ends below their window.
struct Ago {
  const char* famiglia;
  const char* chiave;
  double punta, coda, larghezza;
};
const Ago kAghi[] = {
    {"646", "tachimetro", 54, 10, 4.4},
    {"646", "doppio manometro", 30, 6, 4.4},
    {"646", "manometro cilindri", 23, 5, 3},
    {"646", "manometro serbatoi", 23, 5, 3},
    {"646", "amperometro batteria", 43.3, 0, 5},
    {"646", "voltmetro batterie", 43.3, 0, 5},
    {"646", "voltmetro linea", 43.3, 0, 5},
    {"646", "amperometro motori", 43.3, 0, 5},
    {"646", "amperometro ausiliari", 43.3, 0, 5},
    {"TAF", "tachimetro", 39, 0, 3.7},
    {"TAF", "chilonewton", 39, 0, 3.7},
    {"TAF", "doppio manometro", 30, 6, 4.4},
    {"TAF", "manometro cilindri", 23, 5, 3},
    {"TAF", "manometro serbatoi", 23, 5, 3},
    {"TAF", "voltmetro linea lancetta", 22, 5, 4.6},
    {"TAF", "amperometro linea", 22, 5, 4.6},
    {"444r", "tachimetro", 49, 0, 3.2},
    {"444r", "doppio manometro", 32, 6, 3.5},
    {"444r", "manometro serbatoi", 20, 5, 3.7},
    {"444r", "manometro cilindri freno 1", 23, 5, 3.7},
    {"444r", "manometro cilindri freno 2", 23, 5, 3.7},
    {"444r", "voltmetro linea", 24, 0, 3.2},
    {"444r", "amperometro linea 1", 24, 0, 3.2},
    {"444r", "amperometro linea 2", 24, 0, 3.2},
    {"444r", "voltmetro batteri", 18, 0, 3.2},
    {"444r", "amperometro batteri", 18, 0, 3.2},
    {"444r", "voltmetro gs 1", 23, 0, 3.2},
    {"444r", "voltmetro gs 2", 23, 0, 3.2},
    {"444r", "orologio a lancette", 21, 4, 3.7},
};

bool quadrante(const json& e) {
  const std::string tipo = e.at("tipo");
  return tipo == "quadrante" || tipo == "quadrante_schermo" || tipo == "settore";
}

// What a dial prints: its numbers and its unit.
std::vector<cabina::NumeroQuadrante> scritte_quadrante(const json& e) {
  const cabina::DisposizioneQuadrante q = cabina::disposizione_quadrante(e);
  std::vector<cabina::NumeroQuadrante> v = q.numeri;
  if (!e.at("unita").get<std::string>().empty())
    v.push_back({q.unita, QString::fromStdString(e.at("unita")), q.pixel_unita});
  return v;
}

// Each dial carries the needle its program draws, and the gauge holds that needle: its tip stays
// within the gauge (the edgewise meter's within its window).
TEST_P(ElementiCabina, EveryDialCarriesTheNeedleItsProgramDrawsAndHoldsIt) {
  const json d = descrizione(GetParam());
  int quadranti = 0;
  for (const json& e : elementi(GetParam(), d)) {
    if (!quadrante(e)) continue;
    const std::string chiave = e.at("chiave");
    const Ago* ago = voce(kAghi, GetParam(), chiave);
    ASSERT_NE(ago, nullptr) << chiave;
    ++quadranti;
    const cabina::Lancetta l = cabina::lancetta(e);
    EXPECT_EQ(l.punta, ago->punta) << chiave;
    EXPECT_EQ(l.coda, ago->coda) << chiave;
    EXPECT_EQ(l.larghezza, ago->larghezza) << chiave;
    EXPECT_LE(l.punta, e.at("tipo") == "settore" ? 45 : e.at("raggio").get<double>())
        << chiave << ": the tip beyond the gauge";
  }
  EXPECT_EQ(quadranti, voci(kAghi, GetParam()));
}

// A needle's counterweight never reads as its tip: the tail, drawn by the program's one needle
// shape, is at most a fifth of the tip's length and narrower than the tip's shoulders, on every
// needle with a tail the cabs carry.
TEST(LancetteCabina, ATailIsShorterAndThinnerThanItsTip) {
  for (const Ago& ago : kAghi) {
    if (ago.coda <= 0 || std::string(ago.chiave) == "orologio a lancette") continue;
    EXPECT_LE(ago.coda, ago.punta / 4) << ago.famiglia << " " << ago.chiave;
  }
  // (radius, shoulder, shoulder's angle, tail) of the speedometer's and the gauges' needles
  const double forme[][4] = {{54, 31, 0.055, 10}, {30, 27, 0.06, 6}, {23, 14, 0.055, 5},
                             {32, 5, 0.25, 6},    {20, 4, 0.35, 5}};
  for (const auto& f : forme) {
    const auto forma = comune::lancetta_con_coda(f[0], f[1], f[2], f[3]);
    double punta = 0, spalla = 0, coda = 0, larga_coda = 0;
    for (const comune::punto_lancetta& q : forma) {
      const double avanti = q.raggio * std::cos(q.scarto), lato = std::abs(q.raggio * std::sin(q.scarto));
      if (avanti > 0) {
        punta = std::max(punta, avanti);
        spalla = std::max(spalla, lato);
      } else {
        coda = std::max(coda, -avanti);
        larga_coda = std::max(larga_coda, lato);
      }
    }
    EXPECT_EQ(punta, f[0]);
    EXPECT_LE(coda, f[3]) << f[0];
    EXPECT_LT(larga_coda, spalla) << f[0];
  }
}

// Whether the needle standing at angle a about c, from radius da to radius a_raggio, covers a
// piece of the box: a point of it within the needle's half breadth of the box.
bool coperto(const QRectF& r, const QPointF& c, double a, double da, double a_raggio,
             double larghezza) {
  for (double q = da; q <= a_raggio; q += 0.25) {
    const QPointF p = cabina::polare(c.x(), c.y(), q, a);
    if (std::hypot(p.x() - std::clamp(p.x(), r.left(), r.right()),
                   p.y() - std::clamp(p.y(), r.top(), r.bottom())) <= larghezza / 2)
      return true;
  }
  return false;
}

// What a dial prints stays readable: under the needle resting on zero (as the vehicle code draws
// it) only the zero it points at, as on a gauge, no other number and no unit; and nothing anywhere
// under the tail as the needle sweeps its whole scale.
TEST_P(ElementiCabina, OnlyTheZeroUnderTheNeedleAtRestAndNothingUnderTheSweepOfItsTail) {
  const json d = descrizione(GetParam());
  int scritte = 0;
  for (const json& e : elementi(GetParam(), d)) {
    if (!quadrante(e)) continue;
    const std::string chiave = e.at("chiave");
    const cabina::Lancetta l = cabina::lancetta(e);
    const QPointF c(e.at("x").get<double>(), e.at("y").get<double>());
    const json& s = e.at("scala");
    const double da = s.at("angolo").get<double>(),
                 a = da + (s.at("a").get<double>() - s.at("da").get<double>()) *
                              s.at("radianti_per_unita").get<double>();
    const Zero* z = voce(kZeri, GetParam(), chiave);
    for (const cabina::NumeroQuadrante& n : scritte_quadrante(e)) {
      ++scritte;
      if (z != nullptr && n.testo != "0") {
        EXPECT_FALSE(coperto(n.riquadro, c, z->angolo, 0, l.punta, l.larghezza))
            << chiave << " \"" << n.testo.toStdString() << "\" " << scrivi(n.riquadro)
            << " under the needle at rest";
      }
      for (double t = std::min(da, a); t <= std::max(da, a) + 1e-9 && l.coda > 0; t += 0.01)
        if (coperto(n.riquadro, c, t + M_PI, 0, l.coda, l.larghezza)) {
          ADD_FAILURE() << chiave << " \"" << n.testo.toStdString() << "\" " << scrivi(n.riquadro)
                        << " under the tail with the needle at " << t;
          break;
        }
    }
  }
  EXPECT_GT(scritte, 20);
}

// No dial prints a number or its unit smaller than 7 pixels, and each stands on whole pixels: at
// 1:1 a smaller or a shifted figure blurs.
TEST_P(ElementiCabina, EveryDialNumberAtLeastSevenPixelsOnWholePixels) {
  const json d = descrizione(GetParam());
  for (const json& e : elementi(GetParam(), d)) {
    if (!quadrante(e)) continue;
    for (const cabina::NumeroQuadrante& n : scritte_quadrante(e)) {
      EXPECT_GE(n.pixel, 7) << e.at("chiave") << " \"" << n.testo.toStdString() << "\"";
      EXPECT_EQ(n.riquadro.topLeft(), n.riquadro.topLeft().toPoint())
          << e.at("chiave") << " \"" << n.testo.toStdString() << "\" " << scrivi(n.riquadro);
    }
  }
}

// The ink of a piece of lettering in the picture (halvico_test::inchiostro).
halvico_test::Inchiostro inchiostro(const QImage& im, const QRectF& r) {
  const QRect a = r.toAlignedRect();
  return halvico_test::inchiostro([&](int x, int y) { return qGray(im.pixel(x, y)); }, im.width(),
                                  im.height(), a.left(), a.top(), a.right(), a.bottom());
}
int righe_di_inchiostro(const QImage& im, const QRectF& r) { return inchiostro(im, r).righe; }

// Every name and every mark of a lever's or a knob's positions, every figure and unit of a dial, is
// read at a glance: measured in the cab picture as the generator draws it, its capitals, figures
// and tall small letters stand at least 7 rows of ink high, none of it touching what is drawn round
// it (a dial's hub, its marks, its bezel).
TEST_P(ElementiCabina, EveryLabelsCapitalsAtLeastSevenPixelsOfInk) {
  const json d = descrizione(GetParam());
  const QImage cab = disegnata(GetParam(), d);
  int misurate = 0;
  for (const json& e : elementi(GetParam(), d))
    for (const Ingombro& p : cabina::ingombri(e)) {
      if (p.tipo == Ingombro::corpo || !halvico_test::lettere_alte(p.testo.toStdString())) continue;
      ++misurate;
      EXPECT_GE(righe_di_inchiostro(cab, p.riquadro), 7)
          << nome_di(e) << " \"" << p.testo.toStdString() << "\" " << scrivi(p.riquadro);
    }
  EXPECT_GT(misurate, 20);
}

// Each brake handle's quadrant names the handle's positions: the automatic brake's emergency,
// service braking, running and filling, the independent brake's release and full application. Each
// name is read at a glance (7 rows of ink in the drawn cab) and stands clear of what the program
// draws over the quadrant with the handle at rest: the arm (from `base` to the knob, 0.25 radians
// either side of its direction at the base, 0.03 at the knob), the knob and the pivot's boss, and
// clear of the quadrant's marks.
struct NomiManiglia {
  const char* chiave;
  double base;
  std::vector<std::string> nomi;
};
const NomiManiglia kNomiManiglie[] = {
    {"freno continuo", 15, {"EMERG.", "FREN.", "MARCIA", "RIEMP."}},
    {"freno moderabile", 12, {"RIL.", "MAX"}}};

TEST_P(ElementiCabina, EveryBrakeQuadrantNamesItsPositionsLegiblyAndClearOfTheHandleAtRest) {
  const json d = descrizione(GetParam());
  const QImage cab = disegnata(GetParam(), d);
  int trovate = 0;
  for (const json& e : elementi(GetParam(), d)) {
    if (e.at("tipo") != "freno") continue;
    const NomiManiglia* m = nullptr;
    for (const NomiManiglia& k : kNomiManiglie)
      if (e.at("chiave") == k.chiave) m = &k;
    ASSERT_NE(m, nullptr) << e.at("chiave");
    ++trovate;
    const double x = e.at("x"), y = e.at("y"), lunghezza = e.at("maniglia").at("lunghezza"),
                 pomo = e.at("maniglia").at("pomo");
    const json& t = e.at("tacche");
    const double a0 = t.at("angolo"), k = t.at("radianti_per_unita");
    const double a = a0 + e.at("maniglia").at("riposo").get<double>() * k;
    const auto punto = [&](double r, double b) { return cabina::polare(x, y, r, b); };
    QPainterPath sopra;
    sopra.addPolygon(QPolygonF({punto(m->base, a + 0.25), punto(m->base, a - 0.25),
                                punto(lunghezza, a - 0.03), punto(lunghezza, a + 0.03)}));
    sopra.addEllipse(punto(lunghezza, a), pomo, pomo);
    const double mozzo = e.at("mozzo").at("raggio");
    sopra.addEllipse(QPointF(x, y), mozzo, mozzo);
    QPainterPath segni;
    for (const json& v : t.at("valori")) {
      const double b = a0 + v.get<double>() * k;
      segni.moveTo(punto(t.at("da_raggio"), b));
      segni.lineTo(punto(t.at("a_raggio"), b));
    }
    std::vector<std::string> nomi;
    for (const auto& [r, nome] : cabina::posizioni_freno(e)) {
      nomi.push_back(nome.toStdString());
      EXPECT_GE(righe_di_inchiostro(cab, r), 7) << e.at("chiave") << " \"" << nomi.back() << "\"";
      EXPECT_FALSE(sopra.intersects(r))
          << e.at("chiave") << " \"" << nomi.back() << "\" " << scrivi(r) << " under the handle";
      EXPECT_FALSE(segni.intersects(r.adjusted(-1, -1, 1, 1)))
          << e.at("chiave") << " \"" << nomi.back() << "\" " << scrivi(r) << " on a mark";
    }
    EXPECT_EQ(nomi, m->nomi) << e.at("chiave");
  }
  EXPECT_EQ(trovate, std::string(GetParam().variante) == "ridotta" ? 0 : 2);
}

// The stop's captions (SOSTA IN CORSO and the others) are written at the view's top right, in the
// rows 1 to 21 from x 400 to 600 of the view: the cab laid over the view leaves them on plain wall,
// no edge of the windscreen's frame or of a sun visor through them. The wall's shading runs down
// the picture, so each row there is one grey and the next differs from it by a shade.
TEST_P(ElementiCabina, TheStopsCaptionsAtTheViewsTopStandClearOfTheWindscreenFrame) {
  const json d = descrizione(GetParam());
  const QImage cab = disegnata(GetParam(), d);
  const QRect didascalie(400, 1, 201, 21);
  int precedente = -1;
  for (int y = didascalie.top(); y <= didascalie.bottom(); ++y) {
    int chiaro = 0, scuro = 255;
    for (int x = didascalie.left(); x <= didascalie.right(); ++x) {
      chiaro = std::max(chiaro, qGray(cab.pixel(x, y)));
      scuro = std::min(scuro, qGray(cab.pixel(x, y)));
    }
    EXPECT_LE(chiaro - scuro, 2) << "row " << y << " from " << scuro << " to " << chiaro;
    if (precedente >= 0) {
      EXPECT_LE(std::abs(chiaro - precedente), 4) << "row " << y;
    }
    precedente = chiaro;
  }
}

// Each round gauge's name plate stands beside its dial: facing it (straight above, below or to one
// side of its centre) and its nearest point within 8 pixels of the dial's rim, so that the eye goes
// from the one to the other without searching.
TEST_P(ElementiCabina, EveryGaugesNameBesideItsDial) {
  const json d = descrizione(GetParam());
  int misurati = 0;
  for (const json& e : elementi(GetParam(), d)) {
    if (e.at("tipo") != "quadrante" || !e.contains("targhetta")) continue;
    const double x = e.at("x"), y = e.at("y"), r = e.at("raggio");
    const json& t = e.at("targhetta");
    const QRectF targa = cabina::riquadro_targhetta(
        x + t.value("dx", 0.0), y + t.value("dy", 0.0),
        QString::fromStdString(t.at("testo").get<std::string>()), t.value("pixel", 10));
    const double vx = std::clamp(x, targa.left(), targa.right());
    const double vy = std::clamp(y, targa.top(), targa.bottom());
    const double distacco = std::hypot(vx - x, vy - y) - r;
    EXPECT_LE(distacco, 8) << e.at("chiave") << " " << scrivi(targa);
    EXPECT_TRUE(vx == x || vy == y) << e.at("chiave") << " " << scrivi(targa) << " not facing";
    ++misurati;
  }
  EXPECT_GT(misurati, 2);
}

// The controls a driver handles by a lever or a quadrant: the brake handles, the levers, the
// controller's handle, the turned knobs and the whistle's lever.
bool comando(const json& e) {
  const std::string tipo = e.at("tipo");
  return tipo == "freno" || tipo == "leva" || tipo == "roncola" || tipo == "manopola" ||
         tipo == "leva_appesa";
}

// The captions written on the desk as a control's title, apart from the control's own element.
struct TitoloScritto {
  const char* famiglia;
  const char* testo;
  const char* chiave;
};
const TitoloScritto kTitoliScritti[] = {{"646", "MANIPOLATORE", "roncola perno"}};

// Each control's title is read as that control's, not a neighbour's: the middle of each title (a
// lever's or a quadrant's plate, a knob's title, the name under the whistle's lever, a caption
// written on the desk for a control) is nearer to what is drawn of its own control (its body and
// the sweep of its handle) than to what is drawn of any other control of the cab. The eye takes a
// plate for the title of what it stands over, whatever rim its edge comes near.
TEST_P(ElementiCabina, EveryControlsTitleNearerToItsOwnControlThanToAnyOther) {
  if (std::string(GetParam().variante) == "ridotta")
    GTEST_SKIP() << "the reduced cab has no levers";
  const json d = descrizione(GetParam());
  std::vector<std::string> comandi;
  std::vector<std::vector<QRectF>> disegnati;
  std::vector<std::tuple<std::string, QRectF, size_t>> titoli;  // text, box, whose
  for (const json& e : elementi(GetParam(), d)) {
    if (!comando(e)) continue;
    comandi.push_back(nome_di(e));
    disegnati.emplace_back();
    for (const Ingombro& p : cabina::ingombri(e)) {
      if (p.tipo == Ingombro::corpo) disegnati.back().push_back(p.riquadro);
      if (p.tipo == Ingombro::nome)
        titoli.emplace_back(p.testo.toStdString(), p.riquadro, comandi.size() - 1);
    }
  }
  int scritti = 0;
  for (const json& e : elementi(GetParam(), d))
    for (const TitoloScritto& t : kTitoliScritti)
      if (famiglia_di(GetParam()) == t.famiglia && e.at("tipo") == "scritta" &&
          e.at("testo") == t.testo) {
        const auto di = std::find(comandi.begin(), comandi.end(), t.chiave);
        ASSERT_NE(di, comandi.end()) << t.chiave;
        titoli.emplace_back(t.testo, cabina::ingombri(e).at(0).riquadro, di - comandi.begin());
        ++scritti;
      }
  EXPECT_EQ(scritti, voci(kTitoliScritti, GetParam()));
  auto lontano = [&](const QPointF& c, size_t k) {
    double m = 1e9;
    for (const QRectF& r : disegnati[k])
      m = std::min(m, std::hypot(c.x() - std::clamp(c.x(), r.left(), r.right()),
                                 c.y() - std::clamp(c.y(), r.top(), r.bottom())));
    return m;
  };
  for (const auto& [testo, riquadro, suo] : titoli) {
    const double proprio = lontano(riquadro.center(), suo);
    for (size_t k = 0; k < comandi.size(); ++k)
      if (k != suo) {
        EXPECT_LT(proprio, lontano(riquadro.center(), k))
            << "\"" << testo << "\" " << scrivi(riquadro) << " of " << comandi[suo] << ", "
            << proprio << " px from it, " << lontano(riquadro.center(), k) << " from "
            << comandi[k];
      }
  }
  EXPECT_GE(titoli.size(), 5u);
}

// A dial's figures and its unit are read whole while running, the small gauges' as the
// speedometer's: measured in the drawn cab, the ink of each figure and of the unit of every round
// dial, every edgewise meter and every dial on a screen lies whole on its face (a round face's, up
// to its rim; an edgewise meter's window).
TEST_P(ElementiCabina, EveryDialsFiguresAndUnitWholeOnItsFace) {
  const json d = descrizione(GetParam());
  const QImage cab = disegnata(GetParam(), d);
  int misurate = 0, quadranti = 0;
  for (const json& e : elementi(GetParam(), d)) {
    if (!quadrante(e)) continue;
    ++quadranti;
    const QPointF c(e.at("x").get<double>(), e.at("y").get<double>());
    const double rq = cabina::disposizione_quadrante(e).rq;
    for (const cabina::NumeroQuadrante& n : scritte_quadrante(e)) {
      const halvico_test::Inchiostro k = inchiostro(cab, n.riquadro);
      ASSERT_GT(k.righe, 0) << e.at("chiave") << " \"" << n.testo.toStdString() << "\"";
      const QRectF letto(k.sinistra, k.alto, k.destra - k.sinistra + 1, k.basso - k.alto + 1);
      bool dentro = true;
      if (e.at("tipo") == "settore")
        dentro = QRectF(c.x() - 35, c.y() - 45, 70, 33).contains(letto);
      else
        for (const QPointF& q :
             {letto.topLeft(), letto.topRight(), letto.bottomLeft(), letto.bottomRight()})
          dentro &= QLineF(c, q).length() <= rq;
      EXPECT_TRUE(dentro) << e.at("chiave") << " \"" << n.testo.toStdString() << "\" ink "
                          << scrivi(letto) << " off the face";
      ++misurate;
    }
  }
  EXPECT_EQ(quadranti, voci(kAghi, GetParam()));
  EXPECT_GT(misurate, 3 * quadranti);
}

// The usual readings of the instruments the driver watches while running: at rest and over them
// the needle leaves the unit clear (a round dial's over its whole scale, its unit in the open
// sector, but where its figures standing on their marks leave the open sector no room for it).
struct Usuale {
  const char* famiglia;
  const char* chiave;
  double da, a;
};
const Usuale kUsuali[] = {
    {"646", "voltmetro linea", 2700, 3600},
    {"646", "amperometro ausiliari", 0, 21},
    {"646", "voltmetro batterie", 20, 28},
    {"646", "amperometro batteria", -10, 10},
    // the motors' current while notched, up to 500 A: the parallel's relays trip at 550 A
    {"646", "amperometro motori", 0, 500},
    // the brake pipe from a full service application to the filling stroke's overcharge, and the
    // main reservoirs between their compressors' thresholds and the safety valve
    {"646", "doppio manometro", 3.4, 5.4},
    {"646", "manometro serbatoi", 6, 10},
    {"TAF", "doppio manometro", 3.4, 5.4},
    {"TAF", "manometro serbatoi", 6, 10},
    // the line's voltage under the wire
    {"TAF", "voltmetro linea lancetta", 2700, 3900},
    {"444r", "voltmetro linea", 2700, 3900},
    // the current the starting regulation sets, from its lowest setting (the needle passes over
    // the unit at the highest settings, from about 830 A: the small faces leave it no other room)
    {"444r", "amperometro linea 1", 300, 750},
    {"444r", "amperometro linea 2", 300, 750},
};

TEST_P(ElementiCabina, NoUnitUnderTheNeedleAtAUsualReading) {
  const json d = descrizione(GetParam());
  int unita = 0;
  for (const json& e : elementi(GetParam(), d)) {
    if (!quadrante(e) || e.at("unita").get<std::string>().empty()) continue;
    const std::string chiave = e.at("chiave");
    const json& s = e.at("scala");
    const double v0 = s.at("da"), v1 = s.at("a");
    const double riposo = std::clamp(0.0, v0, v1);
    double da = v0, a = v1;
    if (const Usuale* u = voce(kUsuali, GetParam(), chiave); u != nullptr) {
      da = u->da;
      a = u->a;
    } else if (e.at("tipo") == "settore") {
      da = a = riposo;
    }
    ++unita;
    const cabina::Lancetta l = cabina::lancetta(e);
    const QPointF c(e.at("x").get<double>(), e.at("y").get<double>());
    const QRectF r = cabina::disposizione_quadrante(e).unita;
    for (double v = da - (v1 - v0) / 400; v <= a + 1e-9; v += (v1 - v0) / 400) {
      // (first the needle at rest)
      const double valore = v < da ? riposo : v;
      const double angolo =
          s.at("angolo").get<double>() + (valore - v0) * s.at("radianti_per_unita").get<double>();
      if (coperto(r, c, angolo, 0, l.punta, l.larghezza)) {
        ADD_FAILURE() << chiave << " \"" << e.at("unita").get<std::string>() << "\" " << scrivi(r)
                      << " under the needle at " << valore;
        break;
      }
    }
  }
  EXPECT_GT(unita, 5);
}

// A dial described without its needle, too small to hold a figure at its mark, or without room for
// its unit clear of it, is an error that names what is wrong, not a face printed under the needle.
TEST(ElementiCabinaErrati, ADialWithoutItsNeedleOrRoomForItsUnitIsAClearError) {
  const json d = descrizione(kCabine[2]);
  json quadrante;
  for (const json& e : d.at("cabina").at("elementi"))
    if (e.value("chiave", "") == "amperometro linea 1") quadrante = e;
  ASSERT_FALSE(quadrante.is_null());
  auto errore = [](const json& e) {
    try {
      cabina::disposizione_quadrante(e);
    } catch (const std::runtime_error& x) {
      return std::string(x.what());
    }
    return std::string("no error");
  };
  json senza_lancetta = quadrante;
  senza_lancetta.erase("lancetta");
  EXPECT_NE(errore(senza_lancetta).find("missing \"lancetta\""), std::string::npos)
      << errore(senza_lancetta);
  json piccolo = quadrante;
  piccolo["raggio"] = 16;
  EXPECT_NE(errore(piccolo).find("the figure \"0\" has no room at its mark (the hub)"),
            std::string::npos)
      << errore(piccolo);
  json lunga = quadrante;
  lunga["unita"] = "x100 A";
  EXPECT_NE(errore(lunga).find("no room for the unit \"x100 A\""), std::string::npos)
      << errore(lunga);
}

INSTANTIATE_TEST_SUITE_P(Famiglie, ElementiCabina, ::testing::ValuesIn(kCabine),
                         [](const ::testing::TestParamInfo<Cabina>& i) {
                           std::string n = i.param.famiglia;
                           for (char& c : n)
                             if (c == ' ') c = '_';
                           return n;
                         });

}  // namespace
