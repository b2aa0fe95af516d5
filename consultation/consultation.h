// The one consultation on screen: its start-up values and how date changes propagate.
//
// Propagation runs one way: a new last period always overwrites the conception
// date (even one picked by hand); a new conception or reference date never
// changes another input date. A new last period or conception date also forgets
// the dating method: the start of pregnancy is then the user's own. Every update is idempotent, so a window that
// reports its own assignments as changes gets the same record.
#pragma once

#include <string>
#include <vector>

#include "dating/calendar.h"
#include "dating/clock.h"
#include "dating/dating_rules.h"
#include "dating/regional_settings.h"
#include "pregnancy_calendar/patient_facts.h"

namespace ovalune {

inline constexpr char kDefaultPatientName[] = "NOM du Patient";
inline constexpr char kDefaultCycleKind[] = "Cycles réguliers";

// The four date inputs of a consultation.
enum class DateInput { Reference, Birth, LastPeriod, Conception };

// A date field's text that names no day: "31/02/1992" (no such day) or "14/03/" (a part missing).
struct UnreadDate {
    DateInput input = DateInput::Reference;
    std::string typed;  // as the field shows it
    bool incomplete = false;
    friend bool operator==(const UnreadDate&, const UnreadDate&) = default;
};

struct Consultation {
    CalendarDate referenceDate = CalendarDate::FromYmd(2003, 1, 26);  // start-up sets today
    CalendarDate birthDate = CalendarDate::FromYmd(2003, 1, 26);      // start-up moves its year
    std::string patientName = kDefaultPatientName;
    std::string cycleKind = kDefaultCycleKind;  // shown and edited only; no rule uses it
    CalendarDate lastPeriodDate = CalendarDate::FromYmd(2003, 1, 23);
    CalendarDate conceptionDate = CalendarDate::FromYmd(2003, 1, 23);

    std::string ageText = "Age";  // display and record text alike
    std::string pregnancyDaysText = "JG";
    std::string pregnancyDaysValue;
    std::string amenorrheaText = "SA";
    std::string amenorrheaValue;
    std::string dueDateText;
    std::string dueDateValue;

    // How the start of pregnancy was set, when a dating assistant set it ("Echo LCC 62,5 mm
    // le 12/01/2027 (Robinson)"); empty otherwise. A new last period or conception date drops it.
    std::string datingMethod;

    // What the calendar window says of the patient (rhesus, toxoplasmosis immunity, parity,
    // multiplicity, the birth): saved with her section, put back by a recall. No date event
    // changes them; a birth date the calendar refuses for the start of pregnancy stays, and
    // the calendar counts it as unknown.
    PatientFacts facts;

    // The date fields whose text names no day, as the window reports them; the dates above
    // keep the last day each field named (see ConsultationNotices).
    std::vector<UnreadDate> unreadDates;

    friend bool operator==(const Consultation&, const Consultation&) = default;
};

// Sets the reference date to today, moves the birth date to 25 years before this year,
// sets the last period to six weeks before today and derives every figure.
// The clock is read once for each step, so a start-up across midnight takes the
// birth year from one day and the last period from the next; both stay plausible.
void StartConsultation(Consultation& c, const Clock& clock, const RegionalSettings& settings);

// What the form questions without blocking anything, one French sentence each: first the
// date fields that name no day, then the figures no pregnancy has (the reference date
// before the birth, an age under 10 or over 60 years, the last period after the reference
// date, a term below 0 SA or past 44 SA + 6 j). The save's confirmation repeats them.
std::vector<std::string> ConsultationNotices(const Consultation& c);
// The same for the save's confirmation: an unread date also says which day is saved in its place.
std::vector<std::string> SaveNotices(const Consultation& c, const RegionalSettings& settings);

void UpdateAge(Consultation& c);
void UpdatePregnancy(Consultation& c, const RegionalSettings& settings);

void ReferenceDateChanged(Consultation& c, const RegionalSettings& settings);
void BirthDateChanged(Consultation& c);
void LastPeriodChanged(Consultation& c, const RegionalSettings& settings);
void ConceptionDateChanged(Consultation& c, const RegionalSettings& settings);

}  // namespace ovalune
