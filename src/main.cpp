#include <cstdio>
#include <cstdlib>
#include <iostream>
#include <string>
#include <vector>

#include "platform/application.h"
#include "platform/boxes.h"
#include "shell/avvio.h"
#include "shell/opzioni_avvio.h"

int main(int argc, char** argv) {
  // The options first: "--help" and a wrong option end here, before any window.
  const int esito = leggi_opzioni(std::vector<std::string>(argv + 1, argv + argc), std::cout, std::cerr);
  if (esito >= 0) return esito;
  // For tests that run the program as a child process: every box answered with its default
  // button, unseen, its title and text written to the standard error.
  if (std::getenv("HALVICO_RIQUADRI_AUTOMATICI") != nullptr)
    platform::set_box_responder([](const platform::BoxRecord& r) {
      std::fprintf(stderr, "Riquadro: %s: %s\n", r.title.c_str(), r.text.c_str());
      std::fflush(stderr);
      return platform::BoxAnswer{r.default_button, r.default_text};
    });
  platform::init_application(argc, argv);
  return platform::run_application(Form_Load);
}
