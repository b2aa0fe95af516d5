// "Préférences" driven by the keyboard, kept in a real settings file in a scratch folder and read back.
#include "window/preferences_window.h"

#include <QComboBox>
#include <QFile>
#include <QLabel>
#include <QLineEdit>
#include <QPlainTextEdit>
#include <QSpinBox>
#include <QTemporaryDir>
#include <QtTest>
#include <memory>

#include "platform/qt_settings_preferences.h"
#include "qt_test_main.h"
#include "widget_lookup.h"

namespace ovalune {

class PreferencesWindowTest : public QObject {
    Q_OBJECT

    std::unique_ptr<QTemporaryDir> m_dir;
    std::unique_ptr<QtSettingsPreferences> m_store;
    std::unique_ptr<QWidget> m_form;
    PreferencesWindow* m_window = nullptr;

    template <typename W>
    W* Get(const char* name) {
        return NamedControl<W>(m_window, name);
    }
    void Type(const QString& text) { QTest::keyClicks(QApplication::focusWidget(), text); }
    void Press(Qt::Key key, Qt::KeyboardModifiers modifiers = Qt::NoModifier) {
        QTest::keyClick(QApplication::focusWidget(), key, modifiers);
    }
    QString Focused() { return FocusedControl(); }

private slots:
    void init() {
        m_dir = std::make_unique<QTemporaryDir>();
        m_store = std::make_unique<QtSettingsPreferences>(m_dir->filePath(QStringLiteral("ovalune/preferences.ini")));
        m_form = std::make_unique<QWidget>();
        m_form->show();
        m_window = new PreferencesWindow(*m_store, m_form.get());
        m_window->Start();
        QVERIFY(QTest::qWaitForWindowActive(m_window));
    }
    void cleanup() {
        m_form.reset();
        m_store.reset();
        m_dir.reset();
    }

    void opensEmptyWithTheMainlandCampaignsAndTheKeyboardInTheName() {
        QCOMPARE(m_window->windowTitle(), QStringLiteral("Préférences"));
        QCOMPARE(Focused(), QStringLiteral("name"));
        QVERIFY(Get<QLineEdit>("name")->text().isEmpty());
        QCOMPARE(Get<QSpinBox>("rsvOpensDay")->value(), 1);
        QCOMPARE(Get<QComboBox>("rsvOpensMonth")->currentText(), QStringLiteral("septembre"));
        QCOMPARE(Get<QSpinBox>("fluOpensDay")->value(), 15);
        QCOMPARE(Get<QComboBox>("fluOpensMonth")->currentText(), QStringLiteral("octobre"));
        QCOMPARE(Get<QComboBox>("fluClosesMonth")->currentText(), QStringLiteral("janvier"));
        QVERIFY(!QFile::exists(m_store->File()));  // nothing kept until asked
    }

    // Every field reached by Tab and typed, the address on two lines, the flu campaign moved to
    // 14 October - 28 February; Enter keeps it all, and a new store on the same file reads it back.
    void everyFieldTypedIsKeptAndReadBack() {
        Type(QStringLiteral("Claire Martin"));
        Press(Qt::Key_Tab);
        Type(QStringLiteral("Sage-femme"));
        Press(Qt::Key_Tab);
        Type(QStringLiteral("101 0123 4567"));
        Press(Qt::Key_Tab);
        Type(QStringLiteral("12 rue des Lilas"));
        Press(Qt::Key_Return);
        Type(QStringLiteral("69003 Lyon"));
        Press(Qt::Key_Tab);
        Type(QStringLiteral("04 78 00 00 00"));
        Press(Qt::Key_Tab);
        Type(QStringLiteral("Lyon"));
        QCOMPARE(Focused(), QStringLiteral("town"));
        for (int i = 0; i < 5; ++i) Press(Qt::Key_Tab);  // the RSV campaign's four fields, then the flu's first day
        QCOMPARE(Focused(), QStringLiteral("fluOpensDay"));
        Type(QStringLiteral("14"));
        Press(Qt::Key_Tab);
        Press(Qt::Key_Tab);
        Type(QStringLiteral("28"));
        Press(Qt::Key_Tab);
        Type(QStringLiteral("f"));  // "février", found by its first letter
        QCOMPARE(Get<QComboBox>("fluClosesMonth")->currentText(), QStringLiteral("février"));
        Press(Qt::Key_Return);
        QTRY_VERIFY(!m_window->isVisible());

        const Preferences read = QtSettingsPreferences(m_store->File()).Load();
        QCOMPARE(read.practitioner, (Practitioner{"Claire Martin", "Sage-femme", "10101234567",
                                                  "12 rue des Lilas\n69003 Lyon", "04 78 00 00 00", "Lyon"}));
        QVERIFY(read.campaigns.rsv == kMainlandRsvCampaign);
        QVERIFY((read.campaigns.flu == VaccinationCampaign{{10, 14}, {2, 28}}));

        m_window->Start();  // opened again: what was kept
        QCOMPARE(Get<QPlainTextEdit>("address")->toPlainText(), QStringLiteral("12 rue des Lilas\n69003 Lyon"));
        QCOMPARE(Get<QSpinBox>("fluClosesDay")->value(), 28);
    }

