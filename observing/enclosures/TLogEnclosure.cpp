/*
 * Stores a log entry's date in its record and derives everything else from it: the listed name,
 * the day folder and the file name. The path is not stored but worked out afresh from date and key
 * each time, so both must stay unchanged for the file to be found again. Opening an entry first
 * confirms the file, then shows the object's log window, and last looks up the row by the same key
 * and date.
 */
#include <string>

#include "foundation/files/LFile.h"
#include "foundation/strings/LString.h"
#include "foundation/strings/UInternationalDateAndTime.h"
#include "observing/enclosures/TDudiPlugin.h"
#include "observing/enclosures/TEnclosure.h"
#include "observing/enclosures/UEnclosureRecord.h"
#include "observing/log/TLogBrowsers.h"
#include "observing/log/TLogView.h"
#include "document/UOptions.h"
#include "time/OstrelDateTimeRec.h"
#include "time/UTimeFormatting.h"
#include "time/UTimeUtilities.h"
#include "foundation/files/UAskUser.h"

namespace {

// The log folder (10195, 1) and the entry files' extension (10063, 5).
constexpr SInt16 kLogStrings = 10195, kLogFolderItem = 1;
constexpr SInt16 kExtensionStrings = 10063, kLogExtensionItem = 5;
// Date and time templates (10021): date 53 and 60; time 48 / 50 (name), 49 / 51 (local).
constexpr SInt16 kTimeStrings = 10021, kNameDate = 53, kNameTime12 = 48, kNameTime24 = 50, kLocalDate = 60,
                 kLocalTime12 = 49, kLocalTime24 = 51;
// The question when an entry's file is missing (10032, 35 to 37).
constexpr SInt16 kQuestionStrings = 10032, kMissingMessage = 35, kMissingExplanation = 36, kRebuildButton = 37;
using UAskUser::kStopAlert;

// Asked anew for each text, so both name and local time pick their template by the current
// setting.
bool TwelveHourClock() { return UInternationalDateAndTime::Get().fTimeCycle != 0; }

OstrelDateTimeRec CivilOf(double date) {
  OstrelDateTimeRec civil;
  UTimeUtilities::Julian2Civil(date, civil);
  return civil;
}

}  // namespace

TLogEnclosure::TLogEnclosure(const LStr255& referenceName, UInt32 key, SInt32 layerID, double date)
    : TEnclosure(referenceName, key, 0, layerID), fDate(date) {}

TLogEnclosure::TLogEnclosure(const unsigned char* bytes, long size, UInt32 key) : TEnclosure(key, 0) {
  const unsigned char* cursor = bytes;
  const unsigned char* end = bytes != nullptr && size > 0 ? bytes + size : bytes;
  if (!ReadHeader(cursor, end)) return;
  UEnclosureRecord::Reader reader(cursor, std::size_t(end - cursor));
  double date = 0.0;
  // If the record ends before the date, the entry keeps date 0 although its name and layer have
  // been read.
  if (reader.ReadDouble(date)) fDate = date;
}

unsigned char* TLogEnclosure::SaveIntoData(long& size) {
  UEnclosureRecord::Header header;
  header.type = UEnclosureRecord::kLogType;
  header.flags = fFlags;
  header.layerID = fLayerID;
  header.referenceName = fReferenceName;
  return UEnclosureRecord::WriteLog(header, fDate, size).release();
}

void TLogEnclosure::GetName(LStr255& out) const {
  // Date and time templates are joined into one and formatted in a single call, with a space
  // between the two parts.
  LStr255 format(kTimeStrings, kNameDate);
  format += LStr255(" ");
  format += LStr255(kTimeStrings, TwelveHourClock() ? kNameTime12 : kNameTime24);
  UTimeFormatting::Civil2FormattedString(CivilOf(fDate), format, out, UTimeFormatting::kLocalTimeFormat);
}

void TLogEnclosure::GetLocalDateAndTime(LStr255& date, LStr255& time) const {
  const OstrelDateTimeRec civil = CivilOf(fDate);
  UTimeFormatting::Civil2FormattedString(civil, LStr255(kTimeStrings, kLocalDate), date,
                                         UTimeFormatting::kLocalTimeFormat);
  UTimeFormatting::Civil2FormattedString(civil, LStr255(kTimeStrings, TwelveHourClock() ? kLocalTime12 : kLocalTime24),
                                         time, UTimeFormatting::kLocalTimeFormat);
}

