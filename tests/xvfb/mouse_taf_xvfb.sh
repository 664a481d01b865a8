#!/bin/bash
# The TAF of the demo line's scenario 546 driven with the mouse alone, by real presses, drags and
# releases in the program's window under a virtual X server. The scenario is generated again with
# the unit on (the panel's bipolar switch on) but the desk key out; the desk's switches stay off,
# the breaker open, as the scenario has them. The driver switches the control circuits on, turns the
# desk key in (a start-up follows), raises a pantograph, holds the breaker's closing button,
# switches the auxiliary services and the compressors on and the high beams on and off; shows the
# monitor's set-current page and ticks 1500 A, goes back to the instruments page; drags the brake
# valve to braking and presses it back to running, drags the reverser forward and the manual torque
# lever up: the train moves; the lever dragged back down and the valve pressed to braking stop it.
# Every press and drag must change the picture where its control is. Run inside xvfb-run. Arguments:
# the program folder (copied, the copy is driven), a folder for the screenshots and the line
# generator.
set -u
source "$(dirname "$0")/unita_taf_xvfb.sh"
avvia_unita "$@" -e 's/"interruttore_bipolare": 0/"interruttore_bipolare": 1/' -e 's/"17": 0.0/"17": 1.0/' \
  -e 's/"13": 1.0/"13": 0.0/'
schermata "$uscita/mouse_0_chiave_fuori.png"

# A press at cab place x y (or held $3 s) whose control, the piece $4 of the cab (WxH+X+Y in cab
# rows), must look otherwise afterwards; the piece before and after kept as $5_prima/_dopo.png.
clic_su() {
  local x="$1" y="$2" durata="$3" pezzo="$4" nome="$5" w h px py
  IFS='x+' read -r w h px py <<<"$pezzo"
  local finestrino="${w}x${h}+${px}+$(wy "$py")"
  schermata "$uscita/${nome}_prima.png" "$finestrino"
  if [ "$durata" = 0 ]; then clic "$x" "$(wy "$y")"; else tieni_clic "$x" "$(wy "$y")" "$durata"; fi
  attendi_cambio "$finestrino" "$uscita/${nome}_prima.png" 5 10 || fallito "$nome: its control did not change"
  schermata "$uscita/${nome}_dopo.png" "$finestrino"
}

# A drag from cab place x1 y1 to x2 y2 whose control, the piece $5, must change.
trascina_su() {
  local pezzo="$5" nome="$6" w h px py
  IFS='x+' read -r w h px py <<<"$pezzo"
  local finestrino="${w}x${h}+${px}+$(wy "$py")"
  schermata "$uscita/${nome}_prima.png" "$finestrino"
  xdotool mousemove --window "$finestra" "$1" "$(wy "$2")" mousedown 1
  sleep 0.3
  # In steps, as a hand moves: each frame reads where the mouse is.
  local i
  for i in 1 2 3 4; do
    xdotool mousemove --window "$finestra" $(($1 + ($3 - $1) * i / 4)) "$(wy $(($2 + ($4 - $2) * i / 4)))"
    sleep 0.1
  done
  sleep 0.4
  xdotool mouseup 1
  sleep 0.3
  attendi_cambio "$finestrino" "$uscita/${nome}_prima.png" 5 10 || fallito "$nome: its control did not follow"
  schermata "$uscita/${nome}_dopo.png" "$finestrino"
}

# The control circuits on, then the desk key in: its picture turns, the battery's contactor closes
# and a start-up runs.
clic_su 271 457 0 20x40+264+450 mouse_cc
clic_su 240 462 0 30x30+228+450 mouse_chiave
accesa $spia_attesa || fallito "no start-up with the desk key in"
attendi_avviamento
schermata "$uscita/mouse_1_accesa.png"

alza_pantografo clic_su 301 457 0 20x40+294+450 mouse_t1
# The breaker's closing button held until the open lamp stays dark.
chiudi_interruttore xdotool mousemove --window "$finestra" 424 "$(wy 464)" mousedown 1 -- xdotool mouseup 1
clic_su 385 457 0 20x40+378+450 mouse_gs
clic_su 357 457 0 20x40+350+450 mouse_cd
clic_su 263 505 0 20x40+256+498 mouse_abbaglianti_su
clic_su 263 505 0 20x40+256+498 mouse_abbaglianti_giu

