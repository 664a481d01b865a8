#!/bin/bash
# The TAF of the demo line's scenario 546 driven by real key presses sent to the program's window
# under a virtual X server, from the stabled unit the scenario starts with: the panel's bipolar
# switch, the control circuits, pantographs, breaker, auxiliary services and compressors off (desk
# key in). The driver switches the control circuits on, opens the other-controls panel,
# turns its bipolar switch, holds the switch-on button, waits out the start-up, raises a
# pantograph, closes the breaker, releases the brakes, puts the reverser forward and pushes the
# manual torque lever up: the train must start and the speedometer follow it (two different
# pictures of its dial while it runs); the lever back and the brake must stop it. Run inside
# xvfb-run. Arguments: the program folder (copied, the copy is driven), a folder for the
# screenshots and the line generator.
set -u
source "$(dirname "$0")/unita_taf_xvfb.sh"
avvia_unita "$@"
schermata "$uscita/taf_0_stazionata.png"

premi ctrl+c                 # control circuits
premi Insert                 # the other-controls panel
attendi_pannello aperto
premi j                      # its bipolar switch
accesa $bipolare || fallito "the bipolar switch does not turn"
schermata "$uscita/taf_1_pannello.png"
tieni_con shift j 2          # the switch-on button, held
accesa $spia_attesa || fallito "the start-up does not begin"
premi Insert                 # the panel hidden again
attendi_pannello chiuso
attendi_avviamento
schermata "$uscita/taf_2_accesa.png"

# Pantograph, breaker, auxiliary services, compressors, brakes released; after the dwell the
# reverser forward and the manual torque lever up.
parti_con_i_tasti
schermata "$uscita/taf_3_pronta.png"

# Once the dwell is over the train starts: the dial changes; later it shows another picture again,
# the needle further on. Stopped again before the station's speed limit.
tachimetro "$lavoro/fermo.png"
attendi_cambio "$dial" "$lavoro/fermo.png" 90 || fallito "the train does not start"
tachimetro "$lavoro/marcia_1.png"
schermata "$uscita/taf_4_in_moto.png"
attendi_cambio "$dial" "$lavoro/marcia_1.png" 30 || fallito "the needle does not go on"
tachimetro "$lavoro/marcia_2.png"
schermata "$uscita/taf_5_in_moto.png"
ferma_con_i_tasti            # torque lever to zero, brake
[ "$(differenza "$lavoro/marcia_1.png" "$lavoro/marcia_2.png")" -gt 20 ] || fallito "the speedometer does not follow"
[ "$(differenza "$lavoro/fermo.png" "$lavoro/marcia_1.png")" -gt 20 ] || fallito "the needle did not move"
cp "$lavoro/fermo.png" "$lavoro/marcia_1.png" "$lavoro/marcia_2.png" "$uscita/"
schermata "$uscita/taf_6_fermo.png"
echo "PASSED"
