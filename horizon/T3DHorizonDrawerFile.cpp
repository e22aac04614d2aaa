// Reading, writing and saving scenery files, and the image files of pictures.
//
// A scenery file is 8-bit text of lines (CR, LF, CR LF or LF CR; at most 255 bytes). A
// line is a keyword up to the first ':' and fields up to ',' or ':'; every field is
// trimmed of spaces. Keywords (string list 10068) are compared byte for byte:
//   profile : dr, dg, db : nr, ng, nb : distance : smooth-word
//   point : azimuth, height
//   picture : name, azimuth, distance, height, elevation, flags
//   far colours : dr, dg, db : nr, ng, nb :
// Other lines are skipped. A written file ends its lines with CR.

#include <cmath>
#include <filesystem>
#include <string>

#include "foundation/files/LFileStream.h"
#include "foundation/files/UAskUser.h"
#include "foundation/files/UFileUtilities.h"
#include "foundation/strings/LString.h"
#include "foundation/strings/UStrings.h"
#include "foundation/system/TProduct.h"
#include "horizon/SceneryText.h"
#include "horizon/T3DHorizonDrawer.h"
#include "horizon/TFarHorizonProfile.h"
#include "horizon/THorizonPict.h"
#include "horizon/THorizonProfile.h"
#include "platform/LException.h"
#include "platform/TextUtils.h"

namespace {

constexpr SInt16 kReadErrorStrings = 10069;
constexpr SInt16 kOtherReadError = 5;
constexpr SInt16 kAlertStrings = 10269;
constexpr SInt16 kReadErrorAlertItem = 6;
constexpr SInt16 kHeaderItem = 7;
constexpr SInt16 kQuestionStrings = 10032;
constexpr SInt16 kSaveQuestionItem = 23;
constexpr SInt16 kSaveExplanationItem = 24;
constexpr SInt16 kSaveButton = 4;
constexpr SInt16 kDontSaveButton = 5;
constexpr OSErr kFileNotFound = -43;

class TFieldReader {
 public:
  explicit TFieldReader(const LStr255& line) : fLine(line) {}
  LStr255 Next(char delimiter) {
    LStr255 field;
    UStrings::ExtractDelimitedField(fLine, delimiter, fPosition, field, true);
    return field;
  }
  // A number field; a text that is not a number, or one too large to hold, reads as 0.
  double Real(char delimiter) {
    const double value = double(Next(delimiter));
    return std::isfinite(value) ? value : 0.0;
  }
  UInt16 Component(char delimiter) { return UInt16(long(Next(delimiter)) & 0xFFFF); }
  RGBColor Colour(char last) {
    RGBColor colour;
    colour.red = Component(',');
    colour.green = Component(',');
    colour.blue = Component(last);
    return colour;
  }

 private:
  const LStr255& fLine;
  long fPosition = 1;
};

bool Equal(const LStr255& field, const std::string& word) {
  return field.Length() == word.size() && std::equal(word.begin(), word.end(), field.ConstTextPtr());
}

LStr255 WithFirstStar(SInt16 list, SInt16 item, const LStr255& text, const char* fallback) {
  LStr255 message(list, item);
  if (message.Length() == 0) message = LStr255(fallback);
  if (const UInt8 star = message.Find('*'); star != 0) message.Replace(star, 1, text.ConstTextPtr(), text.Length());
  return message;
}

}  // namespace

