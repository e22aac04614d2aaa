/*
 * Keeps the settings of a horizon picture and resets the state of its load. Construction sets the
 * defaults and then lays the value list over them, and both steps pass through ValuesChanged. That
 * drops textures and chunks and marks the image as not looked up, so the next ConfirmTextureMap
 * starts again from the file.
 */
#include "horizon/TPanorama.h"

#include "foundation/valuelists/TLanguageTranslator.h"
#include "foundation/valuelists/TValueList.h"
#include "horizon/TPanoramaChunk.h"
#include "render/TOpenGLTexture.h"

TPanorama::TPanorama(TValueList* description, const LStr255& folderName) {
  UseDefaults();
  // Runs after UseDefaults because a null list changes no setting, and the flags and the colour
  // are replaced only when the list has them.
  ReadFromValueList(description, folderName);
}

TPanorama::~TPanorama() {
  fChunks.clear();
  // The animated ground's pixel buffer belongs to the scene's registry.
  if (!fAnimated) delete fSharedTexture;
  fSharedTexture = nullptr;
}

void TPanorama::UseDefaults() {
  fName = LStr255();
  fImageFileName = LStr255("noPicture.pct");
  fBlendState = 5;
  fCentreLongitude = 0.0;
  fCentreLatitude = 0.0;
  fCoordinateSystem = 1;
  fAxisLongitude = 0.0;
  fAxisLatitude = 90.0;
  fHorizontalExtent = 360.0;
  fVerticalExtent = 20.0;
  fBrightness = 1.0;
  fFarDistance = 3.0;
  fNearDistance = 0.1;
  fFlag14 = false;
  fColour = RGBColor{0, 17476, 0};
  fHasColour = false;
  fAnimated = false;
  fRecalculate = false;
  ValuesChanged();
}

void TPanorama::ReadFromValueList(TValueList* list, const LStr255&) {
  ValuesChanged();
  if (list == nullptr) return;
  const auto key = [](SInt16 item) { return LStr255(kPanoramaDescriptionStrings, item); };
  list->Get(key(kPanoramaNameKey), fName);
  list->Get(key(kPanoramaImageKey), fImageFileName);
  list->GetDouble(key(kPanoramaCentreLongitudeKey), fCentreLongitude);
  list->GetDouble(key(kPanoramaCentreLatitudeKey), fCentreLatitude);
  list->GetDouble(key(kPanoramaAxisLongitudeKey), fAxisLongitude);
  list->GetDouble(key(kPanoramaAxisLatitudeKey), fAxisLatitude);
  list->GetDouble(key(kPanoramaHorizontalExtentKey), fHorizontalExtent);
  list->GetDouble(key(kPanoramaVerticalExtentKey), fVerticalExtent);
  list->GetDouble(key(kPanoramaBrightnessKey), fBrightness);
  list->GetDouble(key(kPanoramaNearKey), fNearDistance);
  list->GetDouble(key(kPanoramaFarKey), fFarDistance);
  unsigned char flag = false;
  if (list->GetBoolean(key(kPanoramaFlag14Key), flag)) fFlag14 = flag != 0;
  if (list->GetBoolean(key(kPanoramaAnimatedKey), flag)) fAnimated = flag != 0;
  // Read into a copy, so that fColour keeps its default when the list has no colour; fHasColour
  // tells the two cases apart.
  RGBColor colour = fColour;
  fHasColour = list->GetRGB(key(kPanoramaColourKey), &colour);
  if (fHasColour) fColour = colour;
  list->GetInt32(key(kPanoramaCoordinateSystemKey), fCoordinateSystem);
  list->GetInt32(key(kPanoramaBlendStateKey), fBlendState);
  list->GetBoolean(key(kPanoramaIgnoredKey), flag);
}

void TPanorama::ValuesChanged() {
  delete fSharedTexture;
  fSharedTexture = nullptr;
  // Without this and the cleared fLoadAttempted, ConfirmTextureMap would go on answering with the
  // result of the earlier look-up or load.
  fImageStatus = kNotLookedUp;
  fLoaded = false;
  fLoadAttempted = false;
  fLoadedFrom = Source::kNone;
  fChunks.clear();
}

void TPanorama::SetImageCentreRA(double degrees) {
  fCentreLongitude = degrees;
  // Only the geometry is worked out again; the loaded tiles stay, which ValuesChanged would throw
  // away.
  CalculateChunkPoints();
}

const LStr255& TPanorama::GetLookupName() const { return fName.Length() >= 2 ? fName : fImageFileName; }

void TPanorama::GetNameForDisplay(LStr255& outName) const {
  outName = GetLookupName();
  if (gUniversalTranslator == nullptr) return;
  // Copied because outName receives the translation and so cannot also serve as its source.
  const LStr255 name(outName);
  gUniversalTranslator->TranslateName(LStr255(kPanoramaDescriptionStrings, kPanoramaNameKey), name, outName);
}
