#include "support/valori_iniziali_prova.h"

#include <algorithm>
#include <array>

#include "consist/configurazione_treno.h"
#include "line/linea.h"
#include "line/record_scenario.h"
#include "line/valori_iniziali.h"
#include "platform/numbers.h"
#include "platform/text.h"

namespace halvico_test {

namespace {

// An end of a vehicle number's range: an open lower end is met a thousandth above it (the field
// is a number written with a full stop).
double estremo_rotabile(const campo_rotabile& c, bool alto) {
  if (alto) return c.massimo;
  return c.minimo_incluso ? c.minimo : c.minimo + 0.001;
}

// The most vehicles a towed group counts in the consist window.
constexpr int numero_massimo_gruppo = 30;

}  // namespace

std::string EstremoIniziale::nome() const {
  const std::string campo = rotabili ? std::string("rotabili ") + platform::ansi_to_utf8(campi_rotabile()[riga].nome)
                                     : valori_iniziali()[riga].nome;
  return campo + (alto ? " at its highest" : " at its lowest");
}

std::vector<EstremoIniziale> estremi_iniziali(bool alto, bool alterna) {
  std::vector<EstremoIniziale> e;
  bool questo = alto;
  const auto aggiungi = [&](bool rotabili, size_t righe) {
    for (size_t r = 0; r < righe; ++r) {
      e.push_back({rotabili, r, questo});
      if (alterna) questo = !questo;
    }
  };
  aggiungi(false, valori_iniziali().size());
  aggiungi(true, campi_rotabile().size());
  return e;
}

void applica_estremi(record_scenario& s, const std::vector<EstremoIniziale>& estremi) {
  int32_t ultimo_punto = 0, blocchi = 0;
  limiti_linea(s.lunghezza_linea, ultimo_punto, blocchi);
  bool gruppi = false;
  for (const EstremoIniziale& e : estremi) {
    if (e.rotabili) {
      const campo_rotabile& c = campi_rotabile()[e.riga];
      const std::string testo = platform::number_text_trimmed(estremo_rotabile(c, e.alto));
      for (record_gruppo_rotabili& g : s.gruppi_rotabili) g.*c.gruppo = testo;
      gruppi = true;
      continue;
    }
    const valore_iniziale& v = valori_iniziali()[e.riga];
    const campo_iniziale c = campo_in_corsa(v, ultimo_punto);
    for (size_t k = 0, n = v.numero(s); k < n; ++k) v.scrivi(s, k, e.alto ? c.massimo : c.minimo);
  }
  // A station's zone as the load takes it: its start, reference and end in this order on the line.
  for (size_t k = 1; k < s.stazioni.size() && s.stazioni[k].tipo != 0; ++k) {
    record_stazione& st = s.stazioni[k];
    std::array<int32_t, 3> zona = {st.inizio, st.riferimento, st.fine};
    std::sort(zona.begin(), zona.end());
    st.inizio = zona[0];
    st.riferimento = zona[1];
    st.fine = zona[2];
  }
  if (!gruppi) return;
  // Every field of a group the consist takes a type it does not list from, its numbers those of
  // the estremi or else of a carriage.
  const record_gruppo_rotabili carrozza{"", "", "", "26.4", "44", "62", "R", "160", "50", "ceppi", "vettura"};
  for (size_t k = 0; k < s.gruppi_rotabili.size(); ++k) {
    record_gruppo_rotabili& g = s.gruppi_rotabili[k];
    g.tipo = "Prova " + std::to_string(k + 1);
    g.numero = std::to_string(numero_massimo_gruppo);
    g.freno_escluso = std::to_string(0);
    for (std::string record_gruppo_rotabili::*campo :
         {&record_gruppo_rotabili::l, &record_gruppo_rotabili::m, &record_gruppo_rotabili::mf,
          &record_gruppo_rotabili::r, &record_gruppo_rotabili::vmax, &record_gruppo_rotabili::f,
          &record_gruppo_rotabili::ft, &record_gruppo_rotabili::viaggiatori})
      if ((g.*campo).empty()) g.*campo = carrozza.*campo;
  }
}

}  // namespace halvico_test
