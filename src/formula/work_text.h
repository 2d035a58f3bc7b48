// The evaluator's working text: a character buffer with free room at both
// ends, so that a rewrite moves whichever side of it is shorter.
//
//   View / Size / operator[]   the text
//   Assign                     replace the whole text
//   Replace                    put a result in place of an operation
//   Capacity                   the room it holds
//
// The rewrites of one step run from left to right, near the front of what is
// left, so moving the shorter side keeps a long chain ("1+1+1+...") linear.
#pragma once

#include <cstddef>
#include <string>
#include <string_view>

namespace quindle {

class WorkText {
 public:
  WorkText() = default;
  explicit WorkText(std::string_view text) { Assign(text); }

  std::string_view View() const { return {storage_.data() + begin_, end_ - begin_}; }
  std::size_t Size() const { return end_ - begin_; }
  char operator[](std::size_t i) const { return storage_[begin_ + i]; }
  std::size_t Capacity() const { return storage_.capacity(); }

  void Assign(std::string_view text);
  // Puts `with` in place of the `count` characters at `position`.  `with` must
  // not point into this text.
  void Replace(std::size_t position, std::size_t count, std::string_view with);

 private:
  void Reallocate(std::size_t position, std::size_t count, std::string_view with);

  std::string storage_;
  std::size_t begin_ = 0;
  std::size_t end_ = 0;
};

}  // namespace quindle
