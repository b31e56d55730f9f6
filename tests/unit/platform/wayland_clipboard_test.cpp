// The Wayland clipboard's own parts: the pipes that carry a selection's
// data, bounded in time and size; the text types offered and read; and the
// clipboard without a compositor.

#include <fcntl.h>
#include <unistd.h>

#include <gtest/gtest.h>

#include <cstdlib>
#include <string>
#include <thread>

#include "platform/wayland/data_control_clipboard.h"
#include "platform/wayland/pipe_transfer.h"
#include "platform/wayland/text_mime_types.h"

namespace wl {
namespace {

using namespace std::chrono_literals;

// Holds both ends of a pipe for one test. An end that is closed gets -1, so closing it early and
// then again in the destructor touches the descriptor once; by then its number could belong to
// another open file.
class Pipe {
 public:
  Pipe() { EXPECT_EQ(pipe2(ends_, O_CLOEXEC), 0); }
  ~Pipe() {
    closereader();
    closewriter();
  }
  // A copy would hold the same two descriptors and close them a second time.
  Pipe(const Pipe&) = delete;
  Pipe& operator=(const Pipe&) = delete;
  int reader() const { return ends_[0]; }
  int writer() const { return ends_[1]; }
  void closereader() { closeend(ends_[0]); }
  void closewriter() { closeend(ends_[1]); }

 private:
  static void closeend(int& fd) {
    if (fd >= 0) close(fd);
    fd = -1;
  }
  int ends_[2] = {-1, -1};
};

TEST(PipeTransfer, ReadsWhatAWriterSendsUntilItClosesEvenPastThePipesBuffer) {
  Pipe pipe;
  const std::string data(1 << 20, 'x');  // a pipe holds 64 KiB
  // The megabyte does not fit in the pipe, so the write can only finish while the other side
  // reads. On one thread it would wait until its deadline.
  std::thread writer([&] {
    EXPECT_TRUE(writepipe(pipe.writer(), data, TransferClock::now() + 10s));
    // End of file is what tells the reader that the data is complete; with the end left open it
    // would run into its deadline instead.
    pipe.closewriter();
  });
  // The bound equals the size of the data, so exactly the bound still counts as complete.
  const PipeRead read = readpipe(pipe.reader(), TransferClock::now() + 10s, data.size());
  writer.join();
  EXPECT_EQ(read.end, ReadEnd::complete);
  EXPECT_EQ(read.data, data);
}

TEST(PipeTransfer, AWriterThatStallsIsLateAndTooMuchIsLeftOut) {
  {
    Pipe pipe;
    ASSERT_EQ(write(pipe.writer(), "abc", 3), 3);  // and never closes
    // The three bytes did arrive, yet a late read hands out none of them, so a caller cannot
    // mistake a part for the whole.
    const PipeRead read = readpipe(pipe.reader(), TransferClock::now() + 50ms, 100);
    EXPECT_EQ(read.end, ReadEnd::late);
    EXPECT_TRUE(read.data.empty());
  }
  Pipe pipe;
  ASSERT_EQ(write(pipe.writer(), "abcdef", 6), 6);
  pipe.closewriter();
  // Six bytes against a bound of five. The writer has closed and the deadline is far off, so only
  // the size can decide the result.
  EXPECT_EQ(readpipe(pipe.reader(), TransferClock::now() + 10s, 5).end, ReadEnd::toolarge);
}

TEST(PipeTransfer, AReaderThatGoesAwayOrNeverReadsEndsTheWriteWithoutEndingTheProgram) {
  {
    Pipe pipe;
    pipe.closereader();  // SIGPIPE would end the test program
    EXPECT_FALSE(writepipe(pipe.writer(), "text", TransferClock::now() + 10s));
  }
  Pipe pipe;
  const std::string data(1 << 20, 'x');
  const auto start = TransferClock::now();
  // The read end stays open here but nobody empties it: once the pipe is full, only the deadline
  // can end the write.
  EXPECT_FALSE(writepipe(pipe.writer(), data, start + 50ms));
  EXPECT_LT(TransferClock::now() - start, 5s);
}

TEST(TextMimeTypes, OffersTheTextUnderEveryTextTypeAndAPasswordWithItsMark) {
  const std::vector<ClipboardFormat> plain = textmimeformats("Grüße", false);
  std::vector<std::string> mimes;
  for (const ClipboardFormat& format : plain) {
    EXPECT_EQ(format.data, "Grüße") << format.target;
    mimes.push_back(format.target);
  }
  // The comparison includes the order, not just the set of types.
  EXPECT_EQ(mimes, (std::vector<std::string>{"text/plain;charset=utf-8", "UTF8_STRING",
                                             "text/plain", "TEXT", "STRING"}));
  const std::vector<ClipboardFormat> secret = textmimeformats("pw", true);
  ASSERT_EQ(secret.size(), plain.size() + 1);
  EXPECT_EQ(secret.back().target, "x-kde-passwordManagerHint");
  EXPECT_EQ(secret.back().data, "secret");
  EXPECT_FALSE(carriestext("x-kde-passwordManagerHint")) << "reading the mark is no paste";
  EXPECT_TRUE(carriestext("UTF8_STRING"));
}

TEST(TextMimeTypes, ReadsTheBestTextTypeOffered) {
  struct Case {
    std::vector<std::string> offered;
    std::optional<std::string> chosen;
  };
  // The first case offers the best type last, so the choice must follow the program's preference
  // and not the order of the offer.
  const Case cases[] = {
      {{"TEXT", "text/plain", "UTF8_STRING", "text/plain;charset=utf-8"},
       "text/plain;charset=utf-8"},
      {{"image/png", "STRING", "UTF8_STRING"}, "UTF8_STRING"},
      {{"text/html", "text/plain"}, "text/plain"},
      {{"image/png", "text/uri-list", "text/html"}, std::nullopt},
      {{}, std::nullopt},
  };
  for (const Case& c : cases) EXPECT_EQ(choosetextmime(c.offered), c.chosen);
}

TEST(DataControlClipboard, WithoutACompositorEveryUseFailsWithTheReasonAndNothingIsSaved) {
  const char* before = std::getenv("WAYLAND_DISPLAY");
  // Copied because setenv may invalidate the pointer that getenv returned.
  const std::string kept = before ? before : "";
  setenv("WAYLAND_DISPLAY", "wordloom-test-no-such-display", 1);
  DataControlClipboard clipboard;
  // The environment belongs to the whole process, so later tests need it back. A variable that was
  // unset is removed again, which differs from setting it to an empty string.
  if (before) {
    setenv("WAYLAND_DISPLAY", kept.c_str(), 1);
  } else {
    unsetenv("WAYLAND_DISPLAY");
  }
  try {
    clipboard.settext("text", {.paste = true});
    ADD_FAILURE() << "settext went through";
  } catch (const ClipboardError& error) {
    EXPECT_NE(std::string(error.what()).find("Wayland compositor"), std::string::npos)
        << error.what();
  }
  EXPECT_THROW(clipboard.text(), ClipboardError);
  EXPECT_THROW(clipboard.restore({}), ClipboardError);
  // Unlike the other calls, save does not throw here but returns an empty result.
  EXPECT_EQ(clipboard.save(true), SavedSelections{});
}

}  // namespace
}  // namespace wl
