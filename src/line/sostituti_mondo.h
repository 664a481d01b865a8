// Routines the world tick, the scenario-object dispatcher and the scenario stabilisation call in
// other subsystems; sostituti_mondo.cpp holds a stand-in for each one whose owner is not built yet.
#pragma once

#include <cstdint>

// --- stops, departures and doors
void mt_controllo_fermata_partenza();
void mt_controllo_porte();
// --- brake test
void mt_prova_freno();
void ogg_prova_freno();
// --- scenario objects
void ogg_chiusura_improvvisa_segnale();
void ogg_nuovo_modulo();
void ogg_messaggio();
void ogg_consenso_supero_segnale_chiuso();
void ogg_suono();
void ogg_segnale_pl_senza_barriere();
void ogg_immagine_reset();
void ogg_nebbia_neve_pioggia();
void ogg_taglio();
void ogg_stazionamento();
void ogg_cambio_banco();
// --- landscape
void ponte_fiume_strada_ferrovia_varie();
void luminosita_sfondo_varia();
void disegna_stelle();
void disegna_ponte_memorizza_dati(int32_t sezione, int32_t slot);
void disegna_fiume_strada_ferrovia_memorizza_dati(int32_t sezione, int32_t slot);
void disegna_immagine_aggiorna(int32_t modo, int32_t slot, int32_t a, int32_t b, int32_t c, int32_t d);
// --- scenery core: track-count markers
void binari_numero(int32_t sezione, int32_t p1, int32_t p2);
// --- sound engine
void suoni_fondo(int32_t sezione, int32_t slot);
// Empties the scenario-sound queue (all 31 records zero).
void svuota_suoni_scenario();
// --- coupling and uncoupling: disables the timers of the coupling and uncoupling scenes
void ferma_timer_aggancio_taglio();
