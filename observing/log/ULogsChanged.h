#pragma once
// Who hears that the observing logs changed (an entry added, removed or saved): the calendars
// reload their log days. The application installs the listener at start-up; until then, and
// after null, telling it does nothing.

namespace ULogsChanged {

using Listener = void (*)();
void SetListener(Listener listener);
// Tells the installed listener, if any.
void LogsChanged();

}  // namespace ULogsChanged
