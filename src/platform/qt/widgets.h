// Platform code only (a toolkit bridge): toolkit widgets that report their mouse and focus events to a control.
#pragma once

#include <QFocusEvent>
#include <QImage>
#include <QMouseEvent>
#include <QRegion>
#include <QWidget>
#include <vector>

#include "platform/controls.h"
#include "platform/keys.h"
#include "platform/qt/bridge.h"
#include "platform/qt/native.h"

namespace platform {

// Raises a control's mouse events from a widget's.
inline void raise_mouse(Control& c, QMouseEvent* e) {
  int shift = shift_bits_from_qt(static_cast<int>(e->modifiers()));
  float x = static_cast<float>(e->position().x());
  float y = static_cast<float>(e->position().y());
  switch (e->type()) {
    case QEvent::MouseButtonPress:
    case QEvent::MouseButtonDblClick:
      if (c.on_mouse_down) c.on_mouse_down(button_bits_from_qt(static_cast<int>(e->button())), shift, x, y);
      break;
    case QEvent::MouseButtonRelease:
      if (c.on_mouse_up) c.on_mouse_up(button_bits_from_qt(static_cast<int>(e->button())), shift, x, y);
      break;
    case QEvent::MouseMove:
      if (c.on_mouse_move) c.on_mouse_move(button_bits_from_qt(static_cast<int>(e->buttons())), shift, x, y);
      break;
    default:
      break;
  }
}

// The same, called back by the toolkit.
inline void report_mouse(Control& c, QMouseEvent* e) {
  from_toolkit([&] { raise_mouse(c, e); });
}

// A widget showing a surface. A refresh sends what was drawn on the surface since the last one
// (its damage, taken and forgotten) to be painted; nothing is compared. The children over a part
// not drawn on (buttons, labels) are not painted again either.
//
// The damage as a region: the marked tiles merged into bands, or one rectangle round them when
// they are very many; empty when nothing was drawn. The parts under `hidden` (opaque children,
// which the toolkit never paints the widget under) are left out.
QRegion take_damage(Surface& surface, const std::vector<QRect>& hidden = {});
// Paints the part `region` of `image` on `w`, an image of the widget's size, rectangle by
// rectangle: a copy under a plain rectangle for clip is a straight row copy, one under a clip of
// several rectangles (a widget partly covered by others) would go span by span through the
// toolkit's worker threads, which costs more than the copy itself.
void paint_image(QWidget* w, const QImage& image, const QRegion& region);

// A toolkit widget of kind W whose mouse and focus events reach the control first.
template <class W>
class Bridged : public W {
 public:
  template <class... A>
  Bridged(Control& control, A&&... args) : W(std::forward<A>(args)...), control_(control) {}

 protected:
  void mousePressEvent(QMouseEvent* e) override {
    report_mouse(control_, e);
    W::mousePressEvent(e);
  }
  void mouseDoubleClickEvent(QMouseEvent* e) override {
    report_mouse(control_, e);
    W::mouseDoubleClickEvent(e);
  }
  void mouseReleaseEvent(QMouseEvent* e) override {
    report_mouse(control_, e);
    W::mouseReleaseEvent(e);
  }
  void mouseMoveEvent(QMouseEvent* e) override {
    report_mouse(control_, e);
    W::mouseMoveEvent(e);
  }
  void focusInEvent(QFocusEvent* e) override {
    W::focusInEvent(e);
    from_toolkit([this] {
      if (control_.on_got_focus) control_.on_got_focus();
    });
  }
  Control& control_;
};

}  // namespace platform
