/*
 * Holds only compile-time constants, so nothing here runs or keeps state. Each built-in body has a
 * colour of its own and an orbit colour, and the orbit colours are aliases of a small shared
 * palette, which must therefore stand above them. Bodies from catalogues take a default set by
 * kind instead: asteroid, comet, satellite or space mission. Being constexpr at namespace scope,
 * the constants have internal linkage, so many sources can include them without clashing, and a
 * changed value reaches only the sources that are rebuilt.
 */
#pragma once
// Colours of the built-in bodies and of their orbits (16-bit red, green, blue).

#include "platform/MacTypes.h"

// Components are positional and run from 0 to 65535, so this is full red and green with about half
// blue, a light yellow.
constexpr RGBColor kSunRGBColour{65535, 65535, 32768};
// Many of the values here are an 8-bit level times 257, which maps 255 exactly to 65535: red is
// 207 * 257 = 53199.
constexpr RGBColor kMercuryRGBColour{53199, 49087, 44975};
constexpr RGBColor kVenusRGBColour{65535, 65535, 56797};
// These components are 8-bit levels times 256 instead, 193 * 256 = 49408; on that scale level 255
// gives 65280, just short of full.
constexpr RGBColor kEarthColour{49408, 54272, 62720};
constexpr RGBColor kMoonRGBColour{35466, 35209, 35466};
constexpr RGBColor kMarsRGBColour{50886, 31611, 21845};
constexpr RGBColor kPhobosRGBColour{54227, 53199, 54484};
// Same value as Phobos, written out again, so a change to one does not carry to the other.
constexpr RGBColor kDeimosRGBColour{54227, 53199, 54484};
constexpr RGBColor kJupiterRGBColour{61423, 55512, 51143};
constexpr RGBColor kIoRGBColour{56283, 39578, 24672};
constexpr RGBColor kEuropaRGBColour{59367, 52171, 44461};
constexpr RGBColor kGanymedeRGBColour{43433, 40349, 36237};
constexpr RGBColor kCallistoRGBColour{59367, 55512, 50115};
constexpr RGBColor kSaturnRGBColour{65278, 55512, 38807};
constexpr RGBColor kMimasRGBColour{63736, 54998, 43690};
constexpr RGBColor kEnceladusRGBColour{59881, 56283, 56026};
constexpr RGBColor kTethysRGBColour{50629, 62451, 63222};
constexpr RGBColor kDioneRGBColour{59367, 56283, 53713};
constexpr RGBColor kRheaRGBColour{65278, 59881, 53456};
constexpr RGBColor kTitanRGBColour{62451, 42405, 20817};
constexpr RGBColor kHyperionRGBColour{38550, 37779, 39835};
constexpr RGBColor kIapetusRGBColour{58339, 45232, 37779};
constexpr RGBColor kPhoebeRGBColour{51400, 55769, 55512};
constexpr RGBColor kUranusRGBColour{40606, 56026, 60909};
constexpr RGBColor kMirandaRGBColour{59881, 46260, 39064};
constexpr RGBColor kArielRGBColour{47802, 41377, 37008};
constexpr RGBColor kUmbrielRGBColour{26214, 40349, 48059};
constexpr RGBColor kTitaniaRGBColour{49858, 51914, 46003};
constexpr RGBColor kOberonRGBColour{53199, 50629, 47802};
constexpr RGBColor kNeptuneRGBColour{33924, 41891, 57311};
constexpr RGBColor kTritonRGBColour{46003, 40863, 34695};
constexpr RGBColor kNereidRGBColour{52942, 50372, 49087};
constexpr RGBColor kPlutoRGBColour{53970, 57825, 59624};
constexpr RGBColor kCharonRGBColour{53456, 47288, 43947};
// Nix and Hydra repeat Charon's value as separate literals.
constexpr RGBColor kNixRGBColour{53456, 47288, 43947};
constexpr RGBColor kHydraRGBColour{53456, 47288, 43947};
// The same literal serves Ceres, Eris, Haumea and Makemake; colour alone does not tell these four
// apart.
constexpr RGBColor kCeresRGBColour{57054, 56026, 53713};
constexpr RGBColor kErisRGBColour{57054, 56026, 53713};
constexpr RGBColor kHaumeaRGBColour{57054, 56026, 53713};
constexpr RGBColor kMakemakeRGBColour{57054, 56026, 53713};

// The six orbit colours the bodies share.
constexpr RGBColor kOrbitGrey{39321, 39321, 39321};
// Steps of a fifth of full scale: 26214, 39321 and 52428 are 40, 60 and 80 percent of 65535.
constexpr RGBColor kOrbitSkyBlue{26214, 39321, 52428};
constexpr RGBColor kOrbitGreen{26214, 65535, 13107};
constexpr RGBColor kOrbitMarsRed{52428, 39321, 26214};
constexpr RGBColor kOrbitPureRed{65535, 0, 0};
constexpr RGBColor kOrbitPink{60672, 0, 30208};

