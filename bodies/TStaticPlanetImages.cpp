// Which surface image, picture or 3DS model a body is drawn with, and its distance
// spheres. Images and models are found by the body's English name.

#include <vector>

#include "bodies/PlanetFolders.h"
#include "bodies/TPlanetServices.h"
#include "bodies/TStaticPlanet.h"
#include "foundation/files/LFile.h"
#include "foundation/files/UAskUser.h"
#include "foundation/files/UFileUtilities.h"

namespace {

// String items for the questions AddUser3DSModel asks. A button's item number is also the answer
// compared with in FirstButtonChosen, so one constant serves both as label and as result.
constexpr SInt16 kQuestionStrings = 10030;
constexpr SInt16 kReplaceButton = 95;
constexpr SInt16 kReplaceModelText = 96;
constexpr SInt16 kReplaceModelExplanation = 97;
constexpr SInt16 kChooseFolderButton = 98;
constexpr SInt16 kTexturesText = 99;
constexpr SInt16 kTexturesExplanation = 100;
constexpr SInt16 kNoTexturesButton = 101;
constexpr SInt16 kTexturesFolderInstructions = 102;
constexpr SInt16 kNoTexturesText = 103;
constexpr SInt16 kNoTexturesExplanation = 104;
constexpr SInt16 kInstallButton = 105;
using UAskUser::kCautionAlert;

constexpr OSType k3DSFileType = 'x3DS';
constexpr SInt32 kSmallestPicture = 25;  // pixels a side
constexpr SInt32 kLargestPicture = 4000;

LStr255 SurfaceName(SInt16 item) { return LStr255(kSurfaceNameStrings, item); }

// Builds the cache key of one surface, the body's name and the surface's joined by a slash: body
// "Mars" with surface "X" gives "Mars/X".
LStr255 ImageNameWithin(const LStr255& body, const LString& surface) {
  LStr255 name(body);
  name += '/';
  name += surface;
  return name;
}

// The alert's answer for its first button (an item of the question list).
bool FirstButtonChosen(SInt32 answer, SInt16 firstButton) { return answer == firstButton; }

}  // namespace

// ---- images

TMipMappedTiledImage* TStaticPlanet::GetUserImage() const { return sUserImageCache.GetImage(GetEnglishName()); }

TMipMappedTiledImage* TStaticPlanet::GetNamedImage(const char* surfaceName) const {
  return sPlanetImageCache.GetImage(ImageNameWithin(GetEnglishName(), LStr255(surfaceName)));
}

// The flag from ChooseInitialSurface picks the form of the key. With a surface folder it is body
// and current surface; without one it is the body's name alone, and fCurrentSurfaceName plays no
// part.
TMipMappedTiledImage* TStaticPlanet::GetSurfaceImage() const {
  if (fHasSurfaceFolder) return sPlanetImageCache.GetImage(ImageNameWithin(GetEnglishName(), fCurrentSurfaceName));
  return sPlanetImageCache.GetImage(GetEnglishName());
}

// Tries the user's image (only while the user surface is the current one), then the body's own
// surface, then a generic picture. The last lookup is not tested, so callers can still get null.
TMipMappedTiledImage* TStaticPlanet::GetImage() const {
  TMipMappedTiledImage* image = nullptr;
  if (fCurrentSurfaceName == SurfaceName(kUserSurfaceItem)) image = GetUserImage();
  if (image == nullptr) image = GetSurfaceImage();
  if (image == nullptr) {
    const bool craft = fPlanetType == kSatelliteType || fPlanetType == kSpaceMissionType;
    image = sPlanetImageCache.GetImage(
        LStr255(kPlanetFileStrings, craft ? kGenericSatelliteImageItem : kGenericBodyImageItem));
  }
  return image;
}

// The default name is taken without a lookup. The alternative is taken only when the cache has an
// image for it; otherwise the current surface stays as it was.
void TStaticPlanet::SetToDefaultSurfaceImage(bool alternative) {
  if (!alternative) {
    fCurrentSurfaceName = SurfaceName(kDefaultSurfaceItem);
    return;
  }
  const LStr255 surface = SurfaceName(kAlternativeSurfaceItem);
  if (sPlanetImageCache.GetImage(ImageNameWithin(GetEnglishName(), surface)) != nullptr) {
    fCurrentSurfaceName = surface;
  }
}

