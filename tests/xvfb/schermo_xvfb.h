// For the tests of the running program in a real window (run under Xvfb with QT_QPA_PLATFORM=xcb):
// whether they run there, and whether a control is on the screen.
#pragma once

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

}  // namespace halvico_test
