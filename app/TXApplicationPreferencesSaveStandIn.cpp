// Stands in for the saving of the preferences until it is built: nothing is written.

#include "app/TXApplication.h"

void TXApplication::SavePreferences() {}
