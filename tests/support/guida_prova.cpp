#include "support/guida_prova.h"

#include "consist/stato_convoglio.h"
#include "line/stato_linea.h"
#include "shell/stato_corsa.h"
#include "sound/stato_suoni.h"
#include "vehicles/e444r/stato_e444r.h"
#include "vehicles/stato_mezzo.h"

namespace halvico_test {

uint32_t TickFotogrammi::leggi() {
  if (stato_corsa.contatore_fotogrammi != visto) {
    visto = stato_corsa.contatore_fotogrammi;
    ms += fotogramma_ms;
    letture = 0;
  } else if (++letture > 20000) {
    ms += 1;
    letture = 0;
  }
  return ms;
}

void locomotiva_in_linea() {
  StatoCorsa& c = stato_corsa;
  StatoMezzo& m = stato_mezzo;
  StatoConvoglio& s = stato_convoglio;
  m.interruttore_t1 = m.interruttore_t1_disegnato = 1;
  c.pantografo1_alzato = 1;
  m.volume_serbatoio_pantografo = 1;
  m.aria_serbatoio_pantografo = 9;
  m.pressione_serbatoio_pantografo = 8;
  m.interruttore_batterie_precedente = 1;
  m.interruttore_batterie = 1;
  m.interruttore_cc = 1;
  stato_e444r.interruttore_bipolare = 1;
  m.carica_batterie = 90;
  m.capacita_batterie = 200;
  m.soglia_batterie = 16;
  stato_suoni.tensione_batterie = 27;
  m.tensione_circuito_batterie = 27;
  m.interruttore_gs = 1;
  c.ir_chiuso = 1;
  stato_e444r.circuito_trazione_abilitato = 1;
  m.pressione_condotta_principale = 7;
  s.aria_condotta_principale = 8 * s.volume_condotta_principale;
  c.stadio_servizi_ausiliari = 4;
  m.volume_serbatoi_principali = 570;
  m.portata_compressori = 42;
  m.aria_serbatoi_principali = 10 * m.volume_serbatoi_principali;
  c.pressione_serbatoi_principali = 9;
  s.aria_condotta = 6 * s.volume_condotta;
  c.pressione_condotta = 5;
  s.aria_serbatoio_ausiliario = 6 * s.volume_serbatoio_ausiliario;
  s.pressione_serbatoio_ausiliario = 5;
  m.pressione_barilotto = 5;
  m.pressione_riferimento_distributore = 5;
  stato_linea.tempo_colpo_riempimento = -10;
  c.leva_freno_continuo = 5;
  m.volantino_freno_a_mano = 0;
}

}  // namespace halvico_test
