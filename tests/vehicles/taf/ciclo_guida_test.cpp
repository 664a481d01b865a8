// The TAF's driving loop: its refusal while the desk is in use, the instrument backgrounds put back
// only past their thresholds (the five of the monitor's first page only while it is shown, the set
// speed on any change), the colour file cut short or missing at the start of a run, and the view
// of the demo line drawn every frame by the loop.
#include <gtest/gtest.h>

#include <QBuffer>
#include <QByteArray>
#include <QImage>

#include <cstdio>
#include <string>
#include <vector>

#include "base/form1_controlli.h"
#include "base/stato_corsa.h"
#include "base/testi.h"
#include "line/caricamento.h"
#include "line/record_scenario.h"
#include "platform/application.h"
#include "platform/boxes.h"
#include "platform/forms.h"
#include "platform/text.h"
#include "sound/stato_suoni.h"
#include "support/cartella_programma.h"
#include "support/guida_prova.h"
#include "support/program_end.h"
#include "vehicles/taf/taf.h"

namespace {

// --------------------------------------------------------------------------- the desk

TEST(CicloGuidaTaf, WithTheDeskInUseItRefusesLoadsNothingAndEmptiesTheVehicleType) {
  StatoCorsa& c = stato_corsa;
  c.banco_in_uso = -1;
  c.tipo_mezzo = "642";
  taf::ciclo_guida();
  ASSERT_EQ(platform::shown_boxes().size(), 1u);
  EXPECT_EQ(platform::shown_boxes()[0].text, testo(643));
  EXPECT_EQ(platform::shown_boxes()[0].title, testo(0));
  EXPECT_EQ(c.fine_ciclo_guida, 1);
  EXPECT_EQ(c.tipo_mezzo, "");
  EXPECT_FALSE(stato_mezzo.posizione_tachimetro.presente());
}

// --------------------------------------------------------------------------- restores

// The instruments' backgrounds as pictures 10 x 8.
class RipristiniTaf : public ::testing::Test {
 protected:
  static constexpr int kElementi[] = {0, 1, 2, 3, 4, 5, 6, 7, 23, 26, 29, 32, 33, 34, 66, 67, 133};
  void SetUp() override {
    carica_immagini_generale();
    for (int i : kElementi) controlli_form1().Picture13[static_cast<size_t>(i)]->move(0, 0, 10, 8);
    StatoMezzo& m = stato_mezzo;
    StatoTaf& t = stato_taf;
    // Every value as drawn, every place at (100 + item, 200).
    m.leva_freno_continuo_disegnata = stato_corsa.leva_freno_continuo;
    t.sforzo_disegnato = t.sforzo_impostato_disegnato = 0;
    t.corrente_impostata_disegnata = t.corrente_impostata;
    t.velocita_impostata_disegnata = t.velocita_impostata;
    t.tensione_linea_digitale_disegnata = t.tensione_linea_digitale;
    t.leva_coppia_manuale_disegnata = t.leva_coppia_automatica_disegnata = t.leva_velocita_disegnata = 0;
    m.tensione_batterie_disegnata = stato_suoni.tensione_batterie;
    m.posizione_tachimetro = {100, 200};
    t.posizione_chilonewton = {134, 200};
    m.posizione_voltmetro_linea = {107, 200};
    m.posizione_amperometro_linea = {103, 200};
    m.posizione_corrente_impostata = {166, 200};
    t.posizione_velocita_impostata = {167, 200};
    t.posizione_voltmetro_linea_digitale = {132, 200};
    t.posizione_leva_coppia_manuale = {123, 200};
    t.pagina_monitor = 1;
    platform::form1().surface().start_recording();
  }
  void TearDown() override {
    platform::form1().surface().stop_recording();
    for (int i : kElementi) controlli_form1().Picture13[static_cast<size_t>(i)]->move(0, 0, 0, 0);
  }
  // The top-left corners of the copies made on the main window.
  static std::vector<platform::Punto> copie() {
    std::vector<platform::Punto> v;
    for (const platform::DrawCall& c : platform::form1().surface().stop_recording())
      if (c.primitive == platform::Primitive::BitBlt) v.push_back(c.points[0]);
    platform::form1().surface().start_recording();
    return v;
  }
};

TEST_F(RipristiniTaf, AValueMovedByExactlyItsThresholdIsNotRestoredOneMovedFurtherOrAligningIs) {
  StatoTaf& t = stato_taf;
  StatoMezzo& m = stato_mezzo;
  m.posizione_freno_continuo = {102, 268};
  m.posizione_freno_moderabile = {104, 243};
  m.leva_freno_moderabile_disegnata = m.leva_freno_moderabile;
  struct {
    const char* nome;
    double* valore;
    double soglia;
    platform::Punto angolo;
  } casi[] = {
      {"speedometer", &stato_corsa.velocita_treno, 0.03, {95, 196}},
      {"effort", &t.sforzo_carrello_1, 200, {129, 196}},
      {"set effort", &t.sforzo_impostato, 200, {129, 196}},
      {"line voltmeter", &stato_corsa.tensione_linea_indicata, 1, {102, 196}},
      {"line ammeter", &stato_mezzo.corrente_linea, 0.5, {98, 196}},
      {"set current", &t.corrente_impostata, 1, {166, 200}},
      {"digital voltmeter", &t.tensione_linea_digitale, 0.5, {132, 200}},
      {"manual lever", &t.leva_coppia_manuale, 0.002, {123, 200}},
      {"brake valve", &stato_corsa.leva_freno_continuo, 0.01, {102, 200}},
      {"independent brake", &m.leva_freno_moderabile, 0.01, {104, 200}},
  };
  for (const auto& c : casi) {
    // Its background alone, at its place.
    auto ripristinato = [&](const char* come) {
      const std::vector<platform::Punto> v = copie();
      ASSERT_EQ(v.size(), 1u) << c.nome << " " << come;
      EXPECT_EQ(v[0].x, c.angolo.x) << c.nome;
      EXPECT_EQ(v[0].y, c.angolo.y) << c.nome;
    };
    const double prima = *c.valore;
    *c.valore = prima + c.soglia;
    taf::ripristina_sfondi_strumenti();
    EXPECT_TRUE(copie().empty()) << c.nome;
    *c.valore = prima + c.soglia * 1.01;
    taf::ripristina_sfondi_strumenti();
    ripristinato("past its threshold");
    // An aligning frame restores it moved by any amount, and not where it was drawn.
    m.fotogramma_allineamento = 1;
    *c.valore = prima + c.soglia / 10;
    taf::ripristina_sfondi_strumenti();
    ripristinato("in an aligning frame");
    *c.valore = prima;
    taf::ripristina_sfondi_strumenti();
    EXPECT_TRUE(copie().empty()) << c.nome;
    m.fotogramma_allineamento = 0;
  }
}

TEST_F(RipristiniTaf, TheSetSpeedOnAnyChangeAndThePageInstrumentsOnlyOnTheFirstPage) {
  StatoTaf& t = stato_taf;
  t.velocita_impostata = t.velocita_impostata_disegnata + 1;
  taf::ripristina_sfondi_strumenti();
  EXPECT_EQ(copie().size(), 1u) << "a change of exactly 1 km/h is shown";
  stato_corsa.tensione_linea_indicata = 3000;
  stato_mezzo.corrente_linea = 400;
  t.corrente_impostata = t.corrente_impostata_disegnata + 100;
  t.tensione_linea_digitale = t.tensione_linea_digitale_disegnata + 100;
  for (int pagina : {0, 2, 3}) {
    t.pagina_monitor = pagina;
    taf::ripristina_sfondi_strumenti();
    EXPECT_TRUE(copie().empty()) << pagina;
  }
  t.pagina_monitor = 1;
  taf::ripristina_sfondi_strumenti();
  EXPECT_EQ(copie().size(), 5u);
}

// --------------------------------------------------------------------------- the colours at the start

// A colour file that is missing, cut inside a record or holds a component that is no number ends the
// run with 1526, naming the file in every case.
TEST(CicloGuidaTaf, AColourFileCutInsideARecordOrMissingEndsTheRunWith1526NamingIt) {
  struct Caso {
    const char* nome;
    const char* testo;  // nullptr: the file is missing
  };
  const Caso casi[] = {
      {"missing", nullptr},
      {"cut inside a record", "\"orologio cifre\", 255, 0, 0\r\n\"tachimetro lancetta\", 1, 2\r\n"},
      {"a component that is no number", "\"orologio cifre\", 255, 0, 0\r\n\"tachimetro lancetta\", 1, rosso, 3\r\n"},
  };
  for (const Caso& c : casi) {
    SCOPED_TRACE(c.nome);
    halvico_test::CartellaProgramma cartella;
    cartella.usa_linea("Prato_Vaiano", "546");
    cartella.copia_dal_programma("TAF/suoni");  // the start of its run loads its sounds
    if (c.testo == nullptr)
      cartella.remove("TAF/colori_taf.txt");
    else
      cartella.write("TAF/colori_taf.txt", c.testo);
    EXPECT_PROGRAM_ENDS_PRINTING(halvico_test::esegui_scrivendo_scatole(), 1, "BOX\\[[^]]*1526[^]]*colori_taf.txt");
    // The colours before the fault are in place and the panorama was not drawn yet.
    if (c.testo != nullptr) {
      EXPECT_EQ(stato_mezzo.colori_cabina[20].colore, 255);
    }
  }
}

// A TAF scenario whose further start values are 1e300 (checked only as finite before) starts and
// runs: its desk key, bipolar switch, exclusions, set speed and torque lever are limited to their
// ranges at the load, which says so once, naming the scenario's file; the cab draws them. (The
// doors, limited alike, are left shut: a unit standing with its doors open on the platform's far
// side is a run the rules end.)
TEST(CicloGuidaTaf, StartValuesOf1e300AreLimitedAtTheLoadAndTheUnitRuns) {
  halvico_test::CartellaProgramma cartella;
  cartella.usa_linea("Prato_Vaiano", "546");
  cartella.copia_dal_programma("TAF/suoni");
  ASSERT_TRUE(cartella.modifica_scenario("Prato_Vaiano_546.si3", [](record_scenario& s) {
    for (size_t k : {11, 12, 13, 17, 20, 21}) s.stato_iniziale.parametri[k] = 1e300;
  }));
  int fotogrammi = 0;
  int32_t chiave = -1, impostata = -1;
  {
    halvico_test::ProgrammaProva programma;
    programma.guida(
        [&] {
          chiave = stato_mezzo.chiave_banco;
          impostata = stato_taf.velocita_impostata;
          return ++fotogrammi < 25;
        },
        4, 40, "TAF");
  }
  EXPECT_EQ(fotogrammi, 25);
  EXPECT_EQ(chiave, 1);
  EXPECT_LE(impostata, 140);
  bool detto = false;
  for (const platform::BoxRecord& r : platform::shown_boxes())
    detto |= r.text.find("parametri") != std::string::npos && r.text.find("Prato_Vaiano_546.si3") != std::string::npos;
  EXPECT_TRUE(detto);
}

// A layout that puts the view's edge beyond what the cab picture can hold (limited to the window's
// edge, still past the 800 pixels of a picture narrower than the window) ends the run naming the
// layout, not the picture.
TEST(CicloGuidaTaf, AViewEdgeOffThePictureEndsTheRunNamingTheLayout) {
  halvico_test::CartellaProgramma cartella;
  cartella.usa_linea("Prato_Vaiano", "546");
  cartella.copia_dal_programma("TAF/suoni");
  // the cab picture cut to 800 x 600, narrower than the window
  QImage cab;
  ASSERT_TRUE(cab.loadFromData(QByteArray::fromStdString(cartella.read("TAF/bmp/Taf_cabina.bmp"))));
  QByteArray stretta;
  QBuffer uscita(&stretta);
  ASSERT_TRUE(uscita.open(QIODevice::WriteOnly));
  ASSERT_TRUE(cab.copy(0, 0, 800, 600).save(&uscita, "BMP"));
  cartella.write("TAF/bmp/Taf_cabina.bmp", stretta.toStdString());
  std::string disposizione = cartella.read("TAF/cabina_TAF.txt");
  const size_t finestra = disposizione.find("\"finestra esterna\", 100,");
  ASSERT_NE(finestra, std::string::npos);
  disposizione.replace(finestra, 24, "\"finestra esterna\", 5000,");
  cartella.write("TAF/cabina_TAF.txt", disposizione);
  EXPECT_PROGRAM_ENDS_PRINTING(halvico_test::esegui_scrivendo_scatole(), 1, "BOX\\[[^]]*20B[^]]*cabina_TAF.txt\\]");
}

}  // namespace
