/*
 * Drives the asset store the way a caller does: each test loads by path, then compares pointers,
 * field values and captured log text. Pointer equality carries much of the proof, because a
 * repeated load of one path must hand back the same cached object. Tests about broken or unusual
 * content first call UseScratchAssets and write their own JSON, and the others read shared files
 * such as Config/TestTable. A LogCapture is opened just before the loads it judges, so that its
 * error count belongs to those loads alone.
 */
#include "AssetTestFixture.h"

#include "engine/assets/Resources.h"
#include "engine/assets/SceneAsset.h"
#include "engine/core/Log.h"

#include <string>
#include <vector>

namespace {
// Keeps the order of the input, so comparing the result with a list checks the order of LoadAll as
// well as its content. Every pointer is dereferenced, so none may be null; an empty input gives an
// empty list.
std::vector<std::string> NamesOf(const std::vector<TestTable*>& tables) {
    std::vector<std::string> names;
    for (auto* t : tables)
        names.push_back(t->name);
    return names;
}
} // namespace

class ResourcesTest : public AssetTest {};

TEST_F(ResourcesTest, DataAssetWithRecordsIsEnabledOnceLoaded) {
    // Opened before the first load, so the zero errors below cover everything that reading the
    // table pulls in.
    LogCapture log;
    auto* table = Resources::Load<TestTable>("Config/TestTable");
    ASSERT_NE(table, nullptr);
    EXPECT_EQ(log.Count(LogType::Error), 0u);
    EXPECT_EQ(table->name, "TestTable");
    ASSERT_EQ(table->tableList.size(), 2u);
    EXPECT_EQ(table->tableList[0].ID, 1);
    EXPECT_EQ(table->tableList[0].Name, "one");
    EXPECT_EQ(table->tableList[0].offset, Vector3(0, 1, 0));
    EXPECT_EQ(table->tableList[1].ID, 2);
    // An empty template reference in a record is legal: it reads as null, and the error count
    // above stayed at zero.
    EXPECT_EQ(table->tableList[1].Prefab.get(), nullptr);
    // The record's template is the cached template root, which in turn
    // refers back to this table.
    Node* monster = Resources::Load<Node>("Prefabs/TestMonster");
    EXPECT_EQ(table->tableList[0].Prefab.get(), monster);
    EXPECT_EQ(monster->GetComponent<TestMonster>()->table.get(), table);
    // The table and the template refer to each other, and both have been loaded by now, yet the
    // table was enabled a single time.
    EXPECT_EQ(table->enableCount, 1);
    // Both records were already in the list when the enable callback ran, so that callback may
    // rely on loaded data.
    EXPECT_EQ(table->recordsAtEnable, 2u);
    // Asking by the base class finds the same cached object as asking by the exact type.
    EXPECT_EQ(Resources::Load<DataAsset>("Config/TestTable"), table);
}

TEST_F(ResourcesTest, LoadIsCachedUntilReset) {
    // Held as Ref rather than as raw pointers, because the checks after the reset need handles
    // that turn false once their object is gone.
    Ref<Node> first = Resources::Load<Node>("Prefabs/TestMonster");
    ASSERT_TRUE(first);
    EXPECT_EQ(Resources::Load<Node>("Prefabs/TestMonster"), first.get());
    // Separators are normalised before the cache lookup: a leading slash, a trailing slash and a
    // backslash (one character, escaped here) all lead to the same entry as the plain path.
    EXPECT_EQ(Resources::Load<Node>("/Prefabs\\TestMonster/"), first.get());
    Ref<TestTable> table = Resources::Load<TestTable>("Config/TestTable");
    Engine::Reset();
    EXPECT_FALSE(first);
    EXPECT_FALSE(table);
    // The root is given again before anything is loaded after the reset. The check that follows
    // asks just for a non-null result, since a rebuilt object could happen to get the old address.
    Resources::SetRoot(TestDataAssets());
    EXPECT_NE(Resources::Load<Node>("Prefabs/TestMonster"), nullptr);
}

