#pragma once
// Pictures of a simulated evening: the first time each notable screen is up (the stall
// with three guests and balloons, a discovery popup, a farewell conversation, the stocking
// page, the guest book's grid, a guest's complaints and one complaint, an ending, the title
// after the last ending, the diary with an entry open, the catalogue, a review prompt, the
// reward button, its offer and a fever), one frame of it is drawn and saved. Once the run is
// over, the settings page with its two panels (and the review prompt, unless the run brought
// one up) are opened and taken too.
#include <filesystem>
#include <map>
#include <string>

namespace Yorrel::Cli {

class SimPictures {
public:
    explicit SimPictures(std::filesystem::path folder) : _folder(std::move(folder)) {}

    /// Looks at the screen after a frame: the path the next frame is to be saved to, when
    /// a picture is due, else "". The frame itself is stepped by the caller as usual, so a
    /// run with pictures plays exactly as one without.
    std::string Due(double now);
    /// The picture of `screen` has been saved.
    bool Taken(const std::string& screen) const;
    /// The path of a picture taken outside Due (marked taken).
    std::string PathOf(const std::string& screen);

private:
    std::filesystem::path _folder;
    std::map<std::string, double> _since;  // screen -> when it was first seen up
    std::map<std::string, bool> _taken;
};

}  // namespace Yorrel::Cli
