// Resources: content loaded by resource name rather than by file path.
#pragma once

#include <string_view>

namespace lb {

class TextAsset;

struct Resources {
    /// The running engine's text resource `name` ("localization"): the file "<name>.csv", or else
    /// "<name>.txt", inside the content folder, loaded once and kept. A name that could reach outside the
    /// content folder (absolute, "..", backslashes, a scheme) is refused. Null, with one error line, when
    /// there is no such resource.
    static TextAsset* LoadText(std::string_view name);
};

}  // namespace lb
