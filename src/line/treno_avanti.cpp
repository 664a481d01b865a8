#include "line/treno_avanti.h"

#include <cmath>

#include "line/linea.h"
#include "line/segnali_comuni.h"
#include "line/stato_linea.h"
#include "line/stazioni.h"
#include "line/tipi_oggetto.h"
#include "platform/clock.h"
#include "platform/numbers.h"
#include "base/funzioni_comuni.h"
#include "base/stato_corsa.h"

namespace {

// Marks the end of a restriction: no real speed comes near it.
constexpr double fine_limite = 1111;
// The start time a removed train ahead is left with.
constexpr double ora_partenza_rimosso = 1000000;
// The tail lies this far behind the head.
constexpr int32_t coda_treno_avanti = 100;

double accelerazione(int32_t k) { return 0.02 + 0.05 * k; }
double frenatura(int32_t k) { return 0.1 + 0.06 * k; }
double frenatura_ordini(int32_t k) { return 0.3 + 0.03 * k; }
// The length allowance that places the ends of its restrictions behind its tail.
double allungamento(int32_t k) { return 200 - 10.0 * k; }

double kmh(double v) { return v / 3.6; }

// 30, 60 or 100 km/h for a speed class 0, 1 or any other, in m/s.
double velocita_classe(int32_t classe) { return kmh(classe == 0 ? 30 : classe == 1 ? 60 : 100); }

// The first station whose reference point lies less than 500 m from `posizione`; 0 when none.
// Empty entries of the table are skipped: their zero reference would match near the line's start.
int32_t stazione_vicina_a(double posizione) {
  for (int32_t i = 1; i < numero_stazioni; ++i) {
    const record_stazione* st = stazione_da_indice(i);
    if (st == nullptr || st->fine <= 0) continue;
    if (std::fabs(st->riferimento - posizione) < 500) return i;
  }
  return 0;
}

// The first section from s down to s - indietro that holds a kind-1 object (or a kind-10 one
// with `anche_partenza`); s - indietro - 1 when none does.
int32_t segnale_indietro(int32_t s, int32_t indietro, bool anche_partenza) {
  for (int32_t m = s; m >= s - indietro; --m) {
    if (sezione_contiene(m, oggetto_segnale_linea)) return m;
    if (anche_partenza && sezione_contiene(m, oggetto_segnale_partenza_linea)) return m;
  }
  return s - indietro - 1;
}

// Writes (velocita, posizione) into the first empty entry of the list; false when none is empty.
bool aggiungi(lista_limiti_treno_avanti& lista, double velocita, double posizione) {
  for (record_limite_treno_avanti& e : lista) {
    if (e.posizione == 0) {
      e = {velocita, posizione};
      return true;
    }
  }
  return false;
}

double sosta_casuale(const record_oggetto_linea& o) {
  return o.p1 + platform::random_uniform() * std::abs(o.p2 - o.p1);
}

void crea(int32_t s, const record_oggetto_linea& o) {
  StatoLinea& l = stato_linea;
  const double posizione = 50.0 * s;
  l.treno_avanti_posizione = posizione;
  l.treno_avanti_origine = platform::round_i32(posizione);
  l.treno_avanti_fine = o.p1 * 100.0;
  l.treno_avanti_limiti_ordini = {};
  l.treno_avanti_limiti_deviate = {};
  l.treno_avanti_limiti_rallentamenti = {};
  l.treno_avanti_limiti_ordini[0] = {kmh(o.p3), posizione - 10};
  l.treno_avanti_codice = o.p5;
  l.treno_avanti_segmento = s;
  // What an earlier train ahead left in the sweep cursor and the cleaning maxima belongs to
  // positions that no longer mean anything: a cursor ahead of the new train would find a
  // protecting point in front of it, a larger maximum would empty the entries that still apply.
  l.treno_avanti_cursore = 0;
  l.treno_avanti_massimo_pulito = {};
  if (o.tipo == oggetto_partenza_treno_avanti) {
    l.treno_avanti_distanza_partenza = o.p2 * 100.0;
    l.treno_avanti_parametro = o.p4;
  } else {
    l.treno_avanti_ora_partenza = o.p2 * 3.0;
    l.treno_avanti_parametro = o.p4 % 100;
    l.treno_avanti_distanza_minima = std::floor(o.p4 / 100.0) * 100;
    l.treno_avanti_distanza_partenza = 0;
  }
}

void rimuovi() {
  StatoLinea& l = stato_linea;
  l.treno_avanti_posizione = 0;
  l.treno_avanti_ora_partenza = ora_partenza_rimosso;
  l.treno_avanti_sosta = 0;
  l.treno_avanti_fermata = 0;
}

void ricerca() {
  StatoLinea& l = stato_linea;
  const double x = stato_corsa.posizione_treno;
  const double limite = valore_minimo(static_cast<double>(l.limite_blocchi_linea), (x + 50000) / 50);
  if (!(l.treno_avanti_ricerca < limite)) return;
  if (x / 50 > l.treno_avanti_ricerca) l.treno_avanti_ricerca = sezione_posizione(x);
  const int32_t s = l.treno_avanti_ricerca;
  for (int tipo : {oggetto_partenza_treno_avanti, oggetto_distanza_treno_avanti}) {
    if (const record_oggetto_linea* o = oggetto_sezione_tipo(s, tipo)) crea(s, *o);
  }
  l.treno_avanti_ricerca += 1;
}

void scansione() {
  StatoLinea& l = stato_linea;
  int32_t& s = l.treno_avanti_segmento;
  if (!(s < l.limite_blocchi_linea && 50.0 * s <= l.treno_avanti_fine + 50)) return;
  int slot = 0;
  if (50.0 * s >= l.treno_avanti_fine) s = mt_treno_avanti_bivio_finale() == 1 ? s - 1 : s + 3;
  if (trova_oggetto_sezione(s, oggetto_ordini_treno_avanti, slot) && mt_treno_avanti_ordini(s, slot) == 1) s -= 1;
  if (trova_oggetto_sezione(s, oggetto_bivio, slot) && mt_treno_avanti_bivio(s, slot) == 1) s -= 1;
  if (mt_treno_avanti_rallentamenti() == 1) s -= 1;
  mt_treno_avanti_pulisci_liste();
  s += 1;
}

void partenza() {
  StatoLinea& l = stato_linea;
  const double x = stato_corsa.posizione_treno;
  if (l.treno_avanti_distanza_partenza > 0) {
    if (l.treno_avanti_posizione != 0 && l.treno_avanti_posizione - l.treno_avanti_distanza_partenza < x) {
      l.treno_avanti_in_marcia = 1;
      l.treno_avanti_fermo = 0;
    }
    return;
  }
  const int32_t adesso = platform::round_i32(stato_corsa.orologio);
  if (differenza_orari(adesso, platform::round_i32(l.treno_avanti_ora_partenza)) <= 0) return;
  // With no train ahead there is nothing to start: a driven train behind the line's start would
  // otherwise set off a train from position 0.
  if (l.treno_avanti_posizione != 0 && l.treno_avanti_posizione - l.treno_avanti_distanza_minima > x)
    l.treno_avanti_in_marcia = 1;
  else
    rimuovi();
  l.treno_avanti_fermo = 0;
}

// The lowest speed a list allows at p: the speed of the last entry passed, and the braking curves
// (rate b) of the entries up to 5000 m ahead.
double obiettivo_lista(const lista_limiti_treno_avanti& lista, double p, double b) {
  double passato = 0, v_passato = 11111111, v_curva = 111111111;
  for (const record_limite_treno_avanti& e : lista) {
    const double x = e.posizione;
    if (x == 0) continue;
    if (x < p && x > passato) {
      passato = x;
      v_passato = e.velocita;
    }
    if (p < x && p > x - 5000) v_curva = valore_minimo(v_curva, std::sqrt(e.velocita * e.velocita + 2 * b * (x - p)));
  }
  return valore_minimo(v_passato, v_curva);
}

void moto() {
  StatoLinea& l = stato_linea;
  const double dt = stato_corsa.passo_tempo;
  const int32_t k = l.treno_avanti_parametro;
  double p = l.treno_avanti_posizione, v = l.treno_avanti_velocita;

  double obiettivo = obiettivo_lista(l.treno_avanti_limiti_ordini, p, frenatura_ordini(k));
  obiettivo = valore_minimo(obiettivo, obiettivo_lista(l.treno_avanti_limiti_deviate, p, frenatura(k)));
  obiettivo = valore_minimo(obiettivo, obiettivo_lista(l.treno_avanti_limiti_rallentamenti, p, frenatura(k)));
  const double fermata = l.treno_avanti_fermata;
  if (fermata - 5000 < p && p < fermata)
    obiettivo = valore_minimo(obiettivo, std::sqrt(2 * frenatura(k) * (fermata - p)));
  l.treno_avanti_velocita_obiettivo = obiettivo;

  if (l.treno_avanti_fermo == 0 && l.treno_avanti_sosta > 0 && p > fermata) {
    v = 0;
    l.treno_avanti_fermo = 1;
  }
  if (l.treno_avanti_fermo == 1) {
    l.treno_avanti_sosta -= dt;
    if (!(l.treno_avanti_sosta > 0)) {
      l.treno_avanti_sosta = 0;
      l.treno_avanti_fermo = 0;
      l.treno_avanti_fermata = 0;
    }
  }
  if (l.treno_avanti_fermo == 0) {
    // A step brakes or accelerates towards the target and stops at it. Unbounded, a step longer
    // than the time the rate needs to reach the target (a long frame, or any frame of a train of
    // high performance: with k = 32767 a 40 ms step is 78 m/s) carries the speed past the target,
    // so that it swings round it wider and wider and the train runs backwards. Nor does braking go
    // below a standstill: a train ahead never reverses, whatever its target.
    const double w = v;
    if (v - obiettivo >= 0)
      v = valore_massimo(v - frenatura(k) * dt, obiettivo);
    else
      v = valore_minimo(v + accelerazione(k) * dt, obiettivo);
    v = valore_massimo(v, 0.0);
    p += dt * (v + w) / 2;
  }
  l.treno_avanti_posizione = p;
  l.treno_avanti_velocita = v;

  if (p > l.treno_avanti_fine) {
    l.treno_avanti_in_marcia = 0;
    rimuovi();
    l.treno_avanti_fermo = 0;
    l.treno_avanti_velocita = 0;
  }
}

int32_t parte_intera(double x) { return static_cast<int32_t>(std::floor(x)); }

void occupazione() {
  StatoLinea& l = stato_linea;
  l.treno_avanti_riferimento = coda_treno_avanti;
  const double p = l.treno_avanti_posizione;
  if (p == 0) {
    l.treno_avanti_occupazione = 0;
    return;
  }
  int32_t& c = l.treno_avanti_cursore;
  const int32_t coda = platform::round_i32(p - coda_treno_avanti);
  if (stato_corsa.posizione_treno - 250 > c || c < 200) {
    l.treno_avanti_occupazione = coda;
    c = platform::round_i32(p - coda_treno_avanti - 50);
  }
  c -= 50;

  if (const record_oggetto_linea* o = oggetto_sezione_tipo(parte_intera((c + 40) / 50.0), oggetto_segnale_partenza_linea)) {
    if (const record_stazione* st = stazione_da_indice(o->p1)) {
      l.treno_avanti_occupazione = st->fine;
      c = coda;
      return;
    }
  }
  const int32_t s = parte_intera((c + 80) / 50.0);
  const record_oggetto_linea* segnale = oggetto_sezione_tipo(s, oggetto_segnale_linea);
  if (!sezione_contiene(s, oggetto_evento_treno_avanti) && segnale != nullptr && cifra_blocco(*segnale) == 2) {
    l.treno_avanti_occupazione = 50 * s;
    c = coda;
  }
}

}  // namespace

