// The document viewer: the picture pane and its scroll bars by the picture's size, text documents
// and their ground, the title and check marks, the menu items, previous and next through the three
// groups and their one command per frame, the scroll handlers, the picture readers, and a document
// that is listed but cannot be shown.
#include <gtest/gtest.h>

#include <QImage>
#include <filesystem>
#include <string>
#include <vector>

#include "base/form1_controlli.h"
#include "base/stato_corsa.h"
#include "base/testi.h"
#include "documents/documenti.h"
#include "documents/file_documenti.h"
#include "documents/stato_documenti.h"
#include "platform/boxes.h"
#include "shell/input.h"
#include "documents/prova_documenti.h"
#include "support/testo_prova.h"

namespace {

// Adds to the shared document fixture a helper that fills the three groups, numbered 0 for the
// train, 1 for the line and 2 for the vehicle. Tests put files into the base's program folder, set
// the state or the lists, then open a document through a menu item, a button or a direct call and
// read the form's controls back.
class Visualizzatore : public prova_documenti::FinestraDocumenti {
 protected:
  // Lists of the three groups, each entry ("t0", "l0", "m0", ...) a text document holding its own
  // name.
  void liste(int treno, int linea, int mezzo) {
    // The entry name is joined straight onto its group's prefix, so entry 0 of the groups gives
    // "Linea_100_t0.txt", "Linea_lineal0.txt" and "Linea_100_dmdtm0.txt". A change to how the
    // viewer builds its file names must be matched here.
    const char* prefissi[] = {"scenari/Linea_100_", "scenari/Linea_linea", "scenari/Linea_100_dmdt"};
    const int quanti[] = {treno, linea, mezzo};
    for (int g = 0; g < 3; ++g) {
      std::vector<std::string> voci;
      for (int i = 0; i < quanti[g]; ++i) {
        // Indexing the literal picks the group's letter: with g = 1 and i = 2 the entry is "l2".
        std::string v(1, "tlm"[g]);
        v += std::to_string(i);
        // With its own name as content, the text shown in the viewer tells which document was
        // opened.
        cartella_.write(prefissi[g] + v + ".txt", v);
        voci.push_back(v);
      }
      // A group with a count of 0 is listed too, with an empty list, which is how the tests get a
      // group to skip.
      prova_documenti::elenca(g, voci);
    }
  }
};

}  // namespace

