// The consist calculation: traction unit and family, locomotive-hauled trains, "642" and TAF.
#include <gtest/gtest.h>

#include <cmath>
#include <cstdio>
#include <cstdlib>
#include <filesystem>
#include <string>

#include "consist/configurazione_treno.h"
#include "consist/controlli_configurazione.h"
#include "consist/stato_convoglio.h"
#include "line/file_scenario.h"
#include "line/stato_linea.h"
#include "platform/application.h"
#include "platform/boxes.h"
#include "platform/files.h"
#include "platform/forms.h"
#include "base/testi.h"
#include "support/program_end.h"
#include "support/catalogo_treno.h"
#include "base/stato_corsa.h"
#include "vehicles/stato_mezzo.h"

using halvico_test::CartellaTreno;
using halvico_test::catalogo_di_prova;

namespace {

// Builds a towed-vehicle group as a scenario gives it, with the counts as text. Only type, count
// and cut-out count are set, so the remaining vehicle data has to come from the catalogue row of
// that type. A group built here with an unlisted type has no data to fall back on.
record_gruppo_rotabili gruppo(const std::string& tipo, const std::string& numero, const std::string& esclusi = "0") {
  record_gruppo_rotabili g;
  g.tipo = tipo;
  g.numero = numero;
  g.freno_escluso = esclusi;
  return g;
}

// A group whose type is not in the catalogue, with all its fields.
record_gruppo_rotabili gruppo_completo(const std::string& tipo, const std::string& numero, const std::string& m,
                                       const std::string& mf, const std::string& ft = "ceppi") {
  // Starts from gruppo(), so the cut-out count stays "0" and the whole braked mass of the group
  // counts. The fixed values below are plausible ones, which lets a test spoil a single field and
  // know that the refusal came from that field.
  record_gruppo_rotabili g = gruppo(tipo, numero);
  g.l = "20";
  g.m = m;
  g.mf = mf;
  g.r = "R";
  g.vmax = "120";
  g.f = "30";
  g.ft = ft;
  g.viaggiatori = "carro";
  return g;
}

// A scenario with nothing but its traction unit. The groups, doors, service and main reservoir
// pipe keep the record's initial values, and a test adds what it needs afterwards.
record_scenario treno(const std::string& unita) {
  record_scenario s;
  s.mezzo_di_trazione = unita;
  return s;
}

// Reads the test catalogue and takes the consist from the scenario.
class Convoglio : public ::testing::Test {
 protected:
  // The catalogue must be on disk before dallo_scenario() runs, since the initialisation there
  // reads it. Each text gets a wording of its own, so that an assertion on a box or a fatal
  // message also proves which text number was chosen.
  void SetUp() override {
    cartella_.scrivi(catalogo_di_prova());
    imposta_testo(148, "dopo un caricamento");
    imposta_testo(150, "nessun caricamento");
    imposta_testo(242, "tipo sconosciuto");
    imposta_testo(244, "porte non ammesse");
  }
  // The texts are shared program state, so they are emptied after each test and cannot reach a
  // test that sets none.
  void TearDown() override { svuota_testi(); }

  // Loads a consist the way a scenario does: the scenario goes into the line state, the lists are
  // filled again from the catalogue, and the update runs with 1, which takes the choices from the
  // scenario. The order matters, because the update looks the scenario's names up in the lists
  // just filled.
  void dallo_scenario(const record_scenario& s) {
    stato_linea.scenario = s;
    configurazione_treno_inizializza();
    int32_t uno = 1;
    configurazione_treno_aggiorna(uno);
  }
  // Recalculates with 0, which takes the consist from what the controls hold at that moment. There
  // is no initialisation here, because filling the lists again would lose the selections a test
  // has just made.
  void dal_dialogo() {
    int32_t zero = 0;
    configurazione_treno_aggiorna(zero);
  }

  // Both references point to the program's single shared objects, not to copies. Values therefore
  // carry over from one calculation to the next within a test, and several tests rely on that to
  // check what a second calculation keeps or replaces.
  ControlliConfigurazione& c = controlli_configurazione();
  StatoConvoglio& s = stato_convoglio;
  CartellaTreno cartella_;
};

// The fatal message reaches the error stream whether it is written there or shown in a box.
void esegui_mostrando_i_messaggi(const record_scenario& scenario) {
  // The responder prints the box text and returns a default answer, so the expectations on a
  // program end can match the message on the error stream by regular expression.
  platform::set_box_responder([](const platform::BoxRecord& r) {
    std::fprintf(stderr, "%s\n", r.text.c_str());
    return platform::BoxAnswer{};
  });
  // The same three steps as dallo_scenario(), repeated in a free function that needs no fixture
  // object. Keep the two alike, or the fatal cases would follow a different path from the normal
  // ones.
  stato_linea.scenario = scenario;
  configurazione_treno_inizializza();
  int32_t uno = 1;
  configurazione_treno_aggiorna(uno);
}

}  // namespace