// From here to Makemake each orbit names a palette entry, so editing an entry recolours every body
// that uses it. To change one body alone, point its alias elsewhere.
constexpr RGBColor kSunOrbitColour = kOrbitGrey;
constexpr RGBColor kMercuryOrbitColour = kOrbitPureRed;
constexpr RGBColor kVenusOrbitColour = kOrbitGrey;
constexpr RGBColor kEarthOrbitColour = kOrbitGreen;
constexpr RGBColor kMoonOrbitColour = kOrbitGreen;
constexpr RGBColor kMarsOrbitColour = kOrbitMarsRed;
constexpr RGBColor kPhobosOrbitColour = kOrbitMarsRed;
constexpr RGBColor kDeimosOrbitColour = kOrbitMarsRed;
constexpr RGBColor kJupiterOrbitColour = kOrbitPureRed;
constexpr RGBColor kIoOrbitColour = kOrbitPureRed;
constexpr RGBColor kEuropaOrbitColour = kOrbitPureRed;
constexpr RGBColor kGanymedeOrbitColour = kOrbitPureRed;
constexpr RGBColor kCallistoOrbitColour = kOrbitPureRed;
// Saturn and its moons share the entry of Mars and its moons, so a change to kOrbitMarsRed alters
// thirteen orbits.
constexpr RGBColor kSaturnOrbitColour = kOrbitMarsRed;
constexpr RGBColor kMimasOrbitColour = kOrbitMarsRed;
constexpr RGBColor kEnceladusOrbitColour = kOrbitMarsRed;
constexpr RGBColor kTethysOrbitColour = kOrbitMarsRed;
constexpr RGBColor kDioneOrbitColour = kOrbitMarsRed;
constexpr RGBColor kRheaOrbitColour = kOrbitMarsRed;
constexpr RGBColor kTitanOrbitColour = kOrbitMarsRed;
constexpr RGBColor kHyperionOrbitColour = kOrbitMarsRed;
constexpr RGBColor kIapetusOrbitColour = kOrbitMarsRed;
constexpr RGBColor kPhoebeOrbitColour = kOrbitMarsRed;
constexpr RGBColor kUranusOrbitColour = kOrbitGrey;
constexpr RGBColor kMirandaOrbitColour = kOrbitGrey;
constexpr RGBColor kArielOrbitColour = kOrbitGrey;
constexpr RGBColor kUmbrielOrbitColour = kOrbitGrey;
constexpr RGBColor kTitaniaOrbitColour = kOrbitGrey;
constexpr RGBColor kOberonOrbitColour = kOrbitGrey;
constexpr RGBColor kNeptuneOrbitColour = kOrbitSkyBlue;
constexpr RGBColor kTritonOrbitColour = kOrbitSkyBlue;
constexpr RGBColor kNereidOrbitColour = kOrbitSkyBlue;
// Pluto's family shares green with the Earth and the Moon.
constexpr RGBColor kPlutoOrbitColour = kOrbitGreen;
constexpr RGBColor kCharonOrbitColour = kOrbitGreen;
constexpr RGBColor kNixOrbitColour = kOrbitGreen;
constexpr RGBColor kHydraOrbitColour = kOrbitGreen;
constexpr RGBColor kCeresOrbitColour = kOrbitPink;
constexpr RGBColor kErisOrbitColour = kOrbitPink;
constexpr RGBColor kHaumeaOrbitColour = kOrbitPink;
constexpr RGBColor kMakemakeOrbitColour = kOrbitPink;

// Colours given to the bodies of the supplemental catalogues: the body, its orbit, and its
// orbit on charts.
constexpr RGBColor kDefaultAsteroidColour{38502, 55432, 34679};
constexpr RGBColor kDefaultAsteroidOrbitColour{39321, 52428, 43690};
// Darker than the ordinary orbit colour by 16384 in red and 12288 in green and blue: 39321 - 16384
// = 22937.
constexpr RGBColor kDefaultAsteroidOrbitColourChart{22937, 40140, 31402};
constexpr RGBColor kDefaultCometColour{38502, 39048, 59255};
constexpr RGBColor kDefaultCometOrbitColour{30310, 39048, 49152};
// Red and green each drop by 16384 while blue stays at 49152, which leaves a deeper blue.
constexpr RGBColor kDefaultCometOrbitColourChart{13926, 22664, 49152};
constexpr RGBColor kDefaultSatelliteColour{61440, 62720, 65280};
constexpr RGBColor kDefaultSatelliteOrbitColour{12288, 16384, 48059};
// Red and green fall to 0 and blue drops by 12288, 48059 - 12288 = 35771.
constexpr RGBColor kDefaultSatelliteOrbitColourChart{0, 0, 35771};
constexpr RGBColor kDefaultSpaceMissionColour{0xCCCC, 0xCCCC, 0xCCCC};
constexpr RGBColor kDefaultSpaceMissionOrbitColour{0xFFFF, 0xFFFF, 0x0000};
// 0x8BBB is 35771, so on charts mission orbits match satellite orbits exactly, though their
// ordinary colours are yellow and blue.
constexpr RGBColor kDefaultSpaceMissionOrbitColourChart{0x0000, 0x0000, 0x8BBB};
