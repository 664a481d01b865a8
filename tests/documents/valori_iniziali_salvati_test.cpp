// Runs started from values the load takes, saved from the File menu and opened again from it: the
// demo train with the most sand a scenario may give it, and a series whose next scenario takes the
// clock a day back or a day on, whose cab clock shows a time of day all the while.
#include <gtest/gtest.h>

#include <array>
#include <cstdint>
#include <optional>
#include <string>

#include "base/form1_controlli.h"
#include "base/stato_corsa.h"
#include "base/testi.h"
#include "line/record_scenario.h"
#include "line/stato_linea.h"
#include "platform/application.h"
#include "platform/boxes.h"
#include "platform/forms.h"
#include "platform/text.h"
#include "support/cartella_programma.h"
#include "support/guida_prova.h"
#include "support/serie_prova.h"

namespace {

// Every question answered yes; the recorder's chart is not wanted when a run is left.
void rispondi_senza_grafico() {
  platform::set_box_responder([](const platform::BoxRecord& r) {
    return platform::BoxAnswer{r.text == testo(558) ? platform::kBoxNo : platform::kBoxYes, ""};
  });
}

// The run saved into the first slot from "File, Salva scenario" and that slot opened from "Apri
// scenario salvato": the box that refused the opening, empty when it was taken.
std::string salva_e_apri() {
  ControlliForm1& f = controlli_form1();
  f.salva[0].click();
  platform::clear_shown_boxes();
  f.apri[0].click();
  if (stato_corsa.richiesta_scenario_salvato == -1) return "";
  std::string rifiuto = "the opening was not requested";
  for (const platform::BoxRecord& r : platform::shown_boxes()) rifiuto += ": " + platform::ansi_to_utf8(r.text);
  return rifiuto;
}

// The demo train started with two billion of sand, which the load takes: its run, saved from the
// menu, opens again from the menu and goes on from where it was saved.
TEST(ValoriInizialiSalvati, ARunStartedWithTwoBillionOfSandOpensAgain) {
  halvico_test::CartellaProgramma cartella;
  ASSERT_TRUE(cartella.modifica_scenario("Prato_Vaiano_544.si3",
                                         [](record_scenario& s) { s.sabbia_iniziale = 2000000000; }));
  halvico_test::ProgrammaProva programma;
  rispondi_senza_grafico();
  int fotogrammi = 0;
  std::string rifiuto = "never saved";
  double salvato_a = -1, ripreso_a = -2;
  programma.guida([&] {
    ++fotogrammi;
    if (fotogrammi == 5) {
      salvato_a = stato_corsa.posizione_treno;
      rifiuto = salva_e_apri();
      return rifiuto.empty();
    }
    if (fotogrammi == 8) ripreso_a = stato_corsa.posizione_treno;
    return fotogrammi < 8;
  });
  platform::set_box_responder({});
  EXPECT_EQ(rifiuto, "");
  EXPECT_NEAR(ripreso_a, salvato_a, 1.0);
}

// A series of two scenarios of the demo line whose next one adds `scarto` seconds to the clock of
// the one before (and, with `ripeti`, continues into itself once more): once it goes on, and once
// its run is saved and opened again from the menu, the cab clock shows a time of day, its hours 0
// to 23 and its minutes and seconds 0 to 59 in two figures, and the save opens.
struct CasoSerie {
  const char* nome;
  double scarto;
  bool ripeti;
};

class ValoriInizialiSerie : public ::testing::TestWithParam<CasoSerie> {};

// Whether a clock read from the screen shows a time of day.
bool ora_del_giorno(const std::optional<std::array<std::string, 3>>& letto) {
  if (!letto) return false;
  const int massimi[] = {23, 59, 59};
  for (size_t k = 0; k < 3; ++k) {
    const std::string& t = (*letto)[k];
    if (t.size() != 2 || t[0] < '0' || t[0] > '9' || t[1] < '0' || t[1] > '9' || std::stoi(t) > massimi[k])
      return false;
  }
  return true;
}

std::string scritto(const std::optional<std::array<std::string, 3>>& letto) {
  return letto ? (*letto)[0] + ":" + (*letto)[1] + ":" + (*letto)[2] : "nothing";
}

TEST_P(ValoriInizialiSerie, TheCabClockShowsATimeOfDayAndTheSavesOpenAgain) {
  const CasoSerie& caso = GetParam();
  halvico_test::CartellaProgramma cartella;
  ASSERT_TRUE(halvico_test::serie_alla_partenza(
      cartella, "544", [&](record_scenario& s) { s.stato_iniziale.parametri[0] = caso.scarto; }, caso.ripeti));
  halvico_test::ProgrammaProva programma;
  programma.tick.fotogramma_ms = 100;
  rispondi_senza_grafico();
  platform::Surface& cabina = platform::form1().surface();
  const std::string successivo = halvico_test::treno_successivo("544");
  enum { in_serie, proseguito, riaperto, fatto } fase = in_serie;
  int riprese = 0, fotogrammi = 0;
  double inizio = -1;
  std::optional<std::array<std::string, 3>> dopo_serie, dopo_apertura;
  std::string rifiuto = "never saved";
  programma.guida(
      [&] {
        const StatoCorsa& c = stato_corsa;
        // Each start of the next scenario gives the run a new start time.
        if (fase == in_serie && c.nome_treno == successivo && stato_linea.orologio_inizio != inizio) {
          inizio = stato_linea.orologio_inizio;
          ++riprese;
          fotogrammi = 0;
        }
        ++fotogrammi;
        // The clock redraws its figures as its seconds change: the frames of a second and more.
        if (fotogrammi == 2) {
          if (cabina.recording()) cabina.stop_recording();
          cabina.start_recording();
        }
        if (fotogrammi < 15 || riprese < (caso.ripeti ? 2 : 1)) return fotogrammi < 400;
        switch (fase) {
          case in_serie:
            dopo_serie = halvico_test::orologio_in_cabina(cabina.stop_recording());
            rifiuto = salva_e_apri();
            fase = proseguito;
            fotogrammi = 0;
            return rifiuto.empty();
          case proseguito:
            dopo_apertura = halvico_test::orologio_in_cabina(cabina.stop_recording());
            fase = fatto;
            return false;
          default:
            return false;
        }
      },
      4, 100);
  if (cabina.recording()) cabina.stop_recording();
  platform::set_box_responder({});
  EXPECT_EQ(riprese, caso.ripeti ? 2 : 1) << "the series went on that many times";
  EXPECT_TRUE(ora_del_giorno(dopo_serie)) << "the cab clock after the series went on: " << scritto(dopo_serie);
  EXPECT_EQ(rifiuto, "");
  EXPECT_TRUE(ora_del_giorno(dopo_apertura)) << "the cab clock once opened: " << scritto(dopo_apertura);
}

INSTANTIATE_TEST_SUITE_P(Scarti, ValoriInizialiSerie,
                         ::testing::Values(CasoSerie{"ADayBack", -86400, false},
                                           CasoSerie{"ADayOnTwice", 86400, true}),
                         [](const ::testing::TestParamInfo<CasoSerie>& i) { return std::string(i.param.nome); });

}  // namespace