// A full worked example: one catalogue group is followed through masses, percentage, length,
// pressures, air volumes and the dialog's lists. The expected numbers can be recomputed by hand
// from the locomotive's 80 t, 60 t braked and 16 m and the wagons' 40 t, 30 t braked and 14 m.
TEST_F(Convoglio, TrenoAlRimorchioEsempio) {
  // 10 towed vehicles of 40 t with 30 t braked, 2 cut out, behind 80 t with 60 t braked.
  record_scenario sc = treno("444R");
  sc.gruppi_rotabili[0] = gruppo("Carro40", "10", "2");
  // These three pressures feed the air quantities checked at the end. The brake pipe gives 5.0 + 1
  // = 6.0 as the factor of its volume, and the auxiliary reservoir stands 0.4 lower, at 4.6, which
  // gives the factor 5.6.
  stato_corsa.pressione_condotta = 5.0;
  stato_mezzo.sovraccarico_condotta = 0.4;
  stato_mezzo.pressione_condotta_principale = 8.0;
  dallo_scenario(sc);

  EXPECT_EQ(stato_corsa.tipo_mezzo, "444R");
  EXPECT_EQ(s.configurazione_in_aggiornamento, 0);
  EXPECT_EQ(s.numero_rotabili, 10);
  EXPECT_EQ(s.locomotiva_isolata, 0);
  // Masses are kept in kilograms while the catalogue and the dialog use tonnes: 80 + 10 x 40 = 480
  // t.
  EXPECT_DOUBLE_EQ(s.massa_treno, 480000.0);
  // The two cut-out wagons still weigh but do not brake: 60 + 8 x 30 = 300 t.
  EXPECT_DOUBLE_EQ(s.massa_frenata, 300000.0);
  EXPECT_DOUBLE_EQ(s.massa_frenata_locomotiva, 60000.0);
  // 300 / 480 gives 62.5 %, and the calculation goes on with the multiple of 5 below it, 60. The
  // dialog shows both values. The expected texts begin with a blank, which belongs to the number's
  // format and must be kept in the comparison.
  EXPECT_EQ(s.percentuale_massa_frenata, 60);
  EXPECT_EQ(c.Text_treno_pmf[0].text(), " 62.5");
  EXPECT_EQ(c.Text_treno_pmf_arrotondata[0].text(), " 60");
  EXPECT_EQ(c.Text_treno_massa[0].text(), " 480");
  EXPECT_EQ(c.Text_treno_massa_rimorchiata.text(), " 400");
  EXPECT_EQ(c.Text_numero_rotabili_rimorchiati.text(), " 10");
  // Rapidity: (50 x 60 t + 20 x 30 t x 8) / 300 t = 26.
  EXPECT_NEAR(s.rapidita_freno_convoglio, 26 * 0.008 * 0.7, 1e-12);
  EXPECT_EQ(c.Combo9.text(), " 26");
  // Locomotive and wagons are all block-braked, so the whole braked mass falls to blocks and the
  // share is 1.
  EXPECT_DOUBLE_EQ(s.quota_massa_frenata_ceppi, 1.0);
  EXPECT_EQ(c.Combo1[0].text(), " 1");
  EXPECT_EQ(c.Combo_loc_ft.text(), "Ceppi");
  EXPECT_EQ(c.Combo_rotabili_ft[0].text(), "Ceppi");
  // A group without vehicles shows no brake type, even though its neighbour has one.
  EXPECT_EQ(c.Combo_rotabili_ft[1].text(), "");
  // 16 m of locomotive and 10 x 14 m of wagons. The cut-out wagons count in the length as they do
  // in the mass.
  EXPECT_DOUBLE_EQ(s.lunghezza_treno, 156.0);
  EXPECT_EQ(c.Text_treno_lunghezza[0].text(), " 156");
  // A group of wagons: restrictions end one train length after their end board.
  EXPECT_EQ(s.treno_642_selezionato, 1);
  EXPECT_EQ(s.servizio_viaggiatori, 1);
  // No main reservoir pipe: its pressure is held to 5 bar.
  EXPECT_EQ(s.opzione_condotta_principale, 0);
  EXPECT_DOUBLE_EQ(stato_mezzo.pressione_condotta_principale, 5.0);
  // The volume grows with the length: 156 x 4 + 30 = 654. The air in it is that volume times the
  // pressure plus one, here 6 x 654 = 3924, which shows that the pressure already lowered from 8
  // to 5 is the one used.
  EXPECT_DOUBLE_EQ(s.volume_condotta_principale, 156.0 * 4 + 30);
  EXPECT_DOUBLE_EQ(s.aria_condotta_principale, 6.0 * (156.0 * 4 + 30));
  // 156 x 0.8 + 60 = 184.8, used for the brake pipe and for the auxiliary reservoirs alike. Their
  // air differs only through the pressure factor, 6.0 against 5.6.
  double v = 156.0 * 0.8 + 60;
  EXPECT_DOUBLE_EQ(s.volume_condotta, v);
  EXPECT_DOUBLE_EQ(s.aria_condotta, v * 6.0);
  EXPECT_DOUBLE_EQ(s.volume_serbatoio_ausiliario, v);
  EXPECT_DOUBLE_EQ(s.aria_serbatoio_ausiliario, v * 5.6);
  EXPECT_DOUBLE_EQ(s.pressione_serbatoio_ausiliario, 4.6);
  // The group's lists follow the type and the counts.
  EXPECT_EQ(c.Combo_rotabili_tipo[0].text(), "Carro40");
  EXPECT_EQ(c.Combo_rotabili_m[0].text(), "40");
  // The count list starts at 0, so its index equals the number of vehicles. The cut-out list runs
  // from 0 to the count, which makes 11 entries for 10 wagons and keeps a larger cut-out number
  // from being selected.
  EXPECT_EQ(c.Combo_rotabili_numero[0].list_index(), 10);
  EXPECT_EQ(c.Combo_rotabili_freno_escluso[0].list_count(), 11);
  EXPECT_EQ(c.Combo_rotabili_freno_escluso[0].list_index(), 2);
}

// The percentage used is rounded down from the exact value, while the dialog shows it rounded to
// one decimal. The two can therefore disagree just under a multiple of 5, and the cases sit on
// both sides of that edge.
TEST_F(Convoglio, PercentualeAlMultiploDi5Inferiore) {
  struct Caso {
    const char* mf;  // braked mass of each of the 10 towed vehicles of 40 t (none cut out)
    int32_t percentuale;
    const char* mostrata;
  };
  // 80 t / 60 t locomotive and 400 t towed: P = (60 + 10 mf) / 480 x 100.
  const Caso casi[] = {{"25.2", 65, " 65"}, {"25.1952", 60, " 65"}, {"25.19", 60, " 65"}, {"18", 50, " 50"}};
  // Traced: 25.2 gives 312 / 480 = 65 exactly, so 65. 25.1952 gives 64.99 and 25.19 gives about
  // 64.98; both are shown as 65 but count as 60. With 18 the result is 240 / 480 = 50, a multiple
  // that must not drop to 45.
  for (const Caso& caso : casi) {
    record_scenario sc = treno("444R");
    sc.gruppi_rotabili[0] = gruppo_completo("Altro", "10", "40", caso.mf);
    dallo_scenario(sc);
    EXPECT_EQ(s.percentuale_massa_frenata, caso.percentuale) << caso.mf;
    EXPECT_EQ(c.Text_treno_pmf[0].text(), caso.mostrata) << caso.mf;
  }
}

// Guards the step at a multiple of 5 against floating-point error: a ratio that is exactly 65 on
// paper must not land a hair below it and lose five points, while a true 64.99 must still fall to
// 60.
TEST_F(Convoglio, SessantacinqueEsattoDa65) {
  // 60 t + 9 x 28 t braked = 312 t of 480 t: P is exactly 65.
  record_scenario sc = treno("444R");
  sc.gruppi_rotabili[0] = gruppo_completo("A", "9", "40", "28");
  // The tenth wagon has no braked mass but keeps the train at 80 + 360 + 40 = 480 t, so the
  // percentage depends on the first group alone.
  sc.gruppi_rotabili[1] = gruppo_completo("B", "1", "40", "0");
  dallo_scenario(sc);
  EXPECT_EQ(s.percentuale_massa_frenata, 65);
  // 64.99: 311.952 t braked.
  sc.gruppi_rotabili[0] = gruppo_completo("A", "9", "40", "27.9946666");
  dallo_scenario(sc);
  EXPECT_EQ(s.percentuale_massa_frenata, 60);
  EXPECT_EQ(c.Text_treno_pmf[0].text(), " 65");
}

// Without groups the train is the locomotive alone: 60 / 80 = 75 %, and the length is its own 16
// m. The flag for restrictions by train length stays 0, unlike with a group of wagons.
TEST_F(Convoglio, LocomotivaIsolata) {
  dallo_scenario(treno("444R"));
  EXPECT_EQ(s.numero_rotabili, 0);
  EXPECT_EQ(s.locomotiva_isolata, 1);
  EXPECT_EQ(s.percentuale_massa_frenata, 75);
  EXPECT_DOUBLE_EQ(s.lunghezza_treno, 16.0);
  EXPECT_EQ(s.treno_642_selezionato, 0);
}

