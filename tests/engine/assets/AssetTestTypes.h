#pragma once
// Component, struct and data asset types the asset tests register
// (AssetTestTypes.cpp), and helpers to find the test data.
#include "engine/assets/DataAsset.h"
#include "engine/assets/LazyRef.h"
#include "engine/math/Vector.h"
#include "engine/scene/Component.h"
#include "engine/scene/Node.h"
#include "engine/scene/Transform.h"

#include <filesystem>
#include <string>
#include <vector>

class TestTable;

class TestHealth : public Component {
public:
    int hp = 0;
};

class TestMonster : public Component {
public:
    float speed = 0;
    std::string label;
    Ref<Node> body;
    Ref<TestHealth> health;
    Ref<Node> self;
    std::vector<Ref<Node>> points;
    Ref<TestTable> table;

    // What Awake saw.
    int awakeCount = 0;
    float speedAtAwake = -1;
    Node* bodyAtAwake = nullptr;
    void Awake() override {
        ++awakeCount;
        speedAtAwake = speed;
        bodyAtAwake = body.get();
    }
};

struct TestRecord {
    int ID = 0;
    std::string Name;
    Ref<Node> Prefab;
    Vector3 offset;
};

class TestTable : public DataAsset {
public:
    std::vector<TestRecord> tableList;
    int enableCount = 0;
    int disableCount = 0;
    size_t recordsAtEnable = 0;
    void OnEnable() override {
        ++enableCount;
        recordsAtEnable = tableList.size();
    }
    static inline int disabledTotal = 0; // survives the asset
    void OnDisable() override {
        ++disableCount;
        ++disabledTotal;
    }
};

// A table whose records name content loaded only when it is asked for.
struct TestLazyRecord {
    int ID = 0;
    LazyRef<Node> Scenery;
};
class TestLazyTable : public DataAsset {
public:
    std::vector<TestLazyRecord> tableList;
    LazyRef<TestHealth> health; // a component on a template's root
};

// Stands in for the UI toolkit's rect transform: a transform subtype that
// templates put first in "components".
class TestRectTransform : public Transform {
public:
    Vector2 sizeDelta;
    Ref<Transform> anchorTarget;
};

// A plain asset made by a loader registered for ".txt" files.
class TestNote : public Object {
public:
    std::string text;
    // Registers the ".txt" loader (idempotent).
    static void RegisterLoader();
};

// tests/data/assets, as an absolute path from the build (__FILE__ is
// relative when the compiler runs through a cache that rewrites paths, and
// the tests do not run from the source folder).
inline std::string TestDataAssets() {
    return BULWARK_TEST_DATA;
}
