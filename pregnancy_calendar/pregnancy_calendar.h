// The calendar of a pregnancy under French rules: its rows with their French texts, for the calendar window or the
// patient's handout.
//
// The dates come from calendar_schedule.h, which computes them without any text; see there
// for the conventions (DDG, DPA, B, "S SA + j", months, inclusive ends).
#pragma once

#include <string>
#include <string_view>
#include <vector>

#include "dating/calendar.h"
#include "dating/regional_settings.h"
#include "pregnancy_calendar/calendar_schedule.h"
#include "pregnancy_calendar/date_span.h"
#include "pregnancy_calendar/patient_facts.h"

namespace ovalune {

// Who reads the rows. The window keeps the clinical labels and every row; the handout
// speaks to the patient in plain words and leaves out what is for the practitioner.
enum class Audience { Practitioner, Patient };

struct CalendarRow {
    CalendarEvent event;
    std::string label;  // the event in French: "Échographie du 1er trimestre et dépistage combiné"
    DateSpan dates;
    std::string
        datesText;     // the window: "du vendredi 19 mars 2027 au jeudi 08 avril 2027"; the handout: "… 8 avril 2027"
    int termDays = 0;  // days from DDG - 14 to dates.WrittenStart(); FormatWeeksAndDays gives "11 SA + 0 j"
    std::string source;      // the rule's source, for the small print; empty for the due date, the program's own rule
    std::string alsoSource;  // a second rule's source, for a row that gives two rules (the handout's declaration)
    bool dependsOnBirth = false;  // its dates follow the real birth
    // When the fact that decides the row is unknown, or the row is for part of the patients
    // the facts describe: "si Rh négatif". Empty when the row applies as it stands.
    std::string condition;
    // Set on rows that depend on the birth while it is not known: "(accouchement supposé à la DPA)".
    std::string assumption;
    std::string note;              // more on the row (who, what to expect), or empty
    bool termShown = true;         // false for the rows after the birth, whose term means nothing
    bool outsideCampaign = false;  // ScheduledEvent::outsideCampaign
};

struct PregnancyCalendar {
    CalendarDate start;  // DDG
    CalendarDate due;    // DPA
    LeaveWeeks leave;
    // One row per event, in date order: by first day (a NoLaterThan row opens on DDG);
    // at the same first day the row that ends first (a single day before a range, an
    // open end last); then the order of CalendarEvent.
    std::vector<CalendarRow> rows;
    CalendarDate birth = CalendarDate::FromDayCount(0);  // B: the birth date, or the DPA while unknown
    bool birthKnown = false;
    // The notes under the table, in order (for the handout the line on "SA" first).
    std::vector<std::string> notes;
};

// The calendar of a patient: every row her facts call for, the texts for the audience, in
// date order. For the patient, the rows ShownTo leaves out are left out, the declaration is
// one row giving the recommended deadline and the legal limit, and the monthly exams, the
// monthly toxoplasmosis tests and the RAI of months 8 and 9 are one row each, from the first
// one's month to the last one's. The settings shape the date texts only.
PregnancyCalendar BuildPregnancyCalendar(CalendarDate pregnancyStart, const CalendarInputs& inputs,
                                         const RegionalSettings& settings, Audience audience = Audience::Practitioner);

// The calendar of the leave choices alone, as it was before the patient's facts: the rows
// of every pregnancy (the declaration, its legal limit, the interview, the ultrasounds, the
// exams, the glucose test, the 100 % cover, the anaesthesia consultation, the leave, the
// term thresholds, the due date), the birth on the due date, the singleton term rows
// whatever the multiplicity, the window's texts with the due date's rule as its source.
PregnancyCalendar BuildPregnancyCalendar(CalendarDate pregnancyStart, LeaveChoices leave,
                                         const RegionalSettings& settings);

// Whether the audience sees rows of that event at all: the patient does not see the term
// thresholds, the viability threshold, the declaration's separate legal limit (it is in the
// declaration's row), nor the monthly exams after the 2nd, the monthly toxoplasmosis tests
// after month 4 and the RAI of month 9 (the first of each holds them).
bool ShownTo(CalendarEvent event, Audience audience);

// The texts of one scheduled row for the audience, alone (a list over many patients
// describes only the rows it shows). Row by row, without the merging BuildPregnancyCalendar
// does for the patient.
CalendarRow DescribeEvent(const CalendarSchedule& schedule, const ScheduledEvent& event, Audience audience,
                          const RegionalSettings& settings);

std::string_view ConditionText(RowCondition condition, Audience audience);  // "si Rh négatif"; empty for None

// "Injection d'anti-D (300 µg) à 28 SA (si Rh négatif)": the label, then the condition if any.
std::string LabelWithCondition(const CalendarRow& row);
// "du … au … (accouchement supposé à la DPA)": the dates, then the assumption if any.
std::string DatesWithAssumption(const CalendarRow& row);

inline constexpr char kAtLeastTwoChildrenChoiceText[] =
    "Au moins deux enfants à charge, ou déjà deux enfants nés viables";

// Between the two deadlines of the handout's declaration row: "de préférence au plus tard le
// … ; limite légale le …".
inline constexpr char kSecondDeadlineSeparator[] = " ; ";

inline constexpr char kBirthAssumedText[] = "(accouchement supposé à la DPA)";
// The handout marks each such date with a star, which its note explains: the phrase on every
// row would not leave room for all of them on one page.
inline constexpr char kBirthAssumedPatientText[] = "*";

// The handout's line on the unit of every term it writes.
inline constexpr char kWeeksOfAmenorrhoeaLine[] =
    "SA : semaines d'aménorrhée, comptées depuis le premier jour des dernières règles.";

// Shown under the leave rows; the carry-over is not computed.
inline constexpr char kPrenatalLeaveCarryOverNote[] =
    "Une partie du congé prénatal, trois semaines au plus, peut être reportée après la naissance, "
    "à la demande de la salariée et sur avis favorable du professionnel de santé qui suit la grossesse "
    "(Code du travail, art. L1225-17 et L1225-19).";
// Shown with the rows whose dependsOnBirth is set, by the calendar of the leave choices alone.
inline constexpr char kBirthDependentNote[] =
    "Fin de la prise en charge à 100 % et congé postnatal : dates calculées pour une naissance à la date "
    "prévue ; elles suivent la date réelle de l'accouchement.";
// Notes of a patient's calendar while the birth is not known.
inline constexpr char kBirthAssumedNote[] =
    "Les dates marquées « accouchement supposé à la DPA » sont calculées pour une naissance à la date prévue ; "
    "elles suivent la date de naissance dès qu'elle est saisie.";
inline constexpr char kBirthAssumedPatientNote[] =
    "* Dates calculées pour une naissance à la date prévue : elles changeront selon la date réelle de la naissance.";
// A multiple pregnancy has no rows "grossesse prolongée" and "terme dépassé" (singleton management).
inline constexpr char kMultipleTermNote[] =
    "Grossesse multiple : le terme et sa surveillance sont fixés par l'équipe de la maternité.";
inline constexpr char kMultipleTermPatientNote[] =
    "Grossesse multiple : la date et le suivi de la fin de la grossesse sont fixés par l'équipe de la maternité.";

}  // namespace ovalune
