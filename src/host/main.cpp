// QUINDLE's program entry: reads the command line and hands over to the
// window, the headless runner or a batch command.
#include <csignal>
#include <iostream>
#include <string>
#include <vector>

#include "formula/eval_command.h"
#include "formula/evaluator.h"
#include "host/batch_commands.h"
#include "host/command_line.h"
#include "host/run.h"
#include "host/window.h"

#ifndef QUINDLE_VERSION
// Serves only builds that do not define the version themselves.
#define QUINDLE_VERSION "1.1.0"
#endif

int main(int argc, char** argv) {
  // With SIGPIPE ignored, writing to a closed pipe fails with EPIPE, which the file code can
  // return as an error number, instead of ending the process.
  std::signal(SIGPIPE, SIG_IGN);
  quindle::SetFormulaDateSource(quindle::SystemDate);
  const std::vector<std::string> args(argv + 1, argv + argc);
  if (!args.empty()) {
    const std::vector<std::string> rest(args.begin() + 1, args.end());
    if (args[0] == "eval") return quindle::RunEvalCommand(rest, std::cout, std::cerr);
    if (args[0] == "wave") return quindle::RunWaveCommand(rest, std::cout, std::cerr);
    if (args[0] == "list") return quindle::RunListCommand(rest, std::cout, std::cerr);
    // An argument starting with '-' is left for ParseRunOptions, which gets the full list.
    // Anything else here, an empty argument included, is a usage error with status 2.
    if (args[0].empty() || args[0][0] != '-') {
      std::cerr << "quindle: unknown command '" << args[0] << "'\nTry 'quindle --help'.\n";
      return 2;
    }
  }
  quindle::RunOptions options;
  std::string why;
  if (!quindle::ParseRunOptions(args, options, why)) {
    std::cerr << "quindle: " << why << "\nTry 'quindle --help'.\n";
    return 2;
  }
  // Help and version are answered before any run starts, and help wins when both are given.
  if (options.help) {
    std::cout << quindle::UsageText();
    return 0;
  }
  if (options.version) {
    std::cout << "quindle " << QUINDLE_VERSION << "\n";
    return 0;
  }
  if (options.headless) return quindle::RunHeadless(options);
  return quindle::RunWindow(options);
}
