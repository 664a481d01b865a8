// The TAF's mouse (also the 642's) and its other-controls panel. A press on the cab is tested
// against every box of the cab layout, each strictly inside its bounds, and sets the same states
// as the keys (the momentary commands held by the mouse as 2); levers and handles are grabbed and
// dragged, or moved towards the clicked point. A press on the panel goes to the panel alone. The
// release ends every hold and movement a press may have started. Moments are taken on the
// monotonic clock, as the control movement compares them.
#include <cmath>
#include <iterator>
#include <string>

#include "base/form1_controlli.h"
#include "base/messaggi.h"
#include "base/stato_corsa.h"
#include "base/testi.h"
#include "line/caricamento.h"
#include "line/codici_rs.h"
#include "line/stato_linea.h"
#include "platform/clock.h"
#include "sound/stato_suoni.h"
#include "vehicles/comune/disegno_cabina.h"
#include "vehicles/comune/immagini_cabina.h"
#include "vehicles/comune/tasti_comuni.h"
#include "vehicles/comune/sfondi_cabina.h"
#include "vehicles/taf/taf.h"

namespace taf {

namespace {

// The pictures of the panel and of its four elements lit: item, file, and the place of the element.
struct elemento_pannello {
  int elemento;
  const char* file;
  const posizione_cabina& posizione;
};

posizione_cabina posizione(const posizione_cabina_facoltativa& p) { return {p.x, p.y.value_or(0)}; }

int32_t larghezza(int elemento) { return comune::larghezza_sprite(elemento); }
int32_t altezza(int elemento) { return comune::altezza_sprite(elemento); }

// The rate and target a press on a lever's slot gives: above the knob it runs up to the point,
// on the knob it is grabbed, below it runs down to the point. `corsa` is the lever's travel as the
// load accepted it (positive); `alto` and `basso` its knob's rows.
void premi_leva(float x, float y, const posizione_cabina& p, int strip, int32_t alto, int32_t basso, int32_t corsa,
                double passo, double leva, double& velocita, double& obiettivo) {
  if (!intorno(p, x, y, -2, larghezza(strip) + 1, -4, altezza(strip) + 3) || corsa <= 0) return;
  const int32_t m = (alto + basso) / 2;
  if (y < alto) {
    velocita = passo;
    obiettivo = leva + (m - y - 1) / corsa;
  } else if (y <= basso) {
    velocita = 1.0;
    obiettivo = leva;
  } else {
    velocita = -passo;
    obiettivo = leva + (m - y) / corsa;
  }
}

void premi_leve(float x, float y) {
  StatoTaf& t = stato_taf;
  StatoMezzo& m = stato_mezzo;
  premi_leva(x, y, t.posizione_leva_coppia_manuale, 23, t.leva_coppia_manuale_y_alto, t.leva_coppia_manuale_y_basso,
             t.corsa_leva_coppia_manuale, 0.4, t.leva_coppia_manuale, t.velocita_leva_coppia_manuale,
             t.leva_coppia_manuale_obiettivo);
  premi_leva(x, y, t.posizione_leva_coppia_automatica, 26, t.manopola_leva_coppia_automatica.alto,
             t.manopola_leva_coppia_automatica.basso, t.corsa_leva_coppia_automatica, 0.4, t.leva_coppia_automatica,
             t.velocita_leva_coppia_automatica, t.leva_coppia_automatica_obiettivo);
  premi_leva(x, y, t.posizione_leva_velocita, 29, t.manopola_leva_velocita.alto, t.manopola_leva_velocita.basso,
             t.corsa_leva_velocita, 0.8, t.leva_velocita, t.velocita_leva_velocita, t.leva_velocita_obiettivo);
  // The reverser: grabbed by its knob, else to the position on the side clicked.
  const posizione_cabina& p = m.posizione_leva_invertitore;
  const int32_t h = altezza(133);
  if (!intorno(p, x, y, -2, larghezza(133) + 1, -4, h + 3)) return;
  if (y >= t.manopola_leva_invertitore.alto && y <= t.manopola_leva_invertitore.basso) {
    t.leva_invertitore_trascinamento = m.leva_invertitore;
    t.leva_invertitore_trascinata = 1.0;
    return;
  }
  const int32_t centro = h / 2 + p.y - 2;
  if (std::fabs(y - centro) < t.corsa_leva_invertitore / 3.0)
    t.comando_invertitore = 0;
  else
    t.comando_invertitore = y <= centro ? 1 : -1;
}

void premi_freni(float x, float y) {
  StatoTaf& t = stato_taf;
  const StatoMezzo& m = stato_mezzo;
  if (intorno(m.posizione_freno_continuo, x, y, -25, 69, -73, 87)) {
    const punto_cabina& k = stato_mezzo.manopola_freno_continuo;
    if (std::fabs(x - k.x) < 10 && std::fabs(y - k.y) < 15) {
      t.leva_freno_continuo_obiettivo = stato_corsa.leva_freno_continuo;
      t.velocita_leva_freno_continuo = 1.0;
    } else {
      t.velocita_leva_freno_continuo = y <= m.posizione_freno_continuo.y ? -80 : 80;
    }
  }
  if (intorno(m.posizione_freno_moderabile, x, y, -40, 60, -60, 60)) {
    const punto_cabina& k = stato_mezzo.punta_freno_moderabile;
    if (std::fabs(x - k.x) < 10 && std::fabs(y - k.y) < 15) {
      t.freno_moderabile_trascinamento = m.leva_freno_moderabile;
      t.velocita_freno_moderabile = 1.0;
    } else {
      t.velocita_freno_moderabile = y <= m.posizione_freno_moderabile.y ? 80 : -80;
    }
  }
}

// The desk's switches: the key, the breaker's commands, CC, the four the key powers (on only with
// the key in), the lights, test and spring brake.
void premi_interruttori(float x, float y) {
  StatoMezzo& m = stato_mezzo;
  StatoTaf& t = stato_taf;
  if (intorno(m.posizione_chiave_banco, x, y, 0, 25, 0, 25)) {
    if (m.chiave_banco == 0)
      m.chiave_banco = 1;
    else if (m.interruttore_t1 + m.interruttore_t2 + m.interruttore_gs + m.interruttore_cd == 0)
      m.chiave_banco = 0;
  }
  if (intorno(m.posizione_ir_comando_apertura, x, y, -2, 22, -2, 22)) m.comando_apertura_ir = 1;
  if (intorno(m.posizione_ir_comando_chiusura, x, y, -2, 22, -2, 22)) m.comando_chiusura_ir = 1;
  if (intorno(m.posizione_interruttore_cc, x, y, -2, 20, 0, 20)) inverti(m.interruttore_cc);
  const struct {
    const posizione_cabina& p;
    int32_t& interruttore;
    bool attesa;
  } alimentati[] = {{m.posizione_interruttore_t1, m.interruttore_t1, true},
                    {m.posizione_interruttore_t2, m.interruttore_t2, true},
                    {m.posizione_interruttore_cd, m.interruttore_cd, true},
                    {m.posizione_interruttore_gs, m.interruttore_gs, false}};
  for (const auto& a : alimentati) {
    if (!intorno(a.p, x, y, -2, 14, 0, 25)) continue;
    if (a.interruttore == 1) {
      a.interruttore = 0;
    } else if (m.chiave_banco == 1) {
      a.interruttore = 1;
      if (a.attesa && t.avviamento_in_corso == 1) t.tempo_attesa_avviamento = 20;
    }
  }
  const struct {
    const posizione_cabina& p;
    int32_t& interruttore;
  } levette[] = {{m.posizione_interruttore_fari_bassi, m.interruttore_fari_bassi},
                 {m.posizione_interruttore_fari_alti, m.interruttore_fari_alti},
                 {t.posizione_interruttore_test, t.taf_interruttore_test},
                 {t.posizione_interruttore_freno_a_molla, t.taf_interruttore_freno_a_molla}};
  for (const auto& l : levette)
    if (intorno(l.p, x, y, -4, 13, -6, 25)) inverti(l.interruttore);
}

// The left monitor's buttons and the tick boxes of its exclusions and set-current pages.
void premi_monitor(float x, float y, double ora) {
  StatoTaf& t = stato_taf;
  const StatoCorsa& c = stato_corsa;
  const posizione_cabina_facoltativa* sensori[] = {&t.posizione_sensore_f1, &t.posizione_sensore_f2,
                                                   &t.posizione_sensore_f3};
  for (int i = 0; i < 3; ++i) {
    if (intorno(posizione(*sensori[i]), x, y, -15, 15, -10, 10)) {
      t.pagina_monitor_richiesta = i + 1;
      t.ora_richiesta_pagina_monitor = ora;
    }
  }
  const posizione_cabina* caselle[] = {&t.posizione_casella_attivazione_1, &t.posizione_casella_attivazione_2,
                                       &t.posizione_casella_attivazione_3, &t.posizione_casella_attivazione_4};
  const int32_t w = larghezza(64), h = altezza(64);
  auto nella_casella = [&](int i) { return intorno(*caselle[i], x, y, -4, w + 90, -3, h + 1); };
  if (std::fabs(c.velocita_treno) <= 0.1 && stato_mezzo.chiave_banco != 1 && t.avviamento_in_corso != 1 &&
      t.pagina_monitor_richiesta == 2 && stato_suoni.tensione_batterie >= stato_mezzo.soglia_batterie) {
    for (int i = 0; i < 3; ++i) {
      if (!nella_casella(i)) continue;
      t.ora_richiesta_pagina_monitor = ora;
      if (i == 0 && t.esclusione_motori_scenario != 1) {
        t.guasto_carrello_1 = 0;
        inverti(t.carrello_1_abilitato);
      }
      if (i == 1 && t.esclusione_motori_scenario != 2) {
        t.guasto_carrello_2 = 0;
        inverti(t.carrello_2_abilitato);
      }
      if (i == 2 && t.esclusioni_taf[1] == 0) inverti(t.esclusioni_taf[0]);
      break;
    }
  }
  if (t.pagina_monitor_richiesta == 3) {
    static constexpr double correnti[4] = {1500, 1300, 1000, 600};
    for (int i = 0; i < 4; ++i) {
      if (!nella_casella(i)) continue;
      t.corrente_impostata = correnti[i];
      t.ora_richiesta_pagina_monitor = ora;
    }
  }
}

void premi_cabina(float x, float y) {
  StatoMezzo& m = stato_mezzo;
  StatoTaf& t = stato_taf;
  if (intorno(m.posizione_sabbiere, x, y, 0, 30, 0, 30)) m.comando_sabbiere = 2;
  if (intorno(m.posizione_tromba, x, y, 0, 30, 0, 30)) stato_suoni.comando_tromba = 2;
  if (intorno(m.posizione_fischio, x, y, 0, 30, 0, 30)) m.comando_fischio = 2;

  // Doors, with the batteries on: open only on a standing train, close at once.
  if (m.interruttore_batterie == 1) {
    const bool fermo = std::fabs(stato_corsa.velocita_treno) < 0.001;
    if (intorno(posizione(t.posizione_pulsante_apertura_porte_sx), x, y, 0, 20, 0, 20)) {
      t.taf_pulsante_apertura_porte_sx = 1;
      if (fermo) m.porte_sinistre_aperte = 1;
    }
    if (intorno(posizione(t.posizione_pulsante_chiusura_porte_sx), x, y, 0, 20, 0, 20)) {
      m.comando_chiusura_porte_sinistre = 1;
      m.porte_sinistre_aperte = 0;
    }
    if (intorno(posizione(t.posizione_pulsante_apertura_porte_dx), x, y, 0, 20, 0, 20)) {
      t.taf_pulsante_apertura_porte_dx = 1;
      if (fermo) m.porte_destre_aperte = 1;
    }
    if (intorno(posizione(t.posizione_pulsante_chiusura_porte_dx), x, y, 0, 20, 0, 20)) {
      m.comando_chiusura_porte_destre = 1;
      m.porte_destre_aperte = 0;
    }
  }

  // The repeater's buttons and key; a click on the passing-at-danger lamp that turns the key to 2
  // does not also take it out.
  if (intorno(m.posizione_rs_riconoscimento, x, y, 0, 27, 0, 27)) p_riconoscimento();
  if (intorno(m.posizione_rs_prericonoscimento, x, y, 0, 27, 0, 27)) p_prericonoscimento();
  if (intorno(m.posizione_rs_riarmo_freno, x, y, 0, 27, 0, 27)) p_riarmo_freno();
  clic_chiave_rs(x, y, 2);

  premi_freni(x, y);
  premi_interruttori(x, y);
  premi_leve(x, y);
  premi_monitor(x, y, platform::monotonic_seconds());
  if (intorno(m.posizione_altri_comandi, x, y, 0, 110, 0, 30)) mostra_altri_comandi();
}

platform::PictureBox& elemento(int i) { return *controlli_form1().Picture13[static_cast<size_t>(i)]; }

// The panel's elements: the sprite of each lit, the panel under it saved in the next item.
const elemento_pannello* elementi_pannello(size_t& n) {
  static const elemento_pannello elementi[] = {
      {47, "taf_bipolare_on.bmp", stato_mezzo.posizione_bipolare},
      {54, "taf_batterie_spegnimento_on.bmp", stato_taf.posizione_interruttore_spegnimento},
      {56, "taf_batterie_accensione_on.bmp", stato_taf.posizione_interruttore_accensione},
      {58, "taf_compressore_pa_on.bmp", stato_mezzo.posizione_interruttore_primo_alzamento},
  };
  n = std::size(elementi);
  return elementi;
}

}  // namespace

void mostra_altri_comandi() {
  const std::string pannello = voci().cartella + "bmp\\taf_altri_comandi.bmp";
  const int esito = alterna_pannello_altri_comandi(pannello);
  if (esito == 0) disegna_altri_comandi();
  if (esito != 1) return;
  const std::string cartella = stato_corsa.cartella_programma + voci().cartella + "bmp\\";
  size_t n = 0;
  const elemento_pannello* elementi = elementi_pannello(n);
  for (size_t i = 0; i < n; ++i) {
    const elemento_pannello& e = elementi[i];
    comune::carica_sprite_pannello(e.elemento, cartella + e.file, stato_corsa.cartella_programma + pannello);
    const platform::Surface& s = elemento(e.elemento).surface();
    memorizza_sfondo_comandi(elemento(e.elemento + 1), e.posizione.x, e.posizione.y, e.posizione.x + s.width(),
                             e.posizione.y + s.height());
  }
  // Every element of the panel drawn afresh, the switch-on button's too.
  StatoTaf& t = stato_taf;
  t.taf_pulsante_pannello_disegnato = t.pannello_comandi_stato = t.taf_pannello_stato_a = -1;
  t.pulsante_primo_alzamento_disegnato = -1;
  disegna_altri_comandi();
}

void gestisci_clic_altri_comandi(float x, float y) {
  StatoTaf& t = stato_taf;
  size_t n = 0;
  const elemento_pannello* elementi = elementi_pannello(n);
  for (size_t i = 0; i < n; ++i) {
    const elemento_pannello& e = elementi[i];
    const int32_t w = larghezza(e.elemento), h = altezza(e.elemento);
    const bool bipolare = e.elemento == 47;
    if (!intorno(e.posizione, x, y, bipolare ? -20 : -2, w + (bipolare ? 20 : 2), bipolare ? -20 : -2, h + 2))
      continue;
    switch (e.elemento) {
      case 47: inverti(t.taf_pulsante_pannello); break;
      case 54: t.taf_pulsante_spegnimento = 1; break;
      case 56: t.taf_pulsante_accensione = 1; break;
      default: t.taf_pulsante_primo_alzamento = t.interruttore_primo_alzamento = 1; break;
    }
  }
}

void gestisci_mouse_premuto(int16_t& /*pulsante*/, int16_t& /*maiuscole*/, float& x, float& y) {
  if (stato_corsa.mouse_su_pannello == -1) {
    gestisci_clic_altri_comandi(x, y);
    return;
  }
  premi_cabina(x, y);
}

void gestisci_mouse_rilasciato(int16_t& /*pulsante*/, int16_t& /*maiuscole*/, float& /*x*/, float& /*y*/) {
  StatoMezzo& m = stato_mezzo;
  StatoTaf& t = stato_taf;
  momentanei_mouse_rilasciati();
  m.comando_chiusura_porte_sinistre = m.comando_chiusura_porte_destre = 0;
  t.taf_pulsante_apertura_porte_sx = t.taf_pulsante_apertura_porte_dx = 0;
  t.velocita_leva_freno_continuo = t.velocita_freno_moderabile = 0;
  t.velocita_leva_coppia_manuale = t.velocita_leva_coppia_automatica = t.velocita_leva_velocita = 0;
  t.leva_invertitore_trascinata = 0;
  m.comando_apertura_ir = m.comando_chiusura_ir = 0;
  t.taf_interruttore_test = 0;
  t.taf_pulsante_spegnimento = t.taf_pulsante_accensione = t.taf_pulsante_primo_alzamento = 0;
}

}  // namespace taf
