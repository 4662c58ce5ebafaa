/*
 * Loads one prefab whose component has a field of every supported type and compares the bound
 * values, then checks type names and the refusal of a duplicate registration. The REGISTER lines
 * tie names to types and fields; Resources::Load goes through them to fill a component from JSON.
 * References are checked by pointer, against nodes found in the same tree or assets loaded again
 * by path, which works because loaded assets are cached.
 */
#include "AssetTestFixture.h"

#include "engine/assets/Resources.h"
#include "engine/assets/TypeRegistrar.h"
#include "engine/core/Log.h"
#include "engine/math/Quaternion.h"
#include "engine/math/Rect.h"

#include <cstdint>

namespace {

// Values count from 0, so an enum field given as a number reads 2 as Sleepy.
enum class TestMood { Calm, Angry, Sleepy };

// One field of every supported type (and more than forty fields).
class TestAllTypes : public Component {
public:
    bool flag = false;
    int count = 0;
    int64_t big = 0;
    uint8_t small = 0;
    float ratio = 0;
    double precise = 0;
    int whole = 0;
    std::string text;
    TestMood mood = TestMood::Calm;
    TestMood moodByNumber = TestMood::Calm;
    Vector2 v2;
    // Starts at 9 and not at 0, so that a part the content leaves out can be told from one set to
    // zero: the test expects (1, 9, 3).
    Vector3 v3{9, 9, 9};
    Vector4 v4;
    Vector2Int cell;
    Quaternion eulerRot;
    Quaternion rawRot;
    Color hexColor;
    Color hexAlpha;
    Color arrayColor;
    Rect area;
    TestRecord record;
    std::vector<int> numbers;
    std::vector<std::string> words;
    // The standard library packs this vector and returns proxies instead of bool&, so code that
    // binds elements by reference cannot treat it like the other vectors.
    std::vector<bool> switches;
    std::vector<TestRecord> records;
    std::vector<Vector3> path;
    std::vector<Color> palette;
    std::vector<std::vector<int>> grid;
    std::vector<TestMood> moods;
    Ref<Node> child;
    Ref<TestHealth> health;
    Ref<TestHealth> picked;
    Ref<Transform> childTransform;
    Ref<Node> prefab;
    Ref<TestMonster> prefabMonster;
    Ref<TestTable> table;
    Ref<TestNote> note;
    std::vector<Ref<Node>> nodes;
    Ref<Node> nothing;
    Ref<Node> empty;
    // Registered like the rest, and 77 both before and after loading: being registered does not by
    // itself reset a field to zero.
    int untouched = 77;
};

// Must not be registered: the tests below rely on its type name falling back to the base's and on
// the lookup by type finding nothing.
class TestUnregisteredComponent : public Component {};

} // namespace

REGISTER_ENUM(TestMood, Calm, Angry, Sleepy);
REGISTER_COMPONENT(TestAllTypes, flag, count, big, small, ratio, precise, whole, text, mood, moodByNumber, v2,
                   v3, v4, cell, eulerRot, rawRot, hexColor, hexAlpha, arrayColor, area, record, numbers,
                   words, switches, records, path, palette, grid, moods, child, health, picked,
                   childTransform, prefab, prefabMonster, table, note, nodes, nothing, empty, untouched);

class RegistryTest : public AssetTest {};

