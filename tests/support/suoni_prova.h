// Fixture for sound-engine tests: a clean engine state on a manual mixer (no device; the test moves
// the play cursors with advance()), a temporary folder for WAV files and helpers to load machines.
#pragma once

#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "sound/stato_suoni.h"
#include "support/temp_folder.h"

namespace halvico_test {

class SuoniProva : public ::testing::Test {
 protected:
  void SetUp() override;
  void TearDown() override;

  // Writes a WAV file into the temporary folder and returns its path as the system writes it.
  std::string scrivi_wav(const std::string& nome, int canali, int frequenza, int bit,
                         const std::string& pcm);

  // Loads 8-bit mono 44100 Hz data (one output frame = one byte) into a slot through the engine.
  void carica_8bit(buffer_suono& slot, const std::string& nome, const std::vector<uint8_t>& dati);

  // Moves the manual mixer on by `frames` output frames.
  void avanza(int frames);

  // The whole buffer of a slot as bytes.
  static std::vector<uint8_t> contenuto(const buffer_suono& slot);

  // The slot's play cursor.
  static uint32_t cursore(const buffer_suono& slot);

  TempFolder cartella;
};

}  // namespace halvico_test
