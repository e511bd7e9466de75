// Bundle files: templates packed and read back by name, and damaged or foreign files refused with one line.
#include <gtest/gtest.h>

#include <cstring>

#include "platform/content/AssetDatabase.h"
#include "platform/content/ContentBundle.h"
#include "platform/render/Sprite.h"
#include "platform/render/SpriteRenderer.h"
#include "platform/scene/Asset.h"
#include "platform/scene/EngineTypes.h"
#include "platform/scene/TypeInfo.h"
#include "support/TestSupport.h"

namespace lb {
namespace {

const TypeRegistry& Types() {
    static TypeRegistry registry = [] {
        TypeRegistry r;
        RegisterEngineTypes(r);
        return r;
    }();
    return registry;
}

// The first template carries an asset reference and the second a child object, so between them
// they show that references and hierarchy both survive the packing.
constexpr const char* kBulb = R"({"objects": [{"name": "Bulb", "components": [
    {"class": "SpriteRenderer", "sprite": "asset:art/ui/icon_tip.svg"}]}]})";
constexpr const char* kStar = R"({"objects": [{"name": "Star", "children": [{"name": "Tip"}]}]})";

class ContentBundleTest : public test::EngineTest {
protected:
    void SetUp() override {
        EngineOptions o;
        o.types = &Types();
        // The packaged folder is the temporary one, so OpenPackaged("levelBundle") and
        // Open(Path()) reach the same file.
        o.packagedDir = dir_.str();
        StartEngine(o);
    }
    std::string Path(const char* name = "levelBundle") const { return (dir_.path() / name).string(); }
    /// A bundle of the two templates, plus a data asset and a text that is no JSON at all.
    std::string Encoded() const {
        // The writer stores texts without parsing them, so even "garbage" is accepted and fails
        // only when it is loaded as a template. The names are added out of order on purpose for
        // the reader: encoding puts "config" first.
        ContentBundleWriter w;
        std::string error;
        EXPECT_TRUE(w.Add("main-01", kBulb, error));
        EXPECT_TRUE(w.Add("main-02", kStar, error));
        EXPECT_TRUE(w.Add("config", R"({"class": "Sprite"})", error));
        EXPECT_TRUE(w.Add("garbage", "not json {", error));
        return w.Encode();
    }
    test::TempDir dir_;
};

TEST_F(ContentBundleTest, TemplatesComeBackByNameResolveAssetsAndOutliveTheClose) {
    ContentBundleWriter w;
    std::string error;
    ASSERT_TRUE(w.Add("main-01", kBulb, error));
    ASSERT_TRUE(w.Add("main-02", kStar, error));
    // A refused name leaves the writer usable: the bundle written next holds just the two good
    // entries.
    EXPECT_FALSE(w.Add("main-02", kStar, error)) << "a name is stored once";
    EXPECT_FALSE(w.Add("", kStar, error));
    ASSERT_TRUE(w.Write(Path(), error)) << error;
    // No file with the ".tmp" suffix may be left beside the finished bundle.
    EXPECT_FALSE(std::filesystem::exists(Path() + ".tmp"));

    ContentBundle bundle;
    ASSERT_TRUE(bundle.OpenPackaged("levelBundle", error)) << error;
    EXPECT_EQ(bundle.Names(), (std::vector<std::string>{"main-01", "main-02"}));
    EXPECT_EQ(bundle.Text("main-02"), kStar);
    std::vector<std::string> errors;
    Prefab* bulb = bundle.LoadTemplate("main-01", engine().assets(), errors);
    Prefab* star = bundle.LoadTemplate("main-02", engine().assets(), errors);
    ASSERT_TRUE(bulb && star) << (errors.empty() ? "" : errors.front());
    // Everything below runs on a closed bundle, so the prefabs may not point into its data.
    bundle.Close();
    EXPECT_FALSE(bundle.IsOpen());

    // After the close the templates are still whole, and their asset references point into the content
    // folder.
    ASSERT_TRUE(bulb->root()->GetComponent<SpriteRenderer>());
    Sprite* sprite = bulb->root()->GetComponent<SpriteRenderer>()->sprite.Get();
    ASSERT_TRUE(sprite);
    EXPECT_EQ(sprite->assetPath(), "art/ui/icon_tip.svg");
    EXPECT_EQ(star->root()->child(0)->name(), "Tip");

    // Read again from a reopened file: the same template, so references to the first never go stale.
    ASSERT_TRUE(bundle.Open(Path(), error)) << error;
    // Pointer equality is the point here: closing and opening the file again must not build a
    // second prefab for the same entry.
    EXPECT_EQ(bundle.LoadTemplate("main-02", engine().assets(), errors), star);
    EXPECT_TRUE(errors.empty());
}

