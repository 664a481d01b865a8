// An arcing point whose class is negative, as a scenario written elsewhere may hold one, acts alike
// in every family: as a point of class 0. Each family's line supply on a line held in memory, the
// train running at 10 m/s on pantograph 1 with 450 A drawn, over a point of class -2 and over one of
// class 0: the same single arc, the same voltage (no loss by the class), and the same main switch
// (the TAF's class-0 limit of 400 A opens it).
#include <gtest/gtest.h>

#include <array>
#include <cmath>
#include <string>

#include "base/form1_controlli.h"
#include "base/stato_corsa.h"
#include "line/stato_linea.h"
#include "line/tipi_oggetto.h"
#include "platform/timer.h"
#include "scenery/landscape/stato_paesaggio.h"
#include "shell/crea_controlli.h"
#include "stato.h"
#include "support/linea_memoria.h"
#include "vehicles/e444r/e444r_interno.h"
#include "vehicles/e646/e646.h"
#include "vehicles/taf/taf.h"

namespace {

constexpr double corrente = 450;     // A
constexpr double posizione = 1500;   // m: section 30, which holds the point

// One family's line supply: its step, and the current it draws from the line and the place its
// pantographs were last looked at, set as in steady running.
struct famiglia {
  const char* nome;
  void (*alimentazione)(int32_t modo);
  void (*in_marcia)();
};

const famiglia famiglie[] = {
    {"E444R", e444r::aggiorna_alimentazione_linea,
     [] {
       stato_e444r.corrente_assorbita = corrente;
       stato_e444r.posizione_pantografi = posizione;
       stato_e444r.circuito_trazione_abilitato = 1;
     }},
    {"E646", e646::aggiorna_alimentazione_linea,
     [] {
       stato_e646.corrente_vista_linea = corrente;
       stato_e646.posizione_pantografi = posizione;
       stato_e646.circuito_trazione_abilitato = 1;
     }},
    {"TAF", taf::aggiorna_alimentazione_linea,
     [] {
       stato_taf.corrente_captata = corrente;
       stato_taf.posizione_campionata = posizione;
       stato_taf.carrello_1_abilitato = stato_taf.carrello_2_abilitato = 1;
     }},
};

// What one frame over the point left.
struct esito_arco {
  double intensita = 0;
  std::array<double, 2> dimensione{};
  double tensione = 0;
  int32_t ir_chiuso = 0;
};

// From the program's start state: a 5 km line at 3000 V, the batteries on, pantograph 1 raised on
// its switch (as drawn), the main switch closed, the train at 1500 m over an arcing point of class
// `classe`; the family's start of its line supply, then one frame.
esito_arco un_fotogramma(const famiglia& f, int16_t classe) {
  azzera_stato();
  crea_controlli();
  halvico_test::linea_elettrificata(5000);
  halvico_test::metti_oggetto(30, oggetto_evento_arco, classe);
  StatoMezzo& m = stato_mezzo;
  StatoCorsa& c = stato_corsa;
  m.interruttore_batterie = m.interruttore_batterie_precedente = 1;
  m.interruttore_t1 = m.interruttore_t1_disegnato = 1;
  m.pressione_serbatoio_pantografo = 6;
  c.pantografo1_alzato = 1;
  c.ir_chiuso = 1;
  c.passo_tempo = 0.02;
  c.velocita_treno = 10;
  halvico_test::treno_a(posizione);
  f.alimentazione(0);
  m.corrente_motori = corrente;
  f.in_marcia();
  f.alimentazione(1);
  esito_arco e{stato_paesaggio.intensita_arco, stato_paesaggio.dimensione_arco, stato_linea.tensione_pantografo,
               c.ir_chiuso};
  controlli_form2().Timer1.set_enabled(false);
  return e;
}

TEST(ClasseArcoNegativa, ANegativeClassActsAsClassZeroInEveryFamily) {
  for (const famiglia& f : famiglie) {
    SCOPED_TRACE(f.nome);
    const esito_arco zero = un_fotogramma(f, 0);
    const esito_arco negativa = un_fotogramma(f, -2);
    // Class 0 strikes its single arc: |I|^0.2 x 0.1, drawn |I| / 200 + 1 and 5 wide.
    EXPECT_NEAR(zero.intensita, std::pow(corrente, 0.2) * 0.1, 1e-12);
    EXPECT_NEAR(zero.dimensione[0], corrente / 200 + 1, 1e-12);
    EXPECT_EQ(zero.dimensione[1], 5.0);
    EXPECT_EQ(negativa.intensita, zero.intensita);
    EXPECT_EQ(negativa.dimensione, zero.dimensione);
    EXPECT_EQ(negativa.tensione, zero.tensione);
    EXPECT_EQ(negativa.ir_chiuso, zero.ir_chiuso);
  }
  // Only the TAF has a current limit by class: 450 A is above class 0's.
  EXPECT_EQ(un_fotogramma(famiglie[2], -2).ir_chiuso, 0);
  EXPECT_EQ(un_fotogramma(famiglie[0], -2).ir_chiuso, 1);
}

}  // namespace
