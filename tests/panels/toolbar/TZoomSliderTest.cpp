// The zoom slider: the logarithmic mapping between its value and the view's field of view,
// the knob following other changes of the field (with its tolerance, and past the end of
// the track beyond the narrowest field), a drag scripted through the mouse-tracking call
// zooming the view live and recording one undoable change, and its help text.

#include <gtest/gtest.h>

#include <SDL.h>

#include <cmath>
#include <string>

#include "foundation/files/TFastHandleStream.h"
#include "foundation/geometry/MathUtilities.h"
#include "foundation/strings/LString.h"
#include "foundation/system/TOstrelOS.h"
#include "framework/UReanimator.h"
#include "framework/URegistrar.h"
#include "panels/toolbar/TElevationIcon.h"
#include "panels/toolbar/TFOVDisplay.h"
#include "panels/toolbar/TToolbarPreferences.h"
#include "panels/toolbar/TZoomIcon.h"
#include "panels/toolbar/TZoomSlider.h"
#include "panels/toolbar/URegistrarZoomControls.h"
#include "platform/EventLoop.h"
#include "platform/Resources.h"
#include "platform/TextUtils.h"
#include "projection/TProjectionPreferences.h"
#include "projection/TProjector.h"
#include "tests/panels/toolbar/ZoomControlsFixture.h"
#include "tests/support/ui/ScriptedMouse.h"

