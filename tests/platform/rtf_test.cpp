// The RTF reader: character and paragraph formats, the colour and font tables, escapes, skipped
// destinations, and files that are damaged or not RTF at all.
#include <gtest/gtest.h>

#include <string>

#include "platform/rtf.h"

using platform::RtfDocument;
using platform::RtfParagraph;
using platform::RtfRun;

namespace {

// Reads input that must be accepted and hands back the document. A refusal is reported with the
// reader's own message and the test goes on, because a fatal ASSERT needs a function that returns
// void.
RtfDocument leggi(const std::string& rtf) {
  RtfDocument doc;
  std::string errore;
  EXPECT_TRUE(platform::read_rtf(rtf, doc, errore)) << errore;
  return doc;
}

// The run holding `pezzo` (the first whose text contains it).
const RtfRun* run_con(const RtfDocument& doc, const std::string& pezzo) {
  // The piece has to lie inside a single run: text split by a format change is not found. The
  // pointer refers into doc and is good only while that document lives.
  for (const RtfParagraph& p : doc.paragraphs)
    for (const RtfRun& r : p.runs)
      if (r.text.find(pezzo) != std::string::npos) return &r;
  return nullptr;
}

struct CasoFormato {
  const char* rtf;
  const char* pezzo;
  bool bold, italic, underline;
  double size;
};

}  // namespace

TEST(LettoreRtf, FormatiDeiCaratteri) {
  // \fs counts half points, so \fs32 gives 16 points and \fs16 gives 8; with no \fs the size is
  // 12. Where two spaces follow a control word, the first ends the word and the second is text.
  const CasoFormato casi[] = {
      {R"({\rtf1 normale \b grassetto\b0  fine})", "grassetto", true, false, false, 12},
      {R"({\rtf1 normale \b grassetto\b0  fine})", "fine", false, false, false, 12},
      {R"({\rtf1 {\i corsivo} dopo})", "corsivo", false, true, false, 12},
      {R"({\rtf1 {\i corsivo} dopo})", "dopo", false, false, false, 12},
      {R"({\rtf1 \ul sotto\ulnone  no})", "sotto", false, false, true, 12},
      {R"({\rtf1 \ul sotto\ulnone  no})", "no", false, false, false, 12},
      {R"({\rtf1 \ul sotto\ul0  no})", "no", false, false, false, 12},
      {R"({\rtf1 \fs32 grande \fs16 piccolo})", "grande", false, false, false, 16},
      {R"({\rtf1 \fs32 grande \fs16 piccolo})", "piccolo", false, false, false, 8},
      {R"({\rtf1 \b\i\ul\fs40 tutto\plain  nulla})", "tutto", true, true, true, 20},
      {R"({\rtf1 \b\i\ul\fs40 tutto\plain  nulla})", "nulla", false, false, false, 12},
  };
  for (const CasoFormato& c : casi) {
    RtfDocument doc = leggi(c.rtf);
    const RtfRun* r = run_con(doc, c.pezzo);
    ASSERT_NE(r, nullptr) << c.rtf << " / " << c.pezzo;
    EXPECT_EQ(r->bold, c.bold) << c.rtf << " / " << c.pezzo;
    EXPECT_EQ(r->italic, c.italic) << c.rtf << " / " << c.pezzo;
    EXPECT_EQ(r->underline, c.underline) << c.rtf << " / " << c.pezzo;
    EXPECT_EQ(r->size_points, c.size) << c.rtf << " / " << c.pezzo;
  }
}

TEST(LettoreRtf, TabellaDeiColoriEDeiCaratteri) {
  // The colour table opens with a bare semicolon, which makes entry 0 the automatic colour: \cf1
  // is then the red and \cf2 the blue.
  RtfDocument doc = leggi(
      R"({\rtf1\ansi{\fonttbl{\f0\fswiss Arial;}{\f1\fmodern Courier New;}})"
      R"({\colortbl;\red255\green0\blue0;\red0\green0\blue160;})"
      R"(\f0 auto \cf1 rosso \cf2\f1 blu \cf0 torna \cf9 fuori})");
  EXPECT_FALSE(run_con(doc, "auto")->has_colour);
  EXPECT_EQ(run_con(doc, "auto")->font, "Arial");
  ASSERT_TRUE(run_con(doc, "rosso")->has_colour);
  EXPECT_EQ(run_con(doc, "rosso")->colour, platform::rgb(255, 0, 0));
  EXPECT_EQ(run_con(doc, "blu")->colour, platform::rgb(0, 0, 160));
  EXPECT_EQ(run_con(doc, "blu")->font, "Courier New");
  EXPECT_FALSE(run_con(doc, "torna")->has_colour);
  // A colour number beyond the table is the box's own colour.
  EXPECT_FALSE(run_con(doc, "fuori")->has_colour);
  // Neither table shows as text.
  EXPECT_EQ(doc.plain_text().find("Arial"), std::string::npos);
}

