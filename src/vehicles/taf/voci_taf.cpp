// The record of the TAF, which also drives the 642. It drives no desk: its loop refuses to run
// while the desk is in use.
#include "vehicles/taf/taf.h"

namespace taf {

voci_mezzo voci() {
  return {.tipi = {"TAF", "642"},
          .cartella = "\\TAF\\",
          .prefisso_suoni = "\\TAF\\suoni\\TAF_",
          .file_tasti = "tasti_TAF.txt",
          .carta_zona = "\\bmp\\Zona180.bmp",
          .ciclo_guida = ciclo_guida,
          .ridisegna_cabina_completa = ridisegna_cabina_completa,
          .suoni_aggiorna = suoni_aggiorna,
          .suoni_ripristina_mezzo = suoni_ripristina_mezzo,
          .gestisci_input = gestisci_input,
          .controllo_stazionamento = controllo_stazionamento,
          .controllo_cambio_banco = controllo_cambio_banco,
          .trazione_inserita = [] { return stato_mezzo.trazione_inserita != 0; }};
}

}  // namespace taf