    void aWrongRppsIsRefusedWithItsReasonAndNothingIsKept_data() {
        QTest::addColumn<QString>("rpps");
        QTest::addColumn<QString>("problem");
        QTest::newRow("too short") << "10101"
                                   << "le numéro RPPS a 11 chiffres (5 tapés)";
        QTest::newRow("too long") << "101012345678"
                                  << "le numéro RPPS a 11 chiffres (12 tapés)";
        QTest::newRow("a letter") << "1010123456O"
                                  << "le numéro RPPS ne contient que des chiffres";
    }
    void aWrongRppsIsRefusedWithItsReasonAndNothingIsKept() {
        QFETCH(QString, rpps);
        QFETCH(QString, problem);
        Type(QStringLiteral("Claire Martin"));
        Get<QLineEdit>("rpps")->setFocus();
        Type(rpps);
        Get<QLineEdit>("town")->setFocus();
        Press(Qt::Key_Return);
        QVERIFY(m_window->isVisible());
        QCOMPARE(Get<QLabel>("problem")->text(), QStringLiteral("⚠ Impossible d'enregistrer : ") + problem + u'.');
        QVERIFY(Get<QLabel>("problem")->isVisible());
        QCOMPARE(Focused(), QStringLiteral("rpps"));
        QVERIFY(!QFile::exists(m_store->File()));
    }

    void aCampaignDayThatDoesNotExistIsRefused() {
        Get<QSpinBox>("rsvClosesDay")->setFocus();
        Press(Qt::Key_A, Qt::ControlModifier);
        Type(QStringLiteral("30"));
        Press(Qt::Key_Tab);
        Type(QStringLiteral("f"));  // 30 février
        Press(Qt::Key_Return);
        QVERIFY(m_window->isVisible());
        QCOMPARE(Get<QLabel>("problem")->text(),
                 QStringLiteral("⚠ Impossible d'enregistrer : le 30 février n'existe pas."));
        QCOMPARE(Focused(), QStringLiteral("rsvClosesDay"));
        QVERIFY(!QFile::exists(m_store->File()));
    }

    void escapeKeepsNothing() {
        Type(QStringLiteral("Claire Martin"));
        Press(Qt::Key_Escape);
        QTRY_VERIFY(!m_window->isVisible());
        QVERIFY(!QFile::exists(m_store->File()));
        m_window->Start();
        QVERIFY(Get<QLineEdit>("name")->text().isEmpty());
    }

    // A file edited by hand: days that do not exist read as the defaults, the rest as written.
    void aHandEditedFileReadsWhatItCan() {
        QDir().mkpath(QFileInfo(m_store->File()).absolutePath());
        QFile file(m_store->File());
        QVERIFY(file.open(QIODevice::WriteOnly));
        file.write(
            "[praticien]\nnom=Claire Martin\n[campagne-vrs]\ndebut=02-30\nfin=13-01\n"
            "[campagne-grippe]\ndebut=10-14\nfin=02-28\n");
        file.close();
        const Preferences read = m_store->Load();
        QCOMPARE(read.practitioner.name, std::string("Claire Martin"));
        QVERIFY(read.campaigns.rsv == kMainlandRsvCampaign);
        QVERIFY((read.campaigns.flu == VaccinationCampaign{{10, 14}, {2, 28}}));
    }
};

}  // namespace ovalune

OVALUNE_QTEST_MAIN(ovalune::PreferencesWindowTest)
#include "preferences_window_test.moc"
