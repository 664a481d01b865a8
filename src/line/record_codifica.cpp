#include "line/record_codifica.h"

using platform::RecordReader;
using platform::RecordWriter;

void scrivi_stazione(RecordWriter& w, const record_stazione& s) {
  w.u8(s.tipo);
  w.i32(s.inizio);
  w.i32(s.fine);
  w.i32(s.riferimento);
  w.u8(s.primo_binario);
  w.vb_string(s.nome);
  for (const auto& g : s.segnali_partenza) {
    for (uint8_t l : g.luci) w.u8(l);
    w.u8(g.valore_4);
    w.u8(g.marmotta);
  }
  w.u8(s.opzione_54);
  w.u8(s.marciapiede_ridotto);
  w.u8(s.opzione_56);
  w.i32(s.arretramento_fermata);
  w.i32(s.valore_64);
  for (uint8_t b : s.dati_fermata) w.u8(b);
  w.u8(s.opzione_78);
  w.u8(s.variante_gola);
  w.u8(s.opzione_80);
  w.u8(s.opzione_81);
  w.u8(s.testa);
  w.u8(s.opzione_83);
  w.u8(s.opzione_84);
  w.u8(s.opzione_85);
  w.u8(s.opzione_86);
  w.u8(s.opzione_87);
}

void leggi_stazione(RecordReader& r, record_stazione& s) {
  s.tipo = r.u8();
  s.inizio = r.i32();
  s.fine = r.i32();
  s.riferimento = r.i32();
  s.primo_binario = r.u8();
  s.nome = r.vb_string();
  for (auto& g : s.segnali_partenza) {
    for (uint8_t& l : g.luci) l = r.u8();
    g.valore_4 = r.u8();
    g.marmotta = r.u8();
  }
  s.opzione_54 = r.u8();
  s.marciapiede_ridotto = r.u8();
  s.opzione_56 = r.u8();
  s.arretramento_fermata = r.i32();
  s.valore_64 = r.i32();
  for (uint8_t& b : s.dati_fermata) b = r.u8();
  s.opzione_78 = r.u8();
  s.variante_gola = r.u8();
  s.opzione_80 = r.u8();
  s.opzione_81 = r.u8();
  s.testa = r.u8();
  s.opzione_83 = r.u8();
  s.opzione_84 = r.u8();
  s.opzione_85 = r.u8();
  s.opzione_86 = r.u8();
  s.opzione_87 = r.u8();
}

void scrivi_stato_iniziale(RecordWriter& w, const record_stato_iniziale& s) {
  w.u8(s.prova_freno_iniziale);
  w.f64(s.velocita_iniziale);
  w.f64(s.posizione_iniziale);
  w.u8(s.interruttore_bipolare);
  for (uint8_t b : s.riservato_18) w.u8(b);
  w.u8(s.capacita_batterie);
  w.u8(s.carica_batterie);
  w.u8(s.volantino_freno_a_mano);
  w.f64(s.valore_32);
  w.f64(s.aria_serbatoio_pantografo);
  w.f64(s.pressione_serbatoi_principali);
  w.f64(s.leva_freno_continuo);
  w.f64(s.pressione_condotta);
  w.f64(s.pressione_riferimento_distributore);
  w.f64(s.valore_80);
  w.f64(s.tempo_assestamento);
  w.f64(s.pressione_condotta_principale);
  w.u8(s.interruttore_t1);
  w.u8(s.interruttore_t2);
  w.u8(s.interruttore_gs);
  w.u8(s.valore_107);
  w.u8(s.interruttore_vr);
  w.u8(s.interruttore_cc);
  w.u8(s.valore_110);
  w.u8(s.valore_111);
  w.u8(s.riservato_107);
  w.u8(s.interruttore_cd);
  w.u8(s.comando_rec);
  w.u8(s.ir_chiuso);
  w.u8(s.interruttore_fari_bassi);
  w.u8(s.interruttore_fari_alti);
  for (uint8_t b : s.riservato_113) w.u8(b);
  w.f64(s.valore_124);
  w.f64(s.combinazione_richiesta);
  w.i32(s.comando_invertitore);
  w.f64(s.valore_144);
  w.f64(s.corrente_regolazione);
  w.u8(s.trazione_inserita);
  w.i32(s.chiave_rs);
  w.u8(s.valore_168);
  w.i32(s.valore_172);
  w.f64(s.valore_176);
  w.f64(s.limite_corrente);
  w.f64(s.divieto_tacche_alte);
  w.u8(s.valore_200);
  for (double p : s.parametri) w.f64(p);
}

