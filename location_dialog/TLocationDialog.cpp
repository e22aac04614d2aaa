#include "location_dialog/TLocationDialog.h"

#include <cstdio>
#include <functional>
#include <memory>
#include <utility>

#include "bodies/TDynamicPlanet.h"
#include "bodies/PlanetTypes.h"
#include "bodies/TCityList.h"
#include "bodies/TFamilyObject.h"
#include "bodies/TStaticPlanet.h"
#include "document/TDocumentSceneServices.h"
#include "document/TSituation.h"
#include "foundation/files/LFile.h"
#include "foundation/files/TFileDialog.h"
#include "foundation/geometry/AstronomicalConstants.h"
#include "foundation/geometry/TCartesian.h"
#include "foundation/valuelists/TValueList.h"
#include "foundation/geometry/TMatrix.h"
#include "foundation/system/LPeriodical.h"
#include "foundation/system/LTimerTask.h"
#include "foundation/system/TMessage.h"
#include "framework/LControl.h"
#include "framework/LMultiPanelView.h"
#include "framework/LTabsControl.h"
#include "framework/UReanimator.h"
#include "framework/WindowPosition.h"
#include "location/TGazetteerConverter.h"
#include "location/TLocationMessage.h"
#include "location/TLocationServices.h"
#include "location/TPlanetLocation.h"
#include "location/TSpaceShipLocation.h"
#include "location/TStationaryLocation.h"
#include "location_dialog/TLocationListView.h"
#include "location_dialog/TPlanetPopup.h"
#include "layers/solar_system/TPlanetSelection.h"
#include "ui/browser/TDataBrowser.h"
#include "ui/browser/TNavTableTypingTimeout.h"
#include "platform/LException.h"
#include "render/LCommander.h"
#include "render/LView.h"
#include "render/LWindow.h"
#include "render/UDesktop.h"
#include "scene/TScene.h"
#include "time/TFlowingTime.h"
#include "ui/alerts/UModalDialogs.h"

ResIDT TLocationDialog::sSituationLayoutID = 2000;

namespace {

constexpr PaneIDT kOKButton = 900;
constexpr SInt32 kEarthOnlyTab = 4;
constexpr double kCentreOfBody = -1e25;
constexpr SInt16 kLocationRedoStrings = 11000;
constexpr SInt16 kLocationUndoItem = 68;
constexpr SInt16 kMoveOverTheBodyUndoItem = 27;
// The gazetteer conversion's panels: their instructions and the city file's proposed name.
constexpr SInt16 kGazetteerStrings = 10325;
constexpr SInt16 kGazetteerItem = 1;
constexpr SInt16 kCountryNamesItem = 2;
constexpr SInt16 kProvinceNamesItem = 3;
constexpr SInt16 kCityFileItem = 4;
constexpr SInt16 kCityFileNameItem = 5;

// The editing layouts of the location kinds.
enum : SInt16 {
  kSurfaceLayout = 2020,
  kCentreLayout = 2021,
  kHoverEquatorialLayout = 2022,
  kHoverOrbitalLayout = 2023,
  kFixedLayout = 2030,
  kFixedLayout2 = 2031,
  kFixedLayout3 = 2032,
  kSpaceShipLayout = 2033,
};

// Selects its window once, at the first idle time after it is made; never suspended, as the
// dialog suspends the sky's periodicals while it is open. While another modal window is in
// front (an alert that the start-up is waiting on), it waits: coming in front of that alert
// would take the alert's clicks, and closing the dialog under the running alert would delete
// the alert's handler with it.
class TSelectWhenIdle : public LPeriodical {
 public:
  explicit TSelectWhenIdle(LWindow* window) : LPeriodical(false), fWindow(window) { StartIdling(); }
  void SpendTime(const EventRecord&) override {
    if (LWindow* modal = UDesktop::FetchTopModal(); modal != nullptr && modal != fWindow) return;
    StopIdling();
    fWindow->Select();
  }

