// The program's questions driven through the event queue as a user would answer them: Return
// presses the default button, Escape the cancel button, a click the other button; the answer
// codes, the button texts, the periodicals standing still, and sheets answered through their
// window's sheet handler.

#include "foundation/strings/LStringBytes.h"
#include "ui/alerts/UModalDialogs.h"

#include <SDL.h>

#include <filesystem>
#include <fstream>
#include <functional>
#include <memory>
#include <string>

#include <gtest/gtest.h>

#include "foundation/files/TCompletionObject.h"
#include "foundation/files/UAskUser.h"
#include "foundation/strings/LString.h"
#include "foundation/system/LTimerTask.h"
#include "foundation/system/TProduct.h"
#include "framework/LCarbonApp.h"
#include "framework/LControl.h"
#include "framework/LDialogBox.h"
#include "framework/URegistrar.h"
#include "framework/UReanimator.h"
#include "platform/EventLoop.h"
#include "platform/LException.h"
#include "platform/Resources.h"
#include "render/LWindow.h"
#include "render/TTexturePane.h"
#include "tests/support/BuildFolders.h"
#include "AlertsTestFixture.h"
#include "framework/UControlAppearance.h"
#include "ui/alerts/UModalDialogsButtons.h"
#include "ui/alerts/TAlertCompletion.h"

namespace fs = std::filesystem;

namespace {



// The render machine ('s') and the edition built on it without the spherical screen ('m').
class RenderMachine : public TProduct {
 public:
  explicit RenderMachine(char letter = 's') : fLetter(letter) {}
  bool GetIsLumenvault() const override { return true; }
  char GetProductChar() const override { return fLetter; }

 private:
  char fLetter;
};

class Alerts : public uitest::AlertsFixture {
 protected:
  // Clears the procedure that InstallAsFoundationAlert sets, even when a test stopped at a failed
  // assertion. The sheet procedures are a separate pair, which the tests that install them clear
  // themselves.
  void TearDown() override {
    UAskUser::SetAskUserProc(nullptr);
    AlertsFixture::TearDown();
  }
};

using namespace uitest;

}  // namespace

TEST_F(Alerts, TheDefaultCancelAndOtherButtonsAnswerTheirCodes) {
  struct Case {
    const char* how;
    std::function<void(LWindow*)> press;
    SInt32 answer;
  };
  // Panes 900, 901 and 902 are the default, cancel and other buttons. Return must give the code of
  // 900 and Escape that of 901, so Escape and a click on 901 both expect 'not!'.
  const Case cases[] = {
      {"Return", [](LWindow*) { PushKey(SDLK_RETURN, SDL_SCANCODE_RETURN); }, 'ok  '},
      {"Escape", [](LWindow*) { PushKey(SDLK_ESCAPE, SDL_SCANCODE_ESCAPE); }, 'not!'},
      {"click on the other button", [](LWindow* d) { PushClickOn(d, 902); }, 'othr'},
      {"click on the cancel button", [](LWindow* d) { PushClickOn(d, 901); }, 'not!'},
  };
  for (const Case& c : cases) {
    SInt32 suspendedWhileUp = 0;
    // AskUser does not return until the alert is answered, so the press has to come from this
    // hook. It only queues events; the alert's own loop takes them after the hook returns.
    gOnShown = [&](LWindow* dialog) {
      suspendedWhileUp = LTimerTask::GetSuspendCount();
      c.press(dialog);
    };
    // The three values after the texts pick the texts of the default, cancel and other buttons:
    // item 1 of the list, the standard text, and item 3.
    const SInt32 answer = UModalDialogs::AskUser(2, kButtons, LStr255("Replace the file?"), LStr255("It exists."),
                                                 1, UModalDialogs::kDefaultText, 3, nullptr);
    EXPECT_EQ(answer, c.answer) << c.how;
    // The count is sampled inside the hook because it is back to 0 once AskUser returns. A 1 here
    // and a 0 below show that one suspension was made and released, in each round of the loop.
    EXPECT_EQ(suspendedWhileUp, 1) << c.how;
    EXPECT_EQ(LTimerTask::GetSuspendCount(), 0) << c.how;
  }
}

