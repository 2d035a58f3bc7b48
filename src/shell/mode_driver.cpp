/*
 * Runs one input mode from data entry to leaving it. RunMode owns a ModeRun and passes its parts
 * to the entry, save and spectrum functions, which share the waveform and the two strings through
 * it. RunEntry and PollWaveformMenu turn statuses and keys into enums, and RunMode's two nested
 * loops act on them: the outer starts a new entry, the inner alternates between the waveform menu
 * and the spectrum. Leaving at either level returns to the caller.
 */
#include "shell/mode_driver.h"

#include <cmath>
#include <cstdint>
#include <string>

#include "analysis/spectrum.h"
#include "display/plot_frame.h"
#include "display/services.h"
#include "display/text_layout.h"
#include "display/waveform.h"
#include "entry/formula_entry.h"
#include "entry/waveform_editor.h"
#include "files/waveform_files.h"

namespace quindle {
namespace {

enum class InputMode { kArrowKeys, kFormula, kDiskFile };

// The data one mode run owns, created when the run starts and released when
// the user leaves: nothing survives from one run to the next.
struct ModeRun {
  Waveform waveform{};
  Coefficients real_part{};
  Coefficients imag_part{};
  std::int16_t point_count = 128;
  // Carried over from one entry to the next without a reset, so each entry function must write it
  // before returning.
  float entry_status = 0;
  std::string wave_name;
  std::string formula_text;
};

// What the entry operation's status asks the driver to do next.
enum class AfterEntry { kWaveformMenu, kNewEntry, kLeave };

// The status codes differ by mode: 1 asks for a new entry with the arrow keys but leaves the mode
// in the other two, where 2 has no meaning of its own. The float comparisons are exact because
// small whole numbers are held exactly.
AfterEntry RunEntry(InputMode mode, ModeRun& run) {
  switch (mode) {
    case InputMode::kArrowKeys:
      EditWaveform(run.waveform, run.entry_status);
      if (run.entry_status == 1) return AfterEntry::kNewEntry;
      if (run.entry_status == 2) return AfterEntry::kLeave;
      return AfterEntry::kWaveformMenu;
    case InputMode::kFormula:
      EnterFormula(run.point_count, run.waveform, run.entry_status, run.formula_text);
      return run.entry_status == 1 ? AfterEntry::kLeave : AfterEntry::kWaveformMenu;
    case InputMode::kDiskFile:
      LoadWaveform(run.waveform, run.entry_status, run.formula_text, run.wave_name);
      return run.entry_status == 1 ? AfterEntry::kLeave : AfterEntry::kWaveformMenu;
  }
  return AfterEntry::kLeave;
}

// Does nothing for kDiskFile; PollWaveformMenu already ignores S in that mode.
void Save(InputMode mode, ModeRun& run) {
  if (mode == InputMode::kArrowKeys) SaveWaveform(run.waveform, run.wave_name);
  if (mode == InputMode::kFormula) SaveFormulaWaveform(run.waveform, run.formula_text, run.wave_name);
}

// What the waveform menu's keys ask for.
enum class MenuChoice { kNew, kLeave, kSpectrum };

// Returns only for a key that leaves the menu. Saving stays in the loop, and an empty string or an
// unknown key just polls again.
MenuChoice PollWaveformMenu(InputMode mode, ModeRun& run) {
  for (;;) {
    const std::string key = UpperCase(PollKey());
    if (key == "N") return MenuChoice::kNew;
    if (key == std::string(1, kEsc) || key == "X") return MenuChoice::kLeave;
    if (key == "F") return MenuChoice::kSpectrum;
    if (key == "S" && mode != InputMode::kDiskFile) Save(mode, run);
  }
}

void RunMode(InputMode mode) {
  ModeRun run;
  for (;;) {
    // Only the strings are cleared for a new entry. The samples stay in run.waveform, so the entry
    // function receives the previous waveform.
    run.formula_text.clear();
    run.wave_name.clear();
    DrawPlotFrame(run.point_count);
    const AfterEntry after = RunEntry(mode, run);
    if (after == AfterEntry::kLeave) return;
    if (after == AfterEntry::kNewEntry) continue;
    for (;;) {
      const MenuChoice choice = PollWaveformMenu(mode, run);
      // Leaves only the inner loop; the outer one then clears the strings, redraws the frame and
      // starts entry again.
      if (choice == MenuChoice::kNew) break;
      if (choice == MenuChoice::kLeave) return;
      if (ShowSpectrum(run.point_count, run.waveform, run.real_part, run.imag_part, run.formula_text,
                       run.wave_name) == SpectrumOutcome::kLeaveMode) {
        return;
      }
      RedrawWaveformView(run.waveform, run.formula_text, run.wave_name);
    }
  }
}

}  // namespace

void RunArrowKeyMode() { RunMode(InputMode::kArrowKeys); }
void RunFormulaMode() { RunMode(InputMode::kFormula); }
void RunDiskFileMode() { RunMode(InputMode::kDiskFile); }

void RedrawWaveformView(Waveform& waveform, std::string& FormulaText, std::string& WaveName) {
  std::int16_t point_count = 128;
  DrawPlotFrame(point_count);
  SetColors(14, 0);
  MoveCursor(1, 7);
  // Both menu texts are padded to 68 characters (31 + 37 and 22 + 46), so either covers columns 7
  // to 74 whole. The name at column 65 falls within that padding and must be printed after it.
  if (WaveName.empty()) {
    PrintText("N-New   S-Save   F-FFT   X-Exit" + std::string(37, ' '), kNoNewline);
  } else {
    PrintText("N-New   F-FFT   X-Exit" + std::string(46, ' '), kNoNewline);
    SetColors(13, 0);
    MoveCursor(1, 65);
    PrintText(WaveName, kNewline);
  }
  // Only formulas of 4 to 77 characters are shown; shorter or longer ones are left out of the
  // view.
  if (FormulaText.size() > 3 && FormulaText.size() < 78) {
    SetColors(13, 0);
    MoveCursor(22, CentredColumn(41, FormulaText.size()));
    PrintText(FormulaText, kNewline);
  }
  // 128 samples make 127 segments, so t stops at 126 and t + 1 never passes index 127. Sample
  // numbers and values go in as coordinates, relying on the scale in force after DrawPlotFrame.
  for (int t = 0; t < 127; ++t) {
    DrawLine(static_cast<float>(t), waveform[static_cast<std::size_t>(t)], static_cast<float>(t + 1),
             waveform[static_cast<std::size_t>(t + 1)], 15);
  }
}

}  // namespace quindle
