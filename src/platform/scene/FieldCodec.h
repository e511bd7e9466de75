// Field codecs: how each kind of content field is read from JSON, written back, and remapped on copy.
// Include this header where a class's Reflect function is defined.
//
// Kinds: int, float, double, bool, text, named enums (by name or number), Vec2, Vec3, Color, references to
// scene objects and components inside the same file ("Root/Child", "Root/Child#1" for the second component
// of that type), references to assets and templates ("asset:levels/main-01.json"), records (structs with
// LB_RECORD and Reflect), and lists of all of these.
#pragma once

#include <cmath>
#include <cstdint>
#include <limits>
#include <optional>
#include <string>
#include <type_traits>
#include <vector>

#include <nlohmann/json.hpp>

#include "platform/math/Vector.h"
#include "platform/scene/Asset.h"
#include "platform/scene/ContentContext.h"
#include "platform/scene/Enum.h"
#include "platform/scene/GameObject.h"
#include "platform/scene/Object.h"
#include "platform/scene/TypeInfo.h"

namespace lb {

namespace detail {
// Cuts long JSON so that an error message stays short: text over 60 characters keeps its first 57
// and gains "...", which makes 60 again.
inline std::string Shown(const nlohmann::json& j) {
    std::string s = j.dump();
    return s.size() > 60 ? s.substr(0, 57) + "..." : s;
}
// Reports through the context and returns normally. The codecs that call it leave the field as it
// was, so a wrong entry keeps the value the field had before loading.
inline void Expected(LoadContext& ctx, const std::string& what, const nlohmann::json& got) {
    ctx.Error("expected " + what + ", got " + Shown(got));
}
/// The value of an integer that fits in 64 signed bits; nothing for other values.
inline std::optional<long long> Integer(const nlohmann::json& j) {
    // The unsigned test has to come first, because the JSON library also counts unsigned values as
    // integers. Without it 9223372036854775808, one above the signed limit, would be converted out
    // of range instead of giving nothing.
    if (j.is_number_unsigned())
        return j.get<std::uint64_t>() <= std::uint64_t(std::numeric_limits<long long>::max())
                   ? std::optional<long long>(j.get<long long>())
                   : std::nullopt;
    // A number written as 3.0 is held as floating point, so it gives nothing here and an int field
    // refuses it.
    return j.is_number_integer() ? std::optional<long long>(j.get<long long>()) : std::nullopt;
}
/// Reads min to max numbers within the float range; false for anything else.
bool ReadFloats(const nlohmann::json& j, float* out, int min, int max);
std::string ComponentRefText(const std::string& objectPath, int index);
/// Splits "Root/Child#2" into the path and the index (0 when absent); false when the index is malformed.
bool SplitComponentRef(std::string_view text, std::string_view& path, int& index);
inline constexpr std::string_view kAssetPrefix = "asset:";
}  // namespace detail

template <>
struct FieldCodec<int> {
    // False means that the value holds nothing to redirect when a tree is copied. Such a codec has
    // no Remap function, so generic code must test this flag before naming one.
    static constexpr bool HasRefs = false;
    static std::string Label() { return "an integer"; }
    static void Load(int& v, const nlohmann::json& j, LoadContext& ctx) {
        // The range is tested on the 64-bit value before narrowing. With a 32-bit int, 3000000000
        // passes Integer but exceeds 2147483647, so it is reported and v keeps its value.
        if (const auto n = detail::Integer(j);
            n && *n >= std::numeric_limits<int>::min() && *n <= std::numeric_limits<int>::max()) {
            v = int(*n);
            return;
        }
        detail::Expected(ctx, Label(), j);
    }
    static void Save(const int& v, nlohmann::json& j, SaveContext&) { j = v; }
};

template <class F>
requires std::is_floating_point_v<F>
struct FieldCodec<F> {
    static constexpr bool HasRefs = false;
    static std::string Label() { return "a number"; }
    static void Load(F& v, const nlohmann::json& j, LoadContext& ctx) {
        // Whole numbers are accepted too. The size is checked as a double before the cast, since
        // converting an out-of-range double to float is undefined: 1e39 is refused for a float
        // field but accepted for a double. A NaN fails the comparison and is refused as well.
        if (j.is_number() && std::fabs(j.get<double>()) <= double(std::numeric_limits<F>::max()))
            v = F(j.get<double>());
        else
            detail::Expected(ctx, Label(), j);
    }
    static void Save(const F& v, nlohmann::json& j, SaveContext&) { j = v; }
};

template <>
struct FieldCodec<bool> {
    static constexpr bool HasRefs = false;
    static std::string Label() { return "true or false"; }
    static void Load(bool& v, const nlohmann::json& j, LoadContext& ctx) {
        if (j.is_boolean())
            v = j.get<bool>();
        else
            detail::Expected(ctx, Label(), j);
    }
    static void Save(const bool& v, nlohmann::json& j, SaveContext&) { j = v; }
};

template <>
struct FieldCodec<std::string> {
    static constexpr bool HasRefs = false;
    static std::string Label() { return "text"; }
    static void Load(std::string& v, const nlohmann::json& j, LoadContext& ctx) {
        if (j.is_string())
            v = j.get<std::string>();
        else
            detail::Expected(ctx, Label(), j);
    }
    static void Save(const std::string& v, nlohmann::json& j, SaveContext&) { j = v; }
};

template <NamedEnum E>
struct FieldCodec<E> {
    static constexpr bool HasRefs = false;
    static std::string Label() { return "one of " + EnumNameList<E>(); }
    static void Load(E& v, const nlohmann::json& j, LoadContext& ctx) {
        if (j.is_string()) {
            // Text that EnumFromName does not know falls through to the error at the end; the
            // number branch is not tried for it.
            if (auto e = EnumFromName<E>(j.get<std::string>())) {
                v = *e;
                return;
            }
        } else if (const auto n = detail::Integer(j); n && EnumHasValue<E>(*n)) {
            // EnumHasValue has accepted the number by now, so an integer that it refuses does not
            // reach the field.
            v = static_cast<E>(*n);
            return;
        }
        ctx.Error(detail::Shown(j) + " is not a " + std::string(EnumInfo<E>::name) + " (" +
                  EnumNameList<E>() + ")");
    }
    // Writes what EnumName gives, not the number, so renaming an enum value affects files saved
    // this way.
    static void Save(const E& v, nlohmann::json& j, SaveContext&) { j = EnumName(v); }
};

template <>
struct FieldCodec<Vec2> {
    static constexpr bool HasRefs = false;
    static std::string Label() { return "[x, y]"; }
    static void Load(Vec2& v, const nlohmann::json& j, LoadContext& ctx) {
        float f[2];
        // The numbers go into a buffer first, so a list that fails halfway does not leave v half
        // changed.
        if (detail::ReadFloats(j, f, 2, 2))
            v = {f[0], f[1]};
        else
            detail::Expected(ctx, Label(), j);
    }
    static void Save(const Vec2& v, nlohmann::json& j, SaveContext&) { j = {v.x, v.y}; }
};

template <>
struct FieldCodec<Vec3> {
    static constexpr bool HasRefs = false;
    static std::string Label() { return "[x, y, z]"; }
    static void Load(Vec3& v, const nlohmann::json& j, LoadContext& ctx) {
        // Two numbers are enough for a Vec3. The buffer starts at zero, so [1, 2] loads as (1, 2,
        // 0), while Save writes all three.
        float f[3] = {0, 0, 0};
        if (detail::ReadFloats(j, f, 2, 3))
            v = {f[0], f[1], f[2]};
        else
            detail::Expected(ctx, Label(), j);
    }
    static void Save(const Vec3& v, nlohmann::json& j, SaveContext&) { j = {v.x, v.y, v.z}; }
};

template <>
struct FieldCodec<Color> {
    static constexpr bool HasRefs = false;
    static std::string Label() { return "a colour (\"#RRGGBB\", \"#RRGGBBAA\" or [r, g, b, a] from 0 to 1)"; }
    static void Load(Color& v, const nlohmann::json& j, LoadContext& ctx);
    // Writes the four-number form that Label describes. The hex form has two digits per channel
    // and would round each one to a step of 1/255.
    static void Save(const Color& v, nlohmann::json& j, SaveContext&) { j = {v.r, v.g, v.b, v.a}; }
};

/// References to scene objects and components: inside the file by path, or a template's root by asset path.
template <class T>
requires(std::is_same_v<T, GameObject> || std::is_base_of_v<Component, T>) struct FieldCodec<Ref<T>> {
    // A copied tree must refer to its own copies, so this codec supplies Remap and sets the flag
    // that leads list codecs to call it.
    static constexpr bool HasRefs = true;
    static std::string Label() { return std::string("a reference to ") + T::StaticTypeName(); }

    // An object has no numbered variants, so for GameObject an index other than 0 finds nothing.
    // For components the index counts those that can be cast to T, derived classes included, in
    // the order they sit on the object. Save counts the same way, and the two must stay in step.
    static T* Pick(GameObject* g, int index) {
        if constexpr (std::is_same_v<T, GameObject>) {
            return index == 0 ? g : nullptr;
        } else {
            auto all = g->GetComponents<T>();
            return index < int(all.size()) ? all[index] : nullptr;
        }
    }

    static void Load(Ref<T>& v, const nlohmann::json& j, LoadContext& ctx) {
        if (j.is_null()) {
            v = nullptr;
            return;
        }
        if (!j.is_string()) return detail::Expected(ctx, Label(), j);
        const std::string text = j.get<std::string>();
        // A view into text, which therefore has to stay alive until the object is resolved.
        std::string_view path = text;
        int index = 0;
        GameObject* g = nullptr;
        // The asset form is not split at '#', so index stays 0 and the target is the template's
        // root or its first component of type T. "asset:levels/main-01.json" asks for
        // "levels/main-01.json". A cast that fails, because the asset is not a Prefab, also
        // returns here with v unchanged.
        if (path.starts_with(detail::kAssetPrefix)) {
            auto* prefab = dynamic_cast<Prefab*>(ctx.LoadAsset(path.substr(detail::kAssetPrefix.size())));
            if (!prefab) return;  // the asset database has said why
            g = prefab->root();
            if (!g) return ctx.Error("template \"" + text + "\" holds no object");
        } else {
            if (!detail::SplitComponentRef(text, path, index))
                return ctx.Error("malformed reference \"" + text + "\"");
            std::string whyNot;
            g = ctx.ResolveObject(path, whyNot);
            if (!g) return ctx.Error(whyNot);
        }
        // Both forms meet here with an object and an index. For "Root/Child#1" and a component
        // type, Pick returns the second match on Child; with only one match it returns null, and
        // the error names the index.
        T* target = Pick(g, index);
        if (!target)
            return ctx.Error("\"" + text + "\" has no " +
                             (index ? "component #" + std::to_string(index) + " of type " : "component ") +
                             T::StaticTypeName());
        v = target;
    }

    static void Save(const Ref<T>& v, nlohmann::json& j, SaveContext& ctx) {
        T* target = v.Get();
        if (!target) {
            j = nullptr;
            return;
        }
        GameObject* g;
        int index = 0;
        if constexpr (std::is_same_v<T, GameObject>) {
            g = target;
        } else {
            // Finds the position of the target among the components castable to T. If a T and a
            // class derived from T sit on one object in that order, a reference to the second gets
            // index 1.
            g = target->gameObject();
            auto all = g->GetComponents<T>();
            for (std::size_t i = 0; i < all.size(); ++i)
                if (all[i] == target) index = int(i);
        }
        const std::string path = ctx.PathOf(g);
        // An empty path means the target is not among the objects being saved. The problem goes to
        // the error list if the caller gave one, and null is written so that the file holds no
        // reference that cannot be resolved.
        if (path.empty()) {
            if (ctx.errors)
                ctx.errors->push_back("a reference to \"" + g->Path() +
                                      "\" points outside the saved objects");
            j = nullptr;
            return;
        }
        j = detail::ComponentRefText(path, index);
    }

    // Called on the copy's field, which still points at the original target. The table decides
    // what replaces it; an empty reference is skipped.
    static void Remap(Ref<T>& v, const RemapTable& table) {
        if (T* t = v.Get()) v = table.Map(t);
    }
};

/// References to assets: "asset:<path inside the content folder>".
template <class T>
requires std::is_base_of_v<Asset, T>
struct FieldCodec<Ref<T>> {
    // Assets are not part of an object tree, so a copied object goes on sharing the same asset and
    // nothing is remapped.
    static constexpr bool HasRefs = false;
    static std::string Label() {
        return std::string("an asset reference (\"asset:...\") to a ") + T::StaticTypeName();
    }
    static void Load(Ref<T>& v, const nlohmann::json& j, LoadContext& ctx) {
        if (j.is_null()) {
            v = nullptr;
            return;
        }
        // The prefix is required, so a plain object path in an asset field is reported instead of
        // being looked up as a file.
        if (!j.is_string() || !j.get<std::string>().starts_with(detail::kAssetPrefix))
            return detail::Expected(ctx, Label(), j);
        const std::string text = j.get<std::string>();
        Asset* a = ctx.LoadAsset(std::string_view(text).substr(detail::kAssetPrefix.size()));
        if (!a) return;
        // The asset loaded, but its class may differ from the one the field needs. In that case v
        // is left unchanged and the error quotes the whole reference.
        T* t = dynamic_cast<T*>(a);
        if (!t) return ctx.Error("\"" + text + "\" is not a " + T::StaticTypeName());
        v = t;
    }
    static void Save(const Ref<T>& v, nlohmann::json& j, SaveContext&) {
        // An asset without a path has nothing a file could refer to, so it is written as null,
        // like an empty reference.
        if (!v || v->assetPath().empty())
            j = nullptr;
        else
            j = std::string(detail::kAssetPrefix) + v->assetPath();
    }
};

/// Records: plain structs stored by value, with LB_RECORD and a Reflect function.
template <class R>
requires(!std::is_base_of_v<Object, R> && requires { R::StaticTypeName(); }) struct FieldCodec<R> {
    // Set for all records without looking at their fields; Remap then skips the fields that have
    // no remap function.
    static constexpr bool HasRefs = true;
    static std::string Label() { return std::string("a ") + R::StaticTypeName() + " record"; }
    // Walks the keys of the JSON, not the fields of the record, so a field absent from the file
    // keeps its current value. One bad field does not stop the others from loading.
    static void Load(R& v, const nlohmann::json& j, LoadContext& ctx) {
        if (!j.is_object()) return detail::Expected(ctx, Label(), j);
        const TypeInfo& info = TypeInfo::Of<R>();
        const std::string outer = ctx.fieldPath;
        for (auto& [key, value] : j.items()) {
            // Nested codecs extend the path they find here, so an error deep inside reads like
            // "waves[1].count". It is rebuilt from outer for each key and must be put back at the
            // end, or later errors would name the wrong place.
            ctx.fieldPath = outer + "." + key;
            const FieldInfo* f = info.FindField(key);
            if (!f) {
                // The message already names the key, so the path goes back to the record itself
                // before the error is reported.
                ctx.fieldPath = outer;
                ctx.Error("unknown field \"" + key + "\" in a " + R::StaticTypeName() + " record");
                continue;
            }
            f->load(&v, value, ctx);
        }
        ctx.fieldPath = outer;
    }
    static void Save(const R& v, nlohmann::json& j, SaveContext& ctx) {
        j = nlohmann::json::object();
        // Indexing with a new name creates the entry, so every reflected field is written,
        // including empty references as null.
        for (const FieldInfo& f : TypeInfo::Of<R>().fields) f.save(&v, j[f.name], ctx);
    }
    static void Remap(R& v, const RemapTable& table) {
        for (const FieldInfo& f : TypeInfo::Of<R>().fields)
            if (f.remap) f.remap(&v, table);
    }
};

template <class M>
struct FieldCodec<std::vector<M>> {
    static constexpr bool HasRefs = FieldCodec<M>::HasRefs;
    static std::string Label() { return "a list of " + FieldCodec<M>::Label(); }
    // Replaces the whole list; nothing from the old one is merged. When j is not an array the old
    // list stays untouched.
    static void Load(std::vector<M>& v, const nlohmann::json& j, LoadContext& ctx) {
        if (!j.is_array()) return detail::Expected(ctx, Label(), j);
        v.clear();
        v.resize(j.size());
        const std::string outer = ctx.fieldPath;
        for (std::size_t i = 0; i < j.size(); ++i) {
            ctx.fieldPath = outer + "[" + std::to_string(i) + "]";
            // Loads into a local because an element of std::vector<bool> cannot bind to bool&. An
            // element that fails to load keeps its default value, so [1, "x", 3] gives 1, 0, 3 and
            // later elements keep their positions.
            M item{};
            FieldCodec<M>::Load(item, j[i], ctx);
            v[i] = std::move(item);
        }
        ctx.fieldPath = outer;
    }
    static void Save(const std::vector<M>& v, nlohmann::json& j, SaveContext& ctx) {
        j = nlohmann::json::array();
        for (const M& item : v) {
            nlohmann::json e;
            FieldCodec<M>::Save(item, e, ctx);
            j.push_back(std::move(e));
        }
    }
    static void Remap(std::vector<M>& v, const RemapTable& table) {
        // The test must be made at compile time: codecs without references have no Remap, and a
        // plain if would not compile for a list of int.
        if constexpr (FieldCodec<M>::HasRefs)
            for (M& item : v) FieldCodec<M>::Remap(item, table);
    }
};

}  // namespace lb
