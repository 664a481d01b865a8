// The records of a scenario: the scenario record with its stations and the train's start state,
// the 50 m line sections with their object slots, and the track points. In memory they are plain
// structures; in the files they are encoded field by field (record_codifica.h).
#pragma once

#include <array>
#include <cstdint>
#include <string>

// One departure signal group of a station (one track): 6 bytes in the files.
struct record_segnale_partenza {
  std::array<uint8_t, 4> luci{};  // lamp codes, lamp 1 first
  uint8_t valore_4 = 0;           // read by the station pole drawing
  uint8_t marmotta = 0;           // dwarf-signal code of the track
};

// One station: 77 bytes plus the name's characters in the files (offsets after the name shift by
// the name's length n; the file offset of each field is noted beside it).
struct record_stazione {
  uint8_t tipo = 0;              // +0  layout code; 0 ends the table
  int32_t inizio = 0;            // +1  start of the station zone, m
  int32_t fine = 0;              // +5  end of the station zone, m
  int32_t riferimento = 0;       // +9  reference position of buildings and boards, m
  uint8_t primo_binario = 0;     // +13 nonzero: the train runs on the first track
  std::string nome;              // +14 name (2-byte length, then n characters)
  std::array<record_segnale_partenza, 5> segnali_partenza{};  // +16+n
  uint8_t opzione_54 = 0;        // +46+n departure code
  uint8_t marciapiede_ridotto = 0;  // +47+n
  uint8_t opzione_56 = 0;        // +48+n
  int32_t arretramento_fermata = 0;  // +49+n metres before `fine`
  int32_t valore_64 = 0;         // +53+n timetable departure, s since midnight
  std::array<uint8_t, 10> dati_fermata{};  // +57+n stop data
  uint8_t opzione_78 = 0;        // +67+n extra tracks slide in over the approach
  uint8_t variante_gola = 0;     // +68+n throat variant 1..4
  uint8_t opzione_80 = 0;        // +69+n
  uint8_t opzione_81 = 0;        // +70+n
  uint8_t testa = 0;             // +71+n terminus-like platform end
  uint8_t opzione_83 = 0;        // +72+n
  uint8_t opzione_84 = 0;        // +73+n
  uint8_t opzione_85 = 0;        // +74+n
  uint8_t opzione_86 = 0;        // +75+n
  uint8_t opzione_87 = 0;        // +76+n platform-side code of the door check
  // Not in the scenario files (every file leaves them 0): 1 shows the repeated departure signal
  // wherever the train stands before the reference; non-zero never shows it.
  uint8_t ripetizione_segnale_libera = 0;
  uint8_t ripetizione_segnale_esclusa = 0;
};

// One row of the kilometre table: 12 bytes.
struct record_progressiva {
  int32_t posizione = 0;    // m, start of the row
  int32_t progressiva = 0;  // kilometre offset, m
  int32_t decrescente = 0;  // nonzero: kilometres decrease along the line
};

// A stretch equipped for cab signalling: 9 bytes.
struct record_tratto_rs {
  int32_t inizio = 0;
  int32_t fine = 0;
  uint8_t tipo_rs = 0;  // cab-signalling class, 0 no codes
};

// A group of towed vehicles: eleven texts, in file order.
struct record_gruppo_rotabili {
  std::string tipo;  // vehicle type as named in the consist definition; empty: no vehicles
  std::string numero;
  std::string freno_escluso;
  std::string l;
  std::string m;
  std::string mf;
  std::string r;
  std::string vmax;
  std::string f;
  std::string ft;
  std::string viaggiatori;
};

// A panorama zone: 8 bytes.
struct record_zona_sfondo {
  int32_t posizione = 0;              // zone start, m
  uint8_t sfondo = 0;                 // panorama number (above 100: the line's own pictures)
  int16_t spostamento_verticale = 0;  // vertical offset of the panorama band, pixels
  uint8_t cielo_fisso = 0;            // 0: the sky brightness varies and the stars show
};

constexpr int numero_parametri_iniziali = 251;