TEST_F(Alerts, ButtonTextsComeFromTheStringListOrTheAlertAndUnusedButtonsAreHidden) {
  std::string shown[3];
  bool visible[3] = {};
  std::string title, explanation;
  gOnShown = [&](LWindow* dialog) {
    // Texts and visibility are copied out while the alert is up, since its panes cannot be asked
    // after AskUser returns.
    for (int i = 0; i < 3; ++i) {
      shown[i] = Text(dialog->FindPaneByID(900 + i));
      visible[i] = dialog->FindPaneByID(900 + i)->IsVisible();
    }
    title = Text(dialog->FindPaneByID('Titl'));
    explanation = Text(dialog->FindPaneByID('Expl'));
    PushKey(SDLK_RETURN, SDL_SCANCODE_RETURN);
  };
  EXPECT_EQ(UModalDialogs::AskUser(1, kButtons, LStr255("Done"), LStr255("All is saved."),
                                   UModalDialogs::kDefaultText, UModalDialogs::kNoButton, UModalDialogs::kNoButton,
                                   nullptr),
            'ok  ');
  // kDefaultText gives the standard "OK" although the list's first item is "&Replace"; the two
  // kNoButton values hide panes 901 and 902.
  EXPECT_EQ(shown[0], "OK");
  EXPECT_TRUE(visible[0]);
  EXPECT_FALSE(visible[1]);
  EXPECT_FALSE(visible[2]);
  EXPECT_EQ(title, "Done");
  EXPECT_EQ(explanation, "All is saved.");

  // A modal alert removes the first ampersand of a list item.
  EXPECT_EQ(UModalDialogs::AskUser(2, kButtons, LStr255("?"), LStr255(""), 1, 2, UModalDialogs::kNoButton, nullptr),
            'ok  ');
  // gOnShown is still set, so the second alert has overwritten the arrays: "&Replace" became
  // "Replace", and "Keep &Both" lost the ampersand in its middle.
  EXPECT_EQ(shown[0], "Replace");
  EXPECT_EQ(shown[1], "Keep Both");
}

TEST_F(Alerts, AButtonGrowsToItsTextAndTheButtonsDoNotOverlap) {
  // "Keep Both" and "Skip" fit the layout's buttons; a long default text does not.
  Rect frames[3] = {};
  SInt16 textWidth = 0;
  gOnShown = [&](LWindow* dialog) {
    // Frames are taken in the hook, when the alert has already been laid out for its texts.
    for (int i = 0; i < 3; ++i) dialog->FindPaneByID(900 + i)->CalcLocalFrameRect(frames[i]);
    textWidth = UControlAppearance::TextWidth(LStr255("Review Changes..."));
    PushKey(SDLK_RETURN, SDL_SCANCODE_RETURN);
  };
  // A list of its own, with a default text too long for the button. The file must be there before
  // AskUser looks up list 9001.
  std::ofstream(fFolder / "strings" / "9001.txt") << "Review Changes...\nCancel\nDiscard Changes\n";
  UModalDialogs::AskUser(2, 9001, LStr255("?"), LStr255(""), 1, 2, 3, nullptr);
  // Checks the test's own premise: if text and both margins fitted into 90, the button would have
  // no reason to grow and the checks below would prove little.
  EXPECT_GT(textWidth + 2 * UModalDialogs::alertbuttons::kButtonTextMargin, 90) << "the text is wider than the layout's button";
  EXPECT_GE(frames[0].right - frames[0].left, textWidth) << "the default button holds its text";
  // With the right edge fixed the button can only grow to the left. A width of 130, for example,
  // would put its left edge at 294, and the cancel button would have to end at 294 or before.
  EXPECT_EQ(frames[0].right, 424) << "and keeps its right edge";
  EXPECT_LE(frames[1].right, frames[0].left) << "the cancel button stays left of it";
  EXPECT_EQ(frames[1].right - frames[1].left, 90) << "a text that fits keeps the layout's width";
  EXPECT_LE(frames[2].right, frames[1].left) << "the other button stays left of both";
}

