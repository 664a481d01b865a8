// The TAF's key map as staged in the program folder: every command of the unit bound, and none of
// the commands the unit does not have.
#include <gtest/gtest.h>

#include <set>
#include <string>

#include "base/stato_corsa.h"
#include "base/tasti.h"
#include "support/cartella_programma.h"

namespace {

TEST(MappaTastiTaf, BindsEachOfTheUnitsCommandsAndNoOther) {
  halvico_test::CartellaProgramma cartella;
  ASSERT_TRUE(leggi_tasti(cartella.read("TAF/tasti_TAF.txt")));
  const std::set<int> comandi = {11, 12, 13, 14, 15, 16, 17, 18, 19, 20, 21, 22, 23, 24, 25, 26,
                                 34, 35, 36, 37, 39, 40, 41, 42, 43, 44, 45, 46, 49, 50, 60, 61,
                                 62, 63, 64, 65, 66, 70, 71, 72, 73, 74, 75, 76, 77, 78};
  ASSERT_EQ(comandi.size(), 46u);
  for (int n = 11; n <= ultimo_comando_tasti; ++n) {
    const record_tasto& b = stato_corsa.tasti[static_cast<size_t>(n)];
    if (comandi.count(n) != 0) {
      EXPECT_NE(b.tasto1, 0) << "command " << n << " unbound";
    } else {
      EXPECT_EQ(b.tasto1, 0) << "command " << n << " is not the unit's";
    }
  }
}

}  // namespace
