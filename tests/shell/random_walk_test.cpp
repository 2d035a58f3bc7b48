// The random walk through the whole program: first that it tells the screens
// apart (its keys depend on it), then a short walk of a few thousand keys
// with every check it makes.  The long walk is bench/bench_random_walk.
#include <gtest/gtest.h>

#include <string>

#include "analysis/listing.h"
#include "host/random_walk.h"
#include "shell_fixtures.h"

namespace quindle {
namespace {

using namespace quindle::testing;

// Each script stops on the screen to be recognized, so the recognizer is given what the program
// last drew. Several cases differ by one step only, such as a pause, a wait or an Enter, to show
// that neighbouring screens are told apart.
TEST(RandomWalk, RecognizesEachScreen) {
  // End fills the remaining samples, which finishes the waveform and brings up its menu.
  const std::string arrow = kAfterTitle + "1 1 <End> ";
  const struct {
    std::string keys;
    WalkScreen screen;
    // Cases that leave this out get a printer that works. The same L and Enter end in the printer
    // error with one failure, and back at the spectrum menu with none.
    int printer_failures = 0;
  } cases[] = {
      {kAfterTitle, WalkScreen::kMainMenu},
      {kAfterTitle + "1", WalkScreen::kProgramMenu},
      {kAfterTitle + "1 4", WalkScreen::kMainMenu},
      {kAfterTitle + "2", WalkScreen::kInformation},
      {kAfterTitle + "3", WalkScreen::kInformation},
      {kAfterTitle + "1 1", WalkScreen::kEditor},
      {arrow, WalkScreen::kWaveformMenu},
      {arrow + "S", WalkScreen::kSaveName},
      {arrow + "S ab <Enter>", WalkScreen::kWaveformMenu},
      {arrow + "F", WalkScreen::kSpectrumMenu},
      {arrow + "F <wait 1> S", WalkScreen::kSynthesis},
      {arrow + "F <wait 1> S <wait 5> P", WalkScreen::kSynthesisPaused},
      {arrow + "F <wait 1> S <wait 40>", WalkScreen::kSynthesisDone},
      {arrow + "F <wait 1> L", WalkScreen::kListingPrompt},
      {arrow + "F <wait 1> L <Enter>", WalkScreen::kPrinterError, 1},
      {arrow + "F <wait 1> L nodir/x <Enter>", WalkScreen::kPrinterError},
      {arrow + "F <wait 1> L <Enter> <wait 1>", WalkScreen::kSpectrumMenu},
      {kAfterTitle + "1 2", WalkScreen::kFormulaPrompt},
      {kAfterTitle + "1 2 \"1/(t-5)\" <Enter>", WalkScreen::kFormulaFailure},
      {kAfterTitle + "1 2 H <Enter>", WalkScreen::kFormulaHelp},
      {kAfterTitle + "1 2 H <Enter> <Down> <Down>", WalkScreen::kFormulaHelp},
      {kAfterTitle + "1 2 t <Enter>", WalkScreen::kWaveformMenu},
      {kAfterTitle + "1 3", WalkScreen::kLoadPrompt},
      {kAfterTitle + "1 3 NOPE <Enter>", WalkScreen::kFileError},
      {kAfterTitle + "1 3 NOPE <Enter> <wait 2> k", WalkScreen::kProgramMenu},
  };
  for (const auto& c : cases) {
    TestHost host(c.keys);
    // Has to be set before the run, since the script prints during it.
    host.printer.failures_left = c.printer_failures;
    RunQuindle(host);
    // Names are compared, not enum values, so that a mismatch can be read in the test's output.
    EXPECT_EQ(WalkScreenName(RecognizeScreen(host.screen())), WalkScreenName(c.screen)) << c.keys;
  }
}

// Starts from a listing that passes, then spoils one thing at a time, so each refusal has a single
// cause.
TEST(RandomWalk, IsCompleteListingWantsEveryRow) {
  Coefficients real{}, imag{};
  // One part that is not zero, so row 3 differs from the others.
  real[3] = 64;
  const std::string listing = ListingText(real, imag, "y = t", "ABC.WVE");
  std::string why;
  EXPECT_TRUE(IsCompleteListing(listing, false, why)) << why;
  EXPECT_FALSE(IsCompleteListing(listing, true, why)) << "a print-out to PRN ends with a form feed";
  EXPECT_TRUE(IsCompleteListing(listing + "\f", true, why)) << why;
  // Cuts into the end of the text, leaving the last row unfinished.
  EXPECT_FALSE(IsCompleteListing(listing.substr(0, listing.size() - 10), false, why));
  // Cuts just before the row of harmonic 64: the rows that remain are whole, but one is missing.
  EXPECT_FALSE(IsCompleteListing(listing.substr(0, listing.rfind("          64")), false, why));
  std::string broken = listing;
  // Both strings are ten blanks and two digits, so length and row count stay the same and only the
  // harmonic's number is wrong.
  broken.replace(broken.find("          17"), 12, "          71");
  EXPECT_FALSE(IsCompleteListing(broken, false, why));
}

// A few thousand keys from two seeds: no check fails, and the walk gets
// everywhere: every screen, saves that load back, listings to files and to
// the printer, and the program ended and started again.
TEST(RandomWalk, ShortWalkThroughEveryScreen) {
  for (std::uint64_t seed : {1u, 2u}) {
    RandomWalk walk(WalkOptions{.seed = seed});
    const bool passed = walk.Walk(4000);
    // Reports each failure by its own text, since the result below says only that something
    // failed.
    for (const std::string& failure : walk.failures()) ADD_FAILURE() << failure;
    EXPECT_TRUE(passed);
    const WalkStats& stats = walk.stats();
    // The exact count shows that the walk did not stop early.
    EXPECT_EQ(stats.keys, 4000u);
    // Collects the keys spent on each screen, used only in the message if too few screens were
    // reached.
    std::string visits;
    for (int s = 0; s < kWalkScreenCount; ++s) {
      visits += std::string(WalkScreenName(static_cast<WalkScreen>(s))) + " " +
                std::to_string(stats.keys_on[static_cast<std::size_t>(s)]) + ", ";
    }
    // Leaves room for two screens that a walk this short may miss.
    EXPECT_GE(stats.ScreensVisited(), kWalkScreenCount - 2) << "seed " << seed << ": " << visits;
    EXPECT_GT(stats.runs, 1u) << "the program never ended and started again";
    // A check that never ran cannot fail, so these counts show that saves, listing files and
    // print-outs were really looked at.
    EXPECT_GT(stats.saves_checked, 0u);
    EXPECT_GT(stats.listing_files_checked, 0u);
    EXPECT_GT(stats.printouts_checked, 0u);
    // Bounds the slowest single key of the walk, not its total time.
    EXPECT_LT(stats.longest_key_s, 10.0);
  }
}

}  // namespace
}  // namespace quindle
