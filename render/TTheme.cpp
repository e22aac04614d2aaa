#include "render/TTheme.h"

#include <algorithm>
#include <cstdlib>
#include <string>

#include "foundation/valuelists/TValueList.h"

namespace {

LStr255 Key(SInt16 item) { return LStr255(TTheme::kKeyStrings, item); }

// "r, g, b" in 16-bit components. Theme files are installed by users, so a component out of
// 0..65535 is clamped rather than wrapped; an entry without three numbers is not read.
bool ReadColour(const TValueList& list, SInt16 item, RGBColor& colour) {
  LStr255 text;
  if (!list.Get(Key(item), text)) return false;
  std::string s(reinterpret_cast<const char*>(text.ConstTextPtr()), std::size_t(text.Length()));
  long parts[3];
  const char* p = s.c_str();
  for (long& part : parts) {
    while (*p == ' ' || *p == ',') ++p;
    char* end = nullptr;
    part = std::strtol(p, &end, 10);
    if (end == p) return false;
    p = end;
  }
  const auto clamp = [](long v) { return UInt16(std::clamp(v, 0L, 65535L)); };
  colour = RGBColor{clamp(parts[0]), clamp(parts[1]), clamp(parts[2])};
  return true;
}

void ReadFlag(const TValueList& list, SInt16 item, bool& flag) {
  unsigned char value = 0;
  if (list.GetBoolean(Key(item), value)) flag = value != 0;
}

}  // namespace

TTheme::TTheme() : fName("Empty") {}

TTheme::~TTheme() = default;

void TTheme::ReadFromValueList(const TValueList* list) {
  if (list == nullptr) return;
  list->GetInt16(Key(kIdentifierKey), fIdentifier);
  LStr255 name;
  if (list->Get(Key(kNameKey), name)) fName = name;
  ReadFlag(*list, kUnusedFlagKey, fUnusedFlag);
  ReadColour(*list, kButtonFontKey, fButtonFontColour);
  ReadColour(*list, kButtonFontNightKey, fButtonFontColourNight);
  ReadColour(*list, kSelectedButtonFontKey, fSelectedButtonFontColour);
  ReadColour(*list, kSelectedButtonFontNightKey, fSelectedButtonFontColourNight);
  ReadColour(*list, kGroupFontKey, fGroupFontColour);
  ReadColour(*list, kGroupFontNightKey, fGroupFontColourNight);
  ReadColour(*list, kFontKey, fFontColour);
  ReadColour(*list, kFontNightKey, fFontColourNight);
  ReadColour(*list, kSelectedFontKey, fSelectedFontColour);
  ReadColour(*list, kSelectedFontNightKey, fSelectedFontColourNight);
  ReadColour(*list, kLabelFontKey, fLabelFontColour);
  ReadColour(*list, kLabelFontNightKey, fLabelFontColourNight);
  ReadFlag(*list, kOverridesKey, fOverrides);
  ReadColour(*list, kOwnFontKey, fOwnFontColour);
  ReadColour(*list, kOverrideBackgroundKey, fOverrideBackgroundColour);
  ReadFlag(*list, kMixFontIntoLCDKey, fMixFontIntoLCD);
}

void TTheme::WriteToValueList(TValueList* list) const {
  if (list == nullptr) return;
  list->SetInt16(kKeyStrings, kIdentifierKey, fIdentifier, 0);
  list->Set(kKeyStrings, kNameKey, fName, 0);
  list->SetBoolean(kKeyStrings, kUnusedFlagKey, fUnusedFlag, 0);
  const std::pair<SInt16, const RGBColor*> colours[] = {
      {kButtonFontKey, &fButtonFontColour},
      {kButtonFontNightKey, &fButtonFontColourNight},
      {kSelectedButtonFontKey, &fSelectedButtonFontColour},
      {kSelectedButtonFontNightKey, &fSelectedButtonFontColourNight},
      {kGroupFontKey, &fGroupFontColour},
      {kGroupFontNightKey, &fGroupFontColourNight},
      {kFontKey, &fFontColour},
      {kFontNightKey, &fFontColourNight},
      {kSelectedFontKey, &fSelectedFontColour},
      {kSelectedFontNightKey, &fSelectedFontColourNight},
      {kLabelFontKey, &fLabelFontColour},
      {kLabelFontNightKey, &fLabelFontColourNight},
  };
  for (const auto& [item, colour] : colours) list->SetRGB(kKeyStrings, item, colour, 0);
  list->SetBoolean(kKeyStrings, kOverridesKey, fOverrides, 0);
  list->SetRGB(kKeyStrings, kOwnFontKey, &fOwnFontColour, 0);
  list->SetRGB(kKeyStrings, kOverrideBackgroundKey, &fOverrideBackgroundColour, 0);
  list->SetBoolean(kKeyStrings, kMixFontIntoLCDKey, fMixFontIntoLCD, 0);
}
