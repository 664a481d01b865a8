#include "scenery/core/sostituti_paesaggio.h"

registro_sostituti sostituti;

namespace {

void registra(const char* nome, std::initializer_list<int64_t> argomenti = {}) {
  if (!sostituti.registra_chiamate) return;
  std::string s = nome;
  for (int64_t a : argomenti) {
    s += ' ';
    s += std::to_string(a);
  }
  sostituti.chiamate.push_back(std::move(s));
}

}  // namespace

// The per-section dispatcher of the lineside objects: draws nothing yet.
void disegna_oggetto(int32_t& sezione) { registra("disegna_oggetto", {sezione}); }
// The boards carried on the poles of a section: none drawn yet.
void disegna_tavola(int32_t& sezione) { registra("disegna_tavola", {sezione}); }
// The kilometre post of a pole position on one side: none drawn yet.
void disegna_cippo(int32_t& posizione, int32_t& lato) {
  registra("disegna_cippo", {posizione, lato});
}
// A neutral-section board around a screen point: logged only.
void disegna_cartello_tratto_neutro(int32_t n, int32_t cx, int32_t cy, int32_t p) {
  registra("disegna_cartello_tratto_neutro", {n, cx, cy, p});
}
// The rain of the frame: none drawn yet.
void disegna_pioggia() { registra("disegna_pioggia"); }
// The tunnel in perspective at the pole position being drawn: none drawn yet.
void galleria_prospettiva() { registra("galleria_prospettiva"); }
// The mountain and portal where a tunnel begins: none drawn yet.
void disegna_montagna(int32_t& posizione) { registra("disegna_montagna", {posizione}); }
// Inside a junction's span: no junction records yet, so the fixed answer of the register.
bool bivio_no_paloneb(int32_t) { return sostituti.in_campata_bivio; }
// The junction's own poles: none yet.
void disegna_bivio_paloni() { registra("disegna_bivio_paloni"); }
// The rail tops redrawn under an overpass: none yet.
void cavalcavia_ridisegna_rotaie_sopra() { registra("cavalcavia_ridisegna_rotaie_sopra"); }
