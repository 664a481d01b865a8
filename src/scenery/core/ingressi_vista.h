// What the scenery core reads (and in a few cases writes) of other subsystems: the shell's clock
// and viewpoint, the line's plan points, sections, stations and kilometre table, the vehicle's
// headlights, the landscape's fog, overpass and sky values, the view picture and the start values
// of other subsystems' settings. Every access goes through the functions of namespace `ingresso`,
// so the scenery code does not depend on where those values live. Until the owners exist the values
// are held in `ingressi_provvisori` below; wiring a function to its owner changes only its body
// here.
#pragma once

#include <array>
#include <cstdint>
#include <string>
#include <vector>

#include "line/record_scenario.h"
#include "shell/stato_corsa.h"

namespace platform {
class Surface;
}

// The line's records as the scenery reads them.
using oggetto_tratta = record_oggetto_linea;
using voce_progressiva = record_progressiva;

// One ground change of one zone: the colour before lighting from `posizione` (m) on.
struct voce_suolo {
  uint8_t rosso = 0;
  uint8_t verde = 0;
  uint8_t blu = 0;
  int32_t posizione = 0;
};
constexpr int32_t ultima_voce_suolo = 300;  // entries 0..300 of each zone's table (the line's)

// Start values that `inizializza_generale` gives to settings owned by the shell, the line, the desk
// link, the documents and the landscape.
struct impostazioni_generali {
  int32_t mostra_fps = 0, mostra_penalita = 0, mostra_pendenza = 0, mostra_progressiva = 0,
          mostra_tetto_velocita = 0, mostra_velocita_avanti = 0;
  double prossimo_controllo_velocita = 0, ultimo_controllo_condotta = 0, tempo_impianti_spenti = 0;
  bool v_rigoroso = false, v_tollerante = true, v_nessun_controllo = false;  // menu check marks
  bool treno_abilitato = false, file_abilitato = false, opzioni_abilitato = false;
  bool scegli_percorso_treno_abilitato = true, apri_abilitato = true, salva_abilitato = true,
       percorso_corrente_iniziale_abilitato = true;
  int32_t modalita_gara = 0;
  double tempo_fine_scenario = 0;
  int32_t manuale_visualizzato = 0;
  int32_t fotogrammi_richiesti = 70;
  bool Timer_mt_fermata_treno_abilitato = false;
  bool fine_programma = false;
  int32_t scenario_caricato = 0;
  int32_t configurazione_in_aggiornamento = 0;
  std::vector<uint8_t> pixel_aggancio = std::vector<uint8_t>(11);
  std::vector<uint8_t> pixel_aggancio_uscita = std::vector<uint8_t>(11);
  std::vector<uint8_t> pixel_sfondo = std::vector<uint8_t>(11);
  int32_t zona_continua = 0;
  int32_t banco_in_uso = 0, banco_connesso = 0;
  int32_t cabina_completa = -1;
  bool banco_di_guida_visibile = false, menu66_visibile = false;
  bool riproduci_rumori_interruttori_banco_spuntato = false;
  int32_t scenario_ripristinato = 0, ripristino_circuito_pendente = 0;
};

// Stand-in holders of the values above, until their owners exist.
struct ingressi_vista {
  // shell
  std::vector<std::string> messaggi_informazione;  // texts shown by messaggio_informazione
  // line
  int32_t stazione_corrente = 0;
  // stations
  int32_t traversine_bu_attive = 0;
  double luce_meteo = 1;
  std::string nome_percorso, nome_treno;
  // active vehicle
  double luce_fari = 0;
  // landscape
  double distanza_nebbia = 0;
  double riga_nebbia = 0;
  int32_t cavalcavia_inizio = 0, cavalcavia_fine = 0;
  int32_t cavalcavia_in_corso = 0;
  std::array<int32_t, 2> cavalcavia_senza_linea_aerea{};
  int32_t stato_galleria = 0;
  int32_t distanza_uscita_galleria = 0;
  double luce_sfondo = 0, luce_sfondo_precedente = 0;
  int32_t altezza_panorama = 0;
  std::vector<double> luce_vista_dalle_stelle;  // luce_giorno at each step of the star field
  int32_t passi_sfondo = 0;                     // steps of the panorama brightness
  impostazioni_generali impostazioni;

  void reset();
};

extern ingressi_vista ingressi_provvisori;

