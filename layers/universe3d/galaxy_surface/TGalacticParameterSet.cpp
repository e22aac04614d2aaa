/*
 * Loads, checks and writes the drawing constants of one galaxy type, and derives its textures,
 * star colours and halo cloud from them. Construction sets the defaults and then lays the value
 * list's numbers over them, so a missing key leaves its default in place. Texture requests go from
 * FindTexture through FindTextureFileAndLoad to FindTextureFile; fTextures owns the textures,
 * while fLoaded and fChosen hold plain pointers to them. The colour code draws on the same cache,
 * so a texture it has loaded is reused for drawing.
 */
#include "layers/universe3d/galaxy_surface/TGalacticParameterSet.h"

#include <algorithm>
#include <cmath>
#include <string>

#include "document/UOptions.h"
#include "foundation/files/LFile.h"
#include "foundation/geometry/MathUtilities.h"
#include "foundation/valuelists/TValueList.h"
#include "layers/universe3d/galaxy_surface/TGalacticMorphology.h"
#include "platform/LException.h"
#include "render/TOpenGLTexture.h"

namespace {

constexpr SInt16 kKeyStrings = 10130;
constexpr SInt16 kShapeKey = 12;
constexpr SInt16 kShapeExtrasKey = 13;
constexpr SInt16 kPrefixKey = 14;
constexpr SInt16 kHaloKey = 15;
constexpr SInt16 kSizeLimitsKey = 26;
constexpr SInt16 kFileStrings = 10131;
constexpr SInt16 kTextureNameStart = 8;

// For type -5 and suffix 12 the key is "-5" followed by item 12 of the list.
LStr255 Key(SInt32 type, SInt16 suffix) {
  LStr255 key;
  key.Append(static_cast<long>(type));
  key += LStr255(kKeyStrings, suffix);
  return key;
}

std::string Text(LStr255 const& s) { return std::string(reinterpret_cast<const char*>(s.ConstTextPtr()), s.Length()); }

// A fraction of the shape: finite, above 0 and at most 1.
bool Fraction(double x) { return std::isfinite(x) && x > 0 && x <= 1; }

}  // namespace

// The pair is drawn again until it lies inside the unit circle and off its centre: s = 0 would
// break the logarithm and the division, and s above 1 would put a negative number under the root.
// The second deviate that v could give is dropped. With u = v = 0.5, s is 0.5 and the result is
// 0.5 * sqrt(2.77) * 0.4, about 0.33.
double GetCentreWeightedRandom(unsigned long& seed) {
  double u, v, s;
  do {
    u = 2 * GetRandomNormalFloat(seed) - 1;
    v = 2 * GetRandomNormalFloat(seed) - 1;
    s = u * u + v * v;
  } while (!(s > 0 && s < 1));
  return u * std::sqrt(-2 * std::log(s) / s) * 0.4;
}

TGalacticParameterSet::TGalacticParameterSet(TValueList* list, SInt32 type, LStr255 const& dataSetName)
    : fType(type), fDataSetName(dataSetName) {
  // This must come first, because ReadFromValueList takes the current members as its starting
  // values.
  SetToDefaults();
  if (list != nullptr) ReadFromValueList(list);
}

TGalacticParameterSet::~TGalacticParameterSet() = default;

void TGalacticParameterSet::SetToDefaults() {
  fBulgeFraction = 0.3;
  fDiscHeightFraction = 0.2;
  fDiscBodyFraction = 0.7;
  fSmallSizeLimit = 20000;
  fLargeSizeLimit = 120000;
  fThirdSizeComponent = 0;
  fFirstShapeExtra = 0;
  fCentralAreaFraction = 0.5;
  fSecondShapeExtra = 1.0;
  // The prefix is built from the type, so type 3 gives "3_".
  fTexturePrefix = LStr255();
  fTexturePrefix.Append(static_cast<long>(fType));
  fTexturePrefix += '_';
  fHaloPointCount = 3000;
  fHaloSpareValue = 0.2;
  fLargestHaloPointSize = 2.0;
}