// The expected layout is worked out from the window and bar sizes in force, so the cases hold at
// whatever size the form has.
TEST_F(Visualizzatore, ScrollBarsByThePictureSize) {
  ControlliForm1& f = controlli_form1();
  const StatoCorsa& s = stato_corsa;
  const int L = s.larghezza_finestra, A = s.altezza_area_testi;
  const int barra = f.HScroll1.height(), verticale = f.VScroll1.width();
  struct Caso {
    const char* nome;
    int w, h;
    bool orizzontale, verticale;
  };
  // A picture exactly as large as the pane already gets its bar. The vertical bar also takes its
  // width from the pane: with a pane of 800 and a bar of 16, a picture 792 wide fits the window
  // but not the 784 left, so it needs the horizontal bar as well, while one 779 wide does not.
  const Caso casi[] = {
      {"smaller than the pane", L / 2, A / 2, false, false},
      {"exactly as wide as the pane", L, A / 2, true, false},
      {"wider only", L + 400, A / 2, true, false},
      {"exactly as high as the pane", L / 2, A, false, true},
      {"higher, and wider than the pane the vertical bar leaves", L - verticale / 2, A + 300, true, true},
      {"higher, narrower than that pane", L - verticale - 5, A + 300, false, true},
      {"larger both ways", L + 500, A + 500, true, true},
  };
  for (const Caso& c : casi) {
    immagine_documento("Linea_100_p", c.w, c.h);
    stato_documenti.documenti_treno[0] = "p";
    // The path carries no extension; finding which file stands behind it is the viewer's work.
    documenti_visualizza(scenari() + "Linea_100_p");
    ASSERT_TRUE(f.Picture14.visible()) << c.nome;
    EXPECT_FALSE(f.Text1.visible()) << c.nome;
    EXPECT_EQ(f.Image1.width(), c.w) << c.nome;
    EXPECT_EQ(f.HScroll1.visible(), c.orizzontale) << c.nome;
    EXPECT_EQ(f.VScroll1.visible(), c.verticale) << c.nome;
    const int larghezza = c.verticale ? L - verticale : L;
    EXPECT_EQ(f.Picture14.width(), larghezza) << c.nome;
    // The horizontal bar lies between the title strip and the picture, so when it shows the pane
    // both starts lower and loses the same height.
    EXPECT_EQ(f.Picture14.top(), f.Picture12.height() + (c.orizzontale ? barra : 0)) << c.nome;
    EXPECT_EQ(f.Picture14.height(), A - (c.orizzontale ? barra : 0)) << c.nome;
    EXPECT_EQ(f.Image1.left(), 0);
    EXPECT_EQ(f.Image1.top(), 0);
    if (c.orizzontale) {
      // The range is the hidden part plus 2: a picture 400 wider than the pane gives 402, and one
      // exactly as wide gives 2. When the vertical bar shows, its width counts as hidden too.
      EXPECT_EQ(f.HScroll1.max(), c.w - larghezza + 2) << c.nome;
      EXPECT_EQ(f.HScroll1.large_change(), larghezza);
      EXPECT_EQ(f.HScroll1.small_change(), 2);
      EXPECT_EQ(f.HScroll1.top(), f.Picture12.height());
      EXPECT_EQ(f.HScroll1.width(), c.verticale ? f.Picture12.width() - 2 : larghezza - 2) << c.nome;
    }
    if (c.verticale) {
      // The pane's height is already reduced by the horizontal bar, so a picture 300 higher than
      // the area gives 302, plus that bar's height if it shows.
      EXPECT_EQ(f.VScroll1.max(), c.h - f.Picture14.height() + 2) << c.nome;
      EXPECT_EQ(f.VScroll1.top(), f.Picture14.top());
      EXPECT_EQ(f.VScroll1.left(), larghezza - 1);
      EXPECT_EQ(f.VScroll1.height(), f.Picture14.height());
    }
  }
}

