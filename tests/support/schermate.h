// The screenshots of a run, saved where HALVICO_SCHERMATE names a folder: the cab and the view as
// PNG and, under Xvfb, the main window as the user sees it. For the test program, which sees Qt.
#pragma once

#include <QImage>
#include <QWidget>
#include <cstdlib>
#include <string>

#include "base/form1_controlli.h"
#include "platform/forms.h"
#include "platform/qt/native.h"

namespace halvico_test {

inline void schermate(const std::string& nome) {
  const char* dove = std::getenv("HALVICO_SCHERMATE");
  if (dove == nullptr) return;
  const std::string base = std::string(dove) + "/" + nome;
  platform::form1().surface().save_png(base + "_cabina.png");
  controlli_form1().Picture2.surface().save_png(base + "_vista.png");
  const char* qpa = std::getenv("QT_QPA_PLATFORM");
  if (qpa != nullptr && std::string(qpa) == "xcb")
    if (QWidget* w = platform::qt(platform::form1().widget()))
      w->window()->grab().toImage().save(QString::fromStdString(base + "_finestra.png"));
}

}  // namespace halvico_test
