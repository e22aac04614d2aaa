#pragma once
// The heads-up display: a small box of information about the object under the mouse, drawn
// beside the pointer. A built-in plug-in that the host installs right after the scene-data
// exporter; it draws in its layer (drawing order 60400) and hears the cursor reports like
// any plug-in. It decides when the box may show (the preference switch, the hover delay, the
// modifier keys, selectable objects only); the object's own selection class draws the rows
// it is given.
//
// On the dome network the controlling machine forwards the object under its mouse to the
// render machines, which keep it and draw its box on the dome with a preference set of
// their own. The forwarded lists are outside input: the application hands them to
// ReadForwardedSelection only when they came through the accepted connection of this
// machine's controller.

#include <cstdint>
#include <memory>

#include "foundation/geometry/FRect.h"
#include "plugins/TPlugin.h"
#include "selection/TTrackingPrefs.h"

class TBlitter;
class TCartesian;
class TScene;
class TSelection;
class TTimer;
class TValueList;

class THUDPlugin : public TPlugin {
 public:
  static constexpr std::int32_t kLayerDrawingOrder = 60400;
  // Seconds a newly shown object waits before it is forwarded to the render machines.
  static constexpr double kSendDebounceSeconds = 0.25;
  // Pixels right of the pointer where the box of the non-OpenGL path is drawn.
  static constexpr float kBoxOffset = 16.0f;
  // The selection number a forwarded object is written under.
  static constexpr long kForwardedSelectionNumber = -9999;

  // Fills the factory defaults, then reads what the preference list holds.
  explicit THUDPlugin(TValueList* preferences);
  ~THUDPlugin() override;

  std::int32_t DoOperation(std::int32_t operation, void* record) override;

  // ---- preferences (the ordinary set; on dome editions the render machines' set too)
  void FactoryDefaultPrefs();
  void FactoryDefaultPrefsForLumenvaultHUD();
  void ReadPrefsFromValueList(TValueList* list) override;
  void WritePrefsToValueList(TValueList* list) override;
  virtual void WriteLumenvaultHUDPrefsToValueList(TValueList* list);
  virtual void ReadLumenvaultHUDPrefsFromValueList(TValueList* list);

  // ---- the box
  // Puts back the screen patch under the box drawn without OpenGL.
  void HideHUD();
  // The box drawn without OpenGL shows: the screen patch under it is saved.
  bool ShowsBlittedBox() const;
  // Whether the box may show for the object (the previous frame's object to tell a move onto
  // another object); restarts the hover delay on such a move.
  bool DoesUserWantInfoShowForThisObject(TScene* scene, TSelection* object, TSelection* previous);
  // Every modifier key whose switch is on is held, at least one switch being on.
  bool KeysHeld() const;
  void DoDrawLayerGL(TScene* scene);
  void DoDrawLayer(TScene* scene);
  void DoCursorPosition(TScene* scene, TSelection* object, bool moved);
  // A sky view is going: it is no longer the box's.
  void ForgetScene(TScene* scene);

  // ---- the dome
  // On a render machine, adopts the object (and surface point) to show; anything held is
  // dropped first. Ownership of both passes here in every case.
  void SetLumenvaultHUDSelection(TSelection* selection, TCartesian* surfacePoint);
  void RemoveHUDSelectionFromLumenvault();
  bool GetLumenvaultHUDSelectionSurfaceLatLong(TCartesian& out) const;
  // The controlling machine's two messages to the render machines.
  void SetLumenvaultHUDSelectionViaValueList(TSelection* object);
  void RemoveHUDSelectionFromLumenvaultViaValueList();
  // A render machine reads a forwarded list: a removal, or an object to show.
  void ReadForwardedSelection(const TValueList* list);
  bool ShowsLumenvaultSelection() const { return lumenvaultSelection != nullptr; }
  TSelection* GetLumenvaultSelection() const { return lumenvaultSelection.get(); }

  // Replaces the hover and forwarding stopwatches (tests drive them by hand).
  void UseTimers(std::unique_ptr<TTimer> hover, std::unique_ptr<TTimer> send);
  // How many closest-object searches the frames made since the plug-in was made: a frame
  // whose pointer and sky held still since the last search makes none.
  std::uint64_t CountObjectSearches() const { return fObjectSearches; }

  TTrackingPrefs prefs;
  TTrackingPrefs lumenvaultPrefs;
  TScene* hudScene = nullptr;  // not owned
  bool lumenvaultShowsSelection = false;

  // The object under the pointer in the previous OpenGL frame (a copy), and whether a newly
  // shown object still waits to be forwarded: one for every scene.
  static TSelection* sLastMousedOver;
  static bool sendSelectionToLumenvault;
  // The application's switch that shows the box under this controller's mouse on the render
  // machines' dome: off at every start and every reset of the preferences, never stored.
  static bool sShowHUDOnRenderMachines;

 private:
  void FillFactorySet(TTrackingPrefs& set, bool forRenderMachines);
  void WriteSet(const TTrackingPrefs& set, TValueList* list, bool prefixed) const;
  void ReadSet(TTrackingPrefs& set, TValueList* list, bool prefixed);
  // The scene may show a box at all: an active window, the switch, not drawing off screen.
  bool SceneMayShow(TScene* scene) const;
  // Where the render machine's box goes; false: no box this frame.
  bool FindLumenvaultWindowPoint(TScene* scene, FPoint& where);
  void SendToRenderMachines(TValueList& list);

  std::unique_ptr<TBlitter> blitter;
  std::unique_ptr<TTimer> sendTimer;
  std::unique_ptr<TTimer> hoverTimer;
  std::unique_ptr<TSelection> lumenvaultSelection;
  std::unique_ptr<TCartesian> lumenvaultSurfacePoint;
  std::uint64_t fObjectSearches = 0;
  bool fDrewLastFrame = false;  // the last OpenGL frame that searched drew the box
};

// The heads-up display plug-in while it lives; null otherwise.
extern THUDPlugin* gMouseInfo;