void leggi_stato_iniziale(RecordReader& r, record_stato_iniziale& s) {
  s.prova_freno_iniziale = r.u8();
  s.velocita_iniziale = r.f64();
  s.posizione_iniziale = r.f64();
  s.interruttore_bipolare = r.u8();
  for (uint8_t& b : s.riservato_18) b = r.u8();
  s.capacita_batterie = r.u8();
  s.carica_batterie = r.u8();
  s.volantino_freno_a_mano = r.u8();
  s.valore_32 = r.f64();
  s.aria_serbatoio_pantografo = r.f64();
  s.pressione_serbatoi_principali = r.f64();
  s.leva_freno_continuo = r.f64();
  s.pressione_condotta = r.f64();
  s.pressione_riferimento_distributore = r.f64();
  s.valore_80 = r.f64();
  s.tempo_assestamento = r.f64();
  s.pressione_condotta_principale = r.f64();
  s.interruttore_t1 = r.u8();
  s.interruttore_t2 = r.u8();
  s.interruttore_gs = r.u8();
  s.valore_107 = r.u8();
  s.interruttore_vr = r.u8();
  s.interruttore_cc = r.u8();
  s.valore_110 = r.u8();
  s.valore_111 = r.u8();
  s.riservato_107 = r.u8();
  s.interruttore_cd = r.u8();
  s.comando_rec = r.u8();
  s.ir_chiuso = r.u8();
  s.interruttore_fari_bassi = r.u8();
  s.interruttore_fari_alti = r.u8();
  for (uint8_t& b : s.riservato_113) b = r.u8();
  s.valore_124 = r.f64();
  s.combinazione_richiesta = r.f64();
  s.comando_invertitore = r.i32();
  s.valore_144 = r.f64();
  s.corrente_regolazione = r.f64();
  s.trazione_inserita = r.u8();
  s.chiave_rs = r.i32();
  s.valore_168 = r.u8();
  s.valore_172 = r.i32();
  s.valore_176 = r.f64();
  s.limite_corrente = r.f64();
  s.divieto_tacche_alte = r.f64();
  s.valore_200 = r.u8();
  for (double& p : s.parametri) p = r.f64();
}

namespace {

void scrivi_gruppo(RecordWriter& w, const record_gruppo_rotabili& g) {
  for (const std::string* t : {&g.tipo, &g.numero, &g.freno_escluso, &g.l, &g.m, &g.mf, &g.r, &g.vmax,
                               &g.f, &g.ft, &g.viaggiatori})
    w.vb_string(*t);
}

void leggi_gruppo(RecordReader& r, record_gruppo_rotabili& g) {
  for (std::string* t : {&g.tipo, &g.numero, &g.freno_escluso, &g.l, &g.m, &g.mf, &g.r, &g.vmax, &g.f,
                         &g.ft, &g.viaggiatori})
    *t = r.vb_string();
}

}  // namespace

void scrivi_scenario(RecordWriter& w, const record_scenario& s) {
  for (const auto& st : s.stazioni) scrivi_stazione(w, st);
  for (const auto& t : s.testi_oggetti) w.vb_string(t);
  for (const auto& p : s.progressive) {
    w.i32(p.posizione);
    w.i32(p.progressiva);
    w.i32(p.decrescente);
  }
  for (const auto& t : s.tratti_rs) {
    w.i32(t.inizio);
    w.i32(t.fine);
    w.u8(t.tipo_rs);
  }
  w.vb_string(s.mezzo_di_trazione);
  for (const auto& g : s.gruppi_rotabili) scrivi_gruppo(w, g);
  w.u8(s.servizio_scenario);
  w.u8(s.opzione_porte);
  w.u8(s.tempo_chiusura_porte_scenario);
  w.u8(s.tempo_blocco_porte_scenario);
  w.u8(s.condotta_principale);
  for (const auto& z : s.zone_sfondo) {
    w.i32(z.posizione);
    w.u8(z.sfondo);
    w.i16(z.spostamento_verticale);
    w.u8(z.cielo_fisso);
  }
  w.i32(s.valore_32108);
  w.i32(s.valore_32112);
  w.vb_string(s.nome_linea);
  w.vb_string(s.nome_scenario);
  w.i32(s.lunghezza_linea);
  w.i32(s.ora_inizio);
  w.i32(s.minuti_inizio);
  w.i32(s.secondi_inizio);
  w.i32(s.sabbia_iniziale);
  w.u8(s.opzione_marmotte);
  w.i32(s.versione_formato);
  w.i32(s.valore_gara);
  w.u8(s.taglio_previsto);
  scrivi_stato_iniziale(w, s.stato_iniziale);
  for (const auto& t : s.dati_sfondi) w.vb_string(t);
}

