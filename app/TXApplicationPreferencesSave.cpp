// Saving the preferences: the main value-list file (written safely, the previous one kept
// beside it as the backup), the small value-list files, the page format.

#include <climits>

#include "analysis/hr_diagram/THRDiagramPrefs.h"
#include <cstdlib>
#include <memory>
#include <string>

#include "internet/UNetscape.h"
#include "events/calendar/views/TCalendarPanel.h"
#include "internet/solar_weather/TSolarWeatherPanel.h"
#include "panels/preferences/PreferenceKeys.h"
#include "scene/TPluginHost.h"
#include "app/StartUpEquipment.h"
#include "app/StartUpToolbar.h"
#include "app/TBaseWindow.h"
#include "app/TXApplication.h"
#include "bodies/TPanoLocationAssociation.h"
#include "bodies/TStaticPlanet.h"
#include "document/UOptions.h"
#include "foundation/files/FileManager.h"
#include "foundation/files/LDataStream.h"
#include "foundation/files/LFile.h"
#include "foundation/files/MacFileHelper.h"
#include "foundation/files/LStream.h"
#include "foundation/files/TKeyedDataFile.h"
#include "foundation/files/UFileUtilities.h"
#include "foundation/files/UnreadableFile.h"
#include "foundation/strings/LString.h"
#include "foundation/system/TProduct.h"
#include "foundation/valuelists/PreferenceKeyNotes.h"
#include "foundation/valuelists/TValueList.h"
#include "foundation/valuelists/TValueListFormat.h"
#include "layers/TLHList.h"
#include "layers/solar_system/TPlanetColours.h"
#include "layers/stars/TStarColours.h"
#include "panels/time/TTimeStepControl.h"
#include "location/TPlanetLocation.h"
#include "platform/Handles.h"
#include "platform/LException.h"
#include "platform/LookupMisses.h"
#include "render/LWindow.h"
#include "ui/controls/THelpButton.h"
#include "render/TThemeManager.h"

namespace {

using preferencekeys::kExtensionKey;
using preferencekeys::kHelpKeys;
using preferencekeys::kInternetBaseKey;
using preferencekeys::kLocalBaseKey;
using preferencekeys::kUseInternetHelpKey;
constexpr SInt32 kPageFormatType = 'gPRF';
constexpr SInt32 kPageFormatID = 134;
constexpr UInt32 kPageFormatTag = 'Mac_';
// The header line of a value-list file.
constexpr short kHeaderItem = 7;

// The list into its preference file (item of the file names), the edition's sub-folder made
// when missing. Written safely too: a save that dies leaves the previous file.
void WritePreferenceFile(TValueList& list, SInt16 item) {
  LFile file;
  UOptions::LocatePreferenceFile(LStr255(kPreferenceFileNames, item), file, true);
  if (file.IsPathEmpty()) return;
  list.fRecording = true;
  const std::string text = ValueListText::MakeText(list, ValueListText::kStringList, kHeaderItem);
  UFileUtilities::SafeSaveData(file, text.data(), long(text.size()));
}

// After an exchange the temporary file holds the main file's previous contents: they become
// the backup beside it (replacing the one before), under a name of their own. Nothing stays
// under the temporary name, whatever fails: the next save would take it for its own.
void KeepAsBackup(const LFile& main, LFile& previous) {
  std::string name, path;
  if (main.GetFileName(name, false) && !name.empty() && main.GetFileSystemPath(path) && path.size() >= name.size()) {
    const std::string backupName = name + kPreferencesBackupSuffix;
    LFile backup(path.substr(0, path.size() - name.size()) + backupName);
    if (!backup.FileOrFolderExists()) {
      LFile moving(previous);
      MacFileHelper::RenameObject(moving, backupName);
    } else if (!backup.RepresentsFolder()) {
      UFileUtilities::ExchangeFiles(backup, previous);  // the temporary file now holds the old backup
    }
  }
  if (previous.FileOrFolderExists() && !previous.RepresentsFolder()) previous.Delete();
}

// Writes the text into the temporary file beside the main file and exchanges the two, so
// that the main file holds the new text and the temporary file the previous one, which is
// kept as the backup. A failure before the exchange leaves the main file as it was.
bool SaveKeepingBackup(LFile& main, const std::string& text, bool keepBackup) {
  LFile backup;
  if (!main.CreateTempFile(backup) || backup.RepresentsFolder()) return false;
  try {
    backup.OpenDataFork(fsRdWrPerm);
    backup.WriteDataFork(text.data(), long(text.size()));
    ThrowIfOSErr_(FSFlushFork(backup.GetDataForkRefNum()));
    backup.CloseDataFork();
  } catch (...) {
    backup.Delete();
    return false;
  }
  try {
    main.CloseDataFork();
  } catch (...) {
    // The main file is replaced by name; its old fork's close status does not matter.
  }
  if (UFileUtilities::ExchangeFiles(main, backup) != noErr) {
    backup.Delete();
    return false;
  }
  if (keepBackup)
    KeepAsBackup(main, backup);
  else
    backup.Delete();
  return true;
}

// The file's list when its text is whole; null when it cannot be opened. Damage throws.
std::unique_ptr<TValueList> ReadWholeFile(LFile& file) {
  unsigned long size = 0;
  file.OpenDataFork(fsRdPerm);
  std::unique_ptr<char, decltype(&std::free)> data(file.ReadDataForkAsPtr(size), &std::free);
  file.CloseDataFork();
  LDataStream stream(data.get(), SInt32(size));
  return ValueListText::ReadWholeText(stream, nullptr, true);
}

}  // namespace

