// The state of the driving-desk link. One instance, `stato_banco`.
#pragma once

#include <array>
#include <cstdint>
#include <string>

// Which desk input, potentiometer channel or lamp serves each function of the cab, by the tag of
// the desk card: i[n] for "(In)" (inputs 1 to 39), p21 .. p104 for "(P21)" .. "(P104)" (channels
// 1 to 8), s[n] for "(Sn)" (lamps 1 to 40); 0 not assigned.
struct record_mappa_banco {
  std::array<int32_t, 107> i{};
  int32_t p21 = 0, p23 = 0, p25 = 0, p28 = 0, p30 = 0, p32 = 0, p46 = 0, p104 = 0;
  std::array<int32_t, 26> s{};
};

// One potentiometer channel: its calibrated output (0 to 1), its raw ends and last raw value
// (0 to 1023), its averaging window and its dead band (millionths).
struct record_potenziometro {
  double uscita = 0;
  int16_t minimo = 0, massimo = 0, grezzo = 0, campioni = 0;
  int32_t banda_morta = 0;
};

struct StatoBanco {
  int32_t banco_connesso = 0;          // 1 while the desk answers
  double tempo_senza_dati = 0;         // s since the last accepted desk frame

  // --- the desk card and its calibration
  record_mappa_banco mappa_banco;
  std::array<record_potenziometro, 9> canali_potenziometri{};  // channels 1 to 8
  std::array<double, 3> taratura_freno_continuo{};     // the brake valve's positions 1 and 2
  std::array<double, 4> taratura_leva_combinazione{};  // the combination lever's detents 1 to 3
  int32_t ritardo_chiave_rs = 0;  // s the repeater key's switch may read off before it counts
  std::string file_taratura_banco;

  void reset() { *this = StatoBanco{}; }
};

extern StatoBanco stato_banco;
