#pragma once
// The foundation's alert sheet (UAskUser::AskUserSheet) answered by the test while this
// object lives: each sheet is recorded with its window, then answered at once with the next
// scripted answer ('ok  ' first button, 'not!' second, 'othr' third; 'ok  ' once they run
// out), which reaches the sheet's completion.

#include <string>
#include <vector>

#include "foundation/files/TCompletionObject.h"
#include "foundation/files/UAskUser.h"
#include "foundation/strings/LString.h"

class LWindow;

namespace testsupport {

class ScriptedSheets {
 public:
  struct Sheet {
    SInt16 list = 0;
    std::string title, message;
    SInt16 buttons[3] = {0, 0, 0};
    LWindow* window = nullptr;
  };

  ScriptedSheets() {
    sAsked.clear();
    sAnswers.clear();
    UAskUser::SetAskUserSheetProcs(&Ask, nullptr);
  }
  ~ScriptedSheets() { UAskUser::SetAskUserSheetProcs(nullptr, nullptr); }
  ScriptedSheets(const ScriptedSheets&) = delete;
  ScriptedSheets& operator=(const ScriptedSheets&) = delete;

  static inline std::vector<Sheet> sAsked;
  static inline std::vector<SInt32> sAnswers;  // taken from the front

 private:
  static std::string Text(const LStr255& text) {
    return std::string(reinterpret_cast<const char*>(text.ConstTextPtr()), text.Length());
  }
  static void Ask(SInt16 list, const LStr255& title, const LStr255& message, SInt16 button1, SInt16 button2,
                  SInt16 button3, TCompletionObject* completion, LWindow* window) {
    sAsked.push_back({list, Text(title), Text(message), {button1, button2, button3}, window});
    SInt32 answer = UAskUser::kOKAnswer;
    if (!sAnswers.empty()) {
      answer = sAnswers.front();
      sAnswers.erase(sAnswers.begin());
    }
    if (completion != nullptr) completion->ObeyCommand(answer, nullptr);
  }
};

}  // namespace testsupport
