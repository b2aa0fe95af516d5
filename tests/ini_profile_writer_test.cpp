// The real writer on real files: one atomic replacement per save, refusals, faults of the machine,
// rival writers, a neighbour rewriting the file, kills, permissions and leftovers.
#include "platform/ini_profile_writer.h"

#include <fcntl.h>
#include <grp.h>
#include <gtest/gtest.h>
#include <signal.h>
#include <sys/mount.h>
#include <sys/resource.h>
#include <sys/stat.h>
#include <sys/wait.h>
#include <unistd.h>

#include <atomic>
#include <chrono>
#include <cstring>
#include <filesystem>
#include <fstream>
#include <random>
#include <set>
#include <sstream>
#include <thread>

#include "file_bytes.h"
#include "history_format/history_messages.h"
#include "hostile_histories.h"
#include "profile/windows1252.h"
#include "sanitizers.h"
#include "special_files.h"

namespace ovalune {

namespace fs = std::filesystem;

namespace {

mode_t ModeOf(const fs::path& p) {
    struct stat st {};
    ::stat(p.c_str(), &st);
    return st.st_mode & 07777;
}

// Runs f in a child process and returns its exit status (f's result), or -1 if it died.
template <typename F>
int InChild(F f) {
    const pid_t pid = ::fork();
    if (pid == 0) _exit(f());
    int status = 0;
    ::waitpid(pid, &status, 0);
    return WIFEXITED(status) ? WEXITSTATUS(status) : -1;
}

// A child process that spins until it is killed: load for the machine's cores.
pid_t BusyLoop() {
    const pid_t pid = ::fork();
    if (pid == 0) {
        volatile unsigned long spin = 0;
        for (;;) spin = spin + 1;
    }
    return pid;
}

void KillAndReap(pid_t pid) {
    ::kill(pid, SIGKILL);
    ::waitpid(pid, nullptr, 0);
}

// Holds an exclusive byte-range lock on a file, as another computer's save would.
class RivalLock {
public:
    explicit RivalLock(const fs::path& lockFile) : m_fd(::open(lockFile.c_str(), O_RDWR | O_CREAT, 0600)) {
        struct flock whole {};
        whole.l_type = F_WRLCK;
        whole.l_whence = SEEK_SET;
        m_locked = ::fcntl(m_fd, F_OFD_SETLK, &whole) == 0;
    }
    ~RivalLock() { ::close(m_fd); }
    bool Locked() const { return m_locked; }

private:
    int m_fd;
    bool m_locked = false;
};

// Waits (up to 10 s) until some process is queued for a lock on the file, as the
// kernel lists it in /proc/locks ("->" before a waiter's entry, the file as
// major:minor:inode).
bool SomeoneWaitsForALockOn(const fs::path& file) {
    struct stat st {};
    if (::stat(file.c_str(), &st) != 0) return false;
    const std::string inode = ":" + std::to_string(st.st_ino);
    for (int waited = 0; waited < 10000; ++waited) {
        std::ifstream locks("/proc/locks");
        for (std::string line; std::getline(locks, line);) {
            std::istringstream fields(line);
            std::string field;
            bool waiting = false;
            while (fields >> field) {
                if (field == "->") waiting = true;
                if (waiting && field.size() > inode.size() && field.ends_with(inode)) return true;
            }
        }
        ::usleep(1000);
    }
    return false;
}

const std::vector<std::string> kKeys = {"DATE", "AGE", "Règles", "Conception", "Accouchement", "Jours de grossesse",
                                        "SA"};
const char* const kKeysInFile[] = {"DATE", "AGE", "R\xE8gles", "Conception", "Accouchement", "Jours de grossesse",
                                   "SA"};

// The seven keys of a save, each holding the given value.
std::vector<ProfileKeyValue> SevenKeys(const std::string& value) {
    std::vector<ProfileKeyValue> keys;
    for (const std::string& k : kKeys) keys.push_back({k, value});
    return keys;
}

// The section a save of SevenKeys(value) leaves in the file.
std::string SevenKeysSection(const std::string& section, const std::string& value) {
    std::string text = "[" + section + "]\r\n";
    for (const char* k : kKeysInFile) text += std::string(k) + "=" + value + "\r\n";
    return text;
}

// True when the file is made of whole sections only: every header followed by the
// seven keys of a save, in order, and nothing else.
bool WholeSections(const std::string& file) {
    std::istringstream lines(file);
    std::string line;
    int keysExpected = 0;
    while (std::getline(lines, line)) {
        if (line.empty() || line.back() != '\r') return false;
        line.pop_back();
        if (keysExpected == 0) {
            if (line.empty() || line.front() != '[' || line.back() != ']') return false;
            keysExpected = 7;
            continue;
        }
        if (line.rfind(std::string(kKeysInFile[7 - keysExpected]) + "=", 0) != 0) return false;
        --keysExpected;
    }
    return keysExpected == 0;
}

class WriterOnDisk : public ::testing::Test {
protected:
    void SetUp() override {
        char name[] = "/tmp/ovalune-writer-XXXXXX";
        m_dir = ::mkdtemp(name);
        m_path = m_dir / "HISTORIQUE.TXT";
    }
    void TearDown() override {
        std::error_code ec;
        fs::permissions(m_dir, fs::perms::owner_all, fs::perm_options::add, ec);
        fs::remove_all(m_dir, ec);
    }
    StoreOutcome Store(const std::string& section, const std::vector<ProfileKeyValue>& keys) {
        return m_writer.StoreProfileValues(section, keys, m_path.string());
    }
    // Every name in the folder.
    std::set<std::string> Entries() const {
        std::set<std::string> names;
        for (const auto& e : fs::directory_iterator(m_dir)) names.insert(e.path().filename().string());
        return names;
    }
    const std::set<std::string> kHistoryAndLock{"HISTORIQUE.TXT", "HISTORIQUE.TXT.lock"};
    const std::set<std::string> kHistoryOnly{"HISTORIQUE.TXT"};

