#include "window/form1.h"

#include <QAction>
#include <QApplication>
#include <QCloseEvent>
#include <QComboBox>
#include <QFontDatabase>
#include <QGroupBox>
#include <QKeyEvent>
#include <QLabel>
#include <QLayout>
#include <QLineEdit>
#include <QMenuBar>
#include <QScreen>
#include <QShortcut>
#include <QSignalBlocker>
#include <QTimer>
#include <QToolButton>

#include "dating_methods/dating_methods.h"
#include "history_loader/patient_history.h"
#include "window/announcer.h"
#include "window/calendar_window.h"
#include "window/date_field.h"
#include "window/dating_window.h"
#include "window/due_list_window.h"
#include "window/line_edit_accessible.h"
#include "window/patient_completion.h"
#include "window/patient_recall_metatype.h"
#include "window/patients_window.h"
#include "window/pictures.h"
#include "window/preferences_window.h"

namespace ovalune {

namespace {

// The form's geometry is given in twips, 15 to the pixel at 96 dots per inch; Qt's
// high-DPI scaling takes care of other screens. The form's face, MS Sans Serif, is a
// narrow bitmap face that Linux desktops lack; in Liberation Sans the longest figures
// ("-10154 j.de grossesse", a negative term) need a quarter more room, so the whole
// layout grows by one factor and keeps its proportions.
constexpr double kTwipsPerPixel = 15.0;
constexpr double kLayoutScale = 1.25;
int Pixels(int twips) { return int(twips * kLayoutScale / kTwipsPerPixel + 0.5); }
QRect Twips(int left, int top, int width, int height) {
    return QRect(Pixels(left), Pixels(top), Pixels(width), Pixels(height));
}

// The result fields carry their own colours, text and background together, so they
// read the same on a light, dark or high-contrast desktop: the figures in blue or
// black on light yellow, the due date in black on grey. Contrast (WCAG 2.x): blue on
// yellow 8.4:1, black on yellow 20.6:1, black on grey 12.6:1.
const QColor kBlue(0, 0, 255);
const QColor kBlack(0, 0, 0);
const QColor kLightYellow(255, 255, 225);
const QColor kGrey(200, 200, 200);

QFont FormFont(bool bold) {
    QFont f(FormFontFamily());
    f.setPointSizeF(8.25);
    f.setBold(bold);
    return f;
}

template <typename W>
W* Place(W* w, const char* name, const QRect& where, bool bold) {
    w->setObjectName(QString::fromLatin1(name));
    w->setGeometry(where);
    w->setFont(FormFont(bold));
    return w;
}

// The label reads as the field's name: a screen reader speaks a field's label rather than
// its name, and the name holds the label's own text before anything it adds.
void LabelField(QLabel* label, QWidget* field, const QString& name) {
    label->setBuddy(field);
    label->setAccessibleName(name);
    field->setAccessibleName(name);
}

QLineEdit* ResultField(QWidget* parent, const char* name, const QRect& where, bool bold, const QColor& text,
                       const QColor& background, const char* accessibleName) {
    auto* field = Place(new QLineEdit(parent), name, where, bold);
    field->setReadOnly(true);
    field->setFocusPolicy(Qt::StrongFocus);
    field->setAccessibleName(QString::fromUtf8(accessibleName));
    field->setTextMargins(0, 0, 0, 0);
    QPalette palette = field->palette();
    palette.setColor(QPalette::Base, background);  // every colour group: active, inactive, disabled
    palette.setColor(QPalette::Text, text);
    field->setPalette(palette);
    return field;
}

}  // namespace

// The family is chosen once: a list of families would send every widget's font
// through fontconfig's fallback search again.
const QString& FormFontFamily() {
    static const QString family = QFontDatabase::hasFamily(QStringLiteral("MS Sans Serif"))
                                      ? QStringLiteral("MS Sans Serif")
                                      : QStringLiteral("Liberation Sans");
    return family;
}

Form1::Form1(const Clock& clock, const RegionalSettings& settings, PatientHistory& history,
             ConsultationCommands& commands, MessageBoxes& boxes, PreferencesStore& preferences,
             std::function<void()> quit, QWidget* parent)
    : QMainWindow(parent),
      m_clock(clock),
      m_settings(settings),
      m_commands(commands),
      m_boxes(boxes),
      m_preferences(preferences),
      m_quit(quit ? std::move(quit) : [] { QCoreApplication::exit(0); }),
      m_historyPath(history.HistoryPath()),
      m_history(history) {
    setObjectName(QStringLiteral("Form1"));
    ReadLineEditsWhole();
    setWindowTitle(QStringLiteral("Ovalune v.1"));
    BuildControls();
    BuildMenu();
    SetTabOrder();
    layout()->setSizeConstraint(QLayout::SetFixedSize);

    m_announcer = new Announcer(this);
    StartConsultation(m_consultation, clock, m_settings);
    ShowRecord();
    ConnectEvents();
    auto* completion = new PatientCompletion(*NOM, m_history, this);
    connect(completion, &PatientCompletion::recallRequested, this, &Form1::RecallPatient);
    connect(completion, &PatientCompletion::recallRequested, this, &Form1::AnnounceRecalledPatient);
    NOM->setFocus();
    NOM->selectAll();                           // typing replaces the default name
    centralWidget()->installEventFilter(this);  // to learn of the first paint
    for (QWidget* field :
         std::initializer_list<QWidget*>{NOM, Combo1->lineEdit(), DT_NOW, DT_DDN, DT_DDR, DT_DDG, Age, JG, SA, DPA})
        field->installEventFilter(this);  // the menus' shortcuts before the fields' own keys
}

void Form1::BuildControls() {
    auto* client = new QWidget(this);
    client->setObjectName(QStringLiteral("client"));
    client->setFixedSize(Pixels(7050), Pixels(4230));
    setCentralWidget(client);
    const QString dateFormat = QString::fromStdString(m_settings.shortDatePattern);

    Frame4 = Place(new QGroupBox(QStringLiteral("Date de la Consultation"), client), "Frame4", Twips(60, 0, 6855, 675),
                   true);
    Label3 =
        Place(new QLabel(QStringLiteral("Date de référence"), Frame4), "Label3", Twips(120, 300, 1395, 255), false);
    DT_NOW = Place(new DateField(dateFormat, Frame4), "DT_NOW", Twips(1440, 240, 1275, 315), false);
    LabelField(Label3, DT_NOW, QStringLiteral("Date de référence"));

    Frame1 =
        Place(new QGroupBox(QStringLiteral("Entrez les données"), client), "Frame1", Twips(60, 720, 6855, 915), true);
    NOM = Place(new QLineEdit(Frame1), "NOM", Twips(240, 360, 2655, 315), false);
    NOM->setAccessibleName(QStringLiteral("Nom de la patiente"));
    DT_DDN = Place(new DateField(dateFormat, Frame1), "DT_DDN", Twips(3180, 360, 1275, 315), false);
    DT_DDN->setAccessibleName(QStringLiteral("Date de naissance"));
    Age = ResultField(Frame1, "Age", Twips(4680, 360, 2055, 285), true, kBlue, kLightYellow, "Âge");

    Frame2 = Place(new QGroupBox(QStringLiteral("Date de début de la grossesse"), client), "Frame2",
                   Twips(60, 1680, 6855, 1515), true);
    Label2 = Place(new QLabel(QStringLiteral("Dern. Règles"), Frame2), "Label2", Twips(240, 240, 1155, 315), true);
    // 225 twips down: any higher, and the frame's title would overlap it at this layout's scale.
    DT_DDR = Place(new DateField(dateFormat, Frame2), "DT_DDR", Twips(1500, 225, 1275, 315), false);
    LabelField(Label2, DT_DDR, QStringLiteral("Dern. Règles : date des dernières règles"));
    Combo1 = Place(new QComboBox(Frame2), "Combo1", Twips(3000, 240, 3735, 315), false);
    Combo1->setEditable(true);
    Combo1->setInsertPolicy(QComboBox::NoInsert);  // typed text is kept, the list stays as it is
    // Sorted, "..." first; the assistants write their own texts into it ("Calcul Echo", ...).
    for (const char* kind : {"...", kUltrasoundCycleKind, kTemperatureCurveCycleKind, kCycleLengthCycleKind,
                             kDefaultCycleKind, kInseminationCycleKind})
        Combo1->addItem(QString::fromUtf8(kind));
    // An editable combo box's name, under Linux, is its text: only a label tells what the list
    // is for. The form shows none, so this one is never shown; it is the list's buddy all the same.
    m_cycleKindLabel = new QLabel(QStringLiteral("Type de cycle"), Frame2);
    m_cycleKindLabel->setObjectName(QStringLiteral("cycleKindLabel"));
    m_cycleKindLabel->setGeometry(Combo1->geometry());
    m_cycleKindLabel->hide();
    LabelField(m_cycleKindLabel, Combo1, QStringLiteral("Type de cycle"));
    Label1 = Place(new QLabel(QStringLiteral("Conception"), Frame2), "Label1", Twips(240, 540, 1275, 315), true);
    DT_DDG = Place(new DateField(dateFormat, Frame2), "DT_DDG", Twips(1500, 540, 1275, 315), false);
    LabelField(Label1, DT_DDG, QStringLiteral("Conception : date de début de grossesse"));
    JG = ResultField(Frame2, "JG", Twips(3000, 600, 1455, 255), false, kBlack, kLightYellow, "Jours de grossesse");
    SA = ResultField(Frame2, "SA", Twips(4680, 600, 2055, 285), true, kBlue, kLightYellow, "Semaines d'aménorrhée");
    DPA = ResultField(Frame2, "DPA", Twips(1500, 960, 5235, 315), true, kBlack, kGrey, "Date prévue d'accouchement");
    DPA->setAlignment(Qt::AlignCenter);

    // The notices take the room beside the buttons, under the figures they question.
    Label4 = Place(new QLabel(client), "Label4", Twips(60, 3240, 4455, 975), false);
    Label4->setWordWrap(true);
    Label4->setAlignment(Qt::AlignLeft | Qt::AlignTop);
    Label4->setTextFormat(Qt::PlainText);
    Label4->setAccessibleDescription(QStringLiteral("Avertissements"));  // its name is its text
    Label4->hide();

    Command1 = Place(new QToolButton(client), "Command1", Twips(4620, 3300, 1035, 915), false);
    Command1->setText(QStringLiteral("Sauver"));
    Command1->setIcon(SafePicture());
    Command2 = Place(new QToolButton(client), "Command2", Twips(5820, 3300, 1035, 915), false);
    Command2->setText(QStringLiteral("Quitter"));
    Command2->setIcon(DoorPicture());
    for (QToolButton* b : {Command1, Command2}) {
        b->setToolButtonStyle(Qt::ToolButtonTextUnderIcon);
        b->setIconSize(QSize(32, 32));
        b->setFocusPolicy(Qt::StrongFocus);
    }
}

void Form1::BuildMenu() {
    const auto menu = [this](const char* name, const QString& caption) {
        QMenu* m = menuBar()->addMenu(caption);
        m->setObjectName(QString::fromLatin1(name));
        return m;
    };
    const auto item = [](QMenu* parent, const char* name, const QString& caption, QKeyCombination key) {
        QAction* a = parent->addAction(caption);
        a->setObjectName(QString::fromLatin1(name));
        a->setShortcut(QKeySequence(key));
        a->setShortcutContext(Qt::WindowShortcut);
        return a;
    };
    // "&": the mnemonics, Alt+F and Alt+O for the menus, a letter for each item once a menu is open.
    QMenu* mnuFILE = menu("mnuFILE", QStringLiteral("&Fichier"));
    mnuSAVE = item(mnuFILE, "mnuSAVE", QStringLiteral("&Sauver les données"), Qt::CTRL | Qt::Key_S);
    mnuHISTORY = item(mnuFILE, "mnuHISTORY", QStringLiteral("&Historique"), Qt::CTRL | Qt::Key_H);
    mnuPRINT = item(mnuFILE, "mnuPRINT", QStringLiteral("&Imprimer le certificat"), Qt::CTRL | Qt::Key_P);
    mnuPREFERENCES = mnuFILE->addAction(QStringLiteral("&Préférences…"));
    mnuPREFERENCES->setObjectName(QStringLiteral("mnuPREFERENCES"));
    mnuQUIT = item(mnuFILE, "mnuQUIT", QStringLiteral("&Quitter"), Qt::CTRL | Qt::Key_Q);

    QMenu* mnuTOOLS = menu("mnuTOOLS", QStringLiteral("&Outils"));
    mnuPATIENTS = item(mnuTOOLS, "mnuPATIENTS", QStringLiteral("&Retrouver une patiente…"), Qt::CTRL | Qt::Key_F);
    mnuDATING = item(mnuTOOLS, "mnuDATING", QStringLiteral("&Datation…"), Qt::CTRL | Qt::Key_D);
    mnuCALENDAR = item(mnuTOOLS, "mnuCALENDAR", QStringLiteral("&Calendrier de la grossesse…"), Qt::CTRL | Qt::Key_K);
    mnuDUELIST = item(mnuTOOLS, "mnuDUELIST", QStringLiteral("Échéancier de la &semaine…"), Qt::CTRL | Qt::Key_E);

    // F10 opens the first menu, as in the desktop's other programs; the arrow keys then move
    // along the menu bar.
    auto* menuKey = new QShortcut(QKeySequence(Qt::Key_F10), this);
    menuKey->setObjectName(QStringLiteral("menuKey"));
    connect(menuKey, &QShortcut::activated, this,
            [this, mnuFILE] { menuBar()->setActiveAction(mnuFILE->menuAction()); });
}

void Form1::SetTabOrder() {
    const QList<QWidget*> order = {NOM, DT_DDN, DT_DDR, Combo1, DT_DDG, Age, DPA, DT_NOW, JG, SA, Command1, Command2};
    for (qsizetype i = 0; i + 1 < order.size(); ++i) setTabOrder(order[i], order[i + 1]);
    setTabOrder(Command2, NOM);
}

void Form1::ConnectEvents() {
    connect(DT_NOW, &DateField::dateChanged, this, &Form1::OnReferenceDateChanged);
    connect(DT_DDN, &DateField::dateChanged, this, &Form1::OnBirthDateChanged);
    connect(DT_DDR, &DateField::dateChanged, this, &Form1::OnLastPeriodChanged);
    connect(DT_DDG, &DateField::dateChanged, this, &Form1::OnConceptionDateChanged);
    for (DateField* field : {DT_NOW, DT_DDN, DT_DDR, DT_DDG})
        connect(field, &DateField::unreadChanged, this, &Form1::OnUnreadDatesChanged);
    // A two-digit year: a birth in the latest such year not after the consultation, any other
    // date in the nearest such year to it (the consultation's own, to today).
    DT_NOW->SetTwoDigitYears(TwoDigitYearRule::Nearest, [this] { return ToQDate(m_clock.Today()); });
    DT_DDN->SetTwoDigitYears(TwoDigitYearRule::LatestNotAfter, [this] { return DT_NOW->date(); });
    for (DateField* field : {DT_DDR, DT_DDG})
        field->SetTwoDigitYears(TwoDigitYearRule::Nearest, [this] { return DT_NOW->date(); });
    connect(NOM, &QLineEdit::textEdited, this, [this](const QString& t) {
        m_consultation.patientName = t.toStdString();
        UpdateCalendar();
    });
    connect(Combo1, &QComboBox::currentTextChanged, this,
            [this](const QString& t) { m_consultation.cycleKind = t.toStdString(); });
    connect(mnuSAVE, &QAction::triggered, this, &Form1::OnSave);
    connect(Command1, &QToolButton::clicked, this, &Form1::OnSave);
    connect(mnuHISTORY, &QAction::triggered, this, &Form1::OnShowHistory);
    connect(mnuPRINT, &QAction::triggered, this, &Form1::OnPrint);
    connect(mnuQUIT, &QAction::triggered, this, &Form1::QuitProgram);
    connect(mnuPATIENTS, &QAction::triggered, this, &Form1::OnFindPatient);
    connect(mnuPREFERENCES, &QAction::triggered, this, &Form1::OnPreferences);
    connect(mnuDUELIST, &QAction::triggered, this, &Form1::OnDueList);
    connect(mnuDATING, &QAction::triggered, this, &Form1::OnDating);
    connect(mnuCALENDAR, &QAction::triggered, this, &Form1::OnShowCalendar);
    connect(Command2, &QToolButton::clicked, this, &Form1::QuitProgram);
    // The desktop session ending closes the window just as the close button does.
    connect(qApp, &QGuiApplication::commitDataRequest, this, &Form1::WindowClosing);
}

// Our own assignments go in with the fields' signals blocked: they are not user changes.
// A field is set only when its day differs from the record's, so that a text that names no
// day stays as the user typed it.
void Form1::ShowRecord() {
    const Consultation& c = m_consultation;
    const auto setDate = [this](DateField* field, CalendarDate d) {
        if (field->date() == ToQDate(d)) return;
        {
            const QSignalBlocker quiet(field);
            field->setDate(ToQDate(d));
        }
        ReadUnreadDates();
    };
    setDate(DT_NOW, c.referenceDate);
    setDate(DT_DDN, c.birthDate);
    setDate(DT_DDR, c.lastPeriodDate);
    setDate(DT_DDG, c.conceptionDate);
    if (NOM->text() != QString::fromStdString(c.patientName)) NOM->setText(QString::fromStdString(c.patientName));
    if (Combo1->currentText() != QString::fromStdString(c.cycleKind)) {
        const QSignalBlocker quiet(Combo1);
        Combo1->setCurrentText(QString::fromStdString(c.cycleKind));
    }
    // A field is written only when its text changes: each write is several events for a screen
    // reader, and a keystroke in a date would otherwise send them for every figure.
    const std::pair<QLineEdit*, const std::string*> results[] = {
        {Age, &c.ageText}, {JG, &c.pregnancyDaysText}, {SA, &c.amenorrheaText}, {DPA, &c.dueDateText}};
    for (const auto& [field, text] : results) {
        const QString shown = QString::fromStdString(*text);
        if (field->text() == shown) continue;
        field->setText(shown);
        field->setCursorPosition(0);  // a text wider than its field shows its start
    }
    ShowNotices();
    UpdateCalendar();
}

// The fields whose text names no day, as the record keeps them.
void Form1::ReadUnreadDates() {
    const std::pair<DateField*, DateInput> fields[] = {{DT_NOW, DateInput::Reference},
                                                       {DT_DDN, DateInput::Birth},
                                                       {DT_DDR, DateInput::LastPeriod},
                                                       {DT_DDG, DateInput::Conception}};
    m_consultation.unreadDates.clear();
    for (const auto& [field, input] : fields)
        if (field->UnreadReason() != DateField::Unread::No)
            m_consultation.unreadDates.push_back(
                {input, field->text().toStdString(), field->UnreadReason() == DateField::Unread::Incomplete});
}

void Form1::OnUnreadDatesChanged() {
    ReadUnreadDates();
    ShowNotices();
}

void Form1::ShowNotices() {
    QStringList notices, lines;
    for (const std::string& notice : ConsultationNotices(m_consultation)) {
        notices << QString::fromStdString(notice);
        lines << QStringLiteral("⚠ ") + notices.last();
    }
    const QString text = lines.join(u'\n');
    if (Label4->text() == text) return;
    Label4->setText(text);
    Label4->setVisible(!text.isEmpty());
    // Only what is new is said, once the typing pauses: a notice that came and went while the
    // user typed is not read.
    QStringList added;
    for (const QString& notice : notices)
        if (!m_noticesShown.contains(notice)) added << notice;
    m_noticesShown = notices;
    m_announcer->AnnounceWhenQuiet(added.join(u'\n'));
}

// Said once the form has the keyboard again (the dialog closed, the list hidden).
void Form1::AnnounceDueDate() { m_announcer->Announce(DPA->text()); }

void Form1::AnnounceRecalledPatient() { m_announcer->Announce(NOM->text() + QStringLiteral(" : ") + DPA->text()); }

// What a command reads is what the fields show: a date still being typed (a two-digit
// year, a part not yet padded) is read first.
void Form1::FinishTypingDates() {
    if (auto* field = qobject_cast<DateField*>(QApplication::focusWidget())) field->FinishTyping();
}

void Form1::OnReferenceDateChanged(const QDate& picked) {
    m_consultation.referenceDate = ToCalendarDate(picked);
    ReferenceDateChanged(m_consultation, m_settings);
    ShowRecord();
}

void Form1::OnBirthDateChanged(const QDate& picked) {
    m_consultation.birthDate = ToCalendarDate(picked);
    BirthDateChanged(m_consultation);
    ShowRecord();
}

void Form1::OnLastPeriodChanged(const QDate& picked) {
    m_consultation.lastPeriodDate = ToCalendarDate(picked);
    LastPeriodChanged(m_consultation, m_settings);
    ShowRecord();
}

void Form1::OnConceptionDateChanged(const QDate& picked) {
    m_consultation.conceptionDate = ToCalendarDate(picked);
    ConceptionDateChanged(m_consultation, m_settings);
    ShowRecord();
}

void Form1::OnSave() {
    FinishTypingDates();
    m_commands.SaveConsultation(m_consultation, m_historyPath);
}

void Form1::OnShowHistory() { m_commands.ShowHistory(m_historyPath); }

void Form1::OnPrint() {
    FinishTypingDates();
    m_commands.PrintCertificate(m_consultation);
}

void Form1::OnDating() {
    FinishTypingDates();
    if (m_datingWindow == nullptr) {
        m_datingWindow = new DatingWindow(m_settings, this);
        connect(m_datingWindow, &DatingWindow::applied, this, &Form1::OnDatingApplied);
        connect(m_datingWindow, &DatingWindow::applied, this, &Form1::AnnounceDueDate);
        // Back to the form once the dialog closes (with no window manager, nothing else would).
        connect(m_datingWindow, &QDialog::finished, this, [this] { activateWindow(); });
    }
    m_datingWindow->Start(m_consultation.referenceDate, m_consultation.lastPeriodDate, m_clock.Today());
}

// The assistant's start of pregnancy goes in as the user's own pick would (the field's
// change event drops any earlier method); its method is then kept with it.
// A twin dating says the pregnancy is multiple: a single one becomes twins (a pregnancy
// already set to triplets or more stays so).
void Form1::OnDatingApplied(const DatingResult& result) {
    if (result.twins && m_consultation.facts.multiplicity == Multiplicity::Single)
        m_consultation.facts.multiplicity = Multiplicity::Twins;
    DT_DDG->setDate(ToQDate(*result.conception));
    Combo1->setCurrentText(QString::fromStdString(result.cycleKind));
    m_consultation.datingMethod = result.datation;
    UpdateCalendar();  // the facts, when the start of pregnancy was already the assistant's
}

void Form1::OnShowCalendar() {
    if (m_calendarWindow == nullptr) {
        m_calendarWindow = new CalendarWindow(m_settings, m_boxes, m_preferences, this);
        connect(m_calendarWindow, &CalendarWindow::factsChanged, this, &Form1::OnCalendarFactsChanged);
        m_campaigns = m_preferences.Load().campaigns;
    }
    UpdateCalendar();  // before the first show, so that it opens at its full size
    m_calendarWindow->show();
    m_calendarWindow->raise();
    m_calendarWindow->activateWindow();
}

void Form1::UpdateCalendar() {
    if (m_calendarWindow == nullptr) return;
    m_calendarWindow->ShowConsultation(m_consultation.patientName, m_consultation.conceptionDate,
                                       m_consultation.referenceDate, m_consultation.facts, m_campaigns);
}

void Form1::OnCalendarFactsChanged(const PatientFacts& facts) {
    m_consultation.facts = facts;
    UpdateCalendar();
}

void Form1::SetVaccinationCampaigns(const VaccinationCampaigns& campaigns) {
    m_campaigns = campaigns;
    UpdateCalendar();
}

void Form1::OnFindPatient() {
    if (m_patientsWindow == nullptr) {
        m_patientsWindow = new PatientsWindow(m_history, this);
        connect(m_patientsWindow, &PatientsWindow::recallRequested, this, &Form1::RecallPatient);
        connect(m_patientsWindow, &PatientsWindow::recallRequested, this, &Form1::AnnounceRecalledPatient);
        connect(m_patientsWindow, &PatientsWindow::openHistoryRequested, this, &Form1::OnShowHistory);
        // Back to the form once the window closes (with no window manager, nothing else would).
        connect(m_patientsWindow, &QDialog::finished, this, [this] { activateWindow(); });
    }
    m_patientsWindow->show();
    m_patientsWindow->raise();
    m_patientsWindow->activateWindow();
}

void Form1::OnDueList() {
    if (m_dueListWindow == nullptr) {
        m_dueListWindow = new DueListWindow(m_settings, m_history, m_preferences, m_boxes, this);
        connect(m_dueListWindow, &DueListWindow::recallRequested, this, &Form1::RecallPatient);
    }
    m_dueListWindow->ShowWeekHolding(m_clock.Today());
}

void Form1::OnPreferences() {
    if (m_preferencesWindow == nullptr) {
        m_preferencesWindow = new PreferencesWindow(m_preferences, this);
        // Back to the form once the dialog closes (with no window manager, nothing else would).
        connect(m_preferencesWindow, &QDialog::finished, this, [this] { activateWindow(); });
        // A new season's campaigns move the open calendar's vaccination rows at once.
        connect(m_preferencesWindow, &PreferencesWindow::saved, this,
                [this](const Preferences& p) { SetVaccinationCampaigns(p.campaigns); });
    }
    m_preferencesWindow->Start();
}

// A saved patient comes back into the form as if the user had typed her name and picked
// her dates, in this order, so that the usual events run and a conception saved apart
// from the last period survives. A date that did not read is left as it is; the
// reference date and the cycle list stay. The way her pregnancy was dated comes back
// with her conception date; her facts come back whole (the defaults for those her section
// does not hold), so that nothing of the patient on screen before stays with her.
void Form1::RecallPatient(const PatientRecall& recall) {
    NOM->setText(QString::fromStdString(recall.name));
    m_consultation.patientName = recall.name;  // what typing does: setText raises no edit
    m_consultation.facts = recall.facts;
    UpdateCalendar();
    if (recall.birthDate) DT_DDN->setDate(ToQDate(*recall.birthDate));
    if (recall.lastPeriodDate) DT_DDR->setDate(ToQDate(*recall.lastPeriodDate));
    if (recall.conceptionDate) {
        DT_DDG->setDate(ToQDate(*recall.conceptionDate));
        m_consultation.datingMethod = recall.datingMethod;
    }
}

// Ends the program at once: no question, no save, no closing event.
void Form1::QuitProgram() {
    m_closingHandled = true;
    m_quit();
}

// Any close but QuitProgram offers to save first; the window closes whatever the answer.
void Form1::closeEvent(QCloseEvent* event) {
    WindowClosing();
    event->accept();
}

void Form1::WindowClosing() {
    if (m_closingHandled) return;
    m_closingHandled = true;
    FinishTypingDates();
    m_commands.SaveConsultation(m_consultation, m_historyPath);
}

// What the first paint does not need waits for it, so that the form shows as soon as it can.
bool Form1::eventFilter(QObject* watched, QEvent* event) {
    // A text field claims some Ctrl keys for its own editing under X11 (Ctrl+E, end of line;
    // Ctrl+K, delete to its end): the menus' shortcuts win in this window's fields.
    if (event->type() == QEvent::ShortcutOverride) {
        const auto* key = static_cast<QKeyEvent*>(event);
        const QKeySequence typed(key->keyCombination());
        for (const QAction* a : menuBar()->findChildren<QAction*>())  // not the other windows' own
            if (!a->shortcut().isEmpty() && a->shortcut() == typed) return true;
        return false;
    }
    if (event->type() == QEvent::Paint && watched == centralWidget()) {
        centralWidget()->removeEventFilter(this);
        QTimer::singleShot(0, this, &Form1::AfterFirstPaint);
    }
    return QMainWindow::eventFilter(watched, event);
}

// The window's icon, and the history read on its worker thread, so that the name
// field's proposals are ready by the time the user types.
void Form1::AfterFirstPaint() {
    setWindowIcon(CalculatorIcon());
    m_history.Start();
}

void Form1::showEvent(QShowEvent* event) {
    QMainWindow::showEvent(event);
    if (m_centred) return;
    m_centred = true;
    if (const QScreen* screen = this->screen()) {
        QRect frame = frameGeometry();
        frame.moveCenter(screen->availableGeometry().center());
        move(frame.topLeft());
    }
}

}  // namespace ovalune
