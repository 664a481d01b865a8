// Writes a line and one of its scenarios into the program folder's "\scenari\" from a readable
// description (data/scenari/*.json): the scenario record (".si3"), the track points of the line
// ("_linea.da3") and the sections of the scenario (".da3").
//   genera_linea <description.json> <program folder>

#include <cmath>
#include <cstdio>
#include <fstream>
#include <map>
#include <nlohmann/json.hpp>
#include <stdexcept>
#include <string>

#include "line/file_scenario.h"
#include "line/gara.h"
#include "line/linea.h"
#include "line/stato_linea.h"
#include "line/tipi_oggetto.h"
#include "platform/files.h"
#include "platform/text.h"

using nlohmann::json;

namespace {

// Turns a JSON description into the shared `stato_linea` record and has it written out as files.
// main first merges in the line of another description if one is named, then fills the scenario
// record, sizes the line, traces its points and fills its sections with their objects. That order
// matters: sizing comes after the scenario has supplied the line length, and the later steps run
// over the tables as sized. The optional control value comes last because it is computed from the
// finished names and sections. Bad input throws from wherever it is found, and main reports it and
// returns 1 before the write call is reached.
[[noreturn]] void errore(const std::string& testo) { throw std::runtime_error(testo); }

// JSON text is UTF-8, while the record takes ANSI strings. A value that is not a string throws.
std::string testo_ansi(const json& j) { return platform::utf8_to_ansi(j.get<std::string>()); }

// The default stands in for a missing key only. A key that is present with the wrong type throws
// instead of falling back.
template <typename T>
T valore(const json& j, const char* chiave, T predefinito) {
  auto it = j.find(chiave);
  return it == j.end() ? predefinito : it->get<T>();
}

uint8_t byte_da(const json& j, const char* chiave, int predefinito = 0) {
  int v = valore<int>(j, chiave, predefinito);
  // Checked while still an int, because the cast would quietly turn 256 into 0.
  if (v < 0 || v > 255) errore(std::string(chiave) + " fuori dall'intervallo 0..255");
  return static_cast<uint8_t>(v);
}

int16_t breve_da(const json& j, const char* chiave) {
  // A missing key counts as 0, so an object needs to list just the parameters it uses.
  int v = valore<int>(j, chiave, 0);
  if (v < -32768 || v > 32767) errore(std::string(chiave) + " fuori dall'intervallo di 16 bit");
  return static_cast<int16_t>(v);
}

// "hh:mm:ss" as seconds since midnight; a number is taken as it stands.
int32_t orario(const json& j) {
  if (j.is_number()) return j.get<int32_t>();
  int h = 0, m = 0, s = 0;
  // Two fields are enough and the seconds default to 0: "08:30" gives 30600 and "08:30:15" gives
  // 30615.
  if (std::sscanf(j.get<std::string>().c_str(), "%d:%d:%d", &h, &m, &s) < 2) errore("orario non valido");
  return h * 3600 + m * 60 + s;
}

// The value in force at a position from a list of {"da", "valore"} rows in rising order.
double valore_a(const json& lista, double posizione, double predefinito) {
  double v = predefinito;
  for (const auto& r : lista) {
    // The last row that matches wins, which is why the rows must rise. With 50 from 0 and 80 from
    // 1000, position 999 gives 50 and position 1000 gives 80. Before the first row the default
    // holds.
    if (r.at("da").get<double>() <= posizione) v = r.at("valore").get<double>();
  }
  return v;
}

// One point per metre along a plan of straights and circular arcs; past the plan's end the line
// runs straight on.
void traccia_punti(const json& tracciato) {
  auto& punti = stato_linea.punti_linea;
  double x = 0, y = 0;
  double direzione = valore<double>(tracciato, "direzione_iniziale_gradi", 0.0) * M_PI / 180.0;
  size_t i = 0;
  // Written without a size check, so the table must already have room when this is called. The
  // line starts at the origin.
  punti[i++] = {x, y};
  // Adds one point and moves the shared position, heading and index on. It does not check the
  // table's end, so callers test i before each call.
  auto passo = [&](double curvatura) {
    // The chord of one metre of arc, taken along the mean direction.
    const double d = curvatura;
    // On a radius of 300 the curvature is 1/300 and the chord is 600 * sin(1/600), a hair under 1
    // metre. A straight is handled apart because the formula would divide by zero.
    const double corda = d == 0 ? 1.0 : 2.0 * std::sin(std::fabs(d) / 2.0) / std::fabs(d);
    x += corda * std::cos(direzione + d / 2.0);
    y += corda * std::sin(direzione + d / 2.0);
    // The heading turns after the point has been placed. Turning first would shift the mean
    // direction by a whole step.
    direzione += d;
    punti[i++] = {x, y};
  };
  for (const auto& e : tracciato.at("elementi")) {
    int lunghezza = 0;
    double curvatura = 0;
    // An element with both keys is taken as a straight.
    if (e.contains("rettifilo")) {
      lunghezza = e.at("rettifilo").get<int>();
    } else if (e.contains("curva")) {
      lunghezza = e.at("curva").get<int>();
      const double raggio = e.at("raggio").get<double>();
      if (raggio <= 0) errore("raggio non positivo");
      const std::string verso = e.at("verso").get<std::string>();
      if (verso != "sinistra" && verso != "destra") errore("verso di curva: sinistra o destra");
      // Left is positive, anticlockwise in the x, y plane. The value is the turn in radians for
      // each metre, so 300 metres on a radius of 300 turn the line by one radian.
      curvatura = (verso == "sinistra" ? 1.0 : -1.0) / raggio;
    } else {
      errore("elemento del tracciato sconosciuto");
    }
    // A plan longer than the line is cut off at the end of the table.
    for (int k = 0; k < lunghezza && i < punti.size(); ++k) passo(curvatura);
  }
  while (i < punti.size()) passo(0);
}

void compila_tratte(const json& d) {
  // The references below may bind to this empty list, so it has to live as long as they do. The
  // contains tests are needed because [] on a constant object must not be given a missing key.
  const json vuota = json::array();
  const json& profilo = d.contains("profilo_per_mille") ? d["profilo_per_mille"] : vuota;
  const json& velocita = d.contains("velocita_kmh") ? d["velocita_kmh"] : vuota;
  const json& aderenza = d.contains("aderenza_per_cento") ? d["aderenza_per_cento"] : vuota;
  const json& gallerie = d.contains("gallerie") ? d["gallerie"] : vuota;
  const json alimentazione = valore<json>(d, "alimentazione", json::object());
  const int tensione = valore<int>(alimentazione, "tensione_v", 3000);
  // The section stores volts in steps of 25 in one byte: 3000 becomes 120, and 6375 is the highest
  // value that fits.
  if (tensione % 25 != 0 || tensione / 25 > 255 || tensione < 0) errore("tensione non esprimibile in unita' di 25 V");
  const uint8_t bit_linea = byte_da(alimentazione, "bit_linea", 102);

  for (size_t k = 0; k < stato_linea.tratte.size(); ++k) {
    auto& t = stato_linea.tratte[k];
    // A section takes the values in force at its start, 50 metres after the previous one. A speed
    // change at 120 therefore first shows in section 3, at 150.
    const double p = 50.0 * static_cast<double>(k);
    const int kmh = static_cast<int>(valore_a(velocita, p, 0));
    // Speed is stored in steps of 5 km/h, so 85 becomes 17. Other values are refused because the
    // division would round them down.
    if (kmh % 5 != 0 || kmh < 0 || kmh / 5 > 255) errore("velocita' di linea non multipla di 5 km/h");
    t.velocita_linea = static_cast<uint8_t>(kmh / 5);
    const int per_mille = static_cast<int>(valore_a(profilo, p, 0));
    // The limits keep the stored value between 0 and 200, inside a byte.
    if (per_mille < -100 || per_mille > 100) errore("pendenza fuori dall'intervallo");
    // The section byte holds 100 less the falling gradient: a rise of n per mille is 100 + n.
    t.pendenza = static_cast<uint8_t>(100 + per_mille);
    t.aderenza = static_cast<uint8_t>(valore_a(aderenza, p, 100));
    t.tensione_linea = static_cast<uint8_t>(tensione / 25);
    t.bit_linea = bit_linea;
    for (const auto& g : gallerie) {
      // Both ends count, and the test looks at the section's start: a tunnel from 100 to 150 marks
      // sections 2 and 3.
      if (g.at("da").get<double>() <= p && p <= g.at("a").get<double>()) t.galleria = 1;
    }
  }

  for (const auto& o : valore<json>(d, "oggetti", json::array())) {
    const double posizione = o.at("posizione").get<double>();
    const int32_t k = sezione_posizione(posizione);
    // Tested while the index is still signed. A negative one cast to size_t below would become a
    // huge index.
    if (k < 0 || k >= static_cast<int32_t>(stato_linea.tratte.size())) errore("oggetto fuori dalla linea");
    uint8_t tipo = 0;
    // The type may be given as its number or as a name that codice_tipo_oggetto looks up.
    if (o.at("tipo").is_number()) {
      tipo = static_cast<uint8_t>(o.at("tipo").get<int>());
    } else {
      tipo = codice_tipo_oggetto(o.at("tipo").get<std::string>());
    }
    // Type 0 also marks a free slot in a section, so an object stored with it would count as empty
    // and be overwritten by the next one.
    if (tipo == 0) errore("tipo di oggetto sconosciuto: " + o.at("tipo").dump());
    record_oggetto_linea r{tipo, breve_da(o, "p1"), breve_da(o, "p2"), breve_da(o, "p3"), breve_da(o, "p4"),
                           byte_da(o, "p5")};
    // A supply interruption lasts p1^1.5 to p2^1.5 s: a negative time has no meaning.
    if (tipo == oggetto_evento_circuito && (r.p1 < 0 || r.p2 < 0))
      errore("interruzione di alimentazione con durata negativa");
    // An arcing point's class is a whole number from 0 on.
    if (tipo == oggetto_evento_arco && r.p1 < 0) errore("punto d'arco di classe negativa");
    bool posto = false;
    for (auto& slot : stato_linea.tratte[static_cast<size_t>(k)].oggetti) {
      // The first free slot is taken, so objects in the same section keep the order they have in
      // the description.
      if (slot.tipo == 0) {
        slot = r;
        posto = true;
        break;
      }
    }
    if (!posto) errore("sezione " + std::to_string(k) + " piena: 15 oggetti al massimo");
  }
}

void compila_stazioni(const json& d, record_scenario& s) {
  int i = 1;  // element 0 is not read by the rules
  for (const auto& j : valore<json>(d, "stazioni", json::array())) {
    // Since filling starts at 1, the table holds at most numero_stazioni - 1 stations.
    if (i >= numero_stazioni) errore("troppe stazioni");
    auto& st = s.stazioni[i++];
    st.tipo = byte_da(j, "tipo");
    // Leaving out "tipo" also ends up here, because byte_da then returns 0.
    if (st.tipo == 0) errore("una stazione di tipo 0 chiuderebbe la tabella");
    // The limits, the reference and the name are required, and at() throws without them. The
    // options read through byte_da count as 0 when left out.
    st.inizio = j.at("inizio").get<int32_t>();
    st.fine = j.at("fine").get<int32_t>();
    st.riferimento = j.at("riferimento").get<int32_t>();
    st.primo_binario = byte_da(j, "primo_binario");
    st.nome = testo_ansi(j.at("nome"));
    int g = 0;
    for (const auto& sp : valore<json>(j, "segnali_partenza", json::array())) {
      // Tested before the write, as with the lights and stop data below. Shorter lists are
      // accepted and leave the remaining entries as the record was reset.
      if (g >= 5) errore("al massimo cinque gruppi di partenza");
      auto& gr = st.segnali_partenza[g++];
      int l = 0;
      for (const auto& luce : sp.at("luci")) {
        if (l >= 4) errore("al massimo quattro luci");
        gr.luci[l++] = static_cast<uint8_t>(luce.get<int>());
      }
      gr.valore_4 = byte_da(sp, "valore_4");
      gr.marmotta = byte_da(sp, "marmotta");
    }
    st.opzione_54 = byte_da(j, "opzione_54");
    st.marciapiede_ridotto = byte_da(j, "marciapiede_ridotto");
    st.opzione_56 = byte_da(j, "opzione_56");
    st.arretramento_fermata = valore<int32_t>(j, "arretramento_fermata", 0);
    // Accepts a clock time or a plain number, as orario does.
    st.valore_64 = j.contains("valore_64") ? orario(j["valore_64"]) : 0;
    int b = 0;
    for (const auto& v : valore<json>(j, "dati_fermata", json::array())) {
      if (b >= 10) errore("dati_fermata: dieci byte");
      st.dati_fermata[b++] = static_cast<uint8_t>(v.get<int>());
    }
    st.opzione_78 = byte_da(j, "opzione_78");
    st.variante_gola = byte_da(j, "variante_gola");
    st.opzione_80 = byte_da(j, "opzione_80");
    st.opzione_81 = byte_da(j, "opzione_81");
    st.testa = byte_da(j, "testa");
    st.opzione_83 = byte_da(j, "opzione_83");
    st.opzione_84 = byte_da(j, "opzione_84");
    st.opzione_85 = byte_da(j, "opzione_85");
    st.opzione_86 = byte_da(j, "opzione_86");
    st.opzione_87 = byte_da(j, "opzione_87");
  }
}

void compila_stato_iniziale(const json& j, record_stato_iniziale& s) {
  // These three tables map a key to the member it fills, one table for each member type. A new
  // field needs one row in the table of its type, and the key is spelled like the member.
  const std::map<std::string, double record_stato_iniziale::*> reali = {
      {"velocita_iniziale", &record_stato_iniziale::velocita_iniziale},
      {"posizione_iniziale", &record_stato_iniziale::posizione_iniziale},
      {"valore_32", &record_stato_iniziale::valore_32},
      {"aria_serbatoio_pantografo", &record_stato_iniziale::aria_serbatoio_pantografo},
      {"pressione_serbatoi_principali", &record_stato_iniziale::pressione_serbatoi_principali},
      {"leva_freno_continuo", &record_stato_iniziale::leva_freno_continuo},
      {"pressione_condotta", &record_stato_iniziale::pressione_condotta},
      {"pressione_riferimento_distributore", &record_stato_iniziale::pressione_riferimento_distributore},
      {"valore_80", &record_stato_iniziale::valore_80},
      {"tempo_assestamento", &record_stato_iniziale::tempo_assestamento},
      {"pressione_condotta_principale", &record_stato_iniziale::pressione_condotta_principale},
      {"valore_124", &record_stato_iniziale::valore_124},
      {"combinazione_richiesta", &record_stato_iniziale::combinazione_richiesta},
      {"valore_144", &record_stato_iniziale::valore_144},
      {"corrente_regolazione", &record_stato_iniziale::corrente_regolazione},
      {"valore_176", &record_stato_iniziale::valore_176},
      {"limite_corrente", &record_stato_iniziale::limite_corrente},
      {"divieto_tacche_alte", &record_stato_iniziale::divieto_tacche_alte},
  };
  const std::map<std::string, uint8_t record_stato_iniziale::*> byte = {
      {"prova_freno_iniziale", &record_stato_iniziale::prova_freno_iniziale},
      {"interruttore_bipolare", &record_stato_iniziale::interruttore_bipolare},
      {"capacita_batterie", &record_stato_iniziale::capacita_batterie},
      {"carica_batterie", &record_stato_iniziale::carica_batterie},
      {"volantino_freno_a_mano", &record_stato_iniziale::volantino_freno_a_mano},
      {"interruttore_t1", &record_stato_iniziale::interruttore_t1},
      {"interruttore_t2", &record_stato_iniziale::interruttore_t2},
      {"interruttore_gs", &record_stato_iniziale::interruttore_gs},
      {"valore_107", &record_stato_iniziale::valore_107},
      {"interruttore_vr", &record_stato_iniziale::interruttore_vr},
      {"interruttore_cc", &record_stato_iniziale::interruttore_cc},
      {"valore_110", &record_stato_iniziale::valore_110},
      {"valore_111", &record_stato_iniziale::valore_111},
      {"interruttore_cd", &record_stato_iniziale::interruttore_cd},
      {"comando_rec", &record_stato_iniziale::comando_rec},
      {"ir_chiuso", &record_stato_iniziale::ir_chiuso},
      {"interruttore_fari_bassi", &record_stato_iniziale::interruttore_fari_bassi},
      {"interruttore_fari_alti", &record_stato_iniziale::interruttore_fari_alti},
      {"trazione_inserita", &record_stato_iniziale::trazione_inserita},
      {"valore_168", &record_stato_iniziale::valore_168},
  };
  const std::map<std::string, int32_t record_stato_iniziale::*> interi = {
      {"comando_invertitore", &record_stato_iniziale::comando_invertitore},
      {"chiave_rs", &record_stato_iniziale::chiave_rs},
      {"valore_172", &record_stato_iniziale::valore_172},
  };
  // Runs over the keys of the description and not over the fields, so a misspelled key is reported
  // instead of being ignored. Fields that are not mentioned keep the value they had after the
  // reset.
  for (auto it = j.begin(); it != j.end(); ++it) {
    const std::string& chiave = it.key();
    if (auto r = reali.find(chiave); r != reali.end()) {
      s.*(r->second) = it->get<double>();
    } else if (auto b = byte.find(chiave); b != byte.end()) {
      // Goes back through byte_da by key to get its range check.
      s.*(b->second) = byte_da(j, chiave.c_str());
    } else if (auto n = interi.find(chiave); n != interi.end()) {
      s.*(n->second) = it->get<int32_t>();
    } else if (chiave == "parametri") {
      for (auto p = it->begin(); p != it->end(); ++p) {
        // The keys of "parametri" are table indices written as text, so {"12": 0.5} sets entry 12.
        // A key that does not start with a number makes stoi throw, which main reports like other
        // errors.
        const int indice = std::stoi(p.key());
        if (indice < 0 || indice >= numero_parametri_iniziali) errore("indice di parametro fuori tabella");
        s.parametri[static_cast<size_t>(indice)] = p->get<double>();
      }
    } else {
      errore("campo dello stato iniziale sconosciuto: " + chiave);
    }
  }
}

// Set while the scenario is read and acted on in main, because the sections the value depends on
// are not filled yet at that point.
bool calcola_valore_gara = false;

void compila_scenario(const json& d) {
  record_scenario& s = stato_linea.scenario;
  // Clears the whole record first, so that fields left out of the description start from their
  // defaults.
  s = record_scenario{};
  s.nome_linea = testo_ansi(d.at("nome_linea"));
  s.nome_scenario = testo_ansi(d.at("nome_scenario"));
  // Both names must pass before anything is written, and they are tested in the converted form the
  // record holds.
  if (!nome_file_sicuro(s.nome_linea) || !nome_file_sicuro(s.nome_scenario)) errore("nome non adatto a un file");
  s.lunghezza_linea = d.at("lunghezza_linea").get<int32_t>();
  s.versione_formato = versione_formato_corrente;

  compila_stazioni(d, s);

  // One counter serves the tables below in turn and is set back to 0 before each. The limit is
  // tested before each write.
  int n = 0;
  for (const auto& t : valore<json>(d, "testi_oggetti", json::array())) {
    if (n >= numero_testi_oggetti) errore("troppi testi");
    s.testi_oggetti[n++] = testo_ansi(t);
  }
  n = 0;
  for (const auto& p : valore<json>(d, "progressive", json::array())) {
    if (n >= numero_progressive) errore("troppe progressive");
    s.progressive[n++] = {p.at("posizione").get<int32_t>(), p.at("progressiva").get<int32_t>(),
                          valore<int32_t>(p, "decrescente", 0)};
  }
  n = 0;
  for (const auto& t : valore<json>(d, "tratti_rs", json::array())) {
    if (n >= numero_tratti_rs) errore("troppi tratti RS");
    s.tratti_rs[n++] = {t.at("inizio").get<int32_t>(), t.at("fine").get<int32_t>(), byte_da(t, "tipo_rs")};
  }
  n = 0;
  for (const auto& z : valore<json>(d, "zone_sfondo", json::array())) {
    if (n >= numero_zone_sfondo) errore("troppe zone di sfondo");
    s.zone_sfondo[n++] = {z.at("posizione").get<int32_t>(), byte_da(z, "sfondo"),
                          breve_da(z, "spostamento_verticale"), byte_da(z, "cielo_fisso")};
  }
  n = 0;
  for (const auto& t : valore<json>(d, "dati_sfondi", json::array())) {
    if (n >= numero_dati_sfondi) errore("troppi dati di sfondo");
    s.dati_sfondi[n++] = testo_ansi(t);
  }

  const json& treno = d.at("treno");
  s.mezzo_di_trazione = testo_ansi(treno.at("mezzo_di_trazione"));
  n = 0;
  for (const auto& g : valore<json>(treno, "gruppi_rotabili", json::array())) {
    if (n >= numero_gruppi_rotabili) errore("al massimo quattro gruppi di rotabili");
    auto& r = s.gruppi_rotabili[n++];
    // Pairs each text field with its key so that one loop fills them. Once a group is listed all
    // of these keys are required, since at() throws on a missing one.
    for (auto [campo, chiave] : {std::pair{&r.tipo, "tipo"}, {&r.numero, "numero"}, {&r.freno_escluso, "freno_escluso"},
                                 {&r.l, "l"}, {&r.m, "m"}, {&r.mf, "mf"}, {&r.r, "r"}, {&r.vmax, "vmax"}, {&r.f, "f"},
                                 {&r.ft, "ft"}, {&r.viaggiatori, "viaggiatori"}})
      *campo = testo_ansi(g.at(chiave));
  }
  s.servizio_scenario = byte_da(treno, "servizio_scenario");
  s.opzione_porte = byte_da(treno, "opzione_porte");
  s.tempo_chiusura_porte_scenario = byte_da(treno, "tempo_chiusura_porte_scenario", 10);
  s.tempo_blocco_porte_scenario = byte_da(treno, "tempo_blocco_porte_scenario", 5);
  s.condotta_principale = byte_da(treno, "condotta_principale");

  const int32_t inizio = orario(d.at("ora_inizio"));
  // Splits the seconds again: 30615 gives 30615 / 3600 = 8 hours, 510 % 60 = 30 minutes and 15
  // seconds.
  s.ora_inizio = inizio / 3600;
  s.minuti_inizio = inizio / 60 % 60;
  s.secondi_inizio = inizio % 60;
  s.sabbia_iniziale = valore<int32_t>(d, "sabbia_iniziale", 0);
  s.opzione_marmotte = byte_da(d, "opzione_marmotte");
  // "calcola": the competition's integrity value of the generated names and sections.
  if (d.contains("valore_gara") && d.at("valore_gara").is_string()) {
    // The only text accepted is "calcola". Another string is an error, so a number in quotes is
    // refused too.
    if (d.at("valore_gara") != "calcola") errore("valore_gara: un numero o \"calcola\"");
    calcola_valore_gara = true;
  } else {
    s.valore_gara = valore<int32_t>(d, "valore_gara", 0);
  }
  s.taglio_previsto = byte_da(d, "taglio_previsto");
  // Without this key an empty object is passed, and the initial state stays as reset.
  compila_stato_iniziale(valore<json>(d, "stato_iniziale", json::object()), s.stato_iniziale);
}

// A description with "linea_da" runs its scenario on the line of another description of this folder:
// that description's keys, each replaced by this one's where both have it.
json con_linea(const json& d, const std::string& percorso) {
  if (!d.contains("linea_da")) return d;
  const std::string nome = d.at("linea_da").get<std::string>();
  // The name is joined to a folder below, so it must first pass the file name test.
  if (!nome_file_sicuro(nome) || nome.find(".json") == std::string::npos) errore("linea_da: il nome di una descrizione");
  const size_t barra = percorso.find_last_of('/');
  // Keeps the slash: "data/scenari/a.json" gives "data/scenari/". A path without a slash gives an
  // empty folder, so the file is looked up in the current directory.
  const std::string cartella = barra == std::string::npos ? "" : percorso.substr(0, barra + 1);
  std::ifstream in(cartella + nome);
  if (!in) errore("impossibile aprire " + cartella + nome);
  json base = json::parse(in);
  // Allows one step only, so descriptions cannot form a chain or a loop.
  if (base.contains("linea_da")) errore("linea_da: la descrizione della linea ne nomina un'altra");
  // Keys are replaced whole at the top level. A "treno" given here takes the place of the other
  // description's entire "treno", and the two are not merged.
  for (const auto& [chiave, valore] : d.items())
    if (chiave != "linea_da") base[chiave] = valore;
  return base;
}

}  // namespace

