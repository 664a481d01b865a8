// Pictures placed along the line, the coupling scene and the coupling sequence.
#include <gtest/gtest.h>

#include <cmath>
#include <cstdio>
#include <functional>
#include <string>
#include <vector>

#include "consist/stato_convoglio.h"
#include "line/stato_linea.h"
#include "line/tipi_oggetto.h"
#include "platform/clock.h"
#include "platform/numbers.h"
#include "platform/surface.h"
#include "platform/timer.h"
#include "scenery/core/sfumature.h"
#include "scenery/core/stato_scenario_vista.h"
#include "scenery/core/vista_fixture.h"
#include "scenery/landscape/paesaggio.h"
#include "base/form1_controlli.h"
#include "base/stato_corsa.h"
#include "shell/crea_controlli.h"
#include "support/linea_memoria.h"
#include "support/vista_linea.h"
#include "base/testi.h"
#include "platform/files.h"
#include "support/scripted_boxes.h"
#include "support/temp_folder.h"
#include "vehicles/stato_mezzo.h"
#include "support/disegni_vista.h"

namespace {

using halvico_test::registra;
using platform::DrawCall;
using platform::Primitive;

// A 24-bit BMP of `w` x `h` pixels, every pixel from `colore(x, y)` (0x00RRGGBB).
std::string bmp(int w, int h, const std::function<uint32_t(int, int)>& colore) {
  // Rows of a BMP are padded to a multiple of 4 bytes: w = 4 takes 12 bytes as it is, w = 3 takes
  // 9 and is padded to 12.
  const int riga = (w * 3 + 3) / 4 * 4;
  // The pixels start at 54, after the 14-byte file header and the 40-byte info header. A 4 x 2
  // picture has 2 x 12 = 24 bytes of pixels and 78 in all.
  const uint32_t dati = static_cast<uint32_t>(riga * h), totale = 54 + dati;
  std::string b(totale, '\0');
  // Writes the bytes lowest first, as the format wants, whatever the byte order of the machine.
  // The string starts as zeros, so the header fields not set below, such as the compression, stay
  // 0.
  auto u32 = [&](size_t o, uint32_t v) {
    for (int i = 0; i < 4; ++i) b[o + static_cast<size_t>(i)] = static_cast<char>((v >> (8 * i)) & 0xFF);
  };
  b[0] = 'B';
  b[1] = 'M';
  u32(2, totale);
  u32(10, 54);
  u32(14, 40);
  u32(18, static_cast<uint32_t>(w));
  // A positive height means that the rows are stored from the bottom up, which the pixel loop has
  // to follow.
  u32(22, static_cast<uint32_t>(h));
  b[26] = 1;
  b[28] = 24;
  u32(34, dati);
  for (int y = 0; y < h; ++y)
    for (int x = 0; x < w; ++x) {
      // Row 0 of the data is the bottom of the picture, so for h = 2 the first row written asks
      // `colore` for y = 1. Callers can thus count y from the top.
      const uint32_t c = colore(x, h - 1 - y);
      const size_t o = 54 + static_cast<size_t>(y * riga + x * 3);
      // The bytes of a pixel go blue, green, red, the reverse of the way 0x00RRGGBB reads.
      b[o] = static_cast<char>(c & 0xFF);
      b[o + 1] = static_cast<char>((c >> 8) & 0xFF);
      b[o + 2] = static_cast<char>((c >> 16) & 0xFF);
    }
  return b;
}

// Fixture with a straight 6000 m line of 120 empty sections in full daylight, and one real picture
// file on disk. Tests place a picture object followed by its companion, so in a section filled
// that way the picture is `oggetti[0]` and the companion `oggetti[1]`.
class Immagini : public VistaTest {
 protected:
  void SetUp() override {
    VistaTest::SetUp();
    controlli_form1().Picture2.move(0, 0, 600, 434);
    linea_dritta(6000, 0);
    tratte(120);
    vista.luce_giorno = 1;
    stato_corsa.cartella_programma = cartella_.path();
    // Route and train name form the prefix of the picture's file name: "L" and "S" with the table
    // entry "immagine1.bmp" give L_S_immagine1.bmp in the folder scenari.
    stato_corsa.nome_percorso = "L";
    stato_corsa.nome_treno = "S";
    // Picture 1: 4 x 2, a white pixel, a near-white one and greys.
    cartella_.write("scenari/L_S_immagine1.bmp", bmp(4, 2, [](int x, int y) -> uint32_t {
                      if (x == 0 && y == 0) return 0xFFFFFF;
                      if (x == 1 && y == 0) return 0xFFFFFE;
                      return 0xC86432;
                    }));
    // The table holds the name without the prefix. Entry 2 is left blank for the case of a picture
    // number that has no file.
    stato_linea.file_immagini_scenario[1] = "immagine1.bmp";
    stato_linea.file_immagini_scenario[2] = "";
  }
  void TearDown() override {
    // A test that ends early may leave the recording on or a coupling timer running. Both are
    // stopped here, before the base class takes its own part down, so that neither reaches into
    // the next test.
    if (vista_immagine().recording()) vista_immagine().stop_recording();
    ControlliForm2& f = controlli_form2();
    for (platform::Timer* t : {&f.Timer_aggancio_errore, &f.timer_aggancio_meccanico, &f.timer_aggancio_pneumatico,
                               &f.timer_aggancio_fine})
      t->set_enabled(false);
    VistaTest::TearDown();
  }
  static int conta(const std::vector<DrawCall>& c, Primitive p) {
    int n = 0;
    // The comparison adds 1 for a match and 0 otherwise.
    for (const DrawCall& d : c) n += d.primitive == p;
    return n;
  }
  // Draws the picture object in slot `slot` of section `s`.
  static std::vector<DrawCall> disegna(int32_t s, int32_t slot = 0) {
    // The slot is that of the picture object itself, not of its companion. Only what is drawn
    // during this call is returned.
    return registra([&] { disegna_immagine(s, slot); });
  }
  halvico_test::TempFolder cartella_;
};

// Metre of a picture whose p1 is 500 x offset + file: 50 x (section - 1) + offset.
TEST_F(Immagini, TwentyPicturesTakeEverySlotAndATwentyFirstWaitsForOneGivenBack) {
  treno(0);
  // Sections 10 to 30 make 21 pictures, one more than the slots 1 to 20. Each p1 is 5001, that is
  // 10 m into the section and file 1, so the picture of section 10 stands at 50 x 9 + 10 = 460 m.
  for (int s = 10; s <= 30; ++s) {
    halvico_test::metti_oggetto(s, oggetto_immagine, 10 * 500 + 1, 0, 0, 200, 5);
    halvico_test::metti_oggetto(s, oggetto_posto_immagine, 10 * 500 + 1);
  }
  // A picture that is drawn shows up as two StretchBlt calls and one that is not as none; the
  // tests below count on this as well.
  for (int s = 10; s < 30; ++s) EXPECT_EQ(conta(disegna(s), Primitive::StretchBlt), 2) << s;
  // A taken slot holds its own number and a free one holds 0. Index 0 is no slot, which lets a p5
  // of 0 in the companion mean that the picture has none.
  for (int k = 1; k <= 20; ++k) EXPECT_EQ(stato_paesaggio.immagini_in_uso[static_cast<size_t>(k)], k);
  EXPECT_EQ(conta(disegna(30), Primitive::StretchBlt), 0);
  EXPECT_EQ(stato_linea.tratte[30].oggetti[1].p5, 0);
  // The release of the picture of section 14 gives its slot back.
  const uint8_t k = stato_linea.tratte[14].oggetti[1].p5;
  // A release has three parts: the companion forgets the slot, the table marks it free, and mode 2
  // is run for it. `k` has to be read before the companion is cleared.
  stato_linea.tratte[14].oggetti[1].p5 = 0;
  stato_paesaggio.immagini_in_uso[k] = 0;
  disegna_immagine_aggiorna(2, k, 0, 0, 0, 0);
  EXPECT_EQ(conta(disegna(30), Primitive::StretchBlt), 2);
  // Only the slot just given back was free, so the waiting picture must have taken exactly that
  // one.
  EXPECT_EQ(stato_linea.tratte[30].oggetti[1].p5, k);
}

TEST_F(Immagini, NearTheEndsOfTheCurrentStationsZoneAPictureIsNotDrawn) {
  // The zone runs from 1000 to 2600, so it is 1600 m long. Pictures are drawn from 80 m after its
  // start to 80 m before its end, both limits included: 1600 - 80 = 1520 is drawn and 1521 is not.
  const struct {
    int dentro;
    bool disegnata;
  } casi[] = {{79, false}, {80, true}, {1520, true}, {1521, false}};
  treno(0);
  record_stazione& st = stato_linea.scenario.stazioni[1];
  st.inizio = 1000;
  st.fine = 2600;
  stato_corsa.stazione_corrente = 1;
  for (const auto& c : casi) {
    // Objects and slots are cleared for each case, so that a picture of the case before can
    // neither be drawn nor hold a slot.
    stato_linea.tratte.assign(120, {});
    const int m = 1000 + c.dentro;  // section 21 starts its metres at 1000
    // For 80 m inside, m = 1080 falls in section 80 / 50 + 21 = 22, which starts at 1050. The
    // offset is 30 and p1 = 30 x 500 + 1 = 15001. The largest offset, 49, gives 24501, which still
    // fits in 16 bits.
    const int s = (m - 1000) / 50 + 21;
    const auto p1 = static_cast<int16_t>((m - 50 * (s - 1)) * 500 + 1);
    halvico_test::metti_oggetto(s, oggetto_immagine, p1, 0, 0, 200, 5);
    halvico_test::metti_oggetto(s, oggetto_posto_immagine, p1);
    stato_paesaggio.immagini_in_uso = {};
    EXPECT_EQ(conta(disegna(s), Primitive::StretchBlt), c.disegnata ? 2 : 0) << c.dentro;
  }
}

// The shading of one slot, pixel by pixel: white stays white, channels are held within 0..255.
TEST_F(Immagini, ShadingKeepsPureWhiteAndHoldsChannelsInAByte) {
  // The greyish pixel is 0xC86432, or (200, 100, 50). Half light gives (100, 50, 25). An own light
  // is given in tenths: 3 gives (60, 30, 15), while 20 doubles the channels and 400 is held at
  // 255. Only a pixel with all three channels at 255 escapes the shading.
  const struct {
    int x, y;
    double giorno;
    int luce_propria;
    platform::Colore atteso;
  } casi[] = {
      {0, 0, 0.3, 0, platform::rgb(255, 255, 255)},  // pure white in dim light
      {1, 0, 0.5, 0, platform::rgb(128, 128, 127)},  // (255, 255, 254) is shaded
      {2, 0, 0.5, 0, platform::rgb(100, 50, 25)},
      {2, 0, 0.0, 3, platform::rgb(60, 30, 15)},     // own light 0.3 at night
      {2, 0, 0.0, 20, platform::rgb(255, 200, 100)}, // own light 2.0: held at 255
  };
  treno(100);
  platform::Surface& im = stato_paesaggio.Picture_oggetto[1];
  for (const auto& c : casi) {
    // The shading changes the pixels of the slot's surface in place, so the file is loaded again
    // for each case; otherwise the second case would shade the result of the first.
    ASSERT_TRUE(im.load_bitmap(cartella_.path() + "/scenari/L_S_immagine1.bmp"));
    disegna_immagine_aggiorna(0, 1, 0, 0, 0, 0);
    vista.luce_giorno = c.giorno;
    disegna_immagine_aggiorna(1, 1, c.luce_propria, 0, 100, 300);  // at the train: no fading
    EXPECT_EQ(im.get_pixel(c.x, c.y), c.atteso) << c.x << " " << c.giorno << " " << c.luce_propria;
  }
}

TEST_F(Immagini, TheCompanionMovesThePictureInItsDirectionFromTwiceItsDistance) {
  // The last two digits of 3050, doubled, give the 100 m at which the motion starts, hence the
  // cases at 101 and 99. Direction 0 moves along +x, 90 along -y and 180 along -x. At 60 m the
  // shift is still 1 and not more: it grows by one time step for each drawing and is not worked
  // out from the distance.
  const struct {
    int direzione;
    double davanti;  // metres from the train to the picture
    double dx, dy;
  } casi[] = {{90, 101, 0, 0}, {90, 99, 0, -1}, {180, 99, -1, 0}, {0, 60, 1, 0}};
  for (const auto& c : casi) {
    stato_linea.tratte.assign(120, {});
    stato_paesaggio.immagini_in_uso = {};
    halvico_test::metti_oggetto(20, oggetto_immagine, 10 * 500 + 1, 0, 0, 200, 5);
    // p4 = 3050: own light 0.3, motion from 100 m before the picture at 1 m/s.
    halvico_test::metti_oggetto(20, oggetto_posto_immagine, 10 * 500 + 1, static_cast<int16_t>(c.direzione), 100,
                                3050);
    // The picture stands at 50 x 19 + 10 = 960 m. The train is placed after the objects and before
    // the drawing that advances the motion.
    treno(960 - c.davanti);
    stato_corsa.passo_tempo = 1;
    disegna(20);
    // The shift is kept by slot and not by object, so the slot is looked up in the companion after
    // the drawing has assigned it.
    const auto& sp = stato_paesaggio.spostamento_immagine[stato_linea.tratte[20].oggetti[1].p5];
    EXPECT_NEAR(sp[0], c.dx, 1e-3) << c.direzione << " " << c.davanti;
    EXPECT_NEAR(sp[1], c.dy, 1e-3) << c.direzione << " " << c.davanti;
  }
}

TEST_F(Immagini, HundredsDigitOneOfP5PutsThePictureToTheRight) {
  treno(0);
  // p5 = 165: to the right, stretch mode 3, range 5 (500 m); p5 = 65: the same to the left.
  halvico_test::metti_oggetto(20, oggetto_immagine, 10 * 500 + 1, 300, 0, 200, 165);
  halvico_test::metti_oggetto(20, oggetto_posto_immagine, 10 * 500 + 1);
  halvico_test::metti_oggetto(20, oggetto_immagine, 10 * 500 + 1, 300, 0, 200, 65);
  // Both pictures are in section 20: the companion lies between them in slot 1, so the second
  // picture is in slot 2.
  const auto destra = disegna(20, 0), sinistra = disegna(20, 2);
  ASSERT_EQ(conta(destra, Primitive::StretchBlt), 2);
  ASSERT_EQ(conta(sinistra, Primitive::StretchBlt), 2);
  // Moved by 300^1.2 / 100 of the horizontal scale to either side of the anchor.
  disegna_immagine_calcola_posizione(960);
  // The scale comes from the projection of metre 960 just above, so that call must stay before
  // this line. 300^1.2 is about 939, which makes the shift about 9.39 times the scale.
  const double spostamento = std::pow(300, 1.2) * vista.proiezione_scala_x / 100;
  // The two pictures lie one shift to either side, hence twice the shift. The tolerance allows for
  // both positions being rounded to whole pixels.
  EXPECT_NEAR(destra[0].points[0].x - sinistra[0].points[0].x, 2 * spostamento, 1.01);
}

// Faults of the scenario data: no companion, a stale or foreign slot, bad file numbers, negative
// sizes. None draws from a wrong slot or writes into another object.
TEST_F(Immagini, BadObjectsDrawNothingOrDrawSafely) {
  treno(0);
  // No companion: drawn standing still; the other objects keep their values and no slot stays taken.
  halvico_test::metti_oggetto(20, oggetto_tabelle, 7, 0, 0, 0, 33);
  halvico_test::metti_oggetto(20, oggetto_immagine, 10 * 500 + 1, 0, 0, 200, 45);
  EXPECT_EQ(conta(disegna(20, 1), Primitive::StretchBlt), 2);
  // The table object before the picture and the picture's own p5 are the places a slot number
  // could land in by mistake when there is no companion to hold it.
  EXPECT_EQ(stato_linea.tratte[20].oggetti[0].p5, 33);
  EXPECT_EQ(stato_linea.tratte[20].oggetti[1].p5, 45);
  EXPECT_EQ(stato_paesaggio.immagini_in_uso, (std::array<int32_t, 21>{}));

  // A companion naming slot 37, or a slot that is free: the picture is loaded afresh into slot 1.
  for (uint8_t stantio : {37, 3}) {
    // 37 lies beyond the last slot, 20. 3 is a valid number, but its entry in the table is 0, so
    // nothing is loaded there. With all slots free, the first one is taken in both cases.
    stato_linea.tratte[21] = {};
    stato_paesaggio.immagini_in_uso = {};
    halvico_test::metti_oggetto(21, oggetto_immagine, 10 * 500 + 1, 0, 0, 200, 5);
    halvico_test::metti_oggetto(21, oggetto_posto_immagine, 10 * 500 + 1, 0, 0, 0, stantio);
    EXPECT_EQ(conta(disegna(21), Primitive::StretchBlt), 2);
    EXPECT_EQ(stato_linea.tratte[21].oggetti[1].p5, 1);
  }

  // File numbers outside the table or without a file, negative sizes.
  const struct {
    int16_t p1, p2, p3, p4;
    int stretch;
  } casi[] = {
      {10 * 500 + 150, 0, 0, 200, 0},  // file 150
      {-(10 * 500 + 1), 0, 0, 200, 0}, // negative
      {10 * 500 + 2, 0, 0, 200, 0},    // empty name
      {10 * 500 + 1, -300, -50, -200, 2},  // negative sizes: drawn with no size at the anchor
  };
  for (const auto& c : casi) {
    stato_linea.tratte[22] = {};
    stato_paesaggio.immagini_in_uso = {};
    halvico_test::metti_oggetto(22, oggetto_immagine, c.p1, c.p2, c.p3, c.p4, 5);
    halvico_test::metti_oggetto(22, oggetto_posto_immagine, c.p1);
    const auto d = disegna(22);
    // An ASSERT, because the lines below read the first call and would go out of range if nothing
    // had been drawn.
    ASSERT_EQ(conta(d, Primitive::StretchBlt), c.stretch) << c.p1;
    if (c.stretch > 0) {
      // The second point of the call carries the width and height, not a position.
      EXPECT_EQ(d[0].points[1].x, 0);
      EXPECT_EQ(d[0].points[1].y, 0);
    }
  }
}

// --- the coupling scene

TEST_F(Immagini, TheCouplingVehiclesShapeComesFromP1) {
  // The expected values agree with p1 % 40 as the number, p1 / 280 steps of 0.35 off 3.99, and p1
  // / 40 % 7 steps of 0.1 off 6.8. For 1959 that is 39, then 6 steps to 1.89 and 6 steps to 6.2;
  // for 281 it is 1, one step to 3.64 and none off 6.8.
  const struct {
    int16_t p1;
    int numero;
    double alto, basso;
  } casi[] = {{0, 0, 3.99, 6.8}, {1959, 39, 1.89, 6.2}, {281, 1, 3.64, 6.8}};
  treno(0);
  for (const auto& c : casi) {
    stato_linea.tratte[20] = {};
    halvico_test::metti_oggetto(20, oggetto_obiettivo_aggancio, c.p1, 40, 60, 90, 1);
    int32_t s = 20, slot = 0;
    disegna_aggancio(s, slot);
    EXPECT_EQ(stato_paesaggio.immagine_aggancio_caricata, c.numero);
    EXPECT_NEAR(stato_paesaggio.sagoma_aggancio[0], c.alto, 1e-9);
    EXPECT_NEAR(stato_paesaggio.sagoma_aggancio[1], c.basso, 1e-9);
  }
}

TEST_F(Immagini, VehicleSideColoursAreLitAndHeldAt255) {
  // The expected values agree with p2 split by 200 and both parts doubled: 8064 = 40 x 200 + 64
  // gives fill 128 and edge 80. At night a fifth is left, 25.6 rounded to 26, and 16. For 199 the
  // fill would be 398 and is held at 255.
  const struct {
    int16_t p2;
    double giorno;
    int riempimento, bordo;
  } casi[] = {{8064, 1, 128, 80}, {8064, 0, 26, 16}, {199, 1, 255, 0}};
  treno(0);
  for (const auto& c : casi) {
    vista.luce_giorno = c.giorno;
    stato_mezzo.luce_fari = 0;
    stato_linea.tratte[10] = {};
    halvico_test::metti_oggetto(10, oggetto_aggiunta_rotabili, 1, c.p2, 0, 0, 0);
    int32_t s = 10, slot = 0;
    const auto d = registra([&] { disegna_aggancio_pareti(s, slot); });
    ASSERT_EQ(conta(d, Primitive::Polygon), 2);
    // The near end of the vehicle is at 478 m and the train at 0. The expected colours below take
    // the level already lit and only add the fading over this distance.
    const double distanza = 50 * 10 + 25 - 47;
    EXPECT_EQ(d[0].brush, static_cast<platform::Colore>(sfuma_colore_distanza(c.riempimento, distanza, 0, 1)));
    EXPECT_EQ(d[0].pen, static_cast<platform::Colore>(sfuma_colore_distanza(c.bordo, distanza, 0, 1)));
  }
}

TEST_F(Immagini, ThePerFrameRoutineDrawsTheVehicleWhereTheDispatcherNoLongerDoes) {
  // Metres of the train relative to the coupling point at 1000, positive once it has passed it.
  // The vehicle is drawn between -6 and 36.5, with neither limit included.
  const struct {
    double rispetto_sezione;
    bool disegnato;
  } casi[] = {{-6.0, false}, {-5.9, true}, {0, true}, {36.4, true}, {36.5, false}};
  for (const auto& c : casi) {
    stato_linea.tratte.assign(120, {});
    halvico_test::metti_oggetto(20, oggetto_obiettivo_aggancio, 1, 40, 60, 90, 1);
    stato_paesaggio.distanza_aggancio = 1;
    treno(1000 + c.rispetto_sezione);
    const auto d = registra([] { disegna_aggancio_estensione_disegno(); });
    EXPECT_EQ(conta(d, Primitive::Polygon) > 0, c.disegnato) << c.rispetto_sezione;
  }
}

TEST_F(Immagini, VehiclesBehindWithoutVehiclesOrOffTheViewLeaveTheScoringOff) {
  // `penalita_velocita_aggancio` is switched on by the drawing itself: it stays 0 with p1 = 0 and
  // with the vehicle out of view, and becomes 1 only in the last step, where the two polygons are
  // drawn.
  int32_t s = 10, slot = 0;
  treno(0);
  halvico_test::metti_oggetto(10, oggetto_aggiunta_rotabili, 0, 40, 60, 90, 1);
  EXPECT_EQ(conta(registra([&] { disegna_aggancio_pareti(s, slot); }), Primitive::Polygon), 0);
  EXPECT_EQ(stato_paesaggio.penalita_velocita_aggancio, 0);
  stato_linea.tratte[10].oggetti[0].p1 = 1;  // the vehicle's near end at 478 m
  treno(477.5);  // its near end projects 2106 pixels to the left
  EXPECT_EQ(conta(registra([&] { disegna_aggancio_pareti(s, slot); }), Primitive::Polygon), 0);
  EXPECT_EQ(stato_paesaggio.penalita_velocita_aggancio, 0);
  treno(0);
  EXPECT_EQ(conta(registra([&] { disegna_aggancio_pareti(s, slot); }), Primitive::Polygon), 2);
  EXPECT_EQ(stato_paesaggio.penalita_velocita_aggancio, 1);
}

// --- the coupling sequence: the coupling point of section 20 is metre 1000

class Aggancio : public Immagini {
 protected:
  // The base class lays the line and its empty sections, so the coupling object can only be placed
  // after it has run.
  void SetUp() override {
    Immagini::SetUp();
    halvico_test::metti_oggetto(20, oggetto_obiettivo_aggancio, 1, 40, 60, 90, 1);
    stato_corsa.passo_tempo = 0.1;
  }
  // Runs one step of the sequence without drawing the view. Position and speed are set anew each
  // time, so a step does not carry on from where the sequence held the train.
  static void passo(double posizione, double kmh) {
    stato_corsa.posizione_treno = posizione;
    stato_corsa.velocita_treno = kmh / 3.6;
    disegna_aggancio_sequenza(20, 0);
  }
};

TEST_F(Aggancio, BuffersHoldTheTrainAndPushItBack) {
  // Contact begins at 999.9, and the distance is 999.9 minus the held position. The train is held
  // at 1000.35 at the furthest, giving -0.45. The force is 750000 times the distance: -0.17 gives
  // -127500. The timer for the link starts at 0.18 of compression but not yet at 0.17.
  const struct {
    double trovata, tenuta, distanza, forza;
    bool meccanico;
  } casi[] = {{1000.5, 1000.35, -0.45, -337500, true},
              {1000.07, 1000.07, -0.17, -127500, false},
              {1000.08, 1000.08, -0.18, -135000, true}};
  for (const auto& c : casi) {
    controlli_form2().timer_aggancio_meccanico.set_enabled(false);
    stato_paesaggio.stato_aggancio = 0;
    // A step well short of the vehicle comes first, so that the next one is a fresh touch.
    passo(990, 1);
    passo(c.trovata, 1);
    EXPECT_NEAR(stato_corsa.posizione_treno, c.tenuta, 1e-9);
    EXPECT_NEAR(stato_paesaggio.distanza_aggancio, c.distanza, 1e-9);
    EXPECT_NEAR(stato_paesaggio.forza_aggancio, c.forza, 1e-3);
    // The train counts as stopped only when it was pulled back: from 1000.5 to 1000.35, but not
    // from 1000.07, where it may stay.
    EXPECT_EQ(stato_paesaggio.treno_fermo_aggancio, c.trovata > c.tenuta ? 1 : 0);
    EXPECT_EQ(controlli_form2().timer_aggancio_meccanico.enabled(), c.meccanico) << c.distanza;
    EXPECT_EQ(stato_paesaggio.stato_aggancio, 1);
  }
}

TEST_F(Aggancio, ATouchTooFastIsScoredAndEndsTheRun) {
  // The points are 100 x (km/h - 1), so 4 gives 300 and 6 gives 500, yet 2 km/h costs nothing. The
  // run ends at 6 but not at 5, and it ends even when the scoring is off.
  const struct {
    double kmh;
    int punteggio;
    double punti;
    bool fine;
  } casi[] = {{4, 1, 300, false}, {6, 1, 500, true}, {6, 0, 0, true}, {5, 1, 400, false}, {2, 1, 0, false}};
  for (const auto& c : casi) {
    controlli_form2().Timer_aggancio_errore.set_enabled(false);
    stato_corsa.penalita_servizio = 0;
    stato_paesaggio.penalita_velocita_aggancio = c.punteggio;
    passo(990, c.kmh);
    // 999.95 is 0.05 m past the first contact. `stato_aggancio` is not reset between the cases;
    // the step back at 990 is what lets the next touch count again.
    passo(999.95, c.kmh);
    EXPECT_NEAR(stato_corsa.penalita_servizio, c.punti, 1e-9) << c.kmh << " " << c.punteggio;
    EXPECT_EQ(controlli_form2().Timer_aggancio_errore.enabled(), c.fine) << c.kmh;
  }
}

TEST_F(Aggancio, AutomaticCouplerCouplesAtTheFirstTouchAndCountsTheVehiclesBehind) {
  // The length is 25 m for the coupled vehicle plus 50 m for each section of vehicles behind it:
  // 25 + 2 x 50 = 125.
  const struct {
    int sezioni_dietro;
    double lunghezza;
  } casi[] = {{2, 125}, {0, 25}};
  for (const auto& c : casi) {
    stato_linea.tratte.assign(120, {});
    // p5 = 11 instead of 1 is what makes this an automatic coupler.
    halvico_test::metti_oggetto(20, oggetto_obiettivo_aggancio, 1, 40, 60, 90, 11);
    for (int i = 1; i <= c.sezioni_dietro; ++i) halvico_test::metti_oggetto(20 + i, oggetto_aggiunta_rotabili, 2);
    stato_paesaggio.stato_aggancio = 0;
    // The state and the remembered position are cleared because the case before ends already
    // coupled, past the point of contact.
    stato_paesaggio.posizione_precedente_aggancio = 0;
    stato_paesaggio.penalita_velocita_aggancio = 1;
    stato_corsa.penalita_servizio = 0;
    passo(999.9, 3);
    passo(1000.2, 3);
    EXPECT_EQ(stato_paesaggio.stato_aggancio, 4);
    EXPECT_NEAR(stato_corsa.penalita_servizio, 200, 1e-9);
    EXPECT_DOUBLE_EQ(stato_paesaggio.lunghezza_treno_aggancio, c.lunghezza);
    // Held at 1000.12 here, not at the 1000.35 of the buffers.
    EXPECT_NEAR(stato_corsa.posizione_treno, 1000.12, 1e-9);
    EXPECT_TRUE(controlli_form2().timer_aggancio_fine.enabled());
  }
}

TEST_F(Aggancio, TheTrainGrowsAndTheAddedPipeCharges) {
  // The coupled state is set directly, so the growth can be measured without an approach.
  stato_paesaggio.stato_aggancio = 4;
  stato_paesaggio.lunghezza_treno_aggancio = 125;
  stato_convoglio.lunghezza_treno = 20;
  stato_corsa.pressione_condotta = 5;
  int passi_lunghezza = 0, passi_carica = 0;
  for (int i = 1; i <= 300; ++i) {
    passo(1000.12, 0);
    // Notes only the first step that reaches the full length. The small tolerance absorbs the
    // rounding of many added steps.
    if (passi_lunghezza == 0 && stato_convoglio.lunghezza_treno >= 125 - 1e-9) passi_lunghezza = i;
    if (passi_carica == 0 && stato_paesaggio.carica_condotta_aggancio >= 125 - 1e-9) passi_carica = i;
  }
  // From 20 to 125 m are 105 m, so each step of 0.1 s adds 0.5 m.
  EXPECT_EQ(passi_lunghezza, 210);  // 21 s
  EXPECT_EQ(passi_carica, 63);      // 6.25 s, in steps of 0.1 s
  EXPECT_DOUBLE_EQ(stato_convoglio.volume_condotta_principale, 4 * stato_convoglio.lunghezza_treno + 30);
}

TEST_F(Aggancio, TheTimersPutTheLinkOnAddTheVehiclesAndEndTheManoeuvre) {
  halvico_test::metti_oggetto(21, oggetto_aggiunta_rotabili, 2);
  stato_corsa.posizione_treno = 1000.35;
  ControlliForm2& f = controlli_form2();
  // The handlers are called directly, so no waiting is involved; each one moves the state on and
  // starts the timer of the next.
  timer_aggancio_meccanico_Timer();
  EXPECT_EQ(stato_paesaggio.stato_aggancio, 3);
  EXPECT_TRUE(f.timer_aggancio_pneumatico.enabled());
  timer_aggancio_pneumatico_Timer();
  EXPECT_EQ(stato_paesaggio.stato_aggancio, 4);
  EXPECT_DOUBLE_EQ(stato_paesaggio.lunghezza_treno_aggancio, 75);
  EXPECT_TRUE(f.timer_aggancio_fine.enabled());
  timer_aggancio_fine_Timer();
  EXPECT_FALSE(f.timer_aggancio_fine.enabled());
  EXPECT_DOUBLE_EQ(stato_corsa.tempo_fine_scenario, 1.0);
  // This parameter selects the other ending: the manoeuvre is marked as concluded and no end of
  // the scenario is set. The time is put back to 0 first, so that a second setting would show.
  stato_linea.scenario.stato_iniziale.parametri[2] = 1;
  stato_corsa.tempo_fine_scenario = 0;
  timer_aggancio_fine_Timer();
  EXPECT_EQ(stato_linea.manovra_conclusa, 1);
  EXPECT_DOUBLE_EQ(stato_corsa.tempo_fine_scenario, 0);
}

}  // namespace

