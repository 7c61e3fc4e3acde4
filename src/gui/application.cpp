#include "application.h"

#include "message_boxes.h"
#include "program_info.h"
#include "qt_text.h"

#include <exception>

namespace splicora
{

SplicoraApplication::SplicoraApplication(int& argc, char** argv) : QApplication(argc, argv)
{
    setApplicationName(TextToQString(ApplicationTitle));
}

bool SplicoraApplication::notify(QObject* Receiver, QEvent* Event)
{
    try {
        return QApplication::notify(Receiver, Event);
    } catch (const std::exception& error) {
        ShowStandardError(ApplicationBoxes(), error.what());
    } catch (...) {
        ShowStandardError(ApplicationBoxes(), "Unknown error");
    }
    return false;
}

} // namespace splicora
