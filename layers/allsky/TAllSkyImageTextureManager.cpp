/*
 * Takes tiles from request to display, with the tile name as the key of each map.
 * AddPendingTexture enters an empty texture among the loaded tiles and notes the request; in a
 * later drawing pass LoadPendingTextures has DoLoadTexture read the file, and once no request is
 * left the whole batch fades in. GetTexture can hand a tile out during that time, because it draws
 * with its substitute until then. The two texture maps own their textures, while substitutes and
 * the recently loaded list only point into them, so a loaded tile has to leave through
 * RemoveLoadedTexture.
 */
#include "layers/allsky/TAllSkyImageTextureManager.h"

#include <algorithm>
#include <cstdio>
#include <cstring>
#include <filesystem>

#include "bodies/TPlanetDisplay.h"
#include "foundation/files/LFile.h"
#include "foundation/system/TTimer.h"
#include "foundation/strings/LString.h"
#include "layers/allsky/TAllSkyImageLH.h"
#include "layers/allsky/TAllSkyImageOptions.h"
#include "layers/allsky/TAllSkyImageTexture.h"
#include "render/TOpenGLDrawer.h"
#include "platform/Folders.h"
#include "render/TSkyDrawingServices.h"

char TAllSkyImageTextureManager::sTextureFileName[16] = "C01F0T0000";

namespace {

constexpr SInt32 kMirroredRepeat = 0x8370;  // GL_MIRRORED_REPEAT

// The quality of the handler's default option set; 2 without either.
UInt32 DefaultQuality() {
  TAllSkyImageLH* handler = TAllSkyImageLH::sSingleInstance;
  if (handler == nullptr) return 2;
  TLayerOptions* scrap = nullptr;
  TLayerOptions* defaults = nullptr;
  handler->GetSettings(&scrap, &defaults);
  const auto* options = dynamic_cast<TAllSkyImageOptions*>(defaults);
  return options != nullptr ? options->fTextureQuality : 2;
}

// 0..19 as two characters: "1" and the units above 9, "0" and the digit otherwise.
void WriteTwoDigits(char* out, int value) {
  value = std::clamp(value, 0, 19);
  out[0] = value > 9 ? '1' : '0';
  out[1] = char('0' + (value > 9 ? value - 10 : value));
}

}  // namespace

TAllSkyImageTextureManager::TAllSkyImageTextureManager() = default;

TAllSkyImageTextureManager::~TAllSkyImageTextureManager() {
  for (auto& [name, texture] : fLoadedTiles) delete texture;
  for (auto& [name, texture] : fPermanentTiles) delete texture;
}

char* TAllSkyImageTextureManager::GetTextureFileName(int tilesPerSide, int face, int x, int y) {
  char* name = sTextureFileName;
  name[0] = 'C';
  WriteTwoDigits(name + 1, tilesPerSide);
  name[3] = 'F';
  // One character at most, so that the coordinates stay at the fixed positions the texture's
  // constructor reads.
  name[4] = char('0' + std::clamp(face, 0, 9));
  name[5] = 'T';
  WriteTwoDigits(name + 6, x);
  WriteTwoDigits(name + 8, y);
  name[10] = '\0';
  return name;
}

TAllSkyImageTexture& TAllSkyImageTextureManager::NullTexture() {
  static TAllSkyImageTexture* sNullTexture = new TAllSkyImageTexture(nullptr);  // lives until the program ends
  return *sNullTexture;
}

TAllSkyImageTexture* TAllSkyImageTextureManager::GetTexture(const char* name) {
  auto found = fPermanentTiles.find(name);
  if (found == fPermanentTiles.end()) {
    found = fLoadedTiles.find(name);
    if (found == fLoadedTiles.end()) return &NullTexture();
  }
  // Only textures found in a map are stamped; the shared null texture is returned above without
  // it.
  found->second->fLastUsed = TTimer::Seconds();
  return found->second;
}

