// Reading and writing content JSON: objects first, then fields, so that references may point forward.
#include "platform/scene/TemplateIO.h"

#include <algorithm>
#include <set>

#include <nlohmann/json.hpp>

#include "platform/scene/Asset.h"
#include "platform/scene/ContentContext.h"
#include "platform/scene/FieldCodec.h"
#include "platform/scene/GameObject.h"
#include "platform/scene/Transform.h"
#include "platform/scene/TypeInfo.h"

namespace lb {
using nlohmann::json;

namespace {

// Turns content JSON into detached object trees or data assets, and writes them back. JsonCheck
// vets the text, then a Reader goes over the parsed document in two steps: it builds the objects
// and queues a PendingFields entry for each component or asset, then ReadFields loads the queued
// fields. Those entries point into the document and at the new objects, so both must stay alive
// until ReadFields ends. Problems are added to a shared error list so that one run can report
// several, and a new one makes the whole read return null. Writing records every object's path
// before it saves any field.
struct PendingFields {
    Object* object;
    const TypeInfo* type;
    const json* source;
    std::string path;
};

/// Content never nests deeper than this; deeper text is refused before it reaches the recursive readers.
constexpr int kMaxDepth = 200;

/// A first pass over the text that only looks for what the reader cannot take: where the text stops being
/// JSON (numbers too large for a double included) and nesting deeper than kMaxDepth.
class JsonCheck final : public nlohmann::json_sax<json> {
public:
    explicit JsonCheck(std::string_view text) : text_(text) {}
    std::string error;

    // The parser goes on while a handler returns true and stops at the first false, so plain
    // values are simply let through.
    bool null() override { return true; }
    bool boolean(bool) override { return true; }
    bool number_integer(number_integer_t) override { return true; }
    bool number_unsigned(number_unsigned_t) override { return true; }
    bool number_float(number_float_t, const string_t&) override { return true; }
    bool string(string_t&) override { return true; }
    bool binary(binary_t&) override { return true; }
    bool start_object(std::size_t) override { return Deeper(); }
    bool key(string_t&) override { return true; }
    // The comma operator lowers the depth and then returns true, undoing the count Deeper made at
    // the matching start.
    bool end_object() override { return --depth_, true; }
    bool start_array(std::size_t) override { return Deeper(); }
    bool end_array() override { return --depth_, true; }
    bool parse_error(std::size_t position, const std::string& token,
                     const nlohmann::detail::exception& e) override {
        std::string what = e.what();
        // Library messages begin with a bracketed tag: "[json.exception.out_of_range.406] number
        // overflow" is cut to "number overflow".
        const std::size_t close = what.find("] ");
        if (close != std::string::npos) what = what.substr(close + 2);
        // The parser's own syntax errors say where they are; the others (a number too large) do not.
        const std::size_t start = position >= token.size() ? position - token.size() : 0;
        // Ids 100 to 199 are the library's parse errors. For others the place is worked out from
        // the token's start: a position of 12 with a 5-byte token gives offset 7, which is column
        // 8 on the first line.
        error = e.id >= 100 && e.id < 200 ? what : Place(start) + ": " + what;
        return false;
    }

private:
    bool Deeper() {
        // Level 200 still passes and level 201 stops the parse. The text is set here because
        // stopping from a handler does not lead to a parse_error call.
        if (++depth_ <= kMaxDepth) return true;
        error = "nested deeper than " + std::to_string(kMaxDepth) + " levels";
        return false;
    }
    /// "at line L, column C" (from 1) of the byte at `offset`.
    std::string Place(std::size_t offset) const {
        // Keeps the loop inside the text when the reported position lies past its end.
        offset = std::min(offset, text_.size());
        std::size_t line = 1, column = 1;
        for (std::size_t i = 0; i < offset; ++i) {
            if (text_[i] == '\n') {
                ++line;
                column = 1;
            } else {
                ++column;
            }
        }
        return "at line " + std::to_string(line) + ", column " + std::to_string(column);
    }

    // A view only, so the text must outlive the check.
    std::string_view text_;
    int depth_ = 0;
};

class Reader {
public:
    // Keeps a reference to the environment and a pointer to the error list; both must outlive the
    // reader.
    Reader(const std::string& file, const ContentEnv& env, std::vector<std::string>& errors) : env_(env) {
        ctx_.file = file;
        ctx_.errors = &errors;
        ctx_.assets = env.assets;
    }

