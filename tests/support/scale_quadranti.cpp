/*
 * A fixed table pairs a cab's description and a dial's name with two functions, one giving the
 * pivot as the program holds it at that moment, the other the needle's angle for a value.
 * scala_quadrante looks a dial up in the table; valore_cifra turns a printed figure into the units
 * the angle functions take. Together they lead from a figure to its value, from the value to an
 * angle, and so to where the needle should point about its pivot.
 */
#include "support/scale_quadranti.h"

#include <gtest/gtest.h>

#include <map>
#include <string>

#include "vehicles/comune/strumenti.h"
#include "vehicles/e444r/e444r_interno.h"
#include "vehicles/e444r/stato_e444r.h"
#include "vehicles/e646/e646.h"
#include "vehicles/e646/stato_e646.h"
#include "vehicles/taf/stato_taf.h"
#include "vehicles/taf/taf.h"

namespace halvico_test {

namespace {

// Returns the live state by reference, so a pivot is read when its function is called, not when
// the table is built.
const StatoMezzo& m() { return stato_mezzo; }

constexpr const char* k444r = "444r/cabina_444r.json";
constexpr const char* k646 = "646/cabina_646.json";
constexpr const char* kTaf = "TAF/cabina_taf.json";

// Both strings make the key: "tachimetro" stands in all three cabs, with a different angle
// function in each. Dials with the same scale, such as the two line ammeters of the 444r, share
// the angle function but keep their own pivots. The lambdas must capture nothing, or they would
// not convert to the plain function pointers of ScalaQuadrante. The clock's function takes a
// second argument, held at 0 here, so a lambda gives it the one-argument form.
const ScalaQuadrante kScale[] = {
    {k444r, "tachimetro", [] { return m().posizione_tachimetro; }, e444r::angolo_tachimetro},
    {k444r, "doppio manometro", [] { return m().posizione_doppio_manometro; },
     comune::angolo_condotta},
    {k444r, "manometro serbatoi", [] { return m().posizione_manometro_serbatoi; },
     e444r::angolo_manometro_serbatoi},
    {k444r, "manometro cilindri freno 1", [] { return m().posizione_manometro_cilindri; },
     comune::angolo_manometro},
    {k444r, "manometro cilindri freno 2", [] { return m().posizione_manometro_cilindri_2; },
     comune::angolo_manometro},
    {k444r, "voltmetro linea", [] { return m().posizione_voltmetro_linea; },
     e444r::angolo_voltmetro_linea},
    {k444r, "amperometro linea 1", [] { return m().posizione_amperometro_linea; },
     e444r::angolo_amperometro_linea},
    {k444r, "amperometro linea 2", [] { return m().posizione_amperometro_linea_2; },
     e444r::angolo_amperometro_linea},
    {k444r, "voltmetro batteri", [] { return m().posizione_voltmetro_batterie; },
     e444r::angolo_voltmetro_batterie},
    {k444r, "amperometro batteri", [] { return m().posizione_amperometro_batterie; },
     e444r::angolo_amperometro_batterie},
    {k444r, "voltmetro gs 1", [] { return m().posizione_voltmetro_gs1; },
     e444r::angolo_voltmetro_gs},
    {k444r, "voltmetro gs 2", [] { return m().posizione_voltmetro_gs2; },
     e444r::angolo_voltmetro_gs},
    {k444r, "orologio a lancette", [] { return m().posizione_orologio_lancette; },
     [](double ore) { return e444r::angolo_lancetta_ore(ore, 0); }},
    {k646, "doppio manometro", [] { return m().posizione_doppio_manometro; },
     comune::angolo_condotta},
    {k646, "manometro cilindri", [] { return m().posizione_manometro_cilindri; },
     comune::angolo_manometro},
    {k646, "manometro serbatoi", [] { return m().posizione_manometro_serbatoi; },
     comune::angolo_manometro},
    {k646, "amperometro batteria", [] { return m().posizione_amperometro_batterie; },
     e646::angolo_amperometro_batterie},
    {k646, "voltmetro batterie", [] { return m().posizione_voltmetro_batterie; },
     e646::angolo_voltmetro_batterie},
    {k646, "tachimetro", [] { return m().posizione_tachimetro; }, e646::angolo_velocita},
    {k646, "voltmetro linea", [] { return m().posizione_voltmetro_linea; },
     e646::angolo_voltmetro_linea},
    {k646, "amperometro motori", [] { return m().posizione_amperometro_linea; },
     e646::angolo_amperometro_motori},
    {k646, "amperometro ausiliari", [] { return stato_e646.posizione_amperometro_ausiliari; },
     e646::angolo_amperometro_ausiliari},
    {kTaf, "voltmetro linea lancetta", [] { return m().posizione_voltmetro_linea; },
     taf::angolo_voltmetro_linea},
    {kTaf, "amperometro linea", [] { return m().posizione_amperometro_linea; },
     taf::angolo_amperometro},
    {kTaf, "tachimetro", [] { return m().posizione_tachimetro; }, taf::angolo_tachimetro},
    {kTaf, "chilonewton", [] { return stato_taf.posizione_chilonewton; }, taf::angolo_chilonewton},
    {kTaf, "doppio manometro", [] { return m().posizione_doppio_manometro; },
     comune::angolo_condotta},
    {kTaf, "manometro cilindri", [] { return m().posizione_manometro_cilindri; },
     comune::angolo_manometro},
    {kTaf, "manometro serbatoi", [] { return m().posizione_manometro_serbatoi; },
     comune::angolo_manometro},
};

}  // namespace

// Both strings must match an entry exactly, letter case included. The result points into the
// static table, so it stays valid for the whole run and the caller must not free it.
const ScalaQuadrante* scala_quadrante(const std::string& descrizione, const std::string& chiave) {
  // Taken by reference: the address of a copy would dangle after the return.
  for (const ScalaQuadrante& s : kScale)
    if (descrizione == s.descrizione && chiave == s.chiave) return &s;
  return nullptr;
}

// Reads the number, then multiplies it by the unit's factor: "90" on a "km/h" dial gives 25 (m/s),
// "0.5" on "kV" gives 500, "2" on "x100A" gives 200. Text that does not begin with a number makes
// std::stod throw.
double valore_cifra(const std::string& testo, const std::string& unita) {
  std::string t = testo;
  // (the minus sign, as a dial prints it)
  if (const std::string meno = "\u2212"; t.rfind(meno, 0) == 0) t.replace(0, meno.size(), "-");
  // Receives how many characters std::stod used; it stops quietly at the first one it cannot read,
  // so "12a" would pass as 12 without the check below.
  size_t letti = 0;
  const double v = std::stod(t, &letti);
  EXPECT_EQ(letti, t.size()) << "the figure \"" << testo << "\"";
  static const std::map<std::string, double> kUnita = {
      {"km/h", 1 / 3.6}, {"kV", 1000}, {"V", 1},   {"kA", 1000}, {"A", 1},
      {"x100A", 100},    {"kN", 1000}, {"bar", 1}, {"", 1}};
  const auto u = kUnita.find(unita);
  // The expectation records a failure but does not stop the function, so the return must still
  // avoid the end iterator; the number then goes back unscaled.
  EXPECT_NE(u, kUnita.end()) << "a dial lettered \"" << unita << "\"";
  return u == kUnita.end() ? v : v * u->second;
}

}  // namespace halvico_test
