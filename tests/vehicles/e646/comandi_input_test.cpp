// The E.646's driver input: the program's key map for it and its help list, the key commands
// (switches, held commands, the controller's commands and speed set, the reverser, the panel's keys)
// and the mouse on the cab and on the other-controls panel: the strict boxes of the desk's
// elements, the controller's halves and buttons, the knob, the reverser and the brake handles.
#include <gtest/gtest.h>

#include <fstream>
#include <functional>
#include <iterator>
#include <map>
#include <string>
#include <utility>

#include "base/form1_controlli.h"
#include "base/stato_corsa.h"
#include "base/tasti.h"
#include "line/caricamento.h"
#include "line/stato_linea.h"
#include "platform/keys.h"
#include "sound/stato_suoni.h"
#include "vehicles/e646/e646.h"

namespace {

StatoMezzo& m = stato_mezzo;
StatoE646& e = stato_e646;

std::string leggi(const std::string& percorso) {
  std::ifstream f(percorso, std::ios::binary);
  return {std::istreambuf_iterator<char>(f), std::istreambuf_iterator<char>()};
}

// The commands the E.646's handlers use.
constexpr int kComandi[] = {11, 12, 13, 14, 15, 16, 17, 18, 19, 20, 21, 22, 23, 24, 25, 26,
                            32, 33, 34, 35, 36, 37, 38, 39, 40, 41, 42, 43, 44, 45, 46, 49,
                            50, 60, 61, 62, 63, 64, 65, 66, 67, 70, 71, 72, 73, 79, 80};

class InputE646 : public ::testing::Test {
 protected:
  void SetUp() override {
    carica_immagini_generale();
    ASSERT_TRUE(leggi_tasti(leggi(std::string(HALVICO_PROGRAM_DIR) + "/646/tasti_646.txt")));
    // The knob's picture 20 x 30, the reverser's 40 x 60.
    controlli_form1().Picture13[130]->surface().resize(20, 30);
    controlli_form1().Picture13[134]->surface().resize(40, 60);
    m.interruttore_batterie = 1;
  }
  void TearDown() override { controlli_form1().Picture_comandi.set_visible(false); }

