// The signals of the demo line in the whole plain-line view: the block signal at section 138 in
// each aspect from 400, 200 and 50 m, and the departure signals of Prato Centrale assembled from the
// signal pieces as the station walks place them. With HALVICO_VISTE set to a folder, the views are
// also saved there as PNG. Last, the demo line driven headless behind the train ahead: the view
// shows the block signal at danger that the rules hold.
#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <cstdlib>
#include <string>
#include <vector>

#include "line/linea.h"
#include "line/segnali.h"
#include "line/stato_linea.h"
#include "line/tipi_oggetto.h"
#include "platform/clock.h"
#include "platform/files.h"
#include "platform/surface.h"
#include "scenery/core/proiezione.h"
#include "scenery/core/stato_scenario_vista.h"
#include "scenery/lineside/segnaletica.h"
#include "scenery/station_objects/stato_oggetti_stazione.h"
#include "vehicles/comune/ciclo_guida_vuoto.h"
#include "base/form1_controlli.h"
#include "base/stato_corsa.h"
#include "base/testi.h"
#include "support/corsa_dimostrativa.h"
#include "support/scripted_boxes.h"
#include "support/vista_linea.h"
#include "vehicles/stato_mezzo.h"

namespace {

using platform::DrawCall;

constexpr int32_t kSezioneBlocco = 138;  // a banded block signal, one head, left of the track
constexpr int32_t kMetroBlocco = kSezioneBlocco * 50 - 40;

struct Aspetto {
  const char* nome;
  int16_t p1;   // the head pair the rule puts in force
  int elemento;  // the lit lamp's colour
};

const Aspetto kAspetti[] = {{"rosso", 20, elemento::segnale_luce_rossa},
                            {"giallo", 30, elemento::segnale_luce_gialla},
                            {"verde", 40, elemento::segnale_luce_verde},
                            {"giallo_lampeggiante", 50, elemento::segnale_luce_gialla},
                            {"verde_lampeggiante", 60, elemento::segnale_luce_verde}};

class VisteSegnali : public ::testing::Test {
 protected:
  void SetUp() override {
    ASSERT_TRUE(halvico_test::carica_linea_dimostrativa(HALVICO_PROGRAM_DIR));
    // Flashing lamps in their lit phase.
    platform::set_time_of_day_source([] { return 1.25; });
  }
  void TearDown() override {
    auto& s = vista_immagine();
    if (s.recording()) s.stop_recording();
    platform::set_time_of_day_source({});
    vista.reset();
    stato_linea.reset();
  }
  static void salva(const std::string& nome) {
    EXPECT_TRUE(halvico_test::salva_vista_chiesta(nome));
  }
  static bool luce_accesa(const std::vector<DrawCall>& c, int elemento) {
    const platform::Colore luce = colore_luce_segnale(elemento);
    return std::any_of(c.begin(), c.end(), [&](const DrawCall& d) {
      return d.primitive == platform::Primitive::Ellipse && d.brush == luce;
    });
  }

