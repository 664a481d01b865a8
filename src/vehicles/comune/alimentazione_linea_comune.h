// The line supply as the vehicle families work it alike, in small routines: the pantographs'
// timers and command rule, the contact wire under a pantograph, the sweep of the way run in a frame,
// the messages of a zone entered wrongly, supply gaps, arcing points, the line's resistance, the
// current follower, the line voltmeter and the running with both pantographs raised; and the
// locomotives' whole line supply over each one's own distances and fields. Each family's own step
// calls these with its own values.
#pragma once

#include <cstdint>
#include <functional>

#include "line/record_scenario.h"
#include "platform/timer.h"

// Starts a pantograph's raising or lowering timer (4 s up, 1 s down), stopping the opposite one;
// nothing when it already runs.
void avvia_alzata_pantografo(platform::Timer& alza, platform::Timer& abbassa);
void avvia_abbassamento_pantografo(platform::Timer& alza, platform::Timer& abbassa);

// One pantograph's switch and its copy as last drawn, its delay timers and whether it stands
// raised (1), for the command rule.
struct comando_pantografo {
  int32_t interruttore, interruttore_disegnato;
  platform::Timer& alza;
  platform::Timer& abbassa;
  int32_t alzato;
};

// What the command rule asked of a pantograph in this frame: raised (1), lowered (2) or nothing.
enum class movimento_comandato { nessuno = 0, alzata = 1, abbassamento = 2 };

// The pantograph command rule. When its switch or the battery contactor changed since the last
// frame: the switch on with the battery asks the raise (its timer started with more than 4 bar in
// the pantograph reservoir); the switch off with the battery, or the battery just lost, asks the
// lowering. Then a pantograph commanded up while the reservoir was low rises as soon as the
// pressure allows, and a raised one whose switch or battery is off is lowered. `alzata_permessa`
// false holds every raise (the TAF's start-up). Returns the movement asked by the change.
movimento_comandato comanda_pantografo(const comando_pantografo& p, bool alzata_permessa = true);

// A locomotive's two pantographs commanded by the rule above, the movement each was asked kept
// (stato_mezzo.movimento_pantografo1 and 2); below 1.5 bar in the pantograph reservoir both drop;
// with neither raised the line gives no voltage.
void comanda_pantografi_locomotiva();

// The contact wire under a raised pantograph at x: 1 live wire, 2 + the class of a neutral section
// (its third parameter: 2 for class 0, 3 for class 1, 4 for class 2, which has no wire), 4 where no
// contact wire stands at x or 50 m beyond. A place before the line's start reads as live wire.
int32_t contatto_linea_aerea(double x);
// The same under a pantograph at x that stands raised (`alzato` above 0); 0 under a lowered one.
int32_t contatto_pantografo(double x, int32_t alzato);

// The object of kind `tipo` in the section of position p (m); null when there is none.
const record_oggetto_linea* oggetto_sezione_posizione(double p, int tipo);

// The pending message of the line supply (its code, 200 to 205; 0 none) set and the message timer
// (the hidden form's Timer1, 3 s) started.
void avvia_messaggio_linea(int32_t& pendente, int32_t codice);
// When the message timer has run out, the pending message shown and cleared (cleared before its box
// opens, since the timers run while it is open): text 2 x code, codes 201 and 204 as information,
// the others ending the run.
void mostra_messaggio_linea(int32_t& pendente);
// The message timer (the hidden form's Timer1).
platform::Timer& timer_messaggi_linea();

// The size of the arc a pantograph strikes leaving the wire under the current `corrente` (A):
// |I|^0.2 - 0.3, not below 0.
double arco_da_corrente(double corrente);
// A locomotive's pantographs lost under the current `corrente`: the arc of size a (arco_da_corrente)
// dips the voltage by (a + 1) x 10 into `caduta_arco`, is drawn 50 a^3 + 100 wide, with intensity a
// (0.8 a when `ridotto`, the rear pantograph's).
void arco_distacco_locomotiva(double corrente, bool ridotto, double& caduta_arco);

// The class of an arcing point: its first parameter, a negative one taken as 0.
int32_t classe_punto_arco(const record_oggetto_linea& oggetto);

// The line supply at the start of a run: the message timer stopped and no message pending
// (`messaggio`), the section's voltage, impedance class and supply mode taken as at a start
// (calcola_tensione_linea), no current drawn (`corrente`, A).
void avvia_alimentazione_linea(int32_t& messaggio, double& classe_impedenza, int32_t& impedenza_da_tensione,
                               int32_t& modo_alimentazione, double& corrente);

// The pantographs' sweep over the way run since the last frame: `posizione`, the place swept last,
// moved to the train's position in steps of 0.45 m, `passo` called at each place; a jump of more
// than 20 m, or of less than a step, is taken at once (the bound of 45 steps also holds for a
// position that is no number).
void spazza_pantografi(double& posizione, const std::function<void()>& passo);

// A locomotive's line supply as the shared rules keep it: its pantographs' distances behind the
// train's position (m), its rule for the pantographs lost under load (pantografi_persi_sotto_carico:
// message 203 over a pending message, or only when none pends), the place its sweep reached, the
// current it draws from the line (A), the wire under each pantograph (contatto_pantografo), the
// pending message, the cut under way (its arc struck), the warning of a neutral section given, the
// bridge of a neutral section by both pantographs and its penalty given, the arc's dip, the supply
// gap's time left, its arcing point's single arc struck and the random arc's time left, the
// impedance class, whether it follows the voltage and the supply mode (calcola_tensione_linea), and
// whether its traction circuit is enabled. Each locomotive fills it by name (designated
// initialisers, in this order), so that no two fields of one type can change places unseen.
struct linea_locomotiva {
  double arretramento1, arretramento2;
  bool perdita_su_messaggio_pendente;
  double& posizione_pantografi;
  double& corrente;
  int32_t& contatto1;
  int32_t& contatto2;
  int32_t& codice_messaggio;
  int32_t& taglio_in_corso;
  int32_t& avviso_dato;
  int32_t& ponte;
  int32_t& penalita_ponte_data;
  double& caduta_arco;
  double& tempo_interruzione;
  int32_t& arco_fatto;
  double& durata_arco;
  double& resistenza_linea;
  int32_t& resistenza_da_tensione;
  int32_t& modo_alimentazione;
  int32_t circuito_trazione_abilitato;
};

