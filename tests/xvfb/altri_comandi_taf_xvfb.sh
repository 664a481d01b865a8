#!/bin/bash
# The TAF of the demo line's scenario 546, stabled (the scenario generated again as for the key
# drive), switched on from its other-controls panel in the program's window under a virtual X
# server: the control circuits clicked on, the panel opened by a click on the cab's "altri
# comandi" area, its bipolar switch clicked, its switch-on button held with the mouse, the panel
# closed by the same area. After the start-up the train is driven away by keys and stopped. Then
# the desk as the frames drew it must equal, pixel for pixel, the desk the pause draws afresh
# (a whole-cab redraw), and the desk the frames draw again once the run goes on. Run inside
# xvfb-run. Arguments: the program folder (copied, the copy is driven), a folder for the
# screenshots and the line generator.
set -u
source "$(dirname "$0")/unita_taf_xvfb.sh"
avvia_unita "$@" "${unita_stazionata[@]}"

clic 271 "$(wy 457)"                                   # control circuits
clic 691 "$(wy 584)"                                   # the cab's "altri comandi"
attendi_pannello aperto
schermata "$uscita/pannello_0_aperto.png"
clic $((pannello_x + 29)) "$(wy 45)"                   # the bipolar switch
accesa $bipolare || fallito "the bipolar switch does not turn"
tieni_clic $((pannello_x + 181)) "$(wy 57)" 2          # the switch-on button, held
accesa $spia_attesa || fallito "the start-up does not begin"
schermata "$uscita/pannello_1_acceso.png"
clic 691 "$(wy 584)"                                   # the panel closed
attendi_pannello chiuso
attendi_avviamento
schermata "$uscita/pannello_2_avviamento_finito.png"

parti_con_i_tasti
tachimetro "$lavoro/fermo.png"
attendi_diverso "$lavoro/fermo.png" "$dial" 90 || fallito "the train does not start"
sleep 3
schermata "$uscita/pannello_3_in_moto.png"
ferma_con_i_tasti

# The desk below the view (rows 287 to 599 of the cab), its clock blacked out: the clock moves on
# between two pictures, and the pause does not show it.
scrivania() {
  schermata "$lavoro/_s.png" "800x313+0+$(wy 287)"
  convert "$lavoro/_s.png" -fill black -draw "rectangle 440,138 536,164" "$1"
}
# How many pixels of two pictures differ at all.
diversi() { compare -metric AE "$1" "$2" null: 2>&1 | cut -d' ' -f1; }
# Waits until the desk shows the same picture twice, a second apart (the gauges settled); keeps it.
scrivania_ferma() {
  local fine=$((SECONDS + 60))
  scrivania "$lavoro/_s0.png"
  while [ "$SECONDS" -lt "$fine" ]; do
    sleep 1
    scrivania "$1"
    [ "$(diversi "$lavoro/_s0.png" "$1")" = "0" ] && return 0
    cp "$1" "$lavoro/_s0.png"
  done
  fallito "the desk does not settle"
}

scrivania_ferma "$uscita/scrivania_fotogrammi.png"
schermata "$uscita/pannello_4_fermo.png"
premi F1                                               # pause: the whole cab drawn afresh
sleep 1.5
scrivania "$uscita/scrivania_pausa.png"
schermata "$uscita/pannello_5_pausa.png"
n=$(diversi "$uscita/scrivania_fotogrammi.png" "$uscita/scrivania_pausa.png")
[ "$n" = "0" ] || fallito "the pause's redraw differs from the frames' desk in $n pixels"
premi F1                                               # the run goes on
in_corsa
scrivania_ferma "$uscita/scrivania_dopo.png"
schermata "$uscita/pannello_6_ripresa.png"
n=$(diversi "$uscita/scrivania_pausa.png" "$uscita/scrivania_dopo.png")
[ "$n" = "0" ] || fallito "the frames after the pause differ from its redraw in $n pixels"
echo "PASSED"
