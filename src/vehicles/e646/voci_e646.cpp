// The E.646's record. It drives no desk: its loop refuses to run while the desk is in use.
#include "vehicles/e646/e646.h"

namespace e646 {

voci_mezzo voci() {
  voci_mezzo v;
  v.tipi = {"646"};
  v.cartella = "\\646\\";
  v.prefisso_suoni = "\\646\\suoni\\646_";
  v.file_tasti = "tasti_646.txt";
  v.ciclo_guida = ciclo_guida;
  v.ridisegna_cabina_completa = ridisegna_cabina_completa;
  v.suoni_aggiorna = suoni_aggiorna;
  v.suoni_ripristina_mezzo = suoni_ripristina_mezzo;
  v.gestisci_input = gestisci_input;
  v.controllo_stazionamento = controllo_stazionamento;
  v.controllo_cambio_banco = controllo_cambio_banco;
  return v;
}

}  // namespace e646
