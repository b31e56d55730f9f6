// The X11 clipboard against other X clients on a private Xvfb: every format
// saved and offered again byte for byte, incremental transfers both ways and
// their bound, late and stray answers, the secret mark, the PRIMARY
// selection, and the hand-over to a clipboard manager at exit.

#include <X11/Xatom.h>
#include <gtest/gtest.h>
#include <unistd.h>

#include <atomic>
#include <chrono>
#include <filesystem>
#include <fstream>
#include <functional>
#include <memory>
#include <mutex>
#include <random>

#include "../hooks/private_display.h"
#include "platform/steady_clock.h"
#include "platform/x11/x11_clipboard.h"
#include "platform/x11/x11_selection_reader.h"
#include "test_x_client.h"

namespace wl {

void PrintTo(const ClipboardFormat& f, std::ostream* out) {
  *out << f.target << " (" << f.type << "/" << f.bits << ", " << f.data.size() << " bytes)";
}

namespace {

std::string randombytes(std::size_t size, unsigned seed) {
  std::mt19937 random(seed);
  std::string bytes(size, '\0');
  for (char& byte : bytes) byte = static_cast<char>(random() & 0xff);
  return bytes;
}

class X11ClipboardTest : public test::PrivateDisplayTest {
 protected:
  void TearDown() override { std::filesystem::remove_all(folder_); }

  static int shell(const std::string& command) { return test::runprogram({"sh", "-c", command}); }
  std::string file(const std::string& name, const std::string& bytes) {
    std::filesystem::create_directories(folder_);
    const auto path = folder_ / name;
    std::ofstream(path, std::ios::binary) << bytes;
    return path.string();
  }
  // A program that offers `formats` on the clipboard, as the user's
  // browser or screenshot tool would.
  static void offer(X11Clipboard& owner, const std::vector<ClipboardFormat>& formats) {
    owner.settext("", {.paste = true});
    owner.restore({ClipboardContents{formats, {}, false}, std::nullopt});
  }
  // xclip takes the clipboard in the background: waits until it serves.
  static void xclipin(const std::string& arguments, const std::string& expected) {
    ASSERT_EQ(shell("xclip -i -selection clipboard " + arguments), 0);
    servesagain(expected);
  }
  static void servesagain(const std::string& expected) {
    for (int i = 0; i < 100; ++i) {
      if (shell("timeout 2 xclip -o -selection clipboard | cmp -s - " + expected) == 0) return;
      std::this_thread::sleep_for(std::chrono::milliseconds(20));
    }
    FAIL() << "the clipboard does not serve " << expected;
  }
  static bool hasowner(const char* selection) {
    Display* display = XOpenDisplay(nullptr);
    const bool owned = XGetSelectionOwner(display, XInternAtom(display, selection, False)) != None;
    XCloseDisplay(display);
    return owned;
  }

