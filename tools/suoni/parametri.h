// Readable parameter files: a JSON document read with every value checked. A missing key, a value
// of the wrong kind or count, or a key nobody reads (a misspelt one) stops the generator with the
// file and the path of the value in the message. Any object may carry a "nota" for the reader.
#pragma once

#include <stdexcept>
#include <string>
#include <utility>
#include <vector>

#include <nlohmann/json.hpp>

namespace suoni {

class ErroreParametri : public std::runtime_error {
 public:
  using std::runtime_error::runtime_error;
};

class Parametri {
 public:
  // The whole file; a file that cannot be read or parsed is an error that names it.
  static Parametri leggi_file(const std::string& percorso);
  Parametri(nlohmann::json valore, std::string percorso);

  bool ha(const char* chiave) const;
  double numero(const char* chiave) const;
  double numero(const char* chiave, double predefinito) const;
  bool vero(const char* chiave, bool predefinito) const;
  std::string testo(const char* chiave) const;
  // A list of numbers (exactly `quanti` when it is not 0).
  std::vector<double> numeri(const char* chiave, size_t quanti = 0) const;
  // A list of rows of numbers, each of `colonne` numbers.
  std::vector<std::vector<double>> tabella(const char* chiave, size_t colonne) const;
  // Breakpoints (t, value), times not decreasing.
  std::vector<std::pair<double, double>> punti(const char* chiave) const;
  Parametri oggetto(const char* chiave) const;
  // The value under `chiave`, of any kind.
  Parametri figlio(const char* chiave) const;
  // A list of objects; a single object counts as a list of one.
  std::vector<Parametri> elenco(const char* chiave) const;
  // The keys of this object (it must be one).
  std::vector<std::string> chiavi() const;
  bool e_testo() const { return valore_.is_string(); }
  std::string come_testo() const;

  // Every key of this object must be one of these (or "nota").
  void ammesse(const std::vector<const char*>& chiavi) const;

  const std::string& percorso() const { return percorso_; }
  [[noreturn]] void errore(const std::string& messaggio) const;

 private:
  const nlohmann::json& valore(const char* chiave) const;
  std::string sotto(const char* chiave) const { return percorso_ + "." + chiave; }
  nlohmann::json valore_;
  std::string percorso_;
};

}  // namespace suoni
