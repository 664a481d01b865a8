#include "support/suoni_file.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <complex>
#include <fstream>
#include <sstream>
#include <string>

namespace halvico_test {

namespace {

void fft(std::vector<std::complex<double>>& a) {
  const size_t n = a.size();
  for (size_t i = 1, j = 0; i < n; ++i) {
    size_t bit = n >> 1;
    for (; j & bit; bit >>= 1) j ^= bit;
    j ^= bit;
    if (i < j) std::swap(a[i], a[j]);
  }
  for (size_t lunghezza = 2; lunghezza <= n; lunghezza <<= 1) {
    const std::complex<double> passo = std::polar(1.0, -2 * M_PI / double(lunghezza));
    for (size_t i = 0; i < n; i += lunghezza) {
      std::complex<double> w(1);
      for (size_t j = 0; j < lunghezza / 2; ++j) {
        const std::complex<double> u = a[i + j], v = a[i + j + lunghezza / 2] * w;
        a[i + j] = u + v;
        a[i + j + lunghezza / 2] = u - v;
        w *= passo;
      }
    }
  }
}

}  // namespace

SuonoFile leggi_suono(const std::filesystem::path& p) {
  std::ifstream in(p, std::ios::binary);
  std::ostringstream b;
  b << in.rdbuf();
  platform::WavData w;
  std::string errore;
  EXPECT_TRUE(platform::parse_wav(b.str(), w, errore)) << p << ": " << errore;
  SuonoFile r{w.format, {}};
  for (size_t i = 0; i + 1 < w.pcm.size(); i += 2)
    r.campioni.push_back(int16_t(uint16_t(w.pcm[i] | (w.pcm[i + 1] << 8))));
  return r;
}

double rms_db(const std::vector<int16_t>& c) {
  double somma = 0;
  for (int16_t x : c) somma += double(x) * x;
  return 10 * std::log10(somma / double(std::max<size_t>(c.size(), 1)) / (32768.0 * 32768.0) + 1e-20);
}

double rms_db(const SuonoFile& s, size_t da, size_t a) {
  a = std::min(a, s.campioni.size());
  return rms_db(std::vector<int16_t>(s.campioni.begin() + long(std::min(da, a)), s.campioni.begin() + long(a)));
}

double passo_tipico(const std::vector<int16_t>& c) {
  std::vector<int> passi;
  for (size_t i = 1; i < c.size(); ++i) passi.push_back(std::abs(c[i] - c[i - 1]));
  std::sort(passi.begin(), passi.end());
  return passi.empty() ? 0 : passi[passi.size() * 999 / 1000];
}

bool si_incontrano(int a, int b, const std::vector<int16_t>& c) {
  return std::abs(a - b) <= std::max(1.5 * passo_tipico(c), 64.0);
}

double Spettro::baricentro() const {
  double somma = 0, pesata = 0;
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
    if (f >= da_hz && f < a_hz) dentro += potenza[k];
  }
  return somma > 0 ? dentro / somma : 0;
}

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
      x[i] = inizio + i < a ? w * s.campioni[inizio + i] : 0.0;
    }
    fft(x);
    for (size_t k = 0; k < n / 2; ++k) r.potenza[k] += std::norm(x[k]);
  }
  return r;
}

}  // namespace halvico_test

namespace halvico_test {

double potenza(const SuonoFile& s, size_t da, size_t n) {
  double e = 0;
  for (size_t i = 0; i < n; ++i) {
    const double x = s.campioni[(da + i) % s.campioni.size()];
    e += x * x;
  }
  return e / double(n);
}

double db(double potenza) { return 10 * std::log10(potenza / (32768.0 * 32768.0) + 1e-20); }

void controlla_giunto(const SuonoFile& s, const Anello& a) {
  const double f = s.formato.samples_per_second;
  const size_t n = s.campioni.size(), w = size_t(a.finestra * f), periodo = size_t(a.periodo * f);
  ASSERT_LE(w, n / 2);
  ASSERT_GE(n / periodo, 2u) << "the loop holds its pattern at least twice";
  const size_t giunto = n - w / 2;  // the window from here runs over the seam
  const double al_giunto = db(potenza(s, giunto, w));
  if (a.casuale) {
    // Every other window clear of the seam's, a quarter window apart.
    double minimo = 0, massimo = -400;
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
  for (size_t k = 0; k + 3 * w <= s.campioni.size(); k += w / 2) {
    const double ora = db(potenza(s, k, w)), dopo = db(potenza(s, k + w, 2 * w));
    if (ora > -50) {
      ASSERT_GT(dopo, ora - 40) << "cut at " << double(k) / s.formato.samples_per_second << " s";
    }
  }
}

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
    const double p = x1 * x1 + x2 * x2 - k * x1 * x2;
    if (p > p_migliore) {
      p_migliore = p;
      migliore = f;
    }
  }
  return migliore;
}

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
