#pragma once
// Shared helpers of the rendering tests: panes that exist only for the drawer (the
// user-interface toolkit is not there), hooks that answer for them, a recorder of the
// GL calls made through libepoxy, and pixel read-back.

#include <memory>
#include <string>
#include <vector>

#include "platform/GLContext.h"
#include "platform/MacTypes.h"
#include "render/TOpenGLDrawer.h"
#include "render/TOpenGLDrawerHooks.h"

class LPane;

namespace rendertest {

// A pane as the drawer sees it. Its frame is in port coordinates.
struct TestPane {
  Rect frame{0, 0, 0, 0};
  Point globalOffset{0, 0};     // port to global screen coordinates
  bool visible = true;
  bool windowVisible = true;    // also for panes drawn only into their frame buffer
  SInt32 portHeight = 0;        // 0: the frame's bottom
  SInt32 titleBarHeight = 0;
  GLContext* window = nullptr;  // the window showing the pane, if any
  TOpenGLDrawer* drawer = nullptr;

  LPane* AsPane() { return reinterpret_cast<LPane*>(this); }
  static TestPane* From(LPane* pane) { return reinterpret_cast<TestPane*>(pane); }
};

// What the set-up's failure path did, and how it ends the program in tests.
struct ProgramEnded {
  long status;
};

class TestHooks : public TOpenGLDrawerHooks {
 public:
  void CalcPortFrameRect(LPane* pane, Rect& frame) override;
  void PortToGlobalPoint(LPane* pane, Point& point) override;
  bool IsVisible(LPane* pane) override;
  bool IsWindowVisible(LPane* pane) override;
  GLContext* GetWindowContext(LPane* pane) override;
  SInt32 GetPortHeight(LPane* pane) override;
  SInt32 GetTitleBarHeight(LPane* pane) override;
  TOpenGLDrawer* GetViewOpenGLDrawer(LPane* pane) override;
  SInt32 AskUser(SInt16 kind, SInt16 list, LStr255 const& message, LStr255 const& explanation, SInt16 button1,
                 SInt16 button2, SInt16 button3) override;
  bool HasInternetConnection() override { return internet; }
  void ReplaceStandardArgs(LStr255& address) override;
  bool EncodeAndOpenURL(LStr255 const& address) override;
  // Throws ProgramEnded instead of ending the test program.
  void PullThePlug(long status) override;

  int alerts = 0;
  SInt16 alertKind = -1, alertList = 0, alertButton1 = 0, alertButton2 = 0, alertButton3 = 0;
  SInt32 answer = 'ok  ';
  bool internet = false;
  std::vector<std::string> openedAddresses;
};

// The hooks every test of this program runs with (installed by the test environment).
TestHooks& Hooks();
// The log file of the set-up in this test run.
std::string LogPath();
std::string ReadLog();
void ClearLog();
// Removes this run's folder of logs and pictures (for runs that end without tearing down).
void RemoveTestFolder();

// A pane of width x height pixels and its drawer, initialised and drawing. Fails the
// test (null drawer) when the set-up fails.
struct DrawingPane {
  TestPane pane;
  std::unique_ptr<TOpenGLDrawer> drawer;
};
std::unique_ptr<DrawingPane> OpenDrawingPane(int width, int height);

// ---- Pixels of the current read buffer, pane coordinates (x right, y down).
struct RGBA {
  int r, g, b, a;
};
class Pixels {
 public:
  // Reads the whole width x height buffer of the current context.
  Pixels(int width, int height);
  RGBA At(int x, int y) const;
  int width() const { return fWidth; }
  int height() const { return fHeight; }
  // Writes the pixels as a PNG into the test output folder; answers the path.
  std::string SavePNG(const std::string& name) const;

 private:
  int fWidth, fHeight;
  std::vector<UInt8> fRGBA;
};

// ---- GL calls made through libepoxy, by name, with their number arguments.
struct GLCall {
  std::string name;
  std::vector<double> arguments;
};

class GLCallRecorder {
 public:
  GLCallRecorder();  // starts recording
  ~GLCallRecorder();  // stops
  const std::vector<GLCall>& Calls() const;
  std::size_t Count() const { return Calls().size(); }
  std::size_t Count(const std::string& name) const;
  void Clear();
};

}  // namespace rendertest
