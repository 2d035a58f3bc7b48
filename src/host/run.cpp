/*
 * Connects the program to a platform, files and a printer, and turns the way it ends into an exit
 * status. The headless run builds its platform from the key script and the options, guards the run
 * with a watchdog thread, and afterwards writes the requested screenshot and text layer from the
 * final screen. Problems are reported on standard error.
 */
#include "host/run.h"

#include <unistd.h>

#include <chrono>
#include <condition_variable>
#include <mutex>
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
  // 13:30:15 gives 46800 + 1800 + 15 = 48615.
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
  // The clock supplies the defaults; a date or time in the options replaces its part.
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

  // Stops a program that no longer reads the keyboard; it ends with the run,
  // before the platform it watches is gone.
  std::mutex watch_mutex;
  std::condition_variable watch_wake;
  bool run_over = false;
  std::thread watchdog([&] {
    std::unique_lock lock(watch_mutex);
    // Wakes at once when the run is over, otherwise looks every 250 ms, so a stall is caught
    // within about a quarter second past the limit.
    while (!watch_wake.wait_for(lock, std::chrono::milliseconds(250), [&] { return run_over; })) {
      if (std::chrono::steady_clock::now() - platform.last_poll() > kWatchdogLimit) {
        std::cerr << "quindle: the program has not read the keyboard for 30 seconds; stopped\n";
        std::cerr.flush();
        ::_exit(3);
      }
    }
  });
  // Its destructor stops and joins the thread on every way out of the function, exceptions
  // included; a thread still joinable when destroyed would terminate the process. Being declared
  // after the platform, it is destroyed first.
  struct StopWatchdog {
    std::mutex& mutex;
    std::condition_variable& wake;
    bool& over;
    std::thread& thread;
    ~StopWatchdog() {
      {
        // Setting the flag under the lock keeps the wake-up from falling between the thread's test
        // and its wait.
        std::lock_guard lock(mutex);
        over = true;
      }
      wake.notify_one();
      thread.join();
    }
  } stop_watchdog{watch_mutex, watch_wake, run_over, watchdog};

  int status = RunOnHost(platform, files, *printer);
  if (!options.screenshot_path.empty() && !WriteScreenshot(TheScreen(), options.screenshot_path, why)) {
    std::cerr << "quindle: " << why << "\n";
    // A failure here turns success into 1 but does not hide a status the program itself ended
    // with.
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
