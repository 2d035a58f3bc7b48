#include "entry/waveform_editor.h"

#include <cmath>
#include <string>
#include <string_view>

#include "display/services.h"

namespace quindle {
namespace {

constexpr int kCursorColour = 15;
constexpr int kWaveColour = 15;
constexpr int kGridColour = 2;
constexpr int kZeroLineColour = 10;
constexpr float kStep = 0.01f;

struct HelpText {
  int row, column;
  std::string_view text;
};

// Characters 26, 27, 24 and 25 are the right, left, up and down arrows.
constexpr HelpText kKeyHelp[] = {
    {23, 5, "\x1a cursor right"},  {24, 5, "\x1b cursor left"},  {23, 24, "\x18 cursor up"},
    {24, 24, "\x19 cursor down"},  {23, 43, "PgUp: cursor +1"},  {24, 43, "PgDn: cursor -1"},
    {23, 63, "Home: cursor 0"},    {24, 63, "End: autoplot "},
};

struct PaddedLine {
  std::string_view text;
  int blanks;  // printed after the text, to wipe what stood there
};

constexpr PaddedLine kCompletionLines[] = {
    {"       To enter a new wave press N.  To save the above waveform to a disk", 4},
    {"       file press S.  To take the Fast Fourier Transform of your waveform", 5},
    {"       and view its Fourier spectrum, press F.", 32},
};

std::string Padded(const PaddedLine& line) {
  return std::string(line.text) + std::string(static_cast<std::size_t>(line.blanks), ' ');
}

// The editor's state: all single precision, all 0 on entry.
struct Editor {
  Waveform& waveform;
  float X = 0;  // index of the next sample to store, 0 to 128
  float Y = 0;  // cursor value, -1 to 1
  bool segment_pending = false;
  bool autoplot = false;
  bool readout = false;
  bool GX = false;  // the cursor stands on a vertical grid line
  bool GY = false;  // the cursor stands on a horizontal grid line

