// The TAF's air: the main compressors with their governor, the main reservoirs and the main pipe
// along the train, the horn's, whistle's and sanders' air, the safety valve and the suspensions
// lamp; the auxiliary compressor of the first raise with the pantograph reservoir and the two small
// cylinders it feeds; air in and out of the brake pipe and the auxiliary reservoirs.
#include "base/stato_corsa.h"
#include "consist/stato_convoglio.h"
#include "sound/stato_suoni.h"
#include "vehicles/comune/equipaggiamento_comune.h"
#include "vehicles/taf/taf.h"

namespace taf {

namespace {

// The governor's thresholds and the safety valve's (bar).
constexpr double avvio_compressori = 8, arresto_compressori = 9;
constexpr double apertura_valvola = 9.6, chiusura_valvola = 9.2;
// The suspensions lamp lights above and goes out below (bar).
constexpr double sospensioni_accese = 5.7, sospensioni_spente = 5.3;
// Each user takes this air a second from the main reservoirs.
constexpr double consumo_utente = 5;
// The auxiliary compressor runs this long for one request (s), and stops earlier at this pressure
// of the pantograph reservoir (bar); a request during the start-up holds the start-up (s).
constexpr double durata_compressore_ausiliario = 240, arresto_compressore_ausiliario = 5.5;
constexpr double attesa_primo_alzamento = 20;

}  // namespace

void calcola_serbatoi_principali() {
  StatoMezzo& m = stato_mezzo;
  StatoTaf& t = stato_taf;
  const double dt = stato_corsa.passo_tempo;
  const double p = stato_corsa.pressione_serbatoi_principali;
  const int32_t stadio = stato_corsa.stadio_servizi_ausiliari;
  const bool batterie = m.interruttore_batterie == 1;

  // Governor: compressor 2 starts with compressor 1 only when asked for since the desk key went on.
  if (p < avvio_compressori && stadio == 4) {
    m.compressore1_in_moto = 1;
    if (t.richiesta_compressore == 1) m.compressore2_in_moto = 1;
  }
  if (p > arresto_compressori) t.richiesta_compressore = 0;
  if (p > arresto_compressori || stadio < 4) m.compressore1_in_moto = m.compressore2_in_moto = 0;
  if (m.interruttore_cd == 1 && stadio == 4) m.compressore1_in_moto = m.compressore2_in_moto = 1;

  for (int32_t in_moto : {m.compressore1_in_moto, m.compressore2_in_moto})
    if (in_moto == 1) m.aria_serbatoi_principali += m.portata_compressori * 0.5 * dt * 50 / (p + 50);

  alimenta_condotta_principale(p);
  consuma_condotta_principale();

  // Horn and sanders need the battery; the whistle does not. The anti-slip sanding takes air too.
  const bool tromba = stato_suoni.comando_tromba != 0 && batterie;
  const bool sabbiere = m.stato_assi[0] == 1 || (m.comando_sabbiere != 0 && batterie);
  for (bool utente : {tromba, m.comando_fischio != 0, sabbiere})
    if (utente) m.aria_serbatoi_principali -= consumo_utente * dt;

  valvola_sicurezza_serbatoi(p, apertura_valvola, chiusura_valvola);
  ricalcola_serbatoi_principali();

  const double p_nuova = stato_corsa.pressione_serbatoi_principali;
  if (t.spia_sospensioni == 0 && p_nuova > sospensioni_accese) t.spia_sospensioni = 1;
  else if (t.spia_sospensioni == 1 && p_nuova < sospensioni_spente) t.spia_sospensioni = 0;
}

void calcola_compressore_pa() {
  StatoMezzo& m = stato_mezzo;
  StatoTaf& t = stato_taf;
  const double dt = stato_corsa.passo_tempo;
  const bool batterie = m.interruttore_batterie == 1;

  stato_suoni.compressore_ausiliario_in_moto = 0;
  if (t.tempo_compressore_ausiliario > 0) {
    stato_suoni.compressore_ausiliario_in_moto = 1;
    passo_compressore_ausiliario();
  }
  alimenta_serbatoio_pantografo();

  const double p_pa = m.pressione_serbatoio_pantografo;
  aggiorna_cilindro_aria(m.cilindro_pantografo1, m.interruttore_t1 == 1 && batterie, p_pa);
  aggiorna_cilindro_aria(m.cilindro_ir, m.comando_chiusura_ir == 1 && stato_corsa.ir_chiuso == 0 && batterie, p_pa);

  // The first-raise request: during the start-up it holds the start-up; otherwise, with the desk key
  // in and the battery on, it runs the auxiliary compressor.
  int32_t& richiesta = t.interruttore_primo_alzamento;
  if (t.avviamento_in_corso == 1 && richiesta == 1) {
    t.tempo_attesa_avviamento = attesa_primo_alzamento;
    richiesta = 0;
  }
  if (m.chiave_banco == 1 && batterie && t.tempo_compressore_ausiliario <= 0 && richiesta == 1) {
    t.tempo_compressore_ausiliario = durata_compressore_ausiliario;
    richiesta = 0;
  }
  if (t.tempo_compressore_ausiliario > 0) t.tempo_compressore_ausiliario -= dt;
  if (p_pa > arresto_compressore_ausiliario || !batterie) {
    t.tempo_compressore_ausiliario = 0;
    richiesta = 0;
  }
}

void aggiungi_aria_condotta(double& quantita) {
  StatoConvoglio& s = stato_convoglio;
  aggiungi_aria(s.aria_condotta, s.volume_condotta, stato_corsa.pressione_condotta, quantita);
}

void aggiungi_aria_serbatoio_ausiliario(double& quantita) {
  StatoConvoglio& s = stato_convoglio;
  aggiungi_aria(s.aria_serbatoio_ausiliario, s.volume_serbatoio_ausiliario, s.pressione_serbatoio_ausiliario, quantita);
}

}  // namespace taf
