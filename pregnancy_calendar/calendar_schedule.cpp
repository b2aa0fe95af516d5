#include "pregnancy_calendar/calendar_schedule.h"

#include <algorithm>

#include "dating/dating_rules.h"

namespace ovalune {

namespace {

CalendarDate DayBefore(CalendarDate d) { return AddDays(d, -1); }

// "Plus N months": the clamp of the due date, so that month ends agree with it.
CalendarDate MonthsOn(CalendarDate d, int n) { return AddMonthsClampedToMonthEnd(d, n); }

// A span with no end sorts after every span that has one.
bool EndsBefore(const DateSpan& a, const DateSpan& b) {
    if (!a.last) return false;
    if (!b.last) return true;
    return *a.last < *b.last;
}

// The rules' working dates for one pregnancy, and the rows they write.
class Rules {
public:
    Rules(CalendarDate ddg, const PatientFacts& facts, LeaveWeeks leave, CalendarSchedule& out)
        : m_facts(facts), m_out(out) {
        out.Clear();
        out.start = ddg;
        // The program's one due-date rule, DDG + 9 months, taken where the form takes it.
        out.due = DueDateFromConception(ddg);
        out.birthKnown = facts.birth && BirthDateAccepted(ddg, *facts.birth);
        out.birth = out.birthKnown ? *facts.birth : out.due;
        out.leave = leave;
        m_lastPeriod = LastPeriodFromConception(ddg);  // the last-period equivalent
        for (std::size_t k = 0; k < m_monthOn.size(); ++k) m_monthOn[k] = MonthsOn(ddg, int(k)).DayCount();
    }

    CalendarDate Ddg() const { return m_out.start; }
    CalendarDate Dpa() const { return m_out.due; }
    CalendarDate B() const { return m_out.birth; }
    const PatientFacts& Facts() const { return m_facts; }

    // The day of "weeks SA + days j".
    CalendarDate AtTerm(int weeks, int days = 0) const { return AddDays(m_lastPeriod, 7 * weeks + days); }
    // DDG + k months, k = 0..9 (DDG + 9 months is the DPA).
    CalendarDate MonthOn(int k) const { return CalendarDate::FromDayCount(m_monthOn[std::size_t(k)]); }
    // Month k of the pregnancy, k = 1..9.
    DateSpan Month(int k) const { return DateSpan::FromTo(MonthOn(k - 1), DayBefore(MonthOn(k))); }
    // The days from B + first to B + last, the birth day being day 0.
    DateSpan AfterBirth(int first, int last) const { return DateSpan::FromTo(AddDays(B(), first), AddDays(B(), last)); }

