// Asset references that load when first asked for: the file is checked when
// the table is read, what it holds when it is first used.
#include "AssetTestFixture.h"

#include "engine/assets/LazyRef.h"
#include "engine/assets/Resources.h"
#include "engine/core/Log.h"

#include <string>

namespace {
// Gives the tests a scratch folder with two prefabs: Near is a bare node, and Far has a TestHealth
// on its root, so that a reference to a component has something to find.
class LazyRefTest : public AssetTest {
protected:
    void SetUp() override {
        AssetTest::SetUp();
        // Has to follow the base SetUp, which points the root at the checked-in data, and precede
        // WriteAsset, which builds its paths from the scratch folder.
        UseScratchAssets();
        WriteAsset("Prefabs/Near.json", R"({"name": "Near"})");
        WriteAsset("Prefabs/Far.json", R"({"name": "Far", "components": [{"type": "TestHealth", "hp": 3}]})");
    }
    // Both arguments are pasted into the file as raw JSON, so a string must bring its own quotes
    // and several records their commas. Loaded assets are cached by path: a test that calls this
    // twice must unload in between to see the second table.
    TestLazyTable* Table(const std::string& records, const std::string& health = "null") {
        WriteAsset("Config/Lazy.json", R"({"type": "TestLazyTable", "health": )" + health +
                                           R"(, "tableList": [)" + records + "]}");
        return Resources::Load<TestLazyTable>("Config/Lazy");
    }
};
} // namespace

TEST_F(LazyRefTest, TheAssetIsReadWhenFirstAskedForNotWithTheTable) {
    LogCapture log;
    TestLazyTable* table = Table(R"({"ID": 1, "Scenery": "@Prefabs/Near"}, {"ID": 2, "Scenery": "@Prefabs/Far"})",
                                 R"("@Prefabs/Far")");
    ASSERT_NE(table, nullptr);
    const LazyRef<Node>& far = table->tableList[1].Scenery;
    // True means that the reference names something, not that it is loaded.
    EXPECT_TRUE(far);
    EXPECT_FALSE(far.loaded());
    EXPECT_EQ(far.path(), "Prefabs/Far");
    // What the file holds by the time it is asked for is what loads.
    WriteAsset("Prefabs/Far.json", R"({"name": "Farther", "components": [{"type": "TestHealth", "hp": 5}]})");
    // The first get() loads even through a const reference, and loaded() on that same reference
    // then turns true.
    Node* scenery = far.get();
    ASSERT_NE(scenery, nullptr);
    EXPECT_EQ(scenery->name, "Farther");
    EXPECT_TRUE(far.loaded());
    EXPECT_EQ(far.get(), scenery);
    EXPECT_EQ(Resources::Load<Node>("Prefabs/Far"), scenery) << "one cached copy";
    EXPECT_FALSE(table->tableList[0].Scenery.loaded()) << "its neighbour is still not read";
    // This field names the same file as the second record but asks for a component. It finds it on
    // the root already loaded, hence the same node and the rewritten hp of 5 instead of 3.
    ASSERT_NE(table->health.get(), nullptr);
    EXPECT_EQ(table->health->hp, 5);
    EXPECT_EQ(table->health->node, scenery);
    EXPECT_EQ(log.Count(LogType::Error), 0u);
}

TEST_F(LazyRefTest, AMissingFileOrAWrongReferenceIsNamedWhenTheTableIsRead) {
    struct Case {
        const char* value;
        const char* message;
    };
    // The cases are a file that does not exist, a reference to a node within the file where an
    // asset is needed, and a value that is no reference at all.
    for (auto [value, message] :
         {Case{R"("@Prefabs/Gone")", "field 'tableList[0].Scenery': cannot load \"@Prefabs/Gone\": "
                                     "Prefabs/Gone.json: no such file"},
          {R"("#Child")", "field 'tableList[0].Scenery': expected an asset reference \"@Path\", got \"#Child\""},
          {"12", "field 'tableList[0].Scenery': expected a reference"}}) {
        // Drops the table of the previous case; otherwise Load would return it from the cache and
        // the new file would go unread.
        Resources::UnloadAll();
        LogCapture log;
        TestLazyTable* table = Table(std::string(R"({"ID": 1, "Scenery": )") + value + "}");
        ASSERT_NE(table, nullptr) << value;
        EXPECT_TRUE(log.Contains(message)) << value << ": " << (log.entries().empty() ? "" : log.entries()[0].text);
        EXPECT_TRUE(log.Contains("Config/Lazy.json")) << value;
        // A bad reference costs just that field: the table itself still loads, and the reference
        // tests false.
        EXPECT_FALSE(table->tableList[0].Scenery) << value << ": the field stays empty";
        EXPECT_EQ(table->tableList[0].Scenery.get(), nullptr) << value;
    }
}

TEST_F(LazyRefTest, ABrokenFileIsNamedOnceWhenFirstAskedFor) {
    WriteAsset("Prefabs/Broken.json", R"({"name": "Broken", )");
    LogCapture log;
    TestLazyTable* table = Table(R"({"ID": 1, "Scenery": "@Prefabs/Broken"})");
    ASSERT_NE(table, nullptr);
    EXPECT_EQ(log.Count(LogType::Error), 0u) << "the file exists; it is read later";
    const LazyRef<Node>& broken = table->tableList[0].Scenery;
    // The first get() is what parses the file, so the error appears here and not when the table is
    // loaded.
    EXPECT_EQ(broken.get(), nullptr);
    EXPECT_EQ(log.Count(LogType::Error), 1u);
    EXPECT_TRUE(log.Contains("[Resources]: Prefabs/Broken.json: malformed JSON"));
    // The failure is remembered: asking again gives null without another attempt being logged.
    EXPECT_EQ(broken.get(), nullptr);
    EXPECT_EQ(log.Count(LogType::Error), 1u) << "named once";
    EXPECT_TRUE(broken) << "it still refers to the file";
}

TEST_F(LazyRefTest, AnAssetGivenInCodeIsUsedAsItIs) {
    auto node = Node::CreateDetached("Built");
    LazyRef<Node> ref = node.get();
    // With no file behind it there is nothing left to load, so it counts as loaded at once and its
    // path is empty.
    EXPECT_TRUE(ref.loaded());
    EXPECT_TRUE(ref.path().empty());
    EXPECT_EQ(ref.get(), node.get());
    ref = nullptr;
    EXPECT_FALSE(ref);
    EXPECT_EQ(ref.get(), nullptr);
}
