// The byte layout of the scenario, section and track point records.
#include <gtest/gtest.h>

#include <cstring>
#include <utility>

#include "line/forme_vecchie.h"
#include "line/record_codifica.h"
#include "line/record_scenario.h"
#include "platform/records.h"
#include "support/file_linea.h"

namespace {

// Encodes one station on its own through scrivi_stazione and returns the raw bytes, so the tests
// can check sizes and offsets without building a whole scenario.
std::string codifica_stazione(const record_stazione& s) {
  platform::RecordWriter w;
  scrivi_stazione(w, s);
  return w.take();
}

// Reads through a RecordReader set at the offset, so odd offsets such as 1 or 53 need no aligned
// pointer. An offset past the end makes substr throw instead of reading outside the string.
int32_t i32_a(const std::string& b, size_t off) {
  platform::RecordReader r(std::string_view(b).substr(off));
  return r.i32();
}

// The 77 bytes already include the two-byte length of the name, so an empty name still takes its
// prefix and "Vaiano" adds just its 6 characters.
TEST(RecordScenario, StationIs77BytesPlusItsName) {
  record_stazione s;
  EXPECT_EQ(codifica_stazione(s).size(), 77u);
  s.nome = "Vaiano";
  EXPECT_EQ(codifica_stazione(s).size(), 77u + 6);
}

// Fields before the name keep their place and those after it move by its length n. With "Prato
// Centrale" n is 14, so opzione_54 moves from byte 46 to byte 60; the empty name checks the
// unshifted layout.
TEST(RecordScenario, StationFieldsAfterTheNameShiftByItsLength) {
  for (const std::string& nome : {std::string(), std::string("Prato Centrale")}) {
    record_stazione s;
    s.tipo = 7;
    s.inizio = 150;
    s.fine = 750;
    s.riferimento = 450;
    s.nome = nome;
    s.segnali_partenza[0].luci = {2, 4, 0, 9};
    s.segnali_partenza[4].marmotta = 3;
    s.opzione_54 = 55;
    s.arretramento_fermata = 20;
    s.valore_64 = 27840;
    s.dati_fermata[9] = 1;
    s.opzione_87 = 8;
    const std::string b = codifica_stazione(s);
    const size_t n = nome.size();
    EXPECT_EQ(static_cast<uint8_t>(b[0]), 7);
    EXPECT_EQ(i32_a(b, 1), 150);
    EXPECT_EQ(i32_a(b, 5), 750);
    EXPECT_EQ(i32_a(b, 9), 450);
    // The length is stored low byte first in two bytes. Both names are shorter than 256
    // characters, so the second byte is 0.
    EXPECT_EQ(b.substr(14, 2), std::string({static_cast<char>(n), 0}));
    EXPECT_EQ(b.substr(16, n), nome);
    // The explicit length 4 is needed because the literal holds a zero byte: without it the
    // expected string would end after two characters.
    EXPECT_EQ(b.substr(16 + n, 4), std::string("\x02\x04\x00\x09", 4));
    EXPECT_EQ(static_cast<uint8_t>(b[16 + n + 29]), 3);  // marmotta of group 4
    EXPECT_EQ(static_cast<uint8_t>(b[46 + n]), 55);
    EXPECT_EQ(i32_a(b, 49 + n), 20);
    EXPECT_EQ(i32_a(b, 53 + n), 27840);
    EXPECT_EQ(static_cast<uint8_t>(b[57 + n + 9]), 1);
    EXPECT_EQ(static_cast<uint8_t>(b[76 + n]), 8);
  }
}

// Sets a few fields to distinct values and looks for each at its own offset, so a field that is
// added, dropped or resized shows up as a shift. The 251 parameters close the record: 187 + 251 x
// 8 = 2195.
TEST(RecordScenario, StartStateIs2195BytesWithFieldsAtTheirOffsets) {
  record_stato_iniziale s;
  s.prova_freno_iniziale = 9;
  s.posizione_iniziale = 640.5;
  s.capacita_batterie = 70;
  s.pressione_condotta_principale = 5.0;
  s.interruttore_t1 = 1;
  s.interruttore_fari_alti = 1;
  s.valore_124 = 3.25;
  s.comando_invertitore = -1;
  s.chiave_rs = 2;
  s.valore_172 = 2200;
  s.divieto_tacche_alte = 1.0;
  s.parametri[0] = 60.0;
  s.parametri[250] = 135.0;
  platform::RecordWriter w;
  scrivi_stato_iniziale(w, s);
  const std::string b = w.take();
  // An assertion and not an expectation, because the indexing below would run outside a shorter
  // string.
  ASSERT_EQ(b.size(), dimensione_stato_iniziale);
  auto f64_a = [&](size_t off) {
    platform::RecordReader r(std::string_view(b).substr(off));
    return r.f64();
  };
  EXPECT_EQ(static_cast<uint8_t>(b[0]), 9);
  EXPECT_EQ(f64_a(9), 640.5);
  EXPECT_EQ(static_cast<uint8_t>(b[24]), 70);
  EXPECT_EQ(f64_a(91), 5.0);
  EXPECT_EQ(static_cast<uint8_t>(b[99]), 1);
  EXPECT_EQ(static_cast<uint8_t>(b[112]), 1);
  // The number in a field's name is not its offset: valore_124 is at byte 116 and valore_172 at
  // 158.
  EXPECT_EQ(f64_a(116), 3.25);
  EXPECT_EQ(i32_a(b, 132), -1);
  EXPECT_EQ(i32_a(b, 153), 2);
  EXPECT_EQ(i32_a(b, 158), 2200);
  EXPECT_EQ(f64_a(178), 1.0);
  EXPECT_EQ(f64_a(187), 60.0);
  EXPECT_EQ(f64_a(187 + 250 * 8), 135.0);
}

// A slot is one byte, four 16-bit values and one byte, 10 in all. Fifteen slots make 150 bytes,
// and the six single bytes of the section bring it to 156.
TEST(RecordScenario, SectionIs156BytesAndSlotsAre10) {
  record_tratta t;
  t.oggetti[0] = {1, 40, 10, 0, 3, 7};
  // Values at the edges: 130 and 255 need an unsigned byte, and -1 must come out as FF FF. Being
  // the last slot, it starts at 14 x 10 = 140.
  t.oggetti[14] = {130, -1, 0, 0, 0, 255};
  t.galleria = 1;
  t.velocita_linea = 26;
  t.pendenza = 94;
  t.aderenza = 100;
  t.tensione_linea = 120;
  t.bit_linea = 102;
  platform::RecordWriter w;
  scrivi_tratta(w, t);
  const std::string b = w.take();
  ASSERT_EQ(b.size(), dimensione_tratta);
  EXPECT_EQ(b.substr(0, 10), std::string("\x01\x28\x00\x0A\x00\x00\x00\x03\x00\x07", 10));
  EXPECT_EQ(b.substr(140, 10), std::string("\x82\xFF\xFF\x00\x00\x00\x00\x00\x00\xFF", 10));
  EXPECT_EQ(b.substr(150), std::string("\x01\x1A\x5E\x64\x78\x66", 6));
}

// A point is two doubles. Three points give exactly 3 x 16 = 48 bytes, so the list has no count in
// front and the reader must know the number of points beforehand.
TEST(RecordScenario, TrackPointIs16Bytes) {
  platform::RecordWriter w;
  scrivi_punto_linea(w, {1.5, -2.0});
  EXPECT_EQ(w.size(), dimensione_punto_linea);
  const std::string b = codifica_punti_linea({{0, 0}, {1, 0}, {2, 0.5}});
  EXPECT_EQ(b.size(), 48u);
}

// Writes with campi on a const record and reads back with campi on a mutable one, so both
// directions must agree on order and widths. The negative values check that the sign survives the
// 16-bit and 32-bit fields.
TEST(RecordScenario, OlderEntryAndSectionHaveTheirSizesAndReadBack) {
  record_voce_sim v;
  v.tipo = 3;
  v.intero_3 = -450;
  v.nome = "ab";
  v.breve_5 = -4;
  v.byte_5 = 9;
  v.intero_4 = 27840;
  platform::RecordWriter w;
  campi(std::as_const(v), w);
  const std::string b = w.take();
  ASSERT_EQ(b.size(), dimensione_voce_sim_senza_nome + 2);
  EXPECT_EQ(i32_a(b, 30 + 2), 27840);  // the last field, after the name
  record_voce_sim letta;
  platform::RecordReader r(b);
  campi(letta, r);
  EXPECT_FALSE(r.past_end());
  EXPECT_EQ(letta.intero_3, -450);
  EXPECT_EQ(letta.nome, "ab");
  EXPECT_EQ(letta.breve_5, -4);
  EXPECT_EQ(letta.byte_5, 9);
  EXPECT_EQ(letta.intero_4, 27840);

  // One byte, four 16-bit values and six bytes: 1 + 8 + 6 = 15. The values differ enough that two
  // swapped fields would change the expected string.
  const record_tratta_dat t{14, 77, -1, 0, 0, 9, 3, 1, 24, 96, 80};
  platform::RecordWriter wt;
  campi(t, wt);
  const std::string bt = wt.take();
  ASSERT_EQ(bt.size(), dimensione_tratta_dat);
  EXPECT_EQ(bt, std::string("\x0E\x4D\x00\xFF\xFF\x00\x00\x00\x00\x09\x03\x01\x18\x60\x50", 15));
}

// An empty text still costs its length prefix, so the size is constant. A change in any table
// length or field width moves this total; the stations alone account for 300 x 77 = 23100 bytes.
TEST(RecordScenario, EmptyScenarioHasItsFixedSize) {
  // 300 stations of 77 bytes, 300 empty texts, the fixed tables, 44 empty group texts, 300 zones,
  // the start state and 100 empty panorama texts.
  EXPECT_EQ(codifica_scenario(record_scenario{}).size(), 29262u);
}

// Encoding the decoded scenario again compares all written fields at once. A field left out by
// both directions would escape that, so single values are checked against the source as well.
TEST(RecordScenario, ScenarioRoundTripsFieldByField) {
  const record_scenario s = halvico_test::scenario_prova("Linea", "7", 1234);
  const std::string b = codifica_scenario(s);
  record_scenario letto;
  ASSERT_TRUE(decodifica_scenario(b, letto));
  EXPECT_EQ(codifica_scenario(letto), b);
  // The accented letter is the single byte E0, which has to pass through unchanged and not be
  // converted to a multi-byte form.
  EXPECT_EQ(letto.stazioni[1].nome, "Citt\xE0 Alta");
  EXPECT_EQ(letto.stazioni[2].arretramento_fermata, -7);
  EXPECT_EQ(letto.testi_oggetti[299], "Linea_Successivo");
  EXPECT_EQ(letto.zone_sfondo[0].spostamento_verticale, -12);
  EXPECT_EQ(letto.stato_iniziale.parametri[250], -1.25);
  EXPECT_EQ(letto.dati_sfondi[99], "fine");
  EXPECT_EQ(letto.lunghezza_linea, 1234);
}

// Fills the table up to its last index. Types run from 1 to 100, so none is 0, and station 299
// gets 1 + 299 % 100 = 100.
TEST(RecordScenario, AllThreeHundredStationsUsedReadBack) {
  record_scenario s;
  for (int i = 0; i < numero_stazioni; ++i) {
    s.stazioni[i].tipo = static_cast<uint8_t>(1 + i % 100);
    s.stazioni[i].nome = "Stazione " + std::to_string(i);
  }
  record_scenario letto;
  ASSERT_TRUE(decodifica_scenario(codifica_scenario(s), letto));
  EXPECT_EQ(letto.stazioni[299].nome, "Stazione 299");
  EXPECT_EQ(letto.stazioni[299].tipo, 100);
}

// A short input returns false but keeps what was read before the end, so callers must check the
// result and not the contents.
TEST(RecordScenario, ShortBytesAreReportedAndLeaveTheRestEmpty) {
  const std::string b = codifica_scenario(halvico_test::scenario_prova("Linea", "7", 1234));
  record_scenario letto;
  // A leftover value, there to show that decoding replaces the old contents of the target even
  // when it fails.
  letto.nome_linea = "prima";
  EXPECT_FALSE(decodifica_scenario(std::string_view(b).substr(0, b.size() - 1), letto));
  EXPECT_EQ(letto.stazioni[1].nome, "Citt\xE0 Alta");
  EXPECT_FALSE(decodifica_scenario(std::string_view(b).substr(0, 100), letto));
  EXPECT_EQ(letto.nome_linea, "");
  EXPECT_EQ(letto.lunghezza_linea, 0);

  std::vector<record_tratta> tratte(3);
  // Two whole sections and 155 of the 156 bytes of the third. The missing byte is the last one,
  // bit_linea, which therefore stays 0 while the same field of section 1 reads 1.
  EXPECT_FALSE(decodifica_tratte(std::string(2 * dimensione_tratta + 155, '\x01'), tratte));
  EXPECT_EQ(tratte[1].bit_linea, 1);
  EXPECT_EQ(tratte[2].bit_linea, 0);
  std::vector<record_punto_linea> punti(2);
  // Two points need 32 bytes, so 31 is one short and 40 leaves 8 over.
  EXPECT_FALSE(decodifica_punti_linea(std::string(31, '\0'), punti));
  EXPECT_TRUE(decodifica_punti_linea(std::string(40, '\0'), punti));  // bytes after the points are ignored
}

}  // namespace
