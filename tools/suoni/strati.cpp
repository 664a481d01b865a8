#include "suoni/strati.h"

#include <algorithm>
#include <cmath>
#include <memory>

#include "suoni/wav.h"

namespace suoni {

namespace {

constexpr double durata_dissolvenza = 0.2;  // s of cross-fade that closes a loop's noise
constexpr double silenzio_finale_db = -60;  // a one-shot's last 5 ms, against its peak
constexpr double silenzio_coda_db = -50;    // a spliced tail from two thirds of it on

double potenza(double r, double legge) { return r <= 0 ? 0 : std::pow(r, legge); }

// The random values of event k of a layer: the same k always gives the same values.
Rumore casuale(uint64_t seme, long k) { return Rumore(seme * 1000003ull + uint64_t(k + (1l << 40))); }

// The frequency nearest to hz that makes whole cycles (at least one) over a loop of `periodo`
// samples; hz itself outside loops.
double ciclo_intero(double hz, int periodo) {
  if (periodo <= 0) return hz;
  const double durata = double(periodo) / frequenza;
  return std::max(1.0, std::round(hz * durata)) / durata;
}

struct Modulazione {
  double hz = 0, profondita = 0;
  // A level modulation: the gain dips by `profondita` at most; at its crest at time 0, so a
  // loop's seam sits where the modulation turns.
  double livello(double t) const {
    return profondita == 0 ? 1 : 1 - profondita / 2 + profondita / 2 * std::cos(due_pi * hz * t);
  }
};

Modulazione leggi_modulazione(const Parametri& p, const char* chiave, int periodo) {
  if (!p.ha(chiave)) return {};
  const Parametri m = p.oggetto(chiave);
  m.ammesse({"hz", "profondita"});
  Modulazione r{m.numero("hz"), m.numero("profondita")};
  if (r.hz <= 0 || r.profondita < 0 || r.profondita > 1) m.errore("hz above 0 and profondita within 0..1 are expected");
  r.hz = ciclo_intero(r.hz, periodo);
  return r;
}

// --- layers ------------------------------------------------------------------------------------

class Strato {
 public:
  virtual ~Strato() = default;
  // The layer running steadily over samples [0, n) of loop time (of the sound's time in a
  // one-shot).
  virtual Segnale stabile(int n) const = 0;
  // Samples [inizio, inizio + r.size()) of loop time at regime r (one value a sample); `anello` is
  // this layer's own closed loop. A start ends at loop time 0; a tail starts at or after it, and
  // the loop runs steadily before it.
  virtual Segnale in_regime(const std::vector<double>& r, long inizio, const Segnale& anello) const = 0;

  Curva inviluppo;  // dB, in one-shots
  double legge = 1;
};

using Strati = std::vector<std::unique_ptr<Strato>>;

class Tono : public Strato {
 public:
  double f = 0, ampiezza = 0, glissando = 1;
  std::vector<double> armonici;
  Modulazione vibrato, tremolo;

  Segnale stabile(int n) const override {
    Segnale s(size_t(n), 0.0);
    for (int i = 0; i < n; ++i) {
      const double t = double(i) / frequenza;
      s[size_t(i)] = ampiezza * onda(fase_stabile(t)) * tremolo.livello(t);
    }
    return s;
  }

  Segnale in_regime(const std::vector<double>& r, long inizio, const Segnale&) const override {
    const long n = long(r.size());
    std::vector<double> fase(r.size(), 0.0);
    if (inizio < 0) {
      // A start: the phase counted back from the loop's first sample, where it is 0.
      double phi = 0;
      for (long k = n - 1; k >= 0; --k) {
        phi -= passo(double(inizio + k) / frequenza, r[size_t(k)]);
        fase[size_t(k)] = phi;
      }
    } else {
      double phi = fase_stabile(double(inizio) / frequenza);
      for (long k = 0; k < n; ++k) {
        fase[size_t(k)] = phi;
        phi += passo(double(inizio + k) / frequenza, r[size_t(k)]);
      }
    }
    Segnale s(r.size(), 0.0);
    for (long k = 0; k < n; ++k) {
      const double t = double(inizio + k) / frequenza;
      s[size_t(k)] = ampiezza * potenza(r[size_t(k)], legge) * onda(fase[size_t(k)]) * tremolo.livello(t);
    }
    return s;
  }

