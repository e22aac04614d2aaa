#pragma once
// The orbit editor: a window of its own in which one solar-system body of the application's
// body table is edited in place: its kind and name, its orbital elements (through one of four
// element pages) and its size, brightness, colours, pole, rotation, pictures and 3D model.
// A private situation shows the body in its system or close up, with a choice of orbits drawn.
// Every change goes straight into the body's shared description, so every sky window of
// every document follows at once; closing saves (the body is flagged for writing at quit),
// reverts or cancels. At most one window per body.
//
// Changes are shown in two ways: at once (the body recomputed, the private view drawn), or
// deferred while the user types, once no further change has come for 40 ticks (1/60 s).

#include <memory>
#include <vector>

#include "foundation/system/LListener.h"
#include "foundation/system/LPeriodical.h"
#include "framework/WindowPosition.h"
#include "render/LWindow.h"
#include "bodies/PlanetTypes.h"

class LFile;
class LStr255;
class TDynamicPlanet;
class TElementsEditor;
class TPlanetLocation;
class TScene;
class TSituation;
class TStaticPlanet;
class TStaticUserPlanet;

class TOEWindow : public LWindow, public LListener, public LPeriodical {
 public:
  static constexpr OSType class_ID = 'OEdi';
  // The element pages: comet, asteroid, AMSAT satellite elements, two-line elements.
  enum EditorType : SInt16 { kNoEditor = 0, kCometEditor = 1, kAsteroidEditor = 2, kAMSATEditor = 3, kNASAEditor = 4 };
  // Messages of the window's panes.
  static constexpr PaneIDT kScenePane = 'SkyV';
  static constexpr PaneIDT kToolbarPane = 'TolB';
  static constexpr PaneIDT kTabsPane = 'Tabs';
  static constexpr PaneIDT kPanelsPane = 'Mult';
  static constexpr PaneIDT kEditorFrame = 'fEle';
  static constexpr MessageT msg_SetN = 'SetN';

  explicit TOEWindow(LStream* stream);
  ~TOEWindow() override;

  // Opens the editor of an existing body, or brings its open editor to the front.
  static TOEWindow* ShowEditPlanet(PlanetID planetID);
  // A new body of the kind and name below the parent, edited in a new window; null when the
  // parent is not a body of the new window's situation.
  static TOEWindow* ShowAddPlanet(PlanetID parentID, PlanetType kind, const LStr255& name);
  static const std::vector<TOEWindow*>& GetOrbitEditorList() { return sOrbitEditorList; }
  // The stored place of the editor windows (top, left, bottom, right; empty: the layout's):
  // the application's record, saved with its preferences, once it installs its source; the
  // window's own record until then.
  using PositionSource = WindowPosition* (*)();
  static PositionSource sSavedPositionSource;
  static WindowPosition& StoredPosition();

  void FinishCreateSelf() override;
  void ActivateSelf() override;
  void CheckQuitStatusForWindow() override;
  void AttemptClose() override;
  void DoClose() override;
  bool AttemptQuitSelf(SInt32 saveOption) override;
  void SpendTime(const EventRecord& event) override;
  void ListenToMessage(const TMessage* message) override;

  void LinkToPlanet(PlanetID planetID, bool isNew);
  TElementsEditor* NewElementsEditor(TStaticPlanet* planet, EditorType type);
  void InvokePreferredElementsEditor(bool resetPlane);
  void TurnOnNiceSetOfOrbits();
  void ResetToCloseupView();
  void ResetToSystemView();
  void SetOrbitEditorWindowName();
  void EnableDisableControls();

  // The two ways a change is shown.
  void ImmediateRefresh();
  // With elementsChanged the body's elements changed too: the situations are told when the
  // change is shown.
  void DeferredRefresh(bool elementsChanged = false);

  // ---- body properties (TOEWindowProperties.cpp)
  void ConstrainPlanetRadius();
  void SetUpPropertyControls();
  void MessageDiameterHit();
  void MessageMagnitudeHit();
  void MessageColourHit(PaneIDT pane);
  void MessagePoleRaHit();
  void MessagePoleDecHit();
  void MessageRotationOffsetHit();
  void MessageRotationRateHit();
  void MessageSynchRotationHit();
  void MessageImageSetMenuHit();
  // Whether the picture file was taken for the pane.
  bool MessageNewImageFile(PaneIDT pane, LFile& file);
  void MessageCopy(const TMessage* message);
  void MessageChoosePicture();
  void MessageClearPicture();
  void MessagePastePicture();
  void MessageSetModel();
  void MessageClearModel();
  void MessageDownload();
  void FillImageSetMenu();
  SInt16 GetPopupItemIndex(const LStr255& text) const;
  void AddUserSpecifiedItemToList();
  void RemoveUserSpecifiedItemFromList();
  void UpdateImagePane(bool redraw);
  void UpdateCopyPasteStatus();

