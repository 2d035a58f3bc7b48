// Runs the quindle binary (or any command) and collects its exit status and
// output, for tests of the command line.
#pragma once

#include <fcntl.h>
#include <poll.h>
#include <spawn.h>
#include <sys/wait.h>
#include <unistd.h>

#include <string>
#include <vector>

// Runs a command to its end with its three standard streams on pipes, and hands back what it wrote
// and how it ended. RunCommand builds the argument and environment lists, spawns the child, feeds
// it the input, then drains both output pipes before it waits for the exit. RunQuindle puts the
// binary's path in front of its arguments and goes the same way with no input.
extern char** environ;

namespace quindle::testing {

struct CommandResult {
  // Stays -1 when a pipe or the spawn fails; a child ended by signal 9 gives 137.
  int status = -1;  // exit status, or 128 + signal
  std::string out;
  std::string err;
};

inline CommandResult RunCommand(std::vector<std::string> argv, const std::string& input = {},
                                const std::vector<std::string>& extra_env = {}, const std::string& directory = {}) {
  CommandResult result;
  int in[2], out[2], err[2];
  if (::pipe(in) != 0 || ::pipe(out) != 0 || ::pipe(err) != 0) return result;
  posix_spawn_file_actions_t actions;
  posix_spawn_file_actions_init(&actions);
  posix_spawn_file_actions_adddup2(&actions, in[0], 0);
  posix_spawn_file_actions_adddup2(&actions, out[1], 1);
  posix_spawn_file_actions_adddup2(&actions, err[1], 2);
  // The child keeps only descriptors 0 to 2; a leftover write end of its own input would hide end
  // of file from it.
  for (int fd : {in[0], in[1], out[0], out[1], err[0], err[1]}) posix_spawn_file_actions_addclose(&actions, fd);
  if (!directory.empty()) posix_spawn_file_actions_addchdir_np(&actions, directory.c_str());
  std::vector<char*> args;
  for (std::string& word : argv) args.push_back(word.data());
  args.push_back(nullptr);
  std::vector<std::string> env_words;
  for (char** e = environ; *e != nullptr; ++e) env_words.emplace_back(*e);
  for (const std::string& extra : extra_env) {
    // The name keeps its '=', so "LANG=C" replaces "LANG=..." but leaves "LANGUAGE=..." alone.
    const std::string name = extra.substr(0, extra.find('=') + 1);
    std::erase_if(env_words, [&](const std::string& word) { return word.rfind(name, 0) == 0; });
    if (extra.back() != '=') env_words.push_back(extra);  // "NAME=" removes NAME
  }
  std::vector<char*> env;
  // Pointers are taken only once env_words is complete, as growing it could move the strings.
  for (std::string& word : env_words) env.push_back(word.data());
  env.push_back(nullptr);
  pid_t child = 0;
  // args[0] is used as a path, with no search of PATH.
  const int spawned = ::posix_spawn(&child, args[0], &actions, nullptr, args.data(), env.data());
  posix_spawn_file_actions_destroy(&actions);
  ::close(in[0]);
  ::close(out[1]);
  ::close(err[1]);
  if (spawned != 0) {
    ::close(in[1]);
    ::close(out[0]);
    ::close(err[0]);
    return result;
  }
  if (!input.empty() && ::write(in[1], input.data(), input.size()) < 0) {
  }
  ::close(in[1]);
  pollfd fds[2] = {{out[0], POLLIN, 0}, {err[0], POLLIN, 0}};
  int open = 2;
  while (open > 0) {
    if (::poll(fds, 2, -1) < 0) break;
    for (int i = 0; i < 2; ++i) {
      // A closed pipe with nothing left to read may report POLLHUP alone; the read then returns 0
      // and ends that stream.
      if (fds[i].fd < 0 || (fds[i].revents & (POLLIN | POLLHUP | POLLERR)) == 0) continue;
      char buffer[4096];
      const ssize_t got = ::read(fds[i].fd, buffer, sizeof buffer);
      if (got > 0) {
        (i == 0 ? result.out : result.err).append(buffer, static_cast<std::size_t>(got));
      } else {
        ::close(fds[i].fd);
        // poll skips negative descriptors, so the other stream can go on alone.
        fds[i].fd = -1;
        --open;
      }
    }
  }
  int status = 0;
  ::waitpid(child, &status, 0);
  result.status = WIFEXITED(status) ? WEXITSTATUS(status) : 128 + WTERMSIG(status);
  return result;
}

// The quindle binary built beside the tests.
inline CommandResult RunQuindle(std::vector<std::string> args, const std::vector<std::string>& extra_env = {},
                                const std::string& directory = {}) {
  args.insert(args.begin(), QUINDLE_BINARY);
  return RunCommand(std::move(args), {}, extra_env, directory);
}

}  // namespace quindle::testing
