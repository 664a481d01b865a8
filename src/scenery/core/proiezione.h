// The view projection: line points, diverging-track points and plan points to view pixels. The
// results are left in `vista` (proiezione_x1 ... distanza_proiezione) for the caller to read before
// the next projection.
#pragma once

#include <cstdint>

// A point of the line: metre, lateral offset (m, positive to the right), height above rail level
// (m); the companion point lies `lato` metres further out and 1 m lower.
void proietta_riquadro(int32_t metro, double laterale, double altezza, int32_t lato);

// The same for a point of the diverging track of junction record `bivio` (0 to 4).
void proietta_riquadro_bivio(int32_t metro, double laterale, double altezza, int32_t lato,
                             int32_t bivio);

// Rows only: both screen x values repeat the x term of the previous projection.
void proietta_riquadro_rapido(int32_t metro, double laterale, double altezza, int32_t lato);

// A plan point (x, y in metres) at a height: the x and y terms, with the tangent of the angle.
void trasforma_coordinate(double& termine_x, double& termine_y, double x, double y, double altezza);
// The same with the angle itself in place of its tangent.
void trasforma_coordinate2(double& termine_x, double& termine_y, double x, double y,
                           double altezza);

// The intersection of the line through (x1, y1), (x2, y2) with the line through (x3, y3), (x4, y4).
void intersezione_rette(double x1, double y1, double x2, double y2, double x3, double y3, double x4,
                        double y4, double& x, double& y);