namespace ingresso {

// shell: the clock and the viewpoint of the run
inline double& orologio() { return stato_corsa.orologio; }
inline double& osservatore_x() { return stato_corsa.osservatore_x; }
inline double& osservatore_y() { return stato_corsa.osservatore_y; }
inline double& retro_x() { return stato_corsa.retro_x; }
inline double& retro_y() { return stato_corsa.retro_y; }
inline double& direzione_x() { return stato_corsa.direzione_x; }
inline double& direzione_y() { return stato_corsa.direzione_y; }
inline double& tangente_direzione_vista() { return stato_corsa.tangente_direzione_vista; }
inline double& angolo_direzione_vista() { return stato_corsa.angolo_direzione_vista; }
inline int32_t& posizione_treno_intera() { return stato_corsa.posizione_treno_intera; }
// The eye's sideways offset from the line axis inside a station (m).
inline double& scostamento_visuale() { return stato_corsa.scostamento_visuale; }
// The program folder without a trailing "\".
std::string cartella_programma();
// Pauses the run, shows the text in an information box and resumes.
void messaggio_informazione(const std::string& testo);

// line
// The plan points and the sections of the line of the run.
std::vector<record_punto_linea>& punti_linea();
std::vector<record_tratta>& tratte();
inline double& posizione_treno() { return stato_corsa.posizione_treno; }
inline double& luce_meteo() { return ingressi_provvisori.luce_meteo; }
inline const std::string& nome_percorso() { return ingressi_provvisori.nome_percorso; }
inline const std::string& nome_treno() { return ingressi_provvisori.nome_treno; }
// Tunnel byte of section n not 0; a section outside the line counts as open air.
bool tratta_in_galleria(int64_t n);
// The first slot of section R(sezione) holding an object of the kind; false (slot unchanged) when
// none does or the section lies outside the line.
bool trova_oggetto_sezione(double sezione, int32_t tipo, int32_t& slot);
// The object in a slot of a section (an empty slot outside the line).
oggetto_tratta oggetto_sezione(int64_t sezione, int32_t slot);
inline int32_t& stazione_corrente() { return ingressi_provvisori.stazione_corrente; }
// Station `stazione` of the scenario's table; an empty record (no station) outside it.
const record_stazione& stazione(int32_t stazione);
int32_t riferimento_stazione(int32_t stazione);
// Lamp byte `lampada` (1 to 4) of the departure-signal group of track `binario` (1 to 5).
uint8_t luce_segnale_partenza(int32_t stazione, int32_t binario, int32_t lampada);
// Near-detail drawing (1 while the train is slow), kept by the speed supervision.
int32_t& dettaglio_vicino();
// Set by the single-track station beds around their call of traversine_vicine23.
inline int32_t& traversine_bu_attive() { return ingressi_provvisori.traversine_bu_attive; }
// Ground change `indice` (0..ultima_voce_suolo) of zone `lato` (0..3), and the zone's entry in
// force.
voce_suolo voce_tabella_suolo(int32_t lato, int32_t indice);
int32_t& indice_suolo(int32_t lato);
voce_progressiva progressiva(int32_t indice);

// active vehicle
inline double& luce_fari() { return ingressi_provvisori.luce_fari; }

// landscape
inline double& distanza_nebbia() { return ingressi_provvisori.distanza_nebbia; }
inline double& riga_nebbia() { return ingressi_provvisori.riga_nebbia; }
inline int32_t& cavalcavia_inizio() { return ingressi_provvisori.cavalcavia_inizio; }
inline int32_t& cavalcavia_fine() { return ingressi_provvisori.cavalcavia_fine; }
// Set by the overpass drawer while the walk is at an overpass; the left and right screen x of the
// last overpass without overhead line it drew.
inline int32_t& cavalcavia_in_corso() { return ingressi_provvisori.cavalcavia_in_corso; }
inline int32_t& cavalcavia_senza_linea_aerea(int i) {
  return ingressi_provvisori.cavalcavia_senza_linea_aerea[static_cast<size_t>(i & 1)];
}
// Tunnel drawing state of the frame; distance to a tunnel exit just ahead (read by the rain).
inline int32_t& stato_galleria() { return ingressi_provvisori.stato_galleria; }
inline int32_t& distanza_uscita_galleria() { return ingressi_provvisori.distanza_uscita_galleria; }
inline double& luce_sfondo() { return ingressi_provvisori.luce_sfondo; }
inline double& luce_sfondo_precedente() { return ingressi_provvisori.luce_sfondo_precedente; }
// Height in pixels of the panorama picture Picture3(0).
int32_t altezza_panorama();
// One step of the star field (it reads and may change luce_giorno).
void disegna_stelle();
// One step of the panorama brightness towards the daylight.
void luminosita_sfondo_varia();

// Drawers of other subsystems (and of the junctions) that the plain-line track bed calls between
// its layers: a river, road or railway under the line, a bridge deck, the level-crossing roads, and
// the ballast, sleepers and rails of the junctions.
void disegna_fiume_strada_ferrovia_mtr();
void disegna_ponte_m_t_r();
void disegna_pl_mtr();
void disegna_bivio_m_t_r_massicciata();
void disegna_bivio_m_t_r_traversine();
void disegna_bivio_m_t_r_rotaie();

// The view picture Picture2, on which every scenery drawer draws.
platform::Surface& Picture2();

// Start values of other subsystems' settings.
void applica_impostazioni_generali(const impostazioni_generali& valori);

}  // namespace ingresso
