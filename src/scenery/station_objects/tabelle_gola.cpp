// The throat offset tables: the near ends of the near span's wires by the curve class of the
// last pole position, for the stations whose throats the near span follows along the diverging
// track. One row per class: 21 or more, 16, 8, 3, 2, 1, 0, -1, -2, -3, -8, -16, any other.
#include "scenery/station_objects/tabelle_gola.h"

#include <array>
#include <cmath>
#include <cstddef>
#include <limits>

namespace {

// A field the table leaves as the walk set it.
constexpr double resta = std::numeric_limits<double>::quiet_NaN();

using tabella = std::array<std::array<double, 4>, 13>;

// Classes between the listed ones fall to the last row whatever their sign: 20, 5 and -5 all give
// row 12, while 25 gives row 0. The result stays within 0 to 12, so the tables can be indexed
// without a check.
size_t riga(int32_t classe) {
  switch (classe) {
    case 16: return 1;
    case 8: return 2;
    case 3: return 3;
    case 2: return 4;
    case 1: return 5;
    case 0: return 6;
    case -1: return 7;
    case -2: return 8;
    case -3: return 9;
    case -8: return 10;
    case -16: return 11;
    default: return classe >= 21 ? 0 : 12;
  }
}

// The marker is NaN, which is unequal even to itself, so only isnan can find it. A build option
// that assumes there are no NaNs would let the marker through into the field.
void scrivi(double valore, double& campo) {
  if (!std::isnan(valore)) campo = valore;
}

// The four fields are both input and output: a cell marked resta keeps the caller's value, so the
// caller must have set them before. The columns stand in the order 01, 23, 45, 67.
void leggi(const tabella& t, int32_t classe, double& v01, double& v23, double& v45, double& v67) {
  const auto& r = t[riga(classe)];
  scrivi(r[0], v01);
  scrivi(r[1], v23);
  scrivi(r[2], v45);
  scrivi(r[3], v67);
}

// The values jump between class 1 and class 0: the third goes from 0.19 to -0.22 and the second
// from 3.72 to 3.37. Class 0 thus belongs with the negative classes.
constexpr tabella t_fnvdingressob1 = {{
    {0.02, 3.77, 0.16, 3.8},
    {0.01, 3.74, 0.17, 3.78},
    {0.01, 3.73, 0.18, 3.76},
    {0.01, 3.71, 0.18, 3.75},
    {0, 3.71, 0.18, 3.75},
    {0.01, 3.72, 0.19, 3.75},
    {0.01, 3.37, -0.22, 3.4},
    {0.01, 3.36, -0.21, 3.39},
    {0.02, 3.35, -0.22, 3.39},
    {0, 3.35, -0.22, 3.38},
    {0.01, 3.33, -0.22, 3.38},
    {0.01, 3.34, -0.22, 3.37},
    {0.01, 3.33, -0.22, 3.36},
}};
// Classes 3 and 2 share their values, as do -2 and -3, and the last row repeats that of -8. The
// rows must still be kept apart, because riga counts on all thirteen.
constexpr tabella t_fnvdingresso2b1 = {{
    {3.24, 4.35, -6.56, 7.6},
    {3.23, 4.25, -6.59, 7.51},
    {3.23, 4.21, -6.6, 7.48},
    {3.23, 4.15, -6.62, 7.42},
    {3.23, 4.15, -6.62, 7.42},
    {3.23, 4.18, -6.61, 7.45},
    {3.15, 2.99, -6.93, 6.4},
    {3.15, 2.95, -6.94, 6.37},
    {3.14, 2.92, -6.95, 6.34},
    {3.14, 2.92, -6.95, 6.34},
    {3.14, 2.85, -6.97, 6.28},
    {3.14, 2.88, -6.96, 6.31},
    {3.14, 2.85, -6.97, 6.28},
}};
// The fourth value lies 3.6 above the third down to class 1, and 3.56 above it from class 0 on; an
// edit to one column should keep that gap.
constexpr tabella t_fnvdingressob2 = {{
    {0.03, 3.75, 0.17, 3.77},
    {0.03, 3.72, 0.14, 3.74},
    {0.03, 3.71, 0.13, 3.73},
    {0.03, 3.69, 0.11, 3.71},
    {0.03, 3.69, 0.11, 3.71},
    {0.03, 3.7, 0.12, 3.72},
    {0.01, 3.34, -0.2, 3.36},
    {0.01, 3.33, -0.21, 3.35},
    {0.01, 3.32, -0.22, 3.34},
    {0.01, 3.32, -0.22, 3.34},
    {0.01, 3.3, -0.24, 3.32},
    {0.01, 3.31, -0.23, 3.33},
    {0.01, 3.3, -0.24, 3.32},
}};
// The first column has just two values, 2.48 down to class 1 and 2.45 from class 0 on; the curve
// shows in the other three.
constexpr tabella t_fnvdingresso2b2 = {{
    {2.48, 5.1, -5.83, 8.84},
    {2.48, 5.05, -5.87, 8.73},
    {2.48, 5.03, -5.89, 8.7},
    {2.48, 5, -5.92, 8.62},
    {2.48, 5, -5.92, 8.62},
    {2.48, 5.02, -5.9, 8.66},
    {2.45, 4.45, -6.4, 7.39},
    {2.45, 4.43, -6.42, 7.36},
    {2.45, 4.41, -6.43, 7.32},
    {2.45, 4.41, -6.43, 7.32},
    {2.45, 4.38, -6.46, 7.25},
    {2.45, 4.4, -6.45, 7.29},
    {2.45, 4.38, -6.46, 7.25},
}};
// An unlisted class such as 5 gets the last row, 3.05, 3.6, -6.97 and 6.58, the same as class -8,
// although its sign is positive.
constexpr tabella t_fnvdstb1 = {{
    {3.17, 4.73, -6.58, 8.26},
    {3.16, 4.65, -6.61, 8.15},
    {3.16, 4.63, -6.62, 8.11},
    {3.15, 4.58, -6.63, 8.03},
    {3.15, 4.58, -6.63, 8.03},
    {3.16, 4.6, -6.62, 8.07},
    {3.06, 3.7, -6.93, 6.73},
    {3.06, 3.68, -6.94, 6.69},
    {3.06, 3.65, -6.95, 6.66},
    {3.06, 3.65, -6.95, 6.66},
    {3.05, 3.6, -6.97, 6.58},
    {3.05, 3.63, -6.96, 6.62},
    {3.05, 3.6, -6.97, 6.58},
}};
// The step from class 1 to class 0 moves the third value from -6.07 to -6.64 and the fourth from
// 9.22 to 8.22, a full metre if these are metres like the walk's offsets.
constexpr tabella t_fnvdstb2 = {{
    {2.53, 5.32, -5.99, 9.36},
    {2.53, 5.27, -6.04, 9.27},
    {2.53, 5.26, -6.05, 9.25},
    {2.52, 5.22, -6.09, 9.19},
    {2.52, 5.22, -6.09, 9.19},
    {2.52, 5.24, -6.07, 9.22},
    {2.48, 4.68, -6.64, 8.22},
    {2.48, 4.67, -6.65, 8.2},
    {2.48, 4.65, -6.67, 8.17},
    {2.48, 4.65, -6.67, 8.17},
    {2.48, 4.62, -6.7, 8.11},
    {2.48, 4.64, -6.68, 8.14},
    {2.48, 4.62, -6.7, 8.11},
}};
// Only class 0 writes the fourth field, with 3.4; for every other class the caller's value stays.
constexpr tabella t_fnvdingresso_23_b1 = {{
    {-0.1, 4.13, 0.15, resta},
    {-0.11, 4.09, 0.12, resta},
    {-0.11, 4.08, 0.11, resta},
    {-0.11, 4.05, 0.1, resta},
    {-0.11, 4.05, 0.1, resta},
    {-0.11, 4.06, 0.1, resta},
    {-0.18, 3.6, -0.21, 3.4},
    {-0.18, 3.59, -0.22, resta},
    {-0.19, 3.58, -0.23, resta},
    {-0.19, 3.58, -0.23, resta},
    {-0.19, 3.55, -0.25, resta},
    {-0.19, 3.56, -0.24, resta},
    {-0.19, 3.55, -0.25, resta},
}};
// The fourth field is never written. The second value is positive only for class 21 or more, 0.04,
// and below zero in the remaining rows.
constexpr tabella t_fnvdingresso_23_2b1 = {{
    {2.38, 0.04, -9.41, resta},
    {2.31, -0.03, -9.44, resta},
    {2.29, -0.05, -9.46, resta},
    {2.24, -0.1, -9.48, resta},
    {2.24, -0.1, -9.48, resta},
    {2.26, -0.07, -9.47, resta},
    {1.43, -0.87, -9.86, resta},
    {1.41, -0.89, -9.88, resta},
    {1.39, -0.91, -9.89, resta},
    {1.39, -0.91, -9.89, resta},
    {1.34, -0.96, -9.91, resta},
    {1.36, -0.94, -9.9, resta},
    {1.34, -0.96, -9.91, resta},
}};
// All four fields are written here, unlike in the other tables with 23 in their names. The first
// value changes sign between class 1 and class 0, from 0.01 to -0.01.
constexpr tabella t_fnvdingresso_23_b2 = {{
    {0.01, 3.72, 0.12, 3.77},
    {0.01, 3.69, 0.09, 3.74},
    {0.01, 3.68, 0.08, 3.73},
    {0.01, 3.66, 0.07, 3.71},
    {0.01, 3.66, 0.07, 3.71},
    {0.01, 3.67, 0.07, 3.72},
    {-0.01, 3.35, -0.24, 3.36},
    {-0.01, 3.34, -0.25, 3.35},
    {-0.01, 3.33, -0.26, 3.34},
    {-0.01, 3.33, -0.26, 3.34},
    {-0.01, 3.31, -0.28, 3.32},
    {-0.01, 3.32, -0.27, 3.33},
    {-0.01, 3.31, -0.28, 3.32},
}};
// Three fields are set and the fourth is left alone. Class 1 gives 1.69, 2.24 and -9.41; class 0
// gives 1.45, 1.3 and -9.72.
constexpr tabella t_fnvdst_23_b1 = {{
    {1.73, 2.37, -9.37, resta},
    {1.71, 2.29, -9.4, resta},
    {1.7, 2.26, -9.4, resta},
    {1.69, 2.21, -9.42, resta},
    {1.69, 2.21, -9.42, resta},
    {1.69, 2.24, -9.41, resta},
    {1.45, 1.3, -9.72, resta},
    {1.44, 1.27, -9.72, resta},
    {1.43, 1.24, -9.73, resta},
    {1.43, 1.24, -9.73, resta},
    {1.42, 1.19, -9.75, resta},
    {1.43, 1.22, -9.74, resta},
    {1.42, 1.19, -9.75, resta},
}};
// The third value falls down the rows from -7.24 to -8.67, without the sharp step after class 1.
// The last row is not a copy of -8 here, so an unlisted class gets the lowest value of all.
constexpr tabella t_fnvdst_23_b2 = {{
    {0.01, 3.83, -7.24, resta},
    {0.01, 3.83, -7.41, resta},
    {0.01, 3.81, -7.59, resta},
    {0, 3.8, -7.69, resta},
    {0, 3.8, -7.74, resta},
    {0, 3.8, -7.74, resta},
    {0.01, 3.59, -7.97, resta},
    {0, 3.41, -8.1, resta},
    {0, 3.41, -8.1, resta},
    {0, 3.4, -8.22, resta},
    {0, 3.4, -8.22, resta},
    {0, 3.36, -8.48, resta},
    {0, 3.37, -8.67, resta},
}};
// As with the first 23 table, class 0 alone sets the fourth field, to 3.4.
constexpr tabella t_fnvdingresso_2360_b1 = {{
    {-0.05, 3.14, -3, resta},
    {-0.05, 3.09, -3.03, resta},
    {-0.05, 3.07, -3.04, resta},
    {-0.06, 3.04, -3.06, resta},
    {-0.06, 3.04, -3.06, resta},
    {-0.05, 3.05, -3.05, resta},
    {-0.09, 2.45, -3.38, 3.4},
    {-0.09, 2.43, -3.39, resta},
    {-0.09, 2.41, -3.4, resta},
    {-0.09, 2.41, -3.4, resta},
    {-0.09, 2.38, -3.42, resta},
    {-0.09, 2.4, -3.41, resta},
    {-0.09, 2.38, -3.42, resta},
}};
// The second value drops from 2.27 at class 1 to 0.92 at class 0, so a change of curve class
// between two frames shows most in that field.
constexpr tabella t_fnvdingresso_2360_2b1 = {{
    {0.95, 2.46, -7.26, resta},
    {0.91, 2.34, -7.29, resta},
    {0.9, 2.31, -7.3, resta},
    {0.88, 2.23, -7.32, resta},
    {0.88, 2.23, -7.32, resta},
    {0.89, 2.27, -7.31, resta},
    {0.48, 0.92, -7.67, resta},
    {0.47, 0.89, -7.68, resta},
    {0.45, 0.85, -7.69, resta},
    {0.45, 0.85, -7.69, resta},
    {0.43, 0.77, -7.71, resta},
    {0.44, 0.81, -7.7, resta},
    {0.43, 0.77, -7.71, resta},
}};
// The first column holds only -0.13 down to class 1 and -0.16 from class 0 on; the fourth field is
// left to the caller throughout.
constexpr tabella t_fnvdingresso_2360_b2 = {{
    {-0.13, 3.72, -2.83, resta},
    {-0.13, 3.69, -2.86, resta},
    {-0.13, 3.68, -2.87, resta},
    {-0.13, 3.66, -2.89, resta},
    {-0.13, 3.66, -2.89, resta},
    {-0.13, 3.67, -2.88, resta},
    {-0.16, 3.34, -3.2, resta},
    {-0.16, 3.33, -3.21, resta},
    {-0.16, 3.32, -3.22, resta},
    {-0.16, 3.32, -3.22, resta},
    {-0.16, 3.3, -3.24, resta},
    {-0.16, 3.31, -3.23, resta},
    {-0.16, 3.3, -3.24, resta},
}};
// The largest step is in the second value, from 4 at class 1 to 2.34 at class 0. The fourth field
// is not touched.
constexpr tabella t_fnvduscita_2360_b1 = {{
    {1.06, 4.24, -7.2, resta},
    {1.05, 4.1, -7.23, resta},
    {1.05, 4.05, -7.24, resta},
    {1.04, 3.95, -7.25, resta},
    {1.04, 3.95, -7.25, resta},
    {1.05, 4, -7.24, resta},
    {0.95, 2.34, -7.55, resta},
    {0.95, 2.29, -7.56, resta},
    {0.95, 2.25, -7.57, resta},
    {0.95, 2.25, -7.57, resta},
    {0.94, 2.15, -7.59, resta},
    {0.94, 2.2, -7.58, resta},
    {0.94, 2.15, -7.59, resta},
}};

// The single terms, one column per table: fn301, fn302, fn401, fn402.
constexpr tabella termini = {{
    {5.03, 0.2, 0.92, 0.25},
    {5.01, 0, 0.9, 0.1},
    {4.94, -0.1, 0.84, 0.12},
    {4.88, -0.2, 0.79, -0.27},
    {4.87, 0, 0.81, -0.27},
    {4.89, 0, 0.81, -0.27},
    {4.72, -0.1, 0.81, -0.27},
    {4.6, 0, 0.81, -0.27},
    {4.67, 0, 0.81, -0.27},
    {4.67, 0, 0.81, 0.27},
    {4.58, -0.3, 0.78, -0.33},
    {4.5, -0.4, 0.78, -0.6},
    {4.63, -0.55, 0.73, -0.55},
}};

}  // namespace

