// Every text of both scenarios, in every language, laid out with the real fonts in the box
// the game shows it in: it must fit (after the box's own shrinking), and the box must sit
// inside its frame, clear of the buttons beside it.
#include <gtest/gtest.h>
#include <stdlib.h>

#include <algorithm>
#include <filesystem>
#include <memory>
#include <string>
#include <vector>

#include "data/json_manager.hpp"
#include "engine/backend.hpp"
#include "engine/engine.hpp"
#include "engine/log.hpp"
#include "engine/object.hpp"
#include "engine/resources.hpp"
#include "engine/ui/button.hpp"
#include "engine/ui/graphic.hpp"
#include "engine/world.hpp"
#include "localize/font_face.hpp"
#include "localize/language.hpp"
#include "main/balloon/balloon_layer_builder.hpp"
#include "main/popup/popup_templates.hpp"
#include "scenes/purchase/purchase_page.hpp"
#include "scenes/title/title_scene.hpp"

namespace {
namespace fs = std::filesystem;
using namespace engine;
using Yorrel::Json::JsonManager;
using Yorrel::Json::Entity::kAllLanguages;
using Yorrel::Json::Entity::Language;
using Yorrel::Json::Entity::LanguageName;
using Yorrel::Json::Entity::TextIn;
using Yorrel::Json::Entity::TextMap;

const fs::path kSource = fs::path(ODEN_SOURCE_DIR);
const fs::path kGenerated = fs::path(ODEN_BINARY_DIR) / "assets/Resources";

/// A rectangle on the canvas: left, bottom, right, top.
struct Span {
    float l, b, r, t;
};
// Two opposite corners are mapped through the world matrix and then sorted, so a mirrored object
// still gets left below right and bottom below top. Two corners are enough for moved and scaled
// objects, but would not enclose one turned by an odd angle.
Span OnCanvas(const Object& o) {
    const Rect r = o.LocalRect();
    const Affine2 m = o.WorldMatrix();
    const Vec2 a = m.Apply({r.x, r.y}), c = m.Apply({r.x + r.w, r.y + r.h});
    return {std::min(a.x, c.x), std::min(a.y, c.y), std::max(a.x, c.x), std::max(a.y, c.y)};
}
// The comparisons are strict, so boxes that merely touch do not overlap: 0 to 10 and 10 to 20 are
// clear of each other.
bool Overlap(Span a, Span b) { return a.l < b.r && b.l < a.r && a.b < b.t && b.b < a.t; }
// The margin applies to all four sides, and lying exactly on it is allowed. With an outer side
// from 0 to 100 and a margin of 8, the inner one may run from 8 to 92.
bool Inside(Span inner, Span outer, float margin) {
    return inner.l >= outer.l + margin && inner.r <= outer.r - margin &&
           inner.b >= outer.b + margin && inner.t <= outer.t - margin;
}

// The fixture starts a real engine so that texts are measured with the real fonts. Walk only notes
// what does not fit; a test walks all its texts first and then has to check that misfits is empty,
// or a misfit goes unreported.
class TextFitTest : public ::testing::Test {
protected:
    void SetUp() override {
        // SDL reads these variables when its video and audio start, so they must be set before
        // Init. They let the tests run without a display or a sound device, and the final 1
        // overrides values already in the environment.
        setenv("SDL_VIDEODRIVER", "offscreen", 1);
        setenv("SDL_AUDIODRIVER", "dummy", 1);
        Resources::SetRoots({kGenerated, kSource / "assets/Resources"});
        eng = std::make_unique<Engine>(CreateDesktopBackend());
        ASSERT_TRUE(eng->Init(BackendConfig{})) << Log::LastError();
        // The position in data is the scenario number, and the tests use it as such in their
        // messages, so the loading order must stay 0, 1.
        for (int s : {0, 1}) {
            data.push_back(std::make_unique<JsonManager>());
            ASSERT_TRUE(data.back()->LoadJson(s)) << Log::LastError();
        }
    }
    void TearDown() override {
        // The current face belongs to the Renderer class, not to this engine, and Walk leaves it
        // at the last language it laid out. Without the reset the next test in the process would
        // start with that face.
        Renderer::SetCurrentFace(FontFace::Japanese);
        eng.reset();
    }

