/*
 * Measures levels, spectra, tones and beats of 16-bit samples, and fails the running test where a
 * loop's seam or the end of a one-shot does not hold. potenza and db turn a stretch of samples
 * into a level, on which the seam, cut, beat and swing measures are built. spettro feeds the
 * centroid, the band share and the third-octave levels, while single tones use a Goertzel
 * recurrence. Ranges are treated differently: potenza wraps past the end, rms_db and spettro
 * clamp, and the tone measures need their whole range inside the samples.
 */
#include "support/suoni_file.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <complex>
#include <cstdio>
#include <fstream>
#include <sstream>
#include <string>

#include "platform/surface.h"
#include "suoni/base.h"

namespace halvico_test {

SuonoFile leggi_suono(const std::filesystem::path& p) {
  std::ifstream in(p, std::ios::binary);
  std::ostringstream b;
  b << in.rdbuf();
  platform::WavData w;
  std::string errore;
  // The expectation does not stop the function, so after a parse failure the caller still gets
  // whatever w holds.
  EXPECT_TRUE(platform::parse_wav(b.str(), w, errore)) << p << ": " << errore;
  SuonoFile r{w.format, {}};
  // Low byte first: 0x00 0x80 becomes -32768. An odd last byte is dropped, and the channels of a
  // stereo file stay interleaved.
  for (size_t i = 0; i + 1 < w.pcm.size(); i += 2)
    r.campioni.push_back(int16_t(uint16_t(w.pcm[i] | (w.pcm[i + 1] << 8))));
  return r;
}

// The 1e-20 puts silence and an empty vector at -200 dB instead of minus infinity. A constant
// 16384 gives about -6 dB.
double rms_db(const std::vector<int16_t>& c) {
  double somma = 0;
  for (int16_t x : c) somma += double(x) * x;
  return 10 * std::log10(somma / double(std::max<size_t>(c.size(), 1)) / (32768.0 * 32768.0) + 1e-20);
}

double rms_db(const SuonoFile& s, size_t da, size_t a) {
  // Both ends are held to the samples there are, so a range past the end is empty and reads as
  // -200 dB.
  a = std::min(a, s.campioni.size());
  return rms_db(std::vector<int16_t>(s.campioni.begin() + long(std::min(da, a)), s.campioni.begin() + long(a)));
}

double passo_tipico(const std::vector<int16_t>& c) {
  std::vector<int> passi;
  for (size_t i = 1; i < c.size(); ++i) passi.push_back(std::abs(c[i] - c[i - 1]));
  std::sort(passi.begin(), passi.end());
  // Of 2000 sorted steps this takes index 1998, the second largest; with 1000 steps or fewer it is
  // the largest.
  return passi.empty() ? 0 : passi[passi.size() * 999 / 1000];
}

bool si_incontrano(int a, int b, const std::vector<int16_t>& c) {
  // The floor of 64 sample units keeps a quiet or silent sound, whose own steps are near zero,
  // from refusing a tiny join.
  return std::abs(a - b) <= std::max(1.5 * passo_tipico(c), 64.0);
}

double Spettro::baricentro() const {
  double somma = 0, pesata = 0;
  // Bin 0 is left out so that a constant offset does not pull the mean down. Silence gives 0.
  for (size_t k = 1; k < potenza.size(); ++k) {
    somma += potenza[k];
    pesata += potenza[k] * double(k) * frequenza_bin;
  }
  return somma > 0 ? pesata / somma : 0;
}

double Spettro::quota(double da_hz, double a_hz) const {
  double somma = 0, dentro = 0;
  for (size_t k = 1; k < potenza.size(); ++k) {
    const double f = double(k) * frequenza_bin;
    somma += potenza[k];
    // The upper edge is excluded, so neighbouring ranges share no bin and their quotas add up.
    if (f >= da_hz && f < a_hz) dentro += potenza[k];
  }
  return somma > 0 ? dentro / somma : 0;
}

// Windows start every 2048 samples, so what one window fades at its edge lies near the middle of
// the next. The powers are summed over the windows and grow with the length of the range, which is
// why baricentro, quota and terzi_ottava work with ratios. At 44100 Hz a bin is 10.77 Hz wide.
Spettro spettro(const SuonoFile& s, size_t da, size_t a) {
  constexpr size_t n = 4096;
  a = std::min(a, s.campioni.size());
  Spettro r;
  r.potenza.assign(n / 2, 0.0);
  r.frequenza_bin = double(s.formato.samples_per_second) / double(n);
  for (size_t inizio = da; inizio < a; inizio += n / 2) {
    std::vector<std::complex<double>> x(n);
    for (size_t i = 0; i < n; ++i) {
      const double w = 0.5 - 0.5 * std::cos(2 * M_PI * double(i) / double(n));
      // Past the end of the range the window is filled with zeros, so a sound shorter than 4096
      // samples still gets a spectrum.
      x[i] = inizio + i < a ? w * s.campioni[inizio + i] : 0.0;
    }
    suoni::trasforma(x);
    for (size_t k = 0; k < n / 2; ++k) r.potenza[k] += std::norm(x[k]);
  }
  return r;
}

}  // namespace halvico_test

