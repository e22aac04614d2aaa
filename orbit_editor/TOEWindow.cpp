// The orbit editor window: opening, linking to a body, the kind, name, input-form and
// reference-plane controls, the two ways a change is shown, and closing.

#include "orbit_editor/TOEWindow.h"

#include <algorithm>

#include "analysis/orbit_editor/UOrbitEditorLimits.h"
#include "bodies/TDynamicPlanet.h"
#include "bodies/TStaticPlanet.h"
#include "bodies/TStaticUserPlanet.h"
#include "document/TOptions.h"
#include "document/TSituation.h"
#include "layers/TLayer.h"
#include "foundation/files/UAskUser.h"
#include "foundation/system/TMessage.h"
#include "foundation/system/TProduct.h"
#include "framework/LCarbonApp.h"
#include "framework/LControl.h"
#include "framework/LDialogBox.h"
#include "framework/LEditText.h"
#include "framework/LHelpTagAttachment.h"
#include "framework/LMultiPanelView.h"
#include "framework/UReanimator.h"
#include "layers/background/TInfoLH.h"
#include "location/TPlanetLocation.h"
#include "orbit_editor/TElementsEditor.h"
#include "orbit_editor/TOESaveCompletion.h"
#include "panels/toolbar/TCVToolbarView.h"
#include "platform/EventLoop.h"
#include "scene/TScene.h"
#include "time/TFlowingTime.h"
#include "time/orbits/TKeplerianElements.h"

namespace {

constexpr SInt16 kKindHelpStrings = 3014, kKindHelpItem = 1;
constexpr PaneIDT kKindPopup = 'Kind', kInputFormPopup = 'KPop', kPlanePopup = 'RefP', kNameField = 'Name',
                  kNameCaption = 'ROna', kReadOnlyNotice = 'Read', kReadOnlyNotice2 = 'ReOn';
constexpr MessageT msg_Goto = 'Goto';
constexpr SInt16 kTitleStrings = 10042, kTitleItem = 19;
constexpr SInt16 kKindNameStrings = 10200;
constexpr SInt16 kQuestionStrings = 10032, kSaveQuestionItem = 13, kSaveExplanationItem = 14, kQuitQuestionItem = 15,
                 kSaveButtonItem = 4, kDontSaveButtonItem = 5;
constexpr double kSatelliteRadius = 2.005376137216737e-10;  // AU, 30 m
// Magnitudes are kept in whole hundredths, so this makes a satellite four magnitudes fainter: 1500
// becomes 1900.
constexpr SInt16 kSatelliteMagnitudeLoss = 400;             // hundredths
constexpr SInt32 kCloseupPanel = 100;                       // the user constant of the close-up tab's panel
constexpr double kSecondsPerIdle = 0.2;
// A tick is a sixtieth of a second, so the wait is 40 ticks or two thirds of a second. It is
// tested in idle time, every 0.2 second, and the change may appear that much later.
constexpr UInt32 kDeferredTicks = 39;  // more than this since the last change: shown
constexpr SInt32 kHiddenInEditorLayerID = 57000;

UInt32 SystemTicks() { return TickCount(); }

// Null for a null view, a missing pane or a pane of another class, so callers need just one test.
template <class T>
T* FindIn(LView* view, PaneIDT id) {
  return view != nullptr ? dynamic_cast<T*>(view->FindPaneByID(id)) : nullptr;
}

// The plane codes and the items of the reference-plane popup.
struct PlaneItem {
  SInt8 plane;
  SInt16 item;
};
// Read in both directions: plane 2 opens on item 7, and item 7 chooses plane 2. Keep planes and
// items unique, since the first match wins.
constexpr PlaneItem kPlaneItems[] = {{0, 3}, {1, 2}, {2, 7}, {3, 6}, {4, 1}, {5, 5}, {6, 9}};

}  // namespace

// The windows that have been set up and not yet destroyed. The list does not own them; it lets
// ShowEditPlanet find a window already open on a body.
std::vector<TOEWindow*> TOEWindow::sOrbitEditorList;
TOEWindow::PositionSource TOEWindow::sSavedPositionSource = nullptr;

// Returns the record itself, not a copy, because DoClose writes the new position through it.
// Without a source, or when the source has none, a record that lasts as long as the program stands
// in.
WindowPosition& TOEWindow::StoredPosition() {
  static WindowPosition sOwnRecord;
  WindowPosition* saved = sSavedPositionSource != nullptr ? sSavedPositionSource() : nullptr;
  return saved != nullptr ? *saved : sOwnRecord;
}
// The clock can be replaced by another function; a null source falls back to TickCount.
TOEWindow::TickSource TOEWindow::sTickSource = &SystemTicks;

TOEWindow::TOEWindow(LStream* stream) : LWindow(stream) {}

