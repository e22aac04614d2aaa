// The QuickTime file of a movie: writing it (the flatten) and reading it back.
#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

#include <algorithm>
#include <cerrno>
#include <cstdio>
#include <cstring>
#include <filesystem>
#include <fstream>
#include <new>

#include "platform/Movies.h"

namespace {

// ---- Writing

class AtomWriter {
 public:
  // The atoms written so far. Positions in it are kept as indices, not pointers, since each append
  // may move the vector's storage.
  std::vector<UInt8> bytes;

  void U8(UInt32 v) { bytes.push_back(UInt8(v)); }
  // High byte first, as QuickTime files are big-endian whatever the host: 0x0040 goes out as 00
  // 40. U32 builds on this, high half first.
  void U16(UInt32 v) {
    U8(v >> 8);
    U8(v);
  }
  void U32(UInt32 v) {
    U16(v >> 16);
    U16(v);
  }
  void Zeros(std::size_t count) { bytes.insert(bytes.end(), count, 0); }
  void Append(std::span<const UInt8> data) { bytes.insert(bytes.end(), data.begin(), data.end()); }
  // Opens an atom of the type; Close fills in its size.
  std::size_t Open(OSType type) {
    // The returned index is the only record of the open atom, so the caller keeps it for Close.
    // Atoms nest by opening one before closing another; whatever is appended in between becomes
    // payload.
    const std::size_t start = bytes.size();
    U32(0);
    U32(type);
    return start;
  }
  void Close(std::size_t start) {
    // The size counts the eight header bytes too, since start is where the header begins. A 'tkhd'
    // with 84 bytes of payload gets 92, stored as 00 00 00 5C over the zero that Open left. An
    // inner atom must be complete before its parent is closed, or the parent's size comes out
    // short.
    const UInt32 size = UInt32(bytes.size() - start);
    for (int i = 0; i < 4; ++i) bytes[start + i] = UInt8(size >> (24 - 8 * i));
  }
  void Matrix() {  // the identity: a, b, u = 1, 0, 0 (2.30); c, d, v; x, y, w
    const UInt32 m[9] = {kFixed1, 0, 0, 0, kFixed1, 0, 0, 0, 0x40000000};
    for (UInt32 v : m) U32(v);
  }
  // A length byte, then the characters without a terminator. With a field width the rest is zero
  // filled: "Photo - JPEG" in a field of 32 is 1 + 12 bytes and 19 zeros. A field of 0 adds no
  // padding, and a name longer than the field is not cut.
  void PascalName(const char* name, std::size_t field = 0) {
    const std::size_t length = std::strlen(name);
    U8(UInt32(length));
    Append({reinterpret_cast<const UInt8*>(name), length});
    if (field > length + 1) Zeros(field - length - 1);
  }
};

constexpr OSType kPhotoJPEG = FourCC("jpeg");

const char* CompressorName(OSType format) {
  switch (format) {
    case FourCC("jpeg"):
      return "Photo - JPEG";
    case FourCC("png "):
      return "PNG";
    case FourCC("raw "):
      return "None";
    default:
      return "";
  }
}

// The image description of a video sample.
std::vector<UInt8> ImageDescriptionBytes(const SampleDescription& d) {
  // The result is 86 bytes, and ReadTrack picks values out of it by position: the format at 4,
  // width at 32, height at 34, depth at 82. Moving or resizing a field here means changing those
  // offsets there.
  AtomWriter w;
  const std::size_t start = w.Open(d.dataFormat);
  w.Zeros(6);
  w.U16(1);  // data reference index
  w.U16(0);  // version
  w.U16(0);  // revision level
  w.U32(0);  // vendor
  w.U32(0);  // temporal quality
  w.U32(d.dataFormat == kPhotoJPEG ? 0x300 : 0x400);
  w.U16(UInt16(d.width));
  w.U16(UInt16(d.height));
  w.U32(72 * kFixed1);  // resolution, pixels an inch
  w.U32(72 * kFixed1);
  w.U32(0);  // data size
  w.U16(1);  // frames a sample
  w.PascalName(CompressorName(d.dataFormat), 32);
  // The depth written follows from the format; d.depth is not consulted.
  w.U16(d.dataFormat == FourCC("raw ") ? 32 : 24);
  w.U16(0xFFFF);  // no colour table
  w.Close(start);
  return w.bytes;
}

std::vector<UInt8> DescriptionOf(const MediaSample& sample) {
  // Ready-made bytes win over the structured description. They go into 'stsd' as they stand, so
  // they must already carry their own size and format header.
  return sample.descriptionBytes.empty() ? ImageDescriptionBytes(sample.description) : sample.descriptionBytes;
}

// Writes one track; the first sample's data lies at dataOffset in the file, the others follow
// in order. False when the file would grow past 4 GB (the chunk offsets are 32 bits).
bool WriteTrack(AtomWriter& w, const TrackType& track, TimeScale movieScale, UInt64& dataOffset) {
  const MediaType& media = **track.media;
  // From media to movie time, rounded up, in 64 bits so that the product does not overflow. 100
  // units at scale 7 in a movie of scale 600 give (60000 + 6) / 7 = 8572. ReadTrack rounds down on
  // the way back, 8572 * 7 / 600 = 100; had this rounded down to 8571, it would read 99.
  const TimeValue duration = TimeValue((SInt64(track.mediaDuration) * movieScale + media.timeScale - 1) / media.timeScale);
  const std::size_t trak = w.Open(FourCC("trak"));

  const std::size_t tkhd = w.Open(FourCC("tkhd"));
  // The lowest bit alone says whether the track is enabled, and ReadTrack tests just that bit. The
  // payload comes to 84 bytes with the ID at 12, the volume at 36 and the size at 76 and 80, the
  // offsets the reader uses.
  w.U32(track.enabled ? 0x0F : 0x0E);  // version 0; enabled, in the movie, the preview and the poster
  w.U32(0);
  w.U32(0);
  w.U32(UInt32(track.trackID));
  w.U32(0);
  w.U32(UInt32(track.trackStart + duration));
  w.Zeros(8);
  w.U16(0);  // layer
  w.U16(0);  // alternate group
  w.U16(UInt16(track.volume));
  w.U16(0);
  w.Matrix();
  w.U32(UInt32(track.width));
  w.U32(UInt32(track.height));
  w.Close(tkhd);

  const std::size_t edts = w.Open(FourCC("edts"));
  const std::size_t elst = w.Open(FourCC("elst"));
  w.U32(0);
  // A track that starts later needs two edits: an empty one, marked by media time -1, that lasts
  // until trackStart, then the media itself. Edit durations are in movie time, while mediaTime
  // stays in the media's own scale.
  w.U32(track.trackStart > 0 ? 2 : 1);
  if (track.trackStart > 0) {  // nothing before the media starts
    w.U32(UInt32(track.trackStart));
    w.U32(0xFFFFFFFF);
    w.U32(kFixed1);
  }
  w.U32(UInt32(duration));
  w.U32(UInt32(track.mediaTime));
  w.U32(UInt32(track.rate));
  w.Close(elst);
  w.Close(edts);

  if (!track.references.empty()) {
    const std::size_t tref = w.Open(FourCC("tref"));
    for (const auto& reference : track.references) {
      // The reference type serves as the atom's type, and the payload is nothing but the IDs, four
      // bytes each, so the reader gets their number from the atom's size.
      const std::size_t r = w.Open(reference.type);
      for (SInt32 id : reference.trackIDs) w.U32(UInt32(id));
      w.Close(r);
    }
    w.Close(tref);
  }

  const std::size_t mdia = w.Open(FourCC("mdia"));
  const std::size_t mdhd = w.Open(FourCC("mdhd"));
  w.U32(0);
  w.U32(0);
  w.U32(0);
  // The time scale lands at offset 12 of the payload, where ReadTrack looks for it.
  w.U32(UInt32(media.timeScale));
  w.U32(UInt32(media.duration));
  w.U16(0);  // language
  w.U16(0);  // quality
  w.Close(mdhd);
  const bool video = media.handlerType == FourCC("vide");
  const std::size_t hdlr = w.Open(FourCC("hdlr"));
  w.U32(0);
  w.U32(FourCC("mhlr"));
  w.U32(media.handlerType);
  w.Zeros(12);  // manufacturer, flags, flags mask
  w.PascalName(video ? "Video Media Handler" : "Media Handler");
  w.Close(hdlr);

  const std::size_t minf = w.Open(FourCC("minf"));
  if (video) {
    const std::size_t vmhd = w.Open(FourCC("vmhd"));
    w.U32(1);
    w.U16(0x40);  // dither copy
    w.Zeros(6);
    w.Close(vmhd);
  } else {
    // Media other than video have no header of their own kind here, so they get the generic one.
    const std::size_t gmhd = w.Open(FourCC("gmhd"));
    const std::size_t gmin = w.Open(FourCC("gmin"));
    w.U32(0);
    w.U16(0x40);
    w.Zeros(6);
    w.U16(0);  // balance
    w.U16(0);
    w.Close(gmin);
    w.Close(gmhd);
  }
  // A second 'hdlr', this one for the data handler. It sits inside 'minf', so a search among the
  // direct children of 'mdia' still finds the media handler above.
  const std::size_t dhlr = w.Open(FourCC("hdlr"));
  w.U32(0);
  w.U32(FourCC("dhlr"));
  w.U32(FourCC("alis"));
  w.Zeros(12);
  w.PascalName("Data Handler");
  w.Close(dhlr);
  const std::size_t dinf = w.Open(FourCC("dinf"));
  const std::size_t dref = w.Open(FourCC("dref"));
  w.U32(0);
  w.U32(1);
  const std::size_t alis = w.Open(FourCC("alis"));
  w.U32(1);  // the data is in this file
  w.Close(alis);
  w.Close(dref);
  w.Close(dinf);

  const std::size_t stbl = w.Open(FourCC("stbl"));
  // Sample descriptions: one entry for each run of samples with the same description.
  std::vector<std::vector<UInt8>> descriptions;
  // For each sample, the number of its entry in 'stsd', from 1. A description is compared with the
  // last entry only, so samples described A A B A make three entries and the numbers 1 1 2 3.
  std::vector<UInt32> descriptionOf;
  for (const auto& sample : media.samples) {
    std::vector<UInt8> description = DescriptionOf(sample);
    if (descriptions.empty() || descriptions.back() != description) descriptions.push_back(std::move(description));
    descriptionOf.push_back(UInt32(descriptions.size()));
  }
  const std::size_t stsd = w.Open(FourCC("stsd"));
  w.U32(0);
  w.U32(UInt32(descriptions.size()));
  for (const auto& d : descriptions) w.Append(d);
  w.Close(stsd);

  const std::size_t stts = w.Open(FourCC("stts"));
  w.U32(0);
  // The number of runs is known only after the loop, so its place is remembered and filled in
  // below.
  const std::size_t countAt = w.bytes.size();
  w.U32(0);
  UInt32 runs = 0;
  // Run lengths of equal durations: 20 20 20 40 becomes (3, 20) and (1, 40). Since j starts at i
  // and always passes it, each run holds at least one sample and the loop ends.
  for (std::size_t i = 0; i < media.samples.size();) {
    std::size_t j = i;
    while (j < media.samples.size() && media.samples[j].duration == media.samples[i].duration) ++j;
    w.U32(UInt32(j - i));
    w.U32(UInt32(media.samples[i].duration));
    ++runs;
    i = j;
  }
  for (int k = 0; k < 4; ++k) w.bytes[countAt + k] = UInt8(runs >> (24 - 8 * k));
  w.Close(stts);

  std::vector<UInt32> syncSamples;
  for (std::size_t i = 0; i < media.samples.size(); ++i) {
    if ((media.samples[i].flags & mediaSampleNotSync) == 0) syncSamples.push_back(UInt32(i + 1));
  }
  // A missing 'stss' means that every sample is a sync sample, so the table is left out in that
  // case. When none is, an empty table is still written, because leaving it out would say the
  // opposite.
  if (syncSamples.size() != media.samples.size()) {
    const std::size_t stss = w.Open(FourCC("stss"));
    w.U32(0);
    w.U32(UInt32(syncSamples.size()));
    for (UInt32 s : syncSamples) w.U32(s);
    w.Close(stss);
  }

  // One sample a chunk: a new entry wherever the description changes.
  const std::size_t stsc = w.Open(FourCC("stsc"));
  w.U32(0);
  // Pairs of first chunk and description number. With one sample a chunk, chunk and sample numbers
  // are the same, so descriptions 1 1 2 3 give (1, 1), (3, 2), (4, 3); chunk 2 is covered by the
  // first entry.
  std::vector<std::pair<UInt32, UInt32>> chunkRuns;
  for (std::size_t i = 0; i < descriptionOf.size(); ++i) {
    if (i == 0 || descriptionOf[i] != descriptionOf[i - 1]) chunkRuns.push_back({UInt32(i + 1), descriptionOf[i]});
  }
  w.U32(UInt32(chunkRuns.size()));
  for (const auto& [chunk, description] : chunkRuns) {
    w.U32(chunk);
    w.U32(1);
    w.U32(description);
  }
  w.Close(stsc);

  const std::size_t stsz = w.Open(FourCC("stsz"));
  w.U32(0);
  w.U32(0);  // sizes differ: one each
  w.U32(UInt32(media.samples.size()));
  for (const auto& sample : media.samples) w.U32(UInt32(sample.data.size()));
  w.Close(stsz);

  const std::size_t stco = w.Open(FourCC("stco"));
  w.U32(0);
  w.U32(UInt32(media.samples.size()));
  for (const auto& sample : media.samples) {
    // Tested before the cast, which would silently drop the high bits. dataOffset is the caller's
    // variable and goes on to the next track, so the data must be written in this same order:
    // track by track, sample by sample, with nothing between.
    if (dataOffset > 0xFFFFFFFFull) return false;
    w.U32(UInt32(dataOffset));
    dataOffset += sample.data.size();
  }
  w.Close(stco);

  w.Close(stbl);
  w.Close(minf);
  w.Close(mdia);
  w.Close(trak);
  return true;
}

// The movie atom, the samples' data starting at dataOffset.
bool MovieAtom(const MovieType& movie, UInt64 dataOffset, std::vector<UInt8>& out) {
  // dataOffset is a copy here, so the tracks advance it without touching the caller's value and
  // the atom can be built twice. On failure out is left as it was.
  AtomWriter w;
  const std::size_t moov = w.Open(FourCC("moov"));
  const std::size_t mvhd = w.Open(FourCC("mvhd"));
  w.U32(0);
  w.U32(0);
  w.U32(0);
  w.U32(UInt32(movie.timeScale));
  // The cast is there because GetMovieDuration takes a non-const Movie.
  w.U32(UInt32(GetMovieDuration(const_cast<Movie>(&movie))));
  w.U32(kFixed1);       // preferred rate
  w.U16(kFullVolume);  // preferred volume
  w.Zeros(10);
  w.Matrix();
  w.Zeros(24);  // preview, poster, selection and current times
  w.U32(UInt32(movie.tracks.size() + 1));
  w.Close(mvhd);
  for (const auto& track : movie.tracks) {
    if (!WriteTrack(w, *track, movie.timeScale, dataOffset)) return false;
  }
  if (!movie.userData.empty()) {
    const std::size_t udta = w.Open(FourCC("udta"));
    for (const auto& item : movie.userData) {
      // Each item becomes an atom of its own type inside 'udta', which lets the reader get the
      // items back with the same walk it uses for other atoms.
      const std::size_t i = w.Open(item.type);
      w.Append(item.data);
      w.Close(i);
    }
    w.Close(udta);
  }
  w.Close(moov);
  out = std::move(w.bytes);
  return true;
}

// Turns the causes a caller can tell apart (disk full, no permission, missing folder) into their
// own codes; everything else is ioErr.
OSErr StatusOfErrno(int error) {
  switch (error) {
    case ENOSPC:
    case EDQUOT:
      return dskFulErr;
    case EACCES:
    case EPERM:
    case EROFS:
      return wrPermErr;
    case ENOENT:
    case ENOTDIR:
      return dirNFErr;
    default:
      return ioErr;
  }
}

bool WriteAll(int fd, const void* data, std::size_t size, int& error) {
  const auto* p = static_cast<const UInt8*>(data);
  while (size > 0) {
    // write may take fewer bytes than asked, so the loop goes on from where it stopped, and a call
    // interrupted by a signal is repeated. A size of 0 succeeds without a call, which covers
    // samples without data.
    const ssize_t written = ::write(fd, p, size);
    if (written < 0) {
      if (errno == EINTR) continue;
      // Saved at once, since later calls may change errno. error is set on failure only.
      error = errno;
      return false;
    }
    p += written;
    size -= std::size_t(written);
  }
  return true;
}

}  // namespace

