/*
 * Typed, checked reading of a JSON tree. Each Parametri holds a value together with the path that
 * led to it, and the getters go through valore to find a key, check its type and convert it,
 * throwing ErroreParametri with that path when something does not fit. Nested readers made by
 * oggetto, figlio and elenco own copies of their part, so they can outlive their parent. Unknown
 * keys go unnoticed until ammesse is called on the object concerned.
 */
#include "suoni/parametri.h"

#include <algorithm>
#include <cmath>
#include <fstream>

namespace suoni {

namespace {

double come_numero(const nlohmann::json& v, const std::string& dove) {
  if (!v.is_number()) throw ErroreParametri(dove + ": a number is expected");
  const double x = v.get<double>();
  // An infinity or NaN passes is_number, and would spread through whatever is computed from it.
  if (!std::isfinite(x)) throw ErroreParametri(dove + ": the number is not finite");
  return x;
}

std::vector<double> riga(const nlohmann::json& v, size_t quanti, const std::string& dove) {
  if (!v.is_array()) throw ErroreParametri(dove + ": a list of numbers is expected");
  // A quanti of 0 accepts a row of whatever length, even an empty one.
  if (quanti > 0 && v.size() != quanti)
    throw ErroreParametri(dove + ": " + std::to_string(quanti) + " numbers are expected, not " +
                          std::to_string(v.size()));
  std::vector<double> r;
  for (size_t i = 0; i < v.size(); ++i) r.push_back(come_numero(v[i], dove + "[" + std::to_string(i) + "]"));
  return r;
}

}  // namespace

Parametri Parametri::leggi_file(const std::string& percorso) {
  std::ifstream in(percorso, std::ios::binary);
  if (!in) throw ErroreParametri(percorso + ": cannot be read");
  try {
    // Comments in the file count as syntax errors; a parse error is rethrown below as
    // ErroreParametri with the file's path in front.
    return Parametri(nlohmann::json::parse(in, nullptr, true, /*ignore_comments=*/false), percorso);
  } catch (const nlohmann::json::parse_error& e) {
    throw ErroreParametri(percorso + ": not valid JSON: " + e.what());
  }
}

Parametri::Parametri(nlohmann::json valore, std::string percorso)
    : valore_(std::move(valore)), percorso_(std::move(percorso)) {}

// This must not return: valore dereferences its iterator right after calling it for a missing key.
void Parametri::errore(const std::string& messaggio) const { throw ErroreParametri(percorso_ + ": " + messaggio); }

// The reference points into valore_, so it is good only while this object lives. A key set to null
// counts as present and is left to the caller's type check.
const nlohmann::json& Parametri::valore(const char* chiave) const {
  if (!valore_.is_object()) errore("an object is expected");
  const auto v = valore_.find(chiave);
  if (v == valore_.end()) errore(std::string("\"") + chiave + "\" is missing");
  return *v;
}

bool Parametri::ha(const char* chiave) const { return valore_.is_object() && valore_.contains(chiave); }

double Parametri::numero(const char* chiave) const { return come_numero(valore(chiave), sotto(chiave)); }

// The default stands in only for an absent key, or when the value is not an object at all; a key
// of the wrong type still throws.
double Parametri::numero(const char* chiave, double predefinito) const {
  return ha(chiave) ? numero(chiave) : predefinito;
}

bool Parametri::vero(const char* chiave, bool predefinito) const {
  if (!ha(chiave)) return predefinito;
  const nlohmann::json& v = valore(chiave);
  if (!v.is_boolean()) throw ErroreParametri(sotto(chiave) + ": true or false is expected");
  return v.get<bool>();
}

std::string Parametri::testo(const char* chiave) const {
  const nlohmann::json& v = valore(chiave);
  if (!v.is_string()) throw ErroreParametri(sotto(chiave) + ": a text is expected");
  return v.get<std::string>();
}

std::string Parametri::come_testo() const {
  if (!valore_.is_string()) errore("a text is expected");
  return valore_.get<std::string>();
}

std::vector<double> Parametri::numeri(const char* chiave, size_t quanti) const {
  return riga(valore(chiave), quanti, sotto(chiave));
}

std::vector<std::vector<double>> Parametri::tabella(const char* chiave, size_t colonne) const {
  const nlohmann::json& v = valore(chiave);
  if (!v.is_array()) throw ErroreParametri(sotto(chiave) + ": a list of rows is expected");
  std::vector<std::vector<double>> t;
  // The row's index goes into its path and riga adds the column's, so a bad cell is reported as
  // key[1][0].
  for (size_t i = 0; i < v.size(); ++i) t.push_back(riga(v[i], colonne, sotto(chiave) + "[" + std::to_string(i) + "]"));
  return t;
}

std::vector<std::pair<double, double>> Parametri::punti(const char* chiave) const {
  std::vector<std::pair<double, double>> p;
  for (const std::vector<double>& r : tabella(chiave, 2)) {
    // Equal times pass, as they do in Curva, where they make a step.
    if (!p.empty() && r[0] < p.back().first) throw ErroreParametri(sotto(chiave) + ": times must not decrease");
    p.emplace_back(r[0], r[1]);
  }
  if (p.empty()) throw ErroreParametri(sotto(chiave) + ": at least one point is expected");
  return p;
}

Parametri Parametri::oggetto(const char* chiave) const {
  const nlohmann::json& v = valore(chiave);
  if (!v.is_object()) throw ErroreParametri(sotto(chiave) + ": an object is expected");
  return Parametri(v, sotto(chiave));
}

// Unlike oggetto, this takes a value of whatever type, so that come_testo can read a plain text
// from the result.
Parametri Parametri::figlio(const char* chiave) const { return Parametri(valore(chiave), sotto(chiave)); }

std::vector<Parametri> Parametri::elenco(const char* chiave) const {
  const nlohmann::json& v = valore(chiave);
  // A lone object is taken as a list of one, and its path gets no index.
  if (v.is_object()) return {Parametri(v, sotto(chiave))};
  if (!v.is_array()) throw ErroreParametri(sotto(chiave) + ": a list of objects is expected");
  std::vector<Parametri> e;
  for (size_t i = 0; i < v.size(); ++i) {
    const std::string dove = sotto(chiave) + "[" + std::to_string(i) + "]";
    if (!v[i].is_object()) throw ErroreParametri(dove + ": an object is expected");
    e.emplace_back(v[i], dove);
  }
  return e;
}

std::vector<std::string> Parametri::chiavi() const {
  if (!valore_.is_object()) errore("an object is expected");
  std::vector<std::string> k;
  for (auto it = valore_.begin(); it != valore_.end(); ++it)
    if (it.key() != "nota") k.push_back(it.key());
  return k;
}

void Parametri::ammesse(const std::vector<const char*>& chiavi) const {
  // The parameter hides the method of the same name, hence this->. Only this object's own keys are
  // checked, not those of nested objects, and the first unknown one throws.
  for (const std::string& k : this->chiavi())
    if (std::none_of(chiavi.begin(), chiavi.end(), [&](const char* c) { return k == c; }))
      errore("unknown key \"" + k + "\"");
}

}  // namespace suoni
