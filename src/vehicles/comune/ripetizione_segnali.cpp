#include "vehicles/comune/ripetizione_segnali.h"

#include "base/stato_corsa.h"
#include "platform/forms.h"
#include "vehicles/comune/disegno_cabina.h"
#include "line/stato_linea.h"
#include "sound/stato_suoni.h"
#include "vehicles/stato_mezzo.h"

#include <utility>

namespace comune {

bool muovi_chiave_rs(const pulsanti_rs& disegnate) {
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
  disegnate.riconoscimento = disegnate.prericonoscimento = disegnate.riarmo_freno = 0;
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

void spegni_spie_rs(int32_t& ripetizione_accesa_disegnata, int32_t& supero_rosso_disegnata) {
  const StatoMezzo& m = stato_mezzo;
  platform::Surface& cabina = platform::form1().surface();
  const std::pair<int, const posizione_cabina*> spente[] = {
      {114, &m.posizione_rs_spia_ripetizione_accesa}, {116, &m.posizione_rs_spia_supero_rosso},
      {108, &m.posizione_rs_riconoscimento},          {110, &m.posizione_rs_prericonoscimento},
      {112, &m.posizione_rs_riarmo_freno}};
  for (const auto& [sprite, p] : spente) copia_sprite(cabina, sprite, p->x, p->y);
  ripetizione_accesa_disegnata = supero_rosso_disegnata = 0;
}

bool codice_rs_cambiato() {
  StatoLinea& l = stato_linea;
  if (l.alimentazione_rs == 0) {
    l.codice_rs = -2;
    l.spia_rs_prericonoscimento = l.spia_rs_riconoscimento = l.spia_rs_riarmo_freno = 0;
  }
  if (l.codice_rs == l.codice_rs_precedente) return false;
  l.posizione_treno_cambio_codice_rs = stato_corsa.posizione_treno;
  l.codice_rs_controllo = l.codice_rs_precedente;
  return true;
}

void fine_spie_rs(const pulsanti_rs& disegnate) {
  StatoLinea& l = stato_linea;
  l.codice_rs_precedente = l.codice_rs;
  disegnate.riconoscimento = l.spia_rs_riconoscimento;
  disegnate.prericonoscimento = l.spia_rs_prericonoscimento;
  disegnate.riarmo_freno = l.spia_rs_riarmo_freno;
}

}  // namespace comune
