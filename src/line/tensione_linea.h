// The catenary supply the train meets: the voltage of its section with drift, dips and ripple,
// the neutral sections, the supply trips and random interruptions of weak lines, and the random
// strength and length of an arc.
#pragma once

#include <cstdint>

// The nominal voltage of a drifting section's voltage class 0..3.
double tensione_nominale_classe(int32_t classe);

// The supply voltage at the train's section into tensione_pantografo. modo 0: start of a run; any
// other value: one frame. Gives the section's impedance class, whether the impedance follows the
// voltage and the supply mode.
void calcola_tensione_linea(int32_t modo, double& classe_impedenza, int32_t& impedenza_da_tensione,
                            int32_t& modo_alimentazione);

// 0 outside any neutral section; else the neutral section's kind + 1 (p3 + 1).
int32_t test_tratto_neutro(double posizione);

// Trips the supply when the pantograph voltage sags below the mode's limit (12 s without voltage,
// 100 line points) and makes the random interruptions of supply mode 3. `tempo_interruzione` is
// the vehicle's time without voltage (s).
void interruzione_tensione_linea(int32_t modo_alimentazione, double& tempo_interruzione);

// Random arc intensity for an arcing class and a line current (A), 0 or more.
double arco_intensita_casuale(double classe, double corrente);
// Random arc duration (s) for an arcing class and an arc intensity.
double arco_durata_casuale(double classe, double intensita);
