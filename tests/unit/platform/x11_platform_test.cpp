// The X11 desktop services on a private Xvfb.

#include <gtest/gtest.h>
#include <unistd.h>

#include <chrono>
#include <filesystem>
#include <fstream>
#include <memory>
#include <mutex>
#include <thread>

#include "../hooks/private_display.h"
#include "clipboard_requestor.h"
#include "key_translation_cases.h"
#include "platform/linux/linux_processes.h"
#include "platform/qt/qt_services.h"
#include "platform/x11/x11_clipboard.h"
#include "platform/x11/x11_paste_fetches.h"
#include "platform/x11/x11_windows.h"
#include "platform/x11/xkb_key_translator.h"

// Last: Xlib's macros (None, Bool) would clash with the names above.
#include <X11/Xatom.h>
#include <X11/Xlib.h>

namespace wl {
namespace {

class X11PlatformTest : public test::PrivateDisplayTest {
 protected:
  static void layout(const std::vector<std::string>& arguments) {
    std::vector<std::string> command = {"setxkbmap"};
    command.insert(command.end(), arguments.begin(), arguments.end());
    ASSERT_EQ(test::runprogram(command), 0);
  }
};

TEST_F(X11PlatformTest, TranslatesWithTheCurrentLayoutAndItsLevels) {
  layout({"-layout", "us"});
  XkbKeyTranslator translator;
  ASSERT_TRUE(translator.connected());
  test::expectkeys(translator, test::kUsKeys);
  // The translator follows a change of layout once it has read of it.
  layout({"-layout", "de"});
  translator.readevents();
  test::expectkeys(translator, test::kGermanKeys);
  EXPECT_TRUE(translator.translate({test::kRightAltKey, 0, true}).thirdlevelkey) << "German AltGr";
  layout({"-layout", "us"});
  translator.readevents();
  EXPECT_FALSE(translator.translate({test::kRightAltKey, 0, true}).thirdlevelkey) << "US right Alt";
}

TEST_F(X11PlatformTest, DeadKeysCombineWithTheNextCharacter) {
  layout({"-layout", "us", "-variant", "intl"});
  XkbKeyTranslator translator;
  test::expectdeadkeys(translator);
  layout({"-layout", "us"});
}

TEST_F(X11PlatformTest, ClipboardAnswersWhileItsOwnerBlocks) {
  X11Clipboard owner;
  EXPECT_FALSE(owner.text()) << "nothing on a fresh display's clipboard";
  const std::string text = "Grüße, \xe2\x82\xac 20\r\nzweite Zeile";
  owner.settext(text);
  EXPECT_EQ(owner.text(), text);
  // Another program fetches it while this thread waits for that program:
  // only the clipboard's own thread can answer.
  X11Clipboard other;
  std::optional<std::string> fetched;
  std::thread reader([&] { fetched = other.text(); });
  reader.join();
  EXPECT_EQ(fetched, text);
  ASSERT_EQ(test::runprogram({"sh", "-c",
                              "test \"$(xclip -o -selection clipboard)\" = 'Grüße, € 20\r\n"
                              "zweite Zeile'"}),
            0);
  // Taking the clipboard away leaves the first owner without it.
  other.settext("new");
  EXPECT_EQ(owner.text(), "new");
}

TEST_F(X11PlatformTest, ClipboardTellsEveryFetchOfItsText) {
  X11Clipboard owner;
  std::mutex mutex;
  std::vector<std::uint64_t> requestors;
  owner.setfetchobserver([&](std::uint64_t requestor) {
    std::scoped_lock lock(mutex);
    requestors.push_back(requestor);
  });
  auto fetches = [&] {
    std::scoped_lock lock(mutex);
    return requestors.size();
  };
  // Told on the clipboard's thread once the answer is out: it may come a
  // moment after the requestor has it. A count above `n` shows later.
  auto fetchesafter = [&](std::size_t n) {
    for (int i = 0; i < 500 && fetches() < n; ++i) {
      std::this_thread::sleep_for(std::chrono::milliseconds(10));
    }
    return fetches();
  };
  owner.settext("copied");
  ASSERT_EQ(test::runprogram({"sh", "-c", "xclip -o -selection clipboard >/dev/null"}), 0);
  EXPECT_EQ(fetches(), 0u) << "a text that is no paste text";
  owner.settext("fetched", {.paste = true});
  ASSERT_EQ(test::runprogram({"sh", "-c", "xclip -o -selection clipboard -t TARGETS >/dev/null"}),
            0);
  EXPECT_EQ(fetches(), 0u) << "the list of formats is no fetch";
  ASSERT_EQ(test::runprogram({"sh", "-c", "xclip -o -selection clipboard >/dev/null"}), 0);
  EXPECT_EQ(fetchesafter(1), 1u);
  X11Clipboard other;
  EXPECT_EQ(other.text(), "fetched");
  EXPECT_EQ(fetchesafter(2), 2u);
  std::scoped_lock lock(mutex);
  EXPECT_NE(requestors[0], 0u) << "the window that asked";
}

TEST_F(X11PlatformTest, PasteFetchesCountTheTargetsProgramOnly) {
  X11Clipboard clipboard;
  XConnection connection;
  X11PasteFetches fetches(clipboard, connection);
  clipboard.settext("pasted", {.paste = true});
  const std::uint64_t mark = fetches.mark();
  EXPECT_FALSE(fetches.fetchedsince(mark, kNoWindow));
  const auto start = std::chrono::steady_clock::now();
  EXPECT_FALSE(fetches.waitforfetch(mark, kNoWindow, 50));
  EXPECT_GE(std::chrono::steady_clock::now() - start, std::chrono::milliseconds(50));

  const unsigned long requestor = test::fetchclipboardasnewclient();
  ASSERT_NE(requestor, 0u);
  // Told on the clipboard's thread once the answer is out: it may come a
  // moment after the requestor has it.
  EXPECT_TRUE(fetches.waitforfetch(mark, kNoWindow, 5000));
  EXPECT_TRUE(fetches.fetchedsince(mark, kNoWindow));
  EXPECT_TRUE(fetches.fetchedsince(mark, static_cast<WindowHandle>(requestor + 7)))
      << "another window of the program that fetched";
  EXPECT_FALSE(fetches.fetchedsince(mark, static_cast<WindowHandle>(connection.root())))
      << "a window of another program";
  EXPECT_FALSE(fetches.fetchedsince(fetches.mark(), kNoWindow)) << "nothing since";
}

TEST_F(X11PlatformTest, ProcessesAndWindowsWithoutAWindowManager) {
  LinuxProcesses processes;
  const std::string own = processes.ownexecutablepath();
  EXPECT_FALSE(own.empty());
  EXPECT_EQ(processes.executablepath(getpid()), own);
  EXPECT_EQ(processes.executablepath(-5), "");
  XConnection connection;
  X11Windows windows(connection);
  EXPECT_EQ(windows.foregroundwindow(), kNoWindow);
  EXPECT_FALSE(windows.setforegroundwindow(kNoWindow));
  EXPECT_FALSE(windows.setforegroundwindow(0x7fffff)) << "no such window";
  EXPECT_FALSE(windows.windowprocess(0x7fffff));
}

// Starting a program is checked: one that cannot run is an error for the
// exception log, never taken for a start.
TEST(QtShellTest, AProgramThatCannotStartRaisesAnError) {
  char pattern[] = "/tmp/wlshell.XXXXXX";
  const std::filesystem::path folder = ::mkdtemp(pattern);
  const auto program = [&folder](const char* name, const std::string& text) {
    const std::filesystem::path file = folder / name;
    std::ofstream(file) << text;
    std::filesystem::permissions(file, std::filesystem::perms::owner_all);
    return file.string();
  };
  const std::string marker = (folder / "started").string();
  const std::string starts = program("starts", "#!/bin/sh\ntouch \"$1\"\n");
  const std::string broken = program("broken", "#!/no/such/interpreter\n");
  QtShell shell;
  const std::string arguments[] = {marker};
  EXPECT_NO_THROW(shell.open(starts, arguments));
  for (int i = 0; i < 100 && !std::filesystem::exists(marker); ++i) {
    std::this_thread::sleep_for(std::chrono::milliseconds(20));
  }
  EXPECT_TRUE(std::filesystem::exists(marker));
  EXPECT_THROW(shell.open(broken, arguments), ShellError);
  std::filesystem::remove_all(folder);
}

// A window with _NET_WM_PID gives that process; one without it (as Tk makes
// them) the process of the client that made it, here this test.
TEST_F(X11PlatformTest, WindowsWithoutTheirProcessPropertyHaveAProcessStill) {
  XConnection maker;
  ASSERT_TRUE(maker.connected());
  Display* display = maker.display();
  const Window bare = XCreateSimpleWindow(display, maker.root(), 0, 0, 10, 10, 0, 0, 0);
  const Window labelled = XCreateSimpleWindow(display, maker.root(), 0, 0, 10, 10, 0, 0, 0);
  const unsigned long otherprocess = 4242;
  XChangeProperty(display, labelled, maker.atom("_NET_WM_PID"), XA_CARDINAL, 32, PropModeReplace,
                  reinterpret_cast<const unsigned char*>(&otherprocess), 1);
  XSync(display, False);

  XConnection connection;
  X11Windows windows(connection);
  EXPECT_EQ(windows.windowprocess(static_cast<WindowHandle>(bare)), getpid());
  EXPECT_EQ(windows.windowprocess(static_cast<WindowHandle>(labelled)), 4242);
  XDestroyWindow(display, bare);
  XSync(display, False);
  EXPECT_FALSE(windows.windowprocess(static_cast<WindowHandle>(bare))) << "gone";
}

}  // namespace
}  // namespace wl
