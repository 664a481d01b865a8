// The pole walk of the seven-track stations on the demo line: where it starts and stops, the
// departure gantry's set-up, the near span, the seventh track's wire, and the views of Prato
// Centrale and Santa Lucia as the driver sees them (saved as PNG with HALVICO_VISTE set).
#include <gtest/gtest.h>

#include <algorithm>
#include <cstdint>
#include <cstdlib>
#include <string>
#include <vector>

#include "line/mondo.h"
#include "line/stato_linea.h"
#include "platform/surface.h"
#include "scenery/core/stato_scenario_vista.h"
#include "scenery/station_objects/cielo_vista.h"
#include "scenery/station_objects/oggetti_stazione.h"
#include "scenery/stations/stazioni_vista.h"
#include "base/form1_controlli.h"
#include "line/punto_vista.h"
#include "base/stato_corsa.h"
#include "support/vista_linea.h"
#include "support/linea_memoria.h"

namespace {

using cielo_vista::cielo;
using cielo_vista::non_cielo;
using cielo_vista::tratto_piu_lungo;


using halvico_test::stazione;

// The train at `posizione` with the station a run makes current there: the sky, the station's
// track bed and then its walk, as a frame draws them.
void vista_stazione(double posizione) {
  halvico_test::posiziona_treno_vista(posizione);
  stazione_vicina();
  calcola_punto_vista();
  platform::Surface& im = vista_immagine();
  im.fill_rect(0, 0, im.width(), im.height(), cielo);
  ASSERT_GT(stato_corsa.stazione_corrente, 0);
  const voce_schema_stazione v = schema_tipo_stazione(stazione_vista().tipo);
  ASSERT_EQ(v.schema, schema_stazione::s7);
  v.massicciata();
  v.paloni_oggetti();
}

class PaloniStazione7 : public ::testing::Test {
 protected:
  void SetUp() override {
    ASSERT_TRUE(halvico_test::carica_linea_dimostrativa(HALVICO_PROGRAM_DIR));
  }
};

// Where the walk stops: the first pole position below the train's whole metre + 6, from which the
// near span runs back over the train; none when the whole metre leaves 44 modulo 50.
TEST_F(PaloniStazione7, WalkEndsBelowTheTrainAndTheNearSpanSkipsAt44) {
  struct Caso {
    double treno;
    int32_t ultima;
    bool campata;
  };
  const Caso casi[] = {{4234, 4200, true}, {4243, 4200, true}, {4244, 4200, false},
                       {4245, 4250, true}, {4206, 4200, true}, {4193, 4150, true}};
  for (const Caso& c : casi) {
    SCOPED_TRACE(c.treno);
    stato_oggetti_stazione.fili_campata_vicina = 0;
    vista_stazione(c.treno);
    EXPECT_EQ(stato_corsa.stazione_corrente, 2);
    EXPECT_EQ(vista.posizione_disegno, c.ultima);
    EXPECT_EQ(stato_oggetti_stazione.estensione_percorso_pali, 0);
    EXPECT_EQ(stato_stazioni_vista.oltre_fine_stazione_testa, 0);
    EXPECT_EQ(stato_oggetti_stazione.fili_campata_vicina != 0, c.campata);
    // The near span's zone distances are those of the last position.
    EXPECT_EQ(vista.palo_da_inizio_stazione, c.ultima - stazione(2).inizio);
  }
}

// At a terminus the walk starts 100 m before the zone end, whatever the view range: the head
// is drawn at 150 m, and no pole or wire stands beyond the buffer stops.
TEST_F(PaloniStazione7, TerminusWalkStartsAHundredMetresBeforeTheEnd) {
  record_stazione& s = stazione(2);
  s.testa = 1;
  for (double treno : {4000.0, 4123.0, 4290.0}) {
    SCOPED_TRACE(treno);
    vista_stazione(treno);
    const int32_t base = static_cast<int32_t>(treno) / 50 * 50;
    EXPECT_EQ(base + stato_oggetti_stazione.estensione_percorso_pali + vista.distanza_visibilita,
              s.fine - 100);
    EXPECT_EQ(stato_stazioni_vista.oltre_fine_stazione_testa, 1);
  }
  s.testa = 0;
  vista_stazione(4000);
  EXPECT_EQ(stato_stazioni_vista.oltre_fine_stazione_testa, 0);
}

// The fourth value of a departure group: 1 moves its pair onto the gantry and lines their tops up
// to the taller stack, 2 also turns the discs square, 3 also brings the arrow.
TEST_F(PaloniStazione7, GantryGroupsByTheirFourthValue) {
  struct Caso {
    int gruppo;
    uint8_t valore;
    double a, b;
    int32_t disco, freccia;
  };
  const Caso casi[] = {{0, 0, 0, 0, 0, 0},       {0, 1, -4.37, 0.42, 0, 0}, {0, 2, -4.37, 0.42, 1, 0},
                       {0, 3, -4.37, 0.42, 1, 1}, {2, 1, -4.26, -0.4, 0, 0}, {2, 3, -4.26, -0.4, 1, 1}};
  for (const Caso& c : casi) {
    SCOPED_TRACE(testing::Message() << "group " << c.gruppo << " value " << int{c.valore});
    record_stazione& s = stazione(2);
    for (auto& g : s.segnali_partenza) g.valore_4 = 0;
    s.segnali_partenza[static_cast<size_t>(c.gruppo)].valore_4 = c.valore;
    if (c.gruppo == 2) s.segnali_partenza[2].luci = {2, 4, 3, 0};
    vista_stazione(4300);
    const StatoOggettiStazione& o = stato_oggetti_stazione;
    const size_t i = c.gruppo == 0 ? 0 : 2;
    EXPECT_DOUBLE_EQ(o.spostamento_segnali_portale[i], c.a);
    EXPECT_DOUBLE_EQ(o.spostamento_segnali_portale[i + 1], c.b);
    const auto& h = o.altezza_segnali_partenza;
    const double quota = c.valore > 0 ? -std::max(h[i], h[i + 1]) : 0;
    EXPECT_DOUBLE_EQ(c.gruppo == 0 ? o.quota_segnali_partenza1 : o.quota_segnali_partenza3, quota);
    EXPECT_EQ(c.gruppo == 0 ? o.stato_disco_segnale : o.stato_disco_segnale3, c.disco);
    EXPECT_EQ(c.gruppo == 0 ? o.ripetitore_segnale_presente : o.ripetitore_segnale_presente3,
              c.freccia);
  }
}

// On the track at scostamento_binario1 away from the zone ends, the near pieces of wires 2-3 and
// 6-7 go when the train is over 38 m past the last position, with a 300 cm shift below it; on the
// other track at 32 m with 900 cm.
TEST_F(PaloniStazione7, NearSpanPhaseByTheTrack) {
  struct Caso {
    uint8_t primo_binario;
    double treno;
    int32_t fase;
  };
  const Caso casi[] = {{0, 4240, -1}, {0, 4230, 300}, {0, 4238, 300},
                       {1, 4233, -1}, {1, 4231, 900}};
  for (const Caso& c : casi) {
    SCOPED_TRACE(c.treno);
    stazione(2).primo_binario = c.primo_binario;
    vista_stazione(c.treno);
    ASSERT_EQ(vista.posizione_disegno, 4200);
    EXPECT_EQ(stato_oggetti_stazione.laterali_campata_vicina.fase_campata, c.fase);
    // Inside the zone, with the last pole under 39 m: the four station wires.
    EXPECT_EQ(stato_oggetti_stazione.fili_campata_vicina, 4);
    if (c.fase == -1) {
      EXPECT_EQ(vista.punti_palo[3].x, vista.punti_palo[2].x);
      EXPECT_EQ(vista.punti_palo[3].y, vista.punti_palo[2].y);
      EXPECT_EQ(vista.punti_palo[7].x, vista.punti_palo[6].x);
    } else {
      EXPECT_NE(vista.punti_palo[3].x, vista.punti_palo[2].x);
    }
  }
}

// The seventh track's wire leaves each pole from a point on the screen's scale even where the
// track bed's row lies in a crossover window (its offset in millimetres).
TEST_F(PaloniStazione7, SeventhTrackWireStaysNearItsTrackInCrossoverWindows) {
  for (double offset : {0.0, 4360.0}) {
    SCOPED_TRACE(offset);
    halvico_test::posiziona_treno_vista(4180);
    stazione_vicina();
    calcola_punto_vista();
    stato_stazioni_vista.offset_binario_d = offset;
    disegna_stazione7_paloni_oggetti();
    // The last pole's far end of the seventh wire: right of the view but within a view's width.
    EXPECT_LT(stato_oggetti_stazione.laterale_filo7, 40.0);
    EXPECT_LT(vista.punti_palo[12].x, 3 * vista_immagine().width());
  }
}

// Calls of the walk alone (over the track bed) with the train at `treno` inside Santa Lucia.
std::vector<platform::DrawCall> chiamate_percorso(double treno) {
  vista_stazione(treno);
  platform::Surface& im = vista_immagine();
  im.start_recording();
  disegna_stazione7_paloni_oggetti();
  return im.stop_recording();
}

int conta(const std::vector<platform::DrawCall>& c, platform::Primitive p) {
  return static_cast<int>(std::count_if(c.begin(), c.end(), [&](const auto& d) { return d.primitive == p; }));
}

// The nearest pole of the portal at 4250 m, at distances around the thresholds of its pieces: from
// 8 m the zig-zag arms, beyond 8 m the insulators, stays and cross-bars, beyond 10 m the right
// masts' bars; a pole at 170 m is still a portal (its bars), at 175 m a few lines.
TEST_F(PaloniStazione7, PolePiecesByDistance) {
  struct Caso {
    int32_t vicino, lontano;  // the nearest pole's distance in the two frames compared
    int rettangoli_in_piu;     // at least this many more rectangles nearer the threshold's far side
    int linee_in_piu;
  };
  const Caso casi[] = {
      {7, 8, 0, 1},     // the zig-zag arms come at 8 m
      {8, 9, 3, 1},     // cross-bars and insulators past 8 m, the stays
      {10, 11, 3, 0},   // the right masts' bars past 10 m
  };
  for (const Caso& c : casi) {
    SCOPED_TRACE(c.vicino);
    const auto a = chiamate_percorso(4250 - c.vicino);
    const auto b = chiamate_percorso(4250 - c.lontano);
    EXPECT_GE(conta(b, platform::Primitive::Rectangle) - conta(a, platform::Primitive::Rectangle),
              c.rettangoli_in_piu);
    EXPECT_GE(conta(b, platform::Primitive::Polyline) - conta(a, platform::Primitive::Polyline),
              c.linee_in_piu);
  }
  // 170 m: a portal of masts with bars; 175 m: lines only.
  const auto portale = chiamate_percorso(4250 - 170);
  const auto linee = chiamate_percorso(4250 - 175);
  EXPECT_GE(conta(portale, platform::Primitive::Rectangle) - conta(linee, platform::Primitive::Rectangle),
            6);
}

// The views of Prato Centrale (the train starts at its platform at 515 m, its departure gantry at 700 m)
// and Santa Lucia from afar and inside: poles, portals and wires stand above the tracks, and no
// wire runs across the sky above the poles.
TEST_F(PaloniStazione7, ViewsOfTheStations) {
  struct Vista {
    const char* nome;
    double treno;
  };
  const Vista viste[] = {{"prato_centrale_600", 150},  {"prato_centrale_200", 550},
                         {"prato_centrale_050", 700},  {"prato_centrale_dentro", 400},
                         {"santa_lucia_600", 3450},    {"santa_lucia_200", 3850},
                         {"santa_lucia_050", 4000},    {"santa_lucia_dentro", 4200},
                         {"prato_centrale_portale_100", 600}, {"prato_centrale_portale_040", 660},
                         {"santa_lucia_portale_100", 4350}, {"santa_lucia_portale_040", 4410},
                         {"santa_lucia_marmotte", 4420}};
  for (const Vista& w : viste) {
    SCOPED_TRACE(w.nome);
    // The departure signals show their stored lamps (red over green: the way is not yet set).
    for (size_t i = 0; i < 20; ++i) stato_linea.aspetti_segnali_partenza[i] = 0;
    for (size_t g = 0; g < 2; ++g)
      for (size_t l = 0; l < 4; ++l)
        stato_linea.aspetti_segnali_partenza[4 * g + l] = stazione(w.treno < 1000 ? 1 : 2).segnali_partenza[g].luci[l];
 // The dwarf signals of the two departure tracks show.
    stato_linea.aspetti_marmotte_stazione = {1, 2, 0, 0, 0};
    vista_stazione(w.treno);
    EXPECT_TRUE(halvico_test::salva_vista_chiesta(std::string("stazione7_") + w.nome));
    // The masts, portals and wires stand over the horizon.
    EXPECT_GT(non_cielo(100, 188), 400);
    // No line runs across the sky: in every row above the portals the longest run of
    // non-sky pixels is a mast's or a wire's width.
    for (int y = 0; y < 100; ++y) EXPECT_LT(tratto_piu_lungo(y), 60) << y;
  }
}

}  // namespace

namespace {

// Rassegna's terminus (layout 7) from its approach: the walk starts 100 m before the zone end,
// sets the hall's far wall there and draws the head at 150 m, which takes the wall.
TEST(PaloniStazione7Testa, RoccaVallataFromItsApproach) {
  ASSERT_TRUE(halvico_test::carica_linea_dimostrativa(HALVICO_PROGRAM_DIR, "Rassegna", "2117"));
  const int32_t fine = stato_linea.scenario.stazioni[12].fine;
  for (int32_t prima : {690, 400, 200}) {
    SCOPED_TRACE(prima);
    vista_stazione(fine - prima);
    ASSERT_EQ(stato_corsa.stazione_corrente, 12);
    EXPECT_EQ(stato_stazioni_vista.oltre_fine_stazione_testa, 1);
    // The head consumed the wall the walk set for it.
    EXPECT_EQ(stato_stazioni_vista.rettangolo_stazione_impostato, 0);
    EXPECT_TRUE(
        halvico_test::salva_vista_chiesta("stazione7_rocca_vallata_" + std::to_string(prima)));
    EXPECT_GT(non_cielo(100, 188), 400);
  }
}

}  // namespace
