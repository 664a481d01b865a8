// Stand-ins for the routines and values of subsystems not built yet that the world tick, the
// scenario-object dispatcher and the scenario stabilisation use. Each keeps the name and
// arguments of the real one, notes its call in the stand-in register and goes when its owner lands.
#include <cmath>

#include "line/ingressi_mondo.h"
#include "line/sostituti_mondo.h"
#include "shell/stato_corsa.h"

namespace {

valori_vicini valori;

void registra(const std::string& nome) {
  auto& r = registro_sostituti();
  if (r.size() >= 20000) r.erase(r.begin(), r.begin() + 10000);
  r.push_back(nome);
}

// The name with the train's position, for routines that act on the objects at the train.
void registra_posizione(const std::string& nome) {
  registra(nome + "@" + std::to_string(static_cast<long long>(std::llround(stato_corsa.posizione_treno))));
}

std::string argomenti(std::initializer_list<int32_t> valori_argomenti) {
  std::string t = "(";
  for (int32_t v : valori_argomenti) {
    if (t.size() > 1) t += ',';
    t += std::to_string(v);
  }
  return t + ")";
}

}  // namespace

valori_vicini& vicini() { return valori; }
void azzera_vicini() {
  valori = valori_vicini{};
  registro_sostituti().clear();
}
std::vector<std::string>& registro_sostituti() {
  static std::vector<std::string> r;
  return r;
}

// Departure checks (station stops).
void mt_controllo_fermata_partenza() { registra("mt_controllo_fermata_partenza"); }
// Dwell, passenger exchange and doors (station stops).
void mt_controllo_porte() { registra("mt_controllo_porte"); }
// The brake test's state machine (brake test).
void mt_prova_freno() { registra("mt_prova_freno"); }
// Brake-test object at the train (brake test).
void ogg_prova_freno() { registra_posizione("ogg_prova_freno"); }
// Sudden signal closure object (closures and permissions).
void ogg_chiusura_improvvisa_segnale() { registra_posizione("ogg_chiusura_improvvisa_segnale"); }
// Written-order object (messages and orders).
void ogg_nuovo_modulo() { registra_posizione("ogg_nuovo_modulo"); }
// Scenario message object (messages and orders).
void ogg_messaggio() { registra_posizione("ogg_messaggio"); }
// Permission to pass a closed signal (closures and permissions).
void ogg_consenso_supero_segnale_chiuso() { registra_posizione("ogg_consenso_supero_segnale_chiuso"); }
// Scenario sound objects ahead (scenario sounds).
void ogg_suono() { registra_posizione("ogg_suono"); }
// Level crossing without barriers (weather, pictures, crossings).
void ogg_segnale_pl_senza_barriere() { registra_posizione("ogg_segnale_pl_senza_barriere"); }
// Removal of pictures behind the train (weather, pictures, crossings).
void ogg_immagine_reset() { registra_posizione("ogg_immagine_reset"); }
// Fog, rain and light objects (weather, pictures, crossings).
void ogg_nebbia_neve_pioggia() { registra_posizione("ogg_nebbia_neve_pioggia"); }
// Uncoupling exercise (coupling and uncoupling).
void ogg_taglio() { registra_posizione("ogg_taglio"); }
// Stabling exercise at the end of a manoeuvre (end exercises).
void ogg_stazionamento() { registra_posizione("ogg_stazionamento"); }
// Change of driving cab (end exercises).
void ogg_cambio_banco() { registra_posizione("ogg_cambio_banco"); }
// Bridges, rivers, roads and railways ahead (landscape).
void ponte_fiume_strada_ferrovia_varie() { registra("ponte_fiume_strada_ferrovia_varie"); }
// One step of the panorama brightness (landscape).
void luminosita_sfondo_varia() { registra("luminosita_sfondo_varia"); }
// The star field (landscape).
void disegna_stelle() { registra("disegna_stelle"); }
// Registers a bridge object (landscape).
void disegna_ponte_memorizza_dati(int32_t sezione, int32_t slot) {
  registra("disegna_ponte_memorizza_dati" + argomenti({sezione, slot}));
}
// Registers a river, road or railway crossing object (landscape).
void disegna_fiume_strada_ferrovia_memorizza_dati(int32_t sezione, int32_t slot) {
  registra("disegna_fiume_strada_ferrovia_memorizza_dati" + argomenti({sezione, slot}));
}
// Shows or removes a scenario picture (landscape).
void disegna_immagine_aggiorna(int32_t modo, int32_t slot, int32_t a, int32_t b, int32_t c, int32_t d) {
  registra("disegna_immagine_aggiorna" + argomenti({modo, slot, a, b, c, d}));
}
// Track-count marker (scenery core).
void binari_numero(int32_t sezione, int32_t p1, int32_t p2) { registra("binari_numero" + argomenti({sezione, p1, p2})); }
// Background-sound zone (sound engine).
void suoni_fondo(int32_t sezione, int32_t slot) { registra("suoni_fondo" + argomenti({sezione, slot})); }
// Empties the scenario-sound queue (scenario sounds).
void svuota_suoni_scenario() { registra("svuota_suoni_scenario"); }
// Disables the coupling and uncoupling timers of the hidden form (coupling and uncoupling).
void ferma_timer_aggancio_taglio() { registra("ferma_timer_aggancio_taglio"); }

// The train position to the metre below (viewpoint), until the viewpoint keeps it.
int32_t posizione_treno_intera() { return static_cast<int32_t>(std::floor(stato_corsa.posizione_treno)); }
