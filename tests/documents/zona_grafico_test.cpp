// The speed recorder's chart: the samples drawn on the two papers (speed, the paper's zig-zag, the
// event lines, the hour labels, the widening), a recorder file that is missing or cut short, the
// viewer of the taken chart and its exit that keeps it in the archive under a safe name, the
// archive's browsing, and the offers before a run or the program ends.
#include <gtest/gtest.h>

#include <algorithm>
#include <filesystem>
#include <string>
#include <vector>

#include "base/form1_controlli.h"
#include "base/stato_corsa.h"
#include "base/testi.h"
#include "documents/documenti.h"
#include "documents/stato_documenti.h"
#include "line/record_codifica.h"
#include "platform/boxes.h"
#include "platform/files.h"
#include "platform/numbers.h"
#include "platform/records.h"
#include "platform/surface.h"
#include "platform/timer.h"
#include "scenery/core/stato_scenario_vista.h"
#include "shell/avvio.h"
#include "shell/crea_controlli.h"
#include "shell/input.h"
#include "shell/menu.h"
#include "support/cartella_programma.h"
#include "support/scripted_boxes.h"

namespace {

namespace fs = std::filesystem;

constexpr platform::Colore pennino = platform::rgb(200, 20, 20);
constexpr platform::Colore orologio = platform::rgb(20, 20, 20);

record_zona campione(int16_t velocita, int16_t carta = 250, uint8_t ora = 9, uint8_t segnali = 0) {
  record_zona r;
  r.velocita = velocita;
  r.carta = carta;
  r.ora = ora;
  r.segnali = segnali;
  return r;
}

std::string byte_di(const std::vector<record_zona>& campioni) {
  platform::RecordWriter w;
  for (const record_zona& r : campioni) scrivi_record_zona(w, r);
  return w.data();
}

// The column of sample k (from 0) of a chart.
int colonna(int k) { return platform::round_i32(zona_colonna_iniziale + (k + 1) * zona_colonne_per_record); }

// The menus the chart turns off and on.
bool menu_abilitati() {
  ControlliForm1& f = controlli_form1();
  return f.file_.enabled() && f.opzioni_.enabled() && f.treno_.enabled() && f.documenti_.enabled();
}

class ZonaGrafico : public ::testing::Test {
 protected:
  void SetUp() override {
    ASSERT_GT(carica_testi(cartella_.path() + "/help/testi.dat"), 0u);
    ASSERT_TRUE(cartella_.exists("bmp/Zona220.bmp")) << "the build stages the recorder's papers";
    crea_controlli();
    vista.tavolozza[elemento::zona_pennino].colore = static_cast<int32_t>(pennino);
    vista.tavolozza[elemento::zona_orologio].colore = static_cast<int32_t>(orologio);
    stato_corsa.tipo_mezzo = "444R";
    stato_corsa.nome_percorso = "Prato_Vaiano";
    stato_corsa.nome_treno = "544";
    controlli_form1().zona_inserisci.set_enabled(true);
    controlli_form1().zona_estrai.set_enabled(false);
    menu_attiva();
  }
  void TearDown() override {
    ControlliForm1& f = controlli_form1();
    f.Command19.click();  // a chart still on show is left, keeping nothing
    chiudi_finestre();
    f.zona_inserisci.set_enabled(true);
    f.zona_estrai.set_enabled(false);
    f.Frame1.set_caption("");
    f.Label7.set_caption("");
    f.File1.set_path("");
    f.Command1.set_visible(true);
    menu_attiva();
    zona_chiudi_file();
  }

  void registra(const std::vector<record_zona>& campioni) const { cartella_.write("scenari/zona.tmp", byte_di(campioni)); }

  // The chart of the recorder file drawn with its calls logged: the polylines, six a sample after
  // the first (speed, paper, event lines 1 to 4).
  std::vector<platform::DrawCall> disegna() {
    platform::Surface& zona = stato_documenti.Zona;
    zona.start_recording();
    EXPECT_TRUE(zona_crea_immagine());
    return zona.stop_recording();
  }
  static std::vector<platform::DrawCall> di_tipo(const std::vector<platform::DrawCall>& chiamate,
                                                 platform::Primitive p) {
    std::vector<platform::DrawCall> v;
    std::copy_if(chiamate.begin(), chiamate.end(), std::back_inserter(v),
                 [p](const platform::DrawCall& c) { return c.primitive == p; });
    return v;
  }

