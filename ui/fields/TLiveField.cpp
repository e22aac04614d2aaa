#include "ui/fields/TLiveField.h"

#include "foundation/files/LStream.h"

// The edit field's UserChangedText broadcasts its value message on each change of the
// user's; the live field's message is its pane identifier.
TLiveField::TLiveField(const SPaneInfo& info, LCommander* superCommander, ConstStr255Param text, SInt16 maxChars)
    : LEditText(info, superCommander, text, maxChars, MessageT(info.paneID)) {}

TLiveField::TLiveField(LStream* stream) : LEditText(stream) { fValueMessage = MessageT(GetPaneID()); }

TLiveField::~TLiveField() = default;
