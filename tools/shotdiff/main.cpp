// shotdiff BEFORE.png AFTER.png [--tolerance N]
// Prints how many pixels differ, where (bounding box) and by how much (largest
// channel difference). Exit 0 when every pixel is within the tolerance
// (default 0: identical), 1 when not, 2 when a file cannot be read or the
// sizes differ.
#include <SDL.h>
#include <SDL_image.h>

#include <algorithm>
#include <cstdio>
#include <cstdlib>
#include <string>

namespace {

// Converts to one 32-bit format so that main can compare whole pixels as integers, however each
// image was stored. The caller frees the result; null means the reason has already been printed.
SDL_Surface* load(const char* path) {
    SDL_Surface* raw = IMG_Load(path);
    if (!raw) {
        std::fprintf(stderr, "shotdiff: cannot read %s: %s\n", path, SDL_GetError());
        return nullptr;
    }
    SDL_Surface* s = SDL_ConvertSurfaceFormat(raw, SDL_PIXELFORMAT_ARGB8888, 0);
    // The conversion made a separate surface, so the original is freed whether or not it
    // succeeded.
    SDL_FreeSurface(raw);
    if (!s) std::fprintf(stderr, "shotdiff: cannot convert %s: %s\n", path, SDL_GetError());
    return s;
}

}  // namespace

int main(int argc, char** argv) {
    if (argc < 3) {
        std::fprintf(stderr, "usage: shotdiff BEFORE.png AFTER.png [--tolerance N]\n");
        return 2;
    }
    int tolerance = 0;
    for (int i = 3; i + 1 < argc; i += 2)
        if (std::string(argv[i]) == "--tolerance") tolerance = std::atoi(argv[i + 1]);
    SDL_Surface* a = load(argv[1]);
    SDL_Surface* b = load(argv[2]);
    // Stays 2 unless a full comparison runs; a failed load skips both branches below.
    int code = 2;
    if (a && b && (a->w != b->w || a->h != b->h)) {
        std::fprintf(stderr, "shotdiff: sizes differ: %dx%d against %dx%d\n", a->w, a->h, b->w, b->h);
    } else if (a && b) {
        long long differ = 0, over = 0;
        // The box starts inside out, so the first differing pixel sets all four edges.
        int maxDelta = 0, x0 = a->w, y0 = a->h, x1 = -1, y1 = -1;
        for (int y = 0; y < a->h; ++y) {
            // pitch is a row's length in bytes and may include padding, so the offset is applied
            // to a byte pointer.
            auto* ra = reinterpret_cast<const Uint32*>(static_cast<const Uint8*>(a->pixels) + std::size_t(y) * a->pitch);
            auto* rb = reinterpret_cast<const Uint32*>(static_cast<const Uint8*>(b->pixels) + std::size_t(y) * b->pitch);
            for (int x = 0; x < a->w; ++x) {
                if (ra[x] == rb[x]) continue;
                int d = 0;
                // Takes the largest gap over the four channels, alpha included: 0xFF102030 against
                // 0xFF122530 gives 5. The int casts keep a negative difference from wrapping.
                for (int sh = 0; sh < 32; sh += 8) d = std::max(d, std::abs(int((ra[x] >> sh) & 255) - int((rb[x] >> sh) & 255)));
                // Counted and boxed whatever the tolerance; with a tolerance of 5, that pixel is
                // reported yet the exit code stays 0.
                ++differ;
                if (d > tolerance) ++over;
                maxDelta = std::max(maxDelta, d);
                x0 = std::min(x0, x), y0 = std::min(y0, y), x1 = std::max(x1, x), y1 = std::max(y1, y);
            }
        }
        if (differ == 0)
            std::printf("identical (%dx%d)\n", a->w, a->h);
        else
            std::printf("%lld of %lld pixels differ (%.4f%%), in x %d..%d y %d..%d, largest channel difference %d\n",
                        differ, (long long)a->w * a->h, 100.0 * double(differ) / double((long long)a->w * a->h), x0, x1,
                        y0, y1, maxDelta);
        code = over == 0 ? 0 : 1;
    }
    if (a) SDL_FreeSurface(a);
    if (b) SDL_FreeSurface(b);
    return code;
}