// Asks for the date part only, where FileName asks for the time part only. Changing either form
// would leave existing entry files unfound.
LStr255 TLogEnclosure::DayFolderName(double date) {
  OstrelDateTimeRec civil = CivilOf(date);
  LStr255 name;
  UTimeFormatting::DateTimeRecord2String(civil, name, 1, 0, 0, '_');
  return name;
}

LStr255 TLogEnclosure::FileName(double date, UInt32 key) {
  OstrelDateTimeRec civil = CivilOf(date);
  LStr255 name;
  UTimeFormatting::DateTimeRecord2String(civil, name, 0, 1, 0, '_');
  name += LStr255("_");
  // The key is written as a signed number: 4294967295 becomes -1. Without the inner cast, a 64-bit
  // long would give a different file name.
  name += LStr255(long(SInt32(key)));
  name += LStr255(kExtensionStrings, kLogExtensionItem);
  return name;
}

bool TLogEnclosure::GetLogFolder(LFile& folder, UInt8 create) {
  if (!UOptions::GetNamedFolder(TFolderModel::kPreferencesLocation, kLogStrings, kLogFolderItem, create, folder))
    return false;
  UOptions::SetCustomFolder(folder);
  return true;
}

// The path is built from log folder to day folder to file. A result of 0 can also mean that a
// folder is missing, and the cleared path is what tells the two cases apart.
OSErr TLogEnclosure::StaticGetFile(LFile& file, UInt8 create, double date, UInt32 key) {
  LFile folder;
  // The log folder is made whatever create says; the day folder only with create.
  if (!GetLogFolder(folder, 1)) {
    file.ClearPath();
    return 0;
  }
  LFile day(folder);
  const LStr255 dayName = DayFolderName(date);
  day.AppendRelativeFolderPath(std::string(reinterpret_cast<const char*>(dayName.ConstTextPtr()), dayName.Length()),
                               create);
  // Without create, a day that has no folder yet ends here, so merely looking for a file makes no
  // day folder.
  if (!day.RepresentsFolder()) {
    file.ClearPath();
    return 0;
  }
  const LStr255 name = FileName(date, key);
  file = day;
  file.AppendFilename(std::string(reinterpret_cast<const char*>(name.ConstTextPtr()), name.Length()), false);
  // -43 is the Mac OS code for a file not found. The path stays set in that case, so the caller
  // can create the file there.
  return file.FileOrFolderExists() ? 0 : -43;
}

OSErr TLogEnclosure::GetFile(LFile& file, UInt8 create) const { return StaticGetFile(file, create, fDate, fReferenceKey); }

bool TLogEnclosure::ConfirmLogFileExists() {
  LFile file;
  GetFile(file, 0);
  // The path itself is tested because GetFile's 0 does not prove that the file exists.
  if (!file.IsPathEmpty() && file.FileOrFolderExists()) return true;
  const SInt32 answer =
      UAskUser::AskUser(kStopAlert, kQuestionStrings, LStr255(kQuestionStrings, kMissingMessage),
                             LStr255(kQuestionStrings, kMissingExplanation), kRebuildButton,
                             UAskUser::kStandardButton, UAskUser::kNoButton, nullptr);
  // Any answer other than the rebuild button drops the entry; without a plugin the question
  // changes nothing. The entry's fields are not used after either call, here or in OpenEnclosure.
  if (TDudiPlugin* plugin = TDudiPlugin::sOnlyInstance; plugin != nullptr) {
    if (answer == kRebuildButton)
      plugin->RebuildEnclosureDatabase();
    else
      plugin->RemoveEnclosureFromDatabase(this);
  }
  return false;
}

TLogView* TLogEnclosure::ShowLogWindowForSelection(TSelection* object) {
  return TLogView::ShowLogWindowForSelection(object);
}

void TLogEnclosure::OpenEnclosure(TSelection* object) {
  // This must come first: a false answer may mean that the database has just been rebuilt or has
  // lost this entry, so no window is opened for it.
  if (!ConfirmLogFileExists()) return;
  TLogView* window = ShowLogWindowForSelection(object);
  TLogEnclosureBrowser* entries = window != nullptr ? window->GetEntriesBrowser() : nullptr;
  if (entries == nullptr) return;
  // The row is found by key and date because the window's rows are separate items. If none
  // matches, the window stays open with the selection untouched.
  if (TLogEnclosureItem* row = entries->FindEntryRow(fReferenceKey, fDate)) {
    entries->SelectItem(row);
    entries->RevealItem(row, TLogEnclosureItem::kNameColumn, false);
  }
}
