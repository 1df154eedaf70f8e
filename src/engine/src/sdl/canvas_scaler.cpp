/*
 * Scales a canvas into a box on the window by bilinear filtering in fixed point, with weights out
 * of 256. Resize works out which two canvas pixels each window column and row blends, and how
 * strongly; Scale uses those tables to mix two canvas rows into one, then takes window pixels from
 * it. Resize must run first, and the canvas must have the size given there. The SSE2 and plain
 * paths truncate alike, so they give equal pixels. Scale writes to a shared scratch row, so calls
 * on one object must not overlap.
 */
#include "sdl/canvas_scaler.hpp"

#include <algorithm>
#include <cmath>
#if defined(__SSE2__)
#include <emmintrin.h>
#endif

namespace engine {
namespace {

// Two colours mixed by w/256 of the second, two channels at a time.
inline uint32_t Mix(uint32_t a, uint32_t b, uint32_t w) {
    const uint32_t v = 256 - w;
    // Each masked channel has eight free bits above it. The weights add up to 256, so a sum is at
    // most 255 * 256 = 65280 and does not carry into the next channel.
    const uint32_t rb = (((a & 0xff00ffu) * v + (b & 0xff00ffu) * w) >> 8) & 0xff00ffu;
    // These products already lie eight bits up, where alpha and green belong, so a mask replaces
    // the shift back.
    const uint32_t ag = (((a >> 8) & 0xff00ffu) * v + ((b >> 8) & 0xff00ffu) * w) & 0xff00ff00u;
    return rb | ag;
}

}  // namespace

PixelRect CanvasScaler::Letterbox(int windowWidth, int windowHeight, int canvasWidth,
                                  int canvasHeight) {
    if (windowWidth <= 0 || windowHeight <= 0 || canvasWidth <= 0 || canvasHeight <= 0) return {};
    // The tighter side decides: a 1024x768 canvas in a 1920x1080 window gets min(1.875, 1.40625),
    // which makes a 1440x1080 box at x 240, y 0.
    const double scale = std::min(windowWidth / static_cast<double>(canvasWidth),
                                  windowHeight / static_cast<double>(canvasHeight));
    // The clamp keeps a very thin canvas at least one pixel wide and stops rounding from going
    // past the window.
    const int w = std::clamp(static_cast<int>(std::lround(canvasWidth * scale)), 1, windowWidth);
    const int h = std::clamp(static_cast<int>(std::lround(canvasHeight * scale)), 1, windowHeight);
    return {(windowWidth - w) / 2, (windowHeight - h) / 2, w, h};
}

void CanvasScaler::Taps(int from, int to, std::vector<Tap>& taps) {
    taps.resize(static_cast<size_t>(to));
    const double step = static_cast<double>(from) / to;
    for (int i = 0; i < to; ++i) {
        // The sample at the centre of the window pixel, between canvas pixel centres.
        const double at = std::clamp((i + 0.5) * step - 0.5, 0.0, from - 1.0);
        // Stretching 2 pixels to 4, i = 1 has at = 0.25, which gives pixels 0 and 1 with weight
        // 64. For i = 3, at is clamped to 1, so both taps are pixel 1 with weight 0.
        const int first = static_cast<int>(at);
        const int second = std::min(first + 1, from - 1);
        const auto weight = static_cast<uint32_t>(std::lround((at - first) * 256.0));
        taps[static_cast<size_t>(i)] = {first, second, weight};
    }
}

void CanvasScaler::Resize(int canvasWidth, int canvasHeight, PixelRect box) {
    if (canvasWidth == _canvasWidth && canvasHeight == _canvasHeight && box == _box) return;
    _canvasWidth = canvasWidth;
    _canvasHeight = canvasHeight;
    _box = box;
    Taps(canvasWidth, box.w, _columns);
    Taps(canvasHeight, box.h, _rows);
    _weights.resize(_columns.size());
    for (size_t i = 0; i < _columns.size(); ++i) {
        // Each weight is repeated for the four channels, so one multiplication covers two
        // neighbouring canvas pixels.
        const auto w = static_cast<uint16_t>(_columns[i].weight);
        const auto v = static_cast<uint16_t>(256 - _columns[i].weight);
        _weights[i] = {v, v, v, v, w, w, w, w};
    }
}

PixelRect CanvasScaler::WindowPart(const PixelRect& c) const {
    if (c.Empty() || _box.Empty()) return {};
    const double sx = static_cast<double>(_box.w) / _canvasWidth;
    const double sy = static_cast<double>(_box.h) / _canvasHeight;
    // A window pixel reads the two canvas pixels around its sample: one more on each side.
    const int x0 = static_cast<int>(std::floor(c.x * sx)) - 2;
    const int y0 = static_cast<int>(std::floor(c.y * sy)) - 2;
    const int x1 = static_cast<int>(std::ceil(c.Right() * sx)) + 2;
    const int y1 = static_cast<int>(std::ceil(c.Bottom() * sy)) + 2;
    // Canvas columns 10 to 20 at scale 1.5 cover 15 to 30 and widen to 13 to 32; the intersection
    // drops what falls outside the box.
    return PixelRect{_box.x + x0, _box.y + y0, x1 - x0, y1 - y0}.Intersected(_box);
}

void CanvasScaler::Scale(const uint32_t* canvas, int canvasPitch, uint32_t* window, int windowPitch,
                         const PixelRect& requested) const {
    const PixelRect part = requested.Intersected(_box);
    if (part.Empty()) return;
    const auto* src = reinterpret_cast<const uint8_t*>(canvas);
    auto* dst = reinterpret_cast<uint8_t*>(window);
    // The tables count from the box's corner but part is in window coordinates, hence the
    // subtraction.
    const Tap* columns = _columns.data() + (part.x - _box.x);
    // Taps never move left as x grows, so these two bound every canvas column the part reads, and
    // only those are mixed.
    const int first = columns[0].first, last = columns[part.w - 1].second;
    // The extra pixel is for the two-pixel loads below: at the last canvas column they also read
    // index _canvasWidth.
    _mixed.resize(static_cast<size_t>(_canvasWidth) + 1, 0);
    uint32_t* mixed = _mixed.data();
    for (int y = part.y; y < part.Bottom(); ++y) {
        const Tap& r = _rows[static_cast<size_t>(y - _box.y)];
        const auto* top =
            reinterpret_cast<const uint32_t*>(src + static_cast<size_t>(r.first) * canvasPitch);
        const auto* bottom =
            reinterpret_cast<const uint32_t*>(src + static_cast<size_t>(r.second) * canvasPitch);
        // The two canvas rows mixed first, then each window pixel from two mixed columns.
        int c = first;
#if defined(__SSE2__)
        const __m128i w = _mm_set1_epi16(static_cast<short>(r.weight));
        const __m128i v = _mm_set1_epi16(static_cast<short>(256 - r.weight));
        const __m128i zero = _mm_setzero_si128();
        // Stops before a group would pass last: for columns 0 to 5 this does 0 to 3, and the plain
        // loop does 4 and 5.
        for (; c + 4 <= last + 1; c += 4) {
            const __m128i a = _mm_loadu_si128(reinterpret_cast<const __m128i*>(top + c));
            const __m128i b = _mm_loadu_si128(reinterpret_cast<const __m128i*>(bottom + c));
            // Sums reach 65280, which fits 16 bits only as unsigned, so the shift has to be the
            // logical one.
            const __m128i lo =
                _mm_srli_epi16(_mm_add_epi16(_mm_mullo_epi16(_mm_unpacklo_epi8(a, zero), v),
                                             _mm_mullo_epi16(_mm_unpacklo_epi8(b, zero), w)),
                               8);
            const __m128i hi =
                _mm_srli_epi16(_mm_add_epi16(_mm_mullo_epi16(_mm_unpackhi_epi8(a, zero), v),
                                             _mm_mullo_epi16(_mm_unpackhi_epi8(b, zero), w)),
                               8);
            _mm_storeu_si128(reinterpret_cast<__m128i*>(mixed + c), _mm_packus_epi16(lo, hi));
        }
#endif
        for (; c <= last; ++c) mixed[c] = Mix(top[c], bottom[c], r.weight);
        auto* out = reinterpret_cast<uint32_t*>(dst + static_cast<size_t>(y) * windowPitch);
        const Tap* column = columns;
        int x = part.x;
#if defined(__SSE2__)
        // Two window pixels a step: each reads its two neighbouring mixed pixels at once (the
        // pad past the row's end is read with weight 0 at the right edge).
        const __m128i opaque = _mm_set1_epi32(static_cast<int>(0xff000000u));
        const auto* weights = _weights.data() + (part.x - _box.x);
        for (; x + 2 <= part.Right(); x += 2, column += 2, weights += 2) {
            const __m128i a = _mm_unpacklo_epi8(
                _mm_loadl_epi64(reinterpret_cast<const __m128i*>(mixed + column[0].first)), zero);
            const __m128i b = _mm_unpacklo_epi8(
                _mm_loadl_epi64(reinterpret_cast<const __m128i*>(mixed + column[1].first)), zero);
            const __m128i wa = _mm_mullo_epi16(
                a, _mm_loadu_si128(reinterpret_cast<const __m128i*>(weights[0].data())));
            const __m128i wb = _mm_mullo_epi16(
                b, _mm_loadu_si128(reinterpret_cast<const __m128i*>(weights[1].data())));
            // wa and wb each hold the first pixel's products in the low half and the second's in
            // the high half; regrouping the halves lets one addition finish both window pixels.
            const __m128i sum = _mm_srli_epi16(
                _mm_add_epi16(_mm_unpacklo_epi64(wa, wb), _mm_unpackhi_epi64(wa, wb)), 8);
            _mm_storel_epi64(reinterpret_cast<__m128i*>(out + x),
                             _mm_or_si128(_mm_packus_epi16(sum, sum), opaque));
        }
#endif
        // Does the last pixel of an odd width after the SSE2 loop, or the whole row without SSE2.
        for (; x < part.Right(); ++x, ++column)
            out[x] = Mix(mixed[column->first], mixed[column->second], column->weight) | 0xff000000u;
    }
}

}  // namespace engine
