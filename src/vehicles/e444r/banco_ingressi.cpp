// The E.444R driven from the desk: the desk's switches and levers made cab commands every frame,
// the brake valve's potentiometer made a pressure, the cab's lamps written to the desk's lamps,
// and the desk's positions taken as the start state of a run. Every input, channel and lamp is
// reached through the index the desk card gave it; an unassigned one reads 0 and lights nothing.
#include <cmath>
#include <cstdint>
#include <cstdlib>

#include "base/form1_controlli.h"
#include "base/funzioni_comuni.h"
#include "base/stato_corsa.h"
#include "desk/banco.h"
#include "line/codici_rs.h"
#include "line/stato_linea.h"
#include "platform/application.h"
#include "platform/clock.h"
#include "platform/numbers.h"
#include "shell/input.h"
#include "sound/stato_suoni.h"
#include "vehicles/comune/ripetizione_segnali.h"
#include "vehicles/e444r/e444r_interno.h"

namespace e444r {

namespace {

const record_mappa_banco& mappa() { return stato_banco.mappa_banco; }
int32_t in_i(int n) { return ingresso_banco(mappa().i[static_cast<size_t>(n)]); }
bool attivo(int n) { return in_i(n) == 1; }
bool assegnato(int n) { return mappa().i[static_cast<size_t>(n)] != 0; }

// The key action `azione` as its first binding gives it to the main window.
void tasto_azione(int azione) {
  const record_tasto& t = stato_corsa.tasti[static_cast<size_t>(azione)];
  Form_KeyDown(t.tasto1, t.maiuscole1);
}

// A spring lever from two buttons (down, up) or from its potentiometer: the requests and the lever.
void leva_a_molla(int32_t& meno, int32_t& piu, double& leva, bool giu, bool su) {
  if (giu) {
    meno = 1;
    leva = 0;
  } else if (su) {
    piu = 1;
    leva = 1;
  } else {
    meno = piu = 0;
    leva = 0.5;
  }
}
void leva_a_molla(int32_t& meno, int32_t& piu, double& leva, double u) {
  meno = piu = 0;
  if (u > 0.85) piu = 1;
  if (u < 0.15) meno = 1;
  leva = u;
}

// The buttons that act once per press (key actions 1, 8, the window closer, 3 and 4).
void pulsanti_a_pressione() {
  static constexpr int ingressi[5] = {1, 8, 106, 3, 4};
  auto& precedenti = stato_banco.banco_pulsanti_precedenti;
  ControlliForm1& f = controlli_form1();
  for (size_t k = 0; k < 5; ++k) {
    const int n = ingressi[k];
    if (!attivo(n) || in_i(n) == precedenti[k]) continue;
    if (n != 106)
      tasto_azione(n);
    else if (f.RichTextBox1.visible() || f.Picture12.visible() || f.Text1.visible())
      chiudi_finestre();
    else
      tasto_azione(4);
  }
  for (size_t k = 0; k < 5; ++k) precedenti[k] = in_i(ingressi[k]);
}

// The buttons that act every 500 ms or a little more while held (key actions 2, 5, 6, 7, 9, 10).
void pulsanti_ripetuti() {
  int32_t& istante = stato_banco.banco_istante_ripetizione;
  const auto adesso = static_cast<int32_t>(platform::tick_count());
  if (!(std::llabs(static_cast<int64_t>(adesso) - istante) > 500)) return;
  for (int n : {2, 5, 6, 7, 9, 10})
    if (attivo(n)) tasto_azione(n);
  istante = adesso;
}

// The combination a lever output `u` stands at, each detent reaching halfway to its neighbours and
// the top one halfway to the end of travel; a midpoint takes the lower combination.
int32_t combinazione_della_leva(double u) {
  const auto& c = stato_banco.taratura_leva_combinazione;
  if (u > c[3] + (1 - c[3]) / 2) return 4;
  if (u > c[2] + (c[3] - c[2]) / 2) return 3;
  if (u > c[1] + (c[2] - c[1]) / 2) return 2;
  if (u > c[1] / 2) return 1;
  return 0;
}

// The digital controls: reverser, combination selector, field weakening and manual control, each
// only when the desk card gives it its buttons.
void comandi_digitali() {
  StatoE444r& e = stato_e444r;
  StatoMezzo& m = stato_mezzo;
  if (assegnato(21) && assegnato(22)) {
    if (e.e444r_combinazione == 0 && m.posizione_combinatore == 0)
      m.invertitore = attivo(21) ? 1 : attivo(22) ? -1 : 0;
    m.leva_invertitore = (m.invertitore + 1) / 2.0;
  }
  if (assegnato(100)) {
    if (m.invertitore != 0)
      e.e444r_combinazione = attivo(29)    ? 4
                             : attivo(100) ? 3
                             : attivo(28)  ? 2
                             : attivo(103) ? 1
                                           : 0;
    e.e444r_combinazione_richiesta = e.e444r_combinazione;
    m.leva_combinazione = e.e444r_combinazione * 0.25;
  }
  if (assegnato(32) && assegnato(33))
    leva_a_molla(e.richiesta_indebolimento_meno, e.richiesta_indebolimento_piu,
                 m.leva_indebolimento_campo, in_i(32) >= 1, attivo(33));
  if (assegnato(104) && assegnato(105))
    leva_a_molla(e.comando_manuale_meno, e.comando_manuale_piu, m.leva_comando_manuale,
                 attivo(104), attivo(105));
}

// The cab-signal key: its switch read off counts only after ritardo_chiave_rs seconds; the second
// position with the key on.
void chiave_ripetizione_segnali() {
  StatoBanco& b = stato_banco;
  int32_t& chiave = stato_mezzo.chiave_rs;
  if (in_i(12) != 0) {
    chiave = 1;
    b.banco_tempo_chiave_rs_spenta = 0;
  } else {
    b.banco_tempo_chiave_rs_spenta += stato_corsa.passo_tempo;
    if (b.banco_tempo_chiave_rs_spenta > b.ritardo_chiave_rs) chiave = 0;
  }
  if (attivo(13) && chiave == 1) chiave = 2;
}

// The switches and buttons that are one with a desk input.
void interruttori() {
  StatoE444r& e = stato_e444r;
  StatoMezzo& m = stato_mezzo;
  e.interruttore_bipolare = in_i(44);
  stato_mezzo.interruttore_primo_alzamento = in_i(45);
  if (assegnato(46)) e.rotazione_freno_a_mano = attivo(46) ? 1 : -1;
  if (e.e444r_combinazione == 0 && m.posizione_combinatore == 0 && stato_mezzo.trazione_inserita == 0)
    e.esclusione_motori = in_i(47);
  m.comando_apertura_ir = in_i(39);
  m.comando_chiusura_ir = in_i(40);
  m.comando_rec = in_i(38);
  m.interruttore_t1 = in_i(34);
  m.interruttore_t2 = in_i(35);
  m.interruttore_gs = in_i(36);
  m.interruttore_cd = in_i(37);
  m.interruttore_vr = in_i(48);
  m.interruttore_cc = in_i(49);
  m.interruttore_fari_bassi = in_i(41);
  m.interruttore_fari_alti = in_i(42);
  m.luce_fari = valore_massimo(0.8 * m.interruttore_fari_alti, 0.2 * m.interruttore_fari_bassi);
}

// The levers read from their potentiometers, each only when the desk card gives it its channel.
void leve() {
  StatoE444r& e = stato_e444r;
  StatoMezzo& m = stato_mezzo;
  const record_mappa_banco& p = mappa();
  double u = 0;
  if (uscita_potenziometro(p.p23, u))
    stato_corsa.leva_freno_continuo =
        valore_massimo(2.73, valore_minimo(banco_converti_potenziometro_freno(), 5.3));
  if (uscita_potenziometro(p.p25, u))
    m.leva_freno_moderabile = valore_massimo(0.0, valore_minimo(u * 1.11 - 0.01, 1.08));
  if (uscita_potenziometro(p.p30, u)) {
    m.leva_regolazione_avviamento = u;
    e.e444r_corrente_regolazione = valore_massimo(300.0, valore_minimo(u * 706 + 297, 1000.0));
  }
  if (uscita_potenziometro(p.p28, u)) {
    e.e444r_combinazione = e.e444r_combinazione_richiesta = combinazione_della_leva(u);
    m.leva_combinazione = e.e444r_combinazione * 0.25;
  }
  if (uscita_potenziometro(p.p21, u)) {
    if (e.e444r_combinazione == 0 && m.posizione_combinatore == 0)
      m.invertitore = u > 0.85 ? 1 : u < 0.15 ? -1 : 0;
    m.leva_invertitore = u;
  }
  if (uscita_potenziometro(p.p32, u))
    leva_a_molla(e.richiesta_indebolimento_meno, e.richiesta_indebolimento_piu,
                 m.leva_indebolimento_campo, u);
  if (uscita_potenziometro(p.p104, u))
    leva_a_molla(e.comando_manuale_meno, e.comando_manuale_piu, m.leva_comando_manuale, u);
  // One notch a push: the lever must come back below 0.84 before it asks for the next.
  int32_t& bloccato = stato_banco.banco_comando_manuale_bloccato;
  if (bloccato == 1) e.comando_manuale_piu = 0;
  if (e.comando_manuale_piu == 1) bloccato = 1;
  if (m.leva_comando_manuale < 0.84) bloccato = 0;
  if (uscita_potenziometro(p.p46, u)) m.volantino_freno_a_mano = u;
}

}  // namespace

double banco_converti_potenziometro_freno() {
  StatoBanco& b = stato_banco;
  double u = 0;
  uscita_potenziometro(b.mappa_banco.p23, u);
  b.banco_valore_freno = u;
  const double c1 = b.taratura_freno_continuo[1], c2 = b.taratura_freno_continuo[2];
  if (c1 < 0.001 || c2 < 0.001) return 2.73 + 2.57 * u;
  const double d = c1 - c2;
  const double a = c1 - 0.06 * d, bb = c2 - 0.1 * d;
  if (u > a) return 5.1 + 0.2 * (u - a) / (1 - a);
  if (u > bb) return 2.8 + 2.3 * (u - bb) / (a - bb);
  return 2.73 + 0.07 * u / bb;
}

void banco_leggi_ingressi() {
  StatoE444r& e = stato_e444r;
  StatoMezzo& m = stato_mezzo;
  pulsanti_a_pressione();
  pulsanti_ripetuti();
  m.comando_sabbiere = in_i(19);
  stato_suoni.comando_tromba = in_i(17);
  stato_suoni.fischio_attivo = m.comando_fischio = in_i(18);
  comandi_digitali();
  chiave_ripetizione_segnali();
  if (attivo(14)) p_riarmo_freno();
  if (attivo(15)) p_riconoscimento();
  if (attivo(16)) p_prericonoscimento();
  interruttori();
  leve();
  if (e.e444r_combinazione > 0 && m.invertitore == 0) e.trazione_interrotta = 1;
}

void banco_scrivi_uscite() {
  const StatoCorsa& c = stato_corsa;
  const StatoMezzo& m = stato_mezzo;
  const StatoLinea& l = stato_linea;
  const record_mappa_banco& p = mappa();
  auto s = [&](int n, bool acceso) { spia_banco(p.s[static_cast<size_t>(n)], acceso ? 1 : 0); };
  s(1, c.ir_chiuso == 0 && m.interruttore_batterie == 1);
  s(2, c.spia_rec != 0);
  s(3, l.spia_rs_riarmo_freno != 0);
  s(4, l.spia_rs_riconoscimento != 0);
  s(5, l.spia_rs_prericonoscimento != 0);
  // The code lamps: all dark, then the one of the code received, if any.
  static constexpr int32_t codici[7] = {290, 280, 270, 180, 120, 75, 0};
  for (int n = 6; n <= 12; ++n) s(n, false);
  const bool rs = l.alimentazione_rs == 1;
  for (int k = 0; k < 7; ++k) {
    if (!rs || l.codice_rs != codici[k]) continue;
    // The flashing 75 in step with the cab's own lamp: the same phase of the monotonic clock.
    const bool spento = codici[k] == 75 && l.scenario.stato_iniziale.valore_168 != 0 &&
                        !comune::fase_accesa_75(platform::monotonic_seconds());
    s(6 + k, !spento);
  }
  s(13, rs && m.chiave_rs == 2);
  s(14, l.alimentazione_rs != 0);
  for (int asse = 1; asse <= 4; ++asse) {
    s(14 + asse, m.stato_assi[static_cast<size_t>(asse)] != 0);
    s(18 + asse, m.intervento_assi_disegnato[static_cast<size_t>(asse)] != 0);
  }
  s(24, stato_e444r.esclusione_motori != 0);
  s(25, stato_suoni.tensione_batterie > 13 && m.interruttore_fari_alti == 1);
}

void banco_leggi_stato_iniziale() {
  StatoBanco& b = stato_banco;
  StatoE444r& e = stato_e444r;
  StatoMezzo& m = stato_mezzo;
  // A second for the desk's first frames to arrive.
  b.tempo_attesa_banco = platform::seconds_since_midnight();
  while (std::fabs(platform::seconds_since_midnight() - b.tempo_attesa_banco) < 1)
    platform::do_events();
  banco_leggi_ingressi();
  record_stato_iniziale& s = stato_linea.scenario.stato_iniziale;
  auto byte = [](int32_t v) { return static_cast<uint8_t>(v); };
  s.comando_invertitore = m.invertitore;
  s.combinazione_richiesta = e.e444r_combinazione_richiesta * 25.0;
  s.chiave_rs = in_i(12) == 1 && attivo(13) ? 2 : in_i(12);
  s.interruttore_bipolare = byte(e.interruttore_bipolare);
  s.ir_chiuso = byte(stato_corsa.ir_chiuso);
  s.comando_rec = byte(m.comando_rec);
  s.interruttore_gs = byte(m.interruttore_gs);
  s.interruttore_cc = byte(m.interruttore_cc);
  s.interruttore_vr = byte(m.interruttore_vr);
  s.interruttore_t1 = byte(m.interruttore_t1);
  s.interruttore_t2 = byte(m.interruttore_t2);
  s.interruttore_cd = byte(m.interruttore_cd);
  s.interruttore_fari_bassi = byte(m.interruttore_fari_bassi);
  s.interruttore_fari_alti = byte(m.interruttore_fari_alti);
  s.volantino_freno_a_mano = byte(platform::round_i32(m.volantino_freno_a_mano));
  s.valore_32 = m.leva_freno_moderabile * 100;  // the independent brake, in hundredths
  s.leva_freno_continuo = stato_corsa.leva_freno_continuo;
  s.corrente_regolazione = e.e444r_corrente_regolazione;
  // The cab-signal key lives in the start state: the desk's key is the key of the run from now on.
  m.chiave_rs = s.chiave_rs;
  e.esclusione_motori = in_i(47);
  m.interruttore_cd = in_i(37);
  m.volantino_freno_a_mano = m.volantino_freno_a_mano_disegnato =
      e.rotazione_freno_a_mano == 1 ? 1 : 0;
}

}  // namespace e444r
