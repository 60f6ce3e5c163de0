// libFuzzer target for the hall-file reader (ParseHallFile), checked against
// nlohmann/json's own document parser and against itself:
//   - a file it takes is JSON the document parser takes, with the same
//     fields, within the limits (seats, settings, update interval), and
//     what HallFileText writes of it reads back the same;
//   - a file it refuses gets one message of one line in UTF-8, never any
//     other exception (one would end the run as a crash).
#include <cstdint>
#include <cstdio>
#include <cstdlib>
#include <string>

#include <nlohmann/json.hpp>

#include "core/hall/HallFile.h"

namespace {

// Few seats, so that small inputs reach the "too many seats" refusal.
constexpr int kMaxSeats = 4;

void Check(bool ok, const char* what, const std::string& input) {
  if (ok) return;
  std::fprintf(stderr, "fuzz check failed: %s for input '%s'\n", what, input.c_str());
  std::abort();
}

bool SameFields(const orvel::HallFileData& a, const orvel::HallFileData& b) {
  if (a.games != b.games || a.updateInterval != b.updateInterval || a.seed != b.seed) return false;
  if (a.seats.size() != b.seats.size()) return false;
  for (std::size_t i = 0; i < a.seats.size(); ++i) {
    if (a.seats[i].level != b.seats[i].level || a.seats[i].rate.text() != b.seats[i].rate.text()) return false;
  }
  return true;
}

void Taken(const std::string& text, const orvel::HallFileData& data) {
  Check(data.seats.size() <= static_cast<std::size_t>(kMaxSeats), "more seats than allowed", text);
  Check(data.games >= 1 && data.updateInterval >= 1 && data.updateInterval <= data.games, "play count or interval",
        text);
  for (const orvel::SeatSetup& seat : data.seats) Check(seat.level >= 1 && seat.level <= 6, "setting", text);

  nlohmann::json document;
  try {
    document = nlohmann::json::parse(text);
  } catch (const nlohmann::json::exception&) {
    Check(false, "taken, but the document parser refuses it", text);
  }
  Check(document.at("format") == "orvelhall" && document.at("version") == orvel::kHallFileVersion,
        "format or version", text);
  Check(document.at("playCount") == data.games && document.at("updateInterval") == data.updateInterval,
        "play count or interval differs", text);
  Check(data.seed ? document.at("seed") == *data.seed : document.at("seed").is_null(), "seed differs", text);
  const nlohmann::json& seats = document.at("seats");
  Check(seats.size() == data.seats.size(), "seat count differs", text);
  for (std::size_t i = 0; i < data.seats.size(); ++i) {
    Check(seats[i].at("level") == data.seats[i].level && seats[i].at("rate") == data.seats[i].rate.text(),
          "seat differs", text);
  }

  orvel::HallFileData back;
  try {
    back = orvel::ParseHallFile(orvel::HallFileText(data), kMaxSeats);
  } catch (const orvel::HallFileError& error) {
    Check(false, ("what it writes is refused: " + error.message).c_str(), text);
  }
  Check(SameFields(back, data), "what it writes reads back otherwise", text);
}

void Refused(const std::string& text, const std::string& message) {
  Check(!message.empty() && message.find('\n') == std::string::npos, "message not one line", text + " " + message);
  try {
    (void)nlohmann::json(message).dump();  // throws on bytes that are not UTF-8
  } catch (const nlohmann::json::exception&) {
    Check(false, "message not UTF-8", text + " " + message);
  }
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
  const std::string text(reinterpret_cast<const char*>(data), size);
  orvel::HallFileData hall;
  try {
    hall = orvel::ParseHallFile(text, kMaxSeats);
  } catch (const orvel::HallFileError& error) {
    Refused(text, error.message);
    return 0;
  }
  Taken(text, hall);
  return 0;
}