void TAllSkyImageTextureManager::AddPendingTexture(TScene* scene, int tilesPerSide, int face, int x, int y) {
  TPlanetScene* planetScene = TSkyDrawingServices::Get().GetPlanetScene(scene);
  AddPendingTexture(planetScene != nullptr ? planetScene->GetFrameStamp() : 0, tilesPerSide, face, x, y);
}

void TAllSkyImageTextureManager::AddPendingTexture(SInt32 drawSerial, int tilesPerSide, int face, int x, int y) {
  if (fNoNewRequests) return;
  // The copy is needed because the name buffer is shared and the next GetTextureFileName call
  // rewrites it.
  const std::string name = GetTextureFileName(tilesPerSide, face, x, y);
  if (fPendingLoads.count(name) != 0 || fPermanentTiles.count(name) != 0 || fLoadedTiles.count(name) != 0) return;
  // The serial is kept so that LoadPendingTextures can tell the requesting pass from a later one.
  fPendingLoads[name] = drawSerial;
  auto* texture = new TAllSkyImageTexture(name.c_str());
  texture->fLastUsed = TTimer::Seconds();
  // Entered before it has an image, so GetTexture finds it at once and a second request for the
  // same name is turned away above.
  fLoadedTiles[name] = texture;
  FindAlternateTexture(texture);
}

void TAllSkyImageTextureManager::FindAlternateTexture(TAllSkyImageTexture* texture) {
  texture->fSubstitute = &NullTexture();
  texture->fSubstituteTilesPerSide = texture->fTilesPerSide;
  if (texture->fTilesPerSide <= 1) {
    // A level-1 face has nothing coarser, so the permanent texture of its own name serves. For a
    // face just entered by AddPermanentTexture that is the face itself.
    if (auto found = fPermanentTiles.find(texture->fName); found != fPermanentTiles.end())
      texture->fSubstitute = found->second;
    return;
  }
  int n = texture->fTilesPerSide;
  int x = texture->fX;
  int y = texture->fY;
  while (true) {
    // Halving the level and both coordinates gives the tile that covers this one. C08F3T0507 tries
    // C04F3T0203, then C02F3T0101, then C01F3T0000.
    n /= 2;
    x /= 2;
    y /= 2;
    char name[48];
    std::snprintf(name, sizeof(name), "C%02dF%cT%02d%02d", n, texture->GetFaceCharacter(), x, y);
    texture->fSubstituteTilesPerSide = n;
    if (auto found = fLoadedTiles.find(name); found != fLoadedTiles.end()) {
      texture->fSubstitute = found->second;
      return;
    }
    if (auto found = fPermanentTiles.find(name); found != fPermanentTiles.end()) {
      texture->fSubstitute = found->second;
      return;
    }
    // Level 1 was the last candidate. The level recorded for the substitute goes back to the
    // tile's own, since no coarser tile stands in.
    if (n < 2) {
      texture->fSubstitute = &NullTexture();
      texture->fSubstituteTilesPerSide = texture->fTilesPerSide;
      return;
    }
  }
}

void TAllSkyImageTextureManager::AddPermanentTexture(TAllSkyImageTexture* texture) {
  auto& slot = fPermanentTiles[texture->fName];
  if (slot != nullptr && slot != texture) delete slot;
  slot = texture;
  // Has to follow the assignment to the slot: the search looks a face up in the permanent map and
  // finds it there.
  FindAlternateTexture(texture);
}

bool TAllSkyImageTextureManager::SetImageRootDirectory(const char* root) {
  std::string path;
  const std::string given = root != nullptr ? root : "";
  if (given.empty() || given.front() != '/') path += '/';
  path += given;
  if (given.empty() || given.back() != '/') path += '/';
  path += "C01";
  // Checked on the local string, so a refusal leaves the old path in place. A root without slashes
  // gains five characters, "/", "/" and "C01", so 26 characters still fit and 27 do not.
  if (path.size() > sizeof(fFolderPath) - 1) return false;
  std::memcpy(fFolderPath, path.c_str(), path.size() + 1);
  return true;
}

