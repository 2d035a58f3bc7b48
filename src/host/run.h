// Running the program on a host, and the headless run as a whole.
#pragma once

#include <string>

#include "display/platform.h"
#include "host/command_line.h"

namespace quindle {

// Attaches the host, runs QUINDLE until it ends and returns its exit status;
// a report the program ended with is said on standard error.
int RunOnHost(Platform& platform, FileSystem& files, PrinterPort& printer);

// The whole headless run of the command line: parses the key script, runs,
// writes the screenshot and text layer.  Exit status 2 for a bad script,
// 3 when the program stops polling for 30 real seconds.
int RunHeadless(const RunOptions& options);

// Today's date as "MM-DD-YYYY" and the local time in seconds since midnight.
void TodayAndTime(std::string& date, double& seconds);
// Today's date from the system clock, local time, as "MM-DD-YYYY".
std::string SystemDate();

// The printer the options ask for: a file or device, or the spooler.
std::unique_ptr<PrinterPort> MakePrinter(const RunOptions& options);

}  // namespace quindle
