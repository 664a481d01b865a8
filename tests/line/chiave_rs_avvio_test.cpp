// The cab-signal key at the start of a run, in the running program: whatever the driver left the
// key at, a scenario chosen with "File, Scegli percorso e treno..." starts with the key its own
// start state gives, in each family, and a reopened saved run with the key it was saved with. The
// driver turns the key with the keys the key lists bind and chooses in the menus; the test reads
// the key and the repeater lamp as the new run draws it. A new user who turned the key on in the
// E.444R and then chose the 2315 drives the cold E.646 by its short instructions, from readying to
// moving off and stopping, with no brake of the repeater and no penalty.
#include <gtest/gtest.h>

#include <functional>
#include <string>
#include <vector>

#include "base/form1_controlli.h"
#include "base/stato_corsa.h"
#include "line/stato_linea.h"
#include "platform/clock.h"
#include "support/cartella_programma.h"
#include "support/corsa_intera.h"
#include "support/guida_prova.h"
#include "support/istruzioni_brevi.h"
#include "support/sezione_e646.h"
#include "vehicles/e444r/stato_e444r.h"
#include "vehicles/e646/stato_e646.h"
#include "vehicles/stato_mezzo.h"
#include "vehicles/taf/stato_taf.h"

namespace {

// The repeater's "ripetizione accesa" lamp as each family's cab last drew it.
int32_t spia_ripetizione_disegnata(const std::string& tipo) {
  if (tipo == "646") return stato_e646.spia_rs_ripetizione_accesa_disegnata;
  if (tipo == "TAF") return stato_taf.spia_rs_ripetizione_accesa_disegnata;
  return stato_e444r.spia_rs_ripetizione_accesa_disegnata;
}

// The driver's key for a command, as the key list of the vehicle of the run binds it.
halvico_test::tasto_scritto tasto_del_comando(int comando) {
  const record_tasto& t = stato_corsa.tasti[static_cast<size_t>(comando)];
  return {t.tasto1, t.maiuscole1};
}

// What the driver does in the run before: a command's key pressed once (`comando`), or the run
// saved in the first slot with File, Salva (`comando` 0); then waits until `fatto` holds.
struct gesto {
  int comando;
  std::function<bool()> fatto;
};

// What the driver then starts: the scenario file chosen in the chooser, or (empty) the first
// saved run reopened with File, Apri.
struct scelta {
  std::string file;
  std::string tipo;  // the vehicle type of the run it starts
};

// What the new run showed in its first frames.
struct inizio_corsa {
  bool raggiunto = false;
  int32_t chiave = -1, spia = -1, alimentazione = -1;
  std::string treno;
};

int32_t riga_scenario(const std::string& nome) {
  const auto& lista = controlli_form1().File1;
  for (int i = 0; i < lista.list_count(); ++i)
    if (lista.list(i) == nome) return i;
  return -1;
}

// The driver of a start: in the run of `tipo` the gestures in order, each once the one before
// took, then the choice; in the run it starts, what its tenth frame shows, and the program ends.
// Called by the user's timer every frame.
class PilotaScelta {
 public:
  PilotaScelta(std::string tipo, std::vector<gesto> gesti, scelta s)
      : tipo_(std::move(tipo)), gesti_(std::move(gesti)), scelta_(std::move(s)) {}

  void fotogramma() {
    StatoCorsa& c = stato_corsa;
    if (c.pausa != 0 || c.fine_ciclo_guida == 1 || c.tipo_mezzo.empty()) return;
    if (scelto_) {
      if (c.tipo_mezzo != scelta_.tipo || ++visti_ < 10) return;
      esito.raggiunto = true;
      esito.chiave = stato_mezzo.chiave_rs;
      esito.spia = spia_ripetizione_disegnata(c.tipo_mezzo);
      esito.alimentazione = stato_linea.alimentazione_rs;
      esito.treno = stato_linea.scenario.nome_scenario;
      halvico_test::termina_corsa();
      return;
    }
    if (c.tipo_mezzo != tipo_ || ++visti_ < 10) return;
    if (da_rilasciare_.codice != 0) {
      halvico_test::tasto(da_rilasciare_.codice, da_rilasciare_.maiuscole, false);
      da_rilasciare_ = {};
      return;
    }
    if (indice_ < gesti_.size()) {
      const gesto& g = gesti_[indice_];
      if (!fatto_) {
        if (g.comando == 0) {
          controlli_form1().salva[0].click();
        } else {
          da_rilasciare_ = tasto_del_comando(g.comando);
          ASSERT_NE(da_rilasciare_.codice, 0) << "command " << g.comando << " has no key";
          halvico_test::tasto(da_rilasciare_.codice, da_rilasciare_.maiuscole, true);
        }
        fatto_ = true;
        return;
      }
      if (!g.fatto()) return;
      ++indice_;
      fatto_ = false;
      return;
    }
    ControlliForm1& f = controlli_form1();
    visti_ = 0;
    scelto_ = true;
    if (scelta_.file.empty()) {
      f.apri[0].click();
      return;
    }
    f.scegli_percorso_treno.click();
    const int32_t riga = riga_scenario(scelta_.file);
    ASSERT_GE(riga, 0) << scelta_.file << " is not listed";
    f.File1.user_click(riga);
    f.Command4.click();
  }