// The class comes in by reference but is only read. Since this table has no resta cell, the four
// fields may hold anything beforehand.
void fnvdingressob1(int32_t& classe, double& vicino_01, double& vicino_23, double& vicino_45,
                    double& vicino_67) {
  leggi(t_fnvdingressob1, classe, vicino_01, vicino_23, vicino_45, vicino_67);
}

// Class 0 sets the fields to 3.15, 2.99, -6.93 and 6.4, whatever they held.
void fnvdingresso2b1(int32_t& classe, double& vicino_01, double& vicino_23, double& vicino_45,
                     double& vicino_67) {
  leggi(t_fnvdingresso2b1, classe, vicino_01, vicino_23, vicino_45, vicino_67);
}

void fnvdingressob2(int32_t& classe, double& vicino_01, double& vicino_23, double& vicino_45,
                    double& vicino_67) {
  leggi(t_fnvdingressob2, classe, vicino_01, vicino_23, vicino_45, vicino_67);
}

// Class 30 uses row 0 and gives 2.48, 5.1, -5.83 and 8.84, because 21 is a lower bound and not a
// single class.
void fnvdingresso2b2(int32_t& classe, double& vicino_01, double& vicino_23, double& vicino_45,
                     double& vicino_67) {
  leggi(t_fnvdingresso2b2, classe, vicino_01, vicino_23, vicino_45, vicino_67);
}

