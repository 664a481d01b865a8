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
#include <fstream>
#include <string>
#include <vector>

#include "consist/stato_convoglio.h"
#include "line/stato_linea.h"
#include "platform/sound_mixer.h"
#include "base/stato_corsa.h"
#include "sound/stato_suoni.h"
#include "support/cartella_programma.h"
#include "support/guida_prova.h"
#include "support/grafico.h"
#include "support/wav.h"
#include "vehicles/e444r/e444r_interno.h"

namespace {

using halvico_test::locomotiva_in_linea;

constexpr uint32_t fotogramma_ms = 40;

TEST(GuidaDimostrativa, FromStandstillThroughSeriesAndParallelToHundredAndBrakeToAStop) {
  halvico_test::CartellaProgramma cartella;
  halvico_test::ProgrammaProva programma;

  halvico_test::serie_grafico velocita{"velocita (km/h)", {}, 0, 120, {100}};
  halvico_test::serie_grafico corrente{"corrente di linea (A)", {}, 0, 1500, {1000}};
  halvico_test::serie_grafico tensione{"tensione al pantografo (V)", {}, 0, 4500, {3600}};
  halvico_test::serie_grafico tacca{"tacca del combinatore", {}, 0, 72, {45, 50, 70}};
  halvico_test::serie_grafico condotta{"condotta (bar)", {}, 3, 5.5, {3.5, 5}};

  enum class Fase { avvio, serie, parallelo, marcia, frenatura, fermo, fine };
  Fase fase = Fase::avvio;
  int fotogrammi = 0, fermo_da = 0;
  double massima = 0, minima = 0, salto_velocita = 0, salto_corrente = 0;
  int32_t tacca_massima = 0;
  bool passata_45 = false, passata_50 = false;
  double tempo_100 = -1, tempo_fermo = -1;
  double posizione_precedente = 0;
  bool indietro = false;
  // The mix, pulled from a manual mixer a frame's worth at a time: its loudest sample, the horn
  // (on for 1 s from 100 km/h) heard just after its release and silent later, and the motor
  // synthesis's phase with the speed.
  stato_suoni.oggetto_directsound = platform::SoundMixer::open_manual();
  std::vector<int16_t> registrazione;
  const bool registra = std::getenv("HALVICO_SUONI") != nullptr;
  int32_t picco = 0;
  int tromba_dopo_rilascio = -1, tromba_piu_tardi = -1;
  struct campione_motori {
    double t, fase, kmh;
  };
  std::vector<campione_motori> motori;
  // How long each disconnector click held the controller (frames): from the traction circuit's
  // request through the click to the end of its 700 ms timer.
  std::vector<int> disinserzioni;
  int disinserzione_da = 0;

  programma.guida([&] {
    StatoCorsa& c = stato_corsa;
    StatoE444r& e = stato_e444r;
    halvico_test::guida_senza_limiti();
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

    const std::vector<int16_t> mix = stato_suoni.oggetto_directsound->advance(
        static_cast<int>(platform::kMixRate * fotogramma_ms / 1000));
    for (int16_t x : mix) picco = std::max<int32_t>(picco, std::abs(int32_t{x}));
    if (registra) registrazione.insert(registrazione.end(), mix.begin(), mix.end());
    motori.push_back({t, stato_suoni.motori_fase, kmh});
    if (e.stato_suono_disinserzione != 0) {
      ++disinserzione_da;
    } else if (disinserzione_da > 0) {
      disinserzioni.push_back(disinserzione_da);
      disinserzione_da = 0;
    }
    if (tempo_100 > 0) {
      stato_suoni.comando_tromba = t < tempo_100 + 1 ? 1 : 0;
      const int suona = stato_suoni.buffer_tromba && stato_suoni.buffer_tromba->get_status() != 0;
      if (tromba_dopo_rilascio < 0 && t >= tempo_100 + 1.2) tromba_dopo_rilascio = suona;
      if (tromba_piu_tardi < 0 && t >= tempo_100 + 4) tromba_piu_tardi = suona;
    }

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
    return fase != Fase::fine && t <= 200;
  });

  if (const char* d = std::getenv("HALVICO_GRAFICI")) {
    EXPECT_TRUE(halvico_test::salva_grafico_png(std::string(d) + "/guida_dimostrativa_e444r.png",
                                                {velocita, corrente, tacca, tensione, condotta},
                                                fotogramma_ms / 1000.0));
  }
  EXPECT_EQ(fase, Fase::fine) << "the drive stopped at " << fotogrammi * fotogramma_ms / 1000.0
                              << " s at " << massima << " km/h at most, notch " << tacca_massima;
  EXPECT_FALSE(indietro) << "the run ended and started again";

  // The sounds: nothing clips; the horn's tail is heard after the release and then ends; the motor
  // whine's pitch (the phase's rate) follows the speed.
  EXPECT_LT(picco, 32767);
  EXPECT_GT(picco, 1000);
  EXPECT_EQ(tromba_dopo_rilascio, 1);
  EXPECT_EQ(tromba_piu_tardi, 0);
  auto passo_fase = [&](double kmh) {
    for (size_t i = 0; i + 25 < motori.size(); ++i) {
      if (motori[i].kmh >= kmh) {
        const campione_motori &a = motori[i], &b = motori[i + 25];
        return (b.fase - a.fase) / (b.t - a.t) / ((a.kmh + b.kmh) / 2);
      }
    }
    return 0.0;
  };
  // Running down from parallel at speed clicks the disconnector, and each click frees the
  // controller again after the click and its 700 ms (the clicks last 0.4 to 0.45 s).
  ASSERT_FALSE(disinserzioni.empty());
  for (int d : disinserzioni) EXPECT_LE(d * fotogramma_ms / 1000.0, 0.45 + 0.7 + 0.1) << d << " frames";
  const double a30 = passo_fase(30), a80 = passo_fase(80);
  EXPECT_GT(a30, 0);
  EXPECT_NEAR(a80 / a30, 1.0, 0.1) << "phase rate per km/h at 30 and at 80 km/h";
  if (registra) {
    std::string pcm(reinterpret_cast<const char*>(registrazione.data()), registrazione.size() * 2);
    std::ofstream(std::string(std::getenv("HALVICO_SUONI")) + "/guida_dimostrativa_e444r.wav",
                  std::ios::binary)
        << halvico_test::wav_image(platform::kMixChannels, platform::kMixRate, 16, pcm);
  }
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

namespace {

// Turning the cab-signal repeater's key on vents the brake pipe only while the initial discharge
// sounds: the end of the recording (its timer) ends the venting, and the handle recharges the pipe.
TEST(GuidaDimostrativa, RepeaterKeyVentsThePipeOnlyUntilTheInitialDischargeEnds) {
  halvico_test::CartellaProgramma cartella;
  halvico_test::ProgrammaProva programma;

  struct Campione {
    int32_t scarica;
    double condotta;
  };
  std::vector<Campione> campioni;
  int fotogrammi = 0;
  programma.guida([&] {
    StatoCorsa& c = stato_corsa;
    if (fotogrammi == 0) locomotiva_in_linea();
    stato_linea.partenza_senza_sosta = 1;
    ++fotogrammi;
    if (fotogrammi == 100) stato_mezzo.chiave_rs = 1;  // 4 s on, the pipe charged
    if (fotogrammi >= 100) campioni.push_back({c.scarica_iniziale_rs, c.pressione_condotta});
    return fotogrammi <= 250;
  });

  ASSERT_GT(campioni.size(), 100u);
  // The discharge starts with the key and lasts as long as its recording (1.5 s), within a frame.
  size_t inizio = 0, fine = 0;
  while (inizio < campioni.size() && campioni[inizio].scarica == 0) ++inizio;
  fine = inizio;
  while (fine < campioni.size() && campioni[fine].scarica != 0) ++fine;
  ASSERT_LT(inizio, 3u) << "the key started no discharge";
  ASSERT_LT(fine, campioni.size()) << "the discharge never ended";
  EXPECT_NEAR(static_cast<double>(fine - inizio) * fotogramma_ms / 1000.0, 1.5, 0.1);
  // The pipe falls while it vents and not after: from the end of the discharge it only recovers.
  EXPECT_LT(campioni[fine - 1].condotta, campioni[inizio].condotta - 0.1);
  double minima = campioni[fine].condotta;
  for (size_t i = fine; i < campioni.size(); ++i) minima = std::min(minima, campioni[i].condotta);
  EXPECT_GT(minima, campioni[fine].condotta - 0.02);
  EXPECT_GT(campioni.back().condotta, campioni[fine].condotta);
}

}  // namespace
