#pragma once
// A steady player for simulations. It plays only through the screen, as a finger would:
// it closes the help and the popups with their close buttons, turns the pages of guest
// events and endings by tapping them, taps every touchable balloon a fixed delay after it
// appears, and when the pot runs empty buys through the stocking page. Now and then it
// reads the diary: at most every half hour of play, while the diary's badge says something
// is new, it opens the diary and reads each new entry. After a food is released it looks
// the catalogue over once. Now and then it reads a guest and one of their complaints in
// the guest book.
#include <string>
#include <utility>
#include <vector>

#include "engine/ref.hpp"

namespace engine {
class Object;
}  // namespace engine

namespace Yorrel::Cli {

class Autoplayer {
public:
    /// `guestBookInterval`: seconds of play between two visits to the guest book.
    explicit Autoplayer(double tapDelay, double guestBookInterval = 3 * 3600.0)
        : _tapDelay(tapDelay),
          _guestBookInterval(guestBookInterval),
          _nextBrowse(guestBookInterval) {}

    /// One look at the screen between frames; at most one tap. `now` is the simulation's
    /// clock in seconds (it runs on while the game's clock is stopped).
    void Act(double now);

    /// What it did since the last call (for the trace).
    std::vector<std::string> TakeNotes();

    /// In the middle of something that takes several taps (a restock, a visit of a page).
    bool Busy() const {
        return _buying != Buying::Idle || _diary != Visit::Idle || _catalogue != Visit::Idle ||
               _browsing != kBrowseIdle;
    }

    /// The next moment after `now` at which something seen gets old enough for a tap (a
    /// balloon's delay, a page's reading time); infinity when nothing is waiting.
    double NextDue(double now) const;

    /// Forget what it was watching (after the app was reopened).
    void Reset();

    /// Endings the player has sat through (each ending scene left by its return button).
    int EndingsShown() const { return _endingsShown; }
    /// Times the diary was opened, and the entries read there.
    int DiaryVisits() const { return _diaryVisits; }
    int DiaryEntriesRead() const { return _diaryEntriesRead; }
    /// Times the catalogue was looked over.
    int CatalogueVisits() const { return _catalogueVisits; }
    /// Visits to the guest book, each ended by its back button.
    int GuestBookVisits() const { return _guestBookVisits; }
    /// Take every reward offer and watch its video to the end (off: offers are left alone).
    void AcceptRewards(bool on) { _acceptRewards = on; }
    int OffersAccepted() const { return _offersAccepted; }

private:
    /// Something on screen that asks for a tap before play goes on.
    bool Dismiss(double now);
    /// The restock through the stocking page, one step per call; false when idle.
    bool Restock(double now);
    bool TapBalloon(double now);
    /// The reward button, its offer and the video, one step per call; false when idle.
    bool TakeReward(double now);
    /// A visit of the diary, one step per call; false when idle.
    bool ReadDiary(double now);
    /// A look at the catalogue after a food release, one step per call; false when idle.
    bool BrowseCatalogue(double now);
    /// Nothing else going on: the pot has food and no restock is under way.
    bool FreeToBrowse() const;
    /// The guest-book visit, one step per call; false when idle.
    bool Browse(double now);
    /// Moves the visit on and starts the reading time of its next step.
    void BrowseStep(int step, double now);
    /// The foods to buy now (at most a full pot), or none when nothing can be paid.
    std::vector<int> ChooseFoods() const;
    void Tap(const engine::Object& target, double now);
    /// Seconds since the object was first seen by the player.
    double Age(engine::Object& o, double now);
    /// The named object on screen, unless it is a close button already pressed.
    engine::Object* Unpressed(const char* name) const;
    void Press(engine::Object& o, double now);

    enum class Buying { Idle, Opening, Choosing, Paying, Leaving };
    bool _acceptRewards = false;
    int _offersAccepted = 0;
    double _tapDelay;
    double _guestBookInterval;
    double _nextTap = 0;
    double _nextGlance = 0;
    std::vector<std::pair<engine::Ref<engine::Object>, double>> _seen;  // object, time first seen
    /// Close buttons already pressed: they stay on screen while their window fades out.
    std::vector<engine::Ref<engine::Object>> _pressed;
    std::vector<std::string> _notes;
    Buying _buying = Buying::Idle;
    double _buyingSince = 0;
    double _nextRestockTry = 0;
    std::vector<int> _wanted;
    int _endingsShown = 0;

    enum class Visit { Idle, Opening, Reading, Leaving };
    Visit _diary = Visit::Idle;
    double _diarySince = 0;
    double _nextDiary = 0;
    int _diaryVisits = 0;
    int _diaryEntriesRead = 0;
    Visit _catalogue = Visit::Idle;
    double _catalogueSince = 0;
    /// Released foods last seen; -1 before the first look.
    int _knownFoods = -1;
    bool _catalogueDue = false;
    bool _catalogueTurned = false;
    int _catalogueVisits = 0;
    enum Browsing {
        kBrowseIdle,
        kBrowseGrid,
        kBrowseDetail,
        kBrowseList,
        kBrowseComplaint,
        kBrowseBack,
        kBrowseLeave,
        kBrowseClosing
    };
    int _browsing = kBrowseIdle;
    double _browsingSince = 0;
    double _browseStarted = 0;
    double _nextBrowse;
    int _browseGuest = 0;
    int _browseGuchi = 0;
    int _guestBookVisits = 0;
};

}  // namespace Yorrel::Cli
