// Driver's controls and low-voltage circuits that the locomotives work alike, once a frame: the
// automatic and independent brake handles with their return, the hand-brake wheel and the REC lamp.
// Each family's control step calls them with its own values. Also the timing of every control a
// held key moves, in every family.
#pragma once

#include <cstdint>
#include <functional>

#include "vehicles/stato_mezzo.h"

// A key handler sets a control's rate (or command) `velocita` to `nuova` as the key being handled
// goes down or up: the rate it replaces is counted as it stood until the key's time
// (platform::key_event_tick), however late in the frame the key is read. A rate set otherwise (by
// the mouse) counts as it stands at the next control step since the last change a key made.
void cambia_velocita(double& velocita, double nuova, tempo_comando& tempo);
void cambia_comando(int32_t& comando, int32_t nuovo, tempo_comando& tempo);

// What the keys gave a control over the frame its step moves it for: its rate times the time each
// rate stood, summed (`integrale`, rate x s), the time a rate not 0 stood (`tenuto`, s), the last
// such rate and the time no key held it (`riposo`, s), as the keys' times say from where the
// previous control step left them to where the keys are known at this one (the tick by which they
// were last read, platform::keys_read_tick: a key read after this step, having gone down or up
// before it, counts at the next step from its own time), `velocita` being the rate now. However
// long the program stood still, that time counts no more than half a second, the step a frame is
// cut to, and no more of a key held through it. A control with no key's change since the last step
// (or before a pause, or at a drive's start) moves at `velocita` for the whole step.
struct moto_tenuto {
  double integrale = 0;
  double tenuto = 0;
  double ultima = 0;
  double riposo = 0;  // s of that time no key held the control, what the step gives it beside
};
// The control step takes it, and the keys' timing of the control starts again from this step.
moto_tenuto moto_del_passo(double velocita, tempo_comando& tempo);
// A control `valore` moved over a frame by what its keys gave (`m`, its rate times `unita` a
// second) and by `a_riposo` given the seconds no key held it: the rest first and then the keys'
// motion while a key is down (it went down during the frame), the other way round once none is.
void muovi_tenuto(double velocita, const moto_tenuto& m, double& valore, double unita,
                  const std::function<void(double secondi)>& a_riposo);

// The automatic brake handle (bar, 2.73 to 5.3): dragged by the mouse (`velocita` 1, from
// `obiettivo` at the press), moved by a key at `velocita` hundredths of a bar a second for as long
// as the key was held (`tempo`), or at rest, for the rest of the frame, returned into running
// position (5.1 bar) as the preferences' return mode asks; the time the handle has been held in the
// filling zone (s) decides the timed mode.
void muovi_leva_freno_continuo(double velocita, double obiettivo, double& tempo_in_riempimento,
                               tempo_comando& tempo);
// The independent brake handle (0 to 1.08): dragged (`velocita` 1, from `trascinamento`), moved by
// a key for as long as it was held, or at rest sprung back from beyond 1 to 1.
void muovi_leva_freno_moderabile(double velocita, double trascinamento, tempo_comando& tempo);
// The hand-brake wheel turning by `rotazione` (-1/0/+1) at 0.1 a second, slower past `lento`; a
// desk's wheel (`banco`) does not push past its ends. At an end the wheel stops and its drawn copy
// is set unlike it, so that it is redrawn.
void muovi_volantino_freno_a_mano(int32_t& rotazione, double lento, bool banco);
// The REC lamp: lit above 6 bar with the batteries on and the breaker closed while REC is asked,
// held down to 5 bar with the traction circuit enabled and 1600 V at the pantograph.
void aggiorna_spia_rec(int32_t circuito_trazione_abilitato);
