// SPDX-License-Identifier: GPL-3.0-or-later
#include "application.h"

#include "enter_presses_button.h"
#include "program_font.h"
#include "program_info.h"
#include "qt_text.h"
#include "qt_translations.h"
#include "splicora_version.h"

#include <QLocale>
#include <exception>

namespace splicora
{

SplicoraApplication::SplicoraApplication(int& argc, char** argv) : QApplication(argc, argv)
{
    // The window class (X11) is the application's name, the app id (Wayland) the desktop file's:
    // both tie the windows to the menu entry, for its icon and grouping.
    setApplicationName(TextToQString(ApplicationTitle));
    setDesktopFileName(QStringLiteral(SPLICORA_APP_ID));
    LoadProgramFont();
    // The windows are laid out in pixels from the left; a right-to-left translation must not mirror them.
    setLayoutDirection(Qt::LeftToRight);
    InstallQtTranslations(QLocale::system());
    InstallEnterPressesFocusedButton(*this);
}

bool SplicoraApplication::notify(QObject* Receiver, QEvent* Event)
{
    try {
        return QApplication::notify(Receiver, Event);
    } catch (const std::exception& error) {
        ShowStandardError(errorBoxes, error.what());
    } catch (...) {
        ShowStandardError(errorBoxes, "Unknown error");
    }
    return false;
}

} // namespace splicora
