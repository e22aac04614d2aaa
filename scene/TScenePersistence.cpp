// The scene's view state in its two stored forms: the typed stream of older documents and
// undo snapshots, and the value list of documents, changes and network messages.

#include <memory>
#include <vector>

#include "document/TSituation.h"
#include "document/UOptions.h"
#include "foundation/files/LStream.h"
#include "foundation/geometry/MathUtilities.h"
#include "foundation/valuelists/TValueList.h"
#include "platform/LException.h"
#include "projection/TProjector.h"
#include "render/LWindow.h"
#include "projection/SceneValueListKeys.h"
#include "scene/TScene.h"
#include "scene/TSceneAssociationMixin.h"
#include "scene/TSceneMediaPlayer.h"
#include "scene/TSceneToolServices.h"
#include "selection/TSelection.h"

namespace {

using namespace scenekeys;

constexpr SInt16 kFlipKey = 1;
constexpr SInt16 kToolKey = 5;
constexpr SInt16 kPaneWidthKey = 8;
constexpr SInt16 kPaneHeightKey = 9;

constexpr SInt32 kFlipLeftRight = 5809;
constexpr SInt32 kFlipNone = 5812;
// The tool number that is remembered but never made the palette's current tool.
constexpr UInt8 kToolNotMadeCurrent = 8;

// Stream versions: the left-right flag from 4, the flip code from 9, the tool after 26.
constexpr long kFirstFlagVersion = 4;
constexpr long kFirstFlipVersion = 9;
constexpr long kLastVersionWithoutTool = 26;
constexpr long kFirstToolVersion = 27;

}  // namespace

TScene* TScene::sValueListWritingScene = nullptr;

void TScene::SetFlip(SInt32 flip) {
  fFlip = flip;
  if (fProjector) fProjector->SetFlip(flip);
  if (fSecondaryProjector) fSecondaryProjector->SetFlip(flip);
  fNeedsFullRedraw = true;
}

// ---------------------------------------------------------------- stream form

void TScene::WriteSelf(LStream* stream, long version) {
  if (stream == nullptr || !fProjector) return;
  if (version >= kFirstFlagVersion) stream->WriteBoolean(fFlip == kFlipLeftRight);
  if (version >= kFirstFlipVersion) stream->WriteInt32(fFlip);
  stream->WriteDouble(fProjector->GetGazeThetaRaw());
  stream->WriteDouble(fProjector->GetGazePhiRaw());
  double width = 0.0;
  double height = 0.0;
  fProjector->GetFieldOfView(width, height, true);
  stream->WriteDouble(width);
  stream->WriteDouble(height);
  stream->WriteInt32(fLockedSelection != nullptr ? 1 : 0);
  if (fLockedSelection != nullptr) {
    TSelection::StStreamVersion selection(version);
    fLockedSelection->WriteSelf(stream);
  }
  if (version >= kFirstToolVersion) stream->WriteInt32(fRememberedTool);
}

void TScene::RefreshFromStream(LStream* stream, long version) {
  if (stream == nullptr || !fProjector) return;
  SInt32 flip = kFlipNone;
  if (version >= kFirstFlipVersion) {
    stream->ReadBoolean();
    flip = stream->ReadInt32();
  } else if (version >= kFirstFlagVersion) {
    flip = stream->ReadBoolean() ? kFlipLeftRight : kFlipNone;
  }
  // Stored only: the stream's flip reaches the projectors through the value-list reader.
  fFlip = flip;

  const double theta = stream->ReadDouble();
  const double phi = stream->ReadDouble();
  fProjector->SetGazeTheta(kOrientationCoordinates, theta, false);
  fProjector->SetGazePhi(kOrientationCoordinates, phi, true);
  const double width = stream->ReadDouble();
  const double height = stream->ReadDouble();
  SetFieldOfView(width, height);

  SetLocked(nullptr, kZoomStateKeep, false, false);
  if (stream->ReadInt32() == 1) {
    try {
      std::unique_ptr<TSelection> locked(TSelection::CreateSelectionFromStream(stream, version));
      if (locked) SetLocked(locked.release(), kZoomStateKeep, false, false);
    } catch (const LException& error) {
      // A lock that cannot be made leaves the scene unlocked and the rest is read; a stream
      // that ends inside the record is no stream to go on with.
      if (error.GetErrorCode() == kStreamReadErr) throw;
    }
  }
  if (UOptions::sVersionBeingRead > kLastVersionWithoutTool) {
    const UInt8 tool = static_cast<UInt8>(stream->ReadInt32());
    if (tool != kToolNotMadeCurrent) TSceneToolServices::Get().SetCurrentTool(tool);
    fRememberedTool = tool;
  }
  // A document or stored view read into the window replaces what was shown over its sky: a
  // picture, movie or sound of the view before does not play on over the new one.
  if (fSceneMedia) fSceneMedia->ClearMedia();
}

