// The dome form of the on-screen information, drawn on the render machines of the dome
// network: the chosen items become info rows, drawn as one text block in the info corner of
// a flat screen or as copies placed around a spherical screen.

#include <cmath>

#include "document/TDocumentSceneServices.h"
#include "document/TSituation.h"
#include "bodies/PlanetTypes.h"
#include "foundation/containers/TArray.h"
#include "foundation/geometry/MathUtilities.h"
#include "foundation/geometry/QDRect.h"
#include "foundation/geometry/TCartesian.h"
#include "foundation/geometry/TPolar.h"
#include "foundation/strings/UStrings.h"
#include "foundation/system/TProduct.h"
#include "layers/background/TInfoLayer.h"
#include "layers/background/TInfoLayerServices.h"
#include "layers/background/TInfoOptions.h"
#include "location/TLocation.h"
#include "platform/QuickDraw.h"
#include "projection/TProjector.h"
#include "render/TAngledStringDrawer.h"
#include "render/TFontFace.h"
#include "render/TOpenGLColour.h"
#include "render/TOstrelGDI.h"
#include "render/TSkyDrawingServices.h"
#include "selection/TLocationAtom.h"
#include "selection/TSelection.h"
#include "selection/TSceneAtom.h"
#include "selection/TStaticAtom.h"
#include "time/TFlowingTime.h"

namespace {

// Row types and their order words.
enum : UInt32 {
  kDistanceFromSunAtom = 1301,
  kAzimuthAtom = 6400,
  kAltitudeAtom = 6401,
  kRightAscensionAtom = 6402,
  kDeclinationAtom = 6403,
  kFieldOfViewAtom = 6411,
  kLimitingMagnitudeAtom = 6450,
};
// Order words for the rows MakeDomeAtoms builds itself: the distance row takes the time group, the
// others the scene group.
constexpr UInt32 kSceneGroup = 7;
constexpr UInt32 kTimeGroup = 8;
// Titles and prefixes of the rows.
constexpr SInt16 kGazePrefixStrings = 10013;
constexpr SInt16 kDeclinationPrefixItem = 1;
constexpr SInt16 kRightAscensionPrefixItem = 2;
constexpr SInt16 kAltitudePrefixItem = 11;
constexpr SInt16 kAzimuthPrefixItem = 12;
constexpr SInt16 kSceneTitleStrings = 10100;
constexpr SInt16 kLimitingMagnitudeTitleItem = 11;
constexpr SInt16 kDistanceTitleStrings = 10007;
constexpr SInt16 kDistanceTitleItem = 69;

// Rows of the location and the time go into the same list.
class Collector : public TLocationInfoAtoms, public TTimeInfoAtoms {
 public:
  // Keeps a reference to the caller's list, so the list must outlive the collector; rows are
  // appended in the order the callbacks arrive.
  explicit Collector(std::vector<std::unique_ptr<TInfoAtom>>& atoms) : fAtoms(atoms) {}
  void AppendLocationAtom(UInt32 type, UInt32 order, const LStr255& title, TLocation* location) override {
    fAtoms.push_back(std::make_unique<TLocationAtom>(type, order, title, location));
  }
  void AppendStaticAtom(UInt32 type, UInt32 order, const LStr255& title, const LStr255& text) override {
    fAtoms.push_back(std::make_unique<TStaticAtom>(type, order, title, text));
  }
  void AppendSceneAtom(UInt32 type, UInt32 order, const LStr255& title) override {
    fAtoms.push_back(std::make_unique<TSceneAtom>(type, order, title));
  }

 private:
  std::vector<std::unique_ptr<TInfoAtom>>& fAtoms;
};

// "prefix: " when the prefix has a text.
LStr255 Prefix(SInt16 item, bool colon) {
  LStr255 text(kGazePrefixStrings, item);
  // An empty prefix stays empty, so its row starts with the value and not with a stray colon.
  if (colon && text.Length() > 0) text.Append(": ");
  return text;
}

}  // namespace

