// Pictures placed along the line by the scenario, and the coupling scene: the standing vehicles
// seen in perspective with the end picture of the one to couple to.
#include <algorithm>
#include <cmath>
#include <string>

#include "line/linea.h"
#include "line/stato_linea.h"
#include "line/tipi_oggetto.h"
#include "platform/boxes.h"
#include "platform/files.h"
#include "platform/numbers.h"
#include "scenery/core/proiezione.h"
#include "scenery/core/sfumature.h"
#include "scenery/core/stato_scenario_vista.h"
#include "scenery/core/tavolozza.h"
#include "scenery/landscape/paesaggio.h"
#include "base/form1_controlli.h"
#include "base/stato_corsa.h"
#include "vehicles/stato_mezzo.h"

using platform::round_half_even;

namespace {

constexpr int numero_slot_immagini = 20;


record_oggetto_linea& oggetto(int32_t sezione, int32_t slot) {
  return stato_linea.tratte[static_cast<size_t>(sezione)].oggetti[static_cast<size_t>(slot)];
}

bool sezione_valida(int32_t sezione) {
  return sezione >= 0 && sezione < static_cast<int32_t>(stato_linea.tratte.size());
}

// True when the section of metre `metro` lies in the open air (a section outside the line does).
bool all_aperto(double metro) {
  const auto s = static_cast<int32_t>(round_half_even(metro / 50));
  return !sezione_valida(s) || stato_linea.tratte[static_cast<size_t>(s)].galleria == 0;
}

// A scenario parameter taken at 0 or above before a fractional power.
double potenza(int32_t valore, double esponente) {
  return std::pow(static_cast<double>(std::max(0, valore)), esponente);
}

uint8_t canale(double valore) {
  return static_cast<uint8_t>(std::clamp<int64_t>(round_half_even(valore), 0, 255));
}

// The shading both the scenario pictures and the coupling end picture use: brightness f, the
// target colour (haze grey, black in a tunnel, the fog) and its weight over `distanza_sfumatura`.
// Pure white pixels are copied unchanged so that they stay transparent.
void sfuma_pixel(const std::vector<uint8_t>& ingresso, std::vector<uint8_t>& uscita, double f,
                 int32_t metro, double distanza_sfumatura) {
  const double luce = vista.luce_giorno;
  const bool aperto = all_aperto(metro);
  const double grigio = static_cast<double>(round_half_even(luce * 119));
  std::array<double, 3> t{};  // B G R
  if (aperto) t = {grigio, grigio, grigio};
  double w = (metro - stato_corsa.posizione_treno) / distanza_sfumatura;
  const StatoPaesaggio& p = stato_paesaggio;
  if (p.distanza_nebbia > 0) {
    const int32_t c = vista.colore_nebbia.colore;
    t = {static_cast<double>((c >> 16) & 0xFF), static_cast<double>((c >> 8) & 0xFF),
         static_cast<double>(c & 0xFF)};
    double dn = p.distanza_nebbia;
    if (p.riga_nebbia < 190) {
      const double r = (190 - p.riga_nebbia) / 100;
      for (double& x : t) x = static_cast<double>(round_half_even(x - (x - luce * 119) * r));
      dn = std::max(dn, 400 * r);
    }
    w = distanza_all_aperto(metro) / dn;
  }
  w = std::clamp(w, 0.0, 1.0);
  uscita.resize(ingresso.size());
  for (size_t i = 0; i + 3 < ingresso.size(); i += 4) {
    if (ingresso[i] + ingresso[i + 1] + ingresso[i + 2] == 765) {
      std::copy_n(&ingresso[i], 4, &uscita[i]);
      continue;
    }
    for (size_t k = 0; k < 3; ++k) {
      const auto c = static_cast<double>(round_half_even(ingresso[i + k] * f));
      uscita[i + k] = canale(c + (t[k] - c) * w);
    }
    uscita[i + 3] = ingresso[i + 3];
  }
}

// The anchor point family: a station zone can move the anchor beside the first track or the throat.
void calcola_posizione(int32_t metro, const std::array<double, 4>& a, double b) {
  const StatoCorsa& c = stato_corsa;
  int caso = 0;
  if (c.stazione_corrente > 0) {
    const record_stazione& st = stato_linea.scenario.stazioni[static_cast<size_t>(c.stazione_corrente)];
    if (st.inizio < metro && metro < st.fine) {
      if (st.opzione_80 == 1) caso = st.primo_binario == 0 ? 3 : 4;
      if (st.variante_gola == 3 || st.variante_gola == 4) caso = st.primo_binario != 0 ? 2 : 0;
    }
  }
  const double s = vista.spostamento_laterale_oggetti / 1000;
  const double laterale[] = {0.5, 0, -9.54, s + 0.465, s + 1.45};
  proietta_riquadro(metro, laterale[caso], 8.0, -1);
  const double indice[] = {a[0], 0, a[1], a[2], a[3]};
  vista.proiezione_x1 = vista.proiezione_x1 - indice[caso] * vista.proiezione_scala_x + 1;
  if (caso == 2 && vista.proiezione_scala_x > 40) vista.proiezione_x1 -= (vista.proiezione_scala_x - 40) * 0.9;
  vista.proiezione_y1 = vista.proiezione_y1 + b * vista.proiezione_scala_y_ridotta + 2;
}

// The slot of the picture's companion (kind 71 with the same p1); -1 when there is none.
int trova_compagna(int32_t sezione, int16_t p1) {
  for (int i = 0; i < numero_oggetti_tratta; ++i) {
    const record_oggetto_linea& o = oggetto(sezione, i);
    if (o.tipo == oggetto_posto_immagine && o.p1 == p1) return i;
  }
  return -1;
}

// Loads picture file `numero` into a free slot; 0 when no slot is free or the file cannot be read.
// A file that cannot be read is noted in the log once and not read again.
int32_t carica_immagine(int32_t numero) {
  StatoPaesaggio& p = stato_paesaggio;
  uint8_t& illeggibile = stato_linea.immagini_illeggibili[static_cast<size_t>(numero)];
  if (illeggibile != 0) return 0;
  int32_t k = 0;
  for (int32_t i = 1; i <= numero_slot_immagini && k == 0; ++i)
    if (p.immagini_in_uso[static_cast<size_t>(i)] == 0) k = i;
  if (k == 0) return 0;
  const StatoCorsa& c = stato_corsa;
  const std::string file = c.cartella_programma + "\\scenari\\" + c.nome_percorso + "_" + c.nome_treno + "_" +
                           stato_linea.file_immagini_scenario[static_cast<size_t>(numero)];
  platform::Surface& im = p.Picture_oggetto[static_cast<size_t>(k)];
  if (!im.load_bitmap(file) || im.width() < 1 || im.height() < 1) {
    illeggibile = 1;
    platform::log_note("Immagine non leggibile, non mostrata: " + platform::host_path(file));
    return 0;
  }
  crea_maschera_immagine(im, p.Picture_oggetto[static_cast<size_t>(k + 20)]);
  disegna_immagine_aggiorna(0, k, 0, 0, 0, 0);
  p.spostamento_immagine[static_cast<size_t>(k)] = {0, 0};
  p.immagini_in_uso[static_cast<size_t>(k)] = k;
  return k;
}

// Colour of a vehicle side: half components of fill (value mod 200) or outline (value / 200).
int32_t colore_fiancata(const record_oggetto_linea& o, bool bordo, double luce, double distanza) {
  auto comp = [&](int16_t v) {
    const int32_t mezzo = bordo ? v / 200 : v % 200;
    return std::min<int64_t>(255, round_half_even(2 * luce * mezzo));
  };
  const auto colore = static_cast<int32_t>(comp(o.p2) | (comp(o.p3) << 8) | (comp(o.p4) << 16));
  return sfuma_colore_distanza(colore, distanza, 0, 1.0);
}

// The far and near ends of a vehicle whose near end stands at metre `base`: the near end is left
// in the projection outputs, the far end's x, y and scales are returned.
std::array<double, 4> proietta_estremi(int32_t base) {
  disegna_aggancio_calcola_posizione(base + 25);
  const std::array<double, 4> lontano{vista.proiezione_x1, vista.proiezione_y1, vista.proiezione_scala_x,
                                      vista.proiezione_scala_y_ridotta};
  disegna_aggancio_calcola_posizione(base);
  return lontano;
}

// The two long sides of a vehicle from its projected ends, filled in their colours; `rientro`
// insets the top corners of the near end (the vehicle to couple to only).
void disegna_fiancate(const record_oggetto_linea& o, int32_t base, const std::array<double, 4>& f,
                      bool rientro) {
  const double x1 = vista.proiezione_x1, y1 = vista.proiezione_y1, sx = vista.proiezione_scala_x,
               sr = vista.proiezione_scala_y_ridotta;
  const double X2 = f[0], Y2 = f[1], SX2 = f[2], SR2 = f[3];
  const double e0 = stato_paesaggio.sagoma_aggancio[0], e1 = stato_paesaggio.sagoma_aggancio[1];
  const double ins = rientro ? 0.4 * sx : 0;
  auto R = [](double v) { return static_cast<double>(round_half_even(v)); };
  auto P = [](double x, double y) {
    return platform::Punto{platform::round_i32(x), platform::round_i32(y)};
  };
  const std::array<platform::Punto, 4> a{P(x1 + ins, y1 + e0 * sx), P(X2, Y2 + e0 * SX2), P(X2, Y2 + e1 * SR2),
                                         P(x1, y1 + e1 * sr)};
  const std::array<platform::Punto, 4> b{
      P(X2 + R(3.2 * SX2) - 1, Y2 + e0 * SX2), P(x1 + R(3.2 * sx) - 1 - ins, y1 + e0 * sx),
      P(x1 + R(3.2 * sx) - 1, y1 + e1 * sr), P(X2 + R(3.2 * SX2) - 1, Y2 + e1 * SR2)};
  const double fari = stato_mezzo.luce_fari;
  double luce = all_aperto(base) ? std::max(0.3 * fari, vista.luce_giorno) : 0.3 * fari;
  luce = std::max(0.2, luce);
  const double d = base - stato_corsa.posizione_treno;
  platform::Surface& v = vista_immagine();
  v.fill_color = static_cast<platform::Colore>(colore_fiancata(o, false, luce, d));
  v.fore_color = static_cast<platform::Colore>(colore_fiancata(o, true, luce, d));
  v.fill_solid = true;
  if (x1 + 1.6 * sx < 300) {
    v.polygon(b.data(), 4);
    v.polygon(a.data(), 4);
  } else {
    v.polygon(a.data(), 4);
    v.polygon(b.data(), 4);
  }
}

}  // namespace

