#include "support/corsa_intera.h"

#include <algorithm>
#include <chrono>
#include <cstdlib>
#include <cmath>
#include <cstdio>
#include <filesystem>
#include <map>
#include <utility>

#include <gtest/gtest.h>

#include "consist/stato_convoglio.h"
#include "documents/documenti.h"
#include "line/gara.h"
#include "line/linea.h"
#include "line/segnali.h"
#include "line/segnali_comuni.h"
#include "line/stato_linea.h"
#include "line/stazioni.h"
#include "line/tipi_oggetto.h"
#include "platform/application.h"
#include "platform/boxes.h"
#include "platform/clock.h"
#include "platform/forms.h"
#include "platform/keys.h"
#include "platform/sound_mixer.h"
#include "platform/surface.h"
#include "platform/timer.h"
#include "scenery/landscape/stato_paesaggio.h"
#include "shell/avvio.h"
#include "base/form1_controlli.h"
#include "shell/menu.h"
#include "base/stato_corsa.h"
#include "sound/stato_suoni.h"
#include "support/cartella_programma.h"
#include "support/domini_corsa.h"
#include "support/guida_prova.h"
#include "vehicles/e444r/stato_e444r.h"
#include "vehicles/stato_mezzo.h"
#include "shell/input.h"

namespace fs = std::filesystem;

namespace halvico_test {

void tasto(int vk, int maiuscole, bool premuto, std::optional<uint32_t> tick) {
  platform::form1().send_key(vk, maiuscole, premuto, false, tick);
}

void clic_cabina(int pulsante, float x, float y, bool premuto) {
  // As the window's client area reports it: the form's own synthetic press goes to its frame,
  // which has no such handler.
  platform::Form& f = platform::form1();
  const auto& gestore = premuto ? f.on_mouse_down : f.on_mouse_up;
  if (gestore) gestore(pulsante, 0, x, y);
}

void clic_pannello(int pulsante, float x, float y, bool premuto) {
  using A = platform::Control::MouseAction;
  controlli_form1().Picture_comandi.send_mouse(premuto ? A::Down : A::Up, pulsante, 0, x, y);
}

namespace {

// A step's key, or its action, pressed or released.
void premi_passo(const passo_guida& p, bool premuto) {
  if (p.azione)
    p.azione(premuto);
  else
    tasto(p.tasto, p.maiuscole, premuto);
}

}  // namespace

std::vector<passo_guida> passi_preparazione_e444r(bool servizio) {
  StatoCorsa& c = stato_corsa;
  StatoMezzo& m = stato_mezzo;
  StatoE444r& e = stato_e444r;
  StatoLinea& l = stato_linea;
  ControlliForm1& f = controlli_form1();
  std::vector<passo_guida> passi = {
      {"pannello aperto", platform::VK_INSERT, 0, false, [&f] { return f.Picture_comandi.visible(); }, 10},
      {"bipolare", 'J', 0, false, [&] { return e.interruttore_bipolare == 1; }, 10},
      {"freno a mano", 'M', 0, false,
       [&] { return m.volantino_freno_a_mano == 0 || e.rotazione_freno_a_mano < 0; }, 10},
      {"freno a mano allentato", 0, 0, false, [&] { return m.volantino_freno_a_mano == 0; }, 500},
      {"pannello chiuso", platform::VK_INSERT, 0, false, [&f] { return !f.Picture_comandi.visible(); }, 10},
      {"circuiti di comando", 'C', platform::kCtrlMask, false, [&] { return m.interruttore_cc == 1; }, 10},
      {"pantografo", '1', platform::kCtrlMask, false,
       [&] { return m.interruttore_t1 == 1 || m.interruttore_t2 == 1; }, 10},
      {"tensione", 0, 0, false, [&] { return l.tensione_pantografo > 2500; }, 500},
      {"interruttore principale", 'O', platform::kShiftMask, true, [&] { return c.ir_chiuso == 1; }, 200},
      {"convertitore", 'G', 0, false, [&] { return m.interruttore_gs == 1; }, 10},
      {"compressori", 'C', 0, false, [&] { return m.interruttore_cd == 1; }, 10},
  };
  if (servizio) {
    const std::vector<passo_guida> s = passi_servizio();
    passi.insert(passi.end(), s.begin(), s.end());
  }
  passi.push_back({"freno continuo in marcia", 'V', 0, true, [&] { return c.leva_freno_continuo >= 5.0; }, 200});
  passi.push_back({"freno moderabile sfrenato", 'X', 0, true, [&] { return m.leva_freno_moderabile <= 0; }, 200});
  passi.push_back({"condotta carica", 0, 0, false, [&] { return c.pressione_condotta > 4.8; }, 1500});
  return passi;
}

std::vector<passo_guida> passi_servizio() {
  StatoMezzo& m = stato_mezzo;
  StatoLinea& l = stato_linea;
  return {
      {"REC", 'E', 0, false, [&] { return m.comando_rec != 0; }, 10},
      // The repeater brakes when it is switched on; its brake can be reset a minute later.
      {"chiave RS", 'K', 0, false, [&] { return m.chiave_rs == 1; }, 10},
      {"freno RS riarmabile", 0, 0, false, [&] { return l.frenatura_rs != 1; }, 2000},
      {"riarmo freno RS", platform::VK_BACK, 0, false, [&] { return l.frenatura_rs == 0; }, 50},
  };
}

bool SequenzaPassi::fotogramma(double secondi) {
  if (fallita_ || indice_ >= passi_.size()) return false;
  const passo_guida& p = passi_[indice_];
  if (p.fatto()) {
    std::printf("[ keys     ] %-26s done at %6.2f s\n", p.nome, secondi);
    if (premuto_) premi_passo(p, false);
    premuto_ = false;
    ++indice_;
    fotogrammi_passo_ = 0;
    return indice_ < passi_.size();
  }
  if (++fotogrammi_passo_ > p.limite_fotogrammi) {
    fallita_ = true;
    if (premuto_) premi_passo(p, false);
    premuto_ = false;
    return false;
  }
  if (p.tasto == 0 && !p.azione) return true;  // waiting
  if (p.tenuto) {
    if (!premuto_) premi_passo(p, true);
    premuto_ = true;
  } else if (fotogrammi_passo_ % 5 == 1) {
    // A toggle pressed and let go, then given a few frames to take effect.
    premi_passo(p, true);
    premi_passo(p, false);
  }
  return true;
}

namespace {

constexpr uint32_t fotogramma_ms = 40;
constexpr double dt = fotogramma_ms / 1000.0;
constexpr double kmh = 1 / 3.6;

// A held key: pressed when asked for and released when no longer asked for.
class TastoTenuto {
 public:
  TastoTenuto(int vk, int maiuscole) : vk_(vk), maiuscole_(maiuscole) {}
  void tieni(bool si) {
    if (si != premuto_) tasto(vk_, maiuscole_, si);
    premuto_ = si;
  }
  bool premuto() const { return premuto_; }

