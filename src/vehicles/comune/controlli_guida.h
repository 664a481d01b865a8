// The driving checks the three vehicle families share and the penalty points they add: running
// with an overcharged brake pipe, leaving the train heating supply off and jerks of the tractive
// effort; and the speed factor of the brake forces.
#pragma once

#include <cstdint>

// Every frame after the equipment models: one driving point after 140 s of running above 30 km/h
// with the pipe above 5.0 bar and the handle above 5.2 bar, then one every 20 s.
void controllo_sovraccarica_condotta();
// Every frame (E.444R and E.646): train heating supply off, from the line voltmeter and the lamp.
void controllo_rec_spento();
// Every frame (multiple units): train heating supply off, from the auxiliary services stage.
void controllo_rec_spento_taf();
// Samples the tractive effort every 0.2 s (at once with campione_forzato 1, which also suppresses
// scoring for 12 samples) and scores a steep rise within the last ten samples.
void controllo_strappi_trazione(int32_t campione_forzato);
// Below this speed (m/s, either sign) the brakes hold the train as a standing one.
constexpr double velocita_treno_fermo = 0.0001;
// Speed factor of the brake forces at speed v (m/s, either sign): the holding factor below
// velocita_treno_fermo.
double coefficiente_freno_velocita(double v);
