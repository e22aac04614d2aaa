#pragma once
// TNeoSlider: the program's horizontal slider, with one knob or two (the lower and upper
// bound of a range), on double values between a minimum and a maximum. It may show tick
// marks and one sticky point the dragged knob snaps to within 5 pixels, may be bound to a
// text field per knob (both ways: the field shows the knob's value, typing in the field moves
// the knob), and broadcasts its value message (value 0, the slider as the pane) at every step
// of a drag with the tracking flag on, then once more after the release with it off.
// Listeners read the values from the slider. A value message of 0 is never broadcast.
//
// Geometry in the pane's local coordinates, pixels: the track runs from the frame's left edge
// plus the left inset to its right edge less the right inset. Created from layouts as 'SupS'.

#include <vector>

#include "foundation/strings/LString.h"
#include "foundation/system/LBroadcaster.h"
#include "foundation/system/LListener.h"
#include "render/LAttachment.h"
#include "render/LPane.h"

class TUITexture;
struct FRect;

class TNeoSlider : public LPane, public LBroadcaster, public LListener {
 public:
  static constexpr UInt32 class_ID = 'SupS';

  // What a layout record holds besides the pane's own data.
  struct SSliderInfo {
    MessageT valueMessage = 0;
    double minimum = 0.0;
    double maximum = 1.0;
    double leftValue = 0.0;
    double rightValue = 0.0;
    bool hasLeftKnob = false;
    bool hasRightKnob = true;
    PaneIDT leftFieldID = 0;
    PaneIDT rightFieldID = 0;
    bool fixedPointFormat = true;
    SInt16 digits = 2;
    SInt16 tickCount = 0;
    bool hasStickyPoint = false;
    double stickyValue = 0.0;
  };

  TNeoSlider(const SPaneInfo& paneInfo, const SSliderInfo& info);
  // The pane's data, then (big-endian) the value message (32 bits), minimum, maximum, left
  // and right values (number strings), has left knob, has right knob (bytes), left and right
  // field ids (32 bits), fixed-point format (byte), digits, tick count (16 bits), has sticky
  // point (byte) and the sticky value (number string).
  explicit TNeoSlider(LStream* stream);
  ~TNeoSlider() override;

  // ---- Hot spots: 1 the left knob, 2 the right knob, 0 none.
  virtual void HotSpotResult(SInt16 hotSpot);
  virtual bool TrackHotSpot(SInt16 hotSpot, Point localWhere, SInt16 modifiers);
  virtual SInt16 FindHotSpot(Point localWhere) const;
  virtual void HotSpotAction(SInt16 hotSpot, bool currentlyInside, bool previouslyInside);
  virtual bool PointInHotSpot(Point localWhere, SInt16 hotSpot) const;
  virtual void DoneTracking(SInt16 hotSpot, bool goodTrack);
  virtual void BroadcastValueMessage();
  virtual void GetLeftKnobRect(double value, Rect& rect) const;
  virtual void GetRightKnobRect(double value, Rect& rect) const;
  // style: 1 fixed decimal, 0 floating decimal; digits: places or significant digits.
  virtual void SetFloatStyle(char style, SInt16 digits);
  // The theme's thumb direction: 2 pointing down (with ticks), 0 plain.
  virtual SInt16 GetKnobType() const;
  virtual void DrawTrackAndThumbs(double left, double right, bool unused);
  virtual void DrawTrackAndThumbsOurWay(double left, double right, bool unused);
  virtual void DrawTrackAndThumbsUsingSystem(double left, double right, bool unused);
  virtual void DrawTicks();
  virtual void DrawTick(Point where);
  virtual void DrawLeftKnob(double value) const;
  virtual void DrawRightKnob(double value) const;
  void ListenToMessage(const TMessage* message) override;
  virtual void ValueToString(double value, LStr255& text);
  // 0 for an empty text, NaN unless "%lf" reads exactly one number.
  virtual double StringToValue(const LStr255& text);

  // ---- Pane
  virtual void EraseRect(const FRect& rect);
  void SetValue(SInt32 value) override;
  SInt32 GetValue() const override;
  void ClickSelf(const SMouseDownEvent& mouseDown) override;
  void DrawSelf() override;
  void EnableSelf() override;
  void DisableSelf() override;