TEST_F(RegistryTest, BindsEveryFieldType) {
    // Has to come before the prefab is loaded, because its note field refers to an asset that the
    // loader for ".txt" files makes.
    TestNote::RegisterLoader();
    LogCapture log;
    Node* root = Resources::Load<Node>("Prefabs/TestAllTypes");
    ASSERT_NE(root, nullptr);
    EXPECT_EQ(log.Count(LogType::Error), 0u) << (log.entries().empty() ? "" : log.entries()[0].text);
    auto* t = root->GetComponent<TestAllTypes>();
    ASSERT_NE(t, nullptr);
    Node* child = root->Find("Child");
    Node* grandchild = root->Find("Child/Grandchild");
    // The prefab's own references may have loaded this template already; Load then returns the
    // same object, which the pointer comparisons below depend on.
    Node* monster = Resources::Load<Node>("Prefabs/TestMonster");
    ASSERT_NE(monster, nullptr);

    EXPECT_TRUE(t->flag);
    EXPECT_EQ(t->count, -42);
    // Too large for 32 bits, so a detour through int would show.
    EXPECT_EQ(t->big, 9000000000LL);
    // Above 127, so reading it as a signed byte would give -56.
    EXPECT_EQ(t->small, 200);
    EXPECT_FLOAT_EQ(t->ratio, 0.25f);
    // A value that had passed through float would be about 0.1000000015 and fail this comparison.
    EXPECT_DOUBLE_EQ(t->precise, 0.1);
    EXPECT_EQ(t->whole, 3);
    EXPECT_EQ(t->text, "加载到配置");
    EXPECT_EQ(t->mood, TestMood::Angry);
    EXPECT_EQ(t->moodByNumber, TestMood::Sleepy);
    EXPECT_EQ(t->v2, Vector2(1, 2));
    EXPECT_EQ(t->v3, Vector3(1, 9, 3)); // the object form sets only the parts it names
    EXPECT_EQ(t->v4, Vector4(1, 2, 3, 4));
    EXPECT_EQ(t->cell, (Vector2Int{5, -6}));
    EXPECT_EQ(t->eulerRot, Quaternion::Euler(0, 90, 0));
    EXPECT_EQ(t->rawRot, Quaternion::Euler(0, 0, 90));
    // Hex colors have 256 steps per channel: the byte 80 in hex is 128, giving about 0.502 and not
    // exactly 0.5.
    EXPECT_EQ(t->hexColor, Color(1, 128 / 255.0f, 0, 1));
    EXPECT_EQ(t->hexAlpha, Color(0, 1, 0, 128 / 255.0f));
    EXPECT_EQ(t->arrayColor, Color(0.1f, 0.2f, 0.3f, 1));
    EXPECT_EQ(t->area, Rect(1, 2, 30, 40));
    EXPECT_EQ(t->record.ID, 9);
    EXPECT_EQ(t->record.Name, "nine");
    EXPECT_EQ(t->record.Prefab.get(), child);
    EXPECT_EQ(t->record.offset, Vector3(0, 0, 1));
    EXPECT_EQ(t->numbers, (std::vector<int>{1, 2, 3}));
    EXPECT_EQ(t->words, (std::vector<std::string>{"a", "b"}));
    EXPECT_EQ(t->switches, (std::vector<bool>{true, false, true}));
    ASSERT_EQ(t->records.size(), 2u);
    // References inside a list of structs resolve like direct fields: this one leads back to the
    // prefab's own root, the next record's to another prefab.
    EXPECT_EQ(t->records[0].Prefab.get(), root);
    EXPECT_EQ(t->records[1].Name, "two");
    EXPECT_EQ(t->records[1].Prefab.get(), monster);
    EXPECT_EQ(t->path, (std::vector<Vector3>{{0, 0, 0}, {1, 1, 1}}));
    EXPECT_EQ(t->palette, (std::vector<Color>{Color(0, 0, 0, 1), Color(1, 1, 1, 0.5f)}));
    EXPECT_EQ(t->grid, (std::vector<std::vector<int>>{{1, 2}, {3}}));
    EXPECT_EQ(t->moods, (std::vector<TestMood>{TestMood::Calm, TestMood::Sleepy}));
    EXPECT_EQ(t->child.get(), child);
    EXPECT_EQ(t->health.get(), grandchild->GetComponent<TestHealth>());
    EXPECT_EQ(t->picked.get(), grandchild->GetComponent<TestHealth>());
    EXPECT_EQ(t->childTransform.get(), child->transform);
    // The field's type decides what a prefab reference yields: Ref<Node> gets the root node,
    // Ref<TestMonster> the component on it.
    EXPECT_EQ(t->prefab.get(), monster);
    EXPECT_EQ(t->prefabMonster.get(), monster->GetComponent<TestMonster>());
    EXPECT_EQ(t->table.get(), Resources::Load<TestTable>("Config/TestTable"));
    ASSERT_NE(t->note.get(), nullptr);
    EXPECT_EQ(t->note->text, "hello from a loader\n");
    // Nodes of this prefab, a null and another prefab share one list, and the null keeps its
    // place.
    EXPECT_EQ(t->nodes, (std::vector<Ref<Node>>{child, root, nullptr, monster}));
    EXPECT_EQ(t->nothing.get(), nullptr);
    EXPECT_EQ(t->empty.get(), nullptr);
    EXPECT_EQ(t->untouched, 77);
}

TEST_F(RegistryTest, TypeNameIsTheRegisteredName) {
    Node* n = Node::Create("N");
    EXPECT_STREQ(n->AddComponent<TestMonster>()->TypeName(), "TestMonster");
    // An unregistered type answers with the name of its base, so this name cannot be used to tell
    // such types apart.
    EXPECT_STREQ(n->AddComponent<TestUnregisteredComponent>()->TypeName(), "Component");
    EXPECT_STREQ(n->transform->TypeName(), "Transform");
    // The name comes with the type and not from loading: a table made on the stack has it too.
    TestTable table;
    EXPECT_STREQ(table.TypeName(), "TestTable");
}

TEST_F(RegistryTest, SecondRegistrationUnderOneNameIsRefused) {
    LogCapture log;
    // The name is taken by TestHealth, so the call returns false and logs the clash instead of
    // replacing the entry.
    EXPECT_FALSE(TypeRegistrar::RegisterComponent<TestUnregisteredComponent>("TestHealth", {}));
    EXPECT_TRUE(log.Contains("'TestHealth' is registered twice"));
    // The first registration still creates its own type.
    const TypeInfo* info = TypeRegistry::Find("TestHealth");
    ASSERT_NE(info, nullptr);
    EXPECT_NE(dynamic_cast<TestHealth*>(info->createComponent().get()), nullptr);
    // The refused type must not be left half registered either: looking it up by its C++ type
    // finds nothing.
    EXPECT_EQ(TypeRegistry::Find(typeid(TestUnregisteredComponent)), nullptr);
}