// Class 16 has a row of its own, but 17 to 20 fall to the last one: 4.65 against 3.6 in the second
// field.
void fnvdstb1(int32_t& classe, double& vicino_01, double& vicino_23, double& vicino_45,
              double& vicino_67) {
  leggi(t_fnvdstb1, classe, vicino_01, vicino_23, vicino_45, vicino_67);
}

void fnvdstb2(int32_t& classe, double& vicino_01, double& vicino_23, double& vicino_45,
              double& vicino_67) {
  leggi(t_fnvdstb2, classe, vicino_01, vicino_23, vicino_45, vicino_67);
}

// The caller must set vicino_67 first: class 1 leaves it as it was, and class 0 replaces it with
// 3.4.
void fnvdingresso_23_b1(int32_t& classe, double& vicino_01, double& vicino_23, double& vicino_45,
                        double& vicino_67) {
  leggi(t_fnvdingresso_23_b1, classe, vicino_01, vicino_23, vicino_45, vicino_67);
}

// vicino_67 comes back unchanged for every class, so it needs a value from the caller.
void fnvdingresso_23_2b1(int32_t& classe, double& vicino_01, double& vicino_23, double& vicino_45,
                         double& vicino_67) {
  leggi(t_fnvdingresso_23_2b1, classe, vicino_01, vicino_23, vicino_45, vicino_67);
}