// --- on Rassegna, with the pictures and the coupling end its generator draws
namespace {

// Fixture that runs the same coupling frame by frame on a complete line, with the timers driven by
// a clock that moves only when `fotogramma` advances it.
class RassegnaAggancio : public ::testing::Test {
 protected:
  void SetUp() override {
    crea_controlli();
    // A failed ASSERT here also keeps the test body from running, so no test starts on a line that
    // was not loaded.
    ASSERT_TRUE(halvico_test::carica_linea_dimostrativa(HALVICO_PROGRAM_DIR, "Rassegna", "2117"));
    // Stops at the first section that holds a coupling object. 0 means none was found, which works
    // because the search starts at section 1.
    for (int32_t s = 1; s < static_cast<int32_t>(stato_linea.tratte.size()) && sezione_ == 0; ++s)
      for (const record_oggetto_linea& o : stato_linea.tratte[static_cast<size_t>(s)].oggetti)
        if (o.tipo == oggetto_obiettivo_aggancio) sezione_ = s;
    ASSERT_GT(sezione_, 0);
  }
  void TearDown() override {
    ferma_timer_aggancio_taglio();
  }
  static void salva(const std::string& nome) {
    EXPECT_TRUE(halvico_test::salva_vista_chiesta(nome));
  }
  // One frame of `passo` seconds: the view drawn with its objects (the dispatcher runs the coupling
  // step), the per-frame coupling drawing, the motion (none while the coupling holds the train),
  // then the clock and the hidden form's timers.
  void fotogramma(double& posizione, double kmh, double passo) {
    // Time step and speed have to be in place before the view is drawn, since the coupling step
    // inside the drawing uses them.
    stato_corsa.passo_tempo = passo;
    stato_corsa.velocita_treno = kmh / 3.6;
    halvico_test::posiziona_treno_vista(posizione, 1);
    halvico_test::disegna_vista_completa();
    disegna_aggancio_estensione_disegno();
    // Starts from the position the coupling step has left, not from the one passed in. At 3 km/h a
    // frame of 0.5 s adds about 0.42 m; while the buffers are pressed, the next frame takes that
    // back again.
    posizione = stato_corsa.posizione_treno + kmh / 3.6 * passo;
    // The clock moves before the timers are run, so a timer that falls due within this frame fires
    // in it.
    orologio_.advance_ms(static_cast<uint32_t>(passo * 1000));
    platform::run_due_timers();
  }
  int32_t sezione_ = 0;
  platform::ManualClock orologio_;

