// The TAF's other-controls panel kept in step with its four elements, and the whole cab drawn at
// once: the panorama, the repeater, every instrument's background, the lamps and the panel, the
// view by the current station's layout with the cab's edge over it, and every instrument.
#include "base/form1_controlli.h"
#include "base/stato_corsa.h"
#include "platform/forms.h"
#include "scenery/landscape/paesaggio.h"
#include "vehicles/comune/disegno_cabina.h"
#include "vehicles/comune/strumenti.h"
#include "vehicles/comune/vista.h"
#include "vehicles/taf/taf.h"

namespace taf {

namespace {

using M = StatoMezzo;

bool sempre() { return true; }
// Both tables below use this test, so that on the monitor's other pages neither a background nor a
// needle is painted over the page on show.
bool pagina_strumenti() { return stato_taf.pagina_monitor == 1; }

constexpr comune::posa_sfondo centrata = comune::sfondo_centrato, angolo = comune::sfondo_in_angolo;

// Every instrument's background, the left monitor's first page's only on that page.
const comune::ripristino kSfondi[] = {
    {sempre, {{0, &M::posizione_tachimetro, centrata}}, 1, false},
    {sempre, {{34, nullptr, centrata, &stato_taf.posizione_chilonewton}}, 1, false},
    {sempre, {{2, &M::posizione_freno_continuo, {false, 0, -68}}}, 1, false},
    {sempre, {{4, &M::posizione_freno_moderabile, {false, 0, -43}}}, 1, false},
    {pagina_strumenti, {{7, &M::posizione_voltmetro_linea, centrata}}, 1, false},
    {pagina_strumenti, {{3, &M::posizione_amperometro_linea, centrata}}, 1, false},
    {pagina_strumenti, {{66, &M::posizione_corrente_impostata, angolo}}, 1, false},
    {pagina_strumenti, {{67, nullptr, angolo, &stato_taf.posizione_velocita_impostata}}, 1, false},
    {pagina_strumenti, {{32, nullptr, angolo, &stato_taf.posizione_voltmetro_linea_digitale}}, 1, false},
    {sempre, {{1, &M::posizione_doppio_manometro, centrata}}, 1, false},
    {sempre, {{33, &M::posizione_manometro_cilindri, centrata}}, 1, false},
    {sempre, {{6, &M::posizione_manometro_serbatoi, centrata}}, 1, false},
    {sempre, {{5, &M::posizione_voltmetro_batterie, angolo}}, 1, false},
    {sempre, {{133, &M::posizione_leva_invertitore, angolo}}, 1, false},
    {sempre, {{23, nullptr, angolo, &stato_taf.posizione_leva_coppia_manuale}}, 1, false},
    {sempre, {{26, nullptr, angolo, &stato_taf.posizione_leva_coppia_automatica}}, 1, false},
    {sempre, {{29, nullptr, angolo, &stato_taf.posizione_leva_velocita}}, 1, false},
};

// Every instrument, the first page's only on that page, the clock last.
const comune::ridisegno kStrumenti[] = {
    {disegna_lancetta_tachimetro, nullptr, {nullptr, nullptr}},
    {disegna_lancetta_chilonewton, nullptr, {nullptr, nullptr}},
    {disegna_freno_continuo, nullptr, {nullptr, nullptr}},
    {disegna_freno_moderabile, nullptr, {nullptr, nullptr}},
    {disegna_lancetta_voltmetro_linea, pagina_strumenti, {nullptr, nullptr}},
    {disegna_lancetta_amperometro, pagina_strumenti, {nullptr, nullptr}},
    {disegna_corrente_impostata, pagina_strumenti, {nullptr, nullptr}},
    {disegna_velocita_impostata, pagina_strumenti, {nullptr, nullptr}},
    {disegna_voltmetro_linea_digitale, pagina_strumenti, {nullptr, nullptr}},
    {disegna_lancetta_doppio_manometro, nullptr, {nullptr, nullptr}},
    {disegna_lancetta_manometro_cilindri, nullptr, {nullptr, nullptr}},
    {disegna_lancetta_manometro_serbatoi, nullptr, {nullptr, nullptr}},
    {disegna_lancetta_voltmetro_batterie, nullptr, {nullptr, nullptr}},
    {disegna_leva_coppia_manuale, nullptr, {nullptr, nullptr}},
    {disegna_leva_coppia_automatica, nullptr, {nullptr, nullptr}},
    {disegna_leva_velocita, nullptr, {nullptr, nullptr}},
    {disegna_leva_invertitore, nullptr, {nullptr, nullptr}},
    {disegna_orologio, nullptr, {nullptr, nullptr}},
};

// One element of the panel: its state, its drawn state, its place, its lit and background sprites.
struct elemento_pannello {
  int32_t stato;
  // A reference into stato_taf, so that the assignment after drawing outlasts the table, which is
  // built anew on every call; the state beside it is a plain copy.
  int32_t& disegnato;
  posizione_cabina posizione;
  int acceso, spento;
};

}  // namespace

// Compares each element's state with the state it was last drawn in and repaints those that
// differ. mostra_altri_comandi sets the four drawn copies to -1 before calling here, a value that
// is neither 0 nor 1, and so gets the complete panel painted.
void disegna_altri_comandi() {
  StatoTaf& t = stato_taf;
  const StatoMezzo& m = stato_mezzo;
  // On a hidden panel nothing is painted. The drawn copy of the toggled element, sprite 47, still
  // follows its state, while the other three copies keep their values.
  if (!controlli_form1().Picture_comandi.visible()) {
    t.taf_pulsante_pannello_disegnato = t.taf_pulsante_pannello;
    return;
  }
  // The lit sprites and places match the panel table of the mouse code, and each background is the
  // item after its lit sprite (47 and 48, 54 and 55): mostra_altri_comandi saves there the piece
  // of panel under the element. A change in one table needs the same change in the other.
  const elemento_pannello elementi[] = {
      {t.taf_pulsante_pannello, t.taf_pulsante_pannello_disegnato, m.posizione_bipolare, 47, 48},
      {t.taf_pulsante_spegnimento, t.pannello_comandi_stato, t.posizione_interruttore_spegnimento, 54, 55},
      {t.taf_pulsante_accensione, t.taf_pannello_stato_a, t.posizione_interruttore_accensione, 56, 57},
      {t.taf_pulsante_primo_alzamento, t.pulsante_primo_alzamento_disegnato,
       m.posizione_interruttore_primo_alzamento, 58, 59},
  };
  platform::Surface& pannello = comandi_immagine();
  for (const elemento_pannello& e : elementi) {
    if (e.stato == e.disegnato) continue;
    // A state of 1 shows the lit sprite; other values put back the saved background, which wipes
    // the lit one away when a button is released.
    comune::copia_sprite(pannello, e.stato == 1 ? e.acceso : e.spento, e.posizione.x, e.posizione.y);
    e.disegnato = e.stato;
    // Comparing addresses picks out the fourth element, because its reference is bound to this
    // very member. Its switch state is marked as drawn along with the button, on press, on release
    // and after the -1 reset alike.
    if (&e.disegnato == &t.pulsante_primo_alzamento_disegnato) {
      t.interruttore_primo_alzamento_disegnato = t.interruttore_primo_alzamento;
      t.segnale_serbatoio_pantografo_vuoto = -1.0;
    }
  }
}

// Paints from back to front. The instruments come after the lamp step because that step may paste
// a whole page on the left monitor, which would cover them. No drawn copy is written here
// directly, so the lamp and panel steps still skip what matches theirs.
void ridisegna_cabina_completa() {
  ripristina_sfondo_orologio();
  comune::luoghi_e_panorama();
  disegna_spie_rs();
  comune::ripristina_sfondi(kSfondi);
  disegna_spie_interruttori();
  disegna_altri_comandi();
  stato_corsa.stato_galleria = 0;
  comune::disegna_vista_linea(schema_tipo_stazione, nullptr);
  disegna_aggancio_estensione_disegno();
  comune::sagoma_sulla_vista_spostata();
  comune::ridisegna_strumenti(kStrumenti);
  platform::form1().refresh();
  controlli_form1().Picture2.refresh();
}

}  // namespace taf