int main(int argc, char** argv) {
  if (argc != 3) {
    std::fprintf(stderr, "uso: genera_linea <descrizione.json> <cartella del programma>\n");
    return 2;
  }
  try {
    std::ifstream in(argv[1]);
    if (!in) errore(std::string("impossibile aprire ") + argv[1]);
    // A syntax error in the JSON is thrown by the parser and reported below like the errors raised
    // here.
    const json d = con_linea(json::parse(in), argv[1]);
    // Has to be set before scrivi_file_percorso, which writes into that folder.
    platform::set_program_folder(argv[2]);
    compila_scenario(d);
    // Runs after the scenario has set lunghezza_linea and before the points and sections are
    // filled.
    if (!dimensiona_linea()) errore("lunghezza_linea fuori dai limiti");
    traccia_punti(d.at("tracciato"));
    compila_tratte(d);
    // Must stay after compila_tratte, because one half of the sum is taken over the sections. A
    // change to the names or sections after this would leave the stored value out of step.
    if (calcola_valore_gara)
      stato_linea.scenario.valore_gara = gara_valore_controllo_nomi() + gara_valore_controllo_linea();
    if (!scrivi_file_percorso()) errore("scrittura dei file non riuscita");
  } catch (const std::exception& e) {
    std::fprintf(stderr, "genera_linea: %s: %s\n", argv[1], e.what());
    return 1;
  }
  return 0;
}
