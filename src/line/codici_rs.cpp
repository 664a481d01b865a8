/*
 * Works out the signalling code the track gives at the train and carries it through to the cab.
 * Each pass of mt_calcola_codici_rs finds the class of the stretch, collects the code points ahead
 * into arrays of stato_linea, merges them from the farthest back to the train, and lets
 * codice_forzato replace the result with 0. The received code is then held back before it becomes
 * the shown one, and a change of the shown code sets the acknowledgement states and may start the
 * brake timer. The driver's actions and the timer event work on those same states, where tempo_mai
 * in a time field means that nothing is running.
 */
#include "line/codici_rs.h"

#include <algorithm>
#include <cmath>

#include "line/linea.h"
#include "line/segnali.h"
#include "line/segnali_comuni.h"
#include "line/stato_linea.h"
#include "line/stazioni.h"
#include "line/tipi_oggetto.h"
#include "platform/numbers.h"
#include "platform/timer.h"
#include "base/form1_controlli.h"
#include "base/stato_corsa.h"
#include "sound/stato_suoni.h"
#include "vehicles/stato_mezzo.h"

// The first stretch in the list that contains the train decides; 0 comes out when none does.
int32_t classe_rs_posizione() {
  const double p = stato_corsa.posizione_treno;
  const int32_t pi = stato_corsa.posizione_treno_intera;
  // Near a line signal or a departure-signal object the stretch's ends count a little shifted, so
  // that the class changes at the signal itself.
  const bool segnale = oggetto_sezione_tipo(platform::round_i32((pi + 20) / 50.0), oggetto_segnale_linea) != nullptr;
  // The departure object is looked for only when no line signal was found, so one shift at most
  // applies. With a boundary at 1000 m, a line signal there moves the change of class to 970 m,
  // and a departure object moves it to 1010 m.
  const bool partenza = !segnale && oggetto_sezione_tipo(platform::round_i32(pi / 50.0), oggetto_segnale_partenza_linea) != nullptr;
  for (const record_tratto_rs& t : stato_linea.scenario.tratti_rs) {
    bool dentro = false;
    if (segnale)
      dentro = t.inizio - 30 < p && p < t.fine - 30;
    else if (partenza)
      dentro = t.inizio + 10 < p && p < t.fine + 10;
    else
      dentro = t.inizio <= p && p < t.fine;
    if (dentro) return t.tipo_rs;
  }
  return 0;
}

// The end must match exactly, so punti_sezione, which passes multiples of 50, sees only the ends
// lying on one. Only the entry right after the match is compared, which makes the list order
// matter: with 0 to 5000 followed by 5000 to 9000, position 5000 gives 2 and 9000 gives 1.
int32_t test_fine_tratta_rs(int32_t posizione) {
  const auto& tratti = stato_linea.scenario.tratti_rs;
  for (size_t i = 0; i < tratti.size(); ++i) {
    if (tratti[i].fine != posizione) continue;
    return i + 1 < tratti.size() && tratti[i + 1].inizio == posizione ? 2 : 1;
  }
  return 0;
}

// From 0 the ladder runs 120, 180, 270, 280, 290, and 75 joins it at 180. The top code and values
// outside the ladder stay unchanged, so repeated calls cannot run past 290.
void codifica_rs_successiva(int32_t& codice) {
  switch (codice) {
    case 0: codice = 120; break;
    case 75: codice = 180; break;
    case 120: codice = 180; break;
    case 180: codice = 270; break;
    case 270: codice = 280; break;
    case 280: codice = 290; break;
    default: break;
  }
}

namespace {

int32_t clng(double x) { return platform::round_i32(x); }

platform::Timer& timer_frenatura() { return controlli_form2().Timer_ritardo_ac_frenatura; }

// The code a line signal's first two lamp codes give.
int32_t codice_segnale_linea(int32_t luce_1, int32_t luce_2) {
  // The first lamp decides the code; the second only splits state 2 into 75 and 120.
  switch (stato_luce(luce_1)) {
    case 2: return stato_luce(luce_2) > 2 ? 120 : 75;
    case 4: return 290;
    default: return 180;
  }
}

// The code a departure signal's first two lamp values (state digits) give.
int32_t codice_segnale_partenza(int32_t a, int32_t b) {
  switch (a) {
    case 2: return b < 3 ? 75 : 120;
    case 4: return 290;
    default: return 180;
  }
}

// The points ahead of the train that impose a code, nearest first. Only the nearest
// numero_punti_rs are kept: those farther away never decide the code at the train.
class PuntiRs {
 public:
  explicit PuntiRs(StatoLinea& l) : l_(l) {}
  void registra(int32_t posizione, int32_t codice, int32_t fisso) {
    // Sections must be visited in ascending order, because points arriving after the table is full
    // are dropped. Slots are filled from 1, so the arrays need numero_punti_rs + 1 entries, and
    // slots above numero() may still hold points of an earlier pass.
    if (n_ >= numero_punti_rs) return;
    ++n_;
    l_.punti_rs_posizione[static_cast<size_t>(n_)] = posizione;
    l_.punti_rs_codice[static_cast<size_t>(n_)] = codice;
    l_.punti_rs_fisso[static_cast<size_t>(n_)] = fisso;
  }
  int32_t numero() const { return n_; }