void mt_treno_avanti() {
  StatoLinea& l = stato_linea;
  if (l.treno_avanti_azzera == 1) {
    l.treno_avanti_posizione = 0;
    l.treno_avanti_occupazione = 0;
    return;
  }
  if (l.treno_avanti_posizione == 0)
    ricerca();
  else
    scansione();
  if (l.treno_avanti_in_marcia == 0) partenza();
  if (l.treno_avanti_in_marcia == 1) moto();
  occupazione();
}

int mt_treno_avanti_bivio_finale() {
  StatoLinea& l = stato_linea;
  const int32_t s = l.treno_avanti_segmento;
  if (const record_stazione* st = stazione_da_indice(stazione_vicina_a(50.0 * s))) {
    if (st->primo_binario == 0 || st->variante_gola == 0) return 0;
    const double v = kmh(st->variante_gola == 2 || st->variante_gola == 4 ? 60 : 30);
    return aggiungi(l.treno_avanti_limiti_deviate, v, 50.0 * segnale_indietro(s, 50, false)) ? 0 : 1;
  }
  for (int32_t n = 0; n <= 10; ++n) {
    for (int32_t j : {s + n, s - n}) {
      const record_oggetto_linea* b = oggetto_sezione_tipo(j, oggetto_bivio);
      if (b == nullptr || b->p4 != 0) continue;
      if (b->p3 != 0) return 0;
      const double posizione = 50.0 * segnale_indietro(j, 20, true);
      return aggiungi(l.treno_avanti_limiti_deviate, velocita_classe(b->p5), posizione) ? 0 : 1;
    }
  }
  return 0;
}