  // ---- what the pages and the tests ask
  TSituation* GetSituation() const { return fSituation.get(); }
  TScene* GetScene() const { return fScene; }
  TStaticPlanet* GetStaticPlanet() const { return fStaticPlanet; }
  TDynamicPlanet* GetDynamicPlanet() const { return fDynamicPlanet; }
  TElementsEditor* GetElementsEditor() const { return fElementsEditor; }
  bool IsReadOnly() const { return fReadOnly; }
  bool IsNewPlanet() const { return fIsNewPlanet; }
  double GetMinPeriapsis() const { return fMinPeriapsis; }
  double GetMaxPeriapsis() const { return fMaxPeriapsis; }
  bool IsChangePending() const { return fChangePending; }
  // The private situation's time: dynamical Julian centuries from J2000.0.
  double GetCenturies() const;
  // The mass of the body's parent, solar masses (1 without a parent body).
  double GetParentMass() const;
  // Draws of the private view since the window opened.
  SInt32 GetRedrawCount() const { return fRedrawCount; }
  // The tick count (1/60 s) the deferred refresh measures; tests set it.
  using TickSource = UInt32 (*)();
  static TickSource sTickSource;
  // Whether the body is one the user is asked about on closing.
  bool IsWorthAsking() const;
  void SaveAnswered();
  void DontSaveAnswered();

  // The kind menu's items: kinds 1 to 6 are items 1 to 6; item n from 7 is kind n + 1, and a
  // body of kind 8 or 9 opens on item 7 or 8.
  static SInt16 KindToMenuItem(PlanetType kind);
  static PlanetType MenuItemToKind(SInt16 item);
  // The reference-plane popup's item of a plane code, and back (an unknown item: 0).
  static SInt16 PlaneToMenuItem(SInt8 plane);
  static SInt8 MenuItemToPlane(SInt16 item);

 private:
  // Listening suspended for a scope, restored as it was.
  class StQuiet {
   public:
    explicit StQuiet(LListener* listener) : fListener(listener), fWas(listener->IsListening()) {
      listener->StopListening();
    }
    ~StQuiet() {
      if (fWas) fListener->StartListening();
    }
    StQuiet(const StQuiet&) = delete;
    StQuiet& operator=(const StQuiet&) = delete;

   private:
    LListener* fListener;
    bool fWas;
  };

  void MessageKindHit(SInt16 item);
  void MessageNameHit();
  void MessageInputFormHit(SInt16 type);
  void MessagePlaneHit(SInt16 item);
  void MessageViewTabHit(SInt16 index);
  void ReplaceElementsEditor(EditorType type);
  void RedrawScene();
  void SetElevationLimits(double low, double high);
  void MoveToLocation(TPlanetLocation* location);
  // The private view's planet switches for the body close up.
  void SetCloseupPlanetOptions();
  void PlaceFromStoredPosition();
  void AskToSave(SInt16 messageItem, SInt16 explanationItem);
  UInt32 Ticks() const;

  UInt32 fLastChangeTicks = 0;
  bool fChangePending = false;
  bool fElementsChangePending = false;  // the body has not told its situations yet
  std::unique_ptr<TSituation> fSituation;
  TScene* fScene = nullptr;  // a pane of the window
  TPlanetLocation* fCloseupLocation = nullptr;   // one reference held
  TPlanetLocation* fOverviewLocation = nullptr;  // one reference held
  std::unique_ptr<TStaticUserPlanet> fBackupPlanet;
  TStaticPlanet* fStaticPlanet = nullptr;
  TDynamicPlanet* fDynamicPlanet = nullptr;
  bool fReadOnly = true;
  bool fIsNewPlanet = false;
  double fMinPeriapsis = -1.0;
  double fMaxPeriapsis = -1.0;
  TElementsEditor* fElementsEditor = nullptr;  // owned: deleted with the window or when replaced
  SInt32 fRedrawCount = 0;

  static std::vector<TOEWindow*> sOrbitEditorList;
};
