/*
 * Reads and writes line-based text on streams and copies, swaps, measures and saves files.
 * ReadLine does the low-level reading; ReadLineFromStream and ReadTag loop over it, advance the
 * caller's line counter and report malformed lines through an alert. The file operations mostly
 * wrap MacFileHelper and turn its true or false into a status. SafeSaveData builds on
 * ExchangeFiles, so the target's contents change only after the new bytes are complete in a
 * temporary file.
 */
#include "foundation/files/UFileUtilities.h"

#include <sys/stat.h>

#include <cerrno>
#include <climits>
#include <cstring>
#include <string>
#include <vector>

#include "foundation/files/FileManager.h"
#include "foundation/files/LFile.h"
#include "foundation/files/LStream.h"
#include "foundation/files/MacFileHelper.h"
#include "foundation/files/UAskUser.h"
#include "foundation/strings/LString.h"
#include "platform/LException.h"

namespace {

constexpr unsigned char kCR = 13;
constexpr unsigned char kLF = 10;
// The longest text an LStr255 can hold, since its length is a single byte.
constexpr UInt8 kMaxLine = 255;

constexpr short kAlertStrings = 10150;
constexpr short kLongLineItem = 11;          // a line too long, stream without a file
constexpr short kLongLineInFileItem = 12;    // "@1" the file name, "@2" the line number
constexpr short kLongLineExplanationItem = 13;
constexpr short kContinuationItem = 14;      // the first "*" is the line number
constexpr short kContinuationExplanationItem = 15;

// A note with just the default button; there is nothing to choose, so the answer is ignored.
void Alert(const LStr255& message, const LStr255& explanation) {
  UAskUser::AskUser(1, 0, message, explanation, UAskUser::kStandardButton, UAskUser::kNoButton,
                    UAskUser::kNoButton, nullptr);
}

void ReportLongLine(LStream* stream, long lineNumber) {
  const LStr255 explanation(kAlertStrings, kLongLineExplanationItem);
  // A file stream is both a stream and a file.
  const LFile* file = dynamic_cast<const LFile*>(stream);
  LStr255 name;
  // A file stream that cannot give its name falls through to the message without a file.
  if (file && file->GetFileName(name, false)) {
    LStr255 message(kAlertStrings, kLongLineInFileItem);
    message.ReplaceArg(1, name);
    message.ReplaceArg(2, LStr255(lineNumber));
    Alert(message, explanation);
  } else {
    Alert(LStr255(kAlertStrings, kLongLineItem), explanation);
  }
}

void ReportContinuation(long lineNumber) {
  LStr255 message(kAlertStrings, kContinuationItem);
  // Positions count from 1, so 0 means that the text has no star and is shown unchanged.
  UInt8 star = message.Find('*');
  if (star > 0) {
    LStr255 number(lineNumber);
    message.Replace(star, 1, number.ConstTextPtr(), number.Length());
  }
  Alert(message, LStr255(kAlertStrings, kContinuationExplanationItem));
}

// The length test comes first so that characters 1 and 2 exist before they are compared.
bool IsCommentLine(const LStr255& line) {
  return line.Length() >= 2 && line[1] == '/' && line[2] == '/';
}

bool AtEnd(LStream* stream) { return stream->GetMarker() >= stream->GetLength(); }

void StripAll(LStr255& text, const char* characters) {
  for (const char* c = characters; *c; ++c) text.StripAllOccurrences(UInt8(*c));
}

// Keeps a failure from turning into success or being cut to 16 bits: -43 stays -43, while 0 or
// 70000 becomes ioErr.
OSErr ToOSErr(ExceptionCode code) {
  return code >= SHRT_MIN && code <= SHRT_MAX && code != 0 ? OSErr(code) : ioErr;
}

}  // namespace

// ---- reading text

