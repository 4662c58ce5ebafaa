/*
 * Checks the two sources of a UI tree: a live node copied with Instantiate, and a JSON template
 * loaded through Resources and then instantiated. In both, a reference to a component inside the
 * tree must lead to the copy's own component, while an asset such as a sprite stays shared. The
 * JSON test ends with a real click, which shows that the instantiated button also works.
 */
#include "UIFixture.h"

#include "engine/assets/Instantiate.h"
#include "engine/core/Log.h"
#include "engine/ui/Button.h"
#include "engine/ui/CanvasGroup.h"
#include "engine/ui/Outline.h"
#include "engine/ui/Text.h"
#include "engine/ui/Toggle.h"

#include <filesystem>
#include <fstream>

namespace {
class UITemplateTest : public UITest {};
} // namespace

TEST_F(UITemplateTest, CopiesKeepLayoutWidgetsAndTheirReferences) {
    Canvas* canvas = MakeCanvas();
    // A field the copy skips shows up only if its value here differs from the component's default,
    // so give any field added to this test an unusual value.
    Image* bg = MakeGraphic(canvas->transform, "Btn", {-20, 30}, {200, 80}, {1, 0});
    bg->rectTransform()->pivot = {1, 0};
    bg->type = Image::Type::Filled;
    bg->fillAmount = 0.25f;
    bg->sprite = Resources::Load<Sprite>("Sprites/Button");
    auto* button = bg->node->AddComponent<Button>();
    button->pressedScale = 0.8f;
    Text* label = MakeGraphic<Text>(bg->transform, "Label", {0, 0}, {200, 80});
    label->text = "Go";
    label->alignment = TextAnchor::LowerRight;
    label->node->AddComponent<Outline>()->effectDistance = {3, 1};
    auto* toggle = label->node->AddComponent<Toggle>();
    // Points from a child up to the root of the copied tree, so the copy must map references
    // across the whole tree, not just below each node.
    toggle->graphic = bg;

    // Copied under the same canvas, so equal layout fields must give an equal place. The pivot
    // sits at (750 - 20, 30) = (730, 30), which puts the centre of the 200 x 80 rect at (630, 70).
    Node* copy = Instantiate(bg->node, canvas->transform);
    auto* rt = dynamic_cast<RectTransform*>(copy->transform);
    ASSERT_NE(rt, nullptr);
    EXPECT_EQ(rt->anchorMin, Vector2(1, 0));
    EXPECT_EQ(rt->pivot, Vector2(1, 0));
    EXPECT_EQ(rt->anchoredPosition, Vector2(-20, 30));
    EXPECT_TRUE(Near(Centre(rt), Centre(bg->rectTransform())));
    auto* img = copy->GetComponent<Image>();
    EXPECT_EQ(img->type, Image::Type::Filled);
    EXPECT_FLOAT_EQ(img->fillAmount, 0.25f);
    EXPECT_EQ(img->sprite.get(), bg->sprite.get());
    EXPECT_FLOAT_EQ(copy->GetComponent<Button>()->pressedScale, 0.8f);
    // The test never assigns targetGraphic itself; the copied button must still refer to the image
    // on its own node.
    EXPECT_EQ(copy->GetComponent<Button>()->targetGraphic.get(), img) << "the copy's own image";
    Node* copyLabel = copy->Find("Label");
    ASSERT_NE(copyLabel, nullptr);
    EXPECT_EQ(copyLabel->GetComponent<Text>()->text, "Go");
    EXPECT_EQ(copyLabel->GetComponent<Text>()->alignment, TextAnchor::LowerRight);
    EXPECT_EQ(copyLabel->GetComponent<Outline>()->effectDistance, Vector2(3, 1));
    EXPECT_EQ(copyLabel->GetComponent<Toggle>()->graphic.get(), img);
}

TEST_F(UITemplateTest, WindowTemplatesFromJson) {
    namespace fs = std::filesystem;
    fs::path root = fs::temp_directory_path() /
                    ("bulwark-ui-" + std::to_string(::testing::UnitTest::GetInstance()->random_seed()));
    fs::create_directories(root / "UI");
    // The temporary stream closes at the end of this statement, so the file is complete on disk
    // before Load reads it.
    std::ofstream(root / "UI" / "UITest.json") << R"({
        "name": "UITest",
        "rect": { "anchorMin": [0, 0], "anchorMax": [1, 1], "sizeDelta": [0, 0] },
        "components": [ { "type": "CanvasGroup", "alpha": 0.5 } ],
        "children": [
          { "name": "btn_ok",
            "rect": { "anchorMin": [0.5, 0], "anchorMax": [0.5, 0], "anchoredPosition": [0, 100], "sizeDelta": [240, 90] },
            "components": [
              { "type": "Image", "color": "#FF8000", "imageType": "Sliced" },
              { "type": "Button", "targetGraphic": "#btn_ok", "transition": "ColorTint" } ],
            "children": [
              { "name": "lb", "rect": { "anchorMin": [0, 0], "anchorMax": [1, 1], "sizeDelta": [0, 0] },
                "components": [ { "type": "Text", "text": "OK", "fontSize": 36, "alignment": "MiddleCenter",
                                  "horizontalOverflow": "Overflow" } ] } ] } ]
    })";
    // Must exist before the load, so that errors from reading the template are counted.
    LogCapture log;
    // Replaces the root set by the fixture; the next test's SetUp sets it again.
    Resources::SetRoot(root.string());
    Node* tpl = Resources::Load<Node>("UI/UITest");
    ASSERT_NE(tpl, nullptr);
    EXPECT_EQ(log.Count(LogType::Error), 0u) << (log.entries().empty() ? "" : log.entries()[0].text);
    Canvas* canvas = MakeCanvas();
    Node* window = Instantiate(tpl, canvas->transform);
    fs::remove_all(root);
    RectTransform* btn = dynamic_cast<RectTransform*>(window->Find("btn_ok")->transform);
    ASSERT_NE(btn, nullptr);
    // The window stretches over the whole canvas, so the anchor (0.5, 0) is at (375, 0), and the
    // offset (0, 100) leads to (375, 100).
    EXPECT_TRUE(Near(Centre(btn), {375, 100}));
    Image* img = btn->node->GetComponent<Image>();
    // The green byte of #FF8000 is 0x80 = 128, about 0.502 as a float.
    EXPECT_NEAR(img->color.g, 128 / 255.0f, 1e-3f);
    EXPECT_EQ(img->type, Image::Type::Sliced);
    EXPECT_EQ(btn->node->GetComponent<Button>()->targetGraphic.get(), img);
    Text* lb = window->Find("btn_ok/lb")->GetComponent<Text>();
    EXPECT_EQ(lb->alignment, TextAnchor::MiddleCenter);
    EXPECT_EQ(lb->fontSize, 36);
    EXPECT_FLOAT_EQ(window->GetComponent<CanvasGroup>()->alpha, 0.5f);
    int clicks = 0;
    btn->node->GetComponent<Button>()->onClick.AddListener([&] { ++clicks; });
    MakeEventSystem();
    // The label fills the button, so the click has to reach the button through its child.
    Click({375, 100});
    EXPECT_EQ(clicks, 1);
}
