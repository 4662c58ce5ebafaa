/*
 * Lists, for the test types, the fields that content JSON can fill and Instantiate copies.
 * TestMonster's awakeCount is not listed, so a copy starts it afresh.
 */
#include "AssetTestTypes.h"

#include "engine/assets/Resources.h"
#include "engine/assets/TypeRegistrar.h"

#include <fstream>
#include <sstream>

REGISTER_COMPONENT(TestHealth, hp);
REGISTER_COMPONENT(TestMonster, speed, label, body, health, self, points, table);
REGISTER_STRUCT(TestRecord, ID, Name, Prefab, offset);
REGISTER_DATA_ASSET(TestTable, tableList);
REGISTER_STRUCT(TestLazyRecord, ID, Scenery);
REGISTER_DATA_ASSET(TestLazyTable, tableList, health);
REGISTER_COMPONENT(TestRectTransform, sizeDelta, anchorTarget);

void TestNote::RegisterLoader() {
    // A file that cannot be opened gives null; otherwise the whole text, line ends included,
    // becomes the note.
    Resources::RegisterLoader<TestNote>({".txt"}, [](const std::string& file) -> std::unique_ptr<TestNote> {
        std::ifstream in(file);
        if (!in) return nullptr;
        std::ostringstream text;
        text << in.rdbuf();
        auto note = std::make_unique<TestNote>();
        note->text = text.str();
        return note;
    });
}
