// Scenario messages and written orders. A message object opens the text window over the lower edge
// of the view, at once or once the train stands, possibly pausing the run or ending it; a
// written-order object hands the driver a document after a delay that runs only at standstill.
// Entry 0 of the pending orders belongs to the sudden closure's order alone, so an ordinary order
// is never overwritten by it: ordinary orders wait in entries 1 and 2.
#include <algorithm>
#include <cctype>
#include <cmath>
#include <cstddef>
#include <string>

#include "documents/documenti.h"
#include "documents/stato_documenti.h"
#include "line/fermate.h"
#include "line/linea.h"
#include "line/messaggi_moduli.h"
#include "line/oggetti_scenario.h"
#include "line/riquadri_corsa.h"
#include "line/stato_linea.h"
#include "line/stazioni.h"
#include "line/tipi_oggetto.h"
#include "platform/boxes.h"
#include "platform/clock.h"
#include "platform/files.h"
#include "platform/text.h"
#include "base/form1_controlli.h"
#include "base/funzioni_comuni.h"
#include "shell/input.h"
#include "shell/riquadri.h"
#include "base/stato_corsa.h"

namespace {

constexpr double messaggio_fino_a_chiusura = 10000;

bool numero_messaggio_valido(int32_t n) { return n >= 1 && n < numero_file_messaggi; }

std::string prefisso_file_scenario() {
  const StatoCorsa& c = stato_corsa;
  return c.cartella_programma + "\\scenari\\" + c.nome_percorso + "_" + c.nome_treno + "_";
}

bool sezione_con_messaggio(int32_t s) {
  int slot = 0;
  return trova_oggetto_sezione(s, oggetto_messaggio, slot);
}

void nascondi_finestra_messaggio() {
  ControlliForm1& f = controlli_form1();
  f.RichTextBox2.set_visible(false);
  f.Command17[2].set_visible(false);
}

// The message window waits for a new message: shown until closed, at its height.
void prepara_messaggio(int32_t indice, int32_t altezza) {
  StatoLinea& l = stato_linea;
  nascondi_finestra_messaggio();
  l.indice_messaggio = indice;
  l.durata_messaggio = messaggio_fino_a_chiusura;
  l.altezza_messaggio = altezza == 0 ? 75 : altezza;
}

// Takes the message object of the train's section, or lets the next one be taken once the train
// is clear of message objects within two sections on each side.
void prendi_messaggio(int32_t s) {
  StatoLinea& l = stato_linea;
  int slot = 0;
  if (trova_oggetto_sezione(s, oggetto_messaggio, slot)) {
    if (l.messaggio_in_zona != 0) return;
    const record_oggetto_linea& o = l.tratte[static_cast<size_t>(s)].oggetti[static_cast<size_t>(slot)];
    if (!numero_messaggio_valido(o.p1)) return;  // a number no message file can have
    l.messaggio_in_zona = 1;
    prepara_messaggio(o.p1, o.p4);
    l.durata_messaggio = o.p5 == 0 ? messaggio_fino_a_chiusura : std::pow(double(o.p5), 1.5);
    l.messaggio_attende_fermata = o.p2;
    l.messaggio_con_pausa = o.p3;
    l.messaggio_termina_corsa = o.p2 == 2 ? 1 : 0;
    if (l.messaggio_con_pausa == 1 && l.messaggio_attende_fermata == 0) {
      l.messaggio_con_pausa = 0;
      stato_corsa.richiesta_pausa = -1;
    }
  } else if (l.messaggio_in_zona == 1) {
    if (!sezione_con_messaggio(s + 1) && !sezione_con_messaggio(s - 1) && !sezione_con_messaggio(s + 2) &&
        !sezione_con_messaggio(s - 2))
      l.messaggio_in_zona = 0;
  }
}

// The largest message file read: a message fills a window a few lines high, and a text much longer
// would hold the window while it is laid out.
constexpr size_t messaggio_massimo = size_t{256} << 10;
constexpr int32_t altezza_messaggio_massima = 297;

// Opens the window with the message file: plain text for a ".txt" name, else rich text shown as
// its plain text. A message whose file is missing is dropped and the run goes on; one that is there
// but cannot be read within the cap shows a line naming it instead.
void apri_finestra_messaggio() {
  StatoLinea& l = stato_linea;
  ControlliForm1& f = controlli_form1();
  int32_t altezza = l.altezza_messaggio == 0 ? 75 : l.altezza_messaggio;
  // The window stands on the view's lower edge and within it: a height the view cannot hold is held
  // to 1..297 pixels.
  if (altezza < 1 || altezza > altezza_messaggio_massima) {
    platform::log_note("Altezza del messaggio " + std::to_string(altezza) + " fuori campo, limitata");
    altezza = std::clamp(altezza, 1, altezza_messaggio_massima);
  }
  // With its close button above its right end, or at the nearest place that leaves the cab's
  // instruments in sight.
  f.RichTextBox2.set_height(altezza);
  f.Command17[2].set_height(22);
  const int32_t pulsante = 22 - 1;
  const rettangolo_finestra r =
      posto_riquadro(0, 297 - altezza - pulsante, f.RichTextBox2.width(), altezza + pulsante);
  f.RichTextBox2.move(r.sinistra, r.alto + pulsante);
  f.Command17[2].move(r.sinistra + f.RichTextBox2.width() - f.Command17[2].width(), r.alto);

  const std::string nome =
      numero_messaggio_valido(l.indice_messaggio) ? l.file_messaggi_scenario[size_t(l.indice_messaggio)] : "";
  const std::string percorso = prefisso_file_scenario() + nome;
  std::string dati;
  const bool letto = !nome.empty() && platform::read_file(percorso, dati, messaggio_massimo);
  if (!letto && (nome.empty() || !platform::file_exists(percorso))) {
    l.durata_messaggio = 0;
    l.indice_messaggio = 0;
    return;
  }
  const bool testo_semplice = platform::to_lower(nome).find(".txt") != std::string::npos;
  const std::string testo_messaggio =
      !letto           ? "\"" + platform::host_path(percorso).append("\": impossibile leggere il file.")
      : testo_semplice ? dati
                       : testo_da_rtf(dati);
  if (l.messaggio_termina_corsa == 1) {
    // The notice ends the run once: the message must not be loaded again by the pause wait.
    l.durata_messaggio = 0;
    avviso_fine_corsa(testo_messaggio);
    return;
  }
  f.RichTextBox2.set_text(testo_messaggio);
  f.RichTextBox2.set_visible(true);
  f.Command17[2].set_visible(true);
}

// Hands over the order waiting in entry k: listed among the train documents and shown; it closes an
// order message still open and may authorise passing a closed signal. With the list full the order
// is handed over without being listed.
void consegna_modulo(size_t k) {
  StatoLinea& l = stato_linea;
  StatoDocumenti& d = stato_documenti;
  l.ritardi_moduli[k] = 0;
  const int32_t numero = l.moduli_in_attesa[k];
  const std::string nome = numero >= 1 && numero < numero_file_moduli ? l.file_moduli_scenario[size_t(numero)] : "";
  if (!nome.empty()) {
    size_t j = 1;
    while (j < d.documenti_treno.size() && !d.documenti_treno[j].empty()) ++j;
    if (j < d.documenti_treno.size()) {
      d.documenti_treno[j] = nome;
      menu_attiva_documenti_treno();
      chiudi_finestre();
      controlli_form1().Picture2.set_visible(false);
      d.gruppo_documenti = 0;
      d.indice_documento_treno = static_cast<int32_t>(j);
      documenti_visualizza(prefisso_file_scenario() + nome);
    }
  }
  l.durata_messaggio = 0;
  if (l.modulo_autorizza_supero == 1) l.autorizzazione_supero = 1;
  l.moduli_in_attesa[k] = 0;
  l.modulo_dopo_chiusura = 0;
}

}  // namespace

