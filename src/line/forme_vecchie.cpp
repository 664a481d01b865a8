/*
 * Turns the bytes of the three older scenario files into the current records. Each load function
 * reads one file up to a size limit and hands the bytes to its conversion function, which empties
 * the target before filling it. The scenario is built aside and then moved into stato_linea, while
 * track points and sections are converted in place there, so those two arrays must have their
 * final size beforehand. Object texts and indicator boards come from different files and are
 * matched by number alone, so both counting orders must stay as they are.
 */
#include "line/forme_vecchie.h"

#include <algorithm>
#include <cmath>
#include <memory>

#include "line/file_scenario.h"
#include "line/linea.h"
#include "line/stato_linea.h"
#include "line/tipi_oggetto.h"
#include "platform/numbers.h"
#include "platform/records.h"
#include "vehicles/mezzi.h"

using platform::RecordReader;

// Takes the 1.5th root of the seconds above the start of the band (0, 100 or 200) and adds that
// start back. So 30 gives 9.65 and code 10, and 150 gives 100 + 13.57 and code 114.
uint8_t converti_ritardo_dat(int v) {
  // 0 and 1 are their own codes, and a negative value becomes 0 before it can reach the root.
  if (v <= 1) return static_cast<uint8_t>(std::max(v, 0));
  double c;
  if (v < 100) {
    c = std::pow(static_cast<double>(v), 1.0 / 1.5);
  } else if (v < 200) {
    c = 100 + std::pow(static_cast<double>(v - 100), 1.0 / 1.5);
  } else {
    c = 200 + std::pow(static_cast<double>(v - 200), 1.0 / 1.5);
  }
  return static_cast<uint8_t>(std::clamp<int64_t>(platform::round_half_even(c), 0, 255));
}

// The sum equals packed bit fields only while a is at most 1, b at most 7, c and d at most 3.
// Nothing is masked, so a larger value would spill into the next field.
int impacchetta_bit_sezione(int a, int b, int c, int d) { return a + 2 * b + 16 * c + 64 * d; }

int indice_minimo_tre(int32_t x, int32_t y, int32_t z) {
  // A start of 0 stands for a panorama that is not used, so it must lose against a real start
  // instead of winning as the smallest.
  auto valore = [](int32_t v) { return v == 0 ? int64_t{2000000000} : int64_t{v}; };
  int64_t a = valore(x), b = valore(y), c = valore(z);
  if (a < b && a < c) return 1;
  if (b < a && b < c) return 2;
  if (c < a && c < b) return 3;
  return 3;
}

int indice_minimo_due(int32_t x, int32_t y) {
  if (x > 0 && (y <= 0 || x < y)) return 1;
  if (y > 0 && (x <= 0 || y <= x)) return 2;
  return 0;
}

