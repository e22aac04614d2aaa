/*
 * Puts a save, don't save or cancel question on a document's window and carries out the answer.
 * Ask creates an object on the heap that enters itself in a shared list for as long as it lives,
 * which is how a second question for the same document is refused. Key presses become presses of
 * the sheet's buttons; ObeyCommand does the work and deletes the object before it saves or reads
 * anything.
 */
#include "app/TDropReplaceCompletion.h"

#include <algorithm>
#include <vector>

#include "document_dialogs/TCorvantisDoc.h"
#include "foundation/files/UAskUser.h"
#include "foundation/strings/LString.h"
#include "platform/EventLoop.h"
#include "render/LWindow.h"

namespace {

constexpr char kDropEscape = 27;
// The question before closing (string list 10032): the question, its explanation, save and
// don't save.
constexpr SInt16 kDropQuestionStrings = 10032;
constexpr SInt16 kDropQuestionItem = 2;
constexpr SInt16 kDropExplanationItem = 3;
constexpr SInt16 kDropSaveButtonItem = 4;
constexpr SInt16 kDropDontSaveButtonItem = 5;

// The pointers are not owned: the constructor adds each object and the destructor takes it out, so
// the list holds live questions.
std::vector<TDropReplaceCompletion*>& Questions() {
  static std::vector<TDropReplaceCompletion*> questions;
  return questions;
}

}  // namespace

TDropReplaceCompletion::TDropReplaceCompletion(TCorvantisDoc* document, const LFile& file)
    : TCompletionObject(document), fDocument(document), fFile(file) {
  Questions().push_back(this);
}

TDropReplaceCompletion::~TDropReplaceCompletion() { std::erase(Questions(), this); }

TDropReplaceCompletion* TDropReplaceCompletion::FindForDocument(const TCorvantisDoc* document) {
  for (TDropReplaceCompletion* question : Questions())
    if (question->fDocument == document) return question;
  return nullptr;
}

bool TDropReplaceCompletion::Ask(TCorvantisDoc* document, const LFile& file) {
  LWindow* window = document != nullptr ? document->GetWindow() : nullptr;
  if (window == nullptr || window->HasSheet() || FindForDocument(document) != nullptr) return false;
  LStr255 title;
  window->GetDescriptor(title);
  LStr255 message(kDropQuestionStrings, kDropQuestionItem);
  message.ReplaceArg(1, title);
  const LStr255 explanation(kDropQuestionStrings, kDropExplanationItem);
  // The new object is not deleted here; it frees itself in ObeyCommand once an answer arrives.
  UAskUser::AskUserSheet(kDropQuestionStrings, message, explanation, kDropSaveButtonItem, UAskUser::kStandardButton,
                         kDropDontSaveButtonItem, new TDropReplaceCompletion(document, file), window);
  return true;
}

Boolean TDropReplaceCompletion::ObeyCommand(SInt32 answer, void*) {
  // Another command is reported as not handled and leaves the question alive.
  if (answer != UAskUser::kOKAnswer && answer != UAskUser::kCancelAnswer && answer != UAskUser::kOtherAnswer)
    return false;
  TCorvantisDoc* document = fDocument;
  // Copied to locals because the members are gone after the delete below, while the file is still
  // needed at the end.
  const LFile file = fFile;
  // Cleared before the delete, so that the window keeps no handler that has ceased to exist.
  if (LWindow* window = document != nullptr ? document->GetWindow() : nullptr; window != nullptr)
    window->SetSheetHandler(nullptr);
  delete this;
  if (document == nullptr || answer == UAskUser::kCancelAnswer) return true;
  if (answer == UAskUser::kOKAnswer) {
    if (document->IsSpecified()) document->DoSave();
    else document->AskSaveAs();
    // A save that failed or was cancelled keeps the changes: the file is not read over them.
    if (document->IsModified()) return true;
  }
  document->BecomeFile(file, false, false, true);
  return true;
}

Boolean TDropReplaceCompletion::HandleKeyPress(const EventRecord& event) {
  SInt32 answer = 0;
  switch (char(event.message & 0xFF)) {
    case 'S': case 's': answer = UAskUser::kOKAnswer; break;
    case 'D': case 'd': answer = UAskUser::kOtherAnswer; break;
    case kDropEscape: answer = UAskUser::kCancelAnswer; break;
    default: return false;
  }
  // The key press does not carry out the answer itself, it presses the matching button.
  UAskUser::PressSheetButton(GetDialogRef(), answer);
  return true;
}
