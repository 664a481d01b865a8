// The E.646's cab drawers over the loaded cab: the small gauges' stops, the speedometer and the
// duplex gauge, the controller with its reverser, knob and speed set, the repeater's power and
// lamps, the REC switch, the other-controls panel and its notice, the anti-slip lamps with the V
// button, and the whole-cab redraw.
#include <gtest/gtest.h>

#include <cmath>
#include <string>

#include "base/form1_controlli.h"
#include "base/stato_corsa.h"
#include "documents/stato_documenti.h"
#include "line/stato_linea.h"
#include "platform/forms.h"
#include "sound/stato_suoni.h"
#include "support/cartella_programma.h"
#include "vehicles/comune/disegno_cabina.h"
#include "vehicles/comune/immagini_cabina.h"
#include "vehicles/comune/strumenti.h"
#include "vehicles/e646/e646.h"

namespace {

platform::Surface& elemento(int i) { return controlli_form1().Picture13[static_cast<size_t>(i)]->surface(); }
platform::Surface& cabina() { return platform::form1().surface(); }

// The sprite stands at p of the surface, pixel for pixel.
bool disegnato_a(const platform::Surface& su, int sprite, const posizione_cabina& p) {
  const platform::Surface& s = elemento(sprite);
  for (int y = 0; y < s.height(); ++y)
    for (int x = 0; x < s.width(); ++x)
      if (su.get_pixel(p.x + x, p.y + y) != s.get_pixel(x, y)) return false;
  return true;
}

// A copy of a rectangle of a surface, to compare.
std::vector<platform::Colore> pezzo(const platform::Surface& su, int x0, int y0, int w, int h) {
  std::vector<platform::Colore> v;
  for (int y = y0; y < y0 + h; ++y)
    for (int x = x0; x < x0 + w; ++x) v.push_back(su.get_pixel(x, y));
  return v;
}

class DisegnoCabinaE646 : public ::testing::Test {
 protected:
  void SetUp() override {
    stato_corsa.altezza_cabina = 297;
    e646::carica_posizioni_cabina(stato_corsa.cartella_programma + "\\646\\cabina_646.txt");
    e646::carica_immagini_cabina();
    ASSERT_EQ(e646::carica_colori_cabina(), 0);
  }
  halvico_test::CartellaProgramma cartella_;
};

TEST(StrumentiE646, SmallGaugesStopAtTheirEnds) {
  struct {
    const char* gauge;
    double k, c, valore, angolo;
  } casi[] = {
      {"motor ammeter, left stop", 0.0023819384, 3.88, -21.1, 3.82994293},
      {"motor ammeter, beyond the right stop", 0.0023819384, 3.88, 2000, 5.5946215044},
      {"motor ammeter at 300 A", 0.0023819384, 3.88, 300, 300 * 0.0023819384 + 3.88},
      {"auxiliary ammeter at 0 A, inside the stop", 0.05534, 3.88, 0, 3.88},
      {"auxiliary ammeter at -0.9 A", 0.05534, 3.88, -0.95, 3.82994293},
      {"battery voltmeter at 30.9 V", 0.05534, 3.88, 30.9, 5.590006},
      {"battery voltmeter beyond", 0.05534, 3.88, 31.8, 5.5946215044},
      {"battery ammeter at 0 A, near straight up", 0.0165, 4.711, 0, 4.711},
      {"battery ammeter at -53.5 A", 0.0165, 4.711, -53.5, 3.82994293},
      {"battery ammeter at 53.7 A", 0.0165, 4.711, 53.7, 5.5946215044},
      {"line voltmeter at 3600 V", 0.0003337138, 3.88, 3600, 5.0813697},
      {"line voltmeter at 6000 V", 0.0003337138, 3.88, 6000, 5.5946215044},
  };
  for (const auto& c : casi)
    EXPECT_NEAR(e646::angolo_quadrante_piccolo(c.valore, c.k, c.c), c.angolo, 2e-4) << c.gauge;
}

TEST(StrumentiE646, SpeedometerAndDuplexGauge) {
  stato_corsa.velocita_treno = -10;
  stato_e646.eccesso_tachimetro = 2;
  EXPECT_NEAR(e646::angolo_tachimetro(), 12 * 0.114435 + 2.3307, 1e-12) << "a train running back";
  stato_mezzo.pattinamento_assi[2] = 1;
  EXPECT_EQ(e646::angolo_tachimetro(), 2.3307) << "axle 2 locked reads zero";
  stato_mezzo.pattinamento_assi[2] = 0;
  struct {
    double p, condotta, barilotto;
  } casi[] = {{5.009, 4.713, 4.705}, {4.991, 4.713, 4.705}, {0.009, 2.118, 2.11},
              {-0.009, 2.118, 2.11}, {3, 3 * 0.519 + 2.118, 3 * 0.519 + 2.11},
              {4.98, 4.98 * 0.519 + 2.118, 4.98 * 0.519 + 2.11}};
  for (const auto& c : casi) {
    EXPECT_NEAR(comune::angolo_condotta(c.p), c.condotta, 1e-12) << c.p;
    EXPECT_NEAR(comune::angolo_barilotto(c.p), c.barilotto, 1e-12) << c.p;
  }
  EXPECT_NEAR(e646::angolo_roncola(32.0 / 63), -0.45473, 1e-5);
  EXPECT_EQ(e646::angolo_roncola(0), 1.064);
}

TEST_F(DisegnoCabinaE646, TheControllerIsDrawnOnlyWhenItMovedOrIsAsked) {
  StatoE646& e = stato_e646;
  StatoMezzo& m = stato_mezzo;
  const posizione_cabina& p = e.posizione_roncola_perno;
  // Drawn once at a position.
  e.e646_posizione_roncola = 0.5;
  e.manopola_invertitore = 14;
  m.leva_indebolimento_campo = 0;
  e646::disegna_base_roncola();
  e646::disegna_roncola();
  EXPECT_TRUE(disegnato_a(cabina(), 133, m.posizione_leva_invertitore)) << "reverser forward";
  EXPECT_TRUE(disegnato_a(cabina(), 132, m.posizione_leva_indebolimento_campi)) << "knob at rest";
  EXPECT_EQ(m.posizione_combinatore_precedente, m.posizione_combinatore);
  // Nothing moved and nothing asked: nothing is drawn.
  const auto prima = pezzo(cabina(), 0, 0, cabina().width(), cabina().height());
  cabina().fill_rect(p.x - 10, p.y - 10, 4, 4, platform::rgb(255, 0, 255));
  const auto segnato = pezzo(cabina(), 0, 0, cabina().width(), cabina().height());
  e646::disegna_base_roncola();
  e646::disegna_roncola();
  EXPECT_EQ(pezzo(cabina(), 0, 0, cabina().width(), cabina().height()), segnato);
  // A request redraws the controller over its restored background.
  e.ridisegna_roncola = 1;
  e646::disegna_base_roncola();
  e646::disegna_roncola();
  EXPECT_EQ(pezzo(cabina(), 0, 0, cabina().width(), cabina().height()), prima);
  // A reverser other than exactly +14 or -14 shows the cab under it; the knob is drawn again too.
  e.manopola_invertitore = 7;
  m.leva_indebolimento_campo = 14;
  m.leva_indebolimento_campo_disegnata = 14;
  e646::disegna_base_roncola();
  EXPECT_TRUE(disegnato_a(cabina(), 135, m.posizione_leva_invertitore));
  EXPECT_TRUE(disegnato_a(cabina(), 130, m.posizione_leva_indebolimento_campi));
  m.leva_indebolimento_campo = -14;
  e646::disegna_base_roncola();
  EXPECT_TRUE(disegnato_a(cabina(), 131, m.posizione_leva_indebolimento_campi));
  // The speed set's number while its time lasts, gone with the redraw after it.
  const double t = e646::angolo_roncola(e.e646_posizione_roncola);
  const int x = int(std::lround(p.x - 15 - 20 * std::cos(t))), y = int(std::lround(p.y - 15 - 20 * std::sin(t)));
  e.e646_serie_suoni_roncola = 3;
  e.tempo_indicazione_serie_roncola = 2;
  e.ridisegna_roncola = 1;
  e646::disegna_base_roncola();
  e646::disegna_roncola();
  auto scuri = [&] {
    int n = 0;
    for (platform::Colore c : pezzo(cabina(), x, y, 30, 30)) n += c == platform::rgb(34, 34, 34);
    return n;
  };
  EXPECT_GT(scuri(), 10);
  e.tempo_indicazione_serie_roncola = 0;
  e.ridisegna_roncola = 1;
  e646::disegna_base_roncola();
  e646::disegna_roncola();
  EXPECT_EQ(scuri(), 0);
}

TEST_F(DisegnoCabinaE646, TheRepeatersPowerResetAndCodeLamps) {
  StatoMezzo& m = stato_mezzo;
  StatoLinea& l = stato_linea;
  struct {
    double batterie;
    int32_t prima, dopo, alimentazione_prima;
    int32_t alimentazione, scarica;
  } casi[] = {
      {16.0, 0, 1, 0, 0, 0},   // at exactly 16 V the repeater stays off
      {16.5, 0, 1, 0, 1, 1},   // above, it comes on and asks the initial discharge
      {14.0, 1, 0, 1, 1, 0},   // at 14 V or less the key leaves the power as it is
      {20.0, 1, 0, 1, 0, 0},   // above, it switches it off
  };
  for (const auto& c : casi) {
    stato_suoni.tensione_batterie = c.batterie;
    l.alimentazione_rs = c.alimentazione_prima;
    l.codice_rs = 180;
    l.codice_rs_precedente = 180;
    m.chiave_rs_precedente = c.prima;
    m.chiave_rs = c.dopo;
    stato_corsa.scarica_iniziale_rs = 0;
    stato_documenti.zona_marca = 0;
    int32_t disegna = 0;
    e646::aggiorna_stato_rs(disegna);
    EXPECT_EQ(l.alimentazione_rs, c.alimentazione) << c.batterie << " " << c.prima << "->" << c.dopo;
    // Every move of the key but 1-2 resets the repeater.
    EXPECT_EQ(l.codice_rs, -2);
    EXPECT_EQ(l.codice_rs_precedente, 1);
    EXPECT_TRUE(disegnato_a(cabina(), 124, m.posizione_rs_spia_180)) << "the lamps painted dark";
    e646::disegna_spie_rs();
    EXPECT_EQ(stato_corsa.scarica_iniziale_rs, c.scarica);
    EXPECT_EQ(stato_documenti.zona_marca, c.scarica);
    EXPECT_TRUE(disegnato_a(cabina(), c.dopo == 1 ? 104 : 105,
                            {m.posizione_rs_chiave_x, *m.posizione_rs_chiave_y}));
    EXPECT_TRUE(disegnato_a(cabina(), c.alimentazione == 1 && c.dopo > 0 ? 113 : 114,
                            m.posizione_rs_spia_ripetizione_accesa));
  }
  // A code change from 75 to 120 darkens the one and lights the other in one call.
  l.alimentazione_rs = 1;
  l.codice_rs_precedente = 75;
  l.codice_rs = 120;
  e646::disegna_spie_rs();
  EXPECT_TRUE(disegnato_a(cabina(), 120, m.posizione_rs_spia_75));
  EXPECT_TRUE(disegnato_a(cabina(), 121, m.posizione_rs_spia_120));
  EXPECT_EQ(l.codice_rs_controllo, 75);
  // Key from 1 to 2: only the pre-acknowledgement moves.
  m.chiave_rs_precedente = 1;
  m.chiave_rs = 2;
  l.codice_rs_ricevuto = 0;
  int32_t disegna = 0;
  e646::aggiorna_stato_rs(disegna);
  EXPECT_EQ(l.codice_rs, 120);
  EXPECT_EQ(l.scadenza_prericonoscimento_rs, tempo_mai);
  e646::disegna_spie_rs();
  EXPECT_TRUE(disegnato_a(cabina(), 106, {m.posizione_rs_chiave_x, *m.posizione_rs_chiave_y}));
  EXPECT_TRUE(disegnato_a(cabina(), 115, m.posizione_rs_spia_supero_rosso));
}

TEST_F(DisegnoCabinaE646, TheRecSwitchAndTheAntiSlipLampsWithTheVButton) {
  StatoMezzo& m = stato_mezzo;
  StatoE646& e = stato_e646;
  for (const auto& [valore, sprite] : {std::pair{1, 12}, std::pair{0, 13}, std::pair{2, 14}}) {
    m.comando_rec = valore;
    e646::disegna_spie_interruttori();
    EXPECT_TRUE(disegnato_a(cabina(), sprite, m.posizione_rec_comando)) << valore;
  }
  // With V off every anti-slip lamp is dark, a tripped relay's too.
  m.interruttore_batterie = 1;
  m.stato_assi[3] = 1;
  e.e646_pulsante_v = 0;
  stato_corsa.velocita_treno = 10;
  e646::disegna_spie_antislittante();
  for (size_t k = 1; k <= 6; ++k) EXPECT_EQ(m.stato_assi_disegnato[k], 0) << k;
  // With V on the tripped group's lamp and the power lamp light.
  e.e646_pulsante_v = 1;
  e.e646_ora_evento_aderenza = -100;
  e646::disegna_spie_antislittante();
  EXPECT_EQ(m.stato_assi_disegnato[3], 1);
  EXPECT_EQ(m.stato_assi_disegnato[0], 1);
  EXPECT_TRUE(disegnato_a(cabina(), 25, {e.posizioni_antislittante_x[3], e.posizioni_antislittante_y[3]}));
  EXPECT_TRUE(disegnato_a(cabina(), 29, {e.posizioni_antislittante_x[0], e.posizioni_antislittante_y[0]}));
}

TEST_F(DisegnoCabinaE646, ThePanelItsSwitchesNoticeAndDisc) {
  StatoMezzo& m = stato_mezzo;
  StatoE646& e = stato_e646;
  // Closed: nothing drawn, yet the first-raise switch is taken as drawn.
  stato_mezzo.interruttore_primo_alzamento = 1;
  stato_mezzo.interruttore_primo_alzamento_disegnato = 0;
  e646::disegna_altri_comandi();
  EXPECT_EQ(stato_mezzo.interruttore_primo_alzamento_disegnato, 1);
  // Opened with its pictures as the panel loads them.
  ControlliForm1& f = controlli_form1();
  const std::string bmp = stato_corsa.cartella_programma + "\\646\\bmp\\";
  f.Picture_comandi.set_auto_size(true);
  ASSERT_TRUE(f.Picture_comandi.load_picture(bmp + "646_altri_comandi.bmp"));
  f.Picture_comandi.set_visible(true);
  const char* file[] = {"646_altri_comandi.bmp", "646_batterie_on.bmp", "646_compressore_paon.bmp",
                        "646_cem_evsx_on.bmp", "646_cem_evdx_on.bmp"};
  for (int i = 0; i < 5; ++i) comune::carica_sprite(46 + i, bmp + file[i]);
  for (int k = 1; k <= 16; ++k)
    comune::carica_sprite(50 + k, bmp + (k < 10 ? "646_cem0" : "646_cem") + std::to_string(k) + ".bmp");
  platform::Surface& pannello = comandi_immagine();
  e.interruttore_bipolare = 1;
  e.comando_elettrovalvola_cem_sx = e.comando_elettrovalvola_cem_dx = 1;
  e.posizione_cem = 0;
  e646::disegna_altri_comandi();
  EXPECT_TRUE(disegnato_a(pannello, 47, m.posizione_bipolare));
  EXPECT_TRUE(disegnato_a(pannello, 48, m.posizione_interruttore_primo_alzamento));
  EXPECT_TRUE(disegnato_a(pannello, 49, e.posizione_cem_elettrovalvola_sx));
  EXPECT_TRUE(disegnato_a(pannello, 50, e.posizione_cem_elettrovalvola_dx));
  // No disc at position 0: the panel's picture there.
  const posizione_cabina& d = e.posizione_cem_disco;
  const int lato = elemento(51).width();
  const posizione_cabina angolo{d.x - lato / 2, d.y - lato / 2};
  EXPECT_FALSE(disegnato_a(pannello, 52, angolo));
  // Positions 1, 5, ..., 61 show the sixteen pictures unturned; 4 shows the second one turned.
  for (int32_t p : {1, 5, 61}) {
    e.posizione_cem = p;
    e646::disegna_altri_comandi();
    EXPECT_TRUE(disegnato_a(pannello, 51 + (p - 1) / 4, angolo)) << p;
  }
  e.posizione_cem = 4;
  e646::disegna_altri_comandi();
  EXPECT_FALSE(disegnato_a(pannello, 51, angolo));
  EXPECT_FALSE(disegnato_a(pannello, 52, angolo));
  // Outside the disc's circle the turned picture keeps the second one's corners.
  EXPECT_EQ(pannello.get_pixel(angolo.x, angolo.y), elemento(52).get_pixel(0, 0));
  // A pantograph switch on: the notice, red, below the electrovalves' row.
  const int32_t y = e.posizione_cem_elettrovalvola_dx.y;
  auto rossi = [&] {
    int n = 0;
    for (int yy = y; yy < y + 55; ++yy)
      for (int xx = 0; xx < pannello.width(); ++xx) n += pannello.get_pixel(xx, yy) == platform::rgb(240, 15, 0);
    return n;
  };
  m.interruttore_t1 = 0;
  e646::disegna_altri_comandi();
  EXPECT_EQ(rossi(), 0);
  m.interruttore_t1 = 1;
  e646::disegna_altri_comandi();
  EXPECT_GT(rossi(), 50);
  f.Picture_comandi.set_visible(false);
}

TEST_F(DisegnoCabinaE646, TheWholeCabRedrawAfterAFrameGivesTheSamePicture) {
  e646::dimentica_disegni_cabina();
  e646::ridisegna_cabina_completa();
  const auto cab = pezzo(cabina(), 0, 0, cabina().width(), cabina().height());
  platform::Surface& vista = controlli_form1().Picture2.surface();
  const auto v = pezzo(vista, 0, 0, vista.width(), vista.height());
  e646::ridisegna_cabina_completa();
  EXPECT_EQ(pezzo(cabina(), 0, 0, cabina().width(), cabina().height()), cab);
  EXPECT_EQ(pezzo(vista, 0, 0, vista.width(), vista.height()), v);
  // The controller was drawn, and every needle recorded what it drew.
  EXPECT_EQ(stato_e646.ridisegna_roncola, 0);
  EXPECT_EQ(stato_mezzo.orologio_disegnato_secondi, stato_corsa.orologio_secondi);
  EXPECT_EQ(stato_e646.spia_serie_disegnata, stato_e646.spia_serie);
}

}  // namespace
