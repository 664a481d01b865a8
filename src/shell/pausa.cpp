#include "shell/pausa.h"

#include "platform/application.h"
#include "platform/boxes.h"
#include "platform/clock.h"
#include "platform/forms.h"
#include "platform/menus.h"
#include "platform/numbers.h"
#include "scenery/core/stato_scenario_vista.h"
#include "shell/finestre.h"
#include "line/informazioni.h"
#include "base/form1_controlli.h"
#include "shell/menu.h"
#include "base/stato_corsa.h"
#include "base/testi.h"
#include "sound/suoni.h"
#include "vehicles/mezzi.h"
#include "consist/controlli_configurazione.h"

namespace {

void scrivi_fascia(const std::string& testo_riga, int dimensione, int alto, int basso) {
  platform::PictureBox& vista = controlli_form1().Picture2;
  platform::Surface& s = vista.surface();
  s.fore_color =
      static_cast<platform::Colore>(::vista.tavolozza[elemento::finestra_scritta].colore);
  s.font_name = "arial";
  s.font_bold = true;
  s.font_size = dimensione;
  // (raised as the family's cab asks, so that what it lays over the view leaves the line readable)
  const voci_mezzo* mezzo = voci_mezzo_attivo();
  const int scorrimento =
      stato_corsa.scorrimento_cabina - (mezzo != nullptr ? mezzo->rialzo_righe_pausa : 0);
  platform::Rettangolo r{0, scorrimento + alto, 600, scorrimento + basso};
  s.draw_text(
      testo_riga, r,
      platform::DT_CENTER | platform::DT_VCENTER | platform::DT_SINGLELINE | platform::DT_NOCLIP);
  vista.refresh();
}

}  // namespace

void pausa_simulazione(int modo) {
  StatoCorsa& s = stato_corsa;
  s.richiesta_pausa = 0;
  if (s.pausa == -1) return;
  // The pause waits until a pending station-stop evaluation has run.
  while (controlli_form2().Timer_mt_fermata_treno.enabled()) platform::wait_for_events(100);
  // The paused run takes no keys: a key held now counts as let go now, and the vehicle sees its
  // release while the run still takes them.
  platform::release_held_keys();
  suoni_pausa();
  s.pausa = -1;
  disegna_una_volta();
  scrivi_informazioni();
  ControlliForm1& f = controlli_form1();
  f.continua_.set_visible(true);
  f.continua_.set_enabled(true);
  f.pausa_.set_visible(false);
  if (modo == 1) {
    scrivi_finestra_basso(testo(134), 12);
    scrivi_finestra_centro(testo(92), 50);
  } else if (modo == 2) {
    scrivi_finestra_centro(testo(92), 50);
  } else {
    scrivi_finestra_basso(testo(134), 12);
  }
}

void continua_simulazione() {
  StatoCorsa& s = stato_corsa;
  if (controlli_configurazione().Configurazione.visible()) return;
  // A drop-down still open (a menu the pause key resumed the run under) would keep the driver's
  // keys from the cab while the run goes on: it closes as the run resumes.
  platform::close_drop_downs();
  menu_disattiva();
  s.pausa = 0;
  s.tick_precedente = static_cast<int32_t>(platform::tick_count());
  ControlliForm1& f = controlli_form1();
  f.Picture2.set_visible(true);
  f.RichTextBox1.set_visible(false);
  s.manuale_visualizzato = 0;
  f.Text1.set_visible(false);
  f.Command9.set_visible(false);
  f.Command20.set_visible(false);
  f.stampa_.set_enabled(false);
  if (s.tempo_fine_scenario > 4.0) {
    s.fine_ciclo_guida = 1;
    s.tempo_fine_scenario = 0;
  }
  menu_attiva();
  if (s.fine_ciclo_guida != 1) suoni_ripristina();
}

void azzera_stato_corsa() {
  StatoCorsa& s = stato_corsa;
  s.rettangolo_cavalcavia = StatoCorsa::Rettangolo{};  // left -50, right 650, top -50, bottom 428
  s.banco_nebbia_visto = 0;
  s.stato_galleria = 0;
  s.lunghezza_residua_cavalcavia = 0;
  s.ringhiera_ponte_precedente = s.ringhiera_ponte;
  s.ringhiera_ponte = 0;
  s.segnale_occupato = 0;
  s.segnale_occupato_posizione = 0;
  s.suono_fondo_controllato = 0;
  s.comando_documento_eseguito = 0;
}

void scrivi_finestra_centro(const std::string& testo_riga, int dimensione) {
  scrivi_fascia(testo_riga, dimensione, 130, 230);
}

void scrivi_finestra_basso(const std::string& testo_riga, int dimensione) {
  scrivi_fascia(testo_riga, dimensione, 180, 280);
}

void finestra_collocata() {
  StatoCorsa& s = stato_corsa;
  const platform::Form& form = platform::form1();
  s.posizione_finestra_alto = form.top() * platform::kTwipsPerPixel;
  s.posizione_finestra_sinistra = form.left() * platform::kTwipsPerPixel;
}

void finestra_conferma_spostamento() {
  StatoCorsa& s = stato_corsa;
  platform::Form& form = platform::form1();
  // Nobody moved a window the window system is still placing, nor one it put back where the
  // program asked (or as near as it puts it).
  if (form.placing()) return;
  if (s.finestra_rimessa) {
    s.finestra_rimessa = false;
    finestra_collocata();
    return;
  }
  int alto = form.top() * platform::kTwipsPerPixel;
  int sinistra = form.left() * platform::kTwipsPerPixel;
  if (alto == s.posizione_finestra_alto && sinistra == s.posizione_finestra_sinistra) return;
  bool era_in_pausa = s.pausa == -1;
  if (!era_in_pausa) pausa_simulazione(1);
  int risposta = platform::message_box(testo(14), platform::BoxButtons::YesNo,
                                       platform::BoxIcon::Question, 2, testo(0));
  if (risposta == platform::kBoxNo) {
    form.move(platform::round_i32(static_cast<double>(s.posizione_finestra_sinistra) /
                                  platform::kTwipsPerPixel),
              platform::round_i32(static_cast<double>(s.posizione_finestra_alto) /
                                  platform::kTwipsPerPixel));
    s.finestra_rimessa = true;
  } else {
    finestra_collocata();
  }
  if (!era_in_pausa) continua_simulazione();
}

void Timer_pantografo1s_Timer() {
  controlli_form2().Timer_pantografo1s.set_enabled(false);
  stato_corsa.pantografo1_alzato = 1;
}

void Timer_pantografo1g_Timer() {
  controlli_form2().Timer_pantografo1g.set_enabled(false);
  stato_corsa.pantografo1_alzato = 0;
}

void Timer_pantografo2s_Timer() {
  controlli_form2().Timer_pantografo2s.set_enabled(false);
  stato_corsa.pantografo2_alzato = 1;
}

void Timer_pantografo2g_Timer() {
  controlli_form2().Timer_pantografo2g.set_enabled(false);
  stato_corsa.pantografo2_alzato = 0;
}

void Timer1_Timer() {
  if (stato_corsa.pausa != -1) controlli_form2().Timer1.set_enabled(false);
}

void Timer_rs_scarica_iniziale_Timer() {
  controlli_form2().Timer_rs_scarica_iniziale.set_enabled(false);
  stato_corsa.scarica_iniziale_rs = 0;
}