TEST_F(ResourcesTest, UnloadAllDisablesDataAssets) {
    Ref<TestTable> table = Resources::Load<TestTable>("Config/TestTable");
    ASSERT_TRUE(table);
    EXPECT_EQ(table->disableCount, 0);
    // The table's own disableCount cannot be read once the table is destroyed, so the proof uses
    // the static total. That total outlives single tests, hence the comparison with its value
    // beforehand instead of with 1.
    int before = TestTable::disabledTotal;
    Resources::UnloadAll();
    EXPECT_EQ(TestTable::disabledTotal, before + 1);
    EXPECT_FALSE(table);
}

TEST_F(ResourcesTest, LoadAllIsInSortedPathOrderAndByType) {
    // The order follows the path and not the name: c lies in the subfolder Order/Sub and comes
    // first although its name sorts last. It also shows that subfolders are searched.
    EXPECT_EQ(NamesOf(Resources::LoadAll<TestTable>("Order")), (std::vector<std::string>{"c", "a", "b"}));
    auto nodes = Resources::LoadAll<Node>("Order");
    // The same folder gives a different list for each type asked for: one node here, and the three
    // tables when asked for their base class DataAsset below.
    ASSERT_EQ(nodes.size(), 1u);
    EXPECT_EQ(nodes[0]->name, "NotATable");
    EXPECT_EQ(Resources::LoadAll<DataAsset>("Order").size(), 3u);
    // A folder that does not exist gives an empty list, so callers can loop over the result
    // without a check.
    EXPECT_TRUE(Resources::LoadAll<TestTable>("NoSuchFolder").empty());
    // Everything loaded is the cached instance.
    EXPECT_EQ(Resources::LoadAll<TestTable>("Order/Sub")[0], Resources::Load<TestTable>("Order/Sub/c"));
}

TEST_F(ResourcesTest, ComponentOfATemplateRoot) {
    // Asking for a component type loads the template and then looks the component up on its root
    // node, so the result belongs to the cached template and not to a copy.
    auto* monster = Resources::Load<TestMonster>("Prefabs/TestMonster");
    ASSERT_NE(monster, nullptr);
    EXPECT_EQ(monster->node, Resources::Load<Node>("Prefabs/TestMonster"));
    EXPECT_FALSE(monster->awake()); // templates never wake up
    LogCapture log;
    // This template does hold a TestHealth, but on its Body/Hit child. The lookup stops at the
    // root, so the result is null with an error.
    EXPECT_EQ(Resources::Load<TestHealth>("Prefabs/TestMonster"), nullptr);
    EXPECT_TRUE(log.Contains("Prefabs/TestMonster: the template's root has no TestHealth"));
}

TEST_F(ResourcesTest, RegisteredLoaderByExtension) {
    // The loader has to be registered before the first load, since it is what ties TestNote to the
    // .txt extension seen in the error text below.
    TestNote::RegisterLoader();
    auto* note = Resources::Load<TestNote>("Notes/Hello");
    ASSERT_NE(note, nullptr);
    // The closing newline is part of the expected text: the loader keeps the file's content
    // untrimmed.
    EXPECT_EQ(note->text, "hello from a loader\n");
    EXPECT_EQ(note->name, "Hello");
    EXPECT_EQ(Resources::Load<TestNote>("Notes/Hello"), note);
    EXPECT_EQ(Resources::LoadAll<TestNote>("Notes"), (std::vector<TestNote*>{note}));
    LogCapture log;
    EXPECT_EQ(Resources::Load<TestNote>("Notes/Missing"), nullptr);
    EXPECT_TRUE(log.Contains("[Resources]: Notes/Missing (.txt): no such file"));
}

TEST_F(ResourcesTest, AnUnusableFileIsReportedOnce) {
    LogCapture log;
    EXPECT_EQ(Resources::Load<Node>("Prefabs/Missing"), nullptr);
    // The failure is remembered like a success would be: the second request gives null again but
    // adds no second error, so the count stays at 1.
    EXPECT_EQ(Resources::Load<Node>("Prefabs/Missing"), nullptr);
    EXPECT_EQ(log.Count(LogType::Error), 1u);
    EXPECT_TRUE(log.Contains("[Resources]: Prefabs/Missing.json: no such file"));
}

