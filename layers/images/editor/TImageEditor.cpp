/*
 * Runs the window in which one image of a handler is edited against a private preview scene. An
 * opener builds and places the window, an Init method picks the image and AssignValues sets up the
 * preview. Messages, commands and keys then change the handler's own image directly, so OK keeps
 * what is there, while Cancel copies the backup back or deletes a new image. The image is held as
 * handler and number and looked up on use, number 0 meaning none. The hooks find the one open
 * editor through sImageEditor.
 */
#include "layers/images/editor/TImageEditor.h"

#include <algorithm>
#include <array>
#include <utility>
#include <cmath>
#include <string>

#include "document/TOptions.h"
#include "document/TSituation.h"
#include "foundation/files/LFile.h"
#include "foundation/files/LStream.h"
#include "foundation/files/TFileDialog.h"
#include "foundation/files/UFileUtilities.h"
#include "foundation/geometry/TPolar.h"
#include "foundation/system/TMessage.h"
#include "framework/LCarbonApp.h"
#include "framework/LControl.h"
#include "framework/LHelpTagAttachment.h"
#include "framework/UReanimator.h"
#include "layers/TLayer.h"
#include "layers/allsky/TAllSkyImageOptions.h"
#include "layers/background/TBackgroundOptions.h"
#include "layers/background/TInfoLH.h"
#include "layers/images/TImageLH.h"
#include "layers/images/TImageLayer.h"
#include "layers/images/TImageObject.h"
#include "layers/images/TImageSelection.h"
#include "layers/images/editor/TImageDeleteCompletion.h"
#include "layers/images/editor/TImageDetailsDialog.h"
#include "layers/images/editor/TImageEditAction.h"
#include "layers/images/editor/TSkyViewPopupHelper.h"
#include "layers/images/editor/UImageEditorPictures.h"
#include "layers/images/editor/USkyImageDownloads.h"
#include "layers/options/TMagnitudeOptions.h"
#include "projection/TLocalizer.h"
#include "projection/TProjector.h"
#include "render/LCommander.h"
#include "scene/TScene.h"
#include "scene/TSceneAssociationMixin.h"
#include "selection/TSelection.h"
#include "time/TFlowingTime.h"
#include "foundation/files/UAskUser.h"
#include "ui/sliders/TNeoSlider.h"

TImageEditor* TImageEditor::sImageEditor = nullptr;
TImageEditor::PositionSource TImageEditor::sSavedPositionSource = nullptr;

namespace {

constexpr SInt16 kNewImageNameItem = 7, kTitlePatternItem = 12;
// These index kImageStrings, while the two items above index kEditorStrings and the four alert
// items below index kAlertStrings.
constexpr SInt16 kBackupSuffixItem = 2, kNamePatternItem = 4, kDeepSkyLayerNameItem = 5, kSecondDeepSkyNameItem = 6;
constexpr SInt16 kSurveyFailedTitle = 33, kSurveyFailedMessage = 34, kSkyViewFailedTitle = 92,
                 kSkyViewFailedMessage = 93;
constexpr SInt32 kEquatorialOrientation = 4806;
constexpr SInt32 kAllSkyLayerID = 2100;
constexpr SInt32 kPlanetsLayerID = 10000;
constexpr SInt32 kDeepSkyMagnitudeOffset = 850;
constexpr SInt32 kPasteCommand = 114, kCopyCommand = 113, kClearCommand = 115;

template <class T>
T* FindIn(LView* view, PaneIDT id) {
  // A pane of another class gives null just as a missing one does, so callers need a single test.
  return view != nullptr ? dynamic_cast<T*>(view->FindPaneByID(id)) : nullptr;
}

std::string PathOf(const LFile& file) {
  std::string path;
  file.GetFileSystemPath(path);
  return path;
}

// Takes its argument by value, so the caller's vector keeps its length.
TCartesian Unit(TCartesian v) {
  v.Normalize();
  return v;
}

// The repeating buttons' messages and the key each stands for.
struct KeyMessage {
  PaneIDT message;
  char key;
};
// ListenToMessage turns a press of one of these buttons into a key event with the listed
// character, so a button and its key run the same code in the image.
constexpr KeyMessage kKeyMessages[] = {
    {'PosL', 28},  {'PosR', 29},  {'PosU', 30},  {'PosD', 31},  {'LRLg', 's'}, {'LRSm', 'd'}, {'UDLg', 'x'}, {'UDSm', 'c'},
    {'Larg', 'i'}, {'Smal', 'u'}, {'RTLe', 't'}, {'RTRt', 'r'}, {'FlHo', 'h'}, {'FlVe', 'v'}, {'BesV', 'p'},
};

// A missing situation or layer, or options of another class, is passed over silently, so callers
// need not check what the situation contains.
void SetOptionsOnImmediate(TSituation* situation, SInt32 layerID, bool on) {
  TLayer* layer = situation != nullptr ? situation->FindLayer(layerID) : nullptr;
  if (auto* options = layer != nullptr ? dynamic_cast<TOptions*>(layer->GetOptions()) : nullptr)
    options->SetLayerOnImmediate(on);
}

}  // namespace

// ---------------------------------------------------------------- making and placing

WindowPosition& TImageEditor::StoredPosition() {
  // Lasts as long as the program runs, so a later editor finds the last position even when no
  // source is installed or the source returns null. The caller gets a reference and writes
  // straight into whichever record was chosen.
  static WindowPosition sOwnRecord;
  WindowPosition* saved = sSavedPositionSource != nullptr ? sSavedPositionSource() : nullptr;
  return saved != nullptr ? *saved : sOwnRecord;
}

TImageEditor::TImageEditor(LStream* stream) : LDialogBox(stream) {
  // The survey DirectLoadSkyView asks for until the user chooses another one.
  fSurveyName = LStr255("DSS");
}

