#include "pregnancy_calendar/calendar_texts.h"

#include <algorithm>

#include "dating/dating_rules.h"

namespace ovalune {

std::string LeaveWeeksText(const LeaveChoices& choices, LeaveWeeks weeks) {
    std::string chosen = "grossesse " + MultiplicityText(choices.multiplicity);
    if (choices.atLeastTwoChildren) {
        std::string children = kAtLeastTwoChildrenChoiceText;
        children[0] = 'a';  // the check box's text, "Au moins …", inside the sentence
        chosen += " ; " + children;
    }
    return "Congé de maternité (" + chosen + ") : " + FormatInteger(weeks.prenatal) +
           " semaines avant la date prévue de l'accouchement et " + FormatInteger(weeks.postnatal) +
           " semaines après la naissance.";
}

namespace {
constexpr char kBirthNotTakenWords[] = "Naissance non prise en compte : ";
}  // namespace

std::string BirthDateRefusedText(CalendarDate pregnancyStart, const RegionalSettings& settings) {
    const CalendarDate latest = AddDays(DueDateFromConception(pregnancyStart), kLatestBirthAfterDueDays);
    return kBirthNotTakenWords + std::string("la date doit se situer entre le ") +
           FormatShortDate(pregnancyStart, settings) + " (début de grossesse) et le " +
           FormatShortDate(latest, settings) + " (" + FormatInteger(kLatestBirthAfterDueDays / 7) +
           " semaines après la date prévue).";
}

std::string BirthDateUnreadText(const std::string& typed, bool incomplete) {
    if (incomplete) return kBirthNotTakenWords + std::string("la date « ") + typed + " » est incomplète.";
    return kBirthNotTakenWords + std::string("le ") + typed + " n'existe pas.";
}

std::vector<std::string> DistinctSources(const PregnancyCalendar& calendar) {
    std::vector<std::string> sources;
    for (const CalendarRow& row : calendar.rows) {
        for (const std::string* source : {&row.source, &row.alsoSource}) {
            if (!source->empty() && std::find(sources.begin(), sources.end(), *source) == sources.end())
                sources.push_back(*source);
        }
    }
    return sources;
}

std::string PrintRefusedText(const std::string& printerName) {
    return "L'imprimante « " + printerName + " » n'a pas accepté le calendrier.";
}

std::string PdfNotSavedText(const std::string& path, const std::string& reason) {
    return "Le calendrier n'a pas pu être enregistré dans « " + path + " » :\n" + reason;
}

}  // namespace ovalune
