/*
 * Keeps the program-wide side of one content kind: its name, its scrap and default option sets and
 * its menu command numbers. Both sets start null, and the copies between them do nothing until a
 * derived class has supplied the two. Layers reach the sets through GetSettings when they exchange
 * settings. The display name and the image folder name are derived from the stored name, which
 * stays unchanged.
 */
#include "layers/TLayerHandler.h"

#include <cstring>

#include "foundation/valuelists/TLanguageTranslator.h"
#include "layers/StFadeSwitchOff.h"
#include "layers/TLayerOptions.h"

SInt32 TLayerHandler::sLastCustomMenuCommand = kFirstCustomMenuCommand;
TLayerHandler::TurnKindOnProc TLayerHandler::sTurnKindOn = nullptr;


TLayerHandler::TLayerHandler(SInt32 handlerID, SInt32 drawingOrder)
    : fHandlerID(handlerID), fDrawingOrder(drawingOrder), fName(LStr255(kLayerNameStrings, kLayerNameItem)) {}

TLayerHandler::~TLayerHandler() {
  delete fScrapOptions;
  fScrapOptions = nullptr;
  delete fDefaultOptions;
  fDefaultOptions = nullptr;
}

void TLayerHandler::ReadPrefsFromValueList(TValueList*) {}

void TLayerHandler::WritePrefsToValueList(TValueList*) {}

void TLayerHandler::FactoryDefaultPrefs() {}

bool TLayerHandler::ReadInTextFile(LFileStream*, LWindow*) { return false; }

void TLayerHandler::Scrap2Default() {
  StFadeSwitchOff noFades;
  if (fScrapOptions == nullptr || fDefaultOptions == nullptr) return;
  // Neither set belongs to a situation, hence the null: the settings take effect at once, with no
  // fading agents.
  fDefaultOptions->CopySettings(nullptr, *fScrapOptions);
  fDefaultOptions->BroadcastOptionsChanged();
}

void TLayerHandler::Default2Scrap() {
  StFadeSwitchOff noFades;
  if (fScrapOptions == nullptr || fDefaultOptions == nullptr) return;
  fScrapOptions->CopySettings(nullptr, *fDefaultOptions);
  fScrapOptions->BroadcastOptionsChanged();
}

void TLayerHandler::GetSettings(TLayerOptions** outScrap, TLayerOptions** outDefault) {
  // Each output is optional; a layer that wants only the scrap set passes null for the other.
  if (outScrap != nullptr) *outScrap = fScrapOptions;
  if (outDefault != nullptr) *outDefault = fDefaultOptions;
}

void TLayerHandler::AddMoreSettings(std::vector<std::pair<TLayerOptions*, TLayerOptions*>>&) {}

void TLayerHandler::AddSearchableDatabases(std::vector<TDatabaseMenuItem*>&) {}

void TLayerHandler::AddSelectableObjects(std::vector<TSelection*>*) {}

void TLayerHandler::AddAvailableTypes() {
  if (sTurnKindOn != nullptr) sTurnKindOn('xxxx');
}

void TLayerHandler::GetLayerNameForDisplay(LStr255& outName) const {
  // Assigned before the translator is looked up, so the untranslated name stands when there is
  // none.
  outName = fName;
  if (gUniversalTranslator == nullptr) return;
  const LStr255 context = LStr255(kTranslationContextStrings, kLayerNameContextItem);
  gUniversalTranslator->TranslateName(context, fName, outName);
}

void TLayerHandler::GetImageFolderName(LStr255& outName) const {
  const LStr255 pattern = LStr255(kImageFolderStrings, kImageFolderPatternItem);
  auto build = [&pattern](const LStr255& name) {
    LStr255 folder(pattern);
    if (const UInt8 at = folder.Find('*'); at != 0) folder.Replace(at, 1, name.ConstTextPtr(), name.Length());
    return folder;
  };
  // A name that already ends with what the pattern puts after it ("My Images") gives that
  // ending once, not twice.
  LStr255 stem(fName);
  // Positions count from 1, so the text after the star starts at byte offset `at`. With the
  // pattern "* Images" the tail is 7 characters, "My Images" is cut to "My", and the folder
  // becomes "My Images" again. The comparison is by bytes, so case matters.
  if (const UInt8 at = pattern.Find('*'); at != 0) {
    const int tail = pattern.Length() - at;
    if (tail > 0 && stem.Length() >= tail &&
        std::memcmp(stem.ConstTextPtr() + stem.Length() - tail, pattern.ConstTextPtr() + at, std::size_t(tail)) == 0)
      stem.Assign(fName, 1, static_cast<UInt8>(stem.Length() - tail));
  }
  LStr255 folder = build(stem);
  if (folder.Length() > kMaxImageFolderName) {
    // Only the stem gives up characters, so the pattern's own text stays whole. A folder name of
    // 40 characters has an excess of 8, and a stem of 33 is cut to 25, giving 32.
    const int excess = folder.Length() - kMaxImageFolderName;
    const int keep = stem.Length() > excess ? stem.Length() - excess : 0;
    LStr255 shortened;
    shortened.Assign(stem, 1, static_cast<UInt8>(keep));
    folder = build(shortened);
  }
  outName = folder;
}

void TLayerHandler::TakeCustomMenuCommands() {
  // The first caller gets 5220, 5221 and 5222, and the next one starts at 5223.
  fLayerCommand = sLastCustomMenuCommand;
  fSettingsCommand = sLastCustomMenuCommand + 1;
  fLabelCommand = sLastCustomMenuCommand + 2;
  sLastCustomMenuCommand += 3;
}
