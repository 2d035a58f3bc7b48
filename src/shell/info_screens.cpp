/*
 * Shows two full-screen pages of fixed text and holds each until a key is pressed. Both start with
 * DrawPageHead, which clears the screen, draws the product name and the prompt, and leaves colours
 * and cursor ready for the heading. The text then goes out line by line from a constant table, so
 * where a line lands depends on how many were printed before it. Nothing is kept between calls,
 * and the caller has to redraw its own screen afterwards.
 */
#include "shell/info_screens.h"

#include <cstdint>
#include <string_view>

#include "display/lettering.h"
#include "display/services.h"
#include "shell/program.h"

namespace quindle {
namespace {

// Printed from row 4, just below the heading, so the 19 entries end on row 22. The empty first
// entry makes the gap under the heading. Each entry is one screen row with its margin typed in;
// rewording a paragraph means breaking its lines again by hand.
constexpr std::string_view kInstructions[] = {
    "",
    "      QUINDLE provides an easy way to find the spectral content of a wave-",
    "      form or data set using the Fast Fourier Transform (FFT).  A novel",
    "      feature is the ease with which you can enter your data.  This can be ",
    "      done by selecting one of three options from the Program Menu.",
    "",
    "      The first option lets you easily enter 128 data points using the ",
    "      arrow keys of your keyboard.  After entering your data you can save",
    "      it to a disk file.  The second option lets you enter your data as a",
    "      mathematical function of a single variable, t.  The third option lets",
    "      you enter data that is stored in a disk file.  This disk file can",
    "      be created by using the Save command after your data is entered",
    "      using one of the first two options.  The disk file can also be ",
    "      created by another program (such as a text editor).  The disk file ",
    "      is simply an ASCII list of 128 numbers, each followed by a carriage",
    "      return.  The file name must have a .wve extension.       ",
    "",
    "      QUINDLE is limited to performing 128 point transforms.  Please see ",
    "      the Author's Note for information about a 1024 point version. ",
};

// Rows 5 to 24: how the program came about; that it may be given away and
// that a 1024-point edition can be ordered; the address; a closing line.
constexpr std::string_view kAuthorNote[] = {
    "    QUINDLE began as a teaching aid.  Students entering a waveform into a",
    "    spectrum analyser spent more time on the data than on the spectrum, so",
    "    the aim was a program in which a waveform could be drawn with the",
    "    arrow keys, typed as a formula or read from a file in seconds, and its",
    "    Fourier components seen at once: as a bar chart, as a synthesis that",
    "    rebuilds the wave harmonic by harmonic, and as a table that can be",
    "    printed.  It has been used in classrooms and laboratories since.",
    "",
    "    This program may be copied and given away freely, provided that no",
    "    charge is made for it and that it is passed on unchanged.  An enhanced",
    "    edition performs 1024 point transforms, plots the phase spectrum, and",
    "    reads and writes longer data files.  It can be ordered for $25.00 (plus",
    "    $3.00 postage and handling) from the address below.  Please state the",
    "    disk size you need.",
    "",
    "                                QUINDLE Software",
    "                                P.O. Box 1128",
    "                                Springfield",
    "                                USA",
};
// Kept out of kAuthorNote because it is printed without a line end. The table's 19 entries fill
// rows 5 to 23, which puts this line on row 24; one more entry would push it down a row.
constexpr std::string_view kAuthorNoteClosing =
    "    Thank you for using QUINDLE.  Comments and suggestions are welcome.";

// Only the prompt's x differs between the pages. Its 21 characters at a step of 8 take 168 pixels,
// so from 415 it runs to 583.
void DrawPageHead(int press_any_key_x) {
  ClearScreen();
  DrawProductName();
  std::int16_t x = static_cast<std::int16_t>(press_any_key_x);
  std::int16_t y = 340;
  DrawStyledText8x8("Press any key to exit", x, y, 8, 0, 14);
  // These two calls come last because the callers print their heading at once, in these colours,
  // from row 3, column 34.
  SetColors(10, 0);
  MoveCursor(3, 34);
}

}  // namespace

void ShowInstructions() {
  DrawPageHead(415);
  PrintText("Instructions", kNewline);
  for (std::string_view line : kInstructions) PrintText(line, kNewline);
  WaitForKey();
}

void ShowAuthorNote() {
  DrawPageHead(425);
  PrintText("Author's Note", kNewline);
  // Uses up row 4, as this table has no empty first entry of its own.
  PrintText("", kNewline);
  for (std::string_view line : kAuthorNote) PrintText(line, kNewline);
  PrintText(kAuthorNoteClosing, kNoNewline);
  WaitForKey();
}

}  // namespace quindle
