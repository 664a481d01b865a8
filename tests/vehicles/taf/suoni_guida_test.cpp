// The TAF's sounds in a drive of the demo line through the running program with the keyboard alone:
// the demo scenario's unit made ready to go, the driver puts the brakes in running position, the
// reverser forward and the manual torque lever up, lets it back, brakes with the brake valve and
// releases it again; 60 s of the drive are recorded from the mixer's test mode a frame's worth at a
// time (to a WAV in the folder named by HALVICO_SUONI when set). The motor voices follow the speed,
// the brake's application and release are heard with the driver's moves, the clicks of the torque
// lever's detents and of the brake valve's steps come as the levers pass them, the points and rail
// joints of Prato Centrale's exit throat sound as the train's head passes them (the points' frog
// clunking 16 m on, the joints axle by axle under the leading car at this pace), and nothing clips.
#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <cstdio>
#include <map>
#include <string>
#include <vector>

#include "base/stato_corsa.h"
#include "line/stato_linea.h"
#include "line/tipi_oggetto.h"
#include "platform/keys.h"
#include "platform/sound_mixer.h"
#include "sound/stato_suoni.h"
#include "support/cartella_programma.h"
#include "support/corsa_intera.h"
#include "support/guida_prova.h"
#include "support/suoni_e646_prova.h"
#include "support/suoni_file.h"
#include "support/unita_taf_prova.h"
#include "vehicles/taf/stato_taf.h"
#include "vehicles/taf/taf.h"

