#pragma once
// The modal alert of the user-interface toolkit, as the foundation asks it: a kind, a
// message and an explanation, up to three buttons. The toolkit installs the real alert;
// without it the message goes to the standard error stream and the first button answers.

#include "platform/MacTypes.h"

class LStr255;
class LWindow;
class TCompletionObject;

namespace UAskUser {

constexpr SInt16 kStandardButton = 32766;  // the alert's own default button
constexpr SInt16 kNoButton = 32767;
constexpr SInt32 kStandardButtonAnswer = 'ok  ';
// The answers of a sheet's buttons: first, second (cancel), third.
constexpr SInt32 kOKAnswer = 'ok  ';
constexpr SInt32 kCancelAnswer = 'not!';
constexpr SInt32 kOtherAnswer = 'othr';
// The kinds of alert, by their icon.
constexpr SInt16 kStopAlert = 0;
constexpr SInt16 kNoteAlert = 1;
constexpr SInt16 kCautionAlert = 2;

// kind: kStopAlert, kNoteAlert or kCautionAlert. Each button is kStandardButton, kNoButton or an item of
// string list `list`. Answers kStandardButtonAnswer for the standard button, else the
// chosen button's item number.
using AskUserProc = SInt32 (*)(SInt16 kind, SInt16 list, const LStr255& message,
                               const LStr255& explanation, SInt16 button1, SInt16 button2,
                               SInt16 button3, LWindow* parent);

SInt32 AskUser(SInt16 kind, SInt16 list, const LStr255& message, const LStr255& explanation,
               SInt16 button1, SInt16 button2, SInt16 button3, LWindow* parent);

// Installs the alert; null goes back to the standard-error stand-in.
void SetAskUserProc(AskUserProc proc);

// ---- alert sheets
// The standard alert as a sheet on the window; returns at once. The answer of the pressed
// button ('ok  ' first, 'not!' second, 'othr' third) later reaches the completion's
// ObeyCommand, which deletes the completion; a key pressed while the sheet is up first
// goes to the completion's HandleKeyPress, which may press a button (PressSheetButton,
// with the completion's dialog reference, the sheet). Without the toolkit's sheet nobody
// can answer: the texts go to the standard error stream and the sheet answers 'not!' at
// once, so that nothing is saved or discarded unasked.
using AskUserSheetProc = void (*)(SInt16 list, const LStr255& message, const LStr255& explanation,
                                  SInt16 button1, SInt16 button2, SInt16 button3,
                                  TCompletionObject* completion, LWindow* window);
void AskUserSheet(SInt16 list, const LStr255& message, const LStr255& explanation, SInt16 button1,
                  SInt16 button2, SInt16 button3, TCompletionObject* completion, LWindow* window);
// Presses the sheet's button of that answer as the user would; nothing without a sheet.
using PressSheetButtonProc = void (*)(void* sheet, SInt32 answer);
void PressSheetButton(void* sheet, SInt32 answer);
// Install the toolkit's sheet; null goes back to the stand-in.
void SetAskUserSheetProcs(AskUserSheetProc ask, PressSheetButtonProc press);

}  // namespace UAskUser
