#pragma once
// Byte buffers that are wiped when they are freed.

#include <string.h>
#include <cstdint>

#include <cstring>
#include <memory>
#include <new>
#include <span>
#include <utility>
#include <vector>

namespace wl {

// Set-file bytes can hold Login passwords: every buffer of them is wiped
// when it is freed, a vector's earlier buffers as it grows included.
template <typename T>
struct WipingAllocator {
  using value_type = T;
  WipingAllocator() = default;
  template <typename U>
  WipingAllocator(const WipingAllocator<U>&) {}
  T* allocate(std::size_t count) { return std::allocator<T>().allocate(count); }
  // Growing a buffer that is about to be filled (a file read) leaves its
  // bytes as they are instead of zeroing them first.
  template <typename U>
  void construct(U* at) {
    ::new (static_cast<void*>(at)) U;
  }
  template <typename U, typename... Args>
  void construct(U* at, Args&&... args) {
    ::new (static_cast<void*>(at)) U(std::forward<Args>(args)...);
  }
  void deallocate(T* data, std::size_t count) {
    ::explicit_bzero(data, count * sizeof(T));
    std::allocator<T>().deallocate(data, count);
  }
  template <typename U>
  bool operator==(const WipingAllocator<U>&) const {
    return true;
  }
};

using Bytes = std::vector<std::uint8_t, WipingAllocator<std::uint8_t>>;

}  // namespace wl
