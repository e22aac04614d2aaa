// The plug-in functions on documents, their windows and their settings
// (CorvantisPlugin.h). They drive the same document, window and option-set operations as the
// menus; the application's own parts are reached through PluginAPIServices.

#include <algorithm>
#include <cstring>
#include <string>

#include "document/TSituation.h"
#include "document/UOptions.h"
#include "document_dialogs/TCorvantisDoc.h"
#include "foundation/files/LFile.h"
#include "foundation/strings/LString.h"
#include "foundation/valuelists/TValueList.h"
#include "platform/QuickDraw.h"
#include "plugins/PluginAPIInternal.h"
#include "plugins/PluginAPIServices.h"
#include "plugins/TPluginReferences.h"
#include "plugins/api/CorvantisPlugin.h"
#include "render/LWindow.h"
#include "render/UDesktop.h"
#include "foundation/files/UPicture.h"
#include "scene/TScene.h"

using plugin_api::DocumentOf;
using plugin_api::InIdle;
using plugin_api::SceneOf;

namespace {

// Commands that SituationCommand sends to a document's situation, the same way for each settings
// function that works through a command.
constexpr CommandT kUseDefaultOptions = 4501, kSaveOptions = 4503, kOpenOptions = 4506, kSaveOptionsAsDefault = 4507;
constexpr CommandT kToggleScrollBars = 7003;
constexpr OSType kDocumentFileType = 'xDOC';
// The window attribute of a sky window whose scroll bars are shown.
constexpr UInt32 kScrollBarsShownAttribute = 1u << 25;
// The values the setScreenState service takes. cv_FullScreenMode translates the plug-in
// interface's own mode numbers into these, so the two sets can change apart from each other.
constexpr SInt32 kWindowed = 8100, kFullScreen = 8101, kFullScreenWithMenuBar = 8102;

// The document's window when it is one of the program's own; null otherwise.
LWindow* ProgramWindowOf(TCorvantisDoc* document) {
  LWindow* window = document != nullptr ? document->GetWindow() : nullptr;
  if (window == nullptr) return nullptr;
  const auto& isProgramWindow = GetPluginAPIServices().isProgramWindow;
  // Without an isProgramWindow service no window counts as the program's own, and the functions
  // that come through here answer kCVErrNoDocument.
  return isProgramWindow && isProgramWindow(window) ? window : nullptr;
}

// Null covers both a reference that names no document and a document without a situation, so
// callers need a single test.
TSituation* SituationOf(std::uint32_t reference) {
  TCorvantisDoc* document = DocumentOf(reference);
  return document != nullptr ? document->GetSituation() : nullptr;
}

void FromRect(const Rect& from, CVRect& to) {
  to.top = from.top;
  to.left = from.left;
  to.bottom = from.bottom;
  to.right = from.right;
}

// The tabs, the divider and the toolbar of a document's sky window shown or hidden.
std::int32_t ShowHideAllControls(std::uint32_t reference, std::uint8_t show) {
  // The idle test comes before the reference is looked up, here and in the functions below that
  // have both, so a call at the wrong moment gets kCVErrNotNow even when its reference is bad.
  if (!InIdle()) return kCVErrNotNow;
  LWindow* window = ProgramWindowOf(DocumentOf(reference));
  if (window == nullptr) return kCVErrNoDocument;
  // With no service set nothing is shown or hidden, yet the call succeeds: the error is kept for a
  // missing window.
  if (const auto& showHide = GetPluginAPIServices().showHideControls) showHide(window, show != 0);
  return kCVNoErr;
}

}  // namespace

// ---------------------------------------------------------------- documents

extern "C" std::int32_t cv_NewWindow(std::uint32_t* outDocument) {
  // Both tests come before the result is cleared. After kCVErrNullArgument or kCVErrNotNow the
  // caller's variable is as it was; after kCVErrFailed it holds 0.
  if (outDocument == nullptr) return kCVErrNullArgument;
  if (!InIdle()) return kCVErrNotNow;
  *outDocument = 0;
  const auto& make = GetPluginAPIServices().newDocument;
  TCorvantisDoc* document = make ? make() : nullptr;
  if (document == nullptr) return kCVErrFailed;
  *outDocument = plugin_api::ReferenceOf(document);
  return kCVNoErr;
}

