// The E.646 regional driven by its keys with both pantographs raised through a short neutral section
// of class 1 on a test variant of the demo line: its leading pantograph in the section while the
// rear one still has the wire warns (the warning shows 3 s later). Within those 3 s the driver
// changes pantographs under load: T2 off before the section, and once pantograph 2 is down, T2 on
// again (it takes 4 s to rise) and T1 off, so that a second later neither pantograph touches the
// wire though T2 is on. The pantographs lost under load end the run: the box that comes is the end
// of the run with its text, not the warning the loss found waiting.
#include <gtest/gtest.h>

#include <cmath>
#include <cstdio>
#include <string>
#include <vector>

#include "base/stato_corsa.h"
#include "base/testi.h"
#include "line/record_scenario.h"
#include "line/riquadri_corsa.h"
#include "line/tipi_oggetto.h"
#include "platform/boxes.h"
#include "platform/keys.h"
#include "support/guida_e646.h"
#include "support/guida_prova.h"
#include "support/guida_tratto_neutro_e646.h"
#include "vehicles/e646/e646.h"

namespace {

// The neutral section: section 40 (2000 m), 10 to 12 m beyond its pole, class 1 (the wire goes on,
// with insulators), on both tracks, its boards drawn.
constexpr int32_t sezione_neutro = 40;
constexpr double inizio_neutro = sezione_neutro * 50 + 10;
// Pantograph 1 stands 2.5 m behind the train's head.
constexpr double arretramento_pantografo1 = 2.5;

void metti_tratto_neutro(std::vector<record_tratta>& tratte) {
  for (record_oggetto_linea& o : tratte[sezione_neutro].oggetti) {
    if (o.tipo != 0) continue;
    o = {oggetto_tratto_neutro, 10, 12, 1, 11, 1};
    return;
  }
  FAIL() << "no free slot in section " << sezione_neutro;
}

TEST(PantografiPersiE646, LostUnderLoadWithAWarningPendingTheRunEndsWithItsMessage) {
  StatoCorsa& c = stato_corsa;
  StatoMezzo& m = stato_mezzo;
  StatoE646& e = stato_e646;
  const int ctrl = platform::kCtrlMask;
  std::vector<halvico_test::passo_guida> passi = halvico_test::passi_preparazione_e646();
  const std::vector<halvico_test::passo_guida> guida = {
      {"pantografo 2", '2', ctrl, false, [&] { return m.interruttore_t2 == 1; }, 10},
      {"pantografo 2 alzato", 0, 0, false, [&] { return c.pantografo2_alzato == 1; }, 200},
      {"invertitore avanti", 'A', 0, false, [&] { return m.invertitore == 1; }, 100},
      {"freni sfrenati", 0, 0, false, [&] { return m.pressione_cilindri_1 < 0.05; }, 500},
      // Notched up until half a second before pantograph 1 reaches the neutral section.
      halvico_test::mano_tacche_e646("avviamento verso il neutro", 60, [&] {
        return c.posizione_treno - arretramento_pantografo1 + 0.5 * c.velocita_treno >= inizio_neutro;
      }),
      {"T2 abbassato", '2', ctrl, false, [&] { return m.interruttore_t2 == 0; }, 10},
      {"pantografo 2 giu", 0, 0, false, [&] { return c.pantografo2_alzato == 0; }, 50},
      {"T2 rialzato", '2', ctrl, false, [&] { return m.interruttore_t2 == 1; }, 10},
      {"T1 abbassato", '1', ctrl, false, [&] { return m.interruttore_t1 == 0; }, 10},
      // The box of the end of the run, at most 5 s later.
      {"fine della corsa", 0, 0, false, [] { return halvico_test::fine_corsa_mostrata(); }, 125},
  };
  passi.insert(passi.end(), guida.begin(), guida.end());

  // What the program did as it went: the warning pending when both pantographs were down, and the
  // line current and speed at that frame.
  int32_t codice_alla_perdita = -1, codice_dopo = -1;
  double corrente_alla_perdita = 0, velocita_alla_perdita = 0, posizione_warning = 0;
  int32_t codice_precedente = 0;
  bool giu = false;
  std::string testo_fine, testo_avviso, titolo_fine;
  const halvico_test::esito_guida_e646 esito = halvico_test::guida_regionale_e646(
      passi,
      [&](int, size_t) {
        const int32_t codice = e.codice_messaggio_linea;
        if (codice == 204 && codice_precedente != 204) posizione_warning = c.posizione_treno;
        // Both pantographs seen down after a frame: the next frame's line supply finds them so.
        if (giu && codice_dopo == -1) codice_dopo = codice;
        const bool ora_giu = c.pantografo1_alzato == 0 && c.pantografo2_alzato == 0 && m.interruttore_t2 == 1;
        if (ora_giu && !giu) {
          codice_alla_perdita = codice;
          corrente_alla_perdita = e.corrente_vista_linea;
          velocita_alla_perdita = c.velocita_treno;
        }
        giu = giu || ora_giu;
        codice_precedente = codice;
        testo_fine = testo(406);
        testo_avviso = testo(408);
        titolo_fine = titolo_fine_corsa();
      },
      {}, metti_tratto_neutro);

  std::printf("[ e646     ] warning at %.1f m; pantographs lost at %.1f km/h drawing %.0f A\n", posizione_warning,
              velocita_alla_perdita * 3.6, corrente_alla_perdita);
  // The drive as meant: the warning of the neutral section pending as the pantographs were lost,
  // under more than 20 A per m/s + 300 A.
  EXPECT_EQ(codice_alla_perdita, 204);
  EXPECT_GT(corrente_alla_perdita, 20 * std::fabs(velocita_alla_perdita) + 300);
  EXPECT_EQ(codice_dopo, 203);
  ASSERT_FALSE(esito.fallita) << "the drive stuck at \"" << esito.dove << "\" after " << esito.fotogrammi
                              << " frames, at " << c.posizione_treno << " m";
  // The box of the end of the run with the loss's text; the warning never shows.
  ASSERT_FALSE(testo_fine.empty());
  ASSERT_FALSE(testo_avviso.empty());
  int fine = 0;
  for (const platform::BoxRecord& b : platform::shown_boxes()) {
    EXPECT_EQ(b.text.find(testo_avviso), std::string::npos) << b.text;
    if (b.title != titolo_fine) continue;
    ++fine;
    EXPECT_EQ(b.text.rfind(testo_fine, 0), 0u) << b.text;
  }
  EXPECT_EQ(fine, 1);
}

}  // namespace