    // Returns null only when the value is not a JSON object. Other mistakes are recorded and
    // reading goes on, so the caller has to compare the error count to know whether the tree is
    // complete.
    std::unique_ptr<GameObject> ReadObject(const json& j, const std::string& parentPath) {
        if (!j.is_object()) {
            ctx_.At(parentPath);
            // The offending value is cut to 40 bytes to keep the message short. It is reported
            // under the parent, as there is no name to go by.
            ctx_.Error("expected an object, got " + j.dump().substr(0, 40));
            return nullptr;
        }
        std::string name = "GameObject";
        // Read ahead of the other keys because the path used in their messages is built from it.
        if (auto it = j.find("name"); it != j.end()) {
            if (it->is_string())
                name = it->get<std::string>();
            else
                Located(parentPath, "\"name\" must be text");
        }
        // A child "Icon" under "Root/Panel" gets "Root/Panel/Icon", while a root's path is just
        // its name.
        const std::string path = parentPath.empty() ? name : parentPath + "/" + name;
        auto g = std::make_unique<GameObject>(name);
        for (auto& [key, value] : j.items()) {
            if (key == "name") continue;
            if (key == "active") {
                if (value.is_boolean())
                    g->SetActive(value.get<bool>());
                else
                    Located(path, "\"active\" must be true or false");
            } else if (key == "tag") {
                if (value.is_string())
                    g->SetTag(value.get<std::string>());
                else
                    Located(path, "\"tag\" must be text");
            } else if (key == "layer") {
                // A layer is a bit of the physics queries' 32-bit layer mask.
                if (const auto layer = detail::Integer(value); layer && *layer >= 0 && *layer < 32)
                    g->SetLayer(int(*layer));
                else
                    Located(path, "\"layer\" must be an integer from 0 to 31");
            } else if (key == "components") {
                // Only the kind of value is checked in this loop. The library's default object
                // type iterates keys in sorted order, which would put "children" ahead of
                // "components", so both are read afterwards in a fixed order.
                if (!value.is_array()) Located(path, "\"components\" must be a list");
            } else if (key == "children") {
                if (!value.is_array()) Located(path, "\"children\" must be a list");
            } else {
                Located(path, "unknown key \"" + key + "\"");
            }
        }
        if (auto it = j.find("components"); it != j.end() && it->is_array())
            for (const json& c : *it) ReadComponent(*g, c, path);
        if (auto it = j.find("children"); it != j.end() && it->is_array())
            for (const json& c : *it)
                if (auto child = ReadObject(c, path)) g->AddChild(std::move(child));
        return g;
    }

    std::unique_ptr<ScriptableAsset> ReadDataAsset(const json& j) {
        // Needs "class" to be present and a string, which ReadContentJson checks first; the
        // library throws otherwise.
        const std::string cls = j.at("class").get<std::string>();
        const TypeInfo* type = env_.types->Find(cls);
        if (!type) {
            ctx_.Error("unknown class \"" + cls + "\"");
            return nullptr;
        }
        // This test is what makes the downcast below valid, since create is shared by all kinds of
        // reflected classes.
        if (!type->IsA(TypeInfo::Of<ScriptableAsset>()) || !type->create) {
            ctx_.Error("class \"" + cls + "\" is not a data asset");
            return nullptr;
        }
        std::unique_ptr<ScriptableAsset> asset(static_cast<ScriptableAsset*>(type->create().release()));
        // The path is empty because an asset does not sit in an object tree. The entry keeps the
        // address of `j`, so the caller's document must not move before ReadFields.
        pending_.push_back({asset.get(), type, &j, ""});
        return asset;
    }

