/*
 * Tells whether the running view draws a thing by recording the view picture's calls with the
 * thing present, hidden and present again, then comparing the lists. The hiding functions change
 * the live line and run state in place and return a closure that undoes the change, which
 * disegno_dipende_da runs before its last drawing. DisegniCorsa builds its lists from the loaded
 * line, then during the run tries whatever is in range and not yet seen; a result once true stays
 * true. After the run verifica_oggetti_disegnati turns the objects left unseen into test failures.
 */
#include "support/disegni_vista.h"

#include <gtest/gtest.h>

#include <cstddef>
#include <utility>

#include "base/form1_controlli.h"
#include "base/stato_corsa.h"
#include "line/linea.h"
#include "line/stato_linea.h"
#include "line/tipi_oggetto.h"
#include "scenery/landscape/stato_paesaggio.h"
#include "vehicles/e444r/e444r_interno.h"

namespace halvico_test {

std::vector<platform::DrawCall> registra(const std::function<void()>& disegna) {
  platform::Surface& vista = vista_immagine();
  vista.start_recording();
  disegna();
  return vista.stop_recording();
}


namespace {

bool stessi_punti(const std::vector<platform::Punto>& a, const std::vector<platform::Punto>& b) {
  if (a.size() != b.size()) return false;
  // Compared exactly, without a tolerance: two drawings from the same state must give the same
  // coordinates.
  for (size_t i = 0; i < a.size(); ++i)
    if (a[i].x != b[i].x || a[i].y != b[i].y) return false;
  return true;
}

// Sections from a start to an end position (m), within the line.
std::pair<size_t, size_t> sezioni_tra(double da, double a) {
  const auto n = static_cast<int32_t>(stato_linea.tratte.size());
  // Clamps a section index to the line: with 100 sections, -3 gives 0 and 100 gives 99. The line
  // needs at least one section.
  auto dentro = [n](int32_t s) { return static_cast<size_t>(s < 0 ? 0 : (s >= n ? n - 1 : s)); };
  return {dentro(sezione_posizione(da)), dentro(sezione_posizione(a))};
}

// The fog's fade as a frame left it.
struct nebbia_fotogramma {
  // Must stay the first member: the values below are initialised through it, in declaration order,
  // so making the object is what saves the fog.
  StatoPaesaggio& p = stato_paesaggio;
  const double ingresso = p.ingresso_nebbia, distanza = p.distanza_nebbia, riga = p.riga_nebbia;
  const double banco = p.posizione_banco_nebbia;
  const int32_t riga_salvata = p.riga_nebbia_salvata, iniziale = p.visibilita_nebbia_iniziale;
  void rimetti() const {
    p.ingresso_nebbia = ingresso;
    p.distanza_nebbia = distanza;
    p.riga_nebbia = riga;
    p.posizione_banco_nebbia = banco;
    p.riga_nebbia_salvata = riga_salvata;
    p.visibilita_nebbia_iniziale = iniziale;
  }
};

// The window ahead of the train where every lineside kind is drawn: beyond the margins the boards
// keep before the train reaches them (at most 59 m), within the shortest window ahead (150 m).
constexpr double kDavantiMin = 60, kDavantiMax = 145;

}  // namespace

bool stesse_chiamate(const std::vector<platform::DrawCall>& a, const std::vector<platform::DrawCall>& b) {
  using platform::Primitive;
  if (a.size() != b.size()) return false;
  for (size_t i = 0; i < a.size(); ++i) {
    const platform::DrawCall& x = a[i];
    const platform::DrawCall& y = b[i];
    if (x.primitive != y.primitive || x.counts != y.counts || x.raster_op != y.raster_op || x.text != y.text ||
        x.format != y.format || !stessi_punti(x.points, y.points))
      return false;
    // The pen and the brush count where the primitive paints with them: the colours a call merely
    // inherits from the calls before it do not.
    const Primitive p = x.primitive;
    const bool forma = p == Primitive::Polygon || p == Primitive::Rectangle || p == Primitive::Ellipse;
    const bool penna = forma || p == Primitive::Polyline || p == Primitive::SweptPolyline ||
                       p == Primitive::SetPixel || p == Primitive::DrawText;
    const bool pennello = p == Primitive::FillRect || p == Primitive::Clear;
    if (forma && x.filled != y.filled) return false;
    if (penna && x.pen != y.pen) return false;
    // Two unfilled rectangles that differ only in brush count as the same call; filled ones do
    // not.
    if ((pennello || (forma && x.filled)) && x.brush != y.brush) return false;
  }
  return true;
}

bool disegno_dipende_da(const std::function<void()>& disegna,
                        const std::function<std::function<void()>()>& nascondi) {
  platform::Surface& vista = vista_immagine();
  // registra starts and stops the recording itself, so it cannot run inside another one; false
  // here leaves the thing unseen and DisegniCorsa tries it again later.
  if (vista.recording()) return false;
  // The fade after a fog moves on with each drawing: every drawing here starts from the fog the
  // frame left, and the frame finds it so again.
  const nebbia_fotogramma nebbia;
  // Some drawers queue what the next drawing's track bed paints (level-crossing roads): each state
  // is drawn twice and the second drawing counts.
  auto due_volte = [&] {
    nebbia.rimetti();
    registra(disegna);
    nebbia.rimetti();
    return registra(disegna);
  };
  const std::vector<platform::DrawCall> con = due_volte();
  // The thing is hidden by this call itself; the closure it returns must run before the third
  // drawing, or the live state would stay changed.
  std::function<void()> rimetti = nascondi();
  const std::vector<platform::DrawCall> senza = due_volte();
  rimetti();
  // Drawn with it last, the picture and the queues are left as the frame left them.
  const std::vector<platform::DrawCall> di_nuovo = due_volte();
  nebbia.rimetti();
  // A difference between the first and third drawing means something other than the hidden thing
  // changed the picture, so the second one proves nothing.
  return stesse_chiamate(con, di_nuovo) && !stesse_chiamate(con, senza);
}

void disegna_vista_programma() {
  // Set before each drawing, so that none of the compared drawings starts from the value the one
  // before it left.
  stato_corsa.stato_galleria = 0;
  e444r::disegna_vista_linea();
}

std::function<void()> nascondi_oggetto(int32_t sezione, int32_t slot) {
  StatoLinea& l = stato_linea;
  // A reference into the live line, kept by the returned closure: the sections must not be
  // reloaded or resized until that closure has run.
  record_oggetto_linea& o = l.tratte[static_cast<size_t>(sezione)].oggetti[static_cast<size_t>(slot)];
  const record_oggetto_linea prima = o;
  std::function<void()> rimetti_stazione = [] {};
  // A p1 of 0 or beyond the station list names no station here, and then only the slot is emptied.
  if (o.tipo == oggetto_segnale_partenza_linea && o.p1 > 0 && static_cast<size_t>(o.p1) < l.scenario.stazioni.size()) {
    // The station's signals dark and gone: their lamp bytes, and the live lamps when it is the
    // current station.
    auto& segnali = l.scenario.stazioni[static_cast<size_t>(o.p1)].segnali_partenza;
    const auto segnali_prima = segnali;
    const auto aspetti_prima = l.aspetti_segnali_partenza;
    // Decided once and copied into the closure, so the live lamps are put back exactly when they
    // were cleared, whatever the current station is by then.
    const bool corrente = o.p1 == stato_corsa.stazione_corrente;
    for (auto& g : segnali) g.luci = {};
    if (corrente) l.aspetti_segnali_partenza = {};
    rimetti_stazione = [&segnali, segnali_prima, aspetti_prima, corrente] {
      segnali = segnali_prima;
      if (corrente) stato_linea.aspetti_segnali_partenza = aspetti_prima;
    };
  }
  // Only the kind is cleared, but the closure puts the whole record back.
  o.tipo = oggetto_vuoto;
  return [&o, prima, rimetti_stazione] {
    o = prima;
    rimetti_stazione();
  };
}

std::function<void()> nascondi_stazione() {
  const int32_t k = stato_corsa.stazione_corrente;
  // 0 stands for no current station, as the k > 0 tests in DisegniCorsa also take it.
  stato_corsa.stazione_corrente = 0;
  return [k] { stato_corsa.stazione_corrente = k; };
}

std::function<void()> nascondi_galleria(int32_t k) {
  const auto [da, a] = sezioni_tra(stato_linea.inizi_montagne[static_cast<size_t>(k)],
                                   stato_linea.posizioni_montagne[static_cast<size_t>(k)]);
  std::vector<uint8_t> prima;
  // Both end sections are included. For sections 12 to 14 three bytes are saved, and the closure
  // reads them back at s - da, that is 0, 1 and 2.
  for (size_t s = da; s <= a; ++s) {
    prima.push_back(stato_linea.tratte[s].galleria);
    stato_linea.tratte[s].galleria = 0;
  }
  return [da = da, a = a, prima] {
    for (size_t s = da; s <= a; ++s) stato_linea.tratte[s].galleria = prima[s - da];
  };
}

// Needs the line loaded, since the objects, stations and tunnels are taken from it once, here.
// Tunnels are numbered from 1, so their list has one element more than there are tunnels and
// element 0 goes unused.
DisegniCorsa::DisegniCorsa(std::vector<int> tipi, double da, double a)
    : stazioni_(stato_linea.scenario.stazioni.size(), false),
      gallerie_(static_cast<size_t>(stato_linea.numero_montagne) + 1, false) {
  const auto [prima, ultima] = sezioni_tra(da, a);
  for (size_t s = prima; s <= ultima; ++s) {
    for (size_t slot = 0; slot < stato_linea.tratte[s].oggetti.size(); ++slot) {
      const int tipo = stato_linea.tratte[s].oggetti[slot].tipo;
      // A kind given twice in tipi would list the same object twice.
      for (int t : tipi)
        if (t == tipo) oggetti_.push_back({static_cast<int32_t>(s), static_cast<int32_t>(slot), tipo, false});
    }
  }
}

void DisegniCorsa::fotogramma() {
  // The count goes up first, so the tries fall on calls 5, 10, 15 and so on. Each thing tried
  // costs six drawings of the view, which is why it is not done every frame.
  if (++fotogrammi_ % 5 != 0) return;
  const double treno = stato_corsa.posizione_treno;
  for (oggetto& o : oggetti_) {
    // Sections are 50 m long: section 120 starts at 6000 m, so it is tried with the train at 5900
    // m (100 m ahead) but not at 5850 m (150) or 5950 m (50). At 50 m/s and 40 ms a frame the
    // tries come 10 m apart, about eight within the 85 m window.
    const double d = 50.0 * o.sezione - treno;
    if (o.disegnato || d < kDavantiMin || d > kDavantiMax) continue;
    o.disegnato = disegno_dipende_da(disegna_vista_programma, [&o] { return nascondi_oggetto(o.sezione, o.slot); });
  }
  const int32_t k = stato_corsa.stazione_corrente;
  // The flag is tested before drawing, so a station already seen costs nothing more while it stays
  // the current one.
  if (k > 0 && static_cast<size_t>(k) < stazioni_.size() && !stazioni_[static_cast<size_t>(k)])
    stazioni_[static_cast<size_t>(k)] = disegno_dipende_da(disegna_vista_programma, nascondi_stazione);
  for (size_t g = 1; g < gallerie_.size(); ++g) {
    // Skipped once seen, while the entrance is more than 145 m ahead, or when the train is past
    // the end position.
    if (gallerie_[g] || treno < stato_linea.inizi_montagne[g] - kDavantiMax ||
        treno > stato_linea.posizioni_montagne[g])
      continue;
    gallerie_[g] = disegno_dipende_da(disegna_vista_programma,
                                      [g] { return nascondi_galleria(static_cast<int32_t>(g)); });
  }
}

// A number outside the list, 0 included, answers false instead of reading beyond it.
bool DisegniCorsa::stazione(int32_t k) const {
  return k > 0 && static_cast<size_t>(k) < stazioni_.size() && stazioni_[static_cast<size_t>(k)];
}

bool DisegniCorsa::galleria(int32_t k) const {
  return k > 0 && static_cast<size_t>(k) < gallerie_.size() && gallerie_[static_cast<size_t>(k)];
}

std::function<void(int)> segui_disegni(std::optional<DisegniCorsa>& disegni, std::vector<int> tipi, double da) {
  // The closure keeps a reference to the caller's optional, which must outlive the run. The frame
  // number is ignored because DisegniCorsa counts its own calls.
  return [&disegni, tipi = std::move(tipi), da](int) {
    // An end of 1e9 m lies beyond the line, so sezioni_tra cuts it back to the last section.
    if (!disegni) disegni.emplace(tipi, da, 1e9);
    disegni->fotogramma();
  };
}

std::vector<int> tipi_linea_dimostrativa() {
  return {oggetto_segnale_linea,      oggetto_marmotta_linea, oggetto_inizio_rallentamento, oggetto_fine_rallentamento,
          oggetto_tabella_indicatrice, oggetto_tabella,        oggetto_tratto_neutro,        oggetto_ponte};
}

std::vector<int> tipi_rassegna() {
  // Of the two lists only this one holds the departure signal, the kind for which nascondi_oggetto
  // also darkens a station's signals.
  return {oggetto_segnale_linea,  oggetto_segnale_partenza_linea,
          oggetto_fine_rallentamento, oggetto_inizio_rallentamento,
          oggetto_tabella_avviso, oggetto_tabelle,
          oggetto_indicatore_velocita, oggetto_tabella_indicatrice,
          oggetto_tabella_abbassare_pantografi, oggetto_passaggio_livello,
          oggetto_tabella_pl_58,  oggetto_tabella_pl_59,
          oggetto_tabella_pl_60,  oggetto_tabella_pl_61,
          oggetto_tabella_pl_62,  oggetto_tabella_pl_63,
          oggetto_ponte,          oggetto_cavalcavia,
          oggetto_tabella,        oggetto_tabella_dat};
}

int verifica_oggetti_disegnati(const DisegniCorsa& disegni, double fino_a) {
  int controllati = 0;
  for (const DisegniCorsa::oggetto& d : disegni.oggetti()) {
    // Judged by the start of the section: with fino_a at 6000 m section 120 is still checked and
    // section 121 is not.
    if (d.sezione * 50.0 > fino_a) continue;
    ++controllati;
    // An expectation rather than an assertion, so one run reports every missing object. The
    // returned count lets the caller notice that nothing was checked at all.
    EXPECT_TRUE(d.disegnato) << "kind " << d.tipo << " in section " << d.sezione << " slot " << d.slot
                             << " never drawn";
  }
  return controllati;
}

}  // namespace halvico_test
