// The station row model and the row geometry of every layout on the Rassegna line, loaded through
// the start-up loader: the layout of each type code and the rows of each zone, the throat easing
// and crossovers, the platform ends, the buffers a frame fills, and the particulars of layout 24
// and of the curves.
#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <cstdint>
#include <set>
#include <string>

#include "line/file_scenario.h"
#include "line/record_codifica.h"
#include "line/stato_linea.h"
#include "platform/files.h"
#include "scenery/core/stato_scenario_vista.h"
#include "scenery/stations/stazioni_vista.h"
#include "base/stato_corsa.h"
#include "support/linea_rassegna.h"
#include "support/temp_folder.h"
#include "support/vista_linea.h"
#include "vehicles/comune/vista.h"
#include "vehicles/e444r/e444r_interno.h"
#include "support/linea_memoria.h"

namespace {

using s = schema_stazione;

// Rassegna's stations, by index: one of every layout.
constexpr int borgo = 1, santilario = 2, pieve = 3, campore = 4, camorena = 5, olmeda = 6,
              valdirupe = 8, riofreddo = 10, sassomolle = 11;

using halvico_test::stazione;

// Running totals that every row function takes by reference. They carry over from one row to the
// next, so one instance must serve a whole frame; a complete frame ends with 18 in `lontani` and
// 65 in `testa`.
struct Contatori {
  int32_t lontani = 0;
  int32_t testa = 0;
};

// Shared fixture for tests that draw rows on the Rassegna line. The rows work on the global
// `vista`, `stato_corsa` and `stato_stazioni_vista`, so a test first places the train, then
// overrides single fields, then calls the row function; an override written earlier could be
// replaced by the placement.
class RigheStazione : public halvico_test::SuRassegna<> {
 protected:

  // The train at `treno` with station `i` current.
  static void treno_a(int i, double treno, int dettaglio = 0) {
    halvico_test::posiziona_treno_vista(treno, dettaglio);
    // Written after the placement, so the index passed in is the one the row code sees.
    stato_corsa.stazione_corrente = i;
  }

  // Row r computed with the train placed so that the row falls on metre `metro` (fraction 0).
  static void riga_a(int i, int32_t r, int32_t metro) {
    // Depths are in tenths of a metre: a row with D = 400 lies 40 m ahead, so the train goes 40 m
    // before `metro`.
    const double D = vista.righe_profondita[static_cast<size_t>(r)];
    treno_a(i, metro - D / 10);
    calcola_riga_stazione(r);
    // Subtracting D / 10 and adding it back can land just under the whole metre, giving `metro` -
    // 1 and a fraction near 1. Both fields are therefore pinned, which lets tests check limits
    // that differ by a single metre.
    vista.posizione_disegno = metro;
    vista.frazione_metro = 0;
  }

