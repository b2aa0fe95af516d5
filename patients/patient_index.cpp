#include "patients/patient_index.h"

#include <algorithm>
#include <charconv>
#include <cstring>
#include <filesystem>
#include <limits>

#include "dating/decimal_reader.h"
#include "patients/search_folding.h"
#include "profile/profile_lines.h"

namespace ovalune {

namespace {

// text is kept by the index; empty when not saved.
SavedDate Saved(std::string_view text, const GeneralDateReader& dates) {
    SavedDate saved;
    saved.text = TrimProfileSpaces(text);
    if (!saved.text.empty()) saved.date = dates.Read(saved.text);
    return saved;
}

// "12,5" or "-0,6" under a decimal comma, as FormatSingle writes it; nothing for any other text
// ("12.5" under a decimal comma among them).
std::optional<double> Number(std::string_view text, const RegionalSettings& settings) {
    return ReadDecimal(TrimProfileSpaces(text), settings, {.sign = true, .anySeparator = false});
}

std::optional<CalendarDate> WithinTheFields(const std::optional<CalendarDate>& date) {
    if (date && *date >= kFirstFieldDate && *date <= kLastFieldDate) return date;
    return std::nullopt;
}

}  // namespace

SavedFacts SavedFacts::Of(const PatientFacts& facts) {
    SavedFacts saved;
    saved.rhesus = facts.rhesus;
    saved.toxoplasmosis = facts.toxoplasmosis;
    saved.multiplicity = facts.multiplicity;
    saved.primipara = facts.primipara;
    if (facts.birth) saved.childBirthDay = facts.birth->DayCount();
    return saved;
}

PatientFacts SavedFacts::Facts() const {
    PatientFacts facts;
    facts.rhesus = rhesus;
    facts.toxoplasmosis = toxoplasmosis;
    facts.multiplicity = multiplicity;
    facts.primipara = primipara;
    if (childBirthDay != kNoBirth) facts.birth = CalendarDate::FromDayCount(childBirthDay);
    return facts;
}

bool PatientRecord::HasUnreadableDates() const {
    return birth.Unreadable() || lastConsultation.Unreadable() || lastPeriod.Unreadable() || conception.Unreadable() ||
           due.Unreadable();
}

PatientRecall RecallOf(const PatientRecord& patient) {
    PatientRecall recall{std::string(patient.name),
                         WithinTheFields(patient.birth.date),
                         WithinTheFields(patient.lastPeriod.date),
                         WithinTheFields(patient.conception.date),
                         {},
                         patient.facts.Facts()};
    if (recall.conceptionDate) recall.datingMethod = std::string(patient.datingMethod);
    recall.facts.birth = WithinTheFields(recall.facts.birth);
    return recall;
}

namespace {

constexpr std::size_t kTextBlockSize = std::size_t(1) << 18;

}  // namespace

std::string_view KeptTexts::Keep(std::string_view text) {
    if (text.empty()) return {};
    if (text.size() > m_capacity - m_used) {
        m_capacity = std::max(kTextBlockSize, text.size());
        m_blocks.push_back(std::make_unique_for_overwrite<char[]>(m_capacity));
        m_used = 0;
    }
    char* at = m_blocks.back().get() + m_used;
    std::memcpy(at, text.data(), text.size());
    m_used += text.size();
    return {at, text.size()};
}

namespace {

// Most sections hold no fact: they cost five key look-ups and nothing else.
SavedFacts FactsOf(const HistorySection& section, const RegionalSettings& settings) {
    std::vector<HistoryEntry> entries;
    for (const char* key : kPatientFactKeys) {
        if (const std::string* value = section.Value(key)) entries.emplace_back(key, *value);
    }
    if (entries.empty()) return {};
    return SavedFacts::Of(PatientFactsFromEntries(entries, settings));
}

void Fill(PatientRecord& r, const HistorySection& section, KeptTexts& texts, const RegionalSettings& settings,
          const GeneralDateReader& dates) {
    const auto kept = [&](const std::string* text) { return text ? texts.Keep(*text) : std::string_view(); };
    r.section = texts.Keep(section.header);
    const SectionName split = SplitSectionName(r.section);
    r.name = split.name;
    r.birth = Saved(split.birthDateText, dates);
    r.lastConsultation = Saved(kept(section.Value(kConsultationDateKey)), dates);
    r.lastPeriod = Saved(kept(section.Value(kLastPeriodKey)), dates);
    r.conception = Saved(kept(section.Value(kConceptionKey)), dates);
    r.due = Saved(kept(section.Value(kDueDateKey)), dates);
    r.amenorrhea = kept(section.Value(kAmenorrheaKey));
    r.datingMethod = kept(section.Value(kDatingMethodKey));
    r.facts = FactsOf(section, settings);
    if (!r.amenorrhea.empty()) r.amenorrheaWeeks = Number(r.amenorrhea, settings);
}

}  // namespace

struct PatientIndex::Sections {
    explicit Sections(const RegionalSettings& s) : settings(s), dates(s) {}

