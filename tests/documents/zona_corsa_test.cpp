// The speed recorder in the running program: the demo scenario asks for recording in its start
// state, the E.444R is driven away in series and braked to a stand, and the samples in
// "\scenari\zona.tmp" follow the speed, the distance and the clock of the run.
#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <map>
#include <string>
#include <vector>

#include "consist/stato_convoglio.h"
#include "documents/documenti.h"
#include "documents/stato_documenti.h"
#include "line/record_codifica.h"
#include "line/stato_linea.h"
#include "platform/timer.h"
#include "base/form1_controlli.h"
#include "base/stato_corsa.h"
#include "sound/stato_suoni.h"
#include "support/cartella_programma.h"
#include "support/guida_prova.h"
#include "support/zona_letta.h"
#include "vehicles/e444r/e444r_interno.h"
#include "vehicles/stato_mezzo.h"

namespace {

using halvico_test::leggi_zona;
using halvico_test::locomotiva_in_linea;

constexpr uint32_t fotogramma_ms = 40;

TEST(ZonaCorsa, TheSamplesOfARecordedDriveFollowItsSpeed) {
  halvico_test::CartellaProgramma cartella;
  ASSERT_TRUE(cartella.modifica_scenario("Prato_Vaiano_544.si3", [](record_scenario& scenario) {
    scenario.stato_iniziale.parametri[22] = 1;  // record from the first frame
  }));
  halvico_test::ProgrammaProva programma;
  const halvico_test::TickFotogrammi& tick = programma.tick;

  // What each new sample must show: the speed, position and hour of the frame that wrote it.
  struct Atteso {
    double velocita, posizione, orologio;
    int32_t ore;
    size_t indice;
  };
  std::vector<Atteso> attesi;
  size_t campioni_visti = 0;
  double orologio_inizio = -1, orologio_fine = 0, massima = 0;
  bool registrava = false;
  enum class Fase { avvio, serie, frenatura, fermo, fine };
  Fase fase = Fase::avvio;
  int fotogrammi = 0, fermo_da = 0;
  uint32_t ms_utente = 0;
  const std::string zona = "scenari/zona.tmp";

  halvico_test::UtenteProva utente(fotogramma_ms, [&] {
    StatoCorsa& c = stato_corsa;
    StatoE444r& e = stato_e444r;
    if (c.tipo_mezzo != "444R" || c.pausa != 0 || c.fine_ciclo_guida == 1) return;
    // The driver acts once a frame.
    if (tick.ms == ms_utente) return;
    ms_utente = tick.ms;
    if (orologio_inizio < 0) {
      orologio_inizio = c.orologio;
      registrava = zona_in_registrazione();
    }
    orologio_fine = c.orologio;
    stato_linea.consenso_supero_segnale = 1;
    // It leaves Prato Centrale at once, not at the timetable time: the departure counts as dwelled.
    stato_linea.partenza_senza_sosta = 1;
    const double kmh = c.velocita_treno * 3.6;
    massima = std::max(massima, kmh);
    ++fotogrammi;
    switch (fase) {
      case Fase::avvio:
        // No speed supervision: the drive is about the recorder.
        controlli_form1().v_nessun_controllo.click();
        locomotiva_in_linea();
        e.comando_invertitore = 1;
        e.velocita_leva_regolazione_avviamento = 0.5;
        e.leva_regolazione_avviamento_trascinamento = 1e6;
        fase = Fase::serie;
        break;
      case Fase::serie:
        if (stato_mezzo.leva_regolazione_avviamento >= 0.7) e.velocita_leva_regolazione_avviamento = 0;
        if (fotogrammi > 50 && e.e444r_combinazione_richiesta == 0) e.e444r_combinazione_richiesta = 2;
        if (kmh >= 45) {
          e.e444r_combinazione_richiesta = 0;
          e.velocita_leva_freno_continuo = -80;
          fase = Fase::frenatura;
        }
        break;
      case Fase::frenatura:
        if (c.leva_freno_continuo <= 3.6) e.velocita_leva_freno_continuo = 0;
        if (c.velocita_treno == 0) {
          fermo_da = fotogrammi;
          fase = Fase::fermo;
        }
        break;
      case Fase::fermo:
        if (fotogrammi - fermo_da > 125) fase = Fase::fine;  // 5 s standing
        break;
      case Fase::fine:
        break;
    }
    if (fase == Fase::fine || fotogrammi > 6000) halvico_test::termina_corsa();
  });
  // Looks at every frame it can: a sample that appeared in the frame just after the one it last
  // looked at carries that frame's speed, position and hour.
  platform::Timer registro("registro");
  registro.set_interval(1);
  uint32_t ms_visto = 0;
  registro.on_timer = [&] {
    const StatoCorsa& c = stato_corsa;
    if (c.tipo_mezzo != "444R" || c.pausa != 0) return;
    const size_t n = cartella.read(zona).size() / 6;
    // Looked at in this frame or the one before: a new sample is this frame's.
    if (n == campioni_visti + 1 && tick.ms - ms_visto <= fotogramma_ms)
      attesi.push_back({c.velocita_treno, c.posizione_treno, c.orologio, c.orologio_ore, n - 1});
    campioni_visti = n;
    ms_visto = tick.ms;
  };
  registro.set_enabled(true);
  programma.esegui();
  registro.set_enabled(false);
  controlli_form1().v_tollerante.click();

  EXPECT_TRUE(registrava) << "the scenario's start state starts the recorder";
  EXPECT_EQ(fase, Fase::fine) << "the drive got to " << massima << " km/h";
  const std::vector<record_zona> z = leggi_zona(cartella.read(zona));
  EXPECT_EQ(cartella.read(zona).size() % 6, 0u);
  // One sample per 2 s of the run's clock.
  const double durata = orologio_fine - orologio_inizio;
  EXPECT_NEAR(static_cast<double>(z.size()), durata / 2, 1.5) << durata << " s";
  ASSERT_GE(attesi.size(), z.size() / 2) << "most samples seen as they were written";

  int16_t piu_veloce = 0;
  for (const Atteso& a : attesi) {
    ASSERT_LT(a.indice, z.size());
    const record_zona& r = z[a.indice];
    SCOPED_TRACE(a.orologio);
    EXPECT_EQ(r.velocita, static_cast<int16_t>(std::lround(std::abs(a.velocita) * 100)));
    EXPECT_EQ(r.ora, a.ore);
    EXPECT_EQ(r.ora, 7);
    const double s = std::fmod(std::floor(stato_documenti.zona_offset_carta + a.posizione), 1000.0);
    EXPECT_EQ(r.carta, static_cast<int16_t>(std::abs(s - 500)));
    piu_veloce = std::max(piu_veloce, r.velocita);
  }
  // The chart shows the drive: from a stand up past 45 km/h and back to a stand.
  EXPECT_EQ(z.front().velocita, 0);
  EXPECT_GE(piu_veloce, 1250);
  EXPECT_EQ(z.back().velocita, 0);
  // Rising then falling: the fastest sample stands between two stands.
  const auto picco = std::max_element(z.begin(), z.end(), [](const record_zona& a, const record_zona& b) {
    return a.velocita < b.velocita;
  });
  EXPECT_TRUE(std::is_sorted(z.begin(), picco + 1,
                             [](const record_zona& a, const record_zona& b) { return a.velocita < b.velocita; }));
  EXPECT_TRUE(std::is_sorted(picco, z.end(),
                             [](const record_zona& a, const record_zona& b) { return a.velocita > b.velocita; }));
  std::printf("[ recorder ] %zu samples over %.1f s of clock, %d frames, top %.2f m/s\n", z.size(), durata,
              fotogrammi, piu_veloce / 100.0);
}

}  // namespace
