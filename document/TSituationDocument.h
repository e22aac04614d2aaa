#pragma once
// What the situation needs of the document that holds it, which is built above the model on
// the toolkit's document class: its whole state as an older binary stream (the snapshots of
// whole-document undo) and the reading of a change list by the document, which passes the
// scene's keys on to its sky window. The document installs the resolver that finds it; a
// situation of no document (the calculating situation, a situation of the tests) has none.

#include "platform/MacTypes.h"

class LStream;
class TSituation;
class TValueList;

// The stream version of whole-document undo snapshots.
constexpr SInt32 kDocumentSnapshotVersion = 33;

class TSituationDocument {
 public:
  virtual ~TSituationDocument() = default;

  // The binary stream without a version word: the situation, the number of scenes, the
  // scenes.
  virtual void WriteToOlderStream(LStream& stream, SInt32 version) = 0;
  virtual void ReadFromOlderStream(LStream& stream, SInt32 version) = 0;
  // A value list of a file, a change or the clipboard: the situation's keys, then the
  // scene's.
  virtual void ReadFromValueList(TValueList* list, bool fullReset) = 0;
  // The user (or a script) changed the time here: the stopwatch that keeps the render
  // machines' reports of their time from overriding it for a while starts again.
  virtual void RestartTimeChangeStopwatch() {}

  // The document whose situation it is; null for a situation of no document, or before a
  // document installed its resolver.
  using Resolver = TSituationDocument* (*)(const TSituation* situation);
  static TSituationDocument* Of(const TSituation* situation);
  static void SetResolver(Resolver resolver);
};
