// Converting the older scenario, track point and section files.
#include "line/forme_vecchie.h"

#include <gtest/gtest.h>

#include "line/stato_linea.h"
#include "support/file_linea.h"

namespace {

using halvico_test::file_sim;
using halvico_test::voci_sim_minime;

// The hundreds are kept and only the remainder is converted: 27 gives 9, so 127 gives 109, and 8
// gives 4, so 208 gives 204. The largest byte, 255, is 200 plus the code 14 for 55.
TEST(FormeVecchie, DelayBytesBecomeDelayCodes) {
  const struct {
    int secondi;
    int codice;
  } casi[] = {{0, 0}, {1, 1}, {2, 2}, {8, 4}, {27, 9}, {99, 21}, {100, 100}, {101, 101}, {127, 109},
              {199, 121}, {200, 200}, {208, 204}, {255, 214}};
  for (const auto& c : casi) EXPECT_EQ(converti_ritardo_dat(c.secondi), c.codice) << c.secondi;
}

// The four fields take 1, 3, 2 and 2 bits from the lowest up: 0 + 3 x 2 + 2 x 16 + 1 x 64 = 102.
// With each field at its maximum, 1 + 14 + 48 + 192 fills the byte.
TEST(FormeVecchie, SectionBitsArePacked) {
  EXPECT_EQ(impacchetta_bit_sezione(0, 3, 2, 1), 102);
  EXPECT_EQ(impacchetta_bit_sezione(1, 7, 3, 3), 255);
}

// Entries go through the bytes of a file image, so these tests cover the reading of the record
// layout as well as the conversion.
record_scenario converti(const std::vector<record_voce_sim>& voci) {
  record_scenario s;
  converti_scenario_sim(file_sim(voci), s);
  return s;
}

// A start of 0 leaves a panorama out. The others are ordered by start, and the first one always
// begins at position 0 whatever its own start: with 100, 400 and 250, panorama 1 covers from 0, 3
// from 250 and 2 from 400. On equal starts, as with 700 and 700, panorama 3 comes before 1. If all
// three are 0, panorama 3 fills the whole line.
TEST(FormeVecchie, PanoramaZonesFromTheThreeStarts) {
  // Starts of panoramas 1, 2 and 3 are intero_1, intero_3 and intero_2 of entry 85.
  const struct {
    int32_t p1, p2, p3;
    int zona0;
    int zona1, inizio1;
    int zona2, inizio2;
  } casi[] = {
      {0, 500, 0, 2, 0, 0, 0, 0},
      {300, 0, 200, 3, 1, 300, 0, 0},
      {0, 0, 0, 3, 0, 0, 0, 0},
      {100, 400, 250, 1, 3, 250, 2, 400},
      {700, 200, 700, 2, 3, 700, 1, 700},
  };
  for (const auto& c : casi) {
    auto voci = voci_sim_minime("L", "S", 0);
    voci[85].intero_1 = c.p1;
    voci[85].intero_3 = c.p2;
    voci[85].intero_2 = c.p3;
    const record_scenario s = converti(voci);
    const auto& z = s.zone_sfondo;
    SCOPED_TRACE(::testing::Message() << c.p1 << " " << c.p2 << " " << c.p3);
    EXPECT_EQ(z[0].posizione, 0);
    EXPECT_EQ(z[0].sfondo, c.zona0);
    EXPECT_EQ(z[1].sfondo, c.zona1);
    EXPECT_EQ(z[1].posizione, c.inizio1);
    EXPECT_EQ(z[2].sfondo, c.zona2);
    EXPECT_EQ(z[2].posizione, c.inizio2);
    EXPECT_EQ(z[3].sfondo, 0);
  }
}

// Entry i becomes station i, with entry 1 as the first station, so the leading 0 in tipi is only a
// filler. Station 1 carries distinct values to show where each field ends up; the other eight
// differ by layout number and show the flags derived from it.
TEST(FormeVecchie, StationsGetTheirDerivedFlags) {
  auto voci = voci_sim_minime("L", "S", 5000);
  const int tipi[] = {0, 4, 6, 8, 12, 22, 25, 47, 61, 121};
  for (int i = 1; i <= 9; ++i) {
    voci[i].tipo = static_cast<uint8_t>(tipi[i]);
    voci[i].byte_1 = 1;
    voci[i].nome = "Stazione " + std::to_string(i);
    // Station 1 replaces this with 27 further down. Station 2 keeps the 1 and must still end with
    // opzione_54 at 0, while the next test shows a 1 surviving at station 1.
    voci[i].byte_3 = 1;
  }
  voci[1].intero_1 = 100;
  voci[1].intero_2 = 600;
  voci[1].intero_3 = 350;
  voci[1].intero_4 = 27840;
  // The first signal is expected as {2, 4, 3, 7}: 4 matches the low byte of 0x0104, and 3 and 7
  // are breve_2 and byte_2.
  voci[1].breve_1 = 0x0104;
  voci[1].breve_2 = 3;
  voci[1].byte_2 = 7;
  voci[1].breve_3 = 5;
  voci[1].byte_3 = 27;
  voci[1].byte_4 = 1;
  voci[1].byte_5 = 2;
  const record_scenario s = converti(voci);
  const auto& st = s.stazioni;

  EXPECT_EQ(st[1].tipo, 4);
  EXPECT_EQ(st[1].inizio, 100);
  EXPECT_EQ(st[1].fine, 600);
  EXPECT_EQ(st[1].riferimento, 350);
  EXPECT_EQ(st[1].valore_64, 27840);
  EXPECT_EQ(st[1].nome, "Stazione 1");
  EXPECT_EQ(st[1].opzione_54, 9);  // 27 s
  EXPECT_EQ(st[1].marciapiede_ridotto, 1);
  EXPECT_EQ(st[1].opzione_56, 2);
  EXPECT_EQ(st[1].segnali_partenza[0].luci, (std::array<uint8_t, 4>{2, 4, 3, 7}));
  EXPECT_EQ(st[1].segnali_partenza[1].luci, (std::array<uint8_t, 4>{5, 0, 0, 0}));
  EXPECT_EQ(st[1].segnali_partenza[2].luci, (std::array<uint8_t, 4>{2, 1, 1, 0}));
  EXPECT_EQ(st[1].segnali_partenza[3].luci, (std::array<uint8_t, 4>{2, 1, 1, 0}));
  EXPECT_EQ(st[1].segnali_partenza[4].luci, (std::array<uint8_t, 4>{2, 1, 0, 0}));
  EXPECT_EQ(st[1].dati_fermata, (std::array<uint8_t, 10>{0, 10, 25, 0, 0, 0, 0, 0, 0, 0}));

  // Layout 4: throat variant, shifted tracks, second building side.
  EXPECT_EQ(st[1].variante_gola, 1);
  EXPECT_EQ(st[1].opzione_80, 1);
  EXPECT_EQ(st[1].opzione_84, 1);
  EXPECT_EQ(st[1].opzione_86, 1);
  EXPECT_EQ(st[1].opzione_78, 1);
  EXPECT_EQ(st[1].testa, 0);
  EXPECT_EQ(st[1].primo_binario, 1);
  EXPECT_EQ(st[1].opzione_87, 0);
  // 6: terminus.  8: placing from the train length.  12: throat variant.
  EXPECT_EQ(st[2].testa, 1);
  EXPECT_EQ(st[3].opzione_81, 1);
  EXPECT_EQ(st[4].variante_gola, 1);
  // 22: second track, so primo_binario 0, and no throat variant.
  EXPECT_EQ(st[5].primo_binario, 0);
  EXPECT_EQ(st[5].variante_gola, 0);
  EXPECT_EQ(st[5].opzione_86, 1);
  // 25: no sliding tracks, signal and switch-zone options, second track.
  EXPECT_EQ(st[6].opzione_78, 0);
  EXPECT_EQ(st[6].opzione_83, 1);
  EXPECT_EQ(st[6].opzione_85, 1);
  EXPECT_EQ(st[6].primo_binario, 0);
  EXPECT_EQ(st[7].opzione_81, 1);  // 47
  EXPECT_EQ(st[8].testa, 1);       // 61
  EXPECT_EQ(st[8].primo_binario, 0);
  EXPECT_EQ(st[9].opzione_83, 1);  // 121
  EXPECT_EQ(st[9].primo_binario, 0);

  // Departure code 1 stays only at station 1.
  EXPECT_EQ(st[2].opzione_54, 0);
  // Door side: layouts up to 12 on the second track, and the empty entries too.
  EXPECT_EQ(st[5].opzione_87, 0);
  EXPECT_EQ(st[10].tipo, 0);
  EXPECT_EQ(st[10].opzione_87, 1);
  // Entries 81 to 83 hold the kilometre rows, so the station flags must stop at entry 80.
  EXPECT_EQ(st[81].opzione_87, 0);
}

// Layout 3 with byte_1 at 0 sets opzione_87, whereas layout 4 with byte_1 at 1 left it at 0 in the
// test above.
TEST(FormeVecchie, SecondTrackLayoutUpToTwelveFlagsTheDoorSide) {
  auto voci = voci_sim_minime("L", "S", 0);
  voci[1].tipo = 3;
  voci[1].byte_1 = 0;
  voci[1].byte_3 = 1;
  const record_scenario s = converti(voci);
  EXPECT_EQ(s.stazioni[1].opzione_87, 1);
  EXPECT_EQ(s.stazioni[1].opzione_54, 1);
}

// An entry with tipo 0 and a name is an object text. Going down from entry 80, the names at 80, 40
// and 3 fill slots 0, 1 and 2 without gaps; entry 41 is skipped for its empty name and entry 5
// because its tipo makes it a station.
TEST(FormeVecchie, ObjectTextsComeFromTheLastEntryDown) {
  auto voci = voci_sim_minime("L", "S", 0);
  voci[3].nome = "terzo";
  voci[40].nome = "quarantesimo";
  voci[41].nome = "";  // neither a station nor a text
  voci[80].nome = "ottantesimo";
  voci[5].tipo = 1;
  voci[5].nome = "stazione";
  const record_scenario s = converti(voci);
  EXPECT_EQ(s.testi_oggetti[0], "ottantesimo");
  EXPECT_EQ(s.testi_oggetti[1], "quarantesimo");
  EXPECT_EQ(s.testi_oggetti[2], "terzo");
  EXPECT_EQ(s.testi_oggetti[3], "");
  EXPECT_EQ(s.stazioni[41].tipo, 0);
  EXPECT_EQ(s.stazioni[5].nome, "stazione");
}

// Entry 84 supplies the braking figures and entry 86 the cab-signal stretch, the sand and the
// start time. The old format gives just a vehicle count and a braked percentage, so one standard
// group stands for the whole train and the next group stays empty.
TEST(FormeVecchie, ScenarioValuesAndStandardTrain) {
  auto voci = voci_sim_minime("Linea vecchia", "12", 8000);
  voci[84].intero_1 = 120;  // braked percentage
  voci[84].intero_3 = 6;    // vehicles
  voci[86].intero_1 = 0;
  voci[86].intero_2 = 5000;
  voci[86].intero_3 = 0x104;
  voci[86].breve_1 = 40;
  voci[86].breve_3 = 7;
  voci[86].breve_4 = 42;
  voci[86].breve_5 = 30;
  const record_scenario s = converti(voci);
  EXPECT_EQ(s.nome_linea, "Linea vecchia");
  EXPECT_EQ(s.nome_scenario, "12");
  EXPECT_EQ(s.lunghezza_linea, 8000);
  EXPECT_EQ(s.versione_formato, 3000);
  EXPECT_EQ(s.mezzo_di_trazione, "444R");
  const auto& g = s.gruppi_rotabili[0];
  EXPECT_EQ(g.tipo, "rotabile non definito");
  EXPECT_EQ(g.numero, "6");
  EXPECT_EQ(g.freno_escluso, "0");
  EXPECT_EQ(g.l, "25");
  EXPECT_EQ(g.m, "50");
  // Int(((6 x 50 + 80) x 120 / 100 - 5760 / 84) x 1.03 / 6) = Int(66.51...) = 66
  EXPECT_EQ(g.mf, "66");
  EXPECT_EQ(g.r, "C");
  EXPECT_EQ(g.vmax, "200");
  EXPECT_EQ(g.f, "50");
  EXPECT_EQ(g.ft, "dischi");
  EXPECT_EQ(g.viaggiatori, "vettura");
  EXPECT_EQ(s.gruppi_rotabili[1].tipo, "");
  EXPECT_EQ(s.servizio_scenario, 2);
  EXPECT_EQ(s.condotta_principale, 1);
  EXPECT_EQ(s.tempo_chiusura_porte_scenario, 10);
  EXPECT_EQ(s.tempo_blocco_porte_scenario, 5);
  EXPECT_EQ(s.tratti_rs[0].inizio, 0);
  EXPECT_EQ(s.tratti_rs[0].fine, 5000);
  EXPECT_EQ(s.tratti_rs[0].tipo_rs, 4);  // low byte of 0x104
  EXPECT_EQ(s.ora_inizio, 7);
  EXPECT_EQ(s.minuti_inizio, 42);
  EXPECT_EQ(s.secondi_inizio, 30);
  EXPECT_EQ(s.sabbia_iniziale, 40);
  const auto& si = s.stato_iniziale;
  EXPECT_EQ(si.interruttore_bipolare, 1);
  EXPECT_EQ(si.capacita_batterie, 70);
  EXPECT_EQ(si.leva_freno_continuo, 5.1);
  EXPECT_EQ(si.tempo_assestamento, 30.0);
  EXPECT_EQ(si.interruttore_t1, 0);
  EXPECT_EQ(si.interruttore_t2, 1);
  EXPECT_EQ(si.ir_chiuso, 1);
  EXPECT_EQ(si.interruttore_vr, 0);
  EXPECT_EQ(si.corrente_regolazione, 300.0);
  EXPECT_EQ(si.valore_172, 2200);
  EXPECT_EQ(si.parametri[18], 35.0);
  EXPECT_EQ(si.parametri[19], 36.0);
  EXPECT_EQ(si.parametri[23], 10.0);
  // The key is on with a stretch that ends at 5000 m; the next test ends it at 100 m and expects
  // 0.
  EXPECT_EQ(si.chiave_rs, 1);
}

// With no vehicles the braked mass per vehicle would divide by zero, so a fixed 72 is expected
// instead.
TEST(FormeVecchie, NoVehiclesGiveTheStandardBrakedMassAndNoFormatMarkNoFormat) {
  auto voci = voci_sim_minime("L", "S", 0);
  // This value in entry 85 makes the format version 0; the entries as voci_sim_minime builds them
  // gave 3000 in the test above.
  voci[85].breve_1 = 609;
  voci[86].intero_2 = 100;  // cab-signal stretch ends at 100 m: the key stays off
  voci[86].intero_3 = 4;
  const record_scenario s = converti(voci);
  EXPECT_EQ(s.gruppi_rotabili[0].numero, "0");
  EXPECT_EQ(s.gruppi_rotabili[0].mf, "72");
  EXPECT_EQ(s.versione_formato, 0);
  EXPECT_EQ(s.stato_iniziale.chiave_rs, 0);
}

// The entries are given in falling order of position to make the sorting visible. The 100 m are
// taken off only for the row marked as decreasing; the other two keep their figure.
TEST(FormeVecchie, KilometreRowsAreSortedAndGathered) {
  auto voci = voci_sim_minime("L", "S", 0);
  voci[81].intero_1 = 3000;  // posizione
  voci[81].intero_2 = 12000;  // progressiva
  voci[82].intero_1 = 1000;
  voci[82].intero_2 = 40000;
  voci[82].intero_3 = 1;  // decreasing
  voci[83].intero_1 = 0;
  voci[83].intero_2 = 500;
  const record_scenario s = converti(voci);
  const auto& p = s.progressive;
  // Sorted by position: (0, 500), (1000, 40000 - 100, 1), (3000, 12000).
  EXPECT_EQ(p[0].posizione, 0);
  EXPECT_EQ(p[0].progressiva, 500);
  EXPECT_EQ(p[1].posizione, 1000);
  EXPECT_EQ(p[1].progressiva, 39900);
  EXPECT_EQ(p[1].decrescente, 1);
  EXPECT_EQ(p[2].posizione, 3000);
  EXPECT_EQ(p[2].progressiva, 12000);
}

// Ten bytes are too few for the line name, so nothing of the 0x07 filling may reach the result,
// and the old name "prima" must go too. The standard locomotive is set even so, as it does not
// depend on the file.
TEST(FormeVecchie, AShortScenarioFileLeavesTheRestEmpty) {
  record_scenario s;
  s.nome_linea = "prima";
  converti_scenario_sim(std::string(10, '\x07'), s);
  EXPECT_EQ(s.nome_linea, "");
  EXPECT_EQ(s.lunghezza_linea, 0);
  EXPECT_EQ(s.versione_formato, 0);
  EXPECT_EQ(s.mezzo_di_trazione, "444R");
}

// Objects of type 14 lose their stored number and are counted in order of section: 77 in section 1
// becomes 0 and 5 in section 4 becomes 1. Type 3 keeps its 60; its 27 fits the delay code 9 in p5,
// and the 9 after it fits p1 of an added second object of type 100.
TEST(FormeVecchie, SectionsConvertWithBoardsAndTexts) {
  std::vector<halvico_test::tratta_dat> vecchie(6);
  vecchie[1] = {14, 77, 0, 0, 0, 0, 0, 1, 24, 96, 80};
  vecchie[2] = {3, 60, 0, 0, 0, 27, 9, 0, 20, 100, 100};
  vecchie[4] = {14, 5, 0, 0, 0, 0, 0, 0, 20, 100, 100};
  std::vector<record_tratta> tratte(6);
  tratte[5].oggetti[7].tipo = 99;  // emptied before the conversion
  converti_oggetti_dat(halvico_test::file_oggetti_dat(vecchie), tratte);
  EXPECT_EQ(tratte[1].oggetti[0].tipo, 14);
  EXPECT_EQ(tratte[1].oggetti[0].p1, 0);
  EXPECT_EQ(tratte[4].oggetti[0].p1, 1);
  EXPECT_EQ(tratte[1].galleria, 1);
  EXPECT_EQ(tratte[1].velocita_linea, 24);
  EXPECT_EQ(tratte[1].pendenza, 96);
  EXPECT_EQ(tratte[1].aderenza, 80);
  EXPECT_EQ(tratte[2].oggetti[0].p1, 60);
  EXPECT_EQ(tratte[2].oggetti[0].p5, 9);
  EXPECT_EQ(tratte[2].oggetti[1].tipo, 100);
  EXPECT_EQ(tratte[2].oggetti[1].p1, 9);
  EXPECT_EQ(tratte[3].oggetti[1].tipo, 0);
  // Sections without an object get these values too, section 0 included. The 102 equals the packed
  // result of 0, 3, 2 and 1 checked above.
  for (const auto& t : tratte) {
    EXPECT_EQ(t.tensione_linea, 136);
    EXPECT_EQ(t.bit_linea, 102);
  }
  EXPECT_EQ(tratte[5].oggetti[7].tipo, 0);
}

// The file holds two sections for a vector of four. Section 3 loses its old speed and stays all
// zero, without the 136 that sections read from the file receive.
TEST(FormeVecchie, AShortSectionFileLeavesTheRestEmpty) {
  std::vector<record_tratta> tratte(4);
  tratte[3].velocita_linea = 9;
  converti_oggetti_dat(halvico_test::file_oggetti_dat({{}, {1, 2}}), tratte);
  EXPECT_EQ(tratte[1].oggetti[0].tipo, 1);
  EXPECT_EQ(tratte[3].velocita_linea, 0);
  EXPECT_EQ(tratte[3].tensione_linea, 0);
}

// All x values come first in the file and then all y values, so with three points the fourth value
// is the y of point 0. In the second file every value has its own tag and the types are mixed.
TEST(FormeVecchie, TrackPointsFromTaggedValues) {
  std::vector<record_punto_linea> punti(3);
  EXPECT_TRUE(converti_linea_dat(halvico_test::file_linea_dat({1.5, 2, 3}, {-1, 0, 0.25}), punti));
  EXPECT_EQ(punti[0].x, 1.5);
  EXPECT_EQ(punti[2].x, 3);
  EXPECT_EQ(punti[0].y, -1);
  EXPECT_EQ(punti[2].y, 0.25);

  // The same vector is used again, so each coordinate of the first conversion has to be
  // overwritten.
  EXPECT_TRUE(converti_linea_dat(
      halvico_test::file_linea_dat_valori({{2, -7}, {3, 70000}, {4, 0.5}, {17, 200}, {11, -1}, {0, 0}}), punti));
  EXPECT_EQ(punti[0].x, -7);
  // 70000 does not fit in 16 bits, so tag 3 must be read as a wider integer.
  EXPECT_EQ(punti[1].x, 70000);
  EXPECT_EQ(punti[2].x, 0.5);
  // Under tag 17 the 200 must stay positive, which a signed byte could not hold.
  EXPECT_EQ(punti[0].y, 200);
  EXPECT_EQ(punti[1].y, -1);
  EXPECT_EQ(punti[2].y, 0);
}

TEST(FormeVecchie, ShortOrBadTrackPointFiles) {
  // Filling the points with 9 makes a zero written for a missing value distinguishable from a
  // point left alone.
  std::vector<record_punto_linea> punti(3, record_punto_linea{9, 9});
  EXPECT_TRUE(converti_linea_dat(halvico_test::file_linea_dat({1, 2, 3}, {}), punti));
  EXPECT_EQ(punti[2].x, 3);
  EXPECT_EQ(punti[0].y, 0);  // missing values are zero
  // A file that is too short is accepted, as above, so it is the unknown tag 9 that makes the
  // result false. Callers have to check the result, because the points are not emptied on failure:
  // the first x is still 1.
  EXPECT_FALSE(converti_linea_dat(halvico_test::file_linea_dat_valori({{5, 1}, {9, 0}}), punti));
  EXPECT_EQ(punti[0].x, 1);
}

}  // namespace
