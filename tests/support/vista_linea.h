// The view of a line (the demo line unless told otherwise) for tests and benchmarks: the line
// read from the staged program folder, the train put at a position with the eye and the track
// count of that place, the view drawn on the view picture and saved as PNG.
#pragma once

#include <string>

namespace halvico_test {

// Resets the scenery and line state, builds the start-up tables and loads the line `linea` with
// its scenario `scenario` (the demo line "Prato_Vaiano", scenario "544", unless told otherwise)
// from `cartella` (the staged program folder) as a run loads it, with its derived tables; the
// colour table at full daylight. False when the line cannot be loaded.
bool carica_linea_dimostrativa(const std::string& cartella, const std::string& linea = "Prato_Vaiano",
                               const std::string& scenario = "544");

// Loading a line points the program folder at the staged one: a fixture that loads lines keeps one
// of these, which notes the folder the test began with and puts it back when the fixture goes.
class CartellaSalvata {
 public:
  CartellaSalvata();
  ~CartellaSalvata();
  CartellaSalvata(const CartellaSalvata&) = delete;
  CartellaSalvata& operator=(const CartellaSalvata&) = delete;

 private:
  std::string cartella_, cartella_corsa_;
};

// Puts the train at `posizione` (m): the eye on the line axis with the direction of a 10 m chord,
// the track-count markers replayed from the line's start to 1500 m beyond the train, and the
// pole types recorded from the line's objects, and the near-detail flag (1 for a slow train).
void posiziona_treno_vista(double posizione, int dettaglio_vicino = 0);

// Clears the view picture to a plain sky and draws the plain-line track bed on it.
void disegna_vista();

// The same, then the far mountains, the poles, the overhead line, the tunnels and mountains and
// the lineside objects over the bed, as a frame draws them.
void disegna_vista_completa();

// The whole view at clock time `orologio` (s since midnight) with fog of visibility `nebbia` (m,
// 0 = clear; the fog a pale grey): the colours lit for that hour, the panorama of the train's zone loaded afresh and
// settled (darkening and stars), then the track bed, the fog, and the poles and objects, as a frame
// draws them.
void disegna_vista_panorama(double orologio, double nebbia = 0);

// Saves the view picture as PNG (the folder is made when missing).
bool salva_vista_png(const std::string& file);

// Saves the view picture as `nome`.png in the folder the environment variable HALVICO_VISTE names,
// for looking at the views a test draws; true when saved or not asked for.
bool salva_vista_chiesta(const std::string& nome);

}  // namespace halvico_test