 private:
  LWindow* fWindow;  // the owner
};

// Runs a task once, at the next idle time of the event loop; never suspended, as the dialog
// suspends the sky's periodicals while it is open.
class TOnceWhenIdle : public LPeriodical {
 public:
  explicit TOnceWhenIdle(std::function<void()> task) : LPeriodical(false), fTask(std::move(task)) { StartIdling(); }
  void SpendTime(const EventRecord&) override {
    StopIdling();
    fTask();
  }

 private:
  std::function<void()> fTask;
};

// Turns the dialog's listening off for a scope and gives it back its earlier state, also when
// a call throws.
class StStopListening {
 public:
  explicit StStopListening(LListener* listener) : fListener(listener), fWas(listener->IsListening()) {
    listener->StopListening();
  }
  ~StStopListening() {
    if (fWas) fListener->StartListening();
  }
  StStopListening(const StStopListening&) = delete;
  StStopListening& operator=(const StStopListening&) = delete;

 private:
  LListener* fListener;
  bool fWas;
};

bool IsBodyBound(TLocation* location) { return dynamic_cast<TPlanetLocation*>(location) != nullptr; }

// Whether the change goes from a place on a body's ground to another place on the ground of
// the same body (standing on it, not hovering, not inside it).
bool IsMoveOnTheGround(TLocation* from, TLocation* to) {
  auto* here = dynamic_cast<TPlanetLocation*>(from);
  auto* there = dynamic_cast<TPlanetLocation*>(to);
  if (here == nullptr || there == nullptr || here->GetPlanetID() != there->GetPlanetID()) return false;
  return here->GetHoverType() == kOnSurface && there->GetHoverType() == kOnSurface && here->GetElevation() >= 0.0 && there->GetElevation() >= 0.0;
}

// Every pane of the view (this view and its direct subpanes) that follows a location.
void GiveLocationToSubPanes(LView* view, TLocation* location) {
  if (view == nullptr) return;
  for (LPane* pane : view->GetSubPanes())
    if (auto* follower = dynamic_cast<TLocationAssociationMixin*>(pane)) follower->SetLocation(location);
}

LControl* FindControl(LView* view, PaneIDT id) { return dynamic_cast<LControl*>(view->FindPaneByID(id)); }

}  // namespace

TLocationDialog::TLocationDialog(LStream* stream)
    : LDialogBox(stream), fTimerSuspender(std::make_unique<LTimerSuspender>()) {}

void TLocationDialog::SelectWhenIdle() { fSelectWhenIdle = std::make_unique<TSelectWhenIdle>(this); }

TLocationDialog::~TLocationDialog() {
  fFollowKindWhenIdle.reset();
  // Where the dialog was, for the preferences; a tool window's record is never a document's.
  if (WindowPosition* saved = sSavedPositionSource != nullptr ? sSavedPositionSource() : nullptr) {
    Rect content;
    GetContentRect(content);
    saved->fRect = QDRect(content.top, content.left, content.bottom, content.right);
    saved->fSaved = false;
  }
  fSelectWhenIdle.reset();
  // The panes go before the location they follow.
  TLocationAssociationMixin::SetLocation(nullptr);
  if (fWorkingLocation != nullptr) {
    fWorkingLocation->RemoveListener(this);
    TLocation* working = fWorkingLocation;
    fWorkingLocation = nullptr;
    working->Release();
  }
  if (fSavedLocation != nullptr) fSavedLocation->Release();
  fSavedLocation = nullptr;
  fPrivateSituation.reset();
  fTimerSuspender.reset();
}

void TLocationDialog::FinishCreateSelf() {
  LDialogBox::FinishCreateSelf();
  LCommander* savedDefault = LCommander::sDefaultCommander;
  fPrivateSituation = std::make_unique<TSituation>(nullptr, true);
  LCommander::sDefaultCommander = savedDefault;

  StopListening();
  if ((fPlanetPopup = dynamic_cast<TPlanetPopup*>(FindPaneByID(kPlanetPopup))) != nullptr) {
    fPlanetPopup->AddListener(this);
    if (TPlanetPopup::sSunPlanetsMoonsList == nullptr) TPlanetPopup::InitializePopup();
    fPlanetPopup->UseSharedMenu();
    fPlanetPopup->SelectPlanet(kEarthID);
  }
  StartListening();
  if (LControl* kind = FindControl(this, kKindPopup)) kind->AddListener(this);
  if (LControl* stationary = FindControl(this, kStationaryPopup)) stationary->AddListener(this);
}

