/*
 * Answers for the sky's limiting magnitude through one replaceable source, with a shared fallback
 * object when none is installed.
 */
#include "layers/TSkyLimitSource.h"

namespace {

TSkyLimitSource sNoLimit;
// Borrowed: a source must be taken out with Set(nullptr) before it is destroyed, or Get would hand
// out a dangling reference.
TSkyLimitSource* sInstalled = nullptr;

}  // namespace

TSkyLimitSource::~TSkyLimitSource() = default;

SInt16 TSkyLimitSource::GetSkyLimitingMagnitude(TSituation*) { return kNoLimit; }

TSkyLimitSource& TSkyLimitSource::Get() { return sInstalled != nullptr ? *sInstalled : sNoLimit; }

void TSkyLimitSource::Set(TSkyLimitSource* source) { sInstalled = source; }
