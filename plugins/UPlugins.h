#pragma once
// The plug-in host: finds, loads and negotiates with the plug-ins (the approved bundles of the
// plug-ins folder first, then the built-in ones), keeps them in one list in the order they
// were added, and forwards to them what happens in the program. Made once at start-up;
// gPlugins points at it while it lives. It listens to the situations of the sky views and
// tells the plug-ins of each selection made.

#include <cstdint>
#include <functional>
#include <memory>
#include <string>
#include <vector>

#include "foundation/system/LListener.h"
#include "plugins/api/CorvantisPlugin.h"
#include "layers/TDrawTimeFunctions.h"
#include "plugins/TPluginBundles.h"
#include "scene/TPluginHost.h"

class TCorvantisDoc;
class TPlugin;
class TPluginLH;
class TLocation;
class TOpenGLTexture;
class TSituation;

class UPlugins : public TPluginHost, public TDrawTimeFunctions, public LListener {
 public:
  using PluginList = std::vector<std::unique_ptr<TPlugin>>;
  // The built-in plug-ins, made from the preferences.
  using InternalPlugins = std::function<PluginList(TValueList* preferences)>;

  // Plug-in commands: about items, settings items, window items (+ the plug-in's number).
  static constexpr CommandT kAboutCommandBase = 5600;
  static constexpr CommandT kSettingsCommandBase = 5651;
  static constexpr CommandT kWindowCommandBase = 5702;
  static constexpr std::int16_t kMostPlugins = 50;

  UPlugins(TValueList* preferences, const std::string& folder, const plugin_bundles::Approver& ask,
           const InternalPlugins& internals);
  ~UPlugins() override;

  // The plug-ins folder beside the program, or the folder a test puts in its place.
  static std::string GetPluginsFolderPath();
  static std::string sPluginsFolder;  // empty: the one beside the program

  // Takes the next number and negotiates; a plug-in that fails is left out (its number
  // stays used). True when it joined.
  bool AddPlugin(std::unique_ptr<TPlugin> plugin);
  const PluginList& GetPlugins() const { return fPlugins; }
  TPlugin* FindPlugin(std::int16_t number) const;

  bool ObeyCommand(CommandT command, void* ioParam) override;
  void FindCommandStatus(CommandT command, Boolean& outEnabled, Boolean& outUsesMark, UInt16& outMark,
                         StringPtr outName) override;
  void NewCursorPosition(TSelection* object, TScene* scene, bool moved) override;

  void ReadPrefsFromValueList(TValueList* preferences) override;
  // Also the bundles the user approved.
  void WritePrefsToValueList(TValueList* preferences) override;
  void FactoryDefaultPrefs() override;

  // ---- what happens in the sky views, forwarded to every plug-in in list order
  void OpCreateScene(TScene* scene) override;
  void NewScene(TScene* scene) override;
  void SceneDying(TScene* scene) override;
  void OpPreDraw(TScene* scene) override;
  void OpPostDraw(TScene* scene) override;
  void OpGazeChanged(TScene* scene) override;
  void OpTimeChanged(TScene* scene) override;
  void OpLocationChanged(TScene* scene) override;
  void OpLatLongChanged(TScene* scene) override;
  void OpHomeLocation(TScene* scene) override;
  bool OpSceneClick(const EventRecord& localEvent, TScene* scene) override;
  bool OpSetCursor(const EventRecord& globalEvent, TScene* scene) override;
  void BuildContextualPopup(TSelection* object, TScene* scene, unsigned char flag, LMenu* menu) override;
  bool DoContextualPopup(TSelection* object, TScene* scene, unsigned char flag, SInt16 item,
                         CommandT command) override;
  // The built-in plug-ins' items, in list order.
  void BuildContextualPopupEx(TScene* scene, const QDPoint& where, TArray<TContextualMenuItem*>& items,
                              unsigned char flag, TSelection* object, TContextPopupHelper* helper) override;
  void FindFromStart() override;
  // Operation 19 to each plug-in in turn until one finds the next object.
  bool FindNext(ConstStringPtr text, StringPtr outName) override;
  // Operation 16 while the drag is over the sky (and, where constellations may not take the
  // drop, over an object), until a plug-in answers; operation 17 for the drop.
  void ItemIsAcceptable(LDragTask* drag, DragItemRef item, TScene* scene, bool& outAccepted,
                        bool& outTrackingWanted) override;
  void ReceiveDrag(LDragTask* drag, DragItemRef item, TScene* scene, TSelection* target) override;
  // A selection made in a situation (message 10600): every plug-in's new selection.
  void ListenToMessage(const TMessage* message) override;

  // ---- document references: what records name a document by
  // The reference of the open document whose situation the scene shows; 0 for none.
  static CVDocRef DocumentReference(TScene* scene);
  // The open document of a reference (0: the top document); null for a reference that names
  // no open document, however it was once used.
  static TCorvantisDoc* DocumentOfReference(CVDocRef reference);
  // The sky view of a document's situation; null for none.
  static TScene* SceneOfDocument(TCorvantisDoc* document);

  // ---- the draw-time functions: plug-ins' C functions called for each object the drawing
  // layers draw, in registration order
  // Asks every plug-in twice (operation 18): first who registers, then what.
  void MakeDrawTimeFuncPtrList();
  // Before a frame: the functions whose set-up answers non-zero are the frame's.
  void SetupDrawTimeFunctions(TScene* scene) override;
  // False when a frame has none: the drawing layers then skip the draw-time step.
  bool HasActiveDrawTimeFunctions() const override { return !fActiveDraw.empty(); }
  // Whether some set-up function asked for object names this frame.
  bool NamesWanted() const override { return fNamesWanted; }
  // The initial values of an object's record (and the name buffer when names are wanted).
  void InitializeDrawTimeObject(PDrawTimeObject& object) override;
  // Calls the frame's functions (only the flagged ones when onlyFlagged); true when one of
  // them marked the object, which then gets the marker picture under it (when drawing flat,
  // not printing).
  bool DoDrawTimeFunctions(TScene* scene, PDrawTimeObject* object, bool onlyFlagged) override;
  std::size_t CountDrawTimeFunctions() const { return fDraw.size(); }

