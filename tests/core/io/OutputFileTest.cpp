// OutputFile on the things a user's folder holds: plain files, links,
// devices, names as long as the system takes, a second writer.
#include <algorithm>
#include <filesystem>
#include <fstream>
#include <sstream>
#include <string>
#include <vector>

#include <gtest/gtest.h>
#include <sys/stat.h>
#include <sys/sysmacros.h>

#include "FileContents.h"
#include "ScopedTempDir.h"
#include "core/io/OutputFile.h"

namespace {

namespace fs = std::filesystem;
using orvel::FileError;
using orvel::test::Names;
using orvel::test::Put;
using orvel::test::Slurp;
using orvel::OutputFile;

// Appends in two pieces to check that pieces accumulate; text needs at least three characters, or
// substr(3) throws std::out_of_range.
void Write(const fs::path& file, const std::string& text) {
  OutputFile out(file);
  out.Append(text.substr(0, 3));
  out.Append(text.substr(3));
  out.Commit();
}

class OutputFileTest : public ::testing::Test {
protected:
  // dir_ refers into temp_, so temp_ must stay declared first: members are initialized in
  // declaration order.
  const ScopedTempDir temp_{"orvelsim-output-file"};
  const fs::path& dir_ = temp_.path();
};

TEST_F(OutputFileTest, ReplacesAFileOnlyWhenCommittedKeepingItsPermissions) {
  const fs::path file = dir_ / "days.csv";
  Put(file, "old");
  // A narrow mode, so that the check after the rewrite can tell kept permissions from those of a
  // newly made file.
  fs::permissions(file, fs::perms::owner_read | fs::perms::owner_write);
  {
    OutputFile out(file);
    out.Append("new, never committed");
    // Appended text stays out of the file until Commit.
    EXPECT_EQ(Slurp(file), "old");
  }
  // Destroying an uncommitted OutputFile leaves only the original file: its temporary is removed.
  EXPECT_EQ(Names(dir_), std::vector<std::string>{"days.csv"}) << "no temporary file left";
  Write(file, "new content");
  EXPECT_EQ(Slurp(file), "new content");
  // Masking with perms::all drops the non-permission bits before comparing.
  EXPECT_EQ(fs::status(file).permissions() & fs::perms::all, fs::perms::owner_read | fs::perms::owner_write);
  // With no file there yet, Commit creates it.
  Write(dir_ / "made.csv", "made");
  EXPECT_EQ(Slurp(dir_ / "made.csv"), "made");
}

// A link keeps leading where it led, its target replaced or made; a device
// stays a device, written directly.
TEST_F(OutputFileTest, WritesThroughLinksAndIntoDevices) {
  fs::create_directories(dir_ / "elsewhere");
  Put(dir_ / "elsewhere" / "real.csv", "old");
  // Relative link targets resolve from the link's own folder: link2.csv leads to link.csv, which
  // leads to elsewhere/real.csv.
  fs::create_symlink("elsewhere/real.csv", dir_ / "link.csv");
  fs::create_symlink("link.csv", dir_ / "link2.csv");
  Write(dir_ / "link2.csv", "through two links");
  EXPECT_TRUE(fs::is_symlink(dir_ / "link.csv"));
  EXPECT_TRUE(fs::is_symlink(dir_ / "link2.csv"));
  EXPECT_EQ(Slurp(dir_ / "elsewhere" / "real.csv"), "through two links");
  // No temporary is left beside the real target either.
  EXPECT_EQ(Names(dir_ / "elsewhere"), std::vector<std::string>{"real.csv"});

  fs::create_symlink("elsewhere/new.csv", dir_ / "dangling.csv");
  Write(dir_ / "dangling.csv", "made at the link's end");
  EXPECT_TRUE(fs::is_symlink(dir_ / "dangling.csv"));
  EXPECT_EQ(Slurp(dir_ / "elsewhere" / "new.csv"), "made at the link's end");

  // Writes to /dev/full fail for lack of space, so the error must come out of Append itself.
  fs::create_symlink("/dev/full", dir_ / "full.csv");
  OutputFile full(dir_ / "full.csv");
  EXPECT_TRUE(full.direct());
  try {
    full.Append("x");
    ADD_FAILURE() << "a write to /dev/full succeeded";
  } catch (const FileError& error) {
    // The error names the path as given, the link, not its resolved target.
    EXPECT_EQ(error.file, (dir_ / "full.csv").string());
    EXPECT_EQ(error.reason, "No space left on device");
  }

  const fs::path device = dir_ / "null.csv";
  // Making a device node usually needs privilege; where mknod fails, the rest is skipped rather
  // than failed.
  if (mknod(device.c_str(), S_IFCHR | 0666, makedev(1, 3)) != 0) GTEST_SKIP() << "mknod is not allowed here";
  Write(device, "gone");
  // The device is written in place, not replaced by a regular file.
  EXPECT_TRUE(fs::is_character_file(device));
}

TEST_F(OutputFileTest, TemporaryNamesAreUniqueAndFitTheLongestName) {
  // 251 + 4 = 255 bytes, the usual longest name a Linux file system takes, so a temporary name
  // cannot simply add a suffix.
  const fs::path file = dir_ / (std::string(251, 'n') + ".csv");
  Put(file, "old");
  OutputFile first(file), second(file);
  EXPECT_NE(first.temporary(), second.temporary());
  EXPECT_LE(first.temporary().filename().string().size(), 255u);
  first.Append("first");
  second.Append("second");
  // Each Commit replaces the whole file, so the last to commit wins; the second's commit leaves
  // the first's temporary usable.
  second.Commit();
  EXPECT_EQ(Slurp(file), "second");
  first.Commit();
  EXPECT_EQ(Slurp(file), "first");
  // A name cut inside a character would not be UTF-8.
  const fs::path japanese = dir_ / (std::string(249, 'n') + "設定.csv");
  const std::string cut = orvel::TemporaryName(japanese, "part").filename().string();
  EXPECT_LE(cut.size(), 255u);
  // "nn." shows that both Japanese characters were dropped whole, with no stray byte left before
  // the dot.
  EXPECT_NE(cut.find("nn."), std::string::npos) << cut;
}

}  // namespace
