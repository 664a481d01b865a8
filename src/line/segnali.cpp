/*
 * Works out what line and departure signals show and detects a train that passes one at danger.
 * Both aspect routines start from the closed aspect, open it by timing rules, then apply a sudden
 * closure and the train ahead. Results live in `stato_linea`: `aspetto_segnale` holds just the
 * line signal evaluated last, so the passing test recomputes it, whereas departure lamps are read
 * as they stand. The closure state is shared by all three: 0 while the closure can force danger, 1
 * once the signal is closed by its own rules, 2 once it has reopened after that.
 */
#include "line/segnali.h"

#include <cmath>
#include <cstddef>

#include "line/fermate.h"
#include "line/linea.h"
#include "line/marmotte.h"
#include "line/riquadri_corsa.h"
#include "line/segnali_comuni.h"
#include "line/segnali_treno_avanti.h"
#include "line/stato_linea.h"
#include "line/stazioni.h"
#include "line/tipi_oggetto.h"
#include "platform/numbers.h"
#include "base/form1_controlli.h"
#include "base/funzioni_comuni.h"
#include "base/stato_corsa.h"
#include "base/testi.h"

namespace {

// The aspect at danger: lamp 1 in state 2 and lamp 2 dark.
bool aspetto_a_via_impedita(const record_aspetto_segnale& a) {
  return stato_luce(a.luce_1) == 2 && stato_luce(a.luce_2) < 2;
}

// The clear aspect of a signal, shown by a timed change.
record_aspetto_segnale aspetto_aperto_segnale(const record_oggetto_linea& o) { return {o.p1, o.p2, o.p3, 1}; }

// Every dwarf signal of station `s` at danger.
void chiude_marmotte_stazione(const record_stazione& s) {
  // The index runs over both arrays, so the aspects must not outnumber the station's five signal
  // groups.
  for (size_t k = 0; k < stato_linea.aspetti_marmotte_stazione.size(); ++k)
    stato_linea.aspetti_marmotte_stazione[k] = valore_minimo(static_cast<int32_t>(s.segnali_partenza[k].marmotta), 1);
}

// Puts the current station index back when the departure rules leave, whichever way they leave.
class RipristinoStazione {
 public:
  // Needed because the departure rules may switch to station 1 temporarily and have several early
  // returns. Copying is disabled, as a second object would restore the index again.
  RipristinoStazione() : indice_(stato_corsa.stazione_corrente) {}
  ~RipristinoStazione() { stato_corsa.stazione_corrente = indice_; }
  RipristinoStazione(const RipristinoStazione&) = delete;
  RipristinoStazione& operator=(const RipristinoStazione&) = delete;

 private:
  int32_t indice_;
};

}  // namespace

