#include "support/sezione_e646.h"

#include <memory>
#include <vector>

#include "base/form1_controlli.h"
#include "base/stato_corsa.h"
#include "line/stato_linea.h"
#include "vehicles/e646/stato_e646.h"
#include "vehicles/stato_mezzo.h"

namespace halvico_test {

namespace {

// The notch the written start goes up to.
constexpr int32_t kTaccaAvvio = 10;

constexpr char kCabina[] = "646/cabina_646.json";

// What the cab's dials show on the screen (a value no dial shows when no needle does).
double letto(const char* quadrante, const char* lancetta) {
  return quadrante_letto(kCabina, quadrante, lancetta).value_or(-1000);
}
double cg() { return condotta_letta(kCabina); }
double cilindri() { return letto("manometro cilindri", "manometro lancetta cilindri freno"); }
double velocita() { return velocita_letta(kCabina); }
double motori() { return letto("amperometro motori", "amperometro lancetta"); }

}  // namespace

guida_scritta sezione_istruzioni_e646() {
  StatoCorsa& c = stato_corsa;
  StatoMezzo& m = stato_mezzo;
  StatoE646& e = stato_e646;
  StatoLinea& l = stato_linea;
  ControlliForm1& f = controlli_form1();
  guida_scritta g;
  g.titolo = "Dalla locomotiva ferma alla partenza: la E.646";
  g.linea = "Prato_Vaiano";
  g.treno = "2315";
  g.tipo_mezzo = "646";
  g.cabina = kCabina;
  g.cartelle = {"646/suoni", "646/bmp"};
  // What step 26 has the driver watch as the controller comes down, and the brake pipe's range the
  // first brake step gives.
  const bool motori_scritto =
      testo_del_passo(g.titolo, 26).find("MOTORI torna a zero") != std::string::npos;
  const std::pair<double, double> cg_scritta =
      pressioni_scritte(testo_del_passo(g.titolo, 27)).value_or(std::make_pair(-1.0, -1.0));
  g.attesi = {
      {"pannello aperto", 43, [&] { return f.Picture_comandi.visible(); }, 100},
      {"batterie", 44, [&] { return e.interruttore_bipolare == 1; }, 100},
      {"freno a mano", 46,
       [&] { return m.volantino_freno_a_mano == 0 || e.rotazione_freno_a_mano < 0; }, 100},
      {"freno a mano allentato", 0, [&] { return m.volantino_freno_a_mano == 0; }, 500},
      {"pannello chiuso", 43, [&] { return !f.Picture_comandi.visible(); }, 100},
      {"circuiti di comando", 49,
       [&] { return m.interruttore_cc == 1 && m.interruttore_batterie == 1; }, 100},
      {"pantografo", 34, [&] { return m.interruttore_t1 == 1; }, 100},
      {"tensione di linea", 0, [&] { return l.tensione_pantografo > 2500; }, 500},
      // Held until the breaker-closed lamp lights as it arms; it closes as the key is let go.
      {"interruttore armato", 40, [&] { return e.stato_chiusura_ir > 0 || c.ir_chiuso == 1; }, 200},
      {"interruttore chiuso", 0, [&] { return c.ir_chiuso == 1; }, 50},
      {"ventilatori", 36, [&] { return e.e646_pulsante_v == 1; }, 10},
      {"compressore 1", 79, [&] { return e.e646_pulsante_c1 == 1; }, 10},
      {"compressore 2", 80, [&] { return e.e646_pulsante_c2 == 1; }, 10},
      {"riscaldamento", 38, [&] { return m.comando_rec != 0; }, 10},
      {"freno automatico in marcia", 24, [&] { return c.leva_freno_continuo >= 5.0; }, 200},
      {"freno diretto", 25, [&] { return m.leva_freno_moderabile <= 0; }, 200},
      // CG at 5 bar and CIL. FRENO down to zero.
      {"condotta carica", 0, [] { return cg() > 4.8 && cilindri() < 0.1; }, 2500},
      {"serbatoi carichi", 0,
       [] { return letto("manometro serbatoi", "manometro lancetta serbatoi principali") >= 8.9; },
       7500},
      // The clock at 8.15.
      {"ora di partenza", 0,
       [&] { return m.orologio_disegnato_ore == 8 && m.orologio_disegnato_minuti >= 15; }, 7500},
  };
  // The cab-signal key and the acknowledgement from there on, then the steps after them.
  const std::vector<passo_atteso> chiave = passi_chiave_rs(kCabina);
  const std::vector<passo_atteso> dopo = {
      // The repeater's first discharge of the pipe over: CG down and back.
      {"condotta di nuovo carica", 0,
       [sceso = std::make_shared<bool>(false)] {
         *sceso = *sceso || cg() < 4.8;
         return *sceso && cg() > 4.8;
       },
       2500},
      {"invertitore avanti", 21, [&] { return m.invertitore == 1; }, 100},
      // A notch at each release, the key pressed once every two seconds.
      {"avviamento", 63, [&] { return m.posizione_combinatore >= kTaccaAvvio; }, 2500, 50},
      {"in moto", 0, [] { return velocita() >= 15; }, 3000},
      // Held until what the step names shows zero: the MOTORI needle no current (on notch 1 it
      // still shows some), or the controller's handle drawn at zero as a person sees it (on
      // notch 1 it stands a few pixels from there).
      {"trazione tolta", 60,
       [&, motori_scritto] {
         return motori_scritto ? motori() < 20 : e.e646_posizione_roncola_disegnata <= 1 / 63.0;
       },
       500},
      // The handle drawn below running position.
      {"frenatura", 23, [&] { return m.leva_freno_continuo_disegnata <= 4.85; }, 300},
      // Released as the speedometer shows 10 km/h: the brake eases off, the climb slows the train.
      {"allentare", 24, [&] { return m.leva_freno_continuo_disegnata >= 5.0; }, 3000, 0,
       [] { return velocita() <= 10; }},
      // Braked again, lightly, as the speedometer shows 3 km/h or less (the needle already lower,
      // or rising again as the train rolls back): the handle drawn below running position, a mark's
      // width at least, though it may still be coming back from the filling position.
      {"fermare in salita", 23, [&] { return m.leva_freno_continuo_disegnata <= 4.95; }, 3000, 0,
       [] { return velocita() <= 3; }},
      {"fermo", 0, [] { return velocita() < 0.5; }, 3000},
      {"tenere fermo", 23, [&] { return m.leva_freno_continuo_disegnata <= 4.5; }, 300},
  };
  g.attesi.insert(g.attesi.end(), chiave.begin(), chiave.end());
  g.attesi.insert(g.attesi.end(), dopo.begin(), dopo.end());
  g.visti = {
      {20, "the lamp RS lit", [] { return spia_rs_accesa(kCabina); }},
      {20, "the code's lamp lit green, 75 or 180",
       [&] {
         tinta t = tinta::spenta;
         const int codice = spia_codice_accesa(kCabina, &t);
         return (codice == 75 || codice == 180) && t == tinta::verde;
       }},
      {25, "the MOTORI needle up", [] { return motori() > 100; }, true},
      // Let go as MOTORI shows no current: the controller on notch 0, drawn there.
      {26, "the controller at zero",
       [&] { return m.posizione_combinatore == 0 && e.e646_posizione_roncola_disegnata == 0; }},
      // The first brake step: held about half a second, the handle drawn just under MARCIA.
      {27, "the handle just under MARCIA, 4.85 to 4.55 bar",
       [&] {
         return m.leva_freno_continuo_disegnata <= 4.85 && m.leva_freno_continuo_disegnata >= 4.55;
       }},
      // At a stand outside the station, held there to the end: the needle no longer leaves 0.
      {30, "the speedometer at 0 from here on", [] { return velocita() < 0.5; }, false, true},
      // CG as the release is called for within what step 27 says, read to a needle's width.
      {28, "CG as step 27 says",
       [visto = std::make_shared<int>(-1), cg_scritta] {
         if (*visto < 0 && velocita() <= 10.5)
           *visto = cg() >= cg_scritta.first - 0.05 && cg() <= cg_scritta.second + 0.05 ? 1 : 0;
         return *visto == 1;
       },
       true},
  };
  return g;
}

}  // namespace halvico_test