 private:
  StatoLinea& l_;
  int32_t n_ = 0;
};

// Records the code points of section m.
void punti_sezione(int32_t m, double p, PuntiRs& punti) {
  StatoLinea& l = stato_linea;
  const int32_t x = 50 * m;
  const bool chiusura = l.durata_chiusura_segnale > 0;

  int slot = 0;
  if (trova_oggetto_sezione(m, oggetto_segnale_linea, slot)) {
    const record_oggetto_linea& s = oggetto_linea(m, slot);
    // A line signal stops counting once the train is within 30 m of it, the same distance by which
    // classe_rs_posizione moves the change of class.
    if (cifra_blocco(s) > 0 && x > p + 30) {
      int32_t luce_1 = s.p1, luce_2 = s.p2;
      if (s.p5 != 0 || chiusura) {
        // Beyond 750 m a fixed lamp pair is used; nearer, the aspect is worked out and read back
        // from the shared aspetto_segnale, so the read must directly follow the call.
        if (x - 750 > p) {
          luce_1 = 20;
          luce_2 = 10;
        } else {
          mt_aspetto_segnale_linea(m, slot);
          luce_1 = l.aspetto_segnale.luce_1;
          luce_2 = l.aspetto_segnale.luce_2;
        }
      }
      punti.registra(x, codice_segnale_linea(luce_1, luce_2), 0);
    }
  }

  // Unlike a line signal, a departure signal keeps its point until the train is 10 m past it.
  if (const record_oggetto_linea* o = oggetto_sezione_tipo(m, oggetto_segnale_partenza_linea); o && x > p - 10) {
    if (const record_stazione* z = stazione_da_indice(o->p1)) {
      int32_t a = 0, b = 0;
      if ((z->opzione_54 != 0 && z->dati_fermata[0] == 0) || chiusura) {
        // Until the train is 10 m into the station the values 2 and 1 stand for the signal, which
        // codice_segnale_partenza turns into 75; after that the current lamps are read.
        if (z->inizio + 10 > p) {
          a = 2;
          b = 1;
        } else {
          a = luce_partenza(1, 1);
          b = luce_partenza(1, 2);
        }
      } else {
        a = z->segnali_partenza[1].luci[0];
        b = z->segnali_partenza[1].luci[1];
      }
      // A station with primo_binario set gives 0 here whatever its lamps show.
      punti.registra(x, z->primo_binario != 0 ? 0 : codice_segnale_partenza(a, b), 0);
    }
  }

  // Points recorded with fisso 1 come from the track and not from a signal; fondi_punti does not
  // let them raise the code by themselves.
  if (const int32_t t = test_fine_tratta_rs(x); t > 0) punti.registra(x, t == 2 ? 270 : 180, 1);

  if (oggetto_sezione_tipo(m, oggetto_inizio_rallentamento) || oggetto_sezione_tipo(m, oggetto_tabella_avviso))
    punti.registra(x, 180, 1);

  if (const record_oggetto_linea* o = oggetto_sezione_tipo(m, oggetto_fine_rallentamento); o && o->p1 < 110)
    punti.registra(x, 180, 1);

  if (const record_oggetto_linea* o = oggetto_sezione_tipo(m, oggetto_punto_codice_rs)) punti.registra(x, o->p1, 1);

  const int32_t n = punti.numero();
  // The floor puts the point at the near edge of the occupied section: a position of 1234 m falls
  // in section 24 and gives 75 at 1200 m. At least one point must have been recorded before it.
  if (l.treno_avanti_occupazione > 0 && static_cast<int32_t>(std::floor(l.treno_avanti_occupazione / 50.0)) == m &&
      n > 0 && l.punti_rs_codice[static_cast<size_t>(n - 1)] != 120)
    punti.registra(x, 75, 1);
}

// Whether a section holds an object that imposes a code (a line signal with a block digit, a
// departure signal, a slowdown start, a warning board or a fixed code point).
bool sezione_con_codice(int32_t m) {
  const record_oggetto_linea* s = oggetto_sezione_tipo(m, oggetto_segnale_linea);
  return (s && cifra_blocco(*s) > 0) || oggetto_sezione_tipo(m, oggetto_segnale_partenza_linea) ||
         oggetto_sezione_tipo(m, oggetto_inizio_rallentamento) || oggetto_sezione_tipo(m, oggetto_tabella_avviso) ||
         oggetto_sezione_tipo(m, oggetto_punto_codice_rs);
}

// The code at the train from the points found, merged from the farthest back towards the train.
int32_t fondi_punti(int32_t n, int32_t classe, double p) {
  const StatoLinea& l = stato_linea;
  const int32_t distanza = l.scenario.stato_iniziale.valore_172;
  auto pos = [&](int32_t i) { return l.punti_rs_posizione[static_cast<size_t>(i)]; };
  auto cod = [&](int32_t i) { return l.punti_rs_codice[static_cast<size_t>(i)]; };
  auto fis = [&](int32_t i) { return l.punti_rs_fisso[static_cast<size_t>(i)]; };

  // With no points ahead the train gets the highest code of its class.
  int32_t codice = classe == 4 ? 270 : 290;
  if (n > 0) {
    codice = cod(n);
    int32_t r = pos(n);
    n -= 1;
    for (;;) {
      // The merge moves on to the next nearer point while the gap is below distanza. From here q
      // is the nearer point, o the one behind it, and codice the code carried back so far.
      if (n > 0 && r - pos(n) < distanza) {
        r = pos(n);
        n -= 1;
        const int32_t q = n + 1, o = n + 2;
        if (cod(q) > codice) {
          const bool lontano = pos(o) > r + 500;
          // Only a signal lifts the carried code, by one step, and only when it stands over 500 m
          // before the farther point or when that point was a fixed one with a higher code. With
          // 75 carried from 3000 m, a signal of code 180 at 1650 m gives 180, while the same
          // signal at 2700 m leaves 75.
          if (fis(q) == 0 && (lontano || (fis(o) == 1 && cod(o) > codice))) codifica_rs_successiva(codice);
          if (cod(q) == 75) codice = 75;
        } else {
          codice = cod(q);
        }
        continue;
      }
      // With no nearer point in reach, the code climbs one step for each 1350 m taken off the
      // distance. If distanza were 2000, a 75 at 5000 m seen from 1000 m would become 180 at 3650
      // m and 270 at 2300 m, and stop there with 1300 m left.
      bool sale = r - p > distanza;
      if (!sale && r - p > 1380) {
        sale = true;
        // Between 1380 m and distanza the step is taken only if no code object lies from distanza
        // before the point up to the train.
        for (int32_t m = std::max(clng((r - distanza) / 50.0), 1); m <= clng(p / 50 + 1); ++m) {
          if (sezione_con_codice(m)) {
            sale = false;
            break;
          }
        }
      }
      if (!sale) break;
      r -= 1350;
      codifica_rs_successiva(codice);
    }
  }
  // The steps above do not know the class, so the limit of class 4 is applied again at the end.
  if (classe == 4 && codice > 270) codice = 270;
  return codice;
}

// The places where the track gives code 0 whatever lies ahead.
int32_t codice_forzato(int32_t codice, double p) {
  StatoLinea& l = stato_linea;
  const double ora = stato_corsa.orologio;

  // Each pass over the object renews the 15 s, so they count from the last pass that found it.
  if (oggetto_sezione_tipo(clng(stato_corsa.posizione_treno_intera / 50.0), oggetto_punto_codice_zero))
    l.fine_codice_zero_rs = ora + 15;
  if (ora < l.fine_codice_zero_rs)
    codice = 0;
  else
    l.fine_codice_zero_rs = 0;
  if (l.segnale_superato_chiuso == 1) codice = 0;
  if (l.finestra_partenza_iniziale > 0) codice = 0;

  if (stato_corsa.stazione_corrente > 1) {
    const record_stazione* z = stazione_da_indice(stato_corsa.stazione_corrente);
    if (z && z->primo_binario != 0) {
      if (z->inizio < p && p < z->fine) codice = 0;
      if (z->inizio - 600 < p && p < z->fine) {
        const int32_t da = clng(z->inizio / 50.0);
        // The default lies 650 m before the station start, outside the 600 m approach, so without
        // a signal the code is 0 over the whole approach. With a start at 6000 m and a signal at
        // 5700 m it is 0 only beyond 5700 m.
        int32_t s = da - 13;
        for (int32_t m = da; m >= da - 12; --m) {
          if (oggetto_sezione_tipo(m, oggetto_segnale_linea)) {
            s = m;
            break;
          }
        }
        if (50.0 * s < p) codice = 0;
      }
    }
  }

  // Behind a junction of the kind with p3 and p4 both 0 the code is 0 until a line signal lies at
  // least 31 m ahead of the train, or a departure-signal object lies ahead of it.
  if (p > 150) {
    // The scan runs from far to near, so g keeps the rearmost signal found. The 31 added for a
    // departure object cancels the 31 subtracted in the test below. Requiring p above 150 keeps
    // the section numbers positive.
    int32_t g = 0;
    bool bivio = false;
    for (int32_t m = clng((p + 350) / 50); m >= clng((p - 100) / 50); --m) {
      if (oggetto_sezione_tipo(m, oggetto_segnale_linea)) g = 50 * m;
      if (oggetto_sezione_tipo(m, oggetto_segnale_partenza_linea)) g = 50 * m + 31;
      if (const record_oggetto_linea* b = oggetto_sezione_tipo(m, oggetto_bivio); b && b->p3 == 0 && b->p4 == 0)
        bivio = true;
    }
    if (bivio && (g == 0 || g - 31 < p)) codice = 0;
  }
  return codice;
}

// The cab's answer to a change of the shown code: the acknowledgement asked for, and the brake
// timer for the drops that brake whatever the driver does.
void cambio_codice_mostrato() {
  StatoLinea& l = stato_linea;
  const double ora = stato_corsa.orologio;
  const int32_t nuovo = l.codice_rs, vecchio = l.codice_rs_precedente;

  if (nuovo < vecchio) {
    l.attesa_riconoscimento_rs = 2;
    l.ora_riduzione_codice_rs = ora;
    l.spia_rs_riconoscimento = 1;
    if (nuovo == 0) {
      // The timer is started first and stopped again below if the driver pre-acknowledged in time;
      // otherwise its event applies the brake.
      timer_frenatura().set_enabled(true);
      l.ora_codice_120_rs = tempo_mai;
      l.spia_rs_prericonoscimento = 0;
      l.spia_rs_riconoscimento = 0;
      // A drop to 0 that was pre-acknowledged brakes nothing.
      if (ora > l.scadenza_prericonoscimento_rs || std::fabs(l.ora_prericonoscimento_rs - ora) < 12) {
        timer_frenatura().set_enabled(false);
        l.scadenza_prericonoscimento_rs = tempo_mai;
        l.frenatura_rs = 0;
        l.spia_rs_riarmo_freno = 0;
        l.ora_riduzione_codice_rs = 0;
        l.spia_rs_riconoscimento = 0;
        l.attesa_riconoscimento_rs = 1;
        l.ora_riconoscimento_rs = ora;
      }
    } else if ((nuovo == 75 && (vecchio == 120 || vecchio > 180)) || (nuovo == 180 && vecchio > 270)) {
      // These drops start the timer without waiting for the driver. Others, such as 180 to 75 or
      // 290 to 270, only ask for the acknowledgement.
      timer_frenatura().set_enabled(true);
      l.spia_rs_prericonoscimento = 0;
      l.ora_codice_120_rs = tempo_mai;
      l.spia_rs_riconoscimento = 0;
    }
  } else {
    l.ora_riconoscimento_rs = ora;
    l.attesa_riconoscimento_rs = 1;
    if (stato_mezzo.chiave_rs == 2) {
      l.attesa_riconoscimento_rs = 2;
      l.ora_riduzione_codice_rs = ora;
    } else if (nuovo == 75 && l.riposizionamento_rs == 0) {
      l.attesa_riconoscimento_rs = 2;
      l.ora_riduzione_codice_rs = ora;
      l.spia_rs_riconoscimento = 1;
    }
  }
}

}  // namespace

