#pragma once
// The six slider rows of a medium: altitude, azimuth and width (on a spherical screen only),
// brightness, opacity and volume. The slider follows a drag redrawing only itself and its
// value text; the entry takes the value, and sends it, once, when the button goes up.

#include <functional>

#include "presentation/movies_panel/TMovieItem.h"

class TSliderMovieItem : public TMovieItem {
 public:
  using TMovieItem::TMovieItem;

  virtual double GetValueScaledToOne() = 0;
  // Stores the value (0..1 of the slider) in the entry, which sends the placement.
  virtual void SetValueScaledToOne(double value) = 0;
  virtual void GetSliderItemTitle(LStr255& title) { title = LStr255(kLabelStrings, fLabelItem); }
  // The value text of a slider value; −99999 stands for the present value.
  virtual void GetDescriptionTextForValue(LStr255& text, double value);
  static constexpr double kCurrentValue = -99999.0;

  void DrawItem(DataBrowserPropertyID column, bool selected, const FRect& rect) override;
  SInt32 TrackingResult(DataBrowserPropertyID column, const FRect& textRect, Point point, UInt16 modifiers) override;

  // Follows a drag in the value cell (the browser's image coordinates): where gives the
  // pointer, stillDown whether the button is held. Answers whether a value was taken.
  bool TrackDrag(const FRect& cell, const std::function<Point()>& where, const std::function<bool()>& stillDown,
                 const std::function<void()>& waitTick);
  // The redraws a drag has made (the slider and its text, nothing else).
  int GetDragRedraws() const { return fDragRedraws; }

 private:
  void DrawSlider(const FRect& cell, double value);
  int fDragRedraws = 0;
};

class TMovieAltitudeItem : public TSliderMovieItem {
 public:
  explicit TMovieAltitudeItem(TMoviesPanelEntry* entry) : TSliderMovieItem(entry, 18) {}
  double GetValueScaledToOne() override;
  void SetValueScaledToOne(double value) override;
  void GetDescriptionTextForValue(LStr255& text, double value) override;
};

class TMovieAzimuthItem : public TSliderMovieItem {
 public:
  explicit TMovieAzimuthItem(TMoviesPanelEntry* entry) : TSliderMovieItem(entry, 17) {}
  double GetValueScaledToOne() override;
  void SetValueScaledToOne(double value) override;
  void GetDescriptionTextForValue(LStr255& text, double value) override;
};

class TMovieWidthItem : public TSliderMovieItem {
 public:
  explicit TMovieWidthItem(TMoviesPanelEntry* entry) : TSliderMovieItem(entry, 19) {}
  double GetValueScaledToOne() override;
  void SetValueScaledToOne(double value) override;
  void GetDescriptionTextForValue(LStr255& text, double value) override;
};

class TMovieBrightnessItem : public TSliderMovieItem {
 public:
  explicit TMovieBrightnessItem(TMoviesPanelEntry* entry) : TSliderMovieItem(entry, 5) {}
  double GetValueScaledToOne() override;
  void SetValueScaledToOne(double value) override;
};

class TMovieOpacityItem : public TSliderMovieItem {
 public:
  explicit TMovieOpacityItem(TMoviesPanelEntry* entry) : TSliderMovieItem(entry, 27) {}
  double GetValueScaledToOne() override;
  void SetValueScaledToOne(double value) override;
};

class TMovieVolumeItem : public TSliderMovieItem {
 public:
  explicit TMovieVolumeItem(TMoviesPanelEntry* entry) : TSliderMovieItem(entry, 20) {}
  double GetValueScaledToOne() override;
  void SetValueScaledToOne(double value) override;
};
