// A vehicle's desk card: which desk input, potentiometer channel and lamp serves each cab function;
// and its calibration file. The vehicle reads both at every start of a run, the desk in use or not.
#include <algorithm>
#include <array>
#include <cmath>
#include <string>
#include <string_view>
#include <vector>

#include "desk/banco.h"
#include "platform/boxes.h"
#include "platform/files.h"
#include "platform/numbers.h"
#include "platform/text.h"
#include "base/form1_controlli.h"
#include "base/messaggi.h"
#include "base/stato_corsa.h"

namespace {

// The fields of the card: comma-separated, on any number of lines, a field may stand in quotes.
std::vector<std::string> campi(std::string_view t) {
  std::vector<std::string> v;
  size_t p = 0;
  auto spazio = [](char c) { return c == ' ' || c == '\t' || c == '\r' || c == '\n'; };
  while (true) {
    while (p < t.size() && spazio(t[p])) ++p;
    if (p >= t.size() || t[p] == '\x1A') break;
    std::string c;
    if (t[p] == '"') {
      size_t chiusa = t.find('"', p + 1);
      if (chiusa == std::string_view::npos) chiusa = t.size();
      c = std::string(t.substr(p + 1, chiusa - p - 1));
      p = chiusa < t.size() ? chiusa + 1 : chiusa;
      while (p < t.size() && t[p] != ',' && t[p] != '\r' && t[p] != '\n') ++p;
    } else {
      const size_t inizio = p;
      while (p < t.size() && t[p] != ',' && t[p] != '\r' && t[p] != '\n') ++p;
      c = platform::trim(t.substr(inizio, p - inizio));
    }
    v.push_back(std::move(c));
    if (p < t.size()) ++p;
  }
  return v;
}

// A tag of the card, its slot and the range its value must lie in.
struct etichetta {
  std::string testo;
  int32_t* slot;
  int32_t massimo;       // inputs 39, channels 8, lamps 40; 0: a filter value, not an index
  int16_t* campioni;     // "(PnMEDIA)"
};

std::vector<etichetta> etichette() {
  record_mappa_banco& m = stato_banco.mappa_banco;
  std::vector<etichetta> v;
  for (int n = 1; n <= 49; ++n)
    v.push_back({"(I" + std::to_string(n) + ")", &m.i[static_cast<size_t>(n)], 39, nullptr});
  for (int n = 100; n <= 106; ++n)
    v.push_back({"(I" + std::to_string(n) + ")", &m.i[static_cast<size_t>(n)], 39, nullptr});
  const std::pair<const char*, int32_t*> potenziometri[] = {
      {"(P23)", &m.p23}, {"(P25)", &m.p25}, {"(P30)", &m.p30}, {"(P21)", &m.p21},
      {"(P28)", &m.p28}, {"(P32)", &m.p32}, {"(P46)", &m.p46}, {"(P104)", &m.p104}};
  for (const auto& [t, slot] : potenziometri) v.push_back({t, slot, 8, nullptr});
  for (int n = 1; n <= 25; ++n)
    if (n != 23)
      v.push_back({"(S" + std::to_string(n) + ")", &m.s[static_cast<size_t>(n)], 40, nullptr});
  for (size_t c = 1; c <= 8; ++c) {
    record_potenziometro& r = stato_banco.canali_potenziometri[c];
    v.push_back({"(P" + std::to_string(c) + "MEDIA)", nullptr, 0, &r.campioni});
    v.push_back({"(P" + std::to_string(c) + "DELTA)", &r.banda_morta, 0, nullptr});
  }
  return v;
}

}  // namespace

void banco_azzera_scheda() { stato_banco.mappa_banco = record_mappa_banco{}; }

