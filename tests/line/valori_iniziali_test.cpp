// Each start value a scenario brings, at each end of the range the load takes it into the run, gives
// a run whose state lies inside the domains of the run-state file: the ranges come from the load's
// own tables (the scenario's start values, the consist's vehicle numbers), the domains from the
// run-state file's own table (the check an opening makes), and the running program makes of the one
// what it makes, as the start of a run and through its first second, where each value becomes the
// rows it becomes.
//
// The demo scenario of each family is started with every start value at the lower end of its
// range, at the upper end, and at alternate ends both ways round (the towed groups' vehicles each
// with the numbers of the batch), freshly and as the next scenario of a series (whose clock offset is
// a start value too). A case whose state leaves a domain is cut in halves until each value that does
// so stands alone, and is named with the row it left.
#include <gtest/gtest.h>

#include <chrono>
#include <cstdio>
#include <memory>
#include <string>
#include <vector>

#include "base/stato_corsa.h"
#include "base/testi.h"
#include "documents/documenti.h"
#include "line/record_scenario.h"
#include "line/riquadri_corsa.h"
#include "line/stato_linea.h"
#include "platform/application.h"
#include "platform/boxes.h"
#include "platform/keys.h"
#include "platform/text.h"
#include "stato.h"
#include "support/cartella_programma.h"
#include "support/corsa_intera.h"
#include "support/famiglie_dimostrative.h"
#include "support/guida_prova.h"
#include "support/program_end.h"
#include "support/serie_prova.h"
#include "support/valori_iniziali_prova.h"

