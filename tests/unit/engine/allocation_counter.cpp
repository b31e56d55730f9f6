#include "allocation_counter.h"

#include <atomic>
#include <cstdlib>
#include <new>

// Every form of the global operator new counts and takes its memory from
// malloc, and every form of delete gives it back with free, so that the
// forms left to the runtime (or to a sanitizer) never meet these.

namespace {

std::atomic<long> allocations{0};

void* allocate(std::size_t size) noexcept {
  allocations.fetch_add(1, std::memory_order_relaxed);
  return std::malloc(size == 0 ? 1 : size);
}

void* allocateorthrow(std::size_t size) {
  if (void* memory = allocate(size)) return memory;
  throw std::bad_alloc();
}

}  // namespace

void* operator new(std::size_t size) {
  return allocateorthrow(size);
}
void* operator new[](std::size_t size) {
  return allocateorthrow(size);
}
void* operator new(std::size_t size, const std::nothrow_t&) noexcept {
  return allocate(size);
}
void* operator new[](std::size_t size, const std::nothrow_t&) noexcept {
  return allocate(size);
}
void operator delete(void* memory) noexcept {
  std::free(memory);
}
void operator delete[](void* memory) noexcept {
  std::free(memory);
}
void operator delete(void* memory, std::size_t) noexcept {
  std::free(memory);
}
void operator delete[](void* memory, std::size_t) noexcept {
  std::free(memory);
}
void operator delete(void* memory, const std::nothrow_t&) noexcept {
  std::free(memory);
}
void operator delete[](void* memory, const std::nothrow_t&) noexcept {
  std::free(memory);
}

namespace wl::test {

long allocationcount() {
  return allocations.load(std::memory_order_relaxed);
}

}  // namespace wl::test
