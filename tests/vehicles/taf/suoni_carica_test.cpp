// The TAF's sound set: every file loaded into its slot (some files into several), the switch slots
// left holding their on sounds, the streamed machines read back with their loop left in the slot,
// the values the running sounds need, the checks of the set in the order of loading, the optional
// speed recorder; and the restore of the sound flags.
#include <gtest/gtest.h>

#include <cmath>
#include <map>
#include <string>
#include <vector>

#include "base/form1_controlli.h"
#include "base/stato_corsa.h"
#include "base/testi.h"
#include "platform/boxes.h"
#include "sound/stato_suoni.h"
#include "support/program_end.h"
#include "support/suoni_prova.h"
#include "support/suoni_taf_prova.h"
#include "support/wav.h"
#include "vehicles/taf/taf.h"

namespace {

using halvico_test::wav_image;

// Test files are 16-bit mono at 11025 Hz (22050 bytes a second) unless a case says otherwise.
constexpr int rate = 11025;

class SuoniCaricaTaf : public halvico_test::SuoniProva {
 protected:
  void SetUp() override {
    SuoniProva::SetUp();
    stato_corsa.cartella_programma = cartella.path();
    imposta_testo(90, "File di configurazione errato");
    imposta_testo(169, "File mancante");
    // Each file of the set a size of its own (even), so that a slot tells which file it holds; the
    // tunnel's and the machines' pieces as the test set has them (tails of 91 ms), the motor buffer
    // of 8000 bytes.
    byte = halvico_test::byte_suoni_taf();
    int n = 4000;
    for (auto& [nome, b] : byte)
      if (b == 4000 || b == 3800) b = n += 2;
    byte["Motori"] = 8000;
  }

  // The set in the folder `sotto` of the test's folder, made the program folder: a size below 0
  // leaves the file out, one below 44 bytes writes only that much of a header.
  void scrivi_set(const std::string& sotto, const std::map<std::string, int>& b, int frequenza_motori = rate,
                  int bit_motori = 16) {
    stato_corsa.cartella_programma = cartella.path() + "\\" + sotto;
    for (const auto& [nome, n] : b) {
      const std::string file = sotto + "/TAF/suoni/Taf_" + nome + ".wav";
      const bool motori = nome == "Motori";
      if (n >= 44)
        cartella.write(file, wav_image(1, motori ? frequenza_motori : rate, motori ? bit_motori : 16,
                                       std::string(size_t(n), '\1')));
      else if (n >= 0)
        cartella.write(file, std::string("RIFF").substr(0, size_t(n)));
    }
  }
  // A fresh sound engine with no message shown.
  static void motore_nuovo() {
    stato_suoni.reset();
    stato_suoni.oggetto_directsound = platform::SoundMixer::open_manual();
    platform::clear_shown_boxes();
  }
  std::string ultimo_messaggio() const {
    return platform::shown_boxes().empty() ? "" : platform::shown_boxes().back().text;
  }
  static int byte_in(const buffer_suono& b) { return b ? int(b->get_caps().buffer_bytes) : -1; }

