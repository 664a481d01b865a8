// The timed start-up of the auxiliary services, shared by the locomotives that have it.
#pragma once

// The Timer event of Timer_444r_gs_ritardo_attivazione: the next stage of the auxiliary services'
// start-up (stadio_servizi_ausiliari), 2 after 6 s, 3 after 4 s more and 4 after 6 s more; the
// timer stops at stage 4, and at once when the start-up was already complete.
void Timer_444r_gs_ritardo_attivazione_Timer();
