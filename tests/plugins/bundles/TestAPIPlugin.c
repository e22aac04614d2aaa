/* The plug-in of the API tests and of the sky tour, built from the public header alone.
 *
 * A test hands it calls of the program's functions (TestAPISubmit); it makes them from its
 * next idle operation, or from its next post-draw operation (a time when state-changing
 * functions must refuse), and keeps each call's answer and outputs for TestAPIResults.
 *
 * With the tour on (TestAPITour, or CORVANTIS_TEST_TOUR set in the environment when it is
 * loaded) it tours the sky as a scripted show would: every few seconds of idle time it sets
 * the date, flies to the next planet and locks the view on it, then sets the field of view. */
#include <stdlib.h>
#include <string.h>

#include "plugins/api/CorvantisPlugin.h"
#include "tests/plugins/bundles/TestAPICalls.h"

#define EXPORTED __attribute__((visibility("default")))

static TestAPICall sCalls[TEST_API_MOST_CALLS];
static TestAPIResult sResults[TEST_API_MOST_CALLS];
static int32_t sCallCount;
static int32_t sWhen;      /* 0: next idle operation, 1: next post-draw operation */
static int32_t sDone = 1;  /* the calls were made */

static int32_t sTouring;
static int32_t sTourTicks;
static int32_t sTourStop;
static int32_t sTourStatus; /* the worst answer of the tour's calls */
static int32_t sTourStops;  /* stops made */

EXPORTED void TestAPISubmit(const TestAPICall* calls, int32_t count, int32_t when) {
  if (count > TEST_API_MOST_CALLS) count = TEST_API_MOST_CALLS;
  memcpy(sCalls, calls, sizeof(TestAPICall) * (size_t)count);
  sCallCount = count;
  sWhen = when;
  sDone = 0;
}

EXPORTED int32_t TestAPIDone(void) { return sDone; }

EXPORTED const TestAPIResult* TestAPIResults(void) { return sResults; }

EXPORTED void TestAPITour(int32_t on) {
  sTouring = on;
  sTourTicks = 0;
}

/* The stops made so far, and the worst answer among the tour's calls (0 when all succeeded). */
EXPORTED int32_t TestAPITourStops(int32_t* worstStatus) {
  if (worstStatus != NULL) *worstStatus = sTourStatus;
  return sTourStops;
}

static void SetPString(unsigned char* to, const char* text) {
  size_t length = strlen(text);
  to[0] = (unsigned char)length;
  memcpy(to + 1, text, length);
}

#define OUT(n, storage) ((call->nullMask & (1 << (n))) ? NULL : (storage))

