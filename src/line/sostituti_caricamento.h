// Hooks into the stand-ins of sostituti_caricamento.cpp for tests: what they were asked and what
// they answer. They go with the stand-ins.
#pragma once

#include <string>
#include <vector>

namespace ingresso_linea {
// The Yes/No questions asked so far, and the answer the next ones get.
std::vector<std::string>& domande_poste();
void risposta_domande(bool si);
}  // namespace ingresso_linea

// How many general pictures have been created.
int immagini_generali_create();
