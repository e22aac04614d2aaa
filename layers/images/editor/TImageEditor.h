#pragma once
// The image editor: the dialog window in which the user places a picture onto the sky as one
// image of an image layer. An image handler opens it in three ways: for a new image around a
// selected object, for one of its images, or for an image a plug-in has just added (whose
// picture the plug-in supplied: the editor then offers no other source).
//
// The window holds a small sky view of its own (the preview), on a situation of its own with
// time stopped, the equatorial orientation and only the layers that help to place a picture:
// the stars, the deep-sky catalogues down to 8.5 magnitudes fainter than usual, the image's
// layer; it stays locked on the image. Buttons move, resize, turn and mirror the image (the
// repeating buttons 'MsEd' repeat while held), a slider sets its transparency, and the picture
// comes from a picture file, the clipboard or one of two online image services. OK keeps the
// image and shows it in the sky view the editor was opened from; Cancel brings back the image
// and its picture as they were (a new image goes); any other way of closing keeps what was
// done. Pictures are written as PNG files into the handler's image folder, named by the
// image's catalogue name.
//
// Pictures from outside are checked before they are taken (UImageEditorPictures); a picture
// that cannot be taken, or a service that answers nothing usable, leaves the image and its
// picture as they were (the services' failure is told in an alert).
//
// One editor at a time: sImageEditor while it exists.

#include <memory>
#include <string>

#include "foundation/strings/LString.h"
#include "framework/LDialogBox.h"
#include "framework/WindowPosition.h"
#include "platform/Image.h"

class LFile;
class TImageLH;
class TImageObject;
class TImageSelection;
class TScene;
class TSelection;
class TSituation;

class TImageEditor : public LDialogBox {
 public:
  static constexpr OSType class_ID = 'ImEd';
  static constexpr ResIDT kLayoutID = 3078;  // 3076 is the floating time window's layout here
  static constexpr ResIDT kDetailsLayoutID = 3077;
  static constexpr SInt16 kEditorStrings = 10275;  // 7 new-image name, 12 title pattern
  static constexpr SInt16 kImageStrings = 10124;   // 2 backup suffix, 4 name pattern, 5 and 6 layer names
  static constexpr SInt16 kAlertStrings = 10032;   // 33/34 and 92/93: the services' failures
  static constexpr SInt16 kSurveyGroupStrings = 10309;
  static constexpr SInt16 kHelpStrings = 3013;
  static constexpr double kNewImageSize = 0.001454441043328608;  // 5 arcminutes
  // Panes and messages.
  enum : PaneIDT {
    kScenePlace = 'Scen', kPreview = 'SkyV', kTransparency = 'BakG', kSliderPane = 'Slid', kOldSwitch = 'Back',
    kHasPicture = 'HasI', kPaste = 'Clip', kFromFile = 'File', kSurveys = 'Skyp', kDetails = 'Deta', kDelete = 'Dele',
    kClearPicture = 'ClrI', kBestField = 'BesV', kMirrorAcross = 'FlHo', kMirrorUpDown = 'FlVe',
  };

  static TImageEditor* sImageEditor;
  // Where the window was last left (top, left, bottom, right): the application's record of
  // the image editor, saved with the preferences, once the application installs its source.
  using PositionSource = WindowPosition* (*)();
  static PositionSource sSavedPositionSource;
  static WindowPosition& StoredPosition();

  explicit TImageEditor(LStream* stream);
  ~TImageEditor() override;

  // ---- the handler's three ways of opening it (each makes the window from its layout,
  // places it where it was last left and shows it; null when the window cannot be made)
  static TImageEditor* OpenForNewImage(TImageLH* handler, TScene* scene, TSelection* selection);
  static TImageEditor* OpenForImage(TImageLH* handler, TScene* scene, TImageSelection* selection);
  static TImageEditor* OpenForPluginImage(TImageLH* handler, TScene* scene, TImageSelection* selection);
  // Installs the hooks through which the image layer reaches the editor.
  static void InstallHooks();

