// The observing log as text: one tab-separated line per entry under a header line, the latest
// entry first, for a spreadsheet or a text editor.

#include <algorithm>
#include <memory>
#include <string>
#include <vector>

#include "document/TSituation.h"
#include "equipment/TBarlow.h"
#include "equipment/TEquipment.h"
#include "equipment/TEquipmentLists.h"
#include "equipment/TFocalPointBase.h"
#include "equipment/TFocalReducer.h"
#include "equipment/TTelescope.h"
#include "observing/log/UNarrowedEquipment.h"
#include "foundation/containers/LArray.h"
#include "foundation/files/LFile.h"
#include "foundation/files/TExportText.h"
#include "foundation/files/TFileDialog.h"
#include "foundation/files/UAskUser.h"
#include "foundation/files/UFileUtilities.h"
#include "foundation/strings/LString.h"
#include "foundation/valuelists/TValueList.h"
#include "observing/enclosures/TDudiPlugin.h"
#include "observing/enclosures/TEnclosure.h"
#include "observing/log/TLogView.h"
#include "selection/TSelection.h"

namespace {

// The export's texts (string list 10281): the column titles, the default file names (15; 16
// with "@1" the object), the eyepiece and camera used on a telescope (17, 18: "@1" the
// telescope, "@2" the eyepiece or camera).
constexpr SInt16 kExportLogTextStrings = 10281;
// The order here is the column order. WriteLogEntryToTextFile writes its ten fields in the same
// order, so a change to one needs the same change to the other.
constexpr SInt16 kExportHeaderItems[] = {9, 14, 10, 1, 11, 2, 3, 12, 13, 4};
constexpr SInt16 kExportDefaultFileItem = 15, kExportObjectFileItem = 16, kExportEyepieceOnItem = 17, kExportCameraOnItem = 18;
constexpr SInt16 kExportTimeStrings = 10021, kExportMinutesItem = 7;
constexpr SInt16 kExportSeeingScale = 10207, kExportTransparencyScale = 10208;
// Nothing to export (10032, 46 and 47); a file that could not be written (10032, 49 and 50).
constexpr SInt16 kExportAlertStrings = 10032, kExportNothingTitle = 46, kExportNothingMessage = 47, kExportWriteFailedTitle = 49,
                 kExportWriteFailedMessage = 50;
constexpr SInt16 kExportStopAlert = 0, kExportPlainAlert = 0;

// The kind numbers have to agree with those TLogView.cpp uses when it writes and reads the same
// value lists.
constexpr long kExportTelescopes = 1, kExportEyepieces = 2, kExportBarlows = 3, kExportReducers = 4, kExportFinders = 5, kExportCCDs = 6,
               kExportBinoculars = 8, kExportOtherEquipment = 10;

// The enclosures in the array, owned here.
class ExportCollected {
 public:
  // The array stores bare pointers, so its element size is that of a pointer and it frees nothing
  // itself; the destructor deletes the enclosures. Copying is barred because two copies would
  // delete the same ones.
  ExportCollected() : fItems(sizeof(TEnclosure*)) {}
  ~ExportCollected() {
    for (TEnclosure* item : All()) delete item;
  }
  ExportCollected(const ExportCollected&) = delete;
  ExportCollected& operator=(const ExportCollected&) = delete;
  LArray& Items() { return fItems; }
  // Gives a plain vector of the pointers, read from index 1 up. Ownership stays with this object,
  // so the result must not outlive it.
  std::vector<TEnclosure*> All() const {
    std::vector<TEnclosure*> out;
    for (ArrayIndexT i = 1; i <= ArrayIndexT(fItems.GetCount()); ++i) {
      TEnclosure* item = nullptr;
      fItems.FetchItemAt(i, &item);
      out.push_back(item);
    }
    return out;
  }

 private:
  LArray fItems;
};

// Adds one "device on telescope" phrase and a comma after it, so that several can follow one
// another in the equipment column.
void ExportAppendUsed(TExportText& text, SInt16 item, const LStr255& telescope, const LStr255& device) {
  LStr255 line(kExportLogTextStrings, item);
  line.ReplaceArg(1, telescope);
  line.ReplaceArg(2, device);
  text.AppendMacRoman(line);
  text.AppendUTF8(", ");
}

// A chooser that has been set takes the place of the file dialog. A false result ends the export
// with nothing written.
bool ChooseLogExportFile(const LStr255& defaultName, LFile& file) {
  if (TLogView::sExportFileChooser != nullptr) return TLogView::sExportFileChooser(defaultName, file);
  TFileDialog dialog;
  dialog.SetTypeToFilter('TEXT');
  LStr255 name;
  return dialog.GetFileToSave(file, name, defaultName, nullptr);
}

}  // namespace

