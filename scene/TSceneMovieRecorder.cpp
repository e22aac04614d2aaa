/*
 * Carries a recording through its states: Start sets up a movie with its track, media and buttons,
 * AddFrame appends the drawn picture to the media, and Stop joins the media to the track and
 * writes the file. Undo is the shared way back and releases whatever is still held, so a failed
 * Start, Stop and the destructor all call it. Between them fCreatedFile decides whether the file
 * on disk is removed. Buttons taken out of the scene wait in fDiscarded until a later call deletes
 * them.
 */
#include "scene/TSceneMovieRecorder.h"

#include <cstdio>
#include <filesystem>
#include <string>
#include <system_error>

#include "foundation/files/LFile.h"
#include "foundation/files/LStream.h"
#include "foundation/files/TFileDialog.h"
#include "foundation/strings/LString.h"
#include "platform/LException.h"
#include "render/TScreenEnvironment.h"
#include "presentation/UCompression.h"
#include "render/CRGBColor.h"
#include "render/LWindow.h"
#include "render/TOstrelGDI.h"
#include "render/UDrawingUtils.h"
#include "scene/TScene.h"
#include "scene/TScenePreferences.h"
#include "time/TFlowingTime.h"
#include "ui/alerts/UModalDialogs.h"
#include "ui/buttons/TRadioButton.h"

namespace {

constexpr SInt16 kMovieStrings = 10006;
constexpr SInt16 kControllerTextBefore = 8, kControllerTextMiddle = 9, kControllerTextAfter = 10;
constexpr SInt16 kSaveInstructions = 12, kSaveDefaultName = 13;
constexpr SInt16 kAlertStrings = 10032;
constexpr SInt16 kBusyTitle = 25, kBusyMessage = 26;
constexpr OSStatus kFileBusyErr = -47;
constexpr TimeValue kFrameDuration = 100;  // a hundredth of the time scale: one frame

// The message doubles as the button's pane ID. The offset is in pixels from the movie's left edge.
struct ControllerButton {
  MessageT message;
  SInt16 width, offset;
  ResIDT off, on;
};
// SetPaused and BuildController reach the buttons by index, so pause must stay at 0 and record at
// 2. The offsets keep them apart: pause covers 2 to 17, stop 18 to 33, record 37 to 63.
constexpr ControllerButton kButtons[3] = {
    {'QTPa', 15, 2, 8000, 8001}, {'QTSt', 15, 18, 8002, 8003}, {'QTRe', 26, 37, 8004, 8005}};

void TellUser(const char* title, const std::string& why, LWindow* window) {
  UModalDialogs::AskUser(0, 0, LStr255(title), LStr255(why.c_str()), UModalDialogs::kDefaultText,
                         UModalDialogs::kNoButton, UModalDialogs::kNoButton, window);
}

WrittenMovieOpener sWrittenMovieOpener = nullptr;

}  // namespace

void SetWrittenMovieOpener(WrittenMovieOpener opener) { sWrittenMovieOpener = opener; }

void OpenWrittenMovie(const std::string& path) {
  if (!gScenePreferences.fOpenMovieAfterRecording || sWrittenMovieOpener == nullptr || path.empty()) return;
  // The opener's result is dropped, so a movie that fails to open is not reported from here.
  sWrittenMovieOpener(path);
}

std::string MovieFileStatusText(OSStatus status) {
  switch (status) {
    case fnfErr:
    case dirNFErr:
      return "The folder does not exist.";
    case wrPermErr:
    case permErr:
      return "The file cannot be written.";
    case dskFulErr:
      return "The disk is full.";
    default:
      // Other codes appear as their number: paramErr, thrown by Start when it gets no track or
      // media, reads "Error -50."
      return "Error " + std::to_string(status) + ".";
  }
}

bool AskForMovieFile(const LStr255& defaultName, const LStr255& instructions, const char* failureTitle,
                     LWindow* window, std::string& path) {
  TFileDialog dialog;
  dialog.SetTypeToFilter('MooV');
  if (instructions.Length() > 0) dialog.SetDialogInstructions(instructions);
  LFile file;
  LStr255 name;
  if (!dialog.GetFileToSave(file, name, defaultName, nullptr)) {
    const OSStatus status = dialog.GetLastError();
    // A cancel returns false in silence, as does a panel that reports noErr; path is then left as
    // the caller gave it.
    if (status == kFileBusyErr)
      UModalDialogs::AskUser(0, kAlertStrings, LStr255(kAlertStrings, kBusyTitle), LStr255(kAlertStrings, kBusyMessage),
                             UModalDialogs::kDefaultText, UModalDialogs::kNoButton, UModalDialogs::kNoButton, window);
    else if (status != noErr && status != userCanceledErr)
      TellUser(failureTitle, "No file was chosen: " + MovieFileStatusText(status), window);
    return false;
  }
  file.GetFileSystemPath(path);
  return true;
}