  halvico_test::CartellaProgramma cartella_;
  halvico_test::ScriptedBoxes riquadri_;
};

// Two equal samples: the first sets where each trace starts, the second draws its six segments in
// the pen's colour to the rows of the paper's scales.
TEST_F(ZonaGrafico, TheRowsOfASampleOnBothPapers) {
  struct Caso {
    const char* nome;
    const char* tipo;
    record_zona r;
    int32_t velocita, carta, eventi[4];
  };
  const Caso casi[] = {
      {"36 km/h, 220 paper", "444R", campione(1000, 500), 339, 53, {400, 426, 452, 478}},
      {"360 km/h held at 225", "444R", campione(10000, 0), 141, 133, {400, 426, 452, 478}},
      {"36 km/h, 180 paper", "646", campione(1000, 500), 330, 55, {400, 426, 452, 478}},
      {"the other 180 paper", "TAF", campione(1000, 0), 330, 135, {400, 426, 452, 478}},
      {"standing", "642", campione(0, 250), 375, 95, {400, 426, 452, 478}},
      {"key on", "444R", campione(0, 250, 9, 1), 377, 93, {392, 426, 452, 478}},
      {"key on and braking: braking wins", "444R", campione(0, 250, 9, 3), 377, 93, {408, 426, 452, 478}},
      {"no code", "444R", campione(0, 250, 9, 4), 377, 93, {400, 418, 452, 478}},
      {"no code and 75: 75 wins", "444R", campione(0, 250, 9, 12), 377, 93, {400, 434, 452, 478}},
      {"code 180", "444R", campione(0, 250, 9, 16), 377, 93, {400, 426, 444, 478}},
      {"a vehicle type without a family", "", campione(1000, 500), 330, 55, {400, 426, 452, 478}},
  };
  for (const Caso& c : casi) {
    SCOPED_TRACE(c.nome);
    stato_corsa.tipo_mezzo = c.tipo;
    registra({c.r, c.r});
    const auto linee = di_tipo(disegna(), platform::Primitive::Polyline);
    ASSERT_EQ(linee.size(), 6u);
    const int32_t righe[6] = {c.velocita, c.carta, c.eventi[0], c.eventi[1], c.eventi[2], c.eventi[3]};
    for (int i = 0; i < 6; ++i) {
      const platform::DrawCall& l = linee[size_t(i)];
      ASSERT_EQ(l.points.size(), 2u);
      EXPECT_EQ(l.points[0].x, colonna(0));
      EXPECT_EQ(l.points[0].y, righe[i]) << "trace " << i;
      EXPECT_EQ(l.points[1].x, colonna(1));
      EXPECT_EQ(l.points[1].y, righe[i]) << "trace " << i;
      EXPECT_EQ(l.pen, pennino);
    }
  }
}

// Each top of the zig-zag reaches 500 and each bottom 0 on the chart; the recorder file keeps what
// was recorded.
TEST_F(ZonaGrafico, TheTurnsOfThePaperReachItsEdgesAndTheFileStaysAsRecorded) {
  const std::vector<record_zona> campioni = {campione(0, 100), campione(0, 200), campione(0, 480),
                                             campione(0, 300), campione(0, 20),  campione(0, 150),
                                             campione(0, 150), campione(0, 100)};
  registra(campioni);
  const std::string prima = cartella_.read("scenari/zona.tmp");
  const auto linee = di_tipo(disegna(), platform::Primitive::Polyline);
  ASSERT_EQ(linee.size(), 6u * (campioni.size() - 1));
  std::vector<int32_t> righe_carta;
  for (size_t k = 1; k < linee.size(); k += 6) righe_carta.push_back(linee[k].points[1].y);
  // Rows of 200, 500 (the top), 300, 0 (the bottom), 150, 150 (level: no turn), 100.
  EXPECT_EQ(righe_carta, (std::vector<int32_t>{101, 53, 85, 133, 109, 109, 117}));
  EXPECT_EQ(linee[1].points[0].y, 117) << "the first sample as recorded";
  EXPECT_EQ(cartella_.read("scenari/zona.tmp"), prima);
}

// 1300 samples are 1000 columns: past the paper's width less 30 the picture grows by one paper,
// the new strip a fresh copy of the paper.
TEST_F(ZonaGrafico, ALongRunWidensThePaper) {
  platform::Surface carta;
  ASSERT_TRUE(carta.load_bitmap(cartella_.path() + "/bmp/Zona220.bmp"));
  const int larghezza = carta.width();
  ASSERT_GT(larghezza, 1030) << "one paper holds 1300 samples";
  ASSERT_LT(larghezza, 1085) << "and the widening is seen within them";
  const int fino = 1300;
  registra(std::vector<record_zona>(fino, campione(1500)));
  const auto linee = di_tipo(disegna(), platform::Primitive::Polyline);
  const platform::Surface& zona = stato_documenti.Zona;
  EXPECT_EQ(linee.back().points[1].x, zona_colonna_iniziale + 1000);
  EXPECT_EQ(zona.width(), 2 * larghezza);
  EXPECT_EQ(zona.height(), carta.height());
  for (int y : {0, 60, 200, 300, 420, carta.height() - 1})
    for (int x : {0, 3, 52, 300, larghezza - 1})
      EXPECT_EQ(zona.get_pixel(larghezza + x, y), carta.get_pixel(x, y)) << x << "," << y;
  platform::Surface salvata;
  ASSERT_TRUE(salvata.load_bitmap(cartella_.path() + "/Zone/temp/temp.bmp"));
  EXPECT_EQ(salvata.width(), 2 * larghezza);
  EXPECT_EQ(salvata.get_pixel(colonna(600), 377 - 57), pennino) << "the speed trace at 54 km/h";
}

// The hour is written where it changes, turned a quarter turn, in rows 20 to 40 about the column of
// its sample; the first sample carries none.
TEST_F(ZonaGrafico, HourLabelsWhereTheHourChanges) {
  std::vector<record_zona> campioni(40, campione(0, 250, 9));
  for (size_t k = 20; k < campioni.size(); ++k) campioni[k].ora = 10;
  registra(campioni);
  const auto punti = di_tipo(disegna(), platform::Primitive::SetPixel);
  ASSERT_GT(punti.size(), 20u) << "a label of two digits";
  int sinistra = 1 << 20, destra = -1, alto = 1 << 20, basso = -1;
  for (const platform::DrawCall& p : punti) {
    EXPECT_EQ(p.pen, orologio);
    sinistra = std::min(sinistra, p.points[0].x);
    destra = std::max(destra, p.points[0].x);
    alto = std::min(alto, p.points[0].y);
    basso = std::max(basso, p.points[0].y);
  }
  const double x = zona_colonna_iniziale + 21 * zona_colonne_per_record;
  EXPECT_GE(sinistra, platform::round_i32(x - 10));
  EXPECT_LE(destra, platform::round_i32(x + 10));
  EXPECT_GE(alto, 20);
  EXPECT_LE(basso, 40);
  EXPECT_GT(basso - alto, destra - sinistra) << "the two digits run down the paper";

  // The same hour all along: no label at all, not even for the first sample.
  registra(std::vector<record_zona>(40, campione(0, 250, 9)));
  EXPECT_TRUE(di_tipo(disegna(), platform::Primitive::SetPixel).empty());
}

// A recorder file that is empty, missing or cut inside a sample: the chart is drawn from what there
// is, a missing or cut file is said in a box, and the file is left as it was.
TEST_F(ZonaGrafico, EmptyMissingOrCutRecorderFiles) {
  struct Caso {
    const char* nome;
    bool presente;
    std::string byte;
    size_t riquadri, segmenti;
    const char* detto;
  };
  const std::string due = byte_di({campione(800), campione(900)});
  const Caso casi[] = {
      {"empty: the bare paper", true, "", 0, 0, ""},
      {"missing", false, "", 1, 0, "Manca il file della zona tachigrafica"},
      {"cut inside the third sample", true, due + std::string("\x10\x00\x20", 3), 1, 6, "registrazione incompleta di 3 byte"},
      {"a single byte", true, "\x07", 1, 0, "registrazione incompleta di 1 byte"},
  };
  for (const Caso& c : casi) {
    SCOPED_TRACE(c.nome);
    platform::clear_shown_boxes();
    cartella_.remove("scenari/zona.tmp");
    if (c.presente) cartella_.write("scenari/zona.tmp", c.byte);
    const auto linee = di_tipo(disegna(), platform::Primitive::Polyline);
    EXPECT_EQ(linee.size(), c.segmenti);
    ASSERT_EQ(riquadri_.shown().size(), c.riquadri);
    if (c.riquadri > 0) {
      EXPECT_NE(riquadri_.shown()[0].text.find(c.detto), std::string::npos) << riquadri_.shown()[0].text;
    }
    EXPECT_EQ(cartella_.exists("scenari/zona.tmp"), c.presente);
    if (c.presente) {
      EXPECT_EQ(cartella_.read("scenari/zona.tmp"), c.byte);
    }
    EXPECT_TRUE(cartella_.exists("Zone/temp/temp.bmp"));
  }
}

// Taking the chart stops the recorder and shows the chart under its title, without previous, next
// or printing, the menus off until it is left.
TEST_F(ZonaGrafico, TakingTheChartStopsTheRecorderAndShowsIt) {
  ControlliForm1& f = controlli_form1();
  zona_inserisci_Click();
  for (int k = 0; k < 5; ++k) zona_scrivi(campione(int16_t(1000 + 100 * k)));
  f.zona_estrai.click();
  EXPECT_FALSE(f.zona_estrai.enabled());
  EXPECT_TRUE(f.zona_inserisci.enabled());
  EXPECT_FALSE(zona_in_registrazione());
  EXPECT_EQ(stato_documenti.zona_modo, 1);
  EXPECT_EQ(stato_documenti.zona_nome_proposto, testo(554) + "Prato_Vaiano_544");
  EXPECT_TRUE(f.Picture12.visible());
  EXPECT_TRUE(f.Picture14.visible());
  EXPECT_EQ(f.Label1.caption(), "  " + testo(548) + "  ");
  EXPECT_FALSE(f.Command2.visible());
  EXPECT_FALSE(f.Command3.visible());
  EXPECT_FALSE(f.Command1.visible());
  EXPECT_FALSE(f.stampa_.enabled());
  EXPECT_EQ(f.Image1.width(), stato_documenti.Zona.width());
  EXPECT_FALSE(menu_abilitati());
  EXPECT_TRUE(riquadri_.shown().empty());
  // Previous and next do nothing while the chart just taken is shown.
  f.Command3.click();
  f.Command2.click();
  EXPECT_EQ(stato_documenti.zona_modo, 1);
  EXPECT_TRUE(f.Picture12.visible());
  // A sample written now goes nowhere: the recorder stopped.
  zona_scrivi(campione(5));
  EXPECT_EQ(cartella_.read("scenari/zona.tmp").size(), 30u);
}

// A paper that cannot be read: said, no chart shown, the menus back and the wait for the viewer
// over; the recorder file is kept.
TEST_F(ZonaGrafico, AMissingPaperGivesTheMenusBack) {
  cartella_.remove("bmp/Zona220.bmp");
  zona_inserisci_Click();
  zona_scrivi(campione(1000));
  stato_documenti.zona_chiusa = 0;
  controlli_form1().zona_estrai.click();
  ASSERT_EQ(riquadri_.shown().size(), 1u);
  EXPECT_NE(riquadri_.shown()[0].text.find("Zona220.bmp"), std::string::npos);
  EXPECT_EQ(stato_documenti.zona_modo, 0);
  EXPECT_EQ(stato_documenti.zona_chiusa, 1);
  EXPECT_TRUE(menu_abilitati());
  EXPECT_FALSE(controlli_form1().Picture12.visible());
  EXPECT_EQ(cartella_.read("scenari/zona.tmp").size(), 6u);
}

// Leaving the taken chart: the name asked, with the line and scenario offered; a safe name keeps
// the chart in "Zone" (an existing one only when replacing is confirmed), a name that could leave
// the archive or match other files is refused in a box and asked again, an empty one keeps nothing.
TEST_F(ZonaGrafico, LeavingTheTakenChartKeepsItUnderASafeName) {
  struct Caso {
    const char* nome;
    std::vector<std::string> risposte;  // the name boxes' answers, in order
    std::vector<int> conferme;          // the replace question's answers, in order
    const char* esistente;              // a file of the archive before
    const char* tenuta;                 // the chart kept as "Zone/<tenuta>.bmp", or none
    int rifiuti;
    size_t nell_archivio;               // files in "Zone" afterwards
  };
  const Caso casi[] = {
      {"a plain name", {"corsa del mattino"}, {}, nullptr, "corsa del mattino", 0, 1},
      {"empty: nothing kept", {""}, {}, nullptr, nullptr, 0, 0},
      {"blanks: nothing kept", {"   "}, {}, nullptr, nullptr, 0, 0},
      {"out of the archive", {"..\\x", ""}, {}, nullptr, nullptr, 1, 0},
      {"a path", {"a/b", "sub\\c", "c:x", "..", ""}, {}, nullptr, nullptr, 4, 0},
      {"wildcards and reserved characters", {"*", "a?", "<a>", "a|b", "\"a\"", "a\tb", "buona"}, {}, nullptr,
       "buona", 6, 1},
      {"exists with another extension: no, then another name", {"vecchia", "nuova"}, {platform::kBoxNo},
       "vecchia.jpg", "nuova", 0, 2},
      {"exists: replaced", {"vecchia"}, {platform::kBoxYes}, "vecchia.bmp", "vecchia", 0, 1},
  };
  ControlliForm1& f = controlli_form1();
  for (const Caso& c : casi) {
    SCOPED_TRACE(c.nome);
    cartella_.remove("Zone");
    fs::create_directories(fs::path(cartella_.path()) / "Zone" / "temp");
    if (c.esistente != nullptr) cartella_.write(std::string("Zone/") + c.esistente, "vecchio");
    registra({campione(1000), campione(1200)});
    f.zona_inserisci.set_enabled(false);
    f.zona_estrai.set_enabled(true);
    f.zona_estrai.click();
    const std::string grafico = cartella_.read("Zone/temp/temp.bmp");
    ASSERT_FALSE(grafico.empty());

    size_t risposta = 0, conferma = 0;
    int rifiuti = 0;
    platform::set_box_responder([&](const platform::BoxRecord& b) {
      platform::BoxAnswer a;
      if (b.kind == platform::BoxKind::Input) {
        EXPECT_EQ(b.text, testo(550));
        EXPECT_EQ(b.title, testo(556));
        EXPECT_EQ(b.default_text, testo(554) + "Prato_Vaiano_544");
        a.text = risposta < c.risposte.size() ? c.risposte[risposta++] : "";
      } else if (b.text == testo(552)) {
        EXPECT_EQ(b.default_button, platform::kBoxNo);
        EXPECT_EQ(b.icon, platform::BoxIcon::Question);
        a.button = conferma < c.conferme.size() ? c.conferme[conferma++] : platform::kBoxNo;
      } else {
        EXPECT_NE(b.text.find("non si pu\xF2 usare"), std::string::npos) << b.text;
        ++rifiuti;
      }
      return a;
    });
    stato_documenti.zona_chiusa = 0;
    f.Command19.click();
    EXPECT_EQ(risposta, c.risposte.size());
    EXPECT_EQ(conferma, c.conferme.size());
    EXPECT_EQ(rifiuti, c.rifiuti);
    size_t archivio = 0;
    for (const auto& e : fs::directory_iterator(fs::path(cartella_.path()) / "Zone")) archivio += e.is_regular_file();
    EXPECT_EQ(archivio, c.nell_archivio);
    if (c.tenuta != nullptr) {
      EXPECT_EQ(cartella_.read(std::string("Zone/") + c.tenuta + ".bmp"), grafico);
      EXPECT_FALSE(cartella_.exists("Zone/temp/temp.bmp"));
    } else {
      EXPECT_EQ(cartella_.read("Zone/temp/temp.bmp"), grafico) << "the chart stays where it was drawn";
    }
    EXPECT_FALSE(fs::exists(fs::path(cartella_.path()) / "x.bmp"));
    EXPECT_EQ(stato_documenti.zona_chiusa, 1);
    EXPECT_EQ(stato_documenti.zona_modo, 0);
    EXPECT_TRUE(menu_abilitati());
    EXPECT_FALSE(f.Picture12.visible());
  }
}

// The archive cannot take the chart (the name is a folder there): said, the chart stays in
// "Zone/temp", and the menus and the wait are given back all the same.
TEST_F(ZonaGrafico, AChartThatCannotBeKeptIsSaidAndNothingHangs) {
  ControlliForm1& f = controlli_form1();
  fs::create_directories(fs::path(cartella_.path()) / "Zone" / "occupato.bmp");
  registra({campione(1000), campione(1200)});
  f.zona_inserisci.set_enabled(false);
  f.zona_estrai.set_enabled(true);
  f.zona_estrai.click();
  riquadri_.answer_text("occupato");
  stato_documenti.zona_chiusa = 0;
  f.Command19.click();
  ASSERT_EQ(riquadri_.shown().size(), 2u);
  EXPECT_NE(riquadri_.shown()[1].text.find("Impossibile conservare"), std::string::npos);
  EXPECT_TRUE(cartella_.exists("Zone/temp/temp.bmp"));
  EXPECT_EQ(stato_documenti.zona_chiusa, 1);
  EXPECT_TRUE(menu_abilitati());
}

// The archive in the chooser: its pictures only; a confirmed name is shown with previous and next,
// which go round the list.
TEST_F(ZonaGrafico, BrowsingTheArchive) {
  ControlliForm1& f = controlli_form1();
  platform::Surface carta;
  ASSERT_TRUE(carta.load_bitmap(cartella_.path() + "/bmp/Zona180.bmp"));
  for (const char* nome : {"Zone/alfa.bmp", "Zone/beta.bmp"})
    ASSERT_TRUE(carta.save_bitmap(cartella_.path() + "/" + nome));
  cartella_.write("Zone/leggimi.txt", "x");
  f.zona_archivio.click();
  EXPECT_EQ(stato_documenti.zona_modo, 2);
  EXPECT_TRUE(f.Frame1.visible());
  EXPECT_EQ(f.Frame1.caption(), testo(546));
  ASSERT_EQ(f.File1.list_count(), 2);
  EXPECT_EQ(f.File1.list(0), "alfa.bmp");
  EXPECT_EQ(f.File1.list(1), "beta.bmp");
  f.File1.user_double_click(1);
  EXPECT_FALSE(f.Frame1.visible());
  EXPECT_TRUE(f.Picture12.visible());
  EXPECT_EQ(f.Label1.caption(), "  beta.bmp  ");
  EXPECT_TRUE(f.Command2.visible());
  EXPECT_TRUE(f.Command3.visible());
  EXPECT_FALSE(f.Command1.visible());
  EXPECT_EQ(f.Image1.width(), carta.width());
  const auto pagina = [&](platform::CommandButton& b) {
    stato_corsa.comando_documento_eseguito = 0;
    b.click();
    return f.Label1.caption();
  };
  EXPECT_EQ(pagina(f.Command3), "  alfa.bmp  ") << "next wraps round";
  EXPECT_EQ(pagina(f.Command3), "  beta.bmp  ");
  EXPECT_EQ(pagina(f.Command2), "  alfa.bmp  ");
  EXPECT_EQ(pagina(f.Command2), "  beta.bmp  ") << "previous wraps round";
  EXPECT_TRUE(riquadri_.shown().empty());
  // Leaving it asks nothing and keeps nothing.
  f.Command19.click();
  EXPECT_EQ(stato_documenti.zona_modo, 0);
  EXPECT_FALSE(f.Picture12.visible());
  EXPECT_TRUE(riquadri_.shown().empty());
}

// An empty archive: the chooser lists nothing, and previous and next have nothing to go to.
TEST_F(ZonaGrafico, AnEmptyArchiveIsNeverIndexed) {
  ControlliForm1& f = controlli_form1();
  f.zona_archivio.click();
  EXPECT_EQ(f.File1.list_count(), 0);
  f.Command4.click();
  EXPECT_FALSE(f.Frame1.visible());
  EXPECT_TRUE(menu_abilitati());
  for (platform::CommandButton* b : {&f.Command3, &f.Command2}) {
    stato_corsa.comando_documento_eseguito = 0;
    b->click();
    EXPECT_FALSE(f.Picture12.visible());
  }
  EXPECT_TRUE(riquadri_.shown().empty());
}

// The offers: nothing while the recorder is stopped; asked (0) or not (1), the chart is taken and
// the offer waits until its viewer is left; any other value does nothing.
TEST_F(ZonaGrafico, TheOffersBeforeLeavingARun) {
  ControlliForm1& f = controlli_form1();
  struct Caso {
    const char* nome;
    bool registra;
    int32_t modo;
    int risposta;
    bool chiesto, preso;
  };
  const Caso casi[] = {
      {"recorder stopped", false, 0, platform::kBoxYes, false, false},
      {"asked, no", true, 0, platform::kBoxNo, true, false},
      {"asked, yes", true, 0, platform::kBoxYes, true, true},
      {"without asking", true, 1, platform::kBoxYes, false, true},
      {"another value", true, 2, platform::kBoxYes, false, false},
  };
  for (const Caso& c : casi) {
    SCOPED_TRACE(c.nome);
    cartella_.remove("Zone/temp/temp.bmp");
    f.zona_inserisci.set_enabled(!c.registra);
    f.zona_estrai.set_enabled(c.registra);
    registra({campione(1000), campione(1000)});
    bool chiesto = false;
    int nomi = 0;
    platform::set_box_responder([&](const platform::BoxRecord& b) {
      platform::BoxAnswer a;
      if (b.kind == platform::BoxKind::Input) {
        ++nomi;  // the name, when the viewer is left: none
      } else {
        EXPECT_EQ(b.text, testo(558));
        EXPECT_EQ(b.icon, platform::BoxIcon::Question);
        chiesto = true;
        a.button = c.risposta;
      }
      return a;
    });
    // The driver leaves the viewer while the offer waits.
    platform::Timer uscita("uscita");
    uscita.set_interval(5);
    int viste = 0;
    uscita.on_timer = [&] {
      if (stato_documenti.zona_modo == 1 && f.Picture12.visible()) {
        ++viste;
        f.Command19.click();
      }
    };
    uscita.set_enabled(true);
    stato_corsa.fine_ciclo_guida = 0;
    int32_t modo = c.modo;
    visualizza_zona_prima_di_uscire(modo);
    uscita.set_enabled(false);
    EXPECT_EQ(chiesto, c.chiesto);
    EXPECT_EQ(viste, c.preso ? 1 : 0);
    EXPECT_EQ(nomi, c.preso ? 1 : 0);
    EXPECT_EQ(cartella_.exists("Zone/temp/temp.bmp"), c.preso);
    EXPECT_EQ(f.zona_estrai.enabled(), c.registra && !c.preso);
    if (c.preso) {
      EXPECT_EQ(stato_documenti.zona_chiusa, 1);
    }
  }
}

// At the end of the program: asked, then the chart taken and its name asked at once.
TEST_F(ZonaGrafico, TheOfferAtTheEndOfTheProgramKeepsTheChart) {
  ControlliForm1& f = controlli_form1();
  visualizza_zona_prima_di_uscire_dal_programma();
  EXPECT_TRUE(riquadri_.shown().empty()) << "the recorder is not running";
  f.zona_inserisci.set_enabled(false);
  f.zona_estrai.set_enabled(true);
  registra({campione(1000), campione(1300)});
  riquadri_.answer(platform::kBoxYes);
  riquadri_.answer_text("ultima");
  visualizza_zona_prima_di_uscire_dal_programma();
  ASSERT_EQ(riquadri_.shown().size(), 2u);
  EXPECT_EQ(riquadri_.shown()[0].text, testo(558));
  EXPECT_EQ(riquadri_.shown()[0].icon, platform::BoxIcon::Question);
  EXPECT_TRUE(cartella_.exists("Zone/ultima.bmp"));
  EXPECT_FALSE(f.zona_estrai.enabled());
  EXPECT_EQ(stato_documenti.zona_modo, 0);
}

}  // namespace
