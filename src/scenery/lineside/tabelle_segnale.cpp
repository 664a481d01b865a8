// The column of plates and small indicators below a signal's heads: triangular plate, letter plate,
// route number, start and advance lamps, information plate, internal/external plate and, below a
// departure signal, the three brake-test lamps. Line signals read their kind-101/102 slot and may
// sit in a tunnel; departure signals read their kind-110 slot and keep their open-air colours.
#include <algorithm>
#include <cmath>
#include <cstdio>
#include <cstdlib>

#include "base/form1_controlli.h"
#include "line/linea.h"
#include "line/segnali_comuni.h"
#include "line/stato_linea.h"
#include "line/stazioni.h"
#include "line/tipi_oggetto.h"
#include "scenery/lineside/disegno_cartelli.h"
#include "scenery/lineside/segnaletica.h"
#include "base/stato_corsa.h"

namespace {

using platform::round_i32;
using namespace segnaletica_disegno;

// Vertical alignment works on single-line text, and DT_NOCLIP lets wide text run past its
// rectangle uncut.
constexpr unsigned kTestoSinistra =
    platform::DT_LEFT | platform::DT_VCENTER | platform::DT_SINGLELINE | platform::DT_NOCLIP;
constexpr unsigned kTestoInBasso =
    platform::DT_LEFT | platform::DT_BOTTOM | platform::DT_SINGLELINE | platform::DT_NOCLIP;

// Inset and first face row of the triangular plate by scale: (sx above, c, d).
struct misure_triangolo {
  double sopra;
  int32_t c, d;
};
// Sorted from large to small, because the first row whose limit is exceeded wins: scale 48 passes
// 50 and takes {47, 4, 3}. A scale of 22 or less matches none and keeps 1 and 1.
constexpr misure_triangolo kTriangolo[] = {{78, 7, 7}, {71, 6, 6}, {68, 5, 6}, {61, 5, 5},
                                           {56, 5, 4}, {50, 4, 4}, {47, 4, 3}, {41, 3, 3},
                                           {37, 3, 2}, {30, 2, 2}, {22, 2, 1}};

// How one column is drawn: a line signal (its side, tunnel flag and `aperto`) or a departure signal.
struct colonna {
  bool partenza = false;
  int32_t lato = 0;
  int32_t in_galleria = 0;
  // The departure signal's two lights, which decide whether its route number shows; a line signal
  // leaves them at 0.
  int16_t luce_1 = 0, luce_2 = 0;
};

class disegnatore_colonna {
 public:
  // Takes scale and column from the current projection, so the signal must be projected and its
  // heads drawn before this object is made. The row is not copied: y1() keeps working on the
  // shared value.
  disegnatore_colonna(const colonna& c, const record_indicazioni_segnale& i)
      : c_(c), i_(i), s_(vista_immagine()), sx_(vista.proiezione_scala_x),
        x1_(vista.proiezione_x1), galleria_(!c.partenza && c.in_galleria != 0) {}

  // Each part draws at y1 and moves it down by its own height, so a part that is absent leaves no
  // gap. On return y1 is the foot of the column, which callers use to hang further boards.
  void disegna() {
    triangolo();
    lettera();
    itinerario();
    // Has to stay after itinerario(), which still reads the old value to decide whether the route
    // number shows, and before the lamps, which then see 0. It applies on the left when at most
    // one of the two fields is set, and that to 1.
    if (!c_.partenza && c_.lato == 0 && i_.avanzamento + i_.avvio <= 1)
      stato_linea.aspetto_segnale.cambio_temporizzato = 0;
    luci_avvio_avanzamento();
    informazioni();
    interno_esterno();
  }

 private:
  // A reference to the shared row, so moving it also moves the place where later drawers start.
  double& y1() { return vista.proiezione_y1; }
  // A painted colour: faded over the signal's distance, towards black in a tunnel.
  platform::Colore dipinto(int e, bool colore_galleria = false) const {
    return sfumato(e, colore_galleria, stato_segnaletica.distanza_segnale,
                   c_.partenza ? 0 : c_.in_galleria, 1);
  }
  // A painted colour that takes its tunnel variant in a tunnel.
  platform::Colore dipinto_g(int e) const { return dipinto(e, galleria_); }

