#include "scene/TSceneQuestion.h"

#include "foundation/files/UAskUser.h"
#include "foundation/strings/LString.h"
#include "render/LCommander.h"
#include "render/LWindow.h"
#include "scene/TScene.h"

TSceneQuestionCompletion::TSceneQuestionCompletion(LCommander* completion)
    : TCompletionObject(completion), fCompletion(completion) {
  // The question owns the commander from now on: out of its chain, the application's end
  // does not delete it a second time while a sheet still holds it.
  if (fCompletion != nullptr) fCompletion->SetSuperCommander(nullptr);
}

TSceneQuestionCompletion::~TSceneQuestionCompletion() { delete fCompletion; }

Boolean TSceneQuestionCompletion::ObeyCommand(SInt32 command, void*) {
  if (command != UAskUser::kOKAnswer && command != UAskUser::kCancelAnswer && command != UAskUser::kOtherAnswer)
    return false;
  LCommander* completion = fCompletion;
  fCompletion = nullptr;  // it deletes itself once it has the answer
  delete this;
  if (completion != nullptr) completion->ObeyCommand(command, nullptr);
  return true;
}

namespace SceneQuestion {

void AskUserSheet(TScene* scene, SInt16 list, const LStr255& title, const LStr255& message, SInt16 button1,
                  SInt16 button2, SInt16 button3, LCommander* completion) {
  LWindow* window = scene != nullptr ? scene->GetRecordedWindow() : nullptr;
  if (window == nullptr && scene != nullptr) window = scene->GetWindow();
  // A sheet already up keeps the window; a hidden one (a dialog that has just closed over
  // the view, the go-to dialog) gives way.
  const LWindow* sheet = window != nullptr ? window->GetSheet() : nullptr;
  if (window == nullptr || (sheet != nullptr && sheet->IsVisible())) {
    if (completion != nullptr) completion->ObeyCommand(UAskUser::kCancelAnswer, nullptr);
    return;
  }
  UAskUser::AskUserSheet(list, title, message, button1, button2, button3,
                         completion != nullptr ? new TSceneQuestionCompletion(completion) : nullptr, window);
}

}  // namespace SceneQuestion
