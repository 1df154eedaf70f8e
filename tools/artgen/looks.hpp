#pragma once
// The cast's looks: one entry per look number (the number in the picture names), so
// every guest is recognisable at a glance and the same number always gives the same
// picture.
#include <filesystem>
#include <string>
#include <vector>

#include "paint.hpp"

namespace artgen {

enum class Sex { Male, Female };

enum class Hair { Short, Spiky, Bob, Long, Ponytail, Bun, Bald, Messy, TwinTails, Wavy };
enum class Outfit {
    Suit,
    Scrubs,
    Gakuran,
    Hoodie,
    WorkJacket,
    Leather,
    Uniform,
    Cardigan,
    HiVis,
    Kimono,
    ChefCoat,
    Raincoat,
    Sweater,
    Samue,
    Vest,  ///< waistcoat over a shirt
    Coat   ///< long overcoat over a suit
};
enum class Hat { None, Cap, Headband, Beanie, NurseCap, Helmet, Beret, BikeHelmet };
/// Where a character's background scene takes place.
enum class Place {
    Office,
    Hospital,
    School,
    Workshop,
    Stage,
    Street,
    Shop,
    Tatami,
    Room,
    Kitchen,
    Harbour,
    Library
};

struct Look {
    Rgb skin;
    Rgb hair;
    Hair hairStyle = Hair::Short;
    Outfit outfit = Outfit::Suit;
    Rgb cloth;
    Rgb accent;
    Hat hat = Hat::None;
    Rgb hatColor;
    bool glasses = false;
    bool beard = false;
    bool mustache = false;
    bool earrings = false;
    bool headphones = false;
    bool scarf = false;
    // Things of the trade.
    bool apron = false;
    bool pencil = false;    ///< behind the ear
    bool loupe = false;     ///< an eyepiece clipped over the glasses
    bool bagStrap = false;  ///< a courier bag's strap across the chest
    bool badge = false;     ///< a company name badge on the chest
    bool paint = false;     ///< paint spots on the hat
    Sex sex = Sex::Male;
    double age = 0.3;     ///< 0 young .. 1 old: wrinkles
    double faceWide = 1;  ///< horizontal scale of the head
    Place place = Place::Room;
    Rgb backdrop;  ///< colour of the icon and cell backgrounds
};

/// The look of a look number: an entry of the loaded cast when it has one; otherwise 0 is
/// the keeper, 1..10 and 21..26 the standard cast, and other numbers get a look derived
/// from the number.
Look LookFor(int number);

/// Reads the cast file (tools/artgen/cast.json): one entry per look number with the age in
/// years, sex, skin, hair, clothes and the things of the trade that the character's profile
/// describes. Returns the problems found, one line each; the cast is used only when there
/// are none.
std::vector<std::string> LoadCast(const std::filesystem::path& file);

}  // namespace artgen
