// The E.444R's keys and mouse: a key pressed or released, a mouse button pressed on the cab or on
// the other-controls panel, and its release. They only leave values in the commands' variables
// (rates, targets, requested positions, switches, held buttons); the next frame's equipment step
// moves the levers and applies them.
#include <cmath>
#include <cstdint>

#include "base/form1_controlli.h"
#include "base/stato_corsa.h"
#include "base/tasti.h"
#include "line/caricamento.h"
#include "line/codici_rs.h"
#include "platform/numbers.h"
#include "sound/stato_suoni.h"
#include "vehicles/comune/comandi_comuni.h"
#include "vehicles/comune/tasti_comuni.h"
#include "vehicles/e444r/comandi_tasti.h"
#include "vehicles/e444r/e444r_interno.h"

namespace e444r {

namespace {

using C = comando_tasto;

bool comando(C n, int16_t tasto, int16_t maiuscole) {
  return test_tasto_comando(stato_corsa.tasti[static_cast<size_t>(n)], tasto, maiuscole);
}

bool pannello_visibile() { return controlli_form1().Picture_comandi.visible(); }

// Width and height of a sprite of Picture13 (0, 0 when it is not there).
void misura_sprite(int elemento, int32_t& w, int32_t& h) {
  w = h = 0;
  auto& elementi = controlli_form1().Picture13;
  if (elemento < 0 || static_cast<size_t>(elemento) >= elementi.size() || !elementi[static_cast<size_t>(elemento)])
    return;
  const platform::Surface& s = elementi[static_cast<size_t>(elemento)]->surface();
  w = s.width();
  h = s.height();
}

// The reverser and the combination may be asked only as their interlocks allow.
bool invertitore_libero() {
  return stato_e444r.e444r_combinazione_richiesta == 0 && stato_mezzo.posizione_combinatore == 0;
}

// A press on one of the five levers: true with the knob's mid row `m` when the press is in the
// lever's box; `sul_pomello` tells whether it is on the knob itself (top and bottom rows included).
struct colpo_leva {
  bool dentro = false, sul_pomello = false;
  int32_t m = 0, h = 0;
};
colpo_leva colpisci_leva(const posizione_cabina& p, int sprite,
                         const estensione_manopola& pomello, float x, float y) {
  colpo_leva c;
  int32_t w = 0;
  misura_sprite(sprite, w, c.h);
  if (!intorno(p, x, y, -3, w + 3, -8, c.h + 8)) return c;
  c.dentro = true;
  c.sul_pomello = pomello.alto <= y && y <= pomello.basso;
  c.m = platform::round_i32((pomello.alto + pomello.basso) / 2.0);
  return c;
}

void premi_leve(float x, float y) {
  StatoMezzo& m = stato_mezzo;
  StatoE444r& e = stato_e444r;

  colpo_leva c = colpisci_leva(m.posizione_leva_regolazione_avviamento, 29,
                               e.manopola_leva_regolazione_avviamento, x, y);
  if (c.dentro) {
    if (c.sul_pomello) {
      e.leva_regolazione_avviamento_trascinamento = m.leva_regolazione_avviamento;
      e.velocita_leva_regolazione_avviamento = 1.0;
    } else {
      // The lever runs until its knob's centre reaches the pressed row.
      e.velocita_leva_regolazione_avviamento = c.m > y ? 0.64 : -0.64;
      e.leva_regolazione_avviamento_trascinamento =
          m.leva_regolazione_avviamento + (c.m - y) / static_cast<double>(e.corsa_leva_regolazione_avviamento);
    }
  }

  c = colpisci_leva(m.posizione_leva_combinazione, 26, e.manopola_leva_combinazione, x, y);
  if (c.dentro && m.invertitore != 0) {
    if (c.sul_pomello) {
      e.leva_combinazione_trascinamento = m.leva_combinazione;
      e.leva_combinazione_trascinata = 1.0;
    } else {
      // The pressed height picks the combination.
      const int32_t r = platform::round_i32(
          4 - (y - m.posizione_leva_combinazione.y) * 4.05 / e.corsa_leva_combinazione);
      e.e444r_combinazione_richiesta = r < 0 ? 0 : (r > 4 ? 4 : r);
    }
  }

  c = colpisci_leva(m.posizione_leva_invertitore, 133, e.manopola_leva_invertitore, x, y);
  if (c.dentro && invertitore_libero()) {
    if (c.sul_pomello) {
      e.leva_invertitore_trascinamento = m.leva_invertitore;
      e.leva_invertitore_trascinata = 1.0;
    } else {
      const int32_t i = platform::round_i32(c.h / 2.0 + m.posizione_leva_invertitore.y - 2);
      if (std::abs(y - i) < e.corsa_leva_invertitore / 3.0)
        e.comando_invertitore = 0;
      else
        e.comando_invertitore = y <= i ? 1 : -1;
    }
  }

  c = colpisci_leva(m.posizione_leva_indebolimento_campi, 79, e.manopola_leva_indebolimento_campo, x, y);
  if (c.dentro) {
    if (c.sul_pomello) {
      e.leva_indebolimento_campo_trascinamento = m.leva_indebolimento_campo;
      e.leva_indebolimento_campo_trascinata = 1;
    } else {
      e.direzione_leva_indebolimento_campo = c.m >= y ? 1 : -1;
    }
  }

  c = colpisci_leva(m.posizione_leva_comando_manuale, 23, e.manopola_comando_manuale, x, y);
  if (c.dentro) {
    if (c.sul_pomello) {
      e.comando_manuale_trascinato = 1;
      e.comando_manuale_trascinamento = m.leva_comando_manuale;
    } else {
      const int32_t j = platform::round_i32(c.h / 2.0 + m.posizione_leva_comando_manuale.y - 2);
      e.comando_manuale_tasto = j >= y ? 1 : -1;
    }
  }
}

void premi_freni(float x, float y) {
  const StatoMezzo& m = stato_mezzo;
  StatoE444r& e = stato_e444r;
  premi_maniglia_freno(x, y, m.posizione_freno_continuo, -25, 67, -87, 87, stato_mezzo.manopola_freno_continuo.x,
                       stato_mezzo.manopola_freno_continuo.y, stato_corsa.leva_freno_continuo, e.leva_freno_continuo_obiettivo,
                       e.velocita_leva_freno_continuo, -80);
  premi_maniglia_freno(x, y, m.posizione_freno_moderabile, -41, 80, -87, 87, stato_mezzo.punta_freno_moderabile.x,
                       stato_mezzo.punta_freno_moderabile.y, m.leva_freno_moderabile, e.freno_moderabile_trascinamento,
                       e.velocita_freno_moderabile, 80);
}

void premi_cabina(float x, float y) {
  StatoMezzo& m = stato_mezzo;

  // The repeater's push-buttons and key.
  if (intorno(m.posizione_rs_riconoscimento, x, y, -2, 15, -2, 15)) p_riconoscimento();
  if (intorno(m.posizione_rs_prericonoscimento, x, y, -2, 15, -2, 15)) p_prericonoscimento();
  if (intorno(m.posizione_rs_riarmo_freno, x, y, -2, 15, -2, 15)) p_riarmo_freno();
  clic_chiave_rs(x, y, 5);

  // Sanders, horn, whistle: held by the mouse (2) until its release.
  if (intorno(m.posizione_sabbiere, x, y, -4, 18, -4, 18)) m.comando_sabbiere = 2;
  if (intorno(m.posizione_tromba, x, y, -4, 18, -4, 18)) stato_suoni.comando_tromba = 2;
  if (intorno(m.posizione_fischio, x, y, -3, 18, -3, 18)) m.comando_fischio = 2;

  premi_leve(x, y);
  premi_freni(x, y);

  // The desk key: it turns off only with every switch it powers off.
  if (intorno(m.posizione_chiave_banco, x, y, -4, 22, -4, 22)) {
    if (m.chiave_banco == 0) {
      m.chiave_banco = 1;
    } else if (m.interruttore_t1 + m.interruttore_t2 + m.interruttore_gs + m.interruttore_cd +
                   m.interruttore_vr == 0) {
      m.chiave_banco = 0;
    }
  }

  if (intorno(m.posizione_ir_comando_apertura, x, y, -4, 22, -4, 22)) m.comando_apertura_ir = 1;
  if (intorno(m.posizione_ir_comando_chiusura, x, y, -4, 22, -4, 22)) m.comando_chiusura_ir = 1;
  if (intorno(m.posizione_interruttore_fari_alti, x, y, -4, 22, -4, 22))
    inverti(m.interruttore_fari_alti);
  if (intorno(m.posizione_rec_comando, x, y, -4, 22, -4, 22)) inverti(m.comando_rec);

  // The switches the desk key powers: on only with the key on, off always.
  const struct {
    const posizione_cabina& p;
    int32_t& interruttore;
  } alimentati[] = {{m.posizione_interruttore_t1, m.interruttore_t1},
                    {m.posizione_interruttore_t2, m.interruttore_t2},
                    {m.posizione_interruttore_gs, m.interruttore_gs},
                    {m.posizione_interruttore_cd, m.interruttore_cd},
                    {m.posizione_interruttore_vr, m.interruttore_vr}};
  for (const auto& a : alimentati) {
    if (!intorno(a.p, x, y, -4, 15, -4, 25)) continue;
    if (a.interruttore != 0)
      a.interruttore = 0;
    else if (m.chiave_banco == 1)
      a.interruttore = 1;
  }
  if (intorno(m.posizione_interruttore_cc, x, y, -4, 15, -4, 25)) inverti(m.interruttore_cc);

  if (intorno(m.posizione_interruttore_fari_bassi, x, y, -2, 16, -2, 21))
    inverti(m.interruttore_fari_bassi);
  const posizione_cabina prova{m.posizioni_antislittante_x[0], m.posizioni_antislittante_y[0]};
  if (intorno(prova, x, y, -2, 16, -2, 21)) m.pulsante_prova_antislittante = 1;
}

}  // namespace

void gestisci_tasto_premuto(int16_t& tasto, int16_t& maiuscole) {
  StatoMezzo& m = stato_mezzo;
  StatoE444r& e = stato_e444r;
  auto k = [&](C n) { return comando(n, tasto, maiuscole); };

  if (k(C::altri_comandi)) mostra_altri_comandi();
  if (k(C::selettore_massa_frenata)) {
    const posizione_cabina& p = m.posizione_selettore_pmf;
    gestisci_clic_altri_comandi(static_cast<float>(p.x), static_cast<float>(p.y));
  }
  tasti_momentanei_premuti(tasto, maiuscole);

  // Combinations: off (or back from parallel to series) at any time, the others with a direction.
  if (k(C::combinazione_zero)) e.e444r_combinazione_richiesta = e.e444r_combinazione == 4 ? 3 : 0;
  if (k(C::combinazione_manovra) && m.invertitore != 0) e.e444r_combinazione_richiesta = 1;
  if (k(C::combinazione_serie) && m.invertitore != 0) e.e444r_combinazione_richiesta = 2;
  if (k(C::combinazione_parallelo) && m.invertitore != 0) e.e444r_combinazione_richiesta = 4;
  if (k(C::invertitore_zero) && invertitore_libero()) e.comando_invertitore = 0;
  if (k(C::invertitore_avanti) && invertitore_libero()) e.comando_invertitore = 1;
  if (k(C::invertitore_indietro) && invertitore_libero()) e.comando_invertitore = -1;

  // The regulation lever runs to its end while the key is held; the handles move while theirs
  // are, each for as long as its key is down, from the key's own time.
  if (k(C::regolazione_avviamento_su)) {
    cambia_velocita(e.velocita_leva_regolazione_avviamento, 0.64,
                    e.tempo_leva_regolazione_avviamento);
    e.leva_regolazione_avviamento_trascinamento = 1000000;
  }
  if (k(C::regolazione_avviamento_giu)) {
    cambia_velocita(e.velocita_leva_regolazione_avviamento, -0.64,
                    e.tempo_leva_regolazione_avviamento);
    e.leva_regolazione_avviamento_trascinamento = -1000000;
  }
  if (k(C::indebolimento_campo_su)) e.direzione_leva_indebolimento_campo = 1;
  if (k(C::indebolimento_campo_giu)) e.direzione_leva_indebolimento_campo = -1;
  if (k(C::comando_manuale_su)) e.comando_manuale_tasto = 1;
  if (k(C::comando_manuale_giu)) e.comando_manuale_tasto = -1;
  if (k(C::freno_continuo_frenatura))
    cambia_velocita(e.velocita_leva_freno_continuo, -80, e.tempo_leva_freno_continuo);
  if (k(C::freno_continuo_sfrenatura))
    cambia_velocita(e.velocita_leva_freno_continuo, 80, e.tempo_leva_freno_continuo);
  if (k(C::freno_moderabile_sfrenatura))
    cambia_velocita(e.velocita_freno_moderabile, -80, e.tempo_freno_moderabile);
  if (k(C::freno_moderabile_frenatura))
    cambia_velocita(e.velocita_freno_moderabile, 80, e.tempo_freno_moderabile);

  tasti_ripetizione_segnali(tasto, maiuscole);

  // The panel's controls answer only while the panel is shown.
  if (pannello_visibile()) {
    if (k(C::bipolare)) inverti(e.interruttore_bipolare);
    if (k(C::primo_alzamento)) inverti(stato_mezzo.interruttore_primo_alzamento);
    if (k(C::freno_a_mano)) {
      if (e.rotazione_freno_a_mano != 0)
        e.rotazione_freno_a_mano = -e.rotazione_freno_a_mano;
      else
        e.rotazione_freno_a_mano = m.volantino_freno_a_mano == 0 ? 1 : -1;
    }
    if (k(C::esclusione_motori) && e.esclusione_motori_scenario == 0 && e.e444r_combinazione == 0 &&
        m.posizione_combinatore == 0 && stato_mezzo.trazione_inserita == 0)
      inverti(e.esclusione_motori);
  }

  tasti_interruttori_premuti(tasto, maiuscole);
  if (k(C::interruttore_gs)) inverti(m.interruttore_gs);
  if (k(C::interruttore_vr)) inverti(m.interruttore_vr);
}

void gestisci_tasto_rilasciato(int16_t& tasto, int16_t& /*maiuscole*/) {
  StatoE444r& e = stato_e444r;
  auto k = [&](C n) { return comando(n, tasto, maiuscole_rilascio); };
  tasti_interruttori_rilasciati(tasto);
  tasti_momentanei_rilasciati(tasto);
  if (k(C::regolazione_avviamento_su) || k(C::regolazione_avviamento_giu))
    cambia_velocita(e.velocita_leva_regolazione_avviamento, 0, e.tempo_leva_regolazione_avviamento);
  if (k(C::indebolimento_campo_su)) e.direzione_leva_indebolimento_campo = 0;
  if (k(C::indebolimento_campo_giu)) e.direzione_leva_indebolimento_campo = 0;
  if (k(C::comando_manuale_su)) e.comando_manuale_tasto = 0;
  if (k(C::comando_manuale_giu)) e.comando_manuale_tasto = 0;
  if (k(C::freno_continuo_frenatura) || k(C::freno_continuo_sfrenatura))
    cambia_velocita(e.velocita_leva_freno_continuo, 0, e.tempo_leva_freno_continuo);
  if (k(C::freno_moderabile_sfrenatura) || k(C::freno_moderabile_frenatura))
    cambia_velocita(e.velocita_freno_moderabile, 0, e.tempo_freno_moderabile);
}

void gestisci_mouse_premuto(int16_t& /*pulsante*/, int16_t& /*maiuscole*/, float& x, float& y) {
  if (intorno(stato_mezzo.posizione_altri_comandi, x, y, 0, 110, 0, 30)) mostra_altri_comandi();
  if (stato_corsa.mouse_su_pannello == -1) {
    gestisci_clic_altri_comandi(x, y);
    return;
  }
  premi_cabina(x, y);
}

void gestisci_mouse_rilasciato(int16_t& /*pulsante*/, int16_t& /*maiuscole*/, float& /*x*/,
                               float& /*y*/) {
  StatoMezzo& m = stato_mezzo;
  StatoE444r& e = stato_e444r;
  momentanei_mouse_rilasciati();
  e.velocita_leva_regolazione_avviamento = 0;
  e.velocita_leva_freno_continuo = 0;
  e.velocita_freno_moderabile = 0;
  // A dropped combination lever asks for the detent nearest to where it stands.
  if (e.leva_combinazione_trascinata == 1.0)
    e.e444r_combinazione_richiesta = platform::round_i32(m.leva_combinazione * 4);
  m.pulsante_prova_antislittante = 0;
  e.leva_indebolimento_campo_trascinata = 0;
  e.direzione_leva_indebolimento_campo = 0;
  e.comando_manuale_trascinato = 0;
  e.comando_manuale_tasto = 0;
  m.comando_apertura_ir = 0;
  m.comando_chiusura_ir = 0;
  e.leva_combinazione_trascinata = 0.0;
  e.leva_invertitore_trascinata = 0.0;
}

void gestisci_input(evento_input evento, int16_t codice, int16_t maiuscole, float x, float y) {
  smista_input({gestisci_tasto_premuto, gestisci_tasto_rilasciato, gestisci_mouse_premuto, gestisci_mouse_rilasciato},
               evento, codice, maiuscole, x, y);
}

}  // namespace e444r
