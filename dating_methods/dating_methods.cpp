#include "dating_methods/dating_methods.h"

#include <algorithm>
#include <cmath>
#include <cstdlib>
#include <iterator>
#include <utility>

#include "dating/dating_rules.h"
#include "dating_methods/typed_decimal.h"
#include "dating_methods/typed_term.h"

namespace ovalune {

namespace {

constexpr char kCrownRumpOutOfRange[] = "LCC hors de la plage de datation : ";
constexpr char kCrownRumpMissing[] = "Saisir la LCC en mm";
constexpr char kCrownRumpUnreadable[] = "LCC non reconnue : saisir un nombre de mm, par exemple ";
constexpr char kTwinOutOfRange[] = " hors de la plage de datation des jumeaux : ";  // after "1re LCC"
constexpr char kSecondCrownRumpMissing[] = "Saisir la 2e LCC en mm";
constexpr char kSecondCrownRumpUnreadable[] = "2e LCC non reconnue : saisir un nombre de mm, par exemple ";
constexpr char kHeadMissing[] = "Saisir le PC en mm";
constexpr char kHeadUnreadable[] = "PC non reconnu : saisir un nombre de mm, par exemple ";
constexpr char kFemurUnreadable[] = "LF non reconnue : saisir un nombre de mm, par exemple ";
constexpr char kHeadTooEarly[] = "terme estimé avant 14 SA + 0 j : datation par la LCC";
constexpr char kHeadTooLate[] = "pas de datation échographique après 24 SA + 6 j";
constexpr char kTermMissing[] = "Saisir le terme du compte rendu, par exemple 12 SA + 3 j";
constexpr char kTermUnreadable[] = "Terme non reconnu : saisir par exemple 12 SA + 3 j, 12 SA 3 j ou 12+3";
constexpr char kCycleOutOfRange[] = "durée de cycle : ";
constexpr char kCycleMissing[] = "Saisir la durée du cycle en jours";
constexpr char kCycleUnreadable[] = "Durée du cycle non reconnue : saisir un nombre de jours, par exemple 32";
constexpr char kEmbryoAgeRefused[] = "Âge de l'embryon au transfert : J2, J3, J5 ou J6 seulement";
constexpr char kConceptionOutsideFields[] = "Début de grossesse hors des dates possibles : ";

// The twin rule's range, in mm, both included: ISUOG 2016, "CRL measurement is between
// 45 and 84 mm (i.e. 11+0 to 13+6 weeks of gestation)".
constexpr double kShortestTwinCrownRumpMm = 45.0;
constexpr double kLongestTwinCrownRumpMm = 84.0;

// The term a report may give, both ends included: from the start of pregnancy (2 SA)
// to past any term.
constexpr int kShortestReportedWeeks = 2;
constexpr int kLongestReportedWeeks = 44;
constexpr int kLongestReportedDays = 6;

// The examples that the reasons for an unreadable length give, in mm: about the middle
// of each range.
constexpr double kCrownRumpExampleMm = 62.5;
constexpr double kHeadExampleMm = 172.5;
constexpr double kFemurExampleMm = 31.5;

DatingResult NoResult(std::string reason) {
    DatingResult r;
    r.noResultReason = std::move(reason);
    return r;
}

// Every assistant ends here: a start of pregnancy that DT_DDG cannot hold is no result.
DatingResult Dated(CalendarDate conception, std::string cycleKind, std::string datation,
                   const RegionalSettings& settings) {
    if (conception < kFirstFieldDate || conception > kLastFieldDate) {
        return NoResult(kConceptionOutsideFields + FormatGeneralDate(kFirstFieldDate, settings) + " à " +
                        FormatGeneralDate(kLastFieldDate, settings));
    }
    // The due date and its texts come from the consultation's own rule, so the
    // assistant shows the date the form will show once DT_DDG is set.
    const PregnancyFigures figures = ComputePregnancy(conception, conception, settings);
    DatingResult r;
    r.conception = conception;
    r.due = figures.due;
    r.conceptionValue = FormatGeneralDate(conception, settings);
    r.dueValue = figures.dueValue;
    r.dueText = figures.dueText;
    r.cycleKind = std::move(cycleKind);
    r.datation = std::move(datation);
    return r;
}

// Lengths as typed back: "62,5", "45"; never "62.50".
std::string Millimetres(double mm, const RegionalSettings& settings) {
    return FormatSingle(static_cast<float>(mm), settings);
}

std::string Days(int n) { return FormatInteger(n) + (n == 1 ? " jour" : " jours"); }

bool IsBlankText(std::string_view typed) { return typed.find_first_not_of(" \t") == std::string_view::npos; }

// A scan's result: start = exam - (age - 14), the last-period equivalent + 14 days.
DatingResult DatedByScan(CalendarDate exam, int ageDays, std::string formulaText, std::string datation,
                         const RegionalSettings& settings) {
    const CalendarDate lastPeriodEquivalent = AddDays(exam, -ageDays);
    DatingResult r =
        Dated(ConceptionFromLastPeriod(lastPeriodEquivalent), kUltrasoundCycleKind, std::move(datation), settings);
    if (r.HasResult()) {
        r.ageAtExamDays = ageDays;
        r.ageAtExamText = FormatWeeksAndDays(ageDays);
        r.formulaText = std::move(formulaText);
    }
    return r;
}

struct DatedEventRow {
    DatedEvent event;
    const char* dateName;  // the start of the reason: "Date de l'examen"
    bool notBeforeLastPeriod;
};

constexpr DatedEventRow kDatedEvents[] = {
    {DatedEvent::Exam, "Date de l'examen", true},
    {DatedEvent::Report, "Date du compte rendu", true},
    {DatedEvent::CycleLastPeriod, "Date des dernières règles", false},
    {DatedEvent::Transfer, "Date du transfert", true},
    {DatedEvent::Insemination, "Date de l'insémination", true},
    {DatedEvent::FirstHighTemperature, "Date de la 1re température haute", true},
};

}  // namespace

std::optional<DatingResult> RefuseImpossibleDate(DatedEvent event, CalendarDate date, CalendarDate lastPeriodOfForm,
                                                 CalendarDate today, const RegionalSettings& settings) {
    const DatedEventRow* row =
        std::find_if(std::begin(kDatedEvents), std::end(kDatedEvents), [&](const auto& e) { return e.event == event; });
    if (date > today)
        return NoResult(row->dateName + std::string(" postérieure à aujourd'hui (") +
                        FormatGeneralDate(today, settings) + ")");
    if (row->notBeforeLastPeriod && date < lastPeriodOfForm)
        return NoResult(row->dateName + std::string(" antérieure aux dernières règles du formulaire (") +
                        FormatGeneralDate(lastPeriodOfForm, settings) + ")");
    return std::nullopt;
}

DatingResult DateByCrownRumpLength(CalendarDate exam, double crownRumpMm, CrownRumpFormula formula,
                                   const RegionalSettings& settings) {
    const std::optional<int> age = CompletedDaysAtExam(formula, crownRumpMm);
    if (!age) {
        const CrownRumpRange range = DatingRange(formula);
        return NoResult(kCrownRumpOutOfRange + Millimetres(range.shortestMm, settings) + " à " +
                        Millimetres(range.longestMm, settings) + " mm");
    }
    return DatedByScan(exam, *age, CrownRumpFormulaName(formula),
                       "Echo LCC " + Millimetres(crownRumpMm, settings) + " mm le " +
                           FormatGeneralDate(exam, settings) + " (" + CrownRumpFormulaName(formula) + ")",
                       settings);
}

DatingResult DateByCrownRumpLength(CalendarDate exam, std::string_view typedCrownRumpMm, CrownRumpFormula formula,
                                   const RegionalSettings& settings) {
    if (const std::optional<double> mm = ParseTypedDecimal(typedCrownRumpMm, settings))
        return DateByCrownRumpLength(exam, *mm, formula, settings);
    if (IsBlankText(typedCrownRumpMm)) return NoResult(kCrownRumpMissing);
    return NoResult(kCrownRumpUnreadable + Millimetres(kCrownRumpExampleMm, settings));
}

DatingResult DateByTwinCrownRumpLengths(CalendarDate exam, double firstMm, double secondMm, CrownRumpFormula formula,
                                        const RegionalSettings& settings) {
    const CrownRumpRange formulaRange = DatingRange(formula);
    const double shortest = std::max(kShortestTwinCrownRumpMm, formulaRange.shortestMm);
    const double longest = std::min(kLongestTwinCrownRumpMm, formulaRange.longestMm);
    const char* names[] = {"1re LCC", "2e LCC"};
    const double lengths[] = {firstMm, secondMm};
    int ages[2] = {};
    for (int i = 0; i < 2; ++i) {
        const std::optional<int> age = CompletedDaysAtExam(formula, lengths[i]);
        if (!age || !(lengths[i] >= shortest && lengths[i] <= longest)) {
            return NoResult(names[i] + std::string(kTwinOutOfRange) + Millimetres(shortest, settings) + " à " +
                            Millimetres(longest, settings) + " mm");
        }
        ages[i] = *age;
    }
    // The larger length; on equal lengths the first, which changes nothing.
    const int larger = secondMm > firstMm ? 1 : 0;
    const int apart = std::abs(ages[0] - ages[1]);
    DatingResult r = DatedByScan(exam, ages[larger], CrownRumpFormulaName(formula),
                                 "Echo LCC " + Millimetres(firstMm, settings) + " et " +
                                     Millimetres(secondMm, settings) + " mm (jumeaux, la plus grande) le " +
                                     FormatGeneralDate(exam, settings) + " (" + CrownRumpFormulaName(formula) + ")",
                                 settings);
    if (r.HasResult()) {
        r.twins = true;
        r.twinChoiceText = std::string("la plus grande, la ") + (larger == 0 ? "1re" : "2e") + " (" +
                           Millimetres(lengths[larger], settings) +
                           " mm) ; écart entre les jumeaux : " + (apart == 0 ? std::string("aucun") : Days(apart));
    }
    return r;
}

DatingResult DateByTwinCrownRumpLengths(CalendarDate exam, std::string_view typedFirstMm,
                                        std::string_view typedSecondMm, CrownRumpFormula formula,
                                        const RegionalSettings& settings) {
    const std::optional<double> first = ParseTypedDecimal(typedFirstMm, settings);
    if (!first) return DateByCrownRumpLength(exam, typedFirstMm, formula, settings);  // the first field's reason
    const std::optional<double> second = ParseTypedDecimal(typedSecondMm, settings);
    if (!second) {
        if (IsBlankText(typedSecondMm)) return NoResult(kSecondCrownRumpMissing);
        return NoResult(kSecondCrownRumpUnreadable + Millimetres(kCrownRumpExampleMm, settings));
    }
    return DateByTwinCrownRumpLengths(exam, *first, *second, formula, settings);
}

DatingResult DateByHeadCircumference(CalendarDate exam, double headMm, std::optional<double> femurMm,
                                     const RegionalSettings& settings) {
    const std::optional<double> age = HeadCircumferenceAgeDays(headMm, femurMm);
    // Compared as decimals first: an age past an int's range never reaches the cast.
    if (!age || *age < kEarliestHeadDatingDays) return NoResult(kHeadTooEarly);
    if (*age >= kLatestHeadDatingDays + 1) return NoResult(kHeadTooLate);
    const int completedDays = static_cast<int>(std::floor(*age));
    std::string lengths = "PC " + Millimetres(headMm, settings) + " mm";
    if (femurMm) lengths += " LF " + Millimetres(*femurMm, settings) + " mm";
    return DatedByScan(exam, completedDays, femurMm ? "INTERGROWTH-21st (PC et LF)" : "INTERGROWTH-21st (PC seul)",
                       "Echo " + lengths + " le " + FormatGeneralDate(exam, settings) + " (INTERGROWTH-21st)",
                       settings);
}

DatingResult DateByHeadCircumference(CalendarDate exam, std::string_view typedHeadMm, std::string_view typedFemurMm,
                                     const RegionalSettings& settings) {
    const std::optional<double> head = ParseTypedDecimal(typedHeadMm, settings);
    if (!head) {
        if (IsBlankText(typedHeadMm)) return NoResult(kHeadMissing);
        return NoResult(kHeadUnreadable + Millimetres(kHeadExampleMm, settings));
    }
    if (IsBlankText(typedFemurMm)) return DateByHeadCircumference(exam, *head, std::nullopt, settings);
    const std::optional<double> femur = ParseTypedDecimal(typedFemurMm, settings);
    if (!femur) return NoResult(kFemurUnreadable + Millimetres(kFemurExampleMm, settings));
    return DateByHeadCircumference(exam, *head, femur, settings);
}

DatingResult DateByReportedTerm(CalendarDate reportDate, int weeks, int days, const RegionalSettings& settings) {
    if (weeks < kShortestReportedWeeks || weeks > kLongestReportedWeeks)
        return NoResult("Semaines du terme : " + FormatInteger(kShortestReportedWeeks) + " à " +
                        FormatInteger(kLongestReportedWeeks) + " SA");
    if (days < 0 || days > kLongestReportedDays)
        return NoResult("Jours du terme : 0 à " + FormatInteger(kLongestReportedDays) + " j");
    const int age = weeks * 7 + days;
    const std::string term = FormatWeeksAndDays(age);
    DatingResult r =
        Dated(ConceptionFromLastPeriod(AddDays(reportDate, -age)), kReportedTermCycleKind,
              "Terme " + term + " le " + FormatGeneralDate(reportDate, settings) + " (compte rendu)", settings);
    if (r.HasResult()) {
        r.ageAtExamDays = age;
        r.ageAtExamText = term;
    }
    return r;
}

DatingResult DateByReportedTerm(CalendarDate reportDate, std::string_view typedTerm, const RegionalSettings& settings) {
    if (const std::optional<TypedTerm> term = ParseTypedTerm(typedTerm))
        return DateByReportedTerm(reportDate, term->weeks, term->days, settings);
    if (IsBlankText(typedTerm)) return NoResult(kTermMissing);
    return NoResult(kTermUnreadable);
}

DatingResult DateByCycleLength(CalendarDate lastPeriod, int cycleDays, const RegionalSettings& settings) {
    if (cycleDays < kShortestDatedCycle || cycleDays > kLongestDatedCycle) {
        return NoResult(kCycleOutOfRange + FormatInteger(kShortestDatedCycle) + " à " +
                        FormatInteger(kLongestDatedCycle) + " jours");
    }
    const std::string cycleKind = kCyclesOfCycleKindPrefix + FormatInteger(cycleDays) + kCyclesOfCycleKindSuffix;
    return Dated(AddDays(lastPeriod, cycleDays - kLutealPhaseDays), cycleKind,
                 cycleKind + ", dernières règles le " + FormatGeneralDate(lastPeriod, settings), settings);
}

DatingResult DateByCycleLength(CalendarDate lastPeriod, std::string_view typedCycleDays,
                               const RegionalSettings& settings) {
    if (const std::optional<int> days = ParseTypedWholeNumber(typedCycleDays))
        return DateByCycleLength(lastPeriod, *days, settings);
    if (IsBlankText(typedCycleDays)) return NoResult(kCycleMissing);
    return NoResult(kCycleUnreadable);
}

DatingResult DateByEmbryoTransfer(CalendarDate transfer, int embryoAgeDays, const RegionalSettings& settings) {
    if (std::find(std::begin(kTransferEmbryoAges), std::end(kTransferEmbryoAges), embryoAgeDays) ==
        std::end(kTransferEmbryoAges)) {
        return NoResult(kEmbryoAgeRefused);
    }
    const std::string cycleKind = kEmbryoTransferCycleKindPrefix + FormatInteger(embryoAgeDays);
    return Dated(AddDays(transfer, -embryoAgeDays), cycleKind,
                 cycleKind + " transfert le " + FormatGeneralDate(transfer, settings), settings);
}

DatingResult DateByInsemination(CalendarDate insemination, const RegionalSettings& settings) {
    return Dated(insemination, kInseminationCycleKind, "Insémination le " + FormatGeneralDate(insemination, settings),
                 settings);
}

DatingResult DateByTemperatureCurve(CalendarDate firstHighReading, const RegionalSettings& settings) {
    return Dated(AddDays(firstHighReading, -1), kTemperatureCurveCycleKind,
                 "Courbe de température, 1re température haute le " + FormatGeneralDate(firstHighReading, settings),
                 settings);
}

}  // namespace ovalune
