// The desk's calibration frames in the running program, with a simulated desk at the far end of a
// pseudo-terminal pair laid out as the staged desk card: the cab-signal key delay refused and
// opened again, the combination lever's three detents taken and named by the combination the
// program selects at each, and the desk's manual as the help menu shows it.
#include <gtest/gtest.h>

#include <cmath>
#include <string>
#include <vector>

#include "base/form1_controlli.h"
#include "base/stato_corsa.h"
#include "desk/banco.h"
#include "platform/boxes.h"
#include "platform/files.h"
#include "platform/numbers.h"
#include "platform/serial.h"
#include "platform/text.h"
#include "support/cartella_programma.h"
#include "support/corsa_banco.h"
#include "support/scripted_boxes.h"
#include "support/simulatore_banco.h"
#include "vehicles/e444r/stato_e444r.h"

namespace {

using halvico_test::CartellaProgramma;
using halvico_test::SimulatoreBanco;
using namespace halvico_test::banco_scheda;  // the desk of the staged card

// The combinations 0 to 4 of the E.444R as its key help names them.
const char* const nomi_combinazioni[] = {"zero", "manovra (M)", "serie (S)",
                                         "ritorno da parallelo a serie", "parallelo (P)"};

const std::string riga_rifiutata =
    "Errore di impostazione del ritardo spegnimeto ripetizione segnali. Inserire un valore valido";

TEST(BancoTaraturaCorsa, TheKeyDelayKeptAfterARefusalAndTheDetentsNamedByTheirCombination) {
  CartellaProgramma cartella;
  SimulatoreBanco banco;
  ASSERT_FALSE(banco.dispositivo().empty()) << "no pseudo-terminal pair";
  halvico_test::ScriptedBoxes riquadri;
  ControlliForm1& f = controlli_form1();
  const StatoBanco& b = stato_banco;
  const std::string file_taratura = "444r/banco_444r_scheda_potenziometri.dat";
  // The desk's manual as the build stages it.
  std::string manuale_staged;
  ASSERT_TRUE(platform::read_file(std::string(HALVICO_PROGRAM_DIR) + "/help/manuale Corvaltb.rtf",
                                  manuale_staged));
  cartella.write("help/manuale Corvaltb.rtf", manuale_staged);

  auto& p = banco.potenziometri;
  p[pot::invertitore] = p[pot::indebolimento] = p[pot::manuale] = grezzo(0.5);
  p[pot::freno] = valvola(3.4);
  p[pot::moderabile] = p[pot::combinazioni] = p[pot::regolazione] = p[pot::volantino] = grezzo(0);

  // The detents the driver finds on this desk's lever (the staged calibration has 0.25, 0.5,
  // 0.75), and the lever's places the combinations are then read at: each detent, near the top
  // end and near the bottom one.
  const double fermi[3] = {0.2, 0.45, 0.7};
  const double posizioni[5] = {0.2, 0.45, 0.7, 0.95, 0.02};

  enum { avvio, chiave, leva, leva_posa, verifica, fine } fase = avvio;
  double inizio_fase = 0;
  size_t passo_leva = 0;
  // The user's steps that have seen the lever taken at its place, from the first.
  int passi_leva_presa = 0;
  std::string guasto;
  // What the user saw: the key delay's box as it opened each time, after the refusal, and the
  // calibration file's last line after the second Uscita.
  std::string ritardo_aperto, ritardo_dopo_rifiuto, ritardo_riaperto, riga_ritardo;
  std::vector<std::string> riquadri_visti;
  std::vector<std::string> didascalie, righe_fermi;
  std::vector<int> combinazioni;
  std::string manuale;
  std::string menu_informazioni;

  auto passa = [&](decltype(fase) nuova, double t) {
    fase = nuova;
    inizio_fase = t;
  };
  auto fallisci = [&](const std::string& perche) {
    guasto = perche;
    return false;
  };
  // Whether the program has taken the combination lever at `u`: its channel's output, the average
  // of its last frames, within half a raw step of the place. Nothing on the screen shows it while
  // the detents' frame is open; the button reads that output when it is clicked.
  auto leva_presa = [&](double u) {
    double uscita = -1;
    return uscita_potenziometro(b.mappa_banco.p28, uscita) && std::fabs(uscita - u) < 0.5 / 980;
  };
  // Real seconds a wait for the program may take on a busy machine before the drive fails.
  constexpr double limite_attesa = 30;

  halvico_test::corsa_con_banco(cartella, banco, [&](double t) {
    banco.leggi();
    banco.trame_spie.clear();
    if (!guasto.empty()) return false;
    if (controlli_form2().MSComm1.port_open() && !banco.invia_trama())
      return fallisci("a desk frame did not reach the program");
    const double in_fase = t - inizio_fase;
    switch (fase) {
      case avvio:
        if (stato_corsa.tipo_mezzo == "444R" && stato_corsa.contatore_fotogrammi > 10 &&
            b.banco_connesso == -1 && b.banco_trame_valide >= 10 &&
            f.chiave_ripetizione_segnali_.enabled()) {
          passa(chiave, t);
          return true;
        }
        return t < 60 || fallisci("the drive with the desk never started");
      case chiave: {
        // The user opens the key delay's box, types a delay it refuses and leaves with Uscita;
        // then opens it again and leaves with Uscita.
        f.opzioni_.click();
        f.chiave_ripetizione_segnali_.click();
        ritardo_aperto = f.Text4.text();
        f.Text4.set_text("20");
        platform::clear_shown_boxes();
        f.Command23.click();
        for (const platform::BoxRecord& r : riquadri.shown()) riquadri_visti.push_back(r.text);
        EXPECT_FALSE(f.Frame7.visible());
        ritardo_dopo_rifiuto = f.Text4.text();
        f.opzioni_.click();
        f.chiave_ripetizione_segnali_.click();
        ritardo_riaperto = f.Text4.text();
        f.Command23.click();
        EXPECT_FALSE(f.Frame7.visible());
        const std::vector<std::string> righe = platform::split_lines(cartella.read(file_taratura));
        if (righe.size() == 14) riga_ritardo = righe[13];
        // Then the combination lever's calibration.
        f.opzioni_.click();
        f.taratura_leva_combinazioni_.click();
        if (!f.Frame4.visible()) return fallisci("the lever's calibration did not open");
        for (size_t i = 4; i <= 6; ++i) didascalie.push_back(f.Label13[i].caption());
        passa(leva, t);
        return true;
      }
      case leva:
        // The lever to a detent; once the program has taken it there, the detent's button.
        p[pot::combinazioni] = grezzo(fermi[passo_leva]);
        if (!leva_presa(fermi[passo_leva]))
          return in_fase < limite_attesa || fallisci("the program never took the lever at detent " +
                                                     std::to_string(passo_leva + 1));
        f.Command24[passo_leva].click();
        if (++passo_leva < 3) {
          passa(leva, t);
          return true;
        }
        f.Command25.click();
        EXPECT_FALSE(f.Frame4.visible());
        {
          const std::vector<std::string> righe =
              platform::split_lines(cartella.read(file_taratura));
          if (righe.size() == 14) righe_fermi.assign(righe.begin() + 10, righe.begin() + 13);
        }
        passo_leva = 0;
        passa(leva_posa, t);
        return true;
      case leva_posa:
        // The paused run goes on reading the desk: the lever to each place in turn.
        p[pot::combinazioni] = grezzo(posizioni[passo_leva]);
        passi_leva_presa = 0;
        passa(verifica, t);
        return true;
      case verifica:
        // The paused run reads the desk into the cab once it has handed out the events of a
        // pass, this step among them: the combination is read at the step after the one that saw
        // the lever taken.
        if (!leva_presa(posizioni[passo_leva]))
          return in_fase < limite_attesa ||
                 fallisci("the program never took the lever at " +
                          platform::number_text_trimmed(posizioni[passo_leva]));
        if (++passi_leva_presa < 2) return true;
        combinazioni.push_back(stato_e444r.e444r_combinazione_richiesta);
        if (++passo_leva < 5) {
          passa(leva_posa, t);
          return true;
        }
        // The desk's manual from the help menu.
        menu_informazioni = f.informazioni_.caption();
        f.istruzioni_programma_.click();
        manuale = f.RichTextBox1.text();
        f.continua_.click();
        passa(fine, t);
        return false;
      case fine:
        return false;
    }
    return false;
  });
  ASSERT_EQ(guasto, "");
  ASSERT_EQ(fase, fine);

  // The refused delay: its box, and the box showing the kept delay (1 s, staged), so that the
  // next Uscita keeps it.
  EXPECT_EQ(ritardo_aperto, " 10");
  EXPECT_EQ(riquadri_visti, std::vector<std::string>{riga_rifiutata});
  EXPECT_EQ(ritardo_dopo_rifiuto, " 10");
  EXPECT_EQ(ritardo_riaperto, " 10");
  EXPECT_EQ(riga_ritardo, "1");
  EXPECT_EQ(b.ritardo_chiave_rs, 1);

  // The detents taken are the lever's, and each is named by the combination the program selects
  // there; beyond the third the parallel, below half the first none.
  ASSERT_EQ(righe_fermi.size(), 3u);
  for (size_t i = 0; i < 3; ++i)
    EXPECT_NEAR(platform::leading_number(righe_fermi[i]), fermi[i], 0.001) << i;
  ASSERT_EQ(combinazioni.size(), 5u);
  ASSERT_EQ(didascalie.size(), 3u);
  for (size_t i = 0; i < 3; ++i) {
    EXPECT_EQ(combinazioni[i], static_cast<int>(i) + 1) << "detent " << i + 1;
    const int c = combinazioni[i];
    ASSERT_TRUE(c >= 0 && c <= 4);
    EXPECT_EQ(didascalie[i], "Posizione " + std::to_string(i + 1) + ": " + nomi_combinazioni[c]);
  }
  EXPECT_EQ(combinazioni[3], 4);
  EXPECT_EQ(combinazioni[4], 0);

  // The desk's manual names the detents the same way and the help menu as the menu bar does.
  EXPECT_NE(manuale.find("1 (manovra, M), 2 (serie, S) e 3 (ritorno da parallelo a serie)"),
            std::string::npos);
  EXPECT_NE(manuale.find("il parallelo (P)"), std::string::npos);
  EXPECT_EQ(manuale.find("serie-parallelo"), std::string::npos);
  EXPECT_EQ(menu_informazioni, "Informazioni");
  EXPECT_NE(manuale.find(menu_informazioni + ": questo manuale"), std::string::npos);
}

}  // namespace