TImageEditor::~TImageEditor() {
  // Tested because the pointer may belong to another editor, which must stay registered.
  if (sImageEditor == this) sImageEditor = nullptr;
  // AskToDelete hands out a completion that points at this editor, so that link has to be cut
  // before the editor goes.
  TImageDeleteCompletion::ForgetEditor(this);
  // The preview listens to its situation: it goes first.
  if (fPreviewScene != nullptr) {
    LPane* preview = fPreviewScene;
    // Cleared before the delete, so code that runs while the scene is torn down finds no preview
    // instead of a half-destroyed one.
    fPreviewScene = nullptr;
    delete preview;
  }
  if (fPreviewSituation != nullptr) {
    fPreviewSituation->SetSelected(nullptr);
    fPreviewSituation.reset();
  }
  // Nothing is restored: closing otherwise than by Cancel keeps the edited image.
  DropBackups();
}

// Walks the whole pane tree and gives the preview to the panes that work on a scene. The preview
// itself is skipped together with its subpanes. A pane that is both associated and a group is
// bound first and then searched.
void TImageEditor::BindToPreview(LView* view) {
  for (LPane* pane : view->GetSubPanes()) {
    if (pane == fPreviewScene) continue;
    if (auto* associated = dynamic_cast<TSceneAssociationMixin*>(pane)) associated->SetScene(fPreviewScene);
    if (auto* group = dynamic_cast<LView*>(pane)) BindToPreview(group);
  }
}

void TImageEditor::FinishCreateSelf() {
  LDialogBox::FinishCreateSelf();
  // Building the situation may change the default commander. It is put back, so that commands do
  // not end up with the preview's private situation.
  LCommander* savedDefault = LCommander::sDefaultCommander;
  fPreviewSituation = std::make_unique<TSituation>(this, false);
  LCommander::sDefaultCommander = savedDefault;
  if (TFlowingTime* time = fPreviewSituation->GetTime()) time->SetFlowState(kFlowStopped);
  // Registered before an image is chosen. A query through the hooks in between still finds a null
  // fImageHandler and does not take the editor for one at work on an image.
  sImageEditor = this;
  // Help tags on the buttons whose use is not plain from their look.
  const std::pair<PaneIDT, SInt16> help[] = {{kDetails, 1}, {kSurveys, 2}, {kFromFile, 3}, {'PosL', 4},
                                             {'PosR', 4},   {'PosU', 4},   {'PosD', 4}};
  for (const auto& [pane, item] : help)
    if (LPane* found = FindPaneByID(pane)) LHelpTagAttachment::SetHelpText(found, kHelpStrings, item);
}

namespace {

// Gives null when an editor is already open, when the layout cannot be built or when it holds a
// window of another class. The openers pass that null on, so there is one editor at a time.
TImageEditor* MakeEditor() {
  if (TImageEditor::sImageEditor != nullptr) return nullptr;
  LWindow* window = nullptr;
  try {
    window = UReanimator::CreateWindow(TImageEditor::kLayoutID, LCommander::sTopCommander);
  } catch (...) {
    return nullptr;
  }
  auto* editor = dynamic_cast<TImageEditor*>(window);
  // Also reached with a null window, for which delete does nothing.
  if (editor == nullptr) delete window;
  return editor;
}

void ShowEditor(TImageEditor* editor) {
  editor->Show();
  editor->Select();
}

}  // namespace

void TImageEditor::PlaceFromStoredPosition() {
  const WindowPosition& stored = StoredPosition();
  // With nothing stored yet the window stays where the layout put it.
  if (stored.IsEmpty()) return;
  const QDRect& r = stored.fRect;
  DoSetBounds(Rect{r.top, r.left, r.bottom, r.right}, false);
}

// Turns the frame from port into global coordinates, corner by corner, as PlaceFromStoredPosition
// hands the record to DoSetBounds. If the frame cannot be computed, the earlier record stays as it
// was.
void TImageEditor::StorePosition() {
  Rect frame{};
  if (!CalcPortFrameRect(frame)) return;
  Point topLeft{frame.top, frame.left}, bottomRight{frame.bottom, frame.right};
  PortToGlobalPoint(topLeft);
  PortToGlobalPoint(bottomRight);
  WindowPosition& stored = StoredPosition();
  stored.fRect = QDRect(topLeft.v, topLeft.h, bottomRight.v, bottomRight.h);
  stored.fStandard = false;
}

TImageEditor* TImageEditor::OpenForNewImage(TImageLH* handler, TScene* scene, TSelection* selection) {
  if (handler == nullptr || selection == nullptr) return nullptr;
  TImageEditor* editor = MakeEditor();
  if (editor == nullptr) return nullptr;
  editor->PlaceFromStoredPosition();
  // Filled before ShowEditor, so the window appears with its image, title and preview in place.
  editor->InitNewObject(scene, selection, handler);
  ShowEditor(editor);
  return editor;
}

TImageEditor* TImageEditor::OpenForImage(TImageLH* handler, TScene* scene, TImageSelection* selection) {
  return OpenOnExistingImage(handler, scene, selection, false);
}

TImageEditor* TImageEditor::OpenForPluginImage(TImageLH* handler, TScene* scene, TImageSelection* selection) {
  return OpenOnExistingImage(handler, scene, selection, true);
}

TImageEditor* TImageEditor::OpenOnExistingImage(TImageLH* handler, TScene* scene, TImageSelection* selection,
                                                bool pluginImage) {
  // The image is checked before the window is built, so a selection whose image has gone opens
  // nothing and leaves no window to clean up.
  if (handler == nullptr || selection == nullptr || handler->GetImageObject(selection->GetImageNumber()) == nullptr)
    return nullptr;
  TImageEditor* editor = MakeEditor();
  if (editor == nullptr) return nullptr;
  editor->PlaceFromStoredPosition();
  editor->InitEditObject(scene, selection, handler);
  // Has to follow InitEditObject, which shows the Delete and Clear buttons that the lock hides
  // again.
  if (pluginImage) editor->LockToPluginImage();
  ShowEditor(editor);
  return editor;
}

