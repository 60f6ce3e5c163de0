#pragma once

#include <cstdint>
#include <filesystem>
#include <string>
#include <vector>

#include "core/hall/HallSlump.h"

namespace orvel {

class Hall;

// Exports of a hall for other programs.

// hall.csv of orvelsim-cli's --log-dir: the header line and one row per
// hall game, "game,balance".
const char* HallBalanceCsvHeader();
void AppendHallBalanceCsvRow(std::string& line, std::int32_t game, std::int64_t balance);

// A seat's log file name, seat from 1: "seat_001.csv".
std::string PlayLogFileName(int seat);
// Whether `name` is one of the files of a log folder: hall.csv or a seat's
// file as PlayLogFileName names it.
bool IsPlayLogFolderFile(const std::string& name);

// The files orvelsim-cli's --log-dir writes, from a hall's in-memory logs:
// hall.csv from `slump`, seat_001.csv … from each seat's play log, the
// same bytes the CLI writes for the same run. The folder is made if
// missing and the files are written as one set (FolderFiles): the folder
// then holds this run's files and no other run's, or, after a failure, the
// files it held before, untouched. Throws HallFileError.
void WritePlayLogFolder(const std::filesystem::path& dir, const Hall& hall,
                        const HallSlump& slump);

}  // namespace orvel