extern "C" std::int32_t cv_OpenWindow(std::uint32_t* outDocument, std::int16_t volume, std::int32_t directory,
                                      const unsigned char* name) {
  if (outDocument == nullptr) return kCVErrNullArgument;
  if (!InIdle()) return kCVErrNotNow;
  *outDocument = 0;
  const PluginAPIServices& services = GetPluginAPIServices();
  TCorvantisDoc* document = nullptr;
  std::string path;
  // The chooser is the way out when the three parts form no path. A path that can be formed but
  // yields no document ends in kCVErrFailed, without asking the user.
  if (plugin_api::FilePathOf(volume, directory, name, path)) {
    if (services.openDocument) document = services.openDocument(LFile(path));
  } else if (services.chooseDocument) {
    document = services.chooseDocument();
  }
  if (document == nullptr) return kCVErrFailed;
  *outDocument = plugin_api::ReferenceOf(document);
  return kCVNoErr;
}

extern "C" std::int32_t cv_SaveWindow(std::uint32_t reference) {
  if (!InIdle()) return kCVErrNotNow;
  TCorvantisDoc* document = DocumentOf(reference);
  if (document == nullptr) return kCVErrFailed;
  // The command's own result is not looked at: kCVNoErr means that Save was passed to the
  // document, not that a file was written.
  document->ObeyCommand(cmd_Save, nullptr);
  return kCVNoErr;
}

extern "C" std::int32_t cv_SaveAsWindow(std::uint32_t reference, std::int16_t volume, std::int32_t directory,
                                        const unsigned char* name) {
  if (name == nullptr) return kCVErrNullArgument;
  if (!InIdle()) return kCVErrNotNow;
  TCorvantisDoc* document = DocumentOf(reference);
  if (document == nullptr) return kCVErrFailed;
  // The name is a Pascal string, so a first byte of 0 means empty. The Save As command then takes
  // over and the call reports success, while a named file goes straight to DoAESave, whose result
  // decides the answer.
  if (name[0] == 0) {
    document->ObeyCommand(cmd_SaveAs, nullptr);
    return kCVNoErr;
  }
  std::string path;
  if (!plugin_api::FilePathOf(volume, directory, name, path)) return kCVErrFailed;
  LFile file(path);
  return document->DoAESave(file, kDocumentFileType) ? kCVNoErr : kCVErrFailed;
}

extern "C" std::int32_t cv_CloseWindow(std::uint32_t reference) {
  if (!InIdle()) return kCVErrNotNow;
  TCorvantisDoc* document = DocumentOf(reference);
  if (document == nullptr) return kCVErrFailed;
  // The reference names nothing from now on, whatever comes to live at the same address.
  PluginReferences().Forget(document);
  // Closing comes last because the document may be gone when it returns, so the pointer must not
  // be used after this line.
  document->Close();
  return kCVNoErr;
}

extern "C" std::int32_t cv_PrintDocument(std::uint32_t reference, std::uint8_t flag) {
  if (!InIdle()) return kCVErrNotNow;
  TCorvantisDoc* document = DocumentOf(reference);
  if (document == nullptr) return kCVErrFailed;
  document->DoMacPrint(flag != 0);
  return kCVNoErr;
}