int mt_treno_avanti_ordini(int32_t sezione, int32_t slot) {
  StatoLinea& l = stato_linea;
  const record_oggetto_linea& o = oggetto_linea(sezione, slot);
  const double qui = 50.0 * sezione;
  const bool con_sosta = o.p1 > 0 || o.p2 > 0;
  if (o.p5 == 2 && o.p1 > 0) return aggiungi(l.treno_avanti_limiti_ordini, kmh(o.p1), qui) ? 0 : 1;
  if (o.p5 == 1 && con_sosta) {
    if (l.treno_avanti_sosta > 0) return 1;
    l.treno_avanti_fermata = qui;
    l.treno_avanti_sosta = sosta_casuale(o);
    return 0;
  }
  if (o.p5 != 0) return 0;
  const record_stazione* st = stazione_da_indice(stazione_vicina_a(qui));
  if (st == nullptr) return 0;
  if (con_sosta && l.treno_avanti_sosta > 0) return 1;
  if (o.p3 >= 1) {
    const double v = kmh(o.p3 == 1 ? 30 : o.p3 == 2 ? 60 : 100);
    if (!aggiungi(l.treno_avanti_limiti_deviate, v, 50.0 * segnale_indietro(sezione, 50, false))) return 1;
    const double fine = st->fine + 172 + allungamento(l.treno_avanti_parametro);
    if (!aggiungi(l.treno_avanti_limiti_deviate, fine_limite, fine)) return 1;
  }
  if (l.treno_avanti_origine + 500 < qui && qui < l.treno_avanti_fine + 500 && con_sosta) {
    if (l.treno_avanti_sosta > 0) return 1;
    l.treno_avanti_fermata = qui + 100;
    l.treno_avanti_sosta = sosta_casuale(o);
  }
  return 0;
}

