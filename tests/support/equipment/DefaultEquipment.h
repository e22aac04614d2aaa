#pragma once
// Real instruments for the tests of the field-of-view indicators: the default telescopes,
// eyepieces and camera of Stellarium 0.22's oculars list (default_ocular.ini), typed in
// (tests/fixtures/equipment/make_equipment_fields.py computes their fields apart), put
// into the user's equipment lists for the life of the object and taken out again.

#include <memory>

#include "equipment/TBarlow.h"
#include "equipment/TBinoculars.h"
#include "equipment/TCCD.h"
#include "equipment/TDSLR.h"
#include "equipment/TEyepiece.h"
#include "equipment/TFilters.h"
#include "equipment/TFinderscope.h"
#include "equipment/TFocalReducer.h"
#include "equipment/TTelescope.h"
#include "foundation/geometry/MathUtilities.h"

namespace testsupport {

class DefaultEquipment {
 public:
  // Telescopes: C1400 (3190 mm, 355.6 mm aperture) and 80EDF (500 mm, 80 mm). Eyepieces:
  // the first `eyepieces` of Ocular 0 to 3 (40 mm 43 deg, 26 mm 52 deg, 31 mm 82 deg,
  // 32 mm 100 deg). Camera: EOS 450D, 22.2 x 14.8 mm.
  explicit DefaultEquipment(int eyepieces = 4) {
    Clear();
    TTelescope::sTelescopes.push_back(std::make_unique<TTelescope>(LStr255("C1400"), 355.6, 3190.0 / 355.6));
    TTelescope::sTelescopes.push_back(std::make_unique<TTelescope>(LStr255("80EDF"), 80.0, 500.0 / 80.0));
    struct Eyepiece {
      const char* name;
      double focalLength, apparentField;
    };
    constexpr Eyepiece kEyepieces[] = {{"Ocular 0", 40, 43}, {"Ocular 1", 26, 52}, {"Ocular 2", 31, 82}, {"Ocular 3", 32, 100}};
    for (int i = 0; i < eyepieces && i < 4; ++i)
      TEyepiece::sEyepieces.push_back(std::make_unique<TEyepiece>(
          LStr255(kEyepieces[i].name), kEyepieces[i].focalLength, kEyepieces[i].apparentField * kRadiansPerDegree));
    TCCD::sCCDs.push_back(std::make_unique<TCCD>(LStr255("EOS 450D"), 22.2, 14.8));
  }
  ~DefaultEquipment() { Clear(); }
  DefaultEquipment(const DefaultEquipment&) = delete;
  DefaultEquipment& operator=(const DefaultEquipment&) = delete;

  // The binoculars of the same list: Celestron 15x70 SkyMaster, 4.4 degrees.
  static TBinoculars* AddBinoculars() {
    TBinoculars::sBinoculars.push_back(
        std::make_unique<TBinoculars>(LStr255("Celestron 15x70 SkyMaster"), 4.4 * kRadiansPerDegree));
    return TBinoculars::sBinoculars.back().get();
  }
  static TFinderscope* AddFinder(const char* name, SInt32 kind, double fieldDegrees) {
    TFinderscope::sFinderscopes.push_back(std::make_unique<TFinderscope>(LStr255(name), kind, fieldDegrees * kRadiansPerDegree));
    return TFinderscope::sFinderscopes.back().get();
  }

  static void Clear() {
    TTelescope::sTelescopes.clear();
    TEyepiece::sEyepieces.clear();
    TCCD::sCCDs.clear();
    TDSLR::sDSLRs.clear();
    TFinderscope::sFinderscopes.clear();
    TBinoculars::sBinoculars.clear();
    TBarlow::sBarlows.clear();
    TFocalReducer::sFocalReducers.clear();
    TFilters::sFilters.clear();
  }
  // The catalogues of instruments to choose from, which a start reads from the data folder.
  static void ClearCatalogues() {
    TTelescope::sTelescopesDB.clear();
    TEyepiece::sEyepiecesDB.clear();
    TBarlow::sBarlowsDB.clear();
    TFocalReducer::sFocalReducersDB.clear();
    TFinderscope::sFinderscopesDB.clear();
    TCCD::sCCDsDB.clear();
    TDSLR::sDSLRsDB.clear();
    TBinoculars::sBinocularsDB.clear();
  }
};

}  // namespace testsupport
