#!/bin/bash
# What the Xvfb drives of the TAF share: sourced (with xvfb_comune.sh, which it sources), not run.
# Places are the window's: the cab's (its generated layout, TAF/cabina_TAF.txt) moved down by the
# menu bar.
source "$(dirname "${BASH_SOURCE[0]}")/xvfb_comune.sh"

# The menu bar's height: the cab's row y is the window's row y + oy.
oy=18
# A row of the cab layout in the window.
wy() { echo $(($1 + oy)); }

# The speedometer's dial (centre 165, 365, radius 43), the other-controls panel over the view's
# right-hand side, the left monitor with its buttons. The lamps of the start-up wait and of the
# breaker open are found in the cab the program runs (cabina_pronta sets them).
dial="90x90+120+$(wy 320)"
pannello_x=487
monitor="170x150+223+$(wy 297)"
cabina="800x600+0+$(wy 0)"
orologio="90x20+443+$(wy 428)"
# The bipolar switch's lamp on the panel (its switch at 24, 40 of the panel).
bipolare="$((pannello_x + 70)) $(wy 48)"

# The middle of a lamp in the window, "x y": its place in the layout the cab generator wrote
# (TAF/cabina_TAF.txt in the program folder, from data/TAF/cabina_taf.json) and half the side of its
# picture (TAF/bmp/Taf_<picture>.bmp): mezzo_spia name picture.
mezzo_spia() {
  local x y w h
  read -r x y <<<"$(posto "$lavoro/TAF/cabina_TAF.txt" "$1")"
  [ -n "$x" ] || fallito "no \"$1\" in the cab layout"
  read -r w h <<<"$(identify -format '%w %h' "$lavoro/TAF/bmp/Taf_$2.bmp")"
  echo "$((x + w / 2)) $(wy $((y + h / 2)))"
}

# The drive's start: the script's arguments (the program folder, copied, the copy is driven; a
# folder for the screenshots; the line generator), then the sed expressions, if any, that change
# the demo line's scenario 546; the program started on it, its cab drawn. The drives start at 07:42,
# two minutes before the departure rather than the scenario's seven: they ready the unit in about a
# minute and a half and wait out the dwell on the real clock.
avvia_unita() {
  programma="$1"
  uscita="$2"
  generatore="$3"
  shift 3
  mkdir -p "$uscita"
  programma_con_scenario "$programma" "$(dirname "${BASH_SOURCE[0]}")/../../data/scenari/Prato_Vaiano_546.json" \
    "$generatore" -e 's/"ora_inizio": "07:37:00"/"ora_inizio": "07:42:00"/' "$@"
  avvia_programma "$copia" Prato_Vaiano 546
  rm -rf "$copia"
  cabina_pronta
}

tachimetro() { schermata "$1" "$dial"; }

# The run has drawn its cab: the speedometer stays the same, and the wall left of the view is the
# cab picture's (so the menu bar is where oy says). The dwell's caption is kept as it stands.
cabina_pronta() {
  attendi_fermo "$dial" 60 || fallito "the cab is not drawn"
  local atteso
  atteso=$(convert "$lavoro/TAF/bmp/Taf_cabina.bmp" -crop 1x1+50+100 +repage \
    -format '%[fx:int(255*r)] %[fx:int(255*g)] %[fx:int(255*b)]' info:)
  [ "$(pixel 50 "$(wy 100)")" = "$atteso" ] || fallito "the cab is not below a menu bar of $oy rows"
  spia_attesa=$(mezzo_spia "spia attesa" spia_attesa)
  spia_ir_aperto=$(mezzo_spia "spia ir aperto" spia_ir_aperto)
  foto_sosta
}

# The run is going, not paused by a box: the cab's clock moves.
in_corsa() {
  schermata "$lavoro/_o0.png" "$orologio"
  attendi_cambio "$orologio" "$lavoro/_o0.png" 3 0 || fallito "the run is not going (a box over it?)"
}

# Waits until the other-controls panel is shown ("aperto") or hidden ("chiuso"), at most 10 s: a
# strip of its title as the panel's picture has it, at its place (the panel is 310 wide, its right
# edge at 797, its top at the cab's).
attendi_pannello() {
  convert "$lavoro/TAF/bmp/Taf_altri_comandi.bmp" -crop 120x10+95+2 +repage "$lavoro/_titolo.png"
  local fine=$((SECONDS + 10)) uguale
  while [ "$SECONDS" -lt "$fine" ]; do
    schermata "$lavoro/_p.png" "120x10+$((pannello_x + 95))+$(wy 2)"
    uguale=no
    [ "$(differenza "$lavoro/_titolo.png" "$lavoro/_p.png")" = "0" ] && uguale=si
    [ "$1" = aperto ] && [ "$uguale" = si ] && return 0
    [ "$1" = chiuso ] && [ "$uguale" = no ] && return 0
    sleep 0.2
  done
  fallito "the panel is not $1"
}

