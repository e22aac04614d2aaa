#pragma once
// TCircularSlider: a dial. One knob moves on a circle over a round track image; the value is
// an angle in radians kept in [0, 2π], 0 straight up and growing counter-clockwise on the
// screen (π/2 at the left, π at the bottom). It may snap to one sticky angle (within 5 pixels
// of the knob's place there), may be bound to one text field both ways, and broadcasts its
// value message (value 0, the dial as the pane) at every step of a turn with the tracking
// flag on, then once more after the release with it off. Created from layouts as 'SuRS'.

#include "foundation/strings/LString.h"
#include "foundation/system/LBroadcaster.h"
#include "foundation/system/LListener.h"
#include "render/LAttachment.h"
#include "render/LPane.h"

class TUITexture;

class TCircularSlider : public LPane, public LBroadcaster, public LListener {
 public:
  static constexpr UInt32 class_ID = 'SuRS';

  struct SDialInfo {
    MessageT valueMessage = 0;
    double value = 0.0;  // radians
    PaneIDT fieldID = 0;
    bool fixedPointFormat = true;
    SInt16 digits = 2;
    bool hasStickyPoint = false;
    double stickyValue = 0.0;  // radians
  };

  TCircularSlider(const SPaneInfo& paneInfo, const SDialInfo& info);
  // The pane's data, then (big-endian) the value message (32 bits), the value (number
  // string), the field id (32 bits), fixed-point format (byte), digits (16 bits), has sticky
  // point (byte) and the sticky value (number string).
  explicit TCircularSlider(LStream* stream);
  ~TCircularSlider() override;

  // The knob is hot spot 2; there is no hot spot 1.
  virtual void HotSpotResult(SInt16 hotSpot);
  virtual bool TrackHotSpot(SInt16 hotSpot, Point localWhere, SInt16 modifiers);
  virtual SInt16 FindHotSpot(Point localWhere) const;
  virtual void HotSpotAction(SInt16 hotSpot, bool currentlyInside, bool previouslyInside);
  virtual bool PointInHotSpot(Point localWhere, SInt16 hotSpot) const;
  virtual void DoneTracking(SInt16 hotSpot, bool goodTrack);
  virtual void BroadcastValueMessage();
  virtual void GetRightKnobRect(double angle, Rect& rect) const;
  virtual void SetFloatStyle(char style, SInt16 digits);
  virtual void DrawTrackAndThumbs(double angle, bool unused);
  virtual void DrawRightKnob(double angle) const;
  void ListenToMessage(const TMessage* message) override;
  virtual void ValueToString(double value, LStr255& text);
  virtual double StringToValue(const LStr255& text);

  void SetValue(SInt32 value) override;
  void ClickSelf(const SMouseDownEvent& mouseDown) override;
  void DrawSelf() override;
  void EnableSelf() override;
  void DisableSelf() override;

  // The angle constrained to [0, 2π] (NaN becomes π); with update the field shows it.
  void SetRightValue(double angle, bool updateField);
  double GetAngle() const { return fValue; }
  bool IsTracking() const { return fTracking; }
  LPane* GetField() const { return fField; }
  // The dial's centre in local pixels (horizontal, vertical).
  void GetCentre(double& h, double& v) const;

  static TUITexture& SingleKnobTexture();
  static TUITexture& CircularTrackTexture();

 protected:
  void FinishCreateSelf() override;
  void Init(const SDialInfo& info);
  SInt32 KnobWidth() const;

  bool fTracking = false;
  SInt32 fTrackHeight = 80;
  SInt32 fTrackWidth = 80;
  double fKnobRadius = 28.0;
  MessageT fValueMessage = 0;
  bool fHasStickyPoint = false;
  double fStickyValue = 0.0;
  Point fClickPoint{0, 0};
  Point fMouse{0, 0};
  double fSavedValue = 0.0;
  bool fFixedPointFormat = true;
  SInt16 fDigits = 2;
  PaneIDT fFieldID = 0;
  LPane* fField = nullptr;
  LBroadcaster* fFieldBroadcaster = nullptr;  // the field as heard, when it broadcasts
  double fValue = 0.0;
};
