// The TAF's sounds through the running program on the demo line's TAF scenario (546) made ready to
// go: the start-up loads it as a user's start does, the unit is brought to the state of its start
// record and its sound set is loaded, then frame by frame its equipment steps run, the vehicle
// record's sound tick and the event sounds play, and a manual mixer is pulled a frame's worth at a
// time. The driver pulls on the manual torque lever to 62 km/h, lets it back, brakes with the brake
// valve at 4.0 bar and releases it again. The mix is measured (with HALVICO_SUONI set to a folder
// it is written there as taf_corsa.wav): the motor voices follow the speed, the converter's note
// changes above 60 km/h, the brake's application and release sounds follow the pipe, points and
// joints put on the line sound where they lie, and nothing clips.
#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <cstdlib>
#include <iterator>
#include <fstream>
#include <string>
#include <vector>

#include "base/stato_corsa.h"
#include "line/stato_linea.h"
#include "platform/sound_mixer.h"
#include "sound/stato_suoni.h"
#include "support/cartella_programma.h"
#include "support/guida_prova.h"
#include "support/linea_memoria.h"
#include "support/suoni_file.h"
#include "support/temp_folder.h"
#include "support/unita_taf_prova.h"
#include "support/wav.h"
#include "vehicles/comune/ciclo_guida_vuoto.h"
#include "vehicles/mezzi.h"
#include "vehicles/taf/taf.h"

