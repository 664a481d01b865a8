// A save ended at any moment: two hundred saves of a slot or more, each one's process killed at a random moment
// while it writes, and the slot opened after each. Every opening finds the earlier save whole or
// the new one whole (or refuses the slot with its message); none opens files of two saves, and none
// leaves what the killed save's writes left half-way beside the slot's files.
#include <gtest/gtest.h>

#include <signal.h>
#include <sys/wait.h>
#include <unistd.h>

#include <algorithm>
#include <array>
#include <chrono>
#include <cstdio>
#include <filesystem>
#include <random>
#include <string>
#include <thread>

#include "base/form1_controlli.h"
#include "base/stato_corsa.h"
#include "base/testi.h"
#include "consist/configurazione_treno.h"
#include "consist/controlli_configurazione.h"
#include "documents/documenti.h"
#include "documents/stato_documenti.h"
#include "line/file_scenario.h"
#include "line/stato_linea.h"
#include "shell/crea_controlli.h"
#include "support/cartella_programma.h"
#include "support/temp_folder.h"

namespace {

using file_slot = std::array<std::string, 6>;

// The six files of a save of the demo scenario `treno` at `orologio`, recording a chart of its own
// and with a train document of its own: two such saves differ in every file but the line's track
// points and sections.
file_slot salvataggio(const std::string& treno, double orologio) {
  EXPECT_EQ(leggi_file_percorso("Prato_Vaiano", treno), 0);
  platform::ComboBox& mezzi = controlli_configurazione().Combo_mezzo_di_trazione;
  for (int i = 0; i < mezzi.list_count(); ++i)
    if (mezzi.list(i) == "444R") mezzi.set_list_index(i);
  stato_corsa.tipo_mezzo = "444R";
  stato_corsa.orologio = orologio;
  stato_corsa.posizione_treno = 1000;
  stato_documenti.documenti_treno[0] = "Prato_Vaiano_" + treno + "_orario";
  // The recorder recording: its menu says so, and its chart is one of this save's own.
  controlli_form1().zona_estrai.set_enabled(true);
  file_slot f;
  file_slot_della_corsa(f);
  f[4] = "zona del salvataggio " + treno;
  return f;
}

// The files a slot opened with: which of the two saves each is (bit 0 the first, bit 1 the
// second; both when they are alike), and what all of them share.
int salvataggio_comune(const slot_salvato& slot, const file_slot& a, const file_slot& b) {
  int comune = 3;
  for (size_t i = 0; i < 6; ++i) comune &= (slot.file[i] == a[i] ? 1 : 0) | (slot.file[i] == b[i] ? 2 : 0);
  return comune;
}

TEST(SalvataggioInterrotto, ASaveKilledAtAnyMomentLeavesTheEarlierSlotOrTheNewOneWhole) {
  halvico_test::CartellaProgramma cartella;
  ASSERT_GT(carica_testi(cartella.path() + "/help/testi.dat"), 0u);
  crea_controlli();
  configurazione_treno_inizializza();
  const file_slot salvataggi[2] = {salvataggio("544", 30000), salvataggio("2315", 31000)};
  for (size_t i : {0, 3, 4, 5}) ASSERT_TRUE(salvataggi[0][i] != salvataggi[1][i]) << i;

  // The slot in a folder in memory where there is one: a kill ends a process, not the machine, so
  // the files need not reach a disk, and two hundred saves take seconds.
  const bool memoria = std::filesystem::is_directory("/dev/shm");
  halvico_test::TempFolder slot_cartella(memoria ? "/dev/shm" : "");
  slot_cartella.write("scenari/.vuota", "");
  stato_corsa.cartella_programma = slot_cartella.path();
  std::string non_scritto;
  ASSERT_TRUE(scrivi_slot_salvato(0, salvataggi[0], true, non_scritto)) << non_scritto;

  int attuale = 0;  // the save the slot holds

  // A child that writes save `nuovo` into the slot once it has said it starts, killed `dopo_us`
  // after that (never when negative); the time from its start to its end.
  auto salva_in_un_figlio = [&](int nuovo, double dopo_us) {
    int tubo[2];
    if (pipe(tubo) != 0) return -1.0;
    const pid_t figlio = fork();
    if (figlio < 0) return -1.0;
    if (figlio == 0) {
      close(tubo[0]);
      const char via = 'v';
      if (write(tubo[1], &via, 1) != 1) _exit(2);
      std::string perso;
      _exit(scrivi_slot_salvato(0, salvataggi[nuovo], true, perso) ? 0 : 1);
    }
    close(tubo[1]);
    char via = 0;
    const bool partito = read(tubo[0], &via, 1) == 1;
    close(tubo[0]);
    const auto t0 = std::chrono::steady_clock::now();
    if (partito && dopo_us >= 0) {
      std::this_thread::sleep_for(std::chrono::microseconds(static_cast<int64_t>(dopo_us)));
      kill(figlio, SIGKILL);
    }
    int esito = 0;
    waitpid(figlio, &esito, 0);
    return std::chrono::duration<double, std::micro>(std::chrono::steady_clock::now() - t0).count();
  };
  // How long a save in a child takes when nothing stops it.
  double durata_us = 0;
  for (int i = 0; i < 4; ++i) {
    attuale = 1 - attuale;
    durata_us = std::max(durata_us, salva_in_un_figlio(attuale, -1));
  }
  ASSERT_GT(durata_us, 0);
  {
    slot_salvato slot;
    std::string errore;
    ASSERT_TRUE(leggi_slot_salvato(0, slot, errore)) << errore;
    ASSERT_EQ(salvataggio_comune(slot, salvataggi[0], salvataggi[1]) & (1 << attuale), 1 << attuale);
  }

  // The names beside the slot's files that writes stopped half-way leave ("sim41.dat.tmp-...").
  auto scritture_interrotte = [&] {
    int n = 0;
    for (const auto& voce : std::filesystem::directory_iterator(slot_cartella.path() + "/scenari"))
      n += voce.path().filename().string().find(".tmp-") != std::string::npos;
    return n;
  };

  std::mt19937 caso(97);
  std::uniform_real_distribution<double> momento(0, 1.1 * durata_us);
  int vecchi = 0, nuovi = 0, rifiutati = 0, con_resti = 0;
  // Two hundred kills, and more (up to a thousand) while either outcome has come fewer than 21
  // times: on a busy machine a save's time varies, and a window measured on a slow save leaves
  // most kills after its end.
  int uccisioni = 0;
  for (; uccisioni < 200 || (uccisioni < 1000 && (vecchi <= 20 || nuovi <= 20)); ++uccisioni) {
    const int n = uccisioni;
    SCOPED_TRACE(n);
    const int nuovo = 1 - attuale;
    ASSERT_GE(salva_in_un_figlio(nuovo, momento(caso)), 0);
    con_resti += scritture_interrotte() > 0;

    slot_salvato slot;
    std::string errore;
    const bool letto = leggi_slot_salvato(0, slot, errore);
    EXPECT_EQ(scritture_interrotte(), 0) << "left by the killed save after the opening";
    if (!letto) {
      ++rifiutati;
      EXPECT_TRUE(errore.rfind(testo(580), 0) == 0 || errore.rfind(testo(594), 0) == 0) << errore;
      continue;
    }
    const int comune = salvataggio_comune(slot, salvataggi[0], salvataggi[1]);
    ASSERT_NE(comune, 0) << "the slot opened with files of two saves";
    if (comune & (1 << nuovo)) {
      ++nuovi;
      attuale = nuovo;
    } else {
      ++vecchi;
    }
  }
  std::printf("[ kills    ] %d saves killed within %.0f us: %d slots as before, %d as saved, %d refused; "
              "%d kills left files half-written\n",
              uccisioni, 1.1 * durata_us, vecchi, nuovi, rifiutati, con_resti);
  EXPECT_EQ(vecchi + nuovi + rifiutati, uccisioni);
  EXPECT_EQ(rifiutati, 0);
  // The kills fell at many points of the saves: both outcomes came often.
  EXPECT_GT(vecchi, 20);
  EXPECT_GT(nuovi, 20);
  // Kills fell while a file was being written, and what they left went at the next opening.
  EXPECT_GT(con_resti, 0);
}

}  // namespace
