#pragma once
// The completion object of a save dialog of navigation services: the dialog stores its
// reference here while it runs, and sends the user's action (cancel 1, save as 3, ...),
// then TCompletionObject::kDialogEnded once the dialog has been disposed of.

#include "foundation/files/NavigationServices.h"
#include "foundation/files/TCompletionObject.h"

class TNavCompletionObject : public TCompletionObject {
 public:
  explicit TNavCompletionObject(LCommander* commander);
  ~TNavCompletionObject() override;

  // The running dialog (for UNavServices::BeginSave while the user's action is handled);
  // null once it has ended.
  NavDialogRef GetNavDialog() const { return static_cast<NavDialogRef>(fDialogRef); }
};
