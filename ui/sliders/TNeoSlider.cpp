/*
 * Keeps the slider's values, its linked text fields and its pixel geometry in step. Init only
 * stores the layout's numbers; FinishCreateSelf later links the fields and passes the values
 * through the setters, which limit them and fill in the texts. Code and typed text alike move the
 * knobs through SetLeftValue and SetRightValue, which redraw but do not broadcast. Knob
 * rectangles, hit testing and tick marks all derive from ValueToPixel, so the track insets affect
 * every one of them.
 */
#include "ui/sliders/TNeoSlider.h"

#include <cmath>
#include <cstdio>
#include <string>

#include "foundation/files/LStream.h"
#include "foundation/strings/LStringBytes.h"
#include "foundation/system/TMessage.h"
#include "platform/TextUtils.h"
#include "render/TUITexture.h"

namespace {

// Entries of string list 10174 naming the knob images.
constexpr SInt16 kLeftKnobImage = 19;
constexpr SInt16 kRightKnobImage = 20;
constexpr SInt16 kSingleKnobImage = 21;

// The interface picture that item of string list 10174 names.
void LoadImage(TUITexture& texture, SInt16 item) { texture.Load(LStr255(TUITexture::kInterfaceStrings, item)); }

// A length-prefixed string of a layout record read as a decimal number.
double ReadNumberString(LStream* stream) {
  Str255 text;
  text[0] = 0;
  stream->ReadPString(text);
  const std::string s(reinterpret_cast<const char*>(text + 1), text[0]);
  double value = 0.0;
  // Text that does not start with a number counts as 0, so a setting read from a layout is not
  // made NaN by unreadable text.
  return std::sscanf(s.c_str(), "%lf", &value) == 1 ? value : 0.0;
}

}  // namespace

TNeoSlider::TNeoSlider(const SPaneInfo& paneInfo, const SSliderInfo& info) : LPane(paneInfo) { Init(info); }

TNeoSlider::TNeoSlider(LStream* stream) : LPane(stream) {
  // Without a stream the defaults stand: a single right knob on the range 0 to 1. The reads below
  // must keep the record's order, since each one moves the stream on.
  SSliderInfo info;
  if (stream != nullptr) {
    info.valueMessage = stream->ReadInt32();
    info.minimum = ReadNumberString(stream);
    info.maximum = ReadNumberString(stream);
    info.leftValue = ReadNumberString(stream);
    info.rightValue = ReadNumberString(stream);
    info.hasLeftKnob = stream->ReadUInt8() != 0;
    info.hasRightKnob = stream->ReadUInt8() != 0;
    info.leftFieldID = stream->ReadInt32();
    info.rightFieldID = stream->ReadInt32();
    info.fixedPointFormat = stream->ReadUInt8() != 0;
    info.digits = stream->ReadInt16();
    info.tickCount = stream->ReadInt16();
    info.hasStickyPoint = stream->ReadUInt8() != 0;
    info.stickyValue = ReadNumberString(stream);
  }
  Init(info);
}

TNeoSlider::~TNeoSlider() = default;

// Stores the values as given, without limiting them or touching a field: the fields are not linked
// yet at this point.
void TNeoSlider::Init(const SSliderInfo& info) {
  fValueMessage = info.valueMessage;
  fMinimum = info.minimum;
  fMaximum = info.maximum;
  fLeftValue = info.leftValue;
  fRightValue = info.rightValue;
  fHasLeftKnob = info.hasLeftKnob;
  fHasRightKnob = info.hasRightKnob;
  fLeftFieldID = info.leftFieldID;
  fRightFieldID = info.rightFieldID;
  fFixedPointFormat = info.fixedPointFormat;
  fDigits = info.digits;
  fTickCount = info.tickCount;
  fHasStickyPoint = info.hasStickyPoint;
  fStickyValue = info.stickyValue;
  const bool twoKnobs = fHasLeftKnob && fHasRightKnob;
  // Two knobs hang outwards from their values and one knob is centred on its value, so the room
  // needed at the ends of the track differs.
  fLeftTrackInset = twoKnobs ? 12 : 9;
  fRightTrackInset = twoKnobs ? 10 : 9;
}

// ---------------------------------------------------------------------------------------
// Textures

TUITexture& TNeoSlider::LeftKnobTexture() {
  // One texture serves all sliders and is built at the first call.
  static TUITexture texture;
  return texture;
}
TUITexture& TNeoSlider::RightKnobTexture() {
  static TUITexture texture;
  return texture;
}
TUITexture& TNeoSlider::SingleKnobTexture() {
  static TUITexture texture;
  return texture;
}
TUITexture& TNeoSlider::SinglePointyKnobTexture() {
  static TUITexture texture;
  return texture;
}

