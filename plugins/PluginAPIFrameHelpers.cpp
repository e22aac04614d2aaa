#include <cmath>
#include <numbers>

#include "document_dialogs/TCorvantisDoc.h"
#include "foundation/files/FileManager.h"
#include "plugins/PluginAPIInternal.h"
#include "plugins/PluginAPIServices.h"
#include "plugins/TPlugin.h"
#include "plugins/TPluginReferences.h"
#include "plugins/UPlugins.h"

namespace plugin_api {

bool InIdle() { return TPlugin::sCanHandleExternalEvents > 0; }

TCorvantisDoc* DocumentOf(std::uint32_t reference) { return UPlugins::DocumentOfReference(CVDocRef(reference)); }

TScene* SceneOf(TCorvantisDoc* document) { return UPlugins::SceneOfDocument(document); }

std::uint32_t ReferenceOf(TCorvantisDoc* document) {
  return PluginReferences().Reference(document, TPluginReferences::kDocument);
}

CoordinateSystemEnum SystemOf(std::int32_t code) {
  switch (code) {
    case kCVSystemNone:
      return kUnsetCoordinates;
    case kCVSystemHorizon:
      return kLocalCoordinates;
    case kCVSystemGalactic:
      return kGalacticCoordinates;
    case kCVSystemEcliptic:
      return kEclipticCoordinates;
    case kCVSystemJ2000:
      return kJ2000Coordinates;
    case kCVSystemOrientation:
      return kOrientationCoordinates;
    case kCVSystemSupergalactic:
      return kSuperGalacticCoordinates;
    default:
      return kJNowCoordinates;
  }
}

bool FilePathOf(std::int16_t volume, std::int32_t directory, const unsigned char* name, std::string& path) {
  if (name == nullptr || name[0] == 0) return false;
  // "." and ".." name the folder itself and its parent, never a file in it.
  if ((name[0] == 1 && name[1] == '.') || (name[0] == 2 && name[1] == '.' && name[2] == '.')) return false;
  FSSpec spec;
  const OSErr made = FSMakeFSSpec(volume, directory, name, &spec);
  if (made != noErr && made != fnfErr) return false;
  return FSpMakePath(&spec, path) == noErr;
}

double FlipAzimuth(double angle) {
  constexpr double kTwoPi = 2.0 * std::numbers::pi;
  double flipped = std::fmod(kTwoPi - angle, kTwoPi);
  if (flipped < 0.0) flipped += kTwoPi;
  return flipped;
}

}  // namespace plugin_api

PluginAPIServices& GetPluginAPIServices() {
  static PluginAPIServices sServices;
  return sServices;
}