// Appends to the list without clearing it, and the order of the blocks below is the order of the
// rows. Without a situation the location, time and distance rows are left out; without a projector
// the gaze rows are.
void TInfoLayer::MakeDomeAtoms(TScene* scene, std::vector<std::unique_ptr<TInfoAtom>>& atoms) {
  Collector collector(atoms);
  TSituation* situation = GetSituation();
  if (situation != nullptr) {
    // The location gets this layer for its switches and formats and hands its rows back through
    // the collector. The time gets null in the layer's place, so its two switches go along as
    // arguments.
    if (TLocation* location = situation->GetLocation()) location->DisplayInfo(this, &collector);
    if (TFlowingTime* time = situation->GetTime())
      time->DisplayInfo(nullptr, fInfoOptions->fShowJulianDate, fInfoOptions->fShowUniversalTime, &collector);
  }
  if (fInfoOptions->fShowLimitingMagnitude)
    atoms.push_back(std::make_unique<TSceneAtom>(kLimitingMagnitudeAtom, kSceneGroup,
                                                 LStr255(kSceneTitleStrings, kLimitingMagnitudeTitleItem)));
  TProjector* projector = TDocumentSceneServices::Get().GetProjectorOfScene(scene);
  if (fInfoOptions->fShowAltAz && projector != nullptr) {
    TPolar altAz;
    projector->GetGazePolarAltAz(altAz);
    LStr255 value, widest;
    LStr255 text = Prefix(kAltitudePrefixItem, true);
    UStrings::Dec2String(altAz.theta, value, 0);
    UStrings::Dec2StringMax(widest);
    // The probe is the prefix plus the longest value text, so it does not change with the gaze. It
    // must be copied before the real value is appended, or it would hold both values.
    LStr255 probe = text;
    probe.Append(widest);
    text.Append(value);
    // The azimuth row has to follow directly, because the text block puts the altitude on one line
    // with the row after it.
    atoms.push_back(std::make_unique<TStaticAtom>(kAltitudeAtom, kSceneGroup, LStr255(), text));
    atoms.back()->SetMaxString(probe);
    // The azimuth as an angle from the north through the east, as the flat line shows it.
    text = Prefix(kAzimuthPrefixItem, true);
    // The polar angle grows from north through west, so it is subtracted from a full turn: a gaze
    // due east has phi 3π/2 and gives π/2, or 90 degrees. A phi of 0 is passed on as 2π, not 0.
    UStrings::Azimuth2String(2.0 * M_PI - altAz.phi, value, 0);
    UStrings::RA2StringMax(widest);
    probe = text;
    probe.Append(widest);
    text.Append(value);
    atoms.push_back(std::make_unique<TStaticAtom>(kAzimuthAtom, kSceneGroup, LStr255(), text));
    atoms.back()->SetMaxString(probe);
  }
  if (fInfoOptions->fShowFieldOfView)
    atoms.push_back(std::make_unique<TSceneAtom>(kFieldOfViewAtom, kSceneGroup, LStr255()));
  if (fInfoOptions->fShowRADec && projector != nullptr) {
    TPolar raDec;
    projector->GetGazePolarRaDec(raDec);
    LStr255 value, widest;
    LStr255 text = Prefix(kRightAscensionPrefixItem, false);
    LStr255 probe = text;
    UStrings::RA2String(raDec.phi, value, 0);
    UStrings::RA2StringMax(widest);
    probe.Append(widest);
    // Room for the gap before the declination, which shares this line; the text itself gets no
    // trailing space.
    probe.Append(" ");
    text.Append(value);
    // Keep the declination row directly after this one, since the right ascension shares its line
    // with whatever row comes next.
    atoms.push_back(std::make_unique<TStaticAtom>(kRightAscensionAtom, kSceneGroup, LStr255(), text));
    atoms.back()->SetMaxString(probe);
    text = Prefix(kDeclinationPrefixItem, false);
    probe = text;
    UStrings::Dec2String(raDec.theta, value, 0);
    UStrings::Dec2StringMax(widest);
    probe.Append(widest);
    text.Append(value);
    atoms.push_back(std::make_unique<TStaticAtom>(kDeclinationAtom, kSceneGroup, LStr255(), text));
    atoms.back()->SetMaxString(probe);
  }
  if (fInfoOptions->fShowDistances && situation != nullptr && situation->GetLocation() != nullptr) {
    LStr255 value;
    // The location gives its distance in astronomical units; the product is in metres.
    UStrings::Distance2String(situation->GetLocation()->GetDistanceFromSun() * kMetresPerAU, 3, value,
                              kAutomaticDistanceUnit, 1);
    atoms.push_back(std::make_unique<TStaticAtom>(kDistanceFromSunAtom, kTimeGroup,
                                                  LStr255(kDistanceTitleStrings, kDistanceTitleItem), value));
  }
}