# The monitor: the set-current page (dark for 1.5 s first), 1500 A ticked, then the instruments
# page, whose set-current read-out shows the new figure. Each page is shown when the monitor's
# title strip (the top of its screen at the monitor's place, 228, 302) is the page's own: the
# set-current page's picture, and the instruments page as the cab picture has it.
titolo="150x12+233+$(wy 303)"
convert "$lavoro/TAF/bmp/Taf_schermo_corrente.bmp" -crop 150x12+5+1 +repage "$lavoro/titolo_3.png"
convert "$lavoro/TAF/bmp/Taf_cabina.bmp" -crop 150x12+233+303 +repage "$lavoro/titolo_1.png"
# Waits until the piece $1 of the window shows picture $2, at most 10 s.
attendi_pagina() {
  local fine=$((SECONDS + 10))
  while [ "$SECONDS" -lt "$fine" ]; do
    schermata "$lavoro/_t.png" "$1"
    [ "$(differenza "$2" "$lavoro/_t.png")" = "0" ] && return 0
    sleep 0.2
  done
  return 1
}
corrente="33x13+346+$(wy 382)"
schermata "$lavoro/corrente_prima.png" "$corrente"
clic_su 358 432 0 160x120+228+302 mouse_pagina_3
attendi_pagina "$titolo" "$lavoro/titolo_3.png" || fallito "the set-current page is not shown"
schermata "$uscita/mouse_pagina_3.png" "$monitor"
clic_su 250 332 0 12x12+244+326 mouse_1500_a
clic_su 258 432 0 160x120+228+302 mouse_pagina_1
attendi_pagina "$titolo" "$lavoro/titolo_1.png" || fallito "the instruments page is not shown again"
schermata "$uscita/mouse_pagina_1.png" "$monitor"
attendi_cambio "$corrente" "$lavoro/corrente_prima.png" 5 5 || fallito "the set current is not shown changed"
schermata "$uscita/mouse_2_monitor.png"

# The brake valve's knob (running position) dragged up to braking, then the valve pressed below
# its pivot, towards release, until it is back in running position. Its pivot is at 70, 513 and
# its knob, at the handle's 60 from it, at 98, 566 at rest (data/TAF/cabina_taf.json).
trascina_su 98 566 98 517 140x125+0+450 mouse_freno_frenatura
schermata "$uscita/mouse_3_frenatura.png"
foto_condotta
clic_su 60 533 3 140x125+0+450 mouse_freno_sfrenatura
attendi_condotta
attendi_fine_sosta
# The reverser's knob dragged up, forward; the manual torque lever's knob dragged up.
trascina_su 715 512 715 460 30x150+698+446 mouse_invertitore
trascina_su 603 560 603 525 30x150+586+446 mouse_leva_coppia
schermata "$uscita/mouse_4_leva.png"

# The train starts, the speedometer follows.
tachimetro "$lavoro/fermo.png"
attendi_cambio "$dial" "$lavoro/fermo.png" 90 || fallito "the train does not start"
tachimetro "$lavoro/marcia_1.png"
schermata "$uscita/mouse_5_in_moto.png"
attendi_cambio "$dial" "$lavoro/marcia_1.png" 30 || fallito "the needle does not go on"
tachimetro "$lavoro/marcia_2.png"

# The lever dragged back down by its knob, the valve pressed above its pivot towards braking
# (before the station's speed limit).
trascina_su 603 525 603 575 30x150+586+446 mouse_leva_giu
clic_su 110 480 2 140x125+0+450 mouse_freno_arresto
attendi_fermata || fallito "the train does not stop"
in_corsa
[ "$(differenza "$lavoro/marcia_1.png" "$lavoro/marcia_2.png")" -gt 20 ] || fallito "the speedometer does not follow"
schermata "$uscita/mouse_6_fermo.png"
echo "PASSED"
