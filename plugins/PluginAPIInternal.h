#pragma once
// What the plug-in functions (PluginAPI*.cpp) share: the idle rule, documents and their
// sky views by reference, coordinate-system codes and file names from plug-ins.

#include <cstddef>
#include <cstdint>
#include <string>

#include "foundation/geometry/CoordinateSystemEnum.h"
#include "plugins/api/CorvantisPlugin.h"

class TCorvantisDoc;
class TScene;
class TSituation;
class LFile;

namespace plugin_api {

// Whether a plug-in's idle operation runs now: state-changing functions run only then.
bool InIdle();
// The open document of a reference (0: the top document); null for one that names none.
TCorvantisDoc* DocumentOf(std::uint32_t reference);
// The sky view showing the document's situation; null for none.
TScene* SceneOf(TCorvantisDoc* document);
// The reference handed to plug-ins for an open document.
std::uint32_t ReferenceOf(TCorvantisDoc* document);
// The program's coordinate system of a plug-in's code (0, 6 and unknown codes: of date).
CoordinateSystemEnum SystemOf(std::int32_t code);
// The path of the file a plug-in names in a folder. False for an empty or NULL name, and
// for a name that is not a plain file name of that folder ("." and ".." included) or
// whose folder is unknown: a plug-in's name never reaches outside the folder it gives.
bool FilePathOf(std::int16_t volume, std::int32_t directory, const unsigned char* name, std::string& path);
// How many functions the program exports to plug-ins; calling it keeps them all linked in.
std::size_t KeepExportedFunctions();
// 2 pi - angle, in [0, 2 pi).
double FlipAzimuth(double angle);

}  // namespace plugin_api
