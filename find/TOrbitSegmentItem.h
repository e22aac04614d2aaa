#pragma once
// TOrbitSegmentItem: the row of one segment of a space mission's trajectory, under the
// mission's row, sharing its selection. Its one check box ('Orbi') switches the segment's
// orbit through the situation's value-list execution.

#include <cstdint>

#include "find/TPlanetItem.h"

class TOrbitSegmentItem : public TPlanetItem {
 public:
  // segment: counted from 1. The row does not own the selection.
  TOrbitSegmentItem(TPlanetSelection* selection, std::uint32_t segment);

  std::uint32_t GetSegment() const { return fSegment; }

  OSStatus GetItemDescriptor(DataBrowserPropertyID column, LStr255& text, SInt16& font, SInt16& truncation,
                             FRect& textRect, SInt16& justification) override;
  bool UsesColumn(DataBrowserPropertyID column) const override;
  void DrawItem(DataBrowserPropertyID column, bool selected, const FRect& rect) override;
  bool GetCheckboxValue(DataBrowserPropertyID column) const override;
  void SetCheckboxValue(DataBrowserPropertyID column, bool value) override;
  bool ShowsOrbitSize() const override { return false; }
  bool ShowsAltitude() const override { return false; }
  bool ShowsOrbit() const override { return true; }
  bool ShowsLocalPath() const override { return false; }
  bool ShowsCelestialPath() const override { return false; }
  bool ShowsShadowCone() const override { return false; }

 private:
  std::uint32_t fSegment;
};