std::string testo_da_rtf(const std::string& rtf) {
  std::string testo;
  int profondita = 0;
  int salta_da = -1;  // the depth of a group whose text is not shown (font table, pictures, ...)
  for (size_t i = 0; i < rtf.size(); ++i) {
    const char ch = rtf[i];
    if (ch == '{') {
      ++profondita;
      if (salta_da < 0 && i + 2 < rtf.size() && rtf[i + 1] == '\\' && rtf[i + 2] == '*') salta_da = profondita;
      continue;
    }
    if (ch == '}') {
      if (profondita == salta_da) salta_da = -1;
      --profondita;
      continue;
    }
    if (ch == '\r' || ch == '\n') continue;
    if (ch != '\\') {
      if (salta_da < 0) testo += ch;
      continue;
    }
    if (i + 1 >= rtf.size()) break;
    const char dopo = rtf[i + 1];
    if (dopo == '\\' || dopo == '{' || dopo == '}') {
      if (salta_da < 0) testo += dopo;
      ++i;
      continue;
    }
    if (dopo == '\'') {  // a character by its code
      int codice = 0;
      bool valido = i + 3 < rtf.size();
      for (size_t h = i + 2; valido && h < i + 4; ++h) {
        const char x = static_cast<char>(std::tolower(static_cast<unsigned char>(rtf[h])));
        valido = std::isxdigit(static_cast<unsigned char>(x)) != 0;
        codice = codice * 16 + (x <= '9' ? x - '0' : x - 'a' + 10);
      }
      if (valido && salta_da < 0) testo += static_cast<char>(codice);
      i += 3;
      continue;
    }
    if (dopo == '~') {
      if (salta_da < 0) testo += ' ';
      ++i;
      continue;
    }
    size_t j = i + 1;
    while (j < rtf.size() && std::isalpha(static_cast<unsigned char>(rtf[j]))) ++j;
    const std::string parola = rtf.substr(i + 1, j - i - 1);
    if (j < rtf.size() && (rtf[j] == '-' || std::isdigit(static_cast<unsigned char>(rtf[j])))) {
      ++j;
      while (j < rtf.size() && std::isdigit(static_cast<unsigned char>(rtf[j]))) ++j;
    }
    if (j < rtf.size() && rtf[j] == ' ') ++j;
    i = parola.empty() ? i + 1 : j - 1;
    if (salta_da >= 0) continue;
    if (parola == "fonttbl" || parola == "colortbl" || parola == "stylesheet" || parola == "info" ||
        parola == "pict" || parola == "header" || parola == "footer")
      salta_da = profondita;
    else if (parola == "par" || parola == "line")
      testo += "\r\n";
    else if (parola == "tab")
      testo += '\t';
  }
  while (testo.size() >= 2 && testo.compare(testo.size() - 2, 2, "\r\n") == 0) testo.resize(testo.size() - 2);
  return testo;
}

