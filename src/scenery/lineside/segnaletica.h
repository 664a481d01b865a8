// The lineside signals, signs and level crossings in the view.
#pragma once

#include <cstdint>
#include <string>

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
void disegna_abbassamento_archetti(int32_t& sezione, int32_t& slot);
void disegna_segnale_protezione_pl_senza_barriere(int32_t& sezione, int32_t& slot);
void disegna_segnale_attenzione_pl_senza_barriere(int32_t& sezione, int32_t& slot);
void disegna_pl(int32_t& sezione, int32_t& slot);
void disegna_cartello_cfs(int32_t& sezione, int32_t lato, int32_t& slot);
void disegna_cartello_tip(int32_t& sezione, int32_t& slot);
void disegna_tabella_fermata(int32_t& sezione, int32_t lato, int32_t& slot);
// One line dwarf signal: 1.9 m left of the track for `sinistra` 1, 2.1 m right for 0.
void disegna_marmotta_linea(int32_t& sezione, int32_t aspetto, int32_t sinistra);

// --- other lineside drawers
// The kilometre post of a pole position on one side.
void disegna_cippo(int32_t& posizione, int32_t& lato);
// A neutral-section board around a screen point.
void disegna_cartello_tratto_neutro(int32_t n, int32_t cx, int32_t cy, int32_t p);
// The level-crossing roads, a layer of the track bed.
void disegna_pl_mtr();
