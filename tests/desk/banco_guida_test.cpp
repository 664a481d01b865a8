// The E.444R driven from the desk in the running program: a simulated desk at the far end of a
// pseudo-terminal pair, laid out as the locomotive's desk card says. The run of the demo line
// starts from the desk's switches and levers; the desk then readies the locomotive as the README's
// desk section says (control circuits, pantograph, breaker, converter, compressors, their direct
// switch off again at 9 bar, cab-signal key, brake released), pushes the manual-control lever in
// combination M as the section says it answers (notch 1; at notch 1 the field weakening down first;
// notch 2), and drives it with its levers (reverser, combination, starting regulation at about
// 500 A until 10 km/h, brake valve) to a stand at Santa Lucia with no driving fault, answering the
// cab-signal lamps with its buttons. The lamp frames it receives show the breaker-open lamp going
// dark when the breaker closes and the code lamps following the codes of the line. Each frame is
// 40 ms of a tick count that moves one frame at a time.
#include <gtest/gtest.h>

#include <algorithm>
#include <array>
#include <cmath>
#include <cstdio>
#include <string>
#include <vector>

#include "base/form1_controlli.h"
#include "base/stato_corsa.h"
#include "consist/stato_convoglio.h"
#include "desk/banco.h"
#include "line/record_scenario.h"
#include "line/stato_linea.h"
#include "platform/serial.h"
#include "support/cartella_programma.h"
#include "support/corsa_banco.h"
#include "support/simulatore_banco.h"
#include "vehicles/e444r/stato_e444r.h"
#include "vehicles/stato_mezzo.h"

