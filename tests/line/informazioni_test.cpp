// The information panel (top left) and the stop and departure panel (top right) over the view:
// the rows each option shows, their values and rounding, the line speed ahead with its cursors,
// and what the stop panel shows at a station.
#include "line/informazioni.h"

#include <gtest/gtest.h>

#include <cmath>
#include <functional>
#include <map>
#include <string>
#include <vector>

#include "line/stato_linea.h"
#include "platform/clock.h"
#include "platform/surface.h"
#include "scenery/core/stato_scenario_vista.h"
#include "scenery/landscape/stato_paesaggio.h"
#include "base/form1_controlli.h"
#include "base/stato_corsa.h"
#include "base/testi.h"
#include "shell/crea_controlli.h"
#include "vehicles/stato_mezzo.h"

namespace {

struct Scritta {
  std::string testo;
  platform::Rettangolo r;
  unsigned formato;
};

class Informazioni : public ::testing::Test {
 protected:
  void SetUp() override {
    crea_controlli();
    controlli_form1().Picture2.move(0, 0, 600, 297);
    controlli_form1().visualizza_info_fermata_partenza.set_checked(true);
    for (int n : {114, 116, 118, 120, 122, 124, 138, 140, 160, 162, 164, 166, 168, 170, 188})
    {
      std::string t("T");
      t += std::to_string(n);
      imposta_testo(n, t);
    }
    stato_linea.tratte.assign(600, record_tratta{});
    for (record_tratta& t : stato_linea.tratte) {
      t.pendenza = 100;
      t.velocita_linea = 30;  // 150 km/h
    }
    stato_corsa.scorrimento_cabina = 30;
    vista.colore_informazioni = 0x123456;
    // The view's surface keeps the font of whatever drew text on it last; the panels must set
    // their own.
    platform::Surface& s = vista_immagine();
    s.font_name = "courier";
    s.font_size = 30;
    s.font_bold = false;
  }
  void TearDown() override {
    controlli_form1().visualizza_info_fermata_partenza.set_checked(true);
    platform::set_time_of_day_source({});
  }

