// The E.646's compressed air: the pantograph reservoir with the first-raise compressor and the
// cylinders of the pantographs and the main breaker (the locomotives' shared step), and the main
// reservoirs with their governor, the two compressors and their buttons, the train's main pipe, the
// air users and the safety valve. Pressure = air / volume - 1.
#include "base/funzioni_comuni.h"
#include "base/stato_corsa.h"
#include "consist/controlli_configurazione.h"
#include "consist/stato_convoglio.h"
#include "sound/stato_suoni.h"
#include "vehicles/comune/equipaggiamento_comune.h"
#include "vehicles/comune/freno_comune.h"
#include "vehicles/e646/e646.h"

namespace e646 {

void calcola_compressore_pa() {
  compressore_pa_locomotiva();
  StatoE646& e = stato_e646;
  if (stato_mezzo.pressione_serbatoio_pantografo == 0 && e.segnale_serbatoio_pantografo_vuoto != 0)
    e.segnale_serbatoio_pantografo_vuoto = 1;
}

namespace {

// The main pipe fed from the main reservoirs ("Condotta pr." on, up to 7 bar) or following the
// auxiliary reservoirs of the brake, then the train's use of it.
void condotta_principale() {
  StatoMezzo& m = stato_mezzo;
  StatoConvoglio& s = stato_convoglio;
  const double dt = stato_corsa.passo_tempo;
  const double p_r = stato_corsa.pressione_serbatoi_principali;
  const double p_c = m.pressione_condotta_principale;
  if (controlli_configurazione().Check_condotta_principale.value() == 1) {
    const double q = dt * (valore_minimo(p_r, 7.0) - p_c) * s.volume_condotta_principale * 0.2;
    if (q > 0) {
      m.aria_serbatoi_principali -= q;
      s.aria_condotta_principale += q;
    }
  } else {
    const double q = dt * (s.pressione_serbatoio_ausiliario - p_c) * 0.1 * 10000;
    if (q > 0) {
      if (p_c + 0.5 < p_r) {
        m.aria_serbatoi_principali -= 12 * dt;
        s.aria_condotta_principale += 12 * dt;
      }
      s.aria_condotta_principale += q;
      double dal_serbatoio = -q;
      aggiungi_aria_serbatoio_ausiliario(dal_serbatoio);
    }
  }
  if (p_c > 0) s.aria_condotta_principale -= s.lunghezza_treno * dt * m.consumo_condotta_principale;
}

// The air of a new notch's line contactors: 2 for notches 1-4 and 29-31, 6 for 34, 42, 45, 51, 54
// and 59.
double aria_contattori(int32_t tacca) {
  if ((tacca >= 1 && tacca <= 4) || (tacca >= 29 && tacca <= 31)) return 2;
  switch (tacca) {
    case 34: case 42: case 45: case 51: case 54: case 59: return 6;
    default: return 0;
  }
}

}  // namespace

void calcola_serbatoi_principali() {
  StatoE646& e = stato_e646;
  StatoMezzo& m = stato_mezzo;
  const StatoCorsa& c = stato_corsa;
  const double dt = c.passo_tempo;
  const double P = c.pressione_serbatoi_principali;
  const bool alimentati = e.ausiliari_alimentati == 1;
  const bool batterie = m.interruttore_batterie == 1;

  m.compressore1_in_moto = 0;
  m.compressore2_in_moto = 0;
  if (P < 8.4) e.richiesta_compressori = 1;
  if (P > 9.5) e.richiesta_compressori = 0;
  const bool automatico = e.richiesta_compressori == 1 && alimentati;
  const bool forzato = m.interruttore_cd == 1 && alimentati;
  // A compressor whose button is off never runs.
  if (e.e646_pulsante_c1 == 1 && (automatico || forzato)) m.compressore1_in_moto = 1;
  if (e.e646_pulsante_c2 == 1 && (automatico || forzato)) m.compressore2_in_moto = 1;
  const int in_moto = m.compressore1_in_moto + m.compressore2_in_moto;
  m.aria_serbatoi_principali += in_moto * m.portata_compressori * 0.5 * dt * 50 / (P + 50);

  condotta_principale();

  if (stato_suoni.comando_tromba != 0 && batterie) m.aria_serbatoi_principali -= 5 * dt;
  if (m.comando_fischio != 0) m.aria_serbatoi_principali -= 5 * dt;
  if ((m.comando_sabbiere != 0 && batterie) || m.suono_sabbia_attivo == 1)
    m.aria_serbatoi_principali -= 5 * dt;

  if (P > 5.5) {
    const bool cem_in_moto =
        (e.cem_non_allineato == 0 && e.e646_combinazione_obiettivo != e.e646_combinazione) ||
        (e.cem_non_allineato == 1 && e.posizione_cem != e.posizione_cem_obiettivo && batterie);
    if (cem_in_moto) m.aria_serbatoi_principali -= 5 * dt;
    if (m.posizione_combinatore > m.posizione_combinatore_precedente)
      m.aria_serbatoi_principali -= aria_contattori(m.posizione_combinatore);
  }

  valvola_sicurezza_serbatoi(P, 10.2, 9.8);

  ricalcola_serbatoi_principali();
}

}  // namespace e646
