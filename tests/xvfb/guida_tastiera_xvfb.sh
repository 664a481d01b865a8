#!/bin/bash
# The E.444R driven on the demo line by real key presses sent to the program's window under a
# virtual X server: the locomotive readied, brakes released, reverser forward, series, regulation
# lever up; the train must start (the speedometer changes), screenshots are taken while it runs,
# then the brake must stop it (the speedometer stays still). Run inside xvfb-run.
# Arguments: the program folder (copied, the copy is driven) and a folder for the screenshots.
set -u
programma="$1"
uscita="$2"
mkdir -p "$uscita"
source "$(dirname "$0")/xvfb_comune.sh"
avvia_programma "$programma"

# The speedometer's dial, cut from a screenshot of the window.
tachimetro() { schermata "$1" 130x130+335+250; }

# The start-up is over when the speedometer has been drawn: two equal dials in a row.
attendi_fermo 130x130+335+250 30
schermata "$uscita/0_fermo.png"

# The other-controls panel shown over the view: its bipolar lamp at (557, 68) tells whether the
# battery switch is on; then hidden again.
prima=$(pixel 557 68)
premi Insert
fine=$((SECONDS + 10))
while [ "$(pixel 557 68)" = "$prima" ] && [ "$SECONDS" -lt "$fine" ]; do sleep 0.2; done
[ "$(rosso 557 68)" -gt 200 ] || premi j
premi Insert
premi ctrl+c                 # control circuits
premi ctrl+1                 # pantograph T1
# With the batteries on, the main breaker's open lamp at (302, 585) lights; the closing button is
# held until it goes dark.
fine=$((SECONDS + 15))
while [ "$(rosso 302 585)" -le 180 ] && [ "$SECONDS" -lt "$fine" ]; do sleep 0.2; done
[ "$(rosso 302 585)" -gt 180 ] || fallito "the batteries do not come on"
xdotool keydown shift+o
fine=$((SECONDS + 40))
spenta=0
while [ "$spenta" -lt 3 ] && [ "$SECONDS" -lt "$fine" ]; do
  sleep 0.3
  if [ "$(rosso 302 585)" -le 180 ]; then spenta=$((spenta + 1)); else spenta=0; fi
done
xdotool keyup shift+o
[ "$spenta" -ge 3 ] || fallito "the main breaker does not close"
premi g                      # auxiliary converter
premi c                      # compressors
tieni v 3                    # continuous brake to running position
tieni x 2                    # independent brake released
# The brake pipe fills before traction is asked: its double gauge (centred at 262, 338) comes to
# rest.
attendi_immobile 80x80+222+298 60 3 || fallito "the brake pipe does not fill"
premi a                      # reverser forward
premi 2                      # series
tieni Up 1                   # regulation lever up
import -window "$finestra" "$uscita/1_pronto.png"

# The train starts: the dial changes.
tachimetro "$lavoro/fermo.png"
partito=0
fine=$((SECONDS + 90))
while [ "$SECONDS" -lt "$fine" ]; do
  sleep 0.25
  tachimetro "$lavoro/ora.png"
  if [ "$(differenza "$lavoro/fermo.png" "$lavoro/ora.png")" -gt 20 ]; then partito=1; break; fi
done
[ "$partito" = 1 ] || fallito "the train does not start"
for n in 2 3 4; do
  sleep 4
  import -window "$finestra" "$uscita/${n}_in_moto.png"
done
tachimetro "$lavoro/marcia.png"
[ "$(differenza "$lavoro/fermo.png" "$lavoro/marcia.png")" -gt 20 ] || fallito "the needle did not move"

premi 0                      # combination off
tieni b 2                    # brake
# It stops: the dial stays the same for two seconds.
tachimetro "$lavoro/a.png"
uguali=0
fine=$((SECONDS + 90))
while [ "$SECONDS" -lt "$fine" ]; do
  sleep 0.5
  tachimetro "$lavoro/b.png"
  if [ "$(differenza "$lavoro/a.png" "$lavoro/b.png")" = "0" ]; then
    uguali=$((uguali + 1))
    [ "$uguali" -ge 4 ] && break
  else
    uguali=0
  fi
  cp "$lavoro/b.png" "$lavoro/a.png"
done
[ "$uguali" -ge 4 ] || fallito "the train does not stop"
import -window "$finestra" "$uscita/5_fermo.png"
echo "PASSED"