// Can be called twice: first with capacity 0 and a null array to learn the count, then with an
// array of that size. It does not ask for idle.
extern "C" std::int32_t cv_GetWindowList(std::uint32_t* outDocuments, std::int32_t capacity, std::int32_t* outCount) {
  if (outCount == nullptr || (outDocuments == nullptr && capacity > 0)) return kCVErrNullArgument;
  const auto& documents = TCorvantisDoc::GetDocuments();
  // A negative capacity counts as 0, so nothing is written to the array. The count stored at the
  // end is that of all documents, not of those that fitted: with 5 documents and room for 3, the
  // caller gets three references and the number 5.
  const std::int32_t room = std::max<std::int32_t>(capacity, 0);
  // Slots beyond the last document read 0: with room for 4 and 2 documents, the last two are 0.
  for (std::int32_t i = 0; i < room; ++i) outDocuments[i] = 0;
  for (std::size_t i = 0; i < documents.size() && std::int32_t(i) < room; ++i)
    outDocuments[i] = plugin_api::ReferenceOf(documents[i]);
  *outCount = std::int32_t(documents.size());
  return kCVNoErr;
}

// ---------------------------------------------------------------- windows

extern "C" std::int32_t cv_BringDocumentWindowToFront(std::uint32_t reference) {
  if (!InIdle()) return kCVErrNotNow;
  LWindow* window = ProgramWindowOf(DocumentOf(reference));
  if (window == nullptr) return kCVErrNoDocument;
  window->Select();
  return kCVNoErr;
}

extern "C" std::int32_t cv_ShowHideWindow(std::uint32_t reference, std::uint8_t show) {
  if (!InIdle()) return kCVErrNotNow;
  LWindow* window = ProgramWindowOf(DocumentOf(reference));
  if (window == nullptr) return kCVErrNoDocument;
  if (show != 0)
    UDesktop::ShowDeskWindow(window);
  else
    UDesktop::HideDeskWindow(window);
  return kCVNoErr;
}

extern "C" std::int32_t cv_SetWindowContentRect(std::uint32_t reference, CVRect content) {
  if (!InIdle()) return kCVErrNotNow;
  LWindow* window = ProgramWindowOf(DocumentOf(reference));
  if (window == nullptr) return kCVErrNoDocument;
  // Both types list their sides as top, left, bottom, right. Keep that order, since two swapped
  // sides would still compile.
  window->DoSetBounds(Rect{content.top, content.left, content.bottom, content.right}, false);
  return kCVNoErr;
}

extern "C" std::int32_t cv_GetWindowSizeAndLocation(std::uint32_t reference, CVRect* outContent,
                                                    CVRect* outStructure) {
  // Either pointer may be null, but not both. Unlike the functions that change a window, this one
  // works outside idle too.
  if (outContent == nullptr && outStructure == nullptr) return kCVErrNullArgument;
  LWindow* window = ProgramWindowOf(DocumentOf(reference));
  if (window == nullptr) return kCVErrNoDocument;
  Rect bounds;
  // The window system draws the frame around the content: the content is all this
  // program knows of the window's place.
  window->GetContentRect(bounds);
  FromRect(bounds, outContent != nullptr ? *outContent : *outStructure);
  return kCVNoErr;
}

// These four functions carry no document reference, so they pass 0 and leave it to DocumentOf what
// that names. They share one action on one set of controls: hiding through one of them and then
// showing through another brings the whole set back.
extern "C" std::int32_t cv_ShowHideTogglerPalette(std::uint8_t show) { return ShowHideAllControls(0, show); }
extern "C" std::int32_t cv_ShowHidePlanetPalette(std::uint8_t show) { return ShowHideAllControls(0, show); }
extern "C" std::int32_t cv_ShowHideTimePalette(std::uint8_t show) { return ShowHideAllControls(0, show); }
extern "C" std::int32_t cv_ShowHidePalettes(std::uint8_t show) { return ShowHideAllControls(0, show); }

extern "C" std::int32_t cv_ScrollbarsOnOff(std::uint32_t reference, std::uint8_t on) {
  if (!InIdle()) return kCVErrNotNow;
  TScene* scene = SceneOf(DocumentOf(reference));
  // The window comes from the scene's own record here, not from ProgramWindowOf, so the
  // isProgramWindow service plays no part.
  LWindow* window = scene != nullptr ? scene->GetRecordedWindow() : nullptr;
  if (window == nullptr) return kCVErrNoDocument;
  // The command toggles, so it may be sent just when the present state differs from the wanted
  // one. Asking for scroll bars that are already shown would otherwise hide them.
  if (window->HasAttribute(kScrollBarsShownAttribute) == (on != 0)) return kCVNoErr;
  // The sky passes the command to its scroller.
  return scene->ProcessCommand(kToggleScrollBars, nullptr) ? kCVNoErr : kCVErrNoDocument;
}

