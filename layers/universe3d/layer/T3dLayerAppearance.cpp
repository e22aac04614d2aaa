// How one galaxy looks: its apparent magnitude from its absolute magnitude, its distance and
// the viewer's place; its label; and a star point in its type's colour, or a rendered galaxy
// of its type (a flat picture with halo points for ellipticals, the quad-tree surface for
// spirals).

#include <algorithm>
#include <cmath>
#include <cstring>
#include <memory>
#include <optional>

#include "foundation/files/LHandleStream.h"
#include "foundation/system/TProduct.h"
#include "foundation/valuelists/TLanguageTranslator.h"
#include "layers/stars/TStarColours.h"
#include "layers/stars/TStarLayer.h"
#include "layers/universe3d/catalogue/T3dObject.h"
#include "layers/universe3d/cubes/T3dDataInterface.h"
#include "layers/universe3d/galaxy_surface/TConvexGeometry.h"
#include "layers/universe3d/galaxy_surface/TConvexHullDrawer.h"
#include "layers/universe3d/galaxy_surface/TGalacticDrawingData.h"
#include "layers/universe3d/galaxy_surface/TEllipticalGalacticMorphology.h"
#include "layers/universe3d/galaxy_surface/TGalacticMorphology.h"
#include "layers/universe3d/galaxy_surface/TSpiralGalacticMorphology.h"
#include "layers/universe3d/galaxy_surface/TGalacticParameterSet.h"
#include "layers/universe3d/galaxy_surface/TRenderSquare.h"
#include "layers/universe3d/handler/T3dLayerHandler.h"
#include "layers/universe3d/layer/T3dLayer.h"
#include "layers/universe3d/options/T3dOptions.h"
#include "layers/universe3d/particles/TParticleSystem.h"
#include "document/UOptions.h"
#include "foundation/files/LFile.h"
#include "render/TOpenGLTexture.h"
#include "projection/TNameList.h"
#include "projection/TProjector.h"
#include "render/TFontFace.h"
#include "render/TOstrelGDI.h"
#include "render/TSkyDrawingServices.h"

namespace {

constexpr double kStarSizeLimit = 5.0;       // magnitude limit of the star diameters
constexpr double kPurgeRadius = 150.0;       // pixels: larger galaxies release their large textures
constexpr double kSmallestLabelPoints = 9.0;

}  // namespace

// Dimming grows linearly with distance, reaching 7 magnitudes at the fade distance, and two
// absolute magnitudes count as one. At half the fade distance a galaxy of -21 gets 0 - 4 + 3.5 =
// -0.5 before the offset is taken off, and one of -19 gets 0.5. Galaxies past the far magnitude
// limit fade by the near distance, the only range in which they are drawn.
double T3dLayer::ApparentMagnitude(const T3dObject& galaxy, double distance) const {
  const double m = galaxy.fAbsoluteMagnitude;
  const double recip = m <= fFarMagnitudeLimit ? fFarFadeRecip : fNearFadeRecip;
  const double dim = recip * (distance - fViewerBeyondData) * 7.0;
  return (m + 21.0) * 0.5 - 4.0 + dim - fMagnitudeOffsetNow;
}

// With scaling, a 14-point font loses 4 points at 10 million light-years and gains 4 at 2 million,
// where the shrink is negative.
long T3dLayer::LabelShrink(double distance, long fontSize, bool scaleWithDistance) {
  long shrink = scaleWithDistance ? static_cast<long>(std::trunc(distance / 1000000.0 - 6.0)) : 0;
  // At 30 million light-years the shrink of 24 would leave -10 points, so it becomes 5 and the
  // label keeps 9. A font of 8 points gets -1 and grows to 9, even without scaling.
  if (fontSize - shrink <= kSmallestLabelPoints - 1) shrink = fontSize - static_cast<long>(kSmallestLabelPoints);
  return shrink;
}

