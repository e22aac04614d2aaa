/*
 * Lets scripts read and drive a sky window through four-character property codes and numbered
 * events. Values arrive as words, are parsed here, and become value lists, selections, commands or
 * messages for the situation, the scene, the window or its toolbar. Each public call first tests
 * whether the application is still deferring documents: the reading calls then refuse, while
 * SetProperty and HandleEvent return noErr and do nothing. The scene and situation are looked up
 * afresh on each call, so the object keeps no state but its window reference.
 */
#include "app/TSkyWindowScripting.h"

#include <cmath>
#include <cstdio>
#include <memory>

#include "app/TApplicationScripting.h"
#include "app/TSkyWindow.h"
#include "app/TXApplication.h"
#include "document/TSituation.h"
#include "bodies/TDynamicPlanet.h"
#include "foundation/files/LFile.h"
#include "foundation/geometry/MathUtilities.h"
#include "foundation/geometry/TCartesian.h"
#include "foundation/geometry/TPolar.h"
#include "foundation/strings/LString.h"
#include "foundation/system/TMessage.h"
#include "foundation/valuelists/TValueList.h"
#include "layers/solar_system/TPlanetSelection.h"
#include "location/TPlanetLocation.h"
#include "location/TStationaryLocation.h"
#include "projection/SceneValueListKeys.h"
#include "projection/TProjector.h"
#include "render/LWindow.h"
#include "scene/TScene.h"
#include "selection/TSpotSelection.h"
#include "time/OstrelDateTimeRec.h"
#include "time/TFlowingTime.h"
#include "time/TTimeStep.h"

namespace {

constexpr OSType kAnimating = 'pAni', kJulianDate = 'pJul', kDate = 'pDat', kFlow = 'pFlo', kFlowRate = 'pFRa',
                 kOrientation = 'pOri', kTimeControl = 'pTim', kPlace = 'pLoc', kAltAz = 'pAAz', kXYZ = 'pXYZ';
constexpr OSType kObjectParameter = 'Obje', kPlanetParameter = 'plan', kTimeParameter = 'Time',
                 kSituationParameter = 'Situ';
// Change-list keys: the view's (string list 10086) and the situation's (10087).
using scenekeys::kCrossFadeKey;
constexpr short kViewKeys = scenekeys::kSceneKeys;
constexpr CommandT kFirstOrientationCommand = 4805;
constexpr SInt32 kFirstTimeControlMessage = 6140;
constexpr short kUndoTexts = 11000;
constexpr short kFlowRateUndoItem = 20, kPlaceUndoItem = 46, kLookUndoItem = 50;
constexpr short kTimeStepKeys = 10090, kTimeStepKey = 7;
constexpr UInt8 kOnABody = 1;
constexpr double kJulianDateOf1904 = 2416480.5;  // 1904 January 1, 0h
// The lock of a found object: undo item 8, no zoom.
constexpr short kFindUndoItem = 8;

bool Deferred() {
  TXApplication* application = GetXApplication();
  // No application object counts as deferring too, so the code past this test can rely on there
  // being one.
  return application == nullptr || application->IsDeferringNewDocuments();
}

bool ReadInteger(const std::vector<std::string>& words, SInt32& out) {
  double value = 0.0;
  // The range is tested before the cast, since converting a double that does not fit into an
  // integer is undefined. A value of 2.0 passes as 2, while 2.5 fails; on failure the output keeps
  // its old value.
  if (!ScriptNumber(words, value) || value != std::floor(value) || std::fabs(value) > 2147483647.0) return false;
  out = SInt32(value);
  return true;
}

// The words as doubles; false at the first that is not one.
bool ReadNumbers(const std::vector<std::string>& words, std::vector<double>& out) {
  // On failure the numbers before the bad word stay in the list, so callers must discard it. No
  // words at all count as success with an empty list, which is why the callers look at the size
  // themselves.
  out.clear();
  for (const std::string& word : words) {
    double value = 0.0;
    if (!ScriptWordNumber(word, value)) return false;
    out.push_back(value);
  }
  return true;
}

const TSkyWindowScripting::Parameter* Find(const std::vector<TSkyWindowScripting::Parameter>& parameters,
                                           OSType keyword) {
  // With a repeated keyword the first one wins. The result points into the caller's vector and is
  // good as long as that is unchanged.
  for (const auto& parameter : parameters)
    if (parameter.keyword == keyword) return &parameter;
  return nullptr;
}

// An object's name: the parameter's words joined, at most 255 bytes; empty for none.
LStr255 ObjectName(const TSkyWindowScripting::Parameter* parameter) {
  if (parameter == nullptr) return LStr255();
  std::string name;
  for (const std::string& word : parameter->words) name += (name.empty() ? "" : " ") + word;
  if (name.size() > 255) name.resize(255);
  return LStr255(name.c_str());
}

}  // namespace

