// The orbit editor's body properties: diameter within the limits the orbit allows, magnitude,
// colours, pole, rotation, the image sets and the user's own picture and 3D model, and the
// download address.

#include <cmath>

#include "analysis/orbit_editor/UOrbitEditorLimits.h"
#include "bodies/PlanetFolders.h"
#include "bodies/TDynamicPlanet.h"
#include "bodies/TMipMappedTiledImage.h"
#include "bodies/TPlanetServices.h"
#include "bodies/TStaticPlanet.h"
#include "document/TSituation.h"
#include "foundation/files/LFile.h"
#include "foundation/files/TFileDialog.h"
#include "foundation/files/UAskUser.h"
#include "foundation/files/UFileUtilities.h"
#include "foundation/geometry/MathUtilities.h"
#include "foundation/system/TMessage.h"
#include "foundation/valuelists/TValueList.h"
#include "framework/LClipboard.h"
#include "framework/LControl.h"
#include "framework/LPopupButton.h"
#include "location/TLocation.h"
#include "orbit_editor/TOEWindow.h"
#include "selection/TSelectionSceneHost.h"
#include "scene/TScene.h"
#include "side_panels/TQTImageView.h"
#include "time/TFlowingTime.h"
#include "foundation/system/UStandardURLArgs.h"
#include "ui/sliders/TColourSwatchControl.h"
#include "ui/sliders/TNeoSlider.h"

namespace {

// Fills the window's property controls from the body and carries the user's changes back to it.
// SetUpPropertyControls gives the controls their values and starts listening to them. After that a
// slider handler typically finds its pane, converts the value to the body's own unit, stores it in
// fStaticPlanet and asks for an immediate or deferred refresh. The picture handlers share the user
// image cache, keyed by the body's English name, and must keep the image-set menu and the body's
// current surface name in step with it before the picture pane and buttons are brought up to date.
constexpr double kRevolutionsPerDayPerRadianPerCentury = 4.357424862201104e-6;
constexpr SInt16 kAlertStrings = 10030, kPictureRefusedItem = 34, kPictureRefusedExplanation = 33;
constexpr SInt16 kAddressStrings = 10031, kDownloadAddressItem = 27;
constexpr SInt16 kFirstImageSetCommand = 10000;
constexpr OSType kPictType = 'PICT';

// Gives null for a null view, a missing pane or a pane of another class, so callers must test the
// result before using it.
template <class T>
T* FindIn(LView* view, PaneIDT id) {
  return view != nullptr ? dynamic_cast<T*>(view->FindPaneByID(id)) : nullptr;
}

// Brings an angle in radians into one turn. fmod keeps the sign of its argument, so a negative
// remainder needs a turn added: -90 degrees stays -90 after fmod and becomes 270.
double Reduced(double angle) {
  angle = std::fmod(angle, k2Pi);
  return angle < 0.0 ? angle + k2Pi : angle;
}

// A slider shows its value, beyond its ends if need be, with its text.
void ShowSlider(TNeoSlider* slider, double minimum, double maximum, double value) {
  if (slider == nullptr) return;
  // Set before the value goes in, because the bodies' real values and typed ones may lie outside
  // the minimum and maximum.
  slider->fUnbounded = true;
  slider->fMaximum = maximum;
  slider->SetMinValueDouble(minimum);
  slider->SetRightValue(value, true);
}

// This text is both the menu item and the surface name stored in the body, so the two must stay
// identical for GetPopupItemIndex to find the item again.
LStr255 UserImageText() { return LStr255(kSurfaceNameStrings, kUserSurfaceItem); }
LStr255 DefaultImageText() { return LStr255(kSurfaceNameStrings, kDefaultSurfaceItem); }

}  // namespace

