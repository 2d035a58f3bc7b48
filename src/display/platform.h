// What a host provides to the program: the keyboard, the clock, the speaker,
// the files and the printer.  The SDL window and the headless runner in
// src/host implement these; the services (display/services.h) are built on
// them and are all the rest of the program sees.
//
//   Platform     keyboard, clocks, waiting, tones
//   FileSystem   opening files by name, with the error numbers of failures
//   PrinterPort  delivering one print-out
#pragma once

#include <cstddef>
#include <memory>
#include <string>
#include <string_view>

namespace quindle {

class Screen;

class Platform {
 public:
  virtual ~Platform() = default;

  // The next key string waiting in the keyboard buffer, or "" when there is
  // none.  Never waits for a key; a host may rest here briefly while the
  // program polls without changing the screen, so an idle loop does not spin.
  virtual std::string PollKey(const Screen& screen) = 0;

  // Seconds on a clock that never goes back (virtual in a headless run).
  virtual double Now_s() = 0;
  // Seconds since the start of the day at Now_s() == 0.
  virtual double DayStart_s() = 0;
  // Today's date at Now_s() == 0 as "MM-DD-YYYY".
  virtual std::string StartDate() = 0;

  // Returns once Now_s() has reached time_s.  Keys pressed meanwhile stay in
  // the keyboard buffer; the screen may be shown meanwhile.
  virtual void SleepUntil(const Screen& screen, double time_s) = 0;

  // Starts a square-wave tone that lasts duration_ticks (18.2 per second);
  // a duration of 0 silences the tone that is sounding.  Returns at once.
  virtual void Sound(float frequency_hz, float duration_ticks) = 0;
  // The short fixed beep.  Returns at once.
  virtual void Beep() = 0;
};

// An open input file: reads it in pieces.
class InputFile {
 public:
  virtual ~InputFile() = default;
  // Appends up to max_bytes to buffer; returns 0 (then nothing appended means
  // the end of the file) or the error number of a failed read.
  virtual int Read(std::string& buffer, std::size_t max_bytes) = 0;
};

// An open output file or device.  A regular file is written beside its
// final name and put in place by Commit, so a failed write never leaves a
// half-written file in place of a good one.
class OutputFile {
 public:
  virtual ~OutputFile() = default;
  virtual int Write(std::string_view bytes) = 0;  // 0 or an error number
  virtual int Commit() = 0;                       // 0 or an error number
  // Gives up: the old file, if any, stays as it was.
  virtual void Abandon() = 0;
};

class FileSystem {
 public:
  virtual ~FileSystem() = default;
  // Names match existing directory entries without regard to letter case.
  // Each returns 0 and sets file, or an error number.
  virtual int OpenForInput(std::string_view name, std::unique_ptr<InputFile>& file) = 0;
  virtual int OpenForOutput(std::string_view name, std::unique_ptr<OutputFile>& file) = 0;
};

class PrinterPort {
 public:
  virtual ~PrinterPort() = default;
  // Delivers one whole print-out; 0, or 25 (device fault) when it could not
  // be delivered, with the reason in why.
  virtual int Print(std::string_view bytes, std::string& why) = 0;
};

}  // namespace quindle
