// Every value a line's objects may hold, met by the train running on the plain line, every byte of
// the start station and every start value a scenario brings gives a run that goes on and whose saves
// open again, unless the object's own rule cannot run with it, and then the load refuses the line
// naming the object.
//
// Each object kind (and a few the program does not know), each of its parameters in turn at -32768,
// -1, 0, 1 and 32767 (p5 at 0, 1 and 255), its other parameters as the review line sets that kind,
// and the values the rules give a meaning of their own (a message shown at once, a closure without
// an order, a train ahead starting backwards or with a lead behind it, ...): the load's check says
// whether the line is taken, and that must be what the rules say (a table of their own below, not the
// load's). A line taken runs: the E.444R with every kind, the E.646 and the TAF with the kinds that
// reach a family's own state (the line's supply, the cab signals, the train ahead, the closures),
// each train started running on the plain line past Prato Centrale, the objects in two sections
// ahead of it, which it meets one after the other; a frame of a 150 s stall as it reaches the
// second, then a save from the File menu and its opening from the same menu, and a few frames of the
// opened run. The start station's bytes are driven standing at the station for 30 s, and saved.
// The start values of the scenario (its start state, stations and tables, the towed groups'
// vehicle numbers, a series' parameters), at the ends of the ranges the load takes them in as its
// own tables give them, start each family's run: all at their lower ends, all at their upper ends,
// the scenario started afresh and as the next of a series; a frame of a 150 s stall once it runs,
// then the save and its opening. A batch whose run the line's rules end is split too, so that every
// value but the one that ends the run is driven to its save.
//
// The load's check is cheap and is made for every case; the cases it takes are driven several at a
// time (objects of kinds that do not act on the same state, in the free slots of the two sections;
// bytes of the station; the start values of a batch), and a group that fails or whose run ends is
// split until each such case (each start value) stands alone and is named. A case whose run the line's rules end before the save is not checked,
// and is said so.
#include <gtest/gtest.h>

#include <algorithm>
#include <array>
#include <chrono>
#include <cmath>
#include <cstdio>
#include <deque>
#include <functional>
#include <map>
#include <memory>
#include <string>
#include <utility>
#include <vector>

#include "base/form1_controlli.h"
#include "base/stato_corsa.h"
#include "base/testi.h"
#include "documents/documenti.h"
#include "line/altri_file.h"
#include "line/file_scenario.h"
#include "line/linea.h"
#include "line/record_codifica.h"
#include "line/record_scenario.h"
#include "line/riquadri_corsa.h"
#include "line/stato_linea.h"
#include "line/tipi_oggetto.h"
#include "platform/application.h"
#include "platform/boxes.h"
#include "platform/files.h"
#include "platform/keys.h"
#include "platform/text.h"
#include "sound/suoni_linea.h"
#include "support/cartella_programma.h"
#include "support/corsa_intera.h"
#include "support/famiglie_dimostrative.h"
#include "support/guida_prova.h"
#include "support/program_end.h"
#include "support/serie_prova.h"
#include "support/tratte_prova.h"
#include "support/valori_iniziali_prova.h"

