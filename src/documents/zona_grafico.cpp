// The speed recorder's chart: the samples of "\scenari\zona.tmp" drawn on a picture of the
// recorder's paper, shown in the document window, kept under a name in the archive "\Zone\" and
// browsed there later; and the offers to take the chart before a run or the program ends.
#include <algorithm>
#include <cmath>
#include <string>
#include <vector>

#include "base/form1_controlli.h"
#include "base/stato_corsa.h"
#include "base/testi.h"
#include "consist/configurazione_treno.h"
#include "documents/documenti.h"
#include "documents/file_documenti.h"
#include "documents/stato_documenti.h"
#include "line/record_codifica.h"
#include "platform/application.h"
#include "platform/boxes.h"
#include "platform/files.h"
#include "platform/forms.h"
#include "platform/numbers.h"
#include "platform/records.h"
#include "platform/text.h"
#include "scenery/core/stato_scenario_vista.h"
#include "shell/input.h"
#include "shell/menu.h"
#include "shell/pausa.h"
#include "vehicles/mezzi.h"

namespace {

constexpr geometria_zona carta_220{"\\bmp\\Zona220.bmp", 225, 1.05, 377, 133};
constexpr geometria_zona carta_180{"\\bmp\\Zona180.bmp", 185, 1.25, 375, 135};

constexpr int dimensione_record = 6;
constexpr int lato_etichetta = 26;  // the scratch square of the hour labels

std::string cartella_archivio() { return stato_corsa.cartella_programma + "\\Zone\\"; }
std::string cartella_temporanea() { return cartella_archivio() + "temp\\"; }
std::string percorso_grafico() { return cartella_temporanea() + "temp.bmp"; }

platform::Colore colore_elemento(int elemento) {
  return static_cast<platform::Colore>(vista.tavolozza[static_cast<size_t>(elemento)].colore);
}

void avviso(const std::string& messaggio) {
  platform::message_box(messaggio, platform::BoxButtons::Ok, platform::BoxIcon::Critical, 1, testo(0));
}

// The samples of the recorder file. A missing file, one that cannot be read or one that ends inside
// a sample is said; the whole samples it holds are drawn.
std::vector<record_zona> leggi_registrazione() {
  std::vector<record_zona> campioni;
  const std::string percorso = percorso_zona();
  const std::string mostrato = platform::host_path(percorso);
  std::string byte;
  if (!platform::read_file(percorso, byte)) {
    avviso(platform::file_exists(percorso)
               ? "Impossibile leggere il file della zona tachigrafica " + mostrato + ": la zona resta vuota."
               : "Manca il file della zona tachigrafica " + mostrato + ": la zona resta vuota.");
    return campioni;
  }
  const size_t resto = byte.size() % dimensione_record;
  if (resto != 0)
    avviso("Il file della zona tachigrafica " + mostrato + " termina con una registrazione incompleta di " +
           std::to_string(resto) + " byte, che non viene disegnata.");
  platform::RecordReader r(byte);
  while (r.remaining() >= dimensione_record) {
    record_zona z;
    leggi_record_zona(r, z);
    campioni.push_back(z);
  }
  return campioni;
}

// The turns of the paper line: where the paper position stops rising, the top sample is taken to
// 500; where it stops falling, the bottom sample to 0. Done on the samples in memory; the recorder
// file keeps what was recorded.
void correggi_inversioni(std::vector<record_zona>& campioni) {
  StatoDocumenti& d = stato_documenti;
  if (campioni.empty()) return;
  d.registrazione_zona_precedente = campioni[0];
  int direzione = 0;
  for (size_t i = 1; i < campioni.size(); ++i) {
    record_zona& precedente = d.registrazione_zona_precedente;
    const record_zona& r = campioni[i];
    if (direzione == 1 && r.carta < precedente.carta) precedente.carta = 500;
    if (direzione == -1 && r.carta > precedente.carta) precedente.carta = 0;
    campioni[i - 1] = precedente;
    direzione = (r.carta > precedente.carta) - (r.carta < precedente.carta);
    precedente = r;
  }
}

// One trace of the chart: a segment from its last point to each new one, nothing while its last
// row is 0 (the first sample only sets where it starts).
struct traccia {
  platform::Punto ultimo{zona_colonna_iniziale, 0};
  void a(platform::Surface& zona, int32_t colonna, int32_t riga) {
    const platform::Punto nuovo{colonna, riga};
    if (ultimo.y != 0) {
      const platform::Punto segmento[2] = {ultimo, nuovo};
      zona.polyline(segmento, 2);
    }
    ultimo = nuovo;
  }
};

// The hour written in the scratch square and copied a quarter turn clockwise into the chart,
// centred on column x, rows 20 to 40.
void etichetta_ora(platform::Surface& zona, double x, int ora) {
  platform::Surface& p = stato_documenti.Picture1;
  const platform::Colore colore = colore_elemento(elemento::zona_orologio);
  if (p.width() != lato_etichetta) p.resize(lato_etichetta, lato_etichetta);
  p.back_color = 0xFFFFFF;
  p.clear();
  p.fore_color = colore;
  p.font_name = "arial";
  p.font_size = 10;
  p.font_bold = false;
  p.draw_text(std::to_string(ora), {0, 0, 20, 20},
              platform::DT_CENTER | platform::DT_VCENTER | platform::DT_SINGLELINE | platform::DT_NOCLIP);
  for (int i = 0; i <= 20; ++i)
    for (int j = 0; j <= 20; ++j) {
      const platform::Colore c = p.get_pixel(i, j);
      if (platform::red_of(c) < 248 || platform::green_of(c) < 248 || platform::blue_of(c) < 248)
        zona.set_pixel(platform::round_i32(x + 10 - j), 20 + i, colore);
    }
}

// The chart could not be shown: the menus come back and a wait for its viewer ends.
void rinuncia_grafico() {
  stato_documenti.zona_modo = 0;
  stato_documenti.zona_chiusa = 1;
  menu_attiva();
}

// A name for the archive is one file name in "\Zone\": no folder separators, no "..", no wildcards
// and no character a file name cannot hold.
bool nome_zona_valido(const std::string& nome) {
  if (nome.find("..") != std::string::npos) return false;
  for (const char c : nome)
    if (static_cast<unsigned char>(c) < 32 || std::string("\\/:*?\"<>|").find(c) != std::string::npos) return false;
  return true;
}

// A chart of that name, with any extension (or none), is in the archive.
bool nome_zona_presente(const std::string& nome) {
  return !platform::list_files(cartella_archivio(), nome).empty() ||
         !platform::list_files(cartella_archivio(), nome + ".*").empty();
}

}  // namespace

