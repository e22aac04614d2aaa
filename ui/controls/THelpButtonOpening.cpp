// The help button's page addresses and opening.

#include "foundation/files/LStream.h"
#include "foundation/system/UStandardURLArgs.h"
#include "internet/UNetscape.h"
#include "ui/controls/THelpButton.h"

namespace {

// The program's string lists of the help: the preferences keys' list holds the local base and
// the extension, the addresses' list the internet base.
constexpr SInt16 kHelpStrings = 9600, kLocalHelpBaseItem = 4, kHelpExtensionItem = 6;
constexpr SInt16 kURLStrings = 10031, kInternetHelpBaseItem = 8;

// Replaces the first occurrence of what in text; nothing when it is absent.
void ReplaceFirst(LStr255& text, const LStr255& what, const LStr255& with) {
  const UInt8 at = text.Find(what);
  if (at == 0) return;
  text.Replace(at, what.Length(), with.ConstTextPtr(), with.Length());
}

THelpButton::LocalPageShower sLocalPageShower = nullptr;

}  // namespace

THelpButton::THelpButton(const SPaneInfo& paneInfo, ResType graphicsType, ResIDT normalID, ResIDT pushedID,
                         const LStr255& pageName)
    : LButton(paneInfo, 0, graphicsType, normalID, pushedID), fPageName(pageName) {}

THelpButton::THelpButton(LStream* stream) : LButton(stream) {
  if (stream == nullptr) return;
  Str255 name;
  stream->ReadPString(name);
  fPageName = name;
}

void THelpButton::InitializeHelpSystem() {
  if (sInternetBase.Length() == 0) sInternetBase.Assign(kURLStrings, kInternetHelpBaseItem);
  if (sLocalBase.Length() == 0) sLocalBase.Assign(kHelpStrings, kLocalHelpBaseItem);
  if (sExtension.Length() == 0) sExtension.Assign(kHelpStrings, kHelpExtensionItem);
}

LStr255 THelpButton::BuildHelpURL(const LStr255& pageName, SInt32 helpNumber) {
  LStr255 page(pageName);
  page += sExtension;
  LStr255 url(sUseInternetHelp ? sInternetBase : sLocalBase);
  ReplaceFirst(url, LStr255("_1_"), LStr255(""));
  ReplaceFirst(url, LStr255("_2_"), LStr255(int(helpNumber)));
  ReplaceFirst(url, LStr255("*"), page);
  UStandardURLArgs::Replace(url);
  return url;
}

void THelpButton::SetLocalPageShower(LocalPageShower shower) { sLocalPageShower = shower; }

void THelpButton::HotSpotResult(SInt16) {
  LStr255 fileName(fPageName);
  fileName += sExtension;
  if (sLocalPageShower != nullptr && fPageName.Length() > 0 && sLocalPageShower(fileName)) return;
  if (gInternetConnection == nullptr) return;
  gInternetConnection->EncodeAndOpenURL(BuildHelpURL(fPageName, fHelpNumber));
}
