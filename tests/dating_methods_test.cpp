// Dating assistants: ages from the crown-rump length and the head circumference, each method's start of
// pregnancy, the texts to the letter, the dates they start from, the typed decimal and term, and the
// comparison with the last period.
#include "dating_methods/dating_methods.h"

#include <gtest/gtest.h>

#include <cstdlib>
#include <limits>
#include <optional>
#include <string>

#include "dating_methods/crown_rump_length.h"
#include "dating_methods/head_circumference.h"
#include "dating_methods/last_period_comparison.h"
#include "dating_methods/typed_decimal.h"
#include "dating_methods/typed_term.h"

namespace ovalune {

namespace {

// Builds a CalendarDate from year, month and day so that each expected date in the tables below
// stays on one short call.
CalendarDate D(int y, unsigned m, unsigned d) { return CalendarDate::FromYmd(y, m, d); }
// The French settings are the baseline for almost every row: the expected texts show a decimal
// comma ("62,5") and day-first, zero-padded dates ("31/10/2026").
const RegionalSettings kFr = FrenchFranceSettings();

// Starts from the French settings and changes only the separator and the date pattern, so any
// difference between kFr and kUs results comes from those two fields; sentences, weekday and month
// names stay French, as "Accouchement le samedi 31 juillet 2027" under kUs shows.
RegionalSettings AmericanSettings() {
    RegionalSettings s = FrenchFranceSettings();
    s.decimalSeparator = ".";
    // This pattern gives no leading zeros and puts the month first: 12/01/2027 prints as
    // 1/12/2027, and 31/07/2027 prints as 7/31/2027.
    s.shortDatePattern = "M/d/yyyy";
    return s;
}
const RegionalSettings kUs = AmericanSettings();

// Every field of a result that has none is empty: nothing could be applied by mistake.
void ExpectNoResult(const DatingResult& r, const std::string& reason, const char* label) {
    // Beyond HasResult, each optional date and each text is checked one by one, so a result that
    // is refused but still carries a due date or a label fails here.
    EXPECT_FALSE(r.HasResult()) << label;
    EXPECT_FALSE(r.conception.has_value()) << label;
    EXPECT_FALSE(r.due.has_value()) << label;
    EXPECT_FALSE(r.ageAtExamDays.has_value()) << label;
    EXPECT_EQ(r.conceptionValue, "") << label;
    EXPECT_EQ(r.dueValue, "") << label;
    EXPECT_EQ(r.dueText, "") << label;
    EXPECT_EQ(r.ageAtExamText, "") << label;
    EXPECT_EQ(r.cycleKind, "") << label;
    EXPECT_EQ(r.datation, "") << label;
    // The reason is the one field a refused result must fill, and it must match to the letter,
    // accents included, because the user sees it.
    EXPECT_EQ(r.noResultReason, reason) << label;
}

// ---- Crown-rump length: the age at the exam ----

struct AgeRow {
    // The label holds the hand computation before truncation, so a failing row shows the
    // real-valued age it was derived from.
    const char* label;
    CrownRumpFormula formula;
    double mm;
    // Completed days means the real-valued age with its decimals dropped: 77.74 becomes 77 and
    // never rounds up to 78.
    int days;
    // The age written as weeks and days: 87 d = 12 × 7 + 3, which gives "12 SA + 3 j".
    const char* text;
};

// Hand computation of each published formula, decimals dropped.
TEST(CrownRumpLength, GivesTheHandComputedAgeInCompletedDays) {
    using F = CrownRumpFormula;
    // Each formula is probed at both ends of its own range (45 and 84 mm, or 15 and 95 mm for
    // INTERGROWTH) and in between. An edge written as exclusive, or an age rounded instead of
    // truncated, would fail one of these rows.
    const AgeRow rows[] = {
        {"Robinson 45 mm: 8.052*sqrt(45)+23.73 = 77.74 -> 77 d", F::Robinson, 45.0, 77, "11 SA + 0 j"},
        {"Robinson 50 mm: 8.052*sqrt(50)+23.73 = 80.67 -> 80 d", F::Robinson, 50.0, 80, "11 SA + 3 j"},
        {"Robinson 55 mm: 8.052*sqrt(55)+23.73 = 83.45 -> 83 d", F::Robinson, 55.0, 83, "11 SA + 6 j"},
        {"Robinson 60 mm: 8.052*sqrt(60)+23.73 = 86.10 -> 86 d", F::Robinson, 60.0, 86, "12 SA + 2 j"},
        {"Robinson 62.5 mm: 8.052*sqrt(62.5)+23.73 = 87.39 -> 87 d", F::Robinson, 62.5, 87, "12 SA + 3 j"},
        {"Robinson 70 mm: 8.052*sqrt(70)+23.73 = 91.10 -> 91 d", F::Robinson, 70.0, 91, "13 SA + 0 j"},
        {"Robinson 75 mm: 8.052*sqrt(75)+23.73 = 93.46 -> 93 d", F::Robinson, 75.0, 93, "13 SA + 2 j"},
        {"Robinson 80 mm: 8.052*sqrt(80)+23.73 = 95.75 -> 95 d", F::Robinson, 80.0, 95, "13 SA + 4 j"},
        {"Robinson 84 mm: 8.052*sqrt(84)+23.73 = 97.53 -> 97 d", F::Robinson, 84.0, 97, "13 SA + 6 j"},
        {"INTERGROWTH 15 mm: 40.9041+3.21585*sqrt(15)+0.348956*15 = 58.59 -> 58 d", F::Intergrowth21st, 15.0, 58,
         "8 SA + 2 j"},
        {"INTERGROWTH 20 mm: 40.9041+3.21585*sqrt(20)+0.348956*20 = 62.27 -> 62 d", F::Intergrowth21st, 20.0, 62,
         "8 SA + 6 j"},
        {"INTERGROWTH 45 mm: 40.9041+3.21585*sqrt(45)+0.348956*45 = 78.18 -> 78 d", F::Intergrowth21st, 45.0, 78,
         "11 SA + 1 j"},
        {"INTERGROWTH 62.5 mm: 40.9041+3.21585*sqrt(62.5)+0.348956*62.5 = 88.14 -> 88 d", F::Intergrowth21st, 62.5, 88,
         "12 SA + 4 j"},
        {"INTERGROWTH 84 mm: 40.9041+3.21585*sqrt(84)+0.348956*84 = 99.69 -> 99 d", F::Intergrowth21st, 84.0, 99,
         "14 SA + 1 j"},
        {"INTERGROWTH 95 mm: 40.9041+3.21585*sqrt(95)+0.348956*95 = 105.40 -> 105 d", F::Intergrowth21st, 95.0, 105,
         "15 SA + 0 j"},
        {"BMUS 45 mm: 8.052*sqrt(1.037*45)+23.73 = 78.74 -> 78 d", F::RobinsonBmus, 45.0, 78, "11 SA + 1 j"},
        {"BMUS 62.5 mm: 8.052*sqrt(1.037*62.5)+23.73 = 88.55 -> 88 d", F::RobinsonBmus, 62.5, 88, "12 SA + 4 j"},
        {"BMUS 84 mm: 8.052*sqrt(1.037*84)+23.73 = 98.88 -> 98 d", F::RobinsonBmus, 84.0, 98, "14 SA + 0 j"},
    };
    // Each row is checked twice: the bare age function and the full assistant must agree on the
    // completed days, and the assistant must also give the weeks-and-days text.
    for (const auto& r : rows) {
        EXPECT_EQ(CompletedDaysAtExam(r.formula, r.mm), r.days) << r.label;
        // The exam date does not enter the age; any date that keeps the start of pregnancy inside
        // the calendar would give the same days and text.
        const DatingResult result = DateByCrownRumpLength(D(2027, 1, 12), r.mm, r.formula, kFr);
        EXPECT_EQ(result.ageAtExamDays, r.days) << r.label;
        EXPECT_EQ(result.ageAtExamText, r.text) << r.label;
    }
}

// One row of the observed table: a menstrual maturity in weeks and days, and the mean length
// measured at it.
struct ObservedRow {
    int weeks, days;  // menstrual maturity
    double meanMm;    // mean LCC observed at that maturity
};

// Robinson & Fleming 1975's own table of mean LCC by menstrual maturity, as reproduced at
// https://www.medicalalgorithms.com/crown-rump-length ("from Robinson (1975)"): every row
// whose mean lies in the 45-84 mm range (11 SA + 1 j, 43.6 mm, lies below it; 13 SA + 4 j and
// + 5 j have no data). These are raw means, not the fitted curve, so the formula meets them
// within the paper's 95% limits for a single measurement, +-4.7 days, not to the day.
TEST(CrownRumpLength, RobinsonMeetsHisOwnObservedMeansWithinHisStatedPrecision) {
    // Every mean lies inside 45 to 84 mm, so each one must date. Worked row: 46.7 mm gives 8.052 ×
    // sqrt(46.7) + 23.73 = 78.76, which is 78 d, against 11 × 7 + 0 = 77 d, one day apart.
    const ObservedRow rows[] = {
        {11, 0, 46.7}, {11, 2, 47.5}, {11, 3, 48.8}, {11, 4, 49.0}, {11, 5, 54.0}, {11, 6, 56.2}, {12, 0, 58.3},
        {12, 1, 56.8}, {12, 2, 59.4}, {12, 3, 62.6}, {12, 4, 63.5}, {12, 5, 67.7}, {12, 6, 66.5}, {13, 0, 72.5},
        {13, 1, 69.7}, {13, 2, 73.0}, {13, 3, 77.0}, {13, 6, 76.0}, {14, 0, 79.6},
    };
    for (const auto& r : rows) {
        const std::optional<int> age = CompletedDaysAtExam(CrownRumpFormula::Robinson, r.meanMm);
        // A missing age here would mean a length inside the range was refused; the ASSERT stops
        // before *age is dereferenced.
        ASSERT_TRUE(age.has_value()) << r.meanMm << " mm";
        // The paper's limit of ±4.7 days becomes 4 here because both sides are whole days: two
        // integers within 4.7 of each other differ by at most 4.
        EXPECT_LE(std::abs(*age - (r.weeks * 7 + r.days)), 4)
            << r.weeks << " SA + " << r.days << " j, " << r.meanMm << " mm gives " << *age << " d";
    }
}

// A length the formula must refuse, together with the exact reason the assistant gives, which
// names that formula's range.
struct OutOfRangeRow {
    const char* label;
    CrownRumpFormula formula;
    double mm;
    const char* reason;
};

// Outside its range a formula extrapolates to ages it was never fitted on, so both the age
// function and the assistant must refuse rather than date.
TEST(CrownRumpLength, GivesNoResultOutsideTheFormulasRangeAndSaysWhy) {
    using F = CrownRumpFormula;
    // NaN fails every ordered comparison, so it is refused only if the range check requires the
    // length to lie inside the range; this row pins that behaviour.
    const double nan = std::numeric_limits<double>::quiet_NaN();
    // 44.9 and 84.1 sit 0.1 mm past each edge. The reason quotes the formula's own range, so the
    // INTERGROWTH rows expect "15 à 95 mm" where the two Robinson variants expect "45 à 84 mm".
    const OutOfRangeRow rows[] = {
        {"Robinson just under 45 mm", F::Robinson, 44.9, "LCC hors de la plage de datation : 45 à 84 mm"},
        {"Robinson just over 84 mm", F::Robinson, 84.1, "LCC hors de la plage de datation : 45 à 84 mm"},
        {"Robinson nothing measured", F::Robinson, 0.0, "LCC hors de la plage de datation : 45 à 84 mm"},
        {"Robinson a second-trimester length", F::Robinson, 120.0, "LCC hors de la plage de datation : 45 à 84 mm"},
        {"Robinson not a number", F::Robinson, nan, "LCC hors de la plage de datation : 45 à 84 mm"},
        {"INTERGROWTH just under 15 mm", F::Intergrowth21st, 14.9, "LCC hors de la plage de datation : 15 à 95 mm"},
        {"INTERGROWTH just over 95 mm", F::Intergrowth21st, 95.1, "LCC hors de la plage de datation : 15 à 95 mm"},
        {"BMUS just under 45 mm", F::RobinsonBmus, 44.9, "LCC hors de la plage de datation : 45 à 84 mm"},
        {"BMUS just over 84 mm", F::RobinsonBmus, 84.1, "LCC hors de la plage de datation : 45 à 84 mm"},
    };
    for (const auto& r : rows) {
        // The age function signals a refusal with nullopt, while the assistant gives a result with
        // every field empty and a reason; both are required for the same input.
        EXPECT_EQ(CompletedDaysAtExam(r.formula, r.mm), std::nullopt) << r.label;
        ExpectNoResult(DateByCrownRumpLength(D(2027, 1, 12), r.mm, r.formula, kFr), r.reason, r.label);
    }
}

// Robinson must be the default formula and the first entry of kCrownRumpFormulas. The names
// checked here are the ones that appear in brackets at the end of each datation text.
TEST(CrownRumpLength, RobinsonIsTheDefaultAndEachFormulaHasItsName) {
    EXPECT_EQ(kDefaultCrownRumpFormula, CrownRumpFormula::Robinson);
    EXPECT_EQ(kCrownRumpFormulas[0], CrownRumpFormula::Robinson);
    EXPECT_EQ(CrownRumpFormulaName(CrownRumpFormula::Robinson), "Robinson");
    EXPECT_EQ(CrownRumpFormulaName(CrownRumpFormula::Intergrowth21st), "INTERGROWTH-21st");
    EXPECT_EQ(CrownRumpFormulaName(CrownRumpFormula::RobinsonBmus), "Robinson BMUS");
}

// ---- Every assistant's full result, to the letter ----

struct ResultRow {
    const char* label;
    // Each row calls its assistant while the array is built, so the row holds a finished result
    // and ExpectResult only compares fields.
    DatingResult result;
    // The start of pregnancy and the due date as dates; conceptionValue and dueValue are the same
    // two dates formatted with the settings' short date pattern.
    CalendarDate conception, due;
    const char* conceptionValue;
    const char* dueValue;
    // The due date as a sentence with the French weekday and month name and a two-digit day, as in
    // "Accouchement le vendredi 05 novembre 2027", under both settings.
    const char* dueText;
    // The method's label: "Calcul Echo" for every scan method, "Cycles de N jours", "FIV Jn",
    // "Insémination", "Courbe de Temp" or "Compte rendu".
    const char* cycleKind;
    const char* datation;
};

void ExpectResult(const ResultRow& r) {
    // ASSERT rather than EXPECT, so a missing result stops the row before the optional dates are
    // compared, and its reason is printed to show why.
    ASSERT_TRUE(r.result.HasResult()) << r.label << ": " << r.result.noResultReason;
    EXPECT_EQ(r.result.conception, r.conception) << r.label;
    EXPECT_EQ(r.result.due, r.due) << r.label;
    EXPECT_EQ(r.result.conceptionValue, r.conceptionValue) << r.label;
    EXPECT_EQ(r.result.dueValue, r.dueValue) << r.label;
    EXPECT_EQ(r.result.dueText, r.dueText) << r.label;
    EXPECT_EQ(r.result.cycleKind, r.cycleKind) << r.label;
    EXPECT_EQ(r.result.datation, r.datation) << r.label;
    // A result carries either dates and texts or a reason, never both, so a dated result must have
    // an empty reason.
    EXPECT_EQ(r.result.noResultReason, "") << r.label;
}

// In the scan rows, start = exam − (age − 14) and due = start + 9 calendar months. For example,
// 62.5 mm with Robinson gives 87 d, and 12/01/2027 − 73 d = 31/10/2026, so the due date is
// 31/07/2027.
TEST(DateByCrownRumpLength, GivesTheStartTheDueDateAndTheTexts) {
    using F = CrownRumpFormula;
    // The leap-year rows go back 63 d from 1 March: 29/12/2027 in 2028 but 28/12/2026 in 2027, one
    // day apart because of 29 February. Going 9 months forward from 31 May would land on a day
    // that does not exist, 31 February, and is held to 29/02/2028.
    const ResultRow rows[] = {
        {"Robinson 62.5 mm on 12/01/2027: 87 d, last-period equivalent 17/10/2026, +14 = 31/10/2026",
         DateByCrownRumpLength(D(2027, 1, 12), 62.5, F::Robinson, kFr), D(2026, 10, 31), D(2027, 7, 31), "31/10/2026",
         "31/07/2027", "Accouchement le samedi 31 juillet 2027", "Calcul Echo",
         "Echo LCC 62,5 mm le 12/01/2027 (Robinson)"},
        {"INTERGROWTH 62.5 mm on 12/01/2027: 88 d, start 12/01/2027 - 74 d = 30/10/2026",
         DateByCrownRumpLength(D(2027, 1, 12), 62.5, F::Intergrowth21st, kFr), D(2026, 10, 30), D(2027, 7, 30),
         "30/10/2026", "30/07/2027", "Accouchement le vendredi 30 juillet 2027", "Calcul Echo",
         "Echo LCC 62,5 mm le 12/01/2027 (INTERGROWTH-21st)"},
        {"BMUS 62.5 mm on 12/01/2027: 88 d, start 30/10/2026",
         DateByCrownRumpLength(D(2027, 1, 12), 62.5, F::RobinsonBmus, kFr), D(2026, 10, 30), D(2027, 7, 30),
         "30/10/2026", "30/07/2027", "Accouchement le vendredi 30 juillet 2027", "Calcul Echo",
         "Echo LCC 62,5 mm le 12/01/2027 (Robinson BMUS)"},
        {"whole millimetres written without decimals: 45 mm, 77 d, start 12/01/2027 - 63 d = 10/11/2026",
         DateByCrownRumpLength(D(2027, 1, 12), 45.0, F::Robinson, kFr), D(2026, 11, 10), D(2027, 8, 10), "10/11/2026",
         "10/08/2027", "Accouchement le mardi 10 août 2027", "Calcul Echo", "Echo LCC 45 mm le 12/01/2027 (Robinson)"},
        {"exam on 1 March of a leap year: 45 mm, 63 d back over 29 February = 29/12/2027",
         DateByCrownRumpLength(D(2028, 3, 1), 45.0, F::Robinson, kFr), D(2027, 12, 29), D(2028, 9, 29), "29/12/2027",
         "29/09/2028", "Accouchement le vendredi 29 septembre 2028", "Calcul Echo",
         "Echo LCC 45 mm le 01/03/2028 (Robinson)"},
        {"exam on 1 March of a common year: 45 mm, 63 d back = 28/12/2026",
         DateByCrownRumpLength(D(2027, 3, 1), 45.0, F::Robinson, kFr), D(2026, 12, 28), D(2027, 9, 28), "28/12/2026",
         "28/09/2027", "Accouchement le mardi 28 septembre 2027", "Calcul Echo",
         "Echo LCC 45 mm le 01/03/2027 (Robinson)"},
        {"start on 31 May: 84 mm on 22/08/2027 is 97 d, start 22/08/2027 - 83 d = 31/05/2027, due clamped",
         DateByCrownRumpLength(D(2027, 8, 22), 84.0, F::Robinson, kFr), D(2027, 5, 31), D(2028, 2, 29), "31/05/2027",
         "29/02/2028", "Accouchement le mardi 29 février 2028", "Calcul Echo",
         "Echo LCC 84 mm le 22/08/2027 (Robinson)"},
        {"American settings: point and month first", DateByCrownRumpLength(D(2027, 1, 12), 62.5, F::Robinson, kUs),
         D(2026, 10, 31), D(2027, 7, 31), "10/31/2026", "7/31/2027", "Accouchement le samedi 31 juillet 2027",
         "Calcul Echo", "Echo LCC 62.5 mm le 1/12/2027 (Robinson)"},
    };
    // Every row goes through the same field-by-field check, so a change in one assistant's wording
    // fails only that assistant's rows.
    for (const auto& r : rows) ExpectResult(r);
}

struct TypedRow {
    const char* label;
    // Points to kFr or kUs, which are namespace-scope constants and so outlive the array.
    const RegionalSettings* settings;
    const char* typed;
    // A null datation marks a row that must be refused with the given reason; an empty reason goes
    // with a dated row.
    const char* datation;  // nullptr: no result
    const char* reason;
};

// The text overload reads the length with the decimal rules tested further down. The datation
// echoes the value rewritten with the settings' separator, not the text as typed: "62,50" and
// "62.5" both print as 62,5 under kFr.
TEST(DateByCrownRumpLength, ReadsTheLengthAsTypedWithTheUsersSeparator) {
    // The example in the "non reconnue" reason follows the settings ("62,5" under kFr, "62.5"
    // under kUs). A length that is readable but out of range gets the range reason, not the
    // unreadable one.
    const TypedRow rows[] = {
        {"French decimal", &kFr, "62,5", "Echo LCC 62,5 mm le 12/01/2027 (Robinson)", ""},
        {"trailing zero dropped", &kFr, "62,50", "Echo LCC 62,5 mm le 12/01/2027 (Robinson)", ""},
        {"whole number", &kFr, "62", "Echo LCC 62 mm le 12/01/2027 (Robinson)", ""},
        {"lower edge typed", &kFr, "45,0", "Echo LCC 45 mm le 12/01/2027 (Robinson)", ""},
        {"two decimals kept", &kFr, "62,25", "Echo LCC 62,25 mm le 12/01/2027 (Robinson)", ""},
        {"American decimal", &kUs, "62.5", "Echo LCC 62.5 mm le 1/12/2027 (Robinson)", ""},
        {"nothing typed", &kFr, "", nullptr, "Saisir la LCC en mm"},
        {"only spaces", &kFr, "   ", nullptr, "Saisir la LCC en mm"},
        {"point under French settings, as a numeric keypad types it", &kFr, "62.5",
         "Echo LCC 62,5 mm le 12/01/2027 (Robinson)", ""},
        {"comma under American settings", &kUs, "62,5", "Echo LCC 62.5 mm le 1/12/2027 (Robinson)", ""},
        {"two separators", &kFr, "6.2,5", nullptr, "LCC non reconnue : saisir un nombre de mm, par exemple 62,5"},
        {"American example", &kUs, "62 mm", nullptr, "LCC non reconnue : saisir un nombre de mm, par exemple 62.5"},
        {"letters", &kFr, "abc", nullptr, "LCC non reconnue : saisir un nombre de mm, par exemple 62,5"},
        {"negative", &kFr, "-62", nullptr, "LCC non reconnue : saisir un nombre de mm, par exemple 62,5"},
        {"readable but too short", &kFr, "44,9", nullptr, "LCC hors de la plage de datation : 45 à 84 mm"},
    };
    for (const auto& r : rows) {
        // Wrapping the typed text in std::string_view selects the overload that reads text rather
        // than the one taking a double.
        const DatingResult result =
            DateByCrownRumpLength(D(2027, 1, 12), std::string_view(r.typed), CrownRumpFormula::Robinson, *r.settings);
        // Dated rows check only HasResult and the datation, since the dates themselves are covered
        // by the double overload above.
        if (r.datation) {
            EXPECT_TRUE(result.HasResult()) << r.label;
            EXPECT_EQ(result.datation, r.datation) << r.label;
        } else {
            ExpectNoResult(result, r.reason, r.label);
        }
    }
}

// The start of pregnancy is the last period plus (cycle − 14) days: 20 gives +6, 28 gives +14 and
// 45 gives +31. The due date is then 9 calendar months later, as in 19/01/2027 to 19/10/2027.
TEST(DateByCycleLength, AddsTheCycleLessFourteenDaysForCyclesOfTwentyToFortyFive) {
    // The month-end and leap-day rows add days across the end of a month, so the sum must roll
    // into the next month: 31/01 + 14 = 14/02, and 15/02/2028 + 14 = 29/02/2028.
    const ResultRow rows[] = {
        {"20 days: 05/01/2027 + 6 d", DateByCycleLength(D(2027, 1, 5), 20, kFr), D(2027, 1, 11), D(2027, 10, 11),
         "11/01/2027", "11/10/2027", "Accouchement le lundi 11 octobre 2027", "Cycles de 20 jours",
         "Cycles de 20 jours, dernières règles le 05/01/2027"},
        {"28 days, the usual rule: 05/01/2027 + 14 d", DateByCycleLength(D(2027, 1, 5), 28, kFr), D(2027, 1, 19),
         D(2027, 10, 19), "19/01/2027", "19/10/2027", "Accouchement le mardi 19 octobre 2027", "Cycles de 28 jours",
         "Cycles de 28 jours, dernières règles le 05/01/2027"},
        {"32 days: 05/01/2027 + 18 d", DateByCycleLength(D(2027, 1, 5), 32, kFr), D(2027, 1, 23), D(2027, 10, 23),
         "23/01/2027", "23/10/2027", "Accouchement le samedi 23 octobre 2027", "Cycles de 32 jours",
         "Cycles de 32 jours, dernières règles le 05/01/2027"},
        {"45 days: 05/01/2027 + 31 d", DateByCycleLength(D(2027, 1, 5), 45, kFr), D(2027, 2, 5), D(2027, 11, 5),
         "05/02/2027", "05/11/2027", "Accouchement le vendredi 05 novembre 2027", "Cycles de 45 jours",
         "Cycles de 45 jours, dernières règles le 05/01/2027"},
        {"month end: 31/01/2027 + 14 d", DateByCycleLength(D(2027, 1, 31), 28, kFr), D(2027, 2, 14), D(2027, 11, 14),
         "14/02/2027", "14/11/2027", "Accouchement le dimanche 14 novembre 2027", "Cycles de 28 jours",
         "Cycles de 28 jours, dernières règles le 31/01/2027"},
        {"onto the leap day: 15/02/2028 + 14 d", DateByCycleLength(D(2028, 2, 15), 28, kFr), D(2028, 2, 29),
         D(2028, 11, 29), "29/02/2028", "29/11/2028", "Accouchement le mercredi 29 novembre 2028", "Cycles de 28 jours",
         "Cycles de 28 jours, dernières règles le 15/02/2028"},
    };
    for (const auto& r : rows) ExpectResult(r);

    // The range is 20 to 45 inclusive; 19 and 46 sit just outside it, and 0, a negative and 1000
    // are far from it. Every one gets the same range reason.
    for (const int cycle : {19, 46, 0, -28, 1000}) {
        const std::string label = std::to_string(cycle) + "-day cycle";
        // The label string lives until the end of each loop pass, so the pointer from c_str stays
        // valid for the whole call.
        ExpectNoResult(DateByCycleLength(D(2027, 1, 5), cycle, kFr), "durée de cycle : 20 à 45 jours", label.c_str());
    }
}

struct TypedCycleRow {
    const char* label;
    const char* typed;
    const char* cycleKind;  // nullptr: no result
    const char* reason;
};

// What the field shows is what is dated: 60 and 16 are refused as typed, never read as
// 6 or turned into 20.
TEST(DateByCycleLength, ReadsTheLengthAsTypedAndRefusesWhatItDoesNotDate) {
    // Only plain whole numbers are read: spaces around them are trimmed and leading zeros
    // accepted. "1000000000" gets the unreadable reason while "60" gets the range reason, which
    // fixes how a very long number is reported.
    const TypedCycleRow rows[] = {
        {"32", "32", "Cycles de 32 jours", ""},
        {"spaces around", " 32\t", "Cycles de 32 jours", ""},
        {"lower edge", "20", "Cycles de 20 jours", ""},
        {"upper edge", "45", "Cycles de 45 jours", ""},
        {"leading zero", "032", "Cycles de 32 jours", ""},
        {"60, never 6", "60", nullptr, "durée de cycle : 20 à 45 jours"},
        {"16, never 20", "16", nullptr, "durée de cycle : 20 à 45 jours"},
        {"19", "19", nullptr, "durée de cycle : 20 à 45 jours"},
        {"46", "46", nullptr, "durée de cycle : 20 à 45 jours"},
        {"zero", "0", nullptr, "durée de cycle : 20 à 45 jours"},
        {"ten digits", "1000000000", nullptr,
         "Durée du cycle non reconnue : saisir un nombre de jours, par exemple 32"},
        {"nothing typed", "", nullptr, "Saisir la durée du cycle en jours"},
        {"only spaces", "  ", nullptr, "Saisir la durée du cycle en jours"},
        {"negative", "-32", nullptr, "Durée du cycle non reconnue : saisir un nombre de jours, par exemple 32"},
        {"decimal", "32,5", nullptr, "Durée du cycle non reconnue : saisir un nombre de jours, par exemple 32"},
        {"unit typed", "32 jours", nullptr, "Durée du cycle non reconnue : saisir un nombre de jours, par exemple 32"},
    };
    for (const auto& r : rows) {
        // The text overload of the cycle assistant; the dating arithmetic itself is covered by the
        // integer rows above.
        const DatingResult result = DateByCycleLength(D(2027, 1, 5), std::string_view(r.typed), kFr);
        if (r.cycleKind) {
            EXPECT_TRUE(result.HasResult()) << r.label << ": " << result.noResultReason;
            EXPECT_EQ(result.cycleKind, r.cycleKind) << r.label;
        } else {
            ExpectNoResult(result, r.reason, r.label);
        }
    }
}

// The start of pregnancy is the transfer date minus the embryo's age in days, and the due date is
// 9 calendar months after that start, as in J3 on 03/02/2027: 31/01/2027, then 31/10/2027.
TEST(DateByEmbryoTransfer, TakesTheEmbryosAgeOffTheTransferDate) {
    // The last rows cross month and leap-day edges backwards: J5 on 05/06/2027 lands on 31/05,
    // whose 9-month date is held to 29/02/2028; J3 on 01/03 lands on 27/02 in 2028 but 26/02 in
    // 2027.
    const ResultRow rows[] = {
        {"J2: 03/02/2027 - 2 d", DateByEmbryoTransfer(D(2027, 2, 3), 2, kFr), D(2027, 2, 1), D(2027, 11, 1),
         "01/02/2027", "01/11/2027", "Accouchement le lundi 01 novembre 2027", "FIV J2",
         "FIV J2 transfert le 03/02/2027"},
        {"J3: 03/02/2027 - 3 d (ACOG 700: due 263 d after a day-3 transfer, 266 d after the start)",
         DateByEmbryoTransfer(D(2027, 2, 3), 3, kFr), D(2027, 1, 31), D(2027, 10, 31), "31/01/2027", "31/10/2027",
         "Accouchement le dimanche 31 octobre 2027", "FIV J3", "FIV J3 transfert le 03/02/2027"},
        {"J5: 03/02/2027 - 5 d (ACOG 700: due 261 d after a day-5 transfer, 266 d after the start)",
         DateByEmbryoTransfer(D(2027, 2, 3), 5, kFr), D(2027, 1, 29), D(2027, 10, 29), "29/01/2027", "29/10/2027",
         "Accouchement le vendredi 29 octobre 2027", "FIV J5", "FIV J5 transfert le 03/02/2027"},
        {"J6: 03/02/2027 - 6 d", DateByEmbryoTransfer(D(2027, 2, 3), 6, kFr), D(2027, 1, 28), D(2027, 10, 28),
         "28/01/2027", "28/10/2027", "Accouchement le jeudi 28 octobre 2027", "FIV J6",
         "FIV J6 transfert le 03/02/2027"},
        {"J5 back onto 31 May: due clamped to 29/02/2028", DateByEmbryoTransfer(D(2027, 6, 5), 5, kFr), D(2027, 5, 31),
         D(2028, 2, 29), "31/05/2027", "29/02/2028", "Accouchement le mardi 29 février 2028", "FIV J5",
         "FIV J5 transfert le 05/06/2027"},
        {"J3 back over the leap day: 01/03/2028 - 3 d = 27/02/2028", DateByEmbryoTransfer(D(2028, 3, 1), 3, kFr),
         D(2028, 2, 27), D(2028, 11, 27), "27/02/2028", "27/11/2028", "Accouchement le lundi 27 novembre 2028",
         "FIV J3", "FIV J3 transfert le 01/03/2028"},
        {"J3 in a common year: 01/03/2027 - 3 d = 26/02/2027", DateByEmbryoTransfer(D(2027, 3, 1), 3, kFr),
         D(2027, 2, 26), D(2027, 11, 26), "26/02/2027", "26/11/2027", "Accouchement le vendredi 26 novembre 2027",
         "FIV J3", "FIV J3 transfert le 01/03/2027"},
    };
    for (const auto& r : rows) ExpectResult(r);

    // Only J2, J3, J5 and J6 are accepted. J4 is refused although it lies between J3 and J5, so
    // the check is against a set of ages, not a range.
    for (const int age : {0, 1, 4, 7, -5}) {
        const std::string label = "J" + std::to_string(age);
        ExpectNoResult(DateByEmbryoTransfer(D(2027, 2, 3), age, kFr),
                       "Âge de l'embryon au transfert : J2, J3, J5 ou J6 seulement", label.c_str());
    }
}

// Insemination dates from the day itself. The temperature curve dates from the day before the
// first high temperature, the last low day.
TEST(DateByInseminationAndTemperatureCurve, GiveTheInseminationDayAndTheLastLowDay) {
    // The New Year row shows the day before 01/01/2027 is 31/12/2026. Its due date, 9 months
    // later, is 30/09/2027, because September has no 31st.
    const ResultRow rows[] = {
        {"insemination: the day itself", DateByInsemination(D(2027, 1, 10), kFr), D(2027, 1, 10), D(2027, 10, 10),
         "10/01/2027", "10/10/2027", "Accouchement le dimanche 10 octobre 2027", "Insémination",
         "Insémination le 10/01/2027"},
        {"insemination on 31 May: due clamped to 29/02/2028", DateByInsemination(D(2027, 5, 31), kFr), D(2027, 5, 31),
         D(2028, 2, 29), "31/05/2027", "29/02/2028", "Accouchement le mardi 29 février 2028", "Insémination",
         "Insémination le 31/05/2027"},
        {"insemination on the leap day", DateByInsemination(D(2028, 2, 29), kFr), D(2028, 2, 29), D(2028, 11, 29),
         "29/02/2028", "29/11/2028", "Accouchement le mercredi 29 novembre 2028", "Insémination",
         "Insémination le 29/02/2028"},
        {"temperature: first high 15/01/2027, last low 14/01/2027", DateByTemperatureCurve(D(2027, 1, 15), kFr),
         D(2027, 1, 14), D(2027, 10, 14), "14/01/2027", "14/10/2027", "Accouchement le jeudi 14 octobre 2027",
         "Courbe de Temp", "Courbe de température, 1re température haute le 15/01/2027"},
        {"temperature: first high on 1 March of a leap year, last low 29/02/2028",
         DateByTemperatureCurve(D(2028, 3, 1), kFr), D(2028, 2, 29), D(2028, 11, 29), "29/02/2028", "29/11/2028",
         "Accouchement le mercredi 29 novembre 2028", "Courbe de Temp",
         "Courbe de température, 1re température haute le 01/03/2028"},
        {"temperature: first high on 1 March of a common year, last low 28/02/2027",
         DateByTemperatureCurve(D(2027, 3, 1), kFr), D(2027, 2, 28), D(2027, 11, 28), "28/02/2027", "28/11/2027",
         "Accouchement le dimanche 28 novembre 2027", "Courbe de Temp",
         "Courbe de température, 1re température haute le 01/03/2027"},
        {"temperature: first high on New Year's day, last low the year before",
         DateByTemperatureCurve(D(2027, 1, 1), kFr), D(2026, 12, 31), D(2027, 9, 30), "31/12/2026", "30/09/2027",
         "Accouchement le jeudi 30 septembre 2027", "Courbe de Temp",
         "Courbe de température, 1re température haute le 01/01/2027"},
    };
    for (const auto& r : rows) ExpectResult(r);
}

// A start of pregnancy must fall between 01/01/1601 and 31/12/9999. Traced: the day before
// 01/01/1601 is in 1600; 02/01/1601 − 5 d is in 1600; 31/12/9999 + 6 d is in 10000; 10/01/1601 −
// 63 d is in 1600.
TEST(DatingAssistants, GiveNoStartThatTheConceptionFieldCannotHold) {
    const char* reason = "Début de grossesse hors des dates possibles : 01/01/1601 à 31/12/9999";
    ExpectNoResult(DateByTemperatureCurve(D(1601, 1, 1), kFr), reason, "temperature: last low 31/12/1600");
    ExpectNoResult(DateByEmbryoTransfer(D(1601, 1, 2), 5, kFr), reason, "J5 transfer on 02/01/1601");
    ExpectNoResult(DateByCycleLength(D(9999, 12, 31), 20, kFr), reason, "cycle: 31/12/9999 + 6 d");
    ExpectNoResult(DateByCrownRumpLength(D(1601, 1, 10), 45.0, CrownRumpFormula::Robinson, kFr), reason,
                   "scan on 10/01/1601: 63 d back");
    // The edges themselves are accepted: insemination on 01/01/1601 starts the pregnancy on that
    // day, and a first high on 02/01/1601 puts the last low on it.
    EXPECT_TRUE(DateByInsemination(D(1601, 1, 1), kFr).HasResult()) << "first day of the field";
    EXPECT_TRUE(DateByTemperatureCurve(D(1601, 1, 2), kFr).HasResult()) << "last low on the first day of the field";
}

// ---- The typed decimal ----

struct DecimalRow {
    const char* label;
    const RegionalSettings* settings;
    const char* typed;
    // nullopt means the text must be refused; a value is the exact double expected.
    std::optional<double> value;
};

// Exactly one separator is allowed, and it is read as a decimal mark whether it is the settings'
// own, a comma or a point. "1.000" and "1,000" both give 1, never a thousand. Signs, exponents,
// grouping spaces, units and an empty side of the separator are refused.
TEST(ParseTypedDecimal, ReadsDigitsWithOneSeparatorOfTheSettings) {
    // Four hundred nines exceed the largest double, so the row requires a refusal rather than
    // infinity or a clamped value.
    const std::string tooLarge(400, '9');
    const DecimalRow rows[] = {
        {"French decimal", &kFr, "62,5", 62.5},
        {"whole number", &kFr, "62", 62.0},
        {"zero", &kFr, "0", 0.0},
        {"zero and a half", &kFr, "0,5", 0.5},
        {"leading zeros", &kFr, "062,50", 62.5},
        {"many decimals", &kFr, "62,125", 62.125},
        {"spaces around", &kFr, "  62,5\t", 62.5},
        {"American decimal", &kUs, "62.5", 62.5},
        {"point under French settings", &kFr, "62.5", 62.5},
        {"comma under American settings", &kUs, "62,5", 62.5},
        {"French grouping of a thousand is a decimal point: one", &kFr, "1.000", 1.0},
        {"American grouping of a thousand is a decimal comma: one", &kUs, "1,000", 1.0},
        {"a point and three digits under American settings", &kUs, "1.000", 1.0},
        {"empty", &kFr, "", std::nullopt},
        {"only spaces", &kFr, " \t ", std::nullopt},
        {"two separators", &kFr, "62,5,1", std::nullopt},
        {"two separators side by side", &kFr, "62,,5", std::nullopt},
        {"a comma then a point", &kFr, "62,.5", std::nullopt},
        {"American thousands and decimals", &kUs, "1,000.5", std::nullopt},
        {"French thousands and decimals", &kFr, "1.000,5", std::nullopt},
        {"grouped by points", &kFr, "1.000.000", std::nullopt},
        {"grouped by a no-break space", &kFr,
         "1\xC2\xA0"
         "000",
         std::nullopt},
        {"grouped by a narrow no-break space", &kFr,
         "1\xE2\x80\xAF"
         "000",
         std::nullopt},
        {"negative", &kFr, "-62,5", std::nullopt},
        {"negative zero", &kFr, "-0", std::nullopt},
        {"plus sign", &kFr, "+62", std::nullopt},
        {"nothing before the separator", &kFr, ",5", std::nullopt},
        {"nothing after the separator", &kFr, "62,", std::nullopt},
        {"separator alone", &kFr, ",", std::nullopt},
        {"unit typed", &kFr, "62,5 mm", std::nullopt},
        {"inner space", &kFr, "6 2", std::nullopt},
        {"exponent", &kFr, "1e3", std::nullopt},
        {"letters", &kFr, "abc", std::nullopt},
        {"infinity spelt out", &kFr, "inf", std::nullopt},
        {"hexadecimal", &kFr, "0x1A", std::nullopt},
        {"thousands grouping", &kFr, "1 000", std::nullopt},
        {"thousands grouping, American settings", &kUs, "1 000", std::nullopt},
        {"Arabic-Indic digit", &kFr, "\xD9\xA6", std::nullopt},
        {"too large for a double", &kFr, tooLarge.c_str(), std::nullopt},
    };
    // Exact equality on doubles holds here because every expected value (62.5, 0.5, 62.125, 1.0)
    // has an exact binary representation.
    for (const auto& r : rows) EXPECT_EQ(ParseTypedDecimal(r.typed, *r.settings), r.value) << r.label;
}

// The settings' separator may take several bytes, and it is accepted alongside the comma and the
// point.
TEST(ParseTypedDecimal, TakesASeparatorOfSeveralBytes) {
    RegionalSettings arabic = FrenchFranceSettings();
    arabic.decimalSeparator = "\xD9\xAB";  // U+066B ARABIC DECIMAL SEPARATOR
    // The whole multi-byte separator between digits reads as a decimal mark, just as a comma
    // would.
    EXPECT_EQ(ParseTypedDecimal("62\xD9\xAB"
                                "5",
                                arabic),
              62.5);
    // The first byte of the separator alone is not a separator, so the text is refused rather than
    // cut at that byte.
    EXPECT_EQ(ParseTypedDecimal("62\xD9"
                                "5",
                                arabic),
              std::nullopt)
        << "half a separator";
    EXPECT_EQ(ParseTypedDecimal("62,5", arabic), 62.5) << "a comma, as everywhere";
    EXPECT_EQ(ParseTypedDecimal("62.5", arabic), 62.5) << "a point, as everywhere";
    // A comma and the settings' separator together count as two separators, the same as "62,5,1".
    EXPECT_EQ(ParseTypedDecimal("1,000\xD9\xAB"
                                "5",
                                arabic),
              std::nullopt)
        << "two separators";
}

// ---- The comparison with the last period ----

struct ThresholdRow {
    const char* label;
    // The term at the exam in days since the last period.
    int termDays;
    // The largest difference, in days, that does not lead to redating at that term.
    int threshold;
};

// The bands by term: under 63 d gives 5, 63 to 111 d gives 7, 112 to 153 d gives 10, 154 to 195 d
// gives 14, and from 196 d on gives 21. A negative term falls in the first band.
TEST(AcogRedatingThreshold, ChangesAtEachEdgeOfCommitteeOpinion700) {
    // Each boundary is probed on its last day and its first day (62/63, 111/112, 153/154,
    // 195/196), so moving a boundary by one day fails a row.
    const ThresholdRow rows[] = {
        {"exam before the last period", -3, 5}, {"0 SA + 0 j", 0, 5},
        {"8 SA + 6 j = 62 d", 62, 5},           {"9 SA + 0 j = 63 d", 63, 7},
        {"13 SA + 6 j = 97 d", 97, 7},          {"14 SA + 0 j = 98 d", 98, 7},
        {"15 SA + 6 j = 111 d", 111, 7},        {"16 SA + 0 j = 112 d", 112, 10},
        {"21 SA + 6 j = 153 d", 153, 10},       {"22 SA + 0 j = 154 d", 154, 14},
        {"27 SA + 6 j = 195 d", 195, 14},       {"28 SA + 0 j = 196 d", 196, 21},
        {"42 SA + 0 j = 294 d", 294, 21},
    };
    for (const auto& r : rows) EXPECT_EQ(AcogRedatingThresholdDays(r.termDays), r.threshold) << r.label;
}

struct RedateRow {
    const char* label;
    int difference, threshold;
    bool redate;
};

// Redating needs the absolute difference to be strictly greater than the threshold. A difference
// equal to it, in either direction, does not redate: −5 at 5 is false, −6 at 5 is true.
TEST(AcogRedatingThreshold, RedatesOnlyWhenTheDifferenceExceedsIt) {
    const RedateRow rows[] = {
        {"no difference", 0, 5, false}, {"5 d at 5", 5, 5, false},     {"6 d at 5", 6, 5, true},
        {"-5 d at 5", -5, 5, false},    {"-6 d at 5", -6, 5, true},    {"7 d at 7", 7, 7, false},
        {"8 d at 7", 8, 7, true},       {"-8 d at 7", -8, 7, true},    {"10 d at 10", 10, 10, false},
        {"11 d at 10", 11, 10, true},   {"14 d at 14", 14, 14, false}, {"15 d at 14", 15, 14, true},
        {"21 d at 21", 21, 21, false},  {"22 d at 21", 22, 21, true},  {"-22 d at 21", -22, 21, true},
    };
    for (const auto& r : rows) EXPECT_EQ(AcogWouldRedate(r.difference, r.threshold), r.redate) << r.label;
}

struct ComparisonRow {
    const char* label;
    // The start of pregnancy from the last period is lastPeriod + 14, while fromScan is the start
    // given by the dating method being compared.
    CalendarDate lastPeriod, exam, fromScan;
    // difference = fromScan − (lastPeriod + 14), positive when the method dates later; term = exam
    // − lastPeriod in days.
    int difference, term, threshold;
    bool redate;
    const char* fromLastPeriodText;
    const char* fromScanText;
    const char* differenceText;
    const char* termText;
    const char* thresholdText;
    const char* verdictText;
};

// The first row traced: 10/10/2026 + 14 = 24/10/2026, and the scan's 31/10/2026 is 7 d later. From
// 10/10/2026 to 12/01/2027 is 94 d = 13 SA + 3 j, whose threshold is 7; 7 is not more than 7, so
// there is no redating.
TEST(CompareWithLastPeriod, GivesTheDifferenceTheTermAndTheThresholdToTheLetter) {
    // The difference text reads "plus tard" when positive and "plus tôt" when negative, uses the
    // singular "jour" for 1 and "aucun" for 0.
    const ComparisonRow rows[] = {
        {"scan 7 d later at 13 SA + 3 j: equal to the threshold, no redating", D(2026, 10, 10), D(2027, 1, 12),
         D(2026, 10, 31), 7, 94, 7, false, "Début de grossesse selon les règles : 24/10/2026",
         "Début de grossesse selon l'échographie : 31/10/2026", "Écart : 7 jours plus tard selon l'échographie",
         "Terme à l'examen selon les règles : 13 SA + 3 j",
         "Pour information, ACOG/AIUM/SMFM (Committee Opinion 700, 2017) : redater si l'écart dépasse 7 jours à ce "
         "terme",
         "Selon ce seuil, cet écart ne conduirait pas à redater"},
        {"scan 8 d later at 13 SA + 4 j: one more than the threshold, redating", D(2026, 10, 9), D(2027, 1, 12),
         D(2026, 10, 31), 8, 95, 7, true, "Début de grossesse selon les règles : 23/10/2026",
         "Début de grossesse selon l'échographie : 31/10/2026", "Écart : 8 jours plus tard selon l'échographie",
         "Terme à l'examen selon les règles : 13 SA + 4 j",
         "Pour information, ACOG/AIUM/SMFM (Committee Opinion 700, 2017) : redater si l'écart dépasse 7 jours à ce "
         "terme",
         "Selon ce seuil, cet écart conduirait à redater"},
        {"scan 3 d earlier at 12 SA + 0 j", D(2026, 10, 20), D(2027, 1, 12), D(2026, 10, 31), -3, 84, 7, false,
         "Début de grossesse selon les règles : 03/11/2026", "Début de grossesse selon l'échographie : 31/10/2026",
         "Écart : 3 jours plus tôt selon l'échographie", "Terme à l'examen selon les règles : 12 SA + 0 j",
         "Pour information, ACOG/AIUM/SMFM (Committee Opinion 700, 2017) : redater si l'écart dépasse 7 jours à ce "
         "terme",
         "Selon ce seuil, cet écart ne conduirait pas à redater"},
        {"one day, singular", D(2026, 10, 16), D(2027, 1, 12), D(2026, 10, 31), 1, 88, 7, false,
         "Début de grossesse selon les règles : 30/10/2026", "Début de grossesse selon l'échographie : 31/10/2026",
         "Écart : 1 jour plus tard selon l'échographie", "Terme à l'examen selon les règles : 12 SA + 4 j",
         "Pour information, ACOG/AIUM/SMFM (Committee Opinion 700, 2017) : redater si l'écart dépasse 7 jours à ce "
         "terme",
         "Selon ce seuil, cet écart ne conduirait pas à redater"},
        {"the same day", D(2026, 10, 17), D(2027, 1, 12), D(2026, 10, 31), 0, 87, 7, false,
         "Début de grossesse selon les règles : 31/10/2026", "Début de grossesse selon l'échographie : 31/10/2026",
         "Écart : aucun", "Terme à l'examen selon les règles : 12 SA + 3 j",
         "Pour information, ACOG/AIUM/SMFM (Committee Opinion 700, 2017) : redater si l'écart dépasse 7 jours à ce "
         "terme",
         "Selon ce seuil, cet écart ne conduirait pas à redater"},
        {"exam at 8 SA + 6 j (01/01 to 04/03/2027 = 62 d): 5-day threshold, 6 d redates", D(2027, 1, 1), D(2027, 3, 4),
         D(2027, 1, 21), 6, 62, 5, true, "Début de grossesse selon les règles : 15/01/2027",
         "Début de grossesse selon l'échographie : 21/01/2027", "Écart : 6 jours plus tard selon l'échographie",
         "Terme à l'examen selon les règles : 8 SA + 6 j",
         "Pour information, ACOG/AIUM/SMFM (Committee Opinion 700, 2017) : redater si l'écart dépasse 5 jours à ce "
         "terme",
         "Selon ce seuil, cet écart conduirait à redater"},
        {"exam on 1 March of a leap year: 01/01 to 01/03/2028 = 60 d = 8 SA + 4 j", D(2028, 1, 1), D(2028, 3, 1),
         D(2028, 1, 10), -5, 60, 5, false, "Début de grossesse selon les règles : 15/01/2028",
         "Début de grossesse selon l'échographie : 10/01/2028", "Écart : 5 jours plus tôt selon l'échographie",
         "Terme à l'examen selon les règles : 8 SA + 4 j",
         "Pour information, ACOG/AIUM/SMFM (Committee Opinion 700, 2017) : redater si l'écart dépasse 5 jours à ce "
         "terme",
         "Selon ce seuil, cet écart ne conduirait pas à redater"},
    };
    for (const auto& r : rows) {
        // The four-argument call produces the texts of a first-trimester scan, including the "Pour
        // information" prefix on the threshold text.
        const LastPeriodComparison c = CompareWithLastPeriod(r.lastPeriod, r.exam, r.fromScan, kFr);
        EXPECT_EQ(c.fromScan, r.fromScan) << r.label;
        EXPECT_EQ(c.differenceDays, r.difference) << r.label;
        EXPECT_EQ(c.termAtExamDays, r.term) << r.label;
        EXPECT_EQ(c.acogThresholdDays, r.threshold) << r.label;
        EXPECT_EQ(c.acogWouldRedate, r.redate) << r.label;
        EXPECT_EQ(c.fromLastPeriodText, r.fromLastPeriodText) << r.label;
        EXPECT_EQ(c.fromScanText, r.fromScanText) << r.label;
        EXPECT_EQ(c.differenceText, r.differenceText) << r.label;
        EXPECT_EQ(c.termAtExamText, r.termText) << r.label;
        EXPECT_EQ(c.acogThresholdText, r.thresholdText) << r.label;
        EXPECT_EQ(c.acogVerdictText, r.verdictText) << r.label;
    }
    // The fixed rule sentence, checked to the letter because it is shown as it stands.
    EXPECT_STREQ(kCrownRumpRuleText, "Datation par la LCC au 1er trimestre : c'est elle qui est retenue (CNGOF 2011)");
}

// The window's path: the scan's own result goes into the comparison.
TEST(CompareWithLastPeriod, TakesTheScansStartOfPregnancy) {
    // The scan's own result feeds the comparison, so the start computed by the scan assistant
    // (31/10/2026 here) is the one compared.
    const DatingResult scan = DateByCrownRumpLength(D(2027, 1, 12), "62,5", CrownRumpFormula::Robinson, kFr);
    ASSERT_TRUE(scan.HasResult());
    // Dereferencing the optional conception is sound only after the ASSERT above has confirmed
    // there is a result.
    const LastPeriodComparison c = CompareWithLastPeriod(D(2026, 10, 10), D(2027, 1, 12), *scan.conception, kFr);
    EXPECT_EQ(c.fromScanText, "Début de grossesse selon l'échographie : 31/10/2026");
    EXPECT_EQ(c.differenceText, "Écart : 7 jours plus tard selon l'échographie");
}

// ---- Twins ----

struct TwinRow {
    const char* label;
    double first, second;
    CrownRumpFormula formula;
    CalendarDate conception;
    int ageDays;
    // Names which length dated ("1re" or "2e", in the order typed), that length, and the gap
    // between the two fetuses' completed days.
    const char* choice;
    // The datation lists both lengths in the order typed, not the order of size.
    const char* datation;
};

// Robinson, by hand: 62.5 mm 87.39 -> 87 d, 60.1 mm 8.052*sqrt(60.1)+23.73 = 86.15 -> 86 d,
// 45 mm 77 d, 84 mm 97 d. The larger length's age dates: exam 12/01/2027 - (age - 14).
TEST(DateByTwinCrownRumpLengths, DatesByTheLargerLengthAndNamesIt) {
    using F = CrownRumpFormula;
    // The gap is between completed days, so 62.4 and 62.5 mm, both 87 d, give "aucun". When the
    // lengths are equal the first is named. 45 and 84 mm give 77 and 97 d, 20 days apart, and the
    // start is 12/01/2027 − 83 d = 21/10/2026.
    const TwinRow rows[] = {
        {"the first is larger: 87 d, start 31/10/2026, 1 day apart", 62.5, 60.1, F::Robinson, D(2026, 10, 31), 87,
         "la plus grande, la 1re (62,5 mm) ; écart entre les jumeaux : 1 jour",
         "Echo LCC 62,5 et 60,1 mm (jumeaux, la plus grande) le 12/01/2027 (Robinson)"},
        {"the second is larger: the same start, the lengths in the order typed", 60.1, 62.5, F::Robinson,
         D(2026, 10, 31), 87, "la plus grande, la 2e (62,5 mm) ; écart entre les jumeaux : 1 jour",
         "Echo LCC 60,1 et 62,5 mm (jumeaux, la plus grande) le 12/01/2027 (Robinson)"},
        {"equal lengths", 62.5, 62.5, F::Robinson, D(2026, 10, 31), 87,
         "la plus grande, la 1re (62,5 mm) ; écart entre les jumeaux : aucun",
         "Echo LCC 62,5 et 62,5 mm (jumeaux, la plus grande) le 12/01/2027 (Robinson)"},
        {"a hair apart, the same completed day: 62.5 and 62.4 mm (87.34) both 87 d", 62.4, 62.5, F::Robinson,
         D(2026, 10, 31), 87, "la plus grande, la 2e (62,5 mm) ; écart entre les jumeaux : aucun",
         "Echo LCC 62,4 et 62,5 mm (jumeaux, la plus grande) le 12/01/2027 (Robinson)"},
        {"both ends of the range: 45 mm 77 d and 84 mm 97 d, 20 days apart; 97 d: start 12/01/2027 - 83 d", 45.0, 84.0,
         F::Robinson, D(2026, 10, 21), 97, "la plus grande, la 2e (84 mm) ; écart entre les jumeaux : 20 jours",
         "Echo LCC 45 et 84 mm (jumeaux, la plus grande) le 12/01/2027 (Robinson)"},
        {"INTERGROWTH: 62.5 mm 88 d, 60.1 mm 40.9041+3.21585*sqrt(60.1)+0.348956*60.1 = 86.80 -> 86 d", 62.5, 60.1,
         F::Intergrowth21st, D(2026, 10, 30), 88,
         "la plus grande, la 1re (62,5 mm) ; écart entre les jumeaux : 2 jours",
         "Echo LCC 62,5 et 60,1 mm (jumeaux, la plus grande) le 12/01/2027 (INTERGROWTH-21st)"},
    };
    for (const auto& r : rows) {
        // The double overload for twins; it dates by the larger age, so the start matches a
        // single-fetus dating of that length.
        const DatingResult result = DateByTwinCrownRumpLengths(D(2027, 1, 12), r.first, r.second, r.formula, kFr);
        ASSERT_TRUE(result.HasResult()) << r.label << ": " << result.noResultReason;
        EXPECT_EQ(result.conception, r.conception) << r.label;
        EXPECT_EQ(result.ageAtExamDays, r.ageDays) << r.label;
        EXPECT_EQ(result.twinChoiceText, r.choice) << r.label;
        EXPECT_EQ(result.datation, r.datation) << r.label;
        EXPECT_EQ(result.cycleKind, "Calcul Echo") << r.label;
        // The twins flag and twinChoiceText tell a twin result apart from a single one, whose flag
        // is false and whose text is empty, as the lines below check.
        EXPECT_TRUE(result.twins) << r.label;
    }
    const DatingResult one = DateByCrownRumpLength(D(2027, 1, 12), 62.5, F::Robinson, kFr);
    EXPECT_FALSE(one.twins) << "one fetus";
    EXPECT_EQ(one.twinChoiceText, "") << "one fetus";
}

// Twins are dated only from 45 to 84 mm under every formula, even INTERGROWTH, whose single-fetus
// range is 15 to 95 mm. The reason names the fetus whose length failed.
TEST(DateByTwinCrownRumpLengths, RefusesALengthOutsideFortyFiveToEightyFourMillimetres) {
    using F = CrownRumpFormula;
    const char* first = "1re LCC hors de la plage de datation des jumeaux : 45 à 84 mm";
    const char* second = "2e LCC hors de la plage de datation des jumeaux : 45 à 84 mm";
    ExpectNoResult(DateByTwinCrownRumpLengths(D(2027, 1, 12), 44.9, 62.5, F::Robinson, kFr), first, "44.9 first");
    ExpectNoResult(DateByTwinCrownRumpLengths(D(2027, 1, 12), 62.5, 84.1, F::Robinson, kFr), second, "84.1 second");
    ExpectNoResult(DateByTwinCrownRumpLengths(D(2027, 1, 12), 62.5, 30.0, F::Intergrowth21st, kFr), second,
                   "30 mm dates one INTERGROWTH fetus, not twins");
    ExpectNoResult(DateByTwinCrownRumpLengths(D(2027, 1, 12), 90.0, 62.5, F::Intergrowth21st, kFr), first,
                   "90 mm likewise");
    // NaN as the first length is refused with the first length's reason.
    ExpectNoResult(
        DateByTwinCrownRumpLengths(D(2027, 1, 12), std::numeric_limits<double>::quiet_NaN(), 62.5, F::Robinson, kFr),
        first, "not a number");
}

TEST(DateByTwinCrownRumpLengths, ReadsBothLengthsAsTyped) {
    // Both lengths are read with the same decimal rules; the first one's reasons match the
    // single-fetus wording, while the second one's carry a "2e" prefix.
    const auto typed = [](const char* a, const char* b) {
        return DateByTwinCrownRumpLengths(D(2027, 1, 12), std::string_view(a), std::string_view(b),
                                          CrownRumpFormula::Robinson, kFr);
    };
    // A point in the second length is accepted and printed with the settings' comma: 60.1 becomes
    // 60,1.
    EXPECT_EQ(typed("62,5", "60.1").datation,
              "Echo LCC 62,5 et 60,1 mm (jumeaux, la plus grande) le 12/01/2027 (Robinson)");
    ExpectNoResult(typed("", "60,1"), "Saisir la LCC en mm", "first empty");
    ExpectNoResult(typed("abc", "60,1"), "LCC non reconnue : saisir un nombre de mm, par exemple 62,5",
                   "first letters");
    ExpectNoResult(typed("62,5", ""), "Saisir la 2e LCC en mm", "second empty");
    ExpectNoResult(typed("62,5", "6,0,1"), "2e LCC non reconnue : saisir un nombre de mm, par exemple 62,5",
                   "second with two separators");
}

// ---- The head circumference ----

struct MedianRow {
    int weeks;
    // The median head circumference and femur length at that completed week, in mm.
    double headMm, femurMm;
};

// INTERGROWTH-21st fetal growth standards (Papageorghiou et al., Lancet 2014;384:869-79), the
// 50th centile of the head circumference and femur length tables by completed week, in mm, as
// published in the project's z-score tables (grow_fetal-zs_hc_table, grow_fetal-zs_fl_table).
// The dating equations come from the same cohort: each week's medians should give that week,
// 7 w days, within about a day. The largest gap is +1.0 d (PC alone at 26 weeks); a digit
// mistyped in a coefficient moves an age by days (0.05970 -> 0.05980: +0.4 d at 26 weeks,
// 6.409e-8 for 6.409e-9: +48 d at 20 weeks).
TEST(HeadCircumferenceAgeDays, GivesEachWeeksMedianThatWeekWithinADay) {
    // Each week's medians, passed through either equation, must give about 7 × weeks days, so a
    // mistyped coefficient shows up as a gap of days here.
    const MedianRow medians[] = {
        {14, 97.9, 13.1},  {15, 110.4, 16.3}, {16, 122.9, 19.5}, {17, 135.4, 22.5}, {18, 147.9, 25.5},
        {19, 160.3, 28.5}, {20, 172.5, 31.3}, {21, 184.5, 34.1}, {22, 196.3, 36.7}, {23, 207.8, 39.4},
        {24, 219.1, 41.9}, {25, 230.0, 44.4}, {26, 240.5, 46.7},
    };
    // Slightly more than one day, so the largest known gap of +1.0 d passes while floating-point
    // error cannot tip it over.
    constexpr double kAboutADay = 1.05;
    for (const auto& m : medians) {
        const double week = 7.0 * m.weeks;
        // A femur of nullopt selects the head-alone equation; passing the femur selects the
        // equation that uses both lengths.
        const std::optional<double> alone = HeadCircumferenceAgeDays(m.headMm, std::nullopt);
        const std::optional<double> both = HeadCircumferenceAgeDays(m.headMm, m.femurMm);
        ASSERT_TRUE(alone && both) << m.weeks << " weeks";
        // These are the real-valued ages before truncation, so the tolerance applies to the
        // unrounded value.
        EXPECT_NEAR(*alone, week, kAboutADay) << "PC alone, " << m.weeks << " weeks, " << m.headMm << " mm";
        EXPECT_NEAR(*both, week, kAboutADay)
            << "PC and LF, " << m.weeks << " weeks, " << m.headMm << " and " << m.femurMm << " mm";
    }
}

// The (ln PC)² term grows again as ln PC falls below zero: 0.01 mm gives ln² = 21.2, then 0.0597 ×
// 21.2 + 3.3258 = 4.59, and exp(4.59) = 98.7 d. Lengths under 1 mm are therefore refused.
TEST(HeadCircumferenceAgeDays, TakesNoLengthWhereTheEquationsDoNotGrowWithIt) {
    const double nan = std::numeric_limits<double>::quiet_NaN();
    const double infinity = std::numeric_limits<double>::infinity();
    EXPECT_EQ(HeadCircumferenceAgeDays(0.99, std::nullopt), std::nullopt) << "under 1 mm";
    EXPECT_EQ(HeadCircumferenceAgeDays(0.01, std::nullopt), std::nullopt) << "0.01 mm would give 98.7 d";
    EXPECT_EQ(HeadCircumferenceAgeDays(nan, std::nullopt), std::nullopt);
    EXPECT_EQ(HeadCircumferenceAgeDays(infinity, std::nullopt), std::nullopt);
    // A femur that is negative or NaN is refused outright, not ignored in favour of the head-alone
    // equation.
    EXPECT_EQ(HeadCircumferenceAgeDays(172.5, -1.0), std::nullopt) << "a negative femur";
    EXPECT_EQ(HeadCircumferenceAgeDays(172.5, nan), std::nullopt);
    EXPECT_TRUE(HeadCircumferenceAgeDays(1.0, std::nullopt).has_value()) << "1 mm: exp(3.3258) = 27.8 d";
}

struct HeadRow {
    const char* label;
    double headMm;
    std::optional<double> femurMm;
    // Rows marked 0 check only that there is no result; their reasons are checked in the typed
    // test below.
    int ageDays;  // 0: no result
    const char* ageText;
};

// By hand: PC alone exp(0.05970 (ln PC)^2 + 0.000000006409 PC^3 + 3.3258); with LF
// exp(0.03243 (ln PC)^2 + 0.001644 LF ln PC + 3.813); decimals dropped; 98 to 174 d dated.
TEST(DateByHeadCircumference, DatesFromFourteenWeeksToTwentyFourWeeksAndSixDays) {
    // Worked row: ln 172.5 = 5.150, squared 26.53, times 0.0597 = 1.584. Then 172.5³ × 6.409e-9 =
    // 0.033, and with 3.3258 the sum is 4.942. exp(4.942) = 140.1, which gives 140 d = 20 SA + 0
    // j. The edges are 98 d (dated) against 97 (refused), and 174 d against 175.
    const HeadRow rows[] = {
        {"PC 172.5 mm: 140.10 -> 140 d", 172.5, std::nullopt, 140, "20 SA + 0 j"},
        {"PC 180 mm: 144.47 -> 144 d", 180.0, std::nullopt, 144, "20 SA + 4 j"},
        {"PC 180 mm, LF 33 mm: 143.92 -> 143 d", 180.0, 33.0, 143, "20 SA + 3 j"},
        {"PC 97.7 mm: 98.01 -> 98 d, the first day", 97.7, std::nullopt, 98, "14 SA + 0 j"},
        {"PC 97.6 mm: 97.96 -> 97 d, too early", 97.6, std::nullopt, 0, ""},
        {"PC 228.8 mm: 174.98 -> 174 d, the last day", 228.8, std::nullopt, 174, "24 SA + 6 j"},
        {"PC 228.9 mm: 175.05 -> 175 d, too late", 228.9, std::nullopt, 0, ""},
        {"PC 96 mm, LF 13 mm: 98.12 -> 98 d", 96.0, 13.0, 98, "14 SA + 0 j"},
        {"PC 96 mm, LF 12.5 mm: 97.75 -> 97 d, too early", 96.0, 12.5, 0, ""},
        {"PC 229 mm, LF 44 mm: 174.79 -> 174 d", 229.0, 44.0, 174, "24 SA + 6 j"},
        {"PC 230 mm, LF 44 mm: 175.11 -> 175 d, too late", 230.0, 44.0, 0, ""},
        {"PC 230 mm alone: 175.79, too late", 230.0, std::nullopt, 0, ""},
    };
    // Every row uses the same exam date, so only the lengths move the age across the 98 and 174 d
    // edges.
    for (const auto& r : rows) {
        const DatingResult result = DateByHeadCircumference(D(2027, 3, 5), r.headMm, r.femurMm, kFr);
        if (r.ageDays == 0) {
            EXPECT_FALSE(result.HasResult()) << r.label;
            continue;
        }
        ASSERT_TRUE(result.HasResult()) << r.label << ": " << result.noResultReason;
        EXPECT_EQ(result.ageAtExamDays, r.ageDays) << r.label;
        EXPECT_EQ(result.ageAtExamText, r.ageText) << r.label;
        // exam + (14 − age) is the same rule as exam − (age − 14) used by the length assistant,
        // written as a single AddDays.
        EXPECT_EQ(result.conception, AddDays(D(2027, 3, 5), 14 - r.ageDays)) << r.label;
    }
}

// PC 180 mm with LF 33 mm gives 143 d, so 05/03/2027 − 129 d = 27/10/2026. The 2028 row goes back
// across 29 February: 01/06/2028 − 84 d = 09/03/2028.
TEST(DateByHeadCircumference, GivesTheStartTheDueDateAndTheTexts) {
    const ResultRow rows[] = {
        {"PC 180 mm, LF 33 mm on 05/03/2027: 143 d, start 05/03/2027 - 129 d = 27/10/2026",
         DateByHeadCircumference(D(2027, 3, 5), 180.0, 33.0, kFr), D(2026, 10, 27), D(2027, 7, 27), "27/10/2026",
         "27/07/2027", "Accouchement le mardi 27 juillet 2027", "Calcul Echo",
         "Echo PC 180 mm LF 33 mm le 05/03/2027 (INTERGROWTH-21st)"},
        {"PC 172.5 mm alone on 05/03/2027: 140 d, start 05/03/2027 - 126 d = 30/10/2026",
         DateByHeadCircumference(D(2027, 3, 5), 172.5, std::nullopt, kFr), D(2026, 10, 30), D(2027, 7, 30),
         "30/10/2026", "30/07/2027", "Accouchement le vendredi 30 juillet 2027", "Calcul Echo",
         "Echo PC 172,5 mm le 05/03/2027 (INTERGROWTH-21st)"},
        {"back over 29 February: PC 97.7 mm on 01/06/2028, 98 d, start 01/06/2028 - 84 d = 09/03/2028",
         DateByHeadCircumference(D(2028, 6, 1), 97.7, std::nullopt, kFr), D(2028, 3, 9), D(2028, 12, 9), "09/03/2028",
         "09/12/2028", "Accouchement le samedi 09 décembre 2028", "Calcul Echo",
         "Echo PC 97,7 mm le 01/06/2028 (INTERGROWTH-21st)"},
    };
    for (const auto& r : rows) ExpectResult(r);
    // formulaText says which of the two equations was used, "PC et LF" or "PC seul", depending on
    // whether a femur length was given.
    EXPECT_EQ(DateByHeadCircumference(D(2027, 3, 5), 180.0, 33.0, kFr).formulaText, "INTERGROWTH-21st (PC et LF)");
    EXPECT_EQ(DateByHeadCircumference(D(2027, 3, 5), 180.0, std::nullopt, kFr).formulaText,
              "INTERGROWTH-21st (PC seul)");
}

TEST(DateByHeadCircumference, ReadsTheLengthsAsTypedAndSaysWhyThereIsNoResult) {
    const auto typed = [](const char* head, const char* femur) {
        return DateByHeadCircumference(D(2027, 3, 5), std::string_view(head), std::string_view(femur), kFr);
    };
    // An empty femur field, or one holding only spaces, selects the head-alone equation instead of
    // being refused.
    EXPECT_EQ(typed("180", "33").datation, "Echo PC 180 mm LF 33 mm le 05/03/2027 (INTERGROWTH-21st)");
    EXPECT_EQ(typed("172.5", "").datation, "Echo PC 172,5 mm le 05/03/2027 (INTERGROWTH-21st)");
    EXPECT_EQ(typed("172,5", "  ").datation, "Echo PC 172,5 mm le 05/03/2027 (INTERGROWTH-21st)");
    ExpectNoResult(typed("", "33"), "Saisir le PC en mm", "no PC");
    // "18O" ends in the letter O, not a zero, and is refused as unreadable.
    ExpectNoResult(typed("18O", ""), "PC non reconnu : saisir un nombre de mm, par exemple 172,5", "a letter O");
    ExpectNoResult(typed("180", "3,3,0"), "LF non reconnue : saisir un nombre de mm, par exemple 31,5",
                   "two separators in LF");
    ExpectNoResult(typed("97,6", ""), "terme estimé avant 14 SA + 0 j : datation par la LCC", "too early");
    // 0 mm is readable but below the 1 mm the age function accepts; it still gets the too-early
    // reason.
    ExpectNoResult(typed("0", ""), "terme estimé avant 14 SA + 0 j : datation par la LCC", "zero");
    ExpectNoResult(typed("228,9", ""), "pas de datation échographique après 24 SA + 6 j", "too late");
    // A huge but readable length gets the too-late reason, the same as 228,9 mm.
    ExpectNoResult(typed("999999999999", ""), "pas de datation échographique après 24 SA + 6 j", "far too large");
}

// ---- A term read in a report ----

struct TermRow {
    const char* label;
    const char* typed;
    // nullopt in both fields means the text must be refused.
    std::optional<int> weeks, days;
};

// Accepted forms: weeks alone, weeks "+" days, optional SA and j markers in any case, "jour" or
// "jours", and tabs or the no-break spaces of French typography. Days are not range-checked here
// ("12+9" parses), since DateByReportedTerm does that.
TEST(ParseTypedTerm, ReadsTheWaysReportsWriteATerm) {
    const TermRow rows[] = {
        {"plus", "12+3", 12, 3},
        {"plus with spaces", " 12 + 3 ", 12, 3},
        {"SA and j", "12 SA + 3 j", 12, 3},
        {"SA and j without plus", "12 SA 3 j", 12, 3},
        {"packed", "12SA+3j", 12, 3},
        {"lower case", "12 sa + 3 J", 12, 3},
        {"jours", "12 SA + 3 jours", 12, 3},
        {"jour", "12 SA + 1 jour", 12, 1},
        {"SA only", "12 SA", 12, 0},
        {"weeks only", "12", 12, 0},
        {"SA and days without j", "12 SA 3", 12, 3},
        {"no-break spaces of French typography",
         "12\xC2\xA0SA\xE2\x80\xAF+\xC2\xA0"
         "3\xC2\xA0j",
         12, 3},
        {"a tab", "12\tSA\t3\tj", 12, 3},
        {"days not checked here", "12+9", 12, 9},
        {"weeks and days apart with nothing between", "12 3", std::nullopt, std::nullopt},
        {"a decimal comma", "12,3", std::nullopt, std::nullopt},
        {"a decimal point", "12.5 SA", std::nullopt, std::nullopt},
        {"plus and nothing", "12+", std::nullopt, std::nullopt},
        {"days only", "+3", std::nullopt, std::nullopt},
        {"a minus", "-12+3", std::nullopt, std::nullopt},
        {"empty", "", std::nullopt, std::nullopt},
        {"letters", "douze", std::nullopt, std::nullopt},
        {"SA twice", "12 SA SA 3", std::nullopt, std::nullopt},
        {"something after", "12 SA + 3 j le 05/01", std::nullopt, std::nullopt},
        {"four digits", "1234", std::nullopt, std::nullopt},
        {"weeks with S only", "12 S 3 j", std::nullopt, std::nullopt},
    };
    // ASSERT_EQ on has_value guards the dereferences below: a row expecting a term only reaches
    // them when one was parsed.
    for (const auto& r : rows) {
        const std::optional<TypedTerm> term = ParseTypedTerm(r.typed);
        ASSERT_EQ(term.has_value(), r.weeks.has_value()) << r.label;
        if (!term) continue;
        EXPECT_EQ(term->weeks, *r.weeks) << r.label;
        EXPECT_EQ(term->days, *r.days) << r.label;
    }
}

// start = report date − (weeks × 7 + days − 14). For example, 12 SA + 3 j = 87 d gives 05/01/2027
// − 73 d = 24/10/2026; 2 SA + 0 j = 14 d gives the report's day itself.
TEST(DateByReportedTerm, TakesTheTermOffTheReportsDate) {
    // The upper edge is 44 SA + 6 j = 314 d, so 05/01/2027 − 300 d = 11/03/2026. The New Year's
    // Eve row is 40 SA = 280 d: 31/12/2027 − 266 d = 09/04/2027, and the due date is 09/01/2028.
    const ResultRow rows[] = {
        {"12 SA + 3 j on 05/01/2027: 87 d, start 05/01/2027 - 73 d = 24/10/2026",
         DateByReportedTerm(D(2027, 1, 5), 12, 3, kFr), D(2026, 10, 24), D(2027, 7, 24), "24/10/2026", "24/07/2027",
         "Accouchement le samedi 24 juillet 2027", "Compte rendu", "Terme 12 SA + 3 j le 05/01/2027 (compte rendu)"},
        {"2 SA + 0 j, the lower edge: the report's day itself", DateByReportedTerm(D(2027, 1, 5), 2, 0, kFr),
         D(2027, 1, 5), D(2027, 10, 5), "05/01/2027", "05/10/2027", "Accouchement le mardi 05 octobre 2027",
         "Compte rendu", "Terme 2 SA + 0 j le 05/01/2027 (compte rendu)"},
        {"44 SA + 6 j, the upper edge: 314 d, start 05/01/2027 - 300 d = 11/03/2026",
         DateByReportedTerm(D(2027, 1, 5), 44, 6, kFr), D(2026, 3, 11), D(2026, 12, 11), "11/03/2026", "11/12/2026",
         "Accouchement le vendredi 11 décembre 2026", "Compte rendu", "Terme 44 SA + 6 j le 05/01/2027 (compte rendu)"},
        {"onto 31 May: 12/08/2027 - 73 d = 31/05/2027, due clamped to 29/02/2028",
         DateByReportedTerm(D(2027, 8, 12), 12, 3, kFr), D(2027, 5, 31), D(2028, 2, 29), "31/05/2027", "29/02/2028",
         "Accouchement le mardi 29 février 2028", "Compte rendu", "Terme 12 SA + 3 j le 12/08/2027 (compte rendu)"},
        {"back onto the leap day: 2 SA + 1 j on 01/03/2028", DateByReportedTerm(D(2028, 3, 1), 2, 1, kFr),
         D(2028, 2, 29), D(2028, 11, 29), "29/02/2028", "29/11/2028", "Accouchement le mercredi 29 novembre 2028",
         "Compte rendu", "Terme 2 SA + 1 j le 01/03/2028 (compte rendu)"},
        {"the same in a common year: 28/02/2027", DateByReportedTerm(D(2027, 3, 1), 2, 1, kFr), D(2027, 2, 28),
         D(2027, 11, 28), "28/02/2027", "28/11/2027", "Accouchement le dimanche 28 novembre 2027", "Compte rendu",
         "Terme 2 SA + 1 j le 01/03/2027 (compte rendu)"},
        {"40 SA + 0 j on New Year's Eve: 31/12/2027 - 266 d = 09/04/2027",
         DateByReportedTerm(D(2027, 12, 31), 40, 0, kFr), D(2027, 4, 9), D(2028, 1, 9), "09/04/2027", "09/01/2028",
         "Accouchement le dimanche 09 janvier 2028", "Compte rendu", "Terme 40 SA + 0 j le 31/12/2027 (compte rendu)"},
    };
    for (const auto& r : rows) ExpectResult(r);
    // The typed overload parses with ParseTypedTerm, then dates as the integer overload does; the
    // age text is rewritten in the canonical "12 SA + 3 j" form.
    const DatingResult r = DateByReportedTerm(D(2027, 1, 5), "12 SA 3 j", kFr);
    EXPECT_EQ(r.ageAtExamDays, 87);
    EXPECT_EQ(r.ageAtExamText, "12 SA + 3 j");
    EXPECT_EQ(r.datation, "Terme 12 SA + 3 j le 05/01/2027 (compte rendu)");
}

// Weeks must lie within 2 to 44 and days within 0 to 6. Typed "0+0" and "12+9" parse, then fail
// these checks with the weeks and days reasons. Text that is blank or unreadable gets its own
// reason, and a start before 1601 gets the calendar reason.
TEST(DateByReportedTerm, RefusesATermOutsideTwoToFortyFourWeeksAndSixDays) {
    const char* weeks = "Semaines du terme : 2 à 44 SA";
    const char* days = "Jours du terme : 0 à 6 j";
    ExpectNoResult(DateByReportedTerm(D(2027, 1, 5), 1, 6, kFr), weeks, "1 SA + 6 j");
    ExpectNoResult(DateByReportedTerm(D(2027, 1, 5), 45, 0, kFr), weeks, "45 SA + 0 j");
    ExpectNoResult(DateByReportedTerm(D(2027, 1, 5), 12, 7, kFr), days, "12 SA + 7 j");
    ExpectNoResult(DateByReportedTerm(D(2027, 1, 5), 12, -1, kFr), days, "12 SA - 1 j");
    ExpectNoResult(DateByReportedTerm(D(2027, 1, 5), "0+0", kFr), weeks, "0+0 typed");
    ExpectNoResult(DateByReportedTerm(D(2027, 1, 5), "12+9", kFr), days, "12+9 typed");
    ExpectNoResult(DateByReportedTerm(D(2027, 1, 5), " ", kFr),
                   "Saisir le terme du compte rendu, par exemple 12 SA + 3 j", "nothing typed");
    ExpectNoResult(DateByReportedTerm(D(2027, 1, 5), "12,3", kFr),
                   "Terme non reconnu : saisir par exemple 12 SA + 3 j, 12 SA 3 j ou 12+3", "decimal weeks");
    ExpectNoResult(DateByReportedTerm(D(1601, 1, 5), 12, 3, kFr),
                   "Début de grossesse hors des dates possibles : 01/01/1601 à 31/12/9999", "before the fields");
}

// ---- The dates the methods start from ----

struct DateCheckRow {
    const char* label;
    DatedEvent event;
    CalendarDate date;
    // An empty reason marks a date the method may date from.
    const char* reason;  // "": may date
};

// The form's last period 10/10/2026, today 13/12/2026.
TEST(RefuseImpossibleDate, RefusesADateAfterTodayAndAnEventBeforeTheLastPeriod) {
    using E = DatedEvent;
    // Exam, report, transfer, insemination and first high temperature must fall between the form's
    // last period and today, both days included. The cycle's own last period is checked only
    // against today, so an earlier, corrected period is accepted.
    const DateCheckRow rows[] = {
        {"exam today", E::Exam, D(2026, 12, 13), ""},
        {"exam on the last period's day", E::Exam, D(2026, 10, 10), ""},
        {"exam tomorrow", E::Exam, D(2026, 12, 14), "Date de l'examen postérieure à aujourd'hui (13/12/2026)"},
        {"exam a year ahead", E::Exam, D(2027, 12, 13), "Date de l'examen postérieure à aujourd'hui (13/12/2026)"},
        {"exam the day before the last period", E::Exam, D(2026, 10, 9),
         "Date de l'examen antérieure aux dernières règles du formulaire (10/10/2026)"},
        {"report tomorrow", E::Report, D(2026, 12, 14), "Date du compte rendu postérieure à aujourd'hui (13/12/2026)"},
        {"report before the last period", E::Report, D(2026, 10, 9),
         "Date du compte rendu antérieure aux dernières règles du formulaire (10/10/2026)"},
        {"report today", E::Report, D(2026, 12, 13), ""},
        {"cycle's last period tomorrow", E::CycleLastPeriod, D(2026, 12, 14),
         "Date des dernières règles postérieure à aujourd'hui (13/12/2026)"},
        {"cycle's last period before the form's: a corrected period", E::CycleLastPeriod, D(2026, 9, 1), ""},
        {"cycle's last period today", E::CycleLastPeriod, D(2026, 12, 13), ""},
        {"transfer tomorrow", E::Transfer, D(2026, 12, 14), "Date du transfert postérieure à aujourd'hui (13/12/2026)"},
        {"transfer before the last period", E::Transfer, D(2026, 10, 9),
         "Date du transfert antérieure aux dernières règles du formulaire (10/10/2026)"},
        {"insemination tomorrow", E::Insemination, D(2026, 12, 14),
         "Date de l'insémination postérieure à aujourd'hui (13/12/2026)"},
        {"insemination before the last period", E::Insemination, D(2026, 10, 9),
         "Date de l'insémination antérieure aux dernières règles du formulaire (10/10/2026)"},
        {"temperature rise tomorrow", E::FirstHighTemperature, D(2026, 12, 14),
         "Date de la 1re température haute postérieure à aujourd'hui (13/12/2026)"},
        {"temperature rise before the last period", E::FirstHighTemperature, D(2026, 10, 9),
         "Date de la 1re température haute antérieure aux dernières règles du formulaire (10/10/2026)"},
        {"temperature rise on the last period's day", E::FirstHighTemperature, D(2026, 10, 10), ""},
    };
    // The check returns nullopt when the date may be used, otherwise a refused DatingResult whose
    // reason names the event and the bound it crossed.
    for (const auto& r : rows) {
        const std::optional<DatingResult> refused =
            RefuseImpossibleDate(r.event, r.date, D(2026, 10, 10), D(2026, 12, 13), kFr);
        if (*r.reason == '\0') {
            EXPECT_EQ(refused.has_value(), false) << r.label;
        } else {
            // ASSERT before dereferencing the optional; a missing refusal stops the row.
            ASSERT_TRUE(refused.has_value()) << r.label;
            ExpectNoResult(*refused, r.reason, r.label);
        }
    }
}

// The dates quoted in a reason follow the user's date pattern: today 13/12/2026 prints as
// 12/13/2026 under kUs.
TEST(RefuseImpossibleDate, NamesTodayAndTheLastPeriodInTheUsersDateForm) {
    const std::optional<DatingResult> refused =
        RefuseImpossibleDate(DatedEvent::Exam, D(2026, 12, 14), D(2026, 10, 10), D(2026, 12, 13), kUs);
    ASSERT_TRUE(refused.has_value());
    EXPECT_EQ(refused->noResultReason, "Date de l'examen postérieure à aujourd'hui (12/13/2026)");
}

// ---- The comparison of the other datings with the last period ----

TEST(CompareWithLastPeriod, ASecondTrimesterScanTakesTheThresholdAsTheRule) {
    // PC 180 mm and LF 33 mm on 05/03/2027 start the pregnancy on 27/10/2026. Last period
    // 01/10/2026: 15/10/2026, 12 days earlier; 01/10/2026 to 05/03/2027 = 155 d = 22 SA + 1 j,
    // where ACOG's threshold is 14 days.
    const LastPeriodComparison c =
        CompareWithLastPeriod(D(2026, 10, 1), D(2027, 3, 5), D(2026, 10, 27), kFr, ComparedDating::SecondTrimesterScan);
    // 01/10/2026 + 14 = 15/10/2026, and the scan's 27/10/2026 is 12 d later; 12 is not more than
    // the 14-day threshold at 155 d.
    EXPECT_EQ(c.differenceDays, 12);
    EXPECT_EQ(c.termAtExamDays, 155);
    EXPECT_EQ(c.acogThresholdDays, 14);
    EXPECT_FALSE(c.acogWouldRedate);
    EXPECT_EQ(c.fromScanText, "Début de grossesse selon l'échographie : 27/10/2026");
    EXPECT_EQ(c.differenceText, "Écart : 12 jours plus tard selon l'échographie");
    // No warning, because the warning starts beyond 28 days of difference either way.
    EXPECT_EQ(c.checkDatesText, "");
    EXPECT_EQ(c.ruleText, "Une datation par la LCC au 1er trimestre, quand elle existe, prime toujours sur celle-ci");
    EXPECT_EQ(c.termAtExamText, "Terme à l'examen selon les règles : 22 SA + 1 j");
    // Unlike a first-trimester scan, the threshold text has no "Pour information" prefix, because
    // for this kind of dating the threshold is the rule.
    EXPECT_EQ(c.acogThresholdText,
              "ACOG/AIUM/SMFM (Committee Opinion 700, 2017) : redater si l'écart dépasse 14 jours à ce terme");
    EXPECT_EQ(c.acogVerdictText, "Selon ce seuil, cet écart ne conduirait pas à redater");

    // The bands go by the term from the last period: 16 SA + 0 j = 112 d takes 10 days,
    // so 11 days redate; 15 SA + 6 j takes 7.
    const LastPeriodComparison at16 = CompareWithLastPeriod(D(2026, 10, 1), D(2027, 1, 21), D(2026, 10, 26), kFr,
                                                            ComparedDating::SecondTrimesterScan);
    // 01/10/2026 to 21/01/2027 is 112 d, the first day of the 10-day band; 26/10/2026 − 15/10/2026
    // = 11, which is more than 10, so it redates.
    EXPECT_EQ(at16.termAtExamDays, 112);
    EXPECT_EQ(at16.acogThresholdDays, 10);
    EXPECT_EQ(at16.differenceDays, 11);
    EXPECT_TRUE(at16.acogWouldRedate);
    const LastPeriodComparison at15 = CompareWithLastPeriod(D(2026, 10, 1), D(2027, 1, 20), D(2026, 10, 23), kFr,
                                                            ComparedDating::SecondTrimesterScan);
    // One day earlier, 111 d is still in the 7-day band, so 8 days redates.
    EXPECT_EQ(at15.termAtExamDays, 111);
    EXPECT_EQ(at15.acogThresholdDays, 7);
    EXPECT_EQ(at15.differenceDays, 8);
    EXPECT_TRUE(at15.acogWouldRedate);
}

TEST(CompareWithLastPeriod, AReportIsComparedWithoutAThreshold) {
    // "12 SA + 3 j le 05/01/2027": start 24/10/2026. Last period 20/10/2026: 03/11/2026,
    // so the report puts the start 10 days earlier; 20/10/2026 to 05/01/2027 = 77 d.
    const LastPeriodComparison c =
        CompareWithLastPeriod(D(2026, 10, 20), D(2027, 1, 5), D(2026, 10, 24), kFr, ComparedDating::Report);
    // 20/10/2026 + 14 = 03/11/2026, and the report's 24/10/2026 is 10 d earlier. The term
    // 20/10/2026 to 05/01/2027 = 77 d = 11 SA + 0 j.
    EXPECT_EQ(c.differenceDays, -10);
    EXPECT_EQ(c.fromScanText, "Début de grossesse selon le compte rendu : 24/10/2026");
    EXPECT_EQ(c.differenceText, "Écart : 10 jours plus tôt selon le compte rendu");
    // For a report the texts name the report, and the term is given at the report's date rather
    // than at an exam.
    EXPECT_EQ(c.termAtExamText, "Terme à la date du compte rendu selon les règles : 11 SA + 0 j");
    EXPECT_EQ(c.ruleText, "");
    EXPECT_EQ(c.acogThresholdText, "");
    EXPECT_EQ(c.acogVerdictText, "");
    // A report carries no threshold: zero days, no verdict, and empty rule, threshold and verdict
    // texts.
    EXPECT_EQ(c.acogThresholdDays, 0);
    EXPECT_FALSE(c.acogWouldRedate);
}

struct WarningRow {
    const char* label;
    CalendarDate lastPeriod;
    ComparedDating compared;
    int difference;
    const char* warning;
};

// The scan starts the pregnancy on 31/10/2026; the last period + 14 moves around it.
TEST(CompareWithLastPeriod, WarnsBeyondFourWeeksEitherWay) {
    using C = ComparedDating;
    // The warning appears when the absolute difference is more than 28 days, for every kind of
    // dating shown. For example, 19/09/2026 + 14 = 03/10/2026, which is 28 d before 31/10/2026, so
    // there is no warning.
    const WarningRow rows[] = {
        {"28 days later: no warning", D(2026, 9, 19), C::FirstTrimesterScan, 28, ""},
        {"29 days later", D(2026, 9, 18), C::FirstTrimesterScan, 29, "écart de 29 jours : vérifiez les dates"},
        {"28 days earlier: no warning", D(2026, 11, 14), C::FirstTrimesterScan, -28, ""},
        {"29 days earlier", D(2026, 11, 15), C::FirstTrimesterScan, -29, "écart de 29 jours : vérifiez les dates"},
        {"a year apart", D(2025, 10, 17), C::FirstTrimesterScan, 365, "écart de 365 jours : vérifiez les dates"},
        {"a second-trimester scan", D(2026, 9, 18), C::SecondTrimesterScan, 29,
         "écart de 29 jours : vérifiez les dates"},
        {"a report", D(2026, 11, 15), C::Report, -29, "écart de 29 jours : vérifiez les dates"},
    };
    for (const auto& r : rows) {
        // Exam date and scan start stay fixed, so only the last period, and with it the
        // difference, changes from row to row.
        const LastPeriodComparison c =
            CompareWithLastPeriod(r.lastPeriod, D(2027, 1, 12), D(2026, 10, 31), kFr, r.compared);
        EXPECT_EQ(c.differenceDays, r.difference) << r.label;
        // The warning quotes the absolute value, so −29 and 29 give the same text.
        EXPECT_EQ(c.checkDatesText, r.warning) << r.label;
    }
    // The four-argument call carries the first-trimester rule sentence as its ruleText.
    EXPECT_EQ(CompareWithLastPeriod(D(2026, 10, 10), D(2027, 1, 12), D(2026, 10, 31), kFr).ruleText,
              kCrownRumpRuleText);
}

}  // namespace

}  // namespace ovalune
