// A model of the 16-colour adapter's planar video memory laid over the
// screen's framebuffer: four bit planes, 80 bytes a scan line, 8 pixels a
// byte (bit 7 leftmost), written in write mode 0 through the graphics
// controller's set/reset, enable set/reset and bit mask registers and the
// sequencer's map mask.  Reading a byte loads the four latches.
#pragma once

#include <array>
#include <cstdint>

namespace quindle {

class Screen;

inline constexpr int kVideoBytesPerLine = 80;

class VideoAdapter {
 public:
  explicit VideoAdapter(Screen& screen) : screen_(screen) {}

  void SetSetReset(std::uint8_t planes) { set_reset_ = planes & 0x0F; }
  void SetEnableSetReset(std::uint8_t planes) { enable_set_reset_ = planes & 0x0F; }
  void SetBitMask(std::uint8_t mask) { bit_mask_ = mask; }
  void SetMapMask(std::uint8_t planes) { map_mask_ = planes & 0x0F; }
  // No set/reset, bit mask FFh, all planes write-enabled.
  void RestoreDefaults();

  // Offsets past the 350 visible lines address memory nobody shows: reads
  // give 0 and writes are dropped.
  std::uint8_t Read(std::uint32_t offset);
  void Write(std::uint32_t offset, std::uint8_t value);

 private:
  Screen& screen_;
  std::uint8_t set_reset_ = 0;
  std::uint8_t enable_set_reset_ = 0;
  std::uint8_t bit_mask_ = 0xFF;
  std::uint8_t map_mask_ = 0x0F;
  std::array<std::uint8_t, 4> latches_{};
};

}  // namespace quindle
