// Read-only views of a stretch of an open file, mapped into memory, that a
// file shrinking or failing under them cannot crash: a read of a page the
// file no longer holds (or cannot deliver) would stop the process with
// SIGBUS; the view instead turns into zeros from then on and says so.
#pragma once

#include <cstddef>
#include <cstdint>

namespace gorvan {

struct MappedRange;

// Maps length bytes of the open file fd from offset (any offset: the view
// starts exactly there). Null when the system maps nothing (no memory, too
// many views at once, a length of 0). The file may be shorter than the
// view; reading past its end counts as a failed read.
MappedRange* map_range(int fd, std::int64_t offset, std::size_t length);
void unmap_range(MappedRange* range);
const char* mapped_bytes(const MappedRange* range);
// True once a read of the view failed: its bytes read as zeros since.
bool mapped_failed(const MappedRange* range);

}  // namespace gorvan
