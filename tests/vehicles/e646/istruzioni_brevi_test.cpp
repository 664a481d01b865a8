// The short instructions' section for the E.646 takes a new user from the 2315's stabled E.646 to
// moving off and stopping: the test reads the section's numbered steps from the program folder's
// help file and presses or holds the key each step names in the main window, and nothing else, as
// the user would, from the scenario's own start state, waiting for what the cab shows once the step
// took. Each key must be the program's own binding of the command the step is about, in the order
// the locomotive needs them.
#include <gtest/gtest.h>

#include "support/istruzioni_brevi.h"
#include "support/sezione_e646.h"

namespace {

// Followed by the quick reader, the slow one and a person with a few seeds, each in a run of its
// own: the codes each meets differ.
class IstruzioniBreviE646Lettore : public ::testing::TestWithParam<halvico_test::lettore_prova> {};

TEST_P(IstruzioniBreviE646Lettore, TheWrittenStepsTakeTheStabledE646ToMovingOffAndStopping) {
  const halvico_test::guida_scritta g = halvico_test::sezione_istruzioni_e646();
  const halvico_test::esito_guida esito = halvico_test::segui_istruzioni(g, GetParam());
  halvico_test::verifica_guida(g, esito, 15);
}

INSTANTIATE_TEST_SUITE_P(Lettori, IstruzioniBreviE646Lettore, ::testing::ValuesIn(halvico_test::lettori_prova()),
                         halvico_test::nome_lettore);

// The machine stalls for 0.3 s as the slow reader presses B for the first brake step, holding it
// 30 % over the written half second and letting the brake go 4 s after the speedometer shows
// 10 km/h: the handle goes no further than B was held, and the train stops without points.
TEST(IstruzioniBreviE646, AFrameThatStallsAsBGoesDownTakesTheHandleNoFurther) {
  halvico_test::guida_scritta g = halvico_test::sezione_istruzioni_e646();
  g.fotogrammi_lunghi = {{27, 300}};
  const halvico_test::esito_guida esito =
      halvico_test::segui_istruzioni(g, {halvico_test::lettore::lento});
  halvico_test::verifica_guida(g, esito, 15);
}

}  // namespace