namespace {

// Keeps the low eight bits, going through unsigned so that negatives are defined too: 258 gives 2,
// -1 gives 255.
uint8_t byte_basso(int32_t v) { return static_cast<uint8_t>(static_cast<uint32_t>(v) & 0xFF); }

bool tra(int t, int a, int b) { return t >= a && t <= b; }

// The kilometre table of an older scenario: rows 0..2 from entries 81..83, sorted, rows at position
// 0 gathered into row 0, decreasing rows moved back by 100 m.
void converti_progressive(const std::vector<record_voce_sim>& voci, record_scenario& s) {
  auto& p = s.progressive;
  for (int i = 0; i < 3; ++i) {
    const auto& v = voci[81 + i];
    p[i] = {v.intero_1, v.intero_2, v.intero_3};
  }
  // Each swap removes an inversion of the positions, so the passes end.
  bool scambiato = true;
  while (scambiato) {
    scambiato = false;
    for (int i = 0; i <= 28; ++i) {
      // The test on progressiva keeps blank rows at the end. Their position is 0, so by position
      // alone they would rise above the rows in use.
      if (p[i + 1].posizione < p[i].posizione && p[i + 1].progressiva != 0) {
        std::swap(p[i], p[i + 1]);
        scambiato = true;
      }
    }
  }
  // If several later rows stand at position 0, the last one ends up in row 0. The row it came from
  // is emptied, so the entry does not appear twice.
  for (int i = 1; i < numero_progressive; ++i) {
    if (p[i].posizione == 0 && (p[i].progressiva != 0 || p[i].decrescente != 0)) {
      p[0] = p[i];
      p[i] = record_progressiva{};
    }
  }
  for (auto& r : p) {
    if (r.decrescente == 1) {
      // The subtraction runs in 64 bits and stops at INT32_MIN, so an extreme value from the file
      // cannot overflow.
      r.progressiva = static_cast<int32_t>(std::max<int64_t>(int64_t{r.progressiva} - 100, INT32_MIN));
    }
  }
}

// The panorama with the smallest start covers the line from 0, whatever its own start; the others
// follow in order of position. Starts of 200, 5000 and 3000 for panoramas 1, 2 and 3 give panorama
// 1 from 0, 3 from 3000 and 2 from 5000.
void converti_sfondi(const record_voce_sim& v, record_scenario& s) {
  // The fields are not in panorama order: the start of panorama 2 is in intero_3 and that of
  // panorama 3 in intero_2.
  const int32_t inizio[4] = {0, v.intero_1, v.intero_3, v.intero_2};  // panoramas 1, 2, 3
  int primo = indice_minimo_tre(inizio[1], inizio[2], inizio[3]);
  s.zone_sfondo[0] = {0, static_cast<uint8_t>(primo), 0, 0};
  int altri[2], n = 0;
  for (int k = 1; k <= 3; ++k)
    if (k != primo) altri[n++] = k;
  int scelta = indice_minimo_due(inizio[altri[0]], inizio[altri[1]]);
  // Must come before the next line, where a choice of 0 would index altri at -1. With 1 or 2, the
  // indices scelta - 1 and 2 - scelta pick the two different entries.
  if (scelta == 0) return;
  int prima = altri[scelta - 1], seconda = altri[2 - scelta];
  s.zone_sfondo[1] = {inizio[prima], static_cast<uint8_t>(prima), 0, 0};
  if (inizio[seconda] > 0) s.zone_sfondo[2] = {inizio[seconda], static_cast<uint8_t>(seconda), 0, 0};
}

// The older type number implies properties that the current record holds as separate flags. Type
// 26, for example, clears opzione_78, sets opzione_83, opzione_85 and opzione_86, and has its
// first track forced to 0.
void converti_stazione(const record_voce_sim& v, record_stazione& st) {
  const int t = v.tipo;
  st.tipo = v.tipo;
  st.inizio = v.intero_1;
  st.fine = v.intero_2;
  st.riferimento = v.intero_3;
  st.primo_binario = v.byte_1;
  st.nome = v.nome;
  st.valore_64 = v.intero_4;
  st.segnali_partenza[0].luci = {2, byte_basso(v.breve_1), byte_basso(v.breve_2), v.byte_2};
  st.segnali_partenza[1].luci = {byte_basso(v.breve_3), byte_basso(v.breve_4), byte_basso(v.breve_5), 0};
  st.segnali_partenza[2].luci = {2, 1, 1, 0};
  st.segnali_partenza[3].luci = {2, 1, 1, 0};
  st.segnali_partenza[4].luci = {2, 1, 0, 0};
  // Items 4 to 8 are 0, so their sum passes the test in scrivi_informazioni_fermata_partenza that
  // lets the brake test texts appear.
  st.dati_fermata = {0, 10, 25, 0, 0, 0, 0, 0, 0, 0};
  st.opzione_54 = converti_ritardo_dat(v.byte_3);
  st.marciapiede_ridotto = v.byte_4;
  st.opzione_56 = v.byte_5;
  st.opzione_78 = !tra(t, 23, 28);
  st.variante_gola = tra(t, 1, 8) || t == 11 || t == 12;
  st.opzione_80 = tra(t, 1, 8) || t == 11 || t == 12;
  st.opzione_81 = t == 7 || t == 8 || t == 47 || t == 48;
  st.testa = t == 5 || t == 6 || t == 45 || t == 46 || t == 61 || t == 62;
  st.opzione_83 = tra(t, 25, 28) || tra(t, 121, 128);
  st.opzione_84 = t == 3 || t == 4;
  st.opzione_85 = t == 25 || t == 26;
  st.opzione_86 = t == 2 || t == 4 || t == 6 || t == 8 || t == 12 || t == 22 || t == 24 || t == 26 || t == 28;
  // Overrides the track number taken from byte_1 above, so it has to stay after that assignment.
  if (tra(t, 21, 28) || t == 61 || t == 62 || tra(t, 111, 128)) st.primo_binario = 0;
}

// The standard start state of a converted scenario.
void stato_iniziale_standard(record_stato_iniziale& s) {
  // Starts from an empty record, so fields not named below hold their defaults and nothing of an
  // earlier state survives.
  s = record_stato_iniziale{};
  s.interruttore_bipolare = 1;
  s.capacita_batterie = 70;
  s.carica_batterie = 70;
  s.aria_serbatoio_pantografo = 5.0;
  s.pressione_serbatoi_principali = 8.0;
  s.leva_freno_continuo = 5.1;
  s.pressione_condotta = 5.0;
  s.pressione_riferimento_distributore = 5.0;
  s.valore_80 = 50.0;
  s.tempo_assestamento = 30.0;
  s.pressione_condotta_principale = 5.0;
  s.interruttore_t1 = 0;
  s.interruttore_t2 = 1;
  s.interruttore_gs = 1;
  s.valore_107 = 1;
  s.interruttore_cc = 1;
  s.valore_110 = 1;
  s.valore_111 = 1;
  s.comando_rec = 1;
  s.ir_chiuso = 1;
  s.combinazione_richiesta = 3.0;
  s.valore_144 = 5.0;
  s.corrente_regolazione = 300.0;
  s.valore_172 = 2200;
  s.parametri[18] = 35.0;
  s.parametri[19] = 36.0;
  s.parametri[23] = 10.0;
}

std::string testo_intero(double v) { return platform::number_text_trimmed(v); }

}  // namespace