# Waits until the lamp at x y is lit (red above 200), at most 5 s.
accesa() {
  local fine=$((SECONDS + 5))
  while [ "$SECONDS" -lt "$fine" ]; do
    [ "$(rosso "$1" "$2")" -gt 200 ] && return 0
    sleep 0.2
  done
  return 1
}

# The start-up is over when the waiting lamp goes dark (a start-up with the desk key in lasts 57 s).
attendi_avviamento() {
  local fine=$((SECONDS + 120))
  while [ "$(rosso $spia_attesa)" -gt 200 ] && [ "$SECONDS" -lt "$fine" ]; do sleep 0.5; done
  [ "$(rosso $spia_attesa)" -le 200 ] || fallito "the start-up does not end"
}

# A pantograph raised by the command given: the line voltmeter's needle on the left monitor (the
# dial's centre in the generated layout, its radius 30 as data/TAF/cabina_taf.json has it) must
# move off zero, the line's voltage on it, within 20 s. (The read-out below it shows the voltage
# only with the breaker closed.)
alza_pantografo() {
  local x y quadrante
  read -r x y <<<"$(posto "$lavoro/TAF/cabina_TAF.txt" "voltmetro linea lancetta")"
  [ -n "$x" ] || fallito "no line voltmeter in the cab layout"
  quadrante="60x60+$((x - 30))+$(wy $((y - 30)))"
  schermata "$lavoro/_v.png" "$quadrante"
  "$@"
  attendi_cambio "$quadrante" "$lavoro/_v.png" 20 || fallito "the pantograph does not bring the line's voltage"
}

# The breaker closed: the command (the words before "--") held until the open lamp stays dark, then
# let go (the words after "--"). The lamp lights with the batteries on; the pantograph is up first.
chiudi_interruttore() {
  local tieni=() lascia=()
  while [ "$1" != "--" ]; do tieni+=("$1"); shift; done
  shift
  lascia=("$@")
  accesa $spia_ir_aperto || fallito "the breaker's open lamp is dark with the batteries on"
  "${tieni[@]}"
  local fine=$((SECONDS + 40)) spenta=0
  while [ "$spenta" -lt 3 ] && [ "$SECONDS" -lt "$fine" ]; do
    sleep 0.3
    if [ "$(rosso $spia_ir_aperto)" -le 200 ]; then spenta=$((spenta + 1)); else spenta=0; fi
  done
  "${lascia[@]}"
  [ "$spenta" -ge 3 ] || fallito "the main breaker does not close"
}

# Waits until function $1 (which saves a picture to the file it is given) saves the same picture
# $2 more times in a row, $3 s apart, at most $4 s; the last is kept in file $5.
stesso_di_seguito() {
  local fine=$((SECONDS + $4)) uguali=0
  "$1" "$lavoro/_u0.png"
  while [ "$SECONDS" -lt "$fine" ]; do
    sleep "$3"
    "$1" "$5"
    if [ "$(compare -metric AE "$lavoro/_u0.png" "$5" null: 2>&1 | cut -d' ' -f1)" = "0" ]; then
      uguali=$((uguali + 1))
      [ "$uguali" -ge "$2" ] && return 0
    else
      uguali=0
    fi
    cp "$5" "$lavoro/_u0.png"
  done
  return 1
}

# The brake pipe's gauge (CONDOTTA, centre 55, 334, radius 33): foto_condotta keeps it as it
# stands, attendi_condotta waits until its needle moves from there, the pipe filling from the brake
# valve in running position, at most 30 s.
condotta="70x70+20+$(wy 299)"
foto_condotta() { schermata "$lavoro/condotta.png" "$condotta"; }
attendi_condotta() {
  attendi_cambio "$condotta" "$lavoro/condotta.png" 30 || fallito "the brake pipe does not fill"
}

# The train has stopped: the dial stays the same four times in a row, half a second apart.
attendi_fermata() { stesso_di_seguito tachimetro 4 0.5 120 "$lavoro/_b.png"; }

# From a unit switched on and standing, by keys: pantograph T1 raised, the breaker closed, the
# auxiliary services and compressors on, the brake valve to running position and the independent
# brake released; once the dwell is over, the reverser forward and the manual torque lever a third
# of the way up (more would soon run past the station's limit).
parti_con_i_tasti() {
  alza_pantografo premi ctrl+1
  chiudi_interruttore xdotool keydown shift o -- xdotool keyup o shift
  premi g
  premi c
  foto_condotta
  tieni v 3
  tieni x 2
  attendi_condotta
  attendi_fine_sosta
  premi a
  tieni Up 1
}

# By keys: the torque lever back to zero and the brake applied; the train must stop, the run going.
ferma_con_i_tasti() {
  tieni Down 3
  tieni b 2
  attendi_fermata || fallito "the train does not stop"
  in_corsa
}
