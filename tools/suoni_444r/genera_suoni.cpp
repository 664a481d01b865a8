// The E.444R's sounds, synthesised from the descriptions below into mono 16-bit WAV files at
// 22050 Hz: the set its run loads into "444r/suoni" (and the speed recorder into "444/suoni"), and
// the running families the lines name: points and rail joints in every speed band, rail squeal and
// background sounds, for every number the scenario descriptions given on the command line use
// (number 1 always).
//
//   genera_suoni <program folder> <scenario description.json>...
//
// Loops are made seamless by cross-fading their last part into their start, with their tones on
// whole numbers of cycles; one-shot sounds rise from and fall back to silence. Everything is
// deterministic: the noise comes from a fixed-seed generator.
#include <nlohmann/json.hpp>

#include <algorithm>
#include <cmath>
#include <cstdint>
#include <cstdio>
#include <filesystem>
#include <fstream>
#include <functional>
#include <iostream>
#include <set>
#include <string>
#include <vector>

namespace fs = std::filesystem;

namespace {

constexpr int frequenza = 22050;
constexpr double pi = 3.14159265358979323846;
constexpr double due_pi = 2 * pi;

using Segnale = std::vector<double>;

int campioni(double secondi) { return int(std::lround(secondi * frequenza)); }

// --- noise and filters -------------------------------------------------------------------------

struct Rumore {
  uint64_t stato;
  explicit Rumore(uint64_t seme) : stato(seme * 0x9E3779B97F4A7C15ull + 1) {}
  double operator()() {  // uniform in -1..1
    stato ^= stato << 13;
    stato ^= stato >> 7;
    stato ^= stato << 17;
    return double(stato >> 11) / double(1ull << 52) - 1.0;
  }
};

// Second-order band-pass (constant peak gain), low-pass and high-pass sections.
struct Biquadratico {
  double b0 = 1, b1 = 0, b2 = 0, a1 = 0, a2 = 0, x1 = 0, x2 = 0, y1 = 0, y2 = 0;
  static Biquadratico passa_banda(double centro, double q) {
    const double w = due_pi * centro / frequenza, alfa = std::sin(w) / (2 * q), a0 = 1 + alfa;
    Biquadratico f;
    f.b0 = alfa / a0;
    f.b2 = -alfa / a0;
    f.a1 = -2 * std::cos(w) / a0;
    f.a2 = (1 - alfa) / a0;
    return f;
  }
  static Biquadratico passa_basso(double taglio) {
    const double w = due_pi * taglio / frequenza, alfa = std::sin(w) / std::sqrt(2.0),
                 c = std::cos(w), a0 = 1 + alfa;
    Biquadratico f;
    f.b0 = (1 - c) / 2 / a0;
    f.b1 = (1 - c) / a0;
    f.b2 = f.b0;
    f.a1 = -2 * c / a0;
    f.a2 = (1 - alfa) / a0;
    return f;
  }
  static Biquadratico passa_alto(double taglio) {
    const double w = due_pi * taglio / frequenza, alfa = std::sin(w) / std::sqrt(2.0),
                 c = std::cos(w), a0 = 1 + alfa;
    Biquadratico f;
    f.b0 = (1 + c) / 2 / a0;
    f.b1 = -(1 + c) / a0;
    f.b2 = f.b0;
    f.a1 = -2 * c / a0;
    f.a2 = (1 - alfa) / a0;
    return f;
  }
  double operator()(double x) {
    const double y = b0 * x + b1 * x1 + b2 * x2 - a1 * y1 - a2 * y2;
    x2 = x1;
    x1 = x;
    y2 = y1;
    y1 = y;
    return y;
  }
};

// Noise in a band (Hz), normalised to a peak of about 1.
Segnale rumore_banda(int n, double basso, double alto, uint64_t seme) {
  Rumore r(seme);
  Biquadratico hp1 = Biquadratico::passa_alto(basso), hp2 = Biquadratico::passa_alto(basso);
  Biquadratico lp1 = Biquadratico::passa_basso(alto), lp2 = Biquadratico::passa_basso(alto);
  Segnale s(size_t(n), 0.0);
  double picco = 1e-9;
  for (int i = 0; i < n; ++i) {
    s[size_t(i)] = lp2(lp1(hp2(hp1(r()))));
    picco = std::max(picco, std::fabs(s[size_t(i)]));
  }
  for (double& x : s) x /= picco;
  return s;
}

// --- envelopes and mixing ----------------------------------------------------------------------

// Rises linearly over `attacco` s, holds, falls over `rilascio` s to silence at the end.
double inviluppo(double t, double durata, double attacco, double rilascio) {
  double g = 1;
  if (attacco > 0 && t < attacco) g = t / attacco;
  if (rilascio > 0 && t > durata - rilascio) g = std::min(g, std::max(0.0, (durata - t) / rilascio));
  return g;
}

void aggiungi(Segnale& a, const Segnale& b, double livello, int da = 0) {
  for (size_t i = 0; i < b.size() && size_t(da) + i < a.size(); ++i) a[size_t(da) + i] += livello * b[i];
}

// A loop of n samples from a signal of n + x samples: its last x samples fade into its start.
Segnale chiudi_anello(const Segnale& s, int n) {
  const int x = int(s.size()) - n;
  Segnale a(s.begin(), s.begin() + n);
  for (int i = 0; i < x; ++i) {
    const double w = double(i) / x;
    a[size_t(i)] = s[size_t(i)] * std::sqrt(w) + s[size_t(n + i)] * std::sqrt(1 - w);
  }
  return a;
}

// One-shot ends: a few ms of fade at both ends, so the sound starts and stops at silence.
void sfuma_estremi(Segnale& s, double secondi = 0.004) {
  const int n = std::min(campioni(secondi), int(s.size()) / 2);
  for (int i = 0; i < n; ++i) {
    const double g = double(i) / n;
    s[size_t(i)] *= g;
    s[s.size() - 1 - size_t(i)] *= g;
  }
  s.front() = 0;
  s.back() = 0;
}

// --- sound sources -----------------------------------------------------------------------------

// A harmonic tone with a given phase function: sum of partials k with amplitude ampiezze[k-1].
double armonici(double fase, const std::vector<double>& ampiezze) {
  double x = 0;
  for (size_t k = 0; k < ampiezze.size(); ++k) x += ampiezze[k] * std::sin(double(k + 1) * fase);
  return x;
}

// A metallic strike: a noise burst through a resonance, a low thump and a ring, all decaying.
struct Colpo {
  double tempo;          // s from the start of the sound
  double livello;        // 0..1
  double risonanza;      // Hz of the metal ring
  double decadimento;    // s, time constant of the ring
  double tonfo;          // Hz of the low thump (0: none)
};

void aggiungi_colpo(Segnale& s, const Colpo& c, uint64_t seme) {
  const int inizio = campioni(c.tempo);
  const int n = campioni(std::max(0.08, c.decadimento * 6));
  Rumore r(seme);
  Biquadratico anello = Biquadratico::passa_banda(c.risonanza, 12);
  Biquadratico anello2 = Biquadratico::passa_banda(c.risonanza * 2.31, 9);
  for (int i = 0; i < n && inizio + i < int(s.size()); ++i) {
    const double t = double(i) / frequenza;
    const double scoppio = r() * std::exp(-t / 0.0025);
    double x = 0.55 * scoppio + 6.0 * anello(scoppio) * std::exp(-t / c.decadimento) +
               3.0 * anello2(scoppio) * std::exp(-t / (0.6 * c.decadimento));
    if (c.tonfo > 0) x += 0.8 * std::sin(due_pi * c.tonfo * t) * std::exp(-t / 0.03);
    if (inizio + i >= 0) s[size_t(inizio + i)] += c.livello * x;
  }
}

// Rushing air: noise in a band with an envelope.
struct Aria {
  const char* nome;
  double durata, attacco, rilascio;  // s
  double basso, alto;                // Hz
  double livello;
  bool anello;                       // a loop (its envelope is flat)
};

Segnale aria(const Aria& a, uint64_t seme) {
  const int n = campioni(a.durata);
  if (a.anello) {
    const int x = campioni(0.15);
    Segnale r = rumore_banda(n + x, a.basso, a.alto, seme);
    for (double& v : r) v *= a.livello;
    return chiudi_anello(r, n);
  }
  Segnale r = rumore_banda(n, a.basso, a.alto, seme);
  for (int i = 0; i < n; ++i) {
    const double t = double(i) / frequenza;
    // the hiss fades with an exponential tail over its release
    double g = inviluppo(t, a.durata, a.attacco, a.rilascio);
    r[size_t(i)] *= a.livello * g * g;
  }
  sfuma_estremi(r);
  return r;
}

// Every sound is written 6 dB below its own full scale: the cab's machines, the running sounds and
// a click or two play together in the mix and must leave it room.
constexpr double livello_generale = 0.5;

// The 16-bit sample of a value (full scale 1). Peaks above 0.7 are rounded off softly, never past
// 0.95, so that strikes that pile up stay loud without clipping.
int16_t quantizza(double v) {
  const double m = std::fabs(v);
  const double y = m < 0.7 ? v : std::copysign(0.7 + 0.25 * std::tanh((m - 0.7) / 0.25), v);
  return int16_t(std::lround(y * 32767));
}

// --- machines: attack, sustain loop and tail with one phase ------------------------------------

// A tone source of a machine: phase rate (Hz) and the waveform of its partials.
struct Voce {
  double frequenza;              // Hz, a whole number so that a 1 s loop closes on itself
  std::vector<double> armonici;  // amplitudes of partials 1, 2, 3...
  double livello;
};

struct Macchina {
  const char* inizio;
  const char* centro;
  const char* fine;
  std::vector<Voce> voci;
  double attacco, durata_centro, coda;  // s
  double soffio;                        // level of breathy noise
  double soffio_basso, soffio_alto;     // Hz
};

// The tone of a machine at time t (s; negative in the attack, before the loop starts).
double tono(const Macchina& m, double t) {
  double x = 0;
  for (const Voce& v : m.voci) x += v.livello * armonici(due_pi * v.frequenza * t, v.armonici);
  return x;
}

// Start, sustain loop and tail of a machine: one tone throughout, the sustain's breath a seamless
// loop that the start ends into and the tail begins from.
void genera_macchina(const Macchina& m, const std::function<void(const std::string&, Segnale)>& scrivi,
                     uint64_t seme) {
  const int na = campioni(m.attacco), nc = campioni(m.durata_centro), nf = campioni(m.coda);
  const Segnale soffio =
      chiudi_anello(rumore_banda(nc + campioni(0.15), m.soffio_basso, m.soffio_alto, seme), nc);
  auto respiro = [&](int i) { return m.soffio * soffio[size_t(((i % nc) + nc) % nc)]; };
  Segnale a(size_t(na), 0.0), c(size_t(nc), 0.0), f(size_t(nf), 0.0);
  for (int i = 0; i < na; ++i) {
    const double t = double(i - na) / frequenza;  // up to the loop's start at 0
    a[size_t(i)] = (tono(m, t) + respiro(i - na)) * std::pow(double(i) / na, 1.5);
  }
  for (int i = 0; i < nc; ++i) c[size_t(i)] = tono(m, double(i) / frequenza) + respiro(i);
  // The program splices the tail into the loop one sample before a crest (the first after a trough
  // at or below zero): the tail starts there too, at the loop's first such crest.
  int k = 0;
  auto dopo = [nc](int x) { return (x + 1) % nc; };
  auto q = [&](int x) { return quantizza(c[size_t(x)]); };
  do k = dopo(k); while (k < nc - 1 && !(q(k) < q(dopo(k)) && q(k) <= 0));
  do k = dopo(k); while (k < nc - 1 && !(q(k) > q(dopo(k)) && q(k) >= 0));
  const int partenza_coda = std::max(0, k - 1);
  for (int i = 0; i < nf; ++i) {
    const double g = std::exp(-4.0 * i / nf) * (1 - double(i) / nf);
    const int j = partenza_coda + i;
    f[size_t(i)] = (tono(m, double(j) / frequenza) + respiro(j)) * g;
  }
  scrivi(m.inizio, a);
  scrivi(m.centro, c);
  scrivi(m.fine, f);
}

// The horn: two reed tones a minor third apart, bright and buzzing.
const Macchina tromba{
    "trinizio", "trcentro", "trfine",
    {{370, {1.0, 0.7, 0.55, 0.4, 0.3, 0.22, 0.15, 0.1}, 0.22},
     {440, {1.0, 0.65, 0.5, 0.35, 0.25, 0.18, 0.12, 0.08}, 0.2}},
    0.18, 1.0, 0.35, 0.05, 800, 5000};

// The whistle: one high pipe tone with a strong breath.
const Macchina fischio{
    "fiinizio", "ficentro", "fifine",
    {{1250, {1.0, 0.18, 0.06}, 0.45}, {2500, {0.15}, 0.2}},
    0.12, 1.0, 0.3, 0.12, 1500, 7000};

// The first-raise compressor: a small battery motor's hum with the piston's 12 thumps a second.
const Macchina compressore_pa{
    "comp_painizio", "comp_pacentro", "comp_pafine",
    {{12, {1.0, 0.8, 0.6, 0.5, 0.4, 0.3, 0.2}, 0.3}, {96, {1.0, 0.4, 0.2}, 0.12}},
    0.5, 1.0, 0.4, 0.06, 200, 1500};

// --- the set ------------------------------------------------------------------------------------

// Hiss of air: brake applications and releases, exhausts, the safety valve, sand, rain.
const Aria arie[] = {
    // name          length attack release  band (Hz)    level loop
    {"freno",          2.5, 0.04, 2.2,  1800, 6000, 0.45, false},
    {"sfreno",         3.0, 0.03, 2.7,  1200, 7000, 0.60, false},
    {"rapida",         4.0, 0.02, 3.5,   500, 8000, 0.85, false},
    {"freno_m",        1.5, 0.04, 1.3,  2000, 6000, 0.35, false},
    {"sfreno_m",       1.8, 0.03, 1.6,  1500, 6500, 0.45, false},
    {"comp_pasfiato",  0.8, 0.01, 0.7,  1000, 6000, 0.50, false},
    {"rsins",          1.5, 0.02, 1.3,   900, 5000, 0.50, false},
    {"aggancioscarica",1.2, 0.01, 1.1,   800, 7000, 0.55, false},
    {"taglioscarica",  1.6, 0.01, 1.5,   600, 8000, 0.70, false},
    {"fis_bp",         1.0, 0,    0,    1500, 6000, 0.40, true},
    {"valvola_sp",     1.0, 0,    0,    2500, 9000, 0.55, true},
    {"sabbia",         1.0, 0,    0,    3000, 9500, 0.30, true},
};

// Clicks and clanks: each sound a few strikes.
struct Meccanico {
  const char* nome;
  double durata;
  std::vector<Colpo> colpi;
  double sibilo;  // level of an air hiss under the strikes (0 none)
};

const Meccanico meccanici[] = {
    // name                 length  strikes {time, level, ring Hz, decay s, thump Hz}   hiss
    {"ic",                  0.25, {{0.01, 0.7, 1900, 0.012, 120}}, 0},
    {"dis1",                0.40, {{0.01, 0.8, 900, 0.03, 70}, {0.05, 0.4, 1300, 0.02, 0}}, 0},
    {"dis2",                0.40, {{0.01, 0.8, 850, 0.03, 65}, {0.06, 0.4, 1250, 0.02, 0}}, 0},
    {"dis3",                0.45, {{0.01, 0.8, 800, 0.035, 60}, {0.07, 0.45, 1200, 0.02, 0}}, 0},
    {"apri",                0.30, {{0.01, 0.8, 2200, 0.015, 140}}, 0.15},
    {"apri_a",              0.30, {{0.01, 0.6, 2000, 0.015, 130}}, 0.1},
    {"chiudi",              0.20, {{0.01, 0.8, 2400, 0.012, 160}}, 0},
    {"chiudi_apri",         0.40, {{0.01, 0.7, 2400, 0.012, 160}, {0.18, 0.7, 2200, 0.015, 140}}, 0},
    {"ir_apertura",         0.90, {{0.01, 1.0, 700, 0.05, 55}, {0.03, 0.6, 1500, 0.03, 0}}, 0.5},
    {"bipolare",            0.25, {{0.01, 0.7, 1700, 0.01, 150}}, 0},
    {"int_on_banco",        0.15, {{0.005, 0.6, 3200, 0.006, 0}}, 0},
    {"int_off_banco",       0.15, {{0.005, 0.5, 2900, 0.006, 0}}, 0},
    {"chiave_banco_on",     0.30, {{0.01, 0.5, 3600, 0.01, 0}, {0.09, 0.4, 4100, 0.008, 0}}, 0},
    {"chiave_banco_off",    0.30, {{0.01, 0.4, 4100, 0.008, 0}, {0.08, 0.5, 3600, 0.01, 0}}, 0},
    {"rs_chiave_on",        0.30, {{0.01, 0.5, 3300, 0.01, 0}, {0.10, 0.4, 3800, 0.008, 0}}, 0},
    {"rs_chiave_off",       0.30, {{0.01, 0.4, 3800, 0.008, 0}, {0.09, 0.5, 3300, 0.01, 0}}, 0},
    {"freno_a_mano",        1.00, {{0.02, 0.4, 2600, 0.008, 0}, {0.14, 0.4, 2600, 0.008, 0},
                                   {0.26, 0.4, 2600, 0.008, 0}, {0.38, 0.4, 2600, 0.008, 0},
                                   {0.50, 0.4, 2600, 0.008, 0}, {0.62, 0.4, 2600, 0.008, 0},
                                   {0.74, 0.4, 2600, 0.008, 0}}, 0},
    {"agganciomaglia",      0.80, {{0.02, 0.9, 650, 0.06, 80}, {0.12, 0.5, 900, 0.04, 0}}, 0},
    {"agganciorespingenti", 0.90, {{0.02, 1.0, 300, 0.08, 45}, {0.05, 0.7, 520, 0.06, 60}}, 0},
    {"tagliomaglia",        0.70, {{0.02, 0.8, 700, 0.05, 90}}, 0},
    {"pantografo_on",       2.00, {{1.75, 0.8, 1100, 0.04, 70}}, 0.35},
    {"pantografo_off",      1.50, {{1.20, 0.9, 800, 0.05, 55}}, 0.4},
};

Segnale meccanico(const Meccanico& m, uint64_t seme) {
  Segnale s(size_t(campioni(m.durata)), 0.0);
  if (m.sibilo > 0) {
    Segnale h = aria({"", m.durata, 0.02, m.durata * 0.8, 1200, 7000, m.sibilo, false}, seme + 7);
    aggiungi(s, h, 1.0);
  }
  uint64_t k = seme;
  for (const Colpo& c : m.colpi) aggiungi_colpo(s, c, ++k);
  sfuma_estremi(s);
  return s;
}

// A loop of tones (whole Hz over a 1 s loop, or whole cycles over the loop length) and noise.
struct Anello {
  const char* nome;
  double durata;             // s, loop length
  std::vector<Voce> voci;
  double rumore, basso, alto;  // noise level and band
  double modulazione;        // Hz of an amplitude wobble (whole cycles over the loop)
};

const Anello anelli[] = {
    // the static converter's whine with its 100 Hz ripple
    {"gs", 1.0, {{100, {1.0, 0.5, 0.3}, 0.15}, {1600, {1.0, 0.2}, 0.1}}, 0.04, 2000, 6000, 0},
    // the wheel-slip tone
    {"sl_nota", 1.0, {{620, {1.0, 0.3, 0.1}, 0.35}}, 0, 1000, 2000, 0},
    // the cab-signal warning: a buzzer beating at 4 Hz
    {"rs", 1.0, {{800, {1.0, 0.0, 0.33, 0.0, 0.2}, 0.35}}, 0, 1000, 2000, 4},
    // the speed recorder: a clockwork whirr
    {"tachigrafo", 1.0, {{50, {0.4, 0.3, 0.3, 0.2}, 0.08}}, 0.08, 2500, 6000, 5},
    // the motor blowers' steady sound
    {"vmcentro", 2.0, {{120, {1.0, 0.5, 0.25}, 0.18}, {240, {0.5}, 0.05}}, 0.3, 150, 2500, 0},
    // the tunnel's steady roar
    {"gall", 2.0, {{40, {1.0, 0.4}, 0.2}}, 0.55, 60, 900, 0.5},
    // the bridge's hollow drumming
    {"ponte", 2.0, {{55, {1.0, 0.5, 0.2}, 0.25}}, 0.45, 80, 700, 3},
    // rain on the cab roof
    {"pioggia", 2.0, {}, 0.45, 2500, 9000, 0},
};

Segnale anello(const Anello& a, uint64_t seme) {
  const int n = campioni(a.durata), x = campioni(0.2);
  Segnale r = a.rumore > 0 ? rumore_banda(n + x, a.basso, a.alto, seme) : Segnale(size_t(n + x), 0.0);
  for (int i = 0; i < n + x; ++i) {
    const double t = double(i) / frequenza;
    double v = a.rumore * r[size_t(i)];
    for (const Voce& o : a.voci) v += o.livello * armonici(due_pi * o.frequenza * t, o.armonici);
    if (a.modulazione > 0) v *= 0.75 + 0.25 * std::sin(due_pi * a.modulazione * t);
    r[size_t(i)] = v;
  }
  return chiudi_anello(r, n);
}

// The motor blowers' spin-up and run-down: the fan tone gliding to or from its steady pitch, its
// phase meeting the loop's at the join.
Segnale ventilatori(double durata, bool avvio, uint64_t seme) {
  const int n = campioni(durata);
  Segnale rumore = rumore_banda(n, 150, 2500, seme);
  Segnale s(size_t(n), 0.0);
  std::vector<double> fase(size_t(n), 0.0);
  double phi = 0;
  for (int i = 0; i < n; ++i) {
    const double u = double(i) / n;
    const double g = avvio ? u : 1 - u;  // fraction of the steady speed
    fase[size_t(i)] = phi;
    phi += due_pi * 120 * (0.15 + 0.85 * g) / frequenza;
  }
  // the spin-up ends where the loop starts (phase 0); the run-down starts from it
  const double spostamento = avvio ? -phi : 0;
  for (int i = 0; i < n; ++i) {
    const double u = double(i) / n;
    const double g = avvio ? u : 1 - u;
    const double f = fase[size_t(i)] + spostamento;
    s[size_t(i)] = g * (0.18 * armonici(f, {1.0, 0.5, 0.25}) + 0.05 * std::sin(2 * f) +
                        0.3 * rumore[size_t(i)]);
  }
  sfuma_estremi(s);
  return s;
}

// Tunnel entry and its variant: a rush of air over the roar swelling up to the loop's level. The
// roar is the loop's own last stretch, so the entry ends where the loop begins.
Segnale galleria_ingresso(double durata, double livello, const Segnale& anello_galleria,
                          uint64_t seme) {
  const int n = campioni(durata), m = int(anello_galleria.size());
  Segnale s = rumore_banda(n, 60, 1500, seme);
  for (int i = 0; i < n; ++i) {
    const double u = double(i) / n;
    const double rombo = anello_galleria[size_t(((m - n + i) % m + m) % m)];
    s[size_t(i)] = livello * s[size_t(i)] * std::sin(pi * u) * (1 - u) + rombo * std::pow(u, 0.7);
  }
  return s;
}

// The level-crossing bell: two strikes a second, inharmonic partials ringing on.
Segnale campana() {
  const int n = campioni(1.0), x = campioni(0.2);
  Segnale s(size_t(n + x), 0.0);
  const double parziali[] = {1.0, 2.76, 5.40, 8.93};
  const double livelli[] = {0.3, 0.18, 0.1, 0.05};
  for (double colpo : {0.0, 0.5, 1.0}) {
    for (int i = 0; i < n + x; ++i) {
      const double t = double(i) / frequenza - colpo;
      if (t < 0) continue;
      for (int k = 0; k < 4; ++k)
        s[size_t(i)] += livelli[k] * std::sin(due_pi * 1050 * parziali[k] * t) *
                        std::exp(-t / (0.25 / (k + 1)));
    }
  }
  return chiudi_anello(s, n);
}

// --- running sounds -----------------------------------------------------------------------------

const int fasce[] = {5, 10, 15, 20, 25, 35, 45, 60, 75, 95, 120, 150, 185, 225};

// The axles of the train from the leading one, m: the locomotive's four, then five carriages'.
std::vector<double> assi_treno() {
  std::vector<double> a = {0, 2.6, 9.0, 11.6};
  for (int k = 0; k < 5; ++k) {
    const double testa = 15.4 + 26.4 * k;
    for (double d : {3.0, 5.5, 20.9, 23.4}) a.push_back(testa + d);
  }
  return a;
}

constexpr double durata_massima_passaggio = 2.2;  // s of a recording, its last strike included

// A passage over the track feature at `kmh`: every axle strikes it (points: twice, at the blade
// and at the frog, `distanza_cuore` m apart) within the recording's length, on a rolling bed.
Segnale passaggio(double kmh, double risonanza, double distanza_cuore, double peso, uint64_t seme) {
  const double v = kmh / 3.6;
  const double forza = 0.35 + 0.65 * std::sqrt(kmh / 225.0);
  std::vector<double> tempi;
  for (double d : assi_treno()) {
    tempi.push_back(0.05 + d / v);
    if (distanza_cuore > 0) tempi.push_back(0.05 + (d + distanza_cuore) / v);
  }
  std::sort(tempi.begin(), tempi.end());
  double ultimo = 0;
  for (double t : tempi)
    if (t <= durata_massima_passaggio - 0.3) ultimo = t;
  const double durata = ultimo + 0.3;
  Segnale s(size_t(campioni(durata)), 0.0);
  Segnale letto = rumore_banda(int(s.size()), 60, 500 + 10 * kmh, seme);
  for (size_t i = 0; i < s.size(); ++i) {
    const double t = double(i) / frequenza;
    s[i] += 0.12 * forza * letto[i] * inviluppo(t, durata, 0.05, 0.25);
  }
  uint64_t k = seme;
  for (double t : tempi) {
    if (t > ultimo) break;
    ++k;
    aggiungi_colpo(s, {t, peso * forza, risonanza * (0.9 + 0.004 * (k % 50)), 0.02 + 0.01 * forza,
                       70 + 0.1 * kmh},
                   k);
  }
  sfuma_estremi(s);
  return s;
}

// Rail squeal in a speed range: high partials drifting slowly (whole cycles over the loop).
Segnale stridio(double base, double livello, uint64_t seme) {
  const int n = campioni(1.5), x = campioni(0.2);
  Segnale r = rumore_banda(n + x, 3000, 8000, seme);
  Segnale s(size_t(n + x), 0.0);
  double f1 = 0, f2 = 0;
  for (int i = 0; i < n + x; ++i) {
    const double t = double(i) / frequenza;
    const double deriva = std::sin(due_pi * t / 1.5);
    f1 += due_pi * base * (1 + 0.01 * deriva) / frequenza;
    f2 += due_pi * base * 1.47 * (1 - 0.008 * deriva) / frequenza;
    const double battito = 0.6 + 0.4 * std::sin(due_pi * 2 / 1.5 * t);
    s[size_t(i)] = livello * (0.5 * std::sin(f1) * battito + 0.3 * std::sin(f2) + 0.15 * r[size_t(i)]);
  }
  return chiudi_anello(s, n);
}

// The background rolling sound: low rumble and rail roar, darker and louder in a tunnel.
Segnale fondo(int numero, uint64_t seme) {
  const bool chiuso = numero % 2 == 0;
  const Anello a{"", 2.0, {{35, {1.0, 0.5, 0.25}, 0.15}}, chiuso ? 0.55 : 0.4, 40,
                 chiuso ? 600.0 : 1200.0, 1.0};
  return anello(a, seme);
}

// --- scenario sounds ----------------------------------------------------------------------------

// Station ambience: the murmur of people on a platform (voices' band, swelling and falling in slow
// waves, whole cycles over the loop) with a few footsteps; an announcement opens with a three-tone
// chime. A loop, so that a scenario may also hold it for a given time.
Segnale ambiente_stazione(bool annuncio, uint64_t seme) {
  const double durata = 6.0;
  const int n = campioni(durata), x = campioni(0.3);
  Segnale s = rumore_banda(n + x, 250, 2500, seme);
  Segnale voci = rumore_banda(n + x, 500, 1200, seme + 1);
  for (int i = 0; i < n + x; ++i) {
    const double t = double(i) / frequenza;
    const double onda = 0.7 + 0.2 * std::sin(due_pi * t / 3) + 0.1 * std::sin(due_pi * t / 1.5 + 1);
    s[size_t(i)] = 0.18 * onda * s[size_t(i)] + 0.1 * voci[size_t(i)] * (0.6 + 0.4 * std::sin(due_pi * 2 * t / durata));
  }
  uint64_t k = seme;
  for (double passo : {0.4, 0.95, 1.5, 2.6, 3.1, 4.3, 4.85, 5.4})
    aggiungi_colpo(s, {passo, 0.12, 380, 0.015, 90}, ++k);
  if (annuncio) {
    // three falling bell tones (G5, E5, C5), each ringing out before the next
    const double note[] = {784, 659.3, 523.3};
    for (int j = 0; j < 3; ++j) {
      const double inizio = 0.3 + 0.55 * j;
      for (int i = campioni(inizio); i < campioni(inizio + 1.6) && i < n; ++i) {
        const double t = double(i) / frequenza - inizio;
        const double g = std::min(1.0, t / 0.005) * std::exp(-t / 0.45);
        s[size_t(i)] += 0.3 * g * (std::sin(due_pi * note[j] * t) + 0.25 * std::sin(due_pi * 2 * note[j] * t) +
                                   0.08 * std::sin(due_pi * 3 * note[j] * t));
      }
    }
  }
  return chiudi_anello(s, n);
}

// --- output -------------------------------------------------------------------------------------

void metti16(std::string& b, uint16_t v) {
  b.push_back(char(v & 0xFF));
  b.push_back(char(v >> 8));
}
void metti32(std::string& b, uint32_t v) {
  metti16(b, uint16_t(v & 0xFFFF));
  metti16(b, uint16_t(v >> 16));
}

class Scrittore {
 public:
  explicit Scrittore(fs::path cartella) : cartella_(std::move(cartella)) {}

