/*
 * Checks how a configuration table builds one node pool per record key and lends out copies of
 * each record's prefab. The fixture makes three detached template nodes, points a record at each
 * and indexes them. A test then calls InitPool() and takes components with GetNode() or
 * GetInfoNode(). Recycling goes by node: the table finds the pool through the record held by the
 * node's component.
 */
#include "support/EngineFixture.h"

#include "engine/assets/TypeRegistrar.h"
#include "engine/core/Log.h"
#include "engine/scene/Node.h"
#include "game/config/ArrowConfigInfo.h"
#include "game/config/BasePoolDataConfigurationTable.h"
#include "game/pool/BaseConfigDataPool.h"

#include <memory>
#include <string>
#include <vector>

namespace {
struct Owner {
    int id = 0;
};

// Component under test that notes how often Init() ran and what data() returned at that moment,
// which makes the order of the two set-up steps visible to the tests.
class PoolTableArrow : public BaseConfigDataPool<ArrowConfigInfo, Owner> {
public:
    int inits = 0;
    const Owner* ownerAtInit = nullptr;
    void Init(const ArrowConfigInfo* config) override {
        // The base Init() must still run, because the tests read the record back through
        // ConfigInfo().
        BaseConfigDataPool::Init(config);
        ++inits;
        ownerAtInit = data();
    }
};

// The class name matters: a failed lookup logs it as the table name, and a test below expects
// "TestArrowTable" in the message.
class TestArrowTable : public BasePoolDataConfigurationTable<ArrowConfigInfo, PoolTableArrow, Owner> {};

class PoolConfigTableTest : public EngineTest {
protected:
    void SetUp() override {
        EngineTest::SetUp();
        for (int id : {3, 5, 7}) {
            auto tpl = Node::CreateDetached("Arrow" + std::to_string(id));
            tpl->AddComponent<PoolTableArrow>();
            ArrowConfigInfo record;
            record.ID = id;
            // A plain pointer without ownership. It stays valid when the unique_ptr is moved into
            // templates, since the node itself does not move.
            record.Prefab = tpl.get();
            table.tableList.push_back(record);
            templates.push_back(std::move(tpl));
        }
        // Indexing waits until all records are in. Lookups return addresses inside tableList, and
        // a later push_back could move the records.
        table.InitDict();
    }
    // Counts free and lent copies together, so the result does not depend on how many are in use.
    // An unknown key makes at() throw.
    size_t PoolSize(const std::string& key) {
        BasePoolComponent* pool = table.poolDict.at(key).get();
        return pool->PoolList.size() + pool->GetList.size();
    }
    // Declared before table so that it is destroyed after it; the table's records point to these
    // nodes.
    std::vector<std::unique_ptr<Node>> templates;
    TestArrowTable table;
};
} // namespace
REGISTER_COMPONENT(PoolTableArrow);

TEST_F(PoolConfigTableTest, ThreeRecordsGivePoolsOfTwiceTheCountThenTheCount) {
    table.InitPool(12);
    Step();
    ASSERT_EQ(table.poolDict.size(), 3u);
    // Only the first record's pool is doubled: 2 * 12 = 24 for key 3, and 12 each for keys 5 and
    // 7.
    EXPECT_EQ(PoolSize("3"), 24u);
    EXPECT_EQ(PoolSize("5"), 12u);
    EXPECT_EQ(PoolSize("7"), 12u);
    EXPECT_EQ(table.poolDict.at("3")->node->name, "BasePool_Arrow3");
    EXPECT_EQ(table.poolDict.at("3")->node->parentNode()->name, "OtherPool");
}

TEST_F(PoolConfigTableTest, ARepeatedPoolKeyGetsNoSecondPool) {
    ArrowConfigInfo again = table.tableList[1];
    table.tableList.push_back(again);
    // Indexed again because the added record may have moved the others. Key 5 now occurs twice,
    // yet there are still three pools.
    table.InitDict();
    table.InitPool(2);
    EXPECT_EQ(table.poolDict.size(), 3u);
}

