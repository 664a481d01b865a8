// The message boxes: fatal message, information box and the two boxes that end a run.
#include "base/messaggi.h"

#include <gtest/gtest.h>

#include <cstdio>

#include "line/riquadri_corsa.h"
#include "line/stato_linea.h"
#include "platform/application.h"
#include "platform/boxes.h"
#include "platform/text.h"
#include "base/form1_controlli.h"
#include "base/stato_corsa.h"
#include "base/testi.h"
#include "shell/crea_controlli.h"
#include "support/program_end.h"
#include "support/cartella_programma.h"

namespace {

using halvico_test::CartellaProgramma;

// Every box shown, printed when the program ends, so that a test can read them.
void stampa_riquadri_alla_fine() {
  // Runs as the program ends, because a call that ends the program leaves no later line in the
  // test to check the boxes. The output goes to stderr as UTF-8, where the expected patterns are
  // matched against it.
  platform::add_end_hook([] {
    for (const auto& r : platform::shown_boxes())
      std::fprintf(stderr, "BOX[%s|%s]\n", platform::ansi_to_utf8(r.title).c_str(),
                   platform::ansi_to_utf8(r.text).c_str());
    // Printing both flags lets a test see what the run state held at the moment the program ended.
    std::fprintf(stderr, "FINE richiesta=%d fine_ciclo=%d\n", stato_corsa.richiesta_carica_scenario,
                 stato_corsa.fine_ciclo_guida);
  });
}

class MessaggiTest : public ::testing::Test {
 protected:
  void SetUp() override {
    // The table is loaded before text 0 is set, since loading replaces every text and would
    // discard a title set earlier.
    carica_testi(cartella_.path() + "/help/testi.dat");
    imposta_testo(0, "Halvico");
    crea_controlli();
    // The line and scenario names set after this reset make up the end-of-run title, "  Linea
    // Prato_Vaiano  Treno 544".
    stato_linea.reset();
    stato_linea.scenario.nome_linea = "Prato_Vaiano";
    stato_linea.scenario.nome_scenario = "544";
  }
  void TearDown() override { stato_linea.reset(); }
  CartellaProgramma cartella_;
};

TEST_F(MessaggiTest, LoadFailureTextDependsOnAnEarlierCompleteLoad) {
  struct Caso {
    int n, caricato, testo_atteso;
  };
  // The place code only supplies the first line, while the load flag picks the text: 1013 with 0
  // gives "1013\r\n" and text 150, and with 1 the same code gives text 148.
  for (const Caso& c :
       {Caso{1013, 0, 150}, Caso{1013, 1, 148}, Caso{1012, 0, 150}, Caso{1015, 1, 148}}) {
    EXPECT_EQ(messaggio_errore_caricamento(c.n, c.caricato),
              std::to_string(c.n) + "\r\n" + testo(c.testo_atteso));
  }
}

// The message itself starts with the place code, so 1013 lands right after "Codice: ". The
// expected exit code is 1.
TEST_F(MessaggiTest, FatalBoxShowsText12AndThePlaceCodeThenEnds) {
  EXPECT_PROGRAM_ENDS_PRINTING(
      {
        stampa_riquadri_alla_fine();
        errore_fatale(messaggio_errore_caricamento(1013, 0));
      },
      1,
      "BOX\\[Halvico\\|Errore grave\\. Codice: 1013\r\nImpossibile caricare lo scenario iniziale");
}

TEST_F(MessaggiTest, InformationBoxPausesAndResumes) {
  int pausa_durante = 0;
  // The responder is called while the box is up, the one point where the pause can be seen at -1;
  // it is back to 0 once the call returns.
  platform::set_box_responder([&](const platform::BoxRecord&) {
    pausa_durante = stato_corsa.pausa;
    return platform::BoxAnswer{platform::kBoxOk, ""};
  });
  messaggio_informazione("Attenzione");
  ASSERT_EQ(platform::shown_boxes().size(), 1u);
  EXPECT_EQ(platform::shown_boxes()[0].icon, platform::BoxIcon::Information);
  EXPECT_EQ(platform::shown_boxes()[0].text, "Attenzione");
  EXPECT_EQ(pausa_durante, -1);
  EXPECT_EQ(stato_corsa.pausa, 0);
}

TEST_F(MessaggiTest, EndOfRunYesReloadsTheScenario) {
  platform::set_box_responder([](const platform::BoxRecord&) {
    return platform::BoxAnswer{platform::kBoxYes, ""};
  });
  // Starts nonzero so that the 0 checked below proves the call cleared it.
  stato_corsa.modalita_gara = -1;
  messaggio_fine_corsa(testo(68));
  ASSERT_EQ(platform::shown_boxes().size(), 1u);
  const platform::BoxRecord& r = platform::shown_boxes()[0];
  EXPECT_EQ(r.title, "  Linea  Prato_Vaiano  Treno 544");
  EXPECT_EQ(r.text, testo(68) + "\r\n" + testo(10));
  EXPECT_EQ(r.buttons, platform::BoxButtons::YesNo);
  EXPECT_EQ(r.icon, platform::BoxIcon::None);
  EXPECT_EQ(stato_corsa.richiesta_carica_scenario, -1);
  EXPECT_EQ(stato_corsa.fine_ciclo_guida, 1);
  EXPECT_EQ(stato_corsa.modalita_gara, 0);
  // Unlike the information box, this one leaves the pause set when it returns.
  EXPECT_EQ(stato_corsa.pausa, -1);
}

// Answering No still sets both reload flags before the program ends, here with exit code 0. The
// FINE line comes from the end hook, so matching it shows the hooks ran; RITORNATO is printed only
// if the call returns.
TEST_F(MessaggiTest, EndOfRunNoEndsTheProgramThroughTheEndSteps) {
  EXPECT_PROGRAM_ENDS_PRINTING(
      {
        stampa_riquadri_alla_fine();
        platform::set_box_responder([](const platform::BoxRecord&) {
          return platform::BoxAnswer{platform::kBoxNo, ""};
        });
        messaggio_fine_corsa(testo(76));
        std::fprintf(stderr, "RITORNATO\n");
      },
      0,
      "BOX\\[  Linea  Prato_Vaiano  Treno 544\\|.*FINE richiesta=-1 fine_ciclo=1");
}

TEST_F(MessaggiTest, EndOfRunNoticeReloadsWithoutAChoice) {
  platform::set_box_responder([](const platform::BoxRecord&) {
    return platform::BoxAnswer{platform::kBoxOk, ""};
  });
  avviso_fine_corsa("Fine esercitazione");
  ASSERT_EQ(platform::shown_boxes().size(), 1u);
  // With OK as the sole button there is nothing to decline, so the same two flags are set as after
  // a Yes.
  EXPECT_EQ(platform::shown_boxes()[0].buttons, platform::BoxButtons::Ok);
  EXPECT_EQ(platform::shown_boxes()[0].title, "  Linea  Prato_Vaiano  Treno 544");
  EXPECT_EQ(stato_corsa.richiesta_carica_scenario, -1);
  EXPECT_EQ(stato_corsa.fine_ciclo_guida, 1);
}

}  // namespace
