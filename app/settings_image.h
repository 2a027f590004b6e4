// The stored form of the settings record: 6271 bytes, packed,
// little-endian, every field at its fixed offset (the body of project
// files).
#pragma once

#include "kernel/settings.h"

namespace gorvan {

// Writes the image of a record into out (kSettingsImageSize bytes). The
// four pointer fields carry no meaning on disk and are written as zero. A
// name longer than its stored field (259 characters) is cut there:
// LongStoredName tells the writer of a file beforehand.
void WriteSettingsImage(const tagENGINE_SETTINGS& s, unsigned char* out);

// Fills a record from an image (kSettingsImageSize bytes). Every text field
// ends with a NUL inside its field whatever the image holds; the input and
// output name pointers point at the record's own name fields and the two
// owned buffers are null. The owner pointer is left as it is.
void ReadSettingsImage(const unsigned char* in, tagENGINE_SETTINGS& s);

// The first name of the record that its stored field cannot hold, or null.
const char* LongStoredName(const tagENGINE_SETTINGS& s);

}  // namespace gorvan
