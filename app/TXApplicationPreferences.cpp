// Applying stored preferences: the single entry through which a preference list reaches
// every holder of preferences, and the start's loading of the preference files.

#include <cstring>

#include "analysis/hr_diagram/THRDiagramPrefs.h"
#include <memory>

#include "panels/preferences/PreferenceKeys.h"
#include "scene/TPluginHost.h"
#include "app/StartUpToolbar.h"
#include "app/TXApplication.h"
#include "bodies/TPanoLocationAssociation.h"
#include "events/calendar/views/TCalendarPanel.h"
#include "document/UOptions.h"
#include "foundation/files/LStream.h"
#include "foundation/files/TKeyedDataFile.h"
#include "foundation/strings/LString.h"
#include "foundation/system/TProduct.h"
#include "foundation/valuelists/PreferenceKeyNotes.h"
#include "foundation/valuelists/TValueList.h"
#include "internet/UNetscape.h"
#include "layers/TLHList.h"
#include "layers/solar_system/TPlanetColours.h"
#include "layers/stars/TStarColours.h"
#include "panels/time/TTimeStepControl.h"
#include "presentation/slides/TSlide.h"
#include "platform/Handles.h"
#include "ui/controls/THelpButton.h"

namespace {

using preferencekeys::kAdvancedKeys;
using preferencekeys::kDeltaTModeKey;
using preferencekeys::kExtensionKey;
using preferencekeys::kGeneralKeys;
using preferencekeys::kHelpKeys;
using preferencekeys::kInternetBaseKey;
using preferencekeys::kLocalBaseKey;
using preferencekeys::kNightViewingKey;
using preferencekeys::kUseInternetHelpKey;
constexpr SInt32 kPageFormatType = 'gPRF';
constexpr SInt32 kPageFormatID = 134;
constexpr UInt32 kPageFormatTag = 'Mac_';

// The preference file's list: null when it exists but cannot be read; an empty list when
// there is no file (so that the next save makes one).
std::unique_ptr<TValueList> LoadPreferenceFile(SInt16 item, bool createFolder) {
  LFile file;
  if (UOptions::LocatePreferenceFile(LStr255(kPreferenceFileNames, item), file, createFolder) != noErr ||
      !file.FileOrFolderExists()) {
    return std::make_unique<TValueList>(false, 2);
  }
  try {
    return std::unique_ptr<TValueList>(TValueList::File2ValueList(file, true));
  } catch (...) {
    return nullptr;
  }
}

}  // namespace

void TXApplication::ReadPrefsFromValueList(TValueList& list) {
  fPreferences.ReadFromValueList(list);
  if (TProduct* product = TProduct::GetProduct(false); product != nullptr) product->ReadFromValueList(list);
  if (fLayerHandlerList != nullptr) fLayerHandlerList->ReadPrefsFromValueList(&list);
  if (gPlugins != nullptr) gPlugins->ReadPrefsFromValueList(&list);
  THRDiagramPrefs::GetInstance().ReadFromValueList(&list);
  // Which sections of the calendar panel are open.
  TCalendarPanel::ReadPreferences(&list);
  // The Internet page changes the connection's settings through here. The connection takes
  // a list without the date of the last update check as "never checked"; a list of a few keys
  // (a script's property, another page's change) keeps the date it has.
  if (gInternetConnection != nullptr) {
    const double lastCheck = gInternetConnection->GetLastUpdateCheck();
    gInternetConnection->ReadPreferences(&list);
    if (!UNetscape::HoldsLastUpdateCheck(list)) gInternetConnection->SetLastUpdateCheck(lastCheck);
  }
  if (fPanoLocationAssociations != nullptr) fPanoLocationAssociations->ReadPanoLocationAssociationsFromValueList(&list);

  unsigned char useInternetHelp = 0;
  if (list.GetBoolean(kHelpKeys, kUseInternetHelpKey, useInternetHelp))
    THelpButton::sUseInternetHelp = useInternetHelp != 0;
  list.Get(kHelpKeys, kInternetBaseKey, THelpButton::sInternetBase);
  list.Get(kHelpKeys, kLocalBaseKey, THelpButton::sLocalBase);
  list.Get(kHelpKeys, kExtensionKey, THelpButton::sExtension);

  if (gStarColours != nullptr) gStarColours->ReadFromValueList(&list);
  if (gPlanetColours != nullptr) gPlanetColours->ReadFromValueList(&list);
  // The user's time units (the built-in ones when the list holds none).
  TTimeStepControl::ReadTimeUnitsFromValueList(&list);
  // The toolbar's fields of view, named elevations and the settings its menus read.
  ReadToolbarPreferences(*this, list);

  // The full-view fisheye slides take the fisheye preference's lens into their mesh.
  TSlide::ForgetFisheyeMesh();
  CheckPreferences();
  // The lower subsystems' copies (time and formats of the application base, projection,
  // drawing, star images) follow the record.
  fPreferences.CopyToSubsystems(*this);
}

