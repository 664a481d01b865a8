/*
 * Turns the base components of the palette into the colours the drawing code uses under the
 * present light. luminosita_orario works out the daylight and, when light has changed enough, has
 * luminosita_colori rebuild the palette. The tables of indices decide which rule an element
 * follows and where its tunnel values come from; an element can have both an open-air colour and a
 * tunnel colour. The rules share state through vista and stato_mezzo, so luce_giorno has to be
 * stored before the colours are rebuilt. An element added to the palette falls under the normal
 * open-air rule unless a table or an exception removes it.
 */
#include "scenery/core/luminosita.h"

#include <algorithm>
#include <array>
#include <cmath>
#include <cstddef>

#include "platform/numbers.h"
#include "base/stato_corsa.h"
#include "scenery/landscape/paesaggio.h"
#include "vehicles/stato_mezzo.h"
#include "scenery/core/sfumature.h"
#include "scenery/core/stato_scenario_vista.h"
#include "scenery/landscape/stato_paesaggio.h"

namespace {

using namespace elemento;

// Shown as given at any light: lamps, lit boards, the arc and the texts on screen.
constexpr indice kFissi[] = {marmotta_luce,
                             segnale_luce_rossa,
                             segnale_luce_gialla,
                             segnale_luce_verde,
                             segnale_freccia_accesa,
                             segnale_rappel_luce,
                             segnale_tabella_permissivi_scritta,
                             segnale_tabella_itinerario_scritta,
                             segnale_avvio_luci,
                             segnale_avanzamento_luci,
                             segnale_luci_prova_freno_luci,
                             segnale_protezione_pl_senza_barriere_luce,
                             segnale_protezione_pl_senza_barriere_luce_bordo,
                             segnale_protezione_propria_pl_luce_gialla,
                             segnale_protezione_propria_pl_luce_verde,
                             segnale_protezione_propria_pl_luce_rossa,
                             riquadro_copia_segnale_fondo,
                             riquadro_copia_segnale_bordo,
                             rallentamento_avviso_luci,
                             rallentamento_inizio_luci,
                             rallentamento_fine_luci,
                             arco,
                             finestra_scritta,
                             informazioni_scritta,
                             schermo_cancellato,
                             zona_pennino,
                             zona_orologio};

// Lit by daylight but not by the headlights: the track bed, the bridge deck and the overpass earth
// and concrete.
constexpr indice kSenzaFari[] = {massicciata,
                                 traversine,
                                 traversine_sfumate,
                                 rotaie,
                                 ponte_pavimento,
                                 cavalcavia_terra,
                                 cavalcavia_terra_bordo,
                                 cavalcavia_cemento,
                                 cavalcavia_cemento_bordo};

// Tunnel colour from all five values of the element's "galleria" line. The last two have a
// "galleria" line but no place in the recomputation otherwise, which would leave their tunnel
// colour black; they take it from their "galleria" line like the others.
constexpr indice kGalleriaDaGalleria[] = {
    segnale_tabella_triangolare_fondo, segnale_protezione_pl_senza_barriere_giallo,
    segnale_attenzione_pl_senza_barriere_giallo, segnale_attenzione_pl_senza_barriere_tavole_giallo,
    segnale_protezione_propria_pl_vela_cornice, segnale_protezione_propria_pl_luce_spenta,
    stazione_marciapiede, stazione_marciapiede_bordo, stazione_fabbricato_viaggiatori_struttura,
    stazione_fabbricato_viaggiatori_bordo, stazione_cartello_fondo, stazione_cartello_cornice,
    stazione_cartello_scritta, stazione_cartello_palo, cippo_chilometrico_fondo,
    cippo_chilometrico_bordo, cartello_indicatore_fondo, cartello_indicatore_scritta,
    tabella_orientamento_fermata_bianco, cartelli_indicatori_vmax_fondo,
    cartelli_indicatori_vmax_riga_bianca, cartelli_indicatori_vmax_scritte, cartello_cfs_bianco,
    cartello_tip_fondo, cartello_tip_triangolo, cartello_rs_bianco, cartello_rs_nero,
    cartello_cfs_nero,
    // tunnel colours the drawers use that nothing else computes
    segnale_avvio_avanzamento_struttura, segnale_pl_tabella_indicazione_pl_fondo};

// Tunnel colour from the element's own open-air values. The last five are drawn in tunnels too but
// have no "galleria" line; they follow the tunnel rule from their open-air values.
constexpr indice kGalleriaDaAperto[] = {
    marmotta_struttura, segnale_rappel_fondo, segnale_tabella_triangolare_cornice,
    segnale_tabella_triangolare_scritta, segnale_tabella_permissivi_fondo,
    segnale_tabella_informazioni_fondo, segnale_tabella_informazioni_scritta,
    segnale_tabella_informazioni_scritta_rossa, segnale_protezione_pl_senza_barriere_nero,
    segnale_protezione_pl_senza_barriere_luce_spenta, segnale_attenzione_pl_senza_barriere_nero,
    segnale_attenzione_pl_senza_barriere_tavole_nero, segnale_protezione_propria_pl_vela_fondo,
    cippo_chilometrico_scritta, rallentamento_scritte, cartello_giallo_pl_scritta, tampone,
    // tunnel colours the drawers use that nothing else computes
    segnale_cartello_interno_esterno_protezione_partenza_scritte,
    segnale_pl_tabella_indicazione_pl_bordo, segnale_pl_tabella_indicazione_pl_scritta,
    rallentamento_tavole_strisce, palone1_sostegno_poligonazione};

// Tunnel colour from the red, green and blue of the "galleria" line and the light values of the
// open-air line.
constexpr indice kGalleriaColoreDaGalleria[] = {abbassamento_archetti_tratto_neutro_fondo,
                                                segnale_tavole_bianco,
                                                segnale_tavole_nero,
                                                segnale_tavole_giallo,
                                                segnale_cartello_interno_esterno_protezione_fondo,
                                                segnale_cartello_interno_esterno_partenza_fondo,
                                                rallentamento_avviso_cornice,
                                                rallentamento_avviso_fondo,
                                                rallentamento_inizio_cornice,
                                                rallentamento_fine_cornice,
                                                rallentamento_tavole_fondo,
                                                cartello_giallo_pl_fondo};

// The same with the light values of another element.
struct coppia {
  // The element whose colore_galleria is written, with red, green and blue from its own galleria
  // values.
  indice elemento;
  // The element that lends luce_minima and sensibilita, taken from its open-air values and not
  // from its galleria ones. Sharing them makes a background brighten together with its frame.
  indice luce_da;
};
constexpr coppia kGalleriaLuceDaAltro[] = {
    {abbassamento_archetti_tratto_neutro_righe, abbassamento_archetti_tratto_neutro_fondo},
    {rallentamento_inizio_fondo, rallentamento_inizio_cornice},
    {rallentamento_fine_fondo, rallentamento_fine_cornice}};

// Elements whose open-air colour follows the open-air rule with all five of their values.
const std::array<bool, numero_elementi_tavolozza>& esterni_normali() {
  // Built once, on the first call, by starting from true everywhere and striking out the
  // exceptions. An index listed in kFissi or kSenzaFari must be struck out, or the general loop in
  // luminosita_colori would overwrite the colour set just before it.
  static const std::array<bool, numero_elementi_tavolozza> tabella = [] {
    std::array<bool, numero_elementi_tavolozza> t;
    t.fill(true);
    for (indice i : kFissi) t[i] = false;
    for (indice i : kSenzaFari) t[i] = false;
    // These three are handled singly in luminosita_colori: the first two get the tunnel rule even
    // for their open-air colour, and the third gets its colore_senza_fari there.
    t[garitta] = false;
    t[cavalcavia_poligonazione] = false;
    t[rotaie_parte_superiore] = false;
    return t;
  }();
  return tabella;
}

// Exact halves go to the even neighbour: 5 at 0.5 gives 2, and 255 at 0.5 gives 128.
int32_t lume(double componente, double k) {
  return static_cast<int32_t>(platform::round_half_even(componente * k));
}

}  // namespace