// A body without a surface folder falls back to the default for any name but the user surface. In
// the other cases check decides: false stores the name unseen, true keeps the old surface when no
// image is found.
void TStaticPlanet::SetCurrentSurfaceName(const LStr255& name, bool check) {
  if (!fHasSurfaceFolder && name != SurfaceName(kUserSurfaceItem)) {
    SetToDefaultSurfaceImage(false);
  } else if (!check || sPlanetImageCache.GetImage(ImageNameWithin(GetEnglishName(), name)) != nullptr) {
    fCurrentSurfaceName = name;
  }
}

void TStaticPlanet::ChooseInitialSurface() {
  if (sUserImageCache.GetImage(GetEnglishName()) != nullptr) {
    fCurrentSurfaceName = SurfaceName(kUserSurfaceItem);
  } else {
    SetToDefaultSurfaceImage(false);
  }
  // The folder is inferred from the default surface: if "<body>/<default>" yields an image, later
  // lookups use two-part keys. Setting the flag last does no harm, because neither branch above
  // reads it.
  fHasSurfaceFolder = sPlanetImageCache.GetImage(ImageNameWithin(GetEnglishName(), SurfaceName(kDefaultSurfaceItem))) != nullptr;
}

bool TStaticPlanet::ShouldDrawAsFlatPict() {
  if (fPlanetType != kSatelliteType && fPlanetType != kSpaceMissionType) return false;
  // This call must come before the tests below, since loading the model is what sets
  // fHasUser3DSModel and fGeneric3DSModel. From here the ranking is user model, user image, then
  // the supplied model.
  if (!Has3DSModel()) return true;
  if (fHasUser3DSModel) return false;
  if (GetUserImage() != nullptr) return true;
  // Load3DSModel already turns down a generic model when an image exists, so this catches an image
  // that became available after the model was loaded.
  return fGeneric3DSModel && GetSurfaceImage() != nullptr;
}

bool TStaticPlanet::NewPictOk(const LFile& file) {
  TPlanetServices& services = TPlanetServices::Get();
  SInt32 width = 0;
  SInt32 height = 0;
  if (!services.GetPictureBounds(file, width, height)) return false;
  // Both limits are inclusive and both sides must pass: 4000 by 25 is accepted, 4001 by 100 is
  // refused with a beep. A file whose bounds cannot be read is refused silently above.
  const auto inRange = [](SInt32 v) { return v >= kSmallestPicture && v <= kLargestPicture; };
  if (inRange(width) && inRange(height)) return true;
  services.SysBeep();
  return false;
}

// ---- 3DS models

LStr255 TStaticPlanet::Get3DSModelFileName() const {
  LStr255 name = GetEnglishName();
  name += LStr255(kModelFileStrings, kModelExtensionItem);
  return name;
}

bool TStaticPlanet::Has3DSModel() {
  // Returning before Load3DSModel leaves f3DSModelLooked unset, so the lookup is not used up on a
  // machine without OpenGL.
  if (!TPlanetServices::Get().OpenGLAvailableOnMachine()) return false;
  return Load3DSModel();
}

// The order of the operands matters: Has3DSModel may run the lookup that sets the flag read after
// it.
bool TStaticPlanet::Has3DSUserModel() { return Has3DSModel() && fHasUser3DSModel; }

