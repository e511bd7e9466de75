// Files: reading a file whole, and replacing one so that a crash or a kill leaves either the old file or
// the new.
#pragma once

#include <optional>
#include <string>
#include <string_view>

namespace lb {

/// The file's bytes; nothing when it is missing, a folder, or cannot be read.
std::optional<std::string> ReadWholeFile(const std::string& path);

/// Writes `bytes` to "path.tmp", flushes it to the disk and renames it over `path`, creating the folder if
/// needed. On failure removes the temporary file, keeps `path` as it was and sets `error` to the step that
/// failed and the system's reason ("write: No space left on device").
bool WriteFileAtomically(const std::string& path, std::string_view bytes, std::string& error);

}  // namespace lb
