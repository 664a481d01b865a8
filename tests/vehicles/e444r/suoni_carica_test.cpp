// The E.444R's sound set: every file loaded into its slot, the streamed machines read back with
// their loop left in the slot, the values the running sounds need, the size checks of the set and
// the optional speed recorder; and the restore of the sound flags and of the motor blowers.
#include <gtest/gtest.h>

#include <map>
#include <regex>
#include <string>
#include <vector>

#include "platform/boxes.h"
#include "base/form1_controlli.h"
#include "base/stato_corsa.h"
#include "base/testi.h"
#include "sound/stato_suoni.h"
#include "support/program_end.h"
#include "support/suoni_prova.h"
#include "support/wav.h"
#include "vehicles/e444r/e444r_interno.h"

namespace {

using halvico_test::pcm16;
using halvico_test::pcm8;
using halvico_test::wav_image;

// Every file of the set (without "444_" and ".wav").
const char* const nomi_set[] = {
    "fondo_1", "freno", "sfreno", "rapida", "freno_m", "sfreno_m", "pantografo_on",
    "pantografo_off", "chiave_banco_off", "chiave_banco_on", "vminizio", "vmcentro", "vmfine", "ic",
    "dis1", "dis2", "dis3", "motori", "apri", "apri_a", "chiudi", "chiudi_apri", "gall_i", "gall_iv",
    "gall", "sl_nota", "sabbia", "rs_chiave_on", "rs_chiave_off", "rs", "rsins", "bipolare",
    "freno_a_mano", "int_on_banco", "int_off_banco", "ir_apertura", "gs", "fis_bp", "fiinizio",
    "fifine", "ficentro", "trinizio", "trfine", "trcentro", "comp_painizio", "comp_pafine",
    "comp_pacentro", "comp_pasfiato", "valvola_sp", "pl_campana", "ponte", "agganciomaglia",
    "aggancioscarica", "agganciorespingenti", "tagliomaglia", "taglioscarica", "pioggia"};

// Test files are 16-bit mono at 11025 Hz: 22050 bytes a second.
constexpr int rate = 11025;

class SuoniCaricaE444r : public halvico_test::SuoniProva {
 protected:
  void SetUp() override {
    SuoniProva::SetUp();
    stato_corsa.cartella_programma = cartella.path();
    imposta_testo(90, "File di configurazione errato");
    // Sizes in bytes: distinct for the start, tail and loop of each streamed set.
    for (const char* n : nomi_set) byte[n] = 4000;
    byte["motori"] = 8000;
    byte["vminizio"] = 6000;
    byte["vmcentro"] = 7000;
    byte["gall_i"] = 5000;
    byte["gall_iv"] = 5500;
    byte["gall"] = 6000;
    for (const char* m : {"fi", "tr", "comp_pa"}) {
      byte[std::string(m) + "inizio"] = 3000;
      byte[std::string(m) + "fine"] = 2000;  // 91 ms
      byte[std::string(m) + "centro"] = 16000;
    }
  }

  void scrivi_set() {
    for (const auto& [nome, n] : byte) scrivi("444r/suoni/444_" + nome + ".wav", n, 16);
  }
  void scrivi(const std::string& relativo, int n, int bit) {
    std::string pcm(size_t(n), '\0');
    for (int i = 0; i < n; ++i) pcm[size_t(i)] = char(i * 7 % 256);
    cartella.write(relativo, wav_image(1, rate, bit, pcm));
  }
  std::string ultimo_messaggio() const {
    return platform::shown_boxes().empty() ? "" : platform::shown_boxes().back().text;
  }

