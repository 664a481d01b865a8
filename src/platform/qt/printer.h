// Platform code only (a toolkit bridge): a toolkit text document printed as one document.
#pragma once

#include <QTextDocument>
#include <string>

namespace platform {

// Prints `doc` on the default printer (or the PDF file) and records it with its text `plain`
// (Windows-1252). False when no printer took it; the document is recorded all the same.
bool print_document(QTextDocument& doc, const std::string& plain);

}  // namespace platform
