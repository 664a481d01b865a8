#include "support/istruzioni_brevi.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <array>
#include <cctype>
#include <cmath>
#include <cstdint>
#include <cstdio>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <functional>
#include <map>
#include <optional>
#include <random>
#include <nlohmann/json.hpp>
#include <set>
#include <sstream>
#include <utility>

#include "base/form1_controlli.h"
#include "base/stato_corsa.h"
#include "base/tasti.h"
#include "base/testi.h"
#include "line/stato_linea.h"
#include "platform/files.h"
#include "platform/forms.h"
#include "platform/keys.h"
#include "platform/menus.h"
#include "platform/sound_mixer.h"
#include "platform/clock.h"
#include "platform/surface.h"
#include "platform/text.h"
#include "sound/stato_suoni.h"
#include "support/cartella_programma.h"
#include "support/corsa_intera.h"
#include "support/guida_prova.h"
#include "vehicles/stato_mezzo.h"

namespace halvico_test {

namespace {

bool finisce_con(const std::string& testo, const std::string& coda) {
  return testo.size() >= coda.size() &&
         testo.compare(testo.size() - coda.size(), coda.size(), coda) == 0;
}

// The keys of a paragraph: each bold run that follows "tasto ", and whether it is to be held.
std::vector<std::pair<std::string, bool>> tasti_di(const platform::RtfParagraph& p) {
  std::vector<std::pair<std::string, bool>> tasti;
  std::string prima;
  for (const platform::RtfRun& r : p.runs) {
    if (r.bold && finisce_con(prima, "tasto "))
      tasti.emplace_back(r.text, finisce_con(prima, "tenere premuto il tasto "));
    prima += r.text;
  }
  return tasti;
}

// The paragraph's step with its first key.
passo_scritto passo_di(const platform::RtfParagraph& p, int numero) {
  passo_scritto s;
  s.numero = numero;
  s.testo = testo_di(p);
  const auto tasti = tasti_di(p);
  if (!tasti.empty()) std::tie(s.tasto, s.tenuto) = tasti.front();
  return s;
}

// The paragraph's number ("12. ..."), 0 when it is not numbered.
int numero_di(const std::string& testo) {
  size_t i = 0;
  while (i < testo.size() && std::isdigit(static_cast<unsigned char>(testo[i]))) ++i;
  if (i == 0 || i + 1 >= testo.size() || testo[i] != '.' || testo[i + 1] != ' ') return 0;
  return std::stoi(testo.substr(0, i));
}

// The index of the section's heading paragraph (0 for the whole document).
size_t inizio_sezione(const platform::RtfDocument& doc, const std::string& titolo) {
  if (titolo.empty()) return 0;
  for (size_t i = 0; i < doc.paragraphs.size(); ++i)
    if (testo_di(doc.paragraphs[i]).rfind(titolo, 0) == 0) return i;
  return doc.paragraphs.size();
}

// A word of a name as the cab prints it: no small letter and at least one capital; `lettere`
// counts its letters.
bool maiuscola(const std::string& parola, int& lettere) {
  lettere = 0;
  for (unsigned char ch : parola) {
    if (std::islower(ch)) return false;
    if (std::isupper(ch)) ++lettere;
  }
  return lettere > 0;
}

// The words of a text, split at blanks, with the brackets and the commas, colons and semicolons at
// their ends taken off.
std::vector<std::string> parole(const std::string& testo) {
  std::vector<std::string> risultato;
  std::istringstream in(testo);
  std::string p;
  while (in >> p) {
    while (!p.empty() && (p.front() == '(' || p.front() == '"')) p.erase(p.begin());
    // a full stop stays, as part of a printed name ("SERB. PR."), unless a bracket comes before it
    while (!p.empty() && (std::string(",;:)\"").find(p.back()) != std::string::npos ||
                          (p.size() > 1 && p.back() == '.' && p[p.size() - 2] == ')')))
      p.pop_back();
    if (!p.empty()) risultato.push_back(p);
  }
  return risultato;
}

// The text of a paragraph without its bold runs (keys and titles), bold runs as a break.
std::string testo_senza_grassetto(const platform::RtfParagraph& p) {
  std::string t;
  for (const platform::RtfRun& r : p.runs) t += r.bold ? std::string(" | ") : r.text;
  return t;
}

void raccogli_scritte(const nlohmann::json& j, const std::string& chiave,
                      std::vector<std::string>& scritte) {
  if (j.is_object()) {
    for (const auto& [k, v] : j.items()) raccogli_scritte(v, k, scritte);
  } else if (j.is_array()) {
    for (const auto& v : j) raccogli_scritte(v, chiave, scritte);
  } else if (j.is_string() && chiave != "chiave" && chiave != "tipo" &&
             chiave.rfind("sprite", 0) != 0) {
    const std::string s = j.get<std::string>();
    scritte.push_back(s);
    // its parts, where it breaks a line or leaves two blanks
    std::string parte;
    for (size_t i = 0; i <= s.size(); ++i) {
      const bool taglio =
          i == s.size() || s[i] == '\n' || (s[i] == ' ' && i + 1 < s.size() && s[i + 1] == ' ');
      if (!taglio) {
        parte += s[i];
        continue;
      }
      while (!parte.empty() && parte.front() == ' ') parte.erase(parte.begin());
      while (!parte.empty() && parte.back() == ' ') parte.pop_back();
      if (!parte.empty()) scritte.push_back(parte);
      parte.clear();
    }
  }
}

std::string ora_di(double orologio) {
  const int s = static_cast<int>(orologio);
  char testo[16];
  std::snprintf(testo, sizeof testo, "%02d:%02d:%02d", s / 3600 % 24, s / 60 % 60, s % 60);
  return testo;
}

// The drive's frames, 40 ms of the clock each.
constexpr int fotogrammi_secondo = 25;

// The seconds a step gives the driver to press its key ("entro 3 secondi"); -1: none.
double entro_scritto(const std::string& testo) {
  const size_t i = testo.find("entro ");
  if (i == std::string::npos) return -1;
  const std::string resto = testo.substr(i + 6);
  if (resto.empty() || !std::isdigit(static_cast<unsigned char>(resto[0]))) return -1;
  return std::atof(resto.c_str());
}

// The person's chance: a seeded sequence, the same for a seed on every machine.
class caso_persona {
 public:
  explicit caso_persona(unsigned seme) : generatore_(seme) {}
  // A number between a and b.
  double tra(double a, double b) { return a + (b - a) * (generatore_() / 4294967296.0); }
  // Frames of a time between a and b seconds.
  int fotogrammi_tra(double a, double b) {
    return static_cast<int>(std::lround(tra(a, b) * fotogrammi_secondo));
  }
  // Whole milliseconds between a and b.
  uint32_t ms_tra(double a, double b) { return static_cast<uint32_t>(std::lround(tra(a, b))); }