 private:
  double onda(double fase) const {
    double x = 0;
    for (size_t k = 0; k < armonici.size(); ++k) x += armonici[k] * std::sin(double(k + 1) * fase);
    return x;
  }
  // The steady phase: the vibrato is a cosine swing of the pitch, so its phase term is a sine.
  double fase_stabile(double t) const {
    double phi = due_pi * f * t;
    if (vibrato.profondita > 0) phi += f * vibrato.profondita / vibrato.hz * std::sin(due_pi * vibrato.hz * t);
    return phi;
  }
  // The phase step of one sample at time t and regime r.
  double passo(double t, double r) const {
    return due_pi * f * (glissando + (1 - glissando) * r) *
           (1 + vibrato.profondita * std::cos(due_pi * vibrato.hz * t)) / frequenza;
  }
};

class RumoreColorato : public Strato {
 public:
  double basso = 0, alto = 0, ampiezza = 0, scurimento = 0;
  std::vector<std::pair<double, double>> sagoma;  // Hz, dB; the band when empty
  std::vector<std::vector<double>> risonanze;     // Hz, Q, dB
  Modulazione tremolo;
  uint64_t seme = 0;

  Segnale stabile(int n) const override {
    Segnale s = sagoma.empty() ? rumore_banda(n, basso, alto, seme) : rumore_sagomato(n, sagoma, seme);
    uint64_t k = seme;
    for (const std::vector<double>& r : risonanze) {
      const Biquadratico bp = Biquadratico::passa_banda(r[0], r[1]);
      aggiungi(s, rumore_filtrato(n, {bp, bp}, ++k), guadagno(r[2]));
    }
    const double livello = rms(s);
    for (int i = 0; i < n; ++i)
      s[size_t(i)] *= ampiezza / std::max(livello, 1e-12) * tremolo.livello(double(i) / frequenza);
    return s;
  }

  // The loop's own noise, read round from where the regime stands, darkened as the regime falls.
  Segnale in_regime(const std::vector<double>& r, long inizio, const Segnale& anello) const override {
    const long m = long(anello.size());
    const double alfa = 1 - std::exp(-due_pi * scurimento / frequenza);
    double basso_passante = 0;
    Segnale s(r.size(), 0.0);
    for (size_t k = 0; k < r.size(); ++k) {
      double x = anello[size_t(((inizio + long(k)) % m + m) % m)];
      if (scurimento > 0) {
        basso_passante += alfa * (x - basso_passante);
        x = r[k] * x + (1 - r[k]) * basso_passante;
      }
      s[k] = potenza(r[k], legge) * x;
    }
    return s;
  }
};

// A strike at a time, with its gain, pitch and randomness.
struct Evento {
  double t;  // s
  const Colpo* colpo;
  double g, scala;
  uint64_t seme;
};

// Adds the events into s, whose first sample is at `inizio` (samples of loop time); each event's
// gain is multiplied by `g(evento's sample within s)`.
template <typename Guadagno>
void suona_eventi(Segnale& s, long inizio, const std::vector<Evento>& eventi, Guadagno g) {
  for (const Evento& e : eventi) {
    const long da = std::lround(e.t * frequenza) - inizio;
    if (da >= long(s.size()) || da + campioni(e.colpo->durata()) <= 0) continue;
    const double guadagno_evento = e.g * g(da);
    if (guadagno_evento <= 0) continue;
    aggiungi(s, suona_colpo(*e.colpo, guadagno_evento, e.scala, e.seme), 1, da);
  }
}

// The gain of a regime's layer at a sample of its stretch: before it, the regime's first value
// (a tail follows the running loop, a start the machine at rest).
double regime_a(const std::vector<double>& r, long k, double legge) {
  return potenza(r[size_t(std::clamp<long>(k, 0, long(r.size()) - 1))], legge);
}

double durata_massima(const std::vector<Evento>& eventi) {
  double d = 0;
  for (const Evento& e : eventi) d = std::max(d, e.colpo->durata());
  return d;
}

// Layers of strikes at times of their own: drops at random, strikes at given times. In a loop the
// events of one turn repeat every turn.
class Eventi : public Strato {
 public:
  int periodo = 0;  // samples of a loop's turn, 0 in a one-shot
  // The events of one turn (of a one-shot of `n` samples).
  virtual std::vector<Evento> giro(int n) const = 0;