OSErr FlattenMovieToFile(Movie movie, const std::string& path) {
  if (movie == nullptr || movie->tracks.empty() || path.empty()) return paramErr;
  UInt64 dataSize = 0;
  // Every track is checked before a file is created, and WriteTrack relies on this when it
  // dereferences the media.
  for (const auto& track : movie->tracks) {
    if (track->media == nullptr || (*track->media)->samples.empty()) return paramErr;
    for (const auto& sample : (*track->media)->samples) dataSize += sample.data.size();
  }
  AtomWriter ftyp;
  const std::size_t f = ftyp.Open(FourCC("ftyp"));
  ftyp.U32(FourCC("qt  "));
  ftyp.U32(0x20050300);
  ftyp.U32(FourCC("qt  "));
  ftyp.Close(f);
  // The movie atom's size does not depend on the offsets it holds: measure it, then make it.
  std::vector<UInt8> moov;
  // Every field has a fixed width, so the first pass with offset 0 yields the final size.
  if (!MovieAtom(*movie, 0, moov)) return paramErr;
  // The data begins after 'ftyp', 'moov' and the eight header bytes of 'mdat'. With 20 bytes of
  // 'ftyp' and a 'moov' of 1000, the first sample lies at 1028.
  const UInt64 dataStart = ftyp.bytes.size() + moov.size() + 8;
  // With the end of the file within 32 bits, the size of 'mdat' and all chunk offsets fit as well.
  // The second pass replaces moov with one of equal length that holds the real offsets.
  if (dataStart + dataSize > 0xFFFFFFFFull || !MovieAtom(*movie, dataStart, moov)) return paramErr;
  AtomWriter mdat;
  mdat.U32(UInt32(dataSize + 8));
  mdat.U32(FourCC("mdat"));

  // Beside the destination, so that the rename that puts it in place stays on one file system.
  std::string temporary = path + ".XXXXXX";
  // mkstemp replaces the X's in the string itself, so temporary then holds the real name for the
  // calls below. If it fails there is no file to remove.
  const int fd = ::mkstemp(temporary.data());
  if (fd < 0) return StatusOfErrno(errno);
  int error = 0;
  bool written = WriteAll(fd, ftyp.bytes.data(), ftyp.bytes.size(), error) &&
                 WriteAll(fd, moov.data(), moov.size(), error) && WriteAll(fd, mdat.bytes.data(), mdat.bytes.size(), error);
  // The same order in which WriteTrack handed out the offsets. After a failure the loops run on
  // without writing, so error keeps the first cause.
  for (const auto& track : movie->tracks) {
    for (const auto& sample : (*track->media)->samples) {
      if (written) written = WriteAll(fd, sample.data.data(), sample.data.size(), error);
    }
  }
  // The data is forced to disk before the rename, so that the final name does not come to stand
  // for contents that were not yet stored.
  if (written && ::fsync(fd) != 0) {
    error = errno;
    written = false;
  }
  // close comes first in the condition so that the descriptor is released on failure too. Its own
  // error counts only if nothing failed earlier, as some file systems report a failed write only
  // here.
  if (::close(fd) != 0 && written) {
    error = errno;
    written = false;
  }
  // mkstemp creates the file readable by its owner alone; this gives it the usual permissions
  // before it appears under its final name.
  if (written) ::chmod(temporary.c_str(), 0644);
  // rename replaces a file at path in one step, so a reader of path sees the old movie or the
  // whole new one.
  if (written && ::rename(temporary.c_str(), path.c_str()) != 0) {
    error = errno;
    written = false;
  }
  if (!written) {
    ::unlink(temporary.c_str());
    return StatusOfErrno(error);
  }
  return noErr;
}