TEST_F(ResourcesTest, WrongTypeGivesNullWithAnError) {
    LogCapture log;
    // The file itself is valid and only the requested type is wrong. Each of the two mismatches in
    // this test logs its own error, which makes the total 2.
    EXPECT_EQ(Resources::Load<TestTable>("Prefabs/TestMonster"), nullptr);
    EXPECT_TRUE(log.Contains("Prefabs/TestMonster is a Node, not a TestTable"));
    EXPECT_EQ(Resources::Load<SceneAsset>("Config/TestTable"), nullptr);
    EXPECT_EQ(log.Count(LogType::Error), 2u);
}

TEST_F(ResourcesTest, LoadedAssetsCannotBeDestroyedOneByOne) {
    auto* table = Resources::Load<TestTable>("Config/TestTable");
    LogCapture log;
    // The request is refused with a log message. The later load returning the same pointer, and
    // the records still being readable, show that the cached table was left intact.
    Object::DestroyImmediate(table);
    EXPECT_TRUE(log.Contains("belongs to Resources"));
    EXPECT_EQ(Resources::Load<TestTable>("Config/TestTable"), table);
    EXPECT_EQ(table->tableList.size(), 2u);
}

// ---- content errors: one error each, naming file, node or record, and field ----

struct BadCase {
    // Serves both as the file name under Bad/ and as the label in failure output, so it must be
    // unique among the cases.
    const char* name;
    const char* json;
    const char* fragment; // expected in the single error
    bool usable;          // the load still gives the asset
};