  inizio_corsa esito;

 private:
  std::string tipo_;
  std::vector<gesto> gesti_;
  scelta scelta_;
  size_t indice_ = 0;
  bool fatto_ = false, scelto_ = false;
  int visti_ = 0;
  halvico_test::tasto_scritto da_rilasciare_;
};

bool chiave_a(int32_t k) { return stato_mezzo.chiave_rs == k; }

TEST(ChiaveRsAvvio, EachStartTakesTheKeyOfItsScenarioOrSavedRun) {
  struct Caso {
    const char* come;
    const char* treno;  // the scenario of the run before, on the demo line
    const char* tipo;
    std::vector<gesto> gesti;
    scelta dopo;
    int32_t chiave;  // the key the new run starts with
  };
  const gesto accesa{12, [] { return chiave_a(1); }};
  const gesto spenta{11, [] { return chiave_a(0); }};
  const gesto salvata{0, [] { return true; }};
  const std::vector<Caso> casi = {
      {"E.444R key on, the 2315's E.646 chosen", "544", "444R", {accesa},
       {"Prato_Vaiano_2315.si3", "646"}, 0},
      {"E.646 key on, the 546's TAF chosen", "2315", "646", {accesa},
       {"Prato_Vaiano_546.si3", "TAF"}, 0},
      {"TAF key on, the 544's E.444R chosen", "546", "TAF", {accesa},
       {"Prato_Vaiano_544.si3", "444R"}, 0},
      {"E.444R key off, the review line's 2117 with its key on chosen", "544", "444R", {},
       {"Rassegna_2117.si3", "444R"}, 1},
      {"E.444R saved with the key on, key off, the saved run reopened", "544", "444R",
       {accesa, salvata, spenta}, {"", "444R"}, 1},
  };
  for (const Caso& caso : casi) {
    SCOPED_TRACE(caso.come);
    halvico_test::CartellaProgramma cartella;
    cartella.usa_linea("Rassegna", "2117");  // for the choice of its scenario
    cartella.usa_linea("Prato_Vaiano", caso.treno);
    for (const char* c : {"646/suoni", "TAF/suoni"}) cartella.copia_dal_programma(c);
    PilotaScelta pilota(caso.tipo, caso.gesti, caso.dopo);
    {
      halvico_test::ProgrammaProva programma;
      halvico_test::UtenteProva utente(40, [&] { pilota.fotogramma(); });
      programma.esegui();
    }
    const inizio_corsa& e = pilota.esito;
    ASSERT_TRUE(e.raggiunto) << "the chosen run never got going";
    EXPECT_EQ(e.chiave, caso.chiave);
    if (caso.chiave == 0) {
      EXPECT_EQ(e.spia, 0) << "the repeater lamp is drawn lit";
      EXPECT_EQ(e.alimentazione, 0) << "the repeater is powered";
    }
  }
}

TEST(ChiaveRsAvvio, KeyLeftOnInTheE444rTheChosen2315IsDrivenByItsShortInstructions) {
  // The driver turns the key on in the demo's E.444R and chooses the 2315 in the menu; the E.646's
  // own drive then follows its whole section of the short instructions, readying, moving off and
  // stopping, with no brake of the repeater and no penalty: the chosen start is the 2315's own, its
  // reservoirs and pipe as a fresh start leaves them.
  PilotaScelta pilota("444R", {{12, [] { return chiave_a(1); }}}, {"Prato_Vaiano_2315.si3", "646"});
  int32_t chiave_all_avvio = -1, spia_all_avvio = -1;
  bool visto = false;
  // The user's timer counts from the injected tick count's start, as the program's own do.
  platform::set_tick_source([] { return 1000u; });
  halvico_test::UtenteProva utente(40, [&] {
    const StatoCorsa& c = stato_corsa;
    if (c.tipo_mezzo == "444R") pilota.fotogramma();
    if (visto || c.tipo_mezzo != "646" || c.fine_ciclo_guida == 1 || c.contatore_fotogrammi < 5) return;
    visto = true;
    chiave_all_avvio = stato_mezzo.chiave_rs;
    spia_all_avvio = stato_e646.spia_rs_ripetizione_accesa_disegnata;
  });
  // The section as a fresh start of the 2315 follows it, from the demo's own start instead.
  halvico_test::guida_scritta g = halvico_test::sezione_istruzioni_e646();
  g.treno = "544";
  const halvico_test::esito_guida e = halvico_test::segui_istruzioni(g);
  ASSERT_TRUE(visto) << "the E.646's run never got going";
  EXPECT_EQ(chiave_all_avvio, 0) << "the key came over from the E.444R";
  EXPECT_EQ(spia_all_avvio, 0) << "the repeater lamp is drawn lit";
  ASSERT_FALSE(e.fallita) << "the instructions stuck at \"" << e.dove << "\" after " << e.fotogrammi
                          << " frames";
  EXPECT_FALSE(e.frenatura_rs) << "the repeater braked";
  halvico_test::verifica_guida(g, e, 15);
}

}  // namespace