  // A rectangular plate of half width w and height h below y1 (left edge at `sinistra` x w), in
  // `bordo` and `fondo`; its unraised rectangle is left in rettangolo_testo. Returns the narrowing.
  double tabella(double w, double h, platform::Colore bordo, platform::Colore fondo,
                 double sinistra = 1.0) {
    // Taller plates are narrowed on both sides: at scale 40 a height of 29.2 gives (21 - 12) / 7 =
    // 1.29 pixels. Below scale 22.86 the result is negative and widens the plate slightly. Callers
    // that place text from the left must add it.
    const double n = h > 11 ? (0.525 * sx_ - 12) / 7 : 0;
    platform::Rettangolo& r = stato_segnaletica.rettangolo_testo;
    r = {round_i32(x1_ - sinistra * w + n), round_i32(y1()), round_i32(x1_ + w - n),
         round_i32(y1() + h)};
    s_.fore_color = bordo;
    s_.fill_color = fondo;
    // Raised to 0 just for drawing; the stored rectangle keeps the true edges for centring the
    // text.
    s_.rectangle(std::max(0, r.left), std::max(0, r.top), r.right, r.bottom);
    return n;
  }

  // Sets font, weight, size and colour on every call, so nothing carries over from the text
  // before.
  void testo(const std::string& t, const platform::Rettangolo& r, double punti, bool grassetto,
             platform::Colore colore, unsigned formato) {
    s_.font_name = "arial";
    s_.font_bold = grassetto;
    s_.font_size = punti_carattere(punti);
    s_.fore_color = colore;
    s_.draw_text(t, r, formato);
  }

  void triangolo() {
    // Too small to draw, the plate also takes up no height, and the next part moves up.
    if (i_.triangolo <= 0 || !(sx_ > 2.4)) return;
    const double h = 0.67 * sx_, w = 0.42 * sx_;
    auto& p = vista.punti;
    auto& conteggi = vista.conteggi_punti_linee;
    // One outline row per pixel of height, bounded to the point and count buffers.
    const int32_t massimo = static_cast<int32_t>(std::min(p.size() / 2, conteggi.size()));
    // At scale 30 the height is 20.1, which gives 20 rows.
    const int32_t righe = std::min(round_i32(h - 1) + 1, massimo);
    if (righe <= 0) {
      y1() += 0.65 * sx_;
      return;
    }
    for (int32_t n = 0; n < righe; ++n) {
      // The half width falls from w at the top towards 0, so the plate points down.
      const double mezza = (h - n) * w / h;
      const int32_t y = round_i32(y1() + n);
      p[static_cast<size_t>(2 * n)] = {round_i32(x1_ - mezza), y};
      p[static_cast<size_t>(2 * n + 1)] = {round_i32(x1_ + mezza), y};
      conteggi[static_cast<size_t>(n)] = 2;
    }
    const platform::Colore cornice = dipinto_g(elemento::segnale_tabella_triangolare_cornice);
    s_.fore_color = cornice;
    // The plate is filled by horizontal lines one pixel apart, two points each.
    s_.poly_polyline(p.data(), conteggi.data(), righe);

    int32_t c = 1, d = 1;
    for (const misure_triangolo& m : kTriangolo)
      if (sx_ > m.sopra) {
        c = m.c;
        d = m.d;
        break;
      }
    // The face: the outline rows from row d down, shortened by c at each end, up to the first row
    // too short to shorten.
    int32_t facce = 0;
    // The face is packed into the front of the same buffer. This works because n starts at d, at
    // least 1, and stays ahead of facce, so no row is overwritten before it is read. The counts
    // are already 2 for these rows.
    for (int32_t n = d; n < righe; ++n) {
      const size_t k = static_cast<size_t>(2 * n);
      const platform::Punto a{p[k].x + c, p[k].y}, b{p[k + 1].x - c, p[k + 1].y};
      p[static_cast<size_t>(2 * facce)] = a;
      p[static_cast<size_t>(2 * facce + 1)] = b;
      ++facce;
      // Tested after storing, so the first row that is too short still belongs to the face and
      // closes its tip.
      if (a.x >= b.x - 1) break;
    }
    const int32_t riga_faccia = round_i32(y1() + d);
    if (facce > 0) {
      s_.fore_color = galleria_ ? dipinto(elemento::segnale_tabella_triangolare_fondo, true)
                                : dipinto(elemento::segnale_tabella_triangolare_fondo);
      s_.poly_polyline(p.data(), conteggi.data(), facce);
    }
    if (i_.triangolo == 2 && sx_ > 8) {
      const platform::Colore scritta =
          c_.partenza ? colore_luce_segnale(elemento::segnale_tabella_triangolare_scritta)
                      : dipinto_g(elemento::segnale_tabella_triangolare_scritta);
      // The box is wider than the plate, so the centred text is placed by the axis and not by the
      // sloping edges.
      stato_segnaletica.rettangolo_testo = {round_i32(x1_ - sx_), riga_faccia, round_i32(x1_ + sx_),
                                            riga_faccia + round_i32(0.28 * sx_)};
      testo("60", stato_segnaletica.rettangolo_testo, sx_ / 4, false, scritta, kTestoCentrato);
    }
    // Slightly less than the height of 0.67, so the next plate begins at the tip without a gap.
    y1() += 0.65 * sx_;
  }

