// The TAF's cab through the running program: the demo line's TAF scenario made ready to go and
// started, the unit as its start leaves it, the loop's frames drawing the cab picture with its
// needles, handles, levers, lamps and the left monitor's page where the generated layout puts them;
// a whole-cab redraw then gives the very picture the frames drew. With HALVICO_SCHERMATE set to a
// folder the cab and the view are saved there as PNG (and, under Xvfb, the main window as the user
// sees it).
#include <gtest/gtest.h>

#include <QImage>
#include <string>
#include <utility>
#include <vector>

#include "base/form1_controlli.h"
#include "base/stato_corsa.h"
#include "platform/forms.h"
#include "platform/numbers.h"
#include "sound/stato_suoni.h"
#include "support/cartella_programma.h"
#include "support/guida_prova.h"
#include "support/schermate.h"
#include "support/unita_taf_prova.h"
#include "vehicles/comune/disegno_cabina.h"
#include "vehicles/taf/taf.h"

namespace {

std::vector<platform::Colore> pixel_cabina() {
  const platform::Surface& s = platform::form1().surface();
  std::vector<platform::Colore> v;
  v.reserve(800 * 600);
  for (int32_t y = 0; y < 600; ++y)
    for (int32_t x = 0; x < 800; ++x) v.push_back(s.get_pixel(x, y));
  return v;
}

// The drawings of the left monitor's first page: its two dials' and three read-outs' backgrounds
// put back, the read-outs written, the voltmeter's and the ammeter's needles.
int pagina_strumenti(const std::vector<platform::DrawCall>& disegni) {
  int n = 0;
  for (const platform::DrawCall& d : disegni) {
    const platform::Punto p = d.points.empty() ? platform::Punto{} : d.points[0];
    if (d.primitive == platform::Primitive::BitBlt)
      for (const auto& [x, y] : {std::pair{242, 322}, std::pair{322, 322}, std::pair{234, 382},
                                 std::pair{346, 382}, std::pair{292, 382}})
        n += p.x == x && p.y == y ? 1 : 0;
    if (d.primitive == platform::Primitive::DrawText && p.y == 382 && p.x >= 234 && p.x <= 346) ++n;
    if (d.primitive == platform::Primitive::Polyline && d.points.size() == 5 && p.y < 374 && p.y > 322 &&
        p.x > 242 && p.x < 374)
      ++n;
  }
  return n;
}

TEST(CorsaCabinaTaf, TheFramesDrawTheCabsInstrumentsAndARedrawGivesTheSamePicture) {
  halvico_test::CartellaProgramma cartella;
  cartella.usa_linea("Prato_Vaiano", "546");
  ASSERT_TRUE(cartella.modifica_scenario("Prato_Vaiano_546.si3", halvico_test::unita_pronta));
  cartella.copia_dal_programma("TAF/suoni");
  halvico_test::ProgrammaProva programma;
  const QImage cab(QString::fromStdString(cartella.path() + "/TAF/bmp/Taf_cabina.bmp"));
  ASSERT_EQ(cab.size(), QSize(803, 602));
  auto del_quadro = [&](int x, int y) {
    const QRgb c = cab.pixel(x, y);
    return platform::rgb(qRed(c), qGreen(c), qBlue(c));
  };

  int fotogrammi = 0;
  int pagina_1 = 0, pagina_2 = 0;
  int32_t riga_leva_velocita = 0, corsa_leva_velocita = 0;
  std::vector<platform::Colore> dai_fotogrammi, dal_ridisegno;
  struct prova {
    const char* cosa;
    platform::Colore letto, atteso;
  };
  std::vector<prova> prove;
  programma.guida(
      [&] {
        StatoCorsa& c = stato_corsa;
        StatoMezzo& m = stato_mezzo;
        if (fotogrammi == 0) {
          halvico_test::unita_taf_dallo_stato_iniziale();
          taf::aggiorna_alimentazione_linea(0);
          stato_taf.pagina_monitor = 1;
          m.volantino_freno_a_mano = m.leva_freno_moderabile = 0;
          c.leva_freno_continuo = 5.0;
          // The reverser asked forward, the speed lever held half way (the control movement
          // runs them there and keeps them).
          stato_taf.comando_invertitore = 1;
          stato_taf.leva_velocita_obiettivo = 0.5;
          stato_taf.velocita_leva_velocita = 1.0;
          m.chiave_rs = 1;
        }
        ++fotogrammi;
        if (fotogrammi < 60) return true;
        // The user's timer runs while the frame waits for its time: the frame has put back the
        // backgrounds of what moved and draws the instruments once the view is done. Those steps
        // here as the frame takes them, with the two read-outs of real values due as well (a value
        // that moved less than a read-out's threshold may round to another figure than it shows).
        stato_taf.tensione_linea_digitale_disegnata = stato_taf.corrente_impostata_disegnata = -1e9;
        taf::ripristina_sfondi_strumenti();
        taf::ridisegna_lancette_leve();
        const platform::Surface& s = platform::form1().surface();
        // The desk where nothing is drawn over it is the cab picture.
        prove.push_back({"desk", s.get_pixel(12, 300), del_quadro(12, 300)});
        prove.push_back({"wall", s.get_pixel(50, 100), del_quadro(50, 100)});
        // The speedometer's needle at rest points down and to the left from its centre.
        const platform::Punto ago = comune::punto_polare(m.posizione_tachimetro, 24, taf::angolo_tachimetro(0));
        prove.push_back({"speedometer", s.get_pixel(ago.x, ago.y), comune::colore_cabina(0)});
        // The brake valve's knob in running position, its centre in the knob's colour.
        const punto_cabina k = stato_mezzo.manopola_freno_continuo;
        prove.push_back({"brake knob", s.get_pixel(k.x, k.y), comune::colore_cabina(31)});
        // The battery bar at the battery's voltage.
        const int32_t riga = taf::riga_voltmetro_batterie(m.posizione_voltmetro_batterie.y, stato_suoni.tensione_batterie);
        prove.push_back({"battery bar", s.get_pixel(m.posizione_voltmetro_batterie.x + 7, riga), comune::colore_cabina(10)});
        // The reverser's knob at the top of its slot, the speed lever's half way.
        const platform::Surface* pomo = comune::sprite_cabina(135);
        prove.push_back({"reverser knob", s.get_pixel(715, 452 + pomo->height() / 2),
                         pomo->get_pixel(15, pomo->height() / 2)});
        const platform::Surface* pomo_v = comune::sprite_cabina(31);
        const int32_t yv = stato_taf.manopola_leva_velocita.alto + 2;
        riga_leva_velocita = yv;
        corsa_leva_velocita = stato_taf.corsa_leva_velocita;
        prove.push_back({"speed knob", s.get_pixel(675, yv + pomo_v->height() / 2),
                         pomo_v->get_pixel(13, pomo_v->height() / 2)});
        // The repeater switched on by its key: its lamp lit, the key turned.
        prove.push_back({"repeater lamp", s.get_pixel(365, 539), comune::sprite_cabina(113)->get_pixel(8, 8)});
        prove.push_back({"repeater key", s.get_pixel(344, 563), comune::sprite_cabina(104)->get_pixel(14, 2)});
        // The left monitor shows its instruments page, the cab's own face.
        prove.push_back({"monitor", s.get_pixel(230, 306), del_quadro(230, 306)});
        halvico_test::schermate("taf_cabina");
        dai_fotogrammi = pixel_cabina();
        platform::form1().surface().start_recording();
        taf::ridisegna_cabina_completa();
        pagina_1 = pagina_strumenti(platform::form1().surface().stop_recording());
        dal_ridisegno = pixel_cabina();
        // On another page the first page's instruments are neither put back nor drawn.
        stato_taf.pagina_monitor = stato_taf.pagina_monitor_disegnata = 2;
        platform::form1().surface().start_recording();
        taf::ridisegna_cabina_completa();
        pagina_2 = pagina_strumenti(platform::form1().surface().stop_recording());
        return false;
      },
      4, 40, "TAF");

  ASSERT_EQ(fotogrammi, 60);
  for (const prova& p : prove) EXPECT_EQ(p.letto, p.atteso) << p.cosa;
  EXPECT_GT(corsa_leva_velocita, 0);
  EXPECT_EQ(riga_leva_velocita, 452 + platform::round_i32(0.5 * corsa_leva_velocita));
  ASSERT_EQ(dai_fotogrammi.size(), dal_ridisegno.size());
  size_t diversi = 0;
  for (size_t i = 0; i < dai_fotogrammi.size(); ++i)
    if (dai_fotogrammi[i] != dal_ridisegno[i] && ++diversi < 10) ADD_FAILURE() << "at " << i % 800 << "," << i / 800;
  EXPECT_EQ(diversi, 0u);
  EXPECT_EQ(pagina_1, 5 + 3 + 2);
  EXPECT_EQ(pagina_2, 0);
}

}  // namespace
