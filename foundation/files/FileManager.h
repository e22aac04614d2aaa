#pragma once
// The file manager that the file object and the file streams stand on: FSSpec records
// and file references, data forks opened by reference number, and the classic status codes.
//
// A data fork is a POSIX file descriptor behind a small positive reference number, so that
// the fields that hold it keep their 16-bit width. Paths are UTF-8; names inside an FSSpec
// are Mac Roman, like every other length-prefixed string.

#include <string>

#include "platform/MacTypes.h"

// Status codes of the file manager that the base header does not carry.
constexpr OSErr dirFulErr = -33;   // directory full
constexpr OSErr nsvErr = -35;      // no such volume
constexpr OSErr bdNamErr = -37;    // bad file name
constexpr OSErr tmfoErr = -42;     // too many files open
constexpr OSErr wPrErr = -44;      // disk write-protected (read-only file system)
constexpr OSErr fLckdErr = -45;    // file locked
constexpr OSErr fBsyErr = -47;     // file busy (a folder that is not empty)
constexpr OSErr opWrErr = -49;     // file already open for writing
constexpr OSErr rfNumErr = -51;    // bad fork reference number
constexpr OSErr notAFileErr = -1302;  // a folder where a file was expected

// Permissions of an opened data fork.
constexpr SInt8 fsCurPerm = 0;    // read and write when allowed, else read only
constexpr SInt8 fsRdPerm = 1;
constexpr SInt8 fsWrPerm = 2;
constexpr SInt8 fsRdWrPerm = 3;
constexpr SInt8 fsRdWrShPerm = 4;

// Origins of a fork position.
constexpr SInt16 fsAtMark = 0;
constexpr SInt16 fsFromStart = 1;
constexpr SInt16 fsFromLEOF = 2;   // the offset is added to the fork's size
constexpr SInt16 fsFromMark = 3;

// The one volume of this platform (the root of the file system), the directory identifier
// of its root folder and the parent identifier of the root.
constexpr SInt16 kRootVolumeRefNum = -100;
constexpr SInt16 kNoVolumeRefNum = -999;
constexpr SInt32 fsRtParID = 1;
constexpr SInt32 fsRtDirID = 2;

using Str63 = unsigned char[64];

// An FSSpec: a volume, the identifier of the parent folder and a name of at most
// 63 bytes (Mac Roman, length-prefixed). Folder identifiers are handed out by this process
// and are valid while it runs.
struct FSSpec {
  SInt16 vRefNum = kNoVolumeRefNum;
  SInt32 parID = 0;
  Str63 name = {};
};

// A file reference: names an existing file or folder for as long as the process runs.
struct FSRef {
  SInt32 fObjectID = 0;  // 0 names nothing
};

// Maps a C library error number to the file manager's status code (ENOENT -> fnfErr, ...).
OSErr OSErrFromErrno(int error);

// FSSpec records and references.
// The FSSpec of name inside folder dirID of volume vRefNum; volume and folder 0 mean the
// current working folder; an empty name gives the folder itself. noErr when the object exists,
// fnfErr when only its parent does (the FSSpec is still filled), dirNFErr when the
// folder is unknown or missing, bdNamErr for a name longer than 63 bytes or one holding ':'.
OSErr FSMakeFSSpec(SInt16 vRefNum, SInt32 dirID, ConstStr255Param name, FSSpec* fsSpec);
// The POSIX path (UTF-8) of an FSSpec; the object need not exist.
OSErr FSpMakePath(const FSSpec* fsSpec, std::string& path);
// The FSSpec of a POSIX path whose parent folder exists.
OSErr FSpMakeFromPath(const std::string& path, FSSpec* fsSpec);
OSErr FSPathMakeRef(const char* path, FSRef* ref, Boolean* isDirectory);
OSErr FSRefMakePath(const FSRef* ref, std::string& path);
OSErr FSpMakeFSRef(const FSSpec* fsSpec, FSRef* ref);
OSErr FSGetFSSpecFromRef(const FSRef* ref, FSSpec* fsSpec);
// The folder identifier of an existing folder's path (handed out on first use).
OSErr FSGetDirID(const std::string& folderPath, SInt32* dirID);

// Creates an empty file; dupFNErr when something exists there. Type and creator are not
// stored: this system knows files by their name extensions.
OSErr FSpCreate(const FSSpec* fsSpec, OSType creator, OSType fileType, SInt16 scriptTag);
OSErr FSpDelete(const FSSpec* fsSpec);  // a file, or an empty folder
OSErr FSpOpenDF(const FSSpec* fsSpec, SInt8 permission, SInt16* refNum);

// Data forks.
OSErr FSOpenDataForkAtPath(const char* path, SInt8 permission, SInt16* refNum);
OSErr FSClose(SInt16 refNum);
// Reads count bytes at the fork's position; count becomes the bytes read, eofErr when fewer.
OSErr FSRead(SInt16 refNum, long* count, void* buffer);
// Writes count bytes at the fork's position; count becomes the bytes written.
OSErr FSWrite(SInt16 refNum, long* count, const void* buffer);
OSErr GetFPos(SInt16 refNum, long* position);
// posErr before the start; eofErr past the end (the position then stays at the end).
OSErr SetFPos(SInt16 refNum, SInt16 posMode, long posOffset);
OSErr GetEOF(SInt16 refNum, long* size);
OSErr SetEOF(SInt16 refNum, long size);  // a position beyond the new size moves to it
// Forces the fork's data to the disk.
OSErr FSFlushFork(SInt16 refNum);
// The POSIX file descriptor behind a fork, -1 for none (for code that maps or streams a file).
int FSGetForkDescriptor(SInt16 refNum);

// Failure injection for tests: the file operations ask the hook before each step and, when
// it answers an errno value, fail that step as the system would have with that error.
enum class EFileStep {
  kWrite,     // writing bytes into a fork or a copy
  kCreate,    // creating a file or folder
  kRename,    // renaming or moving an object
  kExchange,  // exchanging two files
  kLink,      // making a hard link
  kSync,      // forcing data to the disk
  kDelete,    // removing an object
};
using FileFaultHook = int (*)(EFileStep step, const char* path);
void SetFileFaultHook(FileFaultHook hook);  // null removes it
int FileFaultFor(EFileStep step, const char* path);  // 0, or the errno to fail with
