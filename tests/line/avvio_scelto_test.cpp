// A scenario chosen with "File, Scegli percorso e treno..." after a run of another family starts
// as the same scenario starts when the program starts with it: every value of the run-state file
// (the list of its fields walked whole, so a field added later is held too) is the same a second
// into both runs. The run before is readied and driven by the keys the key list binds, and the
// chooser is worked by clicks as the user works it.
#include <gtest/gtest.h>

#include <cstdint>
#include <cstdio>
#include <cstring>
#include <set>
#include <string>
#include <vector>

#include "base/form1_controlli.h"
#include "base/stato_corsa.h"
#include "documents/documenti.h"
#include "line/stato_linea.h"
#include "support/cartella_programma.h"
#include "support/corsa_intera.h"
#include "support/guida_prova.h"
#include "vehicles/campi_stato_simulazione.h"
#include "vehicles/e444r/stato_e444r.h"
#include "vehicles/e646/stato_e646.h"
#include "vehicles/mezzi.h"
#include "vehicles/stato_mezzo.h"
#include "vehicles/taf/stato_taf.h"

namespace {

// One field of the run-state file as a run wrote it: its name and its bytes.
struct campo_scritto {
  std::string nome;
  std::string byte;
};

template <class T>
bool dentro(const void* p, const T& stato) {
  const auto* a = reinterpret_cast<const char*>(&stato);
  const auto* x = static_cast<const char*>(p);
  return x >= a && x < a + sizeof(T);
}

// Whether the run of the family `famiglia` writes this field from another family's own state: a
// value the running family neither reads nor sets, which that family's own start sets.
bool di_altra_famiglia(const campo_stato_simulazione& c, int32_t famiglia) {
  if (c.genere != genere_campo::valore) return false;
  const void* p = luogo_campo(c, famiglia);
  return (famiglia != 0 && dentro(p, stato_e444r)) || (famiglia != 1 && dentro(p, stato_e646)) ||
         (famiglia != 2 && dentro(p, stato_taf));
}

// The run-state file of the running program, field by field, without the reserved bytes and the
// fields of another family's own.
std::vector<campo_scritto> campi_scritti() {
  const std::string dati = codifica_stato_simulazione();
  const voci_mezzo* attivo = voci_mezzo_attivo();
  const int32_t famiglia = attivo == nullptr ? -1 : static_cast<int32_t>(attivo - stato_mezzo.voci.data());
  std::vector<campo_scritto> r;
  size_t o = 0;
  for (const campo_stato_simulazione& c : campi_stato_simulazione()) {
    size_t n = dimensione_campo(c);
    if (c.genere == genere_campo::immagine) {
      int32_t limite = 0;
      std::memcpy(&limite, dati.data() + o, 4);
      n = 4 + static_cast<size_t>(limite + 1);
    }
    if (c.genere != genere_campo::riservato && !di_altra_famiglia(c, famiglia))
      r.push_back({c.nome, dati.substr(o, n)});
    o += n;
  }
  EXPECT_EQ(o, dati.size());
  return r;
}

// The fields a start may leave unlike a fresh start's: the tick count and system time the frames
// are stamped with and the tick stamp the first-raise compressor's sound started at (the chosen
// run's ticks go on from the run before), and the running times since the desk's last field or
// transition step, which only hold the next step back for its least time.
const std::set<std::string> orologi = {"tick_precedente", "tempo_sistema", "durata_suono_compressore_ausiliario",
                                       "tempo_passo_indebolimento", "e444r_tempo_transizione"};

// A field's bytes as numbers: doubles for 8-byte elements, whole numbers for 4 and 2.
std::string leggibile(const std::string& b) {
  std::string t;
  const size_t passo = b.size() % 8 == 0 ? 8 : b.size() % 4 == 0 ? 4 : b.size() % 2 == 0 ? 2 : 1;
  for (size_t o = 0; o + passo <= b.size() && o < 160; o += passo) {
    double x = 0;
    if (passo == 8) std::memcpy(&x, b.data() + o, 8);
    if (passo == 4) { int32_t y; std::memcpy(&y, b.data() + o, 4); x = y; }
    if (passo == 2) { int16_t y; std::memcpy(&y, b.data() + o, 2); x = y; }
    if (passo == 1) x = static_cast<uint8_t>(b[o]);
    char s[40];
    std::snprintf(s, sizeof s, "%s%.17g", t.empty() ? "" : " ", x);
    t += s;
  }
  return b.size() > 160 ? t + " ..." : t;
}

int32_t riga_scenario(const std::string& nome) {
  const auto& lista = controlli_form1().File1;
  for (int i = 0; i < lista.list_count(); ++i)
    if (lista.list(i) == nome) return i;
  return -1;
}

// The run-state fields a second into the run of the demo line's scenario `scelto`: started by
// the program itself (`prima` empty), or chosen in the chooser once the driver readied the
// locomotive of the run of `prima` (of the vehicle type `tipo_prima`) with the steps `passi`.
std::vector<campo_scritto> stato_dopo_avvio(const std::string& prima, const std::string& tipo_prima,
                                            std::vector<halvico_test::passo_guida> passi,
                                            const std::string& scelto) {
  halvico_test::CartellaProgramma cartella;
  cartella.usa_linea("Prato_Vaiano", prima.empty() ? scelto : prima);
  if (!prima.empty()) cartella.usa_linea("Prato_Vaiano", prima);
  for (const char* c : {"646/suoni", "TAF/suoni"}) cartella.copia_dal_programma(c);
  halvico_test::SequenzaPassi guida(std::move(passi));
  bool scelta_fatta = prima.empty();
  int n = 0;
  std::vector<campo_scritto> esito;
  {
    halvico_test::ProgrammaProva programma;
    halvico_test::UtenteProva utente(40, [&] {
      StatoCorsa& c = stato_corsa;
      if (c.pausa != 0 || c.fine_ciclo_guida == 1 || c.tipo_mezzo.empty()) return;
      if (scelta_fatta) {
        if (stato_linea.scenario.nome_scenario != scelto || c.orologio < stato_linea.orologio_inizio + 1.0) return;
        esito = campi_scritti();
        halvico_test::termina_corsa();
        return;
      }
      if (c.tipo_mezzo != tipo_prima || ++n < 10) return;
      if (!guida.finita() && guida.fotogramma(n * 0.04)) return;
      ASSERT_FALSE(guida.fallita()) << "the readying stuck at " << guida.dove();
      ControlliForm1& f = controlli_form1();
      scelta_fatta = true;
      f.scegli_percorso_treno.click();
      const int32_t riga = riga_scenario("Prato_Vaiano_" + scelto + ".si3");
      ASSERT_GE(riga, 0) << scelto << " is not listed";
      f.File1.user_click(riga);
      f.Command4.click();
    });
    programma.esegui();
  }
  return esito;
}

TEST(AvvioScelto, AScenarioChosenAfterAnotherFamilysRunStartsAsItsFreshStart) {
  struct Caso {
    const char* prima;  // the scenario driven before
    const char* tipo_prima;
    const char* scelto;
  };
  const std::vector<Caso> casi = {{"544", "444R", "2315"}, {"2315", "646", "546"}, {"546", "TAF", "544"}};
  for (const Caso& caso : casi) {
    SCOPED_TRACE(std::string(caso.scelto) + " chosen after " + caso.prima);
    const std::vector<campo_scritto> fresco = stato_dopo_avvio("", "", {}, caso.scelto);
    // The run before: its locomotive readied by the keys as far as it goes, the cab-signal key on.
    std::vector<halvico_test::passo_guida> passi;
    if (std::string(caso.tipo_prima) == "444R") passi = halvico_test::passi_preparazione_e444r(true);
    const std::vector<campo_scritto> scelto = stato_dopo_avvio(caso.prima, caso.tipo_prima, passi, caso.scelto);
    ASSERT_FALSE(fresco.empty()) << "the fresh start never got going";
    ASSERT_FALSE(scelto.empty()) << "the chosen start never got going";
    ASSERT_EQ(fresco.size(), scelto.size());
    for (size_t i = 0; i < fresco.size(); ++i) {
      if (orologi.count(fresco[i].nome) != 0) continue;
      EXPECT_EQ(leggibile(fresco[i].byte), leggibile(scelto[i].byte)) << fresco[i].nome << " (field " << i << ") came over";
    }
  }
}

}  // namespace
