// The domains of the run-state file held both ways in the running program, for each family: every
// value the program writes into a saved run opens again (at any uptime of the machine, in any state
// of the drive), and every value inside a field's domain opens and runs, or the slot is refused
// with its box.
#include <gtest/gtest.h>

#include <algorithm>
#include <array>
#include <atomic>
#include <chrono>
#include <cmath>
#include <condition_variable>
#include <cstdio>
#include <cstdlib>
#include <functional>
#include <memory>
#include <mutex>
#include <random>
#include <string>
#include <thread>
#include <tuple>
#include <vector>

#include "base/form1_controlli.h"
#include "base/stato_corsa.h"
#include "base/testi.h"
#include "documents/documenti.h"
#include "line/linea.h"
#include "line/record_scenario.h"
#include "line/stato_linea.h"
#include "line/tipi_oggetto.h"
#include "platform/boxes.h"
#include "platform/clock.h"
#include "platform/keys.h"
#include "platform/records.h"
#include "support/cartella_programma.h"
#include "support/corsa_intera.h"
#include "support/famiglie_dimostrative.h"
#include "support/guida_e646.h"
#include "support/guida_prova.h"
#include "support/guida_tratto_neutro_e646.h"
#include "support/stato_prova.h"
#include "support/tratte_prova.h"
#include "support/unita_taf_prova.h"
#include "vehicles/campi_stato_simulazione.h"
#include "vehicles/e444r/stato_e444r.h"
#include "vehicles/e646/stato_e646.h"
#include "vehicles/mezzi.h"
#include "vehicles/stato_mezzo.h"
#include "vehicles/taf/stato_taf.h"

namespace {

using FamigliaDomini = halvico_test::FamigliaDimostrativa;

const std::vector<FamigliaDomini>& famiglie() { return halvico_test::famiglie_dimostrative(); }

// Every question answered yes; the recorder's chart is not wanted when a run is left.
void rispondi_senza_grafico() {
  platform::set_box_responder([](const platform::BoxRecord& r) {
    return platform::BoxAnswer{r.text == testo(558) ? platform::kBoxNo : platform::kBoxYes, ""};
  });
}

// The index of the family of the run in the family table.
int32_t famiglia_attiva() {
  const voci_mezzo* v = voci_mezzo_attivo();
  return v == nullptr ? -1 : static_cast<int32_t>(v - stato_mezzo.voci.data());
}

// The files of slot `k` as the last save wrote them.
std::array<std::string, 6> file_dello_slot(const halvico_test::CartellaProgramma& cartella, int k) {
  std::array<std::string, 6> f;
  for (int i = 1; i <= 6; ++i)
    f[static_cast<size_t>(i - 1)] = cartella.read("scenari/sim" + std::to_string(i) + std::to_string(k) + ".dat");
  return f;
}

// The first value of the row named `nome` in the run-state file `stato`.
double valore_nel_file(const std::string& stato, const char* nome) {
  for (const campo_stato_simulazione& c : campi_stato_simulazione()) {
    if (std::string(c.nome) != nome) continue;
    platform::RecordReader r(std::string_view(stato).substr(static_cast<size_t>(scostamento_campo(nome))));
    if (c.genere != genere_campo::valore) return r.i32();
    switch (c.membri[0].file) {
      case tipo_file::u8: return r.u8();
      case tipo_file::i16: return r.i16();
      case tipo_file::i32: return r.i32();
      case tipo_file::f64: return r.f64();
    }
  }
  return 0;
}

// The run-state files of a property over the field list, each at a domain's edge: each field in
// turn (one row of the list at a time; the fields are cut into `blocchi_campi` blocks of rows, each
// run on its own) at its lowest and at its highest, running `fotogrammi_campo` frames; or every
// field at once at its lowest and at its highest, the consist dialog's settings left as saved so
// that the run keeps its family, running `fotogrammi_tutti` frames. Ten and more frames of 40 ms
// pass every routine of a frame and, past 0.3 s, the frame pacing's own reckoning of its waits
// from the frames counted (limita_fotogrammi), which a run-state value feeds straight into.
struct CasoDominio {
  std::string nome;
  std::function<std::string()> stato;
  int fotogrammi = 0;
};

constexpr size_t blocchi_campi = 8;
constexpr int fotogrammi_campo = 12, fotogrammi_tutti = 200;

// The rows of block `blocco` of the field list, from the first to before the second.
std::pair<size_t, size_t> righe_del_blocco(size_t blocco) {
  const size_t n = campi_stato_simulazione().size(), per_blocco = (n + blocchi_campi - 1) / blocchi_campi;
  return {std::min(n, blocco * per_blocco), std::min(n, (blocco + 1) * per_blocco)};
}

// Whether a row holds values the file gives (neither reserved space nor a picture).
bool riga_con_valori(const campo_stato_simulazione& c) {
  return c.genere != genere_campo::immagine && c.genere != genere_campo::riservato;
}

// The cases of block `blocco` of the field list, or, for `blocco` == blocchi_campi, of every field
// at once.
std::vector<CasoDominio> casi_estremi(const std::string& salvato, int32_t famiglia, double lunghezza,
                                      size_t blocco) {
  const std::vector<campo_stato_simulazione>& campi = campi_stato_simulazione();
  const auto base = std::make_shared<const std::string>(salvato);
  // The rows from `da` to before `a` at their lowest or highest. A value bounded by another row is
  // bounded by that row's saved value, or by its own highest when that row goes up with it.
  auto estremi = [=, &campi](size_t da, size_t a, bool alto, bool controlli) {
    std::string stato = *base;
    for (size_t i = da; i < a; ++i) {
      const campo_stato_simulazione& c = campi[i];
      const bool controllo = c.genere == genere_campo::lista || c.genere == genere_campo::casella ||
                             c.genere == genere_campo::opzioni;
      if (controllo && !controlli) continue;
      double limite = 0;
      if (const char* campo = c.membri[0].dominio.campo) {
        limite = valore_nel_file(*base, campo);
        for (size_t j = da; j < a; ++j)
          if (std::string(campi[j].nome) == campo)
            limite = alto ? halvico_test::estremo_dominio(campi[j], famiglia, 0, 0, true, lunghezza, 0) : 0.0;
      }
      stato = halvico_test::stato_con_riga(stato, i, [&](int32_t k, uint32_t m) {
        return halvico_test::estremo_dominio(c, famiglia, k, m, alto, lunghezza, limite);
      });
    }
    return stato;
  };
  std::vector<CasoDominio> casi;
  if (blocco == blocchi_campi) {
    for (bool alto : {false, true})
      casi.push_back({alto ? "every field at its highest" : "every field at its lowest",
                      [=, &campi] { return estremi(0, campi.size(), alto, false); }, fotogrammi_tutti});
    return casi;
  }
  const auto [da, a] = righe_del_blocco(blocco);
  for (size_t i = da; i < a; ++i) {
    if (!riga_con_valori(campi[i])) continue;
    for (bool alto : {false, true})
      casi.push_back({std::string(campi[i].nome) + (alto ? " at its highest" : " at its lowest"),
                      [=] { return estremi(i, i + 1, alto, true); }, fotogrammi_campo});
  }
  return casi;
}

// Ends the test program with a line naming what it was doing when the program's window has not
// served the user's timer for `limite_s` seconds of real time: a frame or a restore that never
// ends.
class Sentinella {
 public:
  explicit Sentinella(double limite_s) : limite_(limite_s), thread_([this] { veglia(); }) {}
  ~Sentinella() {
    {
      std::lock_guard<std::mutex> l(mutex_);
      fine_ = true;
    }
    cv_.notify_all();
    thread_.join();
  }
  Sentinella(const Sentinella&) = delete;
  Sentinella& operator=(const Sentinella&) = delete;

