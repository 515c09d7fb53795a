// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once
// Code 128 barcodes, encoded by the zint library: the bars of a symbol as widths in modules, drawn
// by the report renderer as filled rectangles, so they print sharp on paper and in PDF files.
//
// Code 128 and not Code 39: it holds every character a card number or a book code may have
// (lower case included) without the full-ASCII mode a scanner must be set up for, it carries a
// check character in every symbol, and it is about half as long for the same text (a
// six-digit card fits the card's free strip at a module a scanner reads).

#include <optional>
#include <string>
#include <string_view>
#include <vector>

namespace quaderna::barcode {

// Blank space each side of the bars, in modules, that a scanner needs to find the symbol.
inline constexpr double kQuietModules = 10;

struct Bar {
    double left = 0, width = 0; // modules from the symbol's start
};

struct Symbol {
    std::string text;   // what the symbol holds (UTF-8)
    double modules = 0; // its length without the quiet zones
    std::vector<Bar> bars;
    // The length with both quiet zones, in modules.
    double withQuietZones() const { return modules + 2 * kQuietModules; }
};

// The Code 128 symbol of a text; nothing when the text is empty or has a character Code 128
// cannot hold (beyond Latin-1) or is too long for one symbol.
std::optional<Symbol> code128(std::string_view text);

} // namespace quaderna::barcode