// ---- Reading

namespace {

constexpr int kMaximumMovieAtomDepth = 8;  // moov, trak, mdia, minf, stbl, stsd go six deep

// Positions count from the start of the file, not of the parent. Spans made by Children lie inside
// the range it was given, so a span of a span stays within the file.
struct AtomSpan {
  OSType type = 0;
  std::size_t start = 0, size = 0;  // the payload, after the header
};

class MovieFileReader {
 public:
  // Takes over the whole file's contents; spans refer to them by index, and samples are copied out
  // of them.
  explicit MovieFileReader(std::vector<UInt8> bytes) : fBytes(std::move(bytes)) {}

  // The atoms inside [start, start + size), in order; false when one does not fit.
  bool Children(std::size_t start, std::size_t size, std::vector<AtomSpan>& atoms) const {
    atoms.clear();
    const std::size_t end = start + size;
    std::size_t at = start;
    // at never passes end, because each size is checked against what is left, so end - at cannot
    // wrap. An atom of size 20 at 100 has its type at 104 and its payload of 12 bytes at 108, and
    // the next begins at 120.
    while (end - at >= 8) {
      UInt64 atomSize = U32(at);
      std::size_t header = 8;
      if (atomSize == 1) {  // a 64-bit size follows
        if (end - at < 16) return false;
        atomSize = (UInt64(U32(at + 8)) << 32) | U32(at + 12);
        header = 16;
      } else if (atomSize == 0) {
        atomSize = end - at;  // to the end of the parent
      }
      // A size smaller than the header would make the payload size wrap around, and one near zero
      // would keep the walk from moving on.
      if (atomSize < header || atomSize > end - at) return false;
      atoms.push_back({U32(at + 4), at + header, std::size_t(atomSize) - header});
      at += std::size_t(atomSize);
    }
    // Up to seven bytes left over are too few for a header and are accepted, such as the four zero
    // bytes that may close a 'udta'.
    return at == end || end - at < 8;
  }