namespace {

using halvico_test::EstremoIniziale;

// The frames of the first second of a run (100 ms each), each checked.
constexpr uint32_t fotogramma_ms = 100;
constexpr int fotogrammi_controllati = 10;
// A drive that has not ended after this many calls of the user (a minute of its time) never will.
constexpr int limite_chiamate = 3000;

// What a drive met: the first value outside its domain (empty: none), whether the run got to its
// first frame, and the program's end with the boxes it showed.
struct Esito {
  std::string fuori;
  bool controllato = false;
  std::string fine_programma;
};

// The run state against its domains; the words of the first value outside, empty when none is.
std::string fuori_dominio() {
  return platform::ansi_to_utf8(
      verifica_valori_stato_simulazione(codifica_stato_simulazione(), stato_linea.scenario.lunghezza_linea));
}

// The running program of `famiglia` with the values of `lotto` in its scenario, or in the next
// scenario of a series with `serie`: its state checked at each frame of its first second, and when
// the line's rules end its run.
Esito guida(const halvico_test::FamigliaDimostrativa& famiglia, const std::vector<EstremoIniziale>& lotto,
            bool serie) {
  // Each drive a program started afresh: nothing a drive before left in the state.
  azzera_stato();
  halvico_test::end_program_throws();
  halvico_test::CartellaProgramma cartella;
  famiglia.prepara(cartella);
  const auto con_lotto = [&](record_scenario& s) { halvico_test::applica_estremi(s, lotto); };
  const std::string treno = serie ? halvico_test::treno_successivo(famiglia.treno) : famiglia.treno;
  if (serie)
    EXPECT_TRUE(halvico_test::serie_alla_partenza(cartella, famiglia.treno, con_lotto, false));
  else
    EXPECT_TRUE(cartella.modifica_scenario(std::string("Prato_Vaiano_") + famiglia.treno + ".si3", con_lotto));
  Esito e;
  bool finita = false;
  const auto controlla = [&] {
    e.controllato = true;
    if (e.fuori.empty()) e.fuori = fuori_dominio();
  };
  platform::clear_shown_boxes();
  halvico_test::ProgrammaProva programma;
  programma.tick.fotogramma_ms = fotogramma_ms;
  // The end of a run the line's rules bring (a speed far above the line's, a train too long for
  // it): its state is checked there, and the driver does not drive it again.
  platform::set_box_responder([&](const platform::BoxRecord& r) {
    const bool fine = r.title == titolo_fine_corsa();
    if (fine && stato_corsa.nome_treno == treno) controlla();
    finita = finita || fine;
    return platform::BoxAnswer{r.text == testo(558) || fine ? platform::kBoxNo : platform::kBoxYes, ""};
  });
  int fotogrammi = 0;
  halvico_test::UtenteProva utente(static_cast<int32_t>(fotogramma_ms), [&] {
    const StatoCorsa& c = stato_corsa;
    if (finita) {
      halvico_test::termina_corsa();
      return;
    }
    if (c.nome_treno != treno || c.tipo_mezzo != famiglia.tipo || c.fine_ciclo_guida != 0) return;
    if (c.pausa == -1) {
      halvico_test::tasto(platform::VK_F1, 0, true);
      halvico_test::tasto(platform::VK_F1, 0, false);
      return;
    }
    controlla();
    if (++fotogrammi >= fotogrammi_controllati || !e.fuori.empty()) halvico_test::termina_corsa();
  }, limite_chiamate);
  try {
    programma.esegui();
  } catch (const platform::ProgramEnded& fine) {
    if (fine.code() != 0 || !e.controllato) {
      e.fine_programma = "the program ended (" + std::to_string(fine.code()) + ")";
      for (const platform::BoxRecord& b : platform::shown_boxes())
        e.fine_programma += ": " + platform::ansi_to_utf8(b.text);
    }
  }
  platform::set_box_responder({});
  return e;
}

struct Esiti {
  std::vector<std::string> falliti;
  int guide = 0;
};

// Drives a batch, and cuts one that fails in halves until each value that fails stands alone.
void esamina(const halvico_test::FamigliaDimostrativa& famiglia, const std::vector<EstremoIniziale>& lotto,
             bool serie, Esiti& esiti) {
  const Esito e = guida(famiglia, lotto, serie);
  ++esiti.guide;
  const bool riuscito = e.fuori.empty() && e.fine_programma.empty() && e.controllato;
  if (riuscito) return;
  if (lotto.size() > 1) {
    const size_t prima = esiti.falliti.size();
    const auto meta = lotto.begin() + static_cast<std::ptrdiff_t>(lotto.size() / 2);
    esamina(famiglia, {lotto.begin(), meta}, serie, esiti);
    esamina(famiglia, {meta, lotto.end()}, serie, esiti);
    if (esiti.falliti.size() > prima) return;
  }
  std::string nome = lotto.front().nome();
  if (lotto.size() > 1) nome += " and " + std::to_string(lotto.size() - 1) + " more together";
  const std::string dove = serie ? " (next of a series): " : ": ";
  esiti.falliti.push_back(nome + dove +
                          (!e.fine_programma.empty() ? e.fine_programma
                           : !e.fuori.empty()        ? e.fuori
                                                     : "the run never came to its first frame"));
}

class CampiIniziali : public ::testing::TestWithParam<size_t> {};

TEST_P(CampiIniziali, EachStartValueAtTheEndsTheLoadTakesFitsTheDomainsOfTheRunState) {
  const auto inizio = std::chrono::steady_clock::now();
  const halvico_test::FamigliaDimostrativa& famiglia = halvico_test::famiglie_dimostrative()[GetParam()];
  Esiti esiti;
  for (bool serie : {false, true})
    for (bool alterna : {false, true})
      for (bool alto : {false, true}) esamina(famiglia, halvico_test::estremi_iniziali(alto, alterna), serie, esiti);
  std::printf("[ starts   ] %s: %d drives, %.1f s\n", famiglia.nome, esiti.guide,
              std::chrono::duration<double>(std::chrono::steady_clock::now() - inizio).count());
  for (const std::string& f : esiti.falliti) ADD_FAILURE() << f;
}

INSTANTIATE_TEST_SUITE_P(Famiglie, CampiIniziali, ::testing::Values(0u, 1u, 2u),
                         [](const ::testing::TestParamInfo<size_t>& i) {
                           return std::string(halvico_test::famiglie_dimostrative()[i.param].nome);
                         });

}  // namespace
