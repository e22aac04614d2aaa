#pragma once
// The two steps that finish a save dialog of navigation services around the caller's
// writing: BeginSave makes (or finds) the chosen file, CompleteSave finishes the dialog's
// reply after the file was written, or removes the file BeginSave made when it was not.

#include "foundation/files/NavigationServices.h"

class LFile;
struct FSRef;

class UNavServices {
 public:
  // Fetches the dialog's reply into reply and points file (and ref) at the chosen file,
  // creating it empty when it does not exist. The name is at most the reply name's first
  // 255 UTF-16 characters (and 255 bytes, the file system's limit).
  // Returns the status of fetching the reply (the reply is disposed of when no file was
  // chosen); failures while the file is made throw the class library's exception: the
  // folder missing (dirNFErr), a name that is empty, ".", ".." or holds "/" (bdNamErr), a
  // folder of that name (notAFileErr), or the file system's status. On success (0) the
  // reply stays open for CompleteSave.
  static OSStatus BeginSave(NavDialogRef dialog, NavReplyRecord* reply, LFile* file, FSRef& ref);
  // Nothing unless the reply is valid. saved: the save is finished. Not saved: the file
  // BeginSave created is removed (a file that was replaced stays). The reply is then
  // disposed of.
  static void CompleteSave(NavReplyRecord* reply, FSRef* ref, unsigned char saved);
};
