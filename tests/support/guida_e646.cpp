#include "support/guida_e646.h"

#include <algorithm>
#include <cmath>
#include <cstdlib>
#include <deque>
#include <memory>
#include <string>
#include <utility>

#include "base/form1_controlli.h"
#include "base/stato_corsa.h"
#include "line/stato_linea.h"
#include "platform/keys.h"
#include "line/record_scenario.h"
#include "support/cartella_programma.h"
#include "support/guida_prova.h"
#include "support/tratte_prova.h"
#include "vehicles/e646/e646.h"

namespace halvico_test {

namespace {

// A press a few pixels inside a cab or panel element's place.
std::function<void(bool)> sulla_cabina(const posizione_cabina& p, int dx = 5, int dy = 5, int pulsante = 1) {
  return [&p, dx, dy, pulsante](bool premuto) {
    clic_cabina(pulsante, static_cast<float>(p.x + dx), static_cast<float>(p.y + dy), premuto);
  };
}
std::function<void(bool)> sul_pannello(const posizione_cabina& p, int dx = 5, int dy = 5) {
  return [&p, dx, dy](bool premuto) {
    clic_pannello(1, static_cast<float>(p.x + dx), static_cast<float>(p.y + dy), premuto);
  };
}

}  // namespace

std::vector<passo_guida> passi_preparazione_e646(bool mouse) {
  StatoCorsa& c = stato_corsa;
  StatoMezzo& m = stato_mezzo;
  StatoE646& e = stato_e646;
  ControlliForm1& f = controlli_form1();
  // A step by its key, or by the mouse press given when there is one and the mouse is asked for.
  auto passo = [mouse](const char* nome, int tasto, int maiuscole, bool tenuto, std::function<bool()> fatto,
                       int limite, std::function<void(bool)> clic = {}) {
    if (mouse && clic) return passo_guida{nome, 0, 0, tenuto, std::move(fatto), limite, std::move(clic)};
    return passo_guida{nome, tasto, maiuscole, tenuto, std::move(fatto), limite};
  };
  const auto pannello = sulla_cabina(m.posizione_altri_comandi);
  return {
      passo("pannello aperto", platform::VK_INSERT, 0, false, [&f] { return f.Picture_comandi.visible(); }, 10,
            pannello),
      passo("bipolare", 'J', 0, false, [&] { return e.interruttore_bipolare == 1; }, 10,
            sul_pannello(m.posizione_bipolare)),
      // By the mouse: the wheel's left side, which releases it.
      passo("freno a mano", 'M', 0, false,
            [&] { return m.volantino_freno_a_mano == 0 || e.rotazione_freno_a_mano < 0; }, 10,
            sul_pannello(m.posizione_freno_a_mano, -20, 0)),
      passo("freno a mano allentato", 0, 0, false, [&] { return m.volantino_freno_a_mano == 0; }, 500),
      passo("pannello chiuso", platform::VK_INSERT, 0, false, [&f] { return !f.Picture_comandi.visible(); }, 10,
            pannello),
      passo("circuiti di comando", 'C', platform::kCtrlMask, false, [&] { return m.interruttore_cc == 1; }, 10,
            sulla_cabina(m.posizione_interruttore_cc)),
      passo("batterie", 0, 0, false, [&] { return m.interruttore_batterie == 1; }, 100),
      passo("pantografo", '1', platform::kCtrlMask, false, [&] { return m.interruttore_t1 == 1; }, 10,
            sulla_cabina(m.posizione_interruttore_t1)),
      passo("tensione", 0, 0, false, [] { return stato_linea.tensione_pantografo > 2500; }, 500),
      passo("chiusura interruttore", 'O', platform::kShiftMask, true,
            [&] { return e.stato_chiusura_ir == 2 || c.ir_chiuso == 1; }, 200,
            sulla_cabina(m.posizione_ir_comando_chiusura)),
      passo("interruttore chiuso", 0, 0, false, [&] { return c.ir_chiuso == 1; }, 50),
      passo("ventilatori", 'G', 0, false, [&] { return e.e646_pulsante_v == 1; }, 10,
            sulla_cabina(m.posizione_interruttore_vr)),
      passo("compressore 1", '1', 0, false, [&] { return e.e646_pulsante_c1 == 1; }, 10,
            sulla_cabina(e.posizione_pulsante_c1)),
      passo("compressore 2", '2', 0, false, [&] { return e.e646_pulsante_c2 == 1; }, 10,
            sulla_cabina(e.posizione_pulsante_c2)),
      // By the mouse: below the handle's pivot, away from its knob, towards release while held.
      passo("freno continuo in marcia", 'V', 0, true, [&] { return c.leva_freno_continuo >= 5.0; }, 200,
            sulla_cabina(m.posizione_freno_continuo, -20, 80)),
      passo("freno moderabile sfrenato", 'X', 0, true, [&] { return m.leva_freno_moderabile <= 0; }, 200),
      passo("condotta carica", 0, 0, false, [&] { return c.pressione_condotta > 4.8; }, 2000),
  };
}

passo_guida a_tacche(const char* nome, std::function<void(bool)> premi, int32_t tacca, int ogni) {
  auto giu = std::make_shared<bool>(false);
  auto chiamate = std::make_shared<int>(0);
  return {nome, 0, 0, false, [giu, tacca] { return !*giu && stato_mezzo.posizione_combinatore >= tacca; }, 2500,
          [giu, chiamate, premi, ogni](bool premuto) {
            if (!premuto || (*chiamate)++ % ogni != 0) return;
            if (*giu || stato_mezzo.corrente_motori < 450) {
              *giu = !*giu;
              premi(*giu);
            }
          }};
}

mano_mezzo mano_e646() {
  mano_mezzo mano;
  mano.tipo_mezzo = "646";
  mano.preparazione = [] {
    std::vector<passo_guida> passi = passi_preparazione_e646();
    // The main reservoirs filled before the repeater is switched on, as the short instructions
    // have it: while the driver only waits, nobody acknowledges the repeater.
    passi.push_back(
        {"serbatoi carichi", 0, 0, false, [] { return stato_corsa.pressione_serbatoi_principali >= 9; }, 7500});
    const std::vector<passo_guida> servizio = passi_servizio();
    passi.insert(passi.end(), servizio.begin(), servizio.end());
    // The repeater's brake emptied the pipe: charged again.
    passi.push_back({"condotta ricaricata", 0, 0, false, [] { return stato_corsa.pressione_condotta > 4.8; }, 2000});
    return passi;
  };
  // The keys held or last pressed, shared by the calls.
  struct mano_roncola {
    bool su = false, giu = false;
    int ultimo = -1000;
    std::deque<std::pair<int, double>> sforzo;  // the tractive effort of the last frames
  };
  auto r = std::make_shared<mano_roncola>();
  mano.trazione = [r](bool si, int n) {
    const StatoMezzo& m = stato_mezzo;
    const int su = platform::kCtrlMask | platform::kShiftMask;
    // A notch is given on the key's release.
    if (r->su) {
      tasto(platform::VK_UP, su, false);
      r->su = false;
      return;
    }
    // Back to zero: with no traction asked for, or after a cut by the brake pipe.
    const bool a_zero = !si || stato_e646.trazione_interrotta == 1 || stato_e646.taglio_trazione_condotta == -1;
    // Any other key stops the controller: the held key goes on as it repeats.
    const bool giu = a_zero && m.posizione_combinatore > 0;
    if (giu || r->giu) tasto(platform::VK_DOWN, 0, giu);
    r->giu = giu;
    if (a_zero || n - r->ultimo < 4) return;
    if (m.invertitore != 1) {
      if (m.posizione_combinatore == 0) {
        tasto('A', 0, true);
        tasto('A', 0, false);
        r->ultimo = n;
      }
      return;
    }
    // Out of the series and the series-parallel only once their current has fallen well off: the
    // next combination's current would trip the over-current relays. In parallel the relays trip
    // sooner. While the combinator changes over, or the breaker is open, the current says nothing
    // of the notch: he waits.
    const StatoE646& e = stato_e646;
    if (stato_corsa.ir_chiuso != 1 || e.cem_non_allineato != 0 || e.e646_combinazione != e.e646_combinazione_obiettivo)
      return;
    // The passengers feel a jerk when the effort grows by 150 kN within a couple of seconds (the
    // change of combination adds its own): a new notch only while it grew less than 80 kN in 2 s.
    const double sforzo = std::fabs(stato_corsa.forza_trazione);
    while (!r->sforzo.empty() && r->sforzo.front().first < n - 50) r->sforzo.pop_front();
    r->sforzo.emplace_back(n, sforzo);
    double minimo = sforzo;
    for (const auto& [k, f] : r->sforzo) minimo = std::min(minimo, f);
    const int32_t tacca = m.posizione_combinatore;
    const double soglia = tacca == 32 || tacca == 43 ? 250 : tacca >= 44 ? 400 : 450;
    if (tacca < 52 && m.corrente_motori < soglia && sforzo - minimo < 80000) {
      tasto(platform::VK_UP, su, true);
      r->su = true;
      r->ultimo = n;
    }
  };
  mano.a_zero = [] { return stato_mezzo.posizione_combinatore == 0; };
  // The controller's first notches pull hard: a short creep up to a signal would end in a harsh stop.
  mano.avvio_minimo_m = 80;
  // The fans and the compressors: off, one button at a time, while the breaker does not feed them
  // (closing it onto them costs points), on again once it does.
  struct servizi_spenti {
    bool v = false, c1 = false, c2 = false;
    int ultimo = -1000;
  };
  auto sp = std::make_shared<servizi_spenti>();
  mano.servizi = [sp](int n) {
    StatoE646& e = stato_e646;
    struct pulsante {
      int32_t& stato;
      bool& spento;
      int tasto;
    };
    pulsante pulsanti[] = {{e.e646_pulsante_v, sp->v, 'G'}, {e.e646_pulsante_c1, sp->c1, '1'},
                           {e.e646_pulsante_c2, sp->c2, '2'}};
    const bool alimentati = e.ausiliari_alimentati == 1;
    for (pulsante& p : pulsanti) {
      const bool premere = alimentati ? p.spento && p.stato == 0 : p.stato == 1;
      if (!premere) continue;
      if (n - sp->ultimo >= 5) {
        tasto(p.tasto, 0, true);
        tasto(p.tasto, 0, false);
        sp->ultimo = n;
        if (!alimentati) p.spento = true;
      }
      return false;
    }
    if (alimentati) sp->v = sp->c1 = sp->c2 = false;
    return true;
  };
  mano.chiusura_armata = [] { return stato_e646.stato_chiusura_ir == 2; };
  return mano;
}

opzioni_corsa_intera opzioni_corsa_e646(const std::string& linea, const std::string& scenario, double durata_massima_s) {
  opzioni_corsa_intera o;
  o.linea = linea;
  o.scenario = scenario;
  o.gara = true;
  o.durata_massima_s = durata_massima_s;
  o.stampa = std::getenv("HALVICO_CORSA") != nullptr;
  o.mezzo = mano_e646();
  o.prepara_cartella = [](CartellaProgramma& cartella) {
    cartella.copia_dal_programma("646/suoni");
    cartella.copia_dal_programma("646/bmp");
  };
  return o;
}

void copie_disegnate_e646() {
  StatoMezzo& m = stato_mezzo;
  StatoE646& e = stato_e646;
  m.interruttore_t1_disegnato = m.interruttore_t1;
  m.interruttore_t2_disegnato = m.interruttore_t2;
  m.ir_chiuso_disegnato = stato_corsa.ir_chiuso;
  m.spia_rec_disegnato = stato_corsa.spia_rec;
  m.comando_rec_disegnato = m.comando_rec;
  m.interruttore_cc_disegnato = m.interruttore_cc;
  m.interruttore_cd_disegnato = m.interruttore_cd;
  m.interruttore_fari_bassi_disegnato = m.interruttore_fari_bassi;
  m.interruttore_fari_alti_disegnato = m.interruttore_fari_alti;
  e.e646_pulsante_v_disegnato = e.e646_pulsante_v;
  e.e646_pulsante_c1_disegnato = e.e646_pulsante_c1;
  e.e646_pulsante_c2_disegnato = e.e646_pulsante_c2;
  e.e646_pulsante_s_disegnato = e.e646_pulsante_s;
}

esito_guida_e646 guida_regionale_e646(std::vector<passo_guida> passi,
                                      const std::function<void(int fotogramma, size_t passo)>& osserva,
                                      const std::function<void(record_scenario&)>& modifica,
                                      const std::function<void(std::vector<record_tratta>&)>& tratte) {
  constexpr uint32_t fotogramma_ms = 40;
  CartellaProgramma cartella;
  cartella.usa_linea("Prato_Vaiano", "2315");
  cartella.copia_dal_programma("646/suoni");
  cartella.copia_dal_programma("646/bmp");
  esito_guida_e646 r;
  if (!cartella.modifica_scenario("Prato_Vaiano_2315.si3", [&modifica](record_scenario& s) {
        s.stato_iniziale.interruttore_bipolare = 0;
        if (modifica) modifica(s);
      })) {
    r.dove = "scenario";
    return r;
  }
  if (tratte && !modifica_tratte("Prato_Vaiano", "2315", tratte)) {
    r.dove = "variante della linea";
    return r;
  }
  ProgrammaProva programma;
  r.passi = passi.size();
  SequenzaPassi sequenza(std::move(passi));
  programma.guida(
      [&] {
        guida_senza_limiti();
        ++r.fotogrammi;
        const bool ancora = sequenza.fotogramma(r.fotogrammi * fotogramma_ms / 1000.0);
        if (osserva) osserva(r.fotogrammi, sequenza.indice());
        return ancora;
      },
      4, fotogramma_ms, "646");
  r.fallita = sequenza.fallita();
  r.dove = sequenza.dove();
  r.fatti = sequenza.indice();
  return r;
}

}  // namespace halvico_test