void TLocationDialog::SetWorkingLocation(TLocation* location) {
  if (fWorkingLocation != nullptr) {
    fWorkingLocation->RemoveListener(this);
    fWorkingLocation->Release();
  }
  fWorkingLocation = location;
  if (location == nullptr) return;
  // The private situation takes the maker's reference; the dialog holds one of its own.
  location->Retain();
  fPrivateSituation->SetLocation(location, false, false);
  location->AddListener(this);
}

void TLocationDialog::SetDestinationSituation(TSituation* situation) {
  fDestinationSituation = situation;
  TLocation* current = situation != nullptr ? situation->GetLocation() : nullptr;
  if (current == nullptr) return;
  if (fSavedLocation != nullptr) fSavedLocation->Release();
  fSavedLocation = current->Clone();
  SetWorkingLocation(current->Clone());
  if (TFlowingTime* time = situation->GetTime())
    fPrivateSituation->GetTime()->SetJulianDateWOAnchor(time->GetJulianDate(), fPrivateSituation.get());
  TLocationAssociationMixin::SetLocation(fWorkingLocation);
  GiveLocationToSubPanes(this, fWorkingLocation);
  LoadViewsForLocation();
}

void TLocationDialog::SetDestinationLocation(TLocation* location) {
  fDestinationSituation = nullptr;
  if (fSavedLocation != nullptr) fSavedLocation->Release();
  fSavedLocation = nullptr;
  if (location == nullptr) return;
  SetWorkingLocation(location->Clone());
  TLocationAssociationMixin::SetLocation(fWorkingLocation);
  GiveLocationToSubPanes(this, fWorkingLocation);
  LoadViewsForLocation();
}

TScene* TLocationDialog::GetAssociatedScene() {
  if (fDestinationSituation != nullptr) return TDocumentSceneServices::Get().GetSceneOfSituation(fDestinationSituation);
  return TScene::GetActiveScene();
}

bool TLocationDialog::IsLocationKindHoveringOver() {
  LControl* kind = FindControl(this, kKindPopup);
  return kind != nullptr && kind->GetValue() == 3;
}

void TLocationDialog::GiveLocationToPanes(LView* view) { GiveLocationToSubPanes(view, fWorkingLocation); }

void TLocationDialog::ShowLocationName() {
  LPane* name = FindPaneByID(kNamePane);
  if (name == nullptr || fWorkingLocation == nullptr) return;
  LStr255 text;
  fWorkingLocation->GetLocationName(text, false);
  name->SetDescriptor(text);
}

