// The application's commands: what no window or document takes (new and open, the
// preferences, night vision, the defaults of new windows, the developers' switches, the
// help items and addresses) and their menu status.
//
// The headings of submenus and the commands that windows take before they reach the
// application (4016, 4804, 4820, 5003, 5004, 5813) do nothing here.

#include <string>

#include "app/BuildPlanetDataCommand.h"
#include "app/DeveloperWindowCommands.h"
#include "app/StartUpUpdates.h"
#include "app/THelpHTMLView.h"
#include "app/THelpWindow.h"
#include "equipment/dialogs/TEquipmentDialog.h"
#include "events/calendar/TCalendarManager.h"
#include "events/calendar/views/TCalendarController.h"
#include "app/TConstToolOptions.h"
#include "scene/TPluginHost.h"
#include "render/LPane.h"
#include "render/LWindow.h"
#include "scene/TScene.h"
#include "scene/TSceneDataExport.h"
#include "app/TXApplication.h"
#include "app/TWindowMenu.h"

#include <vector>

#include "framework/LPrintSettings.h"
#include "framework/UPrinting.h"
#include "document/TPrintPreferences.h"
#include "internet/UNetscape.h"
#include "document_dialogs/TCorvantisDoc.h"
#include "render/TThemeManager.h"
#include "document/TSituation.h"
#include "document/UOptions.h"
#include "foundation/files/LFile.h"
#include "foundation/files/TFolderModel.h"
#include "foundation/strings/LString.h"
#include "foundation/system/TProduct.h"
#include "layers/images/TMessierData.h"
#include "panels/preferences/TDelayedPreferencesOpener.h"
#include "presentation/TThreadSafeLogger.h"
#include "presentation/UCompression.h"
#include "panels/preferences/TPreferenceDialog.h"
#include "panels/time/TTimeWindow.h"
#include "ui/alerts/UModalDialogs.h"
#include "platform/TextUtils.h"
#include "location_dialog/TLocationDialog.h"
#include "panels/toolbar/TTools.h"
#include "render/UDesktop.h"
#include "find/TFindDialog.h"
#include "observing/planner/TMultiFeaturePaneWindow.h"

