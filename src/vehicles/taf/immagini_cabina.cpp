// The TAF's cab pictures ("\Taf\bmp"): the cab picture as the main window's background with its
// edge over the view, the cab saved under every instrument, the lit sprite of every lamp, button
// and switch with the cab under it, the four lever strips with their knobs, the clock's background
// and the monitors' pages, all into Picture13 by their fixed items.
#include <string>

#include "base/form1_controlli.h"
#include "base/stato_corsa.h"
#include "line/caricamento.h"
#include "line/stato_linea.h"
#include "platform/forms.h"
#include "vehicles/comune/disegno_cabina.h"
#include "vehicles/comune/immagini_cabina.h"
#include "vehicles/comune/sfondi_cabina.h"
#include "vehicles/taf/taf.h"

namespace taf {

namespace {

using T = StatoTaf;

std::string cartella_immagini() { return stato_corsa.cartella_programma + "\\taf\\bmp\\"; }

platform::PictureBox& elemento(int i) { return *controlli_form1().Picture13[static_cast<size_t>(i)]; }

// A rectangle of the cab, from (x1, y1) to (x2, y2), saved into item i.
void sfondo(int i, int32_t x1, int32_t y1, int32_t x2, int32_t y2) {
  memorizza_sfondo_cabina(elemento(i), x1, y1, x2, y2);
}
// Centred on p, `r` to each side.
void sfondo(int i, const posizione_cabina& p, int32_t r) { comune::memorizza_quadrante(i, p, r); }
// From p, w x h.
void sfondo_da(int i, const posizione_cabina& p, int32_t w, int32_t h) { sfondo(i, p.x, p.y, p.x + w, p.y + h); }

posizione_cabina luogo(const posizione_cabina_facoltativa& p) { return {p.x, p.y.value_or(0)}; }

// One lit element: its sprite and the item of the cab under it, its file, its place.
struct spia_immagine {
  int sprite, riposo;
  const char* file;
  posizione_cabina posizione;
};

}  // namespace

void carica_immagini_cabina() {
  const StatoMezzo& m = stato_mezzo;
  StatoTaf& t = stato_taf;
  ControlliForm1& f = controlli_form1();
  carica_immagini_generale();
  posiziona_finestra_esterna(m.posizione_finestra_esterna_x, 0);
  comune::carica_cabina(cartella_immagini() + "Taf_cabina.bmp");

  // The instruments' backgrounds, each the cab as loaded.
  const posizione_cabina& fc = m.posizione_freno_continuo;
  const posizione_cabina& fm = m.posizione_freno_moderabile;
  sfondo(0, m.posizione_tachimetro, 43);
  sfondo(34, t.posizione_chilonewton, 43);
  sfondo(2, fc.x, fc.y - 68, fc.x + 70, fc.y + 68);
  sfondo(4, fm.x, fm.y - 43, fm.x + 60, fm.y + 43);
  sfondo(7, m.posizione_voltmetro_linea, 26);
  sfondo(3, m.posizione_amperometro_linea, 26);
  sfondo_da(66, m.posizione_corrente_impostata, 33, 13);
  sfondo_da(67, t.posizione_velocita_impostata, 31, 13);
  sfondo_da(32, t.posizione_voltmetro_linea_digitale, 37, 13);
  sfondo(6, m.posizione_manometro_serbatoi, 26);
  sfondo(1, m.posizione_doppio_manometro, 33);
  sfondo(33, m.posizione_manometro_cilindri, 26);
  sfondo_da(5, m.posizione_voltmetro_batterie, 17, 59);

  // Lamps, buttons and switches, each over the cab under it. The code-75 lamp flashes when the
  // scenario's start state says so.
  const bool lampeggiante = stato_linea.scenario.stato_iniziale.valore_168 != 0;
  const posizione_cabina chiave_rs{m.posizione_rs_chiave_x, m.posizione_rs_chiave_y.value_or(0)};
  const spia_immagine spie[] = {
      {21, 22, "Taf_spia_ir_aperto.bmp", m.posizione_spia_ir_aperto},
      {68, 69, "Taf_spia_blocco_porte.bmp", t.posizione_spia_blocco_porte},
      {45, 51, "Taf_spia_freno_a_mano.bmp", t.posizione_spia_freno_a_molla},
      {52, 53, "Taf_spia_attesa.bmp", t.posizione_spia_attesa},
      {49, 50, "Taf_spia_sospensioni.bmp", t.posizione_spia_sospensioni},
      {35, 36, "Taf_spia_slittamento.bmp", {m.posizioni_antislittante_x[0], m.posizioni_antislittante_y[0]}},
      {72, 73, "Taf_spia_carrello_frenato.bmp", t.posizione_spia_carrello_frenato},
      {74, 75, "Taf_spia_fari_accesi.bmp", m.posizione_spia_fari},
      {37, 38, "taf_fischio_on.bmp", m.posizione_fischio},
      {39, 40, "taf_tromba_on.bmp", m.posizione_tromba},
      {41, 42, "taf_sabbiere_on.bmp", m.posizione_sabbiere},
      {96, 97, "taf_pulsante_apertura_porte_sx_on.bmp", luogo(t.posizione_pulsante_apertura_porte_sx)},
      {98, 99, "taf_pulsante_chiusura_porte_sx_on.bmp", luogo(t.posizione_pulsante_chiusura_porte_sx)},
      {100, 101, "taf_pulsante_apertura_porte_dx_on.bmp", luogo(t.posizione_pulsante_apertura_porte_dx)},
      {102, 103, "taf_pulsante_chiusura_porte_dx_on.bmp", luogo(t.posizione_pulsante_chiusura_porte_dx)},
      {104, 105, "taf_rs_chiave_on.bmp", chiave_rs},
      {106, -1, "taf_rs_chiave_supero_rosso.bmp", chiave_rs},
      {107, 108, "taf_rs_riconoscimento_on.bmp", m.posizione_rs_riconoscimento},
      {109, 110, "taf_rs_prericonoscimento_on.bmp", m.posizione_rs_prericonoscimento},
      {111, 112, "taf_rs_riarmo_freno_on.bmp", m.posizione_rs_riarmo_freno},
      {113, 114, "taf_rs_spia_ripetizione_accesa_on.bmp", m.posizione_rs_spia_ripetizione_accesa},
      {115, 116, "taf_rs_spia_supero_rosso_on.bmp", m.posizione_rs_spia_supero_rosso},
      {117, 118, "taf_rs_spia_ac.bmp", m.posizione_rs_spia_ac},
      {119, 120, lampeggiante ? "taf_rs_spia_75_lampeggiante.bmp" : "taf_rs_spia_75.bmp", m.posizione_rs_spia_75},
      {121, 122, "taf_rs_spia_120.bmp", m.posizione_rs_spia_120},
      {123, 124, "taf_rs_spia_180.bmp", m.posizione_rs_spia_180},
      {125, 126, "taf_rs_spia_270.bmp", m.posizione_rs_spia_270},
      {149, 150, "taf_interruttore_cc_on.bmp", m.posizione_interruttore_cc},
      {11, 10, "taf_interruttori_banco_on.bmp", m.posizione_interruttore_t1},
      {17, 18, "taf_pulsante_chiusura_ir_on.bmp", m.posizione_ir_comando_chiusura},
      {19, 20, "taf_pulsante_apertura_ir_on.bmp", m.posizione_ir_comando_apertura},
      {151, 152, "taf_chiave_banco_on.bmp", m.posizione_chiave_banco},
      {43, 44, "taf_interruttori_on.bmp", m.posizione_interruttore_fari_bassi},
  };
  for (const spia_immagine& s : spie) {
    comune::carica_sprite(s.sprite, cartella_immagini() + s.file);
    if (s.riposo >= 0) comune::memorizza_sotto_sprite(s.riposo, s.sprite, s.posizione);
  }

  // The levers: strip, knob, the knob's mask, the travel.
  struct leva {
    int binario, pomo, maschera;
    const char* file_binario;
    const char* file_pomo;
    int32_t T::*corsa;
  };
  const leva leve[] = {
      {23, 25, 24, "Taf_lcm.bmp", "Taf_lcm_manopola.bmp", &T::corsa_leva_coppia_manuale},
      {133, 135, 134, "taf_lin.bmp", "taf_lin_manopola.bmp", &T::corsa_leva_invertitore},
      {26, 28, 27, "Taf_lca.bmp", "Taf_lca_manopola.bmp", &T::corsa_leva_coppia_automatica},
      {29, 31, 30, "Taf_lvi.bmp", "Taf_lvi_manopola.bmp", &T::corsa_leva_velocita},
  };
  for (const leva& l : leve)
    t.*l.corsa = comune::carica_leva(l.binario, l.pomo, l.maschera, cartella_immagini() + l.file_binario,
                                     cartella_immagini() + l.file_pomo);

  sfondo_da(148, m.posizione_orologio, 90, 20);

  // The monitors: the dark screen, the left one's instruments page as the cab shows it, the other
  // pages, the tick boxes and the start-up lettering.
  comune::carica_sprite(60, cartella_immagini() + "Taf_schermo_spento.bmp");
  comune::memorizza_sotto_sprite(61, 60, t.posizione_monitor_sx);
  const std::pair<int, const char*> schermi[] = {{62, "Taf_schermo_esclusioni.bmp"},
                                                 {63, "Taf_schermo_corrente.bmp"},
                                                 {64, "Taf_schermo_spunta_off.bmp"},
                                                 {65, "Taf_schermo_spunta_on.bmp"},
                                                 {127, "Taf_schermo_scritte_sequenza_accensione.bmp"}};
  for (const auto& [i, file] : schermi) comune::carica_sprite(i, cartella_immagini() + file);

  f.Picture_comandi.set_visible(false);
}

}  // namespace taf
