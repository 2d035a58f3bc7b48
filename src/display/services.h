// The services every screen of QUINDLE draws, prints, waits, sounds and
// reads and writes files through.  One screen, one keyboard, one file
// channel, one installed error handler: module state, attached to a host
// once with AttachHost.
//
//   screen and text   SetScreenMode SetColors ClearScreen MoveCursor PrintText
//                     PrintNumber PrintSpaces PrintFormatted SetTextViewport
//   graphics          SetViewport SetWorldWindow DrawLine PlotPoint
//   keyboard, sound   PollKey InputText InputLine PlayTone Beep
//   clock             SecondsSinceMidnight Delay CurrentDate
//   file channel      OpenForInput OpenForOutput ReadNumber ReadText AtEndOfFile
//                     CloseFile SetErrorHandler CurrentErrorHandler, and the
//                     ...ToFile print forms
//   ending            EndProgram
#pragma once

#include <cstdint>
#include <optional>
#include <string>
#include <string_view>

#include "display/number_form.h"
#include "display/platform.h"
#include "display/screen.h"

namespace quindle {

// ---- Attaching a host -------------------------------------------------------
// Starts the services afresh on a host: a new screen, no file open, no error
// handler, no tone sounding.  The host objects must outlive the run.
void AttachHost(Platform& platform, FileSystem& files, PrinterPort& printer);
Screen& TheScreen();

// ---- Ending the program -----------------------------------------------------
// Thrown to end the program from wherever it is; the host's entry catches it.
struct ProgramEnd {
  int status = 0;
  std::string report;  // said on standard error when not empty
};
[[noreturn]] void EndProgram(int status, std::string report = {});

// ---- Screen and text --------------------------------------------------------
void SetScreenMode(int mode);
void SetColors(int foreground, int background);
void ClearScreen();
void MoveCursor(int row, int column);
void PrintText(std::string_view text, Ending ending);
void PrintNumber(float value, Ending ending);
void PrintSpaces(int count);
void PrintFormatted(std::string_view picture, float value);
void SetTextViewport(int top_row, int bottom_row);
void ResetTextViewport();

// ---- Graphics -----------------------------------------------------------------
void SetViewport(int x1_px, int y1_px, int x2_px, int y2_px, std::optional<int> fill,
                 std::optional<int> border);
void SetWorldWindow(float x1, float y1, float x2, float y2);
void ResetWorldWindow();
void DrawLine(float x1, float y1, float x2, float y2, int attribute, LineKind kind = LineKind::kLine,
              std::uint16_t style = kSolid);
void PlotPoint(float x, float y);  // erases: sets attribute 0
void PlotPoint(float x, float y, int attribute);

// ---- Keyboard and sound -------------------------------------------------------
// Key strings: "" (none), one character, or a zero character and a scan code.
inline constexpr int kScanHome = 71, kScanUp = 72, kScanPgUp = 73, kScanLeft = 75,
                     kScanRight = 77, kScanEnd = 79, kScanDown = 80, kScanPgDn = 81;
inline constexpr char kEnter = 13, kEsc = 27, kBackspace = 8;

std::string PollKey();
// Waits for a key (a loop on PollKey) and returns it.
std::string WaitForKey();
// The key string in capitals (only ASCII letters change).
std::string UpperCase(std::string_view key);
// The code of the key string's last character, 0 for no key.
int LastCode(std::string_view key);

// One line typed with echo and Backspace, after the prompt; the item ends at
// a comma and loses leading and trailing blanks; a line of more items is
// refused with "?Redo from start".
std::string InputText(std::string_view prompt);
// As InputText, the whole line being the result, commas included.
std::string InputLine(std::string_view prompt);

void PlayTone(float frequency_hz, float duration_ticks);
void Beep();

// ---- Clock --------------------------------------------------------------------
float SecondsSinceMidnight();
// Seconds passed since a SecondsSinceMidnight reading, across midnight too.
float SecondsSince(float start_s);
void Delay(float seconds);
std::string CurrentDate();

// ---- Files and printer ----------------------------------------------------------
enum class HandlerAnswer { kRetry, kContinue };
using ErrorHandler = HandlerAnswer (*)(int error_number);

inline constexpr int kErrDeviceTimeout = 24, kErrDeviceFault = 25, kErrOutOfPaper = 27,
                     kErrBadFileNumber = 52, kErrFileNotFound = 53, kErrDeviceIo = 57,
                     kErrDiskFull = 61, kErrPastEnd = 62, kErrBadFileName = 64,
                     kErrDeviceUnavailable = 68, kErrPermission = 70, kErrDiskNotReady = 71,
                     kErrPathFileAccess = 75, kErrPathNotFound = 76;
// The message of an error number ("File not found").
std::string ErrorMessage(int error_number);

void SetErrorHandler(ErrorHandler handler);
// The handler installed last, or nullptr when none has been installed.
ErrorHandler CurrentErrorHandler();
void OpenForInput(std::string_view name);
// A name that reads "PRN" in any case addresses the printer.
void OpenForOutput(std::string_view name);
void ReadNumber(float& target);
void ReadText(std::string& target);
bool AtEndOfFile();
void CloseFile();
void PrintTextToFile(std::string_view text, Ending ending);
void PrintNumberToFile(float value, Ending ending);
void PrintSpacesToFile(int count);
void PrintFormattedToFile(std::string_view picture, float value);

}  // namespace quindle
