// The panorama window and its darkening, the stars, the fog and the arc flash; the load checks of
// the panorama orientation codes and of the panorama pictures.
#include <gtest/gtest.h>

#include "support/program_end.h"

#include <cmath>
#include <cstdint>
#include <string>
#include <vector>

#include "consist/stato_convoglio.h"
#include "line/file_scenario.h"
#include "line/linea.h"
#include "line/record_codifica.h"
#include "line/stato_linea.h"
#include "platform/boxes.h"
#include "platform/files.h"
#include "platform/numbers.h"
#include "platform/surface.h"
#include "scenery/core/stato_scenario_vista.h"
#include "scenery/core/tabelle_iniziali.h"
#include "scenery/landscape/paesaggio.h"
#include "base/form1_controlli.h"
#include "base/messaggi.h"
#include "base/stato_corsa.h"
#include "support/file_linea.h"
#include "support/temp_folder.h"

namespace {

platform::Surface& vista_px() { return vista_immagine(); }

// A strip whose every column has its own colour: red and green carry the column number.
platform::Colore colonna(int x) { return platform::rgb(x % 256, x / 256, 77); }

class Cielo : public ::testing::Test {
 protected:
  void SetUp() override {
    inizializza_generale();
    controlli_form1().Picture2.move(0, 0, 600, 434);
    vista_px().fill_rect(0, 0, 600, 434, platform::rgb(1, 2, 3));
  }

  // A panorama already loaded for zone 0 (picture 1): both copies 3300 x 240, one colour a column.
  static void panorama_caricato() {
    StatoPaesaggio& p = stato_paesaggio;
    stato_linea.scenario.zone_sfondo[0].sfondo = 1;
    p.sfondo_caricato = 1;
    p.cielo_fisso_caricato = 0;
    for (platform::Surface& s : p.immagini_sfondo) {
      s.resize(3300, 240);
      for (int x = 0; x < 3300; ++x) s.fill_rect(x, 0, x + 1, 240, colonna(x));
    }
  }

