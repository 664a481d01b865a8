// The desk's potentiometers: the filter that turns each normalised value into a steady output, and
// the desk's calibration (the ends of every channel, two positions of the brake valve, three
// detents of the combination lever, the delay of the cab-signal key) with its four frames, its
// file and the switch-noise option.
//
// The calibration file holds 14 lines ending in CR LF: for channels 1 to 8 "minimum,maximum", then
// the brake valve's positions 1 and 2, the combination lever's detents 1 to 3 and the key delay in
// whole seconds; decimals with a full stop.
#include <algorithm>
#include <charconv>
#include <cmath>
#include <limits>
#include <string>
#include <string_view>
#include <system_error>
#include <type_traits>
#include <vector>

#include "base/form1_controlli.h"
#include "desk/banco.h"
#include "platform/boxes.h"
#include "platform/files.h"
#include "platform/numbers.h"
#include "platform/text.h"
#include "shell/menu.h"

namespace {

// A channel's averaging window, held within the ring's 20 rows.
int32_t finestra(size_t canale) {
  return std::clamp<int32_t>(stato_banco.canali_potenziometri[canale].campioni, 1, 20);
}

// The output of channel `canale`; 0 for a number that names no channel.
double uscita_canale(int32_t canale) {
  if (canale < 1 || canale > 8) return 0;
  return stato_banco.canali_potenziometri[static_cast<size_t>(canale)].uscita;
}

std::string testo_decimale(double v) {
  char buf[400];
  const std::to_chars_result r = std::to_chars(buf, buf + sizeof buf, v, std::chars_format::fixed);
  return r.ec == std::errc() ? std::string(buf, r.ptr) : std::string("0");
}

// A whole line as one number of type T; false when it is anything else.
template <typename T>
bool numero(std::string_view testo, T& v) {
  const std::string t = platform::trim(testo);
  if (t.empty()) return false;
  T letto{};
  const std::from_chars_result r = std::from_chars(t.data(), t.data() + t.size(), letto);
  if (r.ec != std::errc() || r.ptr != t.data() + t.size()) return false;
  if constexpr (std::is_floating_point_v<T>) {
    if (!std::isfinite(letto)) return false;
  }
  v = letto;
  return true;
}

// Shows a calibration frame over a run whose menus are off.
void mostra_cornice(platform::Frame& cornice) {
  menu_disattiva();
  cornice.set_visible(true);
}

// Closes a calibration frame and gives the menus back.
void chiudi_cornice(platform::Frame& cornice) {
  cornice.set_visible(false);
  menu_attiva();
}

// An OK box with an empty title.
void errore_taratura(const std::string& testo) {
  platform::message_box(testo, platform::BoxButtons::Ok, platform::BoxIcon::None, 1, std::string());
}

}  // namespace

double banco_potenziometro_filtro(int32_t canale, double valore) {
  if (canale < 1 || canale > 8) return 0;
  StatoBanco& b = stato_banco;
  const auto c = static_cast<size_t>(canale);
  if (c == 1) {
    b.indice_campione += 1;
    if (b.indice_campione >= finestra(1) || b.indice_campione < 0) b.indice_campione = 0;
  }
  auto& ring = b.campioni_potenziometri;
  ring[static_cast<size_t>(b.indice_campione)][c] = valore;
  const auto n = static_cast<size_t>(finestra(c));
  double media = 0;
  for (size_t i = 0; i < n; ++i) media += ring[i][c];
  media /= static_cast<double>(n);
  // A large movement is followed at once.
  if (std::fabs(media - valore) > 0.015) {
    media = valore;
    for (size_t i = 0; i < n; ++i) ring[i][c] = valore;
  }
  const double banda = b.canali_potenziometri[c].banda_morta / 1000000.0;
  const double precedente = b.canali_potenziometri[c].uscita;
  double uscita = precedente;
  if (media > precedente + banda) uscita = media;
  if (media < precedente - banda) uscita = media;
  if (1 - media < banda) uscita = 1;
  if (media < banda) uscita = 0;
  return uscita;
}

