// The scenario chooser. Confirming a scenario ends the driving loop; the main loop then loads the
// scenario named by nome_percorso and nome_treno and starts the driving loop of its vehicle.
#include "documents/scelta_scenario.h"

#include <string>

#include "documents/documenti.h"
#include "documents/stato_documenti.h"
#include "line/caricamento.h"
#include "platform/forms.h"
#include "base/form1_controlli.h"
#include "shell/menu.h"
#include "base/stato_corsa.h"
#include "base/testi.h"

void scegli_percorso_treno_Click() {
  ControlliForm1& f = controlli_form1();
  stato_documenti.zona_modo = 0;
  menu_disattiva();
  f.Frame1.set_caption(testo(530));
  f.File1.set_pattern("*.sim;*.si3");
  f.File1.set_path(stato_corsa.cartella_programma + "\\scenari");
  f.Frame1.set_visible(true);
  f.Label7.set_caption(f.File1.file_name());
}

void File1_Click() {
  ControlliForm1& f = controlli_form1();
  f.Label7.set_caption(f.File1.file_name());
}

void File1_DblClick() { Command4_Click(); }

void Command4_Click() {
  ControlliForm1& f = controlli_form1();
  // The main window sees every key first at all times: hiding the frame gives the keys back to it.
  f.Frame1.set_visible(false);
  platform::form1().refresh();
  const std::string nome = f.File1.file_name();
  if (nome.empty()) {
    menu_attiva();
    return;
  }
  if (stato_documenti.zona_modo <= 0) {
    // The menus stay off until the load of the chosen scenario turns them on again. A name that is
    // not "line_scenario.ext" keeps the current names, so the current scenario is loaded again.
    nome_percorso_nome_treno(nome);
    stato_corsa.richiesta_carica_scenario = -1;
    stato_corsa.richiesta_scenario_salvato = 0;
    stato_corsa.fine_ciclo_guida = 1;
    return;
  }
  zona_visualizza(nome);
}

void Command5_Click() {
  controlli_form1().Frame1.set_visible(false);
  menu_attiva();
}