  // The heading that gives the window `x` as its first strip column (orientation 0).
  static void direzione_per(int x) { stato_corsa.angolo_direzione_vista = (1350.0 - x) / 525.45 + 3.1415 / 2; }
};

TEST_F(Cielo, WindowCopiesOneOrTwoPiecesOfTheStrip) {
  struct Caso {
    int x;
    int copie;
    std::vector<std::pair<int, int>> colonne;  // view column, strip column
  };
  const Caso casi[] = {
      {2700, 1, {{0, 2700}, {599, 3299}}},
      {2701, 2, {{0, 2701}, {598, 3299}, {599, 0}}},
      {0, 1, {{0, 0}, {599, 599}}},
      {-1, 2, {{0, 3299}, {1, 0}, {599, 598}}},
      {1650 - 300, 1, {{300, 1650}}},
  };
  for (const Caso& c : casi) {
    SCOPED_TRACE(c.x);
    panorama_caricato();
    direzione_per(c.x);
    vista_px().start_recording();
    disegna_sfondo();
    const auto chiamate = vista_px().stop_recording();
    EXPECT_EQ(stato_paesaggio.scostamento_sfondo, c.x);
    EXPECT_EQ(static_cast<int>(chiamate.size()), c.copie);
    for (auto [v, s] : c.colonne) EXPECT_EQ(vista_px().get_pixel(v, 100), colonna(s)) << "view column " << v;
  }
}

TEST_F(Cielo, WindowRowsFollowTheVerticalShift) {
  panorama_caricato();
  platform::Surface& s = stato_paesaggio.immagini_sfondo[0];
  s.fill_rect(0, 36, 3300, 37, platform::rgb(200, 0, 0));
  stato_linea.scenario.zone_sfondo[0].spostamento_verticale = 10;
  direzione_per(1000);
  disegna_sfondo();
  EXPECT_EQ(vista_px().get_pixel(10, 0), platform::rgb(200, 0, 0));
  EXPECT_EQ(vista_px().get_pixel(10, 1), colonna(1010));
  EXPECT_EQ(vista_px().get_pixel(10, 192), platform::rgb(1, 2, 3));  // row 192 is not the panorama's
}

TEST_F(Cielo, HeadingIsBroughtIntoOneTurn) {
  // orientation code 580 is 180 degrees: 3.1415 exactly, which stays; the window starts at -301
  // (reduced once more it would start at 3001)
  struct Caso {
    const char* codice;
    double angolo;
    int x;
  };
  const Caso casi[] = {
      {"580", 3.1415 / 2, -301},
      {"400", 3.1415 / 2 + 4 * 6.283, 1350},   // several turns away: brought back fully
      {"400", 3.1415 / 2 - 3 * 6.283, 1350},
      {"759", 3.1415 / 2, static_cast<int>(platform::round_half_even(1350 - (359 * 3.1415 / 180 - 6.283) * 525.45))},
  };
  for (const Caso& c : casi) {
    SCOPED_TRACE(std::string(c.codice) + " " + std::to_string(c.angolo));
    panorama_caricato();
    std::string codici;
    for (int i = 0; i < 300; ++i) codici += c.codice;
    stato_linea.scenario.dati_sfondi[0] = codici;
    stato_corsa.angolo_direzione_vista = c.angolo;
    disegna_sfondo();
    EXPECT_EQ(stato_paesaggio.scostamento_sfondo, c.x);
    EXPECT_GT(stato_paesaggio.direzione_sfondo, -3.1415);
    EXPECT_LE(stato_paesaggio.direzione_sfondo, 3.1415);
  }
}

TEST_F(Cielo, OrientationCodesNeedMoreThan896Characters) {
  struct Caso {
    int lunghezza, zona;
    double gradi;
  };
  const Caso casi[] = {{896, 0, 0}, {896, 298, 0}, {897, 0, 180}, {897, 298, 180}, {897, 299, -400}, {0, 5, 0}};
  for (const Caso& c : casi) {
    SCOPED_TRACE(std::to_string(c.lunghezza) + " zone " + std::to_string(c.zona));
    std::string codici;
    while (static_cast<int>(codici.size()) < c.lunghezza) codici += "580";
    stato_linea.scenario.dati_sfondi[0] = codici.substr(0, static_cast<size_t>(c.lunghezza));
    EXPECT_EQ(decodifica_orientamento_sfondi(c.zona), c.gradi);
  }
  stato_linea.scenario.dati_sfondi[0] = std::string(900, ' ');
  stato_linea.scenario.dati_sfondi[0].replace(3, 3, " 45");
  EXPECT_EQ(decodifica_orientamento_sfondi(1), 45 - 400);  // blanks skipped
}

TEST_F(Cielo, DarkeningCycleOfSevenLinesTakesTwelveCalls) {
  StatoPaesaggio& p = stato_paesaggio;
  p.immagini_sfondo[1].resize(4, 7);
  p.immagini_sfondo[1].fill_rect(0, 0, 4, 7, platform::rgb(255, 255, 100));
  p.immagini_sfondo[0].resize(4, 7);
  p.immagini_sfondo[0].fill_rect(0, 0, 4, 7, platform::rgb(0, 0, 0));
  vista.luce_giorno = 0.5;
  p.luce_sfondo = 0.9;
  // scan lines written by each call (scan line r is row 6 - r)
  const std::vector<std::vector<int>> attese = {{0}, {4}, {}, {2}, {6}, {}, {1}, {5}, {}, {3}, {}, {}};
  std::vector<bool> scritta(7, false);
  for (size_t chiamata = 0; chiamata < attese.size(); ++chiamata) {
    SCOPED_TRACE(chiamata + 1);
    EXPECT_EQ(p.luce_sfondo, 0.9);
    luminosita_sfondo_varia();
    for (int r : attese[chiamata]) scritta[static_cast<size_t>(r)] = true;
    for (int r = 0; r < 7; ++r)
      EXPECT_EQ(p.immagini_sfondo[0].get_pixel(2, 6 - r),
                scritta[static_cast<size_t>(r)] ? platform::rgb(128, 128, 50) : platform::rgb(0, 0, 0))
          << "scan line " << r;
  }
  EXPECT_EQ(p.luce_sfondo, 0.5);
  EXPECT_EQ(p.riga_luminosita_sfondo, 0);
}

// A sky with its points set by hand, at night, with no veil.
class Stelle : public Cielo {
 protected:
  void SetUp() override {
    Cielo::SetUp();
    StatoPaesaggio& p = stato_paesaggio;
    p.immagini_sfondo[0].resize(3300, 40);
    p.immagini_sfondo[0].fill_rect(0, 0, 3300, 40, 0);
    vista.luce_giorno = 0.2;
    p.luce_sfondo = 0;
    p.luce_meteo = 1;
    stato_corsa.passo_tempo = 0;
  }
  static void punti(const std::vector<StatoPaesaggio::record_punto_cielo>& v) {
    StatoPaesaggio& p = stato_paesaggio;
    for (size_t i = 0; i < v.size(); ++i) p.stelle[i] = v[i];
    p.numero_stelle = static_cast<int32_t>(v.size()) - 1;
  }
  static int bianchi() {
    int n = 0;
    const platform::Surface& s = stato_paesaggio.immagini_sfondo[0];
    for (int y = 0; y < s.height(); ++y)
      for (int x = 0; x < s.width(); ++x) n += s.get_pixel(x, y) == platform::rgb(255, 255, 255);
    return n;
  }
};

TEST_F(Stelle, WeightAboveThresholdGivesStarsBySize) {
  struct Caso {
    int peso;
    double velo;
    int pixel;
  };
  // b = weight - threshold, rounded half to even; -0.5 rounds to 0 (one pixel), -0.6 to -1
  const Caso casi[] = {{0, 0.5, 1}, {0, 0.6, 0}, {0, 0, 1}, {2, 0, 1}, {3, 0, 2},
                       {4, 0, 2},   {5, 0, 3},   {6, 0, 3}, {7, 0, 4}, {8, 0, 4}, {9, 0, 6}};
  for (const Caso& c : casi) {
    SCOPED_TRACE(std::to_string(c.peso) + " veil " + std::to_string(c.velo));
    stato_paesaggio.immagini_sfondo[0].fill_rect(0, 0, 3300, 40, 0);
    stato_paesaggio.velo_stelle = c.velo;
    stato_paesaggio.luce_meteo = c.velo > 0 ? 0.5 : 1;  // the veil stays where it is
    stato_paesaggio.indice_stelle = 0;
    stato_paesaggio.scostamento_sfondo = 1000;  // window 950..1650
    punti({{1300, 20, static_cast<uint8_t>(c.peso)}});
    disegna_stelle();
    EXPECT_EQ(bianchi(), c.pixel);
  }
}

TEST_F(Stelle, WindowEdgesAndWrap) {
  struct Caso {
    int scostamento;
    std::vector<int> dentro, fuori;
  };
  const Caso casi[] = {
      {1000, {951, 1300, 1649}, {950, 1650, 100}},     // centre 1300: 950..1650
      {-200, {3051, 3299, 0, 449}, {3050, 450, 1650}},  // centre 100: wraps below 0
      {3100, {3051, 3299, 0, 449}, {3050, 450}},        // centre 100 from the other side
      {2900, {2851, 3299, 0, 249}, {2850, 250}},        // centre 3200: wraps past 3300
  };
  for (const Caso& c : casi) {
    SCOPED_TRACE(c.scostamento);
    stato_paesaggio.immagini_sfondo[0].fill_rect(0, 0, 3300, 40, 0);
    stato_paesaggio.indice_stelle = 0;
    stato_paesaggio.scostamento_sfondo = c.scostamento;
    std::vector<StatoPaesaggio::record_punto_cielo> v;
    for (int x : c.dentro) v.push_back({static_cast<int16_t>(x), 10, 0});
    for (int x : c.fuori) v.push_back({static_cast<int16_t>(x), 10, 0});
    punti(v);
    disegna_stelle();
    for (int x : c.dentro) EXPECT_EQ(stato_paesaggio.immagini_sfondo[0].get_pixel(x, 10), platform::rgb(255, 255, 255)) << x;
    for (int x : c.fuori) EXPECT_EQ(stato_paesaggio.immagini_sfondo[0].get_pixel(x, 10), 0u) << x;
  }
}

TEST_F(Stelle, BrightSkyPaintsNothing) {
  for (double luce : {0.74, 0.75}) {
    SCOPED_TRACE(luce);
    StatoPaesaggio& p = stato_paesaggio;
    p.immagini_sfondo[0].fill_rect(0, 0, 3300, 40, 0);
    p.luce_sfondo = luce;
    // a sweep in progress: the buffer drawn holds one segment from the sweep before
    p.numero_stelle = 5000;
    p.indice_stelle = 1;
    p.buffer_stelle_in_riempimento = -1;
    p.punti_stelle[1][0] = {500, 5};
    p.punti_stelle[1][1] = {501, 5};
    p.numero_punti_stelle[1] = 2;
    disegna_stelle();
    EXPECT_EQ(bianchi(), luce < 0.75 ? 1 : 0);
  }
}

TEST_F(Stelle, SkyPointFileIsMadeOnceBesideThePictureAndRead) {
  halvico_test::TempFolder cartella;
  StatoPaesaggio& p = stato_paesaggio;
  // a picture blue above row 20 only: the chosen points lie in the blue sky
  p.immagini_sfondo[0].resize(3300, 60);
  p.immagini_sfondo[0].fill_rect(0, 0, 3300, 60, platform::rgb(90, 90, 60));
  p.immagini_sfondo[0].fill_rect(0, 0, 3300, 20, platform::rgb(60, 90, 200));
  p.percorso_sfondo = cartella.path() + "/sfondo7";
  prepara_punti_cielo();
  std::string testo;
  ASSERT_TRUE(platform::read_file(p.percorso_sfondo + ".txt", testo));
  int righe = 0, in_cielo = 0;
  for (size_t i = 0, fine; (fine = testo.find("\r\n", i)) != std::string::npos; i = fine + 2) {
    ++righe;
    int x = 0, y = 0, peso = 0;
    ASSERT_EQ(std::sscanf(testo.substr(i, fine - i).c_str(), "%d,%d,%d", &x, &y, &peso), 3);
    EXPECT_GE(peso, 0);
    EXPECT_LE(peso, 9);
    in_cielo += y < 20;
  }
  EXPECT_EQ(righe, 3001);
  EXPECT_GT(in_cielo, 2990);
  EXPECT_EQ(p.numero_stelle, 3000);  // the index of the last point
  // read back: numbers three at a time, any separators; the last point counted past
  platform::write_file_atomic(p.percorso_sfondo + ".txt", "10,11,2\r\n 12 13 4\r\n14,15,9");
  prepara_punti_cielo();
  EXPECT_EQ(p.numero_stelle, 2);
  EXPECT_EQ(p.stelle[1].x, 12);
  EXPECT_EQ(p.stelle[2].peso, 9);
  EXPECT_EQ(p.stelle[3].x, 0);
}

// Sky points beyond what a point holds are held to its range (16-bit places, weights 0..255), not
// wrapped back onto the panorama, and the file is noted once in the log.
TEST_F(Stelle, SkyPointsOutOfRangeAreHeldToIt) {
  halvico_test::TempFolder cartella;
  StatoPaesaggio& p = stato_paesaggio;
  p.percorso_sfondo = cartella.path() + "/sfondo8";
  struct Caso {
    const char* riga;
    int16_t x, y;
    uint8_t peso;
    bool nota;
  };
  const Caso casi[] = {
      {"100,20,7", 100, 20, 7, false},
      {"1099511627776,-1099511627776,300", INT16_MAX, INT16_MIN, 255, true},  // +-2^40
      {"32768,-32769,-1", INT16_MAX, INT16_MIN, 0, true},
      {"99999999999999999999999,5,5", INT16_MAX, 5, 5, true},
      {"-32768,32767,255", INT16_MIN, INT16_MAX, 255, false},
  };
  for (const Caso& c : casi) {
    SCOPED_TRACE(c.riga);
    platform::clear_logged_notes();
    azzera_note_caricamento();
    platform::write_file_atomic(p.percorso_sfondo + ".txt", std::string(c.riga) + "\r\n1,1,1\r\n");
    prepara_punti_cielo();
    EXPECT_EQ(p.stelle[0].x, c.x);
    EXPECT_EQ(p.stelle[0].y, c.y);
    EXPECT_EQ(p.stelle[0].peso, c.peso);
    ASSERT_EQ(platform::logged_notes().size(), c.nota ? 1u : 0u);
    if (c.nota) {
      EXPECT_NE(platform::logged_notes()[0].find("sfondo8.txt"), std::string::npos);
    }
    // The note is kept for the box that tells the user once the load is over.
    EXPECT_EQ(stato_corsa.note_caricamento, platform::logged_notes());
  }
  azzera_note_caricamento();
}

// The fog row by visibility (table and formula), in the fade, and the solid fog above it.
TEST_F(Cielo, FogRowByVisibility) {
  struct Caso {
    double visibilita;
    int riga;
  };
  const Caso casi[] = {{201, 196}, {200, 196}, {460, 191}, {450, 192}, {10, 248}, {23, 248}, {500, 191}};
  vista.colore_nebbia.colore = static_cast<int32_t>(platform::rgb(180, 180, 180));
  for (const Caso& c : casi) {
    SCOPED_TRACE(c.visibilita);
    vista_px().fill_rect(0, 0, 600, 434, platform::rgb(1, 2, 3));
    stato_paesaggio.visibilita_nebbia = c.visibilita;
    disegna_nebbia();
    EXPECT_EQ(stato_paesaggio.riga_nebbia, c.riga);
    EXPECT_EQ(stato_paesaggio.distanza_nebbia, c.visibilita);
    EXPECT_EQ(stato_paesaggio.ingresso_nebbia, 325);
    EXPECT_EQ(vista_px().get_pixel(300, c.riga - 1), platform::rgb(180, 180, 180));
    EXPECT_EQ(vista_px().get_pixel(300, c.riga + 110), platform::rgb(1, 2, 3));
    // the band is fully fog at its edges higher than at its centre
    EXPECT_NE(vista_px().get_pixel(300, c.riga + 40), platform::rgb(180, 180, 180));
    EXPECT_EQ(vista_px().get_pixel(0, c.riga + 29), platform::rgb(180, 180, 180));
  }
}

TEST_F(Cielo, FogFadeRecedesIntoTheSkyAndEnds) {
  StatoPaesaggio& p = stato_paesaggio;
  p.visibilita_nebbia = 0;
  p.ingresso_nebbia = 100;
  p.riga_nebbia_salvata = 196;
  p.visibilita_nebbia_iniziale = 150;
  stato_corsa.passo_tempo = 0;
  disegna_nebbia();
  EXPECT_EQ(p.riga_nebbia, 25);
  EXPECT_EQ(p.distanza_nebbia, 150);
  // a frame that brings the fade to 0 clears the fading distance and draws nothing
  stato_corsa.passo_tempo = 1;
  stato_corsa.velocita_treno = 100;
  vista_px().fill_rect(0, 0, 600, 434, platform::rgb(1, 2, 3));
  disegna_nebbia();
  EXPECT_EQ(p.ingresso_nebbia, 0);
  EXPECT_EQ(p.distanza_nebbia, 0);
  EXPECT_EQ(vista_px().get_pixel(300, 10), platform::rgb(1, 2, 3));
}

TEST_F(Cielo, FogBankVisibilityByDistance) {
  auto& punti = stato_linea.punti_linea;
  punti.assign(3000, {});
  for (size_t i = 0; i < punti.size(); ++i) punti[i] = {static_cast<double>(i), 0.0};
  stato_corsa.osservatore_x = 100;
  stato_corsa.retro_x = 90;
  stato_corsa.direzione_x = 10;
  stato_corsa.posizione_treno = 100;
  stato_corsa.posizione_treno_intera = 100;
  struct Caso {
    double avanti;
    int visibilita_banco, vista_come;
  };
  // a thin bank looks like 205 m from afar; near it shows its own; below 20 m counts as 20 m
  const Caso casi[] = {{600, 300, 205}, {20, 300, 300}, {600, 100, 205}, {100, 100, 100}, {20, 10, 20}};
  for (const Caso& c : casi) {
    SCOPED_TRACE(std::to_string(c.avanti) + " " + std::to_string(c.visibilita_banco));
    StatoPaesaggio& p = stato_paesaggio;
    p.visibilita_nebbia = 0;
    p.ingresso_nebbia = 0;
    p.posizione_banco_nebbia = 100 + c.avanti;
    p.visibilita_banco_nebbia = c.visibilita_banco;
    disegna_nebbia();
    const double atteso = std::round(vista.proiezione_y1 + 5.75 * vista.proiezione_scala_y_ridotta -
                                     std::pow(c.vista_come - 20.0, 0.3) / 0.064 + 74.2);
    EXPECT_TRUE(std::isfinite(p.riga_nebbia));
    EXPECT_NEAR(p.riga_nebbia, atteso, 1.0);
    EXPECT_EQ(p.distanza_nebbia, c.avanti + c.visibilita_banco);
  }
}

TEST_F(Cielo, ArcFlashesWhileItDecaysAndTakesThePenaltyOnce) {
  vista.tavolozza[elemento::arco].colore = static_cast<int32_t>(platform::rgb(210, 220, 255));
  StatoPaesaggio& p = stato_paesaggio;
  stato_corsa.passo_tempo = 0.02;
  stato_convoglio.servizio_viaggiatori = 2;
  vista.luce_giorno = 1;
  p.intensita_arco = 1.0;
  p.dimensione_arco = {3, 4};
  const bool lampi[] = {true, true, true, true, true, false};
  for (int f = 0; f < 6; ++f) {
    SCOPED_TRACE(f);
    vista_px().fill_rect(0, 0, 600, 434, 0);
    disegna_arco();
    EXPECT_EQ(vista_px().get_pixel(300, 200) == platform::rgb(210, 220, 255), lampi[f]);
  }
  EXPECT_EQ(stato_corsa.penalita_linea, 3);
  EXPECT_EQ(stato_corsa.penalita_conduzione, 3);
  EXPECT_EQ(stato_corsa.penalita_servizio, 0);  // open air in daylight
  // a second arc raised before the first has died takes no penalty
  p.intensita_arco = 0.5;
  p.intensita_arco_disegnata = 0.1;
  p.dimensione_arco = {5, 5};
  disegna_arco();
  EXPECT_EQ(stato_corsa.penalita_linea, 3);
  // a faint arc takes the penalty but shows no flash
  p.intensita_arco = 0.005;
  p.intensita_arco_disegnata = 0;
  vista_px().fill_rect(0, 0, 600, 434, 0);
  disegna_arco();
  EXPECT_EQ(stato_corsa.penalita_linea, 8);
  EXPECT_EQ(vista_px().get_pixel(300, 200), 0u);
}

TEST_F(Cielo, ArcServicePenaltyByTunnelDaylightAndService) {
  struct Caso {
    bool galleria;
    double luce;
    int servizio;
    double penalita;
  };
  const Caso casi[] = {{false, 0.7, 2, 0},        {false, 1.0, 2, 0}, {true, 1.0, 2, 10},
                       {false, 0.0, 2, 9.99999}, {true, 0.0, 1, 0},  {false, 0.35, 2, 4.999995}};
  for (const Caso& c : casi) {
    SCOPED_TRACE(std::to_string(c.galleria) + " " + std::to_string(c.luce));
    stato_linea.tratte.assign(20, {});
    if (c.galleria) stato_linea.tratte[10].galleria = 1;
    stato_corsa.posizione_treno_intera = 510;
    stato_corsa.penalita_servizio = 0;
    stato_convoglio.servizio_viaggiatori = c.servizio;
    vista.luce_giorno = c.luce;
    stato_paesaggio.intensita_arco = 1;
    stato_paesaggio.intensita_arco_disegnata = 0;
    stato_paesaggio.dimensione_arco = {1, 10};
    disegna_arco();
    EXPECT_NEAR(stato_corsa.penalita_servizio, c.penalita, 1e-9);
    EXPECT_EQ(stato_paesaggio.dimensione_arco[1], 0);
  }
}

// The picture of a zone and its sky points come from the program folder: the common panoramas from
// "bmp", the line's own from "scenari" under the line's name; a picture too small ends the run with
// a message naming it.
TEST(CieloCaricamento, PicturesAndSkyPointsLieUnderTheProgramFolder) {
  halvico_test::TempFolder cartella;
  std::string bmp;
  ASSERT_TRUE(platform::read_file(std::string(HALVICO_PROGRAM_DIR) + "/bmp/sfondo1.bmp", bmp));
  cartella.write("bmp/sfondo3.bmp", bmp);
  cartella.write("scenari/Linea_sfondo2.bmp", bmp);
  platform::set_program_folder(cartella.path());
  stato_corsa.cartella_programma = cartella.path();
  stato_corsa.nome_percorso = "Linea";
  stato_linea.scenario.zone_sfondo[0].cielo_fisso = 1;
  struct Caso {
    int32_t numero;
    const char* file;
  };
  for (const Caso& c : {Caso{3, "bmp/sfondo3"}, Caso{102, "scenari/Linea_sfondo2"}}) {
    SCOPED_TRACE(c.file);
    EXPECT_EQ(carica_immagini_sfondo(c.numero), c.numero);
    EXPECT_EQ(stato_paesaggio.immagini_sfondo[0].width(), 3300);
    EXPECT_EQ(stato_paesaggio.immagini_sfondo[1].height(), stato_paesaggio.altezza_panorama);
    EXPECT_TRUE(platform::file_exists(cartella.path() + "/" + c.file + ".txt"));
    EXPECT_EQ(stato_paesaggio.numero_stelle, 3000);
  }
  platform::set_program_folder("");
}

// The zone of the train and the loads: before the first zone's start zone 0; picture 0 shows
// picture 1; the same picture and sky byte keeps what is loaded; another sky byte loads again.
TEST(CieloCaricamento, ZoneChoiceAndReloads) {
  halvico_test::TempFolder cartella;
  std::string bmp;
  ASSERT_TRUE(platform::read_file(std::string(HALVICO_PROGRAM_DIR) + "/bmp/sfondo1.bmp", bmp));
  cartella.write("bmp/sfondo1.bmp", bmp);
  cartella.write("bmp/sfondo2.bmp", bmp);
  platform::set_program_folder(cartella.path());
  stato_corsa.cartella_programma = cartella.path();
  controlli_form1().Picture2.move(0, 0, 600, 434);
  auto& zone = stato_linea.scenario.zone_sfondo;
  zone[0] = {500, 0, 0, 0};
  zone[1] = {1000, 1, 0, 0};
  zone[2] = {2000, 1, 0, 1};
  zone[3] = {3000, 2, 0, 1};
  struct Caso {
    double posizione;
    int32_t zona, sfondo, cielo_fisso;
    bool caricato;
  };
  const Caso casi[] = {
      {100, 0, 1, 0, true},    // before the first zone; picture 0 becomes 1
      {1500, 1, 1, 0, false},  // same picture, same sky byte
      {2500, 2, 1, 1, true},   // same picture, fixed sky
      {3500, 3, 2, 1, true},   // another picture
      {2999, 2, 1, 1, true},   // back again
      {-50, 0, 1, 0, true},
  };
  for (const Caso& c : casi) {
    SCOPED_TRACE(c.posizione);
    stato_corsa.posizione_treno = c.posizione;
    // a mark on the displayed copy survives only when nothing is loaded
    if (stato_paesaggio.immagini_sfondo[0].width() > 0) stato_paesaggio.immagini_sfondo[0].set_pixel(5, 5, 0x123456);
    disegna_sfondo();
    EXPECT_EQ(stato_paesaggio.zona_sfondo, c.zona);
    EXPECT_EQ(stato_paesaggio.sfondo_caricato, c.sfondo);
    EXPECT_EQ(stato_paesaggio.cielo_fisso_caricato, c.cielo_fisso);
    EXPECT_EQ(stato_paesaggio.immagini_sfondo[0].get_pixel(5, 5) != 0x123456u, c.caricato);
  }
  EXPECT_EQ(zone[0].sfondo, 1);
  platform::set_program_folder("");
}

TEST(CieloCaricamento, PictureTooSmallEndsTheRunNamingIt) {
  halvico_test::TempFolder cartella;
  std::string bmp;
  ASSERT_TRUE(platform::read_file(std::string(HALVICO_PROGRAM_DIR) + "/bmp/immagine_attesa.bmp", bmp));
  cartella.write("bmp/sfondo4.bmp", bmp);
  platform::set_program_folder(cartella.path());
  stato_corsa.cartella_programma = cartella.path();
  EXPECT_PROGRAM_ENDS_PRINTING(carica_immagini_sfondo(4), 1, "sfondo4.bmp.*3300");
}

// A panorama cut short, in half or by its last byte, is no picture: the run ends naming it.
TEST(CieloCaricamento, APanoramaCutShortEndsTheRunNamingIt) {
  halvico_test::TempFolder cartella;
  std::string bmp;
  ASSERT_TRUE(platform::read_file(std::string(HALVICO_PROGRAM_DIR) + "/bmp/sfondo1.bmp", bmp));
  platform::set_program_folder(cartella.path());
  stato_corsa.cartella_programma = cartella.path();
  for (size_t taglia : {bmp.size() / 2, bmp.size() - 1}) {
    SCOPED_TRACE(taglia);
    cartella.write("bmp/sfondo5.bmp", bmp.substr(0, taglia));
    EXPECT_PROGRAM_ENDS_PRINTING(carica_immagini_sfondo(5), 1, "sfondo5.bmp.*non leggibile");
  }
  platform::set_program_folder("");
}

// Orientation codes outside 0..359 degrees are refused when the scenario is read.
TEST(CieloCaricamento, OrientationCodesOutOfRangeAreRefusedAtLoad) {
  halvico_test::TempFolder cartella;
  platform::set_program_folder(cartella.path());
  struct Caso {
    const char* codice_zona1;
    bool zona1_in_uso;
    int32_t esito;
  };
  const Caso casi[] = {{"400", true, 0}, {"759", true, 0}, {"760", true, errore_file_scenario},
                       {"399", true, errore_file_scenario}, {"999", false, 0}, {"", true, errore_file_scenario}};
  for (const Caso& c : casi) {
    SCOPED_TRACE(c.codice_zona1);
    stato_linea.reset();
    record_scenario s = halvico_test::scenario_prova("Linea", "S1", 0);
    std::string codici = "450" + std::string(c.codice_zona1);
    while (codici.size() < 897) codici += " ";
    s.dati_sfondi[0] = codici;
    if (c.zona1_in_uso) s.zone_sfondo[1].posizione = 1000;
    int32_t punti = 0, blocchi = 0;
    ASSERT_TRUE(limiti_linea(s.lunghezza_linea, punti, blocchi));
    cartella.write("scenari/Linea_S1.si3", codifica_scenario(s));
    cartella.write("scenari/Linea_linea.da3",
                   codifica_punti_linea(std::vector<record_punto_linea>(static_cast<size_t>(punti) + 1)));
    cartella.write("scenari/Linea_S1.da3",
                   codifica_tratte(std::vector<record_tratta>(static_cast<size_t>(blocchi) + 1)));
    EXPECT_EQ(leggi_file_percorso("Linea", "S1"), c.esito);
  }
  platform::set_program_folder("");
}

}  // namespace
