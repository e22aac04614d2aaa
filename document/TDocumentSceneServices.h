#pragma once
// What the document model needs of the sky view's scenes, which are built above it: which
// scene shows a situation, which situation a scene shows, and the window a scene is drawn in
// (the settings dialogs of option sets become sheets of it). The sky view installs its own;
// the defaults stand for a program without scenes. The active scene itself is
// TSceneServices::GetActiveScene.

class LPane;
class LStream;
class LWindow;
class TLocationScene;
class TPolar;
class TProjector;
class TScene;
class TSelection;
class TSituation;
class TValueList;

#include "platform/MacTypes.h"

class TDocumentSceneServices {
 public:
  virtual ~TDocumentSceneServices();

  // The active scene when it shows the situation, else the first scene that shows it.
  // Default: none.
  virtual TScene* GetSceneOfSituation(TSituation* situation);
  // The same scene as the location code sees it (its projector and zoom hooks). Default: none.
  virtual TLocationScene* GetLocationSceneOfSituation(TSituation* situation);
  // The situation the scene shows. Default: none.
  virtual TSituation* GetSituationOfScene(TScene* scene);
  // The window the scene is drawn in. Default: none.
  virtual LWindow* GetSceneWindow(TScene* scene);
  // Whether the scene's window shows. Default: no.
  virtual bool IsSceneVisible(TScene* scene);
  // The scene's projector (gaze and field of view). Default: none.
  virtual TProjector* GetProjectorOfScene(TScene* scene);
  // The scene's kind from its layout (1: the orbit editor's preview). Default: 0, a sky view.
  virtual UInt8 GetSceneKind(TScene* scene);
  // Every slide of the scene goes (on the render machines too). Default: nothing.
  virtual void KillAllSlides(TScene* scene);
  // The selection the scene is locked on (still the scene's), or none. Default: none.
  virtual TSelection* GetLockedSelection(TScene* scene);
  // Locks the scene on a copy of the selection, or unlocks it for null, without zooming,
  // animation or the no-rotation switch. Default: nothing.
  virtual void SetLocked(TScene* scene, TSelection* selection);
  // The scene reads its keys of a change list (gaze, field of view, lock). Default: nothing.
  virtual void ReadSceneFromValueList(TScene* scene, TValueList* list);
  // The scene writes the present values of what the list changes, and nothing else (the old
  // values of a change, for its undo): the gaze and field keys the list holds, and for a
  // lock or an unlock the present lock (a locked selection, or the unlock flag with the
  // locked entry removed). Default: nothing.
  virtual void WriteScenePresentValues(TScene* scene, TValueList* list);

  // ---- what the document's commands and keys ask of the scene
  // Ends every animation of the scene's situation at its goal (the space bar).
  virtual void SpaceBarPressed(TScene* scene);
  // Stops an animated change of place where it is (Escape).
  virtual void EscapeKeyPressed(TScene* scene);
  // A cross-fade of the scene from its present view, lasting the seconds (nothing for 0.01
  // or less); the caller then changes the view. Default: nothing.
  virtual void CrossFadeSetup(TScene* scene, double seconds);
  // Lays the scene out again at its size and redraws it (after the photo negative switched).
  virtual void RefreshSceneFrame(TScene* scene);
  // The dome network: a change list sent to the render machines (the list stays the
  // caller's), and the whole document sent to them. Default: nothing.
  virtual void SendOptionsViaTCP(TScene* scene, const TValueList* list, bool fullReset);
  // The scene's dome link has reached its other machine and not lost it since. Default: no.
  virtual bool AppearsToHaveConnectedToServer(TScene* scene);
  virtual void SendFullFileViaTCP(TScene* scene);

  // ---- what a document asks of its scene. Defaults: nothing (no scene).
  // The scene pane of a new sky window, bound to the situation and looking at the gaze
  // (radians in the orientation's frame) with the default field; null when the pane is not
  // a scene.
  virtual TScene* InitDocumentScene(LPane* pane, TSituation* situation, double gazeAltitude, double gazeAzimuth);
  // The scene's stored forms (the view: flip, gaze, field, lock, tool).
  virtual void WriteSceneToValueList(TScene* scene, TValueList* list);
  virtual void WriteSceneToStream(TScene* scene, LStream* stream, long version);
  virtual void RefreshSceneFromStream(TScene* scene, LStream* stream, long version);
  // The view back to its defaults (no lock, no flip, the home gaze, the default field).
  virtual void ResetScene(TScene* scene);
  // After a document was read with a full reset: the gaze-zoom goal's animations end, the
  // frame counter starts again and the gaze follows the new place at once.
  virtual void FinishSceneAfterFullRead(TScene* scene);
  // Makes the scene the active one.
  virtual void MakeSceneActive(TScene* scene);

  // ---- printing. Default: nothing is printed.
  // The scene is being printed (its printing branches are on) or not.
  virtual void SetScenePrinting(TScene* scene, bool printing);
  virtual bool IsScenePrinting(TScene* scene);
  // A copy of the scene for a printout drawn at the resolution (dots per inch): its lines
  // and texts scaled to it, its info layer in non-print mode. The caller deletes it with
  // DeletePrintScene. Default: none.
  virtual TScene* MakePrintScene(TScene* source, double resolution);
  virtual void DeletePrintScene(TScene* scene);
  // Points the print scene at the zenith with the whole sky (191 degrees) in view.
  virtual void SetPrintSceneToFullSky(TScene* scene);
  // Sets the print scene up as a pane of width by height dots, mirrored by the flip code,
  // with the field (radians) across both directions, and draws it without OpenGL into the
  // current port at (0, 0). False when nothing was drawn.
  virtual bool DrawPrintPane(TScene* scene, SInt32 width, SInt32 height, SInt32 flip, double field);
  // The direction at the centre of the view as drawn, in the coordinate system (1 local
  // horizon, 4 J2000 equatorial).
  virtual void GetGazeDirectionAsDrawn(TScene* scene, SInt32 system, TPolar& out);
  // Before a printout: when the situation has the field-of-view indicator layer, its shown
  // equipment keys go to the indicator handler, which stores them with the indicators of
  // all charts; true when it did. After it, the handler reads them back and the layer makes
  // its indicators again. Default: no indicators.
  virtual bool StoreIndicatorsForPrinting(TSituation* situation);
  virtual void RestoreIndicatorsAfterPrinting(TSituation* situation);

  static TDocumentSceneServices& Get();
  static void Set(TDocumentSceneServices* services);  // not owned; null restores the defaults
};