TEST_F(Visualizzatore, TextDocumentsTheirGroundAndATitle) {
  ControlliForm1& f = controlli_form1();
  struct Caso {
    const char* voce;
    unsigned sfondo;
    const char* titolo;
  };
  // The ground changes for a name holding "rallentament" in either case, at its start or further
  // on. The title has two spaces at each end and a capital first letter, the other letters keeping
  // their case, and a separate "n" before the number is set off by spaces and written N with the
  // degree sign.
  const Caso casi[] = {
      {"orario", 0xFFFFFF, "  Orario  "},
      {"Rallentamenti in vigore", 0x40F0F0, "  Rallentamenti in vigore  "},
      {"avviso RALLENTAMENTO", 0x40F0F0, "  Avviso RALLENTAMENTO  "},
      {"ultimo avviso n 3", 0xFFFFFF, "  Ultimo avviso    N\xB0 3  "},
  };
  for (const Caso& c : casi) {
    // The line ends and the single byte above 127 must come through unchanged, since the text box
    // is compared with this same string.
    const std::string contenuto = std::string("riga 1\r\nriga \xE8 2\r\n") + c.voce;
    cartella_.write(std::string("scenari/Linea_100_") + c.voce + ".txt", contenuto);
    stato_documenti.documenti_treno[0] = c.voce;
    // The entry was written straight into the list, so the menu is brought up to date before its
    // item is clicked.
    menu_attiva_documenti_treno();
    f.d_[0].click();
    ASSERT_TRUE(f.Text1.visible()) << c.voce;
    EXPECT_EQ(f.Text1.text(), contenuto);
    EXPECT_EQ(f.Text1.back_color(), c.sfondo) << c.voce;
    EXPECT_EQ(f.Text1.top(), 25);
    EXPECT_EQ(f.Text1.height(), stato_corsa.altezza_area_testi);
    EXPECT_FALSE(f.Picture14.visible());
    EXPECT_TRUE(f.Picture12.visible());
    EXPECT_EQ(f.Label1.caption(), c.titolo);
    EXPECT_EQ(f.Shape1.width(), f.Label1.width() + 2);
    EXPECT_EQ(f.Shape1.height(), f.Command1.height());
    EXPECT_TRUE(f.d_[0].checked());
    EXPECT_FALSE(f.Picture2.visible());
    EXPECT_FALSE(f.Command17[0].visible());
    EXPECT_TRUE(f.Command1.enabled());  // the PDF file counts as a printer
    EXPECT_TRUE(f.stampa_.enabled());
    // The flag is -1 while a document is open and 0 when none is, so a test against 1 would fail.
    EXPECT_EQ(stato_documenti.documento_aperto, -1);
    EXPECT_EQ(stato_corsa.comando_documento_eseguito, 1);
    // The checked item again closes the viewer and shows the view.
    f.d_[0].click();
    EXPECT_FALSE(f.Picture12.visible()) << c.voce;
    EXPECT_FALSE(f.Text1.visible());
    EXPECT_TRUE(f.Picture2.visible());
    EXPECT_FALSE(f.d_[0].checked());
    EXPECT_EQ(stato_documenti.documento_aperto, 0);
  }
}

// Both files share one name without extension; the width of 20 shows that the picture itself was
// loaded, not just that its pane appeared.
TEST_F(Visualizzatore, APictureBeforeTheTextOfTheSameName) {
  ControlliForm1& f = controlli_form1();
  immagine_documento("Linea_100_doppio", 20, 10);
  cartella_.write("scenari/Linea_100_doppio.txt", "testo");
  stato_documenti.documenti_treno[0] = "doppio";
  documenti_visualizza(scenari() + "Linea_100_doppio");
  EXPECT_TRUE(f.Picture14.visible());
  EXPECT_FALSE(f.Text1.visible());
  EXPECT_EQ(f.Image1.width(), 20);
}

