/*
 * Builds a line directly in the global line state. Resetting and sizing come first, because the
 * other helpers write into sections and stations that must already exist.
 */
#include "support/linea_memoria.h"

#include <cmath>

#include <stdexcept>

#include "line/linea.h"
#include "line/stato_linea.h"
#include "base/stato_corsa.h"

namespace halvico_test {

void linea_vuota(int32_t lunghezza) {
  stato_linea.reset();
  stato_linea.scenario.lunghezza_linea = lunghezza;
  stato_linea.scenario.versione_formato = versione_formato_corrente;
  // The length has to be set before this call, and a refusal throws so that a test can't go on
  // with an unsized line.
  if (!dimensiona_linea()) throw std::runtime_error("route length refused");
}

void linea_elettrificata(int32_t lunghezza) {
  linea_vuota(lunghezza);
  for (record_tratta& t : stato_linea.tratte) t.tensione_linea = 120;
  stato_linea.paloni_posizioni[1] = 50;
  stato_linea.paloni_tipi[1] = 1;
}

record_oggetto_linea& metti_oggetto(int32_t sezione, uint8_t tipo, int16_t p1, int16_t p2, int16_t p3, int16_t p4,
                                    uint8_t p5) {
  // Type 0 marks a free slot, so an object put in with type 0 would be overwritten by the next
  // one.
  for (record_oggetto_linea& o : stato_linea.tratte.at(static_cast<size_t>(sezione)).oggetti) {
    if (o.tipo == 0) {
      o = {tipo, p1, p2, p3, p4, p5};
      return o;
    }
  }
  throw std::runtime_error("section full");
}

record_stazione& stazione(int32_t k) { return stato_linea.scenario.stazioni.at(static_cast<size_t>(k)); }

record_stazione& metti_stazione(int32_t k, int32_t inizio, int32_t fine, int32_t riferimento) {
  record_stazione& s = stazione(k);
  s.tipo = 1;
  s.inizio = inizio;
  s.fine = fine;
  s.riferimento = riferimento;
  return s;
}

void treno_a(double posizione) {
  stato_corsa.posizione_treno = posizione;
  // Floor rounds down below zero too: -0.5 gives -1, where a plain cast would give 0.
  stato_corsa.posizione_treno_intera = static_cast<int32_t>(std::floor(posizione));
}

}  // namespace halvico_test
