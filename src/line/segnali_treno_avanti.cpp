/*
 * Replays, from the train ahead back towards the signal being worked out, how each signal on the
 * way would react, then applies one last step to that signal. The sequence state and the position
 * of its last change live in stato_corsa, so the walk leaves them ready for the final step made by
 * either entry point. A line signal gets its result in stato_linea.aspetto_segnale, which must
 * already hold its normal aspect; a station gets it in its live departure lamps. Occupancy 0 means
 * no train ahead, and nothing is imposed.
 */
#include "line/segnali_treno_avanti.h"

#include <algorithm>
#include <cstdlib>

#include "line/codici_rs.h"
#include "line/record_scenario.h"
#include "line/segnali_comuni.h"
#include "line/stato_linea.h"
#include "line/stazioni.h"
#include "line/tipi_oggetto.h"
#include "platform/numbers.h"
#include "base/stato_corsa.h"

namespace {

// Signals further back than this from the protecting point are not touched, m.
constexpr int32_t distanza_massima_dietro = 4500;
// A point this close behind the protecting point, or ahead of it, protects the train ahead, m.
constexpr int32_t margine_protezione = 25;
constexpr int32_t lunghezza_sezione = 50;

// The block length: longer where the train runs on a stretch equipped for cab signalling.
int32_t lunghezza_blocco() { return classe_rs_posizione() > 0 ? 800 : 500; }

// Takes only the line signal of this same section out of the rules; departure signals are handled
// without this test.
bool tratta_esclusa(int32_t sezione) { return oggetto_sezione_tipo(sezione, oggetto_evento_treno_avanti) != nullptr; }

// Walks from section `da` back to section `fino_a`, starting the clearing sequence at the point
// that protects the train ahead and stepping every signal met after it.
void percorri_verso_indietro(int32_t da, int32_t fino_a) {
  // References into stato_corsa, so the values reached at the end of the walk remain for the
  // caller's own step.
  int32_t& stato = stato_corsa.segnale_occupato;
  int32_t& riferimento = stato_corsa.segnale_occupato_posizione;
  const int32_t occupazione = stato_linea.treno_avanti_occupazione;
  // Each walk starts afresh, so nothing carries over from the signal worked out before.
  stato = 0;
  riferimento = 0;
  // The last section itself is left out too.
  const int32_t inizio = std::min(da, stato_linea.limite_blocchi_linea - 1);
  for (int32_t m = inizio; m >= fino_a && m >= 0; --m) {
    const int32_t posizione = lunghezza_sezione * m;
    const record_oggetto_linea* segnale = oggetto_sezione_tipo(m, oggetto_segnale_linea);
    if (segnale != nullptr && !tratta_esclusa(m)) {
      // With the train ahead at 10000 m, section 200 (10000 m) can protect it and section 199
      // (9950 m) cannot. Several points may qualify; each overwrites the one before, so the one
      // furthest back counts.
      if (posizione > occupazione - margine_protezione && cifra_blocco(*segnale) == 2) {
        stato = 1;
        riferimento = posizione;
      } else {
        int32_t l1 = stato_luce(segnale->p1), l2 = stato_luce(segnale->p2), l3 = stato_luce(segnale->p3);
        // The lamps are local copies: for signals on the way only the state and reference position
        // matter, and no aspect is stored.
        mt_aspetto_segnale_liberazione(l1, l2, l3, stato, riferimento, posizione);
      }
    }
    const record_oggetto_linea* partenza = oggetto_sezione_tipo(m, oggetto_segnale_partenza_linea);
    if (partenza == nullptr) continue;
    const record_stazione* z = stazione_da_indice(partenza->p1);
    if (z == nullptr) continue;
    // A departure signal stands at its station's end, not at the section's position, and needs no
    // block digit to protect.
    if (z->fine > occupazione - margine_protezione) {
      stato = 1;
      riferimento = z->fine;
    } else {
      const auto& luci = z->segnali_partenza[static_cast<size_t>(gruppo_partenza(*z))].luci;
      int32_t l1 = luci[0], l2 = luci[1], l3 = luci[2];
      mt_aspetto_segnale_liberazione(l1, l2, l3, stato, riferimento, z->fine);
    }
  }
}

// A lamp code with its state digit replaced.
int16_t con_stato(int16_t codice, int32_t stato) {
  // Keeps the units digit: code 34 with state 5 gives 4 + 50 = 54.
  const int32_t unita = codice - 10 * stato_luce(codice);
  return static_cast<int16_t>(unita + 10 * stato);
}

// Steps the first three lamps of departure group `gruppo` of station z at its end and shows them on
// departure signal `gruppo` + 1.
void passo_segnale_partenza(const record_stazione& z, int gruppo) {
  const auto& luci = z.segnali_partenza[static_cast<size_t>(gruppo)].luci;
  int32_t l1 = luci[0], l2 = luci[1], l3 = luci[2];
  mt_aspetto_segnale_liberazione(l1, l2, l3, stato_corsa.segnale_occupato, stato_corsa.segnale_occupato_posizione,
                                 z.fine);
  luce_partenza(gruppo, 1) = static_cast<int16_t>(l1);
  luce_partenza(gruppo, 2) = static_cast<int16_t>(l2);
  luce_partenza(gruppo, 3) = static_cast<int16_t>(l3);
}

}  // namespace

