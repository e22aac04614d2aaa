#pragma once
// One row of the location list: a place of a body's city list. Selecting the row as the user
// moves the list's location there (3 m above the ground, with the place's zone on the
// Earth); selecting it by program (the list following its location) does not. Opening it by
// a double click makes the browser broadcast 20550, which confirms the location dialog.

#include <string_view>

#include "ui/browser/TDataBrowserItem.h"

class TCityItem;
class TLocationListView;

class TLocationItem final : public TDataBrowserItem {
 public:
  // Columns (property identifiers).
  static constexpr DataBrowserPropertyID kMarkColumn = 'MrkL', kCityColumn = 'City', kProvinceColumn = 'Prov',
                                         kCountryColumn = 'Coun', kTypeColumn = 'Type', kLatitudeColumn = 'Lati',
                                         kLongitudeColumn = 'Long', kPanoramaColumn = 'Pano';
  static constexpr double kPlaceElevationMetres = 3.0;

  TLocationItem(TLocationListView* listView, TCityItem* city);
  ~TLocationItem() override;

  OSStatus GetItemDescriptor(DataBrowserPropertyID column, LStr255& text, SInt16& font, SInt16& truncation,
                             FRect& textRect, SInt16& justification) override;
  // 'MrkL': a check box, on when the place is a marker of the marker panel's body.
  void DrawItem(DataBrowserPropertyID column, bool selected, const FRect& rect) override;
  void HandleNotification(SInt32 notification) override;
  bool GetCheckboxValue(DataBrowserPropertyID column) const override;
  void SetCheckboxValue(DataBrowserPropertyID column, bool value) override;

  // The text of a text column ('City', 'Coun', 'Prov', 'Type', 'Pano'); empty for others.
  LStr255 GetColumnText(DataBrowserPropertyID column) const;
  // The same bytes without a copy (at most 255, up to a first zero byte), for sorting: the
  // view lasts as long as the row's place.
  std::string_view GetColumnBytes(DataBrowserPropertyID column) const;
  TCityItem* GetCity() const { return fCity; }
  TLocationListView* GetListView() const { return fListView; }

  bool fSelectingByProgram = false;

 private:
  TLocationListView* fListView;  // not owned
  TCityItem* fCity;              // the body's item; not owned
};
