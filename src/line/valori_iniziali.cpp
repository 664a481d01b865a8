#include "line/valori_iniziali.h"

#include <algorithm>
#include <array>
#include <limits>
#include <type_traits>
#include <utility>

namespace {

// Every value a field's encoding holds.
template <class T>
constexpr campo_iniziale naturale() {
  if constexpr (std::is_floating_point_v<T>)
    return {-std::numeric_limits<double>::max(), std::numeric_limits<double>::max()};
  else
    return {static_cast<double>(std::numeric_limits<T>::min()), static_cast<double>(std::numeric_limits<T>::max())};
}

constexpr campo_iniziale entro(double minimo, double massimo) { return {minimo, massimo}; }
// From `minimo` to the line's last track point.
constexpr campo_iniziale sulla_linea(double minimo) { return {minimo, 0, true}; }
constexpr campo_iniziale tutto{-std::numeric_limits<double>::max(), std::numeric_limits<double>::max()};

// The numbers of the record a row reads: `luogo` gives the field of the record and of its k-th
// element (a station, an array's element); the row's reader only reads through it.
template <class Luogo>
valore_iniziale riga(std::string nome, std::string nota, campo_iniziale rifiuto, campo_iniziale limite,
                     std::function<size_t(const record_scenario&)> numero, Luogo luogo) {
  using T = std::remove_reference_t<decltype(luogo(std::declval<record_scenario&>(), size_t{0}))>;
  const campo_iniziale n = naturale<T>();
  const auto stringi = [&n](campo_iniziale c) {
    if (!c.fino_ultimo_punto) c.massimo = std::min(c.massimo, n.massimo);
    c.minimo = std::max(c.minimo, n.minimo);
    return c;
  };
  return {std::move(nome),
          std::move(nota),
          stringi(rifiuto),
          stringi(limite),
          std::move(numero),
          [luogo](const record_scenario& s, size_t k) {
            return static_cast<double>(luogo(const_cast<record_scenario&>(s), k));
          },
          [luogo](record_scenario& s, size_t k, double x) { luogo(s, k) = static_cast<T>(x); }};
}

size_t uno(const record_scenario&) { return 1; }

// The stations in use: from station 1 up to the first of type 0.
size_t stazioni_in_uso(const record_scenario& s) {
  size_t n = 0;
  while (n + 1 < s.stazioni.size() && s.stazioni[n + 1].tipo != 0) ++n;
  return n;
}

// A field of the record's head or of the start state.
template <class Luogo>
valore_iniziale campo(std::string nome, campo_iniziale rifiuto, campo_iniziale limite, Luogo luogo,
                      std::string nota = "") {
  if (nota.empty()) nota = nome;
  return riga(std::move(nome), std::move(nota), rifiuto, limite, uno,
              [luogo](record_scenario& s, size_t) -> auto& { return luogo(s); });
}

// A field of each station in use.
template <class Luogo>
valore_iniziale di_stazione(const std::string& nome, campo_iniziale rifiuto, campo_iniziale limite, Luogo luogo) {
  return riga("stazioni[k]." + nome, "stazioni", rifiuto, limite, stazioni_in_uso,
              [luogo](record_scenario& s, size_t k) -> auto& { return luogo(s.stazioni[k + 1]); });
}

// A field of every row of a table of the record (`N` rows).
template <size_t N, class Luogo>
valore_iniziale di_tabella(const std::string& tabella, const std::string& nome, campo_iniziale limite,
                           Luogo luogo) {
  return riga(tabella + "[k]." + nome, tabella, tutto, limite, [](const record_scenario&) { return N; }, luogo);
}

std::vector<valore_iniziale> costruisci() {
  using S = record_scenario;
  using I = record_stato_iniziale;
  std::vector<valore_iniziale> v;
  const auto iniziale = [&v](const char* nome, campo_iniziale rifiuto, campo_iniziale limite, auto luogo,
                             std::string nota = "") {
    v.push_back(campo(nome, rifiuto, limite,
                      [luogo](S& s) -> auto& { return luogo(s.stato_iniziale); }, std::move(nota)));
  };
  // A switch or button of the start state: off or on.
  const auto interruttore = [&iniziale](const char* nome, auto luogo) {
    iniziale(nome, tutto, entro(0, 1), luogo, "interruttori");
  };
  // A pressure of the start state (bar), and the automatic brake's handle on its scale.
  const auto pressione = [&iniziale](const char* nome, auto luogo) {
    iniziale(nome, tutto, entro(0, 10), luogo, "pressioni");
  };

  // Stations: every one in use lies on the line's points, its reference inside its zone (the views
  // take section indexes from these fields); its stop point moved back by no more than the line's
  // points (the stop takes it from the zone's end in whole metres); its throat is none or one of the
  // four variants.
  v.push_back(di_stazione("inizio", sulla_linea(0), tutto, [](record_stazione& st) -> auto& { return st.inizio; }));
  v.push_back(di_stazione("fine", sulla_linea(0), tutto, [](record_stazione& st) -> auto& { return st.fine; }));
  v.push_back(di_stazione("riferimento", sulla_linea(0), tutto,
                          [](record_stazione& st) -> auto& { return st.riferimento; }));
  v.push_back(di_stazione("arretramento_fermata", tutto, {tutto.minimo, 0, true},
                          [](record_stazione& st) -> auto& { return st.arretramento_fermata; }));
  v.push_back(di_stazione("valore_64", tutto, tutto, [](record_stazione& st) -> auto& { return st.valore_64; }));
  v.push_back(di_stazione("variante_gola", entro(0, 4), tutto,
                          [](record_stazione& st) -> auto& { return st.variante_gola; }));

  // The kilometre rows and the cab-signal stretches on the line's points, the kilometre offsets
  // within 100,000 km.
  constexpr double chilometri_massimi = 1e8;  // m
  v.push_back(di_tabella<numero_progressive>("progressive", "posizione", sulla_linea(0),
                                             [](S& s, size_t k) -> auto& { return s.progressive[k].posizione; }));
  v.push_back(di_tabella<numero_progressive>(
      "progressive", "progressiva", entro(-chilometri_massimi, chilometri_massimi),
      [](S& s, size_t k) -> auto& { return s.progressive[k].progressiva; }));
  v.push_back(di_tabella<numero_progressive>("progressive", "decrescente", tutto,
                                             [](S& s, size_t k) -> auto& { return s.progressive[k].decrescente; }));
  v.push_back(di_tabella<numero_tratti_rs>("tratti_rs", "inizio", sulla_linea(0),
                                           [](S& s, size_t k) -> auto& { return s.tratti_rs[k].inizio; }));
  v.push_back(di_tabella<numero_tratti_rs>("tratti_rs", "fine", sulla_linea(0),
                                           [](S& s, size_t k) -> auto& { return s.tratti_rs[k].fine; }));
  v.push_back(di_tabella<numero_tratti_rs>("tratti_rs", "tipo_rs", tutto,
                                           [](S& s, size_t k) -> auto& { return s.tratti_rs[k].tipo_rs; }));

  // The head: a service, a door option and a main pipe the consist window offers; a start time of
  // day; sand used up, never owed.
  v.push_back(campo("servizio_scenario", entro(0, 2), tutto, [](S& s) -> auto& { return s.servizio_scenario; }));
  v.push_back(campo("opzione_porte", entro(0, 5), tutto, [](S& s) -> auto& { return s.opzione_porte; }));
  v.push_back(campo("tempo_chiusura_porte_scenario", tutto, tutto,
                    [](S& s) -> auto& { return s.tempo_chiusura_porte_scenario; }));
  v.push_back(campo("tempo_blocco_porte_scenario", tutto, tutto,
                    [](S& s) -> auto& { return s.tempo_blocco_porte_scenario; }));
  v.push_back(campo("condotta_principale", entro(0, 1), tutto, [](S& s) -> auto& { return s.condotta_principale; }));
  v.push_back(campo("ora_inizio", entro(0, 23), tutto, [](S& s) -> auto& { return s.ora_inizio; }));
  v.push_back(campo("minuti_inizio", entro(0, 59), tutto, [](S& s) -> auto& { return s.minuti_inizio; }));
  v.push_back(campo("secondi_inizio", entro(0, 59), tutto, [](S& s) -> auto& { return s.secondi_inizio; }));
  v.push_back(campo("sabbia_iniziale", tutto, entro(0, tutto.massimo), [](S& s) -> auto& { return s.sabbia_iniziale; }));
  v.push_back(campo("opzione_marmotte", tutto, tutto, [](S& s) -> auto& { return s.opzione_marmotte; }));
  v.push_back(campo("valore_gara", tutto, tutto, [](S& s) -> auto& { return s.valore_gara; }));
  v.push_back(campo("taglio_previsto", tutto, tutto, [](S& s) -> auto& { return s.taglio_previsto; }));

  // The start state. A start speed a train can have; a start position behind the line's start says
  // no more than its start (the vehicles start the train further on), and lies on the line's
  // points; a battery with a capacity (its charge is divided by it), charged 0..100 %; the
  // moderable brake's handle 0..108 (x 100); the settling 0..300 s; a start notch 0..70 and
  // combination 0..100 (x 25); a reverser forward, neutral or back; the cab-signal key off, on or
  // in its passing position; the cab-signal codes merged over a distance on the line; the
  // resistors' warmth -10..140 ((T - 20) / 7); a line-current limit not below 0; the main pipe's
  // consumption (x 0.0002) air it loses, never air it gains, up to a loss that empties any pipe in a
  // frame.
  iniziale("prova_freno_iniziale", tutto, tutto, [](I& i) -> auto& { return i.prova_freno_iniziale; });
  iniziale("velocita_iniziale", entro(0, 400), tutto, [](I& i) -> auto& { return i.velocita_iniziale; });
  iniziale("posizione_iniziale", {tutto.minimo, 0, true}, entro(0, tutto.massimo),
           [](I& i) -> auto& { return i.posizione_iniziale; });
  interruttore("interruttore_bipolare", [](I& i) -> auto& { return i.interruttore_bipolare; });
  iniziale("capacita_batterie", entro(1, 255), tutto, [](I& i) -> auto& { return i.capacita_batterie; });
  iniziale("carica_batterie", tutto, entro(0, 100), [](I& i) -> auto& { return i.carica_batterie; });
  interruttore("volantino_freno_a_mano", [](I& i) -> auto& { return i.volantino_freno_a_mano; });
  iniziale("valore_32", tutto, entro(0, 108), [](I& i) -> auto& { return i.valore_32; });
  pressione("aria_serbatoio_pantografo", [](I& i) -> auto& { return i.aria_serbatoio_pantografo; });
  pressione("pressione_serbatoi_principali", [](I& i) -> auto& { return i.pressione_serbatoi_principali; });
  pressione("leva_freno_continuo", [](I& i) -> auto& { return i.leva_freno_continuo; });
  pressione("pressione_condotta", [](I& i) -> auto& { return i.pressione_condotta; });
  pressione("pressione_riferimento_distributore", [](I& i) -> auto& { return i.pressione_riferimento_distributore; });
  iniziale("valore_80", tutto, entro(0, 1e9), [](I& i) -> auto& { return i.valore_80; });
  iniziale("tempo_assestamento", tutto, entro(0, 300), [](I& i) -> auto& { return i.tempo_assestamento; });
  pressione("pressione_condotta_principale", [](I& i) -> auto& { return i.pressione_condotta_principale; });
  interruttore("interruttore_t1", [](I& i) -> auto& { return i.interruttore_t1; });
  interruttore("interruttore_t2", [](I& i) -> auto& { return i.interruttore_t2; });
  interruttore("interruttore_gs", [](I& i) -> auto& { return i.interruttore_gs; });
  interruttore("valore_107", [](I& i) -> auto& { return i.valore_107; });
  interruttore("interruttore_vr", [](I& i) -> auto& { return i.interruttore_vr; });
  interruttore("interruttore_cc", [](I& i) -> auto& { return i.interruttore_cc; });
  interruttore("valore_110", [](I& i) -> auto& { return i.valore_110; });
  interruttore("valore_111", [](I& i) -> auto& { return i.valore_111; });
  interruttore("interruttore_cd", [](I& i) -> auto& { return i.interruttore_cd; });
  interruttore("comando_rec", [](I& i) -> auto& { return i.comando_rec; });
  interruttore("ir_chiuso", [](I& i) -> auto& { return i.ir_chiuso; });
  interruttore("interruttore_fari_bassi", [](I& i) -> auto& { return i.interruttore_fari_bassi; });
  interruttore("interruttore_fari_alti", [](I& i) -> auto& { return i.interruttore_fari_alti; });
  iniziale("valore_124", tutto, entro(0, 70), [](I& i) -> auto& { return i.valore_124; });
  iniziale("combinazione_richiesta", tutto, entro(0, 100), [](I& i) -> auto& { return i.combinazione_richiesta; });
  iniziale("comando_invertitore", entro(-1, 1), tutto, [](I& i) -> auto& { return i.comando_invertitore; });
  iniziale("valore_144", tutto, tutto, [](I& i) -> auto& { return i.valore_144; });
  iniziale("corrente_regolazione", tutto, tutto, [](I& i) -> auto& { return i.corrente_regolazione; });
  interruttore("trazione_inserita", [](I& i) -> auto& { return i.trazione_inserita; });
  iniziale("chiave_rs", entro(0, 2), tutto, [](I& i) -> auto& { return i.chiave_rs; });
  iniziale("valore_168", tutto, tutto, [](I& i) -> auto& { return i.valore_168; });
  iniziale("valore_172", tutto, sulla_linea(0), [](I& i) -> auto& { return i.valore_172; });
  iniziale("valore_176", tutto, entro(-10, 140), [](I& i) -> auto& { return i.valore_176; });
  iniziale("limite_corrente", tutto, entro(0, 1e9), [](I& i) -> auto& { return i.limite_corrente; });
  iniziale("divieto_tacche_alte", tutto, tutto, [](I& i) -> auto& { return i.divieto_tacche_alte; });

  // The parameters: the offset a series adds to the clock, at most a day either way; the further
  // switches, levers and settings of the vehicles: the doors, the TAF's exclusion lock, desk key and
  // bipolar switch (0, 1), its set speed (0..140 km/h) and automatic torque lever (0..1), the motor
  // exclusion (0..4, the E.646's four groups the most); the TAF's random failure, which comes between
  // p15 and p16 seconds on, at times whose difference is a number. Every other is taken as it is.
  std::array<campo_iniziale, numero_parametri_iniziali> rifiuto_parametri, limite_parametri;
  rifiuto_parametri.fill(tutto);
  limite_parametri.fill(tutto);
  rifiuto_parametri[0] = entro(-86400, 86400);
  for (size_t k : {5, 6, 11, 13, 17, 21}) limite_parametri[k] = entro(0, 1);
  limite_parametri[12] = entro(0, 140);
  limite_parametri[20] = entro(0, 4);
  for (size_t k : {15, 16}) limite_parametri[k] = entro(-tutto.massimo / 2, tutto.massimo / 2);
  for (size_t k = 0; k < numero_parametri_iniziali; ++k)
    iniziale(("parametri[" + std::to_string(k) + "]").c_str(), rifiuto_parametri[k], limite_parametri[k],
             [k](I& i) -> auto& { return i.parametri[k]; }, "parametri");
  return v;
}

bool entro_campo(double x, const campo_iniziale& c, int32_t ultimo_punto) {
  return x >= c.minimo && x <= massimo_campo(c, ultimo_punto);
}

}  // namespace