// Gives the image classes function pointers to the editor. The lambdas capture nothing and read
// sImageEditor when called, so they stay valid while editors come and go and one installation is
// enough.
void TImageEditor::InstallHooks() {
  TImageLH::sOpenEditorForNew = [](TImageLH* handler, TScene* scene, TSelection* selection) {
    OpenForNewImage(handler, scene, selection);
  };
  TImageLH::sOpenEditorForEdit = [](TImageLH* handler, TScene* scene, TImageSelection* selection) {
    OpenForImage(handler, scene, selection);
  };
  TImageLH::sOpenEditorForPlugin = [](TImageLH* handler, TScene* scene, TImageSelection* selection) {
    OpenForPluginImage(handler, scene, selection);
  };
  // A null handler asks whether any editor is open.
  TImageLH::sEditorOpenOn = [](const TImageLH* handler, long& number) {
    // Set first, so a caller that gets false also reads 0 and not a leftover number.
    number = 0;
    TImageEditor* editor = sImageEditor;
    if (editor == nullptr || editor->fImageHandler == nullptr) return false;
    if (handler != nullptr && handler != editor->fImageHandler) return false;
    number = editor->fImageNumber;
    return true;
  };
  TImageObject::sIsBeingEdited = [](TImageLH* handler, long number) {
    TImageEditor* editor = sImageEditor;
    return editor != nullptr && editor->fImageHandler == handler && editor->fImageNumber == number;
  };
  TImageObject::sPostEditAction = [](TImageObject* image, const std::array<TCartesian, 4>& corners,
                                     const TCartesian& centre, UInt8 transparency, short undoItem) {
    TImageEditor* editor = sImageEditor;
    // Edits of images other than the one in the editor post no action. The corners, centre and
    // transparency passed on are those from before the edit, as TImageEditAction expects.
    if (editor == nullptr || editor->GetImage() != image) return;
    editor->PostAction(new TImageEditAction(editor->fImageHandler, editor->fImageNumber, corners, centre,
                                            transparency, undoItem));
  };
}

// ---------------------------------------------------------------- the three set-ups

TImageObject* TImageEditor::GetImage() const {
  // The pointer is fetched afresh on each call and is null once fImageNumber has gone back to 0
  // after a deletion. Callers must test it.
  return fImageHandler != nullptr && fImageNumber != 0 ? fImageHandler->GetImageObject(fImageNumber) : nullptr;
}

// Builds an image from the selection's position, size, magnitude and name, adds it to the handler
// at once and then edits that entry. Cancel therefore has to delete it again.
void TImageEditor::InitNewObject(TScene* scene, TSelection* selection, TImageLH* handler) {
  fImageHandler = handler;
  fTargetScene = scene;
  if (handler == nullptr || selection == nullptr) return;
  TSituation* situation = scene != nullptr ? scene->GetSituation() : nullptr;

  // A unit vector to start from, so Unit has something to normalize even if the selection leaves
  // the centre untouched.
  TCartesian centre(1.0, 0.0, 0.0);
  selection->GetCentreFloat(situation, centre);
  centre = Unit(centre);
  double magnitude = 0.0;
  SInt16 hundredths = TImageObject::kNoMagnitude;
  // Magnitudes are kept as whole hundredths: 6.5 becomes 650. The clamp keeps the cast within
  // SInt16, so 400.0, which would give 40000, is stored as 32767. The value -9999.0 counts as no
  // magnitude.
  if (selection->GetMagnitude(situation, magnitude) && magnitude != -9999.0)
    hundredths = SInt16(std::clamp(std::trunc(magnitude * 100.0), -32768.0, 32767.0));

  LStr255 objectName;
  selection->GetName(objectName, situation);
  LStr255 name;
  if (objectName.Length() == 0) {
    name = LStr255(kEditorStrings, kNewImageNameItem);
  } else {
    name = LStr255(kImageStrings, kNamePatternItem);
    // An empty pattern falls back to the bare object name, as "@1" is the place ReplaceArg fills.
    if (name.Length() == 0) name = LStr255("@1");
    name.ReplaceArg(1, objectName);
  }
  if (name.Length() == 0) name = LStr255("Image");
  // The name is also the picture's file name in the image folder: no folder separators.
  for (UInt8 k = 1; k <= name.Length(); ++k)
    if (name[k] == '/' || name[k] == ':' || name[k] == 0) name[k] = '-';
  // A leading dot would make the picture a hidden file. Reading name[1] is sound because the line
  // before the loop has ruled out an empty name.
  if (name[1] == '.') name[1] = '_';
  // Taken names get " 2", " 3" and so on.
  LStr255 candidate(name);
  for (long n = 2; !handler->CheckNameText(candidate); ++n) {
    // Started again from the unchanged name, so the suffixes do not pile up: after "M31" and "M31
    // 2" comes "M31 3" and not "M31 2 3".
    candidate = name;
    candidate.Append(" ");
    candidate.Append(n);
  }
  name = candidate;
  SetImageEditorWindowName(name);

  double size = selection->GetAngularSize(situation);
  // Written as a negation so that a size that is not a number also gets the default.
  if (!(size > 0.0) || size == -999.0) size = kNewImageSize;

  // Without an installed lookup the index is -1, which the range test below turns into
  // kNoConstellation, as it does an index past the last constellation.
  SInt32 constellation = TSelection::sWhichConstellation != nullptr ? TSelection::sWhichConstellation(centre) : -1;
  const auto kept = constellation >= 0 && constellation < TImageObject::kNoConstellation
                        ? TImageObject::Constellation(constellation)
                        : TImageObject::kNoConstellation;
  fIsNewImage = true;
  fBackupImage.reset();

  // The number given here is provisional and is replaced once the handler has assigned an index.
  // The -1.0 stands for no distance.
  TImageObject image(centre, size, 'xxxx', kept, handler->CountImageObjects() + 1, hundredths, -1.0, name, LStr255(),
                     LStr255());
  // The constructor's corners are mirrored: turned round, the new picture shows north up.
  const TCartesian c1 = image.GetCorner(1), c2 = image.GetCorner(2), c3 = image.GetCorner(3), c4 = image.GetCorner(4);
  // All four corners were read beforehand, since writing one in place would lose the value its
  // partner needs. Exchanging 1 with 2 and 3 with 4 flips the picture left to right.
  image.SetCorner(1, c2);
  image.SetCorner(2, c1);
  image.SetCorner(3, c4);
  image.SetCorner(4, c3);
  image.SetLoadAsync(false);
  image.CornerPointChanged();
  // The handler is handed the address of a local that ends with this method. From here on the
  // image to work with is the one GetImage finds by number.
  handler->AddObject(&image, nullptr);
  fImageNumber = handler->GetLastIndex();
  if (TImageObject* added = GetImage()) added->SetNumber(fImageNumber);

  // A picture of that name left behind by an earlier image is not this image's picture.
  LFile stale;
  handler->GetPictureFileForImageType(name, stale, TImageLH::kPNGImageType);
  if (!stale.IsPathEmpty() && stale.FileOrFolderExists()) {
    // Kept aside, never lost: the user may have put it there.
    LFile aside;
    // The temporary file serves to find a free name: it is created, deleted again, and its name
    // given to the old picture.
    if (stale.CreateTempFile(aside)) {
      aside.DeleteFile();
      LStr255 asideName;
      aside.GetFileName(asideName, false);
      stale.RenameFile(asideName);
    }
  }
  // A new image is taken back with Cancel, so it gets no Delete button, and it has no picture yet
  // to clear.
  ShowPane(kDelete, false);
  ShowPane(kClearPicture, false);
  AssignValues();
  // Linked after AssignValues has filled the controls, so their first values are not answered as
  // if the user had changed them.
  UReanimator::LinkListenerToControls(this, this, kLayoutID);
}