int mt_treno_avanti_bivio(int32_t sezione, int32_t slot) {
  StatoLinea& l = stato_linea;
  const record_oggetto_linea& j = oggetto_linea(sezione, slot);
  if (j.p4 != 0 || j.p3 == 1) return 0;
  const double posizione = 50.0 * segnale_indietro(sezione, 20, true) - 50;
  if (!aggiungi(l.treno_avanti_limiti_deviate, velocita_classe(j.p5), posizione)) return 1;
  const double fine = 50.0 * sezione + allungamento(l.treno_avanti_parametro);
  return aggiungi(l.treno_avanti_limiti_deviate, fine_limite, fine) ? 0 : 1;
}

int mt_treno_avanti_rallentamenti() {
  StatoLinea& l = stato_linea;
  const int32_t s = l.treno_avanti_segmento;
  if (const record_oggetto_linea* o = oggetto_sezione_tipo(s, oggetto_inizio_rallentamento)) {
    if (!aggiungi(l.treno_avanti_limiti_rallentamenti, kmh(o->p1), 50.0 * s - 50)) return 1;
  }
  if (const record_oggetto_linea* o = oggetto_sezione_tipo(s, oggetto_fine_rallentamento)) {
    double fine = 50.0 * s - 48;
    if (o->p3 != 0 || l.treno_avanti_codice != 0) fine += allungamento(l.treno_avanti_parametro);
    if (!aggiungi(l.treno_avanti_limiti_rallentamenti, fine_limite, fine)) return 1;
  }
  return 0;
}

void mt_treno_avanti_pulisci_liste() {
  StatoLinea& l = stato_linea;
  int32_t& fase = l.treno_avanti_fase_pulizia;
  fase += 1;
  if (fase < 1 || fase > 3) fase = 1;
  lista_limiti_treno_avanti& lista = fase == 1   ? l.treno_avanti_limiti_ordini
                                     : fase == 2 ? l.treno_avanti_limiti_deviate
                                                 : l.treno_avanti_limiti_rallentamenti;
  double& massimo = l.treno_avanti_massimo_pulito[static_cast<size_t>(fase - 1)];
  if (fase == 3) fase = 0;
  const double p = l.treno_avanti_posizione;
  massimo = valore_minimo(massimo, p);
  for (record_limite_treno_avanti& e : lista) {
    const double x = e.posizione;
    if (x == 0 || !(x < p - 200)) continue;
    massimo = valore_massimo(massimo, x);
    if (massimo - 0.1 > x) e = {};
  }
}