TEST_F(Visualizzatore, PicturesReadByTheirReaders) {
  // A run-length encoded bitmap of 4 x 2 pixels, 8 bits: two runs a row.
  std::string rle = "BM";
  // Bitmap fields are stored low byte first, so the shifts write them that way whatever the
  // machine's own byte order.
  auto u32 = [&](uint32_t v) {
    for (int i = 0; i < 4; ++i) rle += static_cast<char>((v >> (8 * i)) & 0xFF);
  };
  auto u16 = [&](uint16_t v) {
    rle += static_cast<char>(v & 0xFF);
    rle += static_cast<char>(v >> 8);
  };
  // The length is given because the literal holds zero bytes; built from the pointer alone, the
  // string would end at the first of them.
  const std::string righe = std::string("\x02\x00\x02\x01\x00\x00\x04\x01\x00\x01", 10);
  // The file size is 14 + 40 + 8 + 10 = 72 bytes. The 14 includes the "BM" already in the string,
  // and the rows start at offset 62, written two fields further on. Both must follow if the
  // palette or the rows change.
  u32(14 + 40 + 8 + static_cast<uint32_t>(righe.size()));
  u32(0);
  u32(14 + 40 + 8);
  u32(40);
  u32(4);
  u32(2);
  u16(1);
  u16(8);
  u32(1);
  u32(static_cast<uint32_t>(righe.size()));
  u32(0);
  u32(0);
  u32(2);
  u32(0);
  rle += std::string("\x00\x00\x00\x00\xFF\xFF\xFF\x00", 8) + righe;
  cartella_.write("scenari/Linea_100_rilievo.rle", rle);
  // The smallest GIF: one pixel.
  cartella_.write("scenari/Linea_100_punto.gif",
                  std::string("GIF89a\x01\x00\x01\x00\x80\x00\x00\xFF\xFF\xFF\x00\x00\x00!\xF9\x04\x01\x00\x00\x00\x00,"
                              "\x00\x00\x00\x00\x01\x00\x01\x00\x00\x02\x02\x44\x01\x00;",
                              43));
  // Qt writes this file itself, so the test stops here if its JPEG support is not available.
  QImage jpeg(30, 12, QImage::Format_RGB32);
  jpeg.fill(Qt::gray);
  ASSERT_TRUE(jpeg.save(QString::fromStdString(scenari() + "Linea_100_foto.jpg"), "JPG"));
  struct Caso {
    const char* voce;
    int w, h;
  };
  ControlliForm1& f = controlli_form1();
  // The three sizes all differ, so a picture left over from the previous turn cannot pass for the
  // new one.
  for (const Caso& c : {Caso{"rilievo", 4, 2}, Caso{"punto", 1, 1}, Caso{"foto", 30, 12}}) {
    stato_documenti.documenti_treno[0] = c.voce;
    platform::clear_shown_boxes();
    documenti_visualizza(scenari() + "Linea_100_" + c.voce);
    EXPECT_TRUE(platform::shown_boxes().empty()) << c.voce;
    EXPECT_TRUE(f.Picture14.visible()) << c.voce;
    EXPECT_EQ(f.Image1.width(), c.w) << c.voce;
    EXPECT_EQ(f.Image1.height(), c.h) << c.voce;
  }
}

// A listed document that cannot be shown is said with its file and why: gone since the scan, a
// picture that does not decode, a file larger than a document may be. The view stays.
TEST_F(Visualizzatore, ADocumentThatCannotBeShownIsSaidWithItsFileAndWhy) {
  ControlliForm1& f = controlli_form1();
  const std::string scenari_host = stato_corsa.cartella_programma + "/scenari/";
  cartella_.write("scenari/Linea_100_rotto.bmp", "BM non una bitmap");
  // The two text files stand on either side of the limit: one byte over is refused, exactly the
  // limit is shown whole.
  cartella_.write("scenari/Linea_100_lungo.txt", halvico_test::righe_di_testo(dimensione_massima_documento + 1));
  cartella_.write("scenari/Linea_100_pieno.txt", halvico_test::righe_di_testo(dimensione_massima_documento));
  // A picture file as large as the limit allows and one byte more, with no picture in it: its size
  // alone refuses it.
  cartella_.write("scenari/Linea_100_enorme.bmp", "BM");
  // Growing the file on disk avoids building its contents in memory.
  std::filesystem::resize_file(scenari() + "Linea_100_enorme.bmp", dimensione_massima_immagine + 1);
  struct Caso {
    const char* voce;
    std::string file;
    int perche;  // 0: shown
  };
  // No file is written for "sparito", so its message can only give the path without an extension.
  // "enorme" would not decode either; getting 590 and not 592 shows that the size is checked
  // before the decoding.
  const Caso casi[] = {
      {"sparito", scenari_host + "Linea_100_sparito", 78},
      {"rotto", scenari_host + "Linea_100_rotto.bmp", 592},
      {"lungo", scenari_host + "Linea_100_lungo.txt", 590},
      {"enorme", scenari_host + "Linea_100_enorme.bmp", 590},
      {"pieno", "", 0},
  };
  for (const Caso& c : casi) {
    SCOPED_TRACE(c.voce);
    // Each case starts with the viewer closed and the view showing, otherwise the checks that the
    // view stays would depend on the case before.
    chiudi_finestre();
    f.Picture2.set_visible(true);
    stato_documenti.documenti_treno[0] = c.voce;
    menu_attiva_documenti_treno();
    platform::clear_shown_boxes();
    f.d_[0].click();
    if (c.perche == 0) {
      EXPECT_TRUE(platform::shown_boxes().empty());
      EXPECT_EQ(f.Text1.text().size(), dimensione_massima_documento);
      EXPECT_TRUE(f.Picture12.visible());
      continue;
    }
    // This must stop the test on failure, because the next check reads the first box.
    ASSERT_EQ(platform::shown_boxes().size(), 1u);
    EXPECT_EQ(platform::shown_boxes()[0].text, " 13 " + testo(c.perche) + "\r\n" + c.file);
    EXPECT_TRUE(f.Picture2.visible());
    EXPECT_FALSE(f.Picture12.visible());
    EXPECT_EQ(stato_documenti.documento_aperto, 0);
  }
}