  float& Sample(float index) { return waveform[static_cast<std::size_t>(index)]; }
};

// Y x 100 to the nearest integer, halves to the even neighbour.
float Hundredths(float value) {
  const float scaled = value * 100.0f;
  return std::nearbyint(scaled);
}

bool IsWhole(float value) { return std::floor(value) == value; }

void ShowKeyHelp() {
  for (const HelpText& help : kKeyHelp) {
    MoveCursor(help.row, help.column);
    PrintText(help.text, kNoNewline);
  }
  MoveCursor(1, 7);
  PrintText("E-Erase   X-Exit" + std::string(50, ' '), kNoNewline);
}

void FindGridFlags(Editor& editor) {
  const float quarter = editor.X / 4.0f;
  editor.GX = IsWhole(quarter);
  const float tenth = Hundredths(editor.Y) / 10.0f;
  editor.GY = IsWhole(tenth);
}

// Puts back what the grid shows under the cursor: a grid line, the zero line
// or the background.
void RestoreCursorPixel(const Editor& editor) {
  PlotPoint(editor.X, editor.Y, editor.GX || editor.GY ? kGridColour : 0);
  if (editor.Y == 0.0f) PlotPoint(editor.X, editor.Y, kZeroLineColour);
}

// The colour that takes back the segment from sample X-1 to sample X-2: the
// grid line or zero line it lay on when it was horizontal on one, else black.
int SegmentEraseColour(Editor& editor) {
  const float last = editor.Sample(editor.X - 1.0f);
  const float before = editor.Sample(editor.X - 2.0f);
  int colour = 0;
  if (before == last && IsWhole(Hundredths(last) / 10.0f)) colour = kGridColour;
  if (before == last && last == 0.0f) colour = kZeroLineColour;
  return colour;
}

void DrawLastSegment(Editor& editor, int colour) {
  DrawLine(editor.X - 1.0f, editor.Sample(editor.X - 1.0f), editor.X - 2.0f, editor.Sample(editor.X - 2.0f),
           colour);
}

void StepLeft(Editor& editor) {
  RestoreCursorPixel(editor);
  if (editor.X > 1.0f) DrawLastSegment(editor, SegmentEraseColour(editor));
  if (editor.X > 0.0f) {
    editor.X = editor.X - 1.0f;
    editor.Y = editor.Sample(editor.X);
  }
}

void StoreSample(Editor& editor) {
  editor.Sample(editor.X) = editor.Y;
  editor.X = editor.X + 1.0f;
  editor.segment_pending = true;
}

// Acts on one key code: an extended key's scan code, or an ordinary key's
// character code (so capital H P I Q G K M O act as the keys whose scan
// codes they share).
void ActOnKey(Editor& editor, int code) {
  editor.readout = true;
  switch (code) {
    case kScanUp:
      RestoreCursorPixel(editor);
      editor.Y = editor.Y + kStep;
      if (editor.Y > 1.0f) editor.Y = 1.0f;
      break;
    case kScanDown:
      RestoreCursorPixel(editor);
      editor.Y = editor.Y - kStep;
      if (editor.Y < -1.0f) editor.Y = -1.0f;
      break;
    case kScanPgUp:
      PlotPoint(editor.X, editor.Y);
      editor.Y = 1.0f;
      break;
    case kScanPgDn:
      PlotPoint(editor.X, editor.Y);
      editor.Y = -1.0f;
      break;
    case kScanHome:
      PlotPoint(editor.X, editor.Y);
      editor.Y = 0.0f;
      break;
    case kScanLeft:
      StepLeft(editor);
      break;
    case kScanRight:
      StoreSample(editor);
      break;
    case kScanEnd:
      editor.autoplot = true;
      break;
    default:
      editor.readout = false;
  }
}

void ShowReadout(const Editor& editor) {
  MoveCursor(1, 52);
  PrintSpaces(25);
  MoveCursor(1, 57);
  PrintText("x =", kNoNewline);
  PrintNumber(editor.X, kNoNewline);
  MoveCursor(1, 66);
  PrintText("y = ", kNoNewline);
  const float shown = Hundredths(editor.Y) / 100.0f;
  PrintNumber(shown, kNoNewline);
}

// The end of a pass: the pending segment, the readout, and under autoplot the
// rest of the samples, each with its segment and readout.
void FinishPass(Editor& editor) {
  for (;;) {
    if (editor.segment_pending && editor.X >= 2.0f) {
      DrawLastSegment(editor, kWaveColour);
      editor.segment_pending = false;
    }
    if (editor.readout) ShowReadout(editor);
    if (!(editor.autoplot && editor.X < 128.0f)) return;
    StoreSample(editor);
  }
}

void ShowCompletion() {
  MoveCursor(1, 7);
  PrintText("N-New   S-Save   F-FFT   X-Exit" + std::string(37, ' '), kNoNewline);
  SetColors(10, 0);
  SetTextViewport(22, 25);
  PrintText(Padded(kCompletionLines[0]), kNewline);
  PrintText(Padded(kCompletionLines[1]), kNewline);
  PrintText(Padded(kCompletionLines[2]), kNoNewline);
  SetColors(14, 0);
}

}  // namespace

void EditWaveform(Waveform& waveform, float& EntryStatus) {
  EntryStatus = 0;
  ShowKeyHelp();
  Editor editor{waveform};
  while (editor.X != 128.0f) {
    PlotPoint(editor.X, editor.Y, kCursorColour);
    FindGridFlags(editor);
    const std::string key = PollKey();
    const std::string upper = UpperCase(key);
    if (upper == "E") {
      EntryStatus = 1;
      return;
    }
    if (upper == std::string(1, kEsc) || upper == "X") {
      EntryStatus = 2;
      return;
    }
    ActOnKey(editor, LastCode(key));
    FinishPass(editor);
  }
  ShowCompletion();
  EntryStatus = 0;
  ResetTextViewport();
}

}  // namespace quindle