// The share is the block-braked part of the braked mass, not of the weight or of the number of
// vehicles. The three steps cover no blocks at all, a mixed train, and the same mixed train
// calculated again from the dialog.
TEST_F(Convoglio, QuotaCeppi) {
  // All discs: share 0.
  record_scenario sc = treno("646");
  sc.gruppi_rotabili[2] = gruppo("Disco40", "3");
  dallo_scenario(sc);
  EXPECT_EQ(stato_corsa.tipo_mezzo, "646");
  EXPECT_DOUBLE_EQ(s.quota_massa_frenata_ceppi, 0.0);
  EXPECT_EQ(c.Combo1[0].text(), " 0");
  EXPECT_EQ(c.Combo_loc_ft.text(), "Dischi");
  EXPECT_EQ(c.Combo_rotabili_ft[2].text(), "Dischi");
  EXPECT_EQ(s.treno_642_selezionato, 0);
  // Block-braked locomotive (60 t) with 6 disc-braked vehicles (180 t): a quarter.
  sc = treno("444R");
  // 60 t on blocks out of 60 + 6 x 30 = 240 t gives 0.25. The text has no leading blank here,
  // unlike the whole numbers 0 and 1 in the same list.
  sc.gruppi_rotabili[0] = gruppo("Disco40", "6");
  dallo_scenario(sc);
  EXPECT_DOUBLE_EQ(s.quota_massa_frenata_ceppi, 0.25);
  EXPECT_EQ(c.Combo1[0].text(), "0.25");
  // Reading the replaced texts again gives the same result.
  dal_dialogo();
  // The catalogue writes the brake type in small letters and the dialog replaces it with "Ceppi".
  // A recalculation reads that replaced text, so both spellings must be recognised or the share
  // would change without any choice by the user.
  EXPECT_DOUBLE_EQ(s.quota_massa_frenata_ceppi, 0.25);
  EXPECT_EQ(c.Combo_loc_ft.text(), "Ceppi");
}

// Shows where the passenger service value comes from. Left unset in the scenario it follows the
// vehicles, so coaches give 2; a value set in the scenario wins in both directions, 1 over coaches
// and 2 over wagons.
TEST_F(Convoglio, ServizioViaggiatori) {
  record_scenario sc = treno("444R");
  sc.gruppi_rotabili[0] = gruppo("Vettura40", "4");
  dallo_scenario(sc);
  EXPECT_EQ(c.Check3[0].value(), 1);
  EXPECT_EQ(s.servizio_viaggiatori, 2);
  EXPECT_EQ(s.treno_642_selezionato, 0);
  sc.servizio_scenario = 1;
  dallo_scenario(sc);
  EXPECT_EQ(s.servizio_viaggiatori, 1);
  sc = treno("444R");
  sc.gruppi_rotabili[0] = gruppo("Carro40", "4");
  sc.servizio_scenario = 2;
  dallo_scenario(sc);
  EXPECT_EQ(s.servizio_viaggiatori, 2);
}

// With the pipe fitted, the 8 bar set beforehand are kept instead of being lowered to 5. The air
// is then (8 + 1) x (16 x 4 + 30) = 9 x 94 = 846.
TEST_F(Convoglio, CondottaPrincipale) {
  record_scenario sc = treno("444R");
  sc.condotta_principale = 1;
  stato_mezzo.pressione_condotta_principale = 8.0;
  dallo_scenario(sc);
  EXPECT_EQ(c.Check_condotta_principale.value(), 1);
  EXPECT_EQ(s.opzione_condotta_principale, 1);
  EXPECT_DOUBLE_EQ(stato_mezzo.pressione_condotta_principale, 8.0);
  EXPECT_DOUBLE_EQ(s.aria_condotta_principale, 9.0 * (16.0 * 4 + 30));
}

// The 444R accepts door modes 0 and 3. The scenario asks for 2, so the calculation selects 3,
// reports it once with text 244 and carries on with the load.
TEST_F(Convoglio, PorteDellE444R) {
  record_scenario sc = treno("444R");
  sc.opzione_porte = 2;
  dallo_scenario(sc);
  EXPECT_TRUE(c.Option1[3].value());
  EXPECT_FALSE(c.Option1[2].value());
  EXPECT_EQ(s.modalita_porte, 3);
  // The options that are not allowed are disabled as well as left unselected, so the dialog cannot
  // bring back a mode that the scenario was refused.
  for (int i : {1, 2, 4, 5}) EXPECT_FALSE(c.Option1[i].enabled()) << i;
  EXPECT_TRUE(c.Option1[0].enabled());
  ASSERT_EQ(platform::shown_boxes().size(), 1u);
  EXPECT_EQ(platform::shown_boxes()[0].text, "porte non ammesse");
  // The E.646 offers all six.
  sc = treno("646");
  // Mode 4 is refused for the 444R but kept here. All six buttons must be enabled again after the
  // 444R disabled four of them, because the controls are the same objects.
  sc.opzione_porte = 4;
  dallo_scenario(sc);
  EXPECT_EQ(s.modalita_porte, 4);
  for (int i = 0; i < 6; ++i) EXPECT_TRUE(c.Option1[i].enabled()) << i;
}

// A type missing from the catalogue is accepted when the scenario describes it in full. One group
// passes and the next is refused, which also shows that a refusal does not disturb its neighbour.
TEST_F(Convoglio, GruppoFuoriCatalogo) {
  record_scenario sc = treno("444R");
  sc.gruppi_rotabili[1] = gruppo_completo("Nuovo", "2", "50", "40", "dischi");
  record_gruppo_rotabili incompleto = gruppo_completo("Incompleto", "2", "50", "40");
  // Two blanks count as a field not given, so this single value makes the group incomplete.
  incompleto.vmax = "  ";
  sc.gruppi_rotabili[2] = incompleto;
  dallo_scenario(sc);
  // The complete one is appended to its own group's lists only.
  EXPECT_EQ(c.Combo_rotabili_tipo[1].list_count(), 6);
  // The five entries of the list become six in group 1, while the lists of groups 0 and 2 keep
  // five. An added type is therefore not on offer in the other groups.
  EXPECT_EQ(c.Combo_rotabili_tipo[1].text(), "Nuovo");
  EXPECT_EQ(c.Combo_rotabili_mf[1].text(), "40");
  EXPECT_EQ(c.Combo_rotabili_tipo[0].list_count(), 5);
  EXPECT_EQ(s.numero_rotabili, 2);
  // 80 t and 2 x 50 t; the two refused vehicles of 50 t add nothing.
  EXPECT_DOUBLE_EQ(s.massa_treno, 180000.0);
  // The incomplete one is refused with text 242; its group stays empty.
  ASSERT_EQ(platform::shown_boxes().size(), 1u);
  EXPECT_EQ(platform::shown_boxes()[0].text, "tipo sconosciuto");
  EXPECT_EQ(c.Combo_rotabili_tipo[2].list_index(), 0);
  EXPECT_EQ(c.Combo_rotabili_tipo[2].list_count(), 5);
}

