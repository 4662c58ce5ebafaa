// Render types as content: materials, shaders and textures from files, and
// templates that use the render components, loaded through Resources.
#include "RenderPrinters.h"
#include "engine/assets/Instantiate.h"
#include "engine/assets/Resources.h"
#include "engine/core/Log.h"
#include "engine/render/Camera.h"
#include "engine/render/Material.h"
#include "engine/render/MeshCollider.h"
#include "engine/render/MeshFilter.h"
#include "engine/render/MeshRenderer.h"
#include "engine/render/ParticleSystem.h"
#include "engine/render/Projector.h"
#include "engine/render/Screenshot.h"
#include "engine/scene/Node.h"
#include "engine/ui/Sprite.h"
#include "support/EngineFixture.h"

#include <filesystem>
#include <fstream>
#include <iterator>
#include <string>
#include <unistd.h>

namespace {

// Writes PNG and JSON files into a temporary folder, loads them as textures, sprites, materials,
// shaders and node templates, and compares fields and pixels with what was written. SetUp creates
// the folder and makes it the Resources root, so a test must write a file before it loads it.
// Resources paths leave out the extension, while Texture::LoadFromFile takes the full path that
// PathOf builds. TearDown unloads the assets before it deletes the folder.
class RenderAssets : public EngineTest {
protected:
    void SetUp() override {
        EngineTest::SetUp();
        // The process id in the folder name separates test runs going on at the same time, and
        // this counter separates the tests within one process, so none finds files another has
        // left.
        static int counter = 0;
        root_ = std::filesystem::temp_directory_path() /
                ("bulwark-render-assets-" + std::to_string(::getpid()) + "-" + std::to_string(++counter));
        std::filesystem::create_directories(root_);
        Resources::SetRoot(root_.generic_string());
    }
    void TearDown() override {
        // Loaded assets are shared by path, and two tests write their own Sprites/Quad. Unloading
        // here keeps one test from being handed the other's texture.
        Resources::UnloadAll();
        std::error_code ec;
        // With an error code the call does not throw, so a folder that cannot be removed does not
        // keep EngineTest::TearDown from running.
        std::filesystem::remove_all(root_, ec);
        EngineTest::TearDown();
    }
    // The unnamed stream is destroyed at the end of its statement, which flushes and closes the
    // file, so it is complete when the caller goes on to load it.
    void Write(const std::string& relative, const std::string& text) {
        std::filesystem::path file = root_ / relative;
        std::filesystem::create_directories(file.parent_path());
        std::ofstream(file) << text;
    }
    // Gives the full path with forward slashes and creates the parent folder, since opening a file
    // stream does not create folders. The file itself need not exist yet.
    std::string PathOf(const std::string& relative) {
        std::filesystem::create_directories((root_ / relative).parent_path());
        return (root_ / relative).generic_string();
    }
    std::filesystem::path root_;
};

TEST_F(RenderAssets, PngLoadsAsATextureWithItsRowsBottomUp) {
    // 2 x 2: bottom row red, green; top row blue, white.
    std::vector<Color32> px = {{255, 0, 0, 255}, {0, 255, 0, 255}, {0, 0, 255, 255}, {255, 255, 255, 128}};
    std::string error;
    ASSERT_TRUE(Screenshot::WritePng(PathOf("Sprites/Quad.png"), 2, 2, px, &error)) << error;
    Texture* t = Resources::Load<Texture>("Sprites/Quad");
    ASSERT_NE(t, nullptr);
    EXPECT_EQ(t->name, "Quad");
    EXPECT_EQ(t->width(), 2);
    EXPECT_EQ(t->GetPixel(0, 0), Color32(255, 0, 0, 255));
    EXPECT_EQ(t->GetPixel(1, 1), Color32(255, 255, 255, 128));
    // x = 5 clamps to 1 and y = -3 clamps to 0, which is the second entry of px, green.
    EXPECT_EQ(t->GetPixel(5, -3), Color32(0, 255, 0, 255)) << "coordinates clamp to the edge";

    LogCapture log;
    Write("Sprites/Broken.png", "not a picture");
    EXPECT_EQ(Resources::Load<Texture>("Sprites/Broken"), nullptr);
    EXPECT_TRUE(log.Contains("Broken"));
    EXPECT_FALSE(Screenshot::WritePng(PathOf("x.png"), 3, 3, px, &error)) << "4 pixels are not 3 x 3";

    // A header that claims 16000 x 16000 pixels (a gigabyte to decode into) is
    // refused before anything is allocated for it.
    std::string header("\x89PNG\r\n\x1a\n\0\0\0\x0dIHDR\0\0\x3e\x80\0\0\x3e\x80\x08\x06\0\0\0", 29);
    header += std::string(4, '\0'); // the chunk's checksum
    std::ofstream(PathOf("Sprites/Huge.png"), std::ios::binary) << header;
    EXPECT_EQ(Texture::LoadFromFile(PathOf("Sprites/Huge.png"), &error), nullptr);
    // The file also ends right after its header, so a bare null result could have another cause.
    // The text shows that the claimed size was what stopped it.
    EXPECT_NE(error.find("16000x16000 is larger than 8192"), std::string::npos) << error;

    // A small picture whose data chunk claims a gigabyte: the decoder would
    // grow its buffer to the claim before finding the file short.
    ASSERT_TRUE(Screenshot::WritePng(PathOf("Sprites/Claim.png"), 2, 2, px, &error)) << error;
    std::string bytes;
    {
        // The inner block closes the reader before the same file is opened again for writing
        // below.
        std::ifstream in(PathOf("Sprites/Claim.png"), std::ios::binary);
        bytes.assign(std::istreambuf_iterator<char>(in), {});
    }
    const size_t idat = bytes.find("IDAT");
    ASSERT_NE(idat, std::string::npos);
    // In a PNG the four bytes before a chunk's type hold its length, highest byte first. 0x40
    // followed by three zero bytes is 1073741824, the number expected in the message. The explicit
    // length 4 is needed because a plain C string would end at the first zero byte.
    bytes.replace(idat - 4, 4, std::string("\x40\0\0\0", 4));
    std::ofstream(PathOf("Sprites/Claim.png"), std::ios::binary) << bytes;
    EXPECT_EQ(Texture::LoadFromFile(PathOf("Sprites/Claim.png"), &error), nullptr);
    EXPECT_NE(error.find("its IDAT chunk claims 1073741824 bytes, more than the file holds"), std::string::npos)
        << error;
}

TEST_F(RenderAssets, MaterialsAndShadersComeFromJson) {
    std::vector<Color32> px(4, Color32(255, 255, 255, 255));
    ASSERT_TRUE(Screenshot::WritePng(PathOf("Sprites/Dot.png"), 2, 2, px));
    Write("Materials/Glass.json",
          R"({ "type": "Material", "color": [1, 1, 1, 0.5], "blendMode": "Transparent",
        "lit": false, "texture": "@Sprites/Dot", "textureScale": [2, 2], "doubleSided": true })");
    Write("Materials/Stone.json", R"({ "type": "Material", "color": "#A8A29A", "renderQueue": 2100 })");
    Write("Shaders/Silhouette.json",
          R"({ "type": "Shader", "kind": "SolidColor", "color": "#FF0000", "renderType": "" })");
    LogCapture log;
    Material* glass = Resources::Load<Material>("Materials/Glass");
    Material* stone = Resources::Load<Material>("Materials/Stone");
    Shader* shader = Resources::Load<Shader>("Shaders/Silhouette");
    ASSERT_TRUE(glass && stone && shader);
    // Loading well-formed files must log nothing. Each entry becomes a failure that carries its
    // own text.
    for (const auto& e : log.entries())
        ADD_FAILURE() << e.text;
    EXPECT_EQ(glass->blendMode, BlendMode::Transparent);
    EXPECT_TRUE(glass->isTransparent());
    // Glass.json sets no renderQueue, so 3000 follows from the transparent blend mode. Stone.json
    // sets 2100, and that number is used as it stands.
    EXPECT_EQ(glass->queue(), 3000);
    EXPECT_STREQ(glass->renderType(), "Transparent");
    EXPECT_FALSE(glass->lit);
    EXPECT_TRUE(glass->doubleSided);
    // The "@" reference must lead to the very object a direct load returns, not to a second copy
    // of the picture.
    EXPECT_EQ(glass->texture.get(), Resources::Load<Texture>("Sprites/Dot"));
    EXPECT_EQ(glass->GetTexture("_MainTex"), glass->texture.get());
    // 0xA8 is 168, so the red channel is 168 / 255, about 0.659.
    EXPECT_NEAR(stone->color.r, 0xA8 / 255.0f, 1e-6f);
    EXPECT_EQ(stone->queue(), 2100);
    EXPECT_FALSE(stone->isTransparent());
    EXPECT_EQ(shader->kind, ShaderKind::SolidColor);
    EXPECT_EQ(shader->renderType, "");
}

TEST_F(RenderAssets, TemplatesCarryRenderComponentsIntoCopies) {
    Write("Materials/Red.json", R"({ "type": "Material", "color": "#FF0000" })");
    Write("Prefabs/Torch.json", R"({
        "name": "Torch", "layer": 8,
        "components": [
            { "type": "MeshFilter", "primitive": "Cylinder" },
            { "type": "MeshRenderer", "material": "@Materials/Red", "color": [1, 1, 1, 0.5], "sortingOrder": 2 },
            { "type": "MeshCollider", "convex": true },
            { "type": "Camera", "orthographic": true, "orthographicSize": 2.2, "clearFlags": "Depth",
              "cullingMask": 32, "depth": -100, "rect": [0, 0, 0.5, 1] }
        ],
        "children": [
            { "name": "Blob", "transform": { "position": [0, 3, 0], "rotation": [90, 0, 0] },
              "components": [ { "type": "Projector", "orthographicSize": 0.7, "farClipPlane": 4, "ignoreLayers": 256 } ] },
            { "name": "Flame", "components": [ { "type": "ParticleSystem", "rateOverTime": 5, "loop": false,
              "bursts": [ { "time": 0.2, "count": 3 } ], "stopAction": "Disable", "shape": "Sphere" } ] }
        ] })");
    LogCapture log;
    // Load returns the template, and Instantiate makes the live copy that the checks below look
    // at.
    Node* copy = Instantiate(Resources::Load<Node>("Prefabs/Torch"));
    ASSERT_NE(copy, nullptr);
    for (const auto& e : log.entries())
        ADD_FAILURE() << e.text;
    auto* filter = copy->GetComponent<MeshFilter>();
    auto* renderer = copy->GetComponent<MeshRenderer>();
    auto* cam = copy->GetComponent<Camera>();
    ASSERT_TRUE(filter && renderer && cam);
    EXPECT_EQ(filter->sharedMesh(), Mesh::Cylinder());
    // Pointer equality shows that the copy shares the loaded material instead of getting a
    // duplicate.
    EXPECT_EQ(renderer->sharedMaterial(), Resources::Load<Material>("Materials/Red"));
    EXPECT_EQ(renderer->sortingOrder, 2);
    // The JSON gives the collider no mesh of its own, yet it must end up with the cylinder that
    // the MeshFilter beside it names.
    EXPECT_EQ(copy->GetComponent<MeshCollider>()->mesh(), Mesh::Cylinder());
    EXPECT_TRUE(cam->orthographic);
    EXPECT_EQ(cam->clearFlags, CameraClearFlags::Depth);
    EXPECT_EQ(cam->cullingMask, 32);
    EXPECT_EQ(cam->rect, Rect(0, 0, 0.5f, 1));
    auto* blob = copy->transform->Find("Blob")->GetComponent<Projector>();
    EXPECT_EQ(blob->ignoreLayers, 256);
    // The JSON names no material for the projector, so the built-in blob material is expected.
    EXPECT_EQ(blob->sharedMaterial(), Projector::BlobMaterial());
    auto* flame = copy->transform->Find("Flame")->GetComponent<ParticleSystem>();
    ASSERT_EQ(flame->bursts.size(), 1u);
    EXPECT_EQ(flame->bursts[0].count, 3);
    EXPECT_EQ(flame->stopAction, ParticleStopAction::Disable);
    EXPECT_EQ(flame->shape, ParticleShape::Sphere);
    EXPECT_TRUE(flame->isPlaying()) << "plays on awake";
    EXPECT_EQ(Camera::allCamerasCount(), 1) << "the template itself is not live";
}

} // namespace

// This test stands outside the unnamed namespace but can still use the fixture, because those
// names are visible throughout the same source file.
TEST_F(RenderAssets, PicturesAreDecodedAndPackedOnlyWhenTheirPixelsAreAskedFor) {
    // Two small pictures go to one atlas page. Nothing is decoded or copied
    // until the page's pixels are asked for; then both are in it, each with
    // its edge repeated into the padding around it.
    const std::vector<Color32> quad = {{255, 0, 0, 255}, {0, 255, 0, 255}, {0, 0, 255, 255}, {255, 255, 255, 128}};
    const std::vector<Color32> dot(4, Color32(9, 9, 9, 255));
    ASSERT_TRUE(Screenshot::WritePng(PathOf("Sprites/Quad.png"), 2, 2, quad));
    ASSERT_TRUE(Screenshot::WritePng(PathOf("Sprites/Dot.png"), 2, 2, dot));
    Sprite* a = Resources::Load<Sprite>("Sprites/Quad");
    Sprite* b = Resources::Load<Sprite>("Sprites/Dot");
    ASSERT_TRUE(a && b);
    ASSERT_EQ(a->texture.get(), b->texture.get()) << "one page";
    Texture* page = a->texture.get();
    // Both deferral checks must come before the first GetPixel, since reading one pixel of the
    // page fills it.
    EXPECT_TRUE(page->pixelsDeferred());
    EXPECT_TRUE(Resources::Load<Texture>("Sprites/Quad")->pixelsDeferred()) << "the file is not decoded yet";
    // Reads the page at an offset from the sprite's lower-left corner. For these 2 x 2 pictures,
    // offsets below 0 or above 1 land in the padding.
    auto at = [&](const Sprite* s, int dx, int dy) {
        return page->GetPixel(static_cast<int>(s->rect.x) + dx, static_cast<int>(s->rect.y) + dy);
    };
    EXPECT_EQ(at(a, 0, 0), quad[0]);
    EXPECT_EQ(at(a, 1, 1), quad[3]);
    // Offset (-2, -1) is nearest to corner (0, 0), which is quad[0]. Offset (3, 1) below is
    // nearest to (1, 1), which is quad[3].
    EXPECT_EQ(at(a, -2, -1), quad[0]) << "the edge repeats into the padding";
    EXPECT_EQ(at(a, 3, 1), quad[3]);
    EXPECT_EQ(at(b, 0, 0), dot[0]);
    EXPECT_FALSE(page->pixelsDeferred());

    // A picture added to a page that is filled already goes in at once.
    const std::vector<Color32> late(4, Color32(1, 2, 3, 255));
    ASSERT_TRUE(Screenshot::WritePng(PathOf("Sprites/Late.png"), 2, 2, late));
    Sprite* c = Resources::Load<Sprite>("Sprites/Late");
    ASSERT_TRUE(c);
    ASSERT_EQ(c->texture.get(), page);
    EXPECT_EQ(at(c, 1, 0), late[1]);

    // A file whose header reads but whose pixels do not: it loads (its size
    // is known), says so naming the file when its pixels are first asked
    // for, and reads as transparent.
    std::ifstream whole(PathOf("Sprites/Quad.png"), std::ios::binary);
    // The extra parentheses around the first argument keep this from being parsed as the
    // declaration of a function.
    std::string bytes((std::istreambuf_iterator<char>(whole)), std::istreambuf_iterator<char>());
    // 33 bytes are the 8-byte PNG signature plus the 25-byte header chunk: length 4, type 4, data
    // 13, checksum 4. The size survives and the picture data is gone.
    std::ofstream(PathOf("Sprites/Cut.png"), std::ios::binary) << bytes.substr(0, 33);
    Texture* cut = Resources::Load<Texture>("Sprites/Cut");
    ASSERT_NE(cut, nullptr);
    EXPECT_EQ(cut->width(), 2);
    // The capture starts after the load, so the message it finds must come from the GetPixel call.
    LogCapture log;
    EXPECT_EQ(cut->GetPixel(0, 0), Color32(0, 0, 0, 0));
    EXPECT_TRUE(log.Contains("Cut.png"));
}