// Each control gets its value before the window is added as its listener, so that filling it in
// cannot arrive here as an edit by the user.
void TOEWindow::SetUpPropertyControls() {
  TStaticPlanet* body = fStaticPlanet;
  if (body == nullptr) return;
  if (auto* orbit = FindIn<TColourSwatchControl>(this, 'OCol')) {
    orbit->SetSwatchColor(body->fOrbitColour);
    orbit->AddListener(this);
  }
  if (auto* colour = FindIn<TColourSwatchControl>(this, 'SCol')) {
    colour->SetSwatchColor(body->fColour);
    colour->AddListener(this);
  }
  auto* magnitude = FindIn<TNeoSlider>(this, 'Magn');
  // The body keeps its magnitude in whole hundredths: a stored 145 is shown as 1.45.
  // MessageMagnitudeHit does the reverse.
  ShowSlider(magnitude, -5.0, 30.0, body->fMagnitude / 100.0);
  auto* offset = FindIn<TNeoSlider>(this, 'SOff');
  ShowSlider(offset, 0.0, 360.0, body->fPrimeMeridian * kDegreesPerRadian);
  auto* rate = FindIn<TNeoSlider>(this, 'SRat');
  // The body's rate is in radians per century and the slider's in revolutions per day; the factor
  // is 1 / (2 pi * 36525), so about 229,493 radians per century show as 1.
  const double v = body->GetPrimeMerdianRateWithCorrection(0.0) * kRevolutionsPerDayPerRadianPerCentury;
  // The scale leaves room for six times the present rate but never ends below 1.5: a rate of 1
  // gives 0 to 6, a rate of 0.1 gives 0 to 1.5. A negative rate also gets 1.5 and lies below the
  // left end, which the unbounded slider allows.
  ShowSlider(rate, 0.0, std::max(6.0 * v, 1.5), v);
  auto* ra = FindIn<TNeoSlider>(this, 'PRig');
  ShowSlider(ra, 0.0, 360.0, Reduced(body->fPoleRA) * kDegreesPerRadian);
  auto* dec = FindIn<TNeoSlider>(this, 'PDec');
  ShowSlider(dec, -90.0, 90.0, body->fPoleDec * kDegreesPerRadian);
  for (TNeoSlider* slider : {magnitude, offset, rate, ra, dec})
    if (slider != nullptr) slider->AddListener(this);
  // The diameter slider gets its ends and value here, so its listener is added afterwards, as with
  // the other sliders.
  ConstrainPlanetRadius();
  if (auto* diameter = FindIn<TNeoSlider>(this, 'Diam')) diameter->AddListener(this);
  UpdateImagePane(false);
  // The menu must be filled before the body's current surface name can be looked up in it below.
  FillImageSetMenu();
  if (auto* popup = FindIn<LPopupButton>(this, 'ImgS')) {
    StQuiet quiet(this);
    // Item 0 means the current surface name is not in the menu; the popup's value is then left
    // alone.
    if (SInt16 item = GetPopupItemIndex(body->fCurrentSurfaceName); item != 0) popup->SetValue(item);
    popup->AddListener(this);
    popup->Refresh();
  }
  for (PaneIDT id : {PaneIDT('RSyc'), PaneIDT('Set1'), PaneIDT('Cle1'), PaneIDT('Pas1'), PaneIDT('Cop1'),
                     PaneIDT('Set2'), PaneIDT('Cle2'), PaneIDT('DnlD')})
    if (auto* control = FindIn<LControl>(this, id)) control->AddListener(this);
}

// Takes the diameter slider's ends and value, in kilometres, from the limits computed for the body
// at the private situation's time. When no range comes back the slider stays as it was.
void TOEWindow::ConstrainPlanetRadius() {
  if (fStaticPlanet == nullptr) return;
  const auto range = UOrbitEditorLimits::ConstrainPlanetRadius(*fStaticPlanet, GetCenturies());
  if (!range) return;
  ShowSlider(FindIn<TNeoSlider>(this, 'Diam'), range->fLowKm, range->fHighKm, range->fValueKm);
}

