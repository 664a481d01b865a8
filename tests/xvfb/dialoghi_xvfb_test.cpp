// The running program's boxes and dialogs in a real window (run under Xvfb with
// QT_QPA_PLATFORM=xcb; skipped on any other platform): "Treno, Cambia posizione treno..." asks the
// position in an input box with the buttons "OK" and "Annulla", whether to set the time in a box
// with "Sì" and "No", both inside the main window, and takes the time in a dialog window of its
// own, with its own ground, below the view; "Informazioni, Comandi da tastiera" shows the key list
// and "Informazioni, Istruzioni brevi" the short instructions, scrolled down, with their print and
// close buttons clear of the text; "File, Scegli percorso e treno..." opens the chooser on its own
// ground over the view, above the cab's instruments; "Treno, Configurazione treno..." opens the
// consist dialog inside the window. With HALVICO_SCHERMATE set to a folder the screen is saved
// there at each of them.
#include <gtest/gtest.h>

#include <QAbstractButton>
#include <QAction>
#include <QApplication>
#include <QDialogButtonBox>
#include <QInputDialog>
#include <QMessageBox>
#include <QScrollBar>
#include <QTextCursor>
#include <QTextDocument>
#include <QTextEdit>
#include <QTimer>
#include <QWidget>
#include <QWindow>
#include <cstdlib>
#include <string>
#include <vector>

#include "base/form1_controlli.h"
#include "base/stato_corsa.h"
#include "consist/controlli_configurazione.h"
#include "platform/boxes.h"
#include "platform/forms.h"
#include "platform/qt/native.h"
#include "platform/timer.h"
#include "shell/avvio.h"
#include "support/cartella_programma.h"
#include "xvfb/schermo_xvfb.h"