  // Values from 2 form groups of three: 2 to 4 "P", 5 to 7 "A", 8 to 10 "D", above that the double
  // stroke. The place in the group gives the state: 9 is a steady "D", since (9 - 2) % 3 = 1. A
  // value of 1 is drawn by informazioni().
  void lettera() {
    int32_t l = i_.lettera;
    if (l < 2) return;
    const double h = 0.73 * sx_, w = 0.35 * sx_;
    platform::Colore bordo = dipinto(elemento::segnale_tabella_permissivi_bordo);
    platform::Colore fondo = dipinto(elemento::segnale_tabella_permissivi_fondo);
    if (galleria_) bordo = fondo = dipinto(elemento::segnale_tabella_permissivi_fondo, true);
    tabella(w, h, bordo, fondo);
    // A forced aspect of -1 turns lit or flashing "A" and "D" into the dark member of their group:
    // 7 becomes 5, so the plate stays and the letter goes out. The other two signs are not
    // affected.
    if (stato_linea.aspetto_partenza_forzato == -1) {
      if (l == 6 || l == 7) l = 5;
      if (l == 9 || l == 10) l = 8;
    }
    const char* segno = l <= 4 ? "P" : l <= 7 ? "A" : l <= 10 ? "D" : "/\\";
    const int32_t modo = (l - 2) % 3;  // 0 dark, 1 steady, 2 flashing
    // A flashing letter is lit from phase 9 on, the same phase in which the flashing start and
    // advance lamps are dark.
    const bool accesa = modo == 1 || (modo == 2 && fase_lampeggio() >= 9);
    // A dark letter is not drawn at all, but the plate keeps its height in the column.
    if (accesa)
      testo(segno, stato_segnaletica.rettangolo_testo, sx_ / 1.65, false,
            colore_luce_segnale(elemento::segnale_tabella_permissivi_scritta), kTestoCentrato);
    y1() += h;
  }

  void itinerario() {
    const int32_t it = i_.itinerario;
    if (it <= 0) return;
    // Two digits need a wider plate.
    const double h = 0.73 * sx_, w = (it > 9 ? 0.49 : 0.35) * sx_;
    const platform::Colore fondo = dipinto(elemento::segnale_tabella_itinerario_fondo);
    tabella(w, h, galleria_ ? fondo : dipinto(elemento::segnale_tabella_itinerario_bordo), fondo);
    bool numero;
    // A departure signal hides the number when the first light is 2 and the second at most 2. A
    // line signal on the right shows it regardless; on the left it needs a non-zero
    // cambio_temporizzato.
    if (c_.partenza)
      numero = !(c_.luce_1 == 2 && c_.luce_2 <= 2);
    else
      numero = c_.lato == 1 || stato_linea.aspetto_segnale.cambio_temporizzato != 0;
    // The value 19 gives a plate without a number.
    if (it < 19 && numero)
      testo(std::to_string(it), stato_segnaletica.rettangolo_testo, sx_ / 1.65, false,
            colore_luce_segnale(elemento::segnale_tabella_itinerario_scritta), kTestoCentrato);
    y1() += h;
  }