bool TStaticPlanet::Load3DSModel() {
  // The search runs once and failure is remembered too: looked with a null pointer means no model.
  // To search again, f3DSModelLooked must first be cleared, as AddUser3DSModel does.
  if (f3DSModelLooked) return f3DSModel != nullptr;
  f3DSModelLooked = true;
  fHasUser3DSModel = false;
  fGeneric3DSModel = false;
  const LStr255 english = GetEnglishName();
  // Without a name the file name would be the bare extension.
  if (english.Length() == 0) return false;

  TPlanetServices& services = TPlanetServices::Get();
  const LStr255 modelName = Get3DSModelFileName();
  const LStr255 modelsFolderName(kPlanetFileStrings, kModelsFolderItem);
  LFile folder;
  LFile file;
  bool found = false;

  // The preferences folder is searched first, so a model the user installed wins over one in the
  // data folder.
  if (GetProgramFolder(kPreferencesFolder, modelsFolderName, folder) &&
      GetFileInFolder(folder, modelName, file)) {
    found = true;
    fHasUser3DSModel = true;
  } else if (GetProgramFolder(kDataFolder, modelsFolderName, folder)) {
    // The model of this kind of body by name, the model by name, then a generic model.
    LStr255 typed;
    // Putting the type code before the name lets two bodies of the same name but different kinds
    // have separate models.
    services.ObjectType2String(GetObjectTypeID(), typed);
    typed += '_';
    typed += modelName;
    found = GetFileInFolder(folder, typed, file) || GetFileInFolder(folder, modelName, file);
    if (!found) {
      // Zero means the kind has no generic model, which is the case for planets, moons and space
      // missions among others.
      SInt16 generic = 0;
      if (fPlanetType == kSatelliteType) {
        // Only the first prefix.Length() characters are compared, ignoring case. The length test
        // keeps the comparison inside a shorter name, and the test for an empty prefix stops it
        // from matching every satellite.
        const LStr255 prefix(kPlanetFileStrings, kStationNamePrefixItem);
        const bool station =
            prefix.Length() > 0 && english.Length() >= prefix.Length() &&
            LString::CompareIgnoringCase(english.ConstTextPtr(), prefix.ConstTextPtr(), prefix.Length(),
                                         prefix.Length()) == 0;
        generic = station ? kStationModelItem : kGenericSatelliteModelItem;
      } else if (fPlanetType == kAsteroidType) {
        generic = kGenericAsteroidModelItem;
      } else if (fPlanetType == kCometType) {
        generic = kGenericCometModelItem;
      }
      if (generic != 0 && GetFileInFolder(folder, LStr255(kPlanetFileStrings, generic), file)) {
        found = true;
        fGeneric3DSModel = true;
      }
    }
  }
  // A body with an image of its own is not drawn with a generic model.
  if (fGeneric3DSModel && (GetSurfaceImage() != nullptr || GetUserImage() != nullptr)) return false;
  if (!found) return false;

  // Stays zero unless the registry reports a size; the scale is then left alone and no division by
  // zero occurs. For a radius of 1,000,000 metres and a size of 500 the scale becomes 2000.
  double size = 0.0;
  LStr255 registeredName;
  T3DSModel* model = services.Get3DSModel(this, file, false, fHasUser3DSModel, size, registeredName);
  if (model == nullptr) return false;
  f3DSModel = model;
  // Kept because DeleteUser3DSModel must hand this same name back to Remove3DSModel.
  f3DSModelName = registeredName;
  // The model's units become metres of the body's radius.
  if (size > 0.0) f3DSModelScale = fRadius * kMetresPerAU / size;
  return true;
}

void TStaticPlanet::AddUser3DSModel() {
  TPlanetServices& services = TPlanetServices::Get();
  const LStr255 english = GetEnglishName();

  // Replacing is confirmed only when a user model really loads; any answer but the first button
  // leaves everything unchanged.
  if (Has3DSUserModel()) {
    LStr255 text(kQuestionStrings, kReplaceModelText);
    text.ReplaceArg(1, english);
    LStr255 explanation(kQuestionStrings, kReplaceModelExplanation);
    explanation.ReplaceArg(1, LStr255(kQuestionStrings, kReplaceButton));
    const SInt32 answer = UAskUser::AskUser(kCautionAlert, kQuestionStrings, text, explanation, kReplaceButton,
                                            UAskUser::kStandardButton, UAskUser::kNoButton, nullptr);
    if (!FirstButtonChosen(answer, kReplaceButton)) return;
  }

  LFile modelFile;
  // The new file is picked before the old model is removed, so cancelling here keeps the installed
  // one.
  if (!services.GetFileToOpen(k3DSFileType, modelFile)) return;
  // Must precede the copying below: it also clears away the texture folder named after the body,
  // which is where the new textures go.
  DeleteUser3DSModel();

  const LStr255 modelsFolderName(kPlanetFileStrings, kModelsFolderItem);
  const SInt32 withTextures = UAskUser::AskUser(
      kCautionAlert, kQuestionStrings, LStr255(kQuestionStrings, kTexturesText),
      LStr255(kQuestionStrings, kTexturesExplanation), kChooseFolderButton, kNoTexturesButton,
      UAskUser::kNoButton, nullptr);
  if (FirstButtonChosen(withTextures, kChooseFolderButton)) {
    LFile texturesFolder;
    if (!services.ChooseFolder(LStr255(kQuestionStrings, kTexturesFolderInstructions), texturesFolder)) return;
    std::vector<LFile> items;
    texturesFolder.GetChildren(items);
    // Textures must lie directly in the chosen folder. An empty folder, or one with even a single
    // subfolder, leads to the question whether to install the model without them.
    bool hasFolders = false;
    for (const LFile& item : items) hasFolders = hasFolders || item.RepresentsFolder();
    if (!items.empty() && !hasFolders) {
      LFile modelsFolder;
      if (!GetProgramFolder(kPreferencesFolder, modelsFolderName, modelsFolder, true)) return;
      LFile destination(modelsFolder);
      // The folder bears the body's English name, by which DeleteUser3DSModel later finds it.
      destination.AppendRelativePath(PathComponent(english), LFile::kCreateFolder);
      if (!destination.RepresentsFolder()) return;
      if (!UFileUtilities::CopyEntireFolderTree(texturesFolder, destination)) return;
    } else {
      const SInt32 answer = UAskUser::AskUser(
          kCautionAlert, kQuestionStrings, LStr255(kQuestionStrings, kNoTexturesText),
          LStr255(kQuestionStrings, kNoTexturesExplanation), kInstallButton, UAskUser::kStandardButton,
          UAskUser::kNoButton, nullptr);
      if (!FirstButtonChosen(answer, kInstallButton)) return;
    }
  }

  LFile modelsFolder;
  if (!GetProgramFolder(kPreferencesFolder, modelsFolderName, modelsFolder, true)) return;
  LFile destination(modelsFolder);
  destination.AppendRelativePath(PathComponent(Get3DSModelFileName()));
  if (UFileUtilities::DuplicateFile(modelFile, destination) != noErr) return;
  // Without this Load3DSModel would repeat its remembered answer and never see the new file.
  f3DSModelLooked = false;
  // A file the registry cannot load is taken out again, along with its textures.
  if (!Load3DSModel()) DeleteUser3DSModel();
}