namespace halvico_test {

double potenza(const SuonoFile& s, size_t da, size_t n) {
  double e = 0;
  for (size_t i = 0; i < n; ++i) {
    // The index wraps, which lets a window run over a loop's seam. The sound must not be empty,
    // and n must not be 0.
    const double x = s.campioni[(da + i) % s.campioni.size()];
    e += x * x;
  }
  return e / double(n);
}

double db(double potenza) { return 10 * std::log10(potenza / (32768.0 * 32768.0) + 1e-20); }

// Wrapped windows are compared by level, not sample by sample. A 4 s loop with a 1 s period has
// its seam window held against the three windows 1, 2 and 3 s further round. The window must span
// at least four samples, because the random case steps by a quarter of it.
void controlla_giunto(const SuonoFile& s, const Anello& a) {
  const double f = s.formato.samples_per_second;
  const size_t n = s.campioni.size(), w = size_t(a.finestra * f), periodo = size_t(a.periodo * f);
  ASSERT_LE(w, n / 2);
  // Two whole periods guarantee at least one window to compare with, so quante is not 0 in the
  // mean below.
  ASSERT_GE(n / periodo, 2u) << "the loop holds its pattern at least twice";
  const size_t giunto = n - w / 2;  // the window from here runs over the seam
  const double al_giunto = db(potenza(s, giunto, w));
  if (a.casuale) {
    // Every other window clear of the seam's, a quarter window apart.
    double minimo = 0, massimo = -400;
    // Offsets from w to n - w keep these windows off the seam's own on both sides; w being at most
    // half the loop leaves room for at least one.
    for (size_t k = w; k + w <= n; k += w / 4) {
      minimo = std::min(minimo, db(potenza(s, giunto + k, w)));
      massimo = std::max(massimo, db(potenza(s, giunto + k, w)));
    }
    EXPECT_GE(al_giunto, minimo - 0.25);
    EXPECT_LE(al_giunto, massimo + 0.25);
    return;
  }
  double somma = 0;
  size_t quante = 0;
  for (size_t k = periodo; k + periodo <= n; k += periodo, ++quante) somma += potenza(s, giunto + k, w);
  EXPECT_NEAR(al_giunto, db(somma / double(quante)), 0.5);
}

void controlla_nessun_taglio(const SuonoFile& s) {
  const size_t w = s.campione(0.01);
  // The 10 ms window and the 20 ms after it must both fit, because potenza would otherwise wrap
  // and hear the start of the sound. A window at -20 dB needs more than -60 dB after it.
  for (size_t k = 0; k + 3 * w <= s.campioni.size(); k += w / 2) {
    const double ora = db(potenza(s, k, w)), dopo = db(potenza(s, k + w, 2 * w));
    if (ora > -50) {
      ASSERT_GT(dopo, ora - 40) << "cut at " << double(k) / s.formato.samples_per_second << " s";
    }
  }
}

// The caller makes sure that inizio + n stays within the samples, as controlla_tono_motori does.
// The Hann window keeps strong components elsewhere from leaking into the range. On a tie the
// lowest frequency wins, so silence returns da.
double piu_forte(const SuonoFile& s, size_t inizio, size_t n, double da, double a) {
  double migliore = da, p_migliore = -1;
  for (double f = da; f <= a; f += 1) {
    const double w = 2 * M_PI * f / s.formato.samples_per_second, k = 2 * std::cos(w);
    double x1 = 0, x2 = 0;
    for (size_t i = 0; i < n; ++i) {
      const double hann = 0.5 - 0.5 * std::cos(2 * M_PI * double(i) / double(n));
      const double x0 = hann * s.campioni[inizio + i] + k * x1 - x2;
      x2 = x1;
      x1 = x0;
    }
    // The squared magnitude at f comes from the last two states alone, and f need not fit a whole
    // number of cycles into n.
    const double p = x1 * x1 + x2 * x2 - k * x1 * x2;
    if (p > p_migliore) {
      p_migliore = p;
      migliore = f;
    }
  }
  return migliore;
}

// The result is not divided by the window's length or by full scale, so it serves to compare tones
// at one sample rate and is not a dBFS level. The sound must last at least 0.2 s beyond da.
double livello_tono(const SuonoFile& s, double hz, double da) {
  const size_t n = s.campione(0.2), inizio = s.campione(da);
  const double w = 2 * M_PI * hz / s.formato.samples_per_second, k = 2 * std::cos(w);
  double x1 = 0, x2 = 0;
  for (size_t i = 0; i < n; ++i) {
    const double x0 = s.campioni[inizio + i] + k * x1 - x2;
    x2 = x1;
    x1 = x0;
  }
  return 10 * std::log10(x1 * x1 + x2 * x2 - k * x1 * x2 + 1e-9);
}

// A beat also repeats at twice its period, so the range from da to a should leave out such
// multiples. From 0.3 to 0.7 s it tries lags 150 to 350 of the 2 ms curve, and the answer is a
// multiple of 2 ms.
double periodo_battito(const SuonoFile& s, double da, double a) {
  const size_t w = s.campione(0.002);
  std::vector<double> l;
  for (size_t k = 0; k + w <= s.campioni.size(); k += w) l.push_back(db(potenza(s, k, w)));
  double media = 0;
  for (double x : l) media += x / double(l.size());
  size_t ritardo_migliore = 0;
  double migliore = -1e18;
  for (size_t r = size_t(std::lround(da / 0.002)); r <= size_t(std::lround(a / 0.002)); ++r) {
    double somma = 0;
    for (size_t k = 0; k < l.size(); ++k) somma += (l[k] - media) * (l[(k + r) % l.size()] - media);
    if (somma > migliore) {
      migliore = somma;
      ritardo_migliore = r;
    }
  }
  return double(ritardo_migliore) * 0.002;
}

}  // namespace halvico_test

