// The week's due list over a small history built for it: which rows open, close or fall in the
// week, on both edges of it, in what order, and what is skipped.
#include "due_list/due_list.h"

#include <gtest/gtest.h>

#include "dating/dating_rules.h"
#include "patients/history_reader.h"
#include "profile/windows1252.h"

namespace ovalune {

namespace {

const RegionalSettings kFr = FrenchFranceSettings();
CalendarDate D(int y, unsigned m, unsigned d) { return CalendarDate::FromYmd(y, m, d); }

// A history of sections holding a conception date (the start of pregnancy) each, in the
// history's code page.
PatientIndex IndexOf(std::initializer_list<std::pair<const char*, const char*>> sections) {
    std::string text;
    for (const auto& [header, conception] : sections)
        text += ToWindows1252Line(std::string("[") + header + "]") + "\r\nDATE=01/12/2026\r\n" +
                (conception ? std::string("Conception=") + conception + "\r\n" : std::string());
    return PatientIndex(ReadHistoryText(text), kFr);
}

// Monday 11 January to Sunday 17 January 2027. The first-trimester scan runs from 11 SA + 0 j
// to 13 SA + 6 j, last period + 77 to last period + 97 days (the last period being the
// conception - 14): worked by hand for each patient below.
const DueWeek kWeek{D(2027, 1, 11)};

struct Expected {
    const char* name;
    DueHappening happening;
    CalendarDate date;
    int term;
};

TEST(DueList, ListsTheScansThatOpenOrCloseInTheWeekOnBothEdges) {
    const PatientIndex index = IndexOf({
        {"Albert (01/01/1990)", "09/11/2026"},   // last period 26/10/2026: opens Monday (77 days)
        {"Bernard (01/01/1990)", "26/10/2026"},  // last period 12/10/2026: closes Sunday (97 days)
        {"Chloé (01/01/1990)", "15/11/2026"},    // last period 01/11/2026: opens Sunday
        {"Denis (01/01/1990)", "20/10/2026"},    // last period 06/10/2026: closes Monday
        {"Émile (01/01/1990)", "16/11/2026"},    // last period 02/11/2026: opens the next Monday
        {"Fanny (01/01/1990)", "21/10/2026"},    // closes on Tuesday 12, one day after Denis
        {"Gilles (01/01/1990)", "32/10/2026"},   // does not read
        {"Hélène (01/01/1990)", nullptr},        // no start of pregnancy
    });
    const DueList list = ComputeDueList(index, kWeek, KindBit(DueKind::Scans), {});
    const Expected expected[] = {
        {"Albert", DueHappening::Opens, D(2027, 1, 11), 77}, {"Denis", DueHappening::Closes, D(2027, 1, 11), 97},
        {"Fanny", DueHappening::Closes, D(2027, 1, 12), 96}, {"Bernard", DueHappening::Closes, D(2027, 1, 17), 91},
        {"Chloé", DueHappening::Opens, D(2027, 1, 17), 71},
    };
    ASSERT_EQ(list.lines.size(), std::size(expected));
    for (std::size_t i = 0; i < list.lines.size(); ++i) {
        const DueLine& line = list.lines[i];
        EXPECT_EQ(index.Patient(line.position).name, expected[i].name) << i;
        EXPECT_EQ(line.row.event, CalendarEvent::FirstTrimesterUltrasound) << i;
        EXPECT_EQ(line.happening, expected[i].happening) << expected[i].name;
        EXPECT_EQ(line.date, expected[i].date) << expected[i].name;
        EXPECT_EQ(line.termDaysAtMonday, expected[i].term) << expected[i].name;
    }
    EXPECT_EQ(list.skipped, 2u);
    EXPECT_EQ(DueTermText(list.lines[0]), "11 SA + 0 j");
    EXPECT_EQ(DueHappeningText(list.lines[0], kFr), "commence");
    EXPECT_EQ(DueHappeningText(list.lines[1], kFr), "se termine");
}

// On the same day, by name, case and accents ignored ("Éloïse" between "Denis" and "Fanny").
TEST(DueList, SortsByDateThenByNameWithoutRegardToAccents) {
    const PatientIndex index = IndexOf({
        {"fanny (01/01/1990)", "09/11/2026"},
        {"Éloïse (01/01/1990)", "09/11/2026"},
        {"Denis (01/01/1990)", "09/11/2026"},
    });
    const DueList list = ComputeDueList(index, kWeek, KindBit(DueKind::Scans), {});
    ASSERT_EQ(list.lines.size(), 3u);
    EXPECT_EQ(index.Patient(list.lines[0].position).name, "Denis");
    EXPECT_EQ(index.Patient(list.lines[1].position).name, "Éloïse");
    EXPECT_EQ(index.Patient(list.lines[2].position).name, "fanny");
}

// Rows of one day say which day; a range that opens and closes in the week says both. The due
// date: conception 17/04/2026 + 9 months = Sunday 17/01/2027; 41 SA + 0 j = last period
// 03/04/2026 + 287 days = Friday 15/01/2027.
TEST(DueList, SaysWhichDayForRowsOfOneDay) {
    const PatientIndex index = IndexOf({{"Albert (01/01/1990)", "17/04/2026"}});
    const DueList list = ComputeDueList(index, kWeek, KindBit(DueKind::Thresholds), {});
    ASSERT_EQ(list.lines.size(), 2u);
    EXPECT_EQ(list.lines[0].row.event, CalendarEvent::ProlongedPregnancy);
    EXPECT_EQ(DueHappeningText(list.lines[0], kFr), "le vendredi 15");
    EXPECT_EQ(list.lines[1].row.event, CalendarEvent::DueDate);
    EXPECT_EQ(DueHappeningText(list.lines[1], kFr), "le dimanche 17");
}

// Her facts come from her saved consultation: anti-D prophylaxis (27 SA + 0 j, last period +
// 189 days) opens on Monday 11/01/2027 for a last period on 06/07/2026, conception 20/07/2026.
// A woman known Rh positive has no such row; unknown, it is listed on its condition.
TEST(DueList, FollowsEachPatientsSavedRhesus) {
    std::string text;
    for (const char* section :
         {"[Ana (01/01/1990)]\r\nRh\xE9sus=n\xE9gatif\r\n", "[Bea (01/01/1990)]\r\nRh\xE9sus=positif\r\n",
          "[Cl\xE9"
          "a (01/01/1990)]\r\n"})
        text += std::string(section) + "DATE=01/12/2026\r\nConception=20/07/2026\r\n";
    const PatientIndex index(ReadHistoryText(text), kFr);
    const DueList list = ComputeDueList(index, kWeek, KindBit(DueKind::AntiD), {});
    ASSERT_EQ(list.lines.size(), 2u);
    EXPECT_EQ(index.Patient(list.lines[0].position).name, "Ana");
    EXPECT_EQ(list.lines[0].row.event, CalendarEvent::AntiDProphylaxis);
    EXPECT_EQ(list.lines[0].row.condition, RowCondition::None);
    EXPECT_EQ(list.lines[0].happening, DueHappening::Opens);
    EXPECT_EQ(list.lines[0].date, D(2027, 1, 11));
    EXPECT_EQ(index.Patient(list.lines[1].position).name, "Cléa");
    EXPECT_EQ(list.lines[1].row.condition, RowCondition::IfRhNegative);
}

// Born on 20/12/2026, four weeks early: the 41 SA row of the same pregnancy (Friday 15) is gone,
// the due date stays; the early postnatal interview opens on B + 22 = Monday 11; she is
// "accouchée" rather than at a term.
TEST(DueList, ABirthEndsThePregnancysRows) {
    const PatientIndex index(ReadHistoryText("[Albert (01/01/1990)]\r\nDATE=20/12/2026\r\nConception=17/04/2026\r\n"
                                             "Naissance de l'enfant=20/12/2026\r\n"),
                             kFr);
    const DueList list = ComputeDueList(index, kWeek, KindBit(DueKind::Thresholds) | KindBit(DueKind::Postnatal), {});
    ASSERT_EQ(list.lines.size(), 2u);
    EXPECT_EQ(list.lines[0].row.event, CalendarEvent::EarlyPostnatalInterview);
    EXPECT_EQ(list.lines[0].happening, DueHappening::Opens);
    EXPECT_EQ(list.lines[0].date, D(2027, 1, 11));
    EXPECT_EQ(list.lines[1].row.event, CalendarEvent::DueDate);
    EXPECT_EQ(DueTermText(list.lines[1]), "accouchée");
}

// A week across a month's and a year's end, Monday 28/12/2026 to Sunday 03/01/2027: the scan window
// (last period + 77 to + 97) opens on Thursday 31/12 for a last period on 15/10/2026, and closes on
// Friday 01/01 for one on 26/09/2026.
TEST(DueList, AWeekAcrossTheYearsEnd) {
    const PatientIndex index = IndexOf({
        {"Albert (01/01/1990)", "29/10/2026"},
        {"Bernard (01/01/1990)", "10/10/2026"},
    });
    const DueList list = ComputeDueList(index, DueWeek{D(2026, 12, 28)}, KindBit(DueKind::Scans), {});
    ASSERT_EQ(list.lines.size(), 2u);
    EXPECT_EQ(index.Patient(list.lines[0].position).name, "Albert");
    EXPECT_EQ(list.lines[0].happening, DueHappening::Opens);
    EXPECT_EQ(list.lines[0].date, D(2026, 12, 31));
    EXPECT_EQ(DueHappeningText(list.lines[0], kFr), "commence");
    EXPECT_EQ(index.Patient(list.lines[1].position).name, "Bernard");
    EXPECT_EQ(list.lines[1].happening, DueHappening::Closes);
    EXPECT_EQ(list.lines[1].date, D(2027, 1, 1));
}

// One patient a day for the longest calendar before the week: every kind has lines in it, and a
// kind chosen alone lists its own rows and no other's.
TEST(DueList, EachKindListsItsOwnRows) {
    std::string text;
    for (int back = 0; back <= kLongestCalendarDays; ++back) {
        const CalendarDate start = AddDays(kWeek.monday, -back);
        text += "[P" + std::to_string(back) +
                " (01/01/1990)]\r\nDATE=01/12/2026\r\nConception=" + FormatShortDate(start, kFr) + "\r\n";
    }
    const PatientIndex index(ReadHistoryText(text), kFr);
    for (const DueKind kind : kDueKinds) {
        const DueList list = ComputeDueList(index, kWeek, KindBit(kind), {});
        EXPECT_FALSE(list.lines.empty()) << DueKindText(kind);
        for (const DueLine& line : list.lines) EXPECT_EQ(KindOf(line.row.event), kind) << DueKindText(kind);
    }
}

TEST(DueWeek, RunsFromMondayToSunday) {
    EXPECT_EQ(DueWeek::Holding(D(2027, 1, 13)).monday, D(2027, 1, 11));  // a Wednesday
    EXPECT_EQ(DueWeek::Holding(D(2027, 1, 11)).monday, D(2027, 1, 11));  // a Monday
    EXPECT_EQ(DueWeek::Holding(D(2027, 1, 17)).monday, D(2027, 1, 11));  // a Sunday
    EXPECT_EQ(DueWeek::Holding(D(2027, 1, 1)).monday, D(2026, 12, 28));  // across the new year
    EXPECT_EQ(kWeek.Sunday(), D(2027, 1, 17));
}

// The longest calendar's last row still lies within the days the list looks back over:
// triplets, a birth taken on the last day the calendar accepts, every fact that adds rows.
TEST(DueList, LooksBackOverTheLongestCalendar) {
    const CalendarDate start = D(2026, 5, 31);
    CalendarInputs inputs;
    inputs.facts.multiplicity = Multiplicity::TripletsOrMore;
    inputs.facts.rhesus = Rhesus::Negative;
    inputs.facts.toxoplasmosis = ToxoplasmosisImmunity::NotImmune;
    inputs.facts.birth = AddDays(DueDateFromConception(start), kLatestBirthAfterDueDays);
    CalendarSchedule schedule;
    ComputeCalendarSchedule(start, inputs, schedule);
    CalendarDate latest = start;
    for (const ScheduledEvent& row : schedule)
        if (row.dates.last) latest = std::max(latest, *row.dates.last);
    EXPECT_LE(CalendarDaysBetween(start, latest), kLongestCalendarDays);
}

}  // namespace

}  // namespace ovalune