TEST_F(ContentBundleTest, AnEmptyBundlePacksAndReads) {
    std::string error;
    ASSERT_TRUE(ContentBundleWriter().Write(Path(), error)) << error;
    ContentBundle bundle;
    ASSERT_TRUE(bundle.Open(Path(), error)) << error;
    EXPECT_TRUE(bundle.Names().empty());
    // An index without entries is valid. Asking it for a template gives null and one line with the
    // file's path and the name asked for.
    std::vector<std::string> errors;
    EXPECT_FALSE(bundle.LoadTemplate("main-01", engine().assets(), errors));
    EXPECT_EQ(errors, (std::vector<std::string>{Path() + ": holds no template named \"main-01\""}));
}

/// Overwrites a little-endian integer at `at` and, unless asked not to, makes the checksum fit again, so
/// that the index itself is what the reader must catch.
void Patch(std::string& bytes, std::size_t at, std::uint64_t value, int width, bool fixChecksum = true) {
    // The lowest byte goes first: the value 2 at width 4 becomes 02 00 00 00. The caller must keep
    // at + width within the string, as nothing is checked here.
    for (int i = 0; i < width; ++i) bytes[at + i] = char((value >> (8 * i)) & 0xFF);
    if (!fixChecksum) return;
    // The checksum covers what follows the header, not the header itself. It is stored in the
    // eight bytes from 24 on, so writing it back does not change the sum.
    const std::uint64_t sum =
        ContentBundle::Checksum(std::string_view(bytes).substr(ContentBundle::kHeaderSize));
    for (int i = 0; i < 8; ++i) bytes[24 + i] = char((sum >> (8 * i)) & 0xFF);
}

