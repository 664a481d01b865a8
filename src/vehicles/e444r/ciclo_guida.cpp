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
#include "vehicles/comune/controlli_guida.h"
#include "shell/finestre.h"
#include "base/form1_controlli.h"
#include "line/informazioni.h"
#include "base/messaggi.h"
#include "vehicles/comune/orologio.h"
#include "shell/pausa.h"
#include "line/punto_vista.h"
#include "base/stato_corsa.h"
#include "base/tasti.h"
#include "base/testi.h"
#include "sound/stato_suoni.h"
#include "vehicles/comune/attesa_pausa.h"
#include "vehicles/comune/ciclo_comune.h"
#include "vehicles/comune/fotogramma.h"
#include "vehicles/comune/strumenti.h"
#include "vehicles/comune/vista.h"
#include "vehicles/e444r/e444r_interno.h"
#include "vehicles/mezzi.h"

namespace e444r {

namespace {

using comune::mosso;
using comune::test_doppio_manometro;
using comune::test_freno_continuo;
using comune::test_freno_moderabile;
using comune::test_invertitore;
using comune::test_manometro_serbatoi;
using comune::test_voltmetro_batterie;

bool fine_richiesta() { return stato_corsa.fine_ciclo_guida != 0; }

// --- the instruments' change tests, shared by the restore and the redraw
bool test_tachimetro() {
  // The dial shows both the train's speed and the speed the RS allows, so a change of either one
  // counts: restoring the background wipes both marks.
  const StatoMezzo& m = stato_mezzo;
  return mosso(stato_corsa.velocita_treno, m.velocita_treno_disegnata, 0.03) ||
         mosso(stato_linea.velocita_consentita_rs, m.velocita_consentita_rs_disegnata, 0.03);
}
bool test_volantino() {
  // The wheel counts as changed only while the panel Picture_comandi is visible.
  return mosso(stato_mezzo.volantino_freno_a_mano, stato_mezzo.volantino_freno_a_mano_disegnato,
               0.0001) &&
         controlli_form1().Picture_comandi.visible();
}
bool test_regolazione_avviamento() {
  // The levers run from 0 to 1, so 0.002 is one five-hundredth of the travel.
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
bool test_amperometri_linea() {
  // Both ammeters share this one current, so a single test serves the two dials.
  return mosso(stato_mezzo.corrente_linea, stato_mezzo.corrente_linea_disegnata, 0.5);
}
bool test_manometri_cilindri() {
  // The first cylinder pressure decides for both gauges, which are restored and redrawn together.
  return mosso(stato_mezzo.pressione_cilindri_1, stato_mezzo.pressione_cilindri_1_disegnata, 0.001);
}
bool test_voltmetro_linea() {
  return mosso(stato_corsa.tensione_linea_indicata, stato_mezzo.tensione_linea_disegnata, 1);
}

using M = StatoMezzo;
using comune::posa_sfondo;
// Centred placing is for dials, whose position is the centre; angolo is for lever tracks, whose
// position is the top left corner.
constexpr posa_sfondo centrata{true, 0, 0};
constexpr posa_sfondo angolo{false, 0, 0};

// Each row gives the change test, one or two saved items with place and offset, and their number,
// which must match the items listed. The items are those filled by carica_immagini_cabina. A row
// here and its row in kRidisegni use the same test, so that what is wiped is also drawn again;
// with different tests a needle could vanish or leave its old picture behind. The last field is
// true for the hand-brake wheel alone.
const comune::ripristino kRipristini[] = {
    {test_tachimetro, {{0, &M::posizione_tachimetro, centrata}}, 1, false},
    {test_volantino, {{84, &M::posizione_freno_a_mano, centrata}}, 1, true},
    {test_freno_continuo, {{2, &M::posizione_freno_continuo, {false, 0, -68}}}, 1, false},
    {test_freno_moderabile, {{4, &M::posizione_freno_moderabile, {false, 0, -43}}}, 1, false},
    {test_invertitore, {{133, &M::posizione_leva_invertitore, angolo}}, 1, false},
    {test_regolazione_avviamento, {{29, &M::posizione_leva_regolazione_avviamento, angolo}}, 1, false},
    {test_combinazione, {{26, &M::posizione_leva_combinazione, angolo}}, 1, false},
    {test_indebolimento_campo, {{79, &M::posizione_leva_indebolimento_campi, angolo}}, 1, false},
    {test_comando_manuale, {{23, &M::posizione_leva_comando_manuale, angolo}}, 1, false},
    {test_amperometro_batterie, {{12, &M::posizione_amperometro_batterie, centrata}}, 1, false},
    {test_voltmetro_gs1, {{158, &M::posizione_voltmetro_gs1, centrata}}, 1, false},
    {test_voltmetro_gs2, {{159, &M::posizione_voltmetro_gs2, centrata}}, 1, false},
    {test_doppio_manometro, {{1, &M::posizione_doppio_manometro, centrata}}, 1, false},
    {test_amperometri_linea,
     {{3, &M::posizione_amperometro_linea, centrata}, {53, &M::posizione_amperometro_linea_2, centrata}},
     2, false},
    {test_manometri_cilindri,
     {{33, &M::posizione_manometro_cilindri, centrata}, {34, &M::posizione_manometro_cilindri_2, centrata}},
     2, false},
    {test_manometro_serbatoi, {{6, &M::posizione_manometro_serbatoi, centrata}}, 1, false},
    {test_voltmetro_linea, {{7, &M::posizione_voltmetro_linea, centrata}}, 1, false},
    {test_voltmetro_batterie, {{5, &M::posizione_voltmetro_batterie, centrata}}, 1, false},
};

// The places are filled in for the dials with needles and are null for levers and brake handles.
// The moderable brake has two rows, and the first, for its window, carries no change test. The
// hand-brake wheel has no row here although it has one in kRipristini.
const comune::ridisegno kRidisegni[] = {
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

const comune::passi_ciclo kPassi = COMUNE_PASSI_CICLO;

// While paused with the desk in use: its inputs, and the calibration window's readings.
void giro_pausa() {
  // The value -1 means that the desk is in use; with any other value the pause needs nothing from
  // here.
  if (stato_corsa.banco_in_uso != -1) return;
  banco_leggi_ingressi();
  banco_taratura_comandi_progressivi();
}

}  // namespace

// The sound update is handed over as a callback, so the shared drawing code can call it during its
// work.
void disegna_vista_linea() { comune::disegna_vista_linea(schema_tipo_stazione, suoni_aggiorna); }

// Goes before ridisegna_lancette_leve in a frame. The remembered drawn values must not be
// refreshed between the two calls, or the second set of tests would find nothing changed and leave
// the wiped instruments empty.
void ripristina_sfondi_strumenti() { comune::ripristina_sfondi(kRipristini); }

void ridisegna_lancette_leve() { comune::ridisegna_strumenti(kRidisegni); }

// The function passed in ignores its argument and looks at the notch instead: 50 does not count,
// 51 does. The timer lives in stato_e444r, so it lasts from one frame to the next.
void controllo_corrente_scenario() {
  // The ban of high notches: past notch 50.
  comune::controllo_corrente_scenario(stato_e444r.tempo_controllo_corrente,
                                      [](double) { return stato_mezzo.posizione_combinatore > 50; });
}

// Must run once before the first frame. The desk's card and calibration are loaded before the
// desk's initial state is read, and that reading is skipped when the desk is not in use.
void avvio_ciclo_guida() {
  StatoCorsa& s = stato_corsa;
  inizializza_mezzo();
  carica_tasti();
  carica_immagini_cabina();
  banco_carica_scheda();
  suoni_carica_mezzo();
  if (s.banco_in_uso == -1) banco_leggi_stato_iniziale();
  comune::completa_avvio(kPassi);
}

// Returns true to go on and false to end the loop. An early return drops the rest of the frame,
// drawing included.
bool fotogramma_ciclo_guida() {
  StatoCorsa& s = stato_corsa;
  azzera_stato_corsa();
  if (s.banco_in_uso == -1) {
    // The inputs come before muovi_comandi, which acts on the requests they set. The outputs go
    // out before this frame's calculations, so they show the results of the previous frame.
    banco_leggi_ingressi();
    banco_scrivi_uscite();
  }
  // giro_pausa is passed in to keep the desk read during a pause, when the steps below do not run.
  if (!comune::inizio_fotogramma(giro_pausa)) return false;
  ripristina_sfondo_orologio();
  // The controls move first because their interlocks can drop the combination, and
  // aggiorna_trazione below must see that in the same frame.
  muovi_comandi();
  calcola_compressore_pa();
  // A marked change of the battery voltage resets the remembered display state here, ahead of the
  // display steps further down, so the display is redrawn within the same frame.
  calcola_batterie();
  aggiorna_trazione();
  aggiorna_alimentazione_linea(1);
  if (fine_richiesta()) return false;
  comune::controlli_e_chiave_rs(kPassi);
  mt_treno();
  comune::moto_treno(kPassi);
  if (fine_richiesta()) return false;
  // Sounds are updated at several points of the frame and not once, so a slow drawing step delays
  // them less.
  suoni_aggiorna();
  disegna_spie_rs();
  mt_controllo_velocita_rs();
  if (fine_richiesta()) return false;
  // Wipes the instruments that have moved; their needles and levers return in
  // ridisegna_lancette_leve, after the view is drawn.
  ripristina_sfondi_strumenti();
  disegna_spie_interruttori();
  disegna_altri_comandi();
  suoni_aggiorna();
  limita_fotogrammi();
  aggiorna_display();
  disegna_spie_antislittante();
  suoni_aggiorna();
  // The view can end the run too, in which case the needles wiped above are not drawn again.
  if (!comune::vista_del_fotogramma(suoni_aggiorna)) return false;
  ridisegna_lancette_leve();
  fine_scenario();
  disegna_display();
  // Closes what ripristina_sfondo_orologio began near the top of the frame.
  disegna_orologio();
  controllo_corrente_scenario();
  zona_memorizza();
  return comune::fine_fotogramma();
}

void ciclo_guida() {
  avvio_ciclo_guida();
  // The body is empty because the condition does all the work: each test runs one whole frame.
  while (fotogramma_ciclo_guida()) {
  }
}

}  // namespace e444r