TSceneMovieRecorder::TSceneMovieRecorder(TScene* scene) : fScene(scene) {}

TSceneMovieRecorder::~TSceneMovieRecorder() {
  // Stop works on the window, the buttons and the view through fScene, so the scene must still be
  // usable here. DiscardController comes last because Stop and Undo only move buttons into
  // fDiscarded; called earlier, it would leave them undeleted.
  if (fRecording) Stop(false);
  Undo();
  DiscardController();
}

Media TSceneMovieRecorder::GetMedia() const { return fTrack != nullptr ? fTrack->media : nullptr; }

QDRect TSceneMovieRecorder::ControllerRect(const QDRect& movie) {
  return QDRect(movie.bottom, SInt16(movie.left - 1), SInt16(movie.bottom + 19), SInt16(movie.right + 1));
}

void TSceneMovieRecorder::ControllerText(long frames, TimeValue duration, TimeScale scale, LStr255& out) {
  // At a scale of 2500, 25000 units give 10 seconds and 27400 still give 10. A scale of 0, passed
  // when there is no media, gives 0 instead of a division by zero.
  const long seconds = scale > 0 ? long(duration / scale) : 0;  // whole seconds, truncated
  out = LStr255(kMovieStrings, kControllerTextBefore);
  out += LStr255(std::to_string(frames).c_str());
  out += LStr255(kMovieStrings, kControllerTextMiddle);
  out += LStr255(std::to_string(seconds).c_str());
  out += LStr255(kMovieStrings, kControllerTextAfter);
}

bool TSceneMovieRecorder::Start(const QDRect& rect, const std::string& givenPath, bool showSettings,
                                std::string* failure) {
  if (fRecording) return false;
  DiscardController();
  LWindow* window = fScene->GetRecordedWindow();
  std::string path = givenPath;
  // A cancelled or failed panel returns before anything is set up, so there is nothing to undo,
  // and failure is left untouched.
  if (path.empty() && !AskForMovieFile(LStr255(kMovieStrings, kSaveDefaultName), LStr255(kMovieStrings, kSaveInstructions),
                                       "The movie could not be recorded.", window, path))
    return false;

  std::string why;
  try {
    fCompression = new UCompression;
    if (showSettings) {
      fCompression->fUseJPEG = gScenePreferences.fMovieSettingsOpenOnJPEG ? 1 : 0;
      fCompression->ShowDialog();
    }
    // The file is made now, so that a place that cannot take it is known at once; a file
    // already there stays until the new movie replaces it.
    fPath = path;
    std::error_code error;
    // Only a file made here is marked in fCreatedFile, and Undo deletes only a marked file. One
    // that was already there is not opened at this point, so a failed start or a recording without
    // frames leaves its contents alone.
    if (!std::filesystem::exists(path, error)) {
      std::FILE* made = std::fopen(path.c_str(), "wb");
      if (made == nullptr) {
        // The failed open is put down to the folder when that is missing, otherwise to write
        // permission.
        const bool folder = std::filesystem::is_directory(std::filesystem::path(path).parent_path(), error);
        Throw_(folder ? wrPermErr : dirNFErr);
      }
      std::fclose(made);
      fCreatedFile = true;
    }
    fMovie = NewMovie();
    fMovieRect = rect;
    // Track sizes are 16.16 fixed point: a width of 640 becomes 640 x 65536 = 41943040.
    fTrack = NewMovieTrack(fMovie, Fixed(rect.right - rect.left) * kFixed1, Fixed(rect.bottom - rect.top) * kFixed1,
                           kNoVolume);
    if (fTrack == nullptr) Throw_(paramErr);
    // Set before the steps below, because Undo restores the window's minimum size only while this
    // flag is on.
    fRecording = true;
    fPaused = false;
    // The scale is 100 units per frame, which makes kFrameDuration last exactly one frame: at 25
    // frames per second the scale is 2500, and 100 / 2500 is 0.04 seconds. A rate that gives no
    // positive scale ends the start.
    const TimeScale scale = TimeScale(fCompression->GetFrameRate() * 100.0);
    if (scale <= 0 || NewTrackMedia(fTrack, FourCC("vide"), scale) == nullptr) Throw_(paramErr);

    fScene->RefreshInvalidate();
    if (window != nullptr) {
      // The window may not shrink past the controller. A movie rectangle ending at 480 down and
      // 640 across has a strip ending at 499 and 641; with the scene at the port's origin the
      // minimum becomes 515 high and 657 wide.
      QDRect strip = ControllerRect(fMovieRect);
      Point bottomRight{strip.bottom, strip.right};
      fScene->LocalToPortPoint(bottomRight);
      SetWindowMinimum(SInt16(bottomRight.v + 16), SInt16(bottomRight.h + 16));
    }
    BuildController();
    // Undo does not set time flowing again, so it is stopped only after the other steps have
    // succeeded.
    if (TFlowingTime* time = fScene->GetFlowingTime()) time->SetFlowState(kFlowStopped);
    return true;
  } catch (const LException& error) {
    why = MovieFileStatusText(error.GetErrorCode());
  } catch (const std::exception& error) {
    why = error.what();
  }
  Undo();
  if (failure != nullptr)
    *failure = why;
  else
    TellUser("The movie could not be recorded.", path + ": " + why, window);
  return false;
}

