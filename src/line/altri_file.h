// The side files of a scenario in "\scenari\": messages, sounds, written orders and pictures, named
// line "_" scenario "_" and a suffix holding a kind word and the file's number ("messaggio12.txt").
#pragma once

#include <string>

// Rebuilds the four side-file lists of `stato_linea` from the folder for line `nome_percorso`,
// scenario `nome_treno`. A number outside its list ends the program (" 603 ", " 604 ", " 605 ").
// The written orders take their room in the train document list, which the document scan leaves
// them. Names that could widen the search list nothing.
void memorizza_altri_file(const std::string& nome_percorso, const std::string& nome_treno);
