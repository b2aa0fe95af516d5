// The texts around the calendar's rows, as the calendar window and its printed handout
// both show them.
#pragma once

#include <string>
#include <vector>

#include "dating/calendar.h"
#include "dating/regional_settings.h"
#include "pregnancy_calendar/pregnancy_calendar.h"

namespace ovalune {

inline constexpr char kHandoutTitle[] = "Calendrier de grossesse";
inline constexpr char kPatientCaption[] = "Patiente : ";
inline constexpr char kStartCaption[] = "Date de début de grossesse : ";
inline constexpr char kDueCaption[] = "Date prévue de l'accouchement : ";
inline constexpr char kConsultationCaption[] = "Date de la consultation : ";
inline constexpr char kBirthCaption[] = "Naissance : ";
inline constexpr char kEventColumnTitle[] = "Événement";
inline constexpr char kDatesColumnTitle[] = "Dates";
inline constexpr char kTermColumnTitle[] = "Terme";
inline constexpr char kHandoutDisclaimer[] =
    "Dates indicatives, calculées à partir de la date de début de grossesse ; l'avis de votre sage-femme ou de "
    "votre médecin prévaut.";
inline constexpr char kSourcesCaption[] = "Sources : ";

// When the handout could not be printed or saved.
inline constexpr char kPrintRefusedTitle[] = "Impression impossible";
inline constexpr char kPdfNotSavedTitle[] = "Enregistrement impossible";
// "L'imprimante « PDF » n'a pas accepté le calendrier."
std::string PrintRefusedText(const std::string& printerName);
// "Le calendrier n'a pas pu être enregistré dans « /x/y.pdf » :\n" and the system's reason.
std::string PdfNotSavedText(const std::string& path, const std::string& reason);

// "Congé de maternité (grossesse unique) : 6 semaines avant la date prévue de
// l'accouchement et 10 semaines après la naissance." The choices as ticked, the weeks
// as the calendar computed them.
std::string LeaveWeeksText(const LeaveChoices& choices, LeaveWeeks weeks);

// Under the window's birth date when the calendar does not take the date shown, which then
// leaves the birth as it was. Outside BirthDateAccepted: "Naissance non prise en compte : la date
// doit se situer entre le 15/01/2027 (début de grossesse) et le 10/12/2027 (8 semaines après la
// date prévue)." The dates in the settings' short form.
std::string BirthDateRefusedText(CalendarDate pregnancyStart, const RegionalSettings& settings);
// A text that names no day, as the field shows it: "Naissance non prise en compte : le 31/02/2027
// n'existe pas.", or with `incomplete`: "… : la date « 05/07/202 » est incomplète."
std::string BirthDateUnreadText(const std::string& typed, bool incomplete);

// The rows' sources, each once, in the order of the rows; a row without one adds none.
std::vector<std::string> DistinctSources(const PregnancyCalendar& calendar);

}  // namespace ovalune
