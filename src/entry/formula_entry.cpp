#include "entry/formula_entry.h"

#include <cmath>
#include <functional>
#include <string>
#include <string_view>

#include "display/plot_frame.h"
#include "display/services.h"
#include "display/text_layout.h"
#include "entry/formula_variable.h"
#include "formula/evaluator.h"

namespace quindle {
namespace {

constexpr int kWaveColour = 15;
constexpr int kFormulaColour = 13;
constexpr std::size_t kLongestShownFormulaText = 78;  // "y = " and the formula
constexpr std::size_t kLongestQuotedFormula = 64;      // shown after "Error in "

// The smallest double magnitude whose conversion to single precision is
// infinite: halfway between the largest float and 2^128, which rounds up.
constexpr double kSingleOverflow = 0x1.ffffffp+127;

std::string Blanks(int count) { return std::string(static_cast<std::size_t>(count), ' '); }

// Sample t of the formula: the variable written as t, a fresh copy evaluated,
// the value rounded to single precision.  False when the evaluation failed or
// the value is too large for a single; the sample is then 0.
bool ComputeFormulaSample(std::string_view formula, int t, float& sample) {
  std::string text = SubstituteVariable(formula, t);
  double result = 0;
  EvaluateFormula(text, result);
  if (!text.empty() && text.front() == '%') {
    sample = 0.0f;
    return false;
  }
  if (!(std::fabs(result) < kSingleOverflow)) {
    sample = 0.0f;
    return false;
  }
  sample = static_cast<float>(result);
  return true;
}

// Computes the samples in turn and calls after_sample(t) after each good
// one; stops at the first failure.
bool ComputeSamples(std::string_view formula, Waveform& waveform, int& failed_t,
                    const std::function<void(int)>& after_sample) {
  for (int t = 0; t < kSampleCount; ++t) {
    if (!ComputeFormulaSample(formula, t, waveform[static_cast<std::size_t>(t)])) {
      failed_t = t;
      return false;
    }
    if (after_sample) after_sample(t);
  }
  failed_t = -1;
  return true;
}

std::string ReadFormulaLine() {
  MoveCursor(1, 7);
  PrintText(" Please enter your formula, e.g. sin(2*pi*t/64).   Enter H for Help.", kNoNewline);
  SetTextViewport(22, 25);
  MoveCursor(23, 7);
  std::string line = InputLine("y = ");
  ResetTextViewport();
  return line;
}

void ClearPrompt() {
  MoveCursor(1, 7);
  PrintText(Blanks(69), kNewline);
  MoveCursor(23, 7);
  PrintText(Blanks(70), kNewline);
}

// The formula centred on row 22, when it fits there.
void ShowFormulaText(const std::string& FormulaText) {
  if (FormulaText.size() > kLongestShownFormulaText) return;
  SetColors(kFormulaColour, 0);
  MoveCursor(22, CentredColumn(41, FormulaText.size()));
  PrintText(FormulaText, kNewline);
}

// Draws each new sample's segment as the samples are computed.
bool PlotFormula(const std::string& formula, Waveform& waveform) {
  int failed_t = 0;
  return ComputeSamples(formula, waveform, failed_t, [&waveform](int t) {
    if (t == 0) return;
    const auto at = static_cast<std::size_t>(t);
    DrawLine(static_cast<float>(t - 1), waveform[at - 1], static_cast<float>(t), waveform[at], kWaveColour);
  });
}

void ShowFailure(const std::string& formula) {
  Beep();
  MoveCursor(1, 7);
  PrintText("N-New formula   X-Exit" + Blanks(47), kNoNewline);
  MoveCursor(23, 4);
  PrintText(Blanks(63), kNoNewline);
  SetColors(kFormulaColour, 0);
  if (formula.size() <= kLongestQuotedFormula) {
    MoveCursor(22, 4);
    PrintText(Blanks(74), kNewline);
    MoveCursor(22, 7);
    PrintText("Error in ", kNewline);
    MoveCursor(22, 16);
    PrintText(formula, kNewline);
  } else {
    MoveCursor(22, 7);
    PrintText("Error in formula or overflow.  Please try again." + Blanks(26), kNoNewline);
  }
  SetColors(14, 0);
}

// The failure menu: true for a new formula, false to leave.
bool AskForNewFormula() {
  for (;;) {
    const std::string key = UpperCase(PollKey());
    if (key == "N") return true;
    if (key == std::string(1, kEsc) || key == "X") return false;
  }
}

}  // namespace

bool ComputeFormulaWaveform(const std::string& formula, Waveform& waveform, int& failed_t) {
  return ComputeSamples(formula, waveform, failed_t, nullptr);
}

void EnterFormula(std::int16_t& PointCount, Waveform& waveform, float& EntryStatus, std::string& FormulaText) {
  EntryStatus = 0;
  for (;;) {
    const std::string formula = ReadFormulaLine();
    if (formula == "h" || formula == "H") {
      ShowFormulaHelp();
      DrawPlotFrame(PointCount);
      continue;
    }
    ClearPrompt();
    FormulaText = "y = " + formula;
    ShowFormulaText(FormulaText);
    SetColors(14, 0);
    if (PlotFormula(formula, waveform)) {
      MoveCursor(1, 7);
      PrintText("N-New   S-Save   F-FFT   X-Exit", kNewline);
      EntryStatus = 0;
      return;
    }
    ShowFailure(formula);
    if (!AskForNewFormula()) {
      EntryStatus = 1;
      return;
    }
    MoveCursor(22, 7);
    PrintText(Blanks(59), kNewline);
    PointCount = 128;
    DrawPlotFrame(PointCount);
  }
}

}  // namespace quindle
