// The side-file lists of a scenario and their fatal range checks (the room of the written orders in
// the train document list is the document scan's).
#include "line/altri_file.h"

#include <gtest/gtest.h>

#include "line/stato_linea.h"
#include "platform/files.h"
#include "base/testi.h"
#include "support/program_end.h"
#include "support/temp_folder.h"

namespace {

// Each test writes side files named after line Prato_Vaiano and train 544 into a temporary program
// folder, calls memorizza_altri_file and reads the lists it leaves in stato_linea. That state, the
// program folder and the texts are global, so they are set before each test and cleared after it.
class AltriFile : public ::testing::Test {
 protected:
  void SetUp() override {
    stato_linea.reset();
    platform::set_program_folder(cartella.path());
    cartella.write("scenari/Prato_Vaiano_544.si3", "");
    // The fatal messages are built from these three texts, so the strings expected further down
    // depend on the exact wording here, including the space that ends text 12.
    imposta_testo(12, "Errore ");
    imposta_testo(161, "troppi documenti");
    imposta_testo(167, "numero di file non valido");
  }
  void TearDown() override {
    stato_linea.reset();
    platform::set_program_folder("");
    svuota_testi();
  }
  void file(const std::string& suffisso) { cartella.write("scenari/Prato_Vaiano_544_" + suffisso, "x"); }

  halvico_test::TempFolder cartella;
};

TEST_F(AltriFile, FilesAreListedByKindAndNumber) {
  file("Messaggio3.rtf");
  file("messaggio12.txt");
  file("suono5.wav");
  file("SUONO_campana7.WAV");
  file("consegnarit7.txt");
  file("immagine20.bmp");
  // The number need not touch the word: "_a " is skipped and 9 is taken, so the file lands in
  // entry 9.
  file("messaggio_a 9b.txt");  // the first digit after the word starts the number
  memorizza_altri_file("Prato_Vaiano", "544");
  const auto& s = stato_linea;
  EXPECT_EQ(s.file_messaggi_scenario[3], "Messaggio3.rtf");
  EXPECT_EQ(s.file_messaggi_scenario[12], "messaggio12.txt");
  EXPECT_EQ(s.file_messaggi_scenario[9], "messaggio_a 9b.txt");
  EXPECT_EQ(s.file_suoni_scenario[5], "suono5.wav");
  EXPECT_EQ(s.file_suoni_scenario[7], "SUONO_campana7.WAV");
  // Unlike the other three lists, this one keeps the name without its extension.
  EXPECT_EQ(s.file_moduli_scenario[7], "consegnarit7");
  EXPECT_EQ(s.file_immagini_scenario[20], "immagine20.bmp");
}

TEST_F(AltriFile, OtherScenariosAndSoundsWithoutWavAreNotListed) {
  file("suono5.mp3");
  cartella.write("scenari/Prato_Vaiano_545_messaggio1.txt", "x");
  // Train 5440 begins with 544, so the match has to include the underscore after the train's name.
  cartella.write("scenari/Prato_Vaiano_5440_messaggio2.txt", "x");
  cartella.write("scenari/Altra_544_messaggio4.txt", "x");
  memorizza_altri_file("Prato_Vaiano", "544");
  for (const auto& f : stato_linea.file_messaggi_scenario) EXPECT_EQ(f, "");
  for (const auto& f : stato_linea.file_suoni_scenario) EXPECT_EQ(f, "");
}

// Each kind reads the number after its own word, so this single file fills message 4 and picture
// 6.
TEST_F(AltriFile, OneNameCanBeFiledUnderSeveralKinds) {
  file("messaggio4_immagine6.bmp");
  memorizza_altri_file("Prato_Vaiano", "544");
  EXPECT_EQ(stato_linea.file_messaggi_scenario[4], "messaggio4_immagine6.bmp");
  EXPECT_EQ(stato_linea.file_immagini_scenario[6], "messaggio4_immagine6.bmp");
}

TEST_F(AltriFile, ListsAreRebuiltFromEmpty) {
  stato_linea.file_messaggi_scenario[50] = "vecchio";
  stato_linea.file_moduli_scenario[1] = "vecchio";
  memorizza_altri_file("Prato_Vaiano", "544");
  EXPECT_EQ(stato_linea.file_messaggi_scenario[50], "");
  EXPECT_EQ(stato_linea.file_moduli_scenario[1], "");
}

// These are the last valid entries: 100 and 60 are fatal in the test of bad numbers.
TEST_F(AltriFile, HighestNumbersFit) {
  file("messaggio99.txt");
  file("consegnarit59.rtf");
  memorizza_altri_file("Prato_Vaiano", "544");
  EXPECT_EQ(stato_linea.file_messaggi_scenario[99], "messaggio99.txt");
  EXPECT_EQ(stato_linea.file_moduli_scenario[59], "consegnarit59");
}

TEST_F(AltriFile, NamesThatWouldWidenTheSearchListNothing) {
  file("messaggio1.txt");
  cartella.write("scenari/Altra_1_messaggio2.txt", "x");
  // Taken as search patterns or paths, these names could reach the files of Prato_Vaiano 544, so
  // message 1 would show up in the list.
  for (const char* linea : {"*", "Prato?Vaiano", "..\\scenari\\Prato_Vaiano", "Prato*"}) {
    memorizza_altri_file(linea, "544");
    for (const auto& f : stato_linea.file_messaggi_scenario) EXPECT_EQ(f, "") << linea;
  }
}

using AltriFileFatali = AltriFile;

// Messages end with code 603, sounds and pictures share 604, and consegnarit files give 605 with a
// text of their own. A missing number is as fatal as 0 or one past the end, and so is one of
// twenty digits, too long for a 64-bit integer.
TEST_F(AltriFileFatali, BadNumbersEndTheProgramWithTheirCodes) {
  const struct {
    const char* suffisso;
    const char* messaggio;
  } casi[] = {
      {"messaggio.txt", "Errore  603 \r\nnumero di file non valido"},
      {"messaggio0.txt", "Errore  603 \r\nnumero di file non valido"},
      {"messaggio100.txt", "Errore  603 \r\nnumero di file non valido"},
      {"suono0.wav", "Errore  604 \r\nnumero di file non valido"},
      {"suono100.wav", "Errore  604 \r\nnumero di file non valido"},
      {"consegnarit60.txt", "Errore  605 \r\ntroppi documenti"},
      {"consegnarit.txt", "Errore  605 \r\ntroppi documenti"},
      {"immagine100.bmp", "Errore  604 \r\nnumero di file non valido"},
      {"immagine99999999999999999999.bmp", "Errore  604 \r\nnumero di file non valido"},
  };
  for (const auto& c : casi) {
    // A fresh folder for each case keeps the bad file of the case before from ending the call
    // first with its own code.
    halvico_test::TempFolder altra;
    platform::set_program_folder(altra.path());
    altra.write(std::string("scenari/L_S_") + c.suffisso, "x");
    EXPECT_PROGRAM_ENDS_PRINTING(memorizza_altri_file("L", "S"), 1, c.messaggio) << c.suffisso;
  }
}

}  // namespace
