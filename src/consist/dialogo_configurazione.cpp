// The consist dialog's own events: opening it from the train menu, the lists that recalculate the
// consist, the passenger-service boxes that agree, the main reservoir pipe, the door options, the
// brake characteristics panel, the restore of the scenario's consist and the confirm button that
// applies the consist to the run (or restarts the run in another traction unit).
#include <string>

#include "consist/configurazione_treno.h"
#include "consist/controlli_configurazione.h"
#include "consist/stato_convoglio.h"
#include "documents/documenti.h"
#include "line/altri_file.h"
#include "line/linea.h"
#include "line/posiziona_treno.h"
#include "line/segnali.h"
#include "line/stato_linea.h"
#include "line/tabelle_velocita.h"
#include "line/tetti_velocita.h"
#include "platform/boxes.h"
#include "platform/text.h"
#include "shell/finestre.h"
#include "base/form1_controlli.h"
#include "shell/menu.h"
#include "shell/pausa.h"
#include "base/stato_corsa.h"
#include "base/testi.h"
#include "vehicles/stato_mezzo.h"

namespace {

// Runs configurazione_treno_aggiorna with 0, the dialog's own selections as the source;
// Command11_Click passes 1 to take the scenario's consist instead. The value sits in a named
// variable because the call is given a variable, not a literal.
void ricalcola() {
  int32_t dal_dialogo = 0;
  configurazione_treno_aggiorna(dal_dialogo);
}

// The flag is -1 from the start of configurazione_treno_inizializza, which clears and refills the
// lists. A list handler that runs in that state returns at once, so no recalculation sees
// half-filled parallel lists.
void ricalcola_se_libero() {
  if (stato_convoglio.configurazione_in_aggiornamento != -1) ricalcola();
}

std::string unita_scelta() {
  const platform::ComboBox& c = controlli_configurazione().Combo_mezzo_di_trazione;
  return c.list(c.list_index());
}

// A vehicle change is refused in a scenario with a coupling target or a planned cut.
bool cambio_vietato() {
  int slot = 0;
  // The upper bound is included, so section 0 is searched even when the limit is 0. Only the yes
  // or no answer matters here; slot is filled in and ignored.
  for (int32_t s = 0; s <= stato_linea.limite_blocchi_linea; ++s)
    if (trova_oggetto_sezione(s, 75, slot)) return true;
  return stato_linea.scenario.taglio_previsto == 1;
}

// The group lists, enabled or not together (the brake panel holds them still).
void abilita_scelte(ControlliConfigurazione& c, bool si) {
  c.Combo_mezzo_di_trazione.set_enabled(si);
  for (int g = 0; g < numero_gruppi_convoglio; ++g) {
    c.Combo_rotabili_tipo[g].set_enabled(si);
    // Row 0 of a type list is the blank row added at start-up, meaning no vehicles in that group.
    // Its number and cut-out lists therefore stay disabled even when si is true.
    bool con_tipo = si && c.Combo_rotabili_tipo[g].list_index() != 0;
    c.Combo_rotabili_numero[g].set_enabled(con_tipo);
    c.Combo_rotabili_freno_escluso[g].set_enabled(con_tipo);
  }
  c.Command10[0].set_enabled(si);
  c.Command11[0].set_enabled(si);
  c.Command13.set_enabled(si);
}

}  // namespace

// The menu goes off here and comes back only at the end of a successful Command10_Click, so the
// dialog has to be left through a confirm button.
void configurazione_treno_Click() {
  menu_disattiva();
  controlli_configurazione().Configurazione.set_visible(true);
  ricalcola();
}

void cancella_frame_configurazione() {
  ControlliConfigurazione& c = controlli_configurazione();
  for (platform::Frame* f : {&c.Configurazione, &c.Configurazione_vetture_carri, &c.Configurazione_642, &c.Configurazione_taf})
    f->set_visible(false);
}

