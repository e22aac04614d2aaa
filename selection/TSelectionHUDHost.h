#pragma once
// What the heads-up texts of the selections ask of the sky view beyond TSelectionSceneHost:
// whether the scene draws with OpenGL and a redraw of it, the rectangle of its on-screen
// information, its named pixel buffers, and the preferences' off-screen dome text switch.
// The sky view installs its host at start-up (Set); until then the defaults answer as a
// view without OpenGL, pixel buffers or information rectangle.
//
// Window rectangles are FRect (pixels from the pane's top-left, vertical downward).

#include <string>

#include "platform/MacTypes.h"

class TPBuffer;
class TScene;
struct FRect;
struct QDPoint;

class TSelectionHUDHost {
 public:
  // Set-up of a pixel buffer's context, given its size (vertical, horizontal).
  using PBufferSetUp = void (*)(TScene* scene, QDPoint& size);

  virtual ~TSelectionHUDHost();
  // Whether the scene draws through OpenGL. Default: false.
  virtual bool CanDrawWithOpenGL(TScene* scene);
  // Asks the scene to draw itself again (LView::Refresh). Default: nothing.
  virtual void Refresh(TScene* scene);
  // The scene's on-screen information rectangle (TScene::GetOnscreenInfoRect). Default:
  // the scene's extent.
  virtual void GetOnscreenInfoRect(TScene* scene, FRect& out);
  // The program-wide pixel buffer of the name, made at the size with the set-up when it is
  // missing (TScene::InitPBuffer with 24 depth bits, no stencil). Default: none.
  virtual TPBuffer* GetPBuffer(TScene* scene, const std::string& name, UInt32 width, UInt32 height,
                               PBufferSetUp setUp);
  // The preferences' switch that renders the dome's heads-up text off screen before it is
  // mapped onto the dome. Default: on, the factory setting.
  virtual bool GetOffscreenDomeText();

  // The installed host; the defaults while none is.
  static TSelectionHUDHost& Get();
  // Installs the host (the caller keeps it); null puts the defaults back.
  static void Set(TSelectionHUDHost* host);
};

// The set-up of the dome texts' pixel buffers ("HUDText", "OSIText"): viewport and
// orthographic projection over the buffer's size (vertical, horizontal), smooth shading,
// transparent black clear colour.
void PBufferGLCallback_HUDTextForDome(TScene* scene, QDPoint& size);
