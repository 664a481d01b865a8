// The lineside signals, signs and level crossings in the view.
#pragma once

#include <cstdint>
#include <string>
#include <vector>

#include "line/record_scenario.h"
#include "scenery/lineside/stato_segnaletica.h"

// --- the per-section dispatcher
// The lineside objects of a section: drawers, aspects, pole types, track counts, junctions,
// background sounds and the fog bank ahead, slot by slot.
void disegna_oggetto(int32_t& sezione);
// Which boards of a drawn object are due with the train at `treno` and the section starting at
// metre `b`: bit 0 the board to the left of the track (or the only one), bit 1 the board to the
// right. 0 for a kind the dispatcher draws nothing for, and outside the kind's window.
int32_t lati_oggetto(const record_oggetto_linea& oggetto, int32_t b, double treno);

// --- signs of this subsystem
// The yellow "PL" sign before a level crossing (kind 58), left and/or right of the track.
void disegna_cartello_giallo_pl(int32_t& sezione, int32_t& slot);
// The level-crossing kilometre sign (kind 59): "PL Km" over the crossing's kilometre.
void disegna_cartello_progressiva_pl(int32_t& sezione, int32_t& slot);
// The kilometre text of a level crossing: a blank, the kilometre, "+", the metres in three digits.
std::string testo_progressiva_pl(int32_t chilometri, int32_t metri);
// The cab-signalling board (kind 61), hanging under the signal of the section or on its own post.
void disegna_cartello_rs(int32_t& sezione, int32_t& slot);
// The boards carried on the poles of a section (striped boards, art. 53bis boards).
void disegna_tavola(int32_t& sezione);
// The yellow-and-black chequered board of art. 53bis on the second mast.
void disegna_tavole_art_53bis(int32_t sezione);
// Fills the first `strisce` stripe quadrilaterals of `vista.punti` in the outline colour.
void disegna_tavola_strisce(int32_t strisce);
// Fills the middle third of rettangolo_testo with vertical lines in the outline colour.
void disegna_tavola_striscia_gialla();

// --- drawers of the object kinds (section, side 0 left / 1 right, slot)
void disegna_segnale(int32_t& posizione, int16_t& codice_1, int16_t& codice_2, int16_t& codice_3,
                     int16_t p4);
void disegna_rallentamento_fine(int32_t& sezione, int32_t lato);
void disegna_rallentamento_inizio(int32_t& sezione, int32_t lato);
void disegna_rallentamento_avviso(int32_t& sezione, int32_t lato, int32_t& slot);
void disegna_tavole_rallentamento(int32_t& sezione, int32_t lato, int32_t& slot);
void disegna_indicatori_vmax(int32_t& sezione, int32_t lato, int32_t& slot);
void disegna_garitta(int32_t& sezione);
void disegna_cartello_indicatore(int32_t& sezione, const std::string& testo);
// The lines of an indicator sign's text: its first three groups between "(" and ")" (an unclosed
// group and what follows it are not shown).
std::vector<std::string> righe_cartello_indicatore(const std::string& testo);
void disegna_abbassamento_archetti(int32_t& sezione, int32_t& slot);
// One pantograph-lowering board with its top-left corner at (X, Y): sign 0 two offset horizontal
// bars, 1 a horizontal bar, 2 a vertical bar, anything else a plain board.
void disegna_cartello_abbassamento_archetti(int16_t segno, int32_t X, int32_t Y);
void disegna_segnale_protezione_pl_senza_barriere(int32_t& sezione, int32_t& slot);
void disegna_segnale_attenzione_pl_senza_barriere(int32_t& sezione, int32_t& slot);
void disegna_pl(int32_t& sezione, int32_t& slot);
void disegna_cartello_cfs(int32_t& sezione, int32_t lato, int32_t& slot);
void disegna_cartello_tip(int32_t& sezione, int32_t& slot);
void disegna_tabella_fermata(int32_t& sezione, int32_t lato, int32_t& slot);
// One line dwarf signal: 1.9 m left of the track for `sinistra` 1, 2.1 m right for 0.
void disegna_marmotta_linea(int32_t& sezione, int32_t aspetto, int32_t sinistra);
// One dwarf signal with its housing's bottom-left corner at (x, y), `scala` pixels per metre, showing
// `aspetto` (1: A and B steady; 2: A and C steady; 3: A and C flashing; 4 and above: A flashing;
// 0 and below: A steady).
void disegna_marmotta(double x, double y, double scala, int32_t aspetto);

