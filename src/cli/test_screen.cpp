/*
 * Builds a scene by hand from engine objects to try out sprites, fonts, sound, buttons and physics
 * together. Build makes a root canvas and hangs the parts under it, using Line and Picture for the
 * repeated ones. A sprite that does not load is replaced by a coloured rectangle, so the screen
 * stays usable without the picture files. SoundButton joins the button's click event to the audio
 * clip and the label.
 */
#include "cli/test_screen.hpp"

#include <string>

#include "engine/audio.hpp"
#include "engine/object.hpp"
#include "engine/physics.hpp"
#include "engine/random.hpp"
#include "engine/texture.hpp"
#include "engine/ui/button.hpp"
#include "engine/ui/canvas.hpp"
#include "engine/ui/graphic.hpp"
#include "engine/world.hpp"

namespace Yorrel::Cli {
using namespace engine;

namespace {
// Returns the new text so that the caller can go on changing it, as the title does with its font
// size, or keep a Ref to it, as the sound button does.
Text& Line(Object& parent, const char* name, const std::string& text, float y, FontFace face) {
    Object& o = Object::Create(name, &parent);
    o.position = {0, y};
    o.size = {660, 60};
    auto& t = o.AddComponent<Text>();
    t.text = text;
    t.style.fontSize = 34;
    t.style.hAlign = HAlign::Center;
    t.style.vAlign = VAlign::Middle;
    t.style.face = static_cast<int>(face);
    t.color = Color::Hex(0xfff3da);
    return t;
}

// The path doubles as the object's name. The Image component stays even when the sprite is
// missing, and the rectangle is added beside it to mark the picture's place.
void Picture(Object& parent, const char* path, Vec2 pos, Vec2 size) {
    Object& o = Object::Create(path, &parent);
    o.position = pos;
    o.size = size;
    auto& img = o.AddComponent<Image>();
    img.sprite = Sprite::Load(path);
    img.preserveAspect = true;
    if (!img.sprite) o.AddComponent<ColorRect>().color = Color::Hex(0x884422);
}

/// Plays its clip when clicked and counts the clicks on its label.
class SoundButton : public Component {
public:
    std::shared_ptr<AudioClip> clip;
    AudioChannel channel;
    // Looked up through Get at each click, so a label that is gone is skipped while the sound
    // still plays.
    Ref<Text> label;
    int clicks = 0;
    void Awake() override {
        // Needs a Button on the same object, which is why Build adds that first; without one,
        // clicks go unheard. The handler reads clip and label only when clicked, so they can be
        // set after the component is added.
        if (auto* b = GetObject().GetComponent<Button>())
            AddSubscription(b->onClick.Subscribe([this] {
                ++clicks;
                channel.PlayOneShot(clip);
                if (Text* t = label.Get()) t->text = "Play sound (" + std::to_string(clicks) + ")";
            }));
    }
};

void Build(Scene&) {
    Object& root = Object::Create("TestScreen");
    // Positions are offsets from the parent's centre with y growing upwards, so this root reaches
    // from -640 to 640 in height. The physics box at -560, 120 high, ends at -620 and just fits.
    root.size = {720, 1280};
    root.AddComponent<Canvas>();
    root.AddComponent<ColorRect>().color = Color::Hex(0x1d2340);

    Object& lantern = Object::Create("Lantern", &root);
    lantern.position = {0, 520};
    lantern.size = {640, 150};
    lantern.AddComponent<ColorRect>().color = Color::Hex(0xb8322a);
    Line(lantern, "Title", "Engine test screen", 0, FontFace::Japanese).style.fontSize = 44;

    Picture(root, "Common/Textures/ui/logo", {0, 330}, {420, 180});
    Picture(root, "Common/Textures/chara/ch1_01_04", {-220, 90}, {200, 300});
    Picture(root, "Common/Textures/oden/od2_01_02", {0, 60}, {160, 160});
    Picture(root, "Common/Textures/balloon/balloon01", {220, 110}, {220, 110});

    Line(root, "Japanese", "おでん屋台へようこそ", -110, FontFace::Japanese);
    Line(root, "SimplifiedChinese", "欢迎来到关东煮小摊", -170, FontFace::SimplifiedChinese);
    Line(root, "TraditionalChinese", "歡迎來到關東煮小攤", -230, FontFace::TraditionalChinese);
    Line(root, "Korean", "오뎅 포장마차에 어서 오세요", -290, FontFace::Korean);
    // The English line has no face of its own and uses the Japanese one.
    Line(root, "English", "Welcome to the oden stall", -350, FontFace::Japanese);

    Object& buttonObject = Object::Create("SoundButton", &root);
    buttonObject.position = {0, -450};
    buttonObject.size = {360, 90};
    auto& img = buttonObject.AddComponent<Image>();
    img.sprite = Sprite::Load("Common/Textures/ui/btn_wide_normal");
    if (!img.sprite) buttonObject.AddComponent<ColorRect>().color = Color::Hex(0xd0883a);
    auto& button = buttonObject.AddComponent<Button>();
    button.normalSprite = img.sprite;
    button.pressedSprite = Sprite::Load("Common/Textures/ui/btn_wide_pressed");
    button.targetGraphic = Ref<Image>(&img);
    auto& sound = buttonObject.AddComponent<SoundButton>();
    sound.clip = AudioClip::Load("Common/Sounds/SE/se_07");
    sound.label = Ref<Text>(&Line(buttonObject, "Label", "Play sound", 0, FontFace::Japanese));

    // Coins bouncing in a box: Box2D at work.
    Object& box = Object::Create("PhysicsBox", &root);
    box.position = {0, -560};
    box.size = {680, 120};
    box.AddComponent<ColorRect>().color = Color::Hex(0x2c3358);
    // The drawn size and the collision box come from the same value, so coins turn back where the
    // wall is seen.
    auto wall = [&](const char* name, Vec2 pos, Vec2 size) {
        Object& w = Object::Create(name, &box);
        w.position = pos;
        w.size = size;
        w.AddComponent<ColorRect>().color = Color::Hex(0x4a5a90);
        auto& rb = w.AddComponent<Rigidbody2D>();
        rb.shape = Rigidbody2D::Shape::Box;
        rb.boxSize = size;
        rb.isStatic = true;
    };
    // Walls are centred on the box's edges, so half their thickness lies inside: the floor covers
    // -65 to -55, and the free space is 670 by 110.
    wall("Floor", {0, -60}, {680, 10});
    wall("Ceiling", {0, 60}, {680, 10});
    wall("WallL", {-340, 0}, {10, 120});
    wall("WallR", {340, 0}, {10, 120});
    // The constant seed makes the coins start with the same places and speeds whenever the scene
    // is built.
    Random rng(11);
    for (int i = 0; i < 6; ++i) {
        Object& c = Object::Create("Coin", &box);
        // These ranges keep a coin of radius 20 clear of the walls at the start: it reaches at
        // most 300 sideways, with the walls at 335, and 50 up or down, with the walls at 55.
        c.position = {rng.RangeFloat(-280, 280), rng.RangeFloat(-30, 30)};
        c.size = {40, 40};
        auto& ci = c.AddComponent<Image>();
        ci.sprite = Sprite::Load("Common/Textures/ui/coin");
        if (!ci.sprite) c.AddComponent<ColorRect>().color = Color::Hex(0xe8b830);
        auto& rb = c.AddComponent<Rigidbody2D>();
        // Half of the 40 by 40 size above, so the body matches the picture; change the two
        // together.
        rb.radius = 20;
        // High restitution and no friction let the coins keep moving for a long time.
        rb.restitution = 0.9f;
        rb.friction = 0.0f;
        rb.SetVelocity({rng.RangeFloat(-240, 240), rng.RangeFloat(-240, 240)});
    }
}
}  // namespace

// Has to run before the scene is asked for by this name.
void RegisterTestScreen() { World::Get().RegisterScene("TestScreen", Build); }

}  // namespace Yorrel::Cli
