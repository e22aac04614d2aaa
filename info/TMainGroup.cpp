/*
 * Supplies the text of the first heading over an object's rows, putting the object's name into a
 * string template each time the browser asks. The title given to the constructor is kept by
 * TInfoGroup and is not the text shown here.
 */
#include "info/TMainGroup.h"

#include "foundation/geometry/FRect.h"
#include "selection/TSelection.h"
#include "selection/TSelectionAtom.h"
#include "info/TInfoBrowser.h"
#include "info/TInfoPanel.h"

namespace {
constexpr SInt16 kMainTitleItem = 2;
}  // namespace

TMainGroup::TMainGroup(const LStr255& title, UInt32 group, TSelection* selection, TScene* scene)
    : TInfoGroup(title, group), fSelection(selection), fScene(scene) {}

OSStatus TMainGroup::GetItemDescriptor(DataBrowserPropertyID column, LStr255& text, SInt16&, SInt16&,
                                       FRect& textRect, SInt16& justification) {
  if (column != TInfoBrowser::kTitleColumn) return kNotSupported;
  text = LStr255(kInfoPanelStrings, kMainTitleItem);
  LStr255 name;
  if (fSelection != nullptr) {
    // The situation comes through a function pointer that may be unset; the name is then asked for
    // with a null situation.
    TSituation* situation = TSelectionAtom::sSituationOfScene != nullptr && fScene != nullptr
                                ? TSelectionAtom::sSituationOfScene(fScene)
                                : nullptr;
    fSelection->GetName(name, situation);
  }
  text.ReplaceArg(1, name);
  // Both edges move down by one, so the height stays the same.
  textRect.top += 1.0f;
  textRect.bottom += 1.0f;
  justification = 0;
  return kSupplied;
}
