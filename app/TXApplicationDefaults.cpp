// The factory state of the application's preferences: the record, every other holder of user
// preferences, and the factory copies of a few user files.

#include <memory>

#include "scene/TPluginHost.h"
#include "selection/TChooserAtom.h"
#include "app/TXApplication.h"
#include "analysis/hr_diagram/THRDiagramPrefs.h"
#include "document/UOptions.h"
#include "foundation/files/LFile.h"
#include "foundation/files/UFileUtilities.h"
#include "foundation/strings/LString.h"
#include "foundation/system/TProduct.h"
#include "foundation/valuelists/TValueList.h"
#include "internet/UNetscape.h"
#include "layers/TLHList.h"
#include "plugins/THUDPlugin.h"
#include "render/TStarDrawer.h"
#include "scene/TScene.h"
#include "ui/controls/THelpButton.h"

namespace {

constexpr SInt16 kFieldOfViewFileItem = 5, kSecondDocumentItem = 6, kDefaultDocumentItem = 8;
constexpr SInt16 kFolderStrings = 5001;
constexpr SInt16 kDocumentFolderItem = 6, kFactoryFolderItem = 7;
constexpr SInt16 kExtensionStrings = 10063, kDocumentSuffixItem = 1;
constexpr SInt16 kVariationStrings = 10040, kVariationFileItem = 2;
constexpr SInt16 kHelpStrings = 9600, kLocalHelpBaseItem = 4, kHelpExtensionItem = 6;
constexpr SInt16 kURLStrings = 10031, kInternetHelpBaseItem = 8;

// The file of that name in the data folder's factory folder; false when there is none.
bool FactoryFile(const LStr255& name, LFile& outFile) {
  if (name.Length() == 0) return false;
  return UOptions::CreateLFile(TFolderModel::kDataLocation, LStr255(kFolderStrings, kFactoryFolderItem), name,
                               outFile, false) == noErr;
}

// Copies the factory file of that name into the edition's preferences folder: when asked to
// replace it, or when the preferences folder has none.
void CopyFactoryFileToPreferences(const LStr255& name, bool replace) {
  LFile source;
  if (!FactoryFile(name, source)) return;
  LFile target;
  const bool exists = UOptions::LocatePreferenceFile(name, target, false) == noErr;
  if (target.IsPathEmpty() || (exists && !replace)) return;
  if (exists) target.Delete();
  UFileUtilities::DuplicateFile(source, target);
}

}  // namespace

void TXApplication::FactoryDefaultPrefs(bool forced) {
  const TProduct* product = TProduct::GetProduct(true);

  // The record: the general factory values (which begin by forbidding the maximum zoom-out)
  // and the star images of the factory set.
  TStarDrawer::DumpStarImages();
  fPreferences.SetFactoryValues(*product);
  FactoryDefaultEphemerisGeneratorPrefs();
  THRDiagramPrefs::GetInstance().FactoryDefaultPrefs();

  if (fLayerHandlerList != nullptr) fLayerHandlerList->FactoryDefaultPrefs();
  if (gPlugins != nullptr) gPlugins->FactoryDefaultPrefs();
  // The box under the controller's mouse shows on the render machines only once asked.
  THUDPlugin::sShowHUDOnRenderMachines = false;
  if (gInternetConnection != nullptr) gInternetConnection->FactoryDefaultPrefs();

  THelpButton::sUseInternetHelp = true;
  THelpButton::sLocalBase.Assign(kHelpStrings, kLocalHelpBaseItem);
  THelpButton::sInternetBase.Assign(kURLStrings, kInternetHelpBaseItem);
  THelpButton::sExtension.Assign(kHelpStrings, kHelpExtensionItem);

  // The option sets: factory into the defaults, the defaults into the scrap and the scrap
  // into the default files, then into the active sky.
  if (gOptions != nullptr) {
    gOptions->FactoryDefaults2Default();
    gOptions->Default2Scrap();
    gOptions->Scrap2DefaultFiles(UOptions::kBothGroups);
    if (TScene* scene = TScene::GetActiveScene(); scene != nullptr && scene->GetSituation() != nullptr)
      gOptions->Scrap2Situation(scene->GetSituation(), true);
  }

  // The factory copies of the user's files.
  const LStr255 suffix(kExtensionStrings, kDocumentSuffixItem);
  {
    LStr255 name(kPreferenceFileNames, kDefaultDocumentItem);
    name.Append(suffix);
    LFile source, target;
    if (FactoryFile(name, source)) {
      UOptions::CreateLFile(TFolderModel::kDataLocation, LStr255(kFolderStrings, kDocumentFolderItem), name, target,
                            false);
      if (!target.IsPathEmpty() && (forced || !target.FileOrFolderExists())) {
        if (target.FileOrFolderExists()) target.Delete();
        UFileUtilities::DuplicateFile(source, target);
      }
    }
  }
  {
    LStr255 name(kPreferenceFileNames, kSecondDocumentItem);
    name.Append(suffix);
    CopyFactoryFileToPreferences(name, forced);
  }
  {
    // The start file: like the second document, copied when the preferences folder has none.
    LStr255 name;
    product->GetStartFileString(name);
    CopyFactoryFileToPreferences(name, forced);
  }
  CopyFactoryFileToPreferences(LStr255(kVariationStrings, kVariationFileItem), forced);
  // The field-of-view indicators are the user's own list: never replaced.
  CopyFactoryFileToPreferences(LStr255(kPreferenceFileNames, kFieldOfViewFileItem), false);

  product->DoFactoryDefaults(fPreferences);

  // The shipped preferences file wins over the constants and the edition's changes.
  LFile overlayFile;
  if (FactoryFile(LStr255(kPreferenceFileNames, kMainPreferencesFileItem), overlayFile)) {
    std::unique_ptr<TValueList> overlay;
    try {
      overlay.reset(TValueList::File2ValueList(overlayFile, true));
    } catch (...) {
      overlay.reset();  // a file that does not parse leaves the record as it is
    }
    if (overlay != nullptr) fPreferences.ReadFromValueList(*overlay);
  }

  // The lower subsystems' copies follow the record.
  fPreferences.CopyToSubsystems(*this);
}

void TXApplication::FactoryDefaultEphemerisGeneratorPrefs() {
  // A working copy of the record (the preference dialog's) may still point at the previous
  // list: it is kept until the application goes.
  if (fEphemerisColumns != nullptr) fRetiredEphemerisColumns.push_back(std::move(fEphemerisColumns));
  fEphemerisColumns = std::make_unique<TChooserAtomList>();
  TPreferences::FillFactoryEphemerisColumns(*fEphemerisColumns, *TProduct::GetProduct(true));
  fPreferences.ephemerisColumns = fEphemerisColumns.get();
}
