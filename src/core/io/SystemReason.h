#pragma once

#include <string>
#include <system_error>

#include "core/io/OutputFile.h"

namespace orvel {

// Why the system refused a file operation, for a message to the user: in
// Japanese for the common reasons (no such file, access denied, disk full,
// a folder where a file was meant, a read-only file system, …), the
// system's own text for the rest.
std::string SystemReason(const std::error_code& error);
// The same for an errno value.
std::string SystemReason(int errorNumber);
// The reason of a file that could not be written, by its code when it has one.
std::string SystemReason(const FileError& error);
// The Japanese text for an errno value; empty when there is none.
std::string JapaneseSystemReason(int errorNumber);

}  // namespace orvel
