// Reflection lookups and the game's type registry.
#include "platform/scene/TypeInfo.h"

#include <algorithm>
#include <cassert>
#include <cstdio>
#include <cstdlib>

namespace lb {

// Follows the base pointers of a class to test its ancestry, find a field by key and run an action
// over its fields. Lookups go from the derived class up to the root, while the field walks run
// root first through BaseFirst(). The registry below maps content names to the same descriptors.
bool TypeInfo::IsA(const TypeInfo& other) const {
    for (const TypeInfo* t = this; t; t = t->base)
        if (t == &other) return true;
    return false;
}

const FieldInfo* TypeInfo::FindField(std::string_view key, const TypeInfo** owner) const {
    for (const TypeInfo* t = this; t; t = t->base)
        for (const FieldInfo& f : t->fields)
            if (f.name == key) {
                // Written only on success, so a caller must test the result before reading owner.
                if (owner) *owner = t;
                return &f;
            }
    return nullptr;
}

namespace {
/// Calls `fn` for each class of the chain that declares fields, the root base first.
template <class Fn>
void BaseFirst(const TypeInfo* type, Fn&& fn) {
    std::vector<const TypeInfo*> chain;
    for (const TypeInfo* t = type; t; t = t->base) chain.push_back(t);
    for (auto it = chain.rbegin(); it != chain.rend(); ++it)
        if (!(*it)->fields.empty()) fn(**it);
}
}  // namespace

void TypeInfo::ForEachField(Object* object, const std::function<void(const FieldInfo&, void*)>& fn) const {
    // Each class's fields expect a pointer to that class's own part of the object, hence one
    // upcast per class in the chain.
    BaseFirst(this, [&](const TypeInfo& t) {
        for (const FieldInfo& f : t.fields) fn(f, t.upcast(object));
    });
}

void TypeInfo::ForEachField(const Object* object,
                            const std::function<void(const FieldInfo&, const void*)>& fn) const {
    BaseFirst(this, [&](const TypeInfo& t) {
        for (const FieldInfo& f : t.fields) fn(f, t.upcastConst(object));
    });
}

void TypeInfo::CopyFields(Object* dst, const Object* src) const {
    BaseFirst(this, [&](const TypeInfo& t) {
        for (const FieldInfo& f : t.fields) f.copy(t.upcast(dst), t.upcastConst(src));
    });
}

// Fields without references have an empty remap function, and calling that would throw.
void TypeInfo::RemapFields(Object* object, const RemapTable& table) const {
    ForEachField(object, [&](const FieldInfo& f, void* self) {
        if (f.remap) f.remap(self, table);
    });
}

void TypeRegistry::AddInfo(const TypeInfo& info) {
    auto [it, inserted] = types_.emplace(info.name, &info);
    // Descriptors are compared by address: adding one class twice is harmless, but two classes
    // sharing a name stop the program.
    if (!inserted && it->second != &info) {
        std::fprintf(stderr, "TypeRegistry: two classes named %s\n", info.name.c_str());
        std::abort();
    }
}

const TypeInfo* TypeRegistry::Find(std::string_view name) const {
    auto it = types_.find(std::string(name));
    return it == types_.end() ? nullptr : it->second;
}

std::vector<std::string> TypeRegistry::Names() const {
    std::vector<std::string> names;
    for (const auto& [name, info] : types_) names.push_back(name);
    // The map has no defined order, so sorting keeps the list the same from run to run.
    std::sort(names.begin(), names.end());
    return names;
}

TypeRegistry& TypeRegistry::Game() {
    static TypeRegistry registry;
    return registry;
}

}  // namespace lb