void leggi_scenario(RecordReader& r, record_scenario& s) {
  for (auto& st : s.stazioni) leggi_stazione(r, st);
  for (auto& t : s.testi_oggetti) t = r.vb_string();
  for (auto& p : s.progressive) {
    p.posizione = r.i32();
    p.progressiva = r.i32();
    p.decrescente = r.i32();
  }
  for (auto& t : s.tratti_rs) {
    t.inizio = r.i32();
    t.fine = r.i32();
    t.tipo_rs = r.u8();
  }
  s.mezzo_di_trazione = r.vb_string();
  for (auto& g : s.gruppi_rotabili) leggi_gruppo(r, g);
  s.servizio_scenario = r.u8();
  s.opzione_porte = r.u8();
  s.tempo_chiusura_porte_scenario = r.u8();
  s.tempo_blocco_porte_scenario = r.u8();
  s.condotta_principale = r.u8();
  for (auto& z : s.zone_sfondo) {
    z.posizione = r.i32();
    z.sfondo = r.u8();
    z.spostamento_verticale = r.i16();
    z.cielo_fisso = r.u8();
  }
  s.valore_32108 = r.i32();
  s.valore_32112 = r.i32();
  s.nome_linea = r.vb_string();
  s.nome_scenario = r.vb_string();
  s.lunghezza_linea = r.i32();
  s.ora_inizio = r.i32();
  s.minuti_inizio = r.i32();
  s.secondi_inizio = r.i32();
  s.sabbia_iniziale = r.i32();
  s.opzione_marmotte = r.u8();
  s.versione_formato = r.i32();
  s.valore_gara = r.i32();
  s.taglio_previsto = r.u8();
  leggi_stato_iniziale(r, s.stato_iniziale);
  for (auto& t : s.dati_sfondi) t = r.vb_string();
}

void scrivi_oggetto_linea(RecordWriter& w, const record_oggetto_linea& o) {
  w.u8(o.tipo);
  w.i16(o.p1);
  w.i16(o.p2);
  w.i16(o.p3);
  w.i16(o.p4);
  w.u8(o.p5);
}

void leggi_oggetto_linea(RecordReader& r, record_oggetto_linea& o) {
  o.tipo = r.u8();
  o.p1 = r.i16();
  o.p2 = r.i16();
  o.p3 = r.i16();
  o.p4 = r.i16();
  o.p5 = r.u8();
}

void scrivi_tratta(RecordWriter& w, const record_tratta& t) {
  for (const auto& o : t.oggetti) scrivi_oggetto_linea(w, o);
  w.u8(t.galleria);
  w.u8(t.velocita_linea);
  w.u8(t.pendenza);
  w.u8(t.aderenza);
  w.u8(t.tensione_linea);
  w.u8(t.bit_linea);
}

void leggi_tratta(RecordReader& r, record_tratta& t) {
  for (auto& o : t.oggetti) leggi_oggetto_linea(r, o);
  t.galleria = r.u8();
  t.velocita_linea = r.u8();
  t.pendenza = r.u8();
  t.aderenza = r.u8();
  t.tensione_linea = r.u8();
  t.bit_linea = r.u8();
}

void scrivi_punto_linea(RecordWriter& w, const record_punto_linea& p) {
  w.f64(p.x);
  w.f64(p.y);
}

void leggi_punto_linea(RecordReader& r, record_punto_linea& p) {
  p.x = r.f64();
  p.y = r.f64();
}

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
  s = record_scenario{};
  RecordReader r(dati);
  leggi_scenario(r, s);
  return !r.past_end();
}

bool decodifica_tratte(std::string_view dati, std::vector<record_tratta>& tratte) {
  RecordReader r(dati);
  for (auto& t : tratte) {
    t = record_tratta{};
    leggi_tratta(r, t);
  }
  return !r.past_end();
}

bool decodifica_punti_linea(std::string_view dati, std::vector<record_punto_linea>& punti) {
  RecordReader r(dati);
  for (auto& p : punti) {
    p = record_punto_linea{};
    leggi_punto_linea(r, p);
  }
  return !r.past_end();
}