void TImageEditor::InitEditObject(TScene* scene, TImageSelection* selection, TImageLH* handler) {
  fImageHandler = handler;
  fTargetScene = scene;
  fIsNewImage = false;
  if (handler == nullptr || selection == nullptr) return;
  // Marked at the start because the editing that follows writes straight into the handler's image.
  handler->SetNeedsSaving();
  TImageObject* image = handler->GetImageObject(selection->GetImageNumber());
  if (image == nullptr) return;
  fImageNumber = image->GetNumber();
  fBackupImage = std::make_unique<TImageObject>();
  // Copied before the load setting below is changed, so the backup shows the image as it was
  // found.
  fBackupImage->Clone(image);
  image->SetLoadAsync(false);

  // The backup picture: the layer id followed by the backup suffix, in the image folder.
  LStr255 backupName;
  backupName.Append(long(handler->GetHandlerID()));
  backupName.Append(LStr255(kImageStrings, kBackupSuffixItem));
  LFile backup;
  handler->GetPictureFileForImageType(backupName, backup, -1);
  if (!backup.IsPathEmpty()) {
    // A backup left over from an earlier session has the same name and would otherwise be in the
    // way of the copy.
    backup.DeleteFile();
    LFile picture;
    if (handler->GetPictureFile(image->GetCatalogName(), picture) == noErr &&
        UFileUtilities::DuplicateFile(picture, backup) == noErr)
      fBackupPictureFile = std::make_unique<LFile>(backup);
  }
  SetImageEditorWindowName(image->GetCatalogName());
  ShowPane(kDelete, true);
  ShowPane(kClearPicture, true);
  AssignValues();
  UReanimator::LinkListenerToControls(this, this, kLayoutID);
}

void TImageEditor::LockToPluginImage() {
  // Treated as new from here on: Cancel removes the image from the handler instead of restoring
  // the backup, and the Delete message is ignored.
  fIsNewImage = true;
  ShowPane(kDelete, false);
  ShowPane(kClearPicture, false);
  EnablePane(kFromFile, false);
  EnablePane(kSurveys, false);
  EnablePane(kPaste, false);
  // Disabling the panes would not last, because UpdateCopyPasteStatus sets the Paste button again
  // at each activation. The flag holds it disabled there and makes ListenToMessage ignore the file
  // and survey buttons.
  if (FindPaneByID(kPaste) != nullptr) fSourcesLocked = true;
}

void TImageEditor::AssignValues() {
  if (fImageNumber == 0) return;
  // The preview is built once. A later call keeps the scene and just binds the panes and sets up
  // the view again.
  if (fPreviewScene == nullptr && fPreviewSituation != nullptr) {
    SPaneInfo info;
    info.paneID = kPreview;
    info.width = 100;
    info.height = 100;
    // Hidden and disabled until the scene has its parent, size and position. The 100 by 100 frame
    // is a stand-by that gives way to the size of kScenePlace when the layout has that pane.
    info.visible = false;
    info.enabled = false;
    info.bindLeft = info.bindTop = info.bindRight = info.bindBottom = true;
    fPreviewScene = new TScene(info, SViewInfo(), fPreviewSituation.get(), -3.141592653589793, 0.0, -1.0, -1.0, true);
    fPreviewScene->SetExtentFrameWidth(0);
    LView* place = FindIn<LView>(this, kScenePlace);
    // A layout without the place pane gets the preview directly in the window.
    fPreviewScene->PutInside(place != nullptr ? place : static_cast<LView*>(this));
    if (place != nullptr) {
      SDimension16 size;
      place->GetFrameSize(size);
      fPreviewScene->ResizeFrameTo(size.width, size.height, false);
    }
    fPreviewScene->PlaceInSuperImageAt(0, 0);
    fPreviewScene->FinishCreate();
    fPreviewScene->Show();
    fPreviewScene->Enable();
  }
  // The repeating buttons drive the preview, in whichever group of the layout they sit.
  BindToPreview(this);
  SetUpView();
  if (auto* slider = FindIn<TNeoSlider>(this, kTransparency)) {
    const TImageObject* image = GetImage();
    // Set before this editor is added as a listener, so the starting value does not come back as a
    // change made by the user.
    slider->SetRightValue(image != nullptr ? image->GetTransparency() : 0, true);
    slider->AddListener(this);
  }
  // The switch and the slider both set the transparency, so one of them is shown.
  ShowPane(kOldSwitch, false);
  ShowPane(kSliderPane, true);
  ShowHasPicture();
  LCommander::SetUpdateCommandStatus(true);
}

