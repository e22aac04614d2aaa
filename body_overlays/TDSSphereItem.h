#pragma once
// TDSSphereItem: a sphere's row of the distance-spheres browser: besides what every row
// shows, its colour swatch ('DSCo') and its radius ('DSRa', the unit chosen to suit it). The
// radius text last shown is kept, so that a sphere whose radius follows the time (the radio
// sphere) redraws its cell only when the text changes.

#include "body_overlays/TDSItem.h"

class TDSSphereItem : public TDSItem {
 public:
  TDSSphereItem(TDistanceSpheresView* view, TDistanceSphereBase* object);

  OSStatus GetItemDescriptor(DataBrowserPropertyID column, LStr255& text, SInt16& font, SInt16& truncation,
                             FRect& textRect, SInt16& justification) override;
  void DrawItem(DataBrowserPropertyID column, bool selected, const FRect& rect) override;
  // True for the radius of a situation-bound sphere whose text changed (the new text is kept).
  bool HasChangedSinceLastDraw(DataBrowserPropertyID column) const override;
  void HandleNotification(SInt32 notification) override;

  // The radius as the row shows it: the distance in a unit chosen to suit it, 3 places.
  LStr255 RadiusText() const;

 private:
  mutable LStr255 fRadiusText;
};