TEST(LettoreRtf, ParagrafiAllineamentiECaratteriSpeciali) {
  // \pard puts the second paragraph back to the left, and \line breaks the line without ending the
  // third, so four \par give four paragraphs and no empty one after the last.
  RtfDocument doc = leggi(
      "{\\rtf1\\ansi\\qc titolo\\par\\pard a sinistra\\par\\qr destra\\line a capo\\par"
      "\\qj giusto\\tab con \\'e8 \\{graffe\\} e \\\\ barra\\u8364?\\par}");
  ASSERT_EQ(doc.paragraphs.size(), 4u);
  EXPECT_EQ(doc.paragraphs[0].alignment, RtfParagraph::Alignment::Centre);
  EXPECT_EQ(doc.paragraphs[1].alignment, RtfParagraph::Alignment::Left);
  EXPECT_EQ(doc.paragraphs[2].alignment, RtfParagraph::Alignment::Right);
  EXPECT_EQ(doc.paragraphs[3].alignment, RtfParagraph::Alignment::Justify);
  EXPECT_EQ(doc.plain_text(),
            "titolo\r\na sinistra\r\ndestra\xE2\x80\xA8" "a capo\r\ngiusto\tcon \xC3\xA8 {graffe} e \\ barra\xE2\x82\xAC");
}

TEST(LettoreRtf, DestinazioniSaltate) {
  RtfDocument doc = leggi(
      R"({\rtf1{\info{\title Titolo nascosto}{\author Qualcuno}}{\stylesheet{\s0 Normale;}})"
      R"({\*\generator Scrittore 1.0;}{\*\sconosciuta {\b dentro}}{\pict 0123abcd}visibile})");
  EXPECT_EQ(doc.plain_text(), "visibile");
}

TEST(LettoreRtf, FileDanneggiatiONonRtf) {
  struct Caso {
    std::string byte;
    bool letto;
    const char* testo;  // the text kept when read
  };
  const Caso casi[] = {
      {"", false, ""},
      {"testo semplice", false, ""},
      {"{\\rt", false, ""},
      {"{\\rtf1 " + std::string(300, '{') + "x", false, ""},
      {"{\\rtf1 aperto {\\b senza chiusure", true, "aperto senza chiusure"},
      {"{\\rtf1 fine} dopo la fine {\\b}", true, "fine"},
      {"{\\rtf1 tronco\\", true, "tronco"},
      {"{\\rtf1 esadecimale tronco\\'e", true, "esadecimale troncoe"},
      {"{\\rtf1 \\'zz non esadecimale}", true, "zz non esadecimale"},
      {"{\\rtf1 \\fs99999999999999999999 enorme}", true, "enorme"},
      {"{\\rtf1 \\fs-5 negativo}", true, "negativo"},
      {"{\\rtf1 \\uc9\\u-1 x}", true, "\xEF\xBF\xBF"},
      {"{\\rtf1 \\u55357 ?}", true, "?"},
      {"{\\rtf1 " + std::string(200, 'a') + "lunghissimaparola}", true, nullptr},
      {std::string("{\\rtf1 \0nulla}", 14), true, nullptr},
  };
  for (const Caso& c : casi) {
    RtfDocument doc;
    std::string errore;
    bool letto = platform::read_rtf(c.byte, doc, errore);
    EXPECT_EQ(letto, c.letto) << c.byte.substr(0, 40);
    // A refusal must give a message and leave no paragraphs. A null testo asks only that the file
    // be read.
    if (!c.letto) {
      EXPECT_FALSE(errore.empty()) << c.byte.substr(0, 40);
      EXPECT_TRUE(doc.paragraphs.empty());
    } else if (c.testo != nullptr) {
      EXPECT_EQ(doc.plain_text(), c.testo) << c.byte.substr(0, 40);
    }
  }
}

TEST(LettoreRtf, ProfonditaAlLimiteSiLegge) {
  // The outer group and 255 inner ones make 256 open at once, which is accepted; the 300 nested
  // braces above are refused.
  std::string rtf = "{\\rtf1 " + std::string(255, '{') + "fondo" + std::string(256, '}');
  EXPECT_EQ(leggi(rtf).plain_text(), "fondo");
}
