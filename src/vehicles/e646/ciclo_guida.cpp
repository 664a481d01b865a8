// The E.646's driving loop: refused while the hardware desk is in use (it drives the E.444R only);
// otherwise the set-up of a run, then one frame after another until the main loop is asked back.
// The loop only tests fine_ciclo_guida, at its leave points; it sets it only on the refusal.
#include "base/stato_corsa.h"
#include "base/testi.h"
#include "documents/documenti.h"
#include "line/fine_corsa.h"
#include "line/informazioni.h"
#include "line/mondo.h"
#include "line/oggetti_scenario.h"
#include "line/punto_vista.h"
#include "platform/boxes.h"
#include "scenery/landscape/paesaggio.h"
#include "scenery/stations/stazioni_vista.h"
#include "shell/pausa.h"
#include "sound/suoni_linea.h"
#include "sound/stato_suoni.h"
#include "base/tasti.h"
#include "vehicles/comune/attesa_pausa.h"
#include "vehicles/comune/ciclo_comune.h"
#include "vehicles/comune/fotogramma.h"
#include "vehicles/comune/strumenti.h"
#include "vehicles/comune/vista.h"
#include "vehicles/e646/e646.h"
#include "vehicles/mezzi.h"
#include "vehicles/comune/orologio.h"

namespace e646 {

namespace {

using comune::mosso;

bool fine_richiesta() { return stato_corsa.fine_ciclo_guida != 0; }

// --- the instruments' change tests, shared by the restore and the redraw (a difference equal to
// the threshold is no change)
bool test_tachimetro() {
  return mosso(stato_corsa.velocita_treno + stato_e646.eccesso_tachimetro,
               stato_mezzo.velocita_treno_disegnata, 0.03);
}
// The independent brake handle lies partly on the view and is drawn every frame: its background is
// put back whenever it is to be drawn anywhere else than last time, however little it moved.
bool test_freno_moderabile() {
  return stato_mezzo.leva_freno_moderabile != stato_mezzo.leva_freno_moderabile_disegnata;
}
bool test_voltmetro_linea() {
  return mosso(stato_corsa.tensione_linea_indicata, stato_e646.tensione_linea_indicata_disegnata, 1);
}
// The motor ammeter shows the line current less its lagging offset: drawn again when what it shows
// moved, and whenever the line current it keeps for the sounds moved.
bool test_amperometro() {
  const StatoMezzo& m = stato_mezzo;
  const StatoE646& e = stato_e646;
  return mosso(m.corrente_linea - e.scarto_amperometro_motori, e.amperometro_motori_disegnato, 0.5) ||
         mosso(m.corrente_linea, m.corrente_linea_disegnata, 0.5);
}
bool test_amperometro_ausiliari() {
  return mosso(stato_e646.corrente_ausiliari, stato_e646.corrente_ausiliari_disegnata, 0.01);
}
bool test_voltmetro_batterie() {
  return mosso(stato_suoni.tensione_batterie, stato_mezzo.tensione_batterie_disegnata, 0.01);
}
bool test_amperometro_batterie() {
  return mosso(stato_mezzo.corrente_batterie, stato_mezzo.corrente_batterie_disegnata, 0.01);
}

using M = StatoMezzo;
using comune::posa_sfondo;
constexpr posa_sfondo centrata{true, 0, 0};
constexpr posa_sfondo quadrante{false, -35, -45};

const comune::ripristino kRipristini[] = {
    {test_tachimetro, {{0, &M::posizione_tachimetro, centrata}}, 1, false},
    {comune::test_freno_continuo, {{2, &M::posizione_freno_continuo, {false, 0, -68}}}, 1, false},
    {test_freno_moderabile, {{4, &M::posizione_freno_moderabile, {false, 0, -43}}}, 1, false},
    {test_voltmetro_linea, {{7, &M::posizione_voltmetro_linea, quadrante}}, 1, false},
    {test_amperometro, {{3, &M::posizione_amperometro_linea, quadrante}}, 1, false},
    {test_amperometro_ausiliari,
     {{1, nullptr, quadrante, &stato_e646.posizione_amperometro_ausiliari}}, 1, false},
    {test_voltmetro_batterie, {{5, &M::posizione_voltmetro_batterie, quadrante}}, 1, false},
    {test_amperometro_batterie, {{6, &M::posizione_amperometro_batterie, quadrante}}, 1, false},
};

// The needles and handles of moved values, then what lies on the view and is drawn every frame.
const comune::ridisegno kRidisegni[] = {
    {disegna_lancetta_tachimetro, test_tachimetro, {nullptr, nullptr}},
    {disegna_freno_continuo, comune::test_freno_continuo, {nullptr, nullptr}},
    {disegna_lancetta_voltmetro_linea, test_voltmetro_linea, {nullptr, nullptr}},
    {disegna_lancetta_amperometro, test_amperometro, {nullptr, nullptr}},
    {disegna_lancetta_amperometro_ausiliari, test_amperometro_ausiliari, {nullptr, nullptr}},
    {disegna_lancetta_voltmetro_batterie, test_voltmetro_batterie, {nullptr, nullptr}},
    {disegna_lancetta_amperometro_batterie, test_amperometro_batterie, {nullptr, nullptr}},
    {disegna_freno_moderabile, nullptr, {nullptr, nullptr}},
    {disegna_lancetta_manometro_cilindri, nullptr, {nullptr, nullptr}},
    {disegna_lancetta_doppio_manometro, nullptr, {nullptr, nullptr}},
    {disegna_lancetta_manometro_serbatoi, nullptr, {nullptr, nullptr}},
    {disegna_leva_fischio, nullptr, {nullptr, nullptr}},
    {disegna_pulsanti_porte_rs, nullptr, {nullptr, nullptr}},
};

const comune::passi_ciclo kPassi = COMUNE_PASSI_CICLO;

// While paused: the controller is drawn again once the run goes on (-1 is no handle position).
void giro_pausa() { stato_e646.e646_posizione_roncola_disegnata = -1; }

// The view of the line for the current station's layout, by the station types' table every family
// shares, with the sound tick between its drawers.
void disegna_vista_linea() { comune::disegna_vista_linea(schema_tipo_stazione, suoni_aggiorna); }

}  // namespace

void ripristina_sfondi_strumenti() { comune::ripristina_sfondi(kRipristini); }

void ridisegna_strumenti() { comune::ridisegna_strumenti(kRidisegni); }

void controllo_corrente_scenario() {
  // The ban names the highest combination allowed: series 1 to super-parallel 4.
  comune::controllo_corrente_scenario(stato_e646.tempo_controllo_corrente, [](double divieto) {
    return stato_e646.e646_combinazione + 1 > divieto;
  });
}

void avvio_ciclo_guida() {
  inizializza_mezzo();
  carica_tasti();
  carica_immagini_cabina();
  suoni_carica_mezzo();
  comune::completa_avvio(kPassi);
}

bool fotogramma_ciclo_guida() {
  azzera_stato_corsa();
  if (stato_corsa.richiesta_pausa == -1) pausa_simulazione(1);
  if (!comune::attesa_pausa(giro_pausa)) return false;
  disegna_sfondo();
  aggiorna_orologio();
  ripristina_sfondo_orologio();
  muovi_comandi();
  aggiorna_cem();
  calcola_compressore_pa();
  calcola_batterie();
  calcola_corrente_ausiliari();
  aggiorna_trazione();
  aggiorna_alimentazione_linea(1);
  if (fine_richiesta()) return false;
  comune::controlli_e_chiave_rs(kPassi);
  mt_treno();
  suoni_porte();
  comune::moto_treno(kPassi);
  if (fine_richiesta()) return false;
  suoni_aggiorna();
  disegna_spie_rs();
  if (fine_richiesta()) return false;
  aggiorna_spie_combinazione();
  disegna_base_roncola();
  ripristina_sfondi_strumenti();
  disegna_spie_interruttori();
  disegna_altri_comandi();
  suoni_aggiorna();
  disegna_spie_antislittante();
  limita_fotogrammi();
  suoni_aggiorna();
  stato_corsa.stato_galleria = 0;
  disegna_vista_linea();
  disegna_aggancio_estensione_disegno();
  disegna_roncola();
  if (fine_richiesta()) return false;
  suoni_aggiorna();
  comune::sopra_la_vista();
  ridisegna_strumenti();
  fine_scenario();
  disegna_orologio();
  controllo_corrente_scenario();
  zona_memorizza();
  return comune::fine_fotogramma();
}

void ciclo_guida() {
  StatoCorsa& s = stato_corsa;
  // The hardware desk drives the E.444R alone: the run is refused and the program ends.
  if (s.banco_in_uso == -1) {
    platform::message_box(testo(643), platform::BoxButtons::Ok, platform::BoxIcon::None, 1,
                          testo(0));
    s.fine_ciclo_guida = 1;
    s.tipo_mezzo = "";
    return;
  }
  avvio_ciclo_guida();
  while (fotogramma_ciclo_guida()) {
  }
}

}  // namespace e646
