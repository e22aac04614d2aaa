#pragma once
// What the drawing code asks of the sky view (TSceneServices: the frame count, the active
// scene, its scales, its extent, whether it draws with OpenGL; TSkyDrawingServices: the
// white sky, the projectors) and what the document model asks of it (TDocumentSceneServices:
// which scene shows a situation, its window, its projector and lock, and its part of change
// lists), answered from the scenes. One object for
// the program, installed by the first scene that is initialised.

#include "document/TDocumentSceneServices.h"
#include "render/TSceneServices.h"
#include "render/TSkyDrawingServices.h"

class TSceneRenderServices : public TSceneServices, public TSkyDrawingServices, public TDocumentSceneServices {
 public:
  // The one object; installs it as both services (again, when something else was
  // installed meanwhile).
  static void Install();

  // ---- printing (TSceneRenderServicesPrinting.cpp)
  void SetScenePrinting(TScene* scene, bool printing) override;
  bool IsScenePrinting(TScene* scene) override;
  TScene* MakePrintScene(TScene* source, double resolution) override;
  void DeletePrintScene(TScene* scene) override;
  void SetPrintSceneToFullSky(TScene* scene) override;
  bool DrawPrintPane(TScene* scene, SInt32 width, SInt32 height, SInt32 flip, double field) override;
  void GetGazeDirectionAsDrawn(TScene* scene, SInt32 system, TPolar& out) override;
  bool StoreIndicatorsForPrinting(TSituation* situation) override;
  void RestoreIndicatorsAfterPrinting(TSituation* situation) override;

  // ---- TSceneServices
  SInt32 GetTotalScenesMade() override;
  TScene* GetActiveScene() override;
  double GetLabelScale(TScene* scene) override;
  double GetScale(TScene* scene) override;
  double GetLineScale(TScene* scene) override;
  bool IsDrawingOffScreen(TScene* scene) override;
  bool IsCrossFading(TScene* scene) override;
  bool OpenGLAvailable(TScene* scene) override;
  bool IsMakingPicture(TScene* scene) override;
  void RequestAnotherFrame(TScene* scene) override;
  void GetFExtent(TScene* scene, FRect& extent) override;
  // The colour the background layer of the scene's situation last worked out.
  RGBColor GetSkyColour(TScene* scene, FPoint const& where) override;
  // A label with its marker, as the selections draw it (TSceneRenderServicesLabels.cpp).
  void DrawSelectionLabel(FPoint const& where, ConstStr255Param text, short arrowType, TFontFace* font,
                          TOpenGLColour& colour, double scale, double angle) override;

  // ---- TSkyDrawingServices
  bool CurrentlyDrawingOverWhiteSky(TScene* scene) override;
  TScreenEnvironment* GetScreenEnvironment(TScene* scene) override;
  TSphereWindowMapper* GetMainProjector(TScene* scene) override;
  SInt32 GetProjection(TScene* scene) override;
  double GetSecondPixelsPerRadian(TScene* scene) override;
  void SecondWindow2GazeSphereGuaranteed(TScene* scene, FPoint const& where, TCartesian& out) override;
  bool SecondGazeSphere2Window(TScene* scene, TCartesian const& direction, FPoint& out) override;
  bool HandOverNameList(TScene* scene, TNameList* list, double fade) override;
  bool WouldKeepCloseSelection(TScene* scene, FPoint const& point, double lightYears) override;
  bool AddCloseSelection(TScene* scene, FPoint const& point, double lightYears, TSelection* selection) override;
  TPlanetScene* GetPlanetScene(TScene* scene) override;
  void DrawLayerNames(TScene* scene, long layerID) override;
  void DrawSingleName(TScene* scene, long layerID, long kind, unsigned long key) override;
  bool GetPostDrawView(TScene* scene, FRect& extent, TCartesian& centreJ2000, double& pixelsPerRadian) override;
  // A printing scene's print scale (TSceneRenderServicesPrinting.cpp); none on screen.
  TScenePrintInfo const* GetPrintInfo(TScene* scene) override;

  // ---- TDocumentSceneServices
  TScene* GetSceneOfSituation(TSituation* situation) override;
  UInt8 GetSceneKind(TScene* scene) override;
  void KillAllSlides(TScene* scene) override;
  TLocationScene* GetLocationSceneOfSituation(TSituation* situation) override;
  TSituation* GetSituationOfScene(TScene* scene) override;
  LWindow* GetSceneWindow(TScene* scene) override;
  bool IsSceneVisible(TScene* scene) override;
  TProjector* GetProjectorOfScene(TScene* scene) override;
  TSelection* GetLockedSelection(TScene* scene) override;
  void SetLocked(TScene* scene, TSelection* selection) override;
  void ReadSceneFromValueList(TScene* scene, TValueList* list) override;
  void WriteScenePresentValues(TScene* scene, TValueList* list) override;
  void SpaceBarPressed(TScene* scene) override;
  void CrossFadeSetup(TScene* scene, double seconds) override;
  void EscapeKeyPressed(TScene* scene) override;
  void RefreshSceneFrame(TScene* scene) override;
  void SendOptionsViaTCP(TScene* scene, const TValueList* list, bool fullReset) override;
  bool AppearsToHaveConnectedToServer(TScene* scene) override;
  void SendFullFileViaTCP(TScene* scene) override;
  TScene* InitDocumentScene(LPane* pane, TSituation* situation, double gazeAltitude, double gazeAzimuth) override;
  void WriteSceneToValueList(TScene* scene, TValueList* list) override;
  void WriteSceneToStream(TScene* scene, LStream* stream, long version) override;
  void RefreshSceneFromStream(TScene* scene, LStream* stream, long version) override;
  void ResetScene(TScene* scene) override;
  void FinishSceneAfterFullRead(TScene* scene) override;
  void MakeSceneActive(TScene* scene) override;
};
