// SPDX-License-Identifier: GPL-3.0-or-later
#include "core/util/colour_contrast.h"

#include <algorithm>
#include <cmath>

namespace orlith {

namespace {

// The light one channel gives off, from its sRGB value.
double ChannelLight(int nValue)
{
    const double dValue = std::clamp(nValue, 0, 255) / 255.0;
    return dValue <= 0.04045 ? dValue / 12.92 : std::pow((dValue + 0.055) / 1.055, 2.4);
}

double RelativeLuminance(Rgb colour)
{
    return 0.2126 * ChannelLight(colour.nRed) + 0.7152 * ChannelLight(colour.nGreen) +
           0.0722 * ChannelLight(colour.nBlue);
}

// The first colour on the way from `from` to `to` that reaches `dMinRatio` on `background`, in
// steps fine enough that the result stays as near `from` as the eye can tell.
bool FirstReadable(Rgb from, Rgb to, Rgb background, double dMinRatio, Rgb& found)
{
    constexpr int kSteps = 64;
    for (int nStep = 0; nStep <= kSteps; ++nStep) {
        const Rgb candidate = MixColours(from, to, double(nStep) / kSteps);
        if (ContrastRatio(candidate, background) >= dMinRatio) {
            found = candidate;
            return true;
        }
    }
    return false;
}

} // namespace

double ContrastRatio(Rgb first, Rgb second)
{
    const double dFirst = RelativeLuminance(first);
    const double dSecond = RelativeLuminance(second);
    return (std::max(dFirst, dSecond) + 0.05) / (std::min(dFirst, dSecond) + 0.05);
}

Rgb MixColours(Rgb from, Rgb to, double dShare)
{
    const auto mix = [dShare](int nFrom, int nTo) {
        return static_cast<int>(std::lround(nFrom + (nTo - nFrom) * std::clamp(dShare, 0.0, 1.0)));
    };
    return {mix(from.nRed, to.nRed), mix(from.nGreen, to.nGreen), mix(from.nBlue, to.nBlue)};
}

Rgb ReadableOn(Rgb wanted, Rgb background, Rgb text, double dMinRatio)
{
    Rgb found;
    if (FirstReadable(wanted, text, background, dMinRatio, found))
        return found;
    const Rgb black{0, 0, 0};
    const Rgb white{255, 255, 255};
    const Rgb extreme = ContrastRatio(black, background) > ContrastRatio(white, background) ? black : white;
    return FirstReadable(text, extreme, background, dMinRatio, found) ? found : extreme;
}

} // namespace orlith