geometria_zona zona_geometria() {
  const voci_mezzo* mezzo = voci_mezzo_attivo();
  if (mezzo != nullptr && mezzo->carta_zona == carta_220.carta) return carta_220;
  return carta_180;
}

bool zona_crea_immagine() {
  StatoDocumenti& d = stato_documenti;
  const geometria_zona g = zona_geometria();
  std::vector<record_zona> campioni = leggi_registrazione();
  correggi_inversioni(campioni);

  const std::string sfondo = stato_corsa.cartella_programma + g.carta;
  platform::Surface& zona = d.Zona;
  if (!zona.load_bitmap(sfondo)) {
    avviso("Impossibile leggere la carta della zona tachigrafica " + platform::host_path(sfondo) + ".");
    return false;
  }
  const int larghezza_carta = zona.width();

  traccia velocita, carta, eventi[4];
  double x = zona_colonna_iniziale;
  int ultima_ora = -1;
  for (const record_zona& r : campioni) {
    zona.fore_color = colore_elemento(elemento::zona_pennino);
    x += zona_colonne_per_record;
    const int32_t colonna = platform::round_i32(x);

    const double kmh = std::min(r.velocita * 3.6 / 100, g.velocita_massima);
    if (velocita.ultimo.y < 1) ultima_ora = r.ora;
    velocita.a(zona, colonna, g.riga_velocita_zero - platform::round_i32(kmh * g.pixel_per_kmh));
    carta.a(zona, colonna, g.riga_carta_zero - platform::round_i32(r.carta * zona_pixel_per_carta));
    if (r.ora != ultima_ora) etichetta_ora(zona, x, r.ora);

    const int32_t* righe = zona_righe_eventi;
    eventi[0].a(zona, colonna, (r.segnali & 2) ? righe[0] + 8 : (r.segnali & 1) ? righe[0] - 8 : righe[0]);
    eventi[1].a(zona, colonna, (r.segnali & 8) ? righe[1] + 8 : (r.segnali & 4) ? righe[1] - 8 : righe[1]);
    eventi[2].a(zona, colonna, (r.segnali & 16) ? righe[2] - 8 : righe[2]);
    eventi[3].a(zona, colonna, righe[3]);

    // Near the right edge the paper goes on: one more paper's width.
    if (x > zona.width() - 30) {
      const int nuova = zona.width() + larghezza_carta;
      zona.resize(nuova, zona.height());
      if (d.Zona_copia.load_bitmap(sfondo))
        zona.bitblt(nuova - larghezza_carta, 0, larghezza_carta, zona.height(), d.Zona_copia, 0, 0);
    }
    ultima_ora = r.ora;
  }
  zona.refresh();

  platform::make_folder(cartella_temporanea());
  if (!zona.save_bitmap(percorso_grafico())) {
    avviso("Impossibile scrivere la zona tachigrafica " + platform::host_path(percorso_grafico()) + ".");
    return false;
  }
  return true;
}

