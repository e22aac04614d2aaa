/*
 * Routes alerts and sheets to procedures installed at run time, and falls back to printing on
 * standard error when there are none. AskUser returns the answer directly, whereas AskUserSheet
 * delivers it through the completion object. PressSheetButton goes to the press procedure that is
 * installed together with the sheet one.
 */
#include "foundation/files/UAskUser.h"

#include <atomic>
#include <cstdio>
#include <string>

#include "foundation/files/TCompletionObject.h"
#include "foundation/strings/LString.h"
#include "platform/TextUtils.h"

namespace {

std::atomic<UAskUser::AskUserProc> sProc{nullptr};
UAskUser::AskUserSheetProc sSheetProc = nullptr;
UAskUser::PressSheetButtonProc sPressProc = nullptr;

// Without an interface: the texts go to the standard error stream and the first button answers.
SInt32 AskOnStandardError(SInt16 kind, SInt16, const LStr255& message, const LStr255& explanation,
                          SInt16 button1, SInt16, SInt16, LWindow*) {
  static const char* kKinds[] = {"Stop", "Note", "Caution"};
  // A kind outside 0 to 2 gets a general label instead of indexing past the table.
  const char* label = kind >= 0 && kind <= 2 ? kKinds[kind] : "Alert";
  std::string text = MacRomanToUTF8(message.ConstTextPtr(), message.Length());
  std::string more = MacRomanToUTF8(explanation.ConstTextPtr(), explanation.Length());
  if (more.empty()) {
    std::fprintf(stderr, "%s: %s\n", label, text.c_str());
  } else {
    std::fprintf(stderr, "%s: %s (%s)\n", label, text.c_str(), more.c_str());
  }
  // With button1 at 32766 or 32767 the answer is 'ok  '; an item number such as 4 is returned as
  // 4.
  if (button1 == UAskUser::kStandardButton || button1 == UAskUser::kNoButton) {
    return UAskUser::kStandardButtonAnswer;
  }
  return button1;
}

}  // namespace

namespace UAskUser {

SInt32 AskUser(SInt16 kind, SInt16 list, const LStr255& message, const LStr255& explanation,
               SInt16 button1, SInt16 button2, SInt16 button3, LWindow* parent) {
  // Loaded once, so the null test and the call use the same pointer even if another thread
  // installs a procedure in between.
  AskUserProc proc = sProc.load();
  if (!proc) proc = &AskOnStandardError;
  return proc(kind, list, message, explanation, button1, button2, button3, parent);
}

void SetAskUserProc(AskUserProc proc) { sProc.store(proc); }

void AskUserSheet(SInt16 list, const LStr255& message, const LStr255& explanation, SInt16 button1,
                  SInt16 button2, SInt16 button3, TCompletionObject* completion, LWindow* window) {
  if (sSheetProc != nullptr) {
    sSheetProc(list, message, explanation, button1, button2, button3, completion, window);
    return;
  }
  // The first button's answer is dropped here: a sheet nobody saw must count as cancelled.
  AskOnStandardError(2, list, message, explanation, button1, button2, button3, window);
  // The completion can be gone when this returns, so the caller must not use it afterwards.
  if (completion != nullptr) completion->ObeyCommand(kCancelAnswer, nullptr);
}

void PressSheetButton(void* sheet, SInt32 answer) {
  if (sPressProc != nullptr && sheet != nullptr) sPressProc(sheet, answer);
}

void SetAskUserSheetProcs(AskUserSheetProc ask, PressSheetButtonProc press) {
  sSheetProc = ask;
  sPressProc = press;
}

}  // namespace UAskUser
