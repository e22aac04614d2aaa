#pragma once
// The sky view's questions (centring an object the ground hides, going to an event that is
// not visible, turning the view equatorial for a survey picture) as alert sheets on the
// scene's window, through the foundation's sheet (UAskUser::AskUserSheet), which the
// toolkit's sheet answers. The callers' completions are commanders: the answer ('ok  ',
// 'not!' or 'othr') reaches the completion's ObeyCommand, which then deletes itself.

#include "foundation/files/TCompletionObject.h"
#include "platform/MacTypes.h"

class LCommander;
class LStr255;
class TScene;

// Hands the sheet's answer to a commander. A question never answered (its window closed with
// the sheet up) takes the commander with it.
class TSceneQuestionCompletion : public TCompletionObject {
 public:
  explicit TSceneQuestionCompletion(LCommander* completion);
  ~TSceneQuestionCompletion() override;

  // The three answers go to the commander, then this object deletes itself; true. Other
  // commands are not handled.
  Boolean ObeyCommand(SInt32 command, void* data) override;

 private:
  LCommander* fCompletion;  // owned until answered
};

namespace SceneQuestion {

// Asks on the scene's window (the one its document recorded, else the one that holds it): the title and message as they stand, the buttons items of the
// list or UAskUser's kStandardButton and kNoButton (first, second, third). Without a
// completion the sheet only informs. A scene without a window, or whose window already shows
// a sheet, asks nothing: the completion hears 'not!' at once, so nothing changes unasked.
void AskUserSheet(TScene* scene, SInt16 list, const LStr255& title, const LStr255& message, SInt16 button1,
                  SInt16 button2, SInt16 button3, LCommander* completion);

}  // namespace SceneQuestion
