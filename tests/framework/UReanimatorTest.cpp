// Views and windows built from layout files through the class registry.

#include "framework/UReanimator.h"

#include <gtest/gtest.h>

#include "FrameworkTestFixture.h"
#include "foundation/system/LListener.h"
#include "foundation/system/TMessage.h"
#include "framework/LCheckBox.h"
#include "framework/LDialogBox.h"
#include "framework/LEditText.h"
#include "framework/LPushButton.h"
#include "framework/LStaticText.h"
#include "framework/URegistrar.h"
#include "platform/LException.h"
#include "render/LWindow.h"
#include "render/TOpenGLView.h"

namespace {

// Both window tests build from this text, so its ids, positions and values are tied to the numbers
// they expect. The last line lists the panes to be linked to a listener, and 'Stat' is among them
// although a caption sends no messages.
constexpr const char* kWindowLayout = R"(
object 'wind'
  pane id='Win1' size=400,300 at=50,60
  view
  window attributes=regular,closeBox,targetable title="Café window" min=200,100 max=800,600
  begin
    object 'oglv'
      pane id=100 size=400,300 bind=1,1,1,1
      view
      begin
        object 'stxt'
          pane id='Stat' size=200,16 at=10,10
          text "Status"
          int16 14 0
        object 'push'
          pane id=900 size=80,20 at=300,260 bind=0,0,1,1
          control message=900
          text "OK"
          bool 1
        object 'cbox'
          pane id='Chek' size=120,18 at=10,40
          control message='Chek' value=1
          text "Shown"
        object 'etxt'
          pane id='Name' size=150,20 at=10,70
          text "Vega"
          int16 8
          int32 'Name'
        object 'pane'
          pane id='Gone' size=10,10 at=0,0 hidden disabled
      end
  end
links 900 'Chek' 'Name' 'Stat'
)";

class Collect : public LListener {
 public:
  // Keeps the codes in order of arrival, so one vector comparison checks which messages came, how
  // often and in what order.
  void ListenToMessage(const TMessage* m) override { messages.push_back(m->GetMessage()); }
  std::vector<SInt32> messages;
};

class Layouts : public frameworktest::ResourcesFixture {};

}  // namespace

TEST_F(Layouts, AWindowLayoutBecomesNestedPanesOfTheRegisteredClasses) {
  WriteResource("layouts", 2000, kWindowLayout);
  // The window's chain of commanders ends here. It is a local that the window points to, so the
  // window must be deleted before the test returns.
  LCommander super(static_cast<LCommander*>(nullptr));
  LWindow* window = LWindow::CreateLWindow(2000, &super);
  ASSERT_NE(window, nullptr) << UReanimator::GetLastError();
  EXPECT_EQ(window->GetPaneID(), SInt32('Win1'));
  EXPECT_EQ(window->GetSuperCommander(), &super);
  Str255 title;
  window->GetDescriptor(title);
  // A Pascal string holds its length in byte 0 and its text from byte 1. The two UTF-8 bytes of é
  // in the layout have become the single Mac Roman byte 0x8E.
  EXPECT_EQ(std::string(reinterpret_cast<char*>(title + 1), title[0]), "Caf\x8E window");
  Rect bounds;
  window->GetContentRect(bounds);
  // The layout gives horizontal before vertical, while Rect runs top, left, bottom, right:
  // at=50,60 with size=400,300 gives bottom 60 + 300 = 360 and right 50 + 400 = 450.
  EXPECT_EQ(bounds, (Rect{60, 50, 360, 450}));

  auto* content = dynamic_cast<TOpenGLView*>(window->FindPaneByID(100));
  ASSERT_NE(content, nullptr);
  EXPECT_EQ(content->GetSuperView(), window);
  auto* button = dynamic_cast<LPushButton*>(window->FindPaneByID(900));
  ASSERT_NE(button, nullptr);
  EXPECT_EQ(button->GetSuperView(), content);
  EXPECT_TRUE(button->IsDefaultButton());
  EXPECT_EQ(button->GetValueMessage(), msg_OK);
  auto* check = dynamic_cast<LCheckBox*>(window->FindPaneByID('Chek'));
  ASSERT_NE(check, nullptr);
  EXPECT_EQ(check->GetValue(), 1);
  auto* field = dynamic_cast<LEditText*>(window->FindPaneByID('Name'));
  ASSERT_NE(field, nullptr);
  EXPECT_EQ(field->GetText(), "Vega");
  EXPECT_EQ(field->GetMaxChars(), 8);
  EXPECT_EQ(field->GetSuperCommander(), window);  // commanders inside join the window's chain
  LPane* gone = window->FindPaneByID('Gone');
  ASSERT_NE(gone, nullptr);
  EXPECT_FALSE(gone->IsShownSelf());
  EXPECT_FALSE(gone->IsEnabledSelf());

  // Bindings from the layout follow a resize.
  window->ContentResized(500, 350);
  SPoint32 at;
  button->GetFrameLocation(at);
  // The content grows from 400 x 300 to 500 x 350. The button is bound only to the right and
  // bottom, so it moves by the difference: 300 + 100 = 400 and 260 + 50 = 310.
  EXPECT_EQ(at.h, 400);
  EXPECT_EQ(at.v, 310);
  delete window;
}