namespace {

using halvico_test::passo_guida;
using halvico_test::rms_db;

constexpr uint32_t fotogramma_ms = 40;
constexpr double durata_s = 60;

bool suona(const buffer_suono& b) { return b && b->get_status() != 0; }

// A sound started in the frame just run: playing, and less than 20 ms in (the mixer has not moved
// since the frame began).
bool partito(const buffer_suono& b) {
  return suona(b) && b->get_current_position().play < b->get_format().average_bytes_per_second / 50;
}

// A sound heard: when (s into the recording) and where the train's head was.
struct Evento {
  double t, posizione;
};

// The time at which a value recorded frame by frame first reaches `livello` going the given way
// after `da` s, interpolated between frames; -1 if never.
double quando(const std::vector<double>& valori, double livello, bool salendo, double da) {
  for (size_t i = 1; i < valori.size(); ++i) {
    const double a = valori[i - 1], b = valori[i];
    if (double(i) * fotogramma_ms / 1000.0 < da) continue;
    if (salendo ? (a < livello && b >= livello) : (a > livello && b <= livello))
      return (double(i - 1) + (livello - a) / (b - a)) * fotogramma_ms / 1000.0;
  }
  return -1;
}

// The line's objects of one kind between two positions of the train's head.
std::vector<double> oggetti_tra(uint8_t tipo, double da, double a) {
  std::vector<double> x;
  for (size_t k = 0; k < stato_linea.tratte.size(); ++k)
    for (const record_oggetto_linea& o : stato_linea.tratte[k].oggetti) {
      const double p = 50.0 * double(k) + o.p4;
      if (o.tipo == tipo && p > da && p < a) x.push_back(p);
    }
  std::sort(x.begin(), x.end());
  return x;
}

TEST(SuoniGuidaTaf, SixtySecondsDrivenByKeysMixTheMotorVoicesWithTheSpeedAndTheBrakeWithTheValve) {
  StatoCorsa& c = stato_corsa;
  StatoMezzo& m = stato_mezzo;
  StatoTaf& t = stato_taf;
  StatoSuoni& s = stato_suoni;
  halvico_test::CartellaProgramma cartella;
  cartella.usa_linea("Prato_Vaiano", "546");
  ASSERT_TRUE(cartella.modifica_scenario("Prato_Vaiano_546.si3", halvico_test::unita_pronta));
  cartella.copia_dal_programma("TAF/suoni");
  halvico_test::ProgrammaProva programma;
  s.oggetto_directsound = platform::SoundMixer::open_manual();
  std::vector<int16_t> mix;
  std::vector<double> kmh;
  double tempo_frenatura = -1, tempo_sfrenatura = -1;
  auto registrati = [&] { return static_cast<double>(kmh.size()) * fotogramma_ms / 1000.0; };
  // Frame by frame: the head's position, the brake valve and the manual torque lever; what started.
  std::vector<double> posizioni, maniglia, leva;
  std::vector<Evento> scambi, giunzioni;
  std::map<std::string, std::vector<double>> scatti;
  const std::pair<const char*, buffer_suono*> slot_scatti[] = {
      {"dis1", &s.buffer_dis1}, {"dis2", &s.buffer_dis2},   {"dis3", &s.buffer_dis3},
      {"freno_a_mano", &s.buffer_freno_a_mano}, {"lcm_a", &s.buffer_lcm_a}, {"lcm_b", &s.buffer_lcm_b}};

  const std::vector<passo_guida> passi = {
      {"freno continuo in marcia", 'V', 0, true, [&] { return c.leva_freno_continuo >= 5.0; }, 200},
      {"freno moderabile sfrenato", 'X', 0, true, [&] { return m.leva_freno_moderabile <= 0; }, 200},
      {"invertitore avanti", 'A', 0, false, [&] { return m.invertitore == 1; }, 100},
      {"coppia su", platform::VK_UP, 0, true, [&] { return t.leva_coppia_manuale >= 0.5; }, 200},
      {"in trazione", 0, 0, false, [&] { return registrati() >= 35; }, 1500},
      {"coppia a zero", platform::VK_DOWN, 0, true, [&] { return t.leva_coppia_manuale <= 0; }, 200},
      {"frenatura", 'B', 0, true, [&] { return c.leva_freno_continuo <= 4.0; }, 200},
      {"frenato", 0, 0, false, [&] { return registrati() >= 50; }, 500},
      {"sfrenatura", 'V', 0, true, [&] { return c.leva_freno_continuo >= 5.0; }, 200},
      {"fine", 0, 0, false, [&] { return registrati() >= durata_s; }, 500},
  };
  halvico_test::SequenzaPassi sequenza(passi);
  int fotogrammi = 0;
  programma.guida(
      [&] {
        halvico_test::guida_senza_limiti();
        ++fotogrammi;
        // What the frame just run started plays from the start of its block of the mix.
        const double adesso = registrati();
        posizioni.push_back(c.posizione_treno);
        maniglia.push_back(c.leva_freno_continuo);
        leva.push_back(t.leva_coppia_manuale);
        if (partito(s.buffer_scambi)) scambi.push_back({adesso, c.posizione_treno});
        if (partito(s.buffer_giunzioni1) || partito(s.buffer_giunzioni2)) giunzioni.push_back({adesso, c.posizione_treno});
        for (const auto& [nome, slot] : slot_scatti)
          if (partito(*slot)) scatti[nome].push_back(adesso);
        const std::vector<int16_t> blocco =
            s.oggetto_directsound->advance(static_cast<int>(platform::kMixRate * fotogramma_ms / 1000));
        mix.insert(mix.end(), blocco.begin(), blocco.end());
        kmh.push_back(c.velocita_treno * 3.6);
        if (tempo_frenatura < 0 && suona(s.buffer_freno)) tempo_frenatura = registrati();
        if (tempo_frenatura >= 0 && tempo_sfrenatura < 0 && suona(s.buffer_sfreno)) tempo_sfrenatura = registrati();
        return sequenza.fotogramma(fotogrammi * fotogramma_ms / 1000.0);
      },
      4, fotogramma_ms, "TAF");

  ASSERT_FALSE(sequenza.fallita()) << "the drive stuck at \"" << sequenza.dove() << "\" after " << fotogrammi
                                   << " frames";
  EXPECT_NEAR(registrati(), durata_s, 0.1);
  const double massima = *std::max_element(kmh.begin(), kmh.end());
  EXPECT_GT(massima, 30);
  // The brake applied after the 35 s of traction, released after the 50th second.
  EXPECT_GT(tempo_frenatura, 35);
  EXPECT_GT(tempo_sfrenatura, 50);
  const int picco = halvico_test::picco_mix(mix);
  EXPECT_LT(picco, 32767) << "clipped";
  EXPECT_GT(picco, 2000) << "silent";

  // The motor voices: over 0.1 s of steady pulling the band voice's frequency is the strongest of
  // the mix between 400 Hz and 2.5 kHz.
  halvico_test::SuonoFile suono;
  suono.formato.samples_per_second = platform::kMixRate;
  for (size_t i = 0; i < mix.size(); i += 2) suono.campioni.push_back(mix[i]);
  int misurati = 0;
  for (double v : {20.0, 30.0}) {
    const auto it = std::find_if(kmh.begin(), kmh.end(), [&](double x) { return x >= v; });
    ASSERT_NE(it, kmh.end()) << v;
    const double quando = double(it - kmh.begin() + 1) * fotogramma_ms / 1000.0;
    c.velocita_treno = *it / 3.6;
    double wa = 0, qa = 0, wb = 0, qb = 0;
    int32_t fascia = 0;
    taf::suoni_fascia_velocita(wa, qa, wb, qb, fascia);
    const size_t fine = suono.campione(quando), inizio = fine - suono.campione(0.1);
    EXPECT_NEAR(halvico_test::piu_forte(suono, inizio, fine - inizio, 400, 2500), wa >= wb ? qa : qb, 25) << v;
    ++misurati;
  }
  EXPECT_EQ(misurati, 2);
  // The points and joints the head passed, each heard as it came over them: the points once, the
  // joints, below their 40 km/h, once for each axle of the leading car (2.55, 17.7 and 20.25 m
  // behind the head; the last may fall on the same sound tick as the cut of source 1 at 20 m).
  // Nothing else.
  constexpr double un_fotogramma = fotogramma_ms / 1000.0;
  const auto vicino = [&](const std::vector<Evento>& eventi, double t) {
    return std::count_if(eventi.begin(), eventi.end(), [&](const Evento& e) { return std::abs(e.t - t) <= 2 * un_fotogramma; });
  };
  const std::vector<double> punti_scambi = oggetti_tra(oggetto_scambio, posizioni.front(), posizioni.back());
  const std::vector<double> punti_giunzioni = oggetti_tra(oggetto_zona_tipo_rotaia, posizioni.front(), posizioni.back());
  ASSERT_GE(punti_scambi.size(), 2u) << "Prato Centrale's exit throat";
  ASSERT_GE(punti_giunzioni.size(), 2u) << "past the departure signals and past the points";
  EXPECT_EQ(scambi.size(), punti_scambi.size());
  for (double x : punti_scambi) EXPECT_EQ(vicino(scambi, quando(posizioni, x, true, 0)), 1) << "points at " << x;
  // Each set of points sounds its frog: the recording of the speed band the train was in (made at
  // the band's lowest speed) has the leading axle drop into the frog 16.12 m after the points' start,
  // and the mix has the clunk there.
  for (const Evento& e : scambi) {
    const double kmh_passaggio = kmh[size_t(e.t / un_fotogramma)];
    double fascia = 5;
    for (double f : {10, 15, 20, 25, 35, 45, 60, 75, 95, 120, 150, 185, 225})
      if (kmh_passaggio > f) fascia = f;
    ASSERT_GE(fascia, 15) << "points at " << e.posizione << " m passed fast enough for the frog to be in the recording";
    const double cuore = e.t + 0.05 + 16.12 / (fascia / 3.6);
    EXPECT_GT(rms_db(suono, suono.campione(cuore), suono.campione(cuore + 0.05)),
              rms_db(suono, suono.campione(cuore - 0.6), suono.campione(cuore - 0.1)) + 6)
        << "the frog of the points at " << e.posizione << " m, at " << cuore << " s";
  }
  const double assi[] = {0, 2.55, 17.7, 20.25};
  std::vector<double> colpi_attesi;
  for (double x : punti_giunzioni) {
    const double t = quando(posizioni, x, true, 0);
    ASSERT_GE(t, 0);
    ASSERT_LT(kmh[size_t(t / un_fotogramma)], 40) << "joint at " << x << " passed axle by axle";
    for (double d : assi) {
      colpi_attesi.push_back(quando(posizioni, x + d, true, 0));
      if (d < 20) {
        EXPECT_EQ(vicino(giunzioni, colpi_attesi.back()), 1) << "joint at " << x << ", axle at " << d << " m";
      }
    }
  }
  for (const Evento& e : giunzioni)
    EXPECT_TRUE(std::any_of(colpi_attesi.begin(), colpi_attesi.end(), [&](double t) { return std::abs(e.t - t) <= 2 * un_fotogramma; }))
        << "a joint heard at " << e.posizione << " m";
  // Each joint's first hit stands out of the mix.
  for (double x : punti_giunzioni) {
    const double t = quando(posizioni, x, true, 0);
    const auto e = std::find_if(giunzioni.begin(), giunzioni.end(), [&](const Evento& g) { return std::abs(g.t - t) <= 2 * un_fotogramma; });
    ASSERT_NE(e, giunzioni.end()) << "joint at " << x;
    EXPECT_GT(rms_db(suono, suono.campione(e->t), suono.campione(e->t + 0.03)),
              rms_db(suono, suono.campione(e->t - 0.4), suono.campione(e->t - 0.05)) + 6)
        << "joint at " << x;
  }

  // The clicks of the brake valve's steps and of the manual torque lever's detents, each when the
  // lever's follower (0.03 from the lever, on the side it comes from) reaches the step: going down
  // and coming back, each step once each way, nothing more.
  const struct {
    const char* slot;
    double giu, su;  // the lever's value at which the slot clicks coming down, going up
    const std::vector<double>& valori;
  } passi_scatti[] = {
      {"dis1", 4.885 - 0.03, 4.785 + 0.03, maniglia}, {"dis2", 4.785 - 0.03, 4.685 + 0.03, maniglia},
      {"dis3", 4.685 - 0.03, 4.3 + 0.03, maniglia},   {"freno_a_mano", 4.3 - 0.03, 4.885 + 0.03, maniglia},
      {"lcm_a", 0.06 - 0.03, 0.06 + 0.03, leva},      {"lcm_b", 0.16 - 0.03, 0.16 + 0.03, leva},
  };
  for (const auto& p : passi_scatti) {
    SCOPED_TRACE(p.slot);
    const std::vector<double>& v = scatti[p.slot];
    ASSERT_EQ(v.size(), 2u);
    std::vector<double> attesi = {quando(p.valori, p.giu, false, 0), quando(p.valori, p.su, true, 0)};
    std::sort(attesi.begin(), attesi.end());
    for (size_t k = 0; k < 2; ++k) {
      EXPECT_GE(attesi[k], 0);
      EXPECT_NEAR(v[k], attesi[k], 2 * un_fotogramma);
    }
  }
  EXPECT_TRUE(halvico_test::scrivi_mix(mix, "guida_tastiera_taf.wav"));
  std::printf("[ sounds   ] %.1f s recorded, %.1f km/h at most, brake at %.1f s, release at %.1f s, peak %d\n",
              registrati(), massima, tempo_frenatura, tempo_sfrenatura, picco);
}

}  // namespace
