// The pole walks of the two-track stations (bu2, bu260) and of the three-wire stations (2360):
// the wire ends at the zone boundaries and over the approach, the signals and dwarf signals, the
// near span over the train, and the views of Vaiano on the demo line and of Rio Freddo, Sassomolle
// and Ponte Olmeda on Rassegna as the running program draws them (saved as PNG with HALVICO_VISTE).
#include <gtest/gtest.h>

#include <algorithm>
#include <cstdint>
#include <cstdlib>
#include <string>
#include <vector>

#include "line/mondo.h"
#include "line/stato_linea.h"
#include "platform/numbers.h"
#include "platform/surface.h"
#include "scenery/core/proiezione.h"
#include "scenery/core/stato_scenario_vista.h"
#include "scenery/station_objects/cielo_vista.h"
#include "scenery/station_objects/oggetti_stazione.h"
#include "scenery/station_objects/tabelle_gola.h"
#include "scenery/stations/stato_stazioni_vista.h"
#include "scenery/stations/stazioni_vista.h"
#include "base/form1_controlli.h"
#include "line/punto_vista.h"
#include "base/stato_corsa.h"
#include "support/vista_linea.h"
#include "vehicles/e444r/e444r_interno.h"
#include "support/linea_memoria.h"

namespace {

using cielo_vista::cielo;
using cielo_vista::non_cielo;
using cielo_vista::tratto_piu_lungo;


using halvico_test::stazione;

int32_t indice_stazione(const std::string& nome) {
  const auto& st = stato_linea.scenario.stazioni;
  for (size_t i = 1; i < st.size() && st[i].tipo != 0; ++i)
    if (st[i].nome == nome) return static_cast<int32_t>(i);
  return -1;
}

// The departure signals show their stored lamps and the first dwarf signals a free aspect.
void segnali_di(int32_t i) {
  stato_linea.aspetti_segnali_partenza.fill(0);
  for (size_t g = 0; g < 3; ++g)
    for (size_t l = 0; l < 4; ++l)
      stato_linea.aspetti_segnali_partenza[4 * g + l] = stazione(i).segnali_partenza[g].luci[l];
  stato_linea.aspetti_marmotte_stazione = {1, 2, 1, 0, 0};
}

// The train at `posizione` with the station a run makes current there.
void treno_a(double posizione) {
  halvico_test::posiziona_treno_vista(posizione);
  stazione_vicina();
  calcola_punto_vista();
}

// The view as the running program's frames draw it: the sky, then the drawers the current
// station's type code chooses; a frame half a metre back first, as a moving train leaves the near
// span's wire ends behind for the next frame.
void vista_programma(double posizione) {
  // the fog of the line's fog objects pale grey, as a fog object gives it
  vista.colore_nebbia.r = 200;
  vista.colore_nebbia.g = 204;
  vista.colore_nebbia.b = 208;
  vista.colore_nebbia.colore = static_cast<decltype(vista.colore_nebbia.colore)>(platform::rgb(200, 204, 208));
  for (double p : {posizione - 0.5, posizione}) {
    treno_a(p);
    platform::Surface& im = vista_immagine();
    im.fill_rect(0, 0, im.width(), im.height(), cielo);
    e444r::disegna_vista_linea();
  }
}

void salva(const std::string& nome) {
  EXPECT_TRUE(halvico_test::salva_vista_chiesta(nome));
}

struct Vista {
  const char* nome;
  int32_t dal_inizio;  // train position from the zone start (m)
};

const Vista kViste[] = {{"400_prima", -400}, {"200_prima", -200}, {"050_prima", -50},
                        {"dentro_100", 100}, {"dentro_200", 200}, {"fine_120", 0},
                        {"fine_060", 0},     {"fine_030", 0},     {"dopo_050", 0}};

// Where each view stands: from the zone start, or from the zone end for the last four.
double posizione_vista(const record_stazione& s, const Vista& v) {
  const std::string n = v.nome;
  if (n == "fine_120") return s.fine - 120.5;
  if (n == "fine_060") return s.fine - 60.5;
  if (n == "fine_030") return s.fine - 30.5;
  if (n == "dopo_050") return s.fine + 50.5;
  return s.inizio + v.dal_inizio + 0.5;
}

void controlla_viste(const std::string& prefisso, int32_t i, uint8_t tipo_min, uint8_t tipo_max) {
  const record_stazione& s = stazione(i);
  ASSERT_GE(s.tipo, tipo_min);
  ASSERT_LE(s.tipo, tipo_max);
  for (const Vista& v : kViste) {
    SCOPED_TRACE(v.nome);
    segnali_di(i);
    vista_programma(posizione_vista(s, v));
    ASSERT_EQ(stato_corsa.stazione_corrente, i);
    salva(prefisso + "_" + v.nome);
    // The masts and wires stand over the horizon, and no line runs across the upper sky (a near
    // pole's cross-bar lies lower).
    EXPECT_GT(non_cielo(100, 188), 300);
    for (int y = 0; y < 60; ++y) EXPECT_LT(tratto_piu_lungo(y), 60) << y;
  }
}

TEST(PaloniStazioneBu2Viste, VaianoOnTheDemoLine) {
  ASSERT_TRUE(halvico_test::carica_linea_dimostrativa(HALVICO_PROGRAM_DIR));
  const int32_t i = indice_stazione("Vaiano");
  ASSERT_GT(i, 0);
  EXPECT_EQ(stazione(i).tipo, 91);
  controlla_viste("bu2_vaiano", i, 91, 91);
}

TEST(PaloniStazioneBu2Viste, RioFreddoSassomolleAndPonteOlmedaOnRassegna) {
  struct Caso {
    const char* nome;
    const char* prefisso;
    uint8_t tipo_min, tipo_max;
  };
  const Caso casi[] = {{"Rio Freddo", "bu2_rio_freddo", 91, 92},
                       {"Sassomolle", "bu260_sassomolle", 101, 102},
                       {"Ponte Olmeda", "2360_ponte_olmeda", 85, 86}};
  for (const Caso& c : casi) {
    SCOPED_TRACE(c.nome);
    // Each station from a fresh load, as a run starting near it sees it (no fog left over from
    // the station before).
    ASSERT_TRUE(halvico_test::carica_linea_dimostrativa(HALVICO_PROGRAM_DIR, "Rassegna", "2117"));
    const int32_t i = indice_stazione(c.nome);
    ASSERT_GT(i, 0);
    controlla_viste(c.prefisso, i, c.tipo_min, c.tipo_max);
  }
}

// ---------------------------------------------------------------------------------------------
// The walks on Rassegna's three stations, called directly with the train put at a place.

enum class Walk { bu2, bu260, s2360 };

struct Stazione {
  const char* nome;
  Walk walk;
};
const Stazione kRioFreddo{"Rio Freddo", Walk::bu2};
const Stazione kSassomolle{"Sassomolle", Walk::bu260};
const Stazione kPonteOlmeda{"Ponte Olmeda", Walk::s2360};
const Stazione kTutte[] = {kRioFreddo, kSassomolle, kPonteOlmeda};

class PaloniStazioneBu2 : public ::testing::Test {
 protected:
  void SetUp() override {
    ASSERT_TRUE(halvico_test::carica_linea_dimostrativa(HALVICO_PROGRAM_DIR, "Rassegna", "2117"));
  }
  // The station's index; its record may be changed before walking.
  int32_t indice(const Stazione& s) {
    const int32_t i = indice_stazione(s.nome);
    EXPECT_GT(i, 0);
    return i;
  }
  // The curve classes the station's walk keeps.
  static const StatoOggettiStazione::curve_percorso& curve(const Stazione& s) {
    const StatoOggettiStazione& o = stato_oggetti_stazione;
    return s.walk == Walk::bu2     ? o.curve_stazionebu2
           : s.walk == Walk::bu260 ? o.curve_stazionebu260
                                   : o.curve_stazione2360;
  }
  // One frame's walk with the train at `treno` and station i current; with `senza_palo` no
  // catenary pole stands 50 m before the zone end.
  void cammina(const Stazione& s, int32_t i, double treno, bool senza_palo = false) {
    segnali_di(i);
    treno_a(treno);
    stato_corsa.stazione_corrente = i;
    if (senza_palo) {
      auto& pos = stato_linea.paloni_posizioni;
      auto& tipi = stato_linea.paloni_tipi;
      size_t k = 1;
      while (k + 2 < pos.size() && pos[k] != 0) ++k;
      pos[k] = stazione(i).fine - 50, tipi[k] = 0;
      pos[k + 1] = stazione(i).fine, tipi[k + 1] = 1;
    }
    switch (s.walk) {
      case Walk::bu2: disegna_stazionebu2_paloni_oggetti(); break;
      case Walk::bu260: disegna_stazionebu260_paloni_oggetti(); break;
      case Walk::s2360: disegna_stazione2360_paloni_oggetti(); break;
    }
  }
};

bool uguali(const record_punto& a, const record_punto& b) { return a.x == b.x && a.y == b.y; }

// With the train 6 m before a pole at a whole metre that leaves 44 modulo 50 no near span is drawn,
// so the wire ends are those the walk's last pole left. At the zone-start pole the other track's
// wire ends where the own wire ends (bu2) or at the boundary point 17 (bu260, 2360); bu2's unused
// third span lies off the picture, 2360's right-hand wire is carried.
TEST_F(PaloniStazioneBu2, ZoneStartPoleEndsTheOtherTracksWire) {
  for (const Stazione& s : kTutte) {
    SCOPED_TRACE(s.nome);
    const int32_t i = indice(s);
    cammina(s, i, stazione(i).inizio - 6 + 0.2);
    const auto& pp = vista.punti_palo;
    ASSERT_EQ(vista.posizione_disegno + 50, stazione(i).inizio) << "the last pole walked";
    EXPECT_TRUE(uguali(pp[0], pp[1]));
    if (s.walk == Walk::bu2) {
      EXPECT_TRUE(uguali(pp[5], pp[1]));
      EXPECT_EQ(pp[2].x, 700);
      EXPECT_EQ(pp[3].x, 700);
    } else {
      EXPECT_TRUE(uguali(pp[5], pp[17]));
      EXPECT_FALSE(uguali(pp[17], pp[1]));
      if (s.walk == Walk::bu260) {
        EXPECT_EQ(pp[3].x, 700);
      } else {
        EXPECT_NE(pp[3].x, 700);
      }
    }
  }
}

// A station whose extra track slides in joins the own wire to the other one 200 m before the zone
// start and 150 m after its end; without it those positions draw plain spans and leave the third
// pair alone.
TEST_F(PaloniStazioneBu2, ExtraTrackJoinsBeforeTheStartAndAfterTheEnd) {
  for (const Stazione& s : kTutte) {
    for (int op : {0, 1}) {
      for (bool dopo : {false, true}) {
        SCOPED_TRACE(std::string(s.nome) + (op ? " joining" : " plain") + (dopo ? " after" : " before"));
        const int32_t i = indice(s);
        stazione(i).opzione_78 = static_cast<uint8_t>(op);
        const int32_t P = dopo ? stazione(i).fine + 150 : stazione(i).inizio - 200;
        vista.punti_palo[4] = {-1234, -1234};
        cammina(s, i, P - 6 + 0.2);
        const auto& pp = vista.punti_palo;
        EXPECT_EQ(uguali(pp[4], pp[0]), op == 1);
      }
    }
  }
}

// Dwarf signals only at the zone-end position and only while it is more than 48 m ahead: they
// leave the dwarf scale (of the point 40 m nearer) as the hanging scale.
TEST_F(PaloniStazioneBu2, DwarfSignalsOnlyWhileTheZoneEndIsMoreThan48MetresAhead) {
  for (const Stazione& s : kTutte) {
    for (double avanti : {48.5, 47.5}) {
      SCOPED_TRACE(std::string(s.nome) + " " + std::to_string(avanti));
      const int32_t i = indice(s);
      const int32_t fine = stazione(i).fine;
      cammina(s, i, fine - avanti);
      const double scala = stato_oggetti_stazione.sommita_palo_scala;
      proietta_riquadro(fine - 40, stato_corsa.scostamento_visuale, 0, +1);
      EXPECT_EQ(scala == vista.proiezione_scala_x, avanti > 48);
    }
  }
}

// The near span over a train on the first track strictly inside the zone: the wire points' advance
// stays within -1 and 350 cm, and as the train passes the last pole the right-hand wire (past
// 30 m), the own wire (past 36 m) and the third wire (past 42 m) leave the picture.
TEST_F(PaloniStazioneBu2, NearSpanInsideOnTheFirstTrack) {
  for (const Stazione& s : kTutte) {
    SCOPED_TRACE(s.nome);
    const int32_t i = indice(s);
    stazione(i).primo_binario = 1;
    int via[3] = {0, 0, 0};
    for (double treno = stazione(i).inizio + 150.3; treno < stazione(i).fine - 150; treno += 1.7) {
      cammina(s, i, treno);
      const int32_t P = vista.posizione_disegno;
      ASSERT_GE(P - stazione(i).inizio, 100);
      ASSERT_GE(stazione(i).fine - P, 100);
      const int32_t resto = ((platform::round_i32(treno) - P) % 50 + 50) % 50;
      const int32_t intera = stato_corsa.posizione_treno_intera;
      if (((intera % 50) + 50) % 50 == 44) continue;
      const int32_t f = stato_oggetti_stazione.laterali_campata_vicina.fase_campata;
      EXPECT_GE(f, -1) << treno;
      EXPECT_LE(f, 350) << treno;
      EXPECT_EQ(stato_stazioni_vista.curva_stazione_calcolata, 3);
      const auto& pp = vista.punti_palo;
      EXPECT_EQ(pp[0].x == 650 && pp[1].x == 650, resto > 36) << treno;
      EXPECT_EQ(pp[2].x == 650 && pp[3].x == 650, resto > 30) << treno;
      EXPECT_EQ(pp[4].x == 650 && pp[5].x == 650, resto > 42) << treno;
      via[0] += resto > 30, via[1] += resto > 36, via[2] += resto > 42;
    }
    EXPECT_GT(via[2], 0);
  }
}

// The near span's wire count: three over the zone, two outside it, four (the fourth off the
// picture) from the pole 50 m before the start and at the end in the longer throats.
TEST_F(PaloniStazioneBu2, NearSpanWireCountByThePlaceOfTheLastPole) {
  struct Caso {
    Stazione s;
    bool da_inizio;
    int32_t palo;  // m from the zone start (or end)
    int32_t fili;
  };
  const Caso casi[] = {
      {kRioFreddo, true, -50, 2},   {kRioFreddo, true, 100, 3},   {kRioFreddo, false, 0, 2},
      {kSassomolle, true, -50, 4},  {kSassomolle, true, 100, 3},  {kSassomolle, false, 0, 4},
      {kSassomolle, true, -300, 2}, {kPonteOlmeda, true, -50, 4}, {kPonteOlmeda, false, 0, 4},
      {kPonteOlmeda, true, 200, 3},
  };
  for (const Caso& c : casi) {
    SCOPED_TRACE(std::string(c.s.nome) + " " + std::to_string(c.palo));
    const int32_t i = indice(c.s);
    stazione(i).opzione_78 = 0;
    const int32_t P = (c.da_inizio ? stazione(i).inizio : stazione(i).fine) + c.palo;
    cammina(c.s, i, P + 10.3);
    ASSERT_EQ(vista.posizione_disegno, P);
    EXPECT_EQ(stato_stazioni_vista.curva_stazione_calcolata, c.fili);
    if (c.fili == 4) {
      EXPECT_EQ(vista.punti_palo[6].x, 650);
      EXPECT_EQ(vista.punti_palo[7].y, 650);
    }
  }
}

// The near ends from the throat tables: at the zone start (train's track 2) and 50 m inside it
// (track 1); on straight track with a positive stagger the table values grow by the fixed steps.
TEST_F(PaloniStazioneBu2, NearEndsFromTheThroatTables) {
  using tabella = void (*)(int32_t&, double&, double&, double&, double&);
  struct Caso {
    Stazione s;
    int32_t palo;
    int primo;
    tabella t;
    double piu_01, piu_23, piu_45;
  };
  const Caso casi[] = {
      {kRioFreddo, 0, 0, fnvdingresso_23_b2, 0, 0.35, 0.38},
      {kRioFreddo, 50, 1, fnvdingresso_23_2b1, 0.09, 0.4, 0.41},
      {kSassomolle, 0, 0, fnvdingresso_2360_b2, 0, 0.35, 0.38},
      {kSassomolle, 50, 1, fnvdingresso_2360_2b1, 0.09, 0.4, 0.41},
      {kPonteOlmeda, 0, 1, fnvdingresso_2360_b1, 0, 0.35, 0.38},
      {kPonteOlmeda, 50, 1, fnvdingresso_2360_2b1, 0.09, 0.4, 0.41},
  };
  for (const Caso& c : casi) {
    for (double oltre : {10.3, 30.3}) {
      SCOPED_TRACE(std::string(c.s.nome) + " " + std::to_string(c.palo));
      const int32_t i = indice(c.s);
      stazione(i).primo_binario = static_cast<uint8_t>(c.primo);
      const int32_t P = stazione(i).inizio + c.palo;
      cammina(c.s, i, P + oltre);
      ASSERT_EQ(vista.posizione_disegno, P);
      int32_t classe = curve(c.s).curva_palo;
      double v01 = 0, v23 = 0, v45 = 0, v67 = 0;
      c.t(classe, v01, v23, v45, v67);
      const bool cresce = classe == 0 && vista.poligolazione2 > 0;
      const auto& l = stato_oggetti_stazione.laterali_campata_vicina;
      EXPECT_DOUBLE_EQ(l.vicino_01, v01 + (cresce ? c.piu_01 : 0));
      EXPECT_DOUBLE_EQ(l.vicino_23, v23 + (cresce ? c.piu_23 : 0));
      EXPECT_DOUBLE_EQ(l.vicino_45, v45 + (cresce ? c.piu_45 : 0));
    }
  }
}

// The longer throats on the first track: at the zone end the near ends are linear in the curve
// class, and 100 m before the end only the third wire's far correction changes.
TEST_F(PaloniStazioneBu2, LongerThroatOnTheFirstTrackAtTheZoneEnd) {
  for (const Stazione& s : {kSassomolle, kPonteOlmeda}) {
    SCOPED_TRACE(s.nome);
    const int32_t i = indice(s);
    stazione(i).primo_binario = 1;
    cammina(s, i, stazione(i).fine + 10.3);
    const int32_t c = curve(s).curva_palo;
    const bool positivo = vista.poligolazione2 >= 0;
    const auto& l = stato_oggetti_stazione.laterali_campata_vicina;
    EXPECT_DOUBLE_EQ(l.vicino_01, (positivo ? 3.14 : 3.12) + 0.0007 * c);
    EXPECT_DOUBLE_EQ(l.vicino_23, (positivo ? 3.02 : 2.6) + 0.003 * c);
    EXPECT_DOUBLE_EQ(l.vicino_45, (positivo ? -0.11 : -0.43) - 0.003 * c);
    cammina(s, i, stazione(i).fine - 100 + 10.3);
    EXPECT_DOUBLE_EQ(stato_oggetti_stazione.laterali_campata_vicina.correzione_45, -1.55);
  }
}

// With the train on the first track the left-hand mast inside the zone is placed from a point
// moved 11.25 m (9 m at 50 m from either zone end, where the mast also stands 0.7 m further right)
// and brought back by the same metres; its bars wait for the wires and then hang the boards.
TEST_F(PaloniStazioneBu2, LeftHandMastInsideTheZoneOnTheFirstTrack) {
  struct Caso {
    Stazione s;
    int32_t palo;  // from the zone start
    double spostamento, destra;
  };
  const Caso casi[] = {{kRioFreddo, 100, -11.25, 0},  {kRioFreddo, 50, -11.25, 0},
                       {kSassomolle, 100, -11.25, 0}, {kSassomolle, 50, -9, 0.7},
                       {kPonteOlmeda, 100, -11.25, 0}, {kPonteOlmeda, 50, -9, 0.7}};
  for (const Caso& c : casi) {
    SCOPED_TRACE(std::string(c.s.nome) + " " + std::to_string(c.palo));
    const int32_t i = indice(c.s);
    stazione(i).primo_binario = 1;
    const int32_t P = stazione(i).inizio + c.palo;
    cammina(c.s, i, P - 6 + 0.2);
    ASSERT_EQ(vista.posizione_disegno + 50, P) << "the last pole walked";
    proietta_riquadro(P, c.spostamento + 1.5, 8, -1);
    const double s = vista.proiezione_scala_x;
    const double x = vista.proiezione_x1 - 6 * s - c.spostamento * s + c.destra * s;
    EXPECT_EQ(vista.ultimo_palo.x2, platform::round_i32(x));
  }
}

// The first and third departure signals' discs and arrow boards follow the groups' fourth value
// in the three-wire stations; the two-track stations never take them.
TEST_F(PaloniStazioneBu2, DepartureSignalDiscShapeAndArrowBoard) {
  struct Caso {
    uint8_t valore;
    int32_t disco, freccia;
  };
  const Caso casi[] = {{0, 0, 0}, {1, 0, 0}, {2, 1, 0}, {3, 1, 1}};
  for (const Stazione& s : kTutte) {
    for (const Caso& c : casi) {
      SCOPED_TRACE(std::string(s.nome) + " " + std::to_string(c.valore));
      const int32_t i = indice(s);
      stazione(i).segnali_partenza[0].valore_4 = c.valore;
      stazione(i).segnali_partenza[2].valore_4 = c.valore;
      cammina(s, i, stazione(i).fine - 120.3);
      const StatoOggettiStazione& o = stato_oggetti_stazione;
      const bool s2360 = s.walk == Walk::s2360;
      EXPECT_EQ(o.stato_disco_segnale, s2360 ? c.disco : 0);
      EXPECT_EQ(o.ripetitore_segnale_presente, s2360 ? c.freccia : 0);
      EXPECT_EQ(o.stato_disco_segnale3, s2360 ? c.disco : 0);
      EXPECT_EQ(o.ripetitore_segnale_presente3, s2360 ? c.freccia : 0);
    }
  }
}

// Where no catenary pole stands 50 m before the zone end, the departure signals get masts of
// their own: two 9.5 m apart (bu2), 8.6 m apart (bu260), or a gantry whose second mast stands
// 12.8 m right of the left reference (2360). With a pole there the last mast is the pole's.
TEST_F(PaloniStazioneBu2, DepartureSignalsOnTheirOwnMastsWhereNoPoleStands) {
  struct Caso {
    Stazione s;
    double secondo;  // the last own mast's left edge from the left reference (m)
  };
  const Caso casi[] = {{kRioFreddo, -9.5}, {kSassomolle, -8.0}, {kPonteOlmeda, 12.8}};
  for (const Caso& c : casi) {
    for (bool senza : {false, true}) {
      SCOPED_TRACE(std::string(c.s.nome) + (senza ? " without a pole" : " with a pole"));
      const int32_t i = indice(c.s);
      stazione(i).primo_binario = 0;
      const int32_t P = stazione(i).fine - 50;
      cammina(c.s, i, P - 6 + 0.2, senza);
      ASSERT_EQ(vista.posizione_disegno + 50, P) << "the last pole walked";
      proietta_riquadro(P, 1.5, 8, -1);
      const double s = vista.proiezione_scala_x;
      const double B = vista.proiezione_x1 - 6 * s;
      const double mast = senza ? B + c.secondo * s : B + (c.s.walk == Walk::bu2 ? 0 : 0.7) * s;
      EXPECT_EQ(vista.palo_x1, platform::round_i32(mast));
    }
  }
}

}  // namespace
