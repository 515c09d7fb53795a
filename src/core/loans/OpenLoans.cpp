// SPDX-License-Identifier: GPL-3.0-or-later
#include "core/loans/OpenLoans.h"

#include "core/storage/RecordFile.h"
#include "core/text/Text.h"

#include <algorithm>
#include <cstring>

namespace quaderna::loans {

namespace {

// The raw bytes are trimmed while still in Windows-1252, then converted to UTF-8.
std::string trimmed(const OpenLoan& loan, FieldSpec f) {
    return text::fromCp1252(text::trimView(rawField(loan.stored(), f)));
}

// What one year's records are measured against, worked out once for the whole reading.
struct Filter {
    bool anyCard = true;
    bool matchable = true; // a card with a character no stored card can hold matches no loan
    std::string card;      // in Windows-1252, trimmed
    bool lateOnly = false;
    long long lastDue = 0; // with lateOnly: the latest due day that is late enough

    explicit Filter(const Which& which) {
        const std::string wanted = text::trim(which.card);
        anyCard = wanted.empty();
        // The stored cards are compared byte for byte in Windows-1252. A wanted card with a
        // character outside that set could not be converted exactly, so it is marked to match
        // nothing.
        matchable = text::fitsCp1252(wanted);
        card = text::toCp1252(wanted);
        if (which.lateOn) {
            lateOnly = true;
            // A minDaysLate below 1 counts as 1, so a loan due on the day itself is never late.
            // Example: day serial 45000 with minDaysLate 3 gives lastDue 44997; a loan due 44997
            // is kept (3 days late), one due 44998 is dropped.
            lastDue = which.lateOn->serial() - std::max(which.minDaysLate, 1);
        }
    }

    bool wants(std::string_view rec) const {
        // Any non-blank return date closes the loan, whatever it holds.
        if (!text::trimView(rawField(rec, TPrestito::F::DataRes)).empty())
            return false; // returned
        // The card match is exact and case-sensitive, on trimmed text only.
        if (!anyCard && (!matchable || text::trimView(rawField(rec, TPrestito::F::NumTessera)) != card))
            return false;
        return true;
    }
};

} // namespace

std::string OpenLoan::tesserato() const {
    return trimmed(*this, TPrestito::F::Tesserato);
}
std::string OpenLoan::numTessera() const {
    return trimmed(*this, TPrestito::F::NumTessera);
}
std::string OpenLoan::recapito() const {
    return trimmed(*this, TPrestito::F::Recapito);
}
std::string OpenLoan::codice() const {
    return trimmed(*this, TPrestito::F::Codice);
}
std::string OpenLoan::titolo() const {
    return trimmed(*this, TPrestito::F::Titolo);
}
std::string OpenLoan::data() const {
    return trimmed(*this, TPrestito::F::Data);
}
std::string OpenLoan::dataSca() const {
    return trimmed(*this, TPrestito::F::DataSca);
}

int OpenLoan::daysLate(const Date& day) const {
    if (!due)
        return 0;
    // Example: due serial 100, day 103 gives 3; day 99 gives -1, returned as 0.
    const long long late = day.serial() - due->serial();
    return late > 0 ? static_cast<int>(late) : 0;
}

std::vector<int> yearsInFolder(const std::filesystem::path& dataDir) {
    std::vector<int> years;
    std::error_code ec;
    // An error opening or advancing the listing ends the scan quietly with the years found so far;
    // a missing folder gives an empty list.
    for (auto it = std::filesystem::directory_iterator(dataDir, ec);
         !ec && it != std::filesystem::directory_iterator(); it.increment(ec)) {
        const std::string name = it->path().filename().string();
        if (isYearFileName(name))
            years.push_back(std::stoi(name.substr(0, 4)));
    }
    // Sorting makes the loans come out year by year, oldest first.
    std::sort(years.begin(), years.end());
    return years;
}

OpenLoans openLoans(const std::filesystem::path& dataDir, const Which& which) {
    const Filter filter(which);
    OpenLoans found;
    for (const int year : yearsInFolder(dataDir)) {
        // The size before this year lets a failed read drop exactly this year's loans.
        const std::size_t before = found.loans.size();
        std::vector<OpenLoan> spare;
        // The callback returns true for every record, skipped or kept.
        const auto add = [&](std::vector<OpenLoan>& into, std::string_view rec, std::int64_t k) {
            if (!filter.wants(rec))
                return true;
            const auto due = Date::parse(rawField(rec, TPrestito::F::DataSca));
            // A due date that does not read is never late: it cannot be said by how much.
            if (filter.lateOnly && (!due || due->serial() > filter.lastDue))
                return true;
            OpenLoan& loan = into.emplace_back();
            loan.year = year;
            loan.record = k;
            loan.due = due;
            // The whole record is copied, so the fields can be read later without the file.
            std::memcpy(loan.bytes.data(), rec.data(), TPrestito::Size);
            return true;
        };
        try {
            RecordFile file(dataDir / yearFileName(year), TPrestito::Size, RecordFile::Access::Read);
            gatherInTwo(file, found.loans, spare, add,
                        [](std::vector<OpenLoan>& first, std::vector<OpenLoan>& second) {
                            // The second list is appended after the first, which keeps the loans
                            // in file order.
                            first.insert(first.end(), second.begin(), second.end());
                        });
        } catch (const IoError&) {
            // Half a year would pass for the whole of it: the year is named instead.
            found.loans.resize(before);
            found.unreadable.push_back(year);
        }
    }
    return found;
}

std::size_t lateCount(const std::filesystem::path& dataDir, std::string_view card, const Date& day) {
    // A blank card would mean every reader's loans in Which, so it is answered with 0 here.
    if (text::trimView(card).empty())
        return 0;
    return openLoans(dataDir, Which{std::string(card), day, 1}).loans.size();
}

} // namespace quaderna::loans