bool TAllSkyImageTextureManager::SetTileExtension(const char* extension) {
  const std::size_t length = extension != nullptr ? std::strlen(extension) : 0;
  if (length > sizeof(fTileExtension) - 1) return false;
  // The extra byte copies the terminator. A null extension clears the stored one.
  std::memcpy(fTileExtension, extension != nullptr ? extension : "", length + 1);
  return true;
}

void TAllSkyImageTextureManager::LoadPermanentTextures() {
  for (int face = 0; face < 6; ++face) {
    const std::string name = GetTextureFileName(1, face, 0, 0);
    auto* texture = new TAllSkyImageTexture(name.c_str());
    // The texture is in no map yet, so a face that fails to load can simply be deleted and the
    // loop goes on with the next.
    if (!DoLoadTexture(name.c_str(), texture, true, DefaultQuality())) {
      delete texture;
      continue;
    }
    texture->fLastUsed = TTimer::Seconds();
    // GetTextureID uses a texture's own image only at a fade level above 0, so the faces are set
    // fully on here.
    texture->fFadeIn.SetBooleanImmediate(true);
    AddPermanentTexture(texture);
  }
}

float TAllSkyImageTextureManager::LoadReduction(UInt32 quality, bool permanent) {
  if (permanent && quality == 3) return 2.0f;
  switch (quality) {
    case 1: return 4.0f;
    case 2: return 2.0f;
    case 3: return 1.0f;
    default: return 0.0f;
  }
}

bool TAllSkyImageTextureManager::DoLoadTexture(const char* name, TAllSkyImageTexture* texture, bool permanent,
                                               UInt32 quality) {
  // The level folder of the tile: the two characters after the path's last "C".
  std::string folder = fFolderPath;
  // Searching from the end leaves a capital C in the root alone: "/Charts/C01" becomes
  // "/Charts/C08" for C08F3T0507. The change is made to a copy, so fFolderPath keeps its "C01".
  if (const std::size_t c = folder.rfind('C'); c != std::string::npos && c + 2 < folder.size() + 1 &&
                                               std::strlen(name) >= 3) {
    folder[c + 1] = name[1];
    folder[c + 2] = name[2];
  }
  std::string path = GetDataFolderPath() + folder + "/" + name;
  // The extension may be stored with or without its dot: "jpg" and ".jpg" give the same path.
  if (fTileExtension[0] != '.') path += ".";
  path += fTileExtension;
  std::error_code error;
  // The error_code form reports a failed lookup as false instead of throwing, and the texture has
  // not been touched yet.
  if (!std::filesystem::is_regular_file(path, error)) return false;
  LFile file(path);
  texture->SetImageFile(file);
  texture->SetLoadReduction(LoadReduction(quality, permanent));
  texture->SetCollectable(!permanent);
  texture->SetLoadMipmaps(TTexture::DetectFileType(file, nullptr, nullptr) == TTexture::kTextureFileDDS);
  if (TOpenGLDrawer::sMirroredRepeatTexturesAvailable) texture->SetWrapMode(kMirroredRepeat);
  if (!texture->Load(false) || !texture->HasOwnImage()) return false;
  if (permanent) TOpenGLTexture::sGarbageCollector.StopGarbageCollecting(texture);
  if (!permanent) {
    // Tiles marked for removal that the last frame did not use go now.
    for (auto it = fLoadedTiles.begin(); it != fLoadedTiles.end();) {
      // Taken before the removal, which erases the entry and invalidates its iterator. The texture
      // just loaded is exempt, since the caller goes on to use it.
      auto next = std::next(it);
      if (it->second->fDumped && fInUseNames.count(it->first) == 0 && it->second != texture) RemoveLoadedTexture(it);
      it = next;
    }
  }
  return true;
}

