/*
 * Hands the address to the one installed filler or, while there is none, to the product object;
 * with neither at hand the address is left unchanged.
 */
#include "foundation/system/UStandardURLArgs.h"

#include "foundation/strings/LString.h"
#include "foundation/system/TProduct.h"

namespace UStandardURLArgs {

namespace {
Filler sFiller = nullptr;
}  // namespace

void SetFiller(Filler filler) { sFiller = filler; }

void Replace(LStr255& url) {
  if (sFiller != nullptr) {
    sFiller(url);  // the edition's own placeholders included
    return;
  }
  if (const TProduct* product = TProduct::GetProduct(true); product != nullptr) product->ReplaceStandardArguments(url);
}

}  // namespace UStandardURLArgs
