// The application object without a display: its about box (also the splash window), the
// messages of the box's controls, the start-up status line, the open-application event
// during and after initialisation, the render-machine commands, and night vision with its
// question answered by script and the screens of the test's own.

#include "app/TXApplication.h"

#include <gtest/gtest.h>

#include <memory>
#include <string>
#include <vector>

#include "app/AlertScript.h"
#include "app/Editions.h"
#include "app/TGammaDisplays.h"
#include "app/UGamma.h"
#include "internet/UNetscape.h"
#include "foundation/files/LStream.h"
#include "foundation/files/TFilePanelServices.h"
#include "foundation/strings/LString.h"
#include "foundation/strings/LStringBytes.h"
#include "foundation/system/TMessage.h"
#include "foundation/system/TProduct.h"
#include "foundation/system/TTimer.h"
#include "foundation/valuelists/TValueList.h"
#include "framework/LControl.h"
#include "framework/LDialogBox.h"
#include "framework/UReanimator.h"
#include "platform/EventLoop.h"
#include "render/LWindow.h"
#include "render/TTexturePane.h"
#include "side_panels/TQTImageView.h"
#include "tests/support/render/ViewReadBack.h"
#include "tests/support/Text.h"
#include "ui/alerts/UModalDialogs.h"

namespace {

// Reads a pane's text through GetDescriptor. A missing pane gives "(no pane)", so a comparison
// fails with a readable message instead of following a null pointer.
std::string PaneText(LWindow* window, PaneIDT id) {
  LPane* pane = window->FindPaneByID(id);
  if (pane == nullptr) return "(no pane)";
  Str255 text = {0};
  pane->GetDescriptor(text);
  // A Str255 holds its length in byte 0 and its characters from byte 1, with no closing zero to
  // rely on, so the length has to be passed along.
  return std::string(reinterpret_cast<const char*>(text + 1), text[0]);
}


// The expected text comes from the product installed at the moment of the call, so a test that
// changes the edition must do so before asking.
std::string VersionShown() {
  LStr255 version;
  TProduct::GetProduct(true)->GetPrettyVersionString(version);
  return Text(version);
}

// Screens whose fades take no time: the clock jumps past the end at its first reading.
class InstantClock : public TTimer {
 public:
  // The reading is a constant 1e9 microseconds, or 1000 seconds, so a fade shorter than that is
  // over as soon as it looks at the clock.
  double ElapsedMicroseconds() override { return 1e9; }
};

// Stands in for the display hardware with a single screen, number 0. A fade is counted when its
// timer is started, and the last formula set is kept, so a test can tell both how often the screen
// faded and where it ended.
class CountingDisplays : public TGammaDisplays {
 public:
  std::vector<UInt32> GetActiveDisplays(int) override { return {0}; }
  UInt32 GetMainDisplay() override { return 0; }
  // Reports the default formula whatever SetFormula was given. That is the screen's own state
  // here, which is why the tests compare a restored screen with TMacGammaFormula{}.
  bool GetFormula(UInt32, TMacGammaFormula& out) override {
    out = TMacGammaFormula{};
    return true;
  }
  void SetFormula(const TMacGammaFormula& formula) override { fLast = formula; }
  std::unique_ptr<TTimer> StartTimer() override {
    ++fFades;
    return std::make_unique<InstantClock>();
  }
  int fFades = 0;
  TMacGammaFormula fLast;
};

std::vector<std::string> sOpened;
// The browser opener is installed as a plain function pointer and can carry no state, so the
// addresses go into the file-level sOpened, which SetUp empties for the next test.
bool RememberURL(const std::string& url) {
  sOpened.push_back(url);
  return true;
}

// The real application with its two outward effects replaced by records: requests for a document
// are counted and commands to the render machines are kept as text.
class Application : public TXApplication {
 public:
  using TXApplication::fDeferNewDocument;
  // Returns null, so no document or sky window comes into being; the tests look at the count
  // alone.
  TCorvantisDoc* MakeNewDocument() override {
    ++fNewDocuments;
    return nullptr;
  }
  // Flattens the pairs to "name=value" in list order, so a test can compare the whole exchange
  // with one vector.
  void SendCommandsToRenderMachines(TValueList& commands) override {
    for (const TValuePair* pair : commands.GetPairs()) {
      LStr255 name, value;
      pair->GetLabel(name);
      pair->GetValue(value);
      fSent.push_back(Text(name) + "=" + Text(value));
    }
  }
  int fNewDocuments = 0;
  std::vector<std::string> fSent;
};

// Builds the application on process-wide state: the window switch, the product, the displays, the
// browser opener and the internet connection. SetUp installs these and TearDown puts them back,
// since a leftover would reach the next test in the same process.
class ApplicationObject : public ::testing::Test {
 protected:
  void SetUp() override {
    LWindow::sMakeSystemWindows = false;
    // A failed ASSERT leaves SetUp at once and the test body is not run, but TearDown still is, so
    // it has to cope with a null fApp.
    ASSERT_TRUE(InitEventLoop());
    // The windows' classes, as the program's entry registers them: the about boxes hold the
    // program's own panes.
    TXApplication::SetupEnvironment();
    // The product comes before the application and its windows, which read it. release() gives up
    // the unique_ptr's ownership, so the profile is not freed at the end of this statement.
    TProduct::SetProduct(MakeEditionProfile('p').release());
    UGamma::Forget();
    // The displays are registered by address while the fixture keeps the object, so TearDown must
    // unregister them before fDisplays goes away.
    TGammaDisplays::Set(&fDisplays);
    fApp = std::make_unique<Application>();
    UNetscape::SetBrowserOpener(&RememberURL);
    gInternetConnection = new UNetscape;
    sOpened.clear();
  }
  void TearDown() override {
    InstallAlertScript("");
    // The application goes first, while the counting displays are still registered: its
    // destruction fades night vision away and needs them.
    fApp.reset();
    // A test may already have deleted the connection and set the pointer to null; deleting null
    // does nothing.
    delete gInternetConnection;
    gInternetConnection = nullptr;
    UNetscape::SetBrowserOpener(nullptr);
    TGammaDisplays::Set(nullptr);
    UGamma::Forget();
    TProduct::SetProduct(nullptr);
    LWindow::sMakeSystemWindows = true;
    RunEventLoopFor(0);
  }

