// The E.444R's record.
#include "vehicles/e444r/e444r_interno.h"

namespace e444r {

voci_mezzo voci() {
  voci_mezzo v;
  v.tipi = {"444R"};
  v.cartella = "\\444r\\";
  v.prefisso_suoni = "\\444r\\suoni\\444_";
  v.file_tasti = "tasti_444r.txt";
  v.file_tasti_banco = "banco_tasti_444r.txt";
  v.ciclo_guida = ciclo_guida;
  v.ridisegna_cabina_completa = ridisegna_cabina_completa;
  v.suoni_aggiorna = suoni_aggiorna;
  v.suoni_ripristina_mezzo = suoni_ripristina_mezzo;
  v.gestisci_input = gestisci_input;
  v.controllo_stazionamento = controllo_stazionamento;
  v.controllo_cambio_banco = controllo_cambio_banco;
  v.ricarica_cabina = ricarica_cabina;
  v.banco_leggi_stato_iniziale = banco_leggi_stato_iniziale;
  v.banco_leggi_ingressi = banco_leggi_ingressi;
  v.banco_scrivi_uscite = banco_scrivi_uscite;
  return v;
}

}  // namespace e444r
