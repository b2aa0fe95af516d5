#include "window/preferences_window.h"

#include <QComboBox>
#include <QFormLayout>
#include <QGroupBox>
#include <QHBoxLayout>
#include <QLabel>
#include <QLineEdit>
#include <QPlainTextEdit>
#include <QPushButton>
#include <QSpinBox>
#include <QVBoxLayout>

#include "window/announcer.h"
#include "window/line_edit_accessible.h"

namespace ovalune {

namespace {

// The campaign lists' months, in French whatever the desktop's language: the campaigns are French.
QStringList FrenchMonths() {
    QStringList months;
    for (const std::string& m : FrenchFranceSettings().monthNames) months << QString::fromStdString(m);
    return months;
}

template <typename W>
W* Named(W* w, const char* name) {
    w->setObjectName(QString::fromLatin1(name));
    return w;
}

}  // namespace

PreferencesWindow::PreferencesWindow(PreferencesStore& store, QWidget* parent) : QDialog(parent), m_store(store) {
    setObjectName(QStringLiteral("PreferencesWindow"));
    ReadLineEditsWhole();
    setWindowTitle(QStringLiteral("Préférences"));
    setWindowFlag(Qt::WindowContextHelpButtonHint, false);
    BuildControls();
    m_announcer = new Announcer(this);
}

void PreferencesWindow::BuildControls() {
    auto* practitioner =
        Named(new QGroupBox(QStringLiteral("Praticien (en tête des documents remis)"), this), "practitionerBox");
    auto* rows = new QFormLayout(practitioner);
    const auto field = [&](QWidget* w, const QString& label, const QString& accessibleName) {
        auto* caption = new QLabel(label, practitioner);
        caption->setBuddy(w);
        w->setAccessibleName(accessibleName);
        rows->addRow(caption, w);
    };
    m_name = Named(new QLineEdit(practitioner), "name");
    field(m_name, QStringLiteral("&Nom :"), QStringLiteral("Nom du praticien"));
    m_profession = Named(new QComboBox(practitioner), "profession");
    m_profession->setEditable(true);
    m_profession->setInsertPolicy(QComboBox::NoInsert);
    for (const char* profession : kProfessions) m_profession->addItem(QString::fromUtf8(profession));
    field(m_profession, QStringLiteral("&Profession :"), QStringLiteral("Profession"));
    m_rpps = Named(new QLineEdit(practitioner), "rpps");
    m_rpps->setPlaceholderText(QStringLiteral("11 chiffres"));
    m_rpps->setMaxLength(20);
    field(m_rpps, QStringLiteral("N° &RPPS :"), QStringLiteral("N° RPPS, 11 chiffres"));
    m_address = Named(new QPlainTextEdit(practitioner), "address");
    m_address->setTabChangesFocus(true);  // Tab moves on; Enter starts a new line of the address
    m_address->setFixedHeight(m_address->fontMetrics().lineSpacing() * 4 + 12);
    field(m_address, QStringLiteral("&Adresse :"), QStringLiteral("Adresse"));
    m_telephone = Named(new QLineEdit(practitioner), "telephone");
    field(m_telephone, QStringLiteral("&Téléphone :"), QStringLiteral("Téléphone"));
    m_town = Named(new QLineEdit(practitioner), "town");
    field(m_town, QStringLiteral("&Ville (« Fait à … ») :"), QStringLiteral("Ville (Fait à)"));

    auto* campaigns = Named(
        new QGroupBox(QStringLiteral("Campagnes de vaccination (calendrier de la grossesse)"), this), "campaignsBox");
    auto* campaignRows = new QFormLayout(campaigns);
    m_rsv = BuildCampaign("rsv");
    m_flu = BuildCampaign("flu");
    // A screen reader reads a field's labels, in the order they were made, rather than its name:
    // each label's name is its part of the field's. The first day is read "Campagne VRS du :
    // jour" through the caption (its mnemonic's target) and "du"; the last day through "au".
    // A list's name, under Linux, is its text: each month has a label of its own, never shown.
    const auto campaignRow = [&](const CampaignFields& f, const char* name, const QString& caption,
                                 const QString& campaign) {
        // A label of the row, for its buddy: its own name, and the buddy's name whole.
        const auto label = [&](const char* part, const QString& text, QWidget* buddy, const QString& labelName,
                               const QString& buddyName) {
            auto* l = new QLabel(text, campaigns);
            l->setObjectName(QString::fromLatin1(name) + QString::fromLatin1(part));
            l->setBuddy(buddy);
            l->setAccessibleName(labelName);
            buddy->setAccessibleName(buddyName);
            return l;
        };
        const QString opensDay = campaign + QStringLiteral(" du : jour");
        const QString opensMonth = campaign + QStringLiteral(" du : mois");
        const QString closesDay = campaign + QStringLiteral(" au : jour");
        const QString closesMonth = campaign + QStringLiteral(" au : mois");
        QLabel* captionLabel = label("Caption", caption, f.opensDay, campaign, opensDay);
        QLabel* opens = label("Opens", QStringLiteral("du"), f.opensDay, QStringLiteral("du : jour"), opensDay);
        QLabel* closes = label("Closes", QStringLiteral("au"), f.closesDay, closesDay, closesDay);
        label("OpensMonthLabel", opensMonth, f.opensMonth, opensMonth, opensMonth)->hide();
        label("ClosesMonthLabel", closesMonth, f.closesMonth, closesMonth, closesMonth)->hide();
        auto* row = new QHBoxLayout;
        row->addWidget(opens);
        row->addWidget(f.opensDay);
        row->addWidget(f.opensMonth);
        row->addWidget(closes);
        row->addWidget(f.closesDay);
        row->addWidget(f.closesMonth);
        row->addStretch();
        campaignRows->addRow(captionLabel, row);
    };
    campaignRow(m_rsv, "rsv", QStringLiteral("&VRS :"), QStringLiteral("Campagne VRS"));
    campaignRow(m_flu, "flu", QStringLiteral("&Grippe :"), QStringLiteral("Campagne de la grippe"));

    m_problem = Named(new QLabel(this), "problem");
    m_problem->setWordWrap(true);
    m_problem->setTextFormat(Qt::PlainText);
    m_problem->hide();

    m_saveButton = Named(new QPushButton(QStringLiteral("Enregistrer"), this), "saveButton");
    m_cancelButton = Named(new QPushButton(QStringLiteral("Annuler"), this), "cancelButton");
    m_saveButton->setDefault(true);
    connect(m_saveButton, &QPushButton::clicked, this, &PreferencesWindow::OnSave);
    connect(m_cancelButton, &QPushButton::clicked, this, &QDialog::reject);
    auto* buttons = new QHBoxLayout;
    buttons->addStretch();
    buttons->addWidget(m_saveButton);
    buttons->addWidget(m_cancelButton);

    auto* layout = new QVBoxLayout(this);
    layout->addWidget(practitioner);
    layout->addWidget(campaigns);
    layout->addWidget(m_problem);
    layout->addLayout(buttons);

    const QList<QWidget*> order = {
        m_name,          m_profession,      m_rpps,          m_address,         m_telephone,    m_town,
        m_rsv.opensDay,  m_rsv.opensMonth,  m_rsv.closesDay, m_rsv.closesMonth, m_flu.opensDay, m_flu.opensMonth,
        m_flu.closesDay, m_flu.closesMonth, m_saveButton,    m_cancelButton};
    for (qsizetype i = 0; i + 1 < order.size(); ++i) setTabOrder(order[i], order[i + 1]);
}

// The fields alone: their names come with their labels.
PreferencesWindow::CampaignFields PreferencesWindow::BuildCampaign(const char* name) {
    CampaignFields f;
    const auto day = [&](const char* part) {
        auto* box = new QSpinBox(this);
        box->setObjectName(QString::fromLatin1(name) + QString::fromLatin1(part));
        box->setRange(1, 31);
        return box;
    };
    const auto month = [&](const char* part) {
        auto* box = new QComboBox(this);
        box->setObjectName(QString::fromLatin1(name) + QString::fromLatin1(part));
        box->addItems(FrenchMonths());
        return box;
    };
    f.opensDay = day("OpensDay");
    f.opensMonth = month("OpensMonth");
    f.closesDay = day("ClosesDay");
    f.closesMonth = month("ClosesMonth");
    return f;
}

void PreferencesWindow::ShowCampaign(const CampaignFields& f, const VaccinationCampaign& campaign) {
    f.opensDay->setValue(int(campaign.opens.day));
    f.opensMonth->setCurrentIndex(int(campaign.opens.month) - 1);
    f.closesDay->setValue(int(campaign.closes.day));
    f.closesMonth->setCurrentIndex(int(campaign.closes.month) - 1);
}

VaccinationCampaign PreferencesWindow::ReadCampaign(const CampaignFields& f) const {
    return {{unsigned(f.opensMonth->currentIndex() + 1), unsigned(f.opensDay->value())},
            {unsigned(f.closesMonth->currentIndex() + 1), unsigned(f.closesDay->value())}};
}

void PreferencesWindow::Start() {
    const Preferences p = m_store.Load();
    m_name->setText(QString::fromStdString(p.practitioner.name));
    m_profession->setCurrentText(QString::fromStdString(p.practitioner.profession));
    m_rpps->setText(QString::fromStdString(p.practitioner.rpps));
    m_address->setPlainText(QString::fromStdString(p.practitioner.address));
    m_telephone->setText(QString::fromStdString(p.practitioner.telephone));
    m_town->setText(QString::fromStdString(p.practitioner.town));
    ShowCampaign(m_rsv, p.campaigns.rsv);
    ShowCampaign(m_flu, p.campaigns.flu);
    m_problem->hide();
    open();
    raise();
    activateWindow();
    m_name->setFocus(Qt::OtherFocusReason);
}

// The screen reader reads the field at fault first, then the problem.
void PreferencesWindow::ShowProblem(const QString& problem, QWidget* atFault) {
    m_problem->setText(QStringLiteral("⚠ ") + problem);
    m_problem->show();
    atFault->setFocus(Qt::OtherFocusReason);
    m_announcer->Announce(problem);
}

void PreferencesWindow::OnSave() {
    Preferences p = m_store.Load();  // what the other windows remember stays as it is
    p.practitioner = {m_name->text().trimmed().toStdString(),      m_profession->currentText().trimmed().toStdString(),
                      m_rpps->text().trimmed().toStdString(),      m_address->toPlainText().trimmed().toStdString(),
                      m_telephone->text().trimmed().toStdString(), m_town->text().trimmed().toStdString()};
    if (const std::optional<std::string> problem = RppsProblem(p.practitioner.rpps))
        return ShowProblem(QString::fromStdString(SaveRefusedText(*problem)), m_rpps);
    p.campaigns = {ReadCampaign(m_rsv), ReadCampaign(m_flu)};
    const std::pair<const CampaignFields*, MonthDay> days[] = {{&m_rsv, p.campaigns.rsv.opens},
                                                               {&m_rsv, p.campaigns.rsv.closes},
                                                               {&m_flu, p.campaigns.flu.opens},
                                                               {&m_flu, p.campaigns.flu.closes}};
    for (const auto& [fields, day] : days)
        if (!IsDayOfTheYear(day))
            return ShowProblem(QString::fromStdString(NoSuchCampaignDayText(day)),
                               day == ReadCampaign(*fields).opens ? fields->opensDay : fields->closesDay);
    if (!m_store.Save(p)) return ShowProblem(QString::fromUtf8(kPreferencesNotWrittenText), m_saveButton);
    emit saved(p);
    accept();
}

}  // namespace ovalune
