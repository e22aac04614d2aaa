/* The plug-in of the API tests and of the sky tour, built from the public header alone.
 *
 * A test hands it calls of the program's functions (TestAPISubmit); it makes them from its
 * next idle operation, or from its next post-draw operation (a time when state-changing
 * functions must refuse), and keeps each call's answer and outputs for TestAPIResults.
 *
 * With the tour on (TestAPITour, or CORVANTIS_TEST_TOUR set in the environment when it is
 * loaded) it tours the sky as a scripted show would: every few seconds of idle time it sets
 * the date, flies to the next planet and locks the view on it, then sets the field of view.
 *
 * It owns a layer of the sky. With its figure on (TestAPIFigure, or CORVANTIS_TEST_FIGURE set
 * in the environment) the layer draws, each frame, a constellation-like figure of its own
 * through the program's drawing functions: lines between J2000 places, a star of its own
 * colour at each corner and a label beside each. Its settings item (the plug-in's menu item)
 * switches the equatorial grid and the horizon, at its next idle operation. */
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

static int32_t sFigure;          /* the layer draws its figure */
static int32_t sFigureStatus;    /* the worst answer of the figure's calls in the last frame */
static int32_t sFigureFrames;    /* frames drawn with the figure */
static int32_t sToggleDisplay;   /* the settings item was chosen: switch at the next idle */
static int32_t sDisplayOn = 1;   /* what the settings item set the grid and horizon to last */

/* The figure: J2000 right ascensions and declinations in degrees, around Orion's belt. */
static const double kFigure[][2] = {{83.0, -0.3}, {84.0, -1.2}, {85.2, -1.9}, {88.8, 7.4}, {81.3, 6.3}};
static const char* const kFigureLabels[] = {"Alpha", "Beta", "Gamma", "Delta", "Epsilon"};

