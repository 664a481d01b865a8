// The line model: the section that holds a position, the object lookup in a section, the bounds of
// the section and track point arrays, and emptying the records before a file is converted.
#pragma once

#include <cstdint>

// Route lengths from 0 up to (not including) this are accepted.
constexpr int32_t lunghezza_linea_limite = 2000000;
// Track points beyond the route's end (the view looks ahead past the last metre).
constexpr int32_t punti_oltre_fine_linea = 7000;

// The section that holds position p (metres from the line's start): p / 50 rounded to the nearest
// integer, halves to the even one (75 -> 2, 125 -> 2). Positions beyond any line saturate.
int32_t sezione_posizione(double posizione);

// The bounds of the arrays for a route length: limite_punti = length + 7000 (last track point),
// limite_blocchi = CLng(limite_punti / 50) (last section). False, with both left unchanged, for a
// length below 0 or from 2,000,000 on: such a line cannot be built.
bool limiti_linea(int32_t lunghezza_linea, int32_t& limite_punti, int32_t& limite_blocchi);

// Makes `tratte` 0..limite_blocchi and `punti_linea` 0..limite_punti, newly allocated and zero, from
// the route length of `scenario`. False (nothing changed) when the length is refused.
bool dimensiona_linea();

// True when one of the 15 slots of section `sezione` (rounded to the nearest integer, halves to
// even) holds kind `tipo`; `slot` is then the first such slot (0..14). False, with `slot`
// unchanged, when none does or when the section lies outside the line's sections.
bool trova_oggetto_sezione(double sezione, int tipo, int& slot);

// Whether section `sezione` lies in a tunnel; a section outside the line counts as open air.
bool tratta_in_galleria(int64_t sezione);
// The sky byte of panorama zone `zona`: 0 lets the sky brightness vary and the stars show (0 for a
// zone outside the table).
int32_t cielo_fisso_zona(int32_t zona);
// Empties the whole scenario record: every number 0, every text empty.
void cancella_dati_scenario();

// Empties every slot and the six section bytes of every section.
void cancella_oggetti_linea();
