/*
 * Prepares the test program for drawing into panes without windows and lets tests see what the
 * drawer did. A googletest environment moves settings and logs into a scratch folder and installs
 * the one TestHooks object before the first test runs. OpenDrawingPane then builds a TestPane with
 * its drawer; the hooks get that pane back as an LPane pointer and answer from its fields. Pixels
 * copies the drawn buffer, while GLCallRecorder turns on recording in functions placed in
 * libepoxy's pointers, which share one flag and one call list.
 */
#include "RenderTestFixture.h"

#include <epoxy/gl.h>
#include <gtest/gtest.h>
#include <stdlib.h>

#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <filesystem>
#include <fstream>
#include <sstream>
#include <type_traits>

#include "foundation/strings/LString.h"
#include "foundation/strings/LStringBytes.h"
#include "foundation/system/TApplicationBase.h"
#include "platform/Image.h"
#include "tests/support/ScratchFolder.h"
#include "tests/support/Text.h"

namespace rendertest {

namespace {

// Null until SetUp and again after TearDown, so RemoveTestFolder checks it first.
std::unique_ptr<testsupport::ScratchFolder> sScratch;
std::string sFolder;

class RenderEnvironment : public testing::Environment {
 public:
  void SetUp() override {
    sScratch = std::make_unique<testsupport::ScratchFolder>("render");
    sFolder = sScratch->String();
    // Nothing of this run reaches the user's preferences or logs.
    setenv("XDG_CONFIG_HOME", (sFolder + "/config").c_str(), 1);
    setenv("XDG_STATE_HOME", (sFolder + "/state").c_str(), 1);
    TOpenGLDrawer::sOpenGLInitLogPath = sFolder + "/OpenGLInit.log";
    TOpenGLDrawer::SetHooks(&Hooks());
    // The casts come before the shifts because 2 << 30 does not fit a 32-bit int; the values are 1
    // GiB and 2 GiB.
    SetMemorySizes(UInt64(1) << 30, UInt64(2) << 30);
  }
  // The pictures the tests write are kept for a look when CORVANTIS_KEEP_TEST_OUTPUT is set.
  void TearDown() override { sScratch.reset(); }
};

// Runs during static initialisation, so the environment is registered before main starts the
// tests. googletest owns the object and deletes it.
[[maybe_unused]] testing::Environment* const sEnvironment =
    testing::AddGlobalTestEnvironment(new RenderEnvironment);


}  // namespace

// ---------------------------------------------------------------------------------------
// Hooks

TestHooks& Hooks() {
  // One object serves the whole run, so alert counts, the preset answer and opened addresses carry
  // over from test to test unless a test resets them.
  static TestHooks hooks;
  return hooks;
}

void TestHooks::CalcPortFrameRect(LPane* pane, Rect& frame) {
  frame = pane != nullptr ? TestPane::From(pane)->frame : Rect{};
}

void TestHooks::PortToGlobalPoint(LPane* pane, Point& point) {
  if (pane == nullptr) return;
  point.v = SInt16(point.v + TestPane::From(pane)->globalOffset.v);
  point.h = SInt16(point.h + TestPane::From(pane)->globalOffset.h);
}

bool TestHooks::IsVisible(LPane* pane) { return pane != nullptr && TestPane::From(pane)->visible; }

bool TestHooks::IsWindowVisible(LPane* pane) { return pane != nullptr && TestPane::From(pane)->windowVisible; }

GLContext* TestHooks::GetWindowContext(LPane* pane) { return pane != nullptr ? TestPane::From(pane)->window : nullptr; }

SInt32 TestHooks::GetPortHeight(LPane* pane) {
  if (pane == nullptr) return 0;
  const TestPane* p = TestPane::From(pane);
  // With portHeight left at 0, a 320 x 240 pane from OpenDrawingPane answers 240.
  return p->portHeight != 0 ? p->portHeight : p->frame.bottom;
}

SInt32 TestHooks::GetTitleBarHeight(LPane* pane) {
  return pane != nullptr ? TestPane::From(pane)->titleBarHeight : 22;
}

TOpenGLDrawer* TestHooks::GetViewOpenGLDrawer(LPane* pane) {
  return pane != nullptr ? TestPane::From(pane)->drawer : nullptr;
}

// Shows nothing: keeps the arguments of the latest alert and returns the preset answer at once.
// Only the count adds up over several alerts.
SInt32 TestHooks::AskUser(SInt16 kind, SInt16 list, LStr255 const& message, LStr255 const&, SInt16 button1,
                          SInt16 button2, SInt16 button3) {
  ++alerts;
  alertKind = kind;
  alertList = list;
  alertButton1 = button1;
  alertButton2 = button2;
  alertButton3 = button3;
  EXPECT_GT(message.Length(), 0) << "the alert needs a message";
  return answer;
}

void TestHooks::ReplaceStandardArgs(LStr255& address) { address.Append("?filled"); }

bool TestHooks::EncodeAndOpenURL(LStr255 const& address) {
  openedAddresses.push_back(Text(address));
  return true;
}

// Throwing keeps control from returning to the caller, as a real program end would, and lets a
// test catch the status.
void TestHooks::PullThePlug(long status) { throw ProgramEnded{status}; }

std::string LogPath() { return TOpenGLDrawer::sOpenGLInitLogPath; }

// A log that does not exist reads as an empty string, not as a failure.
std::string ReadLog() {
  std::ifstream in(LogPath());
  std::stringstream text;
  text << in.rdbuf();
  return text.str();
}

void ClearLog() { TOpenGLDrawer::EmptyOpenGLInitLog(); }

void RemoveTestFolder() {
  if (sScratch) sScratch->Remove();
}

// ---------------------------------------------------------------------------------------
// Panes

std::unique_ptr<DrawingPane> OpenDrawingPane(int width, int height) {
  // Allocated on the heap so that the TestPane address given to InitGL stays the same when the
  // pointer is handed to the caller.
  auto pane = std::make_unique<DrawingPane>();
  pane->pane.frame = Rect{0, 0, SInt16(height), SInt16(width)};
  pane->drawer = std::make_unique<TOpenGLDrawer>();
  // Set before InitGL, so that GetViewOpenGLDrawer can already answer with this drawer during the
  // set-up.
  pane->pane.drawer = pane->drawer.get();
  pane->drawer->InitGL(pane->pane.AsPane());
  // ADD_FAILURE does not leave the function, hence the explicit null, which callers must check
  // before using the pane.
  if (!pane->drawer->OpenGLAvailable()) {
    ADD_FAILURE() << "the drawer's set-up failed; see " << LogPath();
    return nullptr;
  }
  pane->drawer->StartDrawing();
  EXPECT_TRUE(pane->drawer->IsDrawing());
  return pane;
}

// ---------------------------------------------------------------------------------------
// Pixels

Pixels::Pixels(int width, int height) : fWidth(width), fHeight(height) {
  // EXPECT rather than ASSERT, because a constructor cannot use googletest's fatal assertions. If
  // nothing was read, At reports it through its empty check.
  EXPECT_TRUE(ReadPixelsRGBA(0, 0, width, height, fRGBA));
}

RGBA Pixels::At(int x, int y) const {
  if (x < 0 || y < 0 || x >= fWidth || y >= fHeight || fRGBA.empty()) {
    ADD_FAILURE() << "pixel (" << x << ", " << y << ") is outside the " << fWidth << " x " << fHeight << " buffer";
    return {-1, -1, -1, -1};
  }
  // Four bytes a pixel, rows without padding: in a 320-pixel-wide buffer, (10, 2) is pixel 650 and
  // starts at byte 2600.
  const UInt8* p = fRGBA.data() + (std::size_t(y) * fWidth + x) * 4;
  return {p[0], p[1], p[2], p[3]};
}

std::string Pixels::SavePNG(const std::string& name) const {
  const std::string path = sFolder + "/" + name + ".png";
  std::string error;
  EXPECT_TRUE(WritePNG(path, fRGBA.data(), fWidth, fHeight, RowOrder::TopFirst, &error)) << error;
  return path;
}

// ---------------------------------------------------------------------------------------
// GL call recording: libepoxy calls GL through global function pointers; each one listed
// below is replaced by a function that records the call and then calls the real one.

namespace {

// Shared by all recorders, so two must not overlap: the second would empty the first one's list,
// and whichever ends first stops both.
bool sRecording = false;
std::vector<GLCall> sCalls;

// Pointer arguments are skipped without a placeholder, so glLightfv records two numbers, not
// three. Enums and booleans are recorded as their numeric values.
template <typename T>
void AddArgument(std::vector<double>& arguments, T value) {
  if constexpr (std::is_arithmetic_v<T>) arguments.push_back(double(value));
}

template <auto* Slot, typename Function = std::remove_pointer_t<decltype(Slot)>>
struct Hook;

// Takes the function type apart so that Call has exactly the signature its pointer expects. Each
// Slot makes its own instantiation, with its own real function and name.
template <auto* Slot, typename Result, typename... Arguments>
struct Hook<Slot, Result (*)(Arguments...)> {
  static inline Result (*real)(Arguments...) = nullptr;
  static inline const char* name = "";