    /// Lays `texts` (every language) out in the box `path` of `screen`; a misfit is noted
    /// with what it is, the language and the box.
    void Walk(Object& screen, const std::string& path, const std::string& what,
              const TextMap& texts) {
        // A missing box or text component ends only this call of Walk; the calling test goes on
        // with its next text.
        Object* box = screen.Find(path);
        ASSERT_NE(box, nullptr) << screen.Name() << "/" << path;
        Text* text = box->GetComponent<Text>();
        ASSERT_NE(text, nullptr) << path;
        Renderer& r = eng->GetRenderer();
        for (Language lang : kAllLanguages) {
            const std::string& s = TextIn(texts, lang);
            // A language without a text has nothing to lay out, and is not counted as a misfit.
            if (s.empty()) continue;
            // The face has to be chosen before anything is measured, as the same words take a
            // different size in another language's font.
            Renderer::SetCurrentFace(Halvo::Localize::FontFaceFor(lang));
            // FittedStyle is given only the renderer, so the text must already be in the component
            // when it is called. The style it returns is the one after shrinking, and the fit is
            // judged with that.
            text->text = s;
            const TextStyle style = text->FittedStyle(r);
            if (!TextFits(r, s, style, box->size)) {
                // Measured again only for the message: a wrapping text is limited to the width of
                // the box, while 0 stands for no limit on a single line.
                const Vec2 need = r.MeasureText(s, style, style.wrap ? box->size.x : 0);
                misfits.push_back(what + " [" + std::string(LanguageName(lang)) + "] in " +
                                  screen.Name() + "/" + path + " (" + std::to_string(box->size.x) +
                                  "x" + std::to_string(box->size.y) + ", needs " +
                                  std::to_string(need.x) + "x" + std::to_string(need.y) + " at " +
                                  std::to_string(style.fontSize) + "): " + s);
            }
        }
    }
    /// A system text of both scenarios' master data.
    void WalkSystem(Object& screen, const std::string& path, const std::string& key) {
        // Both scenarios carry their own copy of the system texts, so a label that fits with one
        // may not fit with the other. A key missing from either fails the test.
        for (size_t s = 0; s < data.size(); ++s) {
            const auto* entry = data[s]->System().get(key);
            ASSERT_NE(entry, nullptr) << key;
            Walk(screen, path, "scenario " + std::to_string(s) + " " + key, entry->messages);
        }
    }
    std::string Misfits() const {
        std::string all;
        for (const std::string& m : misfits) all += m + "\n";
        return all;
    }
    /// The box at `path` is clear of every button on the screen but its own.
    void ClearOfButtons(Object& screen, const std::string& path) {
        // Only the rectangles matter here, not the text that Walk last left in the box.
        Object* box = screen.Find(path);
        ASSERT_NE(box, nullptr) << path;
        // The whole tree is walked with a stack, from the screen itself down. Nothing asks whether
        // a button is shown at the moment, so hidden ones must be clear of the box too.
        std::vector<Object*> stack{&screen};
        while (!stack.empty()) {
            Object* o = stack.back();
            stack.pop_back();
            for (const auto& c : o->Children()) stack.push_back(c.get());
            if (!o->GetComponent<Button>()) continue;
            bool own = false;
            // Going up from the box finds a button that is the box itself or contains it. A label
            // always lies over its own button, so that overlap is let through.
            for (Object* p = box; p; p = p->Parent()) own = own || p == o;
            EXPECT_TRUE(own || !Overlap(OnCanvas(*box), OnCanvas(*o)))
                << path << " runs onto " << o->Name();
        }
    }