extern "C" std::int32_t cv_FullScreenMode(std::uint32_t reference, std::int32_t mode) {
  if (!InIdle()) return kCVErrNotNow;
  LWindow* window = ProgramWindowOf(DocumentOf(reference));
  if (window == nullptr) return kCVErrNoDocument;
  SInt32 state = 0;
  switch (mode) {
    case kCVScreenWindowed:
      state = kWindowed;
      break;
    case kCVScreenFullWithMenuBar:
      state = kFullScreenWithMenuBar;
      break;
    case kCVScreenFull:
      state = kFullScreen;
      break;
    // An unknown mode is refused even when no setScreenState service is set. A known mode without
    // the service succeeds and changes nothing.
    default:
      return kCVErrBadScreenMode;
  }
  if (GetPluginAPIServices().setScreenState) GetPluginAPIServices().setScreenState(window, state);
  return kCVNoErr;
}

extern "C" std::int32_t cv_GrabScreenshot(std::uint32_t reference, void** outPicture) {
  if (outPicture == nullptr) return kCVErrNullArgument;
  if (!InIdle()) return kCVErrNotNow;
  TScene* scene = SceneOf(DocumentOf(reference));
  if (scene == nullptr) return kCVErrNoDocument;
  *outPicture = scene->MakePictureHandle(1);
  return *outPicture != nullptr ? kCVNoErr : kCVErrFailed;
}

// The pointer must be a picture handle such as cv_GrabScreenshot gives out, since it is cast
// straight to PicHandle. Null is accepted, so the result of a failed grab can be passed on without
// a test.
extern "C" std::int32_t cv_DisposePicture(void* picture) {
  if (picture != nullptr) UPicture::DisposePicture(static_cast<PicHandle>(picture));
  return kCVNoErr;
}

extern "C" std::int32_t cv_ImmediateUpdateWindow(std::uint32_t reference) {
  if (!InIdle()) return kCVErrNotNow;
  TScene* scene = SceneOf(DocumentOf(reference));
  if (scene == nullptr) return kCVErrNoDocument;
  scene->ImmediateUpdate();
  return kCVNoErr;
}

// ---------------------------------------------------------------- settings

namespace {

// A missing situation answers kCVErrFailed, where the window functions answer kCVErrNoDocument.
// Success means that the command was delivered; what it did is not reported.
std::int32_t SituationCommand(std::uint32_t reference, CommandT command) {
  if (!InIdle()) return kCVErrNotNow;
  TSituation* situation = SituationOf(reference);
  if (situation == nullptr) return kCVErrFailed;
  situation->ObeyCommand(command, nullptr);
  return kCVNoErr;
}

}  // namespace

extern "C" std::int32_t cv_UseDefaultSettings(std::uint32_t reference) {
  return SituationCommand(reference, kUseDefaultOptions);
}

extern "C" std::int32_t cv_SaveSettingsAsDefault(std::uint32_t reference) {
  return SituationCommand(reference, kSaveOptionsAsDefault);
}

extern "C" std::int32_t cv_UseOtherSettings(std::uint32_t reference, std::int16_t volume, std::int32_t directory,
                                            const unsigned char* name) {
  if (name == nullptr) return kCVErrNullArgument;
  // This branch comes before the idle test because SituationCommand makes that test itself.
  if (name[0] == 0) return SituationCommand(reference, kOpenOptions);
  if (!InIdle()) return kCVErrNotNow;
  TSituation* situation = SituationOf(reference);
  std::string path;
  if (situation == nullptr || gOptions == nullptr || !plugin_api::FilePathOf(volume, directory, name, path))
    return kCVErrFailed;
  // Settings travel from the file to the scrap held by gOptions, and from there to the situation.
  // A file that cannot be read returns here, before the document is touched.
  if (!gOptions->File2Scrap(LFile(path), true)) return kCVErrFailed;
  gOptions->Scrap2Situation(situation, true);
  return kCVNoErr;
}

