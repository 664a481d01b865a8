// A saved run in the running program, for each locomotive family: readied and driven on the demo
// line with its keys, slot 2 saved from the File menu while the train runs, the drive going on,
// then slot 2 opened from the menu. The run goes on from the saved moment (clock, position, speed,
// penalties, equipment), and the window drawn after the restore shows what it showed at the save.
// With HALVICO_SCHERMATE set to a folder both pictures are kept there as PNG.
#include <gtest/gtest.h>

#include <algorithm>
#include <array>
#include <cmath>
#include <cstdio>
#include <cstdlib>
#include <functional>
#include <map>
#include <random>
#include <string>
#include <utility>
#include <vector>

#include "base/form1_controlli.h"
#include "base/stato_corsa.h"
#include "base/testi.h"
#include "documents/documenti.h"
#include "documents/stato_documenti.h"
#include "line/stato_linea.h"
#include "platform/boxes.h"
#include "platform/forms.h"
#include "platform/keys.h"
#include "platform/surface.h"
#include "support/cartella_programma.h"
#include "support/corsa_intera.h"
#include "support/guida_e646.h"
#include "support/guida_prova.h"
#include "support/stato_prova.h"
#include "support/unita_taf_prova.h"
#include "vehicles/campi_stato_simulazione.h"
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
  // The places on the cab of its anti-slip lamps (the device's and the axles'), whose drawn copies
  // the run-state file holds, and of the repeater's three push-button lamps where the cab holds
  // them.
  std::function<std::vector<std::pair<int32_t, int32_t>>()> spie;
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
  std::vector<platform::Colore> spie;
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
  const platform::Surface& cabina = platform::form1().surface();
  for (const auto& [x, y] : famiglia.spie())
    for (int32_t dy = 0; dy < 12; ++dy)
      for (int32_t dx = 0; dx < 12; ++dx) m.spie.push_back(cabina.get_pixel(x + dx, y + dy));
  return m;
}

void conserva(const FamigliaCorsa& famiglia, const std::string& nome) {
  if (const char* cartella = std::getenv("HALVICO_SCHERMATE")) {
    const std::string base = std::string(cartella) + "/salvataggio_" + famiglia.nome + "_" + nome;
    vista_immagine().save_png(base + "_vista.png");
    platform::form1().surface().save_png(base + "_cabina.png");
  }
}

// The number of pixels of another colour (all of them when the sizes differ).
size_t pixel_diversi(const std::vector<platform::Colore>& a, const std::vector<platform::Colore>& b) {
  if (a.size() != b.size()) return std::max(a.size(), b.size());
  size_t diversi = 0;
  for (size_t i = 0; i < a.size(); ++i) diversi += a[i] != b[i] ? 1 : 0;
  return diversi;
}

