// The component listing: an explanatory paragraph and the table of all 65
// Fourier components (real, imaginary, magnitude, phase) to the printer or
// to a file named by the user.
//
//   ListComponents  the L key of the spectrum menu: asks for a destination
//                   on rows 1-2, writes the listing under the printer error
//                   handler; a form feed ends a print-out to "PRN"
//   ListingText     the same text as a string, as written to a file (lines
//                   ended by CR LF, no form feed)
//   ListingCsv      the same 65 components as comma-separated values
//
// All three replace a RealPart(h) that is exactly 0 by 0.00001 in the
// caller's array before they use it, as the phase needs a non-zero divisor.
#pragma once

#include <cstdint>
#include <string>

#include "display/waveform.h"

namespace quindle {

void ListComponents(std::int16_t& PointCount, Coefficients& RealPart, Coefficients& ImagPart,
                    std::string& FormulaText, std::string& WaveName);

std::string ListingText(Coefficients& RealPart, Coefficients& ImagPart, const std::string& FormulaText,
                        const std::string& WaveName);

// A header line "harmonic,real,imaginary,magnitude,phase" and one line per
// harmonic 0 to 64 with the listed values (scaled, small ones zeroed as in
// the table) at full single precision; lines end with LF.  Values that are
// not finite read "inf", "-inf" and "nan".
std::string ListingCsv(Coefficients& RealPart, Coefficients& ImagPart);

}  // namespace quindle