void TGalacticParameterSet::ValidateNumbers() {
  // The null list keeps this constructor from reading, and so from calling ValidateNumbers again
  // without end.
  TGalacticParameterSet defaults(nullptr, fType, fDataSetName);
  auto keep = [](double& x, double fallback, bool ok) {
    if (!ok) x = fallback;
  };
  keep(fBulgeFraction, defaults.fBulgeFraction, Fraction(fBulgeFraction));
  keep(fDiscHeightFraction, defaults.fDiscHeightFraction, Fraction(fDiscHeightFraction));
  keep(fDiscBodyFraction, defaults.fDiscBodyFraction, Fraction(fDiscBodyFraction));
  keep(fCentralAreaFraction, defaults.fCentralAreaFraction, Fraction(fCentralAreaFraction));
  // The two limits are judged as a pair, because SizeClass needs small <= large. A small limit of
  // 150000 with a large one of 120000 puts both back to 20000 and 120000.
  const bool limits = std::isfinite(fSmallSizeLimit) && std::isfinite(fLargeSizeLimit) && fSmallSizeLimit > 0 &&
                      fLargeSizeLimit >= fSmallSizeLimit;
  if (!limits) {
    fSmallSizeLimit = defaults.fSmallSizeLimit;
    fLargeSizeLimit = defaults.fLargeSizeLimit;
  }
  keep(fThirdSizeComponent, defaults.fThirdSizeComponent, std::isfinite(fThirdSizeComponent));
  keep(fFirstShapeExtra, defaults.fFirstShapeExtra, std::isfinite(fFirstShapeExtra));
  keep(fSecondShapeExtra, defaults.fSecondShapeExtra, std::isfinite(fSecondShapeExtra));
  if (!std::isfinite(fHaloPointCount)) fHaloPointCount = defaults.fHaloPointCount;
  // Clamping does not catch a NaN, so the line above has to replace it first. A count of 5 becomes
  // 10, and 50000 becomes 3000.
  fHaloPointCount = std::clamp(fHaloPointCount, double(kMinHaloPoints), double(kMaxHaloPoints));
  keep(fHaloSpareValue, defaults.fHaloSpareValue, std::isfinite(fHaloSpareValue));
  keep(fLargestHaloPointSize, defaults.fLargestHaloPointSize,
       std::isfinite(fLargestHaloPointSize) && fLargestHaloPointSize >= 0.3 && fLargestHaloPointSize <= 64);
}

void TGalacticParameterSet::ReadFromValueList(TValueList* list) {
  if (list == nullptr) return;
  // Each group of three travels as one TCartesian that starts from the current members, and these
  // change only when the read reports success.
  TCartesian shape(fBulgeFraction, fDiscHeightFraction, fDiscBodyFraction);
  if (shape.ReadFromValueList(list, Key(fType, kShapeKey))) {
    fBulgeFraction = shape.x;
    fDiscHeightFraction = shape.y;
    fDiscBodyFraction = shape.z;
  }
  TCartesian limits(fSmallSizeLimit, fLargeSizeLimit, fThirdSizeComponent);
  if (limits.ReadFromValueList(list, Key(fType, kSizeLimitsKey))) {
    fSmallSizeLimit = limits.x;
    fLargeSizeLimit = limits.y;
    fThirdSizeComponent = limits.z;
  }
  TCartesian extras(fFirstShapeExtra, fCentralAreaFraction, fSecondShapeExtra);
  if (extras.ReadFromValueList(list, Key(fType, kShapeExtrasKey))) {
    fFirstShapeExtra = extras.x;
    fCentralAreaFraction = extras.y;
    fSecondShapeExtra = extras.z;
  }
  // A prefix with a path separator, a colon or ".." is ignored and the present one stays.
  LStr255 prefix;
  // A prefix names files of the data set's folder only.
  if (list->Get(Key(fType, kPrefixKey), prefix) && Text(prefix).find_first_of("/\\:") == std::string::npos &&
      Text(prefix).find("..") == std::string::npos)
    fTexturePrefix = prefix;
  TCartesian halo(fHaloPointCount, fHaloSpareValue, fLargestHaloPointSize);
  if (halo.ReadFromValueList(list, Key(fType, kHaloKey))) {
    fHaloPointCount = halo.x;
    fHaloSpareValue = halo.y;
    fLargestHaloPointSize = halo.z;
  }
  ValidateNumbers();
}

