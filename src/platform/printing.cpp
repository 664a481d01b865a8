#include "platform/printing.h"

#include <QApplication>
#include <QBuffer>
#include <QFont>
#include <QFontInfo>
#include <QFontMetricsF>
#include <QPageSetupDialog>
#include <QPainter>
#include <QPdfWriter>
#include <QPrinter>
#include <QPrinterInfo>

#include <algorithm>
#include <cstdlib>
#include <memory>
#include <string_view>

#include "platform/controls.h"
#include "platform/files.h"
#include "platform/qt/buttons.h"
#include "platform/qt/fonts.h"
#include "platform/qt/picture.h"
#include "platform/qt/printer.h"
#include "platform/text.h"

namespace platform {

namespace {

std::string g_file;
bool g_file_from_environment = false;
std::vector<PrintedDocument> g_printed;

void take_environment() {
  if (g_file_from_environment) return;
  g_file_from_environment = true;
  if (const char* f = std::getenv("HALVICO_STAMPA_PDF")) g_file = f;
}

int installed_printers() {
  // Asking the print system needs the application object; without one there is none to ask.
  if (QCoreApplication::instance() == nullptr) return 0;
  return static_cast<int>(QPrinterInfo::availablePrinterNames().size());
}

// Where a print job draws: the default printer, or the PDF file. The PDF file's bytes are made in
// memory and written in the file's place when the job ends, as every whole file of the program is
// (write_host_file_atomic): never through a link and never into anything but a regular file, so
// that nothing standing at the file's name (a named pipe without a reader, a device) can hold the
// program or take the document.
struct Output {
  std::unique_ptr<QPrinter> printer;
  QByteArray pdf_bytes;
  QBuffer pdf_buffer{&pdf_bytes};
  std::unique_ptr<QPdfWriter> pdf;
  std::string pdf_file;

  QPagedPaintDevice* device() const {
    if (pdf) return pdf.get();
    return printer.get();
  }
  int resolution() const { return pdf ? pdf->resolution() : printer->resolution(); }
  // Whether the printer reported an error (the PDF in memory has none).
  bool printer_failed() const { return printer && printer->printerState() == QPrinter::Error; }
  // Hands the drawn document over: the PDF file is written in its place (a printer has had it
  // already); true when it was.
  bool deliver() const {
    if (!pdf) return true;
    return write_host_file_atomic(pdf_file,
                                  std::string_view(pdf_bytes.constData(), static_cast<size_t>(pdf_bytes.size())));
  }
};

// Sets the output up for the PDF file or the default printer; false when there is neither, or when
// the PDF file's name holds something other than a regular file (a link, a folder, a named pipe, a
// socket, a device): the file then takes no document. The PDF file is an A4 sheet whose printable
// area is the whole sheet.
bool prepare(Output& out) {
  take_environment();
  if (!g_file.empty()) {
    if (!replaceable_host_file(g_file)) return false;
    out.pdf_file = g_file;
    out.pdf_buffer.open(QIODevice::WriteOnly);
    out.pdf = std::make_unique<QPdfWriter>(&out.pdf_buffer);
    out.pdf->setPageSize(QPageSize(QPageSize::A4));
    out.pdf->setPageOrientation(QPageLayout::Portrait);
    QPageLayout whole_sheet = out.pdf->pageLayout();
    whole_sheet.setMode(QPageLayout::FullPageMode);
    out.pdf->setPageLayout(whole_sheet);
    return true;
  }
  if (installed_printers() == 0) return false;
  out.printer = std::make_unique<QPrinter>(QPrinter::HighResolution);
  out.printer->setPrinterName(QPrinterInfo::defaultPrinter().printerName());
  return true;
}

}  // namespace

int printer_count() {
  take_environment();
  return installed_printers() + (g_file.empty() ? 0 : 1);
}

void set_print_to_file(std::string host_file) {
  g_file_from_environment = true;
  g_file = std::move(host_file);
}

const std::string& print_to_file() {
  take_environment();
  return g_file;
}

bool printer_setup_dialog() {
  if (installed_printers() == 0 || QApplication::instance() == nullptr) return false;
  QPrinter printer;
  QPageSetupDialog dialog(&printer);
  italian_buttons(dialog);
  return dialog.exec() == QDialog::Accepted;
}

const std::vector<PrintedDocument>& printed_documents() { return g_printed; }
void clear_printed_documents() { g_printed.clear(); }

void reset_printing() {
  g_printed.clear();
  g_file.clear();
  g_file_from_environment = false;
}

bool print_document(QTextDocument& doc, const std::string& plain) {
  PrintedDocument record{};
  record.text = plain;
  Output out;
  bool printed = false;
  if (prepare(out)) {
    doc.print(out.device());
    printed = !out.printer_failed() && out.deliver();
    record.pages = std::max(1, doc.pageCount());
  }
  g_printed.push_back(std::move(record));
  return printed;
}

struct PrintJob::Impl {
  Output out;
  QPainter painter;
  bool has_printer = false;
  bool started = false;    // the painter is on the first page
  bool failed = false;     // the printer refused to start or a page
  bool page_pending = false;
  bool asked = false;      // something was given to print
  bool ended = false;
  bool result = false;
  double y = 0;            // device pixels from the top of the printable area
  PrintedDocument record;
  std::vector<std::string> lines;

