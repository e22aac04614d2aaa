#pragma once
// TUnicodeTextStyle: a style of Unicode text as the text layout service keeps one: attribute
// values under numeric tags, in the order they were set (setting a tag again replaces its
// value in place). Values are raw bytes of the sizes the tags take.

#include <cstddef>
#include <vector>

#include "platform/MacTypes.h"

using ATSUAttributeTag = UInt32;
using ATSUFontID = UInt32;

// The tags of the layout service's styles, with their value sizes in bytes.
enum : ATSUAttributeTag {
  kATSUQDBoldfaceTag = 256,         // 1: Boolean
  kATSUQDItalicTag = 257,           // 1
  kATSUQDUnderlineTag = 258,        // 1
  kATSUQDCondensedTag = 259,        // 1
  kATSUQDExtendedTag = 260,         // 1
  kATSUFontTag = 261,               // 4: ATSUFontID
  kATSUSizeTag = 262,               // 4: 16.16 fixed point, pixels
  kATSUColorTag = 263,              // 6: RGBColor
  kATSUVerticalCharacterTag = 265,  // 2: 0 horizontal
};

class TUnicodeTextStyle {
 public:
  struct Attribute {
    ATSUAttributeTag tag = 0;
    std::vector<UInt8> value;
  };

  void SetAttribute(ATSUAttributeTag tag, const void* value, std::size_t size);
  // Copies the value into out when the tag is set with exactly that size.
  bool GetAttribute(ATSUAttributeTag tag, void* out, std::size_t size) const;
  const std::vector<Attribute>& GetAttributes() const { return fAttributes; }

  // The values as the text drawing needs them (defaults where a tag is not set): the font
  // (0, the system font), the size in pixels (12), the QuickDraw face bits of the flags.
  ATSUFontID GetFontID() const;
  double GetSizePixels() const;
  SInt16 GetFace() const;

 private:
  std::vector<Attribute> fAttributes;
};

using ATSUStyle = TUnicodeTextStyle*;