// Builds the rows anew for each call and owns them until the drawing is done; every copy on a
// spherical screen is drawn from the same list.
void TInfoLayer::DrawLayerForDome(TScene* scene) {
  if (!IsRenderMachine()) return;
  std::vector<std::unique_ptr<TInfoAtom>> atoms;
  MakeDomeAtoms(scene, atoms);
  if (atoms.empty()) return;
  const RGBColor colour = fInfoOptions->GetLabelColour();
  const double alpha = fInfoOptions->GetLayerOnSetting().GetFadeLevel();
  const TProduct* product = TProduct::GetProduct(true);
  // With no product the screen counts as flat. The point and angle are then mere fillers, as the
  // corner decides the place.
  if (product == nullptr || !product->HasSphericalScreen()) {
    DrawDomeBlock(scene, atoms, colour, alpha, FPoint(), 0.0, fInfoOptions->fCorner);
    return;
  }
  // With zero or fewer copies the loop never runs, so the division by the count below is never
  // reached with zero.
  const int copies = fInfoOptions->fDomeCopies;
  for (int i = 0; i < copies; ++i) {
    // Spaces the copies evenly, with longitude falling as i grows: four copies and a start of 0
    // give π, π/2, 0 and -π/2.
    const double longitude = M_PI - (i * 2.0 * M_PI / copies + fInfoOptions->fDomeStartAzimuth);
    // The altitude option is in degrees and is converted here; 30 becomes about 0.524 radians.
    const TCartesian onSphere(TPolar(longitude, fInfoOptions->fDomeAltitude * kRadiansPerDegree, 1.0));
    FPoint where;
    TSkyDrawingServices::Get().SecondGazeSphere2Window(scene, onSphere, where);
    // The angle is worked out from the window point, so the point must be found first.
    DrawDomeBlock(scene, atoms, colour, alpha, where, TAngledStringDrawer::GetStringAngleForDome(scene, where), -1);
  }
}

void TInfoLayer::DrawDomeBlock(TScene* scene, const std::vector<std::unique_ptr<TInfoAtom>>& atoms,
                               const RGBColor& colour, double alpha, FPoint where, double angle, SInt16 corner) {
  // The selections' dome text block: the rows laid out as one block (the altitude and the
  // right ascension share their line with the row after them), turned by the angle, and on
  // a spherical screen rendered off screen and mapped onto the dome.
  TArray<TInfoAtom*> rows;  // borrowed
  // The pointers keep the order of the list and are valid only while the caller holds the atoms.
  for (const auto& atom : atoms) rows.AddItem(atom.get());
  TOpenGLColour textColour(&colour);
  // Fades the colour itself as well as its alpha: at a fade level of 0.5 a component of 0.8
  // becomes 0.4. Alpha is set afterwards so that it ends up as exactly the fade level.
  textColour.MultByFactor(float(alpha));
  textColour.alpha = float(alpha);
  // Made on the first call and kept for the program's life, so the pointer to it stays valid when
  // the options name no font.
  static TFontFace sDefaultFont;
  TFontFace* font = fInfoOptions->GetLabelFont();
  if (font == nullptr) font = &sDefaultFont;
  if (corner >= 0)
    TSelection::DrawOnscreenInfoTextForDome(scene, angle, textColour, font, &rows, short(corner));
  else
    TSelection::DrawOnscreenInfoTextForDome(scene, angle, textColour, font, &rows, where);
}
