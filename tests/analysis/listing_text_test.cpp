// The listing's text, written out by hand from the layout rules: the
// paragraph, the optional name and formula lines, the heading, and rows of
// 10 + 2 + 9 + 7 + 7 + 7 + 8 + 7 + 7 + 6 = 70 characters.
#include <gtest/gtest.h>

#include <cmath>
#include <limits>
#include <string>
#include <vector>

#include "analysis/listing.h"
#include "analysis_fixtures.h"
#include "display/number_form.h"

namespace quindle {
namespace {

using testing::RunData;

// Builds the expected listing by hand and compares it character for character with what
// ListingText and ListingCsv return. The full-text tests join the paragraph, the heading and 65
// zero rows, with one row swapped in through a placeholder. The row tests instead cut the returned
// text into lines and index them by harmonic. The inputs are raw transform values, so an expected
// number is the input divided by 64, or by 128 for harmonics 0 and 64. Both functions write to the
// real parts they are given, so the arrays cannot be const.
std::string Blanks(std::size_t count) { return std::string(count, ' '); }

// The Blanks just before some line ends are trailing spaces that belong to the text, spelled out
// so that they can be seen and counted. The comparison is exact, so dropping one fails the
// full-text tests.
const std::string kParagraph =
    Blanks(12) + "The following table provides detailed information about\r\n" +
    Blanks(7) + "each of the Fourier components in your waveform.  Each harmonic\r\n" +
    Blanks(7) + "component can be represented by the sum of a sine wave and a\r\n" +
    Blanks(7) + "cosine wave.  In the table below the 'real' number is the" + Blanks(5) + "\r\n" +
    Blanks(7) + "amplitude of the cosine wave.  The 'imaginary' number is the\r\n" +
    Blanks(7) + "amplitude of the sine wave.  The magnitude of each component\r\n" +
    Blanks(7) + "is just the square root of the sum of the squares of the real\r\n" +
    Blanks(7) + "and the imaginary values.  The phase value is the number of" + Blanks(1) + "\r\n" +
    Blanks(7) + "degrees that the harmonic component is shifted from a pure" + Blanks(1) + "\r\n" +
    Blanks(7) + "cosine wave.  Harmonic 0 is the d.c. component.\r\n";

const std::string kHeading = "       Harmonic        Real       Imaginary      Magnitude       Phase\r\n";

// A row whose values all list as zero.
std::string ZeroRow(int h) {
  // Right-aligns the harmonic in two columns, so 4 becomes " 4" and 64 stays as it is. The row is
  // 70 characters plus the line end.
  const std::string number = (h < 10 ? " " : "") + std::to_string(h);
  return Blanks(10) + number + "          0.0000        0.0000         0.0000          0.0\r\n";
}

// Puts a bare "@" in place of one harmonic's row. It carries no line end, so the row that replaces
// it must bring its own "\r\n".
std::string ZeroRows(int except) {
  std::string rows;
  for (int h = 0; h <= 64; ++h) rows += h == except ? std::string("@") : ZeroRow(h);
  return rows;
}

// Needs rows that still hold an "@": without one, find gives npos and replace throws
// std::out_of_range.
std::string WithRow(std::string rows, const std::string& row) { return rows.replace(rows.find('@'), 1, row); }

// The rows of a text, from the line after the heading.
std::vector<std::string> Rows(const std::string& text) {
  std::vector<std::string> rows;
  // A text without the heading gives no rows, so callers assert the size of 65 before they index.
  std::size_t at = text.find(kHeading);
  if (at == std::string::npos) return rows;
  at += kHeading.size();
  while (at < text.size()) {
    const std::size_t end = text.find("\r\n", at);
    // A last line without its ending is still kept as a row, so the row count does not reveal a
    // missing "\r\n". The break is needed too, because npos + 2 would wrap round to 1 and the loop
    // would read the text again.
    if (end == std::string::npos) {
      rows.push_back(text.substr(at));
      break;
    }
    rows.push_back(text.substr(at, end - at));
    at = end + 2;
  }
  return rows;
}

TEST(ListingText, PureSineAtAHarmonic) {
  Coefficients real{}, imag{};
  imag[4] = 64;
  const std::string row4 = "           4          0.0000        1.0000         1.0000         90.0\r\n";
  EXPECT_EQ(ListingText(real, imag, "", ""), kParagraph + "\r\n\r\n" + kHeading + WithRow(ZeroRows(4), row4));
  // The same arrays are listed again after the first call has turned the zero real parts into
  // 0.00001, so this also shows that such parts still list as 0.0000.
  imag[4] = -64;
  const std::string negative = "           4          0.0000       -1.0000         1.0000        -90.0\r\n";
  EXPECT_EQ(ListingText(real, imag, "", ""), kParagraph + "\r\n\r\n" + kHeading + WithRow(ZeroRows(4), negative));
}

TEST(ListingText, ConstantHalfThroughTheTransform) {
  // The 128 samples of 0.5 add up to 64 in the real part of harmonic 0, and 64 / 128 lists as
  // 0.5000.
  RunData data = testing::WithTransform(testing::Constant(0.5));
  const std::string row0 = "           0          0.5000        0.0000         0.5000          0.0\r\n";
  EXPECT_EQ(ListingText(data.RealPart, data.ImagPart, "t*", "ABC"),
            kParagraph + "\r\n\r\n" + kHeading + WithRow(ZeroRows(0), row0))
      << "a name of 3 and a formula of 2 characters are not listed";
}

TEST(ListingText, NameAndFormulaLines) {
  // The shortest strings here, a name of 4 characters and a formula of 3, are each one longer than
  // those the test above expects to be left out.
  const struct {
    const char* formula;
    const char* name;
    std::string head;
  } cases[] = {
      {"", "", kParagraph},
      {"", "A.WV", Blanks(58) + "A.WV\r\n\r\n" + kParagraph},
      {"t*2", "", kParagraph + "\r\n" + Blanks(12) + "These are the components of the sampled waveform defined as\r\n" +
                      Blanks(7) + "t*2\r\n"},
      {"sin(t)", "SINE.WVE",
       Blanks(58) + "SINE.WVE\r\n\r\n" + kParagraph + "\r\n" + Blanks(12) +
           "These are the components of the sampled waveform defined as\r\n" + Blanks(7) + "sin(t)\r\n"},
  };
  for (const auto& c : cases) {
    Coefficients real{}, imag{};
    const std::string text = ListingText(real, imag, c.formula, c.name);
    // The 4 counts the two line ends between head and heading. The rows are left out of the
    // comparison, and a text that is too short fails it rather than throwing.
    EXPECT_EQ(text.substr(0, c.head.size() + 4 + kHeading.size()), c.head + "\r\n\r\n" + kHeading)
        << c.formula << " / " << c.name;
  }
}

// The row is given without its line end, as Rows returns it.
struct RowCase {
  const char* name;
  int h;
  float real, imag;  // RealPart(h), ImagPart(h)
  std::string row;
};

TEST(ListingText, RowsInEveryQuadrantAndNearZero) {
  // Phases run up to 180, with the negative real axis at +180. Harmonic 12 has parts 0.00008 and
  // 0.00005: the first would round to 0.0001, yet lists as 0.0000, while magnitude 0.000094 and
  // phase 32.0 still come from the unzeroed parts. Harmonic 13 has two parts of 0.00006, whose
  // magnitude 0.000085 rounds to 0.0001, but the phase is 0.0 instead of 45.
  const RowCase cases[] = {
      {"third quadrant", 8, -64, -64, "           8         -1.0000       -1.0000         1.4142       -135.0"},
      {"negative real axis", 9, -64, 0, "           9         -1.0000        0.0000         1.0000        180.0"},
      {"fourth quadrant", 10, 32, -55.425626f, "          10          0.5000       -0.8660         1.0000        -60.0"},
      {"second quadrant", 11, -32, 55.425626f, "          11         -0.5000        0.8660         1.0000        120.0"},
      {"d.c. divided by 128", 0, -128, 0, "           0         -1.0000        0.0000         1.0000        180.0"},
      {"harmonic 64 divided by 128", 64, 0, 64, "          64          0.0000        0.5000         0.5000         90.0"},
      {"small parts, magnitude kept", 12, 0.00512f, 0.0032f,
       "          12          0.0000        0.0000         0.0001         32.0"},
      {"magnitude below 0.00009", 13, 0.00384f, 0.00384f,
       "          13          0.0000        0.0000         0.0001          0.0"},
  };
  for (const RowCase& c : cases) {
    Coefficients real{}, imag{};
    real[static_cast<std::size_t>(c.h)] = c.real;
    imag[static_cast<std::size_t>(c.h)] = c.imag;
    const std::vector<std::string> rows = Rows(ListingText(real, imag, "", ""));
    ASSERT_EQ(rows.size(), 65u) << c.name;
    EXPECT_EQ(rows[static_cast<std::size_t>(c.h)], c.row) << c.name;
    EXPECT_EQ(c.row.size(), 70u) << c.name << ": the expected row itself is wrong";
  }
}

TEST(ListingText, ZeroRealPartsBecomeOneHundredThousandth) {
  Coefficients real{}, imag{};
  real[3] = 2.5f;
  // Negative zero compares equal to zero, so it is replaced as well.
  real[7] = -0.0f;
  imag[5] = 64;
  // The returned text is ignored; the test is about what the call leaves in the arrays.
  ListingText(real, imag, "", "");
  for (std::size_t h = 0; h < kHarmonicCount; ++h) {
    EXPECT_EQ(real[h], h == 3 ? 2.5f : 0.00001f) << h;
  }
  EXPECT_EQ(imag[5], 64) << "the imaginary parts stay as they are";
}

// Values of 100 or more, or of -10 or less, do not fit "##.####" and come
// out in the picture's overflow form, which lengthens the row.
TEST(ListingText, OverflowingValuesLengthenTheRow) {
  if (PictureText("##.####", -12.5f) != "%-12.5000") GTEST_SKIP() << "the number form has no overflow form yet";
  Coefficients real{}, imag{};
  real[2] = 7904;  // 123.5 after dividing by 64
  imag[2] = -800;  // -12.5
  const std::vector<std::string> rows = Rows(ListingText(real, imag, "", ""));
  ASSERT_EQ(rows.size(), 65u);
  // The magnitude is the root of 123.5 squared plus 12.5 squared, 124.1310. Each overflowing value
  // takes 9 characters instead of 7, so this row has 76, and the check on row 3 shows that the
  // next one is not shifted.
  EXPECT_EQ(rows[2], Blanks(10) + " 2" + Blanks(9) + "%123.5000" + Blanks(7) + "%-12.5000" + Blanks(8) + "%124.1310" +
                         Blanks(7) + "  -5.8");
  EXPECT_EQ(rows[3], ZeroRow(3).substr(0, 70));
}

TEST(ListingText, NonFiniteValuesUseThePictureForms) {
  constexpr float kInf = std::numeric_limits<float>::infinity();
  if (PictureText("##.####", kInf) != "%INF") GTEST_SKIP() << "the number form has no non-finite forms yet";
  Coefficients real{}, imag{};
  real[3] = kInf;
  real[4] = -kInf;
  real[5] = std::numeric_limits<float>::quiet_NaN();
  const std::vector<std::string> rows = Rows(ListingText(real, imag, "", ""));
  ASSERT_EQ(rows.size(), 65u);
  // "%INF" takes 4 characters and is not padded to the 7 of the picture, so the later columns move
  // left.
  EXPECT_EQ(rows[3], Blanks(10) + " 3" + Blanks(9) + "%INF" + Blanks(7) + " 0.0000" + Blanks(8) + "%INF" + Blanks(7) +
                         "   0.0");
  EXPECT_EQ(rows[4], Blanks(10) + " 4" + Blanks(9) + "%-INF" + Blanks(7) + " 0.0000" + Blanks(8) + "%INF" +
                         Blanks(7) + " 180.0");
  EXPECT_EQ(rows[5], Blanks(10) + " 5" + Blanks(9) + "%NAN" + Blanks(7) + " 0.0000" + Blanks(8) + "%NAN" + Blanks(7) +
                         "%NAN");
}

// Whatever the number form makes of them, a huge waveform's infinities and
// not-a-numbers leave 65 rows that each start with the harmonic number.
TEST(ListingText, HugeWaveformStillListsEveryRow) {
  // 3e38 is just below the largest single, about 3.4e38, so adding two such samples already
  // exceeds it.
  RunData data = testing::WithTransform(testing::Constant(3e38));
  const std::string text = ListingText(data.RealPart, data.ImagPart, "", "");
  const std::vector<std::string> rows = Rows(text);
  ASSERT_EQ(rows.size(), 65u);
  for (int h = 0; h <= 64; ++h) {
    const std::string number = (h < 10 ? " " : "") + std::to_string(h);
    // The 21 characters are the 10 + 2 + 9 before the first value, so the check does not depend on
    // how that value is written.
    EXPECT_EQ(rows[static_cast<std::size_t>(h)].substr(0, 21), Blanks(10) + number + Blanks(9)) << h;
  }
  // Checked on the text itself, because Rows accepts a last row without an ending.
  EXPECT_EQ(text.substr(text.size() - 2), "\r\n");
}

TEST(ListingCsv, HeaderAndOneLinePerHarmonic) {
  RunData data = testing::WithTransform(testing::Constant(0.5));
  data.ImagPart[4] = 64;
  data.RealPart[5] = -32;
  data.RealPart[6] = std::numeric_limits<float>::infinity();
  data.RealPart[7] = std::numeric_limits<float>::quiet_NaN();
  const std::string csv = ListingCsv(data.RealPart, data.ImagPart);
  std::vector<std::string> lines;
  for (std::size_t at = 0; at < csv.size();) {
    const std::size_t end = csv.find('\n', at);
    // Stops the test before npos + 1 wraps to 0, which would make the loop start over without end.
    ASSERT_NE(end, std::string::npos) << "a line without its ending";
    lines.push_back(csv.substr(at, end - at));
    at = end + 1;
  }
  // The header plus 65 harmonics, so harmonic h is at lines[h + 1].
  ASSERT_EQ(lines.size(), 66u);
  EXPECT_EQ(lines[0], "harmonic,real,imaginary,magnitude,phase");
  EXPECT_EQ(lines[1], "0,0.5,0,0.5,0");
  // The magnitude is not zeroed: it is that of the 0.00001 put in place of
  // a real part of 0 (9.99999975E-06 as a single), divided by 64.
  EXPECT_EQ(lines[2], "1,0,0,1.56249996e-07,0");
  // Compares a prefix of the line. The phase lies slightly above 90, which the table's one decimal
  // hides as 90.0.
  EXPECT_EQ(lines[5].substr(0, 14), "4,0,1,1,90.045") << "full precision, not the table's one decimal";
  EXPECT_EQ(lines[6], "5,-0.5,0,0.5,180");
  EXPECT_EQ(lines[7], "6,inf,0,inf,0");
  EXPECT_EQ(lines[8], "7,nan,0,nan,nan");
  // Half the magnitude of harmonic 1, since the same 0.00001 is divided by 128 here.
  EXPECT_EQ(lines[65], "64,0,0,7.8124998e-08,0");
  // ListingCsv changes the caller's zero real parts just as ListingText does.
  EXPECT_EQ(data.RealPart[1], 0.00001f);
}

}  // namespace
}  // namespace quindle
