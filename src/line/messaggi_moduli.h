// Scenario messages and written orders: the text of a rich-text message.
#pragma once

#include <string>

// The plain text of a rich-text document: paragraphs end with CR LF, characters given by their
// code become those bytes, and groups that hold no text (fonts, colours, styles, pictures) are left
// out. Text that is not rich text comes back unchanged but for its line breaks.
std::string testo_da_rtf(const std::string& rtf);