// Each component is limited before packing, since an excess would spill into the next one. For
// example 300, -5 and 16 become 255, 0 and 16, packed as 1048831.
int32_t componi_colore(int64_t rosso, int64_t verde, int64_t blu) {
  auto c = [](int64_t x) { return x > 255 ? 255 : (x < 0 ? 0 : x); };
  return static_cast<int32_t>(c(rosso) + 256 * c(verde) + 65536 * c(blu));
}

int32_t luminosita_calcola_colore_esterno(int32_t r, int32_t g, int32_t b, double luce_minima,
                                          double sensibilita) {
  // The light sources compete and do not add up. A sensibilita of 10 makes h about 1 and one of 0
  // makes it 0.3. With daylight 0.2, headlights 0.5, sensibilita 10 and luce_minima 1, the
  // candidates are 0.2, 0.5 and 0.1, so a component of 200 becomes 100.
  const double m = luce_minima / 10;
  const double h = sensibilita >= 0 ? sensibilita / 14.2857 + 0.3 : 0;
  double k = std::max({vista.luce_giorno, stato_mezzo.luce_fari * h, m});
  if (k > 1) k = 1;
  return componi_colore(lume(r, k), lume(g, k), lume(b, k));
}

int32_t luminosita_calcola_colore_galleria(int32_t r, int32_t g, int32_t b, double luce_minima,
                                           double sensibilita) {
  const double m = luce_minima / 10;
  // The test is for exactly -1, unlike the open-air rule, where any negative value switches the
  // headlights off. A value of -2 would still give about 0.16 here.
  const double h = sensibilita == -1 ? 0 : sensibilita / 14.2857 + 0.3;
  double k = std::max(stato_mezzo.luce_fari * h, m);
  if (k > 1) k = 1;
  return componi_colore(lume(r, k), lume(g, k), lume(b, k));
}

