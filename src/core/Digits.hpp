#pragma once
// The six decimal digits of a score, hundred-thousands (k = 0) to units (k = 5).
namespace gr {

inline int scoreDigit(int s, int k) {
    switch (k) {
    case 0: return s / 100000;
    case 1: return (s / 10000) % 10;
    case 2: return (s / 1000) % 10;
    case 3: return (s / 100) % 10;
    case 4: return (s / 10) % 10;
    case 5: return s % 10;
    default: return 0;
    }
}

}  // namespace gr