// The order matters. Idling stops first, so that SpendTime cannot run on a half-destroyed window.
// A typed change still waiting is told to the body while the window is whole, and an open question
// forgets the window before its answer can reach it. The element page goes before the situation,
// and the two locations are released last. The body itself is not owned and stays.
TOEWindow::~TOEWindow() {
  StopIdling();
  if (fElementsChangePending && fStaticPlanet != nullptr) fStaticPlanet->OrbitalElementsChanged();
  TOESaveCompletion::ForgetWindow(this);
  sOrbitEditorList.erase(std::remove(sOrbitEditorList.begin(), sOrbitEditorList.end(), this), sOrbitEditorList.end());
  delete fElementsEditor;
  fElementsEditor = nullptr;
  // The scene listens to the private situation: it goes first.
  if (fScene != nullptr) {
    LPane* scene = fScene;
    // Cleared before the delete, so that nothing reached meanwhile finds the dying scene.
    fScene = nullptr;
    delete scene;
  }
  if (fSituation != nullptr) fSituation->SetSelected(nullptr);
  fSituation.reset();
  if (fCloseupLocation != nullptr) fCloseupLocation->Release();
  if (fOverviewLocation != nullptr) fOverviewLocation->Release();
}

// ---------------------------------------------------------------- opening

TOEWindow* TOEWindow::ShowEditPlanet(PlanetID planetID) {
  // A body has one editor at most: a window already open on it is brought forward instead of
  // making a second one, whose changes would compete with the first.
  for (TOEWindow* window : sOrbitEditorList) {
    if (window->fDynamicPlanet != nullptr && window->fDynamicPlanet->GetPlanetID() == planetID) {
      window->Select();
      return window;
    }
  }
  if (TStaticPlanet::FindStaticPlanet(planetID) == nullptr) return nullptr;
  const TProduct* edition = TProduct::GetProduct(true);
  auto* window = dynamic_cast<TOEWindow*>(
      LWindow::CreateLWindow(edition != nullptr ? edition->GetOrbitEditorID() : 2300, LCommander::sTopCommander));
  if (window == nullptr) return nullptr;
  // The window is placed and filled before it is shown, so it appears complete and in its final
  // position.
  window->PlaceFromStoredPosition();
  window->LinkToPlanet(planetID, false);
  window->Show();
  window->Select();
  return window;
}

TOEWindow* TOEWindow::ShowAddPlanet(PlanetID parentID, PlanetType kind, const LStr255& name) {
  const TProduct* edition = TProduct::GetProduct(true);
  auto* window = dynamic_cast<TOEWindow*>(
      LWindow::CreateLWindow(edition != nullptr ? edition->GetOrbitEditorID() : 2300, LCommander::sTopCommander));
  if (window == nullptr) return nullptr;
  TStaticPlanet* parent = TStaticPlanet::FindStaticPlanet(parentID);
  // The parent must exist both as a body and in this window's private situation. The window is
  // made first because it brings that situation with it, and is deleted again when the test fails.
  if (parent == nullptr || window->fSituation == nullptr || window->fSituation->FindPlanet(parentID) == nullptr) {
    delete window;
    return nullptr;
  }
  window->PlaceFromStoredPosition();
  auto* planet = new TStaticUserPlanet(parent);
  planet->fHidden = false;
  planet->SetUpShadowRange();
  planet->SetParent(parent);
  // A name is at most what the body record holds (39 bytes): a longer one is cut here, so
  // that what the user sees is what is saved.
  LStr255 kept(name);
  if (kept.Length() > 39) kept[0] = 39;
  planet->SetEnglishName(kept);
  planet->SetTranslatedName(kept);
  planet->SetPlanetType(kind);
  if (kind == kSatelliteType) {
    planet->SetRadius(kSatelliteRadius);
    planet->SetMagnitude(SInt16(planet->fMagnitude + kSatelliteMagnitudeLoss));
  }
  ++parent->fAddedChildCount;
  // LinkToPlanet looks the new body up in the private situation and gives up when it is not there,
  // so it has to be added before the link below.
  planet->AddDynamicToEachSituation(parentID);
  parent->BroadcastMessage(TMessage(msg_PlanetChildAdded));
  window->LinkToPlanet(planet->GetPlanetID(), true);
  window->Show();
  window->Select();
  return window;
}

void TOEWindow::PlaceFromStoredPosition() {
  const WindowPosition& stored = StoredPosition();
  if (stored.IsEmpty()) return;
  const QDRect& r = stored.fRect;
  // A width and height of -1 mark a stored corner without a size. Left 100, right 99, top 50,
  // bottom 49 moves the window to (100, 50) and keeps the size its layout gave it.
  if (r.right - r.left == -1 && r.bottom - r.top == -1) {
    DoSetPosition(Point{r.top, r.left});
    return;
  }
  DoSetBounds(Rect{r.top, r.left, r.bottom, r.right}, false);
}