namespace {

// Texts: the redo item's text at this level (string list 300), the palettes item (10001).
constexpr SInt16 kApplicationRedoStrings = 300;
constexpr SInt16 kCantRedoItem = 3;
constexpr SInt16 kPaletteStrings = 10001;
constexpr SInt16 kShowPalettesItem = 9;
constexpr SInt16 kHidePalettesItem = 10;
// The address and file items of string list 10031 (kApplicationURLStrings).
constexpr SInt16 kHelpFileItem = 2;
constexpr SInt16 kHomePageItem = 3;
constexpr SInt16 kSupportItem = 4;
constexpr SInt16 kForumItem = 12;
constexpr SInt16 kNewsItem = 13;
constexpr SInt16 kGettingStartedItem = 20;
constexpr SInt16 kTourItem = 21;

enum : CommandT {
  cmd_SavePreferencesNow = 4007,
  cmd_ListPanel = 4016,
  cmd_HomeLocation = 4017,
  cmd_NightVision = 4019,
  cmd_RenderMachinePreferences = 4055,
  cmd_LivePanelUpdating = 4081,
  cmd_PreviousTool = 4493,
  cmd_NextTool = 4494,
  cmd_PreferencesPage = 4518,
  cmd_HideRenderMachines = 4520,
  cmd_ShowRenderMachines = 4521,
  cmd_SessionWindow = 4530,
  cmd_CalendarWindow = 4532,
  cmd_Equipment = 4550,
  cmd_OrientationHeading = 4804,
  cmd_OrientationFirst = 4805,
  cmd_OrientationLast = 4809,
  cmd_ProjectionHeading = 4820,
  cmd_Application5003 = 5003,
  cmd_Application5004 = 5004,
  cmd_FlipFirst = 5809,
  cmd_FlipLast = 5812,
  cmd_FlipHeading = 5813,
  cmd_SwitchFirst = 5902,
  cmd_SwitchLast = 5907,
  cmd_NetworkLog = 5909,
  cmd_LiveOffWhenRenderLinkLost = 5910,
  cmd_MovieCompression = 6125,
  cmd_ThemeFirst = 6151,
  cmd_ThemeLast = 6160,
  cmd_Palettes = 7010,
  cmd_CheckForNewVersion = 8003,
  cmd_HelpFile = 8050,
  cmd_HomePage = 8051,
  cmd_News = 8052,
  cmd_Forum = 8053,
  cmd_CheckForNewData = 8054,
  cmd_Support = 8055,
  cmd_GettingStarted = 8056,
  cmd_Tour = 8057,
  cmd_ExportDataToText = 8110,
  cmd_BuildPlanetData = 9003,
  cmd_BuildMessierData = 9004,
};

// Whether a document's situation exists: the application's own situation (for the tools'
// calculations) does not count, or the defaults of new windows could never be chosen.
bool DocumentSituationsExist(const TSituation* applicationSituation) {
  const std::vector<TSituation*>* situations = TSituation::GetSituationList();
  if (situations == nullptr) return false;
  for (const TSituation* situation : *situations) {
    // Calculating situations (no undo history: the rise-and-set and tool situations) are
    // nobody's document.
    if (situation != applicationSituation && situation->GetUndoer() != nullptr) return true;
  }
  return false;
}

bool* SwitchOf(TPreferences& preferences, CommandT command) {
  bool* switches[] = {&preferences.reserved10108_106, &preferences.reserved10108_107, &preferences.reserved10108_108,
                      &preferences.reserved10108_109, &preferences.reserved10108_110, &preferences.reserved10108_111};
  return switches[command - cmd_SwitchFirst];
}

void Mark(Boolean& outUsesMark, UInt16& outMark, bool on) {
  outUsesMark = true;
  outMark = on ? checkMark : noMark;
}

void SetName(StringPtr outName, SInt16 list, SInt16 item) {
  if (outName == nullptr) return;
  const LStr255 text(list, item);
  outName[0] = UInt8(text.Length());
  for (UInt8 i = 1; i <= text.Length(); ++i) outName[i] = text[i];
}

// The sky view the menus speak to while the keys are in a window without menus of its own
// (the find window, a settings window), whose chain of command does not pass through any
// sky view: null while the target is inside a sky window, or when none is open.
TScene* SkyBehindTarget() {
  LCommander* target = LCommander::GetTarget();
  LWindow* window = dynamic_cast<LWindow*>(target);
  if (window == nullptr)
    if (auto* pane = dynamic_cast<LPane*>(target)) window = pane->GetWindow();
  if (window != nullptr && window->HasAttribute(windAttr_MenuStrip)) return nullptr;
  return TScene::GetActiveScene();
}

// Set while a command is put to that sky view: its chain ends at the application again.
bool sAskingTheSky = false;

// The sky's status of a command the application does not answer; false when no sky view
// stands behind the target.
bool SkyCommandStatus(CommandT command, Boolean& outEnabled, Boolean& outUsesMark, UInt16& outMark,
                      StringPtr outName) {
  TScene* sky = sAskingTheSky ? nullptr : SkyBehindTarget();
  if (sky == nullptr) return false;
  sAskingTheSky = true;
  sky->ProcessCommandStatus(command, outEnabled, outUsesMark, outMark, outName);
  sAskingTheSky = false;
  return outEnabled;
}

}  // namespace