  void operator()(const std::string& nome, const Segnale& s) { scrivi(cartella_, nome, s); }

  void scrivi(const fs::path& cartella, const std::string& nome, const Segnale& s) {
    scrivi_file(cartella, "444_" + nome + ".wav", s);
  }

  void scrivi_file(const fs::path& cartella, const std::string& file, const Segnale& s) {
    std::string pcm;
    pcm.reserve(s.size() * 2);
    for (double v : s) metti16(pcm, uint16_t(quantizza(v * livello_generale)));
    std::string b = "RIFF";
    metti32(b, uint32_t(36 + pcm.size()));
    b += "WAVEfmt ";
    metti32(b, 16);
    metti16(b, 1);
    metti16(b, 1);
    metti32(b, frequenza);
    metti32(b, frequenza * 2);
    metti16(b, 2);
    metti16(b, 16);
    b += "data";
    metti32(b, uint32_t(pcm.size()));
    b += pcm;
    fs::create_directories(cartella);
    std::ofstream out(cartella / file, std::ios::binary);
    out.write(b.data(), std::streamsize(b.size()));
    if (!out) throw std::runtime_error("cannot write " + file);
    ++file_;
    byte_ += b.size();
  }

  int file_ = 0;
  size_t byte_ = 0;

 private:
  fs::path cartella_;
};

// A scenario's own sound: its side file and whether its note calls it an announcement.
struct SuonoScenario {
  std::string file;
  bool annuncio;
};

// The numbers of one object kind the descriptions use (their p1), with 1 always; the scenario
// sounds of the sound objects (numbers 1 to 99).
struct Numeri {
  std::set<int> scambi{1}, giunzioni{1}, stridio{1}, fondo{1};
  std::vector<SuonoScenario> scenario;
};

Numeri leggi_numeri(int argc, char** argv) {
  Numeri n;
  for (int i = 2; i < argc; ++i) {
    std::ifstream in(argv[i]);
    const nlohmann::json d = nlohmann::json::parse(in);
    if (!d.contains("oggetti")) continue;
    for (const auto& o : d["oggetti"]) {
      const std::string tipo = o.value("tipo", std::string());
      const int p1 = o.value("p1", 0);
      if (p1 <= 0) continue;
      if (tipo == "scambio") n.scambi.insert(p1);
      if (tipo == "zona_tipo_rotaia") n.giunzioni.insert(p1);
      if (tipo == "zona_stridio") n.stridio.insert(p1);
      if (tipo == "zona_suono_fondo") n.fondo.insert(p1);
      if (tipo == "suono" && p1 <= 99) {
        const std::string nota = o.value("nota", std::string());
        n.scenario.push_back({d.value("nome_linea", std::string()) + "_" +
                                  d.value("nome_scenario", std::string()) + "_suono" +
                                  std::to_string(p1) + ".wav",
                              nota.find("annuncio") != std::string::npos});
      }
    }
  }
  return n;
}

}  // namespace