  Segnale stabile(int n) const override {
    Segnale s(size_t(n), 0.0);
    suona_eventi(s, 0, ripetuti(0, n), [](long) { return 1.0; });
    return s;
  }

  Segnale in_regime(const std::vector<double>& r, long inizio, const Segnale&) const override {
    Segnale s(r.size(), 0.0);
    suona_eventi(s, inizio, ripetuti(inizio, long(r.size())),
                 [&](long k) { return regime_a(r, k, legge); });
    return s;
  }

 private:
  // The events heard in [inizio, inizio + n): a turn's events repeated every turn.
  std::vector<Evento> ripetuti(long inizio, long n) const {
    const std::vector<Evento> uno = giro(periodo > 0 ? periodo : int(n));
    if (periodo <= 0) return uno;
    const long coda = campioni(durata_massima(uno));
    std::vector<Evento> tutti;
    for (long g = (inizio - coda) / periodo - 2; g * periodo < inizio + n; ++g)
      for (Evento e : uno) {
        e.t += double(g * periodo) / frequenza;
        tutti.push_back(e);
      }
    return tutti;
  }
};

class Gocce : public Eventi {
 public:
  double ritmo = 0, g = 0, dispersione = 0, scala = 1, variazione_bassa = 1, variazione_alta = 1;
  Colpo colpo;
  uint64_t seme = 0;

  std::vector<Evento> giro(int n) const override {
    std::vector<Evento> e;
    Rumore r(seme);
    const double durata = double(n) / frequenza;
    long k = 0;
    for (double t = 0;; ++k) {
      t += -std::log(std::max(1e-9, r.uniforme(0, 1))) / ritmo;
      if (t >= durata) break;
      const double v = r.uniforme(0, 1), p = r.uniforme(0, 1);
      e.push_back({t, &colpo, g * guadagno(-dispersione * v),
                   scala * variazione_bassa * std::pow(variazione_alta / variazione_bassa, p),
                   seme * 7919 + uint64_t(k)});
    }
    return e;
  }
};

class Colpi : public Eventi {
 public:
  struct Voce {
    double tempo;
    Colpo colpo;
    double g;
  };
  std::vector<Voce> voci;
  double scala = 1;
  uint64_t seme = 0;

  std::vector<Evento> giro(int) const override {
    std::vector<Evento> e;
    for (size_t k = 0; k < voci.size(); ++k)
      e.push_back({voci[k].tempo, &voci[k].colpo, voci[k].g, scala, seme + k});
    return e;
  }
};

// Strikes on a beat: beat k falls where the beat's phase reaches k (plus its irregularity), and
// each beat plays its scheme of strikes at shares of the beat. In a loop the beats are a whole
// number a turn and their irregularities repeat with it; under a regime the beat slows with it.
class Battiti : public Strato {
 public:
  struct Battuta {
    double fase;
    Colpo colpo;
    double g;
  };
  double ritmo = 0, inizio = 0, tempo_irregolare = 0, livello_irregolare = 0, g = 0, scala = 1;
  std::vector<Battuta> schema;
  int per_giro = 0;  // beats a turn of a loop, 0 in a one-shot
  uint64_t seme = 0;

  Segnale stabile(int n) const override {
    Segnale s(size_t(n), 0.0);
    std::vector<double> fase(size_t(n), 0.0);
    for (int i = 0; i < n; ++i) fase[size_t(i)] = fase_stabile(double(i) / frequenza);
    suona(s, 0, fase, [](long) { return 1.0; });
    return s;
  }

