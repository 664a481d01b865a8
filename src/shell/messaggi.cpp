#include "shell/messaggi.h"

#include <cstdio>

#include "platform/application.h"
#include "shell/testi.h"

// Until the message boxes exist the fatal message goes to the error stream.
void errore_fatale(const std::string& messaggio) {
  std::fprintf(stderr, "%s: %s%s\n", testo(0).c_str(), testo(12).c_str(), messaggio.c_str());
  platform::end_program(1);
}
