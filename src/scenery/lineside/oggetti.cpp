// The per-section dispatcher: the 15 slots of a 50 m section, each kind with its window ahead of
// the train and its margin before the train reaches it, and the routines every visited section
// feeds whatever the distance (signal and dwarf aspects, pole types, track counts, bridges).
#include <cmath>

#include "line/segnali.h"
#include "line/marmotte.h"
#include "line/segnali_comuni.h"
#include "line/stato_linea.h"
#include "line/tabelle_linea.h"
#include "line/tipi_oggetto.h"
#include "scenery/core/bivi.h"
#include "scenery/core/massicciata.h"
#include "scenery/core/stato_scenario_vista.h"
#include "scenery/landscape/paesaggio.h"
#include "scenery/landscape/stato_paesaggio.h"
#include "scenery/lineside/segnaletica.h"
#include "base/stato_corsa.h"
#include "sound/suoni.h"

namespace {

// The two sides are separate bits, so lati_oggetto can return either, both (3) or neither (0).
constexpr int32_t kSinistra = 1;  // the board to the left of the track, or the only one
constexpr int32_t kDestra = 2;    // the board to the right of the track

// The fog bank ahead (kind 80), the train already short of the section start less 23 m.
void banco_nebbia(const record_oggetto_linea& o, int32_t b) {
  // The flag is set before the early returns, so even a bank that is ignored here keeps
  // disegna_oggetto from clearing the stored position at its end.
  stato_corsa.banco_nebbia_visto = 1;
  StatoPaesaggio& p = stato_paesaggio;
  // While visibilita_nebbia is non-zero, the stored position, visibility and colour are left as
  // they are.
  if (p.visibilita_nebbia != 0) return;
  p.posizione_banco_nebbia = b;
  p.visibilita_banco_nebbia = o.p1;
  // A bank without a positive visibility, or one met while ingresso_nebbia is set, is cancelled by
  // position 0. Its visibility is already stored by then, but the colour is not touched.
  if (o.p1 <= 0 || p.ingresso_nebbia != 0) {
    p.posizione_banco_nebbia = 0;
    return;
  }
  // The mask keeps the low byte: 300 would become 44.
  vista.colore_nebbia.r = static_cast<uint8_t>(o.p3 & 0xFF);
  vista.colore_nebbia.g = static_cast<uint8_t>(o.p4 & 0xFF);
  vista.colore_nebbia.b = o.p5;
}

}  // namespace

