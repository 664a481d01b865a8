// The cab colours of the E.646: "\646\colori_646.txt", records of a name and three components,
// each name filling its slot of colori_cabina. Names are compared exactly; unknown names are skipped.
#include <string>

#include "base/stato_corsa.h"
#include "vehicles/comune/file_cabina.h"
#include "vehicles/e646/e646.h"

namespace e646 {

namespace {

// The names of the file and their slots.
const comune::chiave_colore kChiavi[] = {
    {"tachimetro lancetta", slot_tachimetro},
    {"doppio manometro lancetta barilotto", slot_barilotto},
    {"doppio manometro lancetta condotta", slot_condotta},
    {"manometro lancetta cilindri freno", slot_cilindri},
    {"manometro lancetta serbatoi principali", slot_serbatoi},
    {"chilovoltmetro lancetta", slot_chilovoltmetro},
    {"amperometro lancetta", slot_amperometro},
    {"amperometro ausiliari lancetta", slot_amperometro_ausiliari},
    {"voltmetro batterie lancetta", slot_voltmetro_batterie},
    {"amperometro batterie lancetta", slot_amperometro_batterie},
    {"orologio cifre", slot_orologio},
    {"roncola barra fondo", slot_roncola_barra_fondo},
    {"roncola barra bordo", slot_roncola_barra_bordo},
    {"roncola maniglia fondo", slot_roncola_maniglia_fondo},
    {"roncola maniglia bordo", slot_roncola_maniglia_bordo},
    {"roncola maniglia perno", slot_roncola_maniglia_perno},
    {"roncola puntone combinazione", slot_roncola_puntone_combinazione},
    {"roncola pulsante combinazione", slot_roncola_pulsante_combinazione},
    {"roncola puntone esclusione", slot_roncola_puntone_esclusione},
    {"freno moderabile manopola interno", slot_freno_moderabile},
    {"freno moderabile manopola bordo", slot_freno_moderabile + 1},
    {"freno moderabile leva interno", slot_freno_moderabile + 2},
    {"freno moderabile leva bordo", slot_freno_moderabile + 3},
    {"freno continuo manopola interno", slot_freno_continuo},
    {"freno continuo manopola bordo", slot_freno_continuo + 1},
    {"freno continuo leva interno", slot_freno_continuo + 2},
    {"freno continuo leva bordo", slot_freno_continuo + 3},
};

}  // namespace

// Takes the file's contents already in memory, so the records can be parsed without touching the
// disk; carica_colori_cabina goes through the same kChiavi, so a name added there serves both. The
// two brake handles each take four slots in a row from their base, in the order knob inside, knob
// edge, lever inside, lever edge: "freno continuo leva bordo" lands in slot_freno_continuo + 3, so
// those slots must stay adjacent.
int32_t leggi_colori_cabina(const std::string& dati) { return comune::leggi_colori(dati, kChiavi); }

// The path is built anew at each call, so stato_corsa.cartella_programma must be set beforehand.
// The int32_t result is that of comune::carica_colori, passed on unchanged.
int32_t carica_colori_cabina() {
  // The three parts are joined as they are: the separator before the file name has to come from
  // voci().cartella.
  return comune::carica_colori(stato_corsa.cartella_programma + voci().cartella + "colori_646.txt",
                               kChiavi);
}

}  // namespace e646
