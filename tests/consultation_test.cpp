// The consultation: start-up values at a fixed 'today', the one-way propagation, idempotence.
#include "consultation/consultation.h"

#include <gtest/gtest.h>

#include <functional>
#include <string>
#include <vector>

#include "fakes/fixed_clock.h"

namespace ovalune {

namespace {

CalendarDate D(int y, unsigned m, unsigned d) { return CalendarDate::FromYmd(y, m, d); }
// Every test shares these settings, so each expected string below is in French and each date is
// written day first.
const RegionalSettings kFr = FrenchFranceSettings();

// Today's consultation: the reference date is the clock's day (26/01/1999 -> 15/03/2024 is
// 25 years and 1 completed month; 16/02 -> 15/03/2024 is 28 days, 4 weeks + 2 = 6 SA).
TEST(StartConsultation, On15March2024GivesTheExpectedRecord) {
    Consultation c;
    const FixedClock clock(D(2024, 3, 15));
    StartConsultation(c, clock, kFr);

    EXPECT_EQ(c.referenceDate, D(2024, 3, 15));
    EXPECT_EQ(c.birthDate, D(1999, 1, 26));
    EXPECT_EQ(c.ageText, "25 ans 1 mois");
    // With the clock at 15/03/2024, the last period falls 42 days earlier: 13 days of March plus
    // 29 of leap February gives 02/02/2024. The conception follows it by 14 days.
    EXPECT_EQ(c.lastPeriodDate, D(2024, 2, 2));
    EXPECT_EQ(c.conceptionDate, D(2024, 2, 16));
    EXPECT_EQ(c.pregnancyDaysValue, "28");
    EXPECT_EQ(c.pregnancyDaysText, "28 j.de grossesse");
    // Amenorrhoea also counts the 14 days before conception: (28 + 14) / 7 is exactly 6 weeks, so
    // no day part is written.
    EXPECT_EQ(c.amenorrheaValue, "6");
    EXPECT_EQ(c.amenorrheaText, "6 Sem. d'Aménorrhée");
    // The due date is 274 days after conception: 16/02/2024 plus 274 days is 16/11/2024. The gap
    // from 24/12/2002 to 24/09/2003 in the next fixture is the same.
    EXPECT_EQ(c.dueDateValue, "16/11/2024");
    EXPECT_EQ(c.dueDateText, "Accouchement le samedi 16 novembre 2024");
    EXPECT_EQ(c.patientName, "NOM du Patient");
}

TEST(StartConsultation, OnALeapDayMovesOnlyTheYearOfTheBirthDate) {
    Consultation c;
    // 29/02/2024 minus 42 days is 18/01/2024, and 01/02/2024 plus 274 days is 01/11/2024. The
    // birth date keeps 26/01 and does not take the leap day.
    StartConsultation(c, FixedClock(D(2024, 2, 29)), kFr);
    EXPECT_EQ(c.birthDate, D(1999, 1, 26));
    EXPECT_EQ(c.lastPeriodDate, D(2024, 1, 18));
    EXPECT_EQ(c.conceptionDate, D(2024, 2, 1));
    EXPECT_EQ(c.dueDateValue, "01/11/2024");
}

TEST(StartConsultation, ReadsTheClockAgainForTheLastPeriod) {
    // Start-up across midnight on New Year's Eve: the reference date and the birth year
    // come from the first readings, the last period from the third.
    Consultation c;
    // The readings return these days in turn, and exactly three are expected, so a start-up that
    // reads the clock one time more or less fails the count.
    const FixedClock clock({D(2024, 12, 31), D(2024, 12, 31), D(2025, 1, 1)});
    StartConsultation(c, clock, kFr);
    EXPECT_EQ(clock.Reads(), 3);
    EXPECT_EQ(c.referenceDate, D(2024, 12, 31));
    EXPECT_EQ(c.birthDate, D(1999, 1, 26));
    // 01/01/2025 minus 42 days is 20/11/2024, so the last period comes from the third reading, not
    // from the reference date.
    EXPECT_EQ(c.lastPeriodDate, D(2024, 11, 20));
}

class Propagation : public ::testing::Test {
protected:
    // Every fixture test begins from the 15/03/2024 start-up record checked above.
    void SetUp() override { StartConsultation(c, FixedClock(D(2024, 3, 15)), kFr); }
    Consultation c;
};

TEST_F(Propagation, NewLastPeriodOverwritesAHandPickedConception) {
    c.conceptionDate = D(2024, 2, 20);
    // Propagation runs one way: a changed conception leaves the last period at its start-up value.
    ConceptionDateChanged(c, kFr);
    EXPECT_EQ(c.lastPeriodDate, D(2024, 2, 2));

    c.lastPeriodDate = D(2002, 12, 10);
    // A changed last period resets the conception to 14 days later and discards the hand-picked
    // 20/02/2024.
    LastPeriodChanged(c, kFr);
    EXPECT_EQ(c.conceptionDate, D(2002, 12, 24));
    EXPECT_EQ(c.dueDateValue, "24/09/2003");
}

TEST_F(Propagation, NewConceptionRecomputesPregnancyOnly) {
    const Consultation before = c;
    c.conceptionDate = D(2002, 12, 24);
    c.referenceDate = D(2003, 3, 9);  // assigned together, reported one at a time
    // Only the conception event is raised, yet the pregnancy figures use the new reference too:
    // 24/12/2002 to 09/03/2003 is 31 + 31 + 13 = 75 days.
    ConceptionDateChanged(c, kFr);
    EXPECT_EQ(c.lastPeriodDate, before.lastPeriodDate);
    EXPECT_EQ(c.ageText, before.ageText);
    EXPECT_EQ(c.pregnancyDaysValue, "75");
    // The comma separates weeks from days and is not a decimal: 75 + 14 = 89 days, which is 12
    // weeks 5 days.
    EXPECT_EQ(c.amenorrheaText, "12,5 Sem. d'Aménorrhée");
}

TEST_F(Propagation, NewReferenceRecomputesAgeAndPregnancyButNoInputDate) {
    Consultation before = c;
    c.referenceDate = D(2024, 4, 20);  // 16/02 -> 20/04/2024: 64 days, 9 weeks 1 day
    ReferenceDateChanged(c, kFr);
    EXPECT_EQ(c.conceptionDate, before.conceptionDate);
    EXPECT_EQ(c.lastPeriodDate, before.lastPeriodDate);
    EXPECT_EQ(c.birthDate, before.birthDate);
    EXPECT_EQ(c.ageText, "25 ans 2 mois");
    EXPECT_EQ(c.pregnancyDaysText, "64 j.de grossesse");
    // 64 + 14 = 78 days, which is 11 weeks 1 day.
    EXPECT_EQ(c.amenorrheaText, "11,1 Sem. d'Aménorrhée");
    EXPECT_EQ(c.dueDateText, before.dueDateText);
}

TEST_F(Propagation, NewBirthDateChangesOnlyTheAge) {
    Consultation expected = c;
    c.birthDate = D(1978, 2, 15);
    BirthDateChanged(c);
    expected.birthDate = c.birthDate;
    expected.ageText = "46 ans 1 mois";
    // Comparing whole records shows that nothing else moved. From 15/02/1978 to 15/03/2024 the
    // month is complete on the 15th, giving 46 years 1 month.
    EXPECT_EQ(c, expected);
}

TEST_F(Propagation, ANewLastPeriodOrConceptionForgetsTheDatingMethodAndNothingElseDoes) {
    const std::string echo = "Echo LCC 62,5 mm le 12/01/2027 (Robinson)";
    c.datingMethod = echo;
    // Neither the reference event nor the birth event may clear the dating method; only the
    // conception and last-period events do.
    ReferenceDateChanged(c, kFr);
    BirthDateChanged(c);
    EXPECT_EQ(c.datingMethod, echo);
    ConceptionDateChanged(c, kFr);
    EXPECT_EQ(c.datingMethod, "");
    c.datingMethod = echo;
    LastPeriodChanged(c, kFr);
    EXPECT_EQ(c.datingMethod, "");
}

TEST_F(Propagation, EveryEventIsIdempotent) {
    const Consultation once = c;
    // Raising every event again on an unchanged record must reproduce it exactly. The last
    // period's reset must therefore give the conception already stored.
    ReferenceDateChanged(c, kFr);
    BirthDateChanged(c);
    LastPeriodChanged(c, kFr);
    ConceptionDateChanged(c, kFr);
    LastPeriodChanged(c, kFr);
    EXPECT_EQ(c, once);
}

// Each notice alone: the dates of a plausible consultation (15/03/2024, born 26/01/1999, last
// period 02/02/2024) with one date moved to the edge of its notice, and just inside it.
TEST(ConsultationNotices, QuestionEachImplausibleFigureAndNothingElse) {
    // Each call builds a fresh 15/03/2024 record, applies one row's change and raises only the
    // reference event. A row that needs the conception to follow the last period raises that event
    // itself.
    const auto with = [](auto change) {
        Consultation c;
        StartConsultation(c, FixedClock(D(2024, 3, 15)), kFr);
        change(c);
        ReferenceDateChanged(c, kFr);
        return ConsultationNotices(c);
    };
    using Notices = std::vector<std::string>;
    // The age rows bracket the accepted range: from 10 years to the day up to 60 years to the day.
    // One day outside either end is questioned.
    const struct {
        const char* label;
        std::function<void(Consultation&)> change;
        // Notices are compared as an ordered list, so an extra notice or a different order fails
        // the row.
        Notices expected;
    } rows[] = {
        {"a plausible consultation", [](Consultation&) {}, {}},
        {"the reference date before the birth",
         [](Consultation& c) { c.birthDate = D(2024, 3, 16); },
         {"La date de référence précède la date de naissance."}},
        {"born on the reference date",
         [](Consultation& c) { c.birthDate = D(2024, 3, 15); },
         {"Âge inhabituel pour une grossesse : 0 ans ; vérifiez la date de naissance."}},
        {"one day short of 10 years",
         [](Consultation& c) { c.birthDate = D(2014, 3, 16); },
         {"Âge inhabituel pour une grossesse : 9 ans 11 mois ; vérifiez la date de naissance."}},
        {"10 years to the day", [](Consultation& c) { c.birthDate = D(2014, 3, 15); }, {}},
        {"60 years to the day", [](Consultation& c) { c.birthDate = D(1964, 3, 15); }, {}},
        {"60 years and 11 months",
         [](Consultation& c) { c.birthDate = D(1963, 3, 16); },
         {"Âge inhabituel pour une grossesse : 60 ans 11 mois ; vérifiez la date de naissance."}},
        {"60 years and 1 month",
         [](Consultation& c) { c.birthDate = D(1964, 2, 15); },
         {"Âge inhabituel pour une grossesse : 60 ans 1 mois ; vérifiez la date de naissance."}},
        {"the last period on the reference date", [](Consultation& c) { c.lastPeriodDate = D(2024, 3, 15); }, {}},
        {"the last period the next day",
         [](Consultation& c) {
             // This moves the conception to 30/03/2024, 15 days after the reference: -15 + 14 =
             // -1. That gives the second notice, the same one as in the next row.
             c.lastPeriodDate = D(2024, 3, 16);
             LastPeriodChanged(c, kFr);
         },
         {"Les dernières règles sont postérieures à la date de référence.",
          "Terme négatif à la date de référence, 1 jour avant les dernières règles : vérifiez les dates."}},
        {"a conception later than the last period says",
         [](Consultation& c) { c.conceptionDate = D(2024, 3, 30); },
         {"Terme négatif à la date de référence, 1 jour avant les dernières règles : vérifiez les dates."}},
        // 15/03/2024 - 314 days = 06/05/2023, the start of pregnancy two weeks later.
        {"44 SA + 6 j", [](Consultation& c) { c.conceptionDate = D(2023, 5, 20); }, {}},
        {"45 SA + 0 j",
         [](Consultation& c) { c.conceptionDate = D(2023, 5, 19); },
         {"Terme de 45 SA + 0 j à la date de référence : vérifiez les dates."}},
    };
    // The label names the failing row in the message.
    for (const auto& r : rows) EXPECT_EQ(with(r.change), r.expected) << r.label;
}

TEST(ConsultationNotices, NameTheDateFieldsThatNameNoDayFirst) {
    Consultation c;
    StartConsultation(c, FixedClock(D(2024, 3, 15)), kFr);
    // The flag picks the wording: false gives the date-does-not-exist notice, true the incomplete
    // one.
    c.unreadDates = {{DateInput::Birth, "31/02/1992", false}, {DateInput::LastPeriod, "14/03/", true}};
    EXPECT_EQ(ConsultationNotices(c),
              (std::vector<std::string>{"Le 31/02/1992 n'existe pas (date de naissance).",
                                        "La date des dernières règles « 14/03/ » est incomplète."}));
    // The save notices add the last valid value of each field. These are still the start-up dates,
    // because only the unread texts were set.
    EXPECT_EQ(SaveNotices(c, kFr),
              (std::vector<std::string>{
                  "Le 31/02/1992 n'existe pas (date de naissance). C'est le 26/01/1999, la dernière date valide, qui "
                  "sera enregistrée comme date de naissance.",
                  "La date des dernières règles « 14/03/ » est incomplète. C'est le 02/02/2024, la dernière date "
                  "valide, qui sera enregistrée comme date des dernières règles."}));
}

}  // namespace

}  // namespace ovalune