void TOEWindow::FinishCreateSelf() {
  LWindow::FinishCreateSelf();
  // The default commander is saved and put back, so that whatever making the private situation
  // does to it, commanders made later do not end up under this window's situation.
  LCommander* savedDefault = LCommander::sDefaultCommander;
  fSituation = std::make_unique<TSituation>(this, false);
  LCommander::sDefaultCommander = savedDefault;
  if (TFlowingTime* time = fSituation->GetTime()) time->SetFlowState(FlowT(2));
  // The on-screen info and the layer 57000 stay off in the editor's view.
  for (SInt32 layerID : {kInfoLayerID, kHiddenInEditorLayerID})
    if (TLayer* layer = fSituation->FindLayer(layerID))
      if (auto* options = dynamic_cast<TOptions*>(layer->GetOptions())) options->SetLayerOnImmediate(false);
  // Registered here rather than in the constructor; the destructor's removal copes with a window
  // that never got this far.
  sOrbitEditorList.push_back(this);
  StartIdling(kSecondsPerIdle);

  if (auto* scene = FindIn<TScene>(this, kScenePane)) {
    fScene = scene;
    // The controls are drawn on a light face filling the window; the sky view, which draws
    // through its own context, lies over it.
    fScene->PutInside(nullptr);
    LDialogBox::PutPanesOnAFace(this, false);
    fScene->PutInside(this);
    fScene->InitScene(fSituation.get(), -3.141592653589793, 0.0, -1.0, -1.0);
  } else {
    LDialogBox::PutPanesOnAFace(this, false);
  }
  // The toolbar works the private view: its zoom and elevation icons move this window's
  // observer only. Keys it gives back go to the window. It is not made the default
  // commander: what is made later (another document's situation) would hang under it and go
  // with this window.
  if (auto* toolbar = FindIn<TCVToolbarView>(this, kToolbarPane)) {
    if (fScene != nullptr) toolbar->SetScene(fScene);
    toolbar->SetSuperCommander(this);
    LCommander::SwitchTarget(toolbar);
  }
  if (auto* tabs = FindIn<LControl>(this, kTabsPane)) tabs->AddListener(this);
  if (auto* panels = FindIn<LMultiPanelView>(this, kPanelsPane)) {
    panels->CreateAllPanels();
    // The tabs have two listeners: the panel view, which changes the panel, and the window, which
    // picks the matching view in MessageViewTabHit.
    if (auto* tabs = FindIn<LControl>(this, kTabsPane)) tabs->AddListener(panels);
    panels->SwitchToPanel(1);
  }
  if (LPane* kind = FindPaneByID(kKindPopup)) LHelpTagAttachment::SetHelpText(kind, kKindHelpStrings, kKindHelpItem);
}

// ---------------------------------------------------------------- linking

double TOEWindow::GetCenturies() const {
  TFlowingTime* time = fSituation != nullptr ? fSituation->GetTime() : nullptr;
  // Without a time the result is 0, which stands for J2000.0, so the pages still get a usable
  // time.
  return time != nullptr ? time->GetDynamicDecimalCenturies() : 0.0;
}

double TOEWindow::GetParentMass() const {
  return fStaticPlanet != nullptr ? UOrbitEditorLimits::GetParentMass(*fStaticPlanet) : 1.0;
}

