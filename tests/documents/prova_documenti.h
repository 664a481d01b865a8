// Shared by the tests of the documents: the main window with the scenario "Linea", "100" in a folder
// of the test; the document keys of the key map; the review line's driver towards its closed signal.
#pragma once

#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "support/cartella_programma.h"
#include "support/scripted_boxes.h"
#include "support/temp_folder.h"

namespace prova_documenti {

// The main window laid out as at start-up with the build's text table; the run paused, the
// documents menu enabled, printing going to "stampa.pdf" of the test's folder, and the scenario
// "Linea", "100" with its "scenari" folder there. The windows are closed again at the end.
class FinestraDocumenti : public ::testing::Test {
 protected:
  void SetUp() override;
  void TearDown() override;
  // "scenari/<nome>.txt" holding `contenuto`; "scenari/<nome>.bmp", a picture of w x h pixels.
  void testo_documento(const std::string& nome, const std::string& contenuto) const;
  void immagine_documento(const std::string& nome, int w, int h) const;
  // The host path of the scenario folder, with its separator.
  std::string scenari() const { return cartella_.path() + "/scenari/"; }
  std::string pdf() const { return cartella_.path() + "/stampa.pdf"; }

  halvico_test::TempFolder cartella_;
  halvico_test::ScriptedBoxes riquadri_;
};

// The entries of a group's list (0 train, 1 line, 2 traction unit) from index 0, the rest empty,
// and the menus captioned from the lists.
void elenca(int gruppo, const std::vector<std::string>& voci);

// The key the key map binds to document command n (3 previous, 4 next), pressed and let go.
void premi_comando_documento(int n);

// The review line made the one the start-up loads, its train set at `posizione` m going at
// `velocita` km/h.
void rassegna_da(const halvico_test::CartellaProgramma& cartella, double posizione, double velocita);

// The driver's frame on the review line: no speed supervision, no stop asked for, coasting, then the
// brake to stand before the signal the sudden closure holds, once within `frenata` m of it. `da` is
// the frame count of the traction helper.
void verso_il_segnale_chiuso(int& da, double frenata);

}  // namespace prova_documenti
