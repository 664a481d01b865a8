// The panels and the end of a scenario in the running program on the demo line: the information
// panel's kilometric row over the view, then the end armed: five seconds later the final message
// over the paused view, and the resume reloads the scenario from its start.
#include <gtest/gtest.h>

#include <cstdlib>
#include <string>
#include <vector>

#include "platform/surface.h"
#include "base/form1_controlli.h"
#include "base/stato_corsa.h"
#include "base/testi.h"
#include "support/cartella_programma.h"
#include "support/guida_prova.h"

namespace {

// Keeps only the text drawing calls, in the order they were made, so lines and pictures drawn
// between two texts do not disturb the checks.
std::vector<std::string> testi_scritti(const std::vector<platform::DrawCall>& chiamate) {
  std::vector<std::string> v;
  for (const platform::DrawCall& c : chiamate)
    if (c.primitive == platform::Primitive::DrawText) v.push_back(c.text);
  return v;
}

// Matches whole strings only: a text with one more space or digit does not count.
bool contiene(const std::vector<std::string>& v, const std::string& t) {
  for (const std::string& s : v)
    if (s == t) return true;
  return false;
}

TEST(FineCorsaCollegata, PanelThenFinalMessageThenReloadOnResume) {
  halvico_test::CartellaProgramma cartella;
  halvico_test::ProgrammaProva programma;
  const halvico_test::TickFotogrammi& tick = programma.tick;

  // One visit of the user moves the run on by at most one phase, and a run that stops early leaves
  // the phase it reached for the check after the run.
  enum class Fase { avvio, pannello, fine_armata, messaggio, ricaricato, fatto };
  Fase fase = Fase::avvio;
  int visti = 0;
  uint32_t ms_visto = 0;
  double orologio_armato = 0, orologio_messaggio = 0, orologio_inizio = 0;
  std::vector<std::string> pannello, messaggio;
  platform::Surface& vista = vista_immagine();

  halvico_test::UtenteProva utente(20, [&] {
    StatoCorsa& s = stato_corsa;
    // Nothing counts before the 444R is loaded, and a second call within the same tick is dropped,
    // so ten visits are ten different ticks.
    if (s.tipo_mezzo != "444R" || tick.ms == ms_visto) return;
    ms_visto = tick.ms;
    switch (fase) {
      case Fase::avvio:
        // The pause is tested first, so paused ticks are not counted towards the ten.
        if (s.pausa != 0 || ++visti < 10) return;
        orologio_inizio = s.orologio;
        s.mostra_progressiva = 1;
        if (std::getenv("HALVICO_GRAFICI")) {
          s.mostra_fps = s.mostra_penalita = s.mostra_pendenza = s.mostra_tetto_velocita = 1;
          s.mostra_velocita_avanti = 1;
          s.opzioni_diagnostiche[1] = -1;
        }
        // The recording spans from this visit to the next one, which reads it, so the panel must
        // be drawn in between.
        vista.start_recording();
        fase = Fase::pannello;
        return;
      case Fase::pannello:
        pannello = testi_scritti(vista.stop_recording());
        if (const char* d = std::getenv("HALVICO_GRAFICI")) vista.save_png(std::string(d) + "/pannello.png");
        orologio_armato = s.orologio;
        s.tempo_fine_scenario = 1.0;  // the end of the scenario reached
        fase = Fase::fine_armata;
        return;
      case Fase::fine_armata:
        // The count starts at 1.0 and ends about five seconds later, near 6, so recording from 5.8
        // holds only the last frames and the message. Testing recording() keeps it to a single
        // start.
        if (s.tempo_fine_scenario > 5.8 && !vista.recording()) vista.start_recording();
        if (s.pausa != -1) return;
        messaggio = testi_scritti(vista.stop_recording());
        if (const char* d = std::getenv("HALVICO_GRAFICI")) vista.save_png(std::string(d) + "/messaggio.png");
        orologio_messaggio = s.orologio;
        EXPECT_EQ(s.mostra_progressiva, 0);
        // The reload is already requested while the message is up; the resume only lets it happen.
        EXPECT_EQ(s.richiesta_carica_scenario, -1);
        fase = Fase::messaggio;
        controlli_form1().continua_.click();
        return;
      case Fase::messaggio:
        if (s.pausa != 0 || s.fine_ciclo_guida == 1) return;
        EXPECT_EQ(s.tempo_fine_scenario, 0);
        // The message came over five seconds after the start was noted, so a clock that had merely
        // gone on would miss this one-second margin.
        EXPECT_NEAR(s.orologio, orologio_inizio, 1.0) << "the scenario's clock starts again";
        fase = Fase::fatto;
        halvico_test::termina_corsa();
        return;
      default:
        return;
    }
  });
  programma.esegui();
  // A run that ended between start and stop would leave the view recording.
  if (vista.recording()) vista.stop_recording();

  EXPECT_EQ(fase, Fase::fatto);
  // The demo train starts at Prato Centrale, kilometre 0.
  bool riga_km = false;
  // rfind with position 0 is a prefix test: the row must begin with kilometre 0, whatever decimals
  // follow.
  for (const std::string& t : pannello) riga_km |= t.rfind("  " + testo(124) + "   0.", 0) == 0;
  EXPECT_TRUE(riga_km) << "the kilometric row over the view";
  EXPECT_GT(orologio_messaggio - orologio_armato, 5.0);
  EXPECT_LT(orologio_messaggio - orologio_armato, 5.0 + 0.1);
  EXPECT_TRUE(contiene(messaggio, testo(98) + "  0 : 0 : 0  " + testo(136)));
  EXPECT_TRUE(contiene(messaggio, testo(92))) << "paused";
}

}  // namespace
