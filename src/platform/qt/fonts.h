// Platform code only (a toolkit bridge): the faces the system names, as installed here.
#pragma once

#include <QString>
#include <string>

namespace platform {

// The installed family for a face name (Windows-1252): the metric twins of "Arial" and
// "Courier New" (Liberation Sans and Liberation Mono), any other name as it stands.
QString font_family(const std::string& name);

}  // namespace platform
