/*
 * Broadcasts the control's value message from the click handler, whatever the event holds.
 */
#include "app/TDismisser.h"

TDismisser::TDismisser(LStream* stream) : LControl(stream) {}

TDismisser::~TDismisser() = default;

void TDismisser::ClickSelf(const SMouseDownEvent&) { BroadcastValueMessage(); }