static int32_t Make(const TestAPICall* call, TestAPIResult* r) {
  const uint32_t doc = call->document;
  const int32_t* i = call->ints;
  const double* d = call->reals;
  PCartesian vector = {d[0], d[1], d[2]};
  switch (call->function) {
    case kTA_GetTopDocumentRef:
      return cv_GetTopDocumentRef(OUT(0, &r->refs[0]));
    case kTA_Mathematical2RealWorldAzimuth:
      return cv_Mathematical2RealWorldAzimuth(d[0], OUT(0, &r->reals[0]));
    case kTA_RealWorldAzimuth2Mathematical:
      return cv_RealWorldAzimuth2Mathematical(d[0], OUT(0, &r->reals[0]));
    case kTA_QuitCV:
      return cv_QuitCV();
    case kTA_ExportBookmarks:
      return cv_ExportBookmarks();
    case kTA_ShowHideHRDiagram:
      return cv_ShowHideHRDiagram((uint8_t)i[0]);
    case kTA_NewWindow:
      return cv_NewWindow(OUT(0, &r->refs[0]));
    case kTA_OpenWindow:
      return cv_OpenWindow(OUT(0, &r->refs[0]), (int16_t)i[0], i[1], call->nullMask & 2 ? NULL : call->text1);
    case kTA_SaveWindow:
      return cv_SaveWindow(doc);
    case kTA_SaveAsWindow:
      return cv_SaveAsWindow(doc, (int16_t)i[0], i[1], OUT(0, call->text1));
    case kTA_CloseWindow:
      return cv_CloseWindow(doc);
    case kTA_GetWindowList:
      return cv_GetWindowList(OUT(0, r->refs), i[0], OUT(1, &r->ints[0]));
    case kTA_BringDocumentWindowToFront:
      return cv_BringDocumentWindowToFront(doc);
    case kTA_ShowHideWindow:
      return cv_ShowHideWindow(doc, (uint8_t)i[0]);
    case kTA_SetWindowContentRect: {
      CVRect rect = {(int16_t)i[0], (int16_t)i[1], (int16_t)i[2], (int16_t)i[3]};
      return cv_SetWindowContentRect(doc, rect);
    }
    case kTA_GetWindowSizeAndLocation:
      return cv_GetWindowSizeAndLocation(doc, (CVRect*)OUT(0, &r->ints[0]), (CVRect*)OUT(1, &r->ints[2]));
    case kTA_ShowHidePalettes:
      return cv_ShowHidePalettes((uint8_t)i[0]);
    case kTA_ScrollbarsOnOff:
      return cv_ScrollbarsOnOff(doc, (uint8_t)i[0]);
    case kTA_FullScreenMode:
      return cv_FullScreenMode(doc, i[0]);
    case kTA_GrabScreenshot: {
      void* picture = NULL;
      int32_t status = cv_GrabScreenshot(doc, (void**)OUT(0, &picture));
      r->ints[0] = picture != NULL;
      cv_DisposePicture(picture);
      return status;
    }
    case kTA_ImmediateUpdateWindow:
      return cv_ImmediateUpdateWindow(doc);
    case kTA_UseOtherSettings:
      return cv_UseOtherSettings(doc, (int16_t)i[0], i[1], OUT(0, call->text1));
    case kTA_SaveSettings:
      return cv_SaveSettings(doc, (int16_t)i[0], i[1], OUT(0, call->text1));
    case kTA_GetWindowSetting:
      r->text[0] = 0;
      return cv_GetWindowSetting(doc, call->text1, OUT(0, r->text));
    case kTA_SetWindowSetting:
      return cv_SetWindowSetting(doc, call->text1, call->text2);
    case kTA_SetFieldOfView:
      return cv_SetFieldOfView(doc, d[0]);
    case kTA_GetFieldOfView:
      return cv_GetFieldOfView(doc, OUT(0, &r->reals[0]));
    case kTA_SetFlip:
      return cv_SetFlip(doc, i[0]);
    case kTA_SetOrientation:
      return cv_SetOrientation(doc, i[0]);
    case kTA_GoHome:
      return cv_GoHome(doc);
    case kTA_GetWindowCentreCoords:
      return cv_GetWindowCentreCoords(doc, i[0], OUT(0, r->reals));
    case kTA_CentreWindowAtCoords:
      return cv_CentreWindowAtCoords(doc, i[0], vector, (uint8_t)i[1], (uint8_t)i[2], d[3]);
    case kTA_XYZToWindowPoint: {
      uint8_t visible = 99;
      int32_t status = cv_XYZToWindowPoint(doc, i[0], vector, OUT(0, &r->reals[0]), OUT(1, &r->reals[1]),
                                           OUT(2, &visible));
      r->ints[0] = visible;
      return status;
    }
    case kTA_WindowPointToXYZ: {
      uint8_t onSky = 99;
      int32_t status = cv_WindowPointToXYZ(doc, d[0], d[1], i[0], OUT(0, r->reals), OUT(1, &onSky));
      r->ints[0] = onSky;
      return status;
    }
    case kTA_SphericalToXYZ: {
      PSpherical spherical = {d[0], d[1], d[2]};
      return cv_SphericalToXYZ(spherical, OUT(0, r->reals));
    }
    case kTA_XYZToSpherical:
      return cv_XYZToSpherical(vector, OUT(0, r->reals));
    case kTA_CoordinateConversion:
      return cv_CoordinateConversion(doc, i[0], i[1], vector, OUT(0, r->reals));
    case kTA_GetPSelection:
      return cv_GetPSelection(doc, OUT(0, &r->selection));
    case kTA_CentreSelection:
      return cv_CentreSelection(doc, (uint8_t)i[0], (uint8_t)i[1]);
    case kTA_FindObject:
      return cv_FindObject(doc, OUT(1, call->text1), OUT(2, call->text2), OUT(0, &r->selection), (uint8_t)i[0],
                           (uint8_t)i[1], (uint8_t)i[2], (uint8_t)i[3]);
    case kTA_GetSelectionAtTime: {
      /* The record of the previous call's selection, at the date. */
      const TestAPIResult* previous = r - 1;
      return cv_GetSelectionAtTime(&previous->selection, d[0], OUT(0, &r->selection));
    }
    case kTA_GetObjectAtTime:
      return cv_GetObjectAtTime(call->text1, d[0], doc, OUT(0, &r->reals[0]), OUT(1, &r->reals[1]),
                                OUT(2, &r->reals[2]), OUT(3, &r->reals[3]));
    case kTA_GetFOVIndicators: {
      PFOVIndicator* list = NULL;
      int32_t count = TEST_API_UNTOUCHED;
      int32_t status = cv_GetFOVIndicators(OUT(0, &list), OUT(1, &count));
      r->ints[0] = count;
      r->ints[1] = list != NULL;
      if (list != NULL) {
        for (int32_t n = 0; n < count; ++n) {
          if (n < 4) {
            r->ints[2 + n] = list[n].kind;
            r->reals[n] = list[n].value1;
          }
          free(list[n].name);
          free(list[n].description);
        }
        free(list);
      }
      return status;
    }
    case kTA_GetCurrentTime:
      return cv_GetCurrentTime(doc, OUT(0, &r->reals[0]));
    case kTA_GetDeltaT:
      return cv_GetDeltaT(doc, OUT(0, &r->reals[0]));
    case kTA_SetCurrentTime:
      return cv_SetCurrentTime(doc, d[0]);
    case kTA_TimeFlowOneStep:
      return cv_TimeFlowOneStep(doc, (uint8_t)i[0]);
    case kTA_SetTimeFlowState:
      return cv_SetTimeFlowState(doc, i[0]);
    case kTA_SetTimeStep:
      return cv_SetTimeStep(doc, d[0]);
    case kTA_Civil2JulianTime:
      return cv_Civil2JulianTime(OUT(0, &r->reals[0]), i[0], (int16_t)i[1], (int16_t)i[2], (int16_t)i[3],
                                 (int16_t)i[4], (int16_t)i[5]);
    case kTA_Julian2CivilTime:
      return cv_Julian2CivilTime(d[0], OUT(0, &r->ints[0]), OUT(1, &r->ints[1]), OUT(2, &r->ints[2]),
                                 OUT(3, &r->ints[3]), OUT(4, &r->ints[4]), OUT(5, &r->ints[5]));
    case kTA_GetTimeZoneSeconds: {
      uint8_t daylight = 99;
      int32_t status = cv_GetTimeZoneSeconds(doc, OUT(0, &r->ints[0]), OUT(1, &daylight));
      r->ints[1] = daylight;
      return status;
    }
    case kTA_GetViewerLocationInfo: {
      uint8_t hovering = 99;
      int32_t status = cv_GetViewerLocationInfo(doc, OUT(0, &r->reals[0]), OUT(1, &r->reals[1]),
                                                OUT(2, &r->reals[2]), OUT(3, &r->ints[0]), OUT(4, &hovering));
      r->ints[1] = hovering;
      return status;
    }
    case kTA_SetViewerLocation:
      return cv_SetViewerLocation(doc, d[0], d[1], d[2], i[0]);
    case kTA_GetViewerHelioEcliptic:
      return cv_GetViewerHelioEcliptic(doc, OUT(0, r->reals));
    case kTA_GotoFixedLocation:
      return cv_GotoFixedLocation(doc);
    case kTA_GotoPlanet:
      return cv_GotoPlanet(doc, OUT(0, call->text1));
    case kTA_GotoPlanetCenter:
      return cv_GotoPlanetCenter(doc);
    case kTA_GetViewerPlanetName:
      memset(r->text, 'x', 8);
      r->text[0] = 7;
      return cv_GetViewerPlanetName(doc, OUT(0, r->text));
    default:
      return 999;
  }
}

