#pragma once
// A list of at most N items kept in place: reading a desk's monitors allocates nothing. What
// does not fit is dropped, as a report of more monitors than any desk holds deserves.

#include <algorithm>
#include <array>
#include <cstddef>
#include <initializer_list>

namespace vcl {

template <class T, size_t N>
class FixedList {
 public:
  FixedList() = default;
  FixedList(std::initializer_list<T> items) {
    for (const T& item : items) push_back(item);
  }

  // Both return false when the list is full and the item was dropped.
  bool push_back(const T& item) {
    if (size_ == N) return false;
    items_[size_++] = item;
    return true;
  }
  bool push_front(const T& item) {
    if (size_ == N) return false;
    std::move_backward(begin(), end(), end() + 1);
    items_[0] = item;
    ++size_;
    return true;
  }

  size_t size() const { return size_; }
  bool empty() const { return size_ == 0; }
  const T& front() const { return items_[0]; }
  const T& operator[](size_t i) const { return items_[i]; }
  const T* begin() const { return items_.data(); }
  const T* end() const { return items_.data() + size_; }
  T* begin() { return items_.data(); }
  T* end() { return items_.data() + size_; }

 private:
  std::array<T, N> items_{};
  size_t size_ = 0;
};

}  // namespace vcl
