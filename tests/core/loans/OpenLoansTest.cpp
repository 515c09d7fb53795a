// SPDX-License-Identifier: GPL-3.0-or-later
// The open loans of every year file: which loans are out, which are late on a day and by how much,
// and what an unreadable year does to the rest.

#include "core/loans/OpenLoans.h"
#include "support/TempDir.h"

#include <gtest/gtest.h>

using namespace quaderna;
using namespace quaderna::testing;

namespace {

TPrestito loan(std::string card, std::string code, std::string lent, std::string due, std::string back = "") {
    TPrestito p;
    p.Tesserato = "Rossi Mario";
    p.NumTessera = std::move(card);
    p.Recapito = "333 1234567";
    p.Codice = std::move(code);
    p.Titolo = "Città & dintorni";
    p.Data = std::move(lent);
    p.DataSca = std::move(due);
    p.DataRes = std::move(back);
    return p;
}

void store(const TempDir& dir, const std::string& name, const std::vector<TPrestito>& loans) {
    std::string bytes;
    for (const auto& l : loans)
        bytes += l.encode();
    writeBytes(dir / name, bytes);
}

std::vector<std::string> codes(const loans::OpenLoans& found) {
    std::vector<std::string> out;
    for (const auto& l : found.loans)
        out.push_back(std::to_string(l.year) + ":" + std::to_string(l.record) + ":" + l.codice());
    return out;
}

// Two years of loans: one lent in December and due in January; one returned late; one of another
// card; one due on 10 January; one with a due date that does not read; one of a card with blanks.
class OpenLoansTest : public ::testing::Test {
protected:
    void SetUp() override {
        store(dir, "2023.bib",
              {loan("T-1", "DIC", "20/12/2023", "20/01/2024"),
               loan("T-1", "RESO", "01/12/2023", "10/12/2023", "15/01/2024"),
               loan("T-2", "ALTRO", "05/12/2023", "05/01/2024")});
        store(dir, "2024.bib",
              {loan("T-1", "OGGI", "02/01/2024", "10/01/2024"),
               loan("T-1", "ROTTA", "03/01/2024", "3O/01/2024"),
               loan(" T-1 ", "SPAZI", "04/01/2024", "05/01/2024")});
        writeBytes(dir / "note.txt", "not a loan file");
    }
    TempDir dir;
};

TEST_F(OpenLoansTest, EveryOpenLoanOfEveryYearFileInYearAndFileOrder) {
    const auto all = loans::openLoans(dir.path());
    EXPECT_EQ(codes(all), (std::vector<std::string>{"2023:0:DIC", "2023:2:ALTRO", "2024:0:OGGI",
                                                    "2024:1:ROTTA", "2024:2:SPAZI"}));
    EXPECT_TRUE(all.unreadable.empty());
    EXPECT_EQ(all.loans[0].titolo(), "Città & dintorni");
    EXPECT_EQ(all.loans[0].dataSca(), "20/01/2024");
    EXPECT_FALSE(all.loans[3].due); // "3O/01/2024" does not read
    EXPECT_EQ(loans::yearsInFolder(dir.path()), (std::vector<int>{2023, 2024}));
}

TEST_F(OpenLoansTest, LateOnADayAndByAtLeastNDays) {
    struct Case {
        const char* card;
        Date day;
        int minDays;
        std::vector<std::string> listed;
    };
    const Case cases[] = {
        // The December loan due on 20 January is late in January and in February, not on the day.
        {"T-1", {2024, 1, 20}, 1, {"2024:0:OGGI", "2024:2:SPAZI"}},
        {"T-1", {2024, 1, 21}, 1, {"2023:0:DIC", "2024:0:OGGI", "2024:2:SPAZI"}},
        {"T-1", {2024, 2, 15}, 1, {"2023:0:DIC", "2024:0:OGGI", "2024:2:SPAZI"}},
        // Due on 10 January: not late on the day itself.
        {"T-1", {2024, 1, 10}, 1, {"2024:2:SPAZI"}},
        // By at least N days: on the 21st, 20 January is one day late, 10 January 11, 5 January 16.
        {"T-1", {2024, 1, 21}, 2, {"2024:0:OGGI", "2024:2:SPAZI"}},
        {"T-1", {2024, 1, 21}, 11, {"2024:0:OGGI", "2024:2:SPAZI"}},
        {"T-1", {2024, 1, 21}, 12, {"2024:2:SPAZI"}},
        {"T-1", {2024, 1, 21}, 17, {}},
        // A card typed with blanks is the same card; letter case makes another one.
        {"  T-1", {2024, 1, 21}, 1, {"2023:0:DIC", "2024:0:OGGI", "2024:2:SPAZI"}},
        {"t-1", {2024, 1, 21}, 1, {}},
        {"T-2", {2024, 1, 21}, 1, {"2023:2:ALTRO"}},
        {"", {2024, 1, 21}, 1, {"2023:0:DIC", "2023:2:ALTRO", "2024:0:OGGI", "2024:2:SPAZI"}},
        {"Tł-1", {2024, 1, 21}, 1, {}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(std::string(c.card) + " " + c.day.format() + " " + std::to_string(c.minDays));
        EXPECT_EQ(codes(loans::openLoans(dir.path(), {c.card, c.day, c.minDays})), c.listed);
        if (c.minDays == 1 && *c.card) {
            EXPECT_EQ(loans::lateCount(dir.path(), c.card, c.day), c.listed.size());
        }
    }
    const auto late = loans::openLoans(dir.path(), {"T-1", Date{2024, 2, 1}, 1});
    EXPECT_EQ(late.loans[0].daysLate(Date{2024, 2, 1}), 12);
    EXPECT_EQ(late.loans[0].daysLate(Date{2024, 1, 20}), 0);
    EXPECT_EQ(loans::lateCount(dir.path(), "  ", Date{2024, 2, 1}), 0u);
}

TEST_F(OpenLoansTest, AnUnreadableYearIsNamedAndTheOthersStillListed) {
    makeUnreadable(dir / "2023.bib");
    const auto all = loans::openLoans(dir.path());
    EXPECT_EQ(all.unreadable, std::vector<int>{2023});
    EXPECT_EQ(codes(all), (std::vector<std::string>{"2024:0:OGGI", "2024:1:ROTTA", "2024:2:SPAZI"}));
    // Reading makes no file: an empty folder lists nothing and stays empty.
    TempDir empty;
    EXPECT_TRUE(loans::openLoans(empty.path()).loans.empty());
    EXPECT_TRUE(std::filesystem::is_empty(empty.path()));
}

} // namespace
