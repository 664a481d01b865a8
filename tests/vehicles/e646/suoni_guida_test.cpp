// The E.646's sounds in a drive of the demo line through the running program with the keyboard
// alone: the driver readies the locomotive and waits for the brake's air to settle, and from the
// reverser on, 60 s of the drive are
// recorded from the mixer's test mode a frame's worth at a time (to a WAV in the folder named by
// HALVICO_SUONI when set): the controller notched up to the series' economy notch at a driver's
// pace, held there, wound back and the brake applied. The motor tone follows the speed, every notch
// up clicks in its frame (but those taken while the first engagement's transition sounds), nothing
// clips.
#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <cstdio>
#include <vector>

#include "base/stato_corsa.h"
#include "platform/keys.h"
#include "platform/sound_mixer.h"
#include "sound/stato_suoni.h"
#include "support/cartella_programma.h"
#include "support/guida_e646.h"
#include "support/guida_prova.h"
#include "support/suoni_e646_prova.h"
#include "vehicles/e646/e646.h"

namespace {

using halvico_test::passo_guida;

constexpr uint32_t fotogramma_ms = 40;
constexpr double durata_s = 60;

TEST(SuoniGuidaE646, SixtySecondsDrivenByKeysMixTheMotorToneWithTheSpeedAndAClickForEveryNotch) {
  halvico_test::CartellaProgramma cartella;
  cartella.usa_linea("Prato_Vaiano", "2315");
  cartella.copia_dal_programma("646/suoni");
  cartella.copia_dal_programma("646/bmp");
  halvico_test::ProgrammaProva programma;
  stato_suoni.oggetto_directsound = platform::SoundMixer::open_manual();

  StatoCorsa& c = stato_corsa;
  StatoMezzo& m = stato_mezzo;
  StatoE646& e = stato_e646;
  halvico_test::mix_guida_e646 g;
  g.passo_s = fotogramma_ms / 1000.0;
  auto registrati = [&] { return static_cast<double>(g.velocita.size()) * g.passo_s; };

  std::vector<passo_guida> passi = halvico_test::passi_preparazione_e646();
  // The brake pipe charged and its air heard no more: the reverser's click thrown over the
  // release's hiss can add up past the mix's range, as loud as both sounds are.
  passi.push_back({"aria ferma", 0, 0, false,
                   [] {
                     const auto& sfreno = stato_suoni.buffer_sfreno;
                     return !sfreno || (sfreno->get_status() & platform::kSoundPlaying) == 0;
                   },
                   2500});
  const size_t preparazione = passi.size();
  const std::vector<passo_guida> guida = {
      {"invertitore avanti", 'A', 0, false, [&] { return m.invertitore == 1; }, 100},
      halvico_test::a_tacche(
          "roncola a tacche", [](bool premuto) { halvico_test::tasto(platform::VK_UP, platform::kCtrlMask, premuto); },
          32, 2),
      {"in serie", 0, 0, false, [&] { return registrati() >= 42; }, 1500},
      {"roncola a zero", platform::VK_DOWN, 0, true, [&] { return m.posizione_combinatore == 0; }, 300},
      {"frenatura", 'B', 0, true, [&] { return c.leva_freno_continuo <= 4.2; }, 200},
      {"fine", 0, 0, false, [&] { return registrati() >= durata_s; }, 1500},
  };
  passi.insert(passi.end(), guida.begin(), guida.end());
  halvico_test::SequenzaPassi sequenza(std::move(passi));

  int fotogrammi = 0, salite = 0, abilitate = 0, scatti = 0;
  int32_t tacca = 0;
  double massima = 0;
  programma.guida(
      [&] {
        halvico_test::guida_senza_limiti();
        ++fotogrammi;
        // The frame's notch up and its click, before its sound is mixed.
        // (A notch taken while a combination's transition sounds has no click of its own.)
        if (m.posizione_combinatore > tacca && sequenza.indice() >= preparazione) {
          ++salite;
          if (e.contattori_suono_abilitati == 1) {
            ++abilitate;
            if (halvico_test::clic_e646_del_fotogramma()) ++scatti;
          }
        }
        tacca = m.posizione_combinatore;
        const std::vector<int16_t> blocco =
            stato_suoni.oggetto_directsound->advance(static_cast<int>(platform::kMixRate * fotogramma_ms / 1000));
        if (sequenza.indice() >= preparazione) {
          g.mix.insert(g.mix.end(), blocco.begin(), blocco.end());
          g.velocita.push_back(std::fabs(c.velocita_treno) + e.velocita_slittamento_suono);
          g.volume.push_back(e.volume_motori);
          massima = std::max(massima, c.velocita_treno * 3.6);
        }
        return sequenza.fotogramma(fotogrammi * fotogramma_ms / 1000.0);
      },
      4, fotogramma_ms, "646");

  ASSERT_FALSE(sequenza.fallita()) << "the drive stuck at \"" << sequenza.dove() << "\" after " << fotogrammi
                                   << " frames";
  EXPECT_NEAR(registrati(), durata_s, 0.1);
  EXPECT_GT(massima, 25);
  // Every notch up, 1 to 32, past the starting transition's sound clicked in its own frame.
  EXPECT_EQ(salite, 32);
  EXPECT_GE(abilitate, 28);
  EXPECT_EQ(scatti, abilitate);
  const int picco = halvico_test::picco_mix(g.mix);
  EXPECT_LT(picco, 32767) << "clipped";
  EXPECT_GT(picco, 2000) << "silent";
  const int controllati = halvico_test::controlla_tono_motori(g);
  EXPECT_GT(controllati, 5);
  EXPECT_TRUE(halvico_test::scrivi_mix(g.mix, "guida_tastiera_e646.wav"));
  std::printf("[ sounds   ] %.1f s recorded, %.1f km/h at most, %d notches clicked, peak %d, tone checked at %d points\n",
              registrati(), massima, scatti, picco, controllati);
}

}  // namespace