int main(int argc, char** argv) {
  if (argc < 2) {
    std::cerr << "usage: genera_suoni <program folder> <scenario description.json>...\n";
    return 2;
  }
  try {
    const fs::path programma = argv[1];
    const Numeri numeri = leggi_numeri(argc, argv);
    Scrittore scrivi(programma / "444r" / "suoni");
    uint64_t seme = 1;

    for (const Aria& a : arie) scrivi(a.nome, aria(a, ++seme));
    for (const Meccanico& m : meccanici) scrivi(m.nome, meccanico(m, ++seme));
    Segnale anello_galleria;
    for (const Anello& a : anelli) {
      const Segnale suono = anello(a, ++seme);
      if (std::string(a.nome) == "tachigrafo")
        scrivi.scrivi(programma / "444" / "suoni", a.nome, suono);
      else
        scrivi(a.nome, suono);
      if (std::string(a.nome) == "gall") anello_galleria = suono;
    }
    auto scrivi_fn = [&](const std::string& nome, Segnale s) { scrivi(nome, s); };
    genera_macchina(tromba, scrivi_fn, ++seme);
    genera_macchina(fischio, scrivi_fn, ++seme);
    genera_macchina(compressore_pa, scrivi_fn, ++seme);
    scrivi("vminizio", ventilatori(1.5, true, ++seme));
    scrivi("vmfine", ventilatori(3.0, false, ++seme));
    scrivi("gall_i", galleria_ingresso(1.2, 0.8, anello_galleria, ++seme));
    scrivi("gall_iv", galleria_ingresso(0.9, 0.6, anello_galleria, ++seme));
    scrivi("pl_campana", campana());
    // The motor file only gives the motor buffer its size and rate: one second of silence that
    // the running sounds overwrite with the whine they synthesise.
    scrivi("motori", Segnale(size_t(frequenza), 0.0));

    for (int n : numeri.fondo) scrivi("fondo_" + std::to_string(n), fondo(n, ++seme));
    for (int n : numeri.scambi) {
      const double risonanza = 1100 + 250 * (n % 4);
      for (int b : fasce)
        scrivi("scambi_" + std::to_string(n) + "_" + std::to_string(b),
               passaggio(b, risonanza, 6.0, 0.8, ++seme));
    }
    for (int n : numeri.giunzioni) {
      const double risonanza = 800 + 200 * (n % 4);
      Segnale clic(size_t(campioni(0.3)), 0.0);
      aggiungi_colpo(clic, {0.01, 0.8, risonanza, 0.03, 75}, ++seme);
      sfuma_estremi(clic);
      scrivi("rotaie_giunzioni_" + std::to_string(n) + "_0", clic);
      for (int b : fasce)
        scrivi("rotaie_giunzioni_" + std::to_string(n) + "_" + std::to_string(b),
               passaggio(b, risonanza, 0, 0.6, ++seme));
    }
    for (int n : numeri.stridio) {
      const double base = 2600 + 300 * (n % 3);
      scrivi("rotaie_stridio_" + std::to_string(n) + "_vb", stridio(base, 0.35, ++seme));
      scrivi("rotaie_stridio_" + std::to_string(n) + "_vm", stridio(base * 1.12, 0.5, ++seme));
      scrivi("rotaie_stridio_" + std::to_string(n) + "_va", stridio(base * 1.25, 0.65, ++seme));
    }
    for (const SuonoScenario& s : numeri.scenario)
      scrivi.scrivi_file(programma / "scenari", s.file, ambiente_stazione(s.annuncio, ++seme));
    std::cout << "E.444R sounds: " << scrivi.file_ << " files, " << scrivi.byte_ << " bytes\n";
  } catch (const std::exception& e) {
    std::cerr << "genera_suoni: " << e.what() << "\n";
    return 1;
  }
  return 0;
}