void disegna_immagine_calcola_posizione(int32_t metro) {
  calcola_posizione(metro, {0.98, 0.25, 0.9, 0.9}, 10.65);
}

void disegna_aggancio_calcola_posizione(int32_t metro) {
  calcola_posizione(metro, {2.11, 1.37, 2.1, 2.08}, 2.93);
}

void disegna_immagine(int32_t& sezione, int32_t& slot) {
  if (!sezione_valida(sezione)) return;
  StatoPaesaggio& p = stato_paesaggio;
  const StatoCorsa& c = stato_corsa;
  const record_oggetto_linea o = oggetto(sezione, slot);
  // A file number outside the table, or one without a file, draws nothing.
  const int32_t numero = o.p1 % 500;
  if (numero < 0 || numero >= numero_file_immagini ||
      stato_linea.file_immagini_scenario[static_cast<size_t>(numero)].empty())
    return;
  const int32_t m = 50 * (sezione - 1) + static_cast<int32_t>(std::floor(o.p1 / 500.0));
  if (c.stazione_corrente > 0) {
    const record_stazione& st = stato_linea.scenario.stazioni[static_cast<size_t>(c.stazione_corrente)];
    if (st.inizio < m && m < st.fine && (m < st.inizio + 80 || m > st.fine - 80)) return;
  }
  disegna_immagine_calcola_posizione(m);
  const double destra = (o.p5 / 100) == 1 ? 1 : -1;
  vista.proiezione_x1 += destra * potenza(o.p2, 1.2) * vista.proiezione_scala_x / 100;
  vista.proiezione_y1 -= potenza(o.p3, 1.2) * vista.proiezione_scala_y_ridotta / 100;

  // The companion gives motion, own light and the slot; without one the picture stands still in
  // the daylight and its slot is found again by file each frame it is drawn.
  const int compagna = trova_compagna(sezione, o.p1);
  record_oggetto_linea vuota{};
  record_oggetto_linea& q = compagna >= 0 ? oggetto(sezione, compagna) : vuota;
  int32_t k = q.p5;
  if (k < 1 || k > numero_slot_immagini || p.immagini_in_uso[static_cast<size_t>(k)] != k ||
      p.pixel_immagini[static_cast<size_t>(k)].size() < 4) {
    k = carica_immagine(numero);
    if (k == 0) return;
    if (compagna >= 0) {
      q.p5 = static_cast<uint8_t>(k);
    } else {
      // Nothing remembers the slot: it is given back at once after the drawing.
      p.immagini_in_uso[static_cast<size_t>(k)] = 0;
    }
  }
  const platform::Surface& im = p.Picture_oggetto[static_cast<size_t>(k)];
  const double w0 = im.width(), h0 = im.height();
  const double sx = vista.proiezione_scala_x;
  const double larghezza = potenza(o.p4, 1.2) * sx / 100;
  const int64_t W = round_half_even(larghezza);
  const int64_t H = round_half_even(larghezza * h0 / w0);
  int64_t X = round_half_even(vista.proiezione_x1 - static_cast<double>(W) / 2);
  int64_t Y = round_half_even(vista.proiezione_y1 - static_cast<double>(H));

  const double velocita = q.p3 / 100.0;
  if (velocita > 0) {
    const double teta = (q.p2 % 1000) * 3.1415 / 180;
    auto& sp = p.spostamento_immagine[static_cast<size_t>(k)];
    if (m < c.posizione_treno + 2 * (q.p4 % 1000)) {
      sp[0] += c.passo_tempo * velocita * std::cos(teta);
      sp[1] += c.passo_tempo * -velocita * std::sin(teta);
    }
    X = round_half_even(static_cast<double>(X) + sx * sp[0]);
    Y = round_half_even(static_cast<double>(Y) + sx * sp[1]);
  }
  if (X < -2000 || Y < -2000 || W < 0 || H < 0 || X > 10000 || Y > 10000 || W > 10000 || H > 10000) return;

  const double lato = potenza(o.p4, 1.2);
  const auto K = std::clamp<int64_t>(round_half_even(((lato * h0 / w0 + lato) / 100 - 2) * 34 + 300), 300, 2000);
  disegna_immagine_aggiorna(1, k, q.p4 / 1000, q.p2 / 1000, m + 1, static_cast<int32_t>(K));

  platform::Surface& v = vista_immagine();
  const auto x = static_cast<int32_t>(X), y = static_cast<int32_t>(Y), w = static_cast<int32_t>(W),
             h = static_cast<int32_t>(H);
  v.stretch_blt(x, y, w, h, p.Picture_oggetto[static_cast<size_t>(k + 20)], 0, 0, im.width(), im.height(),
                platform::RasterOp::MergePaint);
  v.stretch_blt(x, y, w, h, im, 0, 0, im.width(), im.height(), platform::RasterOp::SrcAnd);
}

