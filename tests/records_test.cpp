// The save sequence, the viewer and the certificate over fakes: what is asked, written, opened and printed.
#include <gtest/gtest.h>

#include "fakes/fixed_clock.h"
#include "fakes/memory_preferences.h"
#include "fakes/recording_printer.h"
#include "fakes/recording_profile_writer.h"
#include "fakes/recording_viewer.h"
#include "fakes/scripted_message_boxes.h"
#include "records/history.h"
#include "records/history_location.h"
#include "records/records_commands.h"

namespace ovalune {

namespace {

const RegionalSettings kFr = FrenchFranceSettings();
const std::string kPath = "/opt/ovalune/HISTORIQUE.TXT";

Consultation StartedOn15March2024() {
    Consultation c;
    StartConsultation(c, FixedClock(CalendarDate::FromYmd(2024, 3, 15)), kFr);
    return c;
}

// Dupont's consultation of 9 March 2003: last period 10/12/2002, due 24/09/2003.
Consultation DupontConsultation() {
    Consultation c = StartedOn15March2024();
    c.patientName = "Dupont";
    c.referenceDate = CalendarDate::FromYmd(2003, 3, 9);
    c.lastPeriodDate = CalendarDate::FromYmd(2002, 12, 10);
    LastPeriodChanged(c, kFr);
    return c;
}

class Records : public ::testing::Test {
protected:
    RecordingProfileWriter writer;
    ScriptedMessageBoxes boxes;
    RecordingViewer viewer;
    RecordingPrinter printer;
    FixedClock clock{CalendarDate::FromYmd(2024, 3, 15)};
    MemoryPreferences preferences;
    RecordsCommands commands{writer, boxes, viewer, printer, kFr, clock, preferences};
};

TEST_F(Records, SaveOkWritesTheSevenKeysInOrderThenConfirms) {
    boxes.answers = {MessageAnswer::Ok};
    commands.SaveConsultation(StartedOn15March2024(), kPath);

    const std::string s = "NOM du Patient (26/01/1999)";
    const std::vector<StoreCall> expected = {
        {s, "DATE", "15/03/2024", kPath},
        {s, "AGE", "25 ans 1 mois", kPath},
        {s, "Règles", "02/02/2024", kPath},
        {s, "Conception", "16/02/2024", kPath},
        {s, "Accouchement", "16/11/2024", kPath},
        {s, "Jours de grossesse", "28", kPath},
        {s, "SA", "6", kPath},
        {s, "Datation", kRemoved, kPath},
        // The patient's facts at their defaults: removed, which leaves a section without them as it was.
        {s, "Rhésus", kRemoved, kPath},
        {s, "Toxoplasmose", kRemoved, kPath},
        {s, "Parité", kRemoved, kPath},
        {s, "Grossesse", kRemoved, kPath},
        {s, "Naissance de l'enfant", kRemoved, kPath},
    };
    EXPECT_EQ(writer.calls, expected);
    EXPECT_EQ(writer.batches, 1);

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

TEST_F(Records, ADatingMethodIsSavedAfterTheSevenKeys) {
    Consultation c = StartedOn15March2024();
    c.datingMethod = "Echo LCC 62,5 mm le 12/01/2027 (Robinson)";
    commands.SaveConsultation(c, kPath);
    ASSERT_EQ(writer.calls.size(), 13u);
    EXPECT_EQ(writer.calls[7], (StoreCall{"NOM du Patient (26/01/1999)", "Datation",
                                          "Echo LCC 62,5 mm le 12/01/2027 (Robinson)", kPath}));
}

// The patient's facts go after the other keys, in one batch with them: a fact that differs
// from its default is written, one at its default is removed (set back in the window, or
// never set), so that the section never keeps a fact the record no longer holds.
TEST_F(Records, ThePatientsFactsFollowTheOtherKeysWhenTheyDifferFromTheDefaults) {
    struct Row {
        const char* label;
        PatientFacts facts;
        std::vector<std::pair<std::string, std::string>> keys;  // the five keys in order; kRemoved for none
    };
    const CalendarDate born = CalendarDate::FromYmd(2024, 11, 5);
    const std::vector<Row> rows = {
        {"defaults: every key removed",
         {},
         {{"Rhésus", kRemoved},
          {"Toxoplasmose", kRemoved},
          {"Parité", kRemoved},
          {"Grossesse", kRemoved},
          {"Naissance de l'enfant", kRemoved}}},
        {"every fact set",
         {Rhesus::Negative, ToxoplasmosisImmunity::NotImmune, true, Multiplicity::Twins, born},
         {{"Rhésus", "négatif"},
          {"Toxoplasmose", "non immunisée"},
          {"Parité", "primipare"},
          {"Grossesse", "gémellaire"},
          {"Naissance de l'enfant", "05/11/2024"}}},
        {"Rh positive, immune, triplets; the rest removed",
         {Rhesus::Positive, ToxoplasmosisImmunity::Immune, false, Multiplicity::TripletsOrMore, std::nullopt},
         {{"Rhésus", "positif"},
          {"Toxoplasmose", "immunisée"},
          {"Parité", kRemoved},
          {"Grossesse", "triple ou plus"},
          {"Naissance de l'enfant", kRemoved}}},
    };
    for (const Row& r : rows) {
        writer.calls.clear();
        writer.batches = 0;
        Consultation c = StartedOn15March2024();
        c.facts = r.facts;
        commands.SaveConsultation(c, kPath);
        EXPECT_EQ(writer.batches, 1) << r.label;
        ASSERT_EQ(writer.calls.size(), 13u) << r.label;
        EXPECT_EQ(writer.calls[7].key, "Datation") << r.label;
        for (std::size_t k = 0; k < r.keys.size(); ++k) {
            EXPECT_EQ(writer.calls[8 + k],
                      (StoreCall{"NOM du Patient (26/01/1999)", r.keys[k].first, r.keys[k].second, kPath}))
                << r.label;
        }
    }
}

// The child's birth date is written in the settings' date form, as the section's other dates.
TEST_F(Records, TheChildsBirthDateFollowsTheSettings) {
    RegionalSettings us = kFr;
    us.shortDatePattern = "M/d/yyyy";
    RecordsCommands american{writer, boxes, viewer, printer, us, clock, preferences};
    Consultation c = StartedOn15March2024();
    c.facts.birth = CalendarDate::FromYmd(2024, 11, 5);
    american.SaveConsultation(c, kPath);
    ASSERT_EQ(writer.calls.size(), 13u);
    EXPECT_EQ(writer.calls[12].key, "Naissance de l'enfant");
    EXPECT_EQ(writer.calls[12].value, "11/5/2024");
    EXPECT_EQ(writer.calls[0].value, "3/15/2024");
}

// A section needs a name: spaces and control characters alone write nothing and say why.
TEST_F(Records, ASaveWithoutANameWritesNothingAndAsksForOne) {
    for (const char* blank : {"", "   ", " \t\r\n "}) {
        boxes.shown.clear();
        Consultation c = StartedOn15March2024();
        c.patientName = blank;
        commands.SaveConsultation(c, kPath);
        EXPECT_TRUE(writer.calls.empty()) << "'" << blank << "'";
        ASSERT_EQ(boxes.shown.size(), 1u) << "'" << blank << "'";
        EXPECT_EQ(boxes.shown[0].title, "Sauvegarde impossible");
        EXPECT_EQ(boxes.shown[0].text, "Saisissez le nom de la patiente.");
        EXPECT_EQ(boxes.shown[0].icon, MessageIcon::Warning);
        EXPECT_EQ(boxes.shown[0].buttons, MessageButtons::Ok);
    }
}

// Saving a questionable consultation is a choice: the confirmation repeats every notice.
TEST_F(Records, TheConfirmationRepeatsTheNoticesAndAnOkStillSaves) {
    Consultation c = StartedOn15March2024();
    c.lastPeriodDate = CalendarDate::FromYmd(2024, 3, 20);
    LastPeriodChanged(c, kFr);
    c.unreadDates = {{DateInput::Birth, "31/02/1992", false}};
    boxes.answers = {MessageAnswer::Ok};
    commands.SaveConsultation(c, kPath);
    ASSERT_EQ(boxes.shown.size(), 2u);
    EXPECT_EQ(boxes.shown[0].text,
              "Sauver les données pour NOM du Patient (26/01/1999)\n\nÀ vérifier avant de sauver :\n"
              "– Le 31/02/1992 n'existe pas (date de naissance). C'est le 26/01/1999, la dernière date valide, qui "
              "sera enregistrée comme date de naissance.\n"
              "– Les dernières règles sont postérieures à la date de référence.\n"
              "– Terme négatif à la date de référence, 5 jours avant les dernières règles : vérifiez les dates.");
    EXPECT_EQ(writer.calls.size(), 13u);
}

TEST_F(Records, SaveCancelWritesNothingAndShowsNoSecondBox) {
    boxes.answers = {MessageAnswer::Cancel};
    commands.SaveConsultation(StartedOn15March2024(), kPath);
    EXPECT_TRUE(writer.calls.empty());
    EXPECT_EQ(boxes.shown.size(), 1u);
}

TEST_F(Records, AFailedSaveIsReportedInsteadOfConfirmed) {
    writer.failure = "le disque est plein";
    commands.SaveConsultation(StartedOn15March2024(), kPath);
    EXPECT_EQ(writer.batches, 1);
    ASSERT_EQ(boxes.shown.size(), 2u);
    EXPECT_EQ(boxes.shown[1].title, "Sauvegarde impossible");
    EXPECT_EQ(boxes.shown[1].icon, MessageIcon::Warning);
    EXPECT_EQ(boxes.shown[1].text,
              "La consultation n'a pas été sauvegardée.\n\nFichier : " + kPath + "\nRaison : le disque est plein");
}

TEST_F(Records, TheConfirmationShowsTheSectionAsTheFileWillHoldIt) {
    const struct {
        const char* label;
        std::string typed;
        std::string shown;
    } rows[] = {
        {"a closing bracket becomes a parenthesis", "Dupont]", "Dupont) (26/01/1999)"},
        {"line breaks and tabs become spaces", "Du\npont\tMarie", "Du pont Marie (26/01/1999)"},
        {"spaces before the section name go, those inside it stay", "  Dupont ", "Dupont  (26/01/1999)"},
        {"characters the code page lacks become ?", "Nguyễn", "Nguy?n (26/01/1999)"},
        {"accents of the code page stay", "Éloïse Œdipe", "Éloïse Œdipe (26/01/1999)"},
        {"markup stays text", "<b>Dupont</b>", "<b>Dupont</b> (26/01/1999)"},
        {"80 characters are shown whole", std::string(67, 'a'), std::string(67, 'a') + " (26/01/1999)"},
        {"longer: start and end around an ellipsis", std::string(100, 'a'),
         std::string(40, 'a') + "…" + std::string(26, 'a') + " (26/01/1999)"},
        {"the ellipsis counts characters, not bytes", std::string(100, 'a') + "é",
         std::string(40, 'a') + "…" + std::string(25, 'a') + "é (26/01/1999)"},
    };
    for (const auto& r : rows) {
        SCOPED_TRACE(r.label);
        Consultation c = StartedOn15March2024();
        c.patientName = r.typed;
        boxes.shown.clear();
        boxes.answers = {MessageAnswer::Cancel};
        commands.SaveConsultation(c, kPath);
        ASSERT_EQ(boxes.shown.size(), 1u);
        EXPECT_EQ(boxes.shown[0].text, "Sauver les données pour " + r.shown);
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

TEST_F(Records, ShowHistoryOpensTheFileAndSaysNothingWhenTheViewerStarts) {
    commands.ShowHistory(kPath);
    EXPECT_EQ(viewer.opened, std::vector<std::string>{kPath});
    EXPECT_TRUE(boxes.shown.empty());
}

TEST_F(Records, ShowHistorySaysWhyWhenThereIsNoHistoryYetOrNoViewer) {
    const struct {
        ViewerOutcome outcome;
        const char* text;
    } rows[] = {
        {ViewerOutcome::NoHistoryYet,
         "Aucune consultation n'a encore été sauvegardée : l'historique sera créé à la "
         "première sauvegarde.\n\nFichier : /opt/ovalune/HISTORIQUE.TXT"},
        {ViewerOutcome::NoViewer,
         "L'historique n'a pas pu être ouvert : aucun visualiseur n'a pu être lancé."
         "\n\nFichier : /opt/ovalune/HISTORIQUE.TXT"},
    };
    for (const auto& r : rows) {
        SCOPED_TRACE(r.text);
        boxes.shown.clear();
        viewer.outcome = r.outcome;
        commands.ShowHistory(kPath);
        ASSERT_EQ(boxes.shown.size(), 1u);
        EXPECT_EQ(boxes.shown[0].title, "Historique");
        EXPECT_EQ(boxes.shown[0].icon, MessageIcon::Information);
        EXPECT_EQ(boxes.shown[0].buttons, MessageButtons::Ok);
        EXPECT_EQ(boxes.shown[0].text, r.text);
    }
}

TEST_F(Records, AViewerThatGivesUpLaterIsToldWithThePath) {
    commands.ShowHistory(kPath);
    ASSERT_EQ(viewer.laterFailures.size(), 1u);
    EXPECT_TRUE(boxes.shown.empty());
    viewer.laterFailures[0]();  // xdg-open exits 4: no application for text files
    ASSERT_EQ(boxes.shown.size(), 1u);
    EXPECT_EQ(boxes.shown[0].title, "Historique");
    EXPECT_EQ(boxes.shown[0].icon, MessageIcon::Information);
    EXPECT_EQ(boxes.shown[0].text,
              "Aucune application n'a pu ouvrir l'historique. Ouvrez-le vous-même avec un "
              "éditeur de texte.\n\nFichier : /opt/ovalune/HISTORIQUE.TXT");
}

TEST(ChooseHistoryLocation, OptionThenEnvironmentThenThePlaceOfTheCopy) {
    const auto where = [](std::optional<std::string> option, std::optional<std::string> environment,
                          std::string directory, bool installed, bool systemFolder = false) {
        return ProgramWhereabouts{
            option,    environment, directory + "/HISTORIQUE.TXT", "/home/sf/.local/share/ovalune/HISTORIQUE.TXT",
            installed, systemFolder};
    };
    const struct {
        const char* label;
        ProgramWhereabouts where;
        const char* path;
        HistoryPlace place;
    } rows[] = {
        {"a build folder", where({}, {}, "/home/sf/ovalune/build", false), "/home/sf/ovalune/build/HISTORIQUE.TXT",
         HistoryPlace::BesideProgram},
        {"a USB key", where({}, {}, "/media/sf/CLE/ovalune", false), "/media/sf/CLE/ovalune/HISTORIQUE.TXT",
         HistoryPlace::BesideProgram},
        {"an installed copy", where({}, {}, "/home/sf/apps/usr/bin", true),
         "/home/sf/.local/share/ovalune/HISTORIQUE.TXT", HistoryPlace::UserData},
        {"a copy put in /usr/local/bin by hand", where({}, {}, "/usr/local/bin", false, true),
         "/home/sf/.local/share/ovalune/HISTORIQUE.TXT", HistoryPlace::UserData},
        {"a copy in /opt", where({}, {}, "/opt/ovalune", false, true), "/home/sf/.local/share/ovalune/HISTORIQUE.TXT",
         HistoryPlace::UserData},
        {"the environment", where({}, "/srv/cabinet/HISTORIQUE.TXT", "/usr/bin", true), "/srv/cabinet/HISTORIQUE.TXT",
         HistoryPlace::Environment},
        {"the option wins over the environment",
         where("/mnt/partage/h.txt", "/srv/cabinet/HISTORIQUE.TXT", "/usr/bin", true), "/mnt/partage/h.txt",
         HistoryPlace::CommandLine},
    };
    for (const auto& r : rows) {
        const HistoryLocation location = ChooseHistoryLocation(r.where);
        EXPECT_EQ(location.path, r.path) << r.label;
        EXPECT_EQ(location.place, r.place) << r.label;
    }
}

TEST(DescribeHistoryLocation, SaysWhereAndWhyInFrench) {
    EXPECT_EQ(DescribeHistoryLocation({"/media/CLE/HISTORIQUE.TXT", HistoryPlace::BesideProgram}),
              "Historique : /media/CLE/HISTORIQUE.TXT (à côté du programme, qui n'est pas installé).");
    EXPECT_EQ(DescribeHistoryLocation({"/home/sf/.local/share/ovalune/HISTORIQUE.TXT", HistoryPlace::UserData}),
              "Historique : /home/sf/.local/share/ovalune/HISTORIQUE.TXT (dossier de données de l'utilisateur, créé à "
              "la première sauvegarde).");
    EXPECT_EQ(DescribeHistoryLocation({"/srv/h.txt", HistoryPlace::Environment}),
              "Historique : /srv/h.txt (variable d'environnement OVALUNE_HISTORIQUE).");
    EXPECT_EQ(DescribeHistoryLocation({"/srv/h.txt", HistoryPlace::CommandLine}),
              "Historique : /srv/h.txt (option --historique).");
}

const std::vector<std::string> kDupontCertificate = {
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

TEST_F(Records, PrintsTheCertificateStepByStepAndTwiceAlike) {
    const Consultation c = DupontConsultation();
    commands.PrintCertificate(c);
    EXPECT_EQ(printer.ops, kDupontCertificate);
    EXPECT_FALSE(printer.bold);
    EXPECT_FALSE(printer.underline);

    printer.ops.clear();
    commands.PrintCertificate(c);
    EXPECT_EQ(printer.ops, kDupontCertificate);
    EXPECT_TRUE(boxes.shown.empty());
}

// Once a practitioner is set, her block heads the certificate, whose own lines stay as they
// are, and "Fait à …" on the clock's day follows them, with room for her signature.
TEST_F(Records, APractitionerHeadsTheCertificateAndSignsIt) {
    preferences.kept.practitioner = {"Claire Martin", "Sage-femme", "101 0123 4567", "12 rue des Lilas\n69003 Lyon", "",
                                     "Lyon"};
    commands.PrintCertificate(DupontConsultation());
    std::vector<std::string> expected = {"begin",
                                         "line -- Claire Martin",
                                         "line -- Sage-femme",
                                         "line -- RPPS : 10101234567",
                                         "line -- 12 rue des Lilas",
                                         "line -- 69003 Lyon",
                                         "line -- ",
                                         "line -- "};
    expected.insert(expected.end(), kDupontCertificate.begin() + 1, kDupontCertificate.end() - 1);
    for (const char* line : {"line -- ", "line -- ", "line -- Fait à Lyon, le 15 mars 2024", "line -- ", "line -- ",
                             "line -- ", "line -- ", "end"})
        expected.push_back(line);
    EXPECT_EQ(printer.ops, expected);
    EXPECT_FALSE(printer.bold);
}

TEST_F(Records, CertificateDatesOfAStartUpOn15March2024) {
    commands.PrintCertificate(StartedOn15March2024());
    ASSERT_EQ(printer.ops.size(), kDupontCertificate.size());
    EXPECT_EQ(printer.ops[10], "line -- Date des Dernières Règles :02/02/2024");
    EXPECT_EQ(printer.ops[12], "line -- Date de la conception :16/02/2024");
}

TEST_F(Records, AMissingOrRefusingPrinterIsReported) {
    printer.begins = false;
    commands.PrintCertificate(DupontConsultation());
    EXPECT_EQ(printer.ops, std::vector<std::string>{"begin"});
    ASSERT_EQ(boxes.shown.size(), 1u);
    EXPECT_EQ(boxes.shown[0].title, "Impression impossible");
    EXPECT_EQ(boxes.shown[0].icon, MessageIcon::Warning);
    EXPECT_EQ(boxes.shown[0].text, "Le certificat n'a pas été imprimé.\n\nRaison : aucune imprimante par défaut");

    printer.begins = true;
    printer.ends = false;
    commands.PrintCertificate(DupontConsultation());
    ASSERT_EQ(boxes.shown.size(), 2u);
    EXPECT_EQ(boxes.shown[1].title, "Impression impossible");
    EXPECT_EQ(boxes.shown[1].text, "Le certificat n'a pas été imprimé.\n\nRaison : le travail a été refusé");
}

}  // namespace

}  // namespace ovalune
