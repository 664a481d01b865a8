// The E.646's cab layout ("\646\cabina_646.txt"): records of a name and two pixel coordinates; each
// key of the table below that occurs in a record's name (letter case ignored) takes the record's
// place. The places this desk alone has live with the E.646's state.
#include <string>

#include "base/stato_corsa.h"
#include "vehicles/comune/file_cabina.h"
#include "vehicles/e646/e646.h"

namespace e646 {

namespace {

using M = StatoMezzo;
using E = StatoE646;
using comune::chiave_posizione;

// The places kept otherwise than as a position of stato_mezzo.
void antislittante(int32_t x, int32_t y, int i) {
  // The index comes from the table's rows: 0 for the test position ("antislittante prova") and 1
  // to 6 for the axles, so an axle's number is its index without subtracting one. Nothing checks
  // the range here; a new row must keep its number within both arrays. With x = 410 and y = 220,
  // the row "antislittante asse 3" stores 410 in element 3 of the x array and 220 in element 3 of
  // the y array.
  stato_e646.posizioni_antislittante_x[static_cast<size_t>(i)] = x;
  // The two coordinates live in parallel arrays, so both writes must use the same index or a place
  // would mix the x of one axle with the y of another.
  stato_e646.posizioni_antislittante_y[static_cast<size_t>(i)] = y;
}
// Shares the signature of the other setters, so the table can hold them all in one function column
// and pass each row's number as the last argument.
void indebolimento(int32_t x, int32_t y, int i) {
  // Element 0 is the "pc" position and elements 1 to 5 are the numbered field-weakening steps, as
  // the table's rows give them. The index is used unchecked, so a row with a number outside the
  // arrays would write out of bounds.
  stato_e646.posizioni_indebolimento_campo_x[static_cast<size_t>(i)] = x;
  stato_e646.posizioni_indebolimento_campo_y[static_cast<size_t>(i)] = y;
}
// A place of this desk's own.
template <posizione_cabina E::*campo>
void propria(int32_t x, int32_t y, int) {
  // The destination is a template argument, so each field gets its own plain function that needs
  // no captured data and fits the table's function column. The row number is left unnamed because
  // the field is already fixed at compile time; rows using this setter may leave it out. Both
  // coordinates are replaced together, so no half of an earlier place survives.
  stato_e646.*campo = {x, y};
}

// Every key of the E.646's own layout (the view's edge and the repeater are every family's), in its
// order. The line and battery voltmeters answer to either spelling; "spia serie" is the series lamp
// only where the name does not go on with "parallelo".
const chiave_posizione kChiavi[] = {
    {"tachimetro", &M::posizione_tachimetro},
    {"volmetro linea", &M::posizione_voltmetro_linea},
    {"voltmetro linea", &M::posizione_voltmetro_linea},
    {"amperometro motori", &M::posizione_amperometro_linea},
    {"amperometro ausiliari", nullptr, propria<&E::posizione_amperometro_ausiliari>},
    {"volmetro batteri", &M::posizione_voltmetro_batterie},
    {"voltmetro batteri", &M::posizione_voltmetro_batterie},
    {"amperometro batteria", &M::posizione_amperometro_batterie},
    {"doppio manometro", &M::posizione_doppio_manometro},
    {"manometro cilindri", &M::posizione_manometro_cilindri},
    {"manometro serbatoi", &M::posizione_manometro_serbatoi},
    {"freno continuo", &M::posizione_freno_continuo},
    {"freno moderabile", &M::posizione_freno_moderabile},
    {"pulsantiera pulsante cc", &M::posizione_interruttore_cc},
    {"pulsantiera pulsante t1", &M::posizione_interruttore_t1},
    {"pulsantiera pulsante t2", &M::posizione_interruttore_t2},
    {"pulsantiera pulsante c1", nullptr, propria<&E::posizione_pulsante_c1>},
    {"pulsantiera pulsante c2", nullptr, propria<&E::posizione_pulsante_c2>},
    {"pulsantiera pulsante cd", &M::posizione_interruttore_cd},
    {"pulsantiera pulsante v", &M::posizione_interruttore_vr},
    {"pulsantiera pulsante s", nullptr, propria<&E::posizione_pulsante_s>},
    {"rec comando", &M::posizione_rec_comando},
    {"rec spia", &M::posizione_rec_spia},
    {"ir comando chiusura", &M::posizione_ir_comando_chiusura},
    {"ir comando apertura", &M::posizione_ir_comando_apertura},
    {"ir spia", &M::posizione_spia_ir_aperto},
    {"antislittante asse 1", nullptr, antislittante, 1},
    {"antislittante asse 2", nullptr, antislittante, 2},
    {"antislittante asse 3", nullptr, antislittante, 3},
    {"antislittante asse 4", nullptr, antislittante, 4},
    {"antislittante asse 5", nullptr, antislittante, 5},
    {"antislittante asse 6", nullptr, antislittante, 6},
    {"antislittante prova", nullptr, antislittante, 0},
    {"altri comandi", &M::posizione_altri_comandi},
    {"bipolare", &M::posizione_bipolare},
    {"freno a mano", &M::posizione_freno_a_mano},
    {"interruttore primo alzamento", &M::posizione_interruttore_primo_alzamento},
    {"cem disco", nullptr, propria<&E::posizione_cem_disco>},
    {"cem eletrovalvalvola sx", nullptr, propria<&E::posizione_cem_elettrovalvola_sx>},
    {"cem eletrovalvalvola dx", nullptr, propria<&E::posizione_cem_elettrovalvola_dx>},
    {"orologio", &M::posizione_orologio},
    {"fischio", &M::posizione_fischio},
    {"tromba", &M::posizione_tromba},
    {"sabbiere", &M::posizione_sabbiere},
    {"interruttore 1 alto", &M::posizione_interruttore_fari_bassi},
    {"interruttore 2 alto", &M::posizione_interruttore_fari_alti},
    {"interruttore 3 alto", nullptr, propria<&E::posizione_interruttore_test>},
    {"interruttore 4 alto", nullptr, propria<&E::posizione_interruttore_freno_a_molla>},
    {"spia blocco porte", nullptr, propria<&E::posizione_spia_blocco_porte>},
    {"pulsante prova blocco porte", nullptr, propria<&E::posizione_pulsante_prova_blocco_porte>},
    {"spia serie", nullptr, propria<&E::posizione_spia_serie>, 0, "parallelo"},
    {"spia serie parallelo", nullptr, propria<&E::posizione_spia_serie_parallelo>},
    {"spia parallelo", nullptr, propria<&E::posizione_spia_parallelo>},
    {"spia super parallelo", nullptr, propria<&E::posizione_spia_super_parallelo>},
    {"spia rmx generale", nullptr, propria<&E::posizione_spia_rmx_generale>},
    {"spia rmx 123", nullptr, propria<&E::posizione_spia_rmx_123>},
    {"spia rmx 456", nullptr, propria<&E::posizione_spia_rmx_456>},
    {"spia rmx 789", nullptr, propria<&E::posizione_spia_rmx_789>},
    {"spia rm 101112", nullptr, propria<&E::posizione_spia_rmx_101112>},
    {"spia rmx differenziale", nullptr, propria<&E::posizione_spia_rmx_differenziale>},
    {"spia rmx rec", nullptr, propria<&E::posizione_spia_rmx_rec>},
    {"pulsante reset spie rmx", nullptr, propria<&E::posizione_pulsante_reset_spie_rmx>},
    {"pulsante apertura porte sx", nullptr, propria<&E::posizione_pulsante_apertura_porte_sx>},
    {"pulsante chiusura porte sx", nullptr, propria<&E::posizione_pulsante_chiusura_porte_sx>},
    {"pulsante apertura porte dx", nullptr, propria<&E::posizione_pulsante_apertura_porte_dx>},
    {"pulsante chiusura porte dx", nullptr, propria<&E::posizione_pulsante_chiusura_porte_dx>},
    {"roncola perno", nullptr, propria<&E::posizione_roncola_perno>},
    {"roncola semicerchio", nullptr, propria<&E::posizione_roncola_semicerchio>},
    {"pomello indebolimenti campi", &M::posizione_leva_indebolimento_campi},
    {"leva invertitore", &M::posizione_leva_invertitore},
    {"indebolimenti campo pc", nullptr, indebolimento, 0},
    {"indebolimenti campo 1", nullptr, indebolimento, 1},
    {"indebolimenti campo 2", nullptr, indebolimento, 2},
    {"indebolimenti campo 3", nullptr, indebolimento, 3},
    {"indebolimenti campo 4", nullptr, indebolimento, 4},
    {"indebolimenti campo 5", nullptr, indebolimento, 5},
    {"ridisegna segnale", &M::posizione_ridisegna_segnale},
};

}  // namespace

// Takes the layout as text already in memory. The results go straight into the two global states
// through the table's members and setters, and nothing is returned. For example, a record named
// "Spia serie parallelo" also contains the key "spia serie"; that row's "parallelo" exclusion
// keeps it from overwriting the series lamp's place.
void leggi_posizioni_cabina(const std::string& dati) { comune::leggi_posizioni(dati, kChiavi); }

// Takes a path instead of the text but hands over the same table, so a key added or changed there
// holds for both ways of reading. It returns nothing, so a caller gets no result from it to tell
// whether the layout was loaded.
void carica_posizioni_cabina(const std::string& percorso) {
  comune::carica_posizioni(percorso, kChiavi);
}

}  // namespace e646