void TNeoSlider::LoadTextures() {
  // Loads only what is not loaded yet, so later sliders reuse the images, and an image that failed
  // to load is tried again by the next slider.
  if (!LeftKnobTexture().IsLoaded()) LoadImage(LeftKnobTexture(), kLeftKnobImage);
  if (!RightKnobTexture().IsLoaded()) LoadImage(RightKnobTexture(), kRightKnobImage);
  if (!SingleKnobTexture().IsLoaded()) LoadImage(SingleKnobTexture(), kSingleKnobImage);
  if (!SinglePointyKnobTexture().IsLoaded()) LoadImage(SinglePointyKnobTexture(), kSingleKnobImage);
}

void TNeoSlider::KnobSize(const TUITexture& texture, SInt32 fallbackWidth, SInt32& width, SInt32& height) {
  if (texture.IsLoaded()) {
    width = texture.GetWidth();
    height = texture.GetHeight();
  } else {
    width = fallbackWidth;
    height = 18;
  }
}

// ---------------------------------------------------------------------------------------
// Set-up and linked fields

void TNeoSlider::FinishCreateSelf() {
  LoadTextures();
  const bool twoKnobs = fHasLeftKnob && fHasRightKnob;
  fLeftTrackInset = twoKnobs ? 12 : 9;
  fRightTrackInset = twoKnobs ? 10 : 9;
  // Fields are linked before the values are set, because the setters write their text into the
  // linked field and do nothing there while it is null.
  if (fLeftFieldID != 0) fLeftField = LinkField(fLeftFieldID, fLeftFieldBroadcaster);
  if (fRightFieldID != 0) fRightField = LinkField(fRightFieldID, fRightFieldBroadcaster);
  if (fHasLeftKnob) SetLeftValue(fLeftValue, true);
  if (fHasRightKnob) SetRightValue(fRightValue, true);
}

// Returns null when there is no such pane or the id leads back to this slider. A pane that is not
// a broadcaster is still returned: it shows the value, but typing in it is not heard.
LPane* TNeoSlider::LinkField(PaneIDT id, LBroadcaster*& broadcaster) {
  broadcaster = nullptr;
  LPane* top = GetTopSuperView();
  LPane* field = top != nullptr ? top->FindPaneByID(id) : nullptr;
  if (field == nullptr || field == this) return nullptr;
  broadcaster = dynamic_cast<LBroadcaster*>(field);
  if (broadcaster != nullptr) broadcaster->AddListener(this);
  return field;
}

void TNeoSlider::SetFieldText(LPane* field, double value) {
  if (field == nullptr) return;
  LStr255 text;
  ValueToString(value, text);
  // SetDescriptor may make the field broadcast, which would come back here as if the user had
  // typed. Listening resumes only if it was on before, so a caller that had switched it off keeps
  // it off.
  const bool wasListening = IsListening();
  StopListening();
  field->SetDescriptor(text);
  if (wasListening) StartListening();
}

void TNeoSlider::ListenToMessage(const TMessage* message) {
  if (message == nullptr) return;
  const SInt32 number = message->GetMessage();
  if (number == msg_BroadcasterDied) {
    // A linked field going away first leaves its knob without a field.
    if (auto* dying = dynamic_cast<const TBraodcasterMessage*>(message)) {
      // Both sides are checked separately, since one field may serve both knobs. Clearing the pane
      // pointer keeps SetFieldText from writing to a deleted pane.
      if (fLeftFieldBroadcaster != nullptr && fLeftFieldBroadcaster == dying->GetBroadcaster()) {
        fLeftField = nullptr;
        fLeftFieldBroadcaster = nullptr;
      }
      if (fRightFieldBroadcaster != nullptr && fRightFieldBroadcaster == dying->GetBroadcaster()) {
        fRightField = nullptr;
        fRightFieldBroadcaster = nullptr;
      }
    }
    return;
  }
  LPane* field = nullptr;
  bool left = false;
  // A linked field is recognised by a message number equal to its pane id; an id of 0 means no
  // field.
  if (number == fLeftFieldID && fLeftFieldID != 0 && fLeftField != nullptr) {
    field = fLeftField;
    left = true;
  } else if (number == fRightFieldID && fRightFieldID != 0 && fRightField != nullptr) {
    field = fRightField;
  } else {
    return;
  }
  Str255 descriptor;
  descriptor[0] = 0;
  field->GetDescriptor(descriptor);
  const double value = StringToValue(LStr255(descriptor));
  const double current = left ? fLeftValue : fRightValue;
  // Text that reads as the value already held, such as "2.0" for 2, moves and broadcasts nothing.
  if (value == current) return;  // NaN always differs
  if (left) {
    // The field is not rewritten, so the text being typed stays as it is. If the other knob gets
    // pushed along, that knob's field is updated.
    SetLeftValue(value, false);
  } else {
    SetRightValue(value, false);
  }
  BroadcastValueMessage();
  DrawNow();
}