namespace {

using halvico_test::CartellaProgramma;
using halvico_test::SimulatoreBanco;

using namespace halvico_test::banco_scheda;  // the desk of the staged card
constexpr int32_t codici_spie[13] = {0, 0, 0, 0, 0, 0, 290, 280, 270, 180, 120, 75, 0};

// The code lamp lit in a lamp frame (6 to 12), 0 for none; -1 when more than one is lit.
int spia_codice(const std::array<int, 41>& spie) {
  int accesa = 0;
  for (int n = 6; n <= 12; ++n)
    if (spie[static_cast<size_t>(n)] != 0) accesa = accesa == 0 ? n : -1;
  return accesa;
}
// The code lamp a code lights (6 to 12), 0 for a code without one.
int spia_del_codice(int32_t codice) {
  for (int n = 6; n <= 12; ++n)
    if (codici_spie[n] == codice) return n;
  return 0;
}

void aggiungi_se_nuovo(std::vector<int>& v, int x) {
  if (v.empty() || v.back() != x) v.push_back(x);
}

TEST(BancoGuida, TheDeskReadiesTheLocomotiveAndDrivesItToAStandAtSantaLucia) {
  CartellaProgramma cartella;
  SimulatoreBanco banco;
  ASSERT_FALSE(banco.dispositivo().empty()) << "no pseudo-terminal pair";
  ASSERT_TRUE(cartella.modifica_scenario("Prato_Vaiano_544.si3", [](record_scenario& scenario) {
    scenario.stato_iniziale.posizione_iniziale = 3400;
    scenario.ora_inizio = 7;
    scenario.minuti_inizio = 47;
    scenario.secondi_inizio = 30;
  }));
  // The calibration of the desk's levers (grezzo, valvola): every lever from 20 to 1000, the brake
  // valve's positions 0.8 and 0.3, the combination lever's detents 0.25, 0.5 and 0.75. Running is
  // 5.05 bar: traction needs the valve at 5 bar or more.
  std::string taratura;
  for (int k = 1; k <= 8; ++k) taratura += "20,1000\r\n";
  cartella.write("444r/banco_444r_scheda_potenziometri.dat",
                 taratura + "0.8\r\n0.3\r\n0.25\r\n0.5\r\n0.75\r\n1\r\n");

  // The desk as the driver finds it: batteries on and low headlights, levers at rest, the brake
  // valve at 3.4 bar, the independent brake and the hand-brake wheel released.
  auto& s = banco.interruttori;
  auto& p = banco.potenziometri;
  s[sw::bipolare] = s[sw::fari_bassi] = 1;
  p[pot::invertitore] = p[pot::indebolimento] = p[pot::manuale] = grezzo(0.5);
  p[pot::freno] = valvola(3.4);
  p[pot::moderabile] = p[pot::combinazioni] = p[pot::regolazione] = p[pot::volantino] = grezzo(0);

  StatoCorsa& c = stato_corsa;
  StatoMezzo& m = stato_mezzo;
  StatoLinea& l = stato_linea;
  enum class Fase {
    avvio, circuiti, pantografo, interruttore, convertitore, compressori, chiave, riarmo,
    sfrenatura, manovra, marcia, frenatura, arresto, fermo, fine
  } fase = Fase::avvio;
  const char* nomi[] = {"avvio",    "circuiti",     "pantografo", "interruttore", "convertitore",
                        "compressori", "chiave",    "riarmo",     "sfrenatura",   "manovra",
                        "marcia",   "frenatura",    "arresto",    "fermo",        "fine"};
  // The manoeuvre: when traction could first take in combination M, and the notch and field
  // weakening step after each push of the manual-control lever (a second after it, and for the
  // second push five seconds after), the highest notch between the second push and the third.
  double inizio_manovra = -1;
  int tacca_1 = -1, indebolimento_1 = -1, tacca_2 = -1, indebolimento_2 = -1, tacca_3 = -1;
  int tacca_massima_2 = 0;
  double inizio_fase = 0, obiettivo = 0;
  std::string guasto;
  record_stato_iniziale iniziale{};
  double condotta_iniziale = 0;

  // What the lamp frames showed: the breaker-open lamp by the breaker's state when it arrived
  // (once it closed, from the first frame that showed the lamp dark: the frames sent before may
  // still be on their way), the code lamps in order, and the codes of the cab in order.
  std::array<int, 41> ultime{};
  int spia_ir_accesa_aperto = 0, spia_ir_accesa_chiuso = 0, spia_ir_spenta_chiuso = 0;
  bool chiuso = false, spenta_da_chiuso = false;
  std::vector<int> spie_codici, codici_cabina;
  int piu_spie_codice = 0;
  int trame = 0;
  double serbatoi_massimi = 0;

  auto passa = [&](Fase nuova, double t) {
    std::printf("[ desk     ] %-12s at %7.2f s, %7.1f m\n", nomi[static_cast<int>(nuova)], t,
                c.posizione_treno);
    fase = nuova;
    inizio_fase = t;
  };
  // A step of the readying: `fatto` once the locomotive took it, within `limite` seconds.
  auto attendi = [&](bool fatto, Fase dopo, double t, double limite) {
    if (fatto) {
      passa(dopo, t);
    } else if (t - inizio_fase > limite) {
      guasto = std::string("stuck at ") + nomi[static_cast<int>(fase)];
    }
  };

  halvico_test::corsa_con_banco(
      cartella, banco,
      [&](double t) {
        banco.leggi();
        for (const std::string& trama : banco.trame_spie) {
          ultime = halvico_test::spie_della_trama(trama);
          ++trame;
          if (c.ir_chiuso == 0 && m.interruttore_batterie == 1)
            spia_ir_accesa_aperto += ultime[spia_ir_aperto];
          spenta_da_chiuso = spenta_da_chiuso || (chiuso && ultime[spia_ir_aperto] == 0);
          if (spenta_da_chiuso) {
            spia_ir_accesa_chiuso += ultime[spia_ir_aperto];
            spia_ir_spenta_chiuso += 1 - ultime[spia_ir_aperto];
          }
          const int codice = spia_codice(ultime);
          if (codice < 0) ++piu_spie_codice;
          // The flashing 75 dark between its flashes is still the 75.
          const bool buio_75 = codice == 0 && !spie_codici.empty() && spie_codici.back() == 11 &&
                               l.scenario.stato_iniziale.valore_168 != 0 && l.codice_rs == 75;
          if (!buio_75) aggiungi_se_nuovo(spie_codici, codice);
        }
        banco.trame_spie.clear();
        chiuso = chiuso || c.ir_chiuso == 1;
        serbatoi_massimi = std::max(serbatoi_massimi, c.pressione_serbatoi_principali);
        if (c.tipo_mezzo == "444R" && fase != Fase::avvio)
          aggiungi_se_nuovo(codici_cabina, l.alimentazione_rs == 1 ? spia_del_codice(l.codice_rs) : 0);

        // The driver's hands on the cab-signal buttons: the acknowledgement while a drop waits
        // for it, the brake re-armed once it may be, the pre-acknowledgement lamp answered as a
        // drop comes.
        s[sw::riconoscimento] = l.attesa_riconoscimento_rs == 2 && l.frenatura_rs == 0;
        s[sw::riarmo] = l.frenatura_rs == 2 || l.intervento_velocita_rs == 2;
        s[sw::prericonoscimento] = l.spia_rs_prericonoscimento == 1 && l.codice_rs_ricevuto < l.codice_rs;
        // The drive is about the desk, not the signals: leave to pass them.
        l.consenso_supero_segnale = 1;
        // CD off again once the main reservoirs are at 9 bar: the governor keeps them from there.
        if (fase > Fase::compressori && c.pressione_serbatoi_principali >= 9) {
          if (s[sw::cd] == 1) std::printf("[ desk     ] CD off at %7.2f s\n", t);
          s[sw::cd] = 0;
        }

        const double v = c.velocita_treno, x = c.posizione_treno;
        switch (fase) {
          case Fase::avvio:
            if (c.tipo_mezzo != "444R" || c.contatore_fotogrammi < 5) {
              if (t > 120) guasto = "the drive with the desk never started";
              break;
            }
            iniziale = l.scenario.stato_iniziale;
            condotta_iniziale = c.pressione_condotta;
            // The stop point at Santa Lucia: half the train past the reference, at most 64 m
            // before the platform's end.
            {
              const record_stazione& st = l.scenario.stazioni[2];
              obiettivo = std::min<double>(
                  st.fine - 64, std::nearbyint(st.riferimento + stato_convoglio.lunghezza_treno / 2));
            }
            s[sw::cc] = 1;
            passa(Fase::circuiti, t);
            break;
          case Fase::circuiti:
            s[sw::t1] = 1;
            attendi(m.interruttore_cc == 1, Fase::pantografo, t, 5);
            break;
          case Fase::pantografo:
            attendi(l.tensione_pantografo > 2500, Fase::interruttore, t, 30);
            break;
          case Fase::interruttore:
            s[sw::chiusura_ir] = c.ir_chiuso == 1 ? 0 : 1;
            attendi(c.ir_chiuso == 1, Fase::convertitore, t, 10);
            break;
          case Fase::convertitore:
            s[sw::gs] = 1;
            attendi(m.interruttore_gs == 1, Fase::compressori, t, 5);
            break;
          case Fase::compressori:
            s[sw::cd] = 1;
            attendi(m.interruttore_cd == 1, Fase::chiave, t, 5);
            break;
          case Fase::chiave:
            s[sw::chiave_rs] = 1;
            attendi(m.chiave_rs == 1 && l.alimentazione_rs == 1, Fase::riarmo, t, 5);
            break;
          case Fase::riarmo:
            // The repeater brakes when switched on; its brake is re-armed once it may be.
            attendi(l.frenatura_rs == 0, Fase::sfrenatura, t, 90);
            break;
          case Fase::sfrenatura:
            p[pot::freno] = valvola(5.05);
            attendi(c.pressione_condotta > 4.8, Fase::manovra, t, 120);
            break;
          case Fase::manovra: {
            // Reverser forward and the combination lever at M; once the main reservoirs are above
            // 5.5 bar (traction takes no sooner), three pushes of the manual-control lever, held
            // 0.2 s each, at 0, 1 and 6 s; then the combination back to 0.
            const StatoE444r& e = stato_e444r;
            const int32_t n = m.posizione_combinatore;
            p[pot::invertitore] = grezzo(1);
            if (inizio_manovra < 0) {
              p[pot::combinazioni] = grezzo(m.invertitore == 1 ? 0.25 : 0);
              if (e.e444r_combinazione == 1 && c.pressione_serbatoi_principali > 5.6)
                inizio_manovra = t;
              attendi(false, fase, t, 120);
              break;
            }
            const double r = t - inizio_manovra;
            p[pot::combinazioni] = grezzo(r < 7 ? 0.25 : 0);
            const bool spinta = r < 0.2 || (r >= 1 && r < 1.2) || (r >= 6 && r < 6.2);
            p[pot::manuale] = grezzo(spinta ? 1 : 0.5);
            if (r >= 0.9 && tacca_1 < 0) {
              tacca_1 = n;
              indebolimento_1 = e.passo_indebolimento;
            }
            if (r >= 1 && r < 6) tacca_massima_2 = std::max(tacca_massima_2, n);
            if (r >= 5.9 && tacca_2 < 0) {
              tacca_2 = n;
              indebolimento_2 = e.passo_indebolimento;
            }
            if (r >= 6.9 && tacca_3 < 0) tacca_3 = n;
            attendi(r > 7 && n == 0, Fase::marcia, t, 150);
            break;
          }
          case Fase::marcia: {
            // Reverser forward, then series and the regulation lever at 510 A until 10 km/h and at
            // 860 A from there, to 50 km/h; off once a brake of 0.3 m/s2 is needed to stand at the
            // stop point.
            p[pot::invertitore] = grezzo(1);
            const bool trazione = m.invertitore == 1 && v * 3.6 < 50;
            p[pot::combinazioni] = grezzo(trazione ? 0.5 : 0);
            p[pot::regolazione] = grezzo(!trazione ? 0 : v * 3.6 < 10 ? 0.3 : 0.8);
            if (v > 1 && v * v / (2 * std::max(obiettivo - x, 0.1)) > 0.3) {
              p[pot::combinazioni] = p[pot::regolazione] = grezzo(0);
              passa(Fase::frenatura, t);
            }
            if (t - inizio_fase > 300) guasto = "never reached Santa Lucia";
            break;
          }
          case Fase::frenatura: {
            // The deceleration still needed against the one the train gives; the valve follows,
            // and applies fully for the last metre a second.
            const double serve = v * v / (2 * std::max(obiettivo - x, 0.5));
            const double da = -stato_mezzo.accelerazione_treno;
            if (da < serve - 0.02)
              p[pot::freno] = valvola(3.6);
            else if (da > serve + 0.04)
              p[pot::freno] = valvola(5.05);
            if (v < 1) {
              p[pot::freno] = valvola(3.4);
              passa(Fase::arresto, t);
            }
            if (t - inizio_fase > 200) guasto = "the braking never ended";
            break;
          }
          case Fase::arresto:
            p[pot::freno] = valvola(3.4);
            attendi(v == 0, Fase::fermo, t, 60);
            break;
          case Fase::fermo:
            // Standing two minutes: the stop counted, the lamps of the last code sent, and time
            // enough for the reservoirs to reach the safety valve had CD been left on.
            attendi(l.fermata_effettuata == 1 && t - inizio_fase > 120, Fase::fine, t, 180);
            break;
          case Fase::fine:
            return false;
        }
        if (!guasto.empty()) return false;
        if (controlli_form2().MSComm1.port_open() && !banco.invia_trama()) guasto = "a desk frame did not reach the program";
        return guasto.empty();
      },
      40, /*tempo_reale=*/false);

  ASSERT_EQ(guasto, "");
  EXPECT_EQ(fase, Fase::fine);
  std::printf("[ desk     ] %d lamp frames; stood at %.1f m (stop point %.0f m)\n", trame,
              c.posizione_treno, obiettivo);

  // The start state was the desk's: valve 3.4 bar (the scenario's own is 3.5), the hand brake
  // released (the scenario's is applied), batteries and low headlights on, everything else off.
  EXPECT_NEAR(iniziale.leva_freno_continuo, 3.4, 0.005);
  EXPECT_EQ(iniziale.volantino_freno_a_mano, 0);
  EXPECT_EQ(iniziale.interruttore_bipolare, 1);
  EXPECT_EQ(iniziale.interruttore_fari_bassi, 1);
  EXPECT_EQ(iniziale.interruttore_t1, 0);
  EXPECT_EQ(iniziale.interruttore_cc, 0);
  EXPECT_EQ(iniziale.ir_chiuso, 0);
  EXPECT_EQ(iniziale.comando_invertitore, 0);
  EXPECT_EQ(iniziale.combinazione_richiesta, 0);
  EXPECT_EQ(iniziale.chiave_rs, 0);
  EXPECT_NEAR(iniziale.corrente_regolazione, 300, 1e-6);  // the lowest current, 300 A
  EXPECT_NEAR(condotta_iniziale, 3.4, 0.05) << "the settling started from the desk's valve";

  // In combination M the first push of the manual-control lever took notch 1 with the field
  // weakened as it stood (step 5); the next push at notch 1 brought the field weakening down to 0
  // and left the notch at 1; the push after that took notch 2.
  EXPECT_EQ(tacca_1, 1);
  EXPECT_EQ(indebolimento_1, 5);
  EXPECT_EQ(tacca_massima_2, 1);
  EXPECT_EQ(tacca_2, 1);
  EXPECT_EQ(indebolimento_2, 0);
  EXPECT_EQ(tacca_3, 2);

  // Readied and driven as the desk section of the README has it, with no driving fault: the
  // reservoirs never reached the safety valve.
  EXPECT_EQ(c.penalita_conduzione, 0);
  EXPECT_EQ(m.interruttore_cd, 0);
  EXPECT_LT(serbatoi_massimi, 10.2);

  // The stand at Santa Lucia, near its stop point.
  EXPECT_EQ(c.velocita_treno, 0);
  EXPECT_EQ(l.fermata_effettuata, 1);
  EXPECT_NEAR(c.posizione_treno, obiettivo, 20);

  // The breaker-open lamp: lit while the breaker was open with the batteries on, dark once it
  // closed.
  EXPECT_GT(spia_ir_accesa_aperto, 3);
  EXPECT_GT(spia_ir_spenta_chiuso, 100);
  EXPECT_EQ(spia_ir_accesa_chiuso, 0);

  // The code lamps: never two at once, and in the order of the codes the cab showed, through more
  // than one code.
  EXPECT_EQ(piu_spie_codice, 0);
  EXPECT_EQ(spie_codici, codici_cabina);
  std::string sequenza;
  for (int n : codici_cabina)
    sequenza.append(" ").append(n == 0 ? "-" : std::to_string(codici_spie[n]));
  std::printf("[ desk     ] cab-signal codes:%s\n", sequenza.c_str());
  EXPECT_GE(std::count_if(codici_cabina.begin(), codici_cabina.end(), [](int n) { return n != 0; }),
            2);
}

}  // namespace