void mt_aspetto_segnale_linea(int32_t s, int32_t i) {
  StatoLinea& l = stato_linea;
  // A section or slot out of range leaves `aspetto_segnale` as the previous call set it.
  if (s < 0 || static_cast<size_t>(s) >= l.tratte.size() || i < 0 || i >= numero_oggetti_tratta) return;
  const record_oggetto_linea& o = oggetto_linea(s, i);
  const double ora = stato_corsa.orologio;

  l.aspetto_segnale = aspetto_chiuso_segnale(o);
  bool trattenuto = true;

  // Timing: below 100 at once, the two upper bands from the approach references.
  const int32_t c = o.p5;
  if (c < 100) {
    l.aspetto_segnale = aspetto_aperto_segnale(o);
    trattenuto = false;
  } else if (c <= 200) {
    // Either reference can open the signal. With code 130 it opens once secondi_ritardo(30) has
    // passed since reference 2, or 60 s after reference 1.
    if (secondi_ritardo(c - 100) + l.riferimento_segnale_linea_2 < ora || l.riferimento_segnale_linea_1 + 60 < ora)
      l.aspetto_segnale = aspetto_aperto_segnale(o);
  } else {
    const double ritardo = secondi_ritardo(c - 200);
    // Here reference 1 carries the coded delay and reference 2 is the fallback, 120 s longer. Code
    // 230 uses secondi_ritardo(30) in both.
    if (ritardo + l.riferimento_segnale_linea_1 < ora || ritardo + l.riferimento_segnale_linea_2 + 120 < ora)
      l.aspetto_segnale = aspetto_aperto_segnale(o);
  }

  // A protecting signal that a sudden closure holds at danger.
  if (50.0 * s - 700 < stato_corsa.posizione_treno && cifra_blocco(o) == 2) {
    // Tested before danger is forced below, so it sees the signal's own aspect. A signal already
    // closed by its timing moves to state 1 and is not forced; its later opening moves it to 2.
    if (l.stato_chiusura_segnale == 0 && l.durata_chiusura_segnale > 0 && aspetto_a_via_impedita(l.aspetto_segnale))
      l.stato_chiusura_segnale = 1;
    if (l.stato_chiusura_segnale == 1 && !aspetto_a_via_impedita(l.aspetto_segnale)) l.stato_chiusura_segnale = 2;
    if (l.durata_chiusura_segnale > 0 && l.stato_chiusura_segnale == 0) {
      l.aspetto_segnale = aspetto_chiuso_segnale(o);
      trattenuto = true;
    }
  }

  const record_aspetto_segnale proprio = l.aspetto_segnale;
  mt_aspetto_segnale_linea_treno_avanti(s, i);
  // The aspect left by the train-ahead call is kept only for a code below 100 with no closure
  // holding the signal; otherwise the signal's own aspect is put back.
  if (trattenuto) l.aspetto_segnale = proprio;

  // The signal-passing tracker.
  const int32_t g = 50 * s - 45;
  if (g - 100 < stato_corsa.posizione_treno && stato_corsa.posizione_treno < g) {
    l.stato_segnale_avvicinato = 1;
    l.posizione_segnale_avvicinato = g;
    const int32_t decine = stato_luce(o.p4 % 100);
    if (decine == 1 || decine == 2) l.tipo_ultimo_segnale = 2;
    // Comes after the class test so that a clear aspect overrides the 2 set there.
    if (segnale_via_libera_per_transito(stato_luce(l.aspetto_segnale.luce_1), stato_luce(l.aspetto_segnale.luce_2),
                                        stato_luce(l.aspetto_segnale.luce_3)))
      l.tipo_ultimo_segnale = 0;
  }
}

// Lamps 2,3,4 count as clear and 2,2,0 do not; a first lamp of 3 needs a second of 4, while 4 or
// more is enough alone.
bool segnale_via_libera_per_transito(int32_t l1, int32_t l2, int32_t l3) {
  if (l1 == 2) return l2 >= 4 || (l2 == 3 && l3 == 4);
  if (l1 >= 4 || (l1 == 3 && l2 == 4)) return true;
  return l1 + l2 + l3 == 0;  // a dark signal
}

