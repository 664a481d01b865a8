// A stop at Santa Lucia on the demo line through the running program: the real start-up, then only
// the driver's commands, left as the cab's handlers leave them (reverser, regulation lever,
// combination, automatic brake handle, and the door buttons of a vehicle that has them). The train
// starts standing at 3000 m; each frame is 40 ms of a tick count that moves one frame at a time.
#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <cstdio>
#include <functional>
#include <string>

#include "consist/stato_convoglio.h"
#include "line/record_codifica.h"
#include "line/riquadri_corsa.h"
#include "line/stato_linea.h"
#include "platform/boxes.h"
#include "base/form1_controlli.h"
#include "base/stato_corsa.h"
#include "base/testi.h"
#include "sound/stato_suoni.h"
#include "support/cartella_programma.h"
#include "support/guida_prova.h"
#include "vehicles/e444r/e444r_interno.h"
#include "vehicles/stato_mezzo.h"

namespace {

using halvico_test::fine_corsa_mostrata;
using halvico_test::locomotiva_in_linea;

constexpr uint32_t fotogramma_ms = 40;

// The driver: gets the train going in series, shuts off at `kmh_massima`, brakes to walking pace
// some 20 m before the stop `obiettivo` (a position of the train's front), releases, and rolls
// on to apply the brake again where, at that pace, the train comes to a stand on the mark; he holds
// the brake at the stand.
struct Macchinista {
  double obiettivo = 0;
  double kmh_massima = 40;
  enum class Fase { marcia, frenatura, passo, arresto, fermo } fase = Fase::marcia;
  int trazione_da = 0;  // frames since traction was asked for

  static constexpr double passo_uomo = 1.5;  // m/s, the pace of the last metres
  // Metres run per m/s of speed from the brake application to the stand, at walking pace.
  // (On the climb of 2 per mille into Santa Lucia the train creeps at some 0.5 m/s by then.)
  static constexpr double corsa_arresto = 3.3;

  // Traction: reverser forward, regulation lever up to about 800 A, series once the reverser is
  // over (2 s later); or the combination off.
  void trazione(bool on) { halvico_test::trazione_serie(on, trazione_da); }
  // The brake handle moved towards `bar` with its key (0.8 bar/s), held once there.
  static void leva_verso(double bar) { halvico_test::leva_freno_verso(bar); }

