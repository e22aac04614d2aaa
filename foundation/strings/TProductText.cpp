// TProduct's text answers: the product's name, the edition's identification, the version
// text and the standard arguments of texts. They stand with the strings, which the edition
// profile's other answers do not need.
#include "foundation/strings/LString.h"
#include "foundation/system/TProduct.h"

#ifndef CORVANTIS_VERSION
#define CORVANTIS_VERSION "0.1"  // the project's version, when the build does not pass it
#endif

namespace {

constexpr char kProductName[] = "Corvantis";
constexpr char kVersionBase[] = CORVANTIS_VERSION;

// Replaces the first occurrence of placeholder in text by value; false when there is none.
bool ReplaceFirst(LStr255& text, const char* placeholder, const LString& value) {
  const UInt8 count = LString::CStringLength(placeholder);
  const UInt8 at = text.Find(placeholder, count, 1);
  if (at == 0) return false;
  text.Replace(at, count, value.ConstTextPtr(), value.Length());
  return true;
}

}  // namespace

void TProduct::GetProductName(LStr255& out) const { out = kProductName; }

// The plain profile is no particular edition: no short identification; the long form names
// the product.
void TProduct::GetSKUString(LStr255& out, unsigned char longForm) const {
  out = longForm ? kProductName : "";
}

void TProduct::GetVersionString(LStr255& out) const {
  out = kVersionBase;
  LStr255 sku;
  GetSKUString(sku, false);
  if (sku.Length() > 0) {
    out.Append(' ');
    out.Append(sku);
  }
}

void TProduct::ReplaceStandardArguments(LStr255& text) const {
  LStr255 name;
  GetProductName(name);
  ReplaceFirst(text, "@CV", name);
  LStr255 version;
  GetVersionString(version);
  ReplaceFirst(text, "@V", version);
}