// Turns an entry's name and key back into an object for exports that are not limited to one
// object. The caller takes ownership of what it returns.
TLogView::ObjectFinder TLogView::sObjectFinder = nullptr;

void TLogView::WriteLogHeaderToTextFile(TExportText& text) {
  bool first = true;
  for (SInt16 item : kExportHeaderItems) {
    if (!first) text.AppendUTF8("\t");
    first = false;
    text.AppendMacRoman(LStr255(kExportLogTextStrings, item));
  }
  text.EndLine();
}

// Reads the entry from its own file, not from an open window, so unsaved edits are not seen. A
// missing or damaged file adds no line at all, rather than a line with gaps.
void TLogView::WriteLogEntryToTextFile(TLogEnclosure* entry, TSelection* object, TExportText& text) {
  if (entry == nullptr || object == nullptr) return;
  LFile file;
  entry->GetFile(file, 0);
  std::unique_ptr<TValueList> list = ReadEntryFile(file);
  if (list == nullptr) return;
  TSituation* situation = TSituation::GetCalculatingSituation();

  LStr255 name, date, time;
  object->GetEnglishName(name, situation);
  entry->GetLocalDateAndTime(date, time);
  const Fields fields = ReadFields(*list);
  LStr255 duration(fields.minutes);
  duration += LStr255(" ");
  duration += LStr255(kExportTimeStrings, kExportMinutesItem);
  LStr255 place;
  GetPlaceName(*list, place);
  // These five fields are ready as strings; the columns after them need lookups or lists of their
  // own.
  for (const LStr255* field : {&name, &date, &time, &duration, &place}) {
    text.AppendMacRoman(*field);
    text.AppendUTF8("\t");
  }
  // The scales count from 1. Seeing is stored as its item number, but transparency is stored one
  // lower, so a stored 0 reads item 1.
  text.AppendMacRoman(LStr255(kExportSeeingScale, fields.seeing));
  text.AppendUTF8("\t");
  text.AppendMacRoman(LStr255(kExportTransparencyScale, SInt16(fields.transparency + 1)));
  text.AppendUTF8("\t");

  const std::vector<LFile> attachments = ReadAttachments(*list);
  for (std::size_t i = 0; i < attachments.size(); ++i) {
    LStr255 fileName;
    attachments[i].GetFileName(fileName);
    if (i > 0) text.AppendUTF8(", ");
    text.AppendMacRoman(fileName);
  }
  text.AppendUTF8("\t");

  // Telescopes, Barlows and reducers come first because eyepieces and cameras are linked to these
  // very objects. The three vectors have to stay unchanged and alive while the links are in use,
  // as the loop below compares telescope addresses.
  auto telescopes = NarrowedEquipment<TTelescope>(EquipmentLists::ReadEquipmentFromValueList(*list, kExportTelescopes, {}));
  auto barlows = NarrowedEquipment<TBarlow>(EquipmentLists::ReadEquipmentFromValueList(*list, kExportBarlows, {}));
  auto reducers = NarrowedEquipment<TFocalReducer>(EquipmentLists::ReadEquipmentFromValueList(*list, kExportReducers, {}));
  EquipmentLists::Associations links;
  links.telescopes = &telescopes;
  links.barlows = &barlows;
  links.reducers = &reducers;
  const auto eyepieces = EquipmentLists::ReadEquipmentFromValueList(*list, kExportEyepieces, links);
  const auto cameras = EquipmentLists::ReadEquipmentFromValueList(*list, kExportCCDs, links);
  for (const auto& telescope : telescopes) {
    for (const auto* items : {&eyepieces, &cameras}) {
      for (const auto& item : *items) {
        const auto* focal = dynamic_cast<const TFocalPointBase*>(item.get());
        const TTelescope* link = focal != nullptr ? focal->GetTelescope() : nullptr;
        // An item linked to another telescope is left to that one, while an item with no link
        // counts for each telescope. With two telescopes, a checked eyepiece without a link gives
        // two phrases, and one linked to the second gives one.
        if ((link != nullptr && link != telescope.get()) || !item->IsChecked()) continue;
        ExportAppendUsed(text, items == &eyepieces ? kExportEyepieceOnItem : kExportCameraOnItem, telescope->GetName(),
                   item->GetName());
      }
    }
  }
  // These kinds have no telescope link, so the name of each checked item is enough.
  for (long kind : {kExportFinders, kExportBinoculars, kExportOtherEquipment}) {
    for (const auto& item : EquipmentLists::ReadEquipmentFromValueList(*list, kind, {})) {
      if (!item->IsChecked()) continue;
      text.AppendMacRoman(item->GetName());
      text.AppendUTF8(", ");
    }
  }
  text.AppendUTF8("\t");

  unsigned char* notes = nullptr;
  unsigned long length = 0;
  // The notes are taken by their length and not up to a zero byte.
  if (list->GetText(kLogStrings, kNotesItem, notes, length) && notes != nullptr)
    text.AppendMacRoman(std::string_view(reinterpret_cast<const char*>(notes), length));
  text.AppendUTF8("\t");
  text.EndLine();
}