  // One frame of the approach; true once the train stands.
  bool avvicina() {
    const StatoCorsa& c = stato_corsa;
    const double v = c.velocita_treno, x = c.posizione_treno;
    const double d = obiettivo - 20 - x;  // to where walking pace should be reached
    switch (fase) {
      case Fase::marcia:
        trazione(v * 3.6 < kmh_massima);
        if (v > passo_uomo && (v * v - passo_uomo * passo_uomo) / (2 * std::max(d, 0.1)) > 0.25) {
          trazione(false);
          fase = Fase::frenatura;
        }
        break;
      case Fase::frenatura: {
        // The deceleration still needed against the one the train gives; the handle follows.
        const double serve = (v * v - passo_uomo * passo_uomo) / (2 * std::max(d, 0.5));
        const double da = -stato_mezzo.accelerazione_treno;
        if (da < serve - 0.02)
          leva_verso(3.4);
        else if (da > serve + 0.04)
          leva_verso(5.0);
        else
          leva_verso(c.leva_freno_continuo);
        if (v <= passo_uomo) fase = Fase::passo;
        break;
      }
      case Fase::passo:
        leva_verso(5.0);
        if (v < 0.5) trazione(true);
        else trazione(false);
        if (x + corsa_arresto * v >= obiettivo) {
          trazione(false);
          fase = Fase::arresto;
        }
        break;
      case Fase::arresto:
        leva_verso(3.4);
        if (v == 0) fase = Fase::fermo;
        break;
      case Fase::fermo:
        leva_verso(3.4);
        return true;
    }
    return false;
  }
};

// The run: the demo scenario with the train standing at 3000 m at 07:46, the driver called once per
// frame with the elapsed seconds until he says the drive is over (or 600 s pass).
void guida(const std::function<bool(double)>& macchinista) {
  halvico_test::CartellaProgramma cartella;
  ASSERT_TRUE(cartella.modifica_scenario("Prato_Vaiano_544.si3", [](record_scenario& scenario) {
    scenario.stato_iniziale.posizione_iniziale = 3000;
    scenario.ora_inizio = 7;
    scenario.minuti_inizio = 47;
    scenario.secondi_inizio = 30;
  }));
  halvico_test::ProgrammaProva programma;
  int fotogrammi = 0;
  programma.guida([&] {
    if (fotogrammi == 0) locomotiva_in_linea();
    // A permission to pass the signals: the drive is about the stop, not the signalling.
    stato_linea.consenso_supero_segnale = 1;
    const double t = fotogrammi++ * fotogramma_ms / 1000.0;
    return !fine_corsa_mostrata() && !macchinista(t) && t <= 600;
  });
  controlli_form2().Timer_mt_fermata_treno.set_enabled(false);
}

// The stop point at Santa Lucia for this train: half the train past the reference, at most 64 m
// before the platform's end.
double punto_santa_lucia() {
  const record_stazione& s = stato_linea.scenario.stazioni[2];
  return std::min<double>(s.fine - 64, std::nearbyint(s.riferimento + stato_convoglio.lunghezza_treno / 2));
}

TEST(FermataSantaLucia, TwelveMetresShortDoorsOnThePlatformSideClosedBeforeLeaving) {
  Macchinista m;
  enum class Fase { arrivo, valutazione, porte, sosta, partenza, fine };
  Fase fase = Fase::arrivo;
  double punti_al_fermo = 0, punti_valutati = -1, fermato_a = 0, punto = 0;
  bool scambio_a_porte_aperte = false;
  bool porte_chiuse_alla_partenza = false, spia_alla_partenza = false, sosta_alla_partenza = false;
  double tempo_fermo = 0, tempo_partenza = 0;
  guida([&](double t) {
    StatoCorsa& c = stato_corsa;
    StatoLinea& l = stato_linea;
    if (t == 0) {
      // Doors worked by the driver and supervised only at a stand, closing by themselves at the
      // end of the dwell and locking after it (the door mode of the configuration dialog).
      stato_convoglio.modalita_porte = 5;
      punto = punto_santa_lucia();
      m.obiettivo = punto - 12 + 0.5;
    }
    switch (fase) {
      case Fase::arrivo:
        if (m.avvicina()) {
          punti_al_fermo = c.penalita_servizio;
          fermato_a = c.posizione_treno;
          tempo_fermo = t;
          fase = Fase::valutazione;
        }
        break;
      case Fase::valutazione:
        if (l.fermata_effettuata == 1) {
          punti_valutati = c.penalita_servizio - punti_al_fermo;
          // The platform is on the left at Santa Lucia: the left door button.
          stato_mezzo.porte_sinistre_aperte = 1;
          fase = Fase::porte;
        }
        break;
      case Fase::porte:
        scambio_a_porte_aperte = scambio_a_porte_aperte ||
                                 (stato_mezzo.porte_sinistre_aperte == 1 && l.scambio_viaggiatori_in_corso == 1);
        if (l.sosta_terminata == 1 && l.spia_porte_chiuse == 1) fase = Fase::sosta;
        break;
      case Fase::sosta:
        porte_chiuse_alla_partenza = stato_mezzo.porte_sinistre_aperte == 0 && stato_mezzo.porte_destre_aperte == 0;
        spia_alla_partenza = l.spia_porte_chiuse == 1;
        sosta_alla_partenza = l.sosta_terminata == 1 && l.attesa_terminata == 1;
        tempo_partenza = t;
        m.leva_verso(5);
        fase = Fase::partenza;
        break;
      case Fase::partenza:
        m.leva_verso(5);
        if (c.pressione_condotta > 4.9) m.trazione(c.velocita_treno * 3.6 < 20);
        if (c.posizione_treno > 4545) fase = Fase::fine;
        break;
      case Fase::fine:
        return true;
    }
    return false;
  });
  std::printf("[ stop     ] stood at %.2f m (stop point %.0f m) at %.1f s, left at %.1f s, %.1f points\n",
              fermato_a, punto, tempo_fermo, tempo_partenza, punti_valutati);
  EXPECT_EQ(fase, Fase::fine);
  EXPECT_EQ(std::floor(fermato_a), punto - 12);
  EXPECT_EQ(stato_linea.errore_fermata, 12);
  EXPECT_EQ(punti_valutati, 2);
  EXPECT_TRUE(scambio_a_porte_aperte);
  EXPECT_TRUE(porte_chiuse_alla_partenza);
  EXPECT_TRUE(spia_alla_partenza);
  EXPECT_TRUE(sosta_alla_partenza);
  EXPECT_GT(tempo_partenza - tempo_fermo, 20) << "a dwell with doors closing and locking";
  // No end of run and no door warning: the window-moved question is the only box.
  for (const platform::BoxRecord& b : platform::shown_boxes()) {
    EXPECT_NE(b.title, titolo_fine_corsa()) << b.text;
    EXPECT_NE(b.icon, platform::BoxIcon::Information) << b.text;
  }
}

TEST(FermataSantaLucia, LeavingBeforeTheDwellIsOverEndsTheRunWithText142) {
  Macchinista m;
  bool fermato = false, valutato = false;
  double posizione_fine = 0;
  guida([&](double) {
    StatoCorsa& c = stato_corsa;
    if (m.obiettivo == 0) m.obiettivo = punto_santa_lucia();
    if (!fermato) {
      fermato = m.avvicina();
      return false;
    }
    if (!valutato) {
      valutato = stato_linea.fermata_effettuata == 1;
      return false;
    }
    // At once away again: brake released, series.
    m.leva_verso(5);
    if (c.pressione_condotta > 4.9) m.trazione(c.velocita_treno * 3.6 < 20);
    posizione_fine = c.posizione_treno;
    return false;
  });
  ASSERT_TRUE(valutato);
  ASSERT_FALSE(platform::shown_boxes().empty());
  const platform::BoxRecord& b = platform::shown_boxes().back();
  EXPECT_EQ(b.buttons, platform::BoxButtons::YesNo);
  EXPECT_EQ(b.text.rfind(testo(142), 0), 0u) << b.text;
  EXPECT_GT(posizione_fine, 4520);
  EXPECT_LT(posizione_fine, 4530);
}

}  // namespace