// The train's start state: 2195 bytes. The file offset of each field is noted beside it.
struct record_stato_iniziale {
  uint8_t prova_freno_iniziale = 0;               // +0
  double velocita_iniziale = 0;                   // +1   km/h
  double posizione_iniziale = 0;                  // +9   m
  uint8_t interruttore_bipolare = 0;              // +17
  std::array<uint8_t, 6> riservato_18{};          // +18  no reader
  uint8_t capacita_batterie = 0;                  // +24
  uint8_t carica_batterie = 0;                    // +25
  uint8_t volantino_freno_a_mano = 0;             // +26
  double valore_32 = 0;                           // +27
  double aria_serbatoio_pantografo = 0;           // +35
  double pressione_serbatoi_principali = 0;       // +43  bar
  double leva_freno_continuo = 0;                 // +51
  double pressione_condotta = 0;                  // +59  bar
  double pressione_riferimento_distributore = 0;  // +67  bar
  double valore_80 = 0;                           // +75
  double tempo_assestamento = 0;                  // +83  s
  double pressione_condotta_principale = 0;       // +91  bar
  uint8_t interruttore_t1 = 0;                    // +99
  uint8_t interruttore_t2 = 0;                    // +100
  uint8_t interruttore_gs = 0;                    // +101
  uint8_t valore_107 = 0;                         // +102
  uint8_t interruttore_vr = 0;                    // +103
  uint8_t interruttore_cc = 0;                    // +104
  uint8_t valore_110 = 0;                         // +105
  uint8_t valore_111 = 0;                         // +106
  uint8_t riservato_107 = 0;                      // +107 no reader
  uint8_t interruttore_cd = 0;                    // +108
  uint8_t comando_rec = 0;                        // +109
  uint8_t ir_chiuso = 0;                          // +110
  uint8_t interruttore_fari_bassi = 0;            // +111
  uint8_t interruttore_fari_alti = 0;             // +112
  std::array<uint8_t, 3> riservato_113{};         // +113 no reader
  double valore_124 = 0;                          // +116
  double combinazione_richiesta = 0;              // +124
  int32_t comando_invertitore = 0;                // +132
  double valore_144 = 0;                          // +136
  double corrente_regolazione = 0;                // +144 A
  uint8_t trazione_inserita = 0;                  // +152
  int32_t chiave_rs = 0;                          // +153
  uint8_t valore_168 = 0;                         // +157
  int32_t valore_172 = 0;                         // +158
  double valore_176 = 0;                          // +162
  double limite_corrente = 0;                     // +170 A, 0 none
  double divieto_tacche_alte = 0;                 // +178
  uint8_t valore_200 = 0;                         // +186 no reader
  std::array<double, numero_parametri_iniziali> parametri{};  // +187
};

constexpr int numero_stazioni = 300;
constexpr int numero_testi_oggetti = 300;
constexpr int numero_progressive = 30;
constexpr int numero_tratti_rs = 30;
constexpr int numero_gruppi_rotabili = 4;
constexpr int numero_zone_sfondo = 300;
constexpr int numero_dati_sfondi = 100;
constexpr int32_t versione_formato_corrente = 3000;

// The scenario record, in file order.
struct record_scenario {
  std::array<record_stazione, numero_stazioni> stazioni{};
  std::array<std::string, numero_testi_oggetti> testi_oggetti{};
  std::array<record_progressiva, numero_progressive> progressive{};
  std::array<record_tratto_rs, numero_tratti_rs> tratti_rs{};
  std::string mezzo_di_trazione;
  std::array<record_gruppo_rotabili, numero_gruppi_rotabili> gruppi_rotabili{};
  uint8_t servizio_scenario = 0;
  uint8_t opzione_porte = 0;
  uint8_t tempo_chiusura_porte_scenario = 0;
  uint8_t tempo_blocco_porte_scenario = 0;
  uint8_t condotta_principale = 0;
  std::array<record_zona_sfondo, numero_zone_sfondo> zone_sfondo{};
  int32_t valore_32108 = 0;
  int32_t valore_32112 = 0;
  std::string nome_linea;
  std::string nome_scenario;
  int32_t lunghezza_linea = 0;
  int32_t ora_inizio = 0;
  int32_t minuti_inizio = 0;
  int32_t secondi_inizio = 0;
  int32_t sabbia_iniziale = 0;
  uint8_t opzione_marmotte = 0;
  int32_t versione_formato = 0;
  int32_t valore_gara = 0;
  uint8_t taglio_previsto = 0;
  record_stato_iniziale stato_iniziale{};
  std::array<std::string, numero_dati_sfondi> dati_sfondi{};
};

// One object slot of a line section: 10 bytes.
struct record_oggetto_linea {
  uint8_t tipo = 0;  // object kind, 0 = empty slot
  int16_t p1 = 0;
  int16_t p2 = 0;
  int16_t p3 = 0;
  int16_t p4 = 0;
  uint8_t p5 = 0;  // side, delay code, colour or picture number by kind
};

constexpr int numero_oggetti_tratta = 15;

// 50 m of line: 156 bytes.
struct record_tratta {
  std::array<record_oggetto_linea, numero_oggetti_tratta> oggetti{};  // +0
  uint8_t galleria = 0;        // +150 nonzero: in a tunnel
  uint8_t velocita_linea = 0;  // +151 units of 5 km/h
  uint8_t pendenza = 0;        // +152 100 minus the gradient in per mille
  uint8_t aderenza = 0;        // +153 adhesion level, per cent
  uint8_t tensione_linea = 0;  // +154 catenary voltage, units of 25 V
  uint8_t bit_linea = 0;       // +155 packed supply data
};

// The plan coordinates of one metre of line: 16 bytes.
struct record_punto_linea {
  double x = 0;
  double y = 0;
};

// Sizes in the files.
constexpr size_t dimensione_stazione_senza_nome = 77;  // plus the name's characters
constexpr size_t dimensione_stato_iniziale = 2195;
constexpr size_t dimensione_oggetto_linea = 10;
constexpr size_t dimensione_tratta = 156;
constexpr size_t dimensione_punto_linea = 16;