bool TXApplication::ObeyCommand(CommandT command, void* ioParam) {
  // During start-up (until the option manager exists) nothing is obeyed. The plug-in host,
  // when there is one, sees every command first.
  if (gOptions == nullptr) return false;
  if (gPlugins != nullptr && gPlugins->ObeyCommand(command, ioParam)) return true;
  if (TWindowMenu::ObeyCommand(command)) return true;
  // The find window (Command-F): opened, or brought forward, with the active sky view.
  if (command == TFindDialog::kFindWindowCommand) return TFindDialog::OpenFindWindow(this) != nullptr;
  // The floating time window: opened, or brought forward, bound to the active sky view.
  if (command == TTimeWindow::kTimeWindowCommand) return TTimeWindow::Open(this) != nullptr;
  // The constellation tool's options window (6012).
  if (command == TConstToolOptions::kOpenCommand) return TConstToolOptions::Open(this) != nullptr;

  TPreferences& preferences = fPreferences;
  if (command >= cmd_OrientationFirst && command <= cmd_OrientationLast) {
    preferences.defaultLocalizerSetting = command;
    return true;
  }
  if (command >= cmd_FlipFirst && command <= cmd_FlipLast) {
    preferences.defaultFlipMode = command;
    return true;
  }
  if (command >= cmd_SwitchFirst && command <= cmd_SwitchLast) {
    bool* flag = SwitchOf(preferences, command);
    *flag = !*flag;
    return true;
  }
  if (command >= cmd_ThemeFirst && command <= cmd_ThemeLast) {
    preferences.interfaceStyle = SInt16(command - cmd_ThemeFirst);
    TThemeManager::SetTheme(TThemeManager::eThemeID(command - cmd_ThemeFirst));
    return true;
  }
  switch (command) {
    case cmd_New:
      MakeNewDocument();
      return true;
    case cmd_Open:
      ChooseDocument();
      return true;
    case cmd_Quit:
      // The class library quits.
      return LCarbonApp::ObeyCommand(command, ioParam);
    case cmd_SavePreferencesNow:
      SavePreferences();
      return true;
    case cmd_NightVision:
      if (preferences.nightViewing) TurnNightViewingOff(true);
      else TurnNightViewingOn();
      return true;
    case cmd_LivePanelUpdating:
      preferences.infoPanelFollowsSelection = preferences.infoPanelFollowsSelection != 0 ? 0 : 1;
      return true;
    case cmd_HideRenderMachines:
      HideLumenvault();
      return true;
    case cmd_ShowRenderMachines:
      ShowLumenvault();
      return true;
    case cmd_NetworkLog:
      preferences.tcpLogging = !preferences.tcpLogging;
      if (gTCPLogger != nullptr) gTCPLogger->SetLoggingOn(preferences.tcpLogging);
      return true;
    case cmd_LiveOffWhenRenderLinkLost:
      preferences.liveOffWhenRenderLinkLost = !preferences.liveOffWhenRenderLinkLost;
      return true;
    case cmd_CalendarWindow:
      TCalendarController::OpenCalendarWindow(nullptr);
      return true;
    case cmd_SessionWindow:
      // The multi-feature window on its planner tab.
      TMultiFeaturePaneWindow::OpenSessionWindow();
      return true;
    case cmd_Palettes:
      // Set once, the flag stays; the floating windows come back on the next choice.
      if (!fPalettesHidden) fPalettesHidden = true;
      else UDesktop::Resume();
      return true;
    case cmd_HelpFile:
      OpenFileOfItem(kHelpFileItem);
      return true;
    case cmd_GettingStarted:
      OpenFileOfItem(kGettingStartedItem);
      return true;
    case cmd_HomePage:
      OpenURLOfItem(kHomePageItem);
      return true;
    case cmd_News:
      OpenURLOfItem(kNewsItem);
      return true;
    case cmd_Forum:
      OpenURLOfItem(kForumItem);
      return true;
    case cmd_Support:
      OpenURLOfItem(kSupportItem);
      return true;
    case cmd_Tour:
      OpenURLOfItem(kTourItem, "10");
      return true;
    // The preferences window: Preferences opens the page shown last, 4518 the update page;
    // 4055 brings the render machine's preferences forward, or asks the render machine for them.
    case cmd_Preferences:
    case cmd_PreferencesPage:
      if (TPreferenceDialog* dialog = TPreferenceDialog::GetClientInstance(command)) {
        dialog->Show();
        dialog->Select();
      }
      return true;
    case cmd_RenderMachinePreferences:
      if (TPreferenceDialog::sServerInstance != nullptr) {
        TPreferenceDialog::sServerInstance->Show();
        TPreferenceDialog::sServerInstance->Select();
      } else if (TDelayedPreferencesOpener::sOnlyInstance == nullptr) {
        new TDelayedPreferencesOpener;
      }
      return true;
    // The program-wide mouse tool steps through its ring.
    case cmd_PreviousTool:
      TTools::GetInstance()->SetCurrentToolToPrevious();
      return true;
    case cmd_NextTool:
      TTools::GetInstance()->SetCurrentToolToNext();
      return true;
    // The home location, edited in the location dialog's home layout.
    case cmd_HomeLocation:
      TLocationDialog::OpenForHomeLocation(this);
      return true;
    // Page set-up without a document: the paper every new printout starts from.
    case cmd_PageSetup:
      DoApplicationPageSetup();
      return true;
    case cmd_MovieCompression:
      if (UCompression::sSingleInstance == nullptr) {
        try {
          UCompression compression;
          compression.ShowDialog();
        } catch (...) {
          // No compression component: nothing to set.
        }
      }
      return true;
    // The equipment dialog, made on first use, in front.
    case cmd_CheckForNewVersion:
      CheckForNewVersion();
      return true;
    case cmd_CheckForNewData:
      CheckForNewData();
      return true;
    case cmd_Equipment:
      if (TEquipmentDialog* dialog = TEquipmentDialog::GetInstance()) {
        dialog->Show();
        dialog->Select();
      }
      return true;
    case cmd_Redo:
    case cmd_ListPanel:
    case cmd_Application5003:
    case cmd_Application5004:
      // Nothing of their own at this level.
      return false;
    case cmd_OrientationHeading:
    case cmd_ProjectionHeading:
    case cmd_FlipHeading:
      // A heading of its submenu, offered to be chosen: it has nothing to do, and its choice
      // is over (the menu's title lets go).
      return true;
    case cmd_BuildPlanetData:
      // The built-in bodies' data file, from the two VSOP87 inputs the developer chooses.
      BuildPlanetDataFile();
      return true;
    case DeveloperWindowCommands::kParticleGalaxyEditor:
    case DeveloperWindowCommands::kDebugFloater:
    case DeveloperWindowCommands::kGizmoFloater:
    case DeveloperWindowCommands::kConvertToolFloater:
      // The developer windows, one of each, under the developer switch.
      return DeveloperWindowCommands::Obey(command, this);
    case cmd_BuildMessierData:
      // The Messier image list from the table the program holds, into a file the user names.
      TMessierData::TurnTextFileIntoMessierData();
      return true;
    case cmd_ExportDataToText:
      // The objects the active sky view draws, into a file the user chooses.
      if (TSceneDataExport::sExporter != nullptr)
        TSceneDataExport::sExporter->ExportDataToTextFile(nullptr, TScene::GetActiveScene());
      return true;
    default: {
      Boolean enabled = false, usesMark = false;
      UInt16 mark = 0;
      Str255 name = {0};
      if (SkyCommandStatus(command, enabled, usesMark, mark, name)) {
        sAskingTheSky = true;
        const bool obeyed = SkyBehindTarget()->ProcessCommand(command, ioParam);
        sAskingTheSky = false;
        return obeyed;
      }
      if (LCarbonApp::ObeyCommand(command, ioParam)) return true;
      // A plug-in's command that the plug-in obeyed and let go on (the log markers' switch)
      // found no other taker: it was handled all the same.
      if (gPlugins != nullptr) {
        Boolean enabled = false, usesMark = false;
        UInt16 mark = 0;
        Str255 name = {0};
        gPlugins->FindCommandStatus(command, enabled, usesMark, mark, name);
        return enabled;
      }
      return false;
    }
  }
}

