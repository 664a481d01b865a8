// Platform code only: the system's Windows-1252 strings as the toolkit's Unicode strings, and back.
#pragma once

#include <QString>
#include <string>

#include "platform/text.h"

namespace platform {

inline QString qt_text(const std::string& ansi) {
  return QString::fromStdString(ansi_to_utf8(ansi));
}
inline std::string ansi_text(const QString& s) { return utf8_to_ansi(s.toStdString()); }

}  // namespace platform
