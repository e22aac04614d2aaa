/*
 * Turns script words into changes of the application's preferences and opens new sky windows for
 * scripts. SetProperty checks the property, parses and limits its value, puts the matching keys
 * into a small value list and hands that to the application once. Both SetProperty and
 * CreateWindow stand aside while the application is deferring new documents.
 */
#include "app/TApplicationScripting.h"

#include <algorithm>
#include <cerrno>
#include <cmath>
#include <cstdlib>

#include "app/TSkyWindow.h"
#include "app/TXApplication.h"
#include "document_dialogs/TCorvantisDoc.h"
#include "foundation/valuelists/TValueList.h"

namespace {

constexpr OSType kElevationSpeed = 'pElS';
constexpr OSType kLocationAnimationSpeed = 'pALS';
constexpr OSType kAnimateLocation = 'pALo';
constexpr OSType kPanningSpeed = 'pPaS';
constexpr OSType kPanToFound = 'pPan';
// The preference keys: string list 10070.
constexpr short kPreferenceKeys = 10070;
constexpr short kRaiseRateKey = 42, kLowerRateKey = 43, kPanToFoundKey = 48, kPanningRateKey = 49,
                kAnimateLocationKey = 66, kLocationRateKey = 67;

}  // namespace

bool ScriptWordNumber(const std::string& word, double& out) {
  // Needed because strtod on an empty string stops at its terminating zero, which the test below
  // would accept as the number 0.
  if (word.empty()) return false;
  errno = 0;
  char* end = nullptr;
  const double value = std::strtod(word.c_str(), &end);
  // The whole word must be used up, so "12abc" is refused, and so are out-of-range numbers, "inf"
  // and "nan". The callers' clamps can therefore rely on a finite value, and out is left untouched
  // on failure.
  if (end == nullptr || *end != 0 || errno == ERANGE || !std::isfinite(value)) return false;
  out = value;
  return true;
}

bool ScriptNumber(const std::vector<std::string>& words, double& out) {
  return words.size() == 1 && ScriptWordNumber(words[0], out);
}

bool ScriptBoolean(const std::vector<std::string>& words, bool& out) {
  if (words.size() != 1) return false;
  const std::string& w = words[0];
  if (w == "true" || w == "1") {
    out = true;
    return true;
  }
  if (w == "false" || w == "0") {
    out = false;
    return true;
  }
  return false;
}

bool TApplicationScripting::PropertyExists(OSType property) const {
  switch (property) {
    case kElevationSpeed:
    case kLocationAnimationSpeed:
    case kAnimateLocation:
    case kPanningSpeed:
    case kPanToFound: return true;
    default: return false;
  }
}

OSErr TApplicationScripting::GetProperty(OSType, std::string&) const { return kScriptUnknownObjectType; }

OSErr TApplicationScripting::SetProperty(OSType property, const std::vector<std::string>& value) {
  // Tested before anything else, so during deferral even an unknown property or an unreadable
  // value returns noErr and changes nothing.
  if (fApplication.IsDeferringNewDocuments()) return noErr;
  if (!PropertyExists(property)) return kScriptUnknownObjectType;
  TValueList list(1, 2);
  double number = 0.0;
  bool flag = false;
  switch (property) {
    case kElevationSpeed: {
      if (!ScriptNumber(value, number)) return kScriptCoercionFailed;
      const double s = std::clamp(number, 0.1, 200.0);
      // The rate grows with the square of the speed: 100 gives 0.5 and the upper limit 200 gives
      // 2.
      const double r = s * s / 200.0 / 100.0;
      list.SetDouble(kPreferenceKeys, kRaiseRateKey, r, 1, 18, false);
      // Chosen so that one lowering step undoes one raising step: with r = 0.5, raising multiplies
      // by 1.5 and lowering by 1 - 1/3, and the product is 1.
      list.SetDouble(kPreferenceKeys, kLowerRateKey, r / (r + 1.0), 1, 18, false);
      break;
    }
    case kLocationAnimationSpeed:
      if (!ScriptNumber(value, number)) return kScriptCoercionFailed;
      list.SetDouble(kPreferenceKeys, kLocationRateKey, std::clamp(number, 0.5, 2.0), 1, 18, false);
      break;
    case kPanningSpeed:
      if (!ScriptNumber(value, number)) return kScriptCoercionFailed;
      // Limited before the cast, so the number always fits the integer; the fraction is dropped,
      // and 59.9 becomes 59.
      list.SetInt32(kPreferenceKeys, kPanningRateKey, SInt32(std::clamp(number, 20.0, 400.0)), false);
      break;
    case kAnimateLocation:
      if (!ScriptBoolean(value, flag)) return kScriptCoercionFailed;
      list.SetBoolean(kPreferenceKeys, kAnimateLocationKey, flag, false);
      break;
    case kPanToFound:
      if (!ScriptBoolean(value, flag)) return kScriptCoercionFailed;
      list.SetBoolean(kPreferenceKeys, kPanToFoundKey, flag, false);
      break;
    default: return kScriptUnknownObjectType;
  }
  // Only the keys present change.
  fApplication.ReadPrefsFromValueList(list);
  return noErr;
}

TSkyWindow* TApplicationScripting::CreateWindow() {
  if (fApplication.IsDeferringNewDocuments()) return nullptr;
  TCorvantisDoc* document = fApplication.MakeNewDocument();
  // Null can also mean that the document was made but has no window, or one of another class.
  return document != nullptr ? dynamic_cast<TSkyWindow*>(document->GetWindow()) : nullptr;
}
