/*
 * Turns the raw numbers and Pascal strings that plug-ins pass into the program's own documents,
 * scenes, coordinate systems and paths, and turns documents back into references. A plug-in
 * function typically asks InIdle first, then resolves its reference with DocumentOf, and only then
 * touches the document. Documents travel out through the shared reference table and come back in
 * through UPlugins. The code also holds the table of exported functions that keeps them linked
 * into the program, and the single services object that connects the plug-in functions to the
 * application. That object starts with empty members, so callers test a service before using it.
 */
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

// The tested value is a number, not a flag: zero and negative values both mean that no plug-in may
// change state now. cv_ExportSkyData makes the same test on the field directly, so a change to the
// rule has to be made in both places.
bool InIdle() { return TPlugin::sCanHandleExternalEvents > 0; }

// CVDocRef wraps the plain number, and UPlugins does the lookup. Callers must test the result for
// null, since a plug-in may pass a number that names no open document.
TCorvantisDoc* DocumentOf(std::uint32_t reference) { return UPlugins::DocumentOfReference(CVDocRef(reference)); }

TScene* SceneOf(TCorvantisDoc* document) { return UPlugins::SceneOfDocument(document); }

// Uses the same table and the same kDocument kind as cv_GetTopDocumentRef, so both draw their
// references from one place. That function answers 0 for a null document before it gets this far;
// this one has no such test and passes the pointer on as it is.
std::uint32_t ReferenceOf(TCorvantisDoc* document) {
  return PluginReferences().Reference(document, TPluginReferences::kDocument);
}

// There is no failure result: a code without a case of its own ends in the default and becomes
// kJNowCoordinates. A caller that wants to refuse unknown codes has to check them before calling.
// kCVSystemNone is different from an unknown code, because it gives kUnsetCoordinates.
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

// The name is a Pascal string, with its length in byte 0 and its text from byte 1. The checks run
// from cheap to costly: first the name alone, then the folder through FSMakeFSSpec, then the
// conversion to a path. The path argument is handed only to the last step, so an earlier refusal
// leaves the caller's string as it was.
bool FilePathOf(std::int16_t volume, std::int32_t directory, const unsigned char* name, std::string& path) {
  if (name == nullptr || name[0] == 0) return false;
  // "." and ".." name the folder itself and its parent, never a file in it.
  if ((name[0] == 1 && name[1] == '.') || (name[0] == 2 && name[1] == '.' && name[2] == '.')) return false;
  // The dot test compares the length as well as the characters. The bytes 2, '.', '.' are refused,
  // while a longer name that merely starts with dots, such as "..a" with length 3, goes on to the
  // file system.
  FSSpec file;
  const OSErr made = FSMakeFSSpec(volume, directory, name, &file);
  // fnfErr is accepted because it means that the folder was found but holds no such file yet, and
  // the FSSpec is still filled in. An export to a new file depends on this. Other errors, such as
  // an unknown volume, leave nothing to build a path from.
  if (made != noErr && made != fnfErr) return false;
  return FSpMakePath(&file, path) == noErr;
}

// Works in both directions, since flipping twice gives the first angle back, up to whole turns. An
// angle of pi/2 gives 3 pi/2, and an angle of 0 gives 2 pi, which fmod brings to 0. The two
// exported azimuth functions subtract without this wrapping, so for 0 they answer 2 pi.
double FlipAzimuth(double angle) {
  constexpr double kTwoPi = 2.0 * std::numbers::pi;
  double flipped = std::fmod(kTwoPi - angle, kTwoPi);
  // fmod keeps the sign of its first operand, so angles above 2 pi come out negative or zero. For
  // 3 pi the difference is -pi, fmod leaves it at -pi, and adding 2 pi gives pi.
  if (flipped < 0.0) flipped += kTwoPi;
  return flipped;
}