// The three boxes show one setting, so the clicked value is copied to all of them. Command10_Click
// can then read the box with its own index, whichever one the user ticked.
void Check3_Click(int i) {
  ControlliConfigurazione& c = controlli_configurazione();
  if (i < 0 || i >= static_cast<int>(c.Check3.size())) return;
  int valore = c.Check3[static_cast<size_t>(i)].value();
  for (platform::CheckBox& b : c.Check3) b.set_value(valore);
}

void Check_condotta_principale_Click() {
  double& pcp = stato_mezzo.pressione_condotta_principale;
  // pcp is a reference, so the cap changes the vehicle's state directly: with the box clear, 8.0
  // becomes 5.0 while 4.2 stays as it is.
  if (controlli_configurazione().Check_condotta_principale.value() == 0) pcp = std::min(pcp, 5.0);
  // The added 1.0 counts the air left at a reading of zero: at 5.0 the pipe holds six times its
  // volume. This must follow the cap, or the air would not match the pressure.
  stato_convoglio.aria_condotta_principale = (pcp + 1.0) * stato_convoglio.volume_condotta_principale;
}

// The button's index is stored as the mode itself; Command10_Click tests it for 3, so reordering
// the buttons changes its meaning.
void Option1_Click(int i) { stato_convoglio.modalita_porte = i; }

// Copies the chosen types into the panel, then locks the choices so the copies cannot go stale
// while it is open. Command12_Click unlocks them.
void Command13_Click() {
  ControlliConfigurazione& c = controlli_configurazione();
  c.Combo2.set_text(c.Combo_loc_tipo.text());
  platform::ComboBox* tipi[] = {&c.Combo4, &c.Combo5, &c.Combo6, &c.Combo7};
  for (int g = 0; g < numero_gruppi_convoglio; ++g) tipi[g]->set_text(c.Combo_rotabili_tipo[g].text());
  abilita_scelte(c, false);
  c.Configurazione_parametro_freno.set_visible(true);
  c.Command12.set_focus();
}

void Command12_Click() {
  ControlliConfigurazione& c = controlli_configurazione();
  abilita_scelte(c, true);
  c.Configurazione_parametro_freno.set_visible(false);
  c.Command10[0].set_focus();
}

void Command11_Click(int) {
  const std::string& tipo = stato_corsa.tipo_mezzo;
  // The empty test is needed because find would match an empty name in any text. The running unit
  // must appear in the scenario's text, ignoring case, and also be the one selected in the list,
  // compared exactly.
  bool stesso = !tipo.empty() &&
                platform::to_upper(stato_linea.scenario.mezzo_di_trazione).find(platform::to_upper(tipo)) != std::string::npos &&
                unita_scelta() == tipo;
  if (!stesso) {
    platform::message_box(testo(246));
    return;
  }
  int32_t dallo_scenario = 1;
  configurazione_treno_aggiorna(dallo_scenario);
}

