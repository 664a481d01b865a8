// Bridges: the deck painted beside the track bed over the rows the registered bridges cover, and
// the railings of each bridge section, light posts and handrail or a solid parapet, with the bridge
// sound state of the parapet.
#include <algorithm>
#include <cmath>

#include "line/linea.h"
#include "line/segnali_comuni.h"
#include "line/tipi_oggetto.h"
#include "platform/numbers.h"
#include "scenery/core/massicciata.h"
#include "scenery/core/proiezione.h"
#include "scenery/core/sfumature.h"
#include "scenery/core/stato_scenario_vista.h"
#include "scenery/landscape/paesaggio.h"
#include "base/form1_controlli.h"
#include "base/stato_corsa.h"

namespace {

int32_t vicino(double x) { return platform::round_i32(x); }


// Ground row of metre m (rows only, the view angle of the previous projection kept).
double riga_suolo(int32_t metro) {
  proietta_riquadro_rapido(metro, 2.0, 4.2, -1);
  return vista.proiezione_y1 + 5.75 * vista.proiezione_scala_y_ridotta;
}

// The deck segments of one side, pair p on screen row 192 + p: xa(r), xb(r) of depth row r, the
// rows between two depth rows interpolated, the rows below the last depth row as the last one.
template <typename Xa, typename Xb>
void costruisci_segmenti(Xa xa_di, Xb xb_di) {
  auto& pr = vista.punti_righe;
  size_t coppia = 0;
  auto scrivi = [&](int32_t xa, int32_t xb) {
    if (2 * coppia + 1 >= pr.size()) return;
    pr[2 * coppia].x = xa;
    pr[2 * coppia + 1].x = xb;
    ++coppia;
  };
  for (int r = 0; r < numero_righe_profondita; ++r) {
    const int32_t xa = xa_di(r), xb = xb_di(r);
    if (r > 0 && coppia > 0) {
      const int32_t pa = pr[2 * coppia - 2].x, pb = pr[2 * coppia - 1].x;
      const int d = vista.righe_profondita[static_cast<size_t>(85 + r)] - vista.righe_profondita[static_cast<size_t>(84 + r)];
      if (d == 2) {
        scrivi(xa - (xa - pa) / 2, xb - (xb - pb) / 2);
      } else if (d == 3 || d == 4) {
        for (int i = d - 1; i >= 1; --i) scrivi(vicino(xa - i * (xa - pa) / static_cast<double>(d)), vicino(xb - i * (xb - pb) / static_cast<double>(d)));
      }
    }
    scrivi(xa, xb);
  }
  // The rows below the last depth row (383 to 385) are built by nothing else: the deck goes on
  // there with its last segment, on their own rows, instead of what the shared buffer held.
  if (coppia > 0) {
    const int32_t xa = pr[2 * coppia - 2].x, xb = pr[2 * coppia - 1].x;
    while (coppia <= 193) {
      pr[2 * coppia].y = pr[2 * coppia + 1].y = 192 + static_cast<int32_t>(coppia);
      scrivi(xa, xb);
    }
  }
}

// The deck of one side for every registered bridge in reach.
void disegna_lato_ponte() {
  const StatoPaesaggio& p = stato_paesaggio;
  const double pos = stato_corsa.posizione_treno;
  for (size_t j = 0; j < 6; ++j) {
    const int32_t s = p.ponti_inizio[j], e = p.ponti_fine[j];
    int32_t vicina = -1, lontana = -1;
    if (s < pos + 10)
      vicina = 194;
    else if (s < pos + 700)
      vicina = vicino(riga_suolo(s) - 191);
    if (e > pos + 700)
      lontana = 2;
    else if (e > pos + 10)
      lontana = vicino(riga_suolo(e) - 191);
    const double L = std::max(e - s, 4);
    if (s - pos > (std::sqrt(0.00247 * L - 0.0085) + 0.07032) / 0.00124 - 14) vicina = -1;
    if (vicina < 0 || lontana < 0 || vicina - lontana <= 0) continue;
    vicina = std::min(vicina, 194);
    vista_immagine().poly_polyline(&vista.punti_righe[static_cast<size_t>(2 * lontana)], vista.conteggi_linee.data(), vicina - lontana);
  }
}

// A structure point (m; a, k) from the anchor last projected: x0 = x1 - 5.75 sx.
struct Ancora {
  double x0 = 0, y1 = 0, sx = 0, sr = 0;
  platform::Punto punto(double a, double k) const { return {vicino(x0 + a * sx), vicino(y1 + k * sr)}; }
};

Ancora ancora(int32_t metro, double laterale = 2.0) {
  proietta_riquadro(metro, laterale, 4.2, -1);
  const stato_scenario_vista& v = vista;
  return {v.proiezione_x1 - 5.75 * v.proiezione_scala_x, v.proiezione_y1, v.proiezione_scala_x, v.proiezione_scala_y_ridotta};
}

int32_t colore_sfumato(int elem, double distanza, double fattore) {
  return sfuma_colore_distanza(vista.tavolozza[static_cast<size_t>(elem)].colore, distanza, 0, fattore);
}

// Light railing: thin posts on both sides linked by a handrail, shaded in batches that grow with
// the distance.
void ringhiera_leggera(int32_t s, int32_t e) {
  const double pos = stato_corsa.posizione_treno;
  const double d = s - pos;
  const int lotto = d > 200 ? 55 : d > 140 ? 20 : d > 90 ? 10 : d > 50 ? 4 : d > 20 ? 2 : 1;
  const bool un_binario = vista.numero_binari_disegno == 1;
  auto& pl = vista.punti_linee;
  size_t n = 0;
  int contati = 0;
  bool primo = true;
  platform::Punto cima_sx{}, cima_dx{};
  int32_t ultimo = e;
  auto linea = [&](platform::Punto a, platform::Punto b) {
    pl[n++] = a;
    pl[n++] = b;
  };
  auto disegna = [&](int32_t metro) {
    if (n == 0) return;
    platform::Surface& im = vista_immagine();
    im.fore_color = static_cast<platform::Colore>(colore_sfumato(elemento::ponte_ringhiera, metro - pos, 0.8));
    im.poly_polyline(pl.data(), vista.conteggi_linee.data(), static_cast<int>(n / 2));
    n = 0;
  };
  for (int32_t m = e; m >= s; --m) {
    if (m <= pos + 5) continue;
    ultimo = m;
    const Ancora a = ancora(m);
    const platform::Punto piede_sx = a.punto(-1.3, 5.75), testa_sx = a.punto(-1.3, 4.55);
    const Ancora b = ancora(m, 1.85);
    const double xd = b.x0 + 5.75 * b.sx + (un_binario ? 4.13 : 7.6) * b.sx;
    const platform::Punto piede_dx{vicino(xd), vicino(b.y1 + 5.75 * b.sr)}, testa_dx{vicino(xd), vicino(b.y1 + 4.55 * b.sr)};
    linea(piede_sx, testa_sx);
    if (!primo) linea(cima_sx, testa_sx);
    linea(piede_dx, testa_dx);
    if (!primo) linea(cima_dx, testa_dx);
    primo = false;
    cima_sx = testa_sx;
    cima_dx = testa_dx;
    if (++contati >= lotto) {
      disegna(m);
      contati = 0;
    }
  }
  disegna(ultimo);
}

// Solid parapet: a wall 0.6 m thick on each side from e back to e - 44 in 4 m steps.
void parapetto(int32_t e) {
  const double pos = stato_corsa.posizione_treno;
  const bool un_binario = vista.numero_binari_disegno == 1;
  const double esterno[2] = {-1.3, un_binario ? 9.83 : 13.3};
  const double interno[2] = {-0.7, un_binario ? 9.23 : 12.7};
  const bool raccogli = e > pos + 200;
  auto& pl = vista.punti_linee;
  size_t n = 0;
  bool iniziato[2] = {false, false};
  platform::Punto prec[2][4]{};  // A, B, C, D of the previous step
  platform::Surface& im = vista_immagine();
  auto quad = [&](platform::Punto a, platform::Punto b, platform::Punto c, platform::Punto d) {
    if (n + 4 > pl.size()) return;
    pl[n++] = a;
    pl[n++] = b;
    pl[n++] = c;
    pl[n++] = d;
  };
  auto svuota = [&]() {
    if (n > 0) im.poly_polygon(pl.data(), vista.conteggi_poligoni.data(), static_cast<int>(n / 4));
    n = 0;
  };
  auto colore = [&](double distanza) {
    const auto c = static_cast<platform::Colore>(colore_sfumato(elemento::ponte_ringhiera_grande, distanza, 2.0));
    im.fore_color = c;
    im.fill_color = c;
    im.fill_solid = true;
  };
  for (int passo = 0; passo <= 10; ++passo) {
    const int32_t m = e - 4 * passo;
    colore(m - pos);
    if (m > pos + 5) {
      const Ancora piede = ancora(m), cima = ancora(m - 2);
      for (int lato = 0; lato < 2; ++lato) {
        const platform::Punto A = piede.punto(esterno[lato], 5.75), D = piede.punto(interno[lato], 5.75);
        const platform::Punto B = cima.punto(esterno[lato], 2.15), C = cima.punto(interno[lato], 2.15);
        platform::Punto* P = prec[lato];
        if (!iniziato[lato]) {
          quad(A, B, C, D);
          iniziato[lato] = true;
        } else {
          quad(A, B, C, D);
          quad(D, A, P[1], P[2]);
          const int32_t giu_c = vicino(0.3 * piede.sx), giu_b = vicino(0.16 * piede.sx);
          quad({C.x, C.y + giu_c}, {B.x, B.y + giu_b}, P[1], P[2]);
        }
        if (!raccogli) svuota();
        P[0] = A;
        P[1] = B;
        P[2] = C;
        P[3] = D;
      }
    }
    if (passo == 10) {
      if (!raccogli) colore(m - pos - 5);
      if (m > pos + 8) {
        const Ancora chiusura = ancora(m - 4);
        for (int lato = 0; lato < 2; ++lato) {
          if (!iniziato[lato]) continue;
          quad(chiusura.punto(esterno[lato], 5.75), prec[lato][1], prec[lato][2], chiusura.punto(interno[lato], 5.75));
        }
      }
      svuota();
    }
  }
}

}  // namespace

