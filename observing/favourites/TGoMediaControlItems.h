#pragma once
// The control rows under an opened media favourite, each reading and writing one setting of
// the media row's record: the duration, the sliders (volume, opacity, azimuth, altitude,
// width) and the projection. They ignore double clicks, the delete key and selection.

#include <vector>

#include "foundation/strings/LString.h"
#include "ui/browser/TDataBrowserItem.h"
#include "ui/popup/TPopupHelper.h"

class TGoMediaItem;
class TFavouriteMovieRecord;

class TGoMediaControlBaseItem : public TDataBrowserItem {
 public:
  TGoMediaControlBaseItem();
  void HandleNotification(SInt32 notification) override;

 protected:
  TGoMediaItem* GetMediaRow() const;
  TFavouriteMovieRecord* GetMovie() const;
};

class TGoMediaSliderItem : public TGoMediaControlBaseItem {
 public:
  OSStatus GetItemDescriptor(DataBrowserPropertyID column, LStr255& text, SInt16& font, SInt16& truncation,
                             FRect& textRect, SInt16& justification) override;
  bool UsesColumn(DataBrowserPropertyID column) const override;
  void DrawItem(DataBrowserPropertyID column, bool selected, const FRect& rect) override;
  SInt32 TrackingResult(DataBrowserPropertyID column, const FRect& textRect, Point point, UInt16 modifiers) override;

  virtual double GetValueScaledToOne() const = 0;
  virtual void SetValueScaledToOne(double value) = 0;
  virtual void GetSliderItemTitle(LStr255& title) const = 0;
  // The text for the value; kCurrentValue: the record's.
  virtual void GetDescriptionTextForValue(LStr255& text, double value) const = 0;
  static constexpr double kCurrentValue = -99999.0;

  // The slider's track in the cell: 3 pixels down, at most 150 wide.
  static FRect SliderRect(const FRect& cell);
  // The value (0..1) under the pointer: the track's ends move outward by the pointer's
  // distance above or below the cell, so that further away the slider moves more slowly.
  static double ValueAt(const FRect& slider, const FRect& cell, double pointerV, double pointerH);
  // Follows the pointer (image coordinates) from a press to its release; stores the value
  // only when it differs from the value at the start. The value stored, or the start's.
  double FollowPointer(const FRect& cell, const std::vector<Point>& path);
};

class TGoMediaVolumeItem : public TGoMediaSliderItem {
 public:
  double GetValueScaledToOne() const override;
  void SetValueScaledToOne(double value) override;
  void GetSliderItemTitle(LStr255& title) const override;
  void GetDescriptionTextForValue(LStr255& text, double value) const override;
};

class TGoMediaOpacityItem : public TGoMediaSliderItem {
 public:
  double GetValueScaledToOne() const override;
  void SetValueScaledToOne(double value) override;
  void GetSliderItemTitle(LStr255& title) const override;
  void GetDescriptionTextForValue(LStr255& text, double value) const override;
};

class TGoMediaAzimuthItem : public TGoMediaSliderItem {
 public:
  double GetValueScaledToOne() const override;
  void SetValueScaledToOne(double value) override;
  void GetSliderItemTitle(LStr255& title) const override;
  void GetDescriptionTextForValue(LStr255& text, double value) const override;
};

class TGoMediaAltitudeItem : public TGoMediaSliderItem {
 public:
  double GetValueScaledToOne() const override;
  void SetValueScaledToOne(double value) override;
  void GetSliderItemTitle(LStr255& title) const override;
  void GetDescriptionTextForValue(LStr255& text, double value) const override;
};

class TGoMediaWidthItem : public TGoMediaSliderItem {
 public:
  double GetValueScaledToOne() const override;
  void SetValueScaledToOne(double value) override;
  void GetSliderItemTitle(LStr255& title) const override;
  void GetDescriptionTextForValue(LStr255& text, double value) const override;
};

class TGoMediaDurationItem : public TGoMediaControlBaseItem {
 public:
  OSStatus GetItemDescriptor(DataBrowserPropertyID column, LStr255& text, SInt16& font, SInt16& truncation,
                             FRect& textRect, SInt16& justification) override;
  bool UsesColumn(DataBrowserPropertyID column) const override;
};

class TGoMediaProjectionModeItem : public TGoMediaControlBaseItem {
 public:
  OSStatus GetItemDescriptor(DataBrowserPropertyID column, LStr255& text, SInt16& font, SInt16& truncation,
                             FRect& textRect, SInt16& justification) override;
  bool UsesColumn(DataBrowserPropertyID column) const override;
  void DrawItem(DataBrowserPropertyID column, bool selected, const FRect& rect) override;
  SInt32 TrackingResult(DataBrowserPropertyID column, const FRect& textRect, Point point, UInt16 modifiers) override;
  // The text of a mode (string list 10211, items 24 to 26).
  static LStr255 ModeText(SInt32 mode);
  // Carries out a command of the projection menu: 1200, 1201, 1202 choose modes 0, 1, 2.
  bool ChooseMode(SInt32 command);

  friend class TGoMediaProjectionModePopupHelper;
};

class TGoMediaProjectionModePopupHelper : public TPopupHelper {
 public:
  static constexpr SInt16 kMenuID = 131;
  explicit TGoMediaProjectionModePopupHelper(TGoMediaProjectionModeItem* row);
  bool DoPopup(SInt32 command) override;
  void BuildPopup(LMenu* menu) override;

 private:
  TGoMediaProjectionModeItem* fRow;
};
