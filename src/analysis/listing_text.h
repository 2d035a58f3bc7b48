// The text of the component listing, written through a sink so that the
// same code fills a file (ListComponents) or a string (ListingText).
//
//   Component       one harmonic's listed values: re, im, mag, phase
//   ComponentOf     computes them (and replaces a RealPart(h) of 0 by 0.00001)
//   ListingSink     where the text goes: PrintText, PrintSpaces, PrintFormatted
//   StringSink      a sink that collects the text in a string
//   WriteListing    the paragraph, name and formula lines, heading and 65 rows
#pragma once

#include <string>
#include <string_view>

#include "display/screen.h"
#include "display/waveform.h"

namespace quindle {

struct Component {
  float re = 0;     // the cosine amplitude
  float im = 0;     // the sine amplitude
  float mag = 0;    // sqrt(re^2 + im^2)
  float phase = 0;  // degrees from the cosine axis towards the sine axis
};

Component ComponentOf(int h, Coefficients& RealPart, const Coefficients& ImagPart);

class ListingSink {
 public:
  virtual ~ListingSink() = default;
  // A line ending is carriage return and line feed.
  virtual void PrintText(std::string_view text, Ending ending) = 0;
  virtual void PrintSpaces(int count) = 0;
  virtual void PrintFormatted(std::string_view picture, float value) = 0;
};

class StringSink final : public ListingSink {
 public:
  void PrintText(std::string_view text, Ending ending) override;
  void PrintSpaces(int count) override;
  void PrintFormatted(std::string_view picture, float value) override;
  const std::string& text() const { return text_; }

 private:
  std::string text_;
};

void WriteListing(ListingSink& out, Coefficients& RealPart, const Coefficients& ImagPart,
                  const std::string& FormulaText, const std::string& WaveName);

}  // namespace quindle