const LFile& TXApplication::GetMainPreferencesFile() {
  if (fPreferencesFile.IsPathEmpty())
    UOptions::LocatePreferenceFile(LStr255(kPreferenceFileNames, kMainPreferencesFileItem), fPreferencesFile, false);
  return fPreferencesFile;
}

void TXApplication::WritePrefsToValueList(TValueList& list) {
  // What the lower subsystems changed on their own comes back into the record first.
  fPreferences.CopyFromApplicationBase(*this);
  fPreferences.WriteToValueList(list);
  if (const TProduct* product = TProduct::GetProduct(false); product != nullptr) product->WriteToValueList(list);
  if (fLayerHandlerList != nullptr) fLayerHandlerList->WritePrefsToValueList(&list);
  if (gPlugins != nullptr) gPlugins->WritePrefsToValueList(&list);
  if (gInternetConnection != nullptr) gInternetConnection->WritePreferences(&list);
  TSolarWeatherPanel::WritePreferences(&list);
  TCalendarPanel::WritePreferences(&list);
  THRDiagramPrefs::GetInstance().WriteToValueList(&list);

  list.SetBoolean(kHelpKeys, kUseInternetHelpKey, THelpButton::sUseInternetHelp, false);
  list.Set(kHelpKeys, kInternetBaseKey, THelpButton::sInternetBase, false);
  list.Set(kHelpKeys, kLocalBaseKey, THelpButton::sLocalBase, false);
  list.Set(kHelpKeys, kExtensionKey, THelpButton::sExtension, false);

  TApplicationWindowPositions positions;
  for (int i = 0; i < kApplicationWindowPositionCount; ++i) positions[i] = fWindowPositions[i];
  WriteWindowLocations(list, positions);

  if (gStarColours != nullptr) gStarColours->WriteToValueList(&list);
  if (gPlanetColours != nullptr) gPlanetColours->WriteToValueList(&list);
  TTimeStepControl::WriteTimeUnitsToValueList(&list);  // the user's time units
  // The toolbar's fields of view.
  WriteToolbarPreferences(list);
  if (const TStaticPlanet* root = TStaticPlanet::GetRootPlanet(); root != nullptr)
    root->WriteExpansionsToValueList(&list);
  TPlanetLocation::SaveHomeLocationToValueList(&list);
}

void TXApplication::KeepSkyWindowPlace(const LWindow& window) {
  // A spaceship's window is not the sky's.
  constexpr PaneIDT kSpaceshipWindowID = 'Spac';
  if (window.GetPaneID() == kSpaceshipWindowID) return;
  const auto* base = dynamic_cast<const TBaseWindow*>(&window);
  const bool fullScreen = base != nullptr && base->GetScreenState() != TBaseWindow::kWindowed;
  const bool standard = fullScreen || window.IsZoomed();
  Rect bounds;
  if (fullScreen) bounds = base->GetWindowedBounds();
  else if (standard) window.GetUserStateRect(bounds);
  else window.GetContentRect(bounds);
  if (bounds.bottom <= bounds.top || bounds.right <= bounds.left) return;
  WindowPosition& place = fPreferences.skyWindowPosition;
  place.fRect = QDRect{bounds.top, bounds.left, bounds.bottom, bounds.right};
  place.fSaved = true;
  place.fStandard = standard;
  // Without this the saved place would never be used: the next start would zoom.
  fPreferences.restoreSkyWindowPosition = true;
}

