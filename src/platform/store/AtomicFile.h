// AtomicFile: replaces a file's contents so that a crash or a kill leaves either the old file or the new.
#pragma once

#include <string>
#include <string_view>

namespace lb {

/// Writes `bytes` to "path.tmp", flushes it to the disk and renames it over `path`, creating the folder if
/// needed. On failure removes the temporary file, keeps `path` as it was and sets `error` to the step that
/// failed and the system's reason ("write: No space left on device").
bool WriteFileAtomically(const std::string& path, std::string_view bytes, std::string& error);

}  // namespace lb