  // The colour the enclosures plug-in keeps among its preferences (red until one is read).
  const RGBColor& GetMarkerColour() const { return fMarkerColour; }
  void SetMarkerColour(const RGBColor& colour) { fMarkerColour = colour; }
  // The marker key: while it is held down over a sky view, the objects that have notes, links
  // or log entries are marked as when the log markers are on.
  static constexpr char kMarkerKey = 'J';
  bool IsMarkerKeyDown() const { return fMarkerKeyDown; }
  // A key went down or up (character, either case); true when it is the marker key. A change
  // redraws the sky views.
  bool PeekAtMarkerKey(char character, bool down);
  // How many markers were drawn under marked objects since the host was made.
  std::size_t CountMarkersDrawn() const { return fMarkersDrawn; }

  // The scene being forwarded to while a new scene, a location change or a contextual menu
  // goes round; null otherwise.
  TScene* GetCurrentScene() const { return fCurrentScene; }
  // The scene whose post-draw operation goes round, null otherwise.
  static TScene* sPostDrawScene;

  // ---- the telescope, focuser and camera: what the host sends to the plug-ins that hold
  // those roles (TPlugin::sTelescopeController, sFocuserPlugin, sImagingPlugin); each does
  // nothing while its role has no holder, and marks command status for update.
  // The telescope menu commands, 8200 to 8207.
  static constexpr CommandT kFirstTelescopeCommand = kCVConfigureTelescopeCmd;
  static constexpr CommandT kLastTelescopeCommand = kCVSyncTelescopeCmd;
  // Slews to the scene's gaze when it passes the user's slew limits (asking the user).
  static void DoTelescopeSlew(TScene* scene);
  // Syncs the telescope on the scene's gaze; never asks about the limits.
  static void DoTelescopeSync(TScene* scene);
  static void DoTelescopeMotion(PScopeMotion* motion);
  // The scene's place, when it is on the Earth.
  static void DoTelescopeLocation(TScene* scene);
  // Whether a slew to the gaze may go ahead under the user's slew limits (inclusive at the
  // bounds; -9999 is no bound). With ask, a target outside asks the user, whose second
  // answer switches both limits off and lets it go ahead.
  static bool CheckIsSlewTargetWithinUserLimits(const PGaze& gaze, unsigned char ask);
  static void DoImagingPluginSnapShot(TScene* scene);
  static void DoImagingPluginSnapShotSettings(TScene* scene);
  static void DoImagingPluginImportImage(TScene* scene);
  // Asks a plug-in the status of a command (operation 22): enabled and marked; the item
  // text goes in and comes back (at most 255 characters; null: an empty text).
  static void AskCommandStatus(TPlugin* plugin, CommandT command, bool& enabled, bool& marked,
                               StringPtr itemText = nullptr);
  static bool IsCommandEnabled(TPlugin* plugin, CommandT command);

  // The records the plug-ins receive; nothing (the record untouched) without a scene.
  static void FillInGazeRecord(TScene* scene, PGaze& out);
  static void FillInLocationRecord(TScene* scene, const TLocation* location, PLocation& out);
  // The description of an object for plug-ins; nothing without an object or a scene.
  static void Selection2PSelection(TSelection* object, PSelection* out, TScene* scene);

 private:
  // The telescope menu commands; false when the command travels on.
  bool FindTelescopeCommandStatus(CommandT command, Boolean& outEnabled, Boolean& outUsesMark, UInt16& outMark,
                                  StringPtr outName);
  bool ObeyTelescopeCommand(CommandT command);
  void InstallExternalPlugins(TValueList* preferences, const std::string& folder, const plugin_bundles::Approver& ask);
  void AddMenuItems(const TPlugin& plugin);
  // The layer the plug-in asked for, in the application's registry.
  void AddLayer(TPlugin& plugin);
  void DrawMarker(TScene* scene, const PDrawTimeObject& object);
  // The marker picture, loaded on first need; a picture not found is not looked for again.
  TOpenGLTexture* MarkerPicture();
  void ListenTo(TSituation* situation);

  std::int16_t fNextNumber = 1;
  PluginList fPlugins;
  SInt16 fGoMenuCount = -1;  // the Go menu's items before the plug-ins': -1 without a menu bar
  TScene* fCurrentScene = nullptr;
  std::vector<TPluginLH*> fLayerHandlers;  // owned by the layer registry
  // The registered draw-time functions, their set-up functions and flags; the frame's.
  std::vector<CVDrawTimeFunction> fDraw;
  std::vector<CVDrawSetupFunction> fSetup;
  std::vector<std::uint8_t> fFlagged;
  std::vector<CVDrawTimeFunction> fActiveDraw;
  std::vector<std::uint8_t> fActiveFlagged;
  bool fNamesWanted = false;
  std::size_t fMarkersDrawn = 0;
  std::unique_ptr<TOpenGLTexture> fMarker;
  bool fMarkerMissing = false;
  RGBColor fMarkerColour{65535, 0, 0};
  bool fMarkerKeyDown = false;
  TScene* fFrameScene = nullptr;  // the frame's scene and its reference
  CVRef fFrameSceneReference = 0;
  unsigned char fNameBuffer[256] = {0};  // lent to the records while names are wanted
  std::string fApprovals;  // the approved bundles, as the preferences keep them
};
