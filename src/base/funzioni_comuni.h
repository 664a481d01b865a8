// Small routines shared by every subsystem.
#pragma once

#include <cstdint>
#include <string>
#include <type_traits>

// The smaller of two values: b when a > b, else a (so a when they are equal).
template <class A, class B>
constexpr std::common_type_t<A, B> valore_minimo(A a, B b) {
  using T = std::common_type_t<A, B>;
  return a > b ? static_cast<T>(b) : static_cast<T>(a);
}

// The larger of two values: a when a > b, else b (so b when they are equal).
template <class A, class B>
constexpr std::common_type_t<A, B> valore_massimo(A a, B b) {
  using T = std::common_type_t<A, B>;
  return a > b ? static_cast<T>(a) : static_cast<T>(b);
}

// A ramp from 0 to 1 between a and b (a < b): 0 below a, 1 above b, linear between.
double rampa(double a, double b, double x);
// A ramp from 1 to 0 between a and b (a < b): 1 below a, 0 above b, linear between.
double rampa_inversa(double a, double b, double x);

// How many seconds time of day a is later than time of day b, across midnight; never negative.
// Two times more than 43,000 s apart are taken on either side of midnight.
int32_t differenza_orari(int32_t a, int32_t b);

// A random dwell time (s) between two bounds for a random number r in [0, 1): at least 2 s (1 s
// when the scenario's dwarf-signal option is on).
double tempo_sosta_casuale(double inferiore, double superiore, int opzione_marmotte, double r);

// The number of occurrences of `cercato` in `testo_completo`, letter case ignored; overlapping
// occurrences count.
int32_t conta_occorrenze(const std::string& testo_completo, const std::string& cercato);
