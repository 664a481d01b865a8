// What a frame of the demo line draws, told by the recording surface: a thing in view changes the
// recorded drawing when it is taken away, a thing out of view does not. The whole runs follow their
// lines' stations, tunnels and objects this way.
#include <gtest/gtest.h>

#include <cstdint>

#include "line/stato_linea.h"
#include "line/tipi_oggetto.h"
#include "base/stato_corsa.h"
#include "scenery/station_objects/vista_stazione.h"
#include "support/disegni_vista.h"
#include "support/vista_linea.h"

namespace {

using halvico_test::disegna_vista_programma;
using halvico_test::disegno_dipende_da;

class DisegniVista : public ::testing::Test {
 protected:
  void SetUp() override {
    ASSERT_TRUE(halvico_test::carica_linea_dimostrativa(HALVICO_PROGRAM_DIR));
  }
  void TearDown() override {
    platform::set_time_of_day_source({});
    vista.reset();
    stato_linea.reset();
  }
  // The slot of the first object of kind `tipo` in section `sezione` (-1 when there is none).
  static int32_t slot_di(int32_t sezione, int tipo) {
    for (int32_t slot = 0; slot < numero_oggetti_tratta; ++slot)
      if (stato_linea.tratte[static_cast<size_t>(sezione)].oggetti[static_cast<size_t>(slot)].tipo == tipo)
        return slot;
    return -1;
  }
  static bool oggetto_disegnato(int32_t sezione, int tipo) {
    const int32_t slot = slot_di(sezione, tipo);
    EXPECT_GE(slot, 0) << "kind " << tipo << " in section " << sezione;
    return slot >= 0 &&
           disegno_dipende_da(disegna_vista_programma, [&] { return halvico_test::nascondi_oggetto(sezione, slot); });
  }

 private:
  halvico_test::CartellaSalvata cartella_;
};

TEST_F(DisegniVista, TheObjectsInViewAreDrawnAndNotTheOthers) {
  // Just before the bridge over the stream: the bridge's three sections and the warning signal of
  // La Briglia (6900 m) are in view, the protection signal of Vaiano (11550 m) is not.
  vista_stazione::disegna(6400);
  ASSERT_EQ(stato_corsa.stazione_corrente, 0);
  EXPECT_TRUE(oggetto_disegnato(130, oggetto_ponte));
  EXPECT_TRUE(oggetto_disegnato(131, oggetto_ponte));
  EXPECT_TRUE(oggetto_disegnato(132, oggetto_ponte));
  EXPECT_TRUE(oggetto_disegnato(138, oggetto_segnale_linea));
  EXPECT_FALSE(oggetto_disegnato(231, oggetto_segnale_linea));
  // No station is current.
  EXPECT_FALSE(disegno_dipende_da(disegna_vista_programma, halvico_test::nascondi_stazione));
  // What was taken away is back.
  EXPECT_EQ(stato_linea.tratte[138].oggetti[static_cast<size_t>(slot_di(138, oggetto_segnale_linea))].p4, 3);
}

TEST_F(DisegniVista, AStationItsDepartureSignalsAndATunnelAhead) {
  // Inside Santa Lucia, 150 m before its departure signals (4,450 m), which the station walk draws
  // from the station's own lamps.
  vista_stazione::disegna(4300);
  ASSERT_EQ(stato_corsa.stazione_corrente, 2);
  EXPECT_TRUE(disegno_dipende_da(disegna_vista_programma, halvico_test::nascondi_stazione));
  EXPECT_EQ(stato_corsa.stazione_corrente, 2);
  const auto luci = stato_linea.scenario.stazioni[2].segnali_partenza[0].luci;
  EXPECT_TRUE(oggetto_disegnato(89, oggetto_segnale_partenza_linea));
  EXPECT_EQ(stato_linea.scenario.stazioni[2].segnali_partenza[0].luci, luci);
  // 100 m before the portal of Poggio Alto (9,200 m).
  vista_stazione::disegna(9100);
  EXPECT_TRUE(disegno_dipende_da(disegna_vista_programma, [] { return halvico_test::nascondi_galleria(1); }));
  EXPECT_NE(stato_linea.tratte[184].galleria, 0);
  // Past its exit (9,920 m) the tunnel is behind the train.
  vista_stazione::disegna(10100);
  EXPECT_FALSE(disegno_dipende_da(disegna_vista_programma, [] { return halvico_test::nascondi_galleria(1); }));
}

}  // namespace
