/*
 * Turns mouse positions into an angle and keeps knob, linked field and listeners in step with it.
 * A press on the knob enters ClickSelf, whose TrackHotSpot loop stores each position in fMouse and
 * lets HotSpotAction derive the angle; DoneTracking and HotSpotResult then close the turn. Changes
 * from code or from the field go through SetRightValue instead, which constrains the angle. The
 * field is looked up in FinishCreateSelf, so the dial is not linked before that has run. Both
 * directions of the link would echo, so writing to the field is bracketed by StopListening and
 * StartListening.
 */
#include "ui/sliders/TCircularSlider.h"

#include <cmath>
#include <cstdio>
#include <numbers>
#include <string>

#include "foundation/files/LStream.h"
#include "foundation/geometry/FRect.h"
#include "foundation/geometry/MathUtilities.h"
#include "foundation/strings/LStringBytes.h"
#include "foundation/system/TMessage.h"
#include "foundation/system/TOstrelOS.h"
#include "framework/StPaneGLOrigin.h"
#include "platform/EventLoop.h"
#include "platform/TextUtils.h"
#include "render/TOpenGLDrawer.h"
#include "render/TOstrelGDI.h"
#include "render/TUITexture.h"

namespace {
constexpr SInt16 kSingleKnobImage = 21;
constexpr SInt16 kCircularTrackImage = 49;
constexpr RGBColor kBackground{0xEEEE, 0xEEEE, 0xEEEE};
constexpr SInt32 kStickyPixels = 5;

// Numbers are stored as Pascal strings. Text that does not start with a number gives 0.0, while
// trailing characters are ignored: "1.5x" reads as 1.5.
double ReadNumberString(LStream* stream) {
  Str255 text;
  text[0] = 0;
  stream->ReadPString(text);
  const std::string s(reinterpret_cast<const char*>(text + 1), text[0]);
  double value = 0.0;
  return std::sscanf(s.c_str(), "%lf", &value) == 1 ? value : 0.0;
}

}  // namespace

TCircularSlider::TCircularSlider(const SPaneInfo& paneInfo, const SDialInfo& info) : LPane(paneInfo) { Init(info); }

TCircularSlider::TCircularSlider(LStream* stream) : LPane(stream) {
  SDialInfo info;
  // The reads must keep this order, since each one moves the stream on. With a null stream the
  // defaults of SDialInfo stand.
  if (stream != nullptr) {
    info.valueMessage = stream->ReadInt32();
    info.value = ReadNumberString(stream);
    info.fieldID = stream->ReadInt32();
    info.fixedPointFormat = stream->ReadUInt8() != 0;
    info.digits = stream->ReadInt16();
    info.hasStickyPoint = stream->ReadUInt8() != 0;
    info.stickyValue = ReadNumberString(stream);
  }
  Init(info);
}

TCircularSlider::~TCircularSlider() = default;

// Only stores the settings; the angle is not constrained here but in FinishCreateSelf, through
// SetRightValue.
void TCircularSlider::Init(const SDialInfo& info) {
  fValueMessage = info.valueMessage;
  fValue = info.value;
  fFieldID = info.fieldID;
  fFixedPointFormat = info.fixedPointFormat;
  fDigits = info.digits;
  fHasStickyPoint = info.hasStickyPoint;
  fStickyValue = info.stickyValue;
}

// One texture serves all dials. It is made empty at the first call and loaded by FinishCreateSelf,
// so until then KnobWidth answers its fallback of 15.
TUITexture& TCircularSlider::SingleKnobTexture() {
  static TUITexture texture;
  return texture;
}

TUITexture& TCircularSlider::CircularTrackTexture() {
  static TUITexture texture;
  return texture;
}

