// The landscape, structures and weather: panorama and sky, stars, rain and fog, tunnels and
// mountains, bridges, rivers, roads and railways under the line, pictures in the view and the
// coupling scene.
#pragma once

#include <cstdint>

#include "scenery/landscape/stato_paesaggio.h"

// --- panorama and sky
// The panorama of the train's zone into the view.
void disegna_sfondo();
// The far mountain backdrop.
void disegna_montagne_lontane();
// One step of the panorama brightness towards the daylight.
void luminosita_sfondo_varia();
// One step of the star field (it reads and may change luce_giorno).
void disegna_stelle();
// Loads panorama `numero` into both panorama copies with its sky points; returns `numero`.
int32_t carica_immagini_sfondo(int32_t numero);
// The orientation (degrees) of panorama zone `indice` from the scenario's orientation codes.
double decodifica_orientamento_sfondi(int32_t indice);
// The sky points of the loaded panorama: its ".txt" beside the picture, made when missing, read.
void prepara_punti_cielo();

// --- weather
// The fog and the distant fog bank over the view.
void disegna_nebbia();
// The fog bank standing ahead while no fog is in force.
void disegna_nebbia_lontana();
// The rain of the frame.
void disegna_pioggia();

// --- tunnels and mountains
// The tunnel in perspective at the pole position being drawn.
void galleria_prospettiva();
// The mountain and portal where a tunnel begins.
void disegna_montagna(int32_t& posizione);
// One ring of the bore at line metre `metro`, joined to the ring stored before it.
void galleria_sezione(int32_t& metro);
// Stores the ring of the tunnel exit at line metre `metro`; draws nothing.
void fine_galleria(int32_t& metro);
// The floor of the bore and the rail tops lit by the headlights.
void galleria_mtr();
// One face of a mountain: four points of the working mountain table, outlined and filled.
void disegna_quadrilatero(int32_t& angolo1, int32_t& angolo2, int32_t& angolo3, int32_t& angolo4,
                          int32_t& colore_bordo, int32_t& colore_riempimento);
// The face of a mountain that holds the tunnel mouth, with the portal arch and its joints.
void disegna_quadrilatero_ingresso_galleria(int32_t& piede_destro, int32_t& piede_sinistro,
                                            int32_t& cima_sinistra, int32_t& cima_destra,
                                            int32_t& colore_bordo_parete, int32_t& colore_parete,
                                            int32_t& colore_bordo_portale, int32_t& colore_portale,
                                            int32_t& metro_riferimento, double& laterale_destro,
                                            double& laterale_sinistro);

// --- bridges and crossings
// Brings the bridges and crossings ahead up to date (one step).
void ponte_fiume_strada_ferrovia_varie();
// Registers the bridge object in slot `slot` of section `sezione`.
void disegna_ponte_memorizza_dati(int32_t sezione, int32_t slot);
// Registers the river, road or railway crossing object in slot `slot` of section `sezione`.
void disegna_fiume_strada_ferrovia_memorizza_dati(int32_t sezione, int32_t slot);
// The layers of the track bed they draw: the river, road or railway under the line, the deck.
void disegna_fiume_strada_ferrovia_mtr();
void disegna_ponte_m_t_r();
// The railings of the bridge object in slot `slot` of section `sezione`.
void disegna_ponte_ringhiera(int32_t& sezione, int32_t& slot);

// --- overpasses
// Section `sezione`'s piece of the overpass object in slot `slot`; sets the overpass being drawn.
void disegna_cavalcavia(int32_t& sezione, int32_t& slot);
// Registers the overpass from `inizio` to `fine` (m) in the table of overpasses ahead.
void disegna_cavalcavia_memorizza_dati(int32_t& inizio, int32_t& fine);
// The stretch of overpass entry `j` between 9 m and 500 m ahead, or 0, 0.
void cavalcavia_visibili(int32_t& j, int32_t& vicina, int32_t& lontana);
// Darkens pixels xa to xb - 2 of view row y - 1 by `ombra` (0 none, 1 black), towards the fog
// for metre `metro`; xa and xb are clamped to 0..599 in place.
void cavalcavia_sfuma(int32_t y, int32_t& xa, int32_t& xb, double ombra, int32_t& metro);

// --- pictures in the view
// Draws the picture object in slot `slot` of section `sezione`, scaled by distance.
void disegna_immagine(int32_t& sezione, int32_t& slot);
// Picture slot `slot`: operazione 0 reads its pixels, 1 shades them for the light and the fog at
// `metro` (own light and headlight response in tenths, fading over `distanza_sfumatura` m), 2
// releases them.
void disegna_immagine_aggiorna(int32_t operazione, int32_t slot, int32_t luce_propria, int32_t risposta_fari,
                               int32_t metro, int32_t distanza_sfumatura);

// --- coupling scene and arcing
// The coupling scene when a coupling object lies just behind the train.
void disegna_aggancio_estensione_disegno();
// The pantograph's arc flash when one is due.
void disegna_arco();
// --- coupling scene
// The vehicle of the coupling object in slot `slot` of section `sezione`, one step of the coupling.
void disegna_aggancio(int32_t& sezione, int32_t& slot);
// The vehicles of the object in slot `slot` of section `sezione` behind the coupling vehicle.
void disegna_aggancio_pareti(int32_t& sezione, int32_t& slot);
// Disables the hidden form's timers of the coupling and uncoupling scenes.
void ferma_timer_aggancio_taglio();

// --- pictures placed along the line and the coupling scene: anchor points, shading, sequence
// The anchor point of a picture at metre `metro`, left in proiezione_x1/y1 with its scales.
void disegna_immagine_calcola_posizione(int32_t metro);
// The anchor point of a coupling vehicle end at metre `metro`.
void disegna_aggancio_calcola_posizione(int32_t metro);
// Sizes the coupling end picture's buffers and reads its pixels.
void disegna_aggancio_memorizza_immagine();
// Shades the coupling end picture for a vehicle end at metre `metro`.
void disegna_aggancio_aggiorna_immagine(int32_t metro);
// One step of the coupling for the coupling object in slot `slot` of section `sezione`.
void disegna_aggancio_sequenza(int32_t sezione, int32_t slot);
// Adds the standing vehicles behind the coupling point to the train.
void aggancio_aggiungi_rotabili();
// The coupling timers' handlers: the run ends (too fast), the link goes on, the brake pipe is
// joined and the vehicles added, the manoeuvre ends. None acts while the run is paused.
void Timer_aggancio_errore_Timer();
void timer_aggancio_meccanico_Timer();
void timer_aggancio_pneumatico_Timer();
void timer_aggancio_fine_Timer();
