#include "consultation/consultation.h"

namespace ovalune {

void StartConsultation(Consultation& c, const Clock& clock, const RegionalSettings& settings) {
    c.referenceDate = clock.Today();  // today's consultation, like the six-week last period below
    c.birthDate = WithYear(c.birthDate, clock.Today().Year() - 25);
    BirthDateChanged(c);
    c.lastPeriodDate = AddDays(clock.Today(), -42);
    LastPeriodChanged(c, settings);
}

namespace {

// The program's own plausibility bounds, not clinical rules: a pregnant patient younger
// than 10 or older than 60, or a term past any pregnancy (post-term is 42 SA + 0 j,
// CNGOF 2011), is far more often a date typed wrong than a fact.
constexpr int kYoungestPlausibleMonths = 10 * 12;     // "under 10 years": fewer completed months
constexpr int kOldestPlausibleMonths = 60 * 12;       // "over 60 years": more completed months
constexpr int kLatestPlausibleTermDays = 44 * 7 + 6;  // 44 SA + 6 j

std::string InputName(DateInput input) {
    switch (input) {
    case DateInput::Reference:
        return "date de référence";
    case DateInput::Birth:
        return "date de naissance";
    case DateInput::LastPeriod:
        return "date des dernières règles";
    case DateInput::Conception:
        return "date de conception";
    }
    return {};
}

std::string UnreadDateText(const UnreadDate& u) {
    if (u.incomplete) return "La " + InputName(u.input) + " « " + u.typed + " » est incomplète.";
    return "Le " + u.typed + " n'existe pas (" + InputName(u.input) + ").";
}

CalendarDate InputDate(const Consultation& c, DateInput input) {
    switch (input) {
    case DateInput::Reference:
        return c.referenceDate;
    case DateInput::Birth:
        return c.birthDate;
    case DateInput::LastPeriod:
        return c.lastPeriodDate;
    case DateInput::Conception:
        return c.conceptionDate;
    }
    return c.referenceDate;
}

// The age's text without the space that follows its years when no month does ("34 ans ").
std::string Trimmed(std::string text) {
    while (!text.empty() && text.back() == ' ') text.pop_back();
    return text;
}

std::vector<std::string> FigureNotices(const Consultation& c) {
    std::vector<std::string> notices;
    if (c.referenceDate < c.birthDate) {
        notices.push_back("La date de référence précède la date de naissance.");
    } else {
        const AgeFigures age = ComputeAge(c.birthDate, c.referenceDate);
        if (age.months < kYoungestPlausibleMonths || age.months > kOldestPlausibleMonths)
            notices.push_back("Âge inhabituel pour une grossesse : " + Trimmed(age.text) +
                              " ; vérifiez la date de naissance.");
    }
    if (c.lastPeriodDate > c.referenceDate)
        notices.push_back("Les dernières règles sont postérieures à la date de référence.");
    const int termDays = CalendarDaysBetween(LastPeriodFromConception(c.conceptionDate), c.referenceDate);
    if (termDays < 0)
        notices.push_back("Terme négatif à la date de référence, " + FormatInteger(-termDays) +
                          (termDays == -1 ? " jour" : " jours") + " avant les dernières règles : vérifiez les dates.");
    else if (termDays > kLatestPlausibleTermDays)
        notices.push_back("Terme de " + FormatWeeksAndDays(termDays) + " à la date de référence : vérifiez les dates.");
    return notices;
}

}  // namespace

std::vector<std::string> ConsultationNotices(const Consultation& c) {
    std::vector<std::string> notices;
    for (const UnreadDate& u : c.unreadDates) notices.push_back(UnreadDateText(u));
    for (std::string& n : FigureNotices(c)) notices.push_back(std::move(n));
    return notices;
}

std::vector<std::string> SaveNotices(const Consultation& c, const RegionalSettings& settings) {
    std::vector<std::string> notices;
    for (const UnreadDate& u : c.unreadDates)
        notices.push_back(UnreadDateText(u) + " C'est le " + FormatGeneralDate(InputDate(c, u.input), settings) +
                          ", la dernière date valide, qui sera enregistrée comme " + InputName(u.input) + ".");
    for (std::string& n : FigureNotices(c)) notices.push_back(std::move(n));
    return notices;
}

void UpdateAge(Consultation& c) { c.ageText = ComputeAge(c.birthDate, c.referenceDate).text; }

void UpdatePregnancy(Consultation& c, const RegionalSettings& settings) {
    const PregnancyFigures p = ComputePregnancy(c.conceptionDate, c.referenceDate, settings);
    c.pregnancyDaysValue = p.daysValue;
    c.pregnancyDaysText = p.daysText;
    c.amenorrheaValue = p.amenorrheaValue;
    c.amenorrheaText = p.amenorrheaText;
    c.dueDateValue = p.dueValue;
    c.dueDateText = p.dueText;
}

void ReferenceDateChanged(Consultation& c, const RegionalSettings& settings) {
    UpdateAge(c);
    UpdatePregnancy(c, settings);
}

void BirthDateChanged(Consultation& c) { UpdateAge(c); }

void LastPeriodChanged(Consultation& c, const RegionalSettings& settings) {
    c.datingMethod.clear();
    c.conceptionDate = ConceptionFromLastPeriod(c.lastPeriodDate);
    UpdatePregnancy(c, settings);
}

void ConceptionDateChanged(Consultation& c, const RegionalSettings& settings) {
    c.datingMethod.clear();
    UpdatePregnancy(c, settings);
}

}  // namespace ovalune