namespace {

using halvico_test::a_schermo;
using halvico_test::clic_xdotool;
using halvico_test::sotto_xvfb;

// The captions of a box's buttons, in their order.
std::vector<std::string> pulsanti(QWidget* box) {
  std::vector<std::string> testi;
  for (QDialogButtonBox* b : box->findChildren<QDialogButtonBox*>())
    for (QAbstractButton* p : b->buttons())
      if (p->isVisible()) testi.push_back(p->text().toStdString());
  return testi;
}

// With HALVICO_SCHERMATE set to a folder, the whole screen saved there as a PNG.
void schermo(const char* nome) {
  const char* dove = std::getenv("HALVICO_SCHERMATE");
  if (dove == nullptr) return;
  const std::string comando = std::string("import -window root '") + dove + "/" + nome + ".png'";
  EXPECT_EQ(std::system(comando.c_str()), 0) << comando;
}

// A box on the screen for a few ticks of the user's timer, drawn by then.
bool esposto(QWidget* box) {
  static QWidget* visto = nullptr;
  static int volte = 0;
  if (box == nullptr || !box->isVisible() || box->windowHandle() == nullptr ||
      !box->windowHandle()->isExposed())
    return false;
  volte = box == visto ? volte + 1 : 0;
  visto = box;
  return volte >= 4;
}

// A widget's place on the screen.
QRect sullo_schermo(const QWidget* w) { return QRect(w->mapToGlobal(QPoint(0, 0)), w->size()); }
QRect sullo_schermo(const platform::Control& c) { return sullo_schermo(platform::qt(c.widget())); }

// The main window's client area on the screen (where the view stands).
QRect area_principale() { return sullo_schermo(platform::qt(controlli_form1().Picture2.widget())->parentWidget()); }

// A box (a window of its own) lies inside the main window's client area.
void dentro_la_finestra(const QWidget* box, const char* quale) {
  const QRect area = area_principale();
  const QRect r = box->frameGeometry();
  EXPECT_TRUE(area.contains(r)) << quale << " at " << r.x() << "," << r.y() << " " << r.width() << "x" << r.height()
                                << " outside the window at " << area.x() << "," << area.y() << " " << area.width()
                                << "x" << area.height();
}

// A menu item chosen from the event loop, as the user's click comes: its handler may open modal
// boxes while the user's timer goes on.
void scegli_voce(platform::MenuItem& voce) {
  QTimer::singleShot(0, platform::qt(voce.action()), &QAction::trigger);
}

TEST(SottoXvfb, BoxesAndDialogsInsideTheWindowReadableAndClearOfWhatTheyCover) {
  if (!sotto_xvfb()) GTEST_SKIP() << "needs a real display (QT_QPA_PLATFORM=xcb under Xvfb)";
  halvico_test::CartellaProgramma cartella;
  cartella.copia_dal_programma("help");  // the short instructions
  platform::set_box_responder({});  // the real boxes, answered here by their buttons

  ControlliForm1& f = controlli_form1();
  int passo = 0, attese = 0;
  bool finito = false;
  std::string guasto;
  std::vector<std::string> ingresso, domanda;
  platform::Timer utente("utente");
  utente.set_interval(50);
  auto avanti = [&] {
    ++passo;
    attese = 0;
  };
  utente.on_timer = [&] {
    StatoCorsa& s = stato_corsa;
    if (++attese > (passo == 0 ? 1200 : 400)) {
      guasto = "stuck at step " + std::to_string(passo);
      s.fine_ciclo_guida = 1;
      s.tipo_mezzo.clear();
      return;
    }
    QWidget* modale = QApplication::activeModalWidget();
    switch (passo) {
      case 0:  // the run is going in its window: the train menu's position item
        if (s.tipo_mezzo != "444R" || s.pausa != 0 || !a_schermo(f.Picture2)) return;
        f.treno_.click();
        avanti();
        scegli_voce(f.cambia_posizione_treno);
        return;
      case 1: {  // the position asked in an input box
        auto* box = qobject_cast<QInputDialog*>(modale);
        if (!esposto(box)) return;
        ingresso = pulsanti(box);
        dentro_la_finestra(box, "the position box");
        schermo("posizione");
        box->setTextValue(QStringLiteral("1500"));
        avanti();
        box->accept();
        return;
      }
      case 2: {  // whether to set the time too
        auto* box = qobject_cast<QMessageBox*>(modale);
        if (!esposto(box)) return;
        domanda = pulsanti(box);
        dentro_la_finestra(box, "the time question");
        schermo("domanda_orario");
        for (QAbstractButton* b : box->buttons())
          if (box->buttonRole(b) == QMessageBox::YesRole) {
            avanti();
            b->click();
          }
        return;
      }
      case 3: {  // the time in its dialog, below the view
        QWidget* dialogo = platform::qt(f.Frame5.widget());
        if (!a_schermo(f.Frame5) || !a_schermo(f.Command18)) return;
        EXPECT_TRUE(dialogo->isWindow());
        EXPECT_EQ(dialogo->windowTitle().toStdString(), "Imposta orario");
        EXPECT_TRUE(dialogo->autoFillBackground());
        QWidget* vista = platform::qt(f.Picture2.widget());
        const QRect area_vista(vista->mapToGlobal(QPoint(0, 0)), vista->size());
        const QRect area_dialogo(dialogo->mapToGlobal(QPoint(0, 0)), dialogo->size());
        EXPECT_FALSE(area_vista.intersects(area_dialogo)) << "the time dialog stands over the view";
        schermo("orario");
        avanti();
        clic_xdotool(f.Command18);
        return;
      }
      case 4:  // back to the run: the key list of the help menu
        if (f.Frame5.visible() || modale != nullptr) return;
        f.informazioni_.click();
        avanti();
        scegli_voce(f.comandi_tastiera_);
        return;
      case 5: {
        if (!a_schermo(f.Text1) || !a_schermo(f.Command20) || !a_schermo(f.Command9)) return;
        QWidget* testo = platform::qt(f.Text1.widget());
        const QRect area_testo(testo->mapToGlobal(QPoint(0, 0)), testo->size());
        for (const platform::CommandButton* b : {&f.Command9, &f.Command20}) {
          QWidget* w = platform::qt(b->widget());
          EXPECT_FALSE(QRect(w->mapToGlobal(QPoint(0, 0)), w->size()).intersects(area_testo))
              << b->name();
        }
        schermo("comandi_tastiera");
        f.informazioni_.click();
        avanti();
        scegli_voce(f.istruzioni_brevi_programma_);
        return;
      }
      case 6: {  // the short instructions, scrolled by their bar down to the doors of the TAF
        if (!a_schermo(f.RichTextBox1) || !a_schermo(f.Command20)) return;
        auto* testo = qobject_cast<QTextEdit*>(platform::qt(f.RichTextBox1.widget()));
        const QTextCursor riga = testo->document()->find(QStringLiteral("I viaggiatori salgono e scendono"));
        if (riga.isNull()) {
          guasto = "the short instructions do not hold the TAF's doors";
          s.fine_ciclo_guida = 1;
          s.tipo_mezzo.clear();
          return;
        }
        QTextCursor inizio(testo->document());
        inizio.setPosition(riga.selectionStart());
        QScrollBar* barra = testo->verticalScrollBar();
        barra->setValue(barra->value() + testo->cursorRect(inizio).top());
        avanti();
        return;
      }
      case 7: {
        if (attese < 4) return;  // drawn scrolled
        auto* testo = qobject_cast<QTextEdit*>(platform::qt(f.RichTextBox1.widget()));
        QTextCursor inizio(testo->document());
        inizio.setPosition(testo->document()->find(QStringLiteral("I viaggiatori salgono e scendono")).selectionStart());
        EXPECT_TRUE(testo->viewport()->rect().contains(testo->cursorRect(inizio))) << "the line is not in sight";
        const QRect area_testo = sullo_schermo(testo);
        for (const platform::CommandButton* b : {&f.Command9, &f.Command20})
          EXPECT_FALSE(sullo_schermo(*b).intersects(area_testo)) << b->name() << " over the short instructions";
        schermo("istruzioni_brevi");
        f.file_.click();
        avanti();
        scegli_voce(f.scegli_percorso_treno);
        return;
      }
      case 8: {  // the chooser, on its own ground over the view
        if (!a_schermo(f.Frame1) || !a_schermo(f.Command5) || attese < 4) return;
        QWidget* scelta = platform::qt(f.Frame1.widget());
        EXPECT_TRUE(scelta->autoFillBackground());
        const QRect r = sullo_schermo(scelta);
        EXPECT_TRUE(area_principale().contains(r));
        EXPECT_LE(r.bottom(), sullo_schermo(f.Picture2).bottom()) << "the chooser reaches the cab's instruments";
        for (const platform::Control* c : {static_cast<const platform::Control*>(&f.File1),
                                           static_cast<const platform::Control*>(&f.Command4),
                                           static_cast<const platform::Control*>(&f.Command5)})
          EXPECT_TRUE(r.contains(sullo_schermo(*c))) << c->name();
        schermo("scelta_scenario");
        avanti();
        clic_xdotool(f.Command5);
        return;
      }
      case 9:  // the consist dialog of the train menu
        if (f.Frame1.visible()) return;
        f.treno_.click();
        avanti();
        scegli_voce(f.configurazione_treno);
        return;
      case 10: {
        ControlliConfigurazione& c = controlli_configurazione();
        if (!a_schermo(c.Configurazione_vetture_carri) || !a_schermo(c.Command10[0]) || attese < 4) return;
        for (const platform::Frame* fr : {&c.Configurazione, &c.Configurazione_vetture_carri})
          EXPECT_TRUE(area_principale().contains(sullo_schermo(*fr))) << fr->name();
        schermo("configurazione_treno");
        finito = true;
        s.fine_ciclo_guida = 1;
        s.tipo_mezzo.clear();
        return;
      }
      default:
        return;
    }
  };
  utente.set_enabled(true);
  avvio_programma();
  while (passo_ciclo_principale()) {
  }
  utente.set_enabled(false);
  ASSERT_TRUE(finito) << guasto;
  EXPECT_EQ(ingresso, (std::vector<std::string>{"OK", "Annulla"}));
  EXPECT_EQ(domanda, (std::vector<std::string>{"S\xC3\xAC", "No"}));
}

}  // namespace
