#pragma once
// Closing a dialog from its own button's message: the button is still on the call stack, so
// the dialog hides at once (a sheet leaves its parent) and closes when the event loop next
// runs its timers, unless it has gone by then.

class LWindow;

void CloseWindowLater(LWindow* window);