  // Clicks a control as the user would, with the effect visible on return. A missing pane and a
  // pane that is no control both give null from the cast. The ASSERT leaves this helper only, so
  // the calling test goes on after a failure.
  void Press(LWindow* window, PaneIDT id) {
    auto* control = dynamic_cast<LControl*>(window->FindPaneByID(id));
    ASSERT_NE(control, nullptr);
    control->SimulateHotSpotClick(1);
  }

  // Declared before fApp so that it is destroyed after it, members being destroyed in reverse
  // order.
  CountingDisplays fDisplays;
  std::unique_ptr<Application> fApp;
};

TEST_F(ApplicationObject, TheAboutBoxOpensOnceWithTheVersionInPlaceOfItsPlaceholder) {
  // The count is compared as a difference, so windows that were open before the test do not
  // matter.
  const std::size_t before = LWindow::GetWindowList().size();
  fApp->ShowAboutBox();
  LDialogBox* box = fApp->GetAboutBox();
  ASSERT_NE(box, nullptr);
  fApp->ShowAboutBox();
  EXPECT_EQ(fApp->GetAboutBox(), box);
  EXPECT_EQ(LWindow::GetWindowList().size(), before + 1);

  EXPECT_TRUE(box->IsVisible());
  EXPECT_EQ(PaneText(box, '2222'), VersionShown());
  EXPECT_EQ(PaneText(box, '1111'), "Corvantis Cobalt") << "a text without \"@3\" stays as it is";
  EXPECT_TRUE(box->FindPaneByID(900)->IsVisible());
  EXPECT_TRUE(box->FindPaneByID('More')->IsVisible());
}

TEST_F(ApplicationObject, ItsOKButtonClosesTheAboutBoxOnceTheClickIsOver) {
  fApp->ShowAboutBox();
  LDialogBox* box = fApp->GetAboutBox();
  ASSERT_NE(box, nullptr);
  const std::size_t open = LWindow::GetWindowList().size();
  Press(box, 900);
  EXPECT_EQ(fApp->GetAboutBox(), nullptr);
  // The box is already forgotten by the application but still exists: the click is still running
  // inside one of its controls. It is deleted in the event loop's next pass, after which this
  // pointer must not be used.
  EXPECT_FALSE(box->IsVisible());
  RunEventLoopOnce(0.0);
  EXPECT_EQ(LWindow::GetWindowList().size(), open - 1);

  fApp->ShowAboutBox();
  EXPECT_NE(fApp->GetAboutBox(), nullptr) << "a new one opens after the first is gone";
}

TEST_F(ApplicationObject, EveryEditionsAboutBoxHasThePanesTheApplicationFills) {
  for (char letter : kEditionLetters) {
    TProduct::SetProduct(MakeEditionProfile(letter).release());
    const SInt16 layout = TProduct::GetProduct(true)->GetAboutBoxID();
    std::unique_ptr<LWindow> window(UReanimator::CreateWindow(layout, fApp.get()));
    ASSERT_NE(dynamic_cast<LDialogBox*>(window.get()), nullptr) << letter << " " << UReanimator::GetLastError();
    for (PaneIDT id : {PaneIDT('1111'), PaneIDT('2222'), PaneIDT('3333'), PaneIDT('Stat')}) {
      EXPECT_NE(window->FindPaneByID(id), nullptr) << letter << " pane " << id;
    }
    for (PaneIDT id : {PaneIDT(900), PaneIDT('More')}) {
      EXPECT_NE(dynamic_cast<LControl*>(window->FindPaneByID(id)), nullptr) << letter << " control " << id;
    }
    LStr255 product;
    TProduct::GetProduct(true)->GetProductName(product);
    const std::string name = PaneText(window.get(), '1111');
    // Edition 'g' is excused from the comparison; in the others the '1111' pane must hold exactly
    // the product's name.
    EXPECT_TRUE(letter == 'g' || name == Text(product)) << letter << ": " << name;
  }
}

// The about box holds a small OpenGL picture beside its texts and buttons: those still need
// a face to be drawn on, or the box (and the splash window, the same layout) shows nothing.
TEST_F(ApplicationObject, EveryEditionsAboutBoxDrawsItsTextsAndButtonsOnAFaceFillingIt) {
  for (char edition : kEditionLetters) {
    SCOPED_TRACE(edition);
    TProduct::SetProduct(MakeEditionProfile(edition).release());
    fApp->ShowAboutBox();
    LDialogBox* box = fApp->GetAboutBox();
    ASSERT_NE(box, nullptr);
    SDimension16 boxSize;
    box->GetFrameSize(boxSize);
    TOpenGLView* face = nullptr;
    for (PaneIDT id : {PaneIDT('1111'), PaneIDT('2222'), PaneIDT('Stat'), PaneIDT(900), PaneIDT('More')}) {
      LPane* pane = box->FindPaneByID(id);
      ASSERT_NE(pane, nullptr) << id;
      auto* holder = dynamic_cast<TOpenGLView*>(pane->GetSuperView());
      ASSERT_NE(holder, nullptr) << "pane " << id << " lies on no OpenGL view";
      // The first pane's holder becomes the reference and the later panes must lie on that same
      // view. Its size is then compared with the box's, so a face covering just a part of the box
      // fails.
      if (face == nullptr) face = holder;
      EXPECT_EQ(holder, face) << id;
    }
    SDimension16 faceSize;
    face->GetFrameSize(faceSize);
    EXPECT_EQ(faceSize.width, boxSize.width);
    EXPECT_EQ(faceSize.height, boxSize.height);
    EXPECT_NE(dynamic_cast<TQTImageView*>(box->FindPaneByID('OpGL')), nullptr) << "the picture is kept";

    if (edition == 'p') {
      std::vector<unsigned char> pixels;
      if (testsupport::DrawViewAndReadBack(face, faceSize.width, faceSize.height, pixels, {0.0f, 1.0f, 0.0f}, 2)) {
        // Between the texts: the light face, not the clear colour.
        const std::size_t at = testsupport::PixelIndexFromTop(faceSize.width, faceSize.height, 8, faceSize.height / 2);
        // The clear colour is pure green, with red 0, so an undrawn face fails here. The next
        // check wants red and green within 10 of each other, as in a light neutral colour.
        EXPECT_GT(pixels[at], 200);
        EXPECT_NEAR(pixels[at], pixels[at + 1], 10);
      }
    }
    // Closes the box before the next edition. ShowAboutBox keeps a box that is already open, so
    // without this the next round would examine the previous edition's layout.
    Press(box, 900);
    RunEventLoopOnce(0.0);
  }
}

TEST_F(ApplicationObject, TheSplashWindowHidesTheButtonsAndShowsTheStatusLine) {
  // Made directly from the layout and owned here, so the application's own about box plays no
  // part.
  std::unique_ptr<LWindow> splash(UReanimator::CreateWindow(3012, fApp.get()));
  ASSERT_NE(splash, nullptr);
  TXApplication::PrepareAboutBox(splash.get(), false);
  splash->Show();
  EXPECT_FALSE(splash->FindPaneByID(900)->IsVisible());
  EXPECT_FALSE(splash->FindPaneByID('More')->IsVisible());
  EXPECT_EQ(PaneText(splash.get(), '2222'), VersionShown());

  TXApplication::ReportStartupStatus(LStr255("Loading layers..."), splash.get());
  EXPECT_EQ(PaneText(splash.get(), 'Stat'), "Loading layers...");
  TXApplication::ReportStartupStatus(LStr255("Lost"), nullptr);  // no window: nothing to do
  // Hiding the line makes the next report a no-op. Its text can still be read, which is how the
  // test sees that "Unseen" was not written.
  splash->FindPaneByID('Stat')->Hide();
  TXApplication::ReportStartupStatus(LStr255("Unseen"), splash.get());
  EXPECT_EQ(PaneText(splash.get(), 'Stat'), "Loading layers...") << "a hidden status line is left alone";
}

// Each edition's splash keeps its drawing surface and its picture hidden until the start-up
// shows them; shown, the surface draws the picture with OpenGL.
TEST_F(ApplicationObject, TheSplashsDrawingSurfaceShowsItsPictureOnceTheStartUpShowsIt) {
  for (char edition : kEditionLetters) {
    SCOPED_TRACE(edition);
    // The temporary profile lives until the end of this statement, long enough to copy the number
    // out. The installed product stays 'p' throughout the loop.
    const SInt16 layout = MakeEditionProfile(edition)->GetAboutBoxID();
    std::unique_ptr<LWindow> splash(UReanimator::CreateWindow(layout, fApp.get()));
    ASSERT_NE(splash, nullptr);
    TXApplication::PrepareAboutBox(splash.get(), false);
    splash->Show();
    auto* surface = dynamic_cast<TQTImageView*>(splash->FindPaneByID('OpGL'));
    auto* picture = dynamic_cast<TTexturePane*>(splash->FindPaneByID('OpGp'));
    ASSERT_NE(surface, nullptr);
    ASSERT_NE(picture, nullptr);
    EXPECT_FALSE(surface->IsVisible());
    EXPECT_FALSE(picture->IsVisible());
    if (edition != 'p') continue;  // the drawing once: the layouts are alike

    surface->Show();
    picture->Show();
    SDimension16 size;
    surface->GetFrameSize(size);
    std::vector<unsigned char> pixels;
    // A clear colour the picture does not have, under a surface that has no picture of its own.
    if (!testsupport::DrawViewAndReadBack(surface, size.width, size.height, pixels, {0.0f, 1.0f, 0.0f}, 2))
      GTEST_SKIP() << "no OpenGL";
    const std::size_t centre = testsupport::PixelIndexFromTop(size.width, size.height, size.width / 2, size.height / 2);
    // Three neighbouring bytes, each from 0 to 255. The clear colour would read 0, 255, 0 and fail
    // the first check, being 255 apart where 40 is allowed; white at 255 fails the limit of 240,
    // and black fails the lower limit of 30. A grey such as 128, 128, 128 passes.
    const int red = pixels[centre], green = pixels[centre + 1], blue = pixels[centre + 2];
    // The full Moon's grey, neither the clear colour nor the empty surface's white.
    EXPECT_NEAR(red, green, 40);
    EXPECT_NEAR(green, blue, 40);
    EXPECT_LT(green, 240);
    EXPECT_GT(green, 30);
  }
}

TEST_F(ApplicationObject, TheOpenApplicationEventWaitsForTheEndOfInitialisation) {
  // A newly built application defers documents from the start, so the event is only remembered as
  // pending.
  ASSERT_TRUE(fApp->IsDeferringNewDocuments());
  fApp->StartUp();
  EXPECT_EQ(fApp->fNewDocuments, 0);
  EXPECT_TRUE(fApp->IsNewDocumentPending());

  // Clears the flag by hand in place of a full initialisation. The second event then makes one
  // document, not two, although an earlier request was pending, and it clears that request.
  fApp->fDeferNewDocument = false;
  fApp->StartUp();
  EXPECT_EQ(fApp->fNewDocuments, 1);
  EXPECT_FALSE(fApp->IsNewDocumentPending());
}

TEST_F(ApplicationObject, TheMoreButtonAndURLControlsOpenTheirAddressesOnce) {
  fApp->ShowAboutBox();
  Press(fApp->GetAboutBox(), 'More');
  ASSERT_EQ(sOpened.size(), 1u);
  EXPECT_EQ(sOpened[0], Text(LStr255(kApplicationURLStrings, 4)));

  // A control whose user constant names the address; setting it back to 0 opens nothing more.
  SPaneInfo info;
  // The control starts at value 1 in a range from 0 to 1, and 4 selects the same address string as
  // the 'More' button. One address opened and a final value of 0 show that the reset did not count
  // as another click.
  info.userCon = 4;
  LControl link(info, msg_OpenURLOfControl, 1, 0, 1);
  link.AddListener(fApp.get());
  sOpened.clear();
  link.BroadcastValueMessage();
  EXPECT_EQ(sOpened.size(), 1u);
  EXPECT_EQ(link.GetValue(), 0);

  delete gInternetConnection;
  // The pointer must be null after the delete: the application tests it before opening an address,
  // and TearDown deletes it again.
  gInternetConnection = nullptr;
  sOpened.clear();
  Press(fApp->GetAboutBox(), 'More');
  EXPECT_TRUE(sOpened.empty()) << "without the internet connection object nothing is opened";
}

TEST_F(ApplicationObject, TheRenderMachinesAreToldToShowOrHideTheirOutput) {
  fApp->ShowLumenvault();
  fApp->HideLumenvault();
  const std::string value = Text(LStr255(kRenderMachineValues, 1));
  // The order matters: key 12 is sent for showing and key 11 for hiding, both with the same value.
  EXPECT_EQ(fApp->fSent, (std::vector<std::string>{Text(LStr255(kRenderMachineKeys, 12)) + "=" + value,
                                                    Text(LStr255(kRenderMachineKeys, 11)) + "=" + value}));
  // Without this, a string missing from the resources would be empty on both sides of the
  // comparison above and go unnoticed.
  EXPECT_FALSE(value.empty());
}

TEST_F(ApplicationObject, NightVisionFadesOnceEachWayAndAsksBeforeItGoesOff) {
  TPreferences& prefs = fApp->GetPreferences();
  fApp->TurnNightViewingOn();
  fApp->TurnNightViewingOn();
  EXPECT_TRUE(prefs.nightViewing);
  EXPECT_EQ(fDisplays.fFades, 1) << "turning it on twice fades once";
  EXPECT_EQ(fDisplays.fLast, TMacGammaFormula::NightVision(0, prefs.nightViewingBrightness));

  // The answer is installed before the call because the question is asked and answered inside it.
  ASSERT_TRUE(InstallAlertScript("cancel"));
  fApp->TurnNightViewingOff(true);
  EXPECT_TRUE(prefs.nightViewing) << "cancelled: night vision stays";
  EXPECT_EQ(fDisplays.fFades, 1);

  ASSERT_TRUE(InstallAlertScript("ok"));
  fApp->TurnNightViewingOff(true);
  EXPECT_FALSE(prefs.nightViewing);
  EXPECT_EQ(fDisplays.fFades, 2);
  EXPECT_EQ(fDisplays.fLast, TMacGammaFormula{}) << "the screen's own formula back";

  // Off while off asks nothing: the script's answer is still there for the next alert.
  ASSERT_TRUE(InstallAlertScript("cancel"));
  fApp->TurnNightViewingOff(true);
  EXPECT_EQ(fDisplays.fFades, 2);
  // An alert made by hand to use up the answer. Had the call above asked its question, the answer
  // would be spent and this would return false.
  std::unique_ptr<LWindow> alert(UReanimator::CreateWindow(UModalDialogs::kStandardAlertLayout, nullptr));
  alert->Show();
  EXPECT_TRUE(AnswerAlertByScript(alert.get()));
}

TEST_F(ApplicationObject, ARenderMachineNeverEntersNightVisionAndLeavesItWithoutAsking) {
  // The edition changes after the application was built, so the application has to consult the
  // product at the time of the call.
  TProduct::SetProduct(MakeEditionProfile('s').release());
  TPreferences& prefs = fApp->GetPreferences();
  fApp->TurnNightViewingOn();
  EXPECT_FALSE(prefs.nightViewing);
  EXPECT_EQ(fDisplays.fFades, 0);

  // Set directly, without a fade, so the single fade counted below belongs to the switching off.
  prefs.nightViewing = true;  // as a stored record might say
  fApp->TurnNightViewingOff(true);  // no alert: a question would wait for ever here
  EXPECT_FALSE(prefs.nightViewing);
  EXPECT_EQ(fDisplays.fFades, 1);
}

TEST_F(ApplicationObject, TheApplicationIsThePreferencesRecordsHostAndLeavesTheScreensAsTheyWere) {
  EXPECT_EQ(TPreferences::GetHost(), fApp.get());
  EXPECT_FALSE(fApp->GetPreferences().showHelpTags);
  fApp->TurnNightViewingOn();
  // Destroyed in the middle of the test to watch its clean-up: one fade for turning on and one for
  // leaving make 2. TearDown's own reset then finds nothing to do.
  fApp.reset();
  EXPECT_EQ(TPreferences::GetHost(), nullptr);
  EXPECT_EQ(fDisplays.fFades, 2) << "the night faded away when the application went";
  EXPECT_EQ(fDisplays.fLast, TMacGammaFormula{});
}

// Uses no fixture, since the set-up concerns the whole process and not one application object. The
// first call may itself be a repeat if other tests ran before.
TEST(ProgramEnvironment, IsSetUpOnceAndASecondCallChangesNothing) {
  TXApplication::SetupEnvironment();
  TFilePanelServices mine;  // as a test or a later step might install
  TFilePanelServices::Install(&mine);
  TXApplication::SetupEnvironment();
  EXPECT_EQ(&TFilePanelServices::Get(), &mine);
  // The installed services are a local object, so they must be taken out before it goes out of
  // scope, or later users would reach a dead object.
  TFilePanelServices::Install(nullptr);
}

}  // namespace
