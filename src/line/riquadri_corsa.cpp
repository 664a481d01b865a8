/*
 * Pauses the run, shows a message box and then either resumes or asks for the run to end. The end
 * boxes do not resume: they set a scenario-load request of -1 and the flag that ends the driving
 * loop, and leave the rest to the code that reads them.
 */
#include "line/riquadri_corsa.h"

#include "base/stato_corsa.h"
#include "base/testi.h"
#include "documents/documenti.h"
#include "line/stato_linea.h"
#include "platform/boxes.h"
#include "shell/avvio.h"
#include "shell/pausa.h"

void messaggio_informazione(const std::string& messaggio) {
  pausa_simulazione(1);
  platform::message_box(messaggio, platform::BoxButtons::Ok, platform::BoxIcon::Information);
  continua_simulazione();
}

std::string titolo_fine_corsa() {
  return "  Linea  " + stato_linea.scenario.nome_linea + "  Treno " +
         stato_linea.scenario.nome_scenario;
}

void messaggio_fine_corsa(const std::string& messaggio) {
  pausa_simulazione(1);
  int risposta = platform::message_box(messaggio + "\r\n" + testo(10), platform::BoxButtons::YesNo,
                                       platform::BoxIcon::None, 1, titolo_fine_corsa());
  int32_t modo = 0;
  visualizza_zona_prima_di_uscire(modo);
  stato_corsa.modalita_gara = 0;
  // Set for both answers: after Yes a plain return is enough, while No goes on to terminate below.
  stato_corsa.richiesta_carica_scenario = -1;
  stato_corsa.fine_ciclo_guida = 1;
  // No ends the program as a normal end does: recorder file closed, sounds released, port closed.
  if (risposta == platform::kBoxNo) chiudi_e_termina();
}

void avviso_fine_corsa(const std::string& messaggio) {
  pausa_simulazione(1);
  platform::message_box(messaggio, platform::BoxButtons::Ok, platform::BoxIcon::None, 1,
                        titolo_fine_corsa());
  stato_corsa.richiesta_carica_scenario = -1;
  stato_corsa.fine_ciclo_guida = 1;
}
