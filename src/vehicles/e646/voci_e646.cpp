// The E.646's record. It drives no desk: its loop refuses to run while the desk is in use.
#include "vehicles/e646/e646.h"

namespace e646 {

voci_mezzo voci() {
  return {.tipi = {"646"},
          .cartella = "\\646\\",
          .prefisso_suoni = "\\646\\suoni\\646_",
          .file_tasti = "tasti_646.txt",
          .carta_zona = "\\bmp\\Zona180.bmp",
          // the pods over the view's lower part hold the duplex gauge from row 214
          .rialzo_righe_pausa = 30,
          .ciclo_guida = ciclo_guida,
          .ridisegna_cabina_completa = ridisegna_cabina_completa,
          .suoni_aggiorna = suoni_aggiorna,
          .suoni_ripristina_mezzo = suoni_ripristina_mezzo,
          .gestisci_input = gestisci_input,
          .controllo_stazionamento = controllo_stazionamento,
          .controllo_cambio_banco = controllo_cambio_banco};
}

}  // namespace e646
