#include "options/URegistrarOptions.h"

#include "framework/URegistrar.h"
#include "layers/constellations/TConstellationOptions.h"
#include "horizon/THorizonOptions.h"
#include "layers/background/TInfoOptions.h"
#include "layers/guides/TEclipticOptions.h"
#include "layers/guides/TEquatorialOptions.h"
#include "layers/guides/TExtragalacticOptions.h"
#include "layers/guides/TGalacticOptions.h"
#include "layers/guides/TLocalOptions.h"
#include "layers/solar_system/TPlanetOptions.h"
#include "layers/stars/TStarOptions.h"
#include "layers/universe3d/options/T3dOptions.h"
#include "options/T3dOptionItems.h"
#include "options/TCustomOptionItems.h"
#include "layers/deep_sky/custom/TCustomOptions.h"
#include "options/TOptionsBrowser.h"
#include "options/TOptionsPanel.h"
#include "options/UConstellationOptionRows.h"
#include "options/UHorizonOptionRows.h"
// The background's rows: daylight, light pollution and town glows, the ambient sound.
#include "layers/background/TAmbientAudioOptions.h"
#include "layers/background/TBackgroundOptions.h"
#include "options/UBackgroundOptionRows.h"
#include "options/UGuideOptionRows.h"
#include "options/UInfoOptionRows.h"
#include "options/UOptionRows.h"
#include "options/UPlanetOptionRows.h"
#include "options/UStarOptionRows.h"

void RegisterOptionsTreeClasses() {
  URegistrar::RegisterClass<TOptionsPanel>(TOptionsPanel::class_ID);
  URegistrar::RegisterClass<TOptionsBrowser>(TOptionsBrowser::class_ID);
  UOptionRows::SetRowMaker(kStarOptionsClassID, AddStarOptionRows);
  UOptionRows::SetRowMaker(kCustomOptionsClassID, AddCustomOptionRows);
  // The planets' group row and its switch rows.
  UOptionRows::SetRowMaker(kPlanetOptionsClassID, AddPlanetOptionRows);
  UOptionRows::SetRowMaker(kConstellationOptionsClassID, AddConstellationOptionRows);
  // The horizon's row: no brightness slider.
  UOptionRows::SetRowMaker(kHorizonOptionsClassID, AddHorizonOptionRows);
  // The background's rows: daylight, light pollution and town glows, the ambient sound.
  UOptionRows::SetRowMaker(kBackgroundOptionsClassID, AddBackgroundOptionRows);
  UOptionRows::SetRowMaker(kAmbientAudioOptionsClassID, AddAmbientAudioOptionRows);
  // The coordinate guides' rows and containers.
  for (OSType guide : {kLocalOptionsClassID, kEquatorialOptionsClassID, kEclipticOptionsClassID, kGalacticOptionsClassID,
                       kExtragalacticOptionsClassID})
    UOptionRows::SetRowMaker(guide, AddGuideOptionRows);
  // The on-screen information's rows.
  UOptionRows::SetRowMaker(kInfoOptionsClassID, AddInfoOptionRows);
  // The 3D galaxy layer's row, which opens onto the catalogue cube and images rows.
  UOptionRows::SetRowMaker(k3dOptionsClassID, Add3dOptionRows);
}
