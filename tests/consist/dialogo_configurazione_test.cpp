// The consist dialog opened over a paused run: the vehicle change and its refusals, the confirm
// button with and without a change, the passenger-service boxes, the brake characteristics panel,
// the restore of the scenario's consist and the main reservoir pipe.
#include <gtest/gtest.h>

#include <filesystem>
#include <string>

#include "consist/configurazione_treno.h"
#include "consist/controlli_configurazione.h"
#include "consist/stato_convoglio.h"
#include "line/stato_linea.h"
#include "platform/boxes.h"
#include "base/form1_controlli.h"
#include "shell/crea_controlli.h"
#include "shell/pausa.h"
#include "base/stato_corsa.h"
#include "base/testi.h"
#include "support/catalogo_treno.h"
#include "support/linea_memoria.h"
#include "support/scripted_boxes.h"
#include "vehicles/stato_mezzo.h"

using halvico_test::CartellaTreno;

namespace {

// Starts from a loaded 444R with five coaches, one of them cut out, standing in a paused run at
// 2000 on an empty line. The dialog is still closed, and a test opens it through the menu handler
// when it needs it.
class DialogoConfigurazione : public ::testing::Test {
 protected:
  void SetUp() override {
    crea_controlli();
    cartella_.scrivi(halvico_test::catalogo_di_prova());
    imposta_testo(0, "Halvico");
    imposta_testo(240, "cambiare mezzo?");
    imposta_testo(246, "non ripristinabile");
    imposta_testo(248, "cambio vietato");
    // Comes before the scenario is filled in, because building the empty line also clears the
    // scenario. In the other order the unit and the group would be lost.
    halvico_test::linea_vuota(5000);
    record_scenario& sc = stato_linea.scenario;
    sc.mezzo_di_trazione = "444R";
    sc.gruppi_rotabili[0].tipo = "Vettura40";
    sc.gruppi_rotabili[0].numero = "5";
    sc.gruppi_rotabili[0].freno_escluso = "1";
    // Mode 3 is one the 444R accepts, so the load shows no box that would disturb the counts in
    // the tests.
    sc.opzione_porte = 3;
    configurazione_treno_inizializza();
    int32_t uno = 1;
    configurazione_treno_aggiorna(uno);
    stato_corsa.pausa = -1;
    stato_corsa.posizione_treno = 2000;
  }
  void TearDown() override {
    // Takes down the dialog's frames, which belong to shared controls and would otherwise still be
    // open in the next test.
    cancella_frame_configurazione();
    svuota_testi();
  }

  // The traction unit chosen in the dialog's top list.
  void scegli_unita(const std::string& unita) {
    // Selecting an entry recalculates at once, as a user's choice would. If the name is not in the
    // list nothing is selected and the old unit stays, so a misspelt name shows up only in the
    // later checks.
    for (int r = 0; r < c.Combo_mezzo_di_trazione.list_count(); ++r)
      if (c.Combo_mezzo_di_trazione.list(r) == unita) c.Combo_mezzo_di_trazione.set_list_index(r);
  }

  ControlliConfigurazione& c = controlli_configurazione();
  CartellaTreno cartella_;
};

}  // namespace

TEST_F(DialogoConfigurazione, SiApreDalMenuEFermaLaRipresa) {
  controlli_form1().configurazione_treno.click();
  EXPECT_TRUE(c.Configurazione.visible());
  EXPECT_TRUE(c.Configurazione_vetture_carri.visible());
  EXPECT_EQ(c.Text_numero_rotabili_rimorchiati.text(), " 5");
  // Asking the run to go on has no effect while the dialog is open: the pause stays at -1, so the
  // train cannot move with a consist half changed.
  continua_simulazione();
  EXPECT_EQ(stato_corsa.pausa, -1);
  // Every change recalculates at once.
  c.Combo_rotabili_numero[0].set_list_index(3);
  EXPECT_EQ(stato_convoglio.numero_rotabili, 3);
  // With all three coaches cut out the 60 t of the locomotive are what remains.
  c.Combo_rotabili_freno_escluso[0].set_list_index(3);
  EXPECT_EQ(stato_convoglio.massa_frenata, 60000.0);
  scegli_unita("TAF");
  EXPECT_TRUE(c.Configurazione_taf.visible());
  EXPECT_FALSE(c.Configurazione_vetture_carri.visible());
}

