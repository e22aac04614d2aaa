/*
 * Holds one address for a button and hands it to the scene host on a press. The scheme test and
 * the encoding happen once, in SetURLString, so a press only checks for an empty string.
 */
#include "info/TURLButtonItem.h"

#include <string>

#include "foundation/strings/LStringBytes.h"
#include "selection/TSelectionSceneHost.h"

namespace {
// Only web and mail addresses are opened: never a file, a program or a bundle.
bool IsStringURL(const LStr255& url) {
  std::string text = ToStdString(url);
  for (char& c : text) c = char(std::tolower(static_cast<unsigned char>(c)));
  // A search from position 0 can match only at the start, so this is a prefix test; a bare
  // "mailto:" with nothing after it fails the size test.
  for (const char* scheme : {"http://", "https://", "mailto:"})
    if (text.rfind(scheme, 0) == 0 && text.size() > std::string(scheme).size()) return true;
  return false;
}
}  // namespace

TURLButtonItem::TURLButtonItem(TInfoAtom* atom, TScene* scene) : TInfoButtonItem(atom, scene, nullptr) {}

void TURLButtonItem::SetURLString(const LStr255& url) {
  if (!IsStringURL(url)) {
    fURL = LStr255();
    return;
  }
  fURL = url;
  fURL.EncodeUnsafeCharacters(false);
}

void TURLButtonItem::ButtonWasPressed() {
  if (fURL.Length() > 0) TSelectionSceneHost::Get().OpenURL(fURL);
}
