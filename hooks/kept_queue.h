#pragma once
// A first-in first-out queue that keeps its storage: once it has grown to
// what a burst of keys needs, adding and taking allocate nothing.

#include <cstddef>
#include <vector>

namespace wl {

template <typename T>
class KeptQueue {
 public:
  bool empty() const { return first_ == items_.size(); }
  std::size_t size() const { return items_.size() - first_; }
  std::size_t capacity() const { return items_.capacity(); }

  void push(const T& item) {
    // Taken items make room before the storage grows.
    if (first_ > 0 && items_.size() == items_.capacity()) {
      items_.erase(items_.begin(), items_.begin() + static_cast<std::ptrdiff_t>(first_));
      first_ = 0;
    }
    items_.push_back(item);
  }
  // The oldest item; the queue must not be empty.
  T take() {
    T item = items_[first_++];
    if (empty()) clear();
    return item;
  }
  void clear() {
    items_.clear();
    first_ = 0;
  }

 private:
  std::vector<T> items_;
  std::size_t first_ = 0;
};

}  // namespace wl
