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
lavoro=$(mktemp -d)
trap 'kill "$pid" 2>/dev/null; wait "$pid" 2>/dev/null; rm -rf "$lavoro"' EXIT
cp -r "$programma"/. "$lavoro"/
cd "$lavoro" || exit 1
SDL_AUDIODRIVER=dummy QT_QPA_PLATFORM=xcb ./halvico >"$uscita/halvico.log" 2>&1 &
pid=$!

fallito() { echo "FAILED: $*"; import -window root "$uscita/fallito.png"; exit 1; }

# The main window, by its title (the scenario's name), shown and with the keyboard focus (a
# loaded machine may take its time to start).
finestra=""
for _ in $(seq 1 480); do
  finestra=$(xdotool search --onlyvisible --name "Scenario" 2>/dev/null | head -1)
  [ -n "$finestra" ] && break
  sleep 0.25
done
[ -n "$finestra" ] || fallito "no program window"
xdotool windowfocus --sync "$finestra" 2>/dev/null || xdotool windowfocus "$finestra"

# The speedometer's dial, cut from a screenshot of the window.
tachimetro() { import -window "$finestra" -crop 130x130+335+250 +repage "$1" 2>/dev/null; }
# How many pixels of two dials differ.
differenza() { compare -metric AE -fuzz 8% "$1" "$2" null: 2>&1 | cut -d' ' -f1; }

# The start-up is over when the speedometer has been drawn: two equal dials in a row.
tachimetro "$lavoro/t0.png"
fine=$((SECONDS + 30))
while [ "$SECONDS" -lt "$fine" ]; do
  sleep 0.25
  tachimetro "$lavoro/t1.png"
  [ "$(differenza "$lavoro/t0.png" "$lavoro/t1.png")" = "0" ] && break
  cp "$lavoro/t1.png" "$lavoro/t0.png"
done
import -window "$finestra" "$uscita/0_fermo.png"

premi() { xdotool key --clearmodifiers "$1"; sleep 0.15; }
tieni() { xdotool keydown "$1"; sleep "$2"; xdotool keyup "$1"; sleep 0.1; }

# One pixel of the window: its red, green and blue.
pixel() { import -window "$finestra" -crop 1x1+"$1"+"$2" +repage -format '%[fx:int(255*r)] %[fx:int(255*g)] %[fx:int(255*b)]' info: 2>/dev/null; }
rosso() { local v; v=$(pixel "$1" "$2" | cut -d' ' -f1); echo "${v:-999}"; }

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
sleep 3                      # the brake pipe fills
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