 private:
  int vk_, maiuscole_;
  bool premuto_ = false;
};

// A key pressed and let go, at most once every `pausa` frames.
class TastoImpulso {
 public:
  TastoImpulso(int vk, int maiuscole, int pausa = 6) : vk_(vk), maiuscole_(maiuscole), pausa_(pausa) {}
  void premi(int fotogramma) {
    if (fotogramma - ultimo_ < pausa_) return;
    ultimo_ = fotogramma;
    tasto(vk_, maiuscole_, true);
    tasto(vk_, maiuscole_, false);
  }

 private:
  int vk_, maiuscole_, pausa_;
  int ultimo_ = -1000;
};

// The aspect of the line signal in slot `slot` of section `s` as the view would show it now, read
// without leaving a trace in the line's state.
record_aspetto_segnale aspetto_visto(int32_t s, int slot) {
  StatoLinea& l = stato_linea;
  StatoCorsa& c = stato_corsa;
  const record_aspetto_segnale aspetto = l.aspetto_segnale;
  const int32_t forzato = l.aspetto_partenza_forzato, chiusura = l.stato_chiusura_segnale;
  const int32_t avvicinato = l.stato_segnale_avvicinato, posizione = l.posizione_segnale_avvicinato;
  const int32_t tipo = l.tipo_ultimo_segnale, occupato = c.segnale_occupato,
                occupato_posizione = c.segnale_occupato_posizione;
  mt_aspetto_segnale_linea(s, slot);
  const record_aspetto_segnale visto = l.aspetto_segnale;
  l.aspetto_segnale = aspetto;
  l.aspetto_partenza_forzato = forzato;
  l.stato_chiusura_segnale = chiusura;
  l.stato_segnale_avvicinato = avvicinato;
  l.posizione_segnale_avvicinato = posizione;
  l.tipo_ultimo_segnale = tipo;
  c.segnale_occupato = occupato;
  c.segnale_occupato_posizione = occupato_posizione;
  return visto;
}

bool a_via_impedita(const record_aspetto_segnale& a) {
  return stato_luce(a.luce_1) == 2 && stato_luce(a.luce_2) < 2;
}

// Where the train's head stands at the stop of station `S`, the way the program measures it.
double punto_fermata(const record_stazione& S) {
  const double lunghezza = stato_convoglio.lunghezza_treno;
  const bool treni_lunghi =
      S.opzione_56 == 1 && (S.primo_binario != 0 || S.variante_gola == 3 || S.variante_gola == 4);
  double x = 0;
  if (treni_lunghi) {
    const int32_t n = stato_convoglio.numero_rotabili;
    x = S.riferimento + (n <= 9 ? 120 : n <= 12 ? 157 : n <= 15 ? 195 : 232);
  } else {
    x = S.marciapiede_ridotto != 0 ? S.fine - 125.0 : S.fine - (S.opzione_83 == 1 ? 71.0 : 64.0);
    x = std::min(x, std::round(S.riferimento + lunghezza / 2));
  }
  if (S.testa == 1) x = S.fine - 170.0;
  if (S.arretramento_fermata > 0) x = S.fine - static_cast<double>(S.arretramento_fermata);
  return x;
}

// The doors locked where the door mode wants them locked before a departure.
bool porte_bloccate() {
  const int32_t modo = stato_convoglio.modalita_porte;
  return (modo != 2 && modo != 5) || stato_linea.spia_porte_chiuse == 1;
}

// A limit ahead: from `distanza` metres on, at most `velocita` m/s.
struct vincolo {
  double distanza;
  double velocita;
};

// The driver: he follows the highest speed from which he can still meet every limit ahead with a
// planned deceleration, brakes with the automatic brake towards the deceleration that the nearest
// limit asks for, stops at the stations and at signals at danger, waits for the departure and
// acknowledges the cab-signal repeater.
class Macchinista {
 public:
  Macchinista(risultato_corsa_intera& r, bool stampa, const mano_mezzo& mezzo)
      : r_(r), stampa_(stampa), mezzo_(mezzo) {}

  // One frame; false once the train stands at the last station.
  void fotogramma(int n);
  bool arrivato() const { return arrivato_; }
  std::string bloccato;

 private:
  void limiti(std::vector<vincolo>& v);
  const record_stazione* prossima_fermata(int32_t& numero) const;
  void freno_verso(double bar);
  void trazione(bool si, int n);
  bool interruttore(int n);

