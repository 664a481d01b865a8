// The sudden closure on the review line through the running program: the real start-up on a copy of
// the program folder, the train set going at 60 km/h at 35000 m, then only the driver's commands.
// The closure holds the warning signal of Rocca Vallata; the driver brakes and stands before it; the
// written order comes at standstill and the driver goes on past the signal with it.
#include <gtest/gtest.h>

#include <algorithm>
#include <cstdint>
#include <cstdio>
#include <filesystem>
#include <functional>
#include <string>

#include "documents/stato_documenti.h"
#include "line/record_codifica.h"
#include "line/riquadri_corsa.h"
#include "line/stato_linea.h"
#include "platform/boxes.h"
#include "base/form1_controlli.h"
#include "base/stato_corsa.h"
#include "support/cartella_programma.h"
#include "support/guida_prova.h"
#include "vehicles/e444r/stato_e444r.h"
#include "vehicles/stato_mezzo.h"
#include "shell/input.h"

namespace {

using halvico_test::fine_corsa_mostrata;
using halvico_test::leva_freno_verso;
using halvico_test::locomotiva_in_linea;
using halvico_test::trazione_serie;

constexpr uint32_t fotogramma_ms = 40;
constexpr double posizione_segnale = 36000 - 45;  // the warning signal of Rocca Vallata

// The run on the review line, the driver called once per frame with the elapsed seconds until he
// says the drive is over (or 900 s pass, or the run ends).
void guida(const std::function<bool(double)>& macchinista) {
  halvico_test::CartellaProgramma cartella;
  // The review line's scenario files, and the review line as the one the start-up loads.
  cartella.usa_linea("Rassegna", "2117");
  ASSERT_TRUE(cartella.modifica_scenario("Rassegna_2117.si3", [](record_scenario& scenario) {
    scenario.stato_iniziale.posizione_iniziale = 35000;
    scenario.stato_iniziale.velocita_iniziale = 60;
  }));
  halvico_test::ProgrammaProva programma;
  int fotogrammi = 0;
  programma.guida([&] {
    if (fotogrammi == 0) locomotiva_in_linea();
    // The drive is about the closure: leave without a stop, no speed supervision.
    stato_linea.partenza_senza_sosta = 1;
    if (!controlli_form1().v_nessun_controllo.checked()) controlli_form1().v_nessun_controllo.set_checked(true);
    const double t = fotogrammi++ * fotogramma_ms / 1000.0;
    return !fine_corsa_mostrata() && !macchinista(t) && t <= 900;
  });
  controlli_form2().Timer_mt_fermata_treno.set_enabled(false);
  chiudi_finestre();  // the written order in the document viewer
}

TEST(ChiusuraRassegnaCollegata, TrainStopsAtTheClosedSignalTakesTheOrderAndGoesOnPastIt) {
  enum class Fase { corsa, frenatura, fermo, ripartenza, fine };
  Fase fase = Fase::corsa;
  int da = 0;
  double chiusa_a = 0, fermo_a = 0, t_fermo = 0, t_ordine = -1, velocita_segnale = -1;
  bool ordine_al_fermo = false, fermata_prima_segnale = false;
  guida([&](double t) {
    const StatoCorsa& c = stato_corsa;
    const StatoLinea& l = stato_linea;
    switch (fase) {
      case Fase::corsa:  // coasting at the starting speed
        trazione_serie(false, da);
        leva_freno_verso(5);
        if (l.chiusura_improvvisa_avvenuta == 1 && chiusa_a == 0) chiusa_a = c.posizione_treno;
        // Seen the closure, full service brake some 260 m before the signal: about 190 m to stand.
        if (chiusa_a != 0 && c.posizione_treno > posizione_segnale - 260) fase = Fase::frenatura;
        break;
      case Fase::frenatura:
        leva_freno_verso(3.4);
        if (c.velocita_treno == 0) {
          fermo_a = c.posizione_treno;
          t_fermo = t;
          fase = Fase::fermo;
        }
        break;
      case Fase::fermo:
        leva_freno_verso(3.4);
        if (l.moduli_in_attesa[0] == 0 && l.autorizzazione_supero == 1) {
          ordine_al_fermo = c.velocita_treno == 0;
          fermata_prima_segnale = l.fermata_prima_segnale == 1;
          t_ordine = t;
          fase = Fase::ripartenza;
        }
        break;
      case Fase::ripartenza:
        leva_freno_verso(5);
        if (c.pressione_condotta > 4.9) trazione_serie(c.velocita_treno * 3.6 < 30, da);
        if (velocita_segnale < 0 && c.posizione_treno > posizione_segnale) velocita_segnale = c.velocita_treno * 3.6;
        if (c.posizione_treno > posizione_segnale + 300) fase = Fase::fine;
        break;
      case Fase::fine:
        return true;
    }
    return false;
  });
  std::printf("[ closure  ] closed at %.0f m, stood at %.1f m at %.1f s, order at %.1f s, %.1f km/h at the signal\n",
              chiusa_a, fermo_a, t_fermo, t_ordine, velocita_segnale);
  EXPECT_EQ(fase, Fase::fine);
  EXPECT_NEAR(chiusa_a, 35500, 30);
  EXPECT_LT(fermo_a, posizione_segnale);
  EXPECT_TRUE(fermata_prima_segnale);
  EXPECT_TRUE(ordine_al_fermo);
  EXPECT_NEAR(t_ordine - t_fermo, 27, 3);  // the closure's order comes after its delay of standstill
  const auto& documenti = stato_documenti.documenti_treno;
  EXPECT_NE(std::find(documenti.begin(), documenti.end(), "Prescrizione di movimento n 15 consegnarit2"), documenti.end());
  EXPECT_GT(velocita_segnale, 0);
  EXPECT_EQ(stato_linea.segnale_superato_chiuso, 0);
  EXPECT_EQ(stato_linea.durata_chiusura_segnale, 0);  // 100 m past the signal the procedure is over
  for (const platform::BoxRecord& b : platform::shown_boxes()) EXPECT_NE(b.title, titolo_fine_corsa()) << b.text;
}

}  // namespace