  std::map<std::string, int> byte;
};

TEST_F(SuoniCaricaE444r, TheMachinesKeepTheirLoopInTheSlotAndTheirDataBeside) {
  scrivi_set();
  e444r::suoni_carica_mezzo();
  StatoSuoni& s = stato_suoni;
  // Every slot of the set is filled (the E.646's and TAF's stay empty).
  for (buffer_suono* b : {&s.buffer_fondo, &s.buffer_freno, &s.buffer_pantografo2_off, &s.buffer_vm,
                          &s.buffer_motori, &s.buffer_apri2, &s.buffer_scambi, &s.buffer_stridio,
                          &s.buffer_giunzioni2, &s.buffer_pioggia, &s.buffer_taglio_scarica})
    EXPECT_TRUE(*b);
  EXPECT_FALSE(s.buffer_compressore1);
  EXPECT_FALSE(s.buffer_tachigrafo);

  struct {
    const buffer_suono& slot;
    const dati_suono& centro;
    int byte_centro;
  } macchine[] = {{s.buffer_tromba, s.dati_tromba_centro, 16000},
                  {s.buffer_fischio, s.dati_fischio_centro, 16000},
                  {s.buffer_cpa, s.dati_cpa_centro, 16000},
                  {s.buffer_vm, s.dati_vm_centro, 7000},
                  {s.buffer_galleria, s.dati_galleria, 6000}};
  for (const auto& m : macchine) {
    EXPECT_EQ(m.slot->get_caps().buffer_bytes, uint32_t(m.byte_centro));
    EXPECT_EQ(m.centro.size(), size_t(m.byte_centro));
    EXPECT_EQ(m.centro, SuoniProva::contenuto(m.slot));
  }
  EXPECT_EQ(s.dati_tromba_inizio.size(), 3000u);
  EXPECT_EQ(s.dati_fischio_fine.size(), 2000u);
  EXPECT_EQ(s.dati_vm_inizio.size(), 6000u);
  EXPECT_EQ(s.dati_galleria_iv.size(), 5500u);

  // Values derived from the files.
  EXPECT_EQ(s.fondo_frequenza, rate);
  EXPECT_EQ(s.suono_fondo_codici, (std::array<int32_t, 3>{1, 5, 5}));
  EXPECT_EQ(s.motori_byte_buffer, 8000);
  EXPECT_EQ(s.motori_byte_anticipo, 2 * 3307);
  EXPECT_EQ(s.motori_frequenza, rate);
  EXPECT_EQ(s.dati_motori, dati_suono(8000, 0));
  EXPECT_EQ(s.tromba_byte_anticipo, 2 * 2205);
  EXPECT_EQ(s.cpa_byte_anticipo, 2 * 2205);
  EXPECT_EQ(s.fischio_durata_fine, 91);  // 2000 x 1000 / 22050 = 90.7
  EXPECT_EQ(s.cpa_frequenza, rate);
  EXPECT_EQ(s.gs_frequenza, rate);
  EXPECT_EQ(s.pl_campana_frequenza, rate);
  EXPECT_EQ(controlli_form2().Timer_rs_scarica_iniziale.interval(), 181);  // 4000 bytes
}

TEST_F(SuoniCaricaE444r, TheSpeedRecorderIsOptionalAndLivesInTheE444Folder) {
  struct {
    const char* dove;
    bool guasto;  // a damaged file: the run goes on without the sound, with a note in the log
    bool caricato;
  } casi[] = {{nullptr, false, false},
              {"444r/suoni/444_tachigrafo.wav", false, false},
              {"444/suoni/444_tachigrafo.wav", false, true},
              {"444/suoni/444_tachigrafo.wav", true, false}};
  for (const auto& c : casi) {
    SCOPED_TRACE(std::string(c.dove ? c.dove : "none") + (c.guasto ? " damaged" : ""));
    platform::clear_logged_notes();
    halvico_test::TempFolder altra;
    stato_corsa.cartella_programma = altra.path();
    for (const auto& [nome, n] : byte)
      altra.write("444r/suoni/444_" + nome + ".wav", wav_image(1, rate, 16, std::string(size_t(n), '\1')));
    std::string wav = wav_image(1, rate, 16, std::string(1000, '\1'));
    if (c.guasto) wav.resize(30);
    if (c.dove) altra.write(c.dove, wav);
    e444r::suoni_carica_mezzo();
    EXPECT_EQ(bool(stato_suoni.buffer_tachigrafo), c.caricato);
    EXPECT_TRUE(platform::shown_boxes().empty());
    ASSERT_EQ(platform::logged_notes().size(), c.guasto ? 1u : 0u);
    if (c.guasto) {
      EXPECT_NE(platform::logged_notes()[0].find("444_tachigrafo.wav"), std::string::npos);
    }
  }
}

struct CasoErrato {
  const char* descrizione;
  std::map<std::string, int> byte;  // sizes changed from the good set
  int bit_motori;
  const char* codice;               // nullptr: the set loads
  const char* otto_bit = "";        // a part of another sound made 8-bit
};

TEST_F(SuoniCaricaE444r, BadSizesStopTheLoadWithTheirCodeBeforeLaterFiles) {
  const CasoErrato casi[] = {
      {"8-bit motor file", {}, 8, "  6D"},
      {"motor file one sample short of 0.3 s + 300 bytes", {{"motori", 6912}}, 16, "  6D"},
      {"motor file of exactly 0.3 s + 300 bytes", {{"motori", 6914}}, 16, nullptr},
      {"blower loop shorter than its attack", {{"vmcentro", 5998}}, 16, "  6C"},
      {"blower loop as long as its attack", {{"vmcentro", 6000}}, 16, nullptr},
      {"tunnel loop shorter than the variant only", {{"gall", 5400}}, 16, "  6C"},
      {"tunnel loop shorter than the entry", {{"gall", 4000}}, 16, "  6C"},
      {"horn sustain shorter than its start", {{"trcentro", 2998}}, 16, "  6F"},
      // tail 91 ms: the sustain needs 591 ms, 13032 bytes at 22050 bytes/s
      {"whistle sustain of 590 ms", {{"ficentro", 13020}}, 16, "  7F"},
      {"whistle sustain of 591 ms", {{"ficentro", 13032}}, 16, nullptr},
      // Its last byte index (2999) is above 591, but it lasts 136 ms: too short for a 91 ms tail.
      {"compressor sustain of 136 ms", {{"comp_pacentro", 3000}}, 16, "  7F"},
      // The parts of one sound share one slot: alike in sample size.
      {"8-bit blower loop after a 16-bit attack", {}, 16, "  6C", "vmcentro"},
      {"8-bit tunnel entry before its 16-bit loop", {}, 16, "  6C", "gall_i"},
      {"8-bit horn tail after a 16-bit start", {}, 16, "  6F", "trfine"},
      {"8-bit horn sustain", {}, 16, "  6F", "trcentro"},
  };
  for (const CasoErrato& c : casi) {
    SCOPED_TRACE(c.descrizione);
    stato_suoni.reset();
    stato_suoni.oggetto_directsound = platform::SoundMixer::open_manual();
    platform::clear_shown_boxes();
    halvico_test::TempFolder altra;
    stato_corsa.cartella_programma = altra.path();
    std::map<std::string, int> b = byte;
    for (const auto& [nome, n] : c.byte) b[nome] = n;
    for (const auto& [nome, n] : b) {
      const int bit = nome == "motori" ? c.bit_motori : nome == c.otto_bit ? 8 : 16;
      altra.write("444r/suoni/444_" + nome + ".wav",
                  wav_image(1, rate, bit, std::string(size_t(n), '\1')));
    }
    // A later file that is also bad: the first check in the order of loading is the one reported.
    if (c.codice && std::string(c.codice) == "  6D")
      altra.write("444r/suoni/444_gall.wav", wav_image(1, rate, 16, std::string(100, '\1')));
    if (!c.codice) {
      e444r::suoni_carica_mezzo();
      EXPECT_TRUE(platform::shown_boxes().empty());
      EXPECT_TRUE(stato_suoni.buffer_pioggia);
      continue;
    }
    EXPECT_PROGRAM_ENDS(e444r::suoni_carica_mezzo(), 1);
    EXPECT_EQ(ultimo_messaggio().find(std::string(c.codice) + "\r\nFile di configurazione errato"),
              testo(12).size());
    // The message names the file at fault.
    EXPECT_TRUE(std::regex_search(ultimo_messaggio(), std::regex("\r\n.*444_[a-z_]+\\.wav$")))
        << ultimo_messaggio();
    // Nothing after the failing check was loaded.
    EXPECT_EQ(stato_suoni.pioggia_frequenza, 0);
    if (std::string(c.codice) == "  6D") {
      EXPECT_TRUE(stato_suoni.dati_galleria_i.empty());
      EXPECT_EQ(stato_suoni.motori_frequenza, 0);
    }
  }
}

TEST_F(SuoniCaricaE444r, TheRestoreClearsTheFlagsAndResumesTheBlowersInTheirSteadySound) {
  struct {
    int invertitore;
    int stadio;
    int ventilazione;
  } casi[] = {{0, 4, 0}, {1, 2, 0}, {1, 3, 1}, {-1, 4, 1}};
  scrivi_set();
  e444r::suoni_carica_mezzo();
  StatoSuoni& s = stato_suoni;
  for (const auto& c : casi) {
    SCOPED_TRACE(testing::Message() << "reverser " << c.invertitore << " stage " << c.stadio);
    s.stato_suono_freno = s.suono_slittamento_attivo = s.suono_rs_avviato = 1;
    s.suono_compressore_ausiliario = 1;
    stato_mezzo.suono_sabbia_attivo = 1;
    // The blower buffer mid-attack: its attack bytes in, the streaming timers running.
    s.buffer_vm->write(0, s.dati_vm_inizio.data(), uint32_t(s.dati_vm_inizio.size()));
    s.buffer_vm->play(true);
    s.Timer_vm1.set_enabled(true);
    s.Timer_vm2.set_enabled(true);
    stato_mezzo.invertitore = c.invertitore;
    stato_corsa.stadio_servizi_ausiliari = c.stadio;
    stato_mezzo.ventilazione_motori = 1 - c.ventilazione;

    e444r::suoni_ripristina_mezzo();

    EXPECT_EQ(s.stato_suono_freno + s.suono_slittamento_attivo + s.suono_rs_avviato +
                  s.suono_compressore_ausiliario + stato_mezzo.suono_sabbia_attivo,
              0);
    EXPECT_EQ(stato_mezzo.ventilazione_motori, c.ventilazione);
    EXPECT_EQ(s.buffer_vm->get_status() != 0, c.ventilazione == 1);
    if (c.ventilazione == 1) {
      EXPECT_EQ(s.buffer_vm->get_status(), platform::kSoundPlaying | platform::kSoundLooping);
      EXPECT_EQ(SuoniProva::contenuto(s.buffer_vm), s.dati_vm_centro);
      EXPECT_FALSE(s.Timer_vm1.enabled());
      EXPECT_FALSE(s.Timer_vm2.enabled());
    }
  }
}

}  // namespace