  static std::vector<Scritta> scritte(void (*pannello)()) {
    platform::Surface& s = vista_immagine();
    s.start_recording();
    pannello();
    std::vector<Scritta> v;
    for (const platform::DrawCall& c : s.stop_recording()) {
      if (c.primitive != platform::Primitive::DrawText) continue;
      EXPECT_EQ(c.pen, 0x123456u);
      v.push_back({c.text, {c.points[0].x, c.points[0].y, c.points[1].x, c.points[1].y}, c.format});
    }
    if (!v.empty()) {
      EXPECT_EQ(s.font_name, "arial");
      EXPECT_EQ(s.font_size, 10);
      EXPECT_TRUE(s.font_bold);
    }
    return v;
  }
  // The information panel's rows by row number.
  static std::map<int, std::string> righe() {
    std::map<int, std::string> m;
    for (const Scritta& s : scritte(scrivi_informazioni)) {
      const int k = (s.r.top - stato_corsa.scorrimento_cabina) / 20;
      EXPECT_EQ(s.r.left, 12);
      EXPECT_EQ(s.r.right, 182);
      EXPECT_EQ(s.r.top, stato_corsa.scorrimento_cabina + 20 * k);
      EXPECT_EQ(s.r.bottom, s.r.top + 20);
      EXPECT_EQ(s.formato, platform::DT_LEFT | platform::DT_VCENTER | platform::DT_SINGLELINE | platform::DT_NOCLIP);
      m[k] = s.testo;
    }
    return m;
  }
  // The stop panel's texts: 0 upper row, 1 lower row, 2 over both.
  static std::map<int, std::string> fermata() {
    std::map<int, std::string> m;
    const int32_t y0 = stato_corsa.scorrimento_cabina;
    for (const Scritta& s : scritte(scrivi_informazioni_fermata_partenza)) {
      EXPECT_EQ(s.r.left, 400);
      EXPECT_EQ(s.r.right, 600);
      EXPECT_TRUE(s.formato & platform::DT_CENTER);
      const int riga = s.r.top == y0 + 21 ? 1 : s.r.bottom == y0 + 42 ? 2 : 0;
      EXPECT_EQ(s.r.bottom - s.r.top, riga == 2 ? 41 : 20);
      m[riga] = s.testo;
    }
    return m;
  }
};

TEST_F(Informazioni, AllOptionsOffDrawNothingButTheDiagnosticRow) {
  stato_corsa.posizione_treno = 1000.2;
  EXPECT_TRUE(righe().empty());
  stato_corsa.opzioni_diagnostiche[0] = -1;
  EXPECT_EQ(righe(), (std::map<int, std::string>{{8, "  Non ci sono treni avanti "}}));
  stato_linea.treno_avanti_posizione = 1500.1;
  EXPECT_EQ(righe(), (std::map<int, std::string>{{8, "  Distanza del treno avanti  499"}}));
  stato_corsa.opzioni_diagnostiche[0] = 0;
  stato_corsa.opzioni_diagnostiche[1] = -1;
  stato_mezzo.pressione_serbatoio_pantografo = 5.37;
  EXPECT_EQ(righe(), (std::map<int, std::string>{{8, "  Pressione serbatoio primo alzamento 5.3"}}));
  stato_mezzo.pressione_serbatoio_pantografo = std::nan("");  // a reservoir of no volume
  EXPECT_EQ(righe(), (std::map<int, std::string>{{8, "  Pressione serbatoio primo alzamento 0.0"}}));
}

TEST_F(Informazioni, EachOptionItsRowAndValue) {
  StatoCorsa& c = stato_corsa;
  c.mostra_fps = c.mostra_penalita = c.mostra_tetto_velocita = 1;
  c.fotogrammi_al_secondo = 70;
  c.penalita_servizio = 12.9;
  c.penalita_conduzione = 0;
  c.penalita_linea = 100.5;
  stato_linea.tetto_velocita_kmh = 95;
  EXPECT_EQ(righe(), (std::map<int, std::string>{{0, "  T114   70"},
                                                 {1, "  T116   12"},
                                                 {2, "  T118   0"},
                                                 {3, "  T160   100"},
                                                 {5, "  T120   95"}}));
}

TEST_F(Informazioni, TheGradientUnderTheCabAndItsBlend) {
  stato_corsa.mostra_pendenza = 1;
  stato_corsa.base_visuale = 10;
  const struct {
    int32_t posizione;
    uint8_t pendenza_21, pendenza_20;
    const char* riga;
    int32_t g;
  } casi[] = {
      {1030, 88, 88, "  T162  - 12", 12},
      {1030, 105, 105, "  T162    5", -5},
      {1030, 100, 100, "  T162    0", 0},
      // Between sections: 6/13 of the one under the cab (-10) and 7/13 of the one behind (0).
      {1030, 90, 100, "  T162  - 5", 5},
      {1030, 110, 100, "  T162    5", -5},
  };
  for (const auto& k : casi) {
    stato_corsa.posizione_treno_intera = k.posizione;
    stato_linea.tratte[21].pendenza = k.pendenza_21;
    stato_linea.tratte[20].pendenza = k.pendenza_20;
    EXPECT_EQ(righe()[4], k.riga) << int{k.pendenza_21} << "/" << int{k.pendenza_20};
    EXPECT_EQ(stato_corsa.stato_pannello_informazioni, k.g);
  }
}

TEST_F(Informazioni, TheKilometricPositionWithThreeDigitsOfMetres) {
  stato_corsa.mostra_progressiva = 1;
  const struct {
    int32_t posizione;
    const char* valore;
  } casi[] = {{12007, "12.007"}, {999, "0.999"}, {0, "0.000"}, {3450, "3.450"}};
  for (const auto& k : casi) {
    stato_corsa.posizione_treno_intera = k.posizione;
    EXPECT_EQ(righe()[7], std::string("  T124   ") + k.valore);
  }
}

TEST_F(Informazioni, TheLineSpeedAheadTakesTheLowerZoneAfterItsCursorArrives) {
  StatoLinea& l = stato_linea;
  stato_corsa.mostra_velocita_avanti = 1;
  stato_corsa.posizione_treno_intera = 1000;  // the point looked at: 2000 m
  l.velocita_deviate[1] = {1900, 2100, 12};   // 60 km/h
  // The cursor starts at 0 and moves one zone per frame: the first frame still shows the line.
  EXPECT_EQ(righe()[6], "  T122   150");
  EXPECT_EQ(l.indice_deviate_avanti, 1);
  EXPECT_EQ(righe()[6], "  T122   60");
  // A slowdown lower still, two zones on: the cursor needs two frames to get there, and the zone
  // counts from the frame after.
  l.velocita_rallentamenti[1] = {500, 600, 4};
  l.velocita_rallentamenti[2] = {1950, 2050, 6};  // 30 km/h
  righe();
  EXPECT_EQ(righe()[6], "  T122   60");
  EXPECT_EQ(righe()[6], "  T122   30");
  EXPECT_EQ(l.indice_rallentamenti_avanti, 2);
  // Past the zones: the line again; a jump back moves the cursors back one per frame.
  stato_corsa.posizione_treno_intera = 5000;
  EXPECT_EQ(righe()[6], "  T122   150");
  stato_corsa.posizione_treno_intera = 0;
  righe();
  EXPECT_EQ(l.indice_rallentamenti_avanti, 1);
  EXPECT_EQ(l.indice_deviate_avanti, 1) << "never below the first zone";
  EXPECT_EQ(stato_corsa.velocita_linea_avanti_kmh, 150);
}

// A train standing at station 2 of 3, its dwell over, the stop point 40 m on.
class PannelloFermata : public Informazioni {
 protected:
  void SetUp() override {
    Informazioni::SetUp();
    StatoLinea& l = stato_linea;
    for (int k = 1; k <= 3; ++k) l.scenario.stazioni[static_cast<size_t>(k)].inizio = 1000 * k;
    stato_corsa.stazione_corrente = 2;
    punto_fermata_a(40);
    l.sosta_terminata = l.attesa_terminata = l.fermata_effettuata = 1;
    platform::set_time_of_day_source([this] { return ora_; });
  }
  double ora_ = 36000 + 7.5 / 6;  // in the shown part of the blink

