/*
 * Turns a described train passage into sound at a given speed. The reader checks the values and
 * converts levels from dB to gains. The renderer times a strike for each pair of axle and part,
 * lets the latest ending that fits set the length, then adds the strikes to a bed of band noise.
 */
#include "suoni/passaggio.h"

#include <algorithm>
#include <cmath>

namespace suoni {

Passaggio leggi_passaggio(const Parametri& p, const Catalogo& catalogo) {
  p.ammesse({"assi", "parti", "durata_massima", "velocita_piena", "letto", "scoppio_in_velocita"});
  Passaggio r;
  r.assi = p.numeri("assi");
  for (const Parametri& x : p.elenco("parti")) {
    x.ammesse({"distanza", "colpo", "livello"});
    r.parti.push_back({x.numero("distanza"), colpo_da(x, "colpo", catalogo), guadagno(x.numero("livello"))});
  }
  r.durata_massima = p.numero("durata_massima");
  r.velocita_piena = p.numero("velocita_piena");
  r.scoppio_in_velocita = p.numero("scoppio_in_velocita", 0);
  if (r.assi.empty() || r.parti.empty() || r.durata_massima <= 0 || r.velocita_piena <= 0)
    p.errore("axles, parts, a length and a full speed are expected");
  const Parametri l = p.oggetto("letto");
  l.ammesse({"banda", "alto_per_kmh", "livello"});
  const std::vector<double> banda = l.numeri("banda", 2);
  r.letto_basso = banda[0];
  r.letto_alto = banda[1];
  r.letto_alto_per_kmh = l.numero("alto_per_kmh", 0);
  r.letto_g = guadagno(l.numero("livello"));
  return r;
}

Segnale passaggio(const Passaggio& p, double kmh, double scala, uint64_t seme) {
  const double v = kmh / 3.6, anticipo = 0.05;
  // At a quarter of full speed this is 0.35 + 0.65 * 0.5 = 0.675; from full speed on it stays 1.
  const double forza = 0.35 + 0.65 * std::sqrt(std::min(1.0, kmh / p.velocita_piena));
  // The parts' strikes with their click as sharp as the speed makes it.
  std::vector<Passaggio::Parte> parti = p.parti;
  for (Passaggio::Parte& parte : parti)
    if (parte.colpo.scoppio.livello > -200)
      parte.colpo.scoppio.livello += p.scoppio_in_velocita * std::min(1.0, kmh / p.velocita_piena);
  struct Colpito {
    double t;
    const Passaggio::Parte* parte;
  };
  // These point into `parti`, which must not be resized from here on.
  std::vector<Colpito> colpi;
  // The shortest length: the bed's 0.05 s rise and 0.25 s fall just fit.
  double fine = 0.3;
  for (double asse : p.assi)
    for (const Passaggio::Parte& parte : parti) {
      // At 72 km/h (20 m/s), an axle 2 m back meets a part at 1 m at 0.05 + 3 / 20 = 0.2 s.
      const double t = anticipo + (asse + parte.distanza) / v, fino = t + parte.colpo.durata();
      if (fino > p.durata_massima) continue;
      colpi.push_back({t, &parte});
      fine = std::max(fine, fino);
    }
  // Time order decides which seed, and so which pitch shift, a strike gets below.
  std::sort(colpi.begin(), colpi.end(), [](const Colpito& a, const Colpito& b) { return a.t < b.t; });
  const int n = campioni(fine);
  Segnale s = rumore_banda(n, p.letto_basso, p.letto_alto + p.letto_alto_per_kmh * kmh, seme);
  for (int i = 0; i < n; ++i) {
    const double t = double(i) / frequenza;
    const double inviluppo = std::min({1.0, t / 0.05, std::max(0.0, (fine - t) / 0.25)});
    s[size_t(i)] *= p.letto_g * forza * inviluppo * inviluppo;
  }
  uint64_t k = seme;
  for (const Colpito& c : colpi) {
    // With seed 21 the first strike has k = 22, 22 % 11 = 0 and factor 0.96; ten strikes later it
    // is 1.04.
    ++k;
    // Wheels differ a little: each strike a shade higher or lower.
    const double spostamento = 0.96 + 0.08 * double(k % 11) / 10;
    aggiungi(s, suona_colpo(c.parte->colpo, c.parte->g * forza, scala * spostamento, k), 1,
             campioni(c.t));
  }
  sfuma_estremi(s);
  return s;
}

}  // namespace suoni
