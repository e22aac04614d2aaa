/*
 * Turns the environment setting into the one product profile the program runs with.
 * InstallConfiguredEdition drives the rest: GetConfiguredEditionLetter reads and checks the
 * letter, MakeEditionProfile builds the matching profile, and TProduct::SetProduct receives it.
 */
#include "app/Editions.h"

#include <algorithm>
#include <cstdlib>
#include <cstring>
#include <iterator>

#include "app/TAmberlineProduct.h"
#include "app/TBeaconryProduct.h"
#include "app/TCobaltProduct.h"
#include "app/TCobaltineProduct.h"
#include "app/TDriftdaisProduct.h"
#include "app/TDriftletProduct.h"
#include "app/TDriftmarkProduct.h"
#include "app/THarborviewProduct.h"
#include "app/TLumendaisProduct.h"
#include "app/TLumenvaultProduct.h"
#include "app/TTessaryProduct.h"

std::unique_ptr<TProduct> MakeEditionProfile(char letter) {
  // These cases and kEditionLetters must name the same letters: one listed there without a case
  // here would pass the check and yield a null profile.
  switch (letter) {
    case 'y': return std::make_unique<TAmberlineProduct>();
    case 'p': return std::make_unique<TCobaltProduct>();
    case 'l': return std::make_unique<TCobaltineProduct>();
    case 'k': return std::make_unique<TTessaryProduct>();
    case 'i': return std::make_unique<THarborviewProduct>();
    case 'a': return std::make_unique<TBeaconryProduct>();
    case 's': return std::make_unique<TLumenvaultProduct>();
    case 'm': return std::make_unique<TLumendaisProduct>();
    case 'd': return std::make_unique<TDriftmarkProduct>();
    case 'g': return std::make_unique<TDriftletProduct>();
    case 'o': return std::make_unique<TDriftdaisProduct>();
    default: return nullptr;
  }
}

char GetConfiguredEditionLetter(bool* recognised) {
  const char* value = std::getenv(kEditionVariable);
  bool known = true;
  char letter = kDefaultEditionLetter;
  if (value != nullptr && value[0] != 0) {
    // Case matters and one letter is the limit: "g" gives 'g', while "G" or "gg" leaves known
    // false and the default 'p' in place. An unset or empty variable counts as recognised.
    known = std::strlen(value) == 1 && std::ranges::find(kEditionLetters, value[0]) != std::end(kEditionLetters);
    if (known) letter = value[0];
  }
  if (recognised != nullptr) *recognised = known;
  return letter;
}

TProduct* InstallConfiguredEdition() {
  // release() gives up ownership, so the profile outlives this function.
  TProduct* profile = MakeEditionProfile(GetConfiguredEditionLetter()).release();
  TProduct::SetProduct(profile);
  return profile;
}
