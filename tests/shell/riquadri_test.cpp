// The boxes and dialogs over the cab leave in sight, in every family, what the driver reads of it:
// the cab-signal key and lamps, the clock, the speedometer and the brake cylinders' and main
// reservoirs' gauges, as the cab's description draws them. The running program of each family's
// demo train is asked to quit (Esc, answered No), for its about box, for the chooser of scenarios
// (left with Annulla) and to move the train (the position asked, the time question, the time
// entry); each box's rectangle as it would show, and each dialog's, is set against the drawn
// instruments.
#include "shell/riquadri.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <fstream>
#include <functional>
#include <iterator>
#include <nlohmann/json.hpp>
#include <string>
#include <utility>
#include <vector>

#include "base/form1_controlli.h"
#include "base/stato_corsa.h"
#include "base/testi.h"
#include "line/record_scenario.h"
#include "platform/boxes.h"
#include "platform/forms.h"
#include "platform/keys.h"
#include "platform/timer.h"
#include "support/cartella_programma.h"
#include "support/guida_prova.h"
#include "vehicles/stato_mezzo.h"

namespace {

struct strumento {
  std::string nome;
  rettangolo_finestra r;
};

// The instruments of a cab's description (relative to the sources' data folder) a box must leave
// in sight: the cab-signal key, the lamps RS, SR, AC, 75, 120, 180 and 270, the clocks (the digital
// one's window, the face of the one with hands) and the dials of the speedometer, the brake
// cylinders and the main reservoirs, each as drawn (a dial as the square around its face).
std::vector<strumento> strumenti_disegnati(const std::string& descrizione) {
  std::ifstream f(std::string(HALVICO_SOURCE_DIR) + "/data/" + descrizione);
  const nlohmann::json cabina = nlohmann::json::parse(f, nullptr, false);
  const std::vector<std::string> pannello = {"rs chiave",
                                             "rs spia ripetizione accesa",
                                             "rs spia supero rosso",
                                             "rs spia AC",
                                             "rs spia 75",
                                             "rs spia 120",
                                             "rs spia 180",
                                             "rs spia 270"};
  std::vector<strumento> trovati;
  std::function<void(const nlohmann::json&)> cerca = [&](const nlohmann::json& j) {
    if (j.is_array()) {
      for (const auto& v : j) cerca(v);
      return;
    }
    if (!j.is_object()) return;
    for (const auto& [k, v] : j.items()) cerca(v);
    const std::string chiave = j.value("chiave", std::string());
    const std::string tipo = j.value("tipo", std::string());
    if (chiave.empty() || !j.contains("x") || !j.contains("y")) return;
    const int x = j.at("x").get<int>(), y = j.at("y").get<int>();
    const bool del_pannello = std::find(pannello.begin(), pannello.end(), chiave) != pannello.end();
    const bool orologio = chiave.find("orologio") != std::string::npos;
    const bool manometro = chiave.find("manometro cilindri") != std::string::npos ||
                           chiave.find("manometro serbatoi") != std::string::npos ||
                           chiave == "tachimetro";
    if (tipo == "quadrante" && (orologio || manometro)) {
      const int r = j.at("raggio").get<int>();
      trovati.push_back({chiave, {x - r, y - r, 2 * r, 2 * r}});
    } else if (tipo == "vetrino" && orologio) {
      trovati.push_back({chiave, {x, y, j.at("larghezza").get<int>(), j.at("altezza").get<int>()}});
    } else if (del_pannello && j.contains("lato")) {
      const int lato = j.at("lato").get<int>();
      trovati.push_back({chiave, {x, y, lato, lato}});
    }
  };
  cerca(cabina);
  return trovati;
}

bool si_toccano(const rettangolo_finestra& a, const rettangolo_finestra& b) {
  return a.sinistra < b.sinistra + b.larghezza && b.sinistra < a.sinistra + a.larghezza &&
         a.alto < b.alto + b.altezza && b.alto < a.alto + a.altezza;
}

rettangolo_finestra di(const platform::Control& c) {
  return {c.left(), c.top(), c.width(), c.height()};
}

// Each rectangle covers none of the instruments.
void lasciano_in_vista(const std::vector<std::pair<std::string, rettangolo_finestra>>& coperti,
                       const std::vector<strumento>& strumenti) {
  for (const auto& [quale, r] : coperti)
    for (const strumento& s : strumenti)
      EXPECT_FALSE(si_toccano(r, s.r))
          << "\"" << quale << "\" at " << r.sinistra << "," << r.alto << " " << r.larghezza << "x"
          << r.altezza << " covers " << s.nome << " at " << s.r.sinistra << "," << s.r.alto;
}

struct famiglia {
  const char* descrizione;
  const char* tipo;
  std::vector<const char*> cartelle;  // the family's folders the test's program folder lacks
  const char* treno;                  // its demo train
  bool banco;                         // it drives from the desk
};

const famiglia famiglie[] = {
    {"444r/cabina_444r.json", "444R", {}, "544", true},
    {"646/cabina_646.json", "646", {"646/suoni", "646/bmp"}, "2315", false},
    {"TAF/cabina_taf.json", "TAF", {"TAF/suoni", "TAF/bmp"}, "546", false}};

TEST(Riquadri, BoxesAndDialogsLeaveTheCabSignalPanelTheClockAndTheBrakeGaugesInSight) {
  for (const famiglia& fam : famiglie) {
    SCOPED_TRACE(fam.tipo);
    const std::vector<strumento> strumenti = strumenti_disegnati(fam.descrizione);
    // The key, seven lamps, a clock and the speedometer's, cylinders' and reservoirs' dials.
    ASSERT_GE(strumenti.size(), 11u);

    halvico_test::CartellaProgramma cartella;
    cartella.usa_linea("Prato_Vaiano", fam.treno);
    for (const char* c : fam.cartelle) cartella.copia_dal_programma(c);
    std::vector<std::pair<std::string, rettangolo_finestra>> coperti;
    bool quit_chiesto = false, orario_chiesto = false, posizione_chiesta = false;
    halvico_test::ProgrammaProva programma;
    platform::set_box_responder([&](const platform::BoxRecord& b) {
      const platform::BoxRectangle r = platform::box_rectangle(b);
      coperti.push_back({b.text.substr(0, 40), {r.left, r.top, r.width, r.height}});
      platform::BoxAnswer a{platform::kBoxYes, ""};
      if (b.kind == platform::BoxKind::Input) {
        posizione_chiesta = true;
        a.text = "2500";
      } else if (b.text == testo(260)) {
        orario_chiesto = true;  // whether to set the time too: yes
      } else if (b.text == testo(42)) {
        quit_chiesto = true;  // whether to quit: no
        a.button = platform::kBoxNo;
      }
      return a;
    });
    ControlliForm1& f = controlli_form1();
    // The time entry, answered as it shows.
    platform::Timer conducente("conducente");
    conducente.set_interval(2);
    conducente.on_timer = [&] {
      if (!f.Frame5.visible()) return;
      coperti.push_back({"the time entry", di(f.Frame5)});
      f.Command18.click();
    };
    conducente.set_enabled(true);
    int passo = 0;
    programma.guida(
        [&] {
          switch (passo++) {
            case 0:  // Esc: whether to quit
              platform::form1().send_key(platform::VK_ESCAPE, 0, true);
              platform::form1().send_key(platform::VK_ESCAPE, 0, false);
              return true;
            case 1:  // the about box
              f.informazioni_.click();
              f.informazioni_programma_.click();
              f.continua_.click();
              return true;
            case 2:  // the chooser, left as it came
              f.file_.click();
              f.scegli_percorso_treno.click();
              EXPECT_TRUE(f.Frame1.visible());
              coperti.push_back({"the chooser", di(f.Frame1)});
              f.Command5.click();
              f.continua_.click();
              return true;
            case 3:  // the train moved, with the time
              f.treno_.click();
              f.cambia_posizione_treno.click();
              f.continua_.click();
              return true;
            default:
              return false;
          }
        },
        4, 40, fam.tipo);
    conducente.set_enabled(false);
    EXPECT_TRUE(quit_chiesto);
    EXPECT_TRUE(posizione_chiesta);
    EXPECT_TRUE(orario_chiesto);
    EXPECT_GE(coperti.size(), 6u);
    lasciano_in_vista(coperti, strumenti);

    // The desk's calibration panels, placed for the cab as it loaded, are larger than any place
    // the cab leaves between its instruments: on the cab the desk drives they leave the cab-signal
    // panel and the clocks in sight, if not every dial.
    if (!fam.banco) continue;
    std::vector<strumento> pannello_e_orologi;
    for (const strumento& s : strumenti)
      if (s.nome.find("manometro") == std::string::npos && s.nome != "tachimetro")
        pannello_e_orologi.push_back(s);
    lasciano_in_vista({{"the calibration of the levers", di(f.Frame6)},
                       {"the calibration of the brake valve", di(f.Frame2)},
                       {"the calibration of the combination lever", di(f.Frame4)},
                       {"the cab-signal key delay", di(f.Frame7)}},
                      pannello_e_orologi);
  }
}

// The scenario's message window, with its close button, on the review line, where the train is
// moved onto a message ("Treno, Cambia posizione treno...", 32500 m): it opens clear of them too.
// The line's trains with messages are the E.444R's 2117, here driven by an E.646 as well, and the
// TAF's 2119.
TEST(Riquadri, TheScenarioMessageWindowLeavesThemInSight) {
  const std::pair<const char*, const char*> treni[] = {
      {"2117", nullptr}, {"2117", "646"}, {"2119", nullptr}};  // the train, the traction
  for (size_t k = 0; k < std::size(famiglie); ++k) {
    const famiglia& fam = famiglie[k];
    const char* treno = treni[k].first;
    const char* mezzo = treni[k].second;
    SCOPED_TRACE(fam.tipo);
    const std::vector<strumento> strumenti = strumenti_disegnati(fam.descrizione);
    halvico_test::CartellaProgramma cartella;
    cartella.usa_linea("Rassegna", treno);
    for (const char* c : fam.cartelle) cartella.copia_dal_programma(c);
    if (mezzo != nullptr) {
      ASSERT_TRUE(
          cartella.modifica_scenario(std::string("Rassegna_") + treno + ".si3",
                                     [&](record_scenario& s) { s.mezzo_di_trazione = mezzo; }));
    }
    halvico_test::ProgrammaProva programma;
    platform::set_box_responder([&](const platform::BoxRecord& b) {
      platform::BoxAnswer a{platform::kBoxYes, ""};
      if (b.kind == platform::BoxKind::Input) a.text = "32500";
      if (b.text == testo(260)) a.button = platform::kBoxNo;  // the time as it is
      return a;
    });
    ControlliForm1& f = controlli_form1();
    std::vector<std::pair<std::string, rettangolo_finestra>> coperti;
    int passo = 0;
    programma.guida(
        [&] {
          if (passo++ == 0) {
            f.treno_.click();
            f.cambia_posizione_treno.click();
            f.continua_.click();
            return true;
          }
          if (!f.RichTextBox2.visible()) return passo < 200;
          coperti.push_back({"the message window", di(f.RichTextBox2)});
          coperti.push_back({"its close button", di(f.Command17[2])});
          return false;
        },
        4, 40, fam.tipo);
    ASSERT_EQ(coperti.size(), 2u) << "no message";
    EXPECT_EQ(f.RichTextBox2.height(), 75);
    EXPECT_EQ(f.Command17[2].top() + f.Command17[2].height() - 1, f.RichTextBox2.top());
    EXPECT_EQ(f.Command17[2].left() + f.Command17[2].width(),
              f.RichTextBox2.left() + f.RichTextBox2.width());
    lasciano_in_vista(coperti, strumenti);
  }
}

}  // namespace
