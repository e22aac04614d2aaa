/*
 * Looks up a situation's document through one function pointer shared by all callers.
 */
#include "document/TSituationDocument.h"

namespace {

TSituationDocument::Resolver gResolver = nullptr;

}  // namespace

TSituationDocument* TSituationDocument::Of(const TSituation* situation) {
  return gResolver != nullptr && situation != nullptr ? gResolver(situation) : nullptr;
}

// The last call wins; null makes Of return null again.
void TSituationDocument::SetResolver(Resolver resolver) { gResolver = resolver; }
