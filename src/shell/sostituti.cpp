// Stand-ins for routines of subsystems that are not built yet (one each, replaced as they land).
#include "shell/sostituti.h"

#include "platform/files.h"
#include "platform/forms.h"
#include "shell/ciclo_guida_vuoto.h"
#include "shell/finestre.h"
#include "shell/form1_controlli.h"
#include "shell/menu.h"
#include "shell/stato_corsa.h"

// Restores the looping sounds of the vehicle (the sound engine).
void suoni_ripristina() {}

// Restores a saved snapshot (the saved scenarios).
void carica_scenario_salvato() {}
// Offers the running speed-recorder chart before a run ends (the speed recorder).
void visualizza_zona_prima_di_uscire(int32_t&) {}
// Offers the running speed-recorder chart before the program ends (the speed recorder).
void visualizza_zona_prima_di_uscire_dal_programma() {}
// Closes the speed-recorder file (the speed recorder).
void zona_chiudi_file() {}
// The documents' shared values (the documents).
StatoDocumenti stato_documenti;
// Hides the document windows (the documents).
void documenti_nascondi() {}
// The train documents menu from the list (the documents).
void menu_attiva_documenti_treno() {
  ControlliForm1& f = controlli_form1();
  const auto& lista = stato_documenti.documenti_treno;
  f.documenti_treno_.set_enabled(!lista[0].empty());
  if (lista[0].empty()) return;
  for (size_t i = 0; i < lista.size(); ++i) {
    f.d_[i].set_caption(documento_nome(lista[i]));
    f.d_[i].set_visible(!lista[i].empty());
    f.d_[i].set_checked(false);
  }
}
// The menu caption of a document file name (the documents).
std::string documento_nome(const std::string& voce) {
  return voce;
}

// Opens the desk's serial port (the driving desk).
void banco_apri_porta_seriale() {}
// Enables the desk menus (the driving desk).
void banco_attiva_menu() {}
// Closes the desk's serial port (the driving desk).
void banco_chiudi_porta_seriale() {}
// Seconds since the last accepted desk frame (the driving desk).
double& banco_tempo_senza_dati() {
  static double secondi = 0;
  return secondi;
}

// Writes the information panels (the information panels).
void scrivi_informazioni() {}

// The number of installed printers (the printing).
int numero_stampanti() {
  return 0;
}

// The values the vehicles share (the vehicle modules).
StatoMezzo stato_mezzo;
std::vector<EventoVeicolo>& eventi_veicolo() {
  static std::vector<EventoVeicolo>* eventi = new std::vector<EventoVeicolo>;
  return *eventi;
}
namespace {
void nota(const char* mezzo, const std::string& evento, int16_t tasto = 0, int16_t maiuscole = 0,
          float x = 0, float y = 0) {
  eventi_veicolo().push_back({mezzo, evento, tasto, maiuscole, x, y});
}
using i16 = int16_t;
}  // namespace

// The driving loops, cab redraws and input handlers of the vehicles; until they exist every type
// runs the empty loop and its handlers only note what reached them.
namespace e444r {
constexpr char m[] = "444R";
void ciclo_guida() {
  ciclo_guida_vuoto();
}
void ridisegna_cabina_completa() {}
void suoni_aggiorna() {}
void gestisci_tasto_premuto(i16 k, i16 s) { nota(m, "KeyDown", k, s); }
void gestisci_tasto_rilasciato(i16 k, i16 s) { nota(m, "KeyUp", k, s); }
void gestisci_mouse_premuto(i16 b, i16 s, float x, float y) { nota(m, "MouseDown", b, s, x, y); }
void gestisci_mouse_rilasciato(i16 b, i16 s, float x, float y) { nota(m, "MouseUp", b, s, x, y); }
void carica_posizioni_cabina(const std::string& p) { nota(m, "carica_posizioni_cabina " + p); }
void carica_immagini_cabina() { nota(m, "carica_immagini_cabina"); }
}  // namespace e444r
namespace e646 {
constexpr char m[] = "646";
void ciclo_guida() {
  ciclo_guida_vuoto();
}
void ridisegna_cabina_completa() {}
void suoni_aggiorna() {}
void gestisci_tasto_premuto(i16 k, i16 s) { nota(m, "KeyDown", k, s); }
void gestisci_tasto_rilasciato(i16 k, i16 s) { nota(m, "KeyUp", k, s); }
void gestisci_mouse_premuto(i16 b, i16 s, float x, float y) { nota(m, "MouseDown", b, s, x, y); }
void gestisci_mouse_rilasciato(i16 b, i16 s, float x, float y) { nota(m, "MouseUp", b, s, x, y); }
}  // namespace e646
namespace taf {
constexpr char m[] = "TAF";
void ciclo_guida() {
  ciclo_guida_vuoto();
}
void ridisegna_cabina_completa() {}
void suoni_aggiorna() {}
void gestisci_tasto_premuto(i16 k, i16 s) { nota(m, "KeyDown", k, s); }
void gestisci_tasto_rilasciato(i16 k, i16 s) { nota(m, "KeyUp", k, s); }
void gestisci_mouse_premuto(i16 b, i16 s, float x, float y) { nota(m, "MouseDown", b, s, x, y); }
void gestisci_mouse_rilasciato(i16 b, i16 s, float x, float y) { nota(m, "MouseUp", b, s, x, y); }
}  // namespace taf