void luminosita_orario() {
  stato_scenario_vista& v = vista;
  const double t = stato_corsa.orologio;
  // Reduces the clock to seconds within the day, so a run past midnight carries on correctly:
  // 90000 becomes 3600. Using floor keeps the result from going negative for a negative clock too.
  const double d = t - std::floor(t / 86400) * 86400;
  double base;
  // Night lasts until 04:00 and from 21:00, full day from 09:00 to 16:00, with a straight ramp of
  // 18000 seconds on either side. At 07:00, d is 25200 and base is 0.6.
  if (d < 14400 || d > 75600)
    base = 0;
  else if (d < 32400)
    base = (d - 14400) / 18000;
  else if (d <= 57600)
    base = 1;
  else
    base = (75600 - d) / 18000;
  // A luce_meteo of 1 leaves the daylight as it is and 0 halves it, so the 0.6 of 07:00 becomes
  // 0.3. The result is then held between 0 and 1.
  double luce = base * (stato_paesaggio.luce_meteo + 1) / 2;
  if (luce < 0) luce = 0;
  if (luce > 1) luce = 1;
  v.luce_giorno = luce;
  // The comparison is with the values of the last rebuild, not of the last call, so slow changes
  // add up until they count. On a ramp with luce_meteo 1, the daylight needs about 72 seconds to
  // move by 0.004, roughly one step of a component at 255.
  if (std::abs(v.luce_giorno - v.luce_giorno_precedente) > 0.004 ||
      std::abs(stato_mezzo.luce_fari - v.luce_fari_precedente) > 0.004) {
    luminosita_colori();
    v.luce_giorno_precedente = v.luce_giorno;
    v.luce_fari_precedente = stato_mezzo.luce_fari;
  }
}

