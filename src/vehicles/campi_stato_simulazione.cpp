#include "vehicles/campi_stato_simulazione.h"

#include <algorithm>
#include <cmath>
#include <cstring>
#include <limits>
#include <type_traits>

#include "base/form1_controlli.h"
#include "base/stato_corsa.h"
#include "consist/controlli_configurazione.h"
#include "consist/stato_convoglio.h"
#include "documents/stato_documenti.h"
#include "line/stato_linea.h"
#include "scenery/core/stato_scenario_vista.h"
#include "scenery/landscape/stato_paesaggio.h"
#include "scenery/lineside/stato_segnaletica.h"
#include "sound/stato_suoni.h"
#include "vehicles/e444r/stato_e444r.h"
#include "vehicles/e646/stato_e646.h"
#include "vehicles/stato_mezzo.h"
#include "vehicles/taf/stato_taf.h"

namespace {

constexpr tipo_file u8 = tipo_file::u8;
constexpr tipo_file i16 = tipo_file::i16;
constexpr tipo_file i32 = tipo_file::i32;
constexpr tipo_file f64 = tipo_file::f64;

template <class T>
constexpr tipo_memoria memoria_di() {
  if constexpr (std::is_same_v<T, bool>) return tipo_memoria::booleano;
  else if constexpr (std::is_same_v<T, uint8_t>) return tipo_memoria::u8;
  else if constexpr (std::is_same_v<T, int16_t>) return tipo_memoria::i16;
  else if constexpr (std::is_same_v<T, int32_t>) return tipo_memoria::i32;
  else {
    static_assert(std::is_same_v<T, double>, "a value of the run-state file is a number");
    return tipo_memoria::f64;
  }
}

template <class T>
struct elemento {
  using tipo = T;
  static constexpr int32_t numero = 1;
};
template <class T, size_t N>
struct elemento<std::array<T, N>> {
  using tipo = T;
  static constexpr int32_t numero = static_cast<int32_t>(N);
};

void* luogo(const void* p) { return const_cast<void*>(p); }

// A value, or the first `n` elements of an array (an array shorter than the file's is padded with
// zeros), for each family: null where a family lacks it.
template <class T>
campo_stato_simulazione famiglie(const char* nome, tipo_file t, int32_t n, T* a, std::type_identity_t<T>* b,
                                 std::type_identity_t<T>* c, dominio_valore d) {
  using E = typename elemento<T>::tipo;
  campo_stato_simulazione r;
  r.nome = nome;
  r.luoghi = {luogo(a), luogo(b), luogo(c)};
  r.membri[0] = {t, memoria_di<E>(), 0, d};
  r.numero = n;
  r.presenti = std::min(n, elemento<T>::numero);
  r.passo = sizeof(E);
  return r;
}

// A value every family shares.
template <class T>
campo_stato_simulazione v(const char* nome, tipo_file t, T& x, dominio_valore d) {
  return famiglie<T>(nome, t, 1, &x, &x, &x, d);
}
// An array every family shares, `n` elements in the file.
template <class T>
campo_stato_simulazione a(const char* nome, tipo_file t, int32_t n, T& x, dominio_valore d) {
  return famiglie<T>(nome, t, n, &x, &x, &x, d);
}
// A value of each family's own.
template <class T>
campo_stato_simulazione f(const char* nome, tipo_file t, T* e444r, std::type_identity_t<T>* e646,
                          std::type_identity_t<T>* taf, dominio_valore d) {
  return famiglie<T>(nome, t, elemento<T>::numero, e444r, e646, taf, d);
}

// Records of up to three members, `n` of them in the file, `presenti` in memory from `base` on.
template <class R>
campo_stato_simulazione record(const char* nome, int32_t n, int32_t presenti, R* base,
                               std::initializer_list<membro_campo> membri) {
  campo_stato_simulazione r;
  r.nome = nome;
  r.luoghi = {luogo(base), luogo(base), luogo(base)};
  size_t i = 0;
  for (const membro_campo& m : membri) r.membri[i++] = m;
  r.numero_membri = static_cast<uint32_t>(i);
  r.numero = n;
  r.presenti = presenti;
  r.passo = sizeof(R);
  return r;
}

// Two i32 kept as two members of a record of each family (a knob's top and bottom, a point's x
// and y), or null where a family lacks it.
// The taf's record lays its two members out as the first's.
template <class A, class C>
campo_stato_simulazione coppia(const char* nome, int32_t A::*primo, int32_t A::*secondo, A* e444r,
                               int32_t C::*primo_c, C* taf, dominio_valore d) {
  campo_stato_simulazione r;
  r.nome = nome;
  const A modello{};
  const auto scostamento = static_cast<uint32_t>(reinterpret_cast<const char*>(&(modello.*secondo)) -
                                                 reinterpret_cast<const char*>(&(modello.*primo)));
  r.luoghi = {luogo(e444r ? &(e444r->*primo) : nullptr), nullptr, luogo(taf ? &(taf->*primo_c) : nullptr)};
  r.membri[0] = {i32, tipo_memoria::i32, 0, d};
  r.membri[1] = {i32, tipo_memoria::i32, scostamento, d};
  r.numero_membri = 2;
  r.passo = 0;
  return r;
}

campo_stato_simulazione copia_disegno(campo_stato_simulazione c) {
  c.copia_disegno = true;
  return c;
}

// The family of the E.646 in the family table, as the rows name the families.
constexpr int32_t famiglia_e444r = 0, famiglia_e646 = 1;

// A row whose elements `primo` to `ultimo` mean something of the family's own, with their domain.
campo_stato_simulazione proprio(campo_stato_simulazione c, int32_t famiglia, int32_t primo, int32_t ultimo,
                                dominio_valore d) {
  c.domini_famiglia[0] = {famiglia, primo, ultimo, d};
  return c;
}

campo_stato_simulazione riservato(tipo_file t) {
  campo_stato_simulazione r;
  r.nome = "-";
  r.genere = genere_campo::riservato;
  r.byte_riservati = t == f64 ? 8 : t == i32 ? 4 : t == i16 ? 2 : 1;
  return r;
}
campo_stato_simulazione byte_riservati(uint32_t n) {
  campo_stato_simulazione r;
  r.nome = "-";
  r.genere = genere_campo::riservato;
  r.byte_riservati = n;
  return r;
}

template <class T>
campo_stato_simulazione controllo(const char* nome, genere_campo g, T& c, dominio_valore d, bool aggiorna = false) {
  campo_stato_simulazione r;
  r.nome = nome;
  r.genere = g;
  r.membri[0].dominio = d;
  r.luoghi = {luogo(&c), luogo(&c), luogo(&c)};
  r.aggiorna_liste_dopo = aggiorna;
  return r;
}

campo_stato_simulazione immagine(const char* nome, std::vector<uint8_t>& pixel) {
  campo_stato_simulazione r;
  r.nome = nome;
  r.genere = genere_campo::immagine;
  r.luoghi = {luogo(&pixel), luogo(&pixel), luogo(&pixel)};
  return r;
}

// --- What the values may hold. A domain guards what reads a value: an index, a count or a sum
// of whole numbers, a conversion to a whole number, a loop's bound. Where nothing reads a value so,
// it is any finite value (`finito`), the rules' marker values among them (a train ahead's 11111111
// and 111111111 of no limit, the 1,000,000 of "never", a fixed code point's code, a message's
// options as its object gives them); a bound is kept only where a reader needs it, and the comment
// beside it names that reader.
using D = dominio_valore;
constexpr D entro(double lo, double hi) { return {lo, hi}; }
constexpr D finito = entro(-std::numeric_limits<double>::max(), std::numeric_limits<double>::max());
// A value from 0 to the value of the row `campo`.
constexpr D fino_a(const char* campo) { return {0, 0, D::limite::campo, campo}; }

// Read in comparisons, in arithmetic of doubles, or through conversions that hold any value
// (platform::round_i32 and whole_i32 saturate, a whole number drawn as text, a table cursor or an
// order's or a message's number checked where it is taken):
constexpr D bandiera = finito;          // 0/1, as the program counts
constexpr D bandiera_vb = finito;       // -1/0 of a control or a menu
constexpr D verso = finito;             // -1, 0 or +1; a flag of either kind
constexpr D spia = finito;              // a lamp, or a lamp as drawn (-1, -2: not yet)
constexpr D aspetto = finito;           // a signal lamp's aspect, as a station's record or a line object gives it
constexpr D parametro_oggetto = finito; // a line object's parameter as the rules take it
constexpr D codice_rs = finito;         // a cab-signal code (-2: the equipment off); a code point gives any
constexpr D zona_velocita = finito;     // a cursor into a speed-zone table, held to it where it is read
constexpr D sezione = finito;           // a line section (50 m); a lookup outside the line finds nothing
constexpr D istante = finito;           // a clock time, countdown or timer (s); 1e6 and more: never
constexpr D velocita = finito;          // m/s
// The train ahead's target speed (m/s; 11111111 and 111111111 are no limit): nothing reads it back.
constexpr D obiettivo_treno_avanti = finito;
constexpr D kmh_linea = finito;         // a line speed (km/h)
constexpr D volume = finito;            // a sound volume (1/100 dB), held to the mixer's range where it is set
constexpr D punti = finito;             // penalty points
constexpr D lista = finito;             // a list's selected index (-1: none), held to the list where it is set
constexpr D casella = finito;           // a check box: unchecked, checked, greyed; any other unchecked
constexpr D stato = finito;             // a state or switch position the program steps through

// Bounds that readers need:
// A state, a switch or a direction (-1, 0 or +1) that readers take as a 32-bit whole number and add
// to up to four others (the E.444R's and the TAF's desk switches on, the TAF's pantographs
// commanded, the E.646's compressors running and their buttons, the cab-signal brake's states for
// the brake sound and the TAF's brake, the signal test's two leaves to pass a closed signal), negate
// (the hand-brake wheels' rotation) or multiply by 14 (the E.646's reverser knob, placed from the
// reverser).
constexpr D sommato = entro(-153391689, 153391689);
// A position in whole metres read in whole-number sums: the train ahead's origin plus 500, its
// protecting point less 25, the approached signal plus 50, the fog bank's drawing point plus 250, the
// train ahead's position whose protecting sweep steps a 32-bit cursor back 50 m a frame, and the end
// of its run, past which it is removed before its position leaves these.
constexpr D distanza_intera = entro(-1e8, 1e8);
// The clock (s), from the day's start on: the departure checks take its whole seconds as a 32-bit
// number (the heating check's, and the doors' check adds 300 s to it), and from 2e9 s a run goes on
// for years before it leaves them; they take its remainder of a day with the dividend's sign, which
// below 0 would be another time of day. A series' offset that takes the clock back past midnight
// gives the same time of day a day on.
constexpr D orologio_corsa = entro(0, 2e9);
// The millisecond tick count: as the frames read it, a signed 32-bit value (negative once the
// machine is up more than 24.9 days), and as the start of a drive takes it, unsigned.
constexpr D tick = entro(-2147483648.0, 4294967295.0);
// The signed tick count in seconds.
constexpr D tick_secondi = entro(-2147483.648, 2147483.647);
// Milliseconds between two readings of the tick count, as far apart as they may be (the reading
// after the count wraps is taken as a whole turn away), held within 32 bits: the sound's timers add
// it up as whole numbers.
constexpr D intervallo_tick = entro(0, 2147483647.0);
// A reading of the monotonic clock, which counts on from the program's start without bound
// (-1000: never).
constexpr D istante_monotono = entro(-1e8, 1e15);
// A frame's time step (s): the ticks since the frame before, however long the machine stalled in
// between (at most the whole range of the 32-bit tick count).
constexpr D passo = entro(-10, 4294967.295);
// The train, and where it was placed (m): the rules and the view take the metre under it as a 32-bit
// whole number and add their look-aheads to it (up to the view's distance), and take the line's
// points and sections from it, within the line. A train longer than its line starts with its head
// beyond the line's points.
constexpr D posizione = entro(-1e9, 1e9);
// The train's speed (m/s): the motion steps the position by it in a frame of up to half a second.
constexpr D velocita_treno = entro(-1e6, 1e6);
// A place on the screen or a length in pixels: the cab's drawing and the mouse's hit tests add it to
// whole-pixel offsets.
constexpr D pixel = entro(-1e6, 1e6);
constexpr D punto_cielo = entro(-32768, 32767);  // a sky point's place on the panorama (16 bits)
constexpr D qualsiasi_intero = entro(-2147483648.0, 2147483647.0);  // a tick stamp or a bit word
// A set speed (km/h): the TAF's speed lever steps it by 5 up to twice a frame before holding it to
// its range, and its display adds 2 to it, as 32-bit whole numbers.
constexpr D kmh = entro(-2147483648.0 + 10, 2147483647.0 - 10);
// A line object's parameter (16 bits) that a reader takes as a whole number in sums: the background
// sound's codes less 5.
constexpr D parametro_intero = entro(-32768, 32767);
// The train ahead's speed and its restrictions' speeds (m/s; 1111 ends a restriction), up to a start
// speed a line object can give (16 bits of km/h): its motion steps its position by the speed it
// steers to, and its position must stay one the protecting sweep's 32-bit cursor can step back from.
constexpr D limite_treno_avanti = entro(-1e4, 1e4);
// The equipment's and the motion's quantities: the models multiply them together (a pressure by a
// volume, a brake's force by its factors, a voltage by a current, a lever's rate by a frame's step)
// and add them up frame after frame (the air a pipe takes, the penalties an arc gives). Within 1e100
// each, such a product of three and such a sum over any run stay numbers; at the doubles' edge the
// brakes' forces, the pipes' air, the battery's charge and the hand-brake wheel come out infinite or
// not a number within a frame.
constexpr D grandezza = entro(-1e100, 1e100);
constexpr D pressione = grandezza;      // bar
constexpr D aria = grandezza;           // an air quantity or volume
constexpr D tensione = grandezza;       // V
constexpr D corrente = grandezza;       // A
constexpr D forza = grandezza;          // N
// A lever or handle 0..1: the cab draws it on its slide (whole pixels of its travel from its place)
// or at its angle.
constexpr D leva = entro(-1000, 1000);
constexpr D rapidita = grandezza;       // a lever's rate
constexpr D trascinamento = grandezza;  // a drag offset or target (1e6: none): the lever follows it
constexpr D quantita = grandezza;       // a working value of a model
constexpr D fattore_freno = grandezza;  // a factor of the brakes' force (its speed factor, the blocks' share)
constexpr D riempimento = grandezza;    // the brake cylinders' filling, whose rise takes air
constexpr D arco = grandezza;           // the arc flash's size (penalties) and intensity
// The train's stretch, which moves its position, and the coupling scene's distances, from which the
// scene places the train (m).
constexpr D distanza = entro(-1e8, 1e8);
// A distance the view measures from the train to what it draws (objects, signals, tunnels,
// overpasses) (m): compared, and drawn through conversions that hold any value.
constexpr D distanza_vista = finito;
// A visibility the fog's drawing takes (m), or a fog object's p1 (0 and below: no fog): the fog's
// row on the screen is placed from it in whole pixels. The coupling scene's outline
// (sagoma_aggancio) is drawn within a thousand metres.
constexpr D visibilita = entro(-32768, 1e8);

std::vector<campo_stato_simulazione> costruisci_campi() {
  ControlliConfigurazione& cc = controlli_configurazione();
  ControlliForm1& f1 = controlli_form1();
  StatoPaesaggio& p = stato_paesaggio;
  std::vector<campo_stato_simulazione> campi = {
      // --- Station stop and departure (from byte 0)
      v("ora_arrivo_stazione", f64, stato_linea.ora_arrivo_stazione, istante),
      v("riferimento_marmotta_1", f64, stato_linea.riferimento_marmotta_1, istante),
      v("riferimento_marmotta_2", f64, stato_linea.riferimento_marmotta_2, istante),
      v("riferimento_segnale_linea_1", f64, stato_linea.riferimento_segnale_linea_1, istante),
      v("riferimento_segnale_linea_2", f64, stato_linea.riferimento_segnale_linea_2, istante),
      v("tempo_sosta_residuo", f64, stato_linea.tempo_sosta_residuo, istante),
      v("tempo_attesa_residuo", f64, stato_linea.tempo_attesa_residuo, istante),
      v("sosta_terminata", i32, stato_linea.sosta_terminata, bandiera),
      v("attesa_terminata", i32, stato_linea.attesa_terminata, bandiera),
      v("fermata_effettuata", i32, stato_linea.fermata_effettuata, bandiera),
      v("finestra_partenza_iniziale", i32, stato_linea.finestra_partenza_iniziale, finito),
      v("treno_in_partenza", i32, stato_linea.treno_in_partenza, bandiera),
      v("consenso_sosta_in_moto", i32, stato_linea.consenso_sosta_in_moto, bandiera),
      v("partenza_senza_sosta", i32, stato_linea.partenza_senza_sosta, verso),
      // --- Clock and frame timing (from byte 84)
      v("orologio", f64, stato_corsa.orologio, orologio_corsa),
      v("orologio_ore", i32, stato_corsa.orologio_ore, finito),
      v("orologio_minuti", i32, stato_corsa.orologio_minuti, finito),
      v("orologio_secondi", i32, stato_corsa.orologio_secondi, finito),
      v("tick_precedente", f64, stato_corsa.tick_precedente, tick),
      v("tempo_sistema", f64, stato_corsa.tempo_sistema, tick_secondi),
      v("passo_tempo", f64, stato_corsa.passo_tempo, passo),
      v("intervallo_tick_ms", i32, stato_suoni.intervallo_tick_ms, intervallo_tick),
      v("passo_tempo_suoni", f64, stato_corsa.passo_tempo_suoni, passo),
      v("fattore_tempo", f64, stato_corsa.fattore_tempo, finito),
      // --- Signals at the current station (from byte 148)
      v("segnale_partenza_assegnato", i32, stato_linea.segnale_partenza_assegnato, bandiera),
      v("attesa_riconoscimento_rs", i32, stato_linea.attesa_riconoscimento_rs, finito),
      v("volume_rimbombo", i32, stato_suoni.volume_rimbombo, volume),
      v("segnale_partenza_attivo", i32, stato_linea.segnale_partenza_attivo, bandiera),
      a("aspetti_segnali_partenza", i16, 20, stato_linea.aspetti_segnali_partenza, aspetto),
      a("aspetto_marmotta_linea", i32, 2, stato_linea.aspetto_marmotta_linea, parametro_oggetto),
      v("opzione_scenario_marmotte", i32, stato_linea.opzione_scenario_marmotte, bandiera),
      v("ritardo_marmotta_scaduto", i32, stato_linea.ritardo_marmotta_scaduto, bandiera),
      a("aspetti_marmotte_stazione", i32, 5, stato_linea.aspetti_marmotte_stazione, aspetto),
      riservato(i32),
      v("riferimento_marmotta_linea", f64, stato_linea.riferimento_marmotta_linea, istante),
      // --- E.444R traction levers (from byte 252)
      v("leva_combinazione", f64, stato_mezzo.leva_combinazione, leva),
      v("e444r_combinazione", i32, stato_e444r.e444r_combinazione, finito),
      v("e444r_combinazione_richiesta", i32, stato_e444r.e444r_combinazione_richiesta, finito),
      v("leva_combinazione_trascinata", f64, stato_e444r.leva_combinazione_trascinata, bandiera),
      v("leva_combinazione_trascinamento", f64, stato_e444r.leva_combinazione_trascinamento, trascinamento),
      coppia("manopola_leva_combinazione", &estensione_manopola::alto, &estensione_manopola::basso, &stato_e444r.manopola_leva_combinazione, &estensione_manopola::alto, static_cast<estensione_manopola*>(nullptr), pixel),
      v("corsa_leva_combinazione", i32, stato_e444r.corsa_leva_combinazione, pixel),
      // The E.646's field-weakening lamps take it as an index, the E.444R's display adds it to a
      // picture's number.
      f("passo_indebolimento", i32, &stato_e444r.passo_indebolimento, &stato_e646.passo_indebolimento, nullptr, entro(0, 5)),
      riservato(f64),
      riservato(i32),
      riservato(f64),
      // The E.444R draws the lever on its slide, and keeps its knob's extent in whole pixels.
      v("leva_indebolimento_campo", f64, stato_mezzo.leva_indebolimento_campo, entro(-14, 14)),
      riservato(f64),
      f("direzione_leva_indebolimento_campo", i32, &stato_e444r.direzione_leva_indebolimento_campo, &stato_e646.direzione_leva_indebolimento_campo, nullptr, verso),
      v("moto_leva_indebolimento_campo", i32, stato_e444r.moto_leva_indebolimento_campo, verso),
      v("leva_indebolimento_campo_trascinata", i32, stato_e444r.leva_indebolimento_campo_trascinata, bandiera),
      v("leva_indebolimento_campo_trascinamento", f64, stato_e444r.leva_indebolimento_campo_trascinamento, trascinamento),
      f("richiesta_indebolimento_meno", i32, &stato_e444r.richiesta_indebolimento_meno, &stato_e646.richiesta_indebolimento_meno, nullptr, finito),
      f("richiesta_indebolimento_piu", i32, &stato_e444r.richiesta_indebolimento_piu, &stato_e646.richiesta_indebolimento_piu, nullptr, finito),
      f("prossimo_passo_indebolimento", f64, &stato_e444r.prossimo_passo_indebolimento, &stato_e646.prossimo_passo_indebolimento, nullptr, istante),
      f("tempo_passo_indebolimento", f64, &stato_e444r.tempo_passo_indebolimento, &stato_e646.tempo_passo_indebolimento, nullptr, istante),
      f("tempo_minimo_passo_indebolimento", f64, &stato_e444r.tempo_minimo_passo_indebolimento, &stato_e646.tempo_minimo_passo_indebolimento, nullptr, istante),
      riservato(f64),
      v("corsa_leva_indebolimento_campo", i32, stato_e444r.corsa_leva_indebolimento_campo, pixel),
      coppia("manopola_leva_indebolimento_campo", &estensione_manopola::alto, &estensione_manopola::basso, &stato_e444r.manopola_leva_indebolimento_campo, &estensione_manopola::alto, static_cast<estensione_manopola*>(nullptr), pixel),
      v("leva_comando_manuale", f64, stato_mezzo.leva_comando_manuale, leva),
      f("comando_manuale_mouse", f64, &stato_e444r.comando_manuale_mouse, nullptr, nullptr, trascinamento),
      v("comando_manuale_trascinamento", f64, stato_e444r.comando_manuale_trascinamento, trascinamento),
      v("corsa_leva_comando_manuale", i32, stato_e444r.corsa_leva_comando_manuale, pixel),
      coppia("manopola_comando_manuale", &estensione_manopola::alto, &estensione_manopola::basso, &stato_e444r.manopola_comando_manuale, &estensione_manopola::alto, static_cast<estensione_manopola*>(nullptr), pixel),
      v("comando_manuale_trascinato", i32, stato_e444r.comando_manuale_trascinato, bandiera),
      v("comando_manuale_meno", i32, stato_e444r.comando_manuale_meno, bandiera),
      v("comando_manuale_piu", i32, stato_e444r.comando_manuale_piu, bandiera),
      riservato(i32),
      v("comando_manuale_tasto", i32, stato_e444r.comando_manuale_tasto, verso),
      // The lever's motion while a key drives it: -1 down, +1 up, 0 none.
      v("comando_manuale_tasto_attivo", i32, stato_e444r.comando_manuale_tasto_attivo, verso),
      // --- Cab-signal repeater (from byte 468)
      v("riposizionamento_rs", i32, stato_linea.riposizionamento_rs, verso),
      v("codice_rs_ricevuto", i32, stato_linea.codice_rs_ricevuto, finito),
      v("codice_rs", i32, stato_linea.codice_rs, codice_rs),
      v("codice_rs_precedente", i32, stato_linea.codice_rs_precedente, codice_rs),
      v("spia_rs_riarmo_freno", i32, stato_linea.spia_rs_riarmo_freno, spia),
      copia_disegno(f("spia_rs_riarmo_freno_disegnata", i32, &stato_e444r.spia_rs_riarmo_freno_disegnata, nullptr, &stato_taf.spia_rs_riarmo_freno_disegnata, spia)),
      v("spia_rs_riconoscimento", i32, stato_linea.spia_rs_riconoscimento, spia),
      copia_disegno(f("spia_rs_riconoscimento_disegnata", i32, &stato_e444r.spia_rs_riconoscimento_disegnata, &stato_e646.spia_rs_riconoscimento_disegnata, &stato_taf.spia_rs_riconoscimento_disegnata, spia)),
      v("spia_rs_prericonoscimento", i32, stato_linea.spia_rs_prericonoscimento, spia),
      copia_disegno(f("spia_rs_prericonoscimento_disegnata", i32, &stato_e444r.spia_rs_prericonoscimento_disegnata, nullptr, &stato_taf.spia_rs_prericonoscimento_disegnata, spia)),
      v("frenatura_rs", i32, stato_linea.frenatura_rs, sommato),
      v("velocita_consentita_rs", f64, stato_linea.velocita_consentita_rs, velocita),
      v("velocita_consentita_rs_disegnata", f64, stato_mezzo.velocita_consentita_rs_disegnata, velocita),
      v("posizione_treno_cambio_codice_rs", f64, stato_linea.posizione_treno_cambio_codice_rs, finito),
      v("codice_rs_controllo", i32, stato_linea.codice_rs_controllo, codice_rs),
      v("tetto_velocita_290", f64, stato_corsa.tetto_velocita_290, velocita),
      v("tetto_velocita_280", f64, stato_corsa.tetto_velocita_280, velocita),
      v("tetto_velocita_270", f64, stato_corsa.tetto_velocita_270, velocita),
      v("tetto_velocita_180", f64, stato_linea.tetto_velocita_180, velocita),
      v("intervento_velocita_rs", i32, stato_linea.intervento_velocita_rs, sommato),
      v("fine_codice_zero_rs", f64, stato_linea.fine_codice_zero_rs, istante),
      v("ora_prericonoscimento_rs", f64, stato_linea.ora_prericonoscimento_rs, istante),
      v("percentuale_massa_frenata", i32, stato_convoglio.percentuale_massa_frenata, finito),
      v("ora_cambio_codice_rs", f64, stato_linea.ora_cambio_codice_rs, istante),
      v("ora_riconoscimento_rs", f64, stato_linea.ora_riconoscimento_rs, istante),
      v("ora_riduzione_codice_rs", f64, stato_linea.ora_riduzione_codice_rs, istante),
      v("ora_codice_120_rs", f64, stato_linea.ora_codice_120_rs, istante),
      v("scadenza_prericonoscimento_rs", f64, stato_linea.scadenza_prericonoscimento_rs, istante),
      v("chiave_rs", i32, stato_mezzo.chiave_rs, finito),
      v("scarica_iniziale_rs", i32, stato_corsa.scarica_iniziale_rs, sommato),
      v("alimentazione_rs", i32, stato_linea.alimentazione_rs, bandiera),
      // --- Adhesion, automatic brake and air (from byte 648)
      v("comando_sabbiere", i32, stato_mezzo.comando_sabbiere, finito),
      v("sabbia_residua", f64, stato_mezzo.sabbia_residua, finito),
      v("limite_aderenza", f64, stato_mezzo.limite_aderenza, forza),
      v("stato_pannello_informazioni", i32, stato_corsa.stato_pannello_informazioni, finito),
      v("stato_prerun_b40", i32, stato_mezzo.stato_prerun_b40, finito),
      v("leva_freno_continuo", f64, stato_corsa.leva_freno_continuo, pressione),
      f("velocita_leva_freno_continuo", f64, &stato_e444r.velocita_leva_freno_continuo, &stato_e646.velocita_leva_freno_continuo, &stato_taf.velocita_leva_freno_continuo, rapidita),
      f("leva_freno_continuo_obiettivo", f64, &stato_e444r.leva_freno_continuo_obiettivo, &stato_e646.leva_freno_continuo_obiettivo, &stato_taf.leva_freno_continuo_obiettivo, trascinamento),
      coppia("manopola_freno_continuo", &punto_cabina::x, &punto_cabina::y, &stato_mezzo.manopola_freno_continuo, &punto_cabina::x, &stato_mezzo.manopola_freno_continuo, pixel),
      v("pressione_barilotto", f64, stato_mezzo.pressione_barilotto, pressione),
      v("pressione_condotta", f64, stato_corsa.pressione_condotta, pressione),
      v("volume_condotta", f64, stato_convoglio.volume_condotta, aria),
      v("aria_condotta", f64, stato_convoglio.aria_condotta, aria),
      v("pressione_colpo_riempimento", f64, stato_mezzo.pressione_colpo_riempimento, pressione),
      v("aria_serbatoio_ausiliario", f64, stato_convoglio.aria_serbatoio_ausiliario, aria),
      v("pressione_serbatoio_ausiliario", f64, stato_convoglio.pressione_serbatoio_ausiliario, pressione),
      v("volume_serbatoio_ausiliario", f64, stato_convoglio.volume_serbatoio_ausiliario, aria),
      v("e444r_taglio_trazione_freno", i32, stato_e444r.e444r_taglio_trazione_freno, verso),
      v("opzione_condotta_principale", i32, stato_convoglio.opzione_condotta_principale, bandiera),
      f("trazione_interrotta", i32, &stato_e444r.trazione_interrotta, &stato_e646.trazione_interrotta, &stato_taf.trazione_interrotta, verso),
      riservato(i32),
      v("e444r_stato_indicatore", i32, stato_e444r.e444r_stato_indicatore, stato),
      f("taglio_trazione_condotta", i32, &stato_e444r.taglio_trazione_condotta, &stato_e646.taglio_trazione_condotta, &stato_taf.taglio_trazione_condotta, verso),
      v("fattore_freno_velocita", f64, stato_mezzo.fattore_freno_velocita, fattore_freno),
      v("freno_alta_velocita", i32, stato_mezzo.freno_alta_velocita, verso),
      riservato(f64),
      v("pressione_riferimento_distributore", f64, stato_mezzo.pressione_riferimento_distributore, pressione),
      v("sovraccarico_condotta", f64, stato_mezzo.sovraccarico_condotta, pressione),
      v("tempo_colpo_riempimento", f64, stato_linea.tempo_colpo_riempimento, istante),
      v("compressore1_in_moto", i32, stato_mezzo.compressore1_in_moto, sommato),
      v("suono_compressori", i32, stato_suoni.suono_compressori, stato),
      v("compressore2_in_moto", i32, stato_mezzo.compressore2_in_moto, sommato),
      v("suono_compressore2", i32, stato_e646.suono_compressore2, stato),
      riservato(i32),
      v("portata_compressori", f64, stato_mezzo.portata_compressori, quantita),
      v("valvola_sicurezza_aperta", i32, stato_mezzo.valvola_sicurezza_aperta, verso),
      v("volume_serbatoi_principali", f64, stato_mezzo.volume_serbatoi_principali, aria),
      v("aria_serbatoi_principali", f64, stato_mezzo.aria_serbatoi_principali, aria),
      v("pressione_serbatoi_principali", f64, stato_corsa.pressione_serbatoi_principali, pressione),
      v("volume_condotta_principale", f64, stato_convoglio.volume_condotta_principale, aria),
      v("aria_condotta_principale", f64, stato_convoglio.aria_condotta_principale, aria),
      v("pressione_condotta_principale", f64, stato_mezzo.pressione_condotta_principale, pressione),
      v("riempimento_cilindri", f64, stato_mezzo.riempimento_cilindri, riempimento),
      v("riempimento_cilindri_precedente", f64, stato_mezzo.riempimento_cilindri_precedente, riempimento),
      v("consumo_condotta_principale", f64, stato_mezzo.consumo_condotta_principale, quantita),
      // --- Doors (from byte 944)
      v("modalita_porte", i32, stato_convoglio.modalita_porte, finito),
      v("spia_porte_chiuse", i32, stato_linea.spia_porte_chiuse, verso),
      v("scambio_viaggiatori_in_corso", i32, stato_linea.scambio_viaggiatori_in_corso, verso),
      v("tempo_chiusura_porte", f64, stato_linea.tempo_chiusura_porte, istante),
      v("tempo_blocco_porte", f64, stato_linea.tempo_blocco_porte, istante),
      v("stato_prerun_cb0", i32, stato_mezzo.stato_prerun_cb0, finito),
      v("stato_prerun_cf4", i32, stato_mezzo.stato_prerun_cf4, finito),
      v("porte_sinistre_aperte", i32, stato_mezzo.porte_sinistre_aperte, verso),
      v("porte_destre_aperte", i32, stato_mezzo.porte_destre_aperte, verso),
      v("taf_tasto_apertura_porte_sx", i32, stato_taf.taf_tasto_apertura_porte_sx, verso),
      v("taf_pulsante_apertura_porte_sx", i32, stato_taf.taf_pulsante_apertura_porte_sx, verso),
      v("comando_chiusura_porte_sinistre", i32, stato_mezzo.comando_chiusura_porte_sinistre, verso),
      v("comando_chiusura_porte_destre", i32, stato_mezzo.comando_chiusura_porte_destre, verso),
      v("tempo_moto_porte_aperte", f64, stato_linea.tempo_moto_porte_aperte, istante),
      // --- Line voltage, pantographs, batteries and switches (from byte 1012)
      v("tensione_linea_indicata", f64, stato_corsa.tensione_linea_indicata, tensione),
      v("tensione_linea_digitale", f64, stato_taf.tensione_linea_digitale, tensione),
      v("tensione_linea_pantografo2", f64, stato_taf.tensione_linea_pantografo2, tensione),
      v("tensione_pantografo", f64, stato_linea.tensione_pantografo, tensione),
      v("tensione_pantografo_precedente", f64, stato_mezzo.tensione_pantografo_precedente, tensione),
      v("tensione_alimentazione_tratta", f64, stato_linea.tensione_alimentazione_tratta, tensione),
      v("distanza_fluttuazione_tensione", f64, stato_linea.distanza_fluttuazione_tensione, finito),
      v("in_tratto_neutro", i32, stato_linea.in_tratto_neutro, verso),
      v("pantografo1_alzato", i32, stato_corsa.pantografo1_alzato, stato),
      v("pantografo2_alzato", i32, stato_corsa.pantografo2_alzato, stato),
      v("distanza_due_pantografi", f64, stato_mezzo.distanza_due_pantografi, finito),
      f("circuito_trazione_abilitato", i32, &stato_e444r.circuito_trazione_abilitato, &stato_e646.circuito_trazione_abilitato, nullptr, verso),
      v("intensita_arco", f64, stato_paesaggio.intensita_arco, arco),
      v("intensita_arco_disegnata", f64, stato_paesaggio.intensita_arco_disegnata, arco),
      v("dimensione_arco", f64, stato_paesaggio.dimensione_arco, arco),
      v("tensione_batterie", f64, stato_suoni.tensione_batterie, tensione),
      v("tensione_circuito_batterie", f64, stato_mezzo.tensione_circuito_batterie, tensione),
      // The battery's charge is divided by it: every drive's start takes it from its scenario, whose
      // load refuses a battery without capacity, before the battery runs (0 is the state before any
      // drive).
      v("capacita_batterie", i32, stato_mezzo.capacita_batterie, finito),
      v("carica_batterie", f64, stato_mezzo.carica_batterie, quantita),
      v("stadio_servizi_ausiliari", i32, stato_corsa.stadio_servizi_ausiliari, finito),
      v("soglia_batterie", f64, stato_mezzo.soglia_batterie, tensione),
      // The E.444R lights its first axle lamp with it, and the slip sounds add those lamps up.
      v("interruttore_batterie", i32, stato_mezzo.interruttore_batterie, entro(-2, 2)),
      v("interruttore_batterie_precedente", i32, stato_mezzo.interruttore_batterie_precedente, stato),
      v("interruttore_t1", i32, stato_mezzo.interruttore_t1, sommato),
      v("interruttore_t2", i32, stato_mezzo.interruttore_t2, sommato),
      v("interruttore_gs", i32, stato_mezzo.interruttore_gs, sommato),
      v("e646_pulsante_v", i32, stato_e646.e646_pulsante_v, stato),
      riservato(i32),
      v("e646_pulsante_c1", i32, stato_e646.e646_pulsante_c1, sommato),
      v("e646_pulsante_c2", i32, stato_e646.e646_pulsante_c2, sommato),
      v("interruttore_cd", i32, stato_mezzo.interruttore_cd, sommato),
      v("interruttore_vr", i32, stato_mezzo.interruttore_vr, sommato),
      v("interruttore_cc", i32, stato_mezzo.interruttore_cc, stato),
      v("comando_rec", i32, stato_mezzo.comando_rec, stato),
      v("spia_rec", i32, stato_corsa.spia_rec, stato),
      v("comando_chiusura_ir", i32, stato_mezzo.comando_chiusura_ir, stato),
      v("comando_apertura_ir", i32, stato_mezzo.comando_apertura_ir, stato),
      v("ir_chiuso", i32, stato_corsa.ir_chiuso, stato),
      v("interruttore_fari_bassi", i32, stato_mezzo.interruttore_fari_bassi, stato),
      v("interruttore_fari_alti", i32, stato_mezzo.interruttore_fari_alti, stato),
      v("taf_interruttore_test", i32, stato_taf.taf_interruttore_test, stato),
      v("taf_interruttore_freno_a_molla", i32, stato_taf.taf_interruttore_freno_a_molla, stato),
      riservato(i32),
      f("interruttore_bipolare", i32, &stato_e444r.interruttore_bipolare, &stato_e646.interruttore_bipolare, &stato_taf.interruttore_bipolare, stato),
      v("taf_pulsante_pannello", i32, stato_taf.taf_pulsante_pannello, stato),
      f("interruttore_primo_alzamento", i32, &stato_mezzo.interruttore_primo_alzamento, nullptr, &stato_taf.interruttore_primo_alzamento, stato),
      v("compressore_ausiliario_in_moto", i32, stato_suoni.compressore_ausiliario_in_moto, finito),
      v("suono_compressore_ausiliario", i32, stato_suoni.suono_compressore_ausiliario, stato),
      v("durata_suono_compressore_ausiliario", i32, stato_suoni.durata_suono_compressore_ausiliario, qualsiasi_intero),
      riservato(i32),
      // --- Hand brake, train brake and motion (from byte 1272)
      v("pressione_serbatoio_pantografo", f64, stato_mezzo.pressione_serbatoio_pantografo, pressione),
      v("volantino_freno_a_mano", f64, stato_mezzo.volantino_freno_a_mano, leva),
      f("rotazione_freno_a_mano", i32, &stato_e444r.rotazione_freno_a_mano, &stato_e646.rotazione_freno_a_mano, &stato_taf.rotazione_freno_a_mano, sommato),
      // The E.646 places its motor-exclusion switch at 12 e + 4 c + 5 as a whole number.
      f("esclusione_motori", i32, &stato_e444r.esclusione_motori, &stato_e646.esclusione_motori, nullptr, entro(0, 10)),
      v("rapidita_freno_convoglio", f64, stato_convoglio.rapidita_freno_convoglio, rapidita),
      v("quota_massa_frenata_ceppi", f64, stato_convoglio.quota_massa_frenata_ceppi, fattore_freno),
      v("posizione_treno", f64, stato_corsa.posizione_treno, posizione),
      v("velocita_treno", f64, stato_corsa.velocita_treno, velocita_treno),
      v("tetto_velocita_kmh", i32, stato_linea.tetto_velocita_kmh, kmh_linea),
      v("velocita_linea_avanti_kmh", i32, stato_corsa.velocita_linea_avanti_kmh, kmh_linea),
      v("trazione_inserita", i32, stato_mezzo.trazione_inserita, stato),
      v("ricalcola_freni", i32, stato_mezzo.ricalcola_freni, verso),
      v("frenatura_locomotiva", f64, stato_mezzo.frenatura_locomotiva, quantita),
      v("frenatura_carrello_2", f64, stato_taf.frenatura_carrello_2, quantita),
      riservato(i32),
      v("allungamento_treno", f64, stato_linea.allungamento_treno, distanza),
      f("incremento_allungamento", f64, &stato_mezzo.incremento_allungamento, nullptr, nullptr, distanza),
      // The switch zones, compared with the train's position.
      record("zone_scambi", numero_zone_scambi, numero_zone_scambi, stato_linea.zone_scambi.data(),
             {{f64, tipo_memoria::f64, offsetof(zona_scambio, inizio), finito}, {f64, tipo_memoria::f64, offsetof(zona_scambio, fine), finito}}),
      // --- Scoring, display options and running rules (from byte 1428)
      v("servizio_viaggiatori", i32, stato_convoglio.servizio_viaggiatori, finito),
      v("penalita_servizio", f64, stato_corsa.penalita_servizio, punti),
      v("penalita_conduzione", f64, stato_corsa.penalita_conduzione, punti),
      v("penalita_linea", f64, stato_corsa.penalita_linea, punti),
      v("errore_fermata", f64, stato_linea.errore_fermata, finito),
      v("eccesso_decelerazione", f64, stato_mezzo.eccesso_decelerazione, quantita),
      v("mostra_penalita", i32, stato_corsa.mostra_penalita, verso),
      v("mostra_pendenza", i32, stato_corsa.mostra_pendenza, verso),
      v("prossimo_controllo_velocita", f64, stato_linea.prossimo_controllo_velocita, istante),
      v("ultimo_controllo_condotta", f64, stato_linea.ultimo_controllo_condotta, istante),
      v("tempo_sovraccarico_condotta", f64, stato_corsa.tempo_sovraccarico_condotta, istante),
      v("mostra_tetto_velocita", i32, stato_corsa.mostra_tetto_velocita, verso),
      v("mostra_velocita_avanti", i32, stato_corsa.mostra_velocita_avanti, verso),
      v("limite_supero_tollerante", f64, stato_linea.limite_supero_tollerante, istante),
      v("indice_deviate_controllo", i32, stato_linea.indice_deviate_controllo, zona_velocita),
      v("indice_deviate_avanti", i32, stato_linea.indice_deviate_avanti, zona_velocita),
      v("indice_rallentamenti_controllo", i32, stato_linea.indice_rallentamenti_controllo, zona_velocita),
      v("indice_rallentamenti_avanti", i32, stato_linea.indice_rallentamenti_avanti, zona_velocita),
      v("posizione_partenza", f64, stato_linea.posizione_partenza, posizione),
      v("treno_mosso", i32, stato_linea.treno_mosso, verso),
      v("rele_massima_intervenuto", i32, stato_e444r.rele_massima_intervenuto, verso),
      v("punto_fermata", i32, stato_linea.punto_fermata, finito),
      // The speed checks count the restrictive signals met one by one, as a 32-bit whole number.
      v("segnali_restrittivi_consecutivi", i32, stato_linea.segnali_restrittivi_consecutivi, entro(-2147483648.0, 2147483646.0)),
      v("tipo_ultimo_segnale", i32, stato_linea.tipo_ultimo_segnale, stato),
      v("stato_segnale_avvicinato", i32, stato_linea.stato_segnale_avvicinato, stato),
      v("posizione_segnale_avvicinato", i32, stato_linea.posizione_segnale_avvicinato, distanza_intera),
      v("mostra_fps", i32, stato_corsa.mostra_fps, verso),
      v("tempo_conteggio_fotogrammi", f64, stato_corsa.tempo_conteggio_fotogrammi, istante),
      // The frame pacing's wait, which it keeps within 0 and 1e7 readings of the tick count (more
      // would hold each frame for minutes on the real clock), read as a count of readings. The frame
      // rate only enters its reckoning, whose result the pacing holds to that range.
      v("cicli_attesa_fotogramma", f64, stato_corsa.cicli_attesa_fotogramma, entro(0, 1e7)),
      v("fotogrammi_richiesti", i32, stato_corsa.fotogrammi_richiesti, finito),
      v("tempo_fine_scenario", f64, stato_corsa.tempo_fine_scenario, istante),
      v("mostra_progressiva", i32, stato_corsa.mostra_progressiva, verso),
      v("durata_messaggio", f64, stato_linea.durata_messaggio, istante),
      // As the message object gives it: 1 shown once the train stands, 2 the text ends the run, any
      // other shown at once.
      v("messaggio_attende_fermata", i32, stato_linea.messaggio_attende_fermata, finito),
      v("indice_messaggio", i32, stato_linea.indice_messaggio, finito),
      v("messaggio_con_pausa", i32, stato_linea.messaggio_con_pausa, verso),
      v("altezza_messaggio", i32, stato_linea.altezza_messaggio, parametro_oggetto),
      // --- Written orders, sudden signal closure and brake test (from byte 1632)
      a("ritardi_moduli", f64, 3, stato_linea.ritardi_moduli, istante),
      v("riservato_moduli", i32, stato_linea.riservato_moduli, finito),
      a("moduli_in_attesa", i32, 3, stato_linea.moduli_in_attesa, finito),
      v("modulo_autorizza_supero", i32, stato_linea.modulo_autorizza_supero, parametro_oggetto),
      v("consenso_supero_alla_fermata", i32, stato_linea.consenso_supero_alla_fermata, verso),
      v("stato_ripartenza_chiusura", i32, stato_linea.stato_ripartenza_chiusura, finito),
      v("ripartenza_consentita", i32, stato_linea.ripartenza_consentita, verso),
      v("messaggio_in_zona", i32, stato_linea.messaggio_in_zona, verso),
      v("chiusura_improvvisa_avvenuta", i32, stato_linea.chiusura_improvvisa_avvenuta, verso),
      v("modulo_dopo_chiusura", i32, stato_linea.modulo_dopo_chiusura, finito),
      v("messaggio_dopo_chiusura", i32, stato_linea.messaggio_dopo_chiusura, finito),
      v("ritardo_ordine_chiusura", i32, stato_linea.ritardo_ordine_chiusura, istante),
      v("chiusura_condizione_a", i32, stato_linea.chiusura_condizione_a, finito),
      v("chiusura_condizione_b", i32, stato_linea.chiusura_condizione_b, finito),
      v("chiusura_condizione_c", i32, stato_linea.chiusura_condizione_c, finito),
      v("durata_chiusura_segnale", f64, stato_linea.durata_chiusura_segnale, istante),
      v("durata_fase_chiusura", f64, stato_linea.durata_fase_chiusura, istante),
      v("stato_chiusura_segnale", i32, stato_linea.stato_chiusura_segnale, finito),
      v("chiusura_in_corso", i32, stato_linea.chiusura_in_corso, verso),
      v("limite_30_chiusura", i32, stato_linea.limite_30_chiusura, verso),
      v("fermata_prima_segnale", i32, stato_linea.fermata_prima_segnale, verso),
      v("autorizzazione_supero", i32, stato_linea.autorizzazione_supero, sommato),
      v("consenso_supero_segnale", i32, stato_linea.consenso_supero_segnale, sommato),
      v("segnale_superato_chiuso", i32, stato_linea.segnale_superato_chiuso, verso),
      v("tempo_superamento_segnale", f64, stato_linea.tempo_superamento_segnale, istante),
      v("riservato_supero", i32, stato_linea.riservato_supero, finito),
      v("messaggio_superamento", i32, stato_linea.messaggio_superamento, finito),
      v("chiusura_superata", i32, stato_linea.chiusura_superata, verso),
      v("frenatura_rilevata", i32, stato_linea.frenatura_rilevata, verso),
      v("tempo_da_chiusura", f64, stato_linea.tempo_da_chiusura, istante),
      v("tempo_frenatura_chiusura", f64, stato_linea.tempo_frenatura_chiusura, istante),
      v("supero_senza_frenatura", i32, stato_linea.supero_senza_frenatura, verso),
      v("stato_prova_freno", i32, stato_linea.stato_prova_freno, stato),
      riservato(i32),
      v("prova_freno_eseguita", i32, stato_linea.prova_freno_eseguita, verso),
      v("prova_freno_richiesta", i32, stato_linea.prova_freno_richiesta, verso),
      v("attesa_prova_freno", f64, stato_linea.attesa_prova_freno, istante),
      byte_riservati(2),
      // --- Stops, level crossings, cab view, reverser and sounds (from byte 1834)
      v("attesa_movimento_scaduta", i32, stato_linea.attesa_movimento_scaduta, verso),
      v("trazione_in_sosta", i32, stato_linea.trazione_in_sosta, verso),
      v("ultimo_blocco_suoni", i32, stato_suoni.ultimo_blocco_suoni, sezione),
      v("stato_pl_senza_barriere", i32, stato_linea.stato_pl_senza_barriere, finito),
      v("parametro_suono_pl", i32, stato_suoni.parametro_suono_pl, finito),
      v("velocita_pl_kmh", i32, stato_linea.velocita_pl_kmh, parametro_oggetto),
      // The window's layout adds the cab's height and its scroll into the view's height, the panels'
      // rows and the boxes' places, in whole pixels.
      v("altezza_cabina", i32, stato_corsa.altezza_cabina, entro(0, 602)),
      v("scorrimento_cabina", i32, stato_corsa.scorrimento_cabina, fino_a("scorrimento_cabina_massimo")),
      v("scorrimento_cabina_massimo", i32, stato_corsa.scorrimento_cabina_massimo, entro(0, 300)),
      v("mouse_su_pannello", i32, stato_corsa.mouse_su_pannello, verso),
      riservato(i32),
      // The E.646's reverser takes the knob's position as a 32-bit whole number.
      v("manopola_invertitore", f64, stato_e646.manopola_invertitore, entro(-2147483648.0, 2147483647.0)),
      v("invertitore", i32, stato_mezzo.invertitore, sommato),
      f("comando_invertitore", i32, &stato_e444r.comando_invertitore, &stato_e646.comando_invertitore, &stato_taf.comando_invertitore, sommato),
      riservato(f64),
      riservato(f64),
      riservato(i32),
      v("leva_invertitore", f64, stato_mezzo.leva_invertitore, leva),
      v("ventilazione_motori", i32, stato_mezzo.ventilazione_motori, stato),
      v("suono_compressori", i32, stato_suoni.suono_compressori, stato),
      v("suono_compressore2", i32, stato_e646.suono_compressore2, stato),
      v("suono_galleria_attivo", i32, stato_suoni.suono_galleria_attivo, verso),
      v("forza_frenatura", f64, stato_mezzo.forza_frenatura, forza),
      v("frenatura_ceppi", f64, stato_mezzo.frenatura_ceppi, forza),
      v("frenatura_dischi", f64, stato_mezzo.frenatura_dischi, forza),
      riservato(f64),
      // 0 quiet, 1 application or release air, 2 the emergency blast, 3 the blast died away.
      v("stato_suono_freno", i32, stato_suoni.stato_suono_freno, finito),
      v("suono_rs_avviato", i32, stato_suoni.suono_rs_avviato, verso),
      v("suono_slittamento_attivo", i32, stato_suoni.suono_slittamento_attivo, verso),
      v("suono_sabbia_attivo", i32, stato_mezzo.suono_sabbia_attivo, verso),
      v("volume_suono_freno", f64, stato_suoni.volume_suono_freno, volume),
      v("volume_suono_freno_precedente", f64, stato_suoni.volume_suono_freno_precedente, volume),
      v("stato_suono_disinserzione", i32, stato_e444r.stato_suono_disinserzione, stato),
      // --- Independent brake, brake forces and wheel lock (from byte 2006)
      v("leva_freno_moderabile", f64, stato_mezzo.leva_freno_moderabile, leva),
      f("velocita_freno_moderabile", f64, &stato_e444r.velocita_freno_moderabile, &stato_e646.velocita_freno_moderabile, &stato_taf.velocita_freno_moderabile, rapidita),
      f("freno_moderabile_trascinamento", f64, &stato_e444r.freno_moderabile_trascinamento, &stato_e646.freno_moderabile_trascinamento, &stato_taf.freno_moderabile_trascinamento, trascinamento),
      coppia("punta_freno_moderabile", &punto_cabina::x, &punto_cabina::y, &stato_mezzo.punta_freno_moderabile, &punto_cabina::x, &stato_mezzo.punta_freno_moderabile, pixel),
      v("livello_freno_moderabile", f64, stato_mezzo.livello_freno_moderabile, leva),
      v("pressione_cilindri_1", f64, stato_mezzo.pressione_cilindri_1, pressione),
      v("pressione_cilindri_2", f64, stato_taf.pressione_cilindri_2, pressione),
      v("livello_freno_moderabile_rapido", f64, stato_mezzo.livello_freno_moderabile_rapido, leva),
      v("forza_freno_moderabile", f64, stato_mezzo.forza_freno_moderabile, forza),
      v("forza_freno_moderabile_precedente", f64, stato_mezzo.forza_freno_moderabile_precedente, forza),
      riservato(f64),
      // The E.646's slip test takes the traction's excess over its adhesion limit, less this force, in
      // tenths of that limit as a 32-bit whole number.
      v("forza_frenante_motrice", f64, stato_mezzo.forza_frenante_motrice, entro(-1e9, 1e9)),
      v("forza_frenante_carrello2", f64, stato_taf.forza_frenante_carrello2, forza),
      v("tempo_aderenza_aumentata", f64, stato_mezzo.tempo_aderenza_aumentata, istante),
      v("aderenza_aggiunta", f64, stato_mezzo.aderenza_aggiunta, forza),
      v("ultimo_addebito_pattinamento", f64, stato_mezzo.ultimo_addebito_pattinamento, istante),
      v("pattinamento", i32, stato_mezzo.pattinamento, verso),
      v("taglio_trazione_pattinamento", i32, stato_mezzo.taglio_trazione_pattinamento, verso),
      riservato(i32),
      v("pattinamento_inizio", i32, stato_mezzo.pattinamento_inizio, verso),
      v("tempo_pattinamento", f64, stato_mezzo.tempo_pattinamento, istante),
      f("trazione_contro_moto", i32, &stato_mezzo.trazione_contro_moto, nullptr, nullptr, verso),
      // --- Weather and sky (from byte 2162)
      v("visibilita_nebbia", f64, stato_paesaggio.visibilita_nebbia, visibilita),
      v("visibilita_nebbia_obiettivo", f64, stato_paesaggio.visibilita_nebbia_obiettivo, visibilita),
      v("posizione_banco_nebbia", f64, stato_paesaggio.posizione_banco_nebbia, distanza_intera),
      v("riga_nebbia", i32, stato_paesaggio.riga_nebbia, pixel),
      v("visibilita_banco_nebbia", i32, stato_paesaggio.visibilita_banco_nebbia, visibilita),
      v("ingresso_nebbia", f64, stato_paesaggio.ingresso_nebbia, quantita),
      v("banco_nebbia_visto", i32, stato_corsa.banco_nebbia_visto, verso),
      v("distanza_nebbia", f64, stato_paesaggio.distanza_nebbia, visibilita),
      record("stelle", 10002, 10002, p.stelle.data(),
             {{i16, tipo_memoria::i16, offsetof(StatoPaesaggio::record_punto_cielo, x), punto_cielo},
              {i16, tipo_memoria::i16, offsetof(StatoPaesaggio::record_punto_cielo, y), punto_cielo},
              {u8, tipo_memoria::u8, offsetof(StatoPaesaggio::record_punto_cielo, peso), entro(0, 255)}}),
      record("punti_stelle_a", 10005, 10005, p.punti_stelle[0].data(),
             {{i32, tipo_memoria::i32, offsetof(platform::Punto, x), pixel}, {i32, tipo_memoria::i32, offsetof(platform::Punto, y), pixel}}),
      record("punti_stelle_b", 10005, 10005, p.punti_stelle[1].data(),
             {{i32, tipo_memoria::i32, offsetof(platform::Punto, x), pixel}, {i32, tipo_memoria::i32, offsetof(platform::Punto, y), pixel}}),
      // The stars read, 10,001 at most; the sky is drawn up to the entry of that index, the table's last.
      v("numero_stelle", i32, stato_paesaggio.numero_stelle, entro(0, 10001)),
      v("intensita_pioggia", f64, stato_paesaggio.intensita_pioggia, finito),
      v("intensita_pioggia_obiettivo", f64, stato_paesaggio.intensita_pioggia_obiettivo, finito),
      record("punti_pioggia", 4005, 4005, p.punti_pioggia.data(),
             {{i32, tipo_memoria::i32, offsetof(platform::Punto, x), pixel}, {i32, tipo_memoria::i32, offsetof(platform::Punto, y), pixel}}),
      // --- Structures near the train (from byte 244364)
      v("distanza_uscita_galleria", i32, stato_paesaggio.distanza_uscita_galleria, distanza_vista),
      v("lunghezza_residua_cavalcavia", i32, stato_corsa.lunghezza_residua_cavalcavia, distanza_vista),
      v("distanza_oggetto", f64, vista.distanza_oggetto, distanza_vista),
      v("distanza_segnale", f64, stato_segnaletica.distanza_segnale, distanza_vista),
      v("distanza_marmotta", f64, stato_segnaletica.distanza_marmotta, distanza_vista),
      // --- Simulated train ahead (from byte 244396)
      v("treno_avanti_ricerca", i32, stato_linea.treno_avanti_ricerca, sezione),
      v("treno_avanti_segmento", i32, stato_linea.treno_avanti_segmento, sezione),
      v("treno_avanti_azzera", i32, stato_linea.treno_avanti_azzera, verso),
      // The train ahead's performance k: below 0 its acceleration and braking are rates of the wrong
      // sign, and its braking curves have no value.
      v("treno_avanti_parametro", i32, stato_linea.treno_avanti_parametro, entro(0, 2147483647.0)),
      v("treno_avanti_posizione", f64, stato_linea.treno_avanti_posizione, distanza_intera),
      v("treno_avanti_distanza_partenza", f64, stato_linea.treno_avanti_distanza_partenza, finito),
      v("treno_avanti_ora_partenza", f64, stato_linea.treno_avanti_ora_partenza, istante),
      v("treno_avanti_fine", f64, stato_linea.treno_avanti_fine, distanza_intera),
      v("treno_avanti_distanza_minima", f64, stato_linea.treno_avanti_distanza_minima, finito),
      v("treno_avanti_velocita", f64, stato_linea.treno_avanti_velocita, limite_treno_avanti),
      v("treno_avanti_velocita_obiettivo", f64, stato_linea.treno_avanti_velocita_obiettivo, obiettivo_treno_avanti),
      record("treno_avanti_limiti", numero_limiti_treno_avanti, numero_limiti_treno_avanti, stato_linea.treno_avanti_limiti_ordini.data(),
             {{f64, tipo_memoria::f64, offsetof(record_limite_treno_avanti, velocita), limite_treno_avanti},
              {f64, tipo_memoria::f64, offsetof(record_limite_treno_avanti, posizione), finito}}),
      record("treno_avanti_limiti", numero_limiti_treno_avanti, numero_limiti_treno_avanti, stato_linea.treno_avanti_limiti_deviate.data(),
             {{f64, tipo_memoria::f64, offsetof(record_limite_treno_avanti, velocita), limite_treno_avanti},
              {f64, tipo_memoria::f64, offsetof(record_limite_treno_avanti, posizione), finito}}),
      record("treno_avanti_limiti", numero_limiti_treno_avanti, numero_limiti_treno_avanti, stato_linea.treno_avanti_limiti_rallentamenti.data(),
             {{f64, tipo_memoria::f64, offsetof(record_limite_treno_avanti, velocita), limite_treno_avanti},
              {f64, tipo_memoria::f64, offsetof(record_limite_treno_avanti, posizione), finito}}),
      v("treno_avanti_fermata", f64, stato_linea.treno_avanti_fermata, finito),
      v("treno_avanti_sosta", f64, stato_linea.treno_avanti_sosta, istante),
      v("treno_avanti_in_marcia", i32, stato_linea.treno_avanti_in_marcia, verso),
      v("treno_avanti_fermo", i32, stato_linea.treno_avanti_fermo, verso),
      v("treno_avanti_codice", i32, stato_linea.treno_avanti_codice, finito),
      v("treno_avanti_origine", i32, stato_linea.treno_avanti_origine, distanza_intera),
      v("treno_avanti_occupazione", i32, stato_linea.treno_avanti_occupazione, distanza_intera),
      v("treno_avanti_riferimento", i32, stato_linea.treno_avanti_riferimento, finito),
      v("segnale_occupato", i32, stato_corsa.segnale_occupato, finito),
      v("segnale_occupato_posizione", i32, stato_corsa.segnale_occupato_posizione, finito),
      // --- Coupling and shunting (from byte 244900)
      // The coupling picture is made and scanned at its size.
      v("altezza_immagine_aggancio", i32, stato_paesaggio.altezza_immagine_aggancio, entro(0, 10000)),
      v("larghezza_immagine_aggancio", i32, stato_paesaggio.larghezza_immagine_aggancio, entro(0, 10000)),
      a("sagoma_aggancio", f64, 2, stato_paesaggio.sagoma_aggancio, entro(-1000, 1000)),
      v("distanza_aggancio", f64, stato_paesaggio.distanza_aggancio, distanza),
      v("distanza_aggancio_precedente", f64, stato_paesaggio.distanza_aggancio_precedente, distanza),
      v("forza_aggancio", f64, stato_paesaggio.forza_aggancio, forza),
      v("carica_condotta_aggancio", f64, stato_paesaggio.carica_condotta_aggancio, quantita),
      v("stato_aggancio", i32, stato_paesaggio.stato_aggancio, stato),
      v("lunghezza_treno_aggancio", f64, stato_paesaggio.lunghezza_treno_aggancio, distanza),
      v("treno_fermo_aggancio", i32, stato_paesaggio.treno_fermo_aggancio, verso),
      v("penalita_velocita_aggancio", i32, stato_paesaggio.penalita_velocita_aggancio, verso),
      riservato(i32),
      v("aggancio_visibile", i32, stato_paesaggio.aggancio_visibile, verso),
      v("fase_taglio", i32, stato_linea.fase_taglio, finito),
      v("ripresa_scenario", i32, stato_linea.ripresa_scenario, stato),
      v("arrivo_capolinea", i32, stato_linea.arrivo_capolinea, verso),
      v("manovra_conclusa", i32, stato_linea.manovra_conclusa, verso),
      // --- Background sound and speed recorder (from byte 245000)
      a("suono_fondo_codici", i32, 3, stato_suoni.suono_fondo_codici, parametro_intero),
      v("suono_fondo_controllato", i32, stato_corsa.suono_fondo_controllato, verso),
      v("zona_offset_carta", f64, stato_documenti.zona_offset_carta, finito),
      controllo("zona_estrai", genere_campo::menu_zona, f1.zona_estrai, bandiera_vb),
      // --- E.444R and E.646 traction (from byte 245028)
      v("e444r_corrente_regolazione", f64, stato_e444r.e444r_corrente_regolazione, corrente),
      v("leva_regolazione_avviamento", f64, stato_mezzo.leva_regolazione_avviamento, leva),
      v("velocita_leva_regolazione_avviamento", f64, stato_e444r.velocita_leva_regolazione_avviamento, rapidita),
      v("leva_regolazione_avviamento_trascinamento", f64, stato_e444r.leva_regolazione_avviamento_trascinamento, trascinamento),
      v("corsa_leva_regolazione_avviamento", i32, stato_e444r.corsa_leva_regolazione_avviamento, pixel),
      // The controller's notch: readers step back from it by one; the E.444R's motor current takes the
      // notch's resistor from its table of 71.
      proprio(v("posizione_combinatore", i32, stato_mezzo.posizione_combinatore, entro(0, 100)), famiglia_e444r, 0, 0,
              entro(0, 70)),
      // The E.646 takes the notch in force from the handle's position, a notch of its table.
      v("e646_posizione_roncola", f64, stato_e646.e646_posizione_roncola, entro(-1, 2)),
      // The E.646 places its handle from the notch selected, stepping it past the economy notches.
      v("e646_tacca_selezionata", i32, stato_e646.e646_tacca_selezionata, entro(0, 100)),
      v("e444r_tempo_transizione", f64, stato_e444r.e444r_tempo_transizione, istante),
      f("tempo_passo_indebolimento", f64, &stato_e444r.tempo_passo_indebolimento, &stato_e646.tempo_passo_indebolimento, nullptr, istante),
      v("e444r_limite_velocita_superato", i32, stato_e444r.e444r_limite_velocita_superato, verso),
      f("e444r_indicatore_combinazione", i32, &stato_e444r.e444r_indicatore_combinazione, nullptr, nullptr, verso),
      v("e444r_ora_ventilatori", f64, stato_e444r.e444r_ora_ventilatori, istante_monotono),
      v("e444r_spia_compressori", i32, stato_e444r.e444r_spia_compressori, stato),
      v("tensione_gs1", f64, stato_mezzo.tensione_gs1, tensione),
      v("tensione_gs2", f64, stato_mezzo.tensione_gs2, tensione),
      v("percentuale_massa_frenata", i32, stato_convoglio.percentuale_massa_frenata, finito),
      // --- Axles and wheel slip (from byte 245136)
      // The E.646 counts its tripped over-current relays in the first element (up to all six).
      // The slip sounds count the slipping axles by adding these lamps up.
      proprio(a("stato_assi", i32, 9, stato_mezzo.stato_assi, entro(-2, 2)), famiglia_e646, 0, 0, entro(0, 6)),
      copia_disegno(a("stato_assi_disegnato", i32, 9, stato_mezzo.stato_assi_disegnato, spia)),
      a("intervento_assi", i32, 9, stato_mezzo.intervento_assi, spia),
      a("tempi_assi", f64, 9, stato_mezzo.tempi_assi, istante),
      a("grandezze_assi", f64, 9, stato_mezzo.grandezze_assi, quantita),
      a("tempo_slittamento_cumulato_assi", f64, 9, stato_mezzo.tempo_totale_slittamento_assi, istante),
      copia_disegno(a("intervento_assi_disegnato", i32, 9, stato_mezzo.intervento_assi_disegnato, spia)),
      a("durate_slittamento_assi", f64, 9, stato_mezzo.durate_slittamento_assi, istante),
      a("riserva_assi", f64, 9, stato_mezzo.riserva_assi, quantita),
      v("tempo_slittamento_1", f64, stato_mezzo.tempo_slittamento_1, istante),
      v("tempo_slittamento_2", f64, stato_mezzo.tempo_slittamento_2, istante),
      famiglie("temperatura_reostato", f64, 4, &stato_e444r.temperatura_reostato, &stato_e646.temperatura_reostato, nullptr, finito),
      v("aria_serbatoio_pantografo", f64, stato_mezzo.aria_serbatoio_pantografo, aria),
      // --- E.646 combinations and 642 consist (from byte 245696)
      // The E.646 works out its characteristics' table index (combination + 4) and its CEM's drum
      // positions (4 c + 12 e + 5) from the combinations as whole numbers, and steps its target one
      // by one.
      v("e646_combinazione", i32, stato_e646.e646_combinazione, entro(0, 3)),
      v("e646_combinazione_obiettivo", i32, stato_e646.e646_combinazione_obiettivo, entro(0, 3)),
      v("e646_combinazione_richiesta", i32, stato_e646.e646_combinazione_richiesta, entro(0, 3)),
      v("composizione_642_parentesi", i32, stato_convoglio.composizione_642_parentesi, verso),
      riservato(i32),
      riservato(i32),
      a("posizioni_642", f64, 4, stato_convoglio.posizioni_642, finito),
      // --- TAF unit (from byte 245752)
      v("avviamento_in_corso", i32, stato_taf.avviamento_in_corso, verso),
      copia_disegno(v("stato_avviamento_disegnato", i32, stato_taf.stato_avviamento_disegnato, finito)),
      v("tempo_avviamento", f64, stato_taf.tempo_avviamento, istante),
      v("tempo_attesa_avviamento", f64, stato_taf.tempo_attesa_avviamento, istante),
      v("tempo_accensione", f64, stato_taf.tempo_accensione, istante),
      v("tempo_accensione_oltre", f64, stato_taf.tempo_accensione_oltre, istante),
      v("carrello_1_abilitato", i32, stato_taf.carrello_1_abilitato, verso),
      v("carrello_2_abilitato", i32, stato_taf.carrello_2_abilitato, verso),
      v("guasto_carrello_1", i32, stato_taf.guasto_carrello_1, verso),
      v("guasto_carrello_2", i32, stato_taf.guasto_carrello_2, verso),
      v("tempo_guasto", f64, stato_taf.tempo_guasto, istante),
      v("velocita_alta_taf", i32, stato_taf.velocita_alta_taf, verso),
      a("esclusioni_taf", i32, 1, stato_taf.esclusioni_taf, qualsiasi_intero),
      v("sforzo_impostato", f64, stato_taf.sforzo_impostato, forza),
      v("sforzo_impostato_disegnato", f64, stato_taf.sforzo_impostato_disegnato, forza),
      v("corrente_impostata", f64, stato_taf.corrente_impostata, corrente),
      v("leva_coppia_automatica", f64, stato_taf.leva_coppia_automatica, leva),
      v("leva_coppia_automatica_disegnata", f64, stato_taf.leva_coppia_automatica_disegnata, leva),
      v("leva_coppia_manuale", f64, stato_taf.leva_coppia_manuale, leva),
      v("leva_coppia_manuale_disegnata", f64, stato_taf.leva_coppia_manuale_disegnata, leva),
      v("modo_trazione_taf", i32, stato_taf.modo_trazione_taf, finito),
      v("leva_velocita", f64, stato_taf.leva_velocita, leva),
      v("leva_velocita_disegnata", f64, stato_taf.leva_velocita_disegnata, finito),
      v("velocita_impostata", i32, stato_taf.velocita_impostata, kmh),
      copia_disegno(v("velocita_impostata_disegnata", i32, stato_taf.velocita_impostata_disegnata, finito)),
      v("sforzo_carrello_1", f64, stato_taf.sforzo_carrello_1, forza),
      v("sforzo_carrello_2", f64, stato_taf.sforzo_carrello_2, forza),
      v("sforzo_disegnato", f64, stato_taf.sforzo_disegnato, forza),
      a("suono_motori_taf", f64, 2, stato_taf.suono_motori_taf, finito),
      v("richiesta_compressore", i32, stato_taf.richiesta_compressore, verso),
      v("chiave_banco", i32, stato_mezzo.chiave_banco, verso),
      v("taf_stato_accensione", i32, stato_taf.taf_stato_accensione, stato),
      v("tensione_linea_entro_limite", i32, stato_taf.tensione_linea_entro_limite, verso),
      v("taglio_trazione_taf", i32, stato_taf.taglio_trazione_taf, verso),
      v("taglio_trazione_taf_segnalato", i32, stato_taf.taglio_trazione_taf_segnalato, verso),
      // --- Configuration controls, each value a 32-bit copy of the control's state (from byte 245972)
      controllo("Combo_mezzo_di_trazione", genere_campo::lista, cc.Combo_mezzo_di_trazione, lista),
      controllo("Combo_rotabili_tipo", genere_campo::lista, cc.Combo_rotabili_tipo[0], lista),
      controllo("Combo_rotabili_numero", genere_campo::lista, cc.Combo_rotabili_numero[0], lista),
      controllo("Combo_rotabili_freno_escluso", genere_campo::lista, cc.Combo_rotabili_freno_escluso[0], lista),
      controllo("Combo_rotabili_tipo", genere_campo::lista, cc.Combo_rotabili_tipo[1], lista),
      controllo("Combo_rotabili_numero", genere_campo::lista, cc.Combo_rotabili_numero[1], lista),
      controllo("Combo_rotabili_freno_escluso", genere_campo::lista, cc.Combo_rotabili_freno_escluso[1], lista),
      controllo("Combo_rotabili_tipo", genere_campo::lista, cc.Combo_rotabili_tipo[2], lista),
      controllo("Combo_rotabili_numero", genere_campo::lista, cc.Combo_rotabili_numero[2], lista),
      controllo("Combo_rotabili_freno_escluso", genere_campo::lista, cc.Combo_rotabili_freno_escluso[2], lista),
      controllo("Combo_rotabili_tipo", genere_campo::lista, cc.Combo_rotabili_tipo[3], lista),
      controllo("Combo_rotabili_numero", genere_campo::lista, cc.Combo_rotabili_numero[3], lista),
      controllo("Combo_rotabili_freno_escluso", genere_campo::lista, cc.Combo_rotabili_freno_escluso[3], lista),
      controllo("Check_condotta_principale", genere_campo::casella, cc.Check_condotta_principale, casella),
      controllo("Check3(0)", genere_campo::casella, cc.Check3[0], casella),
      controllo("Option1", genere_campo::opzioni, cc.Option1, finito),
      controllo("Combo_taf", genere_campo::lista, cc.Combo_taf, lista, true),
      controllo("Combo3(0)", genere_campo::lista, cc.Combo3[0], lista),
      controllo("Combo3(1)", genere_campo::lista, cc.Combo3[1], lista),
      controllo("Check3(1)", genere_campo::casella, cc.Check3[1], casella),
      controllo("Combo_642", genere_campo::lista, cc.Combo_642, lista, true),
      controllo("Combo3(2)", genere_campo::lista, cc.Combo3[2], lista),
      controllo("Combo3(3)", genere_campo::lista, cc.Combo3[3], lista),
      controllo("Combo3(4)", genere_campo::lista, cc.Combo3[4], lista),
      controllo("Check3(2)", genere_campo::casella, cc.Check3[2], casella),
      // --- Pictures, each preceded by its upper bound (from byte 246072)
      immagine("pixel_aggancio_uscita", p.pixel_aggancio_uscita),
      immagine("pixel_aggancio", p.pixel_aggancio),
      immagine("pixel_sfondo", p.pixel_sfondo),
  };
  return campi;
}

}  // namespace

