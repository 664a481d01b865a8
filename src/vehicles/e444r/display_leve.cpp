// The E.444R's cab drawings made of ready sprites: the lettered display on the desk (combination
// letter, notch, field-weakening step, VM, C, VR, MTE), the five sliding levers and the
// other-controls panel's switches and selector. Every drawer keeps what it drew, so the driving loop
// calls it again only when something changed.
#include <cstdint>

#include "consist/stato_convoglio.h"
#include "line/caricamento.h"
#include "line/stato_linea.h"
#include "platform/clock.h"
#include "platform/forms.h"
#include "platform/numbers.h"
#include "base/form1_controlli.h"
#include "base/stato_corsa.h"
#include "vehicles/comune/disegno_cabina.h"
#include "vehicles/e444r/e444r_interno.h"

namespace e444r {

namespace {

using comune::copia_sprite;

// The letter of a display code: bar, S, P, M (0: none).
constexpr int kLettereDisplay[5] = {-1, 85, 103, 101, 127};

// The display shows something other than what was drawn last.
bool display_da_ridisegnare() {
  const StatoE444r& e = stato_e444r;
  const StatoMezzo& m = stato_mezzo;
  return e.codice_display != e.codice_display_disegnato || m.interruttore_batterie == 0 ||
         m.posizione_combinatore != m.posizione_combinatore_precedente ||
         e.passo_indebolimento != e.passo_indebolimento_precedente ||
         e.spia_vr_display != e.spia_vr_display_disegnata ||
         e.e444r_stato_indicatore != e.e444r_stato_indicatore_disegnato ||
         e.e444r_lettera_vm != e.e444r_lettera_vm_disegnato;
}

// The blink of the display's letter: dark 0.8 s in every 1.8 s of the time of day.
bool fase_spenta() {
  const float t = static_cast<float>(platform::seconds_since_midnight());
  return static_cast<int64_t>(platform::whole_part(static_cast<double>(t) * 10)) % 18 > 9;
}

void lampeggia_lettera() {
  StatoE444r& e = stato_e444r;
  if (fase_spenta()) {
    e.codice_display_disegnato = e.codice_display;
    e.codice_display = 0;
  }
}

using comune::disegna_leva_scorrevole;

}  // namespace

void aggiorna_display() {
  StatoE444r& e = stato_e444r;
  const StatoMezzo& m = stato_mezzo;
  const int32_t tacca = m.posizione_combinatore;

  e.codice_display = tacca > 47 ? 3 : (stato_mezzo.trazione_inserita > 0 ? 2 : 1);
  // The letter blinks while the controller stands off its running notches 45 and 70.
  if (e.codice_display > 1 && tacca != 45 && tacca != 70) lampeggia_lettera();
  if (tacca < 47 && e.e444r_combinazione == 1) e.codice_display = 4;

  // Traction asked against an applied continuous brake: a blinking bar.
  e.e444r_stato_indicatore = 0;
  if (m.blocco_trazione_frenatura_attivo == -1 && stato_corsa.leva_freno_continuo < 5.0 &&
      e.e444r_combinazione_richiesta != 0) {
    e.e444r_stato_indicatore = 1;
    e.codice_display = 1;
    lampeggia_lettera();
  }

  // Letter C: the compressor running; blinking while it should and does not; dark without voltage
  // and with both pantographs down.
  e.e444r_spia_compressori = m.compressore1_in_moto;
  if (stato_corsa.pressione_serbatoi_principali < 8.4 && m.compressore1_in_moto == 0)
    e.e444r_spia_compressori = e.lampeggio_display;
  if (stato_linea.tensione_pantografo < 1200 && m.interruttore_t1 == 0 && m.interruttore_t2 == 0)
    e.e444r_spia_compressori = 0;
  if (e.e444r_spia_compressori != e.e444r_spia_compressori_disegnata) e.passo_indebolimento_precedente = -1;

  // Letter VR: the rheostat fans; blinking while they run on after the heat (2).
  e.spia_vr_display = e.ventilazione_reostato != 0 ? 1 : 0;
  if (e.ventilazione_reostato == 2 && e.lampeggio_display == 0) e.spia_vr_display = 0;

  if (e.esclusione_motori != e.esclusione_motori_disegnata) e.passo_indebolimento_precedente = -1;

  if (display_da_ridisegnare()) copia_sprite(platform::form1().surface(), 50, m.posizione_display.x, m.posizione_display.y);
}

void disegna_display() {
  StatoE444r& e = stato_e444r;
  const StatoMezzo& m = stato_mezzo;
  if (!display_da_ridisegnare() || m.interruttore_batterie == 0) return;
  e.passo_indebolimento_precedente = e.passo_indebolimento;
  e.codice_display_disegnato = e.codice_display;
  e.spia_vr_display_disegnata = e.spia_vr_display;
  e.e444r_lettera_vm_disegnato = e.e444r_lettera_vm;
  e.e444r_stato_indicatore_disegnato = e.e444r_stato_indicatore;
  e.e444r_spia_compressori_disegnata = e.e444r_spia_compressori;

  platform::Surface& cabina = platform::form1().surface();
  const int32_t x = m.posizione_display.x, y = m.posizione_display.y;
  if (e.codice_display >= 1 && e.codice_display <= 4) copia_sprite(cabina, kLettereDisplay[e.codice_display], x + 3, y);
  const int32_t tacca = m.posizione_combinatore;
  if (tacca > 0) {
    copia_sprite(cabina, 90 + tacca / 10, x + 16, y);
    copia_sprite(cabina, 90 + tacca % 10, x + 27, y);
  }
  const int passo = e.passo_indebolimento >= 1 ? 90 + e.passo_indebolimento : 102;
  copia_sprite(cabina, passo, x + 39, y);
  copia_sprite(cabina, passo, x + 50, y);
  if (e.e444r_lettera_vm == 1) copia_sprite(cabina, 52, x + 63, y);
  if (e.e444r_spia_compressori == 1) copia_sprite(cabina, 86, x + 85, y);
  if (e.spia_vr_display == 1) copia_sprite(cabina, 51, x + 98, y);
  if (e.esclusione_motori == 1) copia_sprite(cabina, 87, x + 124, y);
}

void disegna_leva_regolazione_avviamento() {
  StatoMezzo& m = stato_mezzo;
  StatoE444r& e = stato_e444r;
  disegna_leva_scorrevole(m.leva_regolazione_avviamento, e.corsa_leva_regolazione_avviamento,
               m.posizione_leva_regolazione_avviamento, 30, 31,
               m.leva_regolazione_avviamento_disegnata, e.manopola_leva_regolazione_avviamento);
}

void disegna_leva_combinazione() {
  StatoMezzo& m = stato_mezzo;
  StatoE444r& e = stato_e444r;
  disegna_leva_scorrevole(m.leva_combinazione, e.corsa_leva_combinazione, m.posizione_leva_combinazione, 27,
               28, m.leva_combinazione_disegnata, e.manopola_leva_combinazione);
}

void disegna_leva_invertitore() {
  StatoMezzo& m = stato_mezzo;
  StatoE444r& e = stato_e444r;
  disegna_leva_scorrevole(m.leva_invertitore, e.corsa_leva_invertitore, m.posizione_leva_invertitore, 134, 135,
               m.leva_invertitore_disegnata, e.manopola_leva_invertitore);
}

void disegna_leva_indebolimento_campi() {
  StatoMezzo& m = stato_mezzo;
  StatoE444r& e = stato_e444r;
  disegna_leva_scorrevole(m.leva_indebolimento_campo, e.corsa_leva_indebolimento_campo,
               m.posizione_leva_indebolimento_campi, 80, 81, m.leva_indebolimento_campo_disegnata,
               e.manopola_leva_indebolimento_campo);
}

void disegna_leva_comando_manuale() {
  StatoMezzo& m = stato_mezzo;
  StatoE444r& e = stato_e444r;
  disegna_leva_scorrevole(m.leva_comando_manuale, e.corsa_leva_comando_manuale, m.posizione_leva_comando_manuale,
               24, 25, m.leva_comando_manuale_disegnata, e.manopola_comando_manuale);
}

void disegna_altri_comandi() {
  StatoE444r& e = stato_e444r;
  const StatoMezzo& m = stato_mezzo;
  platform::Surface& pannello = comandi_immagine();
  auto su = [&](int elemento, const posizione_cabina& p) { copia_sprite(pannello, elemento, p.x, p.y); };

  if (e.interruttore_bipolare != e.interruttore_bipolare_disegnato) {
    su(e.interruttore_bipolare == 1 ? 47 : 48, m.posizione_bipolare);
    e.interruttore_bipolare_disegnato = e.interruttore_bipolare;
  }
  if (stato_mezzo.interruttore_primo_alzamento != stato_mezzo.interruttore_primo_alzamento_disegnato) {
    su(stato_mezzo.interruttore_primo_alzamento == 1 ? 58 : 59, m.posizione_interruttore_primo_alzamento);
    stato_mezzo.interruttore_primo_alzamento_disegnato = stato_mezzo.interruttore_primo_alzamento;
    e.segnale_serbatoio_pantografo_vuoto = -1.0;
  }
  // The selector has four positions: any other percentage goes to the nearest end.
  int32_t& pmf = stato_convoglio.percentuale_massa_frenata;
  if (pmf != e.percentuale_massa_frenata_disegnata) {
    if (pmf >= 135) {
      su(54, m.posizione_selettore_pmf);
      pmf = 135;
    } else if (pmf == 130) {
      su(55, m.posizione_selettore_pmf);
    } else if (pmf == 125) {
      su(56, m.posizione_selettore_pmf);
    } else {
      su(57, m.posizione_selettore_pmf);
      pmf = 105;
    }
    e.percentuale_massa_frenata_disegnata = pmf;
  }
  disegna_volantino_freno_mano();
  if (e.esclusione_motori != e.esclusione_motori_disegnata) {
    su(e.esclusione_motori != 0 ? 35 : 36, m.posizione_esclusione_motori);
    e.esclusione_motori_disegnata = e.esclusione_motori;
  }
}

}  // namespace e444r