  Segnale in_regime(const std::vector<double>& r, long da, const Segnale&) const override {
    const long n = long(r.size());
    std::vector<double> fase(r.size(), 0.0);
    if (da < 0) {
      double psi = fase_stabile(0);
      for (long k = n - 1; k >= 0; --k) {
        psi -= ritmo * r[size_t(k)] / frequenza;
        fase[size_t(k)] = psi;
      }
    } else {
      double psi = fase_stabile(double(da) / frequenza);
      for (long k = 0; k < n; ++k) {
        fase[size_t(k)] = psi;
        psi += ritmo * r[size_t(k)] / frequenza;
      }
    }
    Segnale s(r.size(), 0.0);
    suona(s, da, fase, [&](long k) { return regime_a(r, k, legge); });
    return s;
  }

 private:
  double fase_stabile(double t) const { return ritmo * (t - inizio); }

  // Strike j of beat k: where on the beat's phase it falls, its gain and the seed of its strike.
  void battuta(long k, size_t j, double& psi, double& gain, uint64_t& seme_colpo) const {
    const long indice = per_giro > 0 ? ((k % per_giro) + per_giro) % per_giro : k;
    Rumore r = casuale(seme, indice);
    const double dt = tempo_irregolare * r(), dl = livello_irregolare * r();
    psi = double(k) + dt + schema[j].fase;
    gain = g * schema[j].g * guadagno(dl);
    seme_colpo = seme * 31 + j;  // the same body struck the same way every beat
  }

