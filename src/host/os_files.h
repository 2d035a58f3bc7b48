// The operating system's files behind the file channel: names matched
// without regard to letter case, failures mapped to the channel's error
// numbers, and regular files replaced only once they are completely written.
#pragma once

#include <string>

#include "display/platform.h"

namespace quindle {

class OsFileSystem final : public FileSystem {
 public:
  int OpenForInput(std::string_view name, std::unique_ptr<InputFile>& file) override;
  int OpenForOutput(std::string_view name, std::unique_ptr<OutputFile>& file) override;
};

// The error number of an errno value for an open (or a write, with writing).
int ErrorNumberOf(int errno_value, bool writing);

// The existing directory entry that name denotes, matched without regard to
// letter case in its last part (an exact match first), or name itself.
std::string ResolveName(const std::string& name);

}  // namespace quindle