void zona_estrai_Click() {
  ControlliForm1& f = controlli_form1();
  StatoDocumenti& d = stato_documenti;
  f.zona_estrai.set_enabled(false);
  f.zona_inserisci.set_enabled(true);
  zona_chiudi_file();
  menu_disattiva();
  platform::form1().refresh();
  // A chart of an earlier run left unsaved is not shown for this one.
  platform::remove_file(percorso_grafico());
  if (!zona_crea_immagine()) {
    rinuncia_grafico();
    return;
  }
  d.zona_nome_proposto = testo(554) + stato_corsa.nome_percorso + "_" + stato_corsa.nome_treno;
  d.zona_modo = 1;
  zona_visualizza("temp.bmp");
}

void zona_visualizza(const std::string& nome_file) {
  ControlliForm1& f = controlli_form1();
  StatoDocumenti& d = stato_documenti;
  chiudi_finestre();
  const std::string percorso = (d.zona_modo == 1 ? cartella_temporanea() : cartella_archivio()) + nome_file;
  if (!f.Image1.load_picture(percorso)) {
    // Gone since it was listed, or a picture that does not decode: said, and the view stays.
    avviso_documento(platform::file_exists(percorso) ? documento_caricato::illeggibile : documento_caricato::mancante,
                     percorso);
    if (d.zona_modo == 1) rinuncia_grafico();
    return;
  }
  disponi_riquadro_immagine();
  f.Command2.set_visible(d.zona_modo != 1);
  f.Command3.set_visible(d.zona_modo != 1);
  f.Picture12.set_visible(true);
  f.Label1.set_visible(true);
  f.Command17[0].set_visible(false);
  f.Command17[1].set_visible(false);
  f.Command1.set_visible(false);
  f.stampa_.set_enabled(false);
  scrivi_titolo_documento(d.zona_modo == 1 ? testo(548) : nome_file);
}

void zona_chiudi_grafico_preso() {
  StatoDocumenti& d = stato_documenti;
  for (;;) {
    const std::string nome = platform::input_box(testo(550), testo(556), d.zona_nome_proposto);
    if (platform::trim(nome).empty()) break;
    if (!nome_zona_valido(nome)) {
      avviso("Il nome \"" + nome + "\" non si pu\xF2 usare per una zona tachigrafica: non deve contenere \"..\" "
             "n\xE9 i caratteri \\ / : * ? \" < > |.");
      continue;
    }
    if (nome_zona_presente(nome) &&
        platform::message_box(testo(552), platform::BoxButtons::YesNo, platform::BoxIcon::Question, 2,
                              testo(0)) == platform::kBoxNo)
      continue;
    const std::string destinazione = cartella_archivio() + nome + ".bmp";
    std::string byte;
    platform::make_folder(cartella_archivio());
    if (platform::read_file(percorso_grafico(), byte) && platform::write_file_atomic(destinazione, byte))
      platform::remove_file(percorso_grafico());
    else
      avviso("Impossibile conservare la zona tachigrafica in " + platform::host_path(destinazione) + ": resta in " +
             platform::host_path(percorso_grafico()) + ".");
    break;
  }
  menu_attiva();
  d.zona_chiusa = 1;
}

void zona_archivio_Click() {
  ControlliForm1& f = controlli_form1();
  stato_documenti.zona_modo = 2;
  f.Frame1.set_caption(testo(546));
  f.File1.set_pattern("*.bmp;*.rle;*.wmf;*.gif;*.jpg");
  f.File1.refresh_list();
  f.File1.set_path(stato_corsa.cartella_programma + "\\Zone");
  f.Frame1.set_visible(true);
  f.Label7.set_caption(f.File1.file_name());
}

void visualizza_zona_prima_di_uscire(int32_t& modo) {
  ControlliForm1& f = controlli_form1();
  StatoDocumenti& d = stato_documenti;
  if (!f.zona_estrai.enabled()) return;
  if (modo == 0) {
    if (platform::message_box(testo(558), platform::BoxButtons::YesNo, platform::BoxIcon::Question, 1,
                              testo(0)) == platform::kBoxNo)
      return;
  } else if (modo != 1) {
    return;
  }
  cancella_frame_configurazione();
  pausa_simulazione(1);
  d.zona_chiusa = 0;
  zona_estrai_Click();
  while (d.zona_chiusa != 1 && stato_corsa.fine_ciclo_guida != 1) {
    platform::wait_for_events(100);
    finestra_conferma_spostamento();
  }
}

void visualizza_zona_prima_di_uscire_dal_programma() {
  if (!controlli_form1().zona_estrai.enabled()) return;
  if (platform::message_box(testo(558), platform::BoxButtons::YesNo, platform::BoxIcon::Question, 1, testo(0)) ==
      platform::kBoxNo)
    return;
  cancella_frame_configurazione();
  stato_documenti.zona_chiusa = 0;
  zona_estrai_Click();
  Command19_Click();
}
