// The cab-signal key at the start of a run, in the running program: whatever the driver left the
// key at, a scenario chosen with "File, Scegli percorso e treno..." starts with the key its own
// start state gives, in each family, and a reopened saved run with the key it was saved with. The
// driver turns the key with the keys the key lists bind and chooses in the menus; the test reads
// the key and the repeater lamp as the new run draws it. A new user who turned the key on in the
// E.444R and then chose the 2315 readies the cold E.646 by its short instructions with no brake of
// the repeater.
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
#include "vehicles/e444r/stato_e444r.h"
#include "vehicles/e646/stato_e646.h"
#include "vehicles/stato_mezzo.h"
#include "vehicles/taf/stato_taf.h"

namespace {

using halvico_test::passo_atteso;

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

// The E.646's section of the short instructions from the stabled locomotive as far as it stands
// ready: the repeater switched on and the brake pipe charged again after its first discharge.
const char kSezioneE646[] = "Dalla locomotiva ferma alla partenza: la E.646";

std::vector<passo_atteso> preparazione_e646() {
  StatoCorsa& c = stato_corsa;
  StatoMezzo& m = stato_mezzo;
  StatoE646& e = stato_e646;
  StatoLinea& l = stato_linea;
  ControlliForm1& f = controlli_form1();
  return {
      {"pannello aperto", 43, [&] { return f.Picture_comandi.visible(); }, 100},
      {"batterie", 44, [&] { return e.interruttore_bipolare == 1; }, 100},
      {"freno a mano", 46,
       [&] { return m.volantino_freno_a_mano == 0 || e.rotazione_freno_a_mano < 0; }, 100},
      {"freno a mano allentato", 0, [&] { return m.volantino_freno_a_mano == 0; }, 500},
      {"pannello chiuso", 43, [&] { return !f.Picture_comandi.visible(); }, 100},
      {"circuiti di comando", 49,
       [&] { return m.interruttore_cc == 1 && m.interruttore_batterie == 1; }, 100},
      {"pantografo", 34, [&] { return m.interruttore_t1 == 1; }, 100},
      {"tensione di linea", 0, [&] { return l.tensione_pantografo > 2500; }, 500},
      {"interruttore armato", 40, [&] { return e.stato_chiusura_ir > 0 || c.ir_chiuso == 1; }, 200},
      {"interruttore chiuso", 0, [&] { return c.ir_chiuso == 1; }, 50},
      {"ventilatori", 36, [&] { return e.e646_pulsante_v == 1; }, 10},
      {"compressore 1", 79, [&] { return e.e646_pulsante_c1 == 1; }, 10},
      {"compressore 2", 80, [&] { return e.e646_pulsante_c2 == 1; }, 10},
      {"riscaldamento", 38, [&] { return m.comando_rec != 0; }, 10},
      {"freno automatico in marcia", 24, [&] { return c.leva_freno_continuo >= 5.0; }, 200},
      {"freno diretto", 25, [&] { return m.leva_freno_moderabile <= 0; }, 200},
      {"condotta carica", 0, [&] { return c.pressione_condotta > 4.8; }, 2500},
      {"serbatoi carichi", 0, [&] { return c.pressione_serbatoi_principali >= 9; }, 7500},
      {"ripetizione segnali", 12, [&] { return m.chiave_rs == 1 && l.codice_rs > 0; }, 10},
      {"riconoscimento", 15, [&] { return l.attesa_riconoscimento_rs != 2; }, 75},
      {"se la ripetizione frena", 14,
       [&] { return l.frenatura_rs == 0 && l.attesa_riconoscimento_rs != 2; }, 2500, 0,
       [&] { return l.frenatura_rs == 2; }},
      {"condotta di nuovo carica", 0,
       [&] { return c.scarica_iniziale_rs == 0 && c.pressione_condotta > 4.8; }, 2500},
  };
}

// The notch the written start goes up to.
constexpr int32_t kTaccaAvvio = 10;

// The section's steps that follow the readying: forward, notching up a notch every two seconds,
// and the train moving.
std::vector<passo_atteso> partenza_e646() {
  const StatoCorsa& c = stato_corsa;
  const StatoMezzo& m = stato_mezzo;
  return {
      {"invertitore avanti", 21, [&] { return m.invertitore == 1; }, 100},
      {"avviamento", 63, [&] { return m.posizione_combinatore >= kTaccaAvvio; }, 2500, 50},
      {"in moto", 0, [&] { return c.velocita_treno * 3.6 >= 15; }, 3000},
  };
}

TEST(ChiaveRsAvvio, KeyLeftOnInTheE444rTheChosen2315IsReadiedByItsShortInstructions) {
  // The driver turns the key on in the demo's E.444R and chooses the 2315 in the menu; the E.646's
  // own drive then follows its section of the short instructions as far as the locomotive stands
  // ready and then moves off as they say, notching up, with no brake of the repeater on the way:
  // the chosen start is the 2315's own, its reservoirs and pipe as a fresh start leaves them.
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
  halvico_test::guida_scritta g;
  g.titolo = kSezioneE646;
  g.linea = "Prato_Vaiano";
  g.treno = "544";
  g.tipo_mezzo = "646";
  g.cabina = "646/cabina_646.json";
  g.cartelle = {"646/suoni", "646/bmp"};
  g.attesi = preparazione_e646();
  for (passo_atteso& p : partenza_e646()) g.attesi.push_back(std::move(p));
  const halvico_test::esito_guida e = halvico_test::segui_istruzioni(g);
  ASSERT_TRUE(visto) << "the E.646's run never got going";
  EXPECT_EQ(chiave_all_avvio, 0) << "the key came over from the E.444R";
  EXPECT_EQ(spia_all_avvio, 0) << "the repeater lamp is drawn lit";
  ASSERT_FALSE(e.fallita) << "the instructions stuck at \"" << e.dove << "\" after " << e.fotogrammi
                          << " frames";
  EXPECT_EQ(e.passi_fatti, g.attesi.size());
  EXPECT_FALSE(e.frenatura_rs) << "the repeater braked";
}

}  // namespace
