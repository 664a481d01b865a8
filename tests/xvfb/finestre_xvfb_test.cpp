// The running program in a real window (run under Xvfb with QT_QPA_PLATFORM=xcb; skipped on any
// other platform): the consist dialog opened from the train menu changes the consist of the run,
// the help window shows the short instructions with their formatting, and the scenario's notes
// print to a readable PDF file.
#include <gtest/gtest.h>

#include <QAction>
#include <QByteArray>
#include <QComboBox>
#include <QImage>
#include <QPixmap>
#include <QRegularExpression>
#include <QTextBlock>
#include <QTextDocument>
#include <QTextEdit>
#include <QWidget>
#include <QWindow>
#include <cstdlib>
#include <functional>
#include <map>
#include <string>
#include <vector>

#include "consist/controlli_configurazione.h"
#include "consist/stato_convoglio.h"
#include "platform/boxes.h"
#include "platform/files.h"
#include "platform/forms.h"
#include "platform/printing.h"
#include "platform/qt/native.h"
#include "platform/timer.h"
#include "shell/avvio.h"
#include "base/form1_controlli.h"
#include "base/stato_corsa.h"
#include "support/cartella_programma.h"
#include "support/temp_folder.h"
#include "xvfb/schermo_xvfb.h"

namespace {

using halvico_test::a_schermo;
using halvico_test::clic_xdotool;
using halvico_test::sotto_xvfb;

// With HALVICO_SCHERMATE set to a folder, the window holding the control is saved there as a PNG.
void schermata(const platform::Control& c, const char* nome) {
  const char* dove = std::getenv("HALVICO_SCHERMATE");
  if (dove == nullptr || c.widget() == nullptr) return;
  platform::qt(c.widget())->window()->grab().toImage().save(QString::fromStdString(std::string(dove) + "/" + nome + ".png"));
}

void scegli_voce(platform::MenuItem& voce) { platform::qt(voce.action())->trigger(); }

// The text a PDF shows: every stream inflated, each ToUnicode map of the file applied to every hex
// string of the pages; one decoded text per map (the fonts number their glyphs each their own way).
std::vector<std::string> testi_pdf(const QByteArray& pdf) {
  std::vector<QByteArray> flussi;
  qsizetype pos = 0;
  while (true) {
    qsizetype s = pdf.indexOf("stream", pos);
    if (s < 0) break;
    qsizetype dati = pdf.indexOf('\n', s) + 1;
    qsizetype fine = pdf.indexOf("endstream", dati);
    if (dati <= 0 || fine < 0) break;
    QByteArray grezzo = pdf.mid(dati, fine - dati);
    pos = fine + 9;
    qsizetype oggetto = pdf.lastIndexOf(" obj", s);
    if (!pdf.mid(oggetto, s - oggetto).contains("/FlateDecode")) {
      flussi.push_back(grezzo);
      continue;
    }
    QByteArray con_lunghezza(4, '\0');
    quint32 attesa = static_cast<quint32>(grezzo.size() * 20 + 1024);
    for (int i = 0; i < 4; ++i) con_lunghezza[i] = static_cast<char>((attesa >> (24 - 8 * i)) & 0xFF);
    QByteArray gonfiato = qUncompress(con_lunghezza + grezzo);
    flussi.push_back(gonfiato.isEmpty() ? grezzo : gonfiato);
  }
  std::vector<std::map<int, QString>> mappe;
  QRegularExpression coppia(QStringLiteral("<([0-9A-Fa-f]{4})>\\s*<([0-9A-Fa-f]{4,})>"));
  QRegularExpression intervallo(QStringLiteral("<([0-9A-Fa-f]{4})>\\s*<([0-9A-Fa-f]{4})>\\s*\\[([^\\]]*)\\]"));
  QRegularExpression esadecimale(QStringLiteral("<([0-9A-Fa-f]{4,})>"));
  for (const QByteArray& f : flussi) {
    if (!f.contains("begincmap")) continue;
    QString t = QString::fromLatin1(f);
    std::map<int, QString> m;
    auto it = intervallo.globalMatch(t);
    while (it.hasNext()) {
      auto r = it.next();
      int a = r.captured(1).toInt(nullptr, 16);
      auto u = esadecimale.globalMatch(r.captured(3));
      for (int g = a; u.hasNext(); ++g) m[g] = QString(QChar(u.next().captured(1).left(4).toInt(nullptr, 16)));
    }
    auto c = coppia.globalMatch(t);
    while (c.hasNext()) {
      auto r = c.next();
      if (!m.count(r.captured(1).toInt(nullptr, 16)))
        m[r.captured(1).toInt(nullptr, 16)] = QString(QChar(r.captured(2).left(4).toInt(nullptr, 16)));
    }
    mappe.push_back(m);
  }
  std::vector<std::string> testi;
  QRegularExpression stringa(QStringLiteral("<([0-9A-Fa-f]+)>"));
  for (const auto& m : mappe) {
    QString testo;
    for (const QByteArray& f : flussi) {
      if (f.contains("begincmap")) continue;
      auto s = stringa.globalMatch(QString::fromLatin1(f));
      while (s.hasNext()) {
        QString h = s.next().captured(1);
        for (qsizetype i = 0; i + 4 <= h.size(); i += 4) {
          auto g = m.find(h.mid(i, 4).toInt(nullptr, 16));
          if (g != m.end()) testo += g->second;
        }

      }
    }
    testi.push_back(testo.toStdString());
  }
  return testi;
}

}  // namespace

