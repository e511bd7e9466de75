// Error locations, reference resolution, and the helpers of the field codecs.
#include "platform/scene/ContentContext.h"

#include <charconv>
#include <cmath>
#include <cstdlib>
#include <limits>

#include "platform/content/AssetDatabase.h"
#include "platform/scene/FieldCodec.h"

namespace lb {

// Turns references between text and objects, in both directions, and reports what fails with its
// exact place. Loading looks up object paths among the file's roots and asks the asset database
// for assets; saving reads paths back from a table filled beforehand. Errors are appended to the
// caller's list, or dropped when there is none, and the load goes on with a null or unchanged
// value.
void LoadContext::Error(std::string_view what) {
    // "file: object "A/B", class "C", field "d": what", or "file: what" for the file's own keys.
    std::string where = file;
    if (!objectPath.empty()) where += ": object \"" + objectPath + "\"";
    if (!className.empty()) where += (objectPath.empty() ? ": class \"" : ", class \"") + className + "\"";
    if (!fieldPath.empty()) where += ", field \"" + fieldPath + "\"";
    const std::string line = where + ": " + std::string(what);
    if (errors) errors->push_back(line);
}

// Walks the path one name at a time, keeping every object that matches so far, and decides only at
// the end. With two roots "A" of which one has a child "B", "A/B" still resolves, while "A" alone
// names two objects and fails.
GameObject* LoadContext::ResolveObject(std::string_view path, std::string& whyNot) const {
    const std::size_t slash = path.find('/');
    const std::string_view first = path.substr(0, slash);
    std::vector<GameObject*> at;
    for (GameObject* r : roots)
        if (r->name() == first) at.push_back(r);
    std::string_view rest = slash == std::string_view::npos ? std::string_view{} : path.substr(slash + 1);
    while (!rest.empty() && !at.empty()) {
        const std::size_t s = rest.find('/');
        const std::string_view name = rest.substr(0, s);
        std::vector<GameObject*> next;
        for (GameObject* g : at)
            for (std::size_t i = 0; i < g->childCount(); ++i)
                if (g->child(i)->name() == name) next.push_back(g->child(i));
        at.swap(next);
        rest = s == std::string_view::npos ? std::string_view{} : rest.substr(s + 1);
    }
    if (at.size() == 1) return at.front();
    whyNot = at.empty() ? "no object at \"" + std::string(path) + "\""
                        : "\"" + std::string(path) + "\" names " + std::to_string(at.size()) + " objects";
    return nullptr;
}

Asset* LoadContext::LoadAsset(std::string_view path) {
    if (!assets) {
        Error("asset references cannot be read here (\"asset:" + std::string(path) + "\")");
        return nullptr;
    }
    std::vector<std::string> nested;
    Asset* a = assets->Load(path, &nested);
    if (!a) {
        // The asset's own errors go in first, so the cause stands before the line that names this
        // reference.
        if (errors) errors->insert(errors->end(), nested.begin(), nested.end());
        Error("cannot load \"asset:" + std::string(path) + "\"");
    }
    return a;
}

// Objects of the written tree win over template roots; an empty result means that the object has
// no text form.
std::string SaveContext::PathOf(const GameObject* object) const {
    if (auto it = paths.find(object); it != paths.end()) return it->second;
    if (assets) {
        const std::string asset = assets->PathOfTemplateRoot(object);
        if (!asset.empty()) return std::string(detail::kAssetPrefix) + asset;
    }
    return {};
}

namespace detail {

bool ReadFloats(const nlohmann::json& j, float* out, int min, int max) {
    if (!j.is_array() || int(j.size()) < min || int(j.size()) > max) return false;
    for (std::size_t i = 0; i < j.size(); ++i) {
        // A number such as 1e39 fits a double but not a float, so it is refused before the
        // conversion. Elements before it are already in `out` by then.
        if (!j[i].is_number() || std::fabs(j[i].get<double>()) > double(std::numeric_limits<float>::max()))
            return false;
        out[i] = float(j[i].get<double>());
    }
    return true;
}

// The first component needs no suffix: index 0 of "A/B" gives "A/B", index 2 gives "A/B#2".
std::string ComponentRefText(const std::string& objectPath, int index) {
    return index == 0 ? objectPath : objectPath + "#" + std::to_string(index);
}

bool SplitComponentRef(std::string_view text, std::string_view& path, int& index) {
    index = 0;
    path = text;
    // The last '#' counts, so "A#1/B#2" splits into "A#1/B" and 2.
    const std::size_t hash = text.rfind('#');
    if (hash == std::string_view::npos) return !text.empty();
    const std::string_view digits = text.substr(hash + 1);
    if (digits.empty() || digits.find_first_not_of("0123456789") != std::string_view::npos) return false;
    const auto [end, failed] = std::from_chars(digits.data(), digits.data() + digits.size(), index);
    if (failed != std::errc() || end != digits.data() + digits.size()) return false;  // too large
    path = text.substr(0, hash);
    return !path.empty();
}

}  // namespace detail

void FieldCodec<Color>::Load(Color& v, const nlohmann::json& j, LoadContext& ctx) {
    if (j.is_string()) {
        const std::string s = j.get<std::string>();
        const bool hex = (s.size() == 7 || s.size() == 9) && s[0] == '#' &&
                         s.find_first_not_of("0123456789abcdefABCDEF", 1) == std::string::npos;
        if (hex) {
            auto byte = [&](int at) {
                // Two hex digits make one channel: in "#FF8000" they start at 1, 3 and 5, giving
                // 1.0, about 0.502 and 0, with alpha 1 as there is no fourth pair.
                return float(std::strtol(s.substr(at, 2).c_str(), nullptr, 16)) / 255.0f;
            };
            v = {byte(1), byte(3), byte(5), s.size() == 9 ? byte(7) : 1.0f};
            return;
        }
    } else {
        // Read into a local array, so that a failure halfway leaves `v` as it was; three numbers
        // keep the alpha of 1 set here.
        float f[4] = {0, 0, 0, 1};
        if (detail::ReadFloats(j, f, 3, 4)) {
            v = {f[0], f[1], f[2], f[3]};
            return;
        }
    }
    detail::Expected(ctx, Label(), j);
}

}  // namespace lb