namespace zoomtest {
namespace {

constexpr double kNarrowest = 0.1 * kRadiansPerDegree;  // the base edition's narrowest field

class ZoomSlider : public ZoomControlsTest {
 protected:
  // The widest field: the smaller of the projector's largest width and height.
  double Widest() const {
    double w = 0.0, h = 0.0;
    fScene->GetProjector()->GetLargestFOV(w, h, false);
    return std::min(w, h);
  }
  // The field across the view's shorter side (300 pixels high, 400 wide).
  double Shorter() const { return std::min(FieldH(), FieldV()); }
  void SetField(double shorter) {
    fScene->GetProjector()->SetFieldOfView(shorter * 4.0 / 3.0, shorter, false);
  }
};

TEST_F(ZoomSlider, ValuesMapLogarithmicallyBetweenTheWidestAndTheNarrowestField) {
  TZoomSlider* slider = NewSlider();
  const double a = Widest();
  struct Case {
    double value;
    double field;  // across the shorter side
  };
  const Case kCases[] = {{0.0, a},
                         {1000.0, kNarrowest},
                         {500.0, std::sqrt(a * kNarrowest)},  // halfway in the logarithm
                         {250.0, a * std::pow(kNarrowest / a, 0.25)},
                         {1010.0, kNarrowest},  // past the end (unbounded): still the narrowest
                         {-5.0, a}};
  for (const Case& c : kCases) {
    double h = 0.0, v = 0.0;
    ASSERT_TRUE(slider->Value2FOV(c.value, h, v));
    EXPECT_NEAR(v, c.field, c.field * 1e-12) << c.value;
    EXPECT_NEAR(h, c.field * 4.0 / 3.0, c.field * 1e-6) << c.value << ": the wider side scaled";
  }
}

TEST_F(ZoomSlider, InAViewHigherThanWideTheVerticalFieldIsScaled) {
  TZoomSlider* slider = NewSlider();
  fScene->ResizeFrameTo(200, 400, false);
  double h = 0.0, v = 0.0;
  ASSERT_TRUE(slider->Value2FOV(1000.0, h, v));
  EXPECT_NEAR(h, kNarrowest, 1e-15);
  EXPECT_NEAR(v, 2.0 * kNarrowest, 1e-12);
  slider->SetScene(nullptr);
  EXPECT_FALSE(slider->Value2FOV(0.0, h, v)) << "no scene, no mapping";
}

TEST_F(ZoomSlider, TheKnobFollowsOtherChangesBeyondItsTolerance) {
  TZoomSlider* slider = NewSlider();
  const double a = Widest();
  // Where the present field lies along the track, 0 to 1.
  auto normal = [&] { return std::log(Shorter() / a) / std::log(kNarrowest / a); };

  SetField(10.0 * kRadiansPerDegree);
  EXPECT_NEAR(slider->GetRightValue(), 1000.0 * normal(), 1e-6);
  const double placed = slider->GetRightValue();
  struct Case {
    double offset;  // of the travel, from the knob
    bool moves;
  };
  for (const Case& c : {Case{0.004, false}, Case{-0.0045, false}, Case{0.006, true}}) {
    SetField(a * std::pow(kNarrowest / a, placed / 1000.0 + c.offset));
    if (c.moves)
      EXPECT_NEAR(slider->GetRightValue(), 1000.0 * normal(), 1e-6) << c.offset;
    else
      EXPECT_EQ(slider->GetRightValue(), placed) << c.offset;
  }

  // Zoomed in beyond the narrowest field: past the end of the track, and back again.
  SetField(0.05 * kRadiansPerDegree);
  EXPECT_EQ(slider->GetRightValue(), 1010.0);
  SetField(30.0 * kRadiansPerDegree);
  EXPECT_NEAR(slider->GetRightValue(), 1000.0 * normal(), 1e-6);
}

TEST_F(ZoomSlider, TheZoomOutLimitMovesTheKnobToTheNewWidestField) {
  TZoomSlider* slider = NewSlider();
  SetField(40.0 * kRadiansPerDegree);
  const double limited = slider->GetRightValue();
  TToolbarPreferences::SetAllowMaxZoomOut(true);
  EXPECT_GT(Widest(), 70.0 * kRadiansPerDegree);
  EXPECT_GT(slider->GetRightValue(), limited) << "the same field lies further along a longer track";
  double h = 0.0, v = 0.0;
  slider->Value2FOV(slider->GetRightValue(), h, v);
  EXPECT_NEAR(v, 40.0 * kRadiansPerDegree, 40.0 * kRadiansPerDegree * 0.02);
  TToolbarPreferences::SetAllowMaxZoomOut(false);
  EXPECT_NEAR(slider->GetRightValue(), limited, 1e-6);
}

TEST_F(ZoomSlider, AfterAChangeOfProjectionTheKnobFollowsTheNewProjector) {
  TZoomSlider* slider = NewSlider();
  TProjector* old = fScene->GetProjector();
  fScene->SetProjection(4817, 0.0, 0.0, -1.0, -1.0);  // the angular fisheye
  ASSERT_NE(fScene->GetProjector(), old);
  SetField(12.0 * kRadiansPerDegree);
  double h = 0.0, v = 0.0;
  ASSERT_TRUE(slider->Value2FOV(slider->GetRightValue(), h, v));
  EXPECT_NEAR(std::min(h, v), Shorter(), Shorter() * 0.02) << "the knob stands for the new projector's field";
}

TEST_F(ZoomSlider, WithoutASceneMessagesAreIgnoredAndNothingIsTracked) {
  TZoomSlider* slider = NewSlider();
  slider->SetScene(nullptr);
  const double before = slider->GetRightValue();
  SetField(5.0 * kRadiansPerDegree);
  const TMessage message(10004);
  slider->ListenToMessage(&message);
  EXPECT_EQ(slider->GetRightValue(), before);
  EXPECT_FALSE(slider->TrackHotSpot(2, Point{12, 20}, 0));
}

TEST_F(ZoomSlider, TheHelpTextShowsThePresentField) {
  TZoomSlider* slider = NewSlider();
  SetField(30.0 * kRadiansPerDegree);
  LStr255 text;
  EXPECT_TRUE(slider->GetHelpString(Point{5, 5}, text));
  const std::string shown = MacRomanToUTF8(text.ConstTextPtr(), text.Length());
  EXPECT_NE(shown.find("40"), std::string::npos) << shown << ": the horizontal field";
  EXPECT_EQ(shown.find("@1"), std::string::npos);
}

// ---- drags through the mouse-tracking call

class ZoomSliderDrags : public ZoomSlider {
 protected:
  void SetUp() override {
    ZoomSlider::SetUp();
    ASSERT_TRUE(InitEventLoop());
    SDL_FlushEvents(SDL_FIRSTEVENT, SDL_LASTEVENT);
    fSavedHooks = gOS.GetHooks();
    gOS.SetHooks(&fMouse);
  }
  void TearDown() override {
    gOS.SetHooks(fSavedHooks);
    SDL_FlushEvents(SDL_FIRSTEVENT, SDL_LASTEVENT);
    ZoomSlider::TearDown();
  }
  // Presses on the knob and moves right by each distance in turn (local pixels), then lets go.
  void DragKnob(TZoomSlider* slider, std::vector<SInt16> rightBy) {
    Rect frame;
    slider->CalcLocalFrameRect(frame);
    const Point knob{SInt16((frame.top + frame.bottom) / 2), SInt16(slider->ValueToPixel(slider->GetRightValue()))};
    std::vector<Point> through;
    for (SInt16 dx : rightBy) through.push_back(Point{knob.v, SInt16(knob.h + dx)});
    ASSERT_TRUE(fMouse.Drag(slider, knob, through));
  }

