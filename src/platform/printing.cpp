#include "platform/printing.h"

#include <QApplication>
#include <QFont>
#include <QFontMetricsF>
#include <QPageSetupDialog>
#include <QPainter>
#include <QPrinter>
#include <QPrinterInfo>
#include <algorithm>
#include <cstdlib>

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

// Sets the printer up for the PDF file or the default printer; false when there is neither.
bool prepare(QPrinter& printer) {
  take_environment();
  if (!g_file.empty()) {
    printer.setOutputFormat(QPrinter::PdfFormat);
    printer.setOutputFileName(QString::fromStdString(g_file));
    return true;
  }
  if (installed_printers() == 0) return false;
  printer.setPrinterName(QPrinterInfo::defaultPrinter().printerName());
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
  PrintedDocument record{plain, 0};
  QPrinter printer(QPrinter::HighResolution);
  bool printed = false;
  if (prepare(printer)) {
    doc.print(&printer);
    printed = true;
    record.pages = std::max(1, doc.pageCount());
  }
  g_printed.push_back(std::move(record));
  return printed;
}

bool print_lines(const std::vector<std::string>& lines, const std::string& font_name, double font_points,
                 bool bold, Colore colour, double left_margin) {
  PrintedDocument record;
  record.text = join_crlf(lines);
  if (record.text.size() >= 2) record.text.resize(record.text.size() - 2);  // no end after the last line
  QPrinter printer(QPrinter::HighResolution);
  bool printed = false;
  if (prepare(printer)) {
    QPainter painter;
    if (painter.begin(&printer)) {
      QFont font(QString::fromStdString(ansi_to_utf8(font_name)));
      font.setPointSizeF(font_points > 0 ? font_points : 10);
      font.setBold(bold);
      painter.setFont(font);
      painter.setPen(QColor(red_of(colour), green_of(colour), blue_of(colour)));
      QFontMetricsF metrics(font, &printer);
      const QRectF page = printer.pageLayout().paintRectPixels(printer.resolution());
      const double x = page.width() * left_margin;
      const double line_height = metrics.lineSpacing();
      double y = 0;
      record.pages = 1;
      for (const std::string& line : lines) {
        if (y + line_height > page.height() && y > 0) {
          printer.newPage();
          ++record.pages;
          y = 0;
        }
        painter.drawText(QPointF(x, y + metrics.ascent()), QString::fromStdString(ansi_to_utf8(line)));
        y += line_height;
      }
      painter.end();
      printed = true;
    }
  }
  g_printed.push_back(std::move(record));
  return printed;
}

}  // namespace platform