// An entry's length depends on its name, so the 87 entries are read in sequence before one is
// used. Entries 1 to 80 are stations or object texts, 81 to 83 the kilometre table, and 84 to 86
// hold data of the whole scenario.
void converti_scenario_sim(std::string_view dati, record_scenario& s) {
  std::vector<record_voce_sim> voci(numero_voci_sim);
  RecordReader r(dati);
  for (auto& v : voci) campi(v, r);
  s = record_scenario{};

  s.nome_linea = voci[85].nome;
  s.nome_scenario = voci[86].nome;
  s.lunghezza_linea = voci[84].intero_2;

  converti_progressive(voci, s);
  converti_sfondi(voci[85], s);

  for (int i = 1; i <= 80; ++i) {
    if (voci[i].tipo != 0) converti_stazione(voci[i], s.stazioni[i]);
  }
  for (int i = 1; i <= 80; ++i) {
    auto& st = s.stazioni[i];
    // Needs the final track number, hence a second loop after the stations are converted. Empty
    // slots have type 0 and track 0, so they get 1 as well.
    st.opzione_87 = (st.tipo <= 12 && st.primo_binario == 0) ? 1 : 0;
    // Delay code 1 is kept at station 1 only; from station 2 on it becomes 0.
    if (i > 1 && st.opzione_54 == 1) st.opzione_54 = 0;
  }

  int testo = 0;
  // Entries without a type but with a name carry object texts, numbered from the end of the table:
  // names in entries 80 and 78 become texts 0 and 1.
  for (int i = 80; i >= 1; --i) {
    if (voci[i].tipo == 0 && !voci[i].nome.empty()) s.testi_oggetti[testo++] = voci[i].nome;
  }

  s.versione_formato = voci[85].breve_1 == 610 ? versione_formato_corrente : 0;
  // gara_Click compares this with a sum of two values that are never negative, so a converted
  // scenario is refused as a competition unless both come out as 0.
  s.valore_gara = 0;

  s.mezzo_di_trazione = tipo_mezzo_forme_vecchie();
  const std::string numero = testo_intero(voci[84].intero_3);
  std::string mf = "72";
  const double k = platform::leading_number(numero);
  // A count of 0 would divide by zero below, so "72" stays in that case.
  if (k != 0) {
    const double p = voci[84].intero_1;
    // With k = 10 and p = 100: 580 - 68.57 = 511.43, times 1.03 and divided by 10 is 52.68, so mf
    // becomes "52". The .0 keeps the fraction of 5760 / 84, which integer division would cut to
    // 68.
    const double m = platform::whole_part(((k * 50 + 80) * p / 100 - 5760.0 / 84) * 1.03 / k);
    if (std::isfinite(m)) mf = testo_intero(m);
  }
  s.gruppi_rotabili[0] = record_gruppo_rotabili{"rotabile non definito", numero, "0", "25", "50", mf, "C",
                                                "200", "50", "dischi", "vettura"};

  s.servizio_scenario = 2;
  s.condotta_principale = 1;
  s.tempo_chiusura_porte_scenario = 10;
  s.tempo_blocco_porte_scenario = 5;
  s.valore_32108 = 0;

  s.tratti_rs[0] = {voci[86].intero_1, voci[86].intero_2, byte_basso(voci[86].intero_3)};
  s.ora_inizio = voci[86].breve_3;
  s.minuti_inizio = voci[86].breve_4;
  s.secondi_inizio = voci[86].breve_5;
  s.sabbia_iniziale = voci[86].breve_1;

  stato_iniziale_standard(s.stato_iniziale);
  const auto& rs = s.tratti_rs[0];
  // Set after the standard state, which would otherwise reset it. A section from 0 to 1200 with
  // type 2 gives 1; one that begins at 50 gives 0.
  s.stato_iniziale.chiave_rs = (rs.inizio < 50 && rs.fine > 100 && rs.tipo_rs > 0) ? 1 : 0;
}