// A new vehicle can be turned down by the user or forbidden by the line. The last two cases
// prepare the answer Yes, to show that consent does not lift the ban.
TEST_F(DialogoConfigurazione, CambioDiMezzoRifiutato) {
  struct Caso {
    const char* nome;
    bool oggetto_75;
    uint8_t taglio;
    int risposta;
    const char* testo_atteso;
  };
  const Caso casi[] = {
      {"risposta No", false, 0, platform::kBoxNo, "cambiare mezzo?"},
      {"aggancio nella linea", true, 0, platform::kBoxYes, "cambio vietato"},
      {"taglio previsto", false, 1, platform::kBoxYes, "cambio vietato"},
  };
  for (const Caso& k : casi) {
    SCOPED_TRACE(k.nome);
    halvico_test::ScriptedBoxes boxes;
    platform::clear_shown_boxes();
    if (k.oggetto_75) halvico_test::metti_oggetto(40, 75);
    stato_linea.scenario.taglio_previsto = k.taglio;
    configurazione_treno_Click();
    scegli_unita("646");
    // The answer has to be prepared before the button is pressed, since the box opens and closes
    // inside that call.
    boxes.answer(k.risposta);
    Command10_Click(0);
    // One box in each case: where the change is forbidden, the question is not asked first.
    ASSERT_EQ(boxes.shown().size(), 1u);
    EXPECT_EQ(boxes.shown()[0].text, k.testo_atteso);
    EXPECT_EQ(boxes.shown()[0].title, "Halvico");
    if (std::string(k.testo_atteso) == "cambiare mezzo?") {
      EXPECT_EQ(boxes.shown()[0].buttons, platform::BoxButtons::YesNo);
      // No is the default, so a hasty key press does not throw away the run.
      EXPECT_EQ(boxes.shown()[0].default_button, platform::kBoxNo);
    }
    // The previous unit is selected again, its consist recalculated, and the dialog stays open.
    EXPECT_EQ(c.Combo_mezzo_di_trazione.text(), "444R");
    EXPECT_TRUE(c.Configurazione_vetture_carri.visible());
    EXPECT_TRUE(c.Configurazione.visible());
    EXPECT_EQ(stato_convoglio.numero_rotabili, 5);
    EXPECT_EQ(stato_corsa.tipo_mezzo, "444R");
    // Still 0, so the driving loop is not told to end and the run can go on with the old vehicle.
    EXPECT_EQ(stato_corsa.fine_ciclo_guida, 0);
    // Removes the object and the planned cut of this case. It empties the scenario too, so the
    // unit's name has to be given again for the next round.
    halvico_test::linea_vuota(5000);
    stato_linea.scenario.mezzo_di_trazione = "444R";
  }
}

TEST_F(DialogoConfigurazione, ConfermaSenzaCambioRiprendeLaCorsa) {
  configurazione_treno_Click();
  // Fewer coaches behind the same unit is no change of vehicle, so confirming asks nothing and the
  // run resumes with the new consist.
  c.Combo_rotabili_numero[0].set_list_index(2);
  // The speed decides what happens to the recorded stop: moving, it is cleared; at 0, as in the
  // second half, it is kept. The ceiling starts at 0 so that a positive value afterwards proves it
  // was calculated.
  stato_corsa.velocita_treno = 12;
  stato_linea.fermata_effettuata = 1;
  stato_linea.tetto_velocita_180 = 0;
  // Resuming redraws the whole cab over the line's panorama: the pictures are the program's.
  stato_corsa.cartella_programma = HALVICO_PROGRAM_DIR;
  Command10_Click(0);
  EXPECT_FALSE(c.Configurazione.visible());
  EXPECT_FALSE(c.Configurazione_vetture_carri.visible());
  EXPECT_EQ(stato_corsa.pausa, 0);
  EXPECT_EQ(stato_corsa.fine_ciclo_guida, 0);
  EXPECT_EQ(stato_corsa.tipo_mezzo, "444R");
  EXPECT_EQ(stato_convoglio.numero_rotabili, 2);
  EXPECT_EQ(stato_convoglio.servizio_viaggiatori, 2);
  // Tells the brake calculation to start again from the new masses when the run resumes.
  EXPECT_EQ(stato_mezzo.ricalcola_freni, -1);
  EXPECT_EQ(stato_linea.fermata_effettuata, 0);
  EXPECT_EQ(stato_linea.scambio_viaggiatori_in_corso, 1);  // door mode 3
  EXPECT_GT(stato_linea.tetto_velocita_180, 0.0);
  // A train standing still keeps its recorded stop.
  configurazione_treno_Click();
  stato_corsa.velocita_treno = 0;
  stato_linea.fermata_effettuata = 1;
  Command10_Click(0);
  EXPECT_EQ(stato_linea.fermata_effettuata, 1);
}

