// The history read back: the reader's table of small files (the writer's hostile cases among them),
// the proof that what the writer writes reads back, the folding of names, and the patient index.
#include <gtest/gtest.h>

#include <algorithm>
#include <cstring>
#include <random>

#include "hostile_histories.h"
#include "patients/history_reader.h"
#include "patients/patient_index.h"
#include "patients/search_folding.h"
#include "profile/profile_lines.h"
#include "profile/profile_text.h"
#include "profile/windows1252.h"

namespace ovalune {

namespace {

// Covers the history reader, the folding of names for search, and the patient index built over
// what the reader returns. Raw file bytes go through ReadHistoryText, or ReadHistory with a
// callback that hands over pieces, into a HistoryContents of status, message and sections.
// PatientIndex takes those contents with RegionalSettings, reads dates and numbers under them,
// orders the patients, and answers Search with positions that Patient turns back into records.
// Round-trip cases apply the profile writer's PlanProfileValues to the hostile start files and
// check that every value a save last set reads back. The helpers Describe and HistoryOf turn
// contents into one comparable string and names into a history file.
CalendarDate D(int y, unsigned m, unsigned d) { return CalendarDate::FromYmd(y, m, d); }
// The settings most cases read under: the expected dates follow its day-first short date pattern,
// and under it "12,5" reads as 12.5.
const RegionalSettings kFr = FrenchFranceSettings();

// A copy of the French settings with the date, time and decimal patterns replaced. It lets a case
// show one file reading differently: under M/d/yyyy a padded month such as 09/03/2003 does not
// read, and ',' no longer marks decimals.
RegionalSettings American() {
    RegionalSettings s = kFr;
    s.shortDatePattern = "M/d/yyyy";
    s.longTimePattern = "h:mm:ss AP";
    s.decimalSeparator = ".";
    return s;
}

// Names each status for Describe. The final "?" is reached only by a value that matches none of
// the listed enumerators.
const char* StatusName(HistoryStatus s) {
    switch (s) {
    case HistoryStatus::Read:
        return "Read";
    case HistoryStatus::Missing:
        return "Missing";
    case HistoryStatus::Empty:
        return "Empty";
    case HistoryStatus::NotText:
        return "NotText";
    case HistoryStatus::Unreadable:
        return "Unreadable";
    }
    return "?";
}

// One line per section: [header] name | birth, then its keys as name="value".
std::string Describe(const HistoryContents& c) {
    // The status comes first, then ": message" only when the reader gave one, so an error's
    // expected string is exactly the status and message.
    std::string out = StatusName(c.status);
    if (!c.message.empty()) out += ": " + c.message;
    for (const HistorySection& s : c.sections) {
        // An empty birth text leaves the space after '|' followed by the space before the first
        // key, which is why undated headers expect "A |  k=..." with two spaces.
        out += "\n[" + s.header + "] " + s.name + " | " + s.birthDateText;
        for (const HistoryKey& k : s.keys) out += " " + k.name + "=\"" + k.value + "\"";
    }
    return out;
}

// The status name is part of each expected message because Describe puts it in front of the
// reader's text.
const std::string kEmptyMessage = "Empty: L'historique ne contient aucune patiente.";
// The NotText message for a file that starts with a UTF-16 byte-order mark; a file that only holds
// NUL bytes gets kNulMessage instead.
const std::string kUtf16Message =
    "NotText: L'historique n'est pas un fichier texte : il est en UTF-16, alors que le programme l'écrit en "
    "Windows-1252.";
// The NotText message for NUL bytes anywhere in the file, which is also what UTF-16 without a
// byte-order mark and binary files produce.
const std::string kNulMessage =
    "NotText: L'historique n'est pas un fichier texte : il contient des octets nuls (fichier binaire ou endommagé).";

// One case: a label for failure output, the raw bytes of the file, and the Describe text expected
// back.
struct ReadRow {
    const char* label;
    std::string file;
    std::string expected;
};

// Points the rows pin down: any mix of CR, LF and CRLF ends a line; a byte-order mark is skipped
// only at the very start; the header runs to the first ']' or the line end and is trimmed; the
// birth date is split off only from a final parenthesised part; sections and keys that repeat,
// compared without case but with accents, keep the first; bytes decode as Windows-1252 and
// undefined ones as U+FFFD.
TEST(ReadHistoryText, ReadsEachSectionAsTheWriterFindsIt) {
    const ReadRow rows[] = {
        {"a section as the save writes it",
         "[Dupont (26/01/1978)]\r\nDATE=09/03/2003\r\nAGE=25 ans \r\nR\xE8gles=10/12/2002\r\n",
         "Read\n[Dupont (26/01/1978)] Dupont | 26/01/1978 DATE=\"09/03/2003\" AGE=\"25 ans \" Règles=\"10/12/2002\""},
        {"LF line ends", "[A (1)]\nk=1\nj=2\n", "Read\n[A (1)] A | 1 k=\"1\" j=\"2\""},
        {"CR line ends", "[A (1)]\rk=1\rj=2\r", "Read\n[A (1)] A | 1 k=\"1\" j=\"2\""},
        {"mixed line ends, blank lines between", "[A]\r\nk=1\n\r\rj=2\r\n[B]\rx=1",
         "Read\n[A] A |  k=\"1\" j=\"2\"\n[B] B |  x=\"1\""},
        {"last line without a line end", "[A]\r\nk=1", "Read\n[A] A |  k=\"1\""},
        {"UTF-8 byte-order mark before the first header", "\xEF\xBB\xBF[A]\r\nk=1\r\n", "Read\n[A] A |  k=\"1\""},
        {"byte-order mark, then spaces, then the header", "\xEF\xBB\xBF  [A]\r\nk=1\r\n", "Read\n[A] A |  k=\"1\""},
        {"a byte-order mark later in the file hides a header, as for the writer", "x\r\n\xEF\xBB\xBF[B]\r\nk=1\r\n",
         kEmptyMessage},
        {"header without ']' names the rest of the line", "[Dupont (01/02/1980)\r\nDATE=1\r\n",
         "Read\n[Dupont (01/02/1980)] Dupont | 01/02/1980 DATE=\"1\""},
        {"header without ']' and trailing spaces", "[A]\r\nk=1\r\n[B  \r\nk=2\r\n",
         "Read\n[A] A |  k=\"1\"\n[B] B |  k=\"2\""},
        {"header ends at the first ']'", "[Dupont (01/02/1980)] x]\r\n",
         "Read\n[Dupont (01/02/1980)] Dupont | 01/02/1980"},
        {"a ']' of the name, turned ')' by the writer", "[a)b (26/01/1999)]\r\n",
         "Read\n[a)b (26/01/1999)] a)b | 26/01/1999"},
        {"a name with parentheses of its own",
         "[Dupont (n\xE9"
         "e Martin) (26/01/1978)]\r\n",
         "Read\n[Dupont (née Martin) (26/01/1978)] Dupont (née Martin) | 26/01/1978"},
        {"a header that does not end with ')' has no birth date", "[Dupont (26/01/1978) bis]\r\n",
         "Read\n[Dupont (26/01/1978) bis] Dupont (26/01/1978) bis | "},
        {"a header without parentheses", "[Dupont]\r\n", "Read\n[Dupont] Dupont | "},
        {"a ')' without '('", "[Dupont)]\r\n", "Read\n[Dupont)] Dupont) | "},
        {"an empty name, as the writer saves it", "[(26/01/1999)]\r\n", "Read\n[(26/01/1999)]  | 26/01/1999"},
        {"spaces around names; values as they stand", "  [ Dupont ( 26/01/1978 ) ]  \r\n  DATE  = 09/03/2003 \r\n",
         "Read\n[Dupont ( 26/01/1978 )] Dupont | 26/01/1978 DATE=\" 09/03/2003 \""},
        {"first of duplicate sections wins, case ignored, the later one skipped whole",
         "[A]\r\nk=1\r\n[B]\r\nj=1\r\n[a]\r\nk=2\r\nx=3\r\n", "Read\n[A] A |  k=\"1\"\n[B] B |  j=\"1\""},
        {"duplicate sections whose accented letters differ in case", "[\xC9lise]\r\nk=1\r\n[\xE9LISE]\r\nk=2\r\n",
         "Read\n[Élise] Élise |  k=\"1\""},
        {"accents are not case: two sections", "[Elise]\r\nk=1\r\n[\xC9lise]\r\nk=2\r\n",
         "Read\n[Elise] Elise |  k=\"1\"\n[Élise] Élise |  k=\"2\""},
        {"first of duplicate keys wins, case ignored, the file's spelling kept", "[A]\r\ndate=1\r\nDATE=2\r\n",
         "Read\n[A] A |  date=\"1\""},
        {"comments, junk lines and keys before the first header",
         "k=0\r\njunk\r\n; c\r\n\r\n[A]\r\n;k=1\r\njunk line\r\nk=2\r\n", "Read\n[A] A |  k=\"2\""},
        {"a '[' line with '=' is a header, not a key", "[A]\r\nk=1\r\n[x=y\r\nk=2\r\n",
         "Read\n[A] A |  k=\"1\"\n[x=y] x=y |  k=\"2\""},
        {"a value holding '='", "[A]\r\nk=a=b\r\n", "Read\n[A] A |  k=\"a=b\""},
        {"an empty value", "[A]\r\nk=\r\n", "Read\n[A] A |  k=\"\""},
        {"a key with an empty name", "[A]\r\n=v\r\n", "Read\n[A] A |  =\"v\""},
        {"Windows-1252 decoded", "[\xC9lo\xEFse (01/02/1990)]\r\nR\xE8gles=5 \x80 \x9C\x92\r\n",
         "Read\n[Éloïse (01/02/1990)] Éloïse | 01/02/1990 Règles=\"5 € œ’\""},
        {"the bytes the code page leaves undefined", "[A\x81]\r\nk=\x8D\r\n",
         "Read\n[A\uFFFD] A\uFFFD |  k=\"\uFFFD\""},
        {"an empty file", "", kEmptyMessage},
        {"only a byte-order mark", "\xEF\xBB\xBF", kEmptyMessage},
        {"blank lines and comments only", "\r\n; note\r\n\r\n", kEmptyMessage},
        {"UTF-16 little-endian", std::string("\xFF\xFE[\0A\0]\0", 8), kUtf16Message},
        {"UTF-16 big-endian", std::string("\xFE\xFF\0[\0A\0]", 8), kUtf16Message},
        {"UTF-16 without a byte-order mark", std::string("[\0A\0]\0\r\0\n\0", 10), kNulMessage},
        {"a program, not a text",
         std::string("\x7F"
                     "ELF\x02\x01\x01\0\0\0\0",
                     12),
         kNulMessage},
    };
    // Each row compares one whole string, so a mismatch shows the full Describe text. The rows
    // built as std::string(pointer, length) keep their embedded NUL bytes, where a plain C-string
    // constructor would stop at the first one.
    for (const auto& r : rows) EXPECT_EQ(Describe(ReadHistoryText(r.file)), r.expected) << r.label;
}

// 20,000 well-formed sections first prove that the file reads in full. Then one NUL appended after
// all of them must turn the whole result into the NUL refusal, with no sections given back.
TEST(ReadHistoryText, ANulByteAnywhereRefusesTheWholeFile) {
    std::string file;
    // Every section has the same birth and DATE, and only the number in the name differs, so none
    // of them is dropped as a duplicate.
    for (int i = 0; i < 20000; ++i) file += "[Patiente " + std::to_string(i) + " (01/01/1990)]\r\nDATE=01/01/2003\r\n";
    ASSERT_EQ(ReadHistoryText(file).sections.size(), 20000u);
    // The explicit length of 10 takes in the NUL byte and the CRLF after it.
    file += std::string("[B]\r\nk=\0\r\n", 10);  // past the first megabyte read
    EXPECT_EQ(Describe(ReadHistoryText(file)), kNulMessage);
}

// ReadHistory pulls the file through a callback that fills the given buffer and returns how many
// bytes it wrote. The test counts the calls to show that the reader decides from the first piece
// alone.
TEST(ReadHistory, StopsAtTheFirstPieceThatShowsANulByteOrAUtf16Mark) {
    // A source as /dev/zero, cut at 16 MiB so that a reading that does not stop still ends:
    // it must end at the first piece.
    const struct {
        const char* label;
        std::string start;  // the first bytes, then NUL bytes for ever
        std::string expected;
    } rows[] = {
        {"NUL bytes from the first", "", kNulMessage},
        {"a header, then NUL bytes with no line end", "[A]\r\nk=1", kNulMessage},
        {"a UTF-16 byte-order mark", "\xFF\xFE", kUtf16Message},
    };
    for (const auto& r : rows) {
        // pieces counts the callback's calls; given is the running total of bytes handed over,
        // which caps the source.
        std::size_t pieces = 0, given = 0;
        const HistoryContents c = ReadHistory([&](char* buffer, std::size_t size) {
            ++pieces;
            // A piece is at most the buffer's size and at most 4096 bytes. The third bound makes n
            // fall to 0 once 16 MiB have been given, so the source runs dry.
            const std::size_t n = std::min({size, std::size_t(4096), (std::size_t(16) << 20) - given});
            std::memset(buffer, 0, n);
            // Only the first piece carries the row's start bytes, copied over the zeros; an empty
            // start leaves that piece all NUL bytes.
            if (given == 0) r.start.copy(buffer, std::min(n, r.start.size()));
            given += n;
            return long(n);
        });
        EXPECT_EQ(Describe(c), r.expected) << r.label;
        // A second call would mean the reader kept reading after bytes that already decided its
        // result.
        EXPECT_EQ(pieces, 1u) << r.label << ": " << given << " bytes taken";
    }
}

TEST(ReadHistoryText, ASectionOfManyKeysKeepsTheFirstOfEachNameAndTheNextSectionStartsAfresh) {
    // 40,000 keys, each written twice in another case: the second of each is skipped, in
    // linear time. The next section has keys of the same names, which are its own.
    std::string file = "[A]\r\n";
    // Each pair writes "k<i>" and then "K<i>", names that differ only in case, so the reader must
    // drop the second of each pair; 40,000 keys survive, each with the value "first".
    for (int i = 0; i < 40000; ++i) file += "k" + std::to_string(i) + "=first\r\nK" + std::to_string(i) + "=second\r\n";
    file += "[B]\r\n";
    for (int i = 0; i < 20; ++i) file += "k" + std::to_string(i) + "=b\r\n";
    const HistoryContents c = ReadHistoryText(file);
    ASSERT_EQ(c.sections.size(), 2u);
    ASSERT_EQ(c.sections[0].keys.size(), 40000u);
    for (const HistoryKey& k : c.sections[0].keys) ASSERT_EQ(k.value, "first") << k.name;
    // The kept spelling is the file's first one, with a lower-case 'k', and the keys stay in file
    // order up to the last.
    EXPECT_EQ(c.sections[0].keys[39999].name, "k39999");
    ASSERT_EQ(c.sections[1].keys.size(), 20u);
    // Value matches without case, so "K19" finds the second section's "k19". Names repeated from
    // the first section are not dropped, because duplicates are judged within one section.
    EXPECT_EQ(*c.sections[1].Value("K19"), "b");
}

// Value compares names as the writer does: case is ignored, including the case of an accented
// capital in the file's spelling, but accents still count and a name is never matched by its
// prefix.
TEST(HistorySection, FindsAKeyAsTheWriterMatchesNames) {
    const HistoryContents c = ReadHistoryText("[A]\r\nr\xC8GLES=1\r\ndate=2\r\n");
    ASSERT_EQ(c.sections.size(), 1u);
    const HistorySection& s = c.sections[0];
    ASSERT_NE(s.Value("Règles"), nullptr);
    EXPECT_EQ(*s.Value("Règles"), "1");
    ASSERT_NE(s.Value("DATE"), nullptr);
    EXPECT_EQ(*s.Value("DATE"), "2");
    EXPECT_EQ(s.Value("Regles"), nullptr);  // accents count
    EXPECT_EQ(s.Value("DAT"), nullptr);
    EXPECT_EQ(s.Value("SA"), nullptr);
}

TEST(HistorySection, FindsOnlyTheKeyASaveOfThatNameWouldSet) {
    // Keys the reader keeps apart are never taken for one another: a control character or a
    // byte the code page leaves undefined (read as U+FFFD) is not the space or "?" that a
    // save writes for it.
    const HistoryContents c = ReadHistoryText(
        "[A]\r\na\001b=control\r\na\177b=delete\r\na\tb=tab\r\na b=space\r\n"
        "k\x81=undefined\r\nk\x8D=undefined too\r\nk?=question\r\nx\x81=only undefined\r\n"
        "=empty name\r\nc-d=dash\r\n");
    ASSERT_EQ(c.sections.size(), 1u);
    const HistorySection& s = c.sections[0];
    // All ten keys are kept, although a save would write several of their names alike; the two
    // undefined-byte keys under 'k' are kept apart as well, though both decode to U+FFFD.
    ASSERT_EQ(s.keys.size(), 10u);
    const struct {
        const char* label;
        const char* typed;
        const char* value;  // nullptr: no key
    } rows[] = {
        {"the name itself", "a b", "space"},
        {"case ignored", "A B", "space"},
        {"a save writes a tab as a space", "a\tb", "space"},
        {"and any control character", "a\001b", "space"},
        {"a question mark", "k?", "question"},
        {"a save writes a character the code page lacks as \"?\"", "k\uFFFD", "question"},
        {"an undefined byte is not \"?\"", "x?", nullptr},
        {"an undefined byte is no character a save writes", "x\uFFFD", nullptr},
        {"the empty name", "", "empty name"},
        {"spaces around a name are dropped", "  ", "empty name"},
        {"a save writes \"=\" in a key name as \"-\"", "c=d", "dash"},
    };
    for (const auto& r : rows) {
        // Value returns a pointer into the section or nullptr. "(none)" stands for nullptr on both
        // sides, so a missing key prints readably in the failure.
        const std::string* value = s.Value(r.typed);
        EXPECT_EQ(value ? *value : "(none)", r.value ? r.value : "(none)") << r.label;
    }
    // Every key the reader kept is found under its own name, unless no save could write that
    // name: then another key, or none, is the one such a save sets.
    for (const HistoryKey& k : s.keys) {
        // Only the control bytes these keys contain (\x01, \x7F and tab) and U+FFFD are checked.
        // Those are the names a save would write with another character.
        const bool writable =
            k.name.find_first_of("\x01\x7F\t") == std::string::npos && k.name.find("\uFFFD") == std::string::npos;
        // Comparing addresses, not values, proves that Value returned this very key; for an
        // unwritable name it must return another key's value or nullptr.
        EXPECT_EQ(s.Value(k.name) == &k.value, writable) << ::testing::PrintToString(k.name);
    }
}

// The birth text comes only from a parenthesised part that ends the header, opened at the last
// '(', so earlier parentheses stay in the name. The name is trimmed, so "Dupont ()" gives "Dupont"
// with an empty birth, and any text after the ')' means no split at all.
TEST(SplitSectionName, SplitsOnlyAFinalParenthesisedPart) {
    const struct {
        const char* header;
        const char* name;
        const char* birth;
    } rows[] = {
        {"Dupont (26/01/1978)", "Dupont", "26/01/1978"},
        {"Dupont(26/01/1978)", "Dupont", "26/01/1978"},
        {"Dupont ( (26/01/1978)", "Dupont (", "26/01/1978"},
        {"a (b) (c)", "a (b)", "c"},
        {"Dupont ()", "Dupont", ""},
        {"Dupont", "Dupont", ""},
        {"Dupont (x) y", "Dupont (x) y", ""},
        {"", "", ""},
        {")", ")", ""},
    };
    for (const auto& r : rows) {
        const SectionName split = SplitSectionName(r.header);
        EXPECT_EQ(split.name, r.name) << r.header;
        EXPECT_EQ(split.birthDateText, r.birth) << r.header;
    }
}

// ---- What the writer writes, the reader reads back.

struct Save {
    // One stored triple as the test chose it, in UTF-8, before ProfileSectionName, ProfileKeyName
    // and ProfileValue convert it for the file.
    std::string section, key, value;  // UTF-8, as the save passes them
};

// The file after the saves, each one edit of all its keys, as the real writer makes it.
std::string Written(std::string file, const std::vector<std::pair<std::string, std::vector<ProfileEntry>>>& saves) {
    // Saves apply in order, each planned against the file as the saves before it left it.
    for (const auto& [section, entries] : saves) {
        // PlanProfileValues returns an edit that replaces the bytes [begin, end) of the file with
        // insert, or nothing.
        const std::optional<ProfileEdit> edit = PlanProfileValues(file, section, entries);
        // EXPECT rather than ASSERT: a save that plans nothing fails the test but leaves the file
        // unchanged, so the later saves still run.
        EXPECT_TRUE(edit);
        if (edit) file = file.substr(0, edit->begin) + edit->insert + file.substr(edit->end);
    }
    return file;
}

TEST(ReadHistoryText, ReadsBackEveryValueTheWriterStoredOverEveryHostileFile) {
    // The files the writer's tests start from, and names and values that try to break the file.
    using namespace hostile;
    // A fixed seed makes every run pick the same sections, keys and values, so a failure repeats
    // exactly.
    std::mt19937 random(20030309);
    // Picks one element uniformly. The list must not be empty, because size() - 1 is the upper
    // bound of the distribution.
    const auto pick = [&random](const auto& list) {
        return list[std::uniform_int_distribution<std::size_t>(0, list.size() - 1)(random)];
    };
    // Forty runs over each start file, each run making four saves of three keys, so twelve stored
    // triples per run.
    for (const std::string& start : kFiles)
        for (int run = 0; run < 40; ++run) {
            // A few saves of a few keys each; what each key last received must read back.
            std::vector<std::pair<std::string, std::vector<ProfileEntry>>> saves;
            std::vector<Save> stored;
            for (int s = 0; s < 4; ++s) {
                const std::string section = pick(kSectionNames);
                std::vector<ProfileEntry> entries;
                for (int k = 0; k < 3; ++k) {
                    // The three keys of one save share its section. A key may come up twice within
                    // one save, and the test then expects the later entry to be the value read
                    // back.
                    const Save save{section, pick(kKeys), pick(kValues)};
                    entries.push_back({ProfileKeyName(save.key), ProfileValue(save.value)});
                    stored.push_back(save);
                }
                saves.push_back({ProfileSectionName(section), entries});
            }
            // The file after the saves holds the writer's output spliced into the start file, junk
            // and all.
            const std::string file = Written(start, saves);
            const HistoryContents read = ReadHistoryText(file);
            // The whole file is printed with any failure below, so a bad case can be rebuilt.
            SCOPED_TRACE(::testing::PrintToString(file));
            // Whatever the start file held, the saves must leave a file that the reader accepts.
            ASSERT_EQ(read.status, HistoryStatus::Read);
            // Later saves win: check each (section, key) against the last value stored for it.
            for (std::size_t i = 0; i < stored.size(); ++i) {
                // A triple is checked only if no later one has the same section and key under the
                // writer's own name comparison, applied to the converted names.
                bool overwritten = false;
                for (std::size_t j = i + 1; j < stored.size(); ++j)
                    overwritten =
                        overwritten || (SameProfileName(ProfileSectionName(stored[j].section),
                                                        ProfileSectionName(stored[i].section)) &&
                                        SameProfileName(ProfileKeyName(stored[j].key), ProfileKeyName(stored[i].key)));
                if (overwritten) continue;
                // The expected header is the section name as the writer stores it, decoded from
                // Windows-1252 so it can be compared with what the reader decoded.
                const std::string header = FromWindows1252(ProfileSectionName(stored[i].section));
                const HistorySection* section = nullptr;
                // The loop keeps the last section that matches. The reader drops later duplicates,
                // as the table shows, so there is only one to find.
                for (const HistorySection& s : read.sections)
                    if (SameProfileNameUtf8(s.header, header)) section = &s;
                ASSERT_NE(section, nullptr) << header;
                // The key is looked up under its converted and decoded name, the form the reader
                // holds.
                const std::string* value = section->Value(FromWindows1252(ProfileKeyName(stored[i].key)));
                ASSERT_NE(value, nullptr) << header << " " << stored[i].key;
                // The value must equal the writer's converted form, decoded, not the typed text,
                // since a save may replace characters on the way into the file.
                EXPECT_EQ(*value, FromWindows1252(ProfileValue(stored[i].value))) << header << " " << stored[i].key;
            }
        }
}

TEST(ReadHistoryText, ReadsTheNameAndBirthDateTheSaveWroteIntoTheHeader) {
    // HistorySectionName writes name + " (" + date + ")"; the writer cleans it.
    const struct {
        const char* typedName;
        const char* readName;
    } rows[] = {
        {"Dupont", "Dupont"},
        {"Éloïse Dupont-Martin", "Éloïse Dupont-Martin"},
        {"a]b", "a)b"},
        {"Dupont (née Martin)", "Dupont (née Martin)"},
        {"line\r\nbreak", "line  break"},
        {"Nguyễn", "Nguy?n"},
        {"", ""},
        {"  spaced  ", "spaced"},
    };
    // The rows show what a save does to the name: ']' becomes ')', each of CR and LF becomes a
    // space, a character Windows-1252 lacks becomes '?', and the outer spaces are gone once the
    // reader trims. An empty name still yields its birth date.
    for (const auto& r : rows) {
        // Writing into an empty file makes the new section the only one, so sections[0] is it.
        const std::string file =
            *WithProfileValue("", ProfileSectionName(std::string(r.typedName) + " (26/01/1978)"), "DATE", "1");
        const HistoryContents read = ReadHistoryText(file);
        ASSERT_EQ(read.sections.size(), 1u) << r.typedName;
        EXPECT_EQ(read.sections[0].name, r.readName) << r.typedName;
        EXPECT_EQ(read.sections[0].birthDateText, "26/01/1978") << r.typedName;
    }
}

// ---- Folding names for the search.

TEST(SearchFolding, DropsCaseAndAccentsAndKeepsOneSpaceBetweenWords) {
    const struct {
        const char* label;
        const char* text;
        const char* name;
        const char* typed;
    } rows[] = {
        {"plain", "Dupont", "dupont ", "dupont"},
        {"accents and diaeresis", "Éloïse", "eloise ", "eloise"},
        {"ligatures and sharp s", "Œdipe Æsa Straße", "oedipe aesa strasse ", "oedipe aesa strasse"},
        {"caron and y diaeresis", "Šárka Ÿves", "sarka yves ", "sarka yves"},
        {"hyphen separates", "Dupont-Martin", "dupont martin ", "dupont martin"},
        {"apostrophes separate, straight or curly", "N'Diaye d’Arc", "n diaye d arc ", "n diaye d arc"},
        {"runs of separators become one space", "  Dupont  --  Martin  ", "dupont martin ", "dupont martin "},
        {"a typed separator at the end is kept as one space", "dupont-", "dupont ", "dupont "},
        {"digits stay", "Patiente 12", "patiente 12 ", "patiente 12"},
        {"a character the code page lacks is a '?', a separator", "Nguyễn", "nguy n ", "nguy n"},
        {"punctuation separates", "Dupont (née Martin)", "dupont nee martin ", "dupont nee martin "},
        {"nothing but separators", " - ", " ", ""},
        {"empty", "", " ", ""},
    };
    // FoldedName gives the indexed form, which always ends in one space so that a word's end can
    // be matched. FoldedTypedText gives the typed form, which ends in a space only if the typed
    // text ended in a separator and is empty when the text holds nothing but separators.
    for (const auto& r : rows) {
        EXPECT_EQ(FoldedName(r.text), r.name) << r.label;
        EXPECT_EQ(FoldedTypedText(r.text), r.typed) << r.label;
    }
}

// ---- The index.

// A history of sections "[name (birth)]" with DATE and nothing else, in this order.
std::string HistoryOf(const std::vector<std::pair<std::string, std::string>>& nameAndDate) {
    // Every section gets the same birth text, so only the name and DATE vary between patients.
    std::string file;
    for (const auto& [name, date] : nameAndDate)
        file += "[" + ToWindows1252Line(name) + " (01/01/1990)]\r\n" + (date.empty() ? "" : "DATE=" + date + "\r\n");
    return file;
}

// Turns Search positions into names through Patient, keeping the order Search returned them in.
std::vector<std::string> Names(const PatientIndex& index, const std::vector<std::size_t>& positions) {
    std::vector<std::string> names;
    for (const std::size_t p : positions) names.emplace_back(index.Patient(p).name);
    return names;
}

// An empty search matches every patient, so this lists the whole index in its own order.
std::vector<std::string> AllNames(const PatientIndex& index) { return Names(index, index.Search("")); }

TEST(PatientIndex, ARecallKeepsTheDatingMethodWithTheConceptionItDated) {
    // Dupont's conception reads under the day-first French pattern; Martin's 10/31/2026 would need
    // a month 31, so it does not read.
    const std::string dated =
        "[Dupont (26/01/1978)]\r\nDATE=12/01/2027\r\nConception=31/10/2026\r\n"
        "Datation=Echo LCC 62,5 mm le 12/01/2027 (Robinson)\r\n"
        "[Martin (01/02/1980)]\r\nDATE=12/01/2027\r\nConception=10/31/2026\r\nDatation=FIV J5 transfert le "
        "03/02/2027\r\n";
    const PatientIndex index(ReadHistoryText(dated), kFr);
    ASSERT_EQ(index.Size(), 2u);
    for (std::size_t i = 0; i < index.Size(); ++i) {
        // RecallOf builds what would be put back into the form. The dating method is recalled only
        // along with a conception that reads.
        const PatientRecall recall = RecallOf(index.Patient(i));
        if (recall.name == "Dupont") {
            EXPECT_EQ(recall.conceptionDate, D(2026, 10, 31));
            EXPECT_EQ(recall.datingMethod, "Echo LCC 62,5 mm le 12/01/2027 (Robinson)");
        } else {  // the conception does not read: nothing it dated is put back either
            EXPECT_EQ(recall.conceptionDate, std::nullopt);
            EXPECT_EQ(recall.datingMethod, "");
        }
    }
}

// The facts the save writes after the other keys (Windows-1252, as in the file), read as the
// calendar reads them; a section without them has the defaults, and a recall puts them back.
TEST(PatientIndex, KeepsEachPatientsFactsAndARecallPutsThemBack) {
    // Petit spells a key in capitals and has a child born in 1600; Durand has a rhesus value that
    // is no choice, and a 31 February.
    const std::string file =
        "[Dupont (26/01/1978)]\r\nDATE=09/03/2027\r\nConception=24/12/2026\r\nDatation=Terme 12 SA + 3 j le "
        "05/01/2027 (compte rendu)\r\nRh\xE9sus=n\xE9gatif\r\nToxoplasmose=non immunis\xE9\x65\r\n"
        "Parit\xE9=primipare\r\nGrossesse=g\xE9mellaire\r\nNaissance de l'enfant=05/07/2027\r\n"
        "[Martin (01/02/1980)]\r\nDATE=08/03/2027\r\nConception=10/12/2026\r\n"
        "[Petit (02/03/1990)]\r\nDATE=07/03/2027\r\nRH\xC9SUS=positif\r\nGrossesse=triple ou plus\r\n"
        "Naissance de l'enfant=01/01/1600\r\n"
        "[Durand (03/04/1991)]\r\nDATE=06/03/2027\r\nRh\xE9sus=O n\xE9gatif\r\nToxoplasmose=immunis\xE9\x65\r\n"
        "Naissance de l'enfant=31/02/2027\r\n";
    const PatientIndex index(ReadHistoryText(file), kFr);
    ASSERT_EQ(index.Size(), 4u);
    struct Row {
        const char* label;
        PatientFacts record;  // what the index keeps
        PatientFacts recall;  // what a recall puts back
    };
    // Dupont's child birth day, 05/07/2027, read day-first as 5 July.
    const CalendarDate born = D(2027, 7, 5);
    const Row rows[] = {
        {"Dupont: every fact",
         {Rhesus::Negative, ToxoplasmosisImmunity::NotImmune, true, Multiplicity::Twins, born},
         {Rhesus::Negative, ToxoplasmosisImmunity::NotImmune, true, Multiplicity::Twins, born}},
        {"Martin: no fact saved, the defaults", {}, {}},
        {"Petit: key case ignored; a birth the fields cannot hold is kept but not recalled",
         {Rhesus::Positive, ToxoplasmosisImmunity::Unknown, false, Multiplicity::TripletsOrMore, D(1600, 1, 1)},
         {Rhesus::Positive, ToxoplasmosisImmunity::Unknown, false, Multiplicity::TripletsOrMore, std::nullopt}},
        {"Durand: a value that names no choice and a day that does not exist read as the defaults",
         {Rhesus::Unknown, ToxoplasmosisImmunity::Immune, false, Multiplicity::Single, std::nullopt},
         {Rhesus::Unknown, ToxoplasmosisImmunity::Immune, false, Multiplicity::Single, std::nullopt}},
    };
    for (std::size_t i = 0; i < std::size(rows); ++i) {
        const PatientRecord& p = index.Patient(i);  // latest consultation first: the file's order here
        // facts.Facts() is what the index stores. RecallOf drops a child birth that the form's
        // date fields cannot hold, as with Petit's 1600.
        EXPECT_EQ(p.facts.Facts(), rows[i].record) << rows[i].label;
        EXPECT_EQ(RecallOf(p).facts, rows[i].recall) << rows[i].label;
    }
    EXPECT_EQ(index.Patient(0).datingMethod, "Terme 12 SA + 3 j le 05/01/2027 (compte rendu)");
    // The stored form of the child's birth is its day count.
    EXPECT_EQ(index.Patient(0).facts.childBirthDay, born.DayCount());
    // A section without any of the fact keys holds the same facts as a default-constructed
    // SavedFacts.
    EXPECT_EQ(index.Patient(1).facts, SavedFacts{});

    // Under American settings 05/07/2027 has a padded month, which M/d/yyyy never writes: no birth.
    const PatientIndex us(ReadHistoryText(file), American());
    // Only the child's birth changes under American settings; the facts chosen from a list do not
    // depend on the date patterns.
    EXPECT_EQ(us.Patient(0).facts.Facts(), (PatientFacts{Rhesus::Negative, ToxoplasmosisImmunity::NotImmune, true,
                                                         Multiplicity::Twins, std::nullopt}));
}

TEST(PatientIndex, ReadsEachDateUnderTheSettingsAndFlagsTheOnesThatDoNotRead) {
    const std::string file =
        "[Dupont (26/01/1978)]\r\nDATE=09/03/2003\r\nAGE=25 ans 1 "
        "mois\r\nR\xE8gles=10/12/2002\r\nConception=24/12/2002\r\n"
        "Accouchement=24/09/2003\r\nJours de grossesse=75\r\nSA=12,5\r\n";
    const PatientIndex fr(ReadHistoryText(file), kFr);
    ASSERT_EQ(fr.Size(), 1u);
    const PatientRecord& p = fr.Patient(0);
    // section keeps the whole header, while name and birth.text come from splitting it.
    EXPECT_EQ(p.section, "Dupont (26/01/1978)");
    EXPECT_EQ(p.name, "Dupont");
    EXPECT_EQ(p.birth.text, "26/01/1978");
    EXPECT_EQ(p.birth.date, D(1978, 1, 26));
    EXPECT_EQ(p.lastConsultation.date, D(2003, 3, 9));
    EXPECT_EQ(p.lastPeriod.date, D(2002, 12, 10));
    EXPECT_EQ(p.conception.date, D(2002, 12, 24));
    EXPECT_EQ(p.due.date, D(2003, 9, 24));
    // amenorrhea keeps the saved SA text as it stands; amenorrheaWeeks is its number, read under
    // the decimal separator.
    EXPECT_EQ(p.amenorrhea, "12,5");
    EXPECT_EQ(p.amenorrheaWeeks, 12.5);
    EXPECT_FALSE(p.HasUnreadableDates());
    EXPECT_EQ(fr.UnreadableCount(), 0u);
    // Only name, birth, last period and conception are recalled; the two empty braces leave the
    // last two recall fields at their defaults.
    EXPECT_EQ(RecallOf(p), (PatientRecall{"Dupont", D(1978, 1, 26), D(2002, 12, 10), D(2002, 12, 24), {}, {}}));

    // The same file under American settings: 26/01/1978 is month 26, 10/12/2002 is 12 October (it reads, but
    // 09/03/2003 has a padded month, which M/d/yyyy never writes).
    const PatientIndex us(ReadHistoryText(file), American());
    const PatientRecord& q = us.Patient(0);
    // An unreadable date keeps its saved text, so it can still be shown as it was saved.
    EXPECT_TRUE(q.birth.Unreadable());
    EXPECT_EQ(q.birth.text, "26/01/1978");
    EXPECT_TRUE(q.lastConsultation.Unreadable());
    EXPECT_TRUE(q.HasUnreadableDates());
    // The count is of patients with any unreadable date: birth and last consultation both fail
    // here, and the count is 1.
    EXPECT_EQ(us.UnreadableCount(), 1u);
    EXPECT_EQ(q.amenorrheaWeeks, std::nullopt);  // "12,5" under a decimal point
    const PatientRecall recall = RecallOf(q);
    EXPECT_EQ(recall.name, "Dupont");
    EXPECT_EQ(recall.birthDate, std::nullopt);
}

TEST(PatientIndex, RecallsOnlyDatesThatReadAndFitTheFormsFields) {
    // Martin's birth 1/23/1980 reads only month-first. Petit has no birth key and an empty
    // Conception, and its last period holds a time rather than a date.
    const std::string file =
        "[Martin (1/23/1980)]\r\nR\xE8gles=31/02/2003\r\nConception= 01/01/1600 \r\n"
        "[Petit]\r\nR\xE8gles=00:00:00\r\nConception=\r\n";
    const PatientIndex index(ReadHistoryText(file), kFr);
    ASSERT_EQ(index.Size(), 2u);
    const PatientRecord& martin = index.Patient(0);
    EXPECT_EQ(martin.name, "Martin");
    EXPECT_TRUE(martin.birth.Unreadable());
    EXPECT_TRUE(martin.lastPeriod.Unreadable());  // 31 February
    // The spaces around the saved value are trimmed before the text is kept and read.
    EXPECT_EQ(martin.conception.text, "01/01/1600");
    EXPECT_EQ(martin.conception.date, D(1600, 1, 1));  // reads, but before the fields' first day
    // None of Martin's dates is recalled: two do not read, and the one that reads falls outside
    // the fields.
    EXPECT_EQ(RecallOf(martin), (PatientRecall{"Martin", std::nullopt, std::nullopt, std::nullopt, {}, {}}));
    const PatientRecord& petit = index.Patient(1);
    EXPECT_FALSE(petit.birth.Unreadable());  // not saved: nothing to read
    EXPECT_FALSE(petit.conception.Unreadable());
    EXPECT_FALSE(petit.lastConsultation.Unreadable());
    // "00:00:00" reads as 30 December 1899, and the recall keeps it, so the fields hold that day
    // but not 1 January 1600.
    EXPECT_EQ(RecallOf(petit), (PatientRecall{"Petit", std::nullopt, D(1899, 12, 30), std::nullopt, {}, {}}));
    // Only Martin counts: Petit's missing or empty values are not unreadable dates.
    EXPECT_EQ(index.UnreadableCount(), 1u);
}

TEST(PatientIndex, KeepsTheReadersStatusAndMessage) {
    // Contents the reader refused still build an index.
    const PatientIndex index(ReadHistoryText(std::string("\xFF\xFE", 2)), kFr);
    EXPECT_EQ(index.Status(), HistoryStatus::NotText);
    // The reader's message passes through unchanged, here the one about UTF-16.
    EXPECT_NE(index.Message().find("UTF-16"), std::string::npos);
    EXPECT_TRUE(index.Size() == 0);
    EXPECT_TRUE(index.Search("du").empty());
}

TEST(PatientIndex, ListsTheLatestConsultationFirstAndUndatedSectionsLast) {
    // The order is the latest consultation first. Ties go by folded name and then by file order,
    // and sections whose DATE is missing or does not read come last, by name.
    const PatientIndex index(ReadHistoryText(HistoryOf({
                                 {"Zoé", "01/02/2003"},
                                 {"Undated b", ""},
                                 {"Anne", "09/03/2003"},
                                 {"Unreadable", "2003-03-10"},
                                 {"émilie", "01/02/2003"},
                                 {"Bernard", "31/12/1999"},
                                 {"Undated a", "junk"},
                                 {"Emilie", "01/02/2003"},
                                 {"Claire", "10/03/2003"},
                             })),
                             kFr);
    EXPECT_EQ(AllNames(index), (std::vector<std::string>{
                                   "Claire",      // 10 March 2003
                                   "Anne",        // 9 March
                                   "émilie",      // 1 February: émilie and Emilie fold alike, file order
                                   "Emilie",      //
                                   "Zoé",         // 1 February, after "emilie"
                                   "Bernard",     // 1999
                                   "Undated a",   // no date that reads: by name
                                   "Undated b",   //
                                   "Unreadable",  //
                               }));
}

// One search case: the typed text, the names expected back in order, and a limit on how many are
// returned.
struct SearchRow {
    const char* label;
    const char* typed;
    std::vector<std::string> expected;
    // The default limit is the largest size_t, so only the rows that set one are cut short.
    std::size_t limit = std::numeric_limits<std::size_t>::max();
};

TEST(PatientIndex, FindsTheNamesWithAWordStartingWithTheTypedText) {
    // Consultation dates set the expected order: the list is by latest consultation.
    const PatientIndex index(ReadHistoryText(HistoryOf({
                                 {"Dupont", "01/03/2003"},
                                 {"Éloïse Martin", "02/03/2003"},
                                 {"Dupont-Martin", "03/03/2003"},
                                 {"Jeanne d'Arc", "04/03/2003"},
                                 {"Nguyễn Thi", "05/03/2003"},
                                 {"MARIE DUPONTEL", "06/03/2003"},
                                 {"Œdipe", "07/03/2003"},
                                 {"Anne-Élise N'Diaye", "08/03/2003"},
                                 {"Jean Dupont", "09/03/2003"},
                                 {"Martine", "10/03/2003"},
                             })),
                             kFr);
    // Search matches the folded typed text from the start of any word of a folded name, and a
    // match may run on over the following words. Results come latest consultation first and stop
    // at the limit.
    const SearchRow rows[] = {
        {"a word's start", "dup", {"Jean Dupont", "MARIE DUPONTEL", "Dupont-Martin", "Dupont"}},
        {"case does not count", "DUP", {"Jean Dupont", "MARIE DUPONTEL", "Dupont-Martin", "Dupont"}},
        {"accents typed or not", "elo", {"Éloïse Martin"}},
        {"accents typed on a plain name", "dùp", {"Jean Dupont", "MARIE DUPONTEL", "Dupont-Martin", "Dupont"}},
        {"an accented word inside a name", "elis", {"Anne-Élise N'Diaye"}},
        {"not inside a word", "pon", {}},
        {"not the end of a word", "ont", {}},
        {"second word", "mart", {"Martine", "Dupont-Martin", "Éloïse Martin"}},
        {"a whole word, then a space: the word is complete", "dupont ", {"Jean Dupont", "Dupont-Martin", "Dupont"}},
        {"a hyphen typed is a space", "dupont-m", {"Dupont-Martin"}},
        {"a space typed for the hyphen", "dupont m", {"Dupont-Martin"}},
        {"across words, in order only", "martin dup", {}},
        {"after an apostrophe", "arc", {"Jeanne d'Arc"}},
        {"with the apostrophe", "d'a", {"Jeanne d'Arc"}},
        {"apostrophe typed as a space", "n diaye", {"Anne-Élise N'Diaye"}},
        {"apostrophe left out is another word", "ndiaye", {}},
        {"ligature typed as two letters", "oed", {"Œdipe"}},
        {"ligature typed as itself", "œd", {"Œdipe"}},
        {"a character the file could not hold, typed as it was", "nguyễn", {"Nguyễn Thi"}},
        {"the same name typed without the accent: the file lost the letter", "nguyen", {}},
        {"leading spaces ignored", "  dup", {"Jean Dupont", "MARIE DUPONTEL", "Dupont-Martin", "Dupont"}},
        {"nothing matches", "zz", {}},
        {"at most the limit, latest first", "dup", {"Jean Dupont", "MARIE DUPONTEL"}, 2},
        {"a limit of zero", "dup", {}, 0},
        {"no letter finds everyone",
         " - ",
         {"Martine", "Jean Dupont", "Anne-Élise N'Diaye", "Œdipe", "MARIE DUPONTEL", "Nguyễn Thi", "Jeanne d'Arc",
          "Dupont-Martin", "Éloïse Martin", "Dupont"}},
    };
    for (const auto& r : rows) {
        // The index shows the name as saved, so "Nguyễn Thi" is expected as the file's "Nguy?n
        // Thi". Typing "nguyễn" still finds it, because the typed text folds the lost letter into
        // the same separator.
        std::vector<std::string> expected = r.expected;
        // The file holds "Nguy?n", which the index shows as saved.
        for (std::string& name : expected)
            if (name == "Nguyễn Thi") name = "Nguy?n Thi";
        // Each row searches the same index, so the only thing that changes between rows is the
        // typed text and the limit.
        EXPECT_EQ(Names(index, index.Search(r.typed, r.limit)), expected) << r.label;
    }
}

TEST(PatientIndex, AMatchNeverRunsOnIntoTheNextName) {
    // Folded names lie one after the other: "jean dupont " then "martin ".
    const PatientIndex index(ReadHistoryText(HistoryOf({{"Jean Dupont", "02/01/2003"}, {"Martin", "01/01/2003"}})),
                             kFr);
    // "dupont m" would run on into "martin " if folded names were searched as one text; a match
    // must stay within one name.
    EXPECT_EQ(Names(index, index.Search("dupont m")), std::vector<std::string>{});
    // A typed space after a whole word matches the space that ends "jean dupont ".
    EXPECT_EQ(Names(index, index.Search("dupont ")), std::vector<std::string>{"Jean Dupont"});
}

TEST(PatientIndex, ReadsTheAmenorrheaAsANumberUnderTheSettings) {
    const struct {
        const char* saved;
        const char* decimal;
        std::optional<double> expected;
    } rows[] = {
        {"12,5", ",", 12.5}, {"8", ",", 8.0},         {"-1096,5", ",", -1096.5},    {"12.5", ",", std::nullopt},
        {"12.5", ".", 12.5}, {"", ",", std::nullopt}, {"douze", ",", std::nullopt}, {"12,5 SA", ",", std::nullopt},
    };
    // Only a whole value written with the settings' decimal separator reads. A different
    // separator, empty text, words, or a unit after the number give no number, while a negative
    // value still reads.
    for (const auto& r : rows) {
        RegionalSettings settings = kFr;
        settings.decimalSeparator = r.decimal;
        // Each row builds its own one-section index under settings that differ only in the decimal
        // separator, with SA as the key the amenorrhea is read from.
        const PatientIndex index(ReadHistoryText(std::string("[A]\r\nSA=") + r.saved + "\r\n"), settings);
        EXPECT_EQ(index.Patient(0).amenorrheaWeeks, r.expected) << r.saved << " with " << r.decimal;
    }
}

}  // namespace

}  // namespace ovalune