void mt_aspetto_segnale_linea_treno_avanti(int32_t sezione, int32_t slot) {
  // Cleared before any early return, so a forcing left by an earlier signal cannot persist.
  stato_linea.aspetto_partenza_forzato = 0;
  const int32_t occupazione = stato_linea.treno_avanti_occupazione;
  if (occupazione == 0 || lunghezza_sezione * sezione < occupazione - distanza_massima_dietro) return;
  if (sezione < 0 || sezione > stato_linea.limite_blocchi_linea || slot < 0 || slot >= numero_oggetti_tratta) return;
  if (tratta_esclusa(sezione)) return;

  const record_oggetto_linea& segnale = oggetto_linea(sezione, slot);
  const int32_t posizione = lunghezza_sezione * sezione;
  if (posizione > occupazione - margine_protezione && cifra_blocco(segnale) == 2) {
    stato_linea.aspetto_segnale = aspetto_chiuso_segnale(segnale);
    stato_linea.aspetto_partenza_forzato = -1;
    return;
  }

  // With the train ahead at 10000 m and this signal in section 180, the walk runs from 201 down to
  // 182, leaving out the signal itself and the section just ahead of it.
  percorri_verso_indietro(platform::round_i32((occupazione + 50) / 50.0), sezione + 2);

  // The states come from the signal's record, not from the aspect worked out so far; they replace
  // the aspect's state digits below even when no step applies.
  int32_t l1 = stato_luce(segnale.p1), l2 = stato_luce(segnale.p2), l3 = stato_luce(segnale.p3);
  mt_aspetto_segnale_liberazione(l1, l2, l3, stato_corsa.segnale_occupato, stato_corsa.segnale_occupato_posizione,
                                 posizione);
  record_aspetto_segnale& a = stato_linea.aspetto_segnale;
  a.luce_1 = con_stato(a.luce_1, l1);
  a.luce_2 = con_stato(a.luce_2, l2);
  a.luce_3 = con_stato(a.luce_3, l3);

  // State 1 still standing means that this signal's own step changed nothing after a protecting
  // point.
  if (stato_corsa.segnale_occupato == 1) stato_linea.aspetto_partenza_forzato = -1;
}

void mt_aspetto_segnale_partenza_treno_avanti(int32_t stazione) {
  const record_stazione* z = stazione_da_indice(stazione);
  if (z == nullptr) return;
  const int32_t occupazione = stato_linea.treno_avanti_occupazione;
  const int32_t fine = z->fine;
  if (occupazione == 0 || fine < occupazione - distanza_massima_dietro) return;

  if (fine > occupazione - margine_protezione) {
    // Only groups 0 and 1 are closed; the other departure groups keep their lamps.
    for (int g = 0; g < 2; ++g) chiudi_gruppo_partenza(*z, g);
    stato_linea.segnale_partenza_attivo = 0;
    stato_corsa.segnale_occupato = 1;
    stato_corsa.segnale_occupato_posizione = fine;
    return;
  }

  percorri_verso_indietro(platform::round_i32((occupazione + 50) / 50.0), platform::round_i32(fine / 50.0 + 2));

  // A closed group is skipped so that it stays closed. Group 1 goes first: if its step changes the
  // state, the reference becomes this station's end and group 0 then takes its recorded lamps
  // without a step.
  if (segnale_partenza_aperto(1)) passo_segnale_partenza(*z, 1);
  if (segnale_partenza_aperto(0)) passo_segnale_partenza(*z, 0);
}