// The repeater's three push-button lamps on the cab: recognition, pre-recognition, brake re-arm.
std::vector<std::pair<int32_t, int32_t>> spie_rs() {
  const StatoMezzo& m = stato_mezzo;
  return {{m.posizione_rs_riconoscimento.x, m.posizione_rs_riconoscimento.y},
          {m.posizione_rs_prericonoscimento.x, m.posizione_rs_prericonoscimento.y},
          {m.posizione_rs_riarmo_freno.x, m.posizione_rs_riarmo_freno.y}};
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
      // The device lamp (lit while the battery is on), the four axles' lamps and their
      // intervention lamps, the repeater's buttons.
      [] {
        const StatoMezzo& m = stato_mezzo;
        std::vector<std::pair<int32_t, int32_t>> p = spie_rs();
        for (size_t i = 0; i < 5; ++i) {
          p.emplace_back(m.posizioni_antislittante_intervento_x[i], m.posizioni_antislittante_intervento_y[i]);
          if (i > 0) p.emplace_back(m.posizioni_antislittante_x[i], m.posizioni_antislittante_y[i]);
        }
        return p;
      },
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
      {},
      {{"combinatore", [] { return stato_mezzo.posizione_combinatore; }},
       {"combinazione", [] { return stato_e646.e646_combinazione; }},
       {"bipolare", [] { return stato_e646.interruttore_bipolare; }},
       {"ventilatori", [] { return stato_e646.e646_pulsante_v; }},
       {"compressore 1", [] { return stato_e646.e646_pulsante_c1; }},
       {"compressore 2", [] { return stato_e646.e646_pulsante_c2; }},
       {"freno a mano", [] { return stato_mezzo.volantino_freno_a_mano; }},
       {"batterie", [] { return stato_mezzo.interruttore_batterie; }}},
      // Its power lamp and its six axles' lamps; its repeater's buttons are drawn on the view.
      [] {
        std::vector<std::pair<int32_t, int32_t>> p;
        for (size_t i = 0; i < 7; ++i)
          p.emplace_back(stato_e646.posizioni_antislittante_x[i], stato_e646.posizioni_antislittante_y[i]);
        return p;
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
      // Its anti-slip lamp and the repeater's buttons.
      [] {
        std::vector<std::pair<int32_t, int32_t>> p = spie_rs();
        p.emplace_back(stato_mezzo.posizioni_antislittante_x[0], stato_mezzo.posizioni_antislittante_y[0]);
        return p;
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
  // The cab once the pause has drawn it whole, right after the first frame of the restored run.
  std::vector<platform::Colore> cabina_intera;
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
            // The pause key draws the whole cab again; the key once more goes on.
            halvico_test::tasto(platform::VK_F1, 0, true);
            halvico_test::tasto(platform::VK_F1, 0, false);
            cabina_intera = pixel(platform::form1().surface());
            halvico_test::tasto(platform::VK_F1, 0, true);
            halvico_test::tasto(platform::VK_F1, 0, false);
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
  // The first frame drew the cab as a whole-cab redraw draws it, and the lamps lit at the save are
  // drawn lit on the fresh cab.
  EXPECT_EQ(pixel_diversi(ripreso.cabina, cabina_intera), 0u);
  EXPECT_EQ(pixel_diversi(salvato.spie, ripreso.spie), 0u);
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

namespace {

// The view shows something: no colour covers nine tenths of it.
bool vista_disegnata() {
  const std::vector<platform::Colore> p = pixel(vista_immagine());
  std::map<platform::Colore, size_t> quanti;
  size_t piu = 0;
  for (platform::Colore c : p) piu = std::max(piu, ++quanti[c]);
  return !p.empty() && piu * 10 < p.size() * 9;
}

// The files of slot `k` as the last save wrote them.
std::array<std::string, 6> file_dello_slot(const halvico_test::CartellaProgramma& cartella, int k) {
  std::array<std::string, 6> f;
  for (int i = 1; i <= 6; ++i)
    f[static_cast<size_t>(i - 1)] = cartella.read("scenari/sim" + std::to_string(i) + std::to_string(k) + ".dat");
  return f;
}

}  // namespace

// A slot whose run state holds a value outside its domain (the cab scrolled 5000 pixels, which
// left the view white) is refused with a message naming the file and the value, and the run goes
// on as it was, its view drawn.
TEST(SalvataggioCorsaValori, AValueOutsideItsDomainIsRefusedAndTheRunGoesOn) {
  halvico_test::CartellaProgramma cartella;
  halvico_test::ProgrammaProva programma;
  ControlliForm1& f = controlli_form1();
  int fotogrammi = 0;
  double orologio_rifiuto = 0, orologio_dopo = 0;
  std::string messaggio;
  bool vista = false;
  programma.guida([&] {
    ++fotogrammi;
    if (fotogrammi == 5) {
      f.salva[0].click();
      std::array<std::string, 6> file = file_dello_slot(cartella, 0);
      file[3] = halvico_test::stato_con_valore(file[3], "scorrimento_cabina", 5000);
      std::string non_scritto;
      EXPECT_TRUE(scrivi_slot_salvato(0, file, false, non_scritto)) << non_scritto;
      platform::clear_shown_boxes();
      f.apri[0].click();
      for (const platform::BoxRecord& r : platform::shown_boxes())
        if (r.text.rfind(testo(580), 0) == 0) messaggio = r.text;
      orologio_rifiuto = stato_corsa.orologio;
    }
    if (fotogrammi < 30) return true;
    orologio_dopo = stato_corsa.orologio;
    vista = vista_disegnata();
    return false;
  });
  EXPECT_NE(messaggio.find(cartella.path() + "/scenari/sim40.dat"), std::string::npos) << messaggio;
  EXPECT_NE(messaggio.find("scorrimento_cabina"), std::string::npos) << messaggio;
  EXPECT_EQ(stato_corsa.scorrimento_cabina, 0);
  EXPECT_GT(orologio_dopo, orologio_rifiuto + 0.5) << "the run went on";
  EXPECT_TRUE(vista);
}

// A run-state file of the right length holding values of chance (some within their domains, some
// bytes of chance over the saved run's, or the whole file's values of chance) is refused, or
// restores a run whose first frame draws a view.
TEST(SalvataggioCorsaValori, ARunStateOfChanceIsRefusedOrDrawsAView) {
  halvico_test::CartellaProgramma cartella;
  halvico_test::ProgrammaProva programma;
  ControlliForm1& f = controlli_form1();
  std::mt19937 caso(4);
  const std::vector<campo_stato_simulazione>& campi = campi_stato_simulazione();
  // The run's own values: the consist dialog's settings are left as saved, so the family stays.
  std::vector<size_t> righe;
  for (size_t i = 0; i < campi.size(); ++i)
    if (campi[i].genere == genere_campo::valore) righe.push_back(i);
  auto valore_nel_dominio = [&](const campo_stato_simulazione& c, double lunghezza) {
    const dominio_valore& d = c.membri[0].dominio;
    const double hi = std::min(massimo_dominio(d, lunghezza, 0), 1e7), lo = std::max(d.minimo, -1e7);
    double x = std::uniform_real_distribution<double>(lo, std::max(lo, hi))(caso);
    return c.membri[0].file == tipo_file::f64 ? x : std::round(x);
  };

  std::array<std::string, 6> base;
  int prove = 0, rifiutate = 0, ripristinate = 0, fotogrammi = 0;
  enum { avvio, attesa_ripristino, fine } fase = avvio;
  int32_t fotogramma_apertura = 0;
  std::vector<std::string> vuote;
  std::string ultima;
  halvico_test::UtenteProva utente(40, [&] {
    StatoCorsa& c = stato_corsa;
    if (c.tipo_mezzo.empty() || c.fine_ciclo_guida != 0 || c.richiesta_scenario_salvato != 0) return;
    // A restored run that stands paused is let go on, as the driver would.
    if (c.pausa == -1) {
      halvico_test::tasto(platform::VK_F1, 0, true);
      halvico_test::tasto(platform::VK_F1, 0, false);
      return;
    }
    if (++fotogrammi < 5) return;
    if (fase == avvio && base[0].empty()) {
      f.salva[0].click();
      base = file_dello_slot(cartella, 0);
    }
    if (fase == attesa_ripristino) {
      if (c.contatore_fotogrammi == fotogramma_apertura) return;
      ++ripristinate;
      if (!vista_disegnata()) vuote.push_back(ultima);
    }
    if (prove == 12) {
      fase = fine;
      halvico_test::termina_corsa();
      return;
    }
    // The next run state: a third of them values of chance within their domains, a third bytes of
    // chance, a third every value of chance.
    std::string stato = base[3];
    ultima.clear();
    if (prove % 3 == 2) {
      for (size_t i = 0; i < dimensione_fissa_stato_simulazione(); ++i) stato[i] = static_cast<char>(caso());
      ultima = "every value of chance";
    }
    for (int n = 0; n < 3 && prove % 3 != 2; ++n) {
      if (prove % 3 == 0) {
        const campo_stato_simulazione& c = campi[righe[caso() % righe.size()]];
        const double x = valore_nel_dominio(c, stato_linea.scenario.lunghezza_linea);
        stato = halvico_test::stato_con_valore(stato, c.nome, x);
        ultima += std::string(c.nome) + " = " + std::to_string(x) + "; ";
      } else {
        const size_t dove = caso() % (dimensione_fissa_stato_simulazione() - 8);
        for (size_t i = 0; i < 8; ++i) stato[dove + i] = static_cast<char>(caso());
        ultima += "8 bytes at " + std::to_string(dove) + "; ";
      }
    }
    ++prove;
    std::array<std::string, 6> file = base;
    file[3] = stato;
    std::string non_scritto;
    ASSERT_TRUE(scrivi_slot_salvato(0, file, false, non_scritto)) << non_scritto;
    platform::clear_shown_boxes();
    fotogramma_apertura = c.contatore_fotogrammi;
    f.apri[0].click();
    if (c.richiesta_scenario_salvato == -1) {
      fase = attesa_ripristino;
    } else {
      fase = avvio;
      ++rifiutate;
      ASSERT_FALSE(platform::shown_boxes().empty()) << ultima;
      const std::string& t = platform::shown_boxes().back().text;
      EXPECT_TRUE(t.rfind(testo(580), 0) == 0 || t.rfind(testo(582), 0) == 0) << t;
    }
  });
  programma.esegui();
  std::printf("[ chance   ] %d run states: %d refused, %d restored\n", prove, rifiutate, ripristinate);
  EXPECT_EQ(prove, 12);
  EXPECT_EQ(rifiutate + ripristinate, prove);
  for (const std::string& v : vuote) ADD_FAILURE() << "a restored run drew an empty view: " << v;
}