  void FinishCreateSelf() override;
  void InitNewObject(TScene* scene, TSelection* selection, TImageLH* handler);
  void InitEditObject(TScene* scene, TImageSelection* selection, TImageLH* handler);
  // After InitEditObject: the image a plug-in supplied (Cancel removes it, Delete does
  // nothing, no picture source but the plug-in's).
  void LockToPluginImage();
  void AssignValues();
  void SetUpView();
  // Gives every scene-associated pane of the view and of its groups the preview.
  void BindToPreview(LView* view);

  // Makes the picture (null: the clipboard's) the image's picture and fits the image's height
  // to the picture's proportions; false, with nothing changed, when there is no picture or it
  // cannot be taken (no width, too large, not written).
  bool MessagePaste(const RGBAImage* picture);
  // A picture file as the image's picture; the geometry stays. False, with nothing changed,
  // when the file cannot be taken.
  bool TakePictureFile(const LFile& file);
  virtual void DirectLoadDSS();
  virtual void DirectLoadSkyView();
  // The survey of the second service, as chosen in the survey popup's command (1301..1318),
  // then its picture; any other command changes nothing.
  void ChooseSurvey(SInt32 command);
  bool GetHasImage() const;
  void GoToBackup();
  void UpdateCopyPasteStatus();
  void SetImageEditorWindowName(const LStr255& name);
  // The delete question's answer: the image goes and the window closes.
  void DeleteConfirmed();

  void ListenToMessage(const TMessage* message) override;
  bool ObeyCommand(CommandT command, void* ioParam) override;
  void FindCommandStatus(CommandT command, Boolean& outEnabled, Boolean& outUsesMark, UInt16& outMark,
                         Str255 outName) override;
  bool HandleKeyPress(const EventRecord& event) override;
  void ActivateSelf() override;

  // ---- what the image layer and the tests ask
  TImageObject* GetImage() const;
  TImageLH* GetImageHandler() const { return fImageHandler; }
  long GetImageNumber() const { return fImageNumber; }
  bool IsNewImage() const { return fIsNewImage; }
  bool SourcesLocked() const { return fSourcesLocked; }
  const LStr255& GetSurveyName() const { return fSurveyName; }
  TScene* GetPreviewScene() const { return fPreviewScene; }
  TSituation* GetPreviewSituation() const { return fPreviewSituation.get(); }
  TScene* GetTargetScene() const { return fTargetScene; }
  bool HasBackup() const { return fBackupImage != nullptr; }
  // The preview drawn at once (a no-op without a preview).
  void RedrawPreview();

 private:
  // An image that exists already, for editing or, with pluginImage, as a plug-in supplied it.
  static TImageEditor* OpenOnExistingImage(TImageLH* handler, TScene* scene, TImageSelection* selection,
                                           bool pluginImage);
  void DumpTextures();
  void ShowHasPicture();
  void ShowPane(PaneIDT id, bool show);
  void EnablePane(PaneIDT id, bool enable);
  void DropBackups();
  void DoOK();
  void DoCancel();
  void AskToDelete();
  void OpenDetails();
  void PictureFromFile();
  void SurveyPopup();
  void ServiceFailed(SInt16 titleItem, SInt16 messageItem);
  bool TakeDownload(bool fetched, const RGBAImage& picture);
  void PlaceFromStoredPosition();
  void StorePosition();
  void PictureFileOf(LFile& out) const;

  std::unique_ptr<TSituation> fPreviewSituation;
  TScene* fPreviewScene = nullptr;  // a pane of the window
  TScene* fTargetScene = nullptr;
  bool fIsNewImage = false;
  TImageLH* fImageHandler = nullptr;
  long fImageNumber = 0;
  LStr255 fSurveyName;
  bool fSourcesLocked = false;
  std::unique_ptr<TImageObject> fBackupImage;
  std::unique_ptr<LFile> fBackupPictureFile;
};