void disegna_ponte_m_t_r() {
  const StatoPaesaggio& p = stato_paesaggio;
  const double pos = stato_corsa.posizione_treno;
  bool visibile = false;
  for (size_t j = 0; j < 6; ++j) visibile = visibile || (p.ponti_inizio[j] < pos + 700 && p.ponti_fine[j] > pos + 9);
  if (!visibile) return;
  vista_immagine().fore_color = static_cast<platform::Colore>(vista.tavolozza[elemento::ponte_pavimento].colore);
  const auto& bordi = vista.bordi_fascia_laterale;
  const auto& banchina = vista.punti_banchina;
  costruisci_segmenti([&](int r) { return bordi[static_cast<size_t>(r)]; },
                      [&](int r) { return banchina[static_cast<size_t>(r)].x + 1; });
  disegna_lato_ponte();
  costruisci_segmenti([&](int r) { return bordi[static_cast<size_t>(169 - r)]; },
                      [&](int r) { return banchina[static_cast<size_t>(169 - r)].x; });
  disegna_lato_ponte();
}

void disegna_ponte_ringhiera(int32_t& sezione, int32_t& slot) {
  const record_oggetto_linea& o = oggetto_linea(sezione, slot);
  const double pos = stato_corsa.posizione_treno;
  const int32_t s = 50 * sezione - (o.p2 == 0 ? 90 : 97);
  const int32_t e = o.p2 != 0 ? s + 44 : o.p4 == 1 ? s + o.p1 % 50 : s + 50;
  int marcatore = 0;
  if (trova_oggetto_sezione(sezione, oggetto_numero_binari, marcatore)) binari12_calcola(50.0 * sezione - 50);
  if (o.p2 == 0) {
    ringhiera_leggera(s, e);
  } else if (o.p2 == 1) {
    StatoCorsa& c = stato_corsa;
    if (s < pos + 11 && e > pos - 8) {
      c.ringhiera_ponte = 2;
      if (s < pos - 21 && o.p4 == 1) c.ringhiera_ponte = 3;
      if (s > pos - 18 && o.p5 == 1) c.ringhiera_ponte = 1;
    }
    parapetto(e);
  }
}
