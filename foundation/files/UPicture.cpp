#include "foundation/files/UPicture.h"

#include <cstring>
#include <vector>

#include "platform/Handles.h"
#include "platform/Image.h"

// The layout follows Inside Macintosh: Imaging With QuickDraw, appendix A (picture opcodes),
// and Apple Technical Note TN1023 (PackBits).

namespace {

constexpr UInt16 kOpNOP = 0x0000;
constexpr UInt16 kOpClip = 0x0001;
constexpr UInt16 kOpVersion = 0x0011;
constexpr UInt16 kOpLongComment = 0x00A1;
constexpr UInt16 kOpShortComment = 0x00A0;
constexpr UInt16 kOpDirectBitsRect = 0x009A;
constexpr UInt16 kOpDirectBitsRgn = 0x009B;
constexpr UInt16 kOpEndPic = 0x00FF;
constexpr UInt16 kOpHeader = 0x0C00;
constexpr SInt32 kFixed72 = 0x00480000;  // 72 dots an inch, 16.16 fixed point
constexpr int kMaxWidth = 4095;          // row bytes are 14 bits at 4 bytes a pixel

// Opcodes without an effect on the pixels, with the fixed size of their data.
struct SkippedOp {
  UInt16 op;
  int size;
};
constexpr SkippedOp kSkippedOps[] = {
    {0x0002, 8}, {0x0003, 2}, {0x0004, 1}, {0x0005, 2}, {0x0006, 4}, {0x0007, 4},
    {0x0008, 2}, {0x0009, 8}, {0x000A, 8}, {0x000B, 4}, {0x000C, 4}, {0x000D, 2},
    {0x0010, 8}, {0x001A, 6}, {0x001B, 6}, {0x001C, 0}, {0x001D, 6}, {0x001E, 0},
    {0x001F, 6},
};

class Writer {
 public:
  void U8(UInt8 v) { fBytes.push_back(v); }
  void U16(UInt16 v) {
    U8(UInt8(v >> 8));
    U8(UInt8(v));
  }
  void U32(UInt32 v) {
    U16(UInt16(v >> 16));
    U16(UInt16(v));
  }
  void RectOf(int height, int width) {
    U16(0);
    U16(0);
    U16(UInt16(height));
    U16(UInt16(width));
  }
  void Bytes(const std::vector<UInt8>& bytes) { fBytes.insert(fBytes.end(), bytes.begin(), bytes.end()); }
  std::vector<UInt8>& Data() { return fBytes; }

 private:
  std::vector<UInt8> fBytes;
};

class Reader {
 public:
  Reader(const UInt8* bytes, long count) : fBytes(bytes), fCount(count) {}
  bool Has(long n) const { return n >= 0 && fPos + n <= fCount; }
  bool Skip(long n) {
    if (!Has(n)) return false;
    fPos += n;
    return true;
  }
  bool U8(UInt8& v) {
    if (!Has(1)) return false;
    v = fBytes[fPos++];
    return true;
  }
  bool U16(UInt16& v) {
    if (!Has(2)) return false;
    v = UInt16((fBytes[fPos] << 8) | fBytes[fPos + 1]);
    fPos += 2;
    return true;
  }
  bool U32(UInt32& v) {
    UInt16 hi = 0;
    UInt16 lo = 0;
    if (!U16(hi) || !U16(lo)) return false;
    v = (UInt32(hi) << 16) | lo;
    return true;
  }
  bool RectOf(Rect& r) {
    UInt16 t, l, b, rt;
    if (!U16(t) || !U16(l) || !U16(b) || !U16(rt)) return false;
    r = Rect{SInt16(t), SInt16(l), SInt16(b), SInt16(rt)};
    return true;
  }
  void AlignToWord() {
    if (fPos & 1) ++fPos;
  }
  const UInt8* Here() const { return fBytes + fPos; }
  long Position() const { return fPos; }

