// The dais variant of the smaller dome controller: its factory defaults, then the dais's.

#include "app/TDriftdaisProduct.h"
#include "app/TLumendaisProduct.h"
#include "app/TPreferences.h"

void TDriftdaisProduct::DoFactoryDefaults(TPreferences& prefs) const {
  TDriftletProduct::DoFactoryDefaults(prefs);
  TLumendaisProduct::DoDaisFactoryDefaults(prefs);
}
