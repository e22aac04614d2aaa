#pragma once
// The play buttons of a medium, from the value cell's left, 2 pixels apart: stop and rewind,
// stop, play and pause for a movie or sound; for a still picture (TSlideControlsItem) stop,
// in the room of the stop-and-rewind picture, and play. And the projection-mode row, whose
// popup offers the modes the edition has.

#include "presentation/movies_panel/TMovieItem.h"
#include "ui/popup/TPopupHelper.h"

class TUITexture;

class TMovieControlsItem : public TMovieItem {
 public:
  enum Button { kNoButton, kStopRewind, kStop, kPlay, kPause };
  static constexpr SInt16 kPictureNames = 10174;
  static constexpr SInt16 kStopItem = 88, kPlayItem = 89, kPauseItem = 90, kStopRewindItem = 91;

  explicit TMovieControlsItem(TMoviesPanelEntry* entry) : TMovieItem(entry, 0) {}
  SInt16 GetLineHeight(const FRect&) override { return 22; }
  void DrawItem(DataBrowserPropertyID column, bool selected, const FRect& rect) override;
  SInt32 TrackingResult(DataBrowserPropertyID column, const FRect& textRect, Point point, UInt16 modifiers) override;

  // The buttons in order and their rectangles in a value cell.
  virtual int GetButtons(Button buttons[4], FRect rects[4], const FRect& cell) const;
  Button ButtonAt(const FRect& cell, Point point) const;
  static TUITexture* Picture(SInt16 item);
  // Runs the button's command on the entry with the browser's scene.
  void Press(Button button);
};

class TSlideControlsItem : public TMovieControlsItem {
 public:
  using TMovieControlsItem::TMovieControlsItem;
  int GetButtons(Button buttons[4], FRect rects[4], const FRect& cell) const override;
};

class TMovieProjectionModeItem : public TMovieItem {
 public:
  static constexpr SInt32 kOnTheDomeCommand = 1200, kFillCommand = 1201, kFitCommand = 1202;
  explicit TMovieProjectionModeItem(TMoviesPanelEntry* entry) : TMovieItem(entry, 23) {}
  bool GetValueText(LStr255& text) override;
  // The value cell is drawn by the row itself, so that the popup indicator follows the text.
  OSStatus GetItemDescriptor(DataBrowserPropertyID column, LStr255& text, SInt16& font, SInt16& truncation,
                             FRect& textRect, SInt16& justification) override;
  void DrawItem(DataBrowserPropertyID column, bool selected, const FRect& rect) override;
  SInt32 TrackingResult(DataBrowserPropertyID column, const FRect& textRect, Point point, UInt16 modifiers) override;
};

class TProjectionModePopupHelper : public TPopupHelper {
 public:
  explicit TProjectionModePopupHelper(TMovieProjectionModeItem* item) : TPopupHelper(0, 0, nullptr), fItem(item) {}
  void BuildPopup(LMenu* menu) override;
  bool DoPopup(SInt32 command) override;

 private:
  TMovieProjectionModeItem* fItem;
};
