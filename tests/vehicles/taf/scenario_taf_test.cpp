// The demo line's TAF scenario as generated into the program folder: the 544's line and objects
// with a TAF unit and its own start record, the unit stabled and switched off (and so the 548's
// "642"); the same scenario with no battery capacity is refused by the program's start-up with the
// load error.
#include <gtest/gtest.h>

#include <cstdio>

#include "line/file_scenario.h"
#include "line/linea.h"
#include "line/stato_linea.h"
#include "line/tipi_oggetto.h"
#include "platform/application.h"
#include "platform/boxes.h"
#include "platform/files.h"
#include "platform/text.h"
#include "support/cartella_programma.h"
#include "support/guida_prova.h"
#include "support/program_end.h"

namespace {

// The sections of a scenario of the demo line, read from the build's program folder.
std::vector<record_tratta> tratte_di(const std::string& scenario) {
  stato_linea.reset();
  platform::set_program_folder(HALVICO_PROGRAM_DIR);
  EXPECT_EQ(leggi_file_percorso("Prato_Vaiano", scenario), 0) << scenario;
  std::vector<record_tratta> t = stato_linea.tratte;
  platform::set_program_folder("");
  return t;
}

TEST(ScenarioTaf, The546RunsOnTheDemoLineWithATafUnitStabledAndSwitchedOff) {
  const std::vector<record_tratta> tratte_544 = tratte_di("544");
  const record_scenario scenario_544 = stato_linea.scenario;
  const std::vector<record_tratta> tratte_546 = tratte_di("546");
  const record_scenario& s = stato_linea.scenario;
  EXPECT_EQ(s.nome_scenario, "546");
  EXPECT_EQ(s.mezzo_di_trazione, "TAF (ALE 506 + LE 736 + LE 736 + ALE 426)");
  // The 544's line, stations and timetable, and every one of its lineside objects.
  EXPECT_EQ(s.lunghezza_linea, scenario_544.lunghezza_linea);
  EXPECT_EQ(s.stazioni[1].nome, "Prato Centrale");
  EXPECT_EQ(s.stazioni[1].fine, scenario_544.stazioni[1].fine);
  ASSERT_EQ(tratte_546.size(), tratte_544.size());
  for (size_t k = 0; k < tratte_546.size(); ++k) {
    for (size_t i = 0; i < tratte_546[k].oggetti.size(); ++i)
      ASSERT_EQ(tratte_546[k].oggetti[i].tipo, tratte_544[k].oggetti[i].tipo) << k << " " << i;
    ASSERT_EQ(tratte_546[k].aderenza, tratte_544[k].aderenza) << k;
  }
  int slot = 0;
  EXPECT_TRUE(trova_oggetto_sezione(50, oggetto_tratto_neutro, slot)) << "the neutral section at 2500 m";
  // Its own start, seven minutes before the departure at 07:44, the time the driver has to ready
  // the unit.
  EXPECT_EQ(s.stazioni[1].valore_64, (7 * 60 + 44) * 60);
  EXPECT_EQ(s.ora_inizio * 3600 + s.minuti_inizio * 60 + s.secondi_inizio, (7 * 60 + 37) * 60);
  // Its own start record: battery and pressures; the unit stabled and switched off for the driver
  // to ready, the desk key in; the brake valve in running position with the pipe charged, the
  // spring brake released.
  const record_stato_iniziale& i = s.stato_iniziale;
  EXPECT_EQ(i.capacita_batterie, 110);
  EXPECT_EQ(i.carica_batterie, 85);
  EXPECT_EQ(i.interruttore_bipolare, 0);
  EXPECT_DOUBLE_EQ(i.aria_serbatoio_pantografo, 6.0);
  EXPECT_DOUBLE_EQ(i.pressione_serbatoi_principali, 7.6);
  EXPECT_EQ(i.interruttore_t1 + i.interruttore_t2 + i.interruttore_gs + i.interruttore_cc + i.interruttore_cd, 0);
  EXPECT_EQ(i.ir_chiuso, 0);
  EXPECT_EQ(i.trazione_inserita, 0);
  EXPECT_EQ(i.parametri[13], 1.0);  // desk key
  EXPECT_EQ(i.parametri[14], 1.0);  // 1000 A
  EXPECT_EQ(i.parametri[17], 0.0);  // unit off
  EXPECT_DOUBLE_EQ(i.leva_freno_continuo, 5.0);
  EXPECT_DOUBLE_EQ(i.pressione_condotta, 5.0);
  EXPECT_EQ(i.volantino_freno_a_mano, 0);
  EXPECT_EQ(scenario_544.stato_iniziale.capacita_batterie, 70) << "the 544's own start record";
  // The 548's "642" consist starts the same.
  const record_stato_iniziale stato_546 = i;
  tratte_di("548");
  const record_stato_iniziale& j = stato_linea.scenario.stato_iniziale;
  EXPECT_EQ(stato_linea.scenario.mezzo_di_trazione, "642 (ALE + R + SP)");
  EXPECT_EQ(stato_linea.scenario.ora_inizio * 60 + stato_linea.scenario.minuti_inizio, 7 * 60 + 37);
  for (uint8_t record_stato_iniziale::*campo :
       {&record_stato_iniziale::interruttore_bipolare, &record_stato_iniziale::interruttore_t1,
        &record_stato_iniziale::interruttore_t2, &record_stato_iniziale::interruttore_gs,
        &record_stato_iniziale::interruttore_cc, &record_stato_iniziale::interruttore_cd,
        &record_stato_iniziale::ir_chiuso, &record_stato_iniziale::trazione_inserita,
        &record_stato_iniziale::volantino_freno_a_mano})
    EXPECT_EQ(j.*campo, stato_546.*campo);
  EXPECT_EQ(j.parametri, stato_546.parametri);
  EXPECT_DOUBLE_EQ(j.leva_freno_continuo, stato_546.leva_freno_continuo);
  EXPECT_DOUBLE_EQ(j.pressione_condotta, stato_546.pressione_condotta);
  stato_linea.reset();
}

TEST(ScenarioTaf, WithNoBatteryCapacityTheStartUpRefusesItWithTheLoadError) {
  halvico_test::CartellaProgramma cartella;
  cartella.usa_linea("Prato_Vaiano", "546");
  ASSERT_TRUE(cartella.modifica_scenario("Prato_Vaiano_546.si3",
                                         [](record_scenario& s) { s.stato_iniziale.capacita_batterie = 0; }));
  EXPECT_PROGRAM_ENDS_PRINTING(halvico_test::esegui_scrivendo_scatole(), 1, "BOX\\[[^]]*1012");
}

}  // namespace