// Overwrites all four fields, so a value the walk put in vicino_67 is lost here, unlike with the
// table before.
void fnvdingresso_23_b2(int32_t& classe, double& vicino_01, double& vicino_23, double& vicino_45,
                        double& vicino_67) {
  leggi(t_fnvdingresso_23_b2, classe, vicino_01, vicino_23, vicino_45, vicino_67);
}

void fnvdst_23_b1(int32_t& classe, double& vicino_01, double& vicino_23, double& vicino_45,
                  double& vicino_67) {
  leggi(t_fnvdst_23_b1, classe, vicino_01, vicino_23, vicino_45, vicino_67);
}

// Class -16 gives 0, 3.36 and -8.48, while -17 falls to the last row with 0, 3.37 and -8.67.
void fnvdst_23_b2(int32_t& classe, double& vicino_01, double& vicino_23, double& vicino_45,
                  double& vicino_67) {
  leggi(t_fnvdst_23_b2, classe, vicino_01, vicino_23, vicino_45, vicino_67);
}

// After a call with class 0 the fourth field holds 3.4; if the same variable is used again with
// another class, that 3.4 stays in it.
void fnvdingresso_2360_b1(int32_t& classe, double& vicino_01, double& vicino_23, double& vicino_45,
                          double& vicino_67) {
  leggi(t_fnvdingresso_2360_b1, classe, vicino_01, vicino_23, vicino_45, vicino_67);
}

