#pragma once
// The planets layer's data interface: it owns the application-wide tree of static bodies
// (root: the Sun) and the planet data files the tree is loaded from, and makes every
// situation's tree of computed bodies.
//
// Planet data files (".ssd", type 'xDAT', creator 'vURU'), all integers big-endian:
//   uint8 data type (2), int32 file kind (1 built-in bodies, 2 user bodies),
//   int32 extra length N, N bytes of extra block (the theories' tables in the built-in
//   file; never interpreted, never rewritten here), int32 record count, then the records:
//   int8 record kind, int32 body length L, L bytes of the body's stream form (which starts
//   with its planet id and its parent's).
// Record kinds 0 to 9 choose the class that reads the body (0 TStaticPlanet,
// 1 TStaticSunPlanet, 2 TStaticSaturn, 3 TStaticUranus, 4 TStaticNeptune,
// 5 TStaticGoffinPlanet, 6 TStaticChaprontPlanet, 7 TStaticVSOP87Planet,
// 8 TStaticGalileanMoon, 9 TStaticUserPlanet); 10 marks a deleted record, and 11 to 255
// are skipped like it. Records are numbered from 1 and keep their number and place.

#include <map>
#include <memory>
#include <string>
#include <vector>

#include "bodies/PlanetTypes.h"

class LFile;
class LFileStream;
class LStr255;
class LStream;
class TDynamicPlanet;
class TSituation;
class TStaticPlanet;

struct TPlanetFileHeader {
  UInt8 fDataType = 2;
  SInt32 fFileKind = 2;
  SInt32 fExtraLength = 0;
  SInt32 fRecordCount = 0;
};

constexpr UInt8 kPlanetDataType = 2;
constexpr SInt32 kBuiltInPlanetFile = 1;
constexpr SInt32 kUserPlanetFile = 2;
constexpr UInt8 kUserPlanetRecord = 9;
constexpr UInt8 kDeletedPlanetRecord = 10;
constexpr SInt32 kPlanetFileHeaderBytes = 13;  // without the extra block

// A file that is not a planet data file, or whose header cannot be right: a data type
// other than 2, a file kind other than 1 or 2, an extra block or record count that the
// file cannot hold.
constexpr ExceptionCode err_BadPlanetFile = 'bdPF';

// String list 10049: item 8 names the correction file of Jupiter's prime meridian;
// items 9, 11, 10, 14, 16, 15 the supplemental catalogues (comets, satellites,
// asteroids, then the second of each).
constexpr SInt16 kPlanetDataNameStrings = 10049;
constexpr SInt16 kMeridianCorrectionItem = 8;
// String list 10042: item 1 names a new file for user bodies; item 20 the language of
// name translation.
constexpr SInt16 kPlanetFileNameStrings = 10042;
constexpr SInt16 kNewPlanetFileItem = 1;
constexpr SInt16 kTranslationLanguageItem = 20;

// Copies count bytes (at most 255) of the buffer from the 0-based offset into the string,
// never past the buffer's length, removes trailing NULs and blanks and leading blanks and,
// when value is not null and the string is not empty, stores the string's number there
// (NaN for text that is no number); otherwise the value is left as it was.
void ReadCStringDatum(LStr255& out, const char* buffer, long bufferLength, long offset, long count,
                      double* value);

// Limits of the supplemental catalogues: how many asteroid lines, new comets and element
// sets are taken. The planets layer handler hands its preferences over before loading.
struct TCatalogueLimits {
  SInt32 fMaxSatellites = 600;
  SInt32 fMaxAsteroids = 600;
  SInt32 fMaxComets = 600;
};

class TPlanetDI {
 public:
  TPlanetDI();
  TPlanetDI(const TPlanetDI&) = delete;
  TPlanetDI& operator=(const TPlanetDI&) = delete;
  // Deletes the tree, every planet file stream and every catalogue stream still held.
  virtual ~TPlanetDI();

  // ---- one planet data file (a stream whose data fork is open; the writing operations
  // need it open for reading and writing). Each operation starts from offset 0.