void TLocationDialog::LoadViewsForLocation() {
  if (fWorkingLocation == nullptr) return;
  StStopListening quiet(this);
  SDimension16 oldKindSize{0, 0}, dialogSize{0, 0};
  if (fKindView != nullptr) fKindView->GetFrameSize(oldKindSize);
  GetFrameSize(dialogSize);
  const SInt16 id = fWorkingLocation->GetEditingID();
  if (fKindView != nullptr) {
    // Its panes stop following the location before they go.
    GiveLocationToSubPanes(fKindView, nullptr);
    fKindView->Refresh();
    if (LView* host = fKindView->GetSuperView()) host->RemoveSubPane(fKindView);
    delete fKindView;
    fKindView = nullptr;
  }
  // The dialog's panes sit on the face that fills it; the kind's panes join them there.
  LView* host = this;
  for (PaneIDT anchor : {kKindPopup, kOKButton})
    if (LPane* pane = FindPaneByID(anchor); pane != nullptr && pane->GetSuperView() != nullptr) {
      host = pane->GetSuperView();
      break;
    }
  fKindView = UReanimator::CreateView(id, host, this);
  fKindViewID = fKindView != nullptr ? id : SInt16(0);
  if (fKindView != nullptr) {
    if (auto* multi = dynamic_cast<LMultiPanelView*>(fKindView->FindPaneByID(kMultiPanel))) {
      multi->CreateAllPanels();
      GiveLocationToPanes(multi);
    }
    GiveLocationToPanes(fKindView);
    GiveLocationToPanes(this);

    SDimension16 newKindSize;
    fKindView->GetFrameSize(newKindSize);
    SBooleanRect binding;
    fKindView->GetFrameBinding(binding);
    fKindView->SetFrameBinding(SBooleanRect{false, false, false, false});
    fKindView->Hide();
    ResizeWindowTo(dialogSize.width, SInt16(dialogSize.height + newKindSize.height - oldKindSize.height));
    fKindView->Show();
    fKindView->SetFrameBinding(binding);
  }

  // The surface kind's pages: the tabs choose the page of 'Mult'.
  fStyleTabs = nullptr;
  if (id == kSurfaceLayout) {
    fStyleTabs = fKindView != nullptr ? dynamic_cast<LTabsControl*>(fKindView->FindPaneByID(kStyleTabs)) : nullptr;
    if (fStyleTabs == nullptr) throw LException('nilP');
    if (auto* multi = dynamic_cast<LMultiPanelView*>(fKindView->FindPaneByID(kMultiPanel))) {
      fStyleTabs->AddListener(multi);
      multi->SwitchToPanel(UInt16(fStyleTabs->GetValue()));
    }
  }

  TLocationMessage named(msg_LocationLatLongChanged, fWorkingLocation);
  StartListening();
  ListenToMessage(&named);
  StopListening();
  // A body-bound place was named by its message; a point in space or a spaceship, which
  // has no such message here, is named now, so the caption never keeps the kind before.
  if (!IsBodyBound(fWorkingLocation)) ShowLocationName();

  LControl* kind = FindControl(this, kKindPopup);
  LControl* stationary = FindControl(this, kStationaryPopup);
  LPane* planet = FindPaneByID(kPlanetPopup);
  if (kind == nullptr) return;
  if (IsBodyBound(fWorkingLocation) && fPlanetPopup != nullptr) fPlanetPopup->SelectPlanet(fWorkingLocation->GetPlanetID());
  auto show = [](LPane* pane, bool on) {
    if (pane == nullptr) return;
    if (on)
      pane->Show();
    else
      pane->Hide();
  };
  switch (id) {
    case kSurfaceLayout:
    case kCentreLayout:
    case kHoverEquatorialLayout:
    case kHoverOrbitalLayout:
      show(stationary, false);
      show(planet, true);
      kind->SetValue(id - kSurfaceLayout + 1);
      break;
    case kFixedLayout:
    case kFixedLayout2:
    case kFixedLayout3:
      if (stationary != nullptr) stationary->SetValue(id - kFixedLayout + 1);
      show(stationary, true);
      show(planet, false);
      kind->SetValue(6);
      break;
    case kSpaceShipLayout:
      show(stationary, false);
      show(planet, false);
      kind->SetValue(7);
      break;
    default:
      break;
  }
  // The fourth page (the postal codes) is the Earth's alone.
  if (id == kSurfaceLayout && fStyleTabs != nullptr)
    fStyleTabs->EnableTab(kEarthOnlyTab, IsBodyBound(fWorkingLocation) && fWorkingLocation->GetPlanetID() == kEarthID);
}

void TLocationDialog::SwitchToPlanet() {
  TFamilyObject* body = fPlanetPopup != nullptr ? fPlanetPopup->GetSelectedPlanet() : nullptr;
  if (body == nullptr) return;
  TLocation* location = nullptr;
  if (body->GetPlanetID() == kEarthID)
    location = TPlanetLocation::CloneSystemLocation();  // throws 'nilP' without one
  else
    location = new TPlanetLocation(body->GetPlanetID());
  SetWorkingLocation(location);
  TLocationAssociationMixin::SetLocation(fWorkingLocation);
}