void TCircularSlider::FinishCreateSelf() {
  // Items of string list 10174 name the pictures.
  if (!SingleKnobTexture().IsLoaded())
    SingleKnobTexture().Load(LStr255(TUITexture::kInterfaceStrings, kSingleKnobImage));
  if (!CircularTrackTexture().IsLoaded())
    CircularTrackTexture().Load(LStr255(TUITexture::kInterfaceStrings, kCircularTrackImage));
  // Without the image, the size of our own track image.
  fTrackWidth = CircularTrackTexture().IsLoaded() ? CircularTrackTexture().GetWidth() : 80;
  fTrackHeight = CircularTrackTexture().IsLoaded() ? CircularTrackTexture().GetHeight() : 80;
  fKnobRadius = 28.0;
  if (fFieldID != 0) {
    // The search starts at the outermost view, so the field need not be a sibling of the dial.
    LPane* top = GetTopSuperView();
    LPane* field = top != nullptr ? top->FindPaneByID(fFieldID) : nullptr;
    // A dial whose field id finds the dial itself must not be linked, or it would listen to its
    // own messages.
    if (field != nullptr && field != this) {
      fField = field;
      fFieldBroadcaster = dynamic_cast<LBroadcaster*>(field);
      // A field that is no broadcaster is still written to, but its edits cannot reach the dial.
      if (fFieldBroadcaster != nullptr) fFieldBroadcaster->AddListener(this);
    }
  }
  // Constrains the initial angle and writes it to the field just found.
  SetRightValue(fValue, true);
}

SInt32 TCircularSlider::KnobWidth() const {
  return SingleKnobTexture().IsLoaded() ? SingleKnobTexture().GetWidth() : 15;
}

// ---------------------------------------------------------------------------------------
// Values and the linked field

void TCircularSlider::SetRightValue(double angle, bool updateField) {
  // Sends no value message itself; callers that want listeners told follow with
  // BroadcastValueMessage.
  fValue = ConstrainDouble_tToRange(angle, 0.0, k2Pi);
  if (updateField && fField != nullptr) {
    LStr255 text;
    ValueToString(fValue, text);
    // Writing the text may make the field send its message. Heard here, it would replace the angle
    // with the rounded text: with two fixed digits π would come back as 3.14. Listening resumes
    // only if it was on before.
    const bool wasListening = IsListening();
    StopListening();
    fField->SetDescriptor(text);
    if (wasListening) StartListening();
  }
  Refresh();
}

// The integer counts whole radians, so 1 means about 57 degrees.
void TCircularSlider::SetValue(SInt32 value) { SetRightValue(double(value), true); }

// Any style but FLOATDECIMAL counts as fixed. The field keeps its present text until the next
// angle is written to it.
void TCircularSlider::SetFloatStyle(char style, SInt16 digits) {
  fFixedPointFormat = style != FLOATDECIMAL;
  fDigits = digits;
}

void TCircularSlider::ValueToString(double value, LStr255& text) {
  text.Assign(value, fFixedPointFormat ? FIXEDDECIMAL : FLOATDECIMAL, fDigits);
}

double TCircularSlider::StringToValue(const LStr255& text) {
  // Empty text means 0.0, whereas text that does not start with a number gives NaN for the caller
  // to handle.
  if (text.Length() == 0) return 0.0;
  const std::string s = ToStdString(text);
  double value = 0.0;
  return std::sscanf(s.c_str(), "%lf", &value) == 1 ? value : std::nan("");
}

void TCircularSlider::BroadcastValueMessage() {
  if (fValueMessage != 0) BroadcastMessage(TMessage(fValueMessage, 0, this));
}

void TCircularSlider::ListenToMessage(const TMessage* message) {
  if (message == nullptr) return;
  if (message->GetMessage() == msg_BroadcasterDied) {
    auto* dying = dynamic_cast<const TBraodcasterMessage*>(message);
    // Compared by broadcaster, so that only the linked field's death cuts the link. Both pointers
    // must go, or the next turn would write to a deleted pane.
    if (dying != nullptr && fFieldBroadcaster != nullptr && fFieldBroadcaster == dying->GetBroadcaster()) {
      fField = nullptr;
      fFieldBroadcaster = nullptr;
    }
    return;
  }
  // The field's message number is expected to equal its pane id. The angle is then set without
  // writing back, which leaves the typed text as entered.
  if (fFieldID == 0 || message->GetMessage() != fFieldID || fField == nullptr) return;
  Str255 descriptor;
  descriptor[0] = 0;
  fField->GetDescriptor(descriptor);
  // Not a number: the middle of the range, π.
  SetRightValue(StringToValue(LStr255(descriptor)), false);
  BroadcastValueMessage();
  UpdatePort();
}