TEST_F(Alerts, ALongExplanationMakesTheAlertTallerAndIsShownWhole) {
  struct Case {
    const char* explanation;
    bool grows;
  };
  // The first text must leave the box at the layout's height; the second must wrap to at least
  // four lines and push the buttons down.
  const Case kCases[] = {
      {"Short.", false},
      {"Mars is 27 degrees below the horizon now. It rises this evening at 09:51:07 PM and is highest "
       "tomorrow morning at 04:53:04 AM. Hide the horizon to see it now, or go to the time when it is "
       "highest.",
       true},
  };
  for (const Case& c : kCases) {
    SCOPED_TRACE(c.explanation);
    Rect box{}, ok{}, window{};
    size_t lines = 0;
    SInt16 boxWidth = 0;
    gOnShown = [&](LWindow* dialog) {
      LPane* explanation = dialog->FindPaneByID('Expl');
      explanation->CalcLocalFrameRect(box);
      // The width is kept for the line count below, which is made after the alert has closed.
      boxWidth = SInt16(box.right - box.left);
      dialog->FindPaneByID(900)->CalcLocalFrameRect(ok);
      dialog->CalcLocalFrameRect(window);
      PushKey(SDLK_RETURN, SDL_SCANCODE_RETURN);
    };
    UModalDialogs::AskUser(2, kButtons, LStr255("Below the horizon"), LStr255(c.explanation), 1, 2,
                           UModalDialogs::kNoButton, nullptr);
    // Wraps the same text again at the width the box really had, so the expected height comes from
    // the text and not from a fixed number.
    lines = UControlAppearance::WrapLines(LStr255(c.explanation), float(boxWidth), 11).size();
    if (c.grows) {
      EXPECT_GE(lines, 4u);
      // The box may be higher than its lines need but not lower: five lines need at least 5 *
      // kLineHeight.
      EXPECT_GE(box.bottom - box.top, SInt16(lines * UControlAppearance::kLineHeight)) << "every line in the box";
    } else {
      EXPECT_EQ(box.bottom - box.top, 44) << "the layout's box";
    }
    // Coordinates grow downwards, so a top at or past the box's bottom means no overlap. The next
    // check catches an alert whose buttons moved down while its window did not grow enough.
    EXPECT_GE(ok.top, box.bottom) << "the buttons below the text";
    EXPECT_LE(ok.bottom, window.bottom) << "and inside the alert";
  }
}

TEST_F(Alerts, ProductNameAndVersionReplaceTheirPlaceholdersOnce) {
  LStr255 name, version;
  TProduct::GetProduct(true)->GetProductName(name);
  TProduct::GetProduct(true)->GetVersionString(version);
  std::string title;
  gOnShown = [&](LWindow* dialog) {
    title = Text(dialog->FindPaneByID('Titl'));
    PushKey(SDLK_RETURN, SDL_SCANCODE_RETURN);
  };
  // No button takes its text from a list item here, so the list number can be 0.
  UModalDialogs::AskUser(1, 0, LStr255("@CV @V @CV"), LStr255(""), UModalDialogs::kDefaultText,
                         UModalDialogs::kNoButton, UModalDialogs::kNoButton, nullptr);
  const std::string n = ToStdString(name);
  const std::string v = ToStdString(version);
  // The first @CV becomes the name and @V the version. The second @CV stays as typed, because a
  // placeholder is replaced only once.
  EXPECT_EQ(title, n + " " + v + " @CV");
}