namespace halvico_test {

// Band 0 gives 100 Hz, band 10 gives 1000 Hz and band 19 about 7943 Hz.
double centro_terzo(size_t banda) { return std::pow(10.0, double(20 + banda) / 10); }

std::vector<double> terzi_ottava(const SuonoFile& s, size_t da, size_t a) {
  const Spettro sp = spettro(s, da, a);
  std::vector<double> bande(20, 0.0);
  double totale = 0;
  for (size_t b = 0; b < bande.size(); ++b) {
    const double basso = centro_terzo(b) * std::pow(10.0, -0.05), alto = centro_terzo(b) * std::pow(10.0, 0.05);
    for (size_t k = 1; k < sp.potenza.size(); ++k) {
      const double f = double(k) * sp.frequenza_bin;
      // Each band ends where the next begins. The low ones are narrow: at 44100 Hz the 100 Hz
      // band, 89.1 to 112.2 Hz, holds just bins 9 and 10.
      if (f >= basso && f < alto) bande[b] += sp.potenza[k];
    }
    totale += bande[b];
  }
  // Measured against the sum of the bands, two equal bands with nothing elsewhere read -3 dB each.
  // The small constants bring a silent sound to -60 dB throughout without dividing by zero.
  for (double& x : bande) x = std::max(-60.0, 10 * std::log10(x / std::max(totale, 1e-30) + 1e-30));
  return bande;
}

double distanza_terzi(const std::vector<double>& a, const std::vector<double>& b) {
  double somma = 0;
  const size_t n = std::min(a.size(), b.size());
  // A steady 2 dB difference gives 2; one band of 20 that is 60 dB off gives about 13.4.
  for (size_t k = 0; k < n; ++k) somma += (a[k] - b[k]) * (a[k] - b[k]);
  return n == 0 ? 0 : std::sqrt(somma / double(n));
}

Oscillazione oscillazione_livello(const SuonoFile& anello, double fino_hz) {
  const size_t n = anello.campioni.size();
  const double durata = double(n) / anello.formato.samples_per_second;
  const size_t finestre = std::max<size_t>(4, size_t(std::lround(durata / 0.05)));
  std::vector<double> livello(finestre);
  for (size_t k = 0; k < finestre; ++k) {
    // Computing both ends from k makes the windows cover the loop exactly, with lengths that
    // differ by at most one sample.
    const size_t da = k * n / finestre, a = (k + 1) * n / finestre;
    livello[k] = db(potenza(anello, da, a - da));
  }
  Oscillazione o;
  // Component 0, the mean level, is skipped. A 2 s loop has 40 windows and rates 0.5 Hz apart; a
  // level moving 3 dB either way twice a turn gives 1 Hz and 6 dB. A flat level leaves both at 0.
  for (size_t m = 1; m < finestre / 2 && double(m) / durata <= fino_hz + 1e-9; ++m) {
    double re = 0, im = 0;
    for (size_t k = 0; k < finestre; ++k) {
      const double w = 2 * M_PI * double(m * k) / double(finestre);
      re += livello[k] * std::cos(w);
      im -= livello[k] * std::sin(w);
    }
    const double ampiezza = 2 * std::hypot(re, im) / double(finestre);
    if (2 * ampiezza > o.db) o = {double(m) / durata, 2 * ampiezza};
  }
  return o;
}

bool salva_spettrogramma_png(const std::string& file, const SuonoFile& s, const std::string& titolo) {
  constexpr size_t n = 1024;
  constexpr int alto = 24, altezza_grafico = 400, sinistra = 50;
  const double fs = s.formato.samples_per_second, durata = s.durata_ms() / 1000;
  const int colonne = std::clamp(int(durata * 200), 200, 1400);
  platform::Surface sup(sinistra + colonne + 10, alto + altezza_grafico + 24);
  sup.back_color = platform::rgb(255, 255, 255);
  sup.clear();
  const double f0 = 50, f1 = fs / 2;
  // 50 Hz falls on the bottom row of the graph and half the sample rate on the top one.
  auto riga_di = [&](double f) { return alto + altezza_grafico - 1 - int(std::lround((altezza_grafico - 1) * std::log(f / f0) / std::log(f1 / f0))); };
  std::vector<std::vector<double>> livelli(size_t(colonne), std::vector<double>(n / 2, -200));
  double massimo = -200;
  for (int c = 0; c < colonne; ++c) {
    const double centro = (double(c) + 0.5) / colonne * double(s.campioni.size());
    std::vector<std::complex<double>> x(n);
    for (size_t i = 0; i < n; ++i) {
      // Signed, because the windows of the first columns begin before the sound does; those places
      // are filled with zeros.
      const long k = long(centro) - long(n / 2) + long(i);
      const double w = 0.5 - 0.5 * std::cos(2 * M_PI * double(i) / double(n));
      x[i] = k >= 0 && size_t(k) < s.campioni.size() ? w * s.campioni[size_t(k)] : 0.0;
    }
    suoni::trasforma(x);
    for (size_t b = 1; b < n / 2; ++b) {
      livelli[size_t(c)][b] = 10 * std::log10(std::norm(x[b]) + 1e-9);
      massimo = std::max(massimo, livelli[size_t(c)][b]);
    }
  }
  // Drawing waits for a second pass because the greys depend on the loudest bin of the whole
  // sound: 35 dB below it gives mid grey.
  for (int c = 0; c < colonne; ++c)
    for (int y = alto; y < alto + altezza_grafico; ++y) {
      const double f = f0 * std::pow(f1 / f0, double(alto + altezza_grafico - 1 - y) / (altezza_grafico - 1));
      const size_t b = std::clamp<size_t>(size_t(std::lround(f / fs * double(n))), 1, n / 2 - 1);
      const double l = std::clamp((livelli[size_t(c)][b] - massimo + 70) / 70, 0.0, 1.0);
      const int g = int(std::lround(255 * l));
      sup.set_pixel(sinistra + c, y, platform::rgb(g, g, g));
    }
  sup.fore_color = platform::rgb(220, 60, 40);
  for (double f : {100.0, 1000.0, 10000.0}) {
    const platform::Punto linea[] = {{sinistra, riga_di(f)}, {sinistra + colonne, riga_di(f)}};
    sup.polyline(linea, 2);
    char testo[16];
    std::snprintf(testo, sizeof testo, "%g", f);
    sup.draw_text(testo, {0, riga_di(f) - 8, sinistra - 4, riga_di(f) + 8}, platform::DT_RIGHT | platform::DT_SINGLELINE);
  }
  for (double t = 0.5; t < durata; t += 0.5) {
    const int x = sinistra + int(std::lround(t / durata * colonne));
    const platform::Punto linea[] = {{x, alto + altezza_grafico}, {x, alto + altezza_grafico + 6}};
    sup.polyline(linea, 2);
  }
  sup.fore_color = platform::rgb(0, 0, 0);
  sup.draw_text(titolo, {sinistra, 2, sinistra + colonne, alto - 2}, platform::DT_LEFT | platform::DT_SINGLELINE);
  // A folder that cannot be made raises no exception here; the result of save_png tells whether
  // the picture was written.
  std::error_code errore;
  std::filesystem::create_directories(std::filesystem::path(file).parent_path(), errore);
  return sup.save_png(file);
}

}  // namespace halvico_test
