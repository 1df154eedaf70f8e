/*
 * Builds the list of pictures to paint, each with a path, a pixel size, a short purpose and a
 * function that draws it. BuildCatalog walks the character, food and still tables it is given,
 * adds the fixed interface art, and returns everything in the order added. Nothing is painted
 * while the list is built; the stored functions do that later, when called with a canvas. The
 * helpers above it combine figures and foods into icons, cards and plates, using drawing functions
 * from the other headers. A path added twice keeps its first entry, so earlier sections win.
 */
#include "catalog.hpp"

#include <cmath>
#include <cstdio>
#include <set>

#include "ad_art.hpp"
#include "diary_art.hpp"
#include "figure.hpp"
#include "fonts.hpp"
#include "foods.hpp"
#include "looks.hpp"
#include "reward_art.hpp"
#include "scenery.hpp"
#include "ui_art.hpp"

namespace artgen {
namespace {

// Pads to two digits for file names: 7 gives "07", while 123 stays "123". The buffer has room for
// any 32-bit int with its sign.
std::string Two(int v) {
    char buf[16];
    std::snprintf(buf, sizeof buf, "%02d", v);
    return buf;
}

// These prefixes are plain character pointers, and two of those cannot be joined with +. That is
// why the calls below wrap either the prefix in std::string or the rest of the name in
// parentheses, so that one side is a string.
const char* kChara = "Common/Textures/chara/";
const char* kOden = "Common/Textures/oden/";
const char* kUi = "Common/Textures/ui/";
const char* kBalloon = "Common/Textures/balloon/";
const char* kBg = "Common/Textures/bg/";

// Stocking buttons are numbered by sprite, not by food id; entry i is the sprite of food i.
constexpr int kSpriteOfFood[19] = {0,  1,  2,  3, 10, 11, 12, 4,  5, 6,
                                   13, 14, 15, 7, 8,  9,  16, 17, 18};

// Collects pictures in the order they are added and drops repeated paths.
class Builder {
public:
    void Add(std::string path, int w, int h, std::string purpose,
             std::function<void(Canvas&)> draw) {
        // The set stores its own copy of the path, so moving the path into the list below is still
        // possible. A repeat is dropped silently, with its size, purpose and drawing function.
        if (!seen_.insert(path).second) return;  // the data may name a picture twice
        list_.push_back({std::move(path), w, h, std::move(purpose), std::move(draw)});
    }
    // Moves the list out, so call it once, after the last Add. The set of seen paths stays behind.
    std::vector<Picture> Take() { return std::move(list_); }

private:
    std::set<std::string> seen_;
    std::vector<Picture> list_;
};

// A point (u, v) of the figure lands at (x + scale × u, y + scale × v). Save and restore keep this
// transform from leaking into the caller's later drawing.
void FigureInto(cairo_t* cr, const Look& look, int level, double x, double y, double scale) {
    cairo_save(cr);
    cairo_translate(cr, x, y);
    cairo_scale(cr, scale, scale);
    DrawFigure(cr, look, level);
    cairo_restore(cr);
}

void DrawIcon(Canvas& c, const Look& look, int level) {
    cairo_t* cr = c.cr();
    // The layout is worked out for 128 pixels and scaled by s. The value cx serves as both x and y
    // of the centre, so the icon is expected to be square.
    double s = c.width() / 128.0, cx = 64 * s, r = 60 * s;
    cairo_save(cr);
    cairo_arc(cr, cx, cx, r, 0, 2 * M_PI);
    cairo_clip(cr);
    cairo_pattern_t* p = cairo_pattern_create_radial(cx, cx * 0.8, 4, cx, cx, r);
    Rgb in = Shade(look.backdrop, 0.35), out = Shade(look.backdrop, -0.15);
    cairo_pattern_add_color_stop_rgb(p, 0, in.r, in.g, in.b);
    cairo_pattern_add_color_stop_rgb(p, 1, out.r, out.g, out.b);
    cairo_set_source(cr, p);
    cairo_paint(cr);
    // The context holds its own reference to the pattern once it is set as the source, so
    // releasing this one is correct and avoids a leak.
    cairo_pattern_destroy(p);
    // The offsets are chosen so that point (130, 150) of the figure lands at (64, 74) of a
    // 128-pixel icon. 130 is the middle of the 260-wide figure.
    FigureInto(cr, look, level, cx - 130 * 0.56 * s, 74 * s - 150 * 0.56 * s, 0.56 * s);
    // Ends the circular clip before the ring is drawn. At 128 pixels the ring covers radii 55.5 to
    // 60.5, so the clip at 60 would shave its outer edge.
    cairo_restore(cr);
    cairo_arc(cr, cx, cx, r - 2 * s, 0, 2 * M_PI);
    cairo_set_line_width(cr, 5 * s);
    SetColor(cr, Hex(0xFFF6E4));
    // Keeps the circle so that the thin dark line can be stroked along the middle of the wide
    // cream one.
    cairo_stroke_preserve(cr);
    cairo_set_line_width(cr, 1.5 * s);
    SetColor(cr, Hex(0x4A2C18));
    cairo_stroke(cr);
}

// The card is split into back and frame so that callers can paint a figure between them. Both use
// the same rounded rectangle, inset by 6 with corners of 20, and the clips in the cell functions
// repeat those numbers; change them together.
void CardBack(cairo_t* cr, double w, double h, const Rgb& color) {
    RoundedRect(cr, 6, 6, w - 12, h - 12, 20);
    VerticalGradient(cr, 6, h - 6, Shade(color, 0.35), Shade(color, -0.1));
    cairo_fill(cr);
}

// The 8-wide stroke covers 4 units on each side of the edge, from 2 to 10 in from the canvas
// border, and so hides the cut edge of whatever was clipped to the card.
void CardFrame(cairo_t* cr, double w, double h) {
    RoundedRect(cr, 6, 6, w - 12, h - 12, 20);
    cairo_set_line_width(cr, 8);
    SetColor(cr, Hex(0x8A5530));
    cairo_stroke_preserve(cr);
    cairo_set_line_width(cr, 2);
    SetColor(cr, Hex(0x4A2C18));
    cairo_stroke(cr);
}

void DrawCell(Canvas& c, const Look& look) {
    cairo_t* cr = c.cr();
    double w = c.width(), h = c.height();
    CardBack(cr, w, h, look.backdrop);
    cairo_save(cr);
    RoundedRect(cr, 6, 6, w - 12, h - 12, 20);
    cairo_clip(cr);
    // On a 200-wide cell the figure at 0.7 is 182 wide and starts at 100 - 91 = 9. Its 294 height
    // from y = 28 runs past the 260-high card, and the clip cuts off the lower part.
    FigureInto(cr, look, 2, w / 2 - 130 * 0.7, 28, 0.7);
    cairo_restore(cr);
    CardFrame(cr, w, h);
}

void DrawSilhouetteCell(Canvas& c) {
    cairo_t* cr = c.cr();
    double w = c.width(), h = c.height();
    CardBack(cr, w, h, Hex(0x8A8D94));
    cairo_save(cr);
    RoundedRect(cr, 6, 6, w - 12, h - 12, 20);
    cairo_clip(cr);
    // Same offset and scale as in DrawCell, so an unknown guest stands where a known one would.
    // The clip was set before this transform and does not move with it.
    cairo_translate(cr, w / 2 - 130 * 0.7, 28);
    cairo_scale(cr, 0.7, 0.7);
    DrawSilhouette(cr, Hex(0x45474C));
    cairo_restore(cr);
    CardFrame(cr, w, h);
}

// Measures are fractions of the width alone, so the picture is expected to be square.
void DrawCatalogueFood(Canvas& c, FoodShape shape) {
    cairo_t* cr = c.cr();
    double w = c.width();
    // A round plate with a blue rim and a dab of mustard.
    SoftEllipseShadow(cr, w / 2, w * 0.7, w * 0.46, w * 0.16, 0.35);
    // The circle is traced under a squashing scale to make an ellipse, and the scale is undone
    // before painting. The path survives the restore, and the outline is then drawn with an
    // unscaled pen, so its width stays even all round.
    cairo_save(cr);
    cairo_translate(cr, w / 2, w * 0.66);
    cairo_scale(cr, w * 0.45, w * 0.17);
    cairo_arc(cr, 0, 0, 1, 0, 2 * M_PI);
    cairo_restore(cr);
    // The shading range is the plate's own extent: 0.66 - 0.17 = 0.49 to 0.66 + 0.17 = 0.83 of the
    // width.
    FillShaded(cr, Hex(0xF6F3EC), Hex(0x6A7080), 3, w * 0.49, w * 0.83, 0.05);
    cairo_save(cr);
    cairo_translate(cr, w / 2, w * 0.66);
    cairo_scale(cr, w * 0.38, w * 0.13);
    cairo_arc(cr, 0, 0, 1, 0, 2 * M_PI);
    cairo_restore(cr);
    cairo_set_line_width(cr, 4);
    SetColor(cr, Hex(0x3E6FA8));
    cairo_stroke(cr);
    cairo_save(cr);
    cairo_translate(cr, w * 0.78, w * 0.7);
    cairo_scale(cr, 1, 0.5);
    cairo_arc(cr, 0, 0, w * 0.04, 0, 2 * M_PI);
    cairo_restore(cr);
    FillOutlined(cr, Hex(0xE8C42A), Hex(0x8A6A10), 2);
    cairo_save(cr);
    cairo_translate(cr, w * 0.1, w * 0.02);
    // Foods are drawn in a 200-unit box. On a 320-pixel picture the scale is 256 / 200 = 1.28,
    // which leaves a margin of 32 on either side.
    cairo_scale(cr, w * 0.8 / 200, w * 0.8 / 200);
    DrawFood(cr, shape, false);
    cairo_restore(cr);
}

void DrawFavouriteIcon(Canvas& c, FoodShape shape) {
    cairo_t* cr = c.cr();
    double w = c.width(), r = w / 2 - 3;
    cairo_arc(cr, w / 2, w / 2, r, 0, 2 * M_PI);
    FillShaded(cr, Hex(0xFFF1D6), Hex(0x8A5530), 3, 0, w, 0.1);
    cairo_save(cr);
    cairo_translate(cr, w * 0.12, w * 0.1);
    // Fits the 200-unit food box into 76% of the icon: at 96 pixels that is about 73, from 0.12 to
    // 0.88 of the width, inside the disc's rim at its widest.
    cairo_scale(cr, w * 0.76 / 200, w * 0.76 / 200);
    DrawFood(cr, shape, false);
    cairo_restore(cr);
}

void DrawPotFood(Canvas& c, FoodShape shape, bool soaked) {
    cairo_t* cr = c.cr();
    // Stretches the 200-unit food box over the whole canvas, 0.64 at 128 pixels. The scale is left
    // in place, as nothing is drawn after the food.
    cairo_scale(cr, c.width() / 200.0, c.height() / 200.0);
    DrawFood(cr, shape, soaked);
}

}  // namespace

// The order is a contract: BuildCatalog uses the position in this list to pick both the food name
// and the script, and takes position 4, English, to choose food shapes. The list is built on the
// first call and shared afterwards.
const std::vector<std::string>& LanguageFolders() {
    static const std::vector<std::string> langs = {"Jp", "Cn", "Tw", "Kr", "En"};
    return langs;
}

// The drawing functions run after this returns, so they capture looks, shapes, names and numbers
// by value. Neither the tables passed in nor the loop variables need to outlive the call.
std::vector<Picture> BuildCatalog(const MasterArt& art) {
    Builder b;
    // Indexed by mood level, which starts at 1, so entry 0 is an unused blank.
    const char* kLevelWord[5] = {"", "guarded, tired", "neutral", "relaxed", "warm, smiling"};

    // --- Characters.
    bool haveReview = false;
    // The main scenario comes first, so where both name the same picture, its version is the one
    // kept.
    for (const ScenarioPictures* sp : {&art.main, &art.additional}) {
        for (const auto& ch : sp->characters) {
            Look look = LookFor(ch.look);
            std::string who = "guest " + Two(ch.look);
            for (size_t i = 0; i < ch.standing.size() && i < 4; ++i) {
                int level = static_cast<int>(i) + 1;
                // An empty name is skipped without shifting the others, because the level comes
                // from the position: names for entries 0 and 2 only give moods 1 and 3. At most
                // four entries are read, which also keeps the index inside kLevelWord.
                if (ch.standing[i].empty()) continue;
                if (ch.standing[i] == "ch1_06_01") haveReview = true;
                b.Add(kChara + ch.standing[i], 260, 420,
                      who + " seated behind the counter, mood " + std::to_string(level) + " (" +
                          kLevelWord[level] + "), transparent",
                      [look, level](Canvas& c) { DrawFigure(c.cr(), look, level); });
            }
            for (size_t i = 0; i < ch.backgrounds.size() && i < 4; ++i) {
                int level = static_cast<int>(i) + 1;
                if (ch.backgrounds[i].empty()) continue;
                b.Add(kChara + ch.backgrounds[i], 600, 400,
                      who + " in their own place, mood " + std::to_string(level) + " (guest book)",
                      [look, level](Canvas& c) { DrawGuestScene(c, look, level); });
            }
            if (!ch.icon.empty())
                b.Add(kChara + ch.icon, 128, 128, who + " round icon (diary)",
                      [look](Canvas& c) { DrawIcon(c, look, 3); });
            if (!ch.cell.empty())
                b.Add(kChara + ch.cell, 200, 260, who + " guest-book cell card",
                      [look](Canvas& c) { DrawCell(c, look); });
        }
    }
    // Added only when neither scenario lists this picture as a standing one. Look 6 is used
    // whatever the tables contain.
    if (!haveReview) {
        Look six = LookFor(6);
        b.Add(std::string(kChara) + "ch1_06_01", 260, 420,
              "review picture before clearing (guest 06, mood 1)",
              [six](Canvas& c) { DrawFigure(c.cr(), six, 1); });
    }
    b.Add(std::string(kChara) + "ch5_00", 200, 260,
          "cell of a guest not met yet: dark silhouette with a question mark", DrawSilhouetteCell);
    b.Add(std::string(kChara) + "ch4_00", 128, 128, "the keeper's round icon (diary)",
          [](Canvas& c) { DrawIcon(c, LookFor(0), 4); });
    b.Add(std::string(kChara) + "ch3_00", 260, 420,
          "review picture after clearing: the keeper beaming, confetti", DrawClearedKeeper);

    // --- Foods.
    // The standard eighteen always, plus any further food the data lists.
    std::set<int> foodIds;
    // Ids 1 to 18 are always present, so a table with few or no foods still yields a full set. Ids
    // beyond that get the pot, plate and favourite pictures below, but no stocking buttons.
    for (int i = 1; i <= 18; ++i) foodIds.insert(i);
    for (const auto& [id, names] : art.foods) foodIds.insert(id);
    // A food absent from the table yields an empty name instead of failing. The lang index follows
    // the order of LanguageFolders.
    auto nameOf = [&](int id, int lang) -> std::string {
        auto it = art.foods.find(id);
        return it == art.foods.end() ? std::string() : it->second[lang];
    };
    for (int id : foodIds) {
        // The shape is chosen from the id and the English name in every case, so it does not vary
        // with the language being built.
        FoodShape shape = ShapeFor(id, nameOf(id, 4));
        std::string n = Two(id), what = "food " + n;
        b.Add(kOden + ("od1_" + n + "_01"), 128, 128,
              what + " in the pot, fresh (transparent, over the broth)",
              [shape](Canvas& c) { DrawPotFood(c, shape, false); });
        b.Add(kOden + ("od1_" + n + "_02"), 128, 128, what + " in the pot, sinking into the broth",
              [shape](Canvas& c) { DrawPotFood(c, shape, true); });
        b.Add(kOden + ("od2_01_" + n), 320, 320, what + " on a plate (catalogue, discovery popup)",
              [shape](Canvas& c) { DrawCatalogueFood(c, shape); });
        b.Add(kOden + ("od3_" + n), 96, 96, what + " round favourite-food icon (guest book)",
              [shape](Canvas& c) { DrawFavouriteIcon(c, shape); });
    }
    // Runs parallel to LanguageFolders, so a new language needs an entry in both. The English
    // folder uses the Japanese script value.
    const int scripts[5] = {static_cast<int>(Script::Japanese),
                            static_cast<int>(Script::SimplifiedChinese),
                            static_cast<int>(Script::TraditionalChinese),
                            static_cast<int>(Script::Korean), static_cast<int>(Script::Japanese)};
    for (size_t li = 0; li < LanguageFolders().size(); ++li) {
        const std::string& lang = LanguageFolders()[li];
        // Stops at 18 because kSpriteOfFood has entries only up to that id.
        for (int id = 1; id <= 18; ++id) {
            // The file is numbered by sprite but shows the food's own shape and name: food 4 is
            // written as sprite 10, and food 7 as sprite 04.
            int sprite = kSpriteOfFood[id];
            FoodShape shape = ShapeFor(id, nameOf(id, 4));
            std::string name = nameOf(id, static_cast<int>(li)), n = Two(sprite);
            int script = scripts[li];
            std::string base = lang + "/Textures/oden/";
            b.Add(base + "od0_01_" + n, 200, 200,
                  "stocking button of food " + Two(id) + " (sprite " + n +
                      "), selected, with its name",
                  [shape, name, script](Canvas& c) {
                      DrawStockButton(c, shape, name, script, true);
                  });
            b.Add(base + "od0_02_" + n, 200, 200,
                  "stocking button of food " + Two(id) + " (sprite " + n + "), not selected",
                  [shape, name, script](Canvas& c) {
                      DrawStockButton(c, shape, name, script, false);
                  });
        }
        // The gauge is drawn from the level alone, so the language folders receive the same four
        // pictures under different paths.
        for (int level = 1; level <= 4; ++level)
            b.Add(lang + "/Textures/system/level_" + Two(level), 180, 44,
                  "familiarity gauge filled to level " + std::to_string(level),
                  [level](Canvas& c) { DrawLevelGauge(c, level); });
    }
    b.Add(std::string(kOden) + "pot", 600, 330,
          "the pot: 2 rows x 4 compartments of broth (slot centres in docs/art.md)", DrawPot);
    b.Add(std::string(kOden) + "steam", 128, 128, "one soft steam puff rising from the pot",
          DrawSteam);

    // --- Balloons.
    const char* kinds[7] = {"light", "love", "work", "home", "world", "myself", "important"};
    // The loop index is both the file number and the kind passed to the drawing function, so the
    // order of kinds must match the one DrawBalloon and DrawTitleFrame use.
    for (int k = 0; k < 7; ++k) {
        b.Add(kBalloon + ("balloon" + Two(k)), 240, 176,
              std::string("complaint balloon, kind ") + kinds[k] + ", room for three lines",
              [k](Canvas& c) { DrawBalloon(c, k); });
    }
    // Kind -1 selects the spoiled look, outside the 0 to 6 of the ordinary kinds.
    b.Add(std::string(kBalloon) + "balloonxx", 240, 176,
          "spoiled balloon: grey, stale spots, a crack", [](Canvas& c) { DrawBalloon(c, -1); });
    for (int k = 0; k < 7; ++k)
        b.Add(kBalloon + ("textindex" + Two(k)), 300, 56,
              std::string("complaint title frame, kind ") + kinds[k] + ", emblem at the left",
              [k](Canvas& c) { DrawTitleFrame(c, k); });

    // --- Backgrounds and stills.
    b.Add(std::string(kBg) + "main_bg", 720, 1280,
          "the stall at night from the keeper's side (layout in docs/art.md)", DrawMainBackground);
    b.Add(std::string(kBg) + "title_bg", 720, 1280,
          "title: the lit stall across a night street, room for logo and prompt",
          DrawTitleBackground);
    b.Add(std::string(kBg) + "bg04_01", 720, 1280,
          "calm dark backdrop with warm lights behind story texts", DrawEndingBackdrop);

    // --- What the desktop's ad network shows, and the maker's own banner.
    const std::string kAds = "Common/Textures/ads/";
    // The canvas sizes in this group belong to the layouts. The banner's texts sit at a fixed x
    // while its button follows the right edge, so another width would pull them apart.
    b.Add(kAds + "banner", 640, 100, "ad banner strip: a made-up tea house", DrawAdBanner);
    b.Add(kAds + "interstitial", 600, 1000, "full-screen ad card: a made-up garden puzzle app",
          DrawAdInterstitial);
    b.Add(kAds + "video", 720, 960,
          "rewarded video still: paper boat on a river at dusk, play mark", DrawAdVideo);
    b.Add(kAds + "mrec", 600, 500, "medium rectangle ad: a made-up bakery", DrawAdMRec);
    b.Add(kAds + "house_banner", 600, 500,
          "the maker's own banner: three lanterns, more games, store button", DrawHouseBanner);
    for (const ScenarioPictures* sp : {&art.main, &art.additional})
        for (const auto& [number, look] : sp->stills) {
            // Copied into plain variables because a lambda cannot portably capture structured
            // bindings before C++20.
            int n = number, who = look;
            // A look number above 0 names the guest in the still; 0 means the stall with the
            // keeper alone.
            std::string purpose = "ending still " + Two(n) +
                                  (who > 0 ? ", guest " + Two(who) + " at dawn by the stall"
                                           : ", the stall and the keeper");
            b.Add(kBg + ("ending" + Two(n)), 720, 720, purpose,
                  [n, who](Canvas& c) { DrawEndingStill(c, n, who); });
        }

    // --- Interface.
    b.Add(std::string(kUi) + "logo", 560, 240, "the stall's sign: lantern and name", DrawLogo);
    struct Menu {
        const char* name;
        MenuIcon icon;
        const char* what;
    };
    const Menu menus[] = {
        {"btn_menu_stock", MenuIcon::Stock, "menu: food stocking (basket of oden)"},
        {"btn_menu_catalogue", MenuIcon::Catalogue, "menu: oden catalogue (red book)"},
        {"btn_menu_guestbook", MenuIcon::GuestBook, "menu: guest book (blue book with a face)"},
        {"btn_menu_diary", MenuIcon::Diary, "menu: diary (notebook and pencil)"},
        {"btn_menu_settings", MenuIcon::Settings, "menu: settings (gear)"}};
    for (const auto& m : menus) {
        // Copies just the icon, as the lambda outlives the local menu array.
        MenuIcon icon = m.icon;
        b.Add(kUi + std::string(m.name), 128, 128, m.what,
              [icon](Canvas& c) { DrawMenuButton(c, icon); });
    }
    b.Add(std::string(kUi) + "btn_round_normal", 120, 120, "generic round button",
          [](Canvas& c) { DrawRoundButton(c, false); });
    b.Add(std::string(kUi) + "btn_round_pressed", 120, 120, "generic round button, pressed",
          [](Canvas& c) { DrawRoundButton(c, true); });
    b.Add(std::string(kUi) + "btn_wide_normal", 360, 112, "wide button for a text label",
          [](Canvas& c) { DrawWideButton(c, false); });
    b.Add(std::string(kUi) + "btn_wide_pressed", 360, 112, "wide button, pressed",
          [](Canvas& c) { DrawWideButton(c, true); });
    b.Add(std::string(kUi) + "btn_close", 88, 88, "close button with a cross", DrawCloseButton);
    const std::pair<const char*, Arrow> arrows[] = {{"arrow_left", Arrow::Left},
                                                    {"arrow_right", Arrow::Right},
                                                    {"arrow_up", Arrow::Up},
                                                    {"arrow_down", Arrow::Down}};
    // Adding 6 to the name skips "arrow_", so "arrow_left" is described as "left". A name with
    // another prefix would need another offset.
    for (const auto& [name, dir] : arrows) {
        Arrow d = dir;
        b.Add(kUi + std::string(name), 88, 88, std::string("arrow button, ") + (name + 6),
              [d](Canvas& c) { DrawArrowButton(c, d); });
    }
    b.Add(std::string(kUi) + "food_locked", 200, 200,
          "stocking button of a food not available yet (padlock, no name)", DrawLockedStockButton);
    b.Add(std::string(kUi) + "page_dot_on", 36, 36,
          "page dot of a paged view, current page (amber)",
          [](Canvas& c) { DrawPageDot(c, true); });
    b.Add(std::string(kUi) + "page_dot_off", 36, 36, "page dot of a paged view, other pages",
          [](Canvas& c) { DrawPageDot(c, false); });
    b.Add(std::string(kUi) + "badge_new", 40, 40, "red unread dot", DrawUnreadDot);
    b.Add(std::string(kUi) + "badge_playing", 132, 52, "scenario being played (green, play mark)",
          DrawPlayingBadge);
    b.Add(std::string(kUi) + "badge_complete", 88, 88,
          "guest story completed (gold rosette with a tick)", DrawCompleteBadge);
    b.Add(std::string(kUi) + "popup_frame", 640, 720,
          "popup: wooden frame, paper inside, red heading band at the top", DrawPopupFrame);
    b.Add(std::string(kUi) + "talk_guest", 340, 164,
          "guest's speech window over its seat (entrance, farewell), tail down",
          [](Canvas& c) { DrawTalkWindow(c, false); });
    b.Add(std::string(kUi) + "talk_oyaji", 400, 124,
          "keeper's speech window (the bill), indigo, tail down",
          [](Canvas& c) { DrawTalkWindow(c, true); });
    // The wide windows use the same drawing function as the small ones, and the canvas size makes
    // the difference. The flag picks the speaker: true for the keeper, false for a guest.
    b.Add(std::string(kUi) + "talk_guest_wide", 660, 224,
          "guest's speech window of conversations and advice",
          [](Canvas& c) { DrawTalkWindow(c, false); });
    b.Add(std::string(kUi) + "talk_oyaji_wide", 660, 204,
          "keeper's speech window of conversations and advice",
          [](Canvas& c) { DrawTalkWindow(c, true); });
    b.Add(std::string(kUi) + "page_frame", 700, 1040, "menu page: wooden frame, paper inside",
          DrawPageFrame);
    b.Add(std::string(kUi) + "titlebar", 720, 128,
          "sliding page title bar: wood with an indigo name plate", DrawTitleBar);
    b.Add(std::string(kUi) + "coin", 72, 72, "flying coin", DrawCoin);
    // The fill is 400 by 34 in a frame of 420 by 52, so offsets of 10 and 9 leave equal margins on
    // opposite sides. Resize the two together.
    b.Add(std::string(kUi) + "gauge_frame", 420, 52,
          "stock gauge frame (the fill sits 10 px in from the left, 9 px from the top)",
          DrawStockGaugeFrame);
    b.Add(std::string(kUi) + "gauge_fill", 400, 34, "stock gauge fill, red to amber",
          DrawStockGaugeFill);
    b.Add(std::string(kUi) + "money_frame", 340, 84, "money display frame with a coin at the left",
          DrawMoneyFrame);
    // The character is built from the loop number and captured by value; digit 7 becomes "digit_7"
    // and is drawn from '7'.
    for (int d = 0; d <= 9; ++d) {
        char ch = static_cast<char>('0' + d);
        b.Add(kUi + ("digit_" + std::to_string(d)), 44, 60, std::string("digit ") + ch,
              [ch](Canvas& c) { DrawDigit(c, ch); });
    }
    // Half as wide as a digit but just as high, so that it lines up in the same row.
    b.Add(std::string(kUi) + "digit_comma", 22, 60, "thousands comma for the digit row",
          [](Canvas& c) { DrawDigit(c, ','); });
    // The yen sign is requested with a backslash character, so DrawDigit's handling of that
    // character must stay in step with this call.
    b.Add(std::string(kUi) + "digit_yen", 44, 60, "yen sign for the digit row",
          [](Canvas& c) { DrawDigit(c, '\\'); });
    b.Add(std::string(kUi) + "btn_reward", 168, 168, "reward button: watch a video for a fever",
          DrawRewardButton);
    const std::string kReward = "Common/Textures/reward/";
    b.Add(kReward + "reward_dialog", 600, 640,
          "reward offer dialog: paper card in a lacquered frame, lanterns, play mark",
          DrawRewardDialog);
    b.Add(kReward + "fever_banner", 640, 150, "fever banner: red festival ribbon, gold edges",
          DrawFeverBanner);
    b.Add(kReward + "fever_money", 520, 100, "fever tip strip: gold ribbon, a coin at each end",
          DrawFeverMoney);
    // The track and the knob are separate pictures, each in an on and an off version, so a switch
    // can place the knob itself.
    b.Add(std::string(kUi) + "toggle_on", 132, 64, "switch track, on (amber)",
          [](Canvas& c) { DrawToggleTrack(c, true); });
    b.Add(std::string(kUi) + "toggle_off", 132, 64, "switch track, off (grey)",
          [](Canvas& c) { DrawToggleTrack(c, false); });
    b.Add(std::string(kUi) + "toggle_dot_on", 56, 56, "switch knob, on",
          [](Canvas& c) { DrawToggleDot(c, true); });
    b.Add(std::string(kUi) + "toggle_dot_off", 56, 56, "switch knob, off",
          [](Canvas& c) { DrawToggleDot(c, false); });
    b.Add(std::string(kUi) + "slider_track", 420, 28, "slider track", DrawSliderTrack);
    b.Add(std::string(kUi) + "slider_knob", 60, 60, "slider knob", DrawSliderKnob);
    b.Add(std::string(kUi) + "tap_hint", 128, 128,
          "tap hint for the start prompt (finger and ripples)", DrawTapHint);
    b.Add(std::string(kUi) + "diary_slot", 580, 112,
          "diary line: ruled notebook strip, red margin after the icon", DrawDiarySlot);
    b.Add(std::string(kUi) + "label_new", 76, 36, "NEW tag of an unread diary entry", DrawNewLabel);
    b.Add(std::string(kUi) + "catalogue_card", 600, 820,
          "oden catalogue page: paper card, warm disc behind the food, rule under the name",
          DrawCatalogueCard);
    // Hands over the list and leaves the builder empty, so this has to remain the last step.
    return b.Take();
}

}  // namespace artgen
