// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once
// The open loans of every year file in the data folder: the books still out, whichever year they
// were lent in, with their due dates, so that "late on a day" is a filter over them.
//
// A loan stays in the file of the year it was registered in (a book lent on 20 December and due
// on 20 January is in the December year's file), so what is out now is found by reading every
// "<yyyy>.bib" of the folder. Reading creates no file and takes no lock.

#include "core/storage/Prestito.h"
#include "core/text/Date.h"

#include <array>
#include <cstddef>
#include <cstdint>
#include <filesystem>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

namespace quaderna::loans {

// One open loan: a record with no return date.
struct OpenLoan {
    int year = 0;                              // the year of the file that holds it ("2024.bib")
    std::int64_t record = 0;                   // its 0-based record number there, which never changes
    std::optional<Date> due;                   // DataSca, nothing when it does not read as a date
    std::array<char, TPrestito::Size> bytes{}; // the record as stored

    std::string_view stored() const { return {bytes.data(), bytes.size()}; }
    // The fields, trimmed, in UTF-8.
    std::string tesserato() const;
    std::string numTessera() const;
    std::string recapito() const;
    std::string codice() const;
    std::string titolo() const;
    std::string data() const;
    std::string dataSca() const;

    // Days past the due date on `day`: 0 when the loan is not late (due that day or later), and
    // when its due date does not read.
    int daysLate(const Date& day) const;
    bool lateOn(const Date& day) const { return daysLate(day) > 0; }
};

// Which open loans to gather.
struct Which {
    std::string card;           // one card (compared trimmed, exactly); empty: every reader's
    std::optional<Date> lateOn; // only the loans late on that day
    int minDaysLate = 1;        // with lateOn: late by at least this many days (1 or more)
};

struct OpenLoans {
    std::vector<OpenLoan> loans; // by year, then in file order
    // The years whose file could not be read (a folder or a device under the name, no right to
    // read it, a link leading out of the data folder): their loans are missing from `loans`.
    std::vector<int> unreadable;
};

// The years that have a loan file in the data folder, in order.
std::vector<int> yearsInFolder(const std::filesystem::path& dataDir);

// The open loans of every year file of the data folder.
OpenLoans openLoans(const std::filesystem::path& dataDir, const Which& which = {});

// How many of the card's books are late on `day`, in any year. The years that cannot be read
// count none.
std::size_t lateCount(const std::filesystem::path& dataDir, std::string_view card, const Date& day);

} // namespace quaderna::loans
