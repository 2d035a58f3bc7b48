// Test support for running the real window: a private X server (Xvfb) on a
// free display number, child processes with their own environment and
// folder, and short shell commands against the display.  Header-only, for
// the window's tests and its benchmark.
//
//   FindProgram     a program on PATH, or ""
//   VirtualDisplay  starts Xvfb and stops it again
//   Child           a process started with extra environment, waited for with a time limit
//   Output          what a command prints (popen)
#pragma once

#include <fcntl.h>
#include <poll.h>
#include <signal.h>
#include <sys/prctl.h>
#include <sys/stat.h>
#include <sys/wait.h>
#include <unistd.h>

#include <chrono>
#include <cstdio>
#include <cstdlib>
#include <optional>
#include <sstream>
#include <string>
#include <thread>
#include <utility>
#include <vector>

namespace quindle::testing_support {

inline std::string FindProgram(const std::string& name) {
  const char* path = std::getenv("PATH");
  std::stringstream folders(path != nullptr ? path : "/usr/bin:/bin");
  std::string folder;
  while (std::getline(folders, folder, ':')) {
    const std::string candidate = (folder.empty() ? "." : folder) + "/" + name;
    if (::access(candidate.c_str(), X_OK) == 0) return candidate;
  }
  return {};
}

// A process of ours: started with fork and exec, ended by its own pid.
class Child {
 public:
  Child() = default;
  Child(const Child&) = delete;
  Child& operator=(const Child&) = delete;
  ~Child() { Stop(); }

  // env: NAME=VALUE to set, or NAME alone to unset.  stderr_path: where its
  // standard error goes ("" to keep ours).  False when fork fails.
  bool Start(const std::vector<std::string>& argv, const std::vector<std::string>& env = {},
             const std::string& folder = "", const std::string& stderr_path = "") {
    pid_ = ::fork();
    if (pid_ < 0) return false;
    if (pid_ == 0) {
      // Ends with us, should we die without stopping it.
      ::prctl(PR_SET_PDEATHSIG, SIGTERM);
      for (const std::string& setting : env) {
        const auto equals = setting.find('=');
        if (equals == std::string::npos) {
          ::unsetenv(setting.c_str());
        } else {
          ::setenv(setting.substr(0, equals).c_str(), setting.substr(equals + 1).c_str(), 1);
        }
      }
      // The window's process loads the system's display, sound and D-Bus
      // libraries, which keep allocations past exit that no program can
      // free: a sanitizer build reports no leaks for it.
      const char* sanitizer = ::getenv("ASAN_OPTIONS");
      const std::string options = std::string(sanitizer != nullptr ? sanitizer : "") + ":detect_leaks=0";
      ::setenv("ASAN_OPTIONS", options.c_str(), 1);
      if (!folder.empty() && ::chdir(folder.c_str()) != 0) ::_exit(126);
      if (!stderr_path.empty()) {
        const int fd = ::open(stderr_path.c_str(), O_WRONLY | O_CREAT | O_TRUNC, 0644);
        if (fd >= 0) ::dup2(fd, STDERR_FILENO);
      }
      const int null = ::open("/dev/null", O_RDWR);
      if (null >= 0) {
        ::dup2(null, STDIN_FILENO);
        ::dup2(null, STDOUT_FILENO);
      }
      std::vector<char*> args;
      for (const std::string& arg : argv) args.push_back(const_cast<char*>(arg.c_str()));
      args.push_back(nullptr);
      ::execv(args[0], args.data());
      ::_exit(127);
    }
    return true;
  }

  // The exit status once it has ended within limit_s (-1 when killed by a
  // signal), or nullopt.
  std::optional<int> Wait(double limit_s) {
    if (pid_ <= 0) return status_;
    const auto deadline = std::chrono::steady_clock::now() + std::chrono::duration<double>(limit_s);
    for (;;) {
      int status = 0;
      const pid_t done = ::waitpid(pid_, &status, WNOHANG);
      if (done == pid_) {
        pid_ = 0;
        status_ = WIFEXITED(status) ? WEXITSTATUS(status) : -1;
        return status_;
      }
      if (std::chrono::steady_clock::now() >= deadline) return std::nullopt;
      std::this_thread::sleep_for(std::chrono::milliseconds(20));
    }
  }

  void Stop() {
    if (pid_ <= 0) return;
    ::kill(pid_, SIGTERM);
    if (!Wait(2.0)) {
      ::kill(pid_, SIGKILL);
      Wait(2.0);
    }
  }

  pid_t pid() const { return pid_; }

 private:
  pid_t pid_ = 0;
  std::optional<int> status_;
};

// Xvfb on the first free display number, which it reports itself.
class VirtualDisplay {
 public:
  // False, with why, when Xvfb is missing or does not start.
  bool Start(std::string& why, const std::string& screen = "1280x1024x24") {
    const std::string xvfb = FindProgram("Xvfb");
    if (xvfb.empty()) {
      why = "Xvfb is not installed";
      return false;
    }
    int pipe_fds[2];
    if (::pipe(pipe_fds) != 0) {
      why = "no pipe";
      return false;
    }
    // The write end stays open across exec for -displayfd; the read end not.
    ::fcntl(pipe_fds[0], F_SETFD, FD_CLOEXEC);
    const std::vector<std::string> argv = {xvfb, "-displayfd", std::to_string(pipe_fds[1]), "-screen", "0",
                                           screen, "-nolisten", "tcp", "-noreset"};
    log_ = "/tmp/quindle-xvfb-" + std::to_string(::getpid()) + ".log";
    const std::string& log = log_;
    if (!server_.Start(argv, {}, "", log)) {
      why = "cannot start Xvfb";
      return false;
    }
    ::close(pipe_fds[1]);
    std::string number;
    pollfd wait_for{pipe_fds[0], POLLIN, 0};
    while (::poll(&wait_for, 1, 10000) > 0) {
      char c = 0;
      if (::read(pipe_fds[0], &c, 1) != 1 || c == '\n') break;
      number += c;
    }
    ::close(pipe_fds[0]);
    if (number.empty()) {
      why = "Xvfb did not report a display (see " + log + ")";
      server_.Stop();
      return false;
    }
    name_ = ":" + number;
    return true;
  }

  VirtualDisplay() = default;
  VirtualDisplay(const VirtualDisplay&) = delete;
  VirtualDisplay& operator=(const VirtualDisplay&) = delete;
  ~VirtualDisplay() { Stop(); }

  // Stops the server; its log goes too unless it failed to start.
  void Stop() {
    server_.Stop();
    if (!name_.empty() && !log_.empty()) ::unlink(log_.c_str());
  }
  const std::string& name() const { return name_; }

 private:
  Child server_;
  std::string name_;
  std::string log_;
};

// What a shell command prints on standard output, and whether it succeeded.
inline bool Output(const std::string& command, std::string& out) {
  out.clear();
  FILE* pipe = ::popen(command.c_str(), "r");
  if (pipe == nullptr) return false;
  char buffer[512];
  std::size_t got = 0;
  while ((got = std::fread(buffer, 1, sizeof buffer, pipe)) > 0) out.append(buffer, got);
  return ::pclose(pipe) == 0;
}

}  // namespace quindle::testing_support
