#pragma once
// TInfoButtonItem: an information row whose value cell is a push button captioned with the
// atom's plain value. A click on the button tracks the mouse, the button showing pressed
// while the pointer is over it, and ButtonWasPressed runs when it is released there.

#include "info/TSingleLineAtomItem.h"

class TScene;
class TSelection;

class TInfoButtonItem : public TSingleLineAtomItem {
 public:
  TInfoButtonItem(TInfoAtom* atom, TScene* scene, TSelection* selection);

  OSStatus GetItemDescriptor(DataBrowserPropertyID column, LStr255& text, SInt16& font, SInt16& truncation,
                             FRect& textRect, SInt16& justification) override;
  void DrawItem(DataBrowserPropertyID column, bool selected, const FRect& rect) override;
  SInt32 TrackingResult(DataBrowserPropertyID column, const FRect& textRect, Point point, UInt16 modifiers) override;
  bool HasChangedSinceLastDraw(DataBrowserPropertyID column) const override;
  SInt16 GetOneLineHeight() const override { return 20; }

  // What the button does.
  virtual void ButtonWasPressed() = 0;
  // Whether the value cell shows the button now (else it is plain text and no button).
  virtual bool ShowsButton() const { return true; }

  // The button's rectangle in a value cell: its top at the cell's top + 1 - the cell inset,
  // 18 pixels high; a caption too wide for the cell widens it to the left, into the room the
  // title leaves free.
  FRect ButtonRect(const FRect& cell) const;
  TScene* GetScene() const { return fScene; }
  TSelection* GetSelection() const { return fSelection; }
  bool IsPressed() const { return fPressed; }
  // The caption: the atom's plain value, into the cache.
  void RefreshCaption();
  // Presets the caption (rows whose atom has no value of its own).
  void SetCaption(const LStr255& caption) { fPresetCaption = caption; }

 protected:
  TScene* fScene;          // not owned
  TSelection* fSelection;  // not owned
  bool fPressed = false;
  LStr255 fPresetCaption;
  float fDrawnLeft = 1.0e9f;  // the left edge of the button last drawn (browser pixels)
};
