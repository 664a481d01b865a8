/*
 * Shades a colour by blending its channels towards a grey haze, the fog colour or black, the share
 * being a distance over a fading length. Daylight sets the grey, while fog is measured over the
 * open metres between train and point that distanza_all_aperto finds. Rails take the stronger of
 * headlights and daylight, and the sky is settled by a run of repeated steps. The train and
 * drawing positions have to be current before a colour is asked for.
 */
#include "scenery/core/sfumature.h"

#include <algorithm>
#include <cmath>

#include "platform/numbers.h"
#include "base/stato_corsa.h"
#include "scenery/landscape/paesaggio.h"
#include "vehicles/stato_mezzo.h"
#include "line/linea.h"
#include "scenery/core/luminosita.h"
#include "scenery/core/stato_scenario_vista.h"
#include "scenery/landscape/stato_paesaggio.h"

namespace {

using platform::round_half_even;

int32_t rosso(int32_t c) { return c & 0xFF; }
int32_t verde(int32_t c) { return (c >> 8) & 0xFF; }
int32_t blu(int32_t c) { return (c >> 16) & 0xFF; }

int64_t tono(int32_t c, int32_t t, double r) { return round_half_even((t - c) * r + c); }

int32_t fondi(int32_t c, int32_t t, double r) {
  return componi_colore(tono(rosso(c), rosso(t), r), tono(verde(c), verde(t), r),
                        tono(blu(c), blu(t), r));
}

int32_t grigio_foschia() {
  int64_t h = round_half_even(vista.luce_giorno * 119);
  return componi_colore(h, h, h);
}

bool in_galleria(double posizione) {
  // Section n reaches about 25 m either side of 50 n: 130 / 50 rounds to section 3.
  return tratta_in_galleria(round_half_even(posizione / 50));
}

// The fog colour, turned towards the haze when the fog is thin, and its fading length raised to at
// least k x 300 x fattore.
int32_t obiettivo_nebbia(double fattore, double& lunghezza) {
  int32_t f = vista.colore_nebbia.colore;
  lunghezza = static_cast<double>(round_half_even(stato_paesaggio.distanza_nebbia));
  const double riga = stato_paesaggio.riga_nebbia;
  if (riga < 190) {
    // Row 140 gives k = 0.5: each channel goes half way to the haze, and the length is at least
    // 150 for fattore 1.
    double k = (190 - riga) / 100;
    if (k > 1) k = 1;
    const double h = vista.luce_giorno * 119;
    auto sottile = [&](int32_t x) { return round_half_even(x - (x - h) * k); };
    f = componi_colore(sottile(rosso(f)), sottile(verde(f)), sottile(blu(f)));
    lunghezza = static_cast<double>(round_half_even(std::max(lunghezza, k * 300 * fattore)));
  }
  return f;
}

int32_t verso_obiettivo(int32_t colore, int32_t obiettivo, double a, double lunghezza) {
  // Both tests come before the division, so a length of 0 is never a divisor: a positive a then
  // gives the target.
  if (a <= 0) return colore;
  if (a >= lunghezza) return obiettivo;
  return fondi(colore, obiettivo, a / lunghezza);
}

}  // namespace

int32_t miscela_colori(int32_t colore1, int32_t colore2, double rapporto) {
  if (rapporto < 0) rapporto = 0;
  if (rapporto > 1) rapporto = 1;
  return fondi(colore1, colore2, rapporto);
}

int32_t sfuma_colore_distanza(int32_t colore, double distanza, int32_t verso_nero, double fattore) {
  const double lunghezza = static_cast<double>(round_half_even(300 * fattore));
  const int32_t foschia = verso_nero == 0 ? grigio_foschia() : 0;
  int32_t lavoro = colore;
  int32_t esito;
  if (distanza <= 0) {
    esito = colore;
  } else if (distanza >= lunghezza) {
    esito = foschia;
  } else {
    lavoro = fondi(colore, foschia, distanza / lunghezza);
    esito = lavoro;
  }
  if (stato_paesaggio.distanza_nebbia > 0) {
    // Fog counts open metres only; with none between train and point the haze result stands.
    const double a = distanza_all_aperto(stato_corsa.posizione_treno + distanza);
    double ln;
    const int32_t obiettivo = obiettivo_nebbia(fattore, ln);
    if (a > 0) esito = a >= ln ? obiettivo : fondi(lavoro, obiettivo, a / ln);
  }
  return esito;
}