  void luci_avvio_avanzamento() {
    if (i_.avanzamento + i_.avvio <= 0) return;
    const double h = 0.35 * sx_, w = 0.45 * sx_;
    auto& p = vista.punti;
    auto& conteggi = vista.conteggi_punti_linee;
    int32_t righe = 0;
    // The bar that joins the two lamps, drawn row by row: at scale 40 h is 14, so n runs from 3 to
    // 9 and gives 7 rows.
    for (int32_t n = round_i32(0.2 * h); n <= round_i32(0.666 * h); ++n, ++righe) {
      const int32_t y = round_i32(y1() + n);
      p[static_cast<size_t>(2 * righe)] = {round_i32(x1_ + 0.8 * w), y};
      p[static_cast<size_t>(2 * righe + 1)] = {round_i32(x1_ - 0.8 * w), y};
      conteggi[static_cast<size_t>(righe)] = 2;
    }
    const platform::Colore struttura = dipinto_g(elemento::segnale_avvio_avanzamento_struttura);
    s_.fore_color = struttura;
    if (righe > 0) s_.poly_polyline(p.data(), conteggi.data(), righe);

    // On the left this depends on the value that disegna() may have just cleared; on the right the
    // lamps count as lit.
    bool accese = c_.partenza ? stato_linea.segnale_partenza_attivo == 1
                              : (c_.lato == 0 && stato_linea.aspetto_segnale.cambio_temporizzato > 0) ||
                                    c_.lato == 1;
    if ((i_.avanzamento == 3 || i_.avvio == 3) && fase_lampeggio() >= 9) accese = false;
    // The lamps start in the structure's colour and keep it when unlit, or when the fields are no
    // higher than 1. With both fields at 2 or more, avvio wins.
    platform::Colore colore = struttura;
    if (accese && i_.avvio >= 2)
      colore = colore_luce_segnale(elemento::segnale_avvio_luci);
    else if (accese && i_.avanzamento >= 2)
      colore = colore_luce_segnale(elemento::segnale_avanzamento_luci);
    // At small scales the lamps are enlarged by 1.25 pixels, so they remain visible.
    const double e = sx_ > 16 ? 0 : 1.25;
    const int32_t a = round_i32(x1_ - w - e), b = round_i32(y1() - e);
    const int32_t a2 = round_i32(x1_ + w + e), fondo = round_i32(b + h + e);
    s_.fore_color = colore;
    s_.fill_color = colore;
    s_.ellipse(a, b, round_i32(a + h + e), fondo);
    s_.ellipse(round_i32(a2 - h - e), b, a2, fondo);
    y1() += 1.05 * h;
  }