bool UFileUtilities::ReadLine(LStream* stream, LStr255& outLine) {
  outLine.Assign("");
  if (!stream) return false;
  // Every later marker position is computed from this start, because the block read usually runs
  // past the end of the line.
  SInt32 start = stream->GetMarker();
  unsigned char buffer[kMaxLine];
  SInt32 got = stream->ReadData(buffer, kMaxLine);
  if (got <= 0) {
    stream->SetMarker(start, streamFrom_Start);
    return false;
  }
  // The first line end, CR or LF: two library searches beat a loop over each byte, and the
  // Earth's list of places alone has some 41,000 lines.
  const void* cr = std::memchr(buffer, kCR, size_t(got));
  // Both searches cover the whole block; whichever match lies first ends the line.
  const void* lf = std::memchr(buffer, kLF, size_t(got));
  const unsigned char* end = static_cast<const unsigned char*>(cr != nullptr ? cr : lf);
  if (cr != nullptr && lf != nullptr && lf < cr) end = static_cast<const unsigned char*>(lf);
  if (end != nullptr) {
    const SInt32 i = SInt32(end - buffer);
    const unsigned char c = *end;
    outLine.Assign(buffer, UInt8(i));
    SInt32 next = i + 1;
    // Only the opposite character joins the line end. "A", CR, CR, "B" therefore gives "A", an
    // empty line and "B", while "AB", CR, LF, "C" gives "AB" and leaves the marker at offset 4.
    unsigned char partner = c == kCR ? kLF : kCR;
    if (next < got) {
      if (buffer[next] == partner) ++next;
    } else {
      // The line end was the last byte read: its partner may follow.
      stream->SetMarker(start + next, streamFrom_Start);
      unsigned char following = 0;
      // A byte that is not the partner belongs to the next line; setting the marker again below
      // gives it back.
      if (stream->ReadData(&following, 1) == 1 && following == partner) ++next;
    }
    stream->SetMarker(start + next, streamFrom_Start);
    return true;
  }
  outLine.Assign(buffer, UInt8(got));
  // After a cut the marker stands right behind the 255 bytes, so the next call continues within
  // the same line.
  stream->SetMarker(start + got, streamFrom_Start);
  // True accepts a last line that has no line end; false together with text tells the caller that
  // the line was cut.
  return AtEnd(stream);
}

bool UFileUtilities::IsLineBlank(const LStr255& line) {
  for (UInt8 i = 1; i <= line.Length(); ++i) {
    unsigned char c = line[i];
    if (c != ' ' && c != '\t' && c != kCR && c != kLF) return false;
  }
  return true;
}

bool UFileUtilities::ReadLineFromStream(LStream* stream, LStr255& outLine, long& lineCounter) {
  for (;;) {
    bool complete = ReadLine(stream, outLine);
    // An empty line in the middle of the text comes back as true, so false with no text can only
    // mean the end.
    if (!complete && outLine.Length() == 0) return false;  // the end of the stream
    // Counted before the blank and comment test, so the number matches the line's place in the
    // file.
    ++lineCounter;
    if (!complete) ReportLongLine(stream, lineCounter);  // cut at 255 bytes; used as cut
    if (IsLineBlank(outLine) || IsCommentLine(outLine)) continue;
    return true;
  }
}

bool UFileUtilities::ReadTag(LStream* stream, const LStr255& tag, LStr255& outValue,
                             long& lineCounter) {
  LStr255 line;
  for (;;) {
    if (!ReadLine(stream, line)) return false;
    ++lineCounter;
    if (line.Length() == kMaxLine && AtEnd(stream)) ReportLongLine(stream, lineCounter);
    if (line.Length() < 3 || IsLineBlank(line)) continue;
    UInt8 found = line.Find(tag);
    if (found == 0) continue;

    // The 1-based position just behind the tag. For the tag "<Name=" in "<Name= Vega>" the tag is
    // found at 1, the value starts at 7 and ">" is at 12, which gives five characters, trimmed to
    // "Vega". The sum is kept in an unsigned because it can exceed 255.
    unsigned valueStart = unsigned(found) + tag.Length();
    LStr255 text(line);
    // The value ends at the first ">" after the tag (one inside the tag does not end it).
    unsigned end = valueStart <= kMaxLine ? line.Find('>', UInt8(valueStart)) : 0;
    // No ">" follows on this line, so the value may continue on the next one, which is consumed
    // and counted too.
    if (end == 0) {
      LStr255 next;
      bool complete = ReadLine(stream, next);
      if (!complete && next.Length() == 0) return false;
      ++lineCounter;
      if (next.Length() < 3 || IsLineBlank(next)) {
        // The next line is too short to be a continuation; the user is told and the value ends
        // with the first line.
        ReportContinuation(lineCounter);
        end = unsigned(line.Length()) + 1;
      } else {
        // Joined without a separator, so positions found in the first line stay valid in the
        // combined text.
        text.Append(next);
        end = valueStart <= kMaxLine ? text.Find('>', UInt8(valueStart)) : 0;
        // Still no ">": the value takes the rest of the joined text.
        if (end == 0) end = unsigned(text.Length()) + 1;
      }
    }
    // Covers a tag at the very end of the text and a ">" directly behind the tag, as in "<Name=>"
    // where both positions are 7. It also keeps the subtraction below from going under zero.
    if (valueStart > text.Length() || end <= valueStart) {
      outValue.Assign("");
    } else {
      outValue.Assign(text, UInt8(valueStart), UInt8(end - valueStart));
    }
    outValue.StripLeadingSpaces();
    outValue.StripTrailingSpaces();
    return true;
  }
}

// ---- writing text

