/*
 * Carries out the answer to a save question, whether it arrives as a command or starts as a key
 * press. Each instance enters itself in a file-wide list when made and leaves it when destroyed.
 * Through that list a closing document can be cut loose from a question still pending, whose later
 * answer then only removes the object.
 */
#include "document_dialogs/TSaveAsFavouriteOrTextFileCompletion.h"

#include <algorithm>
#include <vector>

#include "document_dialogs/TCorvantisDoc.h"
#include "foundation/files/UAskUser.h"
#include "platform/EventLoop.h"
#include "render/LWindow.h"

namespace {

constexpr char kEscape = 27;

// Holds plain pointers that own nothing; the destructor's erase keeps a dead question from being
// reached by ForgetDocument.
std::vector<TSaveAsFavouriteOrTextFileCompletion*>& Questions() {
  static std::vector<TSaveAsFavouriteOrTextFileCompletion*> questions;
  return questions;
}

}  // namespace

TSaveAsFavouriteOrTextFileCompletion::TSaveAsFavouriteOrTextFileCompletion(TCorvantisDoc* document)
    : TCompletionObject(document), fDocument(document) {
  Questions().push_back(this);
}

TSaveAsFavouriteOrTextFileCompletion::~TSaveAsFavouriteOrTextFileCompletion() { std::erase(Questions(), this); }

void TSaveAsFavouriteOrTextFileCompletion::ForgetDocument(const TCorvantisDoc* document) {
  for (TSaveAsFavouriteOrTextFileCompletion* question : Questions())
    if (question->fDocument == document) question->fDocument = nullptr;
}

Boolean TSaveAsFavouriteOrTextFileCompletion::ObeyCommand(SInt32 answer, void*) {
  if (answer != UAskUser::kOKAnswer && answer != UAskUser::kCancelAnswer && answer != UAskUser::kOtherAnswer)
    return false;
  // Copied to a local because the member is gone after the delete below, while the save still
  // needs the document.
  TCorvantisDoc* document = fDocument;
  LWindow* window = document != nullptr ? document->GetWindow() : nullptr;
  // Comes before the delete, so the window does not keep a handler that no longer exists.
  if (window != nullptr) window->SetSheetHandler(nullptr);
  delete this;
  if (document == nullptr) return true;
  if (answer == UAskUser::kOKAnswer) document->SaveAsFavourite();
  else if (answer == UAskUser::kOtherAnswer) document->SaveAs();
  return true;
}

Boolean TSaveAsFavouriteOrTextFileCompletion::HandleKeyPress(const EventRecord& event) {
  SInt32 answer = 0;
  // The low byte of a key event's message is the character code.
  switch (char(event.message & 0xFF)) {
    case 'F': case 'f': answer = UAskUser::kOKAnswer; break;
    case 'S': case 's': answer = UAskUser::kOtherAnswer; break;
    case kEscape: answer = UAskUser::kCancelAnswer; break;
    default: return false;
  }
  UAskUser::PressSheetButton(GetDialogRef(), answer);
  return true;
}