// Ties the window to one body: looks it up, keeps a copy for undoing, works out the limits, fills
// the controls and builds the element page. If the body is missing on either side it returns early
// and the window stays unfilled. Link a window once only, since the two locations taken here are
// released just once, in the destructor.
void TOEWindow::LinkToPlanet(PlanetID planetID, bool isNew) {
  StQuiet quiet(this);
  fDynamicPlanet = fSituation != nullptr ? fSituation->FindPlanet(planetID) : nullptr;
  fStaticPlanet = TStaticPlanet::FindStaticPlanet(planetID);
  fIsNewPlanet = isNew;
  if (fStaticPlanet == nullptr || fDynamicPlanet == nullptr) return;
  if (!isNew) {
    // The copy is made before anything is edited, and DontSaveAnswered writes it back. A new body
    // needs none: refusing it removes the body.
    fBackupPlanet = std::make_unique<TStaticUserPlanet>(planetID, fStaticPlanet->GetParentID());
    fStaticPlanet->BackupDataTo(fBackupPlanet.get());
    // Bodies that are not the user's own can be looked at but not changed. A new body is the
    // user's by nature.
    fReadOnly = !fStaticPlanet->fIsUserDefined;
  } else {
    fReadOnly = false;
  }
  // Worked out once, here; the element pages later pass these limits to the setters for mean
  // distance, eccentricity and the like.
  const auto limits = UOrbitEditorLimits::GetPeriapsisLimits(*fStaticPlanet);
  fMinPeriapsis = limits.fMin;
  fMaxPeriapsis = limits.fMax;

  fCloseupLocation = TPlanetLocation::GetOrbitEditorCloseupLocation(fDynamicPlanet);
  fOverviewLocation = TPlanetLocation::GetOrbitEditorOverviewLocation(fDynamicPlanet);
  ResetToSystemView();

  for (PaneIDT notice : {kReadOnlyNotice, kReadOnlyNotice2})
    if (LPane* pane = FindPaneByID(notice)) fReadOnly ? pane->Show() : pane->Hide();
  Str255 name{};
  fStaticPlanet->GetTranslatedName(name);
  if (LPane* caption = FindPaneByID(kNameCaption)) {
    caption->SetDescriptor(name);
    // The name stands in one of two panes: a plain caption for a read-only body, an edit field
    // otherwise.
    fReadOnly ? caption->Show() : caption->Hide();
  }
  if (auto* field = FindIn<LEditText>(this, kNameField)) {
    field->SetDescriptor(name);
    if (fReadOnly) {
      field->Hide();
    } else {
      field->Show();
      field->SelectAll();
      field->AddListener(this);
    }
  }
  SetOrbitEditorWindowName();
  if (auto* kind = FindIn<LControl>(this, kKindPopup)) {
    // The value goes in before the window starts to listen. Taken for the user's choice, it would
    // run MessageKindHit, which gives a satellite a new radius and adds another 400 to its
    // magnitude.
    kind->SetValue(KindToMenuItem(fStaticPlanet->GetPlanetType()));
    kind->AddListener(this);
  }
  SetUpPropertyControls();
  if (auto* form = FindIn<LControl>(this, kInputFormPopup)) form->AddListener(this);
  // Only a new body has its reference plane reset; an existing one keeps the plane its elements
  // were given in.
  InvokePreferredElementsEditor(isNew);
  if (auto* plane = FindIn<LControl>(this, kPlanePopup)) plane->AddListener(this);
  UpdateCopyPasteStatus();
  if (fReadOnly) {
    if (auto* tabs = FindIn<LControl>(this, kTabsPane)) tabs->SetValue(2);
    Rect sizes;
    // The left and top of this rectangle hold the smallest width and height, so a read-only window
    // opens on tab 2 at its smallest size.
    GetMinMaxSize(sizes);
    ResizeWindowTo(sizes.left, sizes.top);
  }
  // Comes last because it also locks or frees the element page, which has to exist by now.
  EnableDisableControls();
}

// ---------------------------------------------------------------- the element pages

TElementsEditor* TOEWindow::NewElementsEditor(TStaticPlanet* planet, EditorType type) {
  // The form comes from a menu item cast to the type, so values outside the four forms are refused
  // here. That is why the default case below can stand for the two-line page.
  if (type < kCometEditor || type > kNASAEditor) return nullptr;
  const TProduct* edition = TProduct::GetProduct(true);
  ResIDT layout = 0;
  switch (type) {
    case kCometEditor: layout = edition != nullptr ? edition->GetCometEditorID() : 2302; break;
    case kAsteroidEditor: layout = edition != nullptr ? edition->GetAsteroidEditorID() : 2303; break;
    case kAMSATEditor: layout = edition != nullptr ? edition->GetAMSATEditorID() : 2304; break;
    default: layout = edition != nullptr ? edition->GetNASAEditorID() : 2305; break;
  }
  LView* container = FindIn<LView>(this, kEditorFrame);
  // A layout without the editor frame gets the page placed directly in the window.
  if (container == nullptr) container = this;
  SDimension16 size{0, 0};
  container->GetFrameSize(size);
  auto* page = dynamic_cast<TElementsEditor*>(UReanimator::CreateView(layout, container, this));
  if (page == nullptr) return nullptr;
  UReanimator::LinkListenerToControls(page, page, layout);
  page->ResizeFrameTo(size.width, size.height, false);
  // The page is linked only after it has its size and its listeners. Linking fills its controls,
  // and it is shown after that.
  page->LinkToPlanet(this, planet);
  if (fReadOnly || (planet != nullptr && planet->fFromCatalogue)) page->Disable();
  page->Show();
  // Neither of these pages has a decay control, so a leftover decay rate would go on working
  // unseen. Opening one of them on an editable body therefore changes the body: its decay rate is
  // lost.
  if ((type == kCometEditor || type == kAsteroidEditor) && !fReadOnly && planet != nullptr && planet->fElements)
    planet->fElements->SetDecayRate(0.0);
  return page;
}

