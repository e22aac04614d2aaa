#pragma once
// TIndicatorItem: the row of one field-of-view indicator in the indicator panel: in the
// 'Name' column a check box (the indicator's shown flag) and the indicator's name, in
// 'Colo' a swatch of its colour, in 'Fiel' its field of view. Ticking the box shows or
// hides the indicator and broadcasts 4555 (shown) or 4556 (hidden), which the panel passes
// on to the scene so that the sky redraws.
//
// The row owns neither the indicator nor the scene; the panel's browser owns the row and
// deletes it whenever the panel rebuilds its rows.

#include "foundation/system/LBroadcaster.h"
#include "ui/browser/TDataBrowserItem.h"

class TIndicatorBase;
class TScene;

// The panel's columns.
constexpr DataBrowserPropertyID kIndicatorNameColumn = 'Name';
constexpr DataBrowserPropertyID kIndicatorColourColumn = 'Colo';
constexpr DataBrowserPropertyID kIndicatorFieldColumn = 'Fiel';
constexpr DataBrowserPropertyID kIndicatorRotationColumn = 'Rota';
constexpr DataBrowserPropertyID kIndicatorWhereColumn = 'Wher';
constexpr DataBrowserPropertyID kIndicatorTypeColumn = 'Type';

// Messages of the rows' check boxes (value 0).
constexpr SInt32 msg_IndicatorShown = 4555;
constexpr SInt32 msg_IndicatorHidden = 4556;

// The panel's texts: group titles, empty-group texts, position texts, menu texts.
constexpr SInt16 kIndicatorPanelStrings = 10173;

class TIndicatorItem : public TDataBrowserItem, public LBroadcaster {
 public:
  TIndicatorItem(TIndicatorBase* indicator, TScene* scene);
  ~TIndicatorItem() override;

  OSStatus GetItemDescriptor(DataBrowserPropertyID column, LStr255& text, SInt16& font, SInt16& truncation,
                             FRect& textRect, SInt16& justification) override;
  void DrawItem(DataBrowserPropertyID column, bool selected, const FRect& rect) override;
  bool GetCheckboxValue(DataBrowserPropertyID column) const override;
  void SetCheckboxValue(DataBrowserPropertyID column, bool value) override;

  TIndicatorBase* GetIndicator() const { return fIndicator; }
  TScene* GetScene() const { return fScene; }
  // The indicator's name as the row shows it (empty without an indicator).
  LStr255 GetDisplayName() const;

 protected:
  // A theme drawing state: active while the browser is.
  UInt16 DrawingState() const;

  TIndicatorBase* fIndicator;  // not owned
  TScene* fScene;              // not owned
  SInt32 fCheckboxWidth;       // pixels: the theme's small check box
};
