#include "vehicles/campi_stato_simulazione.h"

#include <algorithm>
#include <cstring>
#include <type_traits>

#include "base/form1_controlli.h"
#include "base/stato_corsa.h"
#include "consist/controlli_configurazione.h"
#include "consist/stato_convoglio.h"
#include "documents/stato_documenti.h"
#include "line/stato_linea.h"
#include "scenery/core/stato_scenario_vista.h"
#include "scenery/landscape/stato_paesaggio.h"
#include "scenery/lineside/stato_segnaletica.h"
#include "sound/stato_suoni.h"
#include "vehicles/e444r/stato_e444r.h"
#include "vehicles/e646/stato_e646.h"
#include "vehicles/stato_mezzo.h"
#include "vehicles/taf/stato_taf.h"

namespace {

constexpr tipo_file u8 = tipo_file::u8;
constexpr tipo_file i16 = tipo_file::i16;
constexpr tipo_file i32 = tipo_file::i32;
constexpr tipo_file f64 = tipo_file::f64;

template <class T>
constexpr tipo_memoria memoria_di() {
  if constexpr (std::is_same_v<T, bool>) return tipo_memoria::booleano;
  else if constexpr (std::is_same_v<T, uint8_t>) return tipo_memoria::u8;
  else if constexpr (std::is_same_v<T, int16_t>) return tipo_memoria::i16;
  else if constexpr (std::is_same_v<T, int32_t>) return tipo_memoria::i32;
  else {
    static_assert(std::is_same_v<T, double>, "a value of the run-state file is a number");
    return tipo_memoria::f64;
  }
}

template <class T>
struct elemento {
  using tipo = T;
  static constexpr int32_t numero = 1;
};
template <class T, size_t N>
struct elemento<std::array<T, N>> {
  using tipo = T;
  static constexpr int32_t numero = static_cast<int32_t>(N);
};

void* luogo(const void* p) { return const_cast<void*>(p); }

// A value, or the first `n` elements of an array (an array shorter than the file's is padded with
// zeros), for each family: null where a family lacks it.
template <class T>
campo_stato_simulazione famiglie(const char* nome, tipo_file t, int32_t n, T* a, std::type_identity_t<T>* b,
                                 std::type_identity_t<T>* c) {
  using E = typename elemento<T>::tipo;
  campo_stato_simulazione r;
  r.nome = nome;
  r.luoghi = {luogo(a), luogo(b), luogo(c)};
  r.membri[0] = {t, memoria_di<E>(), 0};
  r.numero = n;
  r.presenti = std::min(n, elemento<T>::numero);
  r.passo = sizeof(E);
  return r;
}

// A value every family shares.
template <class T>
campo_stato_simulazione v(const char* nome, tipo_file t, T& x) {
  return famiglie<T>(nome, t, 1, &x, &x, &x);
}
// An array every family shares, `n` elements in the file.
template <class T>
campo_stato_simulazione a(const char* nome, tipo_file t, int32_t n, T& x) {
  return famiglie<T>(nome, t, n, &x, &x, &x);
}
// A value of each family's own.
template <class T>
campo_stato_simulazione f(const char* nome, tipo_file t, T* e444r, std::type_identity_t<T>* e646,
                          std::type_identity_t<T>* taf) {
  return famiglie<T>(nome, t, elemento<T>::numero, e444r, e646, taf);
}

// Records of up to three members, `n` of them in the file, `presenti` in memory from `base` on.
template <class R>
campo_stato_simulazione record(const char* nome, int32_t n, int32_t presenti, R* base,
                               std::initializer_list<membro_campo> membri) {
  campo_stato_simulazione r;
  r.nome = nome;
  r.luoghi = {luogo(base), luogo(base), luogo(base)};
  size_t i = 0;
  for (const membro_campo& m : membri) r.membri[i++] = m;
  r.numero_membri = static_cast<uint32_t>(i);
  r.numero = n;
  r.presenti = presenti;
  r.passo = sizeof(R);
  return r;
}

// Two i32 kept as two members of a record of each family (a knob's top and bottom, a point's x
// and y), or null where a family lacks it.
// The taf's record lays its two members out as the first's.
template <class A, class C>
campo_stato_simulazione coppia(const char* nome, int32_t A::*primo, int32_t A::*secondo, A* e444r,
                               int32_t C::*primo_c, C* taf) {
  campo_stato_simulazione r;
  r.nome = nome;
  const A modello{};
  const auto scostamento = static_cast<uint32_t>(reinterpret_cast<const char*>(&(modello.*secondo)) -
                                                 reinterpret_cast<const char*>(&(modello.*primo)));
  r.luoghi = {luogo(e444r ? &(e444r->*primo) : nullptr), nullptr, luogo(taf ? &(taf->*primo_c) : nullptr)};
  r.membri[0] = {i32, tipo_memoria::i32, 0};
  r.membri[1] = {i32, tipo_memoria::i32, scostamento};
  r.numero_membri = 2;
  r.passo = 0;
  return r;
}

campo_stato_simulazione non_riletto(campo_stato_simulazione c, std::array<bool, numero_famiglie_campi> famiglie) {
  c.non_riletto = famiglie;
  return c;
}

campo_stato_simulazione riservato(tipo_file t) {
  campo_stato_simulazione r;
  r.nome = "-";
  r.genere = genere_campo::riservato;
  r.byte_riservati = t == f64 ? 8 : t == i32 ? 4 : t == i16 ? 2 : 1;
  return r;
}
campo_stato_simulazione byte_riservati(uint32_t n) {
  campo_stato_simulazione r;
  r.nome = "-";
  r.genere = genere_campo::riservato;
  r.byte_riservati = n;
  return r;
}

template <class T>
campo_stato_simulazione controllo(const char* nome, genere_campo g, T& c, bool aggiorna = false) {
  campo_stato_simulazione r;
  r.nome = nome;
  r.genere = g;
  r.luoghi = {luogo(&c), luogo(&c), luogo(&c)};
  r.aggiorna_liste_dopo = aggiorna;
  return r;
}

campo_stato_simulazione immagine(const char* nome, std::vector<uint8_t>& pixel) {
  campo_stato_simulazione r;
  r.nome = nome;
  r.genere = genere_campo::immagine;
  r.luoghi = {luogo(&pixel), luogo(&pixel), luogo(&pixel)};
  return r;
}

std::vector<campo_stato_simulazione> costruisci_campi() {
  ControlliConfigurazione& cc = controlli_configurazione();
  ControlliForm1& f1 = controlli_form1();
  StatoPaesaggio& p = stato_paesaggio;
  std::vector<campo_stato_simulazione> campi = {
      // --- Station stop and departure (from byte 0)
      v("ora_arrivo_stazione", f64, stato_linea.ora_arrivo_stazione),
      v("riferimento_marmotta_1", f64, stato_linea.riferimento_marmotta_1),
      v("riferimento_marmotta_2", f64, stato_linea.riferimento_marmotta_2),
      v("riferimento_segnale_linea_1", f64, stato_linea.riferimento_segnale_linea_1),
      v("riferimento_segnale_linea_2", f64, stato_linea.riferimento_segnale_linea_2),
      v("tempo_sosta_residuo", f64, stato_linea.tempo_sosta_residuo),
      v("tempo_attesa_residuo", f64, stato_linea.tempo_attesa_residuo),
      v("sosta_terminata", i32, stato_linea.sosta_terminata),
      v("attesa_terminata", i32, stato_linea.attesa_terminata),
      v("fermata_effettuata", i32, stato_linea.fermata_effettuata),
      v("finestra_partenza_iniziale", i32, stato_linea.finestra_partenza_iniziale),
      v("treno_in_partenza", i32, stato_linea.treno_in_partenza),
      v("consenso_sosta_in_moto", i32, stato_linea.consenso_sosta_in_moto),
      v("partenza_senza_sosta", i32, stato_linea.partenza_senza_sosta),
      // --- Clock and frame timing (from byte 84)
      v("orologio", f64, stato_corsa.orologio),
      v("orologio_ore", i32, stato_corsa.orologio_ore),
      v("orologio_minuti", i32, stato_corsa.orologio_minuti),
      v("orologio_secondi", i32, stato_corsa.orologio_secondi),
      v("tick_precedente", f64, stato_corsa.tick_precedente),
      v("tempo_sistema", f64, stato_corsa.tempo_sistema),
      v("passo_tempo", f64, stato_corsa.passo_tempo),
      v("intervallo_tick_ms", i32, stato_suoni.intervallo_tick_ms),
      v("passo_tempo_suoni", f64, stato_corsa.passo_tempo_suoni),
      v("fattore_tempo", f64, stato_corsa.fattore_tempo),
      // --- Signals at the current station (from byte 148)
      v("segnale_partenza_assegnato", i32, stato_linea.segnale_partenza_assegnato),
      v("attesa_riconoscimento_rs", i32, stato_linea.attesa_riconoscimento_rs),
      v("volume_rimbombo", i32, stato_suoni.volume_rimbombo),
      v("segnale_partenza_attivo", i32, stato_linea.segnale_partenza_attivo),
      a("aspetti_segnali_partenza", i16, 20, stato_linea.aspetti_segnali_partenza),
      a("aspetto_marmotta_linea", i32, 2, stato_linea.aspetto_marmotta_linea),
      v("opzione_scenario_marmotte", i32, stato_linea.opzione_scenario_marmotte),
      v("ritardo_marmotta_scaduto", i32, stato_linea.ritardo_marmotta_scaduto),
      a("aspetti_marmotte_stazione", i32, 5, stato_linea.aspetti_marmotte_stazione),
      riservato(i32),
      v("riferimento_marmotta_linea", f64, stato_linea.riferimento_marmotta_linea),
      // --- E.444R traction levers (from byte 252)
      v("leva_combinazione", f64, stato_mezzo.leva_combinazione),
      v("e444r_combinazione", i32, stato_e444r.e444r_combinazione),
      v("e444r_combinazione_richiesta", i32, stato_e444r.e444r_combinazione_richiesta),
      v("leva_combinazione_trascinata", f64, stato_e444r.leva_combinazione_trascinata),
      v("leva_combinazione_trascinamento", f64, stato_e444r.leva_combinazione_trascinamento),
      coppia("manopola_leva_combinazione", &estensione_manopola::alto, &estensione_manopola::basso, &stato_e444r.manopola_leva_combinazione, &estensione_manopola::alto, static_cast<estensione_manopola*>(nullptr)),
      v("corsa_leva_combinazione", i32, stato_e444r.corsa_leva_combinazione),
      f("passo_indebolimento", i32, &stato_e444r.passo_indebolimento, &stato_e646.passo_indebolimento, nullptr),
      riservato(f64),
      riservato(i32),
      riservato(f64),
      v("leva_indebolimento_campo", f64, stato_mezzo.leva_indebolimento_campo),
      riservato(f64),
      f("direzione_leva_indebolimento_campo", i32, &stato_e444r.direzione_leva_indebolimento_campo, &stato_e646.direzione_leva_indebolimento_campo, nullptr),
      v("moto_leva_indebolimento_campo", i32, stato_e444r.moto_leva_indebolimento_campo),
      v("leva_indebolimento_campo_trascinata", i32, stato_e444r.leva_indebolimento_campo_trascinata),
      v("leva_indebolimento_campo_trascinamento", f64, stato_e444r.leva_indebolimento_campo_trascinamento),
      f("richiesta_indebolimento_meno", i32, &stato_e444r.richiesta_indebolimento_meno, &stato_e646.richiesta_indebolimento_meno, nullptr),
      f("richiesta_indebolimento_piu", i32, &stato_e444r.richiesta_indebolimento_piu, &stato_e646.richiesta_indebolimento_piu, nullptr),
      f("prossimo_passo_indebolimento", f64, &stato_e444r.prossimo_passo_indebolimento, &stato_e646.prossimo_passo_indebolimento, nullptr),
      f("tempo_passo_indebolimento", f64, &stato_e444r.tempo_passo_indebolimento, &stato_e646.tempo_passo_indebolimento, nullptr),
      f("tempo_minimo_passo_indebolimento", f64, &stato_e444r.tempo_minimo_passo_indebolimento, &stato_e646.tempo_minimo_passo_indebolimento, nullptr),
      riservato(f64),
      v("corsa_leva_indebolimento_campo", i32, stato_e444r.corsa_leva_indebolimento_campo),
      coppia("manopola_leva_indebolimento_campo", &estensione_manopola::alto, &estensione_manopola::basso, &stato_e444r.manopola_leva_indebolimento_campo, &estensione_manopola::alto, static_cast<estensione_manopola*>(nullptr)),
      v("leva_comando_manuale", f64, stato_mezzo.leva_comando_manuale),
      f("comando_manuale_mouse", f64, &stato_e444r.comando_manuale_mouse, nullptr, nullptr),
      v("comando_manuale_trascinamento", f64, stato_e444r.comando_manuale_trascinamento),
      v("corsa_leva_comando_manuale", i32, stato_e444r.corsa_leva_comando_manuale),
      coppia("manopola_comando_manuale", &estensione_manopola::alto, &estensione_manopola::basso, &stato_e444r.manopola_comando_manuale, &estensione_manopola::alto, static_cast<estensione_manopola*>(nullptr)),
      v("comando_manuale_trascinato", i32, stato_e444r.comando_manuale_trascinato),
      v("comando_manuale_meno", i32, stato_e444r.comando_manuale_meno),
      v("comando_manuale_piu", i32, stato_e444r.comando_manuale_piu),
      riservato(i32),
      v("comando_manuale_tasto", i32, stato_e444r.comando_manuale_tasto),
      v("comando_manuale_tasto_attivo", i32, stato_e444r.comando_manuale_tasto_attivo),
      // --- Cab-signal repeater (from byte 468)
      v("riposizionamento_rs", i32, stato_linea.riposizionamento_rs),
      v("codice_rs_ricevuto", i32, stato_linea.codice_rs_ricevuto),
      v("codice_rs", i32, stato_linea.codice_rs),
      v("codice_rs_precedente", i32, stato_linea.codice_rs_precedente),
      v("spia_rs_riarmo_freno", i32, stato_linea.spia_rs_riarmo_freno),
      f("spia_rs_riarmo_freno_disegnata", i32, &stato_e444r.spia_rs_riarmo_freno_disegnata, nullptr, &stato_taf.spia_rs_riarmo_freno_disegnata),
      v("spia_rs_riconoscimento", i32, stato_linea.spia_rs_riconoscimento),
      f("spia_rs_riconoscimento_disegnata", i32, &stato_e444r.spia_rs_riconoscimento_disegnata, &stato_e646.spia_rs_riconoscimento_disegnata, &stato_taf.spia_rs_riconoscimento_disegnata),
      v("spia_rs_prericonoscimento", i32, stato_linea.spia_rs_prericonoscimento),
      f("spia_rs_prericonoscimento_disegnata", i32, &stato_e444r.spia_rs_prericonoscimento_disegnata, nullptr, &stato_taf.spia_rs_prericonoscimento_disegnata),
      v("frenatura_rs", i32, stato_linea.frenatura_rs),
      v("velocita_consentita_rs", f64, stato_linea.velocita_consentita_rs),
      v("velocita_consentita_rs_disegnata", f64, stato_mezzo.velocita_consentita_rs_disegnata),
      v("posizione_treno_cambio_codice_rs", f64, stato_linea.posizione_treno_cambio_codice_rs),
      v("codice_rs_controllo", i32, stato_linea.codice_rs_controllo),
      v("tetto_velocita_290", f64, stato_corsa.tetto_velocita_290),
      v("tetto_velocita_280", f64, stato_corsa.tetto_velocita_280),
      v("tetto_velocita_270", f64, stato_corsa.tetto_velocita_270),
      v("tetto_velocita_180", f64, stato_linea.tetto_velocita_180),
      v("intervento_velocita_rs", i32, stato_linea.intervento_velocita_rs),
      v("fine_codice_zero_rs", f64, stato_linea.fine_codice_zero_rs),
      v("ora_prericonoscimento_rs", f64, stato_linea.ora_prericonoscimento_rs),
      v("percentuale_massa_frenata", i32, stato_convoglio.percentuale_massa_frenata),
      v("ora_cambio_codice_rs", f64, stato_linea.ora_cambio_codice_rs),
      v("ora_riconoscimento_rs", f64, stato_linea.ora_riconoscimento_rs),
      v("ora_riduzione_codice_rs", f64, stato_linea.ora_riduzione_codice_rs),
      v("ora_codice_120_rs", f64, stato_linea.ora_codice_120_rs),
      v("scadenza_prericonoscimento_rs", f64, stato_linea.scadenza_prericonoscimento_rs),
      v("chiave_rs", i32, stato_mezzo.chiave_rs),
      v("scarica_iniziale_rs", i32, stato_corsa.scarica_iniziale_rs),
      v("alimentazione_rs", i32, stato_linea.alimentazione_rs),
      // --- Adhesion, automatic brake and air (from byte 648)
      v("comando_sabbiere", i32, stato_mezzo.comando_sabbiere),
      v("sabbia_residua", f64, stato_mezzo.sabbia_residua),
      v("limite_aderenza", f64, stato_mezzo.limite_aderenza),
      v("stato_pannello_informazioni", i32, stato_corsa.stato_pannello_informazioni),
      v("stato_prerun_b40", i32, stato_mezzo.stato_prerun_b40),
      v("leva_freno_continuo", f64, stato_corsa.leva_freno_continuo),
      f("velocita_leva_freno_continuo", f64, &stato_e444r.velocita_leva_freno_continuo, &stato_e646.velocita_leva_freno_continuo, &stato_taf.velocita_leva_freno_continuo),
      f("leva_freno_continuo_obiettivo", f64, &stato_e444r.leva_freno_continuo_obiettivo, &stato_e646.leva_freno_continuo_obiettivo, &stato_taf.leva_freno_continuo_obiettivo),
      coppia("manopola_freno_continuo", &punto_cabina::x, &punto_cabina::y, &stato_mezzo.manopola_freno_continuo, &punto_cabina::x, &stato_mezzo.manopola_freno_continuo),
      v("pressione_barilotto", f64, stato_mezzo.pressione_barilotto),
      v("pressione_condotta", f64, stato_corsa.pressione_condotta),
      v("volume_condotta", f64, stato_convoglio.volume_condotta),
      v("aria_condotta", f64, stato_convoglio.aria_condotta),
      v("pressione_colpo_riempimento", f64, stato_mezzo.pressione_colpo_riempimento),
      v("aria_serbatoio_ausiliario", f64, stato_convoglio.aria_serbatoio_ausiliario),
      v("pressione_serbatoio_ausiliario", f64, stato_convoglio.pressione_serbatoio_ausiliario),
      v("volume_serbatoio_ausiliario", f64, stato_convoglio.volume_serbatoio_ausiliario),
      v("e444r_taglio_trazione_freno", i32, stato_e444r.e444r_taglio_trazione_freno),
      v("opzione_condotta_principale", i32, stato_convoglio.opzione_condotta_principale),
      f("trazione_interrotta", i32, &stato_e444r.trazione_interrotta, &stato_e646.trazione_interrotta, &stato_taf.trazione_interrotta),
      riservato(i32),
      v("e444r_stato_indicatore", i32, stato_e444r.e444r_stato_indicatore),
      f("taglio_trazione_condotta", i32, &stato_e444r.taglio_trazione_condotta, &stato_e646.taglio_trazione_condotta, &stato_taf.taglio_trazione_condotta),
      v("fattore_freno_velocita", f64, stato_mezzo.fattore_freno_velocita),
      v("freno_alta_velocita", i32, stato_mezzo.freno_alta_velocita),
      riservato(f64),
      v("pressione_riferimento_distributore", f64, stato_mezzo.pressione_riferimento_distributore),
      v("sovraccarico_condotta", f64, stato_mezzo.sovraccarico_condotta),
      v("tempo_colpo_riempimento", f64, stato_linea.tempo_colpo_riempimento),
      v("compressore1_in_moto", i32, stato_mezzo.compressore1_in_moto),
      v("suono_compressori", i32, stato_suoni.suono_compressori),
      v("compressore2_in_moto", i32, stato_mezzo.compressore2_in_moto),
      v("suono_compressore2", i32, stato_e646.suono_compressore2),
      riservato(i32),
      v("portata_compressori", f64, stato_mezzo.portata_compressori),
      v("valvola_sicurezza_aperta", i32, stato_mezzo.valvola_sicurezza_aperta),
      v("volume_serbatoi_principali", f64, stato_mezzo.volume_serbatoi_principali),
      v("aria_serbatoi_principali", f64, stato_mezzo.aria_serbatoi_principali),
      v("pressione_serbatoi_principali", f64, stato_corsa.pressione_serbatoi_principali),
      v("volume_condotta_principale", f64, stato_convoglio.volume_condotta_principale),
      v("aria_condotta_principale", f64, stato_convoglio.aria_condotta_principale),
      v("pressione_condotta_principale", f64, stato_mezzo.pressione_condotta_principale),
      v("riempimento_cilindri", f64, stato_mezzo.riempimento_cilindri),
      v("riempimento_cilindri_precedente", f64, stato_mezzo.riempimento_cilindri_precedente),
      v("consumo_condotta_principale", f64, stato_mezzo.consumo_condotta_principale),
      // --- Doors (from byte 944)
      v("modalita_porte", i32, stato_convoglio.modalita_porte),
      v("spia_porte_chiuse", i32, stato_linea.spia_porte_chiuse),
      v("scambio_viaggiatori_in_corso", i32, stato_linea.scambio_viaggiatori_in_corso),
      v("tempo_chiusura_porte", f64, stato_linea.tempo_chiusura_porte),
      v("tempo_blocco_porte", f64, stato_linea.tempo_blocco_porte),
      v("stato_prerun_cb0", i32, stato_mezzo.stato_prerun_cb0),
      v("stato_prerun_cf4", i32, stato_mezzo.stato_prerun_cf4),
      v("porte_sinistre_aperte", i32, stato_mezzo.porte_sinistre_aperte),
      v("porte_destre_aperte", i32, stato_mezzo.porte_destre_aperte),
      v("taf_tasto_apertura_porte_sx", i32, stato_taf.taf_tasto_apertura_porte_sx),
      v("taf_pulsante_apertura_porte_sx", i32, stato_taf.taf_pulsante_apertura_porte_sx),
      v("comando_chiusura_porte_sinistre", i32, stato_mezzo.comando_chiusura_porte_sinistre),
      v("comando_chiusura_porte_destre", i32, stato_mezzo.comando_chiusura_porte_destre),
      v("tempo_moto_porte_aperte", f64, stato_linea.tempo_moto_porte_aperte),
      // --- Line voltage, pantographs, batteries and switches (from byte 1012)
      v("tensione_linea_indicata", f64, stato_corsa.tensione_linea_indicata),
      v("tensione_linea_digitale", f64, stato_taf.tensione_linea_digitale),
      v("tensione_linea_pantografo2", f64, stato_taf.tensione_linea_pantografo2),
      v("tensione_pantografo", f64, stato_linea.tensione_pantografo),
      v("tensione_pantografo_precedente", f64, stato_mezzo.tensione_pantografo_precedente),
      v("tensione_alimentazione_tratta", f64, stato_linea.tensione_alimentazione_tratta),
      v("distanza_fluttuazione_tensione", f64, stato_linea.distanza_fluttuazione_tensione),
      v("in_tratto_neutro", i32, stato_linea.in_tratto_neutro),
      v("pantografo1_alzato", i32, stato_corsa.pantografo1_alzato),
      v("pantografo2_alzato", i32, stato_corsa.pantografo2_alzato),
      v("distanza_due_pantografi", f64, stato_mezzo.distanza_due_pantografi),
      f("circuito_trazione_abilitato", i32, &stato_e444r.circuito_trazione_abilitato, &stato_e646.circuito_trazione_abilitato, nullptr),
      v("intensita_arco", f64, stato_paesaggio.intensita_arco),
      v("intensita_arco_disegnata", f64, stato_paesaggio.intensita_arco_disegnata),
      v("dimensione_arco", f64, stato_paesaggio.dimensione_arco),
      v("tensione_batterie", f64, stato_suoni.tensione_batterie),
      v("tensione_circuito_batterie", f64, stato_mezzo.tensione_circuito_batterie),
      v("capacita_batterie", i32, stato_mezzo.capacita_batterie),
      v("carica_batterie", f64, stato_mezzo.carica_batterie),
      v("stadio_servizi_ausiliari", i32, stato_corsa.stadio_servizi_ausiliari),
      v("soglia_batterie", f64, stato_mezzo.soglia_batterie),
      v("interruttore_batterie", i32, stato_mezzo.interruttore_batterie),
      v("interruttore_batterie_precedente", i32, stato_mezzo.interruttore_batterie_precedente),
      v("interruttore_t1", i32, stato_mezzo.interruttore_t1),
      v("interruttore_t2", i32, stato_mezzo.interruttore_t2),
      v("interruttore_gs", i32, stato_mezzo.interruttore_gs),
      v("e646_pulsante_v", i32, stato_e646.e646_pulsante_v),
      riservato(i32),
      v("e646_pulsante_c1", i32, stato_e646.e646_pulsante_c1),
      v("e646_pulsante_c2", i32, stato_e646.e646_pulsante_c2),
      v("interruttore_cd", i32, stato_mezzo.interruttore_cd),
      v("interruttore_vr", i32, stato_mezzo.interruttore_vr),
      v("interruttore_cc", i32, stato_mezzo.interruttore_cc),
      v("comando_rec", i32, stato_mezzo.comando_rec),
      v("spia_rec", i32, stato_corsa.spia_rec),
      v("comando_chiusura_ir", i32, stato_mezzo.comando_chiusura_ir),
      v("comando_apertura_ir", i32, stato_mezzo.comando_apertura_ir),
      v("ir_chiuso", i32, stato_corsa.ir_chiuso),
      v("interruttore_fari_bassi", i32, stato_mezzo.interruttore_fari_bassi),
      v("interruttore_fari_alti", i32, stato_mezzo.interruttore_fari_alti),
      v("taf_interruttore_test", i32, stato_taf.taf_interruttore_test),
      v("taf_interruttore_freno_a_molla", i32, stato_taf.taf_interruttore_freno_a_molla),
      riservato(i32),
      f("interruttore_bipolare", i32, &stato_e444r.interruttore_bipolare, &stato_e646.interruttore_bipolare, &stato_taf.interruttore_bipolare),
      v("taf_pulsante_pannello", i32, stato_taf.taf_pulsante_pannello),
      f("interruttore_primo_alzamento", i32, &stato_mezzo.interruttore_primo_alzamento, nullptr, &stato_taf.interruttore_primo_alzamento),
      v("compressore_ausiliario_in_moto", i32, stato_suoni.compressore_ausiliario_in_moto),
      v("suono_compressore_ausiliario", i32, stato_suoni.suono_compressore_ausiliario),
      v("durata_suono_compressore_ausiliario", i32, stato_suoni.durata_suono_compressore_ausiliario),
      riservato(i32),
      // --- Hand brake, train brake and motion (from byte 1272)
      v("pressione_serbatoio_pantografo", f64, stato_mezzo.pressione_serbatoio_pantografo),
      v("volantino_freno_a_mano", f64, stato_mezzo.volantino_freno_a_mano),
      f("rotazione_freno_a_mano", i32, &stato_e444r.rotazione_freno_a_mano, &stato_e646.rotazione_freno_a_mano, &stato_taf.rotazione_freno_a_mano),
      f("esclusione_motori", i32, &stato_e444r.esclusione_motori, &stato_e646.esclusione_motori, nullptr),
      v("rapidita_freno_convoglio", f64, stato_convoglio.rapidita_freno_convoglio),
      v("quota_massa_frenata_ceppi", f64, stato_convoglio.quota_massa_frenata_ceppi),
      v("posizione_treno", f64, stato_corsa.posizione_treno),
      v("velocita_treno", f64, stato_corsa.velocita_treno),
      v("tetto_velocita_kmh", i32, stato_linea.tetto_velocita_kmh),
      v("velocita_linea_avanti_kmh", i32, stato_corsa.velocita_linea_avanti_kmh),
      v("trazione_inserita", i32, stato_mezzo.trazione_inserita),
      v("ricalcola_freni", i32, stato_mezzo.ricalcola_freni),
      v("frenatura_locomotiva", f64, stato_mezzo.frenatura_locomotiva),
      v("frenatura_carrello_2", f64, stato_taf.frenatura_carrello_2),
      riservato(i32),
      v("allungamento_treno", f64, stato_linea.allungamento_treno),
      f("incremento_allungamento", f64, &stato_mezzo.incremento_allungamento, nullptr, nullptr),
      record("zone_scambi", numero_zone_scambi, numero_zone_scambi, stato_linea.zone_scambi.data(),
             {{f64, tipo_memoria::f64, offsetof(zona_scambio, inizio)}, {f64, tipo_memoria::f64, offsetof(zona_scambio, fine)}}),
      // --- Scoring, display options and running rules (from byte 1428)
      v("servizio_viaggiatori", i32, stato_convoglio.servizio_viaggiatori),
      v("penalita_servizio", f64, stato_corsa.penalita_servizio),
      v("penalita_conduzione", f64, stato_corsa.penalita_conduzione),
      v("penalita_linea", f64, stato_corsa.penalita_linea),
      v("errore_fermata", f64, stato_linea.errore_fermata),
      v("eccesso_decelerazione", f64, stato_mezzo.eccesso_decelerazione),
      v("mostra_penalita", i32, stato_corsa.mostra_penalita),
      v("mostra_pendenza", i32, stato_corsa.mostra_pendenza),
      v("prossimo_controllo_velocita", f64, stato_linea.prossimo_controllo_velocita),
      v("ultimo_controllo_condotta", f64, stato_linea.ultimo_controllo_condotta),
      v("tempo_sovraccarico_condotta", f64, stato_corsa.tempo_sovraccarico_condotta),
      v("mostra_tetto_velocita", i32, stato_corsa.mostra_tetto_velocita),
      v("mostra_velocita_avanti", i32, stato_corsa.mostra_velocita_avanti),
      v("limite_supero_tollerante", f64, stato_linea.limite_supero_tollerante),
      v("indice_deviate_controllo", i32, stato_linea.indice_deviate_controllo),
      v("indice_deviate_avanti", i32, stato_linea.indice_deviate_avanti),
      v("indice_rallentamenti_controllo", i32, stato_linea.indice_rallentamenti_controllo),
      v("indice_rallentamenti_avanti", i32, stato_linea.indice_rallentamenti_avanti),
      v("posizione_partenza", f64, stato_linea.posizione_partenza),
      v("treno_mosso", i32, stato_linea.treno_mosso),
      v("rele_massima_intervenuto", i32, stato_e444r.rele_massima_intervenuto),
      v("punto_fermata", i32, stato_linea.punto_fermata),
      v("segnali_restrittivi_consecutivi", i32, stato_linea.segnali_restrittivi_consecutivi),
      v("tipo_ultimo_segnale", i32, stato_linea.tipo_ultimo_segnale),
      v("stato_segnale_avvicinato", i32, stato_linea.stato_segnale_avvicinato),
      v("posizione_segnale_avvicinato", i32, stato_linea.posizione_segnale_avvicinato),
      v("mostra_fps", i32, stato_corsa.mostra_fps),
      v("tempo_conteggio_fotogrammi", f64, stato_corsa.tempo_conteggio_fotogrammi),
      v("cicli_attesa_fotogramma", f64, stato_corsa.cicli_attesa_fotogramma),
      v("fotogrammi_richiesti", i32, stato_corsa.fotogrammi_richiesti),
      v("tempo_fine_scenario", f64, stato_corsa.tempo_fine_scenario),
      v("mostra_progressiva", i32, stato_corsa.mostra_progressiva),
      v("durata_messaggio", f64, stato_linea.durata_messaggio),
      v("messaggio_attende_fermata", i32, stato_linea.messaggio_attende_fermata),
      v("indice_messaggio", i32, stato_linea.indice_messaggio),
      v("messaggio_con_pausa", i32, stato_linea.messaggio_con_pausa),
      v("altezza_messaggio", i32, stato_linea.altezza_messaggio),
      // --- Written orders, sudden signal closure and brake test (from byte 1632)
      a("ritardi_moduli", f64, 3, stato_linea.ritardi_moduli),
      v("riservato_moduli", i32, stato_linea.riservato_moduli),
      a("moduli_in_attesa", i32, 3, stato_linea.moduli_in_attesa),
      v("modulo_autorizza_supero", i32, stato_linea.modulo_autorizza_supero),
      v("consenso_supero_alla_fermata", i32, stato_linea.consenso_supero_alla_fermata),
      v("stato_ripartenza_chiusura", i32, stato_linea.stato_ripartenza_chiusura),
      v("ripartenza_consentita", i32, stato_linea.ripartenza_consentita),
      v("messaggio_in_zona", i32, stato_linea.messaggio_in_zona),
      v("chiusura_improvvisa_avvenuta", i32, stato_linea.chiusura_improvvisa_avvenuta),
      v("modulo_dopo_chiusura", i32, stato_linea.modulo_dopo_chiusura),
      v("messaggio_dopo_chiusura", i32, stato_linea.messaggio_dopo_chiusura),
      v("ritardo_ordine_chiusura", i32, stato_linea.ritardo_ordine_chiusura),
      v("chiusura_condizione_a", i32, stato_linea.chiusura_condizione_a),
      v("chiusura_condizione_b", i32, stato_linea.chiusura_condizione_b),
      v("chiusura_condizione_c", i32, stato_linea.chiusura_condizione_c),
      v("durata_chiusura_segnale", f64, stato_linea.durata_chiusura_segnale),
      v("durata_fase_chiusura", f64, stato_linea.durata_fase_chiusura),
      v("stato_chiusura_segnale", i32, stato_linea.stato_chiusura_segnale),
      v("chiusura_in_corso", i32, stato_linea.chiusura_in_corso),
      v("limite_30_chiusura", i32, stato_linea.limite_30_chiusura),
      v("fermata_prima_segnale", i32, stato_linea.fermata_prima_segnale),
      v("autorizzazione_supero", i32, stato_linea.autorizzazione_supero),
      v("consenso_supero_segnale", i32, stato_linea.consenso_supero_segnale),
      v("segnale_superato_chiuso", i32, stato_linea.segnale_superato_chiuso),
      v("tempo_superamento_segnale", f64, stato_linea.tempo_superamento_segnale),
      v("riservato_supero", i32, stato_linea.riservato_supero),
      v("messaggio_superamento", i32, stato_linea.messaggio_superamento),
      v("chiusura_superata", i32, stato_linea.chiusura_superata),
      v("frenatura_rilevata", i32, stato_linea.frenatura_rilevata),
      v("tempo_da_chiusura", f64, stato_linea.tempo_da_chiusura),
      v("tempo_frenatura_chiusura", f64, stato_linea.tempo_frenatura_chiusura),
      v("supero_senza_frenatura", i32, stato_linea.supero_senza_frenatura),
      v("stato_prova_freno", i32, stato_linea.stato_prova_freno),
      riservato(i32),
      v("prova_freno_eseguita", i32, stato_linea.prova_freno_eseguita),
      v("prova_freno_richiesta", i32, stato_linea.prova_freno_richiesta),
      v("attesa_prova_freno", f64, stato_linea.attesa_prova_freno),
      byte_riservati(2),
      // --- Stops, level crossings, cab view, reverser and sounds (from byte 1834)
      v("attesa_movimento_scaduta", i32, stato_linea.attesa_movimento_scaduta),
      v("trazione_in_sosta", i32, stato_linea.trazione_in_sosta),
      v("ultimo_blocco_suoni", i32, stato_suoni.ultimo_blocco_suoni),
      v("stato_pl_senza_barriere", i32, stato_linea.stato_pl_senza_barriere),
      v("parametro_suono_pl", i32, stato_suoni.parametro_suono_pl),
      v("velocita_pl_kmh", i32, stato_linea.velocita_pl_kmh),
      v("altezza_cabina", i32, stato_corsa.altezza_cabina),
      v("scorrimento_cabina", i32, stato_corsa.scorrimento_cabina),
      v("scorrimento_cabina_massimo", i32, stato_corsa.scorrimento_cabina_massimo),
      v("mouse_su_pannello", i32, stato_corsa.mouse_su_pannello),
      riservato(i32),
      v("manopola_invertitore", f64, stato_e646.manopola_invertitore),
      v("invertitore", i32, stato_mezzo.invertitore),
      f("comando_invertitore", i32, &stato_e444r.comando_invertitore, &stato_e646.comando_invertitore, &stato_taf.comando_invertitore),
      riservato(f64),
      riservato(f64),
      riservato(i32),
      v("leva_invertitore", f64, stato_mezzo.leva_invertitore),
      v("ventilazione_motori", i32, stato_mezzo.ventilazione_motori),
      v("suono_compressori", i32, stato_suoni.suono_compressori),
      v("suono_compressore2", i32, stato_e646.suono_compressore2),
      v("suono_galleria_attivo", i32, stato_suoni.suono_galleria_attivo),
      v("forza_frenatura", f64, stato_mezzo.forza_frenatura),
      v("frenatura_ceppi", f64, stato_mezzo.frenatura_ceppi),
      v("frenatura_dischi", f64, stato_mezzo.frenatura_dischi),
      riservato(f64),
      v("stato_suono_freno", i32, stato_suoni.stato_suono_freno),
      v("suono_rs_avviato", i32, stato_suoni.suono_rs_avviato),
      v("suono_slittamento_attivo", i32, stato_suoni.suono_slittamento_attivo),
      v("suono_sabbia_attivo", i32, stato_mezzo.suono_sabbia_attivo),
      v("volume_suono_freno", f64, stato_suoni.volume_suono_freno),
      v("volume_suono_freno_precedente", f64, stato_suoni.volume_suono_freno_precedente),
      v("stato_suono_disinserzione", i32, stato_e444r.stato_suono_disinserzione),
      // --- Independent brake, brake forces and wheel lock (from byte 2006)
      v("leva_freno_moderabile", f64, stato_mezzo.leva_freno_moderabile),
      f("velocita_freno_moderabile", f64, &stato_e444r.velocita_freno_moderabile, &stato_e646.velocita_freno_moderabile, &stato_taf.velocita_freno_moderabile),
      f("freno_moderabile_trascinamento", f64, &stato_e444r.freno_moderabile_trascinamento, &stato_e646.freno_moderabile_trascinamento, &stato_taf.freno_moderabile_trascinamento),
      coppia("punta_freno_moderabile", &punto_cabina::x, &punto_cabina::y, &stato_mezzo.punta_freno_moderabile, &punto_cabina::x, &stato_mezzo.punta_freno_moderabile),
      v("livello_freno_moderabile", f64, stato_mezzo.livello_freno_moderabile),
      v("pressione_cilindri_1", f64, stato_mezzo.pressione_cilindri_1),
      v("pressione_cilindri_2", f64, stato_taf.pressione_cilindri_2),
      v("livello_freno_moderabile_rapido", f64, stato_mezzo.livello_freno_moderabile_rapido),
      v("forza_freno_moderabile", f64, stato_mezzo.forza_freno_moderabile),
      v("forza_freno_moderabile_precedente", f64, stato_mezzo.forza_freno_moderabile_precedente),
      riservato(f64),
      v("forza_frenante_motrice", f64, stato_mezzo.forza_frenante_motrice),
      v("forza_frenante_carrello2", f64, stato_taf.forza_frenante_carrello2),
      v("tempo_aderenza_aumentata", f64, stato_mezzo.tempo_aderenza_aumentata),
      v("aderenza_aggiunta", f64, stato_mezzo.aderenza_aggiunta),
      v("ultimo_addebito_pattinamento", f64, stato_mezzo.ultimo_addebito_pattinamento),
      v("pattinamento", i32, stato_mezzo.pattinamento),
      v("taglio_trazione_pattinamento", i32, stato_mezzo.taglio_trazione_pattinamento),
      riservato(i32),
      v("pattinamento_inizio", i32, stato_mezzo.pattinamento_inizio),
      v("tempo_pattinamento", f64, stato_mezzo.tempo_pattinamento),
      f("trazione_contro_moto", i32, &stato_mezzo.trazione_contro_moto, nullptr, nullptr),
      // --- Weather and sky (from byte 2162)
      v("visibilita_nebbia", f64, stato_paesaggio.visibilita_nebbia),
      v("visibilita_nebbia_obiettivo", f64, stato_paesaggio.visibilita_nebbia_obiettivo),
      v("posizione_banco_nebbia", f64, stato_paesaggio.posizione_banco_nebbia),
      v("riga_nebbia", i32, stato_paesaggio.riga_nebbia),
      v("visibilita_banco_nebbia", i32, stato_paesaggio.visibilita_banco_nebbia),
      v("ingresso_nebbia", f64, stato_paesaggio.ingresso_nebbia),
      v("banco_nebbia_visto", i32, stato_corsa.banco_nebbia_visto),
      v("distanza_nebbia", f64, stato_paesaggio.distanza_nebbia),
      record("stelle", 10002, 10002, p.stelle.data(),
             {{i16, tipo_memoria::i16, offsetof(StatoPaesaggio::record_punto_cielo, x)},
              {i16, tipo_memoria::i16, offsetof(StatoPaesaggio::record_punto_cielo, y)},
              {u8, tipo_memoria::u8, offsetof(StatoPaesaggio::record_punto_cielo, peso)}}),
      record("punti_stelle_a", 10005, 10005, p.punti_stelle[0].data(),
             {{i32, tipo_memoria::i32, offsetof(platform::Punto, x)}, {i32, tipo_memoria::i32, offsetof(platform::Punto, y)}}),
      record("punti_stelle_b", 10005, 10005, p.punti_stelle[1].data(),
             {{i32, tipo_memoria::i32, offsetof(platform::Punto, x)}, {i32, tipo_memoria::i32, offsetof(platform::Punto, y)}}),
      v("numero_stelle", i32, stato_paesaggio.numero_stelle),
      v("intensita_pioggia", f64, stato_paesaggio.intensita_pioggia),
      v("intensita_pioggia_obiettivo", f64, stato_paesaggio.intensita_pioggia_obiettivo),
      record("punti_pioggia", 4005, 4005, p.punti_pioggia.data(),
             {{i32, tipo_memoria::i32, offsetof(platform::Punto, x)}, {i32, tipo_memoria::i32, offsetof(platform::Punto, y)}}),
      // --- Structures near the train (from byte 244364)
      v("distanza_uscita_galleria", i32, stato_paesaggio.distanza_uscita_galleria),
      v("lunghezza_residua_cavalcavia", i32, stato_corsa.lunghezza_residua_cavalcavia),
      v("distanza_oggetto", f64, vista.distanza_oggetto),
      v("distanza_segnale", f64, stato_segnaletica.distanza_segnale),
      v("distanza_marmotta", f64, stato_segnaletica.distanza_marmotta),
      // --- Simulated train ahead (from byte 244396)
      v("treno_avanti_ricerca", i32, stato_linea.treno_avanti_ricerca),
      v("treno_avanti_segmento", i32, stato_linea.treno_avanti_segmento),
      v("treno_avanti_azzera", i32, stato_linea.treno_avanti_azzera),
      v("treno_avanti_parametro", i32, stato_linea.treno_avanti_parametro),
      v("treno_avanti_posizione", f64, stato_linea.treno_avanti_posizione),
      v("treno_avanti_distanza_partenza", f64, stato_linea.treno_avanti_distanza_partenza),
      v("treno_avanti_ora_partenza", f64, stato_linea.treno_avanti_ora_partenza),
      v("treno_avanti_fine", f64, stato_linea.treno_avanti_fine),
      v("treno_avanti_distanza_minima", f64, stato_linea.treno_avanti_distanza_minima),
      v("treno_avanti_velocita", f64, stato_linea.treno_avanti_velocita),
      v("treno_avanti_velocita_obiettivo", f64, stato_linea.treno_avanti_velocita_obiettivo),
      record("treno_avanti_limiti", numero_limiti_treno_avanti, numero_limiti_treno_avanti, stato_linea.treno_avanti_limiti_ordini.data(),
             {{f64, tipo_memoria::f64, offsetof(record_limite_treno_avanti, velocita)},
              {f64, tipo_memoria::f64, offsetof(record_limite_treno_avanti, posizione)}}),
      record("treno_avanti_limiti", numero_limiti_treno_avanti, numero_limiti_treno_avanti, stato_linea.treno_avanti_limiti_deviate.data(),
             {{f64, tipo_memoria::f64, offsetof(record_limite_treno_avanti, velocita)},
              {f64, tipo_memoria::f64, offsetof(record_limite_treno_avanti, posizione)}}),
      record("treno_avanti_limiti", numero_limiti_treno_avanti, numero_limiti_treno_avanti, stato_linea.treno_avanti_limiti_rallentamenti.data(),
             {{f64, tipo_memoria::f64, offsetof(record_limite_treno_avanti, velocita)},
              {f64, tipo_memoria::f64, offsetof(record_limite_treno_avanti, posizione)}}),
      v("treno_avanti_fermata", f64, stato_linea.treno_avanti_fermata),
      v("treno_avanti_sosta", f64, stato_linea.treno_avanti_sosta),
      v("treno_avanti_in_marcia", i32, stato_linea.treno_avanti_in_marcia),
      v("treno_avanti_fermo", i32, stato_linea.treno_avanti_fermo),
      v("treno_avanti_codice", i32, stato_linea.treno_avanti_codice),
      v("treno_avanti_origine", i32, stato_linea.treno_avanti_origine),
      v("treno_avanti_occupazione", i32, stato_linea.treno_avanti_occupazione),
      v("treno_avanti_riferimento", i32, stato_linea.treno_avanti_riferimento),
      v("segnale_occupato", i32, stato_corsa.segnale_occupato),
      v("segnale_occupato_posizione", i32, stato_corsa.segnale_occupato_posizione),
      // --- Coupling and shunting (from byte 244900)
      v("altezza_immagine_aggancio", i32, stato_paesaggio.altezza_immagine_aggancio),
      v("larghezza_immagine_aggancio", i32, stato_paesaggio.larghezza_immagine_aggancio),
      a("sagoma_aggancio", f64, 2, stato_paesaggio.sagoma_aggancio),
      v("distanza_aggancio", f64, stato_paesaggio.distanza_aggancio),
      v("distanza_aggancio_precedente", f64, stato_paesaggio.distanza_aggancio_precedente),
      v("forza_aggancio", f64, stato_paesaggio.forza_aggancio),
      v("carica_condotta_aggancio", f64, stato_paesaggio.carica_condotta_aggancio),
      v("stato_aggancio", i32, stato_paesaggio.stato_aggancio),
      v("lunghezza_treno_aggancio", f64, stato_paesaggio.lunghezza_treno_aggancio),
      v("treno_fermo_aggancio", i32, stato_paesaggio.treno_fermo_aggancio),
      v("penalita_velocita_aggancio", i32, stato_paesaggio.penalita_velocita_aggancio),
      riservato(i32),
      v("aggancio_visibile", i32, stato_paesaggio.aggancio_visibile),
      v("fase_taglio", i32, stato_linea.fase_taglio),
      v("ripresa_scenario", i32, stato_linea.ripresa_scenario),
      v("arrivo_capolinea", i32, stato_linea.arrivo_capolinea),
      v("manovra_conclusa", i32, stato_linea.manovra_conclusa),
      // --- Background sound and speed recorder (from byte 245000)
      a("suono_fondo_codici", i32, 3, stato_suoni.suono_fondo_codici),
      v("suono_fondo_controllato", i32, stato_corsa.suono_fondo_controllato),
      v("zona_offset_carta", f64, stato_documenti.zona_offset_carta),
      controllo("zona_estrai", genere_campo::menu_zona, f1.zona_estrai),
      // --- E.444R and E.646 traction (from byte 245028)
      v("e444r_corrente_regolazione", f64, stato_e444r.e444r_corrente_regolazione),
      v("leva_regolazione_avviamento", f64, stato_mezzo.leva_regolazione_avviamento),
      v("velocita_leva_regolazione_avviamento", f64, stato_e444r.velocita_leva_regolazione_avviamento),
      v("leva_regolazione_avviamento_trascinamento", f64, stato_e444r.leva_regolazione_avviamento_trascinamento),
      v("corsa_leva_regolazione_avviamento", i32, stato_e444r.corsa_leva_regolazione_avviamento),
      v("posizione_combinatore", i32, stato_mezzo.posizione_combinatore),
      v("e646_posizione_roncola", f64, stato_e646.e646_posizione_roncola),
      v("e646_tacca_selezionata", i32, stato_e646.e646_tacca_selezionata),
      v("e444r_tempo_transizione", f64, stato_e444r.e444r_tempo_transizione),
      f("tempo_passo_indebolimento", f64, &stato_e444r.tempo_passo_indebolimento, &stato_e646.tempo_passo_indebolimento, nullptr),
      v("e444r_limite_velocita_superato", i32, stato_e444r.e444r_limite_velocita_superato),
      f("e444r_indicatore_combinazione", i32, &stato_e444r.e444r_indicatore_combinazione, nullptr, nullptr),
      v("e444r_ora_ventilatori", f64, stato_e444r.e444r_ora_ventilatori),
      v("e444r_spia_compressori", i32, stato_e444r.e444r_spia_compressori),
      v("tensione_gs1", f64, stato_mezzo.tensione_gs1),
      v("tensione_gs2", f64, stato_mezzo.tensione_gs2),
      v("percentuale_massa_frenata", i32, stato_convoglio.percentuale_massa_frenata),
      // --- Axles and wheel slip (from byte 245136)
      a("stato_assi", i32, 9, stato_mezzo.stato_assi),
      // The E.646 forgets its axle lamps when its cab pictures are loaded, before the restore.
      non_riletto(a("stato_assi_disegnato", i32, 9, stato_mezzo.stato_assi_disegnato), {false, true, false}),
      a("intervento_assi", i32, 9, stato_mezzo.intervento_assi),
      a("tempi_assi", f64, 9, stato_mezzo.tempi_assi),
      a("grandezze_assi", f64, 9, stato_mezzo.grandezze_assi),
      a("tempo_slittamento_cumulato_assi", f64, 9, stato_mezzo.tempo_totale_slittamento_assi),
      a("intervento_assi_disegnato", i32, 9, stato_mezzo.intervento_assi_disegnato),
      a("durate_slittamento_assi", f64, 9, stato_mezzo.durate_slittamento_assi),
      a("riserva_assi", f64, 9, stato_mezzo.riserva_assi),
      v("tempo_slittamento_1", f64, stato_mezzo.tempo_slittamento_1),
      v("tempo_slittamento_2", f64, stato_mezzo.tempo_slittamento_2),
      famiglie("temperatura_reostato", f64, 4, &stato_e444r.temperatura_reostato, &stato_e646.temperatura_reostato, nullptr),
      v("aria_serbatoio_pantografo", f64, stato_mezzo.aria_serbatoio_pantografo),
      // --- E.646 combinations and 642 consist (from byte 245696)
      v("e646_combinazione", i32, stato_e646.e646_combinazione),
      v("e646_combinazione_obiettivo", i32, stato_e646.e646_combinazione_obiettivo),
      v("e646_combinazione_richiesta", i32, stato_e646.e646_combinazione_richiesta),
      v("composizione_642_parentesi", i32, stato_convoglio.composizione_642_parentesi),
      riservato(i32),
      riservato(i32),
      a("posizioni_642", f64, 4, stato_convoglio.posizioni_642),
      // --- TAF unit (from byte 245752)
      v("avviamento_in_corso", i32, stato_taf.avviamento_in_corso),
      v("stato_avviamento_disegnato", i32, stato_taf.stato_avviamento_disegnato),
      v("tempo_avviamento", f64, stato_taf.tempo_avviamento),
      v("tempo_attesa_avviamento", f64, stato_taf.tempo_attesa_avviamento),
      v("tempo_accensione", f64, stato_taf.tempo_accensione),
      v("tempo_accensione_oltre", f64, stato_taf.tempo_accensione_oltre),
      v("carrello_1_abilitato", i32, stato_taf.carrello_1_abilitato),
      v("carrello_2_abilitato", i32, stato_taf.carrello_2_abilitato),
      v("guasto_carrello_1", i32, stato_taf.guasto_carrello_1),
      v("guasto_carrello_2", i32, stato_taf.guasto_carrello_2),
      v("tempo_guasto", f64, stato_taf.tempo_guasto),
      v("velocita_alta_taf", i32, stato_taf.velocita_alta_taf),
      a("esclusioni_taf", i32, 1, stato_taf.esclusioni_taf),
      v("sforzo_impostato", f64, stato_taf.sforzo_impostato),
      v("sforzo_impostato_disegnato", f64, stato_taf.sforzo_impostato_disegnato),
      v("corrente_impostata", f64, stato_taf.corrente_impostata),
      v("leva_coppia_automatica", f64, stato_taf.leva_coppia_automatica),
      v("leva_coppia_automatica_disegnata", f64, stato_taf.leva_coppia_automatica_disegnata),
      v("leva_coppia_manuale", f64, stato_taf.leva_coppia_manuale),
      v("leva_coppia_manuale_disegnata", f64, stato_taf.leva_coppia_manuale_disegnata),
      v("modo_trazione_taf", i32, stato_taf.modo_trazione_taf),
      v("leva_velocita", f64, stato_taf.leva_velocita),
      v("leva_velocita_disegnata", f64, stato_taf.leva_velocita_disegnata),
      v("velocita_impostata", i32, stato_taf.velocita_impostata),
      v("velocita_impostata_disegnata", i32, stato_taf.velocita_impostata_disegnata),
      v("sforzo_carrello_1", f64, stato_taf.sforzo_carrello_1),
      v("sforzo_carrello_2", f64, stato_taf.sforzo_carrello_2),
      v("sforzo_disegnato", f64, stato_taf.sforzo_disegnato),
      a("suono_motori_taf", f64, 2, stato_taf.suono_motori_taf),
      v("richiesta_compressore", i32, stato_taf.richiesta_compressore),
      v("chiave_banco", i32, stato_mezzo.chiave_banco),
      v("taf_stato_accensione", i32, stato_taf.taf_stato_accensione),
      v("tensione_linea_entro_limite", i32, stato_taf.tensione_linea_entro_limite),
      v("taglio_trazione_taf", i32, stato_taf.taglio_trazione_taf),
      v("taglio_trazione_taf_segnalato", i32, stato_taf.taglio_trazione_taf_segnalato),
      // --- Configuration controls, each value a 32-bit copy of the control's state (from byte 245972)
      controllo("Combo_mezzo_di_trazione", genere_campo::lista, cc.Combo_mezzo_di_trazione),
      controllo("Combo_rotabili_tipo", genere_campo::lista, cc.Combo_rotabili_tipo[0]),
      controllo("Combo_rotabili_numero", genere_campo::lista, cc.Combo_rotabili_numero[0]),
      controllo("Combo_rotabili_freno_escluso", genere_campo::lista, cc.Combo_rotabili_freno_escluso[0]),
      controllo("Combo_rotabili_tipo", genere_campo::lista, cc.Combo_rotabili_tipo[1]),
      controllo("Combo_rotabili_numero", genere_campo::lista, cc.Combo_rotabili_numero[1]),
      controllo("Combo_rotabili_freno_escluso", genere_campo::lista, cc.Combo_rotabili_freno_escluso[1]),
      controllo("Combo_rotabili_tipo", genere_campo::lista, cc.Combo_rotabili_tipo[2]),
      controllo("Combo_rotabili_numero", genere_campo::lista, cc.Combo_rotabili_numero[2]),
      controllo("Combo_rotabili_freno_escluso", genere_campo::lista, cc.Combo_rotabili_freno_escluso[2]),
      controllo("Combo_rotabili_tipo", genere_campo::lista, cc.Combo_rotabili_tipo[3]),
      controllo("Combo_rotabili_numero", genere_campo::lista, cc.Combo_rotabili_numero[3]),
      controllo("Combo_rotabili_freno_escluso", genere_campo::lista, cc.Combo_rotabili_freno_escluso[3]),
      controllo("Check_condotta_principale", genere_campo::casella, cc.Check_condotta_principale),
      controllo("Check3(0)", genere_campo::casella, cc.Check3[0]),
      controllo("Option1", genere_campo::opzioni, cc.Option1),
      controllo("Combo_taf", genere_campo::lista, cc.Combo_taf, true),
      controllo("Combo3(0)", genere_campo::lista, cc.Combo3[0]),
      controllo("Combo3(1)", genere_campo::lista, cc.Combo3[1]),
      controllo("Check3(1)", genere_campo::casella, cc.Check3[1]),
      controllo("Combo_642", genere_campo::lista, cc.Combo_642, true),
      controllo("Combo3(2)", genere_campo::lista, cc.Combo3[2]),
      controllo("Combo3(3)", genere_campo::lista, cc.Combo3[3]),
      controllo("Combo3(4)", genere_campo::lista, cc.Combo3[4]),
      controllo("Check3(2)", genere_campo::casella, cc.Check3[2]),
      // --- Pictures, each preceded by its upper bound (from byte 246072)
      immagine("pixel_aggancio_uscita", p.pixel_aggancio_uscita),
      immagine("pixel_aggancio", p.pixel_aggancio),
      immagine("pixel_sfondo", p.pixel_sfondo),
  };
  return campi;
}

}  // namespace