namespace {

constexpr int fotogramma_ms = 40;
constexpr int frame_mix = platform::kMixRate * fotogramma_ms / 1000;

// One frame of the unit's equipment steps in the order of its driving loop.
void equipaggiamento() {
  for (void (*passo)() : {taf::calcola_compressore_pa, taf::calcola_batterie, taf::calcola_corrente_ausiliari,
                          taf::aggiorna_trazione, +[] { taf::aggiorna_alimentazione_linea(1); }, taf::calcola_moto_treno,
                          taf::calcola_serbatoi_principali})
    passo();
}

// The sound states the start of a run leaves: the first frame of each switch and click silent, the
// brake air waiting for the handle to be seen in service once.
void suoni_avvio_corsa() {
  taf::prepara_suoni_corsa();
  taf::suoni_carica_mezzo();
  taf::suoni_motori();
  taf::suoni_ripristina_mezzo();
  stato_suoni.stato_suono_freno = 2;
}

enum class Fase { trazione, leva_a_zero, frenatura, rilascio, fine };

struct Istante {
  double t, kmh, posizione, condotta, frequenza_c;
  bool freno, sfreno;
};

TEST(SuoniCorsaTaf, TheDemoLinesTafSoundsFollowItsSpeedBrakeAndLine) {
  halvico_test::CartellaProgramma cartella;
  cartella.usa_linea("Prato_Vaiano", "546");
  ASSERT_TRUE(cartella.modifica_scenario("Prato_Vaiano_546.si3", halvico_test::unita_pronta));
  // The TAF's sounds as the build made them.
  cartella.copia_dal_programma("TAF/suoni");
  halvico_test::ProgrammaProva programma;
  // The unit's steps and sound calls are the test's own, a frame's worth of mix after each: the run
  // goes on the shell's empty loop rather than the unit's, whose steps would move it too.
  stato_mezzo.voci[2].ciclo_guida = ciclo_guida_vuoto;
  stato_suoni.oggetto_directsound = platform::SoundMixer::open_manual();

  std::vector<int16_t> mix;  // interleaved stereo at kMixRate
  std::vector<Istante> istanti;
  std::vector<double> scambi_sentiti, giunzioni_sentite;
  const platform::SoundBuffer* scambi_prima = nullptr;
  const platform::SoundBuffer* giunzioni_prima[2] = {nullptr, nullptr};
  Fase fase = Fase::trazione;
  bool preparata = false;
  int fotogrammi = 0, dal_rilascio = 0;
  double partenza = 0;
  programma.guida(
      [&] {
        StatoCorsa& c = stato_corsa;
        StatoTaf& t = stato_taf;
        StatoSuoni& s = stato_suoni;
        halvico_test::guida_senza_limiti();
        if (!preparata) {
          halvico_test::unita_taf_dallo_stato_iniziale();
          taf::aggiorna_alimentazione_linea(0);
          stato_suoni.oggetto_directsound = platform::SoundMixer::open_manual();
          suoni_avvio_corsa();
          // Past Prato Centrale's exit throat, whose crossover (770 m) and joint (800 m, heard per
          // axle below 40 km/h) the line has, one more joint and set of points ahead of the train:
          // the joint heard from its band file above 20 km/h.
          halvico_test::metti_oggetto(21, 51, 2, 20, 0, 0);
          halvico_test::metti_oggetto(22, 50, 2, 0, 0, 30);
          scambi_prima = s.buffer_scambi.get();
          giunzioni_prima[0] = s.buffer_giunzioni1.get();
          giunzioni_prima[1] = s.buffer_giunzioni2.get();
          partenza = c.posizione_treno;
          stato_mezzo.volantino_freno_a_mano = stato_mezzo.leva_freno_moderabile = 0;
          stato_mezzo.invertitore = 1;
          preparata = true;
          return true;
        }
        // The driver: the torque lever at half travel to 62 km/h, back to 0, the brake valve at
        // 4.0 bar once the effort has gone, back to running position at 30 km/h.
        const double kmh = c.velocita_treno * 3.6;
        t.leva_coppia_manuale = fase == Fase::trazione ? 0.5 : 0;
        c.leva_freno_continuo = fase == Fase::frenatura ? 4.0 : 5.0;
        if (fase == Fase::trazione && kmh >= 62)
          fase = Fase::leva_a_zero;
        else if (fase == Fase::leva_a_zero && t.sforzo_carrello_1 == 0)
          fase = Fase::frenatura;
        else if (fase == Fase::frenatura && kmh < 30)
          fase = Fase::rilascio;
        else if (fase == Fase::rilascio && ++dal_rilascio > 125)
          fase = Fase::fine;
        equipaggiamento();
        // The sound tick as the program calls it, through the vehicle record, and the frame's event
        // sounds.
        voci_mezzo_attivo()->suoni_aggiorna();
        taf::suoni_eventi();
        const std::vector<int16_t> pezzo = s.oggetto_directsound->advance(frame_mix);
        mix.insert(mix.end(), pezzo.begin(), pezzo.end());

        if (s.buffer_scambi.get() != scambi_prima) scambi_sentiti.push_back(c.posizione_treno);
        scambi_prima = s.buffer_scambi.get();
        const platform::SoundBuffer* g[2] = {s.buffer_giunzioni1.get(), s.buffer_giunzioni2.get()};
        for (int k = 0; k < 2; ++k) {
          if (g[k] != giunzioni_prima[k]) giunzioni_sentite.push_back(c.posizione_treno);
          giunzioni_prima[k] = g[k];
        }
        istanti.push_back({fotogrammi * fotogramma_ms / 1000.0, kmh, c.posizione_treno, c.pressione_condotta,
                           t.frequenza_voce_c, s.buffer_freno && s.buffer_freno->get_status() != 0,
                           s.buffer_sfreno && s.buffer_sfreno->get_status() != 0});
        ++fotogrammi;
        // (About 65 s of drive: the pull to 62 km/h is up the climb from 800 m.)
        return fase != Fase::fine && fotogrammi < 90000 / fotogramma_ms;
      },
      4, fotogramma_ms, "TAF");
  ASSERT_TRUE(preparata);
  ASSERT_FALSE(istanti.empty());
  EXPECT_EQ(fase, Fase::fine);
  EXPECT_FALSE(halvico_test::fine_corsa_mostrata());

  // The mix as one channel.
  halvico_test::SuonoFile suono;
  suono.formato.samples_per_second = platform::kMixRate;
  for (size_t i = 0; i < mix.size(); i += 2) suono.campioni.push_back(mix[i]);
  int picco = 0;
  for (int16_t x : mix) picco = std::max(picco, std::abs(int(x)));
  EXPECT_LT(picco, 32767);  // the mix stops at full scale: a sample there would be clipped
  EXPECT_GT(picco, 3000);
  if (const char* d = std::getenv("HALVICO_SUONI")) {
    std::vector<uint8_t> pcm(mix.size() * 2);
    for (size_t i = 0; i < mix.size(); ++i) {
      pcm[2 * i] = uint8_t(uint16_t(mix[i]) & 0xFF);
      pcm[2 * i + 1] = uint8_t(uint16_t(mix[i]) >> 8);
    }
    std::ofstream(std::string(d) + "/taf_corsa.wav", std::ios::binary)
        << halvico_test::wav_image(2, platform::kMixRate, 16, std::string(pcm.begin(), pcm.end()));
  }

  // The motor voices: in a quarter second of steady pulling the band voice's frequency is the
  // strongest of the mix between 400 Hz and 2.5 kHz.
  int misurati = 0;
  for (double kmh : {20.0, 45.0}) {
    const auto it = std::find_if(istanti.begin(), istanti.end(), [&](const Istante& x) { return x.kmh >= kmh; });
    ASSERT_NE(it, istanti.end());
    stato_corsa.velocita_treno = it->kmh / 3.6;
    double wa = 0, qa = 0, wb = 0, qb = 0;
    int32_t fascia = 0;
    taf::suoni_fascia_velocita(wa, qa, wb, qb, fascia);
    const double attesa = wa >= wb ? qa : qb;
    const size_t fine = suono.campione(it->t), inizio = fine - suono.campione(0.1);
    const double misura = halvico_test::piu_forte(suono, inizio, fine - inizio, 400, 2500);
    EXPECT_NEAR(misura, attesa, 25) << kmh << " km/h";
    ++misurati;
  }
  EXPECT_EQ(misurati, 2);

  // The converter's note: 605 Hz below 60 km/h, gliding to 474 Hz in about 1.1 s past it.
  const auto sessanta =
      std::find_if(istanti.begin(), istanti.end(), [](const Istante& x) { return x.kmh > 60; });
  ASSERT_NE(sessanta, istanti.end());
  // (The sound tick may run between frames, so it sees the speed a little later than the frame.)
  const auto prima = std::find_if(istanti.begin(), istanti.end(), [](const Istante& x) { return x.kmh > 59.8; }) - 1;
  EXPECT_EQ(prima->frequenza_c, 605);
  const auto scende = std::find_if(prima, istanti.end(), [](const Istante& x) { return x.frequenza_c < 605; });
  const auto arrivata = std::find_if(scende, istanti.end(), [](const Istante& x) { return x.frequenza_c == 474; });
  ASSERT_NE(arrivata, istanti.end());
  EXPECT_LT(std::abs(scende->kmh - 60), 0.2);
  EXPECT_NEAR(arrivata->t - (scende - 1)->t, 1.1, 0.05);

  // The brake: the application sound while the pipe falls, the release sound while it fills.
  const auto frena = std::find_if(istanti.begin(), istanti.end(), [](const Istante& x) { return x.freno; });
  ASSERT_NE(frena, istanti.end());
  EXPECT_LT(frena->condotta, 5.0);
  EXPECT_GT(frena->condotta, 4.8);
  const auto rilascia = std::find_if(frena, istanti.end(), [](const Istante& x) { return x.sfreno; });
  ASSERT_NE(rilascia, istanti.end());
  EXPECT_LT(rilascia->condotta, 4.3);
  for (auto it = frena; it != istanti.end(); ++it) {
    if (it->freno) {
      EXPECT_LE(it->condotta, (it - 1)->condotta + 1e-9) << it->t;
    }
    if (it->sfreno && it > rilascia + 2) {
      EXPECT_GE(it->condotta, (it - 1)->condotta - 1e-9) << it->t;
    }
  }

  // The line's points and joints: each object passed is heard where it lies.
  std::vector<double> scambi_linea, giunzioni_linea;
  const double arrivo = istanti.back().posizione;
  for (size_t k = 0; k < stato_linea.tratte.size(); ++k)
    for (const record_oggetto_linea& o : stato_linea.tratte[k].oggetti) {
      const double x = 50.0 * double(k) + o.p4;
      if (x <= partenza + 30 || x >= arrivo - 30) continue;
      if (o.tipo == 50) scambi_linea.push_back(x);
      if (o.tipo == 51) giunzioni_linea.push_back(x);
    }
  EXPECT_EQ(scambi_linea.size(), 2u);
  EXPECT_EQ(giunzioni_linea.size(), 2u);
  for (double x : scambi_linea)
    EXPECT_TRUE(std::any_of(scambi_sentiti.begin(), scambi_sentiti.end(),
                            [&](double y) { return y >= x && y < x + 2; }))
        << "points at " << x;
  for (double x : giunzioni_linea)
    EXPECT_TRUE(std::any_of(giunzioni_sentite.begin(), giunzioni_sentite.end(),
                            [&](double y) { return y >= x && y < x + 2; }))
        << "joint at " << x;
}

}  // namespace
