// What every family's driving loop does the same way around the view of the line: the view drawn
// by the current station's layout from the family's table of station types, the cab's upper edge
// laid over it, the second window, and the repeater key's moves.
#pragma once

#include <cstdint>

#include "scenery/stations/stazioni_vista.h"

namespace comune {

// A family's table of station types: the layout and its two drawers for a station's type code.
using schema_stazioni = voce_schema_stazione (*)(int32_t tipo);

// The two drawers of the view for the current station (no station: the plain line's); both null
// for a station the table has no layout for, or an index outside the scenario's stations.
struct disegno_vista {
  void (*massicciata)();
  void (*paloni_oggetti)();
};
disegno_vista disegno_vista_stazione(schema_stazioni schema, int32_t stazione_corrente);

// The view for the current station: track bed, fog, far mountains, poles and objects, with the
// sound tick `suoni_aggiorna` between them (none when null); the panorama alone when the table has
// no layout for the station.
void disegna_vista_linea(schema_stazioni schema, void (*suoni_aggiorna)());

// The runs of the cab's edge over the view, made from the edge (Picture13 item 9) and its mask
// (item 8) as they stand, into stato_mezzo.
void prepara_sagoma_cabina();
// The edge and its mask laid over the view at the scroll: the mask merged in, the edge and-ed over
// it; by the runs made at the pictures' load while the pictures are those, else by the two copies.
void copia_sagoma_cabina();
// The edge over the view in a frame: the first frame after a scroll first makes the view tall
// enough for the cab's edge, lays the edge, refreshes the view and then moves it up.
void sovrapponi_sagoma_cabina();

// The view made as tall as the cab's edge and its scroll, the edge laid over it, the view
// refreshed and moved up by the scroll.
void sagoma_sulla_vista_spostata();

// For a whole-cab redraw: the current station, the next mountain and the station within 2000 m
// found for the train's present place (it may just have been moved), the viewpoint, the panorama.
void luoghi_e_panorama();

// The whole view copied, stretched, into the second window while its menu item is checked.
void copia_seconda_finestra();

// The cab-signal key moved since the repeater's lamps last showed it: from 2 back to 1 it
// acknowledges and clears the pre-acknowledgement; from 2 to 1 or 2 only the lamps are drawn,
// otherwise the repeater is updated (aggiorna_stato_rs with mode 0) before them.
void cambio_chiave_rs(void (*aggiorna_stato_rs)(int32_t& modo), void (*disegna_spie_rs)());

}  // namespace comune