// Works from any stage and may run twice, since each resource is tested before its release and
// cleared after it. It does not clear fPath.
void TSceneMovieRecorder::Undo() {
  RemoveController();
  if (fMovie != nullptr) {
    DisposeMovie(fMovie);
    fMovie = nullptr;
    fTrack = nullptr;
  }
  if (fCompression != nullptr) {
    fCompression->StopCompressing();
    delete fCompression;
    fCompression = nullptr;
  }
  if (fCreatedFile) {
    std::error_code error;
    std::filesystem::remove(fPath, error);
    fCreatedFile = false;
  }
  if (fRecording) SetWindowMinimum(kNormalMinimumHeight, kNormalMinimumWidth);
  fRecording = false;
  fPaused = false;
}

void TSceneMovieRecorder::Stop(bool openAfterwards) {
  if (!fRecording) return;
  // Cleared first, so a second Stop returns at once. Undo then skips the window's minimum size,
  // which is why it is restored separately below.
  fRecording = false;
  Media media = GetMedia();
  const bool frames = media != nullptr && (*media)->duration > 0;
  OSErr written = noErr;
  if (frames) {
    // Samples added to the media belong to the movie's timeline only once the track refers to
    // them, so this must come before the flattening. The whole media goes in at track time 0, at
    // normal speed.
    written = InsertMediaIntoTrack(fTrack, 0, 0, (*media)->duration, kFixed1);
    if (written == noErr) written = FlattenMovieToFile(fMovie, fPath);
    if (written == noErr) fCreatedFile = false;  // the file is the movie: it stays
  }
  DisposeMovie(fMovie);
  fMovie = nullptr;
  fTrack = nullptr;
  if (fCompression != nullptr) {
    fCompression->StopCompressing();
    delete fCompression;
    fCompression = nullptr;
  }
  SetWindowMinimum(kNormalMinimumHeight, kNormalMinimumWidth);
  RemoveController();
  const std::string path = fPath;
  Undo();  // the file made for a movie that was not written goes
  fScene->RefreshInvalidate();
  // Without frames, written is still noErr, so such a recording ends with neither an alert nor an
  // opened movie.
  if (written != noErr) TellUser("The movie could not be saved.", path + ": " + MovieFileStatusText(written), fScene->GetRecordedWindow());
  else if (frames && openAfterwards) OpenWrittenMovie(path);
}

void TSceneMovieRecorder::SetPaused(bool paused) {
  if (!fRecording) return;
  // AddFrame does not test this flag; its caller has to ask IsPaused.
  fPaused = paused;
  // The buttons are one group: the one pressed is the one on.
  if (fButtons[0] != nullptr) fButtons[0]->SetValue(paused ? 1 : 0);
  if (fButtons[2] != nullptr) fButtons[2]->SetValue(paused ? 0 : 1);
}

bool TSceneMovieRecorder::AddFrame() {
  Media media = GetMedia();
  if (!fRecording || media == nullptr) return false;
  // Stays -1, and the result false, when there is neither OpenGL nor a screen environment to take
  // the picture from.
  SInt32 status = -1;
  if (fScene->OpenGLAvailable())
    status = fScene->GetDrawer().AddImageToMedia(media, fMovieRect, kFrameDuration);
  else if (TScreenEnvironment* environment = fScene->GetScreenEnvironment())
    status = environment->AddImageToMedia(media, fMovieRect, kFrameDuration);
  return status == noErr;
}