// Rebuilds colours from the stored components and never from earlier results, so repeated calls do
// not build up rounding errors.
void luminosita_colori() {
  auto& t = vista.tavolozza;
  for (indice i : kFissi) t[i].colore = componi_colore(t[i].r, t[i].g, t[i].b);
  vista.colore_informazioni = t[informazioni_scritta].colore;

  // The -1 passed in place of the element's own sensibilita removes the headlights from the
  // comparison, leaving daylight and luce_minima.
  for (indice i : kSenzaFari)
    t[i].colore = luminosita_calcola_colore_esterno(t[i].r, t[i].g, t[i].b, t[i].luce_minima, -1);
  {
    // The headlight-free colour of the rail tops goes to a separate field, which disegna_m_t_r
    // uses for the distant rail points.
    elemento_tavolozza& e = t[rotaie_parte_superiore];
    e.colore_senza_fari = luminosita_calcola_colore_esterno(e.r, e.g, e.b, e.luce_minima, -1);
  }

  const auto& normali = esterni_normali();
  for (size_t i = 0; i < t.size(); ++i) {
    if (!normali[i]) continue;
    elemento_tavolozza& e = t[i];
    e.colore = luminosita_calcola_colore_esterno(e.r, e.g, e.b, e.luce_minima, e.sensibilita);
  }

  record_colore& nebbia = vista.colore_nebbia;
  // With luce_minima 0 the fog has no floor and turns black when there is neither daylight nor
  // headlights. The sensibilita of 0 still lets the headlights in at 0.3 of their strength.
  nebbia.colore = luminosita_calcola_colore_esterno(nebbia.r, nebbia.g, nebbia.b, 0, 0);

  {
    // Both take the tunnel rule for colore itself, so daylight has no effect on them.
    elemento_tavolozza& e = t[garitta];
    e.colore = luminosita_calcola_colore_galleria(e.r, e.g, e.b, e.luce_minima, e.sensibilita);
    elemento_tavolozza& p = t[cavalcavia_poligonazione];
    p.colore = luminosita_calcola_colore_galleria(p.r, p.g, p.b, p.luce_minima, -1);
  }

  for (indice i : kGalleriaDaGalleria) {
    const valori_colore& g = t[i].galleria;
    t[i].colore_galleria =
        luminosita_calcola_colore_galleria(g.r, g.g, g.b, g.luce_minima, g.sensibilita);
  }
  for (indice i : kGalleriaDaAperto) {
    // The same components as in the open air, but without daylight: at noon with the headlights
    // off, luce_minima alone decides the tunnel colour.
    elemento_tavolozza& e = t[i];
    e.colore_galleria =
        luminosita_calcola_colore_galleria(e.r, e.g, e.b, e.luce_minima, e.sensibilita);
  }
  for (indice i : kGalleriaColoreDaGalleria) {
    elemento_tavolozza& e = t[i];
    e.colore_galleria = luminosita_calcola_colore_galleria(e.galleria.r, e.galleria.g, e.galleria.b,
                                                           e.luce_minima, e.sensibilita);
  }
  for (const coppia& c : kGalleriaLuceDaAltro) {
    elemento_tavolozza& e = t[c.elemento];
    const elemento_tavolozza& l = t[c.luce_da];
    e.colore_galleria = luminosita_calcola_colore_galleria(e.galleria.r, e.galleria.g, e.galleria.b,
                                                           l.luce_minima, l.sensibilita);
  }
  {
    // A mixture no table covers: the components and sensibilita come from the galleria values, but
    // luce_minima from the open-air ones.
    elemento_tavolozza& e = t[rallentamento_tabella_vmax_fondo];
    e.colore_galleria = luminosita_calcola_colore_galleria(e.galleria.r, e.galleria.g, e.galleria.b,
                                                           e.luce_minima, e.galleria.sensibilita);
  }

  luminosita_calcola_colore_rotaie();
}