// Stores the size first and then checks it against the orbit's limit, so the body and the slider
// end with the same permitted value. The Sun and a body without elements skip the limit.
void TOEWindow::MessageDiameterHit() {
  auto* slider = FindIn<TNeoSlider>(this, 'Diam');
  if (slider == nullptr || fStaticPlanet == nullptr) return;
  UOrbitEditorLimits::SetDiameter(*fStaticPlanet, slider->GetRightValue());
  // A size typed past the slider's end is still held to what the orbit allows. The slider's
  // scale is left as it is: re-scaling it under a knob being dragged would move the size on
  // with every tick while the mouse rests.
  if (fStaticPlanet->GetPlanetID() != kSunID && fStaticPlanet->fElements) {
    const double limit = UOrbitEditorLimits::GetRadiusLimit(*fStaticPlanet, GetCenturies());
    if (fStaticPlanet->fRadius > limit) {
      fStaticPlanet->SetRadius(limit);
      // The limit is a radius in astronomical units and the slider shows a diameter in kilometres:
      // a limit of 0.0001 becomes about 29,920 km.
      slider->SetRightValue(2.0 * limit * kKilometresPerAU, true);
    }
  }
  // The observer's elevation is constrained again for the new size.
  if (TLocation* location = fSituation != nullptr ? fSituation->GetLocation() : nullptr)
    location->SetElevation(location->GetElevation(), 0);
  ImmediateRefresh();
}

void TOEWindow::MessageMagnitudeHit() {
  auto* slider = FindIn<TNeoSlider>(this, 'Magn');
  if (slider == nullptr || fStaticPlanet == nullptr) return;
  // The cast drops what is beyond the hundredths, towards zero: 4.567 is stored as 456 and -1.467
  // as -146.
  fStaticPlanet->SetMagnitude(SInt16(long(slider->GetRightValue() * 100.0)));
  ImmediateRefresh();
}

void TOEWindow::MessageColourHit(PaneIDT pane) {
  auto* swatch = FindIn<TColourSwatchControl>(this, pane);
  if (swatch == nullptr || fStaticPlanet == nullptr) return;
  // The pane ID chooses the colour: 'OCol' is the orbit's, and any other swatch passed in sets the
  // body's own.
  if (pane == 'OCol')
    fStaticPlanet->SetOrbitColour(swatch->GetSwatchColor());
  else
    fStaticPlanet->fColour = swatch->GetSwatchColor();
  ImmediateRefresh();
}

void TOEWindow::MessagePoleRaHit() {
  auto* slider = FindIn<TNeoSlider>(this, 'PRig');
  if (slider == nullptr || fStaticPlanet == nullptr) return;
  // SetPolePosition takes declination first, then right ascension, both in radians; the
  // declination is passed back unchanged. A typed 370 degrees is stored as 10.
  fStaticPlanet->SetPolePosition(fStaticPlanet->fPoleDec, Reduced(slider->GetRightValue() * kRadiansPerDegree));
  ImmediateRefresh();
}

void TOEWindow::MessagePoleDecHit() {
  auto* slider = FindIn<TNeoSlider>(this, 'PDec');
  if (slider == nullptr || fStaticPlanet == nullptr) return;
  // A declination cannot wrap round as a right ascension does, so it is held to a quarter turn
  // either way: a typed 95 degrees is stored as 90.
  const double dec = std::clamp(slider->GetRightValue() * kRadiansPerDegree, -k2Pi / 4.0, k2Pi / 4.0);
  fStaticPlanet->SetPolePosition(dec, fStaticPlanet->fPoleRA);
  ImmediateRefresh();
}

void TOEWindow::MessageRotationOffsetHit() {
  auto* slider = FindIn<TNeoSlider>(this, 'SOff');
  if (slider == nullptr || fStaticPlanet == nullptr) return;
  fStaticPlanet->SetPrimeMeridian(Reduced(slider->GetRightValue() * kRadiansPerDegree));
  // Deferred, so a run of quick changes is drawn once, after they pause; the body itself already
  // holds the new offset.
  DeferredRefresh();
}

void TOEWindow::MessageRotationRateHit() {
  auto* slider = FindIn<TNeoSlider>(this, 'SRat');
  if (slider == nullptr || fStaticPlanet == nullptr) return;
  UOrbitEditorLimits::SetRotationRateKeepingFace(*fStaticPlanet, slider->GetRightValue(), GetCenturies());
  // The offset is read back from the body, since setting the rate for the present moment can move
  // the prime meridian too. Without this the slider could show an old offset.
  if (auto* offset = FindIn<TNeoSlider>(this, 'SOff')) offset->SetRightValue(fStaticPlanet->fPrimeMeridian * kDegreesPerRadian, true);
  ImmediateRefresh();
}