namespace {

// One tagged value of the older track point file as a double; false for a tag that cannot stand
// for a number (the file is then unreadable from there on).
bool leggi_variante(RecordReader& r, double& v) {
  // The tag decides how many bytes follow, and each case must consume exactly its value so that
  // the next read lands on a tag. After an unknown tag that length is not known, so reading cannot
  // go on.
  const uint16_t tipo = r.u16();
  switch (tipo) {
    case 0:  // empty
    case 1:  // null
      v = 0;
      return true;
    case 2:   // 16-bit integer
    case 11:  // boolean
      v = r.i16();
      return true;
    case 3:
      v = r.i32();
      return true;
    case 4:
      v = r.f32();
      return true;
    case 5:  // double
    case 7:  // date
      v = r.f64();
      return true;
    case 6: {  // currency: a 64-bit integer in ten-thousandths
      const uint64_t basso = r.u32();
      const uint64_t alto = r.u32();
      // The low half comes first in the file. A stored 125000 gives 12.5.
      v = static_cast<double>(static_cast<int64_t>(basso | (alto << 32))) / 10000.0;
      return true;
    }
    case 8:
      v = platform::leading_number(r.vb_string());
      return true;
    case 17:
      v = r.u8();
      return true;
    default:
      v = 0;
      return false;
  }
}

}  // namespace

// The file holds the x of every point and then the y of every point, hence two passes over the
// array. With 1000 points, the y of the first is value 1001.
bool converti_linea_dat(std::string_view dati, std::vector<record_punto_linea>& punti) {
  for (auto& p : punti) p = record_punto_linea{};
  RecordReader r(dati);
  for (int asse = 0; asse < 2; ++asse) {
    for (auto& p : punti) {
      if (r.remaining() == 0) return true;  // a shorter file leaves the rest zero
      double v = 0;
      if (!leggi_variante(r, v)) return false;
      (asse == 0 ? p.x : p.y) = v;
    }
  }
  return true;
}

void converti_oggetti_dat(std::string_view dati, std::vector<record_tratta>& tratte) {
  for (auto& t : tratte) t = record_tratta{};
  RecordReader r(dati);
  int16_t testo = 0;
  for (auto& t : tratte) {
    if (r.remaining() == 0) break;
    record_tratta_dat d;
    campi(d, r);
    auto& o = t.oggetti[0];
    o.tipo = d.tipo;
    o.p1 = d.p1;
    o.p2 = d.p2;
    o.p3 = d.p3;
    o.p4 = d.p4;
    o.p5 = converti_ritardo_dat(d.ritardo);
    const uint8_t tabella = d.tabella;
    t.galleria = d.galleria;
    t.velocita_linea = d.velocita;
    t.pendenza = d.pendenza;
    t.aderenza = d.aderenza;
    t.tensione_linea = 136;
    // Works out as 0 + 6 + 32 + 64 = 102. The older section has no field for these bits or for the
    // voltage above, so every converted section gets the same values.
    t.bit_linea = static_cast<uint8_t>(impacchetta_bit_sezione(0, 3, 2, 1));
    // An older section holds one object plus a board number, so the board becomes an object of its
    // own in slot 1. Number 0 leaves that slot empty.
    if (tabella != 0) {
      t.oggetti[1] = record_oggetto_linea{};
      t.oggetti[1].tipo = oggetto_tabella_dat;
      t.oggetti[1].p1 = tabella;
    }
    // Indicator boards take their texts in section order.
    if (o.tipo == oggetto_tabella_indicatrice) o.p1 = testo++;
  }
}

// stato_linea.scenario is replaced only after the read has succeeded, so a failed read leaves the
// current scenario as it was.
bool carica_scenario_sim(const std::string& percorso) {
  std::string dati;
  if (!leggi_inizio_file(percorso, dimensione_massima_sim, dati)) return false;
  auto s = std::make_unique<record_scenario>();
  converti_scenario_sim(dati, *s);
  stato_linea.scenario = std::move(*s);
  return true;
}

// A false caused by a bad tag comes after punti_linea has been emptied and partly filled, unlike a
// failed read, which leaves it untouched.
bool carica_linea_dat(const std::string& percorso) {
  std::string dati;
  // The widest numeric value takes 10 bytes with its tag.
  const size_t massimo = 2 * stato_linea.punti_linea.size() * 10;
  if (!leggi_inizio_file(percorso, massimo, dati)) return false;
  return converti_linea_dat(dati, stato_linea.punti_linea);
}

bool carica_oggetti_dat(const std::string& percorso) {
  std::string dati;
  if (!leggi_inizio_file(percorso, stato_linea.tratte.size() * dimensione_tratta_dat, dati)) return false;
  converti_oggetti_dat(dati, stato_linea.tratte);
  return true;
}