    fs::path m_dir, m_path;
    IniProfileWriter m_writer;
};

TEST_F(WriterOnDisk, CreatesThenUpdatesTheFileKeepingTheFilesSpellingAndLeavesNoTemporaryFile) {
    ASSERT_TRUE(Store("Dupont (26/01/1978)", {{"DATE", "09/03/2003"}, {"AGE", "25 ans "}}).stored);
    ASSERT_TRUE(Store("Martin (01/02/1980)", {{"DATE", "09/03/2003"}}).stored);
    ASSERT_TRUE(Store("DUPONT (26/01/1978)", {{"age", "25 ans 2 mois"}, {"SA", "12,5"}}).stored);
    EXPECT_EQ(ReadBytes(m_path),
              "[Dupont (26/01/1978)]\r\nDATE=09/03/2003\r\nAGE=25 ans 2 mois\r\nSA=12,5\r\n"
              "[Martin (01/02/1980)]\r\nDATE=09/03/2003\r\n");
    EXPECT_EQ(Entries(), kHistoryAndLock);
}

TEST_F(WriterOnDisk, ANewHistoryIsPrivateWhateverTheUmaskAndAnOldOneKeepsItsMode) {
    const mode_t before = ::umask(0);  // the most open umask: the file must still be private
    ASSERT_TRUE(Store("A", {{"k", "1"}}).stored);
    EXPECT_EQ(::umask(before), 0u) << "the writer changed the process umask";
    EXPECT_EQ(ModeOf(m_path), 0600u);
    EXPECT_EQ(ModeOf(m_dir / "HISTORIQUE.TXT.lock"), 0600u);

    ::chmod(m_path.c_str(), 0660);  // shared with a group by the practice
    ASSERT_TRUE(Store("A", {{"k", "2"}}).stored);
    EXPECT_EQ(ModeOf(m_path), 0660u);
}

TEST_F(WriterOnDisk, AHistorySharedWithAGroupStaysInItsGroupWhenAnotherMemberSaves) {
    if (::geteuid() != 0) GTEST_SKIP() << "needs root to stage two accounts and a group";
    constexpr gid_t kPractice = 4242;  // the practice's group
    constexpr uid_t kFirst = 4243, kSecond = 4244;
    WriteBytes(m_path, "[A]\r\nk=1\r\n");
    ASSERT_EQ(::chown(m_path.c_str(), kFirst, kPractice), 0);
    ASSERT_EQ(::chmod(m_path.c_str(), 0660), 0);
    ASSERT_EQ(::chown(m_dir.c_str(), 0, kPractice), 0);
    ASSERT_EQ(::chmod(m_dir.c_str(), 0770), 0);  // no setgid bit: a new file would take the saver's group
    const int status = InChild([&] {
        const gid_t groups[] = {kPractice};
        if (::setgroups(1, groups) != 0 || ::setgid(kSecond) != 0 || ::setuid(kSecond) != 0) return 3;
        return IniProfileWriter().StoreProfileValues("A", {{"k", "2"}}, m_path.string()).stored ? 0 : 1;
    });
    ASSERT_EQ(status, 0);
    struct stat st {};
    ::stat(m_path.c_str(), &st);
    EXPECT_EQ(st.st_gid, kPractice);
    EXPECT_EQ(st.st_mode & 07777, 0660u);
    EXPECT_EQ(ReadBytes(m_path), "[A]\r\nk=2\r\n");
    ::stat((m_dir / "HISTORIQUE.TXT.lock").c_str(), &st);  // the first account can take the lock too
    EXPECT_EQ(st.st_gid, kPractice);
    EXPECT_EQ(st.st_mode & 07777, 0660u);
}

TEST_F(WriterOnDisk, KeepsPermissionBitsAndWritesThroughASymbolicLink) {
    const fs::path real = m_dir / "real.txt";
    WriteBytes(real, "[A]\nk=1\n");
    ::chmod(real.c_str(), 0640);
    fs::create_symlink("real.txt", m_path);
    ASSERT_TRUE(Store("A", {{"k", "2"}}).stored);
    EXPECT_TRUE(fs::is_symlink(m_path));
    EXPECT_EQ(ReadBytes(real), "[A]\nk=2\n");
    EXPECT_EQ(ModeOf(real), 0640u);
}

TEST_F(WriterOnDisk, RefusesReadOnlyAndUtf16FilesAndRefusedKeysAndLeavesTheFileAsItWas) {
    const std::string before = "[A]\r\nk=1\r\n";
    WriteBytes(m_path, before);
    ::chmod(m_path.c_str(), 0444);
    StoreOutcome outcome = Store("A", {{"k", "2"}});
    EXPECT_FALSE(outcome.stored);
    EXPECT_EQ(outcome.reason, "le fichier est en lecture seule");
    EXPECT_EQ(ReadBytes(m_path), before);

    ::chmod(m_path.c_str(), 0644);
    outcome = Store("A", {{"k", "2"}, {"[j", "3"}});  // all or nothing: the good key is not stored either
    EXPECT_FALSE(outcome.stored);
    EXPECT_EQ(outcome.reason, "un nom de clé ne peut pas commencer par « [ » ni par « ; »");
    EXPECT_EQ(ReadBytes(m_path), before);

    const std::string utf16("\xFF\xFE[\0A\0]\0", 8);
    WriteBytes(m_path, utf16);
    outcome = Store("A", {{"k", "2"}});
    EXPECT_FALSE(outcome.stored);
    EXPECT_NE(outcome.reason.find("UTF-16"), std::string::npos);
    EXPECT_EQ(ReadBytes(m_path), utf16);
}

TEST_F(WriterOnDisk, AReadOnlyFolderIsReportedAndTheFileKept) {
    const std::string before = "[A]\r\nk=1\r\n";
    WriteBytes(m_path, before);
    ::chmod(m_path.c_str(), 0666);
    ::chmod(m_dir.c_str(), 0555);
    // Root writes anywhere, so the store runs as an ordinary user when the tests run as root.
    const int status = InChild([&] {
        if (::geteuid() == 0 && (::setgid(65534) != 0 || ::setuid(65534) != 0)) return 3;
        const StoreOutcome o = IniProfileWriter().StoreProfileValues("A", {{"k", "2"}}, m_path.string());
        return o.stored ? 1 : (o.reason == "accès refusé" ? 0 : 2);
    });
    EXPECT_EQ(status, 0);
    EXPECT_EQ(ReadBytes(m_path), before);
}

TEST_F(WriterOnDisk, AWriteThatRunsOutOfRoomLeavesTheOldFileByteIdentical) {
    // A file-size limit makes the write fail midway as a full disk does, without root.
    std::string before = "[A]\r\n";
    for (int i = 0; i < 2000; ++i) before += "k" + std::to_string(i) + "=value\r\n";
    WriteBytes(m_path, before);
    const int status = InChild([&] {
        ::signal(SIGXFSZ, SIG_IGN);
        const rlimit limit{8192, 8192};
        ::setrlimit(RLIMIT_FSIZE, &limit);
        const StoreOutcome o = IniProfileWriter().StoreProfileValues("A", {{"k0", "changed"}}, m_path.string());
        return o.stored ? 1 : (o.reason == "le fichier dépasse la taille permise" ? 0 : 2);
    });
    EXPECT_EQ(status, 0);
    EXPECT_EQ(ReadBytes(m_path), before);
    EXPECT_EQ(Entries(), kHistoryOnly);  // nothing new: no temporary file, nor the lock file the save made
}

TEST_F(WriterOnDisk, AFullDiskLeavesTheOldFileByteIdentical) {
    const fs::path mountPoint = m_dir / "small";
    fs::create_directory(mountPoint);
    if (::mount("tmpfs", mountPoint.c_str(), "tmpfs", 0, "size=64k") != 0)
        GTEST_SKIP() << "no tmpfs can be mounted here (needs root and CAP_SYS_ADMIN): " << std::strerror(errno);
    const fs::path history = mountPoint / "HISTORIQUE.TXT";
    std::string before = "[A]\r\n";
    while (before.size() < 40 * 1024) before += "key" + std::to_string(before.size()) + "=value\r\n";
    WriteBytes(history, before);
    const StoreOutcome o = m_writer.StoreProfileValues("A", {{"new", "value"}}, history.string());
    const std::string after = ReadBytes(history);
    std::set<std::string> left;
    for (const auto& e : fs::directory_iterator(mountPoint)) left.insert(e.path().filename().string());
    ::umount(mountPoint.c_str());
    EXPECT_FALSE(o.stored);
    EXPECT_EQ(o.reason, "le disque est plein");
    EXPECT_EQ(after, before);
    EXPECT_EQ(left, kHistoryOnly);  // nothing new: no temporary file, nor the lock file the save made
}

TEST_F(WriterOnDisk, WaitsForARivalLockThenGivesUpWithAReasonAndWritesNothing) {
    {
        const RivalLock rival(m_dir / "HISTORIQUE.TXT.lock");
        ASSERT_TRUE(rival.Locked());
        const StoreOutcome o =
            IniProfileWriter(std::chrono::milliseconds(200)).StoreProfileValues("A", {{"k", "1"}}, m_path.string());
        EXPECT_FALSE(o.stored);
        EXPECT_EQ(o.reason,
                  "l'historique est occupé par un autre poste ou un autre programme depuis plus d'une seconde");
        EXPECT_FALSE(fs::exists(m_path));
    }
    // The save that gave up leaves no trace in the queue: the next one gets the lock.
    EXPECT_TRUE(Store("A", {{"k", "1"}}).stored);
}

TEST_F(WriterOnDisk, ALockFileReplacedDuringTheWaitIsLockedAgainBeforeWriting) {
    const fs::path lockFile = m_dir / "HISTORIQUE.TXT.lock";
    // The saver is forked before any rival lock exists, so it shares none of their open files.
    int go[2];
    ASSERT_EQ(::pipe(go), 0);
    const pid_t saver = ::fork();
    if (saver == 0) {
        char start;
        (void)!::read(go[0], &start, 1);
        _exit(IniProfileWriter(std::chrono::seconds(20)).StoreProfileValues("A", {{"k", "1"}}, m_path.string()).stored
                  ? 0
                  : 1);
    }
    auto first = std::make_unique<RivalLock>(lockFile);
    ASSERT_TRUE(first->Locked());
    ASSERT_EQ(::write(go[1], "g", 1), 1);
    ASSERT_TRUE(SomeoneWaitsForALockOn(lockFile)) << "the saver never queued for the lock";
    fs::remove(lockFile);
    const auto second = std::make_unique<RivalLock>(lockFile);  // a new lock file, held by another computer
    ASSERT_TRUE(second->Locked());
    first.reset();  // the saver gets the old file's lock, which guards nothing any more
    EXPECT_TRUE(SomeoneWaitsForALockOn(lockFile)) << "the saver did not queue again for the new lock file";
    EXPECT_FALSE(fs::exists(m_path)) << "saved while another program held the lock file at the path";
    KillAndReap(saver);
    ::close(go[0]);
    ::close(go[1]);
}

TEST_F(WriterOnDisk, RemovesTheTemporaryFilesThatInterruptedSavesLeft) {
    WriteBytes(m_dir / "HISTORIQUE.TXT.tmp", "[half");
    WriteBytes(m_dir / ".HISTORIQUE.TXT.a1B2c3", "[old copy]");  // as earlier versions named theirs
    WriteBytes(m_dir / ".HISTORIQUE.TXT.notes", "kept");         // not a temporary file's name
    WriteBytes(m_dir / "AUTRE.TXT", "kept");
    ASSERT_TRUE(Store("A", {{"k", "1"}}).stored);
    EXPECT_EQ(Entries(),
              (std::set<std::string>{"HISTORIQUE.TXT", "HISTORIQUE.TXT.lock", ".HISTORIQUE.TXT.notes", "AUTRE.TXT"}));
}

TEST_F(WriterOnDisk, ANeighbourRewritingTheFileInPlaceNeverCrashesASaveNorTearsTheFile) {
    // Another program saves its own copy of the history over and over, in place (truncate,
    // then one write of whole sections), as an editor or a sync tool does, two hundred times
    // a second.
    std::string neighbourCopy;
    for (int i = 0; i < 15; ++i)
        neighbourCopy += SevenKeysSection("Voisine " + std::to_string(i) + " (01/01/1990)", "v");
    ASSERT_LT(neighbourCopy.size(), 4096u);  // one page: readers see it whole or empty, never torn
    WriteBytes(m_path, neighbourCopy);
    const pid_t neighbour = ::fork();
    if (neighbour == 0)
        for (;;) {
            const int fd = ::open(m_path.c_str(), O_WRONLY | O_TRUNC);
            if (fd >= 0) {
                (void)!::write(fd, neighbourCopy.data(), neighbourCopy.size());
                ::close(fd);
            }
            ::usleep(5000);
        }

    // The saves run in a child, so that a crash shows as a death instead of ending the test.
    const int status = InChild([&] {
        IniProfileWriter writer;
        for (int save = 0; save < Rounds(200); ++save) {
            const StoreOutcome o =
                writer.StoreProfileValues("Dupont (26/01/1978)", SevenKeys(std::to_string(save)), m_path.string());
            if (!o.stored && o.reason.empty()) return 2;      // neither complete nor reported
            if (!WholeSections(ReadBytes(m_path))) return 3;  // a torn section
        }
        return 0;
    });
    KillAndReap(neighbour);
    EXPECT_EQ(status, 0) << "-1: the saving process died; 2: a failure without a reason; 3: a torn file";
    EXPECT_TRUE(WholeSections(ReadBytes(m_path)));
}

TEST_F(WriterOnDisk, ASectionAnotherProgramAddsDuringASaveIsKeptNotOverwritten) {
    // A long history, so that copying it takes a while, and another program that does
    // not lock adds a section while the save copies: the save starts again from that
    // version instead of renaming an older copy over it.
    std::string history;
    for (int i = 0; history.size() < (30u << 20); ++i)
        history += SevenKeysSection("Patiente " + std::to_string(i) + " (01/01/1990)", "v");
    WriteBytes(m_path, history);
    const pid_t saver = ::fork();
    if (saver == 0)
        _exit(IniProfileWriter().StoreProfileValues("Dupont (26/01/1978)", SevenKeys("x"), m_path.string()).stored ? 0
                                                                                                                   : 1);
    const fs::path temporary = m_dir / "HISTORIQUE.TXT.tmp";
    for (int waited = 0; !fs::exists(temporary) && waited < 200000; ++waited) ::usleep(50);  // up to 10 s
    const std::string added = SevenKeysSection("Voisine (02/02/1992)", "n");
    const int fd = ::open(m_path.c_str(), O_WRONLY | O_APPEND);
    ASSERT_EQ(::write(fd, added.data(), added.size()), ssize_t(added.size()));
    ::close(fd);
    int status = 0;
    ::waitpid(saver, &status, 0);
    ASSERT_TRUE(WIFEXITED(status) && WEXITSTATUS(status) == 0);
    const std::string file = ReadBytes(m_path);
    EXPECT_NE(file.find(added), std::string::npos) << "the other program's section was lost";
    EXPECT_NE(file.find(SevenKeysSection("Dupont (26/01/1978)", "x")), std::string::npos);
    EXPECT_TRUE(WholeSections(file));
}

TEST_F(WriterOnDisk, AHistoryShortenedByAnotherProgramDuringASaveIsSavedIntoAfresh) {
    // The same, but the other program rewrites the history shorter, in place, while the
    // save copies it: the copy finds the file ending early and starts again from it.
    std::string history;
    for (int i = 0; history.size() < (30u << 20); ++i)
        history += SevenKeysSection("Patiente " + std::to_string(i) + " (01/01/1990)", "v");
    WriteBytes(m_path, history);
    const pid_t saver = ::fork();
    if (saver == 0) {
        const StoreOutcome o =
            IniProfileWriter().StoreProfileValues("Dupont (26/01/1978)", SevenKeys("x"), m_path.string());
        if (!o.stored) std::fprintf(stderr, "%s\n", o.reason.c_str());
        _exit(o.stored ? 0 : 1);
    }
    const fs::path temporary = m_dir / "HISTORIQUE.TXT.tmp";
    for (int waited = 0; !fs::exists(temporary) && waited < 200000; ++waited) ::usleep(50);  // up to 10 s
    const std::string shorter = SevenKeysSection("Voisine (02/02/1992)", "n");
    const int fd = ::open(m_path.c_str(), O_WRONLY | O_TRUNC);
    ASSERT_EQ(::write(fd, shorter.data(), shorter.size()), ssize_t(shorter.size()));
    ::close(fd);
    int status = 0;
    ::waitpid(saver, &status, 0);
    ASSERT_TRUE(WIFEXITED(status) && WEXITSTATUS(status) == 0) << "the save failed instead of starting again";
    EXPECT_EQ(ReadBytes(m_path), shorter + SevenKeysSection("Dupont (26/01/1978)", "x"));
}

TEST_F(WriterOnDisk, EightProcessesSavingAtOnceOnABusyMachineLoseNothing) {
    constexpr int kWriters = 8, kSaves = Rounds(200);
    std::vector<pid_t> load;
    for (int i = 0; i < 3; ++i) load.push_back(BusyLoop());
    std::vector<pid_t> writers;
    for (int w = 0; w < kWriters; ++w) {
        const pid_t pid = ::fork();
        if (pid == 0) {
            IniProfileWriter writer;
            for (int p = 0; p < kSaves; ++p) {
                const std::string section = "Patiente " + std::to_string(w) + "-" + std::to_string(p) + " (01/01/1990)";
                if (!writer.StoreProfileValues(section, SevenKeys(std::to_string(w * 1000 + p)), m_path.string())
                         .stored)
                    _exit(1);
            }
            _exit(0);
        }
        writers.push_back(pid);
    }
    int failedWriters = 0;
    for (const pid_t pid : writers) {
        int status = 0;
        ::waitpid(pid, &status, 0);
        if (!WIFEXITED(status) || WEXITSTATUS(status) != 0) ++failedWriters;
    }
    for (const pid_t pid : load) KillAndReap(pid);
    EXPECT_EQ(failedWriters, 0);

    const std::string file = ReadBytes(m_path);
    int lost = 0;
    for (int w = 0; w < kWriters; ++w)
        for (int p = 0; p < kSaves; ++p) {
            const std::string section = "Patiente " + std::to_string(w) + "-" + std::to_string(p) + " (01/01/1990)";
            if (file.find(SevenKeysSection(section, std::to_string(w * 1000 + p))) == std::string::npos) ++lost;
        }
    EXPECT_EQ(lost, 0);
    EXPECT_TRUE(WholeSections(file));
    EXPECT_EQ(Entries(), kHistoryAndLock);
}

TEST_F(WriterOnDisk, AWriterKilledAtAnyMomentLeavesTheStateBeforeOrAfterAndTheNextSaveTidiesUp) {
    // Every state the file may be in: before the first save, and after each one.
    constexpr int kSaves = 20;
    const auto save = [](IniProfileWriter& writer, int i, const std::string& path) {
        return writer.StoreProfileValues("Patiente " + std::to_string(i % 5) + " (01/01/1990)",
                                         SevenKeys(std::string(500, 'x') + std::to_string(i)), path);
    };
    std::set<std::string> states{""};
    {
        const fs::path replay = m_dir / "replay" / "HISTORIQUE.TXT";
        fs::create_directory(replay.parent_path());
        IniProfileWriter writer;
        for (int i = 0; i < kSaves; ++i) {
            ASSERT_TRUE(save(writer, i, replay.string()).stored);
            states.insert(ReadBytes(replay));
        }
        fs::remove_all(replay.parent_path());
    }
    std::mt19937 random(12345);
    for (int kill = 0; kill < Rounds(100); ++kill) {
        fs::remove(m_path);
        const pid_t pid = ::fork();
        if (pid == 0) {
            IniProfileWriter writer;
            for (int i = 0; i < kSaves; ++i) save(writer, i, m_path.string());
            _exit(0);
        }
        ::usleep(std::uniform_int_distribution<useconds_t>(0, 20000)(random));
        KillAndReap(pid);
        const std::string now = fs::exists(m_path) ? ReadBytes(m_path) : "";
        ASSERT_TRUE(states.count(now)) << "kill " << kill << ": a state no whole save produced, " << now.size()
                                       << " bytes";
    }
    ASSERT_TRUE(Store("Patiente 9 (01/01/1990)", SevenKeys("apres")).stored);
    EXPECT_EQ(Entries(), kHistoryAndLock);
}

// ---- Another program saving in place, files that hold no history, NUL bytes.

// Sections of patients, each with the seven keys holding the given value.
std::string Patients(int first, int count, const std::string& value) {
    std::string text;
    for (int i = first; i < first + count; ++i)
        text += SevenKeysSection("Patiente " + std::to_string(i) + " (01/01/1990)", value);
    return text;
}

// The file's headers, and the value of each section's first key, one section a line.
std::string Outline(const std::string& file) {
    std::string outline;
    for (std::size_t at = file.find('['); at != std::string::npos; at = file.find("\n[", at + 1)) {
        const std::size_t header = file[at] == '[' ? at : at + 1;
        const std::size_t value = file.find('=', header);
        outline += file.substr(header, file.find(']', header) + 1 - header) + " " +
                   file.substr(value + 1, file.find('\r', value) - value - 1) + "\n";
    }
    return outline;
}

// When an editor that saves in place writes, having emptied the file (open with O_TRUNC).
enum class EditorWrites {
    AfterTheSavesRename,   // once the save's file has replaced the one it holds open
    WhileTheSaveWrites,    // once the save, having read the emptied file, writes its temporary file
    AfterATenthOfASecond,  // as a slow script would
};

// The editor, in a child process: empties the file, says so through the pipe, waits for its
// moment (10 s at most: then it ends with 3), writes its version through the descriptor it
// opened and ends with 0.
pid_t EditorInPlace(const fs::path& path, const std::string& version, EditorWrites when, int truncated) {
    struct stat original {};
    ::stat(path.c_str(), &original);
    const pid_t pid = ::fork();
    if (pid != 0) return pid;
    const int fd = ::open(path.c_str(), O_WRONLY | O_TRUNC);
    if (fd < 0 || ::write(truncated, "t", 1) != 1) _exit(2);
    const fs::path temporary = path.parent_path() / "HISTORIQUE.TXT.tmp";
    const auto replaced = [&] {
        struct stat now {};
        return ::stat(path.c_str(), &now) == 0 && now.st_ino != original.st_ino;
    };
    const auto start = std::chrono::steady_clock::now();
    for (bool ready = false; !ready;) {
        const auto waited = std::chrono::steady_clock::now() - start;
        if (waited > std::chrono::seconds(10)) _exit(3);
        switch (when) {
        case EditorWrites::AfterTheSavesRename:
            ready = replaced();
            break;
        case EditorWrites::WhileTheSaveWrites:
            ready = fs::exists(temporary) || replaced();
            break;
        case EditorWrites::AfterATenthOfASecond:
            ready = waited >= std::chrono::milliseconds(100);
            break;
        }
        if (!ready) ::usleep(50);
    }
    const bool written = ::write(fd, version.data(), version.size()) == ssize_t(version.size());
    _exit(::close(fd) == 0 && written ? 0 : 2);
}

TEST_F(WriterOnDisk, AnEditorSavingInPlaceAroundASaveLosesNoPatient) {
    // The editor empties the history and writes its own version back a moment later; a save
    // comes in between and reads the emptied file. The editor's version must be kept, with
    // the save's keys set in it: the section of the patient saved, moved by the editor into
    // the middle of its version, or added at its end when the editor left it out.
    const std::string dupont = "Dupont (26/01/1978)";
    const struct {
        const char* label;
        EditorWrites when;
    } moments[] = {
        {"the editor writes once the save's file has replaced the history", EditorWrites::AfterTheSavesRename},
        {"the editor writes while the save writes its temporary file", EditorWrites::WhileTheSaveWrites},
        {"the editor writes a tenth of a second after emptying the file", EditorWrites::AfterATenthOfASecond},
    };
    for (const auto& moment : moments)
        for (const bool editorKeepsTheSection : {true, false}) {
            SCOPED_TRACE(std::string(moment.label) +
                         (editorKeepsTheSection ? ", with the saved section" : ", without the saved section"));
            WriteBytes(m_path, Patients(0, 100, "v") + SevenKeysSection(dupont, "avant"));
            const std::string middle = editorKeepsTheSection ? SevenKeysSection(dupont, "avant") : "";
            const std::string version = Patients(0, 50, "e") + middle + Patients(50, 50, "e");
            const std::string expected =
                editorKeepsTheSection ? Patients(0, 50, "e") + SevenKeysSection(dupont, "apres") + Patients(50, 50, "e")
                                      : version + SevenKeysSection(dupont, "apres");
            int truncated[2];
            ASSERT_EQ(::pipe(truncated), 0);
            const pid_t editor = EditorInPlace(m_path, version, moment.when, truncated[1]);
            char byte;
            ASSERT_EQ(::read(truncated[0], &byte, 1), 1);  // the file is empty now
            const StoreOutcome o = Store(dupont, SevenKeys("apres"));
            int status = 0;
            ::waitpid(editor, &status, 0);
            ::close(truncated[0]);
            ::close(truncated[1]);
            ASSERT_TRUE(WIFEXITED(status) && WEXITSTATUS(status) == 0)
                << "the editor failed (2) or its moment never came (3): " << status;
            EXPECT_TRUE(o.stored) << o.reason;
            const std::string file = ReadBytes(m_path);
            EXPECT_TRUE(file == expected) << Outline(file) << "\nexpected:\n" << Outline(expected);
            EXPECT_EQ(Entries(), kHistoryAndLock);
        }
}

TEST_F(WriterOnDisk, AnEditorRewritingInPlaceOnABusyMachineNeverLosesAPatientOfItsVersion) {
    // Many rounds of an editor that empties the file, pauses up to 2 ms and writes its version,
    // with a save at a random moment around it. Whatever the order, every section of the
    // editor's version stays; the save's section is there or not, as the order had it.
    std::vector<pid_t> load;
    for (int i = 0; i < 2; ++i) load.push_back(BusyLoop());
    const std::string version = Patients(0, 100, "e");
    std::mt19937 random(20030309);
    int lostRounds = 0, failedSaves = 0;
    const int rounds = Rounds(100);
    for (int round = 0; round < rounds; ++round) {
        WriteBytes(m_path, Patients(0, 100, "v"));
        const auto upTo = [&random](useconds_t most) {
            return std::uniform_int_distribution<useconds_t>(0, most)(random);
        };
        const useconds_t editorStart = upTo(3000), editorPause = upTo(2000), saveDelay = upTo(2000);
        const pid_t editor = ::fork();
        if (editor == 0) {
            ::usleep(editorStart);
            const int fd = ::open(m_path.c_str(), O_WRONLY | O_TRUNC);
            ::usleep(editorPause);
            const bool written = fd >= 0 && ::write(fd, version.data(), version.size()) == ssize_t(version.size());
            _exit(written && ::close(fd) == 0 ? 0 : 2);
        }
        ::usleep(saveDelay);
        const std::string value = "r" + std::to_string(round);
        if (!Store("Dupont (26/01/1978)", SevenKeys(value)).stored) ++failedSaves;
        ::waitpid(editor, nullptr, 0);
        const std::string file = ReadBytes(m_path);
        if (file.find(version) == std::string::npos || !WholeSections(file)) ++lostRounds;
    }
    for (const pid_t pid : load) KillAndReap(pid);
    EXPECT_EQ(lostRounds, 0) << "of " << rounds << " rounds";
    EXPECT_EQ(failedSaves, 0);
}

TEST_F(WriterOnDisk, RefusesANamedPipeOrADeviceAtOncePutsNoLockBesideItAndLeavesTheLockFree) {
    ASSERT_TRUE(Store("A", {{"k", "1"}}).stored);  // a history and its lock file, as a save leaves them
    const fs::path lockFile = m_dir / "HISTORIQUE.TXT.lock";
    special::ForEachSpecialFile(m_path, [&](const char* label) {
        SCOPED_TRACE(label);
        // In a child process that ends after 20 s, so that a save blocked on the file fails the test.
        const int status = special::InChildWithin(20, [&] {
            const StoreOutcome o =
                IniProfileWriter(std::chrono::seconds(5)).StoreProfileValues("A", {{"k", "2"}}, m_path.string());
            return o.stored ? 1 : (o.reason == "l'historique n'est pas un fichier ordinaire" ? 0 : 2);
        });
        EXPECT_EQ(status, 0) << "1: saved; 2: another reason; -1: still blocked after 20 s";
        const RivalLock next(lockFile);  // as the next save, here or on another computer
        EXPECT_TRUE(next.Locked()) << "the lock was left held";
        EXPECT_EQ(Entries(), kHistoryAndLock);
        for (const char* beside : {"/dev/zero.lock", "/dev/null.lock", "/dev/zero.tmp", "/dev/null.tmp"})
            EXPECT_FALSE(fs::exists(beside)) << beside;
    });
}

TEST_F(WriterOnDisk, RefusesAFileWithNulBytesForTheReadersReasonAndWritesNothing) {
    std::string longHistory;
    for (int i = 0; longHistory.size() < (2u << 20); ++i)
        longHistory += SevenKeysSection("Patiente " + std::to_string(i) + " (01/01/1990)", "v");
    const struct {
        const char* label;
        std::string file;
    } rows[] = {
        {"a NUL byte in the section saved", std::string("[A]\r\nk=\0\r\n", 9)},
        {"a NUL byte in a section before it", std::string("[B]\r\nx=\0\r\n[A]\r\nk=1\r\n", 18)},
        {"a NUL byte after it, past the first megabytes", "[A]\r\nk=1\r\n" + longHistory + std::string("z=\0", 3)},
        {"a NUL byte in a file without the section", std::string("[B]\r\nx=\0", 8)},
        {"NUL bytes only, no line end", std::string(4096, '\0')},
        {"UTF-16 without a byte-order mark", std::string("[\0A\0]\0\r\0\n\0", 10)},
    };
    for (const auto& r : rows) {
        WriteBytes(m_path, r.file);
        const StoreOutcome o = Store("A", {{"k", "2"}});
        EXPECT_FALSE(o.stored) << r.label;
        EXPECT_EQ(o.reason,
                  "l'historique n'est pas un fichier texte : il contient des octets nuls (fichier binaire ou "
                  "endommagé) ; il n'a pas été modifié")
            << r.label;
        EXPECT_TRUE(ReadBytes(m_path) == r.file) << r.label;
        EXPECT_EQ(Entries(), kHistoryOnly) << r.label;
    }
}

TEST_F(WriterOnDisk, AHugeFileOfNulBytesIsRefusedWithinBoundedMemory) {
    // 256 MiB of NUL bytes and no line end, sparse on disk: a reading that kept its line whole
    // would hold all of it. The save runs in a child process, which measures its own peak
    // memory, and ends after 60 s at most.
    constexpr off_t kSize = off_t(256) << 20;
    ASSERT_TRUE(special::MakeSparseFile(m_path, kSize));
    const int status = special::InChildWithin(60, [&] {
        rusage before{}, after{};
        ::getrusage(RUSAGE_SELF, &before);
        const StoreOutcome o = IniProfileWriter().StoreProfileValues("A", {{"k", "1"}}, m_path.string());
        ::getrusage(RUSAGE_SELF, &after);
        if (o.stored) return 1;
        if (o.reason.find("octets nuls") == std::string::npos) return 2;
        return after.ru_maxrss - before.ru_maxrss < 64 * 1024 ? 0 : 3;  // KiB
    });
    EXPECT_EQ(status, 0) << "1: saved; 2: another reason; 3: its memory grew by 64 MiB or more; -1: still reading "
                            "after 60 s";
    EXPECT_EQ(fs::file_size(m_path), std::uintmax_t(kSize));
}

TEST_F(WriterOnDisk, ARefusedSaveThroughALinkLeavesNoNewFileBesideItsTarget) {
    const fs::path other = m_dir / "autre";
    fs::create_directory(other);
    const fs::path real = other / "real.txt";
    fs::create_symlink(real, m_path);
    const struct {
        const char* label;
        std::string bytes;
        mode_t mode;
    } rows[] = {
        {"read-only", "[A]\r\nk=1\r\n", 0444},
        {"UTF-16", std::string("\xFF\xFE[\0A\0]\0", 8), 0644},
        {"NUL bytes", std::string("[A]\r\nk=\0\r\n", 9), 0644},
    };
    for (const auto& r : rows) {
        fs::remove(real);
        WriteBytes(real, r.bytes);
        ::chmod(real.c_str(), r.mode);
        EXPECT_FALSE(Store("A", {{"k", "2"}}).stored) << r.label;
        EXPECT_EQ(ReadBytes(real), r.bytes) << r.label;
        std::set<std::string> besideTarget;
        for (const auto& e : fs::directory_iterator(other)) besideTarget.insert(e.path().filename().string());
        EXPECT_EQ(besideTarget, std::set<std::string>{"real.txt"}) << r.label;
        EXPECT_EQ(Entries(), (std::set<std::string>{"HISTORIQUE.TXT", "autre"})) << r.label;
    }
    // A save that goes through keeps its lock file beside the target, as beside any history.
    fs::remove(real);
    ASSERT_TRUE(Store("A", {{"k", "2"}}).stored);
    EXPECT_TRUE(fs::exists(other / "real.txt.lock"));
}

TEST_F(WriterOnDisk, SavesOnDiskWhatTheEditorPlansOverEveryHostileFile) {
    // The real writer, reading through its window and copying around the section, leaves the
    // bytes that the in-memory edit gives, on every hostile file and for every batch.
    for (const std::string& file : hostile::kFiles)
        for (const std::vector<ProfileEntry>& batch : hostile::kBatches) {
            SCOPED_TRACE(::testing::PrintToString(file) + " with " + batch.front().key + "...");
            WriteBytes(m_path, file);
            std::vector<ProfileKeyValue> typed;  // as a save passes them, in UTF-8
            for (const ProfileEntry& e : batch)
                typed.push_back(
                    {FromWindows1252(e.key), e.value ? std::optional(FromWindows1252(*e.value)) : std::nullopt});
            const StoreOutcome o = Store("A", typed);
            ASSERT_TRUE(o.stored) << o.reason;
            const std::optional<ProfileEdit> edit = PlanProfileValues(file, "A", batch);
            ASSERT_TRUE(edit);
            EXPECT_EQ(ReadBytes(m_path), file.substr(0, edit->begin) + edit->insert + file.substr(edit->end));
        }
}

}  // namespace

}  // namespace ovalune