    // Each refusal records an error and returns before anything is queued, so ReadFields meets
    // only components that were placed on an object.
    void ReadComponent(GameObject& g, const json& j, const std::string& path) {
        ctx_.At(path);
        // The order of the tests matters: on a const value, operator[] with a missing key is
        // undefined in this library, so contains has to come first.
        if (!j.is_object() || !j.contains("class") || !j["class"].is_string()) {
            ctx_.Error("a component needs a \"class\" name");
            return;
        }
        const std::string cls = j["class"].get<std::string>();
        const TypeInfo* type = env_.types->Find(cls);
        if (!type) {
            ctx_.Error("unknown class \"" + cls + "\"");
            return;
        }
        if (!type->IsA(TypeInfo::Of<Component>())) {
            ctx_.Error("class \"" + cls + "\" is not a component");
            return;
        }
        if (!type->create) {
            ctx_.Error("class \"" + cls + "\" cannot be created from content");
            return;
        }
        std::unique_ptr<Component> c(static_cast<Component*>(type->create().release()));
        Component* placed = nullptr;
        if (type->IsA(TypeInfo::Of<Transform>())) {
            if (transformSeen_.count(&g)) {
                ctx_.Error("an object has one transform; \"" + cls + "\" is a second one");
                return;
            }
            transformSeen_.insert(&g);
            // The pointer is taken before release(), which leaves `c` empty. It stays valid
            // because the object then owns the transform.
            placed = c.get();
            g.ReplaceTransform(std::unique_ptr<Transform>(static_cast<Transform*>(c.release())));
        } else {
            placed = g.AddComponent(std::move(c));
        }
        // Applied here and not as a reflected field, which is why ReadFields passes over this key.
        if (auto it = j.find("enabled"); it != j.end()) {
            ctx_.className = cls;
            if (it->is_boolean())
                placed->SetEnabled(it->get<bool>());
            else
                ctx_.Error("\"enabled\" must be true or false");
        }
        pending_.push_back({placed, type, &j, path});
    }

    void ReadFields(const std::vector<GameObject*>& roots) {
        // Set before the first load, so every field is read with the full list of roots in the
        // context.
        ctx_.roots = roots;
        for (const PendingFields& p : pending_) {
            for (auto& [key, value] : p.source->items()) {
                if (key == "class" || key == "enabled") continue;
                ctx_.At(p.path, p.type->name);
                // FindField also reports which class declares the field, possibly a base. The
                // object pointer is converted to that class before load gets it, because a base
                // part can lie at a different address.
                const TypeInfo* owner = nullptr;
                const FieldInfo* f = p.type->FindField(key, &owner);
                if (!f) {
                    ctx_.Error("unknown field \"" + key + "\"");
                    continue;
                }
                ctx_.fieldPath = key;
                f->load(owner->upcast(p.object), value, ctx_);
            }
        }
        // Keeps the last field's name out of any error reported later.
        ctx_.fieldPath.clear();
    }

    void Located(const std::string& path, const std::string& what) {
        ctx_.At(path);
        ctx_.Error(what);
    }

