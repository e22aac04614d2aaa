#pragma once
// TSFOItem: one surface feature of a body as a row of the outline browser (TSFOBrowser):
// a check box ('SfMr') that switches the feature's outline on in the window's sky, its name
// ('SfCt'), its type ('SfTy'), the latitude ('SFLt') and longitude ('SfLn', -180 to 180
// degrees) of its centre and its diameter ('SfDi', kilometres). The feature belongs to the
// body's description; the row only points at it. A double click does nothing.

#include "ui/browser/TDataBrowserItem.h"

class TSFOutlinesView;
class TSurfaceFeatureItem;

class TSFOItem : public TDataBrowserItem {
 public:
  static constexpr DataBrowserPropertyID kShownColumn = 'SfMr', kNameColumn = 'SfCt', kTypeColumn = 'SfTy',
                                         kLatitudeColumn = 'SFLt', kLongitudeColumn = 'SfLn',
                                         kDiameterColumn = 'SfDi';

  TSFOItem(TSFOutlinesView* view, TSurfaceFeatureItem* feature);

  TSurfaceFeatureItem* GetFeature() const { return fFeature; }

  OSStatus GetItemDescriptor(DataBrowserPropertyID column, LStr255& text, SInt16& font, SInt16& truncation,
                             FRect& textRect, SInt16& justification) override;
  void DrawItem(DataBrowserPropertyID column, bool selected, const FRect& rect) override;
  bool GetCheckboxValue(DataBrowserPropertyID column) const override;
  void SetCheckboxValue(DataBrowserPropertyID column, bool value) override;
  void HandleNotification(SInt32 notification) override;

  // The centre's latitude and longitude (radians; longitude 0 to 2 pi) and the diameter
  // (kilometres) of the feature on its body.
  double Latitude() const;
  double Longitude() const;
  double DiameterKm() const;

 private:
  TSFOutlinesView* fView;          // not owned
  TSurfaceFeatureItem* fFeature;  // the body description's
};
