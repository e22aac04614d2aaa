/*
 * Carries the user's answer about an unsaved document through to saving, closing or keeping it,
 * and registers the questions still open. Construction enters a completion in the register and
 * destruction removes it, so that a document being destroyed can find its question and detach
 * itself. Keys only press the sheet's buttons; ObeyCommand does the work and deletes the object.
 */
#include "document_dialogs/TConfirmCloseCompletion.h"

#include <algorithm>
#include <vector>

#include "document_dialogs/TCorvantisDoc.h"
#include "foundation/files/UAskUser.h"
#include "framework/LCarbonApp.h"
#include "platform/EventLoop.h"
#include "render/LWindow.h"

namespace {

constexpr char kEscape = 27;

std::vector<TConfirmCloseCompletion*>& Questions() {
  // Made on first use, so it does not depend on the order in which static objects are initialised.
  static std::vector<TConfirmCloseCompletion*> questions;
  return questions;
}

}  // namespace

TConfirmCloseCompletion::TConfirmCloseCompletion(TCorvantisDoc* document)
    : TCompletionObject(document), fDocument(document) {
  Questions().push_back(this);
}

TConfirmCloseCompletion::~TConfirmCloseCompletion() { std::erase(Questions(), this); }

TConfirmCloseCompletion* TConfirmCloseCompletion::FindForDocument(const TCorvantisDoc* document) {
  for (TConfirmCloseCompletion* question : Questions()) {
    if (question->fDocument == document) return question;
  }
  return nullptr;
}

Boolean TConfirmCloseCompletion::ObeyCommand(SInt32 answer, void*) {
  if (answer != UAskUser::kOKAnswer && answer != UAskUser::kCancelAnswer && answer != UAskUser::kOtherAnswer)
    return false;
  // Copied to a local because the document is still needed after the object has deleted itself; no
  // member may be touched from then on.
  TCorvantisDoc* document = fDocument;
  fDocument = nullptr;
  LWindow* window = document != nullptr ? document->GetWindow() : nullptr;
  // The window lets go of its handler before the object is deleted.
  if (window != nullptr) window->SetSheetHandler(nullptr);
  delete this;
  if (document == nullptr) return true;

  if (answer == UAskUser::kOKAnswer) {
    if (!document->IsSpecified()) {
      // The document closes once its new file is written; a cancelled dialog keeps it.
      document->AskSaveAsThenClose();
    } else {
      document->DoSave();
      // A save that failed keeps the modified mark: closing would lose the changes, and a
      // quit waiting for this document would only ask again.
      if (!document->IsModified()) document->Close();
      else if (LCarbonApp* application = LCarbonApp::GetApplication()) application->SetQuitting(false);
    }
  } else if (answer == UAskUser::kOtherAnswer) {
    document->Close();
  } else if (LCarbonApp* application = LCarbonApp::GetApplication()) {
    application->SetQuitting(false);
  }
  return true;
}

Boolean TConfirmCloseCompletion::HandleKeyPress(const EventRecord& event) {
  SInt32 answer = 0;
  // The low byte of the message holds the character code.
  switch (char(event.message & 0xFF)) {
    case 'S': case 's': answer = UAskUser::kOKAnswer; break;
    case 'D': case 'd': answer = UAskUser::kOtherAnswer; break;
    case kEscape: answer = UAskUser::kCancelAnswer; break;
    default: return false;
  }
  UAskUser::PressSheetButton(GetDialogRef(), answer);
  return true;
}