  // Does no bounds check: the caller must have made sure that four bytes lie at the position. U16
  // likewise needs two.
  UInt32 U32(std::size_t at) const {
    return (UInt32(fBytes[at]) << 24) | (UInt32(fBytes[at + 1]) << 16) | (UInt32(fBytes[at + 2]) << 8) | fBytes[at + 3];
  }
  UInt16 U16(std::size_t at) const { return UInt16((fBytes[at] << 8) | fBytes[at + 1]); }
  const std::vector<UInt8>& Bytes() const { return fBytes; }

  // The first match, as a pointer into the given vector. It holds only until that vector is
  // refilled or changed.
  static const AtomSpan* Find(const std::vector<AtomSpan>& atoms, OSType type) {
    for (const auto& a : atoms) {
      if (a.type == type) return &a;
    }
    return nullptr;
  }

  // A table of entries of entrySize bytes after the version and flags and the count: the
  // count, when the atom holds that many.
  bool Table(const AtomSpan& atom, std::size_t headerExtra, std::size_t entrySize, UInt32& count) const {
    const std::size_t header = 8 + headerExtra;
    if (atom.size < header) return false;
    // headerExtra is what stands between the flags and the count, such as the common size in
    // 'stsz'.
    count = U32(atom.start + 4 + headerExtra);
    // Dividing the room avoids the overflow that multiplying a large count could bring. A payload
    // of 24 bytes with entries of 8 has room for (24 - 8) / 8 = 2. An entry size of 0 skips the
    // test, for a table whose entries the caller checks itself.
    return entrySize == 0 || count <= (atom.size - header) / entrySize;
  }

