#pragma once
// QuickTime VR object movies: a linear movie whose frames show an object from a grid of pan
// and tilt angles (columns of pans, rows of tilts, row by row) becomes a QuickTime VR 2.0
// movie of three tracks: the VR track (the world and its one object node), the object track
// (the grid and the view limits) and the video track copied from the linear movie.
//
// Statuses: 0 for success, paramErr (-50) for bad parameters, or the movie toolbox's and the
// file system's status. Paths are UTF-8; angles in degrees.

#include <string>

#include "platform/MacTypes.h"
#include "platform/Movies.h"
#include "platform/QTAtomContainer.h"

// Writes the object movie of the linear movie at sourcePath to destinationPath, through a
// temporary movie beside it (the destination's path and "TMP", removed afterwards). The
// destination is replaced only by a complete file; a failure to write it is returned.
OSErr VRObject_MakeObjectMovie(const std::string& sourcePath, const std::string& destinationPath, long columns,
                               long rows);
OSErr VRObject_CreateQTVRMovieVers2x0(const std::string& destinationPath, const std::string& sourcePath, long columns,
                                      long rows);
// Copies the source's first video track into the destination movie.
OSErr VRObject_ImportVideoTrack(Movie source, Movie destination, Track* out);
// The world (with its one node of the type) and the node information; both are returned, null
// when not made, even on failure.
OSErr VRObject_CreateVRWorld(QTAtomContainer* world, QTAtomContainer* nodeInfo, OSType nodeType);
OSErr VRObject_CreateObjectTrack(Movie source, Track objectTrack, Media objectMedia, long columns, long rows);
// The pan and tilt of the frame at the time: frames follow each other timePerFrame apart,
// loopSize frames a view, row by row.
OSErr VRObject_GetPanAndTiltFromTime(long time, long timePerFrame, short columns, short rows, short loopSize,
                                     float minPan, float maxPan, float firstRowTilt, float lastRowTilt, float* pan,
                                     float* tilt);

// The application's tilts of the grid's first and last rows (degrees), kept within -90..90
// with the last not above the first.
void VRObject_SetRowTilts(double firstRowTilt, double lastRowTilt);
double VRObject_GetFirstRowTilt();
double VRObject_GetLastRowTilt();
