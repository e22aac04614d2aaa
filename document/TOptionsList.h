#pragma once
// A list of option sets that does not own them (deleting the list leaves them alive), and
// the framing of option sets in a stream and in a value list.
//
// Stream form (WriteSelf): a signed 32-bit count, then for each set a 32-bit length (the
// bytes the set wrote after its class identifier) and the set's own form, beginning with
// its class identifier. Streams of version 2 and older carry no lengths.
//
// Reading (RefreshFromStream) creates a set of each record's class, lets it take its
// factory defaults and read itself, and copies it into the member it belongs to: the
// member with the same class and options identifier when the record names one, else, as
// the stream form carries no identifier, the member of that class at the record's own
// position, else the first member of that class not yet filled, which then broadcasts 13000.
// A record of a class that
// is not registered is skipped by its length. A damaged or short stream throws
// (LException 'asrt', or 0 for an unknown class of an old stream) before any member has
// changed: a list is taken whole or not at all.

#include <vector>

#include "platform/MacTypes.h"

class LStream;
class TOptions;
class TSituation;
class TValueList;

class TOptionsList {
 public:
  TOptionsList();
  ~TOptionsList();

  TOptionsList(const TOptionsList&) = delete;
  TOptionsList& operator=(const TOptionsList&) = delete;

  void Append(TOptions* options);
  void Remove(TOptions* options);
  bool Contains(const TOptions* options) const;
  std::size_t GetCount() const { return fSets.size(); }
  TOptions* At(std::size_t index) const { return fSets[index]; }
  std::vector<TOptions*>::const_iterator begin() const { return fSets.begin(); }
  std::vector<TOptions*>::const_iterator end() const { return fSets.end(); }

  void WriteSelf(LStream* stream, long version);
  // The version is kept in UOptions::sVersionBeingRead for the sets that read it.
  void RefreshFromStream(LStream* stream, long version, TSituation* situation);
  void WriteToValueList(TValueList* list);
  // Each set reads the list; a set the list is meant for (IsValueListForThisSet) then
  // broadcasts 13000.
  void ReadFromValueList(TValueList* list);
  void UseFactoryDefaults();
  // Asks the members in order until one enables the command.
  void FindCommandStatus(TSituation* situation, SInt32 command, Boolean& outEnabled, Boolean& outUsesMark,
                         UInt16& outMark, unsigned char* outName);

 private:
  std::vector<TOptions*> fSets;  // not owned
};
