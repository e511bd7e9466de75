// Reflection lookups and the game's type registry.
#include "platform/scene/TypeInfo.h"

#include <algorithm>
#include <cassert>
#include <cstdio>
#include <cstdlib>

namespace lb {

bool TypeInfo::IsA(const TypeInfo& other) const {
    for (const TypeInfo* t = this; t; t = t->base)
        if (t == &other) return true;
    return false;
}

const FieldInfo* TypeInfo::FindField(std::string_view key, const TypeInfo** owner) const {
    for (const TypeInfo* t = this; t; t = t->base)
        for (const FieldInfo& f : t->fields)
            if (f.name == key) {
                if (owner) *owner = t;
                return &f;
            }
    return nullptr;
}

namespace {
void Chain(const TypeInfo* t, std::vector<const TypeInfo*>& out) {
    for (; t; t = t->base) out.push_back(t);
    std::reverse(out.begin(), out.end());
}
}  // namespace

void TypeInfo::ForEachField(Object* object, const std::function<void(const FieldInfo&, void*)>& fn) const {
    std::vector<const TypeInfo*> chain;
    Chain(this, chain);
    for (const TypeInfo* t : chain) {
        if (t->fields.empty()) continue;
        void* self = t->upcast(object);
        for (const FieldInfo& f : t->fields) fn(f, self);
    }
}

void TypeInfo::ForEachField(const Object* object,
                            const std::function<void(const FieldInfo&, const void*)>& fn) const {
    std::vector<const TypeInfo*> chain;
    Chain(this, chain);
    for (const TypeInfo* t : chain) {
        if (t->fields.empty()) continue;
        const void* self = t->upcastConst(object);
        for (const FieldInfo& f : t->fields) fn(f, self);
    }
}

void TypeRegistry::AddInfo(const TypeInfo& info) {
    auto [it, inserted] = types_.emplace(info.name, &info);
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
    std::sort(names.begin(), names.end());
    return names;
}

TypeRegistry& TypeRegistry::Game() {
    static TypeRegistry registry;
    return registry;
}

}  // namespace lb