TEST_F(Visualizzatore, PreviousAndNextThroughTheGroups) {
  struct Caso {
    const char* nome;
    int treno, linea, mezzo;
    int gruppo, indice;
    int passo;
    int gruppo_atteso, indice_atteso;
  };
  // The groups form a ring of train, line, vehicle and train again, and empty ones are passed
  // over. With 3, 0 and 2 documents, next from t2 finds no line document and lands on m0. Going
  // back enters a group at its last entry, so previous from t0 lands on m1.
  const Caso casi[] = {
      {"next within the group", 3, 2, 2, 0, 0, +1, 0, 1},
      {"next on the last train document: the first line document", 3, 2, 2, 0, 2, +1, 1, 0},
      {"with no line documents: the first vehicle document", 3, 0, 2, 0, 2, +1, 2, 0},
      {"with neither: the first train document", 3, 0, 0, 0, 2, +1, 0, 0},
      {"next on the last vehicle document: the first train document", 3, 2, 2, 2, 1, +1, 0, 0},
      {"previous within the group", 3, 2, 2, 1, 1, -1, 1, 0},
      {"previous on the first train document: the last vehicle document", 3, 2, 2, 0, 0, -1, 2, 1},
      {"with no vehicle documents: the last line document", 3, 2, 0, 0, 0, -1, 1, 1},
      {"with neither: the last train document", 3, 0, 0, 0, 0, -1, 0, 2},
      {"previous on the first line document: the last train document", 3, 2, 2, 1, 0, -1, 0, 2},
  };
  ControlliForm1& f = controlli_form1();
  for (const Caso& c : casi) {
    // Clears the group and indices the previous case left before the new lists go in.
    stato_documenti.reset();
    liste(c.treno, c.linea, c.mezzo);
    StatoDocumenti& d = stato_documenti;
    // A position is the group together with that group's own index. The conditional that follows
    // yields the variable itself, so the assignment sets just the index of the chosen group.
    d.gruppo_documenti = c.gruppo;
    (c.gruppo == 0 ? d.indice_documento_treno : c.gruppo == 1 ? d.indice_documento_linea : d.indice_documento_mezzo) =
        c.indice;
    // The click of the previous case used up the frame's command; without this the next one could
    // be ignored.
    stato_corsa.comando_documento_eseguito = 0;
    (c.passo > 0 ? f.Command3 : f.Command2).click();
    EXPECT_EQ(d.gruppo_documenti, c.gruppo_atteso) << c.nome;
    const int indice = c.gruppo_atteso == 0   ? d.indice_documento_treno
                       : c.gruppo_atteso == 1 ? d.indice_documento_linea
                                              : d.indice_documento_mezzo;
    EXPECT_EQ(indice, c.indice_atteso) << c.nome;
    // The text is checked as well as the indices, so a position that moved without its document
    // being opened fails: group 1 and index 0 must show "l0".
    const std::string atteso = std::string(1, "tlm"[c.gruppo_atteso]) + std::to_string(c.indice_atteso);
    EXPECT_EQ(f.Text1.text(), atteso) << c.nome;
    EXPECT_TRUE(f.Picture12.visible()) << c.nome;
  }
}