  // Station k (the current one) laid out around the standing train at 2200 m so that its stop
  // point lies d metres ahead (the panel works the distance out again each time it is drawn).
  static void punto_fermata_a(int32_t d, size_t k = 2) {
    stato_corsa.posizione_treno_intera = 2200;
    record_stazione& s = stato_linea.scenario.stazioni[k];
    s.inizio = 2100;
    s.fine = 2200 + 64 + d;
    s.riferimento = 2200 + d;
  }
};

TEST_F(PannelloFermata, NothingIsDrawnInTheseCases) {
  StatoLinea& l = stato_linea;
  ASSERT_EQ(fermata(), (std::map<int, std::string>{{2, "T138"}}));
  const std::vector<std::function<void(bool)>> casi = {
      [](bool su) { controlli_form1().visualizza_info_fermata_partenza.set_checked(!su); },
      [](bool su) { stato_paesaggio.aggancio_visibile = su; },
      [&](bool su) { l.fase_taglio = su; },
      [&](bool su) { l.manovra_conclusa = su; },
      [&](bool su) { l.scenario.opzione_marmotte = su ? 2 : 0; },
      [&](bool su) { punto_fermata_a(su ? 10000 : 40); },
  };
  for (size_t i = 0; i < casi.size(); ++i) {
    casi[i](true);
    EXPECT_TRUE(fermata().empty()) << i;
    casi[i](false);
  }
  // A far stop point is shown while the first departure's window is open.
  punto_fermata_a(20000);
  l.finestra_partenza_iniziale = 1;
  EXPECT_FALSE(fermata().empty());
}

TEST_F(PannelloFermata, DepartureAuthorisedBlinksEveryTwoSecondsAndStaysSteadyWhenMoving) {
  int mostrati = 0;
  for (int k = 0; k < 24; ++k) {
    ora_ = 36000 + (k + 0.5) / 6;
    const bool mostrato = fermata().count(2) == 1;
    EXPECT_EQ(mostrato, k % 12 > 6) << k;
    mostrati += mostrato;
  }
  EXPECT_EQ(mostrati, 10) << "5/12 of each 2 s";
  stato_corsa.velocita_treno = -0.21;
  for (int k = 0; k < 12; ++k) {
    ora_ = 36000 + (k + 0.5) / 6;
    EXPECT_EQ(fermata()[2], "T138") << k;
  }
  // No next station: nothing to depart for.
  stato_corsa.stazione_corrente = 3;
  EXPECT_TRUE(fermata().empty());
}

TEST_F(PannelloFermata, TheRowsOfTheStopByItsState) {
  StatoLinea& l = stato_linea;
  struct Caso {
    int32_t sosta, partenza, prova, eseguita;
    std::map<int, std::string> atteso;
  };
  const Caso casi[] = {
      {0, 0, 0, 0, {{0, "T188"}}},                         // dwell still running
      {0, 1, 0, 0, {{0, "T188"}, {1, "T140  40"}}},        // departing with the dwell running
      {1, 1, 0, 0, {{2, "T138"}}},                         // dwell over: departing is cleared
      {0, 0, 2, 0, {{0, "T170"}, {1, "T166"}}},            // brake test asked
      {0, 0, 3, 0, {{0, "T170"}, {1, "T164"}}},            // brake test running
      {0, 0, 4, 0, {{0, "T170"}, {1, "T166"}}},
      {0, 0, 0, 1, {{0, "T168"}}},                         // test done, dwell running
      {1, 0, 1, 1, {}},                                    // test state 1: nothing
      {1, 0, 0, 1, {{2, "T138"}}},                         // test done and dwell over
  };
  for (const Caso& c : casi) {
    l.sosta_terminata = c.sosta;
    l.treno_in_partenza = c.partenza;
    l.stato_prova_freno = c.prova;
    l.prova_freno_eseguita = c.eseguita;
    EXPECT_EQ(fermata(), c.atteso) << c.sosta << c.partenza << c.prova << c.eseguita;
  }
  // A station with stop data in bytes 4 to 8 does not show the brake test.
  l.sosta_terminata = 0;
  l.stato_prova_freno = 3;
  l.scenario.stazioni[2].dati_fermata[6] = 1;
  EXPECT_EQ(fermata(), (std::map<int, std::string>{{0, "T188"}}));
  l.scenario.stazioni[2].dati_fermata[7] = 255;  // adding up to 256: as 0
  EXPECT_EQ(fermata(), (std::map<int, std::string>{{0, "T170"}, {1, "T164"}}));
}

TEST_F(PannelloFermata, AtTheEndOfTheScenarioOnlyTheDistanceOfADepartingTrain) {
  StatoLinea& l = stato_linea;
  stato_corsa.tempo_fine_scenario = 1.0;
  EXPECT_TRUE(fermata().empty());
  l.treno_in_partenza = 1;
  punto_fermata_a(-4);
  EXPECT_EQ(fermata(), (std::map<int, std::string>{{1, "T140 -4"}}));
  EXPECT_EQ(l.treno_in_partenza, 1);
  // At the first station the departing flag is cleared.
  stato_corsa.tempo_fine_scenario = 0;
  stato_corsa.stazione_corrente = 1;
  punto_fermata_a(-4, 1);
  l.sosta_terminata = 0;
  fermata();
  EXPECT_EQ(l.treno_in_partenza, 0);
}

}  // namespace
