#include "pregnancy_calendar/pregnancy_calendar.h"

#include <algorithm>
#include <utility>

#include "dating/dating_rules.h"

namespace ovalune {

namespace {

struct EventTexts {
    const char* label;         // the window's
    const char* patientLabel;  // the handout's; nullptr where ShownTo leaves the row out
    const char* source;
    const char* note = "";
    const char* patientNote = "";
};

constexpr char kPublicHealthR2122_1[] = "Code de la santé publique, art. R2122-1";
constexpr char kPublicHealthR2122_2[] = "Code de la santé publique, art. R2122-2";
constexpr char kPublicHealthL2122_1[] = "Code de la santé publique, art. L2122-1";
constexpr char kImagingOrder2018[] = "Arrêté du 20 avril 2018, annexe";
constexpr char kLabourCodeLeave[] = "Code du travail, art. L1225-17 à L1225-20";
constexpr char kLabourCodePathologicalLeave[] = "Code du travail, art. L1225-21";
constexpr char kProlongedPregnancyGuideline[] = "Recommandations CNGOF 2011";
constexpr char kRhesusGuideline2005[] = "Recommandations CNGOF 2005, allo-immunisation anti-RhD";
constexpr char kToxoplasmosisGuideline[] = "HAS 2009, surveillance sérologique de la toxoplasmose";
constexpr char kPassiveAntiDNote[] = "Après l'anti-D de 28 SA, un résultat positif est attendu (anti-D passif).";
constexpr char kPassiveAntiDPatientNote[] = "Après l'injection d'anti-D, un résultat positif est attendu.";

// What the calendar of the leave choices alone wrote differently.
constexpr char kLegacyLeaveSource[] = "Code du travail, art. L1225-17 à L1225-19";
constexpr char kDueDateRule[] = "Date de début de grossesse + 9 mois";

EventTexts TextsOf(CalendarEvent event) {
    using E = CalendarEvent;
    switch (event) {
    case E::DeclarationAndFirstExam:
        return {"Déclaration de grossesse et 1er examen prénatal obligatoire",
                "1er examen prénatal et déclaration de grossesse", kPublicHealthR2122_1};
    case E::ToxoplasmosisFirstExam:
        return {"Sérologie de la toxoplasmose (1er examen, immunité non documentée)",
                "Prise de sang : toxoplasmose (1er examen)", kPublicHealthR2122_2};
    case E::DeclarationLegalLimit:
        return {"Limite légale de la déclaration de grossesse (14 semaines de grossesse)", nullptr,
                "Code de la sécurité sociale, art. D532-1"};
    case E::EarlyPrenatalInterview:
        return {"Entretien prénatal précoce obligatoire, dès la déclaration de grossesse",
                "Entretien prénatal précoce (obligatoire), dès la déclaration", kPublicHealthL2122_1};
    case E::PrenatalPreventionCheck:
        return {"Bilan prénatal de prévention (sage-femme), de préférence avant la 24e semaine d'aménorrhée",
                "Bilan prénatal de prévention avec une sage-femme",
                "Assurance maladie, bilan prénatal de prévention (2019)"};
    case E::ReferentMidwife:
        return {"Désignation d'une sage-femme référente (facultative), avant la fin du 5e mois",
                "Choix d'une sage-femme référente (facultatif)", "Décret n° 2023-1035 du 9 novembre 2023"};
    case E::FirstTrimesterUltrasound:
        return {"Échographie du 1er trimestre et dépistage combiné",
                "Échographie du 1er trimestre (et dépistage de la trisomie 21, si vous le souhaitez)",
                "Arrêté du 23 juin 2009 modifié en 2018"};
    case E::FetalRhdGenotyping:
        return {"Génotypage RhD fœtal sur sang maternel", "Prise de sang : rhésus du bébé (génotypage RhD fœtal)",
                "Recommandations CNGOF 2017, allo-immunisation anti-RhD",
                "Si le conjoint est RhD positif ou de groupe inconnu. Génotype RhD négatif : contrôle sur un second "
                "prélèvement après 15 SA, au moins 15 jours après le premier."};
    case E::CompulsoryExam2:
        return {"2e examen prénatal obligatoire (4e mois)",
                "Examens prénataux (obligatoires), un chaque mois du 4e au 9e mois", kPublicHealthR2122_1};
    case E::CompulsoryExam3:
        return {"3e examen prénatal obligatoire (5e mois)", nullptr, kPublicHealthR2122_1};
    case E::CompulsoryExam4:
        return {"4e examen prénatal obligatoire (6e mois)", nullptr, kPublicHealthR2122_1};
    case E::CompulsoryExam5:
        return {"5e examen prénatal obligatoire (7e mois)", nullptr, kPublicHealthR2122_1};
    case E::CompulsoryExam6:
        return {"6e examen prénatal obligatoire (8e mois)", nullptr, kPublicHealthR2122_1};
    case E::CompulsoryExam7:
        return {"7e examen prénatal obligatoire (9e mois)", nullptr, kPublicHealthR2122_1};
    case E::HepatitisBAndBloodCount:
        return {"Ag HBs et numération globulaire (6e mois)",
                "Prise de sang : hépatite B (Ag HBs) et numération globulaire", kPublicHealthR2122_2};
    case E::AntibodyScreeningMonth6:
        return {"RAI (recherche d'agglutinines irrégulières), 6e mois",
                "Prise de sang : recherche d'anticorps irréguliers (RAI), 6e mois", kPublicHealthR2122_2};
    case E::AntibodyScreeningMonth8:
        return {"RAI (recherche d'agglutinines irrégulières), 8e mois",
                "Prise de sang : recherche d'anticorps irréguliers (RAI), 8e et 9e mois", kPublicHealthR2122_2,
                kPassiveAntiDNote, kPassiveAntiDPatientNote};
    case E::AntibodyScreeningMonth9:
        return {"RAI (recherche d'agglutinines irrégulières), 9e mois", nullptr, kPublicHealthR2122_2,
                kPassiveAntiDNote, kPassiveAntiDPatientNote};
    case E::ToxoplasmosisMonth4:
        return {"Sérologie de la toxoplasmose (4e mois)", "Prise de sang chaque mois : toxoplasmose (du 4e au 9e mois)",
                kToxoplasmosisGuideline};
    case E::ToxoplasmosisMonth5:
        return {"Sérologie de la toxoplasmose (5e mois)", nullptr, kToxoplasmosisGuideline};
    case E::ToxoplasmosisMonth6:
        return {"Sérologie de la toxoplasmose (6e mois)", nullptr, kToxoplasmosisGuideline};
    case E::ToxoplasmosisMonth7:
        return {"Sérologie de la toxoplasmose (7e mois)", nullptr, kToxoplasmosisGuideline};
    case E::ToxoplasmosisMonth8:
        return {"Sérologie de la toxoplasmose (8e mois)", nullptr, kToxoplasmosisGuideline};
    case E::ToxoplasmosisMonth9:
        return {"Sérologie de la toxoplasmose (9e mois)", nullptr, kToxoplasmosisGuideline};
    case E::SecondTrimesterUltrasound:
        return {"Échographie du 2e trimestre (vers 22 SA)", "Échographie du 2e trimestre (vers 22 SA)",
                kImagingOrder2018};
    case E::GestationalDiabetesTest:
        return {"Dépistage du diabète gestationnel (HGPO 75 g), si facteurs de risque",
                "Test de tolérance au glucose (HGPO) : diabète de grossesse, si facteurs de risque",
                "Recommandations CNGOF/SFD 2010"};
    case E::WhoopingCoughVaccination:
        return {"Vaccination contre la coqueluche (dTcaP), de préférence entre 20 et 36 SA",
                "Vaccin contre la coqueluche (dTcaP), de préférence entre 20 et 36 SA",
                "HAS 2022, vaccination contre la coqueluche chez la femme enceinte",
                "À chaque grossesse. Si elle n'est pas faite pendant la grossesse : vaccination des parents et de "
                "l'entourage dès la naissance.",
                "Si le vaccin n'est pas fait pendant la grossesse : vaccination des parents dès la naissance."};
    case E::FullMaternityCover:
        return {"Prise en charge à 100 % par l'assurance maternité, jusqu'à 12 jours après l'accouchement",
                "Prise en charge à 100 % de vos frais médicaux remboursables",
                "Code de la sécurité sociale, assurance maternité (ex-art. D331)"};
    case E::ThirdTrimesterUltrasound:
        return {"Échographie du 3e trimestre (vers 32 SA)", "Échographie du 3e trimestre (vers 32 SA)",
                kImagingOrder2018};
    case E::AnaesthesiaConsultation:
        return {"Consultation pré-anesthésique (8e mois)", "Consultation d'anesthésie (8e mois)",
                "Code de la santé publique, art. D6124-35"};
    case E::AntiDProphylaxis:
        return {"Injection d'anti-D (300 µg) à 28 SA", "Injection d'anti-D (prévention de l'incompatibilité rhésus)",
                kRhesusGuideline2005, "Si le fœtus est RhD positif ou de génotype inconnu, après contrôle des RAI."};
    case E::RsvVaccination:
        // HAS 2024 (through copies): the infant's antibodies are preferred for « les femmes
        // immunodéprimées ; les cas où la vaccination n'a pas été réalisée chez la femme enceinte
        // ou lorsqu'elle n'est probablement pas efficace (nouveau-nés prématurés, intervalle entre
        // la vaccination et la naissance de moins de 14 jours) ; en cas de nouvelle grossesse après
        // une première vaccination », and « un intervalle minimum de deux semaines » from the dTca.
        return {"Vaccination contre le VRS (Abrysvo), entre 32 et 36 SA",
                "Vaccin contre le VRS (virus de la bronchiolite), entre 32 et 36 SA",
                "HAS 2024, vaccination contre le VRS chez la femme enceinte",
                "L'anticorps du nourrisson (nirsévimab) est préféré hors campagne, après une vaccination lors d'une "
                "grossesse antérieure, si la naissance survient moins de 14 jours après la vaccination, chez une femme "
                "immunodéprimée et pour un enfant né prématuré. Deux semaines au moins d'intervalle avec le dTcaP.",
                "Sinon, un anticorps protecteur peut être donné au bébé après la naissance."};
    case E::FluVaccination:
        return {"Vaccination contre la grippe", "Vaccin contre la grippe",
                "HCSP 2012, vaccination contre la grippe des femmes enceintes", "À tout terme de la grossesse."};
    case E::DentalExam:
        return {"Examen bucco-dentaire de prévention, du 4e mois de grossesse au 6e mois après l'accouchement",
                "Examen bucco-dentaire chez le dentiste (pris en charge)",
                "Assurance maladie, examen bucco-dentaire de la femme enceinte (2024)"};
    case E::PathologicalLeaveBeforeBirth:
        return {"Congé pathologique prénatal possible, sur prescription : 14 jours au plus, en une ou plusieurs fois",
                "Congé pathologique avant la naissance, si prescrit (14 jours au plus)", kLabourCodePathologicalLeave};
    case E::PrenatalLeave:
        return {"Congé prénatal", "Congé de maternité avant la naissance (congé prénatal)", kLabourCodeLeave};
    case E::PostnatalLeave:
        return {"Congé postnatal, à partir de l'accouchement",
                "Congé de maternité après la naissance (congé postnatal)", kLabourCodeLeave};
    case E::ViabilityThreshold:
        return {"Seuil de viabilité", nullptr, "Circulaire du 22 juillet 1993 (22 SA ou 500 g)"};
    case E::TermReached:
        return {"Grossesse à terme", nullptr, "OMS (CIM-10)"};
    case E::DueDate:
        return {"Date prévue de l'accouchement", "Date prévue de l'accouchement", "", kDueDateRule};
    case E::ProlongedPregnancy:
        return {"Grossesse prolongée : surveillance rapprochée", nullptr, kProlongedPregnancyGuideline};
    case E::PostTerm:
        return {"Terme dépassé", nullptr, kProlongedPregnancyGuideline};
    case E::AntiDAfterBirth:
        return {"Anti-D après la naissance, si l'enfant est RhD positif (dans les 72 h)",
                "Injection d'anti-D dans les 72 heures après la naissance, si le bébé est de rhésus positif",
                kRhesusGuideline2005};
    case E::ToxoplasmosisAtBirth:
        return {"Sérologie de la toxoplasmose à l'accouchement (sang maternel)",
                "Prise de sang : toxoplasmose, à l'accouchement", kToxoplasmosisGuideline};
    case E::PostnatalExam:
        return {"Examen postnatal obligatoire (dans les 8 semaines)",
                "Consultation postnatale (dans les 8 semaines après la naissance)",
                "Code de la santé publique, art. R2122-3"};
    case E::EarlyPostnatalInterview:
        return {"Entretien postnatal précoce obligatoire (4e à 8e semaine)",
                "Entretien postnatal précoce (obligatoire)", kPublicHealthL2122_1};
    case E::SecondPostnatalInterview:
        return {"Second entretien postnatal, peut être proposé (10e à 14e semaine)",
                "Second entretien postnatal, peut vous être proposé", kPublicHealthL2122_1};
    case E::PathologicalLeaveAfterBirth:
        return {
            "Congé pathologique postnatal possible, sur prescription : 4 semaines au plus, à la suite du congé "
            "postnatal",
            "Congé pathologique après le congé postnatal, si prescrit (4 semaines au plus)",
            kLabourCodePathologicalLeave};
    }
    return {"", "", ""};  // every event returns above
}

constexpr char kCampaignWords[] = ", campagne ";
constexpr char kRsvOutsideCampaignLabel[] =
    "Vaccination contre le VRS : 32 à 36 SA hors campagne, anticorps du nourrisson (nirsévimab) préféré";
constexpr char kRsvOutsideCampaignPatientLabel[] =
    "Vaccin contre le VRS : hors période de vaccination, un anticorps protecteur sera plutôt proposé au bébé";
// The handout's declaration row: the recommended deadline, then the legal limit.
constexpr char kPreferablyNoLaterThanWords[] = "de préférence au plus tard le ";
constexpr char kLegalLimitWords[] = "limite légale le ";

// The rows whose term means nothing: they come after the birth.
bool AfterTheBirth(CalendarEvent event) {
    using E = CalendarEvent;
    return event == E::AntiDAfterBirth || event == E::ToxoplasmosisAtBirth || event == E::PostnatalExam ||
           event == E::EarlyPostnatalInterview || event == E::SecondPostnatalInterview ||
           event == E::PathologicalLeaveAfterBirth;
}

// "2027-2028", or "2027" for a campaign within one year.
std::string CampaignYears(const ScheduledEvent& e) {
    std::string years = FormatInteger(e.campaignOpensYear);
    if (e.campaignClosesYear != e.campaignOpensYear) years += "-" + FormatInteger(e.campaignClosesYear);
    return years;
}

bool InRowOrder(const CalendarRow& a, const CalendarRow& b) {
    ScheduledEvent x, y;
    x.event = a.event;
    x.dates = a.dates;
    y.event = b.event;
    y.dates = b.dates;
    return InDateOrder(x, y);
}

}  // namespace

bool ShownTo(CalendarEvent event, Audience audience) {
    if (audience == Audience::Practitioner) return true;
    return TextsOf(event).patientLabel != nullptr;
}

std::string_view ConditionText(RowCondition condition, Audience audience) {
    const bool patient = audience == Audience::Patient;
    switch (condition) {
    case RowCondition::None:
        return {};
    case RowCondition::IfRhNegative:
        return patient ? "si vous êtes de rhésus négatif" : "si Rh négatif";
    case RowCondition::IfRhNegativeOrTransfused:
        return patient ? "si rhésus négatif ou transfusion antérieure" : "si Rh négatif ou antécédent de transfusion";
    case RowCondition::IfTransfused:
        return patient ? "si vous avez déjà été transfusée" : "si antécédent de transfusion";
    case RowCondition::IfNotImmune:
        return patient ? "si vous n'êtes pas immunisée" : "si non immunisée";
    case RowCondition::IfPostpartumDepressionSigns:
        // L2122-1: « aux femmes primipares ou pour lesquelles ont été constatés des signes de
        // la dépression du postpartum ou l'existence de facteurs de risques qui y exposent ».
        return patient ? "si besoin, en cas de signes ou de risque de dépression"
                       : "si besoin : signes ou facteurs de risque de dépression du post-partum";
    }
    return {};  // every value returns above
}

CalendarRow DescribeEvent(const CalendarSchedule& schedule, const ScheduledEvent& e, Audience audience,
                          const RegionalSettings& settings) {
    const bool patient = audience == Audience::Patient;
    const EventTexts texts = TextsOf(e.event);
    const DateForm form = patient ? DateForm::Handout : DateForm::Long;
    CalendarRow row{
        .event = e.event,
        .label = patient && texts.patientLabel ? texts.patientLabel : texts.label,
        .dates = e.dates,
        .datesText = FormatDateSpan(e.dates, settings, form),
        .termDays = CalendarDaysBetween(LastPeriodFromConception(schedule.start), e.dates.WrittenStart()),
        .source = texts.source,
        .alsoSource = {},
        .dependsOnBirth = e.dependsOnBirth,
        .condition = std::string(ConditionText(e.condition, audience)),
        .assumption =
            e.dependsOnBirth && !schedule.birthKnown ? (patient ? kBirthAssumedPatientText : kBirthAssumedText) : "",
        .note = patient ? texts.patientNote : texts.note,
        .termShown = !AfterTheBirth(e.event),
        .outsideCampaign = e.outsideCampaign,
    };

    switch (e.event) {
    case CalendarEvent::FluVaccination:
        row.label += kCampaignWords + CampaignYears(e);
        break;
    case CalendarEvent::RsvVaccination:
        if (e.outsideCampaign) {
            row.label = patient ? kRsvOutsideCampaignPatientLabel : kRsvOutsideCampaignLabel;
            if (patient) row.note.clear();  // the label says it already
        } else
            row.label += kCampaignWords + CampaignYears(e);
        break;
    case CalendarEvent::AntibodyScreeningMonth8:
    case CalendarEvent::AntibodyScreeningMonth9:
        // The passive anti-D follows the injection at 28 SA, which a woman known to be Rh
        // positive does not have.
        if (e.condition == RowCondition::IfTransfused) row.note.clear();
        break;
    default:
        break;
    }
    return row;
}

std::string LabelWithCondition(const CalendarRow& row) {
    return row.condition.empty() ? row.label : row.label + " (" + row.condition + ")";
}

std::string DatesWithAssumption(const CalendarRow& row) {
    return row.assumption.empty() ? row.datesText : row.datesText + " " + row.assumption;
}

PregnancyCalendar BuildPregnancyCalendar(CalendarDate pregnancyStart, const CalendarInputs& inputs,
                                         const RegionalSettings& settings, Audience audience) {
    CalendarSchedule schedule;
    ComputeCalendarSchedule(pregnancyStart, inputs, schedule);
    const bool patient = audience == Audience::Patient;

    std::vector<CalendarRow> rows;
    rows.reserve(schedule.size());
    for (const ScheduledEvent& e : schedule) {
        if (!ShownTo(e.event, audience)) continue;
        CalendarRow row = DescribeEvent(schedule, e, audience, settings);
        if (patient && e.event == CalendarEvent::DeclarationAndFirstExam) {
            if (const ScheduledEvent* limit = schedule.Find(CalendarEvent::DeclarationLegalLimit)) {
                row.datesText = kPreferablyNoLaterThanWords + FormatHandoutDate(*e.dates.last, settings) +
                                kSecondDeadlineSeparator + kLegalLimitWords +
                                FormatHandoutDate(limit->dates.first, settings);
                row.alsoSource = TextsOf(CalendarEvent::DeclarationLegalLimit).source;
            }
        }
        // The patient's rows that stand for several: from the first one's first day to the
        // last one's last day.
        constexpr std::pair<CalendarEvent, CalendarEvent> kMerged[] = {
            {CalendarEvent::CompulsoryExam2, CalendarEvent::CompulsoryExam7},
            {CalendarEvent::ToxoplasmosisMonth4, CalendarEvent::ToxoplasmosisMonth9},
            {CalendarEvent::AntibodyScreeningMonth8, CalendarEvent::AntibodyScreeningMonth9},
        };
        for (const auto& [first, last] : kMerged) {
            if (!patient || e.event != first) continue;
            if (const ScheduledEvent* end = schedule.Find(last)) {
                row.dates = DateSpan::FromTo(e.dates.first, *end->dates.last);
                row.datesText = FormatDateSpan(row.dates, settings, DateForm::Handout);
            }
        }
        rows.push_back(std::move(row));
    }
    std::stable_sort(rows.begin(), rows.end(), InRowOrder);

    PregnancyCalendar calendar{.start = schedule.start,
                               .due = schedule.due,
                               .leave = schedule.leave,
                               .rows = std::move(rows),
                               .birth = schedule.birth,
                               .birthKnown = schedule.birthKnown,
                               .notes = {}};
    if (patient) calendar.notes.emplace_back(kWeeksOfAmenorrhoeaLine);
    if (inputs.facts.multiplicity != Multiplicity::Single)
        calendar.notes.emplace_back(patient ? kMultipleTermPatientNote : kMultipleTermNote);
    calendar.notes.emplace_back(kPrenatalLeaveCarryOverNote);
    if (!schedule.birthKnown) calendar.notes.emplace_back(patient ? kBirthAssumedPatientNote : kBirthAssumedNote);
    return calendar;
}

PregnancyCalendar BuildPregnancyCalendar(CalendarDate pregnancyStart, LeaveChoices leave,
                                         const RegionalSettings& settings) {
    using E = CalendarEvent;
    constexpr E kRowsOfEveryPregnancy[] = {
        E::DeclarationAndFirstExam,
        E::DeclarationLegalLimit,
        E::EarlyPrenatalInterview,
        E::FirstTrimesterUltrasound,
        E::CompulsoryExam2,
        E::CompulsoryExam3,
        E::CompulsoryExam4,
        E::CompulsoryExam5,
        E::CompulsoryExam6,
        E::CompulsoryExam7,
        E::SecondTrimesterUltrasound,
        E::GestationalDiabetesTest,
        E::FullMaternityCover,
        E::ThirdTrimesterUltrasound,
        E::AnaesthesiaConsultation,
        E::PrenatalLeave,
        E::PostnatalLeave,
        E::ViabilityThreshold,
        E::TermReached,
        E::DueDate,
        E::ProlongedPregnancy,
        E::PostTerm,
    };
    CalendarSchedule schedule;
    detail::ComputeCalendarSchedule(pregnancyStart, PatientFacts{}, MaternityLeaveWeeks(leave), true,
                                    VaccinationCampaigns{}, schedule);
    SortInDateOrder(schedule);

    std::vector<CalendarRow> rows;
    for (const ScheduledEvent& e : schedule) {
        if (std::find(std::begin(kRowsOfEveryPregnancy), std::end(kRowsOfEveryPregnancy), e.event) ==
            std::end(kRowsOfEveryPregnancy))
            continue;
        CalendarRow row = DescribeEvent(schedule, e, Audience::Practitioner, settings);
        // This calendar names the birth's rows in one note (kBirthDependentNote), which leaves
        // out the prenatal leave, and gives the due date's rule as its source.
        row.assumption.clear();
        row.note.clear();
        row.dependsOnBirth = e.event == E::FullMaternityCover || e.event == E::PostnatalLeave;
        if (e.event == E::PrenatalLeave || e.event == E::PostnatalLeave) row.source = kLegacyLeaveSource;
        if (e.event == E::DueDate) row.source = kDueDateRule;
        rows.push_back(std::move(row));
    }
    return {.start = schedule.start,
            .due = schedule.due,
            .leave = schedule.leave,
            .rows = std::move(rows),
            .birth = schedule.birth,
            .birthKnown = false,
            .notes = {}};
}

}  // namespace ovalune
