/*
 * Turns a move of the repeater's key into state in stato_linea, then brings the cab's lamps in
 * step by copying sprites where the state differs from the copy last drawn. The drawn copies
 * belong to the family and arrive by reference, so what is written to them here outlives the call.
 * aggiorna_stato_rs has to run before disegna_spie_rs after a move: the drawing stores the new key
 * position in chiave_rs_precedente, and from then on the move can no longer be seen.
 */
#include "vehicles/comune/ripetizione_segnali.h"

#include <cmath>

#include "base/stato_corsa.h"
#include "documents/stato_documenti.h"
#include "platform/clock.h"
#include "platform/forms.h"
#include "vehicles/comune/disegno_cabina.h"
#include "line/stato_linea.h"
#include "sound/stato_suoni.h"
#include "vehicles/stato_mezzo.h"

#include <utility>

namespace comune {

// The two positions are not checked for being different: with both at 1, say, none of the early
// cases applies and the full reset runs.
bool muovi_chiave_rs(const pulsanti_rs& disegnate) {
  StatoLinea& l = stato_linea;
  const StatoMezzo& m = stato_mezzo;
  const int32_t k = m.chiave_rs, p = m.chiave_rs_precedente;
  const double batterie = stato_suoni.tensione_batterie;
  // Exactly 16 V is not enough. With 14 V or less a key turned to 0 leaves the power flag as it
  // was, though the reset below still runs.
  if (k == 1 && p == 0) l.alimentazione_rs = batterie > 16 ? 1 : 0;
  if (k == 0 && p > 0 && batterie > 14) l.alimentazione_rs = 0;
  if (k == 2 && p == 1) {
    // With no code received the deadline is parked at tempo_mai; otherwise it is the present
    // clock.
    l.scadenza_prericonoscimento_rs = l.codice_rs_ricevuto == 0 ? tempo_mai : stato_corsa.orologio;
    return false;
  }
  if (k == 1 && p == 2) {
    l.attesa_riconoscimento_rs = 0;
    l.scadenza_prericonoscimento_rs = tempo_mai;
    return false;
  }
  // The code and the previous code are left unequal (-2 and 1), so that the next
  // codice_rs_cambiato finds a change unless the code is set to 1 in between.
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
  // The drawn copies go to 0 without any painting: spia would then see no difference for a lamp
  // still lit on the cab, which is why spegni_spie_rs paints the buttons dark regardless.
  disegnate.riconoscimento = disegnate.prericonoscimento = disegnate.riarmo_freno = 0;
  return true;
}

void rs_acceso_dalla_chiave() {
  StatoLinea& l = stato_linea;
  const StatoMezzo& m = stato_mezzo;
  if (m.chiave_rs != 1 || m.chiave_rs_precedente != 0 || l.alimentazione_rs != 1) return;
  // muovi_chiave_rs leaves frenatura_rs alone, so a pending braking is still visible here. It
  // clears the reduction time and the acknowledgement wait, so calling it after this would erase
  // both values set below.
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

// Losing power counts as one change: with 75 shown, the code becomes -2 and codice_rs_controllo
// 75. It reports the change until fine_spie_rs makes the two codes equal.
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

namespace {

void copia(int elemento, const posizione_cabina& p) {
  copia_sprite(platform::form1().surface(), elemento, p.x, p.y);
}

// A code without a row in the family's table, such as -2 if it has none, draws nothing.
void lampada(const ripetitore_rs& r, int32_t codice, bool accesa) {
  for (const lampada_codice_rs& l : r.lampade)
    if (l.codice == codice) copia(accesa ? l.accesa : l.spenta, stato_mezzo.*l.posizione);
}

// A lamp drawn lit or dark when its state differs from the state last drawn.
void spia(int32_t stato, int32_t disegnata, int accesa, int spenta, const posizione_cabina& p) {
  if (stato != disegnata) copia(stato != 0 ? accesa : spenta, p);
}

// Binds references to the family's own drawn copies, so that muovi_chiave_rs and fine_spie_rs
// write through to them.
pulsanti_rs pulsanti(const ripetitore_rs& r) {
  return {r.riconoscimento_disegnata, r.prericonoscimento_disegnata, r.riarmo_freno_disegnata};
}

}  // namespace

// Counts tenths of a second in a cycle of 14: at 2.25 s the tenth is 22, the remainder 8, and the
// lamp is dark; at 1.5 s the remainder is 1 and it is lit.
bool fase_accesa_75(double ora) { return static_cast<int64_t>(std::floor(ora * 10)) % 14 < 8; }

// A key at x 0 and y 40 still counts as placed; a missing y or the point (0, 0) does not. The
// first test keeps an empty y from being read.
bool pannello_rs() {
  const StatoMezzo& m = stato_mezzo;
  return m.posizione_rs_chiave_y.has_value() &&
         (m.posizione_rs_chiave_x != 0 || *m.posizione_rs_chiave_y != 0);
}

bool aggiorna_stato_rs(int32_t modo, const ripetitore_rs& r) {
  if (!muovi_chiave_rs(pulsanti(r))) return false;
  if (modo == 0) {
    for (const lampada_codice_rs& c : r.lampade) copia(c.spenta, stato_mezzo.*c.posizione);
    spegni_spie_rs(r.ripetizione_accesa_disegnata, r.supero_rosso_disegnata);
  }
  rs_acceso_dalla_chiave();
  return true;
}

bool disegna_spie_rs(const ripetitore_rs& r) {
  StatoLinea& l = stato_linea;
  StatoMezzo& m = stato_mezzo;
  const bool pannello = pannello_rs();
  // codice_rs_cambiato stands first because it also updates the state, which a cab without a panel
  // needs too.
  if (codice_rs_cambiato() && pannello) {
    lampada(r, l.codice_rs_controllo, false);
    lampada(r, l.codice_rs, true);
  }
  // The flashing 75, by the monotonic clock: midnight or a change of the clock does not break it.
  if (pannello && stato_linea.scenario.stato_iniziale.valore_168 != 0 && l.codice_rs == 75)
    lampada(r, 75, fase_accesa_75(platform::monotonic_seconds()));
  if (m.chiave_rs != m.chiave_rs_precedente) {
    if (pannello) {
      const int sprite = m.chiave_rs == 1 ? 104 : m.chiave_rs == 2 ? 106 : 105;
      copia_sprite(platform::form1().surface(), sprite, m.posizione_rs_chiave_x, *m.posizione_rs_chiave_y);
    }
    if (l.alimentazione_rs == 1 && m.chiave_rs == 1 && m.chiave_rs_precedente == 0) {
      stato_corsa.scarica_iniziale_rs = 1;
      if (r.marca_zona) stato_documenti.zona_marca = 1;
    }
    // Stored after the test for switching on, which still needs the old position.
    m.chiave_rs_precedente = m.chiave_rs;
  }
  const bool acceso = l.alimentazione_rs == 1;
  r.ripetizione_accesa = acceso && (m.chiave_rs == 1 || m.chiave_rs == 2) ? 1 : 0;
  r.supero_rosso = acceso && m.chiave_rs == 2 ? 1 : 0;
  const bool cambiata = r.ripetizione_accesa != r.ripetizione_accesa_disegnata;
  // The drawn copy follows even without a panel; otherwise the caller would be told of the same
  // change at each call.
  if (cambiata) {
    if (pannello) copia(r.ripetizione_accesa != 0 ? 113 : 114, m.posizione_rs_spia_ripetizione_accesa);
    r.ripetizione_accesa_disegnata = r.ripetizione_accesa;
  }
  if (r.supero_rosso != r.supero_rosso_disegnata) {
    if (pannello) copia(r.supero_rosso != 0 ? 115 : 116, m.posizione_rs_spia_supero_rosso);
    r.supero_rosso_disegnata = r.supero_rosso;
  }
  if (pannello) {
    spia(l.spia_rs_riconoscimento, r.riconoscimento_disegnata, 107, 108, m.posizione_rs_riconoscimento);
    spia(l.spia_rs_prericonoscimento, r.prericonoscimento_disegnata, 109, 110, m.posizione_rs_prericonoscimento);
    spia(l.spia_rs_riarmo_freno, r.riarmo_freno_disegnata, 111, 112, m.posizione_rs_riarmo_freno);
  }
  // Comes after the three spia calls, which compare against the drawn copies it overwrites.
  fine_spie_rs(pulsanti(r));
  return cambiata;
}

}  // namespace comune