void mt_calcola_codici_rs() {
  StatoLinea& l = stato_linea;
  const double p = stato_corsa.posizione_treno;
  const double ora = stato_corsa.orologio;

  int32_t classe = classe_rs_posizione();
  if (stato_mezzo.numero_codici_rs == 0) classe = std::min(classe, 4);

  if (l.alimentazione_rs == 1) {
    int32_t codice = 0;
    if (classe > 0) {
      int32_t avanti = classe == 4 ? 84 : 148;
      const auto ultima = static_cast<int32_t>(l.tratte.size()) - 1;
      // The look-ahead is cut at the end of the line: with 200 sections and the train at 5000 m,
      // avanti falls from 148 to 98 and the scan ends at section 198.
      if (ultima < avanti + p / 50) avanti = clng(ultima - p / 50 - 1);
      PuntiRs punti(l);
      // The scan begins about one section behind the train, since a departure signal just passed
      // still counts.
      for (int32_t m = clng(p / 50 - 1); m <= clng(avanti + p / 50); ++m) punti_sezione(m, p, punti);
      codice = fondi_punti(punti.numero(), classe, p);
    }
    codice = codice_forzato(codice, p);

    // The cab shows a new track code once it has differed for 2 s.
    l.codice_rs_ricevuto = codice;
    if (l.codice_rs_ricevuto != l.codice_rs) {
      // 0 means that no change is pending and -1 asks for the code at once. The wait is not
      // restarted if the received code changes again; whatever is received when it ends is shown.
      if (l.ora_cambio_codice_rs == 0) {
        l.ora_cambio_codice_rs = ora;
      } else if (l.ora_cambio_codice_rs == -1) {
        l.ora_cambio_codice_rs = 0;
        l.codice_rs = l.codice_rs_ricevuto;
      }
    }
    if (l.ora_cambio_codice_rs + 2 < ora) {
      l.ora_cambio_codice_rs = 0;
      l.codice_rs = l.codice_rs_ricevuto;
    }

    if (l.codice_rs != l.codice_rs_precedente && l.frenatura_rs + l.intervento_velocita_rs == 0)
      cambio_codice_mostrato();
    if (l.codice_rs == 120 && l.ora_codice_120_rs == tempo_mai) l.ora_codice_120_rs = ora;
  }

  // The repeater follows the battery.
  const double tensione = stato_suoni.tensione_batterie;
  // The gap between 14 and 16 keeps the power from switching back and forth; in between it stays
  // as it was. Both switches set frenatura_rs to 1.
  if (l.alimentazione_rs == 1 && tensione < 14) {
    l.frenatura_rs = 1;
    l.alimentazione_rs = 0;
    l.attesa_riconoscimento_rs = 0;
  }
  if (l.alimentazione_rs == 0 && stato_mezzo.chiave_rs > 0 && tensione > 16) {
    l.alimentazione_rs = 1;
    l.frenatura_rs = 1;
    l.attesa_riconoscimento_rs = 2;
    l.ora_riduzione_codice_rs = ora;
  }

  // Just after the train was placed the cab takes the track code at once.
  if (l.riposizionamento_rs == -1) {
    l.ora_cambio_codice_rs = 0;
    l.codice_rs = l.codice_rs_ricevuto;
    l.ora_codice_120_rs = tempo_mai;
    l.scadenza_prericonoscimento_rs = tempo_mai;
    if (l.codice_rs_ricevuto == 120) l.ora_codice_120_rs = ora - 4;
  }
  l.riposizionamento_rs = 0;
}