void TLocationDialog::SwitchLocationKind(SInt16 kind) {
  const bool wasListening = IsListening();
  try {
    switch (kind) {
      case 1:
        SwitchToPlanet();
        break;
      case 2:
        SwitchToPlanet();
        if (fWorkingLocation != nullptr) fWorkingLocation->SetElevation(kCentreOfBody, false);
        break;
      case 3:
      case 4: {
        SwitchToPlanet();
        StopListening();
        auto* planet = dynamic_cast<TPlanetLocation*>(fWorkingLocation);
        TDynamicPlanet* body = planet != nullptr ? planet->GetPlanet() : nullptr;
        if (planet != nullptr && body != nullptr) {
          // The body's drawn radius: 1000 km above a body of the Earth's size.
          const double radius = body->GetRadius() * kMetresPerAU;
          if (kind == 3) {
            planet->SetHover(kHoverEquatorial, nullptr);
            planet->SetElevation(radius * 1000000.0 / kEarthRadiusMetres, true);
          } else {
            const TCartesian behind(0.0, -1.0, 0.0);
            planet->SetHover(kHoverOrbital, &behind);
            planet->SetElevation(2.0 * radius, true);
          }
          // The point below a hovering observer follows from its direction: the panes show
          // that point, not the one it rose from.
          planet->ValidateLocation();
        }
        break;
      }
      case 6: {
        StopListening();
        if (fWorkingLocation != nullptr) fWorkingLocation->RemoveListener(this);
        TLocation* old = fWorkingLocation;
        fWorkingLocation = nullptr;
        fPrivateSituation->SwitchLocationToFixed(false, false, 32767, 32767);
        if (old != nullptr) old->Release();
        fWorkingLocation = fPrivateSituation->GetLocation();
        if (fWorkingLocation != nullptr) {
          fWorkingLocation->Retain();
          fWorkingLocation->AddListener(this);
        }
        TLocationAssociationMixin::SetLocation(fWorkingLocation);
        break;
      }
      case 7: {
        // In a spaceship: a ship where the place is, looking the same way. The situation's
        // own switch makes the real one on OK.
        if (fWorkingLocation == nullptr || dynamic_cast<TSpaceShipLocation*>(fWorkingLocation) != nullptr) break;
        StopListening();
        TCartesian position;
        TMatrix rotation;
        fWorkingLocation->GetLocationXYZ(kJ2000Coordinates, position);
        fWorkingLocation->GetRotationMatrixJ2000ToAltAz(rotation);
        auto* ship = new TSpaceShipLocation;
        SetWorkingLocation(ship);
        ship->SetHelio(kJ2000Coordinates, position);
        ship->SetRotationMatrix(rotation);
        TLocationAssociationMixin::SetLocation(fWorkingLocation);
        break;
      }
      default:
        break;
    }
  } catch (...) {
    if (wasListening) StartListening();
    throw;
  }
  if (wasListening) StartListening();
  LoadViewsForLocation();
}

