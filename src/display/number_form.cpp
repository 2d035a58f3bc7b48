// Interim number form (plain printf rounding) until the exact one lands.
#include "display/number_form.h"

#include <cmath>
#include <cstdio>
#include <cstdlib>

namespace quindle {

std::string NumberToText(float value) {
  char text[64];
  std::snprintf(text, sizeof text, "%.7G", static_cast<double>(value));
  std::string out = text;
  if (out.rfind("0.", 0) == 0) out.erase(0, 1);
  if (out.rfind("-0.", 0) == 0) out.erase(1, 1);
  return value >= 0 ? " " + out : out;
}

std::string NumberToText(double value) {
  char text[64];
  std::snprintf(text, sizeof text, "%.16G", value);
  std::string out = text;
  return value >= 0 ? " " + out : out;
}

std::string PictureText(std::string_view picture, float value) {
  const auto point = picture.find('.');
  const int decimals = point == std::string_view::npos ? 0 : static_cast<int>(picture.size() - point - 1);
  char text[64];
  std::snprintf(text, sizeof text, "%*.*f", static_cast<int>(picture.size()), decimals, static_cast<double>(value));
  return text;
}

double TextToNumber(std::string_view text) {
  std::string copy(text);
  return std::strtod(copy.c_str(), nullptr);
}

}  // namespace quindle
