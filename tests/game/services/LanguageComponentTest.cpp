/*
 * Checks the component that looks up its key in the loaded config and writes the result into the
 * Text components of its node. The text is set on enabling, so the tests build an inactive node,
 * add the component, give it its key and activate the node last.
 */
#include "support/EngineFixture.h"

#include "engine/core/Log.h"
#include "engine/scene/Node.h"
#include "engine/ui/Text.h"
#include "game/config/ConfigManager.h"
#include "game/services/LanguageComponent.h"

namespace {
class LanguageComponentTest : public EngineTest {
protected:
    void SetUp() override {
        EngineTest::SetUp();
        ConfigManager::Instance()->LoadConfig();
    }
    // A text node, inactive until the test has set it up.
    Node* TextNode(int texts) {
        Node* n = Node::Create("label");
        // On an active node the component could be enabled as soon as it is added, with no key to
        // look up yet.
        n->SetActive(false);
        for (int i = 0; i < texts; ++i)
            n->AddComponent<Text>()->text = "before";
        return n;
    }
};
} // namespace

TEST_F(LanguageComponentTest, SetsThePlainAndTheRichTextOfItsNode) {
    Node* n = TextNode(2);
    n->AddComponent<LanguageComponent>()->key = "Close";
    n->SetActive(true);
    auto texts = n->GetComponents<Text>();
    EXPECT_EQ(texts[0]->text, "CLOSE");
    EXPECT_EQ(texts[1]->text, "CLOSE");

    Node* plain = TextNode(1);
    auto* language = plain->AddComponent<LanguageComponent>();
    language->key = "SettingSound";
    plain->SetActive(true);
    EXPECT_EQ(plain->GetComponent<Text>()->text, "SOUND");
    // With a single Text on the node the second slot stays null, and enabling has to work without
    // it.
    EXPECT_EQ(language->text2, nullptr);
}

TEST_F(LanguageComponentTest, AMissingKeyShowsTheKey) {
    LogCapture log;
    Node* n = TextNode(1);
    n->AddComponent<LanguageComponent>()->key = "NoSuchKey";
    n->SetActive(true);
    EXPECT_EQ(n->GetComponent<Text>()->text, "NoSuchKey");
    EXPECT_TRUE(log.Contains("not fin key:NoSuchKey"));
}

TEST_F(LanguageComponentTest, SetsItsTextAgainEachTimeItIsEnabled) {
    Node* n = TextNode(1);
    n->AddComponent<LanguageComponent>()->key = "Close";
    n->SetActive(true);
    n->GetComponent<Text>()->text = "changed";
    // Only enabling writes the text, so it takes this off and on to replace "changed".
    n->SetActive(false);
    n->SetActive(true);
    EXPECT_EQ(n->GetComponent<Text>()->text, "CLOSE");
}
