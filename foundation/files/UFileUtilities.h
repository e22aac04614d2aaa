#pragma once
// Static operations around files: the line and tag readers of the system's text data files,
// small text writers, exchanging and duplicating files (the basis of saving safely), copying
// folder trees, the temporary file, sizes and dates, and pictures.
//
// Text data files are 8-bit text, one record per line; a line ends at CR, LF, CR LF or LF CR
// and holds at most 255 bytes; a line that begins with "//" is a comment.
//
// Saving safely: write the new contents into a temporary file beside the target
// (LFile::CreateTempFile), close both, exchange the two files, delete the temporary file.
// A failure before the exchange leaves the target untouched; SafeSaveData does all four.

#include <ctime>

#include "platform/MacTypes.h"

class LFile;
class LStr255;
class LStream;
struct Picture;  // a QuickDraw picture: its bytes as they follow a picture file's 512-byte header

class UFileUtilities {
 public:
  // ---- reading text
  // Reads at most 255 bytes from the marker; the line is what precedes the first CR or LF, and
  // the marker moves past it (past both when a CR and an LF stand together, in either order).
  // Without a line end the line is all the bytes read and the result is true only when they
  // reached the end of the stream. At the end of the stream: an empty line and false.
  static bool ReadLine(LStream* stream, LStr255& outLine);
  // Nothing but spaces, tabs, CRs and LFs.
  static bool IsLineBlank(const LStr255& line);
  // The next line that is neither blank nor a comment, counting every line read; false at the
  // end of the stream. A line cut at 255 bytes is reported to the user and then used as cut.
  static bool ReadLineFromStream(LStream* stream, LStr255& outLine, long& lineCounter);
  // The value that follows the tag on the next line holding it, up to the first ">" (which may
  // stand on the following line), trimmed of spaces; false at the end of the stream.
  static bool ReadTag(LStream* stream, const LStr255& tag, LStr255& outValue, long& lineCounter);

  // ---- writing text
  static void WriteStringToTextStream(LStream* stream, const LStr255& text);  // the text, a tab
  // The number as LString::Assign(double, style, digits) writes it, then a tab.
  static void WriteDoubleToTextStream(LStream* stream, double value, char style, short digits);

  // ---- cleaning names
  static void StripPossibleFolderDelimiters(LStr255& text);  // removes "\", "/" and ":"
  static void StripDelimitersAndSpaces(LStr255& text);      // removes spaces, tabs, CRs, LFs

  // ---- files (0 on success, fnfErr otherwise)
  // Swaps the contents of two files, each keeping its path; at least one must exist (the other
  // is created empty first).
  static OSErr ExchangeFiles(LFile& a, LFile& b);
  // Copies the file to the destination path, creating missing folders; an existing destination
  // is left as it is and fails the copy.
  static OSErr DuplicateFile(LFile& source, LFile& destination);
  // Copies every entry of the source folder into the destination folder (made when missing),
  // replacing nothing; true when every entry was copied.
  static bool CopyEntireFolderTree(LFile& sourceFolder, LFile& destinationFolder);
  // "CVTemp0" in the program's temporary folder; an existing file of that name is deleted and
  // none is created. False when there is no temporary folder.
  static bool GetTempFile(LFile& outFile);
  // The data size of an existing file in bytes; the second size is always 0. fnfErr (both sizes
  // 0) for a missing file or a folder.
  static OSErr GetFileSize(LFile& file, unsigned long& outDataSize, unsigned long& outSecondSize);
  // The content modification time as the local civil time of the system's time zone.
  static OSErr GetFileModificationTime(LFile& file, std::tm& outLocal);
  // The content modification date into a calendar date-time record (OstrelDateTimeRec: year,
  // month 1-12, day, hour, minute, second, dayOfWeek 1 = Sunday ... 7 = Saturday).
  template <class DateTimeRec>
  static OSErr GetFileModificationDate(LFile& file, DateTimeRec& out) {
    std::tm local{};
    OSErr err = GetFileModificationTime(file, local);
    if (err != noErr) return err;
    out.year = local.tm_year + 1900;
    out.month = decltype(out.month)(local.tm_mon + 1);
    out.day = decltype(out.day)(local.tm_mday);
    out.hour = decltype(out.hour)(local.tm_hour);
    out.minute = decltype(out.minute)(local.tm_min);
    out.second = decltype(out.second)(local.tm_sec);
    out.dayOfWeek = decltype(out.dayOfWeek)(local.tm_wday + 1);
    return noErr;
  }
  // Saves the bytes into the target safely (temporary file, exchange, deletion). On failure
  // the target keeps its old contents and the temporary file is removed; fnfErr or the file
  // manager's status.
  static OSErr SafeSaveData(LFile& target, const void* bytes, long count);

  // ---- pictures
  // A new block: 512 zero bytes, then the picture's bytes (a picture file's layout). The
  // picture is released and the reference cleared; null for no picture. 'nilP' when memory
  // runs out.
  static Handle MakePictFileHandle(Picture**& picture);
  // A new picture holding the old one packed again (PackBits by component: this system has no
  // JPEG coder for pictures, and the pixels stay as they were); the old picture is released
  // and the reference cleared. 'asrt' for a picture that cannot be read.
  static Picture** CompressPictureToJPeg(Picture**& picture);
  // The picture of an image file: a picture file ('PICT'), a PNG or a JPEG file. 'asrt' otherwise.
  static Picture** MakePictHandleFromFile(LFile& file);
  // The clipboard's picture data (type 'PICT') in a new block, or null.
  static Picture** MakePictHandleFromClipboard();
  // Loads the image file as an interface texture and puts it on the clipboard.
  static bool PutPictFileOnClipboard(LFile& file);
  // Writes the picture into the file: type 'PICT' as a picture file, 'PNGf' as PNG (quality is
  // not used by either). Other types, and pictures this system cannot read, throw 'asrt'. The
  // picture is released. True when the file exists afterwards.
  static bool MakePictureFileFromPicHandleNoUI(LFile& file, Picture**& picture, UInt32 quality,
                                               OSType fileType);
  // The clipboard's picture into the file as PNG; false when the clipboard holds none. The
  // export dialog is the interface's; without one the PNG is written all the same.
  static bool MakePictureFileFromClipboard(LFile& file, unsigned char withDialog);
  // Converts an image file between the types above; false when the source cannot be read as an
  // image; 'asrt' when it cannot be written; true when bytes were written.
  static bool TranslateGraphicsFile(LFile& source, LFile& destination, UInt32 quality,
                                    OSType fileType);
};