  // Measures first and writes second: the plate must be drawn before its text, so h adds up
  // beforehand the rows written below. A new or changed row has to be entered in both halves, or
  // text and plate no longer match.
  void informazioni() {
    const bool progressiva = i_.km + i_.metri > 0;
    double h = 0;
    double w;
    // On a departure signal each item has its own row. With "P", number and "PL" and no kilometre,
    // h is 3 * 0.47 = 1.41 times the scale.
    if (c_.partenza) {
      if (i_.lettera == 1) h += 0.47 * sx_;
      if (progressiva) h += 0.25 * sx_;
      if (i_.numero > 0) h += 0.47 * sx_;
      if (i_.bis_ter > 0) h += 0.47 * sx_;
      if (i_.pl > 0) h += 0.47 * sx_;
      w = 0.65 * sx_;
    } else {
      // On a line signal the kilometre shares the row of the "P", and Bis or Ter follows the
      // number in its row, so they widen the plate and add no height.
      h = i_.lettera == 1 ? 0.47 * sx_ : progressiva ? 0.25 * sx_ : 0;
      if (i_.numero > 0) h += 0.47 * sx_;
      if (i_.pl > 0) h += 0.47 * sx_;
      w = 0.73 * sx_;
      if (i_.lettera == 1 && i_.prefisso_km + i_.km + i_.metri >= 0) w = 0.85 * sx_;
      if (i_.bis_ter > 0) w = 1.05 * sx_;
    }
    // Without rows there is no plate, and y1 stays where it is.
    if (h <= 0) return;
    platform::Colore bordo = dipinto(elemento::segnale_tabella_informazioni_bordo);
    platform::Colore fondo = dipinto(elemento::segnale_tabella_informazioni_fondo);
    if (galleria_) bordo = fondo = dipinto(elemento::segnale_tabella_informazioni_fondo, true);
    // The left edge is at 0.95 w and the text starts at 0.9 w, which leaves a small margin.
    const double n = tabella(w, h, bordo, fondo, 0.95);
    // Read after tabella(), which has just stored this plate's rectangle.
    const int32_t destra = stato_segnaletica.rettangolo_testo.right;

    const platform::Colore scritta = dipinto_g(elemento::segnale_tabella_informazioni_scritta);
    const platform::Colore scritta_km =
        i_.rosso == 1 ? dipinto_g(elemento::segnale_tabella_informazioni_scritta_rossa) : scritta;
    const std::string km =
        testo_progressiva_segnale(c_.partenza ? 0 : i_.prefisso_km, i_.km, i_.metri);
    const int32_t sinistra = round_i32(x1_ - 0.9 * w + n);
    // Takes y1 at the moment of the call, so each row must be written before y1 moves on.
    auto riga = [&](double altezza) {
      const int32_t cima = round_i32(y1());
      return platform::Rettangolo{sinistra, cima, destra, round_i32(cima + altezza)};
    };
    const double grande = sx_ / 2.8;
    if (i_.lettera == 1) {
      const platform::Rettangolo r = riga(0.47 * sx_);
      testo("P", r, grande, true, scritta, kTestoSinistra);
      if (!c_.partenza && progressiva) {
        // The kilometre starts to the right of the "P" and sits at the bottom of the same row,
        // with its size capped at 13.
        const platform::Rettangolo rk{round_i32(x1_ - 0.55 * w + n), r.top, r.right, r.bottom};
        testo(km, rk, std::min(13.0, static_cast<double>(round_i32(sx_ / 6.55))), false,
              scritta_km, kTestoInBasso);
      }
      y1() += 0.47 * sx_;
    }
    if (i_.numero > 0) {
      const std::string t = c_.partenza ? testo_numero_segnale(i_.numero, 0, i_.suffisso_d)
                                        : testo_numero_segnale(i_.numero, i_.bis_ter, i_.suffisso_d);
      testo(t, riga(0.47 * sx_), grande, true, scritta, kTestoSinistra);
      y1() += 0.47 * sx_;
    }
    if (c_.partenza && i_.bis_ter > 0) {
      testo(i_.bis_ter == 1 ? "Bis" : "Ter", riga(0.47 * sx_), grande, true, scritta,
            kTestoSinistra);
      y1() += 0.47 * sx_;
    }
    // Left out for a line signal with "P", whose kilometre is already written in that row.
    if (progressiva && (c_.partenza || i_.lettera != 1)) {
      const double punti = std::min(13.0, static_cast<double>(round_i32(sx_ / (c_.partenza ? 6.1 : 6.4))));
      if (sx_ > (c_.partenza ? 11.0 : 14.6))
        testo(km, riga(0.25 * sx_), punti, false, scritta_km, kTestoSinistra);
      // Advances even when the text is too small to write, because h includes this row and the
      // rows below would otherwise slide up.
      y1() += 0.25 * sx_;
    }
    if (i_.pl > 0) {
      // One crossing is written "PL", three "3PL".
      const std::string t = i_.pl == 1 ? "PL" : std::to_string(i_.pl) + "PL";
      testo(t, riga(0.47 * sx_), grande, true, scritta, kTestoSinistra);
      y1() += 0.47 * sx_;
    }
  }

