// The calendar's events and their dates for one patient, without any text: what a list over many patients asks for.
//
// Every date comes from the start of pregnancy DDG, the due date DPA = DDG + 9 months (the
// program's own rule, ComputePregnancy) and B, the birth date, or the DPA while it is not
// known. "DDG + N months" is the same day N months on, clamped to the month's last day, as
// the due date is; month k of the pregnancy is [DDG + (k - 1) months, DDG + k months - 1 day].
// The last-period equivalent is DDG - 14 days, and "S SA + j" is the day DDG - 14 + 7 S + j;
// a lower bound "X SA" opens on X SA + 0 j, an upper bound "Y SA" closes on Y SA + 6 j. The
// n-th week after the birth is B + 7 (n - 1) + 1 to B + 7 n: the day of the birth is not
// counted (Code de procédure civile, art. 641: « celui de l'acte, de l'événement […] qui le
// fait courir ne compte pas »). Every end date is inclusive.
#pragma once

#include <algorithm>
#include <array>
#include <cstddef>
#include <cstdint>

#include "dating/calendar.h"
#include "pregnancy_calendar/date_span.h"
#include "pregnancy_calendar/patient_facts.h"
#include "pregnancy_calendar/vaccination_campaign.h"

namespace ovalune {

// The two choices of the window that set the maternity leave.
struct LeaveChoices {
    bool atLeastTwoChildren = false;  // the check box, kAtLeastTwoChildrenChoiceText
    Multiplicity multiplicity = Multiplicity::Single;

    friend bool operator==(const LeaveChoices&, const LeaveChoices&) = default;
};

struct LeaveWeeks {
    int prenatal = 0;   // P: weeks before the due date
    int postnatal = 0;  // Q: weeks from the birth, the birth day included

    friend bool operator==(const LeaveWeeks&, const LeaveWeeks&) = default;
};

// 6 + 10; 8 + 18 with the check box; twins 12 + 22; triplets or more 24 + 22.
// A multiple pregnancy prevails over the check box.
LeaveWeeks MaternityLeaveWeeks(LeaveChoices choices);

// One identifier per kind of row. Rows that tie in date order (same first and last day)
// keep this order: the exam of a month before the tests of that month, the due date
// before 41 SA on the same day.
enum class CalendarEvent : std::uint8_t {
    DeclarationAndFirstExam,
    ToxoplasmosisFirstExam,
    DeclarationLegalLimit,
    EarlyPrenatalInterview,
    PrenatalPreventionCheck,
    ReferentMidwife,
    FirstTrimesterUltrasound,
    FetalRhdGenotyping,
    CompulsoryExam2,
    CompulsoryExam3,
    CompulsoryExam4,
    CompulsoryExam5,
    CompulsoryExam6,
    CompulsoryExam7,
    HepatitisBAndBloodCount,
    AntibodyScreeningMonth6,
    AntibodyScreeningMonth8,
    AntibodyScreeningMonth9,
    ToxoplasmosisMonth4,
    ToxoplasmosisMonth5,
    ToxoplasmosisMonth6,
    ToxoplasmosisMonth7,
    ToxoplasmosisMonth8,
    ToxoplasmosisMonth9,
    SecondTrimesterUltrasound,
    GestationalDiabetesTest,
    WhoopingCoughVaccination,
    FullMaternityCover,
    ThirdTrimesterUltrasound,
    AnaesthesiaConsultation,
    AntiDProphylaxis,
    RsvVaccination,
    FluVaccination,
    DentalExam,
    PathologicalLeaveBeforeBirth,
    PrenatalLeave,
    PostnatalLeave,
    ViabilityThreshold,
    TermReached,
    DueDate,
    ProlongedPregnancy,
    PostTerm,
    AntiDAfterBirth,
    ToxoplasmosisAtBirth,
    PostnatalExam,
    EarlyPostnatalInterview,
    SecondPostnatalInterview,
    PathologicalLeaveAfterBirth,
};

// Why a row is shown though a fact might rule it out: the fact is unknown, or the row
// applies to part of the patients the facts describe. None: it applies as it stands.
enum class RowCondition : std::uint8_t {
    None,
    IfRhNegative,                 // rhesus unknown
    IfRhNegativeOrTransfused,     // rhesus unknown (R2122-2: « rhésus négatif ou précédemment transfusées »)
    IfTransfused,                 // rhesus positive
    IfNotImmune,                  // toxoplasmosis immunity unknown
    IfPostpartumDepressionSigns,  // not a primipara
};

// One row of the calendar, dates only.
struct ScheduledEvent {
    CalendarEvent event = CalendarEvent::DueDate;
    RowCondition condition = RowCondition::None;
    bool dependsOnBirth = false;   // its dates follow B (the DPA while the birth is not known)
    bool outsideCampaign = false;  // RSV: 32-36 SA meets no campaign; the dates are the whole of 32-36 SA
    int campaignOpensYear = 0;     // campaign rows: the years of the season the dates fall in
    int campaignClosesYear = 0;
    DateSpan dates{SpanKind::OnDay, CalendarDate::FromDayCount(0), std::nullopt};
};

// What the calendar of one patient is computed from, besides her start of pregnancy.
struct CalendarInputs {
    PatientFacts facts;
    bool atLeastTwoChildren = false;  // kAtLeastTwoChildrenChoiceText
    VaccinationCampaigns campaigns;