void TOEWindow::ReplaceElementsEditor(EditorType type) {
  if (fElementsEditor != nullptr) {
    fElementsEditor->Hide();
    // The old page goes before the new one is made, so the frame holds one at a time. If the new
    // page cannot be made the pointer is null, which its users test for.
    delete fElementsEditor;
    fElementsEditor = nullptr;
  }
  fElementsEditor = NewElementsEditor(fStaticPlanet, type);
}

void TOEWindow::InvokePreferredElementsEditor(bool resetPlane) {
  if (fStaticPlanet == nullptr) return;
  // Asteroid form and plane 0 serve any kind not named below. A new satellite gets the two-line
  // form and plane 5, which the popup shows as item 5; a space mission keeps whatever plane it
  // has.
  EditorType type = kAsteroidEditor;
  SInt8 plane = 0;
  bool setPlane = resetPlane;
  switch (fStaticPlanet->GetPlanetType()) {
    case kCometType: type = kCometEditor; break;
    case kSatelliteType:
      type = kNASAEditor;
      plane = 5;
      break;
    case kSpaceMissionType:
      type = kNASAEditor;
      setPlane = false;
      break;
    default: break;
  }
  TKeplerianElements* elements = fStaticPlanet->fElements.get();
  {
    // The quiet scope surrounds just the popups. Taken for the user's choice, the form set here
    // would run MessageInputFormHit and build the page that is built below anyway.
    StQuiet quiet(this);
    // The plane must be set before the page is built, since the page reads its angles from the set
    // as soon as it is linked.
    if (setPlane && elements != nullptr) elements->SetReferenceFrame(plane);
    if (auto* form = FindIn<LControl>(this, kInputFormPopup)) form->SetValue(type);
    if (auto* popup = FindIn<LControl>(this, kPlanePopup); popup != nullptr && elements != nullptr)
      if (SInt16 item = PlaneToMenuItem(elements->GetReferenceFrame()); item != 0) popup->SetValue(item);
  }
  ReplaceElementsEditor(type);
  fStaticPlanet->OrbitalElementsChanged();
  DeferredRefresh();
}

// ---------------------------------------------------------------- menus

// The two directions agree: a body opens on the item that chooses its kind. The menu has no
// item for the Sun's kind (7), which the editor never opens, so the kinds above it sit one
// item lower (the space mission on item 7, the dwarf planet on item 8).
SInt16 TOEWindow::KindToMenuItem(PlanetType kind) { return SInt16(kind >= 8 ? kind - 1 : kind); }

// Item 6 is kind 6, but item 7 is kind 8 and item 8 is kind 9, so kind 7 never comes out of the
// menu.
PlanetType TOEWindow::MenuItemToKind(SInt16 item) { return PlanetType(item >= 7 ? item + 1 : item); }

SInt16 TOEWindow::PlaneToMenuItem(SInt8 plane) {
  for (const PlaneItem& p : kPlaneItems)
    if (p.plane == plane) return p.item;
  // 0 means that no item stands for the plane; the caller then leaves the popup as it is.
  return 0;
}

SInt8 TOEWindow::MenuItemToPlane(SInt16 item) {
  for (const PlaneItem& p : kPlaneItems)
    if (p.item == item) return p.plane;
  // An item without a plane, such as 4 or 8, falls back to plane 0, the one on item 3.
  return 0;
}

void TOEWindow::SetOrbitEditorWindowName() {
  if (fStaticPlanet == nullptr) return;
  // String 7 names kind 1 and any kind without a case below; the numbers follow the string list,
  // not the order of the kinds.
  SInt16 kindItem = 7;
  switch (fStaticPlanet->GetPlanetType()) {
    case 2: kindItem = 8; break;
    case 3: kindItem = 10; break;
    case 4: kindItem = 72; break;
    case 5: kindItem = 9; break;
    case 6: kindItem = 13; break;
    case 7: kindItem = 12; break;
    case 8: kindItem = 75; break;
    case 9: kindItem = 14; break;
    default: break;
  }
  LStr255 title(kTitleStrings, kTitleItem);
  if (title.Length() == 0) title = "* (@1)";
  Str255 name{};
  fStaticPlanet->GetTranslatedName(name);
  // The star gives way to the name and @1 to the kind, so "* (@1)" becomes, for a body called
  // Ceres, "Ceres (" with the kind's name and a closing bracket. Byte 0 of the name is its length,
  // so the text starts at byte 1.
  if (UInt8 at = title.Find('*'); at != 0) title.Replace(at, 1, name + 1, name[0]);
  title.ReplaceArg(1, LStr255(kKindNameStrings, kindItem));
  SetDescriptor(title);
}