// ---------------------------------------------------------------------------------------
// Geometry

void TCircularSlider::GetCentre(double& h, double& v) const {
  Rect frame;
  CalcLocalFrameRect(frame);
  h = frame.left + fTrackWidth / 2.0;
  v = frame.top + fTrackWidth / 2.0;
}

// Subtracting sine and cosine puts 0 at the top and π/2 at the left. With the frame at (0, 0), an
// 80-pixel track, radius 28 and a 15-pixel knob, π/2 gives left 40 - 28 - 7.5 = 4.5, cut to 4, and
// top 32.5, cut to 32.
void TCircularSlider::GetRightKnobRect(double angle, Rect& rect) const {
  double h = 0.0, v = 0.0;
  GetCentre(h, v);
  const float w = float(KnobWidth());
  const float radius = float(fKnobRadius);
  rect.left = SInt16(std::trunc(float(h) - radius * std::sin(float(angle)) - w / 2.0f));
  rect.top = SInt16(std::trunc(float(v) - radius * std::cos(float(angle)) - w / 2.0f));
  rect.right = SInt16(rect.left + SInt32(w));
  rect.bottom = SInt16(rect.top + SInt32(w));
}

bool TCircularSlider::PointInHotSpot(Point where, SInt16 hotSpot) const {
  if (hotSpot != 2) return false;
  Rect knob;
  GetRightKnobRect(fValue, knob);
  Rect frame;
  CalcLocalFrameRect(frame);
  return where.h >= knob.left && where.h < knob.right && where.v >= frame.top && where.v < frame.bottom;
}

SInt16 TCircularSlider::FindHotSpot(Point where) const { return PointInHotSpot(where, 2) ? 2 : 0; }

// ---------------------------------------------------------------------------------------
// Tracking

void TCircularSlider::ClickSelf(const SMouseDownEvent& mouseDown) {
  const SInt16 spot = FindHotSpot(mouseDown.whereLocal);
  // A press off the knob is ignored; the knob does not jump to the mouse.
  if (spot == 0) return;
  fSavedValue = fValue;
  fClickPoint = mouseDown.whereLocal;
  fMouse = mouseDown.whereLocal;
  FocusDraw();
  const bool good = TrackHotSpot(spot, mouseDown.whereLocal, SInt16(mouseDown.macEvent.modifiers));
  DoneTracking(spot, good);
  if (good) {
    HotSpotResult(spot);
  } else {
    fValue = fSavedValue;
    Refresh();
  }
}

// The knob follows the mouse even when it leaves the hot spot, because HotSpotAction ignores both
// inside flags. The first call comes before the loop, so a short click also sets the angle.
bool TCircularSlider::TrackHotSpot(SInt16 hotSpot, Point localWhere, SInt16) {
  fMouse = localWhere;
  HotSpotAction(hotSpot, true, false);
  bool inside = true;
  while (gOS.StillDown()) {
    Point where;
    UInt16 result = 0;
    gOS.TrackMouseLocation(this, &where, &result);  // port coordinates
    // Both PointInHotSpot and HotSpotAction work in local coordinates, so the conversion must come
    // before fMouse is stored.
    PortToLocalPoint(where);
    fMouse = where;
    const bool nowInside = PointInHotSpot(where, hotSpot);
    HotSpotAction(hotSpot, nowInside, inside);
    inside = nowInside;
    // Tested after the action, so the position of the release still counts.
    if (result == kMouseTrackingMouseUp || result == kMouseTrackingUserCancelled) break;
  }
  return true;
}