// The translation goes into its own string, so the catalogue's name stays when there is no
// translator or it knows no translation.
void T3dLayer::GetLabelName(const T3dObject& galaxy, LStr255& name) const {
  UInt8 format = f3dOptions->fNameFormat;
  galaxy.GetGalaxyName(f3dHandler->GetNamesStream(), name, format, false);
  if (const TLanguageTranslator* translator = fStore->GetTranslator(); translator != nullptr) {
    LStr255 translated;
    if (translator->TranslateName(LStr255(kGalaxyNameContextStrings, kGalaxyNameContextItem), name, translated))
      name = translated;
  }
}

// Needs fCurrent filled by FindObjectWindowLocation or copied from the deferred buffer. Both
// drawing methods call it before any early return, so a galaxy can get its label even when its
// point is not drawn.
double T3dLayer::DoMagnitudeAndLabels(double& size) {
  const T3dObject& galaxy = *fCurrent.fObject;
  const double m = galaxy.fAbsoluteMagnitude;
  const double recip = m <= fFarMagnitudeLimit ? fFarFadeRecip : fNearFadeRecip;
  // Worked out again beside the magnitude because the label's priority uses the dimming alone,
  // without the galaxy's own brightness.
  const double dim = recip * (fCurrent.fDistance - fViewerBeyondData) * 7.0;
  const double magnitude = ApparentMagnitude(galaxy, fCurrent.fDistance);
  size = TStarColours::Current().Magnitude2PixelDiameter(TSkyDrawingServices::Get().GetPrintInfo(fScene), nullptr,
                                                         magnitude, kStarSizeLimit);

  if (fCurrent.fOnScreen && fLabelsThisFrame && fNameList != nullptr) {
    // Lower numbers win, so nearer galaxies come first: a dimming of 1.5 gives -250, one of 3
    // gives -100.
    const double scaled = std::trunc((dim - 4.0) * 100.0);
    // Clamped first, as converting a double outside the integer's range is undefined.
    const auto priority = static_cast<SInt32>(std::clamp(scaled, -2147483648.0, 2147483647.0));
    // Tested before the name is looked up and translated, which spares that work for labels that
    // would not get in. The threshold then becomes whatever Add returns.
    if (priority < fLabelThreshold) {
      LStr255 name;
      GetLabelName(galaxy, name);
      const long fontSize = GetFont() != nullptr ? GetFont()->GetFontSize() : 14;
      const long shrink = LabelShrink(fCurrent.fDistance, fontSize, f3dOptions->fScaleLabelsWithDistance);
      fLabelThreshold = fNameList->Add(fCurrent.fWindowPoint, static_cast<ConstStringPtr>(name), priority, false,
                                       static_cast<float>(size * 0.5), name.MakeKey(), shrink, false,
                                       fCurrent.fDistance, 1.0);
    }
  }
  return magnitude;
}

void T3dLayer::DrawObjectAsStar() {
  double size = 0.0;
  DoMagnitudeAndLabels(size);
  if (size <= 0.0 || !fCurrent.fOnScreen) return;
  const FPoint& p = fCurrent.fWindowPoint;
  // FindObjectWindowLocation also lets through galaxies whose centre lies just outside the
  // rectangle; a star point is drawn only when the centre itself is inside.
  if (!(p.v >= fDrawTop && p.h >= fDrawLeft && p.v < fDrawBottom && p.h < fDrawRight)) return;
  const T3dObject& galaxy = *fCurrent.fObject;
  T3dOptions& options = *f3dOptions;
  TSkyDrawingServices& sky = TSkyDrawingServices::Get();
  TScreenEnvironment* environment = sky.GetScreenEnvironment(fScene);

  // Stays null when the type has no parameter set. The pointer borrows from the set, the particle
  // system or the options, so nothing here frees it.
  const TOpenGLColour* colour = nullptr;
  TGalacticDrawingData* data = f3dHandler->GetDrawingData();
  if (TGalacticParameterSet* set = data != nullptr ? data->GetParameterSet(galaxy.fType) : nullptr) {
    if (!fParticleGalaxiesAvailable) {
      colour = set->GetColour(galaxy.fDiameter, options.fColourSaturation,
                              environment != nullptr || gGDI.GetOpenGLDrawer() != nullptr);
    } else if (const SInt32 key = TParticleSystem::GetParticleSystemMapKey(this); key != TParticleSystem::kNoObjectKey) {
      TParticleSystem& system = TParticleSystem::MapEntry(key);
      // The metadata must be read before the mean colour is used, as the map entry may not have
      // been filled yet.
      system.ReadMetaData(TParticleSystem::GetParameterSet(data, key));
      colour = &system.fMeanColour;
    }
  }
  // Comes after the size test, so highlighting recolours and enlarges visible points by a pixel
  // but does not bring back one too faint to draw.
  if (options.fFilter.IsHighlighted(galaxy.fFilament, galaxy.fGroup, galaxy.fType)) {
    colour = &options.fFilter.fHighlightDrawingColour;
    size += 1.0;
  }
  ++fStarsDrawn;
  TStarLayer::RawDrawStar(p, static_cast<float>(size), colour, environment, sky.CurrentlyDrawingOverWhiteSky(fScene),
                          false, options.GetBrightness() * options.GetLayerOnFadeLevel(), false, 0);
}

