// The TAF's event sounds, once a frame: the rolling background, the compressor starting and
// stopping, the test tone, the sanders, the panel's bipolar button and the unit's switching on and
// off, the pantograph, the desk and cab switches, the desk key, the main breaker, the cab-signal
// key, the arc, the safety valve, the reverser and the speed recorder. A switch sounds in the
// frame in which it differs from its copy as the cab last drew it. Also the points and rail-joint
// sounds the sound tick plays.
#include <array>
#include <string>
#include <utility>

#include "base/stato_corsa.h"
#include "line/stato_linea.h"
#include "platform/numbers.h"
#include "scenery/landscape/stato_paesaggio.h"
#include "sound/stato_suoni.h"
#include "sound/suoni.h"
#include "sound/suoni_linea.h"
#include "vehicles/comune/suoni_mezzo.h"
#include "vehicles/stato_mezzo.h"
#include "vehicles/taf/taf.h"

namespace taf {

namespace {

using comune::ferma;
using comune::suona;
using comune::suono_interruttore;
using comune::una_volta;

// A switch whose on and off sounds share one slot: the slot is made again from the on or the off
// file and played.
void interruttore_ricaricato(int32_t valore, int32_t disegnato, buffer_suono& slot, const std::string& nome) {
  if (valore == disegnato || disegnato == -1) return;
  ferma(slot);
  slot.reset();
  // A file gone since the start of the run leaves the switch silent: the run goes on.
  if (suoni_carica_wav_in_corsa(slot, comune::percorso_suono(voci().prefisso_suoni, nome + (valore == 1 ? "_on" : "_off"))))
    una_volta(slot, 0);
}

// The test switch's tone, while the battery is on and no start-up runs.
void nota_prova() {
  StatoSuoni& s = stato_suoni;
  const StatoTaf& t = stato_taf;
  if (t.taf_interruttore_test == 1) {
    if (s.suono_slittamento_attivo == 0 && stato_mezzo.interruttore_batterie == 1 && t.avviamento_in_corso == 0) {
      if (s.buffer_sl_nota) s.buffer_sl_nota->play(true);
      s.suono_slittamento_attivo = 1;
    }
  } else if (s.suono_slittamento_attivo != 0) {
    ferma(s.buffer_sl_nota);
    s.suono_slittamento_attivo = 0;
  }
}

// The sanders, asked for or after a slip, with air and the battery on.
void sabbiere() {
  StatoSuoni& s = stato_suoni;
  StatoMezzo& m = stato_mezzo;
  const bool sabbia = (m.comando_sabbiere > 0 || m.stato_assi[0] == 1) &&
                      stato_corsa.pressione_serbatoi_principali >= 4.0 && m.interruttore_batterie != 0;
  if (sabbia && m.suono_sabbia_attivo == 0) {
    if (s.buffer_sabbia) {
      s.buffer_sabbia->set_current_position(0);
      s.buffer_sabbia->play(true);
    }
    m.suono_sabbia_attivo = 1;
  } else if (!sabbia && m.suono_sabbia_attivo != 0) {
    ferma(s.buffer_sabbia);
    m.suono_sabbia_attivo = 0;
  }
}

// The desk switches and key, each heard; of the cab switches only the last that moved.
void interruttori() {
  StatoSuoni& s = stato_suoni;
  const StatoMezzo& m = stato_mezzo;
  const StatoTaf& t = stato_taf;
  buffer_suono& on = s.buffer_int_on_banco;
  buffer_suono& off = s.buffer_int_off_banco;
  suono_interruttore(m.interruttore_t1, m.interruttore_t1_disegnato, on, 0, off, 0);
  suono_interruttore(m.interruttore_t2, m.interruttore_t2_disegnato, on, 0, off, 0);
  suono_interruttore(m.interruttore_gs, m.interruttore_gs_disegnato, on, 0, off, 0);
  suono_interruttore(m.interruttore_cd, m.interruttore_cd_disegnato, on, 0, off, 0);
  suono_interruttore(m.interruttore_cc, m.interruttore_cc_disegnato, on, 0, off, 0);
  suono_interruttore(m.chiave_banco, m.chiave_banco_disegnato, s.buffer_chiudi, 0, s.buffer_apri, 0);

  const std::pair<int32_t, int32_t> cabina[] = {
      {m.interruttore_fari_bassi, m.interruttore_fari_bassi_disegnato},
      {m.interruttore_fari_alti, m.interruttore_fari_alti_disegnato},
      {t.taf_interruttore_test, t.taf_interruttore_test_disegnato},
      {t.taf_interruttore_freno_a_molla, t.taf_interruttore_freno_a_molla_disegnato}};
  const std::pair<int32_t, int32_t>* ultimo = nullptr;
  for (const auto& k : cabina)
    if (k.first != k.second && k.second != -1) ultimo = &k;
  if (ultimo) suono_interruttore(ultimo->first, ultimo->second, s.buffer_int_on, 0, s.buffer_int_off, 0);
}

}  // namespace

void suoni_eventi() {
  StatoSuoni& s = stato_suoni;
  StatoMezzo& m = stato_mezzo;
  StatoTaf& t = stato_taf;
  const StatoCorsa& c = stato_corsa;

  comune::suono_fondo();
  if (m.compressore1_in_moto != t.compressore1_sentito && t.compressore1_sentito != -1)
    una_volta(s.buffer_compressore1, 0);
  t.compressore1_sentito = m.compressore1_in_moto;
  nota_prova();
  sabbiere();

  interruttore_ricaricato(t.taf_pulsante_pannello, t.taf_pulsante_pannello_disegnato, s.buffer_bipolare, "bipolare");
  interruttore_ricaricato(t.interruttore_bipolare, t.interruttore_bipolare_disegnato, s.buffer_batterie, "batterie");
  t.interruttore_bipolare_disegnato = t.interruttore_bipolare;

  if (m.interruttore_t1_disegnato != -1)
    comune::suono_pantografo(m.movimento_pantografo1, m.cilindro_pantografo1, s.buffer_pantografo1_on,
                             s.buffer_pantografo1_off);
  interruttori();

  // The main breaker, heard while the unit's switching stands at an odd step.
  if (m.ir_chiuso_disegnato != -1 && t.taf_stato_accensione % 2 != 0) {
    if (c.ir_chiuso == 0 && m.ir_chiuso_disegnato == 1) una_volta(s.buffer_ir_apertura, 0);
    if (c.ir_chiuso == 1 && m.ir_chiuso_disegnato == 0) una_volta(s.buffer_chiudi_apri, 0);
  }
  if (m.chiave_rs != m.chiave_rs_precedente && m.chiave_rs_precedente != -1)
    una_volta(m.chiave_rs == 1 ? s.buffer_rs_chiave_on : s.buffer_rs_chiave_off, 0);

  const StatoPaesaggio& p = stato_paesaggio;
  if (p.intensita_arco_disegnata == 0 && p.intensita_arco > 0) suoni_arco(platform::round_i32(p.intensita_arco));
  if (m.valvola_sicurezza_aperta == 1) {
    if (s.buffer_valvola_sp) s.buffer_valvola_sp->play(true);
  } else {
    ferma(s.buffer_valvola_sp);
  }

  // The reverser, not rewound: a click still sounding goes on.
  if (m.invertitore != t.invertitore_suono && t.invertitore_suono != -2) {
    buffer_suono& b = m.invertitore == 0 ? s.buffer_invertitore_zero : s.buffer_invertitore;
    if (b) {
      b->set_volume(0);
      b->play(false);
    }
  }
  t.invertitore_suono = m.invertitore;

  if (stato_linea.scenario.stato_iniziale.parametri[3] == 1 && s.buffer_tachigrafo && !suona(s.buffer_tachigrafo))
    s.buffer_tachigrafo->play(true);
}

void suoni_scambi() { comune::suoni_scambi(voci().prefisso_suoni); }

void suoni_rotaie_giunzioni() {
  StatoSuoni& s = stato_suoni;
  StatoMezzo& m = stato_mezzo;
  // The repeats fall on axles 2 to 4 of the leading car.
  static constexpr double distanze[3] = {2.55, 17.7, 20.25};
  static constexpr int32_t attenuazioni[2][3] = {{300, 1600, 1700}, {400, 1000, 1400}};
  static constexpr double taglio[2] = {20, 30};
  for (size_t c : {0u, 1u}) {
    StatoSuoni::canale_giunzioni& k = s.canali_giunzioni[c];
    comune::suono_giunzioni(
        {c == 0 ? m.tipo_rotaie : m.tipo_rotaie_successivo_tipo,
         c == 0 ? m.tipo_rotaie_zona_inizio : m.tipo_rotaie_successivo_inizio,
         c == 0 ? m.tipo_rotaie_zona_velocita : m.tipo_rotaie_successivo_velocita, k.attivo,
         k.registrazione, k.assi.data(), distanze, attenuazioni[c], k.assi.size(), taglio[c], k.fine,
         k.frequenza_base, c == 0 ? s.buffer_giunzioni1 : s.buffer_giunzioni2},
        voci().prefisso_suoni);
  }
  suoni_stridio_rotaie();
}

}  // namespace taf
