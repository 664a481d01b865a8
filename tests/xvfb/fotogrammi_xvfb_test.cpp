// The frame rate of the running program in a real window (QT_QPA_PLATFORM=xcb under Xvfb, skipped on
// any other platform), on the real clock: the highest level of the frame-rate menu is chosen through
// the options menu while each of the demo line's trains (its scenario gives the vehicle) is driven
// by its own controls, and the program's own statistic of frames per second is read once a second.
//
// SottoXvfb: the menu sets the rate and the statistic is produced (nothing about how fast), for each
// train. MisuraXvfb: the figure itself for each train, printed over several seconds of driving once
// the train runs (run by hand: `ctest -C Manuale -R fotogrammi_xvfb -V`; HALVICO_SECONDI_MISURA sets
// the seconds measured, 20 unless set, HALVICO_VELOCITA_MISURA the speed they start from, 30 km/h
// unless set).
#include <gtest/gtest.h>

#include <QAction>
#include <QWidget>
#include <QWindow>
#include <algorithm>
#include <cstdio>
#include <cstdlib>
#include <ctime>
#include <filesystem>
#include <string>
#include <vector>

#include "line/stato_linea.h"
#include "platform/boxes.h"
#include "platform/clock.h"
#include "platform/forms.h"
#include "platform/qt/native.h"
#include "platform/timer.h"
#include "shell/avvio.h"
#include "base/form1_controlli.h"
#include "base/stato_corsa.h"
#include "support/cartella_programma.h"
#include "support/guida_prova.h"
#include "support/mano_in_moto.h"
#include "support/unita_taf_prova.h"

namespace {

bool sotto_xvfb() {
  const char* p = std::getenv("QT_QPA_PLATFORM");
  return p != nullptr && std::string(p) == "xcb";
}

double secondi_cpu_thread() {
  timespec t{};
  clock_gettime(CLOCK_THREAD_CPUTIME_ID, &t);
  return static_cast<double>(t.tv_sec) + static_cast<double>(t.tv_nsec) / 1e9;
}

bool a_schermo(const platform::Control& c) {
  QWidget* w = platform::qt(c.widget());
  if (w == nullptr || !w->isVisible()) return false;
  QWindow* finestra = w->window()->windowHandle();
  return finestra != nullptr && finestra->isExposed();
}

void scegli_voce(platform::MenuItem& voce) { platform::qt(voce.action())->trigger(); }

// The frame-rate menu's check marks as they were, put back at the end.
class SpunteFotogrammi {
 public:
  SpunteFotogrammi() {
    for (platform::MenuItem* m : controlli_form1().fas()) spunte_.push_back(m->checked());
  }
  ~SpunteFotogrammi() {
    auto voci = controlli_form1().fas();
    for (size_t i = 0; i < voci.size(); ++i) voci[i]->set_checked(spunte_[i]);
  }

