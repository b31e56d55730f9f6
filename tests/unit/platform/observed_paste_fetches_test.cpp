// The fetches of a paste text as a clipboard's observer tells them: counted
// from a mark, by the program the desktop says asked, and waited for across
// threads.

#include <gtest/gtest.h>

#include <thread>

#include "platform/selection/observed_paste_fetches.h"

namespace wl {
namespace {

// Only the observer matters: the fetches come through it.
class ObservedClipboard : public Clipboard {
 public:
  std::optional<std::string> text() override { return std::nullopt; }
  void settext(std::string_view, TextOffer) override {}
  SavedSelections save(bool) override { return {}; }
  void restore(const SavedSelections&) override {}
  void setfetchobserver(FetchObserver observer) override { observer_ = std::move(observer); }
  void fetch(std::uint64_t requestor) { observer_(requestor); }
  bool observed() const { return static_cast<bool>(observer_); }

 private:
  FetchObserver observer_;
};

// Requestors and windows of one program share their high bits here.
bool sameprogram(std::uint64_t requestor, WindowHandle window) {
  return (requestor >> 8) == (static_cast<std::uint64_t>(window) >> 8);
}

TEST(ObservedPasteFetches, CountsOnlyFetchesAfterTheMarkByTheTargetsProgram) {
  ObservedClipboard clipboard;
  ObservedPasteFetches fetches(clipboard, sameprogram);
  const WindowHandle target = 0x300;
  clipboard.fetch(0x305);  // an earlier paste's
  const std::uint64_t mark = fetches.mark();
  EXPECT_FALSE(fetches.fetchedsince(mark, target));
  clipboard.fetch(0x405);  // a clipboard manager
  EXPECT_FALSE(fetches.fetchedsince(mark, target));
  EXPECT_TRUE(fetches.fetchedsince(mark, kNoWindow)) << "any program, when the window is unknown";
  clipboard.fetch(0x3ff);
  EXPECT_TRUE(fetches.fetchedsince(mark, target));
}

TEST(ObservedPasteFetches, WaitEndsAtTheFetchFromAnotherThreadOrAtItsLimit) {
  ObservedClipboard clipboard;
  ObservedPasteFetches fetches(clipboard, sameprogram);
  const std::uint64_t mark = fetches.mark();
  EXPECT_FALSE(fetches.waitforfetch(mark, 0x300, 10));
  std::thread owner([&] { clipboard.fetch(0x301); });
  EXPECT_TRUE(fetches.waitforfetch(mark, 0x300, 10000));
  owner.join();
}

TEST(ObservedPasteFetches, StopsObservingWhenGone) {
  ObservedClipboard clipboard;
  {
    ObservedPasteFetches fetches(clipboard, sameprogram);
    EXPECT_TRUE(clipboard.observed());
  }
  EXPECT_FALSE(clipboard.observed());
}

}  // namespace
}  // namespace wl