const std::vector<campo_stato_simulazione>& campi_stato_simulazione() {
  // Every place named is a global owner or a control that lives until the program ends.
  static const std::vector<campo_stato_simulazione> campi = costruisci_campi();
  return campi;
}

void* luogo_campo(const campo_stato_simulazione& c, int32_t famiglia) {
  if (famiglia >= 0 && static_cast<size_t>(famiglia) < numero_famiglie_campi &&
      c.luoghi[static_cast<size_t>(famiglia)] != nullptr)
    return c.luoghi[static_cast<size_t>(famiglia)];
  for (void* l : c.luoghi)
    if (l != nullptr) return l;
  return nullptr;
}

size_t dimensione_campo(const campo_stato_simulazione& c) {
  switch (c.genere) {
    case genere_campo::riservato:
      return c.byte_riservati;
    case genere_campo::valore: {
      size_t record = 0;
      for (uint32_t m = 0; m < c.numero_membri; ++m) {
        const tipo_file t = c.membri[m].file;
        record += t == tipo_file::f64 ? 8 : t == tipo_file::i32 ? 4 : t == tipo_file::i16 ? 2 : 1;
      }
      return record * static_cast<size_t>(c.numero);
    }
    default:
      return 4;
  }
}

int64_t scostamento_campo(const char* nome) {
  int64_t scostamento = 0;
  for (const campo_stato_simulazione& c : campi_stato_simulazione()) {
    if (std::strcmp(c.nome, nome) == 0) return scostamento;
    if (c.genere == genere_campo::immagine) return -1;
    scostamento += static_cast<int64_t>(dimensione_campo(c));
  }
  return -1;
}

size_t dimensione_fissa_stato_simulazione() {
  size_t n = 0;
  for (const campo_stato_simulazione& c : campi_stato_simulazione()) {
    if (c.genere == genere_campo::immagine) break;
    n += dimensione_campo(c);
  }
  return n;
}