  static Result Call(Arguments... arguments) {
    if (sRecording) {
      GLCall call{name, {}};
      (AddArgument(call.arguments, arguments), ...);
      sCalls.push_back(std::move(call));
    }
    // libepoxy's unresolved entry points resolve themselves only when they find themselves
    // in the pointer, so the real function is put back for the call.
    *Slot = real;
    // A void result cannot be stored; any other is held until the hook is back in place.
    if constexpr (std::is_void_v<Result>) {
      real(arguments...);
      Reinstall();
    } else {
      Result result = real(arguments...);
      Reinstall();
      return result;
    }
  }
  // libepoxy replaces its pointer by the resolved function on the first call.
  static void Reinstall() {
    // After a call the slot holds either the old real function or the one libepoxy resolved;
    // whichever it is becomes real. If Call is already there nothing may change, since taking Call
    // as real would make it call itself without end.
    if (*Slot != &Call) {
      real = *Slot;
      *Slot = &Call;
    }
  }
  static void Install(const char* hookName) {
    name = hookName;
    Reinstall();
  }
};

// The operators # and ## use the argument unexpanded. This matters because epoxy/gl.h defines
// glBegin and the others as macros, and the recorded name must be plain "glBegin".
#define CORVANTIS_HOOK(function) Hook<&epoxy_##function>::Install(#function)

// Each recorder puts the hooks back in front: another counter installed since (the frame
// trace, which a test of this process may have turned on) replaces libepoxy's pointers with
// its own, and is then called behind the hook. A hook already in front stays as it is.
void InstallHooks() {
  // Only functions in this list are recorded. Others still run, but Count answers 0 for them, so a
  // test that counts a new function needs it added here.
  CORVANTIS_HOOK(glAlphaFunc);
  CORVANTIS_HOOK(glBegin);
  CORVANTIS_HOOK(glBindTexture);
  CORVANTIS_HOOK(glBlendColor);
  CORVANTIS_HOOK(glBlendEquation);
  CORVANTIS_HOOK(glBlendFunc);
  CORVANTIS_HOOK(glClear);
  CORVANTIS_HOOK(glClearColor);
  CORVANTIS_HOOK(glClearStencil);
  CORVANTIS_HOOK(glColor3f);
  CORVANTIS_HOOK(glColor4f);
  CORVANTIS_HOOK(glColorMask);
  CORVANTIS_HOOK(glColorPointer);
  CORVANTIS_HOOK(glDepthMask);
  CORVANTIS_HOOK(glDisable);
  CORVANTIS_HOOK(glDisableClientState);
  CORVANTIS_HOOK(glDisableVertexAttribArrayARB);
  CORVANTIS_HOOK(glDrawArrays);
  CORVANTIS_HOOK(glDrawBuffer);
  CORVANTIS_HOOK(glEnable);
  CORVANTIS_HOOK(glEnableClientState);
  CORVANTIS_HOOK(glEnableVertexAttribArrayARB);
  CORVANTIS_HOOK(glEnd);
  CORVANTIS_HOOK(glHint);
  CORVANTIS_HOOK(glLightModelfv);
  CORVANTIS_HOOK(glLightModeli);
  CORVANTIS_HOOK(glLightfv);
  CORVANTIS_HOOK(glLineStipple);
  CORVANTIS_HOOK(glLineWidth);
  CORVANTIS_HOOK(glLoadIdentity);
  CORVANTIS_HOOK(glMaterialf);
  CORVANTIS_HOOK(glMaterialfv);
  CORVANTIS_HOOK(glMatrixMode);
  CORVANTIS_HOOK(glOrtho);
  CORVANTIS_HOOK(glPointSize);
  CORVANTIS_HOOK(glPolygonMode);
  CORVANTIS_HOOK(glShadeModel);
  CORVANTIS_HOOK(glStencilFunc);
  CORVANTIS_HOOK(glStencilMask);
  CORVANTIS_HOOK(glStencilOp);
  CORVANTIS_HOOK(glTexCoord2f);
  CORVANTIS_HOOK(glTexCoordPointer);
  CORVANTIS_HOOK(glTexEnvf);
  CORVANTIS_HOOK(glTexEnvi);
  CORVANTIS_HOOK(glVertex2d);
  CORVANTIS_HOOK(glVertex2f);
  CORVANTIS_HOOK(glVertexAttrib1fARB);
  CORVANTIS_HOOK(glVertexAttribPointerARB);
  CORVANTIS_HOOK(glVertexPointer);
  CORVANTIS_HOOK(glViewport);
}

#undef CORVANTIS_HOOK

}  // namespace

GLCallRecorder::GLCallRecorder() {
  InstallHooks();
  sCalls.clear();
  sRecording = true;
}

// The hooks stay in the pointers and merely pass calls on; the recorded list stays too, until the
// next recorder starts.
GLCallRecorder::~GLCallRecorder() { sRecording = false; }

// This is the live list: further GL calls may move its elements, so copy it to keep a snapshot.
const std::vector<GLCall>& GLCallRecorder::Calls() const { return sCalls; }

std::size_t GLCallRecorder::Count(const std::string& name) const {
  std::size_t n = 0;
  for (const GLCall& call : sCalls) n += call.name == name ? 1 : 0;
  return n;
}

void GLCallRecorder::Clear() { sCalls.clear(); }

}  // namespace rendertest
