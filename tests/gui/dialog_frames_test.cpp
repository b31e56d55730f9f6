// The message boxes and the About box in the frame of the other dialogs,
// their captions, texts and buttons as before, and every dialog owned by the
// main window so that none gets a task-bar button of its own.

#include <QApplication>
#include <QStyle>
#include <QTest>
#include <QWindow>

#include "engine/cpkeyhook.h"
#include "tests/gui/dialogs_fixture.h"
#include "ui/command_prompts.h"
#include "ui/message_box.h"

namespace wl {
namespace {

const QColor kFrame(0x55, 0x55, 0x55);

// A framed dialog: the 1-pixel frame along its edge and the white heading,
// which is the panel that moves the window.
void expectframed(QDialog& dialog, const char* what) {
  EXPECT_TRUE(dialog.windowFlags() & Qt::FramelessWindowHint) << what;
  const QImage shot = dialog.grab().toImage();
  EXPECT_EQ(shot.pixelColor(0, 0), kFrame) << what;
  EXPECT_EQ(shot.pixelColor(shot.width() - 1, shot.height() - 1), kFrame) << what;
  EXPECT_EQ(shot.pixelColor(3, 3), QColor(Qt::white)) << what << ": the heading";
  EXPECT_EQ(shot.pixelColor(3, shot.height() - 4), QColor(0xF9, 0xF9, 0xF9)) << what;
  auto* heading = dynamic_cast<HeadingPanel*>(dialog.childAt(3, 3));
  EXPECT_NE(heading, nullptr) << what << ": a press on the heading moves the window";
}

QImage standardpicture(QStyle::StandardPixmap picture) {
  return QApplication::style()->standardIcon(picture).pixmap(32).toImage();
}

class DialogFramesTest : public test::DialogsTest {
 protected:
  // The modal box the next step shows, looked at by `check` and answered by
  // a click on the button `answer` picks.
  void answerbox(std::function<void(MessageBox&)> check,
                 std::function<QAbstractButton*(MessageBox&)> answer) {
    whenshown([=] {
      auto* box = dynamic_cast<MessageBox*>(QApplication::activeModalWidget());
      ASSERT_NE(box, nullptr) << "a message box of the program's own";
      check(*box);
      click(answer(*box));
    });
  }
};

TEST_F(DialogFramesTest, AMessageBoxKeepsItsCaptionTextAndButtonsInTheFrame) {
  struct Case {
    MessageKind kind;
    MessageBox::Buttons buttons;
    const char* caption;
    const char* text;
    const char* shown;
    QStringList captions;
    QStyle::StandardPixmap picture;
  };
  const Case cases[] = {
      {MessageKind::warning,
       MessageBox::Buttons::ok,
       "Warning",
       "A trigger cannot contain any of the following characters:\r\nspace . , ? ! : ;",
       "A trigger cannot contain any of the following characters:\nspace . , ? ! : ;",
       {"OK"},
       QStyle::SP_MessageBoxWarning},
      {MessageKind::error,
       MessageBox::Buttons::ok,
       "Wordloom",
       kKeyHookErrorText,
       kKeyHookErrorText,
       {"OK"},
       QStyle::SP_MessageBoxCritical},
      {MessageKind::question,
       MessageBox::Buttons::yescancel,
       "Confirm",
       "Delete selected Actions ?",
       "Delete selected Actions ?",
       {"Yes", "Cancel"},
       QStyle::SP_MessageBoxQuestion},
      {MessageKind::warning,
       MessageBox::Buttons::ok,
       "Warning!",
       "<b>not bold</b> & /tmp/<x>",
       "<b>not bold</b> & /tmp/<x>",
       {"OK"},
       QStyle::SP_MessageBoxWarning},
  };
  for (const Case& c : cases) {
    MessageBox box(window.get(), c.kind, QString::fromUtf8(c.caption), QString::fromUtf8(c.text),
                   c.buttons);
    box.show();
    EXPECT_EQ(box.windowTitle(), c.caption);
    EXPECT_EQ(box.caption()->text(), c.caption) << "the caption shows in the heading";
    EXPECT_EQ(box.text()->text(), c.shown);
    EXPECT_EQ(box.text()->textFormat(), Qt::PlainText);
    EXPECT_EQ(box.picture()->pixmap().toImage(), standardpicture(c.picture)) << c.caption;
    QStringList captions;
    for (QAbstractButton* button : box.findChildren<QAbstractButton*>()) captions << button->text();
    EXPECT_EQ(captions, c.captions);
    expectframed(box, c.caption);
    box.hide();
  }
}

// The focus starts on the safe choice; Enter presses the button that has
// the focus.
TEST_F(DialogFramesTest, EnterAnswersWithTheFocusedButtonAndEscapeCancels) {
  struct Case {
    MessageBox::Buttons buttons;
    QList<Qt::Key> keys;
    int result;
  };
  const Case cases[] = {
      {MessageBox::Buttons::ok, {Qt::Key_Return}, QDialog::Accepted},
      {MessageBox::Buttons::ok, {Qt::Key_Escape}, QDialog::Rejected},
      {MessageBox::Buttons::yescancel, {Qt::Key_Return}, QDialog::Rejected},
      {MessageBox::Buttons::yescancel, {Qt::Key_Backtab, Qt::Key_Return}, QDialog::Accepted},
      {MessageBox::Buttons::yescancel, {Qt::Key_Backtab, Qt::Key_Escape}, QDialog::Rejected},
  };
  for (const Case& c : cases) {
    MessageBox box(window.get(), MessageKind::question, QStringLiteral("Confirm"),
                   QStringLiteral("Delete selected Actions ?"), c.buttons);
    whenshown([&] {
      for (Qt::Key key : c.keys) QTest::keyClick(box.focusWidget(), key);
    });
    EXPECT_EQ(box.exec(), c.result) << int(c.buttons) << " keys " << c.keys.size();
  }
}

TEST_F(DialogFramesTest, TheStandardBoxesAreTheProgramsOwn) {
  answerbox(
      [&](MessageBox& box) {
        EXPECT_EQ(box.caption()->text(), "Warning!");
        EXPECT_EQ(box.text()->text(), "Description field is required!");
        EXPECT_EQ(box.parentWidget(), editor.get());
      },
      [](MessageBox& box) { return box.accept(); });
  standardprompts().warning(editor.get(), QStringLiteral("Warning!"),
                            QStringLiteral("Description field is required!"));

  for (const bool yes : {true, false}) {
    answerbox(
        [&](MessageBox& box) {
          EXPECT_EQ(box.caption()->text(), "Confirm");
          EXPECT_EQ(box.text()->text(), "Delete selected Groups ?");
          EXPECT_EQ(box.parentWidget(), window.get());
        },
        [yes](MessageBox& box) { return yes ? box.accept() : box.cancel(); });
    EXPECT_EQ(
        standardcommandprompts().confirm(window.get(), QStringLiteral("Delete selected Groups ?")),
        yes);
  }
}

TEST_F(DialogFramesTest, TheKeyCaptureErrorBoxIsLoggedAndShownOverTheMainWindow) {
  ASSERT_TRUE(program().keyhook().Enabled());
  program().keyhook().OnKey = [](const TKeyStates&, const TKeyNames&) {
    throw std::runtime_error("no such node");
  };
  bool shown = false;
  answerbox(
      [&](MessageBox& box) {
        shown = true;
        EXPECT_EQ(box.caption()->text(), "Wordloom");
        EXPECT_EQ(box.text()->text(), kKeyHookErrorText);
        EXPECT_EQ(box.picture()->pixmap().toImage(),
                  standardpicture(QStyle::SP_MessageBoxCritical));
        EXPECT_EQ(box.parentWidget(), window.get());
        ASSERT_FALSE(log.lines().empty());
        EXPECT_EQ(log.lines().back(), "[EXCEPTION] no such node_TCPKeyHook") << "logged first";
      },
      [](MessageBox& box) { return box.accept(); });
  program().keyhook().handlemessage({TCPKeyHook::UserHookMsg, kKeyDownMessage, 0});
  EXPECT_TRUE(shown);
}

TEST_F(DialogFramesTest, TheAboutBoxKeepsItsTextsInTheFrame) {
  about->show();
  EXPECT_EQ(about->windowTitle(), "About Wordloom");
  QStringList texts;
  for (QLabel* label : about->findChildren<QLabel*>()) {
    if (!label->text().isEmpty()) texts << label->text();
  }
  EXPECT_TRUE(texts.contains("<b style='font-size:16pt'>Wordloom</b>"))
      << texts.join('|').toStdString();
  EXPECT_TRUE(texts.contains("Version " WL_VERSION)) << texts.join('|').toStdString();
  EXPECT_TRUE(
      texts.contains("Type a short trigger and press an action key: Wordloom puts your "
                     "text in its place, opens a folder, file or address, starts a "
                     "program or fills in a login."));
  EXPECT_EQ(about->ok()->text(), "OK");
  expectframed(*about, "About");
  QTest::keyClick(about.get(), Qt::Key_Return);
  EXPECT_FALSE(about->isVisible()) << "Enter is OK";
}

// Each dialog belongs to the main window: the desktop keeps it above the
// window and shows no task-bar button for it. The item editor stays usable
// while it has the main window disabled.
TEST_F(DialogFramesTest, EveryDialogIsTransientForTheMainWindow) {
  window->show();
  for (const auto& [dialog, what] : dialogs()) {
    dialog->show();
    ASSERT_NE(dialog->windowHandle(), nullptr) << what;
    EXPECT_EQ(dialog->windowHandle()->transientParent(), window->windowHandle()) << what;
    dialog->hide();
  }
  editor->preparenew(firstgroup());
  editor->show();
  EXPECT_FALSE(window->isEnabled());
  EXPECT_TRUE(editor->isEnabled());
  editor->hide();

  MessageBox box(editor.get(), MessageKind::warning, QStringLiteral("Warning!"),
                 QStringLiteral("Description field is required!"), MessageBox::Buttons::ok);
  box.show();
  EXPECT_EQ(box.windowHandle()->transientParent(), editor->windowHandle())
      << "a box stays above the dialog it answers";
}

}  // namespace
}  // namespace wl