  // The key of a command's first binding pressed, and released with another shift state.
  static void premi(int n) {
    const record_tasto& t = stato_corsa.tasti[static_cast<size_t>(n)];
    e646::gestisci_input(evento_input::tasto_premuto, t.tasto1, t.maiuscole1, 0, 0);
  }
  static void rilascia(int n) {
    const record_tasto& t = stato_corsa.tasti[static_cast<size_t>(n)];
    e646::gestisci_input(evento_input::tasto_rilasciato, t.tasto1, static_cast<int16_t>(t.maiuscole1 ^ 3), 0, 0);
  }
  static void clic(float x, float y, int16_t pulsante = 1) {
    e646::gestisci_input(evento_input::mouse_premuto, pulsante, 0, x, y);
  }
  static void lascia() { e646::gestisci_input(evento_input::mouse_rilasciato, 1, 0, 0, 0); }
};

// --------------------------------------------------------------------------- key map

TEST_F(InputE646, TheKeyMapBindsEveryCommandOnceAndTheHelpListsEachWithItsKey) {
  std::map<std::pair<int, int>, int> visti;
  for (int n = 1; n <= 10; ++n) {
    const record_tasto& t = stato_corsa.tasti[static_cast<size_t>(n)];
    EXPECT_EQ(t.tasto1, platform::VK_F1 + n - 1) << n;  // the main window's own keep F1 to F10
    visti[{t.tasto1, t.maiuscole1}] = n;
  }
  const std::string aiuto = leggi(std::string(HALVICO_SOURCE_DIR) + "/data/help/comandi_tastiera_646.txt");
  ASSERT_FALSE(aiuto.empty());
  for (int n : kComandi) {
    const record_tasto& t = stato_corsa.tasti[static_cast<size_t>(n)];
    EXPECT_NE(t.tasto1, 0) << n;
    EXPECT_EQ(t.tasto2, 0) << n << " has one key";
    const auto chiave = std::make_pair(int{t.tasto1}, int{t.maiuscole1});
    EXPECT_EQ(visti.count(chiave), 0u) << n << " shares its key with " << visti[chiave];
    visti[chiave] = n;
    const std::string etichetta = std::string("(").append(std::to_string(n)).append(") ");
    EXPECT_NE(aiuto.find(etichetta), std::string::npos) << n;
  }
  // Nothing else is bound: the E.444R's combinations and levers are no commands of this cab.
  int legati = 0;
  for (int n = 11; n <= 80; ++n) legati += stato_corsa.tasti[static_cast<size_t>(n)].tasto1 != 0;
  EXPECT_EQ(legati, 47);
  // The help gives the controller's keys as the map binds them.
  EXPECT_NE(aiuto.find("Freccia su              (64)"), std::string::npos);
  EXPECT_NE(aiuto.find("Ctrl+Freccia giù        (62)"), std::string::npos);
}

// --------------------------------------------------------------------------- keys

TEST_F(InputE646, SwitchAndButtonKeysToggle) {
  const std::pair<int, int32_t*> casi[] = {
      {34, &m.interruttore_t1},         {35, &m.interruttore_t2},        {36, &e.e646_pulsante_v},
      {79, &e.e646_pulsante_c1},        {80, &e.e646_pulsante_c2},       {37, &m.interruttore_cd},
      {49, &m.interruttore_cc},         {41, &m.interruttore_fari_bassi}, {42, &m.interruttore_fari_alti},
      {38, &m.comando_rec},
  };
  for (const auto& [n, valore] : casi) {
    premi(n);
    rilascia(n);
    EXPECT_EQ(*valore, 1) << n;
    premi(n);
    EXPECT_EQ(*valore, 0) << n;
  }
}

TEST_F(InputE646, HeldKeysSetWhilePressedAndAReleaseWithAnyShiftClears) {
  struct caso {
    int n;
    std::function<double()> valore;
    double premuto, rilasciato;
  };
  const caso casi[] = {
      {17, [] { return stato_suoni.comando_tromba; }, 1, 0},
      {18, [] { return m.comando_fischio; }, 1, 0},
      {19, [] { return m.comando_sabbiere; }, 1, 0},
      {32, [] { return m.leva_indebolimento_campo; }, 14, 0},
      {33, [] { return m.leva_indebolimento_campo; }, -14, 0},
      {23, [] { return e.velocita_leva_freno_continuo; }, -80, 0},
      {23, [] { return e.leva_freno_continuo_obiettivo; }, -1000000, -1000000},
      {24, [] { return e.velocita_leva_freno_continuo; }, 80, 0},
      {24, [] { return e.leva_freno_continuo_obiettivo; }, 1000000, 1000000},
      {25, [] { return e.velocita_freno_moderabile; }, -80, 0},
      {26, [] { return e.velocita_freno_moderabile; }, 80, 0},
      {39, [] { return m.comando_apertura_ir; }, 1, 0},
      {40, [] { return m.comando_chiusura_ir; }, 1, 0},
      {50, [] { return m.pulsante_prova_antislittante; }, 1, 0},
      {72, [] { return m.comando_chiusura_porte_sinistre; }, 1, 0},
      {73, [] { return m.comando_chiusura_porte_destre; }, 1, 0},
  };
  for (const caso& c : casi) {
    premi(c.n);
    EXPECT_EQ(c.valore(), c.premuto) << c.n;
    rilascia(c.n);
    EXPECT_EQ(c.valore(), c.rilasciato) << c.n;
  }
  // The doors: release keys open, close keys shut and hold.
  premi(70);
  premi(71);
  EXPECT_EQ(m.porte_sinistre_aperte + m.porte_destre_aperte, 2);
  premi(72);
  EXPECT_EQ(m.porte_sinistre_aperte, 0);
  premi(73);
  EXPECT_EQ(m.porte_destre_aperte, 0);
  // A horn held by the mouse is not let go by the key's release.
  stato_suoni.comando_tromba = 2;
  premi(17);
  rilascia(17);
  EXPECT_EQ(stato_suoni.comando_tromba, 2);
}

TEST_F(InputE646, ControllerKeysGiveTheirCommandsAndAnyOtherKeyStopsIt) {
  const std::pair<int, int32_t> casi[] = {{63, 1}, {64, 2}, {65, 3}, {60, 4}, {61, 5}, {62, 6}, {66, 7}};
  for (const auto& [n, comando] : casi) {
    premi(n);
    EXPECT_EQ(e.comando_roncola, comando) << n;
    rilascia(n);
    EXPECT_EQ(e.comando_roncola, 0) << n;
  }
  premi(64);
  premi(19);  // the sanders pressed while the controller's key is held
  EXPECT_EQ(e.comando_roncola, 0);
  premi(64);  // the key repeats
  EXPECT_EQ(e.comando_roncola, 2);
  rilascia(19);
  EXPECT_EQ(e.comando_roncola, 2) << "another key's release leaves it";
}

TEST_F(InputE646, TheSpeedSetKeyCyclesOncePerPress) {
  e.e646_serie_suoni_roncola = 2;
  premi(67);
  EXPECT_EQ(e.e646_serie_suoni_roncola, 3);
  EXPECT_EQ(e.tempo_indicazione_serie_roncola, 3);
  premi(67);  // held: the key repeats
  EXPECT_EQ(e.e646_serie_suoni_roncola, 3);
  rilascia(67);
  premi(67);
  EXPECT_EQ(e.e646_serie_suoni_roncola, 1);
  rilascia(67);
  premi(67);
  EXPECT_EQ(e.e646_serie_suoni_roncola, 2);
}

TEST_F(InputE646, ReverserKeysOnlyAtControllerZeroAndPanelKeysOnlyWithThePanelShown) {
  premi(21);
  EXPECT_EQ(e.manopola_invertitore, 14);
  premi(22);
  EXPECT_EQ(e.manopola_invertitore, -14);
  e.e646_posizione_roncola = 1 / 63.0;
  premi(20);
  EXPECT_EQ(e.manopola_invertitore, -14);
  e.e646_posizione_roncola = 0;
  premi(20);
  EXPECT_EQ(e.manopola_invertitore, 0);

  for (int n : {44, 45, 46}) premi(n);
  EXPECT_EQ(e.interruttore_bipolare, 0);
  EXPECT_EQ(stato_mezzo.interruttore_primo_alzamento, 0);
  EXPECT_EQ(e.rotazione_freno_a_mano, 0);
  controlli_form1().Picture_comandi.set_visible(true);
  for (int n : {44, 45, 46}) premi(n);
  EXPECT_EQ(e.interruttore_bipolare, 1);
  EXPECT_EQ(stato_mezzo.interruttore_primo_alzamento, 1);
  EXPECT_EQ(e.rotazione_freno_a_mano, 1);  // a released wheel starts applying
  premi(46);
  EXPECT_EQ(e.rotazione_freno_a_mano, -1);  // reversed while turning
  e.rotazione_freno_a_mano = 0;
  m.volantino_freno_a_mano = 0.5;
  premi(46);
  EXPECT_EQ(e.rotazione_freno_a_mano, -1);  // an applied wheel starts releasing

  // The repeater's key: on, to position 2 only from on, off.
  premi(13);
  EXPECT_EQ(m.chiave_rs, 0);
  premi(12);
  premi(13);
  EXPECT_EQ(m.chiave_rs, 2);
  premi(11);
  EXPECT_EQ(m.chiave_rs, 0);
}

// --------------------------------------------------------------------------- mouse

TEST_F(InputE646, DeskElementsAnswerInsideTheirBoxesOnlyWithTheEdgesOut) {
  struct caso {
    const char* nome;
    posizione_cabina& p;
    int w, h;
    std::function<int32_t()> valore;
  };
  const caso casi[] = {
      {"ir apertura", m.posizione_ir_comando_apertura, 24, 35, [] { return m.comando_apertura_ir; }},
      {"ir chiusura", m.posizione_ir_comando_chiusura, 24, 35, [] { return m.comando_chiusura_ir; }},
      {"cc", m.posizione_interruttore_cc, 20, 30, [] { return m.interruttore_cc; }},
      {"t1", m.posizione_interruttore_t1, 20, 30, [] { return m.interruttore_t1; }},
      {"t2", m.posizione_interruttore_t2, 20, 30, [] { return m.interruttore_t2; }},
      {"c1", e.posizione_pulsante_c1, 20, 30, [] { return e.e646_pulsante_c1; }},
      {"c2", e.posizione_pulsante_c2, 20, 30, [] { return e.e646_pulsante_c2; }},
      {"cd", m.posizione_interruttore_cd, 20, 30, [] { return m.interruttore_cd; }},
      {"v", m.posizione_interruttore_vr, 20, 30, [] { return e.e646_pulsante_v; }},
      {"s", e.posizione_pulsante_s, 20, 30, [] { return e.e646_pulsante_s; }},
      {"fari bassi", m.posizione_interruttore_fari_bassi, 18, 25, [] { return m.interruttore_fari_bassi; }},
      {"fari alti", m.posizione_interruttore_fari_alti, 18, 25, [] { return m.interruttore_fari_alti; }},
      {"prova porte", e.posizione_pulsante_prova_blocco_porte, 20, 20,
       [] { return e.pulsante_prova_blocco_porte; }},
      {"apertura sx", e.posizione_pulsante_apertura_porte_sx, 20, 20, [] { return m.porte_sinistre_aperte; }},
      {"chiusura sx", e.posizione_pulsante_chiusura_porte_sx, 20, 20,
       [] { return m.comando_chiusura_porte_sinistre; }},
      {"apertura dx", e.posizione_pulsante_apertura_porte_dx, 20, 20, [] { return m.porte_destre_aperte; }},
      {"chiusura dx", e.posizione_pulsante_chiusura_porte_dx, 20, 20,
       [] { return m.comando_chiusura_porte_destre; }},
      {"reset rmx", e.posizione_pulsante_reset_spie_rmx, 20, 20, [] { return e.pulsante_reset_spie_rmx; }},
      {"sabbiere", m.posizione_sabbiere, 30, 30, [] { return m.comando_sabbiere; }},
      {"tromba", m.posizione_tromba, 30, 30, [] { return stato_suoni.comando_tromba; }},
      {"fischio", m.posizione_fischio, 30, 200, [] { return m.comando_fischio; }},
  };
  for (const caso& c : casi) {
    c.p = {1000, 1000};  // alone, away from every other element
    const int32_t prima = c.valore();
    // On the edges (left, top, right, bottom): nothing.
    for (const auto& [x, y] : {std::pair{1000, 1001}, {1001, 1000}, {1000 + c.w, 1001}, {1001, 1000 + c.h}}) {
      clic(static_cast<float>(x), static_cast<float>(y));
      EXPECT_EQ(c.valore(), prima) << c.nome << " at " << x << "," << y;
    }
    clic(1000.5f + c.w - 1, 1000.5f + c.h - 1);
    EXPECT_NE(c.valore(), prima) << c.nome;
    c.p = {};
  }
  // The held ones are let go by the release.
  lascia();
  EXPECT_EQ(m.comando_apertura_ir + m.comando_chiusura_ir + e.pulsante_prova_blocco_porte +
                m.comando_chiusura_porte_sinistre + m.comando_chiusura_porte_destre + e.pulsante_reset_spie_rmx +
                m.comando_sabbiere + stato_suoni.comando_tromba + m.comando_fischio,
            0);
  EXPECT_EQ(m.porte_sinistre_aperte + m.porte_destre_aperte, 0) << "each close button shut its side";
  // An element missing from the layout (at 0, 0) answers nothing.
  clic(5, 5);
  EXPECT_EQ(m.comando_apertura_ir, 0);
}

TEST_F(InputE646, TheControllerTakesItsCommandFromTheHalfAndTheButton) {
  e.posizione_roncola_perno = {400, 560};
  struct {
    float x, y;
    int16_t pulsante;
    int32_t comando;
  } casi[] = {
      {350, 561, 1, 1}, {350, 561, 2, 2}, {350, 561, 4, 7},  // lower half: up
      {350, 560, 1, 5}, {350, 560, 2, 4}, {350, 501, 4, 6},  // upper half (the pivot's row is upper): down
      {400, 561, 1, 0}, {320, 561, 1, 0},                    // the box's right and left edges
      {350, 620, 2, 0}, {350, 500, 2, 0},                    // its bottom and top edges
  };
  for (const auto& c : casi) {
    clic(c.x, c.y, c.pulsante);
    EXPECT_EQ(e.comando_roncola, c.comando) << c.x << "," << c.y << " button " << c.pulsante;
    lascia();
    EXPECT_EQ(e.comando_roncola, 0);
  }
}

TEST_F(InputE646, KnobAndReverserBoxesFollowTheirPicturesSizes) {
  m.posizione_leva_indebolimento_campi = {560, 470};  // knob picture 20 x 30
  struct {
    float x, y;
    double leva;
  } pomello[] = {{556, 480, -14}, {570, 480, -14}, {571, 480, 14}, {584, 499, 14}, {585, 480, 0}, {560, 465, 0}};
  for (const auto& c : pomello) {
    clic(c.x, c.y);
    EXPECT_EQ(m.leva_indebolimento_campo, c.leva) << c.x << "," << c.y;
    lascia();
    EXPECT_EQ(m.leva_indebolimento_campo, 0);
  }

  m.posizione_leva_invertitore = {500, 470};  // reverser picture 40 x 60
  struct {
    float y;
    int32_t manopola;
  } leva[] = {{466, -14}, {486, -14}, {487, 0}, {506, 0}, {507, 14}, {534, 14}, {535, 99}, {465, 99}};
  for (const auto& c : leva) {
    e.manopola_invertitore = 99;  // a press outside the box leaves it
    clic(510, c.y);
    EXPECT_EQ(e.manopola_invertitore, c.manopola) << c.y;
  }
  e.manopola_invertitore = 0;
  e.e646_posizione_roncola = 1 / 63.0;
  clic(510, 520);
  EXPECT_EQ(e.manopola_invertitore, 0) << "not with the controller off 0";
}

TEST_F(InputE646, BrakeHandlesDragFromTheirKnobsAndRunTowardsThePressElsewhere) {
  stato_corsa.leva_freno_continuo = 5.0;
  m.leva_freno_moderabile = 0.4;
  m.posizione_freno_continuo = {36, 506};
  stato_mezzo.manopola_freno_continuo = {60, 470};
  clic(65, 480);  // on the knob
  EXPECT_EQ(e.velocita_leva_freno_continuo, 1);
  EXPECT_EQ(e.leva_freno_continuo_obiettivo, 5.0);
  lascia();
  clic(40, 450);
  EXPECT_EQ(e.velocita_leva_freno_continuo, -80);  // above: towards braking
  clic(40, 560);
  EXPECT_EQ(e.velocita_leva_freno_continuo, 80);
  lascia();
  clic(108, 560);  // the box's right edge
  EXPECT_EQ(e.velocita_leva_freno_continuo, 0);

  m.posizione_freno_continuo = {};
  m.posizione_freno_moderabile = {140, 540};
  stato_mezzo.punta_freno_moderabile = {170, 520};
  clic(175, 515);
  EXPECT_EQ(e.velocita_freno_moderabile, 1);
  EXPECT_EQ(e.freno_moderabile_trascinamento, 0.4);
  lascia();
  clic(120, 500);
  EXPECT_EQ(e.velocita_freno_moderabile, 80);  // above: applies
  clic(120, 590);
  EXPECT_EQ(e.velocita_freno_moderabile, -80);
  lascia();
  clic(140, 600);  // the box's bottom edge
  EXPECT_EQ(e.velocita_freno_moderabile, 0);
}

TEST_F(InputE646, APressOnThePanelGoesToThePanelAlone) {
  m.posizione_bipolare = {24, 40};                      // box 110 x 90
  m.posizione_interruttore_primo_alzamento = {200, 52};  // box 80 x 90
  m.posizione_freno_a_mano = {78, 178};
  e.posizione_cem_elettrovalvola_sx = {170, 300};  // boxes 70 x 50
  e.posizione_cem_elettrovalvola_dx = {240, 300};
  m.posizione_ir_comando_chiusura = {20, 30};  // a cab element under the panel's point
  stato_corsa.mouse_su_pannello = -1;
  struct {
    float x, y;
    int32_t bipolare, primo_alzamento, rotazione, sx, dx;
  } casi[] = {
      {30, 50, 1, 0, 0, 0, 0},      {133, 129, 0, 0, 0, 0, 0},  // inside the bipolar box, toggled twice
      {24, 60, 0, 0, 0, 0, 0},      {134, 60, 0, 0, 0, 0, 0},   // its left and right edges
      {201, 53, 0, 1, 0, 0, 0},     {280, 60, 0, 1, 0, 0, 0},   // the first-raise box and its edge
      {89, 200, 0, 1, 1, 0, 0},     {67, 156, 0, 1, -1, 0, 0},  // the wheel's right and left sides
      {88, 178, 0, 1, -1, 0, 0},    {60, 208, 0, 1, -1, 0, 0},  // within 10 px of its middle; 30 px below
      {171, 301, 0, 1, -1, 1, 0},   {309, 349, 0, 1, -1, 0, 1}, // the electrovalves, one at a time
      {240, 301, 0, 1, -1, 0, 0},                               // between the two boxes: neither
  };
  for (const auto& c : casi) {
    clic(c.x, c.y);
    EXPECT_EQ(e.interruttore_bipolare, c.bipolare) << c.x << "," << c.y;
    EXPECT_EQ(stato_mezzo.interruttore_primo_alzamento, c.primo_alzamento) << c.x << "," << c.y;
    EXPECT_EQ(e.rotazione_freno_a_mano, c.rotazione) << c.x << "," << c.y;
    EXPECT_EQ(e.comando_elettrovalvola_cem_sx, c.sx) << c.x << "," << c.y;
    EXPECT_EQ(e.comando_elettrovalvola_cem_dx, c.dx) << c.x << "," << c.y;
  }
  EXPECT_EQ(m.comando_chiusura_ir, 0) << "the cab is not pressed";
  lascia();
  EXPECT_EQ(e.comando_elettrovalvola_cem_sx, 0);
  // Not with a pantograph switch on, nor with motors excluded by the scenario.
  m.interruttore_t2 = 1;
  clic(250, 310);
  EXPECT_EQ(e.comando_elettrovalvola_cem_dx, 0);
  m.interruttore_t2 = 0;
  e.esclusione_motori_scenario = 2;
  clic(250, 310);
  EXPECT_EQ(e.comando_elettrovalvola_cem_dx, 0);
  e.esclusione_motori_scenario = 0;
  clic(250, 310);
  EXPECT_EQ(e.comando_elettrovalvola_cem_dx, 1);
  stato_corsa.mouse_su_pannello = 0;
  clic(30, 40);
  EXPECT_EQ(m.comando_chiusura_ir, 1);
  EXPECT_EQ(stato_mezzo.interruttore_primo_alzamento, 1) << "a press on the cab leaves the panel";
}

}  // namespace
