#include "vehicles/comune/ripetizione_segnali.h"

#include "base/stato_corsa.h"
#include "line/stato_linea.h"
#include "sound/stato_suoni.h"
#include "vehicles/stato_mezzo.h"

namespace comune {

bool muovi_chiave_rs(int32_t& riconoscimento_disegnata, int32_t& prericonoscimento_disegnata,
                     int32_t& riarmo_freno_disegnata) {
  StatoLinea& l = stato_linea;
  const StatoMezzo& m = stato_mezzo;
  const int32_t k = m.chiave_rs, p = m.chiave_rs_precedente;
  const double batterie = stato_suoni.tensione_batterie;
  if (k == 1 && p == 0) l.alimentazione_rs = batterie > 16 ? 1 : 0;
  if (k == 0 && p > 0 && batterie > 14) l.alimentazione_rs = 0;
  if (k == 2 && p == 1) {
    l.scadenza_prericonoscimento_rs = l.codice_rs_ricevuto == 0 ? tempo_mai : stato_corsa.orologio;
    return false;
  }
  if (k == 1 && p == 2) {
    l.attesa_riconoscimento_rs = 0;
    l.scadenza_prericonoscimento_rs = tempo_mai;
    return false;
  }
  l.ora_cambio_codice_rs = -1;
  l.codice_rs = -2;
  l.codice_rs_precedente = 1;
  l.ora_riconoscimento_rs = 0;
  l.ora_riduzione_codice_rs = 0;
  l.ora_codice_120_rs = tempo_mai;
  l.scadenza_prericonoscimento_rs = tempo_mai;
  l.fine_codice_zero_rs = 0;
  l.attesa_riconoscimento_rs = 0;
  l.spia_rs_prericonoscimento = l.spia_rs_riconoscimento = l.spia_rs_riarmo_freno = 0;
  riconoscimento_disegnata = prericonoscimento_disegnata = riarmo_freno_disegnata = 0;
  return true;
}

void rs_acceso_dalla_chiave() {
  StatoLinea& l = stato_linea;
  const StatoMezzo& m = stato_mezzo;
  if (m.chiave_rs != 1 || m.chiave_rs_precedente != 0 || l.alimentazione_rs != 1) return;
  if (l.frenatura_rs > 0) {
    l.frenatura_rs = 1;
    l.ora_riduzione_codice_rs = stato_corsa.orologio;
    l.attesa_riconoscimento_rs = 2;
  }
  if (stato_corsa.velocita_treno < l.tetto_velocita_180) l.intervento_velocita_rs = 0;
}

}  // namespace comune