void TXApplication::GetPreferences(TValueList* list) {
  if (list != nullptr) ReadPrefsFromValueList(*list);

  // Set while the program runs; never carried to the next start.
  fPreferences.reserved10108_106 = false;
  fPreferences.reserved10108_107 = false;
  fPreferences.reserved10108_108 = false;
  fPreferences.reserved10108_109 = false;
  fPreferences.reserved10108_110 = false;
  fPreferences.reserved10108_111 = false;

  // The layout file holds the side panels' sizes; read last, it wins over the main list.
  fLayoutList = LoadPreferenceFile(kLayoutFileItem, false);
  fPreferences.layoutList = fLayoutList.get();
  if (fLayoutList != nullptr && fLayoutList->GetNumberOfEntries() > 0) {
    // The record takes a missing delta-T mode or night-viewing key as "the formula" and "off":
    // a layout file without them must not undo what the main list set.
    TValueList layout(fLayoutList.get());
    preferencekeynotes::NoteReadsOf(&layout, true);
    layout.fAcceptUnflaggedWrites = true;
    layout.fAllowNewEntries = true;
    SInt32 deltaTMode = 0;
    if (!layout.GetInt32(kGeneralKeys, kDeltaTModeKey, deltaTMode))
      layout.SetInt32(kGeneralKeys, kDeltaTModeKey, SInt32(fPreferences.deltaTMode), false);
    unsigned char night = 0;
    if (!layout.GetBoolean(kAdvancedKeys, kNightViewingKey, night))
      layout.SetBoolean(kAdvancedKeys, kNightViewingKey, fPreferences.nightViewing, false);
    fPreferences.ReadFromValueList(layout);
    fPreferences.CopyToSubsystems(*this);
  }
  fColumnList = LoadPreferenceFile(kColumnFileItem, true);
  fPreferences.columnList = fColumnList.get();
  fMovieList = LoadPreferenceFile(kMovieFileItem, true);
  fPreferences.movieList = fMovieList.get();

  // The page format: "Mac_" and the printing system's bytes.
  if (fKeyedDataFile == nullptr) return;
  SInt32 offset = 0, length = 0;
  LStream* stream = fKeyedDataFile->GetStreamForRead(kPageFormatType, kPageFormatID, offset, length);
  if (stream == nullptr) return;
  Handle pageFormat = nullptr;
  try {
    stream->SetMarker(offset, streamFrom_Start);
    const UInt32 tag = stream->ReadUInt32();
    if (length == kUnknownRecordLength) length = stream->GetLength() - offset;
    const SInt32 bytes = length - 4;
    if (tag == kPageFormatTag && bytes > 0) {
      pageFormat = NewHandle(bytes);
      if (pageFormat != nullptr && stream->ReadData(*pageFormat, bytes) != bytes) {
        DisposeHandle(pageFormat);
        pageFormat = nullptr;
      }
    }
  } catch (...) {
    if (pageFormat != nullptr) DisposeHandle(pageFormat);
    pageFormat = nullptr;
  }
  SetPageFormat(pageFormat);
}

void TXApplication::SetPageFormat(Handle pageFormat) {
  if (fPageFormat == pageFormat) return;
  if (fPageFormat != nullptr) DisposeHandle(static_cast<Handle>(fPageFormat));
  fPageFormat = pageFormat;
}

void TXApplication::AdoptKeyedDataFile(TKeyedDataFile* file) {
  if (fKeyedDataFile == file) return;
  delete fKeyedDataFile;
  fKeyedDataFile = file;
}

void TXApplication::AdoptLaunchList(TValueList* list) {
  fLaunchList.reset(list);
  fPreferences.launchList = fLaunchList.get();
}

TPanoLocationAssociation* TXApplication::GetPanoLocationAssociationObject() {
  if (fPanoLocationAssociations == nullptr) fPanoLocationAssociations = new TPanoLocationAssociation;
  return fPanoLocationAssociations;
}

void TXApplication::ReleasePreferenceObjects() {
  AdoptKeyedDataFile(nullptr);  // its destructor writes what was stored in it
  SetPageFormat(nullptr);
  delete fPanoLocationAssociations;
  fPanoLocationAssociations = nullptr;
}

void TXApplication::GetWindowLocations(TValueList& list) {
  TApplicationWindowPositions positions;
  for (int i = 0; i < kApplicationWindowPositionCount; ++i) positions[i] = fWindowPositions[i];
  ReadWindowLocations(list, positions);
  for (int i = 0; i < kApplicationWindowPositionCount; ++i) fWindowPositions[i] = positions[i];
}