// --- signals: the pieces, line signals, departure signal plates, the repeated departure signal
// The phase of every flashing lamp: tenths of the time of day, modulo 16 (lit from 9 to 15).
int32_t fase_lampeggio();
// The palette colour of a lamp `distanza_segnale` metres ahead, as seen through fog.
platform::Colore colore_luce_segnale(int elemento);
// A signal's post with its left edge and top at (x, y); the black band with white stripes over it
// for `tipo_palo` 1; inside a tunnel only the band. The caller sets the plain post's colours.
void disegna_palo_segnale(double x, double y, double larghezza, double altezza, int32_t in_galleria,
                          int32_t tipo_palo);
// One head centred at (x, y), `scala` pixels per metre: the plate 1.05 m across and its lamp.
// Lamp codes: 0 nothing, 2 red, 3 yellow, 4 green, 5/6 yellow/green flashing, 7 green flashing in
// the other phase, anything else dark.
void disegna_disco(double x, double y, double scala, int16_t codice, int32_t in_galleria,
                   int32_t quadrato);
// The arrow board centred at (x, y); the arrow lit for `accesa` 1 or more.
void disegna_freccia(double x, double y, double scala, int32_t accesa);
// The rappel board centred at (x, y) with 1 or 2 lit bars (any other count: none).
void disegna_rappel(double x, double y, double scala, int16_t barre, int32_t in_galleria);

// The plates of a signal's companion slot (kinds 101, 102 and 110), decoded.
struct record_indicazioni_segnale {
  int32_t numero = 0, suffisso_d = 0, lettera = 0;
  int32_t itinerario = 0, triangolo = 0, avanzamento = 0, avvio = 0;
  int32_t interno_esterno = 0, testo_interno_esterno = 0;
  int32_t km = 0, pl = 0, prefisso_km = 0, rosso = 0;
  int32_t metri = 0, bis_ter = 0;
};
record_indicazioni_segnale decodifica_indicazioni_segnale(const record_oggetto_linea& o);
// The kilometre text of an information plate: "Km " or " ", kilometres, "+", metres in 3 digits.
std::string testo_progressiva_segnale(int32_t prefisso_km, int32_t km, int32_t metri);
// The number row of a line signal's information plate: number, "Bis"/"Ter", "d".
std::string testo_numero_segnale(int32_t numero, int32_t bis_ter, int32_t suffisso_d);
// The plates below a line signal (side 0 left, 1 right), from its kind-101/102 slot in `sezione`.
void disegna_segnale_altre_caratteristiche(int32_t& sezione, int32_t& in_galleria, int32_t& lato);
// The plates below departure signal `k` (1..5) of the current station, from its kind-110 slot in
// section riferimento / 50 + k rounded, and its brake-test lamps; luce_1 and luce_2 its live lamps.
void disegna_segnale_partenza_altre_caratteristiche(int32_t k, int16_t luce_1, int16_t luce_2);
// The section of the plates of departure signal `k` of a station whose reference is `riferimento`:
// riferimento / 50 + k rounded to the nearest section, halves to even.
int32_t sezione_segnale_partenza(int32_t riferimento, int32_t k);
// The current station's departure signal copied at a fixed size into a box at the lower left of the
// view, on demand (menu) or while the train stands still just before the station's end.
void ripeti_segnale_stazione();
// The level-crossing own-protection signal that replaces a line signal on a kind-103 section.
void disegna_segnale_protezione_propria_pl(int32_t& posizione, int32_t& in_galleria, int16_t testa,
                                           int32_t tipo_palo, int32_t lato, int16_t p1);

// --- other lineside drawers
// The kilometre post of a pole position on one side.
void disegna_cippo(int32_t& posizione, int32_t& lato);
// A neutral-section board around a screen point.
void disegna_cartello_tratto_neutro(int32_t n, int32_t cx, int32_t cy, int32_t p);
// The level-crossing roads and traffic islands queued by the object pass, a layer of the track bed
// between the sleepers and the rails, nearest first; the queues are empty afterwards.
void disegna_pl_mtr();
// The identification plates of a level crossing at metre `metro`: none for `conteggio` 0, the left
// one for 1, both for any other value.
void disegna_pl_tabella_identificativa(int32_t& metro, int16_t& conteggio);
// Empties the level-crossing queues (a scenario loaded or settled again).
void svuota_code_pl();

// --- roads and railways crossing under the line, for the crossing drawer
// One lane line across the view at line metre `metro`, road level `livello`: continuous for
// `tratteggiata` 0, else dashed.
void strada_riga(int32_t& metro, double& livello, int32_t& tratteggiata);
// The central reservation of a dual carriageway: the kerb top and a row of posts.
void strada_spartitraffico(int32_t& metro, double& livello);
// One track of a railway under the line: ballast, sleepers, rails; for `modo` 1 or 2 the poles
// (near side 1, far side 2), their arms and the contact wire.
void strada_ferrovia(int32_t metro, int32_t& modo);