TEST_F(Alerts, TheRenderMachineAnswersOKWithoutShowingAnything) {
  TProduct::SetProduct(new RenderMachine);
  bool shown = false;
  // This hook queues no press, as the answer has to come without any. It only records that an
  // alert came up.
  gOnShown = [&](LWindow*) { shown = true; };
  EXPECT_EQ(UModalDialogs::AskUser(0, kButtons, LStr255("Stop?"), LStr255(""), 1, 2, 3, nullptr), 'ok  ');
  EXPECT_FALSE(shown);
  // The product is set for the whole process, so it is taken out again before another test asks a
  // question.
  TProduct::SetProduct(nullptr);
}

// Its sibling edition has a user at its screen: the question is shown and the answer is theirs.
TEST_F(Alerts, TheEditionWithoutTheSphericalScreenStillAsks) {
  // Both editions return true from GetIsLumenvault and differ only in the product letter, so the
  // letter has to decide whether the question is shown.
  TProduct::SetProduct(new RenderMachine('m'));
  bool shown = false;
  gOnShown = [&](LWindow*) {
    shown = true;
    // Escape and not Return: the automatic answer is 'ok  ', so only a different answer proves
    // that the user's key was heard.
    PushKey(SDLK_ESCAPE, SDL_SCANCODE_ESCAPE);
  };
  EXPECT_EQ(UModalDialogs::AskUser(0, kButtons, LStr255("Delete?"), LStr255(""), 1, 2, 3, nullptr), 'not!');
  EXPECT_TRUE(shown);
  TProduct::SetProduct(nullptr);
}

TEST_F(Alerts, TheFoundationsAlertAnswersTheItemOfThePressedButton) {
  // From here on UAskUser::AskUser is answered by the modal alerts. The result is the number of
  // the list item on the pressed button, not a code such as 'othr'.
  UModalDialogs::InstallAsFoundationAlert();
  gOnShown = [](LWindow* d) { PushClickOn(d, 902); };
  // Pane 902 carries item 3, so the click answers 3.
  EXPECT_EQ(UAskUser::AskUser(2, kButtons, LStr255("?"), LStr255(""), 1, UAskUser::kStandardButton, 3, nullptr), 3);
  gOnShown = [](LWindow*) { PushKey(SDLK_RETURN, SDL_SCANCODE_RETURN); };
  // A standard button has no item number to return, so it has an answer value of its own.
  EXPECT_EQ(UAskUser::AskUser(2, kButtons, LStr255("?"), LStr255(""), UAskUser::kStandardButton,
                              UAskUser::kNoButton, UAskUser::kNoButton, nullptr),
            UAskUser::kStandardButtonAnswer);
  gOnShown = [](LWindow*) { PushKey(SDLK_ESCAPE, SDL_SCANCODE_ESCAPE); };
  // Escape presses the cancel button, which carries item 2.
  EXPECT_EQ(UAskUser::AskUser(2, kButtons, LStr255("?"), LStr255(""), 1, 2, UAskUser::kNoButton, nullptr), 2);
}

TEST_F(Alerts, TheTwoButtonDialogAnswersTrueForItsFirstButton) {
  std::string first;
  gOnShown = [&](LWindow* d) {
    first = Text(d->FindPaneByID(900));
    PushKey(SDLK_RETURN, SDL_SCANCODE_RETURN);
  };
  EXPECT_TRUE(UModalDialogs::AskUser2ButtonDialog(kButtons, LStr255("Q"), LStr255("E"), 1, 2));
  EXPECT_EQ(first, "&Replace");  // item texts stand as they are here
  gOnShown = [](LWindow*) { PushKey(SDLK_ESCAPE, SDL_SCANCODE_ESCAPE); };
  EXPECT_FALSE(UModalDialogs::AskUser2ButtonDialog(kButtons, LStr255("Q"), LStr255("E"), 1, 2));
}