// Decides which boards of an object are drawn, as a mask of the two side bits, from the record and
// the train position alone. An object needs the train inside its window and still short of its
// margin. A signal with b = 500 shows from just after metre -100 until just before 455.
int32_t lati_oggetto(const record_oggetto_linea& o, int32_t b, double treno) {
  const double d = b - treno;
  // The window ahead, then the margin of each board (the train short of b - m).
  auto prima = [&](double m) { return treno < b - m; };
  auto lati = [&](double finestra, bool sinistra, bool destra) {
    // The window is strict, so a distance exactly equal to it shows nothing. It sets no near
    // limit: kinds passed a plain true are still returned after the train has gone past b.
    if (!(d < finestra)) return 0;
    return (sinistra ? kSinistra : 0) | (destra ? kDestra : 0);
  };
  // For these kinds p2 only adds the right board to the left one. Right boards have the larger
  // margin, so they disappear first.
  const bool doppio = o.p2 != 0;
  // Here p2 chooses the side instead: 0 left, 1 right, 2 both, and any other value neither.
  const bool p2_sinistra = o.p2 == 0 || o.p2 == 2;
  const bool p2_destra = o.p2 == 1 || o.p2 == 2;
  switch (o.tipo) {
    case oggetto_segnale_linea: return lati(600, prima(45), false);
    case oggetto_fine_rallentamento: return lati(300, prima(51), doppio && prima(56));
    case oggetto_inizio_rallentamento: return lati(300, prima(54), doppio && prima(59));
    case oggetto_tabella_avviso: return lati(270, prima(47), doppio && prima(51));
    case oggetto_tabelle:
      // An odd p5 hides the boards altogether.
      if (o.p5 % 2 != 0) return 0;
      return lati(300, prima(47), doppio && prima(53));
    case oggetto_indicatore_velocita:
      // A left board of 5 km/h (p1 = 100) is a board too.
      return lati(400, o.p1 >= 100 && prima(46), o.p1 % 100 != 0 && prima(51));
    case oggetto_casotto: return lati(150, prima(58), false);
    case oggetto_tabella_indicatrice:
      // A text number outside the scenario's table shows no sign.
      if (o.p1 < 0 || o.p1 >= numero_testi_oggetti) return 0;
      return lati(400, true, false);
    case oggetto_tabella_abbassare_pantografi: return lati(150, prima(10), false);
    case oggetto_zona_suono_fondo: return lati(150, true, false);
    case oggetto_segnale_pl_senza_barriere: return lati(300, prima(45), false);
    case oggetto_oggetto_linea: return lati(300, prima(44), false);
    case oggetto_passaggio_livello: return lati(700, prima(20), false);
    case oggetto_tabella_pl_58:
    case oggetto_tabella_pl_59: return lati(300, prima(10), false);
    case oggetto_tabella_pl_60: return lati(300, p2_sinistra && prima(42), p2_destra && prima(48));
    case oggetto_tabella_pl_61: return lati(300, prima(45), false);
    case oggetto_tabella_pl_62: return lati(300, prima(6), false);
    case oggetto_tabella_pl_63: return lati(300, p2_sinistra && prima(38), p2_destra && prima(43));
    case oggetto_immagine:
      // Both limits come from the record: p5 = 23 gives a window of 3 * 100 = 300 m, and p1 = 1200
      // gives a margin of 51 - 2 = 49 m.
      return lati((o.p5 % 20) * 100.0, prima(51 - std::floor(o.p1 / 500.0)), false);
    // Unlike the other margins this one includes its limit: the train standing exactly at b - 6
    // still sees the object.
    case oggetto_obiettivo_aggancio: return lati(600, treno <= b - 6, false);
    case oggetto_aggiunta_rotabili: return lati(600, true, false);
    // There is no window here, so a bank counts in any visited section the train has not yet come
    // within 23 m of.
    case oggetto_nebbia: return prima(23) ? kSinistra : 0;
    case oggetto_ponte: return lati(700, prima(46), false);
    case oggetto_cavalcavia: return lati(800, true, false);
    case oggetto_bivio: return lati(1000, true, false);
    // The side bits only let the object through; the aspects decide which dwarfs are drawn, and
    // disegna_marmotta_linea applies its own distance limit.
    case oggetto_marmotta_linea: return prima(7) ? kSinistra | kDestra : 0;
    default: return 0;
  }
}