  testsupport::ScriptedMouse fMouse;
  TOstrelOSHooks* fSavedHooks = nullptr;
};

TEST_F(ZoomSliderDrags, TheViewFollowsTheKnobLiveAndTheReleaseIsOneUndoableChange) {
  TFOVDisplay* display = NewFOVDisplay();
  TZoomSlider* slider = NewSlider();
  ASSERT_EQ(slider->GetFOVDisplay(), display);
  SetField(20.0 * kRadiansPerDegree);
  const double startH = FieldH(), startV = FieldV();
  const SInt32 undos = UndoCount();
  fWindow->UpdatePort();  // nothing pending before the press
  fCounting->fDraws.clear();

  DragKnob(slider, {10, 20, 30, 40});
  EXPECT_LT(Shorter(), 20.0 * kRadiansPerDegree * 0.8) << "zoomed in";
  EXPECT_EQ(fCounting->fDraws, (std::vector<int>{2, 2, 2, 2})) << "one fast frame per value";
  EXPECT_EQ(UndoCount(), undos + 1);
  double h = 0.0, v = 0.0;
  slider->Value2FOV(slider->GetRightValue(), h, v);
  // The commit animates to the same field; the projector keeps it within a rounding.
  EXPECT_NEAR(FieldV(), v, v * 1e-3) << "the field of the knob's final value";
  LStr255 shown;
  ASSERT_TRUE(display->GetFOVText(shown));
  EXPECT_EQ(display->GetText(), shown) << "the display followed";

  // Ctrl+Z: the field at the click, in one step.
  Undo();
  EXPECT_NEAR(FieldH(), startH, 1e-9);
  EXPECT_NEAR(FieldV(), startV, 1e-9);
}

// The benchmark's drag: the knob from one end of its track to the other in 200 steps is one
// undo action, undone to the field at the click.
TEST_F(ZoomSliderDrags, ADragEndToEndInTwoHundredStepsIsOneUndoAction) {
  TZoomSlider* slider = NewSlider();
  slider->SetRightValue(0.0, false);
  SetField(60.0 * kRadiansPerDegree);
  const double startH = FieldH();
  const SInt32 undos = UndoCount();
  const SInt32 travel = slider->ValueToPixel(slider->GetMaxValueDouble()) - slider->ValueToPixel(0.0);
  std::vector<SInt16> steps;
  for (int i = 1; i <= 200; ++i) steps.push_back(SInt16(travel * i / 200));
  DragKnob(slider, steps);
  EXPECT_EQ(UndoCount(), undos + 1);
  EXPECT_LT(Shorter(), 1.0 * kRadiansPerDegree) << "zoomed to the narrow end";
  Undo();
  EXPECT_NEAR(FieldH(), startH, 1e-9);
}

TEST_F(ZoomSliderDrags, ADragLeftWhereItStartedChangesNothing) {
  TZoomSlider* slider = NewSlider();
  SetField(20.0 * kRadiansPerDegree);
  const double startH = FieldH();
  const SInt32 undos = UndoCount();
  DragKnob(slider, {});
  EXPECT_EQ(FieldH(), startH) << "the knob's value is within its tolerance of the field, not the field";
  EXPECT_EQ(UndoCount(), undos);
}

// ---- made from layouts, as the toolbar's window description makes them

TEST(ZoomControlsLayout, TheClassesAreMadeFromLayoutObjectsWithTheirUserConstants) {
  RegisterZoomControlClasses();
  const char* kLayout = R"(
object 'ZoSl'
  pane id='slFO' size=160,24 at=0,0
  int32 'slFO'
  text "0" "1000" "0" "0"
  bool 0 1
  int32 0 0
  bool 1
  int16 0 0
  bool 0
  text "0"
object 'ZooI'
  pane id='ZoIn' size=32,22 at=170,0 userCon=1
  control message='ZoIn'
  int32 'push'
  bool 0 0
  text "ZoomInOverlay.png" ""
  bool 0 0 0
object 'EleI'
  pane id='Down' size=32,22 at=210,0 userCon=2
  control message='Down'
  int32 'push'
  bool 0 0
  text "DescendOverlay.png" ""
  bool 0 0 0
)";
  LayoutResource layout;
  std::string error;
  ASSERT_TRUE(ParseLayoutText(kLayout, layout, &error)) << error;
  ASSERT_EQ(layout.objects.size(), 3u);
  std::vector<LPane*> made;
  for (const LayoutObject& object : layout.objects) {
    TFastHandleStream stream(256);
    UReanimator::WriteObjectData(object, stream);
    stream.SetMarker(0, streamFrom_Start);
    SCreatedObject created = URegistrar::Create(object.classID, &stream);
    ASSERT_NE(created.pane, nullptr);
    made.push_back(created.pane);
  }
  auto* slider = dynamic_cast<TZoomSlider*>(made[0]);
  auto* zoom = dynamic_cast<TZoomIcon*>(made[1]);
  auto* down = dynamic_cast<TElevationIcon*>(made[2]);
  ASSERT_NE(slider, nullptr);
  ASSERT_NE(zoom, nullptr);
  ASSERT_NE(down, nullptr);
  EXPECT_EQ(slider->GetPaneID(), TZoomSlider::kPaneID);
  EXPECT_EQ(slider->GetMaxValueDouble(), 1000.0);
  EXPECT_TRUE(zoom->IsZoomIn());
  EXPECT_EQ(zoom->GetValueMessage(), MessageT('ZoIn'));
  EXPECT_EQ(zoom->GetOverlayName(), LStr255("ZoomInOverlay.png"));
  EXPECT_FALSE(down->IsUp());
  for (LPane* pane : made) {
    EXPECT_NE(dynamic_cast<TSceneAssociationMixin*>(pane), nullptr) << "bound through SetScene";
    delete pane;
  }
}

}  // namespace
}  // namespace zoomtest