int32_t sfuma_colore_nebbia(int32_t colore) {
  const double m = vista.posizione_disegno;
  const double treno = stato_corsa.posizione_treno;
  const int32_t ci = stato_paesaggio.cavalcavia_inizio;
  const int32_t cf = stato_paesaggio.cavalcavia_fine;
  // With both ends at 0 the test cannot hold. Inside it the far end is over 100 m away, so only
  // the near end gives a partial shade: 45 m in, 45 / 60 = 0.75 of the way to black.
  if (m > ci + 40 && m < cf - 100) {
    // Under an overpass: the concrete darkens from its ends inwards, fully from 60 m on.
    const double profondita = std::min(m - ci, cf - m);
    const int32_t cemento =
        miscela_colori(vista.tavolozza[elemento::cavalcavia_cemento].colore, 0, profondita / 60);
    return sfuma_colore_distanza(cemento, m - treno, 1, 110);
  }
  double lunghezza = 300;
  int32_t obiettivo;
  double a;
  if (stato_paesaggio.distanza_nebbia == 0) {
    if (in_galleria(m)) return 0;
    obiettivo = grigio_foschia();
    // The haze starts 20 m early: 130 m ahead gives 150 / 300, half way.
    a = m - treno + 20;
  } else {
    obiettivo = obiettivo_nebbia(1, lunghezza);
    const bool galleria_qui = in_galleria(m);
    const bool galleria_dopo = tratta_in_galleria(round_half_even(m / 50) + 1);
    if (galleria_qui) {
      a = distanza_all_aperto(m);
    } else if (galleria_dopo) {
      // e is positive only once the train is past m, when the open distance is 0: the extra 9 m
      // shrinks to nothing as the train goes from 16 to 25 m beyond.
      double e = treno - m - 16;
      e = std::clamp(e, 0.0, 9.0);
      a = distanza_all_aperto(m) + 9 - e;
    } else {
      a = distanza_all_aperto(m) + 9;
    }
  }
  return verso_obiettivo(colore, obiettivo, a, lunghezza);
}

int32_t sfuma_colore_galleria(int32_t colore) {
  const double m = vista.posizione_disegno;
  // Without fog the haze barely shows: 230 m ahead gives 300 / 30000, or 1%. With fog,
  // obiettivo_nebbia replaces this length.
  double lunghezza = 30000;
  int32_t obiettivo;
  double a;
  if (stato_paesaggio.distanza_nebbia == 0) {
    if (in_galleria(m)) return 0;
    obiettivo = grigio_foschia();
    a = m - stato_corsa.posizione_treno + 70;
  } else {
    obiettivo = obiettivo_nebbia(1, lunghezza);
    a = distanza_all_aperto(m - 50);
  }
  return verso_obiettivo(colore, obiettivo, a, lunghezza);
}

int32_t colore_luce_nebbia(int32_t colore, int32_t distanza) {
  if (stato_paesaggio.distanza_nebbia == 0) return colore;
  // The first 15 open metres leave the light unchanged: with a fog distance of 200, 155 open
  // metres give 140 / 280, half way.
  const double a = static_cast<double>(
      round_half_even(distanza_all_aperto(distanza + stato_corsa.posizione_treno) - 15));
  const double lunghezza = static_cast<double>(round_half_even(1.4 * stato_paesaggio.distanza_nebbia));
  return verso_obiettivo(colore, vista.colore_nebbia.colore, a, lunghezza);
}

