// Scenarios of the earlier version: the older scenario file ".sim", track point file "_linea.dat"
// and section file ".dat", converted into the current records when the current file is missing.
// Nothing is ever written back in the older form.
#pragma once

#include <cstdint>
#include <string>
#include <string_view>
#include <vector>

#include "line/record_codifica.h"
#include "line/record_scenario.h"

// One entry of the older scenario file: 34 bytes plus the name's characters.
struct record_voce_sim {
  uint8_t tipo = 0;
  int32_t intero_1 = 0;
  int32_t intero_2 = 0;
  int32_t intero_3 = 0;
  uint8_t byte_1 = 0;
  std::string nome;
  int16_t breve_1 = 0, breve_2 = 0, breve_3 = 0, breve_4 = 0, breve_5 = 0;
  uint8_t byte_2 = 0, byte_3 = 0, byte_4 = 0, byte_5 = 0;
  int32_t intero_4 = 0;
};

template <record_di<record_voce_sim> R, class V>
void campi(R& e, V& v) {
  v(e.tipo);
  v(e.intero_1);
  v(e.intero_2);
  v(e.intero_3);
  v(e.byte_1);
  v(e.nome);
  v(e.breve_1);
  v(e.breve_2);
  v(e.breve_3);
  v(e.breve_4);
  v(e.breve_5);
  v(e.byte_2);
  v(e.byte_3);
  v(e.byte_4);
  v(e.byte_5);
  v(e.intero_4);
}

// One section of the older section file: 15 bytes.
struct record_tratta_dat {
  uint8_t tipo = 0;
  int16_t p1 = 0, p2 = 0, p3 = 0, p4 = 0;
  uint8_t ritardo = 0;  // seconds (converted into a delay code)
  uint8_t tabella = 0;  // board number, 0 none
  uint8_t galleria = 0;
  uint8_t velocita = 0;
  uint8_t pendenza = 0;
  uint8_t aderenza = 0;
};

template <record_di<record_tratta_dat> R, class V>
void campi(R& t, V& v) {
  v(t.tipo);
  v(t.p1);
  v(t.p2);
  v(t.p3);
  v(t.p4);
  v(t.ritardo);
  v(t.tabella);
  v(t.galleria);
  v(t.velocita);
  v(t.pendenza);
  v(t.aderenza);
}

constexpr int numero_voci_sim = 87;
constexpr size_t dimensione_voce_sim_senza_nome = 34;
constexpr size_t dimensione_tratta_dat = 15;

// An older delay byte (seconds) as a current delay code (code^1.5 s within its band).
uint8_t converti_ritardo_dat(int v);

// a + 2 b + 16 c + 64 d.
int impacchetta_bit_sezione(int a, int b, int c, int d);

// The panorama (1, 2 or 3) whose start is strictly the smallest, a start of 0 counting as
// 2,000,000,000; 3 when none is strictly the smallest.
int indice_minimo_tre(int32_t x, int32_t y, int32_t z);

// 1 when x > 0 and (y <= 0 or x < y); 2 when y > 0 and (x <= 0 or y <= x); else 0.
int indice_minimo_due(int32_t x, int32_t y);

// The bytes of an older file converted into a current record (emptied first). An older file
// shorter than its layout leaves the rest empty. The track point values are tagged; a tag of a type
// that cannot stand for a number makes the file unreadable (false, the points read so far kept).
void converti_scenario_sim(std::string_view dati, record_scenario& s);
bool converti_linea_dat(std::string_view dati, std::vector<record_punto_linea>& punti);
void converti_oggetti_dat(std::string_view dati, std::vector<record_tratta>& tratte);

// The same from files into `stato_linea` (the arrays already sized by the loader); false when the
// file cannot be read.
bool carica_scenario_sim(const std::string& percorso);
bool carica_linea_dat(const std::string& percorso);
bool carica_oggetti_dat(const std::string& percorso);
