#pragma once
// The platform's open and save panels and the document questions, as static operations on
// the panels the user interface installs (TFilePanelServices).
//
// Each panel returns true when the user chose exactly one item of the kind asked and the
// file object took its path (the name out its Mac Roman name). Otherwise the result is false
// and the file object and the name are unchanged; outStatus, when given, tells why:
// userCanceledErr (the user cancelled), paramErr (no choice or more than one, or an item of
// the wrong kind), TFilePanelServices::kNoPanelErr (no panels installed), or the panel's
// status. noErr with true.
//
// A panel starts in the start folder when that is an existing folder, else in the user's
// home folder. Instructions, when given and not empty, are shown with the panel.

#include "foundation/files/NavigationServices.h"
#include "platform/MacTypes.h"

class LFile;
class LStr255;

class MacFileDialog {
 public:
  // An open panel for one file.
  static bool GetFileToOpen(LFile& outFile, LStr255& outName, LFile& startFolder,
                            const LStr255* instructions = nullptr, OSStatus* outStatus = nullptr);
  // The same panel for one folder.
  static bool ChooseFolder(LFile& outFolder, LFile& startFolder, const LStr255* instructions = nullptr,
                           OSStatus* outStatus = nullptr);
  // A save panel proposing defaultName (when not empty). outType is left as the caller set
  // it. Nothing is created.
  static bool GetFileToSave(LFile& outFile, LStr255& outName, const LStr255& defaultName, long* outType,
                            LFile& startFolder, const LStr255* instructions = nullptr, OSStatus* outStatus = nullptr);
  // An open panel for the media player's files: movies, still images and sounds as asked;
  // no other file may be chosen. With no kind asked it is GetFileToOpen. Without a start
  // folder it opens in the user's movies folder (movies only), pictures folder (images
  // without sounds or movies), music folder (images and sounds, no movies), else home.
  static bool GetMediaFileToOpen(LFile& outFile, LStr255& outName, LFile& startFolder, unsigned char movies,
                                 unsigned char images, unsigned char sounds, OSStatus* outStatus = nullptr);

  // The save-changes question for closing a document (quitting false) or quitting. answer:
  // kNavUserActionSaveChanges, kNavUserActionDontSaveChanges or kNavUserActionCancel (also
  // whenever the question did not run). Returns the status of running it; a question that
  // cannot be made throws the class library's exception.
  static OSStatus AskSaveChanges(const LStr255& documentName, const LStr255& applicationName,
                                 unsigned char quitting, NavUserAction& answer);
  // The discard-changes question before a revert. answer: kNavUserActionDiscardChanges or
  // kNavUserActionCancel (also whenever it did not run). As above otherwise.
  static OSStatus AskConfirmRevert(const LStr255& documentName, NavUserAction& answer);
};