  // The window answered, doing `cosa`.
  void battito(const std::string& cosa) {
    std::lock_guard<std::mutex> l(mutex_);
    cosa_ = cosa;
    ultimo_ = std::chrono::steady_clock::now();
  }

 private:
  void veglia() {
    std::unique_lock<std::mutex> l(mutex_);
    while (!fine_) {
      cv_.wait_for(l, std::chrono::milliseconds(200));
      if (fine_) break;
      if (std::chrono::steady_clock::now() - ultimo_ > std::chrono::duration<double>(limite_)) {
        std::fprintf(stderr, "The window stopped answering for %.0f s: %s\n", limite_, cosa_.c_str());
        std::fflush(stderr);
        std::_Exit(halvico_test::codice_non_terminato);
      }
    }
  }

  double limite_;
  std::mutex mutex_;
  std::condition_variable cv_;
  bool fine_ = false;
  std::string cosa_ = "starting";
  std::chrono::steady_clock::time_point ultimo_ = std::chrono::steady_clock::now();
  std::thread thread_;
};

// What became of the cases of a family.
struct EsitoCasi {
  size_t casi = 0, aperti = 0, rifiutati = 0;
  std::vector<std::string> nomi_aperti;
  std::vector<std::string> rifiuti_senza_riquadro, non_arrivati, lenti;
};

// The longest the window may go unanswered in the program's own time (its tick count) once a slot
// has opened: a frame never takes that long at any value of a domain.
constexpr uint32_t risposta_massima_ms = 5000;

// What one reading of the tick count takes on the program's clock, for the waits of the frame
// pacing that count in readings: about what it takes on a machine of today.
constexpr double ns_per_lettura = 25;

// The running program of `famiglia`: at its fifth frame slot 0 is saved from the menu, then each
// case made of that save by `casi` is written into the slot and opened from the menu; an opened
// one runs the case's frames (a paused one is let go on with its key, as the driver would). The
// user answers every millisecond of the tick count, so a paused slot is let go on at once; the
// window's answers are timed on the program's clock as well as on the real one.
EsitoCasi apri_casi(const FamigliaDomini& famiglia,
                    const std::function<std::vector<CasoDominio>(const std::string& stato, int32_t famiglia)>& fa_casi) {
  halvico_test::CartellaProgramma cartella;
  famiglia.prepara(cartella);
  halvico_test::ProgrammaProva programma;
  programma.tick.ns_lettura = ns_per_lettura;
  rispondi_senza_grafico();
  ControlliForm1& f = controlli_form1();
  Sentinella sentinella(60);
  std::vector<CasoDominio> casi;
  std::array<std::string, 6> base;
  EsitoCasi esito;
  size_t prossimo = 0;
  int visti = 0;
  bool in_corso = false;
  const auto cosa = [&] {
    return std::string(famiglia.nome) + ", " +
           (prossimo == 0 ? std::string("the run before the save") : casi[prossimo - 1].nome);
  };
  // The window's answers timed on the program's clock as well: a frame that outlasts the bound,
  // seen at the next answer or already in the frame's own pacing waits, fails the case and ends
  // the drive.
  uint32_t ultima_risposta = programma.tick.ms;
  bool lento = false;
  const auto cronometra = [&] {
    const uint32_t attesa = programma.tick.ms - ultima_risposta;
    if (lento || attesa <= risposta_massima_ms) return;
    lento = true;
    esito.lenti.push_back(cosa() + ": " + std::to_string(attesa / 1000.0) + " s of the program's time");
    halvico_test::termina_corsa();
  };
  platform::set_tick_wait_source([&](int64_t letture) {
    programma.tick.attendi(letture);
    cronometra();
  });
  halvico_test::UtenteProva utente(1, [&] {
    StatoCorsa& c = stato_corsa;
    sentinella.battito(cosa());
    cronometra();
    ultima_risposta = programma.tick.ms;
    if (lento) return;
    if (c.tipo_mezzo.empty() || c.fine_ciclo_guida != 0 || c.richiesta_scenario_salvato != 0) return;
    if (c.pausa == -1) {
      halvico_test::tasto(platform::VK_F1, 0, true);
      halvico_test::tasto(platform::VK_F1, 0, false);
      return;
    }
    if (base[0].empty()) {
      if (c.tipo_mezzo != famiglia.tipo || ++visti < 5) return;
      f.salva[0].click();
      base = file_dello_slot(cartella, 0);
      casi = fa_casi(base[3], famiglia_attiva());
      esito.casi = casi.size();
      visti = 0;
    } else if (in_corso && ++visti < casi[prossimo - 1].fotogrammi) {
      return;
    }
    in_corso = false;
    if (prossimo == casi.size()) {
      halvico_test::termina_corsa();
      return;
    }
    const CasoDominio& caso = casi[prossimo++];
    std::array<std::string, 6> file = base;
    file[3] = caso.stato();
    std::string non_scritto;
    ASSERT_TRUE(scrivi_slot_salvato(0, file, false, non_scritto)) << non_scritto;
    platform::clear_shown_boxes();
    f.apri[0].click();
    // The opening's load is not a frame: the window is timed from the opened run on.
    ultima_risposta = programma.tick.ms;
    visti = 0;
    if (c.richiesta_scenario_salvato == -1) {
      in_corso = true;
      ++esito.aperti;
      esito.nomi_aperti.push_back(caso.nome);
    } else {
      ++esito.rifiutati;
      const auto& r = platform::shown_boxes();
      if (r.empty() || (r.back().text.rfind(testo(580), 0) != 0 && r.back().text.rfind(testo(582), 0) != 0))
        esito.rifiuti_senza_riquadro.push_back(caso.nome);
    }
  });
  programma.esegui();
  // The last case opened ran its frames before the drive was ended (unless it was ended for a
  // frame that outlasted the bound).
  if (!lento && (prossimo < casi.size() || in_corso))
    esito.non_arrivati.push_back(prossimo < casi.size() ? casi[prossimo].nome : casi.back().nome);
  return esito;
}

// A family, and a block of the field list (blocchi_campi: every field at once).
class DominiStato : public ::testing::TestWithParam<std::tuple<size_t, size_t>> {};

// For each family, a slot saved by the running program with each field of the run-state file in
// turn at its domain's lowest and highest value, and with every field at once: each opens and runs
// frames with the window answering, in real time and in the program's own, or is refused with its
// box.
TEST_P(DominiStato, EachFieldAtTheEdgesOfItsDomainOpensAndRunsOrIsRefused) {
  const FamigliaDomini& famiglia = famiglie()[std::get<0>(GetParam())];
  const size_t blocco = std::get<1>(GetParam());
  const EsitoCasi e = apri_casi(famiglia, [&](const std::string& stato, int32_t f) {
    return casi_estremi(stato, f, stato_linea.scenario.lunghezza_linea, blocco);
  });
  std::printf("[ domains  ] %s: %zu cases, %zu opened, %zu refused\n", famiglia.nome, e.casi, e.aperti, e.rifiutati);
  // Each row that holds values is a case at each edge; the blocks cover the list to its end.
  const std::vector<campo_stato_simulazione>& campi = campi_stato_simulazione();
  ASSERT_EQ(righe_del_blocco(blocchi_campi - 1).second, campi.size());
  size_t attesi = 2;
  if (blocco < blocchi_campi) {
    const auto [da, a] = righe_del_blocco(blocco);
    attesi = 2 * static_cast<size_t>(std::count_if(campi.begin() + static_cast<std::ptrdiff_t>(da),
                                                   campi.begin() + static_cast<std::ptrdiff_t>(a), riga_con_valori));
    EXPECT_GT(attesi, 0u);
  } else {
    for (const char* tutti : {"every field at its lowest", "every field at its highest"})
      EXPECT_NE(std::find(e.nomi_aperti.begin(), e.nomi_aperti.end(), tutti), e.nomi_aperti.end()) << tutti;
  }
  EXPECT_EQ(e.casi, attesi);
  EXPECT_EQ(e.aperti + e.rifiutati, e.casi);
  for (const std::string& n : e.non_arrivati) ADD_FAILURE() << "the drive ended before " << n << " was done";
  for (const std::string& n : e.rifiuti_senza_riquadro) ADD_FAILURE() << n << " was refused without its box";
  for (const std::string& n : e.lenti) ADD_FAILURE() << "the window did not answer: " << n;
}

// Values the rules write, as a saved run holds them: a train ahead's target of no limit (11111111,
// and 111111111 of its braking curves), a message's options as its object gives them (p2 = 3 shows
// it at once, p3 = 2 pauses nothing), the code a fixed code point gives (300, -5), a rain below
// nothing. A slot saved by the running program holding each, for each family, opens from the menu
// and runs.
TEST(DominiMarcatori, ValuesTheRulesGiveAMeaningOfTheirOwnOpenAndRun) {
  struct Valore {
    const char* campo;
    double x;
  };
  const Valore valori[] = {
      {"treno_avanti_velocita_obiettivo", 11111111},
      {"treno_avanti_velocita_obiettivo", 111111111},
      {"messaggio_attende_fermata", 3},
      {"messaggio_con_pausa", 2},
      {"codice_rs", 300},
      {"codice_rs_ricevuto", -5},
      {"intensita_pioggia_obiettivo", -1},
      {"intensita_pioggia", -1},
  };
  for (const FamigliaDomini& famiglia : famiglie()) {
    const EsitoCasi e = apri_casi(famiglia, [&](const std::string& stato, int32_t) {
      std::vector<CasoDominio> casi;
      for (const Valore& v : valori)
        casi.push_back({std::string(v.campo) + " = " + std::to_string(v.x),
                        [stato, v] { return halvico_test::stato_con_valore(stato, v.campo, v.x); },
                        fotogrammi_campo});
      return casi;
    });
    SCOPED_TRACE(famiglia.nome);
    EXPECT_EQ(e.casi, std::size(valori));
    EXPECT_EQ(e.aperti, e.casi);
    for (const std::string& n : e.non_arrivati)
      ADD_FAILURE() << "the drive ended before " << n << " was done";
    for (const std::string& n : e.lenti) ADD_FAILURE() << "the window did not answer: " << n;
  }
}

INSTANTIATE_TEST_SUITE_P(Famiglie, DominiStato,
                         ::testing::Combine(::testing::Values(0u, 1u, 2u), ::testing::Range<size_t>(0, blocchi_campi + 1)),
                         [](const ::testing::TestParamInfo<std::tuple<size_t, size_t>>& i) {
                           const size_t blocco = std::get<1>(i.param);
                           return std::string(famiglie()[std::get<0>(i.param)].nome) +
                                  (blocco == blocchi_campi ? std::string("AllAtOnce")
                                                           : "Fields" + std::to_string(blocco + 1) + "of" +
                                                                 std::to_string(blocchi_campi));
                         });

}  // namespace

