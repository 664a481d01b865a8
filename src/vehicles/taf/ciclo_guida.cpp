// The TAF's driving loop (also the 642's): it refuses to run while the driving desk is in use;
// otherwise the set-up of a run, then one frame after another until the main loop is asked back.
// The loop only tests fine_ciclo_guida, at its leave points; it sets it only when it refuses.
#include "base/form1_controlli.h"
#include "base/messaggi.h"
#include "base/stato_corsa.h"
#include "base/testi.h"
#include "documents/documenti.h"
#include "line/fine_corsa.h"
#include "line/informazioni.h"
#include "line/mondo.h"
#include "line/oggetti_scenario.h"
#include "line/punto_vista.h"
#include "line/stabilizza.h"
#include "platform/application.h"
#include "platform/boxes.h"
#include "platform/clock.h"
#include "platform/forms.h"
#include "scenery/landscape/paesaggio.h"
#include "scenery/stations/stazioni_vista.h"
#include "shell/finestre.h"
#include "shell/pausa.h"
#include "sound/suoni_linea.h"
#include "vehicles/comune/attesa_pausa.h"
#include "vehicles/comune/ciclo_comune.h"
#include "vehicles/comune/fotogramma.h"
#include "vehicles/comune/strumenti.h"
#include "vehicles/comune/vista.h"
#include "vehicles/comune/controlli_guida.h"
#include "vehicles/mezzi.h"
#include "vehicles/comune/orologio.h"
#include "vehicles/taf/taf.h"

