// A vehicle's sounds, synthesised from the readable descriptions of its parameter file (one of
// data/444r/suoni_444r.json, data/646/suoni_646.json, data/TAF/suoni_taf.json) into mono 16-bit
// WAV files: the set its run loads into its folder ("cartella", every name after "prefisso"), the
// running families the lines name (points and rail joints in every speed band, rail squeal,
// background sounds), each only when the file describes it, for every number the scenario
// descriptions given on the command line use (number 1 always), and, when the file describes them,
// the scenarios' own sounds (station ambience, announcements) in "scenari".
//
//   genera_suoni <program folder> <parameter file.json> <scenario description.json>...
//
// Everything is deterministic: the noise comes from fixed seeds.
#include <nlohmann/json.hpp>

#include <filesystem>
#include <fstream>
#include <iostream>
#include <set>
#include <string>
#include <vector>

#include "suoni/parametri.h"
#include "suoni/passaggio.h"
#include "suoni/strati.h"
#include "suoni/wav.h"

namespace fs = std::filesystem;
using namespace suoni;

namespace {

// A scenario's own sound: its side file and whether its note calls it an announcement.
struct SuonoScenario {
  std::string file;
  bool annuncio;
};

// The numbers of each running family the descriptions use (their p1), with 1 always, and the
// scenario sounds of the sound objects (numbers 1 to 99).
struct Numeri {
  std::set<int> scambi{1}, giunzioni{1}, stridio{1}, fondo{1};
  std::vector<SuonoScenario> scenario;
};

Numeri leggi_numeri(int argc, char** argv) {
  Numeri n;
  for (int i = 3; i < argc; ++i) {
    std::ifstream in(argv[i]);
    nlohmann::json d = nlohmann::json::parse(in);
    // A scenario that takes its line from another description takes its objects and line name too,
    // unless it gives its own.
    if (d.contains("linea_da")) {
      std::ifstream in_linea(fs::path(argv[i]).parent_path() / d["linea_da"].get<std::string>());
      const nlohmann::json linea = nlohmann::json::parse(in_linea);
      for (const char* chiave : {"oggetti", "nome_linea"})
        if (!d.contains(chiave) && linea.contains(chiave)) d[chiave] = linea[chiave];
    }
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

// The pitch factor of number n of a family: the family's list of factors taken round.
double scala_numero(const Parametri& famiglia, int n) {
  const std::vector<double> v = famiglia.numeri("variazione_numero");
  if (v.empty()) famiglia.errore("\"variazione_numero\" must not be empty");
  return v[size_t(n) % v.size()];
}

class Generatore {
 public:
  Generatore(const fs::path& programma, const Parametri& p)
      : p_(p), scrittore_(programma), catalogo_(leggi_catalogo(p.oggetto("colpi"))),
        cartella_(p.testo("cartella")), prefisso_(p.testo("prefisso")) {}

  // Every description of the set, each into its own folder when it names one.
  void insieme() {
    for (const Parametri& d : p_.elenco("suoni")) {
      const std::string cartella = d.ha("cartella") ? d.testo("cartella") : cartella_;
      for (const File& f : genera(d, d.testo("file"), catalogo_, ++seme_)) scrivi(cartella, f.nome, f.segnale);
    }
  }

  // The running families the file describes.
  void famiglie(const Numeri& numeri) {
    if (!p_.ha("famiglie")) return;
    const Parametri f = p_.oggetto("famiglie");
    f.ammesse({"fasce", "scambi", "giunzioni", "stridio", "fondo"});
    if (f.ha("scambi")) scambi(f, numeri);
    if (f.ha("giunzioni")) giunzioni(f, numeri);
    if (f.ha("stridio")) stridio(f, numeri);
    if (f.ha("fondo")) fondo(f, numeri);
  }

  // The scenarios' sounds: an announcement opens with its chime and plays once; any other sound
  // object has the station's ambience, a loop a scenario may hold.
  void scenari(const Numeri& numeri, const std::string& cartella) {
    if (!p_.ha("scenari")) return;
    const Parametri s = p_.oggetto("scenari");
    s.ammesse({"ambiente", "annuncio"});
    for (const SuonoScenario& x : numeri.scenario)
      for (const File& f : genera(s.oggetto(x.annuncio ? "annuncio" : "ambiente"), x.file, catalogo_, ++seme_))
        scrittore_.scrivi(cartella, f.nome, f.segnale);
  }

  const Scrittore& scrittore() const { return scrittore_; }

 private:
  void scambi(const Parametri& f, const Numeri& numeri) {
    const std::vector<double> fasce = f.numeri("fasce");
    const Parametri scambi = f.oggetto("scambi");
    scambi.ammesse({"passaggio", "variazione_numero"});
    const Passaggio sugli_scambi = leggi_passaggio(scambi.oggetto("passaggio"), catalogo_);
    for (int n : numeri.scambi)
      for (double b : fasce)
        scrivi(cartella_, "scambi_" + std::to_string(n) + "_" + std::to_string(int(b)),
               passaggio(sugli_scambi, b, scala_numero(scambi, n), ++seme_));
  }

  void giunzioni(const Parametri& f, const Numeri& numeri) {
    const std::vector<double> fasce = f.numeri("fasce");
    const Parametri giunzioni = f.oggetto("giunzioni");
    giunzioni.ammesse({"passaggio", "clic", "variazione_numero"});
    const Passaggio sulle_giunzioni = leggi_passaggio(giunzioni.oggetto("passaggio"), catalogo_);
    for (int n : numeri.giunzioni) {
      const std::string nome = "rotaie_giunzioni_" + std::to_string(n);
      const Variante v{scala_numero(giunzioni, n), 0};
      for (const File& x : genera(giunzioni.oggetto("clic"), nome + "_0", catalogo_, ++seme_, v))
        scrivi(cartella_, x.nome, x.segnale);
      for (double b : fasce)
        scrivi(cartella_, nome + "_" + std::to_string(int(b)), passaggio(sulle_giunzioni, b, v.scala, ++seme_));
    }
  }

  void stridio(const Parametri& f, const Numeri& numeri) {
    const Parametri stridio = f.oggetto("stridio");
    stridio.ammesse({"suono", "variazione_numero", "fasce"});
    const Parametri bande = stridio.oggetto("fasce");
    for (int n : numeri.stridio)
      for (const std::string& b : bande.chiavi()) {
        const std::vector<double> v = bande.numeri(b.c_str(), 2);  // pitch factor, dB
        const Variante variante{scala_numero(stridio, n) * v[0], v[1]};
        for (const File& x : genera(stridio.oggetto("suono"), "rotaie_stridio_" + std::to_string(n) + "_" + b,
                                    catalogo_, ++seme_, variante))
          scrivi(cartella_, x.nome, x.segnale);
      }
  }

  // Even numbers are the darker sounds of closed places (tunnels, cuttings).
  void fondo(const Parametri& f, const Numeri& numeri) {
    const Parametri fondo = f.oggetto("fondo");
    fondo.ammesse({"dispari", "pari"});
    for (int n : numeri.fondo)
      for (const File& x : genera(fondo.oggetto(n % 2 == 0 ? "pari" : "dispari"), "fondo_" + std::to_string(n),
                                  catalogo_, ++seme_))
        scrivi(cartella_, x.nome, x.segnale);
  }

  void scrivi(const std::string& cartella, const std::string& nome, const Segnale& s) {
    scrittore_.scrivi(cartella, prefisso_ + nome + ".wav", s);
  }

  const Parametri& p_;
  Scrittore scrittore_;
  Catalogo catalogo_;
  std::string cartella_, prefisso_;
  uint64_t seme_ = 1;
};

}  // namespace

int main(int argc, char** argv) {
  if (argc < 3) {
    std::cerr << "usage: genera_suoni <program folder> <parameter file.json> <scenario description.json>...\n";
    return 2;
  }
  try {
    const Parametri p = Parametri::leggi_file(argv[2]);
    p.ammesse({"descrizione", "cartella", "prefisso", "colpi", "suoni", "famiglie", "scenari"});
    const Numeri numeri = leggi_numeri(argc, argv);
    Generatore g(argv[1], p);
    g.insieme();
    g.famiglie(numeri);
    g.scenari(numeri, "scenari");
    std::cout << p.testo("cartella") << ": " << g.scrittore().file() << " files, " << g.scrittore().byte() << " bytes\n";
  } catch (const std::exception& e) {
    std::cerr << "genera_suoni: " << e.what() << "\n";
    return 1;
  }
  return 0;
}
