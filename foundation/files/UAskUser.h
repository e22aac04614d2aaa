#pragma once
// The modal alert of the user-interface toolkit, as the foundation asks it: a kind, a
// message and an explanation, up to three buttons. The toolkit installs the real alert;
// without it the message goes to the standard error stream and the first button answers.

#include "platform/MacTypes.h"

class LStr255;
class LWindow;

namespace UAskUser {

constexpr SInt16 kStandardButton = 32766;  // the alert's own default button
constexpr SInt16 kNoButton = 32767;
constexpr SInt32 kStandardButtonAnswer = 'ok  ';

// kind: 0 stop, 1 note, 2 caution. Each button is kStandardButton, kNoButton or an item of
// string list `list`. Answers kStandardButtonAnswer for the standard button, else the
// chosen button's item number.
using AskUserProc = SInt32 (*)(SInt16 kind, SInt16 list, const LStr255& message,
                               const LStr255& explanation, SInt16 button1, SInt16 button2,
                               SInt16 button3, LWindow* parent);

SInt32 AskUser(SInt16 kind, SInt16 list, const LStr255& message, const LStr255& explanation,
               SInt16 button1, SInt16 button2, SInt16 button3, LWindow* parent);

// Installs the alert; null goes back to the standard-error stand-in.
void SetAskUserProc(AskUserProc proc);

}  // namespace UAskUser