void TCircularSlider::HotSpotAction(SInt16 hotSpot, bool, bool) {
  if (hotSpot != 2) return;
  double h = fMouse.h;
  double v = fMouse.v;
  bool snapped = false;
  if (fHasStickyPoint) {
    double ch = 0.0, cv = 0.0;
    GetCentre(ch, cv);
    const double sh = ch - fKnobRadius * std::sin(fStickyValue);
    const double sv = cv - fKnobRadius * std::cos(fStickyValue);
    // The catch area is a square around the knob's centre at the sticky angle. For sticky angle 0
    // on an 80-pixel track at (0, 0) that centre is (40, 12), so a mouse at (43, 16) snaps.
    if (std::abs(h - sh) <= kStickyPixels && std::abs(v - sv) <= kStickyPixels) {
      h = sh;
      v = sv;
      snapped = true;
    }
  }
  Rect frame;
  CalcLocalFrameRect(frame);
  // Here x points up and y points left, which makes atan2 count from the top, counter-clockwise.
  // With the centre at (40, 40), a mouse at (12, 40) gives x 0, y 28 and π/2; at (68, 40) it gives
  // -π/2, raised to 3π/2 below. The centre itself counts as 0.
  const double x = (frame.top + fTrackHeight / 2.0) - v;
  const double y = (frame.left + fTrackWidth / 2.0) - h;
  double angle = (x == 0.0 && y == 0.0) ? 0.0 : std::atan2(y, x);
  if (angle < 0.0) angle += k2Pi;
  // Snapped: the sticky angle itself, not its round trip through the knob's place.
  if (snapped) angle = ConstrainDouble_tToRange(fStickyValue, 0.0, k2Pi);
  // An unchanged angle is neither drawn, written nor broadcast, which also keeps the repeated call
  // from DoneTracking quiet when the mouse has not moved.
  if (angle == fValue) return;
  fValue = angle;
  Refresh();
  if (fField != nullptr) {
    LStr255 text;
    ValueToString(fValue, text);
    const bool wasListening = IsListening();
    StopListening();
    fField->SetDescriptor(text);
    if (wasListening) StartListening();
    fField->Refresh();
  }
  UpdatePort();
  // Set only around the broadcast, so listeners that ask IsTracking during it can tell a step from
  // the final message.
  fTracking = true;
  BroadcastValueMessage();
  fTracking = false;
}

void TCircularSlider::DoneTracking(SInt16 hotSpot, bool) { HotSpotAction(hotSpot, false, true); }

// The closing message goes out even if the angle ended where it began, so listeners can rely on it
// as the end of a turn.
void TCircularSlider::HotSpotResult(SInt16 hotSpot) {
  if (hotSpot == 2) {
    Refresh();
    SetRightValue(fValue, true);
  }
  fTracking = false;
  BroadcastValueMessage();
}

// ---------------------------------------------------------------------------------------
// Drawing

void TCircularSlider::EnableSelf() {
  // The linked field shares the dial's enabled state.
  if (fField != nullptr) fField->Enable();
  Refresh();
  UpdatePort();
}

void TCircularSlider::DisableSelf() {
  if (fField != nullptr) fField->Disable();
  Refresh();
  UpdatePort();
}

void TCircularSlider::DrawSelf() {
  StPaneGLOrigin origin(this, false);
  if (TOpenGLDrawer* drawer = gGDI.GetOpenGLDrawer()) drawer->StateSet(TOpenGLDrawer::kTransparent);
  gGDI.PenNormal();
  Rect frame;
  CalcLocalFrameRect(frame);
  gGDI.RGBForeColor(&kBackground);
  gGDI.PaintRect(FRect(frame.top, frame.left, frame.bottom, frame.right));
  DrawTrackAndThumbs(fValue, false);
}

void TCircularSlider::DrawTrackAndThumbs(double angle, bool) {
  ConstrainDouble_tToRange(angle, 0.0, k2Pi);
  Rect frame;
  CalcLocalFrameRect(frame);
  CircularTrackTexture().Draw(FRect(frame.top, frame.left, frame.bottom, frame.right), 1.0);
  // The knob comes after the track, which would otherwise cover it.
  DrawRightKnob(angle);
}

void TCircularSlider::DrawRightKnob(double angle) const {
  Rect knob;
  GetRightKnobRect(angle, knob);
  SingleKnobTexture().Draw(FRect(knob.top, knob.left, knob.bottom, knob.right), 1.0);
}
