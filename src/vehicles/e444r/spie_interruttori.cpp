// The E.444R cab's two-state elements (switches, push-buttons, command buttons and lamps), each
// redrawn only when its state differs from the state it was last drawn in.
#include <array>

#include "base/form1_controlli.h"
#include "line/caricamento.h"
#include "platform/forms.h"
#include "base/stato_corsa.h"
#include "sound/stato_suoni.h"
#include "vehicles/comune/disegno_cabina.h"
#include "vehicles/e444r/e444r_interno.h"

namespace e444r {

namespace {

// The elements of the group of the first pantograph switch: T1, T2, GS, CD, VR, CC, the breaker's
// buttons, REC, its lamp, the desk key and the high beams (the first 8 and the 10th to 13th of the
// table below).
constexpr bool kGruppoT1[18] = {true, true, true, true, true, true, true,  true,  false,
                                true, true, true, true, false, false, false, false, false};

}  // namespace

void disegna_spie_interruttori() {
  StatoMezzo& m = stato_mezzo;
  StatoCorsa& c = stato_corsa;
  const posizione_cabina prova{m.posizioni_antislittante_x[0], m.posizioni_antislittante_y[0]};
  const bool ir_aperto = c.ir_chiuso == 0 && m.interruttore_batterie == 1;
  int32_t& tromba = stato_suoni.comando_tromba;
  const std::array<comune::elemento_cabina, 18> elementi{{
      {m.interruttore_t1, m.interruttore_t1_disegnato, m.posizione_interruttore_t1, m.interruttore_t1 != 0, 11, 10},
      {m.interruttore_t2, m.interruttore_t2_disegnato, m.posizione_interruttore_t2, m.interruttore_t2 != 0, 11, 10},
      {m.interruttore_gs, m.interruttore_gs_disegnato, m.posizione_interruttore_gs, m.interruttore_gs != 0, 11, 10},
      {m.interruttore_cd, m.interruttore_cd_disegnato, m.posizione_interruttore_cd, m.interruttore_cd != 0, 11, 10},
      {m.interruttore_vr, m.interruttore_vr_disegnato, m.posizione_interruttore_vr, m.interruttore_vr != 0, 11, 10},
      {m.interruttore_cc, m.interruttore_cc_disegnato, m.posizione_interruttore_cc, m.interruttore_cc != 0, 149, 150},
      {m.comando_apertura_ir, m.comando_apertura_ir_disegnato, m.posizione_ir_comando_apertura, m.comando_apertura_ir != 0, 19, 20},
      {m.comando_chiusura_ir, m.comando_chiusura_ir_disegnato, m.posizione_ir_comando_chiusura, m.comando_chiusura_ir != 0, 17, 18},
      {c.ir_chiuso, m.ir_chiuso_disegnato, m.posizione_spia_ir_aperto, ir_aperto, 21, 22},
      {m.comando_rec, m.comando_rec_disegnato, m.posizione_rec_comando, m.comando_rec != 0, 13, 14},
      {c.spia_rec, m.spia_rec_disegnato, m.posizione_rec_spia, c.spia_rec != 0, 15, 16},
      {m.chiave_banco, m.chiave_banco_disegnato, m.posizione_chiave_banco, m.chiave_banco != 0, 151, 152},
      {m.interruttore_fari_alti, m.interruttore_fari_alti_disegnato, m.posizione_interruttore_fari_alti, m.interruttore_fari_alti == 1, 44, 43},
      {tromba, m.comando_tromba_disegnato, m.posizione_tromba, tromba != 0, 39, 40},
      {m.comando_sabbiere, m.comando_sabbiere_disegnato, m.posizione_sabbiere, m.comando_sabbiere != 0, 41, 42},
      {m.comando_fischio, m.comando_fischio_disegnato, m.posizione_fischio, m.comando_fischio != 0, 37, 38},
      {m.interruttore_fari_bassi, m.interruttore_fari_bassi_disegnato, m.posizione_interruttore_fari_bassi, m.interruttore_fari_bassi == 1, 45, 46},
      {m.pulsante_prova_antislittante, m.pulsante_prova_antislittante_disegnato, prova, m.pulsante_prova_antislittante == 1, 45, 46},
  }};

  // Elements the layout does not place (group T1 with its first switch) are taken as drawn.
  const bool senza_t1 = !m.posizione_interruttore_t1.presente();
  for (size_t i = 0; i < elementi.size(); ++i)
    if ((senza_t1 && kGruppoT1[i]) || !elementi[i].posizione.presente()) elementi[i].disegnato = elementi[i].stato;

  // The IR-open lamp also follows the battery contactor.
  if (m.interruttore_batterie != m.interruttore_batterie_precedente &&
      m.posizione_spia_ir_aperto.presente())
    m.ir_chiuso_disegnato = -1;

  comune::disegna_elementi_cabina(elementi);
}

}  // namespace e444r
