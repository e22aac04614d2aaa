// A value list's text in a file of its own: writing the whole list into the file, and
// reading a new list from one (the text form is that of TValueListFormat.h).

#include <cstdlib>
#include <memory>
#include <string>

#include "foundation/files/LDataStream.h"
#include "foundation/files/LFile.h"
#include "foundation/valuelists/TValueList.h"
#include "foundation/valuelists/TValueListFormat.h"
#include "platform/LException.h"

void TValueList::WriteToFile(const LFile& file) {
  // The text is made before the file is touched, so a failure while making it leaves the
  // file as it was.
  std::string text = ValueListText::MakeText(*this, ValueListText::kStringList, 7);

  LFile target(file);
  try {
    target.OpenDataFork(fsRdWrPerm);
  } catch (const LException&) {
    try {
      target.CreateNewDataFile(0, 'TEXT', 0);
      target.OpenDataFork(fsRdWrPerm);
    } catch (const LException&) {
      return;
    }
  }
  target.WriteDataFork(text.data(), static_cast<long>(text.size()));
  target.CloseDataFork();
}

TValueList* TValueList::File2ValueList(LFile& file, unsigned char keepSorted) {
  if (!file.FileOrFolderExists()) return nullptr;
  std::unique_ptr<unsigned char, decltype(&std::free)> data(nullptr, &std::free);
  unsigned long size = 0;
  try {
    file.OpenDataFork(fsRdPerm);
    data.reset(reinterpret_cast<unsigned char*>(file.ReadDataForkAsPtr(size)));
    file.CloseDataFork();
  } catch (const LException&) {
    try {
      if (file.GetDataForkRefNum() != -1) file.CloseDataFork();
    } catch (const LException&) {
    }
    return nullptr;
  }
  LDataStream stream(data.get(), static_cast<SInt32>(size));
  return new TValueList(&stream, true, nullptr, keepSorted);
}
