// Every family's cab through the running program, its two brake handles moved by their keys in
// short frames, then left alone: once they are at rest, the frames have drawn each handle where it
// stands (within the aligning frame that comes every 25), and right after an aligning frame the
// desk the frames left is the very desk a whole-cab redraw (the pause's) draws. A handle that
// settles less than its redraw step away from its last drawing (the brake valve sprung back to
// running position, the independent brake pushed to its end), or a gauge whose pressure settles so,
// must not stay drawn off its place; nor may a handle moved in steps under its threshold leave
// traces of itself.
#include <gtest/gtest.h>

#include <cstdint>
#include <string>
#include <vector>

#include "base/stato_corsa.h"
#include "platform/forms.h"
#include "support/cartella_programma.h"
#include "support/corsa_intera.h"
#include "support/guida_prova.h"
#include "vehicles/comune/disegno_cabina.h"
#include "vehicles/mezzi.h"
#include "vehicles/stato_mezzo.h"

namespace {

using halvico_test::passo_guida;

// The pixels of the handle's saved background (element `elemento`, its top left `dy` above the
// handle's pivot): the box the frames put back and draw the handle in.
std::vector<platform::Colore> riquadro_maniglia(int elemento, const posizione_cabina& p, int32_t dy) {
  const platform::Surface* sfondo = comune::sprite_cabina(elemento);
  std::vector<platform::Colore> v;
  if (sfondo == nullptr || !p.presente()) return v;
  const platform::Surface& s = platform::form1().surface();
  for (int32_t y = 0; y < sfondo->height(); ++y)
    for (int32_t x = 0; x < sfondo->width(); ++x) v.push_back(s.get_pixel(p.x + x, p.y + dy + y));
  return v;
}

// The desk below the view: rows 287 to 599 of the cab.
std::vector<platform::Colore> pixel_cabina() {
  const platform::Surface& s = platform::form1().surface();
  std::vector<platform::Colore> v;
  for (int32_t y = 287; y < 600; ++y)
    for (int32_t x = 0; x < 800; ++x) v.push_back(s.get_pixel(x, y));
  return v;
}

struct cabina {
  const char* treno;
  const char* suoni;
  const char* tipo;
};

class ManiglieFreno : public ::testing::TestWithParam<cabina> {};

TEST_P(ManiglieFreno, AtRestTheFramesLeaveTheDeskAWholeRedrawDraws) {
  halvico_test::CartellaProgramma cartella;
  cartella.usa_linea("Prato_Vaiano", GetParam().treno);
  cartella.copia_dal_programma(GetParam().suoni);
  halvico_test::ProgrammaProva programma;
  // 7 ms frames: the handles move 0.0056 a frame, under the 0.01 step at which the frames draw a
  // handle the driver moves, and their stops are no whole number of frames away.
  programma.tick.fotogramma_ms = 7;
  StatoCorsa& c = stato_corsa;
  StatoMezzo& m = stato_mezzo;
  int fermi = 0;
  const std::vector<passo_guida> passi = {
      {"frenatura", 'B', 0, true, [&] { return c.leva_freno_continuo <= 4.5; }, 500},
      {"riempimento", 'V', 0, true, [&] { return c.leva_freno_continuo >= 5.3; }, 500},
      {"ritorno in marcia", 0, 0, false, [&] { return c.leva_freno_continuo == 5.1; }, 500},
      {"moderabile in frenatura", 'Z', 0, true, [&] { return m.leva_freno_moderabile >= 0.3; }, 500},
      {"moderabile sfrenato", 'X', 0, true, [&] { return m.leva_freno_moderabile <= 0; }, 500},
      // Compared just after an aligning frame.
      {"fermi", 0, 0, false, [&] { return ++fermi > 25 && m.fotogrammi_allineamento == 1; }, 500},
  };
  halvico_test::SequenzaPassi sequenza(passi);

  int fotogrammi = 0;
  double continuo = 0, continuo_disegnato = 0, moderabile = 0, moderabile_disegnato = 0;
  std::vector<platform::Colore> continuo_fotogrammi, continuo_ridisegno, moderabile_fotogrammi,
      moderabile_ridisegno, cabina_fotogrammi, cabina_ridisegno;
  programma.guida(
      [&] {
        ++fotogrammi;
        if (sequenza.fotogramma(fotogrammi * 0.007)) return true;
        continuo = c.leva_freno_continuo;
        continuo_disegnato = m.leva_freno_continuo_disegnata;
        moderabile = m.leva_freno_moderabile;
        moderabile_disegnato = m.leva_freno_moderabile_disegnata;
        continuo_fotogrammi = riquadro_maniglia(2, m.posizione_freno_continuo, -68);
        moderabile_fotogrammi = riquadro_maniglia(4, m.posizione_freno_moderabile, -43);
        cabina_fotogrammi = pixel_cabina();
        voci_mezzo_attivo()->ridisegna_cabina_completa();
        cabina_ridisegno = pixel_cabina();
        continuo_ridisegno = riquadro_maniglia(2, m.posizione_freno_continuo, -68);
        moderabile_ridisegno = riquadro_maniglia(4, m.posizione_freno_moderabile, -43);
        return false;
      },
      4, 7, GetParam().tipo);

  ASSERT_FALSE(sequenza.fallita()) << "stuck at \"" << sequenza.dove() << "\"";
  ASSERT_TRUE(sequenza.finita());
  EXPECT_EQ(continuo, 5.1);
  EXPECT_EQ(continuo_disegnato, continuo);
  EXPECT_EQ(moderabile, 0.0);
  EXPECT_EQ(moderabile_disegnato, moderabile);
  ASSERT_FALSE(continuo_fotogrammi.empty());
  ASSERT_FALSE(moderabile_fotogrammi.empty());
  EXPECT_TRUE(continuo_fotogrammi == continuo_ridisegno) << "the brake valve's handle";
  EXPECT_TRUE(moderabile_fotogrammi == moderabile_ridisegno) << "the independent brake's handle";
  ASSERT_EQ(cabina_fotogrammi.size(), cabina_ridisegno.size());
  size_t diversi = 0;
  for (size_t i = 0; i < cabina_fotogrammi.size(); ++i)
    if (cabina_fotogrammi[i] != cabina_ridisegno[i] && ++diversi < 10)
      ADD_FAILURE() << "the desk differs at " << i % 800 << "," << 287 + i / 800;
  EXPECT_EQ(diversi, 0u);
}

INSTANTIATE_TEST_SUITE_P(Famiglie, ManiglieFreno,
                         ::testing::Values(cabina{"544", "444r/suoni", "444R"}, cabina{"2315", "646/suoni", "646"},
                                           cabina{"546", "TAF/suoni", "TAF"}),
                         [](const ::testing::TestParamInfo<cabina>& i) { return std::string("treno_") + i.param.treno; });

}  // namespace
