#pragma once
// UModalDialogs: every question the program asks and every error it reports.
//
// Button arguments are items of the string list `list`, or kDefaultText (the alert's own
// text for that button: "OK", "Cancel", "Don't Save") or kNoButton. The first button is the
// default (Return, Enter), the second the cancel button (Escape, Ctrl-period), the third the
// other button. Answers: kAnswerOK for the first, kAnswerOther for the third, kAnswerCancel
// for the second or anything else; a sheet sends the same three codes as commands.
//
// While AskUser or a sheet with a completion object is up, suspendable periodicals stand still.

#include "foundation/files/UAskUser.h"
#include "platform/MacTypes.h"

class LStr255;
class LWindow;
class TAlertCompletion;

namespace UModalDialogs {

constexpr SInt16 kDefaultText = 32766;
using UAskUser::kNoButton;

constexpr SInt32 kAnswerOK = 'ok  ';
constexpr SInt32 kAnswerCancel = 'not!';
constexpr SInt32 kAnswerOther = 'othr';

// Layouts: the standard alert (buttons 900, 901, 902; captions 'Titl', 'Expl'; icon 'appi')
// and the two-button dialog (buttons 900 and 901, captions 'Titl' and 'Expl', icon 'appi').
constexpr SInt16 kStandardAlertLayout = 3035;
constexpr SInt16 kTwoButtonDialogLayout = 3036;

// Alert types: 0 stop, 1 note, 2 caution, 3 plain. Application-modal; `parent` is not used.
// On the render-machine edition answers kAnswerOK without showing anything. The first "@CV"
// and "@V" of the texts become the product name and version.
SInt32 AskUser(SInt16 alertType, SInt16 list, const LStr255& text, const LStr255& explanation, SInt16 button1,
               SInt16 button2, SInt16 button3, LWindow* parent);

// A modal dialog of two buttons (items of `list`, no reserved values) with the texts as they
// stand. True for the first button. A layout missing a pane throws LException('nilP').
bool AskUser2ButtonDialog(SInt16 list, const LStr255& text, const LStr255& explanation, SInt16 button1,
                          SInt16 button2);

// The standard alert as a caution sheet on `window`; returns at once. With a completion object,
// it becomes the target and the window's sheet handler and holds a timer suspender until it
// deletes itself; the pressed button reaches it through the window (LWindow::HandleHICommand).
void AskUserSheet(SInt16 list, const LStr255& text, const LStr255& explanation, SInt16 button1, SInt16 button2,
                  SInt16 button3, TAlertCompletion* completion, LWindow* window);

// Called with each alert, sheet or panel once it is up (null: none); tests answer through it
// by posting events to the queue.
using ShownProc = void (*)(LWindow* dialog);
void SetShownProc(ShownProc proc);
void NotifyShown(LWindow* dialog);

// Makes AskUser the foundation's alert (UAskUser), which answers the item number of the
// pressed button, or 'ok  ' for a standard first button.
void InstallAsFoundationAlert();

// Makes AskUserSheet the foundation's alert sheet (UAskUser::AskUserSheet): a question of a
// lower layer is answered through its completion object, which also hears the keys pressed
// while the sheet is up and may press the sheet's buttons (UAskUser::PressSheetButton).
void InstallAsFoundationSheet();

}  // namespace UModalDialogs