 private:
  const UInt8* fBytes;
  long fCount;
  long fPos = 0;
};

void PackBits(const UInt8* in, int count, std::vector<UInt8>& out) {
  int i = 0;
  while (i < count) {
    int run = 1;
    while (i + run < count && run < 128 && in[i + run] == in[i]) ++run;
    if (run >= 2) {
      out.push_back(UInt8(1 - run));  // -(run - 1)
      out.push_back(in[i]);
      i += run;
      continue;
    }
    int start = i;
    int literal = 0;
    while (i < count && literal < 128) {
      if (i + 1 < count && in[i + 1] == in[i]) break;  // a run begins
      ++i;
      ++literal;
    }
    if (literal == 0) {  // a run of one at the very end
      literal = 1;
      ++i;
    }
    out.push_back(UInt8(literal - 1));
    out.insert(out.end(), in + start, in + start + literal);
  }
}

bool UnpackBits(const UInt8* in, long inCount, UInt8* out, long outCount) {
  long i = 0;
  long o = 0;
  while (o < outCount) {
    if (i >= inCount) return false;
    SInt8 n = SInt8(in[i++]);
    if (n >= 0) {
      long length = long(n) + 1;
      if (i + length > inCount || o + length > outCount) return false;
      std::memcpy(out + o, in + i, std::size_t(length));
      i += length;
      o += length;
    } else if (n != -128) {
      long length = 1 - long(n);
      if (i >= inCount || o + length > outCount) return false;
      std::memset(out + o, in[i++], std::size_t(length));
      o += length;
    }
  }
  return true;
}

Handle HandleFromVector(const std::vector<UInt8>& bytes) {
  return HandleFromBytes(bytes.data(), Size(bytes.size()));
}

// The pixels of a direct pixel map, the reader standing at its baseAddr field.
bool ReadDirectBits(Reader& in, bool withRegion, RGBAImage& image) {
  UInt32 baseAddr = 0;
  UInt16 rowBytesField = 0;
  Rect bounds;
  UInt16 pmVersion, packType, pixelType, pixelSize, cmpCount, cmpSize;
  UInt32 packSize, hRes, vRes, planeBytes, pmTable, pmReserved;
  if (!in.U32(baseAddr) || !in.U16(rowBytesField) || !in.RectOf(bounds) || !in.U16(pmVersion) ||
      !in.U16(packType) || !in.U32(packSize) || !in.U32(hRes) || !in.U32(vRes) ||
      !in.U16(pixelType) || !in.U16(pixelSize) || !in.U16(cmpCount) || !in.U16(cmpSize) ||
      !in.U32(planeBytes) || !in.U32(pmTable) || !in.U32(pmReserved)) {
    return false;
  }
  Rect srcRect, dstRect;
  UInt16 mode;
  if (!in.RectOf(srcRect) || !in.RectOf(dstRect) || !in.U16(mode)) return false;
  if (withRegion) {
    UInt16 regionSize = 0;
    if (!in.U16(regionSize) || regionSize < 2 || !in.Skip(long(regionSize) - 2)) return false;
  }
  long rowBytes = rowBytesField & 0x3FFF;
  int width = bounds.right - bounds.left;
  int height = bounds.bottom - bounds.top;
  if (width <= 0 || height <= 0 || pixelSize != 32 || cmpSize != 8) return false;
  if (cmpCount != 3 && cmpCount != 4) return false;
  if (rowBytes < long(width) * (packType == 2 ? 3 : 4)) return false;

  image.width = width;
  image.height = height;
  image.pixels.assign(std::size_t(width) * std::size_t(height) * 4, 255);
  std::vector<UInt8> row(static_cast<std::size_t>(rowBytes));
  bool unpacked = rowBytes < 8 || packType == 1 || packType == 2;
  if (!unpacked && packType != 0 && packType != 4) return false;
  for (int y = 0; y < height; ++y) {
    UInt8* out = image.pixels.data() + std::size_t(y) * std::size_t(width) * 4;
    if (unpacked) {
      long length = packType == 2 ? long(width) * 3 : rowBytes;
      if (!in.Has(length)) return false;
      const UInt8* p = in.Here();
      for (int x = 0; x < width; ++x) {
        if (packType == 2) {
          std::memcpy(out + x * 4, p + x * 3, 3);
        } else {
          out[x * 4 + 0] = p[x * 4 + 1];
          out[x * 4 + 1] = p[x * 4 + 2];
          out[x * 4 + 2] = p[x * 4 + 3];
          out[x * 4 + 3] = cmpCount == 4 ? p[x * 4] : 255;
        }
      }
      in.Skip(length);
      continue;
    }
    // Packed by component: the planes (alpha first when there are four), one after another.
    UInt16 packed = 0;
    if (rowBytes > 250) {
      if (!in.U16(packed)) return false;
    } else {
      UInt8 small = 0;
      if (!in.U8(small)) return false;
      packed = small;
    }
    if (!in.Has(packed)) return false;
    long planesSize = long(width) * cmpCount;
    if (planesSize > rowBytes) row.resize(std::size_t(planesSize));
    if (!UnpackBits(in.Here(), packed, row.data(), planesSize)) return false;
    in.Skip(packed);
    int first = cmpCount == 4 ? 1 : 0;
    for (int x = 0; x < width; ++x) {
      out[x * 4 + 0] = row[std::size_t((first + 0) * width + x)];
      out[x * 4 + 1] = row[std::size_t((first + 1) * width + x)];
      out[x * 4 + 2] = row[std::size_t((first + 2) * width + x)];
      out[x * 4 + 3] = cmpCount == 4 ? row[std::size_t(x)] : 255;
    }
  }
  return true;
}

}  // namespace