void TOEWindow::MessageSynchRotationHit() {
  // The situation is required as well as the body, because the rotation is worked out for the
  // situation's time.
  if (fStaticPlanet == nullptr || fSituation == nullptr) return;
  fStaticPlanet->SetRotationToFaceParent(fSituation->GetTime());
  if (auto* rate = FindIn<TNeoSlider>(this, 'SRat'))
    rate->SetRightValue(fStaticPlanet->GetPrimeMerdianRateWithCorrection(0.0) * kRevolutionsPerDayPerRadianPerCentury,
                        true);
  if (auto* ra = FindIn<TNeoSlider>(this, 'PRig')) ra->SetRightValue(Reduced(fStaticPlanet->fPoleRA) * kDegreesPerRadian, true);
  if (auto* dec = FindIn<TNeoSlider>(this, 'PDec')) dec->SetRightValue(fStaticPlanet->fPoleDec * kDegreesPerRadian, true);
  DeferredRefresh();
}

// ---------------------------------------------------------------- image sets

void TOEWindow::FillImageSetMenu() {
  auto* popup = FindIn<LPopupButton>(this, 'ImgS');
  if (popup == nullptr || fStaticPlanet == nullptr) return;
  // Rebuilding the menu must not be taken for a choice by the user, which would run
  // MessageImageSetMenuHit and change the body's surface.
  StQuiet quiet(this);
  popup->DeleteAllMenuItems();
  bool any = false;
  if (fStaticPlanet->fHasSurfaceFolder) {
    const LStr255 english = fStaticPlanet->GetEnglishName();
    for (const auto& image : TStaticPlanet::sPlanetImageCache.GetImages()) {
      const LStr255& set = image->GetSubName();
      // Passes over images of other bodies, images without a set name and sets whose name begins
      // with an underscore. The string counts its characters from 1, so set[1] is the first, and
      // the length is tested before it is read.
      if (image->GetName() != english || set.Length() == 0 || set[1] == '_') continue;
      popup->AppendMenu(set);
      any = true;
    }
  }
  // Stands in when no named set was found, so the menu is not left empty.
  if (!any) popup->AppendMenu(DefaultImageText());
  if (fStaticPlanet->GetUserImage() != nullptr) popup->AppendMenu(UserImageText());
}

// Items count from 1, so 0 is free to mean that the text is absent or there is no popup. The first
// match wins. The const_cast is there because FindIn takes a non-const view; nothing is changed.
SInt16 TOEWindow::GetPopupItemIndex(const LStr255& text) const {
  auto* popup = FindIn<LPopupButton>(const_cast<TOEWindow*>(this), 'ImgS');
  if (popup == nullptr) return 0;
  for (SInt16 item = 1; item <= popup->CountMenuItems(); ++item) {
    Str255 itemText{};
    popup->GetMenuItemText(item, itemText);
    if (LStr255(itemText) == text) return item;
  }
  return 0;
}

void TOEWindow::MessageImageSetMenuHit() {
  auto* popup = FindIn<LPopupButton>(this, 'ImgS');
  if (popup == nullptr || fStaticPlanet == nullptr) return;
  Str255 text{};
  popup->GetMenuItemText(SInt16(popup->GetValue()), text);
  // The item's text is itself the surface name, so no table links menu items to image sets.
  fStaticPlanet->SetCurrentSurfaceName(LStr255(text), false);
  // The choice is also written to a value list and executed by the private situation. Without a
  // dynamic body or a situation, only the body's surface name changes.
  if (fDynamicPlanet != nullptr && fSituation != nullptr) {
    auto* list = new TValueList(1, 2);
    long number = 1;
    fDynamicPlanet->WritePlanetSurfaceImageToValueList(list, number, false);
    fSituation->ExecuteValueList(list, true, false, true);
  }
  UpdateCopyPasteStatus();
  UpdateImagePane(true);
  EnableDisableControls();
}

