// Speed supervision: the ceiling in force at the train, the 30 km/h rule after restrictive
// signals, and the three supervision modes of the menu (strict, tolerant "3 per cento", none).
#pragma once

// The ceiling, the near-detail flag, the mode's check and the overspeed penalty; every third frame.
void controllo_velocita();

// The 30 km/h rule: 30 / 3.6 m/s where it applies, else 10000 (no limit).
double velocita_gg30();

// The Click events of the three mode items: each checks itself and unchecks the other two.
void v_rigoroso_Click();
void v_tollerante_Click();
void v_nessun_controllo_Click();