  std::filesystem::path folder_ =
      std::filesystem::temp_directory_path() / ("wl-clip-" + std::to_string(getpid()));
};

// 32-bit items travel as longs on this side of Xlib.
std::string items32(std::vector<long> values) {
  return std::string(reinterpret_cast<const char*>(values.data()), values.size() * sizeof(long));
}

const std::vector<ClipboardFormat> kUserFormats = {
    {"image/png", "image/png", 8, randombytes(1 << 20, 1)},
    {"text/html", "text/html", 8, "<meta charset=utf-8><b>Grüße</b>"},
    {"text/uri-list", "text/uri-list", 8, "file:///tmp/a%20b.png\r\n"},
    {"UTF8_STRING", "UTF8_STRING", 8, "Grüße — 日本語"},
    {"application/x-items", "INTEGER", 32, items32({1, -2, 0x7fffffff, 40})},
};

// Time enough for a megabyte or more on a busy machine: the bound is not under test here.
constexpr SaveBounds kPatient{10000, kSaveSizeBound};

TEST_F(X11ClipboardTest, EveryFormatIsSavedAndOfferedAgainByteForByte) {
  X11Clipboard user(kPatient);
  offer(user, kUserFormats);
  X11Clipboard wordloom(kPatient);
  const SavedSelections saved = wordloom.save(false);
  EXPECT_EQ(saved.clipboard.formats, kUserFormats);
  EXPECT_TRUE(saved.clipboard.leftout.empty());
  EXPECT_FALSE(saved.clipboard.ours);

  wordloom.settext("Kind regards", {.paste = true});
  EXPECT_EQ(user.text(), "Kind regards");
  wordloom.restore(saved);
  // Other programs paste what they pasted before.
  const std::string png = file("png", kUserFormats[0].data);
  EXPECT_EQ(shell("xclip -o -selection clipboard -t image/png | cmp -s - " + png), 0);
  EXPECT_EQ(shell("test \"$(xclip -o -selection clipboard -t text/html)\" = "
                  "'<meta charset=utf-8><b>Grüße</b>'"),
            0);
  EXPECT_EQ(shell("xclip -o -selection clipboard -t TARGETS | grep -qx text/uri-list"), 0);
  EXPECT_EQ(user.save(false).clipboard.formats, kUserFormats) << "read back through X";
}

// Saving and offering in one turn: the saved contents are the user's, the
// paste text is offered with the server's time of the exchange, and the
// restore brings the user's contents back. The owner before: another
// program, nobody, or an earlier paste text that was not put back yet.
TEST_F(X11ClipboardTest, ExchangeSavesTheUsersContentsAndOffersThePasteText) {
  struct Case {
    const char* before;
    std::vector<ClipboardFormat> user;
    bool earlierpaste;
  };
  const std::vector<Case> cases = {
      {"another program", {kUserFormats[1], kUserFormats[3]}, false},
      {"nobody", {}, false},
      {"an earlier paste", {}, true},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.before);
    X11Clipboard user(kPatient);
    X11Clipboard wordloom(kPatient);
    if (!c.user.empty()) offer(user, c.user);
    if (c.earlierpaste) wordloom.settext("earlier", {.paste = true});
    const SavedSelections saved =
        wordloom.beginexchange(false, "Kind regards", {.paste = true}).saved.get();
    EXPECT_EQ(saved.clipboard.ours, c.earlierpaste);
    if (c.earlierpaste) {
      EXPECT_EQ(saved.clipboard.text(), "earlier");
    } else {
      EXPECT_EQ(saved.clipboard.formats, c.user);
    }
    EXPECT_EQ(user.text(), "Kind regards");
    EXPECT_EQ(shell("test \"$(xclip -o -selection clipboard -t TIMESTAMP)\" -gt 0"), 0)
        << "offered without the server's time";
    wordloom.restore(saved);
    if (c.user.empty()) {
      EXPECT_EQ(hasowner("CLIPBOARD"), c.earlierpaste);
    } else {
      EXPECT_EQ(user.save(false).clipboard.formats, c.user);
    }
    wordloom.restore({});
  }
}

// Read ahead while the user reaches for the action key, the contents need
// not be asked of their owner again when nothing changed since.
TEST_F(X11ClipboardTest, ASaveAfterAReadAheadAsksTheOwnerNothing) {
  X11Clipboard wordloom;  // notices the owner's copy: the exchange needs no server time
  std::atomic<int> requests = 0;
  test::TestXClient owner([&requests](test::TestXClient& self, const XEvent& event) {
    if (event.type != SelectionRequest) return;
    ++requests;
    const XSelectionRequestEvent& request = event.xselectionrequest;
    if (request.target == self.atom("TARGETS")) {
      const auto list = atomlist(self, {"TARGETS", "UTF8_STRING"});
      self.answer(request, XA_ATOM,
                  std::string(reinterpret_cast<const char*>(list.data()), list.size() * 8));
    } else {
      self.answer(request, self.atom("UTF8_STRING"), "mine");
    }
  });
  ASSERT_TRUE(owner.own("CLIPBOARD"));
  owner.start();
  wordloom.prefetch(false);
  EXPECT_EQ(wordloom.text(), "mine");  // after the read ahead, on the same thread
  const int asked = requests;
  EXPECT_EQ(wordloom.save(false).clipboard.text(), "mine");
  EXPECT_EQ(requests, asked) << "the owner was asked again";
  EXPECT_EQ(wordloom.save(false).clipboard.text(), "mine");
  EXPECT_GT(requests, asked) << "a copy served two saves";

  // The same for the paste's exchange, which offers the text at once.
  wordloom.prefetch(false);
  EXPECT_EQ(wordloom.text(), "mine");
  const int before = requests;
  Clipboard::Exchange exchange = wordloom.beginexchange(false, "Kind regards", {.paste = true});
  EXPECT_TRUE(exchange.owned.get());
  EXPECT_EQ(exchange.saved.get().clipboard.text(), "mine");
  EXPECT_EQ(requests, before) << "the owner was asked again";
  EXPECT_EQ(shell("test \"$(xclip -o -selection clipboard)\" = 'Kind regards'"), 0);
}

// Whatever changed the clipboard after the read ahead, the save brings what
// it holds now: the copy must never stand in for newer contents.
TEST_F(X11ClipboardTest, AReadAheadCopyIsDroppedWhenTheClipboardChanges) {
  struct Change {
    const char* what;
    std::function<void(std::unique_ptr<X11Clipboard>& user, X11Clipboard& other)> make;
    const char* now;  // the clipboard's text after it
  };
  const std::vector<Change> changes = {
      {"the same program copied again",
       [](std::unique_ptr<X11Clipboard>& user, X11Clipboard&) { user->settext("second"); },
       "second"},
      {"another program copied",
       [](std::unique_ptr<X11Clipboard>&, X11Clipboard& other) { other.settext("third"); },
       "third"},
      {"the owner ended", [](std::unique_ptr<X11Clipboard>& user, X11Clipboard&) { user.reset(); },
       ""},
  };
  for (const bool exchange : {false, true}) {
    for (const Change& change : changes) {
      SCOPED_TRACE(std::string(change.what) + (exchange ? ", the paste's exchange" : ", a save"));
      X11Clipboard wordloom;  // notices the copy: the exchange needs no server time
      auto user = std::make_unique<X11Clipboard>();
      X11Clipboard other;
      user->settext("first");
      wordloom.prefetch(false);
      EXPECT_EQ(wordloom.text(), "first");  // after the read ahead, on the same thread
      change.make(user, other);
      const SavedSelections saved =
          exchange ? wordloom.beginexchange(false, "pasted", {.paste = true}).saved.get()
                   : wordloom.save(false);
      EXPECT_EQ(saved.clipboard.text().value_or(""), change.now);
    }
  }
}

TEST_F(X11ClipboardTest, LargeDataTravelsIncrementallyBothWays) {
  // Larger than one request may carry (16 MB): sent and read in parts.
  const std::string big = randombytes(20 << 20, 2);
  const std::string path = file("big", big);
  xclipin("-t image/png " + path, path);
  X11Clipboard wordloom(kPatient);
  const SavedSelections saved = wordloom.save(false);
  ASSERT_EQ(saved.clipboard.formats.size(), 1u);
  EXPECT_TRUE(saved.clipboard.formats[0].data == big);
  wordloom.settext("x", {.paste = true});
  wordloom.restore(saved);
  EXPECT_EQ(shell("xclip -o -selection clipboard -t image/png | cmp -s - " + path), 0);
}

// Past the size bound a transfer is given up; its owner is left able to
// serve the next reader.
TEST_F(X11ClipboardTest, IncrementalTransferBeyondTheBoundFailsCleanly) {
  const std::string text(5 << 20, 'a');  // xclip sends more than 1 MB in parts
  const std::string path = file("text", text);
  xclipin(path, path);
  X11Clipboard bounded({10000, 1 << 20});
  const SavedSelections saved = bounded.save(false);
  EXPECT_TRUE(saved.clipboard.empty()) << ::testing::PrintToString(saved.clipboard.formats);
  EXPECT_EQ(saved.clipboard.leftout, std::vector<std::string>{"UTF8_STRING"});
  // The rest of the parts were taken away: xclip, which serves one reader at
  // a time, serves again.
  servesagain(path);
  X11Clipboard patient(kPatient);
  const auto fetched = patient.text();
  ASSERT_TRUE(fetched);
  EXPECT_TRUE(*fetched == text) << fetched->size() << " bytes";
}

// An owner that answers every request twice wrongly before answering it:
// once naming another target, once naming another property.
TEST_F(X11ClipboardTest, StrayAnswersAreNeverTakenForTheCurrentOne) {
  test::TestXClient owner([](test::TestXClient& self, const XEvent& event) {
    if (event.type != SelectionRequest) return;
    const XSelectionRequestEvent& request = event.xselectionrequest;
    self.notify(request, self.atom("TARGETS"), request.property);
    self.notify(request, request.target, self.atom("WORDLOOM_SELECTION_7"));
    if (request.target == self.atom("UTF8_STRING")) {
      self.answer(request, self.atom("UTF8_STRING"), "the real text");
    } else {
      self.refuse(request);
    }
  });
  ASSERT_TRUE(owner.own("CLIPBOARD"));
  owner.start();
  X11Clipboard wordloom;
  EXPECT_EQ(wordloom.text(), "the real text");
  EXPECT_EQ(wordloom.save(false).clipboard.text(), "the real text");
}

// The first request is answered after the reader gave up on it; the answer
// to the second request is the one taken.
TEST_F(X11ClipboardTest, LateAnswerToAnEarlierRequestIsNotTheCurrentOne) {
  int requests = 0;
  test::TestXClient owner([&](test::TestXClient& self, const XEvent& event) {
    if (event.type != SelectionRequest) return;
    const int number = ++requests;
    if (number == 1) std::this_thread::sleep_for(std::chrono::milliseconds(2300));
    self.answer(event.xselectionrequest, self.atom("UTF8_STRING"),
                "answer " + std::to_string(number));
  });
  ASSERT_TRUE(owner.own("CLIPBOARD"));
  owner.start();
  X11Clipboard wordloom;
  EXPECT_THROW(wordloom.text(), ClipboardError);
  EXPECT_EQ(wordloom.text(), "answer 2");
}

TEST_F(X11ClipboardTest, SlowFormatIsLeftOutAndTheTextKept) {
  test::TestXClient owner([](test::TestXClient& self, const XEvent& event) {
    if (event.type != SelectionRequest) return;
    const XSelectionRequestEvent& request = event.xselectionrequest;
    if (request.target == self.atom("TARGETS")) {
      const auto list = atomlist(self, {"TARGETS", "image/png", "UTF8_STRING"});
      self.answer(request, XA_ATOM,
                  std::string(reinterpret_cast<const char*>(list.data()), list.size() * 8));
    } else if (request.target == self.atom("UTF8_STRING")) {
      self.answer(request, self.atom("UTF8_STRING"), "text");
    } else {
      std::this_thread::sleep_for(std::chrono::milliseconds(400));
      self.answer(request, request.target, "late picture");
    }
  });
  ASSERT_TRUE(owner.own("CLIPBOARD"));
  owner.start();
  X11Clipboard wordloom;
  const SavedSelections saved = wordloom.save(false);
  EXPECT_EQ(saved.clipboard.text(), "text");
  EXPECT_EQ(saved.clipboard.leftout, std::vector<std::string>{"image/png"});
}

TEST_F(X11ClipboardTest, EmptyClipboardComesBackWithoutOwner) {
  X11Clipboard wordloom;
  ASSERT_FALSE(hasowner("CLIPBOARD"));
  const SavedSelections saved = wordloom.save(true);
  EXPECT_TRUE(saved.clipboard.empty());
  ASSERT_TRUE(saved.primary && saved.primary->empty());
  wordloom.settext("pasted", {.paste = true, .primary = true});
  EXPECT_EQ(shell("test \"$(xclip -o -selection primary)\" = pasted"), 0);
  wordloom.restore(saved);
  EXPECT_FALSE(hasowner("CLIPBOARD"));
  EXPECT_FALSE(hasowner("PRIMARY"));
}

TEST_F(X11ClipboardTest, RestoreLeavesWhatAnotherProgramCopiedMeanwhile) {
  X11Clipboard wordloom;
  wordloom.settext("pasted", {.paste = true});
  xclipin(file("copied", "copied"), file("copied", "copied"));
  wordloom.restore({ClipboardContents{{kUserFormats[3]}, {}, false}, std::nullopt});
  EXPECT_EQ(wordloom.text(), "copied");
}

TEST_F(X11ClipboardTest, PasswordIsMarkedSecretAndTheRestoredDataIsNot) {
  X11Clipboard wordloom;
  wordloom.settext("s3cret", {.paste = true, .secret = true});
  const std::string targets = "xclip -o -selection clipboard -t TARGETS";
  EXPECT_EQ(shell(targets + " | grep -qx x-kde-passwordManagerHint"), 0);
  EXPECT_EQ(shell("test \"$(xclip -o -selection clipboard -t x-kde-passwordManagerHint)\" = "
                  "secret"),
            0);
  EXPECT_EQ(shell("test \"$(xclip -o -selection clipboard)\" = s3cret"), 0);
  wordloom.restore({ClipboardContents{{kUserFormats[3]}, {}, false}, std::nullopt});
  EXPECT_NE(shell(targets + " | grep -qx x-kde-passwordManagerHint"), 0);
  EXPECT_EQ(shell(targets + " | grep -qx UTF8_STRING"), 0);
}

// A clipboard manager as the freedesktop.org convention has it: asked for
// SAVE_TARGETS, it reads the listed targets from the clipboard's owner.
class TestClipboardManager {
 public:
  TestClipboardManager()
      : client_([this](test::TestXClient& self, const XEvent& event) { handle(self, event); }) {}
  bool start() {
    if (!client_.own("CLIPBOARD_MANAGER")) return false;
    client_.start();
    return true;
  }
  std::vector<ClipboardFormat> copied() {
    std::scoped_lock lock(mutex_);
    return copied_;
  }

