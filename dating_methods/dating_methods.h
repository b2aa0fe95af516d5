// The dating assistants: the start of pregnancy (DT_DDG) from a scan (first-trimester crown-rump length, one or two
// fetuses; second-trimester head circumference), a term read in a report, a cycle length, an IVF transfer, an
// insemination or a basal temperature curve, with the texts to show and save and the checks of the dates they start
// from.
#pragma once

#include <optional>
#include <string>
#include <string_view>

#include "dating/calendar.h"
#include "dating/regional_settings.h"
#include "dating_methods/crown_rump_length.h"
#include "dating_methods/head_circumference.h"

namespace ovalune {

// What an assistant gives for its inputs. With no result only noResultReason is
// set; with a result every other field is, except those marked for some methods.
struct DatingResult {
    std::optional<CalendarDate> conception;  // the start of pregnancy, for DT_DDG
    std::optional<CalendarDate> due;         // conception + 9 months, month end clamped (the program's rule)
    std::string conceptionValue;             // "31/10/2026"
    std::string dueValue;                    // "31/07/2027"
    std::string dueText;                     // "Accouchement le samedi 31 juillet 2027"
    // The scans and the report only: completed days since the last-period equivalent at
    // the exam (the report: at its date), and as a term: "12 SA + 3 j".
    std::optional<int> ageAtExamDays;
    std::string ageAtExamText;
    std::string formulaText;  // the scans only: "Robinson", "INTERGROWTH-21st (PC et LF)"
    // Twins only: which length dated them and how far apart the two are:
    // "la plus grande, la 1re (62,5 mm) ; écart entre les jumeaux : 1 jour".
    std::string twinChoiceText;
    // A twin pregnancy was dated: once applied, the record's pregnancy is twins (unless it is
    // already triplets or more), and the calendar's "Grossesse multiple" reads "gémellaire".
    bool twins = false;
    std::string cycleKind;       // the text for Combo1: "Calcul Echo", "FIV J5", ...
    std::string datation;        // the Datation key: "Echo LCC 62,5 mm le 12/01/2027 (Robinson)"
    std::string noResultReason;  // French, shown in place of a result

