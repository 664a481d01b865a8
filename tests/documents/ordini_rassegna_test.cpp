// The written orders of the review line in the running program: the train passes the object that
// holds order no. 14, meets the sudden closure, stands before the closed signal; orders no. 15 and
// no. 14 are handed over after their delays of standstill, each listed among the train documents
// and shown at once in the document viewer with its title, while the run goes on.
#include <gtest/gtest.h>

#include <algorithm>
#include <string>
#include <vector>

#include "base/form1_controlli.h"
#include "base/stato_corsa.h"
#include "documents/prova_documenti.h"
#include "documents/stato_documenti.h"
#include "shell/input.h"
#include "support/cartella_programma.h"
#include "support/guida_prova.h"

namespace {

// The viewer at the frame an order came.
struct ordine_mostrato {
  std::string voce, titolo, testo;
  bool spuntato = false, vista_nascosta = false, in_pausa = false;
};

}  // namespace

TEST(OrdiniRassegna, WrittenOrdersOpenInTheViewerWhenHandedOver) {
  halvico_test::CartellaProgramma cartella;
  // Set going at 75 km/h just before the object of order no. 14: coasting up the climb to 34,000 m
  // and down towards the closure, the train stands before the signal with time for both orders.
  prova_documenti::rassegna_da(cartella, 32950, 75);
  halvico_test::ProgrammaProva programma;
  std::vector<ordine_mostrato> ordini;
  size_t elencati = 0;
  int fotogrammi = 0, da = 0;
  programma.guida([&] {
    const StatoCorsa& c = stato_corsa;
    ControlliForm1& f = controlli_form1();
    if (fotogrammi++ == 0) {
      halvico_test::locomotiva_in_linea();
      elencati = static_cast<size_t>(std::count_if(stato_documenti.documenti_treno.begin(),
                                                   stato_documenti.documenti_treno.end(),
                                                   [](const std::string& v) { return !v.empty(); }));
    }
    prova_documenti::verso_il_segnale_chiuso(da, 300);
    // A new order in the list: what the viewer shows at this frame.
    const auto& lista = stato_documenti.documenti_treno;
    if (elencati + ordini.size() < lista.size() && !lista[elencati + ordini.size()].empty()) {
      const size_t j = elencati + ordini.size();
      ordini.push_back({lista[j], f.Label1.caption(), f.Text1.visible() ? f.Text1.text() : "", f.d_[j].checked(),
                        !f.Picture2.visible(), c.pausa != 0});
    }
    return ordini.size() < 2 && fotogrammi < 25 * 300 && !halvico_test::fine_corsa_mostrata();
  });

  chiudi_finestre();  // the order left in the viewer when the run ended
  ASSERT_EQ(ordini.size(), 2u);
  // The closure's order comes first (27 s of standstill), the terminus order after (32 s).
  const char* numeri[] = {"15", "14"};
  for (size_t i = 0; i < 2; ++i) {
    const ordine_mostrato& o = ordini[i];
    EXPECT_EQ(o.voce, std::string("Prescrizione di movimento n ") + numeri[i] + " consegnarit" + (i == 0 ? "2" : "1"));
    EXPECT_EQ(o.titolo, std::string("  Prescrizione di movimento n ") + numeri[i] + "   ");
    EXPECT_NE(o.testo.find(std::string("PRESCRIZIONE DI MOVIMENTO N. ") + numeri[i]), std::string::npos) << o.testo;
    EXPECT_TRUE(o.spuntato);
    EXPECT_TRUE(o.vista_nascosta);
    EXPECT_FALSE(o.in_pausa);
  }
}