void TOEWindow::EnableDisableControls() {
  const bool locked = fReadOnly || fStaticPlanet == nullptr || fStaticPlanet->GetPlanetType() == kSpaceMissionType;
  // The kind popup is locked by read-only alone. A body turned into a space mission locks the
  // other controls, but its kind can still be changed back.
  if (LPane* kind = FindPaneByID(kKindPopup)) fReadOnly ? kind->Disable() : kind->Enable();
  for (PaneIDT id : {PaneIDT('OCol'), PaneIDT('Magn'), kPlanePopup, kInputFormPopup, PaneIDT('SOff'), PaneIDT('SRat'),
                     PaneIDT('PRig'), PaneIDT('PDec'), PaneIDT('Diam'), PaneIDT('RSyc'), PaneIDT('SCol')})
    if (LPane* pane = FindPaneByID(id)) locked ? pane->Disable() : pane->Enable();
  if (fElementsEditor != nullptr) {
    // A catalogue body has just its element page locked; giving it a name of its own in
    // MessageNameHit frees the page.
    if (locked || (fStaticPlanet != nullptr && fStaticPlanet->fFromCatalogue))
      fElementsEditor->Disable();
    else
      fElementsEditor->Enable();
  }
  // 0 when the popup has no such item. Setting a picture is possible only while the item is
  // absent; clearing needs the item present and chosen, and a picture on the body.
  const SInt16 userItem = GetPopupItemIndex(LStr255(SInt16(10165), SInt16(3)));
  if (LPane* set = FindPaneByID('Set1')) userItem != 0 ? set->Disable() : set->Enable();
  if (LPane* clear = FindPaneByID('Cle1')) {
    auto* popup = FindIn<LControl>(this, 'ImgS');
    const bool chosen = userItem != 0 && popup != nullptr && popup->GetValue() == userItem;
    (fStaticPlanet != nullptr && fStaticPlanet->GetUserImage() != nullptr && chosen) ? clear->Enable()
                                                                                     : clear->Disable();
  }
  if (LPane* clear = FindPaneByID('Cle2'))
    (fStaticPlanet != nullptr && fStaticPlanet->fHasUser3DSModel) ? clear->Enable() : clear->Disable();
}

// ---------------------------------------------------------------- messages

void TOEWindow::ListenToMessage(const TMessage* message) {
  if (message == nullptr) return;
  const MessageT what = message->GetMessage();
  const SInt32 value = message->GetValue();
  // Controls send their own code as the message, mostly the same as their pane id. The popups and
  // tabs send the chosen item as the value; other handlers read the control themselves.
  switch (what) {
    case kNameField: MessageNameHit(); return;
    case kKindPopup: MessageKindHit(SInt16(value)); return;
    case kInputFormPopup: MessageInputFormHit(SInt16(value)); return;
    case kPlanePopup: MessagePlaneHit(SInt16(value)); return;
    case msg_Goto: MessageViewTabHit(SInt16(value)); return;
    case 'Diam': MessageDiameterHit(); return;
    case 'Magn': MessageMagnitudeHit(); return;
    case 'OCol':
    case 'SCol': MessageColourHit(what); return;
    case 'PRig': MessagePoleRaHit(); return;
    case 'PDec': MessagePoleDecHit(); return;
    case 'SOff': MessageRotationOffsetHit(); return;
    case 'SRat': MessageRotationRateHit(); return;
    case 'RSyc': MessageSynchRotationHit(); return;
    case 'ImgS': MessageImageSetMenuHit(); return;
    case 'Set1': MessageChoosePicture(); return;
    case 'Cle1': MessageClearPicture(); return;
    case 'Pas1': MessagePastePicture(); return;
    case 'Cop1': MessageCopy(message); return;
    case 'Set2': MessageSetModel(); return;
    case 'Cle2': MessageClearModel(); return;
    case 'DnlD': MessageDownload(); return;
    default: return;
  }
}

void TOEWindow::MessageNameHit() {
  auto* field = FindIn<LEditText>(this, kNameField);
  if (field == nullptr || fStaticPlanet == nullptr || fReadOnly) return;
  Str255 name{};
  field->GetDescriptor(name);
  // The body record holds 39 bytes of name: the field takes no more, and what comes from
  // elsewhere is cut so that what the user sees is what is saved.
  if (name[0] > 39) name[0] = 39;
  fStaticPlanet->SetEnglishName(name);
  fStaticPlanet->SetTranslatedName(name);
  // A name typed by the user makes a catalogue body the user's own, so its elements may be edited
  // from now on.
  fStaticPlanet->fFromCatalogue = false;
  if (fElementsEditor != nullptr) fElementsEditor->Enable();
  SetOrbitEditorWindowName();
}

