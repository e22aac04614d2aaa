#pragma once
// The image editor's repeating buttons ('MsEd'): held down, a move, resize or turn button
// steps the edited image 15 ticks after the press and then every 2 ticks; a short click steps
// it once. The mirror buttons ('FlHo', 'FlVe') never repeat: they act once per click through
// the release message that every push button sends.

#include "scene/TScenePushButton.h"

class TImageEditorButton : public TScenePushButton {
 public:
  static constexpr OSType class_ID = 'MsEd';

  explicit TImageEditorButton(LStream* stream);
  ~TImageEditorButton() override;

  void ChangeSceneParameters() override;
};
