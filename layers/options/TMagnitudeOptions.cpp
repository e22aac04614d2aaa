/*
 * Keeps a magnitude offset and a switchable cut range, in hundredths of a magnitude, carries them
 * through value lists, streams and copies, and works out the dimmest magnitude for a frame. Two
 * forms of GetDimmest find the view's default magnitude and hand it to the third, which calculates
 * once per frame number and then answers from its cache. The setters leave that cache alone, so a
 * changed setting shows once the frame number changes.
 */
#include "layers/options/TMagnitudeOptions.h"

#include <algorithm>
#include <cmath>

#include "foundation/files/LStream.h"
#include "foundation/valuelists/TValueList.h"
#include "projection/TProjector.h"
#include "projection/TViewScene.h"
#include "render/TSceneServices.h"
#include "render/TSkyDrawingServices.h"

namespace {

constexpr SInt32 kShiftOffset = 100;  // hundredths: one magnitude more while shift is down

// The value kept to 16 bits, as the cached magnitudes are.
SInt16 To16Bits(SInt32 value) { return static_cast<SInt16>(value); }

SInt32 Truncated(double value) {
  // NaN and both infinities give 0, not a limit. Finite values are clamped before the cast,
  // because converting an out-of-range double to an integer is undefined; -1.7 becomes -1.
  if (!std::isfinite(value)) return 0;
  return static_cast<SInt32>(std::clamp(std::trunc(value), -2147483648.0, 2147483647.0));
}

}  // namespace

TMagnitudeOptions::TMagnitudeOptions(SInt32 category) : TLabelOptions(category) {}

TMagnitudeOptions::TMagnitudeOptions(LStream* stream, SInt32 category) : TLabelOptions(stream, category) {}

TMagnitudeOptions::~TMagnitudeOptions() = default;

// ---------------------------------------------------------------- forms

void TMagnitudeOptions::ReadFromValueList(TValueList* list) {
  TLabelOptions::ReadFromValueList(list);
  if (list == nullptr) return;
  LStr255 key;
  list->GetInt32(CreateLabel(kMagnitudeKeyStrings, kMagnitudeOffsetKey, key), fMagnitudeOffset);
  unsigned char on = false;
  // The switch is read into a byte of its own, so fCutOn keeps its value when the list has no
  // answer.
  if (list->GetBoolean(CreateLabel(kMagnitudeKeyStrings, kMagnitudeCutOnKey, key), on)) fCutOn = on != 0;
  list->GetInt32(CreateLabel(kMagnitudeKeyStrings, kBrightestCutKey, key), fBrightestCut);
  list->GetInt32(CreateLabel(kMagnitudeKeyStrings, kDimmestCutKey, key), fDimmestCut);
}

void TMagnitudeOptions::WriteToValueList(TValueList* list) {
  TLabelOptions::WriteToValueList(list);
  if (list == nullptr) return;
  LStr255 key;
  list->SetInt32(CreateLabel(kMagnitudeKeyStrings, kMagnitudeOffsetKey, key), fMagnitudeOffset, kSwitchMark);
  list->SetBoolean(CreateLabel(kMagnitudeKeyStrings, kMagnitudeCutOnKey, key), fCutOn, kSwitchMark);
  list->SetInt32(CreateLabel(kMagnitudeKeyStrings, kBrightestCutKey, key), fBrightestCut, kSwitchMark);
  list->SetInt32(CreateLabel(kMagnitudeKeyStrings, kDimmestCutKey, key), fDimmestCut, kSwitchMark);
}

void TMagnitudeOptions::ReadOptionsFromStream(LStream* stream, long version) {
  TLabelOptions::ReadOptionsFromStream(stream, version);
  // Defaults come first because an older stream holds none of these fields; the options then end
  // with known values instead of whatever they held before.
  UseMagnitudeDefaults();
  if (version < kFirstMagnitudeStreamVersion) return;
  // The order and types must match WriteSelf, which applies the same version test; a difference
  // would shift everything read afterwards.
  fMagnitudeOffset = stream->ReadInt32();
  fCutOn = stream->ReadBoolean();
  fBrightestCut = stream->ReadInt32();
  fDimmestCut = stream->ReadInt32();
}

void TMagnitudeOptions::WriteSelf(LStream* stream, long version) {
  TLabelOptions::WriteSelf(stream, version);
  if (version < kFirstMagnitudeStreamVersion) return;
  stream->WriteInt32(fMagnitudeOffset);
  stream->WriteBoolean(fCutOn != 0);
  stream->WriteInt32(fBrightestCut);
  stream->WriteInt32(fDimmestCut);
}