Picture** UPicture::NewPictureFromImage(const RGBAImage& image) {
  int width = image.width;
  int height = image.height;
  if (image.IsEmpty() || width > kMaxWidth || height > 32767 ||
      image.pixels.size() < std::size_t(width) * std::size_t(height) * 4) {
    return nullptr;
  }
  bool hasAlpha = false;
  for (std::size_t i = 3; i < image.pixels.size(); i += 4) {
    if (image.pixels[i] != 255) {
      hasAlpha = true;
      break;
    }
  }
  const UInt16 cmpCount = hasAlpha ? 4 : 3;
  const UInt16 rowBytes = UInt16(width * 4);
  const bool packed = rowBytes >= 8;

  Writer out;
  out.U16(0);  // picture size, filled in below
  out.RectOf(height, width);
  out.U16(kOpVersion);
  out.U16(0x02FF);
  out.U16(kOpHeader);
  out.U16(0xFFFE);  // extended version 2 header
  out.U16(0);
  out.U32(kFixed72);
  out.U32(kFixed72);
  out.RectOf(height, width);
  out.U32(0);
  out.U16(kOpClip);
  out.U16(10);
  out.RectOf(height, width);
  out.U16(kOpDirectBitsRect);
  out.U32(0x000000FF);  // base address, unused in pictures
  out.U16(UInt16(0x8000 | rowBytes));
  out.RectOf(height, width);
  out.U16(0);                  // pixel map version
  out.U16(packed ? 4 : 1);     // packed by component, or not at all
  out.U32(0);                  // pack size
  out.U32(kFixed72);
  out.U32(kFixed72);
  out.U16(16);                 // direct RGB
  out.U16(32);                 // bits a pixel
  out.U16(cmpCount);
  out.U16(8);                  // bits a component
  out.U32(0);
  out.U32(0);
  out.U32(0);
  out.RectOf(height, width);   // source
  out.RectOf(height, width);   // destination
  out.U16(0);                  // srcCopy

  std::vector<UInt8> planes(std::size_t(width) * cmpCount);
  std::vector<UInt8> packedRow;
  for (int y = 0; y < height; ++y) {
    const UInt8* p = image.pixels.data() + std::size_t(y) * std::size_t(width) * 4;
    if (!packed) {
      for (int x = 0; x < width; ++x) {
        out.U8(hasAlpha ? p[x * 4 + 3] : 0);
        out.U8(p[x * 4 + 0]);
        out.U8(p[x * 4 + 1]);
        out.U8(p[x * 4 + 2]);
      }
      continue;
    }
    int first = hasAlpha ? 1 : 0;
    for (int x = 0; x < width; ++x) {
      if (hasAlpha) planes[std::size_t(x)] = p[x * 4 + 3];
      planes[std::size_t((first + 0) * width + x)] = p[x * 4 + 0];
      planes[std::size_t((first + 1) * width + x)] = p[x * 4 + 1];
      planes[std::size_t((first + 2) * width + x)] = p[x * 4 + 2];
    }
    packedRow.clear();
    PackBits(planes.data(), int(planes.size()), packedRow);
    if (rowBytes > 250) {
      out.U16(UInt16(packedRow.size()));
    } else {
      out.U8(UInt8(packedRow.size()));
    }
    out.Bytes(packedRow);
  }
  if (out.Data().size() & 1) out.U8(0);
  out.U16(kOpEndPic);
  std::vector<UInt8>& bytes = out.Data();
  bytes[0] = UInt8(bytes.size() >> 8);
  bytes[1] = UInt8(bytes.size());
  return reinterpret_cast<Picture**>(HandleFromVector(bytes));
}