  bool ReadTrack(const AtomSpan& trak, TimeScale movieScale, MovieType& movie, int depth) const;

 private:
  std::vector<UInt8> fBytes;
};

bool MovieFileReader::ReadTrack(const AtomSpan& trak, TimeScale movieScale, MovieType& movie, int depth) const {
  if (depth > kMaximumMovieAtomDepth) return false;
  // One list for each level, because the pointers from Find point into them. Only list is reused,
  // for the references and later the edits, once its earlier contents are done with.
  std::vector<AtomSpan> atoms, mdiaAtoms, minfAtoms, stblAtoms, list;
  if (!Children(trak.start, trak.size, atoms)) return false;
  const AtomSpan* tkhd = Find(atoms, FourCC("tkhd"));
  const AtomSpan* mdia = Find(atoms, FourCC("mdia"));
  // The size is checked once here for all the fixed offsets into 'tkhd' below, the last being the
  // height at 80 to 83.
  if (tkhd == nullptr || tkhd->size < 84 || mdia == nullptr) return false;
  auto track = std::make_unique<TrackType>();
  track->enabled = (fBytes[tkhd->start + 3] & 1) != 0;
  track->trackID = SInt32(U32(tkhd->start + 12));
  track->volume = SInt16(U16(tkhd->start + 36));
  track->width = Fixed(U32(tkhd->start + 76));
  track->height = Fixed(U32(tkhd->start + 80));
  if (const AtomSpan* tref = Find(atoms, FourCC("tref"))) {
    if (!Children(tref->start, tref->size, list)) return false;
    for (const auto& r : list) {
      TrackReference reference{r.type, {}};
      for (std::size_t i = 0; i + 4 <= r.size; i += 4) reference.trackIDs.push_back(SInt32(U32(r.start + i)));
      track->references.push_back(std::move(reference));
    }
  }
  if (!Children(mdia->start, mdia->size, mdiaAtoms)) return false;
  const AtomSpan* mdhd = Find(mdiaAtoms, FourCC("mdhd"));
  const AtomSpan* hdlr = Find(mdiaAtoms, FourCC("hdlr"));
  const AtomSpan* minf = Find(mdiaAtoms, FourCC("minf"));
  if (mdhd == nullptr || mdhd->size < 24 || hdlr == nullptr || hdlr->size < 12 || minf == nullptr) return false;
  if (!Children(minf->start, minf->size, minfAtoms)) return false;
  const AtomSpan* stbl = Find(minfAtoms, FourCC("stbl"));
  if (stbl == nullptr || !Children(stbl->start, stbl->size, stblAtoms)) return false;
  const AtomSpan* stsd = Find(stblAtoms, FourCC("stsd"));
  const AtomSpan* stts = Find(stblAtoms, FourCC("stts"));
  const AtomSpan* stsc = Find(stblAtoms, FourCC("stsc"));
  const AtomSpan* stsz = Find(stblAtoms, FourCC("stsz"));
  const AtomSpan* stco = Find(stblAtoms, FourCC("stco"));
  const AtomSpan* stss = Find(stblAtoms, FourCC("stss"));
  if (stsd == nullptr || stts == nullptr || stsc == nullptr || stsz == nullptr || stco == nullptr) return false;

  // Created after all the required atoms are found. From here on a return leaves the track, with
  // its media, to the unique_ptr.
  track->media = NewMedia();
  if (track->media == nullptr) return false;
  MediaType& media = **track->media;
  media.timeScale = TimeScale(U32(mdhd->start + 12));
  media.handlerType = U32(hdlr->start + 8);
  // Rejected as a scale that gives times no meaning; it is also a factor in the edit's conversion
  // below.
  if (media.timeScale <= 0) return false;

  // Sample descriptions: each one's bytes, within the table.
  UInt32 count = 0;
  if (!Table(*stsd, 0, 16, count)) return false;
  std::vector<std::vector<UInt8>> descriptions;
  std::size_t at = stsd->start + 8;
  const std::size_t stsdEnd = stsd->start + stsd->size;
  for (UInt32 i = 0; i < count; ++i) {
    // A description needs its 16 byte header before its size can be read. The size is then held
    // against the rest of the table, so at does not pass stsdEnd.
    if (stsdEnd - at < 16) return false;
    const UInt32 size = U32(at);
    if (size < 16 || size > stsdEnd - at) return false;
    descriptions.emplace_back(fBytes.begin() + std::ptrdiff_t(at), fBytes.begin() + std::ptrdiff_t(at + size));
    at += size;
  }

  UInt32 sampleCount = 0;
  // Entry size 0, as the table has entries only when there is no common size. The call still
  // ensures 12 bytes of payload, without which the subtraction below could wrap.
  if (!Table(*stsz, 4, 0, sampleCount)) return false;
  const UInt32 commonSize = U32(stsz->start + 4);
  if (commonSize == 0 && sampleCount > (stsz->size - 12) / 4) return false;
  // The file holds every sample's bytes once: more samples of one size than that is no movie.
  if (commonSize != 0 && sampleCount > fBytes.size() / commonSize) return false;
  UInt32 chunkCount = 0, sttsCount = 0, stscCount = 0;
  if (!Table(*stco, 0, 4, chunkCount) || !Table(*stts, 0, 8, sttsCount) || !Table(*stsc, 0, 12, stscCount)) return false;
  // Every sample takes at least its size entry or a time of its own: a count beyond what the
  // tables hold is refused before anything is made for it.
  UInt64 timed = 0;
  for (UInt32 i = 0; i < sttsCount; ++i) timed += U32(stts->start + 8 + 8 * i);
  // The runs must account for exactly the samples 'stsz' names, so a short or long time table is
  // refused before the samples are built. The sum is 64 bits wide, so large counts cannot wrap
  // into a match.
  if (timed != sampleCount) return false;
  std::vector<UInt32> sync;
  if (stss != nullptr) {
    UInt32 syncCount = 0;
    if (!Table(*stss, 0, 4, syncCount)) return false;
    for (UInt32 i = 0; i < syncCount; ++i) sync.push_back(U32(stss->start + 8 + 4 * i));
  }

  UInt64 totalBytes = 0;
  // sttsRun is the current entry of 'stts' and sttsLeft the samples still to come from it. Both,
  // like sample, run on across chunks and 'stsc' entries.
  UInt32 sample = 0, sttsRun = 0, sttsLeft = sttsCount > 0 ? U32(stts->start + 8) : 0;
  for (UInt32 entry = 0; entry < stscCount && sample < sampleCount; ++entry) {
    const std::size_t e = stsc->start + 8 + 12 * std::size_t(entry);
    const UInt32 firstChunk = U32(e), perChunk = U32(e + 4), descriptionIndex = U32(e + 8);
    // An entry holds up to the chunk before the next entry's first, and the last one up to the
    // end. With first chunks 1 and 3 and four chunks, the entries cover 1 to 2 and 3 to 4. A next
    // first chunk of 0 wraps to the largest value and is refused by the test below.
    const UInt32 lastChunk = entry + 1 < stscCount ? U32(e + 12) - 1 : chunkCount;
    if (firstChunk < 1 || lastChunk > chunkCount || descriptionIndex < 1 || descriptionIndex > descriptions.size()) {
      return false;
    }
    for (UInt32 chunk = firstChunk; chunk <= lastChunk && sample < sampleCount; ++chunk) {
      // Samples of one chunk lie back to back, so the table gives only the start and offset grows
      // by each sample's size.
      UInt64 offset = U32(stco->start + 8 + 4 * std::size_t(chunk - 1));
      for (UInt32 k = 0; k < perChunk && sample < sampleCount; ++k, ++sample) {
        const UInt32 size = commonSize != 0 ? commonSize : U32(stsz->start + 12 + 4 * std::size_t(sample));
        // The offset is tested first, so that the subtraction cannot go below zero.
        if (offset > fBytes.size() || size > fBytes.size() - offset) return false;
        // Samples that claim the same bytes again and again would copy the file many times.
        totalBytes += size;
        if (totalBytes > fBytes.size()) return false;
        // A loop rather than a single step, since an entry may have a count of 0.
        while (sttsLeft == 0) {
          if (++sttsRun >= sttsCount) return false;
          sttsLeft = U32(stts->start + 8 + 8 * std::size_t(sttsRun));
        }
        --sttsLeft;
        MediaSample s;
        s.data.assign(fBytes.begin() + std::ptrdiff_t(offset), fBytes.begin() + std::ptrdiff_t(offset + size));
        s.duration = TimeValue(U32(stts->start + 12 + 8 * std::size_t(sttsRun)));
        const auto& description = descriptions[descriptionIndex - 1];
        // Video descriptions long enough to hold a frame size are taken apart, and a flatten later
        // makes their bytes anew from these fields. Others, short video ones included, keep their
        // bytes and are written back unchanged.
        if (media.handlerType == FourCC("vide") && description.size() >= 36) {
          s.description.dataFormat = UInt32(description[4]) << 24 | UInt32(description[5]) << 16 |
                                     UInt32(description[6]) << 8 | description[7];
          s.description.width = SInt16((description[32] << 8) | description[33]);
          s.description.height = SInt16((description[34] << 8) | description[35]);
          s.description.depth = description.size() >= 84 ? SInt16((description[82] << 8) | description[83]) : 24;
        } else {
          s.descriptionBytes = description;
        }
        // Sample numbers in 'stss' count from 1, hence sample + 1. Without the table every sample
        // is a sync sample and its flags stay 0.
        if (stss != nullptr && std::find(sync.begin(), sync.end(), sample + 1) == sync.end()) {
          s.flags = mediaSampleNotSync;
        }
        media.duration += s.duration;
        media.samples.push_back(std::move(s));
        offset += size;
      }
    }
  }
  // The chunk map ended before all samples had a place.
  if (sample != sampleCount) return false;

  // The default without a usable edit list: the whole media, from the movie's start. A malformed
  // list is passed over and does not make the file fail.
  track->inserted = true;
  track->mediaDuration = media.duration;
  if (const AtomSpan* edts = Find(atoms, FourCC("edts"))) {
    if (Children(edts->start, edts->size, list)) {
      if (const AtomSpan* elst = Find(list, FourCC("elst"))) {
        UInt32 edits = 0;
        if (Table(*elst, 0, 12, edits)) {
          for (UInt32 i = 0; i < edits; ++i) {
            const std::size_t e = elst->start + 8 + 12 * std::size_t(i);
            const SInt32 mediaTime = SInt32(U32(e + 4));
            // Empty edits push the start back. The first edit that plays media ends the loop, so
            // later ones have no effect.
            if (mediaTime == -1) {
              track->trackStart += SInt32(U32(e));
            } else {
              track->mediaTime = mediaTime;
              // Back to media time, rounding down to undo the rounding up in WriteTrack. When the
              // movie's scale is the coarser one the result can still be too long: 1 unit at 600
              // is written as 1 at scale 30 and returns as 20. The limit below cuts it to what the
              // media holds after mediaTime.
              const SInt64 d = SInt64(U32(e)) * media.timeScale / std::max<TimeScale>(movieScale, 1);
              track->mediaDuration = TimeValue(std::min<SInt64>(d, media.duration - std::min<SInt64>(mediaTime, media.duration)));
              break;
            }
          }
        }
      }
    }
  }
  // The track joins the movie only when complete, and in file order.
  movie.tracks.push_back(std::move(track));
  return true;
}

}  // namespace

