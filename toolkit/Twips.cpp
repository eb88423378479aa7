// SPDX-FileCopyrightText: 2026 Tankverzehr developers
// SPDX-License-Identifier: GPL-3.0-or-later
#include "Twips.h"

#include <cmath>

namespace toolkit {

int Twips::toPixels(int twips)
{
    // Rounds to the nearest pixel: 22 twips are 1.47 pixels and give 1, while 23 twips are 1.53
    // and give 2.
    return static_cast<int>(std::lround(twips / static_cast<double>(perPixel)));
}

QRect Twips::rect(const QRect &twips)
{
    return {toPixels(twips.x()), toPixels(twips.y()), toPixels(twips.width()), toPixels(twips.height())};
}

} // namespace toolkit
