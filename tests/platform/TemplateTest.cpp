// Content templates: reading every field kind, writing back, errors that name the place, and copies.
#include <gtest/gtest.h>

#include <nlohmann/json.hpp>

#include "platform/content/AssetDatabase.h"
#include "platform/scene/Asset.h"
#include "platform/scene/FieldCodec.h"
#include "platform/scene/Instantiate.h"
#include "platform/scene/Scene.h"
#include "platform/scene/TemplateIO.h"
#include "platform/scene/Transform.h"
#include "support/TestSupport.h"

namespace lb {

// The values jump from 1 to 7, so a value differs from its position in the list. Plum must come
// back as 7, and a codec that mixed up index and value would give 2 and fail the test.
enum class Fruit { Apple = 0, Pear = 1, Plum = 7 };
// The type name and the order of the values both show up in an expected error, "is not a Fruit
// (Apple, Pear, Plum)", so renaming or reordering here changes that message.
template <>
struct EnumInfo<Fruit> {
    static constexpr std::string_view name = "Fruit";
    static constexpr std::pair<Fruit, std::string_view> values[] = {
        {Fruit::Apple, "Apple"}, {Fruit::Pear, "Pear"}, {Fruit::Plum, "Plum"}};
};

namespace {

// A plain record rather than a component. It sits inside lists in Holder and Catalogue, which
// exercises nested error paths such as "slots[1].level" and references held below the top level of
// a component.
struct Slot {
    LB_RECORD(Slot)
    int level = 0;
    std::string label;
    Ref<GameObject> target;
    // The strings are the JSON keys and also the names that error messages print, so they must
    // match the templates and expected texts below.
    static void Reflect(FieldsOf<Slot>& f) {
        f.Field("level", &Slot::level).Field("label", &Slot::label).Field("target", &Slot::target);
    }
};

// Carries one field of each kind the tests read. Several defaults are non-zero, so a field that
// was left out can be told apart from one that was read as zero.
class Holder : public Component {
public:
    LB_OBJECT(Holder, Component)
    static void Reflect(FieldsOf<Holder>& f) {
        f.Field("count", &Holder::count)
            .Field("speed", &Holder::speed)
            .Field("flag", &Holder::flag)
            .Field("text", &Holder::text)
            .Field("fruit", &Holder::fruit)
            .Field("v2", &Holder::v2)
            .Field("v3", &Holder::v3)
            .Field("color", &Holder::color)
            .Field("other", &Holder::other)
            .Field("peer", &Holder::peer)
            .Field("slots", &Holder::slots)
            .Field("peers", &Holder::peers);
    }
    // The default of 3 is relied on: the Special in kFull gives no count and is expected to report
    // 3.
    int count = 3;
    float speed = 1.5f;
    bool flag = false;
    std::string text = "hello";
    Fruit fruit = Fruit::Apple;
    Vec2 v2;
    Vec3 v3;
    Color color;
    Ref<GameObject> other;
    // Written in JSON with the same path syntax as a GameObject reference, but it resolves to a
    // Holder on the object at that path. A suffix such as "#1" picks among several, counting from
    // zero.
    Ref<Holder> peer;
    std::vector<Slot> slots;
    std::vector<Ref<Holder>> peers;
};

// Lists only its own field, yet kFull also sets "fruit" on a Special, so inherited fields must be
// readable through it. It also counts as a Holder when components are looked up by type.
class Special : public Holder {
public:
    LB_OBJECT(Special, Holder)
    static void Reflect(FieldsOf<Special>& f) { f.Field("extra", &Special::extra); }
    int extra = 0;
};

// A data asset, not a component. The asset tests load it from its own file, and the error table
// puts it in a component list to provoke "is not a component".
class Catalogue : public ScriptableAsset {
public:
    LB_OBJECT(Catalogue, ScriptableAsset)
    static void Reflect(FieldsOf<Catalogue>& f) {
        f.Field("entries", &Catalogue::entries).Field("next", &Catalogue::next);
    }
    std::vector<Slot> entries;
    Ref<Catalogue> next;
};

// Built once, on the first call, and alive until the program ends, so the pointers and references
// handed to ContentEnv and AssetDatabase stay valid across tests.
const TypeRegistry& Types() {
    static TypeRegistry r = [] {
        // Only classes that JSON names under "class" are added. Slot and Fruit are reached through
        // the fields that use them.
        TypeRegistry t;
        t.Add<Transform>();
        t.Add<Holder>();
        t.Add<Special>();
        t.Add<Catalogue>();
        return t;
    }();
    return r;
}

constexpr const char* kFile = "levels/test.json";

// Parses text directly, with kFile serving as the name that errors start with. Without an asset
// database, an "asset:" reference is an error, which one case in the table below depends on.
std::unique_ptr<Prefab> Read(const std::string& text, std::vector<std::string>& errors,
                             AssetDatabase* assets = nullptr) {
    return ReadTemplate(text, kFile, ContentEnv{&Types(), assets}, errors);
}

// Root refers to Child before Child appears in the text, so references can only be resolved once
// the whole tree exists. The order of Child's components matters too: Special is Holder 0 and the
// plain Holder is Holder 1, which is what "Root/Child#1" must find.
const char* kFull = R"({"objects": [
  {"name": "Root", "tag": "Player", "layer": 3, "components": [
      {"class": "Transform", "localPosition": [1, 2], "localScale": [2, 2, 1]},
      {"class": "Holder", "count": 5, "speed": 2, "flag": true, "text": "hi", "fruit": "Plum",
       "v2": [1.5, -2], "v3": [1, 2, 3], "color": "#FF000080", "other": "Root/Child",
       "peer": "Root/Child#1", "slots": [{"level": 2, "label": "two", "target": "Root"}, {"level": 4}],
       "peers": ["Root", null, "Root/Child"]}],
   "children": [
      {"name": "Child", "active": false, "components": [
          {"class": "Special", "extra": 9, "fruit": 1},
          {"class": "Holder", "enabled": false, "count": 7}]}]}]})";

