/*
 * Translates between the numeric codes of line objects and their text names. One constant table
 * serves both directions through a linear search, so a code and its name cannot drift apart
 * between the two functions. Code 0 and the empty name stand for "no kind" and are what a failed
 * search returns.
 */
#include "line/tipi_oggetto.h"

namespace {

// Names are the constants without their leading oggetto_ prefix, which is why
// oggetto_oggetto_linea appears as "oggetto_linea". Codes and names should both stay unique: the
// searches stop at the first match, so a later duplicate would never be found.
constexpr voce_tipo_oggetto tabella[] = {
    {oggetto_segnale_linea, "segnale_linea"},
    {oggetto_fine_rallentamento, "fine_rallentamento"},
    {oggetto_inizio_rallentamento, "inizio_rallentamento"},
    {oggetto_tabella_avviso, "tabella_avviso"},
    {oggetto_tabelle, "tabelle"},
    {oggetto_indicatore_velocita, "indicatore_velocita"},
    {oggetto_segnale_partenza_linea, "segnale_partenza_linea"},
    {oggetto_casotto, "casotto"},
    {oggetto_punto_codice_rs, "punto_codice_rs"},
    {oggetto_punto_codice_zero, "punto_codice_zero"},
    {oggetto_tabella_indicatrice, "tabella_indicatrice"},
    {oggetto_tratto_neutro, "tratto_neutro"},
    {oggetto_evento_circuito, "evento_circuito"},
    {oggetto_evento_arco, "evento_arco"},
    {oggetto_tabella_abbassare_pantografi, "tabella_abbassare_pantografi"},
    {oggetto_chiusura_improvvisa, "chiusura_improvvisa"},
    {oggetto_consenso_supero, "consenso_supero"},
    {oggetto_nuovo_modulo, "nuovo_modulo"},
    {oggetto_messaggio, "messaggio"},
    {oggetto_prova_freno, "prova_freno"},
    {oggetto_zona_suono_fondo, "zona_suono_fondo"},
    {oggetto_suono, "suono"},
    {oggetto_scambio, "scambio"},
    {oggetto_zona_tipo_rotaia, "zona_tipo_rotaia"},
    {oggetto_zona_stridio, "zona_stridio"},
    {oggetto_segnale_pl_senza_barriere, "segnale_pl_senza_barriere"},
    {oggetto_oggetto_linea, "oggetto_linea"},
    {oggetto_passaggio_livello, "passaggio_livello"},
    {oggetto_tabella_pl_58, "tabella_pl_58"},
    {oggetto_tabella_pl_59, "tabella_pl_59"},
    {oggetto_tabella_pl_60, "tabella_pl_60"},
    {oggetto_tabella_pl_61, "tabella_pl_61"},
    {oggetto_tabella_pl_62, "tabella_pl_62"},
    {oggetto_tabella_pl_63, "tabella_pl_63"},
    {oggetto_ostacolo, "ostacolo"},
    {oggetto_immagine, "immagine"},
    {oggetto_posto_immagine, "posto_immagine"},
    {oggetto_obiettivo_aggancio, "obiettivo_aggancio"},
    {oggetto_aggiunta_rotabili, "aggiunta_rotabili"},
    {oggetto_nebbia, "nebbia"},
    {oggetto_luce_pioggia, "luce_pioggia"},
    {oggetto_suolo, "suolo"},
    {oggetto_ponte, "ponte"},
    {oggetto_attraversamento, "attraversamento"},
    {oggetto_cavalcavia, "cavalcavia"},
    {oggetto_colore_montagna, "colore_montagna"},
    {oggetto_file_colori, "file_colori"},
    {oggetto_bivio, "bivio"},
    {oggetto_tabella, "tabella"},
    {oggetto_tabella_dat, "tabella_dat"},
    {oggetto_indicazioni_segnale, "indicazioni_segnale"},
    {oggetto_indicazioni_segnale_destro, "indicazioni_segnale_destro"},
    {oggetto_evento_treno_avanti, "evento_treno_avanti"},
    {oggetto_marmotta_linea, "marmotta_linea"},
    {oggetto_indicazioni_partenza, "indicazioni_partenza"},
    {oggetto_numero_binari, "numero_binari"},
    {oggetto_partenza_treno_avanti, "partenza_treno_avanti"},
    {oggetto_distanza_treno_avanti, "distanza_treno_avanti"},
    {oggetto_ordini_treno_avanti, "ordini_treno_avanti"},
    {oggetto_tipo_palo, "tipo_palo"},
};

}  // namespace

// The span refers to constant storage that lives as long as the program, so callers may keep it
// and must not free anything.
std::span<const voce_tipo_oggetto> tabella_tipi_oggetto() {
  return tabella;
}

// The match is exact, including case and spaces, so "Suolo" gives 0 while "suolo" gives its code.
// A caller that needs a valid kind must test for 0.
uint8_t codice_tipo_oggetto(std::string_view nome) {
  if (nome.empty()) return 0;
  for (const auto& v : tabella_tipi_oggetto())
    if (v.nome == nome) return v.codice;
  return 0;
}

std::string_view nome_tipo_oggetto(uint8_t codice) {
  // Zero is answered before the search, so it yields an empty name whatever the table holds, in
  // step with codice_tipo_oggetto giving 0 for an empty name.
  if (codice == 0) return {};
  for (const auto& v : tabella_tipi_oggetto())
    if (v.codice == codice) return v.nome;
  return {};
}