void Command10_Click(int i) {
  ControlliConfigurazione& c = controlli_configurazione();
  StatoCorsa& s = stato_corsa;
  if (i < 0 || i > 2) return;

  // A different unit means restarting the run, so it needs permission and a Yes. Confirming the
  // same unit skips this block and keeps the run going.
  if (unita_scelta() != s.tipo_mezzo) {
    bool accettato = false;
    if (cambio_vietato()) {
      platform::message_box(testo(248), platform::BoxButtons::Ok, platform::BoxIcon::None, 1, testo(0));
    } else {
      accettato = platform::message_box(testo(240), platform::BoxButtons::YesNo, platform::BoxIcon::Question, 2,
                                        testo(0)) == platform::kBoxYes;
    }
    if (!accettato) {
      // On refusal the selection goes back to the running unit and the dialog stays open with
      // nothing applied.
      for (int r = 0; r < c.Combo_mezzo_di_trazione.list_count(); ++r)
        if (c.Combo_mezzo_di_trazione.list(r) == s.tipo_mezzo) c.Combo_mezzo_di_trazione.set_list_index(r);
      return;
    }
    int32_t modo = 0;
    visualizza_zona_prima_di_uscire(modo);
    stato_linea.scenario.testi_oggetti[299].clear();
    // This 1 also steers the code below: the initial image is loaded instead of repositioning the
    // train, and continua_simulazione is not called.
    s.fine_ciclo_guida = 1;
    // Set before the two memorizza calls, so whatever they read from it is already the new unit.
    s.tipo_mezzo = unita_scelta();
    memorizza_altri_file(s.nome_percorso, s.nome_treno);
    memorizza_documenti();
    s.penalita_servizio = stato_linea.penalita_servizio_iniziale;
    s.penalita_conduzione = stato_linea.penalita_conduzione_iniziale;
    s.penalita_linea = stato_linea.penalita_linea_iniziale;
    s.orologio = stato_linea.orologio_inizio;
    stato_mezzo.sabbia_residua = stato_mezzo.sabbia_caricata;
    zona_chiudi_file();
    if (controlli_form1().zona_estrai.enabled()) zona_inserisci_Click();
  }

  stato_convoglio.opzione_condotta_principale = c.Check_condotta_principale.value() == 1 ? 1 : 0;
  // Stored as 2 for passenger service and 1 without it, not as 1 and 0.
  stato_convoglio.servizio_viaggiatori = c.Check3[static_cast<size_t>(i)].value() == 1 ? 2 : 1;
  s.tipo_mezzo = unita_scelta();

  if (s.fine_ciclo_guida == 1) {
    carica_immagine_iniziale();
  } else {
    // Works on the position less the train's length, which the new consist may have changed. With
    // a length of 200, position 210 leaves 10, under 25, so 0.0 is passed; position 230 leaves 30
    // and is kept.
    double posizione = s.posizione_treno - stato_convoglio.lunghezza_treno < 25.0 ? 0.0 : s.posizione_treno;
    posiziona_treno(posizione, 0);
  }

  memorizza_velocita_deviate();
  memorizza_velocita_rallentamenti();
  mt_test_posizione_oltre_segnale_partenza();
  cancella_frame_configurazione();
  memorizza_documenti_mezzi_di_trazione();
  menu_attiva();
  if (s.fine_ciclo_guida != 1) continua_simulazione();

  stato_mezzo.ricalcola_freni = -1;
  if (stato_convoglio.modalita_porte == 3) stato_linea.scambio_viaggiatori_in_corso = 1;
  // A train confirmed while moving loses its completed-stop mark; one at a standstill keeps it.
  if (s.velocita_treno != 0) stato_linea.fermata_effettuata = 0;
  inizializza_tetti_velocita();
}

// Wires the lists that only need a recalculation, plus the boxes and buttons. The groups' type and
// number lists are not set here.
void collega_dialogo_configurazione(ControlliConfigurazione& c) {
  c.Combo_mezzo_di_trazione.on_click = ricalcola_se_libero;
  c.Combo_642.on_click = ricalcola_se_libero;
  c.Combo_taf.on_click = ricalcola_se_libero;
  for (platform::ComboBox& l : c.Combo3) l.on_click = ricalcola_se_libero;
  for (platform::ComboBox& l : c.Combo_rotabili_freno_escluso) l.on_click = ricalcola_se_libero;
  // The index is captured by value because the loop variable no longer exists when the handler
  // runs.
  for (int i = 0; i < static_cast<int>(c.Check3.size()); ++i) c.Check3[static_cast<size_t>(i)].on_click = [i] { Check3_Click(i); };
  c.Check_condotta_principale.on_click = Check_condotta_principale_Click;
  for (int i = 0; i < static_cast<int>(c.Option1.size()); ++i) c.Option1[static_cast<size_t>(i)].on_click = [i] { Option1_Click(i); };
  c.Command13.on_click = Command13_Click;
  c.Command12.on_click = Command12_Click;
  for (int i = 0; i < 3; ++i) {
    c.Command11[static_cast<size_t>(i)].on_click = [i] { Command11_Click(i); };
    c.Command10[static_cast<size_t>(i)].on_click = [i] { Command10_Click(i); };
  }
}