// A group of a type not in the catalogue whose numbers no vehicle can have (a word, an exponent and
// a negative brake factor among them) is refused like an incomplete one: text 242, its group empty,
// the train without it; the box names the scenario's file, the group and the field.
TEST_F(Convoglio, GruppoFuoriCatalogoConNumeriImpossibili) {
  // A pointer to member names the field to spoil, so one loop can put a single bad value into an
  // otherwise valid group. The last member is the start of what the box must say about that field.
  struct Caso {
    std::string record_gruppo_rotabili::*campo;
    std::string valore;
    const char* nome;
  };
  const Caso casi[] = {
      {&record_gruppo_rotabili::m, std::string(300, '9'), "massa"},
      {&record_gruppo_rotabili::m, "0", "massa"},
      {&record_gruppo_rotabili::m, "pesante", "massa \"pesante\""},
      {&record_gruppo_rotabili::mf, std::string(300, '9'), "massa frenata"},
      {&record_gruppo_rotabili::mf, "-5", "massa frenata"},
      {&record_gruppo_rotabili::l, std::string(300, '9'), "lunghezza"},
      {&record_gruppo_rotabili::l, "1e300", "lunghezza \"1e300\""},
      {&record_gruppo_rotabili::vmax, "0", "velocit"},
      {&record_gruppo_rotabili::f, std::string(300, '9'), "fattore"},
      {&record_gruppo_rotabili::f, "-1000", "fattore"},
  };
  // Route and train name form the scenario's file name, Linea_S1.si3, which the box must quote.
  stato_corsa.nome_percorso = "Linea";
  stato_corsa.nome_treno = "S1";
  for (const Caso& caso : casi) {
    SCOPED_TRACE(caso.valore.substr(0, 20));
    // The shown boxes pile up across calculations. Without this the check for exactly one box
    // would fail from the second case on.
    platform::clear_shown_boxes();
    record_scenario sc = treno("444R");
    record_gruppo_rotabili g = gruppo_completo("Impossibile", "2", "50", "40");
    g.*caso.campo = caso.valore;
    sc.gruppi_rotabili[2] = g;
    dallo_scenario(sc);
    ASSERT_EQ(platform::shown_boxes().size(), 1u);
    const std::string& box = platform::shown_boxes()[0].text;
    // Searching backwards from position 0 tests that the box begins with text 242 and a line
    // break; the details come after it.
    EXPECT_EQ(box.rfind("tipo sconosciuto\r\n", 0), 0u) << box;
    // Groups are numbered from 1 in messages, so index 2 is reported as group 3.
    EXPECT_NE(box.find("/scenari/Linea_S1.si3, gruppo 3, " + std::string(caso.nome)), std::string::npos) << box;
    EXPECT_EQ(c.Combo_rotabili_tipo[2].list_index(), 0);
    EXPECT_EQ(s.numero_rotabili, 0);
    EXPECT_DOUBLE_EQ(s.massa_treno, 80000.0);
  }
}

// Counts outside the list of 0 to 30 do not stop the load. Too large a number is held to 30, while
// a negative one or a word gives 0, and each replacement leaves a note.
TEST_F(Convoglio, ConteggiFuoriDallaLista) {
  record_scenario sc = treno("444R");
  // Both numbers are out of range, so this group alone leaves two notes: 45 vehicles and 50 cut
  // out each become 30.
  sc.gruppi_rotabili[0] = gruppo("Carro40", "45", "50");
  sc.gruppi_rotabili[1] = gruppo("Carro40", "-3");
  // Too large for a 32-bit integer. It must still end at 30, and not wrap around to some other
  // count.
  sc.gruppi_rotabili[2] = gruppo("Carro40", "99999999999");
  sc.gruppi_rotabili[3] = gruppo("Carro40", "molti", "1e300");
  stato_corsa.nome_percorso = "Linea";
  stato_corsa.nome_treno = "S1";
  // The note log outlives a test, so it is emptied before the load for the count and the positions
  // below to hold.
  platform::clear_logged_notes();
  dallo_scenario(sc);
  EXPECT_EQ(c.Combo_rotabili_numero[0].list_index(), 30);
  EXPECT_EQ(c.Combo_rotabili_freno_escluso[0].list_index(), 30);
  EXPECT_EQ(c.Combo_rotabili_numero[1].list_index(), 0);
  // A count of 0 also empties the type, because a group keeps a type only while it has vehicles.
  EXPECT_EQ(c.Combo_rotabili_tipo[1].list_index(), 0);
  EXPECT_EQ(c.Combo_rotabili_numero[2].list_index(), 30);
  EXPECT_EQ(c.Combo_rotabili_numero[3].list_index(), 0);
  // Each count taken from the list's end, or from a text that is no number, is noted, naming its
  // group, what the scenario gave and the scenario's file; the load shows the notes afterwards.
  const std::vector<std::string>& note = platform::logged_notes();
  // Six notes in group order: two from the first group, one each from the second and third, two
  // from the fourth. The assertion stops the test on a wrong number, since the lines below index
  // into the list.
  ASSERT_EQ(note.size(), 6u);
  EXPECT_NE(note[0].find("Gruppo di rotabili 1 dello scenario: 45 fuori dalla lista, preso 30"), std::string::npos);
  EXPECT_NE(note[2].find("Gruppo di rotabili 2 dello scenario: -3"), std::string::npos) << note[2];
  EXPECT_NE(note[3].find("99999999999"), std::string::npos) << note[3];
  EXPECT_NE(note[4].find("Gruppo di rotabili 4 dello scenario: molti fuori dalla lista, preso 0"), std::string::npos)
      << note[4];
  EXPECT_NE(note[5].find("1e300 fuori dalla lista, preso 0"), std::string::npos) << note[5];
  for (const std::string& n : note) EXPECT_NE(n.find("/scenari/Linea_S1.si3"), std::string::npos) << n;
  // The run's state must hold the same notes in the same order as the log.
  EXPECT_EQ(stato_corsa.note_caricamento, note);
  platform::clear_logged_notes();
}

// A type made of blanks is equal to a nameless row once trimmed. It must select the empty entry at
// index 0 instead, and the count of 5 must go with it, or five unnamed vehicles would join the
// train.
TEST_F(Convoglio, TipoVuotoNonCorrispondeAUnaRigaVuota) {
  std::vector<std::string> righe = catalogo_di_prova();
  righe.insert(righe.begin() + 7, ", 40, 30, 14");  // a towed row without a name
  cartella_.scrivi(righe);
  record_scenario sc = treno("444R");
  sc.gruppi_rotabili[0] = gruppo("   ", "5");
  dallo_scenario(sc);
  EXPECT_EQ(c.Combo_rotabili_tipo[0].list_index(), 0);
  EXPECT_EQ(s.numero_rotabili, 0);
}

