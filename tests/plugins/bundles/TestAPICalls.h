/* The calls a test hands the API test plug-in (TestAPIPlugin.c), which makes them from its
 * idle operation (or, when asked, from its post-draw operation) and keeps what they
 * answered. Shared by the plug-in, built from the public header alone, and the tests. */
#ifndef TEST_API_CALLS_H
#define TEST_API_CALLS_H

#include "plugins/api/CorvantisPlugin.h"

#ifdef __cplusplus
extern "C" {
#endif

enum TestAPIFunction {
  kTA_GetTopDocumentRef = 1,
  kTA_Mathematical2RealWorldAzimuth,
  kTA_RealWorldAzimuth2Mathematical,
  kTA_QuitCV,
  kTA_ExportBookmarks,
  kTA_ShowHideHRDiagram,
  kTA_NewWindow,
  kTA_OpenWindow,
  kTA_SaveWindow,
  kTA_SaveAsWindow,
  kTA_CloseWindow,
  kTA_GetWindowList,
  kTA_BringDocumentWindowToFront,
  kTA_ShowHideWindow,
  kTA_SetWindowContentRect,
  kTA_GetWindowSizeAndLocation,
  kTA_ShowHidePalettes,
  kTA_ScrollbarsOnOff,
  kTA_FullScreenMode,
  kTA_GrabScreenshot,
  kTA_ImmediateUpdateWindow,
  kTA_UseOtherSettings,
  kTA_SaveSettings,
  kTA_GetWindowSetting,
  kTA_SetWindowSetting,
  kTA_SetFieldOfView,
  kTA_GetFieldOfView,
  kTA_SetFlip,
  kTA_SetOrientation,
  kTA_GoHome,
  kTA_GetWindowCentreCoords,
  kTA_CentreWindowAtCoords,
  kTA_XYZToWindowPoint,
  kTA_WindowPointToXYZ,
  kTA_SphericalToXYZ,
  kTA_XYZToSpherical,
  kTA_CoordinateConversion,
  kTA_GetPSelection,
  kTA_CentreSelection,
  kTA_FindObject,
  kTA_GetSelectionAtTime,
  kTA_GetObjectAtTime,
  kTA_GetFOVIndicators,
  kTA_GetCurrentTime,
  kTA_GetDeltaT,
  kTA_SetCurrentTime,
  kTA_TimeFlowOneStep,
  kTA_SetTimeFlowState,
  kTA_SetTimeStep,
  kTA_Civil2JulianTime,
  kTA_Julian2CivilTime,
  kTA_GetTimeZoneSeconds,
  kTA_GetViewerLocationInfo,
  kTA_SetViewerLocation,
  kTA_GetViewerHelioEcliptic,
  kTA_GotoFixedLocation,
  kTA_GotoPlanet,
  kTA_GotoPlanetCenter,
  kTA_GetViewerPlanetName,
  kTA_TurnLayerOnOff,
  kTA_TurnConstellationsOnOff,
  kTA_TurnGuidesOnOff,
  kTA_TurnHorizonOnOff,
  kTA_TurnDaylightOnOff,
  kTA_TurnOnscreenInfoOnOff,
  kTA_TurnFeetOnOff,
  kTA_AddImageToImageLayer,
  kTA_XYZLineTo,
  kTA_RaDecLineTo,
  kTA_PlotStar,
  kTA_DrawString,
  kTA_GetMaxMinSlewAltitude,
  kTA_GetMaxMinSlewDeclination,
  kTA_GetAreCoordinatesWithinUserSlewLimits,
  kTA_RefreshTelescopePanel,
  kTA_SetPluginStatusText,
  kTA_SetFocuserTempInfo,
  kTA_SetFocuserProperties,
  kTA_SetFocuserPositionInfo,
  kTA_GetCurrentDisplayedCoordinates,
  kTA_SetLastTelescopeProperties,
  kTA_GetLastTelescopeProperties,
  kTA_BuildDataFile,
  kTA_BuildUSNODataFiles,
  kTA_OpenURL,
  kTA_OpenGlimmerfeedLink,
  kTA_ExportSkyData
};

/* When the calls are made: the next idle operation, post-draw operation, or layer drawing. */
enum { kTA_AtIdle = 0, kTA_AtPostDraw = 1, kTA_AtLayerDrawing = 2 };

/* Every output starts as this, so that a test sees which outputs a call wrote. */
#define TEST_API_UNTOUCHED (-12345)

typedef struct TestAPICall {
  int32_t function;
  uint32_t document;
  int32_t ints[6];
  double reals[6];
  unsigned char text1[256]; /* length byte first */
  unsigned char text2[256];
  int32_t nullMask; /* bit n: output n is passed as NULL */
} TestAPICall;

typedef struct TestAPIResult {
  int32_t status;
  int32_t ints[8];
  uint32_t refs[8];
  double reals[8];
  unsigned char text[256];
  PSelection selection;
} TestAPIResult;

#define TEST_API_MOST_CALLS 64

#ifdef __cplusplus
}
#endif

#endif
