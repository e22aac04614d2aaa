#pragma once
// TMarkedPlaceItem: one place of a body's city list as a row of the location-markers panel:
// a check box ('MrkL') that marks the place on the body's globe in the panel's sky window,
// the place's name ('City'), its country or kind ('Coun') and its latitude ('Lati') and
// longitude ('Long'). The place belongs to the body's city list; the row only points at it.

#include "ui/browser/TDataBrowserItem.h"

class TCityItem;
class TLocationMarkerView;

class TMarkedPlaceItem : public TDataBrowserItem {
 public:
  static constexpr DataBrowserPropertyID kMarkColumn = 'MrkL', kNameColumn = 'City', kCountryColumn = 'Coun',
                                         kLatitudeColumn = 'Lati', kLongitudeColumn = 'Long';

  TMarkedPlaceItem(TLocationMarkerView* view, TCityItem* city);

  TCityItem* GetCity() const { return fCity; }

  OSStatus GetItemDescriptor(DataBrowserPropertyID column, LStr255& text, SInt16& font, SInt16& truncation,
                             FRect& textRect, SInt16& justification) override;
  void DrawItem(DataBrowserPropertyID column, bool selected, const FRect& rect) override;
  bool GetCheckboxValue(DataBrowserPropertyID column) const override;
  void SetCheckboxValue(DataBrowserPropertyID column, bool value) override;

 private:
  TLocationMarkerView* fView;  // not owned
  TCityItem* fCity;            // the body's city list's
};