// The two-button question carries the alert icon: the interface picture that string list
// 10174 names, which the built data folder holds, stretched over the icon pane.
TEST_F(Alerts, TheTwoButtonDialogShowsTheAlertIconOfTheInterfacePictures) {
  // The fixture does not copy this list, so it has to be in the folder before the dialog is built.
  fs::copy_file(fs::path(testsupport::SourceFolder()) / "resources/strings/10174.txt", fFolder / "strings/10174.txt");
  std::string picture;
  bool stretched = false;
  gOnShown = [&](LWindow* d) {
    // If the pane is missing or of another class, picture stays empty and the assertion after the
    // dialog reports it. The class is known to the layout reader because SetUp registers
    // TTexturePane.
    if (auto* icon = dynamic_cast<TTexturePane*>(d->FindPaneByID('appi'))) {
      picture = ToStdString(icon->fPictureName);
      stretched = icon->fStretch;
    }
    PushKey(SDLK_RETURN, SDL_SCANCODE_RETURN);
  };
  EXPECT_TRUE(UModalDialogs::AskUser2ButtonDialog(kButtons, LStr255("Q"), LStr255("E"), 1, 2));
  // An empty name must end the test here: joined to the folder it would give the folder itself,
  // which exists, and the next check would pass for no reason.
  ASSERT_FALSE(picture.empty()) << "the icon pane names no picture";
  EXPECT_TRUE(stretched);
  const fs::path interface = fs::path(testsupport::SourceFolder()) / "data/interface";
  EXPECT_TRUE(fs::exists(interface / picture)) << picture;
  const fs::path twin = interface / (fs::path(picture).stem().string() + "@2x" + fs::path(picture).extension().string());
  EXPECT_TRUE(fs::exists(twin)) << twin;
}

TEST_F(Alerts, ATwoButtonLayoutWithoutItsIconIsAnError) {
  // Overwrites the copied layout 3036 with one that has the texts and both buttons but no 'appi'
  // pane, so that the icon is the one thing the dialog cannot find.
  std::ofstream(fFolder / "layouts" / "3036.txt") << R"(
object 'dlog'
  pane id='Ask2' size=300,100 at=10,10
  view
  window attributes=modal title=""
  int32 900 901
  begin
    object 'stxt'
      pane id='Titl' size=200,20 at=10,10
      text ""
    object 'stxt'
      pane id='Expl' size=200,20 at=10,30
      text ""
    object 'push'
      pane id=900 size=80,20 at=200,70
      control message=900
      text "OK"
    object 'push'
      pane id=901 size=80,20 at=100,70
      control message=901
      text "Cancel"
  end
)";
  SetResourcesFolder(fFolder.string());
  // Counted before the call, so that a dialog left behind by the exception shows up as one window
  // more.
  const std::size_t windows = LWindow::GetWindowList().size();
  try {
    UModalDialogs::AskUser2ButtonDialog(kButtons, LStr255("Q"), LStr255("E"), 1, 2);
    // Without this line a call that returned normally would pass the test.
    ADD_FAILURE() << "no exception";
  } catch (const LException& e) {
    EXPECT_EQ(e.GetErrorCode(), err_NilPointer);
  }
  EXPECT_EQ(LWindow::GetWindowList().size(), windows);  // the dialog went with the handler
}

namespace {

// Notes what it heard and deletes itself as every completion does.
class Heard : public TAlertCompletion {
 public:
  Heard(LCommander* super, LWindow* window, std::string* log) : TAlertCompletion(super), fWindow(window), fLog(log) {}
  // Takes the three answers and leaves other commands to the base class. The suspend count goes
  // into the log too, which shows that the periodicals are still suspended when the answer
  // arrives.
  bool ObeyCommand(CommandT command, void* param) override {
    if (command != 'ok  ' && command != 'not!' && command != 'othr') return TAlertCompletion::ObeyCommand(command, param);
    // Unpacks the code from its highest byte down: 'ok  ' is 0x6F6B2020 and gives 'o', 'k' and two
    // spaces.
    const char code[] = {char(command >> 24), char(command >> 16), char(command >> 8), char(command)};
    *fLog += std::string(code, 4) + " suspended=" +
             std::to_string(LTimerTask::GetSuspendCount());
    // The window must let go of the handler before it is deleted, or it would keep a dangling
    // pointer. After the delete no member may be used; the return value is a constant.
    fWindow->SetSheetHandler(nullptr);
    delete this;
    return true;
  }
  LWindow* fWindow;
  std::string* fLog;
};

constexpr const char* kDocumentWindow = R"(
object 'wind'
  pane id='Doc ' size=600,400 at=100,100
  view
  window attributes=regular,closeBox,targetable title="Document"
)";

}  // namespace