void TSceneMovieRecorder::SetWindowMinimum(SInt16 height, SInt16 width) {
  LWindow* window = fScene->GetRecordedWindow();
  if (window == nullptr) return;
  Rect sizes;
  // Top and left carry the minimum height and width. The current sizes are read first so that the
  // maximum in bottom and right is kept.
  window->GetMinMaxSize(sizes);
  sizes.top = height;
  sizes.left = width;
  window->SetMinMaxSize(sizes);
}

void TSceneMovieRecorder::BuildController() {
  for (int i = 0; i < 3; ++i) {
    SPaneInfo info;
    info.paneID = SInt32(kButtons[i].message);
    info.width = kButtons[i].width;
    info.height = 15;
    info.visible = info.enabled = 1;
    // DrawController paints the faces at this same offset and 2 pixels below the movie; change
    // both together, or clicks would miss what is drawn.
    info.left = fMovieRect.left + kButtons[i].offset;
    info.top = fMovieRect.bottom + 2;
    auto* button = new TRadioButton(info, kButtons[i].message, 'TxGr', kButtons[i].off, kButtons[i].on);
    button->PutInside(fScene);
    button->FinishCreate();
    button->AddListener(fScene);
    fButtons[i] = button;
  }
  fButtons[2]->SetValue(1);
}

void TSceneMovieRecorder::RemoveController() {
  // The stop button is usually the caller, still inside its click: the buttons leave the
  // scene now and are deleted later.
  for (TRadioButton*& button : fButtons) {
    if (button == nullptr) continue;
    button->RemoveListener(fScene);
    button->PutInside(nullptr);
    fDiscarded.push_back(button);
    button = nullptr;
  }
}

void TSceneMovieRecorder::DiscardController() {
  for (TRadioButton* button : fDiscarded) delete button;
  fDiscarded.clear();
}

// The outline follows the movie rectangle itself, so this belongs after AddFrame has taken the
// picture, or the outline could end up in the movie.
void TSceneMovieRecorder::DrawController() {
  if (!fRecording) return;
  DiscardController();
  fScene->FocusDraw();
  const RGBColor frame{13107, 13107, 13107};  // 0.2 grey
  gGDI.RGBForeColor(&frame);
  gGDI.FrameRect(FRect(fMovieRect.top, fMovieRect.left, fMovieRect.bottom, fMovieRect.right));
  QDRect strip = ControllerRect(fMovieRect);
  // ControllerRect reaches one pixel left of the movie; the bevel starts at the movie's own edge.
  strip.left = SInt16(strip.left + 1);
  DrawDkGrayBevelledRect(strip);
  // The buttons' faces: pause (two bars), stop (a square), record (a dot and "REC"), lit
  // while on.
  const RGBColor lit{0xFFFF, 0xCCCC, 0x3333}, unlit{0x9999, 0x9999, 0x9999}, red{0xEEEE, 0x2222, 0x2222};
  for (int i = 0; i < 3; ++i) {
    const float top = float(fMovieRect.bottom + 2), left = float(fMovieRect.left + kButtons[i].offset);
    const bool on = fButtons[i] != nullptr && fButtons[i]->GetValue() != 0;
    gGDI.RGBForeColor(on ? &lit : &unlit);
    if (kButtons[i].message == 'QTPa') {
      gGDI.PaintRect(FRect(top + 3, left + 4, top + 12, left + 7));
      gGDI.PaintRect(FRect(top + 3, left + 9, top + 12, left + 12));
    } else if (kButtons[i].message == 'QTSt') {
      gGDI.PaintRect(FRect(top + 3, left + 3, top + 12, left + 12));
    } else {
      // The colour set here also serves the outline below, so the record button is framed in red
      // while on.
      gGDI.RGBForeColor(on ? &red : &unlit);
      gGDI.PaintOval(FRect(top + 3, left + 2, top + 12, left + 11));
    }
    if (on) gGDI.FrameRect(FRect(top, left, top + 15, left + float(kButtons[i].width)));
  }

  Media media = GetMedia();
  LStr255 text;
  // Without media all three values are 0, and the text shows 0 frames and 0 seconds.
  ControllerText(media != nullptr ? long((*media)->samples.size()) : 0, media != nullptr ? (*media)->duration : 0,
                 media != nullptr ? (*media)->timeScale : 0, text);
  const RGBColor label{kTextLabelColour.red, kTextLabelColour.green, kTextLabelColour.blue};
  gGDI.RGBForeColor(&label);
  gGDI.DrawJustifiedString(FPoint(float(strip.bottom - 6), float(strip.right - 10)), text, 1);
}