void mt_aspetto_segnale_liberazione(int32_t& L1, int32_t& L2, int32_t& L3, int32_t& stato, int32_t& riferimento,
                                    int32_t posizione) {
  const int32_t d = std::abs(riferimento - posizione);
  // Closer than one section to the last change counts as the same place, so one point cannot step
  // twice.
  if (d < 50) return;
  // The tests and assignments below use the states on entry, whatever has been written already.
  const int32_t l1 = L1, l2 = L2, l3 = L3;
  auto chiusa = [](int32_t l) { return std::min(l, 1); };
  auto cambia = [&](int32_t nuovo) {
    stato = nuovo;
    riferimento = posizione;
  };

  // Example: protection at 10000 m, then signals at 9000 m and 8000 m both showing 4, 0, 0. The
  // first becomes 3, 0, 0 with state 3, the second 5, 0, 0 with state 6, and signals further back
  // keep their aspects.
  switch (stato) {
    case 1: {
      // The first signal behind the protecting one: its lamp 1 (or, where lamp 1 stays at danger,
      // its lamp 2) announces the signal at danger ahead.
      const bool annuncio_luce_1 = l1 > 2 && (((l1 == 4 || l1 == 5) && l2 <= 1) || (l1 == 3 && l2 == 4) ||
                                              (l1 == 3 && l2 <= 1) || (l1 == 5 && (l2 == 6 || l2 == 7)));
      const bool annuncio_luce_2 = l1 == 2 && (((l2 == 4 || l2 == 5) && l3 <= 1) || (l2 == 3 && l3 == 4) ||
                                               (l2 == 3 && l3 <= 1) || (l2 == 5 && (l3 == 6 || l3 == 7)));
      if (annuncio_luce_1) {
        if (d >= lunghezza_blocco()) {
          L1 = 3;
          L2 = chiusa(l2);
          L3 = chiusa(l3);
          // From 1200 m on, the announcement ends the sequence: state 0 matches no case, so
          // signals behind are not stepped.
          cambia(d < 1200 ? 3 : 0);
        } else {
          L1 = 3;
          L2 = 3;
          L3 = chiusa(l3);
          cambia(2);
        }
      } else if (annuncio_luce_2) {
        // The limit here is a fixed 600 m, not the block length, and exactly 600 m takes the short
        // branch.
        if (d > 600) {
          L1 = 2;
          L2 = 3;
          L3 = chiusa(l3);
          cambia(4);
        } else {
          L1 = 2;
          L2 = 3;
          // A third lamp at 0 stays at 0.
          if (l3 > 0) L3 = 3;
          cambia(2);
        }
      }
      break;
    }
    // A signal with lamp 1 at 2 and lamp 2 at 0 matches neither branch, so state 2 passes on to
    // the next signal back.
    case 2:
      if (l1 == 2 && l2 > 0) {
        L2 = 3;
        L3 = chiusa(l3);
        cambia(4);
      } else if (l1 != 2) {
        L1 = 3;
        L2 = chiusa(l2);
        L3 = chiusa(l3);
        cambia(3);
      }
      break;
    case 3:
      if (l1 == 2 && l2 == 4 && l3 <= 1) {
        L2 = 5;
        L3 = chiusa(l3);
        cambia(5);
      } else if (l1 == 4 && l2 <= 1) {
        L1 = 5;
        L2 = chiusa(l2);
        L3 = chiusa(l3);
        cambia(6);
      }
      break;
    case 4:
      if (l1 == 2 && l2 == 5 && l3 == 7) {
        L3 = 6;
        cambia(7);
      } else if (l1 == 5 && l2 == 7) {
        L2 = 6;
        cambia(8);
      }
      break;
    // State 0 and states 5 to 8 end here: no further step until a walk meets another protecting
    // point.
    default:
      break;
  }
}
