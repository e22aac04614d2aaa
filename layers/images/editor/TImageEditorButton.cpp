/*
 * Passes each step of a held button to the open editor as a message without data, dropping the
 * mirror messages, which would otherwise act here and again on release.
 */
#include "layers/images/editor/TImageEditorButton.h"

#include "foundation/system/TMessage.h"
#include "layers/images/editor/TImageEditor.h"

TImageEditorButton::TImageEditorButton(LStream* stream) : TScenePushButton(stream) {}

TImageEditorButton::~TImageEditorButton() = default;

void TImageEditorButton::ChangeSceneParameters() {
  TImageEditor* editor = TImageEditor::sImageEditor;
  const MessageT message = GetValueMessage();
  if (editor == nullptr || message == TImageEditor::kMirrorAcross || message == TImageEditor::kMirrorUpDown) return;
  const TMessage step(message, 0);
  editor->ListenToMessage(&step);
}
