/*
 * Tests the hall file's writer, reader and parser, and the export of play logs to a folder.
 * WriteHallFile and ReadHallFile round-trip a HallFileData. ParseHallFile refuses malformed JSON,
 * bytes that are not UTF-8 and out-of-range fields by throwing HallFileError, whose message names
 * the fault and, for syntax faults, its line and column. Further tests cover the size cap
 * kHallFileMaxBytes, the Japanese texts SystemReason gives for system errors, and that a save or
 * export which fails part-way leaves the earlier files as they were. Each test works in its own
 * ScopedTempDir; the POSIX-only tests lower RLIMIT_FSIZE to make writes fail and restore it before
 * checking.
 */
#include <filesystem>
#include <fstream>
#include <iterator>
#include <optional>
#include <sstream>
#include <string>
#include <vector>

#include <gtest/gtest.h>

#include "ScopedTempDir.h"
#include "core/hall/Hall.h"
#include "core/hall/HallExport.h"
#include "core/hall/HallFile.h"
#include "core/hall/HallReport.h"
#include "core/hall/HallSlump.h"
#include "core/io/SystemReason.h"
#include "core/model/Random.h"

#ifndef _WIN32
#include <cerrno>
#include <csignal>
#include <sys/resource.h>
#include <sys/stat.h>
#include <sys/sysmacros.h>
#endif

