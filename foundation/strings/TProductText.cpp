// TProduct's text answers: the version strings' items, the product's name, the edition's
// identification, the version texts, window names and the standard arguments of texts.
#include "foundation/strings/LString.h"
#include "foundation/system/TProduct.h"

namespace {

// The plain profile's version strings: the product without an edition.
constexpr SInt16 kPlainVersionStrings = 5015;

// Items of the version strings.
enum : SInt16 {
  kVersionBaseItem = 1,
  kFolderNameItem = 3,
  kDataFolderNameItem = 4,
  kProductNameItem = 5,
  kCDNameItem = 6,
  kWindowNameItem = 7,
  kStartFileItem = 8,
};

// String-list items of the version texts.
constexpr SInt16 kPrettyVersionStrings = 5020, kPrettyVersionItem = 2;
constexpr SInt16 kLanguageStrings = 5022, kLanguageCodeItem = 1;
constexpr SInt16 kPlatformStrings = 5004, kPlatformCodeItem = 2;

// Replaces the first occurrence of placeholder in text by value; false when there is none.
bool ReplaceFirst(LStr255& text, const char* placeholder, const LString& value) {
  const UInt8 count = LString::CStringLength(placeholder);
  // Positions are 1-based, so 0 can mean no match. One call changes one occurrence; a placeholder
  // used twice needs two calls.
  const UInt8 at = text.Find(placeholder, count, 1);
  if (at == 0) return false;
  text.Replace(at, count, value.ConstTextPtr(), value.Length());
  return true;
}

}  // namespace

void TProduct::GetSKUVariationString(LStr255& out) const { out = fSKUVariation; }

LStr255 TProduct::VersionItem(SInt16 index) const { return LStr255(GetVersionsStringID(), index); }

SInt16 TProduct::GetVersionsStringID() const { return kPlainVersionStrings; }
void TProduct::GetVersionStringBase(LStr255& out) const { out = VersionItem(kVersionBaseItem); }
void TProduct::GetFolderName(LStr255& out) const { out = VersionItem(kFolderNameItem); }
void TProduct::GetCDName(LStr255& out) const { out = VersionItem(kCDNameItem); }
void TProduct::GetDataFolderName(LStr255& out) const { out = VersionItem(kDataFolderNameItem); }
void TProduct::GetStartFileString(LStr255& out) const { out = VersionItem(kStartFileItem); }

// A non-zero length byte in fProductName means it holds a name, which wins over the list's item.
void TProduct::GetProductName(LStr255& out) const {
  if (fProductName[0] > 0) {
    out = fProductName;
  } else {
    out = VersionItem(kProductNameItem);
  }
}

// With letter P, full and fIsESD set, the text is "P643e-" followed by the language and platform
// codes; without full it starts "P6xxe-". A letter of 0 adds nothing.
void TProduct::GetSKUString(LStr255& out, unsigned char full) const {
  out = "";
  if (const char letter = GetProductChar(); letter != 0) out.Append(static_cast<unsigned char>(letter));
  out.Append("6");
  out.Append(full ? "43" : "xx");
  out.Append(fIsESD ? "e" : "c");
  out.Append("-");
  out.Append(LStr255(kLanguageStrings, kLanguageCodeItem));
  out.Append(LStr255(kPlatformStrings, kPlatformCodeItem));
}

void TProduct::GetVersionString(LStr255& out) const {
  GetVersionStringBase(out);
  LStr255 sku;
  GetSKUString(sku, true);
  out.Append(sku);
}

// Fills the template one placeholder at a time, each search running over the text as filled so
// far; a placeholder the template lacks is skipped. The digits 6, 4 and 3 repeat the "643" of
// GetSKUString, so change both together.
void TProduct::GetPrettyVersionString(LStr255& out) const {
  out.Assign(kPrettyVersionStrings, kPrettyVersionItem);
  const char letter = GetProductChar();
  ReplaceFirst(out, "@1", LStr255("6"));
  ReplaceFirst(out, "@2", LStr255("4"));
  ReplaceFirst(out, "@3", LStr255("3"));
  ReplaceFirst(out, "@4", letter != 0 ? LStr255(static_cast<unsigned char>(letter)) : LStr255());
  ReplaceFirst(out, "@5", LStr255(fIsESD ? "e" : "c"));
  ReplaceFirst(out, "@6", LStr255(kLanguageStrings, kLanguageCodeItem));
  ReplaceFirst(out, "@7", LStr255(kPlatformStrings, kPlatformCodeItem));
}

// A template "Sky - *" with base name "Chart" gives "Sky - Chart". Without a star baseName is not
// used: the result is fProductName if it holds a name, else the template as it stands.
void TProduct::MakeWindowName(const LStr255& baseName, LStr255& out) const {
  out = VersionItem(kWindowNameItem);
  if (const UInt8 star = out.Find('*'); star != 0) {
    out.Replace(star, 1, baseName.ConstTextPtr(), baseName.Length());
  } else if (fProductName[0] > 0) {
    out = fProductName;
  }
}

// Undoes MakeWindowName for a template that ends in its star: with "Sky - *", "Sky - Chart" gives
// "Chart". A name equal to the starless template, or not beginning with it, comes back whole.
void TProduct::PrettyNameFromWindowName(const LStr255& windowName, LStr255& out) const {
  LStr255 prefix = VersionItem(kWindowNameItem);
  if (const UInt8 star = prefix.Find('*'); star != 0) prefix.Remove(star, 1);
  out = windowName;
  if (prefix.Length() > 0 && windowName.CompareTo(prefix) != 0 && windowName.BeginsWith(prefix)) {
    out.Remove(1, prefix.Length());
  }
}

// Testing first avoids building a name or version the text does not ask for. The search for @V
// also covers the product name just inserted.
void TProduct::ReplaceStandardArguments(LStr255& text) const {
  if (text.Find("@CV", 3, 1) != 0) {
    LStr255 name;
    GetProductName(name);
    ReplaceFirst(text, "@CV", name);
  }
  if (text.Find("@V", 2, 1) != 0) {
    LStr255 version;
    GetVersionString(version);
    ReplaceFirst(text, "@V", version);
  }
}

