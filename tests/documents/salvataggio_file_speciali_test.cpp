// A saved run whose file has something else in its place, in the running program: a named pipe, a
// folder, a socket or a link to a device where "File, Salva scenario, Scenario 2" writes one of its
// files (each first set aside, then the marker, then each in its place), or where "File, Apri
// scenario salvato, Scenario 2" reads one. The save fails in a box naming that file as the machine
// names it and saying what stands there, and so does the save after it; the opening is refused in
// the box of a saved run that cannot be opened, naming the file in the same way, never as a slot
// without a save, and the run goes on. What was put there stays as it was, and a pipe is never
// opened, so that nothing waits on it.
#include <gtest/gtest.h>

#include <array>
#include <filesystem>
#include <functional>
#include <optional>
#include <string>
#include <vector>

#include "base/form1_controlli.h"
#include "base/testi.h"
#include "platform/boxes.h"
#include "platform/menus.h"
#include "support/cartella_programma.h"
#include "support/file_speciali.h"
#include "support/guida_prova.h"

namespace {

namespace fs = std::filesystem;

using halvico_test::FileSpeciale;
using halvico_test::scegli;

struct FileSlot {
  const char* file;  // below the program folder
  int testo;         // the text the box begins with
};

// Slot 1's marker and its six files, in their places and as a save sets them aside.
const char* const file_slot[] = {"scenari/sim01.dat", "scenari/sim11.dat", "scenari/sim21.dat",
                                 "scenari/sim31.dat", "scenari/sim41.dat", "scenari/sim51.dat",
                                 "scenari/sim61.dat"};
const char* const file_pronti[] = {"scenari/sim11.nuovo", "scenari/sim21.nuovo",
                                   "scenari/sim31.nuovo", "scenari/sim41.nuovo",
                                   "scenari/sim51.nuovo", "scenari/sim61.nuovo"};

// What the boxes say stands in a file's place: a write takes a link as it is, a read goes through
// it.
std::string al_suo_posto(FileSpeciale tipo, bool lettura) {
  const char* cosa = "un socket";
  switch (tipo) {
    case FileSpeciale::pipe:
      cosa = "una pipe con nome";
      break;
    case FileSpeciale::cartella:
      cosa = "una cartella";
      break;
    case FileSpeciale::collegamento_dispositivo:
      cosa = lettura ? "un collegamento a un dispositivo" : "un collegamento";
      break;
    case FileSpeciale::socket:
      break;
  }
  return std::string("al suo posto c'\xE8 ") + cosa;
}

// The texts of the boxes the choice of `voce` shows.
std::vector<std::string> riquadri_di(platform::MenuItem& voce) {
  platform::clear_shown_boxes();
  scegli(voce);
  std::vector<std::string> testi;
  for (const platform::BoxRecord& r : platform::shown_boxes()) testi.push_back(r.text);
  return testi;
}

// The user's drive of the demo run with the speed recorder recording (so that a save writes the
// chart's copy too): `prepara` once it records, then for each file, one a frame, `caso` with a file
// of the kind `tipo` in its place, which gives the texts of the boxes it showed; then what was put
// there is taken away again and `dopo` runs. The boxes of every case. Nothing may wait on a pipe,
// nor open one.
template <typename Caso>
std::vector<Caso> guida_casi(FileSpeciale tipo, const halvico_test::CartellaProgramma& cartella,
                             const std::vector<FileSlot>& casi,
                             const std::function<void()>& prepara,
                             const std::function<Caso(size_t)>& caso,
                             const std::function<void(size_t)>& dopo) {
  std::vector<std::string> posti;
  for (const FileSlot& c : casi) posti.push_back(cartella.path() + "/" + c.file);
  halvico_test::GuardiaPipe guardia(tipo == FileSpeciale::pipe ? posti : std::vector<std::string>{},
                                    20);
  halvico_test::ProgrammaProva programma;
  // Yes to every question but the offer of the chart.
  platform::set_box_responder([](const platform::BoxRecord& r) {
    return platform::BoxAnswer{r.text == testo(558) ? platform::kBoxNo : platform::kBoxYes, ""};
  });
  std::vector<Caso> esiti(casi.size());
  int fotogrammi = 0;
  size_t prossimo = 0;
  programma.guida([&] {
    if (++fotogrammi == 1) {
      scegli(controlli_form1().zona_inserisci);
      return true;
    }
    if (fotogrammi == 2) {
      prepara();
      return true;
    }
    if (prossimo == casi.size()) return false;
    const std::string& posto = posti[prossimo];
    EXPECT_TRUE(halvico_test::crea_file_speciale(tipo, posto)) << posto;
    std::optional<halvico_test::OsservaAperture> aperture;
    if (tipo == FileSpeciale::pipe) {
      EXPECT_TRUE(aperture.emplace(posto).attivo());
    }
    guardia.arma();
    esiti[prossimo] = caso(prossimo);
    guardia.disarma();
    EXPECT_TRUE(halvico_test::e_file_speciale(tipo, posto)) << posto << " stays as it was";
    if (aperture) {
      EXPECT_FALSE(aperture->aperto()) << posto << " was opened";
    }
    std::error_code ec;
    fs::remove_all(posto, ec);
    dopo(prossimo);
    ++prossimo;
    return true;
  });
  EXPECT_EQ(prossimo, casi.size()) << "the drive ended before every case";
  EXPECT_FALSE(guardia.intervenuta()) << "something waited on a named pipe";
  return esiti;
}

// Whether one of the boxes says `atteso`, and what they said.
::testing::AssertionResult mostrato(const std::vector<std::string>& riquadri,
                                    const std::string& atteso) {
  std::string mostrati;
  for (const std::string& t : riquadri) {
    if (t == atteso) return ::testing::AssertionSuccess();
    mostrati += "\n  [" + t + "]";
  }
  return ::testing::AssertionFailure() << "no box says [" << atteso << "]; shown:" << mostrati;
}

using DueSalvataggi = std::array<std::vector<std::string>, 2>;

// The demo run's program folder, and the kind of file put in place of a slot's file.
class SlotFileSpeciali : public ::testing::TestWithParam<FileSpeciale> {
 protected:
  const FileSpeciale tipo = GetParam();
  const halvico_test::CartellaProgramma cartella;
};

TEST_P(SlotFileSpeciali, ASaveThatCannotWriteAFileNamesItAndSaysWhatStandsThere) {
  // A file set aside or the marker: the save did not happen, the earlier one is whole. A file in
  // its place: the new save is ready for the next opening.
  std::vector<FileSlot> casi;
  for (const char* f : file_pronti) casi.push_back({f, 584});
  casi.push_back({file_slot[0], 584});
  for (int f = 1; f <= 6; ++f) casi.push_back({file_slot[f], 596});
  // Each save twice, with the same thing in the file's place.
  const auto salvataggi = guida_casi<DueSalvataggi>(
      tipo, cartella, casi, [] { scegli(controlli_form1().salva[1]); },
      [](size_t) {
        return DueSalvataggi{riquadri_di(controlli_form1().salva[1]),
                             riquadri_di(controlli_form1().salva[1])};
      },
      [](size_t) {});
  for (size_t k = 0; k < casi.size(); ++k) {
    SCOPED_TRACE(casi[k].file);
    const std::string atteso = testo(casi[k].testo) + "\r\n" + cartella.path() + "/" +
                               casi[k].file + "\r\n" + al_suo_posto(tipo, false);
    EXPECT_TRUE(mostrato(salvataggi[k][0], atteso));
    EXPECT_TRUE(mostrato(salvataggi[k][1], atteso)) << "the save after it";
  }
}

TEST_P(SlotFileSpeciali, AnOpeningThatCannotReadAFileNamesItAndSaysWhatStandsThere) {
  // The marker and the six files, each refused in the same box.
  std::vector<FileSlot> casi;
  for (const char* f : file_slot) casi.push_back({f, 580});
  // The slot saved whole once the recorder records; each file put back after its case.
  std::vector<std::string> salvati;
  const auto riquadri = guida_casi<std::vector<std::string>>(
      tipo, cartella, casi,
      [&] {
        scegli(controlli_form1().salva[1]);
        for (const FileSlot& c : casi) {
          EXPECT_TRUE(cartella.exists(c.file)) << c.file << ": the save wrote it";
          salvati.push_back(cartella.read(c.file));
        }
      },
      [](size_t) { return riquadri_di(controlli_form1().apri[1]); },
      [&](size_t k) { cartella.write(casi[k].file, salvati[k]); });
  ASSERT_EQ(salvati.size(), casi.size());
  for (size_t k = 0; k < casi.size(); ++k) {
    SCOPED_TRACE(casi[k].file);
    EXPECT_TRUE(mostrato(riquadri[k], testo(casi[k].testo) + "\r\n" + cartella.path() + "/" +
                                          casi[k].file + "\r\n" + al_suo_posto(tipo, true)));
    for (const std::string& t : riquadri[k]) {
      EXPECT_NE(t, testo(18)) << "said to hold no save";
      EXPECT_NE(t, testo(558)) << "the run was left, its chart offered";
    }
  }
}

INSTANTIATE_TEST_SUITE_P(FileSpeciali, SlotFileSpeciali,
                         ::testing::Values(FileSpeciale::pipe, FileSpeciale::cartella,
                                           FileSpeciale::socket,
                                           FileSpeciale::collegamento_dispositivo),
                         [](const ::testing::TestParamInfo<FileSpeciale>& i) {
                           return halvico_test::nome_file_speciale(i.param);
                         });

}  // namespace