// The keys, the grouping and the order of x, y and z must match ReadFromValueList, or the numbers
// come back in the wrong members.
void TGalacticParameterSet::WriteToValueList(TValueList* list) const {
  if (list == nullptr) return;
  TCartesian(fBulgeFraction, fDiscHeightFraction, fDiscBodyFraction).WriteToValueList(list, Key(fType, kShapeKey));
  TCartesian(fSmallSizeLimit, fLargeSizeLimit, fThirdSizeComponent).WriteToValueList(list, Key(fType, kSizeLimitsKey));
  TCartesian(fFirstShapeExtra, fCentralAreaFraction, fSecondShapeExtra)
      .WriteToValueList(list, Key(fType, kShapeExtrasKey));
  list->Set(Key(fType, kPrefixKey), fTexturePrefix, false);
  TCartesian(fHaloPointCount, fHaloSpareValue, fLargestHaloPointSize).WriteToValueList(list, Key(fType, kHaloKey));
}

// Both limits belong to the medium class: with the defaults, 20000 and 120000 give 1, 19999 gives
// 0 and 120001 gives 2.
int TGalacticParameterSet::SizeClass(double size) const {
  if (size > fLargeSizeLimit) return 2;
  if (size >= fSmallSizeLimit) return 1;
  return 0;
}

// With prefix "3_", resolution 4 and class 2, the name ends in "3_256_2"; class 0 adds no suffix
// and ends in "3_256". The caller's file is changed only on success.
bool TGalacticParameterSet::FindTextureFile(int resolution, int sizeClass, LFile& file) const {
  LStr255 name(kFileStrings, kTextureNameStart);
  name += fTexturePrefix;
  name.Append(static_cast<long>(16 << resolution));
  if (sizeClass != 0) {
    name += '_';
    name.Append(static_cast<long>(sizeClass));
  }
  LFile candidate;
  if (!fTextureFolder.empty()) {
    candidate.SetPath(fTextureFolder);
    candidate.AppendRelativePath(Text(name));
  } else {
    UOptions::CreateLFile(TFolderModel::kDataLocation, fDataSetName, name, candidate, false);
  }
  if (candidate.IsPathEmpty()) return false;
  LFile resolved;
  if (TTexture::DetectFileType(candidate, &resolved, nullptr) == TTexture::kTextureFileNone) return false;
  file = resolved.IsPathEmpty() ? candidate : resolved;
  return true;
}

// The indices are used as they come, so the caller must keep them in range. The averageCollection
// choice counts only when the texture is first loaded, since later calls return the stored pointer
// at once.
TOpenGLTexture* TGalacticParameterSet::FindTextureFileAndLoad(int resolution, int sizeClass, bool averageCollection) {
  if (fLoaded[resolution][sizeClass] != nullptr) return fLoaded[resolution][sizeClass];
  LFile file;
  if (!FindTextureFile(resolution, sizeClass, file)) return nullptr;
  auto texture = std::make_unique<TOpenGLTexture>();
  if (averageCollection) texture->fFlags |= TTexture::kTextureAverageColour;
  else texture->fFlags &= ~UInt32(TTexture::kTextureAverageColour);
  texture->SetLoadMipmaps(false);
  // A file that does not load still counts as this resolution's texture.
  texture->Load(file, false);
  // The plain pointer is taken before the move; it stays good as fTextures grows, because only the
  // unique_ptr objects are relocated.
  TOpenGLTexture* t = texture.get();
  fTextures.push_back(std::move(texture));
  fLoaded[resolution][sizeClass] = t;
  fChosen[resolution][sizeClass] = t;
  return t;
}

// The wanted size class is tried at every smaller resolution before class 0 is. Resolution 1 with
// class 2 looks for sides 32 and 16 of class 2, then for 32 and 16 of class 0.
TOpenGLTexture* TGalacticParameterSet::FindTexture(int resolution, int sizeClass, bool averageCollection) {
  resolution = std::clamp(resolution, 0, kResolutions - 1);
  sizeClass = std::clamp(sizeClass, 0, kSizeClasses - 1);
  // A null choice alone may mean that nobody has searched yet; with fLookedUp set it means that
  // the search failed, and the disk is left alone.
  if (fChosen[resolution][sizeClass] == nullptr && fLookedUp[resolution][sizeClass]) return nullptr;
  fLookedUp[resolution][sizeClass] = true;
  if (TOpenGLTexture* chosen = fChosen[resolution][sizeClass]) {
    // The image may have been released by PurgeLargeTextures while the pointer stayed.
    if (!chosen->IsLoaded()) chosen->Load(false);
    return chosen;
  }
  TOpenGLTexture* found = nullptr;
  for (int r = resolution; r >= 0 && found == nullptr; --r) found = FindTextureFileAndLoad(r, sizeClass, averageCollection);
  if (sizeClass != 0)
    for (int r = resolution; r >= 0 && found == nullptr; --r) found = FindTextureFileAndLoad(r, 0, averageCollection);
  fChosen[resolution][sizeClass] = found;
  return found;
}