void TXApplication::SavePreferences() {
  // The themes keep their edited colours in their own files.
  TThemeManager::WriteThemesToDisk();
  bool keysSaved = false;
  try {
    // The main file. Its keys that nothing writes again (those of other versions) stay.
    LFile main(GetMainPreferencesFile());
    if (!main.IsPathEmpty()) {
      const bool existed = main.FileOrFolderExists() && !main.RepresentsFolder();
      std::unique_ptr<TValueList> list;
      if (existed) {
        unsigned long size = 0, second = 0;
        UFileUtilities::GetFileSize(main, size, second);
        try {
          if (size > 0) list = ReadWholeFile(main);
        } catch (...) {
          list.reset();
        }
        // A file that is not whole (cut short, a tag damaged) is kept aside, never written over.
        if (list == nullptr && size > 0) KeepUnreadableFileAside(main);
      } else {
        // The edition's sub-folder, when it is missing.
        LFile made;
        UOptions::LocatePreferenceFile(LStr255(kPreferenceFileNames, kMainPreferencesFileItem), made, true);
      }
      if (list == nullptr) list = std::make_unique<TValueList>(true, 2);
      list->fRecording = true;
      WritePrefsToValueList(*list);
      preferencekeynotes::NoteSaved(*list);
      keysSaved = true;
      const std::string text = ValueListText::MakeText(*list, ValueListText::kStringList, kHeaderItem);
      SaveKeepingBackup(main, text, existed && main.FileOrFolderExists());
    }
  } catch (...) {
    // The other files are still written.
  }

  try {
    if (fLayoutList != nullptr) {
      fLayoutList->fRecording = true;
      fPreferences.WriteLayoutToValueList(*fLayoutList);
      preferencekeynotes::NoteSaved(*fLayoutList);
      WritePreferenceFile(*fLayoutList, kLayoutFileItem);
    }
    if (fLaunchList != nullptr) {
      SInt32 launches = 0;
      fLaunchList->GetInt32(kLaunchCounterKeys, kLaunchCounterItem, launches);
      if (launches < INT32_MAX) ++launches;
      fLaunchList->fRecording = true;
      fLaunchList->SetInt32(kLaunchCounterKeys, kLaunchCounterItem, launches, false);
      WritePreferenceFile(*fLaunchList, kLaunchFileItem);
    }
    if (fColumnList != nullptr) WritePreferenceFile(*fColumnList, kColumnFileItem);
    if (fMovieList != nullptr) WritePreferenceFile(*fMovieList, kMovieFileItem);
  } catch (...) {
  }

  // The page format: "Mac_", then the printing system's bytes.
  try {
    // The start opens the keyed file only when it is already there, so the first page set-up
    // has none to go into: make it now, or the paper chosen would be lost at every quit.
    if (fKeyedDataFile == nullptr && fPageFormat != nullptr) {
      LFile keyed;
      UOptions::LocatePreferenceFile(LStr255(kPreferenceFileNames, kKeyedDataFileItem), keyed, true);
      if (!keyed.IsPathEmpty() && !keyed.RepresentsFolder()) fKeyedDataFile = new TKeyedDataFile(keyed);
    }
    if (fKeyedDataFile != nullptr && fPageFormat != nullptr) {
      if (LStream* stream = fKeyedDataFile->GetStreamForWrite(kPageFormatType, kPageFormatID); stream != nullptr) {
        const Handle pageFormat = static_cast<Handle>(fPageFormat);
        stream->WriteUInt32(kPageFormatTag);
        stream->WriteBlock(*pageFormat, SInt32(GetHandleSize(pageFormat)));
      }
    }
  } catch (...) {
  }

  try {
    if (fPanoLocationAssociations != nullptr) fPanoLocationAssociations->WritePanoLocationAssociations();
  } catch (...) {
  }

  try {
    startup_equipment::WriteEquipmentLists();
  } catch (...) {
  }
  // Only a save that wrote the main list can tell which keys the preferences do not keep.
  if (keysSaved) lookupmisses::NotePreferencesNotSaved();
}
