// What the calendar knows of the patient herself (rhesus, toxoplasmosis immunity, parity, multiplicity, the birth), its
// French texts and its history keys.
#pragma once

#include <cstdint>
#include <optional>
#include <span>
#include <string>
#include <string_view>
#include <utility>
#include <vector>

#include "dating/calendar.h"
#include "dating/regional_settings.h"

namespace ovalune {

// One byte each, so that an index of many patients keeps their facts small.
enum class Multiplicity : std::uint8_t { Single, Twins, TripletsOrMore };
enum class Rhesus : std::uint8_t { Unknown, Negative, Positive };
enum class ToxoplasmosisImmunity : std::uint8_t { Unknown, Immune, NotImmune };

// A value: what the practitioner set in the window, or the defaults for what she did not.
struct PatientFacts {
    Rhesus rhesus = Rhesus::Unknown;
    ToxoplasmosisImmunity toxoplasmosis = ToxoplasmosisImmunity::Unknown;
    bool primipara = false;  // this pregnancy is her first carried to term
    Multiplicity multiplicity = Multiplicity::Single;
    std::optional<CalendarDate> birth;  // the actual birth date, once known

    friend bool operator==(const PatientFacts&, const PatientFacts&) = default;
};

// The window's texts: the group, each choice's caption, and each value as the choice lists show it.
inline constexpr char kPatientFactsGroupTitle[] = "Situation de la patiente";
inline constexpr char kRhesusChoiceText[] = "Rhésus";
inline constexpr char kToxoplasmosisChoiceText[] = "Toxoplasmose";
inline constexpr char kPrimiparaChoiceText[] = "Première grossesse menée à terme (primipare)";
inline constexpr char kMultiplicityChoiceText[] = "Grossesse multiple";
inline constexpr char kBirthDateChoiceText[] = "Né(e)(s) le";

// The values in the order the choice lists show them.
inline constexpr Rhesus kRhesusChoices[] = {Rhesus::Negative, Rhesus::Positive, Rhesus::Unknown};
inline constexpr ToxoplasmosisImmunity kToxoplasmosisChoices[] = {
    ToxoplasmosisImmunity::Immune, ToxoplasmosisImmunity::NotImmune, ToxoplasmosisImmunity::Unknown};
inline constexpr bool kPrimiparaChoices[] = {true, false};
inline constexpr Multiplicity kMultiplicityChoices[] = {Multiplicity::Single, Multiplicity::Twins,
                                                        Multiplicity::TripletsOrMore};

std::string_view RhesusText(Rhesus rhesus);                          // "négatif", "positif", "inconnu"
std::string_view ToxoplasmosisText(ToxoplasmosisImmunity immunity);  // "immunisée", "non immunisée", "inconnue"
std::string_view PrimiparaText(bool primipara);                      // "oui", "non"
std::string MultiplicityText(Multiplicity multiplicity);             // "unique", "gémellaire", "triple ou plus"

// The keys that the patient's history section holds for the facts, after the others and
// only for a fact that differs from its default: "Rhésus=négatif", "Toxoplasmose=non
// immunisée", "Parité=primipare", "Grossesse=gémellaire", "Naissance de l'enfant=05/07/2027".
// The values of Rhésus, Toxoplasmose and Grossesse are the window's texts above.
inline constexpr char kRhesusKey[] = "Rhésus";
inline constexpr char kToxoplasmosisKey[] = "Toxoplasmose";
inline constexpr char kParityKey[] = "Parité";
inline constexpr char kPrimiparaValue[] = "primipare";
inline constexpr char kMultiplicityKey[] = "Grossesse";
inline constexpr char kBirthDateKey[] = "Naissance de l'enfant";
// Every key above, in the order they are written; a save removes those its facts do not give.
inline constexpr const char* kPatientFactKeys[] = {kRhesusKey, kToxoplasmosisKey, kParityKey, kMultiplicityKey,
                                                   kBirthDateKey};

using HistoryEntry = std::pair<std::string, std::string>;  // key, value, in UTF-8

// The entries of the facts that differ from their defaults, in the order of
// kPatientFactKeys; the defaults give none. The birth date is in the general date form
// of the settings (FormatGeneralDate), as the section's other dates are.
std::vector<HistoryEntry> PatientFactsEntries(const PatientFacts& facts, const RegionalSettings& settings);

// The facts that entries give back. Keys match as the history's reader matches them
// (ASCII case ignored; the first of a name wins); other keys are ignored. A value that
// names no choice, or a date that ParseGeneralDate does not read, leaves its fact at
// the default. Spaces around a value are ignored.
PatientFacts PatientFactsFromEntries(std::span<const HistoryEntry> entries, const RegionalSettings& settings);

}  // namespace ovalune