void mt_aspetto_segnale_partenza() {
  StatoLinea& l = stato_linea;
  l.aspetto_partenza_forzato = 0;
  RipristinoStazione ripristino;
  // During the initial departure window the rules work on station 1, whatever the current index;
  // `ripristino` puts the index back on return.
  if (l.finestra_partenza_iniziale > 0) stato_corsa.stazione_corrente = 1;
  const int32_t indice = stato_corsa.stazione_corrente;
  const record_stazione* stazione = stazione_da_indice(indice);
  if (stazione == nullptr) return;
  const record_stazione& S = *stazione;
  const int32_t P = stato_corsa.posizione_treno_intera;
  const double ora = stato_corsa.orologio;
  const int gruppo = gruppo_partenza(S);

  bool in_attesa = false;
  // Once the train is 25 m past the station's end, this block no longer closes or reassigns the
  // signals, and they keep their last lamps.
  if (P < S.fine + 25 || l.finestra_partenza_iniziale > 0) {
    // The departure signals start closed every frame and stay so unless assigned below.
    mt_chiude_segnale_partenza();

    // Entering the station: a new stop begins.
    if (S.inizio - 50 < P && P < S.inizio + 49) {
      // Repeated in each frame spent in this window, so the stop state is final only after the
      // train has left it.
      l.fermata_effettuata = 0;
      l.sosta_terminata = 1;
      l.attesa_terminata = 1;
      l.tempo_sosta_residuo = 0;
      l.tempo_attesa_residuo = 0;
      if (S.opzione_54 > 0 && S.dati_fermata[0] == 0) l.ritardo_marmotta_scaduto = 0;
      // Codes 2 to 99 require a stop; with the others the stop counts as done on entry.
      if (S.opzione_54 > 1 && S.opzione_54 < 100) l.sosta_terminata = 0;
      if (l.partenza_senza_sosta == 1) l.sosta_terminata = 1;
      l.ora_arrivo_stazione = tempo_mai;
      l.partenza_senza_sosta = 0;
      l.treno_in_partenza = 1;
      l.scambio_viaggiatori_in_corso = 0;
    }

    // The train ahead still occupies the line beyond the station: everything stays closed.
    if (l.treno_avanti_occupazione > 0 && S.fine > l.treno_avanti_occupazione - 25) {
      l.tempo_sosta_residuo = 15;
      chiude_marmotte_stazione(S);
      l.aspetto_partenza_forzato = -1;
      return;
    }

    if (S.dati_fermata[9] >= 1) chiude_marmotte_stazione(S);

    // Timing by the departure code.
    const int32_t d = S.opzione_54;
    const int32_t attesa_orario =
        d > 0 && d < 100 ? differenza_orari(S.valore_64, platform::whole_i32(ora)) : 0;
    auto avvia_sosta = [&] {
      // Called frame after frame, but draws a new time only when none is left, so a running
      // countdown is not restarted. The added 0.1 keeps a draw of zero from counting as no time.
      if (l.sosta_terminata == 0 && l.tempo_sosta_residuo <= 0) l.tempo_sosta_residuo = tempo_sosta_casuale() + 0.1;
    };
    bool assegna = false;
    if (d == 0) {
      avvia_sosta();
      assegna = true;
    } else if (d == 1) {
      in_attesa = true;
      const int32_t secondi = platform::whole_i32(ora) % 60;
      // Opens only in seconds 0 to 3 of a minute. The signal is closed again each frame, so the
      // assigned flag is what keeps it open from second 4 onwards.
      if (attesa_orario == 0 && (secondi < 4 || l.segnale_partenza_assegnato == 1)) {
        in_attesa = false;
        avvia_sosta();
        l.segnale_partenza_assegnato = 1;
        mt_assegna_segnale_partenza();
      }
    } else if (d <= 99) {
      in_attesa = true;
      // Both must hold: the coded delay since arrival and a timetable difference of zero.
      if (secondi_ritardo(d) + l.ora_arrivo_stazione < ora && attesa_orario == 0) {
        in_attesa = false;
        avvia_sosta();
        mt_assegna_segnale_partenza();
      }
    } else {
      // Only ever grants, so successive calls act as an "or". If no stop was made it also marks
      // the stop as done, which makes `avvia_sosta` below draw no time.
      auto scaduto = [&](bool condizione) {
        if (!condizione) return;
        assegna = true;
        if (l.fermata_effettuata == 0) l.sosta_terminata = 1;
      };
      if (d <= 200) {
        scaduto(secondi_ritardo(d - 100) + l.riferimento_marmotta_1 < ora);
      } else {
        // Code 230 opens after secondi_ritardo(30) from reference 2 or secondi_ritardo(130) from
        // reference 1, whichever comes first.
        scaduto(secondi_ritardo(d - 200) + l.riferimento_marmotta_2 < ora);
        scaduto(secondi_ritardo(d - 100) + l.riferimento_marmotta_1 < ora);
      }
      avvia_sosta();
    }

    // Stop data 0 equal to 1, or a departure without a stop, opens the signal whatever the timing
    // says.
    if (assegna || S.dati_fermata[0] == 1 || l.partenza_senza_sosta == 1) mt_assegna_segnale_partenza();
  }

  // A sudden closure at the departure signal.
  if (P > S.inizio && l.chiusura_improvvisa_avvenuta == 1) {
    // Read after the assignment above, so the closure state follows what the timing rules gave
    // this frame.
    const int32_t l1 = luce_partenza(gruppo, 1), l2 = luce_partenza(gruppo, 2), l3 = luce_partenza(gruppo, 3);
    if (l.stato_chiusura_segnale == 0 && l.durata_chiusura_segnale > 0 && l.supero_senza_frenatura == 0) {
      // Group 0 is judged by lamps 2 and 3, the others by lamps 1 and 2: in group 1, lamps 2,0 are
      // closed and 2,3 are reopened.
      const bool chiuso = gruppo == 0 ? l2 < 2 && l3 < 2 : l1 == 2 && l2 < 2;
      if (chiuso) l.stato_chiusura_segnale = 1;
    }
    if (l.stato_chiusura_segnale == 1) {
      const bool riaperto = gruppo == 0 ? l2 >= 2 || l3 >= 2 : l1 != 2 || l2 >= 2;
      if (riaperto) l.stato_chiusura_segnale = 2;
    }
    if (l.durata_chiusura_segnale > 0 && l.stato_chiusura_segnale == 0) mt_chiude_segnale_partenza();
  }

  // Held at a closed departure signal.
  if (l.chiusura_superata == 0 && l.autorizzazione_supero + l.consenso_supero_segnale == 0 && S.opzione_83 == 0 &&
      mt_test_segnale_partenza() == 0) {
    // Set again on each pass while the signal is closed, so the stop cannot run out before it
    // opens. Either permission to pass lifts the hold.
    l.tempo_sosta_residuo = valore_massimo(2.0, tempo_sosta_casuale());
    l.sosta_terminata = 0;
  }

  l.consenso_sosta_in_moto = 1;
  if (in_attesa) {
    l.tempo_sosta_residuo = valore_massimo(3.0, tempo_sosta_casuale());
    l.sosta_terminata = 0;
    l.consenso_sosta_in_moto = 0;
  }
  // Repeated here because both holds above clear the flag, and a departure without a stop must win
  // over them.
  if (l.partenza_senza_sosta == 1) l.sosta_terminata = 1;

  if (segnale_partenza_aperto(gruppo)) mt_aspetto_segnale_partenza_treno_avanti(indice);

  // The signal-passing tracker: the departure signal stands 58 m before the station's end.
  const int32_t g = S.fine - 58;
  if (g - 100 < stato_corsa.posizione_treno && stato_corsa.posizione_treno < g) {
    l.stato_segnale_avvicinato = 1;
    l.posizione_segnale_avvicinato = g;
    const uint8_t classe = S.segnali_partenza[static_cast<size_t>(gruppo)].luci[3];
    if (classe == 1 || classe == 2) l.tipo_ultimo_segnale = 2;
    // In group 1 a non-zero `opzione_83` counts as clear whatever the lamps show.
    if (segnale_via_libera_per_transito(luce_partenza(gruppo, 1), luce_partenza(gruppo, 2), luce_partenza(gruppo, 3)) ||
        (gruppo == 1 && S.opzione_83 != 0))
      l.tipo_ultimo_segnale = 0;
  }
}

