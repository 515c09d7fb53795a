// SPDX-License-Identifier: GPL-3.0-or-later
#include "core/reports/Report.h"

#include <algorithm>
#include <cmath>
#include <stdexcept>

namespace quaderna {

namespace {

// Positions are sums and products of decimals; anything closer than this is the same place.
constexpr double eps = 1e-6;

// Fills the kind, name and box; every other field keeps the default the class declares, so each
// factory below sets only what is its own, as barcode() does with `vertical`.
ReportObject make(ReportObject::Kind kind, std::string name, double left, double top, double width,
                  double height) {
    ReportObject o;
    o.kind = kind;
    o.name = std::move(name);
    o.left = left;
    o.top = top;
    o.width = width;
    o.height = height;
    return o;
}

// A memo whose lines may be shared out between pages.
bool splits(const Band& band, const ReportObject& o) {
    // All three must hold. A band that may not split keeps every memo whole, and a memo with
    // lineHeight 0 follows the font's spacing, whose line positions are not known here, so it
    // never splits.
    return band.allowSplit && o.kind == ReportObject::Kind::Memo && o.lineHeight > 0;
}

double lineTop(const ReportObject& memo, std::size_t i) {
    return memo.top + static_cast<double>(i) * memo.lineHeight;
}

// The last place at or above `limit`, and below `from`, where the band may be cut: between two
// lines of a splitting memo, or just above it. 0 or less when there is none.
double lastCutBefore(const Band& band, double from, double limit) {
    double best = -1;
    for (const auto& o : band.objects) {
        if (!splits(band, o))
            continue;
        const double k = std::floor((limit + eps - o.top) / o.lineHeight);
        if (k < 0)
            continue;
        // Capping k at the line count keeps the cut at or above the memo's bottom.
        const double cut = lineTop(o, static_cast<std::size_t>(std::min(k, double(o.lines().size()))));
        // Only cuts strictly below `from` count; a cut at `from` would place an empty part and
        // never move on.
        if (cut > from + eps)
            best = std::max(best, cut);
    }
    return best;
}

// The first place below `from` where the band may be cut; the band's end when there is none.
double firstCutAfter(const Band& band, double from) {
    double best = band.height;
    for (const auto& o : band.objects) {
        if (!splits(band, o))
            continue;
        // k is the first line whose top lies past `from`, or 0 for a memo that starts below it.
        // With top 10, lineHeight 5 and from 25: floor(3) + 1 = 4, so the cut is at 30. k equal to
        // the count is the memo's bottom; a larger k means the memo ended before `from`.
        const double k = std::max(0.0, std::floor((from + eps - o.top) / o.lineHeight) + 1);
        if (k > double(o.lines().size()))
            continue;
        const double cut = lineTop(o, static_cast<std::size_t>(k));
        if (cut > from + eps)
            best = std::min(best, cut);
    }
    return best;
}

// Whether anything of the band prints at or below `from`.
bool printsBelow(const Band& band, double from) {
    // A splitting memo counts by the top of its last line, since its earlier lines may already
    // have printed, and a memo without lines counts for nothing. Any other object counts by its
    // top alone.
    for (const auto& o : band.objects) {
        if (splits(band, o)) {
            if (!o.lines().empty() && lineTop(o, o.lines().size() - 1) >= from - eps)
                return true;
        } else if (o.top >= from - eps) {
            return true;
        }
    }
    return false;
}

bool lastPart(const Band& band, const PlacedBand& part) {
    return part.to >= band.height - eps;
}

} // namespace

// One pass, left to right: a token's replacement is appended and then skipped, so it is never
// scanned again. With fewer than six characters left, compare reads only the tail and fails, so a
// cut-off token at the end is copied as it stands. Matching is case-sensitive.
std::string expandVariables(std::string_view text, const DateTime& at) {
    std::string out;
    out.reserve(text.size());
    for (std::size_t i = 0; i < text.size();) {
        if (text.compare(i, 6, "[DATE]") == 0) {
            out += at.date.format();
            i += 6;
        } else if (text.compare(i, 6, "[TIME]") == 0) {
            out += at.time.format();
            i += 6;
        } else {
            out += text[i++];
        }
    }
    return out;
}

ReportObject ReportObject::memo(std::string name, double left, double top, double width, double height) {
    return make(Kind::Memo, std::move(name), left, top, width, height);
}
ReportObject ReportObject::rectangle(std::string name, double left, double top, double width, double height) {
    return make(Kind::Rectangle, std::move(name), left, top, width, height);
}
ReportObject ReportObject::line(std::string name, double left, double top, double width, double height) {
    return make(Kind::Line, std::move(name), left, top, width, height);
}
ReportObject ReportObject::barcode(std::string name, double left, double top, double width, double height,
                                   bool vertical) {
    ReportObject o = make(Kind::Barcode, std::move(name), left, top, width, height);
    o.vertical = vertical;
    return o;
}

// The text becomes the object's only line whatever the outcome, and a failed encoding also clears
// any earlier symbol.
bool ReportObject::setBarcode(std::string_view text) {
    symbol = barcode::code128(text);
    lines_ = {std::string(text)};
    return symbol.has_value();
}

double ReportObject::module() const {
    if (!symbol)
        return 0;
    // The box length is shared out over the symbol's modules, quiet zones included; maxModule caps
    // the result only when positive. With length 200 and 100 modules, fit is 2; a maxModule of 1.5
    // gives 1.5.
    const double fit = length() / symbol->withQuietZones();
    return maxModule > 0 ? std::min(fit, maxModule) : fit;
}

double ReportObject::symbolStart() const {
    // Centres the bars alone: with length 200, 80 modules and module 2, the bars take 160 and
    // start at 20.
    return symbol ? (length() - symbol->modules * module()) / 2 : 0;
}

ReportObject ReportObject::picture(std::string name, double left, double top, double width, double height) {
    return make(Kind::Picture, std::move(name), left, top, width, height);
}

std::string ReportObject::text() const {
    std::string t;
    for (std::size_t i = 0; i < lines_.size(); ++i) {
        if (i)
            t += "\r\n";
        t += lines_[i];
    }
    return t;
}

// Each break ends the line before it, so "a\n\nb" gives "a", "" and "b"; CR LF is one break, LF CR
// two.
void ReportObject::setText(std::string_view text) {
    lines_.clear();
    std::size_t start = 0;
    for (std::size_t i = 0; i < text.size(); ++i) {
        if (text[i] != '\r' && text[i] != '\n')
            continue;
        lines_.emplace_back(text.substr(start, i - start));
        if (text[i] == '\r' && i + 1 < text.size() && text[i + 1] == '\n')
            ++i;
        start = i + 1;
    }
    // A break at the very end closes the last line; it does not open an empty one.
    if (start < text.size())
        lines_.emplace_back(text.substr(start));
}

std::string ReportObject::printedLine(std::size_t i, const DateTime& at) const {
    // at() throws std::out_of_range for an index past the lines.
    return evaluate ? expandVariables(lines_.at(i), at) : lines_.at(i);
}

double PageSetup::widthMm() const {
    return orientation == Orientation::Portrait ? paperWidth : paperHeight;
}
double PageSetup::heightMm() const {
    return orientation == Orientation::Portrait ? paperHeight : paperWidth;
}
double PageSetup::printableWidth() const {
    // Margins come off in millimetres before the change to report units: A4 portrait with 10 mm
    // margins leaves 190 mm, about 718 units.
    return units::fromMm(widthMm() - margins.left - margins.right);
}
double PageSetup::printableHeight() const {
    return units::fromMm(heightMm() - margins.top - margins.bottom);
}

ReportObject* Report::find(std::string_view wanted) {
    // The object itself is not const here, so the result may be written through.
    return const_cast<ReportObject*>(std::as_const(*this).find(wanted));
}

const ReportObject* Report::find(std::string_view wanted) const {
    // Page objects are searched before band objects, bands in their order; with duplicate names
    // the first found wins.
    for (const auto& o : objects)
        if (o.name == wanted)
            return &o;
    for (const auto& b : bands)
        for (const auto& o : b.objects)
            if (o.name == wanted)
                return &o;
    return nullptr;
}

ReportObject* Report::memo(std::string_view wanted) {
    return const_cast<ReportObject*>(std::as_const(*this).memo(wanted));
}

const ReportObject* Report::memo(std::string_view wanted) const {
    const ReportObject* o = find(wanted);
    // With the same first-found lookup, a non-memo that comes first under a name hides a later
    // memo of that name.
    return o && o->kind == ReportObject::Kind::Memo ? o : nullptr;
}

ReportObject& Report::at(std::string_view wanted) {
    if (ReportObject* o = find(wanted))
        return *o;
    throw std::out_of_range("report \"" + name + "\" has no object " + std::string(wanted));
}

Band* Report::band(std::string_view wanted) {
    return const_cast<Band*>(std::as_const(*this).band(wanted));
}

const Band* Report::band(std::string_view wanted) const {
    for (const auto& b : bands)
        if (b.name == wanted)
            return &b;
    return nullptr;
}

std::vector<PageContent> Report::paginate() const {
    const double pageHeight = page.printableHeight();
    // Every page footer prints on every page, so all their heights come off each page; `bottom` is
    // where data must stop.
    double footers = 0;
    for (const auto& b : bands)
        if (b.kind == BandKind::PageFooter)
            footers += b.height;
    const double bottom = pageHeight - footers;

    // One page from the start, so a report with no bands still yields a page with its footers.
    std::vector<PageContent> pages(1);
    double y = 0;
    auto place = [&](std::size_t i, double from, double to) {
        pages.back().bands.push_back({i, y, from, to});
    };
    auto closePage = [&] {
        // Footers stack down from `bottom` in band order: with height 1000 and footers of 40 and
        // 20, bottom is 940 and they print at 940 and 980.
        double f = bottom;
        for (std::size_t i = 0; i < bands.size(); ++i)
            if (bands[i].kind == BandKind::PageFooter) {
                pages.back().bands.push_back({i, f, 0, bands[i].height});
                f += bands[i].height;
            }
    };

    // Titles print only here, on the first page, one under another.
    for (std::size_t i = 0; i < bands.size(); ++i)
        if (bands[i].kind == BandKind::ReportTitle) {
            place(i, 0, bands[i].height);
            y += bands[i].height;
        }
    double dataTop = y; // where the data of the current page begins

    for (std::size_t i = 0; i < bands.size(); ++i) {
        const Band& b = bands[i];
        if (b.kind != BandKind::MasterData)
            continue;
        double from = 0;
        for (;;) {
            // Each turn places the band's rest when it fits, or else one part down to a cut, and
            // moves `from` to that cut.
            const double room = bottom - y;
            const double rest = b.height - from;
            const bool pageEmpty = y <= dataTop + eps;
            // With bottom 940, y 900 and a band of 60 from 0, room is 40 and rest 60, so a cut at
            // or above 40 is sought.
            if (rest <= room + eps) {
                place(i, from, b.height);
                y += rest;
                break;
            }
            // A band that may not split gets -1, so it breaks only on an empty page.
            double cut = b.allowSplit ? lastCutBefore(b, from, from + room) : -1;
            if (cut <= from + eps) {
                if (!pageEmpty) {
                    closePage();
                    pages.emplace_back();
                    // Later pages have no title, so their data starts at 0.
                    y = dataTop = 0;
                    continue;
                }
                // Not even one line fits on an empty page: print one anyway, so the report ends.
                cut = b.allowSplit ? firstCutAfter(b, from) : b.height;
            }
            if (!printsBelow(b, cut)) {
                // Only blank space is left: it does not need a page of its own.
                place(i, from, b.height);
                y += rest;
                break;
            }
            // The part down to the cut fills this page; the rest starts at the top of the next.
            place(i, from, cut);
            closePage();
            pages.emplace_back();
            y = dataTop = 0;
            from = cut;
        }
    }
    closePage();
    return pages;
}

// An object above the band's top prints only in the first part; otherwise in the part whose strip
// holds its top, or in the last part when its top lies at or past the band's end. With a band of
// 100 cut at 60, boxes at 60 and at 120 both print in [60, 100).
bool printsIn(const Band& band, const ReportObject& o, const PlacedBand& part) {
    if (splits(band, o)) {
        // linesIn calls back here only for memos that do not split, so the two recurse at most
        // once.
        const auto [first, last] = linesIn(band, o, part);
        if (first < last)
            return true;
        // Otherwise its box alone prints, in the part that holds its top.
    }
    if (o.top < part.from - eps)
        return part.from <= eps;
    return o.top < part.to - eps || lastPart(band, part);
}

std::pair<std::size_t, std::size_t> linesIn(const Band& band, const ReportObject& memo,
                                            const PlacedBand& part) {
    const std::size_t n = memo.lines().size();
    if (!splits(band, memo))
        return printsIn(band, memo, part) ? std::pair<std::size_t, std::size_t>{0, n}
                                          : std::pair<std::size_t, std::size_t>{0, 0};
    auto index = [&](double at) {
        // The first line whose top is at or below `at`: with top 10, lineHeight 5 and at 25,
        // ceil(2.99...) = 3, the line starting at 25. Clamped to [0, n].
        const double k = std::ceil((at - eps - memo.top) / memo.lineHeight);
        return static_cast<std::size_t>(std::clamp(k, 0.0, double(n)));
    };
    const std::size_t first = part.from <= eps ? 0 : index(part.from);
    const std::size_t last = lastPart(band, part) ? n : index(part.to);
    return {first, std::max(first, last)};
}

} // namespace quaderna