// The usable column follows one rule. If the file cannot be parsed, is not an object at the top,
// or names a type that is no data asset, the load gives null. If the fault lies in a node,
// component, field or record, or is an extra scene key, it is reported and the asset is still
// returned.
TEST_F(ResourcesTest, ContentErrorsNameFileNodeAndField) {
    // Each case holds exactly one fault, so the rest of its JSON must be valid. In BadVectorEntry,
    // "#" means the node itself and resolves, leaving just the 5 at index 1 to be reported as
    // points[1]. In OutOfRange, 3000000000 is above 2147483647, the largest 32-bit signed integer.
    // AssetIsNotATable points at its own file, so the reference is found but has the wrong type.
    const BadCase cases[] = {
        {"Malformed", R"({ "name": "X", )", "[Resources]: Bad/Malformed.json: malformed JSON", false},
        {"TopArray", R"([1, 2])", "Bad/TopArray.json: expected a JSON object at the top", false},
        {"UnknownComponent", R"({ "name": "X", "components": [ { "type": "NoSuchThing" } ] })",
         "Bad/UnknownComponent.json: node 'X': unknown component type 'NoSuchThing'", true},
        {"NotAComponent", R"({ "name": "X", "components": [ { "type": "TestRecord" } ] })",
         "node 'X': 'TestRecord' is not a component type", true},
        {"NoType", R"({ "name": "X", "components": [ { "hp": 1 } ] })",
         "node 'X': a component without a \"type\"", true},
        {"UnknownField", R"({ "name": "X", "components": [ { "type": "TestHealth", "hpp": 1 } ] })",
         "node 'X', component TestHealth, field 'hpp': unknown field of TestHealth", true},
        {"Mistyped",
         R"({ "name": "Monster1", "children": [ { "name": "Body",
              "components": [ { "type": "TestMonster", "speed": "fast" } ] } ] })",
         "[Resources]: Bad/Mistyped.json: node 'Monster1/Body', component TestMonster, field 'speed': "
         "expected a "
         "number, got \"fast\"",
         true},
        {"OutOfRange", R"({ "name": "X", "components": [ { "type": "TestHealth", "hp": 3000000000 } ] })",
         "field 'hp': the number 3000000000 is out of range", true},
        {"NotWhole", R"({ "name": "X", "components": [ { "type": "TestHealth", "hp": 1.5 } ] })",
         "field 'hp': expected an integer, got 1.5", true},
        {"BadVectorEntry",
         R"({ "name": "X", "components": [ { "type": "TestMonster", "points": ["#", 5] } ] })",
         "component TestMonster, field 'points[1]': expected a reference \"#path\" or \"@Path\", got 5",
         true},
        {"UnresolvedNode", R"({ "name": "X", "components": [ { "type": "TestMonster", "body": "#Nope" } ] })",
         "node 'X', component TestMonster, field 'body': no node at '#Nope'", true},
        {"MissingComponent", R"({ "name": "X", "components": [ { "type": "TestMonster", "health": "#" } ] })",
         "field 'health': node 'X' has no TestHealth", true},
        {"WrongPickedType",
         R"({ "name": "X", "components": [ { "type": "TestMonster", "health": "#:TestMonster" } ] })",
         "field 'health': component TestMonster at \"#:TestMonster\" is not a TestHealth", true},
        {"NodeWithType",
         R"({ "name": "X", "components": [ { "type": "TestMonster", "body": "#:TestMonster" } ] })",
         "field 'body': a node reference takes no component type", true},
        {"UnresolvedAsset",
         R"({ "name": "X", "components": [ { "type": "TestMonster", "table": "@Config/Missing" } ] })",
         "field 'table': cannot load \"@Config/Missing\": Config/Missing.json: no such file", true},
        {"AssetIsNotATable",
         R"({ "name": "X", "components": [ { "type": "TestMonster", "table": "@Bad/AssetIsNotATable" } ] })",
         "field 'table': \"@Bad/AssetIsNotATable\" is a Node, not a TestTable", true},
        {"TemplateIsATable",
         R"({ "name": "X", "components": [ { "type": "TestMonster", "body": "@Bad/GoodTable" } ] })",
         "field 'body': \"@Bad/GoodTable\" is not a template", true},
        {"AssetWithHash", R"({ "name": "X", "components": [ { "type": "TestMonster", "table": "#" } ] })",
         "field 'table': a TestTable is an asset: expected \"@Path\"", true},
        {"NotAReference", R"({ "name": "X", "components": [ { "type": "TestMonster", "body": "Body" } ] })",
         "field 'body': expected a reference \"#path\" or \"@Path\", got \"Body\"", true},
        {"UnknownLayer", R"({ "name": "X", "layer": "Nope" })",
         "node 'X', field 'layer': unknown layer \"Nope\"", true},
        {"UnknownNodeKey", R"({ "name": "X", "colour": 1 })",
         "node 'X', field 'colour': unknown key of a node", true},
        {"BadTransform", R"({ "name": "X", "transform": { "position": [1, 2] } })",
         "node 'X', field 'transform.position': expected [x, y, z], got [1,2]", true},
        {"BadChild", R"({ "name": "X", "children": [ 3 ] })", "node 'X/Node0': expected a node object, got 3",
         true},
        {"UnknownDataAsset", R"({ "type": "NoSuchTable" })",
         "Bad/UnknownDataAsset.json: unknown data asset type", false},
        {"ComponentAsDataAsset", R"({ "type": "TestHealth" })", "'TestHealth' is not a data asset type",
         false},
        {"BadRecord", R"({ "type": "TestTable", "tableList": [ { "ID": 1 }, { "ID": "x" } ] })",
         "Bad/BadRecord.json: data asset TestTable, field 'tableList[1].ID': expected an integer, got \"x\"",
         true},
        {"RecordIsNotObject", R"({ "type": "TestTable", "tableList": [ 4 ] })",
         "field 'tableList[0]': expected an object of TestRecord, got 4", true},
        {"HashInDataAsset", R"({ "type": "TestTable", "tableList": [ { "Prefab": "#Body" } ] })",
         "field 'tableList[0].Prefab': \"#Body\" refers into a node tree, and this file has none", true},
        {"BadColor", R"({ "type": "TestTable", "tableList": [ { "offset": "#FF" } ] })",
         "field 'tableList[0].offset': expected [x, y, z], got \"#FF\"", true},
        {"SceneExtraKey", R"({ "roots": [], "lights": 1 })",
         "Bad/SceneExtraKey.json: unknown key 'lights' in a scene", true},
    };
    // Must come before the writes, so that the broken files go to the scratch folder.
    UseScratchAssets();
    // All files are written before the first load, because a case may refer to another file.
    for (const BadCase& c : cases)
        WriteAsset(std::string("Bad/") + c.name + ".json", c.json);
    // The target of the TemplateIsATable case. It is valid in itself, so the single error there
    // comes from using a table where a node is expected; having no error of its own, it is not in
    // the list of cases.
    WriteAsset("Bad/GoodTable.json", R"({ "type": "TestTable" })");
    for (const BadCase& c : cases) {
        // A new capture for each case keeps one case's error out of the next one's count.
        LogCapture log;
        // Object is the base of all assets, so the requested type cannot cause an error of its own
        // and cases for nodes, tables and scenes can share this loop.
        Object* loaded = Resources::LoadObject(std::string("Bad/") + c.name, typeid(Object), true);
        EXPECT_EQ(loaded != nullptr, c.usable) << c.name;
        // Ends the test on a mismatch instead of going on, because the failure message below reads
        // entry 0 and needs at least one to exist.
        ASSERT_EQ(log.Count(LogType::Error), 1u) << c.name;
        EXPECT_TRUE(log.Contains(c.fragment)) << c.name << "\n  got: " << log.entries()[0].text;
    }
}

