#include "scenery/core/ingressi_vista.h"

#include "platform/files.h"
#include "platform/numbers.h"
#include "scenery/core/stato_scenario_vista.h"

ingressi_vista ingressi_provvisori;

void ingressi_vista::reset() { *this = ingressi_vista{}; }

namespace ingresso {

std::string cartella_programma() { return platform::program_folder(); }

void messaggio_informazione(const std::string& testo) {
  ingressi_provvisori.messaggi_informazione.push_back(testo);
}

bool trova_oggetto_sezione(double sezione, int32_t tipo, int32_t& slot) {
  int64_t n = platform::round_half_even(sezione);
  const auto& t = ingressi_provvisori.tratte;
  if (n < 0 || n >= static_cast<int64_t>(t.size())) return false;
  const auto& oggetti = t[static_cast<size_t>(n)].oggetti;
  for (int32_t i = 0; i < 15; ++i) {
    if (oggetti[static_cast<size_t>(i)].tipo == tipo) {
      slot = i;
      return true;
    }
  }
  return false;
}

oggetto_tratta oggetto_sezione(int64_t sezione, int32_t slot) {
  const auto& t = ingressi_provvisori.tratte;
  if (sezione < 0 || sezione >= static_cast<int64_t>(t.size()) || slot < 0 || slot > 14) return {};
  return t[static_cast<size_t>(sezione)].oggetti[static_cast<size_t>(slot)];
}

int32_t riferimento_stazione(int32_t stazione) {
  const auto& s = ingressi_provvisori.stazioni;
  if (stazione < 0 || stazione >= static_cast<int32_t>(s.size())) return 0;
  return s[static_cast<size_t>(stazione)].riferimento;
}

uint8_t luce_segnale_partenza(int32_t stazione, int32_t binario, int32_t lampada) {
  const auto& s = ingressi_provvisori.stazioni;
  if (stazione < 0 || stazione >= static_cast<int32_t>(s.size()) || binario < 1 || binario > 5 ||
      lampada < 1 || lampada > 4)
    return 0;
  return s[static_cast<size_t>(stazione)]
      .luci_segnali_partenza[static_cast<size_t>(binario - 1)][static_cast<size_t>(lampada)];
}

voce_progressiva progressiva(int32_t indice) {
  if (indice < 0 || indice >= 30) return {};
  return ingressi_provvisori.progressive[static_cast<size_t>(indice)];
}

int32_t altezza_panorama() { return ingressi_provvisori.altezza_panorama; }

void disegna_stelle() { ingressi_provvisori.luce_vista_dalle_stelle.push_back(vista.luce_giorno); }

void luminosita_sfondo_varia() { ++ingressi_provvisori.passi_sfondo; }

void applica_impostazioni_generali(const impostazioni_generali& valori) {
  ingressi_provvisori.impostazioni = valori;
}

}  // namespace ingresso