TEST_F(Alerts, ASheetAnswersItsCompletionThroughTheWindowLater) {
  std::ofstream(fFolder / "layouts" / "3000.txt") << kDocumentWindow;
  SetResourcesFolder(fFolder.string());
  // Number 3000 is the layout file written above, and the application is the window's super
  // commander.
  LWindow* window = LWindow::CreateLWindow(3000, fApp.get());
  ASSERT_NE(window, nullptr) << UReanimator::GetLastError();
  window->Select();

  struct Case {
    std::function<void(LWindow*)> press;
    std::string heard;
  };
  // Three spaces follow "ok": two belong to the four-character code and one is the separator.
  const Case cases[] = {
      {[](LWindow*) { PushKey(SDLK_RETURN, SDL_SCANCODE_RETURN); }, "ok   suspended=1"},
      {[](LWindow*) { PushKey(SDLK_ESCAPE, SDL_SCANCODE_ESCAPE); }, "not! suspended=1"},
      {[](LWindow* sheet) { PushClickOn(sheet, 902); }, "othr suspended=1"},
  };
  for (const Case& c : cases) {
    std::string log;
    LWindow* sheet = nullptr;
    // This hook presses nothing: AskUserSheet returns while the sheet is still up, so the test can
    // look at the open state first and press afterwards.
    gOnShown = [&](LWindow* s) { sheet = s; };
    // The completion deletes itself when it is answered, so this pointer may be used only before
    // the press.
    auto* completion = new Heard(window, window, &log);
    UModalDialogs::AskUserSheet(kButtons, LStr255("Save?"), LStr255(""), 1, 2, 3, completion, window);
    ASSERT_NE(sheet, nullptr);
    EXPECT_EQ(window->GetSheet(), sheet);
    EXPECT_EQ(window->GetSheetHandler(), completion);
    EXPECT_EQ(LTimerTask::GetSuspendCount(), 1);
    EXPECT_EQ(Text(sheet->FindPaneByID(900)), "&Replace");  // a sheet keeps the ampersand
    EXPECT_TRUE(log.empty());  // nothing is answered before the user acts

    c.press(sheet);
    // The press only sits in the queue until the event loop runs. The idle work follows, and only
    // then are the log and the window's state checked.
    RunEventLoopFor(0.05);
    fApp->DoIdleWork();
    EXPECT_EQ(log, c.heard);
    EXPECT_EQ(LTimerTask::GetSuspendCount(), 0);
    EXPECT_EQ(window->GetSheetHandler(), nullptr);
    EXPECT_FALSE(window->HasSheet());
  }
  // With the sheet handler gone, a sheet command is not handled.
  EXPECT_FALSE(window->HandleHICommand('ok  '));
}

