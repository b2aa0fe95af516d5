// The save sequence, the viewer and the certificate over fakes: what is asked, written, launched and printed.
#include <gtest/gtest.h>

#include <cstdio>
#include <filesystem>
#include <fstream>

#include "certificate.h"
#include "fakes/fixed_clock.h"
#include "fakes/recording_launcher.h"
#include "fakes/recording_printer.h"
#include "fakes/recording_profile_writer.h"
#include "fakes/scripted_message_box.h"
#include "history.h"

namespace {

const RegionalSettings kFr = FrenchFranceSettings();
const std::string kPath = "/opt/ovalune/HISTORIQUE.TXT";

Consultation StartedOn15March2024() {
    Consultation c;
    StartConsultation(c, FixedClock(CalendarDate::FromYmd(2024, 3, 15)), "/opt/ovalune", kFr);
    return c;
}

TEST(SaveConsultation, OkWritesTheSevenKeysInOrderThenConfirms) {
    const Consultation c = StartedOn15March2024();
    RecordingProfileWriter writer;
    ScriptedMessageBox boxes({MessageAnswer::Ok});
    SaveConsultation(c, kPath, writer, boxes, kFr);

    const std::string s = "NOM du Patient (26/01/1999)";
    const std::vector<StoreCall> expected = {
        {s, "DATE", "26/01/2003", kPath},       {s, "AGE", "4 ans ", kPath},
        {s, "Règles", "02/02/2024", kPath},     {s, "Conception", "16/02/2024", kPath},
        {s, "Accouchement", "16/11/2024", kPath}, {s, "Jours de grossesse", "-7691", kPath},
        {s, "SA", "-1096,5", kPath},
    };
    EXPECT_EQ(writer.calls, expected);

    ASSERT_EQ(boxes.shown.size(), 2u);
    EXPECT_EQ(boxes.shown[0].text, "Sauver les données pour NOM du Patient (26/01/1999)");
    EXPECT_EQ(boxes.shown[0].title, "SAUVEGARDE");
    EXPECT_EQ(boxes.shown[0].icon, MessageIcon::Question);
    EXPECT_EQ(boxes.shown[0].buttons, MessageButtons::OkCancel);
    EXPECT_EQ(boxes.shown[1].text, "Consultez l'Historique pour retrouver les données");
    EXPECT_EQ(boxes.shown[1].title, "Sauvegarde effectuée");
    EXPECT_EQ(boxes.shown[1].icon, MessageIcon::Information);
    EXPECT_EQ(boxes.shown[1].buttons, MessageButtons::Ok);
}

TEST(SaveConsultation, CancelWritesNothingAndShowsNoSecondBox) {
    RecordingProfileWriter writer;
    ScriptedMessageBox boxes({MessageAnswer::Cancel});
    SaveConsultation(StartedOn15March2024(), kPath, writer, boxes, kFr);
    EXPECT_TRUE(writer.calls.empty());
    EXPECT_EQ(boxes.shown.size(), 1u);
}

TEST(SaveConsultation, AFailingStoreStopsTheSequenceAndIsReportedNotConfirmed) {
    for (std::size_t failing = 1; failing <= 7; ++failing) {
        RecordingProfileWriter writer;
        writer.failFromCall = failing;
        ScriptedMessageBox boxes({MessageAnswer::Ok});
        SaveConsultation(StartedOn15March2024(), kPath, writer, boxes, kFr);
        EXPECT_EQ(writer.calls.size(), failing);
        ASSERT_EQ(boxes.shown.size(), 2u);
        EXPECT_EQ(boxes.shown[1].title, "Sauvegarde impossible");
        EXPECT_EQ(boxes.shown[1].icon, MessageIcon::Warning);
        EXPECT_EQ(boxes.shown[1].text, "La consultation n'a pas été sauvegardée.\n\nFichier : " + kPath +
                                           "\nRaison : le disque est plein");
    }
}

TEST(HistorySectionName, IsTheNameAndTheBirthDateInParentheses) {
    Consultation c = StartedOn15March2024();
    c.patientName = "Dupont";
    c.birthDate = CalendarDate::FromYmd(1978, 1, 26);
    EXPECT_EQ(HistorySectionName(c, kFr), "Dupont (26/01/1978)");
    c.patientName = "";
    EXPECT_EQ(HistorySectionName(c, kFr), " (26/01/1978)");
}

class ShowHistoryTest : public ::testing::Test {
protected:
    void SetUp() override {
        m_dir = std::filesystem::temp_directory_path() / ("ovalune-records-" + std::to_string(::getpid()));
        std::filesystem::create_directories(m_dir);
        m_path = (m_dir / "HISTORIQUE.TXT").string();
    }
    void TearDown() override { std::filesystem::remove_all(m_dir); }
    std::filesystem::path m_dir;
    std::string m_path;
};

TEST_F(ShowHistoryTest, StartsTheViewerWithThePathAsOneArgument) {
    std::ofstream(m_path) << "[x]\r\n";
    RecordingLauncher launcher;
    ScriptedMessageBox boxes;
    ShowHistory(m_path, launcher, boxes);
    ASSERT_EQ(launcher.launched.size(), 1u);
    EXPECT_EQ(launcher.launched[0], (std::vector<std::string>{"xdg-open", m_path}));
    EXPECT_TRUE(boxes.shown.empty());
}

TEST_F(ShowHistoryTest, SaysSoWhenThereIsNoHistoryYetOrNoViewer) {
    RecordingLauncher launcher;
    ScriptedMessageBox boxes;
    ShowHistory(m_path, launcher, boxes);
    EXPECT_TRUE(launcher.launched.empty());
    ASSERT_EQ(boxes.shown.size(), 1u);
    EXPECT_EQ(boxes.shown[0].title, "Historique");
    EXPECT_NE(boxes.shown[0].text.find("première sauvegarde"), std::string::npos);

    std::ofstream(m_path) << "[x]\r\n";
    launcher.starts = false;
    ShowHistory(m_path, launcher, boxes);
    ASSERT_EQ(boxes.shown.size(), 2u);
    EXPECT_EQ(boxes.shown[1].icon, MessageIcon::Information);
    EXPECT_NE(boxes.shown[1].text.find("aucun visualiseur"), std::string::npos);
}

const std::vector<std::string> kCertificateOps = {
    "begin",
    "bold on",
    "underline on",
    "line BU OVALUNE",
    "bold off",
    "underline off",
    "line -- ",
    "line -- ",
    "line -- NOM :Dupont",
    "line -- ",
    "line -- Date des Dernières Règles :10/12/2002",
    "line -- ",
    "line -- Date de la conception :24/12/2002",
    "bold on",
    "line B- Accouchement le mercredi 24 septembre 2003",
    "bold off",
    "end",
};

Consultation DupontConsultation() {
    Consultation c = StartedOn15March2024();
    c.patientName = "Dupont";
    c.referenceDate = CalendarDate::FromYmd(2003, 3, 9);
    c.lastPeriodDate = CalendarDate::FromYmd(2002, 12, 10);
    LastPeriodChanged(c, kFr);
    return c;
}

TEST(PrintCertificate, PrintsTheFourteenStepsToTheLetterAndTwiceAlike) {
    RecordingPrinter printer;
    ScriptedMessageBox boxes;
    const Consultation c = DupontConsultation();
    PrintCertificate(c, printer, boxes, kFr);
    EXPECT_EQ(printer.ops, kCertificateOps);
    EXPECT_FALSE(printer.bold);
    EXPECT_FALSE(printer.underline);

    printer.ops.clear();
    PrintCertificate(c, printer, boxes, kFr);
    EXPECT_EQ(printer.ops, kCertificateOps);
    EXPECT_TRUE(boxes.shown.empty());
}

TEST(PrintCertificate, StartUpDatesOn15March2024) {
    RecordingPrinter printer;
    ScriptedMessageBox boxes;
    PrintCertificate(StartedOn15March2024(), printer, boxes, kFr);
    EXPECT_EQ(printer.ops[10], "line -- Date des Dernières Règles :02/02/2024");
    EXPECT_EQ(printer.ops[12], "line -- Date de la conception :16/02/2024");
}

TEST(PrintCertificate, AMissingOrRefusingPrinterIsReported) {
    RecordingPrinter missing;
    missing.begins = false;
    ScriptedMessageBox boxes;
    PrintCertificate(DupontConsultation(), missing, boxes, kFr);
    EXPECT_EQ(missing.ops, std::vector<std::string>{"begin"});
    ASSERT_EQ(boxes.shown.size(), 1u);
    EXPECT_EQ(boxes.shown[0].title, "Impression impossible");
    EXPECT_EQ(boxes.shown[0].icon, MessageIcon::Warning);
    EXPECT_EQ(boxes.shown[0].text, "Le certificat n'a pas été imprimé.\n\nRaison : aucune imprimante par défaut");

    RecordingPrinter refusing;
    refusing.ends = false;
    PrintCertificate(DupontConsultation(), refusing, boxes, kFr);
    ASSERT_EQ(boxes.shown.size(), 2u);
    EXPECT_EQ(boxes.shown[1].title, "Impression impossible");
}

}  // namespace
