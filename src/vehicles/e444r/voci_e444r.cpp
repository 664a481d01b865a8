// The E.444R's record.
#include "vehicles/e444r/e444r_interno.h"

namespace e444r {

voci_mezzo voci() {
  return {.tipi = {"444R"},
          .cartella = "\\444r\\",
          .prefisso_suoni = "\\444r\\suoni\\444_",
          .file_tasti = "tasti_444r.txt",
          .file_tasti_banco = "banco_tasti_444r.txt",
          .carta_zona = "\\bmp\\Zona220.bmp",
          // the wipers resting on the windscreen's lower frame cross rows 226 to 230 of the view
          .rialzo_righe_pausa = 20,
          // the lamps VM and SV beside the code lamps; the clock with hands, the second cylinders
          .spie_rs_in_vista = {&StatoMezzo::posizione_rs_spia_vm, &StatoMezzo::posizione_rs_spia_sv},
          .quadranti_in_vista = {&StatoMezzo::posizione_orologio_lancette,
                                 &StatoMezzo::posizione_manometro_cilindri_2},
          .ciclo_guida = ciclo_guida,
          .ridisegna_cabina_completa = ridisegna_cabina_completa,
          .suoni_aggiorna = suoni_aggiorna,
          .suoni_ripristina_mezzo = suoni_ripristina_mezzo,
          .gestisci_input = gestisci_input,
          .controllo_stazionamento = controllo_stazionamento,
          .controllo_cambio_banco = controllo_cambio_banco,
          .ricarica_cabina = ricarica_cabina,
          .banco_leggi_stato_iniziale = banco_leggi_stato_iniziale,
          .banco_leggi_ingressi = banco_leggi_ingressi,
          .banco_scrivi_uscite = banco_scrivi_uscite,
          .trazione_inserita = [] { return stato_mezzo.trazione_inserita != 0; },
          .azzera_valori_caricamento = azzera_valori_caricamento};
}

}  // namespace e444r