void TAllSkyImageTextureManager::RemoveLoadedTexture(std::map<std::string, TAllSkyImageTexture*>::iterator it) {
  TAllSkyImageTexture* gone = it->second;
  // Pointers to the texture are cleared before it is deleted. A tile that loses its substitute
  // this way gets texture 0 from GetTextureID until its own image fades in; no other substitute is
  // looked for here.
  for (auto& [name, texture] : fLoadedTiles)
    if (texture->fSubstitute == gone) texture->fSubstitute = nullptr;
  // Otherwise LoadPendingTextures would start a fade on a deleted texture when the batch
  // completes.
  std::erase(fRecentlyLoaded, gone);
  delete gone;
  fLoadedTiles.erase(it);
}

void TAllSkyImageTextureManager::LoadPendingTextures(SInt32 drawSerial, TPlanetSituation* situation, UInt32 quality) {
  for (auto it = fPendingLoads.begin(); it != fPendingLoads.end(); ++it) {
    TAllSkyImageTexture* texture = nullptr;
    if (auto found = fPermanentTiles.find(it->first); found != fPermanentTiles.end()) {
      texture = found->second;
    } else if (auto loaded = fLoadedTiles.find(it->first); loaded != fLoadedTiles.end()) {
      texture = loaded->second;
    } else {
      continue;
    }
    // Never in the pass that asked for it, nor while held off.
    if (fLoadingSuspended || texture->IsLoaded() || drawSerial == it->second || fHoldOffSerial > drawSerial) continue;
    const std::string name = it->first;
    if (DoLoadTexture(name.c_str(), texture, false, quality)) fRecentlyLoaded.push_back(texture);
    // A failed load is dropped too, so a missing file cannot hold up the batch. Its empty texture
    // stays among the loaded tiles, and while it does AddPendingTexture ignores the name. The
    // erase invalidates the loop's iterator, so the loop must end here.
    fPendingLoads.erase(name);
    break;
  }
  // Three tiles requested in pass 10 load in passes 11, 12 and 13, with one call a pass, and start
  // to fade in together in pass 13. Requests added meanwhile put the fade off further.
  if (!fPendingLoads.empty() || fRecentlyLoaded.empty()) return;
  // The batch is complete: its tiles come in together.
  for (TAllSkyImageTexture* texture : fRecentlyLoaded) {
    if (fShowAtOnce) {
      texture->fFadeIn.SetBooleanImmediate(true);
    } else {
      // Forced off first, so that the fade starts from nothing whatever state the tile was in.
      texture->fFadeIn.SetBooleanImmediate(false);
      texture->fFadeIn.SetBooleanWithFade(true, situation, nullptr);
    }
  }
  fRecentlyLoaded.clear();
}

void TAllSkyImageTextureManager::PurgePendingLoads() {
  fPendingLoads.clear();
  for (auto it = fLoadedTiles.begin(); it != fLoadedTiles.end();) {
    auto next = std::next(it);
    // Without this the empty textures would block new requests for their names. Tiles that have an
    // image stay, and those still waiting for their batch fade in at the next LoadPendingTextures
    // call, if no new request comes first.
    if (!it->second->HasOwnImage()) RemoveLoadedTexture(it);
    it = next;
  }
}

SInt32 TAllSkyImageTextureManager::GetNumTextureLoadsPending(SInt32 drawSerial, LStr255& text) const {
  text = LStr255();
  const SInt32 pending = SInt32(fPendingLoads.size());
  // With a hold-off serial of 20, pass 17 still returns the count with an empty text, as 19 < 20;
  // pass 18 is the first to fill the text in.
  if (pending == 0 || drawSerial + 2 < fHoldOffSerial) return pending;
  constexpr SInt16 kStartupStatusStrings = 10041;
  constexpr SInt16 kAllSkyImageItem = 25;
  constexpr SInt16 kProgressStrings = 10276;
  LStr255 count(kProgressStrings, 1);
  count.ReplaceArg(1, std::to_string(pending).c_str());
  text = LStr255(kStartupStatusStrings, kAllSkyImageItem);
  text += " ";
  text += count;
  return pending;
}