TEST(Template, ReadsEveryFieldKindAndWritesItBackUnchanged) {
    std::vector<std::string> errors;
    auto prefab = Read(kFull, errors);
    ASSERT_TRUE(prefab) << (errors.empty() ? "" : errors.front());
    GameObject* root = prefab->root();
    GameObject* child = root->Find("Child");
    auto* h = root->GetComponent<Holder>();
    ASSERT_TRUE(h && child);
    EXPECT_EQ(root->tag(), "Player");
    EXPECT_EQ(root->layer(), 3);
    // The template gives only two numbers for the position, so z is expected to be 0.
    EXPECT_EQ(root->transform()->localPosition(), (Vec3{1, 2, 0}));
    EXPECT_EQ(h->count, 5);
    EXPECT_EQ(h->speed, 2.0f);
    EXPECT_TRUE(h->flag);
    EXPECT_EQ(h->fruit, Fruit::Plum);
    EXPECT_EQ(h->v2, (Vec2{1.5f, -2}));
    // The last two hex digits of "#FF000080" are alpha: 0x80 is 128, and 128 / 255 is about 0.502.
    // The tolerance absorbs float rounding.
    EXPECT_NEAR(h->color.a, 128 / 255.0f, 1e-6);
    EXPECT_EQ(h->other.Get(), child);
    auto childHolders = child->GetComponents<Holder>();
    ASSERT_EQ(childHolders.size(), 2u);
    EXPECT_EQ(h->peer.Get(), childHolders[1]) << "#1 is the second Holder, counting derived classes";
    ASSERT_EQ(h->slots.size(), 2u);
    EXPECT_EQ(h->slots[0].target.Get(), root);
    EXPECT_EQ(h->slots[1].label, "") << "absent fields keep their defaults";
    // A null entry keeps its place as an empty reference, so the list has three items and the
    // later one does not shift down.
    EXPECT_EQ(h->peers.size(), 3u);
    EXPECT_FALSE(h->peers[1]);
    auto* special = child->GetComponent<Special>();
    EXPECT_EQ(special->extra, 9);
    EXPECT_EQ(special->fruit, Fruit::Pear) << "enums also read by number";
    EXPECT_EQ(special->count, 3) << "base-class default";
    EXPECT_FALSE(childHolders[1]->enabled());
    EXPECT_FALSE(child->activeSelf());

    // The comparison is between two written results, not with kFull, because the source may spell
    // values differently: it has fruit as 1 where the writer uses names.
    const nlohmann::json written = WriteTemplate({root}, nullptr);
    auto again = Read(written.dump(), errors);
    ASSERT_TRUE(again) << (errors.empty() ? "" : errors.front());
    EXPECT_EQ(WriteTemplate({again->root()}, nullptr), written);
    // Index 1 is the Holder, since the Transform comes first in the list.
    EXPECT_EQ(written["objects"][0]["components"][1]["fruit"], "Plum");
    EXPECT_EQ(written["objects"][0]["components"][1]["peer"], "Root/Child#1");
}

