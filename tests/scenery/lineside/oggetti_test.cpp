// The per-section dispatcher: the windows and margins of the kind table, the routines every visited
// section feeds whatever the distance, the overpass and anchor state it clears, the fog bank ahead.
#include <gtest/gtest.h>

#include <algorithm>

#include "line/stato_linea.h"
#include "line/tipi_oggetto.h"
#include "scenery/core/stato_scenario_vista.h"
#include "scenery/core/vista_fixture.h"
#include "scenery/landscape/stato_paesaggio.h"
#include "scenery/lineside/segnaletica.h"
#include "base/stato_corsa.h"

namespace {

// The two boards are separate bits, so S | D means both are due and 0 means that nothing is drawn.
constexpr int S = 1;  // the left-hand (or only) board
constexpr int D = 2;  // the right-hand board

struct Caso {
  const char* nome;
  record_oggetto_linea oggetto;
  double treno;  // the train's position; the section starts at b = 1000
  int lati;
};

// Sets just the fields that most cases need. p3 and p4 keep the record's defaults, and a test that
// depends on them, such as the fog colour one, fills them in afterwards.
record_oggetto_linea ogg(uint8_t tipo, int16_t p1 = 0, int16_t p2 = 0, uint8_t p5 = 0) {
  record_oggetto_linea o;
  o.tipo = tipo;
  o.p1 = p1;
  o.p2 = p2;
  o.p5 = p5;
  return o;
}

class TabellaTipi : public ::testing::TestWithParam<Caso> {};

// The answer is worked out from the record, the section start and the train position passed in, so
// no view or line has to be prepared. The distance ahead is 1000 minus the train position: a train
// at 979 has the section 21 m in front.
TEST_P(TabellaTipi, BoardsDueByWindowAndMargin) {
  const Caso& c = GetParam();
  EXPECT_EQ(lati_oggetto(c.oggetto, 1000, c.treno), c.lati) << c.nome;
}

// Many cases come in pairs on either side of a limit: a crossing is due at 21 m but not at 20, a
// coupling target at 6 m but not at 5.5. The speed indicator's right board drops out before the
// left one, which is still due at 50.5 m. Fog has no far limit within the tested range, being due
// even 6000 m ahead. Kinds expected to give 0 at 100 m have no board due there, whatever else the
// dispatcher does with them.
INSTANTIATE_TEST_SUITE_P(
    Dispatcher, TabellaTipi,
    ::testing::Values(
        Caso{"indicators_100_left_5kmh", ogg(oggetto_indicatore_velocita, 100), 900, S},
        Caso{"indicators_99_right_only", ogg(oggetto_indicatore_velocita, 99), 900, D},
        Caso{"indicators_250_both", ogg(oggetto_indicatore_velocita, 250), 900, S | D},
        Caso{"indicators_250_right_margin", ogg(oggetto_indicatore_velocita, 250), 949.5, S},
        Caso{"indicators_outside_window", ogg(oggetto_indicatore_velocita, 250), 600, 0},
        Caso{"cfs_p2_1_right_only", ogg(oggetto_tabella_pl_60, 0, 1), 900, D},
        Caso{"cfs_p2_3_none", ogg(oggetto_tabella_pl_60, 0, 3), 900, 0},
        Caso{"cfs_p2_2_both", ogg(oggetto_tabella_pl_60, 0, 2), 900, S | D},
        Caso{"stop_p2_1_right_only", ogg(oggetto_tabella_pl_63, 0, 1), 900, D},
        Caso{"stop_p2_3_none", ogg(oggetto_tabella_pl_63, 0, 3), 900, 0},
        Caso{"slow_boards_odd_p5", ogg(oggetto_tabelle, 0, 1, 3), 900, 0},
        Caso{"slow_boards_even_p5", ogg(oggetto_tabelle, 0, 1, 2), 900, S | D},
        Caso{"slow_end_right_needs_p2", ogg(oggetto_fine_rallentamento), 900, S},
        Caso{"picture_p5_20_never", ogg(oggetto_immagine, 0, 0, 20), 999, 0},
        Caso{"picture_p1_1000_at_b_50", ogg(oggetto_immagine, 1000, 0, 3), 950, S},
        Caso{"picture_p1_1000_at_b_49", ogg(oggetto_immagine, 1000, 0, 3), 951, 0},
        Caso{"picture_beyond_its_window", ogg(oggetto_immagine, 0, 0, 3), 699, 0},
        Caso{"coupling_at_b_6", ogg(oggetto_obiettivo_aggancio), 994, S},
        Caso{"coupling_past_b_6", ogg(oggetto_obiettivo_aggancio), 994.5, 0},
        Caso{"crossing_at_b_20", ogg(oggetto_passaggio_livello), 980, 0},
        Caso{"crossing_at_b_21", ogg(oggetto_passaggio_livello), 979, S},
        Caso{"signal_700_ahead", ogg(oggetto_segnale_linea), 300, 0},
        Caso{"signal_599_ahead", ogg(oggetto_segnale_linea), 401, S},
        Caso{"indicator_text_299", ogg(oggetto_tabella_indicatrice, 299), 900, S},
        Caso{"indicator_text_300", ogg(oggetto_tabella_indicatrice, 300), 900, 0},
        Caso{"indicator_text_negative", ogg(oggetto_tabella_indicatrice, -1), 900, 0},
        Caso{"neutral_section_30", ogg(oggetto_tratto_neutro), 900, 0},
        Caso{"message_45", ogg(oggetto_messaggio), 900, 0},
        Caso{"obstacle_64", ogg(oggetto_ostacolo), 900, 0},
        Caso{"track_count_only_fed", ogg(oggetto_numero_binari, 1), 900, 0},
        Caso{"fog_at_b_23", ogg(oggetto_nebbia, 100), 977, 0},
        Caso{"fog_far_ahead", ogg(oggetto_nebbia, 100), -5000, S},
        Caso{"dwarf_at_b_7", ogg(oggetto_marmotta_linea), 993, 0},
        Caso{"yellow_pl_at_b_10", ogg(oggetto_tabella_pl_58, 1), 990, 0},
        Caso{"cab_board_at_b_46", ogg(oggetto_tabella_pl_61), 954, S}),
    [](const ::testing::TestParamInfo<Caso>& i) { return std::string(i.param.nome); });

// Runs the dispatcher on a straight line with the train at 1000, so section n starts 50 n - 1000
// metres ahead: section 30 at 500 m, section 34 at 700 m, section 70 at 2500 m.
class Dispatcher : public VistaTest {
 protected:
  void SetUp() override {
    VistaTest::SetUp();
    linea_dritta(5000, 1000);
    tratte(100);
    stato_corsa.posizione_treno = 1000;
    stato_corsa.posizione_treno_intera = 1000;
  }
  static void metti(int32_t sezione, int slot, record_oggetto_linea o) {
    stato_linea.tratte[static_cast<size_t>(sezione)].oggetti[static_cast<size_t>(slot)] = o;
  }
  // The section number is taken by value, so the call works on a copy and cannot disturb the
  // counter of a loop that walks the sections.
  static void dispaccia(int32_t sezione) { disegna_oggetto(sezione); }
};

// Section 70 starts at 3500, far outside the windows in which boards are drawn, yet both objects
// must leave their mark in the shared state. Pole types and pole positions are parallel lists: the
// index found for 3500 in one is used in the other, and the assertion keeps a failed search from
// reading past the end.
TEST_F(Dispatcher, PoleTypesAndTrackCountsAreLearntWhateverTheDistance) {
  record_oggetto_linea palo = ogg(oggetto_tipo_palo, 2);
  metti(70, 3, palo);  // 2500 m ahead: beyond every window
  record_oggetto_linea binari = ogg(oggetto_numero_binari, 1, 2);
  metti(70, 4, binari);
  dispaccia(70);
  const auto& pos = stato_linea.paloni_posizioni;
  const auto i = std::find(pos.begin(), pos.end(), 3500) - pos.begin();
  ASSERT_LT(i, static_cast<long>(pos.size()));
  EXPECT_EQ(stato_linea.paloni_tipi[static_cast<size_t>(i)], 2);
  EXPECT_EQ(vista.posizione_cambio_binari, 3500);
  EXPECT_EQ(vista.numero_binari_cambio[0], 1);
  EXPECT_EQ(vista.lunghezza_cambio_binari, 2);
}

// At 700 m the kind table gives no board for a signal, so nothing but the aspect calculation is
// expected here. The value 99 is a marker put in beforehand; its disappearance shows that the lamp
// was worked out.
TEST_F(Dispatcher, ASignalOutOfRangeHasItsAspectWorkedOut) {
  metti(34, 0, ogg(oggetto_segnale_linea, 40));  // 700 m ahead
  stato_linea.aspetto_segnale = {99, 99, 99, 99};
  dispaccia(34);
  EXPECT_NE(stato_linea.aspetto_segnale.luce_1, 99);
}

// The overpass and anchor values are left over on purpose, as if an earlier section had set them.
// The section visited holds no object, so the clearing cannot depend on finding one.
TEST_F(Dispatcher, EverySectionStartsWithNoOverpassAndNoSignalAnchor) {
  stato_paesaggio.cavalcavia_in_corso = 1;
  stato_paesaggio.cavalcavia_inizio = 1020;
  stato_paesaggio.cavalcavia_fine = 1060;
  stato_segnaletica.ancora_segnale = {200, 300, 12};
  dispaccia(22);  // an empty section
  EXPECT_EQ(stato_paesaggio.cavalcavia_in_corso, 0);
  EXPECT_EQ(stato_paesaggio.cavalcavia_inizio, 0);
  EXPECT_EQ(stato_paesaggio.cavalcavia_fine, 0);
  EXPECT_EQ(stato_segnaletica.ancora_segnale.y, 0);
}

// The bank is placed at the start of the section, 30 * 50 = 1500, with p1 as its visibility. Red
// and green are the low bytes of p3 and p4, so 0x1A0 gives 0xA0 and 0x2B1 gives 0xB1; blue is p5,
// which is a single byte already.
TEST_F(Dispatcher, AFogObjectAheadSetsTheBankAndItsColour) {
  record_oggetto_linea o = ogg(oggetto_nebbia, 150);
  o.p3 = 0x1A0;  // low byte 0xA0
  o.p4 = 0x2B1;
  o.p5 = 0xC2;
  metti(30, 2, o);
  dispaccia(30);
  EXPECT_EQ(stato_corsa.banco_nebbia_visto, 1);
  EXPECT_EQ(stato_paesaggio.posizione_banco_nebbia, 1500);
  EXPECT_EQ(stato_paesaggio.visibilita_banco_nebbia, 150);
  EXPECT_EQ(vista.colore_nebbia.r, 0xA0);
  EXPECT_EQ(vista.colore_nebbia.g, 0xB1);
  EXPECT_EQ(vista.colore_nebbia.b, 0xC2);
}

struct CasoNebbia {
  const char* nome;
  int16_t p1;
  double visibilita_nebbia;
  int32_t ingresso_nebbia;
  double posizione;  // the bank after the section
};

class BancoNebbia : public Dispatcher, public ::testing::WithParamInterface<CasoNebbia> {};

// 777 stands for a bank set earlier and differs both from 0 and from the object's own 1500, so the
// three outcomes can be told apart. A visibility of zero or less, or a running entry fade, sends
// the bank back to 0; fog already in force leaves 777 alone. The object counts as seen in each of
// these cases.
TEST_P(BancoNebbia, TheBankGoesBackOrStays) {
  const CasoNebbia& c = GetParam();
  stato_paesaggio.posizione_banco_nebbia = 777;
  stato_paesaggio.visibilita_nebbia = c.visibilita_nebbia;
  stato_paesaggio.ingresso_nebbia = c.ingresso_nebbia;
  metti(30, 0, ogg(oggetto_nebbia, c.p1));
  dispaccia(30);
  EXPECT_EQ(stato_paesaggio.posizione_banco_nebbia, c.posizione);
  EXPECT_EQ(stato_corsa.banco_nebbia_visto, 1);
}

INSTANTIATE_TEST_SUITE_P(Dispatcher, BancoNebbia,
                         ::testing::Values(CasoNebbia{"no_visibility", 0, 0, 0, 0},
                                           CasoNebbia{"negative_visibility", -5, 0, 0, 0},
                                           CasoNebbia{"entry_fade", 150, 0, 1, 0},
                                           CasoNebbia{"fog_in_force_keeps", 150, 200, 0, 777}),
                         [](const ::testing::TestParamInfo<CasoNebbia>& i) {
                           return std::string(i.param.nome);
                         });

// The bank at 1500 is a leftover with no object behind it. Going through sections 50 to 21 without
// meeting fog must remove it, or it would stay on the line after its object is gone.
TEST_F(Dispatcher, WithNoFogObjectMetTheBankEndsAtZero) {
  stato_paesaggio.posizione_banco_nebbia = 1500;
  // The walk from far to near, none of its sections holding a fog object.
  for (int32_t s = 50; s >= 21; --s) dispaccia(s);
  EXPECT_EQ(stato_paesaggio.posizione_banco_nebbia, 0);
}

// The walk goes from far to near, so section 40 sets its bank first and section 30 then replaces
// it with 1500 and 120. The empty sections 29 to 21 visited afterwards must not clear what was
// found.
TEST_F(Dispatcher, TheNearestFogObjectDecidesTheBank) {
  metti(40, 0, ogg(oggetto_nebbia, 300));
  metti(30, 0, ogg(oggetto_nebbia, 120));
  for (int32_t s = 50; s >= 21; --s) dispaccia(s);
  EXPECT_EQ(stato_paesaggio.posizione_banco_nebbia, 1500);
  EXPECT_EQ(stato_paesaggio.visibilita_banco_nebbia, 120);
}

// With the train at 1480 the section start at 1500 is 20 m ahead, inside the 23 m margin. The
// object neither counts as seen nor sets a bank.
TEST_F(Dispatcher, AFogObjectWithinTwentyThreeMetresIsIgnored) {
  stato_corsa.posizione_treno = 1480;
  metti(30, 0, ogg(oggetto_nebbia, 150));
  dispaccia(30);
  EXPECT_EQ(stato_corsa.banco_nebbia_visto, 0);
  EXPECT_EQ(stato_paesaggio.posizione_banco_nebbia, 0);
}

}  // namespace
