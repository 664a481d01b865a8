// The kinds of lineside objects and scenario events that a section's slots hold (`tipo` of
// record_oggetto_linea; 0 is an empty slot).
#pragma once

#include <cstdint>
#include <span>
#include <string_view>

enum tipo_oggetto : uint8_t {
  oggetto_vuoto = 0,
  oggetto_segnale_linea = 1,            // p1..p3 lamp codes when clear, p4 class digits, p5 timing code
  oggetto_fine_rallentamento = 2,       // p3 nonzero: ends one train length later
  oggetto_inizio_rallentamento = 3,     // p1 speed, km/h
  oggetto_tabella_avviso = 4,
  oggetto_tabelle = 5,
  oggetto_indicatore_velocita = 6,
  oggetto_segnale_partenza_linea = 10,  // p1 number of the station whose departure signal it shows
  oggetto_casotto = 11,
  oggetto_punto_codice_rs = 12,         // p1 the cab-signal code it gives
  oggetto_punto_codice_zero = 13,
  oggetto_tabella_indicatrice = 14,     // p1 number of its text in `testi_oggetti`
  oggetto_tratto_neutro = 30,
  oggetto_evento_circuito = 31,
  oggetto_evento_arco = 32,             // p1 arcing class
  oggetto_tabella_abbassare_pantografi = 33,
  oggetto_chiusura_improvvisa = 40,
  oggetto_consenso_supero = 42,
  oggetto_nuovo_modulo = 44,
  oggetto_messaggio = 45,
  oggetto_prova_freno = 46,
  oggetto_zona_suono_fondo = 47,
  oggetto_suono = 48,
  oggetto_scambio = 50,
  oggetto_zona_tipo_rotaia = 51,
  oggetto_zona_stridio = 52,
  oggetto_segnale_pl_senza_barriere = 55,
  oggetto_oggetto_linea = 56,
  oggetto_passaggio_livello = 57,
  oggetto_tabella_pl_58 = 58,
  oggetto_tabella_pl_59 = 59,
  oggetto_tabella_pl_60 = 60,
  oggetto_tabella_pl_61 = 61,
  oggetto_tabella_pl_62 = 62,
  oggetto_tabella_pl_63 = 63,
  oggetto_ostacolo = 64,
  oggetto_immagine = 70,
  oggetto_posto_immagine = 71,
  oggetto_obiettivo_aggancio = 75,
  oggetto_aggiunta_rotabili = 76,
  oggetto_nebbia = 80,
  oggetto_luce_pioggia = 81,
  oggetto_suolo = 85,
  oggetto_ponte = 86,                   // p1 length, m
  oggetto_attraversamento = 87,
  oggetto_cavalcavia = 88,
  oggetto_colore_montagna = 90,         // in a tunnel's first section: p1..p3 colour, p5 the part
  oggetto_file_colori = 92,
  oggetto_bivio = 95,
  oggetto_tabella = 99,
  oggetto_tabella_dat = 100,            // p1 board code of the older section files
  oggetto_indicazioni_segnale = 101,
  oggetto_indicazioni_segnale_destro = 102,
  oggetto_evento_treno_avanti = 103,
  oggetto_marmotta_linea = 104,         // p5 delay code
  oggetto_indicazioni_partenza = 110,
  oggetto_numero_binari = 120,          // p1 track count beyond it, p2 transition class
  oggetto_partenza_treno_avanti = 125,
  oggetto_distanza_treno_avanti = 126,
  oggetto_ordini_treno_avanti = 127,
  oggetto_tipo_palo = 130,              // p1 pole type
};

// One row of the table of kinds: the code and the name used in readable line sources.
struct voce_tipo_oggetto {
  uint8_t codice;
  std::string_view nome;
};

// Every known kind, in code order.
std::span<const voce_tipo_oggetto> tabella_tipi_oggetto();

// The code of a kind by its name (as in the table); 0 when unknown.
uint8_t codice_tipo_oggetto(std::string_view nome);

// The name of a kind; empty when the code is not a known kind.
std::string_view nome_tipo_oggetto(uint8_t codice);