void p_riconoscimento() {
  StatoLinea& l = stato_linea;
  // The acknowledgement counts only while it is asked for and the brake has not come on.
  if (l.attesa_riconoscimento_rs == 2 && l.frenatura_rs == 0) {
    l.attesa_riconoscimento_rs = 0;
    l.spia_rs_riconoscimento = 0;
  }
}

void p_prericonoscimento() {
  StatoLinea& l = stato_linea;
  const double ora = stato_corsa.orologio;
  if (l.spia_rs_prericonoscimento == 1 || ora > l.scadenza_prericonoscimento_rs) {
    l.scadenza_prericonoscimento_rs = ora;
    l.spia_rs_prericonoscimento = 0;
  }
  // This time feeds the 12 s test in cambio_codice_mostrato: pressed at 100 s under code 180, it
  // covers a drop to 0 shown at 110 s, but by itself not one at 113 s.
  if (l.codice_rs_ricevuto == 180) l.ora_prericonoscimento_rs = ora;
}

void p_riarmo_freno() {
  StatoLinea& l = stato_linea;
  // Only state 2 can be re-armed; in state 1 the button does nothing. Under code 120 the time of
  // that code starts again from now.
  if (l.frenatura_rs == 2) {
    l.frenatura_rs = 0;
    l.spia_rs_riarmo_freno = 0;
    if (l.codice_rs == 120) {
      l.ora_codice_120_rs = stato_corsa.orologio;
    } else {
      l.spia_rs_prericonoscimento = 0;
      l.ora_codice_120_rs = tempo_mai;
    }
  }
  if (l.intervento_velocita_rs == 2) {
    l.intervento_velocita_rs = 0;
    l.spia_rs_riarmo_freno = 0;
    timer_frenatura().set_enabled(false);
    l.scadenza_prericonoscimento_rs = tempo_mai;
  }
}

void Timer_ritardo_ac_frenatura_Timer() {
  timer_frenatura().set_enabled(false);
  stato_linea.frenatura_rs = 1;
}
