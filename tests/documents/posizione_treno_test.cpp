// The train-position dialog: the position asked and taken as an absolute number of metres, the time
// of day offered in Frame5 and read back rounded and wrapped into the day, and the scenario's state
// rebuilt where the train stands whether it moved or not.
#include <gtest/gtest.h>

#include <functional>
#include <string>

#include "base/form1_controlli.h"
#include "base/stato_corsa.h"
#include "base/testi.h"
#include "documents/documenti.h"
#include "documents/stato_documenti.h"
#include "line/stato_linea.h"
#include "platform/boxes.h"
#include "platform/files.h"
#include "platform/timer.h"
#include "shell/avvio.h"
#include "shell/crea_controlli.h"
#include "shell/input.h"
#include "shell/menu.h"
#include "sound/stato_suoni.h"
#include "support/linea_memoria.h"
#include "support/temp_folder.h"
#include "vehicles/stato_mezzo.h"

namespace {

constexpr int32_t orario_ultima = 8 * 3600 + 17 * 60 + 30;  // the last station's timetable time

bool menu_abilitati_tutti() {
  ControlliForm1& f = controlli_form1();
  return f.file_.enabled() && f.opzioni_.enabled() && f.treno_.enabled() && f.documenti_.enabled() &&
         f.informazioni_.enabled();
}

class PosizioneTreno : public ::testing::Test {
 protected:
  void SetUp() override {
    halvico_test::linea_vuota(20000);
    ASSERT_GT(carica_testi(std::string(HALVICO_PROGRAM_DIR) + "/help/testi.dat"), 0u);
    platform::set_program_folder(HALVICO_PROGRAM_DIR);
    stato_corsa.cartella_programma = HALVICO_PROGRAM_DIR;
    crea_controlli();
    auto& st = stato_linea.scenario.stazioni;
    st[1].tipo = 1;
    st[1].inizio = 100;
    st[1].fine = 300;
    st[1].valore_64 = 7 * 3600;
    st[2].tipo = 1;
    st[2].inizio = 9000;
    st[2].fine = 9500;
    st[2].valore_64 = orario_ultima;
    stato_corsa.posizione_treno = 5000.4;
    stato_corsa.orologio = 7 * 3600 + 600;
    stato_documenti.zona_offset_carta = 100;
    menu_attiva();
  }
  void TearDown() override {
    platform::set_box_responder({});
    controlli_form1().Frame5.set_visible(false);
    halvico_test::linea_vuota(0);
    platform::set_program_folder("");
    stato_corsa.cartella_programma.clear();
    svuota_testi();
  }
};

// What the driver does in the time entry once it shows: types hours and minutes and confirms, or
// leaves it with Esc (no hours: Esc).
struct Orario {
  const char* ore;
  const char* minuti;
};

TEST_F(PosizioneTreno, ThePositionAndTheTimeOfDay) {
  struct Caso {
    const char* nome;
    const char* risposta;  // the position box's answer
    int imposta_orario;    // the answer to the time question, 0 when it is not asked
    Orario orario;
    double posizione;
    double orologio;
    int32_t ore, minuti;
  };
  const double fermo = 7 * 3600 + 600;
  const Caso casi[] = {
      {"cancelled", "", 0, {}, 5000.4, fermo, -1, -1},
      {"the same whole metre", "5000.9", 0, {}, 5000.4, fermo, -1, -1},
      {"forward, the time not set", "6000", platform::kBoxNo, {}, 6000, orario_ultima, -1, -1},
      {"a negative answer is its absolute value", "-6000 m", platform::kBoxNo, {}, 6000, orario_ultima, -1, -1},
      {"backward, the time set", "2500", platform::kBoxYes, {"9", "45"}, 2500, 9 * 3600 + 45 * 60, 9, 45},
      {"7.5 hours give 8", "6000", platform::kBoxYes, {"7.5", "30"}, 6000, 8 * 3600 + 30 * 60, 8, 30},
      {"8.5 hours give 8", "6000", platform::kBoxYes, {"8.5", "0"}, 6000, 8 * 3600, 8, 0},
      {"25 hours wrap to 1, 75 minutes to 15", "6000", platform::kBoxYes, {"25", "75"}, 6000, 3600 + 15 * 60, 1, 15},
      {"negative hours and minutes wrap into the day", "6000", platform::kBoxYes, {"-1", "-5"}, 6000,
       23 * 3600 + 55 * 60, 23, 55},
      {"not a number counts as 0", "6000", platform::kBoxYes, {"sette", "x"}, 6000, 0, 0, 0},
      {"the time entry left with Esc", "6000", platform::kBoxYes, {nullptr, nullptr}, 6000, orario_ultima, 8, 17},
  };
  ControlliForm1& f = controlli_form1();
  for (const Caso& c : casi) {
    SCOPED_TRACE(c.nome);
    stato_corsa.posizione_treno = 5000.4;
    stato_corsa.orologio = fermo;
    stato_corsa.orologio_ore = stato_corsa.orologio_minuti = -1;
    stato_linea.treno_avanti_azzera = 0;
    bool chiesto = false;
    platform::set_box_responder([&](const platform::BoxRecord& b) {
      platform::BoxAnswer a;
      if (b.kind == platform::BoxKind::Input) {
        EXPECT_EQ(b.title, testo(38));
        EXPECT_EQ(b.text, testo(30) + "  5000\r\n\r\n\r\n\r\n\r\n" + testo(40));
        EXPECT_EQ(b.default_text, "5000");
        EXPECT_FALSE(menu_abilitati_tutti());
        a.text = c.risposta;
      } else {
        EXPECT_EQ(b.text, testo(260));
        EXPECT_EQ(b.default_button, platform::kBoxNo);
        chiesto = true;
        a.button = c.imposta_orario;
      }
      return a;
    });
    // The time entry shows the last station's hours and minutes; the driver answers.
    platform::Timer conducente("conducente");
    conducente.set_interval(2);
    std::string ore_mostrate, minuti_mostrati;
    conducente.on_timer = [&] {
      if (!f.Frame5.visible()) return;
      ore_mostrate = f.Text2[0].text();
      minuti_mostrati = f.Text2[1].text();
      if (c.orario.ore == nullptr) {
        chiudi_finestre();
        return;
      }
      f.Text2[0].set_text(c.orario.ore);
      f.Text2[1].set_text(c.orario.minuti);
      f.Command18.click();
    };
    conducente.set_enabled(true);
    f.cambia_posizione_treno.click();
    conducente.set_enabled(false);

    EXPECT_EQ(chiesto, c.imposta_orario != 0);
    EXPECT_DOUBLE_EQ(stato_corsa.posizione_treno, c.posizione);
    EXPECT_DOUBLE_EQ(stato_corsa.orologio, c.orologio);
    EXPECT_EQ(stato_linea.treno_avanti_azzera, c.posizione != 5000.4 ? 1 : 0);
    EXPECT_FALSE(f.Frame5.visible());
    EXPECT_TRUE(menu_abilitati_tutti());
    if (c.imposta_orario == platform::kBoxYes) {
      EXPECT_EQ(ore_mostrate, "8");
      EXPECT_EQ(minuti_mostrati, "17");
      EXPECT_EQ(stato_corsa.orologio_ore, c.ore);
      EXPECT_EQ(stato_corsa.orologio_minuti, c.minuti);
    }
  }
}

// Moved or not, the scenario starts again from where the train stands: its sounds stop, the doors
// close, the pause is shown.
TEST_F(PosizioneTreno, EvenWithoutMovingTheScenarioIsRebuilt) {
  for (const char* risposta : {"", "5000", "7000"}) {
    SCOPED_TRACE(risposta);
    StatoMezzo& m = stato_mezzo;
    stato_corsa.posizione_treno = 5000.4;
    stato_suoni.suoni_scenario[4].numero = 3;
    stato_suoni.Timer_suono_scenario_start[4]->set_interval(60000);
    stato_suoni.Timer_suono_scenario_start[4]->set_enabled(true);
    stato_suoni.Timer_suono_scenario_stop[2]->set_interval(60000);
    stato_suoni.Timer_suono_scenario_stop[2]->set_enabled(true);
    m.porte_destre_aperte = m.porte_sinistre_aperte = 1;
    m.porte_destre_disegnate = m.porte_sinistre_disegnate = m.spia_porte_chiuse_disegnata = 1;
    stato_linea.scambio_viaggiatori_in_corso = 1;
    stato_linea.spia_porte_chiuse = 0;
    stato_linea.prova_freno_eseguita = 1;
    stato_linea.tipo_ultimo_segnale = 3;
    stato_linea.segnali_restrittivi_consecutivi = 2;
    stato_linea.stato_pl_senza_barriere = 1;
    platform::set_box_responder([&](const platform::BoxRecord&) {
      platform::BoxAnswer a;
      a.text = risposta;
      a.button = platform::kBoxNo;
      return a;
    });
    controlli_form1().cambia_posizione_treno.click();
    EXPECT_EQ(stato_suoni.suoni_scenario[4].numero, 0);
    EXPECT_FALSE(stato_suoni.Timer_suono_scenario_start[4]->enabled());
    EXPECT_FALSE(stato_suoni.Timer_suono_scenario_stop[2]->enabled());
    EXPECT_EQ(m.porte_destre_aperte, 0);
    EXPECT_EQ(m.porte_sinistre_aperte, 0);
    EXPECT_EQ(m.porte_destre_disegnate, -1);
    EXPECT_EQ(m.porte_sinistre_disegnate, -1);
    EXPECT_EQ(m.spia_porte_chiuse_disegnata, -1);
    EXPECT_EQ(stato_linea.scambio_viaggiatori_in_corso, 0);
    EXPECT_EQ(stato_linea.spia_porte_chiuse, 1);
    EXPECT_EQ(stato_linea.prova_freno_eseguita, 0);
    EXPECT_EQ(stato_linea.tipo_ultimo_segnale, 0);
    EXPECT_EQ(stato_linea.segnali_restrittivi_consecutivi, 0);
    EXPECT_EQ(stato_linea.stato_pl_senza_barriere, 0);
    EXPECT_EQ(stato_linea.ritardo_marmotta_scaduto, 1);
  }
}

// The recorder's paper keeps its place across the jump, to the metre: the offset takes the distance
// jumped, rounded, with the remainder of 1000 keeping its sign (the train stands at 5000.4 m).
TEST_F(PosizioneTreno, TheRecorderPaperKeepsItsPlace) {
  struct Caso {
    double offset;
    const char* risposta;
    double atteso;
  };
  const Caso casi[] = {
      {100, "6000", -900},    // -899.6: forward by more than the offset, negative
      {100, "4000.2", 100},   // 1100.2
      {730.5, "2000", 731},   // 3730.9
      {250, "", 250},         // not moved: 250.4 rounds back
  };
  for (const Caso& c : casi) {
    SCOPED_TRACE(c.risposta);
    stato_corsa.posizione_treno = 5000.4;
    stato_documenti.zona_offset_carta = c.offset;
    platform::set_box_responder([&](const platform::BoxRecord&) {
      platform::BoxAnswer a;
      a.text = c.risposta;
      a.button = platform::kBoxNo;
      return a;
    });
    controlli_form1().cambia_posizione_treno.click();
    EXPECT_DOUBLE_EQ(stato_documenti.zona_offset_carta, c.atteso);
  }
}

}  // namespace
