/*
 * Walks an asset folder for PNG files, keeps those whose relative path contains the filter, and
 * paints them as a grid of captioned thumbnails into one PNG. The path list is completed and
 * sorted before anything is drawn, since its length fixes the size of the canvas. Each tile is
 * then painted in one pass: checkerboard, scaled picture, captions.
 */
#include "contact_sheet.hpp"

#include <algorithm>
#include <cstdio>
#include <vector>

#include "fonts.hpp"
#include "paint.hpp"

namespace artgen {
namespace fs = std::filesystem;

bool WriteContactSheet(const fs::path& root, const fs::path& out, const std::string& only) {
    std::vector<std::string> paths;
    std::error_code ec;
    // The error_code overloads report failure without throwing. A missing root leaves the list
    // empty and ends in the message below.
    for (fs::recursive_directory_iterator it(root, ec), end; !ec && it != end; it.increment(ec)) {
        if (!it->is_regular_file() || it->path().extension() != ".png") continue;
        // generic_string gives forward slashes on each platform, which the filter and the folder
        // split further down rely on.
        std::string rel = fs::relative(it->path(), root).replace_extension().generic_string();
        if (only.empty() || rel.find(only) != std::string::npos) paths.push_back(rel);
    }
    if (paths.empty()) {
        std::fprintf(stderr, "artgen: no pictures under %s\n", root.string().c_str());
        return false;
    }
    std::sort(paths.begin(), paths.end());
    // The list is not empty here, so cols is at least 1 and the divisions hold. 30 pictures give
    // 14 columns and (30 + 13) / 14 = 3 rows.
    const int cell = 150, thumb = 128, label = 30,
              cols = std::min<int>(14, static_cast<int>(paths.size()));
    const int rows = (static_cast<int>(paths.size()) + cols - 1) / cols;
    Canvas sheet(cols * cell + 20, rows * (cell + label - 10) + 20);
    cairo_t* cr = sheet.cr();
    SetColor(cr, Hex(0x5C5F66));
    cairo_paint(cr);
    TextStyle small;
    small.size = 11;
    small.bold = false;
    small.fill = Hex(0xF0F0F0);
    for (size_t i = 0; i < paths.size(); ++i) {
        int col = static_cast<int>(i) % cols, row = static_cast<int>(i) / cols;
        double x0 = 10 + col * cell + (cell - thumb) / 2.0, y0 = 10 + row * (cell + label - 10) + 4;
        // Checkerboard behind the thumbnail.
        for (int cy = 0; cy < thumb; cy += 16)
            for (int cx = 0; cx < thumb; cx += 16) {
                SetColor(cr, ((cx + cy) / 16) % 2 ? Hex(0x8A8D94) : Hex(0x9FA2A8));
                cairo_rectangle(cr, x0 + cx, y0 + cy, 16, 16);
                cairo_fill(cr);
            }
        // Cairo returns an error surface rather than null, so the status decides and the destroy
        // below is valid either way.
        cairo_surface_t* img =
            cairo_image_surface_create_from_png((root / (paths[i] + ".png")).string().c_str());
        if (cairo_surface_status(img) == CAIRO_STATUS_SUCCESS) {
            int w = cairo_image_surface_get_width(img), h = cairo_image_surface_get_height(img);
            // The smaller ratio keeps the proportions: 256x64 gives k = 0.5 and a 128x32 image,
            // centred 48 down. Small pictures are enlarged.
            double k = std::min(1.0 * thumb / w, 1.0 * thumb / h);
            cairo_save(cr);
            cairo_translate(cr, x0 + (thumb - w * k) / 2, y0 + (thumb - h * k) / 2);
            cairo_scale(cr, k, k);
            cairo_set_source_surface(cr, img, 0, 0);
            // The filter belongs to the pattern that the call above has just created, so it has to
            // be set after it.
            cairo_pattern_set_filter(cairo_get_source(cr), CAIRO_FILTER_GOOD);
            cairo_paint(cr);
            cairo_restore(cr);
            char size[32];
            std::snprintf(size, sizeof size, "%dx%d", w, h);
            std::string name = fs::path(paths[i]).filename().string();
            std::string folder = fs::path(paths[i]).parent_path().generic_string();
            // Language folders matter; the long common prefix does not.
            std::string lead = folder.substr(0, folder.find('/'));
            if (lead != "Common") name = lead + "/" + name;
            DrawTextCentered(cr, name, x0 + thumb / 2.0, y0 + thumb + 9, small, cell - 4);
            TextStyle dim = small;
            dim.fill = Hex(0xC8CACE);
            dim.size = 9;
            DrawTextCentered(cr, size, x0 + thumb / 2.0, y0 + thumb + 22, dim);
        }
        cairo_surface_destroy(img);
    }
    if (!sheet.WritePng(out.string())) {
        std::fprintf(stderr, "artgen: cannot write %s\n", out.string().c_str());
        return false;
    }
    std::printf("artgen: contact sheet of %zu pictures in %s\n", paths.size(),
                out.string().c_str());
    return true;
}

}  // namespace artgen
