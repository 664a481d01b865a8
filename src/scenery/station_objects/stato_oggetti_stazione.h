// The state of the poles, portals and lineside objects drawn inside stations.
// One instance, `stato_oggetti_stazione`.
#pragma once

#include <array>
#include <cstdint>

struct StatoOggettiStazione {
  int32_t estensione_percorso_pali = 0;  // m the pole walk reaches past the station
  // screen points (px) of the first and second extra wire of tracks 5 to 7 at the current pole
  int32_t fili567_x1 = 0, fili567_y1 = 0, fili567_x2 = 0, fili567_y2 = 0;
  // the current station's departure signal as its walk drew it: square plates (1) and the arrow
  // board above them (> 0); the repeated departure signal copies both
  int32_t stato_disco_segnale = 0;
  int32_t ripetitore_segnale_presente = 0;

  // The pole walk of the seven-track stations. Curve classes at the pole and 20 m behind it (kept
  // when not recomputed); the stagger signs and the staggers of the four zig-zag arms; the gantry
  // shifts of the departure signals of tracks 1, 2 and 3, 4 (m); how far each departure track's
  // head stack rises (m, -10 = no signal).
  int32_t curva_palo = 0, curva_palo_indietro = 0;
  std::array<double, 4> segno_poligolazione{};
  std::array<double, 4> poligolazione_filo{};
  std::array<double, 4> spostamento_segnali_portale{};
  std::array<double, 5> altezza_segnali_partenza{};
  // The gantry of tracks 1, 2 and of tracks 3 to 5: bracket tops (minus the taller stack, m), disc
  // state and arrow of the second group.
  double quota_segnali_partenza1 = 0, quota_segnali_partenza3 = 0;
  int32_t stato_disco_segnale3 = 0, ripetitore_segnale_presente3 = 0;
  // Portal terms of the position (m): widths added on the left and right, lateral terms of the
  // portal pieces (metres, not the track bed's crossover offsets in mm), and the height (m) objects
  // stand on.
  double appoggio_scena_a = 0, appoggio_scena_b = 0;
  double offset_binario_b = 0, offset_binario_c = 0;
  double altezza_base_oggetto = 0;
  // Lateral (m, from the right reference) of the far end of the seventh track's wire at this pole.
  double laterale_filo7 = 0;
  // The right reference of the last pole (px, px per m): boards on poles hang from it.
  double sommita_palo_x = 0, sommita_palo_y = 0, sommita_palo_scala = 0;
  // The near span: laterals (m) of its four wires, the phase shift (cm, -1 = the near pieces of
  // wires 2-3 and 6-7 left out) and the wire count drawn.
  struct {
    double lontano_23 = 0, vicino_23 = 0, correzione_67 = 0, vicino_67 = 0;
    double correzione_01 = 0, vicino_01 = 0, correzione_45 = 0, vicino_45 = 0;
    int32_t fase_campata = 0;
  } laterali_campata_vicina;
  int32_t fili_campata_vicina = 0;

  // The walks of layouts 760, 460 and 23: the end pole's outward widening and the lengthening of
  // its cross-bars (m); whether the near span shows its wires 2-3 and 6-7; whether the position
  // lies inside the zone; the bars of the last left mast left to be drawn after the spans; the
  // second phase shift of the near span (cm).
  double allargamento_palo_estremo = 0, prolungamento_barra_estremo = 0;
  int32_t fili_23_67_visibili = 1;
  int32_t palo_interno_stazione = 0, barre_palo_sinistro_pendenti = 0;
  int32_t fase_campata_aggiuntiva = 0;

  void reset() { *this = StatoOggettiStazione{}; }
};

extern StatoOggettiStazione stato_oggetti_stazione;