TEST(SottoXvfb, DialogoAiutoEStampaNellaCorsa) {
  if (!sotto_xvfb()) GTEST_SKIP() << "needs a real display (QT_QPA_PLATFORM=xcb under Xvfb)";
  halvico_test::CartellaProgramma cartella;
  // The help texts and the notes of the staged program folder.
  for (const char* f : {"help/istruzioni brevi.rtf", "scenari/Prato_Vaiano_544_note.rtf"}) {
    std::string byte;
    ASSERT_TRUE(platform::read_file(std::string(HALVICO_PROGRAM_DIR) + "/" + f, byte)) << f;
    cartella.write(f, byte);
  }
  halvico_test::TempFolder stampe;
  const std::string pdf = stampe.path() + "/note.pdf";
  platform::set_print_to_file(pdf);
  platform::set_box_responder([](const platform::BoxRecord&) { return platform::BoxAnswer{platform::kBoxYes, ""}; });

  ControlliForm1& f = controlli_form1();
  ControlliConfigurazione& c = controlli_configurazione();
  int passo = 0;
  int attese = 0;
  int rotabili_prima = 0;
  int primo_gruppo_prima = 0;
  double lunghezza_prima = 0;
  double orologio_ripresa = 0;
  bool finito = false;
  std::string guasto;
  platform::Timer utente("utente");
  utente.set_interval(20);
  auto avanti = [&] {
    ++passo;
    attese = 0;
  };
  utente.on_timer = [&] {
    StatoCorsa& s = stato_corsa;
    // A step that never comes gives up: one minute for the start-up (the sanitizer build is slow),
    // twenty seconds for the others.
    if (++attese > (passo == 0 ? 3000 : 1000)) {
      guasto = "stuck at step " + std::to_string(passo);
      s.fine_ciclo_guida = 1;
      s.tipo_mezzo.clear();
      return;
    }
    switch (passo) {
      case 0:  // the run is going in its window
        if (s.tipo_mezzo != "444R" || s.pausa != 0 || !a_schermo(f.Picture2)) return;
        rotabili_prima = stato_convoglio.numero_rotabili;
        lunghezza_prima = stato_convoglio.lunghezza_treno;
        f.treno_.click();  // opening the menu
        scegli_voce(f.configurazione_treno);
        avanti();
        return;
      case 1: {  // the dialog is on the screen: two carriages, then the confirm button
        if (!a_schermo(c.Configurazione_vetture_carri)) return;
        auto* numero = qobject_cast<QComboBox*>(platform::qt(c.Combo_rotabili_numero[0].widget()));
        primo_gruppo_prima = c.Combo_rotabili_numero[0].list_index();
        schermata(c.Configurazione, "dialogo");
        int nuovo = primo_gruppo_prima == 2 ? 3 : 2;
        numero->setCurrentIndex(nuovo);
        emit numero->activated(nuovo);
        clic_xdotool(c.Command10[0]);
        avanti();
        return;
      }
      case 2:  // the run resumes with the new consist
        if (c.Configurazione.visible() || s.pausa != 0) return;
        orologio_ripresa = s.orologio;
        avanti();
        return;
      case 3:  // it runs on: the clock moves
        if (s.orologio <= orologio_ripresa) return;
        f.informazioni_.click();
        scegli_voce(f.istruzioni_brevi_programma_);
        avanti();
        return;
      case 4: {  // the short instructions with their formatting
        if (!a_schermo(f.RichTextBox1)) return;
        auto* testo = qobject_cast<QTextEdit*>(platform::qt(f.RichTextBox1.widget()));
        bool grassetto = false, corsivo = false, colorato = false, centrato = false;
        for (QTextBlock b = testo->document()->begin(); b.isValid(); b = b.next()) {
          centrato |= b.blockFormat().alignment() == Qt::AlignHCenter && b.text().contains("Halvico");
          for (auto it = b.begin(); !it.atEnd(); ++it) {
            QTextCharFormat cf = it.fragment().charFormat();
            grassetto |= cf.font().bold() && it.fragment().text().contains("Per iniziare");
            corsivo |= cf.font().italic();
            colorato |= cf.foreground().color() == QColor(0, 64, 160);
          }
        }
        EXPECT_TRUE(grassetto && corsivo && colorato && centrato)
            << grassetto << corsivo << colorato << centrato;
        schermata(f.RichTextBox1, "aiuto");
        f.informazioni_.click();
        scegli_voce(f.note_percorso);
        avanti();
        return;
      }
      case 5:  // the notes, printed with the print button
        if (!a_schermo(f.RichTextBox1) || !a_schermo(f.Command9) || f.RichTextBox1.text().find("Vaiano") == std::string::npos) return;
        EXPECT_TRUE(f.Command9.enabled());
        schermata(f.RichTextBox1, "note");
        clic_xdotool(f.Command9);
        avanti();
        return;
      case 6:
        if (platform::printed_documents().empty()) return;
        finito = true;
        s.fine_ciclo_guida = 1;
        s.tipo_mezzo.clear();
        return;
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

  // The first group's count changed in the dialog is the consist of the run.
  int nuovo = c.Combo_rotabili_numero[0].list_index();
  EXPECT_NE(nuovo, primo_gruppo_prima);
  EXPECT_EQ(stato_convoglio.numero_rotabili, rotabili_prima - primo_gruppo_prima + nuovo);
  EXPECT_NE(stato_convoglio.lunghezza_treno, lunghezza_prima);

  std::string byte;
  ASSERT_TRUE(platform::read_file(pdf, byte));
  QByteArray file = QByteArray::fromStdString(byte);
  EXPECT_TRUE(file.startsWith("%PDF-"));
  EXPECT_GE(file.count(QByteArray("/Type /Page\n")) + file.count(QByteArray("/Type /Page ")) +
                file.count(QByteArray("/Type/Page\n")),
            1);
  EXPECT_EQ(platform::printed_documents().back().pages, 1);
  // The words of the notes are in the PDF, and words that are not there are not found.
  bool trovato = false, inventato = false;
  for (const std::string& t : testi_pdf(file)) {
    trovato |= t.find("Vaiano") != std::string::npos && t.find("Briglia") != std::string::npos;
    inventato |= t.find("Zanzibar") != std::string::npos;
  }
  EXPECT_TRUE(trovato) << "the notes' text is not in the PDF";
  EXPECT_FALSE(inventato);
}