// ---------------------------------------------------------------------------------------
// Values

void TNeoSlider::SetLeftValue(double value, bool updateField) {
  if (std::isnan(value)) return;
  // Pushes the right knob ahead, then takes over whatever value it ended at. With a range of 0 to
  // 10, left 2 and right 5, setting left to 12 sends right to 12, where it is cut to 10, and left
  // becomes 10 too. As long as left is not above right beforehand, the nested call has no reason
  // to call back.
  if (fHasRightKnob && value > fRightValue) {
    SetRightValue(value, true);
    value = fRightValue;
  }
  fLeftValue = value;
  if (!fUnbounded && fLeftValue < fMinimum) fLeftValue = fMinimum;
  if (updateField) SetFieldText(fLeftField, fLeftValue);
  Refresh();
}

void TNeoSlider::SetRightValue(double value, bool updateField) {
  if (std::isnan(value)) return;
  // The mirror image: with a range of 0 to 10 and left at 2, setting right to -3 takes left to 0,
  // and right follows to 0.
  if (fHasLeftKnob && value < fLeftValue) {
    SetLeftValue(value, true);
    value = fLeftValue;
  }
  fRightValue = value;
  if (!fUnbounded && fRightValue > fMaximum) fRightValue = fMaximum;
  if (updateField) SetFieldText(fRightField, fRightValue);
  Refresh();
}

// The pane's whole-number value stands for the right knob alone.
void TNeoSlider::SetValue(SInt32 value) { SetRightValue(double(value), true); }

SInt32 TNeoSlider::GetValue() const {
  // Converting a double outside the 32-bit range is undefined, so such values give 0. Others lose
  // their fraction: 2.9 gives 2.
  if (std::isnan(fRightValue) || fRightValue > 2147483647.0 || fRightValue < -2147483648.0) return 0;
  return SInt32(fRightValue);
}

void TNeoSlider::SetMinValueDouble(double minimum) {
  fMinimum = minimum;
  // This can push the right knob, which is still held to the current maximum, so when both ends
  // move up, set the maximum first. Going from 0..10 to 20..30 with right at 8, that order takes
  // right to 20; the other order stops it at 10.
  if (!fHasLeftKnob) SetLeftValue(minimum, true);
}

void TNeoSlider::SetMaxValueDouble(double maximum) {
  fMaximum = maximum;
  Refresh();
}

void TNeoSlider::SetStickyPoint(bool on, double value, SInt16 tickCount) {
  fHasStickyPoint = on;
  fStickyValue = value;
  fTickCount = tickCount;
  Refresh();
}

void TNeoSlider::SetFloatStyle(char style, SInt16 digits) {
  // Takes effect when a text is next made; a field already filled in keeps its old format until
  // then.
  fFixedPointFormat = style != FLOATDECIMAL;
  fDigits = digits;
}

void TNeoSlider::BroadcastValueMessage() {
  if (fValueMessage != 0) BroadcastMessage(TMessage(fValueMessage, 0, this));
}

void TNeoSlider::ValueToString(double value, LStr255& text) {
  text.Assign(value, fFixedPointFormat ? FIXEDDECIMAL : FLOATDECIMAL, fDigits);
}

double TNeoSlider::StringToValue(const LStr255& text) {
  if (text.Length() == 0) return 0.0;
  const std::string s = ToStdString(text);
  double value = 0.0;
  // Only the start of the text has to be a number: "12 px" gives 12, while "px" gives NaN, which
  // the setters ignore.
  return std::sscanf(s.c_str(), "%lf", &value) == 1 ? value : std::nan("");
}

// ---------------------------------------------------------------------------------------
// Geometry

