// The preferences file as the program's start reads and applies it: the input is written as
// the user's preferences file, read as the start reads it (TXApplication::
// ReadPreferencesValueList) and applied (GetPreferences, which every holder of preferences
// reads from: the record, the time units, the toolbar's fields of view and elevations, the
// star and planet colours, the help settings). A text the reader refuses ends the start
// (after its alert; the unit tests cover that ending) and is passed over here.
//
// Then every preference is applied again as each change in the preferences window applies
// them: the lists a preferences list carries must come out as they were (reading a list
// replaces it). A count in the file that drives a loop past what the file holds shows as an
// input that never ends: run with -timeout.
//
// Between inputs the program's static lists are emptied and the preferences folder is
// cleared, as at a first start.

#include <cstdlib>
#include <filesystem>
#include <memory>
#include <string>

#include "FuzzSupport.h"
#include "app/Editions.h"
#include "app/TAppPreferencesDialogServices.h"
#include "app/TXApplication.h"
#include "document/TSituation.h"
#include "document/UOptions.h"
#include "foundation/files/LFile.h"
#include "foundation/strings/LString.h"
#include "foundation/system/TApplicationBase.h"
#include "foundation/system/TProduct.h"
#include "foundation/system/TTimer.h"
#include "foundation/valuelists/TValueList.h"
#include "layers/solar_system/TPlanetColours.h"
#include "layers/stars/TStarColours.h"
#include "panels/time/TTimeStepControl.h"
#include "panels/toolbar/TFieldPopupHelper.h"
#include "panels/toolbar/TLocationDisplay.h"
#include "platform/LException.h"
#include "render/LWindow.h"
#include "render/TOpenGLTexture.h"

namespace fs = std::filesystem;

namespace {

struct World {
  World() {
    const std::string& scratch = fuzzsupport::ScratchFolder();  // the preferences folder's parent
    setenv("SDL_VIDEODRIVER", "offscreen", 0);
    setenv("CORVANTIS_RESOURCES", CORVANTIS_SOURCE_DIR "/resources", 1);
    fs::create_directories(scratch + "/data");
    setenv("CORVANTIS_DATA", (scratch + "/data").c_str(), 1);
    LWindow::sMakeSystemWindows = false;
    TXApplication::sSafeStartWait = 0;
    TXApplication::SetupEnvironment();
    // The memory figures and the texture budget sized from them, as the program's start has
    // them before the checks of the hardware ask for them.
    if (gLogicalBytesOfRAM == 0 || gPhysicalBytesOfRAM == 0) MeasureMemorySizes();
    TOpenGLTexture::SetupGarbageCollector();
    if (!UOptions::CacheFolders()) std::abort();
    TProduct::SetProduct(MakeEditionProfile('p').release());
    if (gTimer == nullptr) gTimer = new TTimer;
    TSituation::SetupToolboxStatics();
    gStarColours = new TStarColours;
    gPlanetColours = new TPlanetColours;
    fApp = std::make_unique<TXApplication>();
    gXApplication = fApp.get();
    LFile file;
    UOptions::LocatePreferenceFile(LStr255(kPreferenceFileNames, kMainPreferencesFileItem), file, true);
    file.GetFileSystemPath(fPath);
    fFolder = fs::path(fPath).parent_path();
  }
  std::unique_ptr<TXApplication> fApp;
  std::string fPath;  // the user's preferences file
  fs::path fFolder;
};

struct Sizes {
  long units;
  std::size_t fields, elevations;
  bool operator==(const Sizes&) const = default;
};

Sizes ListSizes() {
  return {long(TTimeStepControl::sTimeUnitList.GetCount()), TFieldPopupHelper::sFieldList.size(),
          TLocationDisplay::sElevationList.size()};
}

void ClearStaticLists() {
  TTimeStepControl::ClearTimeUnits();
  TFieldPopupHelper::sFieldList.clear();
  TLocationDisplay::sElevationList.clear();
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
  static World world;
  if (size > fuzzsupport::kMaximumInput) return 0;
  ClearStaticLists();
  std::error_code ignored;
  for (const auto& entry : fs::directory_iterator(world.fFolder, ignored)) fs::remove_all(entry.path(), ignored);
  fuzzsupport::WriteFile(world.fPath, data, size);

  LFile file(world.fPath);
  try {
    std::unique_ptr<TValueList> readable(TValueList::File2ValueList(file, true));
  } catch (const LException&) {
    return 0;  // the start ends after its alert
  }
  TXApplication& application = *world.fApp;
  application.ReadPreferencesValueList();
  application.FactoryDefaultPrefs(false);
  application.GetPreferences(application.GetStartPreferences());
  const Sizes applied = ListSizes();

  TAppPreferencesDialogServices services;
  TValueList change(1, 2);
  change.SetBoolean(10070, 45, application.GetPreferences().askToSaveChanges, 0);
  services.ReadPrefsFromValueList(change);
  if (!(ListSizes() == applied)) std::abort();  // applying the preferences again changed the lists
  return 0;
}
