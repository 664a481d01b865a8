// The overhead line of the plain line: the pass over the pole positions ahead with its lineside
// objects, the pole type in force, the parts of the type-1 poles, the portal, the wire spans with
// the neutral sections, and the wire and pole parts where the track count changes.
#pragma once

#include <cstdint>

#include "scenery/core/stato_scenario_vista.h"

// --- pole pass
// Walks the 50 m pole positions from the far end of the view to just ahead of the train: poles,
// spans, junction poles, tunnels, boards, lineside objects and kilometre posts; then the rails over
// overpasses, the rain and the last span up to a point just ahead of the train.
void disegna_paloni_oggetti();
// Pole type in force at a position: 0 none (also when no change point lies at or before it),
// 1 type-1 masts, 2 portal.
int32_t tipo_paloni(int32_t x);
// Whether the running tracks' plain-line poles still stand near a station (station walks).
void binari_paloni_in_stazione_calcola();
// True when the span whose near pole is at x lies under an overpass without overhead line.
bool cavalcavia_test_no_linea_aerea(int32_t x);

// --- type-1 pole parts
void tre_sezioni_palo(int32_t x1, int32_t& x2, int32_t& x3, int32_t w1, int32_t& w2, int32_t& w3);
void palone1_barra_verticale(int32_t x, double y, int32_t w, double h);
void palone1_barra_orizzontale(double x, double y, double w, double h);
void palone1_sostegno_segnali(int32_t x, double y, int32_t w, double h);
void palone1_linea_inclinata(double x, double y, double dx, double dy);
void palone1_isolatore_alto(int32_t x, int32_t y, double s);
void palone1_poligolazione(double x, double y, double s, double verso);
void palone1_palone_lontano(double a, double b, double c, double d, double e, double f, double g,
                            double h);
void palone1_palone_lontanoa(double a, double b, double c, double d, double e, double f, double g,
                             double h);
void palone1_palone_lontanob(double a, double b, double c, double d, double e, double f, double g,
                             double h);

// --- portal
void palone2();

// --- spans and neutral sections
// The line's plan point at lateral q (m, positive to the right) of metre i (clamped to the line).
void punto_laterale(int32_t i, double q, double& x, double& y);
// The screen point of a wire at fraction f of the span from metre P (lateral `vicino`) to P + 50
// (lateral `lontano`), `altezza` metres up; the plan and projected points stay in `vista`.
record_punto punto_filo(int32_t P, double lontano, double vicino, double f, double altezza);
void disegna_linea_aerea_tratto_neutro(int32_t dp0, int32_t numero_fili);
void disegna_cartello_tratto_neutro_sx(int32_t n, int32_t p, int32_t fs);
void disegna_cartello_tratto_neutro_dx(int32_t n, int32_t p, int32_t fs);
void disegna_cartello_tratto_neutro_b1(int32_t n, int32_t p);
void disegna_cartello_tratto_neutro_b4(int32_t n, int32_t p);
void disegna_tampone_sx(int32_t p, int32_t fs);
void disegna_tampone_dx(int32_t p, int32_t fs);
void disegna_tampone_b1(int32_t p);
void disegna_tampone_b4(int32_t p);

// --- track-count changes
void binari_linea_aerea(int32_t P);
void binari_paloni(int32_t P);
