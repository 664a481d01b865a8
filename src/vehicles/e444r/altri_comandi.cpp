// The E.444R's other-controls panel at the top right of the main window: the bipolar switch, the
// pantograph compressor's first-raise switch, the braked-weight selector, the hand-brake wheel and
// the motor-group exclusion. Shown and hidden by a button or a key; its pictures come from
// "\444r\bmp\".
#include <cmath>
#include <string>

#include "consist/stato_convoglio.h"
#include "line/caricamento.h"
#include "line/stato_linea.h"
#include "line/tetti_velocita.h"
#include "platform/numbers.h"
#include "base/form1_controlli.h"
#include "vehicles/comune/sfondi_cabina.h"
#include "base/stato_corsa.h"
#include "vehicles/comune/disegno_cabina.h"
#include "vehicles/comune/tasti_comuni.h"
#include "vehicles/e444r/e444r_interno.h"

namespace e444r {

namespace {

platform::PictureBox& elemento(int i) { return *controlli_form1().Picture13[static_cast<size_t>(i)]; }

// A sprite of the panel into its item; false when the file cannot be read (the item keeps what it
// held).
bool carica_sprite(int i, const char* nome) {
  platform::PictureBox& p = elemento(i);
  p.set_auto_size(true);
  return p.load_picture(stato_corsa.cartella_programma + voci().cartella + "bmp\\" + nome);
}

// The background of the panel under a sprite, at the sprite's place and of its size.
void sfondo_sotto(int sfondo, int sprite, const posizione_cabina& p) {
  const platform::Surface& s = elemento(sprite).surface();
  memorizza_sfondo_comandi(elemento(sfondo), p.x, p.y, p.x + s.width(), p.y + s.height());
}

void passo_selettore_pmf() {
  int32_t& p = stato_convoglio.percentuale_massa_frenata;
  int32_t& verso = stato_e444r.direzione_selettore_pmf;
  if (p == 105) {
    p = 125;
    verso = 1;
  } else if (p == 125) {
    p = verso == 1 ? 130 : 105;
  } else if (p == 130) {
    p = verso == 1 ? 135 : 125;
  } else {
    p = 130;
    verso = 0;
  }
}

}  // namespace

void mostra_altri_comandi() {
  const int esito = alterna_pannello_altri_comandi(voci().cartella + "bmp\\444r_altri_comandi.bmp");
  if (esito < 0) return;  // no panel, or none to show
  if (esito == 1) {
    const StatoMezzo& m = stato_mezzo;
    // The backgrounds are taken from the panel as loaded, before anything is drawn on it.
    carica_sprite(35, "444r_motore_escluso.bmp");
    sfondo_sotto(36, 35, m.posizione_esclusione_motori);
    carica_sprite(47, "444r_batterie_on.bmp");
    sfondo_sotto(48, 47, m.posizione_bipolare);
    carica_sprite(58, "444r_compressore_pa_on.bmp");
    sfondo_sotto(59, 58, m.posizione_interruttore_primo_alzamento);
    carica_sprite(54, "444r_rs_selettore pmf135.bmp");
    carica_sprite(55, "444r_rs_selettore pmf130.bmp");
    carica_sprite(56, "444r_rs_selettore pmf125.bmp");
    carica_sprite(57, "444r_rs_selettore pmf105.bmp");
    const posizione_cabina& v = m.posizione_freno_a_mano;
    memorizza_sfondo_comandi(elemento(84), v.x - 53, v.y - 53, v.x + 53, v.y + 53);
    StatoE444r& e = stato_e444r;
    e.interruttore_bipolare_disegnato = -1;
    stato_mezzo.interruttore_primo_alzamento_disegnato = -1;
    e.esclusione_motori_disegnata = -1;
    e.percentuale_massa_frenata_disegnata = -1;
    stato_mezzo.volantino_freno_a_mano_disegnato = -1;
  }
  disegna_altri_comandi();
}

void gestisci_clic_altri_comandi(float x, float y) {
  const StatoMezzo& m = stato_mezzo;
  StatoE444r& e = stato_e444r;
  // An element the layout lacks answers no click.
  const posizione_cabina& pmf = m.posizione_selettore_pmf;
  if (pmf.presente() && pmf.x - 24 < x && x < pmf.x + 60 && pmf.y - 24 < y && y < pmf.y + 40) {
    passo_selettore_pmf();
    inizializza_tetti_velocita();
    stato_linea.codice_rs_controllo = -1;
  }
  const posizione_cabina& b = m.posizione_bipolare;
  if (b.presente() && b.x - 4 < x && x < b.x + 60 && b.y - 4 < y && y < b.y + 60)
    e.interruttore_bipolare = e.interruttore_bipolare == 0 ? 1 : 0;
  const posizione_cabina& pa = m.posizione_interruttore_primo_alzamento;
  if (pa.presente() && pa.x - 4 < x && x < pa.x + 25 && pa.y - 4 < y && y < pa.y + 30)
    stato_mezzo.interruttore_primo_alzamento = stato_mezzo.interruttore_primo_alzamento == 0 ? 1 : 0;
  const posizione_cabina& v = m.posizione_freno_a_mano;
  const double dx = std::abs(x - v.x), dy = std::abs(y - v.y);
  if (v.presente() && 40 < dx && dx < 90 && dy < 50) e.rotazione_freno_a_mano = x > v.x ? 1 : -1;
  const posizione_cabina& em = m.posizione_esclusione_motori;
  if (em.presente() && em.x < x && x < em.x + 170 && em.y < y && y < em.y + 80 &&
      e.esclusione_motori_scenario == 0 && e.e444r_combinazione == 0 &&
      m.posizione_combinatore == 0 && stato_mezzo.trazione_inserita == 0)
    e.esclusione_motori = e.esclusione_motori == 0 ? 1 : 0;
}

void disegna_volantino_freno_mano() {
  StatoMezzo& m = stato_mezzo;
  const double v = m.volantino_freno_a_mano;
  m.volantino_freno_a_mano_disegnato = v;
  const posizione_cabina& c = m.posizione_freno_a_mano;
  if (!c.presente()) return;
  comune::disegna_volantino(comandi_immagine(), c, v);
}

}  // namespace e444r
