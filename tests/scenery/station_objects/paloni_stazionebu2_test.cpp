// The pole walks of the two-track stations (bu2, bu260) and of the three-wire stations (2360):
// the wire ends at the zone boundaries and over the approach, the signals and dwarf signals, the
// near span over the train, and the views of Vaiano on the demo line and of Rio Freddo, Sassomolle
// and Ponte Olmeda on Rassegna as the running program draws them (saved as PNG with HALVICO_VISTE).
#include <gtest/gtest.h>

#include <algorithm>
#include <cstdint>
#include <cstdlib>
#include <string>
#include <vector>

#include "line/mondo.h"
#include "line/stato_linea.h"
#include "platform/surface.h"
#include "scenery/core/stato_scenario_vista.h"
#include "scenery/station_objects/oggetti_stazione.h"
#include "scenery/stations/stato_stazioni_vista.h"
#include "scenery/stations/stazioni_vista.h"
#include "shell/form1_controlli.h"
#include "shell/punto_vista.h"
#include "shell/stato_corsa.h"
#include "support/vista_linea.h"
#include "vehicles/e444r/e444r.h"

namespace {

const platform::Colore cielo = platform::rgb(150, 190, 225);

platform::Surface& immagine() { return controlli_form1().Picture2.surface(); }

record_stazione& stazione(int32_t i) { return stato_linea.scenario.stazioni[static_cast<size_t>(i)]; }

int32_t indice_stazione(const std::string& nome) {
  const auto& st = stato_linea.scenario.stazioni;
  for (size_t i = 1; i < st.size() && st[i].tipo != 0; ++i)
    if (st[i].nome == nome) return static_cast<int32_t>(i);
  return -1;
}

// The departure signals show their stored lamps and the first dwarf signals a free aspect.
void segnali_di(int32_t i) {
  stato_linea.aspetti_segnali_partenza.fill(0);
  for (size_t g = 0; g < 3; ++g)
    for (size_t l = 0; l < 4; ++l)
      stato_linea.aspetti_segnali_partenza[4 * g + l] = stazione(i).segnali_partenza[g].luci[l];
  stato_linea.aspetti_marmotte_stazione = {1, 2, 1, 0, 0};
}

// The train at `posizione` with the station a run makes current there.
void treno_a(double posizione) {
  halvico_test::posiziona_treno_vista(posizione);
  stazione_vicina();
  calcola_punto_vista();
}

// The view as the running program's frames draw it: the sky, then the drawers the current
// station's type code chooses; a frame half a metre back first, as a moving train leaves the near
// span's wire ends behind for the next frame.
void vista_programma(double posizione) {
  // the fog of the line's fog objects pale grey, as a fog object gives it
  vista.colore_nebbia.r = 200;
  vista.colore_nebbia.g = 204;
  vista.colore_nebbia.b = 208;
  for (double p : {posizione - 0.5, posizione}) {
    treno_a(p);
    platform::Surface& im = immagine();
    im.fill_rect(0, 0, im.width(), im.height(), cielo);
    e444r::disegna_vista_linea();
  }
}

// Pixels that are not sky in rows y0 to y1.
int non_cielo(int y0, int y1) {
  const platform::Surface& im = immagine();
  int n = 0;
  for (int y = y0; y < y1; ++y)
    for (int x = 0; x < im.width(); ++x) n += im.get_pixel(x, y) != cielo;
  return n;
}

// The longest run of non-sky pixels in row y.
int tratto_piu_lungo(int y) {
  const platform::Surface& im = immagine();
  int piu_lungo = 0, corrente = 0;
  for (int x = 0; x < im.width(); ++x) {
    corrente = im.get_pixel(x, y) != cielo ? corrente + 1 : 0;
    piu_lungo = std::max(piu_lungo, corrente);
  }
  return piu_lungo;
}

void salva(const std::string& nome) {
  if (const char* d = std::getenv("HALVICO_VISTE")) {
    EXPECT_TRUE(halvico_test::salva_vista_png(std::string(d) + "/" + nome + ".png"));
  }
}

struct Vista {
  const char* nome;
  int32_t dal_inizio;  // train position from the zone start (m)
};

const Vista kViste[] = {{"400_prima", -400}, {"200_prima", -200}, {"050_prima", -50},
                        {"dentro_100", 100}, {"dentro_200", 200}, {"fine_120", 0},
                        {"fine_060", 0},     {"fine_030", 0},     {"dopo_050", 0}};

// Where each view stands: from the zone start, or from the zone end for the last four.
double posizione_vista(const record_stazione& s, const Vista& v) {
  const std::string n = v.nome;
  if (n == "fine_120") return s.fine - 120.5;
  if (n == "fine_060") return s.fine - 60.5;
  if (n == "fine_030") return s.fine - 30.5;
  if (n == "dopo_050") return s.fine + 50.5;
  return s.inizio + v.dal_inizio + 0.5;
}

void controlla_viste(const std::string& prefisso, int32_t i, uint8_t tipo_min, uint8_t tipo_max) {
  const record_stazione& s = stazione(i);
  ASSERT_GE(s.tipo, tipo_min);
  ASSERT_LE(s.tipo, tipo_max);
  for (const Vista& v : kViste) {
    SCOPED_TRACE(v.nome);
    segnali_di(i);
    vista_programma(posizione_vista(s, v));
    ASSERT_EQ(stato_corsa.stazione_corrente, i);
    salva(prefisso + "_" + v.nome);
    // The masts and wires stand over the horizon, and no line runs across the upper sky (a near
    // pole's cross-bar lies lower).
    EXPECT_GT(non_cielo(100, 188), 300);
    for (int y = 0; y < 60; ++y) EXPECT_LT(tratto_piu_lungo(y), 60) << y;
  }
}

TEST(PaloniStazioneBu2Viste, VaianoOnTheDemoLine) {
  ASSERT_TRUE(halvico_test::carica_linea_dimostrativa(HALVICO_PROGRAM_DIR));
  const int32_t i = indice_stazione("Vaiano");
  ASSERT_GT(i, 0);
  EXPECT_EQ(stazione(i).tipo, 91);
  controlla_viste("bu2_vaiano", i, 91, 91);
}

TEST(PaloniStazioneBu2Viste, RioFreddoSassomolleAndPonteOlmedaOnRassegna) {
  ASSERT_TRUE(halvico_test::carica_linea_dimostrativa(HALVICO_PROGRAM_DIR, "Rassegna", "2117"));
  struct Caso {
    const char* nome;
    const char* prefisso;
    uint8_t tipo_min, tipo_max;
  };
  const Caso casi[] = {{"Rio Freddo", "bu2_rio_freddo", 91, 92},
                       {"Sassomolle", "bu260_sassomolle", 101, 102},
                       {"Ponte Olmeda", "2360_ponte_olmeda", 85, 86}};
  for (const Caso& c : casi) {
    SCOPED_TRACE(c.nome);
    const int32_t i = indice_stazione(c.nome);
    ASSERT_GT(i, 0);
    controlla_viste(c.prefisso, i, c.tipo_min, c.tipo_max);
  }
}

}  // namespace
