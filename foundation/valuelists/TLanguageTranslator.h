#pragma once
// Translates the built-in names of things (bodies, constellations, layers, options, menu
// items) into the user's language. The translations are a value list read from a localised
// translation file; each entry is named context + "_" + built-in name (for instance
// "Planet_Mars") and holds the translated name. Names without a translation stay as they are.
//
// Clients that build translation files read the list's recording mark: while it is set they
// record names with AddTranslation instead of translating them. A translator to which
// translations were added writes the whole list back to its file when it is destroyed.

#include <memory>

#include "foundation/valuelists/TValueList.h"

class LFile;

class TLanguageTranslator : public TValueList {
 public:
  // An empty list (version 2, recording mark off) filled from the translation file of that
  // base name in the translations folder of the data folder, the current language's
  // variant first, when the file exists.
  explicit TLanguageTranslator(const LStr255& fileName);
  ~TLanguageTranslator() override;

  // result = name; when the file was loaded and context_name holds a non-empty text, result
  // becomes that text and the answer is true.
  bool TranslateName(const LStr255& context, const LStr255& name, LStr255& result) const;
  // Stores translation under context_name and marks the list changed; true.
  bool AddTranslation(const LStr255& context, const LStr255& name, const LStr255& translation);

  Boolean fLoaded = false;   // the translation file was found and read
  Boolean fChanged = false;  // a translation was added since reading
  std::unique_ptr<LFile> fFile;  // the translation file (its path even when it is missing)

  // The key of a translation: context + "_" + name, cut to 255 bytes.
  static void MakeKey(const LStr255& context, const LStr255& name, LStr255& key);

 private:
  // Set when the file exists but could not be read: it is then never written over.
  bool fUnreadable = false;
};

// The program's translator of general names; null until the application makes it.
extern TLanguageTranslator* gUniversalTranslator;