namespace {

constexpr const char* linea = "Prato_Vaiano";

// The drive of the objects: the train started at 1150 m at 100 km/h with its brakes released, on
// the double track between Prato Centrale and the first block signal (1900 m); the objects in the
// sections at 1250 m and at 1550 m (six sections apart, so that a message of the one does not keep
// the other's from being taken); the stall once the train enters the second, the save once it is
// past it (or after 40 s, wherever the train stands).
constexpr double partenza_m = 1150, partenza_kmh = 100;
constexpr std::array<int32_t, 2> sezioni_oggetti = {25, 31};
constexpr double stallo_da_m = 31 * 50 - 25;
constexpr double salvataggio_da_m = 31 * 50 + 50;
constexpr int fotogrammi_massimi = 400;
constexpr uint32_t stallo_ms = 150000;
// The drive of the station's bytes: 30 s standing where the demo train starts.
constexpr int fotogrammi_stazione = 300;
// The drive of the start values: the stall at the third frame of the run, the save at the thirtieth.
constexpr int fotogramma_stallo_avvio = 3;
constexpr int fotogrammi_avvio = 30;
// Frames of 100 ms (the frame-rate menu's lowest rate); the run state checked every few frames; a
// few frames of the opened run.
constexpr uint32_t fotogramma_ms = 100;
constexpr int ogni_fotogrammi = 5;
constexpr int fotogrammi_dopo = 5;

// The side files of the review line's scenario that its objects name (messages, written orders,
// pictures, a sound), given to the demo scenario under its own names, so that the objects act.
constexpr const char* file_laterali[] = {
    "messaggio1.rtf", "messaggio2.txt", "Prescrizione di movimento n 14 consegnarit1.txt",
    "Prescrizione di movimento n 15 consegnarit2.txt", "immagine1.bmp", "immagine2.bmp", "immagine3.bmp",
    "suono1.wav"};

// The kinds whose objects reach a family's own state: the line's supply, the cab signals, the train
// ahead, the sudden closure and the leave to pass a closed signal.
const std::vector<uint8_t> tipi_famiglia = {
    oggetto_tratto_neutro,      oggetto_evento_circuito,       oggetto_evento_arco,
    oggetto_punto_codice_rs,    oggetto_punto_codice_zero,     oggetto_chiusura_improvvisa,
    oggetto_consenso_supero,    oggetto_partenza_treno_avanti, oggetto_distanza_treno_avanti,
    oggetto_ordini_treno_avanti};

// What an object's rule cannot run with, as the rule itself has it: a supply interruption leaves the
// line without voltage for p1^1.5 s (or between p1^1.5 and p2^1.5 s when p2 is not 0), and a
// negative number has no power 1.5; a sudden closure's phase lasts p1^1.5 s, and the order it hands
// over after the stop (when p3 is above 0) waits p4^1.5 s; a train ahead accelerates at 0.02 + 0.05 k
// and brakes at 0.1 + 0.06 k m/s^2, with k its p4, or p4 mod 100 when it starts by time, which below
// 0 are no rates of a train. The parameter that cannot be taken (1 to 4), 0 when the rule runs.
int parametro_non_eseguibile(const record_oggetto_linea& o) {
  switch (o.tipo) {
    case oggetto_evento_circuito:
      return o.p1 < 0 ? 1 : o.p2 < 0 ? 2 : 0;
    case oggetto_chiusura_improvvisa:
      return o.p1 < 0 ? 1 : o.p3 > 0 && o.p4 < 0 ? 4 : 0;
    case oggetto_partenza_treno_avanti:
      return o.p4 < 0 ? 4 : 0;
    case oggetto_distanza_treno_avanti:
      return o.p4 % 100 < 0 ? 4 : 0;
    default:
      return 0;
  }
}

// A byte of a station record.
struct ByteStazione {
  std::string nome;
  std::function<uint8_t&(record_stazione&)> campo;
};

std::vector<ByteStazione> byte_stazione() {
  using S = record_stazione;
  std::vector<ByteStazione> b = {
      {"tipo", [](S& s) -> uint8_t& { return s.tipo; }},
      {"primo_binario", [](S& s) -> uint8_t& { return s.primo_binario; }},
      {"opzione_54", [](S& s) -> uint8_t& { return s.opzione_54; }},
      {"marciapiede_ridotto", [](S& s) -> uint8_t& { return s.marciapiede_ridotto; }},
      {"opzione_56", [](S& s) -> uint8_t& { return s.opzione_56; }},
      {"opzione_78", [](S& s) -> uint8_t& { return s.opzione_78; }},
      {"variante_gola", [](S& s) -> uint8_t& { return s.variante_gola; }},
      {"opzione_80", [](S& s) -> uint8_t& { return s.opzione_80; }},
      {"opzione_81", [](S& s) -> uint8_t& { return s.opzione_81; }},
      {"testa", [](S& s) -> uint8_t& { return s.testa; }},
      {"opzione_83", [](S& s) -> uint8_t& { return s.opzione_83; }},
      {"opzione_84", [](S& s) -> uint8_t& { return s.opzione_84; }},
      {"opzione_85", [](S& s) -> uint8_t& { return s.opzione_85; }},
      {"opzione_86", [](S& s) -> uint8_t& { return s.opzione_86; }},
      {"opzione_87", [](S& s) -> uint8_t& { return s.opzione_87; }},
  };
  for (size_t i = 0; i < 10; ++i)
    b.push_back({"dati_fermata[" + std::to_string(i) + "]",
                 [i](S& s) -> uint8_t& { return s.dati_fermata[i]; }});
  for (size_t g = 0; g < 5; ++g) {
    const std::string gruppo = "segnali_partenza[" + std::to_string(g) + "].";
    for (size_t l = 0; l < 4; ++l)
      b.push_back({gruppo + "luci[" + std::to_string(l) + "]",
                   [g, l](S& s) -> uint8_t& { return s.segnali_partenza[g].luci[l]; }});
    b.push_back(
        {gruppo + "valore_4", [g](S& s) -> uint8_t& { return s.segnali_partenza[g].valore_4; }});
    b.push_back(
        {gruppo + "marmotta", [g](S& s) -> uint8_t& { return s.segnali_partenza[g].marmotta; }});
  }
  return b;
}

// One change of a family's demo scenario: an object of kind `tipo` with some of its parameters set
// (1 to 4: p1 to p4, 5: p5), or (`byte` >= 0) that byte of the start station at `valore`, or (with
// `estremi`) its start values at those ends, in the next scenario of a series with `serie`.
struct Caso {
  std::string nome;
  uint8_t tipo = 0;
  std::vector<std::pair<int, int32_t>> parametri;
  int byte = -1;
  int32_t valore = 0;
  std::vector<halvico_test::EstremoIniziale> estremi = {};
  bool serie = false;
  bool avvio() const { return !estremi.empty(); }
};

void imposta(record_oggetto_linea& o, int parametro, int32_t x) {
  switch (parametro) {
    case 1:
      o.p1 = static_cast<int16_t>(x);
      break;
    case 2:
      o.p2 = static_cast<int16_t>(x);
      break;
    case 3:
      o.p3 = static_cast<int16_t>(x);
      break;
    case 4:
      o.p4 = static_cast<int16_t>(x);
      break;
    default:
      o.p5 = static_cast<uint8_t>(x);
      break;
  }
}

// Values the rules give a meaning of their own, each with the other parameters as the review line
// sets the kind.
struct CasoRegola {
  const char* nome;
  uint8_t tipo;
  std::vector<std::pair<int, int32_t>> parametri;
};
const std::vector<CasoRegola>& casi_delle_regole() {
  static const std::vector<CasoRegola> c = {
      // A message is shown once the train stands only with p2 = 1, ends the run only with p2 = 2,
      // and is shown at once with any other p2; it pauses the run only with p3 = 1.
      {"a message shown at once by p2 = 3", oggetto_messaggio, {{2, 3}, {3, 0}}},
      {"a message shown at once by p2 = -1, pausing", oggetto_messaggio, {{2, -1}, {3, 1}}},
      {"a message that pauses nothing by p3 = 2", oggetto_messaggio, {{2, 0}, {3, 2}}},
      // A closure without an order (p3 0 or below) reads no order delay.
      {"a closure without an order, order delay -1", oggetto_chiusura_improvvisa, {{3, 0}, {4, -1}}},
      {"a closure without an order, order delay -32768", oggetto_chiusura_improvvisa, {{3, -5}, {4, -32768}}},
      // A closure with an order waiting p4^1.5 s, and one without a delay code (a random one).
      {"a closure with an order and no delay code", oggetto_chiusura_improvvisa, {{3, 41}, {4, 0}}},
      // A train ahead started by time with k = 0 and a lead of -200 m, one with k = 99 and the
      // largest lead; a start speed below 0 keeps it standing.
      {"a train ahead by time, k 0 and a lead of -200 m", oggetto_distanza_treno_avanti, {{4, -200}}},
      {"a train ahead by time, k 67 and a lead of 32700 m", oggetto_distanza_treno_avanti, {{4, 32767}}},
      {"a train ahead by distance starting at -30 km/h", oggetto_partenza_treno_avanti, {{2, 1}, {3, -30}}},
      {"a train ahead by time starting at -30 km/h", oggetto_distanza_treno_avanti, {{2, 0}, {3, -30}}},
      {"a train ahead by distance of k 32767", oggetto_partenza_treno_avanti, {{2, 1}, {3, 60}, {4, 32767}}},
      // A fixed code point of a code no lamp shows: the code as it is.
      {"a fixed code point of code 300", oggetto_punto_codice_rs, {{1, 300}}},
      {"a fixed code point of code -5", oggetto_punto_codice_rs, {{1, -5}}},
      // Rain below nothing and above the most: the intensity in force stays within 0 to 100.
      {"rain of -1", oggetto_luce_pioggia, {{1, -1}}},
      // A supply interruption of a fixed dead time (p2 = 0).
      {"a supply interruption of a fixed dead time", oggetto_evento_circuito, {{1, 9}, {2, 0}}},
      // The refusals: a negative dead time code, phase code, order delay with an order, performance.
      {"a supply interruption of dead time code -1", oggetto_evento_circuito, {{1, -1}}},
      {"a closure with an order of delay code -1", oggetto_chiusura_improvvisa, {{3, 1}, {4, -1}}},
      {"a train ahead by time of k -50", oggetto_distanza_treno_avanti, {{4, -150}}},
  };
  return c;
}

// What the cases of a family start from: its scenario's sections and record, the free slots of the
// objects' sections, the start station and its section, and for each kind the object the review
// line sets.
struct Linea {
  std::string treno, tipo;
  std::vector<record_tratta> tratte;
  std::unique_ptr<record_scenario> scenario = std::make_unique<record_scenario>();
  std::string da3, si3;
  std::array<std::vector<int>, sezioni_oggetti.size()> liberi;
  std::vector<ByteStazione> byte = byte_stazione();
  std::vector<Caso> casi;
};

constexpr int stazione_partenza = 1;

// The review line's object of each kind (the first it holds), and its side files.
struct Rassegna {
  std::vector<record_oggetto_linea> modelli = std::vector<record_oggetto_linea>(256);
  std::map<std::string, std::string> file;
};
const Rassegna& rassegna() {
  static const Rassegna r = [] {
    Rassegna r;
    halvico_test::CartellaProgramma cartella;
    cartella.usa_linea("Rassegna", "2117");
    EXPECT_EQ(leggi_file_percorso("Rassegna", "2117"), 0);
    for (const record_tratta& t : stato_linea.tratte)
      for (const record_oggetto_linea& o : t.oggetti)
        if (o.tipo != oggetto_vuoto && r.modelli[o.tipo].tipo == oggetto_vuoto) r.modelli[o.tipo] = o;
    for (const char* f : file_laterali) r.file[f] = cartella.read(std::string("scenari/Rassegna_2117_") + f);
    stato_linea.reset();
    return r;
  }();
  return r;
}

record_oggetto_linea modello(uint8_t tipo) {
  record_oggetto_linea o = rassegna().modelli[tipo];
  o.tipo = tipo;
  return o;
}

const Linea& linea_di(size_t famiglia) {
  static std::array<std::unique_ptr<Linea>, 3> linee;
  std::unique_ptr<Linea>& l = linee[famiglia];
  if (l) return *l;
  l = std::make_unique<Linea>();
  const halvico_test::FamigliaDimostrativa& f = halvico_test::famiglie_dimostrative()[famiglia];
  l->treno = f.treno;
  l->tipo = f.tipo;
  halvico_test::CartellaProgramma cartella;
  f.prepara(cartella);
  EXPECT_EQ(leggi_file_percorso(linea, f.treno), 0);
  l->tratte = stato_linea.tratte;
  *l->scenario = stato_linea.scenario;
  l->da3 = cartella.read(std::string("scenari/") + linea + "_" + f.treno + ".da3");
  l->si3 = cartella.read(std::string("scenari/") + linea + "_" + f.treno + ".si3");
  for (size_t k = 0; k < sezioni_oggetti.size(); ++k)
    for (int i = 0; i < numero_oggetti_tratta; ++i)
      if (l->tratte[static_cast<size_t>(sezioni_oggetti[k])].oggetti[static_cast<size_t>(i)].tipo ==
          oggetto_vuoto)
        l->liberi[k].push_back(i);
  stato_linea.reset();

  // Every kind, and kinds the program does not know, on the E.444R; the family's own kinds on the
  // others.
  std::vector<uint8_t> tipi;
  if (famiglia == 0) {
    for (const voce_tipo_oggetto& v : tabella_tipi_oggetto()) tipi.push_back(v.codice);
    for (uint8_t t : {7, 150, 255}) tipi.push_back(t);
  } else {
    tipi = tipi_famiglia;
  }
  for (uint8_t t : tipi)
    for (int j = 1; j <= 5; ++j) {
      const std::vector<int32_t> valori =
          j == 5 ? std::vector<int32_t>{0, 1, 255} : std::vector<int32_t>{-32768, -1, 0, 1, 32767};
      for (int32_t x : valori)
        l->casi.push_back(
            {"kind " + std::to_string(t) + " p" + std::to_string(j) + " = " + std::to_string(x), t, {{j, x}}});
    }
  for (const CasoRegola& c : casi_delle_regole())
    if (std::find(tipi.begin(), tipi.end(), c.tipo) != tipi.end()) l->casi.push_back({c.nome, c.tipo, c.parametri});
  // The start values at their ends, freshly and as the next of a series.
  for (bool serie : {false, true})
    for (bool alto : {false, true})
      l->casi.push_back({std::string("start values at their ") + (alto ? "highest" : "lowest") +
                             (serie ? ", next of a series" : ""),
                         0, {}, -1, 0, halvico_test::estremi_iniziali(alto, false), serie});
  // The station's bytes at 0, 255 and the highest the load takes, standing there with the E.444R.
  if (famiglia == 0) {
    for (size_t b = 0; b < l->byte.size(); ++b) {
      int32_t alto = 255;
      auto s = std::make_unique<record_scenario>(*l->scenario);
      uint8_t& campo = l->byte[b].campo(s->stazioni[stazione_partenza]);
      while (alto > 0 && (campo = static_cast<uint8_t>(alto), !record_scenario_accettabile(*s))) --alto;
      std::vector<int32_t> valori = {0, 255, alto};
      std::sort(valori.begin(), valori.end());
      valori.erase(std::unique(valori.begin(), valori.end()), valori.end());
      for (int32_t x : valori)
        l->casi.push_back({"station " + std::to_string(stazione_partenza) + " " + l->byte[b].nome + " = " +
                               std::to_string(x),
                           0, {}, static_cast<int>(b), x});
    }
  }
  return *l;
}

record_oggetto_linea oggetto_del_caso(const Caso& c) {
  record_oggetto_linea o = modello(c.tipo);
  for (const auto& [j, x] : c.parametri) imposta(o, j, x);
  return o;
}

// Where each object case of a group goes: the section (0 or 1 of sezioni_oggetti) and the slot.
struct Posto {
  size_t sezione;
  int slot;
};

// A family's sections and record with the cases of a group applied: each object in its place, each
// byte in the start station.
void applica(const Linea& l, const std::vector<const Caso*>& lotto, const std::vector<Posto>& posti,
             std::vector<record_tratta>& tratte, record_scenario& s) {
  size_t k = 0;
  for (const Caso* c : lotto) {
    if (c->avvio()) {
      halvico_test::applica_estremi(s, c->estremi);
      continue;
    }
    if (c->byte >= 0) {
      l.byte[static_cast<size_t>(c->byte)].campo(s.stazioni[stazione_partenza]) = static_cast<uint8_t>(c->valore);
      continue;
    }
    const Posto& p = posti[k++];
    tratte[static_cast<size_t>(sezioni_oggetti[p.sezione])].oggetti[static_cast<size_t>(p.slot)] = oggetto_del_caso(*c);
  }
}

// Kinds whose objects act on the same state, so that in one section one would hide what another
// does: the train ahead's two start objects (the later replaces the earlier), the messages, written
// orders and the closure's message, the code points of the signals and the fixed codes, the level
// crossing and the signal of one without barriers. Two of a group never share a section.
const std::vector<std::vector<uint8_t>> tipi_legati = {
    {oggetto_partenza_treno_avanti, oggetto_distanza_treno_avanti},
    {oggetto_chiusura_improvvisa, oggetto_nuovo_modulo, oggetto_messaggio},
    {oggetto_segnale_linea, oggetto_segnale_partenza_linea, oggetto_punto_codice_rs},
    {oggetto_segnale_pl_senza_barriere, oggetto_passaggio_livello},
};

bool legati(uint8_t a, uint8_t b) {
  if (a == b) return true;
  for (const std::vector<uint8_t>& g : tipi_legati)
    if (std::find(g.begin(), g.end(), a) != g.end() && std::find(g.begin(), g.end(), b) != g.end())
      return true;
  return false;
}

// Kinds whose objects end the run where the train meets them (an obstacle on the track, vehicles to
// couple to met too fast): each is driven alone, so that a run it ends does not leave the rest of a
// group unchecked.
const std::vector<uint8_t> tipi_soli = {oggetto_ostacolo, oggetto_obiettivo_aggancio};

bool solo(const Caso& c) {
  return c.avvio() || (c.byte < 0 && std::find(tipi_soli.begin(), tipi_soli.end(), c.tipo) != tipi_soli.end());
}

// The places of a group's objects: each object in the first of the two sections with a free slot
// and no object of a kind bound to its own; false when one has none.
bool colloca(const Linea& l, const std::vector<const Caso*>& lotto, std::vector<Posto>& posti) {
  posti.clear();
  std::array<std::vector<uint8_t>, sezioni_oggetti.size()> tipi;
  for (const Caso* c : lotto) {
    if (c->byte >= 0 || c->avvio()) continue;
    bool messo = false;
    for (size_t s = 0; s < sezioni_oggetti.size() && !messo; ++s) {
      if (tipi[s].size() >= l.liberi[s].size()) continue;
      if (std::any_of(tipi[s].begin(), tipi[s].end(), [&](uint8_t t) { return legati(t, c->tipo); })) continue;
      posti.push_back({s, l.liberi[s][tipi[s].size()]});
      tipi[s].push_back(c->tipo);
      messo = true;
    }
    if (!messo) return false;
  }
  return true;
}

// What became of a group's drive.
struct Esito {
  bool arrivato = false;            // the save was made
  bool fine_corsa = false;          // the line's rules ended the run (an end-of-run box)
  bool aperto = false;              // the save opened again
  bool riaperto = false;            // the opened run drove on from where it was saved
  bool stallo = false;              // the stall came while the objects acted
  std::string fuori;                // the first value the run state held outside its domain
  std::string rifiuto;              // the box refusing the opening
  std::string fine_programma;       // the program ended, with the boxes it showed
  std::string rifiuto_caricamento;  // the start-up's load refused the line, with its box
};

bool riuscito(const Esito& e) {
  return e.fuori.empty() && e.fine_programma.empty() && e.rifiuto_caricamento.empty() && !e.fine_corsa &&
         e.arrivato && e.aperto && e.riaperto;
}

// The running program of a family with a group's changes: objects met running and a stall among them,
// the station's bytes standing, or a start from start values with a stall once it runs (the next
// scenario's of a series, once it goes on); saved into slot 0 from the File menu and opened again
// from it.
Esito guida_lotto(halvico_test::CartellaProgramma& cartella, const Linea& l, const std::vector<const Caso*>& lotto) {
  const Caso& primo = *lotto.front();
  const bool oggetti = primo.byte < 0 && !primo.avvio();
  std::vector<Posto> posti;
  EXPECT_TRUE(!oggetti || colloca(l, lotto, posti));
  const std::string base = std::string("scenari/") + linea + "_" + l.treno;
  cartella.write(base + ".da3", l.da3);
  cartella.write(base + ".si3", l.si3);
  // The slot holds nothing before the save: what the opening finds is this group's save.
  for (int f = 1; f <= 6; ++f) cartella.remove("scenari/sim" + std::to_string(f) + "0.dat");
  EXPECT_TRUE(halvico_test::modifica_tratte(linea, l.treno, [&](std::vector<record_tratta>& tratte) {
    auto s = std::make_unique<record_scenario>();
    applica(l, lotto, posti, tratte, *s);
  }));
  const auto cambia = [&](record_scenario& s) {
    std::vector<record_tratta> tratte(l.tratte.size());
    applica(l, lotto, posti, tratte, s);
  };
  if (primo.serie)
    EXPECT_TRUE(halvico_test::serie_alla_partenza(cartella, l.treno, cambia, false));
  else
    EXPECT_TRUE(cartella.modifica_scenario(std::string(linea) + "_" + l.treno + ".si3", cambia));
  const std::string treno = primo.serie ? halvico_test::treno_successivo(l.treno) : l.treno;
  if (oggetti) {
    EXPECT_TRUE(halvico_test::partenza_in_corsa(cartella, l.treno, partenza_m, partenza_kmh));
  }

  Esito e;
  platform::clear_shown_boxes();
  halvico_test::ProgrammaProva programma;
  programma.tick.fotogramma_ms = fotogramma_ms;
  // The end of the run that the line's rules bring: the driver does not drive it again, and the
  // program ends.
  platform::set_box_responder([&](const platform::BoxRecord& r) {
    if (r.title == titolo_fine_corsa()) e.fine_corsa = true;
    return platform::BoxAnswer{
        r.text == testo(558) || r.title == titolo_fine_corsa() ? platform::kBoxNo : platform::kBoxYes, ""};
  });
  ControlliForm1& f = controlli_form1();
  enum { in_corsa, aperto, finito } fase = in_corsa;
  int fotogrammi = 0;
  double salvato_a = 0;
  halvico_test::UtenteProva utente(static_cast<int32_t>(fotogramma_ms), [&] {
    StatoCorsa& c = stato_corsa;
    if (fase == finito || e.fine_corsa) {
      halvico_test::termina_corsa();
      return;
    }
    if (c.tipo_mezzo != l.tipo || c.nome_treno != treno || c.fine_ciclo_guida != 0 ||
        c.richiesta_scenario_salvato != 0)
      return;
    if (c.pausa == -1) {
      halvico_test::tasto(platform::VK_F1, 0, true);
      halvico_test::tasto(platform::VK_F1, 0, false);
      return;
    }
    ++fotogrammi;
    if (fotogrammi % ogni_fotogrammi == 0 && e.fuori.empty())
      e.fuori = verifica_valori_stato_simulazione(codifica_stato_simulazione(), stato_linea.scenario.lunghezza_linea);
    const double x = c.posizione_treno;
    if (fase == in_corsa && !e.stallo &&
        (oggetti ? x >= stallo_da_m : primo.avvio() && fotogrammi == fotogramma_stallo_avvio)) {
      e.stallo = true;
      programma.tick.ms += stallo_ms;
    }
    const bool salva = oggetti         ? x >= salvataggio_da_m || fotogrammi >= fotogrammi_massimi
                       : primo.avvio() ? fotogrammi >= fotogrammi_avvio
                                       : fotogrammi >= fotogrammi_stazione;
    if (fase == in_corsa && salva) {
      e.arrivato = true;
      salvato_a = x;
      f.salva[0].click();
      platform::clear_shown_boxes();
      f.apri[0].click();
      e.aperto = c.richiesta_scenario_salvato == -1;
      for (const platform::BoxRecord& b : platform::shown_boxes())
        if (b.text.rfind(testo(580), 0) == 0 || b.text.rfind(testo(582), 0) == 0 || b.text == testo(18))
          e.rifiuto = b.text;
      fase = e.aperto ? aperto : finito;
      fotogrammi = 0;
    } else if (fase == aperto && fotogrammi >= fotogrammi_dopo) {
      // The opened run is the one saved: it goes on from where the save was made.
      e.riaperto = std::abs(x - salvato_a) < 50;
      fase = finito;
      halvico_test::termina_corsa();
    }
  });
  try {
    programma.esegui();
  } catch (const platform::ProgramEnded& fine) {
    std::string riquadri;
    for (const platform::BoxRecord& b : platform::shown_boxes()) riquadri += ": " + platform::ansi_to_utf8(b.text);
    // Before the first frame: the start-up's load refused the line with its box.
    if (!e.fine_corsa || fine.code() != 0)
      (fotogrammi == 0 && fase == in_corsa ? e.rifiuto_caricamento : e.fine_programma) =
          "the program ended (" + std::to_string(fine.code()) + ")" + riquadri;
  }
  platform::set_box_responder({});
  return e;
}

// What the drives of a part found.
struct Esiti {
  std::vector<std::string> falliti, non_controllati;
  int guide = 0, controllati = 0;
  // The halves of the start values' batches split.
  std::deque<Caso> meta_avvio;
};

// Drives a group, and splits one that failed or whose run ended until each such case stands alone:
// the cases that failed alone, with why, and those whose run ended before their save.
void esamina(halvico_test::CartellaProgramma& cartella, const Linea& l, const std::vector<const Caso*>& lotto,
             Esiti& esiti, bool conta = true) {
  const Esito e = guida_lotto(cartella, l, lotto);
  ++esiti.guide;
  if (lotto.size() > 1 && !riuscito(e)) {
    const auto meta = lotto.begin() + static_cast<std::ptrdiff_t>(lotto.size() / 2);
    esamina(cartella, l, {lotto.begin(), meta}, esiti);
    esamina(cartella, l, {meta, lotto.end()}, esiti);
    return;
  }
  const Caso& primo = *lotto.front();
  // A batch of start values that fails, or whose run the rules end, in halves.
  if (primo.estremi.size() > 1 && !riuscito(e)) {
    const auto meta = primo.estremi.begin() + static_cast<std::ptrdiff_t>(primo.estremi.size() / 2);
    for (auto [da, a] : {std::pair(primo.estremi.begin(), meta), std::pair(meta, primo.estremi.end())}) {
      Caso& parte = esiti.meta_avvio.emplace_back(primo);
      parte.estremi.assign(da, a);
      parte.nome = parte.estremi.front().nome() + (parte.estremi.size() > 1 ? " and the next" : "") +
                   (primo.serie ? ", next of a series" : "");
      esamina(cartella, l, {&parte}, esiti, false);
    }
    return;
  }
  if (riuscito(e)) {
    if (conta) esiti.controllati += static_cast<int>(lotto.size());
    if (primo.byte < 0 && !e.stallo)
      esiti.falliti.push_back(primo.nome + (primo.avvio() ? ": the run never came to its stall"
                                                         : ": the train never reached the objects' second section"));
    return;
  }
  const std::string& nome = lotto.front()->nome;
  if (!e.rifiuto_caricamento.empty())
    esiti.falliti.push_back(nome + ": refused by the start-up's load, though its rule runs with it: " +
                            e.rifiuto_caricamento);
  else if (!e.fine_programma.empty())
    esiti.falliti.push_back(nome + ": " + e.fine_programma);
  else if (!e.fuori.empty())
    esiti.falliti.push_back(nome + ": in the run, " + platform::ansi_to_utf8(e.fuori));
  else if (e.fine_corsa)
    esiti.non_controllati.push_back(nome);
  else if (!e.arrivato)
    esiti.falliti.push_back(nome + ": the run never came to its save");
  else if (!e.aperto)
    esiti.falliti.push_back(nome + ": the save did not open: " + platform::ansi_to_utf8(e.rifiuto));
  else
    esiti.falliti.push_back(nome + ": the opened run did not go on from where it was saved");
}

// A family and its parts: the E.444R's cases cut into more parts than the others'.
struct Parte {
  size_t famiglia, parte, parti;
};
std::vector<Parte> parti_di_tutte() {
  std::vector<Parte> p;
  for (size_t i = 0; i < 10; ++i) p.push_back({0, i, 10});
  for (size_t f : {1, 2})
    for (size_t i = 0; i < 3; ++i) p.push_back({f, i, 3});
  return p;
}

class ParametriLinea : public ::testing::TestWithParam<Parte> {};

// Part of a family's cases (every `parti`-th from its index on): each refused by the load naming its
// object exactly when its rule cannot run with it, or taken, driven, saved and opened again.
TEST_P(ParametriLinea, EveryValueARuleRunsWithGivesARunWhoseSavesOpenAgain) {
  const auto inizio = std::chrono::steady_clock::now();
  const Parte parte = GetParam();
  // The review line and the family's scenario read before the test's program folder is made.
  const Rassegna& r = rassegna();
  const Linea& l = linea_di(parte.famiglia);
  const halvico_test::FamigliaDimostrativa& famiglia = halvico_test::famiglie_dimostrative()[parte.famiglia];
  ASSERT_FALSE(l.liberi[0].empty());
  ASSERT_FALSE(l.liberi[1].empty());
  halvico_test::CartellaProgramma cartella;
  famiglia.prepara(cartella);
  for (const auto& [nome, dati] : r.file)
    cartella.write(std::string("scenari/") + linea + "_" + l.treno + "_" + nome, dati);

  // The load's check, case by case, against the rules: the objects' parameters, then the sound files
  // the objects name (the scenario as the load leaves it, its sections changed).
  ASSERT_EQ(leggi_file_percorso(linea, l.treno), 0);
  memorizza_altri_file(linea, l.treno);
  std::vector<const Caso*> presi;
  std::vector<std::string> sbagliati;
  size_t rifiutati = 0, senza_file = 0, casi = 0;
  for (size_t i = parte.parte; i < l.casi.size(); i += parte.parti) {
    const Caso& c = l.casi[i];
    ++casi;
    std::vector<record_tratta> tratte = l.tratte;
    auto s = std::make_unique<record_scenario>(*l.scenario);
    std::vector<Posto> posti;
    ASSERT_TRUE(colloca(l, {&c}, posti));
    applica(l, {&c}, posti, tratte, *s);
    const std::string motivo = oggetto_non_accettato(tratte);
    if (c.byte < 0) {
      const int non_eseguibile = parametro_non_eseguibile(oggetto_del_caso(c));
      // One its rule runs with and the load refuses is driven all the same: the running program's
      // start-up says the refusal.
      if (non_eseguibile != 0) {
        // The refusal names the object, the parameter and its value.
        const std::string atteso = "sezione " + std::to_string(sezioni_oggetti[posti[0].sezione]) + ", posto " +
                                   std::to_string(posti[0].slot) + ", oggetto di tipo " + std::to_string(c.tipo) +
                                   ": il valore di p" + std::to_string(non_eseguibile);
        if (motivo.rfind(atteso, 0) != 0)
          sbagliati.push_back(c.nome + ": its rule cannot run with p" + std::to_string(non_eseguibile) +
                              ", but the load says: \"" + platform::ansi_to_utf8(motivo) + "\"");
        ++rifiutati;
        continue;
      }
    }
    stato_linea.tratte = std::move(tratte);
    if (!record_scenario_accettabile(*s)) {
      ++rifiutati;
      continue;
    }
    // A sound object naming a recording the scenario lacks: the load ends the program for it.
    if (!suoni_scenario_mancanti().empty()) {
      ++senza_file;
      continue;
    }
    presi.push_back(&c);
  }
  stato_linea.reset();

  std::vector<std::vector<const Caso*>> lotti;
  for (const Caso* c : presi) {
    auto dove = std::find_if(lotti.begin(), lotti.end(), [&](const std::vector<const Caso*>& lotto) {
      if ((c->byte >= 0) != (lotto.front()->byte >= 0)) return false;
      if (solo(*c) || solo(*lotto.front())) return false;
      if (c->byte >= 0)
        return c->byte != 0 && lotto.front()->byte != 0 &&
               std::none_of(lotto.begin(), lotto.end(), [&](const Caso* d) { return d->byte == c->byte; });
      std::vector<const Caso*> con = lotto;
      con.push_back(c);
      std::vector<Posto> posti;
      return colloca(l, con, posti);
    });
    if (dove == lotti.end())
      lotti.push_back({c});
    else
      dove->push_back(c);
  }

  Esiti esiti;
  for (const auto& lotto : lotti) esamina(cartella, l, lotto, esiti);
  for (const std::string& n : esiti.non_controllati)
    std::printf("[ unchecked] %s %s: the line's rules ended the run before its save\n", famiglia.nome, n.c_str());
  std::printf(
      "[ values   ] %s: %zu cases: %zu refused by the load (%zu naming a sound it lacks), %d run and "
      "opened again, %zu not checked, in %zu groups (%d drives), %.1f s\n",
      famiglia.nome, casi, rifiutati + senza_file, senza_file, esiti.controllati, esiti.non_controllati.size(),
      lotti.size(), esiti.guide,
      std::chrono::duration<double>(std::chrono::steady_clock::now() - inizio).count());
  for (const std::string& n : sbagliati) ADD_FAILURE() << n;
  for (const std::string& n : esiti.falliti) ADD_FAILURE() << n;
}

INSTANTIATE_TEST_SUITE_P(Parti, ParametriLinea, ::testing::ValuesIn(parti_di_tutte()),
                         [](const ::testing::TestParamInfo<Parte>& i) {
                           return std::string(halvico_test::famiglie_dimostrative()[i.param.famiglia].nome) +
                                  "Part" + std::to_string(i.param.parte + 1) + "of" + std::to_string(i.param.parti);
                         });

// The demo line's sections in the test's program folder with `o` in the first free slot of the
// section where the train starts; the slot taken.
int metti_alla_partenza(const record_oggetto_linea& o, int32_t sezione) {
  int posto = -1;
  EXPECT_TRUE(halvico_test::modifica_tratte(linea, "544", [&](std::vector<record_tratta>& tratte) {
    auto& oggetti = tratte[static_cast<size_t>(sezione)].oggetti;
    for (size_t i = 0; i < oggetti.size() && posto < 0; ++i)
      if (oggetti[i].tipo == oggetto_vuoto) {
        oggetti[i] = o;
        posto = static_cast<int>(i);
      }
  }));
  return posto;
}

// The section where the demo train starts (its head at 515 m).
int32_t sezione_partenza() { return sezione_posizione(515); }

// The running program's start-up refuses the demo line holding, where the train starts, an object
// whose rule cannot run with one of its values: its box names the sections' file, the object's
// section, slot and kind, the parameter, its value, the range its rule runs with and, where the
// range holds only with another parameter, that one.
TEST(ParametriLineaAvvio, TheStartUpRefusesAnObjectItsRuleCannotRunWithNamingIt) {
  struct Rifiutato {
    record_oggetto_linea oggetto;
    const char* parametro;
    const char* valore;
    const char* campo;
  };
  const Rifiutato casi[] = {
      {{oggetto_evento_circuito, -1, 0, 0, 0, 0}, "p1", "-1", "da 0 a 32767"},
      {{oggetto_evento_circuito, 4, -9, 0, 0, 0}, "p2", "-9", "da 0 a 32767"},
      {{oggetto_chiusura_improvvisa, -5, 0, 1, 9, 0}, "p1", "-5", "da 0 a 32767"},
      {{oggetto_chiusura_improvvisa, 8, 0, 1, -9, 0}, "p4", "-9", "da 0 a 32767, con p3 sopra 0"},
      {{oggetto_partenza_treno_avanti, 118, 6, 60, -1, 0}, "p4", "-1", "da 0 a 32767"},
      {{oggetto_distanza_treno_avanti, 118, 9250, 100, -150, 0}, "p4 mod 100", "-50", "da 0 a 99"},
  };
  const int32_t sezione = sezione_partenza();
  for (const Rifiutato& c : casi) {
    SCOPED_TRACE("kind " + std::to_string(c.oggetto.tipo) + " " + c.parametro + " = " + c.valore);
    halvico_test::CartellaProgramma cartella;
    const int posto = metti_alla_partenza(c.oggetto, sezione);
    const std::string oggetto = "sezione " + std::to_string(sezione) + ", posto " + std::to_string(posto) +
                                ", oggetto di tipo " + std::to_string(c.oggetto.tipo);
    EXPECT_PROGRAM_ENDS_PRINTING(halvico_test::esegui_scrivendo_scatole(), 1,
                                 std::string("BOX\\[[^]]*1015\r?\n[^]]*Prato_Vaiano_544.da3\r?\n") + oggetto +
                                     ": il valore di " + c.parametro + " \\(" + c.valore + "\\) [^]]* " + c.campo +
                                     "\\]");
  }
}

// Lines that the rules take load and act as the rules say, the E.444R started running on the plain
// line and meeting the object at 1250 m: a message object whose p2 is neither 1 (shown once the train
// stands) nor 2 (ends the run) shows its text at once while the train runs, and whose p3 is not 1
// pauses nothing; a sudden closure without an order (p3 = 0) takes any order delay code, and closes
// the block signal at 1900 m for good, so that the train running past it ends the run with the box
// of a closed signal passed.
TEST(ParametriLineaCorsa, LinesTheRulesTakeLoadAndActAsTheRulesSay) {
  struct Caso {
    const char* nome;
    record_oggetto_linea oggetto;
    bool messaggio;  // else the closure
  };
  const Caso casi[] = {
      {"message p2 = 3, p3 = 2", {oggetto_messaggio, 1, 3, 2, 0, 0}, true},
      {"message p2 = -7, p3 = 2", {oggetto_messaggio, 1, -7, 2, 0, 0}, true},
      {"closure p3 = 0, p4 = -1", {oggetto_chiusura_improvvisa, 8, 0, 0, -1, 0}, false},
  };
  for (const Caso& k : casi) {
    SCOPED_TRACE(k.nome);
    halvico_test::CartellaProgramma cartella;
    cartella.write("scenari/Prato_Vaiano_544_messaggio1.txt", "Rallentare: lavori in corso.");
    ASSERT_TRUE(halvico_test::modifica_tratte(linea, "544", [&](std::vector<record_tratta>& tratte) {
      for (record_oggetto_linea& o : tratte[static_cast<size_t>(sezioni_oggetti[0])].oggetti)
        if (o.tipo == oggetto_vuoto) {
          o = k.oggetto;
          break;
        }
    }));
    ASSERT_TRUE(halvico_test::partenza_in_corsa(cartella, "544", partenza_m, partenza_kmh));
    halvico_test::ProgrammaProva programma;
    programma.tick.fotogramma_ms = fotogramma_ms;
    std::string fine_corsa;
    platform::set_box_responder([&](const platform::BoxRecord& r) {
      if (r.title == titolo_fine_corsa()) fine_corsa = r.text;
      return platform::BoxAnswer{
          r.text == testo(558) || r.title == titolo_fine_corsa() ? platform::kBoxNo : platform::kBoxYes, ""};
    });
    ControlliForm1& f = controlli_form1();
    double mostrato_a = -1, velocita = 0, massima = 0;
    bool in_pausa = false;
    int fotogrammi = 0;
    try {
      halvico_test::UtenteProva utente(static_cast<int32_t>(fotogramma_ms), [&] {
        StatoCorsa& c = stato_corsa;
        if (c.tipo_mezzo != "444R" || c.fine_ciclo_guida != 0) return;
        ++fotogrammi;
        in_pausa = in_pausa || c.pausa == -1;
        massima = std::max(massima, c.posizione_treno);
        if (mostrato_a < 0 && f.RichTextBox2.visible() && f.RichTextBox2.text() == "Rallentare: lavori in corso.") {
          mostrato_a = c.posizione_treno;
          velocita = c.velocita_treno;
        }
        if ((k.messaggio && (mostrato_a >= 0 || fotogrammi > 200)) || fotogrammi > 600) halvico_test::termina_corsa();
      });
      programma.esegui();
    } catch (const platform::ProgramEnded& fine) {
      std::string riquadri;
      for (const platform::BoxRecord& b : platform::shown_boxes()) riquadri += ": " + platform::ansi_to_utf8(b.text);
      if (fine_corsa.empty()) ADD_FAILURE() << "the program ended (" << fine.code() << ")" << riquadri;
    }
    platform::set_box_responder({});
    if (k.messaggio) {
      // Shown in the object's section while the train runs through it, the run not paused.
      EXPECT_GE(mostrato_a, sezioni_oggetti[0] * 50 - 25) << "the message window never showed its text";
      EXPECT_LT(mostrato_a, sezioni_oggetti[0] * 50 + 25);
      EXPECT_GT(velocita, 20);
      EXPECT_FALSE(in_pausa);
    } else {
      EXPECT_EQ(fine_corsa.rfind(testo(184), 0), 0u) << "reached " << massima << " m: " << fine_corsa;
      EXPECT_GT(massima, 1900);
    }
  }
}

// Objects of kinds the program does not know where the demo train starts: the load tells of them
// in its box as the run starts, and a run saved there, opened from the File menu, tells of them in
// the same words as the opened run starts. Then the slot's sections as an earlier program may have
// saved them, with an object the load refuses: the opening refuses the slot in the load's words.
TEST(ParametriLineaAperture, AnOpeningTellsOfTheLineAndRefusesItAsTheLoadDoes) {
  const Linea& l = linea_di(0);
  halvico_test::CartellaProgramma cartella;
  const int32_t sezione = sezione_partenza();
  metti_alla_partenza({7, 1, 2, 3, 4, 5}, sezione);
  const int posto = metti_alla_partenza({200, 0, 0, 0, 0, 0}, sezione);
  halvico_test::ProgrammaProva programma;
  platform::set_box_responder([](const platform::BoxRecord& r) {
    return platform::BoxAnswer{r.text == testo(558) ? platform::kBoxNo : platform::kBoxYes, ""};
  });
  const auto nota = [](const std::string& file) {
    for (const platform::BoxRecord& r : platform::shown_boxes())
      if (r.text.find(nota_oggetti_sconosciuti(2, file)) != std::string::npos) return true;
    return false;
  };
  ControlliForm1& f = controlli_form1();
  int fotogrammi = 0;
  bool caricata = false, aperta = false, riaperta = false;
  std::string rifiuto;
  programma.guida(
      [&] {
        ++fotogrammi;
        if (fotogrammi == 1) {
          caricata = nota(percorso_file_scenario(linea, "544", ".da3"));
          f.salva[0].click();
          platform::clear_shown_boxes();
          f.apri[0].click();
          aperta = stato_corsa.richiesta_scenario_salvato == -1;
          return aperta;
        }
        if (fotogrammi == 2) {
          riaperta = nota(percorso_file_slot(3, 0));
          // The sections saved with a supply interruption of a negative dead time.
          std::array<std::string, 6> file;
          for (int i = 1; i <= 6; ++i)
            file[static_cast<size_t>(i - 1)] = cartella.read("scenari/sim" + std::to_string(i) + "0.dat");
          std::vector<record_tratta> tratte(file[2].size() / dimensione_tratta);
          EXPECT_TRUE(decodifica_tratte(file[2], tratte));
          tratte[static_cast<size_t>(sezione)].oggetti[static_cast<size_t>(posto)] = {oggetto_evento_circuito, 4, -9,
                                                                                       0, 0, 0};
          file[2] = codifica_tratte(tratte);
          std::string non_scritto;
          EXPECT_TRUE(scrivi_slot_salvato(0, file, !file[4].empty(), non_scritto)) << non_scritto;
          platform::clear_shown_boxes();
          f.apri[0].click();
          for (const platform::BoxRecord& r : platform::shown_boxes())
            if (r.text.rfind(testo(580), 0) == 0) rifiuto = r.text;
        }
        return fotogrammi < 4;
      },
      0, static_cast<int32_t>(fotogramma_ms));
  EXPECT_TRUE(caricata);
  EXPECT_TRUE(aperta);
  EXPECT_TRUE(riaperta);
  std::vector<record_tratta> tratte = l.tratte;
  tratte[static_cast<size_t>(sezione)].oggetti[static_cast<size_t>(posto)] = {oggetto_evento_circuito, 4, -9, 0, 0, 0};
  EXPECT_EQ(rifiuto, testo(580) + "\r\n" + platform::host_path(percorso_file_slot(3, 0)) + "\r\n" +
                         oggetto_non_accettato(tratte));
}

}  // namespace
