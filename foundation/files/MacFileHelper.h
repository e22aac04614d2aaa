#pragma once
// The operations through which the file object reaches the file system: existence, creation,
// deletion, renaming, listing, names, sizes, exchanging, copying and folder lookup; beside
// them the archive tool call, moving items to the trash and the process-wide release pool.
//
// Paths are UTF-8. Symbolic links play the part of aliases and are followed by the file
// system itself, so a path resolves to itself. No operation here throws: failures answer false.

#include <string>
#include <vector>

#include "platform/MacTypes.h"

class LFile;
class LStr255;
class TUITexture;

class MacFileHelper {
 public:
  // Domains and folder types of GetSystemDirectory (the numbering of the platform's folder
  // search, plus kPreferencesDirectory and kTemporaryDirectory of our own).
  enum : short { kUserDomain = 1, kLocalDomain = 2, kSystemDomain = 8 };
  enum : short {
    kLibraryDirectory = 5,
    kUserDirectory = 7,  // the home folder
    kDocumentDirectory = 9,
    kDesktopDirectory = 12,
    kCachesDirectory = 13,
    kApplicationSupportDirectory = 14,
    kDownloadsDirectory = 15,
    kMoviesDirectory = 17,
    kMusicDirectory = 18,
    kPicturesDirectory = 19,
    kTrashDirectory = 102,
    kPreferencesDirectory = 200,
    kTemporaryDirectory = 201,
  };

  // Whether the path names a file or folder; outIsFolder (when given) says which.
  static bool FileOrFolderExists(const LFile& file, unsigned char* outIsFolder);
  static bool CreateFile(const LFile& file);    // see LFile::CreateFile
  static bool CreateFolder(const LFile& file);  // see LFile::CreateFolder
  // Removes a file, a link or a whole folder (links inside are removed, not followed).
  static bool DeleteObject(const LFile& file);
  // Renames within the same folder; the file object takes the new path on success. Fails for
  // a name holding "/", ".", "..", an empty name, or one that already exists.
  static bool RenameObject(LFile& file, const LStr255& newName);  // Mac Roman name
  static bool RenameObject(LFile& file, const std::string& newName);  // UTF-8 name
  // Swaps the contents and attributes of two files, each path staying where it is; a missing
  // one of the two is first created empty. Atomic where the file system can exchange two
  // names; otherwise neither file is ever missing or half-written, and a failure leaves both
  // as they were.
  static bool ExchangeFiles(LFile& a, LFile& b);
  // A path beside the given one that nothing uses yet (a hidden name with the tag, the
  // process and a random part), where a file is written before it takes the given one's
  // place: writers in several processes or threads never share it.
  static std::string UniqueSiblingPath(const std::string& path, const char* tag);
  static bool GetChildren(const LFile& folder, std::vector<LFile>& outChildren);
  static bool GetFileExtension(const LFile& file, std::string& outExtension);
  // The last path component, without its extension when asked. The Mac Roman form fails for a
  // name longer than 255 bytes or with characters that Mac Roman lacks.
  static bool GetFileFolderName(const LFile& file, LStr255& outName, unsigned char withoutExtension);
  static bool GetFileFolderName(const LFile& file, std::string& outName, unsigned char withoutExtension);
  // The size in bytes of an existing file (links followed); false for folders and failures.
  static bool GetFileSize(const LFile& file, unsigned long& outSize);
  static TUITexture* GetCreateFileIcon(LFile& file);
  static OSType GetFileType(const LFile& file);
  static bool GetResolvedPath(const std::string* path, std::string& outResolved);
  static bool GetResolvedPath(LFile& file, std::string& outResolved);
  // The folder of that type in that domain, created when missing; true when found.
  static bool GetSystemDirectory(LFile& outFolder, short domain, short folderType);

  // Copies a file or a whole folder to the destination path, creating the destination's
  // missing parent folders. With replace set an existing destination is deleted first (when
  // the source exists); without it an existing destination fails the copy. Items inside a
  // folder that cannot be copied are skipped.
  static bool CopyObject(LFile& source, LFile& destination, unsigned char replace);
  // CopyObject into folder + "/" + the source's name; false when the folder is missing.
  static bool CopyObjectToFolder(LFile& source, LFile& folder, unsigned char replace);

  // Unpacks the archive into its own folder with /usr/bin/unzip, overwriting existing files;
  // waits for the tool. True when it ended with status 0; false when the archive is missing.
  static bool SynchronousUnzipFile(LFile& archive);
  // The unzip tool that SynchronousUnzipFile runs (tests point it elsewhere).
  static void SetUnzipToolPath(const std::string& toolPath);

  // Removes "." and ".." components and redundant "/", and expands a leading "~".
  static std::string StandardizePath(const std::string& path);
};

// Creates the folder with all missing parents; false for an empty path and when a file
// occupies the path.
bool CreateFullPathToFolder(const std::string& path);
// When the path names a symbolic link, replaces it by the link's target (chains followed) and
// answers true; false otherwise.
bool ResolveLastPathComponent(std::string& path);
// Moves the item to the user's trash as the freedesktop.org Trash standard lays it out
// (the trash of the item's own file system when that is not the home trash's); true on success.
bool MoveItemsAtPathToTrash(const std::string& path);

// Answers the copy's questions: every item is copied, and the copy goes on after an error
// (the error is kept for whoever wants to report it).
class FileCopyErrorDelegate {
 public:
  bool ShouldCopyItem(const std::string& sourcePath, const std::string& destinationPath);
  bool ShouldProceedAfterError(int error, const std::string& sourcePath,
                               const std::string& destinationPath);
  const std::string& GetLastErrorDescription() const { return fLastError; }
  int GetErrorCount() const { return fErrorCount; }

 private:
  std::string fLastError;
  int fErrorCount = 0;
};

// The process-wide release pool of the platform's object framework. This platform has no such
// framework; the pool only records that the program's entry set it up.
struct AutoreleasePool;
extern AutoreleasePool* gAutoReleasePool;
void SetupAutoreleasePool();
void ShutdownAutoreleasePool();
