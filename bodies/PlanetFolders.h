#pragma once
// The folders and file names the body descriptions use: items of string list 10042
// under the data folder (built-in images and models) and the preferences folder (the
// user's images and models).

#include <string>

#include "platform/MacTypes.h"

class LFile;
class LString;

enum EProgramFolder { kPreferencesFolder = 0, kDataFolder = 1 };

constexpr SInt16 kPlanetFileStrings = 10042;
constexpr SInt16 kPlanetImagesFolderItem = 2;      // data folder: built-in body images
constexpr SInt16 kGenericSatelliteImageItem = 5;   // picture of satellites and missions
constexpr SInt16 kGenericBodyImageItem = 18;       // picture of every other body
constexpr SInt16 kUserImagesFolderItem = 23;       // preferences folder: the user's images
constexpr SInt16 kModelsFolderItem = 26;           // 3DS models, in both folders
constexpr SInt16 kGenericCometModelItem = 28;
constexpr SInt16 kGenericSatelliteModelItem = 29;
constexpr SInt16 kGenericAsteroidModelItem = 30;
constexpr SInt16 kStationNamePrefixItem = 31;      // satellites whose name begins so ...
constexpr SInt16 kStationModelItem = 32;           // ... use this model

constexpr SInt16 kModelFileStrings = 10063;        // item 8: the model file extension
constexpr SInt16 kModelExtensionItem = 8;

constexpr SInt16 kSurfaceNameStrings = 10165;
constexpr SInt16 kDefaultSurfaceItem = 2;
constexpr SInt16 kUserSurfaceItem = 3;             // stands for the user's image
constexpr SInt16 kAlternativeSurfaceItem = 4;

// A path component from a Mac Roman name.
std::string PathComponent(const LString& name);
// The program folder (data or preferences) with the sub-folder `name` appended; true when
// that folder exists afterwards (with create, it is made when missing).
bool GetProgramFolder(EProgramFolder where, const LString& name, LFile& folder, bool create = false);
// The file `name` inside folder; true when it exists.
bool GetFileInFolder(const LFile& folder, const LString& name, LFile& file);