OSErr NewMovieFromFile(const std::string& path, Movie* movie) {
  if (movie == nullptr) return paramErr;
  *movie = nullptr;
  std::error_code ec;
  // The error_code form does not throw. A folder or other special file counts as not found.
  if (!std::filesystem::is_regular_file(path, ec)) return fnfErr;
  std::ifstream in(path, std::ios::binary);
  if (!in) return fnfErr;
  std::vector<UInt8> bytes((std::istreambuf_iterator<char>(in)), std::istreambuf_iterator<char>());
  MovieFileReader reader(std::move(bytes));
  std::vector<AtomSpan> top, moovAtoms, udta;
  if (!reader.Children(0, reader.Bytes().size(), top)) return paramErr;
  const AtomSpan* moov = MovieFileReader::Find(top, FourCC("moov"));
  if (moov == nullptr || !reader.Children(moov->start, moov->size, moovAtoms)) return paramErr;
  const AtomSpan* mvhd = MovieFileReader::Find(moovAtoms, FourCC("mvhd"));
  // A version 0 'mvhd' has 100 bytes of payload, with the time scale at 12.
  if (mvhd == nullptr || mvhd->size < 100) return paramErr;
  // Held by a unique_ptr until the end, so a refused track frees all that was read and the
  // caller's pointer stays null. On success release hands the movie to the caller.
  auto result = std::make_unique<MovieType>();
  result->timeScale = TimeScale(reader.U32(mvhd->start + 12));
  if (result->timeScale <= 0) return paramErr;
  for (const auto& atom : moovAtoms) {
    if (atom.type == FourCC("trak") && !reader.ReadTrack(atom, result->timeScale, *result, 2)) return paramErr;
    // User data that does not parse is left out, while a bad track refuses the whole file.
    if (atom.type == FourCC("udta") && reader.Children(atom.start, atom.size, udta)) {
      for (const auto& item : udta) {
        result->userData.push_back({item.type, std::vector<UInt8>(reader.Bytes().begin() + std::ptrdiff_t(item.start),
                                                                  reader.Bytes().begin() + std::ptrdiff_t(item.start + item.size))});
      }
    }
  }
  *movie = result.release();
  return noErr;
}
