#pragma once
// A showlet row of the showlet browser: its icon and name in 'Name', the button of its state
// in 'Ctls' (while the row is selected or the showlet is not inactive), its time of day in
// 'Time' and its status text in 'Stat' (both empty while the showlet is inactive). A click on
// the button asks the show-control program to toggle the showlet; selecting the row does too,
// and a double click asks it to rewind and play (or to toggle an inactive one).

#include "ui/browser/TDataBrowserItem.h"

class TUITexture;
class TVLGShowlet;

class TShowletItem : public TDataBrowserItem {
 public:
  // Interface pictures of string list 10174.
  static constexpr SInt16 kPictureNames = 10174, kIconItem = 45, kStopButtonItem = 94, kPlayButtonItem = 95,
                          kPlayFromPauseButtonItem = 96;
  // The open state's key in the browser-state list: string list 10167 item 64, then
  // "group/showlet".
  static constexpr SInt16 kKeyStrings = 10167, kOpenKeyItem = 64;

  explicit TShowletItem(TVLGShowlet* showlet);

  bool WantsMouseOvers() const override { return true; }
  bool HasChangedSinceLastDraw(DataBrowserPropertyID) const override { return true; }
  OSStatus GetItemDescriptor(DataBrowserPropertyID column, LStr255& text, SInt16& font, SInt16& truncation,
                             FRect& textRect, SInt16& justification) override;
  void DrawThemedItem(bool selected, const LStr255& text, const FRect& rect, SInt16 font, SInt16 state,
                      SInt16 justification, SInt16 truncation, DataBrowserPropertyID column) override;
  void DrawItem(DataBrowserPropertyID column, bool selected, const FRect& rect) override;
  SInt32 TrackingResult(DataBrowserPropertyID column, const FRect& textRect, Point point, UInt16 modifiers) override;
  void HandleNotification(SInt32 notification) override;

  TVLGShowlet* GetShowlet() const { return fShowlet; }
  // Whether the 'Ctls' cell shows a button: the row is selected or the showlet is not inactive.
  bool ShowsButton() const;
  // The button's place in a 'Ctls' cell: as tall as the cell, as wide as the picture scaled to
  // that height (truncated), centred; empty without a picture.
  FRect ButtonRect(const FRect& cell) const;
  // The picture of the showlet's state (loaded once, on first use); null when missing.
  TUITexture* ButtonTexture() const;
  static TUITexture* Picture(SInt16 item);

 private:
  void RememberOpen(bool open) const;

  TVLGShowlet* fShowlet;  // the model's
};
