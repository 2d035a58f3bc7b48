// The listing's text: the explanatory paragraph, the name and formula lines,
// the heading and one row per harmonic; and its comma-separated form.
#include "analysis/listing_text.h"

#include <algorithm>
#include <cmath>
#include <cstdio>

#include "analysis/fft.h"
#include "analysis/listing.h"
#include "display/number_form.h"

namespace quindle {
namespace {

// 180 / 3.14 as a single: the listing's degrees per radian.
constexpr float kDegreesPerRadian = 57.32484f;
// Values smaller than this in magnitude are listed as 0.
constexpr float kSmallest = 0.00009f;
constexpr int kLastHarmonic = kHarmonicCount - 1;  // 64

// leading is printed through PrintSpaces, while trailing becomes spaces joined to the text ahead
// of the line end.
struct ParagraphLine {
  int leading;
  std::string_view text;
  int trailing;
};

constexpr ParagraphLine kParagraph[] = {
    {12, "The following table provides detailed information about", 0},
    {7, "each of the Fourier components in your waveform.  Each harmonic", 0},
    {7, "component can be represented by the sum of a sine wave and a", 0},
    {7, "cosine wave.  In the table below the 'real' number is the", 5},
    {7, "amplitude of the cosine wave.  The 'imaginary' number is the", 0},
    {7, "amplitude of the sine wave.  The magnitude of each component", 0},
    {7, "is just the square root of the sum of the squares of the real", 0},
    {7, "and the imaginary values.  The phase value is the number of", 1},
    {7, "degrees that the harmonic component is shifted from a pure", 1},
    {7, "cosine wave.  Harmonic 0 is the d.c. component.", 0},
};

constexpr std::string_view kHeading[] = {"       Harmonic", "        Real", "       Imaginary", "      Magnitude",
                                         "       Phase"};

// Both comparisons are strict and fail for a NaN, so a NaN is not turned into 0.
bool IsSmall(float value) { return -kSmallest < value && value < kSmallest; }

void WriteParagraph(ListingSink& out) {
  for (const ParagraphLine& line : kParagraph) {
    out.PrintSpaces(line.leading);
    out.PrintText(std::string(line.text) + std::string(static_cast<std::size_t>(line.trailing), ' '), kNewline);
  }
}

// The fixed gaps set the columns: 10 spaces put the harmonic number in columns 11-12. A changed
// gap shifts everything to its right, so kHeading has to change with it.
void WriteRow(ListingSink& out, int h, const Component& component) {
  out.PrintSpaces(10);
  out.PrintFormatted("##", static_cast<float>(h));
  out.PrintSpaces(9);
  out.PrintFormatted("##.####", component.re);
  out.PrintSpaces(7);
  out.PrintFormatted("##.####", component.im);
  out.PrintSpaces(8);
  out.PrintFormatted("##.####", component.mag);
  out.PrintSpaces(7);
  out.PrintFormatted("####.#", component.phase);
  out.PrintText("", kNewline);
}

std::string CsvNumber(float value) {
  // NaN and infinity are spelled out because the C library's own wording for them can vary.
  if (std::isnan(value)) return "nan";
  if (std::isinf(value)) return value > 0 ? "inf" : "-inf";
  char text[32];
  // Nine significant digits are enough to read the same float back.
  std::snprintf(text, sizeof text, "%.9g", static_cast<double>(value));
  return text;
}

}  // namespace

Component ComponentOf(int h, Coefficients& RealPart, const Coefficients& ImagPart) {
  const auto index = static_cast<std::size_t>(h);
  // This also catches -0 and changes the caller's array. Scaled, 0.00001 is far below kSmallest,
  // so re is still listed as 0.
  if (RealPart[index] == 0) RealPart[index] = 0.00001f;
  const float real = RealPart[index];
  const float imag = ImagPart[index];
  const float ratio = imag / real;
  const auto angle = static_cast<float>(std::atan(static_cast<double>(ratio)));
  Component component;
  component.phase = angle * kDegreesPerRadian;
  // The arctangent covers only -90 to 90 degrees, so a negative real part needs half a turn more.
  // An imag of 0 takes the +180 branch.
  if (real < 0 && imag < 0) component.phase = component.phase - 180;
  if (real < 0 && imag >= 0) component.phase = component.phase + 180;
  // The transform is unscaled: a constant waveform of 1 sums to 128 at harmonic 0, whereas a
  // cosine of amplitude 1 at harmonics 1 to 63 sums to 64.
  const float divisor = h == 0 || h == kLastHarmonic ? 128.0f : 64.0f;
  component.re = real / divisor;
  component.im = imag / divisor;
  // Taken before the parts are cleared, so two parts of 0.00008 still give a magnitude of about
  // 0.00011.
  component.mag = Magnitude(component.re, component.im);
  if (IsSmall(component.re)) component.re = 0;
  if (IsSmall(component.im)) component.im = 0;
  if (IsSmall(component.mag)) component.phase = 0;
  // An imaginary part of -0 (the transform's sign change of a +0) makes a
  // phase of -0: listed as 0.0 like any other component on the cosine axis.
  if (component.phase == 0) component.phase = 0;
  return component;
}

void StringSink::PrintText(std::string_view text, Ending ending) {
  text_ += text;
  if (ending == kNewline) text_ += "\r\n";
}

// A negative count is raised to 0, since the cast would turn it into a huge length.
void StringSink::PrintSpaces(int count) { text_.append(static_cast<std::size_t>(std::max(count, 0)), ' '); }

void StringSink::PrintFormatted(std::string_view picture, float value) { text_ += PictureText(picture, value); }

void WriteListing(ListingSink& out, Coefficients& RealPart, const Coefficients& ImagPart,
                  const std::string& FormulaText, const std::string& WaveName) {
  // A name of three characters or fewer is left out along with its blank line.
  if (WaveName.size() > 3) {
    out.PrintSpaces(58);
    out.PrintText(WaveName, kNewline);
    out.PrintText("", kNewline);
  }
  WriteParagraph(out);
  if (FormulaText.size() > 2) {
    out.PrintText("", kNewline);
    out.PrintSpaces(12);
    out.PrintText("These are the components of the sampled waveform defined as", kNewline);
    out.PrintSpaces(7);
    out.PrintText(FormulaText, kNewline);
  }
  out.PrintText("", kNewline);
  out.PrintText("", kNewline);
  for (std::string_view piece : kHeading) out.PrintText(piece, kNoNewline);
  out.PrintText("", kNewline);
  // ComponentOf finishes its change to RealPart[h] before the row is written.
  for (int h = 0; h <= kLastHarmonic; ++h) WriteRow(out, h, ComponentOf(h, RealPart, ImagPart));
}

std::string ListingText(Coefficients& RealPart, Coefficients& ImagPart, const std::string& FormulaText,
                        const std::string& WaveName) {
  StringSink sink;
  WriteListing(sink, RealPart, ImagPart, FormulaText, WaveName);
  return sink.text();
}

// Running this after ListingText on the same arrays gives the same values, because a replaced zero
// is no longer 0.
std::string ListingCsv(Coefficients& RealPart, Coefficients& ImagPart) {
  std::string csv = "harmonic,real,imaginary,magnitude,phase\n";
  for (int h = 0; h <= kLastHarmonic; ++h) {
    const Component component = ComponentOf(h, RealPart, ImagPart);
    csv += std::to_string(h) + ',' + CsvNumber(component.re) + ',' + CsvNumber(component.im) + ',' +
           CsvNumber(component.mag) + ',' + CsvNumber(component.phase) + '\n';
  }
  return csv;
}

}  // namespace quindle
