// Every value the load takes in a line's objects and in its start station gives a run whose saves
// open again. Each object kind the load takes (and a few it does not know), each of its parameters
// in turn at -32768, -1, 0, 1, the top of the range the load takes and 32767 (p5 at 0, 255 and its
// top), its other parameters as the review line sets that kind, stands where the demo train starts;
// each byte of the start station likewise at 0, 255 and its top. The load refuses the line naming
// the object, or the running program goes on for 30 s with its run state inside the domains a
// saved run is opened with, and a save from the File menu opens again from the menu.
//
// The load's check is cheap and is made for every case; the cases it takes are driven several at
// a time (objects of different kinds in the free slots of the train's section, different bytes of
// the station), and a group that fails is split until each failing case stands alone and is named.
#include <gtest/gtest.h>

#include <algorithm>
#include <array>
#include <chrono>
#include <cstdio>
#include <functional>
#include <memory>
#include <string>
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
#include "support/guida_prova.h"
#include "support/program_end.h"
#include "support/tratte_prova.h"

namespace {

constexpr const char* linea = "Prato_Vaiano";
constexpr const char* treno = "544";

// The drive: 30 s of the scenario's clock in frames of 100 ms (the frame-rate menu's lowest rate),
// the run state checked every few frames, then the save and the opening, and a few frames of the
// opened run.
constexpr uint32_t fotogramma_ms = 100;
constexpr int fotogrammi_corsa = 300;
constexpr int ogni_fotogrammi = 5;
constexpr int fotogrammi_dopo = 5;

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

// One change of the demo line: an object of kind `tipo` with parameter `parametro` (1 to 4: p1 to
// p4, 5: p5) at `valore`, or (`byte` >= 0) that byte of the start station at `valore`.
struct Caso {
  std::string nome;
  uint8_t tipo = 0;
  int parametro = 0;
  int32_t valore = 0;
  int byte = -1;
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

// What the cases start from: the demo line's sections and scenario record, the train's section
// and its free slots, the start station, and for each kind the object the review line sets.
struct Linee {
  std::vector<record_tratta> tratte;
  std::unique_ptr<record_scenario> scenario = std::make_unique<record_scenario>();
  std::string da3, si3;
  int32_t sezione = 0;
  std::vector<int> liberi;
  std::vector<record_oggetto_linea> modelli;
  std::vector<ByteStazione> byte = byte_stazione();
  std::vector<Caso> casi;
};

constexpr int stazione_partenza = 1;

const Linee& linee() {
  static const Linee l = [] {
    Linee r;
    halvico_test::CartellaProgramma cartella;
    cartella.usa_linea("Rassegna", "2117");
    EXPECT_EQ(leggi_file_percorso("Rassegna", "2117"), 0);
    std::vector<record_oggetto_linea> rassegna(256);
    for (const record_tratta& t : stato_linea.tratte)
      for (const record_oggetto_linea& o : t.oggetti)
        if (o.tipo != oggetto_vuoto && rassegna[o.tipo].tipo == oggetto_vuoto) rassegna[o.tipo] = o;
    EXPECT_EQ(leggi_file_percorso(linea, treno), 0);
    r.tratte = stato_linea.tratte;
    *r.scenario = stato_linea.scenario;
    r.da3 = cartella.read(std::string("scenari/") + linea + "_" + treno + ".da3");
    r.si3 = cartella.read(std::string("scenari/") + linea + "_" + treno + ".si3");
    r.sezione = sezione_posizione(r.scenario->stato_iniziale.posizione_iniziale);
    for (int i = 0; i < numero_oggetti_tratta; ++i)
      if (r.tratte[static_cast<size_t>(r.sezione)].oggetti[static_cast<size_t>(i)].tipo ==
          oggetto_vuoto)
        r.liberi.push_back(i);
    stato_linea.reset();

    // Every known kind, and kinds the program does not know.
    std::vector<uint8_t> tipi;
    for (const voce_tipo_oggetto& v : tabella_tipi_oggetto()) tipi.push_back(v.codice);
    for (uint8_t t : {7, 150, 255}) tipi.push_back(t);
    for (uint8_t t : tipi) {
      record_oggetto_linea modello = rassegna[t];
      modello.tipo = t;
      r.modelli.push_back(modello);
      for (int j = 1; j <= 5; ++j) {
        const campo_accettato c = campo_oggetto_accettato(t, j);
        std::vector<int32_t> valori =
            j == 5 ? std::vector<int32_t>{0, 255, c.massimo}
                   : std::vector<int32_t>{-32768, -1, 0, 1, c.massimo, 32767};
        std::sort(valori.begin(), valori.end());
        valori.erase(std::unique(valori.begin(), valori.end()), valori.end());
        for (int32_t x : valori)
          r.casi.push_back(
              {"kind " + std::to_string(t) + " p" + std::to_string(j) + " = " + std::to_string(x),
               t, j, x});
      }
    }
    // The station's bytes at 0, 255 and the highest the load takes.
    for (size_t b = 0; b < r.byte.size(); ++b) {
      int32_t alto = 255;
      auto s = std::make_unique<record_scenario>(*r.scenario);
      uint8_t& campo = r.byte[b].campo(s->stazioni[stazione_partenza]);
      while (alto > 0 && (campo = static_cast<uint8_t>(alto), !record_scenario_accettabile(*s)))
        --alto;
      std::vector<int32_t> valori = {0, 255, alto};
      std::sort(valori.begin(), valori.end());
      valori.erase(std::unique(valori.begin(), valori.end()), valori.end());
      for (int32_t x : valori)
        r.casi.push_back({"station " + std::to_string(stazione_partenza) + " " + r.byte[b].nome +
                              " = " + std::to_string(x),
                          0, 0, x, static_cast<int>(b)});
    }
    return r;
  }();
  return l;
}

const record_oggetto_linea& modello(uint8_t tipo) {
  for (const record_oggetto_linea& o : linee().modelli)
    if (o.tipo == tipo) return o;
  static const record_oggetto_linea vuoto{};
  return vuoto;
}

// The demo line's sections and record with the cases of a group applied: each object in the next
// free slot of the train's section, each byte in the start station.
void applica(const std::vector<const Caso*>& lotto, std::vector<record_tratta>& tratte,
             record_scenario& s, std::vector<int>* posti = nullptr) {
  const Linee& l = linee();
  size_t libero = 0;
  for (const Caso* c : lotto) {
    if (c->byte >= 0) {
      l.byte[static_cast<size_t>(c->byte)].campo(s.stazioni[stazione_partenza]) =
          static_cast<uint8_t>(c->valore);
      continue;
    }
    record_oggetto_linea o = modello(c->tipo);
    imposta(o, c->parametro, c->valore);
    const int posto = l.liberi[libero++];
    tratte[static_cast<size_t>(l.sezione)].oggetti[static_cast<size_t>(posto)] = o;
    if (posti != nullptr) posti->push_back(posto);
  }
}

// What became of a group's drive.
struct Esito {
  bool arrivato = false;            // the 30 s were driven
  bool fine_corsa = false;          // the line's rules ended the run (an end-of-run box)
  bool aperto = false;              // the save opened again
  std::string fuori;                // the first value the run state held outside its domain
  std::string rifiuto;              // the box refusing the opening
  bool riaperto = false;            // the opened run drove on
  std::string fine_programma;       // the program ended, with the boxes it showed
  std::string rifiuto_caricamento;  // the start-up's load refused the line, with its box
};

bool riuscito(const Esito& e) {
  return e.fuori.empty() && e.fine_programma.empty() && e.rifiuto_caricamento.empty() &&
         (e.fine_corsa || (e.arrivato && e.aperto && e.riaperto));
}

// The running program on the demo line with a group's changes: driven 30 s, saved into slot 0
// from the File menu and opened again from it.
Esito guida_lotto(halvico_test::CartellaProgramma& cartella,
                  const std::vector<const Caso*>& lotto) {
  const Linee& l = linee();
  cartella.write(std::string("scenari/") + linea + "_" + treno + ".da3", l.da3);
  cartella.write(std::string("scenari/") + linea + "_" + treno + ".si3", l.si3);
  EXPECT_TRUE(halvico_test::modifica_tratte(linea, treno, [&](std::vector<record_tratta>& tratte) {
    auto s = std::make_unique<record_scenario>();
    applica(lotto, tratte, *s);
  }));
  EXPECT_TRUE(cartella.modifica_scenario(std::string(linea) + "_" + treno + ".si3",
                                         [&](record_scenario& s) {
                                           std::vector<record_tratta> tratte(l.tratte.size());
                                           applica(lotto, tratte, s);
                                         }));

  Esito e;
  platform::clear_shown_boxes();
  halvico_test::ProgrammaProva programma;
  programma.tick.fotogramma_ms = fotogramma_ms;
  // The end of the run that the line's rules bring: the driver does not drive it again, and the
  // program ends.
  platform::set_box_responder([&](const platform::BoxRecord& r) {
    if (r.title == titolo_fine_corsa()) e.fine_corsa = true;
    return platform::BoxAnswer{r.text == testo(558) || r.title == titolo_fine_corsa()
                                   ? platform::kBoxNo
                                   : platform::kBoxYes,
                               ""};
  });
  ControlliForm1& f = controlli_form1();
  enum { in_corsa, aperto, finito } fase = in_corsa;
  int fotogrammi = 0;
  halvico_test::UtenteProva utente(static_cast<int32_t>(fotogramma_ms), [&] {
    StatoCorsa& c = stato_corsa;
    if (fase == finito || e.fine_corsa) {
      halvico_test::termina_corsa();
      return;
    }
    if (c.tipo_mezzo.empty() || c.fine_ciclo_guida != 0 || c.richiesta_scenario_salvato != 0)
      return;
    if (c.pausa == -1) {
      halvico_test::tasto(platform::VK_F1, 0, true);
      halvico_test::tasto(platform::VK_F1, 0, false);
      return;
    }
    ++fotogrammi;
    if (fotogrammi % ogni_fotogrammi == 0 && e.fuori.empty())
      e.fuori = verifica_valori_stato_simulazione(codifica_stato_simulazione(),
                                                  stato_linea.scenario.lunghezza_linea);
    if (fase == in_corsa && fotogrammi >= fotogrammi_corsa) {
      e.arrivato = true;
      f.salva[0].click();
      platform::clear_shown_boxes();
      f.apri[0].click();
      e.aperto = c.richiesta_scenario_salvato == -1;
      for (const platform::BoxRecord& b : platform::shown_boxes())
        if (b.text.rfind(testo(580), 0) == 0 || b.text.rfind(testo(582), 0) == 0)
          e.rifiuto = b.text;
      fase = e.aperto ? aperto : finito;
      fotogrammi = 0;
    } else if (fase == aperto && fotogrammi >= fotogrammi_dopo) {
      e.riaperto = true;
      fase = finito;
      halvico_test::termina_corsa();
    }
  });
  try {
    programma.esegui();
  } catch (const platform::ProgramEnded& fine) {
    std::string riquadri;
    for (const platform::BoxRecord& b : platform::shown_boxes())
      riquadri += ": " + platform::ansi_to_utf8(b.text);
    // Before the first frame: the start-up's load refused the line with its box.
    if (!e.fine_corsa || fine.code() != 0)
      (fotogrammi == 0 && fase == in_corsa ? e.rifiuto_caricamento : e.fine_programma) =
          "the program ended (" + std::to_string(fine.code()) + ")" + riquadri;
  }
  platform::set_box_responder({});
  return e;
}

// Drives a group, and splits a failing one until each failing case stands alone: the cases that
// failed alone, with why.
void esamina(halvico_test::CartellaProgramma& cartella, const std::vector<const Caso*>& lotto,
             std::vector<std::string>& falliti, std::vector<std::string>& finiti,
             std::vector<std::string>& caricamento, int& guide) {
  const Esito e = guida_lotto(cartella, lotto);
  ++guide;
  if (lotto.size() > 1 && (!riuscito(e) || e.fine_corsa || !e.rifiuto_caricamento.empty())) {
    const auto meta = lotto.begin() + static_cast<std::ptrdiff_t>(lotto.size() / 2);
    esamina(cartella, {lotto.begin(), meta}, falliti, finiti, caricamento, guide);
    esamina(cartella, {meta, lotto.end()}, falliti, finiti, caricamento, guide);
    return;
  }
  const std::string& nome = lotto.front()->nome;
  if (!e.rifiuto_caricamento.empty())
    caricamento.push_back(nome + ": " + e.rifiuto_caricamento);
  else if (!e.fine_programma.empty())
    falliti.push_back(nome + ": " + e.fine_programma);
  else if (!e.fuori.empty())
    falliti.push_back(nome + ": in the run, " + platform::ansi_to_utf8(e.fuori));
  else if (e.fine_corsa)
    finiti.push_back(nome);
  else if (!e.arrivato)
    falliti.push_back(nome + ": the run did not go on for 30 s");
  else if (!e.aperto)
    falliti.push_back(nome + ": the save was refused: " + platform::ansi_to_utf8(e.rifiuto));
  else if (!e.riaperto)
    falliti.push_back(nome + ": the opened run did not go on");
}

constexpr size_t parti = 8;

// Kinds whose objects act on the same state, so that in one section one would hide what another
// does: the train ahead's two start objects (the later replaces the earlier), the messages, written
// orders and the closure's message, the code points of the signals and the fixed codes, the level
// crossing and the signal of one without barriers. Two of a group are never driven together.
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

// Whether case `c` can be driven in a group with `lotto`: objects of kinds not bound together, each
// in a free slot; each byte of the station once; the station's type, which can end its table,
// alone.
bool insieme(const Caso& c, const std::vector<const Caso*>& lotto, size_t posti) {
  if (c.byte == 0 || (!lotto.empty() && lotto.front()->byte == 0)) return false;
  size_t oggetti = 0;
  for (const Caso* d : lotto) {
    if (d->byte < 0) ++oggetti;
    if (c.byte >= 0 ? d->byte == c.byte : (d->byte < 0 && legati(d->tipo, c.tipo))) return false;
  }
  return c.byte >= 0 || oggetti < posti;
}

class ParametriLinea : public ::testing::TestWithParam<size_t> {};

// Part `GetParam()` of the cases (every `parti`-th from its index on): each refused by the load
// (naming its object when a parameter is out of its range), or driven, saved and opened again.
TEST_P(ParametriLinea, EveryValueTheLoadTakesGivesARunWhoseSavesOpenAgain) {
  const auto inizio = std::chrono::steady_clock::now();
  const Linee& l = linee();
  ASSERT_FALSE(l.liberi.empty());
  halvico_test::CartellaProgramma cartella;

  // The load's checks, case by case: the objects' ranges, then the sound files the objects name
  // (the demo line as the load leaves it, its sections changed).
  ASSERT_EQ(leggi_file_percorso(linea, treno), 0);
  memorizza_altri_file(linea, treno);
  std::vector<const Caso*> presi;
  size_t rifiutati = 0;
  for (size_t i = GetParam(); i < l.casi.size(); i += parti) {
    const Caso& c = l.casi[i];
    std::vector<record_tratta> tratte = l.tratte;
    auto s = std::make_unique<record_scenario>(*l.scenario);
    std::vector<int> posti;
    applica({&c}, tratte, *s, &posti);
    const std::string motivo = oggetto_non_accettato(tratte);
    if (c.byte < 0 && !motivo.empty()) {
      // The refusal names the object, the parameter and its value.
      const std::string atteso =
          "sezione " + std::to_string(l.sezione) + ", posto " + std::to_string(posti.front()) +
          ", oggetto di tipo " + std::to_string(c.tipo) + ": il valore di p" +
          std::to_string(c.parametro) + " (" + std::to_string(c.valore) + ")";
      EXPECT_EQ(motivo.rfind(atteso, 0), 0u) << c.nome << ": " << platform::ansi_to_utf8(motivo);
      ++rifiutati;
      continue;
    }
    stato_linea.tratte = std::move(tratte);
    if (!record_scenario_accettabile(*s) || !suoni_scenario_mancanti().empty()) {
      ++rifiutati;
      continue;
    }
    presi.push_back(&c);
  }
  stato_linea.reset();

  std::vector<std::vector<const Caso*>> lotti;
  for (const Caso* c : presi) {
    auto dove = std::find_if(
        lotti.begin(), lotti.end(),
        [&](const std::vector<const Caso*>& lotto) { return insieme(*c, lotto, l.liberi.size()); });
    if (dove == lotti.end())
      lotti.push_back({c});
    else
      dove->push_back(c);
  }

  std::vector<std::string> falliti, finiti, caricamento;
  int guide = 0;
  for (const auto& lotto : lotti) esamina(cartella, lotto, falliti, finiti, caricamento, guide);
  for (const std::string& n : finiti)
    std::printf("[ ended    ] %s: the line's rules ended the run\n", n.c_str());
  std::printf(
      "[ values   ] %zu cases: %zu refused by the load, %zu driven in %zu groups (%d drives), %.1f "
      "s\n",
      (l.casi.size() - GetParam() + parti - 1) / parti, rifiutati, presi.size(), lotti.size(),
      guide, std::chrono::duration<double>(std::chrono::steady_clock::now() - inizio).count());
  for (const std::string& n : caricamento) ADD_FAILURE() << n << " (the load took it case by case)";
  for (const std::string& n : falliti) ADD_FAILURE() << n;
}

// The demo line's sections in the test's program folder with `o` in the first free slot of the
// section where the train starts (linee() taken before the folder was made); the slot taken.
int metti_alla_partenza(const record_oggetto_linea& o, int32_t sezione) {
  int posto = -1;
  EXPECT_TRUE(halvico_test::modifica_tratte(linea, treno, [&](std::vector<record_tratta>& tratte) {
    auto& oggetti = tratte[static_cast<size_t>(sezione)].oggetti;
    for (size_t i = 0; i < oggetti.size() && posto < 0; ++i)
      if (oggetti[i].tipo == oggetto_vuoto) {
        oggetti[i] = o;
        posto = static_cast<int>(i);
      }
  }));
  return posto;
}

// The running program's start-up refuses the demo line holding, where the train starts, an object
// with a parameter outside the range the load takes: its box names the sections' file, the
// object's section, slot and kind, the parameter, its value and its range.
TEST(ParametriLineaAvvio, TheStartUpRefusesAnObjectOutsideItsRangeNamingIt) {
  struct Rifiutato {
    record_oggetto_linea oggetto;
    const char* parametro;
    const char* valore;
    const char* campo;
  };
  const Rifiutato casi[] = {
      {{oggetto_punto_codice_rs, 300, 0, 0, 0, 0}, "p1", "300", "da 0 a 290"},
      {{oggetto_evento_circuito, 4, -9, 0, 0, 0}, "p2", "-9", "da 0 a 32767"},
      {{oggetto_chiusura_improvvisa, -5, 0, 1, 9, 0}, "p1", "-5", "da 0 a 32767"},
      {{oggetto_chiusura_improvvisa, 8, 0, 1, -9, 0}, "p4", "-9", "da 0 a 32767"},
      {{oggetto_messaggio, 1, 3, 0, 0, 0}, "p2", "3", "da 0 a 2"},
      {{oggetto_messaggio, 1, 0, 2, 0, 0}, "p3", "2", "da 0 a 1"},
      {{oggetto_luce_pioggia, -1, 30, 0, 0, 0}, "p1", "-1", "da 0 a 32767"},
  };
  const int32_t sezione = linee().sezione;
  for (const Rifiutato& c : casi) {
    SCOPED_TRACE("kind " + std::to_string(c.oggetto.tipo) + " " + c.parametro + " = " + c.valore);
    halvico_test::CartellaProgramma cartella;
    const int posto = metti_alla_partenza(c.oggetto, sezione);
    const std::string oggetto = "sezione " + std::to_string(sezione) + ", posto " +
                                std::to_string(posto) + ", oggetto di tipo " +
                                std::to_string(c.oggetto.tipo);
    EXPECT_PROGRAM_ENDS_PRINTING(halvico_test::esegui_scrivendo_scatole(), 1,
                                 std::string("BOX\\[[^]]*1015\r?\n[^]]*Prato_Vaiano_544.da3\r?\n") +
                                     oggetto + ": il valore di " + c.parametro + " \\(" + c.valore +
                                     "\\) [^]]* " + c.campo + "\\]");
  }
}

// Objects of kinds the program does not know where the demo train starts: the load tells of them
// in its box as the run starts, and a run saved there, opened from the File menu, tells of them in
// the same words as the opened run starts. Then the slot's sections as an earlier program may have
// saved them, with an object the load refuses: the opening refuses the slot in the load's words.
TEST(ParametriLineaAperture, AnOpeningTellsOfTheLineAndRefusesItAsTheLoadDoes) {
  const Linee& l = linee();
  halvico_test::CartellaProgramma cartella;
  metti_alla_partenza({7, 1, 2, 3, 4, 5}, l.sezione);
  const int posto = metti_alla_partenza({200, 0, 0, 0, 0, 0}, l.sezione);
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
          caricata = nota(percorso_file_scenario(linea, treno, ".da3"));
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
            file[static_cast<size_t>(i - 1)] =
                cartella.read("scenari/sim" + std::to_string(i) + "0.dat");
          std::vector<record_tratta> tratte(file[2].size() / dimensione_tratta);
          EXPECT_TRUE(decodifica_tratte(file[2], tratte));
          tratte[static_cast<size_t>(l.sezione)].oggetti[static_cast<size_t>(posto)] = {
              oggetto_evento_circuito, 4, -9, 0, 0, 0};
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
  tratte[static_cast<size_t>(l.sezione)].oggetti[static_cast<size_t>(posto)] = {
      oggetto_evento_circuito, 4, -9, 0, 0, 0};
  EXPECT_EQ(rifiuto, testo(580) + "\r\n" + platform::host_path(percorso_file_slot(3, 0)) + "\r\n" +
                         oggetto_non_accettato(tratte));
}

INSTANTIATE_TEST_SUITE_P(Parti, ParametriLinea, ::testing::Range<size_t>(0, parti),
                         [](const ::testing::TestParamInfo<size_t>& i) {
                           return "Part" + std::to_string(i.param + 1) + "of" +
                                  std::to_string(parti);
                         });

}  // namespace
