#include "host/run.h"

#include <unistd.h>

#include <chrono>
#include <ctime>
#include <iostream>
#include <thread>

#include "display/services.h"
#include "host/headless.h"
#include "host/os_files.h"
#include "host/spooler.h"
#include "shell/program.h"

namespace quindle {
namespace {

constexpr auto kWatchdogLimit = std::chrono::seconds(30);

}  // namespace

void TodayAndTime(std::string& date, double& seconds) {
  const std::time_t now = std::time(nullptr);
  std::tm local{};
  localtime_r(&now, &local);
  char text[16];
  std::strftime(text, sizeof text, "%m-%d-%Y", &local);
  date = text;
  seconds = local.tm_hour * 3600.0 + local.tm_min * 60.0 + local.tm_sec;
}

std::string SystemDate() {
  std::string date;
  double seconds = 0;
  TodayAndTime(date, seconds);
  return date;
}

std::unique_ptr<PrinterPort> MakePrinter(const RunOptions& options) {
  if (!options.printer_path.empty()) return std::make_unique<FilePrinter>(options.printer_path);
  return std::make_unique<SpoolerPrinter>();
}

int RunOnHost(Platform& platform, FileSystem& files, PrinterPort& printer) {
  AttachHost(platform, files, printer);
  try {
    RunProgram();
  } catch (const ProgramEnd& end) {
    if (!end.report.empty()) std::cerr << "quindle: " << end.report << "\n";
    return end.status;
  }
}

int RunHeadless(const RunOptions& options) {
  HeadlessOptions headless;
  std::string why;
  if (!ParseKeyScript(options.keys, headless.script, why)) {
    std::cerr << "quindle: bad key script: " << why << "\n";
    return 2;
  }
  TodayAndTime(headless.start_date, headless.day_start_s);
  if (!options.date.empty()) headless.start_date = options.date;
  if (options.time_s) headless.day_start_s = *options.time_s;
  headless.sound_log_path = options.sound_log_path;

  HeadlessPlatform platform(std::move(headless));
  if (!platform.failure().empty()) {
    std::cerr << "quindle: " << platform.failure() << "\n";
    return 2;
  }
  OsFileSystem files;
  std::unique_ptr<PrinterPort> printer = MakePrinter(options);

  std::thread watchdog([&platform] {
    for (;;) {
      std::this_thread::sleep_for(std::chrono::milliseconds(250));
      if (std::chrono::steady_clock::now() - platform.last_poll() > kWatchdogLimit) {
        std::cerr << "quindle: the program has not read the keyboard for 30 seconds; stopped\n";
        std::cerr.flush();
        ::_exit(3);
      }
    }
  });
  watchdog.detach();

  int status = RunOnHost(platform, files, *printer);
  if (!options.screenshot_path.empty() && !WriteScreenshot(TheScreen(), options.screenshot_path, why)) {
    std::cerr << "quindle: " << why << "\n";
    status = status == 0 ? 1 : status;
  }
  if (!options.text_path.empty() && !WriteTextLayer(TheScreen(), options.text_path, why)) {
    std::cerr << "quindle: " << why << "\n";
    status = status == 0 ? 1 : status;
  }
  if (!platform.failure().empty()) {
    std::cerr << "quindle: " << platform.failure() << "\n";
    status = status == 0 ? 1 : status;
  }
  return status;
}

}  // namespace quindle
