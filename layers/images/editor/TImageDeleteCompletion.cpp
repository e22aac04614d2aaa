/*
 * Carries the sheet's answer back to the editor, or to nobody if ForgetEditor has cleared the
 * pointer; sOpen lists the live completions so that it can find them.
 */
#include "layers/images/editor/TImageDeleteCompletion.h"

#include <algorithm>

#include "foundation/files/UAskUser.h"
#include "layers/images/editor/TImageEditor.h"

std::vector<TImageDeleteCompletion*> TImageDeleteCompletion::sOpen;

TImageDeleteCompletion::TImageDeleteCompletion(TImageEditor* editor) : TCompletionObject(editor), fEditor(editor) {
  sOpen.push_back(this);
}

TImageDeleteCompletion::~TImageDeleteCompletion() {
  sOpen.erase(std::remove(sOpen.begin(), sOpen.end(), this), sOpen.end());
}

void TImageDeleteCompletion::ForgetEditor(const TImageEditor* editor) {
  for (TImageDeleteCompletion* completion : sOpen)
    if (completion->fEditor == editor) completion->fEditor = nullptr;
}

Boolean TImageDeleteCompletion::ObeyCommand(SInt32 answer, void*) {
  if (answer != UAskUser::kOKAnswer && answer != UAskUser::kCancelAnswer && answer != UAskUser::kOtherAnswer)
    return false;
  // Copied before the object deletes itself, as fEditor cannot be read afterwards. An unknown
  // answer returned above, leaving the object waiting.
  TImageEditor* editor = fEditor;
  delete this;
  if (editor == nullptr) return true;
  editor->SetSheetHandler(nullptr);
  if (answer == UAskUser::kOKAnswer) editor->DeleteConfirmed();
  return true;
}
