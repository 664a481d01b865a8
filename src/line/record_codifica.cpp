/*
 * Converts the line's records to bytes and back by walking each record's members in a fixed
 * sequence. The `campi` templates share one signature and are told apart only by their `record_di`
 * constraint; larger records call the lists of the records they contain. The scrivi_ and leggi_
 * functions bind a list to a writer or a reader, and the codifica_ and decodifica_ functions run
 * them over a whole file. Nothing in the stream marks where a field begins, so moving, adding or
 * retyping one visit shifts whatever follows it and existing files no longer read correctly.
 */
#include "line/record_codifica.h"

#include "line/stato_linea.h"

using platform::RecordReader;
using platform::RecordWriter;

// The field lists, in file order. A RecordWriter visiting a list writes the record, a RecordReader
// reads it back: the layout is written down once.

template <record_di<record_stazione> R, class V>
void campi(R& s, V& v) {
  v(s.tipo);
  v(s.inizio);
  v(s.fine);
  v(s.riferimento);
  v(s.primo_binario);
  // The only field of variable size here. A five-character name puts the signal groups at +21
  // instead of +16 and makes the station 82 bytes instead of 77.
  v(s.nome);
  for (auto& g : s.segnali_partenza) {
    v(g.luci);
    v(g.valore_4);
    v(g.marmotta);
  }
  v(s.opzione_54);
  v(s.marciapiede_ridotto);
  v(s.opzione_56);
  v(s.arretramento_fermata);
  v(s.valore_64);
  v(s.dati_fermata);
  v(s.opzione_78);
  v(s.variante_gola);
  v(s.opzione_80);
  v(s.opzione_81);
  v(s.testa);
  v(s.opzione_83);
  v(s.opzione_84);
  v(s.opzione_85);
  v(s.opzione_86);
  v(s.opzione_87);
}

template <record_di<record_stato_iniziale> R, class V>
void campi(R& s, V& v) {
  v(s.prova_freno_iniziale);
  v(s.velocita_iniziale);
  v(s.posizione_iniziale);
  v(s.interruttore_bipolare);
  // Visited even though nothing reads it, because its six bytes keep the battery fields at +24 and
  // +25.
  v(s.riservato_18);
  v(s.capacita_batterie);
  v(s.carica_batterie);
  v(s.volantino_freno_a_mano);
  v(s.valore_32);
  v(s.aria_serbatoio_pantografo);
  v(s.pressione_serbatoi_principali);
  v(s.leva_freno_continuo);
  v(s.pressione_condotta);
  v(s.pressione_riferimento_distributore);
  v(s.valore_80);
  v(s.tempo_assestamento);
  v(s.pressione_condotta_principale);
  v(s.interruttore_t1);
  v(s.interruttore_t2);
  v(s.interruttore_gs);
  v(s.valore_107);
  v(s.interruttore_vr);
  v(s.interruttore_cc);
  v(s.valore_110);
  v(s.valore_111);
  v(s.riservato_107);
  v(s.interruttore_cd);
  v(s.comando_rec);
  v(s.ir_chiuso);
  v(s.interruttore_fari_bassi);
  v(s.interruttore_fari_alti);
  v(s.riservato_113);
  v(s.valore_124);
  v(s.combinazione_richiesta);
  v(s.comando_invertitore);
  v(s.valore_144);
  v(s.corrente_regolazione);
  v(s.trazione_inserita);
  v(s.chiave_rs);
  v(s.valore_168);
  v(s.valore_172);
  v(s.valore_176);
  v(s.limite_corrente);
  v(s.divieto_tacche_alte);
  v(s.valore_200);
  // 251 doubles of 8 bytes are 2008 bytes; starting at +187 they end the record at 2195.
  v(s.parametri);
}

template <record_di<record_gruppo_rotabili> R, class V>
void campi(R& g, V& v) {
  v(g.tipo);
  v(g.numero);
  v(g.freno_escluso);
  v(g.l);
  v(g.m);
  v(g.mf);
  v(g.r);
  v(g.vmax);
  v(g.f);
  v(g.ft);
  v(g.viaggiatori);
}

