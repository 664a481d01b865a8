/*
 * Turns the arguments into an exit code or the go-ahead to start, and separately switches the
 * driving desk on for the run. Parsing only records the desk request in stato_corsa; the menus
 * change in the second step.
 */
#include "shell/opzioni_avvio.h"

#include <ostream>

#include "base/form1_controlli.h"
#include "base/stato_corsa.h"
#include "base/testi.h"

namespace {

constexpr const char* kAiuto =
    "Uso: halvico [--banco] [--help]\n"
    "\n"
    "  --banco  guida con il banco di guida collegato alla porta seriale, per questa\n"
    "           esecuzione: la porta si sceglie nel menu Opzioni, Banco di guida, Porta\n"
    "           seriale e il suo dispositivo nel file help/porte seriali.txt\n"
    "  --help   mostra queste opzioni ed esce\n";

}  // namespace

int leggi_opzioni(const std::vector<std::string>& argomenti, std::ostream& uscita,
                  std::ostream& errori) {
  bool banco = false, aiuto = false;
  for (const std::string& a : argomenti) {
    if (a == "--banco") {
      banco = true;
    } else if (a == "--help") {
      aiuto = true;
    } else {
      // An unknown argument ends the parsing at once, so "--help --x" returns 2 without printing
      // the help.
      errori << "halvico: opzione sconosciuta: " << a << "\n"
             << "Per le opzioni: halvico --help\n";
      return 2;
    }
  }
  if (aiuto) {
    uscita << kAiuto;
    return 0;
  }
  // Reached only when every argument was accepted and no help was asked, so a refused command line
  // leaves the state untouched.
  if (banco) stato_corsa.banco_da_riga_comando = -1;
  return -1;
}

void metti_banco_in_uso() {
  ControlliForm1& f = controlli_form1();
  stato_corsa.banco_in_uso = -1;
  f.banco_di_guida_.set_visible(true);
  f.menu66.set_visible(true);
  f.riproduci_rumori_interruttori_banco_.set_checked(valore_testo(627) != 0);
}