extern "C" std::int32_t cv_SaveSettings(std::uint32_t reference, std::int16_t volume, std::int32_t directory,
                                        const unsigned char* name) {
  if (name == nullptr) return kCVErrNullArgument;
  if (name[0] == 0) return SituationCommand(reference, kSaveOptions);
  if (!InIdle()) return kCVErrNotNow;
  TSituation* situation = SituationOf(reference);
  std::string path;
  if (situation == nullptr || gOptions == nullptr || !plugin_api::FilePathOf(volume, directory, name, path))
    return kCVErrFailed;
  // The scrap is shared through gOptions and may still hold another document's settings, so it is
  // filled from this one just before writing.
  gOptions->Situation2Scrap(situation);
  try {
    // An exception from the writing is turned into an error code here, so that it does not pass
    // through the C interface into the plug-in.
    gOptions->Scrap2File(LFile(path), UOptions::kBothGroups);
  } catch (...) {
    return kCVErrFailed;
  }
  return kCVNoErr;
}

extern "C" std::int32_t cv_GetWindowSetting(std::uint32_t reference, const unsigned char* key, unsigned char* value) {
  if (key == nullptr || value == nullptr) return kCVErrNullArgument;
  TSituation* situation = SituationOf(reference);
  if (situation == nullptr || gOptions == nullptr) return kCVErrFailed;
  // Even this reading call overwrites the scrap, so code that has put something there must not
  // count on it afterwards.
  gOptions->Situation2Scrap(situation);
  TValueList settings(false, 2);
  gOptions->Scrap2ValueList(&settings);
  LStr255 found;
  if (!settings.Get(LStr255(key), found)) return kCVErrNoSuchKey;
  // Copies the length byte and the text, with no closing zero: the value 12 takes three bytes, a 2
  // and the two digits. A full string takes 256 bytes, so the caller's buffer needs that much
  // room.
  std::memcpy(value, static_cast<ConstStringPtr>(found), std::size_t(found.Length()) + 1);
  return kCVNoErr;
}

extern "C" std::int32_t cv_SetWindowSetting(std::uint32_t reference, const unsigned char* key,
                                            const unsigned char* value) {
  if (key == nullptr || value == nullptr) return kCVErrNullArgument;
  TSituation* situation = SituationOf(reference);
  if (situation == nullptr || gOptions == nullptr) return kCVErrFailed;
  TValueList change(false, 2);
  change.Set(LStr255(key), LStr255(value), 0);
  // The scrap sets start from this document's own settings: only the key changes.
  gOptions->Situation2Scrap(situation);
  // The list holds one entry and is laid over the filled scrap. If these two steps changed places,
  // filling the scrap would wipe out the new value before it reached the situation.
  gOptions->ValueList2Scrap(&change);
  gOptions->Scrap2Situation(situation, false);
  return kCVNoErr;
}

extern "C" std::int32_t cv_UseFactoryDefaultPrefsAndOptions() {
  if (!InIdle()) return kCVErrNotNow;
  // Works on the program as a whole, hence no reference. Without the service it succeeds and does
  // nothing.
  if (GetPluginAPIServices().factoryDefaults) GetPluginAPIServices().factoryDefaults();
  return kCVNoErr;
}

extern "C" std::int32_t cv_ToggleRedMode(std::uint8_t on) {
  if (!InIdle()) return kCVErrNotNow;
  // Sets a state and does not flip it, whatever the name says: calling twice with 1 asks for night
  // vision on both times.
  if (GetPluginAPIServices().nightVision) GetPluginAPIServices().nightVision(on != 0);
  return kCVNoErr;
}