    void Add(CalendarEvent event, DateSpan dates, RowCondition condition = RowCondition::None,
             bool dependsOnBirth = false) {
        ScheduledEvent e;
        e.event = event;
        e.dates = dates;
        e.condition = condition;
        e.dependsOnBirth = dependsOnBirth;
        m_out.Add(e);
    }
    void Add(const ScheduledEvent& e) { m_out.Add(e); }

private:
    const PatientFacts& m_facts;
    CalendarSchedule& m_out;
    CalendarDate m_lastPeriod = CalendarDate::FromDayCount(0);
    std::array<int, 10> m_monthOn{};  // day counts of DDG + 0 to 9 months
};

// The rows every pregnancy has had in this calendar, with the birth on B.
void GeneralRows(Rules& r) {
    const CalendarDate ddg = r.Ddg(), dpa = r.Dpa(), b = r.B();
    // CSP R2122-1: « Le premier examen médical prénatal doit avoir lieu avant la fin du
    // troisième mois de grossesse »: the last day of month 3, DDG + 3 months - 1 day. The
    // declaration is made at it, its recommended deadline.
    r.Add(CalendarEvent::DeclarationAndFirstExam, DateSpan::NoLaterThan(ddg, DayBefore(r.MonthOn(3))));
    // CSS D532-1: declared « dans les quatorze premières semaines de la grossesse », days 0
    // to 14 x 7 - 1 = 97 after DDG: the legal limit.
    r.Add(CalendarEvent::DeclarationLegalLimit, DateSpan::OnDay(AddDays(ddg, 14 * 7 - 1)));
    // CSP L2122-1: the interview takes place « dès lors que la déclaration de grossesse a été
    // effectuée »; a declaration may be made from DDG on, so the row opens on DDG.
    r.Add(CalendarEvent::EarlyPrenatalInterview, DateSpan::FromOnward(ddg));
    // Arrêté du 23 juin 2009 as amended in 2018 (combined screening), arrêté du 20 avril 2018
    // (annex): 11 SA + 0 j to 13 SA + 6 j.
    r.Add(CalendarEvent::FirstTrimesterUltrasound, DateSpan::FromTo(r.AtTerm(11), r.AtTerm(13, 6)));
    // CSP R2122-1: « Les autres examens doivent avoir une périodicité mensuelle à partir du
    // premier jour du quatrième mois »: exam k in month k + 2.
    constexpr CalendarEvent kExams[] = {CalendarEvent::CompulsoryExam2, CalendarEvent::CompulsoryExam3,
                                        CalendarEvent::CompulsoryExam4, CalendarEvent::CompulsoryExam5,
                                        CalendarEvent::CompulsoryExam6, CalendarEvent::CompulsoryExam7};
    for (int k = 2; k <= 7; ++k) r.Add(kExams[k - 2], r.Month(k + 2));
    // Arrêté du 20 avril 2018 (annex): 20 SA + 0 j to 24 SA + 6 j, about 22 SA.
    r.Add(CalendarEvent::SecondTrimesterUltrasound, DateSpan::FromTo(r.AtTerm(20), r.AtTerm(24, 6)));
    // CNGOF/SFD 2010: 75 g OGTT between 24 SA + 0 j and 28 SA + 6 j when risk factors exist.
    r.Add(CalendarEvent::GestationalDiabetesTest, DateSpan::FromTo(r.AtTerm(24), r.AtTerm(28, 6)));
    // CSS (ex-D331): « débute quatre mois avant la date présumée de l'accouchement et se
    // termine douze jours après l'accouchement », B + 12 (the birth day not counted). A birth
    // before the period would open it leaves it opening on the birth.
    r.Add(CalendarEvent::FullMaternityCover, DateSpan::FromTo(std::min(MonthsOn(dpa, -4), b), AddDays(b, 12)),
          RowCondition::None, true);
    // Arrêté du 20 avril 2018 (annex): 30 SA + 0 j to 34 SA + 6 j, about 32 SA.
    r.Add(CalendarEvent::ThirdTrimesterUltrasound, DateSpan::FromTo(r.AtTerm(30), r.AtTerm(34, 6)));
    // CSP D6124-35: « au début du dernier trimestre », shown as the 8th month as practice has it.
    r.Add(CalendarEvent::AnaesthesiaConsultation, r.Month(8));
    // Circulaire du 22 juillet 1993: 22 SA or 500 g.
    r.Add(CalendarEvent::ViabilityThreshold, DateSpan::OnDay(r.AtTerm(22)));
    // WHO (ICD-10): term from 37 completed weeks.
    r.Add(CalendarEvent::TermReached, DateSpan::OnDay(r.AtTerm(37)));
    r.Add(CalendarEvent::DueDate, DateSpan::OnDay(dpa));
}

// CNGOF 2011: prolonged pregnancy, with closer surveillance, from 41 SA + 0 j; post-term
// from 42 SA + 0 j. Singleton management: a multiple pregnancy's term is the maternity's.
void SingletonTermRows(Rules& r) {
    r.Add(CalendarEvent::ProlongedPregnancy, DateSpan::OnDay(r.AtTerm(41)));
    r.Add(CalendarEvent::PostTerm, DateSpan::OnDay(r.AtTerm(42)));
}

// Code du travail. L1225-17: « une période qui commence six semaines avant la date présumée
// de l'accouchement et se termine dix semaines après la date de celui-ci » (P and Q weeks,
// L1225-18 and -19 for other cases): the prenatal leave opens on DPA - 7 P; the postnatal
// leave counts from B, the birth day included, so that the whole leave is 7 (P + Q) days.
// L1225-20: « Lorsque l'accouchement intervient avant la date présumée, le congé de
// maternité peut être prolongé jusqu'au terme […] des seize, vingt-six, trente-quatre ou
// quarante-six semaines »: an early birth keeps the total, the postnatal leave running to
// DPA + 7 Q - 1; a birth on or before the prenatal leave's first day leaves only
// [B, B + 7 (P + Q) - 1]. A birth after the DPA: the prenatal leave runs to B - 1 and the
// postnatal leave is Q whole weeks from B. L1225-23 (a child hospitalised after a birth more
// than six weeks early) is not computed.
void LeaveRows(Rules& r, LeaveWeeks leave) {
    const CalendarDate dpa = r.Dpa(), b = r.B();
    const CalendarDate leaveStart = AddDays(dpa, -7 * leave.prenatal);
    if (leaveStart < b)
        r.Add(CalendarEvent::PrenatalLeave, DateSpan::FromTo(leaveStart, DayBefore(b)), RowCondition::None, true);
    const CalendarDate postnatalLast = b <= leaveStart ? AddDays(b, 7 * (leave.prenatal + leave.postnatal) - 1)
                                       : b < dpa       ? AddDays(dpa, 7 * leave.postnatal - 1)
                                                       : AddDays(b, 7 * leave.postnatal - 1);
    r.Add(CalendarEvent::PostnatalLeave, DateSpan::FromTo(b, postnatalLast), RowCondition::None, true);

    // L1225-21: the leave « est augmenté de la durée de cet état pathologique dans la limite
    // de deux semaines avant la date présumée de l'accouchement et de quatre semaines après la
    // date de celui-ci ». Where the days fall is not in L1225-21; as the civil service's decree
    // has it (« à partir du jour de sa déclaration jusqu'au jour précédant la date de début du
    // congé de maternité », « immédiatement après le terme du congé de maternité »): up to 14
    // days by the eve of the leave, counted here from DDG since the declaration's day is not
    // known; up to 28 days from the day after the postnatal leave.
    const CalendarDate eveOfLeave = DayBefore(std::min(leaveStart, b));
    if (r.Ddg() <= eveOfLeave)
        r.Add(CalendarEvent::PathologicalLeaveBeforeBirth, DateSpan::NoLaterThan(r.Ddg(), eveOfLeave));
    r.Add(CalendarEvent::PathologicalLeaveAfterBirth,
          DateSpan::FromTo(AddDays(postnatalLast, 1), AddDays(postnatalLast, 28)), RowCondition::None, true);
}

void VaccinationRows(Rules& r, const VaccinationCampaigns& campaigns) {
    // HAS, recommandation vaccinale contre la coqueluche chez la femme enceinte (7 avril 2022):
    // « à partir du deuxième trimestre de grossesse, en privilégiant la période entre 20 et 36
    // SA »: the preferred window, 20 SA + 0 j to 36 SA + 6 j (HAS equates it with months 5 to 8).
    r.Add(CalendarEvent::WhoopingCoughVaccination, DateSpan::FromTo(r.AtTerm(20), r.AtTerm(36, 6)));

    // HAS, recommandation VRS chez la femme enceinte (13 juin 2024, as its copies quote it):
    // « uniquement entre la 32ème et la 36ème semaine d'aménorrhée », 32 SA + 0 j to 36 SA + 6 j,
    // during the campaign.
    // Outside it the row keeps the whole window and says the infant's antibody is preferred.
    const DateSpan rsvWindow = DateSpan::FromTo(r.AtTerm(32), r.AtTerm(36, 6));
    const CampaignParts rsv = PartsInCampaign(rsvWindow.first, *rsvWindow.last, campaigns.rsv);
    for (std::size_t i = 0; i < rsv.count; ++i) {
        ScheduledEvent e;
        e.event = CalendarEvent::RsvVaccination;
        e.dates = DateSpan::FromTo(rsv.parts[i].first, rsv.parts[i].last);
        e.campaignOpensYear = rsv.parts[i].opensYear;
        e.campaignClosesYear = rsv.parts[i].closesYear;
        r.Add(e);
    }
    if (rsv.count == 0) {
        ScheduledEvent e;
        e.event = CalendarEvent::RsvVaccination;
        e.dates = rsvWindow;
        e.outsideCampaign = true;
        r.Add(e);
    }

    // HCSP (2012), as the CNSF sums it up: « la vaccination est recommandée depuis 2012, et cela
    // quel que soit le trimestre de la grossesse »: any day from DDG to B - 1, during the
    // campaign; one row per season.
    const CalendarDate lastPregnancyDay = DayBefore(r.B());
    const CampaignParts flu = PartsInCampaign(r.Ddg(), lastPregnancyDay, campaigns.flu);
    for (std::size_t i = 0; i < flu.count; ++i) {
        ScheduledEvent e;
        e.event = CalendarEvent::FluVaccination;
        e.dates = DateSpan::FromTo(flu.parts[i].first, flu.parts[i].last);
        e.dependsOnBirth = flu.parts[i].last == lastPregnancyDay;
        e.campaignOpensYear = flu.parts[i].opensYear;
        e.campaignClosesYear = flu.parts[i].closesYear;
        r.Add(e);
    }
}

void RhesusRows(Rules& r) {
    const Rhesus rhesus = r.Facts().rhesus;
    if (rhesus != Rhesus::Positive) {
        const RowCondition ifNegative = rhesus == Rhesus::Unknown ? RowCondition::IfRhNegative : RowCondition::None;
        // CNGOF, prévention de l'allo-immunisation Rhésus D (update of December 2017): « un
        // génotypage RhD fœtal sur sang maternel est réalisé à partir de 11 semaines
        // d'aménorrhée (SA) », from 11 SA + 0 j, with no end.
        r.Add(CalendarEvent::FetalRhdGenotyping, DateSpan::FromOnward(r.AtTerm(11)), ifNegative);
        // CNGOF 2005 (through practice guides' copies): systematic prophylaxis « à 28 SA +/- 1
        // semaine »: 28 SA is 28 SA + 0 j to 28 SA + 6 j, so 27 SA + 0 j to 29 SA + 6 j.
        r.Add(CalendarEvent::AntiDProphylaxis, DateSpan::FromTo(r.AtTerm(27), r.AtTerm(29, 6)), ifNegative);
        // CNGOF 2005 (through copies): the injection « dans les 72 heures » after the birth of a
        // RhD-positive child: B to B + 3, the hour of the birth not being known.
        r.Add(CalendarEvent::AntiDAfterBirth, r.AfterBirth(0, 3), ifNegative, true);
    }
    // CSP R2122-2, 2° and 4°: « chez les femmes à rhésus négatif ou précédemment transfusées,
    // la recherche d'anticorps irréguliers » at the 4th exam (month 6) and the 6th and 7th
    // exams (months 8 and 9). A woman known to be Rh positive keeps them on the condition of
    // a past transfusion, which the facts do not hold.
    const RowCondition rai = rhesus == Rhesus::Negative  ? RowCondition::None
                             : rhesus == Rhesus::Unknown ? RowCondition::IfRhNegativeOrTransfused
                                                         : RowCondition::IfTransfused;
    r.Add(CalendarEvent::AntibodyScreeningMonth6, r.Month(6), rai);
    r.Add(CalendarEvent::AntibodyScreeningMonth8, r.Month(8), rai);
    r.Add(CalendarEvent::AntibodyScreeningMonth9, r.Month(9), rai);
}

void LaboratoryRows(Rules& r) {
    // CSP R2122-2, 2°: « Au cours du quatrième examen prénatal (sixième mois de grossesse), un
    // dépistage de l'antigène HBs, une numération globulaire ».
    r.Add(CalendarEvent::HepatitisBAndBloodCount, r.Month(6));

    const ToxoplasmosisImmunity immunity = r.Facts().toxoplasmosis;
    if (immunity == ToxoplasmosisImmunity::Immune) return;
    // CSP R2122-2, 1° b): at the first exam, « la toxoplasmose en l'absence de résultats écrits
    // permettant de considérer l'immunité comme acquise »: by the end of month 3.
    r.Add(CalendarEvent::ToxoplasmosisFirstExam, DateSpan::NoLaterThan(r.Ddg(), DayBefore(r.MonthOn(3))));
    // HAS (2009), for seronegative women: « La sérologie toxoplasmique sera répétée tous les
    // mois […] et au moment de l'accouchement (sur sang maternel) »: months 4 to 9, and B.
    const RowCondition ifNotImmune =
        immunity == ToxoplasmosisImmunity::Unknown ? RowCondition::IfNotImmune : RowCondition::None;
    constexpr CalendarEvent kMonthly[] = {CalendarEvent::ToxoplasmosisMonth4, CalendarEvent::ToxoplasmosisMonth5,
                                          CalendarEvent::ToxoplasmosisMonth6, CalendarEvent::ToxoplasmosisMonth7,
                                          CalendarEvent::ToxoplasmosisMonth8, CalendarEvent::ToxoplasmosisMonth9};
    for (int k = 4; k <= 9; ++k) r.Add(kMonthly[k - 4], r.Month(k), ifNotImmune);
    r.Add(CalendarEvent::ToxoplasmosisAtBirth, DateSpan::OnDay(r.B()), ifNotImmune, true);
}

void PreventionRows(Rules& r) {
    // Assurance maladie (2019): the bilan prénatal de prévention « est réalisé de préférence
    // avant la 24e semaine d'absence de règles ». The 24th week of amenorrhoea is 23 SA + 0 j
    // to 23 SA + 6 j, so "before" it closes on 22 SA + 6 j.
    r.Add(CalendarEvent::PrenatalPreventionCheck, DateSpan::NoLaterThan(r.Ddg(), r.AtTerm(22, 6)));
    // Décret n° 2023-1035: a referent midwife may be named « à compter de la première
    // constatation médicale de la grossesse et au plus tard avant la fin du cinquième mois de
    // grossesse »: by DDG + 5 months - 1 day. The first medical finding is not known, so the
    // row opens on DDG.
    r.Add(CalendarEvent::ReferentMidwife, DateSpan::NoLaterThan(r.Ddg(), DayBefore(r.MonthOn(5))));
    // Assurance maladie (2024 change of the dental convention): « proposé dès le 4e mois de
    // grossesse jusqu'au 6e mois après l'accouchement »: DDG + 3 months to B + 6 months - 1 day.
    r.Add(CalendarEvent::DentalExam, DateSpan::FromTo(r.MonthOn(3), DayBefore(MonthsOn(r.B(), 6))), RowCondition::None,
          true);
}

void AfterBirthRows(Rules& r) {
    // CSP R2122-3: « Un examen médical postnatal doit être obligatoirement effectué dans les
    // huit semaines qui suivent l'accouchement »: B + 1 to B + 56.
    r.Add(CalendarEvent::PostnatalExam, r.AfterBirth(1, 8 * 7), RowCondition::None, true);
    // CSP L2122-1 (loi 2021-1754, art. 86): « entre les quatrième et huitième semaines qui
    // suivent l'accouchement »: B + 22 to B + 56.
    r.Add(CalendarEvent::EarlyPostnatalInterview, r.AfterBirth(3 * 7 + 1, 8 * 7), RowCondition::None, true);
    // Same article: « Un deuxième entretien peut être proposé, entre les dixième et quatorzième
    // semaines qui suivent l'accouchement, […] aux femmes primipares ou pour lesquelles ont été
    // constatés des signes de la dépression du postpartum ou l'existence de facteurs de risques
    // qui y exposent »: B + 64 to B + 98.
    r.Add(CalendarEvent::SecondPostnatalInterview, r.AfterBirth(9 * 7 + 1, 14 * 7),
          r.Facts().primipara ? RowCondition::None : RowCondition::IfPostpartumDepressionSigns, true);
}

// The rows of the pregnancy itself, which a birth ends; the others count from the birth
// (leave, cover, the weeks after it) or stay for reference (the due date).
bool EndsWithThePregnancy(CalendarEvent event) {
    using E = CalendarEvent;
    switch (event) {
    case E::FullMaternityCover:
    case E::DentalExam:
    case E::PrenatalLeave:
    case E::PostnatalLeave:
    case E::PathologicalLeaveAfterBirth:
    case E::DueDate:
    case E::AntiDAfterBirth:
    case E::ToxoplasmosisAtBirth:
    case E::PostnatalExam:
    case E::EarlyPostnatalInterview:
    case E::SecondPostnatalInterview:
        return false;
    case E::DeclarationAndFirstExam:
    case E::ToxoplasmosisFirstExam:
    case E::DeclarationLegalLimit:
    case E::EarlyPrenatalInterview:
    case E::PrenatalPreventionCheck:
    case E::ReferentMidwife:
    case E::FirstTrimesterUltrasound:
    case E::FetalRhdGenotyping:
    case E::CompulsoryExam2:
    case E::CompulsoryExam3:
    case E::CompulsoryExam4:
    case E::CompulsoryExam5:
    case E::CompulsoryExam6:
    case E::CompulsoryExam7:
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
    case E::SecondTrimesterUltrasound:
    case E::GestationalDiabetesTest:
    case E::WhoopingCoughVaccination:
    case E::ThirdTrimesterUltrasound:
    case E::AnaesthesiaConsultation:
    case E::AntiDProphylaxis:
    case E::RsvVaccination:
    case E::FluVaccination:
    case E::PathologicalLeaveBeforeBirth:
    case E::ViabilityThreshold:
    case E::TermReached:
    case E::ProlongedPregnancy:
    case E::PostTerm:
        break;
    }
    return true;
}

// A known birth ends the pregnancy: its rows that open on the birth day or later go (no exam of
// the 9th month, no 41 SA after an earlier birth), and those it interrupts end on its eve. The
// RSV row's own note says what a birth less than 14 days after the vaccination means.
void EndPregnancyRowsAtBirth(CalendarSchedule& out) {
    const CalendarDate b = out.birth, eve = DayBefore(b);
    out.RemoveIf([b](const ScheduledEvent& e) { return EndsWithThePregnancy(e.event) && e.dates.first >= b; });
    for (ScheduledEvent& e : out) {
        if (!EndsWithThePregnancy(e.event) || !e.dates.last || *e.dates.last < b) continue;
        e.dates.last = eve;
        if (e.dates.kind == SpanKind::FromTo && e.dates.first == eve) e.dates = DateSpan::OnDay(eve);
        e.dependsOnBirth = true;
    }
}

}  // namespace

LeaveWeeks MaternityLeaveWeeks(LeaveChoices choices) {
    switch (choices.multiplicity) {
    case Multiplicity::TripletsOrMore:
        return {24, 22};  // Code du travail L1225-18, 2°
    case Multiplicity::Twins:
        return {12, 22};  // Code du travail L1225-18, 1°
    case Multiplicity::Single:
        break;
    }
    if (choices.atLeastTwoChildren) return {8, 18};  // Code du travail L1225-19
    return {6, 10};                                  // Code du travail L1225-17
}

const ScheduledEvent* CalendarSchedule::Find(CalendarEvent event) const {
    for (const ScheduledEvent& e : *this) {
        if (e.event == event) return &e;
    }
    return nullptr;
}

void CalendarSchedule::Add(const ScheduledEvent& e) {
    if (m_count < kCapacity) m_events[m_count++] = e;
}

bool BirthDateAccepted(CalendarDate pregnancyStart, CalendarDate birth) {
    return pregnancyStart <= birth && birth <= AddDays(DueDateFromConception(pregnancyStart), kLatestBirthAfterDueDays);
}

void detail::ComputeCalendarSchedule(CalendarDate pregnancyStart, const PatientFacts& facts, LeaveWeeks leave,
                                     bool singletonTermRows, const VaccinationCampaigns& campaigns,
                                     CalendarSchedule& out) {
    Rules rules(pregnancyStart, facts, leave, out);
    GeneralRows(rules);
    if (singletonTermRows) SingletonTermRows(rules);
    LeaveRows(rules, leave);
    VaccinationRows(rules, campaigns);
    RhesusRows(rules);
    LaboratoryRows(rules);
    PreventionRows(rules);
    AfterBirthRows(rules);
    if (out.birthKnown) EndPregnancyRowsAtBirth(out);
}

void ComputeCalendarSchedule(CalendarDate pregnancyStart, const CalendarInputs& inputs, CalendarSchedule& out) {
    detail::ComputeCalendarSchedule(pregnancyStart, inputs.facts, MaternityLeaveWeeks(inputs.Leave()),
                                    inputs.facts.multiplicity == Multiplicity::Single, inputs.campaigns, out);
}

bool InDateOrder(const ScheduledEvent& a, const ScheduledEvent& b) {
    if (a.dates.first != b.dates.first) return a.dates.first < b.dates.first;
    if (EndsBefore(a.dates, b.dates)) return true;
    if (EndsBefore(b.dates, a.dates)) return false;
    return a.event < b.event;
}

void SortInDateOrder(CalendarSchedule& schedule) {
    // A lambda rather than the function's address, so that the comparison is inlined.
    std::sort(schedule.begin(), schedule.end(),
              [](const ScheduledEvent& a, const ScheduledEvent& b) { return InDateOrder(a, b); });
}

}  // namespace ovalune