TEST_F(DialogoConfigurazione, ConfermaConCambioRiportaAiValoriDelCaricamento) {
  StatoCorsa& s = stato_corsa;
  // Must be empty after the change, as the check below shows.
  stato_linea.scenario.testi_oggetti[299] = "Prato_Vaiano,545";
  // The starting values 1, 2 and 3 differ from the current 10, 20 and 30, and likewise for clock
  // and sand. Each check can then tell a value put back from one left alone or mixed up with
  // another.
  stato_linea.penalita_servizio_iniziale = 1;
  stato_linea.penalita_conduzione_iniziale = 2;
  stato_linea.penalita_linea_iniziale = 3;
  stato_linea.orologio_inizio = 7 * 3600.0;
  stato_mezzo.sabbia_caricata = 300;
  s.penalita_servizio = 10;
  s.penalita_conduzione = 20;
  s.penalita_linea = 30;
  s.orologio = 8 * 3600.0;
  stato_mezzo.sabbia_residua = 10;
  // The waiting picture covers the window while the run restarts.
  std::filesystem::create_directories(cartella_.percorso() + "/bmp");
  std::filesystem::copy_file(std::string(HALVICO_PROGRAM_DIR) + "/bmp/immagine_attesa.bmp",
                             cartella_.percorso() + "/bmp/immagine_attesa.bmp");
  s.cartella_programma = cartella_.percorso();
  halvico_test::ScriptedBoxes boxes;
  configurazione_treno_Click();
  scegli_unita("646");
  boxes.answer(platform::kBoxYes);
  Command10_Click(0);
  EXPECT_EQ(s.tipo_mezzo, "646");
  // Ends the driving loop, so that the run starts again with the new unit. In the confirmation
  // without a change this stays 0.
  EXPECT_EQ(s.fine_ciclo_guida, 1);
  EXPECT_EQ(stato_linea.scenario.testi_oggetti[299], "");
  EXPECT_EQ(s.penalita_servizio, 1);
  EXPECT_EQ(s.penalita_conduzione, 2);
  EXPECT_EQ(s.penalita_linea, 3);
  EXPECT_EQ(s.orologio, 7 * 3600.0);
  EXPECT_EQ(stato_mezzo.sabbia_residua, 300);
  EXPECT_FALSE(c.Configurazione.visible());
  EXPECT_TRUE(controlli_form1().Image2.visible());
  // The run does not resume: the driving loop returns for the new vehicle.
  EXPECT_EQ(s.pausa, -1);
}

TEST_F(DialogoConfigurazione, CaselleDelServizioViaggiatoriConcordano) {
  // All boxes start from 0, so that a single tick on the second one has to reach the others by
  // itself. Clearing the third then shows that the link works both ways and from any position
  // tried.
  for (platform::CheckBox& b : c.Check3) b.set_value(0);
  c.Check3[1].set_value(1);
  for (platform::CheckBox& b : c.Check3) EXPECT_EQ(b.value(), 1);
  c.Check3[2].set_value(0);
  for (platform::CheckBox& b : c.Check3) EXPECT_EQ(b.value(), 0);
}