// Each slot goes through two steps: first the data needed at any distance, then the drawing, if
// lati_oggetto allows it.
void disegna_oggetto(int32_t& sezione) {
  // These values describe one section, so they are cleared before its slots are read.
  stato_segnaletica.ancora_segnale.y = 0;
  stato_paesaggio.cavalcavia_in_corso = 0;
  stato_paesaggio.cavalcavia_inizio = 0;
  stato_paesaggio.cavalcavia_fine = 0;
  const int32_t b = sezione * 50;

  for (int32_t slot = 0; slot < numero_oggetti_tratta; ++slot) {
    const record_oggetto_linea o = oggetto_linea(sezione, slot);
    // An empty slot is skipped rather than ending the loop, so objects may follow a gap.
    if (o.tipo == oggetto_vuoto) continue;

    // What every visited section feeds, whatever its distance.
    switch (o.tipo) {
      // This has to precede the drawing of the same slot: the aspects read there carry no slot
      // index, so they must be those of the object in hand.
      case oggetto_segnale_linea: mt_aspetto_segnale_linea(sezione, slot); break;
      case oggetto_marmotta_linea: mt_aspetto_marmotta_linea(sezione, slot); break;
      case oggetto_ponte: disegna_ponte_memorizza_dati(sezione, slot); break;
      case oggetto_attraversamento: disegna_fiume_strada_ferrovia_memorizza_dati(sezione, slot); break;
      case oggetto_numero_binari: binari_numero(sezione, o.p1, o.p2); break;
      case oggetto_tipo_palo: memorizza_paloni(b, o.p1); break;
      default: break;
    }

    const int32_t lati = lati_oggetto(o, b, stato_corsa.posizione_treno);
    if (lati == 0) continue;
    const bool sinistra = (lati & kSinistra) != 0;
    const bool destra = (lati & kDestra) != 0;
    // The left board is drawn first. The routines receive 0 for left and 1 for right, not the bit
    // values.
    auto due_lati = [&](auto disegna) {
      if (sinistra) disegna(0);
      if (destra) disegna(1);
    };

    switch (o.tipo) {
      case oggetto_segnale_linea: {
        // The signal stands at b - 40 and its margin is 45, so it is last drawn when the train is
        // just over 5 m short of it.
        int32_t metro = b - 40;
        record_aspetto_segnale a = stato_linea.aspetto_segnale;
        disegna_segnale(metro, a.luce_1, a.luce_2, a.luce_3, o.p4);
        break;
      }
      case oggetto_fine_rallentamento:
        due_lati([&](int32_t lato) { disegna_rallentamento_fine(sezione, lato); });
        break;
      case oggetto_inizio_rallentamento:
        due_lati([&](int32_t lato) { disegna_rallentamento_inizio(sezione, lato); });
        break;
      case oggetto_tabella_avviso:
        due_lati([&](int32_t lato) { disegna_rallentamento_avviso(sezione, lato, slot); });
        break;
      case oggetto_tabelle:
        due_lati([&](int32_t lato) { disegna_tavole_rallentamento(sezione, lato, slot); });
        break;
      case oggetto_indicatore_velocita:
        due_lati([&](int32_t lato) { disegna_indicatori_vmax(sezione, lato, slot); });
        break;
      case oggetto_casotto: disegna_garitta(sezione); break;
      case oggetto_tabella_indicatrice:
        // The index p1 is in range here because lati_oggetto returned 0 for any number outside the
        // table.
        disegna_cartello_indicatore(sezione,
                                    stato_linea.scenario.testi_oggetti[static_cast<size_t>(o.p1)]);
        break;
      case oggetto_tabella_abbassare_pantografi: disegna_abbassamento_archetti(sezione, slot); break;
      case oggetto_zona_suono_fondo: suoni_fondo(sezione, slot); break;
      case oggetto_segnale_pl_senza_barriere:
        disegna_segnale_protezione_pl_senza_barriere(sezione, slot);
        break;
      case oggetto_oggetto_linea: disegna_segnale_attenzione_pl_senza_barriere(sezione, slot); break;
      case oggetto_passaggio_livello: disegna_pl(sezione, slot); break;
      case oggetto_tabella_pl_58: disegna_cartello_giallo_pl(sezione, slot); break;
      case oggetto_tabella_pl_59: disegna_cartello_progressiva_pl(sezione, slot); break;
      case oggetto_tabella_pl_60:
        due_lati([&](int32_t lato) { disegna_cartello_cfs(sezione, lato, slot); });
        break;
      case oggetto_tabella_pl_61: disegna_cartello_rs(sezione, slot); break;
      case oggetto_tabella_pl_62: disegna_cartello_tip(sezione, slot); break;
      case oggetto_tabella_pl_63:
        due_lati([&](int32_t lato) { disegna_tabella_fermata(sezione, lato, slot); });
        break;
      case oggetto_immagine: disegna_immagine(sezione, slot); break;
      case oggetto_obiettivo_aggancio: disegna_aggancio(sezione, slot); break;
      case oggetto_aggiunta_rotabili: disegna_aggancio_pareti(sezione, slot); break;
      case oggetto_nebbia: banco_nebbia(o, b); break;
      case oggetto_ponte: disegna_ponte_ringhiera(sezione, slot); break;
      case oggetto_cavalcavia: disegna_cavalcavia(sezione, slot); break;
      case oggetto_bivio: disegna_bivio(sezione, slot); break;
      case oggetto_marmotta_linea: {
        // The first lamp is the dwarf to the left of the track, the second the one to the right.
        const auto aspetti = stato_linea.aspetto_marmotta_linea;
        // An aspect of 0 or less means no dwarf on that side.
        if (aspetti[0] > 0) disegna_marmotta_linea(sezione, aspetti[0], 1);
        if (aspetti[1] > 0) disegna_marmotta_linea(sezione, aspetti[1], 0);
        break;
      }
      default: break;
    }
  }

  // The flag carries over from one section to the next, so a section without a bank does not erase
  // a position found in another.
  if (stato_corsa.banco_nebbia_visto == 0) stato_paesaggio.posizione_banco_nebbia = 0;
}
