/*
 * Builds a complete set of small sound files for the TAF and loads it through the vehicle's own
 * loader. byte_suoni_taf is the one table of sizes for the sounds without speed bands, shared by
 * the writer and by tests that compare buffer lengths. The writer adds the banded families, writes
 * the files, sets the program folder and only then loads.
 */
#include "support/suoni_taf_prova.h"

#include <iterator>
#include <map>
#include <utility>

#include "base/stato_corsa.h"
#include "support/temp_folder.h"
#include "support/wav.h"
#include "vehicles/taf/taf.h"

namespace halvico_test {

// The sizes are even, so the files hold whole 16-bit samples. A new sound needs an entry here to
// be written at all.
std::map<std::string, int> byte_suoni_taf() {
  std::map<std::string, int> byte;
  for (const char* nome :
       {"fondo_1", "freno", "sfreno", "rapida", "freno_m", "sfreno_m", "pantografo_on", "pantografo_off",
        "fondo_batterie_on", "batterie_on", "bipolare_on", "invertitore_a_zero", "invertitore_avanti_indietro",
        "ir_chiusura", "ir_apertura", "sl_nota", "sabbia", "rs_chiave_on", "rs_chiave_off", "rs", "rsins",
        "int_on_banco", "int_off_banco", "int_on", "int_off", "chiave_banco_off", "chiave_banco_on", "fis_bp",
        "porte_apertura", "porte_chiusura", "compressore_on_off", "valvola_sp", "pl_campana", "ponte",
        "aggancioautomatico", "pioggia", "rubinetto_freno_fe", "lcm_a", "lcm_b", "lca_a", "lca_b", "lv_neutra",
        "lv_incrementa_decrementa"})
    byte[nome] = 4000;
  // The tunnel's and the machines' pieces, the motor buffer, the off sounds of the two switches.
  const std::pair<const char*, int> altri[] = {
      {"gall_i", 5000},        {"gall_iv", 5500},       {"gall", 6000},          {"Motori", 22050},
      {"fiinizio", 3000},      {"fifine", 2000},        {"ficentro", 16000},     {"trinizio", 3000},
      {"trfine", 2000},        {"trcentro", 16000},     {"comp_painizio", 3000}, {"comp_pafine", 2000},
      {"comp_pacentro", 16000}, {"batterie_off", 3800}, {"bipolare_off", 3800}};
  for (const auto& [nome, n] : altri) byte[nome] = n;
  return byte;
}

void carica_suoni_taf_prova(const TempFolder& cartella) {
  std::map<std::string, int> byte = byte_suoni_taf();
  static constexpr const char* bande[] = {"5", "10", "15", "20", "25", "35", "45",
                                          "60", "75", "95", "120", "150", "185", "225"};
  for (const std::string n : {"1", "2"}) {
    for (size_t k = 0; k < std::size(bande); ++k) {
      // The size tells the bands apart: "_5" has 2000 bytes, "_10" has 2100 and "_225" has 3300.
      // Families 1 and 2 have equal sizes, so length does not separate them.
      byte["scambi_" + n + "_" + bande[k]] = 2000 + 100 * int(k);
      byte["rotaie_giunzioni_" + n + "_" + bande[k]] = 2000 + 100 * int(k);
    }
    byte["rotaie_giunzioni_" + n + "_0"] = 1000;
  }
  // The fill byte makes every sample 0x1010, a constant level that is not silence.
  for (const auto& [nome, n] : byte)
    cartella.write("TAF/suoni/Taf_" + nome + ".wav", wav_image(1, 11025, 16, std::string(size_t(n), '\x10')));
  // Set before loading so that the loader looks in the test's folder. It still names that folder
  // afterwards, so the caller keeps cartella alive while files may be read.
  stato_corsa.cartella_programma = cartella.path();
  taf::suoni_carica_mezzo();
}

}  // namespace halvico_test