const std::vector<campo_stato_simulazione>& campi_stato_simulazione() {
  // Every place named is a global owner or a control that lives until the program ends.
  static const std::vector<campo_stato_simulazione> campi = costruisci_campi();
  return campi;
}

const dominio_valore& dominio_membro(const campo_stato_simulazione& c, int32_t famiglia, int32_t k, uint32_t m) {
  if (m == 0 && famiglia >= 0)
    for (const dominio_famiglia& d : c.domini_famiglia)
      if (d.famiglia == famiglia && k >= d.primo && k <= d.ultimo) return d.dominio;
  return c.membri[m].dominio;
}

void* luogo_campo(const campo_stato_simulazione& c, int32_t famiglia) {
  if (famiglia >= 0 && static_cast<size_t>(famiglia) < numero_famiglie_campi &&
      c.luoghi[static_cast<size_t>(famiglia)] != nullptr)
    return c.luoghi[static_cast<size_t>(famiglia)];
  for (void* l : c.luoghi)
    if (l != nullptr) return l;
  return nullptr;
}

size_t dimensione_campo(const campo_stato_simulazione& c) {
  switch (c.genere) {
    case genere_campo::riservato:
      return c.byte_riservati;
    case genere_campo::valore: {
      size_t record = 0;
      for (uint32_t m = 0; m < c.numero_membri; ++m) {
        const tipo_file t = c.membri[m].file;
        record += t == tipo_file::f64 ? 8 : t == tipo_file::i32 ? 4 : t == tipo_file::i16 ? 2 : 1;
      }
      return record * static_cast<size_t>(c.numero);
    }
    default:
      return 4;
  }
}

int64_t scostamento_campo(const char* nome) {
  int64_t scostamento = 0;
  for (const campo_stato_simulazione& c : campi_stato_simulazione()) {
    if (std::strcmp(c.nome, nome) == 0) return scostamento;
    if (c.genere == genere_campo::immagine) return -1;
    scostamento += static_cast<int64_t>(dimensione_campo(c));
  }
  return -1;
}

size_t dimensione_fissa_stato_simulazione() {
  size_t n = 0;
  for (const campo_stato_simulazione& c : campi_stato_simulazione()) {
    if (c.genere == genere_campo::immagine) break;
    n += dimensione_campo(c);
  }
  return n;
}

double massimo_dominio(const dominio_valore& d, double lunghezza_linea, double campo) {
  switch (d.superiore) {
    case dominio_valore::limite::linea:
      return lunghezza_linea + d.massimo;
    case dominio_valore::limite::sezioni:
      return std::floor(lunghezza_linea / 50) + d.massimo;
    case dominio_valore::limite::campo:
      return campo;
    case dominio_valore::limite::fisso:
      break;
  }
  return d.massimo;
}
