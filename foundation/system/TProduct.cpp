#include "foundation/system/TProduct.h"

#include <memory>
#include <mutex>

namespace {

// The widest range of Julian dates that any edition allows (about 99999 BC to AD 99999).
constexpr double kMinJulianDate = -34802846.5;
constexpr double kMaxJulianDate = 38245309.5;

std::unique_ptr<TProduct> sProduct;
std::mutex sProductMutex;  // value lists may ask for the profile from other threads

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
