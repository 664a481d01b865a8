// The E.444R's driving loop: the set-up of a run, then one frame after another until the main loop
// is asked back. The loop only tests fine_ciclo_guida, at its leave points; it never sets it.
#include <algorithm>
#include <cmath>

#include "documents/documenti.h"
#include "line/caricamento.h"
#include "line/codici_rs.h"
#include "line/fine_corsa.h"
#include "line/mondo.h"
#include "line/oggetti_scenario.h"
#include "line/stabilizza.h"
#include "line/stato_linea.h"
#include "desk/banco.h"
#include "platform/application.h"
#include "platform/clock.h"
#include "platform/forms.h"
#include "platform/numbers.h"
#include "scenery/core/massicciata.h"
#include "scenery/core/paloni.h"
#include "scenery/landscape/paesaggio.h"
#include "scenery/station_objects/oggetti_stazione.h"
#include "scenery/stations/stazioni_vista.h"
#include "vehicles/controlli_guida.h"
#include "shell/finestre.h"
#include "base/form1_controlli.h"
#include "line/informazioni.h"
#include "base/messaggi.h"
#include "vehicles/orologio.h"
#include "shell/pausa.h"
#include "line/punto_vista.h"
#include "base/stato_corsa.h"
#include "base/tasti.h"
#include "base/testi.h"
#include "sound/stato_suoni.h"
#include "vehicles/e444r/e444r.h"

