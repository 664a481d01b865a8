// The short instructions as a test reads them: the numbered steps of one of their sections (the key
// each step names in bold after "tasto", and whether it is held), the key of the rule for the whole
// run that follows them, a key as the key lists write it, and the command the running program binds
// to it.
#pragma once

#include <functional>
#include <string>
#include <vector>

#include "platform/rtf.h"

namespace halvico_test {

// A step as the instructions write it: its number, the key named after "tasto" in bold (empty for a
// step that only waits) and whether the key is to be held ("tenere premuto il tasto").
struct passo_scritto {
  int numero = 0;
  std::string tasto;
  bool tenuto = false;
};

// What a test expects of a written step: what it is about, the command its key gives (0 for a
// step that waits), what the cab shows once it took, as the program holds it, and the frames it
// may take.
struct passo_atteso {
  const char* nome;
  int comando;
  std::function<bool()> fatto;
  int limite_fotogrammi;
};

// The short instructions as the build stages them in the program folder, which the help menu
// shows ("help/istruzioni brevi.rtf"), read and parsed into `doc`; a test failure when they are not
// there or do not parse.
void leggi_istruzioni_brevi(platform::RtfDocument& doc);

// The text of a paragraph, its runs joined.
std::string testo_di(const platform::RtfParagraph& p);

// The numbered paragraphs ("12. ...") of the section whose heading paragraph begins with `titolo`,
// up to the first paragraph that is not numbered; with `titolo` empty, those of the first numbered
// run of the document.
std::vector<passo_scritto> passi_scritti(const platform::RtfDocument& doc, const std::string& titolo = "");

// The rule for the whole run that follows a section's steps ("Durante la corsa: ..."), the first at
// or after the section's heading: its key.
std::string tasto_durante_la_corsa(const platform::RtfDocument& doc, const std::string& titolo = "");

// A key as the key lists write it ("Ctrl+C", "Maiusc+O", "Freccia su", "Backspace", "J"): its code
// and shift bits; code 0 when the name is not a key.
struct tasto_scritto {
  int codice = 0, maiuscole = 0;
};
tasto_scritto tasto_da_nome(std::string nome);

// The command the running program binds to a key (0: none).
int comando_del_tasto(const tasto_scritto& t);

// The commands the running program binds to the written steps' keys, one a step (0 for a step that
// only waits); read once the vehicle's key file is loaded.
std::vector<int> comandi_dei_passi(const std::vector<passo_scritto>& scritti);

// Each written step's key gives the command its expected step names (`comandi` as
// comandi_dei_passi read them), as many steps written as expected.
void verifica_comandi(const std::vector<int>& comandi, const std::vector<passo_scritto>& scritti,
                      const std::vector<passo_atteso>& attesi);

}  // namespace halvico_test
