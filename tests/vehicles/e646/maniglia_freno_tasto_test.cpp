// The E.646's automatic brake handle under the B key in the running program: the demo regional
// readied by its keys, then B pressed and let go in the main window as a driver does, the press
// and the release read at the end of the frame they come in, with frames as a machine gives them:
// all alike (20, 40 or 100 ms), one that stalls 0.3 s as B goes down, while it is held or as it is
// let go, and the held key repeating as a keyboard repeats it. What counts is the handle as the cab
// draws it and the CG needle as drawn.
#include <gtest/gtest.h>

#include <cstdint>
#include <cstdio>
#include <iterator>

#include "platform/forms.h"
#include "support/cartella_programma.h"
#include "support/corsa_intera.h"
#include "support/guida_e646.h"
#include "support/guida_prova.h"
#include "vehicles/stato_mezzo.h"

namespace {

// How the frames go while B is held.
enum class ritmo {
  uguali,            // all of the case's length
  stallo_pressione,  // the frame in which B goes down lasts 0.3 s
  stallo_tenuta,     // one frame while B is held lasts 0.3 s
  stallo_rilascio,   // the frame in which B is let go lasts 0.3 s
  ripetizione,       // the held key repeats every frame, as a keyboard's does
};

struct caso_tasto_b {
  const char* nome;
  ritmo r;
  uint32_t fotogramma_ms;
  uint32_t tenuta_ms;  // B held for this long, to the nearest frame, as the window reads it
};

constexpr uint32_t stallo_ms = 300;

// The first brake step of the short instructions, "circa mezzo secondo" held as a person holds it
// (0.35 to 0.65 s), in each kind of frames.
const caso_tasto_b casi[] = {
    {"40 ms, 0.35 s", ritmo::uguali, 40, 350},
    {"40 ms, 0.5 s", ritmo::uguali, 40, 500},
    {"40 ms, 0.65 s", ritmo::uguali, 40, 650},
    {"20 ms, 0.5 s", ritmo::uguali, 20, 500},
    {"100 ms, 0.5 s", ritmo::uguali, 100, 500},
    {"stall as B goes down, 0.35 s", ritmo::stallo_pressione, 40, 350},
    {"stall as B goes down, 0.5 s", ritmo::stallo_pressione, 40, 500},
    {"stall as B goes down, 0.65 s", ritmo::stallo_pressione, 40, 650},
    {"stall while B is held, 0.65 s", ritmo::stallo_tenuta, 40, 650},
    {"stall as B is let go, 0.5 s", ritmo::stallo_rilascio, 40, 500},
    {"key repeat, 0.65 s", ritmo::ripetizione, 40, 650},
};

// A press of B never moves the handle further than 0.8 bar for each second it is held, and no
// less than for the time it was held less the frame it was let go in; in frames all alike exactly
// 0.8 bar a second. It leaves the handle just under running position, and the brake pipe follows.
TEST(ManigliaFrenoTastoE646, BMovesTheHandle0_8BarForEachSecondHeldWhateverTheFrames) {
  halvico_test::CartellaProgramma cartella;
  cartella.usa_linea("Prato_Vaiano", "2315");
  cartella.copia_dal_programma("646/suoni");
  cartella.copia_dal_programma("646/bmp");
  halvico_test::ProgrammaProva programma;
  halvico_test::SequenzaPassi preparazione(halvico_test::passi_preparazione_e646());
  const StatoMezzo& m = stato_mezzo;
  enum class fase { pronto, tenuto, assesto, ritorno } f = fase::pronto;
  size_t k = 0;
  int fotogrammi = 0, attesa = 0;
  uint32_t premuto_ms = 0, lasciato_ms = 0, rilascio_ms = 0, ultimo_ms = 0;
  double leva_prima = 0;
  programma.guida(
      [&] {
        halvico_test::guida_senza_limiti();
        ++fotogrammi;
        // The tick count now: the end of the frame just gone, when keys are read.
        const uint32_t ora = programma.tick.ms;
        const uint32_t ultimo = ora - ultimo_ms;  // the length of that frame
        ultimo_ms = ora;
        programma.tick.fotogramma_ms = 40;
        if (!preparazione.finita())
          return preparazione.fotogramma(fotogrammi * 0.04) || preparazione.finita();
        if (k >= std::size(casi) || fotogrammi > 20000) return false;
        const caso_tasto_b& c = casi[k];
        switch (f) {
          case fase::pronto:
            // The handle back in running position and the pipe charged, a second of the case's
            // frames: B goes down in the next frame.
            programma.tick.fotogramma_ms = c.fotogramma_ms;
            if (m.leva_freno_continuo_disegnata != 5.1 || m.pressione_condotta_disegnata < 4.99 ||
                ++attesa < static_cast<int>(1000 / c.fotogramma_ms))
              return true;
            if (c.r == ritmo::stallo_pressione) programma.tick.fotogramma_ms = stallo_ms;
            f = fase::tenuto;
            premuto_ms = 0;
            return true;
          case fase::tenuto: {
            if (premuto_ms == 0) {
              leva_prima = m.leva_freno_continuo_disegnata;
              premuto_ms = ora;
              halvico_test::tasto('B', 0, true);
            } else if (ora - premuto_ms + c.fotogramma_ms / 2 >= c.tenuta_ms) {
              lasciato_ms = ora;
              rilascio_ms = ultimo;
              halvico_test::tasto('B', 0, false);
              f = fase::assesto;
              attesa = 0;
              return true;
            } else if (c.r == ritmo::ripetizione) {
              platform::form1().send_key('B', 0, false, true);
              platform::form1().send_key('B', 0, true, true);
            }
            programma.tick.fotogramma_ms = c.fotogramma_ms;
            // The frame after the press stalls, or the one that ends with B let go: the first to
            // end past the hold.
            const uint32_t tenuto = ora - premuto_ms;
            if ((c.r == ritmo::stallo_tenuta && tenuto == 0) ||
                (c.r == ritmo::stallo_rilascio &&
                 tenuto + stallo_ms + c.fotogramma_ms / 2 >= c.tenuta_ms))
              programma.tick.fotogramma_ms = stallo_ms;
            return true;
          }
          case fase::assesto: {
            if (++attesa < 75) return true;
            // 3 s later: the handle as drawn, and the pipe at it.
            const double tenuto_s = (lasciato_ms - premuto_ms) / 1000.0;
            const double leva = m.leva_freno_continuo_disegnata;
            const double corsa = leva_prima - leva;
            EXPECT_LE(corsa, 0.8 * tenuto_s + 1e-9) << c.nome;
            EXPECT_GE(corsa, 0.8 * (tenuto_s - rilascio_ms / 1000.0) - 1e-9) << c.nome;
            if (c.r == ritmo::uguali || c.r == ritmo::ripetizione) {
              EXPECT_NEAR(corsa, 0.8 * tenuto_s, 1e-9) << c.nome;
            }
            // Just under running position, as the short instructions' first brake step says, unless
            // the machine stalled as B was let go: then the handle moved less.
            if (c.r != ritmo::stallo_rilascio) {
              EXPECT_GE(leva, 4.55) << c.nome;
              EXPECT_LE(leva, 4.85) << c.nome;
            }
            // The brake pipe at the handle, to a needle's width.
            EXPECT_NEAR(m.pressione_condotta_disegnata, leva, 0.05) << c.nome;
            std::printf(
                "[ handle   ] %-30s B held %3u ms (let go in a %3u ms frame): handle drawn at %.3f "
                "bar, "
                "CG at %.3f bar\n",
                c.nome, lasciato_ms - premuto_ms, rilascio_ms, leva,
                m.pressione_condotta_disegnata);
            halvico_test::tasto('V', 0, true);
            f = fase::ritorno;
            return true;
          }
          case fase::ritorno:
            if (m.leva_freno_continuo_disegnata < 5.0) return true;
            halvico_test::tasto('V', 0, false);
            f = fase::pronto;
            attesa = 0;
            ++k;
            return true;
        }
        return true;
      },
      4, 10, "646");
  ASSERT_FALSE(preparazione.fallita()) << "the readying stuck at \"" << preparazione.dove() << "\"";
  EXPECT_EQ(k, std::size(casi)) << "cases done";
}

}  // namespace
