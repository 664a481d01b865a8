// The compressed-air supply: the governor of the two main compressors, the main reservoirs' air
// users, the safety valve and the train's main pipe ("Condotta pr." on: fed from the reservoirs up
// to 7 bar; off: following the brake's auxiliary reservoir). Pressure = air / volume - 1.
#include "consist/controlli_configurazione.h"
#include "consist/stato_convoglio.h"
#include "base/funzioni_comuni.h"
#include "base/stato_corsa.h"
#include "sound/stato_suoni.h"
#include "vehicles/e444r/e444r_interno.h"
#include "vehicles/comune/equipaggiamento_comune.h"

namespace e444r {

void calcola_serbatoi_principali() {
  StatoMezzo& m = stato_mezzo;
  StatoCorsa& c = stato_corsa;
  StatoConvoglio& s = stato_convoglio;
  const double dt = c.passo_tempo;
  const double p_r = c.pressione_serbatoi_principali;
  const double p_c = m.pressione_condotta_principale;
  const bool stadio_pieno = c.stadio_servizi_ausiliari == 4;
  const bool batterie = m.interruttore_batterie != 0;

  // Governor: on below 8.4 bar, off above 9.5 bar; the CD switch keeps them on.
  if (p_r < 8.4 && stadio_pieno) m.compressore1_in_moto = m.compressore2_in_moto = 1;
  if (p_r > 9.5 || c.stadio_servizi_ausiliari < 4) m.compressore1_in_moto = m.compressore2_in_moto = 0;
  if (m.interruttore_cd == 1 && stadio_pieno) m.compressore1_in_moto = m.compressore2_in_moto = 1;

  if (m.compressore1_in_moto == 1)
    m.aria_serbatoi_principali += dt * m.portata_compressori * 50 / (p_r + 50);

  if (controlli_configurazione().Check_condotta_principale.value() == 1) {
    alimenta_condotta_principale(p_r);
  } else {
    double q = (s.pressione_serbatoio_ausiliario - p_c) * dt * 0.1 * 10000;
    if (q > 0) {
      if (p_c + 0.5 < p_r) {
        s.aria_condotta_principale += 12 * dt;
        m.aria_serbatoi_principali -= 12 * dt;
      }
      s.aria_condotta_principale += q;
      double tolta = -q;
      aggiungi_aria_serbatoio_ausiliario(tolta);
    }
  }

  consuma_condotta_principale();

  // Horn and sanders need the batteries; the whistle does not.
  if (stato_suoni.comando_tromba != 0 && batterie) m.aria_serbatoi_principali -= 5 * dt;
  if (m.comando_fischio != 0) m.aria_serbatoi_principali -= 5 * dt;
  if ((m.comando_sabbiere != 0 && batterie) || m.suono_sabbia_attivo == 1)
    m.aria_serbatoi_principali -= 5 * dt;

  // Electro-pneumatic switching.
  if (m.posizione_combinatore > m.posizione_combinatore_precedente) m.aria_serbatoi_principali -= 2;
  if (stato_e444r.passo_indebolimento != stato_e444r.passo_indebolimento_precedente && batterie)
    m.aria_serbatoi_principali -= 1;

  valvola_sicurezza_serbatoi(p_r, 10.2, 9.8);
  ricalcola_serbatoi_principali();
}

}  // namespace e444r