  // Reads the header and leaves the stream at the first record; answers the record
  // count. Throws LException: err_ShortPlanetRecord for a file shorter than its header,
  // err_BadPlanetFile for a header that cannot belong to a planet data file.
  long ReadPlanetFileHeader(LFileStream* stream, TPlanetFileHeader& header);
  // Writes the header's fields, moving over the extra block without writing it; leaves
  // the stream at the first record.
  void WritePlanetFileHeader(LFileStream* stream, TPlanetFileHeader& header);
  // The record at the stream's position: the new body, or null for a record of kind 10
  // to 255; the stream then stands behind the record. file (may be null) is where the
  // data-defined kinds read their series. Jupiter (id 9) gets the prime-meridian
  // correction of the data folder's correction file. Throws LException: the record's
  // own error, or err_ShortPlanetRecord for a record that runs past the stream.
  TStaticPlanet* ReadPlanet(LStream* stream, const LFile* file);
  // Appends the bodies of every record; with keepEmpty, one entry per record (null for
  // records that hold no body, and for records that could not be read), so that entry i
  // belongs to record i. The caller owns the bodies. A header that cannot be read throws
  // (as ReadPlanetFileHeader); records that cannot be read are left out, noted in the
  // file problems, and reading goes on with the next record while the framing holds.
  void ReadFileIntoListOfStaticPlanets(LFileStream* stream, std::vector<TStaticPlanet*>* list,
                                       unsigned char keepEmpty);
  // Writes the body as record n, 1 to record count + 1 (the last appends), with kind 9.
  // An overwritten record must keep its length. Throws err_BadPlanetFile for any other n
  // and for a rewrite that would change the record's length.
  void WriteStaticPlanetIntoFile(LFileStream* stream, TStaticPlanet* planet, long n);
  // Marks record n deleted (its kind becomes 10); nothing is written for n outside 1 to
  // the record count.
  void DeleteStaticPlanetFromFile(LFileStream* stream, long n);
  // Whether the file holds the body and its parent, the body's record number (-999 when
  // absent) and, when the parent is there, the file's record count (else -999).
  void LookInStreamForID(LFileStream* stream, PlanetID planetID, PlanetID parentID, unsigned char& hasBody,
                         unsigned char& hasParent, long& bodyRecord, long& recordCount);
  // A new, empty file for user bodies in the data folder (13 bytes: kind 2, no extra
  // block, no record), open for reading and writing and added to the planet files. An
  // existing file is never written over: a free name is chosen instead. Null when the
  // data folder cannot take a file.
  LFileStream* NewPlanetFile();

  // ---- the tree

  // Takes ownership of an open planet data file.
  void AddFile(LFileStream* stream);
  // Keeps a text file of the data folder when its name (byte for byte) is that of one of
  // the six supplemental catalogues; true when the interface took the stream.
  bool TakeCatalogueFile(LFileStream* stream, const LStr255& fileName);
  // Reads every planet file into one tree in comparator order and makes it the
  // application's tree; translates the names. A file that cannot be read is refused with
  // a message and the others are read.
  void ReadPlanetsFromDisk();
  // ---- the supplemental catalogues (fixed-column text files of the data folder). Each
  // reader makes catalogue bodies below parent, or gives new elements to a body of the same
  // English name already in the tree, and deletes the stream once it has read it.

  void SetCatalogueLimits(const TCatalogueLimits& limits) { fLimits = limits; }
  // The record length L of an asteroid catalogue (its first line with the line feed), or 0
  // when the file cannot be one; shift receives s, the first line's leading white space
  // less 5, by which every column moves.
  long GetAsteroidFileLineLength(LStream* stream, long& shift);
  // Asteroids: reads at most L x fMaxAsteroids bytes. A file that is not an asteroid
  // catalogue, or an error while its lines are handled, leaves the stream in its field and
  // attaches nothing. A failure to get the memory throws.
  void ReadInSupplementalAsteroidsFile(TStaticPlanet* parent, LFileStream*& stream);
  // Comets: every line stands alone; a line that breaks a rule is dropped.
  void ReadInSupplementalCometsFile(TStaticPlanet* parent, LFileStream*& stream);
  // Satellites: titled two-line element sets; the new bodies are children of parent (the
  // Earth) and follow SGP4/SDP4. Nothing is read without a parent or a stream.
  void ReadInSupplementalSatellitesFile(TStaticPlanet* parent, LFileStream*& stream);
  // The six catalogues whose streams are present, in their order (comets, satellites,
  // asteroids, then the second of each).
  void ReadCatalogues();

  // ---- saving at quit, and the repair of the two user files before loading

