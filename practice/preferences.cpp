#include "practice/preferences.h"

#include <algorithm>

namespace ovalune {

namespace {

// The Répertoire partagé des professionnels de santé gives each practitioner an 11-digit number.
constexpr std::size_t kRppsDigits = 11;

bool IsBlank(const std::string& text) {
    return std::all_of(text.begin(), text.end(), [](char c) { return static_cast<unsigned char>(c) <= ' '; });
}

}  // namespace

bool Practitioner::IsSet() const { return !IsBlank(name); }

std::string RppsDigits(const std::string& typed) {
    std::string digits;
    for (const char c : typed)
        if (c != ' ') digits += c;
    return digits;
}

std::optional<std::string> RppsProblem(const std::string& typed) {
    const std::string digits = RppsDigits(typed);
    if (digits.empty()) return std::nullopt;
    if (!std::all_of(digits.begin(), digits.end(), [](char c) { return c >= '0' && c <= '9'; }))
        return "le numéro RPPS ne contient que des chiffres";
    if (digits.size() != kRppsDigits)
        return "le numéro RPPS a 11 chiffres (" + std::to_string(digits.size()) +
               (digits.size() > 1 ? " tapés)" : " tapé)");
    return std::nullopt;
}

std::vector<std::string> PractitionerBlock(const Practitioner& p) {
    if (!p.IsSet()) return {};
    std::vector<std::string> lines = {p.name};
    if (!IsBlank(p.profession)) lines.push_back(p.profession);
    if (const std::string rpps = RppsDigits(p.rpps); !rpps.empty()) lines.push_back("RPPS : " + rpps);
    std::size_t start = 0;
    while (start <= p.address.size()) {
        const std::size_t end = std::min(p.address.find('\n', start), p.address.size());
        if (const std::string line = p.address.substr(start, end - start); !IsBlank(line)) lines.push_back(line);
        start = end + 1;
    }
    if (!IsBlank(p.telephone)) lines.push_back("Tél. : " + p.telephone);
    return lines;
}

std::string SaveRefusedText(const std::string& problem) { return "Impossible d'enregistrer : " + problem + "."; }

std::string NoSuchCampaignDayText(MonthDay day) {
    const RegionalSettings french = FrenchFranceSettings();
    return SaveRefusedText("le " + std::to_string(day.day) + " " + french.monthNames[std::size_t(day.month - 1)] +
                           " n'existe pas");
}

std::string MadeAtLine(const Practitioner& p, CalendarDate day, const RegionalSettings& settings) {
    const std::string date = (day.Day() == 1 ? std::string("1er") : std::to_string(day.Day())) + " " +
                             settings.monthNames[day.Month() - 1] + " " + std::to_string(day.Year());
    if (IsBlank(p.town)) return "Fait le " + date;
    return "Fait à " + p.town + ", le " + date;
}

}  // namespace ovalune