TEST_F(Layouts, ControlsNamedByTheLinksTellTheListener) {
  WriteResource("layouts", 2000, kWindowLayout);
  LWindow* window = LWindow::CreateLWindow(2000, nullptr);
  ASSERT_NE(window, nullptr);
  Collect listener;
  UReanimator::LinkListenerToControls(&listener, window, 2000);  // the caption is no broadcaster
  dynamic_cast<LControl*>(window->FindPaneByID(900))->SimulateHotSpotClick(1);
  // The box starts at 1 in the layout, so this click turns it off, which the value of 0 below
  // confirms.
  dynamic_cast<LControl*>(window->FindPaneByID('Chek'))->SimulateHotSpotClick(1);
  // "Vega" and the added character make five, within the field's limit of eight, so the text
  // changes and the field reports it.
  dynamic_cast<LEditText*>(window->FindPaneByID('Name'))->TypeUTF8("!");
  EXPECT_EQ(listener.messages, (std::vector<SInt32>{msg_OK, 'Chek', 'Name'}));
  EXPECT_EQ(window->FindPaneByID('Chek')->GetValue(), 0);
  delete window;
}

// The unknown class stands inside a window whose own records have already been read, so that case
// covers a failure halfway through building. The other two fail on the window's own records: an
// attribute that is not known, and a pane size with one number instead of two.
TEST_F(Layouts, AnUnknownClassOrABadRecordThrowsAndLeavesNothingBehind) {
  struct Case {
    const char* text;
    ExceptionCode code;
  };
  const Case cases[] = {
      {"object 'wind'\n pane size=100,100\n view\n window\n begin\n  object 'zzzz'\n end\n", err_UnknownClass},
      {"object 'wind'\n pane size=100,100\n view\n window attributes=glassy\n", err_BadLayout},
      {"object 'wind'\n pane size=100\n", err_BadLayout},
  };
  for (const Case& c : cases) {
    WriteResource("layouts", 2001, c.text);
    // Taken anew for each case, since a half-built window left in the list would show only as a
    // difference in the count.
    const std::size_t before = LWindow::GetWindowList().size();
    try {
      LWindow::CreateLWindow(2001, nullptr);
      // Reached only when nothing was thrown. It records the failure without ending the loop, so
      // the remaining cases still run.
      ADD_FAILURE() << c.text;
    } catch (const LException& e) {
      EXPECT_EQ(e.GetErrorCode(), c.code) << c.text;
      EXPECT_FALSE(UReanimator::GetLastError().empty());
    }
    EXPECT_EQ(LWindow::GetWindowList().size(), before);
  }
  EXPECT_THROW(LWindow::CreateLWindow(2999, nullptr), LException);  // no such layout
}

TEST_F(Layouts, ALayoutThatMakesNoWindowGivesNoWindow) {
  WriteResource("layouts", 2002, "object 'view'\n pane size=10,10\n view\n");
  EXPECT_EQ(LWindow::CreateLWindow(2002, nullptr), nullptr);
  // The same layout builds here as a plain view, so the null above comes from the kind of root
  // object and not from a bad record. The caller owns the result and deletes it.
  LView* view = UReanimator::CreateView(2002, nullptr, nullptr);
  ASSERT_NE(view, nullptr);
  delete view;
}