TEST_F(PoolConfigTableTest, AKeyListIsJoinedWithUnderscores) {
    LogCapture capture;
    EXPECT_EQ(table.GetConfigInfoByKey(std::vector<int>{3, 12}), nullptr);
    EXPECT_TRUE(capture.Contains("TestArrowTable:没有找到此值:3_12"));
    // A list of one gives the bare key "5", so it reaches the same record as the number or the
    // text would.
    EXPECT_EQ(table.GetConfigInfoByKey(std::vector<int>{5}), &table.tableList[1]);
    EXPECT_EQ(table.GetConfigInfoByKey(std::string("7")), &table.tableList[2]);
    EXPECT_EQ(table.GetConfigInfoByKey(7), &table.tableList[2]);
}

TEST_F(PoolConfigTableTest, GetNodeHandsOutAComponentInitialisedWithItsRecord) {
    Node* board = Node::Create("Board");
    table.InitPool(1);
    Step();
    PoolTableArrow* arrow = table.GetNode(board->transform, 5);
    ASSERT_NE(arrow, nullptr);
    EXPECT_EQ(arrow->ConfigInfo(), &table.tableList[1]);
    EXPECT_EQ(arrow->node->parentNode(), board);
    EXPECT_EQ(arrow->inits, 1);
    table.RecycleNode(arrow->node);
    EXPECT_EQ(table.poolDict.at("5")->PoolList.size(), 1u);
    // Key 5 is not the first record, so InitPool(1) gave its pool a single copy. That makes the
    // returned pointer predictable; the pool of key 3 holds two.
    EXPECT_EQ(table.GetNode(nullptr, std::vector<int>{5}), arrow) << "the same copy comes back";
}

TEST_F(PoolConfigTableTest, AKeyWithoutPoolGivesNothing) {
    table.InitPool(1);
    LogCapture capture;
    EXPECT_EQ(table.GetNode(nullptr, 9), nullptr);
    EXPECT_TRUE(capture.Contains("not find key:9 Pool"));
    Owner owner;
    EXPECT_EQ(table.GetInfoNode(nullptr, &owner, 9), nullptr);
    // GetNode() and GetInfoNode() each log one error for the missing pool.
    EXPECT_EQ(capture.Count(LogType::Error), 2u);
}

TEST_F(PoolConfigTableTest, RecyclingANodeWhoseRecordHasNoPoolChangesNothing) {
    table.InitPool(1);
    Step();
    Node* field = Node::Create("Field");
    Node* stray = Node::Create("Stray", field->transform);
    auto* arrow = stray->AddComponent<PoolTableArrow>();
    ArrowConfigInfo other;
    other.ID = 42;
    arrow->Init(&other);
    LogCapture capture;
    // Record 42 is not in the table, so no pool matches. The node must keep its parent, stay
    // active and cause no message.
    table.RecycleNode(stray);
    EXPECT_EQ(stray->parentNode(), field);
    EXPECT_TRUE(stray->activeSelf());
    EXPECT_TRUE(capture.entries().empty());
}

TEST_F(PoolConfigTableTest, InfoNodesGetTheirDataBeforeTheirRecord) {
    table.InitPool(1);
    Owner owner{4};
    PoolTableArrow* arrow = table.GetInfoNode(nullptr, &owner, 3);
    ASSERT_NE(arrow, nullptr);
    EXPECT_EQ(arrow->data(), &owner);
    // Had Init() run before the data was set, ownerAtInit would not be the owner even though
    // data() is correct by now.
    EXPECT_EQ(arrow->ownerAtInit, &owner);
    EXPECT_EQ(arrow->ConfigInfo(), &table.tableList[0]);
}

TEST_F(PoolConfigTableTest, SetAllParentAndRecycleAllReachEveryPool) {
    Node* board = Node::Create("Board");
    table.InitPool(1);
    Step();
    table.SetAllParent(board->transform);
    // A null parent means the pool's default applies, which SetAllParent() has just changed to the
    // board.
    PoolTableArrow* a = table.GetNode(nullptr, 3);
    PoolTableArrow* b = table.GetNode(nullptr, 7);
    EXPECT_EQ(a->node->parentNode(), board);
    EXPECT_EQ(b->node->parentNode(), board);
    table.RecycleAllNode();
    EXPECT_TRUE(table.poolDict.at("3")->GetList.empty());
    EXPECT_TRUE(table.poolDict.at("7")->GetList.empty());
    EXPECT_FALSE(a->node->activeSelf());
}