void TXApplication::FindCommandStatus(CommandT command, Boolean& outEnabled, Boolean& outUsesMark, UInt16& outMark,
                                      StringPtr outName) {
  outEnabled = false;
  outUsesMark = false;
  if (gPlugins != nullptr) {
    gPlugins->FindCommandStatus(command, outEnabled, outUsesMark, outMark, outName);
    if (outEnabled) return;
  }
  if (TWindowMenu::FindCommandStatus(command, outEnabled, outUsesMark, outMark)) return;
  if (command == TFindDialog::kFindWindowCommand) {
    outEnabled = true;
    return;
  }
  if (command == TTimeWindow::kTimeWindowCommand) {
    outEnabled = true;
    return;
  }
  // The constellation tool's options window (6012).
  if (command == TConstToolOptions::kOpenCommand) {
    outEnabled = true;
    return;
  }
  const bool documentSituations = DocumentSituationsExist(fApplicationSituation);
  // Without documents the option manager answers the layer commands from the default sets.
  if (!documentSituations && gOptions != nullptr) {
    gOptions->FindCommandStatus(command, outEnabled, outUsesMark, outMark, outName);
    if (outEnabled) return;
  }

  const TPreferences& preferences = fPreferences;
  if (command >= cmd_OrientationFirst && command <= cmd_OrientationLast) {
    outEnabled = !documentSituations;
    Mark(outUsesMark, outMark, preferences.defaultLocalizerSetting == command);
    return;
  }
  if (command >= cmd_FlipFirst && command <= cmd_FlipLast) {
    outEnabled = !documentSituations;
    Mark(outUsesMark, outMark, preferences.defaultFlipMode == command);
    return;
  }
  if (command >= cmd_SwitchFirst && command <= cmd_SwitchLast) {
    outEnabled = true;
    Mark(outUsesMark, outMark, *SwitchOf(const_cast<TPreferences&>(preferences), command));
    return;
  }
  if (command >= cmd_ThemeFirst && command <= cmd_ThemeLast) {
    outEnabled = true;
    // The theme the windows are drawn in: the stored setting may name a theme that is not
    // installed (the first start's), which the theme manager replaces with one that is.
    Mark(outUsesMark, outMark, TThemeManager::GetCurrentTheme() == command - cmd_ThemeFirst);
    return;
  }
  const bool connected = gInternetConnection != nullptr;
  switch (command) {
    case cmd_New:
    case cmd_Open:
      // Unsigned: a limit below zero allows any number.
      outEnabled = TCorvantisDoc::GetDocuments().size() < std::size_t(UInt32(TProduct::GetProduct(true)->GetMaxNumberOfWindows()));
      return;
    case cmd_Quit:
    case cmd_SavePreferencesNow:
    case cmd_HideRenderMachines:
    case cmd_ShowRenderMachines:
    case cmd_HelpFile:
    case cmd_GettingStarted:
    case cmd_ListPanel:
    case cmd_ProjectionHeading:
    case cmd_Application5003:
    case cmd_Application5004:
      outEnabled = true;
      return;
    case cmd_Redo:
      SetName(outName, kApplicationRedoStrings, kCantRedoItem);
      return;
    case cmd_NightVision:
      // A render machine never enters night vision: the item would do nothing there.
      outEnabled = !TProduct::GetProduct(true)->GetIsLumenvault();
      Mark(outUsesMark, outMark, preferences.nightViewing);
      return;
    case cmd_LivePanelUpdating:
      outEnabled = true;
      Mark(outUsesMark, outMark, preferences.infoPanelFollowsSelection != 0);
      return;
    case cmd_OrientationHeading:
    case cmd_FlipHeading:
      outEnabled = !documentSituations;
      return;
    case cmd_NetworkLog:
      outEnabled = true;
      Mark(outUsesMark, outMark, preferences.tcpLogging);
      return;
    case cmd_LiveOffWhenRenderLinkLost:
      // Only a dome controller sends live to render machines.
      outEnabled = TProduct::GetProduct(true)->GetIsADriftmarkProduct();
      Mark(outUsesMark, outMark, preferences.liveOffWhenRenderLinkLost);
      return;
    case cmd_CalendarWindow: {
      // The window waits for nothing: it is offered once the calendars are loaded.
      const TProduct* product = TProduct::GetProduct(false);
      outEnabled = TCalendarManager::IsInitialized() && (product == nullptr || product->AllowCalendarUI());
      return;
    }
    case cmd_Palettes:
      outEnabled = true;
      SetName(outName, kPaletteStrings, fPalettesHidden ? kShowPalettesItem : kHidePalettesItem);
      return;
    case cmd_HomePage:
    case cmd_News:
    case cmd_Forum:
    case cmd_Support:
    case cmd_Tour:
      outEnabled = connected;
      return;
    case cmd_PreviousTool:
    case cmd_NextTool:
      outEnabled = true;
      return;
    case cmd_PageSetup:
    case cmd_PreferencesPage:
      outEnabled = true;
      return;
    // The preferences window, except on a render machine, whose settings come from its
    // controlling machine; the render machine's preferences only where there is one.
    case cmd_Preferences:
      outEnabled = !TProduct::GetProduct(true)->GetIsLumenvault();
      return;
    case cmd_RenderMachinePreferences:
      outEnabled = TProduct::GetProduct(1)->GetIsADriftmarkProduct();
      return;
    case cmd_HomeLocation:
      outEnabled = true;
      return;
    case cmd_SessionWindow:
      outEnabled = true;
      return;
    case cmd_MovieCompression:
      outEnabled = UCompression::sSingleInstance == nullptr;
      return;
    case cmd_Equipment:
      outEnabled = true;
      return;
    case cmd_CheckForNewVersion:
    case cmd_CheckForNewData:
      outEnabled = gInternetConnection != nullptr;
      return;
    case cmd_BuildPlanetData:
      outEnabled = true;
      return;
    case DeveloperWindowCommands::kParticleGalaxyEditor:
    case DeveloperWindowCommands::kDebugFloater:
    case DeveloperWindowCommands::kGizmoFloater:
    case DeveloperWindowCommands::kConvertToolFloater:
      outEnabled = DeveloperWindowCommands::IsEnabled(command);
      return;
    case cmd_BuildMessierData:
      outEnabled = true;
      return;
    case cmd_ExportDataToText:
      outEnabled = TSceneDataExport::sExporter != nullptr;
      return;
    default:
      // The sky's commands (its layers, labels and guides) stay live while the keys are in
      // the find window.
      if (SkyCommandStatus(command, outEnabled, outUsesMark, outMark, outName)) return;
      outUsesMark = false;
      LCarbonApp::FindCommandStatus(command, outEnabled, outUsesMark, outMark, outName);
  }
}