void disegna_immagine_aggiorna(int32_t operazione, int32_t slot, int32_t luce_propria, int32_t risposta_fari,
                               int32_t metro, int32_t distanza_sfumatura) {
  if (slot < 1 || slot > numero_slot_immagini) return;
  StatoPaesaggio& p = stato_paesaggio;
  auto& pixel = p.pixel_immagini[static_cast<size_t>(slot)];
  platform::Surface& im = p.Picture_oggetto[static_cast<size_t>(slot)];
  switch (operazione) {
    case 0:
      pixel = im.get_dibits();
      p.pixel_immagine_lavoro.reserve(pixel.size());
      break;
    case 1: {
      if (pixel.size() != static_cast<size_t>(im.width()) * static_cast<size_t>(im.height()) * 4) return;
      const double fari = stato_mezzo.luce_fari;
      double f = risposta_fari * 0.1 * fari;
      if (all_aperto(metro)) f = std::max(f, vista.luce_giorno);
      f = std::max(luce_propria / 10.0, f);
      // The work buffer takes this picture's size; its storage only grows.
      sfuma_pixel(pixel, p.pixel_immagine_lavoro, f, metro, std::max(1, distanza_sfumatura));
      im.set_dibits(p.pixel_immagine_lavoro);
      break;
    }
    case 2: pixel.assign(3, 0); break;
    default: break;
  }
}