// The loop walks fLoaded and not fChosen, because a large slot of fChosen can point to a small
// fall-back texture. The objects themselves stay, so the stored pointers remain valid.
void TGalacticParameterSet::PurgeLargeTextures() {
  for (int r = kFirstLargeResolution; r < kResolutions; ++r)
    for (TOpenGLTexture* texture : fLoaded[r])
      if (texture != nullptr && texture->IsLoaded()) texture->UnLoad();
}

// The average colour is scaled until its largest channel is 1, then blended with white by the
// saturation. An average of (0.5, 0.4, 0.25) becomes (1, 0.8, 0.5), and at saturation 0.5 (1, 0.9,
// 0.75). Without a texture, or with a black average, the colour is white.
void TGalacticParameterSet::SumColoursForSize(int sizeClass) {
  TOpenGLColour& colour = fStarColours[sizeClass];
  colour = TOpenGLColour(1, 1, 1, 1);
  TOpenGLTexture* texture = FindTextureFileAndLoad(0, sizeClass, true);
  if (texture == nullptr) texture = FindTextureFileAndLoad(0, 0, true);
  if (texture != nullptr) {
    TOpenGLColour average(1, 1, 1, 1);
    texture->GetAverageColor(average);
    const float m = std::max({average.red, average.green, average.blue});
    if (m > 0) colour = TOpenGLColour(average.red / m, average.green / m, average.blue / m, 1);
  }
  const float s = static_cast<float>(std::clamp(fCachedSaturation, 0.0, 1.0));
  colour.red = colour.red * s + (1 - s);
  colour.green = colour.green * s + (1 - s);
  colour.blue = colour.blue * s + (1 - s);
  const float m = std::max({colour.red, colour.green, colour.blue});
  if (m > 0) {
    colour.red /= m;
    colour.green /= m;
    colour.blue /= m;
  }
}

// The pointer leads into fStarColours, so a later call with another saturation changes the colour
// behind it.
TOpenGLColour const* TGalacticParameterSet::GetColour(double size, double saturation, bool haveScreen) {
  if (!haveScreen) return nullptr;
  if (!fColoursComputed || saturation != fCachedSaturation) {
    // SumColoursForSize reads the saturation from this member, so it is stored before the loop.
    fCachedSaturation = saturation;
    for (int c = 0; c < kSizeClasses; ++c) SumColoursForSize(c);
    fColoursComputed = true;
  }
  if (size > fLargeSizeLimit) return &fStarColours[2];
  if (size < fSmallSizeLimit) return &fStarColours[0];
  return &fStarColours[1];
}

void TGalacticParameterSet::CreateHaloPoints(int count, double) {
  count = std::clamp(count, 0, kMaxHaloPoints);
  unsigned long seed = 123456;  // the same cloud every time
  // A size of 2 makes the radius 1, which matches the unit circle tested below.
  std::unique_ptr<TGalacticMorphology> unit(TGalacticMorphology::Make(2.0, 0.2, static_cast<signed char>(fType), this, 1.0));
  fHaloPoints.clear();
  fHaloPoints.reserve(static_cast<std::size_t>(count));
  // Bounded: a shape that holds almost nothing gives a smaller cloud, never a hang.
  for (long tries = 0; static_cast<int>(fHaloPoints.size()) < count && tries < 10000L * kMaxHaloPoints; ++tries) {
    const double x = GetCentreWeightedRandom(seed);
    const double y = GetCentreWeightedRandom(seed);
    // Points outside the unit circle are dropped before z is drawn, so moving this test would
    // change the sequence of random numbers and with it the cloud.
    if (std::sqrt(x * x + y * y) >= 1) continue;
    double z = GetCentreWeightedRandom(seed) * 0.30000000000000004;
    if (!unit->PointInsideMorpholgy(TCartesian(x, y, z))) continue;
    // The stretch comes after the inside test, so a finished point may lie outside the shape.
    z *= 1 + GetRandomNormalFloat(seed);
    fHaloPoints.emplace_back(x, y, z);
  }
}