    bool HasResult() const { return conception.has_value(); }
};

// Combo1's texts. The list spells the first four; the others are typed into it as
// texts of their own: IVF adds the embryo's age ("FIV J5"), the cycle assistant the
// length ("Cycles de 32 jours": regular cycles of another length, which "Cycles Non
// réguliers" would misname).
inline constexpr char kUltrasoundCycleKind[] = "Calcul Echo";
inline constexpr char kCycleLengthCycleKind[] = "Cycles Non réguliers";  // the list's item; no assistant writes it
inline constexpr char kInseminationCycleKind[] = "Insémination";
inline constexpr char kTemperatureCurveCycleKind[] = "Courbe de Temp";
inline constexpr char kEmbryoTransferCycleKindPrefix[] = "FIV J";
inline constexpr char kCyclesOfCycleKindPrefix[] = "Cycles de ";
inline constexpr char kCyclesOfCycleKindSuffix[] = " jours";
inline constexpr char kReportedTermCycleKind[] = "Compte rendu";

// Cycle lengths the cycle assistant dates, in days, both included.
inline constexpr int kShortestDatedCycle = 20;
inline constexpr int kLongestDatedCycle = 45;
// Ovulation is taken 14 days before the next period, whatever the cycle length
// (a fixed luteal phase): a 28-day cycle gives the program's last period + 14.
inline constexpr int kLutealPhaseDays = 14;

// Embryo ages at transfer, in days after fertilisation (J2, J3, J5, J6); no other is dated.
inline constexpr int kTransferEmbryoAges[] = {2, 3, 5, 6};

// ---- The dates the methods start from ----

// What a method's date is, for RefuseImpossibleDate.
enum class DatedEvent {
    Exam,                  // a scan's exam date (the crown-rump length, twins, the head circumference)
    Report,                // the date at which a report gives its term: the date of that report's exam
    CycleLastPeriod,       // the cycle assistant's own last period
    Transfer,              // an IVF transfer
    Insemination,          // an insemination
    FirstHighTemperature,  // the first high reading of a temperature curve
};

// No result when the method's date cannot be right, with the reason in its place:
// - after today, for every method: an exam, a transfer or a last period that has not
//   happened yet ("Date de l'examen postérieure à aujourd'hui (13/12/2026)");
// - before the form's last period, for every method but the cycle assistant: a scan,
//   the exam of a report, a transfer, an insemination or a temperature rise come after
//   the period they follow ("Date de l'examen antérieure aux dernières règles du
//   formulaire (10/10/2026)"). The cycle assistant's date is itself a last period,
//   possibly a corrected one: its own field, never compared with the form's.
// The day itself (today, the last period's day) is accepted. Nothing when the date may date.
std::optional<DatingResult> RefuseImpossibleDate(DatedEvent event, CalendarDate date, CalendarDate lastPeriodOfForm,
                                                 CalendarDate today, const RegionalSettings& settings);

// ---- The methods ----

// First-trimester scan: start = exam - (completed days at the exam - 14), i.e.
// the last-period equivalent (exam - age) + 14 days. Datation:
// "Echo LCC 62,5 mm le 12/01/2027 (Robinson)". No result outside the formula's
// range: "LCC hors de la plage de datation : 45 à 84 mm".
DatingResult DateByCrownRumpLength(CalendarDate exam, double crownRumpMm, CrownRumpFormula formula,
                                   const RegionalSettings& settings);
// The same from the length as typed ("62,5", see ParseTypedDecimal); an empty or
// unreadable text gives no result and says what to type.
DatingResult DateByCrownRumpLength(CalendarDate exam, std::string_view typedCrownRumpMm, CrownRumpFormula formula,
                                   const RegionalSettings& settings);

// Twins, a crown-rump length each: the larger dates the pregnancy (ISUOG Practice
// Guidelines: role of ultrasound in twin pregnancy, Khalil et al., UOG 2016;47:247, as
// read through its summaries: "the larger CRL should be used for pregnancy dating"), and
// both must lie in 45 to 84 mm (11 SA + 0 j to 13 SA + 6 j, the same guideline), and in
// the formula's own range. The result is the larger one's, with twins set and
// twinChoiceText naming it (1re or 2e, as typed) and the difference between the two ages
// in completed days. Datation: "Echo LCC 62,5 et 60,1 mm (jumeaux, la plus grande) le
// 12/01/2027 (Robinson)", the lengths in the order typed.
DatingResult DateByTwinCrownRumpLengths(CalendarDate exam, double firstMm, double secondMm, CrownRumpFormula formula,
                                        const RegionalSettings& settings);
DatingResult DateByTwinCrownRumpLengths(CalendarDate exam, std::string_view typedFirstMm,
                                        std::string_view typedSecondMm, CrownRumpFormula formula,
                                        const RegionalSettings& settings);

// A scan after the first trimester, with no crown-rump length to date from: INTERGROWTH-21st's
// age from the head circumference, and the femur length when there is one (see
// head_circumference.h), in completed days; start = exam - (age - 14). No result when
// the age is under 14 SA + 0 j ("terme estimé avant 14 SA + 0 j : datation par la LCC")
// or over 24 SA + 6 j ("pas de datation échographique après 24 SA + 6 j").
// Datation: "Echo PC 180 mm LF 33 mm le 05/03/2027 (INTERGROWTH-21st)", or without "LF ... mm".
DatingResult DateByHeadCircumference(CalendarDate exam, double headMm, std::optional<double> femurMm,
                                     const RegionalSettings& settings);
// The same as typed; an empty femur length means none was measured.
DatingResult DateByHeadCircumference(CalendarDate exam, std::string_view typedHeadMm, std::string_view typedFemurMm,
                                     const RegionalSettings& settings);

// A term read in a report or a letter: "12 SA + 3 j le 05/01/2027". The term is weeks
// 2 to 44 and days 0 to 6; start = date - (7 weeks + days - 14). Combo1 "Compte rendu";
// Datation: "Terme 12 SA + 3 j le 05/01/2027 (compte rendu)".
DatingResult DateByReportedTerm(CalendarDate reportDate, int weeks, int days, const RegionalSettings& settings);
// The same with the term as typed (see ParseTypedTerm: "12+3", "12 SA 3 j").
DatingResult DateByReportedTerm(CalendarDate reportDate, std::string_view typedTerm, const RegionalSettings& settings);

// Regular cycles of cycleDays days (20 to 45): start = last period + (cycleDays - 14).
// Outside 20 to 45: no result, "durée de cycle : 20 à 45 jours". Combo1 "Cycles de 32 jours";
// Datation: "Cycles de 32 jours, dernières règles le 05/01/2027".
DatingResult DateByCycleLength(CalendarDate lastPeriod, int cycleDays, const RegionalSettings& settings);
// The same with the length as typed: a whole number of days ("32").
DatingResult DateByCycleLength(CalendarDate lastPeriod, std::string_view typedCycleDays,
                               const RegionalSettings& settings);

// IVF, fresh or frozen transfer: start = transfer - embryo age in days (2, 3, 5 or 6).
// Combo1 "FIV J5"; Datation: "FIV J5 transfert le 03/02/2027".
DatingResult DateByEmbryoTransfer(CalendarDate transfer, int embryoAgeDays, const RegionalSettings& settings);

// Insemination: start = the insemination day. Datation: "Insémination le 10/01/2027".
DatingResult DateByInsemination(CalendarDate insemination, const RegionalSettings& settings);

// Basal temperature curve: start = the day before the first high reading (the
// last low day). Datation: "Courbe de température, 1re température haute le 15/01/2027".
DatingResult DateByTemperatureCurve(CalendarDate firstHighReading, const RegionalSettings& settings);

}  // namespace ovalune
