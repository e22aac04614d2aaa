#pragma once
// The classes of the events panel ('EvtP', its browser 'EpbR' and its events view 'EbvI') and
// of the interesting-events dialog ('InDi'), the rows of the event searches in the panel's
// search group, and the sky view's start-up check that opens the dialog.

namespace URegistrarEventsPanel {

void RegisterEventsPanelClasses();

}  // namespace URegistrarEventsPanel