  std::map<std::string, int> byte;
};

TEST_F(SuoniCaricaTaf, EverySlotHoldsItsFileAndTheMachinesKeepTheirLoopWithTheirDataBeside) {
  scrivi_set("set", byte);
  taf::suoni_carica_mezzo();
  ASSERT_TRUE(platform::shown_boxes().empty());
  StatoSuoni& s = stato_suoni;
  struct {
    const buffer_suono& slot;
    const char* file;
  } slot[] = {{s.buffer_fondo, "fondo_1"},
              {s.buffer_freno, "freno"},
              {s.buffer_sfreno, "sfreno"},
              {s.buffer_rapida, "rapida"},
              {s.buffer_freno_m, "freno_m"},
              {s.buffer_sfreno_m, "sfreno_m"},
              {s.buffer_pantografo1_on, "pantografo_on"},
              {s.buffer_pantografo2_on, "pantografo_on"},
              {s.buffer_pantografo1_off, "pantografo_off"},
              {s.buffer_pantografo2_off, "pantografo_off"},
              {s.buffer_vm, "fondo_batterie_on"},
              {s.buffer_batterie, "batterie_on"},
              {s.buffer_bipolare, "bipolare_on"},
              {s.buffer_invertitore_zero, "invertitore_a_zero"},
              {s.buffer_invertitore, "invertitore_avanti_indietro"},
              {s.buffer_motori, "Motori"},
              {s.buffer_chiudi_apri, "ir_chiusura"},
              {s.buffer_ir_apertura, "ir_apertura"},
              {s.buffer_galleria, "gall"},
              {s.buffer_sl_nota, "sl_nota"},
              {s.buffer_sabbia, "sabbia"},
              {s.buffer_rs_chiave_on, "rs_chiave_on"},
              {s.buffer_rs_chiave_off, "rs_chiave_off"},
              {s.buffer_rs, "rs"},
              {s.buffer_rsins, "rsins"},
              {s.buffer_int_on_banco, "int_on_banco"},
              {s.buffer_int_off_banco, "int_off_banco"},
              {s.buffer_int_on, "int_on"},
              {s.buffer_int_off, "int_off"},
              {s.buffer_apri, "chiave_banco_off"},
              {s.buffer_chiudi, "chiave_banco_on"},
              {s.buffer_fis_bp, "fis_bp"},
              {s.buffer_porte_apertura, "porte_apertura"},
              {s.buffer_porte_chiusura, "porte_chiusura"},
              {s.buffer_fischio, "ficentro"},
              {s.buffer_tromba, "trcentro"},
              {s.buffer_cpa, "comp_pacentro"},
              {s.buffer_compressore1, "compressore_on_off"},
              {s.buffer_valvola_sp, "valvola_sp"},
              {s.buffer_scambi, "sl_nota"},
              {s.buffer_giunzioni1, "sl_nota"},
              {s.buffer_giunzioni2, "sl_nota"},
              {s.buffer_stridio, "sl_nota"},
              {s.buffer_pl_campana, "pl_campana"},
              {s.buffer_ponte, "ponte"},
              {s.buffer_aggancio_automatico, "aggancioautomatico"},
              {s.buffer_pioggia, "pioggia"},
              {s.buffer_freno_a_mano, "rubinetto_freno_fe"},
              {s.buffer_dis1, "rubinetto_freno_fe"},
              {s.buffer_dis2, "rubinetto_freno_fe"},
              {s.buffer_dis3, "rubinetto_freno_fe"},
              {s.buffer_lcm_a, "lcm_a"},
              {s.buffer_lcm_b, "lcm_b"},
              {s.buffer_lca_a, "lca_a"},
              {s.buffer_lca_b, "lca_b"},
              {s.buffer_lv_neutra, "lv_neutra"},
              {s.buffer_lv, "lv_incrementa_decrementa"}};
  for (const auto& k : slot) EXPECT_EQ(byte_in(k.slot), byte[k.file]) << k.file;
  // The locomotives' own roles stay empty, and so does the optional speed recorder.
  for (const buffer_suono* b : {&s.buffer_ic, &s.buffer_gs, &s.buffer_aggancio_maglia, &s.buffer_roncola_s,
                                &s.buffer_compressore2, &s.buffer_vm_fine, &s.buffer_tachigrafo})
    EXPECT_FALSE(*b);

  struct {
    const buffer_suono& slot;
    const dati_suono& inizio;
    const dati_suono& centro;
  } macchine[] = {{s.buffer_tromba, s.dati_tromba_inizio, s.dati_tromba_centro},
                  {s.buffer_fischio, s.dati_fischio_inizio, s.dati_fischio_centro},
                  {s.buffer_cpa, s.dati_cpa_inizio, s.dati_cpa_centro}};
  for (const auto& m : macchine) {
    EXPECT_EQ(m.inizio.size(), 3000u);
    EXPECT_EQ(m.centro, SuoniProva::contenuto(m.slot));
  }
  EXPECT_EQ(s.dati_fischio_fine.size(), 2000u);
  EXPECT_EQ(s.dati_galleria_i.size(), 5000u);
  EXPECT_EQ(s.dati_galleria_iv.size(), 5500u);
  EXPECT_EQ(s.dati_galleria, SuoniProva::contenuto(s.buffer_galleria));

  EXPECT_EQ(s.fondo_frequenza, rate);
  EXPECT_EQ(s.suono_fondo_codici, (std::array<int32_t, 3>{1, 5, 5}));
  EXPECT_EQ(stato_taf.fondo_batterie_frequenza, rate);
  EXPECT_EQ(s.motori_byte_buffer, 8000);
  EXPECT_EQ(s.motori_byte_anticipo, 2 * 3307);  // 2 x Int(0.15 x 22050)
  EXPECT_EQ(s.motori_frequenza, rate);
  EXPECT_EQ(s.dati_motori.size(), 8000u);
  EXPECT_EQ(s.tromba_byte_anticipo, 2 * 2205);
  EXPECT_EQ(s.fischio_durata_fine, 91);  // 2000 x 1000 / 22050 = 90.7
  EXPECT_EQ(s.cpa_durata_fine, 91);
  EXPECT_EQ(s.cpa_frequenza, rate);
  EXPECT_EQ(s.pl_campana_frequenza, rate);
  EXPECT_EQ(s.ponte_frequenza, rate);
  EXPECT_EQ(s.pioggia_frequenza, rate);
  // The initial discharge's length: its bytes at 22050 a second.
  EXPECT_EQ(controlli_form2().Timer_rs_scarica_iniziale.interval(),
            int32_t(std::nearbyint(byte["rsins"] * 1000.0 / 22050)));
}

TEST_F(SuoniCaricaTaf, TheSpeedRecorderSoundIsTakenOnlyWhenItsFileIsThere) {
  for (bool presente : {false, true}) {
    SCOPED_TRACE(presente);
    std::map<std::string, int> b = byte;
    if (presente) b["tachigrafo"] = 1234;
    scrivi_set(presente ? "con" : "senza", b);
    taf::suoni_carica_mezzo();
    EXPECT_EQ(byte_in(stato_suoni.buffer_tachigrafo), presente ? 1234 : -1);
    EXPECT_TRUE(platform::shown_boxes().empty());
  }
}

struct CasoErrato {
  const char* descrizione;
  std::map<std::string, int> byte;  // sizes changed from the good set; -1 leaves the file out
  int frequenza_motori, bit_motori;
  const char* codice;       // nullptr: the set loads
  const char* nome_citato;  // the file the message names ("": none)
};

TEST_F(SuoniCaricaTaf, AFaultyFileStopsTheLoadWithItsCodeAndTheFirstInLoadingOrderIsReported) {
  const CasoErrato casi[] = {
      {"8-bit motor file", {{"Motori", 40000}}, rate, 8, "  6D", ""},
      // At 990 bytes a second the lead is 2 x Int(148.5) = 296 bytes: 596 bytes are needed.
      {"motor file of 594 bytes at 990 bytes a second", {{"Motori", 594}}, 495, 16, "  6D", ""},
      {"motor file of 596 bytes at 990 bytes a second", {{"Motori", 596}}, 495, 16, nullptr, ""},
      {"tunnel loop shorter than its second sound", {{"gall", 5400}}, rate, 16, "  6C", ""},
      {"tunnel loop shorter than its entry", {{"gall", 4000}}, rate, 16, "  6C", ""},
      {"horn loop shorter than its start", {{"trcentro", 2998}}, rate, 16, "  6F", ""},
      // The tail lasts 91 ms: the loop must last 591 ms, 13032 bytes at 22050 bytes a second.
      {"whistle loop of 590 ms", {{"ficentro", 13020}}, rate, 16, "  7F", ""},
      {"whistle loop of 591 ms", {{"ficentro", 13032}}, rate, 16, nullptr, ""},
      // Its last byte index (2999) is above 91 + 500, but it plays for 136 ms only.
      {"compressor loop of 136 ms", {{"comp_pacentro", 3000}}, rate, 16, "  7F", ""},
      {"battery off sound missing", {{"batterie_off", -1}}, rate, 16, "  6A", "_batterie_off.wav"},
      {"bipolar off sound missing", {{"bipolare_off", -1}}, rate, 16, "  6A", "_bipolare_off.wav"},
      {"two files missing", {{"lv_neutra", -1}, {"sfreno", -1}}, rate, 16, "  6A", "_sfreno.wav"},
      {"a file of 4 bytes", {{"lca_b", 4}}, rate, 16, "  6B", "_lca_b.wav"},
  };
  int k = 0;
  for (const CasoErrato& c : casi) {
    SCOPED_TRACE(c.descrizione);
    motore_nuovo();
    std::map<std::string, int> b = byte;
    for (const auto& [nome, n] : c.byte) b[nome] = n;
    scrivi_set("caso" + std::to_string(++k), b, c.frequenza_motori, c.bit_motori);
    if (!c.codice) {
      taf::suoni_carica_mezzo();
      EXPECT_TRUE(platform::shown_boxes().empty());
      EXPECT_TRUE(stato_suoni.buffer_lv);
      continue;
    }
    EXPECT_PROGRAM_ENDS(taf::suoni_carica_mezzo(), 1);
    const std::string testo_atteso = std::string(c.codice) + "\r\n" + (*c.nome_citato ? "File mancante" : "File di configurazione errato");
    EXPECT_EQ(ultimo_messaggio().find(testo_atteso), testo(12).size()) << ultimo_messaggio();
    if (*c.nome_citato) {
      EXPECT_NE(ultimo_messaggio().find(c.nome_citato), std::string::npos) << ultimo_messaggio();
    }
    // Nothing after the failing file was loaded.
    EXPECT_FALSE(stato_suoni.buffer_lv);
  }
}

TEST_F(SuoniCaricaTaf, TheRestoreClearsTheSoundFlagsAndLeavesTheSoundsAlone) {
  scrivi_set("set", byte);
  taf::suoni_carica_mezzo();
  StatoSuoni& s = stato_suoni;
  s.stato_suono_freno = 2;
  s.suono_slittamento_attivo = s.suono_rs_avviato = s.suono_compressore_ausiliario = 1;
  stato_mezzo.suono_sabbia_attivo = 1;
  s.buffer_sabbia->play(true);
  taf::suoni_ripristina_mezzo();
  EXPECT_EQ(s.stato_suono_freno + s.suono_slittamento_attivo + s.suono_rs_avviato + s.suono_compressore_ausiliario +
                stato_mezzo.suono_sabbia_attivo,
            0);
  EXPECT_NE(s.buffer_sabbia->get_status(), 0u);
}

}  // namespace