TEST(Template, EveryErrorNamesFileObjectClassAndField) {
    struct Case {
        std::string json;
        // Compared as a prefix of the actual message, so an entry may stop before the detail that
        // the JSON parser adds.
        std::string error;
    };
    // Wraps a component list and an optional child list in a single object named Root, so each
    // case shows only the part that is wrong.
    auto one = [](const std::string& components, const std::string& children = "[]") {
        return R"({"objects": [{"name": "Root", "components": )" + components + R"(, "children": )" +
               children + "}]}";
    };
    // Two children share a name, which makes "Root/Twin" ambiguous, while "Root/Child" exists but
    // has no components. Together they separate "names 2 objects" from "has no component".
    const std::string twins = R"([{"name": "Twin"}, {"name": "Twin"}, {"name": "Child"}])";
    // The numeric cases fail at different stages. 1e400 overflows a double, so parsing itself
    // fails; 1e39 fits a double but exceeds the float maximum of about 3.4e38, so the field
    // refuses it. 18446744073709551615 is the largest unsigned 64-bit value and too big for an
    // int. Layers 32 and -1 lie just outside each end of 0 to 31.
    const Case cases[] = {
        {one("[]", R"([{"name": "Child", "components": [{"class": "Nope"}]}])"),
         R"(levels/test.json: object "Root/Child": unknown class "Nope")"},
        {one(R"([{"class": "Holder", "cuont": 1}])"),
         R"(levels/test.json: object "Root", class "Holder": unknown field "cuont")"},
        {one(R"([{"class": "Holder", "other": "Root/Missing"}])"),
         R"(levels/test.json: object "Root", class "Holder", field "other": no object at "Root/Missing")"},
        {one(R"([{"class": "Holder", "count": "five"}])"),
         R"(levels/test.json: object "Root", class "Holder", field "count": expected an integer, got "five")"},
        {one(R"([{"class": "Holder", "fruit": "Banana"}])"),
         R"(levels/test.json: object "Root", class "Holder", field "fruit": "Banana" is not a Fruit (Apple, Pear, Plum))"},
        {one(R"([{"class": "Holder", "slots": [{"level": 1}, {"level": true}]}])"),
         R"(levels/test.json: object "Root", class "Holder", field "slots[1].level": expected an integer, got true)"},
        {one(R"([{"class": "Holder", "peer": "Root/Child"}])", twins),
         R"(levels/test.json: object "Root", class "Holder", field "peer": "Root/Child" has no component Holder)"},
        {one(R"([{"class": "Holder", "other": "Root/Twin"}])", twins),
         R"(levels/test.json: object "Root", class "Holder", field "other": "Root/Twin" names 2 objects)"},
        {one(R"([{"class": "Catalogue"}])"),
         R"(levels/test.json: object "Root": class "Catalogue" is not a component)"},
        {one(R"([{"class": "Holder", "other": "asset:levels/x.json"}])"),
         R"(levels/test.json: object "Root", class "Holder", field "other": asset references cannot be read here ("asset:levels/x.json"))"},
        {R"({"objects": [{"name": "Root", "chidlren": []}]})",
         R"(levels/test.json: object "Root": unknown key "chidlren")"},
        {R"({"objects": [{"name": "Root"}], "childern": []})", R"(levels/test.json: unknown key "childern")"},
        {"{\"objects\": [\n  {\"name\": }]}",
         "levels/test.json: not valid JSON: parse error at line 2, column 12: syntax error"},
        // What once aborted the reader, or was taken with a wrong value.
        {"{\"objects\": [\n  {\"name\": \"Root\", \"layer\": 1e400}]}",
         "levels/test.json: not valid JSON: at line 2, column 29: number overflow parsing '1e400'"},
        {"{\"objects\": " + std::string(300, '[') + std::string(300, ']') + "}",
         "levels/test.json: not valid JSON: nested deeper than 200 levels"},
        {one(R"([{"class": "Holder", "count": 18446744073709551615}])"),
         R"(levels/test.json: object "Root", class "Holder", field "count": expected an integer, got 18446744073709551615)"},
        {one(R"([{"class": "Holder", "speed": 1e39}])"),
         R"(levels/test.json: object "Root", class "Holder", field "speed": expected a number, got 1e+39)"},
        {one(R"([{"class": "Holder", "v2": [1, 1e39]}])"),
         R"(levels/test.json: object "Root", class "Holder", field "v2": expected [x, y], got [1,1e+39])"},
        {one(R"([{"class": "Holder", "peer": "Root#99999999999"}])"),
         R"(levels/test.json: object "Root", class "Holder", field "peer": malformed reference "Root#99999999999")"},
        {R"({"objects": [{"name": "Root", "layer": 32}]})",
         R"(levels/test.json: object "Root": "layer" must be an integer from 0 to 31)"},
        {R"({"objects": [{"name": "Root", "layer": -1}]})",
         R"(levels/test.json: object "Root": "layer" must be an integer from 0 to 31)"},
    };
    for (const Case& c : cases) {
        std::vector<std::string> errors;
        auto prefab = Read(c.json, errors);
        EXPECT_FALSE(prefab) << c.error;
        // Exactly one message is required, so a single mistake must not set off follow-on errors.
        // This also guards the errors[0] access below.
        ASSERT_EQ(errors.size(), 1u) << c.error << "\n got: " << (errors.empty() ? "nothing" : errors[0]);
        EXPECT_EQ(errors[0].substr(0, c.error.size()), c.error);
    }

    std::vector<std::string> errors;
    // The three problems are the bad count, the bad speed and the unknown class, spread over two
    // components.
    Read(one(R"([{"class": "Holder", "count": "x", "speed": "y"}, {"class": "Nope"}])"), errors);
    EXPECT_EQ(errors.size(), 3u) << "every problem of a file is reported, not just the first";
}

class CloneTest : public test::EngineTest {};

TEST_F(CloneTest, ALiveCopyPointsInsideItselfAndKeepsOutsideReferences) {
    // Declared before the database and the prefab, so it is destroyed after both. The prefab
    // likewise goes before the database whose object it refers to.
    test::TempDir content;
    test::WriteFile(content.path() / "levels/other.json", R"({"objects": [{"name": "Other"}]})");
    AssetDatabase assets(content.str(), Types());
    std::vector<std::string> errors;
    auto prefab = Read(R"({"objects": [{"name": "Root", "components": [
        {"class": "Holder", "other": "asset:levels/other.json", "peer": "Root/Child",
         "slots": [{"target": "Root/Child"}]}],
        "children": [{"name": "Child", "components": [{"class": "Holder", "peer": "Root", "enabled": false}]},
                     {"name": "Off", "active": false}]}]})",
                       errors, &assets);
    ASSERT_TRUE(prefab) << (errors.empty() ? "" : errors.front());
    // Comparing pointers with this object later works only if the database hands out the same
    // prefab that the reference resolved to.
    GameObject* other = assets.LoadPrefab("levels/other.json")->root();

    GameObject* copy = Instantiate(*prefab->root());
    auto* h = copy->GetComponent<Holder>();
    auto* childHolder = copy->Find("Child")->GetComponent<Holder>();
    // References are checked in both directions, parent to child and child to parent, because
    // whichever object is copied first points at one that does not exist yet. The slot target
    // covers the same remapping inside a nested record.
    EXPECT_EQ(h->peer.Get(), childHolder);
    EXPECT_EQ(childHolder->peer.Get(), h);
    EXPECT_EQ(h->slots[0].target.Get(), copy->Find("Child"));
    EXPECT_EQ(h->other.Get(), other) << "a reference outside the copied tree stays as it was";
    EXPECT_FALSE(childHolder->enabled());
    EXPECT_FALSE(copy->Find("Off")->activeSelf());
    EXPECT_TRUE(copy->activeInHierarchy());
    EXPECT_EQ(prefab->root()->GetComponent<Holder>()->peer.Get(),
              prefab->root()->Find("Child")->GetComponent<Holder>())
        << "the template is untouched";

    // Written back, a reference to a template's root reads as its asset path.
    EXPECT_EQ(WriteTemplate({copy}, &assets)["objects"][0]["components"][1]["other"],
              "asset:levels/other.json");
}