// The size is not used here; the call to DoMagnitudeAndLabels is made for the label. The parameter
// set may be null, which is why the purge at the end tests it.
void T3dLayer::DrawObjectAs3dRender() {
  double size = 0.0;
  DoMagnitudeAndLabels(size);
  const T3dObject& galaxy = *fCurrent.fObject;
  T3dOptions& options = *f3dOptions;
  TProjector* projector = Projector();
  if (projector == nullptr || fViewScene == nullptr) return;
  TGalacticDrawingData* data = f3dHandler->GetDrawingData();
  TGalacticParameterSet* set = data != nullptr ? data->GetParameterSet(galaxy.fType) : nullptr;

  // On the stack: a flight draws a hundred or more of these a frame.
  std::optional<TEllipticalGalacticMorphology> elliptical;
  // Only one of the two is constructed. Both are declared at this level because the geometry and
  // the drawer keep using the chosen morphology until the end of the method. The cast to the base
  // gives both branches of the choice one type.
  std::optional<TSpiralGalacticMorphology> spiral;
  TGalacticMorphology* morphology =
      TGalacticParameterSet::IsElliptical(galaxy.fType)
          ? static_cast<TGalacticMorphology*>(
                &elliptical.emplace(galaxy.fDiameter, galaxy.fThickness, galaxy.fType, set, options.fSizeScale))
          : &spiral.emplace(galaxy.fDiameter, galaxy.fThickness, galaxy.fType, set, options.fSizeScale);
  TCartesian position;
  galaxy.GetPosition(position);
  const TCartesian axis(galaxy.fAxis[0], galaxy.fAxis[1], galaxy.fAxis[2]);
  float reserved = 0.0f;
  // The bits of fReserved are taken over as a float without converting the number; memcpy does
  // this without breaking the aliasing rules, and the assertion stops the build if the sizes ever
  // differ.
  static_assert(sizeof(reserved) == sizeof(galaxy.fReserved));
  std::memcpy(&reserved, &galaxy.fReserved, sizeof(reserved));
  TConvexGeometry geometry(projector, kSuperGalacticCoordinates, fViewer, position, axis, reserved, morphology);

  TProduct* product = TProduct::GetProduct(true);
  const double turnOn = product->Get3DGalaxyDataTurnOnDistance();
  const double full = product->Get3DGalaxyDataFullBrightnessDistance();
  const double v = fViewer.GetLength();
  // Galaxies brighten from nothing at the turn-on distance to full at the second one: between 80
  // and 280 light-years, a viewer at 180 gets half. The two distances must differ, or this divides
  // by zero.
  const double frac = std::clamp((v - turnOn) / (full - turnOn), 0.0, 1.0);
  TConvexHullDrawer drawer(fViewScene, set, &geometry, options.fRenderBrightness * frac);

  // An offset of 3 gives 1.5, and at 2000 light-years from the Sun that halves to 0.75. The
  // options' own offset is used, not fMagnitudeOffsetNow, since the nearness to the Sun is applied
  // separately in the next line.
  double halo = std::clamp((options.fMagnitudeOffset + 1.5) / 9.0 + 1.0, 0.0, 3.0);
  if (v < 4000.0) halo *= v / 4000.0;
  // The lower bound keeps a trace of the halo even at the Sun, where the line above makes it 0.
  halo = std::clamp(halo, 0.05, 3.0);

  const FRect rect(fDrawTop, fDrawLeft, fDrawBottom, fDrawRight);
  ++fRendersDrawn;
  // Without a key the galaxy falls through to the flat picture or the surface, chosen by its type.
  const SInt32 key = fParticleGalaxiesAvailable ? TParticleSystem::GetParticleSystemMapKey(this)
                                                : TParticleSystem::kNoObjectKey;
  if (key != TParticleSystem::kNoObjectKey) {
    RenderParticleSystem(TParticleSystem::MapEntry(key), drawer);
  } else if (galaxy.fType < -2) {
    drawer.DrawFlatPicture(options.GetBrightness() * options.GetLayerOnFadeLevel());
    // The points are calculated before they are drawn, and they go on top of the flat picture.
    drawer.CalculateHaloPoints(false, halo);
    drawer.DrawHaloPoints(rect, fScene);
  } else {
    // The renderer's surface of a spiral stands for the whole galaxy.
    TRenderSquare::RecursiveRender(drawer);
  }
  // Done after the drawing, which still needs those textures.
  if (fCurrent.fRadius > kPurgeRadius && set != nullptr) set->PurgeLargeTextures();
}

