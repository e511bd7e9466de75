// Contexts of the content codecs: where a load is (for error messages) and how references are resolved,
// written back, and remapped when a tree is copied.
#pragma once

#include <string>
#include <string_view>
#include <unordered_map>
#include <vector>

namespace lb {

class AssetDatabase;
class Asset;
class GameObject;
class Object;
struct TypeInfo;

/// Error texts name the place exactly:
///   <file>: object "<path>", class "<Class>", field "<field>": <what>
class LoadContext {
public:
    std::string file;
    std::vector<std::string>* errors = nullptr;
    AssetDatabase* assets = nullptr;  // may be null: asset references are then errors
    std::vector<GameObject*> roots;   // the file's root objects, for in-file references

    std::string objectPath;
    std::string className;
    std::string fieldPath;  // "configList[2].level"

    /// Moves the location of later errors.
    void At(std::string object, std::string cls = {}, std::string field = {}) {
        objectPath = std::move(object);
        className = std::move(cls);
        fieldPath = std::move(field);
    }
    void Error(std::string_view what);
    /// The object at "Root/Child/Leaf"; null with `whyNot` set when there is none or the path names several.
    GameObject* ResolveObject(std::string_view path, std::string& whyNot) const;
    /// Loads a referenced asset ("asset:config/tips.json" without the prefix).
    Asset* LoadAsset(std::string_view path);
};

/// Rebuilds reference texts when content is written back.
class SaveContext {
public:
    std::vector<std::string>* errors = nullptr;
    AssetDatabase* assets = nullptr;
    std::unordered_map<const GameObject*, std::string> paths;  // objects of the tree being written
    /// Path of an object of the tree, "asset:..." for a template's root, or empty when it cannot be written.
    std::string PathOf(const GameObject* object) const;
};

/// Original -> copy, for the references of a copied tree. References to objects outside the tree stay.
class RemapTable {
public:
    void Add(const Object* original, Object* copy) { map_[original] = copy; }
    template <class T>
    T* Map(T* original) const {
        auto it = map_.find(original);
        return it == map_.end() ? original : dynamic_cast<T*>(it->second);
    }

private:
    std::unordered_map<const Object*, Object*> map_;
};

}  // namespace lb