// ---------------------------------------------------------------- value-list form

void TScene::WriteToValueList(TValueList* list) {
  if (list == nullptr || !fProjector) return;
  sValueListWritingScene = this;
  list->SetInt32(kSceneKeys, kFlipKey, fFlip, 0);
  list->SetDouble(kSceneKeys, kGazeAltitudeKey, fProjector->GetGazeThetaRaw() * kDegreesPerRadian, kDoubleStyle,
                  kDoubleDigits, 0);
  list->SetDouble(kSceneKeys, kGazeAzimuthKey, fProjector->GetGazePhiRaw() * kDegreesPerRadian, kDoubleStyle,
                  kDoubleDigits, 0);
  double width = 0.0;
  double height = 0.0;
  fProjector->GetFieldOfView(width, height, true);
  list->SetDouble(kSceneKeys, kFieldWidthKey, width * kDegreesPerRadian, kDoubleStyle, kDoubleDigits, 0);
  // Near the widest field the horizontal field shown stops at the projection's limit while the
  // view spans more: the width alone would read back as a narrower view. The vertical field,
  // within the limit there, says how far the view reaches, and reading takes the wider of the
  // two views they give.
  double drawnWidth = 0.0;
  double drawnHeight = 0.0;
  fProjector->GetFieldOfView(drawnWidth, drawnHeight, false);
  if (drawnWidth > width)
    list->SetDouble(kSceneKeys, kFieldHeightKey, height * kDegreesPerRadian, kDoubleStyle, kDoubleDigits, 0);
  if (fLockedSelection != nullptr) fLockedSelection->WriteToValueList(list, 0);
  sValueListWritingScene = nullptr;
  // The panels and panes bound to the scene keep their part of its state in the same list.
  for (TSceneAssociationMixin* association : std::vector<TSceneAssociationMixin*>(fAssociations))
    association->WriteToValueList(list);
}

void TScene::ReadFromValueList(TValueList* list) {
  if (list == nullptr) return;
  // The size first: the vertical field of the view keys follows the new shape.
  SDimension16 size;
  GetFrameSize(size);
  SInt16 width = size.width;
  SInt16 height = size.height;
  list->GetInt16(kSceneKeys, kPaneWidthKey, width);
  list->GetInt16(kSceneKeys, kPaneHeightKey, height);
  if ((width != size.width || height != size.height) && width > 0 && height > 0) {
    if (LWindow* window = GetWindow()) {
      // A window whose view size is locked is resized all the same: the lock holds the
      // user's hand, not a document's or a network message's.
      bool* lock = fSituation != nullptr ? &fSituation->GetSituationOptions().fLockViewSize : nullptr;
      const bool locked = lock != nullptr && *lock;
      if (lock != nullptr) *lock = false;
      window->ResizeWindowBy(static_cast<SInt16>(width - size.width), static_cast<SInt16>(height - size.height));
      if (lock != nullptr) *lock = locked;
    }
  }

  SInt32 flip = fFlip;
  if (list->GetInt32(kSceneKeys, kFlipKey, flip)) SetFlip(flip);

  SInt32 tool = 0;
  if (list->GetInt32(kSceneKeys, kToolKey, tool)) {
    fRememberedTool = static_cast<UInt8>(tool);
    if (tool != kToolNotMadeCurrent) TSceneToolServices::Get().SetCurrentTool(static_cast<UInt8>(tool));
  }

  ReadViewFromValueList(list);
  for (TSceneAssociationMixin* association : std::vector<TSceneAssociationMixin*>(fAssociations))
    association->ReadFromValueList(list);
}