// Loading the same scenario twice must neither add to the previous totals nor lengthen the lists.
// The masses are compared exactly, since the same steps on the same input have to give the same
// doubles.
TEST_F(Convoglio, RiletturaEStessoRisultato) {
  record_scenario sc = treno("444R");
  sc.gruppi_rotabili[0] = gruppo("Carro40", "10", "2");
  sc.gruppi_rotabili[3] = gruppo("Vettura40", "3", "1");
  dallo_scenario(sc);
  double massa = s.massa_treno, frenata = s.massa_frenata;
  int32_t percentuale = s.percentuale_massa_frenata;
  dallo_scenario(sc);
  EXPECT_EQ(s.massa_treno, massa);
  EXPECT_EQ(s.massa_frenata, frenata);
  EXPECT_EQ(s.percentuale_massa_frenata, percentuale);
  EXPECT_EQ(c.Combo_rotabili_tipo[3].list_count(), 5);
}

TEST_F(Convoglio, MassaFrenataNullaContaZeroPerCento) {
  std::vector<std::string> righe = catalogo_di_prova();
  // Replaces the locomotive's own row, with its braked mass set to 0. Together with four vehicles
  // that have no brake the total braked mass is 0, the divisor of both the rapidity and the block
  // share.
  righe[2] = "444R, 80, 0, 16, 200, R, 50, ceppi, locomotiva";
  cartella_.scrivi(righe);
  record_scenario sc = treno("444R");
  sc.gruppi_rotabili[0] = gruppo("Senzafreno", "4");
  dallo_scenario(sc);
  // The weight is still counted: 80 t of locomotive and 4 x 20 t towed.
  EXPECT_DOUBLE_EQ(s.massa_treno, 160000.0);
  EXPECT_DOUBLE_EQ(s.massa_frenata, 0.0);
  EXPECT_EQ(s.percentuale_massa_frenata, 0);
  // The result has to be a plain 0, as 0 / 0 would give NaN and spread into whatever is calculated
  // from it.
  EXPECT_EQ(s.rapidita_freno_convoglio, 0.0);
  EXPECT_EQ(s.quota_massa_frenata_ceppi, 0.0);
  EXPECT_EQ(c.Text_treno_pmf[0].text(), " 0");
  EXPECT_EQ(c.Combo9.text(), " 0");
  EXPECT_TRUE(std::isfinite(s.aria_condotta));
}

// A row whose numbers are all left empty (no number given: each counts as 0) does not break the
// calculation; rows with words or numbers out of range never reach it (the file is refused).
TEST_F(Convoglio, NumeriStraniNonRomponoIlCalcolo) {
  std::vector<std::string> righe = catalogo_di_prova();
  righe.insert(righe.begin() + 7, "Strano, , , , , .");
  cartella_.scrivi(righe);
  record_scenario sc = treno("444R");
  // Three vehicles that weigh nothing and brake nothing leave the figures of the locomotive alone,
  // 60 / 80 = 75 %, although the group itself is not empty.
  sc.gruppi_rotabili[0] = gruppo("Strano", "3");
  dallo_scenario(sc);
  EXPECT_DOUBLE_EQ(s.massa_treno, 80000.0);
  EXPECT_TRUE(std::isfinite(s.rapidita_freno_convoglio));
  EXPECT_TRUE(std::isfinite(s.quota_massa_frenata_ceppi));
  EXPECT_EQ(s.percentuale_massa_frenata, 75);
}

// A row is also looked for inside the unit's name, and an empty name occurs in any text. The blank
// row must be passed over, but it keeps its place in the list, so the 444R is found at index 1
// instead of 0.
TEST_F(Convoglio, RigaDiTrazioneVuotaNonCorrispondeATutto) {
  std::vector<std::string> righe = catalogo_di_prova();
  righe.insert(righe.begin() + 2, "     ");  // a traction row of blanks: an entry without a name
  cartella_.scrivi(righe);
  dallo_scenario(treno("444R"));
  EXPECT_EQ(c.Combo_mezzo_di_trazione.list_index(), 1);
  EXPECT_EQ(stato_corsa.tipo_mezzo, "444R");
}

TEST_F(Convoglio, UnitaConVarianteSenzaSpaziUguali) {
  // " 646 " equals the row "646" once trimmed: no variant is needed.
  dallo_scenario(treno(" 646 "));
  EXPECT_EQ(stato_corsa.tipo_mezzo, "646");
}

// The line after the number depends on whether a scenario was loaded before: text 150 when none
// was, text 148 once scenario_caricato is 1.
TEST_F(Convoglio, UnitaNonTrovataFatale702) {
  EXPECT_PROGRAM_ENDS_PRINTING(esegui_mostrando_i_messaggi(treno("E656")), 1,
              "702\r?\nnessun caricamento");
  stato_corsa.scenario_caricato = 1;
  EXPECT_PROGRAM_ENDS_PRINTING(esegui_mostrando_i_messaggi(treno("E656")), 1,
              "702\r?\ndopo un caricamento");
}

TEST_F(Convoglio, RigaContenutaSenzaParentesiFatale702) {
  // The row "44" occurs in "444R" and comes first: without "(" the unit is refused, although a
  // later row equals it.
  std::vector<std::string> righe = catalogo_di_prova();
  // Index 2 is where the traction rows begin, so the new row is met before the 444R. The order of
  // the catalogue decides here, because the search does not go on to look for a better match.
  righe.insert(righe.begin() + 2, "44, 80, 60");
  cartella_.scrivi(righe);
  EXPECT_PROGRAM_ENDS_PRINTING(esegui_mostrando_i_messaggi(treno("444R")), 1, "702");
}

// The unit is found this time, but having a row is not enough: its name must also belong to a
// family the calculation knows. The different number tells this case from a unit missing in the
// catalogue.
TEST_F(Convoglio, FamigliaSconosciutaFatale705) {
  std::vector<std::string> righe = catalogo_di_prova();
  righe.insert(righe.begin() + 2, "E656, 120, 90");
  cartella_.scrivi(righe);
  EXPECT_PROGRAM_ENDS_PRINTING(esegui_mostrando_i_messaggi(treno("E656")), 1, "705\r?\nnessun");
}

