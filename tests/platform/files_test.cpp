#include "platform/files.h"

#include <gtest/gtest.h>

#include <sys/stat.h>

#include <filesystem>
#include <string>
#include <vector>

#include "support/file_speciali.h"
#include "support/temp_folder.h"

namespace {

namespace fs = std::filesystem;

// What the links of a test point at, beside the folder "dati" it writes in: a file and a folder in
// "altrove", and nothing ("altrove/manca.txt").
void prepara_altrove(const halvico_test::TempFolder& dir) {
  dir.write("altrove/fuori.txt", "da non toccare");
  fs::create_directories(dir.path() + "/altrove/cartella");
  fs::create_directories(dir.path() + "/dati");
}

// What the links point at is as it was: the file unchanged, the folder empty, nothing made.
void verifica_altrove(const halvico_test::TempFolder& dir) {
  std::string fuori;
  EXPECT_TRUE(platform::read_file(dir.path() + "/altrove/fuori.txt", fuori));
  EXPECT_EQ(fuori, "da non toccare");
  EXPECT_FALSE(fs::exists(dir.path() + "/altrove/manca.txt"));
  EXPECT_TRUE(fs::is_empty(dir.path() + "/altrove/cartella"));
}

TEST(Files, PathMapperIgnoresCase) {
  halvico_test::TempFolder dir;
  dir.write("TAF/colori_taf.txt", "x");
  dir.write("scenari/Prato_Vaiano_544.si3", "y");
  EXPECT_EQ(platform::host_path(dir.path() + "\\Taf\\colori_taf.txt"), dir.path() + "/TAF/colori_taf.txt");
  EXPECT_TRUE(platform::file_exists(dir.path() + "\\taf\\COLORI_TAF.TXT"));
  EXPECT_TRUE(platform::file_exists(dir.path() + "\\SCENARI\\prato_vaiano_544.si3"));
  EXPECT_FALSE(platform::file_exists(dir.path() + "\\TAF"));
  EXPECT_TRUE(platform::folder_exists(dir.path() + "\\taf"));
  // Missing components keep the case they are given, below the part that exists.
  EXPECT_EQ(platform::host_path(dir.path() + "\\taf\\Nuovo\\a.txt"), dir.path() + "/TAF/Nuovo/a.txt");
}

// A folder's names are read once for all the names looked up in it while none comes or goes; one
// that comes or goes later is seen at the next lookup, the least of names alike taken as ever.
TEST(Files, PathMapperSeesNamesThatComeAndGoInAFolderItHasRead) {
  halvico_test::TempFolder dir;
  dir.write("suoni/Taf_a.wav", "x");
  const std::string suoni = dir.path() + "/suoni", b = dir.path() + "\\SUONI\\TAF_b.wav";
  EXPECT_EQ(platform::host_path(dir.path() + "\\Suoni\\TAF_a.wav"), suoni + "/Taf_a.wav");
  EXPECT_EQ(platform::host_path(b), suoni + "/TAF_b.wav");
  dir.write("suoni/taf_b.wav", "y");
  EXPECT_EQ(platform::host_path(b), suoni + "/taf_b.wav");
  dir.write("suoni/Taf_b.wav", "z");
  EXPECT_EQ(platform::host_path(b), suoni + "/Taf_b.wav");
  std::filesystem::rename(suoni + "/Taf_b.wav", dir.path() + "/Taf_b.wav");
  EXPECT_EQ(platform::host_path(b), suoni + "/taf_b.wav");
  std::filesystem::remove(suoni + "/taf_b.wav");
  EXPECT_EQ(platform::host_path(b), suoni + "/TAF_b.wav");
  // The folder itself replaced by another of the same name.
  std::filesystem::rename(suoni, dir.path() + "/vecchi");
  dir.write("suoni/TAF_B.wav", "w");
  EXPECT_EQ(platform::host_path(b), suoni + "/TAF_B.wav");
  EXPECT_EQ(platform::host_path(dir.path() + "\\suoni\\taf_A.WAV"), suoni + "/taf_A.WAV");
  EXPECT_EQ(platform::host_path(dir.path() + "\\vecchi\\taf_A.WAV"), dir.path() + "/vecchi/Taf_a.wav");
}

TEST(Files, ListingWithPattern) {
  halvico_test::TempFolder dir;
  dir.write("scenari/L_S_messaggio1.txt", "");
  dir.write("scenari/l_s_suono2.wav", "");
  dir.write("scenari/L_T_x.txt", "");
  dir.write("scenari/L_S_sub/inner", "");
  auto names = platform::list_files(dir.path() + "\\scenari", "L_S_*");
  EXPECT_EQ(names, (std::vector<std::string>{"L_S_messaggio1.txt", "l_s_suono2.wav"}));
  EXPECT_TRUE(platform::list_files(dir.path() + "\\missing", "*").empty());
  EXPECT_TRUE(platform::name_matches("abc.TXT", "a?c.*"));
  EXPECT_FALSE(platform::name_matches("abc", "a?"));
}

TEST(Files, AtomicWriteReplacesAndFailsSafely) {
  halvico_test::TempFolder dir;
  std::string file = dir.path() + "\\help\\testi.dat";
  ASSERT_TRUE(platform::make_folder(dir.path() + "\\help"));
  ASSERT_TRUE(platform::write_file_atomic(file, "first"));
  ASSERT_TRUE(platform::write_file_atomic(file, "second"));
  std::string bytes;
  ASSERT_TRUE(platform::read_file(file, bytes));
  EXPECT_EQ(bytes, "second");
  // A folder that cannot be written to: the write fails and says so.
  EXPECT_FALSE(platform::write_file_atomic(dir.path() + "\\none\\x.dat", "z"));
  EXPECT_FALSE(platform::read_file(dir.path() + "\\none\\x.dat", bytes));
  EXPECT_TRUE(bytes.empty());
  ASSERT_TRUE(platform::append_file(file, "+"));
  ASSERT_TRUE(platform::read_file(file, bytes));
  EXPECT_EQ(bytes, "second+");
}

// A save follows no link. A link planted where the new file used to be made (beside the target, under
// a fixed name) is neither written through nor renamed over the target; a target that is a link, to
// a file outside, to nothing or to a folder, is not replaced. What the links point at is untouched.
TEST(Files, AtomicWriteFollowsNoLink) {
  struct Caso {
    const char* nome;
    const char* collegamento;  // where the link is planted, beside the target "x.dat"
    const char* punta_a;       // what it points at: the file outside, nothing, a folder
    bool scritto;
  };
  const Caso casi[] = {
      {"the old new-file name", "x.dat.tmp-new", "fuori.txt", true},
      {"the target, to a file outside", "x.dat", "fuori.txt", false},
      {"the target, to nothing", "x.dat", "manca.txt", false},
      {"the target, to a folder", "x.dat", "cartella", false},
  };
  auto leggi = [](const std::string& file) {
    std::string bytes;
    platform::read_file(file, bytes);
    return bytes;
  };
  for (const Caso& c : casi) {
    SCOPED_TRACE(c.nome);
    halvico_test::TempFolder dir;
    prepara_altrove(dir);
    const std::string collegamento = dir.path() + "/dati/" + c.collegamento;
    fs::create_symlink(dir.path() + "/altrove/" + c.punta_a, collegamento);

    EXPECT_EQ(platform::write_file_atomic(dir.path() + "\\dati\\x.dat", "nuovo"), c.scritto);
    verifica_altrove(dir);
    EXPECT_TRUE(fs::is_symlink(collegamento)) << "the link stays as it was";
    if (c.scritto) {
      EXPECT_FALSE(fs::is_symlink(dir.path() + "/dati/x.dat"));
      EXPECT_EQ(leggi(dir.path() + "/dati/x.dat"), "nuovo");
    }
    // Nothing is left beside the target: the new file became it, or was removed.
    size_t voci = 0;
    for (const auto& voce : fs::directory_iterator(dir.path() + "/dati")) voci += voce.path() != collegamento;
    EXPECT_EQ(voci, c.scritto ? 1u : 0u);
  }
}

// A save replaces only a regular file: a named pipe, a folder or a socket in the target's place is
// neither written into nor replaced, the write fails at once (nothing waits on the pipe), and
// nothing is left beside it.
TEST(Files, AtomicWriteReplacesOnlyARegularFile) {
  for (const halvico_test::FileSpeciale tipo :
       {halvico_test::FileSpeciale::pipe, halvico_test::FileSpeciale::cartella, halvico_test::FileSpeciale::socket}) {
    SCOPED_TRACE(halvico_test::nome_file_speciale(tipo));
    halvico_test::TempFolder dir;
    const std::string x = dir.path() + "/dati/x.dat";
    ASSERT_TRUE(halvico_test::crea_file_speciale(tipo, x));

    EXPECT_FALSE(platform::write_file_atomic(dir.path() + "\\dati\\x.dat", "nuovo"));
    EXPECT_TRUE(halvico_test::e_file_speciale(tipo, x)) << "it stays as it was";
    size_t voci = 0;
    for (const auto& voce : fs::directory_iterator(dir.path() + "/dati")) voci += voce.path() != x;
    EXPECT_EQ(voci, 0u);
  }
}

// An append follows no link either: a link in the file's place, to a file outside, to nothing or to a
// folder, is refused and stays as it was, and what it points at is untouched. Nor does it write
// into a pipe (without waiting on it) or a folder.
TEST(Files, AppendFollowsNoLink) {
  struct Caso {
    const char* nome;
    const char* punta_a;  // what the link "x.dat" points at; nullptr: no link
    const char* al_posto;  // without a link, what is in the file's place: "tubo" or "cartella"
  };
  const Caso casi[] = {
      {"a link to a file outside", "fuori.txt", nullptr},
      {"a link to nothing", "manca.txt", nullptr},
      {"a link to a folder", "cartella", nullptr},
      {"a named pipe", nullptr, "tubo"},
      {"a folder", nullptr, "cartella"},
  };
  for (const Caso& c : casi) {
    SCOPED_TRACE(c.nome);
    halvico_test::TempFolder dir;
    prepara_altrove(dir);
    const std::string x = dir.path() + "/dati/x.dat";
    if (c.punta_a != nullptr) {
      fs::create_symlink(dir.path() + "/altrove/" + c.punta_a, x);
    } else if (std::string(c.al_posto) == "tubo") {
      ASSERT_EQ(mkfifo(x.c_str(), 0600), 0);
    } else {
      fs::create_directories(x);
    }

    EXPECT_FALSE(platform::append_file(dir.path() + "\\dati\\x.dat", "nuovo"));
    verifica_altrove(dir);
    if (c.punta_a != nullptr) {
      EXPECT_TRUE(fs::is_symlink(x)) << "the link stays as it was";
    }
  }
}

// What writes stopped half-way left beside a file (its new files, named after it) goes; a link or a
// folder of such a name stays, as does every name of another form or of another file, and what the
// link points at.
TEST(Files, UnfinishedWritesGoByTheirExactNameOnly) {
  halvico_test::TempFolder dir;
  prepara_altrove(dir);
  const std::string hex = "0123456789abcdef";
  const std::vector<std::string> via = {
      "x.dat.tmp-4242-" + hex, "X.DAT.tmp-7-" + hex, "x.dat.tmp-1-ffffffffffffffff"};
  const std::vector<std::string> restano = {
      "x.dat",
      "y.dat.tmp-4242-" + hex,              // another file's
      "xx.dat.tmp-4242-" + hex,             // another file's, ending alike
      "x.dat.tmp-4242-" + hex.substr(1),    // 15 digits
      "x.dat.tmp-4242-" + hex + "0",        // 17 digits
      "x.dat.tmp-4242-0123456789ABCDEF",    // not as the write names them
      "x.dat.tmp--" + hex,                  // no process
      "x.dat.tmp-42a-" + hex,
      "x.dat.tmp-4242-" + hex + ".old",
      "x.dat.tmp-4242",
      "x.dat.tmp-new",
  };
  for (const std::string& n : via) dir.write("dati/" + n, "resto");
  for (const std::string& n : restano) dir.write("dati/" + n, "da tenere");
  const std::string collegamento = dir.path() + "/dati/x.dat.tmp-5-" + hex;
  fs::create_symlink(dir.path() + "/altrove/fuori.txt", collegamento);
  fs::create_directories(dir.path() + "/dati/x.dat.tmp-6-" + hex);

  platform::remove_unfinished_writes({dir.path() + "\\dati\\x.dat"});
  for (const std::string& n : via) EXPECT_FALSE(fs::exists(fs::symlink_status(dir.path() + "/dati/" + n))) << n;
  for (const std::string& n : restano) EXPECT_TRUE(fs::is_regular_file(dir.path() + "/dati/" + n)) << n;
  EXPECT_TRUE(fs::is_symlink(collegamento));
  EXPECT_TRUE(fs::is_directory(dir.path() + "/dati/x.dat.tmp-6-" + hex));
  verifica_altrove(dir);
  // A missing folder is none to clear.
  platform::remove_unfinished_writes({dir.path() + "\\manca\\x.dat"});
}

// Only a regular file up to the cap is read whole; anything else fails at once, without waiting on
// a pipe or filling memory from a device.
TEST(Files, WholeFileReadTakesOnlyRegularFilesUpToTheCap) {
  halvico_test::TempFolder dir;
  dir.write("cartella/x/segnaposto", "");
  std::filesystem::create_directories(dir.path() + "/tubo");
  ASSERT_EQ(mkfifo((dir.path() + "/tubo/x").c_str(), 0600), 0);
  std::filesystem::create_directories(dir.path() + "/zero");
  std::filesystem::create_symlink("/dev/zero", dir.path() + "/zero/x");
  dir.write("grande/x", "");
  dir.write("limite/x", "");
  // Sparse files: no disk space is used.
  std::filesystem::resize_file(dir.path() + "/grande/x", platform::largest_whole_file + 1);
  std::filesystem::resize_file(dir.path() + "/limite/x", platform::largest_whole_file);
  std::string bytes = "vecchio";
  for (const char* caso : {"cartella", "tubo", "zero", "grande", "manca"}) {
    SCOPED_TRACE(caso);
    EXPECT_FALSE(platform::read_file(dir.path() + "/" + caso + "/x", bytes));
    EXPECT_TRUE(bytes.empty());
  }
  ASSERT_TRUE(platform::read_file(dir.path() + "/limite/x", bytes));
  EXPECT_EQ(bytes.size(), platform::largest_whole_file);
  dir.write("vuoto/x", "");
  EXPECT_TRUE(platform::read_file(dir.path() + "/vuoto/x", bytes));
  EXPECT_TRUE(bytes.empty());
}

}  // namespace