    LeaveChoices Leave() const { return {atLeastTwoChildren, facts.multiplicity}; }
};

// The rows of one calendar in a fixed array: computing it allocates nothing and writes no
// text, so that one object can be filled again for each of many patients.
class CalendarSchedule {
public:
    // The most rows any facts give is 50 (every row, two influenza seasons, two RSV parts).
    static constexpr std::size_t kCapacity = 56;

    CalendarDate start = CalendarDate::FromDayCount(0);  // DDG
    CalendarDate due = CalendarDate::FromDayCount(0);    // DPA
    CalendarDate birth = CalendarDate::FromDayCount(0);  // B: the birth date, or the DPA while unknown
    bool birthKnown = false;
    LeaveWeeks leave;

    const ScheduledEvent* begin() const { return m_events.data(); }
    const ScheduledEvent* end() const { return m_events.data() + m_count; }
    ScheduledEvent* begin() { return m_events.data(); }
    ScheduledEvent* end() { return m_events.data() + m_count; }
    std::size_t size() const { return m_count; }
    const ScheduledEvent& operator[](std::size_t i) const { return m_events[i]; }

    // The first row of that event, or nullptr.
    const ScheduledEvent* Find(CalendarEvent event) const;

    void Clear() { m_count = 0; }
    void Add(const ScheduledEvent& e);  // past kCapacity rows, the row is dropped (never: see kCapacity)
    // Drops the rows `drop` says so of, the others keeping their order.
    template <class Drop>
    void RemoveIf(Drop drop) {
        m_count = std::size_t(std::remove_if(begin(), end(), drop) - begin());
    }

private:
    std::array<ScheduledEvent, kCapacity> m_events{};
    std::size_t m_count = 0;
};

// The latest birth date the calendar takes: 8 weeks after the DPA (49 SA), past any real
// birth; a later date, or one before DDG, is a typing error that the window refuses.
inline constexpr int kLatestBirthAfterDueDays = 56;
bool BirthDateAccepted(CalendarDate pregnancyStart, CalendarDate birth);

// Every row that the facts call for, in the order of the rules (not in date order).
// A birth date that BirthDateAccepted refuses counts as unknown.
void ComputeCalendarSchedule(CalendarDate pregnancyStart, const CalendarInputs& inputs, CalendarSchedule& out);

// By first day; at the same first day the row that ends first, so a single day comes before
// a range and an open end last; then the order of CalendarEvent.
bool InDateOrder(const ScheduledEvent& a, const ScheduledEvent& b);
void SortInDateOrder(CalendarSchedule& schedule);

namespace detail {
// ComputeCalendarSchedule with the leave weeks given apart from the facts, and the singleton
// term rows kept or not: for the calendar of a LeaveChoices alone (BuildPregnancyCalendar).
void ComputeCalendarSchedule(CalendarDate pregnancyStart, const PatientFacts& facts, LeaveWeeks leave,
                             bool singletonTermRows, const VaccinationCampaigns& campaigns, CalendarSchedule& out);
}  // namespace detail

}  // namespace ovalune
