// The mark of a routine whose owner is not built yet. Every stand-in body starts with SOSTITUTO(),
// so `grep -rn "SOSTITUTO()" src` lists what is still missing. A stand-in notes its call only while
// a test has turned the register on; the program never does.
#pragma once

#include <string>
#include <vector>

struct StatoSostituti {
  bool registra = false;
  std::vector<std::string> chiamate;  // names of the stand-ins called, in order, while registra
  void reset() { *this = StatoSostituti{}; }
};

extern StatoSostituti stato_sostituti;

void nota_sostituto(const char* nome);

#define SOSTITUTO() nota_sostituto(__func__)