TEST_F(Alerts, OnceTheSheetIsGoneTheCommanderThatHadTheWindowsKeysHasThemAgain) {
  std::ofstream(fFolder / "layouts" / "3000.txt") << kDocumentWindow;
  SetResourcesFolder(fFolder.string());
  LWindow* window = LWindow::CreateLWindow(3000, fApp.get());
  ASSERT_NE(window, nullptr) << UReanimator::GetLastError();
  window->Select();
  auto* view = new LCommander(window);  // the window's view that takes its keys
  // The view must really hold the keys before the sheet appears, or getting them back would prove
  // nothing.
  ASSERT_TRUE(LCommander::SwitchTarget(view));

  // Nothing switches the target between the rounds, so the second starts from the view the first
  // gave the keys back to.
  for (SDL_Keycode key : {SDLK_RETURN, SDLK_ESCAPE}) {
    SCOPED_TRACE(int(key));
    std::string log;
    UModalDialogs::AskUserSheet(kButtons, LStr255("Save?"), LStr255(""), 1, 2, 3, new Heard(window, window, &log),
                                window);
    EXPECT_FALSE(view->IsTarget()) << "the sheet has the keys";
    PushKey(key, key == SDLK_RETURN ? SDL_SCANCODE_RETURN : SDL_SCANCODE_ESCAPE);
    RunEventLoopFor(0.05);
    fApp->DoIdleWork();
    // The sheet was answered, not merely closed; which code came is checked in the test above.
    EXPECT_FALSE(log.empty());
    EXPECT_FALSE(window->HasSheet());
    EXPECT_TRUE(view->IsTarget());
  }
}

namespace {

// A question of a lower layer: S and D press the first and the third button, as the
// document's save-changes question does.
class KeyedQuestion : public TCompletionObject {
 public:
  explicit KeyedQuestion(std::string* log) : TCompletionObject(nullptr), fLog(log) {}
  // Logs the bare code and deletes itself, so the log has to outlive the question and the caller
  // must not use the pointer after an answer.
  Boolean ObeyCommand(SInt32 answer, void*) override {
    const char code[] = {char(answer >> 24), char(answer >> 16), char(answer >> 8), char(answer)};
    *fLog += std::string(code, 4);
    delete this;
    return true;
  }
  Boolean HandleKeyPress(const EventRecord& event) override {
    // The low byte of the message holds the character of the key.
    const char key = char(event.message & 0xFF);
    // False leaves the key to the sheet, which is how Escape still reaches the cancel button.
    if (key != 's' && key != 'd') return false;
    *fLog += std::string(1, key) + ":";
    // The press can lead to ObeyCommand, which deletes this object, so the key is logged before it
    // and no member is touched after it.
    UAskUser::PressSheetButton(GetDialogRef(), key == 's' ? UAskUser::kOKAnswer : UAskUser::kOtherAnswer);
    return true;
  }
  std::string* fLog;
};

}  // namespace

TEST_F(Alerts, AFoundationSheetHandsItsKeysAndAnswerToTheQuestion) {
  std::ofstream(fFolder / "layouts" / "3000.txt") << kDocumentWindow;
  SetResourcesFolder(fFolder.string());
  UModalDialogs::InstallAsFoundationSheet();
  LWindow* window = LWindow::CreateLWindow(3000, fApp.get());
  ASSERT_NE(window, nullptr) << UReanimator::GetLastError();
  window->Select();

  struct Case {
    SDL_Keycode sym;
    SDL_Scancode scancode;
    std::string heard;
  };
  // For S, HandleKeyPress writes "s:" and presses the first button, then ObeyCommand adds "ok  ".
  // Escape is refused by HandleKeyPress, so its answer stands without a prefix.
  const Case cases[] = {
      {SDLK_s, SDL_SCANCODE_S, "s:ok  "},
      {SDLK_d, SDL_SCANCODE_D, "d:othr"},
      {SDLK_ESCAPE, SDL_SCANCODE_ESCAPE, "not!"},
  };
  for (const Case& c : cases) {
    std::string log;
    // The question is made anew in each round because it deletes itself with its answer.
    UAskUser::AskUserSheet(kButtons, LStr255("Save?"), LStr255(""), 1, UAskUser::kStandardButton, 3,
                           new KeyedQuestion(&log), window);
    ASSERT_TRUE(window->HasSheet());
    EXPECT_EQ(LTimerTask::GetSuspendCount(), 1);
    PushKey(c.sym, c.scancode);
    RunEventLoopFor(0.05);
    fApp->DoIdleWork();
    EXPECT_EQ(log, c.heard);
    EXPECT_EQ(LTimerTask::GetSuspendCount(), 0);
    EXPECT_EQ(window->GetSheetHandler(), nullptr);
    EXPECT_FALSE(window->HasSheet());
  }
  // The procedures are set for the whole process and the fixture's TearDown does not clear them.
  UAskUser::SetAskUserSheetProcs(nullptr, nullptr);
}

