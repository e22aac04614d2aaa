#pragma once
// The keys' jump to the next or previous rise or set of the Sun (Tab) or the Moon ("O"): the
// moment is found from the body's rise and set times on the present day and on the days
// around it, and the sky view's date goes there as one undoable change.

class TScene;
class TSelection;

// Sets the scene's date (Julian day, UT) to the selection's next rise or set after the
// present date and a minute, or with previous to the one before the present date less ten
// minutes; the date stays when there is none within a day (two days back). Nothing without a
// selection or a situation.
void DoNextPreviousRiseSet(TScene* scene, TSelection* selection, bool previous);
// The scene keys' jump through DoNextPreviousRiseSet.
void InstallNextPreviousRiseSet();