// Errors are contained at the smallest level: a bad value costs its field and an unknown type
// costs its component, while what follows either of them is still applied.
TEST_F(ResourcesTest, BadValueLeavesTheFieldAndTheRestApplies) {
    UseScratchAssets();
    WriteAsset("Prefabs/Half.json", R"({ "name": "Half", "components": [
        { "type": "TestMonster", "speed": "fast", "label": "kept" },
        { "type": "NoSuchThing" },
        { "type": "TestHealth", "hp": 5 } ] })");
    LogCapture log;
    Node* n = Resources::Load<Node>("Prefabs/Half");
    ASSERT_NE(n, nullptr);
    // One error for the text given as speed and one for the unknown component type.
    EXPECT_EQ(log.Count(LogType::Error), 2u);
    auto* m = n->GetComponent<TestMonster>();
    ASSERT_NE(m, nullptr);
    // The rejected value leaves speed at its default, and label, which comes after it in the same
    // component, is still set.
    EXPECT_EQ(m->speed, 0.0f);
    EXPECT_EQ(m->label, "kept");
    ASSERT_NE(n->GetComponent<TestHealth>(), nullptr);
    EXPECT_EQ(n->GetComponent<TestHealth>()->hp, 5);
    EXPECT_EQ(n->components().size(), 3u); // transform, monster, health
}

TEST_F(ResourcesTest, CommentsAreAllowed) {
    UseScratchAssets();
    // Standard JSON has no comments, so this checks an extension. The newline after the first
    // comment is needed to end it; otherwise the object would be part of the comment.
    WriteAsset("Config/Commented.json", "// a table\n{ /* inline */ \"type\": \"TestTable\" }\n");
    LogCapture log;
    EXPECT_NE(Resources::Load<TestTable>("Config/Commented"), nullptr);
    EXPECT_EQ(log.Count(LogType::Error), 0u);
}

TEST_F(ResourcesTest, DeeplyNestedContentIsRefusedAndValuesInMessagesAreShort) {
    UseScratchAssets();
    // A file nested 100,000 deep is refused before it is built.
    WriteAsset("Bad/Deep.json", std::string(100000, '[') + std::string(100000, ']'));
    // A deep but acceptable value in a wrong place is quoted briefly.
    std::string deepValue = std::string(100, '[') + "1" + std::string(100, ']');
    // The nested value is spliced in as speed, so parsing succeeds and the fault is an ordinary
    // type error in one field.
    WriteAsset("Bad/DeepValue.json",
               R"({ "name": "X", "components": [ { "type": "TestMonster", "speed": )" + deepValue + " } ] }");
    {
        LogCapture log;
        EXPECT_EQ(Resources::LoadObject("Bad/Deep", typeid(Object), true), nullptr);
        ASSERT_EQ(log.Count(LogType::Error), 1u);
        // The limit's number is left out of the expected text, so the test does not depend on its
        // exact value.
        EXPECT_TRUE(log.Contains("Bad/Deep.json: nested deeper than")) << log.entries()[0].text;
    }
    {
        LogCapture log;
        EXPECT_NE(Resources::LoadObject("Bad/DeepValue", typeid(Object), true), nullptr);
        ASSERT_EQ(log.Count(LogType::Error), 1u);
        EXPECT_TRUE(log.Contains("field 'speed': expected a number, got [[[...]]]")) << log.entries()[0].text;
        // Quoted in full, the value alone would take 100 + 1 + 100 = 201 characters, so staying
        // under 200 proves that it was shortened.
        EXPECT_LT(log.entries()[0].text.size(), 200u);
    }
}