 private:
  std::vector<bool> spunte_;
};

struct Misura {
  std::vector<int32_t> al_secondo;  // the statistic at each of its updates while driving
  std::vector<double> velocita;     // and the speed then, km/h
  int32_t richiesti = 0;            // the rate the menu set
  bool spuntata_mille = false;      // the menu's last level checked
  double cpu_secondi = 0;           // processor time of the program's thread over those seconds
  double secondi_reali = 0;         // and the time they took
  std::string guasto;
};

// The program folder of a drive of the demo line's train `treno`, with every vehicle's sounds; the
// TAF's scenario made ready to go, as the frames measured are those of driving, not of readying.
void linea_dimostrativa(const halvico_test::CartellaProgramma& cartella, const std::string& treno) {
  for (const auto& d : std::filesystem::directory_iterator(HALVICO_PROGRAM_DIR))
    if (std::filesystem::is_directory(d.path() / "suoni"))
      cartella.copia_dal_programma(d.path().filename().string() + "/suoni");
  cartella.usa_linea("Prato_Vaiano", treno);
  if (treno == "546") {
    ASSERT_TRUE(cartella.modifica_scenario("Prato_Vaiano_546.si3", halvico_test::unita_pronta));
  }
}

// Starts the program, chooses the menu's last level (1000) and drives the demo line: the train
// readied, brakes released, reverser forward and traction taken up by its own controls, coasting
// from 100 km/h. The statistic is taken at each of its updates for `secondi` updates, from the
// first update after the train reached `velocita_inizio` km/h (never the first update, which holds
// the pause and the menu).
Misura guida_a_mille(int secondi, double velocita_inizio) {
  Misura m;
  platform::set_box_responder([](const platform::BoxRecord&) {
    return platform::BoxAnswer{platform::kBoxYes, ""};
  });
  ControlliForm1& f = controlli_form1();
  enum class Passo { avvio, menu, ripresa, guida } passo = Passo::avvio;
  int attese = 0;
  double ultimo_conteggio = -1;
  int aggiornamenti = 0;
  double inizio_guida = 0;
  bool lanciato = false;
  double cpu_inizio = 0, reale_inizio = 0;
  halvico_test::ManoInMoto mano;
  platform::Timer utente("utente");
  utente.set_interval(20);
  auto fine = [&](std::string perche) {
    m.guasto = std::move(perche);
    stato_corsa.fine_ciclo_guida = 1;
    stato_corsa.tipo_mezzo.clear();
  };
  utente.on_timer = [&] {
    StatoCorsa& c = stato_corsa;
    // A step that never comes gives up: a minute for the start-up, twenty seconds for the others.
    if (passo != Passo::guida && ++attese > (passo == Passo::avvio ? 3000 : 1000))
      return fine("stuck before driving");
    if (passo == Passo::guida && !lanciato && platform::monotonic_seconds() > inizio_guida + 300)
      return fine("the train does not reach the speed");
    switch (passo) {
      case Passo::avvio:
        if (c.tipo_mezzo.empty() || c.pausa != 0 || !a_schermo(f.Picture2)) return;
        f.opzioni_.click();  // opening the menu pauses the run
        scegli_voce(*f.fas().back());
        passo = Passo::menu;
        attese = 0;
        return;
      case Passo::menu:
        m.richiesti = c.fotogrammi_richiesti;
        m.spuntata_mille = f.fas().back()->checked();
        scegli_voce(f.continua_);
        passo = Passo::ripresa;
        attese = 0;
        return;
      case Passo::ripresa:
        if (c.pausa != 0) return;
        f.v_rigoroso.set_checked(false);
        f.v_tollerante.set_checked(false);
        f.v_nessun_controllo.set_checked(true);
        inizio_guida = platform::monotonic_seconds();
        passo = Passo::guida;
        [[fallthrough]];
      case Passo::guida:
        // The run's own holds stay off.
        stato_linea.consenso_supero_segnale = 1;
        stato_linea.partenza_senza_sosta = 1;
        if (c.pausa != 0) return;
        if (!mano.tick()) return fine("stuck at " + mano.dove());
        lanciato = lanciato || c.velocita_treno * 3.6 >= velocita_inizio;
        // A new second counted.
        if (c.tempo_conteggio_fotogrammi < ultimo_conteggio && ++aggiornamenti > 1 && lanciato) {
          if (m.al_secondo.empty()) {
            cpu_inizio = secondi_cpu_thread();
            reale_inizio = platform::monotonic_seconds();
          } else {
            m.cpu_secondi = secondi_cpu_thread() - cpu_inizio;
            m.secondi_reali = platform::monotonic_seconds() - reale_inizio;
          }
          m.al_secondo.push_back(c.fotogrammi_al_secondo);
          m.velocita.push_back(c.velocita_treno * 3.6);
        }
        ultimo_conteggio = c.tempo_conteggio_fotogrammi;
        if (static_cast<int>(m.al_secondo.size()) >= secondi) {
          c.fine_ciclo_guida = 1;
          c.tipo_mezzo.clear();
        }
        return;
    }
  };
  utente.set_enabled(true);
  avvio_programma();
  while (passo_ciclo_principale()) {
  }
  utente.set_enabled(false);
  return m;
}

// The demo line's trains, one of each vehicle family, by their scenarios; the instantiations' names
// put the tests among the SottoXvfb and the MisuraXvfb ones.
class FotogrammiMenu : public ::testing::TestWithParam<const char*> {};
class FotogrammiMisura : public ::testing::TestWithParam<const char*> {};
const auto kTreni = ::testing::Values("544", "2315", "546");
std::string nome_treno(const ::testing::TestParamInfo<const char*>& i) { return std::string("treno_") + i.param; }

TEST_P(FotogrammiMenu, IlMenuChiedeMilleFotogrammiELaStatisticaLiConta) {
  if (!sotto_xvfb()) GTEST_SKIP() << "needs a real display (QT_QPA_PLATFORM=xcb under Xvfb)";
  halvico_test::CartellaProgramma cartella;
  ASSERT_NO_FATAL_FAILURE(linea_dimostrativa(cartella, GetParam()));
  SpunteFotogrammi spunte;
  const Misura m = guida_a_mille(2, 0);
  ASSERT_EQ(m.guasto, "");
  EXPECT_EQ(m.richiesti, 1000);
  EXPECT_TRUE(m.spuntata_mille);
  ASSERT_EQ(m.al_secondo.size(), 2u);
  for (int32_t n : m.al_secondo) EXPECT_GT(n, 0);
}
INSTANTIATE_TEST_SUITE_P(SottoXvfb, FotogrammiMenu, kTreni, nome_treno);

TEST_P(FotogrammiMisura, FotogrammiAlSecondoAMilleGuidandoLaLineaDimostrativa) {
  if (!sotto_xvfb()) GTEST_SKIP() << "needs a real display (QT_QPA_PLATFORM=xcb under Xvfb)";
  int secondi = 20;
  double velocita_inizio = 30;
  if (const char* s = std::getenv("HALVICO_SECONDI_MISURA")) secondi = std::max(2, std::atoi(s));
  if (const char* v = std::getenv("HALVICO_VELOCITA_MISURA")) velocita_inizio = std::atof(v);
  halvico_test::CartellaProgramma cartella;
  ASSERT_NO_FATAL_FAILURE(linea_dimostrativa(cartella, GetParam()));
  SpunteFotogrammi spunte;
  const Misura m = guida_a_mille(secondi, velocita_inizio);
  ASSERT_EQ(m.guasto, "");
  EXPECT_EQ(m.richiesti, 1000);
  ASSERT_EQ(static_cast<int>(m.al_secondo.size()), secondi);

  std::vector<int32_t> ordinati = m.al_secondo;
  std::sort(ordinati.begin(), ordinati.end());
  std::string serie;
  for (int32_t n : m.al_secondo) serie.append(" ").append(std::to_string(n));
  std::printf("train %s, frames per second at 1000, each second:%s\n", GetParam(), serie.c_str());
  std::printf("FOTOGRAMMI train %s min %d median %d max %d over %d s, from %.0f to %.0f km/h\n", GetParam(),
              ordinati.front(), ordinati[ordinati.size() / 2], ordinati.back(), secondi,
              m.velocita.front(), m.velocita.back());
  // The processor time of a frame on the program's thread, from the second second on (a count
  // is the frames of the second before its update).
  double fotogrammi = 0;
  for (size_t i = 1; i < m.al_secondo.size(); ++i) fotogrammi += m.al_secondo[i];
  if (fotogrammi > 0)
    std::printf("processor time per frame %.3f ms, real time per frame %.3f ms\n",
                1000 * m.cpu_secondi / fotogrammi, 1000 * m.secondi_reali / fotogrammi);
}
INSTANTIATE_TEST_SUITE_P(MisuraXvfb, FotogrammiMisura, kTreni, nome_treno);

}  // namespace