void banco_taratura_comandi_progressivi() {
  ControlliForm1& f = controlli_form1();
  if (!f.Frame6.visible()) return;
  auto& canali = stato_banco.canali_potenziometri;
  for (size_t k = 1; k <= 8; ++k) {
    f.Label28[k].set_caption(std::to_string(canali[k].grezzo));
    const double arrotondata =
        static_cast<double>(platform::round_half_even(canali[k].uscita * 10000)) / 10000;
    f.Label34[k].set_caption(platform::number_text_trimmed(arrotondata));
  }
  for (size_t k = 1; k <= 8; ++k) {
    record_potenziometro& r = canali[k];
    r.minimo = std::min(r.grezzo, r.minimo);
    r.massimo = std::max(r.grezzo, r.massimo);
  }
}

void banco_salva_taratura() {
  const StatoBanco& b = stato_banco;
  std::string t;
  for (size_t c = 1; c <= 8; ++c)
    t += std::to_string(b.canali_potenziometri[c].minimo) + "," +
         std::to_string(b.canali_potenziometri[c].massimo) + "\r\n";
  for (size_t i = 1; i <= 2; ++i) t += testo_decimale(b.taratura_freno_continuo[i]) + "\r\n";
  for (size_t i = 1; i <= 3; ++i) t += testo_decimale(b.taratura_leva_combinazione[i]) + "\r\n";
  t += std::to_string(b.ritardo_chiave_rs) + "\r\n";
  if (!platform::write_file_atomic(b.file_taratura_banco, t))
    platform::message_box("Impossibile scrivere il file di taratura " +
                          platform::host_path(b.file_taratura_banco));
}

void banco_leggi_taratura(std::string_view testo, std::vector<int>& rifiutate) {
  StatoBanco& b = stato_banco;
  std::vector<std::string> righe = platform::split_lines(testo);
  righe.resize(std::max<size_t>(righe.size(), 14));
  for (size_t c = 1; c <= 8; ++c) {
    const std::string& riga = righe[c - 1];
    const size_t virgola = riga.find(',');
    int16_t minimo = 0, massimo = 0;
    // Ends that are equal or the wrong way round leave nothing to scale a channel by.
    if (virgola == std::string::npos ||
        !numero(std::string_view(riga).substr(0, virgola), minimo) ||
        !numero(std::string_view(riga).substr(virgola + 1), massimo) || minimo >= massimo) {
      rifiutate.push_back(static_cast<int>(c));
      continue;
    }
    record_potenziometro& r = b.canali_potenziometri[c];
    r.minimo = minimo;
    r.massimo = massimo;
  }
  double* valori[] = {&b.taratura_freno_continuo[1], &b.taratura_freno_continuo[2],
                      &b.taratura_leva_combinazione[1], &b.taratura_leva_combinazione[2],
                      &b.taratura_leva_combinazione[3]};
  for (size_t i = 0; i < 5; ++i)
    if (!numero(righe[8 + i], *valori[i])) rifiutate.push_back(static_cast<int>(9 + i));
  if (!numero(righe[13], b.ritardo_chiave_rs)) rifiutate.push_back(14);
}

std::string testo_ritardo_chiave_rs() {
  // The box takes tenths, 0 to 15, and the delay is kept in whole seconds: 2 s, kept for an entry
  // of 15, shows as 15 again rather than as 20, which the box would refuse.
  const int64_t decimi = std::min<int64_t>(int64_t{stato_banco.ritardo_chiave_rs} * 10, 15);
  return platform::number_text(static_cast<double>(decimi));
}

void taratura_comandi_progressivi__Click() {
  StatoBanco& b = stato_banco;
  for (size_t c = 1; c <= 8; ++c) {
    record_potenziometro& r = b.canali_potenziometri[c];
    b.estremi_apertura[c] = {r.minimo, r.massimo};
    r.minimo = 1024;
    r.massimo = 0;
  }
  mostra_cornice(controlli_form1().Frame6);
}

void Command200_Click() {
  StatoBanco& b = stato_banco;
  // A channel that never moved, or sent nothing, keeps the ends it had.
  for (size_t c = 1; c <= 8; ++c) {
    record_potenziometro& r = b.canali_potenziometri[c];
    if (r.massimo <= r.minimo) {
      r.minimo = b.estremi_apertura[c].minimo;
      r.massimo = b.estremi_apertura[c].massimo;
    }
  }
  banco_salva_taratura();
  chiudi_cornice(controlli_form1().Frame6);
}

void taratura_comando_freno_continuo__Click() {
  stato_banco.taratura_freno_continuo_apertura = stato_banco.taratura_freno_continuo;
  mostra_cornice(controlli_form1().Frame2);
}

void Command21_Click() {
  stato_banco.taratura_freno_continuo[1] = uscita_canale(stato_banco.mappa_banco.p23);
}