 private:
  std::mt19937 generatore_;
};

// The frames a reader lets go by, once the step before took, before pressing the step's key: at
// once for the quick one; for the slow one a long pause, or, when the step says "subito", as long
// as the slowest person's; for the person half a second to two and a half.
int pausa_lettore(lettore chi, const passo_scritto& s, caso_persona& caso) {
  if (chi == lettore::svelto) return 1;
  if (chi == lettore::persona) return caso.fotogrammi_tra(0.5, 2.5);
  const bool subito = s.testo.find("ubito") != std::string::npos;
  return subito ? fotogrammi_secondo * 5 / 2 : 4 * fotogrammi_secondo;
}

// The frames a reader lets go by once what calls for the key shows: at once, or for the slow one
// just within the time the step gives ("entro 3 secondi"), or a long pause; for the person half a
// second to two and a half.
int risposta_lettore(lettore chi, const passo_scritto& s, caso_persona& caso) {
  if (chi == lettore::svelto) return 1;
  if (chi == lettore::persona) return caso.fotogrammi_tra(0.5, 2.5);
  const double entro = entro_scritto(s.testo);
  if (entro > 0) return static_cast<int>(entro * fotogrammi_secondo) - fotogrammi_secondo / 2;
  return 4 * fotogrammi_secondo;
}

// A description of the cabs' data folder, read once.
const nlohmann::json& descrizione_cabina(const std::string& descrizione) {
  static std::map<std::string, nlohmann::json> descrizioni;
  auto trovata = descrizioni.find(descrizione);
  if (trovata == descrizioni.end()) {
    std::ifstream f(std::string(HALVICO_SOURCE_DIR) + "/data/" + descrizione);
    trovata = descrizioni.emplace(descrizione, nlohmann::json::parse(f, nullptr, false)).first;
  }
  return trovata->second;
}

// The element of a cab's description whose key is `chiave` (null when there is none).
const nlohmann::json* elemento_cabina(const std::string& descrizione, const std::string& chiave) {
  const nlohmann::json* trovato = nullptr;
  std::function<void(const nlohmann::json&)> cerca = [&](const nlohmann::json& j) {
    if (trovato != nullptr) return;
    if (j.is_object()) {
      if (j.value("chiave", std::string()) == chiave) {
        trovato = &j;
        return;
      }
      for (const auto& [k, v] : j.items()) cerca(v);
    } else if (j.is_array()) {
      for (const auto& v : j) cerca(v);
    }
  };
  cerca(descrizione_cabina(descrizione));
  return trovato;
}

// A colour of the cab's colour table (the file colori_*.txt beside its description), by name.
platform::Colore colore_tabella(const std::string& descrizione, const std::string& nome) {
  static std::map<std::string, platform::Colore> colori;
  const std::string chiave = descrizione + "|" + nome;
  if (auto c = colori.find(chiave); c != colori.end()) return c->second;
  const std::string cartella = std::string(HALVICO_SOURCE_DIR) + "/data/" +
                               descrizione.substr(0, descrizione.find('/')) + "/";
  platform::Colore colore = platform::kInvalidColour;
  for (const auto& voce : std::filesystem::directory_iterator(cartella)) {
    const std::string file = voce.path().filename().string();
    if (file.rfind("colori_", 0) != 0) continue;
    std::ifstream f(voce.path());
    std::string riga;
    while (std::getline(f, riga)) {
      const std::string cercata = "\"" + nome + "\"";
      if (riga.rfind(cercata, 0) != 0) continue;
      int r = 0, v = 0, b = 0;
      if (std::sscanf(riga.c_str() + cercata.size(), " , %d , %d , %d", &r, &v, &b) == 3)
        colore = platform::rgb(r, v, b);
    }
  }
  EXPECT_NE(colore, platform::kInvalidColour) << "no colour \"" << nome << "\" for " << descrizione;
  colori[chiave] = colore;
  return colore;
}

}  // namespace

std::vector<lettore_prova> lettori_prova() {
  std::vector<lettore_prova> lettori = {{lettore::svelto}, {lettore::lento}};
  for (unsigned seme = 1; seme <= 4; ++seme) lettori.push_back({lettore::persona, seme});
  for (unsigned seme = 1; seme <= 2; ++seme) lettori.push_back({lettore::persona, seme, true});
  return lettori;
}

std::string nome_lettore(const ::testing::TestParamInfo<lettore_prova>& info) {
  switch (info.param.chi) {
    case lettore::svelto: return "svelto";
    case lettore::lento: return "lento";
    case lettore::persona: break;
  }
  return std::string(info.param.stallo ? "persona_stallo_" : "persona_") +
         std::to_string(info.param.seme);
}

void PrintTo(const lettore_prova& l, std::ostream* os) {
  *os << nome_lettore(::testing::TestParamInfo<lettore_prova>(l, 0));
}

void leggi_istruzioni_brevi(platform::RtfDocument& doc) {
  std::string rtf, errore;
  ASSERT_TRUE(
      platform::read_file(std::string(HALVICO_PROGRAM_DIR) + "/help/istruzioni brevi.rtf", rtf));
  ASSERT_TRUE(platform::read_rtf(rtf, doc, errore)) << errore;
}

std::string testo_di(const platform::RtfParagraph& p) {
  std::string testo;
  for (const platform::RtfRun& r : p.runs) testo += r.text;
  return testo;
}

std::vector<passo_scritto> passi_scritti(const platform::RtfDocument& doc,
                                         const std::string& titolo) {
  std::vector<passo_scritto> passi;
  for (size_t i = inizio_sezione(doc, titolo); i < doc.paragraphs.size(); ++i) {
    const int numero = numero_di(testo_di(doc.paragraphs[i]));
    if (numero == 0) {
      if (passi.empty()) continue;
      break;
    }
    passi.push_back(passo_di(doc.paragraphs[i], numero));
  }
  return passi;
}

std::vector<const platform::RtfParagraph*> paragrafi_sezione(const platform::RtfDocument& doc,
                                                             const std::string& titolo) {
  std::vector<const platform::RtfParagraph*> paragrafi;
  const size_t inizio = inizio_sezione(doc, titolo);
  for (size_t i = inizio; i < doc.paragraphs.size(); ++i) {
    const std::string t = testo_di(doc.paragraphs[i]);
    if (i > inizio && (t.rfind("Dalla ", 0) == 0 || t.rfind("Dall'", 0) == 0)) break;
    paragrafi.push_back(&doc.paragraphs[i]);
  }
  return paragrafi;
}

std::vector<std::string> tasti_nominati(const platform::RtfParagraph& p) {
  std::vector<std::string> tasti;
  for (const auto& [t, tenuto] : tasti_di(p)) tasti.push_back(t);
  return tasti;
}

double attesa_scritta(const std::string& testo) {
  const std::vector<std::string> w = parole(testo);
  const std::pair<const char*, double> numeri[] = {
      {"un", 1},     {"uno", 1}, {"mezzo", 0.5}, {"due", 2},  {"tre", 3},   {"quattro", 4},
      {"cinque", 5}, {"sei", 6}, {"sette", 7},   {"otto", 8}, {"dieci", 10}};
  for (size_t i = 0; i + 2 < w.size(); ++i) {
    if (w[i] != "circa") continue;
    double n = -1;
    if (std::isdigit(static_cast<unsigned char>(w[i + 1][0]))) {
      n = std::atof(w[i + 1].c_str());
    } else {
      for (const auto& [nome, valore] : numeri)
        if (w[i + 1] == nome) n = valore;
    }
    // "circa un quarto di secondo"
    if (w[i + 1] == "un" && w[i + 2] == "quarto" && i + 4 < w.size() && w[i + 3] == "di") {
      std::string unita = w[i + 4];
      while (!unita.empty() && unita.back() == '.') unita.pop_back();
      if (unita == "secondo") return 0.25;
    }
    if (n < 0) continue;
    std::string unita = w[i + 2];
    while (!unita.empty() && unita.back() == '.') unita.pop_back();
    // "circa un secondo e mezzo"
    if (unita == "secondo" && i + 4 < w.size() && w[i + 3] == "e" &&
        w[i + 4].rfind("mezzo", 0) == 0)
      return n + 0.5;
    if (unita == "s" || unita == "secondi" || unita == "secondo") return n;
    if (unita == "minuto" || unita == "minuti") return n * 60;
  }
  return -1;
}

std::optional<std::pair<double, double>> attesa_scritta_tra(const std::string& testo) {
  const std::vector<std::string> w = parole(testo);
  for (size_t i = 0; i + 4 < w.size(); ++i) {
    if (w[i] != "tra" || w[i + 2] != "e" ||
        !std::isdigit(static_cast<unsigned char>(w[i + 1][0])) ||
        !std::isdigit(static_cast<unsigned char>(w[i + 3][0])))
      continue;
    std::string unita = w[i + 4];
    while (!unita.empty() && unita.back() == '.') unita.pop_back();
    if (unita == "s" || unita == "secondi")
      return std::make_pair(std::atof(w[i + 1].c_str()), std::atof(w[i + 3].c_str()));
  }
  return std::nullopt;
}

std::optional<std::pair<double, double>> pressioni_scritte(const std::string& testo) {
  const std::vector<std::string> w = parole(testo);
  // a number written with a decimal comma
  auto numero = [](std::string n) {
    std::replace(n.begin(), n.end(), ',', '.');
    return std::atof(n.c_str());
  };
  for (size_t i = 0; i + 4 < w.size(); ++i)
    if (w[i] == "tra" && w[i + 2] == "e" && std::isdigit(static_cast<unsigned char>(w[i + 1][0])) &&
        std::isdigit(static_cast<unsigned char>(w[i + 3][0])) && w[i + 4].rfind("bar", 0) == 0) {
      const double a = numero(w[i + 1]), b = numero(w[i + 3]);
      return std::make_pair(std::min(a, b), std::max(a, b));
    }
  return std::nullopt;
}

std::string testo_del_passo(const std::string& titolo, int numero) {
  platform::RtfDocument doc;
  leggi_istruzioni_brevi(doc);
  for (const passo_scritto& s : passi_scritti(doc, titolo))
    if (s.numero == numero) return s.testo;
  return {};
}

std::optional<std::pair<double, double>> orari_scritti(const std::string& testo) {
  int h1 = 0, m1 = 0, s1 = 0, h2 = 0, m2 = 0, s2 = 0;
  for (size_t i = testo.find("tra le "); i != std::string::npos; i = testo.find("tra le ", i + 1))
    if (std::sscanf(testo.c_str() + i, "tra le %d.%d.%d e le %d.%d.%d", &h1, &m1, &s1, &h2, &m2,
                    &s2) == 6)
      return std::make_pair(h1 * 3600.0 + m1 * 60 + s1, h2 * 3600.0 + m2 * 60 + s2);
  return std::nullopt;
}

std::vector<std::string> menu_scritti(const platform::RtfDocument& doc) {
  std::vector<std::string> menu;
  for (const platform::RtfParagraph& p : doc.paragraphs)
    for (const platform::RtfRun& r : p.runs) {
      std::string t = r.text;
      while (!t.empty() && t.back() == ' ') t.pop_back();
      if (r.italic && !t.empty()) menu.push_back(t);
    }
  return menu;
}

std::vector<std::string> voci_menu() {
  std::vector<std::string> voci;
  std::function<void(const platform::MenuItem&, const std::string&)> voce =
      [&](const platform::MenuItem& m, const std::string& sopra) {
        if (m.separator() || m.caption().empty()) return;
        const std::string nome =
            (sopra.empty() ? "" : sopra + ", ") + platform::ansi_to_utf8(m.caption());
        voci.push_back(nome);
        for (const platform::MenuItem* sotto : m.items()) voce(*sotto, nome);
      };
  for (const platform::MenuItem* m : platform::form1().menu_bar().menus()) voce(*m, "");
  return voci;
}

tasto_scritto tasto_da_nome(std::string nome) {
  tasto_scritto t;
  const std::pair<const char*, int> prefissi[] = {{"Ctrl+", platform::kCtrlMask},
                                                  {"Maiusc+", platform::kShiftMask},
                                                  {"Alt+", platform::kAltMask}};
  for (bool trovato = true; trovato;) {
    trovato = false;
    for (const auto& [prefisso, bit] : prefissi) {
      if (nome.rfind(prefisso, 0) != 0) continue;
      t.maiuscole |= bit;
      nome = nome.substr(std::string(prefisso).size());
      trovato = true;
    }
  }
  const std::pair<const char*, int> nomi[] = {
      {"Ins", platform::VK_INSERT},
      {"Backspace", platform::VK_BACK},
      {"Barra spaziatrice", platform::VK_SPACE},
      {"Freccia su", platform::VK_UP},
      {"Freccia gi\xF9", platform::VK_DOWN},
      {"Freccia gi\xC3\xB9", platform::VK_DOWN},  // as the rich-text reader gives it, in UTF-8
      {"Freccia destra", platform::VK_RIGHT},
      {"Freccia sinistra", platform::VK_LEFT}};
  for (const auto& [n, codice] : nomi)
    if (nome == n) t.codice = codice;
  // the function keys F1 to F12
  if (nome.size() >= 2 && nome.size() <= 3 && nome[0] == 'F' &&
      std::isdigit(static_cast<unsigned char>(nome[1]))) {
    const int f = std::atoi(nome.c_str() + 1);
    if (f >= 1 && f <= 12) t.codice = platform::VK_F1 + f - 1;
  }
  if (nome.size() == 1 && std::isalnum(static_cast<unsigned char>(nome[0])))
    t.codice = std::toupper(static_cast<unsigned char>(nome[0]));
  return t;
}

int comando_del_tasto(const tasto_scritto& t) {
  for (int n = 1; n <= ultimo_comando_tasti; ++n)
    if (comando_tasti_valido(n) &&
        test_tasto_comando(stato_corsa.tasti[static_cast<size_t>(n)],
                           static_cast<int16_t>(t.codice), static_cast<int16_t>(t.maiuscole)))
      return n;
  return 0;
}

std::vector<std::string> scritte_cabina(const std::string& descrizione) {
  std::vector<std::string> scritte;
  std::ifstream f(std::string(HALVICO_SOURCE_DIR) + "/data/" + descrizione);
  EXPECT_TRUE(f.good()) << "cab description " << descrizione;
  if (!f.good()) return scritte;
  raccogli_scritte(nlohmann::json::parse(f), "", scritte);
  return scritte;
}

std::vector<std::string> nomi_non_scritti(
    const std::vector<const platform::RtfParagraph*>& paragrafi,
    const std::vector<std::string>& scritte) {
  const std::set<std::string> note(scritte.begin(), scritte.end());
  std::vector<std::string> ignoti;
  for (const platform::RtfParagraph* p : paragrafi) {
    const std::vector<std::string> w = parole(testo_senza_grassetto(*p));
    for (size_t i = 0; i < w.size();) {
      int lettere = 0;
      if (!maiuscola(w[i], lettere)) {
        ++i;
        continue;
      }
      // The longest run of words from here that the cab prints, a full stop at its end read with
      // or without it.
      size_t fine = 0;
      std::string nome;
      for (size_t j = i; j < w.size() && w[j] != "|"; ++j) {
        nome += (j > i ? " " : "") + w[j];
        std::string senza_punto = nome;
        while (!senza_punto.empty() && senza_punto.back() == '.') senza_punto.pop_back();
        if (note.count(nome) != 0 || note.count(senza_punto) != 0) fine = j + 1;
      }
      if (fine > 0) {
        i = fine;
        continue;
      }
      // A single capital not printed is a word of the sentence ("A ogni fermata").
      if (lettere < 2) {
        ++i;
        continue;
      }
      // Not printed: the name is the run of its words in capitals and the numbers after them.
      std::string ignoto = w[i];
      for (++i; i < w.size() && w[i] != "|" &&
                (maiuscola(w[i], lettere) || std::isdigit(static_cast<unsigned char>(w[i][0])));
           ++i)
        ignoto += " " + w[i];
      ignoti.push_back(ignoto);
    }
  }
  return ignoti;
}

platform::Colore pixel_schermo(int x, int y) {
  ControlliForm1& f = controlli_form1();
  // the other-controls panel over the view, the view over the cab
  for (platform::PictureBox* sopra : {&f.Picture_comandi, &f.Picture2}) {
    if (!sopra->visible()) continue;
    const int sx = x - sopra->left(), sy = y - sopra->top();
    if (sx >= 0 && sy >= 0 && sx < sopra->width() && sy < sopra->height())
      return sopra->surface().get_pixel(sx, sy);
  }
  return platform::form1().surface().get_pixel(x, y);
}

std::optional<double> quadrante_letto(const std::string& descrizione, const std::string& chiave,
                                      const std::string& colore) {
  const nlohmann::json* q = elemento_cabina(descrizione, chiave);
  EXPECT_NE(q, nullptr) << "no dial \"" << chiave << "\" in " << descrizione;
  if (q == nullptr) return std::nullopt;
  const platform::Colore ago = colore_tabella(descrizione, colore);
  const double cx = q->at("x").get<double>(), cy = q->at("y").get<double>();
  const double punta = q->at("lancetta").at("punta").get<double>();
  const nlohmann::json& scala = q->at("scala");
  const double da = scala.at("da").get<double>(), a = scala.at("a").get<double>();
  const double angolo = scala.at("angolo").get<double>();
  const double k = scala.at("radianti_per_unita").get<double>();
  // The needle is the ray from the hub that the needle's colour covers most of its length, from a
  // quarter of the needle out to its tip: the numbers and marks of the dial cross a ray only in
  // part. Sought every 0.01 rad over the scale (and a little past its ends), then every 0.0015 rad
  // round the best, where the needle's thin tip tells the angle to a fraction of a mark.
  auto ago_a = [&](double t) {
    int coperti = 0;
    for (double r = 0.25 * punta; r <= 0.92 * punta; r += 1) {
      // the pixel whose middle is nearest the point (a pixel's middle lies half a pixel in)
      const platform::Colore p = pixel_schermo(static_cast<int>(std::floor(cx + r * std::cos(t))),
                                               static_cast<int>(std::floor(cy + r * std::sin(t))));
      const int scarto = std::abs(platform::red_of(p) - platform::red_of(ago)) +
                         std::abs(platform::green_of(p) - platform::green_of(ago)) +
                         std::abs(platform::blue_of(p) - platform::blue_of(ago));
      if (scarto <= 30) ++coperti;
    }
    return coperti;
  };
  const int campioni = static_cast<int>(0.67 * punta) + 1;
  const double inizio = angolo - 0.08, fine = angolo + (a - da) * k + 0.08;
  double grossa = inizio;
  int massimo = -1;
  for (double t = inizio; t <= fine; t += 0.01)
    if (const int n = ago_a(t); n > massimo) {
      massimo = n;
      grossa = t;
    }
  if (massimo < campioni / 2) return std::nullopt;
  // Round the best: the middle of the angles the needle covers best.
  std::vector<std::pair<double, int>> fini;
  massimo = -1;
  for (double t = grossa - 0.03; t <= grossa + 0.03; t += 0.0015) {
    fini.emplace_back(t, ago_a(t));
    massimo = std::max(massimo, fini.back().second);
  }
  double somma = 0;
  int quanti = 0;
  for (const auto& [t, n] : fini)
    if (n >= massimo - 1) {
      somma += t;
      ++quanti;
    }
  const double letto = somma / quanti;
  return std::clamp(da + (letto - angolo) / k, da, a);
}

double velocita_letta(const std::string& descrizione) {
  const std::optional<double> v = quadrante_letto(descrizione, "tachimetro", "tachimetro lancetta");
  return v ? *v : -1;
}

namespace {

// The mean colour of a lamp's middle on the screen, 3 pixels a side, the lamp `chiave` of the cab's
// description (its size, and its element in `elemento`) placed at `x`, `y`; none when the
// description has no such lamp.
std::optional<std::array<int, 3>> media_spia(const std::string& descrizione,
                                             const std::string& chiave, int x, int y,
                                             const nlohmann::json** elemento = nullptr) {
  const nlohmann::json* spia = elemento_cabina(descrizione, chiave);
  const int lato = spia == nullptr ? -1
                   : spia->contains("lato") ? spia->at("lato").get<int>()
                                            : spia->value("larghezza", -1);
  EXPECT_GT(lato, 0) << "no lamp \"" << chiave << "\" in " << descrizione;
  if (lato <= 0) return std::nullopt;
  if (elemento != nullptr) *elemento = spia;
  std::array<int, 3> media{0, 0, 0};
  for (int dy = -1; dy <= 1; ++dy)
    for (int dx = -1; dx <= 1; ++dx) {
      const platform::Colore p = pixel_schermo(x + lato / 2 + dx, y + lato / 2 + dy);
      media[0] += platform::red_of(p);
      media[1] += platform::green_of(p);
      media[2] += platform::blue_of(p);
    }
  for (int& c : media) c /= 9;
  return media;
}

}  // namespace

double condotta_letta(const std::string& descrizione) {
  for (const char* ago : {"doppio manometro lancetta condotta", "doppio manometro lancetta barilotto"})
    if (const std::optional<double> p = quadrante_letto(descrizione, "doppio manometro", ago)) return *p;
  return -1000;
}

tinta tinta_spia(const std::string& descrizione, const std::string& chiave, int x, int y) {
  const std::optional<std::array<int, 3>> media = media_spia(descrizione, chiave, x, y);
  if (!media) return tinta::altra;
  const auto [r, v, b] = *media;
  if (std::max({r, v, b}) < 150) return tinta::spenta;
  if (r > 150 && v > 100 && b < 100 && r >= v) return tinta::gialla;
  if (v > 150 && r < v - 40 && b < v - 40) return tinta::verde;
  return tinta::altra;
}

bool spia_accesa(const std::string& descrizione, const std::string& chiave, int x, int y) {
  const nlohmann::json* spia = nullptr;
  const std::optional<std::array<int, 3>> media = media_spia(descrizione, chiave, x, y, &spia);
  if (!media) return false;
  const nlohmann::json& luce = spia->contains("luce") ? spia->at("luce") : spia->at("colore");
  int scarto = 0;
  for (size_t c = 0; c < 3; ++c) scarto += std::abs((*media)[c] - luce.at(c).get<int>());
  return scarto <= 75;
}

int spia_codice_accesa(const std::string& descrizione, tinta* colore) {
  const StatoMezzo& m = stato_mezzo;
  const std::pair<int, const posizione_cabina*> spie[] = {{75, &m.posizione_rs_spia_75},
                                                          {120, &m.posizione_rs_spia_120},
                                                          {180, &m.posizione_rs_spia_180},
                                                          {270, &m.posizione_rs_spia_270}};
  int accesa = 0;
  for (const auto& [codice, p] : spie) {
    const tinta t = tinta_spia(descrizione, "rs spia " + std::to_string(codice), p->x, p->y);
    if (t == tinta::spenta) continue;
    accesa = accesa == 0 ? codice : -1;
    if (colore != nullptr) *colore = t;
  }
  return accesa;
}

bool spia_rs_accesa(const std::string& descrizione) {
  const posizione_cabina& p = stato_mezzo.posizione_rs_spia_ripetizione_accesa;
  return tinta_spia(descrizione, "rs spia ripetizione accesa", p.x, p.y) != tinta::spenta;
}

bool chiamata_riconoscimento(const std::string& descrizione) {
  const posizione_cabina& p = stato_mezzo.posizione_rs_riconoscimento;
  const bool cicalino =
      stato_suoni.buffer_rs && (stato_suoni.buffer_rs->get_status() & platform::kSoundPlaying) != 0;
  return cicalino || spia_accesa(descrizione, "rs riconoscimento", p.x, p.y);
}

std::vector<passo_atteso> passi_chiave_rs(const std::string& descrizione) {
  return {{"ripetizione segnali", 12,
           [descrizione] { return spia_rs_accesa(descrizione) && spia_codice_accesa(descrizione) > 0; },
           100},
          // from here on each call is acknowledged, whatever step is under way
          {"riconoscimento", 15, [] { return true; }, 100, 0,
           [descrizione] { return chiamata_riconoscimento(descrizione); }, true}};
}

esito_guida segui_istruzioni(const guida_scritta& g, const lettore_prova& lettore_guida) {
  const lettore chi = lettore_guida.chi;
  const unsigned seme = lettore_guida.seme;
  esito_guida e;
  platform::RtfDocument doc;
  leggi_istruzioni_brevi(doc);
  if (::testing::Test::HasFatalFailure()) return e;
  e.scritti = passi_scritti(doc, g.titolo);
  const std::vector<const platform::RtfParagraph*> sezione = paragrafi_sezione(doc, g.titolo);
  for (const platform::RtfParagraph* p : sezione)
    for (const std::string& t : tasti_nominati(*p)) e.tasti_sezione.push_back(t);
  std::vector<std::string> scritte = scritte_cabina(g.cabina);
  const size_t n = std::min(e.scritti.size(), g.attesi.size());
  e.inizio.assign(n, -1);
  e.fine.assign(n, -1);

  CartellaProgramma cartella;
  if (!g.linea.empty()) cartella.usa_linea(g.linea, g.treno);
  for (const std::string& c : g.cartelle) cartella.copia_dal_programma(c);
  ProgrammaProva programma;
  caso_persona caso(seme);
  // The person meets the program's own chance too (the stops' lengths): drawn from the seed.
  if (chi == lettore::persona)
    platform::set_random_source([gen = std::mt19937(seme + 7919)]() mutable {
      return gen() / 4294967296.0;
    });
  StatoCorsa& c = stato_corsa;
  StatoLinea& l = stato_linea;
  const char* schermate = std::getenv("HALVICO_SCHERMATE");
  size_t indice = 0;
  int fotogrammi_passo = 0, tasto_da = 0;
  // A held key: the tick count it went down at, how long it is held for (ms), the tick count it is
  // let go at once what the step waits for shows (-1: not shown yet), and whether it was let go; a
  // key pressed now and then: the frame of its next press.
  uint32_t pressione = 0, tenuta_ms = 0;
  int64_t segno = -1;
  int prossima = -1;
  bool rilasciato = false;
  // Once the steps are done, the frames the train stood still for.
  int fermo_da = 0, dopo = 0;
  bool premuto = false, chiave_spenta = false;
  tasto_scritto tenuto;
  std::vector<tasto_scritto> da_rilasciare;
  // The claims of the step under way that showed so far.
  std::vector<bool> visti_passo(g.visti.size(), false);
  // The claims that hold from their step on: whether their step took, and whether they failed.
  std::vector<bool> da_qui(g.visti.size(), false), mancati(g.visti.size(), false);
  auto mancato = [&](size_t v) {
    if (mancati[v]) return;
    mancati[v] = true;
    e.non_visti.push_back("step " + std::to_string(g.visti[v].passo) + ": " + g.visti[v].cosa);
  };
  // The standing rules: for each step written as a rule, the frame its key is due (-1: nothing
  // calls for it) and whether it was pressed for the call that shows.
  std::vector<int> regola_da(n, -1);
  std::vector<bool> regola_premuta(n, false);
  // The time a stalling machine stands still at a key of its reader (ms).
  constexpr uint32_t stallo_ms = 300;
  // A key pressed now and its time: read at once, or, when the program stands still for `ferma` ms
  // from the end of the frame just gone (the tick count taken on by that), the key going down
  // `dentro` ms into it, read once the program runs again.
  auto giu = [&](const tasto_scritto& k, uint32_t ferma, uint32_t dentro) {
    if (ferma == 0) {
      tasto(k.codice, k.maiuscole, true);
      return programma.tick.ms;
    }
    const uint32_t quando = programma.tick.ms + dentro;
    programma.tick.ms += ferma;
    tasto(k.codice, k.maiuscole, true, quando);
    return quando;
  };
  // Pressed, and let go in the next frame; on a stalling machine let go 80 to 150 ms after it went
  // down, in the same stall (or in the one a frame the section stalls, `ferma`).
  auto premi = [&](const tasto_scritto& k, uint32_t ferma = 0) {
    if (lettore_guida.stallo) ferma = stallo_ms;
    if (ferma == 0) {
      tasto(k.codice, k.maiuscole, true);
      da_rilasciare.push_back(k);
      return;
    }
    const uint32_t quando = giu(k, ferma, lettore_guida.stallo ? caso.ms_tra(20, 120) : 20);
    tasto(k.codice, k.maiuscole, false,
          quando + (lettore_guida.stallo ? caso.ms_tra(80, 150) : 80));
  };
  auto lascia = [&] {
    if (tenuto.codice != 0) tasto(tenuto.codice, tenuto.maiuscole, false);
    tenuto = {};
  };
  // A held key let go at the tick count `quando`, due now (or, on a stalling machine, within the
  // stall from now on, when it comes up).
  auto lascia_a = [&](uint32_t quando) {
    if (!lettore_guida.stallo || static_cast<int32_t>(quando - programma.tick.ms) <= 0) {
      lascia();
      return;
    }
    programma.tick.ms += stallo_ms;
    tasto(tenuto.codice, tenuto.maiuscole, false, quando);
    tenuto = {};
  };
  programma.guida(
      [&] {
        // The frame that ends at the next call lasts 40 ms unless it is one the section stalls.
        programma.tick.fotogramma_ms = 1000 / fotogrammi_secondo;
        if (e.fotogrammi++ == 0) {
          // The program's own bindings of the written keys, read once the vehicle's key file is
          // loaded; the texts it writes over the view count as printed names.
          for (const passo_scritto& s : e.scritti)
            e.comandi.push_back(s.tasto.empty() ? 0 : comando_del_tasto(tasto_da_nome(s.tasto)));
          for (const std::string& t : e.tasti_sezione)
            e.comandi_sezione.push_back(comando_del_tasto(tasto_da_nome(t)));
          for (int k = 0; k < numero_testi; ++k)
            scritte.push_back(platform::ansi_to_utf8(testo(k)));
          e.nomi_non_in_cabina = nomi_non_scritti(sezione, scritte);
          e.posizione_iniziale = c.posizione_treno;
          e.tetto_partenza_kmh = l.tetto_velocita_kmh;
        }
        e.massima_kmh = std::max(e.massima_kmh, c.velocita_treno * 3.6);
        e.frenatura_rs = e.frenatura_rs || l.frenatura_rs != 0 || l.intervento_velocita_rs != 0;
        if (stato_mezzo.chiave_rs == 0) chiave_spenta = true;
        if (chiave_spenta && stato_mezzo.chiave_rs == 1 && l.codice_rs > 0 &&
            (e.codici.empty() || e.codici.back() != l.codice_rs)) {
          e.codici.push_back(l.codice_rs);
          std::printf("[ help     ]    code %d at %s, %.0f m\n", l.codice_rs,
                      ora_di(c.orologio).c_str(), c.posizione_treno);
        }
        // A key pressed in the frame before is let go; a held key repeats, as a keyboard repeats
        // it.
        for (const tasto_scritto& k : da_rilasciare) tasto(k.codice, k.maiuscole, false);
        da_rilasciare.clear();
        if (tenuto.codice != 0) tasto(tenuto.codice, tenuto.maiuscole, true);
        if (c.fine_ciclo_guida != 0) return false;
        for (size_t v = 0; v < g.visti.size(); ++v)
          if (da_qui[v] && !g.visti[v].vero()) mancato(v);
        if (indice >= n) {
          // The steps done: the drive goes on until the train has stood still for two seconds
          // (its stop scored), a minute at most.
          fermo_da = c.velocita_treno == 0 ? fermo_da + 1 : 0;
          e.fermo = fermo_da >= 2 * fotogrammi_secondo;
          return !e.fermo && ++dopo < 60 * fotogrammi_secondo;
        }
        // The rules of the steps done so far and of this one, each key in its own time.
        for (size_t r = 0; r <= indice; ++r) {
          const passo_atteso& a = g.attesi[r];
          if (!a.sempre || !a.quando ||
              std::find(g.saltati.begin(), g.saltati.end(), e.scritti[r].numero) != g.saltati.end())
            continue;
          if (!a.quando()) {
            regola_da[r] = -1;
            regola_premuta[r] = false;
            continue;
          }
          if (regola_premuta[r]) continue;
          if (regola_da[r] < 0)
            regola_da[r] = e.fotogrammi + risposta_lettore(chi, e.scritti[r], caso);
          if (e.fotogrammi < regola_da[r]) continue;
          premi(tasto_da_nome(e.scritti[r].tasto));
          regola_premuta[r] = true;
        }
        const passo_atteso& a = g.attesi[indice];
        const passo_scritto& s = e.scritti[indice];
        const tasto_scritto k = tasto_da_nome(s.tasto);
        if (fotogrammi_passo == 0) {
          e.inizio[indice] = c.orologio;
          tasto_da = a.quando ? -1 : pausa_lettore(chi, s, caso);
          std::fill(visti_passo.begin(), visti_passo.end(), false);
        }
        for (size_t v = 0; v < g.visti.size(); ++v)
          if (g.visti[v].passo == s.numero && g.visti[v].durante && !visti_passo[v])
            visti_passo[v] = g.visti[v].vero();
        const bool saltato =
            std::find(g.saltati.begin(), g.saltati.end(), s.numero) != g.saltati.end();
        // A held key's step is done with once the key is let go.
        const bool tenuto_ancora = s.tenuto && premuto && !rilasciato;
        const bool fatto =
            a.sempre ? a.fatto() && !a.quando()
                     : (fotogrammi_passo == 0 || !a.quando || premuto) && !tenuto_ancora && a.fatto();
        if (saltato || fatto) {
          lascia();
          if (!saltato) {
            e.fine[indice] = c.orologio;
            // What the step says the cab shows.
            for (size_t v = 0; v < g.visti.size(); ++v) {
              const visto_scritto& w = g.visti[v];
              if (w.passo != s.numero) continue;
              if (!(w.durante ? visti_passo[v] : w.vero())) mancato(v);
              da_qui[v] = w.da_qui;
            }
          }
          std::printf("[ help     ] %2d %-28s %s, %5.1f s, %5.1f km/h read\n", s.numero, a.nome,
                      ora_di(c.orologio).c_str(), c.orologio - e.inizio[indice],
                      velocita_letta(g.cabina));
          if (schermate != nullptr) {
            const std::string base =
                std::string(schermate) + "/istruzioni_" + std::to_string(s.numero);
            platform::form1().surface().save_png(base + ".png");
            vista_immagine().save_png(base + "_vista.png");
          }
          ++indice;
          e.passi_fatti = indice;
          fotogrammi_passo = 0;
          premuto = rilasciato = false;
          segno = prossima = -1;
          return true;
        }
        if (++fotogrammi_passo >
            a.limite_fotogrammi + (k.codice != 0 ? 4 * fotogrammi_secondo : 0)) {
          e.fallita = true;
          e.dove = a.nome;
          return false;
        }
        if (k.codice == 0 || a.sempre) return true;
        // The key comes a reader's pause after the step, or after what calls for it shows.
        if (tasto_da < 0 && a.quando())
          tasto_da = fotogrammi_passo + risposta_lettore(chi, s, caso);
        if (tasto_da < 0 || fotogrammi_passo < tasto_da) return true;
        // The wait a key step announces runs from the key.
        if (fotogrammi_passo == tasto_da) e.inizio[indice] = c.orologio;
        // The program stands still as the step's key goes down: on a stalling machine, or in a
        // frame the section stalls.
        uint32_t ferma = lettore_guida.stallo ? stallo_ms : 0;
        for (const guida_scritta::fotogramma_lungo& f : g.fotogrammi_lunghi)
          if (f.passo == s.numero) ferma = static_cast<uint32_t>(f.ms);
        if (s.tenuto) {
          // A key held until what the step waits for shows ("finché ...") is let go a moment
          // after it shows: at once by the quick reader, 0.6 s after by the slow one, 0.2 to
          // 0.6 s after by the person, who holds it no less than 70 % of the time the step gives.
          // A key held for a written time alone is let go after 70 % of it by the quick reader,
          // 130 % by the slow one, 70 to 130 % by the person. The times run from the key's.
          if (rilasciato) return true;
          const size_t tenere = s.testo.find("tenere premuto");
          const bool finche = tenere != std::string::npos &&
                              s.testo.find("finch", tenere) < s.testo.find(". ", tenere);
          const double scritta = std::max(0.0, attesa_scritta(s.testo));
          if (!premuto) {
            const double quota = chi == lettore::svelto  ? 0.7
                                 : chi == lettore::lento ? 1.3
                                                         : caso.tra(0.7, 1.3);
            const double tenuta = finche ? (chi == lettore::persona ? 0.7 * scritta : 0)
                                         : quota * scritta;
            tenuta_ms = static_cast<uint32_t>(1000 / fotogrammi_secondo *
                                              std::lround(tenuta * fotogrammi_secondo));
          }
          if (finche && segno < 0 && premuto && a.fatto())
            segno =
                programma.tick.ms + 1000 / fotogrammi_secondo *
                                        (chi == lettore::svelto  ? 0
                                         : chi == lettore::lento ? 15
                                                                 : caso.fotogrammi_tra(0.2, 0.6));
          if (premuto && (!finche || segno >= 0)) {
            uint32_t quando = pressione + tenuta_ms;
            if (finche && static_cast<int32_t>(static_cast<uint32_t>(segno) - quando) > 0)
              quando = static_cast<uint32_t>(segno);
            const uint32_t entro = programma.tick.ms + (lettore_guida.stallo ? stallo_ms : 0);
            if (static_cast<int32_t>(quando - entro) <= 0) {
              lascia_a(quando);
              rilasciato = true;
              return true;
            }
          }
          if (tenuto.codice == 0)
            pressione = giu(k, ferma, lettore_guida.stallo ? caso.ms_tra(20, 280) : 20);
          tenuto = k;
        } else if (a.ogni > 0) {
          // Pressed and let go once every written interval: the person's intervals 30 % either
          // side of it.
          if (prossima < 0 || fotogrammi_passo >= prossima) {
            premi(k);
            prossima = fotogrammi_passo +
                       (chi == lettore::persona
                            ? static_cast<int>(std::lround(a.ogni * caso.tra(0.7, 1.3)))
                            : a.ogni);
          }
        } else if (!premuto) {
          premi(k, ferma);
        }
        premuto = true;
        return true;
      },
      4, 40, g.tipo_mezzo);
  e.posizione_finale = c.posizione_treno;
  e.penalita_servizio = c.penalita_servizio;
  e.penalita_conduzione = c.penalita_conduzione;
  e.penalita_linea = c.penalita_linea;
  std::printf("[ help     ] %d frames, %.1f km/h at most (limit %d), from %.0f m to %.0f m%s\n",
              e.fotogrammi, e.massima_kmh, e.tetto_partenza_kmh, e.posizione_iniziale,
              e.posizione_finale, e.fermo ? ", standing" : ", not standing");
  std::printf("[ help     ] codes:");
  for (int codice : e.codici) std::printf(" %d", codice);
  std::printf("; penalties %.1f %.1f %.1f\n", e.penalita_servizio, e.penalita_conduzione,
              e.penalita_linea);
  return e;
}

void verifica_guida(const guida_scritta& g, const esito_guida& e, double velocita_promessa_kmh) {
  ASSERT_EQ(e.scritti.size(), g.attesi.size()) << "numbered steps in \"" << g.titolo << "\"";
  for (size_t i = 0; i < e.scritti.size(); ++i) {
    const passo_scritto& s = e.scritti[i];
    const passo_atteso& a = g.attesi[i];
    EXPECT_EQ(s.numero, static_cast<int>(i + 1));
    EXPECT_EQ(s.tasto.empty(), a.comando == 0) << "step " << s.numero << " " << a.nome;
    if (!s.tasto.empty()) {
      EXPECT_NE(tasto_da_nome(s.tasto).codice, 0) << "step " << s.numero << ": " << s.tasto;
    }
    if (i < e.comandi.size()) {
      EXPECT_EQ(e.comandi[i], a.comando)
          << "step " << s.numero << " (" << a.nome << "): key " << s.tasto;
    }
    // What the step announces it waits for, as long as it took.
    const double scritta = attesa_scritta(s.testo);
    const std::optional<std::pair<double, double>> tra = attesa_scritta_tra(s.testo);
    if (i < e.fine.size() && e.fine[i] >= 0) {
      const double misurata = e.fine[i] - e.inizio[i];
      if (scritta >= 0) {
        EXPECT_LE(std::fabs(misurata - scritta), std::max(3.0, scritta / 3))
            << "step " << s.numero << " (" << a.nome << ") says about " << scritta << " s, took "
            << misurata << " s";
      }
      if (tra) {
        EXPECT_TRUE(misurata >= tra->first - 3 && misurata <= tra->second + 3)
            << "step " << s.numero << " (" << a.nome << ") says " << tra->first << " to "
            << tra->second << " s, took " << misurata << " s";
      }
    }
  }
  ASSERT_EQ(e.comandi_sezione.size(), e.tasti_sezione.size());
  for (size_t i = 0; i < e.tasti_sezione.size(); ++i)
    EXPECT_NE(e.comandi_sezione[i], 0) << "key " << e.tasti_sezione[i] << " is not bound";
  for (const std::string& nome : e.nomi_non_in_cabina)
    ADD_FAILURE() << "\"" << nome << "\" is not printed on the cab";
  for (const std::string& visto : e.non_visti)
    ADD_FAILURE() << "the cab does not show it, " << visto;
  ASSERT_FALSE(e.fallita) << "the instructions stuck at \"" << e.dove << "\" after " << e.fotogrammi
                          << " frames";
  EXPECT_EQ(e.passi_fatti, g.attesi.size());
  EXPECT_GE(e.massima_kmh, velocita_promessa_kmh);
  // Under the start's limit, with room for a reader a little slower than the slowest.
  EXPECT_LT(e.massima_kmh, e.tetto_partenza_kmh - 2);
  EXPECT_GT(e.posizione_finale, e.posizione_iniziale + 50);
  EXPECT_TRUE(e.fermo) << "the train does not come to a stand";
  EXPECT_EQ(e.penalita_servizio, 0);
  EXPECT_EQ(e.penalita_conduzione, 0);
  EXPECT_EQ(e.penalita_linea, 0);
  EXPECT_FALSE(e.frenatura_rs) << "the repeater braked";
}

}  // namespace halvico_test
