// The history read back from real files, as the real writer leaves them (the save's keys among them); the reader never
// writes.
#include <fcntl.h>
#include <gtest/gtest.h>
#include <sys/resource.h>
#include <sys/stat.h>
#include <unistd.h>

#include <filesystem>
#include <fstream>
#include <iostream>
#include <sstream>

#include "fakes/fixed_clock.h"
#include "fakes/memory_preferences.h"
#include "fakes/recording_printer.h"
#include "fakes/recording_viewer.h"
#include "fakes/scripted_message_boxes.h"
#include "file_bytes.h"
#include "patients/history_reader.h"
#include "patients/patient_index.h"
#include "platform/history_file_linux.h"
#include "platform/ini_profile_writer.h"
#include "records/records_commands.h"
#include "special_files.h"

namespace ovalune {

namespace fs = std::filesystem;

namespace {

class HistoryOnDisk : public ::testing::Test {
protected:
    void SetUp() override {
        char name[] = "/tmp/ovalune-reader-XXXXXX";
        m_dir = ::mkdtemp(name);
        m_path = m_dir / "HISTORIQUE.TXT";
    }
    void TearDown() override { fs::remove_all(m_dir); }
    void Save(const std::string& section, const std::vector<ProfileKeyValue>& keys) {
        ASSERT_TRUE(IniProfileWriter().StoreProfileValues(section, keys, m_path.string()).stored) << section;
    }
    fs::path m_dir, m_path;
};

TEST_F(HistoryOnDisk, ReadsBackTheRealWritersSavesAndLeavesTheFileAsItWas) {
    const std::vector<ProfileKeyValue> dupont = {{"DATE", "09/03/2003"},
                                                 {"AGE", "25 ans "},
                                                 {"Règles", "10/12/2002"},
                                                 {"Conception", "24/12/2002"},
                                                 {"Accouchement", "24/09/2003"},
                                                 {"Jours de grossesse", "75"},
                                                 {"SA", "12,5"}};
    Save("Dupont (26/01/1978)", dupont);
    Save("Éloïse N'Diaye (01/02/1990)", {{"DATE", "10/03/2003"}, {"Règles", "01/02/2003"}});
    Save("DUPONT (26/01/1978)", {{"age", "25 ans 1 mois"}});  // the same section, the file's spelling kept
    Save("a]b (26/01/1999)", {{"DATE", "v\r\n[X]\r\nY=1"}});

    ::chmod(m_path.c_str(), 0400);  // the reader needs no more than reading
    const std::string before = ReadBytes(m_path);
    struct stat statBefore {};
    ::stat(m_path.c_str(), &statBefore);

    const HistoryContents read = ReadHistoryFrom(OpenHistoryFile(m_path.string()));
    ASSERT_EQ(read.status, HistoryStatus::Read) << read.message;
    ASSERT_EQ(read.sections.size(), 3u);
    const HistorySection& d = read.sections[0];
    EXPECT_EQ(d.name, "Dupont");
    EXPECT_EQ(d.birthDateText, "26/01/1978");
    ASSERT_EQ(d.keys.size(), 7u);
    for (std::size_t k = 0; k < dupont.size(); ++k) {
        EXPECT_EQ(d.keys[k].name, dupont[k].key);
        EXPECT_EQ(d.keys[k].value, k == 1 ? "25 ans 1 mois" : dupont[k].value);
    }
    EXPECT_EQ(read.sections[1].name, "Éloïse N'Diaye");
    EXPECT_EQ(*read.sections[1].Value("règles"), "01/02/2003");
    EXPECT_EQ(read.sections[2].name, "a)b");
    EXPECT_EQ(*read.sections[2].Value("DATE"), "v  [X]  Y=1");

    // Read whole, then indexed; or indexed section by section as it is read: the same index.
    for (const PatientIndex& index :
         {PatientIndex(ReadHistoryFrom(OpenHistoryFile(m_path.string())), FrenchFranceSettings()),
          PatientIndex::Read(OpenHistoryFile(m_path.string()), FrenchFranceSettings())}) {
        ASSERT_EQ(index.Size(), 3u);
        EXPECT_EQ(index.Patient(0).name, "Éloïse N'Diaye");  // seen on 10 March, the latest
        EXPECT_EQ(index.Patient(1).name, "Dupont");
        EXPECT_EQ(index.Patient(1).lastPeriod.date, CalendarDate::FromYmd(2002, 12, 10));
        EXPECT_EQ(index.Patient(2).name, "a)b");  // its DATE does not read: last
        EXPECT_EQ(index.Search("diay").size(), 1u);
    }

    struct stat statAfter {};
    ::stat(m_path.c_str(), &statAfter);
    EXPECT_EQ(ReadBytes(m_path), before);
    EXPECT_EQ(statAfter.st_mtim.tv_sec, statBefore.st_mtim.tv_sec);
    EXPECT_EQ(statAfter.st_mtim.tv_nsec, statBefore.st_mtim.tv_nsec);
    EXPECT_EQ(statAfter.st_mode & 07777, 0400u);
    EXPECT_EQ(std::distance(fs::directory_iterator(m_dir), fs::directory_iterator()), 2);  // the history and its lock
}

// Dupont's consultation of 9 March 2003 as the form computes it: last period 10/12/2002, due 24/09/2003.
Consultation DupontOn9March2003() {
    const RegionalSettings fr = FrenchFranceSettings();
    Consultation c;
    c.patientName = "Dupont";
    c.referenceDate = CalendarDate::FromYmd(2003, 3, 9);
    c.birthDate = CalendarDate::FromYmd(1978, 1, 26);
    BirthDateChanged(c);
    c.lastPeriodDate = CalendarDate::FromYmd(2002, 12, 10);
    LastPeriodChanged(c, fr);
    return c;
}

// The section a save has always written (Windows-1252, CRLF): the seven keys, nothing of the facts.
const std::string kDupontSection =
    "[Dupont (26/01/1978)]\r\nDATE=09/03/2003\r\nAGE=25 ans 1 mois\r\nR\xE8gles=10/12/2002\r\n"
    "Conception=24/12/2002\r\nAccouchement=24/09/2003\r\nJours de grossesse=75\r\nSA=12,5\r\n";
// Another patient's section, which no save of Dupont touches.
const std::string kMartinSection = "[Martin (10/11/1981)]\r\nDATE=01/03/2003\r\nRh\xE9sus=positif\r\n";

// RecordsCommands::SaveConsultation through the real writer: a consultation without facts
// writes its section as before they existed, byte for byte; facts that differ from their
// defaults follow the other keys and read back; set back to the defaults, they are removed
// and the section is as before again; the other patient's section never changes.
TEST_F(HistoryOnDisk, TheSaveWritesThePatientsFactsOnlyWhenSetAndTheIndexReadsThemBack) {
    const RegionalSettings fr = FrenchFranceSettings();
    ScriptedMessageBoxes boxes;  // OK to every question
    RecordingViewer viewer;
    RecordingPrinter printer;
    IniProfileWriter writer;
    const FixedClock clock(CalendarDate::FromYmd(2003, 3, 9));
    const MemoryPreferences preferences;
    RecordsCommands commands(writer, boxes, viewer, printer, fr, clock, preferences);
    std::ofstream(m_path, std::ios::binary) << kMartinSection;

    Consultation dupont = DupontOn9March2003();
    commands.SaveConsultation(dupont, m_path.string());
    EXPECT_EQ(ReadBytes(m_path), kMartinSection + kDupontSection);

    dupont.facts = {Rhesus::Negative, ToxoplasmosisImmunity::NotImmune, true, Multiplicity::Twins,
                    CalendarDate::FromYmd(2003, 9, 20)};
    commands.SaveConsultation(dupont, m_path.string());
    EXPECT_EQ(ReadBytes(m_path),
              kMartinSection + kDupontSection +
                  "Rh\xE9sus=n\xE9gatif\r\nToxoplasmose=non immunis\xE9\x65\r\nParit\xE9=primipare\r\n"
                  "Grossesse=g\xE9mellaire\r\nNaissance de l'enfant=20/09/2003\r\n");
    const PatientIndex index = PatientIndex::Read(OpenHistoryFile(m_path.string()), fr);
    ASSERT_EQ(index.Size(), 2u);
    EXPECT_EQ(index.Patient(0).name, "Dupont");  // seen on 9 March, the latest
    EXPECT_EQ(RecallOf(index.Patient(0)).facts, dupont.facts);
    EXPECT_EQ(RecallOf(index.Patient(1)).facts.rhesus, Rhesus::Positive);

    // One fact set back: its key goes, the others stay in their place.
    dupont.facts.multiplicity = Multiplicity::Single;
    commands.SaveConsultation(dupont, m_path.string());
    EXPECT_EQ(ReadBytes(m_path),
              kMartinSection + kDupontSection +
                  "Rh\xE9sus=n\xE9gatif\r\nToxoplasmose=non immunis\xE9\x65\r\nParit\xE9=primipare\r\n"
                  "Naissance de l'enfant=20/09/2003\r\n");

    dupont.facts = {};
    commands.SaveConsultation(dupont, m_path.string());
    EXPECT_EQ(ReadBytes(m_path), kMartinSection + kDupontSection);
    EXPECT_EQ(RecallOf(PatientIndex::Read(OpenHistoryFile(m_path.string()), fr).Patient(0)).facts, PatientFacts{});
    for (const ShownBox& box : boxes.shown) EXPECT_NE(box.title, "Sauvegarde impossible") << box.text;
}

TEST_F(HistoryOnDisk, SaysWhatIsWrongWithAFileItCannotRead) {
    EXPECT_EQ(ReadHistoryFrom(OpenHistoryFile(m_path.string())).status, HistoryStatus::Missing);
    EXPECT_EQ(ReadHistoryFrom(OpenHistoryFile(m_path.string())).message,
              "Aucune consultation n'a encore été sauvegardée : l'historique sera créé à la première sauvegarde.");

    std::ofstream(m_path, std::ios::binary) << std::string("\xFF\xFE[\0A\0]\0", 8);
    const HistoryContents utf16 = ReadHistoryFrom(OpenHistoryFile(m_path.string()));
    EXPECT_EQ(utf16.status, HistoryStatus::NotText);
    EXPECT_FALSE(IniProfileWriter().StoreProfileValues("A", {{"k", "1"}}, m_path.string()).stored);  // refused by both

    // A NUL byte after whole sections: the sections already read are dropped. The writer
    // refuses the file too, for the same reason, and leaves it as it was.
    const std::string damagedBytes("[A]\r\nk=1\r\n[B]\r\nk=\0\r\n", 18);
    std::ofstream(m_path, std::ios::binary | std::ios::trunc) << damagedBytes;
    const PatientIndex damaged = PatientIndex::Read(OpenHistoryFile(m_path.string()), FrenchFranceSettings());
    EXPECT_EQ(damaged.Status(), HistoryStatus::NotText);
    EXPECT_EQ(damaged.Message(),
              "L'historique n'est pas un fichier texte : il contient des octets nuls (fichier binaire ou endommagé).");
    EXPECT_TRUE(damaged.Size() == 0);
    EXPECT_TRUE(damaged.Search("").empty());
    const StoreOutcome refused = IniProfileWriter().StoreProfileValues("A", {{"k", "2"}}, m_path.string());
    EXPECT_FALSE(refused.stored);
    EXPECT_EQ(refused.reason,
              "l'historique n'est pas un fichier texte : il contient des octets nuls (fichier binaire ou endommagé) ; "
              "il n'a pas été modifié");
    EXPECT_EQ(ReadBytes(m_path), damagedBytes);

    std::ofstream(m_path, std::ios::binary | std::ios::trunc).flush();
    EXPECT_EQ(ReadHistoryFrom(OpenHistoryFile(m_path.string())).status, HistoryStatus::Empty);

    fs::remove(m_path);
    fs::create_directory(m_path);
    const HistoryContents folder = ReadHistoryFrom(OpenHistoryFile(m_path.string()));
    EXPECT_EQ(folder.status, HistoryStatus::Unreadable);
    EXPECT_EQ(folder.message, "L'historique n'a pas pu être lu : le chemin désigne un dossier.");

    const HistoryContents throughAFile = ReadHistoryFrom(OpenHistoryFile((m_dir / "x").string() + "/HISTORIQUE.TXT"));
    EXPECT_EQ(throughAFile.status, HistoryStatus::Missing);
    std::ofstream(m_dir / "x") << "a file";
    EXPECT_EQ(ReadHistoryFrom(OpenHistoryFile((m_dir / "x").string() + "/HISTORIQUE.TXT")).message,
              "L'historique n'a pas pu être lu : le chemin passe par un fichier qui n'est pas un dossier.");
}

TEST_F(HistoryOnDisk, ANamedPipeOrADeviceIsRefusedAtOnceWithAReason) {
    special::ForEachSpecialFile(m_path, [&](const char* label) {
        SCOPED_TRACE(label);
        // In a child process that ends after 20 s, so that a reading blocked on the file fails the test.
        const int status = special::InChildWithin(20, [&] {
            const HistoryContents read = ReadHistoryFrom(OpenHistoryFile(m_path.string()));
            if (read.status != HistoryStatus::Unreadable) return 1;
            return read.message ==
                           "L'historique n'a pas pu être lu : ce n'est pas un fichier ordinaire (mais un tube "
                           "nommé ou un périphérique, par exemple)."
                       ? 0
                       : 2;
        });
        EXPECT_EQ(status, 0) << "1: another status; 2: another message; -1: still blocked after 20 s";
    });
}

TEST_F(HistoryOnDisk, AHugeFileOfNulBytesIsRefusedWithinBoundedMemory) {
    // 256 MiB of NUL bytes and no line end, sparse on disk: a reading that kept its line whole
    // would hold all of it. The reading runs in a child process, which measures its own peak
    // memory, and ends after 60 s at most.
    constexpr off_t kSize = off_t(256) << 20;
    ASSERT_TRUE(special::MakeSparseFile(m_path, kSize));
    const int status = special::InChildWithin(60, [&] {
        rusage before{}, after{};
        ::getrusage(RUSAGE_SELF, &before);
        const PatientIndex index = PatientIndex::Read(OpenHistoryFile(m_path.string()), FrenchFranceSettings());
        ::getrusage(RUSAGE_SELF, &after);
        if (index.Status() != HistoryStatus::NotText) return 1;
        return after.ru_maxrss - before.ru_maxrss < 64 * 1024 ? 0 : 3;  // KiB
    });
    EXPECT_EQ(status, 0) << "1: not refused as not a text; 3: its memory grew by 64 MiB or more; -1: still reading "
                            "after 60 s";
}

}  // namespace

}  // namespace ovalune
