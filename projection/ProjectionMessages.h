#pragma once
// Message and command numbers of the coordinate frames, the gaze and the projectors.

#include "platform/MacTypes.h"

// Broadcast by the localizer.
constexpr SInt32 msg_FramesRecomputed = 10003;       // the frame matrices were rebuilt
constexpr SInt32 msg_FramesInvalidated = 10008;      // the frame matrices must be rebuilt
constexpr SInt32 msg_OrientationWillChange = 10013;  // the old frames are still valid
constexpr SInt32 msg_OrientationChanged = 10014;

// Broadcast by the gaze (and so by every projector).
constexpr SInt32 msg_PixelsPerRadianChanged = 10004;
constexpr SInt32 msg_GazeChanged = 10005;
constexpr SInt32 msg_GazeChangedUpdateScrollbars = 10010;

// Orientation settings (command numbers).
constexpr SInt32 cmd_OrientLocal = 4805;
constexpr SInt32 cmd_OrientEquatorial = 4806;
constexpr SInt32 cmd_OrientEcliptic = 4807;
constexpr SInt32 cmd_OrientGalactic = 4808;
constexpr SInt32 cmd_OrientSuperGalactic = 4809;

// Flip settings (command numbers); any value other than the first three flips nothing.
constexpr SInt32 cmd_FlipHorizontal = 5809;
constexpr SInt32 cmd_FlipVertical = 5810;
constexpr SInt32 cmd_FlipBoth = 5811;
constexpr SInt32 cmd_FlipNone = 5812;

// Projection codes (command numbers).
constexpr SInt32 cmd_ProjectionFlat = 4802;
constexpr SInt32 cmd_ProjectionCubeFace = 4812;
constexpr SInt32 cmd_ProjectionFisheye = 4817;
