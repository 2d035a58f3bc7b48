/*
 * Opens files by name for the file channel and hands back objects that own their descriptors. Both
 * opens refuse empty names and names with a zero byte, then let ResolveName settle the letter
 * case. Output to an existing device or pipe goes straight through a DeviceFile, while other
 * output collects in a temporary file until Commit renames it. Calls return 0 or a channel error
 * number, mostly by way of ErrorNumberOf. After a successful Commit, or after Abandon, the
 * descriptor is -1 and further writes return kErrBadFileNumber.
 */
#include "host/os_files.h"

#include <dirent.h>
#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

#include <cerrno>
#include <climits>
#include <cstdlib>

#include "display/services.h"

namespace quindle {
namespace {

// Folds only A to Z and ignores the locale, so the bytes of accented letters must match exactly.
bool EqualIgnoringCase(std::string_view a, std::string_view b) {
  if (a.size() != b.size()) return false;
  for (std::size_t i = 0; i < a.size(); ++i) {
    auto lower = [](char c) { return (c >= 'A' && c <= 'Z') ? static_cast<char>(c - 'A' + 'a') : c; };
    if (lower(a[i]) != lower(b[i])) return false;
  }
  return true;
}

// Cuts at the last slash: "a/b.txt" gives "a" and "b.txt", "b.txt" gives "." and "b.txt", and "/b"
// gives "/" and "b". A trailing slash leaves base empty, which the callers have to check.
void SplitPath(const std::string& path, std::string& directory, std::string& base) {
  const auto slash = path.rfind('/');
  if (slash == std::string::npos) {
    directory = ".";
    base = path;
  } else {
    directory = slash == 0 ? "/" : path.substr(0, slash);
    base = path.substr(slash + 1);
  }
}

class OsInputFile final : public InputFile {
 public:
  explicit OsInputFile(int fd) : fd_(fd) {}
  ~OsInputFile() override { ::close(fd_); }
  // Appends at most max_bytes after what the buffer already holds. At end of file it returns 0
  // with nothing added, so the caller tells the end by the unchanged size.
  int Read(std::string& buffer, std::size_t max_bytes) override {
    const std::size_t old_size = buffer.size();
    buffer.resize(old_size + max_bytes);
    for (;;) {
      const ssize_t got = ::read(fd_, buffer.data() + old_size, max_bytes);
      if (got >= 0) {
        buffer.resize(old_size + static_cast<std::size_t>(got));
        return 0;
      }
      // A read interrupted by a signal is tried again. On a real failure the buffer shrinks back
      // to its old size, so no filler bytes are left in it.
      if (errno != EINTR) {
        buffer.resize(old_size);
        return errno == EISDIR ? kErrPathFileAccess : kErrDeviceIo;
      }
    }
  }

