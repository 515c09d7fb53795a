// SPDX-License-Identifier: GPL-3.0-or-later
#include "core/reports/Barcode.h"

#include <zint.h>

#include <memory>

namespace quaderna::barcode {

std::optional<Symbol> code128(std::string_view text) {
    if (text.empty())
        return std::nullopt;
    // The deleter frees zint's symbol on every return path, errors included.
    const std::unique_ptr<zint_symbol, decltype(&ZBarcode_Delete)> s(ZBarcode_Create(), &ZBarcode_Delete);
    if (!s)
        return std::nullopt;
    s->symbology = BARCODE_CODE128;
    s->input_mode = UNICODE_MODE; // UTF-8 in, Latin-1 in the symbol
    s->show_hrt = 0;
    s->whitespace_width = 0;
    // The symbol is made without quiet zones; Symbol::withQuietZones adds them when the symbol is
    // placed.
    s->output_options = BARCODE_NO_QUIET_ZONES;
    s->scale = 1;
    const auto* data = reinterpret_cast<const unsigned char*>(text.data());
    // zint's warnings (below ZINT_ERROR) are accepted; only errors refuse the text.
    if (ZBarcode_Encode(s.get(), data, static_cast<int>(text.size())) >= ZINT_ERROR)
        return std::nullopt;
    if (ZBarcode_Buffer_Vector(s.get(), 0) >= ZINT_ERROR || !s->vector || s->width <= 0)
        return std::nullopt;
    // The vector's units are the symbol's modules times a scale of zint's own.
    const double unit = static_cast<double>(s->vector->width) / s->width;
    if (unit <= 0)
        return std::nullopt;
    Symbol out;
    out.text = std::string(text);
    out.modules = s->width;
    // The bars are kept in the order of zint's rectangle list.
    for (const zint_vector_rect* r = s->vector->rectangles; r; r = r->next)
        out.bars.push_back({r->x / unit, r->width / unit});
    return out;
}

} // namespace quaderna::barcode
