// Program start: builds the real platform adapters, opens Form1 and runs the event loop.
#include <QApplication>
#include <QLibraryInfo>
#include <QTranslator>
#include <cstdio>
#include <cstdlib>

#include "form1.h"
#include "program_directory.h"
#include "system_clock.h"
#include "system_regional_settings.h"

namespace {

bool HasDisplay() {
    const auto set = [](const char* name) {
        const char* v = std::getenv(name);
        return v != nullptr && *v != '\0';
    };
    return set("DISPLAY") || set("WAYLAND_DISPLAY") || set("QT_QPA_PLATFORM");
}

// Qt's own texts (OK/Annuler, the text fields' context menu, the calendar's
// tooltips) are French like the rest of the interface, whatever the locale.
void LoadFrenchQtTexts(QApplication& app) {
    auto* translator = new QTranslator(&app);
    if (translator->load(QStringLiteral("qtbase_fr"), QLibraryInfo::path(QLibraryInfo::TranslationsPath)))
        app.installTranslator(translator);
}

class NoCommands final : public ConsultationCommands {
public:
    void SaveConsultation(const Consultation&, const std::string&) override {}
    void ShowHistory(const std::string&) override {}
    void PrintCertificate(const Consultation&) override {}
};

}  // namespace

int main(int argc, char** argv) {
    if (!HasDisplay()) {
        std::fputs("Ovalune a besoin d'un écran graphique, et aucun n'est disponible (DISPLAY est vide).\n"
                   "Lancez-le depuis une session de bureau, ou sur un écran virtuel : xvfb-run -a build/ovalune\n",
                   stderr);
        return 1;
    }
    QApplication app(argc, argv);
    LoadFrenchQtTexts(app);

    const SystemClock clock;
    const RegionalSettings settings = SystemRegionalSettings();
    NoCommands commands;
    Form1 window(clock, settings, ProgramDirectory(), commands);
    window.show();
    window.activateWindow();  // with no window manager, nothing else makes it active
    return app.exec();
}