  // The 85 rows of a frame as the station's track-bed pass walks them.
  static Contatori righe_frame(int i, double treno, int dettaglio = 0) {
    treno_a(i, treno, dettaglio);
    const record_stazione& st = stazione_vista();
    const voce_schema_stazione v = schema_tipo_stazione(st.tipo);
    // The zone depends on the station record as well as on the pass, because the throat variant
    // can replace the row function and the widening.
    const zona_stazione z = zona_massicciata(v.massicciata, st);
    const int32_t bande = v.schema == s::s7 || v.schema == s::s760 ? 7 : 4;
    // Platform states, point counts and the second track's start flag persist between rows, so the
    // reset belongs before the first row and not inside the loop.
    azzera_righe_stazione();
    Contatori c;
    const bool bu = v.schema == s::sbu2 || v.schema == s::sbu260 || v.schema == s::sbu1;
    // Which throat crossovers the rows outside the zone may show: both pairs by default, a
    // restricted choice for layouts 24, 23, 2360 and bu1, and none for bu2 and bu260.
    gola_esterna gola = gola_esterna::completa;
    if (v.schema == s::s24 || v.schema == s::s23 || v.schema == s::s2360) gola = gola_esterna::opzione_78;
    if (v.schema == s::sbu2 || v.schema == s::sbu260) gola = gola_esterna::nessuna;
    if (v.schema == s::sbu1) gola = gola_esterna::bu1;
    // Row 0 is the farthest and row 84 the nearest. The order matters, since platforms open and
    // close and polylines grow as the rows come closer.
    for (int32_t r = 0; r < numero_righe_profondita; ++r) {
      calcola_riga_stazione(r, !bu);
      if (riga_in_zona(z.allargamento)) {
        z.riga(c.lontani, c.testa);
      } else {
        // Only rows outside the zone take this branch, and the crossover offsets are worked out
        // for the row before it is stored.
        comunicazioni_gola(gola);
        riga_fuori_zona(c.lontani, c.testa, bande);
      }
    }
    return c;
  }
};

TEST_F(RigheStazione, TypeCodesChooseLayoutsPassesAndWalks) {
  // The expected table, written out independently of the code under test. Codes in the gaps, such
  // as 0, 9, 13 to 20 or 129 and above, have no layout.
  auto atteso = [](int t) {
    if (t >= 1 && t <= 8) return s::s7;
    if (t == 11 || t == 12 || (t >= 21 && t <= 28) || t == 61 || t == 62) return s::s24;
    if (t >= 41 && t <= 48) return s::s760;
    if (t >= 51 && t <= 54) return s::s460;
    if (t == 75 || t == 76) return s::s23;
    if (t == 85 || t == 86) return s::s2360;
    if (t == 91 || t == 92) return s::sbu2;
    if (t == 101 || t == 102) return s::sbu260;
    if (t >= 111 && t <= 128) return s::sbu1;
    return s::nessuno;
  };
  // Covers every value an unsigned byte can hold, so an unlisted code is checked as well as the
  // known ones.
  for (int t = 0; t <= 255; ++t) {
    const voce_schema_stazione v = schema_tipo_stazione(t);
    EXPECT_EQ(v.schema, atteso(t)) << t;
    // Both function pointers are null exactly when there is no layout, so testing either one is
    // enough before a call.
    EXPECT_EQ(v.massicciata == nullptr, v.schema == s::nessuno) << t;
    EXPECT_EQ(v.paloni_oggetti == nullptr, v.schema == s::nessuno) << t;
  }
  // 7 and 760 share a pass, as do 23 and 2360, bu2 and bu260; each has its own walk.
  EXPECT_EQ(schema_tipo_stazione(3).massicciata, schema_tipo_stazione(43).massicciata);
  EXPECT_NE(schema_tipo_stazione(3).paloni_oggetti, schema_tipo_stazione(43).paloni_oggetti);
  EXPECT_EQ(schema_tipo_stazione(75).massicciata, schema_tipo_stazione(86).massicciata);
  EXPECT_EQ(schema_tipo_stazione(91).massicciata, schema_tipo_stazione(102).massicciata);
  EXPECT_NE(schema_tipo_stazione(91).paloni_oggetti, schema_tipo_stazione(102).paloni_oggetti);
}

TEST_F(RigheStazione, EveryRassegnaStationGetsItsRowsAndWidening) {
  // `allargamento` is how many metres the zone reaches beyond `inizio` and `fine`: 50 for layouts
  // 760, 460, 2360 and bu260, and 0 for the others.
  struct Caso {
    int indice;
    schema_stazione schema;
    riga_stazione riga;
    double allargamento;
  };
  const Caso casi[] = {
      {borgo, s::s7, stazione7, 0},          {santilario, s::s760, stazione760, 50},
      {pieve, s::s460, stazione460, 50},     {campore, s::s24, stazione24, 0},
      {camorena, s::s23, stazione23, 0},     {olmeda, s::s2360, stazione2360, 50},
      {7, s::s24, stazione24, 0},            {valdirupe, s::sbu1, stazionebu1, 0},
      {9, s::sbu1, stazionebu1, 0},          {riofreddo, s::sbu2, stazionebu2, 0},
      {sassomolle, s::sbu260, stazionebu260, 50}, {12, s::s7, stazione7, 0},
  };
  for (const Caso& c : casi) {
    const record_stazione& st = stazione(c.indice);
    const voce_schema_stazione v = schema_tipo_stazione(st.tipo);
    EXPECT_EQ(v.schema, c.schema) << st.nome;
    const zona_stazione z = zona_massicciata(v.massicciata, st);
    EXPECT_EQ(z.riga, c.riga) << st.nome;
    EXPECT_EQ(z.allargamento, c.allargamento) << st.nome;
    // The driving loop draws what the layout table gives.
    const comune::disegno_vista d = comune::disegno_vista_stazione(schema_tipo_stazione, c.indice);
    EXPECT_EQ(d.massicciata, v.massicciata) << st.nome;
    EXPECT_EQ(d.paloni_oggetti, v.paloni_oggetti) << st.nome;
  }
  // The rows go by the throat variant, the walk by the type code.
  record_stazione& st = stazione(santilario);
  // With variant 1 a station of layout 760 takes the rows of layout 7 and loses the 50 m widening,
  // while its walk stays that of code 41. Variant 2 on Borgo makes the opposite change.
  st.variante_gola = 1;
  EXPECT_EQ(zona_massicciata(schema_tipo_stazione(st.tipo).massicciata, st).riga, stazione7);
  EXPECT_EQ(zona_massicciata(schema_tipo_stazione(st.tipo).massicciata, st).allargamento, 0);
  EXPECT_EQ(schema_tipo_stazione(st.tipo).paloni_oggetti, schema_tipo_stazione(41).paloni_oggetti);
  stazione(borgo).variante_gola = 2;
  EXPECT_EQ(zona_massicciata(schema_tipo_stazione(2).massicciata, stazione(borgo)).riga, stazione760);
}

TEST_F(RigheStazione, TheZoneEndsAreOutside) {
  const record_stazione& st = stazione(santilario);  // 3600 to 4300, widened by 50
  struct Caso {
    int32_t metro;
    double allargamento;
    bool dentro;
  };
  // Both limits are exclusive: a row is inside when inizio - widening < metre < fine + widening.
  // With 3600, 4300 and 50, metres 3551 and 4349 are inside while 3550 and 4350 are not.
  for (const Caso& c : {Caso{3550, 50, false}, Caso{3551, 50, true}, Caso{4349, 50, true},
                        Caso{4350, 50, false}, Caso{3600, 0, false}, Caso{3601, 0, true},
                        Caso{4300, 0, false}}) {
    riga_a(santilario, 40, c.metro);
    EXPECT_EQ(riga_in_zona(c.allargamento), c.dentro) << c.metro << " " << c.allargamento;
  }
  // The metres in the table are literals, so they hold only while the scenario's station starts at
  // 3600.
  EXPECT_EQ(st.inizio, 3600);
}

TEST_F(RigheStazione, ThroatEasingOfLayouts7760And460) {
  // `dI` is the row's distance past `inizio`, `s1` and `s2` the expected shifts of the two tracks,
  // and `oE` and `oG` those of the outer tracks. The last two are compared for layout 7 only; the
  // zeros in the other cases are not checked.
  struct Caso {
    int indice;
    riga_stazione riga;
    double dI;
    double s1, s2, oE, oG;
  };
  // This ramp has the form u^(2-u), with u = 9/50 giving about 0.044, whereas the shifts of tracks
  // 1 and 2 follow u^(2-2u).
  const double e = std::pow(9.0 / 50, 2 - 9.0 / 50);
  // At 40 m, u = 0.8, so the shift is -6800 * 0.8^0.4, about -6219. In layout 760 the easing
  // starts 50 m earlier: 30 m past `inizio` is 80 m into it, hence the 80/120 in the table.
  const double s2_40 = -6800 * std::pow(0.8, 2 - 1.6);
  const Caso casi[] = {
      {borgo, stazione7, 40, -1250, s2_40, s2_40 - 9800 * e, s2_40 - 9800 * e},
      {borgo, stazione7, 200, -2500, -6800, -6800 - 9800, -6800 - 9800 - 4000 - 12000},
      {santilario, stazione760, -50, 0, 0, 0, 0},
      {santilario, stazione760, 30, -2500 * std::pow(0.5, 1.0),
       -6800 * std::pow(80.0 / 120, 2 - 160.0 / 120), 0, 0},
      {pieve, stazione460, -50, 0, 0, 0, 0},
  };
  for (const Caso& c : casi) {
    riga_a(c.indice, 40, stazione(c.indice).inizio + static_cast<int32_t>(c.dI));
    // With the flag at 0 this would count as the first zone row and the second track's shift would
    // be held at 0, so the eased values could not be seen.
    stato_stazioni_vista.scostamento_binario2_iniziato = 1;
    stato_stazioni_vista.stato_marciapiede = {3, 3, 3, 3};  // no platform forces s2 here
    Contatori k;
    c.riga(k.lontani, k.testa);
    EXPECT_NEAR(vista.scostamento_binario1, c.s1, 1e-6) << c.indice << " " << c.dI;
    EXPECT_NEAR(vista.scostamento_binario2, c.s2, 1e-6) << c.indice << " " << c.dI;
    if (c.riga == stazione7) {
      EXPECT_NEAR(stato_stazioni_vista.scostamento_binario_e, c.oE, 1e-6) << c.dI;
      EXPECT_NEAR(stato_stazioni_vista.scostamento_binario_g, c.oG, 1e-6) << c.dI;
    }
    // Track C's left rail at the eased shift.
    const double asse = stato_stazioni_vista.ascissa_asse_riga, sc = vista.proiezione_scala_x;
    // Each rail polyline has 170 slots and is indexed by row, here row 40. The rail lies 860 mm
    // left of its track's centre, and the scale turns millimetres into pixels before rounding.
    EXPECT_EQ(vista.punti_rotaie[170 * 4 + 40].x, std::lround(asse + (c.s2 - 860) * sc));
  }
  // Plain figures that guard the expected formulas themselves against a slip in the exponents.
  EXPECT_NEAR(s2_40, -6219, 1);
  EXPECT_NEAR(s2_40 - 9800 * e, -6652, 1);
}

TEST_F(RigheStazione, TheFarthestZoneRowKeepsTheStationTracksOnTheLineTracks) {
  for (riga_stazione riga : {stazione7, stazione760}) {
    riga_a(borgo, 30, 400);
    // A 0 here makes row 30 the first one inside the zone. The row function must then raise the
    // flag and leave the shifts at 0, so the station tracks start exactly where the line tracks
    // end, without a sideways jump.
    stato_stazioni_vista.scostamento_binario2_iniziato = 0;
    stato_stazioni_vista.stato_marciapiede = {3, 3, 3, 3};
    Contatori k;
    riga(k.lontani, k.testa);
    EXPECT_EQ(stato_stazioni_vista.scostamento_binario2_iniziato, 1);
    EXPECT_EQ(vista.scostamento_binario2, 0);
    EXPECT_EQ(stato_stazioni_vista.scostamento_binario_g, 0);
    // Track D's rails and track G's rails lie on the second line track's place.
    const double asse = stato_stazioni_vista.ascissa_asse_riga, sc = vista.proiezione_scala_x;
    EXPECT_EQ(vista.punti_rotaie[170 * 6 + 30].x, std::lround(asse + 3500 * sc));
    EXPECT_EQ(vista.punti_rotaie[170 * 12 + 30].x, vista.punti_rotaie[170 * 6 + 30].x);
    EXPECT_EQ(vista.punti_rotaie[170 * 4 + 30].x, std::lround(asse - 860 * sc));
  }
  // Layouts 24 (spread), 23 and bu2 alike.
  for (int i : {7, camorena, riofreddo}) {
    // At 100 m past `inizio` the flag, and not the easing near the start of the zone, has to be
    // what keeps the shift at 0.
    riga_a(i, 30, stazione(i).inizio + 100);
    stato_stazioni_vista.scostamento_binario2_iniziato = 0;
    stato_stazioni_vista.stato_marciapiede = {3, 3, 3, 3};
    Contatori k;
    zona_massicciata(schema_tipo_stazione(stazione(i).tipo).massicciata, stazione(i)).riga(k.lontani, k.testa);
    EXPECT_EQ(vista.scostamento_binario2, 0) << i;
  }
}

TEST_F(RigheStazione, ThroatCrossoversByWindowDistance) {
  // `x` is metres into a 150 m window: the start window opens at `inizio` - 200, the end window at
  // `fine` + 50. Offsets are 0 at both limits and at their full value from about 50 to 100. NAN
  // marks an offset that is not compared.
  struct Caso {
    double x;  // start window distance, or end window distance when `fine`
    bool fine;
    double a, b, c, d;
  };
  // Half a metre before the end window closes, u = 0.5/50 = 0.01 and u^(2-2u) is about 0.00011.
  // The crossover part is then under 1 mm and the fixed -30 dominates, giving about -29.5.
  const double g149 = 0.98 * 4460 * std::pow(0.5 / 50, 2 - 1.0 / 50) - 30;
  const Caso casi[] = {
      {0, false, 0, 0, 0, 0},           {150, false, 0, 0, 0, 0},
      {48, false, 4440, 4460, 4360, 4360}, {75, false, 4440, 4460, 4360, 4360},
      {102, false, 4440, 4460, 4360, 4360}, {0, true, 0, 0, 0, 0},
      {150, true, 0, 0, 0, 0},           {49, true, 4460, 4440, 4360, 4410},
      {101, true, 4460, 4440, 4360, 4410}, {149.5, true, NAN, NAN, g149, g149 + 50},
  };
  const record_stazione& st = stazione(borgo);
  for (const Caso& c : casi) {
    // This call only supplies a valid row and projection. The position is overwritten below
    // because `riga_a` takes whole metres and sets the fraction to 0, while 149.5 has to become
    // metre 149 with fraction 0.5.
    riga_a(borgo, 40, 0);
    vista.numero_binari_disegno = 2;
    vista.posizione_disegno = static_cast<int32_t>(std::floor(c.x)) + (c.fine ? st.fine + 50 : st.inizio - 200);
    vista.frazione_metro = c.x - std::floor(c.x);
    comunicazioni_gola(gola_esterna::completa);
    const StatoStazioniVista& sv = stato_stazioni_vista;
    // The start pair writes offsets a to d and the end pair e to h. Only the first of them is kept
    // in `vista`; the rest are in the station state.
    const double o[4] = {c.fine ? sv.offset_binario_e : vista.offset_binario_a,
                         c.fine ? sv.offset_binario_f : sv.offset_binario_b,
                         c.fine ? sv.offset_binario_g : sv.offset_binario_c,
                         c.fine ? sv.offset_binario_h : sv.offset_binario_d};
    const double att[4] = {c.a, c.b, c.c, c.d};
    for (int k = 0; k < 4; ++k)
      if (!std::isnan(att[k])) {
        EXPECT_NEAR(o[k], att[k], 1e-6) << c.x << (c.fine ? " end " : " start ") << k;
      }
  }
  EXPECT_NEAR(g149, -30, 1);

  // A single-track line has none; bu1 has no start pair.
  riga_a(borgo, 40, st.inizio - 125);
  vista.numero_binari_disegno = 1;
  comunicazioni_gola(gola_esterna::completa);
  EXPECT_EQ(vista.offset_binario_a, 0);
  vista.numero_binari_disegno = 2;
  comunicazioni_gola(gola_esterna::bu1);
  EXPECT_EQ(vista.offset_binario_a, 0);
  comunicazioni_gola(gola_esterna::completa);
  EXPECT_EQ(vista.offset_binario_a, 4440);

  // The end pair of the station just passed stays while the next is current, when it asks so.
  for (int opzione : {1, 0}) {
    stazione(borgo).opzione_78 = static_cast<uint8_t>(opzione);
    // The row is 75 m into Borgo's end window, where the offset is 4410, but Santilario is the
    // current station. Borgo's `opzione_78` decides whether the pair still appears.
    riga_a(santilario, 40, st.fine + 50 + 75);
    vista.numero_binari_disegno = 2;
    comunicazioni_gola(gola_esterna::completa);
    EXPECT_EQ(stato_stazioni_vista.offset_binario_h, opzione == 1 ? 4410 : 0);
  }
}

TEST_F(RigheStazione, Layout24CrossoverAroundTheReference) {
  record_stazione& st = stazione(campore);
  // Enables the crossover inside the zone, which for layout 24 is tied to `riferimento` and not to
  // the ends of the station.
  st.opzione_85 = 1;
  struct Caso {
    double w;
    double a, b, c, d;
  };
  // `w` counts metres from `riferimento` - 100. At 25 the ramp is halfway: 4450 * 0.5^1 = 2225 for
  // the first offset and 0.99 of that, 2202.75, for the third. NAN selects this separate check.
  for (const Caso& c : {Caso{0, 0, 0, 0, 0}, Caso{150, 0, 0, 0, 0}, Caso{48, 4440, 4460, 4360, 4360},
                        Caso{102, 4440, 4460, 4360, 4360}, Caso{25, NAN, NAN, NAN, NAN}}) {
    riga_a(campore, 40, st.riferimento - 100 + static_cast<int32_t>(c.w));
    Contatori k;
    stazione24(k.lontani, k.testa);
    EXPECT_EQ(stato_stazioni_vista.distanza_comunicazione, c.w);
    if (std::isnan(c.a)) {
      const double E = 4450 * std::pow(0.5, 1.0);
      EXPECT_NEAR(vista.offset_binario_a, E, 1e-6);
      EXPECT_NEAR(stato_stazioni_vista.offset_binario_c, 0.99 * E, 1e-6);
      continue;
    }
    // Exact comparison is possible because the offsets are plain constants at full value and zero
    // at the window limits.
    EXPECT_EQ(vista.offset_binario_a, c.a) << c.w;
    EXPECT_EQ(stato_stazioni_vista.offset_binario_b, c.b) << c.w;
    EXPECT_EQ(stato_stazioni_vista.offset_binario_c, c.c) << c.w;
    EXPECT_EQ(stato_stazioni_vista.offset_binario_d, c.d) << c.w;
  }
}

TEST_F(RigheStazione, SecondTrackThroughAStationOnASingleTrackLine) {
  const record_stazione& st = stazione(valdirupe);  // beyond the change to one track
  // `fattore` says how far the second track is folded onto the first: 0 is fully apart, 1 fully
  // together. It changes over the 50 m before `inizio` - 150 and the 50 m after `fine` + 50. At
  // `inizio` - 160, u = 10/50 = 0.2 and 0.2^1.6 is about 0.076.
  struct Caso {
    int32_t metro;
    double fattore;
  };
  for (const Caso& c : {Caso{st.inizio - 150, 0}, Caso{st.fine + 50, 0}, Caso{st.inizio, 0},
                        Caso{st.inizio - 175, 0.5}, Caso{st.fine + 75, 0.5},
                        Caso{st.inizio - 160, std::pow(0.2, 2 - 0.4)}}) {
    const double D = vista.righe_profondita[40];
    // The train is placed directly, without `riga_a`, so the position that the row calculation
    // finds by itself can be asserted before the factor is judged.
    treno_a(valdirupe, c.metro - D / 10);
    calcola_riga_stazione(40);
    ASSERT_EQ(vista.posizione_disegno, c.metro);
    ASSERT_NEAR(vista.frazione_metro, 0, 1e-9);
    EXPECT_EQ(vista.numero_binari_disegno, 1) << c.metro;
    EXPECT_NEAR(vista.fattore_secondo_binario, c.fattore, 1e-9) << c.metro;
  }
  // Far from the station the line's own factor: the second track folded.
  treno_a(valdirupe, st.inizio - 600);
  calcola_riga_stazione(40);
  EXPECT_EQ(vista.fattore_secondo_binario, 1);
}

TEST_F(RigheStazione, PlatformOpeningDistancesWithShortenedPlatforms) {
  struct Caso {
    int indice;
    riga_stazione riga;
    size_t piattaforma;  // state index
    int32_t apertura;    // opens when the row's distance from `fine` exceeds it
  };
  const Caso casi[] = {
      {borgo, stazione7, 0, 115},   {borgo, stazione7, 1, 117},     {borgo, stazione7, 2, 157},
      {borgo, stazione7, 3, 125},   {santilario, stazione760, 3, 125}, {7, stazione24, 0, 115},
      {7, stazione24, 1, 117},      {campore, stazione24, 0, 117},  {camorena, stazione23, 0, 117},
      {riofreddo, stazionebu2, 1, 117}, {valdirupe, stazionebu1, 0, 117}, {olmeda, stazione2360, 1, 117},
  };
  for (const Caso& c : casi) {
    record_stazione& st = stazione(c.indice);
    st.marciapiede_ridotto = 1;
    // The opening limit is strict. For a distance of 115, the row at `fine` - 115 leaves the
    // platform at state 0, and the row one metre farther from `fine` sets it to 1.
    for (int32_t oltre : {0, 1}) {
      riga_a(c.indice, 2, st.fine - c.apertura - oltre);
      // The train far enough back for the extra platforms to be shown.
      stato_corsa.posizione_treno_intera = st.inizio - 400;
      // Cleared for every step, because a platform opened by one case would stay open and hide the
      // result of the next.
      stato_stazioni_vista.stato_marciapiede = {};
      stato_stazioni_vista.n_punti_marciapiede = {};
      stato_stazioni_vista.scostamento_binario2_iniziato = 1;
      Contatori k;
      c.riga(k.lontani, k.testa);
      EXPECT_EQ(stato_stazioni_vista.stato_marciapiede[c.piattaforma], oltre) << st.nome << " " << c.piattaforma;
    }
  }
}

TEST_F(RigheStazione, ExtraPlatformsShowAndCloseByTheTrainsPlace) {
  record_stazione& st = stazione(borgo);
  st.marciapiede_ridotto = 1;
  struct Caso {
    size_t piattaforma;
    int32_t treno;  // the train's whole metre
    int32_t metro;  // the row's metre
    int32_t stato_prima, stato_dopo;
  };
  // Rows for opening lie beyond the row distance of their platform (160 against 157, 130 against
  // 125), so only the train's place decides. State 0 means not yet opened, 1 open and 3 closed.
  const Caso casi[] = {
      // Platform 3 shows only while fine - train > 178 (with the reduction).
      {2, st.fine - 179, st.fine - 160, 0, 1},
      {2, st.fine - 178, st.fine - 160, 0, 0},
      // Platform 4 keeps 169.
      {3, st.fine - 170, st.fine - 130, 0, 1},
      {3, st.fine - 169, st.fine - 130, 0, 0},
      // Platform 3 closes at 82 m from inizio, at 79 m with the train 64 m past it.
      {2, st.inizio - 10, st.inizio + 81, 1, 3},
      {2, st.inizio - 10, st.inizio + 83, 1, 1},
      {2, st.inizio + 64, st.inizio + 78, 1, 3},
      {2, st.inizio + 64, st.inizio + 80, 1, 1},
      {2, st.inizio + 63, st.inizio + 81, 1, 3},
  };
  for (const Caso& c : casi) {
    riga_a(borgo, 40, c.metro);
    // Written after the row is computed, so the train's whole metre varies while the row's metre
    // stays as the case gives it.
    stato_corsa.posizione_treno_intera = c.treno;
    stato_stazioni_vista.stato_marciapiede = {};
    stato_stazioni_vista.stato_marciapiede[c.piattaforma] = c.stato_prima;
    stato_stazioni_vista.scostamento_binario2_iniziato = 1;
    Contatori k;
    stazione7(k.lontani, k.testa);
    EXPECT_EQ(stato_stazioni_vista.stato_marciapiede[c.piattaforma], c.stato_dopo)
        << c.piattaforma << " train " << c.treno << " row " << c.metro;
  }
}

TEST_F(RigheStazione, AFrameFillsEveryPolylineAndDotRunAndKeepsThePlatformsInTheirRuns) {
  for (int i = 1; i <= 12; ++i) {
    const record_stazione& st = stazione(i);
    // Four situations: the station ahead, the train just inside, halfway through, and 30 m from
    // the end. The counts must be the same in all of them, whatever share of the rows falls in the
    // zone.
    for (double treno : {st.inizio - 300.0, st.inizio + 20.0, (st.inizio + st.fine) / 2.0, st.fine - 30.0}) {
      auto& pm = stato_stazioni_vista.punti_marciapiede;
      // Points outlive a frame, so the marker is written again each time; otherwise a slot filled
      // by the previous frame would pass for one filled by this one.
      for (auto& p : pm) p = {-7777, -7777};
      const Contatori c = righe_frame(i, treno);
      EXPECT_EQ(c.testa, 65) << st.nome << " " << treno;
      EXPECT_EQ(c.lontani, 18) << st.nome << " " << treno;
      for (size_t p = 0; p < 4; ++p) {
        const size_t n = static_cast<size_t>(stato_stazioni_vista.n_punti_marciapiede[p]);
        // A polygon has 201 slots and grows outwards from the middle, so a count above 100 would
        // write before the start of its own run.
        ASSERT_LE(n, 100u);
        for (size_t k = 0; k < 201; ++k) {
          // The far side fills downwards from slot 99 to 100 - n and the near side upwards from
          // 100 to 99 + n. With n = 3 that is slots 97 to 102; with n = 0 none is touched.
          const bool dentro = k + n >= 100 && k <= 99 + n;
          EXPECT_EQ(pm[201 * p + k].x != -7777, dentro) << st.nome << " polygon " << p << " index " << k;
        }
      }
    }
  }
}

TEST_F(RigheStazione, NearDetailStoresNoBandBeyondRow43) {
  for (int i : {borgo, campore, riofreddo}) {
    // Both arrays get the marker first, so that the test can tell which of the two the frame has
    // written.
    for (auto& p : vista.punti_massicciata) p.x = -7777;
    for (auto& p : vista.punti_massicciata_vicina) p.x = -7777;
    righe_frame(i, stazione(i).inizio + 20.0, 1);
    for (const auto& p : vista.punti_massicciata) EXPECT_EQ(p.x, -7777);
    // Rows 0 to 43 store both edges of every band the layout uses: all 88 entries of each.
    const size_t bande = stazione(i).tipo <= 8 ? 7 : 4;
    // Bands are stored one after another, 88 entries each. A layout with four bands fills slots 0
    // to 351, and those from 352 to 615 must keep the marker.
    for (size_t k = 0; k < 7 * 88; ++k)
      EXPECT_EQ(vista.punti_massicciata_vicina[k].x != -7777, k < 88 * bande) << stazione(i).nome << " " << k;
  }
}

TEST_F(RigheStazione, ScreenRowsMatchTheirDistances) {
  for (size_t r = 0; r < 85; ++r) {
    const double D = vista.righe_profondita[r];
    // The second half of the array holds the screen row for each depth in the first half. For D =
    // 400, at 40 m: (0.35 + 3.6/40) * 380 / 0.7 = 238.9, stored as 239.
    EXPECT_EQ(vista.righe_profondita[85 + r], std::lround((0.35 + 3.6 / (D / 10)) * 380 / 0.7)) << r;
  }
}

TEST_F(RigheStazione, TheNearestRowsEndTermHasTheSignOfTheRowBefore) {
  // An end 0.1 m before the row: the platform end lies a little farther than the row, so the term
  // moves it the same way on row 84 as on row 83.
  for (int32_t r : {83, 84}) {
    treno_a(borgo, 300);
    // Set by hand because no row is computed here. Row 84 has the last depth in the table: index
    // 85 already holds a screen row, so it cannot serve as the distance of a following row.
    vista.riga = r;
    const double D = vista.righe_profondita[static_cast<size_t>(r)];
    const double A = termine_marciapiede(-10, 300 + D / 10 - 0.1);
    EXPECT_GT(A, 0) << r;
    EXPECT_LT(A, 1) << r;
  }
}

TEST_F(RigheStazione, Layout24WithItsTracksTogetherRunsOnTheFirstTrackAndLeavesTheRecord) {
  const record_stazione& st = stazione(campore);
  // Preconditions of the case: tracks not spread, and a nonzero first-track field in the loaded
  // record. If that field were already 0, the check after the frame could not show that drawing
  // left it alone.
  ASSERT_EQ(st.opzione_80, 0);
  ASSERT_NE(st.primo_binario, 0);
  righe_frame(campore, st.inizio + 30.0);
  EXPECT_NE(st.primo_binario, 0) << "drawing leaves the scenario's track as loaded";
  // The reference is the first track: offset 0 is the line axis.
  riga_a(campore, 50, st.inizio + 120);
  Contatori k;
  stazione24(k.lontani, k.testa);
  EXPECT_EQ(vista.scostamento_binario1, 0);
  EXPECT_NEAR(stato_stazioni_vista.ascissa_asse_riga, vista.proiezione_x1, 1e-9);
  // The spread layout 24 with the train on the second track references scostamento_binario2.
  riga_a(7, 50, stazione(7).inizio + 120);
  // Without the flag the second track's shift would be 0 on this row, and the reference would
  // coincide with the line axis, which is what the test has to tell apart.
  stato_stazioni_vista.scostamento_binario2_iniziato = 1;
  stazione24(k.lontani, k.testa);
  EXPECT_NE(stato_stazioni_vista.ascissa_asse_riga, vista.proiezione_x1);
}

TEST_F(RigheStazione, CurveCorrectionsOfThePlatformEdges) {
  struct Caso {
    int32_t curva;
    int32_t riga;
    double c1, c2;
  };
  // A curve of +1 moves the second edge by an amount that fades to 0 by row 27; -1 moves the first
  // edge, fading to 0 by row 35; 0 corrects neither. NAN stands for a first correction that
  // depends on the row's scale.
  for (const Caso& c : {Caso{1, 5, NAN, 800}, Caso{1, 11, NAN, 470}, Caso{1, 26, NAN, 20},
                        Caso{1, 27, NAN, 0}, Caso{-1, 10, 700, 0}, Caso{-1, 20, 300, 0},
                        Caso{-1, 35, 0, 0}, Caso{0, 5, 0, 0}}) {
    riga_a(camorena, c.riga, stazione(camorena).inizio + 200);
    // Set after the row is placed, so the curve under test is the one that the layout function
    // reads.
    stato_stazioni_vista.curva_stazione = c.curva;
    Contatori k;
    stazione23(k.lontani, k.testa);
    // One pixel to the left, expressed in millimetres: dividing by the scale cancels the later
    // multiplication, so the correction is one pixel on any row.
    const double c1 = std::isnan(c.c1) ? -1 / vista.proiezione_scala_x : c.c1;
    EXPECT_NEAR(stato_stazioni_vista.correzione_curva_marciapiede1, c1, 1e-9) << c.curva << " " << c.riga;
    EXPECT_NEAR(stato_stazioni_vista.correzione_curva_marciapiede2, c.c2, 1e-9) << c.curva << " " << c.riga;
  }
}

TEST_F(RigheStazione, Bu1WithNoRightPlatformStillBuildsIt) {
  const record_stazione& st = stazione(valdirupe);
  // A limit of 0 leaves the platform without width on that side. It must still open and store its
  // points, with the far edge falling on the track axis.
  stato_stazioni_vista.limite_marciapiede_destro = 0;
  riga_a(valdirupe, 60, st.fine - 100);
  Contatori k;
  stazionebu1(k.lontani, k.testa);
  EXPECT_EQ(stato_stazioni_vista.stato_marciapiede[0], 1);
  // Its far edge on the track axis.
  EXPECT_EQ(stato_stazioni_vista.punti_marciapiede[100 - 1].x, std::lround(vista.proiezione_x1));
}

TEST_F(RigheStazione, PlatformsCloseWithTheirFrontFaces) {
  struct Caso {
    int indice;
    size_t piattaforma;  // 0 or 1
    double altezza;      // face height, mm
    int32_t alza;        // the last far-side point this many px above the one before
    bool minimo;         // the last far x is the smaller of the surface's last two
  };
  const Caso casi[] = {
      {borgo, 0, 400, 0, false},     {borgo, 1, 550, 0, false},     {7, 0, 400, 0, false},
      {7, 1, 550, 0, false},         {campore, 1, 550, 0, false},   {camorena, 0, 400, 0, false},
      {camorena, 1, 450, 1, true},   {riofreddo, 1, 450, 1, true},  {valdirupe, 0, 400, 0, false},
  };
  for (const Caso& c : casi) {
    const record_stazione& st = stazione(c.indice);
    treno_a(c.indice, st.inizio - 30.0);
    const voce_schema_stazione v = schema_tipo_stazione(st.tipo);
    const zona_stazione z = zona_massicciata(v.massicciata, st);
    // The right-hand limit is given a width here, so that the bu1 platform has a real far edge.
    stato_stazioni_vista.limite_marciapiede_destro = 8000;
    azzera_righe_stazione();
    Contatori k;
    auto& stato = stato_stazioni_vista.stato_marciapiede;
    int32_t r = 0;
    // The loop stops on the row that closes the platform. That leaves `vista.proiezione_scala_x`
    // at that row's scale, which the face height check below relies on.
    for (; r < numero_righe_profondita && stato[c.piattaforma] != 3; ++r) {
      calcola_riga_stazione(r);
      if (riga_in_zona(z.allargamento)) z.riga(k.lontani, k.testa);
    }
    // If the rows ran out before the platform closed, the last points would not be those of a
    // front face and the index checks below would be meaningless.
    ASSERT_EQ(stato[c.piattaforma], 3) << st.nome << " " << c.piattaforma;
    // Each platform owns two polygons, the surface `p` and its edge `e`: 0 and 1 for the first
    // platform, 2 and 3 for the second.
    const size_t p = 2 * c.piattaforma, e = p + 1;
    const auto& pm = stato_stazioni_vista.punti_marciapiede;
    const size_t n = static_cast<size_t>(stato_stazioni_vista.n_punti_marciapiede[p]);
    const size_t ne = static_cast<size_t>(stato_stazioni_vista.n_punti_marciapiede[e]);
    ASSERT_GE(ne, 3u);
    // F and N are the last points stored on the surface's far and near sides, that is, at the end
    // of the platform closest to the train.
    const record_punto F = pm[201 * p + 100 - n], N = pm[201 * p + 99 + n];
    const record_punto facciata = pm[201 * e + 99 + ne - 1];
    // The front face hangs from the surface's last near-side point, `altezza` mm down.
    EXPECT_EQ(pm[201 * e + 100 - (ne - 1)].y, N.y + 1) << st.nome;
    // The tolerance just above one pixel absorbs the rounding of both points. At a scale of 0.05
    // pixels per mm, for instance, a 400 mm face would be 20 pixels high.
    EXPECT_NEAR(facciata.y, N.y + c.altezza * vista.proiezione_scala_x, 1.01) << st.nome << " " << c.piattaforma;
    // The last pair closes the outline at the far side of the platform's near end.
    int32_t x_lontano = F.x;
    if (c.minimo) x_lontano = std::min(F.x, pm[201 * p + 101 - n].x);
    EXPECT_EQ(pm[201 * e + 100 - ne].x, x_lontano) << st.nome;
    EXPECT_EQ(pm[201 * e + 99 + ne].x, x_lontano) << st.nome;
    EXPECT_EQ(pm[201 * e + 99 + ne].y, facciata.y) << st.nome;
    if (c.piattaforma == 1)
      EXPECT_EQ(pm[201 * e + 100 - ne].y, pm[201 * e + 100 - (ne - 1)].y - c.alza) << st.nome;
    else
      EXPECT_EQ(pm[201 * e + 100 - ne].y, F.y + 1) << st.nome;
  }
}

TEST_F(RigheStazione, FarRowsOutsideTheViewLeaveThePicture) {
  // Looking 60 degrees off the line, the far rows lie outside the cone, to one side or the other.
  std::set<double> lati;
  for (double segno : {1.0, -1.0}) {
    treno_a(borgo, 300);
    const double dx = stato_corsa.direzione_x, dy = stato_corsa.direzione_y;
    // 1.05 radians is about 60 degrees. Vector, angle and tangent describe the same direction, so
    // all three are turned together; changing one alone would leave the view inconsistent.
    const double c = std::cos(segno * 1.05), sn = std::sin(segno * 1.05);
    stato_corsa.direzione_x = dx * c - dy * sn;
    stato_corsa.direzione_y = dx * sn + dy * c;
    stato_corsa.angolo_direzione_vista += segno * 1.05;
    stato_corsa.tangente_direzione_vista = std::tan(stato_corsa.angolo_direzione_vista);
    calcola_riga_stazione(0);
    ASSERT_NE(vista.esito_visibilita, 0) << segno;
    // A row outside the cone gets a fixed x beyond the picture, -100 on one side and 1000 on the
    // other, in place of a projected one.
    const double fuori = vista.esito_visibilita == 1 ? -100 : 1000;
    lati.insert(fuori);
    EXPECT_EQ(vista.proiezione_x1, fuori);
    // A zone row puts every point at that x plus its lateral term.
    vista.posizione_disegno = 500;
    // Marks the zone as already entered, so the row takes its ordinary shift. The rail is then
    // checked against that shift and against the off-picture x.
    stato_stazioni_vista.scostamento_binario2_iniziato = 1;
    Contatori k;
    stazione7(k.lontani, k.testa);
    EXPECT_EQ(stato_stazioni_vista.ascissa_asse_riga, fuori);
    EXPECT_EQ(vista.punti_rotaie[0].x, std::lround(fuori + (vista.scostamento_binario1 - 860) * vista.proiezione_scala_x));
  }
  // A set keeps distinct values only, so a size of 2 proves that the two turns left the picture on
  // opposite sides.
  EXPECT_EQ(lati.size(), 2u);
}

// Station fields out of order or beyond the line are refused at load with the scenario error, and
// the scenario in the state stays as it was.
TEST(CampiStazione, AreCheckedAtLoad) {
  std::string dati;
  ASSERT_TRUE(platform::read_file(std::string(HALVICO_PROGRAM_DIR) + "/scenari/Rassegna_2117.si3", dati));
  record_scenario base;
  ASSERT_TRUE(decodifica_scenario(dati, base));
  // A station may end up to 7000 m past the line's length. The table tries this limit, which is
  // accepted, and one metre more, which is refused.
  const int32_t limite = base.lunghezza_linea + 7000;
  struct Caso {
    int indice;
    int32_t inizio, riferimento, fine;
    int32_t esito;
  };
  // Accepted fields satisfy 0 <= inizio <= riferimento <= fine <= limit. Equality is allowed, as
  // the station with all three at 500 shows.
  const Caso casi[] = {
      {1, -1, 500, 800, errore_file_scenario},     {1, 600, 500, 800, errore_file_scenario},
      {1, 200, 900, 800, errore_file_scenario},    {12, 38600, 39100, limite + 1, errore_file_scenario},
      {12, 38600, 39100, limite, 0},               {1, 500, 500, 500, 0},
  };
  halvico_test::TempFolder cartella;
  // The original scenario has already been read into `base`, so from here the loader can be
  // pointed at the temporary folder, where each case writes its altered copy under the same name.
  platform::set_program_folder(cartella.path());
  for (const Caso& c : casi) {
    record_scenario s = base;
    record_stazione& st = s.stazioni[static_cast<size_t>(c.indice)];
    st.inizio = c.inizio, st.riferimento = c.riferimento, st.fine = c.fine;
    cartella.write("scenari/Rassegna_2117.si3", codifica_scenario(s));
    // Emptied before each load, so the line name afterwards shows whether the loader wrote to the
    // state: a refused file must leave it blank.
    stato_linea.scenario = record_scenario{};
    EXPECT_EQ(leggi_file_scenario("Rassegna", "2117"), c.esito) << c.indice << " " << c.fine;
    EXPECT_EQ(stato_linea.scenario.nome_linea, c.esito == 0 ? "Rassegna" : "");
  }
  // A station after the end of the table is not read.
  record_scenario s = base;
  // Stations are counted from index 1 and the first entry with `tipo` 0 ends the table.
  size_t fine_tabella = 1;
  while (s.stazioni[fine_tabella].tipo != 0) ++fine_tabella;
  // A negative start is refused for a real station, as the first case shows. In the entry that
  // ends the table it must be ignored, so this load succeeds.
  s.stazioni[fine_tabella].inizio = -5;
  cartella.write("scenari/Rassegna_2117.si3", codifica_scenario(s));
  EXPECT_EQ(leggi_file_scenario("Rassegna", "2117"), 0);
  platform::set_program_folder("");
}

}  // namespace
