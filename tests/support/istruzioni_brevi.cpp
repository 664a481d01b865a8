#include "support/istruzioni_brevi.h"

#include <gtest/gtest.h>

#include <cctype>
#include <cstdint>
#include <utility>

#include "base/stato_corsa.h"
#include "base/tasti.h"
#include "platform/files.h"
#include "platform/keys.h"

namespace halvico_test {

namespace {

bool finisce_con(const std::string& testo, const std::string& coda) {
  return testo.size() >= coda.size() && testo.compare(testo.size() - coda.size(), coda.size(), coda) == 0;
}

// The paragraph's step with the bold run that follows "tasto " as its key.
passo_scritto passo_di(const platform::RtfParagraph& p, int numero) {
  passo_scritto s;
  s.numero = numero;
  std::string prima;
  for (const platform::RtfRun& r : p.runs) {
    if (r.bold && s.tasto.empty() && finisce_con(prima, "tasto ")) {
      s.tasto = r.text;
      s.tenuto = finisce_con(prima, "tenere premuto il tasto ");
    }
    prima += r.text;
  }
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

}  // namespace

void leggi_istruzioni_brevi(platform::RtfDocument& doc) {
  std::string rtf, errore;
  ASSERT_TRUE(platform::read_file(std::string(HALVICO_PROGRAM_DIR) + "/help/istruzioni brevi.rtf", rtf));
  ASSERT_TRUE(platform::read_rtf(rtf, doc, errore)) << errore;
}

std::string testo_di(const platform::RtfParagraph& p) {
  std::string testo;
  for (const platform::RtfRun& r : p.runs) testo += r.text;
  return testo;
}

std::vector<passo_scritto> passi_scritti(const platform::RtfDocument& doc, const std::string& titolo) {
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

std::string tasto_durante_la_corsa(const platform::RtfDocument& doc, const std::string& titolo) {
  for (size_t i = inizio_sezione(doc, titolo); i < doc.paragraphs.size(); ++i)
    if (testo_di(doc.paragraphs[i]).rfind("Durante la corsa", 0) == 0) return passo_di(doc.paragraphs[i], 0).tasto;
  return "";
}

tasto_scritto tasto_da_nome(std::string nome) {
  tasto_scritto t;
  const std::pair<const char*, int> prefissi[] = {
      {"Ctrl+", platform::kCtrlMask}, {"Maiusc+", platform::kShiftMask}, {"Alt+", platform::kAltMask}};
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
      {"Ins", platform::VK_INSERT},      {"Backspace", platform::VK_BACK}, {"Barra spaziatrice", platform::VK_SPACE},
      {"Freccia su", platform::VK_UP},   {"Freccia gi\xF9", platform::VK_DOWN},
      {"Freccia gi\xC3\xB9", platform::VK_DOWN},  // as the rich-text reader gives it, in UTF-8
      {"Freccia destra", platform::VK_RIGHT}, {"Freccia sinistra", platform::VK_LEFT}};
  for (const auto& [n, codice] : nomi)
    if (nome == n) t.codice = codice;
  if (nome.size() == 1 && std::isalnum(static_cast<unsigned char>(nome[0])))
    t.codice = std::toupper(static_cast<unsigned char>(nome[0]));
  return t;
}

int comando_del_tasto(const tasto_scritto& t) {
  for (int n = 1; n <= ultimo_comando_tasti; ++n)
    if (comando_tasti_valido(n) &&
        test_tasto_comando(stato_corsa.tasti[static_cast<size_t>(n)], static_cast<int16_t>(t.codice),
                           static_cast<int16_t>(t.maiuscole)))
      return n;
  return 0;
}

std::vector<int> comandi_dei_passi(const std::vector<passo_scritto>& scritti) {
  std::vector<int> comandi;
  for (const passo_scritto& s : scritti) comandi.push_back(s.tasto.empty() ? 0 : comando_del_tasto(tasto_da_nome(s.tasto)));
  return comandi;
}

void verifica_comandi(const std::vector<int>& comandi, const std::vector<passo_scritto>& scritti,
                      const std::vector<passo_atteso>& attesi) {
  ASSERT_EQ(comandi.size(), attesi.size());
  ASSERT_EQ(scritti.size(), attesi.size());
  for (size_t i = 0; i < attesi.size(); ++i)
    EXPECT_EQ(comandi[i], attesi[i].comando) << "step " << i + 1 << " (" << attesi[i].nome << "): key "
                                             << scritti[i].tasto;
}

}  // namespace halvico_test
