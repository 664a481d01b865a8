// The E.444R's desk card "\444r\banco_444r_scheda.txt" and its calibration
// "\444r\banco_444r_scheda_potenziometri.dat", read at every start of a run, the desk in use or
// not.
#include <string>

#include "base/stato_corsa.h"
#include "desk/banco.h"
#include "vehicles/e444r/e444r_interno.h"

namespace e444r {

void banco_carica_scheda() {
  const std::string cartella = stato_corsa.cartella_programma + voci().cartella;
  banco_leggi_scheda_e_taratura(cartella + "banco_444r_scheda.txt",
                                cartella + "banco_444r_scheda_potenziometri.dat");
}

}  // namespace e444r
