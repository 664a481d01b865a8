// The driving-desk link: its serial port, the frames to and from the desk, the link's watchdog, the
// potentiometer filter, the desk's calibration and its menus.
#pragma once

#include <cstdint>
#include <string>
#include <string_view>
#include <vector>

#include "desk/stato_banco.h"

// ---------------------------------------------------------------- serial link

// Opens (or opens again) the port `porta_seriale_banco`: writes its number to "porta seriale.dat",
// opens it at 57600,N,8,1 with DTR and RTS on and starts sending the lamps. A port that cannot be
// opened is reported, and leaves the link lost.
void banco_apri_porta_seriale();
// Closes the desk's serial port when it is open.
void banco_chiudi_porta_seriale();
// Builds the lamp frame from `uscite_banco` and sends it.
void banco_invia_seriale();
// Scans the receive buffer for a desk frame and hands each candidate to the test; true once one is
// accepted (the scan stops there).
bool banco_seriale_comando_ricevuto(const std::string& buffer);
// Checks one 19-character candidate and, when its sum is right, takes it: the link's counters, the
// potentiometers (raw, then filtered) and the switches. False, changing nothing, otherwise.
bool banco_test_chksum_e_assegnazione(std::string_view trama);
// Enables the desk menus while the link is connected (the combination lever's calibration only
// when the desk card gives the lever a channel). Called after each opening of the port, when the
// link comes back and when the desk card has been read.
void banco_attiva_menu();

// The events of the link: the port's receive event, the two timers of the hidden form and the port
// menus com1_ to com4_ (porta 1 to 4).
void MSComm1_OnComm();
void Timer_banco_trasmissione_dati_Timer();
void Timer_banco_controllo_connessione_Timer();
void com_Click(int32_t porta);

// The devices given for port numbers 1 to 4 by the text of "\help\porte seriali.txt" (lines
// "COMn = device"; blank lines and lines beginning with '#' say nothing): devices[n - 1] for port
// n,
// "" where none is given. Each line that says something else is returned in `rifiutate`.
std::vector<std::string> leggi_porte_seriali(std::string_view testo,
                                             std::vector<std::string>& rifiutate);

// ---------------------------------------------------------------- filter and calibration

// The filtered output of channel `canale` (1 to 8) for its normalised value `valore`.
double banco_potenziometro_filtro(int32_t canale, double valore);
// While the capture frame is shown: the raw value and the output of every channel on its row, and
// each channel's ends widened to the raw value seen.
void banco_taratura_comandi_progressivi();
// Writes the calibration file from the values in memory; a file that cannot be written is
// reported.
void banco_salva_taratura();
// Reads the text of a calibration file: the ends of channels 1 to 8, the brake valve's two
// positions, the combination lever's three detents and the key delay. A value that is missing or
// not a number of its kind, or a channel whose minimum is not below its maximum, stays as it was
// (the last good one), and its line number goes to `rifiutate`.
void banco_leggi_taratura(std::string_view testo, std::vector<int>& rifiutate);
// The text the key delay's box shows for `ritardo_chiave_rs`: tenths of a second, 0 to 15.
std::string testo_ritardo_chiave_rs();

// The calibration menus, the frames' buttons and the switch-noise option.
void taratura_comandi_progressivi__Click();
void taratura_comando_freno_continuo__Click();
void taratura_leva_combinazioni__Click();
void chiave_ripetizione_segnali__Click();
void riproduci_rumori_interruttori_banco__Click();
void Command200_Click();
void Command21_Click();
void Command22_Click();
void Command155_Click();
void Command24_Click(int32_t indice);
void Command25_Click();
void Command23_Click();

// Connects the desk's menus, buttons, timers and port to their handlers.
void collega_banco();

// ---------------------------------------------------------------- desk card

// Clears the desk map: every function unassigned.
void banco_azzera_scheda();
// Reads the desk card's text into the desk map: a tag's value is a number and nothing else. An
// index that is not a whole number in its range is left unassigned, a filter value that is not a
// number stays as it was; the tags of both are returned in `rifiutati`. The result: how many values
// were taken.
int leggi_scheda_banco(const std::string& dati, std::string& rifiutati);
// Reads a vehicle's desk card (full path) into the desk map, every channel's sample count then
// held to 1..20, and its calibration file (full path, kept as file_taratura_banco) as far as it
// goes. A missing file ends the program with "B6: non trovato il file " and its path while the desk
// is in use, and is passed over without it (the map cleared); values refused in the card are named
// in a box. A card from which no value is taken is no desk card: it is refused in a box naming it,
// and the map and the filter values keep the last good ones.
void banco_leggi_scheda_e_taratura(const std::string& scheda, const std::string& taratura);

// ---------------------------------------------------------------- the desk card's indices

// The desk input at `indice`, an index the desk card gave: 1 active, 0 not. An index that names no
// input of the desk (0, unassigned, or outside 1 to 39) reads 0.
int32_t ingresso_banco(int32_t indice);
// Lights (1) or darkens (0) the desk lamp at `indice`; an index that names no lamp of the desk (0,
// unassigned, or outside 1 to 40) lights nothing.
void spia_banco(int32_t indice, int32_t accesa);
// The calibrated output (0 to 1) of potentiometer channel `canale` into `uscita`; false, leaving it
// alone, when `canale` names no channel (0, unassigned, or outside 1 to 8).
bool uscita_potenziometro(int32_t canale, double& uscita);
