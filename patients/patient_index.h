// The patients of the history: their saved dates read under the current regional settings, and the search by name.
#pragma once

#include <cstddef>
#include <cstdint>
#include <limits>
#include <memory>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include "dating/calendar.h"
#include "dating/date_reader.h"
#include "dating/regional_settings.h"
#include "history_format/history_keys.h"
#include "patients/history_reader.h"
#include "pregnancy_calendar/patient_facts.h"

namespace ovalune {

// Shown beside the dates that ParseGeneralDate cannot read under the current settings.
inline constexpr char kUnreadableDatesText[] =
    "Dates illisibles avec les réglages régionaux actuels : elles ne sont pas reprises.";

// A date as the history holds it, and the day it names under the current settings.
struct SavedDate {
    std::string_view text;             // UTF-8, without the spaces around it; empty when not saved
    std::optional<CalendarDate> date;  // nothing when not saved or unreadable

    bool Unreadable() const { return !text.empty() && !date; }
};

// The patient's facts as her section holds them (the keys of patient_facts.h), in eight
// bytes: a list over every patient reads them, and her birth date, without her texts.
struct SavedFacts {
    static constexpr std::int32_t kNoBirth = std::numeric_limits<std::int32_t>::min();

    std::int32_t childBirthDay = kNoBirth;  // CalendarDate's day count; kNoBirth when not saved or unreadable
    Rhesus rhesus = Rhesus::Unknown;
    ToxoplasmosisImmunity toxoplasmosis = ToxoplasmosisImmunity::Unknown;
    Multiplicity multiplicity = Multiplicity::Single;
    bool primipara = false;

    static SavedFacts Of(const PatientFacts& facts);
    PatientFacts Facts() const;

    friend bool operator==(const SavedFacts&, const SavedFacts&) = default;
};
static_assert(sizeof(SavedFacts) == 8, "four bytes of facts and a day count");

// One section of the history. The texts are UTF-8 and live in the index: they stay
// valid as long as the index that holds the record.
struct PatientRecord {
    std::string_view section;  // the section's name as written: what tells two records apart
    std::string_view name;
    SavedDate birth;                        // from the section's name, "Name (date)"
    SavedDate lastConsultation;             // DATE
    SavedDate lastPeriod;                   // Règles
    SavedDate conception;                   // Conception
    SavedDate due;                          // Accouchement
    std::string_view amenorrhea;            // SA, as saved ("12,5": 12 weeks and 5 days)
    std::optional<double> amenorrheaWeeks;  // SA as a number, for sorting; nothing when not one
    std::string_view datingMethod;          // Datation, when an assistant dated the pregnancy
    SavedFacts facts;                       // read as PatientFactsFromEntries reads them; the defaults without keys

    bool HasUnreadableDates() const;
};

// What a recall puts back into the form: the name, and each date that reads and
// that the form's date fields can hold (kFirstFieldDate..kLastFieldDate), how
// the pregnancy was dated when an assistant did it (with its conception date only),
// and her facts (the defaults for those her section does not hold; the child's birth
// only when it reads and fits the fields).
struct PatientRecall {
    std::string name;
    std::optional<CalendarDate> birthDate;
    std::optional<CalendarDate> lastPeriodDate;
    std::optional<CalendarDate> conceptionDate;
    std::string datingMethod;
    PatientFacts facts;

    friend bool operator==(const PatientRecall&, const PatientRecall&) = default;
};

PatientRecall RecallOf(const PatientRecord& patient);

// Texts that never move once kept, for the index's records: blocks of a fixed
// size, a longer text in a block of its own. Moving the whole moves no text.
class KeptTexts {
public:
    std::string_view Keep(std::string_view text);

private:
    std::vector<std::unique_ptr<char[]>> m_blocks;
    std::size_t m_used = 0, m_capacity = 0;  // in the last block
};

// Every section of a history read once; immutable, so one index can be shared
// between threads. Movable: its records' texts do not move with it.
class PatientIndex {
public:
    // Dates read with ParseGeneralDate under settings; a date that does not read
    // keeps its text and is flagged (SavedDate::Unreadable).
    PatientIndex(HistoryContents contents, const RegionalSettings& settings);
    // The same index read straight from an opened history, one section at a time (ReadHistoryFrom).
    static PatientIndex Read(OpenedHistory opened, const RegionalSettings& settings);

    HistoryStatus Status() const { return m_status; }
    const std::string& Message() const { return m_message; }  // French; empty when Read

    // The patients by position: latest consultation first; on the same day, by name
    // (case and accents ignored), then in the file's order. Sections whose DATE is
    // missing or does not read come last, by name, then in the file's order.
    std::size_t Size() const { return m_order.size(); }
    const PatientRecord& Patient(std::size_t position) const { return m_records[m_order[position]]; }
    std::size_t UnreadableCount() const { return m_unreadable; }  // patients with unreadable dates

    // The name at a position as the search sees it (search_folding.h), for sorting by
    // name without regard to case or accents.
    std::string_view SortName(std::size_t position) const {
        const std::size_t start = m_nameStarts[position];
        return std::string_view(m_foldedNames).substr(start, m_nameStarts[position + 1] - start);
    }

    // The patients whose name has a word that starts with the typed text (see
    // search_folding.h: case, accents, hyphens and apostrophes do not count; the
    // typed text may run on over the following words, "dupont m" finds
    // "Dupont-Martin"), as positions, in their order, at most limit of them. Text
    // with no letter or digit finds every patient. The caller decides from how many
    // typed characters a search is worth showing.
    std::vector<std::size_t> Search(std::string_view typed,
                                    std::size_t limit = std::numeric_limits<std::size_t>::max()) const;

private:
    struct Sections;  // the records read, in the file's order, with their folded names
    explicit PatientIndex(Sections sections);

    HistoryStatus m_status;
    std::string m_message;
    KeptTexts m_texts;
    std::vector<PatientRecord> m_records;  // in the file's order
    std::vector<std::size_t> m_order;      // position -> record
    std::size_t m_unreadable = 0;
    // Every name folded for searching, one after the other by position: position i's
    // name is [m_nameStarts[i], m_nameStarts[i + 1]) and its words start at
    // m_wordStarts[m_firstWords[i]] up to, not including, m_wordStarts[m_firstWords[i + 1]].
    std::string m_foldedNames;
    std::vector<std::size_t> m_nameStarts;
    std::vector<std::size_t> m_wordStarts;
    std::vector<std::size_t> m_firstWords;
};

}  // namespace ovalune