  void interno_esterno() {
    if (i_.interno_esterno <= 0) return;
    const double h = 0.65 * sx_, w = 0.5 * sx_;
    const bool protezione = i_.interno_esterno == 1;
    const int e_bordo = protezione ? elemento::segnale_cartello_interno_esterno_protezione_bordo
                                   : elemento::segnale_cartello_interno_esterno_partenza_bordo;
    const int e_fondo = protezione ? elemento::segnale_cartello_interno_esterno_protezione_fondo
                                   : elemento::segnale_cartello_interno_esterno_partenza_fondo;
    platform::Colore bordo = dipinto(e_bordo);
    platform::Colore fondo = dipinto(e_fondo);
    if (galleria_) bordo = fondo = dipinto(e_fondo, true);
    tabella(w, h, bordo, fondo);
    const platform::Rettangolo r = stato_segnaletica.rettangolo_testo;
    const platform::Colore scritta =
        dipinto_g(elemento::segnale_cartello_interno_esterno_protezione_partenza_scritte);
    const double punti = sx_ / 4.9;
    const int32_t t = i_.testo_interno_esterno;
    // 0 gives "EST." and 1 "INT."; higher values put "INT." above a number one lower, so 3 reads
    // "N.2".
    if (t <= 1) {
      testo(t == 0 ? "EST." : "INT.", r, punti, true, scritta, kTestoCentrato);
    } else {
      // The upper box ends at 0.5 h and the lower one starts at 0.45 h; the small overlap gives
      // both lines a little more room.
      testo("INT.", {r.left, r.top, r.right, round_i32(y1() + 0.5 * h)}, punti, true, scritta,
            kTestoCentrato);
      testo("N." + std::to_string(t - 1), {r.left, round_i32(y1() + 0.45 * h), r.right, r.bottom},
            punti, true, scritta, kTestoCentrato);
    }
    y1() += h;
  }

  const colonna c_;
  const record_indicazioni_segnale i_;
  platform::Surface& s_;
  const double sx_;
  // Scale and axis stay fixed for the whole column; the row is the one thing that moves.
  const double x1_;
  const bool galleria_;
};

}  // namespace

// Undoes a mixed-radix packing in which each field is divided by the product of the ranges below
// it. p1 = 27412 gives number 412, suffix 1 (27 is odd) and letter 13. A field can be widened just
// by changing every divisor above it, and the stored line data with them.
record_indicazioni_segnale decodifica_indicazioni_segnale(const record_oggetto_linea& o) {
  const int32_t p1 = o.p1, p2 = o.p2, p3 = o.p3, p4 = o.p4;
  // Drops the sign before dividing. numero, km and metri are taken with % alone and keep it, so a
  // negative p1 gives a number that fails the test for being above 0.
  auto div = [](int32_t a, int32_t b) { return std::abs(a) / b; };
  record_indicazioni_segnale i;
  i.numero = p1 % 1000;
  i.suffisso_d = div(p1, 1000) % 2;
  i.lettera = div(p1, 2000) % 14;
  // With p2 = 6823 this is 3, then triangolo 341 % 3 = 2, avanzamento 113 % 4 = 1, avvio 28 % 4 =
  // 0, interno_esterno 7 % 3 = 1 and the text 2.
  i.itinerario = std::abs(p2) % 20;
  i.triangolo = div(p2, 20) % 3;
  i.avanzamento = div(p2, 60) % 4;
  i.avvio = div(p2, 240) % 4;
  i.interno_esterno = div(p2, 960) % 3;
  i.testo_interno_esterno = div(p2, 2880) % 6;
  i.km = p3 % 1000;
  // With p3 = 18042 km is 42, pl 18 % 5 = 3, and the prefix and the red flag are both 1.
  i.pl = div(p3, 1000) % 5;
  i.prefisso_km = div(p3, 5000) % 2;
  i.rosso = div(p3, 10000) % 2;
  i.metri = p4 % 1000;
  // With p4 = 1250 the metres are 250 and the value 1 means Bis.
  i.bis_ter = div(p4, 1000) % 3;
  return i;
}

// The metres are padded to three digits: 12 and 50 give "Km 12+050" with prefix 1, and otherwise
// the same with a space for "Km ".
std::string testo_progressiva_segnale(int32_t prefisso_km, int32_t km, int32_t metri) {
  char metri_3[16];
  std::snprintf(metri_3, sizeof metri_3, "%03d", metri);
  return (prefisso_km == 1 ? "Km " : " ") + std::to_string(km) + "+" + metri_3;
}

// The suffixes follow in a fixed order: 412 with Bis and d gives "412Bisd".
std::string testo_numero_segnale(int32_t numero, int32_t bis_ter, int32_t suffisso_d) {
  std::string t = std::to_string(numero);
  if (bis_ter == 1) t += "Bis";
  if (bis_ter == 2) t += "Ter";
  if (suffisso_d == 1) t += "d";
  return t;
}