namespace orvel {
namespace {

// Binary mode keeps the bytes exact, so the comparisons with earlier contents and with
// WritePlayLogCsv output are byte for byte.
std::string ReadAll(const std::filesystem::path& file) {
  std::ifstream in(file, std::ios::binary);
  return {std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>()};
}

// Every field is set away from its default; the seed is the largest uint32, so the top of its
// range must survive, and the levels are out of order, so the seat order must be kept as written.
HallFileData Sample() {
  HallFileData data;
  data.games = 12345;
  data.updateInterval = 77;
  data.seed = 4294967295u;
  // Rate texts kept character for character: blanks, a sign, an exponent.
  data.seats = {
      {1, SeatRate("1")}, {6, SeatRate(" 0.55 ")}, {3, SeatRate("+5e-1")}, {2, SeatRate("0")}, {4, SeatRate("1.")}};
  return data;
}

// The round trip is checked for each seed state: absent, zero and the largest value. Rates are
// compared as texts, not as numbers.
TEST(HallFile, RoundTripKeepsEveryField) {
  const ScopedTempDir dir("orvelsim-hallfile");
  const std::filesystem::path file = dir.path() / "hall.orvelhall";
  for (const std::optional<std::uint32_t> seed :
       {std::optional<std::uint32_t>{}, std::optional<std::uint32_t>{0u}, std::optional<std::uint32_t>{4294967295u}}) {
    HallFileData data = Sample();
    data.seed = seed;
    WriteHallFile(file, data);
    // The second argument is the most seats the reader accepts; the too-many-seats test shows it
    // quoted back in the message.
    const HallFileData back = ReadHallFile(file, 1000);
    EXPECT_EQ(back.games, data.games);
    EXPECT_EQ(back.updateInterval, data.updateInterval);
    EXPECT_EQ(back.seed, data.seed);
    ASSERT_EQ(back.seats.size(), data.seats.size());
    for (std::size_t i = 0; i < data.seats.size(); ++i) {
      EXPECT_EQ(back.seats[i].level, data.seats[i].level) << i;
      EXPECT_EQ(back.seats[i].rate.text(), data.seats[i].rate.text()) << i;
    }
    // No temporary file left beside it.
    EXPECT_EQ(std::distance(std::filesystem::directory_iterator(dir.path()), std::filesystem::directory_iterator()), 1);
  }
  // An empty hall is a hall too.
  WriteHallFile(file, HallFileData{});
  // With no seats, no play count and no seed set, the written file must still read back.
  EXPECT_TRUE(ReadHallFile(file, 1000).seats.empty());
}

TEST(HallFile, ReadsEscapesAndAHundredThousandSeats) {
  // Escapes as another writer may use them, and a byte-order mark.
  const auto data = ParseHallFile(
      "\xEF\xBB\xBF{\"format\":\"orvel\\u0068all\",\"version\":1,\"playCount\":5,\"updateInterval\":5,"
      "\"seed\":null,\"seats\":[{\"rate\":\"\\u0030.5\",\"level\":2}]}",
      1);
  ASSERT_EQ(data.seats.size(), 1u);
  EXPECT_EQ(data.seats[0].rate.text(), "0.5");
  EXPECT_EQ(data.seats[0].level, 2);

  HallFileData big;
  big.seats.assign(100000, SeatSetup{5, SeatRate("0.75")});
  const HallFileData back = ParseHallFile(HallFileText(big), 100000);
  ASSERT_EQ(back.seats.size(), 100000u);
  EXPECT_EQ(back.seats.back().level, 5);
  EXPECT_EQ(back.seats.back().rate.text(), "0.75");
}

// Every bad file is refused with a message naming its fault; the message's
// telling part is checked, so that the right check refused it.
TEST(HallFile, RefusesEveryBadFileNamingTheFault) {
  // Holds every required key but "seats" and ends in a comma, so most cases append only their
  // "seats" part; "no seats" cuts the comma and closes the object instead.
  const std::string head = R"({"format":"orvelhall","version":1,"playCount":100,"updateInterval":10,"seed":null,)";
  struct Case {
    const char* name;
    std::string text;
    const char* message;
  };
  // Every case is parsed with a limit of 2 seats, so only the three-seat case reaches that limit,
  // while the others have at most two seats.
  const std::vector<Case> cases = {
      {"empty", "", "途中で終わっています"},
      {"not json", "hall", "値として読めない"},
      {"cut off", head + R"("seats":[{"level":1,"rate":"1"})", "途中で終わっています"},
      {"trailing", head + R"("seats":[]} x)", "余分な文字"},
      {"trailing comma", head + R"("seats":[],})", "キーの文字列がありません"},
      {"unclosed string", head + R"("seats":[{"level":1,"rate":"1)", "文字列が閉じていません"},
      {"control in string", head + "\"seats\":[{\"level\":1,\"rate\":\"1\n\"}]}", "制御文字"},
      {"lone surrogate", head + R"("seats":[{"level":1,"rate":"\udc00"}]})", "サロゲート"},
      {"deep nesting", std::string(100, '[') + std::string(100, ']'), "入れ子が深すぎます"},
      {"many empty objects",
       head + R"("seats":[],"x":[{})" +
           [] {
             // With the first "{}", the key "x" holds 101 empty objects. The expected message is
             // the value-count one, not the unknown-key one, so the count is checked during
             // parsing, before any key is looked at.
             std::string more;
             for (int i = 0; i < 100; ++i) more += ",{}";
             return more;
           }() +
           "]}",
       "値が多すぎます"},
      {"many keys",
       "{" +
           [] {
             // Forty keys k0 to k39 plus "z" make 41 keys in one object. There is no "format" key
             // at all, so the key limit is hit while parsing, before the fields are checked.
             std::string keys;
             for (int i = 0; i < 40; ++i) keys += "\"k" + std::to_string(i) + "\":1,";
             return keys;
           }() +
           "\"z\":1}",
       "項目が多すぎます"},
      {"duplicate key", head + R"("seats":[],"seats":[]})", "二度あります"},
      {"array at top", "[]", "オブジェクトではありません"},
      {"other format", R"({"format":"other","version":1})", "orvelhall"},
      {"no format", R"({"version":1})", "\"format\" がありません"},
      {"version 2", R"({"format":"orvelhall","version":2})", "版 2"},
      {"version text", R"({"format":"orvelhall","version":"1"})", "版"},
      {"no seats", head.substr(0, head.size() - 1) + "}", "\"seats\" がありません"},
      {"no play count", R"({"format":"orvelhall","version":1,"updateInterval":1,"seed":null,"seats":[]})",
       "\"playCount\" がありません"},
      {"unknown key", head + R"("seats":[],"colour":1})", "\"colour\""},
      {"play count 0", R"({"format":"orvelhall","version":1,"playCount":0,"updateInterval":1,"seed":null,"seats":[]})",
       "Play数"},
      {"play count fraction",
       R"({"format":"orvelhall","version":1,"playCount":1.5,"updateInterval":1,"seed":null,"seats":[]})", "Play数"},
      {"play count too big",
       R"({"format":"orvelhall","version":1,"playCount":2147483648,"updateInterval":1,"seed":null,"seats":[]})",
       "Play数"},
      {"interval over play count",
       R"({"format":"orvelhall","version":1,"playCount":5,"updateInterval":6,"seed":null,"seats":[]})", "更新間隔"},
      {"seed negative", R"({"format":"orvelhall","version":1,"playCount":5,"updateInterval":5,"seed":-1,"seats":[]})",
       "シード"},
      {"seed too big",
       R"({"format":"orvelhall","version":1,"playCount":5,"updateInterval":5,"seed":4294967296,"seats":[]})", "シード"},
      {"seats not array", head + R"("seats":{}})", "配列ではありません"},
      {"seat not object", head + R"("seats":[1]})", "1番台"},
      {"setting 0", head + R"("seats":[{"level":1,"rate":"1"},{"level":0,"rate":"1"}]})", "2番台"},
      {"setting 7", head + R"("seats":[{"level":7,"rate":"1"}]})", "設定は、1から6"},
      {"setting as text", head + R"("seats":[{"level":"1","rate":"1"}]})", "設定は、1から6"},
      {"no setting", head + R"("seats":[{"rate":"1"}]})", "\"level\" がありません"},
      {"rate number", head + R"("seats":[{"level":1,"rate":0.5}]})", "文字列"},
      {"rate no decimal", head + R"("seats":[{"level":1,"rate":"1,5"}]})", "'1,5' は浮動小数点数ではありません"},
      {"rate empty", head + R"("seats":[{"level":1,"rate":""}]})", "浮動小数点数ではありません"},
      {"unknown seat key", head + R"("seats":[{"level":1,"rate":"1","x":1}]})", "\"x\""},
      {"three seats over two",
       head + R"("seats":[{"level":1,"rate":"1"},{"level":1,"rate":"1"},{"level":1,"rate":"1"}]})", "台数が多すぎます"},
  };
  // Only HallFileError is caught; any other exception escapes and fails the test. The message is
  // matched as a substring, so the same text can sit inside a longer message.
  for (const Case& c : cases) {
    try {
      (void)ParseHallFile(c.text, 2);
      ADD_FAILURE() << c.name << ": accepted";
    } catch (const HallFileError& error) {
      EXPECT_NE(error.message.find(c.message), std::string::npos) << c.name << ": " << error.message;
    }
  }
}

// A syntax fault is named where it is, line and column (a column a
// character, a byte-order mark one), as a user finds it in an editor.
TEST(HallFile, NamesTheLineAndColumnOfASyntaxFault) {
  const std::string head =
      "{\"format\":\"orvelhall\",\"version\":1,\"playCount\":100,\"updateInterval\":10,\"seed\":null,\n";
  HallFileData two;
  two.seats = {{1, SeatRate("1")}, {2, SeatRate("0.5")}};
  const std::string file = HallFileText(two);
  // Worked example: in `"seats":[{"level":1 "rate"`, the quote marks and "seats" take columns 1–7,
  // ':' is 8, '[' 9, '{' 10, `"level"` 11–17, ':' 18, '1' 19 and the blank 20, so the unexpected
  // '"' is at column 21. With "01", the number ends after the 0, and the '1' at column 20 is
  // refused.
  const std::vector<std::pair<std::string, std::string>> cases = {
      {file.substr(0, file.size() - 10), "9行29列）：文字列が閉じていません"},
      {head + R"("seats":[{"level":1,"rate":"1\u00)", "2行32列）：\\u の後に16進数4桁がありません"},
      {head + R"("seats":[{"level":1,"rate":"1\u00x1"}]})", "2行34列）：\\u の後に16進数4桁がありません"},
      {head + R"("seats":[{"level":1,"rate":"\ud83d\u0041"}]})", "2行41列）：サロゲートの後半がありません"},
      {head + R"("seats":[{"level":1 "rate":"1"}]})", "2行21列）：'}' がありません"},
      {head + R"("seats":[{"level":01,"rate":"1"}]})", "2行20列）：'}' がありません"},
      {head + R"("seats":[{"level":1,"rate":"1"}]})" + "\n}", "3行1列）：値の後に余分な文字があります"},
      {head + R"("seats":[],)" + "\n\"x\": " + std::string(17, '[') + std::string(17, ']') + "}",
       "3行22列）：入れ子が深すぎます"},
      {"\xEF\xBB\xBF{\"日本\":\"日\",\n \"seats\" \"x\"}", "2行10列）：':' がありません"},
      {head + R"("seats":[{"level":1e400,"rate":"1"}]})", "2行19列）：数が大きすぎます"},
  };
  // The whole message must match, including its fixed opening and its closing mark, not just the
  // position.
  for (const auto& [text, where] : cases) {
    try {
      (void)ParseHallFile(text, 1000);
      ADD_FAILURE() << where << ": accepted";
    } catch (const HallFileError& error) {
      EXPECT_EQ(error.message, "ホールファイルのJSONが正しくありません（" + where + "。");
    }
  }
}

// Every text of the file is UTF-8: bytes that are not are refused where
// they start, in a value or a key; any character that is UTF-8 is read.
TEST(HallFile, RefusesBytesThatAreNotUtf8) {
  HallFileData one;
  one.seats = {{1, SeatRate("0.5")}};
  // A two-seat file's last seat closes after the cut, so the string left open is the last rate.
  const std::string file = HallFileText(one);  // line 8: `    {"level": 1, "rate": "0.5"}`
  // Puts the given bytes in place of the first "0.5" in the written text, which is the rate, so
  // they land inside a string.
  const auto withRate = [&](const std::string& rate) {
    std::string text = file;
    return text.replace(text.find("0.5"), 3, rate);
  };
  // A bad sequence is reported at the column where it starts, at 27. "1\xC3" is one column later
  // because '1' is a good character. For the key case, "0.5" takes 27–29, '"' 30, ',' 31, the
  // blank 32, '"' 33, so the cut-short character starts at 34.
  const std::vector<std::pair<std::string, std::string>> cases = {
      {withRate("\x80"), "8行27列"},               // a continuation byte alone
      {withRate("\xC0\xAF"), "8行27列"},           // '/' in two bytes
      {withRate("1\xC3"), "8行28列"},              // a character cut short
      {withRate("\xED\xA0\x80"), "8行27列"},       // a surrogate
      {withRate("\xF4\x90\x80\x80"), "8行27列"},   // past U+10FFFF
      {withRate("\xFF"), "8行27列"},               // never in UTF-8
      {withRate("0.5\", \"\xE6\x97"), "8行34列"},  // in a key
  };
  for (const auto& [text, where] : cases) {
    try {
      (void)ParseHallFile(text, 1000);
      ADD_FAILURE() << where << ": accepted";
    } catch (const HallFileError& error) {
      EXPECT_EQ(error.message, "ホールファイルのJSONが正しくありません（" + where +
                                   "）：文字列の中にUTF-8として正しくないバイトがあります。");
    }
  }
  // A well-formed multibyte character passes the UTF-8 check and is refused only as a rate. That
  // error names the seat number and the column of the seat's '{', not of the rate.
  try {
    (void)ParseHallFile(withRate("日"), 1000);
    ADD_FAILURE() << "accepted";
  } catch (const HallFileError& error) {
    EXPECT_EQ(error.message, "1番台（8行5列）：'日' は浮動小数点数ではありません。");
  }
}

// However many seats past the limit, the message says that there are too
// many, not that the file is broken.
TEST(HallFile, TooManySeatsIsSaidAsSuchWhateverTheirNumber) {
  // Both one over the limit and far over it must give the seat-count message with the real count.
  // The large file is never reported as broken.
  for (const std::size_t seats : {1001u, 100000u}) {
    HallFileData data;
    data.seats.assign(seats, SeatSetup{2, SeatRate("0.5")});
    try {
      (void)ParseHallFile(HallFileText(data), 1000);
      ADD_FAILURE() << seats << " seats accepted";
    } catch (const HallFileError& error) {
      EXPECT_EQ(error.message, "台数が多すぎます：" + std::to_string(seats) + " 台（1000 台まで）。");
    }
  }
}

// The file is one byte over kHallFileMaxBytes and must be refused for its size. A missing file
// must also throw HallFileError, not a standard-library exception.
TEST(HallFile, RefusesAHugeFileBeforeReadingIt) {
  const ScopedTempDir dir("orvelsim-hallfile");
  const std::filesystem::path file = dir.path() / "huge.orvelhall";
  { std::ofstream(file, std::ios::binary) << ' '; }
  // Growing the file this way writes no data, so it takes no disk space.
  std::filesystem::resize_file(file, kHallFileMaxBytes + 1);  // sparse: no disk used
  try {
    (void)ReadHallFile(file, 1000);
    ADD_FAILURE() << "accepted";
  } catch (const HallFileError& error) {
    EXPECT_NE(error.message.find("大きすぎます"), std::string::npos) << error.message;
  }
  EXPECT_THROW((void)ReadHallFile(dir.path() / "missing.orvelhall", 1000), HallFileError);
}

// The system's reasons reach the user in Japanese: a missing file, a
// folder where a file was meant, a folder that cannot be made.
TEST(HallFile, SystemReasonsAreJapanese) {
  const ScopedTempDir dir("orvelsim-hallfile");
  // Returns the caught message, or "accepted" when nothing was thrown, so a wrongly accepted call
  // shows up as a plain text mismatch.
  const auto message = [](const auto& act) {
    try {
      act();
    } catch (const HallFileError& error) {
      return error.message;
    }
    return std::string("accepted");
  };
  EXPECT_EQ(message([&] { (void)ReadHallFile(dir.path() / "missing.orvelhall", 1000); }),
            "ファイル '" + (dir.path() / "missing.orvelhall").string() +
                "' を開けません：ファイルまたはフォルダがありません");
  // The path is the temporary folder itself, not a file.
  const std::string folder = message([&] { (void)ReadHallFile(dir.path(), 1000); });
  EXPECT_NE(folder.find("ファイルではなくフォルダです"), std::string::npos) << folder;
  { std::ofstream(dir.path() / "plain") << 'x'; }
  Hall hall;
  // "plain" is an ordinary file, so the logs folder cannot be made beneath it.
  const std::string made = message([&] { WritePlayLogFolder(dir.path() / "plain" / "logs", hall, HallSlump()); });
  EXPECT_NE(made.find("途中にフォルダでないものがあります"), std::string::npos) << made;
  // Reasons without a text of their own keep the system's.
  EXPECT_EQ(SystemReason(std::make_error_code(std::errc::connection_refused)),
            std::make_error_code(std::errc::connection_refused).message());
  // SystemReason also takes a bare errno value.
  EXPECT_EQ(SystemReason(EROFS), "読み取り専用の場所です");
}

#ifndef _WIN32
// A write that fails half-way (here a file size limit, as a full disk
// would) leaves the old file as it was and no temporary file.
TEST(HallFile, FailedSaveLeavesTheOldFile) {
  const ScopedTempDir dir("orvelsim-hallfile");
  const std::filesystem::path file = dir.path() / "hall.orvelhall";
  WriteHallFile(file, Sample());
  const std::string before = ReadAll(file);
  HallFileData big;
  big.seats.assign(1000, SeatSetup{2, SeatRate("0.5")});

  rlimit old{};
  ASSERT_EQ(getrlimit(RLIMIT_FSIZE, &old), 0);
  // By default, passing RLIMIT_FSIZE raises SIGXFSZ, which ends the process; ignoring it makes the
  // write fail with an error instead.
  const auto oldHandler = std::signal(SIGXFSZ, SIG_IGN);  // the write fails instead of ending the test
  rlimit low = old;
  // Well below the size of a thousand seats, so the save must fail part-way; the old file was
  // written before the limit was lowered.
  low.rlim_cur = 4096;
  ASSERT_EQ(setrlimit(RLIMIT_FSIZE, &low), 0);
  bool refused = false;
  try {
    WriteHallFile(file, big);
  } catch (const HallFileError& error) {
    // Only a refusal that names the file counts.
    refused = error.message.find("hall.orvelhall") != std::string::npos;
  }
  // The limit and handler are restored before any check, so a failing check cannot leave the
  // process limited.
  setrlimit(RLIMIT_FSIZE, &old);
  std::signal(SIGXFSZ, oldHandler);
  EXPECT_TRUE(refused);
  EXPECT_EQ(ReadAll(file), before);
  // Only the old file remains; the writer's temporary file must be gone.
  EXPECT_EQ(std::distance(std::filesystem::directory_iterator(dir.path()), std::filesystem::directory_iterator()), 1);
}
#endif

#ifndef _WIN32
// Saved through a link, the link stays and leads to the saved hall; saved
// onto a device, the device stays.
TEST(HallFile, SavesThroughALinkAndIntoADevice) {
  namespace fs = std::filesystem;
  const ScopedTempDir dir("orvelsim-hallfile");
  fs::create_directories(dir.path() / "halls");
  WriteHallFile(dir.path() / "halls" / "real.orvelhall", HallFileData{});
  // The target is relative, so it resolves against the link's own folder.
  fs::create_symlink("halls/real.orvelhall", dir.path() / "link.orvelhall");
  WriteHallFile(dir.path() / "link.orvelhall", Sample());
  EXPECT_TRUE(fs::is_symlink(dir.path() / "link.orvelhall"));
  // The save went to the link's target and replaced its contents, while the link itself stayed a
  // link.
  EXPECT_EQ(ReadHallFile(dir.path() / "halls" / "real.orvelhall", 1000).games, Sample().games);

  const fs::path device = dir.path() / "null.orvelhall";
  // Making a character device needs privileges, so the rest of the test is skipped where it is
  // refused.
  if (mknod(device.c_str(), S_IFCHR | 0666, makedev(1, 3)) != 0) GTEST_SKIP() << "mknod is not allowed here";
  WriteHallFile(device, Sample());
  // The writer must write into the device, not replace it with an ordinary file.
  EXPECT_TRUE(fs::is_character_file(device));
}
#endif

TEST(HallExport, LogFolderHoldsEverySeatLogAndTheBalances) {
  Hall hall;
  hall.CreateSeats(2);
  hall.PrepareRun(7u);
  for (int g = 0; g < 30; ++g) hall.PlayHallGame(g);
  const ScopedTempDir dir("orvelsim-export");
  HallSlump slump;
  slump.Append(0, 5);
  slump.Append(1, -12);
  // Over an earlier export of more seats: exactly this hall's files after.
  Hall bigger;
  bigger.CreateSeats(4);
  // The earlier export of four seats leaves files for seats 3 and 4, which the second export must
  // remove.
  WritePlayLogFolder(dir.path() / "logs", bigger, HallSlump{});
  WritePlayLogFolder(dir.path() / "logs", hall, slump);
  // hall.csv is a header followed by one game,balance row per slump entry.
  EXPECT_EQ(ReadAll(dir.path() / "logs" / "hall.csv"), "game,balance\n0,5\n1,-12\n");
  for (int seat = 0; seat < 2; ++seat) {
    std::ostringstream expected;
    WritePlayLogCsv(expected, hall.Log(seat));
    EXPECT_EQ(ReadAll(dir.path() / "logs" / PlayLogFileName(seat + 1)), expected.str());
  }
  EXPECT_FALSE(std::filesystem::exists(dir.path() / "logs" / PlayLogFileName(3)));
  // hall.csv plus one log per seat; no leftovers from the larger export.
  EXPECT_EQ(
      std::distance(std::filesystem::directory_iterator(dir.path() / "logs"), std::filesystem::directory_iterator()),
      3);
}

#ifndef _WIN32
// An export that fails part-way (a file size limit, as a full disk would)
// leaves the folder's earlier export untouched, not the first seats new
// and the rest old.
TEST(HallExport, AFailedLogFolderExportLeavesTheEarlierOne) {
  namespace fs = std::filesystem;
  Hall hall;
  hall.CreateSeats(8);
  hall.PrepareRun(3u);
  // Four hundred games make each seat's log much larger than hall.csv.
  for (int g = 0; g < 400; ++g) hall.PlayHallGame(g);
  const ScopedTempDir dir("orvelsim-export");
  const fs::path logs = dir.path() / "logs";
  Hall earlier;
  earlier.CreateSeats(8);
  // The unplayed hall's export is the baseline that must survive the failure.
  WritePlayLogFolder(logs, earlier, HallSlump{});
  std::vector<std::string> before;
  for (int seat = 1; seat <= 8; ++seat) before.push_back(ReadAll(logs / PlayLogFileName(seat)));

  // hall.csv fits under the limit, the seats' files do not.
  rlimit old{};
  ASSERT_EQ(getrlimit(RLIMIT_FSIZE, &old), 0);
  const auto oldHandler = std::signal(SIGXFSZ, SIG_IGN);
  rlimit low = old;
  std::ostringstream largest;
  WritePlayLogCsv(largest, hall.Log(0));
  // Half the first seat's log: hall.csv, with an empty slump, fits under it, but the seat logs do
  // not.
  low.rlim_cur = largest.str().size() / 2;
  ASSERT_EQ(setrlimit(RLIMIT_FSIZE, &low), 0);
  bool refused = false;
  try {
    WritePlayLogFolder(logs, hall, HallSlump{});
  } catch (const HallFileError& error) {
    // Only a message saying the earlier export remains counts as the expected refusal.
    refused = error.message.find("前のままです") != std::string::npos;
  }
  setrlimit(RLIMIT_FSIZE, &old);
  std::signal(SIGXFSZ, oldHandler);
  EXPECT_TRUE(refused);
  for (int seat = 1; seat <= 8; ++seat) EXPECT_EQ(ReadAll(logs / PlayLogFileName(seat)), before[seat - 1]) << seat;
  // hall.csv and eight seat logs: nothing left over from the failed attempt.
  EXPECT_EQ(std::distance(fs::directory_iterator(logs), fs::directory_iterator()), 9);
}
#endif

}  // namespace
}  // namespace orvel