void UFileUtilities::WriteStringToTextStream(LStream* stream, const LStr255& text) {
  if (!stream) return;
  stream->WriteBlock(text.ConstTextPtr(), text.Length());
  // The tab closes each field, so successive calls build one tab-separated row; the caller writes
  // the line end.
  const char tab = '\t';
  stream->WriteBlock(&tab, 1);
}

void UFileUtilities::WriteDoubleToTextStream(LStream* stream, double value, char style,
                                             short digits) {
  WriteStringToTextStream(stream, LStr255(value, static_cast<signed char>(style), digits));
}

// ---- cleaning names

void UFileUtilities::StripPossibleFolderDelimiters(LStr255& text) { StripAll(text, "\\/:"); }

void UFileUtilities::StripDelimitersAndSpaces(LStr255& text) { StripAll(text, " \t\r\n"); }

// ---- files

OSErr UFileUtilities::ExchangeFiles(LFile& a, LFile& b) {
  return MacFileHelper::ExchangeFiles(a, b) ? noErr : fnfErr;
}

OSErr UFileUtilities::DuplicateFile(LFile& source, LFile& destination) {
  // Refusing an existing destination here means a copy can never overwrite a file.
  if (destination.IsPathEmpty() || destination.FileOrFolderExists()) return fnfErr;
  return MacFileHelper::CopyObject(source, destination, false) ? noErr : fnfErr;
}

bool UFileUtilities::CopyEntireFolderTree(LFile& sourceFolder, LFile& destinationFolder) {
  if (!sourceFolder.RepresentsFolder()) return false;
  if (!destinationFolder.RepresentsFolder() && !destinationFolder.CreateFolder()) return false;
  std::vector<LFile> children;
  sourceFolder.GetChildren(children);
  bool all = true;
  for (LFile& child : children) {
    // The copy stands before "&& all" so that it still runs after an earlier child has failed; the
    // other way round, the first failure would skip all the rest.
    all = MacFileHelper::CopyObjectToFolder(child, destinationFolder, false) && all;
  }
  return all;
}

bool UFileUtilities::GetTempFile(LFile& outFile) {
  LFile folder;
  if (!LFile::GetTempFolder(folder)) return false;
  outFile = folder;
  outFile.AppendFilename("CVTemp0", false);
  if (outFile.FileOrFolderExists()) outFile.Delete();
  return true;
}

OSErr UFileUtilities::GetFileSize(LFile& file, unsigned long& outDataSize,
                                  unsigned long& outSecondSize) {
  outDataSize = 0;
  outSecondSize = 0;
  return MacFileHelper::GetFileSize(file, outDataSize) ? noErr : fnfErr;
}

OSErr UFileUtilities::GetFileModificationTime(LFile& file, std::tm& outLocal) {
  std::string path;
  struct stat st;
  // stat supplies the time in seconds since the epoch; localtime_r then fills the caller's own
  // structure instead of a shared static one.
  if (!file.GetFileSystemPath(path) || ::stat(path.c_str(), &st) != 0) return fnfErr;
  time_t modified = st.st_mtime;
  if (!::localtime_r(&modified, &outLocal)) return fnfErr;
  return noErr;
}

// Until the exchange only the temporary file is written, so each earlier failure leaves the
// target's contents alone.
OSErr UFileUtilities::SafeSaveData(LFile& target, const void* bytes, long count) {
  if (target.IsPathEmpty() || target.RepresentsFolder() || count < 0) return fnfErr;
  LFile temp;
  // A step that fails says why through errno (a full disk, a folder that cannot be written).
  errno = 0;
  // errno was cleared just before, so a nonzero value here comes from this attempt and not from an
  // older call.
  if (!target.CreateTempFile(temp)) return errno != 0 ? OSErrFromErrno(errno) : fnfErr;
  if (temp.RepresentsFolder()) return fnfErr;  // not ours to overwrite or delete
  try {
    temp.OpenDataFork(fsRdWrPerm);
    temp.WriteDataFork(bytes, count);
    // Flushed before the exchange so that a write error surfaces while the old contents are still
    // in place.
    ThrowIfOSErr_(FSFlushFork(temp.GetDataForkRefNum()));
    temp.CloseDataFork();
  } catch (const LException& e) {
    // The partial file is removed before the error is turned into a status.
    temp.Delete();
    return ToOSErr(e.GetErrorCode());
  } catch (...) {
    temp.Delete();
    return ioErr;
  }
  try {
    target.CloseDataFork();
  } catch (const LException&) {
    // The target is replaced by name; its old fork's close status does not matter.
  }
  errno = 0;
  if (ExchangeFiles(target, temp) != noErr) {
    // Saved at once, because deleting the temporary file may change errno.
    const int why = errno;
    temp.Delete();
    return why != 0 ? OSErrFromErrno(why) : fnfErr;
  }
  temp.Delete();  // it holds the old contents now
  return noErr;
}
