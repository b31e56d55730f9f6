#pragma once
// A message source: a producer of messages that the target's own thread reads
// when the target wakes, instead of a thread of the producer's that posts.
// The target wakes when the source's descriptor is readable (or has hung up)
// or when the source's deadline has come, and asks the source for what waits:
// each message then costs the process one wake-up instead of two.
//
// Attaching and detaching travel through the target's queue like messages:
// once a target has taken the request to detach a source it never reads that
// source again, so a source may go away (its library be unloaded) right after
// asking. A source is read on the thread that takes the target's messages, and
// should be attached and detached on that thread too.

#include <cstddef>
#include <cstdint>

#include "base/message_target.h"

namespace wl {

struct SourceRead {
  // The source's descriptor has hung up or failed: nothing more is read from
  // it, and the target stops watching it.
  bool hungup = false;
  Message* out = nullptr;  // room for `room` messages
  std::size_t room = 0;
  // Set by the source: when it wants to be read again even if its descriptor
  // stays quiet, in nanoseconds of the steady clock; 0 for never.
  std::int64_t deadline = 0;
};

struct MessageSource {
  int fd = -1;  // readable when the source may have messages; the target keeps a copy
  // Fills read.out with at most read.room messages and tells how many; fewer
  // than read.room: nothing more waits.
  std::size_t (*read)(void* context, SourceRead& read) = nullptr;
  void* context = nullptr;
};

// Asks `target` to read `source`, which must stay valid until detached, from
// now on. False when the request cannot reach the target.
bool attachsource(MessageHandle target, const MessageSource& source);
// Asks `target` to forget `source`.
bool detachsource(MessageHandle target, const MessageSource& source);

}  // namespace wl