namespace {

// Loads a particle texture that is not loaded, without mipmaps, from the particle folder of the set.
bool LoadParticleTexture(T3dLayer::ParticleTexture& texture, TGalacticParameterSet* set, SInt16 item) {
  // A loaded texture is kept whatever set is passed, so the set matters only for the first load.
  // One that did not load is replaced and tried again at the next call.
  if (texture != nullptr && texture->IsLoaded()) return true;
  texture.reset(new TOpenGLTexture());
  LFile file;
  UOptions::CreateLFile(TFolderModel::kDataLocation, TParticleSystem::GetParticleFolderPath(set),
                        LStr255(TParticleSystem::kFileStrings, item), file, false);
  LFile resolved;
  if (file.IsPathEmpty() || TTexture::DetectFileType(file, &resolved, nullptr) == TTexture::kTextureFileNone)
    return false;
  // The file type check may find the picture under another file; the plain path is used when it
  // names none.
  LFile chosen = resolved.IsPathEmpty() ? file : resolved;
  // Set before Load, which reads the picture.
  texture->SetLoadMipmaps(false);
  texture->Load(chosen, false);
  return texture->IsLoaded();
}

}  // namespace

void T3dLayer::RenderParticleSystem(TParticleSystem& system, TConvexHullDrawer& drawer) {
  TGalacticParameterSet* set = drawer.GetParameterSet();
  // Three separate results rather than one joined test, so that a missing texture does not stop
  // the others from loading.
  const bool star = LoadParticleTexture(sStarTexture, set, TParticleSystem::kStarTextureItem);
  const bool fuzzy = LoadParticleTexture(sFuzzyTexture, set, TParticleSystem::kFuzzyTextureItem);
  const bool gas = LoadParticleTexture(sGasTexture, set, TParticleSystem::kGasTextureItem);
  if (!star || !fuzzy || !gas) return;
  T3dOptions& options = *f3dOptions;
  // The textures are only lent to the call; the static pointers keep owning them for the other
  // layers.
  system.Render(&drawer, sStarTexture.get(), sFuzzyTexture.get(), sGasTexture.get(),
                static_cast<float>(options.GetBrightness() * options.GetLayerOnFadeLevel()),
                static_cast<float>(options.fParticleFactor));
}
