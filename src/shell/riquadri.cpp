#include "shell/riquadri.h"

#include <algorithm>
#include <limits>
#include <optional>

#include "base/form1_controlli.h"
#include "base/stato_corsa.h"
#include "platform/boxes.h"
#include "platform/forms.h"
#include "platform/numbers.h"
#include "vehicles/mezzi.h"
#include "vehicles/stato_mezzo.h"

namespace {

// The sizes every cab gives what a box leaves in sight, around the places of its layout: a lamp,
// button or key of the cab-signal panel from its corner (the largest, the key, is 28 pixels), the
// clock's window from its corner, the speedometer's face and a smaller dial's around their centres
// (their faces and rims); and the gap a box keeps from them.
constexpr int32_t lato_comando = 30;
constexpr int32_t larghezza_orologio = 90, altezza_orologio = 20;
constexpr int32_t raggio_tachimetro = 60, raggio_quadrante = 42;
constexpr int32_t distacco = 4;

rettangolo_finestra quadrante(const posizione_cabina& p, int32_t raggio) {
  return {p.x - raggio, p.y - raggio, 2 * raggio, 2 * raggio};
}

bool si_toccano(const rettangolo_finestra& a, const rettangolo_finestra& b) {
  return a.sinistra < b.sinistra + b.larghezza && b.sinistra < a.sinistra + a.larghezza &&
         a.alto < b.alto + b.altezza && b.alto < a.alto + a.altezza;
}

// Where a box of the size given touches none of `ostacoli` (each widened by the gap): its own place
// at (sinistra, alto) when that is clear, or else the nearest clear place inside the window. The
// candidates are the box's own coordinates, the window's edges and the places just clear of each
// obstacle's sides, on either axis.
std::optional<rettangolo_finestra> posto_libero(int32_t sinistra, int32_t alto, int32_t larghezza,
                                                int32_t altezza,
                                                const std::vector<rettangolo_finestra>& ostacoli) {
  auto libero = [&](const rettangolo_finestra& r) {
    return std::none_of(ostacoli.begin(), ostacoli.end(), [&](const rettangolo_finestra& o) {
      return si_toccano(r, {o.sinistra - distacco, o.alto - distacco, o.larghezza + 2 * distacco,
                            o.altezza + 2 * distacco});
    });
  };
  if (libero({sinistra, alto, larghezza, altezza}))
    return rettangolo_finestra{sinistra, alto, larghezza, altezza};
  const int32_t largo = platform::form1().width(), alto_finestra = platform::form1().height();
  std::vector<int32_t> xs = {sinistra, 0, largo - larghezza};
  std::vector<int32_t> ys = {alto, 0, alto_finestra - altezza};
  for (const rettangolo_finestra& o : ostacoli) {
    xs.push_back(o.sinistra - distacco - larghezza);
    xs.push_back(o.sinistra + o.larghezza + distacco);
    ys.push_back(o.alto - distacco - altezza);
    ys.push_back(o.alto + o.altezza + distacco);
  }
  std::optional<rettangolo_finestra> migliore;
  int64_t distanza_migliore = std::numeric_limits<int64_t>::max();
  for (int32_t x : xs) {
    if (x < 0 || x + larghezza > largo) continue;
    for (int32_t y : ys) {
      if (y < 0 || y + altezza > alto_finestra) continue;
      const rettangolo_finestra r{x, y, larghezza, altezza};
      const int64_t dx = x - sinistra, dy = y - alto;
      if (dx * dx + dy * dy < distanza_migliore && libero(r)) {
        distanza_migliore = dx * dx + dy * dy;
        migliore = r;
      }
    }
  }
  return migliore;
}

// Left of a box centred on x = 400.
int32_t centrato_su_400(int32_t larghezza) { return platform::round_i32(400 - larghezza / 2.0); }

}  // namespace

