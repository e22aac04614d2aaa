#pragma once
// The side panels at start: their animation and uniform-width preferences read from the
// application's preferences record, and the sky windows' set-up of their tab strips.

void InstallSidePanels();
