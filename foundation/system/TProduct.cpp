#include "foundation/system/TProduct.h"

#include <memory>
#include <mutex>

#include "foundation/strings/LString.h"

#ifndef CORVANTIS_VERSION
#define CORVANTIS_VERSION "0.1"  // the project's version, when the build does not pass it
#endif

namespace {

constexpr char kProductName[] = "Corvantis";
constexpr char kVersionBase[] = CORVANTIS_VERSION;

// The widest range of Julian dates that any edition allows (about 99999 BC to AD 99999).
constexpr double kMinJulianDate = -34802846.5;
constexpr double kMaxJulianDate = 38245309.5;

std::unique_ptr<TProduct> sProduct;
std::mutex sProductMutex;  // value lists may ask for the profile from other threads

// Replaces the first occurrence of placeholder in text by value; false when there is none.
bool ReplaceFirst(LStr255& text, const char* placeholder, const LString& value) {
  const UInt8 count = LString::CStringLength(placeholder);
  const UInt8 at = text.Find(placeholder, count, 1);
  if (at == 0) return false;
  text.Replace(at, count, value.ConstTextPtr(), value.Length());
  return true;
}

}  // namespace

TProduct::~TProduct() = default;

TProduct* TProduct::GetProduct(unsigned char create) {
  std::lock_guard<std::mutex> lock(sProductMutex);
  if (!sProduct && create) sProduct = std::make_unique<TProduct>();
  return sProduct.get();
}

void TProduct::SetProduct(TProduct* product) {
  std::lock_guard<std::mutex> lock(sProductMutex);
  sProduct.reset(product);
}

double TProduct::GetMinJulianDate() const { return kMinJulianDate; }
double TProduct::GetMaxJulianDate() const { return kMaxJulianDate; }
bool TProduct::HasSphericalScreen() const { return false; }
bool TProduct::GetIsLumenvault() const { return false; }
bool TProduct::GetIsADomeProduct() const { return false; }

bool TProduct::GetUserInteractionOccuring() const { return fUserInteractionOccuring; }

void TProduct::SetUserInteractionOccuring(unsigned char occurring) {
  fUserInteractionOccuring = occurring != 0;
}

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
