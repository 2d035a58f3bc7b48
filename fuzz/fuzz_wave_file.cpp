// Fuzz target: the waveform file reader on any bytes, through the real file
// channel (a file system in memory serves the bytes, in pieces of a size the
// input decides), then the transform and both listing forms of what was read.
//
// Invariants: a read that fails says why and leaves the waveform and the
// formula as they were; a read that succeeds gives 128 finite samples and a
// formula of one line; the listing has its heading and 65 rows, each one
// line with the harmonic number in columns 11-12; the CSV has 66 lines.
#include <algorithm>
#include <cmath>
#include <cstddef>
#include <cstdint>
#include <cstdio>
#include <cstdlib>
#include <memory>
#include <string>
#include <string_view>

#include "analysis/fft.h"
#include "analysis/listing.h"
#include "display/number_form.h"
#include "display/services.h"
#include "files/waveform_files.h"
#include "host/batch.h"

namespace {

using namespace quindle;

constexpr std::string_view kFileName = "FUZZ.WVE";
constexpr std::string_view kHeading = "       Harmonic        Real       Imaginary      Magnitude       Phase\r\n";

// Serves the bytes at most piece_bytes at a time, so that numbers and line
// ends fall across the channel's refills.
class MemoryInputFile final : public InputFile {
 public:
  MemoryInputFile(std::string_view bytes, std::size_t piece_bytes) : bytes_(bytes), piece_bytes_(piece_bytes) {}
  int Read(std::string& buffer, std::size_t max_bytes) override {
    const std::size_t take = std::min({max_bytes, piece_bytes_, bytes_.size() - at_});
    buffer.append(bytes_.substr(at_, take));
    at_ += take;
    return 0;
  }

 private:
  std::string_view bytes_;
  std::size_t piece_bytes_;
  std::size_t at_ = 0;
};

class MemoryFileSystem final : public FileSystem {
 public:
  void Serve(std::string_view bytes, std::size_t piece_bytes) {
    bytes_ = bytes;
    piece_bytes_ = piece_bytes;
  }
  int OpenForInput(std::string_view name, std::unique_ptr<InputFile>& file) override {
    if (name != kFileName) return kErrFileNotFound;
    file = std::make_unique<MemoryInputFile>(bytes_, piece_bytes_);
    return 0;
  }
  int OpenForOutput(std::string_view, std::unique_ptr<OutputFile>&) override { return kErrPermission; }

 private:
  std::string_view bytes_;
  std::size_t piece_bytes_ = 1;
};

// Says which invariant broke before stopping, so that a finding reads at once.
void Fail(const char* condition, int line) {
  std::fprintf(stderr, "%s:%d: invariant broken: %s\n", __FILE__, line, condition);
  std::abort();
}
#define Check(condition) ((condition) ? void() : Fail(#condition, __LINE__))

void CheckListing(const std::string& text) {
  // The last heading: a formula line may read like one.
  const std::size_t heading = text.rfind(kHeading);
  Check(heading != std::string::npos);
  std::size_t at = heading + kHeading.size();
  for (int h = 0; h <= 64; ++h) {
    const std::size_t end = text.find("\r\n", at);
    Check(end != std::string::npos);
    const std::string_view row(text.data() + at, end - at);
    Check(row.find('\n') == std::string_view::npos && row.find('\r') == std::string_view::npos);
    Check(row.size() >= 12 && row.substr(0, 10) == "          ");
    Check(row.substr(10, 2) == PictureText("##", static_cast<float>(h)));
    at = end + 2;
  }
  Check(at == text.size());
}

void CheckCsv(const std::string& csv) {
  std::size_t lines = 0;
  for (std::size_t at = 0; at < csv.size();) {
    const std::size_t end = csv.find('\n', at);
    Check(end != std::string::npos);
    const std::string_view line(csv.data() + at, end - at);
    std::size_t commas = 0;
    for (char c : line) commas += c == ',' ? 1 : 0;
    Check(commas == 4);
    if (lines > 0) Check(line.substr(0, line.find(',')) == std::to_string(lines - 1));
    ++lines;
    at = end + 1;
  }
  Check(lines == 66);
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
  static BatchPlatform platform("01-01-1990");
  static MemoryFileSystem files;
  static NoPrinter printer;
  static const bool attached = (AttachHost(platform, files, printer), true);
  (void)attached;

  const std::string_view bytes(reinterpret_cast<const char*>(data), size);
  // One piece for most inputs, small pieces for some.
  const std::size_t piece_bytes = size % 4 == 0 ? size + 1 : 1 + size % 13;
  files.Serve(bytes, piece_bytes);

  constexpr float kUntouched = 12345.0f;
  Waveform waveform;
  waveform.fill(kUntouched);
  std::string formula = "untouched";
  std::string why;
  if (!ReadWaveformFile(std::string(kFileName), waveform, formula, why)) {
    Check(!why.empty());
    for (float sample : waveform) Check(sample == kUntouched);
    Check(formula == "untouched");
    return 0;
  }
  for (float sample : waveform) Check(std::isfinite(sample));
  Check(formula.find('\r') == std::string::npos && formula.find('\n') == std::string::npos);

  Coefficients real_part{}, imag_part{};
  ComputeFFT(waveform, real_part, imag_part);
  Coefficients real_copy = real_part, imag_copy = imag_part;
  CheckListing(ListingText(real_part, imag_part, formula, "FUZZ.WVE"));
  CheckCsv(ListingCsv(real_copy, imag_copy));
  return 0;
}
