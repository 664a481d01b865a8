// The stations of the demo line with passenger buildings, name boards and orientation boards, seen
// by the driver on the approach and along the platform: the station's track bed, then the boards
// and buildings at the walk's 50 m positions from far to near, as the layout-7 walk places them.
// The demo line's stations have no buildings or orientation boards of their own, so each is given
// two buildings and the boards here. With HALVICO_VISTE set to a folder, the views are saved there
// as PNG.
#include <gtest/gtest.h>

#include <cstdint>
#include <cstdlib>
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

namespace {

const platform::Colore cielo = platform::rgb(150, 190, 225);


// Pixels of the colour in use of element `e`, faded or not: any pixel within `tolleranza` of it in
// every channel.
int conta_vicini(int e, int tolleranza) {
  const auto c = static_cast<platform::Colore>(vista.tavolozza[static_cast<size_t>(e)].colore);
  const platform::Surface& im = vista_immagine();
  int n = 0;
  for (int y = 0; y < im.height(); ++y)
    for (int x = 0; x < im.width(); ++x) {
      const platform::Colore p = im.get_pixel(x, y);
      if (std::abs(platform::red_of(p) - platform::red_of(c)) <= tolleranza &&
          std::abs(platform::green_of(p) - platform::green_of(c)) <= tolleranza &&
          std::abs(platform::blue_of(p) - platform::blue_of(c)) <= tolleranza)
        ++n;
    }
  return n;
}

// The furniture of the walk at its positions, far to near: the name board (at 100 m into the zone
// and 50 m before its end; with the buildings placed from the end, at the end and 150 and 250 m
// before it), the orientation boards along the platform and the building.
void arredi_dal_percorso() {
  stato_scenario_vista& v = vista;
  const record_stazione& s = stazione_vista();
  const int32_t T = stato_corsa.posizione_treno_intera;
  const int32_t lato = schema_tipo_stazione(s.tipo).schema == schema_stazione::s7 ? 0 : 1;
  for (int32_t pos = T - T % 50 + 1500; pos >= T + 6; pos -= 50) {
    v.posizione_disegno = pos;
    v.distanza_palo = pos - T;
    v.distanza_oggetto = pos - stato_corsa.posizione_treno;
    v.fabbricato_visibile = s.opzione_86 != 0 ? 1 : 0;
    const bool in_zona = pos - s.inizio >= 1 && s.fine - pos >= 1;
    v.scostamento_binario1 = in_zona ? -2500 : 0;
    v.spostamento_laterale_oggetti = in_zona ? (s.primo_binario != 0 ? -7800 : -2500) : 0;
    const int32_t a_fine = s.fine - pos;
    const bool cartello = s.opzione_81 == 1 ? (a_fine == 0 || a_fine == 150 || a_fine == 250)
                                            : (a_fine == (s.testa == 1 ? 150 : 50) || pos - s.inizio == 100);
    if (cartello) {
      if (lato == 0)
        disegna_cartello_nome_stazione();
      else
        disegna_cartello_nome_stazione_dx();
    }
    if (s.fine - pos > 0) disegna_tabelle_orientamento_stazione();
    int32_t p = pos, f = v.fabbricato_visibile, l = lato;
    disegna_fabbricato_viaggiatori(p, f, l);
  }
}

void salva(const std::string& nome) {
  EXPECT_TRUE(halvico_test::salva_vista_chiesta(nome));
}

TEST(VisteFabbricati, DemoStationsWithBuildingsAndNameBoards) {
  ASSERT_TRUE(halvico_test::carica_linea_dimostrativa(HALVICO_PROGRAM_DIR));
  auto& stazioni = stato_linea.scenario.stazioni;
  for (size_t i = 1; i < stazioni.size(); ++i) {
    if (stazioni[i].fine <= 0) continue;
    // Two buildings: from the reference when the walk's 50 m positions meet it, else from the end.
    stazioni[i].opzione_86 = 2;
    stazioni[i].opzione_81 = stazioni[i].riferimento % 50 == 0 ? 0 : 1;
    stazioni[i].opzione_56 = 1;
    const record_stazione st = stazioni[i];
    // The first building's block: from the reference - 20 m, or from the end - 120 m.
    const double blocco = st.opzione_81 == 1 ? st.fine - 120.0 : st.riferimento - 20.0;
    // Far off, at the zone's start, close to the buildings and beside the first of them.
    const double punti[] = {blocco - 420.0, st.inizio + 60.0, blocco - 90.0, blocco - 25.0};
    for (double posizione : punti) {
      if (posizione < 10) continue;
      const std::string nome = "Prato_Vaiano_fabbricati_" + std::to_string(i) + "_" +
                               std::to_string(static_cast<int>(posizione));
      SCOPED_TRACE(nome);
      halvico_test::posiziona_treno_vista(posizione);
      stazione_vicina();
      calcola_punto_vista();
      ASSERT_EQ(stato_corsa.stazione_corrente, static_cast<int32_t>(i));
      platform::Surface& im = vista_immagine();
      im.fill_rect(0, 0, im.width(), im.height(), cielo);
      const voce_schema_stazione v = schema_tipo_stazione(stazione_vista().tipo);
      ASSERT_NE(v.massicciata, nullptr);
      v.massicciata();
      arredi_dal_percorso();
      salva(nome);
      // The buildings' walls show in the view.
      EXPECT_GT(conta_vicini(elemento::stazione_fabbricato_viaggiatori_struttura, 24), 20);
    }
  }
}

}  // namespace
