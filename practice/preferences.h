// The practice's preferences: who signs the documents, and the year's vaccination campaigns.
#pragma once

#include <cstdint>
#include <optional>
#include <string>
#include <vector>

#include "dating/calendar.h"
#include "dating/regional_settings.h"
#include "pregnancy_calendar/vaccination_campaign.h"

namespace ovalune {

// The practitioner who hands the documents over. Every text is as typed (UTF-8); empty
// texts are left out of the documents.
struct Practitioner {
    std::string name;        // "Claire Martin"
    std::string profession;  // one of kProfessions, or typed
    std::string rpps;        // the 11 digits of the Répertoire partagé des professionnels de santé
    std::string address;     // several lines, "\n" between them
    std::string telephone;
    std::string town;  // for "Fait à …"

    // A practitioner is set once she has a name; until then the documents are as they were.
    bool IsSet() const;
    friend bool operator==(const Practitioner&, const Practitioner&) = default;
};

inline constexpr std::uint16_t kEveryDueListKind = (1u << 9) - 1;

inline constexpr const char* kProfessions[] = {"Sage-femme", "Médecin généraliste", "Gynécologue-obstétricien"};

struct Preferences {
    Practitioner practitioner;
    VaccinationCampaigns campaigns;  // mainland defaults until set
    // What the windows remember between runs: the folder of the last document saved (empty:
    // the documents folder), and the kinds of rows the due list shows, one bit per kind
    // (due_list.h's DueKindSet; every kind by default).
    std::string lastDocumentFolder;
    std::uint16_t dueListKinds = kEveryDueListKind;
    friend bool operator==(const Preferences&, const Preferences&) = default;
};

// The RPPS number as it is kept: its digits, the spaces a hand may type between them left out.
std::string RppsDigits(const std::string& typed);
// Why the number cannot be kept, in French, or nothing: an RPPS number is 11 digits (an
// empty one is allowed: the block then goes without it).
std::optional<std::string> RppsProblem(const std::string& typed);

// What the preferences window says when it keeps nothing: "Impossible d'enregistrer : " and the
// problem; a campaign day that does not exist in its month, 1 to 12, not checked ("le 30 février
// n'existe pas", French month names); a settings file that could not be written.
std::string SaveRefusedText(const std::string& problem);
std::string NoSuchCampaignDayText(MonthDay day);
inline constexpr char kPreferencesNotWrittenText[] =
    "Les préférences n'ont pas pu être enregistrées (dossier de configuration en lecture seule ou disque plein).";

// The block that heads a document: name, profession, "RPPS : …", the address's lines,
// "Tél. : …"; only what is set. Empty when no practitioner is set.
std::vector<std::string> PractitionerBlock(const Practitioner& p);

// "Fait à Lyon, le 14 décembre 2026" ("Fait le …" without a town).
std::string MadeAtLine(const Practitioner& p, CalendarDate day, const RegionalSettings& settings);

// Where the preferences are kept. Real: platform/qt_settings_preferences.h (the user's
// configuration folder). Fake: tests/fakes/memory_preferences.h.
class PreferencesStore {
public:
    virtual ~PreferencesStore() = default;
    // What was kept, or the defaults (no practitioner, mainland campaigns); a campaign day that
    // does not exist reads as its default.
    virtual Preferences Load() const = 0;
    // Keeps them; false, with nothing half kept, when they could not be written.
    virtual bool Save(const Preferences& preferences) = 0;
};

}  // namespace ovalune