  double pixels_per_mm() const { return out.resolution() / 25.4; }
  QRectF printable() const { return out.device()->pageLayout().paintRectPixels(out.resolution()); }

  // The page to draw on, started or turned as needed; false when there is none.
  bool page() {
    asked = true;
    if (!has_printer || failed) return false;
    if (!started) {
      if (!painter.begin(out.device())) {
        failed = true;
        return false;
      }
      started = true;
      record.pages = 1;
      y = 0;
    } else if (page_pending) {
      if (!out.device()->newPage()) {
        failed = true;
        return false;
      }
      ++record.pages;
      y = 0;
    }
    page_pending = false;
    return true;
  }
};

PrintJob::PrintJob() : impl_(std::make_unique<Impl>()) { impl_->has_printer = prepare(impl_->out); }

PrintJob::~PrintJob() { end(); }

void PrintJob::print_lines(const std::vector<std::string>& lines, const std::string& font_name,
                           double font_points, bool bold, Colore colour, double left_margin) {
  Impl& j = *impl_;
  j.lines.insert(j.lines.end(), lines.begin(), lines.end());
  QFont font(font_family(font_name));
  font.setPointSizeF(font_points > 0 ? font_points : 10);
  font.setBold(bold);
  j.record.font_family = QFontInfo(font).family().toStdString();
  j.record.font_points = font.pointSizeF();
  j.record.bold = bold;
  j.record.colour = colour;
  if (!j.page()) return;
  j.painter.setFont(font);
  j.painter.setPen(QColor(red_of(colour), green_of(colour), blue_of(colour)));
  QFontMetricsF metrics(font, j.out.device());
  const QRectF area = j.printable();
  const double x = area.width() * left_margin;
  const double line_height = metrics.lineSpacing();
  for (const std::string& line : lines) {
    if (j.y + line_height > area.height() && j.y > 0) {
      j.page_pending = true;
      if (!j.page()) return;
    }
    j.painter.drawText(QPointF(x, j.y + metrics.ascent()), QString::fromStdString(ansi_to_utf8(line)));
    j.y += line_height;
  }
}

void PrintJob::paint_picture(const Image& image, double left_mm, double top_mm, double width_mm,
                             double height_mm) {
  Impl& j = *impl_;
  const QImage& picture = ImageBridge::picture(image);
  if (picture.isNull() || !j.page()) return;
  const double k = j.pixels_per_mm();
  j.painter.setRenderHint(QPainter::SmoothPixmapTransform, true);
  j.painter.drawImage(QRectF(left_mm * k, top_mm * k, width_mm * k, height_mm * k), picture);
  j.record.pictures.push_back(PrintedPicture{j.record.pages - 1, left_mm, top_mm, width_mm, height_mm,
                                            picture.width(), picture.height()});
}

void PrintJob::new_page() {
  if (impl_->started) impl_->page_pending = true;
}

bool PrintJob::end() {
  Impl& j = *impl_;
  if (j.ended) return j.result;
  j.ended = true;
  if (j.started) {
    j.painter.end();
    if (j.out.printer_failed() || !j.out.deliver()) j.failed = true;
  }
  j.result = j.has_printer && !j.failed;
  if (j.asked) {
    j.record.text = join_crlf(j.lines);
    if (j.record.text.size() >= 2) j.record.text.resize(j.record.text.size() - 2);  // no end after the last line
    if (!j.result) j.record.pages = 0;
    g_printed.push_back(std::move(j.record));
  }
  return j.result;
}

bool print_lines(const std::vector<std::string>& lines, const std::string& font_name, double font_points,
                 bool bold, Colore colour, double left_margin) {
  PrintJob job;
  job.print_lines(lines, font_name, font_points, bold, colour, left_margin);
  return job.end();
}

}  // namespace platform
