/*
 * Runs the arrow-key and formula saves against a TestHost whose key script types the wave name,
 * then checks the files, the name, the screen and the beeps they leave. A test builds the host
 * with its keys, prepares any old file, runs the save inside host.Run and inspects the host while
 * its directory and screen still exist. The name mostly goes in as OLD.WVE, so finding it again
 * means that the save was given up or failed. The failure tests cap the file size or forbid new
 * files and work out the reports from 128 samples of one line each.
 */
#include <gtest/gtest.h>

#include "files/error_handlers.h"
#include "files/files_fixture.h"
#include "files/waveform_files.h"

namespace quindle {
namespace {

using testing::Answers;
using testing::CellColours;
using testing::CountOf;
using testing::FilesIn;
using testing::Repeated;
using testing::TestHost;

const std::string kBlankRow(80, ' ');

// Screen rows are compared 80 columns wide, so expected texts are filled up with blanks. resize
// also cuts, so a text of more than 80 characters would lose its end without notice.
std::string Padded(std::string text) {
  text.resize(80, ' ');
  return text;
}

enum class SaveKind { kArrowKeys, kFormula };

// wave_name goes into the save and comes back changed or not. ended stays empty when the code
// under host.Run returns by itself; a script that runs out of keys during the name gives 0.
struct SaveRun {
  std::string wave_name = "OLD.WVE";
  std::string formula = "y = sin(t), 2";
  ErrorHandler handler_after = nullptr;
  std::optional<int> ended;
};

// handler_after is read inside the run, right after the save, so it stays nullptr if the save ends
// the program before that. The default waveform is all zeros.
SaveRun RunSave(TestHost& host, SaveKind kind, Waveform waveform = {}) {
  SaveRun run;
  run.ended = host.Run([&] {
    testing::FreshScreen();
    if (kind == SaveKind::kArrowKeys) {
      SaveWaveform(waveform, run.wave_name);
    } else {
      SaveFormulaWaveform(waveform, run.formula, run.wave_name);
    }
    run.handler_after = CurrentErrorHandler();
  });
  return run;
}

TEST(SaveWaveform, WritesEachSampleInTheNumberFormOnItsOwnLine) {
  TestHost host("abc <Enter>");
  Waveform waveform{};
  waveform[0] = 0.5f;
  waveform[1] = -1.0f;
  const SaveRun run = RunSave(host, SaveKind::kArrowKeys, waveform);
  EXPECT_EQ(run.ended, std::nullopt);
  EXPECT_EQ(run.wave_name, "ABC.WVE");
  EXPECT_EQ(FilesIn(host), std::set<std::string>{"ABC.WVE"});
  // A number that is not negative has a blank where the minus would stand, and a blank and CR LF
  // follow the digits. The 2 samples set here and 126 zeros make 128 lines.
  EXPECT_EQ(TestHost::ReadFile(host.dir() / "ABC.WVE"), " .5 \r\n-1 \r\n" + Repeated(" 0 \r\n", 126));
}

TEST(SaveWaveform, AllZeroWaveformIs640Bytes) {
  TestHost host("z <Enter>");
  RunSave(host, SaveKind::kArrowKeys);
  const std::string bytes = TestHost::ReadFile(host.dir() / "Z.WVE");
  // A zero line is blank, 0, blank, CR, LF: 5 bytes, and 128 * 5 = 640.
  EXPECT_EQ(bytes.size(), 640u);
  EXPECT_EQ(bytes, Repeated(" 0 \r\n", 128));
}

TEST(SaveFormulaWaveform, AppendsTheFormulaWholeCommasIncluded) {
  TestHost host("abc <Enter>");
  const SaveRun run = RunSave(host, SaveKind::kFormula);
  EXPECT_EQ(run.wave_name, "ABC.WVE");
  EXPECT_EQ(TestHost::ReadFile(host.dir() / "ABC.WVE"), Repeated(" 0 \r\n", 128) + "y = sin(t), 2\r\n");
}

TEST(SaveWaveform, ReplacesAnExistingFileWhateverTheCaseOfItsName) {
  TestHost host("abc <Enter>");
  // The old content is 50 lines of 43 bytes, 2150 in all against 640 for the new one, so
  // overwriting without cutting the file would leave old text behind.
  host.WriteFile("abc.wve", Repeated("old line that is longer than the new ones\r\n", 50));
  RunSave(host, SaveKind::kArrowKeys);
  EXPECT_EQ(FilesIn(host), std::set<std::string>{"abc.wve"});
  EXPECT_EQ(TestHost::ReadFile(host.dir() / "abc.wve"), Repeated(" 0 \r\n", 128));
}

struct NameCase {
  const char* keys;
  const char* saved;  // nullptr: nothing written
  int beeps;
  const char* left_over;  // the key still waiting afterwards
};

TEST(SaveWaveform, NameEntryKeys) {
  // In the A.WVE case Enter, Backspace, the point, the comma, Space, Left and Up come to 7 beeps,
  // and a and Enter still give a name afterwards. With three Backspaces after "ab" the third finds
  // an empty name and beeps once.
  const NameCase cases[] = {
      {"abc <Enter>", "ABC.WVE", 0, ""},
      {"Z9 <Enter>", "Z9.WVE", 0, ""},
      {"ab <Backspace> c <Enter>", "AC.WVE", 0, ""},
      {"ab <Backspace> <Backspace> <Backspace> c <Enter>", "C.WVE", 1, ""},
      // Eight characters complete the name: the ninth key is left waiting.
      {"abcdefghi", "ABCDEFGH.WVE", 0, "I"},
      {"abcdefgh <Enter>", "ABCDEFGH.WVE", 0, "\r"},
      // With nothing typed, Enter and Backspace only beep; so do punctuation,
      // blanks and extended keys (Up ends in the code of "H") at any time.
      {"<Enter> <Backspace> . , <Space> <Left> <Up> a <Enter>", "A.WVE", 7, ""},
      {"a - b <F1> <Enter>", "AB.WVE", 2, ""},
      {"abc <Esc>", nullptr, 0, ""},
      {"<Esc>", nullptr, 0, ""},
  };
  for (const NameCase& c : cases) {
    TestHost host(c.keys);
    std::string wave_name = "OLD.WVE";
    std::string left_over;
    host.Run([&] {
      testing::FreshScreen();
      Waveform waveform{};
      SaveWaveform(waveform, wave_name);
      // The key is fetched inside the run, while the script still feeds the keyboard. Capitals
      // make a waiting i compare equal to I.
      left_over = UpperCase(PollKey());
    });
    const std::set<std::string> expected_files =
        c.saved == nullptr ? std::set<std::string>{} : std::set<std::string>{c.saved};
    EXPECT_EQ(FilesIn(host), expected_files) << c.keys;
    EXPECT_EQ(wave_name, c.saved == nullptr ? "OLD.WVE" : c.saved) << c.keys;
    EXPECT_EQ(CountOf(host.SoundLog(), "beep"), c.beeps) << c.keys;
    EXPECT_EQ(left_over, c.left_over) << c.keys;
  }
}

// The script runs out in the middle of the name, so the entry rows are seen
// as the user sees them while typing.
TEST(SaveWaveform, EntryRowsWhileTyping) {
  struct RowsCase {
    SaveKind kind;
    int prompt_row;
    int first_blanked_row;
  };
  for (const RowsCase& c : {RowsCase{SaveKind::kArrowKeys, 23, 22}, RowsCase{SaveKind::kFormula, 24, 23}}) {
    TestHost host("abc <Backspace>");
    const auto ended = host.Run([&] {
      testing::FreshScreen();
      // The # rows tell blanked rows from untouched ones: blanking starts one row above the prompt
      // and goes down to row 25, so row 21 survives the arrow-key save and rows 21 and 22 survive
      // the formula save.
      for (int row = 21; row <= 25; ++row) {
        MoveCursor(row, 1);
        PrintText(std::string(80, '#'), kNoNewline);
      }
      Waveform waveform{};
      std::string formula = "y = t", wave_name;
      if (c.kind == SaveKind::kArrowKeys) {
        SaveWaveform(waveform, wave_name);
      } else {
        SaveFormulaWaveform(waveform, formula, wave_name);
      }
    });
    EXPECT_EQ(ended, 0);  // the script ran out while the name was typed
    const int r = c.prompt_row;
    EXPECT_EQ(host.TextAt(1, 7, 72), "    Please enter no more than 8 letter name, or press Esc to exit       ");
    EXPECT_EQ(CellColours(host, 1, 11), std::set<int>{14});
    for (int row = 21; row < c.first_blanked_row; ++row) EXPECT_EQ(host.Row(row), std::string(80, '#')) << row;
    for (int row = c.first_blanked_row; row <= 25; ++row) {
      if (row != r) {
        EXPECT_EQ(host.Row(row), kBlankRow) << row;
      }
    }
    // The Backspace blanked column 27 + 3 and put the cursor back there.
    EXPECT_EQ(host.Row(r), Padded("         Waveform name --> AB"));
    EXPECT_EQ(host.screen().cursor_row(), r);
    EXPECT_EQ(host.screen().cursor_column(), 30);
  }
}

TEST(SaveWaveform, SavedScreenShowsTheNameInLightMagenta) {
  TestHost host("a b c <Enter>");
  RunSave(host, SaveKind::kArrowKeys);
  EXPECT_EQ(host.TextAt(1, 7, 22), "N-New   F-FFT   X-Exit");
  // The menu ends in column 28 and the name begins in 65. The 36 columns between them held part of
  // the longer entry prompt and must be blank now.
  EXPECT_EQ(host.TextAt(1, 29, 36), std::string(36, ' '));
  EXPECT_EQ(host.TextAt(1, 65, 16), "ABC.WVE         ");
  for (int column = 65; column <= 71; ++column) EXPECT_EQ(CellColours(host, 1, column), std::set<int>{13});
  EXPECT_EQ(CellColours(host, 1, 7), std::set<int>{14});
  EXPECT_EQ(host.Row(23), Padded("          Waveform is saved as ABC.WVE. To enter a new waveform press N."));
  EXPECT_EQ(CellColours(host, 23, 32), std::set<int>{10});
  EXPECT_EQ(host.Row(24), Padded("          For the Fast Fourier Transform press F.  Press X to Exit."));
  EXPECT_EQ(host.Row(25), kBlankRow);
  EXPECT_EQ(host.screen().foreground(), 14);
}

TEST(SaveFormulaWaveform, SavedScreenLeavesTheFormulaRowAlone) {
  TestHost host("abc <Enter>");
  SaveRun run;
  host.Run([&] {
    testing::FreshScreen();
    // RunSave clears the screen itself, so this test calls the save directly to have a formula on
    // row 22 first. Column 36 gives the 35 blanks expected in front of it.
    MoveCursor(22, 36);
    PrintText("y = sin(t)", kNoNewline);
    Waveform waveform{};
    SaveFormulaWaveform(waveform, run.formula, run.wave_name);
  });
  EXPECT_EQ(run.wave_name, "ABC.WVE");
  EXPECT_EQ(host.TextAt(1, 7, 22), "N-New   F-FFT   X-Exit");
  EXPECT_EQ(host.TextAt(1, 65, 7), "ABC.WVE");
  EXPECT_EQ(CellColours(host, 1, 65), std::set<int>{13});
  EXPECT_EQ(host.Row(22), Padded(std::string(35, ' ') + "y = sin(t)"));
  EXPECT_EQ(host.Row(23), kBlankRow);
  EXPECT_EQ(host.Row(24), Padded("         Waveform is saved as ABC.WVE.  To enter a new formula press N."));
  EXPECT_EQ(host.Row(25), Padded("         To take the Fast Fourier Transform press F.  Press X to Exit."));
  EXPECT_EQ(host.screen().foreground(), 14);
}

// The screen after Esc: the menu offers S-Save host; WaveName is unchanged.
TEST(SaveWaveform, EscScreens) {
  const std::string help = Padded("      To enter a new wave press N.  To save the waveform to disk press S.");
  const std::string help2 = Padded("      To take the Fast Fourier Transform press F.  Press X to Exit.");
  for (const SaveKind kind : {SaveKind::kArrowKeys, SaveKind::kFormula}) {
    TestHost host("ab <Esc>");
    const SaveRun run = RunSave(host, kind);
    EXPECT_EQ(run.wave_name, "OLD.WVE");
    EXPECT_TRUE(FilesIn(host).empty());
    // 31 characters of menu and 35 blanks cover columns 7 to 72, which takes in the place from
    // column 65 where a saved name would stand.
    EXPECT_EQ(host.TextAt(1, 7, 66), "N-New   S-Save   F-FFT   X-Exit" + std::string(35, ' '));
    EXPECT_EQ(host.Row(23), kBlankRow);
    EXPECT_EQ(host.Row(24), help);
    EXPECT_EQ(CellColours(host, 24, 7), std::set<int>{10});
    EXPECT_EQ(host.Row(25), help2);
    EXPECT_EQ(host.screen().foreground(), 14);
  }
}

// ---- Saves that fail -------------------------------------------------------------

const std::string kOldFile = "the old file\r\n";

Waveform TwelveByteSamples() {
  Waveform waveform;
  waveform.fill(-0.1234567f);  // "-.1234567 " and CR LF: 12 bytes a line
  return waveform;
}

// A save that fails keeps the old file (and no half-written one beside it),
// goes on with the program, reports to the file-error handler when no
// handler was installed, and is not shown as saved.
void ExpectFailedSaveKeptTheOldFile(TestHost& host, const SaveRun& run, const char* how) {
  EXPECT_EQ(run.ended, std::nullopt) << how;
  EXPECT_EQ(host.report(), "") << how;
  EXPECT_EQ(run.handler_after, &FileErrorHandler) << how;
  EXPECT_EQ(FilesIn(host), std::set<std::string>{"ABC.WVE"}) << how;
  EXPECT_EQ(TestHost::ReadFile(host.dir() / "ABC.WVE"), kOldFile) << how;
  EXPECT_EQ(run.wave_name, "OLD.WVE") << how;
  EXPECT_EQ(host.TextAt(1, 7, 31), "N-New   S-Save   F-FFT   X-Exit") << how;
}

TEST(SaveFailure, WriteFailingHalfWayKeepsTheOldFile) {
  for (const SaveKind kind : {SaveKind::kArrowKeys, SaveKind::kFormula}) {
    // The 200 answers after the name are there for the error reports; a script that ran out would
    // end the run, and run.ended would no longer be empty. At most 1 + 128 + 1 = 130 reports are
    // expected in these tests.
    TestHost host("abc <Enter>" + Answers(200));
    host.WriteFile("ABC.WVE", kOldFile);
    SaveRun run;
    {
      // The old file is written before this block and the limit ends with it, so the limit applies
      // to the save alone.
      const testing::FileSizeLimit limit(300);  // 25 lines fit
      // Without a working limit the save would succeed and the expectations below would mean
      // nothing, so the test stops here.
      ASSERT_TRUE(limit.active());
      run = RunSave(host, kind, TwelveByteSamples());
    }
    ExpectFailedSaveKeptTheOldFile(host, run, kind == SaveKind::kFormula ? "formula" : "arrow keys");
  }
}

TEST(SaveFailure, DirectoryRefusingNewFilesKeepsTheOldFile) {
  for (const SaveKind kind : {SaveKind::kArrowKeys, SaveKind::kFormula}) {
    TestHost host("abc <Enter>" + Answers(200));
    host.WriteFile("ABC.WVE", kOldFile);
    if (!testing::MakeReadOnly(host.dir())) GTEST_SKIP() << "permission bits do not stop this user (root)";
    const SaveRun run = RunSave(host, kind, TwelveByteSamples());
    ::chmod(host.dir().c_str(), 0700);
    ExpectFailedSaveKeptTheOldFile(host, run, "read-only directory");
    // The open and then every write of the samples (and formula) is reported.
    EXPECT_EQ(CountOf(host.SoundLog(), "beep"), 1 + 128 + (kind == SaveKind::kFormula ? 1 : 0));
  }
}

// The handler is a plain function pointer and cannot carry state, so its reports go to this
// global, which the test clears before its run.
std::vector<int> reported_errors;
HandlerAnswer ReportingHandler(int error_number) {
  reported_errors.push_back(error_number);
  return HandlerAnswer::kContinue;
}

// With a handler installed, the save leaves it in place and every write
// that follows the first failure reports host.
TEST(SaveFailure, GoesToTheInstalledHandler) {
  TestHost host("abc <Enter>");
  reported_errors.clear();
  std::string wave_name = "OLD.WVE";
  ErrorHandler after = nullptr;
  {
    const testing::FileSizeLimit limit(300);
    host.Run([&] {
      SetErrorHandler(ReportingHandler);
      Waveform waveform = TwelveByteSamples();
      SaveWaveform(waveform, wave_name);
      after = CurrentErrorHandler();
    });
  }
  EXPECT_EQ(after, &ReportingHandler);
  // 25 lines of 12 bytes fill the 300 exactly, and the other 103 writes each report kErrDiskFull.
  // The script holds no answers, since this handler asks for no key.
  EXPECT_EQ(reported_errors, std::vector<int>(128 - 25, kErrDiskFull));
  EXPECT_EQ(wave_name, "OLD.WVE");
  EXPECT_TRUE(FilesIn(host).empty());
}

}  // namespace
}  // namespace quindle
