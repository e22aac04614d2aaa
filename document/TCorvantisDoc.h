#pragma once
// The document of a sky window as the situation and its undo history need it: it is found
// from its situation, writes itself into a stream and reads itself back (the older binary
// form, version 33 for the undo snapshots of the whole document), and reads a change list
// into its situation and scenes. The document proper (its window, file and commands) builds
// on this.

#include "foundation/system/LListener.h"
#include "framework/LSingleDoc.h"
#include "platform/MacTypes.h"

class LStream;
struct EventRecord;
class TSituation;
class TValueList;

// The stream version of whole-document undo snapshots.
constexpr SInt32 kDocumentSnapshotVersion = 33;

class TCorvantisDoc : public LSingleDoc, public LListener {
 public:
  // The document of the situation (not owned) from now on.
  explicit TCorvantisDoc(TSituation* situation);
  virtual ~TCorvantisDoc();
  TCorvantisDoc(const TCorvantisDoc&) = delete;
  TCorvantisDoc& operator=(const TCorvantisDoc&) = delete;

  // The document whose situation it is; null for a situation of no document.
  static TCorvantisDoc* GetCorvantisDocFromSituation(const TSituation* situation);
  TSituation* GetSituation() const { return fSituation; }

  virtual void WriteToOlderStream(LStream& stream, SInt32 version) = 0;
  virtual void ReadFromOlderStream(LStream& stream, SInt32 version) = 0;
  // Reads a change into the situation and its scenes (with a full reset: everything the
  // list does not name goes back to its default first).
  virtual void ReadFromValueList(TValueList* list, bool fullReset);

 protected:
  TSituation* fSituation;  // not owned

  // ==== Commands, messages, the questions before closing and quitting, and the keys that
  // act on every sky view (TCorvantisDocCommands.cpp)
 public:
  // Save, Save As, the white sky and the photo negative, sending the document to the render
  // machines; the class library's document commands otherwise (Revert reverts undoably).
  bool ObeyCommand(CommandT command, void* ioParam) override;
  void FindCommandStatus(CommandT command, Boolean& outEnabled, Boolean& outUsesMark, UInt16& outMark,
                         StringPtr outName) override;
  // The situation's time and the toolbar's dome-network controls: each change goes to the
  // render machines as a value list; 'Exec' finishes the animations; 10994 closes.
  void ListenToMessage(const TMessage* message) override;
  // With the preference to ask set and changes unsaved, asks in an alert sheet on the
  // window (save, cancel, don't save; keys S, Escape, D) and returns; else closes.
  void AttemptClose(bool recordIt) override;
  // Quitting: 'yes ' saves changes, 'ask ' asks as closing does and answers false (the quit
  // waits for the answer); then the document goes and the answer is true.
  bool AttemptQuitSelf(SInt32 saveOption) override;
  // The application's key hooks: the space bar finishes the animations of the active sky
  // view; Escape stops its trip (or, in editions controlled over the network, executes).
  static void PeekAtKeyBoardDownEvent(char key, const EventRecord& event);
  static void PeekAtKeyBoardUpEvent(char key, const EventRecord& event);
  static bool IsSpaceKeyDown() { return sSpaceKeyDown; }
  // The question sheet of the document's window is up.
  bool IsAskingToSave() const;
  // The document whose sky window is being made, so that the window's constructor binds
  // itself to the document and its situation; null otherwise.
  static TCorvantisDoc* sCorvantisDoc;

 private:
  // The save-changes sheet on the window with the message and explanation items of string
  // list 10032 (the window's title in place of their first argument).
  void AskToSaveChanges(SInt16 messageItem, SInt16 explanationItem);
  static bool sSpaceKeyDown;
};
