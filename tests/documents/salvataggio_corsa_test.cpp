// A saved run in the running program, for each locomotive family: readied and driven on the demo
// line with its keys, slot 2 saved from the File menu while the train runs, the drive going on,
// then slot 2 opened from the menu. The run goes on from the saved moment (clock, position, speed,
// penalties, equipment), and the window drawn after the restore shows what it showed at the save.
// With HALVICO_SCHERMATE set to a folder both pictures are kept there as PNG.
#include <gtest/gtest.h>

#include <cmath>
#include <cstdio>
#include <cstdlib>
#include <functional>
#include <string>
#include <utility>
#include <vector>

#include "base/form1_controlli.h"
#include "base/stato_corsa.h"
#include "base/testi.h"
#include "documents/stato_documenti.h"
#include "platform/boxes.h"
#include "platform/forms.h"
#include "platform/keys.h"
#include "platform/surface.h"
#include "sostituti.h"
#include "support/cartella_programma.h"
#include "support/corsa_intera.h"
#include "support/guida_e646.h"
#include "support/guida_prova.h"
#include "support/unita_taf_prova.h"
#include "vehicles/e444r/stato_e444r.h"
#include "vehicles/e646/stato_e646.h"
#include "vehicles/stato_mezzo.h"
#include "vehicles/taf/stato_taf.h"

