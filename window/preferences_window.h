// "Préférences": the practitioner who signs the documents and the year's vaccination campaigns.
//
// What happens on "Enregistrer" (or Enter): the typed values are checked (the RPPS number's
// 11 digits, days that exist) -> a problem is shown in the window and announced to a screen
// reader, and the keyboard goes to the field at fault -> otherwise PreferencesStore::Save keeps
// them and the window closes. "Annuler" or Esc keeps nothing. Each opening shows what the
// store holds.
#pragma once

#include <QDialog>
#include <array>

#include "practice/preferences.h"

class QComboBox;
class QLabel;
class QLineEdit;
class QPlainTextEdit;
class QPushButton;
class QSpinBox;

namespace ovalune {

class Announcer;

class PreferencesWindow : public QDialog {
    Q_OBJECT
public:
    // Builds the widgets only: Start fills them.
    PreferencesWindow(PreferencesStore& store, QWidget* parent);

    // Shows the window, modal over the form, with what the store holds; the keyboard in the name.
    void Start();

signals:
    // The preferences were kept.
    void saved(const ovalune::Preferences& preferences);

private:
    // A campaign's first and last days, each a day of the month and a month.
    struct CampaignFields {
        QSpinBox* opensDay = nullptr;
        QComboBox* opensMonth = nullptr;
        QSpinBox* closesDay = nullptr;
        QComboBox* closesMonth = nullptr;
    };

    void BuildControls();
    CampaignFields BuildCampaign(const char* name);
    void ShowCampaign(const CampaignFields& fields, const VaccinationCampaign& campaign);
    VaccinationCampaign ReadCampaign(const CampaignFields& fields) const;
    void OnSave();
    void ShowProblem(const QString& problem, QWidget* atFault);

    PreferencesStore& m_store;
    QLineEdit* m_name = nullptr;
    QComboBox* m_profession = nullptr;
    QLineEdit* m_rpps = nullptr;
    QPlainTextEdit* m_address = nullptr;
    QLineEdit* m_telephone = nullptr;
    QLineEdit* m_town = nullptr;
    CampaignFields m_rsv;
    CampaignFields m_flu;
    QLabel* m_problem = nullptr;
    QPushButton* m_saveButton = nullptr;
    QPushButton* m_cancelButton = nullptr;
    Announcer* m_announcer = nullptr;  // a problem that keeps the preferences from being saved
};

}  // namespace ovalune
