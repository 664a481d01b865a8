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
