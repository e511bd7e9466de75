// Reflection: the name, base, factory and content fields of each class, declared once next to the class.
#pragma once

#include <functional>
#include <memory>
#include <string>
#include <string_view>
#include <type_traits>
#include <unordered_map>
#include <vector>

#include <nlohmann/json_fwd.hpp>

#include "platform/scene/Object.h"

namespace lb {

class LoadContext;
class SaveContext;
class RemapTable;

/// How one field type is read from content, written back, and remapped when cloned. Specialised in
/// FieldCodec.h for every supported kind; include that header where a Reflect function is defined.
template <class M, class Enable = void>
struct FieldCodec;

/// One content field: its key and what it does to an instance of the declaring class (`self` points at it).
struct FieldInfo {
    std::string name;
    std::function<std::string()> label;  // "integer", "list of BaseData", ... for error messages
    std::function<void(void* self, const nlohmann::json&, LoadContext&)> load;
    std::function<void(const void* self, nlohmann::json&, SaveContext&)> save;
    std::function<void(void* dst, const void* src)> copy;
    std::function<void(void* self, const RemapTable&)> remap;  // empty when the field holds no references
};

/// Reflection data of one class: components, scriptable assets and plain records alike.
struct TypeInfo {
    std::string name;
    const TypeInfo* base = nullptr;
    std::vector<FieldInfo> fields;  // this class's own fields, in declaration order
    /// Components this class needs beside it on its own object (content validation names a missing one).
    std::vector<const TypeInfo*> required;
    /// Makes a default instance; empty for abstract classes and records.
    std::function<std::unique_ptr<Object>()> create;
    /// From an object of this class (or a derived one) to `self` for this class's fields.
    void* (*upcast)(Object*) = nullptr;
    const void* (*upcastConst)(const Object*) = nullptr;

    template <class T>
    static const TypeInfo& Of();

    bool IsA(const TypeInfo& other) const;
    /// The field with that key, in this class or a base (`owner` tells which); null when there is none.
    const FieldInfo* FindField(std::string_view key, const TypeInfo** owner = nullptr) const;
    /// Every field, bases first, with `self` already adjusted for the class that declares it.
    void ForEachField(Object* object, const std::function<void(const FieldInfo&, void* self)>& fn) const;
    void ForEachField(const Object* object,
                      const std::function<void(const FieldInfo&, const void* self)>& fn) const;
    /// Copies every content field of `src` into `dst` (both of this class).
    void CopyFields(Object* dst, const Object* src) const;
    /// Points every reference field of `object` at the copies listed in `table`.
    void RemapFields(Object* object, const RemapTable& table) const;
};

/// The builder that a class's static Reflect function fills:
///     static void Reflect(FieldsOf<DataGame>& f) { f.Field("brain", &DataGame::brain); }
/// The default of a field is the class's own member initialiser; it is never written a second time.
template <class T>
class FieldsOf {
public:
    explicit FieldsOf(TypeInfo& info) : info_(info) {}

    template <class M, class C>
    requires std::is_base_of_v<C, T> FieldsOf& Field(const char* key, M C::*member) {
        FieldInfo f;
        f.name = key;
        f.label = [] { return FieldCodec<M>::Label(); };
        f.load = [member](void* self, const nlohmann::json& j, LoadContext& ctx) {
            FieldCodec<M>::Load(static_cast<T*>(self)->*member, j, ctx);
        };
        f.save = [member](const void* self, nlohmann::json& j, SaveContext& ctx) {
            FieldCodec<M>::Save(static_cast<const T*>(self)->*member, j, ctx);
        };
        f.copy = [member](void* dst, const void* src) {
            static_cast<T*>(dst)->*member = static_cast<const T*>(src)->*member;
        };
        if constexpr (FieldCodec<M>::HasRefs) {
            f.remap = [member](void* self, const RemapTable& table) {
                FieldCodec<M>::Remap(static_cast<T*>(self)->*member, table);
            };
        }
        info_.fields.push_back(std::move(f));
        return *this;
    }

    /// The class needs a C (or a class derived from it) on its own object.
    template <class C>
    FieldsOf& Requires() {
        info_.required.push_back(&TypeInfo::Of<C>());
        return *this;
    }

private:
    TypeInfo& info_;
};

/// Classes by name, for content. Filled explicitly, family by family, at start-up.
class TypeRegistry {
public:
    /// Adds T under its own name; a second class of the same name is a programming error (asserts).
    template <class T>
    void Add() {
        AddInfo(TypeInfo::Of<T>());
    }
    void AddInfo(const TypeInfo& info);
    const TypeInfo* Find(std::string_view name) const;
    std::vector<std::string> Names() const;

    /// The registry of the game's own classes.
    static TypeRegistry& Game();

private:
    std::unordered_map<std::string, const TypeInfo*> types_;
};

namespace detail {
template <class T>
concept HasOwnReflect = requires {
    &T::Reflect;
}
&&std::is_same_v<decltype(&T::Reflect), void (*)(FieldsOf<T>&)>;
template <class T>
concept HasSuperType = requires {
    T::Super::StaticTypeName();
};
}  // namespace detail

template <class T>
const TypeInfo& TypeInfo::Of() {
    static const TypeInfo info = [] {
        TypeInfo t;
        t.name = T::StaticTypeName();
        if constexpr (requires { typename T::Super; }) {
            if constexpr (detail::HasSuperType<T>) t.base = &TypeInfo::Of<typename T::Super>();
        }
        if constexpr (std::is_base_of_v<Object, T>) {
            if constexpr (!std::is_abstract_v<T> && std::is_default_constructible_v<T>)
                t.create = [] { return std::unique_ptr<Object>(new T()); };
            t.upcast = [](Object* o) -> void* { return static_cast<T*>(o); };
            t.upcastConst = [](const Object* o) -> const void* { return static_cast<const T*>(o); };
        }
        if constexpr (detail::HasOwnReflect<T>) {
            FieldsOf<T> builder(t);
            T::Reflect(builder);
        }
        return t;
    }();
    return info;
}

}  // namespace lb

/// Gives a class its reflection name and type. Put it first in the class body; it leaves access public.
#define LB_OBJECT(Class, BaseClass)                 \
public:                                             \
    using Super = BaseClass;                        \
    static constexpr const char* StaticTypeName() { \
        return #Class;                              \
    }                                               \
    const ::lb::TypeInfo* Type() const override {   \
        return &::lb::TypeInfo::Of<Class>();        \
    }

namespace lb {
/// A class name or content key given as a template argument, for a class template whose instances are
/// content classes of their own: `DropItem<"Level9ItemDragAndDrop", ...>`.
template <std::size_t N>
struct NameText {
    char text[N]{};
    constexpr NameText(const char (&s)[N]) {
        for (std::size_t i = 0; i < N; ++i) text[i] = s[i];
    }
};
}  // namespace lb

/// LB_OBJECT for such a class template: `name` is the instance's content name (a NameText's text).
#define LB_TEMPLATE_OBJECT(Self, BaseClass, name)   \
public:                                             \
    using Super = BaseClass;                        \
    static constexpr const char* StaticTypeName() { \
        return name;                                \
    }                                               \
    const ::lb::TypeInfo* Type() const override {   \
        return &::lb::TypeInfo::Of<Self>();         \
    }

/// Gives a plain record (a struct stored by value in content) its reflection name.
#define LB_RECORD(Class)                            \
public:                                             \
    static constexpr const char* StaticTypeName() { \
        return #Class;                              \
    }
