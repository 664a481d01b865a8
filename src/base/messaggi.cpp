/*
 * Builds the program's message boxes and gathers the notes of a load in stato_corsa. Both fatal
 * routines end in errore_fatale, which needs the text table and calls the connected release if
 * there is one. Notes pile up through nota_caricamento until mostra_note_caricamento shows them or
 * azzera_note_caricamento drops them.
 */
#include "base/messaggi.h"

#include "base/stato_corsa.h"
#include "base/testi.h"
#include "platform/application.h"
#include "platform/boxes.h"
#include "platform/files.h"

namespace {

void (*rilascio_fatale)() = nullptr;

}  // namespace

void collega_rilascio_fatale(void (*rilascio)()) { rilascio_fatale = rilascio; }

void errore_fatale(const std::string& messaggio) {
  platform::message_box(testo(12) + messaggio, platform::BoxButtons::Ok, platform::BoxIcon::None, 1,
                        testo(0));
  // The pointer is null until the shell connects it, so an earlier fatal error skips the release
  // and still ends the program.
  if (rilascio_fatale != nullptr) rilascio_fatale();
  platform::end_program(1);
}

void errore_fatale_file(const std::string& codice, const std::string& percorso,
                        const std::string& secondo) {
  std::string messaggio = codice + "\r\n" + testo(90);
  for (const std::string* p : {&percorso, &secondo})
    if (!p->empty()) messaggio += "\r\n" + platform::host_path(*p);
  errore_fatale(messaggio);
}

std::string messaggio_errore_caricamento(int n, int scenario_caricato) {
  return std::to_string(n) + "\r\n" + testo(scenario_caricato == 1 ? 148 : 150);
}

void nota_caricamento(const std::string& nota) {
  platform::log_note(nota);
  stato_corsa.note_caricamento.push_back(nota);
}

void azzera_note_caricamento() { stato_corsa.note_caricamento.clear(); }

void mostra_note_caricamento() {
  std::vector<std::string>& note = stato_corsa.note_caricamento;
  if (note.empty()) return;
  std::string testo_note = "Valori dei file fuori campo, limitati o non usati:";
  for (const std::string& n : note) testo_note += "\r\n" + n;
  note.clear();
  platform::message_box(testo_note, platform::BoxButtons::Ok, platform::BoxIcon::Information, 1, testo(0));
}