TEST_F(ContentBundleTest, DamagedAndForeignFilesAreRefusedWithOneLine) {
    const std::string good = Encoded();
    // Entries are in name order: "config" is first; its offset field follows its 4-byte length and name.
    const std::size_t firstOffset = ContentBundle::kHeaderSize + 4 + std::strlen("config");
    auto patched = [&](std::size_t at, std::uint64_t value, int width, bool fixChecksum = true) {
        std::string bytes = good;
        Patch(bytes, at, value, width, fixChecksum);
        return bytes;
    };
    // One bit changes in the last entry's text while size and index stay right, so only the
    // checksum can reveal it.
    std::string flipped = good;
    flipped[good.size() - 3] ^= 0x20;
    struct Case {
        const char* what;
        std::string bytes;  // "<missing>": no file at all; "<folder>": a folder of that name
        const char* error;
    };
    // The expected errors also fix the order of the checks: a file cut short is reported by its
    // size, not by its checksum. The length of -8 is 2^64 - 8 unsigned, so adding it to an offset
    // of 200 would wrap to 192 and look in range; the reader must compare without that overflow.
    // An offset equal to the header size lies within the file but points into the index, and is
    // refused too.
    const Case cases[] = {
        {"missing", "<missing>", "cannot read the file"},
        {"a folder", "<folder>", "cannot read the file"},
        {"empty", "", "the file is empty"},
        {"a few bytes", good.substr(0, 5), "not a content bundle"},
        {"half a header", good.substr(0, ContentBundle::kHeaderSize - 1), "not a content bundle"},
        {"header only", good.substr(0, ContentBundle::kHeaderSize), "truncated or padded"},
        {"cut in the index", good.substr(0, firstOffset + 3), "truncated or padded"},
        {"cut in the texts", good.substr(0, good.size() - 7), "truncated or padded"},
        {"trailing bytes", good + "xx", "truncated or padded"},
        {"foreign", "PK\x03\x04" + good.substr(4), "not a content bundle"},
        {"another version", patched(8, 2, 4, false), "bundle version 2 cannot be read"},
        {"flipped byte", flipped, "checksum mismatch"},
        {"text past the end", patched(firstOffset, good.size() + 100, 8), "lies outside the file's data"},
        {"length past the end", patched(firstOffset + 8, std::uint64_t(-8), 8),
         "lies outside the file's data"},
        {"offset inside the index", patched(firstOffset, ContentBundle::kHeaderSize, 8),
         "lies outside the file's data"},
        {"more entries than fit", patched(12, 0x7FFFFFFF, 4), "does not fit in the file"},
        {"a name past the end", patched(ContentBundle::kHeaderSize, 0x7FFFFFF0, 4),
         "lies past the end of the file"},
    };

    for (const Case& c : cases) {
        // Each case has a path of its own, so no file from an earlier case can stand in for the
        // missing one.
        const std::string path = Path(c.what);
        if (c.bytes == "<folder>")
            std::filesystem::create_directories(path);
        else if (c.bytes != "<missing>")
            test::WriteFile(path, c.bytes);
        ContentBundle bundle;
        std::string error;
        EXPECT_FALSE(bundle.Open(path, error)) << c.what;
        // Searching backwards from position 0 can match only at the start, so this checks that the
        // line begins with the path.
        EXPECT_EQ(error.rfind(path + ": ", 0), 0u) << c.what << ": " << error;
        EXPECT_NE(error.find(c.error), std::string::npos) << c.what << ": " << error;
        EXPECT_FALSE(bundle.IsOpen());
        // A bundle that failed to open can still be asked for a template: it returns null and adds
        // one line of its own.
        std::vector<std::string> errors;
        EXPECT_FALSE(bundle.LoadTemplate("main-01", engine().assets(), errors)) << c.what;
        EXPECT_EQ(errors.size(), 1u) << c.what;
    }

    // The good file opens; its entries that are not templates give no template, each with its line.
    const std::string path = Path("good");
    test::WriteFile(path, good);
    ContentBundle bundle;
    std::string error;
    ASSERT_TRUE(bundle.Open(path, error)) << error;
    struct Entry {
        const char* name;
        const char* error;
    };
    // These are three separate failures: valid JSON that is no template, text that does not parse,
    // and a name that is absent. The first line also shows the form file:entry, which tells the
    // maintainer of the content which entry is bad.
    for (const Entry& e :
         {Entry{"config", "good:config: expected a template"}, Entry{"garbage", "not valid JSON"},
          Entry{"main-09", "holds no template named \"main-09\""}}) {
        std::vector<std::string> errors;
        EXPECT_FALSE(bundle.LoadTemplate(e.name, engine().assets(), errors)) << e.name;
        ASSERT_EQ(errors.size(), 1u) << e.name;
        EXPECT_NE(errors[0].find(e.error), std::string::npos) << errors[0];
    }
    // The bad entries spoil nothing else.
    std::vector<std::string> errors;
    EXPECT_TRUE(bundle.LoadTemplate("main-02", engine().assets(), errors));
}

TEST_F(ContentBundleTest, APackagedNameMayNotLeaveThePackagedFolder) {
    ContentBundle bundle;
    std::string error;
    // The names climb out of the folder, are absolute, are empty or hold an empty path part. Each
    // must be refused for its form, before it is reported as an unreadable file. "a//b" would not
    // leave the folder, but the rule is strict and refuses it as well.
    for (const char* name : {"../outside", "/etc/passwd", "", "a//b"}) {
        EXPECT_FALSE(bundle.OpenPackaged(name, error)) << name;
        EXPECT_NE(error.find("must stay inside the packaged data folder"), std::string::npos) << error;
    }
}

}  // namespace
}  // namespace lb
