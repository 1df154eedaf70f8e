#pragma once
// Endings. For now no ending is ever due: a departure only ends the story-completion
// business, so the stall goes on.
namespace Yorrel::Scene::Main::Ending {

class EndingManager {
public:
    /// Called by every departure: queues the character's ending when due, else clears
    /// the story-completion flag (for now always the latter).
    static void FinishCharaEnding(int guestId);
    static bool IsEndingGuest(int guestId);
};

}  // namespace Yorrel::Scene::Main::Ending