void TOEWindow::MessageKindHit(SInt16 item) {
  if (fStaticPlanet == nullptr || fReadOnly) return;
  const PlanetType kind = MenuItemToKind(item);
  fStaticPlanet->SetPlanetType(kind);
  if (kind == kSatelliteType) {
    fStaticPlanet->SetRadius(kSatelliteRadius);
    // The fixed 30 m may not suit this orbit, so it is constrained at once, and the property
    // controls are filled again after radius and magnitude have both changed.
    ConstrainPlanetRadius();
    fStaticPlanet->SetMagnitude(SInt16(fStaticPlanet->fMagnitude + kSatelliteMagnitudeLoss));
    SetUpPropertyControls();
  }
  if (kind == kSpaceMissionType) {
    if (auto* tabs = FindIn<LControl>(this, kTabsPane)) tabs->SetValue(2);
    UpdateImagePane(false);
    // Choosing the space mission marks the body for deletion instead of opening an element page.
    // IsWorthAsking then says no, and the window closes without a question.
    fStaticPlanet->MarkForDeletion();
  } else {
    InvokePreferredElementsEditor(true);
    SetOrbitEditorWindowName();
  }
  EnableDisableControls();
  UpdateImagePane(true);
  Refresh();
}

void TOEWindow::MessageInputFormHit(SInt16 type) {
  ReplaceElementsEditor(EditorType(type));
  // The new page knows only the read-only and catalogue locks, so the lock for a space mission has
  // to be applied again.
  EnableDisableControls();
  Refresh();
}

void TOEWindow::MessagePlaneHit(SInt16 item) {
  if (fStaticPlanet == nullptr || !fStaticPlanet->fElements) return;
  fStaticPlanet->fElements->SetReferenceFrame(MenuItemToPlane(item));
  fStaticPlanet->OrbitalElementsChanged();
  ImmediateRefresh();
}

void TOEWindow::MessageViewTabHit(SInt16 index) {
  auto* panels = FindIn<LMultiPanelView>(this, kPanelsPane);
  LView* panel = panels != nullptr ? panels->GetPanel(UInt16(index)) : nullptr;
  // The panel is known by its user constant, not by its place among the tabs. A missing panel
  // counts as the system view.
  if (panel != nullptr && panel->GetUserCon() == kCloseupPanel)
    ResetToCloseupView();
  else
    ResetToSystemView();
}

// ---------------------------------------------------------------- showing changes

UInt32 TOEWindow::Ticks() const { return sTickSource != nullptr ? sTickSource() : TickCount(); }

void TOEWindow::RedrawScene() {
  if (fScene == nullptr) return;
  ++fRedrawCount;
  fScene->RefreshInvalidate();
  // Drawn on the spot rather than at the next update event, so the view keeps up with a slider
  // being dragged.
  fScene->Draw(nullptr);
}

void TOEWindow::ImmediateRefresh() {
  // This refreshes the body in the private situation only, so callers tell the body first, through
  // ElementsChanged or OrbitalElementsChanged, and then come here. A typed change still marked in
  // fElementsChangePending is not cleared; a later deferred pass or the closing delivers it.
  if (fDynamicPlanet != nullptr) fDynamicPlanet->RefreshOrbitalElements(false);
  RedrawScene();
  fChangePending = false;
}

void TOEWindow::DeferredRefresh(bool elementsChanged) {
  fChangePending = true;
  // The mark is only ever added to: a later change that touches just the view must not make the
  // window forget typed elements. The time is taken afresh on each call, so steady typing keeps
  // putting the refresh off.
  fElementsChangePending = fElementsChangePending || elementsChanged;
  fLastChangeTicks = Ticks();
}

void TOEWindow::SpendTime(const EventRecord&) {
  // The unsigned difference stays right when the tick counter wraps: from 0xFFFFFFF0 to 0x20 is 48
  // ticks, which is enough.
  if (!fChangePending || UInt32(Ticks() - fLastChangeTicks) <= kDeferredTicks) return;
  // Typed elements reach every situation now, in one change rather than one a key.
  if (fElementsChangePending && fStaticPlanet != nullptr) fStaticPlanet->OrbitalElementsChanged();
  fElementsChangePending = false;
  // The body has been told by now. The stamp is raised before the elements are refreshed and the
  // scenes redrawn, so that these work from the new state.
  if (fSituation != nullptr) fSituation->IncrementComputationStamp();
  if (fDynamicPlanet != nullptr) fDynamicPlanet->RefreshOrbitalElements(false);
  if (fSituation != nullptr) fSituation->RefreshScenes(true);
  RedrawScene();
  fChangePending = false;
}

void TOEWindow::ActivateSelf() {
  UpdateCopyPasteStatus();
  LWindow::ActivateSelf();
}

// ---------------------------------------------------------------- closing

