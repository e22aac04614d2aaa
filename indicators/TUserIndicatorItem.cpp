/*
 * Supplies the kind and place texts of a user indicator's row and turns clicks on it into its edit
 * dialog or contextual menu; other cells and events go to TIndicatorItem. The row needs a
 * TIndicatorGroupItem as its parent for editing, because the dialog works on that group's list.
 * The indicator is held in two pointers, fUserIndicator here and fIndicator in the base class,
 * which must change together.
 */
#include "indicators/TUserIndicatorItem.h"

#include <cmath>

#include "document/TSituation.h"
#include "foundation/geometry/FRect.h"
#include "foundation/geometry/TCartesian.h"
#include "foundation/geometry/TPolar.h"
#include "foundation/strings/UStrings.h"
#include "layers/background/TEditIndicatorDialog.h"
#include "layers/background/TUserIndicator.h"
#include "projection/TLocalizer.h"
#include "scene/TScene.h"
#include "ui/browser/TDataBrowser.h"
#include "indicators/TIndicatorGroupItem.h"
#include "indicators/TIndicatorItemPopup.h"

namespace {
// Items of string list 10173: centred, centred with an offset, "@1" right ascension and "@2"
// declination, "@1" altitude and "@2" azimuth.
constexpr SInt16 kCentredItem = 6, kOffsetItem = 7, kEquatorialItem = 8, kHorizonItem = 9;
}  // namespace

TUserIndicatorItem::TUserIndicatorItem(TUserIndicator* indicator, TScene* scene)
    : TIndicatorItem(indicator, scene), fUserIndicator(indicator) {}

// Afterwards the position text is empty, all columns are left to the base class and EditIndicator
// does nothing.
void TUserIndicatorItem::ClearIndicator() {
  fIndicator = nullptr;
  fUserIndicator = nullptr;
}

void TUserIndicatorItem::GetPositionText(LStr255& text) const {
  text = "";
  if (fUserIndicator == nullptr) return;
  if (fUserIndicator->IsCentredInView()) {
    // An offset in either direction is enough to choose the offset text.
    const bool offset = fUserIndicator->GetHorizontalOffset() != 0 || fUserIndicator->GetVerticalOffset() != 0;
    text = LStr255(kIndicatorPanelStrings, offset ? kOffsetItem : kCentredItem);
    return;
  }
  TSituation* situation = fScene != nullptr ? fScene->GetSituation() : nullptr;
  TCartesian j2000;
  // Without a computable centre the text stays empty.
  if (!fUserIndicator->GetCentreFloat(situation, j2000)) return;
  LStr255 first, second;
  // Altitude and azimuth need both an indicator placed in local coordinates and a localizer to
  // convert with; otherwise the J2000 position is shown as right ascension and declination.
  if (fUserIndicator->GetPositionSystem() == kLocalCoordinates && situation != nullptr &&
      situation->GetLocalizer() != nullptr) {
    TCartesian horizon;
    situation->GetLocalizer()->CoordSystem2CoordSystemFloat(kJ2000Coordinates, kLocalCoordinates, j2000, horizon);
    const TPolar polar(horizon);
    UStrings::Angle2StringAccurate(polar.theta, first, 0, true);
    // The angle phi runs opposite to azimuth, so it is taken from a full turn: a quarter turn of
    // phi gives an azimuth of 270 degrees.
    UStrings::Angle2StringAccurate(2.0 * M_PI - polar.phi, second, 0, true);
    text = LStr255(kIndicatorPanelStrings, kHorizonItem);
  } else {
    // The order of the angles differs between the two texts: phi comes first here, theta in the
    // horizon text.
    const TPolar polar(j2000);
    UStrings::RA2String(polar.phi, first, true);
    UStrings::Angle2StringAccurate(polar.theta, second, 0, true);
    text = LStr255(kIndicatorPanelStrings, kEquatorialItem);
  }
  // A placeholder the text lacks is skipped.
  text.ReplaceArg(1, first);
  text.ReplaceArg(2, second);
}

OSStatus TUserIndicatorItem::GetItemDescriptor(DataBrowserPropertyID column, LStr255& text, SInt16& font,
                                               SInt16& truncation, FRect& textRect, SInt16& justification) {
  if (fUserIndicator != nullptr) {
    switch (column) {
      case kIndicatorTypeColumn:
        fUserIndicator->GetIndicatorKind(text);
        return kSupplied;
      case kIndicatorWhereColumn:
        GetPositionText(text);
        return kSupplied;
      default:
        break;
    }
  }
  return TIndicatorItem::GetItemDescriptor(column, text, font, truncation, textRect, justification);
}

// Does nothing when the parent is not an indicator group, the row has been cleared or no dialog
// comes back.
void TUserIndicatorItem::EditIndicator() {
  auto* group = dynamic_cast<TIndicatorGroupItem*>(GetParent());
  if (group == nullptr || fUserIndicator == nullptr) return;
  TEditIndicatorDialog* dialog = fUserIndicator->EditIndicator(fScene, group->GetIndicators(), this);
  if (dialog == nullptr) return;
  fUserIndicator->FinishCreateEditIndicator(dialog, fScene);
  dialog->Show();
}

void TUserIndicatorItem::HandleNotification(SInt32 notification) {
  // The base class is notified after this as well, so the row must still exist when EditIndicator
  // returns.
  if (notification == kNotifyDoubleClicked) EditIndicator();
  TIndicatorItem::HandleNotification(notification);
}

SInt32 TUserIndicatorItem::TrackingResult(DataBrowserPropertyID column, const FRect& textRect, Point point,
                                          UInt16 modifiers) {
  if (column == kIndicatorColourColumn) {
    EditIndicator();
    // The click ends here even if no dialog was opened, and the base class does not track it.
    return kHandledByRow;
  }
  return TIndicatorItem::TrackingResult(column, textRect, point, modifiers);
}

void TUserIndicatorItem::DoRightClickItem(Point localPoint, UInt16) {
  // The row may be gone when the menu returns (Delete rebuilds the panel): nothing of it is
  // touched after tracking.
  TDataBrowser* browser = fDataBrowser;
  // The popup and the browser are held in local variables, so deleting the popup reads no member
  // of the row.
  auto* popup = new TIndicatorItemPopup(this);
  popup->ShowAndTrack(browser, localPoint);
  delete popup;
}
