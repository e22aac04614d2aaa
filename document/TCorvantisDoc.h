#pragma once
// The document of a sky window as the situation and its undo history need it: it is found
// from its situation, writes itself into a stream and reads itself back (the older binary
// form, version 33 for the undo snapshots of the whole document), and reads a change list
// into its situation and scenes. The document proper (its window, file and commands) builds
// on this.

#include "platform/MacTypes.h"

class LStream;
class TSituation;
class TValueList;

// The stream version of whole-document undo snapshots.
constexpr SInt32 kDocumentSnapshotVersion = 33;

class TCorvantisDoc {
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
};