 private:
  void handle(test::TestXClient& self, const XEvent& event) {
    if (event.type != SelectionRequest) return;
    const XSelectionRequestEvent& request = event.xselectionrequest;
    if (request.target != self.atom("SAVE_TARGETS")) return self.refuse(request);
    Atom type = None;
    int bits = 0;
    unsigned long count = 0, after = 0;
    unsigned char* data = nullptr;
    XGetWindowProperty(self.display(), request.requestor, request.property, 0, 1024, False, XA_ATOM,
                       &type, &bits, &count, &after, &data);
    std::vector<Atom> targets(reinterpret_cast<Atom*>(data), reinterpret_cast<Atom*>(data) + count);
    if (data) XFree(data);
    AtomNames names(self.display());
    SteadyClock clock;
    SelectionReader reader(self.display(), names, clock, self.atom("CLIPBOARD"),
                           [](const XEvent&) {});
    std::vector<ClipboardFormat> copied;
    for (const std::string& target : names.names(targets)) {
      auto fetched = reader.fetch(target, clock.tickcount() + 2000, 1 << 26);
      if (fetched.outcome == SelectionSource::Outcome::delivered) {
        copied.push_back(std::move(fetched.format));
      }
    }
    {
      std::scoped_lock lock(mutex_);
      copied_ = std::move(copied);
    }
    self.notify(request, request.target, request.property);
  }

  std::mutex mutex_;
  std::vector<ClipboardFormat> copied_;
  test::TestXClient client_;
};

TEST_F(X11ClipboardTest, ClipboardManagerGetsEveryFormatAtExit) {
  TestClipboardManager manager;
  ASSERT_TRUE(manager.start());
  {
    X11Clipboard wordloom;
    offer(wordloom, kUserFormats);
  }
  EXPECT_EQ(manager.copied(), kUserFormats);
}

TEST_F(X11ClipboardTest, ClipboardManagerNeverGetsAPassword) {
  TestClipboardManager manager;
  ASSERT_TRUE(manager.start());
  {
    X11Clipboard wordloom;
    wordloom.settext("s3cret", {.paste = true, .secret = true});
  }
  EXPECT_TRUE(manager.copied().empty());
}

}  // namespace
}  // namespace wl
