#include "support/serie_prova.h"

#include <memory>

#include "line/record_codifica.h"
#include "line/record_scenario.h"
#include "support/cartella_programma.h"

namespace halvico_test {

namespace {

constexpr const char* linea = "Prato_Vaiano";

// The scenario ends at its start: its first station the last, the train there at 3 km/h with the
// automatic brake applied (the handle and the pipe at 3.5 bar, the distributor's reference at 5),
// so that it stops within a few metres and its stop at the end of the line is evaluated; a service
// without passengers, whose end waits for no door to open.
void finisce_alla_partenza(record_scenario& s, const std::string& successivo) {
  s.stazioni[2] = record_stazione{};
  record_stato_iniziale& i = s.stato_iniziale;
  i.velocita_iniziale = 3;
  i.leva_freno_continuo = 3.5;
  i.pressione_condotta = 3.5;
  i.pressione_riferimento_distributore = 5;
  s.servizio_scenario = 1;
  s.testi_oggetti[299] = std::string(linea) + "_" + successivo;
}

}  // namespace

std::string treno_successivo(const std::string& treno) { return treno + "s"; }

bool serie_alla_partenza(const CartellaProgramma& cartella, const std::string& treno,
                         const std::function<void(record_scenario&)>& successivo, bool ripeti) {
  const std::string base = std::string("scenari/") + linea + "_";
  const std::string dopo = treno_successivo(treno);
  auto s = std::make_unique<record_scenario>();
  if (!decodifica_scenario(cartella.read(base + treno + ".si3"), *s)) return false;
  s->nome_scenario = dopo;
  successivo(*s);
  if (ripeti) finisce_alla_partenza(*s, dopo);
  cartella.write(base + dopo + ".si3", codifica_scenario(*s));
  cartella.write(base + dopo + ".da3", cartella.read(base + treno + ".da3"));
  return cartella.modifica_scenario(std::string(linea) + "_" + treno + ".si3",
                                    [&](record_scenario& primo) { finisce_alla_partenza(primo, dopo); });
}

std::optional<std::array<std::string, 3>> orologio_in_cabina(const std::vector<platform::DrawCall>& chiamate) {
  // The clock writes its seconds, minutes and hours, then its two colons.
  std::optional<std::array<std::string, 3>> letto;
  for (size_t i = 0; i + 4 < chiamate.size(); ++i) {
    const auto testo = [&](size_t k) -> const std::string& { return chiamate[i + k].text; };
    bool orologio = testo(3) == ":" && testo(4) == ":";
    for (size_t k = 0; k < 5; ++k) orologio = orologio && chiamate[i + k].primitive == platform::Primitive::DrawText;
    if (orologio) letto = std::array<std::string, 3>{testo(2), testo(1), testo(0)};
  }
  return letto;
}

}  // namespace halvico_test