void fnvdingresso_2360_2b1(int32_t& classe, double& vicino_01, double& vicino_23, double& vicino_45,
                           double& vicino_67) {
  leggi(t_fnvdingresso_2360_2b1, classe, vicino_01, vicino_23, vicino_45, vicino_67);
}

void fnvdingresso_2360_b2(int32_t& classe, double& vicino_01, double& vicino_23, double& vicino_45,
                          double& vicino_67) {
  leggi(t_fnvdingresso_2360_b2, classe, vicino_01, vicino_23, vicino_45, vicino_67);
}

// Only the first three fields are results; vicino_67 passes through as the caller set it.
void fnvduscita_2360_b1(int32_t& classe, double& vicino_01, double& vicino_23, double& vicino_45,
                        double& vicino_67) {
  leggi(t_fnvduscita_2360_b1, classe, vicino_01, vicino_23, vicino_45, vicino_67);
}

// These four read the cell directly, without the resta test in scrivi, so the table of terms must
// hold plain numbers. A class of 16 gives 5.01, an unlisted 5 gives 4.63.
double fn301(int32_t& classe) { return termini[riga(classe)][0]; }
// This term has either sign: 0.2 for 21 or more, -0.1 for 8, and -0.55 for an unlisted class.
double fn302(int32_t& classe) { return termini[riga(classe)][1]; }
// The value is the same 0.81 from class 2 down to -3 and changes only towards the ends of the
// table.
double fn401(int32_t& classe) { return termini[riga(classe)][2]; }
double fn402(int32_t& classe) { return termini[riga(classe)][3]; }
