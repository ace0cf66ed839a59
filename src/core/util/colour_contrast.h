// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

namespace orlith {

/// A colour of the screen, 0 to 255 per channel.
struct Rgb {
    int nRed = 0;
    int nGreen = 0;
    int nBlue = 0;
    bool operator==(const Rgb&) const = default;
};

/// How readable text of one colour is on the other, as the accessibility guidelines measure it:
/// from 1 (the same light) to 21 (black on white), the same either way round.
double ContrastRatio(Rgb first, Rgb second);

/// `wanted` moved towards `text` (the scheme's own text colour) just far enough to reach
/// `dMinRatio` against `background`; `wanted` itself when it reads well enough already. Where even
/// `text` falls short, the colour moves on towards black or white, whichever `background` is
/// further from, so a scheme whose colours are all alike still gets readable headings and links.
Rgb ReadableOn(Rgb wanted, Rgb background, Rgb text, double dMinRatio);

/// `from` moved the fraction `dShare` (0 to 1) of the way towards `to`.
Rgb MixColours(Rgb from, Rgb to, double dShare);

} // namespace orlith