    std::unique_ptr<Engine> eng;
    std::vector<std::unique_ptr<JsonManager>> data;
    // One line for each text, language and box that does not fit, so a single failure can list
    // them all.
    std::vector<std::string> misfits;
};

// One balloon is built and refilled with every complaint in turn. The position of the box inside
// the bubble is a matter of layout alone, so it is checked once at the end.
TEST_F(TextFitTest, BalloonsHoldEveryComplaintInsideTheirBubble) {
    namespace B = Yorrel::Scene::Main::Balloon;
    Object& layer = Object::Create("Layer");
    Object& balloon = B::BuildBalloon(layer);
    for (size_t s = 0; s < data.size(); ++s)
        for (const auto& [guestId, table] : data[s]->Guchies())
            for (const auto& [guchiId, g] : table)
                Walk(balloon, "Text",
                     "scenario " + std::to_string(s) + " guest " + std::to_string(guestId) +
                         " complaint " + std::to_string(guchiId),
                     g.balloon_texts);
    EXPECT_TRUE(misfits.empty()) << Misfits();

    // The bubble of the picture (240 x 176: x 8-232, y 6-150 from the top) as drawn.
    const Vec2 f = balloon.size;
    // The picture counts y down from its top edge, while the canvas counts up from the balloon's
    // centre. For a balloon of 240 x 176 the bubble runs from -112 to 112 across and from 88 - 150
    // = -62 to 88 - 6 = 82 upwards; any other size scales with it.
    const Span bubble{-f.x / 2 + f.x * 8 / 240, f.y / 2 - f.y * 150 / 176, f.x / 2 - f.x * 8 / 240,
                      f.y / 2 - f.y * 6 / 176};
    Span text = OnCanvas(*balloon.Find("Text"));
    // Taking off the balloon's position puts the text box in the same centred coordinates as the
    // bubble. Scale is not undone, so the balloon has to stand at its natural size.
    const Vec2 at = balloon.WorldPosition();
    text = {text.l - at.x, text.b - at.y, text.r - at.x, text.t - at.y};
    EXPECT_TRUE(Inside(text, bubble, 8)) << "the text box leaves the bubble's margin";
}

TEST_F(TextFitTest, PopupTextsFitAboveTheCloseButton) {
    using Yorrel::Scene::Main::Event::Popup::PopupTemplates;
    Object& root = Object::Create("Root");
    Object& guest = PopupTemplates::Guest(&root);
    Object& guchi = PopupTemplates::Guchi(&root);
    Object& food = PopupTemplates::Food(&root);
    Object& level = PopupTemplates::LevelUp(&root);
    for (size_t s = 0; s < data.size(); ++s) {
        const std::string sc = "scenario " + std::to_string(s);
        for (const auto& [id, c] : data[s]->Characters()) {
            Walk(guest, "Panel/NameText", sc + " character " + std::to_string(id) + " name",
                 c.names);
            Walk(guest, "Panel/DetailText", sc + " character " + std::to_string(id) + " profile",
                 c.profiles);
            // The level-up popup shows the guest's name in a box of its own, so a name that fits
            // the guest popup still has to be tried here.
            Walk(level, "Panel/NameText", sc + " character " + std::to_string(id) + " name",
                 c.names);
        }
        for (const auto& [guestId, table] : data[s]->Guchies())
            for (const auto& [guchiId, g] : table) {
                const std::string what = sc + " guest " + std::to_string(guestId) + " complaint " +
                                         std::to_string(guchiId);
                Walk(guchi, "Panel/TitleFrame/TitleText", what + " title", g.guchi_titles);
                Walk(guchi, "Panel/DetailText", what + " detail", g.guchi_details);
            }
        for (const auto& [id, f] : data[s]->Foods()) {
            Walk(food, "Panel/NameText", sc + " food " + std::to_string(id) + " name", f.names);
            Walk(food, "Panel/DetailText", sc + " food " + std::to_string(id) + " detail",
                 f.details);
        }
    }
    // The caption differs from popup to popup, but the label of the close button is one shared
    // text, tried in each popup because each has its own button.
    const std::pair<Object*, const char*> captions[] = {{&guest, "POPUP_NEW_GUEST_TEXT"},
                                                        {&guchi, "POPUP_NEW_GUCHI_TEXT"},
                                                        {&food, "POPUP_NEW_FOOD_TEXT"},
                                                        {&level, "POPUP_LEVEL_UP_TEXT"}};
    for (const auto& [popup, key] : captions) {
        WalkSystem(*popup, "Panel/PopupTitle/Caption", key);
        WalkSystem(*popup, std::string("Panel/") + PopupTemplates::CLOSE_BUTTON + "/Label",
                   "BUTTON_CLOSE_TEXT");
    }
    WalkSystem(level, "Panel/MessageText", "POPUP_LEVEL_UP_MESSAGE_TEXT");
    EXPECT_TRUE(misfits.empty()) << Misfits();

    // The texts were measured against their boxes above; this makes sure the boxes themselves stay
    // off the buttons. Both checks are needed, since a text can fit a box that lies across the
    // close button.
    for (Object* popup : {&guest, &food})
        for (const char* box : {"Panel/NameText", "Panel/DetailText"}) ClearOfButtons(*popup, box);
    ClearOfButtons(guchi, "Panel/DetailText");
    ClearOfButtons(level, "Panel/MessageText");
}

TEST_F(TextFitTest, StockingPageLabelsFitTheirBoxes) {
    Object& root = Object::Create("Root");
    Object& page = Yorrel::Scene::Purchase::BuildPurchasePage(&root);
    const std::pair<const char*, const char*> labels[] = {
        {"Layer1/PageFrame/Hint", "PURCHASE_HINT_TEXT"},
        {"Layer1/PageFrame/MoneyCaption", "PURCHASE_MONEY_TEXT"},
        {"Layer1/PageFrame/PriceCaption", "PURCHASE_PRICE_TEXT"},
        {"Layer1/PageFrame/PurchaseButton/Label", "BUTTON_BUY_TEXT"},
    };
    for (const auto& [path, key] : labels) WalkSystem(page, path, key);
    // The title bar is found by name wherever it sits in the page. Walk takes a screen and a path
    // below it, hence the step up to the parent.
    Object* bar = page.FindInChildren("Title");
    ASSERT_NE(bar, nullptr);
    for (size_t s = 0; s < data.size(); ++s)
        Walk(*bar->Parent(), "Title", "scenario " + std::to_string(s) + " PURCHASE_TITLE_TEXT",
             data[s]->System().get("PURCHASE_TITLE_TEXT")->messages);
    EXPECT_TRUE(misfits.empty()) << Misfits();

    // The captions do not run into the amounts beside them.
    Object* frame = page.Find("Layer1/PageFrame");
    ASSERT_NE(frame, nullptr);
    // Caption and amount may share an edge, as Overlap does not count touching.
    EXPECT_FALSE(
        Overlap(OnCanvas(*frame->Find("MoneyCaption")), OnCanvas(*frame->Find("MoneyFrame"))));
    EXPECT_FALSE(
        Overlap(OnCanvas(*frame->Find("PriceCaption")), OnCanvas(*frame->Find("PriceFrame"))));
}

TEST_F(TextFitTest, TitleAndScenarioButtonsKeepTheirLabelsOnTheirFace) {
    namespace T = Yorrel::Scene::Title;
    Object& title = T::BuildTitleScreen();
    const std::pair<const char*, const char*> buttons[] = {
        {"SelectScenarioButton", "TITLE_SCENARIO_TEXT"},
        {"LanguageButton", "TITLE_LANGUAGE_TEXT"},
        {"OfficialAdButton", "TITLE_MORE_GAMES_TEXT"},
    };
    for (const auto& [button, key] : buttons) {
        const std::string label = std::string(button) + "/Label";
        WalkSystem(title, label, key);
        // The face of the button picture is its rectangle less the rim.
        EXPECT_TRUE(Inside(OnCanvas(*title.Find(label)), OnCanvas(*title.Find(button)), 12))
            << label;
    }
    Object& choice = T::BuildSelectScenarioCanvas(&title);
    WalkSystem(choice, "Panel/Title", "TITLE_SCENARIO_TEXT");
    WalkSystem(choice, "Panel/CloseButton/Label", "BUTTON_CLOSE_TEXT");
    // The id goes into both the button's name and the text key, so button Scenario1 shows
    // SCENARIO_NAME_1_TEXT. WalkSystem looks in the data of both scenarios, so each file must hold
    // the names of both.
    for (int id : {0, 1}) {
        const std::string button = "Panel/ScenarioButtons/Scenario" + std::to_string(id);
        WalkSystem(choice, button + "/ScenarioNameText",
                   "SCENARIO_NAME_" + std::to_string(id) + "_TEXT");
        // One line, clear of the gloss on the picture's upper third and of the badge.
        Object* name = choice.Find(button + "/ScenarioNameText");
        ASSERT_NE(name, nullptr);
        // With wrapping off, a long name can only shrink to fit; it cannot break into a second
        // line that would reach the gloss.
        EXPECT_FALSE(name->GetComponent<Text>()->style.wrap);
        const Span face = OnCanvas(*choice.Find(button));
        // The top of the name must stay below the upper third, with one unit of slack for
        // rounding: on a face from 0 to 90 the limit is 90 - 30 + 1 = 61.
        EXPECT_LE(OnCanvas(*name).t, face.t - (face.t - face.b) / 3 + 1) << button;
        EXPECT_FALSE(Overlap(OnCanvas(*name), OnCanvas(*choice.Find(button + "/PlayingBadge"))));
    }
    EXPECT_TRUE(misfits.empty()) << Misfits();
}

}  // namespace
