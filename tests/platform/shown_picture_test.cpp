// What the windows show is what was drawn. The E.444R drives the demo line through the running
// program; after every frame the main window's painted picture (what the toolkit holds to put on
// the screen) is read back and compared, pixel for pixel, with the form's surface where no control
// covers it and with each picture's surface where the picture shows, and the second window's with
// its own surface. A refresh paints only what the drawing recorded, so a primitive that drew
// without recording it would show here as a stale pixel.
#include <gtest/gtest.h>

#include <QGuiApplication>
#include <QImage>
#include <QMainWindow>
#include <QPixmap>
#include <QScreen>
#include <QWidget>
#include <algorithm>
#include <cstdint>
#include <cstdio>
#include <string>
#include <vector>

#include "base/form1_controlli.h"
#include "base/stato_corsa.h"
#include "line/stato_linea.h"
#include "platform/controls.h"
#include "platform/forms.h"
#include "platform/qt/native.h"
#include "support/cartella_programma.h"
#include "support/guida_prova.h"
#include "vehicles/e444r/stato_e444r.h"
#include "vehicles/stato_mezzo.h"

namespace {

// The client area of a form's window as painted, in the surfaces' pixel order (0xFFRRGGBB).
QImage mostrata(const platform::Form& form) {
  auto* finestra = qobject_cast<QMainWindow*>(platform::qt(form.widget()));
  if (finestra == nullptr || finestra->centralWidget() == nullptr) return {};
  QWidget* tela = finestra->centralWidget();
  const QPixmap presa = finestra->screen()->grabWindow(finestra->winId());
  const QImage intera = presa.toImage().convertToFormat(QImage::Format_RGB32);
  return intera.copy(QRect(tela->mapTo(finestra, QPoint(0, 0)), tela->size()));
}

// Which surface each pixel of a form's client area shows: the form's own, a picture's, or none to
// compare (under another control, which the toolkit draws itself).
struct Copertura {
  std::vector<int> chi;  // per pixel: -1 none, 0 the form, i + 1 picture i
  std::vector<const platform::PictureBox*> figure;
  std::vector<QPoint> origini;  // each picture's top left in the client area
};

void copri(const platform::Control& c, QWidget* tela, int larghezza, int altezza, Copertura& cop) {
  for (const platform::Control* figlio : c.children()) {
    QWidget* w = platform::qt(figlio->widget());
    if (w == nullptr || !w->isVisibleTo(tela)) continue;
    int chi = -1;
    QPoint origine = w->mapTo(tela, QPoint(0, 0));
    if (const auto* figura = dynamic_cast<const platform::PictureBox*>(figlio)) {
      cop.figure.push_back(figura);
      cop.origini.push_back(origine);
      chi = static_cast<int>(cop.figure.size());
    }
    // The part of the widget inside its parent's and the client area.
    QRect r(origine, w->size());
    for (QWidget* p = w->parentWidget(); p != nullptr && p != tela; p = p->parentWidget())
      r &= QRect(p->mapTo(tela, QPoint(0, 0)), p->size());
    r &= QRect(0, 0, larghezza, altezza);
    for (int y = r.top(); y <= r.bottom(); ++y)
      for (int x = r.left(); x <= r.right(); ++x) cop.chi[static_cast<size_t>(y * larghezza + x)] = chi;
    copri(*figlio, tela, larghezza, altezza, cop);  // its own children over it
  }
}

// The pixels of `form` whose shown colour is not the drawn one (at most a few described in
// `primi`), or -1 when the window shows nothing to compare.
int64_t diversi(const platform::Form& form, std::string& primi) {
  const QImage schermo = mostrata(form);
  if (schermo.isNull()) return -1;
  const int larghezza = schermo.width(), altezza = schermo.height();
  auto* finestra = qobject_cast<QMainWindow*>(platform::qt(form.widget()));
  Copertura cop;
  cop.chi.assign(static_cast<size_t>(larghezza) * altezza, 0);
  copri(form, finestra->centralWidget(), larghezza, altezza, cop);
  int64_t n = 0;
  for (int y = 0; y < altezza; ++y) {
    const uint32_t* riga = reinterpret_cast<const uint32_t*>(schermo.constScanLine(y));
    for (int x = 0; x < larghezza; ++x) {
      const int chi = cop.chi[static_cast<size_t>(y * larghezza + x)];
      if (chi < 0) continue;
      const platform::Surface& s = chi == 0 ? form.surface() : cop.figure[chi - 1]->surface();
      const QPoint o = chi == 0 ? QPoint(0, 0) : cop.origini[static_cast<size_t>(chi - 1)];
      const uint32_t* disegnata = s.scanline(y - o.y());
      if (disegnata == nullptr || x - o.x() >= s.width()) continue;
      const uint32_t atteso = disegnata[x - o.x()];
      if (((riga[x] ^ atteso) & 0xFFFFFFu) == 0) continue;
      if (++n <= 3) {
        char testo[160];
        std::snprintf(testo, sizeof testo, " (%d,%d) of %s shows %06X, drawn %06X;", x, y,
                      chi == 0 ? "the form" : cop.figure[chi - 1]->name().c_str(),
                      riga[x] & 0xFFFFFFu, atteso & 0xFFFFFFu);
        primi += testo;
      }
    }
  }
  return n;
}

TEST(FiguraMostrata, OgniFotogrammaMostraQuelloCheEStatoDisegnato) {
  halvico_test::CartellaProgramma cartella;
  halvico_test::ProgrammaProva programma;
  ControlliForm1& f = controlli_form1();
  int fotogrammi = 0, confrontati_seconda = 0;
  int64_t pixel_confrontati = 0;
  double piu_veloce = 0;
  std::vector<std::string> guasti;
  programma.guida([&] {
    // The frame just ended with its refresh and the paint that follows it.
    for (const platform::Form* form : {&platform::form1(), &platform::form5()}) {
      if (!form->visible()) continue;
      std::string primi;
      const int64_t n = diversi(*form, primi);
      if (n < 0) continue;
      if (form == &platform::form5()) ++confrontati_seconda;
      pixel_confrontati += form->width() * form->height();
      if (n > 0 && guasti.size() < 5)
        guasti.push_back("frame " + std::to_string(fotogrammi) + ", " + form->name() + ": " +
                         std::to_string(n) + " pixels differ:" + primi);
    }
    ++fotogrammi;
    piu_veloce = std::max(piu_veloce, stato_corsa.velocita_treno);
    // The driver: traction in series until the train runs, the cab scrolled down and back up, and
    // the second window opened for a while and closed.
    stato_linea.consenso_supero_segnale = 1;
    stato_linea.partenza_senza_sosta = 1;
    if (fotogrammi == 1) {
      halvico_test::locomotiva_in_linea();
      stato_e444r.comando_invertitore = 1;
      stato_e444r.velocita_leva_regolazione_avviamento = 0.5;
      stato_e444r.leva_regolazione_avviamento_trascinamento = 1e6;
    }
    if (stato_mezzo.leva_regolazione_avviamento >= 0.7) stato_e444r.velocita_leva_regolazione_avviamento = 0;
    if (fotogrammi == 50) stato_e444r.e444r_combinazione_richiesta = 2;
    if (fotogrammi >= 120 && fotogrammi < 150) f.Command17[1].click();
    if (fotogrammi >= 180 && fotogrammi < 200) f.Command17[0].click();
    if (fotogrammi == 100 || fotogrammi == 240) f.seconda_finestra.click();
    return fotogrammi < 300;
  });
  EXPECT_EQ(fotogrammi, 300);
  EXPECT_GT(confrontati_seconda, 100);
  EXPECT_GT(piu_veloce * 3.6, 5.0) << "the train should have moved";
  EXPECT_GT(pixel_confrontati, 300 * 400000LL);
  for (const std::string& g : guasti) ADD_FAILURE() << g;
}

}  // namespace
