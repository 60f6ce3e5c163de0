/*
 * Writes a hall's in-memory logs and its balance by game as a folder of CSV files, and tells which
 * file names belong to such a folder. WritePlayLogFolder builds hall.csv and one text per seat in
 * memory, hands each to FolderFiles, and commits them together, with IsPlayLogFolderFile as the
 * test for the folder's own names. Folder errors become HallFileError messages.
 */
#include "core/hall/HallExport.h"

#include <charconv>
#include <sstream>
#include <system_error>

#include "core/hall/Hall.h"
#include "core/hall/HallFile.h"
#include "core/hall/HallReport.h"
#include "core/io/FolderFiles.h"
#include "core/io/NumberText.h"
#include "core/io/ShownText.h"
#include "core/io/SystemReason.h"

namespace orvel {

// Padded to three digits but never cut: seat 7 gives "seat_007.csv" and seat 1234 gives
// "seat_1234.csv".
std::string PlayLogFileName(int seat) {
  std::string number = std::to_string(seat);
  if (number.size() < 3) number.insert(0, 3 - number.size(), '0');
  return "seat_" + number + ".csv";
}

bool IsPlayLogFolderFile(const std::string& name) {
  if (name == "hall.csv") return true;
  constexpr std::string_view kPrefix = "seat_", kSuffix = ".csv";
  if (name.size() <= kPrefix.size() + kSuffix.size() || name.rfind(kPrefix, 0) != 0 ||
      name.compare(name.size() - kSuffix.size(), kSuffix.size(), kSuffix) != 0)
    return false;
  const std::string_view digits(name.data() + kPrefix.size(), name.size() - kPrefix.size() - kSuffix.size());
  int seat = 0;
  const auto [end, error] = std::from_chars(digits.data(), digits.data() + digits.size(), seat);
  // The round trip through PlayLogFileName refuses other spellings of a number: "seat_0007.csv"
  // parses as 7 but names "seat_007.csv", and "seat_000.csv" fails seat >= 1.
  return error == std::errc() && end == digits.data() + digits.size() && seat >= 1 && PlayLogFileName(seat) == name;
}

const char* HallBalanceCsvHeader() { return "game,balance\n"; }

void AppendHallBalanceCsvRow(std::string& line, std::int32_t game, std::int64_t balance) {
  AppendIntText(line, game);
  line += ',';
  AppendIntText(line, balance);
  line += '\n';
}

void WritePlayLogFolder(const std::filesystem::path& dir, const Hall& hall,
                        const HallSlump& slump) {
  const auto failed = [&dir](const std::string& file, const std::string& reason) {
    return HallFileError{"'" + ShownPath(file) + "' に書き込めません：" + reason + "。フォルダ '" +
                         ShownPath(dir.string()) + "' は前のままです。"};
  };
  try {
    FolderFiles folder(dir);
    folder.Reserve(static_cast<std::size_t>(hall.SeatCount()) + 1);
    std::string text = HallBalanceCsvHeader();
    for (std::size_t i = 0; i < slump.size(); ++i) {
      AppendHallBalanceCsvRow(text, slump.firstGame() + static_cast<std::int32_t>(i), slump[i]);
    }
    folder.Append(folder.Add("hall.csv"), text);
    for (int seat = 0; seat < hall.SeatCount(); ++seat) {
      std::ostringstream out;
      WritePlayLogCsv(out, hall.Log(seat));
      // Seat files count from 1, while the hall's seats count from 0.
      folder.Append(folder.Add(PlayLogFileName(seat + 1)), out.str());
    }
    folder.Commit(IsPlayLogFolderFile);
  } catch (const FolderInUse&) {
    throw HallFileError{"フォルダ '" + ShownPath(dir.string()) +
                        "' には別の実行が書き込んでいます。終わるのを待つか、別のフォルダにしてください。"};
  } catch (const FileError& error) {
    // A fault on the folder's own path means the folder could not be made. A fault on any other
    // file gets the message built by failed.
    if (error.file == dir.string()) {
      throw HallFileError{"フォルダ '" + ShownPath(dir.string()) + "' を作れません：" + SystemReason(error)};
    }
    throw failed(error.file, SystemReason(error));
  }
}

}  // namespace orvel
