/*
 * Turns planar byte accesses into pixel reads and writes on the Screen; the adapter itself keeps
 * only registers and latches. Read gathers eight pixels into the latches, and Write merges these
 * with new data under the bit mask. Preserving masked-out pixels therefore takes a Read of the
 * same offset first.
 */
#include "display/video_adapter.h"

#include "display/screen.h"

namespace quindle {
namespace {

constexpr std::uint32_t kVisibleBytes = kVideoBytesPerLine * kScreenHeight_px;

}  // namespace

void VideoAdapter::RestoreDefaults() {
  set_reset_ = 0;
  enable_set_reset_ = 0;
  bit_mask_ = 0xFF;
  map_mask_ = 0x0F;
}

std::uint8_t VideoAdapter::Read(std::uint32_t offset) {
  // Cleared first, so a read past the visible area leaves zero latches for the next Write.
  latches_.fill(0);
  if (offset >= kVisibleBytes) return 0;
  const int y = static_cast<int>(offset / kVideoBytesPerLine);
  const int x0 = static_cast<int>(offset % kVideoBytesPerLine) * 8;
  for (int k = 0; k < 8; ++k) {
    const std::uint8_t attribute = screen_.Pixel(x0 + k, y);
    for (int plane = 0; plane < 4; ++plane) {
      if ((attribute >> plane) & 1) latches_[static_cast<std::size_t>(plane)] |= static_cast<std::uint8_t>(0x80 >> k);
    }
  }
  return latches_[0];
}

void VideoAdapter::Write(std::uint32_t offset, std::uint8_t value) {
  if (offset >= kVisibleBytes) return;
  std::array<std::uint8_t, 4> planes{};
  for (int plane = 0; plane < 4; ++plane) {
    const auto index = static_cast<std::size_t>(plane);
    std::uint8_t data = value;
    if ((enable_set_reset_ >> plane) & 1) data = ((set_reset_ >> plane) & 1) ? 0xFF : 0x00;
    // Mask 80h, data FFh and latch 01h give 81h: only bit 7 is new.
    planes[index] = static_cast<std::uint8_t>((data & bit_mask_) | (latches_[index] & ~bit_mask_));
  }
  const int y = static_cast<int>(offset / kVideoBytesPerLine);
  const int x0 = static_cast<int>(offset % kVideoBytesPerLine) * 8;
  for (int k = 0; k < 8; ++k) {
    // Starting from the current pixel keeps the bits of planes the map mask excludes.
    int attribute = screen_.Pixel(x0 + k, y);
    for (int plane = 0; plane < 4; ++plane) {
      if (((map_mask_ >> plane) & 1) == 0) continue;
      const bool bit = (planes[static_cast<std::size_t>(plane)] >> (7 - k)) & 1;
      attribute = bit ? (attribute | (1 << plane)) : (attribute & ~(1 << plane));
    }
    screen_.SetPixel(x0 + k, y, attribute);
  }
}

}  // namespace quindle
