/*
 * Puts a test vehicle family into the program's family table and records what the program calls on
 * it. The entry points write to one log shared by the whole file, which aggiungi_famiglia_prova
 * empties and returns by reference, so a test sees the counts grow as the program runs. The other
 * two functions supply the family's key file text and its track sounds.
 */
#include "support/famiglia_prova.h"

#include <filesystem>
#include <fstream>
#include <sstream>

#include "support/cartella_programma.h"

#include "vehicles/comune/ciclo_guida_vuoto.h"
#include "vehicles/stato_mezzo.h"

namespace halvico_test {

namespace {

ChiamateFamigliaProva g_chiamate;

void ciclo_guida() {
  ++g_chiamate.ciclo_guida;
  ciclo_guida_vuoto();
}
void ridisegna_cabina_completa() { ++g_chiamate.ridisegna_cabina_completa; }
void suoni_aggiorna() { ++g_chiamate.suoni_aggiorna; }
void suoni_ripristina_mezzo() { ++g_chiamate.suoni_ripristina_mezzo; }
void controllo_stazionamento() { ++g_chiamate.controllo_stazionamento; }
void controllo_cambio_banco() { ++g_chiamate.controllo_cambio_banco; }
void gestisci_input(evento_input evento, int16_t codice, int16_t, float, float) {
  // Both lists grow together, so the same index in each describes one event; the remaining
  // arguments are not kept.
  g_chiamate.eventi.push_back(evento);
  g_chiamate.codici.push_back(codice);
}

}  // namespace

ChiamateFamigliaProva& aggiungi_famiglia_prova() {
  stato_mezzo.voci.push_back({.tipi = {tipo_famiglia_prova},
                              .cartella = "\\prova\\",
                              .prefisso_suoni = "\\prova\\suoni\\prova_",
                              .file_tasti = "tasti_prova.txt",
                              .ciclo_guida = ciclo_guida,
                              .ridisegna_cabina_completa = ridisegna_cabina_completa,
                              .suoni_aggiorna = suoni_aggiorna,
                              .suoni_ripristina_mezzo = suoni_ripristina_mezzo,
                              .gestisci_input = gestisci_input,
                              .controllo_stazionamento = controllo_stazionamento,
                              .controllo_cambio_banco = controllo_cambio_banco});
  // There is a single log: a second call also clears what an earlier reference shows, and adds a
  // second table entry.
  g_chiamate = {};
  return g_chiamate;
}

std::string file_tasti_famiglia_prova() {
  return "\"Comandi da tastiera della famiglia di prova\"\r\n"
         "\"(1) Pausa e ripresa della corsa\",0,112\r\n"
         "\"(11) Un comando del mezzo\",0,75\r\n";
}

void suoni_binario_famiglia_prova(const CartellaProgramma& cartella) {
  namespace fs = std::filesystem;
  for (const auto& f : fs::directory_iterator(fs::path(HALVICO_PROGRAM_DIR) / "TAF" / "suoni")) {
    const std::string nome = f.path().filename().string();
    // rfind with position 0 matches only at the start of the name, so it tests the prefix.
    if (nome.rfind("Taf_scambi_", 0) != 0 && nome.rfind("Taf_rotaie_giunzioni_", 0) != 0) continue;
    std::ifstream in(f.path(), std::ios::binary);
    std::ostringstream byte;
    byte << in.rdbuf();
    // Dropping the four characters of "Taf_" turns "Taf_scambi_x" into "prova_scambi_x", which
    // fits the family's prefisso_suoni.
    cartella.write("prova/suoni/prova_" + nome.substr(4), byte.str());
  }
}

}  // namespace halvico_test
