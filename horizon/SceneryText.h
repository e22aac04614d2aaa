#pragma once
// The words and number forms of scenery files, shared by the scenery reader and writer
// and by the records the elements write. Texts are Mac Roman bytes.

#include <string>

#include "platform/MacTypes.h"

class LStr255;
class LStream;

namespace scenerytext {

// String list 10068: 2 the scenery folder, 3 the default scenery, 4 to 7 the keywords of
// profile, point, picture and far-horizon lines, 8 and 9 the words for stepped and smooth.
constexpr SInt16 kSceneryStrings = 10068;
constexpr SInt16 kFolderItem = 2;
constexpr SInt16 kDefaultSceneryItem = 3;
constexpr SInt16 kProfileKeyword = 4;
constexpr SInt16 kPointKeyword = 5;
constexpr SInt16 kPictureKeyword = 6;
constexpr SInt16 kFarColoursKeyword = 7;
constexpr SInt16 kSteppedWord = 8;
constexpr SInt16 kSmoothWord = 9;

std::string Item(SInt16 item);
std::string Bytes(const LStr255& text);
// A real in fixed notation without fraction digits (rounded to a whole number).
std::string Whole(double value);
// A colour component as an unsigned decimal integer.
std::string Component(UInt16 value);
// "r, g, b"
std::string Colour(const RGBColor& colour);
// Writes the bytes and a carriage return.
void WriteLine(LStream* stream, const std::string& line);

}  // namespace scenerytext
