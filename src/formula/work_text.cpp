/*
 * Keeps the text as the range begin_ to end_ inside a larger buffer. Assign places a text between
 * two equal slacks, Replace opens or closes the gap for a result by moving one side of it, and
 * Reallocate builds a new buffer when neither end has room to grow.
 */
#include "formula/work_text.h"

#include <cstring>

namespace quindle {
namespace {

// Free room kept at each end: results are short (at most 24 characters), so a
// little room in front lets a growing rewrite near the front move the head.
std::size_t SlackFor(std::size_t size) { return 32 + size / 8; }

}  // namespace

void WorkText::Assign(std::string_view text) {
  // The buffer is enlarged when needed and otherwise reused. The text must not view this object,
  // since resize may free it.
  const std::size_t slack = SlackFor(text.size());
  if (storage_.size() < text.size() + 2 * slack) storage_.resize(text.size() + 2 * slack);
  begin_ = slack;
  end_ = begin_ + text.size();
  if (!text.empty()) std::memcpy(storage_.data() + begin_, text.data(), text.size());
}

void WorkText::Replace(std::size_t position, std::size_t count, std::string_view with) {
  char* base = storage_.data();
  const std::size_t head = position;
  const std::size_t tail = Size() - position - count;
  const std::size_t length = with.size();
  if (length <= count) {
    const std::size_t shrink = count - length;
    // Putting "2" for the first three characters of "1+1+1" gives shrink 2, head 0 and tail 2:
    // begin_ moves on by 2 and the text reads "2+1".
    if (head < tail) {
      std::memmove(base + begin_ + shrink, base + begin_, head);
      begin_ += shrink;
    } else {
      std::memmove(base + begin_ + position + length, base + begin_ + position + count, tail);
      end_ -= shrink;
    }
  } else {
    const std::size_t grow = length - count;
    const bool room_in_front = begin_ >= grow;
    const bool room_behind = storage_.size() - end_ >= grow;
    if (room_in_front && (head <= tail || !room_behind)) {
      std::memmove(base + begin_ - grow, base + begin_, head);
      begin_ -= grow;
    } else if (room_behind) {
      std::memmove(base + begin_ + position + length, base + begin_ + position + count, tail);
      end_ += grow;
    } else {
      Reallocate(position, count, with);
      return;
    }
  }
  // begin_ may have moved above, so position is counted from its new value.
  if (length > 0) std::memcpy(base + begin_ + position, with.data(), length);
}

void WorkText::Reallocate(std::size_t position, std::size_t count, std::string_view with) {
  // old_text views storage_, so the swap must wait until all three pieces are copied.
  const std::string_view old_text = View();
  const std::size_t size = old_text.size() - count + with.size();
  const std::size_t slack = SlackFor(size);
  std::string storage(size + 2 * slack, '\0');
  char* out = storage.data() + slack;
  std::memcpy(out, old_text.data(), position);
  if (!with.empty()) std::memcpy(out + position, with.data(), with.size());
  std::memcpy(out + position + with.size(), old_text.data() + position + count, old_text.size() - position - count);
  storage_.swap(storage);
  begin_ = slack;
  end_ = slack + size;
}

}  // namespace quindle