double distanza_all_aperto(double q) {
  const double treno = stato_corsa.posizione_treno;
  if (treno >= q) return 0;
  const int64_t qn = round_half_even(q);
  auto aperta = [](double indice) {
    return !tratta_in_galleria(round_half_even(indice));
  };

  // q is carried up to the next multiple of 50, and c holds the open metres this adds, to be taken
  // off the total. For q = 130 that is 20 m of section 3; a piece over 25 m also reaches into the
  // section before.
  double c = 0;
  if (qn % 50 != 0) {
    const double q1 = std::floor((q + 50) / 50) * 50;
    const double pezzo = q1 - q;
    if (pezzo < 25) {
      if (aperta(q1 / 50)) c = pezzo;
    } else {
      if (aperta(q1 / 50)) c += 25;
      if (aperta(q1 / 50 - 1)) c += pezzo - 25;
    }
    q = q1;
  }
  // The loop takes 16 steps of 50 m, so a far q is drawn in to their reach: a train at 1030 gives
  // 1800.
  if (q - treno > 800) q = (std::floor(treno / 50) + 16) * 50;

  // q is now within half a metre of a multiple of 50, so the sections of the 50 m steps below it
  // are whole indices counted down from q's own.
  const int64_t nq = round_half_even(q / 50);
  auto aperta_n = [](int64_t n) { return !tratta_in_galleria(n); };
  double A = 0;
  for (int passo = 1; passo <= 16; ++passo) {
    const double x = q - 50.0 * passo;
    const int64_t n = nq - passo;  // the section of x
    if (treno <= x) {
      if (aperta_n(n)) A += 25;
      if (aperta_n(n + 1)) A += 25;
      continue;
    }
    // The step holding the train counts just the part ahead of it. With x = 1000 and the train at
    // 1010, u is 10: 25 m of the upper section and 15 m of the lower, where open.
    const double u = treno - x;
    if (u < 25) {
      if (aperta_n(n + 1)) A += 25;
      if (aperta_n(n)) A += 25 - u;
    } else {
      if (aperta_n(n + 1)) A += 50 - u;
    }
    break;
  }
  double esito = std::max(0.0, A - c);

  const int32_t ci = stato_paesaggio.cavalcavia_inizio;
  const int32_t cf = stato_paesaggio.cavalcavia_fine;
  if (ci + cf != 0) {
    double copertura = 0;
    // An overpass ahead takes off the part lying before qn: train 1000, overpass 1100 to 1150 and
    // q 1300, all sections open, leave 300 - 50 = 250.
    if (ci > treno && ci < qn)
      copertura = cf < qn ? cf - ci : static_cast<double>(qn - ci);
    else if (ci <= treno)
      copertura = cf < qn ? cf - treno : esito;
    esito -= copertura;
  }
  return esito;
}

int32_t rgb_luminosita(double r, double g, double b) {
  const double l = vista.luce_giorno;
  return componi_colore(round_half_even(r * l), round_half_even(g * l), round_half_even(b * l));
}

void luminosita_calcola_colore_rotaie() {
  elemento_tavolozza& e = vista.tavolozza[elemento::rotaie_parte_superiore];
  const double fari = stato_mezzo.luce_fari;
  double k = fari > 0.01 ? 0.1 : 0;
  k += 0.45 * fari;
  e.colore_galleria =
      componi_colore(round_half_even(e.r * k), round_half_even(e.g * k), round_half_even(e.b * k));
  // Raised only after the tunnel colour is stored, as daylight plays no part there. Full
  // headlights give 0.1 + 0.45 = 0.55, which holds outdoors until daylight exceeds it.
  k = std::max(k, vista.luce_giorno);
  e.colore =
      componi_colore(round_half_even(e.r * k), round_half_even(e.g * k), round_half_even(e.b * k));
}

void cielo_stabilizza() {
  stato_scenario_vista& v = vista;
  v.luce_giorno_precedente = 2;
  luminosita_orario();
  stato_paesaggio.luce_sfondo = v.luce_giorno;
  stato_paesaggio.luce_sfondo_precedente = v.luce_giorno;
  // The 51 star passes run with luce_giorno at 10, so the real value is kept and put back before
  // the background passes and the last star drawing.
  const double ricordata = v.luce_giorno;
  v.luce_giorno = 10;
  for (int i = 0; i < 51; ++i) disegna_stelle();
  v.luce_giorno = ricordata;
  const int64_t h = round_half_even(stato_paesaggio.altezza_panorama + 4);
  for (int64_t i = 0; i < h + 1; ++i) luminosita_sfondo_varia();
  disegna_stelle();
}
