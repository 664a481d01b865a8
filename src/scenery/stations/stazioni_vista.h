// The stations in the view: the layouts by type code, the station row model and the row geometry
// of every layout; track beds, platforms, heads, buildings and boards.
#pragma once

#include <cstdint>

#include "line/record_scenario.h"
#include "scenery/stations/stato_stazioni_vista.h"

// The track beds of the station layouts.
void disegna_stazione7_m_t_r();
void disegna_stazione24_m_t_r();
void disegna_stazione460_m_t_r();
void disegna_stazione23_m_t_r();
void disegna_stazionebu2_m_t_r();
void disegna_stazionebu1_m_t_r();

// The layouts a station's type code chooses.
enum class schema_stazione { nessuno, s7, s24, s760, s460, s23, s2360, sbu2, sbu260, sbu1 };

// One row of the layout table: the layout, its track-bed pass and its walk.
struct voce_schema_stazione {
  schema_stazione schema = schema_stazione::nessuno;
  void (*massicciata)() = nullptr;
  void (*paloni_oggetti)() = nullptr;
};

// The layout of type code `tipo`; a code in no row gives no layout and no passes.
voce_schema_stazione schema_tipo_stazione(int32_t tipo);

// A row routine: fills one depth row inside the zone, advancing the pass's two counters.
using riga_stazione = void (*)(int32_t& n_punti_lontani, int32_t& n_punti_testa_rotaie);

// What a track-bed pass does inside the zone of station `s`: its widening (m) at each end and the
// row routine it hands the zone rows to.
struct zona_stazione {
  double allargamento = 0;
  riga_stazione riga = nullptr;
};
zona_stazione zona_massicciata(void (*massicciata)(), const record_stazione& s);

// The current station record (stazioni(stazione_corrente)).
const record_stazione& stazione_vista();

// The throat easing: (x/L)^(2 - 2x/L), and its slower form (x/L)^(2 - x/L).
double raccordo(double x, double L);
double raccordo_lento(double x, double L);

// The row values of depth row r for the current station: position, line points, projection,
// scale, screen guard and second-track factor (with the station's rule of both line tracks through
// the station and its throats unless `regola_stazione` is false: the bu2 and bu1 passes keep the
// line's own factor).
void calcola_riga_stazione(int32_t r, bool regola_stazione = true);
// Screen x of the row's line point moved R mm sideways (to the right).
double proietta_riga_stazione(double R);
// Whether the row last computed lies inside the zone widened by W metres at each end (strict).
bool riga_in_zona(double allargamento);
// Start of a track-bed frame: clears the per-frame flags, the platform counts and states.
void azzera_righe_stazione();
// Which throat crossovers a pass draws outside the zone: all of them (7, 760, 460); those of the
// stations whose end crossovers are kept, the current one's own included (24, 23); none (bu2, the
// offsets worked out and then cleared); the previous station's end pair only, kept on a single
// track too (bu1).
enum class gola_esterna { completa, opzione_78, nessuna, bu1 };
// The throat-crossover offsets a to h of the row (outside the zone), with the zone distances.
void comunicazioni_gola(gola_esterna gola);
// An outside row: the line tracks and the two crossing track pairs; `bande` 4 or 7.
void riga_fuori_zona(int32_t& n_punti_lontani, int32_t& n_punti_testa_rotaie, int32_t bande);
// The opening or closing term (px) of a platform end at E metres along the line, factor k.
double termine_marciapiede(double k, double E);

// The terminus heads. The platform end (seven-track or two-track) is drawn by the track bed; it
// leaves the buffer stops' anchors. The head building is drawn by the walk at the position 150 m
// before the zone end with its reference there in the projection results, the far-wall rectangle
// of the position 100 m before the zone end in rettangolo_stazione (rettangolo_stazione_impostato
// set), distanza_oggetto, distanza_palo and tipo_palo_disegno.
void testa_stazione_fine_marciapiede();
void testa_stazione_fine_marciapiede_2binari();
void testa_stazione();
void testa_stazione_2binari();
// The reference point of a terminus at metre m and height h (m): the point about 4.5 m left of the
// station's first track (spostamento_laterale_oggetti, scostamento_binario1), left in the
// projection results.
void riferimento_testa(int32_t metro, double altezza);

// The row routines of the layouts.
void stazione7(int32_t& n_punti_lontani, int32_t& n_punti_testa_rotaie);
void stazione760(int32_t& n_punti_lontani, int32_t& n_punti_testa_rotaie);
void stazione460(int32_t& n_punti_lontani, int32_t& n_punti_testa_rotaie);
void stazione24(int32_t& n_punti_lontani, int32_t& n_punti_testa_rotaie);
void stazione23(int32_t& n_punti_lontani, int32_t& n_punti_testa_rotaie);
void stazione2360(int32_t& n_punti_lontani, int32_t& n_punti_testa_rotaie);
void stazionebu2(int32_t& n_punti_lontani, int32_t& n_punti_testa_rotaie);
void stazionebu260(int32_t& n_punti_lontani, int32_t& n_punti_testa_rotaie);
void stazionebu1(int32_t& n_punti_lontani, int32_t& n_punti_testa_rotaie);

// The passenger buildings, called by the walks at their 50 m positions: the building of the slot
// (up to nine, by opzione_86) that stands at `posizione`, on the right of the line for `lato`
// non-zero, else on the left. `visibile` is not read: the walk's fabbricato_visibile is.
void disegna_fabbricato_viaggiatori(int32_t& posizione, int32_t& visibile, int32_t& lato);
// The building whose slot is at posizione_disegno, right or left of the line.
void disegna_fabbricato_viaggiatori_dx();
void disegna_fabbricato_viaggiatori_sx();

// The name board of the current station, 20 m before posizione_disegno: left of the track (from
// distanza_palo 31 m on), right of it (39 m), or low on the tunnel wall at `metro` (while the
// station's fifth departure group has a first lamp and the board is 9.4 m ahead or more). The
// letters' origin is left in proiezione_x1.
void disegna_cartello_nome_stazione();
void disegna_cartello_nome_stazione_dx();
void disegna_cartello_nome_stazione_galleria(int32_t& metro);

// The five orientation boards along the platform: each drawn at the one walk position inside the
// 50 m after its metre, while the position is far enough ahead.
void disegna_tabelle_orientamento_stazione();
// Orientation board `numero` (1 to 5) at `metro`.
void disegna_tabella_orientamento(int32_t& numero, int32_t& metro);
