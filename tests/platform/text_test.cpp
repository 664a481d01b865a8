/*
 * Checks the text helpers against fixed pairs of input and expected output: conversion between
 * UTF-8 and a single-byte code page, line splitting and joining, quoted items separated by commas,
 * case and trimming. The last test drives the item reader, calling next() until at_end() is true,
 * over text whose items are separated by line ends as well as commas. The cases share no state, so
 * each can change alone.
 */
#include "platform/text.h"

#include <gtest/gtest.h>

namespace {

TEST(Text, AnsiRoundTripsEveryByte) {
  std::string all;
  // Byte 0 is left out. Each of the other 255 values must come back unchanged, so no two of them
  // may convert to the same text.
  for (int b = 1; b < 256; ++b) all += static_cast<char>(b);
  EXPECT_EQ(platform::utf8_to_ansi(platform::ansi_to_utf8(all)), all);
  EXPECT_EQ(platform::ansi_to_utf8("citt\xE0"), "citt\xC3\xA0");
  EXPECT_EQ(platform::ansi_to_utf8("\x80"), "\xE2\x82\xAC");
  EXPECT_EQ(platform::utf8_to_ansi("\xE2\x82\xAC 5"), "\x80 5");
  EXPECT_EQ(platform::utf8_to_ansi("\xE4\xB8\xAD"), "?");  // outside the code page
}

TEST(Text, SplitLines) {
  using V = std::vector<std::string>;
  EXPECT_EQ(platform::split_lines("a\r\nb\nc"), (V{"a", "b", "c"}));
  // A line end at the end of the text opens no further line, while an empty line in the middle is
  // kept.
  EXPECT_EQ(platform::split_lines("a\r\n"), (V{"a"}));
  EXPECT_EQ(platform::split_lines("a\r\n\r\nb"), (V{"a", "", "b"}));
  EXPECT_EQ(platform::split_lines(""), V{});
  EXPECT_EQ(platform::join_crlf({"x", "y"}), "x\r\ny\r\n");
}

TEST(Text, QuotedItems) {
  EXPECT_EQ(platform::write_items_line({std::string("Prato_Vaiano"), std::string("544")}),
            "\"Prato_Vaiano\",\"544\"");
  // Numbers go out without quotes, and a whole double loses its decimals.
  EXPECT_EQ(platform::write_items_line({std::string("a"), 12.0, -3.5}), "\"a\",12,-3.5");
  using V = std::vector<std::string>;
  EXPECT_EQ(platform::read_items_line("\"Prato_Vaiano\",\"544\""), (V{"Prato_Vaiano", "544"}));
  EXPECT_EQ(platform::read_items_line(" \"a,b\" , 12 ,x"), (V{"a,b", "12", "x"}));
  EXPECT_EQ(platform::read_items_line("\"open"), (V{"open"}));
  EXPECT_EQ(platform::read_items_line("a,,b"), (V{"a", "", "b"}));
  EXPECT_EQ(platform::read_items_line("   "), V{});
}

TEST(Text, CaseAndTrim) {
  EXPECT_EQ(platform::to_upper("citt\xE0 ab"), "CITT\xC0 AB");
  EXPECT_EQ(platform::to_lower("TAF"), "taf");
  EXPECT_EQ(platform::trim("  a b \t"), "a b");
}

}  // namespace

namespace {

TEST(ItemReader, ItemsOfASetUpFile) {
  struct Caso {
    const char* testo;
    std::vector<std::string> voci;
  };
  const Caso casi[] = {
      {"\"massicciata\", 1, 2 ,3\r\n", {"massicciata", "1", "2", "3"}},
      {"a,b\n\n\r\n  c\r\n\x1A", {"a", "b", "c"}},           // blank lines separate nothing
      {"\"con, virgola\" resto,x", {"con, virgola", "x"}},    // after a closing quote: up to the separator
      {"\"aperta", {"aperta"}},                                 // an unclosed quote takes the rest
      {",,", {"", ""}},                                        // empty items between commas
      {"", {}},
  };
  for (const Caso& c : casi) {
    platform::ItemReader r(c.testo);
    std::vector<std::string> letti;
    while (!r.at_end()) letti.push_back(r.next());
    EXPECT_EQ(letti, c.voci) << c.testo;
  }
}

}  // namespace
