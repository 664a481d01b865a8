#!/bin/bash
# The E.646 of the demo line's regional 2315 driven by real key presses sent to the program's window
# under a virtual X server, then by mouse presses on its cab and on its other-controls panel. By
# keys: the panel opened, the bipolar battery switch on, the hand brake released, the panel closed,
# the control circuits, pantograph 1, the breaker held closed, the fans (their button lights the
# anti-slip lamps for their 10 s test), both compressors, the brakes released, the reverser
# forward and, once the dwell at Prato Centrale is over, the controller notched up one notch at a
# time: the train must start (the speedometer changes), the combination lamp blinks between economy
# notches and the needles and controller follow; then the controller back to zero and the brake
# must stop it. By the mouse: the compressor buttons off and on, the breaker opened and closed
# again, the automatic brake handle, the panel, the bipolar switch off and on, the hand-brake wheel
# tightened and released; each press must change its switch's, handle's or lamp's picture.
# Screenshots at standstill, at the lamp test, between two economy notches (lamp lit and dark), at
# speed, stopped again and after the mouse presses. Run inside xvfb-run.
# Arguments: the program folder (copied, the copy is driven) and a folder for the screenshots.
set -u
programma="$1"
uscita="$2"
mkdir -p "$uscita"
source "$(dirname "$0")/xvfb_comune.sh"
avvia_programma "$programma" Prato_Vaiano 2315

# The cab's layout in the window: the cab picture starts below the menu bar, the other-controls
# panel at its top right, 797 less its 300 px width.
barra=18
pannello_x=497
cabina_txt="$lavoro/646/cabina_646.txt"
# An element's place in the window, moved by dx dy: cab name [dx dy], pannello name [dx dy].
cab() {
  local x y
  read -r x y <<<"$(posto "$cabina_txt" "$1")"
  [ -n "$x" ] || fallito "no \"$1\" in the cab layout"
  echo "$((x + ${2:-0})) $((y + barra + ${3:-0}))"
}
pannello() {
  local x y
  read -r x y <<<"$(posto "$cabina_txt" "$1")"
  [ -n "$x" ] || fallito "no \"$1\" in the cab layout"
  echo "$((pannello_x + x + ${2:-0})) $((barra + y + ${3:-0}))"
}
# The piece of the window of an element's picture: area cab|pannello name width height [dx dy].
area() {
  local x y
  read -r x y <<<"$("$1" "$2" "${5:-0}" "${6:-0}")"
  echo "${3}x${4}+${x}+${y}"
}

# The pieces watched.
tachimetro=$(area cab tachimetro 130 130 -65 -65)
roncola=$(area cab "roncola semicerchio" 180 150)
serie=$(area cab "spia serie" 16 16)
spia_ir=$(area cab "ir spia" 16 16)
antislittanti=$(area cab "antislittante asse 1" 106 16)
motori=$(area cab "amperometro motori" 70 40 -35 -38)
# The overcurrent relays' lamps.
rele=$(area cab "spia rmx generale" 110 44)
# The line voltmeter: its needle's pivot is the element's place.
voltmetro=$(area cab "voltmetro linea" 70 40 -35 -38)
bipolare=$(area pannello bipolare 80 80)
volantino=$(area pannello "freno a mano" 100 100)
pannello_area="300x280+$pannello_x+$barra"

# One piece, kept for later comparison: foto file area.
foto() { schermata "$lavoro/$1.png" "$2"; }
# Whether a piece changed since foto took it, by more than 20 pixels: cambiato file area.
cambiato() {
  schermata "$lavoro/_ora.png" "$2"
  [ "$(differenza "$lavoro/$1.png" "$lavoro/_ora.png")" -gt 20 ]
}
# A press (key or mouse) must change a piece of the window within 10 s: deve_cambiare area what
# command...
deve_cambiare() {
  local a="$1" cosa="$2"
  shift 2
  foto _prima "$a"
  "$@"
  attendi_cambio "$a" "$lavoro/_prima.png" 10 || fallito "$cosa: no change in the window"
}

# The start-up is over when the speedometer has been drawn: two equal dials in a row.
attendi_fermo "$tachimetro" 30 || fallito "the cab is not drawn"
schermata "$uscita/0_fermo.png"
foto_sosta

