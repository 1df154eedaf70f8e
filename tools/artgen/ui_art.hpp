#pragma once
// Interface pictures: buttons, badges, frames, gauges, digits, balloons, the pot and the
// small effects (steam, coin).
#include <string>

#include "foods.hpp"
#include "paint.hpp"

namespace artgen {

enum class MenuIcon { Stock, Catalogue, GuestBook, Diary, Settings };
enum class Arrow { Left, Right, Up, Down };

void DrawLogo(Canvas& c);
/// The program's icon for the desktop (square, any size): a lit lantern on the night.
void DrawAppIcon(Canvas& c);
void DrawMenuButton(Canvas& c, MenuIcon icon);
void DrawRoundButton(Canvas& c, bool pressed);
void DrawWideButton(Canvas& c, bool pressed);
void DrawCloseButton(Canvas& c);
void DrawArrowButton(Canvas& c, Arrow dir);
void DrawUnreadDot(Canvas& c);
void DrawPlayingBadge(Canvas& c);
void DrawCompleteBadge(Canvas& c);
void DrawPopupFrame(Canvas& c);
void DrawPageFrame(Canvas& c);
void DrawTitleBar(Canvas& c);
void DrawCoin(Canvas& c);
void DrawSteam(Canvas& c);
void DrawStockGaugeFrame(Canvas& c);
void DrawStockGaugeFill(Canvas& c);
void DrawMoneyFrame(Canvas& c);
/// A digit 0..9, or ',' or '\\' for the yen sign.
void DrawDigit(Canvas& c, char digit);
void DrawRewardButton(Canvas& c);
void DrawToggleTrack(Canvas& c, bool on);
void DrawToggleDot(Canvas& c, bool on);
void DrawSliderTrack(Canvas& c);
void DrawSliderKnob(Canvas& c);
void DrawTapHint(Canvas& c);
/// The pot with eight compartments (two rows of four) full of broth.
void DrawPot(Canvas& c);

/// Speech balloon by kind 0..6 (6 the important one), or the spoiled one for kind < 0.
void DrawBalloon(Canvas& c, int kind);
/// Title frame of a complaint kind 0..6.
void DrawTitleFrame(Canvas& c, int kind);
/// Speech window of the guest events: the guest's (paper, ink outline) or the keeper's
/// (indigo, amber outline), with a tail at the bottom middle; any size.
void DrawTalkWindow(Canvas& c, bool keeper);
/// Familiarity gauge filled to level 1..4.
void DrawLevelGauge(Canvas& c, int level);
/// Stocking button: the food on a card with its name; the selected look is highlighted.
void DrawStockButton(Canvas& c, FoodShape shape, const std::string& name, int script,
                     bool selected);
/// Stocking card of a food not available yet: dimmed, a padlock, no name.
void DrawLockedStockButton(Canvas& c);
/// Page dot under a paged view; the current page's is amber.
void DrawPageDot(Canvas& c, bool current);

}  // namespace artgen
