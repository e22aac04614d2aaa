#include "plugins/TPluginLayer.h"

#include <cmath>
#include <cstring>
#include <numbers>

#include "foundation/geometry/MathUtilities.h"
#include "foundation/geometry/TCartesian.h"
#include "foundation/geometry/TPolar.h"
#include "foundation/geometry/VRect.h"
#include "foundation/strings/LString.h"
#include "document/TSituation.h"
#include "layers/background/TIndicatorBase.h"
#include "layers/background/TInfoLH.h"
#include "layers/background/TInfoLayer.h"
#include "plugins/TPlugin.h"
#include "plugins/TPluginLH.h"
#include "plugins/TPluginReferences.h"
#include "plugins/UPlugins.h"
#include "projection/TProjector.h"
#include "render/TOpenGLColour.h"
#include "render/TSceneServices.h"
#include "scene/TScene.h"

namespace {

// 16-bit colour components, carried in the record's signed fields and read back unsigned.
constexpr std::uint16_t kIndicatorRed = 45874, kIndicatorGreen = 6553, kIndicatorBlue = 6553;
constexpr std::int32_t kDefaultIndicatorKind = kIndicatorDetailEyepiece;

}  // namespace

TPluginLayer::TPluginLayer(TSituation* situation, TPluginLH* handler)
    : TLayer(situation, handler), fPluginHandler(handler) {}

void TPluginLayer::DrawLayer(TScene* scene, const VRect& frame, unsigned char flag) {
  TPlugin* plugin = fPluginHandler != nullptr ? fPluginHandler->GetPlugin() : nullptr;
  if (plugin == nullptr || scene == nullptr) return;
  SetContext(scene, flag);
  if (!ShouldDisplay(flag)) return;
  PDraw draw{};
  draw.frame = CVRect{std::int16_t(frame.top), std::int16_t(frame.left), std::int16_t(frame.bottom),
                      std::int16_t(frame.right)};
  draw.pass = flag;
  PGaze gaze{};
  UPlugins::FillInGazeRecord(scene, gaze);
  draw.azimuth = gaze.azimuth;
  draw.altitude = gaze.altitude;
  draw.pixelsPerRadian = gaze.pixelsPerRadian;
  draw.rightAscension = gaze.rightAscension;
  draw.declination = gaze.declination;
  draw.scene = PluginReferences().Reference(scene, TPluginReferences::kScene);
  draw.document = gaze.document;
  plugin->DoOperation(kCVDrawLayerOp, &draw);
  DrawIndicator(scene);
}

void TPluginLayer::DrawIndicator(TScene* scene) {
  TPlugin* plugin = fPluginHandler != nullptr ? fPluginHandler->GetPlugin() : nullptr;
  if (plugin == nullptr || scene == nullptr) return;
  PGaze gaze{};
  UPlugins::FillInGazeRecord(scene, gaze);
  // The indicators' labels read as the on-screen information does: its font, at the scene's
  // text scale, whatever font the layer drawn before left current.
  if (TSituation* situation = scene->GetSituation(); situation != nullptr) {
    if (auto* info = dynamic_cast<TInfoLayer*>(situation->FindLayer(kInfoLayerID)))
      info->SetFont(TSceneServices::Get().GetLabelScale(scene));
  }
  for (int asked = 0; asked < kMostIndicatorsAFrame; ++asked) {
    PIndicator indicator{};
    indicator.last = 1;
    indicator.rightAscension = gaze.rightAscension;
    indicator.declination = gaze.declination;
    indicator.extent1 = indicator.extent2 = kRadiansPerDegree;
    indicator.pixelsPerRadian = gaze.pixelsPerRadian;
    indicator.red = std::int16_t(kIndicatorRed);
    indicator.green = std::int16_t(kIndicatorGreen);
    indicator.blue = std::int16_t(kIndicatorBlue);
    indicator.document = gaze.document;
    indicator.kind = kDefaultIndicatorKind;
    plugin->DoOperation(kCVDrawIndicatorOp, &indicator);
    if (indicator.draw == 0) return;
    DrawDescribedIndicator(scene, indicator);
    if (indicator.last != 0) return;
  }
}

// The record is read as the plug-in interface lays it out (CorvantisPlugin.h), since that is
// what plug-ins are built against: a centre in right ascension and declination of date, two
// extents and an angle, and a kind from the equipment's indicator kinds. The other layout the
// scene's drawing was once described with (a kind byte 0-4 at its start, a longitude and
// latitude with a coordinate-system code at its end) matches no plug-in that can be written
// against that header, so it is not read; the drawing rules are the indicators' own (a circle
// too small to show is a cross with its label below).
void TPluginLayer::DrawDescribedIndicator(TScene* scene, const PIndicator& indicator) {
  TProjector* projector = scene->GetProjector();
  if (projector == nullptr) return;
  // The centre: right ascension and declination of date, into the view.
  TCartesian direction(TPolar(indicator.rightAscension, indicator.declination, 1.0));
  projector->CoordSphere2GazeSphereFloat(kJNowCoordinates, direction);
  FPoint centre;
  if (!projector->GazeSphere2Window(direction, centre)) return;
  LStr255 label;
  label.Assign(static_cast<ConstStringPtr>(indicator.label));
  const TOpenGLColour colour(float(std::uint16_t(indicator.red)) / 65535.0f,
                             float(std::uint16_t(indicator.green)) / 65535.0f,
                             float(std::uint16_t(indicator.blue)) / 65535.0f, 1.0f);
  switch (indicator.kind) {
    case kIndicatorDetailRectangle:
    case kIndicatorDetailCamera:
      TIndicatorBase::DrawRectangleIndicator(scene, centre, indicator.extent1, indicator.extent2, 0, indicator.angle,
                                             label, colour);
      break;
    case kIndicatorDetailTelrad:
    case kIndicatorDetailTelradFinder:
      TIndicatorBase::DrawTelradIndicator(scene, centre, label, colour);
      break;
    case kIndicatorDetailQuikFinder:
    case kIndicatorDetailQuikFinderFinder:
      TIndicatorBase::DrawRigelQuickfinder(scene, centre, label, colour);
      break;
    case kIndicatorDetailUser:
      TIndicatorBase::DrawCrosshairs(scene, centre, label, colour);
      break;
    default:  // circles: eyepieces, binoculars, other finders
      TIndicatorBase::DrawCircleIndicator(scene, centre, indicator.extent1, label, colour, 0);
      break;
  }
}
