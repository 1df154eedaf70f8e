#pragma once
// The cast's looks: one entry per look number (the number in the picture names), so
// every guest is recognisable at a glance and the same number always gives the same
// picture.
#include "paint.hpp"

namespace artgen {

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
    Samue
};
enum class Hat { None, Cap, Headband, Beanie, NurseCap, Helmet, Beret };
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
    double age = 0.3;     ///< 0 young .. 1 old: wrinkles
    double faceWide = 1;  ///< horizontal scale of the head
    Place place = Place::Room;
    Rgb backdrop;  ///< colour of the icon and cell backgrounds
};

/// The look of a look number: 0 is the keeper, 1..10 the main cast, 21..26 the additional
/// cast; other numbers get a look derived from the number.
Look LookFor(int number);

}  // namespace artgen
