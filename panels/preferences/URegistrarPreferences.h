#pragma once
// Registers the preferences window 'Pref' and the star-brightness preview 'StBr' for
// creation from layouts.

void RegisterPreferencesClasses();