void TStaticPlanet::DeleteUser3DSModel() {
  TPlanetServices& services = TPlanetServices::Get();
  const LStr255 english = GetEnglishName();
  LFile modelsFolder;
  // With no models folder there is nothing on disk to remove, so only the flag is cleared.
  if (!GetProgramFolder(kPreferencesFolder, LStr255(kPlanetFileStrings, kModelsFolderItem), modelsFolder)) {
    fHasUser3DSModel = false;
    return;
  }
  LFile modelFile;
  if (GetFileInFolder(modelsFolder, Get3DSModelFileName(), modelFile)) {
    if (!services.MoveToTrash(modelFile)) modelFile.Delete();
    // Pointer and lookup flag are reset only when the registry lets the model go; the next lookup
    // may then find a model in the data folder. Otherwise the body keeps using the registered
    // model.
    if (f3DSModel != nullptr && services.Remove3DSModel(this, f3DSModelName)) {
      f3DSModel = nullptr;
      f3DSModelLooked = false;
    }
  }
  fHasUser3DSModel = false;

  LFile textures;
  if (english.Length() == 0 || !GetFileInFolder(modelsFolder, english, textures)) return;
  if (services.DeleteFolderTree(textures)) return;
  // The folder stays: it takes the first free name "<body> n" so that a new model's
  // textures do not mix with it.
  for (long n = 1; n < 10000; ++n) {
    // For a body "Io" this tries "Io 1", then "Io 2" if that is taken, up to 9999. If none is free
    // the folder keeps its name.
    LStr255 newName(english);
    newName += ' ';
    newName.Append(n);
    // Characters start at index 1 in a length-prefixed string. A slash would read as a path
    // separator and a zero byte as the end of the name, so "A/B 1" becomes "A_B 1". This comes
    // before the probe so that the name tested is the one used.
    for (UInt8 i = 1; i <= newName.Length(); ++i) {
      if (newName[i] == '/' || newName[i] == 0) newName[i] = '_';
    }
    LFile probe;
    if (!GetFileInFolder(modelsFolder, newName, probe)) {
      textures.RenameFile(newName);
      return;
    }
  }
}

// ---- distance spheres

TDistanceSpheresList* TStaticPlanet::GetDistanceSpheresList() {
  // Made on first request. The service may return null, in which case the next call tries again.
  if (!fDistanceSpheres) {
    fDistanceSpheres.reset(TPlanetServices::Get().NewDistanceSpheresList());
    if (fDistanceSpheres) fDistanceSpheres->Init(this);
  }
  return fDistanceSpheres.get();
}

// The caller gives the item up: without a list it is deleted here, so the pointer must not be
// relied on after the call.
void TStaticPlanet::AddSphere(TDistanceSphereItem* item) {
  if (item == nullptr) return;
  TDistanceSpheresList* list = GetDistanceSpheresList();
  if (list == nullptr) {
    delete item;  // nowhere to keep it
    return;
  }
  list->AddItem(item);
}

void TStaticPlanet::DeleteSphere(TDistanceSphereItem* item) {
  // Tests the member instead of calling GetDistanceSpheresList, so that a deletion does not create
  // an empty list.
  if (item == nullptr || !fDistanceSpheres) return;
  fDistanceSpheres->DeleteItem(item);
}