// A locomotive's line at the start of a run: avvia_alimentazione_linea, the sweep's cut, warning and
// bridge penalty and the single arc cleared.
void avvia_linea_locomotiva(const linea_locomotiva& l);

// A locomotive's line in a frame up to the current it draws: the section's voltage, the pantographs'
// commands (comanda_pantografi_locomotiva), the sweep of the way run since the last frame (below),
// the supply gaps, its arcing point (punto_arco_locomotiva), the arc's dip and the point's loss
// (cadute_arco), no voltage while a gap lasts, the line's resistance. True when the sweep's last
// place cut the voltage by message 200's trailing pantograph off live wire.
//
// The sweep (spazza_pantografi), the bridge and both contacts cleared first. At each place: a
// pantograph where no wire stands pends message 200, and while it pends only the trailing pantograph
// decides; a pantograph on a neutral section or off the wire with the other not on live wire cuts
// the voltage, and the cut's first place strikes the arc and pends the message of a neutral section
// entered (for a class-1 section 201 as a warning once, 202 above 300 A; for a class-0 section 203
// above 300 A; 205 both pantographs on one above 300 A); one pantograph on a class-1 section with
// the other on live wire warns once (204); with both on live wire, a neutral section between them
// is a bridge, 100 line points once it is made; a pending message shows when its time has run. A
// bridge standing at the end of the sweep costs its time in line points.
bool tensione_linea_locomotiva(const linea_locomotiva& l);

// A locomotive's line in a frame from the current on: the current follows the demand `domanda`
// (segui_corrente_linea, never negative), the line drops under it, the voltmeter moves (its drawn
// copy `voltmetro_disegnato`), the pantographs lost under load (pantografi_persi_sotto_carico), the
// line's own trips, the voltage kept for the next frame, and running with both pantographs in
// contact counted.
void carico_linea_locomotiva(const linea_locomotiva& l, double domanda, double& voltmetro_disegnato);

// A locomotive's arcing point in the train's section at `corrente` A from the line: class 0 strikes
// one arc (`arco_fatto`) with the line live and current drawn, classes from 1 random arcs while the
// train runs, each once the one before (`durata_arco`) has died; with both pantographs raised the
// arcs are weaker, and the single one is none under 50 A. The arc's dip goes into `caduta_arco`.
// Returns the class (classe_punto_arco: a negative one taken as 0), 0 where there is none.
int32_t punto_arco_locomotiva(double corrente, int32_t& arco_fatto, double& durata_arco, double& caduta_arco);

// The arc's dip on a pantograph's voltage (1.5 times `caduta_arco`, which fades at 300 V/s) and the
// loss of an arcing point of class 1 or more (10 V a class).
void cadute_arco(double& tensione, double& caduta_arco, int32_t classe);

// A supply interruption with `tempo` s left: counted down (not below 0); true while it lasts.
bool interruzione_in_corso(double& tempo);

// The current taken from the line (A) follows the demand `domanda` by quota_corrente_linea, a
// pending circuit restore takes it at once; no demand no current, and a negative current (the
// electric brake feeding the line) only where `negativa` lets it.
void segui_corrente_linea(double& corrente, double domanda, bool negativa);

// A locomotive's pantographs lost under load: both down although a pantograph switch is on, the
// traction circuit enabled (`circuito_abilitato`), the line live in the frame before and dead now,
// `corrente` above 0.01 A: the arc (arco_distacco_locomotiva, reduced with pantograph 1's switch
// on), and above 20 x |speed| + 300 A message 203: over any pending message when
// `su_messaggio_pendente`, else only when none pends (the message timer runs on as it was).
void pantografi_persi_sotto_carico(double tensione, double corrente, int32_t circuito_abilitato,
                                   bool su_messaggio_pendente, int32_t& codice_messaggio,
                                   double& caduta_arco);

// Supply gaps (line objects of the supply-gap kind): entering a stretch that holds one cuts the
// supply for p1^1.5 s, or a random time between p1^1.5 and p2^1.5 s when p2 is set (a negative
// parameter taken as 0); the stretch ends when no such object lies within two sections either way.
void aggiorna_interruzione_alimentazione(double posizione, double& tempo_interruzione);

// The line's resistance (ohm) from its impedance class `classe` (0 to 7), which follows the higher
// pantograph voltage `tensione` above 1200 V when `da_tensione` is 1: 2.5^class x 0.01, 0 for
// class 0.
double resistenza_linea_da_classe(double classe, int32_t da_tensione, double tensione);

// The share of its lack by which the current taken from the line follows the demand in a frame of
// `passo` s: passo x 5 below 0.05 s, x 3 below 0.1 s, x 1 from 0.1 s.
double quota_corrente_linea(double passo);

// A line voltmeter's needle: towards `tensione` at 2000 V/s, then down by three times the arc's
// dip; when it lands on exactly 0 while its last drawing showed something else, the drawn copy is
// pushed past the redraw threshold.
void muovi_voltmetro_linea(double& valore, double tensione, double caduta_arco, double& disegnata);

// The distance run with both pantographs in contact; each 500 m cost a line and a driving point.
void conta_marcia_due_pantografi();
