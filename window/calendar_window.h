// CalendarWindow, "Calendrier de la grossesse": the pregnancy calendar of the form's patient, her facts, the leave
// choices, the printed and PDF handout.
//
// What happens on an edit: the user changes DT_DDG in Form1 -> Form1 calls ShowConsultation
// with the name, DDG, DT_NOW and the record's facts -> BuildPregnancyCalendar (pregnancy_calendar/)
// computes the rows for the facts and the leave choice -> ShowCalendar writes their texts into
// the table's existing items, so the scroll position and the selection stay. A fact changed in
// the group "Situation de la patiente" (Rhésus, Toxoplasmose, primipare, Grossesse multiple, the
// birth date) is not kept here: the window emits factsChanged, Form1 puts the facts into its
// record and calls ShowConsultation, and the calendar follows as it follows the form. A birth
// date that BirthDateAccepted refuses, or a text that names no day, is shown with its reason and
// leaves the facts as they were. Ticking the leave choice rebuilds the calendar the same way.
// "Imprimer…" and "Enregistrer en PDF…" hand the patient's calendar (Audience::Patient) to the
// handout (documents/calendar_handout.h), which draws the page. The window keeps no dating
// rule: it only shows the rows' texts and where each stands on DT_NOW.
#pragma once

#include <QMetaType>
#include <QString>
#include <QWidget>
#include <optional>
#include <string>

#include "dating/calendar.h"
#include "dating/regional_settings.h"
#include "documents/calendar_handout.h"
#include "practice/preferences.h"
#include "pregnancy_calendar/patient_facts.h"
#include "pregnancy_calendar/pregnancy_calendar.h"
#include "pregnancy_calendar/vaccination_campaign.h"
#include "records/message_boxes.h"

class QAction;
class QCheckBox;
class QComboBox;
class QLabel;
class QPushButton;
class QTableWidget;

namespace ovalune {

class Announcer;
class DateField;

class CalendarWindow : public QWidget {
    Q_OBJECT
public:
    // A top-level window of the parent (over it, not modal). Builds the widgets only: no
    // calendar until the first ShowConsultation. A handout that could not be printed or
    // saved is told through boxes; the handout is signed by the preferences' practitioner
    // and saved where the last document went.
    CalendarWindow(const RegionalSettings& settings, MessageBoxes& boxes, PreferencesStore& preferences,
                   QWidget* parent);

    // The form's patient name, start of pregnancy (DT_DDG), reference day (DT_NOW), the
    // record's facts and the year's vaccination campaigns. Cheap enough for every change of
    // the form; keeps the leave choice, the scroll position and the selection. The fact
    // controls change only where these facts differ from the last ones shown, so that a date
    // being typed into the birth field stays as typed.
    void ShowConsultation(const std::string& m_patientName, CalendarDate conception, CalendarDate reference,
                          const PatientFacts& facts, const VaccinationCampaigns& campaigns);

    // The columns of the table, left to right.
    enum Column { MarkerColumn, EventColumn, DatesColumn, TermColumn, ColumnCount };

    QSize sizeHint() const override;

signals:
    // The facts as the user just set them in the group: the last facts shown with the one
    // control changed. Nothing changes here until ShowConsultation brings them back.
    void factsChanged(const ovalune::PatientFacts& facts);

protected:
    void changeEvent(QEvent* event) override;
    void showEvent(QShowEvent* event) override;
    bool eventFilter(QObject* watched, QEvent* event) override;

private:
    void BuildControls();
    QWidget* BuildFactsGroup();
    void ConnectEvents();
    void Recompute();
    void ShowCalendar();
    void ShowFacts(const PatientFacts& facts);
    void ShowBirthNotice();
    void Tell(const PatientFacts& facts);
    void OnFactEdited();
    void OnBirthKnownToggled(bool known);
    void OnBirthDateChanged();
    void TakeBirthDateShown();
    CalendarInputs Inputs() const;
    CalendarHandout Handout() const;

    void OnPrint();
    void OnSavePdf();

    const RegionalSettings& m_settings;
    MessageBoxes& m_boxes;
    PreferencesStore& m_preferences;
    std::string m_patient;
    CalendarDate m_conception = CalendarDate::FromDayCount(0);
    CalendarDate m_reference = CalendarDate::FromDayCount(0);
    PatientFacts m_facts;                             // the record's, as the last ShowConsultation gave them
    std::optional<PatientFacts> m_told;               // the facts last told (factsChanged), until a ShowConsultation
    std::optional<CalendarDate> m_birthBeforeTyping;  // the record's birth when the birth field took the keyboard
    VaccinationCampaigns m_campaigns;
    std::optional<PregnancyCalendar> m_calendar;  // none before the first ShowConsultation
    bool m_sized = false;                         // the first show has taken the size hint

    QLabel* m_patientName = nullptr;
    QLabel* m_referenceDate = nullptr;
    QLabel* m_startDate = nullptr;
    QLabel* m_dueDate = nullptr;
    QComboBox* m_rhesus = nullptr;
    QComboBox* m_toxoplasmosis = nullptr;
    QComboBox* m_primipara = nullptr;
    QComboBox* m_multiplicity = nullptr;
    QCheckBox* m_birthKnown = nullptr;  // "Né(e)(s) le": the birth has happened, on birthDate
    DateField* m_birthDate = nullptr;   // shown with m_birthKnown
    QLabel* m_birthNotice = nullptr;    // why the date shown is not the calendar's; hidden otherwise
    QCheckBox* m_atLeastTwoChildren = nullptr;
    QLabel* m_leaveWeeks = nullptr;
    QTableWidget* m_calendarTable = nullptr;
    QLabel* m_calendarNotes = nullptr;
    QLabel* m_savedPdf = nullptr;
    QPushButton* m_printButton = nullptr;
    QPushButton* m_pdfButton = nullptr;
    QPushButton* m_closeButton = nullptr;
    QAction* m_printAction = nullptr;
    QAction* m_pdfAction = nullptr;
    Announcer* m_announcer = nullptr;  // a saved PDF
};

}  // namespace ovalune

Q_DECLARE_METATYPE(ovalune::PatientFacts)
