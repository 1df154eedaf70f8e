/*
 * Renders the samples of one or more simulated runs as a single HTML page with inline SVG, and
 * writes it to disk. SimPage is the centre: it merges the runs' character names, prints a table,
 * passes each run through Line into the Chart objects and leaves arrivals and endings to Timeline.
 * A run's index in the vector picks its colour throughout, so the table row, lines and marks of
 * one seed match. The page is built in memory as a string; WriteSimPage alone touches the file
 * system.
 */
#include "cli/sim_page.hpp"

#include <algorithm>
#include <cmath>
#include <cstdio>
#include <filesystem>
#include <fstream>
#include <set>
#include <sstream>

#include "cli/sim_command.hpp"
#include "cli/sim_record.hpp"

namespace Yorrel::Cli {
namespace {

/// Lines of one seed keep at most this many points: the page stays small.
constexpr size_t kMaxPoints = 120;
const char* const kColours[] = {"#c0392b", "#2471a3", "#229954", "#d68910", "#7d3c98",
                                "#17a589", "#a04000", "#2e4053", "#cb4335", "#5dade2"};

// The index wraps around: with ten colours, runs 0 and 10 are drawn alike.
const char* Colour(size_t i) { return kColours[i % std::size(kColours)]; }

// Meant for element text only: quotes pass through unchanged, so the result must not be put inside
// an attribute value.
std::string Escape(const std::string& s) {
    std::string out;
    for (char c : s) {
        if (c == '<')
            out += "&lt;";
        else if (c == '>')
            out += "&gt;";
        else if (c == '&')
            out += "&amp;";
        else
            out += c;
    }
    return out;
}

// Fixed notation with one decimal, for grid lines and marks; the plotted lines use the shorter Px
// instead.
std::string Num(double v) {
    char buf[32];
    std::snprintf(buf, sizeof buf, "%.1f", v);
    return buf;
}

/// Whole pixels: the lines make most of the page.
std::string Px(double v) { return std::to_string(std::lround(v)); }

/// A step of 1, 2 or 5 × 10^n that cuts `span` into about five ticks.
double TickStep(double span) {
    // A span of zero or less has no usable logarithm, and a step of 0 would keep the callers' tick
    // loops from ever ending.
    if (span <= 0) return 1;
    // For a span of 24, raw is 4.8 and p is 1; 1 and 2 are too small, so the step is 5 and the
    // ticks fall at 0, 5, 10, 15 and 20.
    const double raw = span / 5;
    const double p = std::pow(10.0, std::floor(std::log10(raw)));
    for (double m : {1.0, 2.0, 5.0})
        if (raw <= m * p) return m * p;
    // Reached when raw lies between 5p and 10p: a span of 3 gives raw 0.6 and p 0.1, hence a step
    // of 1.
    return 10 * p;
}

// Shortens tick values to fit the margin: 5000 stays "5000", 20000 becomes "20k" and 2000000
// becomes "2M". The six significant digits of %g also hide the rounding error that the tick loops
// gather by repeated addition.
std::string Label(double v) {
    char buf[32];
    if (std::fabs(v) >= 1e6)
        std::snprintf(buf, sizeof buf, "%gM", v / 1e6);
    else if (std::fabs(v) >= 1e4)
        std::snprintf(buf, sizeof buf, "%gk", v / 1e3);
    else
        std::snprintf(buf, sizeof buf, "%g", v);
    return buf;
}

struct Series {
    std::string colour;
    // Pairs of hours and value, joined by the polyline in the order stored.
    std::vector<std::pair<double, double>> points;
};

/// A line chart with axes; x in hours.
class Chart {
public:
    Chart(std::string title, std::string yName, int width = 640, int height = 260)
        : _title(std::move(title)), _yName(std::move(yName)), _w(width), _h(height) {}

    // Widens the axis ranges before the series is moved away. Both maxima start at 0 and only grow
    // here, so the lines of all runs share one scale.
    void Add(Series s) {
        for (const auto& [x, y] : s.points) {
            _xMax = std::max(_xMax, x);
            _yMax = std::max(_yMax, y);
        }
        _series.push_back(std::move(s));
    }
    // Call it before Add: a later Add can still widen the range, whereas calling this afterwards
    // would discard what the points had set.
    void SetXMax(double x) { _xMax = x; }