bool TSkyWindowScripting::Deferring() const { return Deferred(); }

TScene* TSkyWindowScripting::Scene() const { return fWindow.GetScene(); }

TSituation* TSkyWindowScripting::Situation() const {
  TScene* scene = Scene();
  return scene != nullptr ? scene->GetSituation() : nullptr;
}

bool TSkyWindowScripting::PropertyExists(OSType property) const {
  if (Deferring()) return false;
  // These are the same properties that SetProperty has cases for; a new settable property belongs
  // in both places.
  switch (property) {
    case kJulianDate:
    case kOrientation:
    case kTimeControl:
    case kXYZ:
    case kPlace:
    case kDate:
    case kFlowRate:
    case kFlow:
    case kAltAz: return true;
    default: return false;
  }
}

OSErr TSkyWindowScripting::GetProperty(OSType property, std::string& out) const {
  if (Deferring()) return kScriptUnknownObjectType;
  if (property == kAnimating && Scene() != nullptr) {
    out = Scene()->IsAnimating() ? "true" : "false";
    return noErr;
  }
  return kScriptUnknownObjectType;
}

OSErr TSkyWindowScripting::ReadView(const std::string& what, std::string& out) const {
  if (Deferring()) return kScriptUnknownObjectType;
  TScene* scene = Scene();
  TSituation* situation = Situation();
  TProjector* projector = scene != nullptr ? scene->GetProjector() : nullptr;
  // Checked before the name is looked at, so each reading needs both objects, even one that uses a
  // single one. The output string is written at the end, and a failed call leaves it alone.
  if (projector == nullptr || situation == nullptr) return kScriptUnknownObjectType;
  char text[96];
  if (what == "gaze" || what == "radec") {
    TPolar gaze;
    if (what == "gaze") projector->GetGazePolarAltAz(gaze);
    else projector->GetGazePolarRaDec(gaze);
    // The local frame's longitude runs the other way round from the compass azimuth.
    double longitude = gaze.phi * kDegreesPerRadian;
    // A local longitude of 90 becomes azimuth 270; a longitude of 0 gives 360, which the remainder
    // folds back to 0. The altitude is printed first for the gaze, the right ascension first for
    // the other form.
    if (what == "gaze") longitude = std::fmod(360.0 - longitude, 360.0);
    if (what == "gaze") std::snprintf(text, sizeof text, "%.9g %.9g", gaze.theta * kDegreesPerRadian, longitude);
    else std::snprintf(text, sizeof text, "%.9g %.9g", longitude, gaze.theta * kDegreesPerRadian);
  } else if (what == "time") {
    if (situation->GetTime() == nullptr) return kScriptUnknownObjectType;
    // Fixed decimals are needed here: a present-day Julian date has seven digits before the point,
    // so the nine significant digits used elsewhere would leave two decimals, steps of about 14
    // minutes.
    std::snprintf(text, sizeof text, "%.9f", situation->GetTime()->GetJulianDate());
  } else if (what == "field") {
    double width = 0.0, height = 0.0;
    projector->GetFieldOfView(width, height, true);
    std::snprintf(text, sizeof text, "%.9g %.9g", width * kDegreesPerRadian, height * kDegreesPerRadian);
  } else {
    return kScriptUnknownObjectType;
  }
  out = text;
  return noErr;
}

