#include "support/mano_in_moto.h"

#include <vector>

#include "base/stato_corsa.h"
#include "platform/clock.h"
#include "platform/keys.h"
#include "support/guida_e646.h"
#include "support/guida_prova.h"
#include "vehicles/e444r/stato_e444r.h"
#include "vehicles/e646/e646.h"
#include "vehicles/stato_mezzo.h"
#include "vehicles/taf/stato_taf.h"

namespace halvico_test {

namespace {

constexpr double velocita_tetto_kmh = 100;

double kmh() { return stato_corsa.velocita_treno * 3.6; }

// The TAF as its demo scenario made ready to go starts it: compressors, the independent brake
// released, the pipe charged, reverser forward, the manual torque lever up to half.
std::vector<passo_guida> passi_unita_pronta() {
  return {
      {"compressori", 'C', 0, false, [] { return stato_mezzo.interruttore_cd == 1; }, 10},
      {"freno continuo in marcia", 'V', 0, true, [] { return stato_corsa.leva_freno_continuo >= 5.0; }, 200},
      {"freno moderabile sfrenato", 'X', 0, true, [] { return stato_mezzo.leva_freno_moderabile <= 0; }, 200},
      {"condotta carica", 0, 0, false, [] { return stato_corsa.pressione_condotta > 4.8; }, 3000},
      {"invertitore avanti", 'A', 0, false, [] { return stato_mezzo.invertitore == 1; }, 100},
      {"coppia su", platform::VK_UP, 0, true, [] { return stato_taf.leva_coppia_manuale >= 0.5; }, 400},
  };
}

// The E.646 readied from cold by its keys, reverser forward.
std::vector<passo_guida> passi_e646() {
  std::vector<passo_guida> passi = passi_preparazione_e646();
  passi.push_back({"invertitore avanti", 'A', 0, false, [] { return stato_mezzo.invertitore == 1; }, 100});
  return passi;
}

}  // namespace

ManoInMoto::ManoInMoto() = default;
ManoInMoto::~ManoInMoto() = default;

std::string ManoInMoto::dove() const {
  if (passi_ && passi_->fallita()) return passi_->dove();
  return tipo_.empty() ? "" : "tipo " + tipo_;
}

bool ManoInMoto::tick() {
  const StatoCorsa& c = stato_corsa;
  ++n_;
  if (n_ == 1) {
    tipo_ = c.tipo_mezzo;
    inizio_ = platform::monotonic_seconds();
    if (tipo_ == "646") {
      passi_ = std::make_unique<SequenzaPassi>(passi_e646());
      mano_ = mano_e646();
    }
    if (tipo_ == "TAF") passi_ = std::make_unique<SequenzaPassi>(passi_unita_pronta());
    if (tipo_ == "444R") {
      // Live and charged in one go; reverser forward and the regulation lever rising.
      locomotiva_in_linea();
      stato_e444r.comando_invertitore = 1;
      stato_e444r.velocita_leva_regolazione_avviamento = 0.5;
      stato_e444r.leva_regolazione_avviamento_trascinamento = 1e6;
      return true;
    }
    if (!passi_) return false;
  }
  if (tipo_ == "444R") {
    // Series once the reverser is over, parallel from the full-field series notch, coasting from the
    // ceiling.
    StatoE444r& e = stato_e444r;
    if (stato_mezzo.invertitore == 1 && e.e444r_combinazione_richiesta == 0) e.e444r_combinazione_richiesta = 2;
    if (stato_mezzo.leva_regolazione_avviamento >= 0.7) e.velocita_leva_regolazione_avviamento = 0;
    if (stato_mezzo.posizione_combinatore == 45) e.e444r_combinazione_richiesta = 4;
    if (kmh() >= velocita_tetto_kmh) e.e444r_combinazione_richiesta = 0;
    return true;
  }
  if (!passi_->finita()) {
    // A step a 40 ms frame, as the steps' bounds count them (the timer ticks every 20 ms).
    if (n_ % 2 == 0) passi_->fotogramma(platform::monotonic_seconds() - inizio_);
    return !passi_->fallita();
  }
  if (tipo_ == "646") {
    // Notched up as a driver starts a train, back to zero at the ceiling.
    if (!sfrenato_) sfrenato_ = stato_mezzo.pressione_cilindri_1 < 0.05;
    if (sfrenato_ && n_ % 5 == 0) mano_.trazione(kmh() < velocita_tetto_kmh, n_ / 5);
    return true;
  }
  // The torque lever back to zero at the ceiling.
  const bool giu = kmh() >= velocita_tetto_kmh && stato_taf.leva_coppia_manuale > 0;
  if (giu != giu_) tasto(platform::VK_DOWN, 0, giu);
  giu_ = giu;
  return true;
}

}  // namespace halvico_test