    const RegionalSettings& settings;
    GeneralDateReader dates;
    HistoryStatus status = HistoryStatus::Read;
    std::string message;
    KeptTexts texts;
    std::vector<PatientRecord> records;
    // Every FoldedName(records[i].name), one after the other; the i-th starts at foldedStarts[i].
    std::string folded;
    std::vector<std::size_t> foldedStarts;

    void Add(const HistorySection& section) {
        Fill(records.emplace_back(), section, texts, settings, dates);
        foldedStarts.push_back(folded.size());
        AppendFoldedName(records.back().name, folded);
    }
    std::string_view Folded(std::size_t i) const {
        const std::size_t end = i + 1 < foldedStarts.size() ? foldedStarts[i + 1] : folded.size();
        return std::string_view(folded).substr(foldedStarts[i], end - foldedStarts[i]);
    }
    Sections& Read(HistoryContents&& contents) {
        status = contents.status;
        message = std::move(contents.message);
        if (status != HistoryStatus::Read) records.clear(), folded.clear(), foldedStarts.clear(), texts = {};
        return *this;
    }
};

PatientIndex PatientIndex::Read(OpenedHistory opened, const RegionalSettings& settings) {
    Sections sections(settings);
    // Room for the sections the save writes (each well over a hundred bytes) from the
    // start, so that the records are not moved as the vector grows; pages that stay
    // unused cost no memory.
    constexpr std::uintmax_t kMostReserved = 1'000'000;  // past that many sections, the vector just grows
    if (opened.size) sections.records.reserve(std::size_t(std::min(*opened.size / 100, kMostReserved)) + 16);
    HistoryContents contents = ReadHistoryFrom(std::move(opened), [&](HistorySection& s) { sections.Add(s); });
    return PatientIndex(std::move(sections.Read(std::move(contents))));
}

PatientIndex::PatientIndex(HistoryContents contents, const RegionalSettings& settings)
    : PatientIndex([&] {
          Sections sections(settings);
          for (HistorySection& s : contents.sections) sections.Add(s);
          return std::move(sections.Read(std::move(contents)));
      }()) {}

PatientIndex::PatientIndex(Sections sections)
    : m_status(sections.status),
      m_message(std::move(sections.message)),
      m_texts(std::move(sections.texts)),
      m_records(std::move(sections.records)) {
    const std::size_t count = m_records.size();
    for (const PatientRecord& r : m_records)
        if (r.HasUnreadableDates()) ++m_unreadable;

    // The consultation day first (newest first, no day last), then the folded name,
    // then the file's order: a total order, so the sort needs no stability.
    struct SortKey {
        int newestFirst;  // minus the day count; above every day when there is none
        std::size_t record;
    };
    std::vector<SortKey> keys(count);
    for (std::size_t i = 0; i < count; ++i) {
        const std::optional<CalendarDate>& day = m_records[i].lastConsultation.date;
        keys[i] = {day ? -day->DayCount() : std::numeric_limits<int>::max(), i};
    }
    std::sort(keys.begin(), keys.end(), [&](const SortKey& a, const SortKey& b) {
        if (a.newestFirst != b.newestFirst) return a.newestFirst < b.newestFirst;
        const int byName = sections.Folded(a.record).compare(sections.Folded(b.record));
        return byName != 0 ? byName < 0 : a.record < b.record;
    });

    m_order.reserve(count);
    m_foldedNames.reserve(sections.folded.size());
    m_nameStarts.reserve(count + 1);
    m_firstWords.reserve(count + 1);
    for (const SortKey& key : keys) {
        m_order.push_back(key.record);
        m_nameStarts.push_back(m_foldedNames.size());
        m_firstWords.push_back(m_wordStarts.size());
        const std::string_view name = sections.Folded(key.record);
        for (std::size_t at = 0; at < name.size(); ++at)
            if (name[at] != ' ' && (at == 0 || name[at - 1] == ' ')) m_wordStarts.push_back(m_foldedNames.size() + at);
        m_foldedNames += name;
    }
    m_nameStarts.push_back(m_foldedNames.size());
    m_firstWords.push_back(m_wordStarts.size());
}

std::vector<std::size_t> PatientIndex::Search(std::string_view typed, std::size_t limit) const {
    const std::string wanted = FoldedTypedText(typed);
    std::vector<std::size_t> found;
    const char* names = m_foldedNames.data();
    for (std::size_t i = 0; i < m_order.size() && found.size() < limit; ++i) {
        bool match = wanted.empty();
        const std::size_t nameEnd = m_nameStarts[i + 1];
        for (std::size_t w = m_firstWords[i]; !match && w < m_firstWords[i + 1]; ++w) {
            const std::size_t at = m_wordStarts[w];
            match = names[at] == wanted[0] && nameEnd - at >= wanted.size() &&
                    std::memcmp(names + at, wanted.data(), wanted.size()) == 0;
        }
        if (match) found.push_back(i);
    }
    return found;
}

}  // namespace ovalune
