#include "ui/fields/TLiveField.h"

#include "foundation/files/LStream.h"

// The edit field broadcasts its value message on each change of the user's; the live field's
// message is its pane identifier.
TLiveField::TLiveField(const SPaneInfo& info, LCommander* superCommander, ConstStr255Param text, SInt16 maxChars)
    : TEditTextHooks(info, superCommander, text, maxChars, MessageT(info.paneID)) {}

TLiveField::TLiveField(LStream* stream) : TEditTextHooks(stream) { fValueMessage = MessageT(GetPaneID()); }

TLiveField::~TLiveField() = default;

// The edit field has broadcast (pane identifier, value, field) for the change already.
void TLiveField::UserChangedText() {}
