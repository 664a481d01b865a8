// The throat offset tables: rows by curve class, the two tables known in full, the fields a table
// leaves alone, the ranges of every table and the single terms.
#include <gtest/gtest.h>

#include <array>
#include <cstdint>
#include <string>

#include "scenery/station_objects/tabelle_gola.h"

namespace {

using tabella_fn = void (*)(int32_t&, double&, double&, double&, double&);

constexpr std::array<int32_t, 13> classi = {23, 16, 8, 3, 2, 1, 0, -1, -2, -3, -8, -16, -23};
constexpr double intatto = -99;

std::array<double, 4> leggi(tabella_fn f, int32_t classe) {
  std::array<double, 4> v{intatto, intatto, intatto, intatto};
  f(classe, v[0], v[1], v[2], v[3]);
  return v;
}

// Each table's fields over its 13 rows: the range (m) or, as lo > hi, a field never written; a
// vicino_67 written only in class 0 is given as {3.4, 3.4} with `solo_classe0`.
struct Ambito {
  const char* nome;
  tabella_fn f;
  std::array<std::array<double, 2>, 4> campi;
  bool solo_classe0;
};
constexpr std::array<double, 2> mai = {1, 0};

const Ambito ambiti[] = {
    {"fnvdingressob1", fnvdingressob1, {{{0, 0.02}, {3.33, 3.77}, {-0.22, 0.19}, {3.36, 3.8}}}, false},
    {"fnvdingresso2b1", fnvdingresso2b1, {{{3.14, 3.24}, {2.85, 4.35}, {-6.97, -6.56}, {6.28, 7.6}}}, false},
    {"fnvdingressob2", fnvdingressob2, {{{0.01, 0.03}, {3.3, 3.75}, {-0.24, 0.17}, {3.32, 3.77}}}, false},
    {"fnvdingresso2b2", fnvdingresso2b2, {{{2.45, 2.48}, {4.38, 5.1}, {-6.46, -5.83}, {7.25, 8.84}}}, false},
    {"fnvdstb1", fnvdstb1, {{{3.05, 3.17}, {3.6, 4.73}, {-6.97, -6.58}, {6.58, 8.26}}}, false},
    {"fnvdstb2", fnvdstb2, {{{2.48, 2.53}, {4.62, 5.32}, {-6.7, -5.99}, {8.11, 9.36}}}, false},
    {"fnvdingresso_23_b1", fnvdingresso_23_b1, {{{-0.19, -0.1}, {3.55, 4.13}, {-0.25, 0.15}, {3.4, 3.4}}}, true},
    {"fnvdingresso_23_2b1", fnvdingresso_23_2b1, {{{1.34, 2.38}, {-0.96, 0.04}, {-9.91, -9.41}, mai}}, false},
    {"fnvdingresso_23_b2", fnvdingresso_23_b2, {{{-0.01, 0.01}, {3.31, 3.72}, {-0.28, 0.12}, {3.32, 3.77}}}, false},
    {"fnvdst_23_b1", fnvdst_23_b1, {{{1.42, 1.73}, {1.19, 2.37}, {-9.75, -9.37}, mai}}, false},
    {"fnvdst_23_b2", fnvdst_23_b2, {{{0, 0.01}, {3.36, 3.83}, {-8.67, -7.24}, mai}}, false},
    {"fnvdingresso_2360_b1", fnvdingresso_2360_b1, {{{-0.09, -0.05}, {2.38, 3.14}, {-3.42, -3}, {3.4, 3.4}}}, true},
    {"fnvdingresso_2360_2b1", fnvdingresso_2360_2b1, {{{0.43, 0.95}, {0.77, 2.46}, {-7.71, -7.26}, mai}}, false},
    {"fnvdingresso_2360_b2", fnvdingresso_2360_b2, {{{-0.16, -0.13}, {3.3, 3.72}, {-3.24, -2.83}, mai}}, false},
    {"fnvduscita_2360_b1", fnvduscita_2360_b1, {{{0.94, 1.06}, {2.15, 4.24}, {-7.59, -7.2}, mai}}, false},
};

// Every table keeps to its ranges, reaches both ends of each, steps between the positive classes
// and class 0, and leaves unwritten fields as the walk set them.
TEST(TabelleGola, EveryTableWithinItsRangesAndItsUnwrittenFieldsKept) {
  for (const Ambito& a : ambiti) {
    SCOPED_TRACE(a.nome);
    std::array<double, 4> minimo{1e9, 1e9, 1e9, 1e9}, massimo{-1e9, -1e9, -1e9, -1e9};
    for (int32_t c : classi) {
      const auto v = leggi(a.f, c);
      for (size_t k = 0; k < 4; ++k) {
        const auto& r = a.campi[k];
        if (r[0] > r[1] || (a.solo_classe0 && k == 3 && c != 0)) {
          EXPECT_EQ(v[k], intatto) << "class " << c << " field " << k;
          continue;
        }
        minimo[k] = std::min(minimo[k], v[k]);
        massimo[k] = std::max(massimo[k], v[k]);
      }
    }
    for (size_t k = 0; k < 4; ++k) {
      const auto& r = a.campi[k];
      if (r[0] > r[1]) continue;
      EXPECT_NEAR(minimo[k], r[0], 1e-9) << k;
      EXPECT_NEAR(massimo[k], r[1], 1e-9) << k;
    }
    // The near end of wire 2-3 lies further right on the positive classes than on the others.
    EXPECT_GT(leggi(a.f, 1)[1], leggi(a.f, 0)[1]);
  }
}

// The two tables known in full, row by row.
TEST(TabelleGola, TheTwoFullTablesRowByRow) {
  const std::array<std::array<double, 4>, 13> ingresso = {{
      {0.02, 3.77, 0.16, 3.8},  {0.01, 3.74, 0.17, 3.78}, {0.01, 3.73, 0.18, 3.76}, {0.01, 3.71, 0.18, 3.75},
      {0, 3.71, 0.18, 3.75},    {0.01, 3.72, 0.19, 3.75}, {0.01, 3.37, -0.22, 3.4}, {0.01, 3.36, -0.21, 3.39},
      {0.02, 3.35, -0.22, 3.39}, {0, 3.35, -0.22, 3.38},  {0.01, 3.33, -0.22, 3.38}, {0.01, 3.34, -0.22, 3.37},
      {0.01, 3.33, -0.22, 3.36},
  }};
  const std::array<std::array<double, 3>, 13> corpo = {{
      {0.01, 3.83, -7.24}, {0.01, 3.83, -7.41}, {0.01, 3.81, -7.59}, {0, 3.8, -7.69}, {0, 3.8, -7.74},
      {0, 3.8, -7.74},     {0.01, 3.59, -7.97}, {0, 3.41, -8.1},     {0, 3.41, -8.1}, {0, 3.4, -8.22},
      {0, 3.4, -8.22},     {0, 3.36, -8.48},    {0, 3.37, -8.67},
  }};
  for (size_t i = 0; i < classi.size(); ++i) {
    SCOPED_TRACE(classi[i]);
    const auto a = leggi(fnvdingressob1, classi[i]);
    for (size_t k = 0; k < 4; ++k) EXPECT_DOUBLE_EQ(a[k], ingresso[i][k]);
    const auto b = leggi(fnvdst_23_b2, classi[i]);
    for (size_t k = 0; k < 3; ++k) EXPECT_DOUBLE_EQ(b[k], corpo[i][k]);
    EXPECT_EQ(b[3], intatto);
  }
}

// Classes 23, 30 and 37 share the row "21 or more"; -23, -30, -37 and any class without a row of
// its own take the row "other", which is not the row of -16.
TEST(TabelleGola, ClassesWithoutARowOfTheirOwn) {
  struct Caso {
    int32_t classe, come;
  };
  const Caso casi[] = {{30, 23}, {37, 23}, {21, 23}, {-30, -23}, {-37, -23}, {17, -23}, {4, -23}, {-4, -23}};
  for (const Caso& c : casi) {
    SCOPED_TRACE(c.classe);
    for (const Ambito& a : ambiti) EXPECT_EQ(leggi(a.f, c.classe), leggi(a.f, c.come)) << a.nome;
    int32_t x = c.classe, y = c.come;
    EXPECT_EQ(fn301(x), fn301(y));
    EXPECT_EQ(fn402(x), fn402(y));
  }
  int32_t altra = -23, sedici = -16;
  EXPECT_NE(leggi(fnvdst_23_b2, -23), leggi(fnvdst_23_b2, -16));
  EXPECT_NE(fn301(altra), fn301(sedici));
}

// The single terms at the classes where they turn.
TEST(TabelleGola, SingleTerms) {
  struct Caso {
    int32_t classe;
    double fn301, fn302, fn401, fn402;
  };
  const Caso casi[] = {{23, 5.03, 0.2, 0.92, 0.25},  {16, 5.01, 0, 0.9, 0.1},      {3, 4.88, -0.2, 0.79, -0.27},
                       {2, 4.87, 0, 0.81, -0.27},    {1, 4.89, 0, 0.81, -0.27},    {0, 4.72, -0.1, 0.81, -0.27},
                       {-1, 4.6, 0, 0.81, -0.27},    {-2, 4.67, 0, 0.81, -0.27},   {-3, 4.67, 0, 0.81, 0.27},
                       {-8, 4.58, -0.3, 0.78, -0.33}, {-16, 4.5, -0.4, 0.78, -0.6}, {-30, 4.63, -0.55, 0.73, -0.55}};
  for (const Caso& c : casi) {
    SCOPED_TRACE(c.classe);
    int32_t k = c.classe;
    EXPECT_DOUBLE_EQ(fn301(k), c.fn301);
    EXPECT_DOUBLE_EQ(fn302(k), c.fn302);
    EXPECT_DOUBLE_EQ(fn401(k), c.fn401);
    EXPECT_DOUBLE_EQ(fn402(k), c.fn402);
    EXPECT_EQ(k, c.classe);  // the class is read, not changed
  }
}

}  // namespace
