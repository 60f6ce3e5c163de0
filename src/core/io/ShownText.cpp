#include "core/io/ShownText.h"

#include <algorithm>
#include <cstdint>
#include <cstdio>

namespace orvel {

namespace {

// The length of the UTF-8 character at the start of `text` and its code
// point, or 0 for a byte that starts none (overlong forms, surrogates and
// code points past U+10FFFF included).
std::size_t Utf8Character(std::string_view text, char32_t& code) {
  const auto byte = [&](std::size_t i) { return static_cast<unsigned char>(text[i]); };
  const unsigned char lead = byte(0);
  std::size_t length = 0;
  if (lead < 0x80) {
    code = lead;
    return 1;
  }
  // 0xC0 and 0xC1 could only start overlong two-byte forms, and leads above 0xF4 would pass
  // U+10FFFF, so these fall to the final else and return 0.
  if (lead >= 0xC2 && lead <= 0xDF) {
    length = 2;
    code = lead & 0x1Fu;
  } else if (lead >= 0xE0 && lead <= 0xEF) {
    length = 3;
    code = lead & 0x0Fu;
  } else if (lead >= 0xF0 && lead <= 0xF4) {
    length = 4;
    code = lead & 0x07u;
  } else {
    return 0;
  }
  // A character cut short at the end is invalid, and only its lead byte is escaped.
  if (text.size() < length) return 0;
  for (std::size_t i = 1; i < length; ++i) {
    if ((byte(i) & 0xC0) != 0x80) return 0;
    code = (code << 6) | (byte(i) & 0x3Fu);
  }
  // The smallest code point for each length: a three-byte form that decodes below 0x800 is
  // overlong and is refused.
  const char32_t least[] = {0, 0, 0x80, 0x800, 0x10000};
  if (code < least[length] || code > 0x10FFFF || (code >= 0xD800 && code <= 0xDFFF)) return 0;
  return length;
}

bool Escaped(char32_t code) {
  return code < 0x20 || (code >= 0x7F && code <= 0x9F) || (code >= 0x202A && code <= 0x202E) ||
         (code >= 0x2066 && code <= 0x2069);
}

}  // namespace

std::string ShownText(std::string_view text, std::size_t maxBytes) {
  std::string shown;
  shown.reserve(std::min(text.size(), maxBytes) + 16);
  std::size_t at = 0;
  while (at < text.size()) {
    char32_t code = 0;
    const std::size_t length = Utf8Character(text.substr(at), code);
    // The limit counts input bytes, not output bytes, so escapes can make the result longer. A
    // character that would cross the limit is left out whole.
    if (at + std::max<std::size_t>(length, 1) > maxBytes) break;
    char escape[16];
    if (length == 0) {
      std::snprintf(escape, sizeof escape, "\\x%02x", static_cast<unsigned char>(text[at]));
      shown += escape;
      ++at;
      continue;
    }
    if (Escaped(code)) {
      if (code < 0x80) {
        std::snprintf(escape, sizeof escape, "\\x%02x", static_cast<unsigned>(code));
      } else {
        std::snprintf(escape, sizeof escape, "\\u%04x", static_cast<unsigned>(code));
      }
      shown += escape;
    } else {
      shown.append(text.substr(at, length));
    }
    at += length;
  }
  // This runs only after a cut: 100 bytes with maxBytes 80 end with the total, 100.
  if (at < text.size()) shown += "…（全 " + std::to_string(text.size()) + " バイト）";
  return shown;
}

}  // namespace orvel
