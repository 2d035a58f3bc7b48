/*
 * Delivers a print-out in one blocking call, to a child process or to a file, and turns a failure
 * into kErrDeviceFault with the reason in why. The child path runs the command with pipes on its
 * standard input and standard error, feeds one while draining the other, and reaps the process
 * before judging the result. Neither printer keeps state between calls beyond its command or path.
 */
#include "host/spooler.h"

#include <fcntl.h>
#include <poll.h>
#include <spawn.h>
#include <sys/wait.h>
#include <unistd.h>

#include <cerrno>
#include <cstring>

#include "display/services.h"

extern char** environ;

namespace quindle {
namespace {

// An end that is not open is -1. There is no destructor, so each way out of Print must call Close,
// and an end closed singly must be set to -1 or Close would close that number a second time.
struct Pipe {
  int read_end = -1;
  int write_end = -1;
  bool Open() {
    int fds[2];
    if (::pipe2(fds, O_CLOEXEC) != 0) return false;
    read_end = fds[0];
    write_end = fds[1];
    return true;
  }
  void Close() {
    if (read_end >= 0) ::close(read_end);
    if (write_end >= 0) ::close(write_end);
    read_end = write_end = -1;
  }
};

}  // namespace

int SpoolerPrinter::Print(std::string_view bytes, std::string& why) {
  Pipe input, errors;
  if (!input.Open() || !errors.Open()) {
    input.Close();
    errors.Close();
    why = "cannot make a pipe to the spooler";
    return kErrDeviceFault;
  }
  posix_spawn_file_actions_t actions;
  posix_spawn_file_actions_init(&actions);
  posix_spawn_file_actions_adddup2(&actions, input.read_end, 0);
  posix_spawn_file_actions_adddup2(&actions, errors.write_end, 2);
  posix_spawn_file_actions_addopen(&actions, 1, "/dev/null", O_WRONLY, 0);
  std::vector<char*> argv;
  for (std::string& word : command_) argv.push_back(word.data());
  argv.push_back(nullptr);
  pid_t child = 0;
  const int spawn_error = ::posix_spawnp(&child, argv[0], &actions, nullptr, argv.data(), environ);
  // The child has its own copies by now. If this process kept errors.write_end open, reading
  // errors would never reach end of file.
  posix_spawn_file_actions_destroy(&actions);
  ::close(input.read_end);
  input.read_end = -1;
  ::close(errors.write_end);
  errors.write_end = -1;
  if (spawn_error != 0) {
    input.Close();
    errors.Close();
    why = command_[0] + ": " + std::strerror(spawn_error);
    return kErrDeviceFault;
  }
  // Feed the job and collect what the spooler says, without blocking on
  // either pipe while the other fills.
  std::string said;
  std::size_t sent = 0;
  bool writing = true;
  if (bytes.empty()) {
    ::close(input.write_end);
    input.write_end = -1;
    writing = false;
  }
  for (;;) {
    // poll ignores a negative descriptor, so a side that is finished drops out of the wait.
    pollfd fds[2] = {{errors.read_end, POLLIN, 0}, {writing ? input.write_end : -1, POLLOUT, 0}};
    if (::poll(fds, 2, -1) < 0) {
      if (errno == EINTR) continue;
      break;
    }
    if (writing && (fds[1].revents & (POLLOUT | POLLERR | POLLHUP))) {
      const ssize_t put = ::write(input.write_end, bytes.data() + sent, bytes.size() - sent);
      if (put > 0) sent += static_cast<std::size_t>(put);
      if (put < 0 && errno != EINTR && errno != EAGAIN) sent = bytes.size();  // the spooler stopped reading
      if (sent >= bytes.size()) {
        ::close(input.write_end);
        input.write_end = -1;
        writing = false;
      }
    }
    if (fds[0].revents & (POLLIN | POLLHUP | POLLERR)) {
      char buffer[512];
      const ssize_t got = ::read(errors.read_end, buffer, sizeof buffer);
      if (got > 0) {
        // Beyond 4096 bytes the text is still read but dropped, so a talkative command does not
        // stall on a full pipe.
        if (said.size() < 4096) said.append(buffer, static_cast<std::size_t>(got));
      } else if (got == 0 || errno != EINTR) {
        if (!writing) break;
        ::close(errors.read_end);
        errors.read_end = -1;
      }
    }
    if (errors.read_end < 0 && !writing) break;
  }
  input.Close();
  errors.Close();
  int status = 0;
  while (::waitpid(child, &status, 0) < 0 && errno == EINTR) {
  }
  // Exit status 0 is not enough: when poll fails early, sent falls short and the job counts as
  // failed.
  if (WIFEXITED(status) && WEXITSTATUS(status) == 0 && sent == bytes.size()) return 0;
  while (!said.empty() && (said.back() == '\n' || said.back() == '\r')) said.pop_back();
  why = said.empty() ? command_[0] + " could not queue the print-out" : said;
  return kErrDeviceFault;
}

int FilePrinter::Print(std::string_view bytes, std::string& why) {
  // The path may name a terminal device; O_NOCTTY keeps it from becoming the controlling terminal.
  const int fd = ::open(path_.c_str(), O_WRONLY | O_APPEND | O_CREAT | O_CLOEXEC | O_NOCTTY, 0666);
  if (fd < 0) {
    why = path_ + ": " + std::strerror(errno);
    return kErrDeviceFault;
  }
  while (!bytes.empty()) {
    const ssize_t put = ::write(fd, bytes.data(), bytes.size());
    if (put < 0) {
      if (errno == EINTR) continue;
      why = path_ + ": " + std::strerror(errno);
      ::close(fd);
      return kErrDeviceFault;
    }
    bytes.remove_prefix(static_cast<std::size_t>(put));
  }
  // Some file systems report a failed write only at close.
  if (::close(fd) != 0) {
    why = path_ + ": " + std::strerror(errno);
    return kErrDeviceFault;
  }
  return 0;
}

}  // namespace quindle