OSErr TSkyWindowScripting::SetProperty(OSType property, const std::vector<std::string>& value) {
  if (Deferring()) return noErr;
  TScene* scene = Scene();
  TSituation* situation = Situation();
  // Each case parses its value before it looks at the scene or situation. A value of the wrong
  // type therefore fails even when there is nothing to change, and a good value that cannot be
  // applied returns noErr.
  switch (property) {
    case kJulianDate: {
      double date = 0.0;
      if (!ScriptNumber(value, date)) return kScriptCoercionFailed;
      if (situation != nullptr) TFlowingTime::SetJulianDateViaValueList(situation, date, false);
      return noErr;
    }
    case kFlow: {
      SInt32 n = 0;
      if (!ReadInteger(value, n)) return kScriptCoercionFailed;
      // The table translates the script's numbers into FlowT values, so the scripts do not depend
      // on the enumeration's order. Integers outside 0 to 2 are ignored without an error.
      const FlowT flows[] = {kFlowBackward, kFlowForward, kFlowStopped};
      if (n >= 0 && n <= 2 && situation != nullptr) TFlowingTime::SetFlowViaValueList(situation, flows[n], nullptr);
      return noErr;
    }
    case kFlowRate: {
      SInt32 n = 0;
      // A negative rate is refused as a wrong value; the direction of time has its own property,
      // kFlow.
      if (!ReadInteger(value, n) || n < 0) return kScriptCoercionFailed;
      if (situation == nullptr || situation->GetTime() == nullptr) return noErr;
      TTimeStep step;
      // The number is a multiple of real time: 60 makes a minute pass in the sky for each second.
      step.SetRealtime(double(n));
      TValueList* change = new TValueList(1, 2);
      step.WriteToValueList(change, LStr255(kTimeStepKeys, kTimeStepKey), LStr255());
      // The undo needs the time's state from before the change, so it is written out before the
      // change is executed.
      auto previous = std::make_unique<TValueList>(1, 2);
      situation->GetTime()->WriteToValueList(previous.get());
      situation->ExecuteValueListWithUndo(change, kUndoTexts, kFlowRateUndoItem, false, false, previous.get());
      return noErr;
    }
    case kOrientation: {
      SInt32 n = 0;
      if (!ReadInteger(value, n)) return kScriptCoercionFailed;
      // The value 2, for example, sends command 4807.
      if (situation != nullptr && n >= 0 && n <= 4) situation->ObeyCommand(kFirstOrientationCommand + n, nullptr);
      return noErr;
    }
    case kTimeControl: {
      SInt32 n = 0;
      if (!ReadInteger(value, n)) return kScriptCoercionFailed;
      if (scene != nullptr) {
        // The toolbar is held as a plain pane, so the cast finds out whether it can listen; a
        // missing toolbar gives null as well and the request is dropped. The message lives on the
        // stack and is valid during the call alone.
        if (auto* toolbar = dynamic_cast<LListener*>(fWindow.GetToolbarPane())) {
          const TMessage message(kFirstTimeControlMessage + n, 0);
          toolbar->ListenToMessage(&message);
        }
      }
      return noErr;
    }
    case kPlace: {
      std::vector<double> numbers;
      if (!ReadNumbers(value, numbers)) return kScriptCoercionFailed;
      if (numbers.size() != 2 || situation == nullptr || situation->GetLocation() == nullptr) return noErr;
      // The new position is set on a clone, so the window's current location stays as it was until
      // the undoable change replaces it.
      std::unique_ptr<TLocation> clone(situation->GetLocation()->Clone());
      auto* place = dynamic_cast<TPlanetLocation*>(clone.get());
      if (place == nullptr || place->GetLocationKind() != kOnABody) {
        // The clone is given up through its own Release. The unique_ptr has to let go of it first,
        // or it would delete the object as well.
        if (clone) clone.release()->Release();
        return noErr;
      }
      // The script gives latitude before longitude, while TPolar takes the longitude first. For 45
      // and 10 degrees the longitude is 0.1745 and the latitude 0.7854 radians.
      const TPolar direction(numbers[1] * kRadiansPerDegree, numbers[0] * kRadiansPerDegree, 1.0);
      place->SetSurfaceLocation(TCartesian(direction));
      situation->SetLocationViaValueList(clone.release(), false, true, nullptr, false, true, kUndoTexts,
                                         kPlaceUndoItem);
      return noErr;
    }
    case kAltAz: {
      std::vector<double> numbers;
      if (!ReadNumbers(value, numbers)) return kScriptCoercionFailed;
      if (numbers.size() != 2 || scene == nullptr) return noErr;
      // The compass azimuth runs against the local longitude, the same reversal as in ReadView:
      // azimuth 90 becomes longitude 270 degrees, and the altitude comes first in the script's
      // pair.
      const TPolar direction(2.0 * M_PI - numbers[1] * kRadiansPerDegree, numbers[0] * kRadiansPerDegree, 1.0);
      // Going through Cartesian coordinates brings the angles to one normal form; azimuth 0, for
      // example, gives a full turn above, which is the same direction as 0.
      const TPolar normalised{TCartesian(direction)};
      scene->SetLockedViaValueList(new TSpotSelection(normalised, kLocalCoordinates, -1.0, -1.0), kZoomStateKeep,
                                   false, false, false, false, false, true, kUndoTexts, kLookUndoItem);
      return noErr;
    }
    case kXYZ: {
      std::vector<double> numbers;
      if (!ReadNumbers(value, numbers)) return kScriptCoercionFailed;
      if (situation == nullptr || situation->GetLocation() == nullptr) return noErr;
      numbers.resize(3, 0.0);  // missing items are 0; a fourth is not used
      // The switch is made just when the observer is not yet at a fixed place in space. The
      // location is then fetched again, because an earlier pointer could refer to the one that was
      // replaced.
      if (dynamic_cast<TStationaryLocation*>(situation->GetLocation()) == nullptr)
        situation->SwitchLocationToFixed(false, false, 32767, 32767);
      if (auto* fixed = dynamic_cast<TStationaryLocation*>(situation->GetLocation()))
        fixed->SetHelio(kEclipticCoordinates, TCartesian(numbers[0], numbers[1], numbers[2]));
      return noErr;
    }
    case kDate: {
      // A long date-time: seconds since 1904 January 1, 0h. Its calendar fields (read as
      // universal time) are taken as the civil time of the observer's place on a body.
      double seconds = 0.0;
      if (!ScriptNumber(value, seconds) || std::fabs(seconds) > 1e15) return kScriptCoercionFailed;
      // Without a situation the place is null too, so the test below also protects the use of the
      // situation further down.
      auto* place = situation != nullptr ? dynamic_cast<TPlanetLocation*>(situation->GetLocation()) : nullptr;
      if (place == nullptr || place->GetLocationKind() != kOnABody) return noErr;
      OstrelDateTimeRec date;
      // For example, 86400 seconds gives 2416481.5, which is 1904 January 2, 0h. Civil2Julian then
      // reads those calendar fields as local civil time, so the same number gives different
      // instants at different places.
      jd_to_cal2(kJulianDateOf1904 + seconds / 86400.0, date);
      if (date.year == 0) return noErr;
      TFlowingTime::SetJulianDateViaValueList(situation, place->Civil2Julian(date), false);
      return noErr;
    }
    default: return kScriptUnknownObjectType;
  }
}