// A window closed while its question is up takes the question with it, unanswered.
TEST_F(Alerts, AFoundationSheetLeftUnansweredGoesWithItsWindow) {
  std::ofstream(fFolder / "layouts" / "3000.txt") << kDocumentWindow;
  SetResourcesFolder(fFolder.string());
  UModalDialogs::InstallAsFoundationSheet();
  LWindow* window = LWindow::CreateLWindow(3000, fApp.get());
  ASSERT_NE(window, nullptr) << UReanimator::GetLastError();
  window->Select();
  struct GoingQuestion : KeyedQuestion {
    GoingQuestion(std::string* log, bool* gone) : KeyedQuestion(log), fGone(gone) {}
    // Sets the flag whichever way the question is deleted, so the test can tell a question that
    // was destroyed from one that was merely dropped.
    ~GoingQuestion() override { *fGone = true; }
    bool* fGone;
  };
  std::string log;
  bool gone = false;
  UAskUser::AskUserSheet(kButtons, LStr255("Save?"), LStr255(""), 1, UAskUser::kStandardButton, 3,
                         new GoingQuestion(&log, &gone), window);
  ASSERT_TRUE(window->HasSheet());
  // Deletes the window while the sheet is still open. log and gone are locals of the test and
  // outlive the question that writes to them.
  delete window;
  EXPECT_TRUE(gone);
  // An answer would have gone through ObeyCommand and left its code here.
  EXPECT_EQ(log, "") << "no answer was given";
  UAskUser::SetAskUserSheetProcs(nullptr, nullptr);
}

// A scripted answer can come while the sheet is being shown, before the question is back with
// its caller: the handler and the question are gone by then, and asking must not touch them.
TEST_F(Alerts, AFoundationSheetAnsweredAsItIsShownTouchesNothingAfterwards) {
  std::ofstream(fFolder / "layouts" / "3000.txt") << kDocumentWindow;
  SetResourcesFolder(fFolder.string());
  UModalDialogs::InstallAsFoundationSheet();
  LWindow* window = LWindow::CreateLWindow(3000, fApp.get());
  ASSERT_NE(window, nullptr) << UReanimator::GetLastError();
  window->Select();

  // Takes the place of the fixture's CallOnShown, so gOnShown is not used. The click is made
  // directly on the control and not queued, so the answer arrives while AskUserSheet is still
  // running; a pushed key would wait for the event loop.
  UModalDialogs::SetShownProc([](LWindow* sheet) {
    auto* ok = dynamic_cast<LControl*>(sheet->FindPaneByID(900));
    if (ok != nullptr) ok->SimulateHotSpotClick(1);
  });
  std::string log;
  UAskUser::AskUserSheet(kButtons, LStr255("Save?"), LStr255(""), 1, UAskUser::kStandardButton, 3,
                         new KeyedQuestion(&log), window);
  UModalDialogs::SetShownProc(nullptr);
  // The event loop need not run, as the answer has already come; only the idle work remains before
  // the window is checked.
  fApp->DoIdleWork();
  // Exactly one code: the question was answered once, and without a key.
  EXPECT_EQ(log, "ok  ");
  EXPECT_EQ(window->GetSheetHandler(), nullptr);
  EXPECT_FALSE(window->HasSheet());
  EXPECT_EQ(LTimerTask::GetSuspendCount(), 0);
  UAskUser::SetAskUserSheetProcs(nullptr, nullptr);
}