bool T3DHorizonDrawer::ReadSceneryFile() {
  if (sForgetSelections != nullptr) sForgetSelections();
  fFarHorizon = std::make_unique<TFarHorizonProfile>(kFarHorizonDayColour, kFarHorizonNightColour);
  if (fSceneryFile.IsPathEmpty() || !fSceneryFile.FileOrFolderExists()) return true;

  using namespace scenerytext;
  const std::string profileWord = Item(kProfileKeyword), pointWord = Item(kPointKeyword),
                    pictureWord = Item(kPictureKeyword), farWord = Item(kFarColoursKeyword),
                    steppedWord = Item(kSteppedWord);
  long lineNumber = 0;
  THorizonProfile* current = nullptr;
  try {
    LFileStream stream(fSceneryFile);
    stream.OpenDataFork(fsRdPerm);
    DeleteElements();
    stream.SetMarker(0, streamFrom_Start);
    LStr255 line;
    if (!UFileUtilities::ReadLineFromStream(&stream, line, lineNumber)) {
      lineNumber = std::max(lineNumber, 1L);
      throw LException(kEmptyFile);
    }
    do {
      TFieldReader fields(line);
      const LStr255 keyword = fields.Next(':');
      if (Equal(keyword, profileWord)) {
        if (current != nullptr) current->FinishedAddingPoints();
        const RGBColor day = fields.Colour(':');
        const RGBColor night = fields.Colour(':');
        const double distance = fields.Real(':');
        const bool smooth = !Equal(fields.Next(','), steppedWord);
        current = new THorizonProfile(distance, day, night, smooth);
        fElements.push_back(current);
      } else if (Equal(keyword, pointWord)) {
        if (current == nullptr) throw LException(kPointBeforeProfile);
        const double azimuth = fields.Real(',');
        current->AddPoint(azimuth, fields.Real(','));
      } else if (Equal(keyword, pictureWord)) {
        LStr255 name = fields.Next(',');
        const double azimuth = fields.Real(',');
        const double distance = fields.Real(',');
        const double height = fields.Real(',');
        const double elevation = fields.Real(',');
        const auto flags = UInt32(long(fields.Next(',')));
        fElements.push_back(new THorizonPict(name, azimuth, distance, height, elevation, flags));
      } else if (Equal(keyword, farWord)) {
        const RGBColor day = fields.Colour(':');
        fFarHorizon->SetColours(day, fields.Colour(':'));
      }
    } while (UFileUtilities::ReadLineFromStream(&stream, line, lineNumber));
    if (current != nullptr) current->FinishedAddingPoints();
  } catch (const LException& error) {
    const SInt32 code = error.GetErrorCode();
    const SInt16 item = code >= 1 && code <= 4 ? SInt16(code) : kOtherReadError;
    const LStr255 message = WithFirstStar(kReadErrorStrings, item, LStr255(lineNumber), "Error in line *.");
    LStr255 title(kAlertStrings, kReadErrorAlertItem);
    if (title.Length() == 0) title = LStr255("The scenery file could not be read.");
    UAskUser::AskUser(1, 0, title, message, UAskUser::kStandardButton, UAskUser::kNoButton, UAskUser::kNoButton,
                      nullptr);
    SortElements();
    fEdited = false;
    return false;
  }
  SortElements();
  fEdited = false;
  return true;
}

void T3DHorizonDrawer::WriteSceneryFile(LFile& target) {
  const TProduct* product = TProduct::GetProduct(true);
  if (product == nullptr || !product->HasHorizonEditing()) return;
  std::string targetPath;
  if (!target.GetFileSystemPath(targetPath)) throw LException(kFileNotFound);
  LFile temporary(targetPath + LFile::GetTempExtension());
  // Whatever goes wrong from here on, the temporary file goes and the target stays as it was.
  struct TemporaryRemover {
    LFile& file;
    bool armed = true;
    ~TemporaryRemover() {
      if (armed) file.DeleteFile();
    }
  } remover{temporary};
  {
    if (temporary.FileOrFolderExists()) temporary.DeleteFile();
    LFileStream stream(temporary);
    if (!stream.CreateFile()) throw LException(kFileNotFound);
    stream.OpenDataFork(fsRdWrPerm);
    stream.SetMarker(0, streamFrom_Start);
    using namespace scenerytext;
    LStr255 header(kAlertStrings, kHeaderItem);
    if (header.Length() == 0) header = LStr255("Corvantis scenery");
    WriteLine(&stream, Bytes(header));
    WriteLine(&stream, "");
    fFarHorizon->WriteToStream(&stream);
    for (const THorizonElement* element : fElements) element->WriteToStream(&stream);
    stream.CloseDataFork();
  }
  OSErr status;
  if (target.FileOrFolderExists()) {
    status = UFileUtilities::ExchangeFiles(temporary, target);
  } else {
    status = UFileUtilities::DuplicateFile(temporary, target);
  }
  if (status != 0) throw LException(status);
}

void T3DHorizonDrawer::SaveSelf() {
  WriteSceneryFile(fSceneryFile);
  fEdited = false;
}

void T3DHorizonDrawer::AskSaveSelf() {
  if (!fEdited) return;
  LStr255 name;
  fSceneryFile.GetPrettyFileName(name);
  const LStr255 question =
      WithFirstStar(kQuestionStrings, kSaveQuestionItem, name, "Do you want to save the changes to the scenery \"*\"?");
  LStr255 explanation(kQuestionStrings, kSaveExplanationItem);
  const SInt32 answer =
      UAskUser::AskUser(0, kQuestionStrings, question, explanation, kSaveButton, kDontSaveButton, UAskUser::kNoButton,
                        nullptr);
  if (answer == kSaveButton || answer == UAskUser::kStandardButtonAnswer) {
    SaveSelf();
  } else {
    ReadSceneryFile();
  }
}

OSErr T3DHorizonDrawer::MakeLFile(const LStr255& name, LFile& outFile) {
  // The name becomes a file name in the scenery folder and nothing else: no separators, no
  // parent folder, no empty name, so that no image outside the folder is read.
  const std::string bytes = scenerytext::Bytes(name);
  if (bytes.empty() || bytes == "." || bytes.find("..") != std::string::npos ||
      bytes.find_first_of(std::string("/\\:\0", 4)) != std::string::npos)
    return kFileNotFound;
  LFile folder;
  if (sSceneryFolder == nullptr || !sSceneryFolder(true, folder)) return 0;
  outFile = folder;
  if (!outFile.AppendFilename(MacRomanToUTF8(bytes))) return kFileNotFound;
  return 0;
}