void Command22_Click() {
  stato_banco.taratura_freno_continuo[2] = uscita_canale(stato_banco.mappa_banco.p23);
}

void Command155_Click() {
  StatoBanco& b = stato_banco;
  if (b.taratura_freno_continuo[2] + 0.3 > b.taratura_freno_continuo[1]) {
    errore_taratura("Errore nella posizione del rubinetto, ripetere la taratura");
    // Refused positions are not kept: the next save writes the ones the frame opened with.
    b.taratura_freno_continuo = b.taratura_freno_continuo_apertura;
  } else {
    banco_salva_taratura();
  }
  chiudi_cornice(controlli_form1().Frame2);
}

void taratura_leva_combinazioni__Click() {
  stato_banco.taratura_leva_combinazione_apertura = stato_banco.taratura_leva_combinazione;
  mostra_cornice(controlli_form1().Frame4);
}

void Command24_Click(int32_t indice) {
  if (indice < 0 || indice > 2) return;
  stato_banco.taratura_leva_combinazione[static_cast<size_t>(indice) + 1] =
      uscita_canale(stato_banco.mappa_banco.p28);
}

void Command25_Click() {
  StatoBanco& b = stato_banco;
  const auto& d = b.taratura_leva_combinazione;
  if (d[1] - 0.05 >= 0 && d[2] - 0.05 >= d[1] && d[3] - 0.05 >= d[2] && d[3] <= 0.95) {
    banco_salva_taratura();
  } else {
    errore_taratura("Errore nella posizione della leva di combinazione, ripetere la taratura");
    b.taratura_leva_combinazione = b.taratura_leva_combinazione_apertura;
  }
  chiudi_cornice(controlli_form1().Frame4);
}

void chiave_ripetizione_segnali__Click() { mostra_cornice(controlli_form1().Frame7); }

void Command23_Click() {
  ControlliForm1& f = controlli_form1();
  const int64_t decimi = platform::round_half_even(platform::leading_number(f.Text4.text()));
  if (decimi < 0 || decimi > 15) {
    errore_taratura(
        "Errore di impostazione del ritardo spegnimeto ripetizione segnali. Inserire un valore "
        "valido");
    chiudi_cornice(f.Frame7);
    // The box shows the delay still kept, so that the next Uscita keeps it rather than 0.
    f.Text4.set_text(testo_ritardo_chiave_rs());
    return;
  }
  stato_banco.ritardo_chiave_rs = static_cast<int32_t>(platform::round_half_even(decimi / 10.0));
  banco_salva_taratura();
  chiudi_cornice(f.Frame7);
}

void riproduci_rumori_interruttori_banco__Click() {
  platform::MenuItem& m = controlli_form1().riproduci_rumori_interruttori_banco_;
  m.set_checked(!m.checked());
}

void collega_banco() {
  ControlliForm1& f = controlli_form1();
  ControlliForm2& f2 = controlli_form2();
  f.com1_.on_click = [] { com_Click(1); };
  f.com2_.on_click = [] { com_Click(2); };
  f.com3_.on_click = [] { com_Click(3); };
  f.com4_.on_click = [] { com_Click(4); };
  f.taratura_comandi_progressivi_.on_click = taratura_comandi_progressivi__Click;
  f.taratura_comando_freno_continuo_.on_click = taratura_comando_freno_continuo__Click;
  f.taratura_leva_combinazioni_.on_click = taratura_leva_combinazioni__Click;
  f.chiave_ripetizione_segnali_.on_click = chiave_ripetizione_segnali__Click;
  f.riproduci_rumori_interruttori_banco_.on_click = riproduci_rumori_interruttori_banco__Click;
  f.Command200.on_click = Command200_Click;
  f.Command21.on_click = Command21_Click;
  f.Command22.on_click = Command22_Click;
  f.Command155.on_click = Command155_Click;
  for (int32_t i = 0; i < 3; ++i)
    f.Command24[static_cast<size_t>(i)].on_click = [i] { Command24_Click(i); };
  f.Command25.on_click = Command25_Click;
  f.Command23.on_click = Command23_Click;
  f2.Timer_banco_trasmissione_dati.on_timer = Timer_banco_trasmissione_dati_Timer;
  f2.Timer_banco_controllo_connessione.on_timer = Timer_banco_controllo_connessione_Timer;
  f2.MSComm1.on_comm = MSComm1_OnComm;
}
