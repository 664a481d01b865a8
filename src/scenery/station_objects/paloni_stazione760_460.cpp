// The pole walk of the seven-track stations with the long throat (layout 760), and what it shares
// with the four-track stations' walk (layout 460): the pole exactly at either end of the zone is
// widened outwards, carries one more insulator and zig-zag arm on each side and longer cross-bars,
// and holds the anchors where the station tracks' wires end; two wires run on from there to the
// pole 50 m outside the zone. The near span takes its laterals at the zone ends from a table of
// its own and can hide its wires 2-3 and 6-7.
#include <array>
#include <cstdint>

#include "line/stazioni.h"
#include "platform/numbers.h"
#include "scenery/core/stato_scenario_vista.h"
#include "scenery/station_objects/oggetti_stazione.h"
#include "scenery/station_objects/percorso_stazione.h"
#include "base/stato_corsa.h"

namespace percorso_stazione {

namespace {

// The eight near-span values of a zone-end case, in the order correzione_01, vicino_01,
// lontano_23, vicino_23, vicino_45, vicino_67, correzione_45, correzione_67 (m).
using valori_estremo = std::array<double, 8>;

void applica(const valori_estremo& x) {
  auto& c = stato_oggetti_stazione.laterali_campata_vicina;
  c.correzione_01 = x[0];
  c.vicino_01 = x[1];
  c.lontano_23 = x[2];
  c.vicino_23 = x[3];
  c.vicino_45 = x[4];
  c.vicino_67 = x[5];
  c.correzione_45 = x[6];
  c.correzione_67 = x[7];
}

// The cases of the zone's ends with whole values, by the near span's stagger: below 0, 0 or above.
struct caso_estremo {
  valori_estremo negativa, positiva;
};
// Train on the second track (first track not set) and on the first track: the pole 50 m before
// the zone start, the pole at the start, 50 m before the end and at the end.
constexpr caso_estremo fuori_inizio[2] = {
    {{0.6, 0, 3.8, 3.35, -0.2, 3.36, 1.8, 1.5}, {0.7, 0, 3.8, 3.69, 0.2, 3.72, 1.78, 2.1}},
    {{0.8, 0, 3.6, 3.32, -0.2, 3.39, 1.8, 2.45}, {0.7, 0, 3.9, 3.68, 0.2, 3.71, 1.8, 2.5}}};
constexpr caso_estremo inizio[2] = {
    {{2.2, 0.43, 4.2, 3.97, -2.81, 5.9, 0.5, 1.5}, {2.1, 0.45, 4.1, 3.95, -2.47, 6.07, 0.49, 0}},
    {{2.79, 0.5, 3.8, 3.66, -2.95, 5.78, -0.1, 1.5}, {3.2, 0.53, 1.6, 3.8, -2.53, 6.21, 0.1, 0.2}}};
constexpr caso_estremo prima_della_fine[2] = {
    {{0.6, 2.42, 3.5, 4.7, -6.16, 8.34, 1.3, 0.2}, {0.7, 2.45, 3.7, 5.01, -5.8, 8.75, 2.0, 1.5}},
    {{1.29, 2.97, 3.6, 3.67, -6.94, 6.6, 1.8, 3.1}, {0.75, 3.08, 3.9, 4.02, -6.56, 7.46, 1.6, 2.5}}};
constexpr caso_estremo fine[2] = {
    {{0.05, 0.43, 3.8, 3.74, -2.75, 5.53, 3.4, 3.4}, {0.09, 0.43, 3.3, 3.73, -2.43, 5.91, 2.98, 3.3}},
    {{-0.13, 0.7, 3.8, 3.48, -2.9, 5.74, 3.4, 3.0}, {0, 0.75, 3.3, 3.5, -2.54, 6.2, 3.42, 3.3}}};

}  // namespace

void valori_palo_estremo() {
  const stato_scenario_vista& v = vista;
  StatoOggettiStazione& o = stato_oggetti_stazione;
  if (v.palo_da_inizio_stazione == 0 || v.palo_a_fine_stazione == 0) {
    o.allargamento_palo_estremo = 2.76;
    o.prolungamento_barra_estremo = 2.06;
  }
}

void ancoraggi_estremi_destri(const riferimento& R) {
  stato_scenario_vista& v = vista;
  const int32_t da = v.palo_da_inizio_stazione, af = v.palo_a_fine_stazione;
  auto& pp = v.punti_palo;
  if (af == -50 || da == -50) pp[18] = pp[3];
  if (af == 0 || da == 0) pp[19] = R.punto(-0.81, 2.17);
}

void ancoraggi_estremi_sinistri(const riferimento& L, bool vicino) {
  stato_scenario_vista& v = vista;
  const int32_t da = v.palo_da_inizio_stazione, af = v.palo_a_fine_stazione;
  auto& pp = v.punti_palo;
  if (af == -50 || da == -50) pp[16] = pp[1];
  if (af == 0 || da == 0) pp[17] = L.punto((vicino ? v.poligolazione1 + 0.2 : 0) + 6.58, 2.17);
}

void pezzi_estremi_destri(const riferimento& R, bool isolatori) {
  if (isolatori)
    isolatore(R, -1.04, 1.4);
  else
    braccio(R, -0.8, 1.5, +1);
}

void pezzi_estremi_sinistri(const riferimento& L, bool isolatori) {
  if (isolatori)
    isolatore(L, 6.5, 1.4);
  else
    braccio(L, stato_oggetti_stazione.poligolazione_filo[0] + 6.7, 1.5, -1);
}

void laterali_estremi(int32_t P, const record_stazione& st) {
  stato_scenario_vista& v = vista;
  StatoOggettiStazione& o = stato_oggetti_stazione;
  auto& c = o.laterali_campata_vicina;
  auto& pp = v.punti_palo;
  const int32_t da = v.palo_da_inizio_stazione, af = v.palo_a_fine_stazione;
  const double q = v.poligolazione2;
  const double r = stato_corsa.posizione_treno - P;
  const size_t primo = st.primo_binario != 0 ? 1 : 0;
  const auto scegli = [&](const caso_estremo (&t)[2]) { applica(q < 0 ? t[primo].negativa : t[primo].positiva); };
  if (da == -50) {
    pp[4] = pp[0];
    pp[0] = pp[1];
    pp[6] = pp[2];
    pp[2] = pp[3];
    scegli(fuori_inizio);
    if (primo == 1 && r > 40) o.fili_23_67_visibili = 0;
  }
  if (da == 0) {
    scegli(inizio);
    c.fase_campata = 300;
    if (r > (primo == 1 ? 30 : 38.5)) o.fili_23_67_visibili = 0;
  }
  if (da == 50) {
    if (primo == 0) {
      c.correzione_01 = 2.57;
      c.vicino_01 = 2.47;
      c.vicino_23 = 0.89 * q + 4 + 0.805 - 0.1 + 0.11;
      c.vicino_45 = 0.8 * q - 6.26 + 0.11 + 0.06;
      c.vicino_67 = 0.89 * q + 4 + 4.042 - 0.1 + 0.15;
    } else {
      c.correzione_01 = 3.1;
      c.vicino_01 = 3.1;
      c.lontano_23 = 4.1;
      c.vicino_23 = 3.83;
      c.vicino_67 = 7.6;
    }
  }
  if (af == 100) c.correzione_01 = primo == 1 ? 2.9 : 2.0;
  if (af == 50) {
    scegli(prima_della_fine);
    if (primo == 0)
      c.fase_campata = r > 9 ? platform::round_i32(200 - (r - 9) * 5.714) : 200;
    else
      c.fase_campata = r < 32 ? platform::round_i32(-(r - 32) * 16.667) : -22;
  }
  if (af == 0) {
    pp[4] = pp[0];
    pp[6] = pp[2];
    scegli(fine);
  }
}

}  // namespace percorso_stazione

void disegna_stazione760_paloni_oggetti() {
  percorso_stazione::percorri(percorso_stazione::disposizione::s760);
}

void disegna_stazione460_paloni_oggetti() {
  percorso_stazione::percorri(percorso_stazione::disposizione::s460);
}
