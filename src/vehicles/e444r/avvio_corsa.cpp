// The last step of the start of an E.444R run, just before its first frame: the cab-signal
// repeater powered by its key and the battery, the departure signal, the traction-force sample.
#include "line/codici_rs.h"
#include "line/segnali.h"
#include "line/stato_linea.h"
#include "shell/controlli_guida.h"
#include "shell/stato_corsa.h"
#include "sound/stato_suoni.h"
#include "vehicles/e444r/e444r.h"

namespace e444r {

void prepara_partenza() {
  StatoLinea& l = stato_linea;
  StatoMezzo& m = stato_mezzo;
  StatoE444r& e = stato_e444r;
  l.alimentazione_rs = 0;
  int32_t modo = 0;
  aggiorna_stato_rs(modo);
  l.frenatura_rs = 0;
  l.intervento_velocita_rs = 0;
  stato_corsa.scarica_iniziale_rs = 0;
  if (m.chiave_rs == 1) {
    m.chiave_rs_precedente = 1;
    if (stato_suoni.tensione_batterie > 16) {
      l.alimentazione_rs = 1;
      mt_aspetto_segnale_partenza();
      modo = 1;
      aggiorna_stato_rs(modo);
      l.partenza_senza_sosta = -1;
      disegna_spie_rs();
      mt_calcola_codici_rs();
      e.spia_rs_riconoscimento_disegnata = l.spia_rs_riconoscimento;
      disegna_spie_rs();
      l.attesa_riconoscimento_rs = 0;
      l.spia_rs_riconoscimento = 0;
    } else {
      l.alimentazione_rs = 0;
    }
  }
  // The lamps of the key are drawn again in the first frame.
  e.spia_rs_supero_rosso_disegnata = -1;
  e.spia_rs_ripetizione_accesa = -1;
  controllo_strappi_trazione(1);
}

}  // namespace e444r
