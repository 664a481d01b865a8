// What the view draws, told by the recording surface: the view picture is drawn with a thing, without
// it and with it again, each drawing recorded; the thing was drawn when taking it away changes the
// recorded calls. During a run this follows, frame by frame, which of the line's stations, tunnels
// and lineside objects the running program's view drew.
#pragma once

#include <cstdint>
#include <functional>
#include <optional>
#include <vector>

#include "platform/surface.h"

namespace halvico_test {

// What `disegna` draws on the view picture, recorded.
std::vector<platform::DrawCall> registra(const std::function<void()>& disegna);

// Whether two recordings hold the same calls with the same points, colours and texts.
bool stesse_chiamate(const std::vector<platform::DrawCall>& a, const std::vector<platform::DrawCall>& b);

// True when `disegna`, recorded on the view picture, draws something `nascondi` takes away: the view
// is drawn, then drawn again after `nascondi` (which gives back what puts the thing back, called at
// once after that drawing), then drawn a third time; each of the three twice, the second drawing
// recorded (what one drawing queues for the next has settled). The first and the third must agree
// (a drawing that moves its own state on from one call to the next says nothing): false when they
// do not, or when the second one is the same.
bool disegno_dipende_da(const std::function<void()>& disegna,
                        const std::function<std::function<void()>()>& nascondi);

// The view as a frame of the running program draws it at this moment, without the panorama.
void disegna_vista_programma();

// The things a run passes, followed while it runs: the line's objects of the kinds `tipi` whose
// section lies between `da` and `a` m, every station of the line and every tunnel. Called once per
// frame between the program's frames, it tries every fifth frame each thing not seen yet while it
// is in view (an object 60 to 145 m ahead, the current station, a tunnel from 145 m before its
// portal to its exit), with the running program's own view drawing.
class DisegniCorsa {
 public:
  DisegniCorsa(std::vector<int> tipi, double da, double a);
  void fotogramma();

  bool stazione(int32_t k) const;
  bool galleria(int32_t k) const;
  struct oggetto {
    int32_t sezione, slot, tipo;
    bool disegnato;
  };
  const std::vector<oggetto>& oggetti() const { return oggetti_; }

 private:
  std::vector<oggetto> oggetti_;
  std::vector<bool> stazioni_, gallerie_;
  int fotogrammi_ = 0;
};

// The ways a thing is taken out of the view for a moment; each gives back what puts it back.
// A lineside object: its slot emptied. A departure-signal object (kind 10) also takes away the
// departure signals of its station (p1), which the station walks draw from the station's lamp
// bytes and live lamps.
std::function<void()> nascondi_oggetto(int32_t sezione, int32_t slot);
// The current station: the plain line drawn in its place.
std::function<void()> nascondi_stazione();
// Tunnel k (1 on): the tunnel byte of its sections cleared.
std::function<void()> nascondi_galleria(int32_t k);

// What a whole run follows of the view's drawing, as the run's per-frame call: `disegni` made at the
// first frame (the line is loaded by then) for the kinds `tipi` from `da` m on, then told of each
// frame.
std::function<void(int)> segui_disegni(std::optional<DisegniCorsa>& disegni, std::vector<int> tipi, double da);
// The lineside kinds a run of the demo line passes (signals, dwarf signals, slowdown and indicator
// boards, boards on poles, the neutral section, the bridge), and those of the review line.
std::vector<int> tipi_linea_dimostrativa();
std::vector<int> tipi_rassegna();

// A whole run's check that every lineside object it followed up to `fino_a` m (the run's end) was
// drawn at least once, as gtest expectations; the number of objects checked.
int verifica_oggetti_disegnati(const DisegniCorsa& disegni, double fino_a);

}  // namespace halvico_test
