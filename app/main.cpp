// Program start: builds the real platform adapters, opens Form1 and runs the event loop.
#include <QApplication>
#include <QLibraryInfo>
#include <QTranslator>
#include <cstdio>
#include <cstdlib>

#include "detached_launcher.h"
#include "form1.h"
#include "ini_profile_writer.h"
#include "program_directory.h"
#include "qt_certificate_printer.h"
#include "qt_message_box.h"
#include "records_commands.h"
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
    IniProfileWriter writer;
    QtMessageBox boxes;
    DetachedLauncher launcher;
    QtCertificatePrinter printer;
    RecordsCommands commands(writer, boxes, launcher, printer, settings);
    Form1 window(clock, settings, ProgramDirectory(), commands);
    boxes.SetParent(&window);
    window.show();
    window.activateWindow();  // with no window manager, nothing else makes it active
    return app.exec();
}
