// What the world tick, the scenario stabilisation and the line supply read and write of other
// subsystems that are not built yet: the stop, door and uncoupling state, the vehicle's cab-signal
// key, the level-crossing limit, the weather, bridge, track-count, coupling and per-zone
// state of the scenery and the vehicles. They are held in one record, `vicini()`, with the names
// their owners give them; sostituti_mondo.cpp holds it until the owners land.
#pragma once

#include <array>
#include <cstdint>
#include <string>
#include <vector>

struct valori_vicini {
  // --- station stops, doors, uncoupling, departure signal
  double punto_fermata = 1000000;  // m, the stop point of the current station (1,000,000: none)
  int32_t fase_taglio = 0;
  int32_t spia_porte_chiuse = 0;

  // --- the vehicle's cab-signal equipment: the key (0 off, 1 on, 2 passing-at-danger position)
  // and the number of codes of its repeater (9 on the E.444R, 0 on the others)
  int32_t chiave_rs = 0;
  int32_t numero_codici_rs = 9;

  // --- the level crossing the train is on: its speed limit, km/h (0: none)
  int32_t velocita_pl_kmh = 0;

  // --- panorama zone of the train
  int32_t zona_sfondo = 0;

  // --- weather
  double luce_meteo_obiettivo = 1.0, intensita_pioggia_obiettivo = 0, visibilita_nebbia_obiettivo = 0;
  double luce_meteo = 1.0, intensita_pioggia = 0, visibilita_nebbia = 0;
  int32_t ingresso_nebbia = 0;

  // --- pictures in the view: slots 1..20
  std::array<int32_t, 21> immagini_in_uso{};

  // --- bridges and crossings ahead: entries 0..5
  std::array<int32_t, 6> ponti_inizio{}, ponti_fine{}, ponti_fsf_posizione{};
  std::array<int32_t, 6> ponti_fsf_parametri_3{};  // the third parameter of each crossing

  // --- track count of the view
  std::array<int32_t, 2> numero_binari_cambio{2, 2};
  double fattore_secondo_binario = 0;
  int32_t binari_paloni_disegno = 2, numero_binari_linea_aerea = 2;
  int32_t posizione_cambio_binari = 0, lunghezza_cambio_binari = 1;

  // --- permissions and scenario sounds
  int32_t consenso_supero_alla_fermata = 0;
  int32_t ultimo_blocco_suoni = 0;

  // --- the coupling scene
  double distanza_aggancio = 0, distanza_aggancio_precedente = 0, forza_aggancio = 0;
  int32_t stato_aggancio = 0, aggancio_visibile = 0, treno_fermo_aggancio = 0;

  // --- per-zone state of the vehicle and the supervision
  int32_t tipo_rotaie = 0;
  int32_t tipo_rotaie_zona_inizio = 0;
  double ultimo_controllo_condotta = 0;
  std::array<int32_t, 2> scambi_posizione{}, scambi_tipo{};
  int32_t tipo_rotaie_successivo_tipo = 0, tipo_rotaie_successivo_inizio = 0;
  int32_t stridio_numero = 0;
  std::array<int32_t, 2> stridio_zona{};
};

// The record above (start values after azzera_vicini()).
valori_vicini& vicini();
void azzera_vicini();

// The train position rounded down to the metre (kept each frame by the viewpoint).
int32_t posizione_treno_intera();
// The daylight factor of the scenery and the brightness the panorama shows.
double luce_giorno();
double luce_sfondo();
// The sky byte of panorama zone z: 0 lets the sky brightness vary and the stars show.
int32_t cielo_fisso_zona(int32_t z);
// Polygon fill mode of the view picture and of the main window (2 winding, 1 alternate).
void imposta_riempimento_poligoni(int modo);

// The names of the stand-ins called, in order, for the tests (the newest 20,000 are kept).
std::vector<std::string>& registro_sostituti();