// The fatal messages of a traction unit taken from a scenario name the files they looked in: what
// the consist definition's file lacks, and the scenario's file that asked for it.
TEST_F(Convoglio, GliErroriDelMezzoNominanoIFile) {
  // One case for each way a traction unit can fail, with the number it ends on. The expected texts
  // are regular expressions, which is why the brackets and plus signs of the compositions are
  // escaped in them.
  struct Caso {
    const char* unita;
    const char* riga_in_piu;  // a traction row added to the catalogue, or none
    const char* atteso;
  };
  const Caso casi[] = {
      {"E656", nullptr, "702\r?\nnessun caricamento\r?\nMezzo di trazione \"E656\" non trovato nel file .*/help/treno.inf"},
      {"444R", "44, 80, 60", "702\r?\nnessun caricamento\r?\nMezzo di trazione \"444R\" senza la composizione tra parentesi"},
      {"TAF (ALE)", nullptr, "703\r?\nnessun caricamento\r?\nComposizione TAF \"\\(ALE\\)\" non trovata nel file .*/help/treno.inf"},
      {"642 (ALE + ALE)", nullptr, "704\r?\nnessun caricamento\r?\nComposizione 642 \"\\(ALE \\+ ALE\\)\" non trovata nel file .*/help/treno.inf"},
      {"E656", "E656, 120, 90", "705\r?\nnessun caricamento\r?\nMezzo di trazione \"E656\" di una famiglia sconosciuta nel file .*/help/treno.inf"},
  };
  stato_corsa.nome_percorso = "Linea";
  stato_corsa.nome_treno = "S1";
  for (const Caso& caso : casi) {
    SCOPED_TRACE(caso.unita);
    std::vector<std::string> righe = catalogo_di_prova();
    if (caso.riga_in_piu != nullptr) righe.insert(righe.begin() + 2, caso.riga_in_piu);
    cartella_.scrivi(righe);
    // The scenario's file is expected on the last line of each message, so it is appended here and
    // not repeated in the table. The catalogue's file appears in the cases where something was
    // looked up there in vain.
    EXPECT_PROGRAM_ENDS_PRINTING(esegui_mostrando_i_messaggi(treno(caso.unita)), 1,
                                 std::string(caso.atteso) + "\r?\n.*/scenari/Linea_S1.si3");
  }
}

// The TAF has a fixed composition, so length, mass and volumes do not come from the groups. The
// scenario's parameters 8 and 9 select the two cut-out lists of its frame.
TEST_F(Convoglio, TafUnitaSingola) {
  record_scenario sc = treno("TAF (ALE + LE + LE + ALE)");
  sc.stato_iniziale.parametri[8] = 0;
  sc.stato_iniziale.parametri[9] = 3;
  stato_corsa.pressione_condotta = 5.0;
  stato_mezzo.pressione_condotta_principale = 9.0;
  dallo_scenario(sc);
  EXPECT_EQ(stato_corsa.tipo_mezzo, "TAF");
  EXPECT_EQ(c.Combo_taf.list_index(), 0);
  // A single unit offers 0 to 2 in the first list and 0 to 6 in the second, hence 3 and 7 entries.
  EXPECT_EQ(c.Combo3[0].list_count(), 3);
  EXPECT_EQ(c.Combo3[1].list_count(), 7);
  EXPECT_EQ(c.Combo3[1].list_index(), 3);
  // Shows 60, runs with 105.
  EXPECT_EQ(c.Text_treno_pmf[2].text(), " 60");
  EXPECT_EQ(s.percentuale_massa_frenata, 105);
  EXPECT_DOUBLE_EQ(s.massa_treno, 240000.0);
  // 288,000 - 126,000 = 162,000 kg: each step of the second list takes away 42 t of braked mass.
  // The percentage used stays at 105 all the same.
  EXPECT_DOUBLE_EQ(s.massa_frenata, 240000.0 * 1.2 - 3 * 42000.0);
  EXPECT_DOUBLE_EQ(s.lunghezza_treno, 104.0);
  EXPECT_EQ(c.Text_treno_lunghezza[2].text(), " 104");
  EXPECT_EQ(c.Text_treno_massa[2].text(), " 240");
  EXPECT_TRUE(c.Command10[1].enabled());
  EXPECT_FALSE(c.Label33[15].visible());
  EXPECT_EQ(s.treno_642_selezionato, 1);
  EXPECT_EQ(s.modalita_porte, 5);
  EXPECT_EQ(s.servizio_viaggiatori, 2);
  EXPECT_DOUBLE_EQ(s.rapidita_freno_convoglio, 2.0);
  EXPECT_DOUBLE_EQ(s.quota_massa_frenata_ceppi, 0.0);
  EXPECT_DOUBLE_EQ(s.volume_condotta, 140.0);
  EXPECT_DOUBLE_EQ(s.aria_condotta, 6.0 * 140);
  EXPECT_DOUBLE_EQ(s.volume_condotta_principale, 650.0);
  // The 9 bar are kept, with no main reservoir pipe option set in the scenario: (9 + 1) x 650 =
  // 6500.
  EXPECT_DOUBLE_EQ(s.aria_condotta_principale, 10.0 * 650);
}

// Two ways of writing the composition lead to the same double unit, with twice the length, mass
// and main pipe volume of the single one.
TEST_F(Convoglio, TafUnitaDoppia) {
  for (const char* composizione : {"(ALE + LE + LE + ALE) + (ALE + LE + LE + ALE)", "(ALE + LE + LE)"}) {
    record_scenario sc = treno(std::string("TAF ") + composizione);
    // Beyond the end of a list that has five entries for a double unit. The selection is held to
    // the last one, index 4, and the percentage shown, 90, is the one for 4 and 1.
    sc.stato_iniziale.parametri[8] = 9;
    sc.stato_iniziale.parametri[9] = 1;
    sc.servizio_scenario = 1;
    dallo_scenario(sc);
    EXPECT_DOUBLE_EQ(s.lunghezza_treno, 208.0) << composizione;
    EXPECT_DOUBLE_EQ(s.massa_treno, 480000.0);
    EXPECT_EQ(c.Combo3[0].list_count(), 5);
    EXPECT_EQ(c.Combo3[1].list_count(), 13);
    EXPECT_EQ(c.Combo3[0].list_index(), 4);
    EXPECT_EQ(c.Text_treno_pmf[2].text(), " 90");
    // For the double unit the confirm button is off and the label appears, the reverse of the
    // single unit.
    EXPECT_FALSE(c.Command10[1].enabled());
    EXPECT_TRUE(c.Label33[15].visible());
    EXPECT_EQ(s.servizio_viaggiatori, 1);
    EXPECT_DOUBLE_EQ(s.volume_condotta_principale, 1300.0);
  }
}

// Checks the percentage shown for pairs of cut-out selections, where "No" stands in place of a
// number. The table concerns the display alone: the value used for the run is 105 in all the
// cases.
TEST_F(Convoglio, TabellaPercentualiTaf) {
  struct Caso {
    int composizione;  // row of Combo_taf: 0 single, 1 double
    int c0, c1;
    const char* mostrata;
  };
  const Caso casi[] = {
      {0, 0, 0, " 120"}, {0, 1, 0, " 105"}, {0, 2, 1, " 85"}, {0, 1, 1, " 95"}, {0, 0, 2, " 85"},
      {0, 1, 2, " 60"},  {0, 1, 3, " 60"},  {0, 2, 3, " 50"}, {0, 0, 4, " 50"}, {0, 1, 4, "No"},
      {0, 0, 5, "No"},   {0, 0, 6, "No"},   {1, 0, 0, " 120"}, {1, 3, 0, " 110"}, {1, 4, 0, " 100"},
      {1, 0, 1, " 110"}, {1, 3, 1, " 100"}, {1, 4, 1, " 90"}, {1, 1, 2, " 100"}, {1, 2, 2, " 90"},
      {1, 4, 2, " 80"},  {1, 1, 3, " 90"},  {1, 2, 3, " 80"}, {1, 1, 4, " 80"}, {1, 2, 4, " 60"},
      {1, 4, 5, " 60"},  {1, 0, 6, "No"},   {1, 0, 12, "No"},
  };
  dallo_scenario(treno("TAF (ALE + LE + LE + ALE)"));
  for (const Caso& caso : casi) {
    // The composition comes first and is recalculated on its own, because that resizes the two
    // lists. A case such as 0 and 12 needs the 13 entries of the double unit and could not be
    // selected while the list still has 7.
    c.Combo_taf.set_list_index(caso.composizione);
    dal_dialogo();
    c.Combo3[0].set_list_index(caso.c0);
    c.Combo3[1].set_list_index(caso.c1);
    dal_dialogo();
    EXPECT_EQ(c.Text_treno_pmf[2].text(), caso.mostrata) << caso.composizione << " " << caso.c0 << " " << caso.c1;
    EXPECT_EQ(s.percentuale_massa_frenata, 105);
  }
}

