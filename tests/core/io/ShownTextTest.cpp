/*
 * Checks that ShownText escapes anything that could move a terminal's cursor or alter its display:
 * C0 and C1 controls, DEL, bidi overrides, and invalid or overlong UTF-8. It also checks that
 * ShownText cuts long texts and adds a note of the full byte count.
 */
#include <string>
#include <vector>

#include <gtest/gtest.h>

#include "core/io/ShownText.h"

namespace {

struct ShownCase {
  const char* name;
  std::string text;
  std::string shown;
};

// Whatever a text holds, what is shown moves no cursor and stays readable.
TEST(ShownText, EscapesControlsAndCutsLongTexts) {
  // long_japanese is 30 + 9 × 6 = 84 bytes; the cut keeps 30 + 8 × 6 = 78, because one more
  // character would pass 80 bytes and the cut stays on a character boundary.
  const std::vector<ShownCase> cases{
      {"plain", "0.5 設定", "0.5 設定"},
      {"terminal_title", "\x1b]0;X\a", "\\x1b]0;X\\x07"},
      {"line_breaks", "a\r\nb\tc", "a\\x0d\\x0ab\\x09c"},
      {"delete", "a\x7f", "a\\x7f"},
      {"c1_control",
       "a\xc2\x9b"
       "2J",
       "a\\u009b2J"},
      {"bidi_override", "a\u202Eb", "a\\u202eb"},
      {"not_utf8", "a\xff\xc3", "a\\xff\\xc3"},
      {"overlong", "\xc0\xaf", "\\xc0\\xaf"},
      {"long", std::string(100, '9'), std::string(80, '9') + "…（全 100 バイト）"},
      {"long_japanese", std::string(30, 'a') + "設定設定設定設定設定設定設定設定設定",
       std::string(30, 'a') + "設定設定設定設定設定設定設定設定…（全 84 バイト）"},
  };
  for (const ShownCase& c : cases) EXPECT_EQ(orvel::ShownText(c.text), c.shown) << c.name;
  // ShownLine cuts at 2000 bytes instead of 80: 3000 bytes keep 2000 plus the note.
  EXPECT_EQ(orvel::ShownLine(std::string(3000, 'x')).size(), 2000 + std::string("…（全 3000 バイト）").size());
}

}  // namespace