namespace e444r {

namespace {

bool fine_richiesta() { return stato_corsa.fine_ciclo_guida != 0; }

// The live value differs from the value drawn by more than the instrument's threshold.
bool mosso(double valore, double disegnato, double soglia) {
  return std::abs(valore - disegnato) > soglia;
}

// A sprite or background copy of Picture13; null when the item is not there.
platform::Surface* immagine(int elemento) {
  auto& elementi = controlli_form1().Picture13;
  if (elemento < 0 || static_cast<size_t>(elemento) >= elementi.size() || !elementi[elemento])
    return nullptr;
  return &elementi[static_cast<size_t>(elemento)]->surface();
}

// --- the instruments' change tests, shared by the restore and the redraw
bool test_tachimetro() {
  const StatoMezzo& m = stato_mezzo;
  return mosso(stato_corsa.velocita_treno, m.velocita_treno_disegnata, 0.03) ||
         mosso(stato_linea.velocita_consentita_rs, m.velocita_consentita_rs_disegnata, 0.03);
}
bool test_volantino() {
  return mosso(stato_mezzo.volantino_freno_a_mano, stato_mezzo.volantino_freno_a_mano_disegnato,
               0.0001) &&
         controlli_form1().Picture_comandi.visible();
}
bool test_freno_continuo() {
  return mosso(stato_corsa.leva_freno_continuo, stato_mezzo.leva_freno_continuo_disegnata, 0.01);
}
bool test_freno_moderabile() {
  return mosso(stato_mezzo.leva_freno_moderabile, stato_mezzo.leva_freno_moderabile_disegnata, 0.01);
}
bool test_invertitore() {
  return mosso(stato_mezzo.leva_invertitore, stato_mezzo.leva_invertitore_disegnata, 0.002);
}
bool test_regolazione_avviamento() {
  return mosso(stato_mezzo.leva_regolazione_avviamento,
               stato_mezzo.leva_regolazione_avviamento_disegnata, 0.002);
}
bool test_combinazione() {
  return mosso(stato_mezzo.leva_combinazione, stato_mezzo.leva_combinazione_disegnata, 0.002);
}
bool test_indebolimento_campo() {
  return mosso(stato_mezzo.leva_indebolimento_campo, stato_mezzo.leva_indebolimento_campo_disegnata,
               0.002);
}
bool test_comando_manuale() {
  return mosso(stato_mezzo.leva_comando_manuale, stato_mezzo.leva_comando_manuale_disegnata, 0.002);
}
bool test_amperometro_batterie() {
  return mosso(stato_mezzo.corrente_batterie, stato_mezzo.corrente_batterie_disegnata, 0.01);
}
bool test_voltmetro_gs1() {
  return mosso(stato_mezzo.tensione_gs1, stato_mezzo.tensione_gs1_disegnata, 0.5);
}
bool test_voltmetro_gs2() {
  return mosso(stato_mezzo.tensione_gs2, stato_mezzo.tensione_gs2_disegnata, 0.5);
}
bool test_doppio_manometro() {
  return mosso(stato_mezzo.pressione_barilotto, stato_mezzo.pressione_barilotto_disegnata, 0.005) ||
         mosso(stato_corsa.pressione_condotta, stato_mezzo.pressione_condotta_disegnata, 0.005);
}
bool test_amperometri_linea() {
  return mosso(stato_mezzo.corrente_linea, stato_mezzo.corrente_linea_disegnata, 0.5);
}
bool test_manometri_cilindri() {
  return mosso(stato_mezzo.pressione_cilindri_1, stato_mezzo.pressione_cilindri_1_disegnata, 0.001);
}
bool test_manometro_serbatoi() {
  return mosso(stato_corsa.pressione_serbatoi_principali,
               stato_mezzo.pressione_serbatoi_principali_disegnata, 0.001);
}
bool test_voltmetro_linea() {
  return mosso(stato_corsa.tensione_linea_indicata, stato_mezzo.tensione_linea_disegnata, 1);
}
bool test_voltmetro_batterie() {
  return mosso(stato_suoni.tensione_batterie, stato_mezzo.tensione_batterie_disegnata, 0.01);
}

using posizione_mezzo = posizione_cabina StatoMezzo::*;

// Where a background copy goes: centred on the position, or with its top-left corner at the
// position moved by (dx, dy).
struct copia_sfondo {
  int elemento;
  posizione_mezzo posizione;
  bool centrata;
  int dy;
};

struct ripristino {
  bool (*test)();
  copia_sfondo copie[2];
  int numero_copie;
  bool su_pannello;  // on the other-controls panel, not on the main window
};

using M = StatoMezzo;
const ripristino kRipristini[] = {
    {test_tachimetro, {{0, &M::posizione_tachimetro, true, 0}}, 1, false},
    {test_volantino, {{84, &M::posizione_freno_a_mano, true, 0}}, 1, true},
    {test_freno_continuo, {{2, &M::posizione_freno_continuo, false, -68}}, 1, false},
    {test_freno_moderabile, {{4, &M::posizione_freno_moderabile, false, -43}}, 1, false},
    {test_invertitore, {{133, &M::posizione_leva_invertitore, false, 0}}, 1, false},
    {test_regolazione_avviamento,
     {{29, &M::posizione_leva_regolazione_avviamento, false, 0}}, 1, false},
    {test_combinazione, {{26, &M::posizione_leva_combinazione, false, 0}}, 1, false},
    {test_indebolimento_campo, {{79, &M::posizione_leva_indebolimento_campi, false, 0}}, 1, false},
    {test_comando_manuale, {{23, &M::posizione_leva_comando_manuale, false, 0}}, 1, false},
    {test_amperometro_batterie, {{12, &M::posizione_amperometro_batterie, true, 0}}, 1, false},
    {test_voltmetro_gs1, {{158, &M::posizione_voltmetro_gs1, true, 0}}, 1, false},
    {test_voltmetro_gs2, {{159, &M::posizione_voltmetro_gs2, true, 0}}, 1, false},
    {test_doppio_manometro, {{1, &M::posizione_doppio_manometro, true, 0}}, 1, false},
    {test_amperometri_linea,
     {{3, &M::posizione_amperometro_linea, true, 0}, {53, &M::posizione_amperometro_linea_2, true, 0}},
     2, false},
    {test_manometri_cilindri,
     {{33, &M::posizione_manometro_cilindri, true, 0},
      {34, &M::posizione_manometro_cilindri_2, true, 0}},
     2, false},
    {test_manometro_serbatoi, {{6, &M::posizione_manometro_serbatoi, true, 0}}, 1, false},
    {test_voltmetro_linea, {{7, &M::posizione_voltmetro_linea, true, 0}}, 1, false},
    {test_voltmetro_batterie, {{5, &M::posizione_voltmetro_batterie, true, 0}}, 1, false},
};

// A redraw: the drawer, its change test (null: every frame) and the gauge's positions (a gauge the
// layout lacks altogether is not drawn; levers leave that to their drawers).
struct ridisegno {
  void (*disegna)();
  bool (*test)();
  posizione_mezzo posizioni[2];
};

const ridisegno kRidisegni[] = {
    {disegna_lancetta_tachimetro, test_tachimetro, {&M::posizione_tachimetro, nullptr}},
    {disegna_lancetta_doppio_manometro, test_doppio_manometro,
     {&M::posizione_doppio_manometro, nullptr}},
    {disegna_freno_continuo, test_freno_continuo, {nullptr, nullptr}},
    {disegna_freno_moderabile_finestra, nullptr, {nullptr, nullptr}},
    {disegna_freno_moderabile, test_freno_moderabile, {nullptr, nullptr}},
    {disegna_leva_regolazione_avviamento, test_regolazione_avviamento, {nullptr, nullptr}},
    {disegna_leva_combinazione, test_combinazione, {nullptr, nullptr}},
    {disegna_lancetta_amperometro, test_amperometri_linea,
     {&M::posizione_amperometro_linea, &M::posizione_amperometro_linea_2}},
    {disegna_leva_indebolimento_campi, test_indebolimento_campo, {nullptr, nullptr}},
    {disegna_leva_comando_manuale, test_comando_manuale, {nullptr, nullptr}},
    {disegna_leva_invertitore, test_invertitore, {nullptr, nullptr}},
    {disegna_lancetta_manometro_cilindri, test_manometri_cilindri,
     {&M::posizione_manometro_cilindri, &M::posizione_manometro_cilindri_2}},
    {disegna_lancetta_manometro_serbatoi, test_manometro_serbatoi,
     {&M::posizione_manometro_serbatoi, nullptr}},
    {disegna_lancetta_voltmetro_linea, test_voltmetro_linea, {&M::posizione_voltmetro_linea, nullptr}},
    {disegna_lancetta_voltmetro_batterie, test_voltmetro_batterie,
     {&M::posizione_voltmetro_batterie, nullptr}},
    {disegna_lancetta_amperometro_batterie, test_amperometro_batterie,
     {&M::posizione_amperometro_batterie, nullptr}},
    {disegna_lancetta_voltmetro_gs1, test_voltmetro_gs1, {&M::posizione_voltmetro_gs1, nullptr}},
    {disegna_lancetta_voltmetro_gs2, test_voltmetro_gs2, {&M::posizione_voltmetro_gs2, nullptr}},
};

// The cab-signal key moved since the lamps last showed it.
void cambio_chiave_rs() {
  StatoMezzo& m = stato_mezzo;
  if (m.chiave_rs == m.chiave_rs_precedente) return;
  if (m.chiave_rs_precedente == 2 && m.chiave_rs == 1) {
    p_riconoscimento();
    stato_linea.scadenza_prericonoscimento_rs = 1000000;
  }
  if (m.chiave_rs_precedente == 2 && m.chiave_rs != 0) {
    disegna_spie_rs();
  } else {
    int32_t modo = 0;
    aggiorna_stato_rs(modo);
    disegna_spie_rs();
  }
}

// The whole view copied, stretched, into the second window while its menu item is checked.
void copia_seconda_finestra() {
  ControlliForm1& f = controlli_form1();
  if (!f.seconda_finestra.checked()) return;
  platform::Form& seconda = platform::form5();
  const platform::Surface& vista = vista_immagine();
  seconda.surface().stretch_blt(0, 0, seconda.width(), seconda.height(), vista, 0, 0, vista.width(),
                                vista.height());
  seconda.refresh();
}

}  // namespace

disegno_vista disegno_vista_stazione(int32_t stazione_corrente) {
  if (stazione_corrente == 0) return {disegna_m_t_r, disegna_paloni_oggetti};
  const auto& stazioni = stato_linea.scenario.stazioni;
  if (stazione_corrente < 0 || static_cast<size_t>(stazione_corrente) >= stazioni.size())
    return {nullptr, nullptr};
  // The station's type code chooses the layout and its two passes.
  const voce_schema_stazione v = schema_tipo_stazione(stazioni[static_cast<size_t>(stazione_corrente)].tipo);
  return {v.massicciata, v.paloni_oggetti};
}

void disegna_vista_linea() {
  const disegno_vista d = disegno_vista_stazione(stato_corsa.stazione_corrente);
  if (d.massicciata == nullptr) return;  // a layout no drawer answers to: the panorama alone
  d.massicciata();
  suoni_aggiorna();
  disegna_nebbia();
  suoni_aggiorna();
  disegna_montagne_lontane();
  suoni_aggiorna();
  d.paloni_oggetti();
}

void ripristina_sfondi_strumenti() {
  platform::Surface& cabina = platform::form1().surface();
  platform::Surface& pannello = comandi_immagine();
  for (const ripristino& r : kRipristini) {
    if (!r.test()) continue;
    for (int k = 0; k < r.numero_copie; ++k) {
      const copia_sfondo& c = r.copie[k];
      const posizione_cabina& p = stato_mezzo.*c.posizione;
      // An element the layout lacks has no background to put back.
      if (!p.presente()) continue;
      const platform::Surface* sfondo = immagine(c.elemento);
      if (sfondo == nullptr) continue;
      const int w = sfondo->width(), h = sfondo->height();
      int x = p.x, y = p.y + c.dy;
      if (c.centrata) {
        x = platform::round_i32(p.x - w / 2.0);
        y = platform::round_i32(p.y - h / 2.0);
      }
      (r.su_pannello ? pannello : cabina).bitblt(x, y, w, h, *sfondo, 0, 0);
    }
  }
}

void ridisegna_lancette_leve() {
  for (const ridisegno& r : kRidisegni) {
    if (r.test != nullptr && !r.test()) continue;
    if (r.posizioni[0] != nullptr) {
      bool presente = false;
      for (posizione_mezzo p : r.posizioni)
        if (p != nullptr && (stato_mezzo.*p).presente()) presente = true;
      if (!presente) continue;
    }
    r.disegna();
  }
}

void prepara_sagoma_cabina() {
  StatoE444r& e = stato_e444r;
  e.tratti_sagoma.clear();
  e.bit_or_sagoma.clear();
  e.bit_and_sagoma.clear();
  e.larghezza_maschera_sagoma = e.altezza_maschera_sagoma = 0;
  e.larghezza_sagoma = e.altezza_sagoma = 0;
  const platform::Surface* maschera = immagine(8);
  const platform::Surface* sagoma = immagine(9);
  if (maschera != nullptr) {
    e.larghezza_maschera_sagoma = maschera->width();
    e.altezza_maschera_sagoma = maschera->height();
  }
  if (sagoma != nullptr) {
    e.larghezza_sagoma = sagoma->width();
    e.altezza_sagoma = sagoma->height();
  }
  constexpr uint32_t opaco = 0xFF000000u;
  const int32_t w = std::max(e.larghezza_maschera_sagoma, e.larghezza_sagoma);
  const int32_t h = std::max(e.altezza_maschera_sagoma, e.altezza_sagoma);
  for (int32_t y = 0; y < h; ++y) {
    const uint32_t* riga_maschera =
        y < e.altezza_maschera_sagoma ? maschera->scanline(y) : nullptr;
    const uint32_t* riga_sagoma = y < e.altezza_sagoma ? sagoma->scanline(y) : nullptr;
    // A pixel ends as ((view | or) & and) | opaque: or is the mask's inverse, and the edge.
    auto bit_or = [&](int32_t x) {
      return riga_maschera != nullptr && x < e.larghezza_maschera_sagoma ? ~riga_maschera[x] : 0u;
    };
    auto bit_and = [&](int32_t x) {
      return riga_sagoma != nullptr && x < e.larghezza_sagoma ? riga_sagoma[x] : ~0u;
    };
    auto invariato = [&](int32_t x) {
      return (bit_or(x) & ~opaco) == 0 && (bit_and(x) | opaco) == ~0u;
    };
    auto pieno = [&](int32_t x) { return (bit_or(x) | opaco) == ~0u; };
    int32_t x = 0;
    while (x < w) {
      if (invariato(x)) {
        ++x;
        continue;
      }
      StatoE444r::tratto_sagoma t;
      t.y = y;
      t.x0 = x;
      t.pieno = pieno(x);
      t.inizio = e.bit_or_sagoma.size();
      while (x < w && !invariato(x) && pieno(x) == t.pieno) {
        e.bit_or_sagoma.push_back(bit_or(x));
        e.bit_and_sagoma.push_back(t.pieno ? bit_and(x) | opaco : bit_and(x));
        ++x;
      }
      t.x1 = x;
      e.tratti_sagoma.push_back(t);
    }
  }
}

void sovrapponi_sagoma_cabina() {
  ControlliForm1& f = controlli_form1();
  const StatoE444r& e = stato_e444r;
  const int32_t scorrimento = stato_corsa.scorrimento_cabina;
  const platform::Surface* maschera = immagine(8);
  const platform::Surface* sagoma = immagine(9);
  auto copie = [&] {
    platform::Surface& vista = vista_immagine();
    // The runs made at the pictures' load, while the pictures are those they were made from; the
    // two copies otherwise (and when the view records its drawing).
    const bool tratti_validi =
        !vista.recording() &&
        (maschera != nullptr ? maschera->width() : 0) == e.larghezza_maschera_sagoma &&
        (maschera != nullptr ? maschera->height() : 0) == e.altezza_maschera_sagoma &&
        (sagoma != nullptr ? sagoma->width() : 0) == e.larghezza_sagoma &&
        (sagoma != nullptr ? sagoma->height() : 0) == e.altezza_sagoma;
    if (tratti_validi) {
      constexpr uint32_t opaco = 0xFF000000u;
      const int32_t larghezza = vista.width();
      for (const StatoE444r::tratto_sagoma& t : e.tratti_sagoma) {
        uint32_t* riga = vista.scanline(t.y + scorrimento);
        if (riga == nullptr) continue;
        const int32_t x1 = std::min(t.x1, larghezza);
        if (t.x0 >= x1) continue;
        const uint32_t* bit_and = e.bit_and_sagoma.data() + t.inizio;
        if (t.pieno) {
          std::copy(bit_and, bit_and + (x1 - t.x0), riga + t.x0);
          continue;
        }
        const uint32_t* bit_or = e.bit_or_sagoma.data() + t.inizio;
        for (int32_t x = t.x0; x < x1; ++x, ++bit_or, ++bit_and)
          riga[x] = ((riga[x] | *bit_or) & *bit_and) | opaco;
      }
      return;
    }
    if (maschera != nullptr)
      vista.bitblt(0, scorrimento, maschera->width(), maschera->height(), *maschera, 0, 0,
                   platform::RasterOp::MergePaint);
    if (sagoma != nullptr)
      vista.bitblt(0, scorrimento, sagoma->width(), sagoma->height(), *sagoma, 0, 0,
                   platform::RasterOp::SrcAnd);
  };
  if (f.Picture2.top() != -scorrimento) {
    // The first frame after a scroll: the view grows to hold the cab edge before it moves up.
    f.Picture2.set_height(scorrimento + stato_corsa.altezza_cabina);
    copie();
    f.Picture2.refresh();
    f.Picture2.set_top(-scorrimento);
  } else {
    copie();
  }
}

void controllo_corrente_scenario() {
  StatoE444r& e = stato_e444r;
  StatoCorsa& c = stato_corsa;
  e.tempo_controllo_corrente += c.passo_tempo;
  if (!(e.tempo_controllo_corrente > 1)) return;
  e.tempo_controllo_corrente -= 1;
  const auto& iniziale = stato_linea.scenario.stato_iniziale;
  const double corrente = stato_mezzo.corrente_linea;
  if (iniziale.limite_corrente > 0) {
    if (corrente > iniziale.limite_corrente) c.penalita_conduzione += 1;
    if (corrente > 1.2 * iniziale.limite_corrente) c.ir_chiuso = 0;
  }
  if (iniziale.divieto_tacche_alte > 0 && stato_mezzo.posizione_combinatore > 50) {
    c.penalita_conduzione += 100;
    c.ir_chiuso = 0;
  }
}

void avvio_ciclo_guida() {
  StatoCorsa& s = stato_corsa;
  inizializza_mezzo();
  carica_tasti();
  carica_immagini_cabina();
  banco_carica_scheda();
  suoni_carica_mezzo();
  if (s.banco_in_uso == -1) banco_leggi_stato_iniziale();
  stabilizza_mezzo();
  calcola_punto_vista();
  aggiorna_alimentazione_linea(0);
  if (s.richiesta_scenario_salvato == -1) carica_stato_simulazione();
  // A colour file that cannot be read whole ends the program as one cut inside a record does.
  if (carica_colori_cabina() != 0) errore_fatale("  1526\r\n" + testo(90));
  disegna_sfondo();
  scenario_stabilizza();
  disegna_una_volta();
  suoni_motori();
  s.tick_precedente = static_cast<double>(platform::tick_count());
  continua_simulazione();
  suoni_ripristina_mezzo();
  prepara_partenza();
}

bool fotogramma_ciclo_guida() {
  StatoCorsa& s = stato_corsa;
  ControlliForm1& f = controlli_form1();
  azzera_stato_corsa();
  if (s.banco_in_uso == -1) {
    banco_leggi_ingressi();
    banco_scrivi_uscite();
  }
  if (s.richiesta_pausa == -1) pausa_simulazione(1);
  while (s.pausa == -1) {
    platform::do_events();
    finestra_conferma_spostamento();
    if (fine_richiesta()) return false;
    ogg_messaggio();
    if (s.banco_in_uso == -1) {
      banco_leggi_ingressi();
      banco_taratura_comandi_progressivi();
    }
  }
  disegna_sfondo();
  aggiorna_orologio();
  ripristina_sfondo_orologio();
  muovi_comandi();
  calcola_compressore_pa();
  calcola_batterie();
  aggiorna_trazione();
  aggiorna_alimentazione_linea(1);
  if (fine_richiesta()) return false;
  controllo_rec_spento();
  controllo_sovraccarica_condotta();
  suoni_aggiorna();
  suoni_eventi();
  cambio_chiave_rs();
  mt_treno();
  oggetti_vari();
  calcola_moto_treno();
  ogg_ostacolo();
  calcola_serbatoi_principali();
  calcola_punto_vista();
  calcola_temperatura_reostato();
  if (fine_richiesta()) return false;
  suoni_aggiorna();
  disegna_spie_rs();
  mt_controllo_velocita_rs();
  if (fine_richiesta()) return false;
  ripristina_sfondi_strumenti();
  disegna_spie_interruttori();
  disegna_altri_comandi();
  suoni_aggiorna();
  limita_fotogrammi();
  aggiorna_display();
  disegna_spie_antislittante();
  suoni_aggiorna();
  s.stato_galleria = 0;
  disegna_vista_linea();
  disegna_aggancio_estensione_disegno();
  if (fine_richiesta()) return false;
  suoni_aggiorna();
  disegna_arco();
  copia_seconda_finestra();
  sovrapponi_sagoma_cabina();
  scrivi_informazioni_fermata_partenza();
  scrivi_informazioni();
  ridisegna_lancette_leve();
  fine_scenario();
  disegna_display();
  disegna_orologio();
  controllo_corrente_scenario();
  zona_memorizza();
  if (f.Picture_comandi.visible()) f.Picture_comandi.refresh();
  platform::form1().refresh();
  f.Picture2.refresh();
  platform::do_events();
  return !fine_richiesta();
}

void ciclo_guida() {
  avvio_ciclo_guida();
  while (fotogramma_ciclo_guida()) {
  }
}

}  // namespace e444r