// Turns the private situation into a plain background for placing a picture: time stands still,
// and daylight, information, the all-sky image and planets are off. Layers that are not there are
// skipped. These settings do not touch the situation of the target scene.
void TImageEditor::SetUpView() {
  TSituation* situation = fPreviewSituation.get();
  if (situation == nullptr || fImageHandler == nullptr) return;
  if (TLocalizer* localizer = situation->GetLocalizer()) localizer->SetOrientation(kEquatorialOrientation);
  if (TFlowingTime* time = situation->GetTime()) time->SetFlowState(kFlowStopped);
  if (TLayer* layer = situation->FindLayer(kBackgroundLayerID))
    if (auto* options = dynamic_cast<TBackgroundOptions*>(layer->GetOptions())) options->SetDaylightImmediate(false);
  // No on-screen information over the picture.
  SetOptionsOnImmediate(situation, kInfoLayerID, false);
  if (TLayer* layer = situation->FindLayer(kAllSkyLayerID))
    if (auto* options = dynamic_cast<TOptions*>(layer->GetOptions())) options->SetLayerOnViaValueList(situation, false);
  if (TLayer* layer = situation->FindLayer(kPlanetsLayerID))
    if (auto* options = dynamic_cast<TOptions*>(layer->GetOptions())) options->SetLayerOnViaValueList(situation, false);
  // The deep-sky catalogues down to fainter objects than usual: they help to place a picture.
  for (SInt16 item : {kDeepSkyLayerNameItem, kSecondDeepSkyNameItem}) {
    const LStr255 name(kImageStrings, item);
    if (name.Length() == 0) continue;
    TLayer* layer = situation->FindLayerByName(name);
    // A layer found by name whose options have no magnitude setting is left as it is.
    if (auto* options = layer != nullptr ? dynamic_cast<TMagnitudeOptions*>(layer->GetOptions()) : nullptr) {
      options->SetMagnitudeOffset(kDeepSkyMagnitudeOffset);
      options->SetLayerOnImmediate(true);
    }
  }
  // The image's own layer may be switched off, and then the preview would not show the picture
  // being edited.
  SetOptionsOnImmediate(situation, fImageHandler->GetHandlerID(), true);
  // Selection and lock name the image by number and layer id and hold no pointer to it.
  TImageSelection selection(fImageNumber, fImageHandler->GetHandlerID());
  situation->SetSelected(&selection);
  if (fPreviewScene != nullptr)
    fPreviewScene->SetLocked(new TImageSelection(fImageNumber, fImageHandler->GetHandlerID()), kZoomStateZoom, false,
                             false);
}

// ---------------------------------------------------------------- small helpers

void TImageEditor::ShowPane(PaneIDT id, bool show) {
  // Layouts may leave panes out, in which case the call does nothing.
  if (LPane* pane = FindPaneByID(id)) show ? pane->Show() : pane->Hide();
}

void TImageEditor::EnablePane(PaneIDT id, bool enable) {
  if (LPane* pane = FindPaneByID(id)) enable ? pane->Enable() : pane->Disable();
}

void TImageEditor::ShowHasPicture() { ShowPane(kHasPicture, GetHasImage()); }

void TImageEditor::DumpTextures() {
  if (TImageObject* image = GetImage()) image->DumpTextures();
}

void TImageEditor::RedrawPreview() {
  if (fPreviewScene == nullptr) return;
  fPreviewScene->RefreshInvalidate();
  // Draws at once and does not wait for the next update, so the steps of a held button can be
  // followed.
  fPreviewScene->Draw(nullptr);
}

void TImageEditor::SetImageEditorWindowName(const LStr255& name) {
  LStr255 title(kEditorStrings, kTitlePatternItem);
  // Find counts from 1 and gives 0 for no match. A pattern "Edit *" with the name "M31" gives
  // "Edit M31", and a pattern without a star becomes the title unchanged.
  if (UInt8 star = title.Find('*'); star != 0)
    title.Replace(star, 1, name.ConstTextPtr(), name.Length());
  SetDescriptor(title);
}

bool TImageEditor::GetHasImage() const {
  const TImageObject* image = GetImage();
  LFile picture;
  // Asks for the picture file and not for a loaded texture, so the answer follows a file that was
  // just written or deleted. A non-null image implies a non-null handler.
  return image != nullptr && fImageHandler->GetPictureFile(image->GetCatalogName(), picture) == noErr;
}

// Gives the path where the PNG belongs, whether or not a file is there. With no image the path
// stays empty, which callers test before writing.
void TImageEditor::PictureFileOf(LFile& out) const {
  out.ClearPath();
  if (const TImageObject* image = GetImage())
    fImageHandler->GetPictureFileForImageType(image->GetCatalogName(), out, TImageLH::kPNGImageType);
}

void TImageEditor::UpdateCopyPasteStatus() {
  EnablePane(kPaste, !fSourcesLocked && UImageEditorPictures::ClipboardHasPicture());
}

void TImageEditor::ActivateSelf() {
  // The clipboard may have changed while another window or program was in front.
  UpdateCopyPasteStatus();
  LDialogBox::ActivateSelf();
}

void TImageEditor::DropBackups() {
  fBackupImage.reset();
  if (fBackupPictureFile != nullptr) {
    fBackupPictureFile->DeleteFile();
    fBackupPictureFile.reset();
  }
}

// ---------------------------------------------------------------- pictures