void TXApplication::OpenURLOfItem(SInt16 item, const char* argument) {
  if (gInternetConnection == nullptr) return;
  LStr255 address(kApplicationURLStrings, item);
  if (argument != nullptr) address.ReplaceArg(1, argument);
  OpenURL(address);
}

void TXApplication::OpenFileOfItem(SInt16 item) {
  const LStr255 name(kApplicationURLStrings, item);
  const std::string file = MacRomanToUTF8(name.ConstTextPtr(), std::size_t(name.Length()));
  // The help is the program's own pages, shown in its own window: the desktop may have no
  // application for them, and the pages link to each other.
  const std::string folder = THelpHTMLView::HelpFolder();
  if (!folder.empty() && !file.empty() && THelpWindow::ShowPage(folder + "/" + file) != nullptr) return;
  LStr255 explanation("The page \"@1\" is not in the Help folder of the program's data folder.");
  explanation.ReplaceArg(1, name);
  UModalDialogs::AskUser(0, 0, LStr255("The help page cannot be shown."), explanation,
                         UModalDialogs::kDefaultText, UModalDialogs::kNoButton, UModalDialogs::kNoButton, nullptr);
}

void TXApplication::DoApplicationPageSetup() {
  LPrintSettings settings;
  const std::vector<UInt8> stored = TPrintPreferences::GetFormat();
  settings.UnflattenPageFormat(stored.data(), stored.size());
  if (UPrinting::AskPageSetup(settings)) TPrintPreferences::SetFormat(settings.FlattenPageFormat());
}
