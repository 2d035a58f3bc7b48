// Saving a waveform: the name typed key by key, the file written through the
// channel, and the screen the waveform menu goes on with.
#include <optional>
#include <string>
#include <string_view>

#include "display/services.h"
#include "files/error_handlers.h"
#include "files/handler_scopes.h"
#include "files/waveform_files.h"

namespace quindle {
namespace {

constexpr int kLongestName = 8;
constexpr int kNameColumn = 28;  // where the first character of the name goes

// Where each save asks for the name.
struct NameEntryRows {
  int viewport_top;  // the text viewport runs from here to row 25
  int prompt_row;
};
constexpr NameEntryRows kArrowKeyRows{22, 23};
constexpr NameEntryRows kFormulaRows{23, 24};  // row 22 holds the formula

std::string Padded(std::string_view text, int blanks) {
  return std::string(text) + std::string(static_cast<std::size_t>(blanks), ' ');
}

void PrintAt(int row, int column, std::string_view text, Ending ending) {
  MoveCursor(row, column);
  PrintText(text, ending);
}

bool IsNameCharacter(const std::string& key) {
  return key.size() == 1 && ((key[0] >= 'A' && key[0] <= 'Z') || (key[0] >= '0' && key[0] <= '9'));
}

// Asks for a name of one to eight letters and digits, in capitals.  Nothing
// when the user presses Esc.
std::optional<std::string> EnterName(const NameEntryRows& rows) {
  ResetTextViewport();
  SetColors(14, 0);
  PrintAt(1, 7, Padded("    Please enter no more than 8 letter name, or press Esc to exit", 7), kNewline);
  SetTextViewport(rows.viewport_top, kTextRows);
  MoveCursor(kTextRows, 1);
  for (int row = rows.viewport_top; row <= kTextRows; ++row) PrintText("", kNewline);
  PrintAt(rows.prompt_row, 1, "         Waveform name -->", kNewline);
  MoveCursor(rows.prompt_row, kNameColumn);

  std::string name;
  while (static_cast<int>(name.size()) < kLongestName) {
    const std::string key = UpperCase(WaitForKey());
    if (key == std::string(1, kEnter) && !name.empty()) break;
    if (key == std::string(1, kEsc)) return std::nullopt;
    if (IsNameCharacter(key)) {
      PrintText(key, kNoNewline);
      name += key;
    } else if (key == std::string(1, kBackspace) && !name.empty()) {
      // The last character stands in column 27 + n.
      const int column = kNameColumn - 1 + static_cast<int>(name.size());
      PrintAt(rows.prompt_row, column, " ", kNewline);
      MoveCursor(rows.prompt_row, column);
      name.pop_back();
    } else {
      Beep();
    }
  }
  return name;
}

// Writes the samples, and the formula when there is one, to the file.  A
// save with no handler installed yet reports to the file-error handler
// instead of ending the program (and the waveform with it); that handler
// stays installed, as a load would have left it.  Returns false when the
// handler had to give up an operation, so that the file was not written.
bool WriteWaveformFile(const std::string& file_name, const Waveform& waveform, const std::string* formula) {
  if (CurrentErrorHandler() == nullptr) SetErrorHandler(FileErrorHandler);
  const FailureWatch watch;
  OpenForOutput(file_name);
  for (const float sample : waveform) PrintNumberToFile(sample, kNewline);
  if (formula != nullptr) PrintTextToFile(*formula, kNewline);
  CloseFile();
  return !watch.gave_up();
}

// ---- The screens the waveform menu goes on with -----------------------------

void ShowSavedArrowKeyWave(const std::string& WaveName) {
  ResetTextViewport();
  PrintAt(1, 7, Padded("N-New   F-FFT   X-Exit", 45), kNewline);
  SetColors(13, 0);
  PrintAt(1, 65, WaveName, kNewline);
  SetColors(10, 0);
  PrintAt(23, 7, Padded("    Waveform is saved as", 1), kNewline);
  PrintAt(23, 32, WaveName, kNewline);
  PrintAt(23, 32 + static_cast<int>(WaveName.size()), ". To enter a new waveform press N.", kNewline);
  PrintAt(24, 7, "    For the Fast Fourier Transform press F.  Press X to Exit.", kNoNewline);
  SetColors(14, 0);
}

void ShowUnsavedArrowKeyWave() {
  ResetTextViewport();
  PrintAt(1, 7, Padded("N-New   S-Save   F-FFT   X-Exit", 35), kNewline);
  SetColors(10, 0);
  PrintAt(23, 1, Padded("", 38), kNoNewline);
  PrintAt(24, 7, "To enter a new wave press N.  To save the waveform to disk press S.", kNewline);
  PrintAt(25, 7, "To take the Fast Fourier Transform press F.  Press X to Exit.", kNoNewline);
  SetColors(14, 0);
}

void ShowSavedFormulaWave(const std::string& WaveName) {
  ResetTextViewport();
  PrintAt(1, 7, Padded("N-New   F-FFT   X-Exit", 45), kNewline);
  SetColors(13, 0);
  PrintAt(1, 65, WaveName, kNewline);
  SetColors(10, 0);
  PrintAt(23, 1, Padded("", 38), kNoNewline);
  PrintAt(24, 7, Padded("   Waveform is saved as", 1), kNewline);
  PrintAt(24, 31, WaveName, kNewline);
  PrintAt(24, 31 + static_cast<int>(WaveName.size()), ".  To enter a new formula press N.", kNewline);
  PrintAt(25, 7, "   To take the Fast Fourier Transform press F.  Press X to Exit.", kNoNewline);
  SetColors(14, 0);
}

void ShowUnsavedFormulaWave() {
  ResetTextViewport();
  PrintAt(1, 7, Padded("N-New   S-Save   F-FFT   X-Exit", 35), kNewline);
  SetColors(10, 0);
  PrintAt(24, 7, "To enter a new wave press N.  To save the waveform to disk press S.", kNewline);
  PrintAt(25, 7, "To take the Fast Fourier Transform press F.  Press X to Exit.", kNoNewline);
  SetColors(14, 0);
}

}  // namespace

// A save that failed is not announced as saved and leaves WaveName as it
// was, so the menu keeps S-Save and the user can try another name.
void SaveWaveform(Waveform& waveform, std::string& WaveName) {
  const std::optional<std::string> name = EnterName(kArrowKeyRows);
  if (!name || !WriteWaveformFile(*name + ".WVE", waveform, nullptr)) {
    ShowUnsavedArrowKeyWave();
    return;
  }
  WaveName = *name + ".WVE";
  ShowSavedArrowKeyWave(WaveName);
}

void SaveFormulaWaveform(Waveform& waveform, std::string& FormulaText, std::string& WaveName) {
  const std::optional<std::string> name = EnterName(kFormulaRows);
  if (!name) {
    ShowUnsavedFormulaWave();
    return;
  }
  const std::string previous_name = WaveName;
  WaveName = *name + ".WVE";
  if (!WriteWaveformFile(WaveName, waveform, &FormulaText)) {
    WaveName = previous_name;
    ShowUnsavedFormulaWave();
    return;
  }
  ShowSavedFormulaWave(WaveName);
}

}  // namespace quindle
