#pragma once
// Graphics importers: the platform's way of reading image files of formats the program
// has no reader of its own for. An importer is found for a file by its content, reports
// the image's natural size and depth, and draws the image scaled into a buffer of 32-bit
// big-endian ARGB words (bytes A, R, G, B).
//
// This platform's importers read PNG and JPEG files (whatever their names); no other
// format. A file of any other content has no importer.

#include <string>

#include "platform/MacTypes.h"

struct GraphicsImporterRecord;
using ComponentInstance = GraphicsImporterRecord*;

// Status of a call on an importer that is not there.
constexpr OSStatus badComponentInstance = OSStatus(0x80008001u);
// No importer reads the file's content.
constexpr OSStatus noImporterForFile = -2003;  // the platform's "can't find handler"

// A data reference names the file an importer reads; it can be made only for a file that
// exists. Empty when it cannot be made.
std::string NewDataReferenceForFile(const std::string& pathUTF8);

// Opens an importer for the file the data reference names; noErr with the importer, or a
// status with *importer null. Close it with CloseComponent.
OSStatus GetGraphicsImporterForDataRef(const std::string& dataReference, ComponentInstance* importer);
void CloseComponent(ComponentInstance importer);

// The image's natural size in pixels.
OSStatus GraphicsImportGetNaturalBounds(ComponentInstance importer, SInt32* width, SInt32* height);
// Bits per pixel of the image as stored: 32 with an alpha channel, 24 for colour without,
// 8 for grey.
OSStatus GraphicsImportGetDepth(ComponentInstance importer, SInt32* depth);
// Draws the whole image, scaled to width x height pixels (an area average where it
// shrinks), into rows of rowBytes bytes of A, R, G, B words; images without alpha draw
// opaque. bufferBytes is the size of the buffer, which must hold every row.
OSStatus GraphicsImportDrawARGB(ComponentInstance importer, UInt8* pixels, SInt32 width, SInt32 height,
                                SInt32 rowBytes, UInt64 bufferBytes);
