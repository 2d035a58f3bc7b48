#include <string>
#include <string_view>

#include "display/services.h"
#include "entry/formula_entry.h"

namespace quindle {
namespace {

// The help text on the formula language, 44 lines printed from column 8.
constexpr std::string_view kHelpLines[] = {
    "  Please enter your formula as a function of the variable, t.  Your",
    "formula will be evaluated and plotted for integer values of t from",
    "0 to 127.  The following functions and operators are supported:",
    "",
    "ABS      Absolute Value          AND       Logical AND",
    "ARCCOS   Arc Cosine              ARCCOSH   Arc Hyperbolic Cosine",
    "ARCCOT   Arc Cotangent           ARCCOTH   Arc Hyperbolic Cotangent",
    "ARCCSC   Arc Cosecant            ARCCSCH   Arc Hyperbolic Cosecant",
    "ARCTANH  Arc Hyperbolic Tangent  ARCSEC    Arc Secant",
    "ARCSECH  Arc Hyperbolic Secant   ARCSIN    Arc Sine",
    "ARCSINH  Arc Hyperbolic Sine     ATN       Arc Tangent",
    "CLG      Common Log (base 10)    COS       Cosine",
    "COT      Cotangent               COTH      Hyperbolic Cotangent",
    "CSC      Cosecant                CSCH      Hyperbolic Cosecant",
    "EXP      Exp                     LOG       Natural Log (base e)",
    "NOT      Logical NOT             OR        Logical OR",
    "SINH     Hyperbolic Sine         SECH      Hyperbolic Secant",
    "SEC      Secant                  SIN       Sine",
    "SQR      Square Root             TAN       Tangent",
    "TANH     Hyperbolic Tangent      !         Factorial",
    "^        Exponentiation          *         Multiplication",
    "/        Division                +         Addition",
    "-        Subtraction             >         Greater than",
    "<        Less than               =         Equal",
    "",
    "  QUINDLE also recognizes the constants pi and e.",
    "",
    "  Logical operations take the value of -1 when true, and 0 when",
    "false.  For example, the following formula would take the value",
    "of 0 for t greater than or equal to 64 and the value of -t/64 for",
    "t less than 64:",
    "                      y = (t<64) * t/64",
    "",
    "  Sine waves corresponding to the harmonics of the Fourier series",
    "are represented by:",
    "                     y = SIN(2*pi*h*t/128)",
    "",
    "where h is the harmonic number (you must substitute a number for",
    "the letter h in the above expression.)",
    "",
    "  Once you have entered your formula, you can save your formula",
    "and the resultant waveform to a disk file by selecting the S",
    "option from the menu.",
    "                           --END--",
};
constexpr int kHelpLineCount = static_cast<int>(std::size(kHelpLines));
static_assert(kHelpLineCount == 44);

// Line n (1-based) as stored: blanks after the text up to 66 characters, 67
// for lines 1 to 11.
std::string HelpLine(int n) {
  const std::size_t width = n <= 11 ? 67 : 66;
  std::string line(kHelpLines[n - 1]);
  if (line.size() < width) line.append(width - line.size(), ' ');
  return line;
}

constexpr int kPageLines = 20;  // rows 3 to 22 show the lines ending at top

// What a key does in the help: leave, back to the first page, scroll one
// line, or nothing.
enum class HelpKey { kNone, kLeave, kTop, kScroll };

HelpKey ReadHelpKey(const std::string& key) {
  std::string upper = UpperCase(key);
  if (key == std::string{'\0', static_cast<char>(kScanPgUp)}) upper = "T";
  if (key == std::string{'\0', static_cast<char>(kScanDown)} || upper == "D" || upper == std::string(1, kEnter)) {
    upper = " ";
  }
  if (upper == std::string(1, kEsc) || upper == "Q" || upper == "X") return HelpKey::kLeave;
  if (upper == "T") return HelpKey::kTop;
  if (upper == " ") return HelpKey::kScroll;
  return HelpKey::kNone;
}

void DrawFirstPageFrame() {
  ResetTextViewport();
  SetColors(14, 0);
  ClearScreen();
  MoveCursor(23, 7);
  PrintText(std::string(16, ' '), kNoNewline);
  MoveCursor(1, 7);
  PrintText(std::string(68, ' '), kNoNewline);
  MoveCursor(1, 41);
  PrintSpaces(7);
  PrintText("\x19-Scroll   T-Top   X-Exit", kNewline);
  SetTextViewport(3, 23);
}

// At the last line the hint loses "Scroll": printed over it in colour 13.
void ShowEndHint() {
  ResetTextViewport();
  SetColors(13, 0);
  MoveCursor(1, 41);
  PrintSpaces(7);
  PrintText("           T-Top   X-Exit", kNewline);
  SetTextViewport(3, 23);
}

// Draws the page that ends with line top (the first page for top 0) and
// returns the new top.
int ShowHelpPage(int top) {
  if (top == 0) DrawFirstPageFrame();
  if (top == kHelpLineCount) ShowEndHint();
  SetColors(10, 0);
  if (top == 0) {
    MoveCursor(3, 1);
    for (int n = 1; n <= kPageLines; ++n) {
      PrintSpaces(7);
      PrintText(HelpLine(n), kNewline);
    }
    return kPageLines;
  }
  // The newline on the viewport's bottom row scrolls rows 3-23 up by one.
  MoveCursor(23, 1);
  PrintSpaces(7);
  PrintText(HelpLine(top), kNewline);
  return top;
}

}  // namespace

void ShowFormulaHelp() {
  int top = 0;
  const int last = kHelpLineCount;
  for (;;) {
    top = ShowHelpPage(top);
    HelpKey action = HelpKey::kNone;
    while (action == HelpKey::kNone || (action == HelpKey::kScroll && top >= last)) {
      action = ReadHelpKey(PollKey());
    }
    if (action == HelpKey::kLeave) break;
    top = action == HelpKey::kTop ? 0 : top + 1;
  }
  SetColors(14, 0);
  ResetTextViewport();
}

}  // namespace quindle