 private:
  halvico_test::CartellaSalvata cartella_;
};

TEST_F(RassegnaAggancio, ThePlacedPicturesStandBesideTheLine) {
  const struct {
    double posizione;
    int slot_presi;
  } casi[] = {{29700, 2}, {29850, 2}, {29960, 3}, {30160, 3}};
  for (const auto& c : casi) {
    double p = c.posizione;
    // One frame at standstill is enough to load the pictures that are in range, and these are then
    // counted by their slots.
    fotogramma(p, 0, 0.1);
    int presi = 0;
    for (int k = 1; k <= 20; ++k) presi += stato_paesaggio.immagini_in_uso[static_cast<size_t>(k)] != 0;
    EXPECT_EQ(presi, c.slot_presi) << c.posizione;
    salva("immagini_rassegna_" + std::to_string(static_cast<int>(c.posizione)));
  }
}

TEST_F(RassegnaAggancio, ACouplingAt3KmhCompletesWithItsPointsAndTheLongerTrain) {
  stato_corsa.penalita_servizio = 0;
  stato_convoglio.lunghezza_treno = 100;
  // 40 m short of the coupling point. Contact comes after 39.9 m, about 96 frames or 48 s at 3
  // km/h, well within the 100 s that keep the loop from running on for good.
  double posizione = 50.0 * sezione_ - 40;
  fotogramma(posizione, 3, 0.5);
  salva("aggancio_rassegna_avvicinamento");
  double t = 0;
  while (stato_paesaggio.stato_aggancio == 0 && t < 100) fotogramma(posizione, 3, 0.5), t += 0.5;
  ASSERT_EQ(stato_paesaggio.stato_aggancio, 1);
  EXPECT_NEAR(stato_corsa.penalita_servizio, 200, 1e-6);
  salva("aggancio_rassegna_contatto");
  // The driver keeps the buffers pressed: the link goes on after 15 s, the pipe 15 s later.
  for (t = 0; t < 31 && stato_paesaggio.stato_aggancio < 4; t += 0.5) fotogramma(posizione, 3, 0.5);
  EXPECT_EQ(stato_paesaggio.stato_aggancio, 4);
  EXPECT_DOUBLE_EQ(stato_paesaggio.lunghezza_treno_aggancio, 125);
  for (t = 0; t < 10; t += 0.5) fotogramma(posizione, 0, 0.5);
  // The length grows 2.5 m in each 0.5 s frame, so the tolerance is one such step. The 25 m still
  // to add need about 5 of the 10 s.
  EXPECT_NEAR(stato_convoglio.lunghezza_treno, 125, 2.5);
  EXPECT_NEAR(stato_corsa.posizione_treno, 50.0 * sezione_ + 0.35, 1e-9);
  for (t = 0; t < 31 && stato_corsa.tempo_fine_scenario == 0; t += 0.5) fotogramma(posizione, 0, 0.5);
  EXPECT_DOUBLE_EQ(stato_corsa.tempo_fine_scenario, 1.0);
  // The same 200 points as at the touch: holding the buffers pressed afterwards is not scored
  // again.
  EXPECT_NEAR(stato_corsa.penalita_servizio, 200, 1e-6);
}

TEST_F(RassegnaAggancio, ATouchAt6KmhEndsTheRunThreeSecondsLater) {
  halvico_test::ScriptedBoxes riquadri;
  // The answer is queued beforehand because the box opens while a frame runs its timers, where the
  // test cannot step in.
  riquadri.answer(platform::kBoxYes);
  stato_corsa.penalita_servizio = 0;
  double posizione = 50.0 * sezione_ - 10;
  double t = 0;
  while (stato_paesaggio.stato_aggancio == 0 && t < 100) fotogramma(posizione, 6, 0.1), t += 0.1;
  ASSERT_EQ(stato_paesaggio.stato_aggancio, 1);
  EXPECT_NEAR(stato_corsa.penalita_servizio, 500, 1e-6);
  // Five frames make 2.5 s, and the frame of the touch has already counted 0.1 s. The two frames
  // of the next loop bring it to 3.6 s, past the three seconds.
  for (t = 0; t < 2.4; t += 0.5) fotogramma(posizione, 0, 0.5);  // 2.6 s after the touch
  EXPECT_TRUE(riquadri.shown().empty());
  for (t = 0; t < 1; t += 0.5) fotogramma(posizione, 0, 0.5);
  ASSERT_EQ(riquadri.shown().size(), 1u);
  EXPECT_NE(riquadri.shown()[0].text.find(testo(420)), std::string::npos);
  EXPECT_EQ(stato_corsa.fine_ciclo_guida, 1);
}

}  // namespace