const std::vector<valore_iniziale>& valori_iniziali() {
  static const std::vector<valore_iniziale> v = costruisci();
  return v;
}

double massimo_campo(const campo_iniziale& c, int32_t ultimo_punto) {
  return c.fino_ultimo_punto ? static_cast<double>(ultimo_punto) : c.massimo;
}

campo_iniziale campo_in_corsa(const valore_iniziale& v, int32_t ultimo_punto) {
  return {std::max(v.rifiuto.minimo, v.limite.minimo),
          std::min(massimo_campo(v.rifiuto, ultimo_punto), massimo_campo(v.limite, ultimo_punto))};
}

bool valori_iniziali_accettabili(const record_scenario& s, int32_t ultimo_punto) {
  for (const valore_iniziale& v : valori_iniziali())
    for (size_t k = 0, n = v.numero(s); k < n; ++k)
      if (!entro_campo(v.leggi(s, k), v.rifiuto, ultimo_punto)) return false;
  return true;
}

std::string limita_valori_iniziali(record_scenario& s, int32_t ultimo_punto) {
  std::string limitati;
  for (const valore_iniziale& v : valori_iniziali())
    for (size_t k = 0, n = v.numero(s); k < n; ++k) {
      const double x = v.leggi(s, k);
      if (entro_campo(x, v.limite, ultimo_punto)) continue;
      v.scrivi(s, k, x < v.limite.minimo ? v.limite.minimo : massimo_campo(v.limite, ultimo_punto));
      if ((limitati + " ").find(" " + v.nota + " ") == std::string::npos) limitati += " " + v.nota;
    }
  return limitati;
}