 private:
  int fd_;
};

// write may accept fewer bytes than offered, so the loop goes on with the rest: if 4096 of 5000
// bytes are taken, 904 remain.
int WriteAll(int fd, std::string_view bytes) {
  while (!bytes.empty()) {
    const ssize_t put = ::write(fd, bytes.data(), bytes.size());
    if (put < 0) {
      if (errno == EINTR) continue;
      return ErrorNumberOf(errno, true);
    }
    bytes.remove_prefix(static_cast<std::size_t>(put));
  }
  return 0;
}

// A regular file written to a temporary file beside it and renamed into its
// place once complete.
class ReplacingFile final : public OutputFile {
 public:
  ReplacingFile(int fd, std::string temporary, std::string final_path)
      : fd_(fd), temporary_(std::move(temporary)), final_(std::move(final_path)) {}
  ~ReplacingFile() override { Abandon(); }
  // A write that fails part-way is taken back to where it began, so that the
  // channel can carry it out again from its start.
  int Write(std::string_view bytes) override {
    if (fd_ < 0) return kErrBadFileNumber;
    const int error = WriteAll(fd_, bytes);
    if (error == 0) {
      // Counts only completed writes, which makes it the length to cut back to. The seek below is
      // needed as well, because ftruncate does not move the file offset and the next write would
      // leave a gap of zeros.
      written_bytes_ += static_cast<off_t>(bytes.size());
    } else if (::ftruncate(fd_, written_bytes_) != 0 || ::lseek(fd_, written_bytes_, SEEK_SET) < 0) {
      // The partial write cannot be taken back: this file can never be right.
      ::close(fd_);
      ::unlink(temporary_.c_str());
      fd_ = -1;
    }
    return error;
  }
  int Commit() override {
    if (fd_ < 0) return kErrBadFileNumber;
    // The data is flushed before the rename, so that the final name does not come to stand for
    // contents still unwritten. EINVAL and EROFS mean that the file cannot be synced and are
    // tolerated. An error return leaves the descriptor open, so Commit can be tried again or the
    // file abandoned.
    if (::fsync(fd_) != 0 && errno != EINVAL && errno != EROFS) return ErrorNumberOf(errno, true);
    if (::rename(temporary_.c_str(), final_.c_str()) != 0) return ErrorNumberOf(errno, true);
    ::close(fd_);
    // Marks the file as finished, so that the destructor's Abandon does nothing.
    fd_ = -1;
    return 0;
  }
  void Abandon() override {
    if (fd_ < 0) return;
    ::close(fd_);
    ::unlink(temporary_.c_str());
    fd_ = -1;
  }

 private:
  int fd_;
  std::string temporary_;
  std::string final_;
  off_t written_bytes_ = 0;
};

// A device or pipe: written straight through.
class DeviceFile final : public OutputFile {
 public:
  explicit DeviceFile(int fd) : fd_(fd) {}
  ~DeviceFile() override { Abandon(); }
  int Write(std::string_view bytes) override { return fd_ < 0 ? kErrBadFileNumber : WriteAll(fd_, bytes); }
  int Commit() override {
    if (fd_ < 0) return kErrBadFileNumber;
    // The descriptor is given up even if close reports an error, so it is not closed a second
    // time.
    const int result = ::close(fd_) == 0 ? 0 : ErrorNumberOf(errno, true);
    fd_ = -1;
    return result;
  }
  // Bytes already written to the device cannot be recalled; this only closes it.
  void Abandon() override {
    if (fd_ >= 0) ::close(fd_);
    fd_ = -1;
  }

