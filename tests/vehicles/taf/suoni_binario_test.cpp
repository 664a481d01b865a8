// The TAF's points and rail-joint recordings as the build synthesised them, for the numbers the
// lines use (1 and 2): in every speed band the wheels strike where the axles fall at that speed
// (the second axle 2.55 m behind the first), the passage grows louder and its strikes crack
// sharper as the speed rises, the points' frog is heard from 15 km/h, and nothing reaches full
// scale.
#include <gtest/gtest.h>

#include <cmath>
#include <cstdlib>
#include <filesystem>
#include <string>
#include <vector>

#include "support/suoni_file.h"

namespace {

namespace fs = std::filesystem;
using halvico_test::rms_db;
using halvico_test::SuonoFile;

const double fasce[] = {5, 10, 15, 20, 25, 35, 45, 60, 75, 95, 120, 150, 185, 225};

SuonoFile registrazione(const std::string& famiglia, int numero, const std::string& fascia) {
  return halvico_test::leggi_suono(fs::path(HALVICO_PROGRAM_DIR) / "TAF" / "suoni" /
                                   ("Taf_" + famiglia + "_" + std::to_string(numero) + "_" + fascia + ".wav"));
}

// The recordings start their first strike 50 ms in.
constexpr double primo_colpo = 0.05;

// How sharp a strike is: the power of the steps between samples over the power of the samples, in
// the 15 ms from its onset (a crack of noise raises it, a dull thump keeps it low).
double nitidezza(const SuonoFile& s, double t) {
  const size_t da = s.campione(t - 0.005), a = s.campione(t + 0.01);
  double passi = 0, campioni = 0;
  for (size_t i = da + 1; i < a; ++i) {
    const double x = s.campioni[i], d = x - s.campioni[i - 1];
    passi += d * d;
    campioni += x * x;
  }
  return passi / campioni;
}

double media(const std::vector<double>& v, size_t da, size_t a) {
  double m = 0;
  for (size_t i = da; i < a; ++i) m += v[i];
  return m / double(a - da);
}

TEST(SuoniBinarioTaf, EveryBandStrikesAtItsAxlesLouderAndSharperWithSpeedAndNothingClips) {
  for (const char* famiglia : {"scambi", "rotaie_giunzioni"}) {
    for (int numero : {1, 2}) {
      SCOPED_TRACE(std::string(famiglia) + " " + std::to_string(numero));
      std::vector<double> livelli, nitide;
      for (double kmh : fasce) {
        SCOPED_TRACE(kmh);
        const SuonoFile s = registrazione(famiglia, numero, std::to_string(int(kmh)));
        ASSERT_EQ(s.formato.channels, 1);
        ASSERT_EQ(s.formato.bits_per_sample, 16);
        int picco = 0;
        for (int16_t x : s.campioni) picco = std::max(picco, std::abs(int(x)));
        EXPECT_LT(picco, 32767) << "clipped";
        EXPECT_GT(picco, 32768 / 18) << "a passage heard, within 25 dB of full scale";
        // The second axle strikes 2.55 m after the first: its 5 ms stand 6 dB above the 5 ms just
        // before them, wherever the speed puts them (up to 150 km/h: faster, it falls within 50 ms
        // of the first, still ringing).
        const double secondo = primo_colpo + 2.55 / (kmh / 3.6);
        if (kmh > 150) {
        } else if (s.campione(secondo + 0.01) < s.campioni.size()) {
          EXPECT_GT(rms_db(s, s.campione(secondo), s.campione(secondo + 0.005)),
                    rms_db(s, s.campione(secondo - 0.012), s.campione(secondo - 0.007)) + 6)
              << "second axle at " << secondo << " s";
        } else {
          ADD_FAILURE() << "the second axle does not fit";
        }
        livelli.push_back(rms_db(s, 0, s.campioni.size()));
        nitide.push_back(nitidezza(s, primo_colpo));
      }
      // 20 and 225 km/h; the lowest five bands against the top three.
      EXPECT_GT(livelli.back(), livelli[3] + 6) << "louder with speed";
      EXPECT_GT(media(nitide, 11, 14), 2 * media(nitide, 0, 5)) << "sharper with speed";
    }
  }
}

TEST(SuoniBinarioTaf, ThePointsFrogIsHeardFrom15KmhAndTheJointsSingleHitStandsAlone) {
  for (int numero : {1, 2}) {
    SCOPED_TRACE(numero);
    for (double kmh : fasce) {
      if (kmh < 15 || kmh > 95) continue;  // (slower, the frog comes after the recording; faster, among the axles)
      SCOPED_TRACE(kmh);
      const SuonoFile s = registrazione("scambi", numero, std::to_string(int(kmh)));
      // The leading axle drops into the frog's gap 16.12 m after the points' start.
      const double cuore = primo_colpo + 16.12 / (kmh / 3.6);
      ASSERT_LT(s.campione(cuore + 0.05), s.campioni.size());
      EXPECT_GT(rms_db(s, s.campione(cuore), s.campione(cuore + 0.05)),
                rms_db(s, s.campione(cuore - 0.6), s.campione(cuore - 0.1)) + 10);
    }
    // One wheel on the joint, as loud as a passage near the 40 km/h below which the line plays it
    // axle by axle, then silence.
    const SuonoFile clic = registrazione("rotaie_giunzioni", numero, "0");
    const SuonoFile fascia = registrazione("rotaie_giunzioni", numero, "35");
    int picco = 0, picco_fascia = 0;
    for (int16_t x : clic.campioni) picco = std::max(picco, std::abs(int(x)));
    for (int16_t x : fascia.campioni) picco_fascia = std::max(picco_fascia, std::abs(int(x)));
    EXPECT_NEAR(20 * std::log10(double(picco) / picco_fascia), 0, 3);
    EXPECT_LT(rms_db(clic, clic.campione(0.4), clic.campioni.size()), rms_db(clic, 0, clic.campione(0.1)) - 40);
  }
}

}  // namespace
