#pragma once
// Registers the preferences window 'Pref', the star-brightness preview 'StBr' and the
// heads-up display's settings page 'TraP' for
// creation from layouts.

void RegisterPreferencesClasses();
