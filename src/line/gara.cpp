/*
 * Computes check values over the scenario's names and line sections and starts a competition run
 * only if their sum equals the value stored in the scenario. gara_Click does this check, then sets
 * the mode and the restart requests in stato_corsa. The same names value and a figure made from
 * penalties and distance are later turned into six-digit codes for the result file.
 */
#include "line/gara.h"

#include <array>
#include <cstdlib>
#include <string>

#include "line/stato_linea.h"
#include "platform/boxes.h"
#include "platform/numbers.h"
#include "platform/text.h"
#include "base/form1_controlli.h"
#include "shell/menu.h"
#include "base/stato_corsa.h"
#include "base/testi.h"

namespace {

constexpr int32_t inizio_nomi = 7919;
constexpr const char* coda_nomi = "halvico-gara";

// The second step lifts negative remainders into range: -5 gives 999978.
int32_t riduci(int64_t x) { return static_cast<int32_t>(((x % modulo_gara) + modulo_gara) % modulo_gara); }

}  // namespace

int32_t gara_valore_controllo_nomi() {
  const record_scenario& s = stato_linea.scenario;
  const std::string testo_nomi = platform::to_lower(s.nome_scenario + s.nome_linea) + coda_nomi;
  int64_t v = inizio_nomi;
  // Weighting by position makes the order of the letters count. The unsigned cast keeps bytes
  // above 127 from turning negative.
  for (size_t i = 0; i < testo_nomi.size() && i < 25; ++i)
    v = riduci(v * 31 + static_cast<unsigned char>(testo_nomi[i]) * static_cast<int64_t>(i + 1));
  return riduci(v);
}

int32_t gara_valore_controllo_linea() {
  int64_t v = 0;
  for (const record_tratta& t : stato_linea.tratte) {
    for (const record_oggetto_linea& o : t.oggetti) v += int64_t{o.p1} + o.p2 + o.p3 + o.p4 + o.p5;
    v += int64_t{t.galleria} + t.velocita_linea + t.pendenza + t.aderenza + t.tensione_linea + t.bit_linea;
    // Reducing after each section keeps the sum far from overflow, however long the line.
    v = riduci(v);
  }
  return riduci(v);
}

// 1234 gives 800943: the first digit comes from the hundreds, 2 * 7 + 4 = 18, hence 8.
int32_t gara_cifra_risultato(int32_t n) {
  int64_t resto = std::abs(static_cast<int64_t>(n)) % 10000;
  std::array<int32_t, 4> cifre{};  // units first
  for (int32_t& cifra : cifre) {
    cifra = static_cast<int32_t>(resto % 10);
    resto /= 10;
  }
  // Each digit of the code, most significant first: which digit of n it comes from, and the
  // multiplier (prime to 10) and offset of its one-to-one map.
  constexpr std::array<int32_t, 6> sorgente{2, 0, 3, 1, 0, 2};
  constexpr std::array<int32_t, 6> fattore{7, 3, 9, 1, 3, 7};
  constexpr std::array<int32_t, 6> scarto{4, 8, 1, 6, 2, 9};
  int32_t codice = 0;
  for (size_t j = 0; j < 6; ++j)
    codice = codice * 10 + (cifre[static_cast<size_t>(sorgente[j])] * fattore[j] + scarto[j]) % 10;
  return codice;
}

// 120 penalties and 25340 m give 840 + 253 = 1093.
int32_t gara_cifra_punteggio(int32_t totale_penalita, double distanza_percorsa) {
  const int64_t ettometri = platform::whole_i32(distanza_percorsa / 100);
  return static_cast<int32_t>((int64_t{totale_penalita} * 7 + ettometri) % 10000);
}

void gara_Click() {
  ControlliForm1& f = controlli_form1();
  StatoCorsa& c = stato_corsa;
  menu_disattiva();
  menu_attiva();
  if (platform::message_box(testo(44), platform::BoxButtons::YesNo, platform::BoxIcon::Question, 2, testo(0)) !=
      platform::kBoxYes)
    return;
  f.v_tollerante.set_checked(true);
  f.v_rigoroso.set_checked(false);
  f.v_nessun_controllo.set_checked(false);

  const record_scenario& s = stato_linea.scenario;
  // The sum is not reduced again, so it can reach 1999964.
  const int64_t valore = int64_t{gara_valore_controllo_nomi()} + gara_valore_controllo_linea();
  if (valore != s.valore_gara) {
    platform::message_box(testo(46), platform::BoxButtons::Ok, platform::BoxIcon::None, 1,
                          "  Linea  " + s.nome_linea + "  Treno " + s.nome_scenario);
    return;
  }
  c.modalita_gara = -1;
  menu_attiva();
  menu_disattiva();
  c.richiesta_carica_scenario = -1;
  c.fine_ciclo_guida = 1;
  // The distance enters the result code, so the run must start from 0.
  stato_linea.distanza_percorsa = 0;
}
