/*
 * Owns the font and chooser rows of a preferences set and decides which set a box draws with. Both
 * lookups go through Hooked, which falls back to one shared set that is filled on first use.
 */
#include "selection/TTrackingPrefs.h"

#include "foundation/containers/TArray.h"
#include "foundation/strings/LString.h"
#include "render/TFontFace.h"
#include "selection/TChooserAtom.h"

TTrackingPrefs* (*TTrackingPrefs::sFlatBoxSet)() = nullptr;
TTrackingPrefs* (*TTrackingPrefs::sDomeBoxSet)() = nullptr;

TTrackingPrefs::TTrackingPrefs() = default;

// The list holds raw pointers, so the rows must be deleted before the list itself is freed.
TTrackingPrefs::~TTrackingPrefs() { ClearChooserAtoms(); }

void TTrackingPrefs::ClearChooserAtoms() {
  if (chooserAtoms == nullptr) return;
  TChooserAtom* row = nullptr;
  while (chooserAtoms->RemoveLastItem(row)) delete row;
}

void TTrackingPrefs::MakeFontAndRows() {
  if (font == nullptr) font = std::make_unique<TFontFace>();
  if (chooserAtoms == nullptr) chooserAtoms = std::make_unique<TArray<TChooserAtom*>>();
  ClearChooserAtoms();
}

void TTrackingPrefs::DropFontAndRows() {
  ClearChooserAtoms();
  chooserAtoms.reset();
  font.reset();
}

RGBColor TTrackingPrefs::Halved(const RGBColor& c) {
  return RGBColor{UInt16(c.red / 2), UInt16(c.green / 2), UInt16(c.blue / 2)};
}

RGBColor TTrackingPrefs::Lightened(const RGBColor& c) {
  // The sum can pass 16 bits, so it is formed in 32: 32767 gives (32767 + 65535) / 2 = 49151.
  auto light = [](UInt16 v) { return UInt16((UInt32(v) + 65535u) / 2u); };
  return RGBColor{light(c.red), light(c.green), light(c.blue)};
}

namespace {

TTrackingPrefs& FactoryLook() {
  static TTrackingPrefs set;
  if (set.font == nullptr) {
    set.MakeFontAndRows();
    set.font->SetFontName(LStr255("Verdana"));
    set.font->SetFontSize(12);
  }
  return set;
}

TTrackingPrefs& Hooked(TTrackingPrefs* (*hook)()) {
  TTrackingPrefs* set = hook != nullptr ? hook() : nullptr;
  // A hooked set without a font cannot be drawn with, so it is passed over just like a missing
  // one.
  return set != nullptr && set->font != nullptr ? *set : FactoryLook();
}

}  // namespace

TTrackingPrefs& TTrackingPrefs::ForFlatBox() { return Hooked(sFlatBoxSet); }

TTrackingPrefs& TTrackingPrefs::ForDomeBox() { return Hooked(sDomeBoxSet); }