# ---- By keys ----
deve_cambiare "$pannello_area" "the panel's key" premi Insert
sleep 0.5
# The demo regional stands with its battery switch on: off first, then on, each seen on the switch.
deve_cambiare "$bipolare" "the bipolar switch off" premi j
deve_cambiare "$bipolare" "the bipolar switch on" premi j
# The hand brake is applied: its wheel turns while released, then stands.
deve_cambiare "$volantino" "the hand brake" premi m
attendi_immobile "$volantino" 40 3 || fallito "the hand-brake wheel does not stop"
schermata "$uscita/1_pannello.png"
deve_cambiare "$pannello_area" "the panel's key (closing)" premi Insert
deve_cambiare "$(area cab 'pulsantiera pulsante cc' 22 22)" "the control-circuits button" premi ctrl+c
# The line voltmeter's needle rises with the pantograph.
foto linea_zero "$voltmetro"
deve_cambiare "$(area cab 'pulsantiera pulsante t1' 22 22)" "the pantograph button" premi ctrl+1
attendi_cambio "$voltmetro" "$lavoro/linea_zero.png" 40 || fallito "the line voltmeter does not rise"
# The breaker: its close button held until the breaker's lamp lights, then let go; the lamp stays.
foto ir_aperto "$spia_ir"
xdotool keydown shift+o
attendi_cambio "$spia_ir" "$lavoro/ir_aperto.png" 20 3 || { xdotool keyup shift+o; fallito "the breaker is not armed"; }
xdotool keyup shift+o
sleep 2
cambiato ir_aperto "$spia_ir" || fallito "the breaker does not stay closed"
# The fans: their button lights the six anti-slip lamps for the 10 s lamp test.
deve_cambiare "$antislittanti" "the anti-slip lamp test" premi g
schermata "$uscita/2_prova_lampade.png"
deve_cambiare "$(area cab 'pulsantiera pulsante c1' 22 22)" "compressor 1" premi 1
deve_cambiare "$(area cab 'pulsantiera pulsante c2' 22 22)" "compressor 2" premi 2
deve_cambiare "$(area cab 'freno continuo' 90 110 -30 -60)" "the automatic brake handle" tieni v 3
tieni x 2                    # independent brake released
# The brake pipe fills and the cylinders empty: both gauges come to rest.
attendi_immobile "$(area cab 'doppio manometro' 70 70 -35 -35)" 60 3 || fallito "the brake pipe does not fill"
attendi_immobile "$(area cab 'manometro cilindri' 70 70 -35 -35)" 60 3 || fallito "the brake cylinders do not empty"
deve_cambiare "$(area cab 'leva invertitore' 50 60 -10 -10)" "the reverser" premi a
schermata "$uscita/3_pronto.png"
foto rele "$rele"
# A point of the speedometer's dial under the needle at 24 to 28 km/h: the needle is drawn from
# its pivot at 0.114435 rad per m/s from 2.3307 rad, so 28 px to the left, just above the "20".
read -r px py <<<"$(cab tachimetro -28 0)"
[ "$(rosso "$px" "$py")" -gt 150 ] || fallito "the speedometer's dial is not where it should be"
foto motori_zero "$motori"
foto spia_buia "$serie"

# Once the dwell at Prato Centrale is over, the controller notched up one notch a second, each
# notch given on the key's release: the train starts.
attendi_fine_sosta
foto fermo "$tachimetro"
foto roncola_zero "$roncola"
for _ in $(seq 1 12); do premi ctrl+Up; sleep 0.85; done
cambiato roncola_zero "$roncola" || fallito "the controller does not move"
attendi_cambio "$tachimetro" "$lavoro/fermo.png" 60 || fallito "the train does not start"
for _ in $(seq 1 8); do premi ctrl+Up; sleep 0.85; done
# Between two economy notches the series lamp blinks, a second lit and a second dark: a picture of
# each.
acceso=0 spento=0
fine=$((SECONDS + 12))
while [ $((acceso * spento)) = 0 ] && [ "$SECONDS" -lt "$fine" ]; do
  import -window "$finestra" "$lavoro/quadro.png" 2>/dev/null
  convert "$lavoro/quadro.png" -crop "$serie" +repage "$lavoro/spia.png"
  if [ "$(differenza "$lavoro/spia_buia.png" "$lavoro/spia.png")" -gt 20 ]; then
    acceso=1
    cp "$lavoro/quadro.png" "$uscita/4_tra_tacche_spia_accesa.png"
  else
    spento=1
    cp "$lavoro/quadro.png" "$uscita/5_tra_tacche_spia_spenta.png"
  fi
  sleep 0.3