bool TOEWindow::IsWorthAsking() const {
  // A read-only body has nothing to save, and a space mission chosen here is already marked for
  // deletion.
  return !fReadOnly && fStaticPlanet != nullptr && fStaticPlanet->GetPlanetType() != kSpaceMissionType;
}

void TOEWindow::AskToSave(SInt16 messageItem, SInt16 explanationItem) {
  Str255 name{};
  if (fStaticPlanet != nullptr) fStaticPlanet->GetTranslatedName(name);
  LStr255 message(kQuestionStrings, messageItem), explanation(kQuestionStrings, explanationItem);
  // Both texts may name the body; one without a star is left as it is.
  for (LStr255* text : {&message, &explanation})
    if (UInt8 at = text->Find('*'); at != 0) text->Replace(at, 1, name + 1, name[0]);
  // Not kept here: it deletes itself once answered. From its construction on FindForWindow reports
  // it, which keeps a second question off the window.
  auto* completion = new TOESaveCompletion(this);
  UAskUser::AskUserSheet(kQuestionStrings, message, explanation, kSaveButtonItem, UAskUser::kStandardButton,
                         kDontSaveButtonItem, completion, this);
}

void TOEWindow::AttemptClose() {
  if (!IsWorthAsking()) {
    DoClose();
    return;
  }
  Select();
  // While a sheet or an unanswered question is up, a further attempt to close just brings the
  // window forward.
  if (!HasSheet() && TOESaveCompletion::FindForWindow(this) == nullptr) AskToSave(kSaveQuestionItem, kSaveExplanationItem);
}

void TOEWindow::CheckQuitStatusForWindow() {
  if (!HasSheet() && TOESaveCompletion::FindForWindow(this) == nullptr) AttemptQuit(kAEAsk);
}

bool TOEWindow::AttemptQuitSelf(SInt32 saveOption) {
  // A question already on the window keeps it: its answer refers to the window.
  if (HasSheet() || TOESaveCompletion::FindForWindow(this) != nullptr) return false;
  if (saveOption == kAEAsk && IsWorthAsking()) {
    Select();
    AskToSave(kQuitQuestionItem, kSaveQuestionItem);
    return false;
  }
  if (saveOption == kAEYes && IsWorthAsking()) {
    // Saving without asking still has to take in lines typed on the two-line page, which reach the
    // element set only with this message. The comet and asteroid pages ignore it, as their set is
    // already up to date.
    const TMessage take(msg_SetN);
    if (fElementsEditor != nullptr) fElementsEditor->ListenToMessage(&take);
    if (fStaticPlanet != nullptr) fStaticPlanet->fNeedsSaving = true;
  }
  // Reached when nothing needs asking or the caller has decided. The destructor still tells the
  // body about a typed change that is waiting.
  delete this;
  return true;
}

void TOEWindow::SaveAnswered() {
  SetSheetHandler(nullptr);
  if (fElementsEditor != nullptr) {
    const TMessage take(msg_SetN);
    // The page must take its lines before the window closes, because closing does not read the
    // fields.
    fElementsEditor->ListenToMessage(&take);
  }
  if (fStaticPlanet != nullptr) fStaticPlanet->fNeedsSaving = true;
  // Closing may destroy the window, so it is the last thing done here.
  DoClose();
}

void TOEWindow::DontSaveAnswered() {
  SetSheetHandler(nullptr);
  if (fStaticPlanet != nullptr) {
    if (!fIsNewPlanet && fBackupPlanet != nullptr) {
      // The copy is written back over the live body, so pointers to the body held elsewhere stay
      // valid.
      fBackupPlanet->BackupDataTo(fStaticPlanet);
      fBackupPlanet.reset();
      // Everything that shows the body follows its restored description.
      fStaticPlanet->OrbitalElementsChanged();
      // The copy has already restored the value; passing it through the setter once more gives
      // whatever depends on the radius the chance to follow.
      fStaticPlanet->SetRadius(fStaticPlanet->fRadius);
    } else if (fIsNewPlanet) {
      // A new body has no earlier state to return to, so it is removed.
      fStaticPlanet->MarkForDeletion();
    }
  }
  DoClose();
}

void TOEWindow::DoClose() {
  // Typed elements not shown yet reach the situations before the window goes.
  if (fElementsChangePending && fStaticPlanet != nullptr) fStaticPlanet->OrbitalElementsChanged();
  // Cleared so that the destructor does not tell the body a second time.
  fElementsChangePending = false;
  Rect content;
  GetContentRect(content);
  WindowPosition& stored = StoredPosition();
  // The content area is stored in the order top, left, bottom, right, which
  // PlaceFromStoredPosition reads back as full bounds for the next editor window.
  stored.fRect = QDRect{content.top, content.left, content.bottom, content.right};
  stored.fStandard = false;
  LWindow::DoClose();
}
