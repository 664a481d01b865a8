// The pneumatic brake of the locomotives and their train, worked alike by the families with each
// one's own figures, and the brake air it is made of.
#pragma once

#include <cstdint>

// --- brake air: the filling stroke of the brake valve and the overcharge of the brake pipe, one
// step a frame
void calcola_sovraccarica();
// Adds air (negative: removes it) to the brake pipe or to the auxiliary reservoir and recomputes
// its pressure, never below 0 bar; the air quantity itself is not limited.
void aggiungi_aria_condotta(double& quantita);
void aggiungi_aria_serbatoio_ausiliario(double& quantita);
// The brake-cylinder pressure shaped below 4 bar (bar; from 4 bar on, the pressure itself).
double calcola_curva_cilindri(double& pressione);
// A curve of two straight pieces: x s up to b (reached at x = c), then on to r at x = 1.
double calcola_curva_spezzata(double x, double r, double s, double b, double c);

// A locomotive's own figures of the brake.
struct caratteristiche_freno {
  // The independent brake: the slope of its cylinder curve up to 4 bar (of 7.4 at full level), the
  // share of the full level its handle asks in the normal range, the force of the full level (N),
  // the main reservoirs' air per bar of its cylinders' rise.
  double pendenza_moderabile;
  double quota_leva_moderabile;
  double forza_moderabile;
  double aria_moderabile;
  // The high-speed brake step: on above, off below, and off again above (m/s).
  double alta_velocita_inserzione, alta_velocita_disinserzione, alta_velocita_massima;
  // The force a standing train's wheels hold per unit of the section's adhesion, and the adhesion
  // of the lock tests per unit, with the wheels locked and free (N).
  double aderenza_trattenuta, aderenza_bloccata, aderenza_libera;
  // The axles with a wheel-lock lamp (1 to n).
  int32_t assi;
};

// One step of the brake: valve and equalising reservoir, brake pipe and auxiliary reservoirs,
// distributor and cylinders, the train's and the locomotive's brake forces, the independent brake
// (its cylinder demand of the last step kept in `pressione_moderabile_precedente`), holding a
// standing train, wheel lock and its penalties. `trazione_inserita` is the locomotive's traction
// engaged (1) and `rele_scattati` whether an over-current relay of its motors is tripped.
void freno_pneumatico(const caratteristiche_freno& k, double& pressione_moderabile_precedente,
                      int32_t trazione_inserita, bool rele_scattati);
