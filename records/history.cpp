#include "records/history.h"

#include <algorithm>
#include <utility>
#include <vector>

#include "history_format/history_keys.h"
#include "history_format/history_messages.h"
#include "pregnancy_calendar/patient_facts.h"
#include "profile/profile_text.h"
#include "profile/windows1252.h"
#include "records/records_commands.h"

namespace ovalune {

namespace {

constexpr char kConfirmText[] = "Sauver les données pour ";
constexpr char kConfirmTitle[] = "SAUVEGARDE";
constexpr char kDoneText[] = "Consultez l'Historique pour retrouver les données";
constexpr char kDoneTitle[] = "Sauvegarde effectuée";
constexpr char kFailedTitle[] = "Sauvegarde impossible";
constexpr char kHistoryTitle[] = "Historique";
constexpr char kNoNameText[] = "Saisissez le nom de la patiente.";
constexpr char kNoticesCaption[] = "\n\nÀ vérifier avant de sauver :";

// Spaces and control characters only (the section name turns control characters into spaces).
bool IsBlank(const std::string& text) {
    return std::all_of(text.begin(), text.end(), [](char c) {
        const auto byte = static_cast<unsigned char>(c);
        return byte <= 0x20 || byte == 0x7F;
    });
}

}  // namespace

std::string HistorySectionName(const Consultation& c, const RegionalSettings& settings) {
    return c.patientName + " (" + FormatGeneralDate(c.birthDate, settings) + ")";
}

std::string SectionNameAsShown(const std::string& section, std::size_t maxCharacters) {
    const std::string written = FromWindows1252(ProfileSectionName(section));
    std::vector<std::size_t> starts;  // the byte where each character starts
    for (std::size_t i = 0; i < written.size(); ++i)
        if ((static_cast<unsigned char>(written[i]) & 0xC0) != 0x80) starts.push_back(i);
    if (starts.size() <= maxCharacters || maxCharacters < 2) return written;
    const std::size_t tail = (maxCharacters - 1) / 2, head = maxCharacters - 1 - tail;
    return written.substr(0, starts[head]) + "…" + written.substr(starts[starts.size() - tail]);
}

void RecordsCommands::SaveConsultation(const Consultation& c, const std::string& historyPath) {
    // A section needs a patient's name: "(26/01/1985)" alone names no one.
    if (IsBlank(c.patientName)) {
        m_boxes.Show(kNoNameText, kFailedTitle, MessageIcon::Warning, MessageButtons::Ok);
        return;
    }
    const std::string section = HistorySectionName(c, m_settings);
    std::string question = kConfirmText + SectionNameAsShown(section);
    if (const std::vector<std::string> notices = SaveNotices(c, m_settings); !notices.empty()) {
        question += kNoticesCaption;
        for (const std::string& n : notices) question += "\n– " + n;
    }
    if (m_boxes.Show(question, kConfirmTitle, MessageIcon::Question, MessageButtons::OkCancel) != MessageAnswer::Ok)
        return;

    std::vector<ProfileKeyValue> keys = {
        {kConsultationDateKey, FormatGeneralDate(c.referenceDate, m_settings)},
        {kAgeKey, c.ageText},
        {kLastPeriodKey, FormatGeneralDate(c.lastPeriodDate, m_settings)},
        {kConceptionKey, FormatGeneralDate(c.conceptionDate, m_settings)},
        {kDueDateKey, c.dueDateValue},
        {kPregnancyDaysKey, c.pregnancyDaysValue},
        {kAmenorrheaKey, c.amenorrheaValue},
        // How the start of pregnancy was dated, when an assistant did it; a section saved
        // without one loses an older one, so that it never describes another dating.
        {kDatingMethodKey, c.datingMethod.empty() ? std::nullopt : std::optional(c.datingMethod)},
    };
    // The patient's facts, only those that differ from their defaults; the others are removed,
    // so that a fact set back leaves no key, and a section that never had one keeps its bytes.
    const std::vector<HistoryEntry> facts = PatientFactsEntries(c.facts, m_settings);
    for (const char* key : kPatientFactKeys) {
        const auto given =
            std::find_if(facts.begin(), facts.end(), [key](const HistoryEntry& e) { return e.first == key; });
        keys.push_back({key, given == facts.end() ? std::nullopt : std::optional(given->second)});
    }
    const StoreOutcome outcome = m_writer.StoreProfileValues(section, keys, historyPath);
    if (!outcome.stored) {
        m_boxes.Show(
            "La consultation n'a pas été sauvegardée.\n\nFichier : " + historyPath + "\nRaison : " + outcome.reason,
            kFailedTitle, MessageIcon::Warning, MessageButtons::Ok);
        return;
    }
    m_boxes.Show(kDoneText, kDoneTitle, MessageIcon::Information, MessageButtons::Ok);
}

void RecordsCommands::ShowHistory(const std::string& historyPath) {
    const auto noViewerOpenedIt = [this, historyPath] {
        m_boxes.Show(
            "Aucune application n'a pu ouvrir l'historique. Ouvrez-le vous-même avec un éditeur de "
            "texte.\n\nFichier : " +
                historyPath,
            kHistoryTitle, MessageIcon::Information, MessageButtons::Ok);
    };
    switch (m_viewer.Open(historyPath, noViewerOpenedIt)) {
    case ViewerOutcome::Opened:
        return;
    case ViewerOutcome::NoHistoryYet:
        m_boxes.Show(std::string(kNoHistoryYetText) + "\n\nFichier : " + historyPath, kHistoryTitle,
                     MessageIcon::Information, MessageButtons::Ok);
        return;
    case ViewerOutcome::NoViewer:
        m_boxes.Show(
            "L'historique n'a pas pu être ouvert : aucun visualiseur n'a pu être lancé.\n\nFichier : " + historyPath,
            kHistoryTitle, MessageIcon::Information, MessageButtons::Ok);
        return;
    }
}

}  // namespace ovalune
