// The E.646's other-controls panel at the top right of the main window, opened and closed by its
// button on the cab or its key: the bipolar battery switch, the first-raise switch of the
// pantograph's auxiliary compressor, the hand-brake wheel and the two electrovalve buttons of the
// CEM cam switch, which answer presses on the panel; the disc of the cam switch is shown there.
// Its pictures come from "\646\bmp\".
#include <cmath>
#include <cstddef>
#include <string>

#include "base/form1_controlli.h"
#include "base/stato_corsa.h"
#include "vehicles/comune/immagini_cabina.h"
#include "vehicles/comune/tasti_comuni.h"
#include "vehicles/e646/e646.h"

namespace e646 {

namespace {

std::string cartella_pannello() { return stato_corsa.cartella_programma + voci().cartella + "bmp\\"; }

// A picture of the panel into its item of Picture13, checked as every cab's panel pictures are.
void carica_sprite(int elemento, const std::string& nome) {
  comune::carica_sprite_pannello(elemento, cartella_pannello() + nome, cartella_pannello() + "646_altri_comandi.bmp");
}

// A press on a panel element (panel pixels) in the box from a to b across and c to d down about
// its place; an element the layout lacks answers no press.
bool premuto(const posizione_cabina& p, float x, float y, int a, int b, int c, int d) {
  return p.presente() && intorno(p, x, y, a, b, c, d);
}

}  // namespace

void mostra_altri_comandi() {
  const int esito = alterna_pannello_altri_comandi(voci().cartella + "bmp\\646_altri_comandi.bmp");
  if (esito < 0) return;  // a desk's reduced cab has no panel
  if (esito == 1) {
    carica_sprite(46, "646_altri_comandi.bmp");
    carica_sprite(47, "646_batterie_on.bmp");
    carica_sprite(48, "646_compressore_paon.bmp");
    carica_sprite(49, "646_cem_evsx_on.bmp");
    carica_sprite(50, "646_cem_evdx_on.bmp");
    // The disc's sixteen pictures, and a work item for the turned disc.
    for (int i = 0; i < 16; ++i) {
      const std::string n = std::to_string(i + 1);
      carica_sprite(51 + i, "646_cem" + std::string(n.size() < 2 ? "0" : "") + n + ".bmp");
    }
    carica_sprite(67, "646_cem16.bmp");
    // The disc's pixels as read and as turned, of the work item's size.
    const auto& elementi = controlli_form1().Picture13;
    size_t pixel = 0;
    if (elementi.size() > 67 && elementi[67])
      pixel = static_cast<size_t>(elementi[67]->surface().width()) * static_cast<size_t>(elementi[67]->surface().height());
    stato_e646.pixel_disco_cem.assign(pixel, 0);
    stato_e646.pixel_disco_cem_ruotato.assign(pixel, 0);
  }
  disegna_altri_comandi();
}

void gestisci_clic_altri_comandi(float x, float y) {
  const StatoMezzo& m = stato_mezzo;
  StatoE646& e = stato_e646;
  if (premuto(m.posizione_bipolare, x, y, 0, 110, 0, 90)) inverti(e.interruttore_bipolare);
  if (premuto(m.posizione_interruttore_primo_alzamento, x, y, 0, 80, 0, 90))
    inverti(stato_mezzo.interruttore_primo_alzamento);
  // The hand-brake wheel turns the way of the side pressed, not from its middle.
  const posizione_cabina& v = m.posizione_freno_a_mano;
  if (v.presente() && std::abs(x - v.x) > 10 && std::abs(y - v.y) < 30) e.rotazione_freno_a_mano = x > v.x ? 1 : -1;
  // The electrovalves are held by hand only with both pantograph switches off and every motor in.
  e.comando_elettrovalvola_cem_sx = e.comando_elettrovalvola_cem_dx = 0;
  if (m.interruttore_t1 != 0 || m.interruttore_t2 != 0 || e.esclusione_motori_scenario != 0) return;
  if (premuto(e.posizione_cem_elettrovalvola_sx, x, y, 0, 70, 0, 50)) e.comando_elettrovalvola_cem_sx = 1;
  if (premuto(e.posizione_cem_elettrovalvola_dx, x, y, 0, 70, 0, 50)) e.comando_elettrovalvola_cem_dx = 1;
}

}  // namespace e646