    LoadContext& ctx() { return ctx_; }

private:
    const ContentEnv& env_;
    LoadContext ctx_;
    std::vector<PendingFields> pending_;
    std::set<const GameObject*> transformSeen_;
};

bool Parse(std::string_view text, const std::string& file, json& doc, std::vector<std::string>& errors) {
    // The check runs first for its messages and its depth limit: the parse below has exceptions
    // turned off and would only say that it failed.
    JsonCheck check(text);
    if (!json::sax_parse(text, &check) || !check.error.empty()) {
        errors.push_back(file +
                         ": not valid JSON: " + (check.error.empty() ? "cannot be read" : check.error));
        return false;
    }
    doc = json::parse(text, nullptr, false);
    return !doc.is_discarded();
}

std::unique_ptr<Prefab> ReadTemplateDoc(const json& doc, const std::string& file, const ContentEnv& env,
                                        std::vector<std::string>& errors) {
    // The list may already hold errors from earlier reads, so success is judged by whether it
    // grew.
    const std::size_t before = errors.size();
    Reader reader(file, env, errors);
    for (auto& [key, value] : doc.items())
        if (key != "objects") reader.ctx().Error("unknown key \"" + key + "\"");
    // Both callers have made sure that "objects" exists; at() would throw without it.
    const json& objects = doc.at("objects");
    if (!objects.is_array()) {
        reader.ctx().Error("\"objects\" must be a list");
        return nullptr;
    }
    auto prefab = std::make_unique<Prefab>();
    std::vector<GameObject*> roots;
    for (const json& o : objects)
        if (auto g = reader.ReadObject(o, "")) {
            // The prefab owns the trees, while this plain list only serves ReadFields.
            roots.push_back(g.get());
            prefab->roots.push_back(std::move(g));
        }
    reader.ReadFields(roots);
    // One error anywhere discards the whole prefab, so a half-loaded template is not returned.
    if (errors.size() != before) return nullptr;
    return prefab;
}

json WriteObject(const GameObject& g, SaveContext& ctx) {
    json out = {{"name", g.name()}, {"active", g.activeSelf()}};
    // Default values are left out: the tag "Untagged", layer 0, an enabled component and an empty
    // child list. Name and active state are always written.
    if (g.tag() != "Untagged") out["tag"] = g.tag();
    if (g.layer() != 0) out["layer"] = g.layer();
    json components = json::array();
    for (const auto& c : g.components()) {
        const TypeInfo* type = c->Type();
        // A component without reflection data has no class name to read it back by, so it is not
        // written.
        if (!type) continue;
        json cj = {{"class", type->name}};
        if (!c->enabled()) cj["enabled"] = false;
        type->ForEachField(static_cast<const Object*>(c.get()),
                           [&](const FieldInfo& f, const void* self) { f.save(self, cj[f.name], ctx); });
        components.push_back(std::move(cj));
    }
    out["components"] = std::move(components);
    if (g.childCount()) {
        json children = json::array();
        for (std::size_t i = 0; i < g.childCount(); ++i) children.push_back(WriteObject(*g.child(i), ctx));
        out["children"] = std::move(children);
    }
    return out;
}

void CollectPaths(const GameObject& g, const std::string& path, SaveContext& ctx) {
    // A root's entry is its name, and a grandchild's looks like "Root/Panel/Icon", the same form
    // ReadObject builds.
    ctx.paths[&g] = path;
    for (std::size_t i = 0; i < g.childCount(); ++i)
        CollectPaths(*g.child(i), path + "/" + g.child(i)->name(), ctx);
}

}  // namespace

std::unique_ptr<Asset> ReadContentJson(std::string_view text, const std::string& file, const ContentEnv& env,
                                       std::vector<std::string>& errors) {
    json doc;
    if (!Parse(text, file, doc, errors)) return nullptr;
    if (!doc.is_object()) {
        errors.push_back(file +
                         ": expected a template ({\"objects\": [...]}) or a data asset ({\"class\": ...})");
        return nullptr;
    }
    // "objects" is tested first, so a document with both keys is read as a template, where "class"
    // is then reported as an unknown key.
    if (doc.contains("objects")) return ReadTemplateDoc(doc, file, env, errors);
    if (doc.contains("class") && doc["class"].is_string()) {
        const std::size_t before = errors.size();
        Reader reader(file, env, errors);
        auto asset = reader.ReadDataAsset(doc);
        if (!asset) return nullptr;
        // A data asset has no object tree of its own, so the list of roots is empty.
        reader.ReadFields({});
        if (errors.size() != before) return nullptr;
        return asset;
    }
    errors.push_back(file +
                     ": expected a template ({\"objects\": [...]}) or a data asset ({\"class\": ...})");
    return nullptr;
}

std::unique_ptr<Prefab> ReadTemplate(std::string_view text, const std::string& file, const ContentEnv& env,
                                     std::vector<std::string>& errors) {
    json doc;
    if (!Parse(text, file, doc, errors)) return nullptr;
    if (!doc.is_object() || !doc.contains("objects")) {
        errors.push_back(file + ": expected a template ({\"objects\": [...]})");
        return nullptr;
    }
    return ReadTemplateDoc(doc, file, env, errors);
}

json WriteTemplate(const std::vector<const GameObject*>& roots, AssetDatabase* assets,
                   std::vector<std::string>* errors) {
    SaveContext ctx;
    ctx.errors = errors;
    ctx.assets = assets;
    // A separate loop over all roots, so that the paths of later roots are already known while the
    // first one is written.
    for (const GameObject* r : roots) CollectPaths(*r, r->name(), ctx);
    json objects = json::array();
    for (const GameObject* r : roots) objects.push_back(WriteObject(*r, ctx));
    return {{"objects", std::move(objects)}};
}

json WriteDataAsset(const ScriptableAsset& asset, AssetDatabase* assets, std::vector<std::string>* errors) {
    SaveContext ctx;
    ctx.errors = errors;
    ctx.assets = assets;
    // Needs an asset whose class has reflection data, since both the class name and the field list
    // come from it.
    const TypeInfo* type = asset.Type();
    json out = {{"class", type->name}};
    type->ForEachField(static_cast<const Object*>(&asset),
                       [&](const FieldInfo& f, const void* self) { f.save(self, out[f.name], ctx); });
    return out;
}

}  // namespace lb
