// The readable key lists of the E.444R and the E.646 as the build stages them in the program
// folder's "help" (the README names them there): every key each lists is the key the vehicle's key
// map binds to the command it names, and every command that map binds is listed.
#include <gtest/gtest.h>

#include <cstdint>
#include <regex>
#include <set>
#include <sstream>
#include <string>

#include "base/stato_corsa.h"
#include "base/tasti.h"
#include "platform/files.h"
#include "support/istruzioni_brevi.h"

namespace {

TEST(ComandiTastiera, TheStagedListsGiveTheKeysTheKeyMapsBind) {
  const struct {
    const char* lista;
    const char* mappa;
  } famiglie[] = {{"help/comandi_tastiera_444r.txt", "444r/tasti_444r.txt"},
                  {"help/comandi_tastiera_646.txt", "646/tasti_646.txt"}};
  // A listed line: the key, two blanks or more, the command's number in brackets.
  const std::regex riga(R"(^(\S+(?: \S+)*?)\s{2,}\((\d+)\))");
  for (const auto& f : famiglie) {
    SCOPED_TRACE(f.lista);
    std::string lista, mappa;
    ASSERT_TRUE(platform::read_file(std::string(HALVICO_PROGRAM_DIR) + "/" + f.lista, lista));
    ASSERT_TRUE(platform::read_file(std::string(HALVICO_PROGRAM_DIR) + "/" + f.mappa, mappa));
    ASSERT_TRUE(leggi_tasti(mappa));
    std::set<int> elencati;
    std::istringstream righe(lista);
    for (std::string r; std::getline(righe, r);) {
      std::smatch m;
      if (!std::regex_search(r, m, riga)) continue;
      const int comando = std::stoi(m[2]);
      const halvico_test::tasto_scritto t = halvico_test::tasto_da_nome(m[1]);
      ASSERT_NE(t.codice, 0) << r;
      EXPECT_TRUE(test_tasto_comando(stato_corsa.tasti[static_cast<size_t>(comando)],
                                     static_cast<int16_t>(t.codice),
                                     static_cast<int16_t>(t.maiuscole)))
          << r;
      elencati.insert(comando);
    }
    // Every vehicle command the map binds (11 on; 1 to 10 are the program's own) is listed.
    for (int n = 11; n <= ultimo_comando_tasti; ++n)
      if (comando_tasti_valido(n) && stato_corsa.tasti[static_cast<size_t>(n)].tasto1 != 0) {
        EXPECT_EQ(elencati.count(n), 1u) << "command " << n << " is bound but not listed";
      }
  }
}

}  // namespace
