#include "foundation/valuelists/TLanguageTranslator.h"

#include <cstdlib>

#include "foundation/files/LDataStream.h"
#include "foundation/files/LFile.h"
#include "foundation/files/TFolderModel.h"
#include "platform/LException.h"

namespace {

// Items of string lists that belong to other parts of the program; their texts stand here
// for a list that does not hold them.
constexpr short kValueListStrings = 10093;
constexpr short kTranslationsFolderItem = 18;
constexpr short kFileNameStrings = 5001;
constexpr short kTranslationExtensionItem = 2;
constexpr char kTranslationsFolder[] = "Translations";
constexpr char kTranslationExtension[] = ".txt";

LStr255 ListItemOr(short list, short index, const char* fallback) {
  LStr255 text(list, index);
  if (text.Length() == 0) text = fallback;
  return text;
}

}  // namespace

TLanguageTranslator* gUniversalTranslator = nullptr;

TLanguageTranslator::TLanguageTranslator(const LStr255& fileName)
    : TValueList(false, 2), fFile(std::make_unique<LFile>()) {
  const LStr255 folder =
      ListItemOr(kValueListStrings, kTranslationsFolderItem, kTranslationsFolder);
  const LStr255 extension =
      ListItemOr(kFileNameStrings, kTranslationExtensionItem, kTranslationExtension);
  const OSErr found = TFolderModel::Get().CreateLocalizedLFile(
      TFolderModel::kDataLocation, folder, fileName, extension, *fFile, false, true);
  if (found != noErr) return;

  unsigned char* data = nullptr;
  unsigned long size = 0;
  try {
    fFile->OpenDataFork(fsRdPerm);
    data = reinterpret_cast<unsigned char*>(fFile->ReadDataForkAsPtr(size));
    fFile->CloseDataFork();
    LDataStream stream(data, static_cast<SInt32>(size));
    ReadFromStream(&stream, true, true);
    fLoaded = true;
  } catch (const LException&) {
    // A file that cannot be read, or is not a value-list text, translates nothing; it is
    // kept as it is on disk rather than replaced by what gets added here.
    try {
      if (fFile->GetDataForkRefNum() != -1) fFile->CloseDataFork();
    } catch (const LException&) {
    }
    DeleteAllEntries();
    fUnreadable = true;
  }
  std::free(data);
}

TLanguageTranslator::~TLanguageTranslator() {
  if (fChanged && !fUnreadable) WriteToFile(*fFile);
}

void TLanguageTranslator::MakeKey(const LStr255& context, const LStr255& name, LStr255& key) {
  key = context;
  key.Append('_');
  key.Append(name);
}

bool TLanguageTranslator::TranslateName(const LStr255& context, const LStr255& name,
                                        LStr255& result) const {
  const LStr255 original(name);  // result and name may be the same string
  result = original;
  if (!fLoaded) return false;
  LStr255 key;
  MakeKey(context, original, key);
  LStr255 translation;
  if (!Get(key, translation) || translation.Length() == 0) return false;
  result = translation;
  return true;
}

bool TLanguageTranslator::AddTranslation(const LStr255& context, const LStr255& name,
                                         const LStr255& translation) {
  LStr255 key;
  MakeKey(context, name, key);
  const Boolean recording = fRecording;
  fRecording = true;
  Set(key, translation, false);
  fRecording = recording;
  fChanged = true;
  return true;
}