template <record_di<record_scenario> R, class V>
void campi(R& s, V& v) {
  // All 300 slots are visited, used or not, since no count is stored. An unused station still
  // takes 77 bytes.
  for (auto& st : s.stazioni) campi(st, v);
  v(s.testi_oggetti);
  for (auto& p : s.progressive) {
    v(p.posizione);
    v(p.progressiva);
    v(p.decrescente);
  }
  for (auto& t : s.tratti_rs) {
    v(t.inizio);
    v(t.fine);
    v(t.tipo_rs);
  }
  v(s.mezzo_di_trazione);
  for (auto& g : s.gruppi_rotabili) campi(g, v);
  v(s.servizio_scenario);
  v(s.opzione_porte);
  v(s.tempo_chiusura_porte_scenario);
  v(s.tempo_blocco_porte_scenario);
  v(s.condotta_principale);
  for (auto& z : s.zone_sfondo) {
    v(z.posizione);
    v(z.sfondo);
    v(z.spostamento_verticale);
    v(z.cielo_fisso);
  }
  v(s.valore_32108);
  v(s.valore_32112);
  v(s.nome_linea);
  v(s.nome_scenario);
  v(s.lunghezza_linea);
  v(s.ora_inizio);
  v(s.minuti_inizio);
  v(s.secondi_inizio);
  v(s.sabbia_iniziale);
  v(s.opzione_marmotte);
  // Visited like any other field: the layout does not branch on it, and it is reached only after
  // the fields before it have been read in this same layout.
  v(s.versione_formato);
  v(s.valore_gara);
  v(s.taglio_previsto);
  campi(s.stato_iniziale, v);
  v(s.dati_sfondi);
}

template <record_di<record_oggetto_linea> R, class V>
void campi(R& o, V& v) {
  v(o.tipo);
  v(o.p1);
  v(o.p2);
  v(o.p3);
  v(o.p4);
  v(o.p5);
}

template <record_di<record_tratta> R, class V>
void campi(R& t, V& v) {
  // Fifteen slots of 10 bytes, empty ones included, put `galleria` at +150.
  for (auto& o : t.oggetti) campi(o, v);
  v(t.galleria);
  v(t.velocita_linea);
  v(t.pendenza);
  v(t.aderenza);
  v(t.tensione_linea);
  v(t.bit_linea);
}

template <record_di<record_punto_linea> R, class V>
void campi(R& p, V& v) {
  v(p.x);
  v(p.y);
}

template <record_di<record_zona> R, class V>
void campi(R& z, V& v) {
  v(z.velocita);
  v(z.carta);
  v(z.ora);
  v(z.segnali);
}

// Passing a const record makes R deduce as const, which `record_di` accepts, so the same list
// serves the writer without a cast.
void scrivi_stazione(RecordWriter& w, const record_stazione& s) { campi(s, w); }
void leggi_stazione(RecordReader& r, record_stazione& s) { campi(s, r); }
void scrivi_stato_iniziale(RecordWriter& w, const record_stato_iniziale& s) { campi(s, w); }
void leggi_stato_iniziale(RecordReader& r, record_stato_iniziale& s) { campi(s, r); }
void scrivi_scenario(RecordWriter& w, const record_scenario& s) { campi(s, w); }
void leggi_scenario(RecordReader& r, record_scenario& s) { campi(s, r); }
void scrivi_oggetto_linea(RecordWriter& w, const record_oggetto_linea& o) { campi(o, w); }
void leggi_oggetto_linea(RecordReader& r, record_oggetto_linea& o) { campi(o, r); }
void scrivi_tratta(RecordWriter& w, const record_tratta& t) { campi(t, w); }
void leggi_tratta(RecordReader& r, record_tratta& t) { campi(t, r); }
void scrivi_punto_linea(RecordWriter& w, const record_punto_linea& p) { campi(p, w); }
void leggi_punto_linea(RecordReader& r, record_punto_linea& p) { campi(p, r); }
void scrivi_record_zona(RecordWriter& w, const record_zona& z) { campi(z, w); }
void leggi_record_zona(RecordReader& r, record_zona& z) { campi(z, r); }

std::string codifica_scenario(const record_scenario& s) {
  RecordWriter w;
  scrivi_scenario(w, s);
  return w.take();
}

std::string codifica_tratte(const std::vector<record_tratta>& tratte) {
  RecordWriter w;
  for (const auto& t : tratte) scrivi_tratta(w, t);
  return w.take();
}

std::string codifica_punti_linea(const std::vector<record_punto_linea>& punti) {
  RecordWriter w;
  for (const auto& p : punti) scrivi_punto_linea(w, p);
  return w.take();
}

bool decodifica_scenario(std::string_view dati, record_scenario& s) {
  // Clears what an earlier scenario left, so a short file yields default values and not a mix of
  // two scenarios.
  s = record_scenario{};
  RecordReader r(dati);
  leggi_scenario(r, s);
  return !r.past_end();
}

bool decodifica_tratte(std::string_view dati, std::vector<record_tratta>& tratte) {
  RecordReader r(dati);
  // The caller must size the vector beforehand. With three elements and 312 bytes, the first two
  // sections are filled, the third stays at its defaults and the result is false.
  for (auto& t : tratte) {
    t = record_tratta{};
    leggi_tratta(r, t);
  }
  return !r.past_end();
}

bool decodifica_punti_linea(std::string_view dati, std::vector<record_punto_linea>& punti) {
  RecordReader r(dati);
  for (auto& p : punti) {
    // Resets each point before reading it, so points beyond the end of the data become 0,0 and do
    // not keep old coordinates.
    p = record_punto_linea{};
    leggi_punto_linea(r, p);
  }
  return !r.past_end();
}
