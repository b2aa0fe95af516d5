#include "history.h"

#include <filesystem>
#include <utility>

namespace {

constexpr char kConfirmText[] = "Sauver les données pour ";
constexpr char kConfirmTitle[] = "SAUVEGARDE";
constexpr char kDoneText[] = "Consultez l'Historique pour retrouver les données";
constexpr char kDoneTitle[] = "Sauvegarde effectuée";
constexpr char kFailedTitle[] = "Sauvegarde impossible";
constexpr char kHistoryTitle[] = "Historique";

}  // namespace

std::string HistorySectionName(const Consultation& c, const RegionalSettings& settings) {
    return c.patientName + " (" + FormatGeneralDate(c.birthDate, settings) + ")";
}

void SaveConsultation(const Consultation& c, const std::string& historyPath, ProfileWriter& writer,
                      MessageBox& boxes, const RegionalSettings& settings) {
    const std::string section = HistorySectionName(c, settings);
    if (boxes.Show(kConfirmText + section, kConfirmTitle, MessageIcon::Question, MessageButtons::OkCancel) !=
        MessageAnswer::Ok)
        return;

    const std::pair<const char*, std::string> keys[] = {
        {"DATE", FormatGeneralDate(c.referenceDate, settings)},
        {"AGE", c.ageText},
        {"Règles", FormatGeneralDate(c.lastPeriodDate, settings)},
        {"Conception", FormatGeneralDate(c.conceptionDate, settings)},
        {"Accouchement", c.dueDateValue},
        {"Jours de grossesse", c.pregnancyDaysValue},
        {"SA", c.amenorrheaValue},
    };
    for (const auto& [key, value] : keys) {
        const StoreOutcome outcome = writer.StoreProfileValue(section, key, value, historyPath);
        if (!outcome.stored) {
            boxes.Show("La consultation n'a pas été sauvegardée.\n\nFichier : " + historyPath +
                           "\nRaison : " + outcome.reason,
                       kFailedTitle, MessageIcon::Warning, MessageButtons::Ok);
            return;
        }
    }
    boxes.Show(kDoneText, kDoneTitle, MessageIcon::Information, MessageButtons::Ok);
}

void ShowHistory(const std::string& historyPath, ProgramLauncher& launcher, MessageBox& boxes) {
    std::error_code ec;
    if (!std::filesystem::exists(historyPath, ec)) {
        boxes.Show("Aucune consultation n'a encore été sauvegardée : l'historique sera créé à la première "
                   "sauvegarde.\n\nFichier : " + historyPath,
                   kHistoryTitle, MessageIcon::Information, MessageButtons::Ok);
        return;
    }
    if (!launcher.LaunchProgram(kHistoryViewer, {historyPath})) {
        boxes.Show(std::string("L'historique n'a pas pu être ouvert : aucun visualiseur n'a pu être lancé (") +
                       kHistoryViewer + ").\n\nFichier : " + historyPath,
                   kHistoryTitle, MessageIcon::Information, MessageButtons::Ok);
    }
}