TEST_F(Convoglio, TafVarianteNonTrovataFatale703) {
  EXPECT_PROGRAM_ENDS_PRINTING(esegui_mostrando_i_messaggi(treno("TAF (ALE)")), 1, "703");
}

// The 642 has three cut-out lists of three entries, and parameter 8 selects the first. Mass,
// braked mass and length are the composition's own figures, again without any towed group.
TEST_F(Convoglio, Composizione642) {
  record_scenario sc = treno("642 (ALE + R + SP)");
  sc.stato_iniziale.parametri[8] = 1;
  stato_mezzo.pressione_condotta_principale = 7.0;
  dallo_scenario(sc);
  EXPECT_EQ(stato_corsa.tipo_mezzo, "642");
  EXPECT_EQ(c.Combo3[2].list_count(), 3);
  EXPECT_EQ(c.Combo3[3].list_count(), 3);
  EXPECT_EQ(c.Combo3[4].list_count(), 3);
  EXPECT_EQ(c.Combo3[2].list_index(), 1);
  // B = 191000 - 25500 = 165500 of M = 171000: 96.8 %, 95.
  EXPECT_EQ(s.percentuale_massa_frenata, 95);
  EXPECT_EQ(c.Text_treno_pmf[1].text(), " 95");
  // The mass kept for the train is 149 t, while the percentage above is worked out on 171 t. The
  // two use separate figures, so 95 cannot be recomputed from the masses checked here.
  EXPECT_DOUBLE_EQ(s.massa_treno, 149000.0);
  // 172,000 - 23,500 = 148,500 kg: this selection removes a quarter of the 94,000.
  EXPECT_DOUBLE_EQ(s.massa_frenata, 172000.0 - 94000.0 / 4);
  // The cut-out braked mass is taken from the block part and from the total alike: 23,500 /
  // 148,500, about 0.158.
  EXPECT_DOUBLE_EQ(s.quota_massa_frenata_ceppi, (47000.0 - 23500.0) / (172000.0 - 23500.0));
  EXPECT_DOUBLE_EQ(s.lunghezza_treno, 78.0);
  EXPECT_EQ(c.Text_treno_massa[1].text(), " 149");
  // 78 x 5 = 390 here, with no fixed addend as there is for a hauled train.
  EXPECT_DOUBLE_EQ(s.volume_condotta_principale, 390.0);
  EXPECT_DOUBLE_EQ(s.aria_condotta_principale, 8.0 * 390);
  EXPECT_EQ(s.modalita_porte, 5);
  EXPECT_EQ(s.servizio_viaggiatori, 2);
  EXPECT_EQ(s.treno_642_selezionato, 1);
  EXPECT_TRUE(c.Command10[2].enabled());
}

// Rows 2 and 3 of the list describe no usable composition. In the dialog that is a passing state,
// so the last valid consist stays in force and the confirm button is off until a valid row is
// chosen.
TEST_F(Convoglio, Composizione642SenzaUnita) {
  dallo_scenario(treno("642 (ALE + SP)"));
  int32_t percentuale = s.percentuale_massa_frenata;
  double massa = s.massa_treno;
  // Chosen in the dialog: nothing is divided by zero, the consist keeps its values and the frame
  // cannot be confirmed.
  for (int riga : {2, 3}) {
    c.Combo_642.set_list_index(riga);
    dal_dialogo();
    EXPECT_EQ(s.percentuale_massa_frenata, percentuale);
    EXPECT_EQ(s.massa_treno, massa);
    EXPECT_FALSE(c.Command10[2].enabled());
    EXPECT_EQ(c.Text_treno_pmf[1].text(), " 0");
  }
  c.Combo_642.set_list_index(0);
  dal_dialogo();
  EXPECT_TRUE(c.Command10[2].enabled());
}

// The same kind of row is fatal when a scenario names it, since there is no earlier consist to
// keep. A composition missing from the catalogue ends with the same number.
TEST_F(Convoglio, Variante642SenzaUnitaFatale704) {
  EXPECT_PROGRAM_ENDS_PRINTING(esegui_mostrando_i_messaggi(treno("642 (nessuna unita')")), 1, "704");
  EXPECT_PROGRAM_ENDS_PRINTING(esegui_mostrando_i_messaggi(treno("642 (ALE + ALE)")), 1, "704");
}

TEST_F(Convoglio, GruppiSeguonoConteggioETipo) {
  dallo_scenario(treno("444R"));
  ControlliConfigurazione& k = c;
  // A type for an empty group: count 1, lists enabled.
  k.Combo_rotabili_tipo[1].set_list_index(2);
  // No call to dal_dialogo() is needed in this test: setting a list index runs the group's own
  // handling and the calculation.
  EXPECT_EQ(k.Combo_rotabili_numero[1].list_index(), 1);
  EXPECT_EQ(k.Combo_rotabili_m[1].text(), "40");
  EXPECT_TRUE(k.Combo_rotabili_numero[1].enabled());
  EXPECT_EQ(s.numero_rotabili, 1);
  EXPECT_EQ(k.Check3[0].value(), 1);
  // Lowering the count lowers the cut-out selection.
  k.Combo_rotabili_numero[1].set_list_index(6);
  // Five of six are cut out. When the count drops to 3, the list shrinks to the entries 0 to 3 and
  // the selection is held to 3, so there are never more vehicles cut out than present.
  k.Combo_rotabili_freno_escluso[1].set_list_index(5);
  k.Combo_rotabili_numero[1].set_list_index(3);
  EXPECT_EQ(k.Combo_rotabili_freno_escluso[1].list_count(), 4);
  EXPECT_EQ(k.Combo_rotabili_freno_escluso[1].list_index(), 3);
  EXPECT_EQ(s.numero_rotabili, 3);
  // Count 0 empties the type and disables the group's lists.
  k.Combo_rotabili_numero[1].set_list_index(0);
  EXPECT_EQ(k.Combo_rotabili_tipo[1].list_index(), 0);
  EXPECT_FALSE(k.Combo_rotabili_numero[1].enabled());
  EXPECT_FALSE(k.Combo_rotabili_freno_escluso[1].enabled());
  EXPECT_EQ(s.numero_rotabili, 0);
  EXPECT_EQ(s.locomotiva_isolata, 1);
}

