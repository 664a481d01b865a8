// Printing: the installed printers, the printer set-up dialog, print jobs of text lines and
// pictures, and the record of every document printed. Printing can go to a PDF file instead of the
// default printer: the file then counts as one more installed printer. The environment variable
// HALVICO_STAMPA_PDF (a host path) chooses that file for a whole run of the program.
#pragma once

#include <memory>
#include <string>
#include <vector>

#include "platform/surface.h"

namespace platform {

class Image;

// Printers installed, plus one while printing goes to a PDF file.
int printer_count();

// Sends every document printed from now on to the PDF file `host_file`, replaced by each document
// as a whole file once the document is drawn. Anything at that name that is not a regular file (a
// link, a folder, a named pipe, a socket, a device) is neither written through nor replaced, and
// the file then takes no document. An empty name sends them to the default printer again.
void set_print_to_file(std::string host_file);
const std::string& print_to_file();

// The printer set-up dialog; false when there is no printer or the user cancelled.
bool printer_setup_dialog();

// A picture as printed: the page it is on (from 0), its rectangle in millimetres from the top left
// corner of the printable area, and its own size in pixels.
struct PrintedPicture {
  int page = 0;
  double left = 0, top = 0, width = 0, height = 0;
  int pixel_width = 0, pixel_height = 0;
};

// One document (one print job) as printed: its text without format (Windows-1252, CR LF between
// lines), its number of pages (0 when no printer took it), its pictures, and the font of its last
// text: the installed family that printed it, size, weight and colour.
struct PrintedDocument {
  std::string text;
  int pages = 0;
  std::vector<PrintedPicture> pictures;
  std::string font_family;
  double font_points = 0;
  bool bold = false;
  Colore colour = 0;
};
// Every document printed since the last clear (kept also when no printer took it).
const std::vector<PrintedDocument>& printed_documents();
void clear_printed_documents();

// A print job on the default printer or the PDF file (A4, its sheet's edges the printable area).
// Nothing reaches the printer until something is printed; the job is recorded when it ends.
class PrintJob {
 public:
  PrintJob();
  // Ends the job when end() was not called.
  ~PrintJob();
  PrintJob(const PrintJob&) = delete;
  PrintJob& operator=(const PrintJob&) = delete;

  // Lines of text (Windows-1252) from the current position down, in a font of the given face, size,
  // weight and colour, the left edge moved right by `left_margin` times the printable width; a line
  // that does not fit on the page goes on at the top of the next one, a line wider than the page is
  // cut at its edge. The current position ends below the last line.
  void print_lines(const std::vector<std::string>& lines, const std::string& font_name, double font_points,
                   bool bold, Colore colour, double left_margin);
  // PaintPicture: the picture `image` shows, scaled to a rectangle in millimetres from the top left
  // corner of the printable area. An image without a picture prints nothing.
  void paint_picture(const Image& image, double left_mm, double top_mm, double width_mm, double height_mm);
  // NewPage: what is printed next begins at the top of a new page; a job that ends right after it
  // gets no empty page.
  void new_page();
  // EndDoc: ends and records the job. True when the printer took it, or when nothing was printed;
  // false when there is no printer or the printer failed. Later calls give the same answer.
  bool end();

 private:
  struct Impl;
  std::unique_ptr<Impl> impl_;
};

// Prints lines of text as one job from the top of the first page (PrintJob::print_lines). False when
// no printer took the document.
bool print_lines(const std::vector<std::string>& lines, const std::string& font_name, double font_points,
                 bool bold, Colore colour, double left_margin);

// Platform code only: forgets the record and takes the PDF file from the environment again.
void reset_printing();

}  // namespace platform