bool TImageEditor::MessagePaste(const RGBAImage* given) {
  RGBAImage clipboard;
  if (given == nullptr) {
    if (!UImageEditorPictures::LoadClipboardPicture(clipboard)) return false;
    given = &clipboard;
  }
  TImageObject* image = GetImage();
  if (image == nullptr) return false;
  // A frame without width or height cannot give the image its proportions.
  if (!UImageEditorPictures::PictureIsWhole(*given)) return false;
  LFile destination;
  PictureFileOf(destination);
  // The file is written before the textures are dropped, so the next drawing loads the new
  // picture. If writing fails, the textures stay.
  if (destination.IsPathEmpty() || !UImageEditorPictures::WritePictureSafely(*given, destination)) return false;
  image->DumpTextures();

  // The left and right edges become h / w times the mean of the top and bottom edges, centred
  // where they were; the top edge keeps its direction.
  const TCartesian c1 = image->GetCorner(1), c2 = image->GetCorner(2), c3 = image->GetCorner(3),
                   c4 = image->GetCorner(4);
  const double l1 = (c1 - c2).GetLength(), l2 = (c3 - c4).GetLength();
  // Half the new side length. For a picture 800 wide and 600 high with top and bottom edges of
  // 0.02 this is 0.75 * 0.04 / 2 * 0.5 = 0.0075, so the sides become 0.015, three quarters of the
  // width.
  const double half = double(given->height) / double(given->width) * (l1 + l2) / 2.0 * 0.5;
  // The middle of a chord lies inside the unit sphere, so both midpoints are brought back to
  // length 1.
  const TCartesian m13 = Unit(c1 + c3), m24 = Unit(c2 + c4);
  TCartesian e = c1 - c3, f = c2 - c4;
  // A side of length zero has no direction to stretch along. The corners then stay, and the method
  // still returns true because the picture is already stored.
  if (e.GetLength() > 0.0 && f.GetLength() > 0.0) {
    e.SetLength(half);
    f.SetLength(half);
    // Stepping along a straight line leaves the sphere, so the corners are normalized once more.
    image->SetCorner(1, Unit(m13 + e));
    image->SetCorner(3, Unit(m13 - e));
    image->SetCorner(2, Unit(m24 + f));
    image->SetCorner(4, Unit(m24 - f));
    image->CornerPointChanged();
  }
  return true;
}

// Unlike MessagePaste this leaves the corners alone, so the picture is fitted into the frame as it
// stands. The file is decoded completely before the destination is touched, and one that cannot be
// read leaves the present picture in place.
bool TImageEditor::TakePictureFile(const LFile& file) {
  TImageObject* image = GetImage();
  if (image == nullptr) return false;
  RGBAImage picture;
  std::string why;
  if (!UImageEditorPictures::LoadPictureFile(file, picture, &why)) {
    std::fprintf(stderr, "Image editor: %s not taken: %s\n", PathOf(file).c_str(), why.c_str());
    return false;
  }
  LFile destination;
  PictureFileOf(destination);
  if (destination.IsPathEmpty() || !UImageEditorPictures::WritePictureSafely(picture, destination)) return false;
  image->DumpTextures();
  return true;
}

void TImageEditor::PictureFromFile() {
  LFile file;
  LStr255 name;
  TFileDialog dialog;
  if (dialog.GetMediaFileToOpen(file, 0, 1, 0, name)) TakePictureFile(file);
  ShowHasPicture();
  RedrawPreview();
}

void TImageEditor::ServiceFailed(SInt16 titleItem, SInt16 messageItem) {
  // The sheet has one button and no completion, so nothing further depends on the answer.
  UAskUser::AskUserSheet(kAlertStrings, LStr255(kAlertStrings, titleItem), LStr255(kAlertStrings, messageItem),
                         UAskUser::kStandardButton, UAskUser::kNoButton, UAskUser::kNoButton, nullptr, this);
}

bool TImageEditor::TakeDownload(bool fetched, const RGBAImage& picture) {
  // The order matters: the picture is looked at only after a successful fetch. Going through
  // MessagePaste gives the frame the download's proportions. A picture that cannot be stored also
  // returns false and is reported like a failed download.
  return fetched && UImageEditorPictures::PictureIsWhole(picture) && MessagePaste(&picture);
}

void TImageEditor::DirectLoadDSS() {
  TImageObject* image = GetImage();
  if (image == nullptr) return;
  TPolar centre;
  double width = 0.0, height = 0.0;
  // Supplies the centre and the field to ask the service for, taken from the image being edited.
  image->SetForDSSPicture(centre, width, height);
  RGBAImage picture;
  // With no download function installed the fetch counts as failed, and the user gets the same
  // alert.
  const bool fetched = sky_image_downloads::sDownloadImage != nullptr &&
                       sky_image_downloads::sDownloadImage(0, centre.phi, centre.theta, width, height, picture);
  if (TakeDownload(fetched, picture)) {
    DumpTextures();
    RedrawPreview();
  } else {
    ServiceFailed(kSurveyFailedTitle, kSurveyFailedMessage);
  }
  ShowHasPicture();
}

void TImageEditor::DirectLoadSkyView() {
  TImageObject* image = GetImage();
  if (image == nullptr) return;
  TPolar centre;
  double width = 0.0, height = 0.0;
  image->SetForDSSPicture(centre, width, height);
  RGBAImage picture;
  const bool fetched =
      sky_image_downloads::sDownloadSkyViewImage != nullptr &&
      sky_image_downloads::sDownloadSkyViewImage(fSurveyName, centre.phi, centre.theta, width, height, picture);
  if (TakeDownload(fetched, picture)) {
    DumpTextures();
    RedrawPreview();
  } else {
    ServiceFailed(kSkyViewFailedTitle, kSkyViewFailedMessage);
  }
  ShowHasPicture();
}