void TLocationDialog::Confirm() {
  if (fWorkingLocation == nullptr) return;
  // A type-ahead still waiting in the list of places is finished first.
  if (auto* browser = dynamic_cast<TDataBrowser*>(FindPaneByID(TLocationListView::kBrowser)))
    if (TNavTableTypingTimeout* typing = browser->GetTypingTimeout()) typing->DoNow();
  Hide();
  TScene* scene = fDestinationSituation != nullptr ? GetAssociatedScene() : nullptr;
  // The sky is drawn again without the sheet.
  if (scene != nullptr)
    if (LWindow* sky = GetSheetParent()) sky->Refresh();
  fWorkingLocation->ValidateLocation();
  // On the home location OK confirms the place shown as home, as Set Home does: an OK that
  // stored nothing would bring the start-up's question back at every start.
  if (fEditsHome && fDestinationSituation == nullptr)
    if (auto* planet = dynamic_cast<TPlanetLocation*>(fWorkingLocation)) TPlanetLocation::SetHomeLocation(planet);
  if (fDestinationSituation != nullptr) {
    // The view keeps the locked object; else, unless the preference keeps the gaze, the new
    // place becomes the selection the view follows.
    std::unique_ptr<TSelection> made;
    TSelection* lock = scene != nullptr ? scene->GetLockedSelection() : nullptr;
    if (lock == nullptr && !sKeepGazeOnLocationChange) {
      made.reset(fWorkingLocation->MakeSelection());
      lock = made.get();
    }
    // A place on a body is reached the way a body's "go there" goes, as one undoable trip.
    std::unique_ptr<TSelection> trip;
    if (IsBodyBound(fWorkingLocation) && scene != nullptr) trip.reset(fWorkingLocation->MakeSelection());
    if (IsMoveOnTheGround(fDestinationSituation->GetLocation(), fWorkingLocation)) {
      // Another place on the ground of the body the observer stands on (Paris to Tokyo): the
      // trip's climb to a seventh of the body's radius and its glide over the surface take
      // half a minute and end locked on the ground ahead. The observer is put there at once,
      // the view still looking the same way above the horizon (or following its lock), and
      // the place named in the recent places is the one chosen.
      TSelection* kept = scene != nullptr ? scene->GetLockedSelection() : nullptr;
      fDestinationSituation->SetLocationViaValueList(fWorkingLocation->Clone(), true, false, kept, kept != nullptr,
                                                     true, kLocationRedoStrings, kMoveOverTheBodyUndoItem);
    } else if (dynamic_cast<TSpaceShipLocation*>(fWorkingLocation) != nullptr) {
      // A spaceship is the situation's spaceship mode (its sets, the real-time flow, the
      // view along the ship), entered from where the observer is; a ship read back as a
      // list of values would only be a fixed point.
      if (!fDestinationSituation->IsSpaceShipMode())
        fDestinationSituation->SetSpaceShipModeWithUndo(true, kLocationRedoStrings, kLocationUndoItem);
    } else if (auto* planet = dynamic_cast<TPlanetSelection*>(trip.get())) {
      // The trip makes a new place; what the user set here besides the position (name, zone,
      // daylight saving time, side of the orbit) goes with it.
      planet->GoThereKeepingSettings(scene, *static_cast<TPlanetLocation*>(fWorkingLocation));
    } else {
      fDestinationSituation->SetLocationViaValueList(fWorkingLocation->Clone(), true, false, lock, lock != nullptr, true,
                                                     kLocationRedoStrings, kLocationUndoItem);
    }
  }
  DoClose();
}

void TLocationDialog::FollowKindWhenIdle() {
  if (fFollowKindWhenIdle != nullptr) {
    fFollowKindWhenIdle->StartIdling();
    return;
  }
  fFollowKindWhenIdle = std::make_unique<TOnceWhenIdle>([this] {
    if (fWorkingLocation != nullptr && fWorkingLocation->GetEditingID() != fKindViewID) LoadViewsForLocation();
  });
}

void TLocationDialog::Cancel() {
  // Cancelling the start-up's question keeps the place the program chose (the computer's time
  // zone's), and keeps it asked once: it is stored as the home, as it stood before any edit.
  if (fAsksAtStartUp && fDestinationSituation == nullptr)
    if (TPlanetLocation* home = TPlanetLocation::GetHomeLocation()) TPlanetLocation::SetHomeLocation(home);
  if (fSavedLocation != nullptr && fDestinationSituation != nullptr) {
    TLocation* saved = fSavedLocation;
    fSavedLocation = nullptr;
    fDestinationSituation->SetLocation(saved, false, false);
  }
  DoClose();
}

