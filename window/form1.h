// Form1, the program's only window: it shows the one Consultation and turns user edits into its events.
//
// What happens on a click: the user picks a date in DT_DDR -> DateField reports
// dateChanged -> OnLastPeriodChanged copies the date into the record and calls
// LastPeriodChanged (consultation/) -> ShowRecord writes the record's texts and
// the new DT_DDG date back into the fields, with their signals blocked so that
// our own assignments never come back as events. The menu items and buttons
// forward to ConsultationCommands; the window keeps no logic of its own.
//
// The "Outils" windows are built the first time they are asked for. "Datation…"
// opens DatingWindow on the form's dates; its "Appliquer" puts the start of
// pregnancy into DT_DDG exactly as a user's pick does (the conception event runs),
// sets Combo1's text to the method and keeps the method's text in the record.
// "Calendrier de la grossesse…" opens CalendarWindow beside the form; once it exists,
// every change of the record (ShowRecord, or the name typed) is shown there too, with the
// record's patient facts and the vaccination campaigns (the preferences', read when the calendar
// is built and set again when "Préférences…" saves them). A fact changed in that window comes back through its
// factsChanged into the record, and the calendar follows as for any change; a twin dating applied sets the record's
// multiplicity to twins.
// The history is read back through PatientHistory (a HistoryLoader that app/ builds), off
// this thread, from just after the first paint (and again when it changes, or the patients window opens):
// PatientCompletion proposes saved patients under NOM, "Retrouver une patiente…" lists them; choosing one recalls her
// (RecallPatient: NOM and her facts, then DT_DDN, DT_DDR, DT_DDG, each as a user's pick).
// For a screen reader, each visible label is its field's buddy and in its name; new notices, and
// the due date after a recall or a dating, are announced (Announcer) once the form has the keyboard.
#pragma once

#include <QMainWindow>
#include <QStringList>
#include <functional>
#include <string>

#include "consultation/consultation.h"
#include "dating/clock.h"
#include "dating/regional_settings.h"
#include "practice/preferences.h"
#include "pregnancy_calendar/vaccination_campaign.h"
#include "records/consultation_commands.h"
#include "records/message_boxes.h"

class QAction;
class QComboBox;
class QDate;
class QGroupBox;
class QLabel;
class QLineEdit;
class QToolButton;

namespace ovalune {
class Announcer;
class DateField;
class CalendarWindow;
class DatingWindow;
class PatientHistory;
class PatientsWindow;
class PreferencesWindow;
class DueListWindow;
struct DatingResult;
struct PatientRecall;

// The form's face: MS Sans Serif where the machine has it; otherwise Liberation Sans,
// which has Arial's narrow metrics, so every caption and date fits.
const QString& FormFontFamily();

class Form1 : public QMainWindow {
    Q_OBJECT
public:
    // quit ends the program without closing the window; the default leaves
    // the event loop with QCoreApplication::exit(0).
    // The history is saved to, and read back from, history.HistoryPath().
    // The windows it opens tell their own failures (a handout not saved) through boxes.
    Form1(const Clock& clock, const RegionalSettings& settings, PatientHistory& history, ConsultationCommands& commands,
          MessageBoxes& boxes, PreferencesStore& preferences, std::function<void()> quit = {},
          QWidget* parent = nullptr);

    const Consultation& Record() const { return m_consultation; }

    // The year's vaccination campaigns that the calendar intersects its vaccination windows
    // with; the preferences' when the calendar is first opened.
    void SetVaccinationCampaigns(const VaccinationCampaigns& campaigns);
    const std::string& HistoryPath() const { return m_historyPath; }

    void QuitProgram();

protected:
    void closeEvent(QCloseEvent* event) override;
    void showEvent(QShowEvent* event) override;
    bool eventFilter(QObject* watched, QEvent* event) override;

private:
    void BuildControls();
    void BuildMenu();
    void SetTabOrder();
    void ConnectEvents();
    void ShowRecord();
    void ReadUnreadDates();
    void ShowNotices();
    void FinishTypingDates();
    void OnUnreadDatesChanged();
    void WindowClosing();
    void AfterFirstPaint();

    void OnReferenceDateChanged(const QDate& picked);
    void OnBirthDateChanged(const QDate& picked);
    void OnLastPeriodChanged(const QDate& picked);
    void OnConceptionDateChanged(const QDate& picked);
    void OnSave();
    void OnShowHistory();
    void OnPrint();
    void OnDating();
    void OnDatingApplied(const DatingResult& result);
    void OnShowCalendar();
    void UpdateCalendar();
    void OnCalendarFactsChanged(const PatientFacts& facts);
    void OnFindPatient();
    void OnPreferences();
    void OnDueList();
    void RecallPatient(const PatientRecall& recall);
    void AnnounceDueDate();
    void AnnounceRecalledPatient();

    const Clock& m_clock;  // today's date for the dating window, read each time it opens
    const RegionalSettings& m_settings;
    ConsultationCommands& m_commands;
    MessageBoxes& m_boxes;
    PreferencesStore& m_preferences;
    std::function<void()> m_quit;
    Consultation m_consultation;
    VaccinationCampaigns m_campaigns;
    std::string m_historyPath;
    bool m_closingHandled = false;
    bool m_centred = false;

    QGroupBox* Frame4 = nullptr;
    QLabel* Label3 = nullptr;
    DateField* DT_NOW = nullptr;
    QGroupBox* Frame1 = nullptr;
    QLineEdit* NOM = nullptr;
    DateField* DT_DDN = nullptr;
    QLineEdit* Age = nullptr;
    QGroupBox* Frame2 = nullptr;
    QLabel* Label2 = nullptr;
    DateField* DT_DDR = nullptr;
    QComboBox* Combo1 = nullptr;
    QLabel* m_cycleKindLabel = nullptr;  // never shown: Combo1's name for a screen reader
    QLabel* Label1 = nullptr;
    DateField* DT_DDG = nullptr;
    QLineEdit* JG = nullptr;
    QLineEdit* SA = nullptr;
    QLineEdit* DPA = nullptr;
    QLabel* Label4 = nullptr;  // the notices: dates that name no day, figures to check
    QToolButton* Command1 = nullptr;
    QToolButton* Command2 = nullptr;
    QAction* mnuSAVE = nullptr;
    QAction* mnuHISTORY = nullptr;
    QAction* mnuPRINT = nullptr;
    QAction* mnuPREFERENCES = nullptr;
    QAction* mnuQUIT = nullptr;
    QAction* mnuPATIENTS = nullptr;
    QAction* mnuDATING = nullptr;
    QAction* mnuCALENDAR = nullptr;
    QAction* mnuDUELIST = nullptr;

    Announcer* m_announcer = nullptr;  // the notices, and the due date after a recall or a dating
    QStringList m_noticesShown;        // Label4's lines, to announce only those that are new

    PatientHistory& m_history;                         // started after the first paint
    PatientsWindow* m_patientsWindow = nullptr;        // built on first use
    DatingWindow* m_datingWindow = nullptr;            // built on first use
    CalendarWindow* m_calendarWindow = nullptr;        // built on first use
    PreferencesWindow* m_preferencesWindow = nullptr;  // built on first use
    DueListWindow* m_dueListWindow = nullptr;          // built on first use
};

}  // namespace ovalune