// The way in for a survey picked by command number, with no menu shown. Otherwise it ends like
// SurveyPopup.
void TImageEditor::ChooseSurvey(SInt32 command) {
  TSkyViewPopupHelper helper;
  helper.DoPopup(command);
  // Nothing chosen keeps the earlier survey and starts no download.
  if (helper.GetChosenSurvey().Length() == 0) return;
  fSurveyName = helper.GetChosenSurvey();
  DirectLoadSkyView();
}

void TImageEditor::SurveyPopup() {
  TSkyViewPopupHelper helper;
  LPane* button = FindPaneByID(kSurveys);
  // The menu opens at the lower left corner of the button, or at the window's origin if the layout
  // has no such button. Point takes the vertical coordinate first.
  Point where{0, 0};
  if (button != nullptr) {
    Rect frame{};
    button->CalcLocalFrameRect(frame);
    where = Point{frame.bottom, frame.left};
  }
  helper.ShowAndTrack(button != nullptr ? button : static_cast<LPane*>(this), where);
  if (helper.GetChosenSurvey().Length() == 0) return;
  fSurveyName = helper.GetChosenSurvey();
  DirectLoadSkyView();
}

// ---------------------------------------------------------------- OK, Cancel, Delete, details

void TImageEditor::DoOK() {
  // The edits are already in the handler's image, so accepting them means giving up the way back.
  DropBackups();
  if (TImageObject* image = GetImage()) {
    // The preview's field becomes the image's best field of view.
    if (fPreviewScene != nullptr && fPreviewScene->GetProjector() != nullptr) {
      double width = 0.0, height = 0.0;
      fPreviewScene->GetProjector()->GetFieldOfView(width, height, false);
      // A width of zero or less is no usable field, and the image then keeps its earlier one.
      if (width > 0.0) image->SetBestFieldOfView(width);
    }
  }
  const SInt32 layerID = fImageHandler != nullptr ? fImageHandler->GetHandlerID() : 0;
  TSituation* target = fTargetScene != nullptr ? fTargetScene->GetSituation() : nullptr;
  // The layer is switched on in the target scene so that the accepted image can be seen there,
  // provided the id really belongs to an image layer of that situation.
  if (target != nullptr && dynamic_cast<TImageLayer*>(target->FindLayer(layerID)) != nullptr)
    SetOptionsOnImmediate(target, layerID, true);
  // Hidden but not yet closed, because the lines below still read the editor's members while the
  // target scene moves to the image. DoClose has to stay last.
  Hide();
  if (fTargetScene != nullptr && fImageHandler != nullptr) {
    TImageSelection shown(fImageNumber, layerID);
    shown.DoMagnify(fTargetScene, true);
  }
  DoClose();
}

void TImageEditor::DoCancel() {
  // Done while the image still exists, as the branch for a new image deletes it.
  DumpTextures();
  if (!fIsNewImage) {
    GoToBackup();
  } else if (TImageObject* image = GetImage()) {
    fImageHandler->DeleteObject(image);
    fImageNumber = 0;
  }
  // Has to follow GoToBackup, which needs both backups.
  DropBackups();
  DoClose();
}

void TImageEditor::GoToBackup() {
  TImageObject* image = GetImage();
  if (image == nullptr || fBackupImage == nullptr) return;
  if (fBackupPictureFile != nullptr) {
    LFile current;
    // The current picture goes first, found by the image's present name, which may have been
    // changed in the details sheet. This clears the way for the backup, which is renamed after the
    // old catalogue name.
    if (fImageHandler->GetPictureFile(image->GetCatalogName(), current) == noErr) current.DeleteFile();
    LStr255 name;
    TImageLH::GetImageFileName(fBackupImage->GetCatalogName(), name, TImageLH::kPNGImageType);
    fBackupPictureFile->RenameFile(name);
    // Released without deleting: the file is now the image's picture again, and DropBackups in
    // DoCancel must not remove it.
    fBackupPictureFile.reset();
  } else {
    // The image had no picture: one given since goes again.
    LFile current;
    if (fImageHandler->GetPictureFile(image->GetCatalogName(), current) == noErr) current.DeleteFile();
  }
  image->DumpTextures();
  // Comes last because it brings back the old catalogue name, while the lines above need the
  // current one to find the picture file.
  image->Clone(fBackupImage.get());
}

// Puts the question and returns at once. Nothing is deleted here: the removal is in
// DeleteConfirmed, and the completion carries the editor it concerns.
void TImageEditor::AskToDelete() {
  auto* completion = new TImageDeleteCompletion(this);
  UAskUser::AskUserSheet(kEditorStrings, LStr255(kEditorStrings, 4), LStr255(kEditorStrings, 5), 6,
                         UAskUser::kStandardButton, UAskUser::kNoButton, completion, this);
}

void TImageEditor::DeleteConfirmed() {
  // A deletion is final, so the backups go as well and nothing is left for a restore.
  fBackupImage.reset();
  if (fBackupPictureFile != nullptr) {
    fBackupPictureFile->DeleteFile();
    fBackupPictureFile.reset();
  }
  if (TImageObject* image = GetImage()) fImageHandler->DeleteObject(image);
  // Set to 0 before closing, so GetImage gives null to whatever still runs on the way out.
  fImageNumber = 0;
  SetSheetHandler(nullptr);
  DoClose();
}

void TImageEditor::OpenDetails() {
  TImageObject* image = GetImage();
  if (image == nullptr) return;
  LWindow* window = nullptr;
  try {
    window = UReanimator::CreateWindow(kDetailsLayoutID, LCommander::sTopCommander);
  } catch (...) {
    return;
  }
  auto* details = dynamic_cast<TImageDetailsDialog*>(window);
  // Also true when no window came back. Without a details sheet the editor simply carries on.
  if (details == nullptr) {
    delete window;
    return;
  }
  UReanimator::LinkListenerToControls(details, details, kDetailsLayoutID);
  details->SetSheetParent(this);
  // Parent and values are set before Show, so the sheet appears attached and filled.
  details->InitWithObject(this, image, fImageHandler);
  details->Show();
  details->Select();
}

