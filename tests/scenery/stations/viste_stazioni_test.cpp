// Every station of the demo line and of Rassegna seen by the driver from 600, 200 and 50 m before
// its zone and from inside it, and Rassegna's terminus with its head: the station's track-bed pass
// drawn on the view picture with the station made current as a run makes it. With HALVICO_VISTE
// set to a folder, the views are saved there as PNG.
#include <gtest/gtest.h>

#include <cstdint>
#include <cstdlib>
#include <vector>
#include <string>

#include "line/mondo.h"
#include "line/stato_linea.h"
#include "platform/surface.h"
#include "scenery/core/stato_scenario_vista.h"
#include "scenery/stations/stazioni_vista.h"
#include "base/form1_controlli.h"
#include "line/punto_vista.h"
#include "base/stato_corsa.h"
#include "support/vista_linea.h"
#include "scenery/stations/testa_percorso.h"

namespace {

const platform::Colore cielo = platform::rgb(150, 190, 225);


// Pixels of the colour in use of element `e` in rows y0 to y1.
int conta_colore(int e, int y0, int y1) {
  const auto c = static_cast<platform::Colore>(vista.tavolozza[static_cast<size_t>(e)].colore);
  const platform::Surface& im = vista_immagine();
  int n = 0;
  for (int y = y0; y < y1 && y < im.height(); ++y)
    for (int x = 0; x < im.width(); ++x)
      if (im.get_pixel(x, y) == c) ++n;
  return n;
}

// Pixels that are not sky in rows y0 to y1.
int non_cielo(int y0, int y1) {
  const platform::Surface& im = vista_immagine();
  int n = 0;
  for (int y = y0; y < y1; ++y)
    for (int x = 0; x < im.width(); ++x)
      if (im.get_pixel(x, y) != cielo) ++n;
  return n;
}

// The train at `posizione` with the station a run would make current there; the sky cleared and
// the current station's track bed drawn (the plain line's with none).
void vista_stazione(double posizione) {
  halvico_test::posiziona_treno_vista(posizione);
  stazione_vicina();
  calcola_punto_vista();
  platform::Surface& im = vista_immagine();
  im.fill_rect(0, 0, im.width(), im.height(), cielo);
  const int32_t i = stato_corsa.stazione_corrente;
  if (i == 0) {
    halvico_test::disegna_vista();
    return;
  }
  const voce_schema_stazione v = schema_tipo_stazione(stazione_vista().tipo);
  ASSERT_NE(v.massicciata, nullptr);
  v.massicciata();
}

void salva(const std::string& nome) {
  EXPECT_TRUE(halvico_test::salva_vista_chiesta(nome));
}

struct Linea {
  const char* nome;
  const char* scenario;
};

class VisteStazioni : public ::testing::TestWithParam<Linea> {};

TEST_P(VisteStazioni, EveryStationFromAfarAndInside) {
  const Linea l = GetParam();
  ASSERT_TRUE(halvico_test::carica_linea_dimostrativa(HALVICO_PROGRAM_DIR, l.nome, l.scenario));
  const auto stazioni = stato_linea.scenario.stazioni;
  for (size_t i = 1; i < stazioni.size(); ++i) {
    const record_stazione& st = stazioni[i];
    if (st.fine <= 0) continue;
    struct Punto {
      std::string nome;
      double posizione;
    };
    const Punto punti[] = {{"600", st.inizio - 600.0},
                           {"200", st.inizio - 200.0},
                           {"050", st.inizio - 50.0},
                           {"dentro", (st.inizio + st.riferimento) / 2.0}};
    for (const Punto& p : punti) {
      if (p.posizione < 10) continue;  // no view before the line has begun
      SCOPED_TRACE(st.nome + " " + p.nome);
      vista_stazione(p.posizione);
      EXPECT_EQ(stato_corsa.stazione_corrente, static_cast<int32_t>(i));
      salva(std::string(l.nome) + "_" + std::to_string(i) + "_" + p.nome);
      // Nothing rises above the far rows: no spike of a track or platform into the sky.
      EXPECT_EQ(non_cielo(0, 188), 0);
      // The track bed reaches the nearest row across the view.
      EXPECT_GT(conta_colore(elemento::massicciata, 375, 383), 100);
      // The platforms show from 200 m before the zone on (a station inside a tunnel has none in
      // the open).
      const bool galleria = stato_linea.tratte[static_cast<size_t>(st.riferimento / 50)].galleria != 0;
      if (p.nome != "600" && !galleria) {
        EXPECT_GT(conta_colore(elemento::stazione_marciapiede, 188, 434), 20);
      }
    }
  }
}

INSTANTIATE_TEST_SUITE_P(Linee, VisteStazioni,
                         ::testing::Values(Linea{"Prato_Vaiano", "544"}, Linea{"Rassegna", "2117"}),
                         [](const auto& info) { return std::string(info.param.nome); });

}  // namespace


namespace {

TEST(VisteTesta, RassegnaTerminusFromItsApproach) {
  ASSERT_TRUE(halvico_test::carica_linea_dimostrativa(HALVICO_PROGRAM_DIR, "Rassegna", "2117"));
  const int32_t fine = stato_linea.scenario.stazioni[12].fine;
  int precedenti = 0;
  for (int32_t prima : {690, 500, 400, 300, 200}) {
    SCOPED_TRACE(prima);
    vista_stazione(fine - prima);
    ASSERT_EQ(stato_corsa.stazione_corrente, 12);
    EXPECT_EQ(stato_stazioni_vista.fine_marciapiede_disegnata, -1);
    const std::vector<uint8_t> senza = vista_immagine().get_dibits();
    halvico_test::testa_dal_percorso(50);
    salva("Rassegna_testa_" + std::to_string(prima));
    // The hall covers the far end of the view: the nearer it is, the more of it.
    const std::vector<uint8_t> con = vista_immagine().get_dibits();
    int cambiati = 0;
    for (size_t k = 0; k < con.size(); k += 4)
      cambiati += con[k] != senza[k] || con[k + 1] != senza[k + 1] || con[k + 2] != senza[k + 2];
    EXPECT_GT(cambiati, 500);
    EXPECT_GT(cambiati, precedenti);
    precedenti = cambiati;
    EXPECT_EQ(non_cielo(0, 100), 0);
  }
}

}  // namespace