namespace taf {

namespace {

using comune::mosso;

// Gives the frame its way out: it is asked after each group of calls that may have raised the
// flag, so that the rest of the frame is skipped.
bool fine_richiesta() { return stato_corsa.fine_ciclo_guida != 0; }
// The page is also 0 for 1.5 s after a page change, during the start-up display and on low battery
// voltage; in those moments the tests built on this one answer no, and the page's instruments are
// neither restored nor redrawn.
bool pagina_strumenti() { return stato_taf.pagina_monitor == 1; }

// --- the instruments' change tests, shared by the restore and the redraw
bool test_tachimetro() {
  // The comparison is with the value last drawn, not with the last frame's, so a slow drift adds
  // up until it shows: with 50.00 drawn, 50.02 leaves the needle alone and 50.04 moves it.
  return mosso(stato_corsa.velocita_treno, stato_mezzo.velocita_treno_disegnata, 0.03);
}
// The dial carries both the effort of the two bogies together and the set effort; a change of
// either one redraws the whole dial, since both share one background.
bool test_chilonewton() {
  const StatoTaf& t = stato_taf;
  return mosso(t.sforzo_carrello_1 + t.sforzo_carrello_2, t.sforzo_disegnato, 200) ||
         mosso(t.sforzo_impostato, t.sforzo_impostato_disegnato, 200);
}
bool test_voltmetro_linea() {
  return pagina_strumenti() &&
         mosso(stato_corsa.tensione_linea_indicata, stato_mezzo.tensione_linea_disegnata, 1);
}
bool test_amperometro() {
  return pagina_strumenti() && mosso(stato_mezzo.corrente_linea, stato_mezzo.corrente_linea_disegnata, 0.5);
}
bool test_corrente_impostata() {
  return pagina_strumenti() &&
         mosso(stato_taf.corrente_impostata, stato_taf.corrente_impostata_disegnata, 1);
}
// Any change of the whole km/h is shown, also of exactly 1.
bool test_velocita_impostata() {
  return pagina_strumenti() && stato_taf.velocita_impostata != stato_taf.velocita_impostata_disegnata;
}
bool test_voltmetro_digitale() {
  return pagina_strumenti() &&
         mosso(stato_taf.tensione_linea_digitale, stato_taf.tensione_linea_digitale_disegnata, 0.5);
}
// Two pressures share this gauge, each with its own drawn value, so one moving needle is enough to
// have both drawn again.
bool test_manometro_cilindri() {
  return mosso(stato_mezzo.pressione_cilindri_1, stato_mezzo.pressione_cilindri_1_disegnata, 0.001) ||
         mosso(stato_taf.pressione_cilindri_2, stato_taf.pressione_cilindri_2_disegnata, 0.001);
}
// The lever runs from 0 to 1, so the threshold is one five-hundredth of its travel.
bool test_coppia_manuale() {
  return mosso(stato_taf.leva_coppia_manuale, stato_taf.leva_coppia_manuale_disegnata, 0.002);
}
bool test_coppia_automatica() {
  return mosso(stato_taf.leva_coppia_automatica, stato_taf.leva_coppia_automatica_disegnata, 0.002);
}
bool test_leva_velocita() {
  return mosso(stato_taf.leva_velocita, stato_taf.leva_velocita_disegnata, 0.002);
}

using M = StatoMezzo;
constexpr comune::posa_sfondo centrata = comune::sfondo_centrato, angolo = comune::sfondo_in_angolo;

// Each row pairs a change test with the background to put back. The position is a member of
// StatoMezzo or, where that pointer is null, the address of a field of stato_taf. kRidisegni asks
// the same tests, so an instrument needs a row in both tables: with a row only here its needle
// would be wiped and not drawn again, with one only there the old needle would stay under the new.
const comune::ripristino kRipristini[] = {
    {test_tachimetro, {{0, &M::posizione_tachimetro, centrata}}, 1, false},
    {test_chilonewton, {{34, nullptr, centrata, &stato_taf.posizione_chilonewton}}, 1, false},
    {comune::test_freno_continuo, {{2, &M::posizione_freno_continuo, {false, 0, -68}}}, 1, false},
    {comune::test_freno_moderabile, {{4, &M::posizione_freno_moderabile, {false, 0, -43}}}, 1, false},
    {test_voltmetro_linea, {{7, &M::posizione_voltmetro_linea, centrata}}, 1, false},
    {test_amperometro, {{3, &M::posizione_amperometro_linea, centrata}}, 1, false},
    {test_corrente_impostata, {{66, &M::posizione_corrente_impostata, angolo}}, 1, false},
    {test_velocita_impostata, {{67, nullptr, angolo, &stato_taf.posizione_velocita_impostata}}, 1, false},
    {test_voltmetro_digitale, {{32, nullptr, angolo, &stato_taf.posizione_voltmetro_linea_digitale}}, 1, false},
    {comune::test_doppio_manometro, {{1, &M::posizione_doppio_manometro, centrata}}, 1, false},
    {test_manometro_cilindri, {{33, &M::posizione_manometro_cilindri, centrata}}, 1, false},
    {comune::test_manometro_serbatoi, {{6, &M::posizione_manometro_serbatoi, centrata}}, 1, false},
    {comune::test_voltmetro_batterie, {{5, &M::posizione_voltmetro_batterie, angolo}}, 1, false},
    {comune::test_invertitore, {{133, &M::posizione_leva_invertitore, angolo}}, 1, false},
    {test_coppia_manuale, {{23, nullptr, angolo, &stato_taf.posizione_leva_coppia_manuale}}, 1, false},
    {test_coppia_automatica, {{26, nullptr, angolo, &stato_taf.posizione_leva_coppia_automatica}}, 1, false},
    {test_leva_velocita, {{29, nullptr, angolo, &stato_taf.posizione_leva_velocita}}, 1, false},
};

// In the order the cab draws them: the reverser last.
const comune::ridisegno kRidisegni[] = {
    {disegna_lancetta_tachimetro, test_tachimetro, {nullptr, nullptr}},
    {disegna_lancetta_chilonewton, test_chilonewton, {nullptr, nullptr}},
    {disegna_freno_continuo, comune::test_freno_continuo, {nullptr, nullptr}},
    {disegna_freno_moderabile, comune::test_freno_moderabile, {nullptr, nullptr}},
    {disegna_lancetta_voltmetro_linea, test_voltmetro_linea, {nullptr, nullptr}},
    {disegna_lancetta_amperometro, test_amperometro, {nullptr, nullptr}},
    {disegna_corrente_impostata, test_corrente_impostata, {nullptr, nullptr}},
    {disegna_velocita_impostata, test_velocita_impostata, {nullptr, nullptr}},
    {disegna_voltmetro_linea_digitale, test_voltmetro_digitale, {nullptr, nullptr}},
    {disegna_lancetta_doppio_manometro, comune::test_doppio_manometro, {nullptr, nullptr}},
    {disegna_lancetta_manometro_cilindri, test_manometro_cilindri, {nullptr, nullptr}},
    {disegna_lancetta_manometro_serbatoi, comune::test_manometro_serbatoi, {nullptr, nullptr}},
    {disegna_lancetta_voltmetro_batterie, comune::test_voltmetro_batterie, {nullptr, nullptr}},
    {disegna_leva_coppia_manuale, test_coppia_manuale, {nullptr, nullptr}},
    {disegna_leva_coppia_automatica, test_coppia_automatica, {nullptr, nullptr}},
    {disegna_leva_velocita, test_leva_velocita, {nullptr, nullptr}},
    {disegna_leva_invertitore, comune::test_invertitore, {nullptr, nullptr}},
};

}  // namespace

// Does nothing, but is called once in the set-up and again near the end of a frame, so a body
// given to it would run in both places.
void procedura_vuota() {}

void disegna_vista_linea() { comune::disegna_vista_linea(schema_tipo_stazione, suoni_aggiorna); }

void ripristina_sfondi_strumenti() { comune::ripristina_sfondi(kRipristini); }

// The backgrounds go first, because restoring them later could cover lamps and controls just
// drawn. The needles and levers are left to ridisegna_lancette_leve, after the view.
void cabina_del_fotogramma() {
  ripristina_sfondi_strumenti();
  disegna_spie_interruttori();
  disegna_altri_comandi();
}

void ridisegna_lancette_leve() { comune::ridisegna_strumenti(kRidisegni); }

// Runs once before the first frame. The vehicle is initialised before its keys, images and sounds
// are loaded, and is then stabilised before the point of view and the line supply are worked out.
void avvio_ciclo_guida() {
  StatoCorsa& s = stato_corsa;
  inizializza_mezzo();
  carica_tasti();
  carica_immagini_cabina();
  procedura_vuota();
  prepara_suoni_corsa();
  suoni_carica_mezzo();
  stabilizza_mezzo();
  calcola_punto_vista();
  aggiorna_alimentazione_linea(0);
  // Loaded after the initialisation and the stabilising, so that the saved values replace theirs;
  // earlier, those calls could overwrite them.
  if (s.richiesta_scenario_salvato == -1) carica_stato_simulazione();
  // A colour file that cannot be read, is cut short or holds a component that is not a number is
  // named in the message.
  if (carica_colori_cabina() != 0) errore_fatale_file("  1526", percorso_colori_cabina());
  comune::avvio_vista_e_tempo(suoni_motori, suoni_ripristina_mezzo, prepara_partenza);
}

// Computes first and draws afterwards: controls, supplies and traction, then the train's motion,
// then cab and view. False ends the run, whether it comes from the shared start, view or end of
// the frame or from an end request.
bool fotogramma_ciclo_guida() {
  azzera_stato_corsa();
  if (!comune::inizio_fotogramma(nullptr)) return false;
  ripristina_sfondo_orologio();
  // Comes before the models, so they work with this frame's levers. The spring brake's switch and
  // the monitor's page, handled in here, still see the battery contactor and voltage of the frame
  // before.
  muovi_comandi();
  calcola_compressore_pa();
  // On low voltage this also switches the unit off, so the calls below already meet the new state.
  // With the auxiliary services running the target is 27 V: from 0 the voltmeter, at 20 V a
  // second, takes 1.35 s to reach it, the battery circuits, at 50, only 0.54 s.
  calcola_batterie();
  // Gives 0 below stage 2 of the auxiliary services, otherwise 20, or 25 with compressor 1
  // running, and 5 more with compressor 2: 30 at the highest.
  calcola_corrente_ausiliari();
  aggiorna_accensione_spegnimento();
  aggiorna_trazione();
  aggiorna_alimentazione_linea(1);
  // Leaving here skips the train's motion and all the drawing of this frame.
  if (fine_richiesta()) return false;
  controllo_rec_spento_taf();
  controllo_sovraccarica_condotta();
  // The sounds are updated at four points of the frame, and the view receives the same function,
  // so the gap between two updates stays shorter than a whole frame.
  suoni_aggiorna();
  suoni_eventi();
  comune::cambio_chiave_rs(aggiorna_stato_rs, disegna_spie_rs);
  mt_treno();
  suoni_porte();
  oggetti_vari();
  calcola_moto_treno();
  ogg_ostacolo();
  calcola_serbatoi_principali();
  // Follows the train's motion, so that the view is drawn from where the train is now.
  calcola_punto_vista();
  if (fine_richiesta()) return false;
  suoni_aggiorna();
  disegna_spie_rs();
  if (fine_richiesta()) return false;
  // From here until ridisegna_lancette_leve the changed instruments stand without needles. Nothing
  // in between may alter a compared value or its drawn copy, or the second pass would judge
  // differently from the first.
  cabina_del_fotogramma();
  suoni_aggiorna();
  limita_fotogrammi();
  suoni_aggiorna();
  if (!comune::vista_del_fotogramma(suoni_aggiorna)) return false;
  // Repeats the change tests, and so completes what the restore began.
  ridisegna_lancette_leve();
  fine_scenario();
  disegna_orologio();
  procedura_vuota();
  zona_memorizza();
  return comune::fine_fotogramma();
}

void ciclo_guida() {
  StatoCorsa& s = stato_corsa;
  // The unit is not driven from the desk: with the desk in use nothing of it is loaded, and the
  // emptied vehicle type ends the main loop.
  if (s.banco_in_uso == -1) {
    platform::message_box(testo(643), platform::BoxButtons::Ok, platform::BoxIcon::None, 1, testo(0));
    s.fine_ciclo_guida = 1;
    s.tipo_mezzo.clear();
    return;
  }
  avvio_ciclo_guida();
  // The body is empty because the condition does the work. An end requested during the set-up is
  // noticed only inside the first frame.
  while (fotogramma_ciclo_guida()) {
  }
}

}  // namespace taf