  // Adds the strikes whose phase the stretch passes (the stretch's phase `fase` a sample, from loop
  // time `da`); the steady beats before the stretch ring into it when the stretch follows the loop.
  template <typename Guadagno>
  void suona(Segnale& s, long da, const std::vector<double>& fase, Guadagno guadagno_a) const {
    constexpr double tolleranza = 1e-7;
    if (fase.empty()) return;
    double coda = 0;
    for (const Battuta& b : schema) coda = std::max(coda, b.colpo.durata());
    const double prima = da >= 0 ? fase.front() - ritmo * coda - 1 : fase.front();
    std::vector<Evento> eventi;
    std::vector<long> posizioni;
    for (long k = long(std::floor(prima)) - 2; k <= long(std::ceil(fase.back())) + 1; ++k) {
      for (size_t j = 0; j < schema.size(); ++j) {
        double psi = 0, gain = 0;
        uint64_t seme_colpo = 0;
        battuta(k, j, psi, gain, seme_colpo);
        // A strike sounds from the first sample whose phase has reached it.
        long campione;  // loop time of the strike
        if (psi >= fase.front() && psi < fase.back()) {
          const auto it = std::lower_bound(fase.begin(), fase.end(), psi - tolleranza);
          campione = da + long(it - fase.begin());
        } else if (psi < fase.front() && psi >= prima && da >= 0) {
          campione = long(std::ceil((psi / ritmo + inizio) * frequenza - tolleranza));  // steady, before
        } else {
          continue;
        }
        eventi.push_back({double(campione) / frequenza, &schema[j].colpo, gain, scala, seme_colpo});
      }
    }
    suona_eventi(s, da, eventi, guadagno_a);
  }
};

// --- reading layers ----------------------------------------------------------------------------

struct Lettura {
  const Catalogo& catalogo;
  int periodo;        // samples of the loop, 0 in a one-shot
  bool macchina;      // the layer follows a regime
  const Variante& variante;
  uint64_t& seme;
};

std::unique_ptr<Strato> leggi_tono(const Parametri& p, const Lettura& l) {
  auto t = std::make_unique<Tono>();
  t->f = ciclo_intero(p.numero("frequenza") * l.variante.scala, l.periodo);
  t->armonici = p.numeri("armonici");
  double somma = 0;
  for (double a : t->armonici) somma += a * a / 2;
  if (somma <= 0) p.errore("\"armonici\" must not all be 0");
  t->ampiezza = guadagno(p.numero("livello") + l.variante.guadagno_db) / std::sqrt(somma);
  t->vibrato = leggi_modulazione(p, "vibrato", l.periodo);
  t->tremolo = leggi_modulazione(p, "tremolo", l.periodo);
  t->glissando = p.numero("glissando", 1);
  return t;
}

std::unique_ptr<Strato> leggi_rumore(const Parametri& p, const Lettura& l) {
  auto r = std::make_unique<RumoreColorato>();
  if (p.ha("sagoma")) {
    if (p.ha("banda")) p.errore("\"banda\" or \"sagoma\", not both");
    for (const std::vector<double>& punto : p.tabella("sagoma", 2)) {
      if (punto[0] <= 0 || punto[0] >= frequenza / 2.0 || (!r->sagoma.empty() && punto[0] <= r->sagoma.back().first))
        p.errore("\"sagoma\" must be [Hz, dB] points in rising frequency between 0 and " +
                 std::to_string(frequenza / 2) + " Hz");
      r->sagoma.emplace_back(punto[0], punto[1]);
    }
    if (r->sagoma.empty()) p.errore("\"sagoma\" must have at least one point");
  } else {
    const std::vector<double> banda = p.numeri("banda", 2);
    r->basso = banda[0];
    r->alto = banda[1];
    if (r->basso < 0 || r->alto <= r->basso) p.errore("\"banda\" must be [low, high] with low below high");
  }
  if (p.ha("risonanze")) r->risonanze = p.tabella("risonanze", 3);
  r->ampiezza = guadagno(p.numero("livello") + l.variante.guadagno_db);
  r->tremolo = leggi_modulazione(p, "tremolo", l.periodo);
  r->scurimento = p.numero("scurimento", 0);
  r->seme = ++l.seme * 101;
  return r;
}

std::unique_ptr<Strato> leggi_battiti(const Parametri& p, const Lettura& l) {
  auto b = std::make_unique<Battiti>();
  b->ritmo = p.numero("al_secondo");
  if (b->ritmo <= 0) p.errore("\"al_secondo\" must be above 0");
  if (l.periodo > 0) {
    b->ritmo = ciclo_intero(b->ritmo, l.periodo);
    b->per_giro = int(std::lround(b->ritmo * l.periodo / frequenza));
  }
  b->inizio = p.numero("inizio", 0);
  b->g = guadagno(p.numero("livello") + l.variante.guadagno_db);
  b->scala = l.variante.scala;
  if (p.ha("schema")) {
    for (const Parametri& s : p.elenco("schema")) {
      s.ammesse({"fase", "colpo", "livello"});
      b->schema.push_back({s.numero("fase"), colpo_da(s.ha("colpo") ? s : p, "colpo", l.catalogo),
                           guadagno(s.numero("livello", 0))});
    }
  } else {
    b->schema.push_back({0, colpo_da(p, "colpo", l.catalogo), 1});
  }
  if (p.ha("irregolare")) {
    const Parametri i = p.oggetto("irregolare");
    i.ammesse({"tempo", "livello"});
    b->tempo_irregolare = i.numero("tempo", 0);
    b->livello_irregolare = i.numero("livello", 0);
  }
  b->seme = ++l.seme;
  return b;
}

std::unique_ptr<Strato> leggi_gocce(const Parametri& p, const Lettura& l) {
  auto g = std::make_unique<Gocce>();
  g->periodo = l.periodo;
  g->ritmo = p.numero("al_secondo");
  if (g->ritmo <= 0) p.errore("\"al_secondo\" must be above 0");
  g->g = guadagno(p.numero("livello") + l.variante.guadagno_db);
  g->dispersione = p.numero("dispersione", 0);
  g->colpo = colpo_da(p, "colpo", l.catalogo);
  g->scala = l.variante.scala;
  if (p.ha("variazione")) {
    const std::vector<double> v = p.numeri("variazione", 2);
    if (v[0] <= 0 || v[1] < v[0]) p.errore("\"variazione\" must be [low, high] above 0");
    g->variazione_bassa = v[0];
    g->variazione_alta = v[1];
  }
  g->seme = ++l.seme;
  return g;
}

std::unique_ptr<Strato> leggi_colpi(const Parametri& p, const Lettura& l) {
  auto c = std::make_unique<Colpi>();
  c->periodo = l.periodo;
  const double g = guadagno(p.numero("livello") + l.variante.guadagno_db);
  for (const Parametri& v : p.elenco("elenco")) {
    v.ammesse({"tempo", "colpo", "livello"});
    c->voci.push_back({v.numero("tempo"), colpo_da(v, "colpo", l.catalogo), g * guadagno(v.numero("livello", 0))});
  }
  c->scala = l.variante.scala;
  c->seme = ++l.seme * 17;
  return c;
}

// The kinds of layer: each its own keys (besides "tipo", "livello", "legge" and "inviluppo") and
// its reader.
struct TipoStrato {
  const char* nome;
  std::vector<const char*> chiavi;
  std::unique_ptr<Strato> (*leggi)(const Parametri&, const Lettura&);
};

const TipoStrato tipi_strato[] = {
    {"tono", {"frequenza", "armonici", "vibrato", "tremolo", "glissando"}, leggi_tono},
    {"rumore", {"banda", "sagoma", "risonanze", "tremolo", "scurimento"}, leggi_rumore},
    {"battiti", {"al_secondo", "colpo", "schema", "irregolare", "inizio"}, leggi_battiti},
    {"gocce", {"al_secondo", "colpo", "dispersione", "variazione"}, leggi_gocce},
    {"colpi", {"elenco"}, leggi_colpi},
};

std::unique_ptr<Strato> leggi_strato(const Parametri& p, const Lettura& l, bool con_inviluppo) {
  const std::string tipo = p.testo("tipo");
  const auto t = std::find_if(std::begin(tipi_strato), std::end(tipi_strato),
                              [&](const TipoStrato& x) { return tipo == x.nome; });
  if (t == std::end(tipi_strato)) p.errore("unknown layer \"" + tipo + "\" (tono, rumore, battiti, gocce or colpi)");
  std::vector<const char*> chiavi = t->chiavi;
  chiavi.insert(chiavi.end(), {"tipo", "livello", "legge", "inviluppo"});
  p.ammesse(chiavi);
  std::unique_ptr<Strato> s = t->leggi(p, l);
  if (!l.macchina && (p.ha("legge") || p.ha("glissando") || p.ha("scurimento")))
    p.errore("\"legge\", \"glissando\" and \"scurimento\" belong to the layers of a machine's loop");
  if (p.ha("inviluppo")) {
    if (!con_inviluppo) p.errore("a loop's layer has no envelope: it would not repeat");
    s->inviluppo = Curva(p.punti("inviluppo"));
  }
  s->legge = p.numero("legge", 1);
  return s;
}

Strati leggi_strati(const Parametri& d, const Lettura& l, bool con_inviluppo) {
  Strati s;
  for (const Parametri& p : d.elenco("strati")) s.push_back(leggi_strato(p, l, con_inviluppo));
  return s;
}

// --- forms -------------------------------------------------------------------------------------

double durata(const Parametri& d) {
  const double x = d.numero("durata");
  if (x <= 0 || x > 60) d.errore("\"durata\" must be above 0 s and at most 60 s");
  return x;
}

// The one-shot layers over n samples, each under its envelope.
Segnale singolo(const Strati& strati, int n) {
  Segnale s(size_t(n), 0.0);
  for (const auto& strato : strati) {
    Segnale x = strato->stabile(n);
    for (int i = 0; i < n; ++i) x[size_t(i)] *= guadagno_inviluppo(strato->inviluppo, double(i) / frequenza);
    aggiungi(s, x);
  }
  return s;
}

double picco(const Segnale& s, size_t da = 0) {
  double p = 0;
  for (size_t i = da; i < s.size(); ++i) p = std::max(p, std::fabs(s[i]));
  return p;
}

// A sound that must have died away from sample `da` on: quieter there than `db` under its peak.
void controlla_silenzio(const Segnale& s, size_t da, double db, const std::string& nome, const std::string& quando) {
  const double p = picco(s), resto = picco(s, da);
  if (p > 0 && resto > p * guadagno(db))
    throw ErroreParametri(nome + ": the sound has not died away " + quando + " (" +
                          std::to_string(int(std::lround(decibel(resto / p)))) + " dB under its peak, " +
                          std::to_string(int(db)) + " needed)");
}

struct AnelloStrati {
  std::vector<Segnale> per_strato;
  Segnale somma;
};

// The loop: each layer run on past its end by the cross-fade and closed into its start.
AnelloStrati anello(const Strati& strati, int n) {
  const int x = std::min(campioni(durata_dissolvenza), n);
  AnelloStrati a;
  a.somma.assign(size_t(n), 0.0);
  for (const auto& strato : strati) {
    a.per_strato.push_back(chiudi_anello(strato->stabile(n + x), n));
    aggiungi(a.somma, a.per_strato.back());
  }
  return a;
}

// The regime of a start or a tail, one value a sample.
std::vector<double> regime(const Parametri& p, int n, double all_inizio, double alla_fine) {
  const Curva c(p.punti("regime"));
  if (std::fabs(c(0) - all_inizio) > 1e-9 || std::fabs(c(c.fine()) - alla_fine) > 1e-9)
    p.errore("\"regime\" must run from " + std::to_string(int(all_inizio)) + " to " + std::to_string(int(alla_fine)));
  std::vector<double> r(static_cast<size_t>(n), 0.0);
  for (int k = 0; k < n; ++k) r[size_t(k)] = std::clamp(c(double(k) / frequenza), 0.0, 1.0);
  return r;
}

// A start or a tail: the loop's layers under the regime, plus its own one-shot layers.
Segnale in_regime(const Strati& strati, const AnelloStrati& a, const std::vector<double>& r, long inizio,
                  const Parametri& p, const Lettura& l) {
  Segnale s(r.size(), 0.0);
  for (size_t k = 0; k < strati.size(); ++k) aggiungi(s, strati[k]->in_regime(r, inizio, a.per_strato[k]));
  if (p.ha("strati")) {
    const Lettura propria{l.catalogo, 0, false, l.variante, l.seme};
    aggiungi(s, singolo(leggi_strati(p, propria, true), int(r.size())));
  }
  return s;
}

// Where the program splices a tail into the loop: one sample before the crest that follows the
// first trough at or below zero from the loop's start.
long punto_coda(const Segnale& c) {
  const long n = long(c.size());
  auto q = [&](long x) { return quantizza(c[size_t(x)]); };
  auto dopo = [n](long x) { return (x + 1) % n; };
  long k = 0;
  do k = dopo(k); while (k < n - 1 && !(q(k) < q(dopo(k)) && q(k) <= 0));
  do k = dopo(k); while (k < n - 1 && !(q(k) > q(dopo(k)) && q(k) >= 0));
  return std::max(0l, k - 1);
}

void sfuma_inizio(Segnale& s, double secondi) {
  const int n = std::min(campioni(secondi), int(s.size()));
  for (int i = 0; i < n; ++i) s[size_t(i)] *= double(i) / n;
}

void sfuma_fine(Segnale& s, double secondi) {
  const int n = std::min(campioni(secondi), int(s.size()));
  for (int i = 0; i < n; ++i) s[s.size() - 1 - size_t(i)] *= double(i) / n;
}

std::vector<File> macchina(const Parametri& d, const std::string& nome, const Lettura& l) {
  d.ammesse({"file", "cartella", "forma", "durata", "strati", "inizio", "fine", "coda_innestata"});
  const int n = l.periodo;
  const Strati strati = leggi_strati(d, l, false);
  const AnelloStrati a = anello(strati, n);
  std::vector<File> f{{nome, a.somma}};
  for (const Parametri& p : d.elenco("inizio")) {
    p.ammesse({"file", "durata", "regime", "strati"});
    const int m = campioni(durata(p));
    if (m > n) p.errore("a start must not be longer than its loop");
    Segnale s = in_regime(strati, a, regime(p, m, 0, 1), -m, p, l);
    sfuma_inizio(s, 0.004);
    f.push_back({p.testo("file"), s});
  }
  if (d.ha("fine")) {
    const Parametri p = d.oggetto("fine");
    p.ammesse({"file", "durata", "regime", "strati"});
    const int m = campioni(durata(p));
    const bool innestata = d.vero("coda_innestata", true);
    if (innestata && n < m + campioni(0.5)) p.errore("the loop must outlast a spliced tail by 0.5 s");
    Segnale s = in_regime(strati, a, regime(p, m, 1, 0), innestata ? punto_coda(a.somma) : 0, p, l);
    // The program stops a spliced tail at two thirds of its length: it is silent by then.
    if (innestata) controlla_silenzio(s, s.size() * 2 / 3, silenzio_coda_db, p.testo("file"), "by two thirds of its length");
    controlla_silenzio(s, s.size() - std::min<size_t>(s.size(), size_t(campioni(0.005))), silenzio_finale_db, p.testo("file"), "by its end");
    if (!innestata) sfuma_inizio(s, 0.005);
    sfuma_fine(s, 0.004);
    f.push_back({p.testo("file"), s});
  }
  return f;
}

}  // namespace

Colpo leggi_colpo(const Parametri& p) {
  p.ammesse({"modi", "tonfo", "scoppio", "variazione"});
  Colpo c;
  auto decadimento = [&](double tau) {
    if (tau <= 0 || tau > 5) p.errore("a decay must be above 0 s and at most 5 s");
    return tau;
  };
  if (p.ha("modi"))
    for (const std::vector<double>& m : p.tabella("modi", 3)) c.modi.push_back({m[0], decadimento(m[1]), m[2]});
  if (p.ha("tonfo")) {
    const std::vector<double> t = p.numeri("tonfo", 3);
    c.tonfo = {t[0], decadimento(t[1]), t[2]};
  }
  if (p.ha("scoppio")) {
    const std::vector<double> s = p.numeri("scoppio", 4);
    c.scoppio_basso = s[0];
    c.scoppio_alto = s[1];
    c.scoppio = {0, decadimento(s[2]), s[3]};
  }
  c.variazione = p.numero("variazione", 0);
  if (c.modi.empty() && c.tonfo.hz <= 0 && c.scoppio.livello <= -200) p.errore("a strike with no part");
  return c;
}

Catalogo leggi_catalogo(const Parametri& colpi) {
  Catalogo c;
  for (const std::string& k : colpi.chiavi()) c[k] = leggi_colpo(colpi.oggetto(k.c_str()));
  return c;
}

Colpo colpo_da(const Parametri& p, const char* chiave, const Catalogo& catalogo) {
  const Parametri c = p.figlio(chiave);
  if (!c.e_testo()) return leggi_colpo(c);
  const auto it = catalogo.find(c.come_testo());
  if (it == catalogo.end()) c.errore("no strike \"" + c.come_testo() + "\" in the catalogue");
  return it->second;
}

std::vector<File> genera(const Parametri& d, const std::string& nome, const Catalogo& catalogo, uint64_t seme,
                         const Variante& variante) {
  const std::string forma = d.testo("forma");
  if (forma == "silenzio") {
    d.ammesse({"file", "cartella", "forma", "durata"});
    return {{nome, Segnale(size_t(campioni(durata(d))), 0.0)}};
  }
  const int n = campioni(durata(d));
  if (forma == "singolo") {
    d.ammesse({"file", "cartella", "forma", "durata", "strati"});
    const Lettura l{catalogo, 0, false, variante, seme};
    Segnale s = singolo(leggi_strati(d, l, true), n);
    controlla_silenzio(s, s.size() - std::min<size_t>(s.size(), size_t(campioni(0.005))), silenzio_finale_db, nome, "by its end");
    sfuma_estremi(s);
    return {{nome, s}};
  }
  if (forma == "anello") {
    d.ammesse({"file", "cartella", "forma", "durata", "strati"});
    const Lettura l{catalogo, n, false, variante, seme};
    return {{nome, anello(leggi_strati(d, l, false), n).somma}};
  }
  if (forma == "macchina") return macchina(d, nome, Lettura{catalogo, n, true, variante, seme});
  d.errore("unknown form \"" + forma + "\" (singolo, anello, macchina or silenzio)");
}

}  // namespace suoni
