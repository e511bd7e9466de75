// Files: reading a file whole, and replacing one so that a crash, a kill or a power cut leaves either the
// old file or the new.
#pragma once

#include <optional>
#include <string>
#include <string_view>
#include <vector>

namespace lb {

/// The file's bytes; nothing when it is missing, a folder, or cannot be read.
std::optional<std::string> ReadWholeFile(const std::string& path);

/// Writes `bytes` to a new temporary file beside `path` ("path.tmp.XXXXXX", a name of its own, so nothing an
/// earlier run left there can stand in the way), flushes it to the disk, renames it over `path` and flushes
/// the folder, so that the rename itself is on the disk too. Creates the folder if needed. On failure removes
/// the temporary file, keeps `path` as it was and sets `error` to the step that failed and the system's
/// reason ("write: No space left on device").
bool WriteFileAtomically(const std::string& path, std::string_view bytes, std::string& error);

/// Removes what writes cut off before their rename left beside `path`: files or folders named "path.tmp"
/// or "path.tmp.*". Gives the reasons for those that could not be removed.
std::vector<std::string> RemoveStaleTemporaries(const std::string& path);

}  // namespace lb
