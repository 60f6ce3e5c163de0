#pragma once

#include <cstddef>
#include <string>
#include <string_view>

namespace orvel {

// A text from outside (a command line, a file, a file name) as a message
// shows it: every control character escaped ("\x1b", "\u009b"; also the
// bidirectional overrides, which reorder what follows), every byte that
// is not UTF-8 as "\xNN", and the text cut after `maxBytes` bytes of its
// own with "…" and its whole size. Nothing in it can then move a
// terminal's cursor, retitle its window or bury the message under
// megabytes of one field.
inline constexpr std::size_t kShownTextBytes = 80;
std::string ShownText(std::string_view text, std::size_t maxBytes = kShownTextBytes);

// A file name or path: longer ones are rare but real, and cut later.
inline constexpr std::size_t kShownPathBytes = 256;
inline std::string ShownPath(std::string_view path) { return ShownText(path, kShownPathBytes); }

// A whole line of a message, its echoed texts already cut: escaped as
// ShownText does, and cut only when far too long to read.
inline constexpr std::size_t kShownLineBytes = 2000;
inline std::string ShownLine(std::string_view line) { return ShownText(line, kShownLineBytes); }

}  // namespace orvel