void disegna_aggancio_estensione_disegno() {
  const double pos = stato_corsa.posizione_treno;
  int32_t s = platform::round_i32((pos - 18) / 50);
  int slot = 0;
  if (trova_oggetto_sezione(s, oggetto_obiettivo_aggancio, slot) && 50.0 * s - 6 < pos && pos < 50.0 * s + 36.5) {
    int32_t sl = slot;
    disegna_aggancio(s, sl);
  }
}

void disegna_aggancio(int32_t& sezione, int32_t& slot) {
  if (!sezione_valida(sezione)) return;
  StatoPaesaggio& p = stato_paesaggio;
  const int32_t base = 50 * sezione + 3;
  if (base - 600 < stato_corsa.posizione_treno) p.aggancio_visibile = 1;
  disegna_aggancio_sequenza(sezione, slot);
  const record_oggetto_linea o = oggetto(sezione, slot);
  const std::array<double, 4> lontano = proietta_estremi(base);
  const int32_t k1 = (o.p1 % 1960) / 280, k2 = (o.p1 % 280) / 40;
  p.sagoma_aggancio = {3.99 - 0.35 * k1, 6.8 - 0.1 * k2};
  disegna_fiancate(o, base, lontano, true);

  const int32_t n = o.p1 % 40;
  if (n != p.immagine_aggancio_caricata) {
    p.immagine_aggancio_caricata = n;
    const std::string file = stato_corsa.cartella_programma + "\\bmp\\aggancio" + std::to_string(n) + ".bmp";
    if (p.aggancio.load_bitmap(file) && p.aggancio.width() > 0 && p.aggancio.height() > 0) {
      crea_maschera_immagine(p.aggancio, p.agganciom);
      p.larghezza_immagine_aggancio = p.aggancio.width();
      p.altezza_immagine_aggancio = p.aggancio.height();
    } else {
      p.aggancio = platform::Surface();
      p.larghezza_immagine_aggancio = p.altezza_immagine_aggancio = 0;
    }
    disegna_aggancio_memorizza_immagine();
  }
  if (p.larghezza_immagine_aggancio == 0) return;  // an end picture that cannot be read is not drawn
  disegna_aggancio_aggiorna_immagine(base);
  const double sx = vista.proiezione_scala_x, sr = vista.proiezione_scala_y_ridotta;
  const int32_t x = platform::round_i32(vista.proiezione_x1), y = platform::round_i32(vista.proiezione_y1);
  const int32_t w = platform::round_i32(3.2 * sx), h = platform::round_i32(7.64 * sr);
  platform::Surface& v = vista_immagine();
  v.stretch_blt(x, y, w, h, p.agganciom, 0, 0, p.larghezza_immagine_aggancio, p.altezza_immagine_aggancio,
                platform::RasterOp::MergePaint);
  v.stretch_blt(x, y, w, h, p.aggancio, 0, 0, p.larghezza_immagine_aggancio, p.altezza_immagine_aggancio,
                platform::RasterOp::SrcAnd);
}