EXPORTED void TestAPISubmit(const TestAPICall* calls, int32_t count, int32_t when) {
  if (count > TEST_API_MOST_CALLS) count = TEST_API_MOST_CALLS;
  /* An empty list comes as a null array (an empty vector's data): memcpy takes no null. */
  if (calls == NULL || count < 0) count = 0;
  if (count > 0) memcpy(sCalls, calls, sizeof(TestAPICall) * (size_t)count);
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
    case kTA_TurnLayerOnOff:
      return cv_TurnLayerOnOff(doc, OUT(0, call->text1), (uint8_t)i[0], (uint8_t)i[1]);
    case kTA_TurnConstellationsOnOff:
      return cv_TurnConstellationsOnOff(doc, (uint8_t)i[0], i[1], (uint8_t)i[2]);
    case kTA_TurnGuidesOnOff:
      return cv_TurnGuidesOnOff(doc, i[0], i[1], (uint8_t)i[2]);
    case kTA_TurnHorizonOnOff:
      return cv_TurnHorizonOnOff(doc, (uint8_t)i[0], i[1]);
    case kTA_TurnDaylightOnOff:
      return cv_TurnDaylightOnOff(doc, (uint8_t)i[0]);
    case kTA_TurnOnscreenInfoOnOff:
      return cv_TurnOnscreenInfoOnOff(doc, (uint8_t)i[0], i[1], (uint8_t)i[2]);
    case kTA_TurnFeetOnOff:
      return cv_TurnFeetOnOff(doc, (uint8_t)i[0]);
    case kTA_AddImageToImageLayer: {
      /* A picture of the sky view, unless output 0 asks for none. */
      void* picture = NULL;
      if (!(call->nullMask & 1)) cv_GrabScreenshot(doc, &picture);
      PSpherical centre = {d[0], d[1], 1.0};
      int32_t status = cv_AddImageToImageLayer(picture, centre, d[2], d[3], d[4], call->text1, call->text2,
                                               call->text2, d[5], -999.0, i[0], (uint8_t)i[1], (uint8_t)i[2]);
      if (status != 0) cv_DisposePicture(picture);
      return status;
    }
    case kTA_XYZLineTo:
      return cv_XYZLineTo(doc, OUT(0, &d[0]), OUT(1, &d[3]), 1.0f, 0.0f, 0.0f, (float)i[0], (uint16_t)i[1]);
    case kTA_RaDecLineTo:
      return cv_RaDecLineTo(doc, d[0], d[1], d[2], d[3], 1.0f, 0.0f, 0.0f, (float)i[0], (uint16_t)i[1]);
    case kTA_PlotStar:
      return cv_PlotStar(doc, d[0], d[1], d[2], d[3]);
    case kTA_DrawString:
      return cv_DrawString((float)d[0], (float)d[1], (const char*)call->text1 + 1, 1.0f, 1.0f, 0.0f, i[0], i[1],
                           (call->nullMask & 1) ? NULL : (const char*)call->text2 + 1, (float)d[2]);
    case kTA_GetMaxMinSlewAltitude:
    case kTA_GetMaxMinSlewDeclination: {
      uint8_t on = 99;
      int32_t status = call->function == kTA_GetMaxMinSlewAltitude
                           ? cv_GetMaxMinSlewAltitude(OUT(0, &on), OUT(1, &r->reals[0]), OUT(2, &r->reals[1]))
                           : cv_GetMaxMinSlewDeclination(OUT(0, &on), OUT(1, &r->reals[0]), OUT(2, &r->reals[1]));
      r->ints[0] = on;
      return status;
    }
    case kTA_GetAreCoordinatesWithinUserSlewLimits: {
      PGaze place;
      uint8_t within = 99;
      int32_t status;
      memset(&place, 0, sizeof place);
      place.azimuth = d[0];
      place.altitude = d[1];
      place.rightAscension = d[2];
      place.declination = d[3];
      status = cv_GetAreCoordinatesWithinUserSlewLimits(place, (uint8_t)i[0], OUT(0, &within));
      r->ints[0] = within;
      return status;
    }
    case kTA_RefreshTelescopePanel:
      return cv_RefreshTelescopePanel();
    case kTA_SetPluginStatusText:
      return cv_SetPluginStatusText(OUT(0, call->text1), OUT(1, call->text2), d[0], d[1]);
    case kTA_SetFocuserTempInfo:
      return cv_SetFocuserTempInfo(d[0]);
    case kTA_SetFocuserProperties:
      return cv_SetFocuserProperties(i[0], i[1], i[2]);
    case kTA_SetFocuserPositionInfo:
      return cv_SetFocuserPositionInfo(i[0]);
    case kTA_GetCurrentDisplayedCoordinates:
      return cv_GetCurrentDisplayedCoordinates(OUT(0, &r->reals[0]), OUT(1, &r->reals[1]));
    case kTA_SetLastTelescopeProperties: {
      CVStringObject first, second;
      memset(&first, 0, sizeof first);
      memset(&second, 0, sizeof second);
      memcpy(first.storage, call->text1, 256);
      memcpy(second.storage, call->text2, 256);
      first.text = first.storage;
      second.text = second.storage;
      return cv_SetLastTelescopeProperties(OUT(0, &first), &second);
    }
    case kTA_GetLastTelescopeProperties: {
      static CVStringObject first, second;
      int32_t status = cv_GetLastTelescopeProperties(OUT(0, &first), &second);
      memcpy(r->text, first.text != NULL ? first.text : first.storage, 256);
      memcpy(r->selection.englishName, second.text != NULL ? second.text : second.storage, 256);
      return status;
    }
    case kTA_BuildDataFile:
      return cv_BuildDataFile((int16_t)i[0], i[1], OUT(0, call->text1), (int16_t)i[0], i[1], OUT(1, call->text2));
    case kTA_BuildUSNODataFiles:
      return cv_BuildUSNODataFiles(i[0]);
    case kTA_OpenURL: {
      /* text1 holds the address; i[2] > 0 makes it that long, of 'a's after the text. */
      static char address[1024];
      size_t length = call->text1[0];
      memcpy(address, call->text1 + 1, length);
      while ((int32_t)length < i[2] && length < sizeof address - 1) address[length++] = 'a';
      address[length] = 0;
      return cv_OpenURL(OUT(0, address), (uint8_t)i[0]);
    }
    case kTA_OpenGlimmerfeedLink: {
      PSelection object;
      memset(&object, 0, sizeof object);
      memcpy(object.englishName, call->text1, 256);
      return cv_OpenGlimmerfeedLink(OUT(0, &object));
    }
    case kTA_ExportSkyData:
      return cv_ExportSkyData((int16_t)i[0], i[1], OUT(0, call->text1));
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

EXPORTED void TestAPIFigure(int32_t on) { sFigure = on; }

/* Frames drawn with the figure, and the worst answer of the last frame's calls. */
EXPORTED int32_t TestAPIFigureFrames(int32_t* worstStatus) {
  if (worstStatus != NULL) *worstStatus = sFigureStatus;
  return sFigureFrames;
}

/* The settings item, as the user chooses it. */
EXPORTED void TestAPIToggleDisplay(void) { sToggleDisplay = 1; }

static void FigureWorst(int32_t status) {
  if (status < sFigureStatus) sFigureStatus = status;
}

static void DrawFigure(const PDraw* draw) {
  int n;
  sFigureStatus = 0;
  for (n = 0; n < 5; ++n) {
    const double* a = kFigure[n];
    const double* b = kFigure[(n + 1) % 5];
    FigureWorst(cv_RaDecLineTo(draw->document, a[0], a[1], b[0], b[1], 1.0f, 0.55f, 0.1f, 2.0f, 0xFFFF));
  }
  for (n = 0; n < 5; ++n) {
    PCartesian v;
    double h = 0, v2 = 0;
    uint8_t visible = 0;
    double spherical[3];
    PSpherical place = {kFigure[n][0] * 3.14159265358979 / 180.0, kFigure[n][1] * 3.14159265358979 / 180.0, 1.0};
    cv_SphericalToXYZ(place, spherical);
    v.x = spherical[0];
    v.y = spherical[1];
    v.z = spherical[2];
    if (cv_XYZToWindowPoint(draw->document, kCVSystemJ2000, v, &h, &v2, &visible) != 0 || !visible) continue;
    /* A red giant's colour: B-V 1.8, in millionths. */
    FigureWorst(cv_PlotStar(draw->document, h, v2, -4.0, 1800000.0));
    FigureWorst(cv_DrawString((float)h + 8.0f, (float)v2 - 8.0f, kFigureLabels[n], 1.0f, 0.55f, 0.1f, 14, 0, NULL,
                              0.0f));
  }
  ++sFigureFrames;
}

static void ToggleDisplay(void) {
  sDisplayOn = !sDisplayOn;
  cv_TurnGuidesOnOff(0, kCVGuidesEquatorial, kCVGuideGrid, (uint8_t)sDisplayOn);
  cv_TurnHorizonOnOff(0, (uint8_t)sDisplayOn, kCVHorizonOnly);
  sToggleDisplay = 0;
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
      init->wantsSettingsItem = 1;
      init->layerDrawingOrder = 99997;
      SetPString(init->aboutText, "About the Sky Tour Plug-in");
      SetPString(init->settingsText, "Sky Tour Grid and Horizon");
      if (getenv("CORVANTIS_TEST_TOUR") != NULL) sTouring = 1;
      if (getenv("CORVANTIS_TEST_FIGURE") != NULL) sFigure = 1;
      break;
    }
    case kCVIdleOp:
      if (!sDone && sWhen == 0) MakeCalls();
      if (sToggleDisplay) ToggleDisplay();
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
    case kCVDrawLayerOp:
      if (!sDone && sWhen == 2) MakeCalls();
      if (sFigure) DrawFigure((const PDraw*)record);
      break;
    case kCVSettingsOp:
      sToggleDisplay = 1;
      break;
    default:
      break;
  }
  return 0;
}