void ogg_messaggio() {
  StatoLinea& l = stato_linea;
  StatoCorsa& c = stato_corsa;
  ControlliForm1& f = controlli_form1();
  prendi_messaggio(sezione_posizione(c.posizione_treno));

  if (l.messaggio_attende_fermata == 1) {
    if (c.velocita_treno != 0) return;
    l.messaggio_attende_fermata = 0;
    if (l.messaggio_con_pausa == 1) {
      l.messaggio_con_pausa = 0;
      c.richiesta_pausa = -1;
    }
    return;
  }
  if (l.durata_messaggio > 0) {
    if (c.pausa != -1) l.durata_messaggio = valore_massimo(l.durata_messaggio - c.passo_tempo, 0.0);
    if (!f.RichTextBox2.visible() && l.segnale_superato_chiuso == 0) apri_finestra_messaggio();
  } else if (f.RichTextBox2.visible() || f.Command17[2].visible()) {
    nascondi_finestra_messaggio();
    l.indice_messaggio = 0;
    l.messaggio_dopo_chiusura = 0;
  }
}

void ogg_nuovo_modulo() {
  StatoLinea& l = stato_linea;
  StatoCorsa& c = stato_corsa;
  const int32_t s = sezione_posizione(c.posizione_treno);
  // The first free entry after the closure's; the last one when none is free, which then takes
  // nothing.
  size_t k = 1;
  while (k + 1 < l.moduli_in_attesa.size() && l.moduli_in_attesa[k] != 0) ++k;
  int slot = 0;
  if (trova_oggetto_sezione(s, oggetto_nuovo_modulo, slot) && l.moduli_in_attesa[k] == 0) {
    record_oggetto_linea& o = l.tratte[static_cast<size_t>(s)].oggetti[static_cast<size_t>(slot)];
    // An order without a document the scenario can have stays on the line, ignored.
    if (o.p1 >= 1 && o.p1 < numero_file_moduli) {
      if (o.p2 > 0 && numero_messaggio_valido(o.p2)) {
        prepara_messaggio(o.p2, o.p4);
        l.messaggio_attende_fermata = 1;
        l.messaggio_con_pausa = 0;
      }
      l.ritardi_moduli[k] = std::pow(double(o.p5), 1.5);
      if (l.ritardi_moduli[k] == 0) l.ritardi_moduli[k] = 10 + 110 * platform::random_uniform();
      l.moduli_in_attesa[k] = o.p1;
      if (l.modulo_autorizza_supero == 0) l.modulo_autorizza_supero = o.p3;
      o.tipo = oggetto_vuoto;
    }
  }

  for (size_t j = 0; j < l.ritardi_moduli.size(); ++j) {
    if (l.ritardi_moduli[j] > 0) {
      if (c.pausa != -1 && c.velocita_treno == 0) l.ritardi_moduli[j] -= c.passo_tempo;
      if (l.ritardi_moduli[j] <= 0 && l.segnale_superato_chiuso == 0) consegna_modulo(j);
    }
    // The stop cannot end while an order is awaited at the station.
    const record_stazione* st = c.stazione_corrente > 0 ? stazione_da_indice(c.stazione_corrente) : nullptr;
    if (l.ritardi_moduli[j] > 0 && st != nullptr && c.posizione_treno_intera < st->fine + 20) {
      l.sosta_terminata = 0;
      l.tempo_sosta_residuo = tempo_sosta_casuale();
    }
  }
}
