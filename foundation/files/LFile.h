#pragma once
// LFile: a file or folder named by a POSIX path (UTF-8), with its data fork.
//
// A file object with a path works through the path; one made from an FSSpec that never
// received a path works through the FSSpec, for the operations that say so.
// Path operations answer true/false or 0/fnfErr (-43); fork operations throw LException with
// the file manager's status code. Names given or returned as LStr255 are Mac Roman; names and
// paths given as std::string are UTF-8.

#include <cstdio>
#include <memory>
#include <string>
#include <vector>

#include "foundation/files/FileManager.h"
#include "platform/MacTypes.h"

class LStr255;
class TUITexture;

class LFile {
 public:
  // What a path setter does besides storing the path.
  enum LFileFlag : int {
    kJustSetPath = 0,
    kCreateFile = 1,    // also create the file (and its missing folders)
    kCreateFolder = 2,  // also create the folder (and its missing parents)
  };

  static const char sFolderSeparator;  // '/'

  LFile();
  LFile(const std::string& path, LFileFlag flag = kJustSetPath);
  // A copy: the other's FSSpec when it has one, its path (with the flag's creation) and
  // its media flags. The copy's fork is closed: copies share nothing.
  LFile(const LFile& other, LFileFlag flag = kJustSetPath);
  LFile(LFile&& other) noexcept;
  // Keeps the FSSpec, and takes its path when it names an existing object.
  explicit LFile(const FSSpec& fsSpec);
  LFile(FSRef ref, LFileFlag flag);
  LFile& operator=(const LFile& other);  // closes this object's fork first
  LFile& operator=(LFile&& other) noexcept;
  virtual ~LFile();  // closes an open fork; a close error is dropped

  // Path setters: store the path and clear the media flags; with kCreateFile / kCreateFolder
  // they answer whether the creation succeeded, with kJustSetPath true, otherwise false.
  bool SetPath(const std::string& path, LFileFlag flag = kJustSetPath);
  bool SetPath(const char* path, LFileFlag flag = kJustSetPath);
  bool SetPath(const LFile& other, LFileFlag flag = kJustSetPath);  // false without a path
  bool SetPath(const FSSpec& fsSpec, LFileFlag flag = kJustSetPath);  // creates nothing
  bool SetPath(FSRef ref, LFileFlag flag = kJustSetPath);
  void ClearPath();
  bool IsPathEmpty() const;
  bool GetFileSystemPath(std::string& outPath) const;  // false when the path is empty
  // A file URL ("file:///a/b%20c") given as text; false for other URLs.
  static bool GetLFileFromURL(const std::string& url, LFile& outFile);
  // True only when both paths are non-empty and equal byte for byte.
  static bool EqualLFile(const LFile& a, const LFile& b);

  // Path arithmetic; each is false when the object has no path, unless said.
  bool AppendFolderSeparator();
  static void AddFolderSeparator(std::string& text);
  static void AddFolderSeparator(char* text);  // the buffer must hold one more byte
  static void AddFolderSeparator(LStr255& text);
  bool AppendFilename(const std::string& name, unsigned char create = false);
  bool AppendRelativeFolderPath(const std::string& relativePath, unsigned char create = false);
  // Without a path the relative path becomes the path.
  bool AppendRelativePath(const std::string& relativePath, LFileFlag flag = kJustSetPath);
  bool AppendFileExtension(const std::string& extensionWithDot, unsigned char create = false);
  // The path up to the last "/" (a trailing "/" skipped first); false, with an empty path in
  // the result, when no folder remains (the parent of "/a").
  bool GetParentFolder(LFile& outParent) const;

  // Names.
  bool GetFileName(LStr255& outName, unsigned char withoutExtension = false) const;
  // UTF-8; empty (and false) without a path.
  bool GetFileName(std::string& outName, unsigned char withoutExtension = false) const;
  LStr255 GetFileName(unsigned char withoutExtension = false) const;
  bool GetPrettyFileName(LStr255& outName) const;
  // "." and the last component's extension ("." alone without one); false for a folder.
  bool GetFileExtension(std::string& outExtension) const;
  bool IsHidden() const;
  OSType GetFileType() const;  // by the name's extension; 0 without a path

  // Existence and kind.
  bool FileOrFolderExists() const;
  bool RepresentsFolder() const;

  // Creating, deleting, renaming.
  bool CreateFile();
  bool CreateFolder();
  virtual void CreateNewDataFile(OSType creator, OSType fileType, SInt16 scriptTag = 0);
  OSErr DeleteFile();
  OSErr DeleteFolder();
  OSErr Delete();
  // Moves the object to the same folder under the new name (Mac Roman); an existing object of
  // that name, or a name holding "/", fails. 0 or fnfErr.
  OSErr RenameFile(const LStr255& newName);

  // Data fork.
  virtual SInt16 OpenDataFork(SInt16 permission);  // fsRdPerm or fsRdWrPerm
  virtual void CloseDataFork();
  SInt16 GetDataForkRefNum() const { return fForkRefNum; }
  virtual Handle ReadDataFork();  // the whole fork from its start, in a new block
  // The whole fork in a block from the operating-system layer's allocator, with its size.
  virtual Ptr ReadDataForkAsPtr(unsigned long& outSize);
  // Writes the bytes from the fork's start and cuts the fork to them; returns the count.
  virtual long WriteDataFork(const void* bytes, long count);
  // Opens the fork for reading and returns its bytes and a terminating zero in a new array
  // (release with delete[]); the fork stays open.
  char* LoadIntoCString();
  // Copies the block into a new array with a terminating zero, releases the block and clears
  // the reference; null for null.
  static char* HandleToNullTerminatedString(char**& block);
  FILE* GetCRTFileHandle(const char* mode);  // null when it cannot be opened

  // Conversions.
  OSErr GetSpecifier(FSSpec& outSpec) const;
  static OSErr GetFSSpecFromPath(const char* path, FSSpec& outSpec, unsigned char allowCreate);
  bool GetFSRef(FSRef& outRef);
  // Whether the media player can open the file as an image or a movie (judged by its name);
  // the answer is kept until the path changes.
  bool GetCanQuicktimeOpenMediaFile();
  TUITexture* GetCreateFileIcon();  // the file's icon as an interface texture, or null

  // Folders and temporary files.
  // One object per folder entry (hidden ones included); true when there is at least one.
  bool GetChildren(std::vector<LFile>& outChildren) const;
  // The per-user temporary folder of the program, made when missing.
  static bool GetTempFolder(LFile& outFolder);
  // outFile = this path + the temporary extension, created when missing.
  bool CreateTempFile(LFile& outFile) const;
  // outFile = folder + "/" + this file's name + the temporary extension, created when missing.
  bool CreateTempFileInFolder(LFile& outFile, LFile folder) const;
  // The temporary extension (with its dot) that the two calls above append.
  static std::string GetTempExtension();

  // Direct access for the platform helpers.
  const std::string* GetPathPtr() const { return fPath.get(); }
  const FSSpec& GetSpec() const { return fSpec; }
  bool HasSpec() const { return fSpec.vRefNum != kNoVolumeRefNum; }

 protected:
  void ClearMediaFlags() {
    fMediaChecked = false;
    fMediaOpenable = false;
  }
  // Closes the fork without throwing; the status of the close.
  OSErr CloseDataForkQuietly();

  FSSpec fSpec;
  SInt16 fForkRefNum = -1;
  UInt8 fMediaChecked = false;
  UInt8 fMediaOpenable = false;
  std::unique_ptr<std::string> fPath;
};