TEST_F(Visualizzatore, OneDocumentCommandAFrameWhileTheTrainRuns) {
  ControlliForm1& f = controlli_form1();
  liste(5, 0, 0);
  StatoDocumenti& d = stato_documenti;
  struct Caso {
    int pausa;
    int atteso;  // index after two presses in one frame
  };
  // With the train running (0) the second press is dropped and the index stops at 1; paused (-1),
  // both count and it reaches 2. Five documents leave room for two steps without going round.
  for (const Caso& c : {Caso{0, 1}, Caso{-1, 2}}) {
    d.gruppo_documenti = 0;
    d.indice_documento_treno = 0;
    stato_corsa.pausa = c.pausa;
    stato_corsa.comando_documento_eseguito = 0;
    f.Command3.click();
    f.Command3.click();
    EXPECT_EQ(d.indice_documento_treno, c.atteso) << "pause " << c.pausa;
  }
  // A menu command uses the frame's command as well.
  stato_corsa.pausa = 0;
  stato_corsa.comando_documento_eseguito = 0;
  // The loop left the index at 2, so the 0 expected below shows both that the menu item set it and
  // that the button press after it was dropped.
  f.d_[0].click();
  f.Command3.click();
  EXPECT_EQ(d.indice_documento_treno, 0);
  // A new frame clears it.
  stato_corsa.comando_documento_eseguito = 0;
  f.Command3.click();
  EXPECT_EQ(d.indice_documento_treno, 1);
}

TEST_F(Visualizzatore, MenusDisabledDoNothing) {
  ControlliForm1& f = controlli_form1();
  liste(2, 0, 0);
  // Only the parent menu is disabled; the item clicked is left as it was, so the click must be
  // stopped by its parent's state.
  f.documenti_.set_enabled(false);
  f.d_[1].click();
  EXPECT_FALSE(f.Picture12.visible());
  EXPECT_EQ(stato_documenti.documento_aperto, 0);
}

TEST_F(Visualizzatore, ScrollingThePicture) {
  ControlliForm1& f = controlli_form1();
  const StatoCorsa& s = stato_corsa;
  // An excess of 600 both ways brings up both bars and gives them ranges well beyond the 120 and
  // 75 set below.
  immagine_documento("Linea_100_grande", s.larghezza_finestra + 600, s.altezza_area_testi + 600);
  stato_documenti.documenti_treno[0] = "grande";
  documenti_visualizza(scenari() + "Linea_100_grande");
  ASSERT_TRUE(f.HScroll1.visible() && f.VScroll1.visible());
  struct Caso {
    const char* nome;
    // A plain function pointer takes only lambdas without captures, which is why the actions fetch
    // the form again.
    void (*azione)();
    int left, top;
    bool pausa;
  };
  // The cases build on one another and must keep their order: the picture moves opposite to the
  // bar's value, and the -120 of the first case is still expected in the other two.
  const Caso casi[] = {
      {"vertical bar moved: not paused", [] { controlli_form1().VScroll1.set_value(120); }, 0, -120, false},
      {"vertical bar given the focus: paused", [] { controlli_form1().VScroll1.on_got_focus(); }, 0, -120, true},
      {"horizontal bar moved: paused", [] { controlli_form1().HScroll1.set_value(75); }, -75, -120, true},
  };
  for (const Caso& c : casi) {
    // Set back to running before each action, so a pause found afterwards comes from that action
    // alone.
    stato_corsa.pausa = 0;
    c.azione();
    EXPECT_EQ(f.Image1.left(), c.left) << c.nome;
    EXPECT_EQ(f.Image1.top(), c.top) << c.nome;
    EXPECT_EQ(stato_corsa.pausa == -1, c.pausa) << c.nome;
  }
}