void TLocationDialog::ListenToMessage(const TMessage* message) {
  if (message == nullptr) return;
  const SInt32 code = message->GetMessage();
  if (!IsListening() && code != msg_BroadcasterDied) return;
  try {
    switch (code) {
      case msg_OK:
        Confirm();
        return;
      case msg_Cancel:
        Cancel();
        return;
      case msg_LocationLatLongChanged:
      case msg_LocationPlanetChanged:
        if (IsBodyBound(fWorkingLocation)) ShowLocationName();
        return;
      case msg_LocationElevationChanged:
        if (fWorkingLocation != nullptr && fKindView != nullptr && fWorkingLocation->GetEditingID() != fKindViewID)
          FollowKindWhenIdle();
        return;
      case msg_LocationDying:
        if (const auto* dying = dynamic_cast<const TLocationMessage*>(message);
            dying != nullptr && dying->GetLocation() == fWorkingLocation)
          fWorkingLocation = nullptr;
        return;
      case msg_Home:
        if (auto* planet = dynamic_cast<TPlanetLocation*>(fWorkingLocation)) {
          TPlanetLocation::SetHomeLocation(planet);
                  DoClose();
        }
        return;
      case kKindPopup:
        SwitchLocationKind(SInt16(message->GetValue()));
        return;
      case kPlanetPopup:
        if (LControl* kind = FindControl(this, kKindPopup)) SwitchLocationKind(SInt16(kind->GetValue()));
        return;
      case msg_ListEntryOpened:
        if (auto* ok = FindControl(this, kOKButton)) ok->SimulateHotSpotClick(1);
        return;
      case msg_GetSystemLocation: {
        TPlanetLocation* system = TPlanetLocation::CloneSystemLocation();  // throws 'nilP' without one
        SetWorkingLocation(system);
        fWorkingLocation->RemoveListener(this);
        Confirm();
        return;
      }
      default:
        LDialogBox::ListenToMessage(message);
        return;
    }
  } catch (const LException& error) {
    // Without a system location (or another failure of the switch) the dialog stays as it
    // was; the observer does not move.
    std::fprintf(stderr, "The location dialog could not make that location: %s\n", error.what());
    if (fWorkingLocation == nullptr && fSavedLocation != nullptr) SetWorkingLocation(fSavedLocation->Clone());
    StartListening();
  }
}

void TLocationDialog::FindCommandStatus(CommandT command, Boolean& outEnabled, Boolean& outUsesMark, UInt16& outMark,
                                        StringPtr outName) {
  if (command == kConvertGazetteerCommand) {
    outEnabled = true;
    outUsesMark = false;
    return;
  }
  LDialogBox::FindCommandStatus(command, outEnabled, outUsesMark, outMark, outName);
}

bool TLocationDialog::ObeyCommand(SInt32 command, void* param) {
  if (command == kConvertGazetteerCommand) {
    ConvertCIALocations();
    return true;
  }
  return LDialogBox::ObeyCommand(command, param);
}

namespace {

// A text file asked for in an open panel with the instructions of the item; false when the
// user cancels.
bool AskForTextFile(SInt16 instructionsItem, LFile& file) {
  TFileDialog dialog;
  dialog.SetTypeToFilter('TEXT');
  dialog.SetDialogInstructions(LStr255(kGazetteerStrings, instructionsItem));
  LStr255 name;
  return dialog.GetFileToOpen(file, name);
}

}  // namespace

void TLocationDialog::ConvertCIALocations() {
  TStaticPlanet* earth = TStaticPlanet::FindStaticPlanet(kEarthID);
  TCityList* earthCities = earth != nullptr ? earth->GetCityList() : nullptr;
  if (earthCities == nullptr) {
    std::fprintf(stderr, "The gazetteer cannot be converted: the Earth has no city list\n");
    return;
  }
  LFile gazetteer, countryFile, provinceFile;
  if (!AskForTextFile(kGazetteerItem, gazetteer)) return;
  if (!AskForTextFile(kCountryNamesItem, countryFile)) return;
  std::unique_ptr<TValueList> countries(TGazetteerConverter::LoadCountryNames(countryFile));
  if (!AskForTextFile(kProvinceNamesItem, provinceFile)) return;
  std::unique_ptr<TValueList> provinces(TGazetteerConverter::LoadProvinceNames(provinceFile));
  TFileDialog dialog;
  dialog.SetDialogInstructions(LStr255(kGazetteerStrings, kCityFileItem));
  LFile output;
  LStr255 name;
  if (!dialog.GetFileToSave(output, name, LStr255(kGazetteerStrings, kCityFileNameItem), nullptr)) return;
  TGazetteerConverter::ConvertCIALocations(gazetteer, *countries, *provinces, *earthCities, output);
}

