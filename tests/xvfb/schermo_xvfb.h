// For the tests of the running program in a real window (run under Xvfb with QT_QPA_PLATFORM=xcb):
// whether they run there, whether a control is on the screen, and a real click on a widget.
#pragma once

#include <gtest/gtest.h>

#include <QPoint>
#include <QWidget>
#include <QWindow>
#include <cstdlib>
#include <string>

#include "platform/controls.h"
#include "platform/qt/native.h"

namespace halvico_test {

inline bool sotto_xvfb() {
  const char* p = std::getenv("QT_QPA_PLATFORM");
  return p != nullptr && std::string(p) == "xcb";
}

// Shown on the screen: the control's widget is visible and its window exposed.
inline bool a_schermo(const platform::Control& c) {
  QWidget* w = platform::qt(c.widget());
  if (w == nullptr || !w->isVisible()) return false;
  QWindow* finestra = w->window()->windowHandle();
  return finestra != nullptr && finestra->isExposed();
}

// A real click of the window system at the middle of the widget.
inline void clic_xdotool(QWidget* w) {
  const QPoint centro = w->mapToGlobal(QPoint(w->width() / 2, w->height() / 2));
  const std::string comando = "xdotool mousemove " + std::to_string(centro.x()) + " " +
                              std::to_string(centro.y()) + " click 1";
  ASSERT_EQ(std::system(comando.c_str()), 0) << comando;
}
inline void clic_xdotool(const platform::Control& c) { clic_xdotool(platform::qt(c.widget())); }

}  // namespace halvico_test
