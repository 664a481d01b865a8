// The real program started with "--banco" as a child process, offscreen, in a copy of the program
// folder whose port setting file names a pseudo-terminal that the test holds. A desk simulator at
// its far end, laid out as the staged desk card, readies the demo line's E.444R from a stabled
// start with the desk's switches and levers, drives it off and brings it to a stand, knowing of the
// program only what a desk knows: the lamp frames it receives. The movement is read back from the
// program's speed-recorder file. The E.646 and the TAF refuse to run with the desk in use, and the
// program ends by itself.
#include <gtest/gtest.h>

#include <algorithm>
#include <array>
#include <chrono>
#include <cstdio>
#include <string>
#include <thread>
#include <vector>

#include "base/testi.h"
#include "line/record_codifica.h"
#include "line/record_scenario.h"
#include "support/cartella_programma.h"
#include "support/programma_figlio.h"
#include "support/simulatore_banco.h"
#include "support/zona_letta.h"

namespace {

using halvico_test::ProgrammaFiglio;
using halvico_test::SimulatoreBanco;
using namespace halvico_test::banco_scheda;  // the desk of the staged card

// The program's copy with the desk on port 1 of its preferences.
void collega_banco(const ProgrammaFiglio& programma, const SimulatoreBanco& banco) {
  programma.write("help/porte seriali.txt", "COM1 = " + banco.dispositivo() + "\r\n");
}

// The boxes the program answered by itself, as it wrote them on its error stream.
std::vector<std::string> riquadri(const std::string& errori) {
  std::vector<std::string> v;
  for (size_t i = errori.find("Riquadro: "); i != std::string::npos; i = errori.find("Riquadro: ", i + 1))
    v.push_back(errori.substr(i, errori.find('\n', i) - i));
  return v;
}

TEST(BancoProgramma, TheDeskReadiesTheE444rAndDrivesItOffAndToAStand) {
  ProgrammaFiglio programma;
  SimulatoreBanco banco;
  ASSERT_FALSE(banco.dispositivo().empty()) << "no pseudo-terminal pair";
  banco.attendi_consegna = false;
  collega_banco(programma, banco);
  // The demo scenario out on the line past Prato Centrale, as its timetable has it there, with the
  // speed recorder running from the start.
  record_scenario scenario;
  ASSERT_TRUE(decodifica_scenario(programma.read("scenari/Prato_Vaiano_544.si3"), scenario));
  scenario.stato_iniziale.posizione_iniziale = 3400;
  scenario.ora_inizio = 7;
  scenario.minuti_inizio = 47;
  scenario.secondi_inizio = 30;
  scenario.stato_iniziale.parametri[22] = 1;
  programma.write("scenari/Prato_Vaiano_544.si3", codifica_scenario(scenario));

  // The desk as a stabled locomotive leaves it: every switch off, the brake valve applied at
  // 4.6 bar, the levers at rest.
  auto& s = banco.interruttori;
  auto& p = banco.potenziometri;
  p[pot::invertitore] = p[pot::indebolimento] = p[pot::manuale] = grezzo(0.5);
  p[pot::freno] = valvola(4.6);
  p[pot::moderabile] = p[pot::combinazioni] = p[pot::regolazione] = p[pot::volantino] = grezzo(0);

  ASSERT_TRUE(programma.avvia({"--banco"}, halvico_test::ambiente_senza_schermo()));

  enum class Fase { avvio, batterie, circuiti, interruttore, servizi, sfrenatura, marcia, frenatura, fermo, fine };
  const char* nomi[] = {"avvio",      "batterie", "circuiti",  "interruttore", "servizi",
                        "sfrenatura", "marcia",   "frenatura", "fermo",        "fine"};
  Fase fase = Fase::avvio;
  double inizio_fase = 0;
  std::string guasto;
  std::vector<record_zona> zona;

  // The lamp frames: their number and times, the lamps of the last one, and the breaker-open lamp
  // by what the desk had done when it came. The number of the frame that first showed the
  // breaker closed for good, and the frames since the recorder first wrote and since a phase
  // began, by which the desk knows how long it has watched the program.
  std::array<int, 41> spie{};
  int trame = 0;
  double prima_trama = -1, ultima_trama = -1;
  int ir_acceso_senza_batterie = 0, ir_acceso_aperto = 0, ir_acceso_chiuso = 0, ir_spento_chiuso = 0;
  int trama_chiuso = -1, trama_zona = -1, trama_fase = 0;
  double velocita_massima = 0;

  const auto inizio = std::chrono::steady_clock::now();
  auto passa = [&](Fase nuova, double t) {
    std::printf("[ desk     ] %-12s at %6.2f s\n", nomi[static_cast<int>(nuova)], t);
    fase = nuova;
    inizio_fase = t;
    trama_fase = trame;
  };
  auto entro = [&](double t, double limite) {
    if (t - inizio_fase > limite) guasto = std::string("stuck at ") + nomi[static_cast<int>(fase)];
  };
  while (guasto.empty() && fase != Fase::fine) {
    std::this_thread::sleep_for(std::chrono::milliseconds(40));
    const double t = std::chrono::duration<double>(std::chrono::steady_clock::now() - inizio).count();
    if (programma.fine()) {
      guasto = "the program ended";
      break;
    }
    banco.leggi();
    for (const std::string& trama : banco.trame_spie) {
      spie = halvico_test::spie_della_trama(trama);
      if (prima_trama < 0) prima_trama = t;
      ultima_trama = t;
      ++trame;
      const int ir = spie[spia_ir_aperto];
      if (fase == Fase::batterie || fase == Fase::circuiti) ir_acceso_aperto += ir;
      if (fase <= Fase::avvio && !zona.empty()) ir_acceso_senza_batterie += ir;
      // While the desk closes the breaker its open lamp may go dark and light again; from the
      // last time it went dark then, and three frames on (half a second), it stays dark.
      if (fase == Fase::interruttore && ir != 0) trama_chiuso = -1;
      if (fase == Fase::interruttore && ir == 0 && trama_chiuso < 0) trama_chiuso = trame;
      if (trama_chiuso >= 0 && trame > trama_chiuso + 3)
        (ir != 0 ? ir_acceso_chiuso : ir_spento_chiuso) += 1;
    }
    banco.trame_spie.clear();
    zona = halvico_test::leggi_zona(programma.read("scenari/zona.tmp"));
    if (!zona.empty() && trama_zona < 0) trama_zona = trame;
    const double velocita = zona.empty() ? 0 : zona.back().velocita / 100.0;  // m/s
    velocita_massima = std::max(velocita_massima, velocita);

    switch (fase) {
      case Fase::avvio:
        // The drive runs once the recorder writes; the desk waits for it, and for six lamp frames
        // more (about a second), with everything off.
        if (trama_zona < 0 || trame - trama_zona < 6) {
          entro(t, 90);
          break;
        }
        s[sw::bipolare] = s[sw::cc] = s[sw::fari_bassi] = 1;
        passa(Fase::batterie, t);
        break;
      case Fase::batterie:
        // The batteries and the control circuits on with the breaker open: its lamp lights.
        if (spie[spia_ir_aperto] == 1) {
          s[sw::t1] = 1;
          passa(Fase::circuiti, t);
        }
        entro(t, 60);
        break;
      case Fase::circuiti:
        // The pantograph: a few seconds for it to rise.
        if (t - inizio_fase > 4) passa(Fase::interruttore, t);
        break;
      case Fase::interruttore:
        // The breaker's closing button held while its open lamp is lit, let go once it is dark;
        // on once it has stayed dark for seven frames (about a second).
        s[sw::chiusura_ir] = spie[spia_ir_aperto];
        if (trama_chiuso >= 0 && trame - trama_chiuso >= 7) passa(Fase::servizi, t);
        entro(t, 60);
        break;
      case Fase::servizi:
        // The converter and the compressors.
        s[sw::gs] = s[sw::cd] = 1;
        if (t - inizio_fase > 2) {
          p[pot::freno] = valvola(5.05);
          passa(Fase::sfrenatura, t);
        }
        break;
      case Fase::sfrenatura:
        // The brake valve in running position, while the brake pipe fills.
        if (t - inizio_fase > 8) passa(Fase::marcia, t);
        break;
      case Fase::marcia:
        // Reverser forward; then series and the regulation lever at about 860 A, to 2.5 m/s.
        p[pot::invertitore] = grezzo(1);
        if (t - inizio_fase > 1) p[pot::combinazioni] = grezzo(0.5), p[pot::regolazione] = grezzo(0.8);
        if (velocita >= 2.5) {
          p[pot::combinazioni] = p[pot::regolazione] = grezzo(0);
          p[pot::freno] = valvola(3.6);
          passa(Fase::frenatura, t);
        }
        entro(t, 120);
        break;
      case Fase::frenatura:
        // The brake valve applied until the recorder writes the train standing twice.
        if (zona.size() >= 2 && zona.back().velocita == 0 && zona[zona.size() - 2].velocita == 0)
          passa(Fase::fermo, t);
        entro(t, 90);
        break;
      case Fase::fermo:
        // A few more lamp frames standing, thirteen (about two seconds).
        if (trame - trama_fase >= 13) passa(Fase::fine, t);
        entro(t, 60);
        break;
      case Fase::fine:
        break;
    }
    if (prima_trama >= 0 && !banco.invia_trama()) guasto = "a desk frame did not reach the program";
  }
  programma.termina();
  const std::string errori = programma.errori();
  ASSERT_EQ(guasto, "") << errori;

  // The lamp frames: every byte in a valid frame, one frame about every 150 ms (never faster; a
  // loaded machine, or the sanitizer build, makes the program's timer fire late).
  const double periodo = (ultima_trama - prima_trama) / std::max(trame - 1, 1);
  std::printf("[ desk     ] %d lamp frames, one every %.3f s; top speed %.2f m/s\n", trame, periodo,
              velocita_massima);
  EXPECT_EQ(banco.byte_scartati, 0);
  EXPECT_GT(periodo, 0.14);
  EXPECT_LT(periodo, 0.5);

  // The breaker-open lamp followed the cab: dark with the batteries off, lit once they were on
  // with the breaker open, dark once the breaker closed.
  EXPECT_EQ(ir_acceso_senza_batterie, 0);
  EXPECT_GT(ir_acceso_aperto, 3);
  EXPECT_GT(ir_spento_chiuso, 50);
  EXPECT_EQ(ir_acceso_chiuso, 0);

  // The recorder: standing, then moving at 2.5 m/s or more, then standing again, the paper moved
  // on by the distance run.
  ASSERT_GE(zona.size(), 4u);
  EXPECT_EQ(zona.front().velocita, 0);
  EXPECT_GE(velocita_massima, 2.5);
  EXPECT_EQ(zona.back().velocita, 0);
  EXPECT_NE(zona.front().carta, zona.back().carta);

  // The port of the preferences was opened; no box, and no cab place missing from the reduced
  // cab's layout.
  EXPECT_EQ(programma.read("help/porta seriale.dat"), "1\r\n");
  EXPECT_EQ(riquadri(errori), std::vector<std::string>{}) << errori;
  EXPECT_EQ(errori.find("Disposizione della cabina"), std::string::npos) << errori;
}

// The E.646 of the 2315 and the TAF of the 546 with the desk in use: the main loop opens the port
// before the drive, the driving loop refuses with text 643 and empties the vehicle type, and the
// program ends by itself, closing the port.
TEST(BancoProgramma, TheE646AndTheTafRefuseToRunWithTheDeskAndTheProgramEnds) {
  ASSERT_TRUE(leggi_testi(halvico_test::testi_dat_di_programma()));
  const std::string rifiuto = "Riquadro: Halvico: " + testo(643);  // the program's title
  for (const char* treno : {"2315", "546"}) {
    SCOPED_TRACE(treno);
    ProgrammaFiglio programma;
    SimulatoreBanco banco;
    ASSERT_FALSE(banco.dispositivo().empty()) << "no pseudo-terminal pair";
    collega_banco(programma, banco);
    programma.write("scenari/percorso_iniziale.inf", std::string("\"Prato_Vaiano\",\"") + treno + "\"\r\n");
    ASSERT_TRUE(programma.avvia({"--banco"}, halvico_test::ambiente_senza_schermo()));
    const std::optional<int> codice = programma.attendi_fine(120);
    ASSERT_TRUE(codice.has_value()) << "the program did not end";
    EXPECT_EQ(*codice, 0);
    // One box, the refusal: the port had opened (a port that failed would have said so).
    EXPECT_EQ(riquadri(programma.errori()), std::vector<std::string>{rifiuto}) << programma.errori();
    EXPECT_EQ(programma.read("help/porta seriale.dat"), "1\r\n");
  }
}

}  // namespace