    std::string Svg() const {
        const double left = 56, right = 12, top = 26, bottom = 34;
        const double pw = _w - left - right, ph = _h - top - bottom;
        // The fallback to 1 avoids dividing by zero in X and Y when there are no points or all
        // values are 0; the 5% keeps the highest point off the frame.
        const double xMax = _xMax > 0 ? _xMax : 1, yMax = _yMax > 0 ? _yMax * 1.05 : 1;
        auto X = [&](double x) { return left + x / xMax * pw; };
        // SVG's y grows downwards, so values are flipped: at the default height of 260, ph is 200,
        // 0 lands at y = 226 and yMax at y = 26.
        auto Y = [&](double y) { return top + ph - y / yMax * ph; };
        std::ostringstream s;
        s << "<svg xmlns=\"http://www.w3.org/2000/svg\" width=\"" << _w << "\" height=\"" << _h
          << "\" font-family=\"sans-serif\" font-size=\"11\">";
        s << "<text x=\"" << left << "\" y=\"16\" font-size=\"13\" font-weight=\"bold\">"
          << Escape(_title) << "</text>";
        const double xs = TickStep(xMax), ys = TickStep(yMax);
        // The small tolerance keeps the last tick when repeated addition ends a hair above xMax.
        for (double x = 0; x <= xMax + 1e-9; x += xs)
            s << "<line x1=\"" << Num(X(x)) << "\" y1=\"" << top << "\" x2=\"" << Num(X(x))
              << "\" y2=\"" << top + ph << "\" stroke=\"#eee\"/><text x=\"" << Num(X(x))
              << "\" y=\"" << top + ph + 14 << "\" text-anchor=\"middle\">" << Label(x)
              << "</text>";
        for (double y = 0; y <= yMax + 1e-9; y += ys)
            s << "<line x1=\"" << left << "\" y1=\"" << Num(Y(y)) << "\" x2=\"" << left + pw
              << "\" y2=\"" << Num(Y(y)) << "\" stroke=\"#eee\"/><text x=\"" << left - 4
              << "\" y=\"" << Num(Y(y) + 4) << "\" text-anchor=\"end\">" << Label(y) << "</text>";
        s << "<text x=\"" << left + pw / 2 << "\" y=\"" << _h - 4
          << "\" text-anchor=\"middle\">hours on the player's clock</text>";
        s << "<text x=\"12\" y=\"" << top + ph / 2 << "\" transform=\"rotate(-90 12 "
          << top + ph / 2 << ")\" text-anchor=\"middle\">" << Escape(_yName) << "</text>";
        s << "<rect x=\"" << left << "\" y=\"" << top << "\" width=\"" << pw << "\" height=\"" << ph
          << "\" fill=\"none\" stroke=\"#999\"/>";
        // Drawn after the grid and the frame, so the lines lie on top of them.
        for (const Series& line : _series) {
            if (line.points.empty()) continue;
            s << "<polyline fill=\"none\" stroke-width=\"1.3\" stroke=\"" << line.colour
              << "\" points=\"";
            for (const auto& [x, y] : line.points) s << Px(X(x)) << "," << Px(Y(y)) << " ";
            s << "\"/>";
        }
        s << "</svg>";
        return s.str();
    }

private:
    std::string _title, _yName;
    int _w, _h;
    double _xMax = 0, _yMax = 0;
    std::vector<Series> _series;
};

/// Every k-th sample up to `until` seconds, k chosen to keep the line under kMaxPoints.
template <class Value>
Series Line(const SimRecord& r, size_t colour, double until, Value value) {
    Series s{Colour(colour), {}};
    // Counts the leading samples within the limit; this relies on the samples being in time order,
    // as counting stops at the first later one.
    size_t n = 0;
    while (n < r.samples.size() && r.samples[n].at <= until) ++n;
    // Rounded-up division: 251 samples give (251 + 119) / 120 = 3, so indices 0, 3, up to 249 are
    // kept, while 120 samples or fewer are all kept.
    const size_t every = std::max<size_t>(1, (n + kMaxPoints - 1) / kMaxPoints);
    for (size_t i = 0; i < n; i += every)
        s.points.emplace_back(r.samples[i].at / 3600, value(r.samples[i]));
    // The stride may step over the last sample; adding it makes the line reach the end of the run.
    // With 251 samples and a stride of 3, index 250 is added here.
    if (n > 0 && (n - 1) % every)
        s.points.emplace_back(r.samples[n - 1].at / 3600, value(r.samples[n - 1]));
    return s;
}

// A negative time stands for "never happened" and gives a dash. Seconds are cut off, not rounded:
// 3725 gives "1 h 02 min".
std::string Hours(double seconds) {
    if (seconds < 0) return "—";
    char buf[32];
    std::snprintf(buf, sizeof buf, "%d h %02d min", static_cast<int>(seconds / 3600),
                  static_cast<int>(std::fmod(seconds, 3600) / 60));
    return buf;
}

/// Rows of characters, a dot where each seed met them and a diamond at their ending.
std::string Timeline(const std::vector<SimRecord>& runs, const std::map<int, std::string>& names) {
    // The longest run sets the scale; starting from 1 keeps the division in X valid when no run
    // has samples.
    double xMax = 1;
    for (const SimRecord& r : runs)
        if (!r.samples.empty()) xMax = std::max(xMax, r.samples.back().at / 3600);
    const double left = 150, right = 12, top = 26, row = 22;
    const double w = 640, pw = w - left - right;
    // The height grows by one row per character, with 40 pixels left below for the tick labels and
    // the axis title.
    const double h = top + row * static_cast<double>(names.size()) + 40;
    auto X = [&](double hours) { return left + hours / xMax * pw; };
    std::ostringstream s;
    s << "<svg xmlns=\"http://www.w3.org/2000/svg\" width=\"" << w << "\" height=\"" << h
      << "\" font-family=\"sans-serif\" font-size=\"11\">";
    s << "<text x=\"" << left << "\" y=\"16\" font-size=\"13\" font-weight=\"bold\">"
      << "When each character first sits down (circle) and when their ending comes (diamond)"
      << "</text>";
    const double xs = TickStep(xMax);
    const double bottom = top + row * static_cast<double>(names.size());
    for (double x = 0; x <= xMax + 1e-9; x += xs)
        s << "<line x1=\"" << Num(X(x)) << "\" y1=\"" << top << "\" x2=\"" << Num(X(x))
          << "\" y2=\"" << bottom << "\" stroke=\"#eee\"/><text x=\"" << Num(X(x)) << "\" y=\""
          << bottom + 14 << "\" text-anchor=\"middle\">" << Label(x) << "</text>";
    s << "<text x=\"" << left + pw / 2 << "\" y=\"" << bottom + 30
      << "\" text-anchor=\"middle\">hours on the player's clock</text>";
    int i = 0;
    for (const auto& [id, name] : names) {
        // The centre of the row: the first is at 26 + 22 * 0.5 = 37. The map's order puts the rows
        // in ascending id.
        const double y = top + row * (i++ + 0.5);
        s << "<text x=\"" << left - 6 << "\" y=\"" << Num(y + 4) << "\" text-anchor=\"end\">" << id
          << " " << Escape(name) << "</text>";
        s << "<line x1=\"" << left << "\" y1=\"" << Num(y) << "\" x2=\"" << left + pw << "\" y2=\""
          << Num(y) << "\" stroke=\"#ddd\"/>";
        // A character may be missing from a run's arrivals or endings; that run then simply leaves
        // no such mark in the row.
        for (size_t k = 0; k < runs.size(); ++k) {
            if (auto a = runs[k].arrivals.find(id); a != runs[k].arrivals.end())
                s << "<circle cx=\"" << Num(X(a->second / 3600)) << "\" cy=\"" << Num(y)
                  << "\" r=\"3.5\" fill=\"none\" stroke=\"" << Colour(k) << "\"/>";
            if (auto e = runs[k].endings.find(id); e != runs[k].endings.end()) {
                const double x = X(e->second / 3600);
                // Starts at the top corner and goes round by the right, bottom and left ones,
                // which centres the diamond on the row's line.
                s << "<path d=\"M" << Num(x) << " " << Num(y - 5)
                  << " l5 5 l-5 5 l-5 -5 z\" fill=\"" << Colour(k) << "\"/>";
            }
        }
    }
    s << "</svg>";
    return s.str();
}

}  // namespace

std::string SimPage(const SimOptions& o, const std::vector<SimRecord>& runs) {
    // The union over all runs, since a character may be known to only some of them; emplace keeps
    // the first name found for an id.
    std::map<int, std::string> names;
    for (const SimRecord& r : runs)
        for (const auto& [id, name] : r.names) names.emplace(id, name);
    std::ostringstream p;
    const std::string title = "Balance of scenario " + std::to_string(o.scenario) +
                              (o.scenario == 0 ? " (the main one)" : " (the additional one)");
    p << "<!DOCTYPE html>\n<html><head><meta charset=\"utf-8\"><title>" << title
      << "</title><style>body{font-family:sans-serif;max-width:1320px;margin:1em auto;color:#222}"
         "table{border-collapse:collapse}td,th{border:1px solid #ccc;padding:2px 8px;"
         "text-align:right}svg{margin:4px}</style></head><body>\n";
    p << "<h1>" << title << "</h1>\n<p>" << runs.size() << (runs.size() == 1 ? " run" : " runs")
      << " of the autoplayer for up to " << o.hours << " hours each, seeds ";
    // Takes the first and last elements as the ends of the range, so the runs must come in seed
    // order.
    if (!runs.empty())
        p << runs.front().seed
          << (runs.size() > 1 ? " to " + std::to_string(runs.back().seed) : "");
    p << "; one colour per seed. Made by <code>oden sim --scenario " << o.scenario << " --hours "
      << o.hours;
    // A non-zero lastSeed marks a range, so the command shown uses the form with two seeds.
    if (o.lastSeed)
        p << " --seeds " << o.seed << ".." << o.lastSeed;
    else
        p << " --seed " << o.seed;
    if (o.Exact()) p << " --step 1/45";
    p << " --report DIR</code>.</p>\n";
    p << "<table><tr><th>seed</th><th>cleared at (play time)</th><th>cleared at (clock)</th>"
         "<th>first ending (clock)</th><th>endings</th><th>money at the end</th></tr>\n";
    for (size_t k = 0; k < runs.size(); ++k) {
        const SimRecord& r = runs[k];
        // -1 means no ending yet, and Hours turns it into a dash if none is found. With endings at
        // 7200 s and 5400 s, first goes from -1 to 7200 to 5400, printed as "1 h 30 min".
        double first = -1;
        for (const auto& [id, t] : r.endings) first = first < 0 ? t : std::min(first, t);
        p << "<tr><td style=\"color:" << Colour(k) << "\">" << r.seed << "</td><td>"
          << Hours(static_cast<double>(r.clearedPlayTime)) << "</td><td>" << Hours(r.clearedAt)
          << "</td><td>" << Hours(first) << "</td><td>" << r.endings.size() << "</td><td>"
          << r.summary.value("money", 0) << "</td></tr>\n";
    }
    p << "</table>\n<h2>Money</h2>\n";
    Chart money("Money over time", "money");
    // The limit of 1e18 seconds is beyond any run, so the whole of it is plotted.
    for (size_t k = 0; k < runs.size(); ++k)
        money.Add(Line(runs[k], k, 1e18, [](const SimRecord::Sample& s) { return s.money; }));
    p << money.Svg() << "\n";
    Chart pot("The pot over the first day", "hours of food left");
    // Fixes the axis at a full day even when the runs are shorter; the samples are cut at 24 hours
    // below, so Add cannot widen it.
    pot.SetXMax(24);
    for (size_t k = 0; k < runs.size(); ++k)
        pot.Add(Line(runs[k], k, 24 * 3600.0,
                     [](const SimRecord::Sample& s) { return s.stock / 3600.0; }));
    p << pot.Svg() << "\n<h2>Characters</h2>\n" << Timeline(runs, names) << "\n";
    p << "<h2>Familiarity per character</h2>\n";
    for (const auto& [id, name] : names) {
        Chart fam(std::to_string(id) + " " + name, "familiarity", 430, 220);
        // The id is copied through an initialiser because C++17 does not let a lambda capture a
        // structured binding directly.
        for (size_t k = 0; k < runs.size(); ++k)
            fam.Add(Line(runs[k], k, 1e18, [id = id](const SimRecord::Sample& s) {
                // A sample without an entry for this character counts as 0, so the line has a
                // point there instead of a gap.
                const auto f = s.familiarity.find(id);
                return f == s.familiarity.end() ? 0 : f->second;
            }));
        p << fam.Svg() << "\n";
    }
    p << "</body></html>\n";
    return p.str();
}

bool WriteSimPage(const SimOptions& o, const std::vector<SimRecord>& runs, const std::string& dir,
                  std::string& why) {
    std::error_code ec;
    std::filesystem::create_directories(dir, ec);
    // A folder that already exists is not an error, so an earlier report's folder can be reused;
    // its index.html is then overwritten.
    if (ec) return (why = dir + ": " + ec.message()), false;
    const auto path = std::filesystem::path(dir) / "index.html";
    std::ofstream out(path, std::ios::binary | std::ios::trunc);
    out << SimPage(o, runs);
    // Output is buffered, so a write error may surface only at the flush. A failed open leaves the
    // stream in a failed state too, so this one test covers both.
    if (!out.flush()) return (why = path.string() + " cannot be written"), false;
    return true;
}

}  // namespace Yorrel::Cli
