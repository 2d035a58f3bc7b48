// Loading a waveform file: the name asked for, the samples read and plotted
// one by one, the formula line taken when there is one; and the same reading
// without a screen for batch commands.
#include <cmath>
#include <string>
#include <string_view>

#include "display/services.h"
#include "display/text_layout.h"
#include "files/error_handlers.h"
#include "files/handler_scopes.h"
#include "files/waveform_files.h"

namespace quindle {
namespace {

// A step that takes longer than this has failed: the file-error handler
// spends at least a second on every failure before it lets the step go on.
constexpr float kLongestOpen_s = 1.0f;
constexpr float kLongestRead_s = 2.0f;

std::string Padded(std::string_view text, int blanks) {
  return std::string(text) + std::string(static_cast<std::size_t>(blanks), ' ');
}

// Opens the file under the installed handler.  The open has failed when the
// handler gave it up, or when it took longer than a second; the handler's
// pause alone can measure exactly one second on the clock, so the time by
// itself would let a reported failure through.
bool OpenWaveFile(const std::string& file_name) {
  const float start_s = SecondsSinceMidnight();
  const FailureWatch watch;
  OpenForInput(file_name);
  return !watch.gave_up() && !(SecondsSince(start_s) > kLongestOpen_s);
}

void ShowLoadedWave(const std::string& FormulaText, const std::string& WaveName) {
  SetColors(14, 0);
  MoveCursor(1, 6);
  PrintText(Padded(" N-New   F-FFT   X-Exit", 50), kNoNewline);
  SetColors(13, 0);
  MoveCursor(1, 65);
  PrintText(WaveName, kNewline);
  const int length = static_cast<int>(FormulaText.size());
  if (length > 3 && length < 79) {
    MoveCursor(22, CentredColumn(41, FormulaText.size()));
    PrintText(FormulaText, kNewline);
  }
  SetColors(10, 0);
  MoveCursor(24, 1);
  PrintText(Padded("          To recall a different saved wave press N.  To take the Fast", 8), kNewline);
  PrintText(Padded("          Fourier Transform of your waveform press F.  Press X to exit.", 6), kNoNewline);
  SetColors(14, 0);
}

// ---- The batch reader's handler ------------------------------------------------

// The first failure a batch read met; 0 for none.
int batch_error = 0;

HandlerAnswer RecordingHandler(int error_number) {
  if (batch_error == 0) batch_error = error_number;
  return HandlerAnswer::kContinue;
}

}  // namespace

void LoadWaveform(Waveform& waveform, float& EntryStatus, std::string& FormulaText, std::string& WaveName) {
  EntryStatus = 0;
  MoveCursor(1, 1);
  PrintSpaces(73);
  SetErrorHandler(FileErrorHandler);
  MoveCursor(1, 6);
  PrintText("Please enter the name of your saved waveform (without the .wve extension)", kNoNewline);
  SetTextViewport(21, 25);
  MoveCursor(24, 14);
  const std::string name = InputText("Enter name e.g. SAMPLE1 --> ");
  ResetTextViewport();
  MoveCursor(1, 1);
  PrintSpaces(80);
  MoveCursor(1, 6);

  if (!OpenWaveFile(name + ".WVE")) {
    CloseFile();
    EntryStatus = 1;
    return;
  }
  float previous = 0;
  for (int i = 0; i < kSampleCount; ++i) {
    float& sample = waveform[static_cast<std::size_t>(i)];
    const float start_s = SecondsSinceMidnight();
    ReadNumber(sample);
    if (SecondsSince(start_s) > kLongestRead_s) {
      CloseFile();
      EntryStatus = 1;
      return;
    }
    if (i > 0) DrawLine(static_cast<float>(i - 1), previous, static_cast<float>(i), sample, 15);
    previous = sample;
  }
  if (!AtEndOfFile()) ReadText(FormulaText);
  CloseFile();
  WaveName = UpperCase(name) + ".WVE";
  ShowLoadedWave(FormulaText, WaveName);
}

bool ReadWaveformFile(const std::string& path, Waveform& waveform, std::string& FormulaText, std::string& why) {
  const ScopedHandler recording(RecordingHandler);
  batch_error = 0;
  Waveform samples = waveform;
  std::string formula = FormulaText;
  OpenForInput(path);
  for (std::size_t i = 0; i < samples.size() && batch_error == 0; ++i) ReadNumber(samples[i]);
  if (batch_error == 0) {
    const bool at_end = AtEndOfFile();
    if (!at_end && batch_error == 0) ReadText(formula);
  }
  CloseFile();
  if (batch_error != 0) {
    why = ErrorMessage(batch_error);
    return false;
  }
  waveform = samples;
  FormulaText = formula;
  return true;
}

}  // namespace quindle