done
[ "$acceso" = 1 ] && [ "$spento" = 1 ] || fallito "the series lamp does not blink"
# At speed: the speedometer's needle reaches about 26 km/h (the 30 km/h rule after the starting
# signal holds the train below 30). The motor ammeter shows the current.
fine=$((SECONDS + 90))
while [ "$(rosso "$px" "$py")" -gt 150 ] && [ "$SECONDS" -lt "$fine" ]; do sleep 0.2; done
[ "$(rosso "$px" "$py")" -le 150 ] || fallito "the train does not reach 26 km/h"
schermata "$uscita/6_in_velocita.png"
cambiato motori_zero "$motori" || fallito "the motor ammeter does not follow"
cambiato rele "$rele" && fallito "an overcurrent relay tripped"

# The controller back to zero with the ratchet held, then the brake: the train stops, the
# speedometer stays the same for three seconds.
tieni Down 6
attendi_immobile "$roncola" 10 3 || fallito "the controller does not come to rest"
cambiato roncola_zero "$roncola" && fallito "the controller is not back at zero"
tieni b 2
attendi_immobile "$tachimetro" 120 6 || fallito "the train does not stop"
schermata "$uscita/7_fermo.png"

# ---- By the mouse ----
# A click a few pixels inside a cab or panel element: clic_su cab|pannello name [dx dy].
clic_su() {
  local x y
  read -r x y <<<"$("$1" "$2" "${3:-5}" "${4:-5}")"
  clic "$x" "$y"
}
for pulsante in c1 c2; do
  a=$(area cab "pulsantiera pulsante $pulsante" 22 22)
  deve_cambiare "$a" "compressor ${pulsante#c} off by the mouse" clic_su cab "pulsantiera pulsante $pulsante"
  deve_cambiare "$a" "compressor ${pulsante#c} on by the mouse" clic_su cab "pulsantiera pulsante $pulsante"
done
# The breaker opened by its button held a moment, then closed by its button held until its lamp
# lights.
read -r x y <<<"$(cab 'ir comando apertura' 5 5)"
deve_cambiare "$spia_ir" "the breaker opened by the mouse" tieni_clic "$x" "$y" 0.5
foto ir_aperto "$spia_ir"
read -r x y <<<"$(cab 'ir comando chiusura' 5 5)"
xdotool mousemove --window "$finestra" "$x" "$y" mousedown 1
attendi_cambio "$spia_ir" "$lavoro/ir_aperto.png" 20 3 || { xdotool mouseup 1; fallito "the breaker is not armed by the mouse"; }
xdotool mouseup 1
sleep 2
cambiato ir_aperto "$spia_ir" || fallito "the breaker does not stay closed"
# The automatic brake handle held below its pivot: towards release.
read -r x y <<<"$(cab 'freno continuo' -20 80)"
deve_cambiare "$(area cab 'freno continuo' 90 110 -30 -60)" "the automatic brake handle by the mouse" \
  tieni_clic "$x" "$y" 3
# The panel by its button on the cab; the bipolar switch off (the running fans' charger keeps the
# circuits fed) and on again; the hand-brake wheel's right side tightens it, its left side releases
# it.
deve_cambiare "$pannello_area" "the panel's button" clic_su cab "altri comandi"
sleep 0.5
deve_cambiare "$bipolare" "the bipolar switch off by the mouse" clic_su pannello bipolare
schermata "$uscita/8_bipolare_spento.png"
deve_cambiare "$bipolare" "the bipolar switch on by the mouse" clic_su pannello bipolare
deve_cambiare "$volantino" "the hand brake tightened by the mouse" clic_su pannello "freno a mano" 20 0
attendi_immobile "$volantino" 40 3 || fallito "the hand-brake wheel does not stop"
deve_cambiare "$volantino" "the hand brake released by the mouse" clic_su pannello "freno a mano" -20 0
attendi_immobile "$volantino" 40 3 || fallito "the hand-brake wheel does not stop"
deve_cambiare "$pannello_area" "the panel's button (closing)" clic_su cab "altri comandi"
schermata "$uscita/9_mouse.png"
echo "PASSED"