// Makes the user's picture the current surface in both the menu and the body. An item already
// present is used again, so choosing a second picture adds no duplicate.
void TOEWindow::AddUserSpecifiedItemToList() {
  auto* popup = FindIn<LPopupButton>(this, 'ImgS');
  if (popup == nullptr || fStaticPlanet == nullptr) return;
  StQuiet quiet(this);
  SInt16 item = GetPopupItemIndex(UserImageText());
  if (item == 0) {
    popup->AppendMenu(UserImageText());
    item = popup->CountMenuItems();
  }
  popup->SetValue(item);
  // With listening suspended, selecting the item does not reach MessageImageSetMenuHit, so the
  // body's surface name has to be set here.
  fStaticPlanet->SetCurrentSurfaceName(UserImageText(), false);
}

void TOEWindow::RemoveUserSpecifiedItemFromList() {
  auto* popup = FindIn<LPopupButton>(this, 'ImgS');
  if (popup == nullptr) return;
  StQuiet quiet(this);
  if (SInt16 item = GetPopupItemIndex(UserImageText()); item != 0) {
    popup->DeleteMenuItem(item);
  }
  // A menu built from named sets may hold no default item; the popup's value is then not set here.
  // The body's surface name is the caller's to reset, as MessageClearPicture does.
  if (SInt16 item = GetPopupItemIndex(DefaultImageText()); item != 0) popup->SetValue(item);
}

// Shows the file of the image the body currently uses, so the surface name must be set before this
// is called. With no image, or no file for it, the pane is given no new picture.
void TOEWindow::UpdateImagePane(bool redraw) {
  auto* view = FindIn<TQTImageView>(this, 'Pic1');
  if (view == nullptr || fStaticPlanet == nullptr) return;
  LFile file;
  if (TMipMappedTiledImage* image = fStaticPlanet->GetImage(); image != nullptr && image->GetFile(file) == noErr)
    view->SetPictureFile(file, true);
  if (redraw) view->Refresh();
}

// Button states follow the clipboard, the user's image, OpenGL and the user's model, so this is
// called again after a handler changes one of them.
void TOEWindow::UpdateCopyPasteStatus() {
  LClipboard* clipboard = LClipboard::GetClipboard();
  if (LPane* paste = FindPaneByID('Pas1')) {
    (clipboard != nullptr && clipboard->HasData(kPictType)) ? paste->Enable() : paste->Disable();
    // Handled inside the paste button's branch: in a window without 'Pas1' the clear button is not
    // touched.
    if (LPane* clear = FindPaneByID('Cle1'))
      (fStaticPlanet != nullptr && fStaticPlanet->GetUserImage() != nullptr) ? clear->Enable() : clear->Disable();
  }
  if (LPane* model = FindPaneByID('Set2'))
    TPlanetServices::Get().OpenGLAvailableOnMachine() ? model->Enable() : model->Disable();
  if (LPane* clear = FindPaneByID('Cle2'))
    (fStaticPlanet != nullptr && fStaticPlanet->fHasUser3DSModel) ? clear->Enable() : clear->Disable();
}

// ---------------------------------------------------------------- pictures and models

bool TOEWindow::MessageNewImageFile(PaneIDT pane, LFile& file) {
  // A picture from outside: one the body cannot use (not a picture, damaged, under 25 or
  // over 4000 pixels a side) is refused with the alert and changes nothing.
  if (!TStaticPlanet::NewPictOk(file)) {
    UAskUser::AskUser(2, kAlertStrings, LStr255(kAlertStrings, kPictureRefusedItem),
                      LStr255(kAlertStrings, kPictureRefusedExplanation), UAskUser::kStandardButton,
                      UAskUser::kNoButton, UAskUser::kNoButton, this);
    // The false result stops MessageChoosePicture before it adds the file to the user image cache.
    return false;
  }
  if (auto* view = FindIn<TQTImageView>(this, pane)) {
    view->SetPictureFile(file, true);
    view->Refresh();
  }
  // Here the picture is only shown; MessageChoosePicture is what stores it for the body.
  if (fScene != nullptr) fScene->Refresh();
  return true;
}