namespace {

using halvico_test::passo_guida;

constexpr uint32_t fotogramma_ms = 40;

// A value of the locomotive's own that the restore must give back, within `tolleranza`.
struct ValoreProprio {
  const char* nome;
  std::function<double()> leggi;
  double tolleranza = 0;
};

// One family's run: the vehicle type the drive runs, the program folder made ready for it (its line
// and scenario, its cab's pictures and sounds), the driver's keys up to a train moving, what is
// called every frame besides, and the values of its own equipment.
struct FamigliaCorsa {
  const char* nome;
  const char* tipo;
  std::function<void(halvico_test::CartellaProgramma&)> prepara;
  std::function<std::vector<passo_guida>()> passi;
  std::function<void()> per_fotogramma;
  std::vector<ValoreProprio> proprie;
  // The place on the cab of the lamp lit while the axles' slip protection is powered (none: not
  // compared).
  std::function<std::pair<int32_t, int32_t>()> spia_assi;
};

// What the run must be again after the restore.
struct Momento {
  double orologio = 0, posizione = 0, velocita = 0;
  double penalita[3] = {0, 0, 0};
  int32_t ir = 0, pantografo = 0, invertitore = 0;
  double condotta = 0, serbatoi = 0;
  std::vector<double> proprie;
  // The pixels of the view of the line and of the window with the cab.
  std::vector<platform::Colore> vista, cabina;
  std::vector<platform::Colore> spia_assi;
};

std::vector<platform::Colore> pixel(const platform::Surface& s) {
  std::vector<platform::Colore> p;
  for (int32_t y = 0; y < s.height(); ++y)
    for (int32_t x = 0; x < s.width(); ++x) p.push_back(s.get_pixel(x, y));
  return p;
}

Momento momento(const FamigliaCorsa& famiglia) {
  const StatoCorsa& c = stato_corsa;
  Momento m;
  m.orologio = c.orologio;
  m.posizione = c.posizione_treno;
  m.velocita = c.velocita_treno;
  m.penalita[0] = c.penalita_servizio;
  m.penalita[1] = c.penalita_conduzione;
  m.penalita[2] = c.penalita_linea;
  m.ir = c.ir_chiuso;
  m.pantografo = c.pantografo1_alzato;
  m.invertitore = stato_mezzo.invertitore;
  m.condotta = c.pressione_condotta;
  m.serbatoi = c.pressione_serbatoi_principali;
  for (const ValoreProprio& v : famiglia.proprie) m.proprie.push_back(v.leggi());
  m.vista = pixel(vista_immagine());
  m.cabina = pixel(platform::form1().surface());
  if (famiglia.spia_assi) {
    const auto [x, y] = famiglia.spia_assi();
    const platform::Surface& cabina = platform::form1().surface();
    for (int32_t dy = 0; dy < 12; ++dy)
      for (int32_t dx = 0; dx < 12; ++dx) m.spia_assi.push_back(cabina.get_pixel(x + dx, y + dy));
  }
  return m;
}

void conserva(const FamigliaCorsa& famiglia, const std::string& nome) {
  if (const char* cartella = std::getenv("HALVICO_SCHERMATE")) {
    const std::string base = std::string(cartella) + "/salvataggio_" + famiglia.nome + "_" + nome;
    vista_immagine().save_png(base + "_vista.png");
    platform::form1().surface().save_png(base + "_cabina.png");
  }
}

// The share of pixels whose colour differs by more than 48 in a component.
double quota_diversi(const std::vector<platform::Colore>& a,
                     const std::vector<platform::Colore>& b) {
  if (a.size() != b.size() || a.empty()) return 1;
  size_t diversi = 0;
  for (size_t i = 0; i < a.size(); ++i) {
    const uint32_t p = a[i], q = b[i];
    for (int s = 0; s < 24; s += 8) {
      const int d = static_cast<int>((p >> s) & 255) - static_cast<int>((q >> s) & 255);
      if (d > 48 || d < -48) {
        ++diversi;
        break;
      }
    }
  }
  return static_cast<double>(diversi) / static_cast<double>(a.size());
}

// The E.444R of the demo line's default scenario, readied from stabled, in series with the
// regulation lever half up.
FamigliaCorsa e444r() {
  return {
      "E444R",
      "444R",
      [](halvico_test::CartellaProgramma&) {},
      [] {
        std::vector<passo_guida> passi = halvico_test::passi_preparazione_e444r();
        const std::vector<passo_guida> guida = {
            {"invertitore avanti", 'A', 0, false, [] { return stato_mezzo.invertitore == 1; }, 100},
            {"serie", '2', 0, false, [] { return stato_e444r.e444r_combinazione == 2; }, 200},
            {"regolazione su", platform::VK_UP, 0, true,
             [] { return stato_mezzo.leva_regolazione_avviamento >= 0.5; }, 200},
            {"in moto", 0, 0, false, [] { return stato_corsa.velocita_treno * 3.6 > 35; }, 3000},
        };
        passi.insert(passi.end(), guida.begin(), guida.end());
        return passi;
      },
      {},
      {{"combinazione", [] { return stato_e444r.e444r_combinazione; }},
       {"regolazione", [] { return stato_mezzo.leva_regolazione_avviamento; }, 0.02}},
      // Its axle lamps' drawn copies come back with the saved run while its cab is loaded afresh:
      // not compared here.
      {},
  };
}

// The E.646 of the demo regional, readied with its keys, notched up to 20 (on the climb from 800 m
// the train keeps under 20 km/h at notch 12) and running.
FamigliaCorsa e646() {
  return {
      "E646",
      "646",
      [](halvico_test::CartellaProgramma& cartella) {
        cartella.usa_linea("Prato_Vaiano", "2315");
        cartella.copia_dal_programma("646/suoni");
        cartella.copia_dal_programma("646/bmp");
      },
      [] {
        std::vector<passo_guida> passi = halvico_test::passi_preparazione_e646();
        const std::vector<passo_guida> guida = {
            {"invertitore avanti", 'A', 0, false, [] { return stato_mezzo.invertitore == 1; }, 100},
            {"freni sfrenati", 0, 0, false, [] { return stato_mezzo.pressione_cilindri_1 < 0.05; },
             500},
            halvico_test::a_tacche(
                "roncola a tacche",
                [](bool premuto) {
                  halvico_test::tasto(platform::VK_UP, platform::kCtrlMask, premuto);
                },
                20),
            {"in moto", 0, 0, false, [] { return stato_corsa.velocita_treno * 3.6 > 20; }, 3000},
        };
        passi.insert(passi.end(), guida.begin(), guida.end());
        return passi;
      },
      halvico_test::copie_cabina_senza_disegno,
      {{"combinatore", [] { return stato_mezzo.posizione_combinatore; }},
       {"combinazione", [] { return stato_e646.e646_combinazione; }},
       {"bipolare", [] { return stato_e646.interruttore_bipolare; }},
       {"ventilatori", [] { return stato_e646.e646_pulsante_v; }},
       {"compressore 1", [] { return stato_e646.e646_pulsante_c1; }},
       {"compressore 2", [] { return stato_e646.e646_pulsante_c2; }},
       {"freno a mano", [] { return stato_mezzo.volantino_freno_a_mano; }},
       {"batterie", [] { return stato_mezzo.interruttore_batterie; }}},
      [] {
        return std::pair{stato_e646.posizioni_antislittante_x[0],
                         stato_e646.posizioni_antislittante_y[0]};
      },
  };
}

// The TAF of the demo line's scenario made ready to go, live from the start: the brakes released,
// the reverser forward and the manual torque lever half up.
FamigliaCorsa taf() {
  return {
      "TAF",
      "TAF",
      [](halvico_test::CartellaProgramma& cartella) {
        cartella.usa_linea("Prato_Vaiano", "546");
        ASSERT_TRUE(cartella.modifica_scenario("Prato_Vaiano_546.si3", halvico_test::unita_pronta));
        cartella.copia_dal_programma("TAF/suoni");
      },
      [] {
        return std::vector<passo_guida>{
            {"compressori", 'C', 0, false, [] { return stato_mezzo.interruttore_cd == 1; }, 10},
            {"freno continuo in marcia", 'V', 0, true,
             [] { return stato_corsa.leva_freno_continuo >= 5.0; }, 200},
            {"freno moderabile sfrenato", 'X', 0, true,
             [] { return stato_mezzo.leva_freno_moderabile <= 0; }, 200},
            {"condotta carica", 0, 0, false, [] { return stato_corsa.pressione_condotta > 4.8; },
             1500},
            {"invertitore avanti", 'A', 0, false, [] { return stato_mezzo.invertitore == 1; }, 100},
            {"coppia su", platform::VK_UP, 0, true,
             [] { return stato_taf.leva_coppia_manuale >= 0.5; }, 200},
            {"in moto", 0, 0, false, [] { return stato_corsa.velocita_treno * 3.6 > 30; }, 2500},
        };
      },
      {},
      {{"coppia manuale", [] { return stato_taf.leva_coppia_manuale; }, 0.02},
       {"bipolare", [] { return stato_taf.interruttore_bipolare; }},
       {"compressori", [] { return stato_mezzo.interruttore_cd; }},
       {"servizi ausiliari", [] { return stato_mezzo.interruttore_gs; }},
       {"freno moderabile", [] { return stato_mezzo.leva_freno_moderabile; }, 0.02}},
      [] {
        return std::pair{stato_mezzo.posizioni_antislittante_x[0],
                         stato_mezzo.posizioni_antislittante_y[0]};
      },
  };
}

class SalvataggioCorsa : public ::testing::TestWithParam<FamigliaCorsa (*)()> {};

TEST_P(SalvataggioCorsa, OpeningSlotTwoTakesTheRunBackToTheSavedMoment) {
  halvico_test::CartellaProgramma cartella;
  const FamigliaCorsa famiglia = GetParam()();
  famiglia.prepara(cartella);
  halvico_test::ProgrammaProva programma;
  // Every question answered yes; the recorder's chart is not wanted when the run is left.
  platform::set_box_responder([](const platform::BoxRecord& r) {
    return platform::BoxAnswer{r.text == testo(558) ? platform::kBoxNo : platform::kBoxYes, ""};
  });

  StatoCorsa& c = stato_corsa;
  ControlliForm1& f = controlli_form1();
  halvico_test::SequenzaPassi sequenza(famiglia.passi());

  enum { preparazione, dopo_salvataggio, dopo_apertura, fine } fase = preparazione;
  int fotogrammi = 0, dopo = 0;
  Momento salvato, ripreso, abbandonato;
  double orologio_dopo = 0;

  programma.guida(
      [&] {
        halvico_test::guida_senza_limiti();
        if (famiglia.per_fotogramma) famiglia.per_fotogramma();
        ++fotogrammi;
        switch (fase) {
          case preparazione:
            if (sequenza.fotogramma(fotogrammi * fotogramma_ms / 1000.0)) return true;
            if (sequenza.fallita()) return false;
            salvato = momento(famiglia);
            conserva(famiglia, "al_salvataggio");
            f.salva[1].click();
            fase = dopo_salvataggio;
            return true;
          case dopo_salvataggio:
            // The drive goes on: more speed, further along, later.
            if (++dopo < 150) return true;
            abbandonato = momento(famiglia);
            conserva(famiglia, "prima_di_aprire");
            f.apri[1].click();
            fase = dopo_apertura;
            return true;
          case dopo_apertura:
            ripreso = momento(famiglia);
            conserva(famiglia, "dopo_apertura");
            fase = fine;
            dopo = 0;
            return true;
          case fine:
            orologio_dopo = c.orologio;
            return ++dopo < 50;
        }
        return false;
      },
      4, fotogramma_ms, famiglia.tipo);
  stato_sostituti.registra = false;

  ASSERT_FALSE(sequenza.fallita()) << "the drive stuck at \"" << sequenza.dove() << "\"";
  ASSERT_EQ(fase, fine) << "the slot was never opened";
  for (int file : {1, 2, 3, 4, 6})
    EXPECT_TRUE(cartella.exists("scenari/sim" + std::to_string(file) + "1.dat"));

  // The abandoned drive had gone on well past the save.
  EXPECT_GT(abbandonato.orologio, salvato.orologio + 5);
  EXPECT_GT(abbandonato.posizione, salvato.posizione + 20);

  // Back at the saved moment, give or take the frame run since.
  EXPECT_NEAR(ripreso.orologio, salvato.orologio, 0.5);
  EXPECT_NEAR(ripreso.posizione, salvato.posizione, std::abs(salvato.velocita) * 0.5 + 0.5);
  EXPECT_NEAR(ripreso.velocita * 3.6, salvato.velocita * 3.6, 1.0);
  // The penalties are the saved ones, not those of the run left nor none; the frame run since the
  // restore may charge a few points of its own.
  for (int i = 0; i < 3; ++i) {
    EXPECT_GE(ripreso.penalita[i], salvato.penalita[i]) << i;
    EXPECT_LT(ripreso.penalita[i], salvato.penalita[i] + 5) << i;
  }
  EXPECT_EQ(ripreso.ir, salvato.ir);
  EXPECT_EQ(ripreso.pantografo, salvato.pantografo);
  EXPECT_EQ(ripreso.invertitore, salvato.invertitore);
  EXPECT_NEAR(ripreso.condotta, salvato.condotta, 0.05);
  EXPECT_NEAR(ripreso.serbatoi, salvato.serbatoi, 0.1);
  for (size_t i = 0; i < famiglia.proprie.size(); ++i)
    EXPECT_NEAR(ripreso.proprie[i], salvato.proprie[i], famiglia.proprie[i].tolleranza)
        << famiglia.proprie[i].nome;
  // And it goes on from there.
  EXPECT_GT(orologio_dopo, ripreso.orologio + 1);
  EXPECT_LT(orologio_dopo, abbandonato.orologio);

  // The view and the cab after the restore are those of the save, not those of the run left.
  const double vista = quota_diversi(salvato.vista, ripreso.vista);
  const double vista_lasciata = quota_diversi(abbandonato.vista, ripreso.vista);
  const double cabina = quota_diversi(salvato.cabina, ripreso.cabina);
  const double cabina_lasciata = quota_diversi(abbandonato.cabina, ripreso.cabina);
  EXPECT_LT(vista, 0.05);
  EXPECT_GT(vista_lasciata, 2 * vista);
  EXPECT_LT(cabina, 0.01);
  EXPECT_GT(cabina_lasciata, cabina);
  // The lamps the restore finds lit are drawn lit on the fresh cab.
  if (famiglia.spia_assi) {
    EXPECT_EQ(quota_diversi(salvato.spia_assi, ripreso.spia_assi), 0);
  }
  std::printf(
      "[ saved    ] %s: %.1f s at %.0f m, %.1f km/h; pixels unlike the save: view %.2f%%, cab "
      "%.2f%%; "
      "unlike the run left: view %.2f%%, cab %.2f%%\n",
      famiglia.nome, salvato.orologio, salvato.posizione, salvato.velocita * 3.6, vista * 100,
      cabina * 100, vista_lasciata * 100, cabina_lasciata * 100);
}

INSTANTIATE_TEST_SUITE_P(Famiglie, SalvataggioCorsa, ::testing::Values(&e444r, &e646, &taf),
                         [](const ::testing::TestParamInfo<FamigliaCorsa (*)()>& i) {
                           return i.param().nome;
                         });

}  // namespace
