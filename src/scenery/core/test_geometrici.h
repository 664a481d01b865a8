// Geometric questions the drawers ask before they draw: is a point inside the view cone, how
// sharply does the track curve there, what kilometric position does a metre carry, where does a
// departure signal stand. The answers are left in `vista` or in output arguments.
#pragma once

#include <cstdint>

// View cone test of the line point of a metre. `semiangolo` comes in as the tangent of the cone's
// half-angle and goes out as the half-angle itself. Sets esito_visibilita and the two margins.
void test_visibile(int32_t metro, double& semiangolo);
// The same for point `punto` of the diverging track of junction record `bivio`.
void test_visibile_bivio(int32_t bivio, int32_t punto, double& semiangolo);
// A plan point against the backward view direction: -1 or +1 when it lies well to one side, else 0.
void coordinata_visibile(double x, double y, double& esito);
// Curvature class of the line at a metre, signed by the turning side.
void test_curva(int32_t& classe, int32_t metro);
// The same on a diverging track (point 0 leaves the class unchanged).
void test_curva_bivio(int32_t& classe, int32_t punto, int32_t bivio);
// Kilometric position of posizione_disegno.
void calcola_progressiva();
// Lateral offset of the departure signal of track 1 to 5 of the current station; -10 when the track
// has none.
double scostamento_segnale_partenza(int32_t binario);