SInt32 TNeoSlider::ValueToPixel(double value) const {
  Rect frame;
  CalcLocalFrameRect(frame);
  const SInt32 x0 = frame.left + fLeftTrackInset;
  const SInt32 x1 = frame.right - fRightTrackInset;
  if (value < fMinimum) return x0;
  if (value > fMaximum) return x1;
  // An empty range would divide by zero. Written as a negation, the test also catches a NaN bound.
  if (!(fMaximum > fMinimum)) return x0;
  return SInt32(std::trunc(x0 + (value - fMinimum) * (x1 - x0) / (fMaximum - fMinimum)));
}

double TNeoSlider::PixelToValue(SInt32 pixel) const {
  Rect frame;
  CalcLocalFrameRect(frame);
  const SInt32 x0 = frame.left + fLeftTrackInset;
  const SInt32 x1 = frame.right - fRightTrackInset;
  if (pixel < x0) return fMinimum;
  if (pixel > x1) return fMaximum;
  // A track without length would divide by zero below.
  if (x1 <= x0) return fMinimum;
  return fMinimum + double(pixel - x0) * (fMaximum - fMinimum) / double(x1 - x0);
}

void TNeoSlider::GetLeftKnobRect(double value, Rect& rect) const {
  Rect frame;
  CalcLocalFrameRect(frame);
  SInt32 width = 0, height = 0;
  KnobSize(LeftKnobTexture(), 9, width, height);
  // The left knob ends at its value's pixel and the right knob of a pair starts there, so equal
  // values put them side by side: at pixel 60 with 9-pixel knobs they cover 51 to 60 and 60 to 69.
  rect.right = SInt16(ValueToPixel(value));
  rect.left = SInt16(rect.right - width);
  rect.top = frame.top;
  rect.bottom = SInt16(frame.top + height);
}

void TNeoSlider::GetRightKnobRect(double value, Rect& rect) const {
  Rect frame;
  CalcLocalFrameRect(frame);
  SInt32 width = 0, height = 0;
  if (fHasLeftKnob) {
    KnobSize(RightKnobTexture(), 9, width, height);
    rect.left = SInt16(ValueToPixel(value));
  } else {
    KnobSize(fTickCount > 0 ? SinglePointyKnobTexture() : SingleKnobTexture(), 15, width, height);
    // A lone knob is centred: 15 pixels wide at pixel 60, it covers 53 to 68.
    rect.left = SInt16(ValueToPixel(value) - width / 2);
  }
  rect.right = SInt16(rect.left + width);
  rect.top = frame.top;
  rect.bottom = SInt16(frame.top + height);
}

bool TNeoSlider::PointInHotSpot(Point where, SInt16 hotSpot) const {
  Rect knob;
  if (hotSpot == 1 && fHasLeftKnob) {
    GetLeftKnobRect(fLeftValue, knob);
  } else if (hotSpot == 2 && fHasRightKnob) {
    GetRightKnobRect(fRightValue, knob);
  } else {
    return false;
  }
  Rect frame;
  // The right edge is excluded, so a pixel where two knobs meet belongs to the right knob alone.
  CalcLocalFrameRect(frame);
  // The knob's column, the frame's full height.
  return where.h >= knob.left && where.h < knob.right && where.v >= frame.top && where.v < frame.bottom;
}

SInt16 TNeoSlider::FindHotSpot(Point where) const {
  if (PointInHotSpot(where, 2)) return 2;
  if (PointInHotSpot(where, 1)) return 1;
  return 0;
}

SInt16 TNeoSlider::GetKnobType() const { return fTickCount > 0 ? 2 : 0; }

std::vector<SInt32> TNeoSlider::GetTickPositions() const {
  std::vector<SInt32> ticks;
  if (fTickCount < 1) return ticks;
  const SInt32 xs = ValueToPixel(fMinimum) - 1;
  const SInt32 xe = ValueToPixel(fMaximum);
  if (fTickCount == 1) {
    // A single mark shows the sticky point if there is one, otherwise the middle of the track.
    ticks.push_back(fHasStickyPoint ? ValueToPixel(fStickyValue) : xs + (xe - xs) / 2);
  } else if (fTickCount == 3 && fHasStickyPoint) {
    ticks = {xs, ValueToPixel(fStickyValue), xe};
  } else {
    // Spreads the marks evenly, with the first on xs and the last exactly on xe: from 8 to 109,
    // five marks fall on 8, 33, 58, 83 and 109. The product is taken in 64 bits so that it cannot
    // overflow, and a count of 1, which would divide by zero, was dealt with above.
    for (SInt32 i = 0; i < fTickCount; ++i) ticks.push_back(xs + SInt32(i * SInt64(xe - xs) / (fTickCount - 1)));
  }
  return ticks;
}
