/*
 * Turns the text of a cab's layout and colour files into positions and colours held in the shared
 * stato_mezzo. A layout is read in groups of three items, and each group is offered first to the
 * caller's table and then to the common one, with flags recording which keys were met so that
 * unset places can be counted at the end. Bad coordinates end the program, while bad colours only
 * give a return code. In both cases, records accepted before the fault have already been written
 * to stato_mezzo.
 */
#include "vehicles/comune/file_cabina.h"

#include <vector>

#include "base/messaggi.h"
#include "platform/boxes.h"
#include "platform/files.h"
#include "platform/numbers.h"
#include "platform/text.h"

namespace comune {

namespace {

// A whole number: an optional sign and at most `cifre_massime` digits, nothing else.
bool numero_intero(const std::string& voce, size_t cifre_massime, int64_t& valore) {
  // An empty text or a lone sign fails because no digit moves i past cifre. The sign is not
  // counted against the limit, so "-123" has three digits. On failure valore keeps what it held.
  size_t i = 0;
  const size_t n = voce.size();
  if (i < n && (voce[i] == '+' || voce[i] == '-')) ++i;
  const size_t cifre = i;
  while (i < n && voce[i] >= '0' && voce[i] <= '9') ++i;
  if (i == cifre || i != n || i - cifre > cifre_massime) return false;
  valore = static_cast<int64_t>(platform::leading_number(voce));
  return true;
}

}  // namespace

void posizioni_errate(const std::string& percorso) {
  // Callers carry on without a return after this call, so it must never come back to them.
  errore_fatale_file("  20B", percorso);
}

namespace {

using M = StatoMezzo;
// The record's y is dropped here, though it has already been through the limits and can still
// raise the note about limited places.
void finestra(int32_t x, int32_t, int) { stato_mezzo.posizione_finestra_esterna_x = x; }
void rs_chiave(int32_t x, int32_t y, int) {
  stato_mezzo.posizione_rs_chiave_x = x;
  stato_mezzo.posizione_rs_chiave_y = y;
}
// The window key must stay first, since leggi_posizioni takes entry 0 as the name that marks the
// view's edge.
const chiave_posizione kChiaviComuni[] = {
    {"finestra esterna", nullptr, finestra},
    {"rs chiave", nullptr, rs_chiave},
    {"rs riconoscimento", &M::posizione_rs_riconoscimento},
    {"rs prericonoscimento", &M::posizione_rs_prericonoscimento},
    {"rs riarmo freno", &M::posizione_rs_riarmo_freno},
    {"rs spia ripetizione accesa", &M::posizione_rs_spia_ripetizione_accesa},
    {"rs spia supero rosso", &M::posizione_rs_spia_supero_rosso},
    {"rs spia ac", &M::posizione_rs_spia_ac},
    {"rs spia 75", &M::posizione_rs_spia_75},
    {"rs spia 120", &M::posizione_rs_spia_120},
    {"rs spia 180", &M::posizione_rs_spia_180},
    {"rs spia 270", &M::posizione_rs_spia_270},
};

// Every key of `chiavi` that occurs in `nome` (in lower case) takes the place; the places set are
// marked in `posti` (one flag per key).
void imposta_chiavi(const std::string& nome, std::span<const chiave_posizione> chiavi, int32_t px,
                    int32_t py, std::vector<bool>& posti) {
  // The loop does not stop at the first match, so one record can fill several places. Where a
  // short key is contained in a longer name, tranne keeps the short key from taking that record.
  for (size_t i = 0; i < chiavi.size(); ++i) {
    const chiave_posizione& k = chiavi[i];
    if (nome.find(k.nome) == std::string::npos) continue;
    if (k.tranne != nullptr && nome.find(k.tranne) != std::string::npos) continue;
    if (k.posizione != nullptr) stato_mezzo.*k.posizione = {px, py};
    if (k.imposta != nullptr) k.imposta(px, py, k.indice);
    posti[i] = true;
  }
}

bool stesso_posto(const chiave_posizione& a, const chiave_posizione& b) {
  // One setter may serve many places, so the index is compared too.
  return a.posizione == b.posizione && a.imposta == b.imposta && a.indice == b.indice;
}

// How many places of `chiavi` no record set: keys that fill the same place (two spellings of one
// name) count once, set when either is.
int posti_mancanti(std::span<const chiave_posizione> chiavi, const std::vector<bool>& posti) {
  int mancanti = 0;
  // Only the first key of a group sharing a place can be counted, but the flags of the whole group
  // are looked at. With keys A and B for one place and only B met, A finds B's flag and B is not
  // first, so the count is 0; with neither met it is 1.
  for (size_t i = 0; i < chiavi.size(); ++i) {
    bool primo = true, impostato = false;
    for (size_t j = 0; j < chiavi.size(); ++j) {
      if (!stesso_posto(chiavi[i], chiavi[j])) continue;
      if (j < i) primo = false;
      impostato = impostato || posti[j];
    }
    if (primo && !impostato) ++mancanti;
  }
  return mancanti;
}

int32_t limita(int64_t valore, int32_t minimo, int32_t massimo, bool& limitato) {
  if (valore >= minimo && valore <= massimo) return static_cast<int32_t>(valore);
  // The flag is only ever raised, so one variable gathers the result over a whole file.
  limitato = true;
  return static_cast<int32_t>(valore < minimo ? minimo : massimo);
}

std::string nome_file(const std::string& percorso) {
  return percorso.empty() ? std::string("(testo)") : platform::host_path(percorso);
}

}  // namespace

void leggi_posizioni(const std::string& dati, std::span<const chiave_posizione> chiavi,
                     const std::string& percorso) {
  platform::ItemReader file(dati);
  std::vector<bool> posti(chiavi.size()), posti_comuni(std::size(kChiaviComuni));
  bool limitato = false;
  while (!file.at_end()) {
    const std::string nome = platform::to_lower(file.next());
    // A name or an x with nothing after it ends the reading before any place is touched.
    if (file.at_end()) break;
    const std::string vx = file.next();
    if (file.at_end()) break;
    const std::string vy = file.next();
    int64_t x = 0, y = 0;
    // A place that is not a whole number is a fault of the file, reported as a missing one.
    if (!numero_intero(vx, 9, x) || !numero_intero(vy, 9, y)) posizioni_errate(percorso);
    // A place lies at most a window's size off the window; the view's edge keeps the whole view
    // inside it.
    const bool vista = nome.find(kChiaviComuni[0].nome) != std::string::npos;
    // The view's x runs from 0 to 803 - 600 = 203, so 700 becomes 203. Any other x of 700 stands,
    // and 900 becomes 803.
    const int32_t px = vista ? limita(x, 0, larghezza_finestra_cabina - larghezza_vista_cabina, limitato)
                             : limita(x, -larghezza_finestra_cabina, larghezza_finestra_cabina, limitato);
    const int32_t py = limita(y, -altezza_finestra_cabina, altezza_finestra_cabina, limitato);
    imposta_chiavi(nome, chiavi, px, py, posti);
    // The common table comes second, so its value stays if both tables set the same place.
    imposta_chiavi(nome, kChiaviComuni, px, py, posti_comuni);
  }
  if (limitato)
    nota_caricamento("Posti della cabina fuori dalla finestra, limitati: " + nome_file(percorso));
  const int mancanti = posti_mancanti(chiavi, posti) + posti_mancanti(kChiaviComuni, posti_comuni);
  if (mancanti > 0)
    nota_caricamento("Disposizione della cabina senza " + std::to_string(mancanti) +
                       " posti, lasciati come erano: " + nome_file(percorso));
}

void carica_posizioni(const std::string& percorso, std::span<const chiave_posizione> chiavi) {
  stato_mezzo.file_posizioni_cabina = percorso;
  std::string dati;
  if (!platform::file_exists(percorso) || !platform::read_file(percorso, dati)) posizioni_errate(percorso);
  leggi_posizioni(dati, chiavi, percorso);
}

const size_t numero_chiavi_comuni = std::size(kChiaviComuni);

int32_t leggi_colori(const std::string& dati, std::span<const chiave_colore> chiavi) {
  platform::ItemReader file(dati);
  while (!file.at_end()) {
    const std::string chiave = file.next();
    int64_t rgb[3];
    for (int k = 0; k < 3; ++k) {
      // Slots filled by earlier records keep their new colours on this return and on the next one.
      if (file.at_end()) return 1;
      if (!numero_intero(file.next(), 12, rgb[k])) return 3;
    }
    for (const chiave_colore& c : chiavi) {
      // Letter case counts here, unlike in layout names. The break below means that only the first
      // entry with a given name is used.
      if (chiave != c.chiave) continue;
      record_colore_cabina& colore = stato_mezzo.colori_cabina[static_cast<size_t>(c.slot)];
      // Only the low eight bits are kept, so 300 becomes 44 and -1 becomes 255.
      colore.r = static_cast<uint8_t>(rgb[0] & 0xFF);
      colore.g = static_cast<uint8_t>(rgb[1] & 0xFF);
      colore.b = static_cast<uint8_t>(rgb[2] & 0xFF);
      // Red takes the lowest byte: 10, 20, 30 gives 10 + 5120 + 1966080 = 1971210.
      colore.colore = colore.r + 256 * colore.g + 65536 * colore.b;
      break;
    }
  }
  return 0;
}

int32_t carica_colori(const std::string& percorso, std::span<const chiave_colore> chiavi) {
  return carica_colori(percorso, chiavi, {});
}

int32_t leggi_colori(const std::string& dati, std::span<const chiave_colore> chiavi,
                     std::span<const chiave_colore> altre) {
  const int32_t esito = leggi_colori(dati, chiavi);
  // The second pass reads the text again from its start. Its result can be dropped because the
  // code depends on the text alone, not on the keys.
  if (!altre.empty()) leggi_colori(dati, altre);
  return esito;
}

int32_t carica_colori(const std::string& percorso, std::span<const chiave_colore> chiavi,
                      std::span<const chiave_colore> altre) {
  std::string dati;
  if (!platform::read_file(percorso, dati)) return 2;
  return leggi_colori(dati, chiavi, altre);
}

const chiave_colore colori_lancette_comuni[7] = {
    {"doppio manometro lancetta barilotto", 2},
    {"doppio manometro lancetta condotta", 3},
    {"manometro lancetta cilindri freno 1", 4},
    {"manometro lancetta cilindri freno 2", 5},
    {"manometro lancetta serbatoi principali", 6},
    {"voltmetro linea lancetta", 7},
    {"amperometro linea lancetta", 8},
};

}  // namespace comune