int leggi_scheda_banco(const std::string& dati, std::string& rifiutati) {
  const std::vector<std::string> c = campi(dati);
  const std::vector<etichetta> tag = etichette();
  int presi = 0;
  size_t k = 0;
  while (k < c.size()) {
    const std::string campo = platform::to_upper(c[k++]);
    for (const etichetta& e : tag) {
      if (campo.find(e.testo) == std::string::npos) continue;
      if (k >= c.size()) return presi;  // a tag without its value at the end of the card
      double valore = 0;
      const bool numero = platform::field_number(c[k++], valore);
      const bool indice = e.massimo != 0;
      // An index outside its array would read or light what is not there: it is left unassigned.
      // A filter value that is no number stays as it was.
      if (!numero || (indice && valore != 0 &&
                      (valore < 1 || valore > e.massimo || valore != std::floor(valore)))) {
        if (indice) *e.slot = 0;
        rifiutati += (rifiutati.empty() ? "" : " ") + e.testo;
        continue;
      }
      ++presi;
      if (e.campioni != nullptr)
        *e.campioni = static_cast<int16_t>(std::clamp(valore, -32768.0, 32767.0));
      else
        *e.slot = static_cast<int32_t>(std::clamp(valore, -2147483648.0, 2147483647.0));
    }
  }
  return presi;
}

void banco_leggi_scheda_e_taratura(const std::string& scheda, const std::string& taratura_banco) {
  StatoBanco& b = stato_banco;
  b.file_taratura_banco = taratura_banco;
  // Without the desk in use the card and its calibration are not needed: a missing one reads as empty.
  const bool banco_collegato = stato_corsa.banco_in_uso != 0;
  std::string dati;
  const bool scheda_letta = platform::file_exists(scheda) && platform::read_file(scheda, dati);
  if (!scheda_letta && banco_collegato) errore_fatale("B6: non trovato il file " + platform::host_path(scheda));
  // What a card that is no desk card would leave: the last good map and filter values are put back.
  const record_mappa_banco mappa = b.mappa_banco;
  const std::array<record_potenziometro, 9> canali = b.canali_potenziometri;
  banco_azzera_scheda();
  std::string rifiutati;
  if (leggi_scheda_banco(dati, rifiutati) == 0 && scheda_letta) {
    b.mappa_banco = mappa;
    b.canali_potenziometri = canali;
    platform::message_box("B6: il file " + platform::host_path(scheda) +
                          " non \xE8 una scheda del banco (nessun valore letto): restano i valori di prima");
  } else if (!rifiutati.empty()) {
    platform::message_box("B6: valori fuori campo nella scheda " + platform::host_path(scheda) + ": " + rifiutati +
                          " (non assegnati)");
  }
  for (size_t c = 1; c <= 8; ++c) {
    int16_t& n = b.canali_potenziometri[c].campioni;
    n = std::min<int16_t>(20, std::max<int16_t>(1, n));
  }
  std::string taratura;
  const bool taratura_letta =
      platform::file_exists(b.file_taratura_banco) && platform::read_file(b.file_taratura_banco, taratura);
  if (!taratura_letta && banco_collegato)
    errore_fatale("B6: non trovato il file " + platform::host_path(b.file_taratura_banco));
  // The calibration as far as the file holds it; what is missing or malformed stays as it was.
  std::vector<int> rifiutate;
  if (taratura_letta) banco_leggi_taratura(taratura, rifiutate);
  if (!rifiutate.empty()) {
    std::string messaggio = "B6: valori non validi nel file " + platform::host_path(b.file_taratura_banco) + ", righe";
    for (int r : rifiutate) messaggio.append(" ").append(std::to_string(r));
    messaggio.append(" (non letti)");
    platform::message_box(messaggio);
  }
  controlli_form1().Text4.set_text(testo_ritardo_chiave_rs());
  // The card tells whether the desk has a combination lever to calibrate.
  banco_attiva_menu();
}

int32_t ingresso_banco(int32_t indice) {
  const auto& ingressi = stato_banco.ingressi_banco;
  if (indice < 1 || static_cast<size_t>(indice) >= ingressi.size()) return 0;
  return ingressi[static_cast<size_t>(indice)];
}

void spia_banco(int32_t indice, int32_t accesa) {
  auto& spie = stato_banco.uscite_banco;
  if (indice < 1 || static_cast<size_t>(indice) >= spie.size()) return;
  spie[static_cast<size_t>(indice)] = accesa;
}

bool uscita_potenziometro(int32_t canale, double& uscita) {
  const auto& canali = stato_banco.canali_potenziometri;
  if (canale < 1 || static_cast<size_t>(canale) >= canali.size()) return false;
  uscita = canali[static_cast<size_t>(canale)].uscita;
  return true;
}