// Every function of the public header: the linker keeps each one in the program, whether
// or not the program itself calls it, so that plug-ins find them all.
__attribute__((used)) const void* const kExportedFunctions[] = {
    reinterpret_cast<const void*>(&cv_GetTopDocumentRef),
    reinterpret_cast<const void*>(&cv_ExportSkyData),
    reinterpret_cast<const void*>(&cv_MoveTo),
    reinterpret_cast<const void*>(&cv_LineTo),
    reinterpret_cast<const void*>(&cv_DrawString),
    reinterpret_cast<const void*>(&cv_Mathematical2RealWorldAzimuth),
    reinterpret_cast<const void*>(&cv_RealWorldAzimuth2Mathematical),
    reinterpret_cast<const void*>(&cv_QuitCV),
    reinterpret_cast<const void*>(&cv_ExportBookmarks),
    reinterpret_cast<const void*>(&cv_ShowHideHRDiagram),
    reinterpret_cast<const void*>(&cv_NewWindow),
    reinterpret_cast<const void*>(&cv_OpenWindow),
    reinterpret_cast<const void*>(&cv_SaveWindow),
    reinterpret_cast<const void*>(&cv_SaveAsWindow),
    reinterpret_cast<const void*>(&cv_CloseWindow),
    reinterpret_cast<const void*>(&cv_PrintDocument),
    reinterpret_cast<const void*>(&cv_GetWindowList),
    reinterpret_cast<const void*>(&cv_BringDocumentWindowToFront),
    reinterpret_cast<const void*>(&cv_ShowHideWindow),
    reinterpret_cast<const void*>(&cv_SetWindowContentRect),
    reinterpret_cast<const void*>(&cv_GetWindowSizeAndLocation),
    reinterpret_cast<const void*>(&cv_ShowHideTogglerPalette),
    reinterpret_cast<const void*>(&cv_ShowHidePlanetPalette),
    reinterpret_cast<const void*>(&cv_ShowHideTimePalette),
    reinterpret_cast<const void*>(&cv_ShowHidePalettes),
    reinterpret_cast<const void*>(&cv_ScrollbarsOnOff),
    reinterpret_cast<const void*>(&cv_FullScreenMode),
    reinterpret_cast<const void*>(&cv_GrabScreenshot),
    reinterpret_cast<const void*>(&cv_DisposePicture),
    reinterpret_cast<const void*>(&cv_ImmediateUpdateWindow),
    reinterpret_cast<const void*>(&cv_UseDefaultSettings),
    reinterpret_cast<const void*>(&cv_SaveSettingsAsDefault),
    reinterpret_cast<const void*>(&cv_UseOtherSettings),
    reinterpret_cast<const void*>(&cv_SaveSettings),
    reinterpret_cast<const void*>(&cv_GetWindowSetting),
    reinterpret_cast<const void*>(&cv_SetWindowSetting),
    reinterpret_cast<const void*>(&cv_UseFactoryDefaultPrefsAndOptions),
    reinterpret_cast<const void*>(&cv_ToggleRedMode),
    reinterpret_cast<const void*>(&cv_SetFieldOfView),
    reinterpret_cast<const void*>(&cv_GetFieldOfView),
    reinterpret_cast<const void*>(&cv_SetFlip),
    reinterpret_cast<const void*>(&cv_SetOrientation),
    reinterpret_cast<const void*>(&cv_GoHome),
    reinterpret_cast<const void*>(&cv_GetWindowCentreCoords),
    reinterpret_cast<const void*>(&cv_CentreWindowAtCoords),
    reinterpret_cast<const void*>(&cv_XYZToWindowPoint),
    reinterpret_cast<const void*>(&cv_WindowPointToXYZ),
    reinterpret_cast<const void*>(&cv_SphericalToXYZ),
    reinterpret_cast<const void*>(&cv_XYZToSpherical),
    reinterpret_cast<const void*>(&cv_CoordinateConversion),
    reinterpret_cast<const void*>(&cv_GetPSelection),
    reinterpret_cast<const void*>(&cv_CentreSelection),
    reinterpret_cast<const void*>(&cv_FindObject),
    reinterpret_cast<const void*>(&cv_GetSelectionAtTime),
    reinterpret_cast<const void*>(&cv_GetObjectAtTime),
    reinterpret_cast<const void*>(&cv_GetFOVIndicators),
    reinterpret_cast<const void*>(&cv_GetCurrentTime),
    reinterpret_cast<const void*>(&cv_GetDeltaT),
    reinterpret_cast<const void*>(&cv_SetCurrentTime),
    reinterpret_cast<const void*>(&cv_TimeFlowOneStep),
    reinterpret_cast<const void*>(&cv_SetTimeFlowState),
    reinterpret_cast<const void*>(&cv_SetTimeStep),
    reinterpret_cast<const void*>(&cv_Civil2JulianTime),
    reinterpret_cast<const void*>(&cv_Julian2CivilTime),
    reinterpret_cast<const void*>(&cv_GetTimeZoneSeconds),
    reinterpret_cast<const void*>(&cv_GetViewerLocationInfo),
    reinterpret_cast<const void*>(&cv_SetViewerLocation),
    reinterpret_cast<const void*>(&cv_GetViewerHelioEcliptic),
    reinterpret_cast<const void*>(&cv_GotoFixedLocation),
    reinterpret_cast<const void*>(&cv_GotoPlanet),
    reinterpret_cast<const void*>(&cv_GotoPlanetCenter),
    reinterpret_cast<const void*>(&cv_GetViewerPlanetName),
    reinterpret_cast<const void*>(&cv_TurnLayerOnOff),
    reinterpret_cast<const void*>(&cv_TurnConstellationsOnOff),
    reinterpret_cast<const void*>(&cv_TurnGuidesOnOff),
    reinterpret_cast<const void*>(&cv_TurnHorizonOnOff),
    reinterpret_cast<const void*>(&cv_TurnDaylightOnOff),
    reinterpret_cast<const void*>(&cv_TurnOnscreenInfoOnOff),
    reinterpret_cast<const void*>(&cv_TurnFeetOnOff),
    reinterpret_cast<const void*>(&cv_AddImageToImageLayer),
    reinterpret_cast<const void*>(&cv_XYZLineTo),
    reinterpret_cast<const void*>(&cv_RaDecLineTo),
    reinterpret_cast<const void*>(&cv_PlotStar),
    reinterpret_cast<const void*>(&cv_GetMaxMinSlewAltitude),
    reinterpret_cast<const void*>(&cv_GetMaxMinSlewDeclination),
    reinterpret_cast<const void*>(&cv_GetAreCoordinatesWithinUserSlewLimits),
    reinterpret_cast<const void*>(&cv_RefreshTelescopePanel),
    reinterpret_cast<const void*>(&cv_SetPluginStatusText),
    reinterpret_cast<const void*>(&cv_SetFocuserTempInfo),
    reinterpret_cast<const void*>(&cv_SetFocuserProperties),
    reinterpret_cast<const void*>(&cv_SetFocuserPositionInfo),
    reinterpret_cast<const void*>(&cv_GetCurrentDisplayedCoordinates),
    reinterpret_cast<const void*>(&cv_SetLastTelescopeProperties),
    reinterpret_cast<const void*>(&cv_GetLastTelescopeProperties),
    reinterpret_cast<const void*>(&cv_BuildDataFile),
    reinterpret_cast<const void*>(&cv_BuildUSNODataFiles),
    reinterpret_cast<const void*>(&cv_OpenURL),
    reinterpret_cast<const void*>(&cv_OpenGlimmerfeedLink),
};

std::size_t KeepExportedFunctions() {
  // Read through a volatile pointer, so that the table is not left out as unused.
  const void* const volatile* table = kExportedFunctions;
  std::size_t count = 0;
  // The bound comes from the table's own size, so a function added to the table is counted without
  // a change here.
  for (std::size_t i = 0; i < sizeof kExportedFunctions / sizeof kExportedFunctions[0]; ++i)
    if (table[i] != nullptr) ++count;
  return count;
}

}  // namespace plugin_api

// The object is created on the first call and lives until the program ends, so references to it
// stay valid. It is handed out as non-const because the application assigns its members through
// this same function.
PluginAPIServices& GetPluginAPIServices() {
  static PluginAPIServices sServices;
  return sServices;
}