  risultato_corsa_intera& r_;
  bool stampa_;
  const mano_mezzo& mezzo_;  // another family's hand on its traction, when given
  TastoTenuto freno_giu_{'B', 0}, freno_su_{'V', 0}, leva_su_{platform::VK_UP, 0};
  TastoTenuto apri_ir_{'O', 0}, chiudi_ir_{'O', platform::kShiftMask}, leva_giu_{platform::VK_DOWN, 0};
  TastoImpulso zero_{'0', 0}, serie_{'2', 0}, parallelo_{'3', 0}, avanti_{'A', 0};
  TastoImpulso riconoscimento_{platform::VK_SPACE, 0}, prericonoscimento_{platform::VK_SPACE, platform::kCtrlMask};
  TastoImpulso riarmo_{platform::VK_BACK, 0}, compressori_{'C', 0, 25};
  TastoImpulso rec_{'E', 0, 25}, pantografo1_{'1', platform::kCtrlMask, 25}, pantografo2_{'2', platform::kCtrlMask, 25};
  bool verso_aggancio_ = false;  // on the way to the vehicles to couple
  bool avvicinamento_ = true;     // drawing on to them under traction
  bool spinta_ = false;           // pushing against their buffers
  int pantografo_abbassato_ = 0;  // the pantograph lowered for a stretch without contact wire (1, 2)
  void pantografi(int n);
  bool aggancio(int n);
  std::vector<int32_t> fermate_fatte_;
  std::vector<double> storia_velocita_;
  double leva_obiettivo_ = 5.0;
  bool frenando_ = false, trazione_ = false, arrivato_ = false, avvio_da_fermo_ = false;
  int fermo_da_ = 0, rilascio_da_ = -1, ultima_correzione_ = 0, ultima_guardia_ = 0, serie_da_ = 0;
  double correzione_ = 0;
  double segnale_avanti_ = 1e9;  // m to the first line signal ahead
  const double decelerazione_piano_ = 0.25;  // m/s2, the deceleration he plans with
  const double forza_massima_ = 0.36;        // brake force per tonne of train he does not exceed
  // The starting set-point he pushes the buffers with: standing, the notching stops at series notch 5
  // (about 760 A, 150 kN), past the 130 kN the link needs; a lower one stops at notch 3 (120 kN).
  const double leva_spinta_ = 0.6;
};

const record_stazione* Macchinista::prossima_fermata(int32_t& numero) const {
  const double x = stato_corsa.posizione_treno;
  for (int32_t k = 1; k < numero_stazioni; ++k) {
    const record_stazione* S = stazione_da_indice(k);
    if (S == nullptr || S->tipo == 0) break;
    if (S->fine + 20 < x) continue;
    if (std::find(fermate_fatte_.begin(), fermate_fatte_.end(), k) != fermate_fatte_.end()) continue;
    if (k == 1 && x > S->inizio) continue;  // the start station
    numero = k;
    return S;
  }
  return nullptr;
}

void Macchinista::limiti(std::vector<vincolo>& v) {
  const StatoLinea& l = stato_linea;
  const double x = stato_corsa.posizione_treno;
  const double avanti = 2500;
  // What the supervision asks for here.
  v.push_back({0, l.tetto_velocita_kmh * kmh});
  // The line speed of the sections ahead.
  const int32_t ultima = static_cast<int32_t>(l.tratte.size()) - 1;
  for (int32_t s = static_cast<int32_t>(x / 50) + 1; s <= std::min(ultima, static_cast<int32_t>((x + avanti) / 50)); ++s)
    v.push_back({s * 50.0 - x, l.tratte[static_cast<size_t>(s)].velocita_linea * 5 * kmh});
  // Slowdowns and diverging routes.
  for (const tabella_zone_velocita* t : {&l.velocita_rallentamenti, &l.velocita_deviate})
    for (const record_zona_velocita& z : *t)
      if (z.inizio > 0 && z.fine >= x && z.inizio < x + avanti) v.push_back({z.inizio - x, z.velocita * 5 * kmh});
  // The cab-signal repeater's permitted speed.
  if (stato_mezzo.chiave_rs != 0 && l.alimentazione_rs == 1 && l.velocita_consentita_rs > 0)
    v.push_back({0, l.velocita_consentita_rs});
  // After restrictive signals: 30 km/h through the next station's throats and track-count changes.
  const int32_t restrittivi =
      l.segnali_restrittivi_consecutivi + (l.stato_segnale_avvicinato == 1 && l.tipo_ultimo_segnale != 0 ? 1 : 0);
  // (One restrictive signal is enough for him: the count can grow as a signal is passed.)
  if (restrittivi >= 1) {
    const double lunghezza = stato_convoglio.lunghezza_treno;
    for (int32_t k = 1; k < numero_stazioni; ++k) {
      const record_stazione* S = stazione_da_indice(k);
      if (S == nullptr || S->tipo == 0) break;
      if (S->opzione_78 == 0 && S->variante_gola == 0) continue;
      if (x < S->inizio + lunghezza + 20 && S->inizio - 196 < x + avanti) v.push_back({S->inizio - 196 - x, 30 * kmh});
      if (x < S->fine + lunghezza + 165 && S->fine - 50 < x + avanti) v.push_back({S->fine - 50 - x, 30 * kmh});
    }
    for (int32_t s = std::max(0, static_cast<int32_t>((x - lunghezza - 200) / 50));
         s <= std::min(ultima, static_cast<int32_t>((x + avanti) / 50)); ++s) {
      const record_oggetto_linea* binari = oggetto_sezione_tipo(s, oggetto_numero_binari);
      const record_oggetto_linea* bivio = oggetto_sezione_tipo(s, oggetto_bivio);
      if (binari == nullptr && (bivio == nullptr || bivio->p4 != 0)) continue;
      double inizio = s * 50.0;
      if (bivio != nullptr && bivio->p1 == 1) inizio -= 70;
      if (binari != nullptr && binari->p1 == 1) inizio -= 70;
      if (x < inizio + lunghezza + 100) v.push_back({inizio - x, 30 * kmh});
    }
  }
  // Signals at danger: stop 15 m before.
  bool primo = true;
  segnale_avanti_ = 1e9;
  for (int32_t s = static_cast<int32_t>(x / 50); s <= std::min(ultima, static_cast<int32_t>((x + 1200) / 50)); ++s) {
    int slot = 0;
    if (!trova_oggetto_sezione(s, oggetto_segnale_linea, slot)) continue;
    const double g = 50.0 * s - 45;
    if (50.0 * s < x) continue;
    const record_aspetto_segnale a = aspetto_visto(s, slot);
    if (primo) segnale_avanti_ = 50.0 * s - x;
    if (g < x) {
      primo = false;
      continue;
    }
    // The repeater's warning code: the first signal ahead is to be stopped at unless it shows clear.
    const bool avviso = primo && l.alimentazione_rs == 1 && l.codice_rs > 0 && l.codice_rs <= 180 &&
                        !segnale_via_libera_per_transito(stato_luce(a.luce_1), stato_luce(a.luce_2),
                                                         stato_luce(a.luce_3));
    primo = false;
    // A written order authorising the passing: the closed signal is passed on sight at 30 km/h.
    if (l.autorizzazione_supero == 1 && a_via_impedita(a) && g - x < 300) {
      v.push_back({0, 30 * kmh});
      continue;
    }
    if (a_via_impedita(a) || avviso) v.push_back({g - 15 - x, 0});
  }
  // Leaving a station he stopped at: 30 km/h over its exit points, whose diverging limits the
  // departure route sets only as the train comes to them.
  if (!fermate_fatte_.empty()) {
    const record_stazione* P = stazione_da_indice(fermate_fatte_.back());
    if (P != nullptr && x < P->fine + 100) v.push_back({0, 30 * kmh});
  }
  // The next station's stop point.
  int32_t k = 0;
  if (const record_stazione* S = prossima_fermata(k)) v.push_back({punto_fermata(*S) + 0.5 - x, 0});
}

void Macchinista::freno_verso(double bar) {
  // Running position is just above 5 bar: below it the brake cuts the traction.
  leva_obiettivo_ = std::clamp(bar, 3.4, 5.04);
  if (mezzo_.leva_freno && leva_obiettivo_ < 5.0) leva_obiettivo_ = mezzo_.leva_freno(leva_obiettivo_);
  const double leva = stato_corsa.leva_freno_continuo;
  const bool giu = leva > leva_obiettivo_ + 0.04;
  const bool su = leva < leva_obiettivo_ - 0.02;
  // Letting go of either key stops the handle: the one let go goes first.
  if (!giu) freno_giu_.tieni(false);
  if (!su || giu) freno_su_.tieni(false);
  freno_giu_.tieni(giu);
  freno_su_.tieni(su && !giu);
}

void Macchinista::trazione(bool si, int n) {
  StatoE444r& e = stato_e444r;
  const StatoMezzo& m = stato_mezzo;
  const double v = stato_corsa.velocita_treno / kmh;
  if (mezzo_.trazione) {
    mezzo_.trazione(si, n);
    return;
  }
  if (!si) {
    leva_su_.tieni(false);
    if (e.e444r_combinazione != 0 || e.e444r_combinazione_richiesta != 0) zero_.premi(n);
    serie_da_ = 0;
    return;
  }
  if (m.invertitore != 1) {
    avanti_.premi(n);
    return;
  }
  // After a brake application the traction stays cut until the combination is taken to zero.
  if (e.e444r_taglio_trazione_freno != 0) {
    leva_su_.tieni(false);
    if (e.e444r_combinazione_richiesta != 0) zero_.premi(n);
    return;
  }
  leva_giu_.tieni(false);
  // A gentle set-point while starting: the first notches follow each other slowly.
  const double leva = spinta_ ? leva_spinta_ : v < 15 ? 0.3 : 0.6;
  leva_su_.tieni(m.leva_regolazione_avviamento < leva && e.e444r_combinazione != 0);
  if (e.e444r_combinazione == 0 && e.e444r_combinazione_richiesta == 0) {
    serie_.premi(n);
    serie_da_ = n;
    return;
  }
  // Parallel from the full-field series notch, fast enough for the transition.
  const double L = std::clamp((stato_corsa.tensione_linea_indicata - 2500) / 100 + 60, 60.0, 80.0);
  if (e.e444r_combinazione == 2 && m.posizione_combinatore == 45 && v > L + 2) parallelo_.premi(n);
}

// The main breaker: opened before a neutral section and closed again past it, closed again after
// the line's own trips. False while it is open (no traction then).
bool Macchinista::interruttore(int n) {
  const StatoCorsa& c = stato_corsa;
  const StatoLinea& l = stato_linea;
  const double x = c.posizione_treno;
  bool neutro = false;
  const int32_t ultima = static_cast<int32_t>(l.tratte.size()) - 1;
  for (int32_t s = std::max(0, static_cast<int32_t>((x - 200) / 50)); s <= std::min(ultima, static_cast<int32_t>((x + 300) / 50)); ++s) {
    const record_oggetto_linea* o = oggetto_sezione_tipo(s, oggetto_tratto_neutro);
    if (o == nullptr) continue;
    const double inizio = 50.0 * s + o->p1, fine = 50.0 * s + o->p2;
    if (x > inizio - 150 && x < fine + 30) neutro = true;
  }
  if (mezzo_.interruttore) {
    mezzo_.interruttore(!neutro, n);
    return c.ir_chiuso == 1;
  }
  const bool tensione = l.tensione_pantografo > 2500;
  const bool a_zero = mezzo_.a_zero ? mezzo_.a_zero()
                                    : stato_e444r.e444r_combinazione == 0 && stato_mezzo.posizione_combinatore == 0;
  const bool servizi = !mezzo_.servizi || mezzo_.servizi(n);
  if (neutro) {
    chiudi_ir_.tieni(false);
    apri_ir_.tieni(c.ir_chiuso == 1 && a_zero);
    return false;
  }
  apri_ir_.tieni(false);
  const bool armata = mezzo_.chiusura_armata && mezzo_.chiusura_armata();
  chiudi_ir_.tieni(c.ir_chiuso == 0 && tensione && a_zero && !armata && servizi);
  return c.ir_chiuso == 1;
}

// A stretch without contact wire: the raised pantograph is lowered 150 m before it (the breaker is
// already open there) and raised again 60 m past it.
void Macchinista::pantografi(int n) {
  const StatoLinea& l = stato_linea;
  StatoMezzo& m = stato_mezzo;
  const double x = stato_corsa.posizione_treno;
  bool senza_filo = false;
  const int32_t ultima = static_cast<int32_t>(l.tratte.size()) - 1;
  for (int32_t s = std::max(0, static_cast<int32_t>((x - 150) / 50)); s <= std::min(ultima, static_cast<int32_t>((x + 200) / 50)); ++s) {
    const record_oggetto_linea* o = oggetto_sezione_tipo(s, oggetto_tratto_neutro);
    if (o != nullptr && o->p3 == 2 && x > 50.0 * s - 150 && x < 50.0 * s + 110) senza_filo = true;
  }
  if (senza_filo && pantografo_abbassato_ == 0 && stato_corsa.ir_chiuso == 0) {
    pantografo_abbassato_ = m.interruttore_t1 == 1 ? 1 : m.interruttore_t2 == 1 ? 2 : 0;
  }
  if (pantografo_abbassato_ != 0) {
    const bool su = pantografo_abbassato_ == 1 ? m.interruttore_t1 == 1 : m.interruttore_t2 == 1;
    TastoImpulso& t = pantografo_abbassato_ == 1 ? pantografo1_ : pantografo2_;
    if (senza_filo && su) t.premi(n);
    if (!senza_filo && !su) t.premi(n);
    if (!senza_filo && su) pantografo_abbassato_ = 0;
  }
}

// The coupling at the end of the line: after the dwell, on to the standing vehicles at walking pace
// (coasting below 2 km/h at the touch), the REC off, then a steady low push in series with the brake
// released, held without letting go until the link is made, then the traction off and the brake
// applied. False when there is no coupling to do.
bool Macchinista::aggancio(int n) {
  const StatoPaesaggio& p = stato_paesaggio;
  const StatoLinea& l = stato_linea;
  const StatoCorsa& c = stato_corsa;
  // Once on the way to the vehicles he keeps on: a stand short of them is no new stop.
  if (p.aggancio_visibile == 0 ||
      (!verso_aggancio_ && (l.sosta_terminata == 0 || l.attesa_terminata == 0 || !porte_bloccate())))
    return false;
  verso_aggancio_ = true;
  const double v = c.velocita_treno;
  if (stampa_ && n % 125 == 0)
    std::printf("[ run      ] coupling %02d:%02d:%02d %.3f m %.2f km/h gap %.3f m force %.0f kN state %d comb %d notch %d "
                "set-point %.2f current %.0f A traction %.0f kN\n",
                c.orologio_ore, c.orologio_minuti, c.orologio_secondi, c.posizione_treno, v / kmh, p.distanza_aggancio,
                p.forza_aggancio / 1000, p.stato_aggancio, stato_e444r.e444r_combinazione, stato_mezzo.posizione_combinatore,
                stato_mezzo.leva_regolazione_avviamento, stato_mezzo.corrente_motori, c.forza_trazione / 1000);
  if (p.stato_aggancio >= 1 && stato_mezzo.comando_rec != 0) rec_.premi(n);
  // Linked: traction off, brake on; the program ends the manoeuvre once the vehicles are added.
  if (p.stato_aggancio >= 3) {
    trazione(false, n);
    freno_verso(4.0);
    return true;
  }
  freno_verso(5.0);
  // In contact (or about to be): the push is held steady whatever the buffers do.
  if (p.stato_aggancio >= 1 || p.distanza_aggancio < 0) {
    spinta_ = true;
    trazione(c.pressione_condotta > 4.85, n);
    return true;
  }
  // On at walking pace: traction until 1.5 km/h, coasting on from there; on again below 0.5 km/h.
  if (v > 1.5 * kmh) avvicinamento_ = false;
  if (v < 0.5 * kmh) avvicinamento_ = true;
  trazione(avvicinamento_ && c.pressione_condotta > 4.85, n);
  return true;
}

void Macchinista::fotogramma(int n) {
  const StatoCorsa& c = stato_corsa;
  const StatoLinea& l = stato_linea;
  const double x = c.posizione_treno, v = c.velocita_treno;

  // The cab-signal repeater: acknowledge, pre-acknowledge, reset its brake.
  if (l.attesa_riconoscimento_rs == 2 && l.frenatura_rs == 0) riconoscimento_.premi(n);
  // Where the cab-signal stretch ends the code drops to 0: pre-acknowledged before it.
  for (const record_tratto_rs& t : l.scenario.tratti_rs) {
    if (t.tipo_rs == 0 || t.fine - 30 < x) continue;
    if (l.codice_rs_ricevuto > 0 && t.fine - 30 - x < std::max(30.0, 8 * v)) prericonoscimento_.premi(n);
    break;
  }
  // On code 180 a few seconds before the signal ahead: a drop to 0 there brakes nothing then, and
  // no drop costs nothing. Standing before a signal at danger the code does not drop.
  if (l.codice_rs_ricevuto == 180 && v > 2 * kmh && segnale_avanti_ < std::max(30.0, 6 * v))
    prericonoscimento_.premi(n);
  // The lamp's pre-acknowledgement brakes unless a drop follows within 12 s, and on code 120 the
  // code can run on past a signal: it is given as the drop comes, which the cab shows 2 s after
  // the track sends it.
  if (l.spia_rs_prericonoscimento == 1 && l.codice_rs_ricevuto < l.codice_rs) prericonoscimento_.premi(n);
  if (l.frenatura_rs == 2 || l.intervento_velocita_rs == 2) riarmo_.premi(n);
  // The compressors' direct switch only while the reservoirs charge: the governor does the rest.
  if (stato_mezzo.interruttore_cd == 1 && c.pressione_serbatoi_principali > 9.2) compressori_.premi(n);
  const bool ir = interruttore(n);
  pantografi(n);
  if (arrivato_ && aggancio(n)) return;

  storia_velocita_.push_back(v);
  const double decelerazione =
      storia_velocita_.size() > 25 ? (storia_velocita_[storia_velocita_.size() - 26] - v) / (25 * dt) : 0;

  std::vector<vincolo> vincoli;
  limiti(vincoli);
  double ammessa = 1e9, richiesta = 0, ammessa_qui = 1e9, ammessa_vicina = 1e9;
  double distanza_arresto = 1e9;
  for (vincolo w : vincoli) {
    // He keeps 2 km/h below a limit.
    if (w.velocita > 5 * kmh) w.velocita -= 2 * kmh;
    if (w.distanza <= 0) ammessa_qui = std::min(ammessa_qui, w.velocita);
    if (w.distanza < 250 && w.velocita > 0) ammessa_vicina = std::min(ammessa_vicina, w.velocita);
    const double d = std::max(w.distanza, 0.0);
    ammessa = std::min(ammessa, std::sqrt(w.velocita * w.velocita + 2 * decelerazione_piano_ * d));
    if (v > w.velocita)
      richiesta = std::max(richiesta, w.distanza > 0 ? (v * v - w.velocita * w.velocita) / (2 * w.distanza)
                                                     : (v - w.velocita) / 4);
    if (w.velocita == 0) distanza_arresto = std::min(distanza_arresto, w.distanza);
  }

  if (stampa_ && n % 250 == 0)
    std::printf("[ run      ] %02d:%02d:%02d %7.1f m %5.1f km/h admitted %5.1f ceiling %3d brake %d handle %.2f pipe %.2f comb %d "
                "notch %d ir %d rs %d/%d/%d/%d rec %d ahead %.0f m %.0f km/h occ %d\n",
                c.orologio_ore, c.orologio_minuti, c.orologio_secondi, x, v / kmh, ammessa / kmh, l.tetto_velocita_kmh, frenando_, c.leva_freno_continuo,
                c.pressione_condotta, stato_e444r.e444r_combinazione, stato_mezzo.posizione_combinatore, c.ir_chiuso,
                l.codice_rs, l.attesa_riconoscimento_rs, l.frenatura_rs, l.intervento_velocita_rs, c.spia_rec,
                l.treno_avanti_posizione, l.treno_avanti_velocita * 3.6, l.treno_avanti_occupazione);
  // Standing: at a station, at a signal, or at the end.
  if (v == 0) {
    ++fermo_da_;
    int32_t k = 0;
    const record_stazione* S = prossima_fermata(k);
    const bool in_stazione = S != nullptr && l.fermata_effettuata == 1 && x > S->inizio && x < S->fine + 20;
    if (in_stazione) {
      fermate_fatte_.push_back(k);
      r_.fermate.push_back({k, S->nome, l.errore_fermata, x, c.orologio});
      if (stampa_)
        std::printf("[ run      ] stop %d %s at %.1f m, error %.1f m, %02d:%02d:%02d\n", k, S->nome.c_str(), x,
                    l.errore_fermata, c.orologio_ore, c.orologio_minuti, c.orologio_secondi);
      if (stazione_successiva(k) == nullptr || stazione_successiva(k)->tipo == 0) arrivato_ = true;
    }
    const record_stazione* qui = stazione_da_indice(c.stazione_corrente);
    const bool partenza_consentita =
        (qui == nullptr || x > qui->fine + 20 || x < qui->inizio ||
         (l.sosta_terminata == 1 && l.attesa_terminata == 1 && segnale_partenza_aperto(gruppo_partenza(*qui)) &&
         porte_bloccate())) &&
        distanza_arresto > mezzo_.avvio_minimo_m && ammessa > 5 * kmh;
    // The brake test asked for at the station: released, applied, released again.
    if (l.stato_prova_freno >= 2) {
      trazione(false, n);
      freno_verso(l.stato_prova_freno == 3 ? 3.9 : 5.0);
      return;
    }
    // The regulation lever back to zero: a start notches up with the lever, not at once.
    leva_giu_.tieni(stato_mezzo.leva_regolazione_avviamento > 0.01 && !trazione_);
    if (arrivato_ || !partenza_consentita || fermo_da_ < 25) {
      trazione(false, n);
      freno_verso(4.0);
      rilascio_da_ = -1;
      return;
    }
    // Off: release the brake, then traction once the pipe is charged.
    if (rilascio_da_ < 0) rilascio_da_ = n;
    freno_verso(5.04);
    frenando_ = false;
    trazione_ = avvio_da_fermo_ = ir && c.pressione_condotta > 4.85 && n - rilascio_da_ > mezzo_.attesa_avvio;
    trazione(trazione_, n);
    return;
  }
  fermo_da_ = 0;
  // Rolling back (a start that did not take on a rising gradient): no traction, the brake on; a
  // little while the traction takes up, where the family allows it.
  if (v < 0 && !(avvio_da_fermo_ && v > -mezzo_.arretramento_avvio)) {
    trazione(false, n);
    freno_verso(3.9);
    return;
  }
  // Rolling while the brake test or the dwell is not over (a release on a gradient): no traction,
  // the brake on again except where the test wants it released.
  const record_stazione* qui = stazione_da_indice(c.stazione_corrente);
  const bool sosta_in_corso = qui != nullptr && l.fermata_effettuata == 1 && x > qui->inizio && x < qui->fine + 20 &&
                              (l.sosta_terminata == 0 || l.attesa_terminata == 0);
  if (l.stato_prova_freno >= 1 || sosta_in_corso) {
    trazione(false, n);
    freno_verso(l.stato_prova_freno == 2 || l.stato_prova_freno == 4 ? 5.0 : 3.9);
    return;
  }
  leva_giu_.tieni(false);

  // A stop that the gentle brake would overrun by more than a few metres (a signal at danger seen
  // late): a full service application until the train stands. Short of that he overruns a little:
  // above 0.4 m/s2 the passengers cost more than the metres.
  if (v > 1 && distanza_arresto < 400 && v * v / (2 * std::max(distanza_arresto + 5, 0.5)) > 0.42) {
    trazione(false, n);
    frenando_ = true;
    freno_verso(3.4);
    return;
  }
  // Creeping the last metres to a stop: a light brake, enough to stand, soft for the passengers.
  if (v < 2 * kmh && distanza_arresto < 2) {
    trazione(false, n);
    frenando_ = true;
    freno_verso(4.75);
    return;
  }
  // Braking: begun when the nearest limit asks for most of the planned deceleration. The brake
  // force per tonne is kept near what the limit asks for (corrected by the deceleration felt, which
  // the gradient changes) and below what the passengers bear; the handle moves in small steps.
  // Drifting up to the limit in force here (a falling gradient): a light brake.
  const bool al_limite = v > ammessa_qui + 1 * kmh;
  if (al_limite) richiesta = std::max(richiesta, 0.08 + (v - ammessa_qui - 1 * kmh) / 2);
  if (!frenando_ && (richiesta > 0.85 * decelerazione_piano_ || al_limite)) {
    frenando_ = true;
    correzione_ = 0;
    ultima_correzione_ = n;
  }
  if (frenando_) {
    trazione(false, n);
    if (richiesta < 0.03 && v < ammessa - 2.5 * kmh) {
      frenando_ = false;
      freno_verso(5.04);
      return;
    }
    // The blocks grip harder as the speed falls, and the stop is felt: less force near it. What the
    // passengers feel is the deceleration: on a falling gradient the brake may pull harder.
    const double massa = stato_convoglio.massa_treno;
    const double pendenza = massa > 0 ? stato_mezzo.forza_pendenza / massa : 0;  // m/s2, a fall positive
    const double forza_massima =
        (v < 15 * kmh ? 0.3 : v < 30 * kmh ? 0.33 : forza_massima_) + std::max(0.0, pendenza);
    const double b = massa > 0 ? stato_mezzo.forza_frenatura / massa : 0;
    // The handle at the pipe pressure that gives the force asked for (about 1.1 m/s2 per bar): the
    // gradient he reads on the panel taken off on a climb and added on a fall, and the rest
    // corrected slowly by what is felt: the running resistance and the blocks' grip.
    if (n - ultima_correzione_ >= 12) {
      ultima_correzione_ = n;
      if (b > 0.05) correzione_ = std::clamp(correzione_ + 0.03 * (richiesta - decelerazione), -0.15, 0.15);
      // Falling behind what the limit asks for: no less force than it asks.
      if (richiesta > decelerazione + 0.05) correzione_ = std::max(correzione_, 0.0);
    }
    if (b > forza_massima + 0.01 && n - ultima_guardia_ >= 3) {
      ultima_guardia_ = n;
      correzione_ = std::max(-0.15, correzione_ - 0.02);
    }
    const double obiettivo = std::clamp(richiesta + pendenza + correzione_, 0.0, forza_massima);
    leva_obiettivo_ = obiettivo < 0.02 ? 5.04 : 4.9 - obiettivo / 1.1;
    leva_obiettivo_ = std::clamp(leva_obiettivo_, 3.4, 5.04);
    if (std::getenv("HALVICO_CORSA_FRENO") && n % 25 == 0)
      std::printf("FRENO %.0f %.1f req %.3f dec %.3f b %.3f corr %.3f leva %.2f/%.2f pipe %.2f\n", x, v / kmh, richiesta,
                  decelerazione, b, correzione_, leva_obiettivo_, c.leva_freno_continuo, c.pressione_condotta);
    freno_verso(leva_obiettivo_);
    return;
  }
  freno_verso(5.04);
  // Traction below the admitted speed, coasting close to it.
  // Not rolling slowly: the controller would notch up too fast for the passengers.
  if (v > 15 * kmh) avvio_da_fermo_ = false;
  if (v < ammessa - 5 * kmh && c.pressione_condotta > 4.8 && (v > 12 * kmh || avvio_da_fermo_)) trazione_ = true;
  if (v < 12 * kmh && !avvio_da_fermo_) trazione_ = false;
  // Not above a lower limit close ahead: the traction takes a while to wind down, and the train
  // gains what it gains in the meantime (some 4 s at the present acceleration).
  const double guadagno = std::max(0.0, -decelerazione) * 4;
  if (v + guadagno > std::min(ammessa, ammessa_vicina) - 1.5 * kmh || !ir) trazione_ = false;
  trazione(trazione_, n);
}

std::map<std::string, fs::file_time_type> istantanea(const std::string& cartella) {
  std::map<std::string, fs::file_time_type> v;
  std::error_code ec;
  for (auto it = fs::recursive_directory_iterator(cartella, ec); it != fs::recursive_directory_iterator();
       it.increment(ec)) {
    if (ec) break;
    if (it->is_regular_file()) v[fs::relative(it->path(), cartella).generic_string()] = it->last_write_time();
  }
  return v;
}

}  // namespace

risultato_corsa_intera corsa_intera(const opzioni_corsa_intera& o) {
  risultato_corsa_intera r;
  DominiInCorsa domini;
  CartellaProgramma cartella;
  // The line's scenario files, and the line as the one the start-up loads.
  cartella.usa_linea(o.linea, o.scenario);
  if (o.prepara_cartella) o.prepara_cartella(cartella);

  platform::set_screen_source([] { return platform::ScreenInfo{1280, 1024, 32}; });
  enum class Fase { avvio, gara, preparazione, guida, fine };
  Fase fase = Fase::avvio;
  bool terminata = false;
  platform::set_box_responder([&](const platform::BoxRecord& b) {
    r.messaggi.push_back(b.text);
    if (o.stampa)
      std::printf("[ run      ] box at %.0f m, %.1f km/h, ceiling %d: %s\n", stato_corsa.posizione_treno,
                  stato_corsa.velocita_treno * 3.6, stato_linea.tetto_velocita_kmh, b.text.c_str());
    // The end-of-run message: the run is over.
    if ((fase == Fase::preparazione || fase == Fase::guida) && stato_corsa.pausa == -1 && !terminata &&
        b.buttons == platform::BoxButtons::YesNo) {
      terminata = true;
      r.esito = b.text;
    }
    return platform::BoxAnswer{platform::kBoxYes, ""};
  });
  TickFotogrammi tick;
  // Paused (the end-of-run report) no frame is counted: the clock then moves a millisecond a read.
  platform::set_tick_source([&] {
    if (stato_corsa.pausa == -1) ++tick.ms;
    return tick.leggi();
  });
  // The lamps that blink on the time of day blink on the simulated clock too.
  platform::set_time_of_day_source([&] { return 12 * 3600.0 + tick.ms / 1000.0; });
  platform::set_random_source([] { return 0.5; });
  const auto prima = istantanea(cartella.path());
  // The sound device plays on the simulated clock: a frame's worth of the mix is pulled each frame.
  stato_suoni.oggetto_directsound = platform::SoundMixer::open_manual();

  int visti = 0;
  double orologio_inizio = 0;
  Macchinista macchinista(r, o.stampa, o.mezzo);
  SequenzaPassi preparazione(o.mezzo.preparazione ? o.mezzo.preparazione() : passi_preparazione_e444r(true));
  const std::string tipo_mezzo = o.mezzo.tipo_mezzo.empty() ? "444R" : o.mezzo.tipo_mezzo;
  platform::Surface& vista = vista_immagine();
  double penalita_prima[3] = {0, 0, 0};
  int ultimo_fotogramma_penalita[3] = {-10, -10, -10};

  auto termina = [&](const std::string& esito) {
    if (r.esito.empty()) r.esito = esito;
    fase = Fase::fine;
    stato_corsa.fine_ciclo_guida = 1;
    stato_corsa.tipo_mezzo.clear();
  };

  platform::Timer utente("utente");
  utente.set_interval(static_cast<int32_t>(fotogramma_ms));
  // Escape given over the report: pressed again while the program goes on, since a window still
  // open over the view (a written order in the document viewer) takes the first one.
  int chiamate_dopo_esc = -1;
  utente.on_timer = [&] {
    StatoCorsa& c = stato_corsa;
    // The speed recorder's chart, offered at the end of a recorded run: looked at and left by its
    // exit button, keeping nothing (the name box answered with nothing).
    if (stato_documenti.zona_modo == 1 && controlli_form1().Picture12.visible()) {
      controlli_form1().Command19.click();
      return;
    }
    if (fase == Fase::fine) {
      if (chiamate_dopo_esc >= 0 && ++chiamate_dopo_esc % 25 == 0 && c.pausa == -1) {
        tasto(platform::VK_ESCAPE, 0, true);
        tasto(platform::VK_ESCAPE, 0, false);
      }
      return;
    }
    if (terminata) {
      termina(r.esito);
      return;
    }
    // The end of the scenario: its report is written over the paused view.
    if (c.tempo_fine_scenario > 5.8 && !vista.recording()) vista.start_recording();
    if (c.tempo_fine_scenario > 6 && c.pausa == -1 && c.richiesta_carica_scenario == -1) {
      for (const platform::DrawCall& d : vista.stop_recording())
        if (d.primitive == platform::Primitive::DrawText) r.testi_rapporto.push_back(d.text);
      // The report asks the scenario to load again, which brings the vehicle back: the run is left
      // the user's way, Escape over the report and yes to the question whether to quit.
      if (r.esito.empty()) r.esito = "fine scenario";
      fase = Fase::fine;
      chiamate_dopo_esc = 0;
      tasto(platform::VK_ESCAPE, 0, true);
      tasto(platform::VK_ESCAPE, 0, false);
      return;
    }
    if (c.tipo_mezzo != tipo_mezzo || c.pausa != 0 || c.fine_ciclo_guida == 1) return;
    if (stato_suoni.oggetto_directsound)
      stato_suoni.oggetto_directsound->advance(static_cast<int>(platform::kMixRate * fotogramma_ms / 1000));
    if (++visti < 5) return;
    switch (fase) {
      case Fase::avvio:
        if (o.gara) {
          controlli_form1().gara_.click();
          fase = Fase::gara;
          return;
        }
        fase = Fase::preparazione;
        break;
      case Fase::gara:
        if (c.modalita_gara != -1) {
          termina("bloccata: the competition did not start");
          return;
        }
        fase = Fase::preparazione;
        break;
      default:
        break;
    }
    if (r.fotogrammi == 0) {
      orologio_inizio = c.orologio;
      penalita_prima[0] = c.penalita_servizio;
      penalita_prima[1] = c.penalita_conduzione;
      penalita_prima[2] = c.penalita_linea;
    }
    ++r.fotogrammi;
    const double secondi = r.fotogrammi * dt;
    r.velocita_massima_kmh = std::max(r.velocita_massima_kmh, c.velocita_treno * 3.6);
    // The penalties as the three counters grow, one entry per stretch of frames.
    const double adesso[3] = {c.penalita_servizio, c.penalita_conduzione, c.penalita_linea};
    for (int i = 0; i < 3; ++i) {
      const double d = adesso[i] - penalita_prima[i];
      penalita_prima[i] = adesso[i];
      if (d <= 0) continue;
      if (!r.penalita.empty() && r.penalita.back().contatore == i && ultimo_fotogramma_penalita[i] == r.fotogrammi - 1) {
        r.penalita.back().punti += d;
      } else {
        r.penalita.push_back({i, d, c.posizione_treno, c.orologio});
        if (o.stampa)
          std::printf("[ run      ] penalty on counter %d at %.0f m, %02d:%02d:%02d: %.2f\n", i, c.posizione_treno,
                      c.orologio_ore, c.orologio_minuti, c.orologio_secondi, d);
      }
      ultimo_fotogramma_penalita[i] = r.fotogrammi;
    }

    if (o.mezzo.porte) o.mezzo.porte(r.fotogrammi);
    if (fase == Fase::preparazione) {
      if (!preparazione.fotogramma(secondi)) {
        if (preparazione.fallita()) {
          termina(std::string("bloccata: readying at \"") + preparazione.dove() + "\"");
          return;
        }
        fase = Fase::guida;
      }
    } else if (fase == Fase::guida) {
      macchinista.fotogramma(r.fotogrammi);
    }
    if (o.per_fotogramma) o.per_fotogramma(r.fotogrammi);
    // A save at any moment of the run could be opened again: every value of the run state lies
    // within its domain.
    domini.fotogramma(r.fotogrammi);
    r.durata_simulata_s = c.orologio - orologio_inizio;
    r.posizione_finale = c.posizione_treno;
    if (secondi > o.durata_massima_s) termina("bloccata: out of time at " + std::to_string(c.posizione_treno) + " m");
  };

  const auto inizio = std::chrono::steady_clock::now();
  utente.set_enabled(true);
  avvio_programma();
  while (passo_ciclo_principale()) {
  }
  utente.set_enabled(false);
  chiudi_finestre();  // a written order left in the document viewer
  r.secondi_reali = std::chrono::duration<double>(std::chrono::steady_clock::now() - inizio).count();
  if (vista.recording()) vista.stop_recording();
  platform::set_tick_source({});
  platform::set_time_of_day_source({});
  platform::set_random_source({});

  const StatoCorsa& c = stato_corsa;
  r.penalita_servizio = c.penalita_servizio;
  r.penalita_conduzione = c.penalita_conduzione;
  r.penalita_linea = c.penalita_linea;
  r.totale_penalita = static_cast<int32_t>(std::trunc(c.penalita_servizio)) +
                      static_cast<int32_t>(std::trunc(c.penalita_conduzione)) +
                      static_cast<int32_t>(std::trunc(c.penalita_linea));
  for (const auto& [nome, ora] : istantanea(cartella.path())) {
    const auto p = prima.find(nome);
    if (p == prima.end() || p->second != ora) r.file_scritti.push_back(nome);
  }
  if (cartella.exists("punteggio.txt")) r.punteggio = cartella.read("punteggio.txt");
  if (o.stampa) {
    std::printf("[ run      ] %s: %d frames, %.0f s simulated in %.2f s (%.1fx real time)\n", r.esito.c_str(),
                r.fotogrammi, r.durata_simulata_s, r.secondi_reali,
                r.secondi_reali > 0 ? r.durata_simulata_s / r.secondi_reali : 0.0);
    std::printf("[ run      ] penalties: service %.2f, driving %.2f, line %.2f, total %d\n", r.penalita_servizio,
                r.penalita_conduzione, r.penalita_linea, r.totale_penalita);
    std::printf("[ run      ] run state held to its domains %d times in %.2f s\n", domini.controlli(),
                domini.secondi());
  }

  // What the run changed in the shell's controls goes back to the start values.
  ControlliForm1& f = controlli_form1();
  stato_corsa.modalita_gara = 0;
  f.v_tollerante.click();
  for (platform::MenuItem* m : {&f.treno_, &f.file_, &f.opzioni_}) m->set_enabled(true);
  menu_attiva();
  zona_menu_nuova_registrazione();
  return r;
}

double verifica_fermate(const risultato_corsa_intera& r, size_t numero, double errore_massimo) {
  const auto& stazioni = stato_linea.scenario.stazioni;
  EXPECT_EQ(r.fermate.size(), numero);
  double punti = 0;
  for (size_t i = 0; i < r.fermate.size() && i + 2 < stazioni.size(); ++i) {
    const fermata_corsa& f = r.fermate[i];
    const record_stazione& S = stazioni[i + 2];
    SCOPED_TRACE(S.nome);
    EXPECT_EQ(f.numero, static_cast<int32_t>(i + 2));
    EXPECT_EQ(f.nome, S.nome);
    EXPECT_GT(f.posizione, S.inizio);
    EXPECT_LT(f.posizione, S.fine);
    EXPECT_GE(f.errore_m, 0);
    EXPECT_LE(f.errore_m, errore_massimo);
    punti += std::max(0.0, f.errore_m - 10);
  }
  return punti;
}

void verifica_rapporto_e_punteggio(const risultato_corsa_intera& r, const std::string& treno,
                                   const std::string& percorso, double partenza_m) {
  auto riportato = [&r](const std::string& t) {
    for (const std::string& x : r.testi_rapporto)
      if (x.find(t) != std::string::npos) return true;
    return false;
  };
  // The arrival is the second the train came to stand, which the harness sees a frame later.
  int32_t ore = -1, minuti = -1, secondi = -1;
  for (const std::string& x : r.testi_rapporto)
    if (x.rfind("Arrivo  ", 0) == 0) std::sscanf(x.c_str(), "Arrivo  %d : %d : %d", &ore, &minuti, &secondi);
  if (!r.fermate.empty()) {
    EXPECT_NEAR(3600 * ore + 60 * minuti + secondi, r.fermate.back().orologio, 1.0);
  }
  const std::string ora = std::to_string(ore) + " : " + std::to_string(minuti) + " : " + std::to_string(secondi);
  const std::string totale = std::to_string(r.totale_penalita);
  const std::string servizio = std::to_string(static_cast<int32_t>(r.penalita_servizio));
  const std::string conduzione = std::to_string(static_cast<int32_t>(r.penalita_conduzione));
  const std::string linea = std::to_string(static_cast<int32_t>(r.penalita_linea));
  EXPECT_TRUE(riportato("Arrivo  " + ora + "  fine corsa")) << ora;
  EXPECT_TRUE(riportato(" di servizio:  " + servizio));
  EXPECT_TRUE(riportato(" di condotta:  " + conduzione));
  EXPECT_TRUE(riportato(" di linea:  " + linea));
  EXPECT_TRUE(riportato(" totali:  " + totale));
  EXPECT_TRUE(riportato("Scenario concluso."));

  const double distanza = stato_linea.distanza_percorsa;
  EXPECT_NEAR(distanza, r.posizione_finale - partenza_m, 2.0);
  const std::string codice = std::to_string(gara_cifra_risultato(gara_cifra_punteggio(r.totale_penalita, distanza))) +
                             std::to_string(gara_cifra_risultato(gara_valore_controllo_nomi()));
  const std::vector<std::string> righe = {" Treno: " + treno + "\r\n",
                                          " Percorso: " + percorso + "\r\n",
                                          " Ora di arrivo: " + ora + "\r\n",
                                          " di condotta: " + conduzione + "\r\n",
                                          " di linea: " + linea + "\r\n",
                                          " totali: " + totale + "\r\n",
                                          " Distanza percorsa (m): " + std::to_string(static_cast<int32_t>(distanza)) +
                                              "\r\n",
                                          " Codice risultato: " + codice + "\r\n"};
  size_t da = 0;
  for (const std::string& riga : righe) {
    const size_t i = r.punteggio.find(riga, da);
    EXPECT_NE(i, std::string::npos) << riga << " in\n" << r.punteggio;
    if (i != std::string::npos) da = i;
  }
  EXPECT_NE(std::find(r.file_scritti.begin(), r.file_scritti.end(), "punteggio.txt"), r.file_scritti.end());
  // Escape over the report and yes to the question: the program ends there.
  ASSERT_FALSE(r.messaggi.empty());
  EXPECT_EQ(r.messaggi.back(), "Uscire dal programma?");
}

}  // namespace halvico_test