// ---------------------------------------------------------------- messages, commands, keys

void TImageEditor::ListenToMessage(const TMessage* message) {
  if (message == nullptr) return;
  // Stored ahead of the switch because OK and Cancel close the window.
  StorePosition();
  if (fImageHandler == nullptr) return;
  const SInt32 what = message->GetMessage();
  switch (what) {
    case 900:
      DoOK();
      return;
    case 901:
      DoCancel();
      return;
    case kOldSwitch:
      if (TImageObject* image = GetImage()) {
        auto* control = FindIn<LControl>(this, kOldSwitch);
        // The switch knows two states: on gives a transparency of 10, off or a missing control
        // gives 0.
        image->SetTransparency(control != nullptr && control->GetValue() == 1 ? 10 : 0);
        image->DumpTextures();
      }
      RedrawPreview();
      return;
    case kTransparency: {
      auto* slider = FindIn<TNeoSlider>(this, kTransparency);
      // Messages sent during a drag are passed over, which spares dropping and reloading the
      // textures at each step.
      if (slider == nullptr || slider->IsTracking()) return;
      if (TImageObject* image = GetImage()) {
        // Clamped before the cast, since a double outside the range of UInt8 has no defined
        // conversion: 300 is stored as 255.
        image->SetTransparency(UInt8(std::clamp(slider->GetRightValue(), 0.0, 255.0)));
        image->DumpTextures();
      }
      RedrawPreview();
      return;
    }
    case kPaste:
      MessagePaste(nullptr);
      DumpTextures();
      RedrawPreview();
      UpdateCopyPasteStatus();
      ShowHasPicture();
      return;
    case kClearPicture: {
      // With the texture kept, the preview would go on showing the picture whose file is deleted
      // below.
      DumpTextures();
      LFile picture;
      if (const TImageObject* image = GetImage())
        if (fImageHandler->GetPictureFile(image->GetCatalogName(), picture) == noErr) picture.DeleteFile();
      ShowHasPicture();
      RedrawPreview();
      return;
    }
    case kDelete:
      DumpTextures();
      // An image marked as new is removed by Cancel instead.
      if (!fIsNewImage) AskToDelete();
      return;
    case kDetails:
      OpenDetails();
      return;
    case kFromFile:
      // Tested here as well as by disabling the button, so a message that arrives all the same has
      // no effect.
      if (!fSourcesLocked) PictureFromFile();
      return;
    case kSurveys:
      if (!fSourcesLocked) SurveyPopup();
      return;
    default:
      break;
  }
  for (const KeyMessage& entry : kKeyMessages) {
    if (entry.message != what) continue;
    TImageObject* image = GetImage();
    if (image == nullptr) return;
    EventRecord event{};
    event.what = keyDown;
    // The character sits in the low byte of the message, as in a real key event. The cast through
    // UInt8 keeps a negative char from filling the upper bytes.
    event.message = UInt32(UInt8(entry.key));
    // The preview is the sky view the keys work in while the editor is up.
    if (fPreviewScene != nullptr && fPreviewScene->GetProjector() != nullptr) {
      FRect extent;
      fPreviewScene->GetFExtent(extent);
      // Scale and width come from the preview, as in HandleKeyPress below, so a button and its key
      // act alike.
      image->HandleKeyPress(event, fPreviewScene->GetProjector()->GetPixelsPerRadian(), extent.right - extent.left);
      RedrawPreview();
    } else {
      image->HandleKeyPress(event);
    }
    return;
  }
}

bool TImageEditor::ObeyCommand(CommandT command, void* ioParam) {
  bool handled = true;
  switch (command) {
    case kCopyCommand: {
      LFile picture;
      if (const TImageObject* image = GetImage())
        if (fImageHandler->GetPictureFile(image->GetCatalogName(), picture) == noErr)
          UFileUtilities::PutPictFileOnClipboard(picture);
      break;
    }
    case kPasteCommand:
      MessagePaste(nullptr);
      DumpTextures();
      RedrawPreview();
      break;
    case kClearCommand: {
      DumpTextures();
      LFile picture;
      if (const TImageObject* image = GetImage())
        if (fImageHandler->GetPictureFile(image->GetCatalogName(), picture) == noErr) picture.DeleteFile();
      RedrawPreview();
      break;
    }
    default:
      // The inherited handling may close and destroy the editor. The test after the switch
      // therefore compares pointers and reads no member, relying on the destructor to clear
      // sImageEditor.
      handled = LDialogBox::ObeyCommand(command, ioParam);
      break;
  }
  // The window may have gone with the command.
  if (sImageEditor == this) ShowHasPicture();
  return handled;
}

void TImageEditor::FindCommandStatus(CommandT command, Boolean& outEnabled, Boolean& outUsesMark, UInt16& outMark,
                                     Str255 outName) {
  outUsesMark = false;
  outMark = 0;
  switch (command) {
    case kPasteCommand:
      outEnabled = UImageEditorPictures::ClipboardHasPicture();
      return;
    case kCopyCommand:
    case kClearCommand:
      // Both commands work on the picture file, so without one they are disabled.
      outEnabled = GetHasImage();
      return;
    default:
      LDialogBox::FindCommandStatus(command, outEnabled, outUsesMark, outMark, outName);
  }
}

bool TImageEditor::HandleKeyPress(const EventRecord& event) {
  TImageObject* image = GetImage();
  if (image != nullptr && fPreviewScene != nullptr && fPreviewScene->GetProjector() != nullptr) {
    FRect extent;
    fPreviewScene->GetFExtent(extent);
    // The image is offered the key first, and the preview is redrawn only if it took it. Other
    // keys go on to the dialog, as do all keys while there is no image or no projector.
    if (image->HandleKeyPress(event, fPreviewScene->GetProjector()->GetPixelsPerRadian(), extent.right - extent.left)) {
      RedrawPreview();
      return true;
    }
  }
  return LDialogBox::HandleKeyPress(event);
}
