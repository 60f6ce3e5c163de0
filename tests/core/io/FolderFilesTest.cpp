// FolderFiles: a set of files put in place whole, over an earlier set,
// against a failure half-way and a second writer.
#include <algorithm>
#include <filesystem>
#include <fstream>
#include <sstream>
#include <string>
#include <vector>

#include <gtest/gtest.h>

#include "FileContents.h"
#include "ScopedTempDir.h"
#include "core/io/FolderFiles.h"
#include "core/io/OutputFile.h"

namespace {

namespace fs = std::filesystem;
using orvel::FileError;
using orvel::test::Names;
using orvel::test::Put;
using orvel::test::Slurp;
using orvel::FolderFiles;

class FolderFilesTest : public ::testing::Test {
protected:
  static bool Earlier(const std::string& name) { return name.rfind("seat_", 0) == 0 || name == "hall.csv"; }

  void WriteSet(const fs::path& folder, const std::vector<std::string>& names, const std::string& text) {
    FolderFiles set(folder);
    for (const std::string& name : names) set.Append(set.Add(name), text + name);
    set.Commit(Earlier);
  }

  const ScopedTempDir temp_{"orvelsim-folder-files"};
  const fs::path& dir_ = temp_.path();
};
TEST_F(FolderFilesTest, ASetReplacesTheEarlierSetWhole) {
  const fs::path logs = dir_ / "logs";
  WriteSet(logs, {"hall.csv", "seat_1", "seat_2", "seat_3"}, "first ");
  Put(logs / "notes.txt", "mine");
  WriteSet(logs, {"hall.csv", "seat_1"}, "second ");
  EXPECT_EQ(Names(logs), (std::vector<std::string>{"hall.csv", "notes.txt", "seat_1"}));
  EXPECT_EQ(Slurp(logs / "seat_1"), "second seat_1");
  EXPECT_EQ(Slurp(logs / "notes.txt"), "mine");
}

// A file that cannot be put in place (a folder has taken its name since):
// every file of the set is taken back, the earlier set's put back.
TEST_F(FolderFilesTest, AFailureHalfWayPutsTheEarlierSetBack) {
  const fs::path logs = dir_ / "logs";
  WriteSet(logs, {"hall.csv", "seat_1", "seat_2", "seat_3"}, "first ");
  {
    FolderFiles set(logs);
    for (const char* name : {"hall.csv", "seat_1", "seat_2"}) set.Append(set.Add(name), "second");
    fs::remove(logs / "seat_2");
    fs::create_directories(logs / "seat_2" / "in the way");
    try {
      set.Commit(Earlier);
      ADD_FAILURE() << "a file was put over a folder";
    } catch (const FileError& error) {
      EXPECT_EQ(error.file, (logs / "seat_2").string());
    }
  }
  EXPECT_EQ(Names(logs), (std::vector<std::string>{"hall.csv", "seat_1", "seat_2", "seat_3"}));
  EXPECT_EQ(Slurp(logs / "hall.csv"), "first hall.csv");
  EXPECT_EQ(Slurp(logs / "seat_1"), "first seat_1");
  EXPECT_EQ(Slurp(logs / "seat_3"), "first seat_3");
}

TEST_F(FolderFilesTest, OneWriterAtATime) {
  const fs::path logs = dir_ / "logs";
  {
    FolderFiles first(logs);
    EXPECT_THROW(FolderFiles second(logs), orvel::FolderInUse);
  }
  EXPECT_NO_THROW(FolderFiles again(logs));
}

}  // namespace
