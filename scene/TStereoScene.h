#pragma once
// TStereoScene ('Ster'): a sky view that can show its view twice side by side, for a viewer
// or glasses that take one half to each eye. In stereo mode the pane is split into a left and
// a right half; the projection is centred on the left half (the scene's size is half the
// width less one pixel), the frame is drawn for the left half, drawn again for the right eye
// and copied into the right half, two pixels right of the left half's width; a white line
// separates the halves. Commands 7004 (mono) and 7005 (stereo) switch the mode, marked with
// a bullet; the mode is stored with the scene from stream version 3 on (older streams read
// as mono).
//
// Coordinates are the scene's: local pixels, the left half starting at the pane's left.

#include "foundation/geometry/QDRect.h"
#include "scene/TScene.h"

class TStereoScene : public TScene {
 public:
  static constexpr OSType kClassID = 'Ster';
  static constexpr CommandT kMonoCommand = 7004;
  static constexpr CommandT kStereoCommand = 7005;
  // The mark of the mode's command: the bullet of the Mac OS Roman set, sign-extended.
  static constexpr UInt16 kBulletMark = UInt16(SInt16(SInt8(165)));
  // The first stream version that stores the mode.
  static constexpr long kFirstStereoVersion = 3;

  explicit TStereoScene(LStream* stream);
  ~TStereoScene() override;

  static void RegisterClass();

  bool IsStereo() const { return fStereo; }
  bool IsDrawingRightEye() const { return fDrawingRightEye; }
  // The right half's offset from the left half (pixels) and the two halves (local).
  QDPoint GetEyeOffset() const { return fEyeOffset; }
  const QDRect& GetLeftHalf() const { return fLeftHalf; }
  const QDRect& GetRightHalf() const { return fRightHalf; }

  void ResizeFrameBy(SInt16 widthDelta, SInt16 heightDelta, Boolean refresh) override;
  void FindCommandStatus(CommandT command, Boolean& outEnabled, Boolean& outUsesMark, UInt16& outMark,
                         StringPtr outName) override;
  bool ObeyCommand(CommandT command, void* ioParam) override;
  void DrawUsingEnvironment(const QDRect& rect, DrawingMethod method) override;
  void GetUpdateRect(QDRect& out) override;
  void PostDraw(bool useOpenGL) override;
  void GetSceneSize(SDimension16& out) override;
  void GetExtent(VRect& out) override;
  void GetQDExtent(QDRect& out) override;
  // The floating extent is halved too: the layers cull their labels by it, and with the whole
  // pane a label beyond the left half was drawn there and copied into the right half.
  void GetFExtent(FRect& out) override;
  void WriteSelf(LStream* stream, long version) override;
  void RefreshFromStream(LStream* stream, long version) override;

 private:
  void ComputeHalves();
  // The left half of the drawn image copied into the right half.
  void CopyLeftHalfRight(bool useOpenGL);

  QDPoint fEyeOffset;  // vertical 0, horizontal the stereo scene width + 2
  QDRect fLeftHalf;
  QDRect fRightHalf;
  bool fStereo = false;
  bool fDrawingRightEye = false;
};