void disegna_aggancio_pareti(int32_t& sezione, int32_t& slot) {
  StatoPaesaggio& p = stato_paesaggio;
  p.penalita_velocita_aggancio = 0;
  if (!sezione_valida(sezione)) return;
  const record_oggetto_linea o = oggetto(sezione, slot);
  for (int32_t c = o.p1; c >= 1; --c) {
    const int32_t base = 50 * sezione + 25 * c - 47;
    const std::array<double, 4> lontano = proietta_estremi(base);
    if (std::fabs(vista.proiezione_x1) > 2000) break;
    disegna_fiancate(o, base, lontano, false);
    if (o.p5 == 1) p.penalita_velocita_aggancio = 1;
  }
}

void disegna_aggancio_memorizza_immagine() {
  StatoPaesaggio& p = stato_paesaggio;
  p.pixel_aggancio = p.aggancio.get_dibits();
  p.pixel_aggancio_uscita.assign(p.pixel_aggancio.size(), 0);
}

void disegna_aggancio_aggiorna_immagine(int32_t metro) {
  StatoPaesaggio& p = stato_paesaggio;
  if (p.pixel_aggancio.empty()) return;
  const double fari = stato_mezzo.luce_fari;
  double f = all_aperto(metro) ? std::max(0.3 * fari, vista.luce_giorno) : 0.3 * fari;
  f = std::max(0.15, f);
  sfuma_pixel(p.pixel_aggancio, p.pixel_aggancio_uscita, f, metro, 500);
  p.aggancio.set_dibits(p.pixel_aggancio_uscita);
}