TLocationDialog* TLocationDialog::OpenForSituation(TSituation* situation, ResIDT layoutID, LCommander* commander) {
  if (situation == nullptr || situation->GetLocation() == nullptr) return nullptr;
  LWindow* window = nullptr;
  try {
    window = UReanimator::CreateWindow(layoutID, commander);
  } catch (const LException& error) {
    std::fprintf(stderr, "The location dialog could not be made: %s\n", error.what());
    return nullptr;
  }
  auto* dialog = dynamic_cast<TLocationDialog*>(window);
  if (dialog == nullptr) {
    delete window;
    return nullptr;
  }
  UReanimator::LinkListenerToControls(dialog, dialog, layoutID);
  if (TScene* scene = TDocumentSceneServices::Get().GetSceneOfSituation(situation))
    if (LWindow* sky = TDocumentSceneServices::Get().GetSceneWindow(scene)) dialog->SetSheetParent(sky);
  dialog->SetDestinationSituation(situation);
  dialog->Show();
  dialog->Select();
  if (dialog->IsLocationKindHoveringOver()) dialog->Refresh();
  return dialog;
}

TLocationDialog* TLocationDialog::OpenForHomeLocation(LCommander* commander) {
  LWindow* window = nullptr;
  try {
    window = UReanimator::CreateWindow(kHomeLayoutID, commander);
  } catch (const LException& error) {
    std::fprintf(stderr, "The home-location dialog could not be made: %s\n", error.what());
    return nullptr;
  }
  auto* dialog = dynamic_cast<TLocationDialog*>(window);
  if (dialog == nullptr) {
    delete window;
    return nullptr;
  }
  UReanimator::LinkListenerToControls(dialog, dialog, kHomeLayoutID);
  TLocation* home = TPlanetLocation::GetHomeLocation();
  std::unique_ptr<TLocation, void (*)(TLocation*)> made(nullptr, [](TLocation* l) { l->Release(); });
  if (home == nullptr) {
    try {
      made.reset(TPlanetLocation::CreateDefaultHomeLocationFromSystem());
    } catch (const LException&) {
    }
    if (made == nullptr) made.reset(new TPlanetLocation(kEarthID));
    home = made.get();
  }
  dialog->SetDestinationLocation(home);
  dialog->fEditsHome = true;
  if (LPane* pane = dialog->FindPaneByID(kHomePane)) pane->Show();
  if (LPane* pane = dialog->FindPaneByID(kNoHomePane)) pane->Hide();
  dialog->Show();
  dialog->Select();
  return dialog;
}

void TLocationDialog::RunHomeLocationDialog(LCommander* commander) {
  // The start-up's question stays open beside the program rather than holding the start-up:
  // the home location changes when the user answers 'Home', and the program runs meanwhile.
  TLocationDialog* dialog = OpenForHomeLocation(commander);
  if (dialog == nullptr) return;
  dialog->fAsksAtStartUp = true;
  // The sky window the start-up opens next does not hide the question.
  dialog->SelectWhenIdle();
  // Whoever answers the alerts by script answers this question too.
  UModalDialogs::NotifyShown(dialog);
}

namespace {

void OpenFromSituation(TSituation* situation) {
  TLocationDialog::OpenForSituation(situation, TLocationDialog::sSituationLayoutID, LCommander::sDefaultCommander);
}

// The start-up's question belongs to the application: the commands the dialog does not take go
// on to it, and the dialog closes with it.
void RunHomeLocationDialogFromServices() { TLocationDialog::RunHomeLocationDialog(LCommander::sTopCommander); }

}  // namespace

void TLocationDialog::InstallCommandHooks() {
  TSituation::sLocationDialogHook = &OpenFromSituation;
  // A first start without a stored home location asks for it (the edition permitting).
  TLocationServices::sHomeLocationDialogRunner = &RunHomeLocationDialogFromServices;
}