TEST_F(DialogoConfigurazione, CaratteristicheDelFreno) {
  configurazione_treno_Click();
  Command13_Click();
  EXPECT_TRUE(c.Configurazione_parametro_freno.visible());
  // The panel shows the locomotive, the first group and the second, which is empty here and gives
  // an empty text.
  EXPECT_EQ(c.Combo2.text(), "444R");
  EXPECT_EQ(c.Combo4.text(), "Vettura40");
  EXPECT_EQ(c.Combo5.text(), "");
  // The casts to the common base are needed because one braced list cannot deduce its type from
  // several kinds of control.
  for (platform::Control* k : {static_cast<platform::Control*>(&c.Combo_mezzo_di_trazione),
                               static_cast<platform::Control*>(&c.Combo_rotabili_tipo[0]),
                               static_cast<platform::Control*>(&c.Combo_rotabili_numero[0]),
                               static_cast<platform::Control*>(&c.Command10[0]),
                               static_cast<platform::Control*>(&c.Command11[0]),
                               static_cast<platform::Control*>(&c.Command13)})
    EXPECT_FALSE(k->enabled()) << k->name();
  Command12_Click();
  EXPECT_FALSE(c.Configurazione_parametro_freno.visible());
  // Closing the panel does not simply enable everything. The type list comes back even for an
  // empty group, as it is the way to fill it, while the count and cut-out lists depend on the
  // group having a type.
  EXPECT_TRUE(c.Combo_rotabili_tipo[1].enabled());
  EXPECT_TRUE(c.Combo_rotabili_numero[0].enabled());
  // A group without a type keeps its count and cut-out lists disabled.
  EXPECT_FALSE(c.Combo_rotabili_numero[1].enabled());
  EXPECT_FALSE(c.Combo_rotabili_freno_escluso[1].enabled());
  EXPECT_TRUE(c.Command10[0].enabled());
}

TEST_F(DialogoConfigurazione, RipristinoDellaComposizioneDelloScenario) {
  halvico_test::ScriptedBoxes boxes;
  configurazione_treno_Click();
  c.Combo_rotabili_numero[0].set_list_index(2);
  Command11_Click(0);
  // With the scenario's own unit selected the restore asks nothing and brings the count from 2
  // back to 5.
  EXPECT_TRUE(boxes.shown().empty());
  EXPECT_EQ(c.Combo_rotabili_numero[0].list_index(), 5);
  EXPECT_EQ(stato_convoglio.numero_rotabili, 5);
  // Another unit selected: nothing changes.
  scegli_unita("646");
  // Set to 2 again so that a refused restore can be told from one carried out, which would give 5.
  c.Combo_rotabili_numero[0].set_list_index(2);
  Command11_Click(0);
  ASSERT_EQ(boxes.shown().size(), 1u);
  EXPECT_EQ(boxes.shown()[0].text, "non ripristinabile");
  EXPECT_EQ(c.Combo_rotabili_numero[0].list_index(), 2);
}

TEST_F(DialogoConfigurazione, CondottaPrincipaleEPorte) {
  // Starts above 5 bar, so that removing the pipe has something to lower. The box is ticked first
  // because clearing it must be a real change.
  stato_mezzo.pressione_condotta_principale = 8;
  c.Check_condotta_principale.set_value(1);
  c.Check_condotta_principale.set_value(0);
  EXPECT_EQ(stato_mezzo.pressione_condotta_principale, 5.0);
  // The air is recalculated together with the pressure, (5 + 1) times the volume. If it kept the
  // amount for 8 bar, the two would contradict each other.
  EXPECT_DOUBLE_EQ(stato_convoglio.aria_condotta_principale, 6.0 * stato_convoglio.volume_condotta_principale);
  // Choosing a door option takes effect at once, without the confirm button; the mode equals the
  // index of the option.
  c.Option1[0].set_value(true);
  EXPECT_EQ(stato_convoglio.modalita_porte, 0);
  c.Option1[3].set_value(true);
  EXPECT_EQ(stato_convoglio.modalita_porte, 3);
}
