// The TAF's cab set-up files, read by the readers every family shares: the layout
// ("\TAF\cabina_TAF.txt": 72 keys, each found anywhere in a record's name, any case) and the
// colours ("\Taf\colori_taf.txt": 24 names, each compared exactly).
#include <string>

#include "base/stato_corsa.h"
#include "vehicles/comune/file_cabina.h"
#include "vehicles/taf/taf.h"

namespace taf {

namespace {

using M = StatoMezzo;
using T = StatoTaf;
using comune::chiave_posizione;

// The places kept otherwise than as a position of stato_mezzo.
void slittamento(int32_t x, int32_t y, int) {
  stato_mezzo.posizioni_antislittante_x[0] = x;
  stato_mezzo.posizioni_antislittante_y[0] = y;
}
// A place of the TAF's own.
template <posizione_cabina T::*luogo>
void del_taf(int32_t x, int32_t y, int) {
  stato_taf.*luogo = {x, y};
}
// A place of the TAF's own whose y a layout may leave out.
template <posizione_cabina_facoltativa T::*luogo>
void facoltativa(int32_t x, int32_t y, int) {
  stato_taf.*luogo = {x, y};
}

// Every key of the TAF's layout, in its order ("velocità" in the code page of the text files); the
// view's edge and the repeater's key, buttons and lamps, the same on every cab, are the shared
// reader's own.
const chiave_posizione kChiavi[] = {
    {"tachimetro", &M::posizione_tachimetro},
    {"chilonewton", nullptr, del_taf<&T::posizione_chilonewton>},
    {"voltmetro linea lancetta", &M::posizione_voltmetro_linea},
    {"voltmetro linea digitale", nullptr, del_taf<&T::posizione_voltmetro_linea_digitale>},
    {"amperometro linea", &M::posizione_amperometro_linea},
    {"velocit\xE0 impostata", nullptr, del_taf<&T::posizione_velocita_impostata>},
    {"corrente impostata", &M::posizione_corrente_impostata},
    {"doppio manometro", &M::posizione_doppio_manometro},
    {"manometro cilindri", &M::posizione_manometro_cilindri},
    {"manometro serbatoi", &M::posizione_manometro_serbatoi},
    {"voltmetro batteri", &M::posizione_voltmetro_batterie},
    {"freno continuo", &M::posizione_freno_continuo},
    {"freno moderabile", &M::posizione_freno_moderabile},
    {"orologio", &M::posizione_orologio},
    {"fischio", &M::posizione_fischio},
    {"tromba", &M::posizione_tromba},
    {"sabbiere", &M::posizione_sabbiere},
    {"chiave banco", &M::posizione_chiave_banco},
    {"interruttore cc", &M::posizione_interruttore_cc},
    {"interruttore t1", &M::posizione_interruttore_t1},
    {"interruttore t2", &M::posizione_interruttore_t2},
    {"interruttore cd", &M::posizione_interruttore_cd},
    {"interruttore gs", &M::posizione_interruttore_gs},
    {"ir comando chiusura", &M::posizione_ir_comando_chiusura},
    {"ir comando apertura", &M::posizione_ir_comando_apertura},
    {"interruttore fari bassi", &M::posizione_interruttore_fari_bassi},
    {"interruttore fari alti", &M::posizione_interruttore_fari_alti},
    {"interruttore test", nullptr, del_taf<&T::posizione_interruttore_test>},
    {"interruttore freno a molla", nullptr, del_taf<&T::posizione_interruttore_freno_a_molla>},
    {"pulsante apertura porte sx", nullptr, facoltativa<&T::posizione_pulsante_apertura_porte_sx>},
    {"pulsante chiusura porte sx", nullptr, facoltativa<&T::posizione_pulsante_chiusura_porte_sx>},
    {"pulsante apertura porte dx", nullptr, facoltativa<&T::posizione_pulsante_apertura_porte_dx>},
    {"pulsante chiusura porte dx", nullptr, facoltativa<&T::posizione_pulsante_chiusura_porte_dx>},
    {"spia ir aperto", &M::posizione_spia_ir_aperto},
    {"spia porte chiuse", nullptr, del_taf<&T::posizione_spia_blocco_porte>},
    {"spia freno a molla", nullptr, del_taf<&T::posizione_spia_freno_a_molla>},
    {"spia attesa", nullptr, del_taf<&T::posizione_spia_attesa>},
    {"spia sospensioni", nullptr, del_taf<&T::posizione_spia_sospensioni>},
    {"spia slittamento", nullptr, slittamento},
    {"spia carrello frenato", nullptr, del_taf<&T::posizione_spia_carrello_frenato>},
    {"spia fari", &M::posizione_spia_fari},
    {"leva di coppia manuale", nullptr, del_taf<&T::posizione_leva_coppia_manuale>},
    {"leva di coppia automatica", nullptr, del_taf<&T::posizione_leva_coppia_automatica>},
    {"leva velocit\xE0", nullptr, del_taf<&T::posizione_leva_velocita>},
    {"leva invertitore", &M::posizione_leva_invertitore},
    {"sensore f1", nullptr, facoltativa<&T::posizione_sensore_f1>},
    {"sensore f2", nullptr, facoltativa<&T::posizione_sensore_f2>},
    {"sensore f3", nullptr, facoltativa<&T::posizione_sensore_f3>},
    {"altri comandi", &M::posizione_altri_comandi},
    {"bipolare", &M::posizione_bipolare},
    {"interruttore primo alzamento", &M::posizione_interruttore_primo_alzamento},
    {"interruttore accensione", nullptr, del_taf<&T::posizione_interruttore_accensione>},
    {"interruttore spegnimento", nullptr, del_taf<&T::posizione_interruttore_spegnimento>},
    {"monitor sx", nullptr, del_taf<&T::posizione_monitor_sx>},
    {"monitor dx", nullptr, del_taf<&T::posizione_monitor_dx>},
    {"casella attivazione 1", nullptr, del_taf<&T::posizione_casella_attivazione_1>},
    {"casella attivazione 2", nullptr, del_taf<&T::posizione_casella_attivazione_2>},
    {"casella attivazione 3", nullptr, del_taf<&T::posizione_casella_attivazione_3>},
    {"casella attivazione 4", nullptr, del_taf<&T::posizione_casella_attivazione_4>},
    {"ridisegna segnale", &M::posizione_ridisegna_segnale},
};

// The names of the colour file (Windows-1252, as the file is written) and their slots; the needles
// every family shares are read over the same records.
const comune::chiave_colore kColori[] = {
    {"tachimetro lancetta", 0},
    {"chilonewton lancetta", 24},
    {"chilonewton forza impostata", 25},
    {"voltmetro linea digitale", 35},
    {"amperometro linea digitale", 36},
    {"velocit\xE0 impostata", 37},
    {"corrente impostata", 38},
    {"voltmetro batterie lancetta", 10},
    {"orologio cifre", 20},
    {"freno moderabile manopola interno", 27},
    {"freno moderabile manopola bordo", 28},
    {"freno moderabile leva bordo", 30},
    {"freno moderabile leva interno", 29},
    {"freno continuo leva bordo", 34},
    {"freno continuo leva interno", 33},
    {"freno continuo manopola bordo", 32},
    {"freno continuo manopola interno", 31},
};

}  // namespace

const size_t numero_chiavi_posizioni = std::size(kChiavi) + comune::numero_chiavi_comuni;

void leggi_posizioni_cabina(const std::string& dati) { comune::leggi_posizioni(dati, kChiavi); }

void carica_posizioni_cabina(const std::string& percorso) { comune::carica_posizioni(percorso, kChiavi); }

int32_t leggi_colori_cabina(const std::string& dati) {
  return comune::leggi_colori(dati, kColori, comune::colori_lancette_comuni);
}

std::string percorso_colori_cabina() { return stato_corsa.cartella_programma + "\\Taf\\colori_taf.txt"; }

int32_t carica_colori_cabina() {
  return comune::carica_colori(percorso_colori_cabina(), kColori, comune::colori_lancette_comuni);
}

}  // namespace taf