void TOEWindow::MessageChoosePicture() {
  if (fStaticPlanet == nullptr) return;
  LFile file;
  LStr255 name;
  TFileDialog dialog;
  // Cancelling the dialog leaves the body, the menu and the buttons untouched.
  if (!dialog.GetMediaFileToOpen(file, 0, 1, 0, name)) return;
  // The order matters: the file is checked first, and only an accepted one goes into the cache
  // under the body's English name. The menu item follows only if the cache took it.
  if (MessageNewImageFile('Pic1', file) &&
      TStaticPlanet::sUserImageCache.AddImageFromFile(file, fStaticPlanet->GetEnglishName())) {
    AddUserSpecifiedItemToList();
    // A model loaded with the old picture is loaded again with the new one.
    if (fStaticPlanet->f3DSModel != nullptr &&
        TPlanetServices::Get().Remove3DSModel(fStaticPlanet, fStaticPlanet->f3DSModelName)) {
      fStaticPlanet->f3DSModel = nullptr;
      // Clearing the flag along with the pointer lets the model be looked for again; otherwise the
      // body would still count as already searched.
      fStaticPlanet->f3DSModelLooked = false;
    }
    UpdateCopyPasteStatus();
    UpdateImagePane(true);
    fStaticPlanet->OrbitalElementsChanged();
    ImmediateRefresh();
  }
  EnableDisableControls();
}

void TOEWindow::MessageClearPicture() {
  if (fStaticPlanet == nullptr) return;
  // The same English name under which MessageChoosePicture and MessagePastePicture add the image.
  TStaticPlanet::sUserImageCache.DeleteImage(fStaticPlanet->GetEnglishName());
  RemoveUserSpecifiedItemFromList();
  fStaticPlanet->f3DSModelLooked = false;
  // Must come before UpdateImagePane, which asks the body for its current image and would
  // otherwise still go by the user's surface name.
  fStaticPlanet->SetCurrentSurfaceName(DefaultImageText(), false);
  UpdateCopyPasteStatus();
  UpdateImagePane(true);
  EnableDisableControls();
  ImmediateRefresh();
}

void TOEWindow::MessagePastePicture() {
  if (fStaticPlanet == nullptr) return;
  // The menu and surface name change only if the clipboard gave a picture; the buttons and pane
  // are brought up to date either way.
  if (TStaticPlanet::sUserImageCache.AddImageFromClipboard(fStaticPlanet->GetEnglishName())) AddUserSpecifiedItemToList();
  UpdateCopyPasteStatus();
  UpdateImagePane(true);
  EnableDisableControls();
}

void TOEWindow::MessageCopy(const TMessage* message) {
  // Copies from the picture view that sent the message, if one did; otherwise the window's own
  // picture pane serves. The cast of a null pane gives null and so leads to the same fallback.
  auto* view = dynamic_cast<TQTImageView*>(message != nullptr ? message->GetAssociatedPane() : nullptr);
  if (view == nullptr) view = FindIn<TQTImageView>(this, 'Pic1');
  // With no picture loaded the clipboard keeps what it had.
  if (view == nullptr || !view->IsPictureLoaded()) return;
  LFile file;
  view->GetPictureFile(file);
  UFileUtilities::PutPictFileOnClipboard(file);
}

void TOEWindow::MessageSetModel() {
  if (fStaticPlanet == nullptr) return;
  fStaticPlanet->AddUser3DSModel();
  UpdateCopyPasteStatus();
  UpdateImagePane(true);
  EnableDisableControls();
}

void TOEWindow::MessageClearModel() {
  if (fStaticPlanet == nullptr) return;
  fStaticPlanet->DeleteUser3DSModel();
  // Loading follows the deletion, so that the user's model is already gone when the body looks for
  // one.
  fStaticPlanet->Load3DSModel();
  UpdateCopyPasteStatus();
  UpdateImagePane(true);
  EnableDisableControls();
}

void TOEWindow::MessageDownload() {
  LStr255 address(kAddressStrings, kDownloadAddressItem);
  if (address.Length() == 0) return;
  // Changes the address in place, so it has to run before the address is opened.
  UStandardURLArgs::Replace(address);
  // Addresses open only through the program's opener, never through a shell.
  TSelectionSceneHost::Get().OpenURL(address);
}