static void MakeCalls(void) {
  for (int32_t n = 0; n < sCallCount; ++n) {
    TestAPIResult* r = &sResults[n];
    for (int k = 0; k < 8; ++k) {
      r->ints[k] = TEST_API_UNTOUCHED;
      r->refs[k] = (uint32_t)TEST_API_UNTOUCHED;
      r->reals[k] = TEST_API_UNTOUCHED;
    }
    if (sCalls[n].function != kTA_GetSelectionAtTime) memset(&r->selection, 0, sizeof r->selection);
    r->status = Make(&sCalls[n], r);
  }
  sCallCount = 0;
  sDone = 1;
}

static const char* const kTourPlanets[] = {"Mars", "Jupiter", "Saturn", "Venus", "Moon"};
/* The field of view (radians) each planet is shown at once the view has flown to it. */
static const double kTourFields[] = {0.0015, 0.004, 0.003, 0.002, 0.015};

static void Worst(int32_t status) {
  if (status < sTourStatus) sTourStatus = status;
}

/* One stop of the tour: the date, then the flight to the planet, locked on it. */
static void TourStop(void) {
  unsigned char name[256], layer[256];
  PSelection found;
  SetPString(name, kTourPlanets[sTourStop % 5]);
  SetPString(layer, "All");
  Worst(cv_SetCurrentTime(0, 2461000.5 + 30.0 * sTourStop));
  Worst(cv_FindObject(0, name, layer, &found, 1, 0, 1, 1));
  ++sTourStop;
  ++sTourStops;
}

/* Once there: the show's own field of view. */
static void TourZoom(void) { Worst(cv_SetFieldOfView(0, kTourFields[(sTourStop + 4) % 5])); }

EXPORTED int32_t DoOperation(int32_t operation, void* record) {
  switch (operation) {
    case kCVInitializeOp: {
      PInitialize* init = (PInitialize*)record;
      init->wantsIdle = 1;
      SetPString(init->aboutText, "About the Sky Tour Plug-in");
      if (getenv("CORVANTIS_TEST_TOUR") != NULL) sTouring = 1;
      break;
    }
    case kCVIdleOp:
      if (!sDone && sWhen == 0) MakeCalls();
      /* A stop every 4 seconds of idle time (operations every 0.1 s), the first at once; the
       * field of view 2.5 seconds after. */
      if (sTouring) {
        if (sTourTicks % 40 == 0) TourStop();
        if (sTourTicks % 40 == 25) TourZoom();
        ++sTourTicks;
      }
      break;
    case kCVPostDrawOp:
      if (!sDone && sWhen == 1) MakeCalls();
      break;
    default:
      break;
  }
  return 0;
}
