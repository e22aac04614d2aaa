#pragma once
// What the drawing code needs of the sky view's scene (TScene) and of the layers around it:
// the frame count, the active scene and its scales, whether it draws with OpenGL, its
// extent, the sky colour behind a point and the selection's label drawing. The sky view
// installs its own; the defaults stand for a program without a sky view.

#include "platform/MacTypes.h"

class TScene;
class TFontFace;
class TOpenGLColour;
struct FPoint;
struct FRect;

class TSceneServices {
 public:
  virtual ~TSceneServices();

  // Frames drawn by all scenes (TScene::sTotalScenesMade). Default: 0.
  virtual SInt32 GetTotalScenesMade();
  // The active sky view (TScene::sActiveScene). Default: none.
  virtual TScene* GetActiveScene();
  // The scene's label scale (1 on screen). Default: 1.
  virtual double GetLabelScale(TScene* scene);
  // The scene's drawing scale factor for fonts and off-screen images (1 on screen). Default: 1.
  virtual double GetScale(TScene* scene);
  // The scene's line scale (lines are widened by it while it draws off screen, for a
  // printout or a picture) and its off-screen flag. Defaults: 1 and false.
  virtual double GetLineScale(TScene* scene);
  virtual bool IsDrawingOffScreen(TScene* scene);
  // Whether a cross-fade from an earlier picture runs in the scene. Default: false.
  virtual bool IsCrossFading(TScene* scene);
  // Whether the scene draws through OpenGL. Default: whether a drawer is bound to gGDI.
  virtual bool OpenGLAvailable(TScene* scene);
  // Whether the scene is drawing a picture of its view (an export). Default: no.
  virtual bool IsMakingPicture(TScene* scene);
  // The scene draws another frame soon, although nothing else changed. Default: nothing.
  virtual void RequestAnotherFrame(TScene* scene);
  // The scene's extent in window pixels. Default: empty.
  virtual void GetFExtent(TScene* scene, FRect& extent);
  // The sky colour behind a window point (the background layer's). Default: black.
  virtual RGBColor GetSkyColour(TScene* scene, FPoint const& where);
  // TSelection::DrawLabel: the text from the point with the arrow type, in the font,
  // colour and scale, turned by the angle (radians). Default: the text through the
  // drawing layer at the point, unturned.
  virtual void DrawSelectionLabel(FPoint const& where, ConstStr255Param text, short arrowType, TFontFace* font,
                                  TOpenGLColour& colour, double scale, double angle);

  static TSceneServices& Get();
  static void Set(TSceneServices* services);  // not owned; null restores the defaults
};