namespace {

// The tick count a drive starts at: 25 days of the machine's uptime (past 2^31 ms, a negative count
// as the program reads it), or 3 s before the count wraps at 49.7 days, so that the save comes
// before the wrap and the opening after it.
struct Accensione {
  const char* nome;
  uint32_t ms;
};
constexpr std::array<Accensione, 2> accensioni = {{{"Uptime25Days", 2'160'000'000u}, {"AcrossTheWrap", 0u - 3000u}}};

class DominiTick : public ::testing::TestWithParam<std::tuple<size_t, size_t>> {};

// A run saved from the menu on a machine up for long opens again from the menu and goes on from
// the saved moment.
TEST_P(DominiTick, ARunSavedAfterLongUptimeOpensAgain) {
  const FamigliaDomini& famiglia = famiglie()[std::get<0>(GetParam())];
  const Accensione& accensione = accensioni[std::get<1>(GetParam())];
  halvico_test::CartellaProgramma cartella;
  famiglia.prepara(cartella);
  halvico_test::ProgrammaProva programma;
  programma.tick.ms = accensione.ms;
  ControlliForm1& f = controlli_form1();
  int fotogrammi = 0;
  double orologio_salvato = 0, orologio_ripreso = -1;
  uint32_t tick_salvataggio = 0, tick_apertura = 0;
  std::string rifiuto;
  programma.guida(
      [&] {
        ++fotogrammi;
        if (fotogrammi == 5) {
          f.salva[0].click();
          orologio_salvato = stato_corsa.orologio;
          tick_salvataggio = programma.tick.ms;
        } else if (fotogrammi == 110) {
          platform::clear_shown_boxes();
          tick_apertura = programma.tick.ms;
          f.apri[0].click();
          for (const platform::BoxRecord& r : platform::shown_boxes())
            if (r.text.rfind(testo(580), 0) == 0) rifiuto = r.text;
          if (stato_corsa.richiesta_scenario_salvato != -1) return false;
        } else if (fotogrammi == 111) {
          orologio_ripreso = stato_corsa.orologio;
        }
        return fotogrammi < 130;
      },
      4, 40, famiglia.tipo);
  std::printf("[ uptime   ] %s: saved at tick %u, opened at tick %u\n", famiglia.nome, tick_salvataggio,
              tick_apertura);
  EXPECT_EQ(rifiuto, "");
  EXPECT_NEAR(orologio_ripreso, orologio_salvato, 0.5);
}

// What the machine's tick count does between two frames of a drive: it wraps round (the drive
// starts 3 s before the count wraps at 49.7 days up, and the sound's step spans the wrap), or it
// runs on for 150 s while the program stalls (the frame after counts the whole stall in its
// statistics and steps the run by half a second).
struct SaltoTick {
  const char* nome;
  uint32_t accensione;  // the tick count at the drive's start
  uint32_t stallo_ms;   // the stall after the fifth frame
};
constexpr std::array<SaltoTick, 2> salti = {{{"AsTheTickCountWraps", 0u - 3000u, 0}, {"AfterAStall", 1000, 150000}}};

class DominiSaltoTick : public ::testing::TestWithParam<std::tuple<size_t, size_t>> {};

// A run saved from the menu in the frame after the tick count jumped, opens again from the menu.
TEST_P(DominiSaltoTick, ARunSavedAsTheTickCountJumpsOpensAgain) {
  const FamigliaDomini& famiglia = famiglie()[std::get<0>(GetParam())];
  const SaltoTick& salto = salti[std::get<1>(GetParam())];
  halvico_test::CartellaProgramma cartella;
  famiglia.prepara(cartella);
  halvico_test::ProgrammaProva programma;
  programma.tick.ms = salto.accensione;
  ControlliForm1& f = controlli_form1();
  uint32_t prima = programma.tick.ms;
  int fotogrammi = 0, dopo_il_salto = -1;
  double passo_salvato = 0;
  std::string rifiuto;
  bool aperto = false;
  programma.guida(
      [&] {
        const bool saltato = programma.tick.ms < prima || stato_corsa.passo_tempo_suoni > 100;
        prima = programma.tick.ms;
        if (++fotogrammi == 5) programma.tick.ms += salto.stallo_ms;
        if (dopo_il_salto < 0) {
          if (!saltato) return true;
          passo_salvato = stato_corsa.passo_tempo;
          f.salva[0].click();
          dopo_il_salto = 0;
        }
        if (++dopo_il_salto == 20) {
          platform::clear_shown_boxes();
          f.apri[0].click();
          for (const platform::BoxRecord& r : platform::shown_boxes())
            if (r.text.rfind(testo(580), 0) == 0) rifiuto = r.text;
          aperto = stato_corsa.richiesta_scenario_salvato == -1;
          return aperto;
        }
        return dopo_il_salto < 30;
      },
      4, 40, famiglia.tipo);
  ASSERT_GE(dopo_il_salto, 20) << "the tick count never jumped in the drive";
  std::printf("[ jump     ] %s %s: saved with a time step of %.2f s\n", famiglia.nome, salto.nome, passo_salvato);
  // After a stall the saved time step is cut to half a second.
  if (salto.stallo_ms > 0) {
    EXPECT_DOUBLE_EQ(passo_salvato, 0.5);
  }
  EXPECT_EQ(rifiuto, "");
  EXPECT_TRUE(aperto);
}

INSTANTIATE_TEST_SUITE_P(Famiglie, DominiSaltoTick,
                         ::testing::Combine(::testing::Values(0u, 1u, 2u), ::testing::Values(0u, 1u)),
                         [](const ::testing::TestParamInfo<std::tuple<size_t, size_t>>& i) {
                           return std::string(famiglie()[std::get<0>(i.param)].nome) +
                                  salti[std::get<1>(i.param)].nome;
                         });

INSTANTIATE_TEST_SUITE_P(Famiglie, DominiTick,
                         ::testing::Combine(::testing::Values(0u, 1u, 2u), ::testing::Values(0u, 1u)),
                         [](const ::testing::TestParamInfo<std::tuple<size_t, size_t>>& i) {
                           return std::string(famiglie()[std::get<0>(i.param)].nome) +
                                  accensioni[std::get<1>(i.param)].nome;
                         });

}  // namespace

namespace {

// The E.646 regional started on rail of poor adhesion: as it slips, the over-current relays of
// its groups trip by the slip rule; once three are tripped the run is saved from the menu, and it
// opens again from the menu with the three relays tripped.
TEST(DominiE646, ARunSavedWithThreeRelaysTrippedOpensAgain) {
  const StatoMezzo& m = stato_mezzo;
  ControlliForm1& f = controlli_form1();
  int32_t salvati = -1, ripresi = -1, massimo = 0;
  double orologio_salvato = 0, orologio_ripreso = -1;
  std::string rifiuto;
  enum { in_moto, salvato, aperto, fine } fase = in_moto;
  halvico_test::guida_tratto_neutro_e646(
      [&](int) {
        massimo = std::max(massimo, m.stato_assi[0]);
        switch (fase) {
          case in_moto:
            if (m.stato_assi[0] < 3) return;
            salvati = m.stato_assi[0];
            orologio_salvato = stato_corsa.orologio;
            f.salva[0].click();
            fase = salvato;
            return;
          case salvato:
            platform::clear_shown_boxes();
            f.apri[0].click();
            for (const platform::BoxRecord& r : platform::shown_boxes())
              if (r.text.rfind(testo(580), 0) == 0) rifiuto = r.text;
            fase = stato_corsa.richiesta_scenario_salvato == -1 ? aperto : fine;
            return;
          case aperto:
            ripresi = m.stato_assi[0];
            orologio_ripreso = stato_corsa.orologio;
            fase = fine;
            halvico_test::termina_corsa();
            return;
          case fine:
            return;
        }
      },
      halvico_test::aderenza_iniziale(15, 1500));
  std::printf("[ relays   ] %d tripped at most; %d at the save, %d after the opening\n", massimo, salvati, ripresi);
  ASSERT_GE(salvati, 3) << "three relays never tripped";
  EXPECT_EQ(rifiuto, "");
  EXPECT_GE(ripresi, 3);
  EXPECT_NEAR(orologio_ripreso, orologio_salvato, 0.5);
}

}  // namespace

namespace {

// What the saves and openings of a drive met.
struct Riaperture {
  std::vector<std::string> aperti, rifiutati;
  // The states the drive had reached at the save and that the opened run no longer showed.
  std::vector<std::string> persi;
};

// A drive of a family through states of its own, with a save and an opening at each.
struct GuidaStati {
  const char* nome;
  const char* tipo;
  std::function<void(halvico_test::CartellaProgramma&)> prepara;
  // The driver's keys, with the steps that save and open the run where it stands.
  std::function<std::vector<halvico_test::passo_guida>(Riaperture&)> passi;
  // The program's chance drawn from a fixed sequence spread over [0, 1) rather than held at 0.5
  // (the E.444R's axles start slipping only on draws below 0.4).
  bool caso_sparso = false;
};

// A step that waits, at most `limite` frames, for the program's own rules to bring the drive into
// `stato` (`raggiunto` holds; with none, at once), then saves the run into slot 0 from the menu and
// opens it again from the menu where it stands, noting whether the opening was refused and with
// what, and whether the opened run is still in that state.
halvico_test::passo_guida salva_e_riapri_in(const char* stato, std::function<bool()> raggiunto,
                                            int limite, Riaperture& r) {
  halvico_test::passo_guida passo{stato, 0, 0, false, {}, limite};
  passo.fatto = [stato, raggiunto, &r] {
    if (raggiunto && !raggiunto()) return false;
    std::printf("[ saved    ] %s at %.0f m, %.2f m/s\n", stato, stato_corsa.posizione_treno,
                stato_corsa.velocita_treno);
    ControlliForm1& f = controlli_form1();
    f.salva[0].click();
    platform::clear_shown_boxes();
    f.apri[0].click();
    if (stato_corsa.richiesta_scenario_salvato == -1) {
      r.aperti.push_back(stato);
      if (raggiunto && !raggiunto()) r.persi.push_back(stato);
    } else {
      std::string perche = std::string(stato) + ": ";
      for (const platform::BoxRecord& b : platform::shown_boxes()) perche += b.text + " ";
      r.rifiutati.push_back(perche);
    }
    return true;
  };
  return passo;
}

// A step of one frame: the run saved and opened again where it stands (`stato`).
halvico_test::passo_guida salva_e_riapri(const char* stato, Riaperture& r) {
  return salva_e_riapri_in(stato, {}, 1, r);
}

halvico_test::passo_guida attesa(const char* nome, std::function<bool()> fatto, int limite) {
  return {nome, 0, 0, false, std::move(fatto), limite};
}

// The automatic brake applied with its key down to `bar` in the equalising reservoir.
halvico_test::passo_guida frenatura(double bar) {
  return {"frenatura", 'B', 0, true, [bar] { return stato_corsa.leva_freno_continuo <= bar; }, 300};
}

// The recorder started from its menu.
halvico_test::passo_guida registratore() {
  return attesa(
      "registratore acceso",
      [] {
        controlli_form1().zona_inserisci.click();
        return true;
      },
      1);
}

// The scenario of the demo line's train `treno` in the folder made ready by `prepara` (changed
// first by `altro`), its train started at `posizione` m (0: where the scenario has it) and, with
// `aderenza` above 0, the line's sections over the first 1,500 m of that adhesion (per cent): a
// variant of the line written to the folder's files.
std::function<void(halvico_test::CartellaProgramma&)> variante(
    std::function<void(halvico_test::CartellaProgramma&)> prepara, const std::string& treno,
    double posizione, uint8_t aderenza, std::function<void(record_scenario&)> altro = {}) {
  return [=](halvico_test::CartellaProgramma& cartella) {
    prepara(cartella);
    ASSERT_TRUE(
        cartella.modifica_scenario("Prato_Vaiano_" + treno + ".si3", [&](record_scenario& s) {
          if (altro) altro(s);
          if (posizione > 0) s.stato_iniziale.posizione_iniziale = posizione;
        }));
    if (aderenza > 0) {
      ASSERT_TRUE(halvico_test::modifica_tratte("Prato_Vaiano", treno,
                                                halvico_test::aderenza_iniziale(aderenza, 1500)));
    }
  };
}

// The demo line's train `treno` (its scenario changed first by `altro`) started at 23:59, so that
// the drive goes on past midnight, or with `in_fondo` 250 m before the end of its line.
std::function<void(halvico_test::CartellaProgramma&)> a_mezzanotte(
    std::function<void(halvico_test::CartellaProgramma&)> prepara, const std::string& treno,
    bool in_fondo, std::function<void(record_scenario&)> altro = {}) {
  return variante(prepara, treno, 0, 0, [=](record_scenario& s) {
    if (altro) altro(s);
    s.ora_inizio = 23;
    s.minuti_inizio = 59;
    s.secondi_inizio = 0;
    if (in_fondo) s.stato_iniziale.posizione_iniziale = s.lunghezza_linea - 250;
  });
}

// Where the demo line climbs at 12 per mille (8,450 m to 9,200 m): a train standing there with its
// brakes released and no traction rolls back.
constexpr double in_salita = 9100;

// The rolling back saved: the train running backwards at more than 0.3 m/s.
halvico_test::passo_guida in_arretramento(Riaperture& r) {
  return salva_e_riapri_in(
      "in arretramento", [] { return stato_corsa.velocita_treno < -0.3; }, 1500, r);
}

// The demo line's sections, for the train `treno`, changed by `modifica` in the folder made ready by
// `prepara`.
std::function<void(halvico_test::CartellaProgramma&)> tratte_cambiate(
    std::function<void(halvico_test::CartellaProgramma&)> prepara, const std::string& treno,
    std::function<void(std::vector<record_tratta>&)> modifica) {
  return [=](halvico_test::CartellaProgramma& cartella) {
    prepara(cartella);
    ASSERT_TRUE(halvico_test::modifica_tratte("Prato_Vaiano", treno, modifica));
  };
}

// A line dwarf signal (kind 104) open at once, both lamps of aspect `aspetto`, in a free slot of the
// section where the demo train starts (its head at 515 m).
std::function<void(std::vector<record_tratta>&)> marmotta_alla_partenza(int16_t aspetto) {
  return [aspetto](std::vector<record_tratta>& tratte) {
    for (record_oggetto_linea& o : tratte[static_cast<size_t>(sezione_posizione(515))].oggetti)
      if (o.tipo == oggetto_vuoto) {
        o = {oggetto_marmotta_linea, aspetto, aspetto, 0, 0, 0};
        break;
      }
  };
}

// The automatic brake's handle in its emergency position (below 2.85 bar of its scale).
constexpr double leva_rapida = 2.85;

// An emergency stop as a driver makes it and the cab shows it: the automatic brake's key (B, the
// help's "verso la frenatura") held until the handle's picture stands in the emergency position,
// then the wait until the brake pipe's gauge shows it empty and five seconds more, while the
// emergency blast dies away; there the run is saved and opened again, and the opened run shows the
// handle in emergency and the pipe empty.
std::vector<halvico_test::passo_guida> in_rapida(Riaperture& r) {
  const auto leva_in_rapida = [] { return stato_mezzo.leva_freno_continuo_disegnata < leva_rapida; };
  const auto condotta_vuota = [] { return stato_mezzo.pressione_condotta_disegnata < 0.05; };
  auto vuota_da = std::make_shared<int>(0);
  return {
      {"rapida", 'B', 0, true, leva_in_rapida, 300},
      attesa(
          "condotta vuota", [=] { return condotta_vuota() && ++*vuota_da > 125; }, 3000),
      salva_e_riapri("in rapida, condotta vuota", r),
      attesa(
          "riaperta in rapida", [=] { return leva_in_rapida() && condotta_vuota(); }, 25),
  };
}

std::vector<GuidaStati> guide_stati() {
  using halvico_test::passo_guida;
  using V = std::vector<passo_guida>;
  const auto in_moto = [](double kmh, int limite) {
    return attesa(
        "in moto", [kmh] { return stato_corsa.velocita_treno * 3.6 > kmh; }, limite);
  };
  const auto frenato = attesa(
      "in frenata", [] { return stato_corsa.pressione_condotta < 4.3; }, 500);
  const auto dopo_mezzanotte = attesa(
      "dopo mezzanotte", [] { return stato_corsa.orologio >= 86400; }, 3000);
  // At the end of the line, standing.
  const auto in_fondo = [](Riaperture& r) { return V{salva_e_riapri("in fondo alla linea", r)}; };
  const auto& e646 = famiglie()[1].prepara;  // the E.646 regional's folder
  const auto taf = [](halvico_test::CartellaProgramma& cartella) {
    cartella.usa_linea("Prato_Vaiano", "546");
    cartella.copia_dal_programma("TAF/suoni");
  };
  const auto nulla = [](halvico_test::CartellaProgramma&) {};
  const passo_guida avanti = {"invertitore avanti", 'A', 0, false,
                              [] { return stato_mezzo.invertitore == 1; }, 100};
  const passo_guida sfrenati =
      attesa("freni sfrenati", [] { return stato_mezzo.pressione_cilindri_1 < 0.05; }, 500);
  const passo_guida regolazione_in_cima = {"regolazione in cima", platform::VK_UP, 0, true,
                                           [] { return stato_mezzo.leva_regolazione_avviamento >= 1; }, 300};
  // The TAF unit switched on, its brakes released and the brake pipe charged.
  const auto pronta_taf = [] {
    return V{
        {"compressori", 'C', 0, false, [] { return stato_mezzo.interruttore_cd == 1; }, 10},
        {"freno continuo in marcia", 'V', 0, true,
         [] { return stato_corsa.leva_freno_continuo >= 5.0; }, 200},
        {"freno moderabile sfrenato", 'X', 0, true,
         [] { return stato_mezzo.leva_freno_moderabile <= 0; }, 200},
        attesa(
            "condotta carica", [] { return stato_corsa.pressione_condotta > 4.8; }, 1500),
    };
  };
  // The readying `prima`, then an emergency stop saved and opened again.
  const auto poi_in_rapida = [](std::function<V()> prima) {
    return [prima](Riaperture& r) {
      V p = prima();
      const V rapida = in_rapida(r);
      p.insert(p.end(), rapida.begin(), rapida.end());
      return p;
    };
  };
  return {
      {"E444R", "444R",
       a_mezzanotte(nulla, "544", false),
       [=](Riaperture& r) {
         V p = halvico_test::passi_preparazione_e444r();
         const V resto = {
             salva_e_riapri("pronta", r),
             registratore(),
             avanti,
             {"serie", '2', 0, false, [] { return stato_e444r.e444r_combinazione == 2; }, 200},
             {"regolazione su", platform::VK_UP, 0, true,
              [] { return stato_mezzo.leva_regolazione_avviamento >= 0.5; }, 200},
             in_moto(35, 3000),
             dopo_mezzanotte,
             salva_e_riapri("in moto dopo mezzanotte, registratore acceso", r),
             {"regolazione giu", platform::VK_DOWN, 0, true,
              [] { return stato_mezzo.leva_regolazione_avviamento <= 0; }, 200},
             frenatura(3.5),
             frenato,
             salva_e_riapri("in frenata", r),
         };
         p.insert(p.end(), resto.begin(), resto.end());
         return p;
       }},
      {"E444RInFondo", "444R",
       a_mezzanotte(nulla, "544", true),
       in_fondo},
      {"E646", "646", a_mezzanotte(e646, "2315", false),
       [=](Riaperture& r) {
         V p = halvico_test::passi_preparazione_e646();
         const V resto = {
             salva_e_riapri("pronta", r),
             registratore(),
             avanti,
             sfrenati,
             halvico_test::a_tacche(
                 "roncola a tacche",
                 [](bool premuto) {
                   halvico_test::tasto(platform::VK_UP, platform::kCtrlMask, premuto);
                 },
                 20),
             in_moto(20, 3000),
             dopo_mezzanotte,
             salva_e_riapri("in moto dopo mezzanotte, registratore acceso", r),
             {"roncola a zero", platform::VK_DOWN, 0, true,
              [] { return stato_mezzo.posizione_combinatore == 0; }, 300},
             frenatura(3.5),
             frenato,
             salva_e_riapri("in frenata", r),
         };
         p.insert(p.end(), resto.begin(), resto.end());
         return p;
       }},
      {"E646InFondo", "646", a_mezzanotte(e646, "2315", true), in_fondo},
      {"TAF", "TAF", a_mezzanotte(taf, "546", false, halvico_test::unita_pronta),
       [=](Riaperture& r) {
         V p = pronta_taf();
         const V resto = {
             salva_e_riapri("pronta", r),
             registratore(),
             avanti,
             {"coppia su", platform::VK_UP, 0, true,
              [] { return stato_taf.leva_coppia_manuale >= 0.5; }, 200},
             in_moto(30, 2500),
             dopo_mezzanotte,
             salva_e_riapri("in moto dopo mezzanotte, registratore acceso", r),
             {"coppia giu", platform::VK_DOWN, 0, true,
              [] { return stato_taf.leva_coppia_manuale <= 0; }, 200},
             frenatura(3.5),
             frenato,
             salva_e_riapri("in frenata", r),
         };
         p.insert(p.end(), resto.begin(), resto.end());
         return p;
       }},
      {"TAFInFondo", "TAF",
       a_mezzanotte(taf, "546", true, halvico_test::unita_pronta), in_fondo},
      // An emergency stop standing at the start, the pipe emptied: each family.
      {"E444RInRapida", "444R", famiglie()[0].prepara,
       poi_in_rapida([] { return halvico_test::passi_preparazione_e444r(); })},
      {"E646InRapida", "646", famiglie()[1].prepara,
       poi_in_rapida([] { return halvico_test::passi_preparazione_e646(); })},
      {"TAFInRapida", "TAF", famiglie()[2].prepara, poi_in_rapida(pronta_taf)},
      // The E.646's field weakening two steps up by its knob's key, then one down: the knob's step
      // down taken stays noted until the knob has rested a while, and the run is saved meanwhile.
      {"E646IndebolimentoInMeno", "646", e646,
       [=](Riaperture& r) {
         V p = halvico_test::passi_preparazione_e646();
         const auto passo_mostrato = [](int32_t n) {
           return [n] { return stato_e646.passo_indebolimento_precedente == n; };
         };
         auto riposo = [](const char* nome) {
           auto fotogrammi = std::make_shared<int>(0);
           return attesa(nome, [fotogrammi] { return ++*fotogrammi > 40; }, 50);
         };
         const V resto = {
             avanti,
             sfrenati,
             halvico_test::a_tacche(
                 "roncola alla serie",
                 [](bool premuto) { halvico_test::tasto(platform::VK_UP, platform::kCtrlMask, premuto); },
                 32),
             {"indebolimento su", platform::VK_RIGHT, 0, true, passo_mostrato(1), 100},
             riposo("manopola a riposo"),
             {"indebolimento ancora su", platform::VK_RIGHT, 0, true, passo_mostrato(2), 100},
             riposo("manopola di nuovo a riposo"),
             {"indebolimento giu", platform::VK_LEFT, 0, true, passo_mostrato(1), 100},
             salva_e_riapri("un passo d'indebolimento in meno", r),
         };
         p.insert(p.end(), resto.begin(), resto.end());
         return p;
       }},
      // The E.444R's manual-control lever on its key down: saved while its picture moves down.
      {"E444RComandoManualeInDiscesa", "444R", nulla,
       [=](Riaperture& r) {
         const auto in_discesa = [] {
           const double x = stato_mezzo.leva_comando_manuale_disegnata;
           return x > 0.02 && x < 0.45;
         };
         return V{
             {"comando manuale giu", platform::VK_DOWN, platform::kShiftMask, true, in_discesa, 50},
             salva_e_riapri_in("comando manuale in discesa", in_discesa, 1, r),
         };
       }},
      // A message object that ends the run, where the train starts, whose text file the scenario
      // lacks: the message is dropped and the run goes on, saved there.
      {"E444RMessaggioDiFineCorsaSenzaFile", "444R",
       tratte_cambiate(nulla, "544",
                       [](std::vector<record_tratta>& tratte) {
                         for (size_t s = 10; s < 20 && s < tratte.size(); ++s)
                           for (record_oggetto_linea& o : tratte[s].oggetti)
                             if (o.tipo == 0) {
                               o = {oggetto_messaggio, 1, 2, 0, 0, 0};
                               break;
                             }
                       }),
       [=](Riaperture& r) { return V{salva_e_riapri("dopo il messaggio di fine corsa senza testo", r)}; }},
      // A line dwarf signal where the train starts, open at once, whose two lamps have aspects the
      // drawing shows flashing (25) or shows none of (-5): the run goes on and is saved there.
      {"E444RMarmottaLineaAspetto25", "444R", tratte_cambiate(nulla, "544", marmotta_alla_partenza(25)),
       [=](Riaperture& r) { return V{salva_e_riapri("presso la marmotta d'aspetto 25", r)}; }},
      {"E444RMarmottaLineaAspettoNegativo", "444R", tratte_cambiate(nulla, "544", marmotta_alla_partenza(-5)),
       [=](Riaperture& r) { return V{salva_e_riapri("presso la marmotta d'aspetto -5", r)}; }},
      // A line whose sections allow their highest speed, a byte of 5 km/h units: the train placed
      // on the plain line, past the station's speed zones.
      {"E444RLineaVeloce", "444R",
       tratte_cambiate(variante(nulla, "544", 2500, 0), "544",
                       [](std::vector<record_tratta>& tratte) {
                         for (record_tratta& t : tratte) t.velocita_linea = 255;
                       }),
       [=](Riaperture& r) { return V{salva_e_riapri("sulla linea veloce", r)}; }},
      // An E.646 run whose start record keeps a current limit, as a record made for the E.444R
      // does, where the E.646 reads its doors.
      {"E646PorteDaUnLimiteDiCorrente", "646",
       variante(e646, "2315", 0, 0, [](record_scenario& s) { s.stato_iniziale.limite_corrente = 1000; }),
       [=](Riaperture& r) { return V{salva_e_riapri("con le porte dal limite di corrente", r)}; }},
      {"E444RInSalita", "444R", variante(nulla, "544", in_salita, 0),
       [=](Riaperture& r) {
         V p = halvico_test::passi_preparazione_e444r();
         const V resto = {
             in_arretramento(r),
             // Parallel with the regulation at the top: in the high notches the motor current
             // passes the over-current relays' setting and they intervene.
             avanti,
             {"parallelo", '3', 0, false,
              [] { return stato_e444r.e444r_combinazione_richiesta == 4; }, 200},
             regolazione_in_cima,
             salva_e_riapri_in(
                 "dopo l'intervento dei rele' di massima corrente",
                 [] { return stato_e444r.rele_massima_intervenuto == 1; }, 3000, r),
         };
         p.insert(p.end(), resto.begin(), resto.end());
         return p;
       }},
      {"E444RSlittante", "444R", variante(nulla, "544", 0, 15),
       [=](Riaperture& r) {
         V p = halvico_test::passi_preparazione_e444r();
         const V resto = {
             avanti,
             {"serie", '2', 0, false, [] { return stato_e444r.e444r_combinazione == 2; }, 200},
             regolazione_in_cima,
             salva_e_riapri_in(
                 "in slittamento",
                 [] {
                   const auto& a = stato_mezzo.stato_assi;
                   return a[1] + a[2] + a[3] + a[4] > 0;
                 },
                 1500, r),
         };
         p.insert(p.end(), resto.begin(), resto.end());
         return p;
       },
       true},
      {"E646InSalita", "646", variante(e646, "2315", in_salita, 0),
       [=](Riaperture& r) {
         V p = halvico_test::passi_preparazione_e646();
         p.push_back(in_arretramento(r));
         return p;
       }},
      // Slipping on rail of poor adhesion, the over-current relays of its groups trip by the slip
      // rule.
      {"E646ReleScattati", "646", variante(e646, "2315", 0, 15),
       [=](Riaperture& r) {
         V p = halvico_test::passi_preparazione_e646();
         const auto scattato = [] { return stato_mezzo.stato_assi[0] >= 1; };
         const V resto = {
             avanti,
             sfrenati,
             halvico_test::mano_tacche_e646("avviamento", 60, scattato, 3000),
             salva_e_riapri_in("dopo lo scatto di un rele'", scattato, 1, r),
         };
         p.insert(p.end(), resto.begin(), resto.end());
         return p;
       }},
      {"TAFInSalita", "TAF", variante(taf, "546", in_salita, 0, halvico_test::unita_pronta),
       [=](Riaperture& r) {
         V p = pronta_taf();
         p.push_back(in_arretramento(r));
         return p;
       }},
      {"TAFSlittante", "TAF", variante(taf, "546", 0, 15, halvico_test::unita_pronta),
       [=](Riaperture& r) {
         V p = pronta_taf();
         const V resto = {
             avanti,
             {"coppia in cima", platform::VK_UP, 0, true,
              [] { return stato_taf.leva_coppia_manuale >= 1; }, 300},
             salva_e_riapri_in(
                 "in slittamento",
                 [] { return stato_mezzo.stato_assi[1] == 1 || stato_mezzo.stato_assi[2] == 1; },
                 1500, r),
             // Held at the slip cap, the bogies heat until they fail.
             salva_e_riapri_in(
                 "dopo il guasto dei carrelli",
                 [] {
                   return stato_taf.guasto_carrello_1 == 1 || stato_taf.guasto_carrello_2 == 1;
                 },
                 3000, r),
         };
         p.insert(p.end(), resto.begin(), resto.end());
         return p;
       }},
  };
}

class DominiGuide : public ::testing::TestWithParam<size_t> {};

// Each family driven through varied states (ready, moving past midnight with the recorder on,
// braking, slipping, rolling back, after a failure the program itself made, at its line's far end,
// stopped in emergency with the brake pipe emptied, with a control's step in course, on a line of
// the highest speeds, past a message that ends the run with its text missing, with a start record
// made for another vehicle), the run saved and opened again from the menu at each, each state
// reached by the program's own rules and still there once opened: none is refused.
TEST_P(DominiGuide, ARunSavedInAnyStateOfTheDriveOpensAgain) {
  const GuidaStati guida = guide_stati()[GetParam()];
  halvico_test::CartellaProgramma cartella;
  guida.prepara(cartella);
  halvico_test::ProgrammaProva programma;
  if (guida.caso_sparso) {
    auto sequenza_caso = std::make_shared<std::mt19937>(646444);
    platform::set_random_source(
        [sequenza_caso] { return std::uniform_real_distribution<double>(0, 1)(*sequenza_caso); });
  }
  rispondi_senza_grafico();
  Riaperture r;
  halvico_test::SequenzaPassi sequenza(guida.passi(r));
  int fotogrammi = 0;
  programma.guida(
      [&] {
        halvico_test::guida_senza_limiti();
        return sequenza.fotogramma(++fotogrammi * 0.04);
      },
      4, 40, guida.tipo);
  ASSERT_FALSE(sequenza.fallita()) << "the drive stuck at \"" << sequenza.dove() << "\"";
  std::printf("[ states   ] %s: %zu opened again\n", guida.nome, r.aperti.size());
  EXPECT_GE(r.aperti.size(), 1u);
  for (const std::string& n : r.rifiutati) ADD_FAILURE() << "refused: " << n;
  for (const std::string& n : r.persi) ADD_FAILURE() << "no longer " << n << " once opened again";
}

INSTANTIATE_TEST_SUITE_P(Guide, DominiGuide, ::testing::Range<size_t>(0, guide_stati().size()),
                         [](const ::testing::TestParamInfo<size_t>& i) {
                           return guide_stati()[i.param].nome;
                         });

}  // namespace