  // Nonzero when the tree has a root and any body is changed or marked for deletion.
  unsigned char PlanetFilesNeedUpdating() const;
  // Saves every changed body, then marks the records of every body marked for deletion
  // and of its descendants. Each file that changes is written as a copy beside it and
  // exchanged with it at the end, so that a quit cut short leaves the old file whole. An
  // error ends the updating (the files finished so far keep their changes) and is shown.
  void UpdatePlanetFilesStates();
  // The first planet file holding a record of the body, with that record's number; null
  // when no file holds it.
  LFileStream* FindFileHoldingPlanet(TStaticPlanet* planet, long& record);
  // Where the body is to be written: its own record, or an append to the file that holds
  // its parent (a user file) or to the first user file (a new one when there is none);
  // null when no file holds its parent.
  LFileStream* FindFileToPutPlanetIn(TStaticPlanet* planet, long& record);
  // Writes one changed body into its place; a body that cannot be placed stays unsaved.
  void SavePlanet(TStaticPlanet* planet);
  // Marks the records of the body's descendants (children first, depth first) and then
  // its own deleted.
  void DeletePlanetFamily(TStaticPlanet* planet);
  // Moves the moons and comets that an older arrangement kept in "Other SS Objects.ssd"
  // into "Planetary Satellites.ssd", once: only while the objects file holds a body named
  // "Hyakutake".
  void FixUserPlanets();

  // ---- space missions: the mission folder of the data folder holds ".xyz" trajectory files
  // and group folders of multi-file missions (a folder a mission, its ".txt" descriptions).
  // A mission named like one already in the tree is passed over; one whose files cannot be
  // made into a body is left out with its file noted.

  void ReadInSpaceMissions(TStaticPlanet* parent);
  void ReadSpaceMissionsFilesFromFolder(LFile& folder, TStaticPlanet* tree, std::vector<TStaticPlanet*>& missions);
  void ReadMultiFileSpaceMission(LFile& folder, TStaticPlanet* tree, std::vector<TStaticPlanet*>& missions);

  // The root of a new tree of computed bodies for the situation, null without a tree.
  TDynamicPlanet* CreateDynamicPlanets(TSituation* situation);

  TStaticPlanet* GetRootPlanet() const { return fRootPlanet; }
  const std::vector<LFileStream*>& GetPlanetFiles() const { return fPlanetFiles; }
  // Catalogue streams waiting for their readers, in the order they are read: first
  // comet, satellite, asteroid file, then the second of each.
  LFileStream* GetCatalogueFile(int slot) const { return fCatalogueFiles[slot]; }
  static constexpr int kCatalogueSlots = 6;

  // What could not be read, one message a file or record ("Planets.ssd: record 3: ...").
  const std::vector<std::string>& GetFileProblems() const { return fFileProblems; }
  // What the catalogue readers passed over or stopped at ("Comets.txt: line 12: ..."); each
  // is also written to the standard error stream, without an alert: a catalogue line that
  // is left out does not keep the program from starting.
  const std::vector<std::string>& GetCatalogueProblems() const { return fCatalogueProblems; }

 protected:
  // Makes the body of one mission from its file (the mission reads its own files).
  virtual TStaticPlanet* NewSpaceMission(const std::string& path, const LStr255& name, bool multiFile);

 private:
  void NoteProblem(const LFile* file, long record, const std::string& what);
  // The stream to read and write a planet file through while the files are updated: its
  // working copy once one is made.
  LFileStream* Current(LFileStream* file);
  LFileStream* WorkingCopy(LFileStream* file);
  // Exchanges every working copy with its file (all but `failed`, whose copy is dropped;
  // with dropAll, none).
  void CommitWorkingCopies(LFileStream* failed, bool dropAll = false);
  void NoteCatalogueProblem(const LFile* file, long line, const std::string& what);
  // A new mission from its file, or null (noted) when making it failed.
  TStaticPlanet* MakeMission(LFile& file, bool multiFile, TStaticPlanet* tree);
  void CorrectJupiterMeridian(TStaticPlanet* jupiter);

  TStaticPlanet* fRootPlanet = nullptr;            // owned
  std::vector<LFileStream*> fPlanetFiles;          // owned
  LFileStream* fCatalogueFiles[kCatalogueSlots] = {};  // owned
  std::vector<std::string> fFileProblems;
  std::vector<std::string> fCatalogueProblems;
  std::map<LFileStream*, std::unique_ptr<LFileStream>> fWorkingCopies;  // while updating
  LFileStream* fWriting = nullptr;  // the file whose copy a write is going to
  TCatalogueLimits fLimits;
};