 private:
  int fd_;
};

}  // namespace

// The writing flag matters only for ENOENT: output creates a missing file, so what is missing must
// be the directory.
int ErrorNumberOf(int errno_value, bool writing) {
  switch (errno_value) {
    case ENOENT: return writing ? kErrPathNotFound : kErrFileNotFound;
    case ENOTDIR: return kErrPathNotFound;
    case EACCES:
    case EPERM:
    case EROFS:
    case ETXTBSY: return kErrPermission;
    case ENOSPC:
    case EDQUOT:
    case EFBIG: return kErrDiskFull;
    case ENAMETOOLONG:
    case EILSEQ: return kErrBadFileName;
    case EISDIR:
    case ELOOP:
    case EEXIST: return kErrPathFileAccess;
    case ENXIO:
    case ENODEV: return kErrDeviceUnavailable;
    case EAGAIN: return kErrDeviceTimeout;
    default: return kErrDeviceIo;
  }
}

std::string ResolveName(const std::string& name) {
  std::string directory, base;
  SplitPath(name, directory, base);
  struct stat info {};
  // lstat does not follow links, so even a link whose target is gone counts as an exact match.
  if (base.empty() || ::lstat(name.c_str(), &info) == 0) return name;
  DIR* dir = ::opendir(directory.c_str());
  if (dir == nullptr) return name;
  std::string found;
  while (const dirent* entry = ::readdir(dir)) {
    // The first matching entry in directory order wins when several names differ only in case.
    if (EqualIgnoringCase(entry->d_name, base)) {
      found = entry->d_name;
      break;
    }
  }
  ::closedir(dir);
  if (found.empty()) return name;
  // Only the last part changes: "dir/readme.txt" becomes "dir/README.TXT" if that is the entry,
  // and a bare name gains no "./".
  return name.substr(0, name.size() - base.size()) + found;
}

int OsFileSystem::OpenForInput(std::string_view name, std::unique_ptr<InputFile>& file) {
  const std::string text(name);
  // A zero byte would end the name early in c_str() and open a different file.
  if (text.empty() || text.find('\0') != std::string::npos) return kErrBadFileName;
  const std::string path = ResolveName(text);
  // O_NONBLOCK keeps the open from waiting on a pipe that has no writer. The flag is cleared again
  // below, so that later reads wait for data as usual.
  const int fd = ::open(path.c_str(), O_RDONLY | O_CLOEXEC | O_NONBLOCK);
  if (fd < 0) {
    // A missing directory is "Path not found", a missing file "File not found".
    if (errno == ENOENT) {
      std::string directory, base;
      SplitPath(path, directory, base);
      struct stat info {};
      return ::stat(directory.c_str(), &info) == 0 ? kErrFileNotFound : kErrPathNotFound;
    }
    return ErrorNumberOf(errno, false);
  }
  struct stat info {};
  // Opening a directory for reading succeeds, so it has to be refused here.
  if (::fstat(fd, &info) != 0 || S_ISDIR(info.st_mode)) {
    ::close(fd);
    return kErrPathFileAccess;
  }
  ::fcntl(fd, F_SETFL, ::fcntl(fd, F_GETFL) & ~O_NONBLOCK);
  file = std::make_unique<OsInputFile>(fd);
  return 0;
}

int OsFileSystem::OpenForOutput(std::string_view name, std::unique_ptr<OutputFile>& file) {
  const std::string text(name);
  if (text.empty() || text.find('\0') != std::string::npos) return kErrBadFileName;
  std::string path = ResolveName(text);
  struct stat info {};
  if (::stat(path.c_str(), &info) == 0) {
    if (S_ISDIR(info.st_mode)) return kErrPathFileAccess;
    if (!S_ISREG(info.st_mode)) {
      // O_NOCTTY keeps a terminal opened this way from becoming the process's controlling
      // terminal.
      const int fd = ::open(path.c_str(), O_WRONLY | O_CLOEXEC | O_NOCTTY);
      if (fd < 0) return ErrorNumberOf(errno, true);
      file = std::make_unique<DeviceFile>(fd);
      return 0;
    }
    // Replace the file a link points to, not the link.
    char real[PATH_MAX];
    if (::realpath(path.c_str(), real) != nullptr) path = real;
    // Renaming needs write permission on the directory only, so without this check a read-only
    // file would be replaced.
    if (::access(path.c_str(), W_OK) != 0) return ErrorNumberOf(errno, true);
  }
  std::string directory, base;
  SplitPath(path, directory, base);
  if (base.empty()) return kErrBadFileName;
  // For "a/b.txt" the template is "a/.b.txt.XXXXXX", and mkostemp overwrites the X's in place.
  // Keeping it in the target's directory lets rename swap it in without copying across file
  // systems.
  std::string temporary = (directory == "/" ? "/" : directory + "/") + "." + base + ".XXXXXX";
  const int fd = ::mkostemp(temporary.data(), O_CLOEXEC);
  if (fd < 0) return ErrorNumberOf(errno, true);
  // The new file gets the old one's permissions, or those of a newly created file.
  mode_t mode = 0;
  // mkostemp creates the file for its owner alone, so the mode has to be set explicitly.
  if (::stat(path.c_str(), &info) == 0) {
    mode = info.st_mode & 07777;
  } else {
    // The mask can be read only by setting it, so it is put back at once. With a mask of 022 the
    // mode becomes 0644.
    const mode_t mask = ::umask(0);
    ::umask(mask);
    mode = 0666 & ~mask;
  }
  ::fchmod(fd, mode);
  file = std::make_unique<ReplacingFile>(fd, std::move(temporary), std::move(path));
  return 0;
}

}  // namespace quindle
