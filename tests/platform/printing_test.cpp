// Printing to a PDF file: the file counts as a printer, lines go on to a new page when the page is
// full, and every document is recorded with its text whether a printer took it or not.
#include "platform/printing.h"

#include <gtest/gtest.h>

#include <sys/stat.h>

#include <filesystem>
#include <functional>
#include <string>
#include <vector>

#include "platform/files.h"
#include "platform/rich_text.h"
#include "support/file_speciali.h"
#include "support/temp_folder.h"

namespace {

std::string leggi(const std::string& percorso) {
  std::string byte;
  platform::read_file(percorso, byte);
  return byte;
}

int pagine_pdf(const std::string& pdf) {
  int n = 0;
  for (size_t p = pdf.find("/Type /Page"); p != std::string::npos; p = pdf.find("/Type /Page", p + 1))
    n += pdf.compare(p, 12, "/Type /Pages") != 0;
  return n;
}

}  // namespace

TEST(Stampa, IlFilePdfContaComeStampante) {
  halvico_test::TempFolder cartella;
  int senza = platform::printer_count();
  platform::set_print_to_file(cartella.path() + "/a.pdf");
  EXPECT_EQ(platform::printer_count(), senza + 1);
  platform::set_print_to_file("");
  EXPECT_EQ(platform::printer_count(), senza);
}

TEST(Stampa, RigheSuPiuPagine) {
  halvico_test::TempFolder cartella;
  const std::string pdf = cartella.path() + "/righe.pdf";
  platform::set_print_to_file(pdf);
  struct Caso {
    int righe;
    int pagine;
  };
  // Courier New 10 points: about 66 lines on a page.
  const Caso casi[] = {{1, 1}, {60, 1}, {200, 3}};
  for (const Caso& c : casi) {
    platform::clear_printed_documents();
    std::vector<std::string> righe;
    for (int i = 0; i < c.righe; ++i) righe.push_back("riga " + std::to_string(i) + " \xE8");
    ASSERT_TRUE(platform::print_lines(righe, "Courier New", 10, false, 0, 1.0 / 15.0));
    ASSERT_EQ(platform::printed_documents().size(), 1u);
    EXPECT_EQ(platform::printed_documents()[0].pages, c.pagine) << c.righe;
    const std::string byte = leggi(pdf);
    EXPECT_EQ(byte.compare(0, 5, "%PDF-"), 0);
    EXPECT_EQ(pagine_pdf(byte), c.pagine) << c.righe;
  }
}

TEST(Stampa, SenzaStampanteSiRegistraSoltanto) {
  platform::set_print_to_file("");
  if (platform::printer_count() > 0) GTEST_SKIP() << "this machine has a printer";
  EXPECT_FALSE(platform::print_lines({"a", "b"}, "Courier New", 10, false, 0, 0));
  ASSERT_EQ(platform::printed_documents().size(), 1u);
  EXPECT_EQ(platform::printed_documents()[0].text, "a\r\nb");
  EXPECT_EQ(platform::printed_documents()[0].pages, 0);
  EXPECT_FALSE(platform::printer_setup_dialog());
}

TEST(Stampa, TestoRiccoInUnDocumento) {
  halvico_test::TempFolder cartella;
  cartella.write("nota.rtf", "{\\rtf1 {\\b Titolo}\\par corpo}");
  const std::string pdf = cartella.path() + "/ricco.pdf";
  platform::set_print_to_file(pdf);
  platform::RichTextBox box;
  ASSERT_TRUE(box.load_file(cartella.path() + "/nota.rtf"));
  EXPECT_TRUE(box.rich());
  ASSERT_TRUE(box.print());
  ASSERT_EQ(platform::printed_documents().size(), 1u);
  EXPECT_EQ(platform::printed_documents()[0].text, "Titolo\r\ncorpo");
  EXPECT_EQ(pagine_pdf(leggi(pdf)), 1);
  // A file that is not RTF shows why instead.
  cartella.write("piano.rtf", "solo testo");
  EXPECT_FALSE(box.load_file(cartella.path() + "/piano.rtf"));
  EXPECT_FALSE(box.rich());
  EXPECT_NE(box.text().find("RTF"), std::string::npos);
}

// Anything at the PDF file's name that is not a regular file takes no document, and nothing waits on
// it: a named pipe without a reader (a print still waiting on it after 20 s of real time is let go,
// and counted as waiting), a folder, a socket, a device, a link to a file outside. Each stays as it
// was; lines and rich text alike are not printed.
TEST(Stampa, NessunDocumentoInCioCheNonEUnFileRegolare) {
  halvico_test::TempFolder cartella;
  cartella.write("fuori.pdf", "da non toccare");
  struct Caso {
    const char* nome;
    std::string file;
    std::function<bool()> resta;  // whether what stands at the name is still there as it was
  };
  std::vector<Caso> casi;
  for (const halvico_test::FileSpeciale tipo :
       {halvico_test::FileSpeciale::pipe, halvico_test::FileSpeciale::cartella, halvico_test::FileSpeciale::socket}) {
    const std::string file = cartella.path() + "/" + halvico_test::nome_file_speciale(tipo) + ".pdf";
    ASSERT_TRUE(halvico_test::crea_file_speciale(tipo, file));
    casi.push_back(
        {halvico_test::nome_file_speciale(tipo), file, [=] { return halvico_test::e_file_speciale(tipo, file); }});
  }
  casi.push_back({"device", "/dev/null", [] {
                    struct stat info {};
                    return ::lstat("/dev/null", &info) == 0 && S_ISCHR(info.st_mode);
                  }});
  const std::string collegamento = cartella.path() + "/collegamento.pdf";
  std::filesystem::create_symlink(cartella.path() + "/fuori.pdf", collegamento);
  casi.push_back({"link", collegamento, [&] {
                    return std::filesystem::is_symlink(collegamento) &&
                           leggi(cartella.path() + "/fuori.pdf") == "da non toccare";
                  }});
  cartella.write("nota.rtf", "{\\rtf1 {\\b Titolo}\\par corpo}");
  platform::RichTextBox nota;
  ASSERT_TRUE(nota.load_file(cartella.path() + "/nota.rtf"));

  for (const Caso& c : casi) {
    SCOPED_TRACE(c.nome);
    platform::set_print_to_file(c.file);
    halvico_test::GuardiaPipe guardia({c.file}, 20);
    guardia.arma();
    EXPECT_FALSE(platform::print_lines({"riga"}, "Courier New", 10, false, 0, 0));
    EXPECT_FALSE(nota.print());
    guardia.disarma();
    EXPECT_FALSE(guardia.intervenuta()) << "the print waited on the pipe; " << guardia.byte_letti()
                                        << " bytes were written into it";
    EXPECT_TRUE(c.resta()) << "it stays as it was";
  }
  platform::set_print_to_file("");
}