// Returns false only when there is no database or it finds no enclosure, and then the text is
// untouched. Given an object, the two dates play no part.
bool TLogView::BuildLogExportText(double earliest, double latest, TSelection* object, TExportText& text) {
  TDudiPlugin* plugin = TDudiPlugin::sOnlyInstance;
  if (plugin == nullptr) return false;
  TSituation* situation = TSituation::GetCalculatingSituation();
  // Owns the enclosures found and frees them on every way out, so the entry pointers below are
  // good only within this method.
  ExportCollected collected;
  if (object != nullptr)
    plugin->BuildList(object->GetKey(situation), collected.Items());
  else
    plugin->BuildListOfLogsAroundDate(earliest, latest, collected.Items());
  std::vector<TEnclosure*> items = collected.All();
  if (items.empty()) return false;

  WriteLogHeaderToTextFile(text);
  // Enclosures that are not log entries are left out of the export, but are still freed with the
  // rest.
  std::vector<TLogEnclosure*> entries;
  for (TEnclosure* item : items)
    if (auto* entry = dynamic_cast<TLogEnclosure*>(item)) entries.push_back(entry);
  // The latest first; entries of one date keep the database's order.
  std::stable_sort(entries.begin(), entries.end(),
                   [](const TLogEnclosure* a, const TLogEnclosure* b) { return a->fDate > b->fDate; });
  for (TLogEnclosure* entry : entries) {
    if (object != nullptr) {
      WriteLogEntryToTextFile(entry, object, text);
      continue;
    }
    // Without a finder, or when it finds no object for the entry, the entry gets no line and the
    // export carries on.
    if (sObjectFinder == nullptr) continue;
    LStr255 name;
    entry->GetReferenceName(name);
    std::unique_ptr<TSelection> found(sObjectFinder(situation, name, entry->GetReferenceKey()));
    if (found != nullptr) WriteLogEntryToTextFile(entry, found.get(), text);
  }
  return true;
}

// The result tells whether there was anything to export, not whether a file was made: 0 for
// nothing found, 1 otherwise, including when the user cancels or the write fails.
int TLogView::ExportLogsToTextFile(double earliest, double latest, TSelection* object) {
  TExportText text;
  if (!BuildLogExportText(earliest, latest, object, text)) {
    UAskUser::AskUser(kExportPlainAlert, kExportAlertStrings, LStr255(kExportAlertStrings, kExportNothingTitle),
                      LStr255(kExportAlertStrings, kExportNothingMessage), UAskUser::kStandardButton, UAskUser::kNoButton,
                      UAskUser::kNoButton, nullptr);
    return 0;
  }
  LStr255 defaultName(kExportLogTextStrings, kExportDefaultFileItem);
  if (object != nullptr) {
    LStr255 name;
    object->GetName(name, TSituation::GetCalculatingSituation());
    defaultName = LStr255(kExportLogTextStrings, kExportObjectFileItem);
    defaultName.ReplaceArg(1, name);
    // An object's name may hold a character that separates folders in a path, which would make the
    // default name point somewhere else.
    UFileUtilities::StripPossibleFolderDelimiters(defaultName);
  }
  LFile file;
  if (!ChooseLogExportFile(defaultName, file) || file.IsPathEmpty()) return 1;
  if (!text.WriteToFile(file)) {
    LStr255 fileName;
    file.GetFileName(fileName);
    LStr255 message(kExportAlertStrings, kExportWriteFailedMessage);
    message.ReplaceArg(1, fileName);
    UAskUser::AskUser(kExportStopAlert, kExportAlertStrings, LStr255(kExportAlertStrings, kExportWriteFailedTitle), message,
                      UAskUser::kStandardButton, UAskUser::kNoButton, UAskUser::kNoButton, nullptr);
  }
  return 1;
}
