// The rules of the line that act on the scenario's event objects and on the stops: station stops,
// departures and doors, the brake test, messages and written orders, sudden signal closures and
// permissions to pass, scenario sounds, weather, pictures and level crossings, cuts of the train,
// stabling and the change of cab.
#pragma once

// --- stops, departures and doors
void mt_controllo_fermata_partenza();
void mt_controllo_porte();
// --- brake test
void mt_prova_freno();
void ogg_prova_freno();
// --- messages and written orders
void ogg_nuovo_modulo();
void ogg_messaggio();
// --- obstacles: a train that reaches one, or either end of the track, stops at its point
void ogg_ostacolo();
// --- sudden signal closure and permissions to pass
void ogg_chiusura_improvvisa_segnale();
void ogg_consenso_supero_segnale_chiuso();
// --- scenario sounds
void ogg_suono();
// --- weather, pictures and level crossings
void ogg_segnale_pl_senza_barriere();
void ogg_immagine_reset();
void ogg_nebbia_neve_pioggia();
// --- cuts of the train and the end exercises
void ogg_taglio();
void ogg_stazionamento();
void ogg_cambio_banco();
