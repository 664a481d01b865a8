// A fourth vehicle family made by the tests alone: added to the family table at run time, it drives
// the unit "506" (a unit the consist catalogue knows and no family of the program drives), keeps
// its key file in its own folder "\prova\", runs the shell's empty driving loop and notes every
// call of its entry points.
#pragma once

#include <string>
#include <vector>

#include "vehicles/stato_mezzo.h"

namespace halvico_test {

class CartellaProgramma;

// What reached the family.
struct ChiamateFamigliaProva {
  int ciclo_guida = 0;
  int ridisegna_cabina_completa = 0;
  int suoni_aggiorna = 0;
  int suoni_ripristina_mezzo = 0;
  int controllo_stazionamento = 0;
  int controllo_cambio_banco = 0;
  std::vector<evento_input> eventi;
  std::vector<int16_t> codici;
};

// The type the family drives.
inline const char* const tipo_famiglia_prova = "506";

// Adds the family to stato_mezzo's table (azzera_stato() takes it away) and returns its log,
// emptied.
ChiamateFamigliaProva& aggiungi_famiglia_prova();

// The key file of the family, as written into its folder of a test's program folder.
std::string file_tasti_famiglia_prova();

// The points and rail-joint recordings the scenario load asks of the family for the line's objects:
// the TAF's as the build made them, under the family's names in its folder of `cartella`.
void suoni_binario_famiglia_prova(const CartellaProgramma& cartella);

}  // namespace halvico_test