std::vector<rettangolo_finestra> strumenti_in_vista() {
  const StatoMezzo& m = stato_mezzo;
  const voci_mezzo* mezzo = voci_mezzo_attivo();
  std::vector<rettangolo_finestra> in_vista;

  // The cab-signal panel: the rectangle around the corners of its key, buttons and lamps, each
  // item a square.
  std::vector<posizione_cabina> pannello = {
      m.posizione_rs_riconoscimento,    m.posizione_rs_prericonoscimento,
      m.posizione_rs_riarmo_freno,      m.posizione_rs_spia_ripetizione_accesa,
      m.posizione_rs_spia_supero_rosso, m.posizione_rs_spia_ac,
      m.posizione_rs_spia_75,           m.posizione_rs_spia_120,
      m.posizione_rs_spia_180,          m.posizione_rs_spia_270};
  if (m.posizione_rs_chiave_y)
    pannello.push_back({m.posizione_rs_chiave_x, *m.posizione_rs_chiave_y});
  // The dials of the duplex gauge and of the brake cylinders' and main reservoirs' gauges.
  std::vector<posizione_cabina> quadranti = {
      m.posizione_doppio_manometro, m.posizione_manometro_cilindri, m.posizione_manometro_serbatoi};
  if (mezzo != nullptr) {
    for (posizione_cabina StatoMezzo::*p : mezzo->spie_rs_in_vista) pannello.push_back(m.*p);
    for (posizione_cabina StatoMezzo::*p : mezzo->quadranti_in_vista) quadranti.push_back(m.*p);
  }

  std::optional<rettangolo_finestra> riquadro;
  for (const posizione_cabina& p : pannello) {
    if (!p.presente()) continue;
    if (!riquadro) {
      riquadro = rettangolo_finestra{p.x, p.y, lato_comando, lato_comando};
      continue;
    }
    const int32_t destra = std::max(riquadro->sinistra + riquadro->larghezza, p.x + lato_comando);
    const int32_t basso = std::max(riquadro->alto + riquadro->altezza, p.y + lato_comando);
    riquadro->sinistra = std::min(riquadro->sinistra, p.x);
    riquadro->alto = std::min(riquadro->alto, p.y);
    riquadro->larghezza = destra - riquadro->sinistra;
    riquadro->altezza = basso - riquadro->alto;
  }
  if (riquadro) in_vista.push_back(*riquadro);
  if (m.posizione_orologio.presente())
    in_vista.push_back(
        {m.posizione_orologio.x, m.posizione_orologio.y, larghezza_orologio, altezza_orologio});
  if (m.posizione_tachimetro.presente())
    in_vista.push_back(quadrante(m.posizione_tachimetro, raggio_tachimetro));
  for (const posizione_cabina& p : quadranti)
    if (p.presente()) in_vista.push_back(quadrante(p, raggio_quadrante));
  return in_vista;
}

rettangolo_finestra posto_riquadro(int32_t sinistra, int32_t alto, int32_t larghezza,
                                   int32_t altezza, std::span<const rettangolo_finestra> evitare) {
  std::vector<rettangolo_finestra> ostacoli = strumenti_in_vista();
  ostacoli.insert(ostacoli.end(), evitare.begin(), evitare.end());
  return posto_libero(sinistra, alto, larghezza, altezza, ostacoli)
      .value_or(rettangolo_finestra{sinistra, alto, larghezza, altezza});
}

void posiziona_riquadri() {
  ControlliForm1& f = controlli_form1();
  auto colloca = [](platform::Frame& riquadro, int32_t sinistra, int32_t alto,
                    std::span<const rettangolo_finestra> evitare = {}) {
    const rettangolo_finestra r =
        posto_riquadro(sinistra, alto, riquadro.width(), riquadro.height(), evitare);
    riquadro.move(r.sinistra, r.alto);
  };
  // The chooser near the top of the view.
  colloca(f.Frame1, centrato_su_400(f.Frame1.width()), 10);
  // The time entry below the view, clear of what the paused view shows ("PAUSA").
  const rettangolo_finestra vista[] = {
      {f.Picture2.left(), 0, f.Picture2.width(), stato_corsa.altezza_cabina}};
  colloca(f.Frame5, centrato_su_400(f.Frame5.width()), 310, vista);
  for (platform::Frame* fr : {&f.Frame6, &f.Frame2, &f.Frame4, &f.Frame7}) colloca(*fr, 160, 40);

  platform::set_box_placement([](int sinistra, int alto, int larghezza, int altezza) {
    const rettangolo_finestra r = posto_riquadro(sinistra, alto, larghezza, altezza);
    return std::pair<int, int>(r.sinistra, r.alto);
  });
}
