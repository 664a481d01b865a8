// Printing: the installed printers, the printer set-up dialog, text printed line by line, and the
// record of every document printed. Printing can go to a PDF file instead of the default printer:
// the file then counts as one more installed printer. The environment variable HALVICO_STAMPA_PDF
// (a host path) chooses that file for a whole run of the program.
#pragma once

#include <string>
#include <vector>

#include "platform/surface.h"

namespace platform {

// Printers installed, plus one while printing goes to a PDF file.
int printer_count();

// Sends every document printed from now on to the PDF file `host_file` (replaced by each document);
// an empty name sends them to the default printer again.
void set_print_to_file(std::string host_file);
const std::string& print_to_file();

// The printer set-up dialog; false when there is no printer or the user cancelled.
bool printer_setup_dialog();

// One document as printed: its text without format (Windows-1252, CR LF between lines) and its
// number of pages.
struct PrintedDocument {
  std::string text;
  int pages = 0;
};
// Every document printed since the last clear (kept also when no printer took it).
const std::vector<PrintedDocument>& printed_documents();
void clear_printed_documents();

// Prints lines of text (Windows-1252) as one document from the top of the first page, in a font of
// the given face, size and weight and colour, the left edge moved right by `left_margin` times the
// printable width; a line that does not fit on the page goes to the next one. False when no printer
// took the document.
bool print_lines(const std::vector<std::string>& lines, const std::string& font_name, double font_points,
                 bool bold, Colore colour, double left_margin);

// Platform code only: forgets the record and takes the PDF file from the environment again.
void reset_printing();

}  // namespace platform
