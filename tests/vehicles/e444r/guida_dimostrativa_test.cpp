// A scripted drive of the E.444R on the demo line through the running program: the real start-up,
// then only the driver's commands, left as the cab's key handlers leave them: reverser forward,
// regulation lever up, series, parallel at the full-field series notch, off at 100 km/h, then a
// service application until the train stands. Each frame is 40 ms of a tick count that moves one
// frame at a time. Speed, line current and notch are followed; with HALVICO_GRAFICI set to a folder
// they are plotted there as PNG.
#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <cstdlib>
#include <string>
#include <vector>

#include "consist/stato_convoglio.h"
#include "line/stato_linea.h"
#include "platform/application.h"
#include "platform/boxes.h"
#include "platform/clock.h"
#include "platform/timer.h"
#include "shell/avvio.h"
#include "shell/form1_controlli.h"
#include "shell/stato_corsa.h"
#include "sound/stato_suoni.h"
#include "support/cartella_programma.h"
#include "support/grafico.h"
#include "vehicles/e444r/e444r.h"

namespace {

constexpr uint32_t fotogramma_ms = 40;

// The tick count of the drive: it moves on by one frame each time the driving loop has counted a
// frame, and by a millisecond now and then while nothing is counted (the start-up's waits).
struct TickFotogrammi {
  uint32_t ms = 1000;
  int32_t visto = -1;
  int letture = 0;
  uint32_t leggi() {
    if (stato_corsa.contatore_fotogrammi != visto) {
      visto = stato_corsa.contatore_fotogrammi;
      ms += fotogramma_ms;
      letture = 0;
    } else if (++letture > 20000) {
      ms += 1;
      letture = 0;
    }
    return ms;
  }
};

// What the start of a run will set and does not yet (its routine is still a stand-in): the
// locomotive live with pantograph 1 raised, breaker closed, converter complete, air charged, brake
// handle in running position. Written once, before the driver's first command; the line supply
// gives the voltage from then on.
void locomotiva_in_linea() {
  StatoCorsa& c = stato_corsa;
  StatoMezzo& m = stato_mezzo;
  StatoConvoglio& s = stato_convoglio;
  m.interruttore_t1 = m.interruttore_t1_disegnato = 1;
  c.pantografo1_alzato = 1;
  m.volume_serbatoio_pantografo = 1;
  m.aria_serbatoio_pantografo = 9;
  m.pressione_serbatoio_pantografo = 8;
  m.interruttore_batterie_precedente = 1;
  m.interruttore_batterie = 1;
  m.interruttore_cc = 1;
  stato_e444r.interruttore_bipolare = 1;
  m.carica_batterie = 90;
  m.capacita_batterie = 200;
  m.soglia_batterie = 16;
  stato_suoni.tensione_batterie = 27;
  m.tensione_circuito_batterie = 27;
  m.interruttore_gs = 1;
  c.ir_chiuso = 1;
  stato_e444r.circuito_trazione_abilitato = 1;
  m.pressione_condotta_principale = 7;
  s.aria_condotta_principale = 8 * s.volume_condotta_principale;
  c.stadio_servizi_ausiliari = 4;
  m.volume_serbatoi_principali = 570;
  m.portata_compressori = 42;
  m.aria_serbatoi_principali = 10 * m.volume_serbatoi_principali;
  c.pressione_serbatoi_principali = 9;
  s.aria_condotta = 6 * s.volume_condotta;
  c.pressione_condotta = 5;
  s.aria_serbatoio_ausiliario = 6 * s.volume_serbatoio_ausiliario;
  s.pressione_serbatoio_ausiliario = 5;
  m.pressione_barilotto = 5;
  m.pressione_riferimento_distributore = 5;
  stato_linea.tempo_colpo_riempimento = -10;
  c.leva_freno_continuo = 5;
  stato_mezzo.volantino_freno_a_mano = 0;
}

TEST(GuidaDimostrativa, FromStandstillThroughSeriesAndParallelToHundredAndBrakeToAStop) {
  halvico_test::CartellaProgramma cartella;
  platform::set_screen_source([] { return platform::ScreenInfo{1280, 1024, 32}; });
  platform::set_box_responder([](const platform::BoxRecord&) {
    return platform::BoxAnswer{platform::kBoxYes, ""};
  });
  TickFotogrammi tick;
  platform::set_tick_source([&] { return tick.leggi(); });
  platform::set_random_source([] { return 0.5; });

  halvico_test::serie_grafico velocita{"velocita (km/h)", {}, 0, 120, {100}};
  halvico_test::serie_grafico corrente{"corrente di linea (A)", {}, 0, 1500, {1000}};
  halvico_test::serie_grafico tensione{"tensione al pantografo (V)", {}, 0, 4500, {3600}};
  halvico_test::serie_grafico tacca{"tacca del combinatore", {}, 0, 72, {45, 50, 70}};
  halvico_test::serie_grafico condotta{"condotta (bar)", {}, 3, 5.5, {3.5, 5}};

  enum class Fase { avvio, serie, parallelo, marcia, frenatura, fermo, fine };
  Fase fase = Fase::avvio;
  int visti = 0, fotogrammi = 0, fermo_da = 0;
  double massima = 0, minima = 0, salto_velocita = 0, salto_corrente = 0;
  int32_t tacca_massima = 0;
  bool passata_45 = false, passata_50 = false;
  double tempo_100 = -1, tempo_fermo = -1;
  double posizione_precedente = 0;
  bool indietro = false;

  platform::Timer utente("utente");
  utente.set_interval(static_cast<int32_t>(fotogramma_ms));
  utente.on_timer = [&] {
    StatoCorsa& c = stato_corsa;
    StatoE444r& e = stato_e444r;
    if (c.tipo_mezzo != "444R" || c.pausa != 0 || c.fine_ciclo_guida == 1) return;
    if (++visti < 5) return;
    // No speed supervision (the start takes the menu back to tolerant), and a permission to pass
    // any signal: the drive is about the train, not the line's limits.
    ControlliForm1& f = controlli_form1();
    f.v_rigoroso.set_checked(false);
    f.v_tollerante.set_checked(false);
    f.v_nessun_controllo.set_checked(true);
    stato_linea.consenso_supero_segnale = 1;
    // A run that ends starts again where the scenario starts: the train would go back.
    indietro = indietro || c.posizione_treno < posizione_precedente - 0.5;
    posizione_precedente = c.posizione_treno;
    const double t = fotogrammi * fotogramma_ms / 1000.0;
    const double kmh = c.velocita_treno * 3.6;
    if (!velocita.valori.empty()) {
      salto_velocita = std::max(salto_velocita, std::abs(kmh - velocita.valori.back()) / 3.6);
      salto_corrente = std::max(salto_corrente, std::abs(stato_mezzo.corrente_linea - corrente.valori.back()));
    }
    massima = std::max(massima, kmh);
    minima = std::min(minima, kmh);
    tacca_massima = std::max(tacca_massima, stato_mezzo.posizione_combinatore);
    passata_45 = passata_45 || stato_mezzo.posizione_combinatore == 45;
    passata_50 = passata_50 || stato_mezzo.posizione_combinatore == 50;
    velocita.valori.push_back(kmh);
    corrente.valori.push_back(stato_mezzo.corrente_linea);
    tacca.valori.push_back(stato_mezzo.posizione_combinatore);
    condotta.valori.push_back(c.pressione_condotta);
    tensione.valori.push_back(stato_linea.tensione_pantografo);
    ++fotogrammi;

    switch (fase) {
      case Fase::avvio:
        locomotiva_in_linea();
        e.comando_invertitore = 1;                     // reverser forward
        e.velocita_leva_regolazione_avviamento = 0.5;  // regulation lever up, key held
        e.leva_regolazione_avviamento_trascinamento = 1e6;
        fase = Fase::serie;
        break;
      case Fase::serie:
        // The key released with the set-point near 800 A, which keeps the parallel current clear
        // of the relays with the line's ripple; series asked once the reverser is over.
        if (stato_mezzo.leva_regolazione_avviamento >= 0.7) e.velocita_leva_regolazione_avviamento = 0;
        if (t > 2 && e.e444r_combinazione_richiesta == 0) e.e444r_combinazione_richiesta = 2;
        if (stato_mezzo.posizione_combinatore == 45) {
          e.e444r_combinazione_richiesta = 4;  // parallel
          fase = Fase::parallelo;
        }
        break;
      case Fase::parallelo:
        if (kmh >= 100) {
          tempo_100 = t;
          e.e444r_combinazione_richiesta = 0;  // off
          fase = Fase::marcia;
        }
        break;
      case Fase::marcia:
        // Coasting for 3 s, then the brake handle down to about 3.6 bar (key held, -0.8 bar/s).
        if (t > tempo_100 + 3) {
          e.velocita_leva_freno_continuo = -80;
          fase = Fase::frenatura;
        }
        break;
      case Fase::frenatura:
        if (c.leva_freno_continuo <= 3.6) e.velocita_leva_freno_continuo = 0;
        if (c.velocita_treno == 0) {
          tempo_fermo = t;
          fermo_da = fotogrammi;
          fase = Fase::fermo;
        }
        break;
      case Fase::fermo:
        if (fotogrammi - fermo_da > 50) fase = Fase::fine;
        break;
      case Fase::fine:
        break;
    }
    if (fase == Fase::fine || t > 200) {
      c.fine_ciclo_guida = 1;
      c.tipo_mezzo.clear();
    }
  };
  utente.set_enabled(true);
  avvio_programma();
  while (passo_ciclo_principale()) {
  }
  utente.set_enabled(false);
  platform::set_tick_source({});
  platform::set_random_source({});

  if (const char* d = std::getenv("HALVICO_GRAFICI")) {
    EXPECT_TRUE(halvico_test::salva_grafico_png(std::string(d) + "/guida_dimostrativa_e444r.png",
                                                {velocita, corrente, tacca, tensione, condotta},
                                                fotogramma_ms / 1000.0));
  }
  EXPECT_EQ(fase, Fase::fine) << "the drive stopped at " << fotogrammi * fotogramma_ms / 1000.0
                              << " s at " << massima << " km/h at most, notch " << tacca_massima;
  EXPECT_FALSE(indietro) << "the run ended and started again";
  // Through the combinations: series to its full-field notch 45, the transition to 50, parallel
  // notched up against the set-point towards 70, 100 km/h.
  EXPECT_TRUE(passata_45);
  EXPECT_TRUE(passata_50);
  EXPECT_GE(tacca_massima, 60);
  EXPECT_GE(massima, 100);
  EXPECT_LT(massima, 115);
  // No jumps: the speed moves less than 2.5 m/s2, the ammeter at most 2000 A/s.
  EXPECT_LT(salto_velocita, 2.5 * fotogramma_ms / 1000.0);
  EXPECT_LE(salto_corrente, 2000 * fotogramma_ms / 1000.0 + 1e-6);
  // Never backwards, and stopped at exactly 0.
  EXPECT_GE(minima, 0);
  EXPECT_EQ(velocita.valori.back(), 0.0);
  EXPECT_GT(tempo_fermo, tempo_100);
  // A realistic start: 100 km/h in well under three minutes, not in seconds.
  EXPECT_GT(tempo_100, 30);
  EXPECT_LT(tempo_100, 180);
  std::printf("[ drive    ] 100 km/h at %.1f s, standing at %.1f s, %d frames\n", tempo_100,
              tempo_fermo, fotogrammi);

}

}  // namespace
