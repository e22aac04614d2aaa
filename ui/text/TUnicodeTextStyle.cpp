/*
 * Stores style attributes as raw bytes in a short list searched from the front, and turns them
 * back into typed values for drawing and measuring. The typed getters all go through GetAttribute
 * and start from a default, which stays when the tag is missing or its stored size differs.
 */
#include "ui/text/TUnicodeTextStyle.h"

#include <cstring>

#include "platform/Fonts.h"

// Replacing in place keeps each tag unique, so GetAttribute can stop at the first match. The bytes
// are copied; the caller's value need not outlive the call.
void TUnicodeTextStyle::SetAttribute(ATSUAttributeTag tag, const void* value, std::size_t size) {
  const auto* bytes = static_cast<const UInt8*>(value);
  for (Attribute& a : fAttributes) {
    if (a.tag == tag) {
      a.value.assign(bytes, bytes + size);
      return;
    }
  }
  fAttributes.push_back(Attribute{tag, std::vector<UInt8>(bytes, bytes + size)});
}

bool TUnicodeTextStyle::GetAttribute(ATSUAttributeTag tag, void* out, std::size_t size) const {
  for (const Attribute& a : fAttributes) {
    if (a.tag == tag && a.value.size() == size) {
      std::memcpy(out, a.value.data(), size);
      return true;
    }
  }
  return false;
}

ATSUFontID TUnicodeTextStyle::GetFontID() const {
  ATSUFontID id = kSystemFontNumber;
  GetAttribute(kATSUFontTag, &id, sizeof id);
  return id;
}

double TUnicodeTextStyle::GetSizePixels() const {
  SInt32 fixed = 12 << 16;
  GetAttribute(kATSUSizeTag, &fixed, sizeof fixed);
  return double(fixed) / 65536.0;
}

SInt16 TUnicodeTextStyle::GetFace() const {
  struct Flag {
    ATSUAttributeTag tag;
    SInt16 bit;
  };
  constexpr Flag kFlags[] = {{kATSUQDBoldfaceTag, kFontStyleBold},      {kATSUQDItalicTag, kFontStyleItalic},
                             {kATSUQDUnderlineTag, kFontStyleUnderline}, {kATSUQDCondensedTag, kFontStyleCondense},
                             {kATSUQDExtendedTag, kFontStyleExtend}};
  SInt16 face = 0;
  for (const Flag& f : kFlags) {
    Boolean on = false;
    // Bits are joined with OR: bold and underline give 1 | 4 = 5.
    if (GetAttribute(f.tag, &on, sizeof on) && on) face = SInt16(face | f.bit);
  }
  return face;
}