  // ---- Values. NaN is ignored. Each clamps to its end of the range unless unbounded and
  // pushes the other knob ahead of it; with update the knob's field shows the new text.
  void SetLeftValue(double value, bool updateField);
  void SetRightValue(double value, bool updateField);
  // The left value of a one-knob slider follows the minimum.
  void SetMinValueDouble(double minimum);
  // The knobs beyond the new maximum are not moved: set them after it.
  void SetMaxValueDouble(double maximum);
  void SetStickyPoint(bool on, double value, SInt16 tickCount);

  double GetLeftValue() const { return fLeftValue; }
  double GetRightValue() const { return fRightValue; }
  double GetMinValueDouble() const { return fMinimum; }
  double GetMaxValueDouble() const { return fMaximum; }
  bool IsTracking() const { return fTracking; }
  bool HasLeftKnob() const { return fHasLeftKnob; }
  bool HasRightKnob() const { return fHasRightKnob; }
  LPane* GetLeftField() const { return fLeftField; }
  LPane* GetRightField() const { return fRightField; }

  // Pixel (local, horizontal) of a value, and the value of a pixel, along the track.
  SInt32 ValueToPixel(double value) const;
  double PixelToValue(SInt32 pixel) const;
  // Where DrawTicks puts its marks (local horizontal pixels), left to right.
  std::vector<SInt32> GetTickPositions() const;

  // A small slider for a fraction 0..1 inside a list cell (not clamped).
  static void DrawMiniSlider(const Rect* cell, double fraction);
  // The left edge of the mini slider's thumb for the cell and fraction (thumb width w).
  static SInt32 MiniThumbLeft(const Rect& cell, double fraction, SInt32 thumbWidth);

  // Callers may set these directly: the maximum, and unbounded (values above the maximum
  // are kept and drawn at the end of the track with "+" in the knob).
  double fMaximum = 1.0;
  bool fUnbounded = false;

  // The shared knob textures (string list 10174: 19 left, 20 right, 21 single and pointed).
  static TUITexture& LeftKnobTexture();
  static TUITexture& RightKnobTexture();
  static TUITexture& SingleKnobTexture();
  static TUITexture& SinglePointyKnobTexture();
  static void LoadTextures();

 protected:
  void FinishCreateSelf() override;
  // The linked field: its pane is found in the top view, and the slider listens to it when
  // it broadcasts.
  LPane* LinkField(PaneIDT id, LBroadcaster*& broadcaster);
  // Puts the text into the field without hearing the field's own broadcast.
  void SetFieldText(LPane* field, double value);
  void DrawNow();
  void Init(const SSliderInfo& info);
  // Width and height of a knob's texture; our own images' sizes when it is missing, so
  // that a slider without its images still works.
  static void KnobSize(const TUITexture& texture, SInt32 fallbackWidth, SInt32& width, SInt32& height);

  bool fTracking = false;
  MessageT fValueMessage = 0;
  bool fHasStickyPoint = false;
  double fStickyValue = 0.0;
  Point fClickPoint{0, 0};
  Point fMouse{0, 0};  // the mouse during a drag, local
  SInt16 fLeftTrackInset = 9;
  SInt16 fRightTrackInset = 9;
  double fSavedRightValue = 0.0;
  double fSavedLeftValue = 0.0;
  bool fFixedPointFormat = true;
  SInt16 fDigits = 2;
  SInt16 fTickCount = 0;
  PaneIDT fLeftFieldID = 0;
  LPane* fLeftField = nullptr;
  LBroadcaster* fLeftFieldBroadcaster = nullptr;  // the field as heard, when it broadcasts
  PaneIDT fRightFieldID = 0;
  LPane* fRightField = nullptr;
  LBroadcaster* fRightFieldBroadcaster = nullptr;
  bool fHasLeftKnob = false;
  double fLeftValue = 0.0;
  bool fHasRightKnob = true;
  double fRightValue = 0.0;
  double fMinimum = 0.0;
};