// Tests one section per call, records the first moment of a passing at danger and ends the run
// some seconds later. The flags persist between calls, so the order of the steps below matters.
void mt_test_superamento_segnale() {
  StatoLinea& l = stato_linea;
  const double posizione = stato_corsa.posizione_treno;
  const double ora = stato_corsa.orologio;

  // Permissions to pass run out 100 m past the next line signal (400 m past a departure signal).
  if (posizione > 500 && (oggetto_sezione_tipo((posizione - 100) / 50, oggetto_segnale_linea) != nullptr ||
                          oggetto_sezione_tipo((posizione - 400) / 50, oggetto_segnale_partenza_linea) != nullptr)) {
    l.autorizzazione_supero = 0;
    l.consenso_supero_segnale = 0;
    l.riservato_supero = 0;
    l.modulo_autorizza_supero = 0;
    if (l.chiusura_condizione_c == 1) l.chiusura_condizione_a = 1;
  }

  if (l.finestra_partenza_iniziale > 0 || l.autorizzazione_supero == 1 || l.consenso_supero_segnale == 1) return;

  // The section tested: a little ahead of the train, a little behind it near a station's end.
  const int32_t P = stato_corsa.posizione_treno_intera;
  // At metre 1962, 1976 / 50 rounds to 40, so section 40 comes under test about 7 m past its
  // tracking point at 1955.
  int32_t s = platform::round_i32((P + 14) / 50.0);
  const record_stazione* stazione = stazione_da_indice(stato_corsa.stazione_corrente);
  if (stazione != nullptr && stazione->opzione_83 == 0) {
    // With the end at 5000 the departure point is 4942; section 99 is tested from metre 4952,
    // about 10 m beyond it.
    if (stazione->fine - 100 < P && P < stazione->fine) s = platform::round_i32((P - 26) / 50.0);
    if (stazione->testa == 1 && P > stazione->fine - 160) {
      messaggio_fine_corsa(testo(84));
      return;
    }
  }

  bool superato = false;
  int slot = 0;
  // Only signals whose `p4` ends in 3 or more are tested; the others fall through to the departure
  // signal check.
  if (trova_oggetto_sezione(s, oggetto_segnale_linea, slot) && oggetto_linea(s, slot).p4 % 10 >= 3) {
    mt_aspetto_segnale_linea(s, slot);
    superato = stato_luce(l.aspetto_segnale.luce_1) <= 2 && stato_luce(l.aspetto_segnale.luce_2) <= 2;
  } else if (stazione != nullptr && trova_oggetto_sezione(s, oggetto_segnale_partenza_linea, slot)) {
    const int gruppo = gruppo_partenza(*stazione);
    superato = luce_partenza(gruppo, 1) <= 2 && luce_partenza(gruppo, 2) <= 2;
  }
  if (superato) {
    l.segnale_superato_chiuso = 1;
    // Latches the time of the first detection. Without it the time would be renewed while the
    // train is in the section and the 5 s wait below would start over.
    if (l.riservato_supero == 0) {
      l.tempo_superamento_segnale = ora;
      l.riservato_supero = 1;
    }
  }

  if (l.chiusura_improvvisa_avvenuta == 1 && superato) l.chiusura_superata = 1;

  // While a sudden closure holds the signal: passed with or without an emergency application.
  const bool chiusura_attiva = l.durata_chiusura_segnale > 0 && l.stato_chiusura_segnale == 0;
  if (chiusura_attiva) {
    if (l.frenatura_rilevata == 1) {
      // A passing first recorded as unbraked had its closed flag cleared below; once braking is
      // detected, the flag is set again here and the run can end.
      if (l.supero_senza_frenatura == 1) l.segnale_superato_chiuso = 1;
    } else if (l.fermata_prima_segnale != 1 && superato) {
      l.supero_senza_frenatura = 1;
      l.segnale_superato_chiuso = 0;
    }
    l.tempo_da_chiusura += stato_corsa.passo_tempo;
    // The handle is ignored for the first 3 s of the closure. After that its time above 2.85 adds
    // up, even with interruptions, and must exceed 0.5 s.
    if (l.tempo_da_chiusura > 3) {
      if (stato_corsa.leva_freno_continuo > 2.85) l.tempo_frenatura_chiusura += stato_corsa.passo_tempo;
      // The brake handle has stayed out of emergency while the train still runs.
      if (l.tempo_frenatura_chiusura > 0.5 && std::fabs(stato_corsa.velocita_treno) > 0.1 &&
          stato_corsa.pressione_condotta > 2)
        l.frenatura_rilevata = 1;
    }
  }

  // The cab signal shows code 0 for a while after the passing.
  if (l.supero_senza_frenatura == 1 && ora < l.tempo_superamento_segnale + 8) l.fine_codice_zero_rs = ora + 2;

  if (l.messaggio_superamento == 0 && l.segnale_superato_chiuso == 1) {
    // Chosen once and kept, so a closure that ends during the 5 s wait does not change the final
    // text.
    l.messaggio_superamento = chiusura_attiva ? 92 : 38;
    if (l.fermata_prima_segnale == 1) l.messaggio_superamento = 38;
  }

  if (l.segnale_superato_chiuso == 1 && l.frenatura_rs == 0 && ora - l.tempo_superamento_segnale > 5) {
    const int32_t messaggio = l.messaggio_superamento;
    l.messaggio_superamento = 0;
    if (messaggio == 92) {
      controlli_form1().RichTextBox2.set_visible(false);
      controlli_form1().Command17[2].set_visible(false);
      messaggio_fine_corsa(testo(184));
    } else {
      messaggio_fine_corsa(testo(76));
    }
  }
}