TEST(ConvoglioDelloScenario, TrenoDelloScenarioDimostrativo) {
  // The demo scenario's train, read by the line, against the program's own catalogue.
  CartellaTreno azzeramento;
  platform::set_program_folder(HALVICO_PROGRAM_DIR);
  stato_linea.reset();
  // A result of 0 means the file was read. The assertion stops the test here otherwise, as the
  // calculation would run on an empty scenario.
  ASSERT_EQ(leggi_file_scenario("Prato_Vaiano", "544"), 0);
  configurazione_treno_inizializza();
  int32_t uno = 1;
  configurazione_treno_aggiorna(uno);
  // The results are in the consist, the run state and the controls by now, so the line can be
  // cleared before the checks and leaves nothing for later tests.
  stato_linea.reset();

  ControlliConfigurazione& c = controlli_configurazione();
  EXPECT_EQ(stato_corsa.tipo_mezzo, "444R");
  EXPECT_EQ(c.Combo_rotabili_tipo[0].text(), "UIC-X 1cl");
  EXPECT_EQ(c.Combo_rotabili_tipo[1].text(), "UIC-X 2cl");
  EXPECT_EQ(c.Combo_rotabili_tipo[2].text(), "Vestibolo centrale");
  // None of the scenario's types had to be added to the lists.
  EXPECT_EQ(c.Combo_rotabili_tipo[0].list_count(), c.Combo_rotabili_tipo[3].list_count());
  EXPECT_EQ(stato_convoglio.numero_rotabili, 5);
  EXPECT_EQ(stato_convoglio.servizio_viaggiatori, 2);
  EXPECT_EQ(stato_convoglio.modalita_porte, 3);
  EXPECT_EQ(stato_convoglio.treno_642_selezionato, 0);
  EXPECT_GT(stato_convoglio.percentuale_massa_frenata, 0);
  // The exact value depends on the catalogue supplied with the program, so the test asks for what
  // must hold for any braked train: above 0 and a multiple of 5.
  EXPECT_EQ(stato_convoglio.percentuale_massa_frenata % 5, 0);
  EXPECT_GT(stato_convoglio.lunghezza_treno, 140.0);
}

TEST_F(Convoglio, ConIlDialogoApertoSiVedeIlQuadroDellaFamiglia) {
  // The dialog is opened from the menu, with the run paused: its message does not redraw the cab.
  stato_corsa.pausa = -1;
  // The family frames are shown by the calculation while the dialog is open, so it must be visible
  // before the scenario is loaded.
  c.Configurazione.set_visible(true);
  record_scenario sc = treno("444R");
  sc.opzione_porte = 5;
  dallo_scenario(sc);
  EXPECT_TRUE(c.Configurazione_vetture_carri.visible());
  EXPECT_FALSE(c.Configurazione_642.visible());
  EXPECT_FALSE(c.Configurazione_taf.visible());
  ASSERT_EQ(platform::shown_boxes().size(), 1u);
  EXPECT_EQ(platform::shown_boxes()[0].text, "porte non ammesse");
  EXPECT_EQ(platform::shown_boxes()[0].icon, platform::BoxIcon::Information);

  c.Combo_mezzo_di_trazione.set_list_index(3);  // "642"
  dal_dialogo();
  EXPECT_FALSE(c.Configurazione_vetture_carri.visible());
  EXPECT_TRUE(c.Configurazione_642.visible());
  // The list inside the towed-vehicles frame follows the selection at the top, even while that
  // frame is hidden.
  EXPECT_EQ(c.Combo_loc_tipo.list_index(), 3);
  c.Combo_mezzo_di_trazione.set_list_index(2);  // "TAF"
  dal_dialogo();
  EXPECT_TRUE(c.Configurazione_taf.visible());
  EXPECT_FALSE(c.Configurazione_642.visible());
  // The dialog's choice does not change the vehicle type of the run.
  EXPECT_EQ(stato_corsa.tipo_mezzo, "444R");
}

// With both cut-out lists at 2 no braked mass is left. The percentage can be 0, but a share of
// nothing has no value, so the text goes blank and the number keeps its last valid result.
TEST_F(Convoglio, Composizione642ConTuttiICarrelliEsclusi) {
  record_scenario sc = treno("642 (ALE + SP)");
  dallo_scenario(sc);
  // Each selection recalculates at once: the share is the one before the last cut-out.
  c.Combo3[2].set_list_index(2);
  double quota = s.quota_massa_frenata_ceppi;
  c.Combo3[3].set_list_index(2);
  dal_dialogo();
  EXPECT_DOUBLE_EQ(s.massa_frenata, 0.0);
  EXPECT_EQ(s.percentuale_massa_frenata, 0);
  EXPECT_EQ(c.Combo1[1].text(), "  ");
  EXPECT_EQ(s.quota_massa_frenata_ceppi, quota);
}

TEST(ControlliDelDialogo, SulModuloPrincipaleNascosti) {
  ControlliConfigurazione& c = controlli_configurazione();
  // Adds the dialog's controls to the main form. The checks below cover the parent of each frame,
  // since a control with the wrong parent would show or hide with the wrong frame.
  aggiungi_controlli_configurazione();
  for (platform::Frame* f : {&c.Configurazione, &c.Configurazione_vetture_carri, &c.Configurazione_taf,
                             &c.Configurazione_642}) {
    EXPECT_EQ(f->parent(), &platform::form1()) << f->name();
    EXPECT_FALSE(f->visible()) << f->name();
  }
  EXPECT_EQ(c.Configurazione_parametro_freno.parent(), &c.Configurazione_vetture_carri);
  EXPECT_EQ(c.Combo_rotabili_tipo[2].name(), "Combo_rotabili_tipo(2)");
  EXPECT_EQ(c.Combo_rotabili_tipo[2].parent(), &c.Configurazione_vetture_carri);
  EXPECT_EQ(c.Option1[4].parent(), &c.Frame3);
  EXPECT_EQ(c.Combo3[1].parent(), &c.Configurazione_taf);
  EXPECT_EQ(c.Label33[15].parent(), &c.Configurazione_taf);
}

// The brake rate can be typed freely, so text and number may differ. Leading blanks are skipped
// and reading stops at the first character that does not belong to the number; a word, an empty
// text or a negative number gives 0.
TEST_F(Convoglio, LocomotiveBrakeRateIsKeptAsANumberReadFromTheLeadingDigits) {
  dallo_scenario(treno("444R"));
  EXPECT_DOUBLE_EQ(s.rapidita_freno_locomotiva, 50.0);  // the catalogue's number
  const struct {
    const char* testo;
    double rapidita;
  } casi[] = {{"45", 45}, {" 37.5 %/s", 37.5}, {"veloce", 0}, {"", 0}, {"-20", 0}, {"12 circa", 12}};
  for (const auto& k : casi) {
    c.Combo_loc_f.set_text(k.testo);
    // Setting the text is followed by an explicit recalculation, which is where the number is read
    // from it.
    dal_dialogo();
    EXPECT_DOUBLE_EQ(s.rapidita_freno_locomotiva, k.rapidita) << k.testo;
  }
}
