#!/bin/bash
# The TAF of the demo line's scenario 546, stabled (the scenario generated again as for the key
# drive), switched on from its other-controls panel in the program's window under a virtual X
# server: the control circuits clicked on, the panel opened by a click on the cab's "altri
# comandi" area, its bipolar switch clicked, its switch-on button held with the mouse, the panel
# closed by the same area. After the start-up the train is driven away by keys and stopped, the
# breaker opened and the pantograph lowered. Then the desk as the frames drew it must equal, pixel
# for pixel, the desk the pause draws afresh (a whole-cab redraw); again after the run has gone on
# from that redraw. Run inside xvfb-run. Arguments: the program folder (copied, the copy is
# driven), a folder for the screenshots and the line generator.
set -u
source "$(dirname "$0")/unita_taf_xvfb.sh"
avvia_unita "$@"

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
attendi_cambio "$dial" "$lavoro/fermo.png" 90 || fallito "the train does not start"
tachimetro "$lavoro/avvio.png"
attendi_cambio "$dial" "$lavoro/avvio.png" 30 || fallito "the needle does not go on"
schermata "$uscita/pannello_3_in_moto.png"
ferma_con_i_tasti
# The unit made still for the comparison: held by both brakes, the brake valve left in braking
# position, where the brake pipe stands at its reduced pressure (put back in running position, the
# pipe would stay overcharged from the start's filling and drain for minutes, its needles
# creeping); the breaker opened and the pantograph lowered (no line voltage or current to move the
# monitor's needles), the compressors off; the short start-up the opening begins is waited out.
tieni z 2
tieni o 1
premi ctrl+1
premi c
accesa $spia_attesa || fallito "no start-up after the breaker opened"
attendi_avviamento

# The desk below the view (rows 287 to 599 of the cab), its clock blacked out: the clock moves on
# between two pictures, and the pause does not show it.
scrivania() {
  schermata "$lavoro/_s.png" "800x313+0+$(wy 287)"
  convert "$lavoro/_s.png" -fill black -draw "rectangle 440,138 536,164" "$1"
}
# How many pixels of two pictures differ at all.
diversi() { compare -metric AE "$1" "$2" null: 2>&1 | cut -d' ' -f1; }
# Waits until the desk shows the same picture four times in a row, a second apart (the gauges
# settled); keeps the last.
scrivania_ferma() { stesso_di_seguito scrivania 3 1 90 "$1" || fallito "the desk does not settle"; }

# The band across the view's middle where the pause writes PAUSA once it has drawn the cab afresh.
fascia="600x100+100+$(wy 130)"
# The desk the frames drew, then the same desk drawn afresh by the pause; twice, the second time
# after the run has gone on from the first pause's redraw.
confronta_pausa() {
  scrivania_ferma "$uscita/scrivania_fotogrammi_$1.png"
  schermata "$lavoro/vista.png" "$fascia"
  premi F1                                             # pause: the whole cab drawn afresh
  attendi_cambio "$fascia" "$lavoro/vista.png" 10 500 || fallito "pause $1: no PAUSA over the view"
  attendi_fermo "800x313+0+$(wy 287)" 10 || fallito "pause $1: the desk is not still"
  scrivania "$uscita/scrivania_pausa_$1.png"
  schermata "$uscita/pannello_$((4 + $1))_pausa.png"
  n=$(diversi "$uscita/scrivania_fotogrammi_$1.png" "$uscita/scrivania_pausa_$1.png")
  [ "$n" = "0" ] || fallito "pause $1: its redraw differs from the frames' desk in $n pixels"
  premi F1                                             # the run goes on
  in_corsa
}
schermata "$uscita/pannello_4_fermo.png"
confronta_pausa 1
confronta_pausa 2
echo "PASSED"
