// The start-up's environment and hardware checks, and the sanity check of preferences read
// from a value list.

#include <algorithm>
#include <cmath>
#include <cstdio>
#include <cstdlib>
#include <vector>

#include "app/TXApplication.h"
#include "document/UOptions.h"
#include "foundation/files/UAskUser.h"
#include "foundation/files/UnreadableFile.h"
#include "foundation/strings/LString.h"
#include "foundation/system/TEnvironment.h"
#include "foundation/system/TProduct.h"
#include "layers/allsky/TAllSkyImageLH.h"
#include "platform/GLContext.h"
#include "platform/Handles.h"
#include "presentation/UCompression.h"
#include "render/TOpenGLDrawer.h"
#include "ui/alerts/UModalDialogs.h"

namespace {

constexpr SInt16 kContinueButtonItem = 88;
constexpr SInt16 kQuitButtonItem = 25;
constexpr SInt16 kScreenTitleItem = 86;
constexpr SInt16 kScreenMessageItem = 87;
constexpr SInt16 kVideoMemoryTitleItem = 89;
constexpr SInt16 kVideoMemoryMessageItem = 90;
constexpr SInt16 kNoOpenGLTitleItem = 91;
constexpr SInt16 kNoOpenGLMessageItem = 92;
using UAskUser::kStopAlert;
using UAskUser::kCautionAlert;
constexpr SInt16 kMinimumScreenWidth = 1024;   // pixels
constexpr SInt16 kMinimumScreenHeight = 768;   // pixels
constexpr SInt32 kMinimumVideoMemory = 64;     // megabytes
// The processor family the plug-ins' addresses name: the toolbox's codes for the x86 and ARM
// families.
constexpr UInt32 kX86CPUType = 10;
constexpr UInt32 kARMCPUType = 12;

[[noreturn]] void EndProcess() {
  std::fflush(nullptr);
  std::_Exit(1);
}

LStr255 WithStandardArguments(SInt16 item) {
  LStr255 text(kApplicationAlertStrings, item);
  if (const TProduct* product = TProduct::GetProduct(false); product != nullptr) product->ReplaceStandardArguments(text);
  return text;
}

// A drawer that has made its context says so; before the first one, the main screen's
// renderer figures: one accelerated renderer is enough (the software renderer counts as one
// unless the figures say otherwise).
bool OpenGLUsable() {
  if (TOpenGLDrawer::OpenGLAvailableOnMachine()) return true;
  const std::vector<GLRendererInfo> renderers = QueryRendererInfo(GetMainDevice());
  return std::any_of(renderers.begin(), renderers.end(), [](const GLRendererInfo& r) { return r.accelerated; });
}

bool WithinMagnitude(double value, double limit) { return std::fabs(value) <= limit; }  // false for NaN
bool WithinRange(double value, double low, double high) { return value >= low && value <= high; }

}  // namespace

void TXApplication::CheckScreenDimensions() {
  GDHandle main = GetMainDevice();
  if (main == nullptr) return;
  const Rect& bounds = (*main)->gdRect;
  const SInt16 width = SInt16(bounds.right - bounds.left);
  const SInt16 height = SInt16(bounds.bottom - bounds.top);
  if (width >= kMinimumScreenWidth && height >= kMinimumScreenHeight) return;
  LStr255 message = WithStandardArguments(kScreenMessageItem);
  message.ReplaceArg(1, "1024");
  message.ReplaceArg(2, "768");
  const SInt32 answer = UModalDialogs::AskUser(kStopAlert, kApplicationAlertStrings,
                                               LStr255(kApplicationAlertStrings, kScreenTitleItem), message,
                                               kQuitButtonItem, kContinueButtonItem, UModalDialogs::kNoButton, nullptr);
  if (answer == UModalDialogs::kAnswerOK) EndProcess();
}

void TXApplication::GetEnvironment() {
  // No temporary memory apart from the application's own here: the flag stays 0.
  gEnvironment.fOSAttributes = 0;
#if defined(__aarch64__) || defined(__arm__)
  gEnvironment.fCPUType = kARMCPUType;
#else
  gEnvironment.fCPUType = kX86CPUType;
#endif
  gEnvironment.fDragAndDrop = 1;
  if (!UCompression::IsPresent()) EndProcess();
}

void TXApplication::CheckVideoHarwareSpecsMeetMinimum() {
  if (!TProduct::GetProduct(true)->AllowAllSkyImage()) return;
  if (!OpenGLUsable()) {
    const SInt32 answer = UModalDialogs::AskUser(kCautionAlert, kApplicationAlertStrings,
                                                 LStr255(kApplicationAlertStrings, kNoOpenGLTitleItem),
                                                 WithStandardArguments(kNoOpenGLMessageItem), kContinueButtonItem,
                                                 UModalDialogs::kNoButton, UModalDialogs::kNoButton, nullptr);
    if (answer == UModalDialogs::kAnswerOK) return;
  }
  if (TAllSkyImageLH::DoesHardwareMeetMinimumRAMRequired(kMinimumVideoMemory)) return;
  LStr255 message = WithStandardArguments(kVideoMemoryMessageItem);
  message.ReplaceArg(1, "64");
  const SInt32 answer = UModalDialogs::AskUser(kCautionAlert, kApplicationAlertStrings,
                                               LStr255(kApplicationAlertStrings, kVideoMemoryTitleItem), message,
                                               kQuitButtonItem, kContinueButtonItem, UModalDialogs::kNoButton, nullptr);
  if (answer == UModalDialogs::kAnswerOK) EndProcess();
}

void TXApplication::CheckPreferences() {
  const TPreferences& p = fPreferences;
  constexpr double kLimit = 1000000.0;
  const bool sane = WithinRange(p.elevationRaiseRate, 0.0, kLimit) && WithinRange(p.zoomRate, 0.0, kLimit) &&
                    p.undoLevels >= 0 && p.undoLevels <= 1000000 && WithinMagnitude(p.defaultGazeAzimuth, kLimit) &&
                    WithinMagnitude(p.defaultGazeAltitude, kLimit) && WithinMagnitude(p.standardFieldOfView, kLimit) &&
                    p.reserved10070_29 >= -500 && p.reserved10070_29 <= 500;
  if (sane) return;
  // The stored file made the record unusable: it is moved aside (the user's file is kept,
  // not deleted), and the factory's values come back.
  KeepUnreadableFileAside(fPreferencesFile);
  UOptions::LocatePreferenceFile(LStr255(kPreferenceFileNames, kMainPreferencesFileItem), fPreferencesFile, true);
  FactoryDefaultPrefs(false);
  if (fPageFormat != nullptr) {
    DisposeHandle(static_cast<Handle>(fPageFormat));
    fPageFormat = nullptr;
  }
}
