// The record of the TAF, which also drives the 642. It drives no desk: its loop refuses to run while
// the desk is in use.
#include "vehicles/taf/taf.h"

namespace taf {

voci_mezzo voci() {
  voci_mezzo v;
  v.tipi = {"TAF", "642"};
  v.cartella = "\\TAF\\";
  v.prefisso_suoni = "\\TAF\\suoni\\TAF_";
  v.file_tasti = "tasti_TAF.txt";
  v.ciclo_guida = ciclo_guida;
  v.ridisegna_cabina_completa = ridisegna_cabina_completa;
  v.suoni_aggiorna = suoni_aggiorna;
  v.suoni_ripristina_mezzo = suoni_ripristina_mezzo;
  v.gestisci_input = gestisci_input;
  v.controllo_stazionamento = controllo_stazionamento;
  v.controllo_cambio_banco = controllo_cambio_banco;
  return v;
}

}  // namespace taf