 private:
  halvico_test::CartellaSalvata cartella_;
};

TEST_F(VisteSegnali, BlockSignalInEachAspect) {
  record_oggetto_linea* segnale = nullptr;
  for (auto& o : stato_linea.tratte[kSezioneBlocco].oggetti)
    if (o.tipo == oggetto_segnale_linea) segnale = &o;
  ASSERT_NE(segnale, nullptr);
  ASSERT_EQ(segnale->p4 % 10, 3);  // left, banded
  for (const Aspetto& a : kAspetti) {
    segnale->p1 = a.p1;
    for (int distanza : {400, 200, 50}) {
      stato_linea.stato_chiusura_segnale = 0;
      halvico_test::posiziona_treno_vista(kMetroBlocco - distanza);
      stato_corsa.stazione_corrente = 0;
      auto& s = vista_immagine();
      s.start_recording();
      halvico_test::disegna_vista_completa();
      const auto chiamate = s.stop_recording();
      salva(std::string("segnale_blocco_") + a.nome + "_" + std::to_string(distanza));
      EXPECT_TRUE(luce_accesa(chiamate, a.elemento)) << a.nome << " " << distanza;
      EXPECT_EQ(stato_linea.aspetto_segnale.luce_1, a.p1) << a.nome;
    }
  }
}

// Departure signal k of the current station standing `fine` - 58 m, left of the track for the first
// track's group and right for the second, as the station walks draw it: lamps 1 to 3 from the top,
// 1.02 m apart, the rappel board, then the plates.
void disegna_partenza(int32_t k, int16_t l1, int16_t l2) {
  const record_stazione& st = stato_linea.scenario.stazioni[1];
  const int32_t metro = st.fine - 58;
  stato_segnaletica.distanza_segnale = metro - stato_corsa.posizione_treno;
  proietta_riquadro(metro, k == 1 ? 2.0 : 1.85, 4.2, -1);
  const double sx = vista.proiezione_scala_x;
  vista.proiezione_x1 += (k == 1 ? -5.75 : 5.75) * sx;
  auto& s = vista_immagine();
  s.fore_color = static_cast<platform::Colore>(vista.tavolozza[elemento::segnale_palo_bordo].colore);
  s.fill_color = static_cast<platform::Colore>(vista.tavolozza[elemento::segnale_palo].colore);
  disegna_palo_segnale(vista.proiezione_x1 - std::floor(0.1 * sx), vista.proiezione_y1, 0.2 * sx,
                       5.75 * vista.proiezione_scala_y_ridotta, 0, 2);
  for (int16_t codice : {l1, l2}) {
    disegna_disco(vista.proiezione_x1, vista.proiezione_y1, sx, codice, 0, 0);
    vista.proiezione_y1 += 1.02 * sx;
  }
  vista.proiezione_y1 -= 0.45 * sx;
  disegna_segnale_partenza_altre_caratteristiche(k, l1, l2);
}

TEST_F(VisteSegnali, DepartureSignalsAtPratoCentrale) {
  record_stazione& st = stato_linea.scenario.stazioni[1];
  ASSERT_EQ(st.nome, "Prato Centrale");
  // Plates of signal 1: route 3, number 1, start lamps; signal 2: number 2; signal 1 carries the
  // brake-test lamps, the test in its release phase.
  for (int32_t k : {1, 2}) {
    record_oggetto_linea& o =
        stato_linea.tratte[static_cast<size_t>(sezione_segnale_partenza(st.riferimento, k))].oggetti[14];
    o.tipo = oggetto_indicazioni_partenza;
    o.p1 = static_cast<int16_t>(k);
    o.p2 = static_cast<int16_t>(k == 1 ? 3 + 240 * 2 : 0);
  }
  st.dati_fermata[4] = 1;
  stato_linea.stato_prova_freno = 4;
  stato_linea.segnale_partenza_attivo = 1;
  struct {
    const char* nome;
    double distanza;
    int16_t l1, l2;
  } viste[] = {{"partenza_prato_via_impedita_150", 150, 2, 1},
               {"partenza_prato_via_impedita_50", 50, 2, 1},
               {"partenza_prato_via_libera_50", 50, 4, 1}};
  for (const auto& v : viste) {
    halvico_test::posiziona_treno_vista(st.fine - 58 - v.distanza);
    stato_corsa.stazione_corrente = 1;
    auto& s = vista_immagine();
    s.start_recording();
    halvico_test::disegna_vista_completa();
    disegna_partenza(1, v.l1, v.l2);
    disegna_partenza(2, 2, 1);
    const auto chiamate = s.stop_recording();
    salva(v.nome);
    EXPECT_TRUE(luce_accesa(chiamate, v.l1 == 2 ? elemento::segnale_luce_rossa : elemento::segnale_luce_verde));
    EXPECT_TRUE(luce_accesa(chiamate, elemento::segnale_luci_prova_freno_luci));
    std::vector<std::string> testi;
    for (const DrawCall& c : chiamate)
      if (c.primitive == platform::Primitive::DrawText) testi.push_back(c.text);
    EXPECT_NE(std::find(testi.begin(), testi.end(), "1"), testi.end());
    EXPECT_NE(std::find(testi.begin(), testi.end(), "2"), testi.end());
    EXPECT_EQ(std::find(testi.begin(), testi.end(), "3") != testi.end(), v.l1 != 2) << v.nome;
  }
}

// The demo line run through the empty driving loop with a scripted clock, the view's tables and
// colours set up as for the views above.
class SegnaleDietroTrenoAvanti : public ::testing::Test {
 protected:
  void SetUp() override {
    carica_testi(std::string(HALVICO_PROGRAM_DIR) + "/help/testi.dat");
    platform::set_random_source([] { return 0.5; });
    ASSERT_TRUE(halvico_test::carica_linea_dimostrativa(HALVICO_PROGRAM_DIR));
    ASSERT_TRUE(halvico_test::carica_corsa_dimostrativa(HALVICO_PROGRAM_DIR));
    controlli_form1().Picture2.move(0, 0, 600, 434);
  }
  void TearDown() override {
    auto& s = vista_immagine();
    if (s.recording()) s.stop_recording();
    controlli_form2().Timer_ritardo_ac_frenatura.set_enabled(false);
    controlli_form2().Timer_ritardo_marmotta_segnale.set_enabled(false);
    platform::set_random_source(nullptr);
    halvico_test::scarica_corsa_dimostrativa();
    vista.reset();
  }
  void fotogramma(double velocita, uint32_t ms = 100) {
    orologio_.advance_ms(ms);
    fotogramma_guida_vuoto();
    stato_corsa.velocita_treno = velocita;
    stato_corsa.posizione_treno += velocita * stato_corsa.passo_tempo;
    stato_linea.codice_rs_precedente = stato_linea.codice_rs;
  }

