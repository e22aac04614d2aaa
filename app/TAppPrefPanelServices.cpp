/*
 * Answers the preference pages from the live application object. Reads go through a temporary
 * value list filled from the preferences record, while changes go either through a merged list
 * handed to the application or straight into the record. The application, the internet object, the
 * top document and the plug-in host are looked up again on each call, and a missing one gives
 * false or no action. Install has to run before the pages can reach this instance through
 * TPrefPanelServices.
 */
#include "app/TAppPrefPanelServices.h"

#include <cstdlib>

#include "app/TBaseWindow.h"
#include "app/TPluginHost.h"
#include "app/TXApplication.h"
#include "app/UNetscape.h"
#include "document/TCorvantisDoc.h"
#include "foundation/strings/LString.h"
#include "foundation/valuelists/TValueList.h"
#include "scene/TScene.h"

namespace {

constexpr SInt16 kAdvancedKeys = 10108;
constexpr SInt16 kSidePanelTabsKey = 102;
constexpr SInt16 kUseFrameRateKey = 47;
constexpr SInt16 kSwapIntervalKey = 188;

}  // namespace

// The current values go in first and the changes second, so the page's value wins: current A=1 and
// B=2 with a change B=3 gives A=1 and B=3. In the reverse order the old values would overwrite the
// page's.
void TAppPrefPanelServices::MergeOverCurrent(TXApplication& application, const TValueList& changes, TValueList& merged) {
  application.WritePrefsToValueList(merged);
  for (const TValuePair* pair : changes.GetPairs()) {
    LStr255 name;
    pair->GetLabel(name);
    // The length is passed explicitly, so a zero byte inside a value does not cut it short.
    const std::string value(reinterpret_cast<const char*>(pair->GetValueBytes()), pair->GetValueLength());
    merged.Set(name, value, 0);
  }
  // Copied last, so the result carries the change list's recording state whatever the merged list
  // was built with.
  merged.fRecording = changes.fRecording;
}

void TAppPrefPanelServices::ReadPrefsFromValueList(TValueList& list) {
  TXApplication* application = GetXApplication();
  if (application == nullptr) return;
  TValueList merged(list.fRecording, 2);
  MergeOverCurrent(*application, list, merged);
  application->ReadPrefsFromValueList(merged);
}

void TAppPrefPanelServices::WritePrefsToValueList(TValueList& list) {
  if (TXApplication* application = GetXApplication()) application->WritePrefsToValueList(list);
}

bool TAppPrefPanelServices::GetApplicationPreference(SInt16 list, SInt16 index, LStr255& value) {
  TXApplication* application = GetXApplication();
  if (application == nullptr) return false;
  TValueList record(1, 2);
  application->GetPreferences().WriteToValueList(record);
  application->GetPreferences().WriteLayoutToValueList(record);  // the side-panel keys
  return record.Get(list, index, value);
}

void TAppPrefPanelServices::SetApplicationPreference(SInt16 list, SInt16 index, const LStr255& value) {
  TXApplication* application = GetXApplication();
  if (application == nullptr || list != kAdvancedKeys) return;
  TPreferences& record = application->GetPreferences();
  const bool yes = value == LStr255("Yes");
  switch (index) {
    case kSidePanelTabsKey:
      record.sidePanelTabsFlag = yes;
      break;
    case kUseFrameRateKey:
      record.useSpecificFrameRate = yes;
      record.CopyToScenePreferences();  // the sky views compute their rate from this copy
      break;
    case kSwapIntervalKey: {
      const std::string text(reinterpret_cast<const char*>(value.ConstTextPtr()), value.Length());
      // Text that does not start with a number gives 0, and trailing text is ignored: "2x" gives
      // 2.
      record.swapInterval = SInt32(std::strtol(text.c_str(), nullptr, 10));
      application->SetSwapInterval(record.swapInterval);
      break;
    }
    default:
      break;
  }
}

bool TAppPrefPanelServices::IsNightViewing() {
  TXApplication* application = GetXApplication();
  return application != nullptr && application->GetPreferences().nightViewing;
}

void TAppPrefPanelServices::ObeyCommand(SInt32 command) {
  if (TXApplication* application = GetXApplication()) application->ProcessCommand(command, nullptr);
}

void TAppPrefPanelServices::OpenURL(const LStr255& url) {
  if (gInternetConnection != nullptr) gInternetConnection->EncodeAndOpenURL(url);
}

void TAppPrefPanelServices::RefreshTopDocumentWindow() {
  TCorvantisDoc* document = TCorvantisDoc::GetTopDocument();
  if (document == nullptr) return;
  if (auto* window = dynamic_cast<TBaseWindow*>(document->GetWindow())) window->Refresh();
}

bool TAppPrefPanelServices::HasPluginManager() { return gPlugins != nullptr; }

void TAppPrefPanelServices::Install() {
  // Built on the first call and kept until the program ends, so the registered pointer stays
  // valid.
  static TAppPrefPanelServices services;
  TPrefPanelServices::Set(&services);
}