OSErr TSkyWindowScripting::HandleEvent(SInt32 eventNumber, const std::vector<Parameter>& parameters) {
  if (Deferring()) return noErr;
  TScene* scene = Scene();
  TSituation* situation = Situation();
  if (scene == nullptr || situation == nullptr) return noErr;
  // Builds a selection from the planet parameter, or null when the parameter is missing, is not an
  // integer or is not above zero. The events below take null as nothing to do and return noErr.
  auto planet = [&]() -> std::unique_ptr<TPlanetSelection> {
    const Parameter* p = Find(parameters, kPlanetParameter);
    SInt32 id = 0;
    if (p == nullptr || !ReadInteger(p->words, id) || id <= 0) return nullptr;
    return std::make_unique<TPlanetSelection>(PlanetID(id));
  };
  // The selection made from the name belongs to the caller of this lambda; the scene is lent it
  // for the call, and it is destroyed when the event is done.
  auto named = [&]() -> std::unique_ptr<TSelection> {
    const LStr255 name = ObjectName(Find(parameters, kObjectParameter));
    if (name.Length() == 0) return nullptr;
    return std::unique_ptr<TSelection>(TSelection::CreateSelectionFromName(name, situation, kAnyObjectType));
  };
  const bool panToFound = GetXApplication() != nullptr && GetXApplication()->GetPreferences().panToFoundObject;
  switch (eventNumber) {
    case 4009:
      if (auto found = named()) scene->LockSelectionUndoable(found.get(), kFindUndoItem, kZoomStateKeep, panToFound, 0, 0, 1);
      return noErr;
    case 4015:
      if (auto body = planet()) body->DoGoThere(scene);
      return noErr;
    case 4490:
    case 4491:
    case 8100:
    // In this group and the next two the event number is passed on as the command number, so what
    // differs between them is who obeys: the window, the scene or the situation.
    case 8101: fWindow.ObeyCommand(eventNumber, nullptr); return noErr;
    case 4500:
    case 4509:
    case 5809:
    case 5810:
    case 5812:
    case 6100:
    case 6101:
    case 6103:
    case 6104:
    case 6111:
    case 6112:
    case 6113:
    case 6114:
    case 6130: scene->ObeyCommand(eventNumber, nullptr); return noErr;
    case 5001:
    case 5002:
    case 5110: situation->ObeyCommand(eventNumber, nullptr); return noErr;
    case 6140: {
      // Does what setting the kTimeControl property does, except that a missing or wrong number is
      // ignored here instead of failing.
      const Parameter* p = Find(parameters, kTimeParameter);
      SInt32 n = 0;
      if (p == nullptr || !ReadInteger(p->words, n)) return noErr;
      if (auto* toolbar = dynamic_cast<LListener*>(fWindow.GetToolbarPane())) {
        const TMessage message(kFirstTimeControlMessage + n, 0);
        toolbar->ListenToMessage(&message);
      }
      return noErr;
    }
    case 4040: {
      // A stored situation read into the window, its changes cross-faded over the user's
      // transition time.
      const Parameter* p = Find(parameters, kSituationParameter);
      if (p == nullptr || p->words.empty()) return noErr;
      std::string path;
      // A path with spaces comes as several words and is put together again with single spaces.
      for (const std::string& word : p->words) path += (path.empty() ? "" : " ") + word;
      LFile file(path);
      TValueList* list = nullptr;
      // Reading the file can throw; the exception is stopped here, and the script gets the same
      // coercion error as for a file that yields no list.
      try {
        list = TValueList::File2ValueList(file, true);
      } catch (...) {
        return kScriptCoercionFailed;
      }
      if (list == nullptr) return kScriptCoercionFailed;
      const double transition = GetXApplication() != nullptr ? GetXApplication()->GetPreferences().transitionDuration : 0.0;
      // The transition time has to be in the list before it is executed, as the list is what
      // carries it to the view.
      list->SetDouble(kViewKeys, kCrossFadeKey, transition, 1, 18, false);
      situation->ExecuteValueList(list, false, true, true);
      return noErr;
    }
    case 5124:
    case 5125: {
      auto body = planet();
      if (!body) return noErr;
      TValueList* list = new TValueList(1, 2);
      // Other selections stay, since clearing is off. The remove flag tells the two events apart:
      // 5124 takes the body out of the selection, 5125 puts it in. The count of 1 goes with the
      // index 1 under which the body is written.
      list->SetBoolean(kChangeKeys, kClearSelectionsKey, false, false);
      list->SetBoolean(kChangeKeys, kRemoveSelectionsKey, eventNumber == 5124, false);
      list->SetInt32(kChangeKeys, kSelectionCountKey, 1, false);
      body->WriteToValueList(list, 1);
      situation->ExecuteValueList(list, true, false, true);
      return noErr;
    }
    case 10300:
    case 10301: {
      auto body = planet();
      // Null when there is no valid planet number or the situation yields no such planet; both end
      // the event quietly.
      TDynamicPlanet* dynamic = body ? body->GetPlanet(situation) : nullptr;
      if (dynamic == nullptr) return noErr;
      TValueList* list = new TValueList(1, 2);
      list->SetBoolean(kChangeKeys, kReadBodyPartKey, true, false);
      list->SetBoolean(kChangeKeys, kClearOrbitsAndPathsKey, false, false);
      // Event 10300 turns the orbit on and 10301 turns it off. The two paths are written with the
      // values they have now, so that switching the orbit leaves them as they are.
      dynamic->WritePassedOrbitsAndPathsToValueList(list, eventNumber == 10300, dynamic->GetCelestialPath(false),
                                                    dynamic->GetLocalPath(false));
      situation->ExecuteValueList(list, true, false, true);
      return noErr;
    }
    case 8400: scene->SpaceBarPressed(); return noErr;
    case 8401:
      if (auto found = named()) found->DoGoThere(scene);
      return noErr;
    case 8402:
      if (auto body = planet()) scene->LockSelectionUndoable(body.get(), kFindUndoItem, kZoomStateKeep, panToFound, 0, 0, 1);
      return noErr;
    // Tells the caller that the number is unknown here, unlike noErr, which also covers events
    // that were recognised but had nothing to act on.
    default: return kScriptEventNotHandled;
  }
}