TEST(Assets, DataAssetsLoadOnceAndBadPathsOrCyclesAreRefused) {
    test::TempDir content;
    test::WriteFile(content.path() / "config/a.json",
                    R"({"class": "Catalogue", "entries": [{"level": 1}], "next": "asset:config/b.json"})");
    test::WriteFile(content.path() / "config/b.json", R"({"class": "Catalogue", "entries": []})");
    test::WriteFile(content.path() / "config/loop.json",
                    R"({"class": "Catalogue", "next": "asset:config/loop.json"})");
    AssetDatabase assets(content.str(), Types());

    auto* a = assets.Load<Catalogue>("config/a.json");
    ASSERT_TRUE(a);
    EXPECT_EQ(a->entries.size(), 1u);
    // Loading a.json also loads b.json through "next", and a direct load must then give the same
    // object rather than a second copy.
    EXPECT_EQ(a->next.Get(), assets.Load<Catalogue>("config/b.json"));
    EXPECT_EQ(assets.Load<Catalogue>("config/a.json"), a);

    std::vector<std::string> errors;
    // The file names itself as "next", so loading must stop with an error instead of recursing
    // without end.
    EXPECT_FALSE(assets.Load("config/loop.json", &errors));
    EXPECT_EQ(errors.front(), "config/loop.json: refers to itself through its references");

    // These cover a leading parent step, an absolute path, a path that climbs out midway, and an
    // empty segment. The last is refused for its spelling, even though config/a.json exists.
    for (const char* bad : {"../secret.json", "/etc/passwd", "config/../../x.json", "config//a.json"}) {
        // Emptied for each path, so that front() is the message for this path and not an earlier
        // one.
        errors.clear();
        EXPECT_FALSE(assets.Load(bad, &errors)) << bad;
        EXPECT_EQ(errors.front(),
                  std::string("\"") + bad + "\": an asset path must stay inside the content folder");
    }
    errors.clear();
    // A well-formed path with no file behind it gets a different message from a refused path.
    EXPECT_FALSE(assets.Load("config/missing.json", &errors));
    EXPECT_EQ(errors.front(), "config/missing.json: cannot read the file");
}

}  // namespace
}  // namespace lb