// ---------------------------------------------------------------- copies and defaults

void TMagnitudeOptions::CopySettings(TSituation* situation, const TLayerOptions& otherOptions) {
  TLabelOptions::CopySettings(situation, otherOptions);
  const auto* other = dynamic_cast<const TMagnitudeOptions*>(&otherOptions);
  // Options of another kind share only the label settings, which the base class has already
  // copied.
  if (other == nullptr || other == this) return;
  fMagnitudeOffset = other->fMagnitudeOffset;
  fCutOn = other->fCutOn;
  fBrightestCut = other->fBrightestCut;
  fDimmestCut = other->fDimmestCut;
}

void TMagnitudeOptions::UseMagnitudeDefaults() {
  fMagnitudeOffset = 0;
  fCutOn = false;
  // The default range runs from magnitude -2.00 to 6.00, but has no effect on the limit while the
  // switch is off.
  fBrightestCut = -200;
  fDimmestCut = 600;
}

// ---------------------------------------------------------------- the frame's limit

SInt16 TMagnitudeOptions::GetDimmest(TViewScene* scene, SInt16& outDefault, SInt16& outLower) {
  const SInt32 frame = TSceneServices::Get().GetTotalScenesMade();
  SInt16 viewDefault = fCachedDefault;
  // The projector is asked only for a new frame number. Without a scene or projector, the previous
  // frame's default stands in.
  if (frame != fCachedFrame && scene != nullptr && scene->GetProjector() != nullptr)
    viewDefault = scene->GetProjector()->GetDefaultMagnitude();
  return GetDimmest(frame, viewDefault, outDefault, outLower);
}

SInt16 TMagnitudeOptions::GetDimmest(TScene* scene, SInt16& outDefault, SInt16& outLower) {
  const SInt32 frame = TSceneServices::Get().GetTotalScenesMade();
  SInt16 viewDefault = fCachedDefault;
  if (frame != fCachedFrame && scene != nullptr) {
    if (auto* projector = dynamic_cast<TProjector*>(TSkyDrawingServices::Get().GetMainProjector(scene)))
      viewDefault = projector->GetDefaultMagnitude();
  }
  return GetDimmest(frame, viewDefault, outDefault, outLower);
}

SInt16 TMagnitudeOptions::GetDimmest(SInt32 frame, SInt16 viewDefault, SInt16& outDefault, SInt16& outLower) {
  // Only the first call for a frame number has its viewDefault used; later calls get the cached
  // values whatever they pass.
  if (frame != fCachedFrame) {
    fCachedFrame = frame;
    fCachedDefault = viewDefault;
    fCachedDimmest = To16Bits(SInt32(viewDefault) + fMagnitudeOffset);
    // The lower limit is the dimmer limit only when the offset is negative. With a default of 650,
    // an offset of 100 gives dimmest 750 and lower 650; an offset of -100 gives 550 for both.
    fCachedLower = std::min<SInt16>(viewDefault, fCachedDimmest);
    if (fCutOn) {
      // The comparison is made in 32 bits before narrowing: a cut of 40000 narrowed first would
      // turn into -25536 and win. With the cut at 600, limits of 750 and 650 both become 600,
      // while the reported default stays 650.
      fCachedLower = To16Bits(std::min<SInt32>(fCachedLower, fDimmestCut));
      fCachedDimmest = To16Bits(std::min<SInt32>(fCachedDimmest, fDimmestCut));
    }
  }
  outDefault = fCachedDefault;
  outLower = fCachedLower;
  return fCachedDimmest;
}

// ---------------------------------------------------------------- controls

void TMagnitudeOptions::TakeOffsetSliderValue(double value, bool shiftKeyDown) {
  // This slider already counts in hundredths: 250.7 with shift down gives 250 + 100 = 350.
  fMagnitudeOffset = Truncated(value) + (shiftKeyDown ? kShiftOffset : 0);
}

void TMagnitudeOptions::TakeCutRangeSliderValues(double brightest, double dimmest) {
  // These sliders count in whole magnitudes, hence the factor: -1.5 is kept as -150 and 6.25 as
  // 625.
  fBrightestCut = Truncated(brightest * 100.0);
  fDimmestCut = Truncated(dimmest * 100.0);
}
