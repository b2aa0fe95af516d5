#include "due_list/due_list.h"

#include <algorithm>

#include "dating/dating_rules.h"
#include "pregnancy_calendar/pregnancy_calendar.h"

namespace ovalune {

namespace {

// Her facts as her last saved consultation holds them: the defaults for those it does not.
PatientFacts FactsOf(const PatientRecord& patient) { return patient.facts.Facts(); }

bool InWeek(CalendarDate d, const DueWeek& week) { return d >= week.monday && d <= week.Sunday(); }

// What the row does in the week, if anything.
std::optional<std::pair<DueHappening, CalendarDate>> HappeningIn(const DateSpan& span, const DueWeek& week) {
    switch (span.kind) {
    case SpanKind::OnDay:
        if (InWeek(span.first, week)) return std::pair(DueHappening::OnDay, span.first);
        return std::nullopt;
    case SpanKind::FromOnward:
        if (InWeek(span.first, week)) return std::pair(DueHappening::Opens, span.first);
        return std::nullopt;
    case SpanKind::NoLaterThan:  // a deadline: its day is what matters, not the day it opens
        if (span.last && InWeek(*span.last, week)) return std::pair(DueHappening::Closes, *span.last);
        return std::nullopt;
    case SpanKind::FromTo: {
        const bool opens = InWeek(span.first, week), closes = span.last && InWeek(*span.last, week);
        if (opens && closes)
            return std::pair(span.first == *span.last ? DueHappening::OnDay : DueHappening::Within, span.first);
        if (opens) return std::pair(DueHappening::Opens, span.first);
        if (closes) return std::pair(DueHappening::Closes, *span.last);
        return std::nullopt;
    }
    }
    return std::nullopt;
}

}  // namespace

DueKind KindOf(CalendarEvent event) {
    using E = CalendarEvent;
    switch (event) {
    case E::DeclarationAndFirstExam:
    case E::DeclarationLegalLimit:
    case E::ReferentMidwife:
        return DueKind::Declaration;
    case E::EarlyPrenatalInterview:
    case E::PrenatalPreventionCheck:
    case E::CompulsoryExam2:
    case E::CompulsoryExam3:
    case E::CompulsoryExam4:
    case E::CompulsoryExam5:
    case E::CompulsoryExam6:
    case E::CompulsoryExam7:
    case E::AnaesthesiaConsultation:
    case E::DentalExam:
        return DueKind::Exams;
    case E::FirstTrimesterUltrasound:
    case E::SecondTrimesterUltrasound:
    case E::ThirdTrimesterUltrasound:
        return DueKind::Scans;
    case E::ToxoplasmosisFirstExam:
    case E::FetalRhdGenotyping:
    case E::HepatitisBAndBloodCount:
    case E::AntibodyScreeningMonth6:
    case E::AntibodyScreeningMonth8:
    case E::AntibodyScreeningMonth9:
    case E::ToxoplasmosisMonth4:
    case E::ToxoplasmosisMonth5:
    case E::ToxoplasmosisMonth6:
    case E::ToxoplasmosisMonth7:
    case E::ToxoplasmosisMonth8:
    case E::ToxoplasmosisMonth9:
    case E::ToxoplasmosisAtBirth:
    case E::GestationalDiabetesTest:
        return DueKind::Tests;
    case E::WhoopingCoughVaccination:
    case E::RsvVaccination:
    case E::FluVaccination:
        return DueKind::Vaccines;
    case E::AntiDProphylaxis:
    case E::AntiDAfterBirth:
        return DueKind::AntiD;
    case E::FullMaternityCover:
    case E::PathologicalLeaveBeforeBirth:
    case E::PrenatalLeave:
    case E::PostnatalLeave:
    case E::PathologicalLeaveAfterBirth:
        return DueKind::Leave;
    case E::PostnatalExam:
    case E::EarlyPostnatalInterview:
    case E::SecondPostnatalInterview:
        return DueKind::Postnatal;
    case E::ViabilityThreshold:
    case E::TermReached:
    case E::DueDate:
    case E::ProlongedPregnancy:
    case E::PostTerm:
        return DueKind::Thresholds;
    }
    return DueKind::Thresholds;
}

std::string_view DueKindText(DueKind kind) {
    switch (kind) {
    case DueKind::Declaration:
        return "Déclaration";
    case DueKind::Exams:
        return "Examens et entretiens";
    case DueKind::Scans:
        return "Échographies";
    case DueKind::Tests:
        return "Analyses";
    case DueKind::Vaccines:
        return "Vaccinations";
    case DueKind::AntiD:
        return "Anti-D";
    case DueKind::Leave:
        return "Congés et prise en charge";
    case DueKind::Postnatal:
        return "Après la naissance";
    case DueKind::Thresholds:
        return "Seuils du terme";
    }
    return {};
}

DueWeek DueWeek::Holding(CalendarDate day) {
    // std::chrono's weekday: Monday is 1 in ISO encoding.
    const unsigned iso = std::chrono::weekday(std::chrono::sys_days(day.Ymd())).iso_encoding();
    return {AddDays(day, 1 - int(iso))};
}

DueList ComputeDueList(const PatientIndex& index, DueWeek week, DueKindSet kinds,
                       const VaccinationCampaigns& campaigns) {
    DueList list;
    list.week = week;
    const CalendarDate sunday = week.Sunday();
    CalendarSchedule schedule;  // filled again for each patient: no allocation per patient
    for (std::size_t position = 0; position < index.Size(); ++position) {
        const PatientRecord& patient = index.Patient(position);
        if (!patient.conception.date) {
            ++list.skipped;
            continue;
        }
        const CalendarDate start = *patient.conception.date;
        if (start > sunday || AddDays(start, kLongestCalendarDays) < week.monday) continue;
        CalendarInputs inputs;
        inputs.facts = FactsOf(patient);
        inputs.campaigns = campaigns;
        ComputeCalendarSchedule(start, inputs, schedule);
        const int term = CalendarDaysBetween(LastPeriodFromConception(start), week.monday);
        const bool born = schedule.birthKnown && schedule.birth <= week.monday;
        for (const ScheduledEvent& row : schedule) {
            if ((kinds & KindBit(KindOf(row.event))) == 0) continue;
            if (const auto happening = HappeningIn(row.dates, week))
                list.lines.push_back({position, row, happening->first, happening->second, term, born});
        }
    }
    std::sort(list.lines.begin(), list.lines.end(), [&index](const DueLine& a, const DueLine& b) {
        if (a.date != b.date) return a.date < b.date;
        if (a.position != b.position) {
            const std::string_view an = index.SortName(a.position), bn = index.SortName(b.position);
            if (an != bn) return an < bn;
            return a.position < b.position;
        }
        return InDateOrder(a.row, b.row);
    });
    return list;
}

std::string DueHappeningText(const DueLine& line, const RegionalSettings& settings) {
    const auto day = [&settings](CalendarDate d) {
        const unsigned weekday = std::chrono::weekday(std::chrono::sys_days(d.Ymd())).iso_encoding();
        return settings.weekdayNames[weekday - 1] + " " + std::to_string(d.Day());
    };
    switch (line.happening) {
    case DueHappening::Opens:
        return "commence";
    case DueHappening::Closes:
        return "se termine";
    case DueHappening::OnDay:
        return "le " + day(line.date);
    case DueHappening::Within:
        return "du " + day(line.row.dates.first) + " au " + day(*line.row.dates.last);
    }
    return {};
}

std::vector<DueLineTexts> DescribeDueList(const DueList& list, const PatientIndex& index,
                                          const VaccinationCampaigns& campaigns, const RegionalSettings& settings) {
    std::vector<DueLineTexts> texts;
    texts.reserve(list.lines.size());
    CalendarSchedule schedule;
    for (const DueLine& line : list.lines) {
        const PatientRecord& patient = index.Patient(line.position);
        CalendarInputs inputs;
        inputs.facts = FactsOf(patient);
        inputs.campaigns = campaigns;
        ComputeCalendarSchedule(*patient.conception.date, inputs, schedule);
        const CalendarRow row = DescribeEvent(schedule, line.row, Audience::Practitioner, settings);
        texts.push_back({std::string(patient.name), std::string(patient.birth.text), DueTermText(line),
                         LabelWithCondition(row), DueHappeningText(line, settings),
                         FormatGeneralDate(line.date, settings)});
    }
    return texts;
}

std::string DueWeekText(DueWeek week, const RegionalSettings& settings) {
    const auto day = [&settings](CalendarDate d, bool withYear) {
        const unsigned weekday = std::chrono::weekday(std::chrono::sys_days(d.Ymd())).iso_encoding();
        std::string text = settings.weekdayNames[weekday - 1] + " " +
                           (d.Day() == 1 ? std::string("1er") : std::to_string(d.Day())) + " " +
                           settings.monthNames[d.Month() - 1];
        return withYear ? text + " " + std::to_string(d.Year()) : text;
    };
    const CalendarDate sunday = week.Sunday();
    return "Semaine du " + day(week.monday, week.monday.Year() != sunday.Year()) + " au " + day(sunday, true);
}

std::string DueListFileName(DueWeek week) {
    const auto iso = [](CalendarDate d) {
        return ZeroPadded(d.Year(), 4) + "-" + ZeroPadded(d.Month(), 2) + "-" + ZeroPadded(d.Day(), 2);
    };
    return "Échéancier du " + iso(week.monday) + " au " + iso(week.Sunday()) + ".pdf";
}

std::string DueListNotSavedText(const std::string& path, const std::string& reason) {
    return "L'échéancier n'a pas pu être enregistré dans « " + path + " » :\n" + reason;
}

std::string DueListPrintRefusedText(const std::string& printerName) {
    return "L'imprimante « " + printerName + " » n'a pas accepté l'échéancier.";
}

std::string DueTermText(const DueLine& line) {
    if (line.bornByMonday) return "accouchée";
    return FormatWeeksAndDays(line.termDaysAtMonday);
}

}  // namespace ovalune