  platform::ManualClock orologio_;
  halvico_test::ScriptedBoxes riquadri_;
};

TEST_F(SegnaleDietroTrenoAvanti, TheViewShowsTheSignalAtDangerThatTheRulesHold) {
  stato_linea.scenario.stato_iniziale.posizione_iniziale = 700;  // at Prato Centrale
  avvio_guida_vuoto();
  // It leaves after the train ahead, not at the timetable time: its departure counts as dwelled.
  stato_linea.partenza_senza_sosta = 1;
  int slot = 0;
  ASSERT_TRUE(trova_oggetto_sezione(38, oggetto_segnale_linea, slot)) << "block signal at 1900 m";
  const StatoLinea& l = stato_linea;

  // Standing until the train ahead leaves, then after it at 8 m/s, keeping 400 m behind it, until
  // it stands 200 m short of the signal at 1900 m with the train ahead beyond it.
  for (int i = 0; i < 25 * 60 * 10; ++i) {
    const bool distanza = l.treno_avanti_in_marcia == 1 &&
                          l.treno_avanti_posizione - stato_corsa.posizione_treno > 400;
    fotogramma(distanza && stato_corsa.posizione_treno < 1660 ? 8 : 0);
    ASSERT_NE(stato_corsa.fine_ciclo_guida, 1) << stato_corsa.posizione_treno;
    if (stato_corsa.posizione_treno >= 1660 && l.treno_avanti_posizione > 1900) break;
  }
  ASSERT_GE(stato_corsa.posizione_treno, 1660);
  mt_aspetto_segnale_linea(38, slot);
  ASSERT_GT(l.treno_avanti_posizione, 1900);
  ASSERT_EQ(l.aspetto_segnale.luce_1, 20) << "the rules hold it at danger";

  halvico_test::posiziona_treno_vista(stato_corsa.posizione_treno);
  auto& s = vista_immagine();
  s.start_recording();
  halvico_test::disegna_vista_completa();
  const auto chiamate = s.stop_recording();
  EXPECT_TRUE(halvico_test::salva_vista_chiesta("segnale_dietro_treno_avanti"));
  const platform::Colore rosso = colore_luce_segnale(elemento::segnale_luce_rossa);
  const platform::Colore verde = colore_luce_segnale(elemento::segnale_luce_verde);
  auto lampade = [&](platform::Colore c) {
    return std::count_if(chiamate.begin(), chiamate.end(), [&](const DrawCall& d) {
      return d.primitive == platform::Primitive::Ellipse && d.brush == c;
    });
  };
  EXPECT_EQ(lampade(rosso), 1);
  EXPECT_EQ(lampade(verde), 0);
}

TEST_F(VisteSegnali, RepeatedDepartureSignalStandingAtPratosEnd) {
  const record_stazione& st = stato_linea.scenario.stazioni[1];
  halvico_test::posiziona_treno_vista(st.fine - 60, 1);
  stato_corsa.stazione_corrente = 1;
  stato_corsa.velocita_treno = 0;
  stato_mezzo.posizione_ridisegna_segnale = {0, 10};
  // Track 1 cleared: green over nothing, the arrow board above.
  stato_linea.aspetti_segnali_partenza[0] = 4;
  stato_linea.aspetti_segnali_partenza[1] = 0;
  stato_oggetti_stazione.ripetitore_segnale_presente = 1;
  halvico_test::disegna_vista_completa();
  auto& s = vista_immagine();
  s.start_recording();
  ripeti_segnale_stazione();
  const auto chiamate = s.stop_recording();
  salva("segnale_partenza_ripetuto");
  EXPECT_TRUE(luce_accesa(chiamate, elemento::segnale_luce_verde));
  // The copy stays inside its box, 46 px wide, down to row 366.
  for (const DrawCall& d : chiamate)
    for (const platform::Punto& p : d.points) {
      EXPECT_LE(p.x, 46 + 1) << static_cast<int>(d.primitive);
      EXPECT_LE(p.y, 366) << static_cast<int>(d.primitive);
    }
}

}  // namespace
