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
// (0 to 1023), its averaging window (1 to 20 once the desk card is read; 0 before) and its dead
// band (millionths of full scale).
struct record_potenziometro {
  double uscita = 0;
  int16_t minimo = 0, massimo = 0, grezzo = 0, campioni = 0;
  int32_t banda_morta = 0;
};

// The raw ends of one channel, as a calibration frame found them when it opened.
struct estremi_potenziometro {
  int16_t minimo = 0, massimo = 0;
};

struct StatoBanco {
  // --- the serial link
  int32_t banco_connesso = 0;              // -1 link connected, 0 lost
  double banco_tempo_senza_dati = 0;       // s since the last accepted desk frame
  int32_t banco_trame_valide = 0;          // frames accepted since the link was last declared lost
  std::string buffer_ricezione_banco;      // received bytes not yet taken as a frame
  std::array<int32_t, 41> uscite_banco{};  // lamps 1 to 40: 0 off, 1 on
  std::array<int32_t, 40> ingressi_banco{};  // switches 1 to 39: 1 active, 0 not

  // --- the desk card and its calibration
  record_mappa_banco mappa_banco;
  std::array<record_potenziometro, 9> canali_potenziometri{};  // channels 1 to 8
  std::array<double, 3> taratura_freno_continuo{};     // the brake valve's positions 1 and 2
  std::array<double, 4> taratura_leva_combinazione{};  // the combination lever's detents 1 to 3
  int32_t ritardo_chiave_rs = 0;  // s the repeater key's switch may read off before it counts
  std::string file_taratura_banco;

  // --- the reading of the desk into the cab, kept between frames and over runs
  std::array<int32_t, 5> banco_pulsanti_precedenti{};  // the on-press buttons at the last reading
  int32_t banco_istante_ripetizione = 0;   // ms, tick count of the last pass of repeated buttons
  double banco_tempo_chiave_rs_spenta = 0;  // s the repeater key's switch has read off
  int32_t banco_comando_manuale_bloccato = 0;  // 1: the manual lever's push has asked its notch
  double banco_valore_freno = 0;           // the brake valve's output last converted
  double tempo_attesa_banco = 0;           // s since midnight when the wait for the desk began

  // --- the potentiometer filter: the averaging ring, rows 0 to 19 by channels 1 to 8, and its
  // position, shared by every channel
  std::array<std::array<double, 9>, 20> campioni_potenziometri{};
  int32_t indice_campione = 0;

  // --- what the calibration frames opened with, put back when their values are refused
  std::array<estremi_potenziometro, 9> estremi_apertura{};      // the capture of the ends
  std::array<double, 3> taratura_freno_continuo_apertura{};     // the brake valve's frame
  std::array<double, 4> taratura_leva_combinazione_apertura{};  // the combination lever's frame

  void reset() { *this = StatoBanco{}; }
};

extern StatoBanco stato_banco;
