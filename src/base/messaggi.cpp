#include "base/messaggi.h"

#include "base/testi.h"
#include "platform/application.h"
#include "platform/boxes.h"

namespace {

void (*rilascio_fatale)() = nullptr;

}  // namespace

void collega_rilascio_fatale(void (*rilascio)()) { rilascio_fatale = rilascio; }

void errore_fatale(const std::string& messaggio) {
  platform::message_box(testo(12) + messaggio, platform::BoxButtons::Ok, platform::BoxIcon::None, 1,
                        testo(0));
  if (rilascio_fatale != nullptr) rilascio_fatale();
  platform::end_program(1);
}

std::string messaggio_errore_caricamento(int n, int scenario_caricato) {
  return std::to_string(n) + "\r\n" + testo(scenario_caricato == 1 ? 148 : 150);
}