bool UPicture::LooksLikePicture(const UInt8* bytes, long count) {
  if (!bytes || count < 12) return false;
  if (bytes[10] == 0x11 && bytes[11] == 0x01) return true;  // version 1
  return count >= 14 && bytes[10] == 0x00 && bytes[11] == 0x11 && bytes[12] == 0x02 &&
         bytes[13] == 0xFF;
}

bool UPicture::PictureToImage(Picture** picture, RGBAImage& outImage) {
  outImage = RGBAImage();
  Handle block = reinterpret_cast<Handle>(picture);
  if (!block || !*block) return false;
  long count = GetHandleSize(block);
  const UInt8* bytes = reinterpret_cast<const UInt8*>(*block);
  if (!LooksLikePicture(bytes, count) || bytes[11] != 0x11) return false;  // version 2 only
  Reader in(bytes, count);
  in.Skip(14);
  for (;;) {
    in.AlignToWord();
    UInt16 op = 0;
    if (!in.U16(op)) return false;
    switch (op) {
      case kOpNOP: continue;
      case kOpHeader:
        if (!in.Skip(24)) return false;
        continue;
      case kOpClip: {
        UInt16 size = 0;
        if (!in.U16(size) || size < 2 || !in.Skip(long(size) - 2)) return false;
        continue;
      }
      case kOpShortComment:
        if (!in.Skip(2)) return false;
        continue;
      case kOpLongComment: {
        UInt16 size = 0;
        if (!in.Skip(2) || !in.U16(size) || !in.Skip(size)) return false;
        continue;
      }
      case kOpDirectBitsRect:
      case kOpDirectBitsRgn: {
        RGBAImage image;
        if (!ReadDirectBits(in, op == kOpDirectBitsRgn, image)) return false;
        outImage = std::move(image);
        return true;  // the picture's image; what follows draws nothing this system keeps
      }
      case kOpEndPic: return false;  // no image in it
      default: {
        bool known = false;
        for (const SkippedOp& skipped : kSkippedOps) {
          if (skipped.op == op) {
            if (!in.Skip(skipped.size)) return false;
            known = true;
            break;
          }
        }
        if (!known) return false;  // indexed pixel maps, compressed data, drawing
      }
    }
  }
}

Rect UPicture::GetPictureFrame(Picture** picture) {
  Handle block = reinterpret_cast<Handle>(picture);
  Rect frame;
  if (!block || !*block || GetHandleSize(block) < 10) return frame;
  Reader in(reinterpret_cast<const UInt8*>(*block), 10);
  in.Skip(2);
  in.RectOf(frame);
  return frame;
}

void UPicture::DisposePicture(Picture** picture) { DisposeHandle(reinterpret_cast<Handle>(picture)); }