// Continues from the row where the heads ended. Without a matching slot nothing is drawn, y1 does
// not move and cambio_temporizzato is left as it was.
void disegna_segnale_altre_caratteristiche(int32_t& sezione, int32_t& in_galleria, int32_t& lato) {
  int slot = 0;
  const int tipo = lato == 0 ? oggetto_indicazioni_segnale : oggetto_indicazioni_segnale_destro;
  if (!trova_oggetto_sezione(sezione, tipo, slot)) return;
  const record_indicazioni_segnale i = decodifica_indicazioni_segnale(oggetto_linea(sezione, slot));
  colonna c;
  c.lato = lato;
  c.in_galleria = in_galleria;
  disegnatore_colonna(c, i).disegna();
}

// Rounded as the station walks and the rules of the line take it (halves to even).
int32_t sezione_segnale_partenza(int32_t riferimento, int32_t k) { return round_i32(riferimento / 50.0 + k); }

// Like the line-signal version, it needs the projection and distanza_segnale already set for this
// signal. The slot comes from the k-th section after the current station's reference.
void disegna_segnale_partenza_altre_caratteristiche(int32_t k, int16_t luce_1, int16_t luce_2) {
  const record_stazione* st = stazione_da_indice(stato_corsa.stazione_corrente);
  // The limits on k also protect the index below, which runs from 4 to 8.
  if (st == nullptr || k < 1 || k > 5) return;
  const int32_t sezione = sezione_segnale_partenza(st->riferimento, k);
  int slot = 0;
  if (!trova_oggetto_sezione(sezione, oggetto_indicazioni_partenza, slot)) return;
  const record_indicazioni_segnale i = decodifica_indicazioni_segnale(oggetto_linea(sezione, slot));
  colonna c;
  c.partenza = true;
  c.luce_1 = luce_1;
  c.luce_2 = luce_2;
  disegnatore_colonna(c, i).disegna();

  // The brake-test lamps, on the signals the station marks for the test.
  if (st->dati_fermata[static_cast<size_t>(3 + k)] != 1) return;
  platform::Surface& s = vista_immagine();
  // Read after the column is drawn, so y1 is its foot and the lamp panel hangs right under it.
  // This function does not move y1 any further.
  const double sx = vista.proiezione_scala_x, x1 = vista.proiezione_x1, y1 = vista.proiezione_y1;
  const double h = 0.75 * sx, w = 0.35 * sx;
  const double d = stato_segnaletica.distanza_segnale;
  const int32_t sinistra = round_i32(x1 - w);
  s.fore_color = sfumato(elemento::segnale_luci_prova_freno_bordo, false, d, 0, 1);
  s.fill_color = sfumato(elemento::segnale_luci_prova_freno_fondo, false, d, 0, 1);
  s.rectangle(std::max(0, sinistra), std::max(0, round_i32(y1)), round_i32(x1 + w),
              round_i32(y1 + h));
  double diametro = 0.25 * sx;
  // Keeps the lamps at 1.7 pixels or more for scales between 4 and 6.8, where a quarter of the
  // scale would be less.
  if (sx > 4) diametro = std::max(diametro, 1.7);
  const platform::Colore luce = colore_luce_segnale(elemento::segnale_luci_prova_freno_luci);
  s.fore_color = luce;
  s.fill_color = luce;
  auto lampada = [&](double a, double b) {
    // The corner is rounded before the diameter is added, which keeps the three lamps nearly equal
    // in size.
    const int32_t l = round_i32(a), t = round_i32(b);
    s.ellipse(l, t, round_i32(l + diametro), round_i32(t + diametro));
  };
  const StatoLinea& l = stato_linea;
  const bool eseguita = l.prova_freno_eseguita == 1;
  // The lamps form a V. State 3 lights the upper left one, state 4 adds the lower middle one, and
  // a completed test lights all three whatever the state. Below 3 the panel stays dark.
  if (l.stato_prova_freno >= 3 || eseguita) lampada(sinistra + 0.1 * w, y1 + 0.1 * h);
  if (l.stato_prova_freno == 4 || eseguita) lampada(x1 - diametro / 2, y1 + 0.5 * h);
  if (eseguita) lampada(x1 + 0.1 * w, y1 + 0.1 * h);
}
